// STYLES entries: the custom end shapes of path segments, found by a hash of
// their fields so that each segment costs one look-up.
#include <cmath>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The largest unsigned value cannot collide with a real style number, and write() ignores it
// because it is beyond the end of the table.
constexpr unsigned kNoStyle = ~0u;

bool isCustom(qnEndStyle kind) { return static_cast<qnEndStyleEnum>(kind) == qncCustomEndStyle; }

// The style with both ends custom for the direction; true when an end was
// adjusted.
bool customForm(const qnSegStyle& style, DirectionEnum dir, qnSegStyle& custom) {
  // Starts from a style that has only the width, so nothing is left over from the caller's object
  // before getCustomStyle fills in the ends.
  custom = qnSegStyle(style.getWidth());
  return LefDefBase::getCustomStyle(style, dir, custom);
}

}  // namespace

// Takes in the width, both end kinds and the four values of each end. Mixing depends on order, so
// a style and its mirror image normally hash differently.
std::size_t DefOutStyle::StyleHash::operator()(const qnSegStyle& s) const {
  std::size_t h = std::hash<qnUInt4>()(s.getWidth());
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(static_cast<qnEndStyleEnum>(s.getBeginStyle())));
  mix(static_cast<std::size_t>(static_cast<qnEndStyleEnum>(s.getEndStyle())));
  for (unsigned i = 0; i < 4; ++i) {
    mix(s.getBeginValue(i));
    mix(s.getEndValue(i));
  }
  return h;
}

DefOutStyle::DefOutStyle(DefOut& frame) : defOut(frame) {}
DefOutStyle::~DefOutStyle() = default;

// Compares coordinates exactly, so a segment that is off an axis by one unit already counts as
// diagonal: (0,0) to (10,1) is north-east. A segment of zero length comes out as north.
DirectionEnum DefOutStyle::getDirection(const qnPoint& begin, const qnPoint& end) {
  if (end.x() == begin.x()) return end.y() < begin.y() ? cSouthDirection : cNorthDirection;
  if (end.x() < begin.x()) {
    if (end.y() == begin.y()) return cWestDirection;
    return end.y() < begin.y() ? cSouthWestDirection : cNorthWestDirection;
  }
  if (end.y() == begin.y()) return cEastDirection;
  return end.y() > begin.y() ? cNorthEastDirection : cSouthEastDirection;
}

// Numbers the styles in the order in which the top block yields its path segments. It has to run
// before findStyle, which only looks up and never adds.
void DefOutStyle::init() {
  qnBlock* top = defOut.design ? defOut.design->getTopBlock() : nullptr;
  if (!top) return;
  qnIter<qnShape> shapes(top->getShapes());
  qnSegStyle style;
  qnPoint begin;
  qnPoint end;
  while (qnShape* shape = shapes.getNext()) {
    if (shape->getType() != qncPathSegType) continue;
    const qnPathSeg* seg = static_cast<const qnPathSeg*>(shape);
    seg->getStyle(style);
    seg->getPoints(begin, end);
    addStyle(style, getDirection(begin, end));
  }
}

bool DefOutStyle::isDefaultStyle(const qnSegStyle& style, DirectionEnum dir) const {
  const qnEndStyleEnum b = style.getBeginStyle();
  const qnEndStyleEnum e = style.getEndStyle();
  // The low bit of the enum value picks the rule, so the numbering of DirectionEnum matters here.
  // The comparison with qncVariableEndStyle leans on enum order in the same way.
  if ((static_cast<int>(dir) & 1) == 0) {
    if (b <= qncVariableEndStyle && e <= qncVariableEndStyle) return true;
    // A custom end still counts as default when the outline of the style comes down to two points.
    if (isCustom(b) || isCustom(e)) {
      qnPointArray points;
      LefDefBase::getStylePolygon(style, points);
      return points.getNumElements() == 2;
    }
    return false;
  }
  if (!isCustom(b) || !isCustom(e)) return false;
  const qnUInt4 width = style.getWidth();
  // A technology without a grid is on the database unit grid.
  qnUInt4 grid = defOut.tech ? defOut.tech->getDefaultManufacturingGrid() : 0;
  if (!grid) grid = 1;
  // The end values expected for this width: half of it rounded up, and the width over twice the
  // root of two, rounded down to a grid multiple. Width 100 on grid 10 gives f = 50, k =
  // floor(3.53) = 3 and g = 30, so both ends must read 50, 30, 30, 50.
  const qnUInt4 f = (width + 1) / 2;
  const double k = std::floor(width / (2 * 1.4142135623730951 * grid));
  const qnUInt4 g = static_cast<qnUInt4>(grid * k);
  const qnUInt4 expected[4] = {f, g, g, f};
  for (unsigned i = 0; i < 4; ++i)
    if (style.getBeginValue(i) != expected[i] || style.getEndValue(i) != expected[i]) return false;
  return true;
}

// Applies the same default test and the same custom form as addStyle. The two must stay in step,
// or a style that was added would not be found again.
unsigned DefOutStyle::findStyle(const qnSegStyle& style, DirectionEnum dir) {
  if (styles.empty() || isDefaultStyle(style, dir)) return kNoStyle;
  qnSegStyle custom;
  customForm(style, dir, custom);
  const auto found = numbers.find(custom);
  return found == numbers.end() ? kNoStyle : found->second;
}

unsigned DefOutStyle::addStyle(const qnSegStyle& style, DirectionEnum dir) {
  if (isDefaultStyle(style, dir)) return kNoStyle;
  qnSegStyle custom;
  const bool adjusted = customForm(style, dir, custom);
  // The number is the table size before the insert, so it is also the index into styles and
  // adjustedWarned, which grow together. A repeated style keeps its first number, as emplace
  // leaves an existing entry alone.
  auto [at, added] = numbers.emplace(custom, static_cast<unsigned>(styles.size()));
  if (added) {
    styles.push_back(custom);
    adjustedWarned.push_back(0);
  }
  const unsigned number = at->second;
  // The flag is kept per style number, so many segments that share an adjusted style give one
  // warning.
  if (adjusted && !adjustedWarned[number]) {
    defOut.warn(LefDefError(50181, static_cast<int>(number)));
    adjustedWarned[number] = 1;
  }
  return number;
}

// An outline of fewer than three points is filled up to three with ( * * ), which in DEF repeats
// the previous coordinates. Two points therefore get one such pair.
void DefOutStyle::write(unsigned index) {
  if (index >= styles.size()) return;
  qnPointArray points;
  LefDefBase::getStylePolygon(styles[index], points);
  defOut.output("- STYLE %i", static_cast<int>(index));
  for (qnUInt4 i = 0; i < points.getNumElements(); ++i) defOut.outNoIndent(" ( %i %i )", points[i].x(), points[i].y());
  for (qnUInt4 i = points.getNumElements(); i < 3; ++i) defOut.outNoIndent(" ( * * )");
  defOut.outNoIndent(" ;\n");
}

}  // namespace qnLefDef
