// Area halos and layer-range halos of instances.

#include "qnDesignPlacement.h"

#include <limits>

namespace Quillon_4 {

namespace {

// Puts halos around instances. A halo stores four distances, and its box and outline are worked
// out from the owner's current box on each call, so they follow the instance when it moves. Both
// create methods build through make, which checks its arguments before any object exists. Sums are
// formed in the wider type and clamped here, so a large distance stops at the coordinate limit
// instead of wrapping.
qnInt4 clamped(qnInt8 v) {
  return qnInt4(std::clamp<qnInt8>(v, std::numeric_limits<qnInt4>::min(), std::numeric_limits<qnInt4>::max()));
}

}  // namespace

template <class T>
T* qnHalo::make(qnInst* inst, qnBlockageType type, qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top) {
  if (!inst || !inst->isValid()) throw qnError(qncInvalidArgument, "a halo needs an instance");
  qnDesign* design = qnDesignPlacementIndex::writable(inst);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "blockage type");
  T* h = qnDesignIndex::make<T>(design);
  qnHalo* halo = h;
  // The point array is empty because getPoints derives the outline from the offsets.
  halo->init(type, qnPointArray(), inst);
  halo->offsets[0] = left;
  halo->offsets[1] = bottom;
  halo->offsets[2] = right;
  halo->offsets[3] = top;
  design->setModified();
  return h;
}

void qnHalo::getBBox(qnBox& box) const {
  box = qnBox();
  if (const qnInst* inst = getOwner()) {
    inst->getBBox(box);
    box.fix();
  }
  // Distances grow the box outward: a box from (0, 0) to (100, 50) with 10, 5, 10, 5 becomes (-10,
  // -5) to (110, 55).
  box = qnBox(clamped(qnInt8(box.left()) - offsets[0]), clamped(qnInt8(box.bottom()) - offsets[1]),
              clamped(qnInt8(box.right()) + offsets[2]), clamped(qnInt8(box.top()) + offsets[3]));
}

void qnHalo::getPoints(qnPointArray& out) const {
  qnBox b;
  getBBox(b);
  out = qnPointArray();
  out.append(qnPoint(b.left(), b.bottom()));
  out.append(qnPoint(b.left(), b.top()));
  out.append(qnPoint(b.right(), b.top()));
  out.append(qnPoint(b.right(), b.bottom()));
}

qnAreaHalo* qnAreaHalo::create(qnInst* inst, qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top) {
  // Applied again, as an update of a design does: the offsets change.
  if (qnAreaHalo* h = find(inst)) {
    h->getDesign()->checkWritable();
    h->offsets[0] = left;
    h->offsets[1] = bottom;
    h->offsets[2] = right;
    h->offsets[3] = top;
    h->getDesign()->setModified();
    return h;
  }
  return make<qnAreaHalo>(inst, qncPlacementBlockageType, left, bottom, right, top);
}

// Returns the first live area halo among the blockages the instance owns. A null instance gives
// null, so create falls through to make, which throws.
qnAreaHalo* qnAreaHalo::find(const qnInst* inst) {
  if (!inst || !inst->isValid()) return nullptr;
  const auto& owned = qnDesignIndex::of(inst).ownedBlockages;
  auto it = owned.find(inst->getId());
  if (it == owned.end()) return nullptr;
  for (qnUInt4 id : it->second) {
    auto* b = qnDesignIndex::live<qnBlockage>(inst, id);
    if (b && b->getType() == qncAreaHaloType) return static_cast<qnAreaHalo*>(b);
  }
  return nullptr;
}

void qnAreaHalo::setSoft(bool soft) {
  getDesign()->checkWritable();
  attr2 = qnUInt2(soft ? (attr2 | softBit) : (attr2 & ~softBit));
  getDesign()->setModified();
}

// Unlike an area halo, each call adds a new one, so an instance can have several.
qnLayerRangeHalo* qnLayerRangeHalo::create(qnInst* inst, qnBlockageType type, const qnIntRange& maskRange, qnInt4 left,
                                           qnInt4 bottom, qnInt4 right, qnInt4 top) {
  qnLayerRangeHalo* h = make<qnLayerRangeHalo>(inst, type, left, bottom, right, top);
  h->maskRange = maskRange;
  return h;
}

}  // namespace Quillon_4
