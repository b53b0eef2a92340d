// One VIAS definition.
#include "defiVia.hpp"

#include "defiMisc.hpp"
#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// Builds up one via from separate add calls and hands it back through getters and print.
// Rectangles and polygons go into growing lists, while the pattern, the rule and the cut pattern
// each carry a given flag. Starting the next via in the same object takes both clear and setup,
// since each resets parts the other leaves alone.
constexpr int kFirstRects = 8;
constexpr int kFirstPolygons = 2;
}  // namespace

// Destroy ends in clear, which leaves the cut sizes, spacings and enclosures alone, so they are
// zeroed here.
void defiVia::Init() {
  Destroy();
  cutSizeX_ = cutSizeY_ = cutSpacingX_ = cutSpacingY_ = 0;
  botEnclosureX_ = botEnclosureY_ = topEnclosureX_ = topEnclosureY_ = 0;
}

// Texts and rectangles stay: the lowered flags keep print from showing an old pattern or rule, and
// setup empties the rectangles.
void defiVia::clear() {
  patternGiven_ = viaRuleGiven_ = cutPatternGiven_ = 0;
  rows_ = cols_ = originX_ = originY_ = 0;
  botOffsetX_ = botOffsetY_ = topOffsetX_ = topOffsetY_ = 0;
  polygons_.clear();
}

void defiVia::Destroy() {
  for (defiText* text : {&name_, &pattern_, &viaRule_, &botLayer_, &cutLayer_, &topLayer_, &cutPattern_})
    text->release();
  rects_.release();
  polygons_.release();
  clear();
}

// Does not lower the given flags or reset rows, origin, offsets and polygons. A reused object
// needs clear before new parts are added, or values of the previous via show through.
void defiVia::setup(const char* name) {
  name_.assignName(name, data_);
  pattern_.clear();
  rects_.clear();
}

void defiVia::addPattern(const char* name) {
  pattern_.assignName(name, data_);
  patternGiven_ = 1;
}

// Each call adds one rectangle, and its position in the list is the index that the getter layer
// takes.
void defiVia::addLayer(const char* layer, int xl, int yl, int xh, int yh, int mask) {
  Rect& r = rects_.append(kFirstRects);
  r.layer.assignName(layer, data_);
  r.xl = xl;
  r.yl = yl;
  r.xh = xh;
  r.yh = yh;
  r.mask = mask;
}

void defiVia::addPolygon(const char* layer, defiGeometries* points, int mask) {
  Polygon& p = polygons_.append(kFirstPolygons);
  p.layer.assign(layer);
  p.points.assign(*points);
  p.mask = mask;
}

void defiVia::addViaRule(const char* rule, int cutSizeX, int cutSizeY, const char* botLayer, const char* cutLayer,
                         const char* topLayer, int cutSpacingX, int cutSpacingY, int botEnclosureX, int botEnclosureY,
                         int topEnclosureX, int topEnclosureY) {
  viaRule_.assignName(rule, data_);
  botLayer_.assignName(botLayer, data_);
  cutLayer_.assignName(cutLayer, data_);
  topLayer_.assignName(topLayer, data_);
  cutSizeX_ = cutSizeX;
  cutSizeY_ = cutSizeY;
  cutSpacingX_ = cutSpacingX;
  cutSpacingY_ = cutSpacingY;
  botEnclosureX_ = botEnclosureX;
  botEnclosureY_ = botEnclosureY;
  topEnclosureX_ = topEnclosureX;
  topEnclosureY_ = topEnclosureY;
  viaRuleGiven_ = 1;
}

void defiVia::addRowCol(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

void defiVia::addOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
}

void defiVia::addOffset(int botX, int botY, int topX, int topY) {
  botOffsetX_ = botX;
  botOffsetY_ = botY;
  topOffsetX_ = topX;
  topOffsetY_ = topY;
}

void defiVia::addCutPattern(const char* pattern) {
  cutPattern_.assignName(pattern, data_);
  cutPatternGiven_ = 1;
}

