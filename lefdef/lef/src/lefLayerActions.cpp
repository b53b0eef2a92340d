/*
 * Checks the parts of a LAYER statement and fills the layer object that goes to the client.
 * lefLayerBegin resets the per-layer state, the calls that follow record what was seen and store
 * values, and lefLayerEnd checks that the layer is complete and makes the callback. TYPE has to
 * come before what depends on it, because the type checks read the flags it sets. Single values
 * and antenna rules take their checks from two tables of rows, indexed by rule. Many checks report
 * an error and still store the value; only a non-zero result ends the read.
 */
#include "lefLayerActions.hpp"

#include <cstring>

#include "lefPhraseActions.hpp"
#include "lefiGeometries.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

lefiLayer& layer() { return lefData->layer; }
lefLayerState& state() { return lefData->layerState; }
// The layer object is filled, and its limited checks made, only for a client
// that asked for layers.
bool filled() { return lefHasCallback(lefrLayerCbkType); }

// The layer types a check refuses.
enum TypeTest {
  // A layer without a TYPE yet, or with one that sets none of the flags, counts as NotRouting,
  // NotCut and NeitherRoutingNorCut but not as the masterslice kinds.
  NotRouting,
  CutOrMastersliceNotRouting,
  MastersliceOnly,
  NeitherRoutingNorCut,
  MastersliceType,
  NotCut,
};

bool typeIs(TypeTest test) {
  const lefLayerState& s = state();
  switch (test) {
    case NotRouting:
      return !s.typeRouting;
    case CutOrMastersliceNotRouting:
      return !s.typeRouting && (s.typeCut || s.typeMastersliceOrOverlap);
    case MastersliceOnly:
      return !s.typeRouting && !s.typeCut && s.typeMastersliceOrOverlap;
    case NeitherRoutingNorCut:
      return !s.typeRouting && !s.typeCut;
    case MastersliceType:
      return s.typeMastersliceOrOverlap;
    case NotCut:
      return !s.typeCut;
  }
  return false;
}

// A limited error of the Layer kind, with the callback only; the
// too-many-errors check follows it.
int limitedError(const lefMessage& message) { return filled() ? lefLimitedError(lefLimitLayer, message) : 0; }

// The same for a text that shows the file's version.
int limitedVersionError(const lefMessage& message) {
  // The callback is tested first so that a message that is not given does not use up the limit.
  if (!filled() || !lefLimitedMessage(lefLimitLayer)) return 0;
  return lefVersionError(message);
}

// Returns 0 both when the type is accepted and when the error was given without ending the read,
// so callers cannot tell the two apart.
int typeError(TypeTest test, const lefMessage& message) { return typeIs(test) ? limitedError(message) : 0; }

void limitedWarning(const lefMessage& message) {
  if (filled()) lefLimitedWarning(lefLimitLayer, message);
}

// "Needs version" with the limited error of the Layer kind, given only with
// the callback; refused tells whether the file's version lies below.
lefGate layerGate(double version, const lefMessage& error) {
  if (!filled()) return {lefVersionBelow(version), 0};
  return lefNeedsVersion(version, error, lefLimitLayer);
}

// Single values: the type check, then either the version gate or the
// obsolete-from warning (slot and density rules, whose version messages
// lenient 5.3.x files do not get).
struct ValueRow {
  TypeTest typeTest;
  const lefMessage* typeMessage;  // null: no type check
  double since;
  const lefMessage* sinceMessage;  // null: no version gate
  double obsoleteFrom;
  const lefMessage* obsoleteMessage;  // null: never obsolete
  // Skips the obsolete and version checks when lenient54Checks is set, and the value is then
  // stored.
  bool lenient;
  // Whether the value is kept after an obsolete warning or a refused version; a type error alone
  // does not keep it out.
  bool storedWhenRefused;
  // Null only for the density check window, whose two values are stored by its own function.
  void (lefiLayer::*set)(double);
};

// Only a type check: with no version messages in the row, the value is stored even on a wrong
// type.
constexpr ValueRow typeRow(const lefMessage& message, void (lefiLayer::*set)(double), TypeTest test = NotRouting) {
  return {test, &message, 0, nullptr, 0, nullptr, false, true, set};
}

// Below 5.4 the version error is given, from 5.7 the obsolete warning. In both cases the value is
// dropped unless storedWhenRefused is set; at 5.5 it is stored without a message.
constexpr ValueRow slotRow(const lefMessage& obsolete, const lefMessage& version, void (lefiLayer::*set)(double),
                           bool storedWhenRefused = false) {
  return {NotRouting, nullptr, 5.4, &version, 5.7, &obsolete, true, storedWhenRefused, set};
}

constexpr ValueRow densityRow(const lefMessage& version, void (lefiLayer::*set)(double)) {
  return {NotRouting, nullptr, 5.4, &version, 0, nullptr, true, true, set};
}

