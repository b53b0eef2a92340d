// Points, boxes, orientations, transforms and point arrays.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnDefs.h"

namespace Quillon_4 {

enum qnOrientEnum {
  qncR0 = 0,     // N
  qncR90 = 1,    // W
  qncR180 = 2,   // S
  qncR270 = 3,   // E
  qncMY = 4,     // FN
  qncMYR90 = 5,  // FE
  qncMX = 6,     // FS
  qncMXR90 = 7   // FW
};

class qnOrient {
 public:
  qnOrient(qnOrientEnum v = qncR0) : value(v) {}
  operator qnOrientEnum() const { return value; }
  // "R0", "R90", "R180", "R270", "MY", "MYR90", "MX", "MXR90".
  const char* getName() const;
  // The orientation that undoes this one.
  qnOrient getInverse() const;
  // This orientation followed by next.
  qnOrient concat(qnOrient next) const;
  // concatMat[a][b]: orientation a followed by orientation b.
  static const qnOrientEnum concatMat[8][8];

 private:
  qnOrientEnum value;
};

class qnTransform;

class qnPoint {
 public:
  qnPoint() = default;
  qnPoint(qnInt4 x, qnInt4 y) : xc(x), yc(y) {}
  qnInt4 x() const { return xc; }
  qnInt4 y() const { return yc; }
  qnInt4& x() { return xc; }
  qnInt4& y() { return yc; }
  void set(qnInt4 x, qnInt4 y) {
    xc = x;
    yc = y;
  }
  void transform(const qnTransform& t);
  bool operator==(const qnPoint& o) const { return xc == o.xc && yc == o.yc; }
  bool operator!=(const qnPoint& o) const { return !(*this == o); }

 private:
  qnInt4 xc = 0;
  qnInt4 yc = 0;
};

class qnVector {
 public:
  qnVector() = default;
  qnVector(qnInt4 x, qnInt4 y) : xc(x), yc(y) {}
  qnVector(const qnPoint& from, const qnPoint& to)
      : xc(qnInt4(qnInt8(to.x()) - from.x())), yc(qnInt4(qnInt8(to.y()) - from.y())) {}
  qnInt4 x() const { return xc; }
  qnInt4 y() const { return yc; }
  bool operator==(const qnVector& o) const { return xc == o.xc && yc == o.yc; }

 private:
  qnInt4 xc = 0;
  qnInt4 yc = 0;
};

class qnBox {
 public:
  qnBox() = default;
  qnBox(qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top) : ll(left, bottom), ur(right, top) {}
  qnBox(const qnPoint& lowerLeft, const qnPoint& upperRight) : ll(lowerLeft), ur(upperRight) {}

  qnInt4 left() const { return ll.x(); }
  qnInt4 bottom() const { return ll.y(); }
  qnInt4 right() const { return ur.x(); }
  qnInt4 top() const { return ur.y(); }
  const qnPoint& lowerLeft() const { return ll; }
  const qnPoint& upperRight() const { return ur; }
  void set(qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top) {
    ll.set(left, bottom);
    ur.set(right, top);
  }
  qnUInt4 getWidth() const { return qnUInt4(qnInt8(ur.x()) - ll.x()); }
  qnUInt4 getHeight() const { return qnUInt4(qnInt8(ur.y()) - ll.y()); }
  void getCenter(qnPoint& center) const;
  bool isInverted() const { return ll.x() > ur.x() || ll.y() > ur.y(); }
  // Corrects an inverted box by swapping its coordinates.
  void fix();
  // The transformed box, normalised so that it is not inverted.
  void transform(const qnTransform& t);
  // This box grown to cover other (an inverted box covers nothing).
  void merge(const qnBox& other);
  void merge(const qnPoint& p);
  bool contains(const qnPoint& p, bool edgeCounts = true) const;
  bool overlaps(const qnBox& other, bool touchCounts = true) const;
  bool operator==(const qnBox& o) const { return ll == o.ll && ur == o.ur; }
  bool operator!=(const qnBox& o) const { return !(*this == o); }

 private:
  qnPoint ll;
  qnPoint ur;
};

// p' = M(orient) * p + offset.
class qnTransform {
 public:
  qnTransform() = default;
  qnTransform(qnInt4 x, qnInt4 y, qnOrient orient = qncR0) : offset(x, y), orient(orient) {}
  qnTransform(const qnPoint& offset, qnOrient orient = qncR0) : offset(offset), orient(orient) {}
  const qnPoint& getOffset() const { return offset; }
  qnOrient getOrient() const { return orient; }
  qnInt4 xOffset() const { return offset.x(); }
  qnInt4 yOffset() const { return offset.y(); }
  void apply(qnPoint& p) const;
  // This transform followed by next.
  void concat(const qnTransform& next, qnTransform& result) const;
  void invert(qnTransform& result) const;
  bool operator==(const qnTransform& o) const { return offset == o.offset && orient == o.orient; }

