// COMPONENTS: placement by the oriented master boundary, the master search
// and its memory, physical-only instances, attributes and halos, and the
// masters that only a later file of the run makes.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"

using defInTest::def;
using defInTest::ids;
using namespace Quillon_4;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Gives each test the metals M1 and M2 and the master BIG, 400 wide and 800 high. Its unequal
// sides make a quarter turn show up in the expected offsets. Unlike the blockage fixture, this one
// sets no database units of its own, and the tests expect DEF coordinates to reach the database
// unscaled.
class DefInComponentTest : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
    });
    makeMaster("BIG", 400, 800);
  }
  // Looks the instance up by its DEF spelling. The result is null when the import made no such
  // instance, which some tests expect; the design itself must not be null, as it is dereferenced
  // at once.
  qnInst* inst(qnDesign* d, const char* name) { return qnInst::find(d->getTopBlock(), qnScalarName(qnDefNS(), name)); }
};

// Renders "(x,y) orientation status" with both enumerations as plain integers, so the expected
// strings depend on their numeric values. The offset is that of the transform, not the DEF point:
// the two differ as soon as the turned boundary does not start at the origin. The instance must
// not be null.
std::string placement(const qnInst* i) {
  const qnTransform t = i->getTransform();
  return "(" + std::to_string(t.xOffset()) + "," + std::to_string(t.yOffset()) + ") " +
         std::to_string(int(t.getOrient())) + " " + std::to_string(int(i->getPlacementStatus()));
}

// The expected offset is the DEF point minus the lower left of the boundary after turning it about
// the origin. For W, the 400 x 800 box turns to x -800..0 and y 0..400, so the offset is 600 + 800
// = 1400 and 1200. For S it becomes x -400..0 and y -800..0, giving 1000 and 2000. FW leaves the
// lower left at the origin, so the DEF point stays.
TEST_F(DefInComponentTest, TheDefPointIsTheLowerLeftOfTheOrientedBoundary) {
  // offset, database orientation and status, worked out from the 400 x 800
  // boundary turned by each orientation.
  const struct {
    const char* placement;
    const char* expected;
  } cases[] = {
      {"+ PLACED ( 600 1200 ) N", "(600,1200) 0 2"},
      {"+ PLACED ( 600 1200 ) W", "(1400,1200) 1 2"},
      {"+ PLACED ( 600 1200 ) S", "(1000,2000) 2 2"},
      {"+ PLACED ( 600 1200 ) E", "(600,1600) 3 2"},
      {"+ PLACED ( 600 1200 ) FN", "(1000,1200) 4 2"},
      {"+ PLACED ( 600 1200 ) FW", "(600,1200) 7 2"},
      {"+ PLACED ( 600 1200 ) FS", "(600,2000) 6 2"},
      {"+ PLACED ( 600 1200 ) FE", "(1400,1600) 5 2"},
      {"+ FIXED ( 10 20 ) N", "(10,20) 0 3"},
      {"+ COVER ( 10 20 ) N", "(10,20) 0 4"},
      {"+ UNPLACED", "(0,0) 0 1"},
      {"", "(0,0) 0 0"},
  };
  // The statement's count comes from the table, so a new row needs no other change. The instance
  // names u0, u1 and so on are the row indices, which the loop below uses to find each one again.
  std::string body = "COMPONENTS " + std::to_string(std::size(cases)) + " ;\n";
  for (size_t i = 0; i < std::size(cases); ++i)
    body += "- u" + std::to_string(i) + " BIG " + cases[i].placement + " ;\n";
  body += "END COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].placement);
    const qnInst* u = inst(top, ("u" + std::to_string(i)).c_str());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(placement(u), cases[i].expected);
  }
}

