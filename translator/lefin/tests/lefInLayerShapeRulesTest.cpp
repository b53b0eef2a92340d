// MINSTEP, MINSIZE and MINENCLOSEDAREA of a routing layer: the constraint
// kind of each MINSTEP type, LENGTHSUM as its parameter, the boxes and the
// enclosed-area value or table.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Runs LEF text for one routing layer through the reader and compares the constraints it leaves,
// and the messages it prints, with expected strings. The fixture class adds nothing of its own to
// the shared base; it gives the single table-driven test its name. A row flows from rule text
// through the run to two string comparisons, and the library is then removed so that the next row
// starts afresh. Because whole strings are compared, the order of constraints and parameters is
// part of what is checked.
class LefInLayerShapeRulesTest : public LayerRulesFixture {};

}  // namespace

// Each row reads the rules of layer m1 at 1000 database units per micron,
// data model 1, into a new technology.
TEST_F(LefInLayerShapeRulesTest, ShapeRulesBecomeFoundryConstraints) {
  struct Row {
    const char* what;
    const char* rules;  // inside LAYER m1 TYPE ROUTING ; ... END m1
    // One line per constraint in the order they were made, with lengths in database units: 0.1
    // micron at 1000 units is 100. A parameter such as lengthSum follows the value after a
    // semicolon. Empty means that nothing may be stored.
    std::string stored;
    // An empty string demands silence, so an unexpected warning makes the row fail.
    std::string printed;
  };
  // Areas scale by the square of the units: 0.3 becomes 0.3 * 1000 * 1000 = 300000. For 3000 the
  // product is 3000000000, above the int limit of 2147483647, so that row expects a message and no
  // area, while the MINSIZE after it is still stored.
  const Row rows[] = {
      {"MINSTEP without a type is the outside-corner kind", "MINSTEP 0.1 ;",
       "qnFoundryRules 6 minOutsideCornerStep hard qncIntValueType 100\n", ""},
      {"OUTSIDECORNER", "MINSTEP 0.1 OUTSIDECORNER ;",
       "qnFoundryRules 6 minOutsideCornerStep hard qncIntValueType 100\n", ""},
      {"STEP", "MINSTEP 0.1 STEP ;", "qnFoundryRules 4 minStep hard qncIntValueType 100\n", ""},
      {"INSIDECORNER with LENGTHSUM", "MINSTEP 0.1 INSIDECORNER LENGTHSUM 0.3 ;",
       "qnFoundryRules 5 minInsideCornerStep hard qncIntValueType 100; lengthSum qncIntValueType 300\n", ""},
      {"one constraint per kind, in the order read", "MINSTEP 0.1 ; MINSTEP 0.2 STEP ; MINSTEP 0.3 INSIDECORNER ;",
       "qnFoundryRules 6 minOutsideCornerStep hard qncIntValueType 100\n"
       "qnFoundryRules 4 minStep hard qncIntValueType 200\n"
       "qnFoundryRules 5 minInsideCornerStep hard qncIntValueType 300\n",
       ""},
      {"a second entry of a kind wins and keeps the first's LENGTHSUM",
       "MINSTEP 0.1 INSIDECORNER LENGTHSUM 0.3 ; MINSTEP 0.2 INSIDECORNER ;",
       "qnFoundryRules 5 minInsideCornerStep hard qncIntValueType 200; lengthSum qncIntValueType 300\n", ""},
      {"a second LENGTHSUM replaces the first", "MINSTEP 0.1 LENGTHSUM 0.3 ; MINSTEP 0.2 LENGTHSUM 0.4 ;",
       "qnFoundryRules 6 minOutsideCornerStep hard qncIntValueType 200; lengthSum qncIntValueType 400\n", ""},
      {"MAXEDGES is not read below data model 2", "MINSTEP 0.05 MAXEDGES 2 ;", "", ""},
      {"MINSIZE boxes in order", "MINSIZE 0.2 0.3 0.4 0.1 ;",
       "qnFoundryRules 23 minSize hard qncBoxArrayValueType 0,0,200,300 0,0,400,100 \n", ""},
      {"one MINENCLOSEDAREA without WIDTH is an integer", "MINENCLOSEDAREA 0.3 ;",
       "qnFoundryRules 1 minEnclosedArea hard qncIntValueType 300000\n", ""},
      {"one with WIDTH is a table", "MINENCLOSEDAREA 0.3 WIDTH 0.2 ;",
       "qnFoundryRules 1 minEnclosedArea hard qncInt1DTblValueType 1d 'width' 010 def 0: 200=300000\n", ""},
      {"widths ascending, none as 0",
       "MINENCLOSEDAREA 0.7 WIDTH 0.4 ; MINENCLOSEDAREA 0.5 WIDTH 0.2 ; "
       "MINENCLOSEDAREA 0.3 ;",
       "qnFoundryRules 1 minEnclosedArea hard qncInt1DTblValueType 1d 'width' 010 def 0: 0=300000 200=500000 "
       "400=700000\n",
       ""},
      {"a later equal WIDTH wins", "MINENCLOSEDAREA 0.3 WIDTH 0.2 ; MINENCLOSEDAREA 0.4 WIDTH 0.2 ;",
       "qnFoundryRules 1 minEnclosedArea hard qncInt1DTblValueType 1d 'width' 010 def 0: 200=400000\n", ""},
      {"an enclosed area beyond int ends the statement", "MINENCLOSEDAREA 3000 ; MINSIZE 0.2 0.3 ;",
       "qnFoundryRules 23 minSize hard qncBoxArrayValueType 0,0,200,300 \n",
       "ERROR: (QNLEFDEF-101): t.lef(2-3) : Invalid argument: 3000 square microns at 1000 database units per "
       "micron.\n"},
  };
  // Set once because the rows share it; the MAXEDGES row depends on a value below 2.
  options.dataModel = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Even the row that prints an error expects 0, since a rejected statement does not fail the
    // run.
    EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; " + r.rules + " END m1\nEND LIBRARY\n"), 0u)
        << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(stored("m1"), r.stored);
    // Left in place, the library would carry its constraints into the next row, where an earlier
    // LENGTHSUM could survive as it does between two MINSTEP entries of one row.
    removeLibs({"mylib"});
  }
}
