/*
 * Builds a special net in d->net from wiring paths and from separate rectangles, polygons and
 * vias. Mask, wire type, shape and shield net are read ahead of a shape, so they wait in the
 * session until the shape is stored and then return to their defaults. When a store raises
 * sNetPartialPathFlag, the partial-path callback receives the net and the delivered shapes are
 * cleared, which limits how much a large net holds. Finished wiring blocks go to the wire callback
 * in a similar way, and what remains goes out at the net's end.
 */
#include "defSpecialNetActions.hpp"

#include <cstring>

#include "defPathActions.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

bool specialCallback(const defrData* d) { return defHasCallback<defrSlotSNet>(d); }

// These are passed with 0 to defModeWords where a wiring block ends, and also where a shield block
// below 5.4 starts.
constexpr unsigned kWiringWords =
    defWordBy | defWordDo | defWordNew | defWordStep | defWordOrient | defWordVirtualMask | defWordRect;

// An error counted by the special-net limit while an SNet callback is registered,
// then the error check.
int specialError(defrData* d, defMsg id, std::initializer_list<defFormatArg> args) {
  // Returns 0 when there is no callback or the limit is reached, so callers see the same value as
  // for no error.
  if (!specialCallback(d) || !defLimitedMessage(d, defLimitSNet)) return 0;
  return defGrammarError(d, id, args);
}

// A stored shape takes the carried attributes; they go back to their defaults. A
// POLYGON keeps the shield net for the shapes after it.
void resetShapeAttributes(defrData* d, bool keepShieldNet) {
  // With SHIELD VSS before a POLYGON and a RECT, the polygon is stored as SHIELD with VSS; the
  // RECT after it gets type ROUTED but still VSS, and only then is the name cleared.
  d->specialNetMask = 0;
  d->specialWireType = "ROUTED";
  d->specialWireShape.clear();
  if (!keepShieldNet) d->specialWireShieldNet.clear();
}

// After a stored shape filled its list: the net goes to the SNetPartialPath callback and
// its shapes are dropped. The flag stays until the next store resets it.
int partialCheck(defrData* d) {
  if (!d->sNetPartialPathFlag || !defHasCallback<defrSlotSNetPartialPath>(d)) return 0;
  int result = defCallback<defrSlotSNetPartialPath>(d, &d->net);
  // Must follow the callback, which reads these shapes from the net.
  d->net.clearRectPolyNPath();
  d->net.clearVia();
  return result;
}

// The end of a wiring block: the SNetWire callback takes the block, which is freed.
int wiringDelivered(defrData* d, bool shieldEntries) {
  // Without this callback nothing is freed, and the wires stay in the net for the SNet callback at
  // its end.
  if (!defHasCallback<defrSlotSNetWire>(d)) return 0;
  int result = defCallback<defrSlotSNetWire>(d, &d->net);
  if (shieldEntries)
    d->net.freeShield();
  else
    d->net.freeWire();
  return result;
}

}  // namespace

int defSpecialNetsStart(defrData* d, double count) {
  int result = defCallback<defrSlotSNetStart>(d, saturatingRound(count));
  defNetSectionOpen(d, 2);
  return result;
}

int defSpecialNetsEnd(defrData* d) {
  int result = defCallback<defrSlotSNetEnd>(d, nullptr);
  // Returned to 0 after the callback; path actions hand this kind to defPathIsDone while the
  // section is open.
  d->netSectionKind = 0;
  return result;
}

int defSpecialNetEnd(defrData* d) { return defCallback<defrSlotSNet>(d, &d->net); }

void defSpecialWiringStart(defrData* d, const char* word) {
  defNameModeKeepNumbers(d, 1);
  if (specialCallback(d)) d->net.addWire(word, nullptr);
}

int defSpecialWiringEnd(defrData* d) {
  int result = wiringDelivered(d, false);
  defModeWords(d, kWiringWords, 0);
  d->sNetPartialPathFlag = 0;
  return result;
}

void defSpecialShapeStatus(defrData* d, const char* word) {
  // From 5.8 the word describes the next stored shape; below that it is not kept, and the warning
  // is given only with a callback.
  if (!defVersionBelow(d, 5.8))
    d->specialWireType = word;
  else if (specialCallback(d))
    d->warning(defMsg::SpecialNetNoNet, {word});
}

