// The platform allocator. Plain malloc semantics so that it is usable during
// static initialisation; exhaustion throws std::bad_alloc, which the
// applications turn into their out-of-memory message.
#pragma once

#include <cstddef>

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnMemory {
 public:
  // At least one byte is always allocated, so a result is never null.
  static void* get(std::size_t size);
  // Keeps the contents up to the smaller of the two sizes; p may be null.
  static void* resize(void* p, std::size_t size);
  static void free(void* p);
};

}  // namespace Quillon_4
