// COMPONENTS entries: placement per orientation and status, the master box,
// a master that is not bound, the attributes and halos per version, and the
// instances the filters leave out.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Adds no set-up of its own: each test builds the masters and layers it needs.
class DefOutComponentTest : public DefOutFixture {
 public:
  // The COMPONENTS section of the run of the options' version.
  std::string components(bool use57 = true) { return exportSection("COMPONENTS", use57); }

};

// Unlike a statement in the blockage tests, each entry here carries its own " ;" and line break.
// The count must be given when there is more than one entry.
std::string section(const std::string& entries, int count = 1) {
  return "COMPONENTS " + std::to_string(count) + " ;\n" + entries + "END COMPONENTS\n\n";
}

}  // namespace

TEST_F(DefOutComponentTest, PlacementIsTheLowerLeftOfThePlacedMasterBox) {
  inverter();
  // The values fit a master box of 400 by 800 with its lower left corner at the origin. R90 turns
  // it to x from -800 to 0 and y from 0 to 400, so an instance at (1000, 2000) has its lower left
  // corner at (200, 2000). R180 gives (1000 - 400, 2000 - 800) = (600, 1200).
  const struct {
    qnOrientEnum orient;
    const char* placed;
  } rows[] = {
      {qncR0, "( 1000 2000 ) N"},   {qncR90, "( 200 2000 ) W"},     {qncR180, "( 600 1200 ) S"},
      {qncR270, "( 1000 1600 ) E"}, {qncMY, "( 600 2000 ) FN"},     {qncMYR90, "( 200 1600 ) FE"},
      {qncMX, "( 1000 1200 ) FS"},  {qncMXR90, "( 1000 2000 ) FW"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The name i1 is used again in each row, so the instance of the previous row has to go
      // first.
      if (qnInst* old = qnScalarInst::find(b, nm("i1"))) old->destroy();
      qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(1000, 2000, r.orient), nullptr,
                           qncInheritFromTopBlock, qncPlacedPlacementStatus);
    });
    // Placement does not depend on the version, so one expected text serves them all.
    for (LefDefVersionEnum v : kVersions) {
      resetOptions(v);
      EXPECT_EQ(components(), section(std::string("- i1 INV + PLACED ") + r.placed + " ;\n")) << r.placed;
      expectReadsBack(r.placed);
    }
  }
  // Checked once after the loops, so it covers each orientation in each version.
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutComponentTest, StatusDecidesWhatPlacementIsWritten) {
  inverter();
  // The instance is at (500, 800) in R180, so the 400 by 800 box starts at (100, 0). Status none
  // writes no placement at all, while unplaced writes its keyword without coordinates.
  const struct {
    qnPlacementStatusEnum status;
    const char* entry;
  } rows[] = {
      {qncNonePlacementStatus, "- i1 INV ;\n"},
      {qncUnplacedPlacementStatus, "- i1 INV + UNPLACED ;\n"},
      {qncPlacedPlacementStatus, "- i1 INV + PLACED ( 100 0 ) S ;\n"},
      {qncFixedPlacementStatus, "- i1 INV + FIXED ( 100 0 ) S ;\n"},
      {qncCoverPlacementStatus, "- i1 INV + COVER ( 100 0 ) S ;\n"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      if (qnInst* old = qnScalarInst::find(b, nm("i1"))) old->destroy();
      qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(500, 800, qncR180), nullptr,
                           qncInheritFromTopBlock, r.status);
    });
    resetOptions(cLefDefVersion58);
    EXPECT_EQ(components(), section(r.entry)) << r.entry;
    expectReadsBack(r.entry);
  }
}

