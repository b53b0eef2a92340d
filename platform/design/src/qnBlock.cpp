// The top block: creation, its box and units, its attributes and its
// collections.

#include "qnMirror.h"
#include "qnPcells.h"

namespace Quillon_4 {

qnBlock* qnBlockObject::getBlock() const { return getDesign()->getTopBlock(); }

bool qnBlockObject::isBitNet() const { return qnDesignIndex::isNetType(getType()); }

bool qnBlockObject::isBitTerm() const { return qnDesignIndex::isTermType(getType()); }

bool qnBlockObject::isBlockage() const { return qnDesignIndex::isBlockageType(getType()); }

// A design holds at most one live block. When topBlock already leads to one, the call ends in
// nameTaken, which gets the cell's name because a block has no name of its own.
qnBlock* qnBlock::create(qnDesign* design, bool visibleToModule) {
  if (!design || !design->isValid()) throw qnError(qncInvalidArgument, "no design");
  design->checkWritable();
  qnDesign::Impl& impl = qnDesignIndex::of(design);
  if (qnDesignIndex::live<qnBlock>(design, impl.topBlock)) {
    qnString cell;
    design->getCellName(qnNativeNS(), cell);
    qnDesignIndex::nameTaken(design, "block", cell);
  }
  auto* block = qnDesignIndex::make<qnBlock>(design);
  // attr2 is the visibility flag, kept as 1 or 0. It and topBlock are both set before
  // placeTopModule runs, so that step already finds the finished block through the design.
  block->attr2 = visibleToModule ? 1 : 0;
  impl.topBlock = block->getId();
  design->setModified();
  qnDesignMirror::placeTopModule(design);
  return block;
}

// Takes the block's whole content with it. The mirror is told first, while the members still
// exist, and topBlock is cleared only after they are gone, so a later create finds the place free.
void qnBlock::onDestroy() {
  qnDesign* design = getDesign();
  qnDesignMirror::blockGoes(design);
  // Objects are destroyed while the walk over them is still running, so forEachObject has to cope
  // with removals, including those a member causes itself: a cluster, for one, destroys its
  // boundaries. The block skips itself because its own destruction is already under way.
  design->forEachObject([&](qnObject* o) {
    if (o != this && qnDesignIndex::isBlockMemberType(o->getType())) o->destroy();
  });
  if (qnDesignIndex::of(design).topBlock == getId()) qnDesignIndex::of(design).topBlock = 0;
  qnBlockObject::onDestroy();
}

// Nothing is cached: each call visits every object of the design and unites the boxes of the
// figures among them, so the cost grows with the design.
void qnBlock::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) {
    getDesign()->forEachObject([&](qnObject* o) {
      if (qnDesignIndex::isFigType(o->getType())) f(static_cast<const qnFig*>(o));
    });
  });
}

// getTech may open the library's technology on first use, so even this const getter can load a
// database. Without a technology the default for the design's view type applies.
qnUInt4 qnBlock::getDBUPerUU() const {
  const qnViewType* vt = getDesign()->getViewType();
  qnTech* tech = getDesign()->getTech();
  return tech ? tech->getDBUPerUU(vt) : qnTech::getDefaultDBUPerUU(vt);
}

qnUserUnits qnBlock::getUserUnits() const {
  const qnViewType* vt = getDesign()->getViewType();
  qnTech* tech = getDesign()->getTech();
  return tech ? tech->getUserUnits(vt) : qnTech::getDefaultUserUnits(vt);
}

void qnBlock::setEEQMaster(const qnString& name) {
  // The returned design is dropped; the call stands here for its checks, which have to come before
  // the change.
  qnDesignIndex::designOf(this);
  eeqMaster = name;
  getDesign()->setModified();
}

void qnBlock::setSymmetry(qnSymmetry symmetry) {
  qnDesignIndex::designOf(this);
  // Tested before attr1 is written, so a refused value leaves the old symmetry in place.
  if (!symmetry.isValid()) throw qnError(qncInvalidArgument, "symmetry");
  attr1 = qnUInt1(symmetry.getValue());
  getDesign()->setModified();
}

void qnBlock::setSitePattern(const qnSitePattern& pattern) {
  qnDesignIndex::designOf(this);
  sitePattern = pattern;
  getDesign()->setModified();
}

