/*
 * Collects nondefault rules, SAMENET spacing sections, the via stack limit and some statements
 * obsolete from 5.4, and reports them through their callbacks. A rule builds up in lefData from
 * lefNonDefaultStart to lefNonDefaultEnd, which checks it, calls back and resets the state. While
 * nonDefaultOpen is set, a spacing entry belongs to the rule instead of going straight to its
 * callback. A statement given up midway never reaches its end function, so lefRuleStatementDropped
 * has to undo the same state.
 */
#include "lefRuleActions.hpp"

#include "lefTokenizer.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

bool nonDefaultReported() { return lefHasCallback(lefrNonDefaultCbkType); }

// RESISTANCE RPERSQ, CAPACITANCE CPERSQDIST and EDGECAPACITANCE of a rule's
// layer: from 5.4 up to 5.5, or in the lenient 5.3.x window.
int layerValue(double value, const lefMessage& tooEarly, const lefMessage& obsolete,
               void (lefiNonDefault::*setter)(double)) {
  lefrData* d = lefData;
  if (!nonDefaultReported()) return 0;
  // By version: a 5.3 file is refused with tooEarly, 5.4 and 5.5 store the value, and 5.6 gets the
  // obsolete warning and stores nothing. The lenient flag skips both tests.
  if (!d->lenient54Checks) {
    lefGate gate = lefNeedsVersion(5.4, tooEarly, lefLimitNonDefault);
    if (gate.refused) return gate.stop;
    if (d->fileVersion > 5.5) {
      lefLimitedWarning(lefLimitNonDefault, obsolete);
      return 0;
    }
  }
  (d->nonDefault.*setter)(value);
  return 0;
}

// A SAMENET section at file level, or inside a rule of a file below 5.6, is
// read; inside a later rule it is ignored.
bool sectionRead() { return lefVersionBelow(5.6) || !lefData->nonDefaultOpen; }

}  // namespace

// NONDEFAULTRULE.

void lefNonDefaultStart(const char* name) {
  lefrData* d = lefData;
  lefSetNonDefault(name);
  if (nonDefaultReported()) d->nonDefault.setName(name);
  // From here on the state is kept with or without the callback, because nonDefaultOpen also
  // steers the SPACING section. Both counters must start at zero for each rule, since
  // lefNonDefaultEnd tests them.
  d->nonDefaultLayerCount = 0;
  d->nonDefaultOpen = 1;
  d->plainViaCount = 0;
  d->nonDefaultRuleName = name;
  d->propertyTarget = lefrData::PropertyTarget::NonDefault;
}

int lefNonDefaultHardSpacing() {
  if (!nonDefaultReported()) return 0;
  lefGate gate = lefNeedsVersion(5.6, lefMsgNonDefaultHardSpacingVersion, lefLimitNonDefault);
  // refused and stop are separate answers: a refused statement is left out even when stop is 0 and
  // reading goes on.
  if (!gate.refused) lefData->nonDefault.setHardspacing();
  return gate.stop;
}

void lefNonDefaultLayer(const char* name) {
  lefrData* d = lefData;
  if (nonDefaultReported()) d->nonDefault.addLayer(name);
  d->nonDefaultLayerCount += 1;
  d->nonDefaultLayerName = name;
  // Cleared for each layer, so that the SPACING of an earlier layer cannot satisfy the check in
  // lefNonDefaultLayerEnd.
  d->nonDefaultLayerSpacingSeen = 0;
}

void lefNonDefaultWidth(double value) {
  if (nonDefaultReported()) lefData->nonDefault.addWidth(value);
}

void lefNonDefaultLayerSpacing(double value) {
  lefData->nonDefaultLayerSpacingSeen = 1;
  if (nonDefaultReported()) lefData->nonDefault.addSpacing(value);
}

void lefNonDefaultWireExtension(double value) {
  if (nonDefaultReported()) lefData->nonDefault.addWireExtension(value);
}

int lefNonDefaultResistance(double value) {
  return layerValue(value, lefMsgNonDefaultResistanceVersion, lefMsgNonDefaultResistanceObsolete,
                    &lefiNonDefault::addResistance);
}

int lefNonDefaultCapacitance(double value) {
  return layerValue(value, lefMsgNonDefaultCapacitanceVersion, lefMsgNonDefaultCapacitanceObsolete,
                    &lefiNonDefault::addCapacitance);
}

int lefNonDefaultEdgeCap(double value) {
  return layerValue(value, lefMsgNonDefaultEdgeCapVersion, lefMsgNonDefaultEdgeCapObsolete,
                    &lefiNonDefault::addEdgeCap);
}

int lefNonDefaultDiagWidth(double value) {
  if (!nonDefaultReported()) return 0;
  lefGate gate = lefNeedsVersion(5.6, lefMsgNonDefaultDiagWidthVersion, lefLimitNonDefault);
  if (!gate.refused) lefData->nonDefault.addDiagWidth(value);
  return gate.stop;
}

