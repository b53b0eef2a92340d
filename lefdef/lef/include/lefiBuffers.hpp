// Storage of the data objects: growing arrays, text fields with buffers of
// their own, lists of owned sub-objects and property lists. Memory goes
// through lefMalloc/lefFree. Emptying an object keeps its buffers and arrays,
// so a reused object stops allocating once it has grown.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "lefiMisc.hpp"

namespace LefDefParser {

struct lefMessage;

// Sub-objects on the reader's heap: made here (the constructor runs Init, so
// Init is not called again) and released by their owner (the destructor runs
// Destroy).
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

// A zeroed array of plain records, null for no room. Zeroed slots are empty
// records: null texts, zero counts.
template <class T>
T* lefiNewColumn(int capacity) {
  static_assert(std::is_trivially_copyable_v<T>, "records move by copying their bytes");
  if (capacity <= 0) return nullptr;
  size_t bytes = sizeof(T) * static_cast<size_t>(capacity);
  void* block = lefMalloc(bytes);
  std::memset(block, 0, bytes);
  return static_cast<T*>(block);
}

// Gives an array room for capacity records, keeping its first count. The
// slots past count are zeroed, so every slot below the capacity holds a used
// record or an empty one whose buffers can be reused.
template <class T>
void lefiResizeColumn(T*& column, int count, int capacity) {
  T* fresh = lefiNewColumn<T>(capacity);
  if (count > 0) std::memcpy(static_cast<void*>(fresh), column, sizeof(T) * static_cast<size_t>(count));
  lefFree(column);
  column = fresh;
}

// A growing array of plain records with its count.
template <class T>
struct lefiVector {
  int count = 0;
  int capacity = 0;
  T* values = nullptr;

  // Starts an empty array with room for exactly n zeroed entries.
  void allocate(int n) {
    release();
    values = lefiNewColumn<T>(n);
    capacity = n > 0 ? n : 0;
  }
  // Room for n entries, the first count kept; the capacity doubles.
  void reserve(int n) {
    if (capacity >= n) return;
    int grown = capacity;
    while (grown < n) grown = lefiGrownCapacity(grown);
    lefiResizeColumn(values, count, grown);
    capacity = grown;
  }
  void append(T value) {
    reserve(count + 1);
    values[count++] = value;
  }
  // The next slot, counted; it holds zeros or an earlier entry's bytes.
  T& next() {
    reserve(count + 1);
    return values[count++];
  }
  void assign(int n, const T* from) {
    count = 0;
    if (n <= 0) return;
    reserve(n);
    std::memcpy(static_cast<void*>(values), from, sizeof(T) * static_cast<size_t>(n));
    count = n;
  }
  void release() {
    lefFree(values);
    values = nullptr;
    count = capacity = 0;
  }
};

using lefiNumbers = lefiVector<double>;

// Small records of one owner carved from blocks it keeps: their addresses stay
// put while more are made, and rewind() keeps the blocks for the next records,
// so an owner that is emptied and filled again stops allocating once it has
// grown. Records hold doubles, ints and pointers (8-byte alignment). Like Init,
// init() reads nothing of what the fields held before.
class lefiRecordArena {
 public:
  void init() {
    first_ = current_ = nullptr;
    used_ = 0;
  }
  // Room for bytes, valid until rewind() or release().
  void* allocate(size_t bytes) {
    bytes = (bytes + 7) & ~size_t{7};
    if (!current_ || used_ + bytes > current_->capacity) nextBlock(bytes);
    void* room = reinterpret_cast<char*>(current_ + 1) + used_;
    used_ += bytes;
    return room;
  }
  // A copy of the text, through CASE when fold is set; null stays null.
  char* text(const char* text, int fold);
  void rewind() {
    current_ = first_;
    used_ = 0;
  }
  void release();

 private:
  struct Block {
    Block* next;
    size_t capacity;  // bytes after the header
  };
  static constexpr size_t kBlockBytes = 1024;
  void nextBlock(size_t bytes);