// Covers two sources for the box behind the placement: the snap boundary when the master has both
// boundaries, and an empty box when the master is not bound.
TEST_F(DefOutComponentTest, TheSnapBoundaryComesBeforeThePRBoundaryAndAnUnboundMasterWarns) {
  // The two boundaries differ in size so that the result shows which was used. In R180 at (1000,
  // 2000) the snap boundary of 200 by 400 gives (800, 1600); the PR boundary would give (600,
  // 1200).
  design("SNAP", "abstract", [](qnDesign*, qnBlock* b) {
    qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
    qnSnapBoundary::create(b, pts({{0, 0}, {200, 0}, {200, 400}, {0, 400}}));
  });
  top([](qnDesign*, qnBlock* b) {
    qnScalarInst::create(b, nm("mylib"), nm("SNAP"), nm("abstract"), nm("s1"), at(1000, 2000, qncR180), nullptr,
                         qncInheritFromTopBlock, qncPlacedPlacementStatus);
    // No design GONE is made, so its master cannot be bound. With an empty box R180 moves nothing,
    // and the origin (1000, 2000) is written as it stands.
    qnScalarInst::create(b, nm("mylib"), nm("GONE"), nm("abstract"), nm("g1"), at(1000, 2000, qncR180), nullptr,
                         qncInheritFromTopBlock, qncPlacedPlacementStatus);
    // Names the same master as g1 but differs in place, orientation and status. It still gets its
    // own entry, yet adds no second warning.
    qnScalarInst::create(b, nm("mylib"), nm("GONE"), nm("abstract"), nm("g2"), at(10, 20), nullptr,
                         qncInheritFromTopBlock, qncFixedPlacementStatus);
  });
  resetOptions(cLefDefVersion58);
  // An unbound master is measured from an empty box at the origin, whatever
  // the other instances of its header.
  EXPECT_EQ(components(), section("- s1 SNAP + PLACED ( 800 1600 ) S ;\n"
                                  "- g1 GONE + PLACED ( 1000 2000 ) S ;\n"
                                  "- g2 GONE + FIXED ( 10 20 ) N ;\n",
                                  3));
  // Once per master header and run.
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50154): COMPONENT g1: The master with cell 'mylib/GONE/abstract' for instance 'g1' is "
            "not bound. Check the library definition file to ensure that the library that contains the cell is "
            "correct.\n");
}

// Two instances of one master show which attributes come from the master and which from the
// instance, and the version rows show when REGION and HALO change form.
TEST_F(DefOutComponentTest, AttributesInTheirOrderAndVersions) {
  design("INV", "abstract", [](qnDesign* d, qnBlock* b) {
    d->setCellType(qncCoreCellType);
    // Set on the master's block, so EEQMASTER is expected for both instances although neither sets
    // it.
    b->setEEQMaster("INVX");
    qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
  });
  top([](qnDesign*, qnBlock* b) {
    qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(0, 0), nullptr,
                                           qncInheritFromTopBlock, qncFixedPlacementStatus);
    i->setSource(qncUserSource);
    i->setPriority(5);
    // The region has both a name and a box of 50 by 60, because the versions differ in which they
    // write: coordinates up to 5.4, the name from 5.5.
    qnCluster* region = qnCluster::create(b, "anonymousRegion_3", qncGuideClusterType);
    boundary(region, pts({{0, 0}, {50, 0}, {50, 60}, {0, 60}}));
    i->addToCluster(region);
    // The halo is soft in the data throughout. It is absent before 5.6, loses the SOFT keyword in
    // 5.6 and is complete from 5.7.
    qnAreaHalo::create(i, 1, 2, 3, 4)->setSoft(true);
    // Created without a placement status, region or halo, so its entry must hold no placement and
    // nothing carried over from i1, written just before it.
    qnScalarInst* j = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("j1"), at(0, 0));
    j->setSource(qncTimingSource);
  });
  const struct {
    LefDefVersionEnum version;
    const char* region;
    const char* halo;
  } rows[] = {
      {cLefDefVersion53, "( 0 0 ) ( 50 60 )", ""},
      {cLefDefVersion54, "( 0 0 ) ( 50 60 )", ""},
      {cLefDefVersion55, "anonymousRegion_3", ""},
      {cLefDefVersion56, "anonymousRegion_3", "\n  + HALO 1 2 3 4"},
      {cLefDefVersion57, "anonymousRegion_3", "\n  + HALO SOFT 1 2 3 4"},
      {cLefDefVersion58, "anonymousRegion_3", "\n  + HALO SOFT 1 2 3 4"},
  };
  for (const auto& r : rows) {
    resetOptions(r.version);
    // Up to 5.4 the expected text has two blanks after REGION: one that ends the keyword and one
    // that leads the coordinates. A name has only the first.
    const std::string expected = section(std::string("- i1 INV + FIXED ( 0 0 ) N\n"
                                                     "  + EEQMASTER INVX\n"
                                                     "  + SOURCE USER\n"
                                                     "  + WEIGHT 5\n"
                                                     "  + REGION ") +
                                             (r.version <= cLefDefVersion54 ? " " : "") + r.region + r.halo +
                                             " ;\n"
                                             "- j1 INV\n"
                                             "  + EEQMASTER INVX\n"
                                             "  + SOURCE TIMING ;\n",
                                         2);
    EXPECT_EQ(components(), expected) << LefDefVersion::names[r.version];
    expectReadsBack(LefDefVersion::names[r.version]);
  }
}

