// Counts the allocations the reader and its data objects make through the
// client allocation hooks, with their sizes.
#pragma once

#include <cstdlib>
#include <vector>

#include "lefrReader.hpp"

namespace LefDefParser {

struct lefAllocationCounter {
  static inline int count = 0;
  static inline std::vector<int> sizes;

  static void* allocate(int size) {
    ++count;
    sizes.push_back(size);
    return std::malloc(static_cast<size_t>(size));
  }
  static void* reallocate(void* old, int size) {
    ++count;
    sizes.push_back(size);
    return std::realloc(old, static_cast<size_t>(size));
  }
  static void release(void* block) { std::free(block); }

  // Routes the session's allocations through the counter, from zero.
  static void install() {
    lefrSetMallocFunction(allocate);
    lefrSetReallocFunction(reallocate);
    lefrSetFreeFunction(release);
    reset();
  }
  static void reset() {
    count = 0;
    sizes.clear();
  }
};

}  // namespace LefDefParser
