/*
 * Builds small right-angled polygons from literal coordinates, passes them to the union and
 * compares the resulting outlines point by point, so the order of outlines, their direction and
 * their first corner all count. The helpers convert pairs to point arrays and back, which lets
 * expected outlines be plain vectors with readable failure output. The union does its work in the
 * constructor, which is also where unusable input throws; the tests then read outlines by index
 * and ask about holes or single-point contacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnOrthogonalPolygonsUnion.h"

using qnUtil::OrthogonalPolygonsUnion;
using Quillon_4::qnArray;
using Quillon_4::qnException;
using Quillon_4::qnPoint;
using Quillon_4::qnPointArray;

namespace {

using Points = std::vector<std::pair<int, int>>;

qnPointArray ring(const Points& pts) {
  qnPointArray a;
  for (auto [x, y] : pts) a.append(qnPoint(x, y));
  return a;
}

// Takes left, bottom, right, top and runs counter-clockwise from the lower left: rect(0, 0, 10, 5)
// gives (0,0), (10,0), (10,5), (0,5).
qnPointArray rect(int l, int b, int r, int t) { return ring({{l, b}, {r, b}, {r, t}, {l, t}}); }

Points points(const qnPointArray& a) {
  Points p;
  for (const qnPoint& q : a) p.emplace_back(q.x(), q.y());
  return p;
}

qnArray<qnPointArray> polygons(std::initializer_list<qnPointArray> list) {
  qnArray<qnPointArray> a;
  for (const qnPointArray& p : list) a.append(p);
  return a;
}

}  // namespace

TEST(OrthogonalPolygonsUnion, WorkedOutlines) {
  // Expected outlines run clockwise, the reverse of rect. Each begins at the lower end of a
  // vertical edge on its greatest x and finishes at that edge's upper end. The overlapping squares
  // give eight corners from (15,5) to (15,15); (5,5) and (10,10) drop out because each lies inside
  // the other square.
  struct Row {
    const char* name;
    qnArray<qnPointArray> input;
    std::vector<Points> outlines;
    // When false, the row's point is only a filler and is not compared.
    bool degenerate;
    std::pair<int, int> point;
  } rows[] = {
      {"single rectangle",
       polygons({ring({{0, 0}, {10, 0}, {10, 5}, {0, 5}})}),
       {{{10, 0}, {0, 0}, {0, 5}, {10, 5}}},
       false,
       {0, 0}},
      {"overlapping rectangles",
       polygons({rect(0, 0, 10, 10), rect(5, 5, 15, 15)}),
       {{{15, 5}, {10, 5}, {10, 0}, {0, 0}, {0, 10}, {5, 10}, {5, 15}, {15, 15}}},
       false,
       {0, 0}},
      {"corner contact",
       polygons({rect(0, 0, 10, 10), rect(10, 10, 20, 20)}),
       {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{20, 10}, {10, 10}, {10, 20}, {20, 20}}},
       true,
       {10, 10}},
      {"shared edge",
       polygons({rect(0, 0, 10, 10), rect(10, 0, 20, 10)}),
       {{{20, 0}, {0, 0}, {0, 10}, {20, 10}}},
       false,
       {0, 0}},
      {"disjoint",
       polygons({rect(0, 0, 10, 10), rect(20, 0, 30, 10)}),
       {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{30, 0}, {20, 0}, {20, 10}, {30, 10}}},
       false,
       {0, 0}},
      {"nothing", polygons({}), {}, false, {0, 0}},
      // Two prongs started apart are joined into one chain on the right.
      {"opening left",
       polygons({ring({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 20}, {20, 20}, {20, 10}, {0, 10}})}),
       {{{30, 0}, {0, 0}, {0, 10}, {20, 10}, {20, 20}, {0, 20}, {0, 30}, {30, 30}}},
       false,
       {0, 0}},
      // A notch starts a second chain that is spliced in front of the first.
      {"opening right",
       polygons({ring({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {30, 20}, {30, 30}, {0, 30}})}),
       {{{30, 20}, {10, 20}, {10, 10}, {30, 10}, {30, 0}, {0, 0}, {0, 30}, {30, 30}}},
       false,
       {0, 0}},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    OrthogonalPolygonsUnion u(r.input);
    // Must stop the test on a mismatch, since the loop below indexes the expected outlines by the
    // union's own count.
    ASSERT_EQ(u.getNumElements(), r.outlines.size());
    for (unsigned i = 0; i < u.getNumElements(); ++i) EXPECT_EQ(points(u.get(i)), r.outlines[i]) << i;
    // No row uses negative coordinates, so a match further down shows that the query wrote the
    // point.
    qnPoint p(-1, -1);
    EXPECT_EQ(u.hasHoleOrOnePointIntersection(p), r.degenerate ? 1 : 0);
    if (r.degenerate) {
      EXPECT_EQ(p, qnPoint(r.point.first, r.point.second));
    }
  }
}

TEST(OrthogonalPolygonsUnion, RingAroundAHole) {
  // Four rectangles around the empty square (10,10)-(20,20).
  OrthogonalPolygonsUnion u(
      polygons({rect(0, 0, 30, 10), rect(0, 20, 30, 30), rect(0, 10, 10, 20), rect(20, 10, 30, 20)}));
  ASSERT_EQ(u.getNumElements(), 2u);
  EXPECT_EQ(points(u.get(0)), (Points{{30, 0}, {0, 0}, {0, 30}, {30, 30}}));
  // The hole is an outline of its own and runs clockwise like the outer one, so direction does not
  // tell them apart.
  EXPECT_EQ(points(u.get(1)), (Points{{20, 10}, {10, 10}, {10, 20}, {20, 20}}));
  qnPoint p;
  EXPECT_EQ(u.hasHoleOrOnePointIntersection(p), 1);
  // For a hole, the reported point is the first point of the hole's outline.
  EXPECT_EQ(p, qnPoint(20, 10));
}

TEST(OrthogonalPolygonsUnion, StartsWithAVerticalEdgeAndRepeatedPoints) {
  // The ring begins on a vertical edge, has a repeated and a collinear point.
  OrthogonalPolygonsUnion u(polygons({ring({{0, 5}, {0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 5}})}));
  ASSERT_EQ(u.getNumElements(), 1u);
  // Six input points shrink to four: the second (0,0) and the collinear (5,0) vanish, and the
  // start moves to (10,0) wherever the input began.
  EXPECT_EQ(points(u.get(0)), (Points{{10, 0}, {0, 0}, {0, 5}, {10, 5}}));
}

TEST(OrthogonalPolygonsUnion, LShapeAndStep) {
  // An L and a rectangle filling its notch give one rectangle.
  qnPointArray l = ring({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  OrthogonalPolygonsUnion u(polygons({l, rect(10, 10, 20, 20)}));
  ASSERT_EQ(u.getNumElements(), 1u);
  Points out = points(u.get(0));
  // Four points mean that the notch corners (10,10), (20,10) and (10,20) are gone.
  ASSERT_EQ(out.size(), 4u);
  qnPointArray result = u.get(0);
  qnPoint none;
  EXPECT_EQ(u.hasHoleOrOnePointIntersection(none), 0);
  // One point from the filling rectangle, then one from the L.
  EXPECT_TRUE(result.contains(qnPoint(15, 15), false));
  EXPECT_TRUE(result.contains(qnPoint(5, 5), false));
}

TEST(OrthogonalPolygonsUnion, RefusesInvalidPolygons) {
  // In the second ring the edge x = 10 from y 0 to 10 crosses the closing run along y = 5 at
  // (10,5), although its edges are all axis-parallel.
  struct Row {
    const char* name;
    qnPointArray bad;
  } rows[] = {
      {"diagonal edge", ring({{0, 0}, {10, 0}, {5, 5}})},
      {"self-intersecting", ring({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 5}, {0, 5}})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    try {
      // A valid rectangle comes first, so one bad polygon is enough to reject the whole set.
      OrthogonalPolygonsUnion u(polygons({rect(0, 0, 1, 1), r.bad}));
      // Records the failure without returning, so the remaining rows still run.
      ADD_FAILURE();
    } catch (const qnException& e) {
      EXPECT_EQ(e.getMsgId(), 10069u);
      EXPECT_STREQ(e.getMsg(),
                   "Invalid orthogonal polygon. Expected polygon without self-intersections and with edges oriented "
                   "either vertically or horizontally.");
    }
  }
}

TEST(OrthogonalPolygonsUnion, GetIsBoundsChecked) {
  OrthogonalPolygonsUnion u(polygons({rect(0, 0, 1, 1)}));
  EXPECT_NO_THROW(u.get(0));
  try {
    // With one outline, index 1 equals the count and is the first index out of range.
    u.get(1);
    FAIL();
  } catch (const qnException& e) {
    EXPECT_EQ(e.getMsgId(), 103u);
  }
}
