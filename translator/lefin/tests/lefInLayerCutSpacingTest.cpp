// The SPACING rules and SPACINGTABLE ORTHOGONAL of a cut layer: the kind,
// value and parameters each form becomes below data model 4 and from 4, the
// forms a data model drops, a layer that is missing, the clearance that
// waits for a layer read later, and what a second read of the same file
// leaves.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerCutSpacingTest : public LayerRulesFixture {
 protected:
  // M1, then V2 (a layer V1's rules may name), then the cut layer V1 with
  // the rules, each statement on its line (V1 reads lines 4-5).
  static std::string cutText(const std::string& rules) {
    return header(1000) + "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END M1\nLAYER V2 TYPE CUT ; END V2\n" +
           "LAYER V1 TYPE CUT ; " + rules + " END V1\nEND LIBRARY\n";
  }
  // Every layer's lines under its name, as the library's saved technology
  // holds them.
  static std::string everyLayer() { return allLayers(savedTech()); }
};

std::string report(const char* kind, unsigned id, const char* lines, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}

std::string dropped(const char* syntax, unsigned dataModel, const char* lines = "4-5") {
  return report("WARNING", 50119, lines,
                std::string("The syntax ") + syntax + " is not supported in Quillon dataModel " +
                    std::to_string(dataModel) + ", and was ignored. Check for support in a later data model.");
}

std::string missingLayer(const char* name, const char* lines) {
  return report("ERROR", 50024, lines,
                std::string("The layer ") + name +
                    " was not found. The geometry was ignored. Verify that the technology data contains the correct "
                    "layer definitions.");
}

}  // namespace