// Works in one direction only: nothing here turns the flag off again. A block that is already
// visible returns early and does not mark the design modified.
void qnBlock::setVisibleToModule() {
  qnDesignIndex::designOf(this);
  if (attr2) return;
  attr2 = 1;
  try {
    qnDesignMirror::placeTopModule(getDesign());
  } catch (...) {
    // If placing the top module fails, the flag goes back to 0, so that a later call tries again
    // instead of stopping at the early return.
    attr2 = 0;
    throw;
  }
  getDesign()->setModified();
}

// --- collections ----------------------------------------------------------------------------

namespace {

// Filters the whole database by type number. The block itself takes no part in the test, which is
// enough because a design has one block.
template <class T, class Pred>
qnCollection<T, qnBlock> ofBlock(const qnBlock* block, Pred pred) {
  return qnDesignIndex::byType<T, qnBlock>(block->getOwnerDatabase(), pred);
}

}  // namespace

// The int argument is ignored here and in the getters below that take one: getInsts(0) and
// getInsts(3) give the same collection.
qnCollection<qnInst, qnBlock> qnBlock::getInsts(int) const { return ofBlock<qnInst>(this, &qnDesignIndex::isInstType); }

qnCollection<qnTerm, qnBlock> qnBlock::getTerms(int) const { return ofBlock<qnTerm>(this, &qnDesignIndex::isTermType); }

qnCollection<qnNet, qnBlock> qnBlock::getNets(int) const { return ofBlock<qnNet>(this, &qnDesignIndex::isNetType); }

qnCollection<qnInstTerm, qnBlock> qnBlock::getInstTerms(int) const {
  return ofBlock<qnInstTerm>(this, [](qnUInt4 t) { return t == qncInstTermType; });
}

qnCollection<qnShape, qnBlock> qnBlock::getShapes(int) const {
  return ofBlock<qnShape>(this, &qnDesignIndex::isShapeType);
}

qnCollection<qnVia, qnBlock> qnBlock::getVias(int) const { return ofBlock<qnVia>(this, &qnDesignIndex::isViaType); }

qnCollection<qnBlockage, qnBlock> qnBlock::getBlockages() const {
  return ofBlock<qnBlockage>(this, &qnDesignIndex::isBlockageType);
}

qnCollection<qnBoundary, qnBlock> qnBlock::getBoundaries() const {
  return ofBlock<qnBoundary>(this, &qnDesignIndex::isBoundaryType);
}

qnCollection<qnPin, qnBlock> qnBlock::getPins() const {
  return ofBlock<qnPin>(this, [](qnUInt4 t) { return t == qncPinType; });
}

// The map is ordered by key, which is not the order handed out. Each header is paired with its
// first member, and inFirstUseOrder arranges the pairs by that. Instance headers go through
// addFamily, which fills the list itself, where the other header getters add one pair per header.
qnCollection<qnInstHeader, qnBlock> qnBlock::getInstHeaders() const {
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  for (const auto& [key, id] : qnDesignIndex::of(this).instHeaders) {
    auto* h = qnDesignIndex::at<qnInstHeader>(this, id);
    qnDesignPcells::addFamily(headers, h, qnDesignIndex::firstMember(h));
  }
  return qnDesignIndex::inFirstUseOrder<qnInstHeader, qnBlock>(headers);
}

// The list is built at the time of the call from the headers the map holds then.
qnCollection<qnLPPHeader, qnBlock> qnBlock::getLPPHeaders() const {
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  for (const auto& [key, id] : qnDesignIndex::of(this).lppHeaders) {
    auto* h = qnDesignIndex::at<qnLPPHeader>(this, id);
    headers.emplace_back(qnDesignIndex::firstMember(h), h);
  }
  return qnDesignIndex::inFirstUseOrder<qnLPPHeader, qnBlock>(headers);
}

qnCollection<qnLayerHeader, qnBlock> qnBlock::getLayerHeaders() const {
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  for (const auto& [key, id] : qnDesignIndex::of(this).layerHeaders) {
    auto* h = qnDesignIndex::at<qnLayerHeader>(this, id);
    headers.emplace_back(qnDesignIndex::firstMember(h), h);
  }
  return qnDesignIndex::inFirstUseOrder<qnLayerHeader, qnBlock>(headers);
}

}  // namespace Quillon_4
