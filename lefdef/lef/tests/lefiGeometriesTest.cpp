// The geometry list: item kinds and records, point lists, step patterns, via
// masks, index messages and the debug print.
#include "lefiGeometries.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using GeometriesTest = LefReaderTest;

// The list prints to a FILE*, so the text goes through a temporary file. That file starts empty,
// so the position ftell gives after print is the length to read back. fread may return fewer
// bytes, and the string is then cut to what arrived.
std::string printed(const lefiGeometries& g) {
  FILE* f = std::tmpfile();
  g.print(f);
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  size_t n = std::fread(text.data(), 1, text.size(), f);
  text.resize(n);
  std::fclose(f);
  return text;
}

// One item of every kind, in kind order.
void addEveryKind(lefiGeometries& g) {
  g.addLayer("M1");
  g.addLayerExceptPgNet();
  g.addLayerMinSpacing(0.1);
  g.addLayerRuleWidth(0.2);
  g.addWidth(0.3);
  // The list calls and addStepPattern add no item. They set working state that later calls copy,
  // so 17 calls here give 14 items. The points (1,2) and (3,4) end up in the path, the polygon and
  // their two iterate forms.
  g.startList(1, 2);
  g.addToList(3, 4);
  g.addPath(0);
  // This has to come before the iterate items, which take their counts and steps from the pattern
  // stored last: 2 by 3 copies, 0.5 and 0.6 apart.
  g.addStepPattern(2, 3, 0.5, 0.6);
  g.addPathIter(2);
  g.addRect(0, 1, 2, 3, 4);
  g.addRectIter(1, 5, 6, 7, 8);
  g.addPolygon(3);
  g.addPolygonIter(0);
  g.addVia(123, 9, 10, "VIA12");
  g.addViaIter(0, 11, 12, "VIA23");
  g.addClass("CORE");
}

TEST_F(GeometriesTest, EveryKindKeepsItsRecordInOrder) {
  lefiGeometries g;
  addEveryKind(g);
  ASSERT_EQ(g.numItems(), 14);
  // The enumerators are expected to run from 1 in the order addEveryKind adds the items, so item 0
  // has value 1 and item 13 has value 14. A kind inserted in the enum must also be inserted at the
  // same place in addEveryKind.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(g.itemType(i), static_cast<lefiGeomEnum>(i + 1)) << i;
  EXPECT_STREQ(g.getLayer(0), "M1");
  EXPECT_EQ(g.hasLayerExceptPgNet(1), 1);
  EXPECT_EQ(g.getLayerMinSpacing(2), 0.1);
  EXPECT_EQ(g.getLayerRuleWidth(3), 0.2);
  EXPECT_EQ(g.getWidth(4), 0.3);
  lefiGeomPath* path = g.getPath(5);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->numPoints, 2);
  EXPECT_EQ(path->x[1], 3);
  EXPECT_EQ(path->y[1], 4);
  lefiGeomPathIter* pathIter = g.getPathIter(6);
  ASSERT_NE(pathIter, nullptr);
  EXPECT_EQ(pathIter->numPoints, 2);
  EXPECT_EQ(pathIter->xCount, 2);
  EXPECT_EQ(pathIter->yCount, 3);
  EXPECT_EQ(pathIter->xStep, 0.5);
  EXPECT_EQ(pathIter->yStep, 0.6);
  // The path iterate carries its own mask from addPathIter(2), while its counts and steps come
  // from the shared pattern.
  EXPECT_EQ(pathIter->mask, 2);
  lefiGeomRect* rect = g.getRect(7);
  ASSERT_NE(rect, nullptr);
  // One sum covers the four corners: 1 + 2 + 3 + 4 = 10. It would not notice two corners being
  // swapped.
  EXPECT_EQ(rect->xl + rect->yl + rect->xh + rect->yh, 10);
  lefiGeomRectIter* rectIter = g.getRectIter(8);
  ASSERT_NE(rectIter, nullptr);
  EXPECT_EQ(rectIter->xh, 7);
  EXPECT_EQ(rectIter->yStep, 0.6);
  EXPECT_EQ(rectIter->mask, 1);
  ASSERT_NE(g.getPolygon(9), nullptr);
  EXPECT_EQ(g.getPolygon(9)->mask, 3);
  ASSERT_NE(g.getPolygonIter(10), nullptr);
  EXPECT_EQ(g.getPolygonIter(10)->xCount, 2);
  lefiGeomVia* via = g.getVia(11);
  ASSERT_NE(via, nullptr);
  EXPECT_STREQ(via->name, "VIA12");
  EXPECT_EQ(via->x, 9);
  lefiGeomViaIter* viaIter = g.getViaIter(12);
  ASSERT_NE(viaIter, nullptr);
  EXPECT_STREQ(viaIter->name, "VIA23");
  EXPECT_EQ(viaIter->yCount, 3);
  EXPECT_STREQ(g.getClass(13), "CORE");
  EXPECT_EQ(errors, "");
}

