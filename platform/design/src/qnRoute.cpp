// Routes: their objects in order, end connections and groups; guides and the
// layer headers that list them.

#include "qnDesignPlacement.h"

#include <unordered_set>

namespace Quillon_4 {

namespace {

// Setters here call this before their first write and changed() after their last.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

using BeginGuides = qnDesignRoutes::BeginGuides;
using EndGuides = qnDesignRoutes::EndGuides;

}  // namespace

// --- membership -----------------------------------------------------------------------------

qnRouteLink* qnDesignRoutes::linkOf(qnObject* o) {
  // The link is embedded in the object itself, so the pointer returned can be written through to
  // relink it. Both via types share the qnVia field. A type that cannot sit in a route gives null,
  // which routeOf and leave treat as being in no route.
  switch (qnUInt4(o->getType())) {
    case qncPathSegType:
      return &static_cast<qnPathSeg*>(o)->route;
    case qncStdViaType:
    case qncCustomViaType:
      return &static_cast<qnVia*>(o)->route;
    case qncGuideType:
      return &static_cast<qnGuide*>(o)->route;
    default:
      return nullptr;
  }
}

qnRoute* qnDesignRoutes::routeOf(const qnObject* o) {
  const qnRouteLink* l = linkOf(o);
  return l ? qnDesignIndex::live<qnRoute>(o, l->route) : nullptr;
}

// Takes o out of the singly linked list of its route and blanks its link; an object in no route is
// left alone. With a route of 10, 11, 12, removing 11 makes 10 point at 12 and the count drops
// from 3 to 2; removing 10 just moves the head to 11.
void qnDesignRoutes::leave(qnObject* o) {
  qnRouteLink* l = linkOf(o);
  auto* route = l ? qnDesignIndex::at<qnRoute>(o, l->route) : nullptr;
  if (!route) return;
  // Routes are short: the one before is found by a walk.
  if (route->first == o->getId()) {
    route->first = l->next;
  } else {
    // Links run forward only, so the predecessor has to be found from the head. Id 0 ends the
    // list.
    for (qnUInt4 id = route->first; id;) {
      qnRouteLink* prev = linkOf(qnDesignIndex::at<qnObject>(o, id));
      if (prev->next == o->getId()) {
        prev->next = l->next;
        break;
      }
      id = prev->next;
    }
  }
  --route->count;
  *l = qnRouteLink();
}

// Chains the objects in the given order and overwrites whatever links they had. Ids 7, 5, 9 give
// first = 7, 7 to 5, 5 to 9, 9 to 0 and a count of 3. Callers must take the objects out of their
// former routes beforehand, since those routes' heads and counts are not touched here. For an
// empty list first keeps its value, so the caller has to zero it.
void qnDesignRoutes::link(qnRoute* route, const std::vector<qnFig*>& objects) {
  qnRouteLink* prev = nullptr;
  for (qnFig* o : objects) {
    qnRouteLink* l = linkOf(o);
    l->route = route->getId();
    l->next = 0;
    if (prev)
      prev->next = o->getId();
    else
      route->first = o->getId();
    prev = l;
  }
  route->count = qnUInt4(objects.size());
}

// Keeps two maps in step: endConns from route id to figure id, and connRoutes from figure id back
// to its route ids. The old pair is removed before the new one goes in, so a route has at most one
// end connection. A null fig only removes.
void qnDesignRoutes::setEndConn(qnRoute* route, qnFig* fig) {
  // The placement data is asked for with true only when there is something to store; when
  // clearing, its absence means there is nothing to remove.
  qnDesignPlacement* p = qnDesignPlacementIndex::of(route, fig != nullptr);
  if (!p) return;
  auto old = p->endConns.find(route->getId());
  if (old != p->endConns.end()) {
    auto conn = p->connRoutes.find(old->second);
    if (conn != p->connRoutes.end()) {
      std::vector<qnUInt4>& v = conn->second;
      v.erase(std::find(v.begin(), v.end(), route->getId()));
      // A figure that no route ends on any more loses its entry, so empty lists do not pile up.
      if (v.empty()) p->connRoutes.erase(conn);
    }
    p->endConns.erase(old);
  }
  if (!fig) return;
  p->endConns[route->getId()] = fig->getId();
  p->connRoutes[fig->getId()].push_back(route->getId());
}

// --- routes ---------------------------------------------------------------------------------

qnRoute* qnRoute::create(qnBlock* block, qnNet* net, int flags, qnRouteStatus status) {
  qnDesign* design = qnDesignIndex::designOf(block);
  // The status and net are checked before make, so a bad argument throws without leaving a
  // half-built route in the design.
  if (!status.isValid()) throw qnError(qncInvalidArgument, "route status");
  qnDesignIndex::checkSame(block, net, "net");
  auto* route = qnDesignIndex::make<qnRoute>(design);
  route->flags = flags;
  route->attr1 = qnUInt1(status.getValue());
  if (net) qnDesignIndex::figJoinsNet(route, net);
  design->setModified();
  return route;
}

// Replaces the whole list. The arguments are checked first, then the old members are released, the
// new ones are pulled out of any other route, and finally the list is chained afresh. An object
// may be in both the old and the new list.
void qnRoute::setObjects(const qnRouteObjectArray& objects) {
  changing(this);
  // Every object is checked before anything changes.
  const qnUInt4 n = objects.getNumElements();
  std::unordered_set<const qnFig*> seen;
  // Up to 16 objects are compared pairwise, at most 120 comparisons, which spares building a hash
  // set; beyond that the set finds repeats. A repeat must be refused because an object has a
  // single next link and could not stand at two places in the list.
  if (n > 16) seen.reserve(n);
  for (qnUInt4 i = 0; i < n; ++i) {
    const qnFig* o = objects[i];
    if (!o) throw qnError(qncInvalidArgument, "a route holds no null object");
    qnDesignIndex::checkSame(this, o, "route object");
    if (!qnDesignPlacementIndex::isRouteObjectType(o->getType()))
      throw qnError(qncInvalidArgument, "a route holds path segments, vias and guides");
    const bool repeated = n > 16 ? !seen.insert(o).second : [&] {
      for (qnUInt4 k = 0; k < i; ++k)
        if (objects[k] == o) return true;
      return false;
    }();
    if (repeated) throw qnError(qncInvalidArgument, "an object is given twice");
  }
  std::vector<qnFig*> members;
  qnDesignRoutes::forEachObject(this, [&](qnFig* o) { members.push_back(o); });
  // Blanking the old links means that leave, further down, finds no route for an object that
  // stays, and so does not touch this route's count.
  for (qnFig* o : members) *qnDesignRoutes::linkOf(o) = qnRouteLink();
  // link does not set first for an empty array, so without this an emptied route would keep its
  // old head.
  first = 0;
  count = 0;
  members.assign(objects.begin(), objects.end());
  for (qnFig* o : members) qnDesignRoutes::leave(o);  // from another route
  qnDesignRoutes::link(this, members);
  changed(this);
}

// Whatever out held is dropped, and the objects come in route order.
void qnRoute::getObjects(qnRouteObjectArray& out) const {
  out = qnRouteObjectArray();
  out.setSize(count);
  qnDesignRoutes::forEachObject(this, [&](qnFig* o) { out.append(o); });
}

void qnRoute::setRouteStatus(qnRouteStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "route status");
  attr1 = qnUInt1(status.getValue());
  changed(this);
}

