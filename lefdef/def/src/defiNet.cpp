// The net object of NETS and SPECIALNETS.
#include "defiNet.hpp"

#include "defiMisc.hpp"
#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// Starting at the hand-over count means a list emptied at that point has had no need to grow.
constexpr int shapeListStart = 1000;
constexpr int shapeListFull = 1000;  // the grammar hands the shapes over at this count
constexpr int nameStart = 16;
constexpr int firstConnections = 16;
constexpr int firstProps = 2;
constexpr int firstSubnets = 2;
constexpr int firstEntries = 2;  // virtual pins, SHIELD and NOSHIELD entries, SHIELDNET names
constexpr int firstRules = 4;
}  // namespace

defiNet::defiNet(defrData* data) : props_(data, true), ownerData_(data) { Init(); }

void defiNet::Init() {
  // weight and voltage are defined from the start: a client reading them before any
  // WEIGHT or VOLTAGE gets 0.
  weight_ = 0;
  voltage_ = 0;
  cap_ = 0;
  frequency_ = 0;
  props_.reserve(firstProps);
  // bumpName also empties the name, so it runs only while there is no buffer.
  if (!name_.get()) bumpName(nameStart);
  bumpPins(firstConnections);
  bumpSubnets(firstSubnets);
  // Runs last, so that flags, lists and the cross-talk value start out just as they do for each
  // later net.
  clear();
}

void defiNet::clear() {
  // Only the flags are dropped. weight_, cap_, frequency_ and voltage_ keep the numbers of the
  // previous net, so a reader has to look at the flag first.
  hasWeight_ = isFixed_ = isRouted_ = isCover_ = hasCap_ = hasFrequency_ = hasVoltage_ = 0;
  fixedbump_ = 0;
  xtalk_ = -1;
  style_ = 0;
  vpins_.clear();
  wires_.clear();
  shields_.clear();
  noShields_.clear();
  paths_.clear();
  clearRectPoly();
  clearVia();
  // The texts themselves stay in their buffers; given = 0 marks them as not belonging to this net.
  for (OptionalText* text : {&source_, &pattern_, &original_, &use_, &nonDefaultRule_}) text->given = 0;
  pins_.clear();
  props_.clear();
  widths_.clear();
  spacings_.clear();
  shieldNets_.clear();
  // Subnets are not destroyed but cleared and parked in spareSubnets_, from which takeSubnet
  // serves the next nets. They are cleared before parking, so takeSubnet can hand them out without
  // further work.
  for (auto& subnet : subnets_) {
    subnet->clear();
    spareSubnets_.push_back(std::move(subnet));
  }
  // After the loop the vector still holds moved-from null pointers, which must go before anyone
  // walks the subnets.
  subnets_.clear();
  name_.clear();
}

std::unique_ptr<defiSubnet> defiNet::takeSubnet(defrData* data) {
  // data is used only to build a new subnet; a parked one keeps the data it was made with. The
  // caller becomes the owner in both cases.
  if (spareSubnets_.empty()) return std::make_unique<defiSubnet>(data);
  std::unique_ptr<defiSubnet> subnet = std::move(spareSubnets_.back());
  spareSubnets_.pop_back();
  return subnet;
}

void defiNet::Destroy() {
  // Moves the subnets to the spare list first, which is why both vectors are emptied below.
  clear();
  name_.release();
  pins_.release();
  wires_.release();
  props_.release();
  // Swapping with an empty temporary destroys the objects and also gives back the vector's own
  // storage, which a plain clear() would keep.
  std::vector<std::unique_ptr<defiSubnet>>().swap(subnets_);
  std::vector<std::unique_ptr<defiSubnet>>().swap(spareSubnets_);
  std::vector<std::unique_ptr<defiPath>>().swap(paths_);
  for (OptionalText* text : {&source_, &pattern_, &original_, &use_, &nonDefaultRule_}) text->text.release();
  widths_.release();
  spacings_.release();
  vpins_.release();
  shields_.release();
  noShields_.release();
  shieldNets_.release();
  polygons_.release();
  rects_.release();
  vias_.release();
}

