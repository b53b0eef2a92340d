/*
 * Builds one routed path at a time in the parser's path object, for both net sections. The point,
 * mask and via rules first store what they read in pathItem, and the action that follows moves it
 * into the path, so those calls must keep their order. Data is stored only while defCollecting
 * holds, but the tokenizer modes change regardless. A finished path goes to the net or the Path
 * callback through defPathIsDone, which empties the object for the next one.
 */
#include "defPathActions.hpp"

#include <cstring>

#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

// The words a path's first point lets the tokenizer find in name mode, and those of
// every later point.
constexpr unsigned kFirstPointWords =
    defWordBy | defWordDo | defWordNew | defWordStep | defWordOrient | defWordVirtualMask | defWordRect;
constexpr unsigned kPointWords = defWordBy | defWordDo | defWordNew | defWordStep | defWordOrient;

// The path's net callback: Net inside NETS, SNet inside SPECIALNETS.
bool sectionCallback(const defrData* d) {
  if (d->netSectionKind == 1) return defHasCallback<defrSlotNet>(d);
  if (d->netSectionKind == 2) return defHasCallback<defrSlotSNet>(d);
  // Outside both sections nothing is collected.
  return false;
}

// An error of a path counted by the net or special-net limit, then the error check.
int limitedError(defrData* d, defLimitKind kind, defMsg id, std::initializer_list<defFormatArg> args = {}) {
  // Once the limit holds the message back, the error check is skipped too and reading goes on.
  if (!defLimitedMessage(d, kind)) return 0;
  return defGrammarError(d, id, args);
}

void appendPoint(defrData* d) {
  const defrData::PathItem& p = d->pathItem;
  if (p.hasExt)
    d->path.addFlushPoint(p.x, p.y, p.ext);
  else
    d->path.addPoint(p.x, p.y);
}

void keepPoint(defrData* d, defrPoint point) {
  d->pathItem.x = point.x;
  d->pathItem.y = point.y;
  // Without this reset, a point would inherit the extension of the one before it.
  d->pathItem.hasExt = false;
}

}  // namespace

bool defCollecting(const defrData* d) { return d->collectPaths && sectionCallback(d); }

void defNetSectionOpen(defrData* d, int kind) {
  d->netSectionKind = kind;
  d->subnet.reset();
  d->shieldPathFlag = 0;
  d->path.clear();
}

int defPathIsDone(defrData* d, int shield, int reset, int netKind, int* fullFlag) {
  int result = 0;
  // The net takes the path only if addPathToNet is set and a Net or SNet callback exists; a
  // current subnet goes before the shield, and the shield before the plain wire. If neither this
  // branch nor the Path callback applies, the path is dropped.
  if ((defHasCallback<defrSlotNet>(d) || defHasCallback<defrSlotSNet>(d)) && d->settings->addPathToNet) {
    if (d->subnet)
      d->subnet->addWirePath(&d->path, reset, netKind, fullFlag);
    else if (shield)
      d->net.addShieldPath(&d->path, reset, netKind, fullFlag);
    else
      d->net.addWirePath(&d->path, reset, netKind, fullFlag);
  } else if (defHasCallback<defrSlotPath>(d)) {
    // The Path callback keeps the callback rule: a client's stop or failure ends the read.
    result = defCallback<defrSlotPath>(d, &d->path);
  }
  // The same object serves the next path, so a Path callback can rely on its contents only during
  // the call.
  d->path.Init();
  return result;
}

int defPathLayer(defrData* d, const char* name) {
  // One of these words in the layer's place means that the layer name is missing. It is reported
  // while collecting, and no layer is added.
  if (std::strcmp(name, "TAPER") == 0 || std::strcmp(name, "TAPERRULE") == 0) {
    int stop = defCollecting(d) ? limitedError(d, defLimitNet, defMsg::PathLayerMissing) : 0;
    defNameMode(d, 1);
    return stop;
  }
  if (defCollecting(d)) d->path.addLayer(name);
  defNameMode(d, 0);
  return 0;
}

void defPathTaper(defrData* d) {
  if (defCollecting(d)) d->path.setTaper();
}

void defPathTaperRule(defrData* d, const char* rule) {
  if (defCollecting(d)) d->path.addTaperRule(rule);
}

int defPathStyle(defrData* d, double style) {
  // Below 5.6 the style is never stored; it is only reported, and then only when paths are
  // collected for a net callback.
  if (defVersionBelow(d, 5.6)) {
    bool netCallback = defHasCallback<defrSlotNet>(d) || defHasCallback<defrSlotSNet>(d);
    if (d->collectPaths && netCallback) return limitedError(d, defLimitNet, defMsg::PathStyleNeedsVersion56, {d->VersionNum});
    return 0;
  }
  if (defCollecting(d)) d->path.addStyle(saturatingInt(style));
  return 0;
}

int defPathShape(defrData* d, const char* shape) {
  int stop = 0;
  if (defVersionBelow(d, 5.7) && std::strcmp(shape, "FILLWIREOPC") == 0 && d->collectPaths)
    stop = limitedError(d, defLimitFill, defMsg::PathFillWireOpcNeedsVersion57, {d->VersionNum});
  // The shape is added even if the version message above was raised.
  if (defCollecting(d)) d->path.addShape(shape);
  return stop;
}

void defPathPt(defrData* d, double x, double y) { keepPoint(d, defPoint(d, x, y)); }
void defPathPtStarX(defrData* d, double y) { keepPoint(d, defPointStarX(d, y)); }
void defPathPtStarY(defrData* d, double x) { keepPoint(d, defPointStarY(d, x)); }
void defPathPtStarStar(defrData* d) { keepPoint(d, defPointStarStar(d)); }

