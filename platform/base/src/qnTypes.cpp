#include "qnBase/qnTypes.h"

#include "qnBase/qnString.h"

namespace Quillon_4 {

namespace {

// Indexed by number; null where no class has the number.
constexpr const char* buildTypeNames(qnUInt4 n) {
  switch (n) {
#define QN_TYPE_NAME_CASE(num, c) \
  case num:                       \
    return "qnc" #c "Type";
    QN_OBJECT_TYPES(QN_TYPE_NAME_CASE)
#undef QN_TYPE_NAME_CASE
    default:
      return nullptr;
  }
}

const qnString* typeNames() {
  // Built on first use and kept for the process: names are handed out by
  // reference and may be asked for from static destructors.
  static const qnString* names = [] {
    qnString* t = new qnString[qncMaxObjectType + 2];
    for (qnUInt4 n = 0; n <= qncMaxObjectType; ++n) {
      const char* name = buildTypeNames(n);
      t[n] = name ? name : "qncUnknownType";
    }
    t[qncMaxObjectType + 1] = "qncUnknownType";
    return t;
  }();
  return names;
}

}  // namespace

const qnString& qnType::getName() const {
  return typeNames()[number <= qncMaxObjectType ? number : qncMaxObjectType + 1];
}

bool qnType::isKnown() const { return number <= qncMaxObjectType && buildTypeNames(number) != nullptr; }

}  // namespace Quillon_4
