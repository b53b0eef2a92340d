// Construction of the per-read state, name case, the shared checks and point rules.
#include "defrData.hpp"

#include <cstring>

#include "lefdefNumber.h"
#include "lefdefUnits.h"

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
      bufferEnd(inputBuffer - 1) {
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

double defrData::convert_defname2num(const char* text) {
  const char* dot = std::strchr(text, '.');
  double major = saturatingAtoi(text);
  double minor = 0;
  double subMinor = 0;
  if (dot) {
    minor = saturatingAtoi(dot + 1);
    const char* dot2 = std::strchr(dot + 1, '.');
    if (dot2) subMinor = saturatingAtoi(dot2 + 1);
  }
  double version = major;
  if (minor > 0) version += minor / 10;
  if (subMinor > 0) version += subMinor / 1000;
  return version;
}

int defrData::validateMaskInput(int mask, int warningCount, int warningLimit) {
  if (VersionNum < 5.8 && mask > 0 && warningCount < warningLimit) {
    error(defMsg::MaskNeedsVersion58, {VersionNum});
    return checkErrors();
  }
  return 1;
}

int defrData::validateMaskShiftInput(const char* text, int warningCount, int warningLimit) {
  bool nonZero = false;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') {
      error(defMsg::MaskShiftInvalid, {text});
      return checkErrors();
    }
    if (*p != '0') nonZero = true;
  }
  if (VersionNum < 5.8 && nonZero) {
    if (warningCount < warningLimit) {
      error(defMsg::MaskShiftNeedsVersion58, {VersionNum});
      return checkErrors();
    }
    return 0;
  }
  return 1;
}

int defrData::defValidNum(int value) {
  switch (classifyUnitsValue(value)) {
    case UnitsValueKind::Always:
      return 1;
    case UnitsValueKind::FromVersion56:
      if (VersionNum >= 5.6) return 1;
      if (isSet(defrSlotUnits) && withinLimit(unitsWarnings, settings->unitsWarnings))
        error(defMsg::UnitsNeedsVersion56, {session->fileName, value});
      return 0;
    case UnitsValueKind::Invalid:
      break;
  }
  if (!isSet(defrSlotUnits) || !withinLimit(unitsWarnings, settings->unitsWarnings)) return 0;
  error(defMsg::UnitsInvalid, {value});
  // An invalid value is never valid, even when the error limit ends the read.
  if (checkErrors()) tooManyErrors = true;
  return 0;
}

int defrData::numIsInt(const char* text) { return std::strchr(text, '.') == nullptr; }

// Coordinates are rounded half away from zero; the previous point keeps the doubles.
defrPoint defrData::point(double x, double y) {
  lastX = x;
  lastY = y;
  return {saturatingRound(x), saturatingRound(y)};
}

defrPoint defrData::pointStarX(double y) {
  lastY = y;
  return {saturatingRound(lastX), saturatingRound(y)};
}

defrPoint defrData::pointStarY(double x) {
  lastX = x;
  return {saturatingRound(x), saturatingRound(lastY)};
}

defrPoint defrData::pointStarStar() { return {saturatingRound(lastX), saturatingRound(lastY)}; }

}  // namespace LefDefParser
