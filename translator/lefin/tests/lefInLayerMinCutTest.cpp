// MINIMUMCUT of a routing layer: the part for the cut layer below, the part
// that waits on the routing layer for the cut layer above, the width check,
// the conflicts below data model 4, the protrusion form, and from 4 the
// neighbour a rule comes from and the pairing of the rules of both
// neighbours.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerMinCutTest : public LayerRulesFixture {
 protected:
  // Runs the text and gives every layer's lines as they were before the
  // end-of-file step, which removes what still waits on a routing layer.
  std::string runBeforeEnd(const std::string& text) {
    std::string layers;
    in.script = [&](TestLefIn& import) { layers = allLayers(import.tech); };
    EXPECT_EQ(runText(text), 0u) << thrownText;
    in.script = nullptr;
    return layers;
  }
  // Every layer's lines in the saved technology.
  static std::string everyLayerSaved() { return allLayers(savedTech()); }
};

const char kM1[] = "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ";
const char kV1[] = "LAYER V1 TYPE CUT ; END V1\n";
const char kM2[] = "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; ";
const char kV2[] = "LAYER V2 TYPE CUT ; END V2\n";

// M1, V1, then M2 with the rules (lines 4-5).
std::string onM2(const std::string& rules) {
  return std::string("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n") + kM1 + "END M1\n" + kV1 + kM2 +
         rules + " END M2\nEND LIBRARY\n";
}

std::string warning(unsigned id, const std::string& text) {
  return "WARNING: (QNLEFDEF-" + std::to_string(id) + "): t.lef(4-5) : " + text + "\n";
}

std::string conflict(int cuts, const char* width) {
  return warning(50033, "LAYER M2: The MINIMUMCUT attribute has conflicting values for numCuts: " +
                            std::to_string(cuts) + " and width: " + width +
                            ". Only the MINIMUMCUT attributes for the last layer parsed will be retained. Verify that "
                            "the MINIMUMCUT rules are correctly specified.");
}

std::string table(const char* group, const char* items, const std::string& params = "") {
  return std::string(group) + " 24 minNumCut hard qncInt1DTblValueType 1d 'width' 010 def 1: " + items + params + "\n";
}

std::string protrusion(const char* group, int cuts, int distance, int length, int width,
                       const std::string& params = "") {
  return std::string(group) + " 25 minProtrusionNumCut hard qncIntValueType " + std::to_string(cuts) +
         "; distance qncIntValueType " + std::to_string(distance) + "; length qncIntValueType " +
         std::to_string(length) + "; width qncIntValueType " + std::to_string(width) + params + "\n";
}

std::string side(int type) { return "; neighborLayerMetalType qncIntValueType " + std::to_string(type); }

}  // namespace