 private:
  qnPoint offset;
  qnOrient orient;
};

class qnSegment {
 public:
  qnSegment(const qnPoint& a, const qnPoint& b) : a(a), b(b) {}
  const qnPoint& getStart() const { return a; }
  const qnPoint& getEnd() const { return b; }
  // Proper crossings always count; touching at a single point only with
  // touchCounts, collinear overlap only with overlapCounts.
  bool intersects(const qnSegment& other, bool touchCounts, bool overlapCounts) const;

 private:
  qnPoint a;
  qnPoint b;
};

// Points in stored order; "closed" treats the last point as joined to the first.
class qnPointArray : public qnArray<qnPoint> {
 public:
  using qnArray<qnPoint>::qnArray;
  qnPointArray() = default;

  void getBBox(qnBox& box) const;
  // Drops repeated points and the middle one of three collinear points (with
  // closed, also across the closing edge); result may be this array.
  void compress(qnPointArray& result, bool closed) const;
  bool isOrthogonal(bool closed) const;
  // Four corners of an axis-parallel box after compression.
  bool isRectangle() const;
  bool isSelfIntersecting(bool closed) const;
  // Point in the closed outline; onEdgeCounts decides for points on it.
  bool contains(const qnPoint& p, bool onEdgeCounts) const;
  // The whole box inside the outline; touching the outline is allowed.
  bool contains(const qnBox& box) const;
  void transform(const qnTransform& t);
};

enum qnEndStyleEnum {
  qncTruncateEndStyle = 0,
  qncExtendEndStyle = 1,
  qncVariableEndStyle = 2,
  qncChamferEndStyle = 3,
  qncCustomEndStyle = 4
};

class qnEndStyle {
 public:
  qnEndStyle(qnEndStyleEnum v = qncTruncateEndStyle) : value(v) {}
  operator qnEndStyleEnum() const { return value; }
  // "truncate", "extend", "variable", "chamfer", "custom".
  const char* getName() const;

 private:
  qnEndStyleEnum value;
};

// The style of a path segment: width and, per end, a style kind with an
// extension and three more values (used by the custom kind).
class qnSegStyle {
 public:
  qnSegStyle() = default;
  explicit qnSegStyle(qnUInt4 width) : width(width) {}

  void setWidth(qnUInt4 w) { width = w; }
  void setBeginStyle(qnEndStyle kind, qnUInt4 ext = 0, qnUInt4 v1 = 0, qnUInt4 v2 = 0, qnUInt4 v3 = 0);
  void setEndStyle(qnEndStyle kind, qnUInt4 ext = 0, qnUInt4 v1 = 0, qnUInt4 v2 = 0, qnUInt4 v3 = 0);

  qnUInt4 getWidth() const { return width; }
  qnEndStyle getBeginStyle() const { return beginKind; }
  qnEndStyle getEndStyle() const { return endKind; }
  qnUInt4 getBeginExt() const { return begin[0]; }
  qnUInt4 getEndExt() const { return end[0]; }
  // Value i (0 = the extension, 1 to 3 the further values) of an end.
  qnUInt4 getBeginValue(unsigned i) const { return i < 4 ? begin[i] : 0; }
  qnUInt4 getEndValue(unsigned i) const { return i < 4 ? end[i] : 0; }

  // The outline of a zero-length segment at the origin running east: for the
  // kinds other than custom the box from -begin to +end extension (truncate
  // 0, extend and chamfer half the width) by +-width/2; for the custom kind
  // the octagon of its eight values.
  void genBoundary(qnPointArray& points) const;

  bool operator==(const qnSegStyle& o) const;
  bool operator!=(const qnSegStyle& o) const { return !(*this == o); }

 private:
  qnUInt4 width = 0;
  qnEndStyle beginKind;
  qnEndStyle endKind;
  qnUInt4 begin[4] = {0, 0, 0, 0};
  qnUInt4 end[4] = {0, 0, 0, 0};
};

// The outline of a path: both sides offset by width / 2 and joined at the
// vertices where the offset lines meet; the ends extended by 0 (style 0),
// width / 2 (styles 1 and 2) or beginExt and endExt (style 3). The left side
// comes first, forward, then the right side back. A path of one point gives
// the square of the path width.
void qnPathGenBoundary(const qnPointArray& points, qnUInt4 width, int style, qnUInt4 beginExt, qnUInt4 endExt,
                       qnPointArray& outline);

}  // namespace Quillon_4
