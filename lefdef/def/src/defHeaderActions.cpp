// Actions of the design-level statements: VERSION to END DESIGN.
#include "defrData.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {
struct defPropKindRow {
  const char* text;
  defiPropType defrSession::*table;
};
constexpr defPropKindRow defPropKinds[] = {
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
}  // namespace

int defrData::versionStatement(const char* text) {
  VersionNum = convert_defname2num(text);
  if (VersionNum > 5.8) {
    error(defMsg::VersionUnsupported, {5.8, text});
    return 1;
  }
  int result = isSet(defrSlotVersionStr) ? DEF_FIRE(VersionStr, text) : DEF_FIRE(Version, VersionNum);
  if (result) return result;
  namesCaseSensitive = VersionNum < 5.6 ? session->namesCaseDefault : 1;
  hasVersion = 1;
  endDesign = false;
  return 0;
}

int defrData::caseSensitiveStatement(int on) {
  if (VersionNum < 5.6) {
    namesCaseSensitive = on;
    int result = DEF_FIRE(CaseSensitive, on);
    hasNameCase = 1;
    return result;
  }
  if (!isSet(defrSlotCaseSensitive) || !withinLimit(caseSensitiveWarnings, settings->caseSensitiveWarnings)) return 0;
  if (on) {
    warning(defMsg::CaseSensitiveObsolete);
    return 0;
  }
  error(defMsg::CaseSensitiveOff);
  return checkErrors();
}

int defrData::nameStatement(int slot, const char* name) {
  switch (slot) {
    case defrSlotDesign: {
      int result = DEF_FIRE(Design, name);
      hasDesign = 1;
      return result;
    }
    case defrSlotTechnology:
      return DEF_FIRE(Technology, name);
    case defrSlotArrayName:
      return DEF_FIRE(ArrayName, name);
    case defrSlotFloorPlanName:
      return DEF_FIRE(FloorPlanName, name);
    default:
      return 0;
  }
}

int defrData::historyStatement() { return DEF_FIRE(History, statementText.c_str()); }

int defrData::unitsStatement(double value) {
  if (!isSet(defrSlotUnits)) return 0;
  if (!defValidNum(saturatingInt(value))) return tooManyErrors ? 1 : 0;
  return DEF_FIRE(Units, value);
}

int defrData::charsStatement(int slot, const char* text) {
  if (slot == defrSlotDivider) {
    int result = DEF_FIRE(Divider, text);
    hasDivChar = 1;
    return result;
  }
  int result = DEF_FIRE(BusBit, text);
  hasBusBit = 1;
  return result;
}

int defrData::siteStatement(int slot, const char* name, double x, double y, int orient, double xCount, double yCount,
                            double xStep, double yStep) {
  if (!isSet(slot)) return 0;
  defiSite& site = slot == defrSlotCanplace ? canplace : cannotOccupy;
  site.setName(name);
  site.setLocation(x, y);
  site.setOrient(orient);
  site.setDo(xCount, yCount, xStep, yStep);
  return slot == defrSlotCanplace ? DEF_FIRE(Canplace, &site) : DEF_FIRE(CannotOccupy, &site);
}

int defrData::dieAreaEnd() {
  if (!isSet(defrSlotDieArea)) return 0;
  dieArea.addPoint(&geometries);
  return DEF_FIRE(DieArea, &dieArea);
}

int defrData::defaultCapStart(double count) {
  if (VersionNum < 5.4) return DEF_FIRE(DefaultCap, saturatingRound(count));
  if (isSet(defrSlotDefaultCap) && withinLimit(defaultCapWarnings, settings->defaultCapWarnings))
    warning(defMsg::DefaultCapObsolete);
  return 0;
}

int defrData::pinCapEntry(double pins, double cap) {
  if (VersionNum >= 5.4 || !isSet(defrSlotPinCap)) return 0;
  pinCap.setPin(saturatingRound(pins));
  pinCap.setCap(cap);
  return DEF_FIRE(PinCap, &pinCap);
}

int defrData::propDefStart() { return DEF_FIRE(PropDefStart, nullptr); }

int defrData::propDefEnd() {
  int result = DEF_FIRE(PropDefEnd, nullptr);
  realNumberMode = 0;
  return result;
}

void defrData::propDefBegin() {
  setNameMode(1);
  property.clear();
}

void defrData::propDefNumber(double value) {
  if (isSet(defrSlotProp)) property.setNumber(value);
}

void defrData::propDefType(char dataType, const char* text) {
  if (isSet(defrSlotProp)) {
    switch (dataType) {
      case 'I':
        property.setPropInteger();
        break;
      case 'R':
        property.setPropReal();
        break;
      case 'S':
        property.setPropString();
        break;
      case 'Q':
        property.setPropQString(text);
        break;
      case 'N':
        property.setPropNameMapString(text);
        break;
    }
  }
  // The session tables know no name-map type: such properties are strings there.
  propDataType = dataType == 'N' ? 'S' : dataType;
}

int defrData::propDefStatement(int kind, const char* name) {
  if (kind == defPropNonDefault && VersionNum < 5.6) {
    if (!withinLimit(nonDefaultWarnings, settings->nonDefaultWarnings)) return 0;
    error(defMsg::NonDefaultPropNeedsVersion56, {VersionNum});
    return checkErrors();
  }
  const defPropKindRow& row = defPropKinds[kind];
  int result = 0;
  if (isSet(defrSlotProp)) {
    property.setPropType(row.text, name);
    result = DEF_FIRE(Prop, &property);
  }
  (session->*row.table).setPropType(DEFCASE(name), propDataType);
  return result;
}

int defrData::designEnd() {
  endDesign = true;
  if (int result = DEF_FIRE(DesignEnd, nullptr)) return result;
  if (errors != 0) return 1;
  if (!hasVersion) warning(defMsg::NoVersion, {VersionNum});
  if (VersionNum < 5.6) {
    if (!hasNameCase) warning(defMsg::NoCaseSensitive);
    if (!hasBusBit) warning(defMsg::NoBusBitChars);
    if (!hasDivChar) warning(defMsg::NoDividerChar);
  }
  if (!hasDesign) warning(defMsg::NoDesign);
  return 0;
}

}  // namespace LefDefParser
