// Construction of the per-read state and the name case of its data objects.
#include "defrData.hpp"

#include <cstring>

namespace LefDefParser {

defrData::defrData(const defrCallbacks* c, const defrSettings* s, defrSession* se)
    : callbacks(c),
      settings(s),
      session(se),
      msgCounts(defrMsgSlots, 0),
      tokenText(4096, '\0'),
      prevTokenText(4096, '\0'),
      keywordText(4096, '\0'),
      nextByte(inputBuffer),
      bufferLimit(inputBuffer) {
  for (auto& slot : ring) slot.assign(4096, '\0');
  std::memset(inputBuffer, 0, sizeof inputBuffer);
}

defrData::~defrData() {
  if (warningLog) std::fclose(warningLog);
}

const char* defrData::upperCase(const char* text) {
  size_t n = std::strlen(text) + 1;
  if (upperBuffer.size() < n) upperBuffer.resize(std::max<size_t>(n, 64));
  char* out = upperBuffer.data();
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text);; ++p) {
    unsigned char c = *p;
    // Control characters end the result; bytes 128-255 are copied unchanged.
    if (c == 0 || c < 32 || c == 127) {
      *out = '\0';
      break;
    }
    *out++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
  }
  return upperBuffer.data();
}

}  // namespace LefDefParser
