// The STYLES section as segment styles per direction, and the default
// segment styles of wires that name no STYLE.
#include <cmath>
#include <cstdint>

#include "defiMisc.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// The key style x 8 + direction stays inside 32 bits only for these numbers.
constexpr int kMaxStyleNumber = (1 << 29) - 1;

// Style 3 with direction 6 gives 30. The mask wraps directions past 7, so direction 8 is stored as
// 0 and cannot spill into the next style's keys.
unsigned styleKey(int number, int direction) { return static_cast<unsigned>(number) * 8u + (direction & 7); }

// The extent of the points toward direction k (0 east, counted
// counter-clockwise in steps of 45 degrees), at least 0.
std::int64_t extent(const qnPointArray& points, int k) {
  // Starting at 0 keeps the result from going negative when all points lie on the far side.
  std::int64_t best = 0;
  for (const qnPoint& p : points) {
    // Widened to 64 bits so that the sums and negations below cannot overflow.
    const std::int64_t x = p.x();
    const std::int64_t y = p.y();
    std::int64_t v = 0;
    switch (k & 7) {
      case 0: v = x; break;
      // Diagonal extents are plain sums, not divided by the square root of 2: the point (10, 10)
      // reaches 20 toward direction 1.
      case 1: v = x + y; break;
      case 2: v = y; break;
      case 3: v = y - x; break;
      case 4: v = -x; break;
      case 5: v = -x - y; break;
      case 6: v = -y; break;
      default: v = x - y; break;
    }
    if (v > best) best = v;
  }
  return best;
}

qnUInt4 u4(std::int64_t v) { return static_cast<qnUInt4>(v); }

}  // namespace

DefInStyle::DefInStyle(DefIn& frame) : styles(2048), defIn(frame) {}

DefInStyle::~DefInStyle() = default;

void DefInStyle::init() { styles.clear(); }

// Reduces the polygon to its distinct corners, then stores one style per wire direction: two
// opposite directions for a two-point shape, all eight otherwise.
void DefInStyle::parse(defiStyles* entry) {
  const int number = entry->style();
  // Number 2^29 times 8 would wrap to 0 and collide with the keys of style 0.
  if (number < 0 || number > kMaxStyleNumber) throw LefDefError(cDefStyleNotDefined, number);
  const defiPointList list = entry->getPolygon();
  qnPointArray kept;
  for (int i = 0; i < list.numPoints; ++i) {
    const qnPoint p = defIn.toDBU(list.x[i], list.y[i], "STYLES point");
    bool seen = false;
    // Compares with every point kept so far, so a closing point that repeats the first one is
    // dropped too.
    for (const qnPoint& q : kept) seen = seen || q == p;
    if (!seen) kept.append(p);
  }
  qnPointArray points;
  kept.compress(points, true);

  if (points.getNumElements() == 2) {
    defIn.warn(LefDefError(cDefStyleTwoPoints, number));
    const qnPoint a = points[0];
    const qnPoint b = points[1];
    const std::int64_t dx = static_cast<std::int64_t>(a.x()) - b.x();
    const std::int64_t dy = static_cast<std::int64_t>(a.y()) - b.y();
    std::int64_t width = 0;
    int first = 0;
    if (dx == 0) {
      width = dy < 0 ? -dy : dy;
      first = cWestDirection;  // keys 8s + 4 and 8s + 0
    } else if (dy == 0) {
      width = dx < 0 ? -dx : dx;
      first = cNorthDirection;  // keys 8s + 2 and 8s + 6
    } else {
      // Uses the same undivided measure as extent: the points (-5, 5) and (5, -5) give 20, just as
      // the sum of extents toward directions 3 and 7 would.
      width = 2 * (dx < 0 ? -dx : dx);
      // A line falling to the right lies across wires that run north-east or south-west.
      const bool fallsRight = (b.x() < a.x() && b.y() > a.y()) || (b.x() > a.x() && b.y() < a.y());
      first = fallsRight ? cNorthEastDirection : cNorthWestDirection;
    }
    const qnSegStyle style(u4(width));
    styles.insert(styleKey(number, first), style);
    // The opposite direction shares the style; for west, 4 + 4 is wrapped to 0 by styleKey.
    styles.insert(styleKey(number, first + 4), style);
    return;
  }

  std::int64_t ext[8];
  for (int k = 0; k < 8; ++k) ext[k] = extent(points, k);
  // The mask also wraps negative indexes: direction 0 minus 2 becomes 6.
  const auto at = [&](int k) { return ext[k & 7]; };
  static constexpr int kOrder[8] = {2, 3, 4, 5, 6, 7, 0, 1};
  for (int d : kOrder) {
    // The width is the reach to both sides of the wire. For a square from -50 to 50, direction 0
    // gets 50 + 50 = 100 and direction 1 gets 100 + 100 = 200.
    qnSegStyle style(u4(at(d + 2) + at(d - 2)));
    // The begin end faces backward and is built around d + 4, the other end around d. For an
    // eastward wire the begin takes west, south-west, north-west and north.
    style.setBeginStyle(qncCustomEndStyle, u4(at(d + 4)), u4(at(d + 5)), u4(at(d + 3)), u4(at(d + 2)));
    style.setEndStyle(qncCustomEndStyle, u4(at(d)), u4(at(d + 1)), u4(at(d - 1)), u4(at(d - 2)));
    styles.insert(styleKey(number, d), style);
  }
}