// Each row's statements on M2 at data model 1: V1 and M2 before the
// end-of-file step, and what was reported.
TEST_F(LefInLayerMinCutTest, BelowDataModelFourEachSideHoldsOneTable) {
  struct Row {
    const char* what;
    const char* rules;
    std::string v1;
    std::string m2;
    std::string printed;
  };
  const std::string minWidth = "qnFoundryRules 19 minWidth hard qncIntValueType 300\n";
  const Row rows[] = {
      {"both sides", "MINIMUMCUT 2 WIDTH 0.5 ;", table("qnFoundryRules", "501=2"), table("qnFoundryRules", "501=2"),
       ""},
      {"a width of 0 is the key 0", "MINIMUMCUT 2 WIDTH 0 ;", table("qnFoundryRules", "0=2"),
       table("qnFoundryRules", "0=2"), ""},
      {"FROMBELOW", "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;", table("qnFoundryRules", "501=2"), "", ""},
      {"FROMABOVE", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;", "", table("qnFoundryRules", "501=2"), ""},
      {"keys ascending", "MINIMUMCUT 3 WIDTH 1.0 ; MINIMUMCUT 2 WIDTH 0.5 ;", table("qnFoundryRules", "501=2 1001=3"),
       table("qnFoundryRules", "501=2 1001=3"), ""},
      {"a second width of a number of cuts takes the place of the first",
       "MINIMUMCUT 3 WIDTH 0.3 ; MINIMUMCUT 2 WIDTH 0.5 ; MINIMUMCUT 2 WIDTH 0.8 ;",
       table("qnFoundryRules", "301=3 801=2"), table("qnFoundryRules", "301=3 801=2"),
       conflict(2, "0.8") + conflict(2, "0.8")},
      {"WITHIN is dropped", "MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.2 ;", "", "",
       warning(50119,
               "The syntax MINIMUMCUT numCuts WIDTH width WIDTHIN cutDistance is not supported in Quillon dataModel "
               "1, and was ignored. Check for support in a later data model.")},
      {"a width below MINWIDTH warns", "MINWIDTH 0.3 ; MINIMUMCUT 2 WIDTH 0.298 ;", table("qnFoundryRules", "299=2"),
       minWidth + table("qnFoundryRules", "299=2"),
       warning(50215,
               "LAYER 'M2': MINWIDTH statement value 0.3 is greater than the minimum cut width 0.298 defined by the "
               "MINIMUMCUT WIDTH statement.")},
      {"one unit below MINWIDTH is silent", "MINWIDTH 0.3 ; MINIMUMCUT 2 WIDTH 0.299 ;",
       table("qnFoundryRules", "300=2"), minWidth + table("qnFoundryRules", "300=2"), ""},
      {"protrusion rules of one number of cuts keep the strictest values",
       "MINIMUMCUT 2 WIDTH 0.5 LENGTH 2.0 WITHIN 1.0 ; MINIMUMCUT 2 WIDTH 0.7 LENGTH 1.5 WITHIN 1.2 ;",
       protrusion("qnFoundryRules", 2, 1200, 1500, 500), protrusion("qnFoundryRules", 2, 1200, 1500, 500), ""},
      {"another number of cuts replaces all",
       "MINIMUMCUT 2 WIDTH 0.5 LENGTH 2.0 WITHIN 1.0 ; MINIMUMCUT 2 WIDTH 0.7 LENGTH 1.5 WITHIN 1.2 ; "
       "MINIMUMCUT 3 WIDTH 0.9 LENGTH 3.0 WITHIN 0.8 ;",
       protrusion("qnFoundryRules", 3, 800, 3000, 900), protrusion("qnFoundryRules", 3, 800, 3000, 900), ""},
      {"a protrusion rule drops its cut distance silently", "MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.1 LENGTH 2.0 WITHIN 1.0 ;",
       protrusion("qnFoundryRules", 2, 1000, 2000, 500), protrusion("qnFoundryRules", 2, 1000, 2000, 500), ""},
      {"FROMABOVE protrusion", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE LENGTH 2.0 WITHIN 1.0 ;", "",
       protrusion("qnFoundryRules", 2, 1000, 2000, 500), ""},
  };
  options.dataModel = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runBeforeEnd(onM2(r.rules)), "M1:\nV1:\n" + r.v1 + "M2:\n" + r.m2);
    EXPECT_EQ(printed(), r.printed);
    removeLibs({"mylib"});
  }
}

// FROMBELOW on the lowest routing layer has no cut layer to go to.
TEST_F(LefInLayerMinCutTest, FromBelowOnTheLowestLayerStoresNothing) {
  for (unsigned dataModel : {1u, 4u}) {
    SCOPED_TRACE(dataModel);
    options.dataModel = dataModel;
    EXPECT_EQ(
        runBeforeEnd(header(1000) + kM1 +
                     "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ; MINIMUMCUT 2 WIDTH 0.5 FROMBELOW LENGTH 2.0 WITHIN 1.0 ; "
                     "END M1\nEND LIBRARY\n"),
        "M1:\n");
    EXPECT_EQ(printed(), "");
    removeLibs({"mylib"});
  }
}