// In the order of lefLayerValueRule.
constexpr ValueRow kValueRows[] = {
    typeRow(lefMsgLayerAreaMasterslice, &lefiLayer::setArea, MastersliceType),
    typeRow(lefMsgLayerWireExtensionRouting, &lefiLayer::setWireExtension),
    typeRow(lefMsgLayerResistanceRouting, &lefiLayer::setResistance),
    typeRow(lefMsgLayerCapacitanceRouting, &lefiLayer::setCapacitance),
    typeRow(lefMsgLayerHeightRouting, &lefiLayer::setHeight),
    typeRow(lefMsgLayerThicknessRouting, &lefiLayer::setThickness, CutOrMastersliceNotRouting),
    typeRow(lefMsgLayerShrinkageRouting, &lefiLayer::setShrinkage),
    typeRow(lefMsgLayerCapMultiplierRouting, &lefiLayer::setCapMultiplier),
    typeRow(lefMsgLayerEdgeCapRouting, &lefiLayer::setEdgeCap),
    {NotRouting, &lefMsgLayerMaxWidthRouting, 5.5, &lefMsgLayerMaxWidthVersion, 0, nullptr, false, true,
     &lefiLayer::setMaxwidth},
    {NotRouting, &lefMsgLayerMinWidthRouting, 5.5, &lefMsgLayerMinWidthVersion, 0, nullptr, false, true,
     &lefiLayer::setMinwidth},
    {NotRouting, nullptr, 5.6, &lefMsgLayerResPerCutVersion, 0, nullptr, false, false, &lefiLayer::setResPerCut},
    slotRow(lefMsgLayerSlotWireWidthObsolete, lefMsgLayerSlotWireWidthVersion, &lefiLayer::setSlotWireWidth),
    slotRow(lefMsgLayerSlotWireLengthObsolete, lefMsgLayerSlotWireLengthVersion, &lefiLayer::setSlotWireLength),
    slotRow(lefMsgLayerSlotWidthObsolete, lefMsgLayerSlotWidthVersion, &lefiLayer::setSlotWidth),
    slotRow(lefMsgLayerSlotLengthObsolete, lefMsgLayerSlotLengthVersion, &lefiLayer::setSlotLength),
    slotRow(lefMsgLayerMaxAdjacentSlotSpacingObsolete, lefMsgLayerMaxAdjacentSlotSpacingVersion,
            &lefiLayer::setMaxAdjacentSlotSpacing),
    slotRow(lefMsgLayerMaxCoaxialSlotSpacingObsolete, lefMsgLayerMaxCoaxialSlotSpacingVersion,
            &lefiLayer::setMaxCoaxialSlotSpacing),
    slotRow(lefMsgLayerMaxEdgeSlotSpacingObsolete, lefMsgLayerMaxEdgeSlotSpacingVersion,
            &lefiLayer::setMaxEdgeSlotSpacing),
    slotRow(lefMsgLayerSplitWireWidthObsolete, lefMsgLayerSplitWireWidthVersion, &lefiLayer::setSplitWireWidth, true),
    densityRow(lefMsgLayerMinimumDensityVersion, &lefiLayer::setMinimumDensity),
    densityRow(lefMsgLayerMaximumDensityVersion, &lefiLayer::setMaximumDensity),
    densityRow(lefMsgLayerDensityCheckStepVersion, &lefiLayer::setDensityCheckStep),
    densityRow(lefMsgLayerFillActiveSpacingVersion, &lefiLayer::setFillActiveSpacing),
};
// Checks the number of rows, not their order: a rule added in the middle of the enum needs its row
// at the same place, or values go to the wrong setter.
static_assert(sizeof kValueRows / sizeof kValueRows[0] == lefLayerFillActiveSpacingRule + 1);

constexpr ValueRow kDensityCheckWindowRow = densityRow(lefMsgLayerDensityCheckWindowVersion, nullptr);

// The messages of a value row; store tells whether the value is kept.
int checkValue(const ValueRow& row, bool* store) {
  *store = true;
  // An error that does not end the read falls through to the version checks, with the value still
  // to be stored.
  if (row.typeMessage) {
    if (int stop = typeError(row.typeTest, *row.typeMessage)) return stop;
  }
  if (row.lenient && lefData->lenient54Checks) return 0;
  // Tested before the version gate and returns without it: a slot row at 5.8 gives only the
  // warning, at 5.3 only the version error.
  if (row.obsoleteMessage && !lefVersionBelow(row.obsoleteFrom)) {
    limitedWarning(*row.obsoleteMessage);
    *store = row.storedWhenRefused;
    return 0;
  }
  if (!row.sinceMessage) return 0;
  lefGate gate = layerGate(row.since, *row.sinceMessage);
  if (gate.refused) *store = row.storedWhenRefused;
  return gate.stop;
}

// Antenna rules of the new syntax: the type check before or after the
// version message, which lenient 5.3.x files do not get.
struct AntennaRow {
  TypeTest typeTest;
  const lefMessage* typeMessage;  // null: no type check
  // Decides which error comes first when both the type and the version are wrong.
  bool typeFirst;
  double since;  // 0: no version message, and the syntax flag stays
  const lefMessage* later;
  // Given when the version is high enough but old antenna syntax was already seen.
  const lefMessage* both;
  void (lefiLayer::*set)(double);  // null: a value of kind
  lefiAntennaEnum kind;
};

