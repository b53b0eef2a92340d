// Counts the allocations the reader and its data objects make through the
// client allocation hooks, with their sizes, and keeps the blocks made since
// the last reset that are not released yet.
#pragma once

#include <cstdlib>
#include <set>
#include <vector>

#include "lefrReader.hpp"

namespace LefDefParser {

struct lefAllocationCounter {
  static inline int count = 0;
  static inline std::vector<int> sizes;
  static inline std::set<void*> live;

  static void* allocate(int size) {
    ++count;
    sizes.push_back(size);
    void* block = std::malloc(static_cast<size_t>(size));
    live.insert(block);
    return block;
  }
  static void* reallocate(void* old, int size) {
    ++count;
    sizes.push_back(size);
    live.erase(old);
    void* block = std::realloc(old, static_cast<size_t>(size));
    live.insert(block);
    return block;
  }
  static void release(void* block) {
    live.erase(block);
    std::free(block);
  }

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
    live.clear();
  }
};

}  // namespace LefDefParser
