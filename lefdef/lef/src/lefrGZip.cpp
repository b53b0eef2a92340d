// Gzip input (zlib reads uncompressed files as they are) and the plain file
// pass-throughs of the reader's interface.
#include <zlib.h>

#include <climits>
#include <cstdarg>
#include <cstdio>

#include "lefdefPolicy.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {

// Matches the reader's read function type, so handle is really the gzFile from lefGZipOpen passed
// as a FILE*. A byte count cannot report damage, so that goes into lefData, when there is one.
size_t lefGZip_read(FILE* handle, char* buffer, size_t size) {
  bool damaged = false;
  size_t n = lefdefGZipRead(handle, buffer, size, &damaged);
  if (damaged && lefData) lefData->inputReadError = 1;
  return n;
}

void* lefGZipOpen(const char* path, const char* mode) {
  if (!path) return nullptr;
  gzFile file = gzopen(path, mode);
  if (!file) return nullptr;
  // Installed only once the file is open, so a failed open leaves the current read function in
  // place.
  lefrSetReadFunction(lefGZip_read);
  return file;
}

int lefGZipClose(void* handle) {
  // Later reads must not send plain FILE handles through zlib. This clears the setting and does
  // not restore a function the client had set before.
  lefrUnsetReadFunction();
  return gzclose(reinterpret_cast<gzFile>(handle));
}

int lefrReadGZip(void* handle, const char* fileName, void* userData) {
  return lefrRead(reinterpret_cast<FILE*>(handle), fileName, userData);
}

FILE* encOpenFileForRead(char* path) { return std::fopen(path, "r"); }

FILE* encOpenFileForWrite(char* path, int) { return std::fopen(path, "w"); }

int encCloseFile(FILE* file) { return std::fclose(file); }

int encFgetc(FILE* file) { return std::fgetc(file); }

int encFputc(char c, FILE* file) { return std::fputc(c, file); }

void encPrint(FILE* file, char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
}

void encClearBuf(FILE*) {}

void encReadingEncrypted() {}

void encWritingEncrypted() {}

// Reports every buffer as not encrypted.
int encIsEncrypted(unsigned char*) { return 0; }

}  // namespace LefDefParser
