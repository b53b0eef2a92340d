// The minimum spacing of a routing layer from its SPACING statements: the
// integer, the table by width, the tables of the length thresholds and of
// two ranges, how each data model stores the spacing forms, and a second
// read of the same text.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Feeds short LEF texts to the layer reader and compares the constraints and messages that come
// out with literal text. A test row supplies the rules of one layer; layerText wraps them, runText
// reads them, printed gives the messages and stored gives the rules found in the saved technology.
// The library stays on disk between reads, so the row loops remove it at the end of each pass, and
// only there: some rows read twice on purpose to see how new rules meet those already stored. The
// options also outlive a row, so the data model has to be set before the read it is meant for.
class LefInLayerSpacingTest : public LayerRulesFixture {
 protected:
  // The text of one routing layer m1 at 100 database units per micron.
  static std::string layerText(const std::string& rules) {
    // The layer stays on one line, the third after the two of the header, because report() expects
    // its messages at t.lef(2-3). A line break inside the rules would shift that location.
    return header(100) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; " + rules + " END m1\nEND LIBRARY\n";
  }
  // The rules of every layer of the saved technology, under its name.
  static std::string allStored() {
    // Call this only after a read that saved the library, since the technology is used directly.
    // The result is a copy in text form, so it can be compared after a later read has changed the
    // technology.
    const qnTech* tech = savedTech();
    std::string out;
    qnIter<qnLayer> it(tech->getLayers());
    while (const qnLayer* l = it.getNext()) {
      qnString name;
      l->getName(name);
      // The name is written even when the layer holds no rules, so a layer that exists after only
      // one of two reads shows up as a difference.
      out += qnTechTest::str(name) + ":\n" + held(tech, qnTechTest::str(name).c_str());
    }
    return out;
  }
};

// Builds one complete message line, including its newline, so that the expectation for several
// messages is just their concatenation in the order they are printed.
std::string report(const char* kind, unsigned id, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(2-3) : " + text + "\n";
}

std::string notContinuous() { return report("WARNING", 50148, "LAYER m1: The spacing ranges are not continuous."); }

// The data model number is part of the message text, so a row must pass the same model it runs
// under.
std::string unsupported(const char* syntax, unsigned dataModel) {
  return report("WARNING", 50119,
                std::string("The syntax ") + syntax + " is not supported in Quillon dataModel " +
                    std::to_string(dataModel) + ", and was ignored. Check for support in a later data model.");
}

// The location is a parameter here because the read-only test has two layers on different lines.
// The library name 'T' is fixed, so the technology referred to must be saved under that name.
std::string readOnlyRefusal(const char* lines, const char* prefix) {
  return std::string("ERROR: (QNLEFDEF-50110): t.lef(") + lines + ") : " + prefix +
         " does not match the referenced technology database: 'T'. Cannot modify a read-only technology database. "
         "Technology information was ignored. Ensure the technology data in the LEF file matches the existing "
         "technology database.\n";
}

// WIDTH 0.1 at 100 database units per micron.
const char kWidthLines[] =
    "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\nqnFoundryRules 19 minWidth hard qncIntValueType 10\n";

}  // namespace

