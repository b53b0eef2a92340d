/*
 * Implements integer layout geometry: orientations and transforms, boxes, segments, point arrays,
 * segment styles and the outlines of wide paths. Orientations are 2x2 matrices whose products fill
 * a table at compile time; transforms add an offset to them and carry points, boxes and arrays
 * along. Most polygon tests rest on the sign of cross, computed in 64-bit integers, while box
 * clipping and path outlines work in double. Boxes use an inverted state for "empty", which lets
 * merge build a bounding box from nothing.
 */
#include "qnBase/qnGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillon_4 {

namespace {

// x' = a x + b y, y' = c x + d y for each orientation, in enumeration order.
struct Matrix {
  int a, b, c, d;
};
constexpr Matrix orientMatrix[8] = {
    {1, 0, 0, 1},    // R0: (x, y)
    {0, -1, 1, 0},   // R90: (-y, x)
    {-1, 0, 0, -1},  // R180: (-x, -y)
    {0, 1, -1, 0},   // R270: (y, -x)
    {-1, 0, 0, 1},   // MY: (-x, y)
    {0, -1, -1, 0},  // MYR90: (-y, -x)
    {1, 0, 0, -1},   // MX: (x, -y)
    {0, 1, 1, 0},    // MXR90: (y, x)
};
// Must stay in the same order as orientMatrix, since one orientation value indexes both.
constexpr const char* orientNames[8] = {"R0", "R90", "R180", "R270", "MY", "MYR90", "MX", "MXR90"};

// Finds the orientation of a matrix by comparing all four entries. Products and transposes of
// table entries are again in the table, so the last return is not reached for them.
constexpr qnOrientEnum fromMatrix(const Matrix& m) {
  for (int i = 0; i < 8; ++i) {
    const Matrix& o = orientMatrix[i];
    if (o.a == m.a && o.b == m.b && o.c == m.c && o.d == m.d) return qnOrientEnum(i);
  }
  return qncR0;
}

// Apply m1 first, then m2: M = m2 * m1.
constexpr qnOrientEnum compose(int first, int second) {
  const Matrix& m1 = orientMatrix[first];
  const Matrix& m2 = orientMatrix[second];
  return fromMatrix(Matrix{m2.a * m1.a + m2.b * m1.c, m2.a * m1.b + m2.b * m1.d, m2.c * m1.a + m2.d * m1.c,
                           m2.c * m1.b + m2.d * m1.d});
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are collinear. For (0,0), (4,0), (0,3) it is 4*3 - 0*0 = 12. Coordinates
// are widened before subtracting because a difference of two 32-bit values may need 33 bits.
qnInt8 cross(const qnPoint& o, const qnPoint& a, const qnPoint& b) {
  return (qnInt8(a.x()) - o.x()) * (qnInt8(b.y()) - o.y()) - (qnInt8(a.y()) - o.y()) * (qnInt8(b.x()) - o.x());
}

// Reduces a cross product to -1, 0 or 1, so that two of them can be multiplied without overflow.
int sign(qnInt8 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// p lies on the closed segment ab, given that the three are collinear.
bool onSegment(const qnPoint& a, const qnPoint& b, const qnPoint& p) {
  // This is only a bounding-box test, which is why collinearity must be known beforehand.
  return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= p.y() &&
         p.y() <= std::max(a.y(), b.y());
}

bool pointOnSegment(const qnPoint& a, const qnPoint& b, const qnPoint& p) {
  return cross(a, b, p) == 0 && onSegment(a, b, p);
}

// Points without consecutive repeats (and, closed, without a last point
// equal to the first).
std::vector<qnPoint> distinctRing(const qnPointArray& pts, bool closed) {
  // Equal neighbours would form edges of zero length and upset the test for adjacent edges in
  // isSelfIntersecting.
  std::vector<qnPoint> r;
  r.reserve(pts.getNumElements());
  for (const qnPoint& p : pts)
    if (r.empty() || r.back() != p) r.push_back(p);
  if (closed)
    while (r.size() > 1 && r.back() == r.front()) r.pop_back();
  return r;
}

}  // namespace

// The cast turns a negative value into a large one, so a single comparison covers both ends of the
// range.
const char* qnOrient::getName() const { return unsigned(value) < 8 ? orientNames[value] : "R0"; }

#define QN_ROW(a)                                                                                            \
  {                                                                                                          \
    compose(a, 0), compose(a, 1), compose(a, 2), compose(a, 3), compose(a, 4), compose(a, 5), compose(a, 6), \
        compose(a, 7)                                                                                        \
  }
// Indexed by the first orientation, then by the one applied after it.
constexpr qnOrientEnum qnOrient::concatMat[8][8] = {QN_ROW(0), QN_ROW(1), QN_ROW(2), QN_ROW(3),
                                                    QN_ROW(4), QN_ROW(5), QN_ROW(6), QN_ROW(7)};
#undef QN_ROW

qnOrient qnOrient::concat(qnOrient next) const { return concatMat[value & 7][qnOrientEnum(next) & 7]; }

// R90 {0,-1,1,0} transposes to {0,1,-1,0}, which is R270. The mirrored orientations have symmetric
// matrices and are their own inverses.
qnOrient qnOrient::getInverse() const {
  const Matrix& m = orientMatrix[value & 7];
  // Orthogonal matrices: the inverse is the transpose.
  return fromMatrix(Matrix{m.a, m.c, m.b, m.d});
}

// Orients about the origin first and adds the offset afterwards. With R90 and offset (10, 0), the
// point (3, 4) becomes (-4+10, 3) = (6, 3).
void qnTransform::apply(qnPoint& p) const {
  const Matrix& m = orientMatrix[qnOrientEnum(orient) & 7];
  // In 64 bits: negating the most negative coordinate or adding a large
  // offset must not overflow; results outside 32 bits wrap.
  qnInt8 x = p.x(), y = p.y();
  p.set(qnInt4(m.a * x + m.b * y + offset.x()), qnInt4(m.c * x + m.d * y + offset.y()));
}

// Gives the transform that applies this one and then next. The old offset is itself a point that
// next must move, and the orientations combine separately. result is written last, so it may be
// one of the operands.
void qnTransform::concat(const qnTransform& next, qnTransform& result) const {
  qnPoint o = offset;
  next.apply(o);
  result = qnTransform(o, orient.concat(next.orient));
}

// Undoing M*p + o means applying the inverse matrix to p - o, so the new offset is the inverse
// orientation of -o. For R90 with offset (10, 0), R270 takes (-10, 0) to (0, 10); the result then
// returns (6, 3) to (3, 4).
void qnTransform::invert(qnTransform& result) const {
  qnOrient inv = orient.getInverse();
  qnPoint o(qnInt4(-qnInt8(offset.x())), qnInt4(-qnInt8(offset.y())));
  qnTransform(0, 0, inv).apply(o);
  result = qnTransform(o, inv);
}

void qnPoint::transform(const qnTransform& t) { t.apply(*this); }

// The sum is formed in 64 bits so that it cannot overflow. Division rounds towards zero: edges 0
// and 3 give 1, edges -3 and 0 give -1.
void qnBox::getCenter(qnPoint& center) const {
  center.set(qnInt4((qnInt8(ll.x()) + ur.x()) / 2), qnInt4((qnInt8(ll.y()) + ur.y()) / 2));
}

void qnBox::fix() {
  if (ll.x() > ur.x()) std::swap(ll.x(), ur.x());
  if (ll.y() > ur.y()) std::swap(ll.y(), ur.y());
}

// The two corners stay opposite under every orientation, but need not stay lower-left and
// upper-right. R90 takes (0,0)-(2,1) to (0,0)-(-1,2), which fix turns into (-1,0)-(0,2).
void qnBox::transform(const qnTransform& t) {
  t.apply(ll);
  t.apply(ur);
  fix();
}

// An inverted box counts as empty: merging one in changes nothing, and merging into one simply
// copies the other.
void qnBox::merge(const qnBox& other) {
  if (other.isInverted()) return;
  if (isInverted()) {
    *this = other;
    return;
  }
  ll.set(std::min(ll.x(), other.ll.x()), std::min(ll.y(), other.ll.y()));
  ur.set(std::max(ur.x(), other.ur.x()), std::max(ur.y(), other.ur.y()));
}

void qnBox::merge(const qnPoint& p) { merge(qnBox(p, p)); }

bool qnBox::contains(const qnPoint& p, bool edgeCounts) const {
  if (edgeCounts) return p.x() >= ll.x() && p.x() <= ur.x() && p.y() >= ll.y() && p.y() <= ur.y();
  return p.x() > ll.x() && p.x() < ur.x() && p.y() > ll.y() && p.y() < ur.y();
}

// Boxes meet when their intervals meet on both axes. With touchCounts a shared edge or corner is
// enough; without it the shared area must have width and height.
bool qnBox::overlaps(const qnBox& o, bool touchCounts) const {
  if (touchCounts) return ll.x() <= o.ur.x() && o.ll.x() <= ur.x() && ll.y() <= o.ur.y() && o.ll.y() <= ur.y();
  return ll.x() < o.ur.x() && o.ll.x() < ur.x() && ll.y() < o.ur.y() && o.ll.y() < ur.y();
}

// The first two signs tell on which side of this segment's line the ends of o lie, the other two
// the reverse. A proper crossing counts whatever the flags say; touchCounts governs contact at an
// end, overlapCounts a shared stretch of line.
bool qnSegment::intersects(const qnSegment& o, bool touchCounts, bool overlapCounts) const {
  int d1 = sign(cross(a, b, o.a)), d2 = sign(cross(a, b, o.b));
  int d3 = sign(cross(o.a, o.b, a)), d4 = sign(cross(o.a, o.b, b));
  if (d1 == 0 && d2 == 0) {
    // Collinear (or degenerate): compare the extents along the line.
    bool useX = a.x() != b.x() || o.a.x() != o.b.x();
    qnInt8 s1 = useX ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
    qnInt8 e1 = useX ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
    qnInt8 s2 = useX ? std::min(o.a.x(), o.b.x()) : std::min(o.a.y(), o.b.y());
    qnInt8 e2 = useX ? std::max(o.a.x(), o.b.x()) : std::max(o.a.y(), o.b.y());
    // The common part of both extents. 0..4 and 2..9 share 2..4, an overlap; 0..4 and 4..9 share
    // the single value 4, a touch; 0..4 and 6..9 give lo 6 above hi 4, so they are apart.
    qnInt8 lo = std::max(s1, s2), hi = std::min(e1, e2);
    if (lo > hi) return false;
    if (lo < hi) return overlapCounts;
    return touchCounts;
  }
  // Each segment has its ends strictly on opposite sides of the other's line, so they cross at an
  // inner point of both.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  bool touch = (d1 == 0 && onSegment(a, b, o.a)) || (d2 == 0 && onSegment(a, b, o.b)) ||
               (d3 == 0 && onSegment(o.a, o.b, a)) || (d4 == 0 && onSegment(o.a, o.b, b));
  return touch && touchCounts;
}

void qnPointArray::getBBox(qnBox& box) const {
  box = qnBox(1, 1, 0, 0);  // inverted: empty
  for (const qnPoint& p : *this) box.merge(p);
}

// Drops repeated points and middle points of straight runs, so (0,0), (2,0), (4,0), (4,3) becomes
// (0,0), (4,0), (4,3). Spikes that fold back along their own line go too, since their cross
// product is also zero.
void qnPointArray::compress(qnPointArray& result, bool closed) const {
  std::vector<qnPoint> s;
  s.reserve(getNumElements());
  for (const qnPoint& p : *this) {
    if (!s.empty() && s.back() == p) continue;
    while (s.size() >= 2 && cross(s[s.size() - 2], s.back(), p) == 0) s.pop_back();
    // Dropping a spike can uncover a point equal to p: in (0,0), (5,0), (0,0) the middle point
    // goes and the first is met again.
    if (!s.empty() && s.back() == p) continue;
    s.push_back(p);
  }
  // The front of the ring is dropped by moving this index, which avoids shifting the vector.
  std::size_t first = 0;
  if (closed) {
    // Work on the ring across the joint until nothing more drops.
    for (bool changed = true; changed;) {
      changed = false;
      while (s.size() - first > 1 && s.back() == s[first]) {
        s.pop_back();
        changed = true;
      }
      while (s.size() - first >= 3 && cross(s[s.size() - 2], s.back(), s[first]) == 0) {
        s.pop_back();
        changed = true;
      }
      while (s.size() - first >= 3 && cross(s.back(), s[first], s[first + 1]) == 0) {
        ++first;
        changed = true;
      }
    }
  }
  // The points are already held in s, so result may be this same array.
  result.setNumElements(0);
  for (std::size_t i = first; i < s.size(); ++i) result.append(s[i]);
}

// Each edge must keep x or y constant. An array of fewer than two points passes, and closed adds
// the edge from the last point to the first.
bool qnPointArray::isOrthogonal(bool closed) const {
  qnUInt4 n = getNumElements();
  for (qnUInt4 i = 0; i + 1 < n; ++i) {
    const qnPoint &p = (*this)[i], &q = (*this)[i + 1];
    if (p.x() != q.x() && p.y() != q.y()) return false;
  }
  if (closed && n > 1) {
    const qnPoint &p = (*this)[n - 1], &q = (*this)[0];
    if (p.x() != q.x() && p.y() != q.y()) return false;
  }
  return true;
}

bool qnPointArray::isRectangle() const {
  qnPointArray c;
  // Compressing first lets a rectangle with extra points on its sides, or with its first point
  // repeated at the end, still be recognised.
  compress(c, true);
  if (c.getNumElements() != 4 || !c.isOrthogonal(true)) return false;
  qnBox box;
  c.getBBox(box);
  for (const qnPoint& p : c)
    if ((p.x() != box.left() && p.x() != box.right()) || (p.y() != box.bottom() && p.y() != box.top())) return false;
  return true;
}

bool qnPointArray::isSelfIntersecting(bool closed) const {
  std::vector<qnPoint> r = distinctRing(*this, closed);
  std::size_t n = r.size();
  if (n < 3) return false;
  // A closed ring has one more edge than the open line, from the last point back to the first; the
  // modulus in edge supplies its end.
  std::size_t edges = closed ? n : n - 1;
  auto edge = [&](std::size_t i) { return qnSegment(r[i], r[(i + 1) % n]); };
  for (std::size_t i = 0; i < edges; ++i) {
    qnSegment ei = edge(i);
    for (std::size_t j = i + 1; j < edges; ++j) {
      // In a closed ring the first and last edges share a vertex as well.
      bool adjacent = j == i + 1 || (closed && i == 0 && j == edges - 1);
      qnSegment ej = edge(j);
      if (adjacent) {
        // Neighbours share a vertex; they intersect only by folding back.
        if (ei.intersects(ej, false, true)) return true;
        if (closed && n == 3) continue;
        continue;
      }
      // Edges that are not neighbours have no vertex in common by construction, so even a touch
      // counts as an intersection.
      if (ei.intersects(ej, true, true)) return true;
    }
  }
  return false;
}

// Counts how many edges a ray from p towards larger x crosses; an odd number means inside. Points
// on the outline are settled first by onEdgeCounts, whatever the other edges would say.
bool qnPointArray::contains(const qnPoint& p, bool onEdgeCounts) const {
  qnUInt4 n = getNumElements();
  if (n == 0) return false;
  bool inside = false;
  for (qnUInt4 i = 0, j = n - 1; i < n; j = i++) {
    const qnPoint &a = (*this)[j], &b = (*this)[i];
    if (pointOnSegment(a, b, p)) return onEdgeCounts;
    // Crossing test on the half-open rule, in exact integer arithmetic.
    if ((a.y() > p.y()) != (b.y() > p.y())) {
      qnInt8 c = cross(a, b, p);
      // The edge passes the height of p, and the sign tells whether it does so to the right. For
      // the upward edge (4,0)-(4,4) and p (1,2), c is 0*2 - 4*(-3) = 12, so the ray crosses it. A
      // downward edge reverses the sign.
      if ((b.y() > a.y()) ? c > 0 : c < 0) inside = !inside;
    }
  }
  return inside;
}

// Testing the corners alone is not enough: a notch in a U-shaped outline can cut through a box
// whose four corners all lie inside. The outline's edges are therefore clipped against the box as
// well.
bool qnPointArray::contains(const qnBox& box) const {
  const qnPoint corners[4] = {box.lowerLeft(), qnPoint(box.right(), box.bottom()), box.upperRight(),
                              qnPoint(box.left(), box.top())};
  for (const qnPoint& c : corners)
    if (!contains(c, true)) return false;
  // No edge of the outline may pass through the open interior of the box.
  qnUInt4 n = getNumElements();
  for (qnUInt4 i = 0, j = n - 1; i < n; j = i++) {
    double x0 = (*this)[j].x(), y0 = (*this)[j].y(), x1 = (*this)[i].x(), y1 = (*this)[i].y();
    // Clips the edge to the box by narrowing the range t0..t1 of its parameter, where 0 is the
    // start and 1 the end. Each k is one side of the box: left, right, bottom, top.
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left(), box.right() - x0, y0 - box.bottom(), box.top() - y0};
    bool outside = false;
    for (int k = 0; k < 4 && !outside; ++k) {
      // The edge runs parallel to this side, so it is either wholly beyond it or not limited by
      // it.
      if (p[k] == 0) {
        if (q[k] < 0) outside = true;
      } else {
        double t = q[k] / p[k];
        // A negative p means the edge enters across this side and raises t0; a positive one means
        // it leaves and lowers t1.
        if (p[k] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        if (t0 > t1) outside = true;
      }
    }
    if (outside) continue;
    // The middle of the clipped piece decides. For box (0,0)-(4,4) and edge (-2,2)-(6,2) the range
    // is 0.25..0.75 and the middle is (2,2), strictly inside. An edge running along a side of the
    // box has its middle on that side and is allowed.
    double mx = x0 + dx * (t0 + t1) / 2, my = y0 + dy * (t0 + t1) / 2;
    if (mx > box.left() && mx < box.right() && my > box.bottom() && my < box.top()) return false;
  }
  return true;
}

void qnPointArray::transform(const qnTransform& t) {
  for (qnPoint& p : *this) t.apply(p);
}

namespace {
constexpr const char* endStyleNames[] = {"truncate", "extend", "variable", "chamfer", "custom"};
}

const char* qnEndStyle::getName() const { return unsigned(value) < 5 ? endStyleNames[value] : "truncate"; }

// The order of the four values matters, because genBoundary reads them by position.
void qnSegStyle::setBeginStyle(qnEndStyle kind, qnUInt4 ext, qnUInt4 v1, qnUInt4 v2, qnUInt4 v3) {
  beginKind = kind;
  begin[0] = ext;
  begin[1] = v1;
  begin[2] = v2;
  begin[3] = v3;
}

void qnSegStyle::setEndStyle(qnEndStyle kind, qnUInt4 ext, qnUInt4 v1, qnUInt4 v2, qnUInt4 v3) {
  endKind = kind;
  end[0] = ext;
  end[1] = v1;
  end[2] = v2;
  end[3] = v3;
}

// Compares all four values of both ends, even those the kind does not use, so two truncate styles
// with different extensions are unequal.
bool qnSegStyle::operator==(const qnSegStyle& o) const {
  return width == o.width && qnEndStyleEnum(beginKind) == qnEndStyleEnum(o.beginKind) &&
         qnEndStyleEnum(endKind) == qnEndStyleEnum(o.endKind) && std::equal(begin, begin + 4, o.begin) &&
         std::equal(end, end + 4, o.end);
}

// Gives the outline about the origin, with the segment along x and of no length of its own: begin
// values reach towards negative x, end values towards positive x.
void qnSegStyle::genBoundary(qnPointArray& points) const {
  points.setNumElements(0);
  // One custom end is enough to choose the octagon, and the values of both ends are then used.
  if (qnEndStyleEnum(beginKind) == qncCustomEndStyle || qnEndStyleEnum(endKind) == qncCustomEndStyle) {
    // The lines x = e0, x + y = e1, y = e2, y - x = e3, -x = e4, -x - y = e5,
    // -y = e6, x - y = e7 with e0, e1, e7, e6 from the end and e4, e5, e3, e2
    // from the begin; corners in that order from (e0, e1 - e0).
    qnInt8 e0 = end[0], e1 = end[1], e7 = end[2], e6 = end[3];
    qnInt8 e4 = begin[0], e5 = begin[1], e3 = begin[2], e2 = begin[3];
    // Each corner is where two neighbouring lines meet. With e0, e2, e4, e6 at 10 and the
    // diagonals e1, e3, e5, e7 at 15, the corners start (10,5), (5,10), (-5,10), (-10,5).
    const qnInt8 corners[8][2] = {{e0, e1 - e0},  {e1 - e2, e2},  {e2 - e3, e2},  {-e4, e3 - e4},
                                  {-e4, e4 - e5}, {e6 - e5, -e6}, {e7 - e6, -e6}, {e0, e0 - e7}};
    for (const auto& c : corners) points.append(qnPoint(qnInt4(c[0]), qnInt4(c[1])));
    return;
  }
  // Returns a signed 64-bit value so that negating it for the begin side does not wrap as an
  // unsigned one would.
  auto extension = [this](qnEndStyleEnum kind, qnUInt4 ext) -> qnInt8 {
    switch (kind) {
      case qncTruncateEndStyle:
        return 0;
      case qncVariableEndStyle:
        return ext;
      default:
        return width / 2;  // extend and chamfer
    }
  };
  qnInt8 b = extension(beginKind, begin[0]), e = extension(endKind, end[0]);
  // Integer division drops the odd unit: a width of 5 gives sides at -2 and 2.
  qnInt4 h = qnInt4(width / 2);
  points.append(qnPoint(qnInt4(-b), -h));
  points.append(qnPoint(qnInt4(e), -h));
  points.append(qnPoint(qnInt4(e), h));
  points.append(qnPoint(qnInt4(-b), h));
}

// Turns a centre line into the closed outline of a path of the given width. Style 0 ends flush at
// the end points, style 3 uses the two given extensions, and other styles extend by half the
// width.
void qnPathGenBoundary(const qnPointArray& pointsIn, qnUInt4 width, int style, qnUInt4 beginExt, qnUInt4 endExt,
                       qnPointArray& outline) {
  std::vector<qnPoint> pts;
  // A repeated point would give a segment of length zero and a division by zero when its direction
  // is computed.
  for (const qnPoint& p : pointsIn)
    if (pts.empty() || pts.back() != p) pts.push_back(p);
  qnPointArray result;
  double h = width / 2.0;
  if (pts.empty()) {
    outline = result;
    return;
  }
  // A single point has no direction, so it becomes a square of the path's width, whatever the
  // style.
  if (pts.size() == 1) {
    qnInt4 x = pts[0].x(), y = pts[0].y(), hw = qnInt4(width / 2);
    result.append(qnPoint(x - hw, y - hw));
    result.append(qnPoint(x + hw, y - hw));
    result.append(qnPoint(x + hw, y + hw));
    result.append(qnPoint(x - hw, y + hw));
    outline = result;
    return;
  }
  double bExt = style == 0 ? 0 : (style == 3 ? double(beginExt) : h);
  double eExt = style == 0 ? 0 : (style == 3 ? double(endExt) : h);
  std::size_t n = pts.size();
  std::vector<double> x(n), y(n), dx(n - 1), dy(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = pts[i].x();
    y[i] = pts[i].y();
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    double len = std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
    dx[i] = (x[i + 1] - x[i]) / len;
    dy[i] = (y[i + 1] - y[i]) / len;
  }
  // Moves the two end points outwards along their own segments. The directions are already
  // computed and do not change.
  x[0] -= dx[0] * bExt;
  y[0] -= dy[0] * bExt;
  x[n - 1] += dx[n - 2] * eExt;
  y[n - 1] += dy[n - 2] * eExt;
  // One side at signed offset s (left positive): the offset lines of
  // neighbouring segments meet at the vertex's corner.
  auto side = [&](double s, std::vector<std::pair<double, double>>& out) {
    out.clear();
    out.emplace_back(x[0] - dy[0] * s, y[0] + dx[0] * s);
    for (std::size_t k = 1; k + 1 < n; ++k) {
      double ax = x[k] - dy[k - 1] * s, ay = y[k] + dx[k - 1] * s;  // on the line of segment k-1
      double bx = x[k] - dy[k] * s, by = y[k] + dx[k] * s;          // on the line of segment k
      // The sine of the turn between the two unit directions. Near zero the offset lines are
      // parallel and have no usable meeting point, so the vertex is just shifted sideways.
      double cross = dx[k - 1] * dy[k] - dy[k - 1] * dx[k];
      if (std::fabs(cross) < 1e-12) {
        out.emplace_back(bx, by);
        continue;
      }
      // Distance along the first offset line to the meeting point. For (0,0), (10,0), (10,10) and
      // s = 1, a is (10,1), b is (9,0) and t is -1, giving the inner corner (9,1); s = -1 gives
      // the outer corner (11,-1).
      double t = ((bx - ax) * dy[k] - (by - ay) * dx[k]) / cross;
      out.emplace_back(ax + dx[k - 1] * t, ay + dy[k - 1] * t);
    }
    out.emplace_back(x[n - 1] - dy[n - 2] * s, y[n - 1] + dx[n - 2] * s);
  };
  std::vector<std::pair<double, double>> left, right;
  side(h, left);
  side(-h, right);
  for (const auto& p : left) result.append(qnPoint(qnInt4(std::llround(p.first)), qnInt4(std::llround(p.second))));
  // The right side is added backwards so that both sides join into one ring. The test before the
  // decrement keeps the unsigned index from passing zero.
  for (std::size_t i = right.size(); i-- > 0;)
    result.append(qnPoint(qnInt4(std::llround(right[i].first)), qnInt4(std::llround(right[i].second))));
  outline = result;
}

}  // namespace Quillon_4
