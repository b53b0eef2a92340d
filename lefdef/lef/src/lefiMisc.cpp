/*
 * Supplies small helpers for LEF data: a named integer for USEMINSPACING, upper-casing of names,
 * orientation words and debug switches. Case folding through CASE and the debug switches depend on
 * lefData, the state of the current read; without it CASE returns names as given and the switches
 * read as 0.
 */
#include "lefiMisc.hpp"

#include <cstring>
#include <string>

#include "lefrData.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

namespace {

// Upper-case map of stored names: control bytes and bytes above 126 map to 0,
// which ends the copy.
constexpr auto kUpperCaseMap = [] {
  struct Map {
    char to[256];
  } map{};
  for (int c = 0x20; c <= 0x7E; ++c) map.to[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return map;
}();

}  // namespace

lefiUseMinSpacing::lefiUseMinSpacing() { Init(); }

lefiUseMinSpacing::~lefiUseMinSpacing() { Destroy(); }

void lefiUseMinSpacing::Init() {
  name_ = nullptr;
  value_ = 0;
}

void lefiUseMinSpacing::Destroy() {
  lefFree(name_);
  name_ = nullptr;
  value_ = 0;
}

// The folded text may sit in a buffer that the next folding overwrites, so it is copied at once.
void lefiUseMinSpacing::set(const char* name, int value) {
  lefFree(name_);
  const char* folded = CASE(name);
  size_t length = std::strlen(folded);
  name_ = static_cast<char*>(lefMalloc(length + 1));
  std::memcpy(name_, folded, length + 1);
  value_ = value;
}

void lefiUseMinSpacing::print(FILE* f) const { std::fprintf(f, "USEMINSPACING %s %d\n", name_ ? name_ : "", value_); }

// Returns a shared buffer that holds the result until the next call. A byte that maps to 0 ends
// the copy early, so "ab", a tab and "c" give "AB".
const char* lefUpperCase(const char* name) {
  // Outside a read there is no per-read buffer; a process-wide one serves.
  static std::string outsideRead;
  size_t length = std::strlen(name);
  char* out;
  if (lefData) {
    lefrData* d = lefData;
    if (length + 1 > static_cast<size_t>(d->upperCaseSize)) {
      // The first buffer has at least 64 bytes; later ones fit exactly. A 10-character name
      // allocates 64, and a 100-character name after it 101. The old content is not carried over,
      // as the whole result is written anew.
      size_t size = d->upperCaseBuffer ? length + 1 : (length + 1 > 64 ? length + 1 : 64);
      lefFree(d->upperCaseBuffer);
      d->upperCaseBuffer = static_cast<char*>(lefMalloc(size));
      d->upperCaseSize = static_cast<int>(size);
    }
    out = d->upperCaseBuffer;
  } else {
    outsideRead.assign(length + 1, '\0');
    out = outsideRead.data();
  }
  size_t i = 0;
  for (; i < length; ++i) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    char c = kUpperCaseMap.to[static_cast<unsigned char>(name[i])];
    if (!c) break;
    out[i] = c;
  }
  out[i] = '\0';
  return out;
}

// May return the argument itself, so the caller must not treat the result as a separate copy.
const char* CASE(const char* name) {
  if (!lefData || !lefSettings) return name;
  if (lefData->caseSensitiveNames || !lefSettings->shiftCase) return name;
  return lefUpperCase(name);
}

// Orientations run from 0 to 7, with the flipped ones from 4 on: 1 gives "W" and 5 gives "FW".
// Other numbers, such as the -1 used for no orientation, give an empty text.
const char* lefiOrientStr(int orient) {
  static const char* const kWords[] = {"N", "W", "S", "E", "FN", "FW", "FS", "FE"};
  return orient >= 0 && orient < 8 ? kWords[orient] : "";
}

int lefiDebug(int num) {
  if (!lefData || num < 0 || num >= lefDebugSwitches) return 0;
  return lefData->debugFlags[num];
}

// The flag is kept as a char, so lefiDebug gives back the same number only if it fits that type.
void lefiSetDebug(int num, int value) {
  if (!lefData || num < 0 || num >= lefDebugSwitches) return;
  lefData->debugFlags[num] = static_cast<char>(value);
}

}  // namespace LefDefParser
