// BLOCKAGES, SLOTS and FILLS data objects.
#include "defiBlockage.hpp"

#include "defiMisc.hpp"
#include "defiStore.hpp"

namespace LefDefParser {

namespace {
// A corner of a rectangle; a bad index is reported with the class's text and gives 0.
int rectCorner(const defiRectList& rects, int index, int which, defrData* data, defMsg badIndex) {
  if (rects.valid(index)) return rects.corner(index, which);
  static constexpr const char* names[] = {"xl", "yl", "xh", "yh"};
  if (defMsgNumber(badIndex))
    defiReport(data, badIndex, {index, rects.size()});
  else
    defiReport(data, badIndex, {names[which]});
  return 0;
}
}  // namespace

void defiRectList::print(FILE* f) const {
  for (const Rect& r : rects_)
    std::fprintf(f, "   RECT %d %d %d %d\n", r.corner[0], r.corner[1], r.corner[2], r.corner[3]);
}

void defiPointLists::add(defiGeometries* points) {
  defiPointList list;
  list.numPoints = points->numPoints();
  list.x = points_.ints(list.numPoints);
  list.y = points_.ints(list.numPoints);
  for (int i = 0; i < list.numPoints; ++i) points->points(i, &list.x[i], &list.y[i]);
  lists_.push_back(list);
}

void defiPointLists::clear() {
  lists_.clear();
  points_.reset();
}

void defiPointLists::release() {
  std::vector<defiPointList>().swap(lists_);
  points_.release();
}

void defiPointLists::print(FILE* f, const char* lineStart) const {
  for (const defiPointList& list : lists_) {
    std::fprintf(f, "%s", lineStart);
    for (int i = 0; i < list.numPoints; ++i) std::fprintf(f, "%d %d ", list.x[i], list.y[i]);
    std::fprintf(f, "\n");
  }
}

defiBlockage::defiBlockage(defrData* data) : ownerData_(data) { Init(); }

void defiBlockage::Init() {
  polygons_.clear();
  clear();
}

void defiBlockage::clear() {
  hasLayer_ = hasPlacement_ = hasComponent_ = hasSlots_ = hasFills_ = hasPushdown_ = hasExceptpgnet_ = hasSoft_ = 0;
  maxDensity_ = -1;
  minSpacing_ = -1;
  ruleWidth_ = -1;
  mask_ = 0;
  rects_.clear();
}

void defiBlockage::Destroy() {
  defiFreeText(layer_);
  defiFreeText(component_);
  layerCapacity_ = componentCapacity_ = 0;
  rects_.release();
  polygons_.release();
  clear();
}

void defiBlockage::setLayer(const char* name) { defiStoreName(layer_, layerCapacity_, hasLayer_, name, ownerData_); }

void defiBlockage::setComponent(const char* name) {
  defiStoreName(component_, componentCapacity_, hasComponent_, name, ownerData_);
}

int defiBlockage::corner(int index, int which) const {
  return rectCorner(rects_, index, which, ownerData_, defMsg::BlockageBadIndex);
}

void defiBlockage::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) {
    std::fprintf(f, "- LAYER %s", defiPrintable(layer_));
    if (hasComponent_) std::fprintf(f, " + COMPONENT %s", defiPrintable(component_));
    if (hasSlots_) std::fprintf(f, " + SLOTS");
    if (hasFills_) std::fprintf(f, " + FILLS");
    if (hasPushdown_) std::fprintf(f, " + PUSHDOWN");
    if (hasExceptpgnet_) std::fprintf(f, " + EXCEPTPGNET");
    std::fprintf(f, "\n");
  }
  if (hasPlacement_) {
    std::fprintf(f, "- PLACEMENT");
    if (hasComponent_) std::fprintf(f, " + COMPONENT %s", defiPrintable(component_));
    if (hasPushdown_) std::fprintf(f, " + PUSHDOWN");
    if (hasSoft_) std::fprintf(f, " + SOFT");
    if (hasPartial()) std::fprintf(f, " + PARTIAL %f", maxDensity_);
    std::fprintf(f, "\n");
  }
  rects_.print(f);
  polygons_.print(f, "   POLYGON ");
  std::fprintf(f, "\n");
}

defiSlot::defiSlot(defrData* data) : ownerData_(data) { Init(); }

void defiSlot::Init() {
  polygons_.clear();
  clear();
}

void defiSlot::clear() {
  hasLayer_ = 0;
  rects_.clear();
}

void defiSlot::Destroy() {
  defiFreeText(layer_);
  layerCapacity_ = 0;
  rects_.release();
  polygons_.release();
  clear();
}

void defiSlot::setLayer(const char* name) { defiStoreName(layer_, layerCapacity_, hasLayer_, name, ownerData_); }

int defiSlot::corner(int index, int which) const {
  return rectCorner(rects_, index, which, ownerData_, defMsg::SlotRectangleIndex);
}

void defiSlot::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) std::fprintf(f, "- LAYER %s\n", defiPrintable(layer_));
  rects_.print(f);
  polygons_.print(f, "   POLYGON ");
  std::fprintf(f, "\n");
}

defiFill::defiFill(defrData* data) : ownerData_(data) { Init(); }

void defiFill::Init() {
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
  defiFreeText(layer_);
  defiFreeText(via_);
  layerCapacity_ = viaCapacity_ = 0;
  rects_.release();
  polygons_.release();
  viaPoints_.release();
  clear();
}

void defiFill::setLayer(const char* name) { defiStoreName(layer_, layerCapacity_, hasLayer_, name, ownerData_); }

void defiFill::setVia(const char* name) { defiStoreName(via_, viaCapacity_, hasVia_, name, ownerData_); }

int defiFill::corner(int index, int which) const {
  return rectCorner(rects_, index, which, ownerData_, defMsg::FillBadIndex);
}

void defiFill::print(FILE* f) const {
  f = defiStream(f);
  if (hasLayer_) std::fprintf(f, "- LAYER %s", defiPrintable(layer_));
  if (layerMask()) std::fprintf(f, " + Mask %d", layerMask());
  if (hasLayerOpc_) std::fprintf(f, " + OPC");
  std::fprintf(f, "\n");
  rects_.print(f);
  polygons_.print(f, "   POLYGON ");
  std::fprintf(f, "\n");
  if (hasVia_) std::fprintf(f, "- VIA %s", defiPrintable(via_));
  if (mask_) std::fprintf(f, " + MASK %d%d%d", viaTopMask(), viaCutMask(), viaBottomMask());
  if (hasViaOpc_) std::fprintf(f, " + OPC");
  std::fprintf(f, "\n");
  viaPoints_.print(f, "   ");
  std::fprintf(f, "\n");
}

}  // namespace LefDefParser
