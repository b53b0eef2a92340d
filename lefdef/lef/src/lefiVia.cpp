/*
 * Holds a via as a list of layers, each with rectangles and polygons, together with its foreign
 * reference, via rule, properties and flags. setName() starts a via, addLayer() opens a layer, and
 * shapes then go to the layer opened last. Clearing empties the layers but keeps the objects, so
 * the next via can reuse them. Getters check the layer index in the via first and the shape index
 * in the layer after that. Copies made by clone() share no shape memory with the source.
 */
#include "lefiVia.hpp"

#include <initializer_list>

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

namespace {

// The point arrays go before the record, because their pointers are read from it.
void releasePolygon(lefiGeomPolygon* polygon) {
  lefFree(polygon->x);
  lefFree(polygon->y);
  lefFree(polygon);
}

// Copies the record and both point arrays, so that each copy can be released on its own. With no
// points, the arrays of the copy are null.
lefiGeomPolygon* copyPolygon(const lefiGeomPolygon& polygon) {
  auto* copy = static_cast<lefiGeomPolygon*>(lefMalloc(sizeof(lefiGeomPolygon)));
  *copy = lefiGeomPolygon{polygon.numPoints, lefiNewCopy(polygon.x, polygon.numPoints),
                          lefiNewCopy(polygon.y, polygon.numPoints), polygon.mask};
  return copy;
}

}  // namespace

lefiViaLayer::lefiViaLayer() { Init(); }

lefiViaLayer::~lefiViaLayer() { Destroy(); }

void lefiViaLayer::Init() {
  name_.init(0);
  numRects_ = numPolys_ = 0;
  // Rectangles and polygons have separate counts and capacities, each shared by the columns of its
  // group.
  lefiAllocateColumns(rectsAllocated_, 2, rectMasks_, xl_, yl_, xh_, yh_);
  lefiAllocateColumns(polysAllocated_, 2, polyMasks_, polygons_);
}

// Frees the polygons, which are separate allocations, while rectangles live in the columns and
// vanish with the count. Name and arrays stay for reuse.
void lefiViaLayer::clear() {
  for (int i = 0; i < numPolys_; ++i) releasePolygon(polygons_[i]);
  numPolys_ = 0;
  numRects_ = 0;
}

void lefiViaLayer::Destroy() {
  // Runs first because the polygons can be reached only through the column freed below.
  clear();
  lefiFreeColumns(rectsAllocated_, rectMasks_, xl_, yl_, xh_, yh_);
  lefiFreeColumns(polysAllocated_, polyMasks_, polygons_);
  name_.release();
}

void lefiViaLayer::setName(const char* name) { name_.setCase(name); }

void lefiViaLayer::addRect(int mask, double xl, double yl, double xh, double yh) {
  // All five columns grow in one step, so a single index is valid in each of them. With 2 rows of
  // room at the start, the third rectangle triggers the growth.
  lefiReserveRow(numRects_, rectsAllocated_, rectMasks_, xl_, yl_, xh_, yh_);
  rectMasks_[numRects_] = mask;
  xl_[numRects_] = xl;
  yl_[numRects_] = yl;
  xh_[numRects_] = xh;
  yh_[numRects_] = yh;
  numRects_ += 1;
}

void lefiViaLayer::addPoly(int mask, lefiGeometries* geometries) {
  // The grammar's list holds the one polygon; any other list gives nothing.
  if (!geometries || geometries->numItems() < 1 || geometries->itemType(0) != lefiGeomPolygonE) return;
  // The pointer is stored as it is and freed later by clear(), so from here on the layer owns the
  // polygon and its point arrays.
  lefiGeomPolygon* polygon = geometries->getPolygon(0);
  lefiReserveRow(numPolys_, polysAllocated_, polyMasks_, polygons_);
  polyMasks_[numPolys_] = mask;
  polygons_[numPolys_] = polygon;
  numPolys_ += 1;
}

