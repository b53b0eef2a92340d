// Storage pieces of the statement data objects: text fields with buffers of
// their own, growing parallel columns, lists of owned sub-objects and property
// lists. Memory goes through lefMalloc/lefFree. Emptying an object keeps its
// buffers and arrays, so a reused object stops allocating once it has grown.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "lefiMisc.hpp"
#include "lefiVector.hpp"

namespace LefDefParser {

struct lefMessage;

// Sub-objects on the reader's heap: made here (the constructor runs Init, so
// Init is not called again) and released by their owner (the destructor runs
// Destroy). Init never reads what the fields held, so an object may also be
// set up with Init on raw lefMalloc memory.
template <class T>
T* lefiMake() {
  return new (lefMalloc(sizeof(T))) T();
}

template <class T>
void lefiUnmake(T* object) {
  if (!object) return;
  object->~T();
  lefFree(object);
}

// The capacity after growth: twice the old one, 2 from 0 or below. Passing the
// int range ends the program like a failed allocation.
int lefiGrownCapacity(int capacity);

template <class T>
void lefiResizeColumn(T*& column, int count, int capacity) {
  static_assert(std::is_trivially_copyable_v<T>);
  T* fresh = static_cast<T*>(lefMalloc(sizeof(T) * static_cast<size_t>(capacity)));
  if (count > 0) std::memcpy(fresh, column, sizeof(T) * static_cast<size_t>(count));
  lefFree(column);
  column = fresh;
}

// Gives parallel columns their first arrays. Like every Init step it reads
// nothing of what the fields held before.
template <class... T>
void lefiAllocateColumns(int& capacity, int initial, T*&... columns) {
  ((columns = initial > 0 ? static_cast<T*>(lefMalloc(sizeof(T) * static_cast<size_t>(initial))) : nullptr), ...);
  capacity = initial > 0 ? initial : 0;
}

// Makes room for one more row in parallel columns that share count and
// capacity; the first growth of an empty list gives room for `first` rows.
template <class... T>
void lefiReserveRowFirst(int first, int count, int& capacity, T*&... columns) {
  if (count < capacity) return;
  int next = capacity > 0 ? lefiGrownCapacity(capacity) : first;
  (lefiResizeColumn(columns, count, next), ...);
  capacity = next;
}

template <class... T>
void lefiReserveRow(int count, int& capacity, T*&... columns) {
  lefiReserveRowFirst(2, count, capacity, columns...);
}

template <class... T>
void lefiFreeColumns(int& capacity, T*&... columns) {
  ((lefFree(columns), columns = nullptr), ...);
  capacity = 0;
}

// An owned copy of exactly length + 1 bytes, through CASE when fold is set;
// null stays null.
char* lefiNewText(const char* text, int fold);

// A text field in a buffer of its own, replaced by one of exactly length + 1
// bytes only when a longer text arrives. "Held" tells whether the current
// statement gave the text.
class lefiTextField {
 public:
  // A first empty buffer of that size (0: none).
  void init(int size);
  void set(const char* text) { assign(text, 0); }
  void setCase(const char* text) { assign(text, 1); }
  // Empties the text and marks it not held; the buffer stays.
  void reset();
  // The other field's text as it stands, held or not.
  void copy(const lefiTextField& other);
  void release();

  int held() const { return held_; }
  const char* text() const { return buffer_ ? buffer_ : ""; }
  const char* heldOrNull() const { return held_ ? buffer_ : nullptr; }
  char* buffer() const { return buffer_; }
  int size() const { return size_; }

 private:
  void assign(const char* text, int fold);

  char* buffer_ = nullptr;
  int size_ = 0;
  int held_ = 0;
};

// A list of sub-objects that the list owns, released with lefiUnmake.
template <class T>
class lefiOwnedList {
 public:
  void init(int capacity) {
    items_ = lefiVector<T*>{};
    if (capacity > 0) items_.allocate(capacity);
  }
  // The first growth of an empty list gives room for `first` items.
  void add(T* item, int first = 2) {
    if (items_.capacity == 0) items_.allocate(first);
    items_.append(item);
  }
  void clear() {
    for (int i = 0; i < items_.count; ++i) lefiUnmake(items_.values[i]);
    items_.count = 0;
  }
  void release() {
    clear();
    items_.release();
  }
  int count() const { return items_.count; }
  int capacity() const { return items_.capacity; }
  T* at(int index) const { return items_.values[index]; }
  T* last() const { return items_.count ? items_.values[items_.count - 1] : nullptr; }

 private:
  lefiVector<T*> items_;
};

// The four property columns (name, value text, number, type) of the objects
// of statements with PROPERTY. A property whose number is 0 reads as a string.
class lefiPropertyList {
 public:
  // fold: names and values go through CASE. message: the getters' index message.
  void init(int capacity, int fold, const lefMessage& message);
  void add(const char* name, const char* value, double number, char type);
  // Replaces the entries by those of the other list, texts as they stand.
  void copy(const lefiPropertyList& other);
  void clear();
  void release();

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  const char* name(int index) const;
  const char* value(int index) const;
  double number(int index) const;
  char type(int index) const;
  int isNumber(int index) const;
  int isString(int index) const;

 private:
  void append(const char* name, const char* value, double number, char type, int fold);

  int count_ = 0;
  int capacity_ = 0;
  int fold_ = 0;
  const lefMessage* message_ = nullptr;
  char** names_ = nullptr;
  char** values_ = nullptr;
  double* numbers_ = nullptr;
  char* types_ = nullptr;
};

}  // namespace LefDefParser
