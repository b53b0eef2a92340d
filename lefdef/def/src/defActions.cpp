// The conventions of the grammar actions, and the checks and point rules every
// section uses.
#include "defActions.hpp"

#include <cstring>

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
  if (defVersionBelow(this, 5.8) && mask > 0 && warningCount < warningLimit) {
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
  if (defVersionBelow(this, 5.8) && nonZero) {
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
      if (!defVersionBelow(this, 5.6)) return 1;
      if (defHasCallback(this, defrSlotUnits) && defLimitedMessage(this, defLimitUnits))
        error(defMsg::UnitsNeedsVersion56, {session->fileName, value});
      return 0;
    case UnitsValueKind::Invalid:
      break;
  }
  if (!defHasCallback(this, defrSlotUnits) || !defLimitedMessage(this, defLimitUnits)) return 0;
  error(defMsg::UnitsInvalid, {value});
  // An invalid value is never valid, even when the error limit ends the read.
  if (checkErrors()) tooManyErrors = true;
  return 0;
}

int defrData::numIsInt(const char* text) { return std::strchr(text, '.') == nullptr; }

int defGrammarError(defrData* d, defMsg id, std::initializer_list<defFormatArg> args) {
  d->error(id, args);
  return d->checkErrors();
}

defGate defNeedsVersion(defrData* d, double version, defMsg id, defLimitKind kind) {
  if (!defVersionBelow(d, version)) return {false, 0};
  if (!defLimitedMessage(d, kind)) return {true, 0};
  return {true, defGrammarError(d, id, {d->VersionNum})};
}

defrPoint defPoint(defrData* d, double x, double y) {
  d->lastX = x;
  d->lastY = y;
  return {saturatingRound(x), saturatingRound(y)};
}

defrPoint defPointStarX(defrData* d, double y) {
  d->lastY = y;
  return {saturatingRound(d->lastX), saturatingRound(y)};
}

defrPoint defPointStarY(defrData* d, double x) {
  d->lastX = x;
  return {saturatingRound(x), saturatingRound(d->lastY)};
}

defrPoint defPointStarStar(defrData* d) { return {saturatingRound(d->lastX), saturatingRound(d->lastY)}; }

}  // namespace LefDefParser