// Returns a new layer that the caller owns. Shapes are added in their old order, so indexes match
// those of the source.
lefiViaLayer* lefiViaLayer::clone() const {
  lefiViaLayer* copy = lefiMake<lefiViaLayer>();
  copy->name_.copy(name_);
  for (int i = 0; i < numRects_; ++i) copy->addRect(rectMasks_[i], xl_[i], yl_[i], xh_[i], yh_[i]);
  for (int i = 0; i < numPolys_; ++i) {
    // The row is added by hand because addPoly() takes a geometry list, not a single polygon. The
    // copy starts empty, so i equals its count on each pass.
    lefiReserveRow(copy->numPolys_, copy->polysAllocated_, copy->polyMasks_, copy->polygons_);
    copy->polyMasks_[i] = polyMasks_[i];
    copy->polygons_[i] = copyPolygon(*polygons_[i]);
    copy->numPolys_ += 1;
  }
  return copy;
}

// These two checks report a bad index themselves, so the getters below just choose a fallback: 0
// for numbers and null for a polygon.
bool lefiViaLayer::rectIndexOk(int index) const { return lefiIndexOk(lefMsgViaLayerRectIndex, index, numRects_); }

bool lefiViaLayer::polyIndexOk(int index) const { return lefiIndexOk(lefMsgViaLayerPolygonIndex, index, numPolys_); }

double lefiViaLayer::xl(int index) const { return rectIndexOk(index) ? xl_[index] : 0; }

double lefiViaLayer::yl(int index) const { return rectIndexOk(index) ? yl_[index] : 0; }

double lefiViaLayer::xh(int index) const { return rectIndexOk(index) ? xh_[index] : 0; }

double lefiViaLayer::yh(int index) const { return rectIndexOk(index) ? yh_[index] : 0; }

int lefiViaLayer::rectColorMask(int index) const { return rectIndexOk(index) ? rectMasks_[index] : 0; }

int lefiViaLayer::polyColorMask(int index) const { return polyIndexOk(index) ? polyMasks_[index] : 0; }

// The layer keeps ownership; the pointer is dead after clear() or Destroy().
lefiGeomPolygon* lefiViaLayer::getPolygon(int index) const { return polyIndexOk(index) ? polygons_[index] : nullptr; }

lefiVia::lefiVia() { Init(); }

lefiVia::~lefiVia() { Destroy(); }

void lefiVia::Init() {
  name_.init(16);
  props_.init(0, 1, lefMsgViaPropIndex);
  layers_.init(3);
  // name_ is prepared separately with 16, the other texts with 0. All must be ready before clear()
  // resets them.
  for (lefiTextField* text : {&foreign_, &viaRule_, &botLayer_, &cutLayer_, &topLayer_, &pattern_}) text->init(0);
  resistance_ = 0;
  clear();
}

// Brings the object back to an unnamed via with no flags set. Resistance and foreign point keep
// their old numbers, which their flags hide; the via rule numbers have no flag and are zeroed
// instead.
void lefiVia::clear() {
  name_.reset();
  foreign_.reset();
  foreignOrient_ = -1;
  hasDefault_ = hasGenerated_ = hasResistance_ = hasForeignPnt_ = hasTopOfStack_ = 0;
  props_.clear();
  // The layers are emptied before the rewind, while count() still covers them. Without this, a
  // layer reused by addLayer() would bring back shapes of the previous via.
  for (int i = 0; i < layers_.count(); ++i) layers_.at(i)->clear();
  layers_.rewind();
  for (lefiTextField* text : {&viaRule_, &botLayer_, &cutLayer_, &topLayer_, &pattern_}) text->reset();
  xCutSize_ = yCutSize_ = xCutSpacing_ = yCutSpacing_ = 0;
  xBotEnc_ = yBotEnc_ = xTopEnc_ = yTopEnc_ = 0;
  numRows_ = numCols_ = 0;
  xOffset_ = yOffset_ = xBotOffset_ = yBotOffset_ = xTopOffset_ = yTopOffset_ = 0;
}

void lefiVia::Destroy() {
  // Puts the via in its empty state before the layers, properties and texts give up their memory.
  clear();
  layers_.release();
  props_.release();
  for (lefiTextField* text : {&name_, &foreign_, &viaRule_, &botLayer_, &cutLayer_, &topLayer_, &pattern_}) {
    text->release();
  }
}

// Must be the first call for a via, since it wipes all that was set before. Kind 1 marks a default
// via and 2 a generated one; any other value leaves both flags at 0.
void lefiVia::setName(const char* name, int kind) {
  clear();
  hasDefault_ = kind == 1 ? 1 : 0;
  hasGenerated_ = kind == 2 ? 1 : 0;
  name_.setCase(name);
}

