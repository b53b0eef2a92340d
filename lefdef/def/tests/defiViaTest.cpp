// The VIAS definition, filled through its setters as the grammar fills it.
#include <functional>

#include "defiObjectTestSupport.hpp"
#include "defiVia.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Checks that a via returns and prints what its setters stored, whether it was given as shapes or
// generated from a via rule. Setup begins a definition and clear follows it, but the two do not
// drop the same things, so both are tested on a reused object. Getters with output pointers leave
// them alone when the index is bad, and several tests preset those outputs to prove it.
class Via : public defTest::DefObjectTest {
 protected:
  // Returns a reference so that callers can take its address for addPolygon.
  static defiGeometries& square() { return defTest::collected({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
  // The numbers are, in order, the cut size, the cut spacing after the three layers, and the four
  // enclosure values, as the dumps below show.
  static void viaRule(defiVia& v) { v.addViaRule("R", 100, 100, "M1", "V1", "M2", 50, 50, 10, 20, 30, 40); }
};

TEST_F(Via, PrintWritesTheDumpFormat) {
  const struct {
    const char* name;
    std::function<void(defiVia&)> fill;
    const char* expected;
  } cases[] = {
      {"fixed via",
       [](defiVia& v) {
         v.setup("V1");
         v.addPattern("P");
         v.addLayer("M1", -10, -10, 10, 10, 0);
         // The corners are given in reverse on purpose: they print as 10,10 0,0, so the via does
         // not sort them. The mask 2 is not printed.
         v.addLayer("V1", 10, 10, 0, 0, 2);
         // A polygon adds no line to the dump.
         v.addPolygon("M2", &square(), 1);
       },
       "via 'V1'\n  pattern 'P'\n  layer 'M1' -10,-10 10,10\n  layer 'V1' 10,10 0,0\n"},
      {"generated via",
       [](defiVia& v) {
         v.setup("V2");
         viaRule(v);
         v.addRowCol(2, 3);
         v.addOrigin(0, 5);
         // One value other than zero is enough for the offset line to appear, and it then prints
         // all four numbers.
         v.addOffset(0, 0, 0, 7);
         v.addCutPattern("2_1RF");
       },
       "via 'V2'\n  viarule 'R'\n    cutsize 100 100\n    layers M1 V1 M2\n    cutspacing 50 50\n"
       "    enclosure 10 20 30 40\n    rowcol 2 3\n    origin 0 5\n    offset 0 0 0 7\n    pattern '2_1RF'\n"},
      {"all-zero options read as absent",
       [](defiVia& v) {
         v.setup("V3");
         viaRule(v);
         // Zero pairs are stored but count as missing, so the dump ends after the enclosure line.
         v.addRowCol(0, 0);
         v.addOrigin(0, 0);
         v.addOffset(0, 0, 0, 0);
       },
       "via 'V3'\n  viarule 'R'\n    cutsize 100 100\n    layers M1 V1 M2\n    cutspacing 50 50\n"
       "    enclosure 10 20 30 40\n"},
  };
  for (const auto& c : cases) {
    defiVia via(&data());
    c.fill(via);
    EXPECT_EQ(printed(via), c.expected) << c.name;
  }
}

TEST_F(Via, HasTestsAnswerTheFirstValueThatIsNotZero) {
  defiVia v(&data());
  v.setup("V");
  // The answer is a value, not a plain 1: 2,3 gives 2, 0,3 gives 3 and -1,0 gives -1. Callers must
  // compare it with 0.
  const struct {
    int a, b;
    int expected;
  } cases[] = {{2, 3, 2}, {0, 3, 3}, {0, 0, 0}, {-1, 0, -1}};
  for (const auto& c : cases) {
    // The same via is used for every case, so each call has to replace the values of the one
    // before.
    v.addRowCol(c.a, c.b);
    v.addOrigin(c.a, c.b);
    v.addOffset(0, 0, c.a, c.b);
    EXPECT_EQ(v.hasRowCol(), c.expected);
    EXPECT_EQ(v.hasOrigin(), c.expected);
    EXPECT_EQ(v.hasOffset(), c.expected);
  }
  // The bottom offsets start at 9 rather than 0, and must be overwritten with 6 and 7.
  int rows = 0, cols = 0, x = 0, y = 0, bx = 9, by = 9, tx = 0, ty = 0;
  v.addRowCol(2, 3);
  v.addOrigin(4, 5);
  v.addOffset(6, 7, 8, 9);
  v.rowCol(&rows, &cols);
  v.origin(&x, &y);
  v.offset(&bx, &by, &tx, &ty);
  EXPECT_EQ(std::vector<int>({rows, cols, x, y, bx, by, tx, ty}), std::vector<int>({2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Via, ShapesMasksAndBadIndexes) {
  defiVia v(&data(0));
  v.setup("via1");
  v.addLayer("metal1", 1, 2, 3, 4, 3);
  v.addPolygon("metal1", &square(), 2);
  char* layer = nullptr;
  int xl = 0, yl = 0, xh = 0, yh = 0;
  v.layer(0, &layer, &xl, &yl, &xh, &yh);
  EXPECT_STREQ(layer, "METAL1");
  EXPECT_EQ(std::vector<int>({xl, yl, xh, yh}), std::vector<int>({1, 2, 3, 4}));
  EXPECT_STREQ(v.polygonName(0), "metal1");  // POLYGON layers keep their case
  EXPECT_EQ(v.rectMask(0), 3);
  // Like the other has-tests, this returns the mask itself, here 3.
  EXPECT_EQ(v.hasRectMask(0), 3);
  EXPECT_EQ(v.polyMask(0), 2);
  defiPointList points = v.getPolygon(0);
  ASSERT_EQ(points.numPoints, 4);
  // The fourth corner of the square is 0,10.
  EXPECT_EQ(points.y[3], 10);

  char* untouched = nullptr;
  xl = yl = xh = yh = 7;
  // Index 1 is the first past the single shape, 5 lies further out and -1 below the range.
  for (int bad : {1, 5, -1}) {
    v.layer(bad, &untouched, &xl, &yl, &xh, &yh);
    EXPECT_EQ(untouched, nullptr);
    // Four outputs still at 7 add up to 28, so nothing was written to them.
    EXPECT_EQ(xl + yl + xh + yh, 28);
    EXPECT_EQ(v.rectMask(bad) + v.hasRectMask(bad) + v.polyMask(bad) + v.hasPolyMask(bad), 0);
    EXPECT_EQ(v.getPolygon(bad).numPoints, 0);
  }
  EXPECT_EQ(takeErrors(), "");
  // The name getter does report a bad index, unlike the calls in the loop above.
  EXPECT_EQ(v.polygonName(1), nullptr);
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6180): The index number 1 specified for the VIA POLYGON is invalid.\nValid index is from 0 "
            "to 1. Specify a valid index number and then try again");
}

TEST_F(Via, SetupAndClearBetweenDefinitions) {
  defiVia v(&data());
  v.setup("V1");
  v.addPattern("P");
  for (int i = 0; i < 9; ++i) v.addLayer(("L" + std::to_string(i)).c_str(), i, i, i, i, 0);
  for (int i = 0; i < 3; ++i) v.addPolygon("M1", &square(), 0);
  viaRule(v);
  v.addCutPattern("X");
  ASSERT_EQ(v.numLayers(), 9);
  char* layer = nullptr;
  // Null may be passed for the coordinates when only the layer name is wanted.
  v.layer(8, &layer, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(layer, "L8");
  EXPECT_EQ(v.numPolygons(), 3);

  // After the callback the grammar clears: polygons and flags go, RECTs stay until setup.
  v.clear();
  EXPECT_EQ(v.numPolygons() + v.hasPattern() + v.hasViaRule() + v.hasCutPattern(), 0);
  EXPECT_EQ(v.numLayers(), 9);
  v.setup("V2");
  EXPECT_STREQ(v.name(), "V2");
  // After setup the pattern of the earlier via reads as empty text, not as null.
  EXPECT_STREQ(v.pattern(), "");
  // Three RECTs now sit where nine were, and the name N tells them from the old L0 to L8.
  for (int i = 0; i < 3; ++i) v.addLayer("N", 0, 0, 1, 1, 0);
  EXPECT_EQ(v.numLayers(), 3);
  v.layer(2, &layer, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(layer, "N");
  v.layer(3, &layer, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(layer, "N");  // index 3 belongs to the earlier via: not handed out
}

TEST_F(Via, ViaRuleGetterAndNameCase) {
  defiVia v(&data(0));
  v.setup("v");
  v.addViaRule("rule", 1, 2, "m1", "v1", "m2", 3, 4, 5, 6, 7, 8);
  v.addCutPattern("pat");
  char *rule, *bot, *cut, *top;
  int n[10];
  // The outputs follow the order of the addViaRule arguments, so n[0] to n[7] receive 1 to 8. The
  // last two places of n stay unused.
  v.viaRule(&rule, &n[0], &n[1], &bot, &cut, &top, &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]);
  EXPECT_STREQ(rule, "RULE");
  EXPECT_STREQ(bot, "M1");
  EXPECT_STREQ(cut, "V1");
  EXPECT_STREQ(top, "M2");
  EXPECT_EQ(std::vector<int>(n, n + 8), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_STREQ(v.cutPattern(), "PAT");
  EXPECT_STREQ(v.name(), "V");
}

}  // namespace
