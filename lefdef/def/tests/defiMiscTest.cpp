// The point collector, the die area box and the STYLES object.
#include "defTestSupport.hpp"
#include "defiMisc.hpp"
#include "defiSite.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

using DataObjects = defTest::DefReaderTest;

TEST_F(DataObjects, GeometriesGrowAndReportBadIndex) {
  defrData& d = readState();
  defiGeometries g(&d);
  // startList stores point 0 itself, so the 16 calls of addToList bring the count to 17.
  g.startList(0, 0);
  for (int i = 1; i < 17; ++i) g.addToList(i, -i);
  EXPECT_EQ(g.numPoints(), 17);
  int x = 99, y = 99;
  g.points(16, &x, &y);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, -16);
  // The index equals the count, one past the last point, so the call reports and leaves both
  // outputs alone.
  g.points(17, &x, &y);
  EXPECT_EQ(x, 16);  // unchanged
  EXPECT_EQ(
      capture().errors,
      "ERROR (LEFPARS-6070): The index number 17 given for GEOMETRY POINTS is invalid.\nValid index is from 0 to 17");
  g.Reset();
  g.startList(4, 5);
  EXPECT_EQ(g.numPoints(), 1);

  defiBox box;
  // A box without points still answers with a valid, empty list.
  EXPECT_EQ(box.getPoint().numPoints, 0);
  box.addPoint(&g);  // a single point keeps the upper corner
  EXPECT_EQ(box.xl(), 4);
  EXPECT_EQ(box.xh(), 0);
}

TEST_F(DataObjects, StylesReuseThePolygonArrays) {
  defrData& d = readState();
  defiGeometries g(&d);
  g.startList(0, 0);
  for (int i = 1; i < 5; ++i) g.addToList(i, i);
  defiStyles styles;
  styles.setStyle(3);
  styles.setPolygon(&g);
  // This copies the list's count and pointers, not its points.
  defiPointList first = styles.getPolygon();
  EXPECT_EQ(first.numPoints, 5);
  g.startList(7, 8);
  g.addToList(9, 10);
  g.addToList(11, 12);
  // Three points fit in the arrays made for five, so the addresses stay. The points reached
  // through first are overwritten, although its count still says 5.
  styles.setPolygon(&g);
  defiPointList second = styles.getPolygon();
  EXPECT_EQ(second.numPoints, 3);
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.y[2], 12);
  EXPECT_EQ(styles.style(), 3);
  styles.clear();
  EXPECT_EQ(styles.getPolygon().numPoints, 0);
}

}  // namespace