  Block* first_ = nullptr;
  Block* current_ = nullptr;  // null before the first record
  size_t used_ = 0;           // bytes of current_ handed out
};

// A text in a buffer of its own, replaced by one of exactly length + 1 bytes
// only when a longer text arrives. "Held" tells whether the current statement
// gave the text. A zeroed field is an empty one, so fields may sit in records
// of a lefiVector.
class lefiTextField {
 public:
  // A first empty buffer of that size (0: none).
  void init(int size);
  // Null stores the empty text.
  void set(const char* text) { assign(text, 0); }
  // Through CASE.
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

// A list of sub-objects that the list owns, released with lefiUnmake. clear()
// releases them; rewind() keeps them for next(), which refills them in order
// before it makes new ones.
template <class T>
class lefiOwnedList {
 public:
  void init(int capacity) {
    objects_ = lefiVector<T*>{};
    count_ = 0;
    if (capacity > 0) objects_.allocate(capacity);
  }
  // Takes the item over. The first growth of an empty list gives room for
  // `first` items.
  void add(T* item, int first = 2) {
    if (count_ < objects_.count) {
      lefiUnmake(objects_.values[count_]);
      objects_.values[count_++] = item;
      return;
    }
    if (objects_.capacity == 0) objects_.allocate(first);
    objects_.append(item);
    count_ += 1;
  }
  // The next item: one kept by rewind(), as it was left, or a new one.
  T* next() {
    if (count_ == objects_.count) objects_.append(lefiMake<T>());
    return objects_.values[count_++];
  }
  void clear() {
    for (int i = 0; i < objects_.count; ++i) lefiUnmake(objects_.values[i]);
    objects_.count = count_ = 0;
  }
  void rewind() { count_ = 0; }
  // Gives the last item in use up to the caller, who then owns it; null when
  // none is in use.
  T* takeLast() {
    if (count_ == 0) return nullptr;
    T* item = objects_.values[--count_];
    objects_.values[count_] = objects_.values[--objects_.count];  // a kept object fills the slot
    return item;
  }
  void release() {
    clear();
    objects_.release();
  }
  int count() const { return count_; }
  int capacity() const { return objects_.capacity; }
  // Unchecked: 0 <= index < count, or below the objects kept by rewind().
  T* at(int index) const { return objects_.values[index]; }
  T* last() const { return count_ ? objects_.values[count_ - 1] : nullptr; }

 private:
  int count_ = 0;
  lefiVector<T*> objects_;  // count: every object made, in use or kept
};

// The PROPERTY entries (name, value text, number, type) of the objects of
// statements with PROPERTY. A property whose number is 0 reads as a string.
// The getters check the index against the list's message and answer null or 0
// outside it. Entries keep their text buffers for the next statement.
class lefiPropertyList {
 public:
  // fold: names and values go through CASE. message: the getters' index message.
  void init(int capacity, int fold, const lefMessage& message);
  void add(const char* name, const char* value, double number, char type);
  // Replaces the entries by those of the other list, texts as they stand.
  void copy(const lefiPropertyList& other);
  void clear();
  void release();

  int count() const { return entries_.count; }
  int capacity() const { return entries_.capacity; }
  const char* name(int index) const;
  const char* value(int index) const;
  double number(int index) const;
  char type(int index) const;
  int isNumber(int index) const;
  int isString(int index) const;

 private:
  struct Entry {
    lefiTextField name;
    lefiTextField value;
    double number;
    char type;
  };
  void append(const char* name, const char* value, double number, char type, int fold);
  bool has(int index) const;

  lefiVector<Entry> entries_;
  int fold_ = 0;
  const lefMessage* message_ = nullptr;
};

// The PROPERTY members of an object whose entries live in the lefiPropertyList
// `List`. The objects name four of them apart: the adders (Add, AddNumber:
// addProp/addNumProp or setProperty/setNumProperty), the count (numProps or
// numProperties) and the number (propNumber or propNum). The others are
// propName, propValue, propType, propIsNumber and propIsString.
#define LEFI_PROPERTY_MEMBERS(List, Add, AddNumber, Count, Number)                             \
  void Add(const char* name, const char* value, char type) { List.add(name, value, 0, type); } \
  void AddNumber(const char* name, double number, const char* value, char type) {              \
    List.add(name, value, number, type);                                                       \
  }                                                                                            \
  int Count() const { return List.count(); }                                                   \
  const char* propName(int index) const { return List.name(index); }                           \
  const char* propValue(int index) const { return List.value(index); }                         \
  double Number(int index) const { return List.number(index); }                                \
  char propType(int index) const { return List.type(index); }                                  \
  int propIsNumber(int index) const { return List.isNumber(index); }                           \
  int propIsString(int index) const { return List.isString(index); }

}  // namespace LefDefParser
