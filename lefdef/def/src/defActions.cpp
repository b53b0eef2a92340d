// The shared checks and point rules that grammar actions of every section use.
#include <cstring>

#include "defrData.hpp"
#include "lefdefNumber.hpp"
#include "lefdefUnits.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

double defrData::convert_defname2num(const char* text) {
  lefdefVersionParts parts = lefdefSplitVersion(text, false);
  return lefdefVersionValue(saturatingAtoi(parts.major.c_str()), saturatingAtoi(parts.minor.c_str()),
                            saturatingAtoi(parts.sub.c_str()));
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
