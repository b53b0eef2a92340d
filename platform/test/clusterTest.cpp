// Clusters (regions and groups) and their boundaries, and the names of rows,
// clusters and scan chains.

#include "designTestSupport.h"

#include <functional>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// Fixture for the cluster tests. Its two helpers make everything in the block from BlockFixture,
// so whatever comes from them belongs to one design; an object of another design has to be made by
// hand, as in NoClusterContainsItself.
class Clusters : public BlockFixture {
 protected:
  // The instances share one master and one origin, because these tests look only at names and
  // membership.
  qnInst* inst(const char* name) {
    return qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm(name), at(0, 0));
  }
  qnCluster* cluster(const char* name) { return qnCluster::create(block, name, qncNoneClusterType); }
};

// The corners run from the lower left up and round: rect(0, 0, 100, 50) gives (0,0), (0,50),
// (100,50), (100,0).
qnPointArray rect(qnInt4 xl, qnInt4 yl, qnInt4 xh, qnInt4 yh) { return pts({{xl, yl}, {xl, yh}, {xh, yh}, {xh, yl}}); }

}  // namespace

// A region of two rectangles with a group in it, as REGIONS and GROUPS make
// them; an instance is in one cluster at a time.
TEST_F(Clusters, ARegionOfTwoBoundariesWithAGroupInIt) {
  qnCluster* region = cluster("R");
  region->setClusterType(qncFenceClusterType);
  qnStringArray edges;
  edges.append("south");
  qnClusterBoundary* b0 = qnClusterBoundary::create(region, "R_0", rect(0, 0, 100, 50), edges);
  qnClusterBoundary* b1 = qnClusterBoundary::create(region, "R_1", rect(200, 0, 300, 50), qnStringArray());
  qnCluster* group = cluster("G");
  qnInst* i1 = inst("i1");
  qnInst* i2 = inst("i2");
  // i2 joins before i1 although it was created after it. That way the check of the group's
  // instances can tell joining order from creation order.
  i2->addToCluster(group);
  i1->addToCluster(group);
  group->addToCluster(region);

  EXPECT_EQ(region->getClusterType(), qncFenceClusterType);
  EXPECT_STREQ(region->getClusterType().getName(), "fence");
  EXPECT_EQ(members(region->getBoundaries()), (std::vector<qnClusterBoundary*>{b0, b1}));
  EXPECT_EQ(b1->getCluster(), region);
  qnString name;
  b1->getName(name);
  EXPECT_EQ(str(name), "R_1");
  qnStringArray back;
  b0->getEdgeNames(back);
  ASSERT_EQ(back.getNumElements(), 1u);
  EXPECT_EQ(str(back[0]), "south");
  qnBox box;
  b1->getBBox(box);
  EXPECT_EQ(text(box), "[200,0 300,50]");
  // The block lists its boundaries as qnBoundary, so the expected vector holds base pointers, in
  // the order in which the boundaries were created.
  EXPECT_TRUE(members(block->getBoundaries()) == (std::vector<qnBoundary*>{b0, b1}));
  EXPECT_EQ(members(group->getInsts()), (std::vector<qnInst*>{i2, i1}));  // in the order they joined
  EXPECT_EQ(group->getParent(), region);
  EXPECT_EQ(members(region->getClusters()), (std::vector<qnCluster*>{group}));
  // Only child clusters make a parent: group holds two instances, and isParent is still false for
  // it.
  EXPECT_TRUE(region->isParent());
  EXPECT_FALSE(group->isParent());
  EXPECT_TRUE(group->getBoundaries().isEmpty());
  EXPECT_EQ(i1->getCluster(), group);
  EXPECT_EQ(qnCluster::find(block, "G"), group);

  // Joining another cluster leaves the first.
  i1->addToCluster(region);
  EXPECT_EQ(members(group->getInsts()), (std::vector<qnInst*>{i2}));
  EXPECT_EQ(members(region->getInsts()), (std::vector<qnInst*>{i1}));
  qnCluster* other = cluster("O");
  // A cluster has one parent, so joining other also takes group out of region.
  group->addToCluster(other);
  EXPECT_TRUE(region->getClusters().isEmpty());
  EXPECT_EQ(group->getParent(), other);
  // The block lists nested clusters too, and in creation order; the moves between parents have not
  // changed that.
  EXPECT_EQ(members(block->getClusters()), (std::vector<qnCluster*>{region, group, other}));
}

