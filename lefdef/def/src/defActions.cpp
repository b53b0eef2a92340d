// The conventions of the grammar actions, and the checks and point rules every
// section uses.
#include "defActions.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "lefdefNumber.hpp"
#include "lefdefUnits.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

// Checks versions, masks, units and properties for the grammar actions and turns coordinates into
// points. The checks report through the read state and tell the grammar whether to drop a form or
// end the read. A property list runs between a begin and an end call that set and clear the sink
// its pairs go to. Points share the last coordinates, so they have to be converted in file order.
double defrData::convert_defname2num(const char* text) {
  lefdefVersionParts parts = lefdefSplitVersion(text, false);
  return lefdefVersionValue(saturatingAtoi(parts.major.c_str()), saturatingAtoi(parts.minor.c_str()),
                            saturatingAtoi(parts.sub.c_str()));
}

// A result of 1 means either an accepted mask or a read that must end, so callers have to look at
// tooManyErrors as well.
int defrData::validateMaskInput(int mask, int warningCount, int warningLimit) {
  if (defVersionBelow(this, 5.8) && mask > 0 && warningCount < warningLimit) {
    error(defMsg::MaskNeedsVersion58, {VersionNum});
    return stopCheck();
  }
  return 1;
}

// Gives validators their result after an error: 0 refuses the value, 1 with tooManyErrors set ends
// the read.
int defrData::stopCheck() {
  if (!checkErrors()) return 0;
  tooManyErrors = true;
  return 1;
}

// Accepts digits only. Below 5.8 "000" still passes because it shifts nothing, while "010" is
// refused.
int defrData::validateMaskShiftInput(const char* text, int warningCount, int warningLimit) {
  bool nonZero = false;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') {
      error(defMsg::MaskShiftInvalid, {text});
      return stopCheck();
    }
    if (*p != '0') nonZero = true;
  }
  if (defVersionBelow(this, 5.8) && nonZero) {
    if (warningCount < warningLimit) {
      error(defMsg::MaskShiftNeedsVersion58, {VersionNum});
      return stopCheck();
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
      // The callback test comes first, so a read without a Units callback does not use up the
      // message limit.
      if (defHasCallback(this, defrSlotUnits) && defLimitedMessage(this, defLimitUnits))
        error(defMsg::UnitsNeedsVersion56, {session->fileName, value});
      return 0;
    case UnitsValueKind::Invalid:
      break;
  }
  if (!defHasCallback(this, defrSlotUnits) || !defLimitedMessage(this, defLimitUnits)) return 0;
  error(defMsg::UnitsInvalid, {value});
  // An invalid value is never valid, even when the error limit ends the read.
  stopCheck();
  return 0;
}

// Looks at the spelling, not the value: "5" counts as an integer, "5.0" does not.
int defrData::numIsInt(const char* text) { return std::strchr(text, '.') == nullptr; }

int defGrammarError(defrData* d, defMsg id, std::initializer_list<defFormatArg> args) {
  d->error(id, args);
  return d->checkErrors();
}

defGate defNeedsVersion(defrData* d, double version, defMsg id, defLimitKind kind) {
  if (!defVersionBelow(d, version)) return {false, 0};
  // Past the limit the form is still refused, only without a message, and the read goes on.
  if (!defLimitedMessage(d, kind)) return {true, 0};
  return {true, defGrammarError(d, id, {d->VersionNum})};
}

bool defReadsObsolete(defrData* d, double version, defMsg warning) {
  if (defVersionBelow(d, version)) return true;
  d->warning(warning);
  return false;
}

defGate defMaskGate(defrData* d, int mask, defLimitKind kind) {
  int accepted = d->validateMaskInput(mask, d->kindMessageCounts[kind], d->settings->kindLimits[kind]);
  // Has to come before the use of accepted, which is 1 in this case too.
  if (d->tooManyErrors) return {true, 1};
  return {accepted == 0, 0};
}

void defPropertiesBegin(defrData* d, const defPropertySink* sink) {
  defNameModeKeepNumbers(d, defNamesToEnd);
  // Only the pointer is kept, so the sink has to outlive the list.
  d->propertySink = sink;
}

void defPropertiesEnd(defrData* d) {
  defNameModeKeepNumbers(d, 0);
  d->propertySink = nullptr;
}

namespace {
char propertyType(defrData* d, const defPropertySink& sink, const char* name) {
  char type = (d->session->*sink.types).propType(name);
  // An undefined property is still added, with type 'N'.
  if (type == 'N') d->warning(defMsg::PropNotDefined, {name, sink.kind});
  return type;
}
}  // namespace

void defPropertyNumber(defrData* d, const char* name, double number) {
  const defPropertySink* sink = d->propertySink;
  if (!sink) return;
  char type = propertyType(d, *sink, name);
  // The longest text, such as "-1.23457e-308", fits easily. The buffer ends with this call, so an
  // adder must copy what it keeps.
  char text[32];
  // The "%g" text: to_chars with the general format and precision 6 writes the same
  // characters as printf does, at a fraction of its cost (design files carry many such
  // numbers).
  *std::to_chars(text, text + sizeof text - 1, number, std::chars_format::general, 6).ptr = '\0';
  sink->add(d, name, text, number, true, type);
}

void defPropertyText(defrData* d, const char* name, const char* value) {
  const defPropertySink* sink = d->propertySink;
  if (!sink) return;
  sink->add(d, name, value, 0, false, propertyType(d, *sink, name));
}

int defExtensionStatement(defrData* d) { return defCallback<defrSlotExtension>(d, defExtensionText(d)); }

defrPoint defPoint(defrData* d, double x, double y) {
  // The unrounded values are stored: after x = 10.5 the point holds 11, but lastX stays 10.5 for a
  // later '*'.
  d->lastX = x;
  d->lastY = y;
  return {saturatingRound(x), saturatingRound(y)};
}

defrPoint defPointStarX(defrData* d, double y) {
  // lastX is left alone, so several '*' in a row repeat the same x.
  d->lastY = y;
  return {saturatingRound(d->lastX), saturatingRound(y)};
}

defrPoint defPointStarY(defrData* d, double x) {
  d->lastX = x;
  return {saturatingRound(x), saturatingRound(d->lastY)};
}

defrPoint defPointStarStar(defrData* d) { return {saturatingRound(d->lastX), saturatingRound(d->lastY)}; }

}  // namespace LefDefParser
