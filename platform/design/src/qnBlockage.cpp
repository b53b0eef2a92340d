// Blockages, boundaries, and the layer and layer-purpose headers.

#include "qnDesignImpl.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// Runs before a setter touches a field, so that a read-only design throws with the object
// unchanged; changed() follows once the new value is in place.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

// Supplies the name for the error about a second boundary of a kind. For a scratch design this is
// its scratch name.
qnString cellOf(const qnBlockObject* o) {
  qnString cell;
  o->getDesign()->getCellName(qnNativeNS(), cell);
  return cell;
}

}  // namespace

// --- blockages ------------------------------------------------------------------------------

void qnBlockage::init(qnBlockageType type, const qnPointArray& p, qnInst* owner) {
  attr1 = qnUInt1(type.getValue());
  points = p;
  // Ownership is recorded on both sides: the blockage keeps the instance's id, and the design
  // keeps a list of blockage ids per instance. onDestroy has to undo the second, or the list would
  // name a blockage that is gone.
  if (owner) {
    ownerId = owner->getId();
    qnDesignIndex::of(this).ownedBlockages[ownerId].push_back(getId());
  }
}

// The arguments are checked before make, so a refused call leaves no half-built blockage in the
// design.
qnLayerBlockage* qnLayerBlockage::create(qnBlock* block, qnBlockageType type, qnUInt4 layerNum,
                                         const qnPointArray& points, qnInst* owner) {
  qnDesign* design = qnDesignIndex::designOf(block);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "blockage type");
  qnDesignIndex::checkSame(block, owner, "instance");
  auto* b = qnDesignIndex::make<qnLayerBlockage>(design);
  b->init(type, points, owner);
  // The layer number has to be set before joinLayerHeader, which is given nothing but the blockage
  // and must read the layer from it.
  b->layerNum = layerNum;
  qnDesignIndex::joinLayerHeader(b);
  design->setModified();
  return b;
}

qnAreaBlockage* qnAreaBlockage::create(qnBlock* block, const qnPointArray& points, qnInst* owner) {
  qnDesign* design = qnDesignIndex::designOf(block);
  qnDesignIndex::checkSame(block, owner, "instance");
  auto* b = qnDesignIndex::make<qnAreaBlockage>(design);
  // The type is fixed to placement, so there is none to check, and with no layer there is no
  // header to join.
  b->init(qncPlacementBlockageType, points, owner);
  design->setModified();
  return b;
}

// Gives null for a blockage without an owner, whose ownerId is 0.
qnInst* qnBlockage::getOwner() const { return qnDesignIndex::live<qnInst>(this, ownerId); }

void qnBlockage::setPoints(const qnPointArray& p) {
  changing(this);
  // Both halo types are refused before the points change. The test is on the object's type, so it
  // also holds when the caller has just a qnBlockage pointer.
  if (getType() == qncAreaHaloType || getType() == qncLayerRangeHaloType)
    throw qnError(qncInvalidArgument, "a halo's points follow its instance");
  points = p;
  changed(this);
}

void qnBlockage::setDensity(float d) {
  changing(this);
  density = d;
  changed(this);
}

namespace {

// Changes one flag and keeps the rest: with bits 0101, turning on 0010 gives 0111, and turning off
// 0100 gives 0001. The cast is needed because the bit operators widen their operands to int.
void setBit(qnUInt2& bits, qnUInt2 bit, bool on) { bits = qnUInt2(on ? (bits | bit) : (bits & ~bit)); }

}  // namespace

// attr2 is shared by the flags of this class and of the derived blockages, so a new bit in a
// derived class must not overlap pushedDownBit.
void qnBlockage::setPushedDown(bool pushedDown) {
  changing(this);
  setBit(attr2, pushedDownBit, pushedDown);
  changed(this);
}

// Takes this id out of the owner's list. The owner's entry may already be gone, and then there is
// nothing to remove.
void qnBlockage::onDestroy() {
  if (ownerId) {
    auto& owned = qnDesignIndex::of(this).ownedBlockages;
    auto it = owned.find(ownerId);
    if (it != owned.end()) {
      std::vector<qnUInt4>& v = it->second;
      // The other ids keep their order: removing 9 from 7, 9, 12 leaves 7, 12.
      v.erase(std::remove(v.begin(), v.end(), getId()), v.end());
      // An empty list is dropped, so an instance has an entry only while it owns a blockage.
      if (v.empty()) owned.erase(it);
    }
  }
  qnFig::onDestroy();
}