// Null when the design has no placement data or the route has no entry in it.
qnFig* qnRoute::getEndConn() const {
  const qnDesignPlacement* p = qnDesignPlacementIndex::of(this, false);
  if (!p) return nullptr;
  auto it = p->endConns.find(getId());
  return it == p->endConns.end() ? nullptr : qnDesignIndex::live<qnFig>(this, it->second);
}

void qnRoute::setEndConn(qnFig* fig) {
  changing(this);
  qnDesignIndex::checkSame(this, fig, "figure");
  qnDesignRoutes::setEndConn(this, fig);
  changed(this);
}

// Only the route's own objects count; the figure at its end connection does not.
void qnRoute::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignRoutes::forEachObject(this, f); });
}

// A route has no coordinates of its own to change, so moving it means moving each object. The
// figure at its end connection stays where it is.
void qnRoute::moveBy(const qnTransform& transform) {
  qnDesignRoutes::forEachObject(this, [&](qnFig* o) { o->move(transform); });
}

qnConstraintGroup* qnRoute::getDefaultConstraintGroup() const {
  return getDesign()->getReservedGroup(this, qncDefaultConstraintGroupDefType, true);
}

bool qnRoute::hasDefaultConstraintGroup() const {
  return getDesign()->hasReservedGroup(this, qncDefaultConstraintGroupDefType);
}

