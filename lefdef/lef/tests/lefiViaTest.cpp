// VIA objects: layers with rectangles and polygons, generated vias, FOREIGN,
// properties, index messages, clones and reuse between statements.
#include "lefiVia.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using ViaTest = LefReaderTest;

// POLYGON as the grammar hands it over: a fresh list holding one polygon,
// released without it.
void addPolygon(lefiVia& via, int mask, std::initializer_list<std::pair<double, double>> points) {
  // The helper owns the list from lefiMake to lefiUnmake. The via must take its own copy of the
  // points, because they are read long after the list is gone.
  lefiGeometries* list = lefiMake<lefiGeometries>();
  bool first = true;
  for (auto [x, y] : points) {
    // The first point has to open the list with startList, and the others are appended to it.
    // addPolygon then turns the collected points into one polygon record, so it must come after
    // the loop.
    if (first) {
      list->startList(x, y);
    } else {
      list->addToList(x, y);
    }
    first = false;
  }
  // The mask is passed twice, once for the record in the list and once for the via.
  list->addPolygon(mask);
  via.addPolyToLayer(mask, list);
  // The polygon items are cleared before the list itself is released.
  list->clearPolyItems();
  lefiUnmake(list);
}

// VIA via12 DEFAULT with three layers, masks, a polygon and properties.
void fillFixedVia(lefiVia& via) {
  // The second argument chooses the form of the via: 1 makes it DEFAULT, 2 makes it generated, and
  // 0 sets neither flag.
  via.setName("via12", 1);
  via.setResistance(1.5);
  via.addLayer("M1");
  // Rectangles and polygons carry no layer index. They go to the layer added last, so the two
  // rectangles here belong to M1.
  via.addRectToLayer(0, -0.1, -0.1, 0.1, 0.1);
  via.addRectToLayer(2, 0.3, 0.2, -0.3, -0.2);  // kept as written
  via.addLayer("V1");
  addPolygon(via, 1, {{0, 0}, {1, 0}, {1, 1}});
  via.addLayer("M2");
  via.addRectToLayer(3, 0, 0, 2, 2);
  via.addNumProp("weight", 2.5, "2.5", 'R');
  via.addNumProp("zero", 0, "0", 'I');
  via.addProp("kind", "fixed", 'S');
}

TEST_F(ViaTest, FixedViaKeepsLayersShapesAndMasksInOrder) {
  lefiVia via;
  fillFixedVia(via);
  EXPECT_EQ(via.hasDefault(), 1);
  EXPECT_EQ(via.hasGenerated() + via.hasViaRule() + via.hasForeign() + via.hasTopOfStack(), 0);
  ASSERT_EQ(via.numLayers(), 3);
  EXPECT_STREQ(via.layerName(1), "V1");
  EXPECT_EQ(via.numRects(0), 2);
  // The corners of the second rectangle were given in reverse order, and the getters do not sort
  // them: xl is 0.3 and xh is -0.3.
  EXPECT_EQ(via.xl(0, 1), 0.3);
  EXPECT_EQ(via.xh(0, 1), -0.3);
  // A mask of 0 means that none was given, and the printout then leaves out the word MASK.
  EXPECT_EQ(via.rectColorMask(0, 0), 0);
  EXPECT_EQ(via.rectColorMask(0, 1), 2);
  EXPECT_EQ(via.numPolygons(1), 1);
  EXPECT_EQ(via.polyColorMask(1, 0), 1);
  // The polygon comes back as a small structure with a point count, a mask and pointers to the x
  // and y values. Point 1 is (1, 0) and point 2 is (1, 1).
  lefiGeomPolygon polygon = via.getPolygon(1, 0);
  ASSERT_EQ(polygon.numPoints, 3);
  EXPECT_EQ(polygon.x[1], 1);
  EXPECT_EQ(polygon.y[2], 1);
  EXPECT_EQ(via.propIsString(1), 1);  // a number 0 reads as a string
  EXPECT_EQ(via.hasProperties(), 1);
  EXPECT_EQ(errors, "");
  // Rectangles are printed but polygons are not, so V1 appears as a bare layer line although it
  // holds one.
  EXPECT_EQ(printedText(via),
            "Via via12:\n"
            "  DEFAULT\n"
            "  RESISTANCE 1.5\n"
            "  PROP weight 2.5\n"
            "  PROP zero 0\n"
            "  PROP kind fixed\n"
            "  LAYER M1\n"
            "    RECT -0.1,-0.1 0.1,0.1\n"
            "    RECT MASK 2 0.3,0.2 -0.3,-0.2\n"
            "  LAYER V1\n"
            "  LAYER M2\n"
            "    RECT MASK 3 0,0 2,2\n");
}