// In the order of lefLayerAntennaRule.
constexpr AntennaRow kAntennaRows[] = {
    {MastersliceOnly, &lefMsgLayerAntennaAreaRatioType, false, 5.4, &lefMsgLayerAntennaAreaRatioLater,
     &lefMsgLayerAntennaAreaRatioBoth, &lefiLayer::setAntennaAreaRatio, lefiAntennaDiffAreaRatioE},
    {MastersliceOnly, &lefMsgLayerAntennaDiffAreaRatioType, false, 5.4, &lefMsgLayerAntennaDiffAreaRatioLater,
     &lefMsgLayerAntennaDiffAreaRatioBoth, nullptr, lefiAntennaDiffAreaRatioE},
    {MastersliceOnly, &lefMsgLayerAntennaCumAreaRatioType, false, 5.4, &lefMsgLayerAntennaCumAreaRatioLater,
     &lefMsgLayerAntennaCumAreaRatioBoth, &lefiLayer::setAntennaCumAreaRatio, lefiAntennaCumDiffAreaRatioE},
    {MastersliceOnly, &lefMsgLayerAntennaCumDiffAreaRatioType, false, 5.4, &lefMsgLayerAntennaCumDiffAreaRatioLater,
     &lefMsgLayerAntennaCumDiffAreaRatioBoth, nullptr, lefiAntennaCumDiffAreaRatioE},
    {MastersliceOnly, &lefMsgLayerAntennaAreaFactorType, false, 0, nullptr, nullptr, &lefiLayer::setAntennaAreaFactor,
     lefiAntennaAreaFactorE},
    {CutOrMastersliceNotRouting, &lefMsgLayerAntennaSideAreaRatioType, true, 5.4, &lefMsgLayerAntennaSideAreaRatioLater,
     &lefMsgLayerAntennaSideAreaRatioBoth, &lefiLayer::setAntennaSideAreaRatio, lefiAntennaDiffSideAreaRatioE},
    {CutOrMastersliceNotRouting, &lefMsgLayerAntennaDiffSideAreaRatioType, true, 5.4,
     &lefMsgLayerAntennaDiffSideAreaRatioLater, &lefMsgLayerAntennaDiffSideAreaRatioBoth, nullptr,
     lefiAntennaDiffSideAreaRatioE},
    {CutOrMastersliceNotRouting, &lefMsgLayerAntennaCumSideAreaRatioType, true, 5.4,
     &lefMsgLayerAntennaCumSideAreaRatioLater, &lefMsgLayerAntennaCumSideAreaRatioBoth,
     &lefiLayer::setAntennaCumSideAreaRatio, lefiAntennaCumDiffSideAreaRatioE},
    {CutOrMastersliceNotRouting, &lefMsgLayerAntennaCumDiffSideAreaRatioType, true, 5.4,
     &lefMsgLayerAntennaCumDiffSideAreaRatioLater, &lefMsgLayerAntennaCumDiffSideAreaRatioBoth, nullptr,
     lefiAntennaCumDiffSideAreaRatioE},
    {CutOrMastersliceNotRouting, &lefMsgLayerAntennaSideAreaFactorType, true, 5.4,
     &lefMsgLayerAntennaSideAreaFactorLater, &lefMsgLayerAntennaSideAreaFactorBoth,
     &lefiLayer::setAntennaSideAreaFactor, lefiAntennaSideAreaFactorE},
    // Its type check and version gate are its own (version 5.7 rules).
    {NotRouting, nullptr, false, 0, nullptr, nullptr, nullptr, lefiAntennaAreaDiffReducePwlE},
};
static_assert(sizeof kAntennaRows / sizeof kAntennaRows[0] == lefLayerAntennaAreaDiffReducePwlRule + 1);

constexpr AntennaRow kAntennaModelRow = {MastersliceOnly,
                                         &lefMsgLayerAntennaModelType,
                                         true,
                                         5.5,
                                         &lefMsgLayerAntennaModelLater,
                                         &lefMsgLayerAntennaModelBoth,
                                         nullptr,
                                         lefiAntennaModelE};

// Gives an antenna rule's messages in the order its row asks for. An error that does not end the
// read lets the next check run, so one statement can give several.
int antennaMessages(const AntennaRow& row) {
  lefrData* d = lefData;
  // Set even without the layer callback, for the rules that have a version; lefLayerAntennaLength
  // reads it to find a mix of old and new syntax.
  if (row.since != 0) d->hasNewAntennaSyntax = 1;
  if (!filled()) return 0;
  if (row.typeMessage && row.typeFirst) {
    if (int stop = typeError(row.typeTest, *row.typeMessage)) return stop;
  }
  // lenient54Checks skips the version error and the mixed-syntax error alike; the type check still
  // runs.
  if (row.since != 0 && !d->lenient54Checks) {
    lefGate gate = lefNeedsVersion(row.since, *row.later, lefLimitLayer);
    if (gate.stop) return gate.stop;
    // A file too old for the rule gets the version error only, not the mixed-syntax one too.
    if (!gate.refused && d->hasOldAntennaSyntax) {
      if (int stop = limitedVersionError(*row.both)) return stop;
    }
  }
  if (row.typeMessage && !row.typeFirst) return typeError(row.typeTest, *row.typeMessage);
  return 0;
}

// The antenna rules of version 5.7: the type check, then the gate, whose
// error is given always.
lefGate antenna57Gate(const lefMessage& typeMessage, const lefMessage& versionMessage) {
  // refused is set with stop so that nothing is stored when the read ends here. A type error that
  // does not end the read goes on to the version gate, and from 5.7 the value is stored.
  if (int stop = typeError(NeitherRoutingNorCut, typeMessage)) return {true, stop};
  return lefNeedsVersion(5.7, versionMessage);
}

// CURRENTDEN: below 5.2 the value is stored after the type check; from 5.2
// the statement is obsolete, a warning given always, and nothing is stored.
int currentDensityCheck(bool* store) {
  if (lefVersionBelow(5.2)) {
    *store = filled();
    return typeError(NotRouting, lefMsgLayerCurrentDenRouting);
  }
  *store = false;
  if (lefLimitedMessage(lefLimitLayer)) lefWarning(lefMsgLayerCurrentDenObsolete);
  // A warning ends nothing by itself, but the read stops here if more than 20 errors are already
  // counted.
  return lefTooManyErrorsCheck();
}

// A part of version 5.7: below it, the error given always and nothing stored.
int version57Value(const lefMessage& message, void (lefiLayer::*set)(double), double value) {
  // The gate has no limit and does not need the callback; only the storing does.
  lefGate gate = lefNeedsVersion(5.7, message);
  if (!gate.refused && filled()) (lefData->layer.*set)(value);
  return gate.stop;
}

int version57Value(const lefMessage& message, void (lefiLayer::*set)()) {
  lefGate gate = lefNeedsVersion(5.7, message);
  if (!gate.refused && filled()) (lefData->layer.*set)();
  return gate.stop;
}

