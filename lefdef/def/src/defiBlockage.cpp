// BLOCKAGES, SLOTS and FILLS data objects.
#include "defiBlockage.hpp"

#include "defiMisc.hpp"
#include "defiReport.hpp"

namespace LefDefParser {

namespace {
constexpr int blockageFirstRects = 2;
constexpr int slotAndFillFirstRects = 1;
constexpr int firstPointLists = 2;

// A corner of a rectangle; a bad index is reported with the class's text and gives 0.
int rectCorner(const defiRects& rects, int index, int which, defrData* data, defMsg badIndex) {
  // The order fixes the meaning of which: 0 to 3 for xl, yl, xh, yh. The names below follow the
  // same order, and callers must stay within 0 to 3.
  const int* corners[] = {rects.xl(), rects.yl(), rects.xh(), rects.yh()};
  if (rects.has(index)) return corners[which][index];
  static constexpr const char* names[] = {"xl", "yl", "xh", "yh"};
  // A message with a number takes the index and the count of rectangles, one without takes the
  // name of the corner.
  if (defMsgNumber(badIndex))
    defiReport(data, badIndex, {index, rects.size()});
  else
    defiReport(data, badIndex, {names[which]});
  return 0;
}

void addPointList(defiPool<defiPolygonPoints>& lists, defiGeometries* points) {
  // Fills a new pool entry from the collector, so points must not be null.
  lists.append(firstPointLists).assign(*points);
}

void printRects(FILE* f, const defiRects& rects) {
  for (int i = 0; i < rects.size(); ++i)
    std::fprintf(f, "   RECT %d %d %d %d\n", rects.xl()[i], rects.yl()[i], rects.xh()[i], rects.yh()[i]);
}

void printPointLists(FILE* f, const defiPool<defiPolygonPoints>& lists, const char* lineStart) {
  for (const defiPolygonPoints& points : lists) {
    defiPointList list = points.list();
    // One line per list: for polygons with points (0,0) and (5,0) it reads POLYGON 0 0 5 0.
    std::fprintf(f, "%s", lineStart);
    for (int i = 0; i < list.numPoints; ++i) std::fprintf(f, "%d %d ", list.x[i], list.y[i]);
    std::fprintf(f, "\n");
  }
}
}  // namespace

defiBlockage::defiBlockage(defrData* data) : ownerData_(data) { Init(); }

void defiBlockage::Init() {
  // clear leaves the polygons alone, so Init has to empty them itself for a fresh start.
  polygons_.clear();
  clear();
}

void defiBlockage::clear() {
  hasLayer_ = hasPlacement_ = hasComponent_ = hasSlots_ = hasFills_ = hasPushdown_ = hasExceptpgnet_ = hasSoft_ = 0;
  // -1 stands for a density, spacing or width that was not given, and 0 for no mask.
  maxDensity_ = -1;
  minSpacing_ = -1;
  ruleWidth_ = -1;
  mask_ = 0;
  rects_.clear();
}

void defiBlockage::Destroy() {
  layer_.release();
  component_.release();
  rects_.release();
  polygons_.release();
  // Comes last so that no flag still announces a name whose text has been released.
  clear();
}

void defiBlockage::setLayer(const char* name) {
  // Sets the flag along with the name: clear drops only the flag and leaves the old text in
  // layer_.
  layer_.assignName(name, ownerData_);
  hasLayer_ = 1;
}

void defiBlockage::setComponent(const char* name) {
  component_.assignName(name, ownerData_);
  hasComponent_ = 1;
}

void defiBlockage::addRect(int xl, int yl, int xh, int yh) { rects_.append(xl, yl, xh, yh, blockageFirstRects); }
void defiBlockage::addPolygon(defiGeometries* points) { addPointList(polygons_, points); }

int defiBlockage::corner(int index, int which) const {
  return rectCorner(rects_, index, which, ownerData_, defMsg::BlockageBadIndex);
}

void defiBlockage::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) {
    std::fprintf(f, "- LAYER %s", defiPrintable(layerName()));
    if (hasComponent_) std::fprintf(f, " + COMPONENT %s", defiPrintable(layerComponentName()));
    if (hasSlots_) std::fprintf(f, " + SLOTS");
    if (hasFills_) std::fprintf(f, " + FILLS");
    if (hasPushdown_) std::fprintf(f, " + PUSHDOWN");
    if (hasExceptpgnet_) std::fprintf(f, " + EXCEPTPGNET");
    std::fprintf(f, "\n");
  }
  // Component and pushdown are shared by both kinds, so they are printed under whichever of the
  // layer and placement flags is set.
  if (hasPlacement_) {
    std::fprintf(f, "- PLACEMENT");
    if (hasComponent_) std::fprintf(f, " + COMPONENT %s", defiPrintable(placementComponentName()));
    if (hasPushdown_) std::fprintf(f, " + PUSHDOWN");
    if (hasSoft_) std::fprintf(f, " + SOFT");
    if (hasPartial()) std::fprintf(f, " + PARTIAL %f", maxDensity_);
    std::fprintf(f, "\n");
  }
  // The shapes belong to either kind and are printed without looking at the flags.
  printRects(f, rects_);
  printPointLists(f, polygons_, "   POLYGON ");
  std::fprintf(f, "\n");
}

