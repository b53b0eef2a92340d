// PROPERTYDEFINITIONS entries and the per-kind tables of property names and types.
#pragma once

#include <cstdio>

namespace LefDefParser {

// Holds one property definition as an object kind, a name, a type letter and an optional range,
// number and text, and separately a table from property name to type letter. Setters fill the
// definition, and inline getters read its fields back, with flags telling which optional values
// were given. Both classes keep raw pointers, so copying is disabled.
class defrData;

class defiProp {
 public:
  explicit defiProp(defrData* data);
  ~defiProp();
  defiProp(const defiProp&) = delete;
  defiProp& operator=(const defiProp&) = delete;

  void Init();
  void Destroy();
  void clear();

  void setPropType(const char* kind, const char* name);
  void setRange(double left, double right);
  void setNumber(double value);
  void setPropInteger();
  void setPropReal();
  void setPropString();
  void setPropQString(const char* text);
  void setPropNameMapString(const char* text);

  const char* propType() const { return propType_; }
  const char* propName() const { return propName_; }
  char dataType() const { return dataType_; }
  const char* string() const { return stringData_; }
  // Tests the first character, so an empty text counts as no string. stringData_ must already
  // point to a buffer, since null is not checked here.
  int hasString() const { return stringData_[0] != '\0'; }
  int hasNumber() const { return hasNumber_; }
  int hasRange() const { return hasRange_; }
  int hasNameMapString() const { return hasNameMapString_; }
  // number, left and right return the stored value whatever the flags say, so ask hasNumber or
  // hasRange first: 0 is also the initial value.
  double number() const { return number_; }
  double left() const { return left_; }
  double right() const { return right_; }
  void print(FILE* f) const;

 private:
  const char* propType_ = nullptr;  // a constant kind text, not owned
  char* propName_ = nullptr;
  int nameSize_ = 0;
  char hasRange_ = 0;
  char hasNumber_ = 0;
  char hasNameMapString_ = 0;
  char dataType_ = 'B';
  char* stringData_ = nullptr;
  int stringLength_ = 0;
  double left_ = 0;
  double right_ = 0;
  double number_ = 0;
  defrData* defData_;
};

// Property name to type letter for one object kind; lives in the session across reads.
class defiPropType {
 public:
  defiPropType() = default;
  ~defiPropType();
  defiPropType(const defiPropType&) = delete;
  defiPropType& operator=(const defiPropType&) = delete;

  void Init();
  void Destroy();
  void Clear();
  void setPropType(const char* name, char type);
  char propType(const char* name) const;
  int numProperties() const { return numProperties_; }

 private:
  int numProperties_ = 0;
  int propertiesAllocated_ = 0;
  char** propNames_ = nullptr;
  char* propTypes_ = nullptr;
};

}  // namespace LefDefParser