// A kept layer was emptied by clear().
void lefiVia::addLayer(const char* name) { layers_.next()->setName(name); }

// Goes to the layer opened last, so addLayer() must have been called since the via was started.
void lefiVia::addRectToLayer(int mask, double xl, double yl, double xh, double yh) {
  layers_.last()->addRect(mask, xl, yl, xh, yh);
}

void lefiVia::addPolyToLayer(int mask, lefiGeometries* geometries) { layers_.last()->addPoly(mask, geometries); }

void lefiVia::setResistance(double value) {
  resistance_ = value;
  hasResistance_ = 1;
}

void lefiVia::setTopOfStack() { hasTopOfStack_ = 1; }

// The point is stored even when hasPoint is 0; readers have to test the flag, as print() does,
// before using x and y.
void lefiVia::setForeign(const char* name, int hasPoint, double x, double y, int orient) {
  foreign_.setCase(name);
  hasForeignPnt_ = hasPoint;
  foreignX_ = x;
  foreignY_ = y;
  foreignOrient_ = orient;
}

// The rule and layer names are stored with set(), not setCase() as for the via's own name, so
// their case is not folded here.
void lefiVia::setViaRule(const char* ruleName, double xCutSize, double yCutSize, const char* botLayer,
                         const char* cutLayer, const char* topLayer, double xCutSpacing, double yCutSpacing,
                         double xBotEnc, double yBotEnc, double xTopEnc, double yTopEnc) {
  viaRule_.set(ruleName);
  xCutSize_ = xCutSize;
  yCutSize_ = yCutSize;
  botLayer_.set(botLayer);
  cutLayer_.set(cutLayer);
  topLayer_.set(topLayer);
  xCutSpacing_ = xCutSpacing;
  yCutSpacing_ = yCutSpacing;
  xBotEnc_ = xBotEnc;
  yBotEnc_ = yBotEnc;
  xTopEnc_ = xTopEnc;
  yTopEnc_ = yTopEnc;
}

void lefiVia::setRowCol(int rows, int cols) {
  numRows_ = rows;
  numCols_ = cols;
}

void lefiVia::setOrigin(double x, double y) {
  xOffset_ = x;
  yOffset_ = y;
}

// No flag is raised; hasOffset() works from the values themselves.
void lefiVia::setOffset(double xBot, double yBot, double xTop, double yTop) {
  xBotOffset_ = xBot;
  yBotOffset_ = yBot;
  xTopOffset_ = xTop;
  yTopOffset_ = yTop;
}

void lefiVia::setPattern(const char* pattern) { pattern_.set(pattern); }

// An offset of four zeros counts as none, while 0, 0, 0.1, 0 gives 1. The origin from setOrigin()
// plays no part.
int lefiVia::hasOffset() const {
  return xBotOffset_ != 0 || yBotOffset_ != 0 || xTopOffset_ != 0 || yTopOffset_ != 0 ? 1 : 0;
}

// Copies field by field into a new via that the caller owns. A field added to the class has to be
// added here as well as in clear(), or copies would lack it and reused objects would keep stale
// values.
lefiVia* lefiVia::clone() const {
  lefiVia* copy = lefiMake<lefiVia>();
  copy->name_.copy(name_);
  copy->hasDefault_ = hasDefault_;
  copy->hasGenerated_ = hasGenerated_;
  copy->hasResistance_ = hasResistance_;
  copy->hasForeignPnt_ = hasForeignPnt_;
  copy->hasTopOfStack_ = hasTopOfStack_;
  copy->props_.copy(props_);
  // Each layer is cloned with its polygons, so either via can be cleared without touching the
  // other.
  for (int i = 0; i < layers_.count(); ++i) copy->layers_.add(layers_.at(i)->clone());
  copy->resistance_ = resistance_;
  copy->foreign_.copy(foreign_);
  copy->foreignX_ = foreignX_;
  copy->foreignY_ = foreignY_;
  copy->foreignOrient_ = foreignOrient_;
  copy->viaRule_.copy(viaRule_);
  copy->xCutSize_ = xCutSize_;
  copy->yCutSize_ = yCutSize_;
  copy->botLayer_.copy(botLayer_);
  copy->cutLayer_.copy(cutLayer_);
  copy->topLayer_.copy(topLayer_);
  copy->xCutSpacing_ = xCutSpacing_;
  copy->yCutSpacing_ = yCutSpacing_;
  copy->xBotEnc_ = xBotEnc_;
  copy->yBotEnc_ = yBotEnc_;
  copy->xTopEnc_ = xTopEnc_;
  copy->yTopEnc_ = yTopEnc_;
  copy->numRows_ = numRows_;
  copy->numCols_ = numCols_;
  copy->xOffset_ = xOffset_;
  copy->yOffset_ = yOffset_;
  copy->xBotOffset_ = xBotOffset_;
  copy->yBotOffset_ = yBotOffset_;
  copy->xTopOffset_ = xTopOffset_;
  copy->yTopOffset_ = yTopOffset_;
  copy->pattern_.copy(pattern_);
  return copy;
}

