#include "lefdefPolicy.hpp"

#include <zlib.h>

#include <climits>

namespace LefDefParser {

size_t lefdefReadBlock(FILE* file, lefdefReadFunction readFunction, char* buffer, size_t size, bool* damaged) {
  if (readFunction) {
    size_t n = readFunction(file, buffer, size);
    // More than asked (also a negative count widened) cannot be taken as data.
    if (n > size) {
      *damaged = true;
      return 0;
    }
    return n;
  }
  if (!file) return 0;
  size_t n = std::fread(buffer, 1, size, file);
  if (n < size && std::ferror(file)) *damaged = true;
  return n;
}

size_t lefdefGZipRead(void* handle, char* buffer, size_t size, bool* damaged) {
  gzFile file = static_cast<gzFile>(handle);
  unsigned request = size > static_cast<size_t>(INT_MAX) ? static_cast<unsigned>(INT_MAX) : static_cast<unsigned>(size);
  int n = gzread(file, buffer, request);
  if (n < 0) {
    *damaged = true;
    return 0;
  }
  if (static_cast<unsigned>(n) < request) {
    // A short read is the end of the data; zlib tells a clean end (Z_OK) from a
    // truncated or corrupt stream.
    int code = Z_OK;
    gzerror(file, &code);
    if (code != Z_OK) *damaged = true;
  }
  return static_cast<size_t>(n);
}

}  // namespace LefDefParser
