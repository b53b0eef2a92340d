// Bump storage for the texts and point arrays of one DEF statement.
#pragma once

#include <cstddef>

namespace LefDefParser {

// Nothing is freed one by one: reset() makes every block reusable, so an object refilled
// statement after statement allocates nothing once its blocks cover the largest statement.
// Returned storage never moves; it stays valid until reset() or release().
class defiArena {
 public:
  defiArena() = default;
  ~defiArena() { release(); }
  defiArena(const defiArena&) = delete;
  defiArena& operator=(const defiArena&) = delete;

  // A NUL-terminated copy of text; null for null.
  char* copy(const char* text);
  // Room for n ints; null for n <= 0.
  int* ints(int n);
  void reset();
  void release();

 private:
  struct Block {
    Block* next;
    size_t size;  // bytes of data after the header
  };
  void* take(size_t bytes);
  void* takeSlow(size_t bytes);

  static constexpr size_t blockSize = 4096;
  Block* first_ = nullptr;
  Block* current_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace LefDefParser
