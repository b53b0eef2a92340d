// Figures: moving, joining pins and nets, every kind of shape, text displays
// and pins.

#include "qnDesignImpl.h"

#include "qnDesignPlacement.h"

#include <algorithm>
#include <utility>

namespace Quillon_4 {

namespace {

// Changes figures and pins while keeping the links around them in step. Setters call changing
// before touching a field and changed after it, so a refused write leaves the object as it was.
// Shape creators go through makeShape, which makes the object and joins its layer-purpose header,
// and then fill in the geometry. Links to pins, nets, terminals and displayed objects are kept as
// ids and resolved on each request. The onDestroy methods undo a class's own links first and call
// the base class last. Outlines and boxes of paths and segments are computed when asked for, not
// stored.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

// The moveBy overrides only alter geometry. The write check and the modified mark are made here,
// so calling moveBy directly would skip both.
void qnFig::move(const qnTransform& transform) {
  changing(this);
  moveBy(transform);
  changed(this);
}

// --- pins and nets --------------------------------------------------------------------------

void qnPinFig::addToPin(qnPin* pin) {
  changing(this);
  if (!pin) throw qnError(qncInvalidArgument, "no pin");
  qnDesignIndex::checkSame(this, pin, "pin");
  // Joining the same pin again ends here, which keeps the figure's id from being listed twice and
  // the design from being marked as modified.
  if (pinId == pin->getId()) return;
  // A figure belongs to one pin at a time. The old pin is left while pinId still names it;
  // overwriting pinId first would strand the id in the old pin's list.
  qnDesignIndex::figLeavesPin(this);
  pinId = pin->getId();
  qnDesignIndex::pinFigs(pin).push_back(getId());
  changed(this);
}

void qnPinFig::removeFromPin() {
  changing(this);
  if (!pinId) return;
  qnDesignIndex::figLeavesPin(this);
  changed(this);
}

qnPin* qnPinFig::getPin() const { return qnDesignIndex::live<qnPin>(this, pinId); }

// The pin is left first, while the figure still exists; a destroyed figure would otherwise leave
// its id behind in the pin's list.
void qnPinFig::onDestroy() {
  qnDesignIndex::figLeavesPin(this);
  qnFig::onDestroy();
}

void qnConnFig::addToNet(qnNet* net) {
  changing(this);
  if (!net) throw qnError(qncInvalidArgument, "no net");
  // Instances have this method too, so they are turned away at run time by their type.
  if (qnDesignIndex::isInstType(getType())) throw qnError(qncInvalidArgument, "an instance joins no net");
  qnDesignIndex::checkSame(this, net, "net");
  if (netId == net->getId()) return;
  qnDesignIndex::figJoinsNet(this, net);
  changed(this);
}

void qnConnFig::removeFromNet() {
  changing(this);
  if (!netId) return;
  qnDesignIndex::figLeavesNet(this);
  changed(this);
}

qnNet* qnConnFig::getNet() const { return qnDesignIndex::live<qnNet>(this, netId); }

void qnConnFig::onDestroy() {
  qnDesignIndex::figLeavesNet(this);
  // The shielded net is kept in a map of the design under this figure's id, not in the figure, so
  // the entry has to be dropped with it. Erasing is harmless when there is none.
  qnDesignIndex::of(this).shieldedNets.erase(getId());
  qnPinFig::onDestroy();
}

// --- shapes ---------------------------------------------------------------------------------

template <class T>
T* qnDesignIndex::makeShape(qnBlock* block, qnUInt4 layer, qnUInt4 purpose) {
  qnDesign* design = designOf(block);
  T* shape = make<T>(design);
  // A shape must have its header before it is handed out, because getLayerNum and getPurposeNum
  // use the header without a null test.
  joinLPP(shape, layer, purpose);
  // The design is marked here once. The creators set the geometry afterwards and do not mark it
  // again.
  design->setModified();
  return shape;
}

qnUInt4 qnShape::getLayerNum() const { return qnDesignIndex::at<qnLPPHeader>(this, lppId)->getLayerNum(); }

qnUInt4 qnShape::getPurposeNum() const { return qnDesignIndex::at<qnLPPHeader>(this, lppId)->getPurposeNum(); }

qnLPPHeader* qnShape::getLPPHeader() const { return qnDesignIndex::live<qnLPPHeader>(this, lppId); }

void qnShape::setRouteStatus(qnRouteStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "route status");
  attr1 = qnUInt1(status.getValue());
  changed(this);
}

void qnShape::setUnShielded(bool unShielded) {
  changing(this);
  // Only this one bit may change, since attr2 also holds the style of a path and the topology of a
  // path segment.
  attr2 = qnUInt2(unShielded ? (attr2 | unShieldedBit) : (attr2 & ~unShieldedBit));
  changed(this);
}

qnNet* qnShape::getShieldedNet1() const { return qnDesignIndex::shieldedNet(this); }

void qnShape::setShieldedNet1(qnNet* net) {
  changing(this);
  qnDesignIndex::setShieldedNet(this, net);
  changed(this);
}

// The shape leaves its layer-purpose header before the base class takes it out of its net and pin.
void qnShape::onDestroy() {
  qnDesignIndex::leaveLPP(this);
  qnConnFig::onDestroy();
}

qnRect* qnRect::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnBox& box) {
  auto* r = qnDesignIndex::makeShape<qnRect>(block, layer, purpose);
  r->box = box;
  return r;
}