int lefNonDefaultLayerEnd(const char* endName) {
  lefrData* d = lefData;
  bool reported = nonDefaultReported();
  int stop =
      reported ? lefEndNameCheck(lefLimitNonDefault, lefMsgNonDefaultLayerEndName, endName, d->nonDefaultLayerName) : 0;
  d->nonDefaultLayerName.clear();
  // A stop from the name check comes first and hides the missing SPACING. Without SPACING a layer
  // in a 5.5 file is refused, while one in a 5.6 file passes.
  if (stop || !reported || d->nonDefaultLayerSpacingSeen) return stop;
  // Below 5.6 a rule's layer needs its SPACING.
  return lefNeedsVersion(5.6, lefMsgNonDefaultLayerNoSpacing, lefLimitNonDefault).stop;
}

int lefNonDefaultUseVia(const char* name) {
  if (!nonDefaultReported()) return 0;
  // Not limited, unlike its neighbours.
  lefGate gate = lefNeedsVersion(5.6, lefMsgNonDefaultUseViaVersion);
  if (!gate.refused) lefData->nonDefault.addUseVia(name);
  return gate.stop;
}

int lefNonDefaultUseViaRule(const char* name) {
  if (!nonDefaultReported()) return 0;
  lefGate gate = lefNeedsVersion(5.6, lefMsgNonDefaultUseViaRuleVersion, lefLimitNonDefault);
  if (!gate.refused) lefData->nonDefault.addUseViaRule(name);
  return gate.stop;
}

int lefNonDefaultMinCuts(const char* cutLayer, double count) {
  if (!nonDefaultReported()) return 0;
  lefGate gate = lefNeedsVersion(5.6, lefMsgNonDefaultMinCutsVersion, lefLimitNonDefault);
  // The count is read as a double; saturating keeps a huge one, such as 1e12, at the largest int
  // where a plain cast would be undefined.
  if (!gate.refused) lefData->nonDefault.addMinCuts(cutLayer, saturatingInt(count));
  return gate.stop;
}

void lefNonDefaultEndNameMode() { lefData->nonDefaultNameCheck = 1; }

// The checks run in order: end name, layers, vias. The first one that stops suppresses the later
// ones and the callback. A null endName means there is no name to compare.
int lefNonDefaultEnd(const char* endName) {
  lefrData* d = lefData;
  bool reported = nonDefaultReported();
  int stop = 0;
  if (reported && endName)
    stop = lefEndNameCheck(lefLimitNonDefault, lefMsgNonDefaultEndName, endName, d->nonDefaultRuleName);
  d->nonDefaultRuleName.clear();
  // Relaxed mode skips the layer and via checks but not the name check above. The via check
  // applies only below 5.6: a 5.5 rule with a layer and no plain via is refused, a 5.6 one is not.
  if (!stop && reported && !lefSettings->relaxMode) {
    if (d->nonDefaultLayerCount == 0) stop = lefLimitedError(lefLimitNonDefault, lefMsgNonDefaultNoLayer);
    if (!stop && lefVersionBelow(5.6) && d->plainViaCount == 0)
      stop = lefLimitedError(lefLimitNonDefault, lefMsgNonDefaultNoVia);
  }
  if (reported) {
    d->nonDefault.end();
    if (!stop) stop = lefCallback<lefrNonDefaultCbkType>(&d->nonDefault);
  }
  // Nothing above returns early, so these resets run even when a check or the callback asked to
  // stop; otherwise a later SPACING section would be taken as part of this rule.
  d->nonDefaultOpen = 0;
  d->propertyTarget = lefrData::PropertyTarget::None;
  lefNameMode(0);
  lefUnsetNonDefault();
  return stop;
}

// SPACING ... END SPACING.

int lefSpacingBegin() {
  lefrData* d = lefData;
  d->sectionSamenetSeen = 0;
  if (sectionRead()) {
    // Inside an open rule the entries are copied into the rule, so the begin and end callbacks are
    // given only for a section at file level.
    if (lefVersionBelow(5.7)) return d->nonDefaultOpen ? 0 : lefCallback<lefrSpacingBeginCbkType>(nullptr);
    // Said once per read: the first Spacing message of the read.
    if (lefHasCallback(lefrSpacingCbkType) && d->kindMessageCounts[lefLimitSpacing] == 0) {
      lefWarning(lefMsgSpacingSamenetIgnored);
      d->kindMessageCounts[lefLimitSpacing] += 1;
    }
    return 0;
  }
  // Only a section inside an open rule of a file at 5.6 or later gets here.
  if (lefHasCallback(lefrSpacingBeginCbkType)) lefLimitedWarning(lefLimitSpacing, lefMsgNonDefaultSamenetObsolete);
  return 0;
}

void lefSpacingSamenet() {
  lefNameMode(2);
  lefData->sectionSamenetSeen = 1;
}