TEST_F(ViaTest, EveryIndexOfTheLayerGettersIsChecked) {
  lefiVia via;
  fillFixedVia(via);
  // The three helpers build the full expected text, so a changed wording or number fails the
  // comparison. The closing 3 is the number of layers in the fixed via.
  auto layerText = [](int index) {
    return "ERROR (LEFPARS-1421): The layer number " + std::to_string(index) +
           " given for the VIA LAYER is invalid.\nValid number is from 0 to 3";
  };
  // The count is the number of rectangles on the layer asked for: 2 for M1, 0 for V1 and 1 for M2.
  auto rectText = [](int index, int count) {
    return "ERROR (LEFPARS-1420): The index number " + std::to_string(index) +
           " given for the VIA LAYER RECTANGLE is invalid.\nValid index is from 0 to " + std::to_string(count);
  };
  auto polyText = [](int index, int count) {
    return "ERROR (LEFPARS-1420): The index number " + std::to_string(index) +
           " given for the VIA LAYER POLYGON is invalid.\nValid index is from 0 to " + std::to_string(count);
  };
  // The getters return pointers, integers and doubles. Turning each result into a double, with a
  // null pointer as 0, lets one loop check them together.
  struct Row {
    std::function<double()> call;
    std::string message;
  };
  // The layer index is checked before the shape index, so xl(3, 0) gets the layer message.
  // Rectangles and polygons are counted apart: yh(1, 0) is refused on V1, which holds a polygon
  // but no rectangle.
  const Row rows[] = {
      {[&] { return via.layerName(3) ? 1.0 : 0.0; }, layerText(3)},
      {[&] { return via.numRects(-1); }, layerText(-1)},
      {[&] { return via.numPolygons(3); }, layerText(3)},
      {[&] { return via.xl(3, 0); }, layerText(3)},
      {[&] { return via.yl(0, 2); }, rectText(2, 2)},
      {[&] { return via.xh(2, -1); }, rectText(-1, 1)},
      {[&] { return via.yh(1, 0); }, rectText(0, 0)},
      {[&] { return via.rectColorMask(0, 5); }, rectText(5, 2)},
      {[&] { return via.polyColorMask(1, 1); }, polyText(1, 1)},
      {[&] { return via.polyColorMask(-2, 0); }, layerText(-2)},
      {[&] { return via.getPolygon(7, 0).numPoints; }, layerText(7)},
      {[&] { return via.getPolygon(1, 1).numPoints; }, polyText(1, 1)},
      {[&] { return via.getPolygon(0, 0).numPoints; }, polyText(0, 0)},
      {[&] { return via.propName(3) ? 1.0 : 0.0; },
       "ERROR (LEFPARS-1422): The layer number 3 given for the VIA PROPERTY is invalid.\nValid number is from 0 to 3"},
      {[&] { return via.propNumber(-1); },
       "ERROR (LEFPARS-1422): The layer number -1 given for the VIA PROPERTY is invalid.\nValid number is from 0 to 3"},
  };
  for (const Row& row : rows) {
    // The messages collect in one string. It is emptied before each call so that the comparison
    // proves exactly one message, with nothing before or after it.
    errors.clear();
    // A refused call still returns, with 0 or a null pointer, so the caller gets a neutral value
    // besides the message.
    EXPECT_EQ(row.call(), 0) << row.message;
    EXPECT_EQ(errors, row.message);
  }
  // A refused polygon has null point arrays as well as a count of 0, so there is nothing to step
  // through.
  lefiGeomPolygon empty = via.getPolygon(1, 4);
  EXPECT_EQ(empty.x, nullptr);
  EXPECT_EQ(empty.y, nullptr);
  EXPECT_EQ(empty.mask, 0);
  errors.clear();
  EXPECT_STREQ(via.layerName(2), "M2");  // the last valid index answers
  EXPECT_EQ(errors, "");
}