// Clearing the end connection also takes this route's id out of the figure's list, so that
// getConnRoutes no longer finds it. This needs the route's id and runs before the base class
// cleanup.
void qnRoute::onDestroy() {
  // The objects stay in the block, out of any route.
  qnDesignRoutes::forEachObject(this, [](qnFig* o) { *qnDesignRoutes::linkOf(o) = qnRouteLink(); });
  first = 0;
  count = 0;
  qnDesignRoutes::setEndConn(this, nullptr);
  qnConnFig::onDestroy();
}

// Reads the reverse map kept by setEndConn, so no search through the routes is needed. A shape
// without an entry gives an empty collection.
qnCollection<qnRoute, qnShape> qnShape::getConnRoutes() const {
  const qnDesignPlacement* p = qnDesignPlacementIndex::of(this, false);
  if (!p) return qnCollection<qnRoute, qnShape>();
  auto it = p->connRoutes.find(getId());
  if (it == p->connRoutes.end()) return qnCollection<qnRoute, qnShape>();
  return qnDesignIndex::byIds<qnRoute, qnShape>(this, it->second);
}

// Routes share the net's chain of figures with other types, so the chain is filtered by type.
qnCollection<qnRoute, qnNet> qnNet::getRoutes() const {
  return qnDesignIndex::byChain<qnRoute, qnNet, qnDesignIndex::NetFigs>(this, figs,
                                                                        [](qnUInt4 t) { return t == qncRouteType; });
}

qnCollection<qnRoute, qnBlock> qnBlock::getRoutes() const {
  return qnDesignIndex::byType<qnRoute, qnBlock>(getOwnerDatabase(), [](qnUInt4 t) { return t == qncRouteType; });
}

// --- guides ---------------------------------------------------------------------------------

void qnDesignRoutes::joinHeaders(qnGuide* guide) {
  // A guide hangs in two chains, one on the header of its begin layer and one on that of its end
  // layer; when the layers are equal, both chains belong to the same header. The guide's layer
  // numbers must be set before this call.
  auto* design = static_cast<qnDesign*>(guide->getOwnerDatabase());
  BeginGuides::append(*design, qnDesignIndex::layerHeaderFor(design, guide->beginLayer)->beginGuides, guide);
  EndGuides::append(*design, qnDesignIndex::layerHeaderFor(design, guide->endLayer)->endGuides, guide);
}

void qnDesignRoutes::leaveHeaders(qnGuide* guide) {
  const qnDesign::Impl& impl = qnDesignIndex::of(guide);
  const qnDatabase& db = *guide->getOwnerDatabase();
  // The header is looked up anew for each end, because the first pass may have dropped it once it
  // became empty.
  for (const bool atBegin : {true, false}) {
    auto it = impl.layerHeaders.find(atBegin ? guide->beginLayer : guide->endLayer);
    if (it == impl.layerHeaders.end()) continue;
    auto* lh = qnDesignIndex::at<qnLayerHeader>(guide, it->second);
    if (atBegin)
      BeginGuides::remove(db, lh->beginGuides, guide);
    else
      EndGuides::remove(db, lh->endGuides, guide);
    qnDesignIndex::dropLayerHeaderIfEmpty(lh);
  }
}

