// The net object of NETS and SPECIALNETS.
#include "defiNet.hpp"

#include "defiMisc.hpp"
#include "defiStore.hpp"

namespace LefDefParser {

namespace {
constexpr size_t shapeListStart = 1000;
constexpr size_t shapeListFull = 1000;  // the grammar hands the shapes over at this count

template <class T>
void deleteAll(std::vector<T*>& list) {
  for (T* item : list) delete item;
  list.clear();
}

template <class T>
void freeAll(std::vector<T>& list) {
  std::vector<T>().swap(list);
}
}  // namespace

defiNet::defiNet(defrData* data) : ownerData_(data) { Init(); }

void defiNet::Init() {
  // weight and voltage are defined from the start: a client reading them before any
  // WEIGHT or VOLTAGE gets 0.
  weight_ = 0;
  voltage_ = 0;
  cap_ = 0;
  frequency_ = 0;
  props_.reserve(2);
  if (!name_) bumpName(16);
  bumpPins(16);
  subnets_.reserve(2);
  clear();
}

void defiNet::clear() {
  hasWeight_ = isFixed_ = isRouted_ = isCover_ = hasCap_ = hasFrequency_ = hasVoltage_ = 0;
  fixedbump_ = 0;
  xtalk_ = -1;
  style_ = 0;
  deleteAll(vpins_);
  wires_.clear();
  deleteAll(shields_);
  deleteAll(noShields_);
  deleteAll(paths_);
  clearRectPoly();
  clearVia();
  source_ = pattern_ = original_ = use_ = nonDefaultRule_ = nullptr;
  pins_.clear();
  props_.clear();
  widths_.clear();
  spacings_.clear();
  shieldNets_.clear();
  deleteAll(subnets_);
  names_.reset();
  if (name_) name_[0] = '\0';
}

void defiNet::Destroy() {
  clear();
  defiFreeText(name_);
  nameCapacity_ = 0;
  pins_.release();
  wires_.release();
  freeAll(props_);
  freeAll(subnets_);
  freeAll(paths_);
  freeAll(widths_);
  freeAll(spacings_);
  freeAll(vpins_);
  freeAll(shields_);
  freeAll(noShields_);
  freeAll(shieldNets_);
  freeAll(polygons_);
  freeAll(rects_);
  freeAll(vias_);
  names_.release();
  rectTexts_.release();
  polygonTexts_.release();
  viaTexts_.release();
}

void defiNet::freeWire() {
  wires_.clear();
  clearRectPoly();
  clearVia();
}

void defiNet::freeShield() { deleteAll(shields_); }

void defiNet::clearRectPolyNPath() {
  deleteAll(paths_);
  clearRectPoly();
}

void defiNet::clearRectPoly() {
  polygons_.clear();
  rects_.clear();
  polygonTexts_.reset();
  rectTexts_.reset();
}

void defiNet::clearVia() {
  vias_.clear();
  viaTexts_.reset();
}

void defiNet::setName(const char* name) {
  clear();
  changeNetName(name);
}

void defiNet::changeNetName(const char* name) { defiStoreText(name_, nameCapacity_, DEFCASE(name, ownerData_)); }

void defiNet::bumpName(long long size) {
  if (size <= 0) return;
  delete[] name_;
  name_ = new char[size];
  name_[0] = '\0';
  nameCapacity_ = static_cast<int>(size);
}

void defiNet::addMustPin(const char* instance, const char* pin, int synthesized) {
  clear();
  addPin(instance, pin, synthesized);
  pins_.setMustJoin(pins_.size() - 1);
}

void defiNet::addPin(const char* instance, const char* pin, int synthesized) {
  pins_.add(instance, pin, synthesized, ownerData_);
}

void defiNet::changeInstance(const char* name, int index) {
  if (defiIndexValid(ownerData_, defMsg::NetInstanceIndex, index, pins_.size()))
    pins_.setInstance(index, name, ownerData_);
}

void defiNet::changePin(const char* name, int index) {
  if (defiIndexValid(ownerData_, defMsg::NetPinIndex, index, pins_.size())) pins_.setPin(index, name, ownerData_);
}

void defiNet::setWeight(int weight) {
  weight_ = weight;
  hasWeight_ = 1;
}

void defiNet::setCap(double cap) {
  cap_ = cap;
  hasCap_ = 1;
}

void defiNet::setFrequency(double frequency) {
  frequency_ = frequency;
  hasFrequency_ = 1;
}

void defiNet::setVoltage(double voltage) {
  voltage_ = voltage;
  hasVoltage_ = 1;
}

void defiNet::setType(const char* type) { defiSetRoutingFlag(type, isFixed_, isCover_, isRouted_); }

void defiNet::addProp(const char* name, const char* value, char type) { addNumProp(name, 0, value, type); }

void defiNet::addNumProp(const char* name, double number, const char* value, char type) {
  Prop p;
  p.name = names_.copy(DEFCASE(name, ownerData_));
  p.value = names_.copy(DEFCASE(value, ownerData_));
  p.number = number;
  p.type = type;
  props_.push_back(p);
}

void defiNet::bumpProps(long long size) {
  if (size > 0) props_.reserve(static_cast<size_t>(size));
}

void defiNet::bumpSubnets(long long size) {
  if (size > 0) subnets_.reserve(static_cast<size_t>(size));
}

void defiNet::bumpPaths(long long size) {
  if (size > 0) paths_.reserve(static_cast<size_t>(size));
}

void defiNet::bumpShieldNets(long long size) {
  if (size > 0) shieldNets_.reserve(static_cast<size_t>(size));
}

defiWire* defiNet::addWire(const char* type, const char* shieldNet) { return wires_.add(type, shieldNet, ownerData_); }

void defiNet::addWirePath(defiPath* path, int reset, int netKind, int* fullFlag) {
  if (defiWire* last = wires_.last())
    last->addPath(path, reset, netKind, fullFlag);
  else
    defiReport(ownerData_, defMsg::NetWireMissing);
}

defiShield* defiNet::addShield(const char* shieldNet) {
  auto* shield = new defiShield(ownerData_);
  shield->Init(shieldNet);
  shields_.push_back(shield);
  return shield;
}

// NOSHIELD entries grow their own list like SHIELD entries do.
defiShield* defiNet::addNoShield(const char* name) {
  auto* shield = new defiShield(ownerData_);
  shield->Init(name);
  noShields_.push_back(shield);
  return shield;
}

void defiNet::addShieldPath(defiPath* path, int reset, int netKind, int* fullFlag) {
  if (!shields_.empty())
    shields_.back()->addPath(path, reset, netKind, fullFlag);
  else if (!noShields_.empty())
    noShields_.back()->addPath(path, reset, netKind, fullFlag);
  else
    defiReport(ownerData_, defMsg::NetShieldMissing);
}

void defiNet::addShieldNet(const char* name) { shieldNets_.push_back(names_.copy(DEFCASE(name, ownerData_))); }

defiVpin* defiNet::addVpin(const char* name) {
  auto* vpin = new defiVpin(ownerData_);
  vpin->Init(name);
  vpins_.push_back(vpin);
  return vpin;
}

void defiNet::addVpinLayer(const char* layer) {
  if (!vpins_.empty()) vpins_.back()->setLayer(layer);
}

void defiNet::addVpinLoc(const char* status, int x, int y, int orient) {
  if (vpins_.empty()) return;
  defiVpin* vpin = vpins_.back();
  vpin->setStatus(*status);
  vpin->setLoc(x, y);
  vpin->setOrient(orient);
}

void defiNet::addVpinBounds(int xl, int yl, int xh, int yh) {
  if (!vpins_.empty()) vpins_.back()->setBounds(xl, yl, xh, yh);
}

void defiNet::setWidth(const char* layer, double width) {
  widths_.push_back(Rule{names_.copy(DEFCASE(layer, ownerData_)), width, 0, 0});
}

void defiNet::setSpacing(const char* layer, double spacing) {
  spacings_.push_back(Rule{names_.copy(DEFCASE(layer, ownerData_)), spacing, spacing, spacing});
}

void defiNet::setRange(double min, double max) {
  if (spacings_.empty()) return;
  spacings_.back().rangeMin = min;
  spacings_.back().rangeMax = max;
}

void defiNet::widthRule(int index, char** layer, double* width) const {
  if (index < 0 || index >= numWidthRules()) return;
  if (layer) *layer = widths_[index].layer;
  if (width) *width = widths_[index].value;
}

void defiNet::spacingRule(int index, char** layer, double* spacing, double* rangeMin, double* rangeMax) const {
  if (index < 0 || index >= numSpacingRules()) return;
  const Rule& r = spacings_[index];
  if (layer) *layer = r.layer;
  if (spacing) *spacing = r.value;
  if (rangeMin) *rangeMin = r.rangeMin;
  if (rangeMax) *rangeMax = r.rangeMax;
}

defiNet::Shape& defiNet::addShape(std::vector<Shape>& list, defiArena& arena, int* fullFlag, const char* name, int mask,
                                  const char* routeStatus, const char* shapeType, const char* shieldName) {
  if (fullFlag) *fullFlag = 0;
  if (list.capacity() == 0) list.reserve(shapeListStart);
  Shape s{};
  s.name = arena.copy(name);
  s.routeStatus = arena.copy(routeStatus);
  s.shapeType = arena.copy(shapeType);
  s.shieldName = arena.copy(shieldName);
  s.mask = mask;
  list.push_back(s);
  // Only the 1000th shape raises the flag; the grammar then hands the list over.
  if (list.size() == shapeListFull && fullFlag) *fullFlag = 1;
  return list.back();
}

defiPointList defiNet::copyPoints(defiArena& arena, defiGeometries* points) {
  defiPointList list;
  list.numPoints = points->numPoints();
  list.x = arena.ints(list.numPoints);
  list.y = arena.ints(list.numPoints);
  for (int i = 0; i < list.numPoints; ++i) points->points(i, &list.x[i], &list.y[i]);
  return list;
}

void defiNet::addPolygon(const char* layer, defiGeometries* points, int* fullFlag, int mask, const char* routeStatus,
                         const char* shapeType, const char* shieldName) {
  Shape& s = addShape(polygons_, polygonTexts_, fullFlag, layer, mask, routeStatus, shapeType, shieldName);
  s.points = copyPoints(polygonTexts_, points);
}

void defiNet::addRect(const char* layer, int xl, int yl, int xh, int yh, int* fullFlag, int mask,
                      const char* routeStatus, const char* shapeType, const char* shieldName) {
  Shape& s = addShape(rects_, rectTexts_, fullFlag, layer, mask, routeStatus, shapeType, shieldName);
  s.xl = xl;
  s.yl = yl;
  s.xh = xh;
  s.yh = yh;
}

void defiNet::addPts(const char* via, int orient, defiGeometries* points, int* fullFlag, int mask,
                     const char* routeStatus, const char* shapeType, const char* shieldName) {
  Shape& s = addShape(vias_, viaTexts_, fullFlag, via, mask, routeStatus, shapeType, shieldName);
  s.orient = orient;
  s.points = copyPoints(viaTexts_, points);
}

const defiNet::Shape* defiNet::polygonAt(int index) const {
  return defiIndexValid(ownerData_, defMsg::NetPolygonIndex, index, numPolygons()) ? &polygons_[index] : nullptr;
}

const defiNet::Shape* defiNet::rectAt(int index) const {
  return defiIndexValid(ownerData_, defMsg::NetRectangleIndex, index, numRectangles()) ? &rects_[index] : nullptr;
}

// The VIA placement getters report with the POLYGON text.
const defiNet::Shape* defiNet::viaAt(int index) const {
  return defiIndexValid(ownerData_, defMsg::NetPolygonIndex, index, numViaSpecs()) ? &vias_[index] : nullptr;
}

// Getters of one shape field: 0 or null after the bad-index message.
#define DEFI_SHAPE_GETTER(Type, Getter, At, expression) \
  Type defiNet::Getter(int index) const {               \
    using Result = Type;                                \
    const Shape* s = At(index);                         \
    return s ? Result(expression) : Result{};           \
  }
DEFI_SHAPE_GETTER(const char*, polygonName, polygonAt, s->name)
DEFI_SHAPE_GETTER(const char*, polyRouteStatus, polygonAt, s->routeStatus)
DEFI_SHAPE_GETTER(const char*, polyRouteStatusShieldName, polygonAt, s->shieldName)
DEFI_SHAPE_GETTER(const char*, polyShapeType, polygonAt, s->shapeType)
DEFI_SHAPE_GETTER(int, polyMask, polygonAt, s->mask)
DEFI_SHAPE_GETTER(const char*, rectName, rectAt, s->name)
DEFI_SHAPE_GETTER(const char*, rectRouteStatus, rectAt, s->routeStatus)
DEFI_SHAPE_GETTER(const char*, rectRouteStatusShieldName, rectAt, s->shieldName)
DEFI_SHAPE_GETTER(const char*, rectShapeType, rectAt, s->shapeType)
DEFI_SHAPE_GETTER(int, xl, rectAt, s->xl)
DEFI_SHAPE_GETTER(int, yl, rectAt, s->yl)
DEFI_SHAPE_GETTER(int, xh, rectAt, s->xh)
DEFI_SHAPE_GETTER(int, yh, rectAt, s->yh)
DEFI_SHAPE_GETTER(int, rectMask, rectAt, s->mask)
DEFI_SHAPE_GETTER(const char*, viaName, viaAt, s->name)
DEFI_SHAPE_GETTER(const char*, viaRouteStatus, viaAt, s->routeStatus)
DEFI_SHAPE_GETTER(const char*, viaRouteStatusShieldName, viaAt, s->shieldName)
DEFI_SHAPE_GETTER(const char*, viaShapeType, viaAt, s->shapeType)
DEFI_SHAPE_GETTER(int, viaOrient, viaAt, s->orient)
DEFI_SHAPE_GETTER(const char*, viaOrientStr, viaAt, defiOrientStr(s->orient))
DEFI_SHAPE_GETTER(int, topMaskNum, viaAt, s->mask / 100)
DEFI_SHAPE_GETTER(int, cutMaskNum, viaAt, s->mask / 10 - s->mask / 100 * 10)
DEFI_SHAPE_GETTER(int, bottomMaskNum, viaAt, s->mask % 10)
#undef DEFI_SHAPE_GETTER

// The point lists are checked without a message: a bad index gives an empty list.
defiPointList defiNet::getPolygon(int index) const {
  return index >= 0 && index < numPolygons() ? polygons_[index].points : defiPointList{};
}

defiPointList defiNet::getViaPts(int index) const {
  return index >= 0 && index < numViaSpecs() ? vias_[index].points : defiPointList{};
}

void defiNet::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Net '%s'\n", defiPrintable(name_));
  if (hasWeight_) std::fprintf(f, "  weight=%d\n", weight_);
  if (fixedbump_) std::fprintf(f, "  fixedbump\n");
  if (hasFrequency_) std::fprintf(f, "  frequency=%f\n", frequency_);
  if (hasCap_) std::fprintf(f, "  cap=%f\n", cap_);
  if (source_) std::fprintf(f, "  source='%s'\n", source_);
  if (pattern_) std::fprintf(f, "  pattern='%s'\n", pattern_);
  if (original_) std::fprintf(f, "  original='%s'\n", original_);
  if (use_) std::fprintf(f, "  use='%s'\n", use_);
  if (nonDefaultRule_) std::fprintf(f, "  nonDefaultRule='%s'\n", nonDefaultRule_);
  if (hasXTalk()) std::fprintf(f, "  xtalk=%d\n", xtalk_);
  if (hasStyle()) std::fprintf(f, "  style='%d'\n", style_);
  std::fprintf(f, " Props:\n");
  for (const Prop& p : props_) std::fprintf(f, "  '%s' '%s'\n", p.name, p.value);
  std::fprintf(f, " Pins:\n");
  pins_.print(f, "  ");
  for (const defiVpin* v : vpins_) v->print(f);
  for (int i = 0; i < wires_.size(); ++i) {
    const defiWire* w = wires_.at(i);
    std::fprintf(f, "+ %s ", w->wireType());
    bool firstLayer = true;
    for (int j = 0; j < w->numPaths(); ++j) {
      const defiPath* p = w->path(j);
      p->initTraverse();
      for (int kind; (kind = p->next()) != defiPathKindDone;) {
        int v[4] = {};
        switch (kind) {
          case defiPathKindLayer:
            std::fprintf(f, firstLayer ? "%s " : "NEW %s ", p->getLayer());
            firstLayer = false;
            break;
          case defiPathKindVia:
            std::fprintf(f, "%s\n", p->getVia());
            break;
          case defiPathKindViaRotation:
            std::fprintf(f, "%d\n", p->getViaRotation());
            break;
          case defiPathKindWidth:
            std::fprintf(f, "%d\n", p->getWidth());
            break;
          case defiPathKindPoint:
            p->getPoint(&v[0], &v[1]);
            std::fprintf(f, "( %d %d )\n", v[0], v[1]);
            break;
          case defiPathKindTaper:
            std::fprintf(f, "TAPER\n");
            break;
          case defiPathKindViaData:
            p->getViaData(&v[0], &v[1], &v[2], &v[3]);
            std::fprintf(f, "%d %d %d %d\n", v[0], v[1], v[2], v[3]);
            break;
          default:
            break;
        }
      }
    }
  }
  if (!subnets_.empty()) {
    std::fprintf(f, " Subnets:\n");
    for (const defiSubnet* s : subnets_) s->print(f);
  }
}

}  // namespace LefDefParser
