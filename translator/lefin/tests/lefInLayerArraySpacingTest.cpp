// ARRAYSPACING of a cut layer and SPACING of an implant layer: the
// constraints they make, a 5.6 file's "LEF57_ARRAYSPACING", and what a later
// read without LONGARRAY or WIDTH leaves.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerArraySpacingTest : public LayerRulesFixture {};

// The ARRAYCUTS pairs run from 3 down to 2, while the expected table lists 2 before 3, so this
// text also checks that the stored order does not follow the statement.
const char kFull[] =
    "ARRAYSPACING LONGARRAY WIDTH 2.0 CUTSPACING 0.2 ARRAYCUTS 3 SPACING 1.0 ARRAYCUTS 2 SPACING 0.8 ;";
// Lengths are in database units: 0.2 microns at 1000 per micron gives 200. The whole text is
// compared, so the order of the lines (47, 45, 48, 46) counts too.
const char kFullStored[] =
    "qnFoundryRules 47 minArrayCutSpacing hard qncIntValueType 200\n"
    "qnFoundryRules 45 minArraySpacing hard qncInt1DTblValueType 1d 'numCuts' 010 def 0: 2=800 3=1000\n"
    "qnFoundryRules 48 longArray hard qncBooleanValueType 1\n"
    "qnFoundryRules 46 arrayViaWidth hard qncIntValueType 2000\n";

}  // namespace

// Each row reads the cut layer v1 (or the implant layer nw) at 1000
// database units per micron, data model 1 unless given.
TEST_F(LefInLayerArraySpacingTest, ArrayAndImplantSpacingBecomeFoundryConstraints) {
  struct Row {
    const char* what;
    unsigned dataModel;
    // Only the rules, which the loop wraps with cut(); text below is a whole file.
    const char* before;  // a statement read first, when given
    std::string text;
    std::string stored;
  };
  const auto cut = [](const char* rules) {
    return header(1000) + "LAYER v1 TYPE CUT ; " + rules + " END v1\nEND LIBRARY\n";
  };
  // Written without header() because it needs VERSION 5.6 and the property's definition. The rule
  // keeps its own semicolon inside the quotes; the one after them ends the PROPERTY statement.
  const std::string lef57 =
      "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
      "PROPERTYDEFINITIONS LAYER LEF57_ARRAYSPACING STRING ; END PROPERTYDEFINITIONS\n"
      "LAYER v1 TYPE CUT ; PROPERTY LEF57_ARRAYSPACING \"" +
      std::string(kFull) + "\" ; END v1\nEND LIBRARY\n";
  // For 4 cuts given twice, 1.2 replaces 1.0 and the table has the single entry 4=1200. A zero
  // CUTSPACING drops the whole statement, LONGARRAY and the cut table included. In the second read
  // after kFull the table is replaced, not merged: 2=900 stays alone and the entry for 3 is gone,
  // while constraints 48 and 46 survive.
  const Row rows[] = {
      {"every part", 1, nullptr, cut(kFull), kFullStored},
      {"a number of cuts given again keeps the last", 1, nullptr,
       cut("ARRAYSPACING CUTSPACING 0.2 ARRAYCUTS 4 SPACING 1.0 ARRAYCUTS 4 SPACING 1.2 ;"),
       "qnFoundryRules 47 minArrayCutSpacing hard qncIntValueType 200\n"
       "qnFoundryRules 45 minArraySpacing hard qncInt1DTblValueType 1d 'numCuts' 010 def 0: 4=1200\n"},
      {"CUTSPACING 0 stores nothing", 1, nullptr, cut("ARRAYSPACING LONGARRAY CUTSPACING 0 ARRAYCUTS 2 SPACING 0.8 ;"),
       ""},
      {"a read without LONGARRAY and WIDTH keeps them", 1, kFull,
       cut("ARRAYSPACING CUTSPACING 0.3 ARRAYCUTS 2 SPACING 0.9 ;"),
       "qnFoundryRules 47 minArrayCutSpacing hard qncIntValueType 300\n"
       "qnFoundryRules 45 minArraySpacing hard qncInt1DTblValueType 1d 'numCuts' 010 def 0: 2=900\n"
       "qnFoundryRules 48 longArray hard qncBooleanValueType 1\n"
       "qnFoundryRules 46 arrayViaWidth hard qncIntValueType 2000\n"},
      {"a 5.6 file's LEF57_ARRAYSPACING is the rule from data model 2", 2, nullptr, lef57, kFullStored},
      {"and stays a property below", 1, nullptr, lef57,
       "property LEF57_ARRAYSPACING qncStringPropType " + std::string(kFull) + "\n"},
      {"implant SPACING", 1, nullptr, header(1000) + "LAYER nw TYPE IMPLANT ; SPACING 0.5 ; END nw\nEND LIBRARY\n",
       "qnFoundryRules 8 minSpacing hard qncIntValueType 500\n"},
      {"implant SPACING with LAYER is not read", 1, nullptr,
       header(1000) + "LAYER nw TYPE IMPLANT ; SPACING 0.5 LAYER pw ; END nw\nEND LIBRARY\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.dataModel = r.dataModel;
    // This read must come first and leave its library in place, since the row checks what the
    // second read changes on the same layer.
    if (r.before) {
      EXPECT_EQ(runText(cut(r.before)), 0u) << thrownText;
    }
    EXPECT_EQ(runText(r.text), 0u) << thrownText;
    // Even the implant SPACING that is not read must pass without a message.
    EXPECT_EQ(printed(), "");
    const std::string implant = stored("nw");
    // A row has either nw or v1, so a missing nw selects v1. An expected "" therefore means a
    // layer that exists without constraints, not a missing one.
    EXPECT_EQ(implant == "no layer" ? stored("v1") : implant, r.stored);
    // Without this, constraints would carry over into the next row, as LONGARRAY and WIDTH do
    // between two reads.
    removeLibs({"mylib"});
  }
}