// ENCLOSURE and PREFERENCLOSURE: version 5.6, stored all the same.
int enclosure(const lefMessage& version, void (lefiLayer::*add)(const char*, double, double), const char* rule,
              double overhang1, double overhang2) {
  if (!filled()) return 0;
  int stop = layerGate(5.6, version).stop;
  (lefData->layer.*add)(rule, overhang1, overhang2);
  return stop;
}

// The first value of a CUTAREA or WIDTH list of a current density, checked
// against the layer's type.
int firstListValue(TypeTest test, const lefMessage& message, double value) {
  int stop = typeError(test, message);
  // The value joins the list even after a type error.
  if (filled()) lefData->layer.addNumber(value);
  return stop;
}

}  // namespace

// A LAYER after MAXVIASTACK is an error. If it ends the read, the state of the previous layer is
// left as it was.
int lefLayerBegin(const char* name) {
  lefrData* d = lefData;
  if (d->maxViaStackSeen) {
    if (int stop = limitedError(lefMsgLayerAfterMaxViaStack)) return stop;
  }
  if (filled()) d->layer.setName(name);
  // Clears the type and seen flags, so nothing from the previous layer passes the checks of this
  // one.
  d->layerState = lefLayerState();
  d->layerSeen = 1;
  d->layerName.assign(name);
  return 0;
}

// Checks the END name, then, unless relaxMode is set, that TYPE was given and that a routing layer
// has pitch, width and direction. Errors that do not end the read let the remaining checks run, so
// a routing layer with none of the three gives up to three errors.
int lefLayerEnd(const char* endName) {
  lefrData* d = lefData;
  if (filled()) {
    if (int stop = lefEndNameCheck(lefLimitLayer, lefMsgLayerEndName, endName, d->layerName)) return stop;
  }
  d->layerName.clear();
  const lefLayerState& s = d->layerState;
  if (!lefSettings->relaxMode) {
    if (!s.typeSeen) {
      if (int stop = limitedError(lefMsgLayerNoType)) return stop;
    }
    if (s.typeRouting) {
      if (!s.pitchSeen) {
        if (int stop = limitedError(lefMsgLayerNoPitch)) return stop;
      }
      if (!s.widthSeen) {
        if (int stop = limitedError(lefMsgLayerNoWidth)) return stop;
      }
      // Written out because the text takes the layer's name twice, which limitedError cannot
      // format. It uses endName, as layerName is already cleared.
      if (!s.directionSeen && filled() && lefLimitedMessage(lefLimitLayer)) {
        std::string text = lefFormat(lefMsgLayerNoDirection.text, endName, endName);
        if (int stop = lefGrammarError(lefMsgLayerNoDirection.number, text.c_str())) return stop;
      }
    }
  }
  return lefCallback<lefrLayerCbkType>(&d->layer);
}

// The flags are set with or without the callback. Another keyword sets typeSeen only, so the layer
// then fails the routing and cut checks.
void lefLayerType(const char* keyword) {
  lefLayerState& s = state();
  if (filled()) layer().setType(keyword);
  s.typeSeen = 1;
  if (std::strcmp(keyword, "ROUTING") == 0) {
    s.typeRouting = 1;
  } else if (std::strcmp(keyword, "CUT") == 0) {
    s.typeCut = 1;
  } else if (std::strcmp(keyword, "MASTERSLICE") == 0 || std::strcmp(keyword, "OVERLAP") == 0) {
    s.typeMastersliceOrOverlap = 1;
  }
}

int lefLayerMask(double number) {
  // Given whether or not layers are asked for.
  lefGate gate = lefNeedsVersion(5.8, lefMsgMaskVersion, lefLimitLayer);
  // Below 5.8 the mask is dropped, whether or not the limit still allowed the message.
  if (gate.refused) return gate.stop;
  if (filled()) {
    layer().setMask(saturatingInt(number));
    state().maskSeen = 1;
  }
  return 0;
}

void lefLayerPitch(double pitch) {
  if (filled()) layer().setPitch(pitch);
  // Marked by either form of PITCH, for lefLayerEnd's check of routing layers.
  state().pitchSeen = 1;
}

void lefLayerPitchXY(double x, double y) {
  if (filled()) layer().setPitchXY(x, y);
  state().pitchSeen = 1;
}

void lefLayerWidth(double width) {
  if (filled()) layer().setWidth(width);
  state().widthSeen = 1;
}

// On a layer that is not routing the direction is stored after the error, unless the error ends
// the read.
int lefLayerDirection(const char* keyword) {
  if (int stop = typeError(NotRouting, lefMsgLayerDirectionRouting)) return stop;
  if (filled()) layer().setDirection(keyword);
  state().directionSeen = 1;
  return 0;
}

void lefLayerSet(void (lefiLayer::*setter)(double), double value) {
  if (filled()) (layer().*setter)(value);
}

void lefLayerSetXY(void (lefiLayer::*setter)(double, double), double x, double y) {
  if (filled()) (layer().*setter)(x, y);
}

void lefLayerCall(void (lefiLayer::*setter)()) {
  if (filled()) (layer().*setter)();
}

// Looks up the rule's row, gives its messages and stores the value even when stop is set. On a
// routing layer at 5.4, for example, a maximum width gives the version error and is stored, while
// a resistance per cut is reported and dropped.
int lefLayerValue(lefLayerValueRule rule, double value) {
  if (!filled()) return 0;
  const ValueRow& row = kValueRows[rule];
  bool store = true;
  int stop = checkValue(row, &store);
  if (store) (layer().*row.set)(value);
  return stop;
}

// Takes its checks from a row of its own, as the table's setters take one value.
int lefLayerDensityCheckWindow(double length, double width) {
  if (!filled()) return 0;
  bool store = true;
  int stop = checkValue(kDensityCheckWindowRow, &store);
  if (store) layer().setDensityCheckWindow(length, width);
  return stop;
}