// Drops the wires together with the polygons, rectangles and vias, while the name, pins,
// properties and shields stay for the rest of the net.
void defiNet::freeWire() {
  wires_.clear();
  clearRectPoly();
  clearVia();
}

// Only the SHIELD entries go; NOSHIELD entries remain until clear().
void defiNet::freeShield() { shields_.clear(); }

void defiNet::clearRectPolyNPath() {
  paths_.clear();
  clearRectPoly();
}

void defiNet::clearRectPoly() {
  polygons_.clear();
  rects_.clear();
}

void defiNet::clearVia() { vias_.clear(); }

void defiNet::setName(const char* name) {
  // The name opens a new net, so all data of the previous one is dropped here. Use changeNetName
  // to rename a net without losing what it holds.
  clear();
  changeNetName(name);
}

void defiNet::changeNetName(const char* name) { name_.assignName(name, ownerData_); }

void defiNet::bumpName(long long size) {
  // Sizes of 0 or less are ignored. Any other size empties the current name, even if the buffer
  // does not have to grow, so call this before the name is set.
  if (size > 0) name_.reserve(static_cast<int>(size));
}

void defiNet::addMustPin(const char* instance, const char* pin, int synthesized) {
  // A must-join pin opens a net of its own, just as setName does, so everything set before this
  // call is lost.
  clear();
  addPin(instance, pin, synthesized);
  // The pin just added is the last one, hence size - 1; the mark has to follow addPin.
  pins_.setMustJoin(pins_.size() - 1);
}

void defiNet::addPin(const char* instance, const char* pin, int synthesized) {
  pins_.add(instance, pin, synthesized, ownerData_);
}

void defiNet::changeInstance(const char* name, int index) {
  // A bad index is reported and changes nothing. changePin behaves the same but reports under its
  // own message.
  if (defiIndexValid(ownerData_, defMsg::NetInstanceIndex, index, pins_.size()))
    pins_.setInstance(index, name, ownerData_);
}

void defiNet::changePin(const char* name, int index) {
  if (defiIndexValid(ownerData_, defMsg::NetPinIndex, index, pins_.size())) pins_.setPin(index, name, ownerData_);
}