TEST_F(Clusters, NoClusterContainsItself) {
  qnCluster* a = cluster("a");
  qnCluster* b = cluster("b");
  qnCluster* c = cluster("c");
  b->addToCluster(a);
  c->addToCluster(b);
  qnDesign* otherDesign = newDesign(lib, "other");
  qnCluster* foreign = qnCluster::create(otherDesign->getTopBlock(), "f", qncNoneClusterType);
  // The clusters are nested as c in b in a. The rows try to close that chain at each depth, then a
  // null parent and a parent from another design.
  const struct {
    const char* what;
    qnCluster* child;
    qnCluster* parent;
    qnUInt4 id;
  } rows[] = {
      {"itself", a, a, qncInvalidArgument},
      {"its child", b, c, qncInvalidArgument},
      {"its grandchild", a, c, qncInvalidArgument},
      {"none", a, nullptr, qncInvalidArgument},
      {"of another design", a, foreign, qncForeignDatabase},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(thrown([&] { row.child->addToCluster(row.parent); }), row.id);
    // Nothing changed.
    EXPECT_EQ(a->getParent(), nullptr);
    // The parents are checked after each row, since a refused call that had already unlinked the
    // child would spoil the rows that follow.
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(c->getParent(), b);
  }
  EXPECT_EQ(thrown([&] { inst("i")->addToCluster(foreign); }), qnUInt4(qncForeignDatabase));
}

TEST_F(Clusters, DestroyingTakesTheBoundariesAndLeavesTheMembers) {
  qnCluster* region = cluster("R");
  qnClusterBoundary* b = qnClusterBoundary::create(region, "R_0", rect(0, 0, 1, 1), qnStringArray());
  qnCluster* group = cluster("G");
  group->addToCluster(region);
  qnInst* i = inst("i");
  qnInst* gone = inst("gone");
  i->addToCluster(region);
  gone->addToCluster(region);
  gone->destroy();
  // A destroyed instance drops out of its cluster's list at once, so the region never hands out
  // gone.
  EXPECT_EQ(members(region->getInsts()), (std::vector<qnInst*>{i}));
  region->destroy();
  // The pointer is used after its object was destroyed, so isValid has to answer for destroyed
  // objects as well.
  EXPECT_FALSE(b->isValid());
  EXPECT_TRUE(i->isValid() && group->isValid());
  EXPECT_EQ(i->getCluster(), nullptr);
  EXPECT_EQ(group->getParent(), nullptr);
  EXPECT_EQ(qnCluster::find(block, "R"), nullptr);
  EXPECT_TRUE(block->getBoundaries().isEmpty());
}

// Rows, clusters and scan chains are found by name: a taken name is 1003 (a
// group named like a region is renamed on that), an empty one 101.
TEST_F(Clusters, TakenRowClusterAndScanChainNames) {
  qnTech* tech = qnTech::create(lib);
  qnSiteDef* site = qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 1, 1);
  qnRow::create(block, site, "r", qnPoint(0, 0), qncR0, 1, qncR0, 0);
  cluster("c");
  qnScanChain::create(block, "s", nullptr, nullptr, "", 0);
  // Each call is wrapped in a function so that it runs inside thrown, where its exception is
  // caught, and not while the table is built. The name "t" is free, which leaves the type as the
  // only reason for the last refusal.
  const struct {
    const char* what;
    std::function<void()> make;
    qnUInt4 id;
  } rows[] = {
      {"row", [&] { qnRow::create(block, site, "r", qnPoint(1, 1), qncR0, 1, qncR0, 0); }, qncDesignNameTaken},
      {"cluster", [&] { cluster("c"); }, qncDesignNameTaken},
      {"scan chain", [&] { qnScanChain::create(block, "s", nullptr, nullptr, "", 0); }, qncDesignNameTaken},
      {"unnamed row", [&] { qnRow::create(block, site, "", qnPoint(1, 1), qncR0, 1, qncR0, 0); }, qncInvalidArgument},
      {"unnamed cluster", [&] { cluster(""); }, qncInvalidArgument},
      {"unnamed scan chain", [&] { qnScanChain::create(block, "", nullptr, nullptr, "", 0); }, qncInvalidArgument},
      {"cluster type 3", [&] { qnCluster::create(block, "t", qnClusterType(3)); }, qncInvalidArgument},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(thrown(row.make), row.id);
  }
  // One kind's names do not take another's.
  EXPECT_TRUE(cluster("r") && cluster("s"));
  EXPECT_EQ(block->getRows().getCount(), 1u);
  // The three are c, r and s; the refused calls added nothing.
  EXPECT_EQ(block->getClusters().getCount(), 3u);
  EXPECT_EQ(block->getScanChains().getCount(), 1u);
}
