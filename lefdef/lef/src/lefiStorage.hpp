// Storage shared by the data objects: record lists that grow by doubling
// through the reader's allocator, text copies whose buffers outlive the text,
// and the index-check message of the checked getters.
#pragma once

#include <cstring>
#include <type_traits>

#include "lefMessages.hpp"
#include "lefiMisc.hpp"

namespace LefDefParser {

// Doubles the capacity of a record array (2 from 0), keeping its first count
// records. The new slots are zeroed, so every slot below the capacity holds
// either a used record or an empty one whose text buffers can be reused.
template <class T>
void lefiGrow(T*& items, int count, int& capacity) {
  static_assert(std::is_trivially_copyable_v<T>, "records move by copying their bytes");
  int grown = capacity > 0 ? capacity * 2 : 2;
  T* fresh = static_cast<T*>(lefMalloc(sizeof(T) * static_cast<size_t>(grown)));
  if (count > 0) std::memcpy(static_cast<void*>(fresh), items, sizeof(T) * static_cast<size_t>(count));
  std::memset(static_cast<void*>(fresh + count), 0, sizeof(T) * static_cast<size_t>(grown - count));
  lefFree(items);
  items = fresh;
  capacity = grown;
}

// Room for needed records, doubling as often as it takes.
template <class T>
void lefiReserve(T*& items, int count, int& capacity, int needed) {
  while (capacity < needed) lefiGrow(items, count, capacity);
}

// Copies text into a buffer of recorded size; a buffer too small is replaced by
// one of exactly length + 1 bytes, a large enough one is reused.
void lefiCopyText(char*& buffer, int& size, const char* text);

// A new allocation of exactly length + 1 bytes holding the text.
char* lefiCopyOf(const char* text);

// An owned text of a record: null until set, its buffer kept when the record is
// emptied so the next statement refills it without allocating.
struct lefiText {
  char* buffer;
  int size;
  int held;

  const char* get() const { return held ? buffer : nullptr; }
  void set(const char* text) {
    lefiCopyText(buffer, size, text);
    held = 1;
  }
  void drop() { held = 0; }
  void release() {
    lefFree(buffer);
    buffer = nullptr;
    size = 0;
    held = 0;
  }
};

// Reports a bad index of a checked getter: the message's format receives the
// index and the list's count.
void lefiIndexError(const lefMessage& message, int index, int count);

inline bool lefiIndexOk(const lefMessage& message, int index, int count) {
  if (index >= 0 && index < count) return true;
  lefiIndexError(message, index, count);
  return false;
}

}  // namespace LefDefParser
