// Scan chains, their sets and the sets' members.

#include "qnDesignPlacement.h"

namespace Quillon_4 {

namespace {

// Setters call this before they change a field, and changed() once the field is written.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

qnUInt4 nameOf(const qnDesign* design, qnUInt4 id) { return qnDesignScanChains::nameOf(design, id); }

// A start or stop point: a terminal or an instance terminal of the block.
qnUInt4 endPoint(const qnObject* owner, const qnBlockObject* point, const char* kind) {
  // No point is stored as id 0. Any other point must pass checkSame against the owner and be a
  // terminal or instance terminal, or this throws; create and the two setters all go through here,
  // so the rule is the same for each.
  if (!point) return 0;
  qnDesignIndex::checkSame(owner, point, kind);
  const qnUInt4 t = point->getType();
  if (!qnDesignIndex::isTermType(t) && t != qncInstTermType)
    throw qnError(qncInvalidArgument, "a scan chain starts and stops at terminals or instance terminals");
  return point->getId();
}

}  // namespace

// --- chains ---------------------------------------------------------------------------------

qnScanChain* qnScanChain::create(qnBlock* block, const qnString& name, qnBlockObject* start, qnBlockObject* stop,
                                 const qnString& partitionName, int maxBits) {
  qnDesign* design = qnDesignIndex::designOf(block);
  // Both points and the name are settled before make, so an error in any of them leaves no
  // unfinished chain behind.
  const qnUInt4 startId = endPoint(block, start, "start");
  const qnUInt4 stopId = endPoint(block, stop, "stop");
  const qnUInt4 nameId =
      qnDesignPlacementIndex::newName(design, &qnDesignPlacement::scanChainsByName, name, "scan chain",
                                      [design](qnUInt4 id) { return nameOf(design, id); });
  auto* c = qnDesignIndex::make<qnScanChain>(design);
  c->nameId = nameId;
  c->startId = startId;
  c->stopId = stopId;
  c->partitionName = partitionName;
  c->maxBits = maxBits;
  // Makes the chain findable by name; onDestroy takes the entry out again.
  qnDesignPlacementIndex::index(c, &qnDesignPlacement::scanChainsByName, nameId);
  design->setModified();
  return c;
}

// A null or invalid block gives null and does not throw.
qnScanChain* qnScanChain::find(const qnBlock* block, const qnString& name) {
  if (!block || !block->isValid()) return nullptr;
  const qnDesign* design = block->getDesign();
  return qnDesignIndex::at<qnScanChain>(
      block, qnDesignPlacementIndex::findByName(design, &qnDesignPlacement::scanChainsByName, qnNameView(name),
                                                [design](qnUInt4 id) { return nameOf(design, id); }));
}

void qnScanChain::getName(qnString& name) const { name = qnDesignPlacementIndex::nameText(this, nameId); }

void qnScanChain::setPartitionName(const qnString& name) {
  changing(this);
  partitionName = name;
  changed(this);
}

void qnScanChain::setMaxBits(int bits) {
  changing(this);
  maxBits = bits;
  changed(this);
}

// The chain holds ids, not pointers, and resolves them on each call. An id of 0 means that no
// start was set.
qnBlockObject* qnScanChain::getStartObject() const { return qnDesignIndex::live<qnBlockObject>(this, startId); }

void qnScanChain::setStartObject(qnBlockObject* start) {
  changing(this);
  // endPoint throws before the assignment happens, so a rejected object leaves the old start in
  // place. Passing null clears it.
  startId = endPoint(this, start, "start");
  changed(this);
}

qnBlockObject* qnScanChain::getStopObject() const { return qnDesignIndex::live<qnBlockObject>(this, stopId); }

void qnScanChain::setStopObject(qnBlockObject* stop) {
  changing(this);
  // Works as for the start: null clears the stop, and a rejected object leaves the old one.
  stopId = endPoint(this, stop, "stop");
  changed(this);
}

// The matching sets are gathered into a new list during the call, so sets added to the chain later
// do not show up in a collection already returned.
qnCollection<qnScanChainSet, qnScanChain> qnScanChain::getScanChainSets(qnScanChainSetType type) const {
  auto list = std::make_shared<qnObjectList>();
  qnDesignScanChains::Sets::forEach(*getOwnerDatabase(), sets, [&](qnScanChainSet* s) {
    if (s->getScanChainSetType() == type.getValue()) list->append(s);
  });
  return qnCollection<qnScanChainSet, qnScanChain>(std::shared_ptr<const qnObjectList>(list));
}

// A chain owns its sets, and destroying it destroys them and, through them, their members. Each
// set unlinks itself from this chain as it goes, so the list changes during the walk. The name
// leaves the index afterwards, while nameId can still be read.
void qnScanChain::onDestroy() {
  qnDesignScanChains::Sets::forEach(*getOwnerDatabase(), sets, [](qnScanChainSet* s) { s->destroy(); });
  qnDesignPlacementIndex::unindex(this, &qnDesignPlacement::scanChainsByName, nameId);
  qnBlockObject::onDestroy();
}

qnCollection<qnScanChain, qnBlock> qnBlock::getScanChains() const {
  return qnDesignIndex::byType<qnScanChain, qnBlock>(getOwnerDatabase(),
                                                     [](qnUInt4 t) { return t == qncScanChainType; });
}

// --- sets -----------------------------------------------------------------------------------

qnScanChainSet* qnScanChainSet::create(qnScanChain* chain, qnScanChainSetType type) {
  // The chain is tested before anything is read from it, since the design is reached through it.
  if (!chain || !chain->isValid()) throw qnError(qncInvalidArgument, "a scan-chain set needs a scan chain");
  qnDesign* design = qnDesignPlacementIndex::writable(chain);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "scan-chain set type");
  auto* s = qnDesignIndex::make<qnScanChainSet>(design);
  s->attr1 = qnUInt1(type.getValue());
  // The tie runs both ways: the set keeps the chain's id, and the chain's list takes in the set.
  // onDestroy uses the id to find that list again.
  s->chainId = chain->getId();
  qnDesignScanChains::Sets::append(*design, qnDesignScanChains::setsOf(chain), s);
  design->setModified();
  return s;
}

