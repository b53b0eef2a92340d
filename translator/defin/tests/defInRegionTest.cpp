// REGIONS and GROUPS: clusters with boundaries and types, groups with their
// members, regions and properties, anonymous regions of DEF 5.4 groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defInInstSupport.h"
#include "defiRegionGroup.hpp"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::ids;
using defInTest::PlacingDefIn;

namespace {

// Every cluster of the block, one line each, by name: "<name> <type>
// [<boundary> <points>; ...] {<members>} in <parent> <property>=<value>...".
std::string clusters(const qnBlock* top) {
  std::vector<std::string> lines;
  qnIter<qnCluster> it(top->getClusters());
  while (const qnCluster* c = it.getNext()) {
    qnString name;
    c->getName(name);
    std::string line = qnTechTest::str(name) + " " + std::to_string(c->getClusterType().getValue()) + " [";
    qnIter<qnClusterBoundary> boundaries(c->getBoundaries());
    bool first = true;
    while (const qnClusterBoundary* b = boundaries.getNext()) {
      qnString bname;
      b->getName(bname);
      qnPointArray points;
      b->getPoints(points);
      line += (first ? "" : "; ") + qnTechTest::str(bname) + " " + defInTest::pointsText(points);
      first = false;
    }
    line += "] {";
    qnIter<qnInst> insts(c->getInsts());
    first = true;
    while (const qnInst* i = insts.getNext()) {
      line += (first ? "" : " ") + defInTest::nameOf(i);
      first = false;
    }
    line += "}";
    if (const qnCluster* parent = c->getParent()) {
      qnString pname;
      parent->getName(pname);
      line += " in " + qnTechTest::str(pname);
    }
    qnIter<qnProp> props(c->getProps());
    while (const qnProp* p = props.getNext()) {
      qnString pname, value;
      p->getName(pname);
      p->getValue(value);
      line += " " + qnTechTest::str(pname) + "=" + qnTechTest::str(value);
    }
    lines.push_back(line);
  }
  return defInTest::joinSorted(lines);
}

// DEF 5.4, which still gives a group's region by coordinates.
std::string def54(const std::string& body) {
  std::string text = def(body);
  return text.replace(text.find("VERSION 5.8"), 11, "VERSION 5.4");
}

const char* const kProps =
    "PROPERTYDEFINITIONS\n  REGION rp STRING ;\n  REGION rq INTEGER ;\n  GROUP gp INTEGER ;\n"
    "  GROUP gq STRING ;\n  DESIGN dp INTEGER ;\nEND PROPERTYDEFINITIONS\n";

// Instances u1 to u4 of FF in every design.
class DefInRegionTest : public defInTest::SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    insts = {"u1", "u2", "u3", "u4"};
    defInTest::makeFlipFlopMaster();
  }

  // Runs each row's sections after kProps in a DEF 5.8 file, or 5.4.
  void check(const Row* rows, std::size_t n, bool v54 = false) {
    SectionFixture::check(
        rows, n,
        [v54](const std::string& body) { return v54 ? def54(kProps + body) : def(kProps + body); },
        clusters);
  }
};

}  // namespace

