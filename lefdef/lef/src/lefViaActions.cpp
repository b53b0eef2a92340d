/*
 * Collects VIA and VIARULE statements piece by piece into the single via and via rule held by
 * lefData, and hands each on at its END. A start call resets the counters and sets the property
 * target, the calls for its parts follow, and the end call checks the statement, closes it and
 * runs the callback. Without the callback the objects stay untouched, yet names, counters and the
 * property target are still kept up. Parts tied to a LEF version are stored, warned about or
 * refused by the file's version, and a nonzero int result carries a stop back to the caller.
 */
#include "lefViaActions.hpp"

#include "lefPhraseActions.hpp"
#include "lefdefNumber.hpp"
#include "lefiGeometries.hpp"

namespace LefDefParser {

namespace {

using Target = lefrData::PropertyTarget;

bool viaReported() { return lefHasCallback(lefrViaCbkType); }
bool viaRuleReported() { return lefHasCallback(lefrViaRuleCbkType); }

// Calls add(object, its property types) for the object of the statement in
// progress, when that statement's callback is set.
template <class Add>
void withPropertyTarget(Add add) {
  lefrData* d = lefData;
  lefrProps& types = lefSettings->props;
  // The three objects have different types, so add has to be a generic callable, compiled once for
  // each case.
  switch (d->propertyTarget) {
    case Target::Via:
      if (viaReported()) add(d->via, types.via);
      break;
    case Target::ViaRule:
      if (viaRuleReported()) add(d->viaRule, types.viaRule);
      break;
    case Target::NonDefault:
      if (lefHasCallback(lefrNonDefaultCbkType)) add(d->nonDefault, types.nonDefaultRule);
      break;
    // A property outside these statements is dropped without a message.
    case Target::None:
      break;
  }
}

}  // namespace

void lefPropertiesStart(int nameTokens) { lefNameMode(nameTokens); }

void lefPropertiesEnd() { lefNameMode(0); }

void lefPropertyText(const char* name, const char* value) {
  withPropertyTarget(
      [&](auto& object, const lefiPropType& types) { object.addProp(name, value, types.propType(name)); });
}

void lefPropertyNumber(const char* name, double value) {
  withPropertyTarget([&](auto& object, const lefiPropType& types) {
    char text[32];
    object.addNumProp(name, value, lefNumberPropertyText(value, text), types.propType(name));
  });
}

// VIA.

void lefViaStart(const char* name, int kind) {
  lefrData* d = lefData;
  if (viaReported()) d->via.setName(name, kind);
  // The count restarts even when no callback is set, as do the name and the property target, so
  // nothing of an earlier via leaks into this one.
  d->viaLayerCount = 0;
  if (kind == 0) d->plainViaCount += 1;
  d->viaName = name;
  d->propertyTarget = Target::Via;
}

int lefViaForeign(const char* name, int hasPoint, double x, double y, int orient) {
  if (!viaReported()) return 0;
  if (lefVersionBelow(5.6)) {
    lefData->via.setForeign(name, hasPoint, x, y, orient);
  } else {
    // From 5.6 on the statement costs only a warning and the via is reported without its foreign
    // cell.
    lefLimitedWarning(lefLimitVia, lefMsgViaForeignObsolete);
  }
  return 0;
}

void lefViaLayer(const char* name) {
  if (viaReported()) lefData->via.addLayer(name);
  lefData->viaLayerCount += 1;
}

int lefViaRect(int mask, double xl, double yl, double xh, double yh) {
  if (!viaReported()) return 0;
  // The rectangle is left out whatever lefLimitedError returns; its result only decides whether
  // parsing stops. In a 5.7 file mask 1 is refused, while mask 0 means no mask and passes.
  if (mask > 0 && lefVersionBelow(5.8)) return lefLimitedError(lefLimitVia, lefMsgMaskVersion);
  lefData->via.addRectToLayer(mask, xl, yl, xh, yh);
  return 0;
}

void lefViaPolygonStart() {
  if (viaReported()) lefStartGeometries();
}

int lefViaPolygonEnd(int mask) {
  lefiGeometries* geometries = lefData->currentGeometries;
  // Without the callback lefViaPolygonStart opened no list, so there is nothing to add or to give
  // back.
  if (!viaReported() || !geometries) return 0;
  int stop = 0;
  if (mask > 0 && lefVersionBelow(5.8)) {
    stop = lefLimitedError(lefLimitVia, lefMsgColorMaskVersion);
  } else {
    // The pending points must become a polygon record before the via can take it. A refused mask
    // skips both steps, but the list is still cleared and dropped below.
    geometries->addPolygon(mask);
    lefData->via.addPolyToLayer(mask, geometries);
  }
  // The via took the polygon record over; the list, released without it and
  // set up again, goes to the spares.
  geometries->clearPolyItems();
  geometries->Init();
  lefDropGeometries();
  return stop;
}

void lefViaResistance(double value) {
  if (viaReported()) lefData->via.setResistance(value);
}

int lefViaTopOfStack() {
  if (!viaReported()) return 0;
  if (lefVersionBelow(5.6)) {
    lefData->via.setTopOfStack();
  } else {
    lefLimitedWarning(lefLimitVia, lefMsgViaTopOfStackObsolete);
  }
  return 0;
}

void lefViaLayersNameMode() {
  lefNameMode(3);
  // The tokenizer lowers this count before testing it: the next unquoted token brings it to 0 and
  // reads as a name even if it starts with a digit, and the one after brings it to -1, where
  // numbers are recognized again.
  lefData->noNumberTokenCount = 1;
}

int lefViaGenerated(const char* rule, double xCutSize, double yCutSize, const char* botLayer, const char* cutLayer,
                    const char* topLayer, double xCutSpacing, double yCutSpacing, double xBotEnc, double yBotEnc,
                    double xTopEnc, double yTopEnc) {
  lefrData* d = lefData;
  // Counts as a layer before the version check, so a generated via that is refused there does not
  // also draw the no-layer error in lefViaEnd.
  d->viaLayerCount += 1;
  if (!viaReported()) return 0;
  // Counted under the via-rule kind on purpose, not the via kind.
  lefGate gate = lefNeedsVersion(5.6, lefMsgViaGeneratedVersion, lefLimitViaRule);
  if (gate.refused) return gate.stop;
  d->via.setViaRule(rule, xCutSize, yCutSize, botLayer, cutLayer, topLayer, xCutSpacing, yCutSpacing, xBotEnc, yBotEnc,
                    xTopEnc, yTopEnc);
  return 0;
}

void lefViaRowCol(double rows, double cols) {
  // Numbers reach the actions as doubles, and a plain cast of one beyond the int range would be
  // undefined.
  if (viaReported()) lefData->via.setRowCol(saturatingInt(rows), saturatingInt(cols));
}

void lefViaOrigin(double x, double y) {
  if (viaReported()) lefData->via.setOrigin(x, y);
}

void lefViaOffset(double xBot, double yBot, double xTop, double yTop) {
  if (viaReported()) lefData->via.setOffset(xBot, yBot, xTop, yTop);
}

void lefViaPattern(const char* name) {
  if (viaReported()) lefData->via.setPattern(name);
}

int lefViaEnd(const char* endName) {
  lefrData* d = lefData;
  bool reported = viaReported();
  int stop = 0;
  // The no-layer error is raised only while the message limit for vias allows it; past the limit
  // the via goes on to the name check.
  if (reported && d->viaLayerCount == 0 && lefLimitedMessage(lefLimitVia))
    stop = lefGrammarError(lefMsgViaNoLayer.number, lefFormat(lefMsgViaNoLayer.text, endName).c_str());
  if (!stop && reported) stop = lefEndNameCheck(lefLimitVia, lefMsgViaEndName, endName, d->viaName);
  d->viaName.clear();
  // A via inside an open NONDEFAULTRULE gives the property target back to the rule, so a PROPERTY
  // after the via's END lands on the rule. This runs ahead of the returns below so that a failed
  // via is closed as well.
  d->propertyTarget = d->nonDefaultOpen ? Target::NonDefault : Target::None;
  if (stop || !reported) return stop;
  // The callback receives the shared via object, which the next reported VIA statement fills
  // again.
  if (!d->nonDefaultOpen) return lefCallback<lefrViaCbkType>(&d->via);
  // Inside a NONDEFAULTRULE the rule keeps a copy; a rule that was never
  // started (no NonDefault callback) gets nothing.
  if (d->currentNonDefault) d->currentNonDefault->addViaRule(&d->via);
  return 0;
}

// VIARULE.

void lefViaRuleStart(const char* name) {
  lefrData* d = lefData;
  if (viaRuleReported()) d->viaRule.setName(name);
  d->viaRuleLayerCount = 0;
  // Cleared here, so lefViaRuleGenerate has to come after the start. The direction and enclosure
  // flags are not reset here but at each layer.
  d->viaRuleGenerate = 0;
  d->viaRuleName = name;
  d->propertyTarget = Target::ViaRule;
}

int lefViaRuleDefault() {
  if (!viaRuleReported()) return 0;
  lefGate gate = lefNeedsVersion(5.6, lefMsgViaRuleDefaultVersion, lefLimitViaRule);
  if (gate.refused) return gate.stop;
  lefData->viaRule.setDefault();
  return 0;
}

void lefViaRuleGenerate() { lefData->viaRuleGenerate = 1; }

void lefViaRuleLayer(const char* name) {
  if (viaRuleReported()) lefData->viaRule.setLayer(name);
  lefData->viaRuleDirectionSeen = 0;
  lefData->viaRuleEnclosureSeen = 0;
}

int lefViaRuleDirection(bool horizontal) {
  lefrData* d = lefData;
  int stop = 0;
  if (viaRuleReported()) {
    if (d->viaRuleEnclosureSeen) {
      stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleEnclosureThenDirection);
    } else if (lefVersionBelow(5.6) || !d->viaRuleGenerate) {
      if (horizontal) {
        d->viaRule.setHorizontal();
      } else {
        d->viaRule.setVertical();
      }
    } else {
      lefLimitedWarning(lefLimitViaRule, lefMsgViaRuleDirectionObsolete);
    }
  }
  // Set even after an error or without the callback, so the later checks of this layer know a
  // direction was given.
  d->viaRuleDirectionSeen = 1;
  return stop;
}

