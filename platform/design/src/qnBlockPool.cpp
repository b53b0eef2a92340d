// Storage of block objects: one free list per size (a multiple of 8 bytes)
// fed from large chunks, so millions of small objects cost no allocator
// header each. The layer is single-threaded. Under the address sanitizer the
// objects come from the ordinary allocator, so that it can watch every one.

#include "qnDesignImpl.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QN_BLOCK_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QN_BLOCK_POOL_PLAIN 1
#endif
#endif

namespace Quillon_4 {

#ifndef QN_BLOCK_POOL_PLAIN

namespace {

constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kChunk = 1 << 20;

struct FreeSlot {
  FreeSlot* next;
};

struct Pools {
  FreeSlot* free[kLargest / kGrain + 1] = {};
  char* chunk = nullptr;  // the rest of the current chunk
  std::size_t left = 0;
  std::vector<void*> chunks;  // kept for the process: slots are reused
};

Pools& pools() {
  static Pools* p = new Pools();  // outlives databases freed by static destructors
  return *p;
}

}  // namespace

void* qnBlockObject::operator new(std::size_t size) {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls * kGrain > kLargest) return ::operator new(size);
  Pools& p = pools();
  if (FreeSlot* s = p.free[cls]) {
    p.free[cls] = s->next;
    return s;
  }
  const std::size_t bytes = cls * kGrain;
  if (p.left < bytes) {
    p.chunk = static_cast<char*>(::operator new(kChunk));
    p.chunks.push_back(p.chunk);
    p.left = kChunk;
  }
  void* slot = p.chunk;
  p.chunk += bytes;
  p.left -= bytes;
  return slot;
}

void qnBlockObject::operator delete(void* ptr, std::size_t size) {
  if (!ptr) return;
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls * kGrain > kLargest) {
    ::operator delete(ptr);
    return;
  }
  Pools& p = pools();
  auto* s = static_cast<FreeSlot*>(ptr);
  s->next = p.free[cls];
  p.free[cls] = s;
}

#else

void* qnBlockObject::operator new(std::size_t size) { return ::operator new(size); }

void qnBlockObject::operator delete(void* ptr, std::size_t) { ::operator delete(ptr); }

#endif

}  // namespace Quillon_4