TEST_F(ViaTest, GeneratedViaAndItsPresenceRules) {
  lefiVia via;
  via.setName("gen1", 2);
  // The arguments after the rule name are the x and y cut size, the bottom, cut and top layer, the
  // x and y cut spacing, and then the bottom and top enclosures, x before y.
  via.setViaRule("rule1", 0.1, 0.2, "M1", "V1", "M2", 0.3, 0.4, 0.01, 0.02, 0.03, 0.04);
  struct Row {
    std::function<void()> set;
    std::function<int()> has;
    int expected;
  };
  // The rows share one via and run in order. A call with only zeros must leave its flag at 0, and
  // one value other than zero is enough to raise it, as the single 0.5 in setOffset shows.
  const Row rows[] = {
      {[&] { via.setOrigin(0, 0); }, [&] { return via.hasOrigin(); }, 0},
      {[&] { via.setOrigin(0, 0.5); }, [&] { return via.hasOrigin(); }, 1},
      {[&] { via.setOffset(0, 0, 0, 0); }, [&] { return via.hasOffset(); }, 0},
      {[&] { via.setOffset(0, 0, 0, 0.5); }, [&] { return via.hasOffset(); }, 1},
      {[&] { via.setRowCol(0, 0); }, [&] { return via.hasRowCol(); }, 0},
      {[&] { via.setRowCol(2, 3); }, [&] { return via.hasRowCol(); }, 1},
      {[&] { via.setPattern("2_F0_2_F"); }, [&] { return via.hasCutPattern(); }, 1},
  };
  for (const Row& row : rows) {
    row.set();
    EXPECT_EQ(row.has(), row.expected);
  }
  EXPECT_EQ(via.hasGenerated(), 1);
  EXPECT_EQ(via.hasDefault(), 0);
  EXPECT_STREQ(via.viaRuleName(), "rule1");
  EXPECT_STREQ(via.botMetalLayer(), "M1");
  EXPECT_STREQ(via.cutLayer(), "V1");
  EXPECT_STREQ(via.topMetalLayer(), "M2");
  // The expected value is written as 0.1 + 0.2 because that sum is not exactly 0.3 in binary
  // floating point.
  EXPECT_EQ(via.xCutSize() + via.yCutSize(), 0.1 + 0.2);
  EXPECT_EQ(via.xCutSpacing() + via.yCutSpacing(), 0.3 + 0.4);
  EXPECT_EQ(via.yBotEnc(), 0.02);
  EXPECT_EQ(via.xTopEnc(), 0.03);
  // Rows and columns share one number: 2 * 10 + 3 = 23, while swapped values would give 32.
  EXPECT_EQ(via.numCutRows() * 10 + via.numCutCols(), 23);
  // The two offsets have different sources: yOffset is the second value of setOrigin, and
  // yTopOffset is the last value of setOffset.
  EXPECT_EQ(via.yOffset(), 0.5);
  EXPECT_EQ(via.yTopOffset(), 0.5);
  EXPECT_STREQ(via.cutPattern(), "2_F0_2_F");

  via.setName("plain", 0);  // the next VIA starts from nothing
  EXPECT_EQ(via.hasViaRule() + via.hasCutPattern() + via.hasRowCol() + via.hasOrigin() + via.hasOffset(), 0);
  // The texts of the generated form must go with their flags, or the plain via would still answer
  // with the names of the rule before it.
  EXPECT_EQ(via.viaRuleName(), nullptr);
  EXPECT_EQ(via.botMetalLayer(), nullptr);
  EXPECT_EQ(via.cutPattern(), nullptr);
  EXPECT_EQ(via.hasGenerated(), 0);
}