TEST_F(GeometriesTest, GetterOfAnotherKindAnswersNothingAndSaysNothing) {
  lefiGeometries g;
  addEveryKind(g);
  // Item 5 is a PATH, item 7 a RECT: every other getter answers 0 or null.
  for (int i : {5, 7}) {
    // Asking a valid index for the wrong kind is an ordinary question, so it must leave the error
    // text empty. Only an index outside the list is reported, which the next test covers.
    EXPECT_EQ(g.getLayer(i), nullptr);
    EXPECT_EQ(g.hasLayerExceptPgNet(i), 0);
    EXPECT_EQ(g.getLayerMinSpacing(i), 0.0);
    EXPECT_EQ(g.getLayerRuleWidth(i), 0.0);
    EXPECT_EQ(g.getWidth(i), 0.0);
    EXPECT_EQ(g.getPathIter(i), nullptr);
    EXPECT_EQ(g.getRectIter(i), nullptr);
    EXPECT_EQ(g.getPolygon(i), nullptr);
    EXPECT_EQ(g.getPolygonIter(i), nullptr);
    EXPECT_EQ(g.getVia(i), nullptr);
    EXPECT_EQ(g.getViaIter(i), nullptr);
    EXPECT_EQ(g.getClass(i), nullptr);
  }
  // These two getters stay out of the loop because each of them matches one of the two indexes:
  // getPath(5) and getRect(7) do return records.
  EXPECT_EQ(g.getRect(5), nullptr);
  EXPECT_EQ(g.getPath(7), nullptr);
  EXPECT_EQ(errors, "");
}