void qnRect::setBBox(const qnBox& b) {
  changing(this);
  box = b;
  changed(this);
}

void qnRect::moveBy(const qnTransform& transform) { box.transform(transform); }

qnPolygon* qnPolygon::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPointArray& points) {
  auto* p = qnDesignIndex::makeShape<qnPolygon>(block, layer, purpose);
  p->points = points;
  return p;
}

void qnPolygon::setPoints(const qnPointArray& p) {
  changing(this);
  points = p;
  changed(this);
}

qnPath* qnPath::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, qnUInt4 width, const qnPointArray& points,
                       qnPathStyle style, qnUInt4 beginExt, qnUInt4 endExt) {
  // The style is checked before makeShape, so a bad value throws without leaving a half-filled
  // path in the design.
  if (!style.isValid()) throw qnError(qncInvalidArgument, "path style");
  auto* p = qnDesignIndex::makeShape<qnPath>(block, layer, purpose);
  p->width = width;
  p->points = points;
  // The style shares attr2 with flag bits, so it is added with OR. That can only set bits and
  // relies on the style bits of a new path being zero.
  p->attr2 = qnUInt2(p->attr2 | (style.getValue() << styleShift));
  p->beginExt = beginExt;
  p->endExt = endExt;
  return p;
}

void qnPath::setPoints(const qnPointArray& p) {
  changing(this);
  points = p;
  changed(this);
}

void qnPath::getBoundary(qnPointArray& outline) const {
  qnPathGenBoundary(points, width, getStyle(), beginExt, endExt, outline);
}

// The box comes from the outline, not the centre points, so it takes in the width and the end
// extensions.
void qnPath::getBBox(qnBox& box) const {
  qnPointArray outline;
  getBoundary(outline);
  outline.getBBox(box);
}

namespace {

// Hashes a segment style by value for segStylesByValue. The two end styles share one word, the
// begin style above the low 8 bits: begin 2 and end 1 give 2 * 256 + 1 = 513. Styles that compare
// equal must hash equal, so a field that equality ignores must not be added here.
std::size_t hashOf(const qnSegStyle& s) {
  std::size_t h = qnHashIds(s.getWidth(),
                            qnUInt4(qnEndStyleEnum(s.getBeginStyle())) << 8 | qnUInt4(qnEndStyleEnum(s.getEndStyle())));
  for (unsigned i = 0; i < 4; ++i) h = h * 31 + qnHashIds(s.getBeginValue(i), s.getEndValue(i));
  return h;
}

}  // namespace

// Gives the position of a style in the design's shared table, adding the style when no equal one
// is found. The index stores position plus one, because a find result of 0 means no match. With
// one style in the table, a new one goes to position 1, is indexed as 2 and returned as 1; a later
// lookup finds 2 and again returns 1.
qnUInt4 qnDesignIndex::segStyleId(qnDesign* design, const qnSegStyle& style) {
  qnDesign::Impl& impl = of(design);
  // An empty index is seeded with the table's first style, so segStyles must already hold an entry
  // at position 0.
  if (impl.segStylesByValue.size() == 0) impl.segStylesByValue.insert(1, hashOf(impl.segStyles[0]));
  const std::size_t hash = hashOf(style);
  if (const qnUInt4 found = impl.segStylesByValue.find(hash, [&](qnUInt4 v) { return impl.segStyles[v - 1] == style; }))
    return found - 1;
  impl.segStyles.push_back(style);
  // The size after the push is already position plus one, so it must be read after the push and
  // not before.
  impl.segStylesByValue.insert(qnUInt4(impl.segStyles.size()), hash);
  return qnUInt4(impl.segStyles.size() - 1);
}

