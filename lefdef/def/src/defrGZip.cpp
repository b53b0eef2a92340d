// Reading gzip-compressed (or plain) DEF input through zlib.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "defrData.hpp"
#include "defrReader.hpp"
#include "lefdefPolicy.hpp"

namespace LefDefParser {

namespace {
// Handles opened here; only these are read through zlib, any other stream as a FILE*.
std::vector<void*>& openHandles() {
  // Built on the first call, so the list is ready even if a handle is opened while other static
  // objects are still being constructed.
  static std::vector<void*> handles;
  return handles;
}
bool isGZipHandle(void* handle) {
  auto& h = openHandles();
  return handle && std::find(h.begin(), h.end(), handle) != h.end();
}
void forget(void* handle) {
  auto& h = openHandles();
  h.erase(std::remove(h.begin(), h.end(), handle), h.end());
}
}  // namespace

defGZFile defrGZipOpen(const char* path, const char* mode) {
  if (!path) return nullptr;
  gzFile file = gzopen(path, mode ? mode : "rb");
  if (file) openHandles().push_back(file);
  return file;
}

defGZFile defGZipOpen(const char* path, const char* mode) {
  defGZFile file = defrGZipOpen(path, mode);
  // A failed open leaves the read function as it was.
  if (file) defrSetReadFunction(defGZip_read);
  return file;
}

int defrGZipClose(defGZFile handle) {
  // Forgotten before the close: a later FILE could get the same address and would then be read
  // through zlib.
  forget(handle);
  return gzclose(static_cast<gzFile>(handle));
}

int defGZipClose(defGZFile handle) {
  defrUnsetReadFunction();
  return defrGZipClose(handle);
}

int defrReadGZip(defGZFile handle, const char* fileName, defiUserData userData) {
  // The cast only carries the handle through the FILE* parameter, so defGZip_read must be the
  // installed read function; it recognizes the handle by its address.
  return defrRead(static_cast<FILE*>(handle), fileName, userData, 1);
}

void defrSetGZipReadFunction() { defrSetReadFunction(defGZip_read); }

size_t defGZip_read(FILE* handle, char* buffer, size_t size) {
  if (!isGZipHandle(handle)) return handle ? std::fread(buffer, 1, size, handle) : 0;
  bool damaged = false;
  size_t got = lefdefGZipRead(handle, buffer, size, &damaged);
  // The bytes already read are still returned; the flag stays in the per-read state for the end of
  // the input.
  if (damaged && defContext.data) defContext.data->inputDamaged = true;
  return got;
}

}  // namespace LefDefParser