TEST_F(GeometriesTest, BadIndexGivesTheGettersMessage) {
  lefiGeometries g;
  addEveryKind(g);
  // The getters return pointers, numbers and an enum, so each row wraps its getter in a function
  // that says whether the answer was the empty one for that type.
  struct Row {
    const char* subject;
    int number;
    std::function<bool(int)> answersNothing;
  };
  // Each getter has a message number of its own, and the subject is the wording that the message
  // puts after "geometry". The lambdas hold g by reference, so the list must outlive the rows.
  const std::vector<Row> rows = {
      {"item", 1360, [&](int i) { return g.itemType(i) == lefiGeomUnknown; }},
      {"RECTANGLE", 1361, [&](int i) { return g.getRect(i) == nullptr; }},
      {"RECTANGLE ITERATE", 1362, [&](int i) { return g.getRectIter(i) == nullptr; }},
      {"PATH", 1363, [&](int i) { return g.getPath(i) == nullptr; }},
      {"PATH ITERATE", 1364, [&](int i) { return g.getPathIter(i) == nullptr; }},
      {"LAYER", 1365, [&](int i) { return g.getLayer(i) == nullptr; }},
      {"LAYER EXCEPT PG NET", 1366, [&](int i) { return g.hasLayerExceptPgNet(i) == 0; }},
      {"LAYER MINSPACING", 1367, [&](int i) { return g.getLayerMinSpacing(i) == 0.0; }},
      {"LAYER RULE WIDTH", 1368, [&](int i) { return g.getLayerRuleWidth(i) == 0.0; }},
      {"WIDTH", 1369, [&](int i) { return g.getWidth(i) == 0.0; }},
      {"POLYGON", 1370, [&](int i) { return g.getPolygon(i) == nullptr; }},
      {"POLYGON ITERATE", 1371, [&](int i) { return g.getPolygonIter(i) == nullptr; }},
      {"CLASS", 1372, [&](int i) { return g.getClass(i) == nullptr; }},
      {"VIA", 1373, [&](int i) { return g.getVia(i) == nullptr; }},
      {"VIA ITERATE", 1374, [&](int i) { return g.getViaIter(i) == nullptr; }},
  };
  for (const Row& row : rows) {
    // With 14 items the valid indexes are 0 to 13, so -1 and 14 are the nearest bad ones on either
    // side.
    for (int index : {-1, 14}) {
      // Messages pile up in errors. Without this reset the comparison below would see the text of
      // earlier getters too.
      errors.clear();
      EXPECT_TRUE(row.answersNothing(index)) << row.subject;
      EXPECT_EQ(errors, "ERROR (LEFPARS-" + std::to_string(row.number) + "): The index number " +
                            std::to_string(index) + " given for the geometry " + row.subject +
                            " is invalid.\nValid index is from 0 to 14");
    }
  }
  errors.clear();
  EXPECT_EQ(g.itemType(13), lefiGeomClassE);  // the last valid index
  EXPECT_EQ(errors, "");
}

TEST_F(GeometriesTest, ViaMaskNumberSplitsIntoDigits) {
  struct Row {
    int maskNumber, top, cut, bottom;
  };
  // The hundreds digit is the top mask, the tens digit the cut mask and the units digit the bottom
  // mask. Missing leading digits count as 0: 7 sets only the bottom mask and 20 only the cut mask.
  const Row rows[] = {{0, 0, 0, 0}, {7, 0, 0, 7}, {123, 1, 2, 3}, {310, 3, 1, 0}, {20, 0, 2, 0}};
  lefiGeometries g;
  for (const Row& row : rows) {
    // Each row adds two items, so row i has its via at index 2 * i and its via iterate at 2 * i +
    // 1.
    g.addVia(row.maskNumber, 0, 0, "V");
    g.addViaIter(row.maskNumber, 0, 0, "V");
  }
  for (int i = 0; i < 5; ++i) {
    const Row& row = rows[i];
    lefiGeomVia* via = g.getVia(2 * i);
    lefiGeomViaIter* viaIter = g.getViaIter(2 * i + 1);
    EXPECT_EQ(via->topMask, row.top) << row.maskNumber;
    EXPECT_EQ(via->cutMask, row.cut) << row.maskNumber;
    EXPECT_EQ(via->bottomMask, row.bottom) << row.maskNumber;
    // Putting the digits together again checks all three masks at once: 3 * 100 + 1 * 10 + 0 gives
    // 310.
    EXPECT_EQ(viaIter->topMask * 100 + viaIter->cutMask * 10 + viaIter->bottomMask, row.maskNumber);
  }
}