qnPathSeg* qnPathSeg::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPoint& begin, const qnPoint& end,
                             const qnSegStyle& style) {
  auto* s = qnDesignIndex::makeShape<qnPathSeg>(block, layer, purpose);
  s->begin = begin;
  s->end = end;
  // The segment keeps only the table position; styleRef reads the style back through it.
  s->styleId = qnDesignIndex::segStyleId(s->getDesign(), style);
  return s;
}

const qnSegStyle& qnPathSeg::styleRef() const { return qnDesignIndex::of(this).segStyles[styleId]; }

void qnPathSeg::setPoints(const qnPoint& b, const qnPoint& e) {
  changing(this);
  begin = b;
  end = e;
  changed(this);
}

void qnPathSeg::setStyle(const qnSegStyle& s) {
  changing(this);
  // The segment is switched to another table entry. The old entry is not edited, because other
  // segments may share it.
  styleId = qnDesignIndex::segStyleId(getDesign(), s);
  changed(this);
}

// The segment leaves its route while it still exists, so the route's chain of objects is not left
// pointing at a dead id.
void qnPathSeg::onDestroy() {
  qnDesignRoutes::leave(this);
  qnShape::onDestroy();
}

void qnPathSeg::setRouteTopology(qnRouteTopology topology) {
  changing(this);
  if (!topology.isValid()) throw qnError(qncInvalidArgument, "route topology");
  // The low byte with the flags is kept and everything above it is replaced, so an old topology
  // cannot mix with the new one. An attr2 of 0x0305 contributes only 0x05.
  attr2 = qnUInt2((attr2 & 0xFF) | (topology.getValue() << topologyShift));
  changed(this);
}

void qnPathSeg::moveBy(const qnTransform& transform) {
  begin.transform(transform);
  end.transform(transform);
}

// Builds the outline in one of two ways. A diagonal segment is handed to the path generator as a
// two-point path. A horizontal, vertical or zero-length one takes the outline of its style,
// stretches it eastward by the length and turns it into place.
void qnPathSeg::getBoundary(qnPointArray& outline) const {
  const qnSegStyle& style = styleRef();
  // The differences are taken in the wider type, since two qnInt4 coordinates far apart can differ
  // by more than qnInt4 holds.
  const qnInt8 dx = qnInt8(end.x()) - begin.x();
  const qnInt8 dy = qnInt8(end.y()) - begin.y();
  if (dx != 0 && dy != 0) {
    // A diagonal segment: the sides offset and the ends extended as a path.
    auto extension = [&](qnEndStyle kind, qnUInt4 ext) -> qnUInt4 {
      // A truncated end gets no extension and a variable end its own value. Every other kind,
      // custom ends included, gets half the width, rounded down: width 100 gives 50, width 5 gives
      // 2.
      if (kind == qncTruncateEndStyle) return 0;
      return kind == qncVariableEndStyle ? ext : style.getWidth() / 2;
    };
    qnPointArray pts;
    pts.append(begin);
    pts.append(end);
    qnPathGenBoundary(pts, style.getWidth(), qncVariablePathStyle,
                      extension(style.getBeginStyle(), style.getBeginExt()),
                      extension(style.getEndStyle(), style.getEndExt()), outline);
    return;
  }
  // The outline of the style at the origin, running east, with its end side
  // moved out by the segment's length, then turned to the segment's way.
  qnPointArray base;
  style.genBoundary(base);
  // At most one of dx and dy is nonzero here, so the length is the absolute value of that one. It
  // is 0 when both points coincide.
  const qnInt4 length = qnInt4(dx ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy));
  // One custom end is enough to make the outline an octagon, which decides below which corners
  // belong to the end side.
  const bool custom = style.getBeginStyle() == qncCustomEndStyle || style.getEndStyle() == qncCustomEndStyle;
  outline = qnPointArray();
  for (qnUInt4 i = 0; i < base.getNumElements(); ++i) {
    qnPoint p = base[i];
    // Corners of the end side: the first two and last two of the octagon,
    // the second and third of the box.
    const bool endSide = custom ? (i < 2 || i >= 6) : (i == 1 || i == 2);
    if (endSide) p.set(qnInt4(qnInt8(p.x()) + length), p.y());
    outline.append(p);
  }
  // East needs no turn, and a segment of zero length keeps this value too.
  qnOrient turn = qncR0;
  if (dx < 0)
    turn = qncR180;
  else if (dy > 0)
    turn = qncR90;
  else if (dy < 0)
    turn = qncR270;
  // The outline is turned about the origin and then shifted to the begin point. For a segment from
  // (10, 20) north to (10, 50), the length is 30, so a style corner at (5, -5) is stretched to
  // (35, -5), turned by 90 degrees to (5, 35) and shifted to (15, 55).
  outline.transform(qnTransform(begin, turn));
}

