// Bump storage of the data objects.
#include "defiArena.hpp"

#include <cstring>
#include <new>

// Checks that a pointer and a size, the link and length kept at the front of each block, fit the
// 16 bytes counted in header.
static_assert(sizeof(void*) + sizeof(size_t) <= 16);

namespace LefDefParser {

namespace {
constexpr size_t alignment = 8;  // texts and ints
constexpr size_t header = (16 + alignment - 1) & ~(alignment - 1);
}  // namespace

char* defiArena::copy(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(take(n));
  std::memcpy(p, text, n);
  return p;
}

int* defiArena::ints(int n) { return n > 0 ? static_cast<int*>(take(sizeof(int) * static_cast<size_t>(n))) : nullptr; }

void* defiArena::take(size_t bytes) {
  // Rounds up to a multiple of 8 so next_ stays aligned: 13 becomes (13 + 7) & ~7 = 16.
  bytes = (bytes + alignment - 1) & ~(alignment - 1);
  // next_ and end_ are both null after a reset, so the room is 0 and the first request goes to
  // takeSlow.
  if (static_cast<size_t>(end_ - next_) < bytes) return takeSlow(bytes);
  void* p = next_;
  next_ += bytes;
  return p;
}

void* defiArena::takeSlow(size_t bytes) {
  Block* next = current_ ? current_->next : first_;
  if (!next || next->size < bytes) {
    // A block that is too small stays in the chain for later, smaller statements.
    size_t size = bytes > blockSize ? bytes : blockSize;
    Block* block = static_cast<Block*>(::operator new(header + size));
    block->size = size;
    block->next = next;
    if (current_)
      current_->next = block;
    else
      first_ = block;
    next = block;
  }
  current_ = next;
  next_ = reinterpret_cast<char*>(next) + header;
  end_ = next_ + next->size;
  void* p = next_;
  next_ += bytes;
  return p;
}

void defiArena::reset() {
  // The blocks stay chained and are refilled from first_, so pointers handed out earlier must no
  // longer be used.
  current_ = nullptr;
  next_ = end_ = nullptr;
}

void defiArena::release() {
  for (Block* b = first_; b;) {
    Block* next = b->next;
    ::operator delete(b);
    b = next;
  }
  first_ = current_ = nullptr;
  next_ = end_ = nullptr;
}

}  // namespace LefDefParser