int lefLayerDiagMinEdgeLength(double value) {
  if (!filled()) return 0;
  // Unlike the values of the table, this one is dropped on a wrong type, and the version is then
  // not tested.
  if (!state().typeRouting) return limitedError(lefMsgLayerDiagMinEdgeRouting);
  lefGate gate = layerGate(5.6, lefMsgLayerDiagMinEdgeVersion);
  if (!gate.refused) layer().setDiagMinEdgeLength(value);
  return gate.stop;
}

int lefLayerProtrusion(double width1, double length, double width2) {
  if (!filled()) return 0;
  int stop = layerGate(5.5, lefMsgLayerProtrusionVersion).stop;
  layer().setProtrusion(width1, length, width2);
  return stop;
}

// Must run before the first point of a list: lefLayerPoint calls whichever setter was set last, so
// the same point action serves several lists.
void lefLayerPointsFor(void (lefiLayer::*setter)(double, double)) { lefData->layerPointSetter = setter; }

void lefLayerPoint(double x, double y) {
  if (filled()) (layer().*lefData->layerPointSetter)(x, y);
}

int lefLayerResistancePwlEnd() { return typeError(NotRouting, lefMsgLayerResistancePwlRouting); }

int lefLayerCapacitancePwlEnd() { return typeError(NotRouting, lefMsgLayerCapacitancePwlRouting); }

int lefLayerMinEnclosedArea(double area) {
  if (!filled()) return 0;
  int stop = layerGate(5.5, lefMsgLayerMinEnclosedAreaVersion).stop;
  layer().addMinenclosedarea(area);
  return stop;
}

void lefLayerMinstepType(const char* keyword) {
  if (filled()) layer().addMinstepType(keyword);
}

int lefLayerMinstepMaxedges(double maxEdges) {
  lefGate gate = lefNeedsVersion(5.7, lefMsgLayerMaxEdgesVersion);
  if (!gate.refused && filled()) layer().addMinstepMaxedges(saturatingInt(maxEdges));
  return gate.stop;
}

// Without the callback no list is started, and lefLayerMinSizeEnd stores nothing.
void lefLayerMinSizeStart() {
  if (filled()) lefStartGeometries();
}

void lefLayerMinSizeEnd() {
  lefiGeometries* g = lefData->currentGeometries;
  if (g && filled()) {
    g->addPolygon(0);
    layer().setMinSize(g);
  }
  // Runs on every path, so the next statement does not find this list.
  lefDropGeometries();
}

void lefLayerMinimumCut(double cuts, double width) {
  if (filled()) layer().addMinimumcut(saturatingInt(cuts), width);
  // Cleared for each minimum cut, so lefLayerMinimumCutEnd can tell whether this one had a
  // connection.
  state().minimumCutConnectionSeen = 0;
}

int lefLayerMinimumCutWithin(double within) {
  return version57Value(lefMsgLayerMinimumCutWithinVersion, &lefiLayer::addMinimumcutWithin, within);
}

int lefLayerMinimumCutConnection(const char* keyword) {
  bool above = std::strcmp(keyword, "FROMABOVE") == 0;
  // Returns only when the read ends; otherwise a connection below 5.5 is reported and still
  // stored.
  if (int stop = layerGate(5.5, above ? lefMsgLayerFromAboveVersion : lefMsgLayerFromBelowVersion).stop) return stop;
  state().minimumCutConnectionSeen = 1;
  if (filled()) layer().addMinimumcutConnect(keyword);
  return 0;
}

int lefLayerMinimumCutLength(double length, double within) {
  if (!filled()) return 0;
  int stop = layerGate(5.5, lefMsgLayerLengthWithinVersion).stop;
  layer().addMinimumcutLengDis(length, within);
  return stop;
}

void lefLayerMinimumCutEnd() {
  // An empty connection is stored when neither FROMABOVE nor FROMBELOW came, so the cut still has
  // an entry for it.
  if (!state().minimumCutConnectionSeen && filled()) layer().addMinimumcutConnect("");
}

int lefLayerSpacing(double spacing) {
  lefLayerState& s = state();
  // These three flags belong to one SPACING, so the same option in the next SPACING is no repeat;
  // spacingSeen and spacingTableSeen last for the whole layer.
  s.centerToCenterSeen = s.spacingSamenetSeen = s.parallelOverlapSeen = 0;
  if (s.typeMastersliceOrOverlap) {
    if (int stop = limitedError(lefMsgLayerSpacingMasterslice)) return stop;
  }
  if (s.typeRouting) {
    // Below 5.7 a routing layer is warned about having both; this catches a table before the
    // spacing, and lefLayerSpacingTable catches the other order.
    if (s.spacingTableSeen && lefVersionBelow(5.7)) limitedWarning(lefMsgLayerSpacingAndSpacingTable);
    s.spacingSeen = 1;
  }
  if (filled()) layer().setSpacingMin(spacing);
  return 0;
}

// A repeat and a low version are both reported, and the option is stored in either case unless the
// repeat ends the read.
int lefLayerCenterToCenter() {
  if (!filled()) return 0;
  lefLayerState& s = state();
  if (s.centerToCenterSeen) {
    if (int stop = limitedError(lefMsgLayerCenterToCenterTwice)) return stop;
  }
  s.centerToCenterSeen = 1;
  int stop = layerGate(5.6, lefMsgLayerCenterToCenterVersion).stop;
  layer().setSpacingCenterToCenter();
  return stop;
}

int lefLayerSamenet() {
  if (!filled()) return 0;
  lefLayerState& s = state();
  int stop = s.spacingSamenetSeen ? limitedError(lefMsgLayerSamenetTwice) : 0;
  s.spacingSamenetSeen = 1;
  layer().setSpacingSamenet();
  return stop;
}