qnScanChain* qnScanChainSet::getScanChain() const { return qnDesignIndex::live<qnScanChain>(this, chainId); }

qnCollection<qnScanChainInst, qnScanChainSet> qnScanChainSet::getInstances() const {
  return qnDesignIndex::byChain<qnScanChainInst, qnScanChainSet, qnDesignScanChains::Members>(this, members,
                                                                                              &qnDesignIndex::any);
}

// Members go first, while the set can still be found by its id, because each member looks it up to
// unlink itself. Then the set leaves its chain's list, and the base class cleanup comes last.
void qnScanChainSet::onDestroy() {
  const qnDatabase& db = *getOwnerDatabase();
  qnDesignScanChains::Members::forEach(db, members, [](qnScanChainInst* m) { m->destroy(); });
  // The lookup may give null, in which case there is no list to leave.
  if (auto* chain = qnDesignIndex::at<qnScanChain>(this, chainId))
    qnDesignScanChains::Sets::remove(db, qnDesignScanChains::setsOf(chain), this);
  qnBlockObject::onDestroy();
}

// --- members --------------------------------------------------------------------------------

qnScanChainInst* qnScanChainInst::create(qnScanChainSet* set, qnInstTerm* inInstTerm, qnInstTerm* outInstTerm) {
  if (!set || !set->isValid()) throw qnError(qncInvalidArgument, "a scan-chain member needs a set");
  qnDesign* design = qnDesignPlacementIndex::writable(set);
  // Both terminals are checked against the set's design before the member is made, so a mismatch
  // leaves the set unchanged.
  qnDesignIndex::checkSame(set, inInstTerm, "instance terminal");
  qnDesignIndex::checkSame(set, outInstTerm, "instance terminal");
  auto* m = qnDesignIndex::make<qnScanChainInst>(design);
  m->setId = set->getId();
  // Either terminal may be missing and is then stored as 0. Nothing here requires the two to be on
  // the same instance.
  m->inId = inInstTerm ? inInstTerm->getId() : 0;
  m->outId = outInstTerm ? outInstTerm->getId() : 0;
  // Members are appended, so the set's list keeps the order in which they were created.
  qnDesignScanChains::Members::append(*design, qnDesignScanChains::membersOf(set), m);
  design->setModified();
  return m;
}

qnScanChainSet* qnScanChainInst::getScanChainSet() const { return qnDesignIndex::live<qnScanChainSet>(this, setId); }

qnInstTerm* qnScanChainInst::getInInstTerm() const { return qnDesignIndex::live<qnInstTerm>(this, inId); }

qnInstTerm* qnScanChainInst::getOutInstTerm() const { return qnDesignIndex::live<qnInstTerm>(this, outId); }

// The instance is not stored but derived from the terminals. The in terminal decides when there is
// one, and the out terminal is consulted only without it; with neither the result is null.
qnInst* qnScanChainInst::getInstance() const {
  if (const qnInstTerm* in = getInInstTerm()) return in->getInst();
  if (const qnInstTerm* out = getOutInstTerm()) return out->getInst();
  return nullptr;
}

// create takes no length, so this is where a member gets one. The value is stored without a range
// check.
void qnScanChainInst::setSeqBitLength(qnUInt4 length) {
  changing(this);
  seqBitLength = length;
  changed(this);
}

// Only the member's place in the set's list is given up. The set stays even when this was its last
// member, unlike a row header, which goes with its last row.
void qnScanChainInst::onDestroy() {
  if (auto* set = qnDesignIndex::at<qnScanChainSet>(this, setId))
    qnDesignScanChains::Members::remove(*getOwnerDatabase(), qnDesignScanChains::membersOf(set), this);
  qnBlockObject::onDestroy();
}

}  // namespace Quillon_4
