// End-of-line and influence spacing of a routing layer: one constraint for
// all rules of a kind, the rules' lengths as parameters, the end-of-line
// rule of a 5.6 file's "LEF57_SPACING" and the largest influence range.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Reads files with several spacing rules on one routing layer and checks that rules of a kind end
// up merged in a single constraint. Rows supply the complete file text and the data model, because
// the same text can become a constraint or remain a property depending on that model. The helpers
// ahead of the test build the repeated parts: a 5.6 file header and the warning about differing
// influence ranges. After a run, the messages and the stored text are compared, and the library is
// removed before the next row.
class LefInLayerSpacingRulesTest : public LayerRulesFixture {};

// Declares LEF57_SPACING as a string property of layers, which the PROPERTY statement in the layer
// then gives a value. The units match header(1000), so 0.1 is 100 here too.
const char kLef57Header[] =
    "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
    "PROPERTYDEFINITIONS LAYER LEF57_SPACING STRING ; END PROPERTYDEFINITIONS\n";

// The argument is the number as the message prints it, in microns: "0.8" here goes with a stored
// width of 800.
std::string multipleInfluence(const char* largest) {
  return std::string(
             "WARNING: (QNLEFDEF-50150): t.lef(2-3) : LAYER m1: Multiple definitions of INFLUENCE range "
             "found.  The largest value of ") +
         largest + " will be used.\n";
}

}  // namespace

// Each row reads layer m1 at 1000 database units per micron.
TEST_F(LefInLayerSpacingRulesTest, EndOfLineAndInfluenceRulesBecomeOneConstraintEach) {
  struct Row {
    const char* what;
    // Varies by row because the LEF57_SPACING text is read at both 2 and 1, with different
    // results.
    unsigned dataModel;
    std::string text;  // the file
    std::string stored;
    std::string printed;
  };
  const auto layer = [](const char* rules) {
    return header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; " + rules + " END m1\nEND LIBRARY\n";
  };
  // The quoted value is a spacing rule with its own semicolon. Below data model 2 it must come
  // back unchanged as the property's string, that semicolon included.
  const std::string lef57 = std::string(kLef57Header) +
                            "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PROPERTY LEF57_SPACING \"SPACING 0.1 "
                            "ENDOFLINE 0.08 WITHIN 0.03 ;\" ; END m1\nEND LIBRARY\n";
  // In the first influence row, the first rule gives row 1500, column 500, cell 500. The second
  // adds row 3000 and column 1000, whose new cells start as copies of their neighbours, and sets
  // just the corner to 1000, hence 500 500 500 1000. The width parameter is the larger maximum,
  // 800. The row with equal maxima has minima of 0.1 and 0 and stays silent, so differing minima
  // alone cause no warning.
  const Row rows[] = {
      {"the second rule's values, the first's parallel edge", 1,
       layer("SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 PARALLELEDGE 0.12 WITHIN 0.05 ; "
             "SPACING 0.12 ENDOFLINE 0.09 WITHIN 0.04 ;"),
       "qnFoundryRules 44 minEndOfLineSpacing hard qncIntValueType 120; width qncIntValueType 90; distance "
       "qncIntValueType 40; parallelEdgeSpace qncIntValueType 120; parallelEdgeWithin qncIntValueType 50; "
       "parallelEdgeCount qncIntValueType 1\n",
       ""},
      {"TWOEDGES counts two edges", 1,
       layer("SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 PARALLELEDGE 0.12 WITHIN 0.05 TWOEDGES ;"),
       "qnFoundryRules 44 minEndOfLineSpacing hard qncIntValueType 100; width qncIntValueType 80; distance "
       "qncIntValueType 30; parallelEdgeSpace qncIntValueType 120; parallelEdgeWithin qncIntValueType 50; "
       "parallelEdgeCount qncIntValueType 2\n",
       ""},
      {"a 5.6 file's LEF57_SPACING is the rule from data model 2", 2, lef57,
       "qnFoundryRules 44 minEndOfLineSpacing hard qncIntValueType 100; width qncIntValueType 80; distance "
       "qncIntValueType 30\n",
       ""},
      {"and stays a property below", 1, lef57,
       "property LEF57_SPACING qncStringPropType SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 ;\n", ""},
      {"influence ranges of other maxima: the largest, warned", 1,
       layer("SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 RANGE 0.1 0.5 ; SPACING 1 RANGE 3 100 INFLUENCE 1 RANGE 0.1 "
             "0.8 ;"),
       "qnFoundryRules 15 minInfluenceSpacing hard qncInt2DTblValueType 2d 'width' 'distance' 031010 def 0 rows "
       "1500 3000 cols 500 1000: 500 500 500 1000; width qncIntValueType 800\n",
       multipleInfluence("0.8")},
      {"a smaller maximum after a larger warns too", 1,
       layer("SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 RANGE 0.1 0.8 ; SPACING 1 RANGE 3 100 INFLUENCE 1 RANGE 0.1 "
             "0.5 ;"),
       "qnFoundryRules 15 minInfluenceSpacing hard qncInt2DTblValueType 2d 'width' 'distance' 031010 def 0 rows "
       "1500 3000 cols 500 1000: 500 500 500 1000; width qncIntValueType 800\n",
       multipleInfluence("0.8")},
      {"equal maxima are silent", 1,
       layer("SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 RANGE 0.1 0.5 ; SPACING 1 RANGE 1.5 100 INFLUENCE 1 RANGE 0 "
             "0.5 ;"),
       "qnFoundryRules 15 minInfluenceSpacing hard qncInt2DTblValueType 2d 'width' 'distance' 031010 def 0 rows 1500 "
       "cols 500 1000: 500 1000; width qncIntValueType 500\n",
       ""},
      {"without an influence range no width", 1, layer("SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 ;"),
       "qnFoundryRules 15 minInfluenceSpacing hard qncInt2DTblValueType 2d 'width' 'distance' 031010 def 0 rows 1500 "
       "cols 500: 500\n",
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Assigned inside the loop, before the run, since a value left from the previous row would
    // change how LEF57_SPACING is read.
    options.dataModel = r.dataModel;
    EXPECT_EQ(runText(r.text), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(stored("m1"), r.stored);
    // Merging works on constraints that already exist, so leftovers from this row would mix with
    // the next row's values.
    removeLibs({"mylib"});
  }
}