// Metals have the odd numbers 1, 3 and 5 and cuts the even ones between them, so a range given in
// layer numbers has to be mapped to routing layers before it can be written.
TEST_F(DefOutComponentTest, RouteHalosOfTheRangeKindsIn57Only) {
  qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
  qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  qnPhysicalLayer::create(tech, "V2", 4, qncCutMaterial, 4);
  qnPhysicalLayer::create(tech, "M3", 5, qncMetalMaterial, 5);
  inverter();
  // At or above 3 gives M2 up to M3, the highest metal. Above 1 also starts at M2, since number 2
  // is a cut. The two less-than kinds and the open range write nothing, nor does a closed range
  // whose upper end, 9, is no layer. None of these warns; only the row with unequal distances
  // does.
  const struct {
    qnRangeTypeEnum kind;
    int lower, upper;
    int top;
    const char* line;
    const char* warning;
  } rows[] = {
      {qncClosedRangeRangeType, 1, 3, 7, "\n  + ROUTEHALO 7 M1 M2", ""},
      {qncGreaterThanEqualRangeType, 3, 0, 7, "\n  + ROUTEHALO 7 M2 M3", ""},
      {qncGreaterThanRangeType, 1, 0, 7, "\n  + ROUTEHALO 7 M2 M3", ""},
      {qncLessThanRangeType, 0, 3, 7, "", ""},
      {qncLessThanEqualRangeType, 0, 3, 7, "", ""},
      {qncOpenRangeRangeType, 1, 3, 7, "", ""},
      {qncClosedRangeRangeType, 1, 9, 7, "", ""},
      {qncClosedRangeRangeType, 1, 3, 20, "",
       "WARNING: (QNLEFDEF-50130): COMPONENT i1: Different halo distances specified for the ROUTEHALO between layer: "
       "M1 and M2. The ROUTEHALO will be ignored, ensure that all distances are the same.\n"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      if (qnInst* old = qnScalarInst::find(b, nm("i1"))) old->destroy();
      qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(0, 0));
      // Three of the distances are fixed at 7 and the row sets the fourth, so 20 makes them differ
      // and 7 makes them equal.
      qnLayerRangeHalo::create(i, qncRoutingBlockageType, qnIntRange(r.kind, r.lower, r.upper), 7, 7, 7, r.top);
    });
    for (LefDefVersionEnum v : kVersions) {
      resetOptions(v);
      // Before 5.7 even the row with unequal distances stays silent: the warning belongs to
      // writing the route halo, not to having one.
      const bool has57 = v >= cLefDefVersion57;
      EXPECT_EQ(components(), section(std::string("- i1 INV") + (has57 ? r.line : "") + " ;\n")) << r.line;
      EXPECT_EQ(printed(), has57 ? r.warning : "") << r.line;
      expectReadsBack(r.line);
    }
    // The plain frame writes no route halo in any version.
    resetOptions(cLefDefVersion58);
    EXPECT_EQ(components(false), section("- i1 INV ;\n"));
  }
}