void qnPathSeg::getBBox(qnBox& box) const {
  qnPointArray outline;
  getBoundary(outline);
  outline.getBBox(box);
}

void qnDot::moveBy(const qnTransform& transform) {
  location.transform(transform);
  // A quarter turn (the odd orientations) turns the box with it.
  if (qnOrientEnum(transform.getOrient()) & 1) std::swap(width, height);
}

qnDot* qnDot::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPoint& location, qnUInt4 width,
                     qnUInt4 height) {
  auto* d = qnDesignIndex::makeShape<qnDot>(block, layer, purpose);
  d->location = location;
  d->width = width;
  d->height = height;
  return d;
}

void qnDot::getBBox(qnBox& box) const {
  // The right and top sides are found by adding the full size to the left and bottom, so an odd
  // size loses nothing to the halving. A width of 5 at x = 10 gives hw = 2 and a box from 8 to 13.
  const qnInt8 hw = width / 2, hh = height / 2;
  box = qnBox(qnInt4(location.x() - hw), qnInt4(location.y() - hh), qnInt4(location.x() - hw + width),
              qnInt4(location.y() - hh + height));
}

qnLine* qnLine::create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPointArray& points) {
  auto* l = qnDesignIndex::makeShape<qnLine>(block, layer, purpose);
  l->points = points;
  return l;
}

void qnLine::setPoints(const qnPointArray& p) {
  changing(this);
  points = p;
  changed(this);
}

// --- text displays --------------------------------------------------------------------------

qnAttrDisplay* qnAttrDisplay::create(qnObject* object, int attribute, qnUInt4 layer, qnUInt4 purpose,
                                     const qnPoint& origin, qnTextAlign alignment, qnOrient orient, qnFont font,
                                     qnUInt4 height, qnTextDisplayFormat format, bool overbar, bool visible,
                                     bool drafting) {
  // The display is created in the displayed object's own design, so the object must be valid and
  // belong to one. This check also makes the cast to qnDesign below correct.
  if (!object || !object->isValid() || !object->getOwnerDatabase() ||
      object->getOwnerDatabase()->getType() != qncDesignType)
    throw qnError(qncInvalidArgument, "an attribute display shows an object of a design");
  auto* design = static_cast<qnDesign*>(object->getOwnerDatabase());
  qnBlock* block = design->getTopBlock();
  if (!block) throw qnError(qncInvalidArgument, "an attribute display needs the design's block");
  // All three values are checked before makeShape, so a refused call adds no shape to the design.
  if (!alignment.isValid() || !font.isValid() || !format.isValid())
    throw qnError(qncInvalidArgument, "attribute display attributes");
  auto* d = qnDesignIndex::makeShape<qnAttrDisplay>(block, layer, purpose);
  d->attribute = attribute;
  d->objectId = object->getId();
  d->origin = origin;
  d->alignment = qnUInt1(alignment.getValue());
  d->orient = qnUInt1(qnOrientEnum(orient));
  d->font = qnUInt1(font.getValue());
  d->height = height;
  d->format = qnUInt1(format.getValue());
  d->flags = qnUInt1((overbar ? overbarBit : 0) | (visible ? visibleBit : 0) | (drafting ? draftingBit : 0));
  // Displays are listed under the id of the object they show. getTextDisplays and dropDisplays
  // rely on this list, and onDestroy takes the id out again.
  qnDesignIndex::of(design).textDisplays[object->getId()].push_back(d->getId());
  return d;
}

qnObject* qnTextDisplay::getObject() const { return qnDesignIndex::live<qnObject>(this, objectId); }

void qnTextDisplay::moveBy(const qnTransform& transform) {
  origin.transform(transform);
  // The transform's orientation is applied after the stored one. The order matters, because a
  // mirror and a quarter turn give different results when swapped.
  orient = qnUInt1(qnOrientEnum(qnOrient(qnOrientEnum(orient)).concat(transform.getOrient())));
}

