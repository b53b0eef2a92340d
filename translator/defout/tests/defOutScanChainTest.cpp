// SCANCHAINS entries: start and stop points, floating and ordered sets, the
// sets DEF cannot state (50160), and what older versions lack.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

class DefOutScanChainTest : public DefOutFixture {
 public:
  void SetUp() override {
    // Overriding SetUp replaces that of the base, so it has to be called, and before the master is
    // made.
    DefOutFixture::SetUp();
    // A flip-flop with scan-in SI and scan-out SO.
    design("FF", "abstract", [](qnDesign* d, qnBlock* b) {
      d->setCellType(qncCoreCellType);
      qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
      // Nets in lower case and terminals in upper case show that the entries name the terminals.
      qnScalarTerm::create(qnScalarNet::create(b, nm("si")), nm("SI"), qncInputTermType);
      qnScalarTerm::create(qnScalarNet::create(b, nm("so")), nm("SO"), qncOutputTermType);
    });
  }
  std::string chains(bool use57 = true) { return exportSection("SCANCHAINS", use57); }
};

qnInst* flipFlop(qnBlock* b, const char* name) {
  return qnScalarInst::create(b, nm("mylib"), nm("FF"), nm("abstract"), nm(name), at(0, 0, qncR0), nullptr,
                              qncInheritFromTopBlock, qncPlacedPlacementStatus);
}

// Returns the same instance terminal on repeated calls, because a flip-flop may be in several sets
// and also be a start or stop point. A new one gets a net of its own, such as f1_SI. The instance
// must already be in the block.
qnInstTerm* pin(qnBlock* b, const char* inst, const char* term) {
  qnInst* i = qnScalarInst::find(b, nm(inst));
  if (qnInstTerm* t = qnInstTerm::find(i, nm(term))) return t;
  qnString net(inst);
  net += "_";
  net += term;
  return qnInstTerm::create(qnScalarNet::create(b, nm(net)), i, nm(term));
}

// Members of the instances, each with its scan-in and scan-out.
qnScanChainSet* set(qnScanChain* chain, qnBlock* b, qnScanChainSetTypeEnum type,
                    std::initializer_list<const char*> insts) {
  qnScanChainSet* s = qnScanChainSet::create(chain, type);
  // The order of the names is the order of the lines in the entry.
  for (const char* inst : insts) qnScanChainInst::create(s, pin(b, inst, "SI"), pin(b, inst, "SO"));
  return s;
}

// The count is not derived from the entries; a text with two chains must pass 2.
std::string section(const std::string& entries, int count = 1) {
  return "SCANCHAINS " + std::to_string(count) + " ;\n" + entries + "END SCANCHAINS\n\n";
}

}  // namespace

TEST_F(DefOutScanChainTest, StartSetsAndStopInTheirOrder) {
  top([](qnDesign*, qnBlock* b) {
    for (const char* name : {"f1", "f2", "f3"}) flipFlop(b, name);
    qnScalarTerm* in = qnScalarTerm::create(qnScalarNet::create(b, nm("scanin")), nm("scanin"), qncInputTermType);
    // The start is a terminal of the block and is written as PIN scanin; the stop is an instance
    // pin, written as f3 SO. The empty partition name gives no PARTITION.
    qnScanChain* c = qnScanChain::create(b, "c1", in, pin(b, "f3", "SO"), "", 0);
    set(c, b, qncFloatingScanChainSetType, {"f1", "f2", "f3"});
    set(c, b, qncOrderedScanChainSetType, {"f1"});
    // Without a stop terminal the entry has no STOP.
    qnScanChain* c2 = qnScanChain::create(b, "c2", pin(b, "f1", "SI"), nullptr, "p1", 8);
    set(c2, b, qncFloatingScanChainSetType, {"f2"});
    qnIter<qnScanChainInst> ordered(set(c2, b, qncOrderedScanChainSetType, {"f3", "f1"})->getInstances());
    // The first member is f3 and gets 4 bits. The length of 1 for f1 is not written, as no BITS
    // follows it.
    ordered.getNext()->setSeqBitLength(4);
    ordered.getNext()->setSeqBitLength(1);
  });
  const std::string c1 =
      "- c1\n"
      "  + START PIN scanin\n"
      "  + FLOATING\n"
      "     f1 ( IN SI ) ( OUT SO )\n"
      "     f2 ( IN SI ) ( OUT SO )\n"
      "     f3 ( IN SI ) ( OUT SO )\n"
      "  + STOP f3 SO ;\n";
  // An ordered list needs at least two instances. The floating set of c2 has just one and is
  // written all the same.
  const std::string warning =
      "WARNING: (QNLEFDEF-50160): SCANCHAIN c1: The scan chain set has 1 instance(s) defined.  This ordered list "
      "will not be output.\n";
  resetOptions(cLefDefVersion58);
  EXPECT_EQ(chains(), section(c1 +
                              "- c2\n"
                              "  + PARTITION p1 MAXBITS 8\n"
                              "  + START f1 SI\n"
                              "  + FLOATING\n"
                              "     f2 ( IN SI ) ( OUT SO )\n"
                              "  + ORDERED\n"
                              "     f3 ( IN SI ) ( OUT SO ) ( BITS 4 )\n"
                              "     f1 ( IN SI ) ( OUT SO ) ;\n",
                              2));
  EXPECT_EQ(printed(), warning);
  expectReadsBack("5.8");
  // 5.4 has neither PARTITION nor BITS.
  resetOptions(cLefDefVersion54);
  // The partition and the bit lengths disappear without a message of their own: the warning stays
  // the same as in 5.8.
  EXPECT_EQ(chains(), section(c1 +
                              "- c2\n"
                              "  + START f1 SI\n"
                              "  + FLOATING\n"
                              "     f2 ( IN SI ) ( OUT SO )\n"
                              "  + ORDERED\n"
                              "     f3 ( IN SI ) ( OUT SO )\n"
                              "     f1 ( IN SI ) ( OUT SO ) ;\n",
                              2));
  EXPECT_EQ(printed(), warning);
  expectReadsBack("5.4");
}

// The divider is mapped in the instance name u1|f1, while the chain c|1 keeps its name both in the
// entry and in the warning.
TEST_F(DefOutScanChainTest, EmptySetsWarnAndOnlyInstanceNamesAreMapped) {
  top([](qnDesign*, qnBlock* b) {
    flipFlop(b, "u1|f1");
    qnScanChain* c = qnScanChain::create(b, "c|1", nullptr, nullptr, "", 0);
    // Only this set, without any member, causes the warning. The next one of the same type is
    // written.
    qnScanChainSet::create(c, qncFloatingScanChainSetType);
    qnScanChainSet* members = qnScanChainSet::create(c, qncFloatingScanChainSetType);
    // A missing scan-out leaves out just the OUT part. The member after it has neither pin and so
    // names no instance: it adds no line and no message.
    qnScanChainInst::create(members, pin(b, "u1|f1", "SI"), nullptr);
    qnScanChainInst::create(members, nullptr, nullptr);
  });
  resetOptions(cLefDefVersion58);
  options.mapDividerChar = '|';
  EXPECT_EQ(chains(), section("- c|1\n"
                              "  + FLOATING\n"
                              "     u1/f1 ( IN SI ) ;\n"));
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50160): SCANCHAIN c|1: The scan chain set has 0 instance(s) defined.  This floating "
            "list will not be output.\n");
}
