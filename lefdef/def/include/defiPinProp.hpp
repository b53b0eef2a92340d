// One PINPROPERTIES entry: a component pin or an I/O pin and its properties.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

class defrData;

class defiPinProp {
 public:
  explicit defiPinProp(defrData* data);
  ~defiPinProp() { Destroy(); }
  defiPinProp(const defiPinProp&) = delete;
  defiPinProp& operator=(const defiPinProp&) = delete;

  void Init();
  // Forgets the properties and the I/O-pin flag; the names stay until the next setName.
  void clear();
  void Destroy();

  // An instance written exactly "PIN" or "pin" names an I/O pin of the design.
  void setName(const char* inst, const char* pin);

  int isPin() const { return isPin_; }
  const char* instName() const { return instName_.get(); }
  const char* pinName() const { return pinName_.get(); }
  // The property getters report a bad index as 6120.
  DEFI_PROPERTY_MEMBERS(props_, int)
  void print(FILE* f) const;

 private:
  char isPin_ = 0;
  defiText instName_;
  defiText pinName_;
  defiPropList props_;
  defrData* data_;
};

}  // namespace LefDefParser