// Tests only the version; the option itself is stored by lefLayerSamenet, even in a file below
// 5.7.
int lefLayerSamenetEnd() { return lefNeedsVersion(5.7, lefMsgLayerSamenetVersion).stop; }

int lefLayerParallelOverlap() {
  // The version comes first here: below 5.7 the option is neither stored nor checked for a repeat.
  lefGate gate = lefNeedsVersion(5.7, lefMsgLayerParallelOverlapVersion);
  if (gate.refused || !filled()) return gate.stop;
  lefLayerState& s = state();
  int stop = s.parallelOverlapSeen ? limitedError(lefMsgLayerParallelOverlapTwice) : 0;
  s.parallelOverlapSeen = 1;
  layer().setSpacingParallelOverlap();
  return stop;
}

int lefLayerSpacingName(const char* name) {
  if (!filled()) return 0;
  // Below 5.7 SAMENET together with a layer name is an error; from 5.7 the two are accepted. The
  // name is stored in both cases.
  int stop = lefVersionBelow(5.7) && state().spacingSamenetSeen ? limitedError(lefMsgLayerSamenetAndLayer) : 0;
  layer().setSpacingName(name);
  return stop;
}

int lefLayerAdjacentCuts(double cuts, double within) {
  if (!filled()) return 0;
  // Each of the two errors lets the values be stored unless it ends the read.
  if (int stop = layerGate(5.5, lefMsgLayerAdjacentCutsVersion).stop) return stop;
  if (lefVersionBelow(5.7) && state().spacingSamenetSeen) {
    if (int stop = limitedError(lefMsgLayerSamenetAndAdjacentCuts)) return stop;
  }
  layer().setSpacingAdjacent(saturatingInt(cuts), within);
  return 0;
}

int lefLayerExceptSamePgNet() {
  return version57Value(lefMsgLayerExceptSamePgNetVersion, &lefiLayer::setSpacingAdjacentExcept);
}

int lefLayerSpacingArea(double area) {
  return version57Value(lefMsgLayerSpacingAreaVersion, &lefiLayer::setSpacingArea, area);
}

void lefLayerRangeInfluence(double influence, double min, double max) {
  if (!filled()) return;
  layer().setSpacingRangeInfluence(influence);
  layer().setSpacingRangeInfluenceRange(min, max);
}

int lefLayerEndOfLineEnd() { return lefNeedsVersion(5.7, lefMsgLayerEndOfLineVersion).stop; }

int lefLayerNotchLength(double length) {
  return version57Value(lefMsgLayerNotchLengthVersion, &lefiLayer::setSpacingNotchLength, length);
}

int lefLayerEndOfNotchWidth(double width, double spacing, double length) {
  lefGate gate = lefNeedsVersion(5.7, lefMsgLayerEndOfNotchWidthVersion);
  if (!gate.refused && filled()) layer().setSpacingEndOfNotchWidth(width, spacing, length);
  return gate.stop;
}

void lefLayerOrthogonal(int first, double within, double spacing) {
  if (!filled()) return;
  // The table is set up before its first pair is added; later pairs go into the same table.
  if (first) layer().setSpacingTableOrtho();
  layer().addSpacingTableOrthoWithin(within, spacing);
}

int lefLayerOrthogonalEnd() { return lefNeedsVersion(5.7, lefMsgLayerOrthogonalVersion).stop; }

int lefLayerSpacingTable() {
  lefLayerState& s = state();
  s.spacingTableSeen = 1;
  if (!filled()) return 0;
  if (int stop = layerGate(5.5, lefMsgLayerSpacingTableVersion).stop) return stop;
  if (s.spacingSeen && s.typeRouting && lefVersionBelow(5.7)) limitedWarning(lefMsgLayerSpacingAndSpacingTable);
  layer().addSpacingTable();
  return 0;
}

void lefLayerTableNumber(double value) { lefLayerSet(&lefiLayer::addNumber, value); }

// Marks the next row as the first of its table. The row functions clear the mark, so the
// table-wide checks run once.
void lefLayerTableRowsStart() { lefData->tableFirstRow = 1; }

// The two checks come before parallelTableSeen is set, or the table would be taken for a repeat of
// itself.
int lefLayerParallelFirstLength(double length) {
  lefLayerState& s = state();
  if (s.influenceTableSeen) {
    if (int stop = limitedError(lefMsgLayerParallelAfterInfluence)) return stop;
  }
  if (s.parallelTableSeen) {
    if (int stop = limitedError(lefMsgLayerParallelTwice)) return stop;
  }
  lefLayerTableNumber(length);
  s.parallelTableSeen = 1;
  lefLayerTableRowsStart();
  return 0;
}

void lefLayerParallelLengthsEnd() {
  // Read before addSpParallelLength is called on the numbers; the first row's count is held
  // against it.
  lefData->parallelLengthCount = layer().getNumber();
  if (filled()) layer().addSpParallelLength();
}

int lefLayerParallelRowEnd() {
  lefrData* d = lefData;
  if (!filled()) return 0;
  int stop = 0;
  // Only the first row is held against the lengths.
  if (d->tableFirstRow) {
    d->tableFirstRow = 0;
    // With three lengths, a first row that holds two numbers gives the error.
    if (layer().getNumber() != d->parallelLengthCount) stop = limitedError(lefMsgLayerParallelRowLength);
  }
  layer().addSpParallelWidthSpacing();
  return stop;
}

double lefLayerTwoWidthsPrl(int hasPRL, double prl) {
  layer().setSpTwoWidthsHasPRL(hasPRL);
  return hasPRL ? prl : -1;
}