void qnTextDisplay::onDestroy() {
  auto& displays = qnDesignIndex::of(this).textDisplays;
  auto it = displays.find(objectId);
  if (it != displays.end()) {
    std::vector<qnUInt4>& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), getId()), v.end());
    // The entry goes with its last display. This also ends the life of `v`, which must not be used
    // after this line.
    if (v.empty()) displays.erase(it);
  }
  qnShape::onDestroy();
}

void qnAttrDisplay::getText(qnString& text) const {
  text = qnString();
  const qnObject* o = getObject();
  // Only attribute 0, the name, has a text. Other attributes, a vanished object and objects other
  // than terminals, nets and instances all give an empty string.
  if (!o || attribute != 0) return;
  const qnUInt4 t = o->getType();
  if (qnDesignIndex::isTermType(t))
    static_cast<const qnTerm*>(o)->getName(qnNativeNS(), text);
  else if (qnDesignIndex::isNetType(t))
    static_cast<const qnNet*>(o)->getName(qnNativeNS(), text);
  else if (qnDesignIndex::isInstType(t))
    static_cast<const qnInst*>(o)->getName(qnNativeNS(), text);
}

qnCollection<qnTextDisplay, qnObject> qnTextDisplay::getTextDisplays(const qnObject* object) {
  if (!object || !object->getOwnerDatabase() || object->getOwnerDatabase()->getType() != qncDesignType)
    return qnCollection<qnTextDisplay, qnObject>();
  const auto& displays = qnDesignIndex::of(object).textDisplays;
  auto it = displays.find(object->getId());
  if (it == displays.end()) return qnCollection<qnTextDisplay, qnObject>();
  return qnDesignIndex::byIds<qnTextDisplay, qnObject>(object, it->second);
}

void qnDesignIndex::dropDisplays(const qnObject* object) {
  auto& displays = of(object).textDisplays;
  auto it = displays.find(object->getId());
  if (it == displays.end()) return;
  // The ids are copied because destroying a display removes its id from this very list, and the
  // last one removes the map entry, which would break a loop over the original.
  const std::vector<qnUInt4> ids = it->second;
  for (qnUInt4 id : ids)
    if (auto* d = live<qnTextDisplay>(object, id)) d->destroy();
}

// --- pins -----------------------------------------------------------------------------------

qnPin* qnPin::create(qnTerm* term, qnUInt4 accessDir, const qnString& name) {
  if (!term || !term->isValid()) throw qnError(qncInvalidArgument, "a pin needs a terminal");
  qnDesign* design = term->getDesign();
  design->checkWritable();
  auto* pin = qnDesignIndex::make<qnPin>(design);
  pin->termId = term->getId();
  pin->accessDir = accessDir;
  // An unnamed pin keeps a nameId of 0, which getName reads as the empty name. No check for a name
  // already in use is made here.
  if (!name.isEmpty()) pin->nameId = qnDesignIndex::of(design).names.add(qnNameView(name));
  qnDesignIndex::joinTerm(pin, term);
  design->setModified();
  return pin;
}

void qnPin::getName(qnString& name) const {
  name = nameId ? qnString(qnDesignIndex::names(this).text(nameId)) : qnString();
}

qnTerm* qnPin::getTerm() const { return qnDesignIndex::live<qnTerm>(this, termId); }

void qnPin::setPlacementStatus(qnPlacementStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "placement status");
  attr1 = qnUInt1(status.getValue());
  changed(this);
}

void qnPin::setPinType(qnPinType type) {
  changing(this);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "pin type");
  // For a pin the type takes up the whole of attr2, so no bits are preserved as they are for
  // shapes.
  attr2 = qnUInt2(type.getValue());
  changed(this);
}

qnCollection<qnPinFig, qnPin> qnPin::getFigs() const { return qnDesignIndex::byIds<qnPinFig, qnPin>(this, figs); }

void qnPin::onDestroy() {
  // The loop works on a copy, since a figure leaving the pin can change figs during the walk. The
  // figures themselves stay in the design and only lose their pin.
  const std::vector<qnUInt4> members = figs;
  for (qnUInt4 id : members)
    if (auto* f = qnDesignIndex::at<qnPinFig>(this, id)) qnDesignIndex::figLeavesPin(f);
  figs.clear();
  qnDesignIndex::leaveTerm(this);
  // Text displays showing the pin are destroyed with it, unlike its figures.
  qnDesignIndex::dropDisplays(this);
  qnBlockObject::onDestroy();
}

}  // namespace Quillon_4