TEST_F(GeometriesTest, PointListIsWorkingStateReusedByStartList) {
  lefiGeometries g;
  g.addPath(0);  // no points yet
  g.addStepPattern(5, 6, 7, 8);
  // The counter starts only now, so that the allocations of the first path and of the step pattern
  // stay out of the count.
  lefAllocationCounter::install();
  g.startList(0, 0);
  // Room for 16 doubles of 8 bytes is 128 bytes, taken once for x and once for y.
  EXPECT_EQ(lefAllocationCounter::sizes, std::vector<int>({128, 128}));  // room for 16 points
  g.startList(0, 0);
  // Still two allocations: the second startList refills the arrays of the first.
  EXPECT_EQ(lefAllocationCounter::count, 2);
  // The point from startList and these 39 make 40, so the list has to grow while keeping the
  // points it already holds.
  for (int i = 1; i < 40; ++i) g.addToList(i, -i);  // past the first 16 points
  g.addPolygon(0);
  // The polygon must have its own copy of the points by now, because this call overwrites the
  // working list from its first point on.
  g.startList(100, 200);
  g.addToList(300, 400);
  g.addPath(1);
  g.addPathIter(0);  // same points, the stored step pattern
  ASSERT_EQ(g.numItems(), 4);
  // A path added before any startList is still an item. It has no points and null coordinate
  // arrays, so a reader must look at numPoints first.
  EXPECT_EQ(g.getPath(0)->numPoints, 0);
  EXPECT_EQ(g.getPath(0)->x, nullptr);
  EXPECT_EQ(g.getPath(0)->y, nullptr);
  lefiGeomPolygon* polygon = g.getPolygon(1);
  ASSERT_EQ(polygon->numPoints, 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(polygon->x[i], i);
    EXPECT_EQ(polygon->y[i], -i);
  }
  lefiGeomPath* path = g.getPath(2);
  ASSERT_EQ(path->numPoints, 2);
  EXPECT_EQ(path->x[0], 100);
  EXPECT_EQ(path->y[1], 400);
  EXPECT_EQ(g.getPathIter(3)->numPoints, 2);
  // The pattern was stored before all the startList calls, so starting a new point list must not
  // reset it.
  EXPECT_EQ(g.getPathIter(3)->xStep, 7);
}

TEST_F(GeometriesTest, IterateBeforeAnyStepPatternCarriesMinusOne) {
  lefiGeometries g;
  g.addRectIter(0, 0, 0, 1, 1);
  // Only the polygon iterate needs a point list. The rectangle and via iterates get their
  // coordinates as arguments.
  g.startList(0, 0);
  g.addPolygonIter(0);
  g.addViaIter(0, 0, 0, "V");
  lefiGeomRectIter* rect = g.getRectIter(0);
  lefiGeomPolygonIter* polygon = g.getPolygonIter(1);
  lefiGeomViaIter* via = g.getViaIter(2);
  // The rectangle is checked in all four pattern fields, the polygon and the via in one count and
  // one step each. A count of -1 tells that no pattern was given.
  for (double v :
       {rect->xCount, rect->yCount, rect->xStep, rect->yStep, polygon->xCount, polygon->yStep, via->xCount, via->yStep})
    EXPECT_EQ(v, -1);
}

TEST_F(GeometriesTest, PrintWritesEachKind) {
  lefiGeometries g;
  addEveryKind(g);
  // These three items turn the masks round: the rectangle now has one, the rectangle iterate has
  // none and the polygon iterate has one. Together with the first round, both printed forms of
  // these kinds are covered.
  g.addRect(2, 0, 0, 1, 1);
  g.addRectIter(0, 1, 2, 3, 4);
  g.addPolygonIter(4);
  // The two numbers after "start" are the counts of the step pattern, here 2 and 3, and the items
  // after the first round reuse the same pattern. Vias print only their keyword, without name or
  // position.
  EXPECT_EQ(printed(g),
            "Layer M1\n"
            "EXCEPTPGNET \n"
            "Spacing 0.1\n"
            "DesignRuleWidth 0.2\n"
            "Width 0.3\n"
            "Path 1,2 3,4\n"
            "MASK 2Path iter  start 2,3  step 0.5,0.6\n"
            " 1,2 3,4\n"
            "Rect 1,2  3,4\n"
            "Rect MASK 1 iter  start 2,3  step 0.5,0.6\n"
            "     5,6  7,8\n"
            "Polygon MASK 3 1,2 3,4\n"
            "Polygon iter  start 2,3  step 0.5,0.6\n"
            " 1,2 3,4\n"
            "Via \n"
            "Via iter \n"
            "Classtype CORE\n"
            "Rect MASK 2, 0,0  1,1\n"
            "Rect iter  start 2,3  step 0.5,0.6\n"
            "     1,2  3,4\n"
            "Polygon MASK 4 iter  start 2,3  step 0.5,0.6\n"
            " 1,2 3,4\n");
  // A second list that never had a step pattern shows the -1 values in print. It also covers the
  // path with a mask and the path iterate and polygon without one.
  lefiGeometries plain;
  plain.startList(1, 1);
  plain.addPath(5);
  plain.addPathIter(0);
  plain.addPolygon(0);
  EXPECT_EQ(printed(plain), "Path MASK 5 1,1\nPath iter  start -1,-1  step -1,-1\n 1,1\nPolygon 1,1\n");
  EXPECT_EQ(errors, "");
}

