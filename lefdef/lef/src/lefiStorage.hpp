// Storage shared by the data objects: text copies whose buffers outlive the
// text, and the index-check message of the checked getters.
#pragma once

#include <new>

#include "lefMessages.hpp"
#include "lefiBuffers.hpp"  // lefiMake, lefiUnmake
#include "lefiMisc.hpp"
#include "lefiVector.hpp"

namespace LefDefParser {

// Copies text into a buffer of recorded size; a buffer too small is replaced by
// one of exactly length + 1 bytes, a large enough one is reused.
void lefiCopyText(char*& buffer, int& size, const char* text);

// A new allocation of exactly length + 1 bytes holding the text.
char* lefiCopyOf(const char* text);

// An owned text of a record: null until set, its buffer kept when the record is
// emptied so the next statement refills it without allocating.
struct lefiText {
  char* buffer;
  int size;
  int held;

  const char* get() const { return held ? buffer : nullptr; }
  void set(const char* text) {
    lefiCopyText(buffer, size, text);
    held = 1;
  }
  void drop() { held = 0; }
  void release() {
    lefFree(buffer);
    buffer = nullptr;
    size = 0;
    held = 0;
  }
};

// Reports a bad index of a checked getter: the message's format receives the
// index and the list's count.
void lefiIndexError(const lefMessage& message, int index, int count);

inline bool lefiIndexOk(const lefMessage& message, int index, int count) {
  if (index >= 0 && index < count) return true;
  lefiIndexError(message, index, count);
  return false;
}

}  // namespace LefDefParser