int lefViaRuleEnclosure(double overhang1, double overhang2) {
  lefrData* d = lefData;
  d->viaRuleEnclosureSeen = 1;
  if (!viaRuleReported()) return 0;
  if (int stop = lefNeedsVersion(5.5, lefMsgViaRuleEnclosureVersion, lefLimitViaRule).stop) return stop;
  if (!d->viaRuleGenerate) {
    // An error that does not ask for a stop falls through, so the enclosure of a fixed rule can
    // still be stored. A direction seen earlier in the layer, by contrast, always ends the call
    // before storing.
    if (int stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleEnclosureNotGenerate)) return stop;
  }
  if (d->viaRuleDirectionSeen) return lefLimitedError(lefLimitViaRule, lefMsgViaRuleDirectionThenEnclosure);
  d->viaRule.setEnclosure(overhang1, overhang2);
  return 0;
}

void lefViaRuleWidth(double minWidth, double maxWidth) {
  if (viaRuleReported()) lefData->viaRule.setWidth(minWidth, maxWidth);
}

void lefViaRuleRect(double xl, double yl, double xh, double yh) {
  if (viaRuleReported()) lefData->viaRule.setRect(xl, yl, xh, yh);
}

void lefViaRuleSpacing(double x, double y) {
  if (viaRuleReported()) lefData->viaRule.setSpacing(x, y);
}

