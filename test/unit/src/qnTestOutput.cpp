#include "qnUnitTest/qnTestOutput.h"

#include <cerrno>
#include <cstring>
#include <new>

using Quillon_4::qnMemory;
using Quillon_4::qnString;

qnTestOutput::qnTestOutput() : prefix(static_cast<char*>(qnMemory::get(1))), prefixCapacity(1) { prefix[0] = '\0'; }

qnTestOutput::~qnTestOutput() { qnMemory::free(prefix); }

void qnTestOutput::openOutFile(const qnString& path) {
  // A file still open from an earlier call would otherwise be lost.
  closeOutFile();
  // "c": glibc's flag that keeps the stream's calls free of cancellation points.
  file = std::fopen(path, "wc");
  if (!file) throw Quillon_4::qnError(Quillon_4::qncFileOpenFailed, path, 'w', std::strerror(errno));
  std::setbuf(file, nullptr);
}

int qnTestOutput::closeOutFile() {
  if (!file) return 0;
  FILE* f = file;
  file = nullptr;
  std::fflush(f);
  return std::fclose(f);
}

void qnTestOutput::incIndent(unsigned n) {
  // The buffer holds the spaces and a terminator; its size must stay representable.
  if (n >= ~0u - prefixLength) throw std::bad_alloc();
  unsigned newLength = prefixLength + n;
  if (newLength >= prefixCapacity) {
    unsigned newCapacity = newLength + 1;
    prefix = static_cast<char*>(qnMemory::resize(prefix, newCapacity));
    std::memset(prefix + prefixCapacity, ' ', newCapacity - prefixCapacity);
    prefixCapacity = newCapacity;
  }
  prefix[prefixLength] = ' ';
  prefix[newLength] = '\0';
  prefixLength = newLength;
}

void qnTestOutput::decIndent(unsigned n) {
  prefix[prefixLength] = ' ';
  prefixLength = n > prefixLength ? 0 : prefixLength - n;
  prefix[prefixLength] = '\0';
}

void qnTestOutput::vPrint(const char* format, va_list args) {
  if (file) std::vfprintf(file, format, args);
}

void qnTestOutput::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vPrint(format, args);
  va_end(args);
}

void qnTestOutput::printPrefix() {
  if (file) std::fputs(prefix, file);
}

void qnTestOutput::printLine(const char* format, ...) {
  if (!file) return;
  va_list args;
  va_start(args, format);
  // The prefix and the text in one write where they fit a line buffer: the
  // stream is unbuffered, so each write is a system call.
  char line[512];
  int n = -1;
  if (prefixLength < sizeof line) {
    std::memcpy(line, prefix, prefixLength);
    va_list copy;
    va_copy(copy, args);
    n = std::vsnprintf(line + prefixLength, sizeof line - prefixLength, format, copy);
    va_end(copy);
  }
  if (n >= 0 && std::size_t(n) < sizeof line - prefixLength) {
    std::fwrite(line, 1, prefixLength + std::size_t(n), file);
  } else {
    std::fputs(prefix, file);
    std::vfprintf(file, format, args);
  }
  va_end(args);
}

int qnTestOutput::printStatus(const char* label, int status) {
  printLine("%s:\t%s\n", label, status ? "Succeeded" : "Failed");
  return status;
}

void qnTestOutput::printPath(const qnString& path) {
  const char* text = path;
  const char* slash = std::strrchr(text, '/');
  printLine("path:\t'.../%s'\n", slash ? slash + 1 : text);
}