// The number in the section head is part of each expected text, so a filter that dropped an entry
// without lowering the count would fail here.
TEST_F(DefOutComponentTest, FiltersLeaveInstancesUncountedAndUnwritten) {
  // One master for each cell type that matters to the filter: none, the bare value 12, and core.
  // The capture is written as type = type because before C++20 a lambda cannot capture a
  // structured binding directly.
  for (auto [cell, type] : {std::pair{"NONE", qncNoneCellType}, std::pair{"T12", static_cast<qnCellTypeEnum>(12)},
                            std::pair{"CORE", qncCoreCellType}})
    design(cell, "abstract", [type = type](qnDesign* d, qnBlock*) { d->setCellType(type); });
  top([](qnDesign*, qnBlock* b) {
    qnScalarInst::create(b, nm("mylib"), nm("NONE"), nm("abstract"), nm("n1"), at(0, 0));
    qnScalarInst::create(b, nm("mylib"), nm("T12"), nm("abstract"), nm("t1"), at(0, 0));
    qnScalarInst::create(b, nm("mylib"), nm("CORE"), nm("abstract"), nm("c1"), at(0, 0));
    // Excluded from the module, which is what skipPhysOnlyInsts filters on. It is written with
    // SOURCE DIST although no source is set on it.
    qnScalarInst::create(b, nm("mylib"), nm("CORE"), nm("abstract"), nm("p1"), at(0, 0), nullptr, qncExcludeFromModule);
    // Its master is not bound, so there is no cell type to read. It is expected to remain under
    // either filter and under both together.
    qnScalarInst::create(b, nm("mylib"), nm("GONE"), nm("abstract"), nm("u1"), at(0, 0));
  });
  const std::string all = "- n1 NONE ;\n- t1 T12 ;\n- c1 CORE ;\n- p1 CORE\n  + SOURCE DIST ;\n- u1 GONE ;\n";
  // lefDefCellsOnly drops n1 and t1 and works in the plain frame too. skipPhysOnlyInsts drops p1
  // and takes effect only in the 5.7 frame. Together they leave c1 and u1, so the count goes from
  // 5 to 2.
  const struct {
    const char* name;
    bool use57;
    int skipPhysOnly;
    int cellsOnly;
    std::string section;
  } rows[] = {
      {"no filter", true, 0, 0, section(all, 5)},
      {"plain frame ignores skipPhysOnlyInsts", false, 1, 0, section(all, 5)},
      {"skipPhysOnlyInsts", true, 1, 0, section("- n1 NONE ;\n- t1 T12 ;\n- c1 CORE ;\n- u1 GONE ;\n", 4)},
      {"lefDefCellsOnly", false, 0, 1, section("- c1 CORE ;\n- p1 CORE\n  + SOURCE DIST ;\n- u1 GONE ;\n", 3)},
      {"both", true, 1, 1, section("- c1 CORE ;\n- u1 GONE ;\n", 2)},
  };
  // The 5.7 frame keeps its filter where it makes the plain writers.
  for (LefDefVersionEnum v : {cLefDefVersion56, cLefDefVersion58}) {
    // Runs the 5.7 frame at 5.6 as well as at 5.8: p1 must be missing in both, so the filter
    // follows the frame class and not the version written.
    resetOptions(v);
    options.skipPhysOnlyInsts = 1;
    EXPECT_EQ(components(true), section("- n1 NONE ;\n- t1 T12 ;\n- c1 CORE ;\n- u1 GONE ;\n", 4))
        << LefDefVersion::names[v];
  }
  for (const auto& r : rows) {
    resetOptions(cLefDefVersion58);
    options.skipPhysOnlyInsts = r.skipPhysOnly;
    options.lefDefCellsOnly = r.cellsOnly;
    EXPECT_EQ(components(r.use57), r.section) << r.name;
    // Takes the messages of this run and drops them: this test checks entries and counts, not
    // warnings.
    printed();
  }
}
