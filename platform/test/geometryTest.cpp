// Orientations, transforms, boxes and point arrays.
#include <gtest/gtest.h>

#include <initializer_list>

#include "qnBase.h"

using namespace Quillon_4;

namespace {

// Keeps the points in the given order and adds no closing point; whether the outline is closed is
// up to the flag passed to the method under test.
qnPointArray ring(std::initializer_list<qnPoint> pts) {
  qnPointArray a;
  for (const qnPoint& p : pts) a.append(p);
  return a;
}

}  // namespace

TEST(Geometry, OrientationMapsNamesAndComposition) {
  struct Case {
    qnOrientEnum orient;
    const char* name;
    qnPoint image;  // of (2, 1)
  } cases[] = {{qncR0, "R0", {2, 1}},      {qncR90, "R90", {-1, 2}},   {qncR180, "R180", {-2, -1}},
               {qncR270, "R270", {1, -2}}, {qncMY, "MY", {-2, 1}},     {qncMYR90, "MYR90", {-1, -2}},
               {qncMX, "MX", {2, -1}},     {qncMXR90, "MXR90", {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(qnOrient(c.orient).getName(), c.name);
    qnPoint p(2, 1);
    // The orientation is applied first and the offset second: under R90, (2, 1) becomes (-1, 2)
    // and then (9, 22).
    p.transform(qnTransform(10, 20, c.orient));
    EXPECT_EQ(p, qnPoint(c.image.x() + 10, c.image.y() + 20));
    // Inverse and composition agree with applying the maps one after another.
    qnTransform t(3, -4, c.orient), inv, id;
    // The inverse has to turn the offset as well. For offset (3, -4) with R90 it is R270 with
    // offset (4, 3): (2, 1) goes to (2, -2) and back to (2, 1).
    t.invert(inv);
    t.concat(inv, id);
    EXPECT_EQ(id, qnTransform(0, 0, qncR0));
    // Tries all 8 x 8 = 64 pairs of orientations.
    for (const Case& d : cases) {
      qnTransform u(-5, 7, d.orient), tu;
      // The result in tu means t first, then u, the same order in which the point a is moved
      // below.
      t.concat(u, tu);
      qnPoint a(2, 1), b(2, 1);
      t.apply(a);
      u.apply(a);
      tu.apply(b);
      EXPECT_EQ(a, b) << d.name;
    }
  }
}

TEST(Geometry, CompositionTableSpotChecks) {
  // The first index is the orientation applied first, the second the one applied after it.
  EXPECT_EQ(qnOrient::concatMat[qncR90][qncR90], qncR180);
  EXPECT_EQ(qnOrient::concatMat[qncR90][qncR270], qncR0);
  EXPECT_EQ(qnOrient::concatMat[qncMY][qncMY], qncR0);
  EXPECT_EQ(qnOrient::concatMat[qncMY][qncR180], qncMX);
  EXPECT_EQ(qnOrient::concatMat[qncR0][qncMXR90], qncMXR90);
  // Mirror then rotate differs from rotate then mirror.
  EXPECT_EQ(qnOrient::concatMat[qncMY][qncR90], qncMYR90);  // (2,1) -> (-2,1) -> (-1,-2)
  EXPECT_EQ(qnOrient::concatMat[qncR90][qncMY], qncMXR90);  // (2,1) -> (-1,2) -> (1,2)
}

TEST(Geometry, BoxesTransformToNormalisedBoxes) {
  qnBox b(0, 0, 10, 5);
  // The corner (0, 0) lands on (100, 100) and (10, 5) on (95, 110). The left edge thus comes from
  // the old upper right corner, and the sides have to be sorted again.
  b.transform(qnTransform(100, 100, qncR90));
  EXPECT_EQ(b, qnBox(95, 100, 100, 110));
  EXPECT_FALSE(b.isInverted());
  EXPECT_EQ(b.getWidth(), 5u);
  EXPECT_EQ(b.getHeight(), 10u);
  qnBox m(1, 1, 0, 0);  // inverted: empty
  m.merge(qnBox(0, 0, 1, 1));
  m.merge(qnPoint(5, -2));
  EXPECT_EQ(m, qnBox(0, -2, 5, 1));
  EXPECT_TRUE(m.contains(qnPoint(5, 1)));
  // With false the border does not count, and (5, 1) is the upper right corner.
  EXPECT_FALSE(m.contains(qnPoint(5, 1), false));
  // Extreme coordinates are computed without signed overflow.
  const qnInt4 lo = -2147483647 - 1, hi = 2147483647;
  qnPoint p(lo, hi);
  // Negating lo wraps back to lo, and lo + hi is -1; in y, -hi + hi is 0. The wrapped intermediate
  // value still leads to the right result.
  p.transform(qnTransform(hi, hi, qncR180));
  EXPECT_EQ(p, qnPoint(-1, 0));
  qnTransform inv;
  qnTransform(lo, 0, qncR0).invert(inv);
  EXPECT_EQ(inv.getOffset(), qnPoint(lo, 0));  // -lo wraps back to lo
  EXPECT_EQ(qnVector(qnPoint(0, 0), qnPoint(hi, 1)).x(), hi);
}

TEST(Geometry, CompressDropsRepeatsAndCollinearPointsAcrossTheJoint) {
  qnPointArray a = ring({{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 2}});
  qnPointArray open;
  a.compress(open, false);
  EXPECT_EQ(open.getNumElements(), 5u);  // (5,0) and the repeat go; (0,2) stays
  // Source and target are one array here. It still holds all seven points, because the call before
  // wrote to the other one.
  a.compress(a, true);                   // in place, closed: (0,2) is on the closing edge
  ASSERT_EQ(a.getNumElements(), 4u);
  EXPECT_EQ(a[0], qnPoint(0, 0));
  EXPECT_EQ(a[1], qnPoint(10, 0));
  EXPECT_EQ(a[2], qnPoint(10, 5));
  EXPECT_EQ(a[3], qnPoint(0, 5));
  EXPECT_TRUE(a.isRectangle());
  qnPointArray joint = ring({{5, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});  // (5,0) mid-edge at the joint
  // Closed, the first point lies between the last one, (0, 0), and (10, 0), so the check has to
  // wrap around the end of the array.
  joint.compress(joint, true);
  EXPECT_EQ(joint.getNumElements(), 4u);
  qnBox bb;
  joint.getBBox(bb);
  EXPECT_EQ(bb, qnBox(0, 0, 10, 5));
}

TEST(Geometry, OrthogonalSelfIntersectingAndContains) {
  qnPointArray square = ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  qnPointArray diagonal = ring({{0, 0}, {10, 0}, {0, 10}});
  // The two diagonals cross at (5, 5).
  qnPointArray bowtie = ring({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  // The edge from (5, 10) to (5, -5) cuts the first edge at (5, 0).
  qnPointArray eight = ring({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, -5}, {0, -5}});
  // Nothing crosses here: the outline turns back on itself along x = 10, from y = 5 down to 2 and
  // up again, and that overlap counts.
  qnPointArray spike = ring({{0, 0}, {10, 0}, {10, 5}, {10, 2}, {10, 10}, {0, 10}});
  // The notch is the part with both x and y above 10.
  qnPointArray lshape = ring({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  EXPECT_TRUE(square.isOrthogonal(true));
  EXPECT_FALSE(diagonal.isOrthogonal(true));
  // The slanted edge from (10, 0) to (0, 10) is one of the drawn edges, so leaving out the closing
  // edge changes nothing.
  EXPECT_TRUE(diagonal.isOrthogonal(false) == false);
  EXPECT_FALSE(square.isSelfIntersecting(true));
  EXPECT_FALSE(lshape.isSelfIntersecting(true));
  EXPECT_TRUE(bowtie.isSelfIntersecting(true));
  EXPECT_TRUE(eight.isSelfIntersecting(true));
  EXPECT_TRUE(spike.isSelfIntersecting(true));
  EXPECT_FALSE(lshape.isRectangle());

  struct Case {
    qnPoint p;
    // On the outline the answer follows the flag, as the two rows for (20, 5) show; elsewhere the
    // flag has no effect.
    bool onEdgeCounts, inside;
  } cases[] = {{{5, 5}, false, true},  {{15, 15}, false, false}, {{20, 5}, false, false},
               {{20, 5}, true, true},  {{15, 5}, false, true},   {{0, 20}, true, true},
               {{-1, 5}, true, false}, {{10, 15}, true, true},   {{11, 15}, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(lshape.contains(c.p, c.onEdgeCounts), c.inside) << c.p.x() << "," << c.p.y() << " " << c.onEdgeCounts;
  EXPECT_TRUE(lshape.contains(qnBox(0, 0, 10, 20)));  // touching the outline is fine
  EXPECT_TRUE(lshape.contains(qnBox(0, 0, 20, 10)));
  EXPECT_FALSE(lshape.contains(qnBox(5, 5, 15, 15)));  // the corners are inside, the notch is not
  // Reaches x = 21, one unit past the right edge.
  EXPECT_FALSE(lshape.contains(qnBox(0, 0, 21, 1)));
}

TEST(Geometry, SegmentIntersectionFlags) {
  qnSegment a({0, 0}, {10, 0});
  struct Case {
    qnSegment b;
    // The first is the answer with both flags off. The other two tell whether the touch or the
    // overlap flag alone would admit the pair.
    bool plain, touch, overlap;
  } cases[] = {
      {qnSegment({5, -5}, {5, 5}), true, true, true},     // proper crossing
      {qnSegment({10, 0}, {10, 5}), false, true, false},  // end to end
      {qnSegment({5, 0}, {5, 5}), false, true, false},    // T junction
      {qnSegment({5, 0}, {15, 0}), false, false, true},   // collinear overlap
      {qnSegment({10, 0}, {15, 0}), false, true, false},  // collinear, one point
      {qnSegment({11, 0}, {15, 0}), false, false, false}, {qnSegment({0, 1}, {10, 1}), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.intersects(c.b, false, false), c.plain);
    // A flag only adds pairs to the proper crossings. Touching does not cover the overlap from (5,
    // 0) to (10, 0), while collinear segments sharing just (10, 0) count as touching.
    EXPECT_EQ(a.intersects(c.b, true, false), c.plain || c.touch);
    EXPECT_EQ(a.intersects(c.b, false, true), c.plain || c.overlap);
  }
}

TEST(Geometry, SegmentStyleOutlines) {
  struct Case {
    qnEndStyleEnum begin, end;
    qnUInt4 beginExt, endExt;
    qnBox box;
  } cases[] = {{qncTruncateEndStyle, qncTruncateEndStyle, 30, 30, qnBox(0, -50, 0, 50)},
               {qncExtendEndStyle, qncExtendEndStyle, 0, 0, qnBox(-50, -50, 50, 50)},
               {qncVariableEndStyle, qncTruncateEndStyle, 20, 0, qnBox(-20, -50, 0, 50)},
               {qncTruncateEndStyle, qncVariableEndStyle, 0, 35, qnBox(0, -50, 35, 50)}};
  for (const Case& c : cases) {
    // Half of the width 100 gives the 50 above and below in every box. Truncated ends ignore the
    // 30 passed to them, extended ends use the half width even though 0 is passed, and variable
    // ends use the value given.
    qnSegStyle s(100);
    s.setBeginStyle(c.begin, c.beginExt);
    s.setEndStyle(c.end, c.endExt);
    qnPointArray pts;
    s.genBoundary(pts);
    qnBox bb;
    pts.getBBox(bb);
    EXPECT_EQ(bb, c.box) << qnEndStyle(c.begin).getName() << "/" << qnEndStyle(c.end).getName();
    EXPECT_EQ(pts.getNumElements(), 4u);
  }
  // Custom ends: the octagon of the eight values, corners from (e0, e1 - e0).
  qnSegStyle oct(50);
  oct.setBeginStyle(qncCustomEndStyle, 25, 35, 35, 25);  // e4, e5, e3, e2
  oct.setEndStyle(qncCustomEndStyle, 25, 35, 35, 25);    // e0, e1, e7, e6
  qnPointArray pts;
  oct.genBoundary(pts);
  // With 25 and 35 the side x = 25 meets the diagonal x + y = 35 at (25, 10), and y = 25 meets it
  // at (10, 25). The other corners mirror these, in counterclockwise order.
  const qnPoint expected[8] = {{25, 10}, {10, 25}, {-10, 25}, {-25, 10}, {-25, -10}, {-10, -25}, {10, -25}, {25, -10}};
  ASSERT_EQ(pts.getNumElements(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pts[qnUInt4(i)], expected[i]) << i;
  EXPECT_FALSE(pts.isSelfIntersecting(true));
  qnSegStyle copy = oct;
  EXPECT_EQ(copy, oct);
  // The width alone is enough to make two styles differ.
  copy.setWidth(52);
  EXPECT_NE(copy, oct);
  EXPECT_STREQ(qnEndStyle(qncCustomEndStyle).getName(), "custom");
}

TEST(Geometry, PathOutlines) {
  qnPointArray l = ring({{0, 0}, {100, 0}, {100, 100}});
  qnPointArray out;
  qnPathGenBoundary(l, 20, 3, 10, 5, out);  // variable ends
  // Half the width is 10. The outline runs along the left side of the path and returns on the
  // right, with the bend mitred at (90, 10) and (110, -10). The start is pushed back by 10 to x =
  // -10 and the end by 5 to y = 105.
  const qnPoint expected[6] = {{-10, 10}, {90, 10}, {90, 105}, {110, 105}, {110, -10}, {-10, -10}};
  ASSERT_EQ(out.getNumElements(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[qnUInt4(i)], expected[i]) << i;
  qnPathGenBoundary(l, 20, 0, 10, 5, out);  // truncated ends ignore the extensions
  EXPECT_EQ(out[0], qnPoint(0, 10));
  EXPECT_EQ(out[2], qnPoint(90, 100));
  // The extensions passed are 0, yet both ends move out by the half width of 10.
  qnPathGenBoundary(l, 20, 1, 0, 0, out);  // half-width ends
  EXPECT_EQ(out[0], qnPoint(-10, 10));
  EXPECT_EQ(out[2], qnPoint(90, 110));
  qnPointArray one = ring({{5, 5}});
  // A single point has no direction, but still gives a square of the full width around it, even
  // with truncated ends.
  qnPathGenBoundary(one, 10, 0, 0, 0, out);
  qnBox bb;
  out.getBBox(bb);
  EXPECT_EQ(bb, qnBox(0, 0, 10, 10));
}
