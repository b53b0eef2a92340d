// Union of orthogonal polygons by a left-to-right sweep line. Also reports the
// first degenerate point of the result: a one-point contact of two pieces, or a
// hole (an outline inside another).
#ifndef QN_ORTHOGONAL_POLYGONS_UNION_H
#define QN_ORTHOGONAL_POLYGONS_UNION_H

#include <memory>
#include <vector>

#include "qnBase.h"

namespace qnUtil {

// One horizontal edge of an input polygon.
struct HSegment {
  HSegment(const Quillon_4::qnPoint& a, const Quillon_4::qnPoint& b, int polygon);

  int lowerX;
  int upperX;
  int y;
  int polygon;

  // Orders segment pointers by y, then by their place in the segment list.
  struct Less {
    bool operator()(const HSegment* a, const HSegment* b) const { return a->y != b->y ? a->y < b->y : a < b; }
  };
};

struct HSegmentEndpoint {
  enum Indx { lower = 0, upper = 1 };  // where the segment starts / ends along the sweep

  const HSegment* segment;
  Indx index;

  int x() const { return index == lower ? segment->lowerX : segment->upperX; }
  bool operator<(const HSegmentEndpoint& o) const { return x() != o.x() ? x() < o.x() : segment->y < o.segment->y; }
};

struct HSegmentCollection {
  std::vector<HSegment> segments;
  std::vector<HSegmentEndpoint> endpoints;  // sorted by operator<
};

// A lower (true) or upper (false) border of a covered y-interval.
struct UnionHBorder {
  int y;
  bool lower;

  bool operator==(const UnionHBorder& o) const { return y == o.y && lower == o.lower; }
  bool operator<(const UnionHBorder& o) const { return y != o.y ? y < o.y : (!lower && o.lower); }
  bool operator>(const UnionHBorder& o) const { return o < *this; }
};

class OrthogonalPolygonsUnion {
 public:
  // Throws Exception 10069 when a polygon intersects itself or has an edge
  // that is neither horizontal nor vertical.
  explicit OrthogonalPolygonsUnion(const Quillon_4::qnArray<Quillon_4::qnPointArray>& polygons);
  ~OrthogonalPolygonsUnion();
  OrthogonalPolygonsUnion(const OrthogonalPolygonsUnion&) = delete;
  OrthogonalPolygonsUnion& operator=(const OrthogonalPolygonsUnion&) = delete;

  unsigned getNumElements() const;
  // The i-th outline, owned by this object; throws the platform's index error
  // when i is not below getNumElements().
  const Quillon_4::qnPointArray& get(unsigned i) const;
  int hasHoleOrOnePointIntersection(Quillon_4::qnPoint& point) const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace qnUtil

#endif
