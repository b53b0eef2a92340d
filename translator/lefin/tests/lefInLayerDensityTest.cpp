// Density rules as foundry constraints (a float, or a "step" table with the
// check window as a parameter when the step is not half the window) and
// current densities as the layer's own values; incomplete tables and cut
// areas beyond int end the statement.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Adds nothing to the shared fixture, but gives these tests their own suite name. The options, the
// reads and the checks used below all come from the base class.
class LefInLayerDensityTest : public LayerRulesFixture {};

// Expected when TABLEENTRIES holds fewer values than the table has cells: two frequencies by two
// widths need four, so a row giving 5 6 7 fails. AC and DC tables share this text, which is
// compared character for character. The range 2-3 holds because the header takes one line and the
// row's statement the next.
std::string incomplete(const char* layer) {
  return std::string("ERROR: (QNLEFDEF-50032): t.lef(2-3) : LAYER ") + layer +
         ": The ACCURRENDENSITY attribute does not have a complete table of values. This attribute was ignored. "
         "Verify that the ACCURRENTDENSITY information is correctly specified.\n";
}

// Serves both ends of the range: 2200 square microns are 2,200,000,000 square database units,
// above the int limit of 2,147,483,647, and -0.01 is negative. The layer name is part of the text,
// so a row expecting it has to call its cut layer v1.
const char kTooBig[] =
    "ERROR: (QNLEFDEF-50147): t.lef(2-3) : LAYER v1: The AC|DC CURRENDENSITY attribute contains CUTAREA value(s) "
    "which is too big. This attribute was ignored.\n";

}  // namespace

