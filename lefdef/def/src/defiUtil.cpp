// Message sink, name case and orientation texts of the data objects.
#include "defiUtil.hpp"

#include <cstdio>
#include <string>

#include "defrData.hpp"

namespace LefDefParser {

void defiError(int skipLimits, int number, const char* text, defrData* data) {
  defrData* d = data ? data : defContext.data.get();
  if (!d) {
    // Before any read there is no client channel to use.
    std::fputs(text, stderr);
    return;
  }
  d->defiError(skipLimits, number, text);
}

const char* upperCase(const char* text, defrData* data) {
  defrData* d = data ? data : defContext.data.get();
  if (d) return d->upperCase(text);
  static std::string buffer;  // no read state: a buffer of the process, same lifetime rule
  buffer.clear();
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p >= 32 && *p != 127; ++p)
    buffer.push_back((*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 'a' + 'A') : static_cast<char>(*p));
  return buffer.c_str();
}

const char* DEFCASE(const char* text, defrData* data) {
  defrData* d = data ? data : defContext.data.get();
  return d ? d->DEFCASE(text) : text;
}

const char* defiOrientStr(int orient) {
  static constexpr const char* texts[] = {"N", "W", "S", "E", "FN", "FW", "FS", "FE"};
  return orient >= 0 && orient < 8 ? texts[orient] : "";
}

void defiSetDebug(int, int) {}
int defiDebug(int) { return 0; }

}  // namespace LefDefParser
