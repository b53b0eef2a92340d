// Hierarchical component and net names as modules: shared levels, bus-bit
// levels, paths whose joined names meet, levels through an instance of a
// design, and names taken flat without the module hierarchy.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"

using defInTest::def;
using namespace Quillon_4;
using qnTechTest::str;

namespace {

class DefInModHierTest : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    makeMaster("BIG", 10, 10);
  }
};

qnScalarName defName(const char* text) { return qnScalarName(qnDefNS(), text); }

// The module's instances, "name>master" for module instances and "name" for
// instances of designs, then its nets, in creation order.
std::string contents(const qnDesign* d, const char* module) {
  const qnModule* m = qnModule::find(d, defName(module));
  if (!m) return "no module";
  std::string out;
  qnIter<qnModInst> insts(m->getInsts());
  while (qnModInst* i = insts.getNext()) {
    qnString name;
    i->getName(qnDefNS(), name);
    out += str(name);
    if (i->isModModuleInst()) {
      qnString master;
      i->getMasterModule()->getName(qnDefNS(), master);
      out += ">" + str(master);
    }
    out += " ";
  }
  qnIter<qnModNet> nets(m->getNets());
  while (qnModNet* n = nets.getNext()) {
    qnString name;
    n->getName(qnDefNS(), name);
    out += "net " + str(name) + " ";
  }
  return out;
}

TEST_F(DefInModHierTest, LevelsAreSharedAndBusBitsEscaped) {
  const std::string body =
      "COMPONENTS 5 ;\n- a/b/x BIG ;\n- a/b/y BIG ;\n- a/u BIG ;\n- a[2]/x BIG ;\n- u1 BIG ;\nEND COMPONENTS\n"
      "PINS 2 ;\n- P + NET a/n ;\n- Q + NET u1/p ;\nEND PINS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(contents(top, "a"), "b>a_b u net n ");
  EXPECT_EQ(contents(top, "a_b"), "x y ");
  EXPECT_EQ(contents(top, "a\\[2\\]"), "x ");
  // The top module holds a, the bus bit a[2] and the plain instance.
  const qnModule* topModule = top->getTopModule();
  const qnModInst* bit = qnModInst::find(topModule, qnVectorBitName(qnDefNS(), "a[2]"));
  ASSERT_NE(bit, nullptr);
  EXPECT_EQ(bit->getType(), qncModModuleVectorInstBitType);
  // The block sees the leaves by their full names.
  for (const char* name : {"a/b/x", "a/b/y", "a/u", "a[2]/x", "u1"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(qnInst::find(top->getTopBlock(), qnName(qnDefNS(), name)), nullptr);
  }
  // u1 is an instance of a design: u1/p is a flat net of the top block.
  EXPECT_EQ(qnModule::find(top, defName("u1")), nullptr);
  EXPECT_NE(qnNet::find(top->getTopBlock(), qnName(qnDefNS(), "u1\\/p")), nullptr);
}

TEST_F(DefInModHierTest, PathsWhoseJoinedNamesMeetGetDistinctModules) {
  const std::string body = "COMPONENTS 3 ;\n- a_b/c/x BIG ;\n- a/b_c/y BIG ;\n- a_b/c/z BIG ;\nEND COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(contents(top, "a_b"), "c>a_b_c ");
  EXPECT_EQ(contents(top, "a"), "b_c>a_b_c_1 ");
  EXPECT_EQ(contents(top, "a_b_c"), "x z ");
  EXPECT_EQ(contents(top, "a_b_c_1"), "y ");
}

TEST_F(DefInModHierTest, WithoutTheHierarchyNamesAreFlat) {
  options.buildModHier = 0;
  EXPECT_EQ(runText(def("COMPONENTS 1 ;\n- a/b/x BIG ;\nEND COMPONENTS\n")), 0u) << thrownText;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(qnModule::find(top, defName("a")), nullptr);
  EXPECT_NE(qnInst::find(top->getTopBlock(), qnName(qnDefNS(), "a\\/b\\/x")), nullptr);
}

}  // namespace