int lefSpacingEntry(const char* layer1, const char* layer2, double distance, int stack) {
  lefrData* d = lefData;
  // In a 5.5 file entries are used both at file level and inside a rule; in a 5.6 file only those
  // at file level; from 5.7 none. The Spacing callback is needed even for an entry that only goes
  // into a rule.
  if (!sectionRead() || !lefVersionBelow(5.7) || !lefHasCallback(lefrSpacingCbkType)) return 0;
  d->spacing.set(layer1, layer2, distance, stack);
  if (!d->nonDefaultOpen) return lefCallback<lefrSpacingCbkType>(&d->spacing);
  // The rule keeps a copy; a rule that was never started gets nothing.
  if (d->currentNonDefault) d->currentNonDefault->addSpacingRule(&d->spacing);
  return 0;
}

int lefSpacingEnd() {
  lefrData* d = lefData;
  if (!sectionRead()) return 0;
  // Up to and including 5.4 a section must hold a SAMENET. The test needs no callback, and a
  // section failing it gets no end callback.
  if (d->fileVersion <= 5.4 && !d->sectionSamenetSeen) return lefGrammarError(lefMsgSpacingNoSamenet);
  if (lefVersionBelow(5.7) && !d->nonDefaultOpen) return lefCallback<lefrSpacingEndCbkType>(nullptr);
  return 0;
}

// MAXVIASTACK.

int lefMaxViaStack(double value, const char* bottomLayer, const char* topLayer) {
  lefrData* d = lefData;
  bool reported = lefHasCallback(lefrMaxStackViaCbkType);
  int stop = 0;
  if (!reported) {
  } else if (!d->layerSeen) {
    stop = lefLimitedError(lefLimitMaxStackVia, lefMsgMaxViaStackBeforeLayer);
  } else if (d->maxViaStackSeen) {
    stop = lefLimitedError(lefLimitMaxStackVia, lefMsgMaxViaStackTwice);
  } else {
    d->maxStackVia.setMaxStackVia(saturatingInt(value));
    // A null bottomLayer means no RANGE was given, so topLayer matters only together with it.
    if (bottomLayer) d->maxStackVia.setMaxStackViaRange(bottomLayer, topLayer);
    stop = lefCallback<lefrMaxStackViaCbkType>(&d->maxStackVia);
  }
  // The form without a range needs 5.5. This is tested after the callback, which may therefore
  // have run already when an older file is refused.
  if (!stop && reported && !bottomLayer)
    stop = lefNeedsVersion(5.5, lefMsgMaxViaStackVersion, lefLimitMaxStackVia).stop;
  // Set even when the statement was refused, so one given before any LAYER makes the next one
  // count as a repeat.
  d->maxViaStackSeen = 1;
  return stop;
}

// IRDROP, MINFEATURE and DIELECTRIC, obsolete from 5.4.

int lefIRDropBegin() {
  if (lefVersionBelow(5.4)) return lefCallback<lefrIRDropBeginCbkType>(nullptr);
  if (lefHasCallback(lefrIRDropBeginCbkType)) lefLimitedWarning(lefLimitIRDrop, lefMsgIRDropObsolete);
  return 0;
}

void lefIRDropTable(const char* name) {
  if (lefHasCallback(lefrIRDropCbkType)) lefData->irDrop.setTableName(name);
}

void lefIRDropValues(double value1, double value2) {
  if (lefHasCallback(lefrIRDropCbkType)) lefData->irDrop.setValues(value1, value2);
}

// From 5.4 the table's name and values are still stored, but nothing is reported.
int lefIRDropTableEnd() { return lefVersionBelow(5.4) ? lefCallback<lefrIRDropCbkType>(&lefData->irDrop) : 0; }

int lefIRDropEnd() { return lefVersionBelow(5.4) ? lefCallback<lefrIRDropEndCbkType>(nullptr) : 0; }

int lefMinFeature(double x, double y) {
  lefrData* d = lefData;
  // Noted before the callback and version tests, so the flag holds for a MINFEATURE that is
  // otherwise ignored.
  d->minFeatureSeen = 1;
  if (!lefHasCallback(lefrMinFeatureCbkType)) return 0;
  if (!lefVersionBelow(5.4)) {
    lefLimitedWarning(lefLimitMinFeature, lefMsgMinFeatureObsolete);
    return 0;
  }
  d->minFeature.set(x, y);
  return lefCallback<lefrMinFeatureCbkType>(&d->minFeature);
}

int lefDielectric(double value) {
  if (lefVersionBelow(5.4)) return lefCallback<lefrDielectricCbkType>(value);
  if (lefHasCallback(lefrDielectricCbkType)) lefLimitedWarning(lefLimitDielectric, lefMsgDielectricObsolete);
  return 0;
}

void lefRuleStatementDropped() {
  lefrData* d = lefData;
  // Left set, the name check would keep every later name mode off, and a later
  // VIA would be taken for part of a rule.
  lefUnsetNonDefault();
  d->nonDefaultOpen = 0;
  // Without this, lefSpacingEntry could later add an entry to the abandoned rule.
  d->currentNonDefault = nullptr;
  d->propertyTarget = lefrData::PropertyTarget::None;
  d->viaName.clear();
  d->viaRuleName.clear();
  d->nonDefaultRuleName.clear();
  d->nonDefaultLayerName.clear();
  // The next via rule's layers start without this one's enclosures.
  d->viaRule.clearLayerOverhang();
}

}  // namespace LefDefParser
