// The wrapper of every platform enumeration: converts from and to the number
// and names its value. Kept in the base library so that every library above
// it, down to the exceptions, names its enumerations the same way.
#pragma once

#include "qnBase/qnString.h"

namespace Quillon_4 {

template <class E, auto& Names>
class qnEnumWrapper {
 public:
  static constexpr int numValues = static_cast<int>(sizeof(Names) / sizeof(Names[0]));

  qnEnumWrapper(int v = 0) : value(static_cast<E>(v)) {}
  operator E() const { return value; }
  E getValue() const { return value; }
  bool isValid() const { return value >= 0 && value < numValues; }
  // "" for a number outside the enumeration.
  const char* getName() const { return isValid() ? Names[value] : ""; }
  // The value of a name; false when there is none.
  static bool find(const char* name, E& result) {
    for (int i = 0; i < numValues; ++i) {
      if (qnString(Names[i]) == name) {
        result = static_cast<E>(i);
        return true;
      }
    }
    return false;
  }

 private:
  E value;
};

}  // namespace Quillon_4
