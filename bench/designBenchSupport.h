// What the design benches share: timing, names, the heap in use and the
// bytes a design's name texts take.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "qnDesign.h"

namespace qnDesignBench {

inline double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

inline Quillon_4::qnScalarName nm(const std::string& text) {
  return Quillon_4::qnScalarName(Quillon_4::qnNativeNS(), text.c_str());
}

inline std::size_t heapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The bytes the design's name texts take for `count` names made by `name`:
// each text is kept with a length and a terminator in one growing buffer
// (which doubles as a vector does).
template <class Name>
std::size_t nameTextBytes(unsigned count, Name name) {
  std::size_t size = 5, capacity = 5;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t add = 4 + name(i).size() + 1;
    if (size + add > capacity) capacity = size + std::max(size, add);
    size += add;
  }
  return capacity;
}

}  // namespace qnDesignBench
