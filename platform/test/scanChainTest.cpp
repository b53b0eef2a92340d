// Scan chains: start and stop points, floating and ordered sets, members.

#include "designTestSupport.h"

#include <functional>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// Builds scan chains in a block and checks what can be read back from them, what remains when
// terminals or the chain are destroyed, and which arguments are refused. The fixture gives each
// test one net and three instances, and its helper hands out instance terminals by index and name.
// The first test assembles a whole chain and then takes it apart. The second runs a table of calls
// that must throw and checks after each one that the chain is unchanged.
class ScanChains : public BlockFixture {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because the net and the instances are created in its
    // block.
    BlockFixture::SetUp();
    net = qnScalarNet::create(block, nm("scan"));
    for (const char* name : {"i1", "i2", "i3"})
      insts.push_back(qnScalarInst::create(block, nm("lib"), nm("ff"), nm("layout"), nm(name), at(0, 0)));
  }
  // Looks the terminal up before creating it, so the same index and name give the same object for
  // as long as it lives. The assertions depend on this when they compare a stored pointer with a
  // second term() call. The index goes into insts unchecked and must be 0 to 2.
  qnInstTerm* term(int inst, const char* name) {
    if (qnInstTerm* it = qnInstTerm::find(insts[inst], nm(name))) return it;
    return qnInstTerm::create(nullptr, insts[inst], nm(name));
  }
  qnNet* net = nullptr;
  std::vector<qnInst*> insts;
};

}  // namespace

// A chain from a pin to an instance terminal with one floating and two
// ordered sets, as SCANCHAINS makes it.
TEST_F(ScanChains, AFloatingAndTwoOrderedSets) {
  qnTerm* pin = qnScalarTerm::create(net, nm("SI"));
  qnScanChain* chain = qnScanChain::create(block, "chain1", pin, term(2, "SO"), "p1", 0);
  qnScanChainSet* floating = qnScanChainSet::create(chain, qncFloatingScanChainSetType);
  qnScanChainSet* first = qnScanChainSet::create(chain, qncOrderedScanChainSetType);
  qnScanChainSet* second = qnScanChainSet::create(chain, qncOrderedScanChainSetType);
  qnScanChainInst* f1 = qnScanChainInst::create(floating, term(0, "SI"), term(0, "SO"));
  qnScanChainInst* f2 = qnScanChainInst::create(floating, term(1, "SI"), term(1, "SO"));
  // Only f2 gets a length, so f1 shows the default of 1 below.
  f2->setSeqBitLength(4);
  qnScanChainInst* outOnly = qnScanChainInst::create(first, nullptr, term(2, "SO"));
  // Both terminals may be null; such a member belongs to its set but has no instance.
  qnScanChainInst* none = qnScanChainInst::create(second, nullptr, nullptr);

  EXPECT_EQ(chain->getStartObject(), pin);
  EXPECT_EQ(chain->getStopObject(), term(2, "SO"));
  EXPECT_EQ(members(chain->getScanChainSets(qncFloatingScanChainSetType)), (std::vector<qnScanChainSet*>{floating}));
  // Each type lists its own sets, here in the order of creation.
  EXPECT_EQ(members(chain->getScanChainSets(qncOrderedScanChainSetType)),
            (std::vector<qnScanChainSet*>{first, second}));
  EXPECT_EQ(members(floating->getInstances()), (std::vector<qnScanChainInst*>{f1, f2}));
  EXPECT_STREQ(floating->getScanChainSetType().getName(), "floating");
  EXPECT_STREQ(first->getScanChainSetType().getName(), "ordered");
  EXPECT_EQ(f1->getSeqBitLength(), 1u);
  EXPECT_EQ(f2->getSeqBitLength(), 4u);
  // The member's instance is the in terminal's, else the out terminal's.
  EXPECT_EQ(f2->getInstance(), insts[1]);
  EXPECT_EQ(outOnly->getInstance(), insts[2]);
  EXPECT_EQ(none->getInstance(), nullptr);
  EXPECT_EQ(f1->getInInstTerm(), term(0, "SI"));
  EXPECT_EQ(f1->getOutInstTerm(), term(0, "SO"));
  qnString text;
  chain->getPartitionName(text);
  EXPECT_EQ(str(text), "p1");
  chain->setPartitionName("p2");
  chain->setMaxBits(12);
  // The second read replaces the text: "p1" becomes "p2", not "p1p2".
  chain->getPartitionName(text);
  EXPECT_EQ(str(text), "p2");
  EXPECT_EQ(chain->getMaxBits(), 12);
  EXPECT_EQ(qnScanChain::find(block, "chain1"), chain);

  // A terminal that goes leaves the member: the instance comes from the
  // other one.
  term(1, "SI")->destroy();
  // Compared with null, since another term(1, "SI") would create a new terminal of that name.
  EXPECT_EQ(f2->getInInstTerm(), nullptr);
  EXPECT_EQ(f2->getInstance(), insts[1]);
  pin->destroy();
  EXPECT_EQ(chain->getStartObject(), nullptr);
  // The chain takes its sets and members with it.
  chain->destroy();
  // One survivor among these four is enough to fail.
  EXPECT_FALSE(floating->isValid() || second->isValid() || f1->isValid() || none->isValid());
  EXPECT_TRUE(block->getScanChains().isEmpty());
}