void lefViaRuleResistance(double value) {
  if (viaRuleReported()) lefData->viaRule.setResistance(value);
}

int lefViaRuleOverhang(double value) {
  lefrData* d = lefData;
  if (!viaRuleReported()) return 0;
  if (!d->viaRuleDirectionSeen) {
    if (int stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleOverhangNoDirection)) return stop;
  }
  // The bound is strict: a fixed rule in a 5.3 file passes, one in a 5.4 file gets the error.
  if (d->fileVersion > 5.3 && !d->viaRuleGenerate) {
    if (int stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleOverhangNotGenerate)) return stop;
  }
  if (lefVersionBelow(5.6)) {
    d->viaRule.setOverhang(value);
  } else {
    lefLimitedWarning(lefLimitViaRule, lefMsgViaRuleOverhangToEnclosure);
    // From 5.6 on the value is kept, but as an enclosure rather than an overhang.
    d->viaRule.setOverhangToEnclosure(value);
  }
  return 0;
}

int lefViaRuleMetalOverhang(double value) {
  lefrData* d = lefData;
  if (!viaRuleReported()) return 0;
  if (d->fileVersion > 5.3 && !d->viaRuleGenerate) {
    if (int stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleMetalOverhangNotGenerate)) return stop;
  }
  // Tested before the direction, so a file of 5.6 or later gets just the obsolete warning and the
  // value is dropped.
  if (!lefVersionBelow(5.6)) {
    lefLimitedWarning(lefLimitViaRule, lefMsgViaRuleMetalOverhangObsolete);
    return 0;
  }
  if (!d->viaRuleDirectionSeen) {
    if (int stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleMetalOverhangNoDirection)) return stop;
  }
  d->viaRule.setMetalOverhang(value);
  return 0;
}

