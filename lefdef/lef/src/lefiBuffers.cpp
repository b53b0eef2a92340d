#include "lefiBuffers.hpp"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

int lefiGrownCapacity(int capacity) {
  if (capacity < 1) return 2;
  if (capacity > INT_MAX / 2) {
    std::fputs(lefMsgOutOfMemory.text, stderr);
    std::exit(1);
  }
  return capacity * 2;
}

char* lefiNewText(const char* text, int fold) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  const char* source = fold ? CASE(text) : text;
  char* copy = static_cast<char*>(lefMalloc(length + 1));
  // CASE may end the text early at a byte it does not map.
  size_t copied = std::strlen(source);
  std::memcpy(copy, source, copied + 1);
  return copy;
}

void lefiTextField::init(int size) {
  buffer_ = size > 0 ? static_cast<char*>(lefMalloc(static_cast<size_t>(size))) : nullptr;
  if (buffer_) buffer_[0] = '\0';
  size_ = size > 0 ? size : 0;
  held_ = 0;
}

void lefiTextField::assign(const char* text, int fold) {
  if (!text) text = "";
  size_t length = std::strlen(text);
  const char* source = fold ? CASE(text) : text;
  size_t copied = std::strlen(source);
  if (length + 1 > static_cast<size_t>(size_)) {
    // The text may live in the old buffer: copy before releasing it.
    char* fresh = static_cast<char*>(lefMalloc(length + 1));
    std::memcpy(fresh, source, copied + 1);
    lefFree(buffer_);
    buffer_ = fresh;
    size_ = static_cast<int>(length + 1);
  } else {
    std::memmove(buffer_, source, copied + 1);
  }
  held_ = 1;
}

void lefiTextField::reset() {
  if (buffer_) buffer_[0] = '\0';
  held_ = 0;
}

void lefiTextField::copy(const lefiTextField& other) {
  if (other.held_) {
    set(other.buffer_);
  } else {
    reset();
  }
}

void lefiTextField::release() {
  lefFree(buffer_);
  buffer_ = nullptr;
  size_ = 0;
  held_ = 0;
}

void lefiPropertyList::init(int capacity, int fold, const lefMessage& message) {
  fold_ = fold;
  message_ = &message;
  count_ = 0;
  lefiAllocateColumns(capacity_, capacity, names_, values_, numbers_, types_);
}

void lefiPropertyList::append(const char* name, const char* value, double number, char type, int fold) {
  lefiReserveRow(count_, capacity_, names_, values_, numbers_, types_);
  names_[count_] = lefiNewText(name, fold);
  values_[count_] = lefiNewText(value ? value : "", fold);
  numbers_[count_] = number;
  types_[count_] = type;
  count_ += 1;
}

void lefiPropertyList::add(const char* name, const char* value, double number, char type) {
  append(name, value, number, type, fold_);
}

void lefiPropertyList::copy(const lefiPropertyList& other) {
  clear();
  for (int i = 0; i < other.count_; ++i) {
    append(other.names_[i], other.values_[i], other.numbers_[i], other.types_[i], 0);
  }
}

void lefiPropertyList::clear() {
  for (int i = 0; i < count_; ++i) {
    lefFree(names_[i]);
    lefFree(values_[i]);
  }
  count_ = 0;
}

void lefiPropertyList::release() {
  clear();
  lefiFreeColumns(capacity_, names_, values_, numbers_, types_);
}

const char* lefiPropertyList::name(int index) const {
  return lefiIndexOk(*message_, index, count_) ? names_[index] : nullptr;
}

const char* lefiPropertyList::value(int index) const {
  return lefiIndexOk(*message_, index, count_) ? values_[index] : nullptr;
}

double lefiPropertyList::number(int index) const {
  return lefiIndexOk(*message_, index, count_) ? numbers_[index] : 0.0;
}

char lefiPropertyList::type(int index) const { return lefiIndexOk(*message_, index, count_) ? types_[index] : '\0'; }

int lefiPropertyList::isNumber(int index) const {
  return lefiIndexOk(*message_, index, count_) ? (numbers_[index] != 0.0 ? 1 : 0) : 0;
}

int lefiPropertyList::isString(int index) const {
  return lefiIndexOk(*message_, index, count_) ? (numbers_[index] == 0.0 ? 1 : 0) : 0;
}

}  // namespace LefDefParser
