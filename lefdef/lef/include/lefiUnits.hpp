// Data objects of UNITS and PROPERTYDEFINITIONS and the per-kind property type
// tables kept in the reader settings.
#pragma once

#include <cstdio>

namespace LefDefParser {

// Holds the values of a UNITS statement, one property definition, and a table that maps property
// names to type characters. In the units object each quantity is stored beside its own flag, so a
// reader asks the has-method first and then takes the value. The property object works the same
// way for its number and range, while its text is judged by content. All three classes keep raw
// pointers and forbid copying, because a copied pointer would leave two objects holding the same
// buffer.
class lefiUnits {
 public:
  lefiUnits();
  ~lefiUnits();
  lefiUnits(const lefiUnits&) = delete;
  lefiUnits& operator=(const lefiUnits&) = delete;

  void Init();
  void Destroy();
  void clear();

  void setDatabase(const char* name, double number);
  void setCapacitance(double value);
  void setResistance(double value);
  void setTime(double value);
  void setPower(double value);
  void setCurrent(double value);
  void setVoltage(double value);
  void setFrequency(double value);

  // The flags are needed because the values start at 0: capacitance() returns 0 both for an object
  // nothing was stored in and for a stored 0, and only hasCapacitance() can tell the two apart.
  int hasDatabase() const { return hasDatabase_; }
  int hasCapacitance() const { return hasCapacitance_; }
  int hasResistance() const { return hasResistance_; }
  int hasTime() const { return hasTime_; }
  int hasPower() const { return hasPower_; }
  int hasCurrent() const { return hasCurrent_; }
  int hasVoltage() const { return hasVoltage_; }
  int hasFrequency() const { return hasFrequency_; }

  // Lends the object's own pointer, which is null in a fresh object. A caller that needs the name
  // beyond the object's life must copy it.
  const char* databaseName() const { return databaseName_; }
  double databaseNumber() const { return databaseNumber_; }
  double capacitance() const { return capacitance_; }
  double resistance() const { return resistance_; }
  double power() const { return power_; }
  double time() const { return time_; }
  double current() const { return current_; }
  double voltage() const { return voltage_; }
  double frequency() const { return frequency_; }

  void print(FILE* f) const;

 private:
  int hasDatabase_ = 0;
  int hasCapacitance_ = 0;
  int hasResistance_ = 0;
  int hasTime_ = 0;
  int hasPower_ = 0;
  int hasCurrent_ = 0;
  int hasVoltage_ = 0;
  int hasFrequency_ = 0;
  char* databaseName_ = nullptr;
  double databaseNumber_ = 0;
  double capacitance_ = 0;
  double resistance_ = 0;
  double power_ = 0;
  double time_ = 0;
  double current_ = 0;
  double voltage_ = 0;
  double frequency_ = 0;
};

// One PROPERTYDEFINITIONS entry.
class lefiProp {
 public:
  lefiProp();
  ~lefiProp();
  lefiProp(const lefiProp&) = delete;
  lefiProp& operator=(const lefiProp&) = delete;

  void Init();
  void Destroy();
  void clear();

  void setPropType(const char* kind, const char* name);
  void setRange(double left, double right);
  void setNumber(double number);
  void setPropInteger();
  void setPropReal();
  void setPropString();
  void setPropQString(const char* text);
  void setPropNameMapString(const char* text);
  void bumpName(int size);
  void bumpSize(int size);

  const char* string() const { return string_; }
  const char* propType() const { return propType_; }
  const char* propName() const { return propName_; }
  char dataType() const { return dataType_; }
  int hasNumber() const { return hasNumber_; }
  int hasRange() const { return hasRange_; }
  // Worked out from the text on each call, with no stored flag behind it. The null test must come
  // first, since string_ starts null and indexing it would crash. A buffer starting with 'a' gives
  // 1; a null pointer or a leading zero byte gives 0.
  int hasString() const { return string_ && string_[0] ? 1 : 0; }
  int hasNameMapString() const { return hasNameMapString_; }
  double number() const { return number_; }
  double left() const { return left_; }
  double right() const { return right_; }

  void print(FILE* f) const;

 private:
  const char* propType_ = nullptr;  // one of the reader's constant kind words
  char* propName_ = nullptr;
  int nameSize_ = 0;
  char hasRange_ = 0;
  char hasNumber_ = 0;
  char hasNameMapString_ = 0;
  // Starts as 'B' and not as zero, so a nonzero dataType() does not prove that a type was set.
  char dataType_ = 'B';
  char* string_ = nullptr;
  int stringLength_ = 0;
  double left_ = 0;
  double right_ = 0;
  double number_ = 0;
};

// Property name to type character for one object kind.
class lefiPropType {
 public:
  lefiPropType();
  ~lefiPropType();
  lefiPropType(const lefiPropType&) = delete;
  lefiPropType& operator=(const lefiPropType&) = delete;

  void Init();
  void Destroy();
  void Clear();
  void setPropType(const char* name, char type);
  void bumpProps();
  char propType(const char* name) const;
  int numProperties() const { return numProperties_; }
  int capacity() const { return propertiesAllocated_; }

 private:
  int numProperties_ = 0;
  int propertiesAllocated_ = 0;
  // Names and type characters are parallel columns: entry i of one belongs to entry i of the
  // other, so they must grow and be reordered together. With three properties, indexes 0 to 2 are
  // in use in both.
  char** propNames_ = nullptr;
  char* propTypes_ = nullptr;
};

}  // namespace LefDefParser