// An index out of range returns without a report and leaves the outputs as they were, so the
// caller has to preset them or check the index first. Null outputs are skipped.
void defiVia::layer(int i, char** layer, int* xl, int* yl, int* xh, int* yh) const {
  if (!rects_.has(i)) return;
  const Rect& r = rects_[i];
  if (layer) *layer = r.layer.get();
  if (xl) *xl = r.xl;
  if (yl) *yl = r.yl;
  if (xh) *xh = r.xh;
  if (yh) *yh = r.yh;
}

char* defiVia::polygonName(int i) const {
  return defiIndexValid(data_, defMsg::ViaPolygonIndex, i, polygons_.size()) ? polygons_[i].layer.get() : nullptr;
}

// Unlike in layer, no output pointer may be null. viaRuleGiven_ is not consulted, so without a
// rule the sizes are those left from Init or from an earlier via.
void defiVia::viaRule(char** rule, int* cutSizeX, int* cutSizeY, char** botLayer, char** cutLayer, char** topLayer,
                      int* cutSpacingX, int* cutSpacingY, int* botEnclosureX, int* botEnclosureY, int* topEnclosureX,
                      int* topEnclosureY) const {
  *rule = viaRule_.get();
  *cutSizeX = cutSizeX_;
  *cutSizeY = cutSizeY_;
  *botLayer = botLayer_.get();
  *cutLayer = cutLayer_.get();
  *topLayer = topLayer_.get();
  *cutSpacingX = cutSpacingX_;
  *cutSpacingY = cutSpacingY_;
  *botEnclosureX = botEnclosureX_;
  *botEnclosureY = botEnclosureY_;
  *topEnclosureX = topEnclosureX_;
  *topEnclosureY = topEnclosureY_;
}

void defiVia::rowCol(int* rows, int* cols) const {
  *rows = rows_;
  *cols = cols_;
}

void defiVia::origin(int* x, int* y) const {
  *x = originX_;
  *y = originY_;
}

// Gives the first non-zero offset rather than 1, so compare the result with zero only: offsets 0,
// -5, 3, 0 return -5. Four zeros given by addOffset look the same as no offset.
int defiVia::hasOffset() const {
  for (int value : {botOffsetX_, botOffsetY_, topOffsetX_, topOffsetY_})
    if (value) return value;
  return 0;
}

void defiVia::offset(int* botX, int* botY, int* topX, int* topY) const {
  *botX = botOffsetX_;
  *botY = botOffsetY_;
  *topX = topOffsetX_;
  *topY = topOffsetY_;
}

void defiVia::print(FILE* f) const {
  std::fprintf(f, "via '%s'\n", defiPrintable(name()));
  if (patternGiven_) std::fprintf(f, "  pattern '%s'\n", defiPrintable(pattern()));
  for (const Rect& r : rects_) std::fprintf(f, "  layer '%s' %d,%d %d,%d\n", r.layer.get(), r.xl, r.yl, r.xh, r.yh);
  // Row and column counts, origin, offsets and cut pattern are dumped as part of the rule: without
  // addViaRule they are stored but not printed.
  if (!viaRuleGiven_) return;
  std::fprintf(f, "  viarule '%s'\n", viaRule_.get());
  std::fprintf(f, "    cutsize %d %d\n", cutSizeX_, cutSizeY_);
  std::fprintf(f, "    layers %s %s %s\n", botLayer_.get(), cutLayer_.get(), topLayer_.get());
  std::fprintf(f, "    cutspacing %d %d\n", cutSpacingX_, cutSpacingY_);
  std::fprintf(f, "    enclosure %d %d %d %d\n", botEnclosureX_, botEnclosureY_, topEnclosureX_, topEnclosureY_);
  if (hasRowCol()) std::fprintf(f, "    rowcol %d %d\n", rows_, cols_);
  if (hasOrigin()) std::fprintf(f, "    origin %d %d\n", originX_, originY_);
  if (hasOffset()) std::fprintf(f, "    offset %d %d %d %d\n", botOffsetX_, botOffsetY_, topOffsetX_, topOffsetY_);
  if (cutPatternGiven_) std::fprintf(f, "    pattern '%s'\n", defiPrintable(cutPattern()));
}

}  // namespace LefDefParser