void defShieldNet(defrData* d, const char* name) {
  // The name is kept twice: shieldNetName serves defShieldPathsStart if paths follow, and
  // specialWireShieldNet serves a shape that follows.
  d->shieldNetName = name;
  d->specialWireType = "SHIELD";
  d->specialWireShieldNet = d->shieldNetName;
}

void defShieldWithoutPaths(defrData* d) {
  if (defVersionBelow(d, 5.8) && specialCallback(d)) d->warning(defMsg::SpecialShieldNoPoints);
}

void defShieldPathsStart(defrData* d) {
  // Below 5.4 a shield is an entry of its own in the net; from 5.4 it is a wire of type SHIELD
  // with the net's name. defShieldPathsEnd repeats this test so that it frees the same kind.
  if (defVersionBelow(d, 5.4)) {
    if (specialCallback(d)) d->net.addShield(d->shieldNetName.c_str());
    d->shieldPathFlag = 1;
    defModeWords(d, kWiringWords, 0);
  } else if (specialCallback(d)) {
    d->net.addWire("SHIELD", d->shieldNetName.c_str());
  }
  // The paths have taken the shield name through the net, so the carried attributes go back to
  // their defaults; otherwise the next separate shape would be stored as a shield too.
  d->specialWireType = "ROUTED";
  d->specialWireShieldNet.clear();
}

int defShieldPathsEnd(defrData* d) {
  bool shieldEntries = defVersionBelow(d, 5.4);
  int result = wiringDelivered(d, shieldEntries);
  if (shieldEntries) {
    d->shieldPathFlag = 0;
    defModeWords(d, kWiringWords | defWordNonDefault | defWordMustJoin, 0);
  } else {
    defModeWords(d, kWiringWords, 0);
  }
  d->sNetPartialPathFlag = 0;
  return result;
}

void defSpecialPathLayer(defrData* d, const char* layer) {
  if (defCollecting(d)) d->path.addLayer(layer);
  // Ends the name mode even when no path is being collected.
  defNameMode(d, 0);
}

void defSpecialPathWidth(defrData* d, double width) {
  if (defCollecting(d)) d->path.addWidth(saturatingRound(width));
}

int defSpecialPathStyle(defrData* d, double style) {
  if (!defCollecting(d)) return 0;
  if (defVersionBelow(d, 5.6)) {
    if (!defLimitedMessage(d, defLimitNet)) return 0;
    return defGrammarError(d, defMsg::PathStyleNeedsVersion56, {d->VersionNum});
  }
  d->path.addStyle(saturatingInt(style));
  return 0;
}

int defSpecialPathDone(defrData* d) {
  if (!defCollecting(d)) return 0;
  if (d->sNetPartialPathFlag && defHasCallback<defrSlotSNetPartialPath>(d)) {
    // The wire's full list goes out with the shapes gathered so far; the finished path
    // then starts the wire's list again.
    if (int result = defCallback<defrSlotSNetPartialPath>(d, &d->net)) return result;
    // Cleared before defPathIsDone, which gets its address and can raise it again.
    d->sNetPartialPathFlag = 0;
    int result = defPathIsDone(d, d->shieldPathFlag, 1, d->netSectionKind, &d->sNetPartialPathFlag);
    // Runs after the delivery above, so shapes already sent don't appear in the next partial net.
    d->net.clearRectPolyNPath();
    d->net.clearVia();
    return result;
  }
  return defPathIsDone(d, d->shieldPathFlag, 0, d->netSectionKind, &d->sNetPartialPathFlag);
}

void defSpecialShape(defrData* d, const char* word) { d->specialWireShape = word; }

int defSpecialMask(defrData* d, double mask) {
  defGate gate = defMaskGate(d, saturatingInt(mask), defLimitSNet);
  // A refused mask leaves the value as it was, which is 0 right after a stored shape.
  if (!gate.refused) d->specialNetMask = saturatingInt(mask);
  return gate.stop;
}

int defSpecialPolygonStart(defrData* d) {
  int stop = defVersionBelow(d, 5.6) ? specialError(d, defMsg::SpecialPolygonNeedsVersion56, {d->VersionNum}) : 0;
  // Points of an earlier shape must be gone before the polygon's own are collected, whatever the
  // version.
  d->geometries.Reset();
  return stop;
}

