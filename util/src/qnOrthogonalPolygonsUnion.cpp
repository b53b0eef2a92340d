/*
 * Computes the outlines of a union of orthogonal polygons by sweeping over their horizontal edges
 * in order of x. At each distinct x the active edges are reduced to the borders of the covered y
 * ranges, which are then matched with the chain ends left open by the previous slab: a new pair of
 * borders starts a chain, a shifted border moves an end, a vanished pair closes or joins chains.
 * The Impl constructor does all this work, and the public methods read its results. The sweep also
 * notes a corner where two regions touch in one point.
 */
#include "qnOrthogonalPolygonsUnion.h"

#include <algorithm>
#include <list>
#include <map>
#include <set>

#include "qnUtilException.h"

using Quillon_4::qnArray;
using Quillon_4::qnPoint;
using Quillon_4::qnPointArray;

namespace qnUtil {

namespace {

struct Pt {
  int x;
  int y;
};

// One growing piece of a result outline; a list, so joining chains moves no points.
using Chain = std::list<Pt>;
using BorderMap = std::map<UnionHBorder, Chain*>;

int px(const qnPoint& p) { return p.x(); }
int py(const qnPoint& p) { return p.y(); }

}  // namespace

// The height comes from a alone, so both points must have the same y. Sorting the x values makes
// the direction of the edge irrelevant.
HSegment::HSegment(const qnPoint& a, const qnPoint& b, int polygon)
    : lowerX(std::min(px(a), px(b))), upperX(std::max(px(a), px(b))), y(py(a)), polygon(polygon) {}

class OrthogonalPolygonsUnion::Impl {
 public:
  explicit Impl(const qnArray<qnPointArray>& polygons);

  std::vector<std::unique_ptr<qnPointArray>> outlines;
  bool degenerate = false;
  qnPoint degeneratePoint;

 private:
  void buildSegments(const qnArray<qnPointArray>& polygons);
  void sweep();
  void selectBorders();
  void mergeBorders(int x);
  void findHole();

  void start(int x, const UnionHBorder& b1, const UnionHBorder& b2);
  void move(int x, BorderMap::iterator m, const UnionHBorder& b);
  void splice(int x, BorderMap::iterator m1, BorderMap::iterator m2);
  void testContact(int x, const UnionHBorder& u, const UnionHBorder& v);

