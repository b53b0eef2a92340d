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
  void addProperty(const char* name, const char* value, char type) { props_.add(name, value, 0, type); }
  void addNumProperty(const char* name, double number, const char* value, char type) {
    props_.add(name, value, number, type);
  }

  int isPin() const { return isPin_; }
  const char* instName() const { return instName_.get(); }
  const char* pinName() const { return pinName_.get(); }
  int numProps() const { return props_.size(); }
  const char* propName(int i) const { return props_.name(i); }
  const char* propValue(int i) const { return props_.value(i); }
  double propNumber(int i) const { return props_.number(i); }
  int propType(int i) const { return static_cast<unsigned char>(props_.type(i)); }
  int propIsNumber(int i) const { return props_.isNumber(i); }
  int propIsString(int i) const { return props_.isString(i); }
  void print(FILE* f) const;

 private:
  char isPin_ = 0;
  defiText instName_;
  defiText pinName_;
  defiPropList props_;
  defrData* data_;
};

}  // namespace LefDefParser
