#include "qnBase/qnMemory.h"

#include <cstdlib>
#include <new>

namespace Quillon_4 {

void* qnMemory::get(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* qnMemory::resize(void* p, std::size_t size) {
  void* q = std::realloc(p, size ? size : 1);
  if (!q) throw std::bad_alloc();  // p stays valid and owned by the caller
  return q;
}

void qnMemory::free(void* p) { std::free(p); }

}  // namespace Quillon_4