  HSegmentCollection coll;
  unsigned numPolygons = 0;
  // Edges that cross the current slab. The order must follow y, because selectBorders walks the
  // set in groups of equal y.
  std::set<const HSegment*, HSegment::Less> active;
  std::vector<UnionHBorder> borders;
  // One inside bit per polygon number; all bits are zero between calls of selectBorders.
  std::vector<char> insidePolygon;
  std::list<Chain> chains;  // in the order they were started
  BorderMap open;           // open ends before the current slab
  BorderMap next;           // open ends after it
};

OrthogonalPolygonsUnion::Impl::Impl(const qnArray<qnPointArray>& polygons) {
  unsigned n = polygons.getNumElements();
  for (unsigned i = 0; i < n; ++i) {
    if (polygons[i].isSelfIntersecting(1) || !polygons[i].isOrthogonal(1)) throw Exception(cInvalidOrthogonalPolygon);
  }
  // Must be set before the next two calls: buildSegments loops over it and sweep sizes
  // insidePolygon with it.
  numPolygons = n;
  buildSegments(polygons);
  sweep();
  for (Chain& chain : chains) {
    // A chain that splice joined to another one is left empty and gives no outline, so a stored
    // outline has at least one point.
    if (chain.empty()) continue;
    auto outline = std::make_unique<qnPointArray>();
    for (const Pt& p : chain) outline->append(qnPoint(p.x, p.y));
    outlines.push_back(std::move(outline));
  }
  if (!degenerate) findHole();
}

void OrthogonalPolygonsUnion::Impl::buildSegments(const qnArray<qnPointArray>& polygons) {
  unsigned total = 0;
  for (unsigned i = 0; i < numPolygons; ++i) total += polygons[i].getNumElements();
  coll.segments.reserve(total / 2 + 1);
  qnPointArray ring;
  for (unsigned i = 0; i < numPolygons; ++i) {
    polygons[i].compress(ring, 1);
    unsigned count = ring.getNumElements();
    if (count < 2) continue;
    unsigned first = 0;
    // Horizontal and vertical edges must alternate in the ring. If the first edge is vertical, the
    // closing edge is horizontal: (0,0) (0,5) (10,5) (10,0) gives the closing edge at y 0, then
    // the pair starting at index 1, at y 5.
    if (py(ring[0]) != py(ring[1])) {
      coll.segments.emplace_back(ring[0], ring[count - 1], static_cast<int>(i));
      first = 1;
    }
    for (unsigned k = first; k + 1 < count; k += 2)
      coll.segments.emplace_back(ring[k], ring[k + 1], static_cast<int>(i));
  }
  coll.endpoints.reserve(coll.segments.size() * 2);
  // Addresses are taken after the last segment is added, since growth of the container could move
  // them; active keeps the same pointers.
  for (const HSegment& s : coll.segments) {
    coll.endpoints.push_back({&s, HSegmentEndpoint::lower});
    coll.endpoints.push_back({&s, HSegmentEndpoint::upper});
  }
  std::stable_sort(coll.endpoints.begin(), coll.endpoints.end());
}

void OrthogonalPolygonsUnion::Impl::sweep() {
  insidePolygon.assign(numPolygons, 0);
  const auto& eps = coll.endpoints;
  for (size_t g = 0; g < eps.size();) {
    int x = eps[g].x();
    size_t end = g;
    // Applies every endpoint at this x before borders are chosen, so they describe the slab that
    // begins here. When the set runs empty there are no borders, and mergeBorders closes the open
    // ends.
    for (; end < eps.size() && eps[end].x() == x; ++end) {
      if (eps[end].index == HSegmentEndpoint::upper)
        active.erase(eps[end].segment);
      else
        active.insert(eps[end].segment);
    }
    selectBorders();
    mergeBorders(x);
    g = end;
  }
}

void OrthogonalPolygonsUnion::Impl::selectBorders() {
  borders.clear();
  unsigned inside = 0;
  for (auto it = active.begin(); it != active.end();) {
    int y = (*it)->y;
    // The count is tested before and after a whole group of equal y, so touching polygons merge.
    // With ranges 0 to 10 and 10 to 20, the group at 10 drops one and enters the other, leaving
    // the borders 0 and 20.
    if (inside == 0) borders.push_back({y, true});
    for (; it != active.end() && (*it)->y == y; ++it) {
      char& bit = insidePolygon[(*it)->polygon];
      bit = !bit;
      if (bit)
        ++inside;
      else
        --inside;
    }
    if (inside == 0) borders.push_back({y, false});
  }
  // Clear only the bits this walk touched, so a slab costs its active
  // segments and not the number of polygons.
  for (const HSegment* s : active) insidePolygon[s->polygon] = 0;
}

// Walks the open ends (old map, consumed as it goes) and the new borders
// together; the ends after this slab collect in a second map, so a border added
// in this step is never taken for an open end of the previous one.
void OrthogonalPolygonsUnion::Impl::mergeBorders(int x) {
  next.clear();
  size_t bi = 0;
  while (!open.empty() || bi < borders.size()) {
    auto m = open.begin();
    // No borders are left, so the remaining open ends are closed in neighbouring pairs; splice
    // removes both from the old map, which ends the loop.
    if (bi == borders.size()) {
      auto m2 = std::next(m);
      if (m2 == open.end()) break;  // unpaired end: only possible on invalid input
      splice(x, m, m2);
      continue;
    }
    const UnionHBorder& b = borders[bi];
    if (m == open.end()) {
      if (bi + 1 == borders.size()) break;
      start(x, b, borders[bi + 1]);
      bi += 2;
      continue;
    }
    if (m->first < b) {
      auto m2 = std::next(m);
      if (m2 != open.end()) testContact(x, m2->first, b);
      // Two open ends below b mean that the range or gap between them stops at x. A single one has
      // shifted to b.
      if (m2 != open.end() && m2->first < b) {
        splice(x, m, m2);
      } else {
        move(x, m, b);
        ++bi;
      }
    } else if (b < m->first) {
      bool hasB2 = bi + 1 < borders.size();
      if (hasB2) testContact(x, m->first, borders[bi + 1]);
      // Two borders below the open end begin something new. With open ends 0 and 10 and borders 0,
      // 3, 7 and 10, the pair 3 and 7 starts a chain for the gap.
      if (hasB2 && borders[bi + 1] < m->first) {
        start(x, b, borders[bi + 1]);
        bi += 2;
      } else {
        move(x, m, b);
        ++bi;
      }
    } else {
      // The border runs straight on, so it gets no point and just passes to the next map.
      next[b] = m->second;
      open.erase(m);
      ++bi;
    }
  }
  open.swap(next);
  next.clear();
}

void OrthogonalPolygonsUnion::Impl::start(int x, const UnionHBorder& b1, const UnionHBorder& b2) {
  chains.emplace_back();
  // The pointer stays valid while more chains are added because chains is a std::list.
  Chain* chain = &chains.back();
  chain->push_front({x, b1.y});
  chain->push_back({x, b2.y});
  next[b1] = chain;
  next[b2] = chain;
}

void OrthogonalPolygonsUnion::Impl::move(int x, BorderMap::iterator m, const UnionHBorder& b) {
  Chain* chain = m->second;
  int my = m->first.y;
  // The end to extend is recognised by its y. An end at 5 that shifts to 8 at x 4 gains (4,5) and
  // then (4,8), the two corners of the step.
  if (!chain->empty() && chain->front().y == my) {
    chain->push_front({x, my});
    chain->push_front({x, b.y});
  } else {
    chain->push_back({x, my});
    chain->push_back({x, b.y});
  }
  next[b] = chain;
  open.erase(m);
}

void OrthogonalPolygonsUnion::Impl::splice(int x, BorderMap::iterator m1, BorderMap::iterator m2) {
  Chain* c1 = m1->second;
  Chain* c2 = m2->second;
  int y1 = m1->first.y;
  int y2 = m2->first.y;
  open.erase(m1);
  open.erase(m2);
  // Both ends belong to one chain, so the outline is complete. A rectangle from (0,0) to (10,5)
  // starts as (0,0) (0,5) and closes as (10,0) (0,0) (0,5) (10,5).
  if (c1 == c2) {
    c1->push_front({x, y1});
    c1->push_back({x, y2});
    return;
  }
  if (c2->empty() || c1->empty()) return;  // only possible on invalid input
  // The far end of c2 may already have moved into this slab's map or still
  // wait in the old one; re-point whichever entry holds it.
  int farY = c2->back().y == y2 ? c2->front().y : c2->back().y;
  bool repointed = false;
  for (bool lower : {false, true}) {
    for (BorderMap* map : {&next, &open}) {
      auto it = map->find({farY, lower});
      // Borders of different chains can share a y, so the chain is compared too. Without the new
      // pointer the far end would refer to c2, which the join empties.
      if (it != map->end() && it->second == c2) {
        it->second = c1;
        repointed = true;
        break;
      }
    }
    if (repointed) break;
  }
  // The two new points must become neighbours, as they form the vertical edge at x. Ends meeting
  // front to front need c2 reversed, back to back need c1 reversed, and back to front need
  // neither.
  if (c1->front().y == y1) {
    c2->push_front({x, y2});
    c1->push_front({x, y1});
    c2->reverse();
    c1->splice(c1->begin(), *c2);
  } else if (c2->back().y == y2) {
    c2->push_back({x, y2});
    c1->push_back({x, y1});
    c1->reverse();
    c1->splice(c1->begin(), *c2);
  } else {
    c2->push_front({x, y2});
    c1->push_back({x, y1});
    c1->splice(c1->end(), *c2);
  }
}

void OrthogonalPolygonsUnion::Impl::testContact(int x, const UnionHBorder& u, const UnionHBorder& v) {
  // Equal y with opposite sides means one region ends where another begins. Squares (0,0)-(5,5)
  // and (5,5)-(10,10) meet this way at (5,5). The first contact found is the one kept.
  if (degenerate || u.y != v.y || u.lower == v.lower) return;
  degenerate = true;
  degeneratePoint = qnPoint(x, u.y);
}

void OrthogonalPolygonsUnion::Impl::findHole() {
  for (size_t i = 0; i < outlines.size(); ++i) {
    for (size_t j = i + 1; j < outlines.size(); ++j) {
      // Outlines follow the order in which their chains started; the first point of a later one is
      // tested against the earlier one.
      const qnPoint& first = (*outlines[j])[0];
      if (outlines[i]->contains(first, 0)) {
        degenerate = true;
        degeneratePoint = first;
        return;
      }
    }
  }
}

OrthogonalPolygonsUnion::OrthogonalPolygonsUnion(const qnArray<qnPointArray>& polygons)
    : impl(std::make_unique<Impl>(polygons)) {}

OrthogonalPolygonsUnion::~OrthogonalPolygonsUnion() = default;

unsigned OrthogonalPolygonsUnion::getNumElements() const { return static_cast<unsigned>(impl->outlines.size()); }

const qnPointArray& OrthogonalPolygonsUnion::get(unsigned i) const {
  if (i >= impl->outlines.size()) throw Quillon_4::qnError(103, i, getNumElements());
  return *impl->outlines[i];
}

// The point is written only when the result is 1; otherwise the caller's value stays as it was.
int OrthogonalPolygonsUnion::hasHoleOrOnePointIntersection(qnPoint& point) const {
  if (!impl->degenerate) return 0;
  point = impl->degeneratePoint;
  return 1;
}

}  // namespace qnUtil