// Two entries of one name within a single section: the later one changes where the instance sits
// but not what it refers to.
TEST_F(DefInComponentTest, AnExistingInstanceKeepsItsMasterAndTakesTransformAndStatus) {
  makeMaster("SMALL", 100, 100);
  // The second entry names the instance the first made; its model's
  // boundary places it.
  EXPECT_EQ(runText(def("COMPONENTS 2 ;\n- u1 SMALL + PLACED ( 0 0 ) N ;\n- u1 BIG + FIXED ( 600 1200 ) S ;\n"
                        "END COMPONENTS\n")),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  qnInst* u1 = inst(top, "u1");
  ASSERT_NE(u1, nullptr);
  qnScalarName cell;
  u1->getCellName(cell);
  EXPECT_EQ(cell, nm("SMALL"));
  // The offset shows which master was measured: BIG turned by S gives 600 + 400 = 1000 and 1200 +
  // 800 = 2000, while SMALL would have given 700 and 1300. Status 3 is the FIXED of the second
  // entry.
  EXPECT_EQ(placement(u1), "(1000,2000) 2 3");
}

// Covers two things in one run: how often a failed master search is reported, and which instances
// count as physical-only. The classification rests on the master's cell type, on the signal types
// of a pad's terminals and on SOURCE DIST in the entry.
TEST_F(DefInComponentTest, MastersAreSearchedOncePerModelAndMissingOnesReportedAtTheEnd) {
  makeMaster("FILL", 10, 10, qncCoreSpacerCellType);
  // The two pads differ in their terminals: PADSIG has the signal terminal A besides its supply,
  // so its instance stays in the module domain, while PADPWR has supplies only and its instance is
  // physical-only.
  makeMaster("PADSIG", 10, 10, qncPadCellType, {{"VDD", qncPowerSigType}, {"A", qncSignalSigType}});
  makeMaster("PADPWR", 10, 10, qncPadCellType, {{"VDD", qncPowerSigType}, {"VSS", qncGroundSigType}});
  makeMaster("NOBOX", 0, 0);
  options.masterLibNames.append(nm("nolib"));
  const std::string body =
      "COMPONENTS 8 ;\n"
      "- u1 BIG ;\n- u2 BIG ;\n"                             // found in the library written, nothing missing
      "- m1 MISSING + PLACED ( 5 5 ) N ;\n- m2 MISSING ;\n"  // searched once: one 50007, one 50079
      "- f1 FILL ;\n- p1 PADSIG ;\n- p2 PADPWR ;\n"
      "- d1 BIG + SOURCE DIST ;\n"
      "END COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  // The whole string is compared, so an extra, repeated or reordered message fails the test. m1
  // and m2 share the model MISSING, yet each id appears once.
  EXPECT_EQ(ids(out), "50007 50079") << out;
  EXPECT_NE(out.find("The library nolib in "), std::string::npos) << out;
  EXPECT_NE(out.find("COMPONENT MISSING: The master MISSING for this instance was not found. BBox and placement "
                     "coordinates may not be correct. Use the -refLibs and -refViews options to specify the correct "
                     "instance master designs."),
            std::string::npos)
      << out;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // Physical-only: excluded from the module domain.
  const struct {
    const char* name;
    int visibility;
  } kinds[] = {{"u1", 0}, {"f1", 1}, {"p1", 0}, {"p2", 1}, {"d1", 1}, {"m1", 0}};
  // Visibility 1 is physical-only. d1 gets it although its master BIG is the same as that of u1,
  // because SOURCE DIST alone is enough. m1 has no master to judge by and stays at 0.
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    qnInst* i = inst(top, k.name);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(int(i->getVisibility()), k.visibility);
  }
  // The missing master: the library written, the design view, the DEF
  // point as origin.
  qnScalarName lib, view;
  inst(top, "m1")->getLibName(lib);
  inst(top, "m1")->getViewName(view);
  EXPECT_EQ(lib, nm("mylib"));
  EXPECT_EQ(view, nm("layout"));
  EXPECT_EQ(placement(inst(top, "m1")), "(5,5) 0 2");
}