TEST_F(DefInRegionTest, RegionsAndGroups) {
  const Row rows[] = {
      // One boundary per rectangle, corners scaled in order; the types.
      {"REGIONS 3 ;\n- R ( 0 0 ) ( 10 20 ) ( 30 30 ) ( 40 50 ) + TYPE FENCE ;\n- G ( 0 0 ) ( 5 5 ) + TYPE GUIDE ;\n"
       "- N ( 1 2 ) ( 3 4 ) ;\nEND REGIONS\n",
       "G 2 [G_0 0,0 0,5 5,5 5,0] {}\n"
       "N 0 [N_0 1,2 1,4 3,4 3,2] {}\n"
       "R 1 [R_0 0,0 0,20 10,20 10,0; R_1 30,30 30,50 40,50 40,30] {}\n",
       ""},
      // A group named like a region is renamed until the name is free.
      {"REGIONS 2 ;\n- R ( 0 0 ) ( 1 1 ) ;\n- R_group ( 0 0 ) ( 2 2 ) ;\nEND REGIONS\n"
       "GROUPS 1 ;\n- R u1 ;\nEND GROUPS\n",
       "R 0 [R_0 0,0 0,1 1,1 1,0] {}\n"
       "R_group 0 [R_group_0 0,0 0,2 2,2 2,0] {}\n"
       "R_group_group 0 [] {u1}\n",
       "50078"},
      // Members in order; one already in a group stays there, a missing
      // one (a wildcard too: names are matched exactly) is skipped alone.
      {"GROUPS 2 ;\n- G1 u1 u9 u2 u* u3 ;\n- G2 u2 u4 ;\nEND GROUPS\n", "G1 0 [] {u1 u2 u3}\nG2 0 [] {u4}\n",
       "50026 50026 50077"},
      // A group joins a region named; a group or nothing of that name is
      // no region.
      {"REGIONS 1 ;\n- R ( 0 0 ) ( 1 1 ) ;\nEND REGIONS\n"
       "GROUPS 3 ;\n- G1 u1 + REGION R ;\n- G2 u2 + REGION G1 ;\n- G3 u3 + REGION NOPE ;\nEND GROUPS\n",
       "G1 0 [] {u1} in R\nG2 0 [] {u2}\nG3 0 [] {u3}\nR 0 [R_0 0,0 0,1 1,1 1,0] {}\n", "50076 50076"},
      // Properties of both kinds; one not defined for the kind ends the
      // entry's rest.
      {"REGIONS 1 ;\n- R ( 0 0 ) ( 1 1 ) + PROPERTY rp \"a\" dp 1 rq 2 ;\nEND REGIONS\n"
       "GROUPS 1 ;\n- G u1 + PROPERTY gp 3 dp 1 gq \"b\" ;\nEND GROUPS\n",
       "G 0 [] {u1} gp=3\nR 0 [R_0 0,0 0,1 1,1 1,0] {} rp=a\n", "50011 50011"},
  };
  check(rows, std::size(rows));
  // DEF 5.4: a region by coordinates is an anonymous region of the group's
  // first rectangle, numbered through the run.
  const Row v54[] = {
      {"GROUPS 2 ;\n- G1 u1 + REGION ( 0 0 ) ( 10 10 ) ;\n- G2 u2 + REGION ( 5 5 ) ( 20 20 ) ;\nEND GROUPS\n",
       "G1 0 [] {u1} in anonymousRegion_0\nG2 0 [] {u2} in anonymousRegion_1\n"
       "anonymousRegion_0 0 [anonymousRegion_0_0 0,0 0,10 10,10 10,0] {}\n"
       "anonymousRegion_1 0 [anonymousRegion_1_0 5,5 5,20 20,20 20,5] {}\n",
       ""},
  };
  check(v54, std::size(v54), true);
}

// A TYPE other than FENCE or GUIDE (which the reader itself never gives)
// leaves type 0.
TEST_F(DefInRegionTest, AnotherTypeTextLeavesTypeNone) {
  std::string got;
  in.script = [&](defInTest::TestDefIn& self) {
    LefDefParser::defiRegion region(nullptr);
    region.setup("X");
    region.addRect(0, 0, 4, 4);
    region.setType("OTHER");
    self.getDefInRegion()->parse(&region);
    got = clusters(self.topBlock());
  };
  EXPECT_EQ(runText(def("")), 0u) << thrownText;
  EXPECT_EQ(got, "X 0 [X_0 0,0 0,4 4,4 4,0] {}\n");
}

