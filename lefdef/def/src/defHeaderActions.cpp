/*
 * Handles the design-level statements: most pass their value straight to a callback, while a few
 * also set state that the rest of the parse relies on. defVersionStatement sets d->VersionNum,
 * which the version tests read, and the default for case sensitivity. Property definitions are
 * gathered in d->property and also entered in the session's tables, from which later PROPERTY
 * values take their types. The has flags set along the way let defDesignEnd warn about missing
 * statements.
 */
#include "defHeaderActions.hpp"

#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

constexpr double kNewestVersion = 5.8;

struct defPropKindRow {
  const char* text;
  defiPropType defrSession::*table;
};
// Indexed by defPropKind, so both lists must keep the same order: defPropRow is 6 and selects
// "row" with rowProp. Inserting a kind in one list alone would send types to the wrong table.
constexpr defPropKindRow kPropKinds[] = {
    {"design", &defrSession::designProp},
    {"net", &defrSession::netProp},
    {"specialnet", &defrSession::sNetProp},
    {"region", &defrSession::regionProp},
    {"group", &defrSession::groupProp},
    {"component", &defrSession::compProp},
    {"row", &defrSession::rowProp},
    {"componentpin", &defrSession::compPinProp},
    {"nondefaultrule", &defrSession::nDefProp},
};

// CANPLACE and CANNOTOCCUPY differ only in their callback slot and the object they fill. The slot
// is a template argument so that the registration test and the call name the same callback.
template <defrCallbackSlot Slot>
int siteStatement(defrData* d, defiSite& site, const char* name, double x, double y, int orient, double xCount,
                  double yCount, double xStep, double yStep) {
  if (!defHasCallback(d, Slot)) return 0;
  site.setName(name);
  site.setLocation(x, y);
  site.setOrient(orient);
  site.setDo(xCount, yCount, xStep, yStep);
  return defCallback<Slot>(d, &site);
}

}  // namespace

int defVersionStatement(defrData* d, const char* text) {
  d->VersionNum = defrData::convert_defname2num(text);
  // 5.8 itself is accepted; anything above it ends the parse before a callback sees the version.
  if (d->VersionNum > kNewestVersion) {
    d->error(defMsg::VersionUnsupported, {kNewestVersion, text});
    return 1;
  }
  // Only one version callback is made: the one taking the text wins over the one taking the
  // number.
  int result = defHasCallback(d, defrSlotVersionStr) ? defCallback<defrSlotVersionStr>(d, text)
                                                     : defCallback<defrSlotVersion>(d, d->VersionNum);
  if (result) return result;
  // From 5.6 on names are case sensitive; below that the session's default applies until
  // NAMESCASESENSITIVE changes it. A VERSION read after that statement overwrites its setting.
  d->namesCaseSensitive = defVersionBelow(d, 5.6) ? d->session->namesCaseDefault : 1;
  d->hasVersion = 1;
  d->endDesign = false;
  return 0;
}

int defNamesCaseSensitive(defrData* d, int on) {
  if (defVersionBelow(d, 5.6)) {
    d->namesCaseSensitive = on;
    int result = defCallback<defrSlotCaseSensitive>(d, on);
    d->hasNameCase = 1;
    return result;
  }
  // From 5.6 on the statement no longer changes namesCaseSensitive: ON gets a warning, OFF an
  // error.
  if (!defHasCallback(d, defrSlotCaseSensitive) || !defLimitedMessage(d, defLimitCaseSensitive)) return 0;
  if (on) {
    d->warning(defMsg::CaseSensitiveObsolete);
    return 0;
  }
  return defGrammarError(d, defMsg::CaseSensitiveOff);
}

int defDesignStatement(defrData* d, const char* name) {
  int result = defCallback<defrSlotDesign>(d, name);
  // Set whatever the callback returned, since defDesignEnd asks only whether the statement was
  // there.
  d->hasDesign = 1;
  return result;
}

int defTechnologyStatement(defrData* d, const char* name) { return defCallback<defrSlotTechnology>(d, name); }

int defArrayStatement(defrData* d, const char* name) { return defCallback<defrSlotArrayName>(d, name); }

int defFloorplanStatement(defrData* d, const char* name) { return defCallback<defrSlotFloorPlanName>(d, name); }

int defHistoryStatement(defrData* d) { return defCallback<defrSlotHistory>(d, d->statementText.c_str()); }

int defUnitsStatement(defrData* d, double value) {
  if (!defHasCallback(d, defrSlotUnits)) return 0;
  // An invalid value is not delivered, but ends the parse only when there are too many errors. The
  // check sees the integer value, the callback the original double.
  if (!d->defValidNum(saturatingInt(value))) return d->tooManyErrors ? 1 : 0;
  return defCallback<defrSlotUnits>(d, value);
}

int defDividerChar(defrData* d, const char* text) {
  int result = defCallback<defrSlotDivider>(d, text);
  d->hasDivChar = 1;
  return result;
}

int defBusBitChars(defrData* d, const char* text) {
  int result = defCallback<defrSlotBusBit>(d, text);
  d->hasBusBit = 1;
  return result;
}

