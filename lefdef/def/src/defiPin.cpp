// One PINS entry: the pin, its ports and its antenna models.
#include "defiPin.hpp"

#include "defiMisc.hpp"
#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// First room of each list; full lists double.
constexpr int kFirstLayers = 8;
constexpr int kFirstPolygons = 2;
constexpr int kFirstVias = 8;
constexpr int kFirstPorts = 4;
constexpr int kFirstModels = 4;
constexpr int kFirstAntennaValues = 2;
}  // namespace

// The layer is optional. A null one stores the value with hasLayer off and leaves the entry's text
// unassigned, so test the flag before reading the name.
void defiAntennaList::add(int value, const char* layer, defrData* data) {
  Entry& e = entries_.append(kFirstAntennaValues);
  e.value = value;
  e.hasLayer = layer != nullptr;
  if (layer) e.layer.assignName(layer, data);
}

// Empties the four value lists but keeps oxide_, which clear resets as well.
void defiPinAntennaModel::Init() {
  gateArea_.clear();
  maxAreaCar_.clear();
  maxSideAreaCar_.clear();
  maxCutCar_.clear();
}

void defiPinAntennaModel::clear() {
  oxide_ = nullptr;
  Init();
}

void defiPinAntennaModel::Destroy() {
  oxide_ = nullptr;
  for (defiAntennaList* list : {&gateArea_, &maxAreaCar_, &maxSideAreaCar_, &maxCutCar_}) list->release();
}

void defiPinAntennaModel::setAntennaModel(int oxide) {
  static constexpr const char* names[] = {"OXIDE1", "OXIDE2", "OXIDE3", "OXIDE4"};
  // Oxide 3 picks index 2, "OXIDE3"; 1 and anything outside 2 to 4 pick "OXIDE1". The pointer
  // refers to a string literal, so it is never freed.
  oxide_ = names[oxide >= 2 && oxide <= 4 ? oxide - 1 : 0];
}

void defiPinPort::clear() {
  layers_.clear();
  polygons_.clear();
  vias_.clear();
  placementStatus_ = placementX_ = placementY_ = orient_ = 0;
}

void defiPinPort::release() {
  clear();
  layers_.release();
  polygons_.release();
  vias_.release();
}

// Opens a layer that the addLayer... setters below then fill in. Its rectangle is all zeros until
// addLayerPts is called.
void defiPinPort::addLayer(const char* layer) {
  Layer& l = layers_.append(kFirstLayers);
  l.name.assignName(layer, data_);
  l.xl = l.yl = l.xh = l.yh = 0;
  // Starting at -1 instead of 0 keeps a given 0 distinguishable.
  l.spacing = l.designRuleWidth = -1;
  l.mask = 0;
}

// Applies to the layer added last and does nothing if there is none, as do the spacing, width and
// mask setters.
void defiPinPort::addLayerPts(int xl, int yl, int xh, int yh) {
  if (Layer* l = layers_.last()) {
    l->xl = xl;
    l->yl = yl;
    l->xh = xh;
    l->yh = yh;
  }
}

void defiPinPort::addLayerSpacing(int spacing) {
  if (Layer* l = layers_.last()) l->spacing = spacing;
}

void defiPinPort::addLayerDesignRuleWidth(int width) {
  if (Layer* l = layers_.last()) l->designRuleWidth = width;
}

void defiPinPort::addLayerMask(int mask) {
  if (Layer* l = layers_.last()) l->mask = mask;
}

// Opens a polygon for addPolygonPts and the addPoly... setters, which act on the last one only.
void defiPinPort::addPolygon(const char* layer) {
  Polygon& p = polygons_.append(kFirstPolygons);
  p.name.assign(layer);
  // The new polygon has no points until addPolygonPts is called, whatever the slot held before.
  p.points.clear();
  p.spacing = p.designRuleWidth = -1;
  p.mask = 0;
}

// The points argument must not be null, as it is dereferenced whenever there is a polygon.
void defiPinPort::addPolygonPts(defiGeometries* points) {
  if (Polygon* p = polygons_.last()) p->points.assign(*points);
}

void defiPinPort::addPolySpacing(int spacing) {
  if (Polygon* p = polygons_.last()) p->spacing = spacing;
}

void defiPinPort::addPolyDesignRuleWidth(int width) {
  if (Polygon* p = polygons_.last()) p->designRuleWidth = width;
}

void defiPinPort::addPolyMask(int mask) {
  if (Polygon* p = polygons_.last()) p->mask = mask;
}

// A via arrives complete in one call, so it has no follow-up setters like those of layers and
// polygons.
void defiPinPort::addVia(const char* via, int x, int y, int mask) {
  Via& v = vias_.append(kFirstVias);
  v.name.assignName(via, data_);
  v.x = x;
  v.y = y;
  v.mask = mask;
}

void defiPinPort::setPlacement(int status, int x, int y, int orient) {
  placementStatus_ = status;
  placementX_ = x;
  placementY_ = y;
  orient_ = orient;
}

void defiPinPort::bounds(int i, int* xl, int* yl, int* xh, int* yh) const {
  // A bad index returns early with the outputs untouched, so callers should preset them. Each
  // output pointer may be null.
  if (!layers_.has(i)) return;
  const Layer& l = layers_[i];
  if (xl) *xl = l.xl;
  if (yl) *yl = l.yl;
  if (xh) *xh = l.xh;
  if (yh) *yh = l.yh;
}