TEST_F(ScanChains, StartStopAndSetTypesAreChecked) {
  // Both ends start out null, so a refused call that stored something anyway would show.
  qnScanChain* chain = qnScanChain::create(block, "c", nullptr, nullptr, "", 0);
  qnDesign* other = newDesign(lib, "other");
  qnNet* foreignNet = qnScalarNet::create(other->getTopBlock(), nm("n"));
  qnTerm* foreignTerm = qnScalarTerm::create(foreignNet, nm("t"));
  qnRect* rect = qnRect::create(block, 1, 0, qnBox(0, 0, 1, 1));
  qnScanChainSet* set = qnScanChainSet::create(chain, qncFloatingScanChainSetType);
  qnInst* foreignInst =
      qnScalarInst::create(other->getTopBlock(), nm("lib"), nm("ff"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm* foreignInstTerm = qnInstTerm::create(nullptr, foreignInst, nm("SO"));
  const struct {
    const char* what;
    std::function<void()> call;
    qnUInt4 id;
  } rows[] = {
      {"a net as start", [&] { chain->setStartObject(net); }, qncInvalidArgument},
      {"a shape as stop", [&] { chain->setStopObject(rect); }, qncInvalidArgument},
      {"an instance as start", [&] { qnScanChain::create(block, "d", insts[0], nullptr, "", 0); }, qncInvalidArgument},
      {"a terminal of another design", [&] { chain->setStopObject(foreignTerm); }, qncForeignDatabase},
      {"set type 2", [&] { qnScanChainSet::create(chain, qnScanChainSetType(2)); }, qncInvalidArgument},
      {"set type -1", [&] { qnScanChainSet::create(chain, qnScanChainSetType(-1)); }, qncInvalidArgument},
      {"a member of another design's terminal", [&] { qnScanChainInst::create(set, nullptr, foreignInstTerm); },
       qncForeignDatabase},
  };
  // The rows run in order on the same chain, and its ends are checked after each one to tie a
  // leftover to the row that caused it.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(thrown(row.call), row.id);
    EXPECT_EQ(chain->getStartObject(), nullptr);
    EXPECT_EQ(chain->getStopObject(), nullptr);
  }
  // "d" is the name used in the row that passes an instance as start; the failed create must not
  // leave a chain behind.
  EXPECT_EQ(qnScanChain::find(block, "d"), nullptr);
  // The two refused set types must not have added a set either.
  EXPECT_EQ(members(chain->getScanChainSets(qncFloatingScanChainSetType)), (std::vector<qnScanChainSet*>{set}));
  EXPECT_TRUE(chain->getScanChainSets(qncOrderedScanChainSetType).isEmpty());
  EXPECT_TRUE(set->getInstances().isEmpty());
}