void defiNet::setText(OptionalText& slot, const char* text) {
  // Shared by the optional texts of the net. The flag is separate from the text, so an empty text
  // can still count as given.
  slot.text.assignName(text, ownerData_);
  slot.given = 1;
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

// The word is turned into the fixed, cover and routed flags by the shared helper; the flags are
// handed over for it to set.
void defiNet::setType(const char* type) { defiSetRoutingFlag(type, isFixed_, isCover_, isRouted_); }

void defiNet::bumpProps(long long size) {
  if (size > 0) props_.reserve(static_cast<int>(size));
}

void defiNet::bumpSubnets(long long size) {
  // Reserves room only; the number of subnets does not change.
  if (size > 0) subnets_.reserve(static_cast<size_t>(size));
}

void defiNet::bumpPaths(long long size) {
  if (size > 0) paths_.reserve(static_cast<size_t>(size));
}

void defiNet::bumpShieldNets(long long size) {
  if (size > 0) shieldNets_.reserve(static_cast<int>(size));
}

defiWire* defiNet::addWire(const char* type, const char* shieldNet) { return wires_.add(type, shieldNet, ownerData_); }

void defiNet::addWirePath(defiPath* path, int reset, int netKind, int* fullFlag) {
  // Paths belong to the wire added last, so addWire has to come first. Without a wire the path is
  // not stored and the message is reported.
  if (defiWire* last = wires_.last())
    last->addPath(path, reset, netKind, fullFlag);
  else
    defiReport(ownerData_, defMsg::NetWireMissing);
}

defiShield* defiNet::addShieldEntry(defiPool<std::unique_ptr<defiShield>>& list, const char* name) {
  // Init has to follow at once, because it gives the appended entry its name. The returned pointer
  // refers to an entry that the list owns.
  defiShield& shield = defiAppendObject(list, firstEntries, ownerData_);
  shield.Init(name);
  return &shield;
}

defiShield* defiNet::addShield(const char* shieldNet) { return addShieldEntry(shields_, shieldNet); }

// NOSHIELD entries grow their own list like SHIELD entries do.
defiShield* defiNet::addNoShield(const char* name) { return addShieldEntry(noShields_, name); }

void defiNet::addShieldPath(defiPath* path, int reset, int netKind, int* fullFlag) {
  // SHIELD entries take precedence: a path reaches the last NOSHIELD entry only while the net has
  // no SHIELD entry. With neither, it is reported and not stored.
  if (shields_.size())
    (*shields_.last())->addPath(path, reset, netKind, fullFlag);
  else if (noShields_.size())
    (*noShields_.last())->addPath(path, reset, netKind, fullFlag);
  else
    defiReport(ownerData_, defMsg::NetShieldMissing);
}

void defiNet::addShieldNet(const char* name) { shieldNets_.append(firstEntries).assignName(name, ownerData_); }

defiVpin* defiNet::addVpin(const char* name) {
  // The new pin becomes the last one, which is the one that addVpinLayer, addVpinLoc and
  // addVpinBounds change.
  defiVpin& vpin = defiAppendObject(vpins_, firstEntries, ownerData_);
  vpin.Init(name);
  return &vpin;
}

// The virtual-pin setters act on the last one; without one there is nothing to set.
void defiNet::addVpinLayer(const char* layer) {
  if (vpins_.size()) (*vpins_.last())->setLayer(layer);
}

void defiNet::addVpinLoc(const char* status, int x, int y, int orient) {
  if (!vpins_.size()) return;
  defiVpin* vpin = vpins_.last()->get();
  // Only the first character of the status word is kept, so the word must not be null.
  vpin->setStatus(*status);
  vpin->setLoc(x, y);
  vpin->setOrient(orient);
}

void defiNet::addVpinBounds(int xl, int yl, int xh, int yh) {
  if (vpins_.size()) (*vpins_.last())->setBounds(xl, yl, xh, yh);
}

void defiNet::setWidth(const char* layer, double width) {
  Rule& r = widths_.append(firstRules);
  r.layer.assignName(layer, ownerData_);
  r.value = width;
  // A width rule has no range; both ends are zeroed so that the shared Rule type holds no leftover
  // values.
  r.rangeMin = r.rangeMax = 0;
}

void defiNet::setSpacing(const char* layer, double spacing) {
  Rule& r = spacings_.append(firstRules);
  r.layer.assignName(layer, ownerData_);
  // Until setRange is called the range is the spacing itself: a spacing of 0.5 starts with the
  // range 0.5 to 0.5.
  r.value = r.rangeMin = r.rangeMax = spacing;
}

void defiNet::setRange(double min, double max) {
  // Applies to the latest spacing rule, so setSpacing must come first; with no rule the range is
  // ignored silently.
  if (Rule* r = spacings_.last()) {
    r->rangeMin = min;
    r->rangeMax = max;
  }
}

void defiNet::widthRule(int index, char** layer, double* width) const {
  // A bad index returns without a message and leaves the caller's variables unwritten. The layer
  // pointer refers to the rule's own text, not to a copy.
  if (!widths_.has(index)) return;
  if (layer) *layer = widths_[index].layer.get();
  if (width) *width = widths_[index].value;
}

void defiNet::spacingRule(int index, char** layer, double* spacing, double* rangeMin, double* rangeMax) const {
  // Works like widthRule: no message, nothing written on a bad index, and null is accepted for any
  // result that is not wanted.
  if (!spacings_.has(index)) return;
  const Rule& r = spacings_[index];
  if (layer) *layer = r.layer.get();
  if (spacing) *spacing = r.value;
  if (rangeMin) *rangeMin = r.rangeMin;
  if (rangeMax) *rangeMax = r.rangeMax;
}

defiNet::Shape& defiNet::addShape(defiPool<Shape>& list, int* fullFlag, const char* name, int mask,
                                  const char* routeStatus, const char* shapeType, const char* shieldName) {
  // The flag is lowered on each call, so it tells only about the shape just added.
  if (fullFlag) *fullFlag = 0;
  // Every field is set below, since polygons, rectangles and vias share one type and each uses
  // only part of it. The caller then fills in its own part.
  Shape& s = list.append(shapeListStart);
  // These texts use assign, so unlike the net name they are stored without going through DEFCASE.
  s.name.assign(name);
  s.routeStatus.assign(routeStatus);
  s.shapeType.assign(shapeType);
  s.shieldName.assign(shieldName);
  s.mask = mask;
  s.orient = 0;
  s.xl = s.yl = s.xh = s.yh = 0;
  s.points.clear();
  // Only the 1000th shape raises the flag; the grammar then hands the list over.
  if (list.size() == shapeListFull && fullFlag) *fullFlag = 1;
  return s;
}

void defiNet::addPolygon(const char* layer, defiGeometries* points, int* fullFlag, int mask, const char* routeStatus,
                         const char* shapeType, const char* shieldName) {
  // The points are copied into the shape, so the collector can be reused for the next polygon
  // right away.
  addShape(polygons_, fullFlag, layer, mask, routeStatus, shapeType, shieldName).points.assign(*points);
}

void defiNet::addRect(const char* layer, int xl, int yl, int xh, int yh, int* fullFlag, int mask,
                      const char* routeStatus, const char* shapeType, const char* shieldName) {
  // The fields are filled after addShape may have raised the flag. The list is therefore complete
  // only once this method returns, and must not be handed over earlier.
  Shape& s = addShape(rects_, fullFlag, layer, mask, routeStatus, shapeType, shieldName);
  s.xl = xl;
  s.yl = yl;
  s.xh = xh;
  s.yh = yh;
}

void defiNet::addPts(const char* via, int orient, defiGeometries* points, int* fullFlag, int mask,
                     const char* routeStatus, const char* shapeType, const char* shieldName) {
  // The via name takes the place of the layer name, and the points are the places where the via is
  // put.
  Shape& s = addShape(vias_, fullFlag, via, mask, routeStatus, shapeType, shieldName);
  s.orient = orient;
  s.points.assign(*points);
}

const defiNet::Shape* defiNet::polygonAt(int index) const {
  // Reports a bad index and returns null, which the getters below turn into 0 or a null pointer.
  // rectAt and viaAt do the same for their lists.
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
// The Result alias is there because a type such as const char* cannot be written directly in front
// of parentheses. The via mask holds three decimal digits, top, cut and bottom: 213 gives 213 /
// 100 = 2, then 21 - 20 = 1, and 213 % 10 = 3. Text results point into the shape and last only as
// long as its text does.
DEFI_SHAPE_GETTER(const char*, polygonName, polygonAt, s->name.get())
DEFI_SHAPE_GETTER(const char*, polyRouteStatus, polygonAt, s->routeStatus.get())
DEFI_SHAPE_GETTER(const char*, polyRouteStatusShieldName, polygonAt, s->shieldName.get())
DEFI_SHAPE_GETTER(const char*, polyShapeType, polygonAt, s->shapeType.get())
DEFI_SHAPE_GETTER(int, polyMask, polygonAt, s->mask)
DEFI_SHAPE_GETTER(const char*, rectName, rectAt, s->name.get())
DEFI_SHAPE_GETTER(const char*, rectRouteStatus, rectAt, s->routeStatus.get())
DEFI_SHAPE_GETTER(const char*, rectRouteStatusShieldName, rectAt, s->shieldName.get())
DEFI_SHAPE_GETTER(const char*, rectShapeType, rectAt, s->shapeType.get())
DEFI_SHAPE_GETTER(int, xl, rectAt, s->xl)
DEFI_SHAPE_GETTER(int, yl, rectAt, s->yl)
DEFI_SHAPE_GETTER(int, xh, rectAt, s->xh)
DEFI_SHAPE_GETTER(int, yh, rectAt, s->yh)
DEFI_SHAPE_GETTER(int, rectMask, rectAt, s->mask)
DEFI_SHAPE_GETTER(const char*, viaName, viaAt, s->name.get())
DEFI_SHAPE_GETTER(const char*, viaRouteStatus, viaAt, s->routeStatus.get())
DEFI_SHAPE_GETTER(const char*, viaRouteStatusShieldName, viaAt, s->shieldName.get())
DEFI_SHAPE_GETTER(const char*, viaShapeType, viaAt, s->shapeType.get())
DEFI_SHAPE_GETTER(int, viaOrient, viaAt, s->orient)
DEFI_SHAPE_GETTER(const char*, viaOrientStr, viaAt, defiOrientStr(s->orient))
DEFI_SHAPE_GETTER(int, topMaskNum, viaAt, s->mask / 100)
DEFI_SHAPE_GETTER(int, cutMaskNum, viaAt, s->mask / 10 - s->mask / 100 * 10)
DEFI_SHAPE_GETTER(int, bottomMaskNum, viaAt, s->mask % 10)
#undef DEFI_SHAPE_GETTER

// The point lists are checked without a message: a bad index gives an empty list.
defiPointList defiNet::getPolygon(int index) const {
  // The list refers to the stored points and is not a copy, so it must be used before the shapes
  // are cleared or changed.
  return polygons_.has(index) ? polygons_[index].points.list() : defiPointList{};
}

defiPointList defiNet::getViaPts(int index) const {
  return vias_.has(index) ? vias_[index].points.list() : defiPointList{};
}

void defiNet::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Net '%s'\n", defiPrintable(name()));
  // Values are printed only with their flag set, because the numbers may be left over from an
  // earlier net.
  if (hasWeight_) std::fprintf(f, "  weight=%d\n", weight_);
  if (fixedbump_) std::fprintf(f, "  fixedbump\n");
  if (hasFrequency_) std::fprintf(f, "  frequency=%f\n", frequency_);
  if (hasCap_) std::fprintf(f, "  cap=%f\n", cap_);
  if (hasSource()) std::fprintf(f, "  source='%s'\n", source());
  if (hasPattern()) std::fprintf(f, "  pattern='%s'\n", pattern());
  if (hasOriginal()) std::fprintf(f, "  original='%s'\n", original());
  if (hasUse()) std::fprintf(f, "  use='%s'\n", use());
  if (hasNonDefaultRule()) std::fprintf(f, "  nonDefaultRule='%s'\n", nonDefaultRule());
  if (hasXTalk()) std::fprintf(f, "  xtalk=%d\n", xtalk_);
  if (hasStyle()) std::fprintf(f, "  style='%d'\n", style_);
  std::fprintf(f, " Props:\n");
  for (int i = 0; i < numProps(); ++i) std::fprintf(f, "  '%s' '%s'\n", propName(i), propValue(i));
  std::fprintf(f, " Pins:\n");
  pins_.print(f, "  ");
  for (const auto& v : vpins_) v->print(f);
  for (int i = 0; i < wires_.size(); ++i) {
    const defiWire* w = wires_.at(i);
    std::fprintf(f, "+ %s ", w->wireType());
    // Reset for each wire, not for each path: the first layer of a wire is printed plainly, and
    // every later one, also in its other paths, starts with NEW.
    bool firstLayer = true;
    for (int j = 0; j < w->numPaths(); ++j) {
      const defiPath* p = w->path(j);
      // A path keeps its own reading position, so it has to be rewound before next() is called;
      // otherwise a second print could start at the end.
      p->initTraverse();
      // next() moves to the following element and returns its kind, and the matching getter then
      // reads that element. The getters therefore belong inside this loop, after next().
      for (int kind; (kind = p->next()) != defiPathKindDone;) {
        // Fresh zeros for each element keep one element's numbers from showing up in the next.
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
            // Kinds without a case above are skipped, so this output does not show everything a
            // path can hold.
            break;
        }
      }
    }
  }
  if (!subnets_.empty()) {
    std::fprintf(f, " Subnets:\n");
    // Subnets print themselves after the net's own wires. Those parked in spareSubnets_ are not
    // part of this net and are not visited.
    for (const auto& s : subnets_) s->print(f);
  }
}

}  // namespace LefDefParser