// Must follow its point, since keepPoint clears hasExt.
void defPathExt(defrData* d, double ext) {
  d->pathItem.ext = saturatingRound(ext);
  d->pathItem.hasExt = true;
}

void defPathFirstPoint(defrData* d) {
  if (defCollecting(d)) appendPoint(d);
  defNameModeKeepNumbers(d, defNamesToEnd);
  defModeWords(d, kFirstPointWords, 1);
}

void defPathPoint(defrData* d, int masked) {
  // A refused mask drops its point as well. An accepted one is added ahead of the point.
  if (defCollecting(d) && (!masked || d->pathItem.maskAccepted)) {
    if (masked) d->path.addMask(d->pathItem.mask);
    appendPoint(d);
  }
  defNameModeKeepNumbers(d, defNamesToEnd);
  defModeWords(d, kPointWords, 1);
}

// Keeps the mask and the gate's verdict for the next masked point, via or rectangle; the verdict
// is separate from the stop result.
int defPathMask(defrData* d, double mask) {
  d->pathItem.mask = saturatingInt(mask);
  defGate gate = defMaskGate(d, d->pathItem.mask, defLimitSNet);
  d->pathItem.maskAccepted = !gate.refused;
  return gate.stop;
}

// Keeps the name's pointer, so the text must last until defPathVia. It also clears viaArray, so
// defPathViaArray has to be called after it.
void defPathViaName(defrData* d, const char* name, int orient) {
  defrData::PathItem& p = d->pathItem;
  p.via = name;
  p.viaOrient = orient;
  p.viaArray = false;
}

void defPathViaArray(defrData* d, double numX, double numY, double stepX, double stepY) {
  defrData::PathItem& p = d->pathItem;
  p.viaArray = true;
  p.numX = saturatingInt(numX);
  p.numY = saturatingInt(numY);
  p.stepX = saturatingInt(stepX);
  p.stepY = saturatingInt(stepY);
}

int defPathVia(defrData* d, int masked) {
  const defrData::PathItem& p = d->pathItem;
  // A via with a refused mask is skipped entirely, before any other check.
  if (masked && !p.maskAccepted) return 0;
  if (!p.viaArray) {
    if (!defCollecting(d)) return 0;
    // A via named TAPER after a point is the taper of the path, masked or not.
    if (p.viaOrient < 0 && std::strcmp(p.via, "TAPER") == 0) {
      d->path.setTaper();
      return 0;
    }
    if (masked) d->path.addViaMask(p.mask);
    d->path.addVia(p.via);
    // A negative orientation means that none was given.
    if (p.viaOrient >= 0) d->path.addViaRotation(p.viaOrient);
    return 0;
  }
  bool special = d->collectPaths && defHasCallback<defrSlotSNet>(d);
  if (!masked && defVersionBelow(d, 5.5) && special)
    if (int stop = limitedError(d, defLimitNet, defMsg::PathViaDoNeedsVersion55, {d->VersionNum})) return stop;
  // A count of 0 in either direction is an error: 0 by 4 reports it, 1 by 4 does not. If the
  // report does not stop the read, the via is still added below.
  if ((p.numX == 0 || p.numY == 0) && special)
    if (int stop = limitedError(d, defLimitNet, defMsg::PathViaDoZero)) return stop;
  // Only SPECIALNETS stores a via array; inside NETS it is reported as an error instead.
  if (d->netSectionKind == 2 && defCollecting(d)) {
    if (masked) d->path.addViaMask(p.mask);
    d->path.addVia(p.via);
    if (p.viaOrient >= 0) d->path.addViaRotation(p.viaOrient);
    d->path.addViaData(p.numX, p.numY, p.stepX, p.stepY);
  } else if (d->netSectionKind == 1 && d->collectPaths && defHasCallback<defrSlotNet>(d)) {
    return limitedError(d, defLimitNet, defMsg::PathViaDoInNets);
  }
  return 0;
}

int defPathVirtual(defrData* d) {
  // Uses the coordinates that the preceding point rule kept. They are stored before the version
  // check, so an older version's path has the point too.
  if (defCollecting(d)) d->path.addVirtualPoint(d->pathItem.x, d->pathItem.y);
  if (defVersionBelow(d, 5.8) && defHasCallback<defrSlotSNet>(d))
    return limitedError(d, defLimitSNet, defMsg::PathVirtualNeedsVersion58, {d->VersionNum});
  return 0;
}

int defPathRect(defrData* d, int masked, double x1, double y1, double x2, double y2) {
  // A refused mask leaves out the rectangle, but the version check below still runs.
  if (defCollecting(d) && (!masked || d->pathItem.maskAccepted)) {
    if (masked) d->path.addMask(d->pathItem.mask);
    d->path.addViaRect(saturatingInt(x1), saturatingInt(y1), saturatingInt(x2), saturatingInt(y2));
  }
  if (defVersionBelow(d, 5.8) && defHasCallback<defrSlotSNet>(d))
    return limitedError(d, defLimitSNet, defMsg::PathRectNeedsVersion58, {d->VersionNum});
  return 0;
}

// Clears only two word flags. Those for by, do, new, step and orient stay on until the end of the
// wiring clears them.
void defPathEnd(defrData* d) {
  defNameModeKeepNumbers(d, 0);
  defModeWords(d, defWordVirtualMask | defWordRect, 0);
}

}  // namespace LefDefParser