defiSlot::defiSlot(defrData* data) : ownerData_(data) { Init(); }

void defiSlot::Init() {
  // Emptied here because clear resets just the layer flag and the rectangles.
  polygons_.clear();
  clear();
}

void defiSlot::clear() {
  hasLayer_ = 0;
  rects_.clear();
}

void defiSlot::Destroy() {
  layer_.release();
  rects_.release();
  polygons_.release();
  clear();
}

void defiSlot::setLayer(const char* name) {
  layer_.assignName(name, ownerData_);
  hasLayer_ = 1;
}

void defiSlot::addRect(int xl, int yl, int xh, int yh) { rects_.append(xl, yl, xh, yh, slotAndFillFirstRects); }
void defiSlot::addPolygon(defiGeometries* points) { addPointList(polygons_, points); }

int defiSlot::corner(int index, int which) const {
  // Slots have their own message; rectCorner picks its arguments and gives 0 for a bad index.
  return rectCorner(rects_, index, which, ownerData_, defMsg::SlotRectangleIndex);
}

void defiSlot::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) std::fprintf(f, "- LAYER %s\n", defiPrintable(layerName()));
  printRects(f, rects_);
  printPointLists(f, polygons_, "   POLYGON ");
  std::fprintf(f, "\n");
}

defiFill::defiFill(defrData* data) : ownerData_(data) { Init(); }

void defiFill::Init() {
  // Polygons and via points both outlive clear, so a full restart of the object goes through here.
  polygons_.clear();
  viaPoints_.clear();
  clear();
}

void defiFill::clear() {
  hasLayer_ = hasLayerOpc_ = hasVia_ = hasViaOpc_ = 0;
  rects_.clear();
  mask_ = 0;
}

void defiFill::Destroy() {
  layer_.release();
  via_.release();
  rects_.release();
  polygons_.release();
  viaPoints_.release();
  clear();
}

void defiFill::setLayer(const char* name) {
  layer_.assignName(name, ownerData_);
  hasLayer_ = 1;
}

void defiFill::setVia(const char* name) {
  via_.assignName(name, ownerData_);
  hasVia_ = 1;
}

void defiFill::addRect(int xl, int yl, int xh, int yh) { rects_.append(xl, yl, xh, yh, slotAndFillFirstRects); }
void defiFill::addPolygon(defiGeometries* points) { addPointList(polygons_, points); }
// Via positions go to their own list, apart from the polygon outlines, and are printed after the
// VIA name.
void defiFill::addPts(defiGeometries* points) { addPointList(viaPoints_, points); }

int defiFill::corner(int index, int which) const {
  return rectCorner(rects_, index, which, ownerData_, defMsg::FillBadIndex);
}

void defiFill::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) std::fprintf(f, "- LAYER %s", defiPrintable(layerName()));
  if (layerMask()) std::fprintf(f, " + Mask %d", layerMask());
  if (hasLayerOpc_) std::fprintf(f, " + OPC");
  // Ends the line even when there was no layer, so the layer part and the via part stay on
  // separate lines.
  std::fprintf(f, "\n");
  printRects(f, rects_);
  printPointLists(f, polygons_, "   POLYGON ");
  std::fprintf(f, "\n");
  if (hasVia_) std::fprintf(f, "- VIA %s", defiPrintable(viaName()));
  // Tested as a whole but printed digit by digit: top 1, cut 0 and bottom 2 appear as 102.
  if (mask_) std::fprintf(f, " + MASK %d%d%d", viaTopMask(), viaCutMask(), viaBottomMask());
  if (hasViaOpc_) std::fprintf(f, " + OPC");
  std::fprintf(f, "\n");
  // Each list of via points takes a line of its own, without the POLYGON word.
  printPointLists(f, viaPoints_, "   ");
  std::fprintf(f, "\n");
}

}  // namespace LefDefParser
