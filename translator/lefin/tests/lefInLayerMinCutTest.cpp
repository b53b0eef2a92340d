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
    EXPECT_EQ(runBeforeEnd(header(1000) + kM1 +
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