TEST_F(GeometriesTest, ClearKeepsWorkingStateAndInitServesRawMemory) {
  // The grammar makes lists on the reader's heap and sets them up with Init().
  void* memory = lefMalloc(sizeof(lefiGeometries));
  auto* g = static_cast<lefiGeometries*>(memory);
  // No constructor has run on this memory, so Init has to come before any other call on the list.
  g->Init();
  g->addStepPattern(1, 2, 3, 4);
  g->startList(1, 1);
  g->addPath(0);
  g->addVia(0, 0, 0, "V");
  g->addClass("C");
  g->clear();
  EXPECT_EQ(g->numItems(), 0);
  g->addPathIter(0);  // point list and step pattern survive clear
  EXPECT_EQ(g->getPathIter(0)->numPoints, 1);
  EXPECT_EQ(g->getPathIter(0)->yStep, 4);
  // Unlike clear, restart also drops the points and the step pattern, so the same addPathIter(0)
  // now gives no points and a step of -1.
  g->restart();  // the state of a new list
  EXPECT_EQ(g->numItems(), 0);
  g->addPathIter(0);
  EXPECT_EQ(g->getPathIter(0)->numPoints, 0);
  EXPECT_EQ(g->getPathIter(0)->yStep, -1);
  // No destructor runs for an object placed this way. Destroy has to do that work before the block
  // itself is freed.
  g->Destroy();
  lefFree(memory);

  // A record handed to another owner survives clearPolyItems.
  lefiGeometries list;
  list.startList(0, 0);
  list.addToList(1, 0);
  list.addToList(1, 1);
  list.addPolygon(0);
  // The pointer must be fetched before clearPolyItems, because the list has no items afterwards
  // and could not give it out.
  lefiGeomPolygon* taken = list.getPolygon(0);
  list.clearPolyItems();
  EXPECT_EQ(list.numItems(), 0);
  EXPECT_EQ(taken->numPoints, 3);
  EXPECT_EQ(taken->x[2], 1);
  // The new owner frees three blocks: both coordinate arrays and then the record that points to
  // them. The record goes last, since x and y are read through it.
  lefFree(taken->x);
  lefFree(taken->y);
  lefFree(taken);
  list.Init();  // set up again after the hand-over
  list.addWidth(1);
  EXPECT_EQ(list.getWidth(0), 1);
}

TEST_F(GeometriesTest, NamesFollowTheReadsCaseRules) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetShiftCase();
  // Names are turned to upper case under both settings together: shift case on and case
  // sensitivity off. The checks cover the four adders that take a name.
  lefrSetCaseSensitivity(0);
  lefiGeometries g;
  g.addLayer("metal1");
  g.addClass("core");
  g.addVia(0, 0, 0, "via12");
  g.addViaIter(0, 0, 0, "via23");
  EXPECT_STREQ(g.getLayer(0), "METAL1");
  EXPECT_STREQ(g.getClass(1), "CORE");
  EXPECT_STREQ(g.getVia(2)->name, "VIA12");
  EXPECT_STREQ(g.getViaIter(3)->name, "VIA23");
}

}  // namespace
}  // namespace LefDefParser