int defCanplace(defrData* d, const char* name, double x, double y, int orient, double xCount, double yCount,
                double xStep, double yStep) {
  return siteStatement<defrSlotCanplace>(d, d->canplace, name, x, y, orient, xCount, yCount, xStep, yStep);
}

int defCannotOccupy(defrData* d, const char* name, double x, double y, int orient, double xCount, double yCount,
                    double xStep, double yStep) {
  return siteStatement<defrSlotCannotOccupy>(d, d->cannotOccupy, name, x, y, orient, xCount, yCount, xStep, yStep);
}

// Empties the shared point list; defDieAreaEnd takes what has gathered in it since.
void defDieAreaStart(defrData* d) { d->geometries.Reset(); }

int defDieAreaEnd(defrData* d) {
  if (!defHasCallback(d, defrSlotDieArea)) return 0;
  d->dieArea.addPoint(&d->geometries);
  return defCallback<defrSlotDieArea>(d, &d->dieArea);
}

int defDefaultCapStart(defrData* d, double count) {
  // Below 5.4 the count is delivered; from 5.4 on the section is obsolete and gets at most a
  // warning.
  if (defVersionBelow(d, 5.4)) return defCallback<defrSlotDefaultCap>(d, saturatingRound(count));
  if (defHasCallback(d, defrSlotDefaultCap) && defLimitedMessage(d, defLimitDefaultCap))
    d->warning(defMsg::DefaultCapObsolete);
  return 0;
}

int defPinCapEntry(defrData* d, double pins, double cap) {
  // From 5.4 on entries are skipped silently, as the section's start has already given the
  // warning.
  if (!defVersionBelow(d, 5.4) || !defHasCallback(d, defrSlotPinCap)) return 0;
  d->pinCap.setPin(saturatingRound(pins));
  d->pinCap.setCap(cap);
  return defCallback<defrSlotPinCap>(d, &d->pinCap);
}

int defPropDefStart(defrData* d) { return defCallback<defrSlotPropDefStart>(d, nullptr); }

int defPropDefEnd(defrData* d) {
  int result = defCallback<defrSlotPropDefEnd>(d, nullptr);
  // Runs after the callback whatever it returned, so the number mode is reset in either case.
  defRealNumberMode(d, 0);
  return result;
}

void defPropDefBegin(defrData* d) {
  defNameMode(d, 1);
  // The object is reused, so without this a range or number from the definition before could
  // remain.
  d->property.clear();
}

void defPropDefRange(defrData* d, double left, double right) { d->property.setRange(left, right); }

void defPropDefNumber(defrData* d, double value) {
  if (defHasCallback(d, defrSlotProp)) d->property.setNumber(value);
}

// Must come before defPropDefStatement, which enters the type left in propDataType into the
// session table. That type is recorded even without a Prop callback.
void defPropDefType(defrData* d, char dataType, const char* text) {
  if (defHasCallback(d, defrSlotProp)) {
    switch (dataType) {
      case 'I':
        d->property.setPropInteger();
        break;
      case 'R':
        d->property.setPropReal();
        break;
      case 'S':
        d->property.setPropString();
        break;
      case 'Q':
        d->property.setPropQString(text);
        break;
      case 'N':
        d->property.setPropNameMapString(text);
        break;
    }
  }
  // The session tables know no name-map type: such properties are strings there.
  d->propDataType = dataType == 'N' ? 'S' : dataType;
}

int defPropDefStatement(defrData* d, int kind, const char* name) {
  if (kind == defPropNonDefault) {
    defGate gate = defNeedsVersion(d, 5.6, defMsg::NonDefaultPropNeedsVersion56, defLimitNonDefault);
    // A refused definition returns before the table entry, so its name gets no type.
    if (gate.refused) return gate.stop;
  }
  const defPropKindRow& row = kPropKinds[kind];
  int result = 0;
  if (defHasCallback(d, defrSlotProp)) {
    d->property.setPropType(row.text, name);
    result = defCallback<defrSlotProp>(d, &d->property);
  }
  (d->session->*row.table).setPropType(d->DEFCASE(name), d->propDataType);
  return result;
}

int defDesignEnd(defrData* d) {
  d->endDesign = true;
  if (int result = defCallback<defrSlotDesignEnd>(d, nullptr)) return result;
  // After errors the result is 1 and the warnings about missing statements are left out.
  if (d->errors != 0) return 1;
  if (!d->hasVersion) d->warning(defMsg::NoVersion, {d->VersionNum});
  // These three statements are missed only below 5.6: a 5.7 file without BUSBITCHARS gets no
  // warning, a 5.5 file does.
  if (defVersionBelow(d, 5.6)) {
    if (!d->hasNameCase) d->warning(defMsg::NoCaseSensitive);
    if (!d->hasBusBit) d->warning(defMsg::NoBusBitChars);
    if (!d->hasDivChar) d->warning(defMsg::NoDividerChar);
  }
  if (!d->hasDesign) d->warning(defMsg::NoDesign);
  return 0;
}

}  // namespace LefDefParser