// Each row reads V1 with one rule at 1000 database units per micron: what V1
// holds after it (its layer constraints and the pairs it is first in) and
// what was reported.
TEST_F(LefInLayerCutSpacingTest, EachSpacingFormBecomesItsKindBelowDataModelFour) {
  struct Row {
    const char* rule;
    unsigned dataModel;
    std::string stored;
    std::string printed;
  };
  const Row rows[] = {
      {"SPACING 0.15 ;", 1, "qnFoundryRules 8 minSpacing hard qncIntValueType 150\n", ""},
      {"SPACING 0.1 CENTERTOCENTER ;", 1, "qnFoundryRules 10 minCenterToCenterSpacing hard qncIntValueType 100\n", ""},
      {"SPACING 0.15 SAMENET ;", 1, "", dropped("SPACING SAMENET", 1)},
      {"SPACING 0.1 CENTERTOCENTER SAMENET ;", 1, "", dropped("SPACING CENTERTOCENTER SAMENET", 1)},
      {"SPACING 0.2 CENTERTOCENTER LAYER V2 ;", 1, "", dropped("SPACING CENTERTOCENTER LAYER", 1)},
      {"SPACING 0.15 AREA 0.02 ;", 1, "", dropped("SPACING AREA", 1)},
      {"SPACINGTABLE ORTHOGONAL WITHIN 0.15 SPACING 0.1 ;", 1, "", dropped("SPACINGGTABLE ORTHOGONAL", 1)},
      {"SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;", 1, "",
       dropped("SPACING ADJACENTCUTS EXCEPTSAMEPGNET", 1)},
      {"SPACING 0.2 CENTERTOCENTER ADJACENTCUTS 3 WITHIN 0.25 ;", 1, "",
       dropped("SPACING CENTERTOCENTER ADJACENTCUTS", 1)},
      {"SPACING 0.2 SAMENET ADJACENTCUTS 3 WITHIN 0.25 ;", 1, "", dropped("SPACING SAMENET ADJACENTCUTS", 1)},
      {"SPACING 0.2 SAMENET LAYER V2 STACK ;", 1,
       "qnFoundryRules 2 minSameNetClearance hard to V2 qncIntValueType 200\n"
       "qnFoundryRules 7 viaStackingAllowed hard to V2 qncBooleanValueType 1\n",
       ""},
      {"SPACING 0.2 LAYER V2 STACK ;", 1, "qnFoundryRules 0 minClearance hard to V2 qncIntValueType 200\n", ""},
      {"SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ;", 1,
       "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 200; numCuts qncIntValueType 3; distance "
       "qncIntValueType 250\n",
       ""},
      {"SPACING 0.2 PARALLELOVERLAP ;", 1, "qnFoundryRules 43 minParallelViaSpacing hard qncIntValueType 200\n", ""},
      // The PARALLELOVERLAP step is the same at every data model.
      {"SPACING 0.2 CENTERTOCENTER PARALLELOVERLAP ;", 0, "", dropped("SPACING CENTERTOCENTER PARALLELOVERLAP", 0)},
      {"SPACING 0.2 SAMENET PARALLELOVERLAP ;", 2, "", dropped("SPACING SAMENET PARALLELOVERLAP", 2)},
      {"SPACING 0.2 CENTERTOCENTER PARALLELOVERLAP ;", 4, "", dropped("SPACING CENTERTOCENTER PARALLELOVERLAP", 4)},
      {"SPACING 0.2 SAMENET PARALLELOVERLAP ;", 5, "", dropped("SPACING SAMENET PARALLELOVERLAP", 5)},
      {"SPACING 0.2 PARALLELOVERLAP ;", 4, "qnFoundryRules 43 minParallelViaSpacing hard qncIntValueType 200\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rule + std::string(" at ") + std::to_string(r.dataModel));
    options.dataModel = r.dataModel;
    EXPECT_EQ(runText(cutText(r.rule)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(stored("V1"), r.stored);
    removeLibs({"mylib"});
  }
}

// A read of the same file again finds the rule and changes nothing; a new
// value is set in place.
TEST_F(LefInLayerCutSpacingTest, AReadAgainUpdatesThePlainSpacingInPlace) {
  options.dataModel = 1;
  EXPECT_EQ(runText(cutText("SPACING 0.15 ;")), 0u) << thrownText;
  EXPECT_EQ(runText(cutText("SPACING 0.15 ;")), 0u) << thrownText;
  EXPECT_EQ(stored("V1"), "qnFoundryRules 8 minSpacing hard qncIntValueType 150\n");
  EXPECT_EQ(runText(cutText("SPACING 0.16 ;")), 0u) << thrownText;
  EXPECT_EQ(stored("V1"), "qnFoundryRules 8 minSpacing hard qncIntValueType 160\n");
  EXPECT_EQ(printed(), "");
}

// A rule the 5.6 writer carried in "LEF57_SPACING" is read from data model 2
// and the property goes; below 2 it stays a property.
TEST_F(LefInLayerCutSpacingTest, ParallelOverlapTakesTheLef57PropertyFromDataModelTwo) {
  const std::string text =
      "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
      "PROPERTYDEFINITIONS LAYER LEF57_SPACING STRING ; END PROPERTYDEFINITIONS\n"
      "LAYER V1 TYPE CUT ; PROPERTY LEF57_SPACING \"SPACING 0.2 PARALLELOVERLAP ;\" ; END V1\nEND LIBRARY\n";
  options.dataModel = 2;
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(stored("V1"), "qnFoundryRules 43 minParallelViaSpacing hard qncIntValueType 200\n");
  removeLibs({"mylib"});
  options.dataModel = 1;
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(stored("V1"), "property LEF57_SPACING qncStringPropType SPACING 0.2 PARALLELOVERLAP ;\n");
  EXPECT_EQ(printed(), "");
}

// A LAYER rule naming a layer the technology lacks ends the statement: the
// steps after it do not run, what the rules before it stored stays.
TEST_F(LefInLayerCutSpacingTest, AMissingLayerEndsTheStatementBelowDataModelFour) {
  options.dataModel = 1;
  EXPECT_EQ(
      runText(cutText("SPACING 0.15 ; SPACING 0.2 LAYER V2 ; SPACING 0.2 LAYER NOSUCH ; SPACING 0.2 ADJACENTCUTS 3 "
                      "WITHIN 0.25 ; WIDTH 0.1 ; ENCLOSURE 0.01 0.02 ;")),
      0u)
      << thrownText;
  EXPECT_EQ(printed(), missingLayer("NOSUCH", "4-5"));
  EXPECT_EQ(stored("V1"),
            "qnFoundryRules 8 minSpacing hard qncIntValueType 150\n"
            "qnFoundryRules 0 minClearance hard to V2 qncIntValueType 200\n");
}

// From data model 4 the spacings within the layer are minimum via spacings
// in "minViaSpacing_mylib", told apart by their parameters.
TEST_F(LefInLayerCutSpacingTest, DataModelFourKeepsTheFormsAsParameters) {
  struct Row {
    const char* rules;
    std::string stored;
  };
  const Row rows[] = {
      {"SPACING 0.1 CENTERTOCENTER SAMENET ; SPACING 0.12 ;",
       "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 100; centerToCenter qncBooleanValueType 1; sameNet "
       "qncIntValueType 1\n"
       "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 120\n"},
      {"SPACING 0.3 AREA 0.04 ;",
       "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 300; cutArea qncIntValueType 40000\n"},
      {"SPACING 0.2 SAMENET AREA 0.04 ;",
       "minViaSpacing_mylib 63 minViaSpacing hard qncIntValueType 200; sameNet qncIntValueType 1; cutArea "
       "qncIntValueType 40000\n"},
      {"SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;",
       "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 200; exceptSamePGNet qncBooleanValueType 1; "
       "numCuts qncIntValueType 3; distance qncIntValueType 250\n"},
      {"SPACING 0.2 CENTERTOCENTER SAMENET ADJACENTCUTS 2 WITHIN 0.3 ;",
       "qnFoundryRules 17 minAdjacentCutSpacing hard qncIntValueType 200; centerToCenter qncBooleanValueType 1; "
       "sameNet qncIntValueType 1; numCuts qncIntValueType 2; distance qncIntValueType 300\n"},
      {"SPACINGTABLE ORTHOGONAL WITHIN 0.2 SPACING 0.12 WITHIN 0.15 SPACING 0.1 ;",
       "qnFoundryRules 58 minOrthogonalViaSpacing hard qncInt1DTblValueType 1d 'orthoSpacing' 411 def 0: 200=120 "
       "150=100; cutDistance qncIntValueType 200\n"},
      {"SPACING 0.2 SAMENET LAYER V2 STACK ; SPACING 0.25 CENTERTOCENTER LAYER V2 ;",
       "minViaClearance 14 minViaClearance hard to V2 qncIntValueType 200; sameNet qncIntValueType 1; stack "
       "qncBooleanValueType 1\n"
       "minViaClearance 14 minViaClearance hard to V2 qncIntValueType 250; centerToCenter qncBooleanValueType 1\n"},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rules);
    EXPECT_EQ(runText(cutText(r.rules)), 0u) << thrownText;
    EXPECT_EQ(stored("V1"), r.stored);
    // The same file again: every rule is found, nothing changes.
    EXPECT_EQ(runText(cutText(r.rules)), 0u) << thrownText;
    EXPECT_EQ(stored("V1"), r.stored);
    EXPECT_EQ(printed(), "");
    removeLibs({"mylib"});
  }
}

// A plain minimum spacing the foundry rules hold (here from a read at data
// model 1) is the rule at 4: an equal one is silent, another one 50167.
TEST_F(LefInLayerCutSpacingTest, AHeldMinimumSpacingTakesThePlainSpacingAtDataModelFour) {
  struct Row {
    const char* held;
    std::string printed;
  };
  const Row rows[] = {
      {"SPACING 0.1 ;", ""},
      {"SPACING 0.12 ;",
       report("ERROR", 50167, "4-5",
              "Layer V1: A minSpacing constraint with value 0.12 already exists in the referenced tech. The SPACING "
              "statement will not be mapped to a minViaSpacing constraint and will be ignored.")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.held);
    options.dataModel = 1;
    EXPECT_EQ(runText(cutText(r.held)), 0u) << thrownText;
    const std::string before = stored("V1");
    options.dataModel = 4;
    EXPECT_EQ(runText(cutText("SPACING 0.1 ;")), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(stored("V1"), before);
    removeLibs({"mylib"});
  }
}

// A clearance to a layer not read yet waits between the routing layer below
// and the cut layer, naming the layer, each rule with its own; the layer's
// statement, cut or routing, puts it in its place.
TEST_F(LefInLayerCutSpacingTest, AClearanceWaitsForTheLayerItNames) {
  const std::string m1 = "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END M1\n";
  const std::string v1 = "LAYER V1 TYPE CUT ; SPACING 0.3 LAYER ";
  const std::string m2 = "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; END M2\n";
  const std::string v2 = "LAYER V2 TYPE CUT ; END V2\n";
  const std::string m3 = "LAYER M3 TYPE ROUTING ; DIRECTION HORIZONTAL ; END M3\n";
  const std::string v3 = "LAYER V3 TYPE CUT ; END V3\n";
  // Two rules alike but for the layer each names: each waits on its own.
  const std::string twoNames = "LAYER V1 TYPE CUT ; SPACING 0.3 LAYER V2 ; SPACING 0.3 LAYER V3 ; END V1\n";
  // Two rules alike but for their keywords: each waits with its own.
  const std::string keywords =
      "LAYER V1 TYPE CUT ; SPACING 0.3 SAMENET LAYER V2 STACK ; SPACING 0.3 LAYER V2 ; END V1\n";
  const char kWaiting[] = "minViaClearance 14 minViaClearance hard to V1 qncIntValueType 300; property layerName ";
  struct Row {
    const char* what;
    std::string text;
    std::string layers;
    std::string printed;
    bool again = true;  // the whole file read twice
  };
  const Row rows[] = {
      {"before V2", m1 + v1 + "V2 ; END V1\n" + m2, "M1:\n" + std::string(kWaiting) + "V2\nV1:\nM2:\n", ""},
      {"V2 read", m1 + v1 + "V2 ; END V1\n" + m2 + v2,
       "M1:\nV1:\nminViaClearance 14 minViaClearance hard to V2 qncIntValueType 300\nM2:\nV2:\n", ""},
      {"a routing layer read later", m1 + v1 + "M2 ; END V1\n" + m2,
       "M1:\nV1:\nminViaClearance 14 minViaClearance hard to M2 qncIntValueType 300\nM2:\n", ""},
      {"a name that never comes", m1 + v1 + "NOSUCH ; END V1\n" + m2 + v2,
       "M1:\n" + std::string(kWaiting) + "NOSUCH\nV1:\nM2:\nV2:\n", ""},
      {"two names before either is read", m1 + twoNames + m2,
       "M1:\n" + std::string(kWaiting) + "V2\n" + kWaiting + "V3\nV1:\nM2:\n", ""},
      {"two names both read later", m1 + twoNames + m2 + v2 + m3 + v3,
       "M1:\nV1:\nminViaClearance 14 minViaClearance hard to V2 qncIntValueType 300\n"
       "minViaClearance 14 minViaClearance hard to V3 qncIntValueType 300\nM2:\nV2:\nM3:\nV3:\n",
       ""},
      {"keywords before the layer is read", m1 + keywords + m2,
       "M1:\nminViaClearance 14 minViaClearance hard to V1 qncIntValueType 300; sameNet qncIntValueType 1; stack "
       "qncBooleanValueType 1; property layerName V2\n" +
           std::string(kWaiting) + "V2\nV1:\nM2:\n",
       ""},
      {"keywords read later", m1 + keywords + m2 + v2,
       "M1:\nV1:\nminViaClearance 14 minViaClearance hard to V2 qncIntValueType 300; sameNet qncIntValueType 1; "
       "stack qncBooleanValueType 1\nminViaClearance 14 minViaClearance hard to V2 qncIntValueType 300\nM2:\nV2:\n",
       ""},
      {"no routing layer below", v1 + "V2 ; WIDTH 0.1 ; END V1\n" + v2, "V1:\nV2:\n", missingLayer("V2", "2-3"), false},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string text = header(1000) + r.text + "END LIBRARY\n";
    EXPECT_EQ(runText(text), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(everyLayer(), r.layers);
    // The whole file again adds nothing and reports nothing new.
    if (r.again) {
      EXPECT_EQ(runText(text), 0u) << thrownText;
      EXPECT_EQ(printed(), r.printed);
      EXPECT_EQ(everyLayer(), r.layers);
    }
    removeLibs({"mylib"});
  }
}

// An area beyond the int range of square database units is refused, not
// cut to its low bits: the statement ends there.
TEST_F(LefInLayerCutSpacingTest, AnAreaBeyondIntIsRefused) {
  options.dataModel = 4;
  EXPECT_EQ(runText(cutText("SPACING 0.3 AREA 3000 ; WIDTH 0.1 ;")), 0u) << thrownText;
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-101): t.lef(4-5) : Invalid argument: 3000 square microns at 1000 database units per "
            "micron.\n");
  EXPECT_EQ(stored("V1"), "");
}