// Common gate of the per-layer getters: with 3 layers, 0 to 2 pass, while 3 or -1 is reported and
// gives null, which the callers turn into their own fallback.
const lefiViaLayer* lefiVia::layerAt(int layer) const {
  return lefiIndexOk(lefMsgViaLayerIndex, layer, layers_.count()) ? layers_.at(layer) : nullptr;
}

const char* lefiVia::layerName(int layer) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->name() : nullptr;
}

int lefiVia::numRects(int layer) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->numRects() : 0;
}

int lefiVia::numPolygons(int layer) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->numPolygons() : 0;
}

// Two checks apply in turn, the layer here and the rectangle inside the layer. Either failure
// gives 0, which is also a possible coordinate, so callers should stay within numLayers-style
// bounds from numRects().
double lefiVia::xl(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->xl(index) : 0;
}

double lefiVia::yl(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->yl(index) : 0;
}

double lefiVia::xh(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->xh(index) : 0;
}

double lefiVia::yh(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->yh(index) : 0;
}

int lefiVia::rectColorMask(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->rectColorMask(index) : 0;
}

int lefiVia::polyColorMask(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  return l ? l->polyColorMask(index) : 0;
}

// Returns the record by value, but its x and y still point into the layer's arrays. The caller
// must not free them, and they last until the via is cleared. A bad index gives an empty polygon
// with null arrays.
lefiGeomPolygon lefiVia::getPolygon(int layer, int index) const {
  const lefiViaLayer* l = layerAt(layer);
  const lefiGeomPolygon* polygon = l ? l->getPolygon(index) : nullptr;
  return polygon ? *polygon : lefiGeomPolygon{0, nullptr, nullptr, 0};
}

void lefiVia::print(FILE* f) const {
  std::fprintf(f, "Via %s:\n", name());
  if (hasDefault_) std::fprintf(f, "  DEFAULT\n");
  if (foreign_.held()) {
    std::fprintf(f, "  foreign %s", foreign_.text());
    // The point and the orientation are independent extras, each printed only if present, on the
    // same line as the foreign name.
    if (hasForeignPnt_) std::fprintf(f, " %g,%g", foreignX_, foreignY_);
    if (hasForeignOrient()) std::fprintf(f, " orient %s", foreignOrientStr());
    std::fprintf(f, "\n");
  }
  if (hasResistance_) std::fprintf(f, "  RESISTANCE %g\n", resistance_);
  for (int i = 0; i < props_.count(); ++i) {
    // A property is held as text or as a number, and each kind needs its own format.
    if (props_.isString(i)) {
      std::fprintf(f, "  PROP %s %s\n", props_.name(i), props_.value(i));
    } else {
      std::fprintf(f, "  PROP %s %g\n", props_.name(i), props_.number(i));
    }
  }
  for (int i = 0; i < layers_.count(); ++i) {
    const lefiViaLayer* layer = layers_.at(i);
    std::fprintf(f, "  LAYER %s\n", layer->name());
    for (int j = 0; j < layer->numRects(); ++j) {
      // Mask 0 means no mask was given, so the MASK part is left out of the line.
      if (layer->rectColorMask(j)) {
        std::fprintf(f, "    RECT MASK %d %g,%g %g,%g\n", layer->rectColorMask(j), layer->xl(j), layer->yl(j),
                     layer->xh(j), layer->yh(j));
      } else {
        std::fprintf(f, "    RECT %g,%g %g,%g\n", layer->xl(j), layer->yl(j), layer->xh(j), layer->yh(j));
      }
    }
  }
}

}  // namespace LefDefParser
