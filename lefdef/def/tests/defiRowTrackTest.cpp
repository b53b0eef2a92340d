// ROW, TRACKS and GCELLGRID objects, filled through their setters as the grammar fills them.
#include <functional>

#include "defiObjectTestSupport.hpp"
#include "defiRowTrack.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Checks that row, track and cell grid objects give back what their setters stored and print it in
// an exact text form. Each test calls setup first, since setup both names the object and drops
// what the previous statement left in it. Values such as DO, layers and properties are then added
// on top. Objects built on data(0) return their names in upper case, while those built on data()
// keep them as written.
class RowTrack : public defTest::DefObjectTest {};

TEST_F(RowTrack, RowSetupDoAndPrint) {
  defiRow row(&data());
  row.setup("r1", "core", 0, 10.5, 0);
  row.setHasDoStep();
  // The counts come before the steps: 100, 1, 200, 0 prints as DO X 100 STEP 200 and DO Y 1 STEP
  // 0.
  row.setDo(100, 1, 200, 0);
  EXPECT_STREQ(row.name(), "r1");
  EXPECT_STREQ(row.macro(), "core");
  EXPECT_EQ(row.y(), 10.5);
  EXPECT_EQ(row.hasDo(), 1);
  EXPECT_EQ(row.hasDoStep(), 1);
  EXPECT_EQ(printed(row), "Row 'r1' 'core' 0,10.5  orient N\n  DO X 100 STEP 200\n  DO Y 1 STEP 0\n");

  // The next ROW keeps nothing of DO and STEP.
  row.setup("r2", "core", 0, 2000, 6);
  // The steps are passed as 0 and setHasDoStep is not called, so a 1 from hasDoStep could only be
  // left over from r1.
  row.setDo(5, 1, 0, 0);
  EXPECT_EQ(row.xStep() + row.yStep(), 0);
  EXPECT_EQ(row.hasDoStep(), 0);
  EXPECT_STREQ(row.orientStr(), "FS");
  row.setup("r3", "core", 0, 0, 0);
  EXPECT_EQ(row.hasDo(), 0);
  EXPECT_EQ(row.xNum(), 0);
  // The dump writes both DO lines even for a row without DO, with zeros in them.
  EXPECT_EQ(printed(row), "Row 'r3' 'core' 0,0  orient N\n  DO X 0 STEP 0\n  DO Y 0 STEP 0\n");
}

TEST_F(RowTrack, RowPropertiesAndTheir6140) {
  defiRow row(&data(0));
  row.setup("r", "core", 0, 0, 0);
  row.addNumProperty("a", 12.5, "12.5", 'R');
  row.addProperty("b", "abc", 'S');
  row.addNumProperty("c", 0, "0", 'I');
  ASSERT_EQ(row.numProps(), 3);  // past the first room of 2
  EXPECT_STREQ(row.propName(0), "A");
  EXPECT_STREQ(row.propValue(0), "12.5");
  EXPECT_EQ(row.propNumber(0), 12.5);
  EXPECT_STREQ(row.propValue(1), "ABC");
  EXPECT_EQ(row.propType(1), 'S');
  EXPECT_EQ(row.propIsNumber(2), 0);
  EXPECT_EQ(row.propIsString(2), 1);
  EXPECT_EQ(takeErrors(), "");
  // Getters that return a pointer answer null for a bad index, the others 0.
  const std::function<bool(int)> getters[] = {
      [&](int i) { return row.propName(i) == nullptr; }, [&](int i) { return row.propValue(i) == nullptr; },
      [&](int i) { return row.propNumber(i) == 0; },     [&](int i) { return row.propType(i) == 0; },
      [&](int i) { return row.propIsNumber(i) == 0; },   [&](int i) { return row.propIsString(i) == 0; },
  };
  // Index 3 is the first one past the three properties. Each getter must report exactly one error,
  // so takeErrors has to empty the log between rounds.
  for (size_t g = 0; g < std::size(getters); ++g) {
    EXPECT_TRUE(getters[g](3)) << g;
    EXPECT_EQ(
        takeErrors(),
        "ERROR (DEFPARS-6140): The index number 3 specified for the VIA LAYER RECTANGLE is invalide.\nValid index "
        "number is from 0 to 3. Specify a valid index number and then try again.")
        << g;
  }
  row.setup("r", "core", 0, 0, 0);
  EXPECT_EQ(row.numProps(), 0);
}

TEST_F(RowTrack, TrackLayersAndMasks) {
  defiTrack track(&data(0));
  EXPECT_EQ(track.macro(), nullptr);
  track.setup("X");
  track.addMask(2, 1);
  // The temporary string dies at the end of this statement, so the checks below hold only if the
  // track keeps its own copy of the name.
  for (int i = 0; i < 9; ++i) track.addLayer(("m" + std::to_string(i)).c_str());
  track.setDo(1, 10, 100);
  ASSERT_EQ(track.numLayers(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(track.layer(i), "M" + std::to_string(i));
  // Unlike the row's property getters, a bad layer index gives null without reporting an error.
  EXPECT_EQ(track.layer(9), nullptr);
  EXPECT_EQ(track.layer(-1), nullptr);
  EXPECT_EQ(takeErrors(), "");
  EXPECT_EQ(track.firstTrackMask(), 2);
  EXPECT_EQ(track.sameMask(), 1);
  EXPECT_EQ(printed(track),
            "Track 'X'\n  DO 1 10 STEP 100\n  9 layers  'M0' 'M1' 'M2' 'M3' 'M4' 'M5' 'M6' 'M7' 'M8'\n");

  track.setup("Y");
  EXPECT_EQ(track.numLayers() + track.firstTrackMask() + track.sameMask(), 0);
  EXPECT_EQ(track.x() + track.xNum() + track.xStep(), 0);
  EXPECT_EQ(printed(track), "Track 'Y'\n  DO 0 0 STEP 0\n  0 layers \n");
}

TEST_F(RowTrack, GcellGridPrintsTheStepWithOneDecimal) {
  defiGcellGrid grid(&data());
  // The step takes at least five characters: 12.5 gets a leading blank, 100.0 just fits, and
  // 123456.78 is rounded to 123456.8 and runs wider.
  const struct {
    int start, count;
    double step;
    const char* expected;
  } cases[] = {
      {0, 10, 12.5, "GcellGrid 'X'\n  DO 0 10 STEP  12.5\n"},
      {-5, 1, 100, "GcellGrid 'X'\n  DO -5 1 STEP 100.0\n"},
      {3, 2, 123456.78, "GcellGrid 'X'\n  DO 3 2 STEP 123456.8\n"},
  };
  for (const auto& c : cases) {
    grid.setup("X", c.start, c.count, c.step);
    EXPECT_EQ(grid.x(), c.start);
    EXPECT_EQ(grid.xNum(), c.count);
    EXPECT_EQ(grid.xStep(), c.step);
    EXPECT_EQ(printed(grid), c.expected);
  }
  EXPECT_STREQ(grid.macro(), "X");
}

}  // namespace