int lefViaRuleLayerEnd() {
  lefrData* d = lefData;
  int stop = 0;
  // The count is raised only below, so it is 0 and 1 for the first two layers; a third one, such
  // as the cut layer of a GENERATE rule, needs no direction.
  if (viaRuleReported() && d->viaRuleLayerCount < 2 && !d->viaRuleDirectionSeen && !d->viaRuleEnclosureSeen) {
    // Fixed rules need a direction from 5.6 on, GENERATE rules below it.
    if (lefVersionBelow(5.6) == (d->viaRuleGenerate != 0))
      stop = lefLimitedError(lefLimitViaRule, lefMsgViaRuleLayerNoDirection);
  }
  d->viaRuleLayerCount += 1;
  return stop;
}

void lefViaRuleVia(const char* name) {
  if (viaRuleReported()) lefData->viaRule.addViaName(name);
}

int lefViaRuleEnd(const char* endName) {
  lefrData* d = lefData;
  lefiViaRule& rule = d->viaRule;
  bool reported = viaRuleReported();
  int stop = 0;
  // The layer count is tested first because layers 0 to 2 are read right after it. The message is
  // a warning, yet the error total is checked and may stop the parse.
  if (reported && d->viaRuleGenerate && rule.numLayers() > 2 && !rule.layer(0)->hasRect() &&
      !rule.layer(1)->hasRect() && !rule.layer(2)->hasRect()) {
    lefWarning(lefMsgViaRuleGenerateNoRect.number,
               lefFormat(lefMsgViaRuleGenerateNoRect.text, d->viaRuleName.c_str()).c_str());
    stop = lefTooManyErrorsCheck();
  }
  if (!stop && reported) stop = lefEndNameCheck(lefLimitViaRule, lefMsgViaRuleEndName, endName, d->viaRuleName);
  d->viaRuleName.clear();
  d->propertyTarget = Target::None;
  if (stop || !reported) return stop;
  if (!d->viaRuleGenerate) {
    if (rule.numLayers() > 2) {
      // If the error does not ask for a stop, the fixed rule is still reported with its extra
      // layers.
      if (int error = lefLimitedError(lefLimitViaRule, lefMsgViaRuleTwoLayers)) return error;
    }
    stop = lefCallback<lefrViaRuleCbkType>(&rule);
  } else if (rule.numLayers() <= 2 && !lefVersionBelow(5.6)) {
    // A turn via: nothing of it is handed on.
    lefLimitedWarning(lefLimitViaRule, lefMsgViaRuleTurnViaObsolete);
  } else {
    // The GENERATE mark reaches the rule object only now; until here it lived in viaRuleGenerate.
    // Below 5.6 a rule of two layers also takes this path.
    rule.setGenerate();
    stop = lefCallback<lefrViaRuleCbkType>(&rule);
  }
  // The same object serves the next rule, so the overhangs are cleared, but only after the
  // callback has had the chance to read them.
  rule.clearLayerOverhang();
  return stop;
}

}  // namespace LefDefParser
