// Clusters, their boundaries, and the clusters of instances.

#include "qnDesignPlacement.h"

namespace Quillon_4 {

namespace {

void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

// --- membership -----------------------------------------------------------------------------

void qnDesignClusters::leave(qnInst* inst) {
  // An instance in no cluster has clusterId 0, which yields null here, so leave may be called
  // whether or not there is a membership.
  auto* c = qnDesignIndex::at<qnCluster>(inst, inst->clusterId);
  if (!c) return;
  // The instance is unlinked from the chain and then its id is cleared; clearing the id alone
  // would leave the cluster's chain still running through it.
  Insts::remove(*inst->getOwnerDatabase(), c->insts, inst);
  inst->clusterId = 0;
}

// The instance must be in no cluster at this point. It has one clusterId and stands in one chain
// at a time, so callers run leave first.
void qnDesignClusters::join(qnInst* inst, qnCluster* cluster) {
  inst->clusterId = cluster->getId();
  Insts::append(*inst->getOwnerDatabase(), cluster->insts, inst);
}

// The same scheme one level up: parentId and the parent's chain of children change together, and a
// cluster without a parent is left as it is.
void qnDesignClusters::leaveParent(qnCluster* cluster) {
  auto* parent = qnDesignIndex::at<qnCluster>(cluster, cluster->parentId);
  if (!parent) return;
  Children::remove(*cluster->getOwnerDatabase(), parent->children, cluster);
  cluster->parentId = 0;
}

void qnDesignClusters::joinParent(qnCluster* cluster, qnCluster* parent) {
  cluster->parentId = parent->getId();
  Children::append(*cluster->getOwnerDatabase(), parent->children, cluster);
}

qnCluster* qnInst::getCluster() const { return qnDesignIndex::live<qnCluster>(this, clusterId); }

// The checks come before leave, so a refused call keeps the old membership. Adding an instance to
// the cluster it is already in changes nothing and does not mark the design modified.
void qnInst::addToCluster(qnCluster* cluster) {
  changing(this);
  if (!cluster) throw qnError(qncInvalidArgument, "no cluster");
  qnDesignIndex::checkSame(this, cluster, "cluster");
  if (clusterId == cluster->getId()) return;
  qnDesignClusters::leave(this);
  qnDesignClusters::join(this, cluster);
  changed(this);
}

// --- clusters -------------------------------------------------------------------------------

namespace {

qnUInt4 nameOf(const qnDesign* design, qnUInt4 id) { return qnDesignClusters::nameOf(design, id); }

}  // namespace

qnCluster* qnCluster::create(qnBlock* block, const qnString& name, qnClusterType type) {
  qnDesign* design = qnDesignIndex::designOf(block);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "cluster type");
  // The name is settled before the cluster is made, so a refused name leaves no object behind. The
  // index holds cluster ids, and the lambda turns such an id into the id of its name.
  const qnUInt4 nameId = qnDesignPlacementIndex::newName(design, &qnDesignPlacement::clustersByName, name, "cluster",
                                                         [design](qnUInt4 id) { return nameOf(design, id); });
  auto* c = qnDesignIndex::make<qnCluster>(design);
  c->nameId = nameId;
  c->attr1 = qnUInt1(type.getValue());
  // nameId is also kept in the cluster, because onDestroy needs the same value to take the entry
  // out again.
  qnDesignPlacementIndex::index(c, &qnDesignPlacement::clustersByName, nameId);
  design->setModified();
  return c;
}

// Gives null for a null or invalid block and for an unknown name.
qnCluster* qnCluster::find(const qnBlock* block, const qnString& name) {
  if (!block || !block->isValid()) return nullptr;
  const qnDesign* design = block->getDesign();
  return qnDesignIndex::at<qnCluster>(
      block, qnDesignPlacementIndex::findByName(design, &qnDesignPlacement::clustersByName, qnNameView(name),
                                                [design](qnUInt4 id) { return nameOf(design, id); }));
}

void qnCluster::getName(qnString& name) const { name = qnDesignPlacementIndex::nameText(this, nameId); }

void qnCluster::setClusterType(qnClusterType type) {
  changing(this);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "cluster type");
  attr1 = qnUInt1(type.getValue());
  changed(this);
}