// Each row reads a LAYER statement at 1000 database units per micron, data
// model 3, after an optional earlier statement of the same layer (read as a
// file of its own), and compares what the saved technology holds.
TEST_F(LefInLayerDensityTest, DensitiesBecomeConstraintsAndCurrentDensitiesLayerValues) {
  struct Row {
    const char* what;
    // Read into the same library, so the row's own statement meets constraints that are already
    // stored. It has to be silent itself.
    const char* before;     // a statement read first, or null
    // A line break in here would shift the 2-3 that the expected errors carry.
    const char* statement;  // on one line
    const char* layer;
    std::string stored;
    std::string printed;
  };
  // Lengths scale by 1000 and areas by 1000 squared, so a 10 micron window is 10000 and a cut area
  // of 0.01 is 10000 too. A density table is keyed by the step, or by half the window if no step
  // is given: 10.001 microns give 10001, halved to 5000. With step 4 the key is 4000, and
  // densityWindow maps 4000 to 10000. Two-dimensional current tables fill row by row: entries 5 4
  // 3 2 put 5 and 4 at frequency 1, then 3 and 2 at frequency 10.
  const Row rows[] = {
      {"a step of half the window: the tables only", nullptr,
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; MAXIMUMDENSITY 80 ; DENSITYCHECKWINDOW 10 10 ; "
       "DENSITYCHECKSTEP 5 ; END m1",
       "m1",
       "qnFoundryRules 2 minDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 5000=20.000000\n"
       "qnFoundryRules 3 maxDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 5000=80.000000\n",
       ""},
      {"another step: the window as parameter", nullptr,
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; MAXIMUMDENSITY 80 ; DENSITYCHECKWINDOW 10 10 ; "
       "DENSITYCHECKSTEP 4 ; END m1",
       "m1",
       "qnFoundryRules 2 minDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 4000=20.000000; "
       "densityWindow qncInt1DTblValueType 1d 'windowStepSize' 010 def 0: 4000=10000\n"
       "qnFoundryRules 3 maxDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 4000=80.000000; "
       "densityWindow qncInt1DTblValueType 1d 'windowStepSize' 010 def 0: 4000=10000\n",
       ""},
      {"a window alone: its half, rounded down", nullptr,
       "LAYER m1 TYPE ROUTING ; MAXIMUMDENSITY 70 ; DENSITYCHECKWINDOW 10.001 10.001 ; END m1", "m1",
       "qnFoundryRules 3 maxDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 5000=70.000000\n", ""},
      {"no window: a float, the step ignored", nullptr,
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; DENSITYCHECKSTEP 5 ; END m1", "m1",
       "qnFoundryRules 2 minDensity hard qncFltValueType 20.000000\n", ""},
      {"a float becomes the table when a window comes", "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; END m1",
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; DENSITYCHECKWINDOW 10 10 ; END m1", "m1",
       "qnFoundryRules 2 minDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 5000=20.000000\n", ""},
      {"a window stored before stays when the step is half the window",
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 20 ; DENSITYCHECKWINDOW 10 10 ; DENSITYCHECKSTEP 4 ; END m1",
       "LAYER m1 TYPE ROUTING ; MINIMUMDENSITY 30 ; DENSITYCHECKWINDOW 10 10 ; END m1", "m1",
       "qnFoundryRules 2 minDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 5000=30.000000; "
       "densityWindow qncInt1DTblValueType 1d 'windowStepSize' 010 def 0: 4000=10000\n",
       ""},
      {"one AC value", nullptr, "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY AVERAGE 3.5 ; END m1", "m1",
       "avgAC qncFltValueType 3.500000\n", ""},
      {"a later entry of a type replaces an earlier one", nullptr,
       "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY AVERAGE 3.5 ; ACCURRENTDENSITY AVERAGE 4 ; END m1", "m1",
       "avgAC qncFltValueType 4.000000\n", ""},
      {"AC by frequency only", nullptr,
       "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY PEAK FREQUENCY 1 10 ; TABLEENTRIES 6 5 ; END m1", "m1",
       "peakAC qncFlt1DTblValueType 1d 'frequency' 010 def 0.000000: 1.000000=6.000000 10.000000=5.000000\n", ""},
      {"AC by frequency and width", nullptr,
       "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY RMS FREQUENCY 1 10 ; WIDTH 0.1 1 ; TABLEENTRIES 5 4 3 2 ; END m1",
       "m1",
       "rmsAC qncFltIntFltTblValueType 2d 'frequency' 'width' 001010 def 0.000000 rows 1.000000 10.000000 cols 100 "
       "1000: 5.000000 4.000000 3.000000 2.000000\n",
       ""},
      {"DC: one value, then by width", nullptr,
       "LAYER m1 TYPE ROUTING ; DCCURRENTDENSITY AVERAGE 2.8 ; DCCURRENTDENSITY AVERAGE WIDTH 0.1 1 ; "
       "TABLEENTRIES 2 1 ; END m1",
       "m1", "avgDC qncIntFltTblValueType 1d 'width' 010 def 0.000000: 100=2.000000 1000=1.000000\n", ""},
      {"a cut layer reads CUTAREA", nullptr,
       "LAYER v1 TYPE CUT ; ACCURRENTDENSITY PEAK FREQUENCY 1 ; CUTAREA 0.01 0.02 ; TABLEENTRIES 5 4 ; "
       "DCCURRENTDENSITY AVERAGE CUTAREA 0.01 ; TABLEENTRIES 2 ; END v1",
       "v1",
       "peakAC qncFltIntFltTblValueType 2d 'frequency' 'cutArea' 001010 def 0.000000 rows 1.000000 cols 10000 "
       "20000: 5.000000 4.000000\n"
       "avgDC qncIntFltTblValueType 1d 'cutArea' 010 def 0.000000: 10000=2.000000\n",
       ""},
      {"an AC table short of entries ends the statement, earlier entries stay", nullptr,
       "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY AVERAGE 3.5 ; ACCURRENTDENSITY PEAK FREQUENCY 1 2 ; "
       "WIDTH 0.1 0.2 ; TABLEENTRIES 5 6 7 ; DCCURRENTDENSITY AVERAGE 1 ; END m1",
       "m1", "avgAC qncFltValueType 3.500000\n", incomplete("m1")},
      {"an AC frequency table short of entries", nullptr,
       "LAYER m1 TYPE ROUTING ; ACCURRENTDENSITY PEAK FREQUENCY 1 2 ; TABLEENTRIES 5 ; END m1", "m1", "",
       incomplete("m1")},
      {"a DC table short of entries", nullptr,
       "LAYER m1 TYPE ROUTING ; DCCURRENTDENSITY AVERAGE WIDTH 0.1 0.2 ; TABLEENTRIES 5 ; END m1", "m1", "",
       incomplete("m1")},
      {"a cut area beyond int", nullptr,
       "LAYER v1 TYPE CUT ; ACCURRENTDENSITY PEAK FREQUENCY 1 ; CUTAREA 2200 ; TABLEENTRIES 5 ; END v1", "v1", "",
       kTooBig},
      {"a negative cut area", nullptr,
       "LAYER v1 TYPE CUT ; ACCURRENTDENSITY AVERAGE 3.5 ; DCCURRENTDENSITY AVERAGE CUTAREA -0.01 ; "
       "TABLEENTRIES 2 ; END v1",
       "v1", "avgAC qncFltValueType 3.500000\n", kTooBig},
  };
  // Set once, since no row depends on another data model.
  options.dataModel = 3;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Checking for silence here means that whatever is printed later belongs to the second read.
    if (r.before) {
      EXPECT_EQ(runText(header(1000) + r.before + "\nEND LIBRARY\n"), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
    }
    // The result is 0 even for rows that expect an ERROR: a bad table ends its LAYER statement,
    // not the read of the file.
    EXPECT_EQ(runText(header(1000) + r.statement + "\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    // Checked after failed statements too, which shows that entries before the bad one stay (avgAC
    // 3.5) while those after it, such as the DC value behind a short AC table, are not stored.
    EXPECT_EQ(stored(r.layer), r.stored);
    // Rows reuse the names m1 and v1, and a later read keeps what it does not replace, as the
    // densityWindow row shows. Without this removal one row's rules would turn up in the next. The
    // checks above are EXPECT, not ASSERT, so a failing row still gets here.
    removeLibs({"mylib"});
  }
}