qnLayerHeader* qnLayerBlockage::getLayerHeader() const {
  return qnDesignIndex::live<qnLayerHeader>(this, layerHeaderId);
}

void qnLayerBlockage::setSpacing(qnUInt4 s) {
  changing(this);
  spacing = s;
  // The bit records that a spacing was given, which keeps an explicit 0 apart from a spacing never
  // set. The effective width below works the same way.
  setBit(attr2, spacingBit, true);
  changed(this);
}

void qnLayerBlockage::setEffectiveWidth(qnUInt4 w) {
  changing(this);
  effectiveWidth = w;
  setBit(attr2, effectiveWidthBit, true);
  changed(this);
}

void qnLayerBlockage::setAllowPGNet(bool allow) {
  changing(this);
  setBit(attr2, allowPGNetBit, allow);
  changed(this);
}

void qnLayerBlockage::onDestroy() {
  // The header is left first, while the blockage is still intact; the base class then ends the
  // ownership.
  qnDesignIndex::leaveLayerHeader(this);
  qnBlockage::onDestroy();
}

void qnAreaBlockage::setSoft(bool soft) {
  changing(this);
  setBit(attr2, softBit, soft);
  changed(this);
}

// --- boundaries -----------------------------------------------------------------------------

void qnBoundary::setPoints(const qnPointArray& p) {
  changing(this);
  points = p;
  changed(this);
}

void qnBoundary::onDestroy() {
  qnDesign::Impl& impl = qnDesignIndex::of(this);
  // Each slot is cleared only if it names this boundary. Destroying an area boundary, which has no
  // slot, therefore leaves the other two alone.
  if (impl.prBoundary == getId()) impl.prBoundary = 0;
  if (impl.snapBoundary == getId()) impl.snapBoundary = 0;
  qnFig::onDestroy();
}

// Shared by the three boundary kinds. The argument single points to the Impl field that holds the
// id of a kind allowed once per design; null means the kind may occur many times, and both the
// test and the registration are skipped.
template <class T>
T* qnDesignIndex::makeBoundary(qnBlock* block, const qnPointArray& points, qnUInt4 qnDesign::Impl::*single,
                               const char* kind) {
  qnDesign* design = designOf(block);
  qnDesign::Impl& impl = of(design);
  if (single && live<qnBoundary>(design, impl.*single)) nameTaken(design, kind, cellOf(block));
  T* b = make<T>(design);
  static_cast<qnBoundary*>(b)->points = points;
  if (single) impl.*single = b->getId();
  design->setModified();
  return b;
}

qnPRBoundary* qnPRBoundary::create(qnBlock* block, const qnPointArray& points) {
  return qnDesignIndex::makeBoundary<qnPRBoundary>(block, points, &qnDesign::Impl::prBoundary, "PR boundary");
}

// A null or invalid block gives null here instead of an error.
qnPRBoundary* qnPRBoundary::find(const qnBlock* block) {
  if (!block || !block->isValid()) return nullptr;
  return qnDesignIndex::live<qnPRBoundary>(block, qnDesignIndex::of(block).prBoundary);
}

qnSnapBoundary* qnSnapBoundary::create(qnBlock* block, const qnPointArray& points) {
  return qnDesignIndex::makeBoundary<qnSnapBoundary>(block, points, &qnDesign::Impl::snapBoundary, "snap boundary");
}

qnSnapBoundary* qnSnapBoundary::find(const qnBlock* block) {
  if (!block || !block->isValid()) return nullptr;
  return qnDesignIndex::live<qnSnapBoundary>(block, qnDesignIndex::of(block).snapBoundary);
}

qnAreaBoundary* qnAreaBoundary::create(qnBlock* block, const qnString& name, const qnPointArray& points) {
  // The null slot allows several area boundaries, and their names are not compared, so two may
  // carry the same one.
  auto* b = qnDesignIndex::makeBoundary<qnAreaBoundary>(block, points, nullptr, "area boundary");
  b->name = name;
  return b;
}

