// Storage steps only the data objects' sources take: parallel columns that
// share a count, owned text copies, and the index check of the checked getters.
#pragma once

#include "lefMessages.hpp"
#include "lefiBuffers.hpp"
#include "lefiMisc.hpp"

namespace LefDefParser {

// Gives parallel columns their first arrays (zeroed, none for 0). Like every
// Init step it reads nothing of what the fields held before.
template <class... T>
void lefiAllocateColumns(int& capacity, int initial, T*&... columns) {
  ((columns = lefiNewColumn<T>(initial)), ...);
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

// Appends (a, b) to two columns that share a count and a capacity.
template <class T, class U>
void lefiAppendPair(T*& first, U*& second, int& count, int& capacity, T a, U b) {
  lefiReserveRow(count, capacity, first, second);
  first[count] = a;
  second[count] = b;
  count += 1;
}

template <class... T>
void lefiFreeColumns(int& capacity, T*&... columns) {
  ((lefFree(columns), columns = nullptr), ...);
  capacity = 0;
}

// An owned copy of exactly length + 1 bytes of the text as stored (through
// CASE when fold is set); null stays null.
char* lefiNewText(const char* text, int fold);

// Releases the first count texts of a column.
void lefiFreeTexts(char* const* texts, int count);

// An owned copy of count records, null for none.
template <class T>
T* lefiNewCopy(const T* values, int count) {
  if (count < 1) return nullptr;
  size_t bytes = sizeof(T) * static_cast<size_t>(count);
  T* copy = static_cast<T*>(lefMalloc(bytes));
  std::memcpy(copy, values, bytes);
  return copy;
}

// Reports a bad index of a checked getter: the message's format receives the
// index and the list's count.
void lefiIndexError(const lefMessage& message, int index, int count);

inline bool lefiIndexOk(const lefMessage& message, int index, int count) {
  if (index >= 0 && index < count) return true;
  lefiIndexError(message, index, count);
  return false;
}

}  // namespace LefDefParser
