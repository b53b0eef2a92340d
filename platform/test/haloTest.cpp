// Halos of instances: offsets, points, one area halo per instance, mask
// ranges of every kind.

#include "designTestSupport.h"

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

class Halos : public BlockFixture {
 protected:
  void SetUp() override {
    BlockFixture::SetUp();
    qnDesign* master = newDesign(lib, "m");
    qnRect::create(master->getTopBlock(), 1, 0, qnBox(0, 0, 40, 20));
    master->save();
    inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(100, 200));
  }
  qnInst* inst = nullptr;
};

std::string offsets(const qnHalo* h) {
  qnInt4 l, b, r, t;
  h->getOffsets(l, b, r, t);
  return num(l) + " " + num(b) + " " + num(r) + " " + num(t);
}

}  // namespace

// HALO left bottom right top, applied again on an update of the design.
TEST_F(Halos, AnAreaHaloGrowsItsInstanceAndIsOnePerInstance) {
  qnAreaHalo* h = qnAreaHalo::create(inst, 1, 2, 3, 4);
  EXPECT_EQ(offsets(h), "1 2 3 4");
  EXPECT_EQ(qnAreaHalo::find(inst), h);
  EXPECT_EQ(h->getOwner(), inst);
  qnPointArray p;
  h->getPoints(p);
  EXPECT_EQ(text(p), "(99,198)(99,224)(143,224)(143,198)");
  EXPECT_EQ(h->getNumPoints(), 4u);
  EXPECT_STREQ(h->getBlockageType().getName(), "placement");
  EXPECT_FALSE(h->isSoft());
  h->setSoft(true);
  EXPECT_TRUE(h->isSoft());
  // Its points follow the instance.
  inst->setOrigin(qnPoint(0, 0));
  qnBox box;
  h->getBBox(box);
  EXPECT_EQ(text(box), "[-1,-2 43,24]");
  EXPECT_EQ(thrown([&] { h->setPoints(pts({{0, 0}})); }), qnUInt4(qncInvalidArgument));
  // A second one updates the first.
  EXPECT_EQ(qnAreaHalo::create(inst, 5, 6, 7, 8), h);
  EXPECT_EQ(offsets(h), "5 6 7 8");
  EXPECT_TRUE(h->isSoft());
  qnLayerRangeHalo* range =
      qnLayerRangeHalo::create(inst, qncRoutingBlockageType, qnIntRange(qncClosedRangeRangeType, 1, 3), 9, 9, 9, 9);
  EXPECT_EQ(members(inst->getBlockagesOwnedBy()), (std::vector<qnBlockage*>{h, range}));
  EXPECT_EQ(members(block->getBlockages()), (std::vector<qnBlockage*>{h, range}));
  // They go with their instance.
  inst->destroy();
  EXPECT_FALSE(h->isValid() || range->isValid());
  EXPECT_TRUE(block->getBlockages().isEmpty());
}

// ROUTEHALO ranges of every kind are kept as given; the writer tells the
// kinds apart before it asks for a lower bound.
TEST_F(Halos, LayerRangeHalosKeepEveryRangeKind) {
  for (int kind = 0; kind < 8; ++kind)
    qnLayerRangeHalo::create(inst, qnBlockageType(kind % 2 ? qncRoutingBlockageType : qncPlacementBlockageType),
                             qnIntRange(qnRangeTypeEnum(kind), kind < 2 ? 0 : 2, 5), kind, 1, 2, 3);
  EXPECT_EQ(thrown([&] {
              qnLayerRangeHalo::create(inst, qnBlockageType(9), qnIntRange(qncClosedRangeRangeType, 1, 2), 0, 0, 0, 0);
            }),
            qnUInt4(qncInvalidArgument));
  ASSERT_TRUE(reopen());
  inst = qnInst::find(block, nm("i"));
  int kind = 0;
  for (qnBlockage* b : members(inst->getBlockagesOwnedBy())) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(qnUInt4(b->getType()), qnUInt4(qncLayerRangeHaloType));
    auto* h = static_cast<qnLayerRangeHalo*>(b);
    const qnIntRange& r = h->getMaskRange();
    EXPECT_EQ(r.getType(), kind);
    EXPECT_EQ(r.hasLowerBound() ? r.getLowerBound() : -1, kind < 2 ? -1 : 2);
    EXPECT_EQ(r.getUpperBound(), 5);
    EXPECT_EQ(offsets(h), num(kind) + " 1 2 3");
    EXPECT_EQ(h->getBlockageType(), kind % 2 ? qncRoutingBlockageType : qncPlacementBlockageType);
    ++kind;
  }
  EXPECT_EQ(kind, 8);
}