int defSpecialPolygon(defrData* d, const char* layer) {
  // A polygon below 5.6 is dropped here, even if its message was silenced at the start.
  if (defVersionBelow(d, 5.6) || !specialCallback(d)) return 0;
  d->net.addPolygon(layer, &d->geometries, &d->sNetPartialPathFlag, d->specialNetMask, d->specialWireType.c_str(),
                    d->specialWireShape.c_str(), d->specialWireShieldNet.c_str());
  resetShapeAttributes(d, true);
  return partialCheck(d);
}

int defSpecialRect(defrData* d, const char* layer, defrPoint first, defrPoint second) {
  if (defVersionBelow(d, 5.6))
    if (int stop = specialError(d, defMsg::SpecialRectNeedsVersion56, {d->VersionNum})) return stop;
  if (!specialCallback(d)) return 0;
  d->net.addRect(layer, first.x, first.y, second.x, second.y, &d->sNetPartialPathFlag, d->specialNetMask,
                 d->specialWireType.c_str(), d->specialWireShape.c_str(), d->specialWireShieldNet.c_str());
  resetShapeAttributes(d, false);
  return partialCheck(d);
}

int defSpecialViaStart(defrData* d) {
  return defVersionBelow(d, 5.8) ? specialError(d, defMsg::SpecialViaNeedsVersion58, {d->VersionNum}) : 0;
}

int defSpecialVia(defrData* d, const char* via, int orient) {
  if (defVersionBelow(d, 5.8) || !specialCallback(d)) return 0;
  // The via is placed at the points collected in d->geometries, with one mask and one set of
  // attributes for them all.
  d->net.addPts(via, orient, &d->geometries, &d->sNetPartialPathFlag, d->specialNetMask,
                d->specialWireType.c_str(), d->specialWireShape.c_str(), d->specialWireShieldNet.c_str());
  resetShapeAttributes(d, false);
  return partialCheck(d);
}

void defSpecialWidth(defrData* d, const char* layer, double width) {
  // From 5.5 the width is not stored and the warning doesn't depend on a callback.
  if (!defVersionBelow(d, 5.5))
    d->warning(defMsg::SpecialWidthObsolete);
  else if (specialCallback(d))
    d->net.setWidth(layer, width);
}

int defSpecialVoltage(defrData* d, const char* text) {
  // "1.5" gives the message and leaves the voltage unset, while "1500" is stored as 1500. The test
  // looks for a point only; other text goes on to saturatingAtoi.
  if (std::strchr(text, '.')) return specialError(d, defMsg::SpecialVoltageInvalid, {text});
  if (specialCallback(d)) d->net.setVoltage(saturatingAtoi(text));
  return 0;
}

void defSpecialSpacing(defrData* d, const char* layer, double spacing) {
  if (specialCallback(d)) d->net.setSpacing(layer, spacing);
}

void defSpecialSpacingRange(defrData* d, double min, double max) {
  if (specialCallback(d)) d->net.setRange(min, max);
}

void defSpecialSource(defrData* d, const char* word) {
  if (specialCallback(d)) d->net.setSource(word);
}

void defSpecialFixedBump(defrData* d) {
  if (specialCallback(d)) d->net.setFixedbump();
}

void defSpecialFrequency(defrData* d, double frequency) {
  if (specialCallback(d)) d->net.setFrequency(frequency);
}

void defSpecialOriginal(defrData* d, const char* name) {
  if (specialCallback(d)) d->net.setOriginal(name);
}

void defSpecialPattern(defrData* d, const char* word) {
  if (specialCallback(d)) d->net.setPattern(word);
}

void defSpecialWeight(defrData* d, double weight) {
  // The net takes a whole number here, so the weight is rounded, saturating at the int range.
  if (specialCallback(d)) d->net.setWeight(saturatingRound(weight));
}

void defSpecialCap(defrData* d, double cap) {
  // Follows the same version split as defSpecialWidth: a warning alone from 5.5, a stored value
  // below it.
  if (!defVersionBelow(d, 5.5))
    d->warning(defMsg::SpecialEstCapObsolete);
  else if (specialCallback(d))
    d->net.setCap(cap);
}

void defSpecialUse(defrData* d, const char* word) {
  if (specialCallback(d)) d->net.setUse(word);
}

void defSpecialStyle(defrData* d, double style) {
  if (specialCallback(d)) d->net.setStyle(saturatingInt(style));
}

}  // namespace LefDefParser