// --- headers --------------------------------------------------------------------------------

qnLPPHeader* qnLPPHeader::find(const qnBlock* block, qnUInt4 layerNum, qnUInt4 purposeNum) {
  if (!block || !block->isValid()) return nullptr;
  const auto& map = qnDesignIndex::of(block).lppHeaders;
  // The key has the layer in the upper 32 bits and the purpose in the lower: layer 3 with purpose
  // 7 gives 12884901895. The layer is widened before the shift, since shifting a 32-bit value by
  // 32 is undefined. Code that fills the map must build the key the same way.
  auto it = map.find((qnUInt8(layerNum) << 32) | purposeNum);
  return it == map.end() ? nullptr : qnDesignIndex::live<qnLPPHeader>(block, it->second);
}

// Looked up by number on each call, so the header holds no pointer that could outlive the
// technology. Null if there is no technology or it lacks the layer.
qnLayer* qnLPPHeader::getLayer() const {
  qnTech* tech = getDesign()->getTech();
  return tech ? qnLayer::find(tech, layerNum) : nullptr;
}

qnPurpose* qnLPPHeader::getPurpose() const {
  qnTech* tech = getDesign()->getTech();
  return tech ? qnPurpose::find(tech, purposeNum) : nullptr;
}

qnLayerHeader* qnLPPHeader::getLayerHeader() const { return qnDesignIndex::live<qnLayerHeader>(this, layerHeaderId); }

// Follows the chain that starts at this header, so the cost depends on the header's own shapes and
// not on the size of the design. The int argument is ignored.
qnCollection<qnShape, qnLPPHeader> qnLPPHeader::getShapes(int) const {
  return qnDesignIndex::byChain<qnShape, qnLPPHeader, qnDesignIndex::LPPShapes>(this, shapes, &qnDesignIndex::any);
}

void qnLPPHeader::getShapeBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignIndex::LPPShapes::forEach(*getOwnerDatabase(), shapes, f); });
}

qnLayerHeader* qnLayerHeader::find(const qnBlock* block, qnUInt4 layerNum) {
  if (!block || !block->isValid()) return nullptr;
  const auto& map = qnDesignIndex::of(block).layerHeaders;
  auto it = map.find(layerNum);
  return it == map.end() ? nullptr : qnDesignIndex::live<qnLayerHeader>(block, it->second);
}

qnLayer* qnLayerHeader::getLayer() const {
  qnTech* tech = getDesign()->getTech();
  return tech ? qnLayer::find(tech, layerNum) : nullptr;
}

// lppHeaders holds ids in its own order; as in the block's getters, the result is arranged by
// first member instead.
qnCollection<qnLPPHeader, qnLayerHeader> qnLayerHeader::getLPPHeaders() const {
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  for (qnUInt4 id : lppHeaders) {
    auto* h = qnDesignIndex::at<qnLPPHeader>(this, id);
    headers.emplace_back(qnDesignIndex::firstMember(h), h);
  }
  return qnDesignIndex::inFirstUseOrder<qnLPPHeader, qnLayerHeader>(headers);
}

qnCollection<qnBlockage, qnLayerHeader> qnLayerHeader::getBlockages() const {
  return qnDesignIndex::byChain<qnBlockage, qnLayerHeader, qnDesignIndex::LayerBlockages>(this, blockages,
                                                                                          &qnDesignIndex::any);
}

// Unites the shapes of every purpose on this layer and leaves the blockages out; getBBox below is
// the one that adds them.
void qnLayerHeader::getShapeBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) {
    for (qnUInt4 id : lppHeaders)
      qnDesignIndex::LPPShapes::forEach(*getOwnerDatabase(),
                                        qnDesignIndex::shapesOf(qnDesignIndex::at<qnLPPHeader>(this, id)), f);
  });
}

void qnLayerHeader::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) {
    for (qnUInt4 id : lppHeaders)
      qnDesignIndex::LPPShapes::forEach(*getOwnerDatabase(),
                                        qnDesignIndex::shapesOf(qnDesignIndex::at<qnLPPHeader>(this, id)), f);
    qnDesignIndex::LayerBlockages::forEach(*getOwnerDatabase(), blockages, f);
  });
}

}  // namespace Quillon_4