// Orientation N has the number 0, so 0 cannot serve as the mark for no orientation; -1 does that.
// A clone that tested the number for zero would lose the N.
TEST_F(ViaTest, ForeignWithOrientationNIsKeptInTheClone) {
  lefiVia via;
  via.setName("v", 0);
  // After the cell name come a flag saying whether a point is given, the point itself and the
  // orientation.
  via.setForeign("cellA", 1, 1.5, 2.5, 0);
  via.addLayer("M1");
  EXPECT_EQ(via.hasForeign(), 1);
  EXPECT_EQ(via.hasForeignOrient(), 1);
  EXPECT_EQ(via.foreignOrient(), 0);
  EXPECT_STREQ(via.foreignOrientStr(), "N");
  // clone returns a new object that belongs to the caller, who releases it with lefiUnmake.
  lefiVia* copy = via.clone();
  EXPECT_STREQ(copy->foreign(), "cellA");
  EXPECT_EQ(copy->hasForeignPnt(), 1);
  EXPECT_EQ(copy->hasForeignOrient(), 1);
  EXPECT_EQ(copy->foreignOrient(), 0);
  EXPECT_EQ(printedText(*copy), "Via v:\n  foreign cellA 1.5,2.5 orient N\n  LAYER M1\n");
  lefiUnmake(copy);
  // A second setForeign replaces the whole statement. With the point flag at 0 and the orientation
  // at -1, the printout keeps only the cell name.
  via.setForeign("cellB", 0, 0, 0, -1);
  EXPECT_EQ(via.hasForeignOrient(), 0);
  EXPECT_EQ(printedText(via), "Via v:\n  foreign cellB\n  LAYER M1\n");
  via.setName("w", 0);
  EXPECT_EQ(via.foreign(), nullptr);
}

TEST_F(ViaTest, CloneIsDeepAndOutlivesTheNextStatement) {
  lefiVia via;
  fillFixedVia(via);
  via.setTopOfStack();
  lefiVia* copy = via.clone();
  // The text is taken from the source rather than from the copy. The comparison below thus shows
  // both that the clone was complete and that later changes to the source did not reach it.
  std::string before = printedText(via);
  // Reusing the source overwrites its first layer with a new name, rectangle and polygon. A clone
  // that shared this storage would show them.
  via.setName("other", 0);
  via.addLayer("X1");
  via.addRectToLayer(0, 9, 9, 9, 9);
  addPolygon(via, 0, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
  EXPECT_EQ(printedText(*copy), before);
  EXPECT_EQ(copy->hasTopOfStack(), 1);
  EXPECT_EQ(copy->hasDefault(), 1);
  ASSERT_EQ(copy->numLayers(), 3);
  EXPECT_STREQ(copy->layerName(0), "M1");
  EXPECT_EQ(copy->numRects(0), 2);
  lefiGeomPolygon polygon = copy->getPolygon(1, 0);
  ASSERT_EQ(polygon.numPoints, 3);
  // Polygons do not appear in the printout, so the points of the clone are checked separately. The
  // source now has a square in its first layer, while the copy keeps its triangle in V1.
  EXPECT_EQ(polygon.x[2], 1);
  EXPECT_NE(polygon.x, via.getPolygon(0, 0).x);  // own point arrays
  EXPECT_EQ(copy->polyColorMask(1, 0), 1);
  EXPECT_STREQ(copy->propValue(2), "fixed");
  EXPECT_EQ(copy->propType(0), 'R');
  lefiUnmake(copy);
}

TEST_F(ViaTest, ReusedLayersStartEmpty) {
  lefiVia via;
  fillFixedVia(via);
  // The via is filled first and then renamed, so that leftovers of the first statement would show
  // in the second.
  via.setName("second", 0);
  EXPECT_EQ(via.numLayers(), 0);
  EXPECT_EQ(via.numProperties(), 0);
  EXPECT_EQ(via.hasResistance() + via.hasDefault(), 0);
  EXPECT_STREQ(via.name(), "second");
  // Four layers are one more than the first statement had, which covers places that were used
  // before as well as a further one.
  for (const char* layer : {"A", "B", "C", "D"}) via.addLayer(layer);
  ASSERT_EQ(via.numLayers(), 4);
  // The first three places held rectangles or a polygon earlier, so these counts would show any
  // shape that was not removed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(via.numRects(i) + via.numPolygons(i), 0) << i;
  EXPECT_STREQ(via.layerName(3), "D");
  EXPECT_EQ(printedText(via), "Via second:\n  LAYER A\n  LAYER B\n  LAYER C\n  LAYER D\n");
}

TEST_F(ViaTest, PolygonWithoutARecordIsNotTaken) {
  lefiVia via;
  via.setName("v", 0);
  via.addLayer("M1");
  lefiGeometries* list = lefiMake<lefiGeometries>();
  via.addPolyToLayer(0, list);  // an empty list holds no polygon record
  list->addLayer("M1");
  via.addPolyToLayer(0, list);  // nor one whose first item is another kind
  // The list is released before the count is read, and the via must not depend on it.
  lefiUnmake(list);
  // Both calls are ignored without a message, and the layer stays without polygons.
  EXPECT_EQ(via.numPolygons(0), 0);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace LefDefParser