// Each row's SPACING statements on a layer of WIDTH 0.1 (10 database units),
// data model 1: the one minimum spacing they make, or none.
TEST_F(LefInLayerSpacingTest, SpacingStatementsMergeIntoOneMinimumSpacing) {
  // The width's lines are left out of the rows because every text starts with WIDTH 0.1. That
  // width also matters to the tables: a range that starts at or below 10 replaces the spacing at
  // 0, one that starts above it does not.
  struct Row {
    const char* what;
    const char* rules;
    std::string stored;  // after the width's lines
    std::string printed;
  };
  // Values are microns times 100. In the row with a gap the first range ends at 20 and the next
  // starts at 22, so width 21 is uncovered and the warning comes; a start at 21 is silent. The
  // threshold 0.5 covers lengths up to 50, so the next column is 51. The spacing -0.006 is -0.6
  // units and becomes -1, while -0.004 is -0.4 and becomes 0. The spacing 30000000 would be
  // 3000000000 units, above the int limit of 2147483647, and neither the 0.1 before it nor the
  // DIAGSPACING after it is stored.
  const Row rows[] = {
      {"SPACING 0 alone stores nothing", "SPACING 0 ;", "", ""},
      {"the last plain spacing wins", "SPACING 0.1 ; SPACING 0.12 ;",
       "qnFoundryRules 8 minSpacing hard qncIntValueType 12\n", ""},
      {"a range above the width keeps the plain spacing at 0", "SPACING 0.1 ; SPACING 0.15 RANGE 0.3 10 ;",
       "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 10: 0=10 30=15\n", ""},
      {"a range from 0 sets the spacing at 0 and the default", "SPACING 0.2 RANGE 0 0.5 ;",
       "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 20: 0=20\n", ""},
      {"a gap between ranges warns and stores",
       "SPACING 0.1 ; SPACING 0.15 RANGE 0.1 0.2 ; SPACING 0.2 RANGE 0.22 0.4 ;",
       "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 15: 0=15 10=15 22=20\n",
       notContinuous()},
      {"ranges that follow each other are silent", "SPACING 0.15 RANGE 0.1 0.2 ; SPACING 0.2 RANGE 0.21 0.4 ;",
       "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 15: 0=15 10=15 21=20\n", ""},
      {"a range beside a length threshold makes the width by length table",
       "SPACING 0.1 ; SPACING 0.15 RANGE 0.3 10 ; SPACING 0.2 LENGTHTHRESHOLD 0.5 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 30 cols 0 51: "
       "20 10 15 15\n",
       ""},
      {"notch forms leave it alone",
       "SPACING 0.1 ; SPACING 0.3 NOTCHLENGTH 0.2 ; SPACING 0.3 ENDOFNOTCHWIDTH 0.1 NOTCHSPACING 0.2 NOTCHLENGTH 0.3 ;",
       "qnFoundryRules 8 minSpacing hard qncIntValueType 10\n",
       unsupported("SPACING NOTCHLENGTH", 1) + unsupported("SPACING ENDOFNOTCHWIDTH", 1)},
      {"negative spacings round away from zero",
       "SPACING 0.1 ; SPACING -0.006 RANGE 0.3 0.5 ; SPACING -0.004 RANGE 0.51 1 ;",
       "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 10: 0=10 30=-1 51=0\n", ""},
      {"a negative plain spacing stores nothing", "SPACING -0.006 ;", "", ""},
      {"a spacing beyond int ends the statement", "SPACING 0.1 ; SPACING 30000000 ; DIAGSPACING 0.2 ;", "",
       "ERROR: (QNLEFDEF-101): t.lef(2-3) : Invalid argument: 3e+07 microns at 100 database units per micron.\n"},
  };
  // One setting serves all rows. It must agree with the 1 passed to unsupported() in the notch
  // row.
  options.dataModel = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The row with the spacing beyond int expects 0 as well: its error is reported, but the run
    // itself does not count as failed.
    EXPECT_EQ(runText(layerText(std::string("WIDTH 0.1 ; ") + r.rules)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    // The width is expected in every row, even where an error ends the statement, because it was
    // stored before the spacing was reached.
    EXPECT_EQ(stored("m1"), kWidthLines + r.stored);
    // Without this the next row would read into a technology that already holds this row's
    // spacing, and its result would no longer depend on its own text alone.
    removeLibs({"mylib"});
  }
}

// The builders of the 2-D tables on a layer of WIDTH 0.1: a length
// threshold's spacing up to it, two ranges in both orders of the wires, the
// headers above MAXWIDTH gone, and at data model 4 the two widths by length
// table, of whose thresholds only the first fills cells.
TEST_F(LefInLayerSpacingTest, BuildersMakeTheTwoDimensionalTables) {
  // With `before` set the row makes two reads into the same library, which shows what the second
  // does to a rule left by the first.
  struct Row {
    const char* what;
    unsigned dataModel;
    const char* before;  // read first, when given
    const char* rules;
    std::string stored;  // after the width's lines
    std::string printed;
  };
  // RANGE 0 0.2 and RANGE 0.5 1 give the headers 0, 21 and 50. The cells (0, 50) and (50, 0) hold
  // 30 and the others the plain 10, so the order of the two wires does not matter. Widths 21 to 49
  // lie in neither range, hence the warning. MAXWIDTH 0.4 is 40, which removes header 50 and with
  // it both cells of 30. In the last row the thresholds 0.6 and 0.9 become columns 61 and 91, yet
  // only 25 appears in the cells and 35 in none.
  const Row rows[] = {
      {"a threshold's spacing holds up to it", 1, nullptr, "SPACING 0.1 ; SPACING 0.2 LENGTHTHRESHOLD 0.5 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 cols 0 51: "
       "20 10\n",
       ""},
      {"two ranges without MAXWIDTH", 2, nullptr, "SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.5 1 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 21 50 cols 0 "
       "21 50: 10 10 30 10 10 10 30 10 10; spacingTableKind qncIntValueType 1\n",
       notContinuous()},
      {"two ranges with MAXWIDTH 0.4", 2, nullptr, "MAXWIDTH 0.4 ; SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.5 1 ;",
       "qnFoundryRules 22 maxWidth hard qncIntValueType 40\n"
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 21 cols 0 21: "
       "10 10 10 10; spacingTableKind qncIntValueType 1\n",
       notContinuous()},
      {"two ranges replace an integer", 2, "SPACING 0.1 ;", "SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.5 1 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 21 50 cols 0 "
       "21 50: 10 10 30 10 10 10 30 10 10; spacingTableKind qncIntValueType 1\n",
       notContinuous()},
      {"two widths by length: only the first threshold fills, the column ends with the last's", 4, nullptr,
       "SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ; SPACING 0.2 RANGE 0.5 1 USELENGTHTHRESHOLD ; "
       "SPACING 0.25 LENGTHTHRESHOLD 0.6 ; SPACING 0.35 LENGTHTHRESHOLD 0.9 ;",
       "minSpacing 8 minSpacing hard qncInt2DTblValueType 2d 'twoWidths' 'length' 001010 def 10 rows 0 21 50 50 50 "
       "cols -1 -1 91 61 -1: 10 30 25 25 30 30 10 25 25 10 25 25 20 20 20 25 25 20 20 20 30 10 20 20 20; "
       "spacingTableKind qncIntValueType 2\n",
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Set on each pass because the rows differ in data model, and before the optional first read
    // so that both reads use the same one.
    options.dataModel = r.dataModel;
    if (r.before) {
      EXPECT_EQ(runText(layerText(std::string("WIDTH 0.1 ; ") + r.before)), 0u) << thrownText;
      // Takes the messages of the first read away, so that the check below sees only those of the
      // second.
      printed();
    }
    EXPECT_EQ(runText(layerText(std::string("WIDTH 0.1 ; ") + r.rules)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    // The whole text of the layer is compared, so an integer spacing left beside the new table
    // would fail the row that replaces one.
    EXPECT_EQ(stored("m1"), kWidthLines + r.stored);
    removeLibs({"mylib"});
  }
}

// What each spacing construct becomes at data models 0, 1, 2 and 4.
TEST_F(LefInLayerSpacingTest, EachDataModelStoresItsForms) {
  // The group name is left off because it depends on the data model: the rows put qnFoundryRules
  // in front at 2 and minSpacing at 4. WIDTH 0.3 becomes header 31, so a wire of exactly 30 still
  // belongs to the first row.
  const char* const twoWidths =
      "8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 31 cols 0 31: 10 20 20 30; "
      "spacingTableKind qncIntValueType 1\n";
  // The ranges are 0 to 20 and 21 to 100. Two wires from different ranges need 30, two from the
  // same range keep the plain 10.
  const char* const twoRanges =
      "8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 21 cols 0 21: 10 30 30 10; "
      "spacingTableKind qncIntValueType 1\n";
  // The threshold's 20 holds for lengths up to 50 and the range's 30 from 51 on. The plain 10 is
  // left only as the default.
  const char* const widthByLength =
      "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 cols 0 51: "
      "20 30\n";
  // DIAGSPACING follows the faulty table in the rows that use this line, so its presence shows
  // that reading went on past the table, and its absence that the statement ended there.
  const std::string diagSpacing = "qnFoundryRules 9 minDiagSpacing hard qncIntValueType 20\n";
  // Raised when a WIDTH row has fewer values than the table has rows, here one value for two. For
  // the PRL table at data model 2 this is the only message expected; the one about unsupported PRL
  // does not come as well.
  const std::string shortRow = report(
      "ERROR", 50211,
      "LAYER m1: Ignoring SPACINGTABLE TWOWIDTHS statement for this layer because the number of spacing values in "
      "the WIDTH statement does not match the number of WIDTH statements.");
  // Below data model 4 only the first SAMENET statement is stored, as 20. The PGONLY one, 0.3, is
  // reported as unsupported and leaves no trace in the value.
  const std::string samenet = "qnFoundryRules 16 minSameNetSpacing hard qncIntValueType 20\n";
  // The arrays are indexed by position, not by data model number: index 3 stands for data model 4.
  struct Row {
    const char* what;
    const char* rules;
    std::string stored[4];  // at data models 0, 1, 2 and 4
    std::string printed[4];
  };
  // At data models 0 and 1 a pair of ranges shrinks to a table by one width, 0=30 with default 10,
  // and no message says so. With PRL 0.5 on the second width, data model 4 stores row 30 and
  // column 50 as given, where the table without PRL has 31 on both axes.
  const Row rows[] = {
      {"TWOWIDTHS",
       "SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.3 0.2 0.3 ;",
       {"", "", std::string("qnFoundryRules ") + twoWidths, std::string("minSpacing ") + twoWidths},
       {unsupported("SPACINGTABLE TWOWIDTHS", 0), unsupported("SPACINGTABLE TWOWIDTHS", 1), "", ""}},
      {"TWOWIDTHS with PRL on the second width",
       "SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.3 PRL 0.5 0.2 0.3 ;",
       {"", "", std::string("qnFoundryRules ") + twoWidths,
        "minSpacing 8 minSpacing hard qncInt2DTblValueType 2d 'twoWidths' 'length' 331010 def 10 rows 0 30 cols -1 "
        "50: 10 20 20 30; spacingTableKind qncIntValueType 2\n"},
       {unsupported("SPACINGTABLE TWOWIDTHS", 0), unsupported("SPACINGTABLE TWOWIDTHS", 1),
        unsupported("SPACINGTABLE TWOWIDTHS PRL", 2), ""}},
      {"a short TWOWIDTHS row drops the table",
       "SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.3 0.2 ; DIAGSPACING 0.2 ;",
       {diagSpacing, diagSpacing, diagSpacing, diagSpacing},
       {unsupported("SPACINGTABLE TWOWIDTHS", 0), unsupported("SPACINGTABLE TWOWIDTHS", 1), shortRow, shortRow}},
      {"a short row of a PRL table ends the statement at data model 4",
       "SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.3 PRL 0.5 0.2 ; DIAGSPACING 0.2 ;",
       {diagSpacing, diagSpacing, diagSpacing, ""},
       {unsupported("SPACINGTABLE TWOWIDTHS", 0), unsupported("SPACINGTABLE TWOWIDTHS", 1), shortRow,
        report("ERROR", 50131,
               "Invalid SPACINGTABLE TWOWIDTHS on layer m1. This SPACINGTABLE will be ignored. Ensure that number of "
               "width are the same than the number of SpacingWidth.")}},
      {"RANGE ... RANGE",
       "SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ;",
       {"qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 10: 0=30\n",
        "qnFoundryRules 8 minSpacing hard qncInt1DTblValueType 1d 'width' 010 def 10: 0=30\n",
        std::string("qnFoundryRules ") + twoRanges, std::string("minSpacing ") + twoRanges},
       {"", "", "", ""}},
      {"RANGE ... RANGE with LENGTHTHRESHOLD",
       "SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ; SPACING 0.2 LENGTHTHRESHOLD 0.5 ;",
       {widthByLength, widthByLength, widthByLength,
        "minSpacing 8 minSpacing hard qncInt2DTblValueType 2d 'twoWidths' 'length' 001010 def 10 rows 0 21 cols -1 "
        "-1: 10 30 30 10; spacingTableKind qncIntValueType 2\n"},
       {"", "", "", ""}},
      {"NOTCHLENGTH and ENDOFNOTCHWIDTH",
       "SPACING 0.3 NOTCHLENGTH 0.2 ; SPACING 0.35 ENDOFNOTCHWIDTH 0.1 NOTCHSPACING 0.15 NOTCHLENGTH 0.4 ;",
       {"", "", "",
        "qnFoundryRules 59 minNotchSpacing hard qncIntValueType 30; notchLength qncIntValueType 20\n"
        "qnFoundryRules 60 minEndOfNotchSpacing hard qncIntValueType 35; notchLength qncIntValueType 40; "
        "endOfNotchWidth qncIntValueType 10; notchSpacing qncIntValueType 15\n"},
       {unsupported("SPACING NOTCHLENGTH", 0) + unsupported("SPACING ENDOFNOTCHWIDTH", 0),
        unsupported("SPACING NOTCHLENGTH", 1) + unsupported("SPACING ENDOFNOTCHWIDTH", 1),
        unsupported("SPACING NOTCHLENGTH", 2) + unsupported("SPACING ENDOFNOTCHWIDTH", 2), ""}},
      {"SAMENET",
       "SPACING 0.2 SAMENET ; SPACING 0.3 SAMENET PGONLY ;",
       {samenet, samenet, samenet,
        "minSpacing 8 minSpacing hard qncIntValueType 20; sameNet qncIntValueType 1\n"
        "minSpacing 8 minSpacing hard qncIntValueType 30; sameNet qncIntValueType 1; pGOnly qncBooleanValueType 1\n"},
       {unsupported("SPACING PGONLY", 0), unsupported("SPACING PGONLY", 1), unsupported("SPACING PGONLY", 2), ""}},
      {"the group of the minimum spacing",
       "SPACING 0.1 ;",
       {"qnFoundryRules 8 minSpacing hard qncIntValueType 10\n",
        "qnFoundryRules 8 minSpacing hard qncIntValueType 10\n",
        "qnFoundryRules 8 minSpacing hard qncIntValueType 10\n", "minSpacing 8 minSpacing hard qncIntValueType 10\n"},
       {"", "", "", ""}},
  };
  // The order must match that of the arrays in Row, since the same index picks the model and its
  // expectations.
  const unsigned dataModels[] = {0, 1, 2, 4};
  for (const Row& r : rows)
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(std::string(r.what) + " at data model " + std::to_string(dataModels[m]));
      options.dataModel = dataModels[m];
      EXPECT_EQ(runText(layerText(r.rules)), 0u) << thrownText;
      EXPECT_EQ(printed(), r.printed[m]);
      // These texts have no WIDTH statement, so the expected text stands alone, without the
      // width's lines.
      EXPECT_EQ(stored("m1"), r.stored[m]);
      // Removed after every data model, not only after every row, because the next pass stores the
      // same construct in another form.
      removeLibs({"mylib"});
    }
}

// A second read of the same text leaves every rule as the first made it and
// reports what the first reported; at data model 4 a same-net spacing stays
// beside a spacing table, with and without a plain SPACING.
TEST_F(LefInLayerSpacingTest, ASecondReadLeavesTheRulesAsTheFirst) {
  // The same-net spacing and the table are separate constraints of the same kind, told apart by
  // the sameNet parameter. No integer 10 is listed: a plain SPACING 0.1 read before the table does
  // not survive beside it.
  const char* const sameNetAndTable =
      "minSpacing 8 minSpacing hard qncIntValueType 20; sameNet qncIntValueType 1\n"
      "minSpacing 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 31 cols 0 51: 10 "
      "15 20 25\n";
  // The first row is for widths up to 30 and the second from 31; the columns split at length 51.
  // This gives the cells 10 15 20 25.
  const char* const table = "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.3 0.2 0.25 ;";
  // When sameObjects is false the comparison of ids is left out; the test does not claim that the
  // ids differ. Those rows hold a spacing that a table later in the same text replaces.
  struct Row {
    const char* what;
    unsigned dataModel;
    std::string text;
    std::string stored;  // of m1 after each read; "" when not looked at
    bool sameObjects;    // nothing is made anew: the dump with object ids is equal
  };
  // The first row uses 1000 units per micron and adds a cut and an implant layer, so its text is
  // written out in full. It has no literal expectation and relies on comparing the two reads over
  // all layers.
  const Row rows[] = {
      {"the forms of data model 1", 1,
       header(1000) +
           "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; SPACING 0.1 ; SPACING 0.15 RANGE 0.3 10 ; "
           "SPACING 0.2 LENGTHTHRESHOLD 0.5 ; SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 PARALLELEDGE 0.12 WITHIN 0.05 "
           "TWOEDGES ; SPACING 0.2 SAMENET ; SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 RANGE 0.1 0.5 ; "
           "SPACING 1 RANGE 3 100 INFLUENCE 1 RANGE 0.1 0.8 ; SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ; "
           "SPACINGTABLE INFLUENCE WIDTH 1.5 WITHIN 0.5 SPACING 0.5 WIDTH 3 WITHIN 1 SPACING 1 ; END m1\n"
           "LAYER v1 TYPE CUT ; ARRAYSPACING LONGARRAY WIDTH 2.0 CUTSPACING 0.2 ARRAYCUTS 3 SPACING 1.0 ARRAYCUTS 2 "
           "SPACING 0.8 ; END v1\n"
           "LAYER nw TYPE IMPLANT ; SPACING 0.5 ; END nw\nEND LIBRARY\n",
       "", true},
      {"two ranges", 2, layerText("SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ;"),
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'width' 001010 def 10 rows 0 21 cols 0 21: "
       "10 30 30 10; spacingTableKind qncIntValueType 1\n",
       true},
      {"two ranges and a table by run length over them", 2,
       layerText("SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ; " + std::string(table)),
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 31 cols 0 51: "
       "10 15 20 25\n",
       false},
      {"the forms of data model 4", 4,
       layerText("SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ; SPACING 0.2 RANGE 0.5 1 USELENGTHTHRESHOLD ; "
                 "SPACING 0.25 LENGTHTHRESHOLD 0.6 ; SPACING 0.3 NOTCHLENGTH 0.2 ; SPACING 0.35 ENDOFNOTCHWIDTH 0.1 "
                 "NOTCHSPACING 0.15 NOTCHLENGTH 0.4 ; SPACING 0.2 SAMENET PGONLY ; "
                 "SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.3 PRL 0.5 0.2 0.3 ;"),
       "", true},
      {"a same-net spacing and a table", 4, layerText("SPACING 0.2 SAMENET ; " + std::string(table)), sameNetAndTable,
       true},
      {"a same-net spacing, a plain one and a table", 4,
       layerText("SPACING 0.1 ; SPACING 0.2 SAMENET ; " + std::string(table)), sameNetAndTable, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.dataModel = r.dataModel;
    EXPECT_EQ(runText(r.text), 0u) << thrownText;
    // Kept as strings before the second read, which works on the same library and would otherwise
    // change what they are compared with.
    const std::string firstReport = printed();
    const std::string first = allStored();
    const std::string firstDump = qnTechTest::dump(savedTech());
    // An empty text means that the row has no literal expectation, not that the layer should be
    // without rules.
    if (!r.stored.empty()) {
      EXPECT_EQ(stored("m1"), r.stored);
    }
    // The library is not removed between the reads, so this one meets every rule the first has
    // stored.
    EXPECT_EQ(runText(r.text), 0u) << thrownText;
    EXPECT_EQ(printed(), firstReport);
    EXPECT_EQ(allStored(), first);
    if (r.sameObjects) {
      // This is stricter than comparing the rules: a rule deleted and made again with the same
      // value passes above but fails here through its object id.
      EXPECT_EQ(qnTechTest::dump(savedTech()), firstDump);
    }
    if (!r.stored.empty()) {
      EXPECT_EQ(stored("m1"), r.stored);
    }
    removeLibs({"mylib"});
  }
}

// Into a technology open read-only each change is refused once and nothing
// changes: a range table that may not be set keeps the table kind it has
// (none under a table by run length) without a second refusal.
TEST_F(LefInLayerSpacingTest, AReadOnlyTechnologyRefusesEachChangeOnce) {
  const auto text = [](const char* endOfLine, const char* arrayCuts) {
    return header(100) +
           "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; SPACING 0.1 ; SPACING 0.3 RANGE 0 0.2 RANGE 0.21 1 ; "
           "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.3 0.2 0.25 ; " +
           endOfLine + " END m1\nLAYER v1 TYPE CUT ; ARRAYSPACING CUTSPACING 0.2 " + arrayCuts +
           " END v1\nEND LIBRARY\n";
  };
  options.dataModel = 2;
  // The first read creates T with full write access; the second refers to it as its technology.
  options.libName = qnTechTest::nm("T");
  EXPECT_EQ(runText(text("SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 ;", "ARRAYCUTS 2 SPACING 0.8 ;")), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  const std::string before = qnTechTest::dump(savedTech("T"));

  options.libName = qnTechTest::nm("mylib");
  options.techLibName = qnTechTest::nm("T");
  // Against T the end-of-line spacing goes from 10 to 12, its width from 8 to 9 and the array
  // spacing from 80 to 90. WITHIN stays at 0.03, so no refusal is expected for it.
  EXPECT_EQ(runText(text("SPACING 0.12 ENDOFLINE 0.09 WITHIN 0.03 ;", "ARRAYCUTS 2 SPACING 0.9 ;")), 0u) << thrownText;
  // One refusal per changed value or parameter. The minSpacing one comes from the two ranges,
  // whose table differs from the table by run length that T ended up with; that later table
  // matches T and is not refused.
  EXPECT_EQ(printed(),
            readOnlyRefusal("2-3", "LAYER m1: Constraint 'minSpacing' value") +
                readOnlyRefusal("2-3", "LAYER m1: Constraint 'minEndOfLineSpacing' value") +
                readOnlyRefusal("2-3", "LAYER m1: Constraint 'minEndOfLineSpacing' parameter 'width' value") +
                readOnlyRefusal("3-4", "LAYER v1: Constraint 'minArraySpacing' value"));
  EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
  // Clears the reference before the library it names is removed.
  options.techLibName = qnScalarName();
  removeLibs({"mylib", "T"});
}
