/*
 * Keeps the unit settings of a library, a single property definition, and a table that maps
 * property names to type letters. For units, each setter stores a value and raises its flag, and
 * print() writes just the flagged ones. A property reuses two text buffers that grow when a longer
 * text arrives. The type table appends names to parallel arrays and is searched from the front.
 */
#include "lefiUnits.hpp"

#include <cstdlib>
#include <cstring>

#include "lefMessages.hpp"
#include "lefiMisc.hpp"

namespace LefDefParser {

lefiUnits::lefiUnits() { Init(); }

lefiUnits::~lefiUnits() { Destroy(); }

void lefiUnits::Init() { clear(); }

void lefiUnits::Destroy() { clear(); }

// Also serves as Init() and Destroy(), so databaseName_ must be null or an owned text whenever it
// runs. The numbers stay behind, hidden by their flags.
void lefiUnits::clear() {
  lefFree(databaseName_);
  databaseName_ = nullptr;
  hasDatabase_ = hasCapacitance_ = hasResistance_ = hasTime_ = 0;
  hasPower_ = hasCurrent_ = hasVoltage_ = hasFrequency_ = 0;
}

void lefiUnits::setDatabase(const char* name, double number) {
  const char* folded = CASE(name);
  size_t length = std::strlen(folded);
  lefFree(databaseName_);
  // One byte more than the length holds the terminator: a name of 7 characters takes 8 bytes.
  databaseName_ = static_cast<char*>(lefMalloc(length + 1));
  std::memcpy(databaseName_, folded, length + 1);
  databaseNumber_ = number;
  hasDatabase_ = 1;
}

void lefiUnits::setCapacitance(double value) {
  capacitance_ = value;
  hasCapacitance_ = 1;
}

void lefiUnits::setResistance(double value) {
  resistance_ = value;
  hasResistance_ = 1;
}

void lefiUnits::setTime(double value) {
  time_ = value;
  hasTime_ = 1;
}

void lefiUnits::setPower(double value) {
  power_ = value;
  hasPower_ = 1;
}

void lefiUnits::setCurrent(double value) {
  current_ = value;
  hasCurrent_ = 1;
}

void lefiUnits::setVoltage(double value) {
  voltage_ = value;
  hasVoltage_ = 1;
}

void lefiUnits::setFrequency(double value) {
  frequency_ = value;
  hasFrequency_ = 1;
}

void lefiUnits::print(FILE* f) const {
  std::fprintf(f, "Units:\n");
  if (hasTime_) std::fprintf(f, "  %g nanoseconds\n", time_);
  if (hasCapacitance_) std::fprintf(f, "  %g picofarads\n", capacitance_);
  if (hasResistance_) std::fprintf(f, "  %g ohms\n", resistance_);
  if (hasPower_) std::fprintf(f, "  %g milliwatts\n", power_);
  if (hasCurrent_) std::fprintf(f, "  %g milliamps\n", current_);
  if (hasVoltage_) std::fprintf(f, "  %g volts\n", voltage_);
  if (hasFrequency_) std::fprintf(f, "  %g frequency\n", frequency_);
  if (hasDatabase_) std::fprintf(f, "  %s %g\n", databaseName_, databaseNumber_);
}

lefiProp::lefiProp() { Init(); }

lefiProp::~lefiProp() { Destroy(); }

void lefiProp::Init() {
  // Both sizes must match the allocations below, because the setters compare against them to
  // decide whether a text fits.
  nameSize_ = 16;
  stringLength_ = 16;
  propName_ = static_cast<char*>(lefMalloc(16));
  string_ = static_cast<char*>(lefMalloc(16));
  clear();
}

void lefiProp::Destroy() {
  lefFree(propName_);
  lefFree(string_);
  propName_ = string_ = nullptr;
  nameSize_ = stringLength_ = 0;
}

// Keeps both buffers and empties their texts; the null checks let it run when there are no
// buffers. The type letter falls back to 'B' until a type setter runs.
void lefiProp::clear() {
  if (propName_) propName_[0] = '\0';
  if (string_) string_[0] = '\0';
  propType_ = nullptr;
  hasRange_ = hasNumber_ = hasNameMapString_ = 0;
  dataType_ = 'B';
  left_ = right_ = number_ = 0;
}

// The old text is discarded, not carried over, so callers copy the new text in afterwards.
// bumpSize() does the same for string_.
void lefiProp::bumpName(int size) {
  lefFree(propName_);
  propName_ = static_cast<char*>(lefMalloc(static_cast<size_t>(size)));
  nameSize_ = size;
  propName_[0] = '\0';
}

void lefiProp::bumpSize(int size) {
  lefFree(string_);
  string_ = static_cast<char*>(lefMalloc(static_cast<size_t>(size)));
  stringLength_ = size;
  string_[0] = '\0';
}

void lefiProp::setPropType(const char* kind, const char* name) {
  int length = static_cast<int>(std::strlen(name));
  // The pointer itself is stored, not a copy, so the text behind kind must live as long as the
  // property uses it; name is copied.
  propType_ = kind;
  // A name of 15 characters fits the first 16 bytes, while one of 16 needs 17 and forces a new
  // buffer. The length is taken before CASE, so this relies on folding not making the text longer.
  if (length + 1 > nameSize_) bumpName(length + 1);
  std::strcpy(propName_, CASE(name));
}

void lefiProp::setRange(double left, double right) {
  hasRange_ = 1;
  left_ = left;
  right_ = right;
}

void lefiProp::setNumber(double number) {
  hasNumber_ = 1;
  number_ = number;
}

// The type setters overwrite one letter, so the last call decides.
void lefiProp::setPropInteger() { dataType_ = 'I'; }

void lefiProp::setPropReal() { dataType_ = 'R'; }

void lefiProp::setPropString() { dataType_ = 'S'; }

void lefiProp::setPropQString(const char* text) {
  dataType_ = 'Q';
  int length = static_cast<int>(std::strlen(text));
  if (length + 1 > stringLength_) bumpSize(length + 1);
  std::strcpy(string_, CASE(text));
}

// Shares string_ with setPropQString(), so whichever is called later replaces the text. The flag
// set here stays up until clear().
void lefiProp::setPropNameMapString(const char* text) {
  dataType_ = 'N';
  hasNameMapString_ = 1;
  int length = static_cast<int>(std::strlen(text));
  if (length + 1 > stringLength_) bumpSize(length + 1);
  std::strcpy(string_, CASE(text));
}

void lefiProp::print(FILE* f) const {
  std::fprintf(f, "Prop type '%s'\n", propType_ ? propType_ : "");
  if (hasString()) std::fprintf(f, "  string '%s'\n", string_);
  if (hasNumber()) std::fprintf(f, "  number %5.2f\n", number_);
  if (hasRange()) std::fprintf(f, "  range %5.2f - %5.2f\n", left_, right_);
}

lefiPropType::lefiPropType() { Init(); }

lefiPropType::~lefiPropType() { Destroy(); }

void lefiPropType::Init() {
  numProperties_ = 0;
  propertiesAllocated_ = 0;
  propNames_ = nullptr;
  propTypes_ = nullptr;
}

// The arrays are not freed here, but with the capacity at 0 the next setPropType() goes through
// bumpProps(), which frees them and starts again with 2 places.
void lefiPropType::Clear() {
  for (int i = 0; i < numProperties_; ++i) std::free(propNames_[i]);
  numProperties_ = 0;
  propertiesAllocated_ = 0;
}

void lefiPropType::Destroy() {
  Clear();
  std::free(propNames_);
  std::free(propTypes_);
  propNames_ = nullptr;
  propTypes_ = nullptr;
}

void lefiPropType::bumpProps() {
  // Capacities run 2, 4, 8 and so on, so adding many properties costs few copies.
  int capacity = propertiesAllocated_ ? propertiesAllocated_ * 2 : 2;
  char** names = static_cast<char**>(std::malloc(sizeof(char*) * static_cast<size_t>(capacity)));
  char* types = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
  if (!names || !types) {
    std::fputs(lefMsgOutOfMemory.text, stderr);
    std::exit(1);
  }
  // The name pointers move to the new array, so only the old arrays are freed below and not the
  // names themselves.
  for (int i = 0; i < numProperties_; ++i) {
    names[i] = propNames_[i];
    types[i] = propTypes_[i];
  }
  std::free(propNames_);
  std::free(propTypes_);
  propNames_ = names;
  propTypes_ = types;
  propertiesAllocated_ = capacity;
}

// Appends without looking for an existing entry. If a name is added twice, propType() returns the
// type of the first.
void lefiPropType::setPropType(const char* name, char type) {
  if (numProperties_ == propertiesAllocated_) bumpProps();
  const char* folded = CASE(name);
  size_t length = std::strlen(folded);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) {
    std::fputs(lefMsgOutOfMemory.text, stderr);
    std::exit(1);
  }
  std::memcpy(copy, folded, length + 1);
  propNames_[numProperties_] = copy;
  propTypes_[numProperties_] = type;
  numProperties_ += 1;
}

// 'N' stands for no such property, and also answers a null name. The comparison is exact, against
// names as they were folded when stored.
char lefiPropType::propType(const char* name) const {
  if (!name) return 'N';
  for (int i = 0; i < numProperties_; ++i) {
    if (std::strcmp(propNames_[i], name) == 0) return propTypes_[i];
  }
  return 'N';
}

}  // namespace LefDefParser