// Each row's statements on M2 at data model 4: the rules of V1 (from M2,
// neighbour type 1) and of M2 (waiting for the cut above, type 2), each
// kind in its group.
TEST_F(LefInLayerMinCutTest, DataModelFourKeepsTheNeighbourAndTheCutDistance) {
  struct Row {
    const char* what;
    const char* rules;
    std::string v1;
    std::string m2;
  };
  const Row rows[] = {
      {"widths in the order they came; a width held keeps its cuts",
       "MINIMUMCUT 2 WIDTH 1.0 ; MINIMUMCUT 3 WIDTH 0.5 ; MINIMUMCUT 4 WIDTH 1.0 ;",
       table("minNumCut", "1001=2 501=3", side(1)), table("minNumCut", "1001=2 501=3", side(2))},
      {"WITHIN is the cut distance", "MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.2 ;",
       table("minNumCut", "501=2", "; cutDistance qncIntValueType 200" + side(1)),
       table("minNumCut", "501=2", "; cutDistance qncIntValueType 200" + side(2))},
      {"protrusion", "MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.1 LENGTH 2.0 WITHIN 1.0 ;",
       protrusion("minProtrusionNumCut", 2, 1000, 2000, 500, "; cutDistance qncIntValueType 100" + side(1)),
       protrusion("minProtrusionNumCut", 2, 1000, 2000, 500, "; cutDistance qncIntValueType 100" + side(2))},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runBeforeEnd(onM2(r.rules)), "M1:\nV1:\n" + r.v1 + "M2:\n" + r.m2);
    EXPECT_EQ(printed(), "");
    removeLibs({"mylib"});
  }
}

// The rule M1 leaves for the cut layer above and the one M2 gives the cut
// layer below meet on V1: one rule for both neighbours (type 0), the
// entry leaving M1's table, or M1's rule when it had no other. Without a
// partner a rule keeps the neighbour it came from.
TEST_F(LefInLayerMinCutTest, RulesOfBothNeighboursMeetOnTheCutLayer) {
  struct Row {
    const char* what;
    const char* m1;
    const char* m2;
    std::string v1;
  };
  const Row rows[] = {
      {"the only entry", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;", "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;",
       table("minNumCut", "501=2", side(0))},
      {"one entry of two", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ; MINIMUMCUT 3 WIDTH 1.0 FROMABOVE ;",
       "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;",
       table("minNumCut", "1001=3", side(2)) + table("minNumCut", "501=2", side(0))},
      {"another number of cuts stays apart", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;", "MINIMUMCUT 3 WIDTH 0.5 FROMBELOW ;",
       table("minNumCut", "501=2", side(2)) + table("minNumCut", "501=3", side(1))},
      {"protrusion", "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE LENGTH 2.0 WITHIN 1.0 ;",
       "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW LENGTH 2.0 WITHIN 1.0 ;",
       protrusion("minProtrusionNumCut", 2, 1000, 2000, 500, side(0))},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string text = header(1000) + kM1 + r.m1 + " END M1\n" + kV1 + kM2 + r.m2 + " END M2\nEND LIBRARY\n";
    EXPECT_EQ(runBeforeEnd(text), "M1:\nV1:\n" + r.v1 + "M2:\n");
    EXPECT_EQ(printed(), "");
    removeLibs({"mylib"});
  }
}

// A rule without connection on M2 reaches V1 as M2's (type 1) and V2, when
// V2 takes it over, as the rule of the layer below it (type 2). The
// end-of-file step then gives each table a leading one-cut entry and
// removes nothing more.
TEST_F(LefInLayerMinCutTest, TheCutLayerAboveTakesOverTheWaitingPart) {
  for (unsigned dataModel : {1u, 4u}) {
    SCOPED_TRACE(dataModel);
    options.dataModel = dataModel;
    const std::string text =
        header(1000) + kM1 + "END M1\n" + kV1 + kM2 + "MINIMUMCUT 2 WIDTH 0.5 ; END M2\n" + kV2 + "END LIBRARY\n";
    const bool dm4 = dataModel == 4;
    const char* group = dm4 ? "minNumCut" : "qnFoundryRules";
    EXPECT_EQ(runBeforeEnd(text), "M1:\nV1:\n" + table(group, "501=2", dm4 ? side(1) : "") + "M2:\nV2:\n" +
                                      table(group, "501=2", dm4 ? side(2) : ""));
    EXPECT_EQ(everyLayerSaved(), "M1:\nV1:\n" + table(group, "0=1 501=2", dm4 ? side(1) : "") + "M2:\nV2:\n" +
                                     table(group, "0=1 501=2", dm4 ? side(2) : ""));
    EXPECT_EQ(printed(), "");
    removeLibs({"mylib"});
  }
}

