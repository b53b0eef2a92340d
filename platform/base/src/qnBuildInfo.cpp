/*
 * Keeps a process-wide table of the qnBuildInfo objects now alive: the constructor appends its
 * object, the destructor takes it out, and find searches by name. The table holds plain pointers,
 * while each object owns copies of its texts.
 */
#include "qnBase/qnBuildInfo.h"

#include <cstring>

#include "qnBase/qnMemory.h"

namespace Quillon_4 {

// Zero-initialised before any constructor runs, whatever the library order.
constinit const qnBuildInfo** qnBuildInfo::packages = nullptr;
constinit qnUInt4 qnBuildInfo::numPackages = 0;

namespace {

constinit qnUInt4 capacity = 0;

char* copyText(const char* text) {
  // A null text is stored as "", so find can compare every name.
  if (!text) text = "";
  std::size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(qnMemory::get(n));
  std::memcpy(p, text, n);
  return p;
}

}  // namespace

qnBuildInfo::qnBuildInfo(const char* nameIn, const char* versionIn, const char* buildTextIn, qnUInt4 buildNumberIn,
                         qnUInt4 majorIn, qnUInt4 minorIn)
    : name(copyText(nameIn)),
      version(copyText(versionIn)),
      buildText(copyText(buildTextIn)),
      buildNumber(buildNumberIn),
      majorRelease(majorIn),
      minorRelease(minorIn) {
  if (numPackages == capacity) {
    capacity = capacity ? capacity * 2 : 8;
    // Capacity goes 8, 16, 32; the first call passes a null table.
    packages = static_cast<const qnBuildInfo**>(qnMemory::resize(packages, capacity * sizeof *packages));
  }
  packages[numPackages++] = this;
}

qnBuildInfo::~qnBuildInfo() {
  for (qnUInt4 i = 0; i < numPackages; ++i) {
    if (packages[i] == this) {
      // Closes the gap and keeps the order, so find still returns the earliest of equal names.
      // Removing entry 1 of 5 moves 3 pointers.
      std::memmove(packages + i, packages + i + 1, (numPackages - i - 1) * sizeof *packages);
      --numPackages;
      break;
    }
  }
  if (numPackages == 0) {
    qnMemory::free(packages);
    packages = nullptr;
    // Back to 0 so that a later constructor allocates again.
    capacity = 0;
  }
  qnMemory::free(name);
  qnMemory::free(version);
  qnMemory::free(buildText);
}

const qnBuildInfo* qnBuildInfo::find(const char* nameIn) {
  if (!nameIn) return nullptr;
  for (qnUInt4 i = 0; i < numPackages; ++i)
    if (std::strcmp(packages[i]->name, nameIn) == 0) return packages[i];
  return nullptr;
}

}  // namespace Quillon_4