// The first row checks the table against the others of the layer and marks it as seen; later rows
// are only stored, as the mark would otherwise make them look like a second table.
int lefLayerTwoWidthsRow(double width, double prl) {
  lefrData* d = lefData;
  lefLayerState& s = d->layerState;
  if (d->tableFirstRow) {
    d->tableFirstRow = 0;
    if (s.parallelTableSeen) {
      if (int stop = limitedError(lefMsgLayerTwoWidthsAfterParallel)) return stop;
    }
    if (s.twoWidthsTableSeen) {
      if (int stop = limitedError(lefMsgLayerTwoWidthsTwice)) return stop;
    }
    lefLayerSetXY(&lefiLayer::addSpTwoWidths, width, prl);
    s.twoWidthsTableSeen = 1;
    return 0;
  }
  lefLayerSetXY(&lefiLayer::addSpTwoWidths, width, prl);
  return 0;
}

int lefLayerTwoWidthsEnd() { return lefNeedsVersion(5.7, lefMsgLayerTwoWidthsVersion).stop; }

// The first row needs an earlier parallel table and no earlier influence table; it calls
// setInfluence once, before any row is added.
int lefLayerInfluence(double width, double within, double spacing) {
  lefrData* d = lefData;
  lefLayerState& s = d->layerState;
  if (d->tableFirstRow) {
    d->tableFirstRow = 0;
    if (s.influenceTableSeen) {
      if (int stop = limitedError(lefMsgLayerInfluenceTwice)) return stop;
    }
    if (!s.parallelTableSeen) {
      if (int stop = limitedError(lefMsgLayerInfluenceBeforeParallel)) return stop;
    }
    if (filled()) layer().setInfluence();
    s.influenceTableSeen = 1;
  }
  if (filled()) layer().addSpInfluence(width, within, spacing);
  return 0;
}

void lefLayerArrayCutSpacing(double spacing) {
  lefLayerSet(&lefiLayer::setArraySpacingCut, spacing);
  // The first count is compared with 0, not with the last count of an earlier statement.
  lefData->lastArrayCuts = 0;
}

// Counts are expected to rise or stay equal: 3, 4, 2 warns at the 2, as 2 is below 4. The mark is
// set even when the limit holds the warning back.
void lefLayerArrayCuts(double cuts, double spacing) {
  lefrData* d = lefData;
  int count = saturatingInt(cuts);
  if (filled()) layer().addArraySpacingArray(count, spacing);
  // Once per read, whether or not layers are asked for.
  if (count < d->lastArrayCuts && !d->arrayCutsOrderWarned) {
    if (lefLimitedMessage(lefLimitLayer)) lefWarning(lefMsgLayerArrayCutsOrder);
    d->arrayCutsOrderWarned = 1;
  }
  d->lastArrayCuts = count;
}

int lefLayerArraySpacingEnd() { return lefNeedsVersion(5.7, lefMsgLayerArraySpacingVersion).stop; }

int lefLayerEnclosure(const char* rule, double overhang1, double overhang2) {
  return enclosure(lefMsgLayerEnclosureVersion, &lefiLayer::addEnclosure, rule, overhang1, overhang2);
}

int lefLayerEnclosureExceptExtraCut(double cutWithin) {
  return version57Value(lefMsgLayerExceptExtraCutVersion, &lefiLayer::addEnclosureExceptEC, cutWithin);
}

int lefLayerEnclosureLength(double length) {
  return version57Value(lefMsgLayerEnclosureLengthVersion, &lefiLayer::addEnclosureLength, length);
}

int lefLayerPreferEnclosure(const char* rule, double overhang1, double overhang2) {
  return enclosure(lefMsgLayerPreferEnclosureVersion, &lefiLayer::addPreferEnclosure, rule, overhang1, overhang2);
}

int lefLayerCurrentDensity(double value) {
  bool store = false;
  int stop = currentDensityCheck(&store);
  if (store) layer().setCurrentDensity(value);
  return stop;
}

int lefLayerCurrentPoint(double x, double y) {
  bool store = false;
  int stop = currentDensityCheck(&store);
  if (store) layer().setCurrentPoint(x, y);
  return stop;
}

int lefLayerCurrentPwlEnd() {
  bool store = false;
  return currentDensityCheck(&store);
}

int lefLayerAcDensity(const char* keyword) {
  if (!filled()) return 0;
  int stop = typeError(MastersliceType, lefMsgLayerAcMasterslice);
  layer().addAccurrentDensity(keyword);
  return stop;
}

int lefLayerAcFirstCutArea(double value) { return firstListValue(NotCut, lefMsgLayerAcCutAreaCut, value); }

int lefLayerAcFirstWidth(double value) { return firstListValue(NotRouting, lefMsgLayerAcWidthRouting, value); }

// The one-value form is stored under AVERAGE, like the list forms below, even after the type
// error.
int lefLayerDcOneEntry(double value) {
  if (!filled()) return 0;
  int stop = typeError(MastersliceType, lefMsgLayerDcMasterslice);
  layer().addDccurrentDensity("AVERAGE");
  layer().setDcOneEntry(value);
  return stop;
}

// AVERAGE is opened before the first number is added. A masterslice or overlap layer that is not
// cut can get two errors here, one from each check.
int lefLayerDcFirstCutArea(double value) {
  if (int stop = typeError(MastersliceType, lefMsgLayerDcMasterslice)) return stop;
  if (filled()) layer().addDccurrentDensity("AVERAGE");
  return firstListValue(NotCut, lefMsgLayerDcCutAreaCut, value);
}

int lefLayerDcFirstWidth(double value) {
  if (int stop = typeError(MastersliceType, lefMsgLayerDcWidthMasterslice)) return stop;
  if (filled()) layer().addDccurrentDensity("AVERAGE");
  return firstListValue(NotRouting, lefMsgLayerDcWidthRouting, value);
}

