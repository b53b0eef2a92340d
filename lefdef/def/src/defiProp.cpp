// PROPERTYDEFINITIONS entry and the per-kind property type tables.
#include "defiProp.hpp"

#include <cstdlib>
#include <cstring>

#include "defiUtil.hpp"

namespace LefDefParser {

namespace {
// A buffer that is too small is replaced by one of exactly the needed size.
void storeText(char*& buffer, int& capacity, const char* text) {
  int n = static_cast<int>(std::strlen(text));
  // The capacity includes the terminator: a buffer of 16 takes 15 characters, and a text of 16
  // gets a new buffer of 17.
  if (capacity < n + 1) {
    // The old contents need no copying, since the whole text is written below. The text must not
    // lie in this buffer, which is freed first.
    delete[] buffer;
    buffer = new char[n + 1];
    capacity = n + 1;
  }
  std::memcpy(buffer, text, n + 1);
}
}  // namespace

defiProp::defiProp(defrData* data) : defData_(data) { Init(); }
defiProp::~defiProp() { Destroy(); }

// Allocates only what is missing, so it can run again on a live object or after Destroy.
void defiProp::Init() {
  if (!propName_) {
    nameSize_ = 16;
    propName_ = new char[nameSize_];
  }
  if (!stringData_) {
    stringLength_ = 16;
    stringData_ = new char[stringLength_];
  }
  clear();
}

void defiProp::Destroy() {
  delete[] propName_;
  delete[] stringData_;
  propName_ = stringData_ = nullptr;
  // Sizes must drop to 0 along with the pointers; storeText goes by the size alone to decide
  // whether to allocate.
  nameSize_ = stringLength_ = 0;
}

void defiProp::clear() {
  // The pointer tests let clear run after Destroy, when both buffers are gone.
  if (stringData_) stringData_[0] = '\0';
  if (propName_) propName_[0] = '\0';
  propType_ = nullptr;
  hasRange_ = hasNumber_ = hasNameMapString_ = 0;
  dataType_ = 'B';
  left_ = right_ = number_ = 0;
}

// Keeps the kind pointer itself, so that string must outlive this object or the next clear; the
// name is copied.
void defiProp::setPropType(const char* kind, const char* name) {
  propType_ = kind;
  storeText(propName_, nameSize_, DEFCASE(name, defData_));
}

void defiProp::setRange(double left, double right) {
  hasRange_ = 1;
  left_ = left;
  right_ = right;
}

void defiProp::setNumber(double value) {
  hasNumber_ = 1;
  number_ = value;
}

void defiProp::setPropInteger() { dataType_ = 'I'; }
void defiProp::setPropReal() { dataType_ = 'R'; }
void defiProp::setPropString() { dataType_ = 'S'; }

// Shares stringData_ with the name map string, so whichever is set last replaces the other.
void defiProp::setPropQString(const char* text) {
  dataType_ = 'Q';
  storeText(stringData_, stringLength_, DEFCASE(text, defData_));
}

void defiProp::setPropNameMapString(const char* text) {
  dataType_ = 'N';
  hasNameMapString_ = 1;
  storeText(stringData_, stringLength_, DEFCASE(text, defData_));
}

void defiProp::print(FILE* f) const {
  std::fprintf(f, "Prop type '%s'\n", propType_ ? propType_ : "");
  if (hasString()) std::fprintf(f, "  string '%s'\n", stringData_);
  // Two decimals in the dump only; the stored number keeps its precision.
  if (hasNumber_) std::fprintf(f, "  number %5.2f\n", number_);
  if (hasRange_) std::fprintf(f, "  range %5.2f - %5.2f\n", left_, right_);
}

defiPropType::~defiPropType() { Destroy(); }

// Forgets the arrays without freeing them, so it belongs on a fresh object or after Destroy.
void defiPropType::Init() {
  numProperties_ = 0;
  propertiesAllocated_ = 0;
  propNames_ = nullptr;
  propTypes_ = nullptr;
}

void defiPropType::Clear() {
  for (int i = 0; i < numProperties_; ++i) delete[] propNames_[i];
  numProperties_ = 0;
  // Zero capacity while the arrays still exist sends the next setPropType into its growth branch,
  // which frees them and allocates new ones.
  propertiesAllocated_ = 0;
}

void defiPropType::Destroy() {
  // The names have to be freed while the array that points to them still exists.
  Clear();
  delete[] propNames_;
  delete[] propTypes_;
  propNames_ = nullptr;
  propTypes_ = nullptr;
}

void defiPropType::setPropType(const char* name, char type) {
  if (numProperties_ == propertiesAllocated_) {
    // Capacity runs 2, 4, 8 and so on.
    int capacity = propertiesAllocated_ == 0 ? 2 : propertiesAllocated_ * 2;
    char** names = new char*[capacity];
    char* types = new char[capacity];
    for (int i = 0; i < numProperties_; ++i) {
      // Moves the pointer, not the string, so only the outer array is freed afterwards.
      names[i] = propNames_[i];
      types[i] = propTypes_[i];
    }
    delete[] propNames_;
    delete[] propTypes_;
    propNames_ = names;
    propTypes_ = types;
    propertiesAllocated_ = capacity;
  }
  size_t n = std::strlen(name);
  propNames_[numProperties_] = new char[n + 1];
  std::memcpy(propNames_[numProperties_], name, n + 1);
  propTypes_[numProperties_] = type;
  ++numProperties_;
}

// Gives 'N' for a null or unknown name. The match is exact and the first one wins, so a name added
// twice keeps its first type.
char defiPropType::propType(const char* name) const {
  if (!name) return 'N';
  for (int i = 0; i < numProperties_; ++i)
    if (std::strcmp(name, propNames_[i]) == 0) return propTypes_[i];
  return 'N';
}

}  // namespace LefDefParser