TEST_F(DefInRegionTest, AGroupReadAgainIntoAnUpdatedDesignReusesItsCluster) {
  PlacingDefIn d(out.adapter);
  d.insts = {"u1", "u2", "u3"};
  const std::string groups = "GROUPS 1 ;\n- G u1 u2 ;\nEND GROUPS\n";
  write("t.def", def(groups));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "");
  std::string got;
  d.script = [&](defInTest::TestDefIn& self) { got = clusters(self.topBlock()); };
  write("t.def", def("GROUPS 1 ;\n- G u1 u3 u2 ;\nEND GROUPS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(got, "G 0 [] {u1 u2 u3}\n");
  EXPECT_EQ(ids(printed()), "50077 50077");
}

// An updated design holding anonymousRegion_0 already: the run's first
// anonymous region takes the next free number instead of failing.
TEST_F(DefInRegionTest, AnonymousRegionsTakeAFreeName) {
  PlacingDefIn d(out.adapter);
  d.insts = {"u1", "u2"};
  write("t.def", def54("GROUPS 1 ;\n- G1 u1 + REGION ( 0 0 ) ( 10 10 ) ;\nEND GROUPS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  std::string got;
  d.script = [&](defInTest::TestDefIn& self) { got = clusters(self.topBlock()); };
  write("t.def", def54("GROUPS 1 ;\n- G2 u2 + REGION ( 1 1 ) ( 2 2 ) ;\nEND GROUPS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "");
  EXPECT_EQ(got,
            "G1 0 [] {u1} in anonymousRegion_0\nG2 0 [] {u2} in anonymousRegion_1\n"
            "anonymousRegion_0 0 [anonymousRegion_0_0 0,0 0,10 10,10 10,0] {}\n"
            "anonymousRegion_1 0 [anonymousRegion_1_0 1,1 1,2 2,2 2,1] {}\n");
}

// The group messages' texts: the group as read, the name it was given, the
// instance or region concerned.
TEST_F(DefInRegionTest, GroupMessagesNameTheGroupAndWhatTheyConcern) {
  PlacingDefIn d(out.adapter);
  d.insts = {"u1", "u2"};
  write("t.def", def("REGIONS 2 ;\n- R ( 0 0 ) ( 1 1 ) ;\n- R_group ( 0 0 ) ( 2 2 ) ;\nEND REGIONS\n"
                     "GROUPS 2 ;\n- R u1 ;\n- G u1 u2 + REGION NOPE ;\nEND GROUPS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  const std::string text = printed();
  EXPECT_EQ(ids(text), "50078 50077 50076") << text;
  for (const char* message :
       {"GROUP R: A region with the same name already exists. This group was renamed to R_group_group.",
        "GROUP G: The instance u1 was already assigned to a group or region. It was not added to this group. Ensure "
        "that the instance only belongs to one group or region.",
        "GROUP G: The region NOPE was not found. This region attribute was ignored. Ensure that the region is defined "
        "before it is used."})
    EXPECT_NE(text.find(message), std::string::npos) << message << "\n" << text;
}

// A group whose cluster cannot be made: its members and attributes are
// skipped, never added to the group before it.
TEST_F(DefInRegionTest, AGroupWithoutClusterSkipsItsMembers) {
  class RefusingGroup : public DefInGroup {
   public:
    using DefInGroup::DefInGroup;
    // "BAD" asks for a cluster without a name, which the platform refuses.
    void parse(const qnString& groupName) override { DefInGroup::parse(groupName == "BAD" ? qnString() : groupName); }
  };
  class Refusing : public PlacingDefIn {
   public:
    using PlacingDefIn::PlacingDefIn;
    DefInGroup* getDefInGroup() override {
      if (!groupReader) groupReader = std::make_unique<RefusingGroup>(*this);
      return groupReader.get();
    }
  };
  Refusing d(out.adapter);
  d.insts = {"u1", "u2", "u3"};
  std::string got;
  d.script = [&](defInTest::TestDefIn& self) { got = clusters(self.topBlock()); };
  write("t.def", def("REGIONS 1 ;\n- R ( 0 0 ) ( 1 1 ) ;\nEND REGIONS\n"
                     "GROUPS 2 ;\n- G u1 ;\n- BAD u2 u3 + REGION R ;\nEND GROUPS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(got, "G 0 [] {u1}\nR 0 [R_0 0,0 0,1 1,1 1,0] {}\n");
  // One error, the platform's refusal.
  const std::string text = printed();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}