qnGuide* qnGuide::create(qnBlock* block, const qnPoint& begin, const qnPoint& end, qnUInt4 beginLayerNum,
                         qnUInt4 endLayerNum) {
  qnDesign* design = qnDesignIndex::designOf(block);
  auto* guide = qnDesignIndex::make<qnGuide>(design);
  guide->begin = begin;
  guide->end = end;
  // Both layers have to be in place before joinHeaders, which picks the headers by them.
  guide->beginLayer = beginLayerNum;
  guide->endLayer = endLayerNum;
  qnDesignRoutes::joinHeaders(guide);
  design->setModified();
  return guide;
}

void qnGuide::setFollowLayers(bool follow) {
  changing(this);
  // Only the one bit changes; the other bits of attr2 are kept.
  attr2 = qnUInt2(follow ? (attr2 | followLayersBit) : (attr2 & ~followLayersBit));
  changed(this);
}

qnRoute* qnGuide::getRoute() const { return qnDesignRoutes::routeOf(this); }

// A guide stores no net; it takes that of its route, so a guide outside any route has none.
qnNet* qnGuide::getNet() const {
  qnRoute* route = getRoute();
  return route ? route->getNet() : nullptr;
}

void qnGuide::getBBox(qnBox& box) const {
  box = qnBox(begin, end);
  // The two ends may lie in any direction from each other. A guide from (10, 2) to (4, 8) has to
  // give the box (4, 2) to (10, 8).
  box.fix();
}

void qnGuide::moveBy(const qnTransform& transform) {
  begin.transform(transform);
  end.transform(transform);
}

// Both lists are left while the guide's link and layer numbers can still be read, before the base
// class cleanup.
void qnGuide::onDestroy() {
  qnDesignRoutes::leave(this);
  qnDesignRoutes::leaveHeaders(this);
  qnFig::onDestroy();
}

qnCollection<qnGuide, qnBlock> qnBlock::getGuides() const {
  return qnDesignIndex::byType<qnGuide, qnBlock>(getOwnerDatabase(), [](qnUInt4 t) { return t == qncGuideType; });
}

qnCollection<qnGuide, qnLayerHeader> qnLayerHeader::getGuides(int which) const {
  auto list = std::make_shared<qnObjectList>();
  const qnDatabase& db = *getOwnerDatabase();
  // Bit 1 of which asks for guides that begin on the layer, bit 2 for those that end there, so 3
  // means both. With neither bit set the collection is empty.
  const bool begins = (which & 1) != 0, ends = (which & 2) != 0;
  if (begins && !ends) {
    BeginGuides::forEach(db, beginGuides, [&](qnGuide* g) { list->append(g); });
  } else if (ends && !begins) {
    EndGuides::forEach(db, endGuides, [&](qnGuide* g) { list->append(g); });
  } else if (begins && ends) {
    // Both lists are in creation order, which is id order: merged, a guide
    // on the layer at both ends comes once.
    qnUInt4 a = beginGuides.first, b = endGuides.first;
    while (a || b) {
      // Takes the smaller id of the two heads, where 0 marks a list that has run out. Begin list
      // 3, 7 and end list 5, 7 give 3, 5, 7.
      const qnUInt4 next = !a ? b : !b ? a : std::min(a, b);
      auto* g = qnDesignIndex::at<qnGuide>(this, next);
      list->append(g);
      // When both heads are the same guide, both tests hold and both lists step on, which is what
      // keeps it from coming twice.
      if (next == a) a = qnDesignRoutes::nextGuide(g, true);
      if (next == b) b = qnDesignRoutes::nextGuide(g, false);
    }
  }
  return qnCollection<qnGuide, qnLayerHeader>(std::shared_ptr<const qnObjectList>(list));
}

void qnLayerHeader::getGuideBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) {
    // 3 asks for guides with either end on the layer. The box covers the whole guide, even where
    // its other end is on another layer.
    qnIter<qnGuide> it(getGuides(3));
    while (qnGuide* g = it.getNext()) f(g);
  });
}

void qnLayerHeader::getBlockageBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignIndex::LayerBlockages::forEach(*getOwnerDatabase(), blockages, f); });
}

}  // namespace Quillon_4
