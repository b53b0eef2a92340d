// Growing arrays of the data objects, allocated through the reader's hooks.
// Emptying one keeps its room, so an object refilled for the next statement
// allocates nothing once its arrays have grown.
#pragma once

#include <cstring>
#include <type_traits>

#include "lefiMisc.hpp"

namespace LefDefParser {

// Doubles the capacity of an array of plain records (2 from 0), keeping its
// first count records. New slots are zeroed, so every slot below the capacity
// holds a used record or an empty one whose buffers can be reused.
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

// Appends (a, b) to two columns that share a count and a capacity.
template <class T, class U>
void lefiAppendPair(T*& first, U*& second, int& count, int& capacity, T a, U b) {
  if (count == capacity) {
    int grown = capacity;
    lefiGrow(first, count, grown);
    lefiGrow(second, count, capacity);
  }
  first[count] = a;
  second[count] = b;
  count += 1;
}

template <class T>
struct lefiVector {
  int count = 0;
  int capacity = 0;
  T* values = nullptr;

  // Starts an empty array with room for exactly n zeroed entries.
  void allocate(int n) {
    release();
    values = static_cast<T*>(lefMalloc(sizeof(T) * static_cast<size_t>(n)));
    std::memset(static_cast<void*>(values), 0, sizeof(T) * static_cast<size_t>(n));
    capacity = n;
  }
  // Room for n entries, the first count kept.
  void reserve(int n) {
    while (capacity < n) lefiGrow(values, count, capacity);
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

}  // namespace LefDefParser