// A bad index is reported and gives nullptr; viaName does the same.
char* defiPinPort::polygonName(int i) const {
  return defiIndexValid(data_, defMsg::PinIndexOutOfBounds, i, polygons_.size()) ? polygons_[i].name.get() : nullptr;
}

const char* defiPinPort::viaName(int i) const {
  return defiIndexValid(data_, defMsg::PinIndexOutOfBounds, i, vias_.size()) ? vias_[i].name.get() : nullptr;
}

// Resets the flags but not the texts behind them, so an old direction or use may still be stored
// and only its flag says that it no longer counts. The pin and net names are left alone too.
void defiPin::clear() {
  hasDirection_ = hasUse_ = hasNetExpr_ = hasSupplySens_ = hasGroundSens_ = 0;
  special_ = 0;
  placementStatus_ = placementX_ = placementY_ = orient_ = 0;
  shapes_.clear();
  ports_.clear();
  for (defiAntennaList* list : {&partialMetalArea_, &partialMetalSideArea_, &diffArea_, &partialCutArea_})
    list->clear();
  models_.clear();
}

void defiPin::Destroy() {
  for (defiText* text : {&pinName_, &netName_, &direction_, &use_, &netExpr_, &supplySens_, &groundSens_})
    text->release();
  clear();
  shapes_.release();
  ports_.release();
  models_.release();
  for (defiAntennaList* list : {&partialMetalArea_, &partialMetalSideArea_, &diffArea_, &partialCutArea_})
    list->release();
}

// Starts a new pin. Clearing after the names are assigned works only because clear does not touch
// them; a clear that emptied the names would lose both here.
void defiPin::Setup(const char* pin, const char* net) {
  pinName_.assignName(pin, data_);
  netName_.assignName(net, data_);
  clear();
}

// Sets text and flag together, because print goes by the flag and clear resets nothing but the
// flag.
void defiPin::setText(defiText& text, char& flag, const char* value) {
  text.assignName(value, data_);
  flag = 1;
}

void defiPin::setPlacement(int status, int x, int y, int orient) {
  placementStatus_ = status;
  placementX_ = x;
  placementY_ = y;
  orient_ = orient;
}

void defiPin::addPort() {
  // Clearing makes the port start empty even if the list hands back an object used before.
  defiAppendObject(ports_, kFirstPorts, data_).clear();
}

// The model list doubles like the others, so a fifth ANTENNAMODEL of a pin is kept too.
void defiPin::addAntennaModel(int oxide) {
  defiPinAntennaModel& model = defiAppendObject(models_, kFirstModels, data_);
  // Init empties the value lists without setting the oxide, which the next call does.
  model.Init();
  model.setAntennaModel(oxide);
}

// Antenna values that come before any model get one made for them, named "OXIDE1". After that the
// model added last is used. The list holds owning pointers, hence the double dereference.
defiPinAntennaModel& defiPin::model() {
  if (models_.size() == 0) addAntennaModel(1);
  return **models_.last();
}

// The pin keeps ownership of the port it returns.
defiPinPort* defiPin::pinPort(int i) const {
  return defiIndexValid(data_, defMsg::PinIndexOutOfBounds, i, ports_.size()) ? ports_[i].get() : nullptr;
}

// Writes to f as given, with no fallback to standard output, so f must not be null. Ports, antenna
// data, polygon points and masks are not part of the dump.
void defiPin::print(FILE* f) const {
  std::fprintf(f, "PINS '%s' on net '%s'\n", defiPrintable(pinName()), defiPrintable(netName()));
  if (hasDirection_) std::fprintf(f, "+ DIRECTION '%s'\n", direction());
  if (hasNetExpr_) std::fprintf(f, "+ NETEXPR '%s'\n", netExpr());
  if (hasSupplySens_) std::fprintf(f, "+ SUPPLYSENSITIVITY '%s'\n", supplySensitivity());
  if (hasGroundSens_) std::fprintf(f, "+ GROUNDSENSITIVITY '%s'\n", groundSensitivity());
  if (hasUse_) std::fprintf(f, "+ USE '%s'\n", use());
  if (hasLayer()) {
    for (int i = 0; i < numLayer(); ++i) {
      // Preset because bounds may leave its outputs untouched.
      int xl = 0, yl = 0, xh = 0, yh = 0;
      bounds(i, &xl, &yl, &xh, &yh);
      std::fprintf(f, "+ LAYER '%s' %d %d %d %d\n", layer(i), xl, yl, xh, yh);
    }
  }
  for (int i = 0; i < numPolygons(); ++i) {
    // The line stays open for the optional spacing and width and is ended after them.
    std::fprintf(f, "+ POLYGON %s", shapes_.polygonName(i));
    if (hasPolygonSpacing(i)) std::fprintf(f, " SPACING %d", polygonSpacing(i));
    if (hasPolygonDesignRuleWidth(i)) std::fprintf(f, " DESIGNRULEWIDTH %d", polygonDesignRuleWidth(i));
    std::fputc('\n', f);
  }
  for (int i = 0; i < numVias(); ++i) std::fprintf(f, "+ VIA %s %d %d\n", viaName(i), viaPtX(i), viaPtY(i));
  if (hasPlacement())
    std::fprintf(f, "  PLACED %s%s%d %d\n", isFixed() ? " FIXED" : "", isCover() ? " COVER" : "", placementX_,
                 placementY_);
  if (special_) std::fputs("+ SPECIAL\n", f);
}

}  // namespace LefDefParser
