/*
 * Copies texts into owned buffers and turns a failed index check into a numbered error message.
 */
#include "lefiStorage.hpp"

namespace LefDefParser {

void lefiCopyText(char*& buffer, int& size, const char* text) {
  size_t length = std::strlen(text);
  // The terminator counts: 5 characters need a size of 6. The old content is freed before the
  // copy, so text must not point into buffer.
  if (length + 1 > static_cast<size_t>(size) || !buffer) {
    lefFree(buffer);
    buffer = static_cast<char*>(lefMalloc(length + 1));
    size = static_cast<int>(length + 1);
  }
  std::memcpy(buffer, text, length + 1);
}

char* lefiCopyOf(const char* text) {
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(lefMalloc(length + 1));
  std::memcpy(copy, text, length + 1);
  return copy;
}

void lefiIndexError(const lefMessage& message, int index, int count) {
  lefiError(0, message.number, lefFormat(message.text, index, count).c_str());
}

}  // namespace LefDefParser
