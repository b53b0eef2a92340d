// SCANCHAINS: start and stop points, partitions, floating and ordered sets
// with their members' terminals and bit lengths.
#include <gtest/gtest.h>

#include <string>

#include "defInInstSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::ids;

namespace {

std::string objectText(const qnBlockObject* o) {
  if (!o) return "-";
  qnString text;
  if (o->getType() == qncInstTermType) {
    const auto* it = static_cast<const qnInstTerm*>(o);
    it->getTermName(qnDefNS(), text);
    return defInTest::nameOf(it->getInst()) + "/" + qnTechTest::str(text);
  }
  static_cast<const qnTerm*>(o)->getName(qnDefNS(), text);
  return "PIN " + qnTechTest::str(text);
}

std::string setsText(const qnScanChain* c, qnScanChainSetType type) {
  std::string text;
  qnIter<qnScanChainSet> sets(c->getScanChainSets(type));
  while (const qnScanChainSet* s = sets.getNext()) {
    text += " {";
    qnIter<qnScanChainInst> members(s->getInstances());
    bool first = true;
    while (const qnScanChainInst* m = members.getNext()) {
      text += (first ? "" : "; ") + objectText(m->getInInstTerm()) + " " + objectText(m->getOutInstTerm()) + " " +
              std::to_string(m->getSeqBitLength());
      first = false;
    }
    text += "}";
  }
  return text;
}

// Every chain of the block, one line each: "<name> part <partition> max
// <bits> start <object> stop <object> floating {<in> <out> <bits>; ...}
// ordered {...} {...}"; an object is "<inst>/<term>" or "PIN <term>".
std::string chains(const qnBlock* top) {
  std::string all;
  qnIter<qnScanChain> it(top->getScanChains());
  while (const qnScanChain* c = it.getNext()) {
    qnString name, partition;
    c->getName(name);
    c->getPartitionName(partition);
    all += qnTechTest::str(name) + " part " + (partition.isEmpty() ? "-" : qnTechTest::str(partition)) + " max " +
           std::to_string(c->getMaxBits()) + " start " + objectText(c->getStartObject()) + " stop " +
           objectText(c->getStopObject()) + " floating" + setsText(c, qncFloatingScanChainSetType) + " ordered" +
           setsText(c, qncOrderedScanChainSetType) + "\n";
  }
  return all;
}

// Instances u1 to u4 of FF (terminals SI and SO), design terminals
// scanin and scanout.
class DefInScanChainTest : public defInTest::SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    insts = {"u1", "u2", "u3", "u4"};
    terms = {"scanin", "scanout"};
    defInTest::makeFlipFlopMaster();
  }

  // Runs each row's chain as the one SCANCHAINS entry.
  void check(const Row* rows, std::size_t n) {
    SectionFixture::check(
        rows, n, [](const std::string& chain) { return def("SCANCHAINS 1 ;\n" + chain + "\nEND SCANCHAINS\n"); },
        chains);
  }
};

}  // namespace

TEST_F(DefInScanChainTest, Chains) {
  const Row rows[] = {
      {"- c1 + START u1 SO + FLOATING u2 ( IN SI ) ( OUT SO ) + STOP u3 SI ;",
       "c1 part - max 0 start u1/SO stop u3/SI floating {u2/SI u2/SO 1} ordered\n", ""},
      {"- c1 + START PIN scanin + STOP PIN scanout ;",
       "c1 part - max 0 start PIN scanin stop PIN scanout floating ordered\n", ""},
      // Pins not written come from COMMONSCANPINS: OUT for the start, IN
      // for the stop, both for the members.
      {"- c1 + COMMONSCANPINS ( IN scanout ) ( OUT scanin ) + START PIN + STOP PIN ;",
       "c1 part - max 0 start PIN scanin stop PIN scanout floating ordered\n", ""},
      {"- c1 + COMMONSCANPINS ( IN SI ) ( OUT SO ) + START u1 + FLOATING u2 + STOP u3 ;",
       "c1 part - max 0 start u1/SO stop u3/SI floating {u2/SI u2/SO 1} ordered\n", ""},
      {"- c1 + COMMONSCANPINS ( IN SI ) + START u1 ;", "c1 part - max 0 start - stop - floating ordered\n", "50099"},
      {"- c1 + COMMONSCANPINS ( OUT SO ) + START u1 + STOP u2 ;",
       "c1 part - max 0 start u1/SO stop - floating ordered\n", "50100"},
      {"- c1 + COMMONSCANPINS ( OUT SO ) + FLOATING u1 ;", "c1 part - max 0 start - stop - floating {} ordered\n",
       "50100"},
      {"- c1 + PARTITION p1 MAXBITS 12 ;", "c1 part p1 max 12 start - stop - floating ordered\n", ""},
      {"- c1 + PARTITION p1 ;", "c1 part p1 max 0 start - stop - floating ordered\n", ""},
      // Two ORDERED lists are two sets in order; BITS 4 is kept, 1 and none
      // leave the default of 1.
      {"- c1 + COMMONSCANPINS ( IN SI ) ( OUT SO ) + ORDERED u1 ( BITS 4 ) u2 ( BITS 1 ) + ORDERED u3 u4 ;",
       "c1 part - max 0 start - stop - floating ordered {u1/SI u1/SO 4; u2/SI u2/SO 1} {u3/SI u3/SO 1; u4/SI u4/SO "
       "1}\n",
       ""},
      // FLOATING with ORDERED: one floating set.
      {"- c1 + COMMONSCANPINS ( IN SI ) ( OUT SO ) + FLOATING u1 u2 + ORDERED u3 u4 ;",
       "c1 part - max 0 start - stop - floating {u1/SI u1/SO 1; u2/SI u2/SO 1} ordered {u3/SI u3/SO 1; u4/SI u4/SO "
       "1}\n",
       ""},
      // A STOP at a missing instance: the rest stays, no stop object.
      {"- c1 + START u1 SO + FLOATING u2 ( IN SI ) ( OUT SO ) + ORDERED u3 ( IN SI ) ( OUT SO ) + STOP u9 SI ;",
       "c1 part - max 0 start u1/SO stop - floating {u2/SI u2/SO 1} ordered {u3/SI u3/SO 1}\n", "50026"},
  };
  check(rows, std::size(rows));
  EXPECT_NE(allPrinted.find("The instance u9 was not found."), std::string::npos);
  EXPECT_NE(allPrinted.find("SCANCHAIN c1: The output pin is not specified, and no COMMONSCANPIN is defined."),
            std::string::npos);
}