qnCollection<qnInst, qnCluster> qnCluster::getInsts() const {
  return qnDesignIndex::byChain<qnInst, qnCluster, qnDesignClusters::Insts>(this, insts, &qnDesignIndex::any);
}

qnCollection<qnCluster, qnCluster> qnCluster::getClusters() const {
  return qnDesignIndex::byChain<qnCluster, qnCluster, qnDesignClusters::Children>(this, children, &qnDesignIndex::any);
}

void qnCluster::addToCluster(qnCluster* parent) {
  changing(this);
  if (!parent) throw qnError(qncInvalidArgument, "no cluster");
  qnDesignIndex::checkSame(this, parent, "cluster");
  // Walks from the new parent up to the root and refuses if it meets this cluster. With A in B and
  // B in C, putting C into A visits A, B, then C, and throws. The first step also catches a
  // cluster put into itself. Since each move passes this test, the parent links form no ring and
  // the walk ends.
  for (const qnCluster* p = parent; p; p = p->getParent())
    if (p == this) throw qnError(qncInvalidArgument, "a cluster would contain itself");
  if (parentId == parent->getId()) return;
  qnDesignClusters::leaveParent(this);
  qnDesignClusters::joinParent(this, parent);
  changed(this);
}

qnCluster* qnCluster::getParent() const { return qnDesignIndex::live<qnCluster>(this, parentId); }

qnCollection<qnClusterBoundary, qnCluster> qnCluster::getBoundaries() const {
  return qnDesignIndex::byChain<qnClusterBoundary, qnCluster, qnDesignClusters::Boundaries>(this, boundaries,
                                                                                            &qnDesignIndex::any);
}

// Boundaries die with the cluster, but its instances and child clusters live on. The children end
// up with no parent; they are not handed to this cluster's own parent.
void qnCluster::onDestroy() {
  const qnDatabase& db = *getOwnerDatabase();
  // This callback and the two below unlink the current element from the chain being walked, so
  // forEach has to fetch the next link before it calls them.
  qnDesignClusters::Boundaries::forEach(db, boundaries, [](qnClusterBoundary* b) { b->destroy(); });
  qnDesignClusters::Insts::forEach(db, insts, [](qnInst* i) { qnDesignClusters::leave(i); });
  qnDesignClusters::Children::forEach(db, children, [](qnCluster* c) { qnDesignClusters::leaveParent(c); });
  qnDesignClusters::leaveParent(this);
  // Without this the index would keep an id for a cluster that is gone, and its name could not be
  // used again.
  qnDesignPlacementIndex::unindex(this, &qnDesignPlacement::clustersByName, nameId);
  qnBlockObject::onDestroy();
}

qnCollection<qnCluster, qnBlock> qnBlock::getClusters() const {
  return qnDesignIndex::byType<qnCluster, qnBlock>(getOwnerDatabase(), [](qnUInt4 t) { return t == qncClusterType; });
}

// --- boundaries -----------------------------------------------------------------------------

qnClusterBoundary* qnClusterBoundary::create(qnCluster* cluster, const qnString& name, const qnPointArray& points,
                                             const qnStringArray& edgeNames) {
  if (!cluster || !cluster->isValid()) throw qnError(qncInvalidArgument, "a cluster boundary needs a cluster");
  qnDesign* design = qnDesignPlacementIndex::writable(cluster);
  auto* b = qnDesignIndex::make<qnClusterBoundary>(design);
  b->points = points;
  b->name = name;
  b->edgeNames = edgeNames;
  // The link again has two sides: the boundary's clusterId and the cluster's chain, which
  // getBoundaries reads.
  b->clusterId = cluster->getId();
  qnDesignClusters::Boundaries::append(*design, qnDesignClusters::boundariesOf(cluster), b);
  design->setModified();
  return b;
}

qnCluster* qnClusterBoundary::getCluster() const { return qnDesignIndex::live<qnCluster>(this, clusterId); }

// Runs for a boundary destroyed directly and for one destroyed by its cluster. In both cases it
// takes itself out of the cluster's chain before the base class finishes.
void qnClusterBoundary::onDestroy() {
  if (auto* c = qnDesignIndex::at<qnCluster>(this, clusterId))
    qnDesignClusters::Boundaries::remove(*getOwnerDatabase(), qnDesignClusters::boundariesOf(c), this);
  clusterId = 0;
  qnBoundary::onDestroy();
}

}  // namespace Quillon_4