namespace {

// Five layers, every cut spacing form but the clearance that waits (V1 may
// not name V2 below data model 4) and minimum cuts from both sides; each
// statement on its line, M1 on line 3.
const char kStack[] =
    "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
    "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ; "
    "MINIMUMCUT 2 WIDTH 0.6 FROMABOVE LENGTH 1.0 WITHIN 0.8 ; END M1\n"
    "LAYER V1 TYPE CUT ; SPACING 0.15 ; SPACING 0.1 CENTERTOCENTER ; SPACING 0.12 SAMENET ; "
    "SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ; SPACING 0.2 PARALLELOVERLAP ; SPACING 0.3 AREA 0.04 ; "
    "SPACINGTABLE ORTHOGONAL WITHIN 0.15 SPACING 0.1 ; END V1\n"
    "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ; MINIMUMCUT 3 WIDTH 1.0 ; "
    "MINIMUMCUT 2 WIDTH 0.6 FROMBELOW LENGTH 1.0 WITHIN 0.8 ; END M2\n"
    "LAYER V2 TYPE CUT ; SPACING 0.2 SAMENET LAYER V1 STACK ; SPACING 0.25 LAYER V1 ; "
    "SPACING 0.3 ADJACENTCUTS 2 WITHIN 0.3 EXCEPTSAMEPGNET ; END V2\n"
    "LAYER M3 TYPE ROUTING ; DIRECTION HORIZONTAL ; MINIMUMCUT 4 WIDTH 2.0 FROMBELOW ; END M3\n"
    "END LIBRARY\n";

std::string stackDroppedBelowFour(unsigned dataModel) {
  std::string out;
  const struct {
    const char* lines;
    const char* syntax;
  } drops[] = {{"3-4", "SPACING SAMENET"},
               {"3-4", "SPACING AREA"},
               {"3-4", "SPACINGGTABLE ORTHOGONAL"},
               {"5-6", "SPACING ADJACENTCUTS EXCEPTSAMEPGNET"}};
  for (const auto& d : drops)
    out += "WARNING: (QNLEFDEF-50119): t.lef(" + std::string(d.lines) + ") : The syntax " + d.syntax +
           " is not supported in Quillon dataModel " + std::to_string(dataModel) +
           ", and was ignored. Check for support in a later data model.\n";
  return out;
}

const std::string kStackBelowFour =
    "M1:\nV1:\n"
    "qnFoundryRules 8 minSpacing hard qncIntValueType 150\n"
    "qnFoundryRules 10 minCenterToCenterSpacing hard qncIntValueType 100\n"
    "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 200; numCuts qncIntValueType 3; distance "
    "qncIntValueType 250\n"
    "qnFoundryRules 43 minParallelViaSpacing hard qncIntValueType 200\n" +
    table("qnFoundryRules", "0=1 501=2 1001=3") + protrusion("qnFoundryRules", 2, 800, 1000, 600) +
    "M2:\nV2:\n"
    "qnFoundryRules 2 minSameNetClearance hard to V1 qncIntValueType 200\n"
    "qnFoundryRules 7 viaStackingAllowed hard to V1 qncBooleanValueType 1\n"
    "qnFoundryRules 0 minClearance hard to V1 qncIntValueType 250\n" +
    table("qnFoundryRules", "0=1 1001=3 2001=4") + "M3:\n";

const std::string kStackFour =
    "M1:\nV1:\n"
    "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 150\n"
    "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 100; centerToCenter qncBooleanValueType 1\n"
    "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 120; sameNet qncIntValueType 1\n"
    "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 200; numCuts qncIntValueType 3; distance "
    "qncIntValueType 250\n"
    "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 300; cutArea qncIntValueType 40000\n"
    "qnFoundryRules 43 minParallelViaSpacing hard qncIntValueType 200\n"
    "qnFoundryRules 58 minOrthogonalViaSpacing hard qncInt1DTblValueType 1d 'orthoSpacing' 411 def 0: 150=100; "
    "cutDistance qncIntValueType 150\n" +
    table("minNumCut", "0=1 501=2", side(0)) + table("minNumCut", "0=1 1001=3", side(1)) +
    protrusion("minProtrusionNumCut", 2, 800, 1000, 600, side(0)) +
    "M2:\nV2:\n"
    "minViaClearance 14 minViaClearance hard to V1 qncIntValueType 200; sameNet qncIntValueType 1; stack "
    "qncBooleanValueType 1\n"
    "minViaClearance 14 minViaClearance hard to V1 qncIntValueType 250\n"
    "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 300; exceptSamePGNet qncBooleanValueType 1; "
    "numCuts qncIntValueType 2; distance qncIntValueType 300\n" +
    table("minNumCut", "0=1 1001=3", side(2)) + table("minNumCut", "0=1 2001=4", side(1)) + "M3:\n";

}  // namespace

