// Blockage, slot and fill objects: options, rectangles, polygons and via points.
#include <functional>

#include "defiBlockage.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::collect;
using defTest::pointsText;
using defTest::printed;

namespace {

// Checks the three objects that hold rectangles and polygons: blockages, slots and fills. Entries
// are built through setters, and polygon points are first gathered in a defiGeometries that is
// then handed over. Rectangles and options go with clear(), but polygons and via points have
// clearing calls of their own, so reuse of an object takes more than one call. Bad rectangle
// indexes are reported, bad polygon indexes just give an empty point list.
class Blockage : public defTest::DefObjectTest {};

TEST_F(Blockage, OptionsAndTheirAbsentValues) {
  defiBlockage b(&data(0));
  EXPECT_EQ(b.hasPartial() + b.hasSpacing() + b.hasDesignRuleWidth() + b.mask() + b.hasMask(), 0);
  EXPECT_EQ(b.placementMaxDensity(), -1);
  EXPECT_EQ(b.minSpacing(), -1);
  // Absence is stored as -1, so a spacing of 0 counts as given, while a partial density of -1.0
  // counts as not given.
  b.setSpacing(0);
  b.setPartial(-1.0);
  b.setDesignRuleWidth(7);
  b.setMask(2);
  EXPECT_EQ(b.hasSpacing(), 1);
  EXPECT_EQ(b.hasPartial(), 0);
  EXPECT_EQ(b.designRuleWidth(), 7);
  // hasMask() returns the mask number itself, here 2, so test it for nonzero and do not compare it
  // with 1.
  EXPECT_EQ(b.hasMask(), 2);
  b.setLayer("metal1");
  b.setComponent("i1");
  EXPECT_STREQ(b.layerName(), "METAL1");
  EXPECT_STREQ(b.layerComponentName(), "I1");
  // This compares pointers, not characters: both getters return the one stored component name.
  EXPECT_EQ(b.placementComponentName(), b.layerComponentName());
  b.clear();
  EXPECT_EQ(b.hasLayer() + b.hasComponent() + b.hasSpacing() + b.mask(), 0);
}

TEST_F(Blockage, RectangleIndexReports) {
  defiBlockage b(&data());
  defiSlot s(&data());
  defiFill f(&data());
  b.addRect(1, 2, 3, 4);
  s.addRect(1, 2, 3, 4);
  f.addRect(1, 2, 3, 4);
  const struct {
    std::function<int()> call;
    const char* message;
  } cases[] = {
      {[&] { return b.xl(-1); }, "bad index for blockage xl"},
      {[&] { return b.yh(1); }, "bad index for blockage yh"},
      {[&] { return f.yl(1); }, "bad index for Fill yl"},
      {[&] { return f.xh(-1); }, "bad index for Fill xh"},
      {[&] { return s.xl(1); },
       "ERROR (DEFPARS-6160): The index number 1 specified for the SLOT RECTANGLE is invalid.\nValid index number "
       "is from 0 to 1. Specify a valid index number and then try again."},
      {[&] { return b.xh(0) + b.yl(0) + s.yh(0) + f.xl(0) - 3 - 2 - 4 - 1; }, ""},
  };
  for (const auto& c : cases) {
    // The last row proves that valid indexes stay silent. Its values 3 + 2 + 4 + 1 minus the same
    // numbers give 0, so it fits the check used for the failing calls.
    EXPECT_EQ(c.call(), 0) << c.message;
    EXPECT_EQ(takeErrors(), c.message);
  }
}

TEST_F(Blockage, PolygonsSurviveClearUntilClearPoly) {
  defrData& d = data();
  defiGeometries g(&d);
  defiBlockage b(&d);
  defiSlot s(&d);
  defiFill f(&d);
  for (int i = 0; i < 3; ++i) {
    collect(g, {{0, 0}, {i, 0}, {i, i}});
    b.addPolygon(&g);
    s.addPolygon(&g);
    f.addPolygon(&g);
  }
  collect(g, {{1, 1}, {2, 2}});
  f.addPts(&g);
  b.clear();
  s.clear();
  f.clear();
  EXPECT_EQ(b.numPolygons() + s.numPolygons() + f.numPolygons(), 9);
  // Polygon i was built from i, so the third one must read 0,0 2,0 2,2, which shows that later
  // additions did not disturb it.
  EXPECT_EQ(pointsText(b.getPolygon(2)), "0,0 2,0 2,2");
  EXPECT_EQ(f.numViaPts(), 1);
  // Point lists are checked without a message.
  EXPECT_EQ(b.getPolygon(3).numPoints + s.getPolygon(-1).numPoints + f.getViaPts(1).numPoints, 0);
  EXPECT_EQ(f.getPolygon(9).x, nullptr);
  EXPECT_EQ(takeErrors(), "");
  b.clearPoly();
  s.clearPoly();
  f.clearPoly();
  EXPECT_EQ(b.numPolygons() + s.numPolygons() + f.numPolygons(), 0);
  EXPECT_EQ(f.numViaPts(), 1);
  f.clearPts();
  EXPECT_EQ(f.numViaPts(), 0);
}

TEST_F(Blockage, Dumps) {
  defrData& d = data();
  defiGeometries g(&d);
  collect(g, {{0, 0}, {0, 5}, {5, 5}});

  defiBlockage layer(&d);
  layer.setLayer("M1");
  layer.setComponent("I1");
  layer.setSlots();
  layer.setPushdown();
  layer.setExceptpgnet();
  layer.setSpacing(3);  // not in the dump
  layer.addRect(0, 0, 10, 10);
  layer.addPolygon(&g);
  EXPECT_EQ(printed(layer),
            "- LAYER M1 + COMPONENT I1 + SLOTS + PUSHDOWN + EXCEPTPGNET\n   RECT 0 0 10 10\n   POLYGON 0 0 0 5 5 5 "
            "\n\n");
  defiBlockage placement(&d);
  placement.setPlacement();
  placement.setSoft();
  placement.setPartial(0.5);
  placement.addRect(1, 2, 3, 4);
  EXPECT_EQ(printed(placement), "- PLACEMENT + SOFT + PARTIAL 0.500000\n   RECT 1 2 3 4\n\n");

  defiSlot slot(&d);
  slot.setLayer("M2");
  slot.addRect(1, 1, 2, 2);
  slot.addRect(3, 3, 4, 4);
  EXPECT_EQ(printed(slot), "- LAYER M2\n   RECT 1 1 2 2\n   RECT 3 3 4 4\n\n");

  defiFill viaFill(&d);
  viaFill.setVia("V1");
  viaFill.setMask(5);
  viaFill.setViaOpc();
  collect(g, {{0, 0}, {10, 0}});
  viaFill.addPts(&g);
  // The mask is read as three decimal digits for top, cut and bottom. 5 is 005, so only the bottom
  // has a mask; 213 gives 2, 1 and 3.
  EXPECT_EQ(viaFill.viaTopMask() * 100 + viaFill.viaCutMask() * 10 + viaFill.viaBottomMask(), 5);
  EXPECT_EQ(printed(viaFill), " + Mask 5\n\n- VIA V1 + MASK 005 + OPC\n   0 0 10 0 \n\n");
  viaFill.setMask(213);
  EXPECT_EQ(viaFill.viaTopMask(), 2);
  EXPECT_EQ(viaFill.viaCutMask(), 1);
  EXPECT_EQ(viaFill.viaBottomMask(), 3);

  defiFill layerFill(&d);
  layerFill.setLayer("M3");
  layerFill.setLayerOpc();
  layerFill.addRect(0, 0, 1, 1);
  EXPECT_EQ(printed(layerFill), "- LAYER M3 + OPC\n   RECT 0 0 1 1\n\n\n\n");
  EXPECT_EQ(layerFill.hasLayer() + layerFill.hasLayerOpc() + layerFill.hasVia(), 2);
}

}  // namespace