// Each entry tries one attribute or a small group of them, and a bad attribute costs a message
// while the import still returns 0. Data model 4 is set because soft halos and route halos are
// dropped below it, as the next test shows.
TEST_F(DefInComponentTest, AttributesAndHalos) {
  options.dataModel = 4;
  const std::string body =
      "PROPERTYDEFINITIONS\nCOMPONENT cp INTEGER ;\nEND PROPERTYDEFINITIONS\n"
      "COMPONENTS 6 ;\n"
      "- a BIG + WEIGHT 7 + SOURCE TIMING + HALO 1 2 3 4 + PROPERTY cp 5 ;\n"
      "- b BIG + HALO SOFT 5 6 7 8 + ROUTEHALO 9 M1 M2 ;\n"
      "- c BIG + ROUTEHALO 9 M2 M1 ;\n"
      "- d BIG + REGION nowhere ;\n"
      "- e BIG + EEQMASTER OTHER ;\n"
      "- f BIG + PROPERTY undefinedProp 1 ;\n"
      "END COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  // The ids are in the order of the messages, not sorted by number: the missing region of d comes
  // before the EEQ mismatch of e.
  EXPECT_EQ(ids(out), "151 50086 50085 50011") << out;
  EXPECT_NE(out.find("COMPONENT d: Cannot find region nowhere. This attribute was ignored."), std::string::npos);
  EXPECT_NE(out.find("COMPONENT e: Invalid EEQ OTHER (does not match master's EEQ)."), std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  qnInst* a = inst(top, "a");
  EXPECT_EQ(a->getPriority(), 7);
  EXPECT_EQ(int(a->getSource()), 1);
  qnInt4 l = 0, b = 0, r = 0, t = 0;
  ASSERT_NE(qnAreaHalo::find(a), nullptr);
  qnAreaHalo::find(a)->getOffsets(l, b, r, t);
  // Joining the digits without a separator works because each offset is a single digit. The order
  // is left, bottom, right, top, the same as in the HALO statement, so swapped sides would show.
  EXPECT_EQ(std::to_string(l) + std::to_string(b) + std::to_string(r) + std::to_string(t), "1234");
  EXPECT_FALSE(qnAreaHalo::find(a)->isSoft());
  qnInst* soft = inst(top, "b");
  ASSERT_NE(qnAreaHalo::find(soft), nullptr);
  EXPECT_TRUE(qnAreaHalo::find(soft)->isSoft());
}

// The counterpart of the test above under data model 3. The entries still make their instances;
// just the unsupported attribute goes, with one 50119 for each.
TEST_F(DefInComponentTest, BelowDataModelFourSoftHalosAndRouteHalosAreDropped) {
  options.dataModel = 3;
  const std::string body =
      "COMPONENTS 2 ;\n- a BIG + HALO SOFT 5 6 7 8 ;\n- b BIG + HALO 1 1 1 1 + ROUTEHALO 9 M1 M2 ;\n"
      "END COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50119 50119") << out;
  EXPECT_NE(out.find("The syntax COMPONENT HALO SOFT is not supported in Quillon dataModel 3, and was "
                     "ignored. Check for support in a later data model."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("The syntax COMPONENT ROUTEHALO is not supported in Quillon dataModel 3"), std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // The soft halo is left out altogether, not turned into a hard one.
  EXPECT_EQ(qnAreaHalo::find(inst(top, "a")), nullptr);
  // Losing ROUTEHALO does not cost b the plain HALO of the same entry.
  ASSERT_NE(qnAreaHalo::find(inst(top, "b")), nullptr);
  EXPECT_FALSE(qnAreaHalo::find(inst(top, "b"))->isSoft());
}

// Instances placed while their master is unknown first take the DEF point as origin and must be
// moved once the master's boundary is known. The order of the two files matters: with LATER
// written first, the master would be found at once and nothing would need moving.
TEST_F(DefInComponentTest, AMasterMadeByALaterFileMovesItsInstancesAtTheEnd) {
  // t.def places two instances of LATER before any master exists; t2.def
  // writes LATER (view layout) with a 100 x 50 die area at (10, 20).
  options.masterViewNames.append(nm("abstract"));
  // LATER is written as a layout view, so the search reaches it through this second name.
  options.masterViewNames.append(nm("layout"));
  write("t.def", def("COMPONENTS 3 ;\n- p LATER + PLACED ( 1000 1000 ) N ;\n- q LATER + PLACED ( 1000 1000 ) S ;\n"
                     "- r LATER + UNPLACED ;\nEND COMPONENTS\n"));
  write("t2.def", def("DIEAREA ( 10 20 ) ( 110 70 ) ;\n", "LATER"));
  EXPECT_EQ(run({"t.def", "t2.def"}), 0u) << thrownText;
  // No missing-master message is expected: a master absent during the first file is reported only
  // if it is still absent when the run ends.
  EXPECT_EQ(ids(printed()), "") << printed();
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // The boundary of LATER runs from (10, 20) to (110, 70). For N the offset is 1000 - 10 = 990 and
  // 1000 - 20 = 980. For S the turned box starts at (-110, -70), which gives 1110 and 1070. The
  // unplaced r has no DEF point to keep and stays at the origin.
  EXPECT_EQ(placement(inst(top, "p")), "(990,980) 0 2");
  EXPECT_EQ(placement(inst(top, "q")), "(1110,1070) 2 2");
  EXPECT_EQ(placement(inst(top, "r")), "(0,0) 0 1");
}

}  // namespace

namespace {

// Gives "library/view" of the master an instance refers to. A null instance yields "missing", so a
// failed lookup shows as a text mismatch instead of a crash.
std::string masterOf(const qnInst* i) {
  if (!i) return "missing";
  qnString lib, view;
  i->getLibName(qnNativeNS(), lib);
  i->getViewName(qnNativeNS(), view);
  return str(lib) + "/" + str(view);
}

// Each master name isolates one rule. BOTH exists in two libraries and the one being written wins;
// ONLY2 is found in the named library; VIEWS has both views and the first listed view wins;
// LAYOUTONLY falls through to the second view.
TEST_F(DefInComponentTest, TheSearchGoesThroughLibrariesThenViewsInOrder) {
  makeMaster("BOTH", 10, 10, qncCoreCellType, {}, "abstract", "lib2");
  makeMaster("ONLY2", 10, 10, qncCoreCellType, {}, "abstract", "lib2");
  // The layout view is made before the abstract one, so choosing abstract cannot be explained by
  // the order of creation.
  makeMaster("VIEWS", 10, 10, qncCoreCellType, {}, "layout", "lib2");
  makeMaster("VIEWS", 10, 10, qncCoreCellType, {}, "abstract", "lib2");
  makeMaster("LAYOUTONLY", 10, 10, qncCoreCellType, {}, "layout", "lib2");
  makeMaster("BOTH", 20, 20);
  options.masterLibNames.append(nm("lib2"));
  options.masterViewNames.append(nm("abstract"));
  options.masterViewNames.append(nm("layout"));
  const std::string body =
      "COMPONENTS 5 ;\n- b BOTH ;\n- o ONLY2 ;\n- v VIEWS ;\n- l LAYOUTONLY ;\n- self top ;\nEND COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  // The design being written is no master of its own.
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50080") << out;
  EXPECT_NE(out.find("COMPONENT self: The instance references its own design. This instance was ignored."),
            std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(masterOf(inst(top, "b")), "mylib/abstract");
  EXPECT_EQ(masterOf(inst(top, "o")), "lib2/abstract");
  EXPECT_EQ(masterOf(inst(top, "v")), "lib2/abstract");
  EXPECT_EQ(masterOf(inst(top, "l")), "lib2/layout");
  EXPECT_EQ(inst(top, "self"), nullptr);
}

// The first run writes top with u1 alone; the second reads a file for the same design. u1 is found
// and takes its placement. u2 is new and logical, so it is refused with 50081. u3, by SOURCE DIST,
// and u4, by its spacer master, are physical-only and are added.
TEST_F(DefInComponentTest, UpdateModeMakesOnlyPhysicalOnlyInstances) {
  makeMaster("FILL", 10, 10, qncCoreSpacerCellType);
  EXPECT_EQ(runText(def("COMPONENTS 1 ;\n- u1 BIG ;\nEND COMPONENTS\n")), 0u) << thrownText;
  // The designs of the first run are purged so that the second run starts from what was saved.
  purgeDesigns();
  write("u.def", def("COMPONENTS 4 ;\n- u1 BIG + PLACED ( 0 0 ) N ;\n- u2 BIG ;\n- u3 BIG + SOURCE DIST ;\n"
                     "- u4 FILL ;\nEND COMPONENTS\n"));
  EXPECT_EQ(run({"u.def"}), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50081") << out;
  EXPECT_NE(out.find("COMPONENT u2: The instance was not found in the existing design."), std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(placement(inst(top, "u1")), "(0,0) 0 2");
  EXPECT_EQ(inst(top, "u2"), nullptr);
  EXPECT_NE(inst(top, "u3"), nullptr);
  EXPECT_NE(inst(top, "u4"), nullptr);
}

// Without a boundary the extent of the master's shapes stands in for it, and 50177 says so for
// each master concerned. A master with no shapes either has nothing to offset by, so the DEF point
// is used unchanged.
TEST_F(DefInComponentTest, AMasterWithoutBoundaryTakesItsExtentOrNothing) {
  makeMaster("NOBOX", 0, 0);
  {
    // A master with one shape and no boundary.
    qnLib* lib = qnUtil::LibMgr::create(nm("mylib"), "", qnUtil::LibMgrOptions());
    qnDesign* d = qnDesign::open(lib, nm("SHAPED"), nm("abstract"), 'w');
    qnBlock* b = qnBlock::create(d);
    // The shape is kept away from the origin so that its extent matters: with the lower left at
    // (10, 20), placing s at (100, 100) gives the offset (90, 80) checked below.
    qnRect::create(b, 1, 0, qnBox(10, 20, 30, 40));
    d->save();
    d->close();
  }
  const std::string body =
      "COMPONENTS 2 ;\n- n NOBOX + PLACED ( 5 5 ) N ;\n- s SHAPED + PLACED ( 100 100 ) N ;\nEND COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50177 50177") << out;
  EXPECT_NE(out.find("COMPONENT n: The referenced cell 'NOBOX' does not have a prBoundary object. The cell data "
                     "extent will, therefore, be used which may cause incorrect cell placement."),
            std::string::npos)
      << out;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(placement(inst(top, "n")), "(5,5) 0 2");
  EXPECT_EQ(placement(inst(top, "s")), "(90,80) 0 2");
}

// Connections made while the master is unknown are held by terminal name. Once LATER exists, they
// are checked against its terminals: A, made by its PINS section, survives, and ZZ is removed
// without a message.
TEST_F(DefInComponentTest, ALateMasterDropsTheConnectionsItHasNoTerminalFor) {
  options.masterViewNames.append(nm("abstract"));
  options.masterViewNames.append(nm("layout"));
  write("t.def", def("COMPONENTS 1 ;\n- p LATER + PLACED ( 0 0 ) N ;\nEND COMPONENTS\n"));
  write("t2.def", def("DIEAREA ( 0 0 ) ( 10 10 ) ;\nPINS 1 ;\n- A + NET a ;\nEND PINS\n", "LATER"));
  // The net import is not part of this test: the connections are made
  // before END DESIGN of the first file.
  in.script = [](defInTest::TestDefIn& d) {
    // Leaves a design without p alone, such as LATER from the second file, which has nothing to
    // connect.
    if (!d.topBlock() || !qnInst::find(d.topBlock(), qnName(qnDefNS(), "p"))) return;
    qnInst* p = qnInst::find(d.topBlock(), qnName(qnDefNS(), "p"));
    qnNet* n = qnScalarNet::create(d.topBlock(), nm("n"));
    qnInstTerm::create(n, p, qnName(qnDefNS(), "A"));
    qnInstTerm::create(n, p, qnName(qnDefNS(), "ZZ"));
  };
  EXPECT_EQ(run({"t.def", "t2.def"}), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "") << printed();
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  qnInst* p = inst(top, "p");
  ASSERT_NE(p, nullptr);
  EXPECT_NE(qnInstTerm::find(p, qnName(qnDefNS(), "A")), nullptr);
  EXPECT_EQ(qnInstTerm::find(p, qnName(qnDefNS(), "ZZ")), nullptr);
}

// A late master may also lack a boundary, here because its file has no DIEAREA. The message then
// carries the model's name LATER where the instance name would stand for a master found at once.
// With no extent to use, p keeps its DEF point.
TEST_F(DefInComponentTest, ALateMasterWithoutBoundaryIsNamedByItsModel) {
  options.masterViewNames.append(nm("abstract"));
  options.masterViewNames.append(nm("layout"));
  write("t.def", def("COMPONENTS 1 ;\n- p LATER + PLACED ( 7 8 ) N ;\nEND COMPONENTS\n"));
  write("t2.def", def("", "LATER"));
  EXPECT_EQ(run({"t.def", "t2.def"}), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50177") << out;
  EXPECT_NE(out.find("COMPONENT LATER: The referenced cell 'LATER' does not have a prBoundary object."),
            std::string::npos)
      << out;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(placement(inst(top, "p")), "(7,8) 0 2");
}

// No library is named in the options, so REFM can be found only through the technology's
// references. BIG exists in both libraries, and the one in mylib must win.
TEST_F(DefInComponentTest, TheTechnologysReferencedLibrariesComeLast) {
  // reflib has its own technology, which the one of mylib references.
  {
    qnLib* refLib = qnUtil::LibMgr::create(nm("reflib"), "", qnUtil::LibMgrOptions());
    qnTech* refTech = qnTech::create(refLib);
    refTech->save();
    // The reference is added to the technology of mylib that the fixture already made, which keeps
    // its layers.
    editTech([&](qnTech* t) {
      qnTechArray refs;
      refs.append(refTech);
      t->setRefs(refs);
    });
  }
  makeMaster("REFM", 10, 10, qncCoreCellType, {}, "abstract", "reflib");
  makeMaster("BIG", 10, 10, qncCoreCellType, {}, "abstract", "reflib");
  EXPECT_EQ(runText(def("COMPONENTS 2 ;\n- r REFM ;\n- b BIG ;\nEND COMPONENTS\n")), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  qnScalarName lib;
  inst(top, "r")->getLibName(lib);
  EXPECT_EQ(lib, nm("reflib"));
  inst(top, "b")->getLibName(lib);
  EXPECT_EQ(lib, nm("mylib"));
}

// A region name resolves to an existing cluster, but a cluster without a boundary counts as not
// found: b gets 50086 and no cluster, yet the instance itself is made.
TEST_F(DefInComponentTest, ARegionNeedsABoundary) {
  // Clusters made through the platform before COMPONENTS: one with a
  // boundary, one without.
  in.hook = [this](const char* statement) {
    // The clusters have to exist before the first entry is read, hence the wait for the COMPONENTS
    // statement. The lookup of "fenced" keeps a repeated call of the hook from creating them
    // twice.
    if (std::string(statement) != "COMPONENTS" || qnCluster::find(in.topBlock(), "fenced")) return;
    qnCluster* fenced = qnCluster::create(in.topBlock(), "fenced", qncFenceClusterType);
    qnPointArray points;
    for (const qnPoint& p : {qnPoint(0, 0), qnPoint(0, 10), qnPoint(10, 10), qnPoint(10, 0)}) points.append(p);
    qnClusterBoundary::create(fenced, "fenced_0", points, qnStringArray());
    qnCluster::create(in.topBlock(), "empty", qncFenceClusterType);
  };
  const std::string body = "COMPONENTS 2 ;\n- a BIG + REGION fenced ;\n- b BIG + REGION empty ;\nEND COMPONENTS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50086") << out;
  EXPECT_NE(out.find("COMPONENT b: Cannot find region empty."), std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(inst(top, "a")->getCluster(), nullptr);
  qnString cluster;
  inst(top, "a")->getCluster()->getName(cluster);
  EXPECT_EQ(str(cluster), "fenced");
  EXPECT_EQ(inst(top, "b")->getCluster(), nullptr);
}

// DEF 5.4: a component's REGION by coordinates is an anonymous region of
// its rectangle, numbered through the run, with the instance in it.
TEST_F(DefInComponentTest, ARegionByCoordinatesIsAnAnonymousRegion) {
  std::string text = def(
      "COMPONENTS 2 ;\n- a BIG + REGION ( 0 0 ) ( 10 10 ) ;\n- b BIG + REGION ( 5 5 ) ( 20 20 ) ;\nEND COMPONENTS\n");
  // Rewrites the version in the header that def() produces. Both strings have 11 characters; if
  // that header no longer read "VERSION 5.8", find would return npos and replace would throw
  // std::out_of_range.
  text.replace(text.find("VERSION 5.8"), 11, "VERSION 5.4");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  const struct {
    const char* inst;
    const char* region;
    const char* boundary;
    // Region numbers start at 0 and rise with each entry; the boundary's name is the region's name
    // with its own index appended, so the second region has anonymousRegion_1_0.
    qnBox box;
  } rows[] = {{"a", "anonymousRegion_0", "anonymousRegion_0_0", qnBox(0, 0, 10, 10)},
              {"b", "anonymousRegion_1", "anonymousRegion_1_0", qnBox(5, 5, 20, 20)}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.inst);
    const qnCluster* c = inst(top, r.inst)->getCluster();
    ASSERT_NE(c, nullptr);
    qnString name;
    c->getName(name);
    EXPECT_EQ(str(name), r.region);
    qnIter<qnClusterBoundary> boundaries(c->getBoundaries());
    const qnClusterBoundary* b = boundaries.getNext();
    ASSERT_NE(b, nullptr);
    b->getName(name);
    EXPECT_EQ(str(name), r.boundary);
    qnBox box;
    b->getBBox(box);
    EXPECT_EQ(box, r.box);
    // Exactly one boundary per region: the rectangle of the second entry must not be added to the
    // region of the first.
    EXPECT_EQ(boundaries.getNext(), nullptr);
  }
}

}  // namespace