// The stack at each data model, read twice: what is stored after the
// end-of-file step, the same after the second read, which reports only
// what the first did.
TEST_F(LefInLayerMinCutTest, TheStackByDataModelAndReadAgain) {
  struct Row {
    unsigned dataModel;
    std::string layers;
    std::string printed;
  };
  const Row rows[] = {
      {0, kStackBelowFour, stackDroppedBelowFour(0)},
      {1, kStackBelowFour, stackDroppedBelowFour(1)},
      {2, kStackBelowFour, stackDroppedBelowFour(2)},
      {4, kStackFour, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dataModel);
    options.dataModel = r.dataModel;
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      EXPECT_EQ(runText(kStack), 0u) << thrownText;
      EXPECT_EQ(printed(), r.printed);
      EXPECT_EQ(everyLayerSaved(), r.layers);
    }
    removeLibs({"mylib"});
  }
}

// On a read-only technology the rules an import would pair or put in place
// stay as they are: the partner on V1 keeps its entry and the clearance
// waiting for V2 keeps waiting, each refusal reported once.
TEST_F(LefInLayerMinCutTest, AReadOnlyTechnologyKeepsPartnersAndWaitingClearances) {
  options.libName = qnTechTest::nm("T");
  options.dataModel = 4;
  EXPECT_EQ(runText(header(1000) + kM1 + "MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ; END M1\n" +
                    "LAYER V1 TYPE CUT ; SPACING 0.3 LAYER V2 ; END V1\n" + kM2 + "END M2\nEND LIBRARY\n"),
            0u)
      << thrownText;
  {
    // V2 joins T above M2 without being read, so nothing resolves yet.
    qnTech* tech = qnTech::open(qnTechTest::nm("T"), 'a');
    const qnPhysicalLayer* m2 = qnPhysicalLayer::find(tech, "M2");
    qnPhysicalLayer::create(tech, "V2", 20, qncCutMaterial, m2->getMaskNumber() + 1);
    tech->save();
    tech->close();
  }
  const std::string rules =
      "M1:\nminViaClearance 14 minViaClearance hard to V1 qncIntValueType 300; property "
      "layerName V2\nV1:\n" +
      table("minNumCut", "0=1 501=2", side(2)) + "M2:\nV2:\n";
  EXPECT_EQ(allLayers(savedTech("T")), rules);
  EXPECT_EQ(printed(), "");
  const std::string before = qnTechTest::dump(savedTech("T"));

  options.libName = qnTechTest::nm("mylib");
  options.techLibName = qnTechTest::nm("T");
  EXPECT_EQ(runText(header(1000) + kM2 + "MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ; END M2\n" + kV2 + "END LIBRARY\n"), 0u)
      << thrownText;
  const std::string refused =
      " does not match the referenced technology database: 'T'. Cannot modify a read-only technology database. "
      "Technology information was ignored. Ensure the technology data in the LEF file matches the existing "
      "technology database.\n";
  EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-50110): t.lef(2-3) : LAYER V1: Constraint 'minNumCut' value" + refused +
                           "ERROR: (QNLEFDEF-50110): t.lef(2-3) : LAYER V1: Constraint 'minNumCut' value" + refused +
                           "ERROR: (QNLEFDEF-50110): t.lef(3-4) : LAYERS M1, V1: Constraint 'minViaClearance' value" +
                           refused);
  EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
  options.techLibName = qnScalarName();
  removeLibs({"mylib", "T"});
}

// A width whose key (one more database unit) is not an int is refused like a
// width that does not convert: the statement ends, nothing of it is stored.
TEST_F(LefInLayerMinCutTest, AWidthAtTheIntLimitHasNoKey) {
  for (unsigned dataModel : {1u, 4u}) {
    SCOPED_TRACE(dataModel);
    options.dataModel = dataModel;
    EXPECT_EQ(runBeforeEnd(onM2("MINIMUMCUT 2 WIDTH 2147483.647 ;")), "M1:\nV1:\nM2:\n");
    EXPECT_EQ(printed(),
              "ERROR: (QNLEFDEF-101): t.lef(4-5) : Invalid argument: 2147483647 database units have no next "
              "integer.\n");
    removeLibs({"mylib"});
  }
}