void DefInStyle::getDefaultStyle(unsigned layer, const char* netName, qnPoint point, qnConstraintGroup* rules,
                                 DirectionEnum d, int beginGiven, int endGiven, unsigned beginExt, unsigned endExt,
                                 qnSegStyle& style) {
  int w = defIn.getRoutingWidth(rules, layer, d, 0);
  if (w & 1) {
    const qnPhysicalLayer* l = defIn.getLayer(layer);
    const qnString layerName = l ? l->getName() : qnString();
    // The text shows the point before the width.
    defIn.warn(LefDefError(cDefOddDefaultWidth, netName ? netName : "", layerName, static_cast<double>(point.x()),
                           static_cast<double>(point.y()), w));
    // An odd width has no whole half, so 141 is used as 140 after the warning.
    w -= 1;
  }
  // Odd directions are the diagonals. Their ends follow from the width alone; the extensions
  // passed in are not used for them.
  if (d & 1) {
    getDefaultDiagStyle(static_cast<unsigned>(w), d, style);
    return;
  }
  const int p = defIn.getRoutingWidth(rules, layer, d, 1) & ~1;
  qnEndStyle beginKind;
  qnEndStyle endKind;
  unsigned begin = beginExt;
  unsigned end = endExt;
  // With w = 200 and p = 140, an end without a given extension gets 70. A given extension is kept
  // as it is.
  if (p < w) {
    beginKind = endKind = qncVariableEndStyle;
    if (!beginGiven) begin = static_cast<unsigned>(p / 2);
    if (!endGiven) end = static_cast<unsigned>(p / 2);
  } else {
    beginKind = beginGiven ? qncVariableEndStyle : qncExtendEndStyle;
    endKind = endGiven ? qncVariableEndStyle : qncExtendEndStyle;
    // An extension without its given flag has no place in an extend end, so it is refused before
    // style is touched.
    if (beginExt && !beginGiven) throw qnDesignError(qncBeginExtNeedsVariable);
    if (endExt && !endGiven) throw qnDesignError(qncEndExtNeedsVariable);
  }
  style = qnSegStyle(static_cast<qnUInt4>(w));
  style.setBeginStyle(beginKind, begin);
  style.setEndStyle(endKind, end);
}

// Describes an octagon by its half width h along the axes and its reach q along the diagonals, in
// the undivided measure of extent. For width 100 on a grid of 5, 100 / 7.07 rounds up to 15 steps,
// so q is 75 and h is 50.
void DefInStyle::getDefaultDiagStyle(unsigned width, DirectionEnum d, qnSegStyle& style) {
  const double g = defIn.tech ? static_cast<double>(defIn.tech->getDefaultManufacturingGrid()) : 0.0;
  const qnUInt4 h = static_cast<qnUInt4>(std::ceil(width / 2.0));
  // Without a grid there is no diagonal step to round to.
  const double e = g > 0 ? std::ceil(width / (1.4142135623730951 * g)) : 0.0;
  const qnUInt4 q = static_cast<qnUInt4>(std::ceil((e * g * 2) / 2));
  // Ends alternate between diagonal and axis extents, so q and h trade places between odd and even
  // directions.
  if (d & 1) {
    style = qnSegStyle(2 * q);
    style.setBeginStyle(qncCustomEndStyle, q, h, h, q);
    style.setEndStyle(qncCustomEndStyle, q, h, h, q);
  } else {
    style = qnSegStyle(2 * h);
    style.setBeginStyle(qncCustomEndStyle, h, q, q, h);
    style.setEndStyle(qncCustomEndStyle, h, q, q, h);
  }
}

}  // namespace qnLefDef