int lefLayerAntennaLength(double value) {
  lefrData* d = lefData;
  // Marks the old syntax even without the callback, so a new rule later in the file is caught as a
  // mix.
  d->hasOldAntennaSyntax = 1;
  if (!filled()) return 0;
  int stop = 0;
  // At most one of the two errors is given, the type error first; the length is stored in any
  // case.
  if (typeIs(CutOrMastersliceNotRouting)) {
    stop = limitedError(lefMsgLayerAntennaLengthRouting);
  } else if (!lefVersionBelow(5.4) && d->hasNewAntennaSyntax) {
    stop = limitedVersionError(lefMsgLayerAntennaLengthBoth);
  }
  layer().setAntennaLength(value);
  return stop;
}

int lefLayerAntenna(lefLayerAntennaRule rule) {
  // Kept for the values, DIFFUSEONLY and tables that follow, which find their kind through it.
  // Without this step they would be stored under the previous rule.
  lefData->antennaRule = rule;
  return antennaMessages(kAntennaRows[rule]);
}

void lefLayerAntennaValue(double value) {
  if (!filled()) return;
  const AntennaRow& row = kAntennaRows[lefData->antennaRule];
  // Rows without a setter are stored by their kind instead.
  if (row.set) {
    (layer().*row.set)(value);
  } else {
    layer().setAntennaValue(row.kind, value);
  }
}

int lefLayerDiffuseOnly() {
  lefrData* d = lefData;
  // The area factor's row does not mark the new syntax, so DIFFUSEONLY does it here.
  d->hasNewAntennaSyntax = 1;
  if (!filled()) return 0;
  lefiAntennaEnum kind = kAntennaRows[d->antennaRule].kind;
  int stop = 0;
  // ANTENNAAREAFACTOR ... DIFFUSEONLY is refused up to version 5.3 itself.
  bool early = kind == lefiAntennaAreaFactorE && d->fileVersion <= 5.3;
  if (!d->lenient54Checks && (early || d->hasOldAntennaSyntax))
    stop = limitedVersionError(lefMsgLayerDiffuseOnlyVersion);
  // Stored whether or not the message was given. At 5.3 an area factor is refused, at 5.4 only
  // when old syntax was seen.
  layer().setAntennaDUO(kind);
  return stop;
}

// The model is added even after an error, and antennaRule is left alone because the model's row
// stands outside the table.
int lefLayerAntennaModel(int oxide) {
  int stop = antennaMessages(kAntennaModelRow);
  if (filled()) layer().addAntennaModel(oxide);
  return stop;
}

// Starts a table with its first two points; lefLayerPwlPoint adds the rest and lefLayerPwlEnd
// gives it to the layer.
void lefLayerPwlStart(double x1, double y1, double x2, double y2) {
  lefrData* d = lefData;
  if (!filled()) return;
  // A table that a syntax error left unfinished goes now.
  lefiUnmake(d->pendingAntennaPWL);
  d->pendingAntennaPWL = d->layer.newAntennaPWL();
  d->pendingAntennaPWL->addAntennaPWL(x1, y1);
  d->pendingAntennaPWL->addAntennaPWL(x2, y2);
}

void lefLayerPwlPoint(double x, double y) {
  // No table is started without the callback, and points are then ignored.
  if (lefiAntennaPWL* table = lefData->pendingAntennaPWL) table->addAntennaPWL(x, y);
}

void lefLayerPwlEnd() {
  lefrData* d = lefData;
  if (!d->pendingAntennaPWL) return;
  d->layer.setAntennaPWL(kAntennaRows[d->antennaRule].kind, d->pendingAntennaPWL);
  // Cleared once the layer has the table, or the next lefLayerPwlStart would unmake it under the
  // layer.
  d->pendingAntennaPWL = nullptr;
}

int lefLayerCumRoutingPlusCut() {
  lefGate gate = antenna57Gate(lefMsgLayerCumRoutingPlusCutType, lefMsgLayerCumRoutingPlusCutVersion);
  if (!gate.refused && filled()) layer().setAntennaCumRoutingPlusCut();
  return gate.stop;
}

int lefLayerGatePlusDiff(double value) {
  lefGate gate = antenna57Gate(lefMsgLayerGatePlusDiffType, lefMsgLayerGatePlusDiffVersion);
  if (!gate.refused && filled()) layer().setAntennaGatePlusDiff(value);
  return gate.stop;
}

int lefLayerAreaMinusDiff(double value) {
  lefGate gate = antenna57Gate(lefMsgLayerAreaMinusDiffType, lefMsgLayerAreaMinusDiffVersion);
  if (!gate.refused && filled()) layer().setAntennaAreaMinusDiff(value);
  return gate.stop;
}

int lefLayerAreaDiffReduceStart(double x1, double y1, double x2, double y2) {
  // Set here because this rule does not pass through lefLayerAntenna; lefLayerPwlEnd takes the
  // table's kind from it.
  lefData->antennaRule = lefLayerAntennaAreaDiffReducePwlRule;
  int stop = typeError(NeitherRoutingNorCut, lefMsgLayerAreaDiffReducePwlType);
  lefLayerPwlStart(x1, y1, x2, y2);
  return stop;
}

int lefLayerAreaDiffReduceEnd() {
  // The table is stored before the gate refuses the statement.
  lefLayerPwlEnd();
  return lefNeedsVersion(5.7, lefMsgLayerAreaDiffReducePwlVersion).stop;
}

void lefLayerProperty(const char* name, const char* value) {
  if (filled()) layer().addProp(name, value, lefSettings->props.layer.propType(name));
}

void lefLayerNumberProperty(const char* name, double value) {
  if (!filled()) return;
  char text[32];
  // Stores the number along with its text; one third becomes 0.33333333333.
  layer().addNumProp(name, value, lefNumberPropertyText(value, text), lefSettings->props.layer.propType(name));
}

}  // namespace LefDefParser
