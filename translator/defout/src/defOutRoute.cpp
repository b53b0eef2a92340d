// The wiring of a net's entries: its routes and those of its equivalent
// nets as regular wiring in NETS, written so that each wire states only what
// changes (status, layer, width, extension, style) and starts with NEW only
// when it must; its own shapes and vias as special wiring in SPECIALNETS.
#include <cmath>
#include <vector>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Stands for a missing layer number. Passed to writeRouteTaper, it switches off the comparison of
// widths.
constexpr unsigned kNoLayer = 0xFFFFFFFFu;
constexpr qnUInt4 kDrawingPurpose = DefOutNet::cDrawingPurpose;
constexpr qnUInt4 kFillPurpose = DefOutNet::cFillPurpose;
constexpr qnUInt4 kOpcFillPurpose = DefOutNet::cOpcFillPurpose;
constexpr qnUInt4 kDrcFillPurpose = DefOutNet::cDrcFillPurpose;

bool isVia(const qnObject* o) { return o->getType() == qncStdViaType || o->getType() == qncCustomViaType; }

// Null means the status has no keyword of its own and the caller chooses: NOSHIELD or ROUTED for
// regular wiring, SHIELD or ROUTED for special wiring. Fixed and locked therefore take precedence
// over shielding in both.
const char* statusKeyword(const qnRouteStatus& status) {
  switch (static_cast<int>(status)) {
    case qncFixedRouteStatus:
      return "+ FIXED";
    case qncLockedRouteStatus:
      return "+ COVER";
    default:
      return nullptr;
  }
}

// Half the width for an extended end, the stored extension otherwise.
unsigned endExtension(qnEndStyle kind, unsigned stored, unsigned width) {
  // The stored value is ignored for an extended end. A width of 300 gives 150, and an odd width
  // rounds down, 301 also giving 150.
  return kind == qncExtendEndStyle ? width / 2 : stored;
}

}  // namespace

// --- hooks -----------------------------------------------------------------------------------

void DefOutNet::getPathPrefix(const qnShape*, qnString& prefix) { prefix = qnString(); }
void DefOutNet::getPathViaPrefix(const qnVia*, qnString& prefix) { prefix = qnString(); }
void DefOutNet::getPathShapePrefix(const qnShape*, qnString& prefix) { prefix = qnString(); }
// A nonzero answer makes writeRoute skip the object. By default all objects are kept.
int DefOutNet::filterRouteObject(const qnObject*) const { return 0; }
int DefOutNet::filterOutSpecialShape(const qnShape*) const { return 0; }
// Called by writeRoutes after the net's own routes and before those of its equivalent nets.
void DefOutNet::writeOtherShapes(qnBitNet*) {}

// Divides by the square root of two and rounds down to an even number of grid steps. With a grid
// of 5, a value of 1000 holds 70 whole steps of 14.14, and 2 * 5 * 70 gives 700.
unsigned DefOutNet::diagonal(unsigned value) const {
  const double grid = defOut.tech ? static_cast<double>(defOut.tech->getDefaultManufacturingGrid()) : 0.0;
  // Without a grid the division has no finite result: the value stays.
  if (grid <= 0) return value;
  const double steps = std::floor(static_cast<double>(value) / (2.0 * std::sqrt(2.0) * grid));
  return static_cast<unsigned>(static_cast<int>(2.0 * grid * steps));
}

// Style, points and direction are filled in whatever the result. A result of -1 means no numbered
// style applies, so the caller has to write width and extensions itself; any other result is the
// number to write after STYLE.
int DefOutNet::getSegment(const qnPathSeg* seg, qnSegStyle& style, qnPoint& begin, qnPoint& end,
                           DirectionEnum& dir) {
  seg->getStyle(style);
  seg->getPoints(begin, end);
  dir = DefOutStyle::getDirection(begin, end);
  // STYLES comes with 5.6.
  if (!defOut.is56OrLater()) return -1;
  const unsigned found = defOut.getStyleObject()->findStyle(style, dir);
  return found == 0xFFFFFFFFu ? -1 : static_cast<int>(found);
}

// Throws rather than returning null, so callers use the result without a test. The error carries
// the definition name stored in the via.
const qnViaDef* DefOutNet::getViaDef(const qnVia* via) const {
  const qnViaDef* def = via->getViaDef();
  if (!def) throw LefDefError(50049, static_cast<const char*>(via->getViaDefName()));
  return def;
}

// --- regular wiring --------------------------------------------------------------------------

void DefOutNet::writeRoutes() {
  writeRoutes(net);
  writeOtherShapes(net);
  qnIter<qnBitNet> equivalents(net->getEquivalentNets());
  while (qnBitNet* eq = equivalents.getNext()) writeRoutes(eq);
}

void DefOutNet::writeRoutes(qnBitNet* of) {
  // One state serves all routes of this net, so a status keyword is repeated only when something
  // changes. Each equivalent net gets a state of its own and thus starts afresh.
  RoutingStatus st;
  qnIter<qnRoute> routes(of->getRoutes());
  while (qnRoute* route = routes.getNext()) {
    if (!route->getNumObjects()) continue;
    // A status still pending from a route that wrote nothing is replaced by the status of the
    // present route.
    if (st.writeStatus || route->getRouteStatus() != st.routeStatus) {
      st.routeStatus = route->getRouteStatus();
      st.writeStatus = 1;
    }
    defOut.incIndent();
    const qnFig* end = route->getEndConn();
    // The purpose means something only for a route that ends on a rectangle. Drawing and DRC fill
    // rectangles send the route to writeViaRectRoute; rectangles of other purposes leave it an
    // ordinary route.
    const qnUInt4 purpose = end && end->getType() == qncRectType ? static_cast<const qnRect*>(end)->getPurposeNum() : 0;
    if (end && end->getType() == qncRectType && (purpose == kDrawingPurpose || purpose == kDrcFillPurpose))
      writeViaRectRoute(route, st);
    else
      writeRoute(route, st);
    defOut.decIndent();
  }
}

void DefOutNet::writeRoute(qnRoute* route, RoutingStatus& st) {
  st.initRoute();
  const qnConstraintGroup* routeRules = defOut.getRules(static_cast<const qnRoute*>(route));
  qnRouteObjectArray objects;
  route->getObjects(objects);
  const unsigned n = objects.getNumElements();
  // The index counts filtered objects too. Vias receive it together with the whole array, because
  // getFirstViaLayer looks ahead from that position.
  for (unsigned i = 0; i < n; ++i) {
    const qnFig* object = objects[i];
    if (filterRouteObject(object)) continue;
    const qnUInt4 type = object->getType();
    // Long routes are broken before the objects at index 4, 12, 20 and so on. The empty output
    // call puts out just the indentation of the new line. Guides write no text and so cause no
    // break.
    if (i % 8 == 4 && type != qncGuideType) {
      defOut.outNoIndent("\n");
      defOut.output("%s", "");
    }
    if (type == qncPathSegType)
      writeRoutePathSeg(static_cast<const qnPathSeg*>(object), routeRules, st);
    else if (isVia(object))
      writeRouteVia(static_cast<const qnVia*>(object), routeRules, objects, i, st);
    else if (type == qncGuideType)
      writeRouteGuide(static_cast<const qnGuide*>(object), st);
  }
}

// A pending status takes the place of NEW, since its keyword already begins a wire. The layer name
// follows only at a new start. With neither flag set nothing is written and the wire goes on from
// the last point.
void DefOutNet::writeRouteInit(const qnRouteStatus& status, const qnLayer* layer, int unShielded, int writeStatus,
                               int newStart) {
  if (!layer) return;
  if (writeStatus) {
    writeRouteStatus(status, unShielded);
    if (!newStart) return;
  } else {
    if (!newStart) return;
    defOut.outNoIndent("\n");
    defOut.output("NEW");
  }
  defOut.outNoIndent(" %s", static_cast<const char*>(layer->getName()));
}

// The keyword stands one level further out than the wiring below it, so the indentation is lowered
// for this line and then restored. NOSHIELD appears only when the status has no keyword.
void DefOutNet::writeRouteStatus(const qnRouteStatus& status, int unShielded) {
  defOut.outNoIndent("\n");
  defOut.decIndent();
  const char* keyword = statusKeyword(status);
  if (!keyword) keyword = unShielded ? "+ NOSHIELD" : "+ ROUTED";
  defOut.output("%s", keyword);
  defOut.incIndent();
}

void DefOutNet::writeRouteTaper(const qnRoute* route) {
  writeRouteTaper(defOut.getRules(route), kNoLayer, 0, cEastDirection);
}

// The first match decides: a rule made for this very width, then nothing for a null group or the
// net's own rules, then TAPER for the default rules, then the group's name. A width that matches
// the rule skips the first step.
void DefOutNet::writeRouteTaper(const qnConstraintGroup* group, unsigned layerNum, unsigned width, DirectionEnum dir) {
  if (layerNum != kNoLayer && static_cast<int>(width) != defOut.getRoutingWidth(group, layerNum, dir, 0)) {
    // Before 5.6 a wire of another width gets no taper text at all, not even that of its group.
    if (!defOut.is56OrLater()) return;
    qnString name;
    defOut.getNonDefaultWidthRuleName(group, layerNum, width, name);
    // A wire NONDEFAULTRULES made no rule for (a custom end, a diagonal
    // width) names its own rules as one of the rule width does: a name the
    // file does not define would stop the reader.
    if (defOut.writesWidthRule(name)) {
      defOut.outNoIndent(" TAPERRULE %s", static_cast<const char*>(name));
      return;
    }
  }
  if (!group || group == rules) return;
  if (group == defOut.getDefaultRules()) {
    defOut.outNoIndent(" TAPER");
    return;
  }
  qnString name;
  if (defOut.getRuleName(group, name)) defOut.outNoIndent(" TAPERRULE %s", static_cast<const char*>(name));
}

// Works out in turn whether the wire can go on from the last point, writes the start if it cannot,
// and then the end point. The state must describe exactly what has been written, since the next
// object is compared with it.
void DefOutNet::writeRoutePathSeg(const qnPathSeg* seg, const qnConstraintGroup* segRules, RoutingStatus& st) {
  qnString prefix;
  getPathPrefix(seg, prefix);
  const unsigned layerNum = seg->getLayerNum();
  const qnPhysicalLayer* layer = defOut.getLayer(layerNum);
  // Leaving here keeps the state as it was, so a pending status waits for the next object that is
  // written.
  if (!layer) return;
  qnSegStyle style;
  qnPoint b, e;
  DirectionEnum dir = cEastDirection;
  const int styleNum = getSegment(seg, style, b, e, dir);
  // Rule widths are rounded down to even numbers so that their halves are exact: 141 becomes 140.
  // Both depend on the direction, which getSegment has just set.
  const unsigned r0 = static_cast<unsigned>(defOut.getRoutingWidth(segRules, layerNum, dir, 0)) / 2 * 2;
  const unsigned r1 = static_cast<unsigned>(defOut.getRoutingWidth(segRules, layerNum, dir, 1)) / 2 * 2;
  const bool orthogonal = seg->isOrthogonal();
  const unsigned storedWidth = style.getWidth();
  unsigned width = storedWidth;
  unsigned beginExt = 0;
  unsigned defaultExt = 0;
  if (styleNum == -1) {
    beginExt = endExtension(style.getBeginStyle(), style.getBeginExt(), storedWidth);
    if (!orthogonal) {
      width = diagonal(width);
      beginExt = diagonal(beginExt);
    }
    // An extension equal to this one is written without a number. At the rule width it is half the
    // smaller of the two rule widths, otherwise half the wire's width. With r0 at 200 and r1 at
    // 140, a wire of 200 gets 70 and a wire of 300 gets 150.
    defaultExt = width == r0 ? std::min(width, r1) / 2 : width / 2;
  }

  int newStart = 0;
  const int unShielded = seg->isUnShielded() ? 1 : 0;
  // A change of shielding needs a new keyword, and after a keyword the layer and the begin point
  // have to be given again.
  if (unShielded != st.unShielded) {
    st.unShielded = unShielded;
    st.writeStatus = 1;
    newStart = 1;
  }
  // A width change noted at an earlier wire forces one more start at the first wire after a via,
  // even where the points meet.
  if (st.widthChanged && st.afterVia) {
    st.widthChanged = 0;
    newStart = 1;
  }
  if (b != st.lastPoint) newStart = 1;
  if (layerNum != st.layerNum) {
    st.layerNum = layerNum;
    st.width = static_cast<unsigned>(defOut.getLayerWidth(segRules, layerNum));
    newStart = 1;
  }
  if (styleNum != st.styleNum) {
    st.styleNum = styleNum;
    newStart = 1;
  }
  if (styleNum == -1) {
    const int extIsDefault = defaultExt == beginExt;
    // Two wires that meet share one extension in the text. If both are at their default they can
    // join although the numbers differ, say 100 and 70. Otherwise both must be custom and equal.
    // After a via the test is not needed, because the extension can be given there without a new
    // start.
    if (!st.afterVia && !(extIsDefault && st.extIsDefault)) {
      if (st.extIsDefault != extIsDefault)
        newStart = 1;
      else if (st.endExt != beginExt)
        newStart = 1;
    }
    const int isRule = width == r0;
    // Two wires of rule width join without a comparison of the numbers. Otherwise a change to or
    // from the rule width, or between two other widths, starts anew: 300 after a rule width of 200
    // does, and a second 300 after it does not.
    if (!(isRule && st.widthIsRule)) {
      if (st.widthIsRule != isRule || st.width != width) {
        st.widthChanged = 1;
        newStart = 1;
      }
    }
    st.widthIsRule = isRule;
  } else {
    st.widthIsRule = 0;
  }

  // Has to come after all the tests above, since each of them may still set the new start or the
  // pending status.
  writeRouteInit(st.routeStatus, layer, st.unShielded, st.writeStatus, newStart);
  // An extended end is half the width whatever extension the style holds.
  const unsigned writtenBeginExt = style.getBeginStyle() == qncExtendEndStyle ? beginExt : style.getBeginExt();
  if (newStart) {
    if (styleNum == -1) {
      writeRouteTaper(segRules, layerNum, width, dir);
      if (defaultExt == beginExt)
        defOut.outNoIndent(" ( %i %i )", b.x(), b.y());
      else
        defOut.outNoIndent(" ( %i %i %u )", b.x(), b.y(), writtenBeginExt);
    } else {
      defOut.outNoIndent(" STYLE %i ( %i %i )", styleNum, b.x(), b.y());
    }
    st.afterVia = 0;
    st.lastPoint = b;
    st.width = width;
  } else if (st.afterVia && styleNum == -1 && defaultExt != beginExt) {
    // The stars repeat the via's point, so the wire can state its begin extension there without a
    // new start.
    defOut.outNoIndent(" %s( * * %u )", static_cast<const char*>(prefix), writtenBeginExt);
  }

  defOut.outNoIndent(" %s( ", static_cast<const char*>(prefix));
  // By now the last point equals the begin point, either because a start was written or because
  // the two already matched. A star stands for an unchanged coordinate: from ( 100 200 ) to ( 500
  // 200 ) the end is written as ( 500 * ).
  if (e.x() == st.lastPoint.x())
    defOut.outNoIndent("*");
  else
    defOut.outNoIndent("%i", e.x());
  if (e.y() == st.lastPoint.y())
    defOut.outNoIndent(" *");
  else
    defOut.outNoIndent(" %i", e.y());
  if (styleNum == -1) {
    unsigned endExt = endExtension(style.getEndStyle(), style.getEndExt(), storedWidth);
    if (!orthogonal) endExt = diagonal(endExt);
    // Only an extension that differs from the default is written. It is remembered either way, for
    // the comparison with the next wire's begin.
    if (endExt != defaultExt) defOut.outNoIndent(" %u", endExt);
    st.endExt = endExt;
    st.extIsDefault = endExt == defaultExt;
  } else {
    st.extIsDefault = 0;
  }
  defOut.outNoIndent(" )");
  st.afterVia = 0;
  st.lastPoint = e;
  st.writeStatus = 0;
}

// Writes a start when the via does not continue from the last point, then the via's name, and
// finally moves the state to the layer on the via's other side.
void DefOutNet::writeRouteVia(const qnVia* via, const qnConstraintGroup* viaRules, const qnRouteObjectArray& objects,
                              unsigned index, RoutingStatus& st) {
  const qnViaDef* viaDef = getViaDef(via);
  qnPoint origin;
  via->getOrigin(origin);
  // The first object of a route needs its point written even when it lies exactly where the state
  // last stood.
  const int newPoint = origin == st.lastPoint ? index == 0 : 1;
  st.lastPoint = origin;
  const int unShielded = via->isUnShielded() ? 1 : 0;
  const qnLayer* layer = nullptr;
  int writesPoint = 0;
  if (unShielded != st.unShielded) {
    st.unShielded = unShielded;
    st.writeStatus = 1;
    // A via touches two layers, so the layer to start on has to be found from the objects that
    // follow it.
    layer = getFirstViaLayer(viaDef, objects, index, nullptr, nullptr);
    writeRouteInit(st.routeStatus, layer, st.unShielded, st.writeStatus, 1);
    writesPoint = 1;
  } else {
    layer = getFirstViaLayer(viaDef, objects, index, nullptr, nullptr);
    writeRouteInit(st.routeStatus, layer, st.unShielded, st.writeStatus, newPoint);
    writesPoint = newPoint;
  }
  if (writesPoint) {
    writeRouteTaper(viaRules, kNoLayer, 0, cEastDirection);
    defOut.outNoIndent(" ( %i %i )", origin.x(), origin.y());
    // Records the side the route enters from, which the switch of layers further down relies on.
    if (layer) st.layerNum = layer->getNumber();
  }
  qnString prefix;
  getPathViaPrefix(via, prefix);
  qnString viaName;
  defOut.getViaName(via->getHeader(), viaName);
  defOut.outNoIndent(" %s%s", static_cast<const char*>(prefix), static_cast<const char*>(viaName));
  // The zero orientation is the default and gets no text.
  if (static_cast<int>(via->getOrient()) != 0) {
    qnString orient;
    LefDefOut::getOrient(via->getOrient(), orient);
    defOut.outNoIndent(" %s", static_cast<const char*>(orient));
  }
  const qnLayer* first = viaDef->getLayer1();
  const qnLayer* second = viaDef->getLayer2();
  const unsigned firstNum = first ? first->getNumber() : kNoLayer;
  const unsigned secondNum = second ? second->getNumber() : kNoLayer;
  // The route leaves on the layer it did not arrive on: for a via between layers 1 and 2, arriving
  // on 1 makes it 2. If the current layer is not the first one, the first is taken.
  st.layerNum = st.layerNum == firstNum ? secondNum : firstNum;
  st.width = static_cast<unsigned>(defOut.getLayerWidth(viaRules, st.layerNum));
  // Lets the next wire give its own begin extension at the via's point instead of being compared
  // with the wire before the via.
  st.afterVia = 1;
  st.writeStatus = 0;
}

// A stack of vias is walked forward to the first object that settles the
// layer, then back: each via reaches its neighbour on the layer the two
// share.
const qnLayer* DefOutNet::getFirstViaLayer(const qnViaDef* viaDef, const qnRouteObjectArray& objects, unsigned index,
                                           const qnLayer* prevA, const qnLayer* prevB) {
  // One via passed on the way forward, its two layers put in travel order: the route enters on a
  // and leaves on b.
  struct Level {
    const qnViaDef* def;
    const qnLayer* a;
    const qnLayer* b;
  };
  std::vector<Level> stack;
  const unsigned n = objects.getNumElements();
  const qnLayer* result = nullptr;
  // The definition passed in must belong to the via at the given index. The cast holds for later
  // rounds too, because the loop goes on only when the next object is a via.
  for (unsigned i = index;; ++i) {
    const qnVia* via = static_cast<const qnVia*>(objects[i]);
    const qnLayer* l1 = viaDef->getLayer1();
    const qnLayer* l2 = viaDef->getLayer2();
    const bool down = static_cast<int>(via->getDirection()) != 0;
    const qnLayer* a = down ? l2 : l1;
    const qnLayer* b = down ? l1 : l2;
    // The layers of the via before this one, taken from the stack or, for the first via, from the
    // caller. They matter only when the route ends on a via.
    const qnLayer* pa = stack.empty() ? prevA : stack.back().a;
    const qnLayer* pb = stack.empty() ? prevB : stack.back().b;
    const qnObject* next = i + 1 < n ? objects[i + 1] : nullptr;
    if (!next || !(next->getType() == qncPathSegType || next->getType() == qncGuideType || isVia(next))) {
      // The last object, or one that joins no layer: the route ends here.
      result = b == pa || b == pb ? b : a;
    } else if (next->getType() == qncPathSegType) {
      // A wire on the exit layer confirms the travel order, so the route entered on the other one.
      // If the wire lies elsewhere, a warning goes out and the exit layer is used.
      if (b && static_cast<const qnPathSeg*>(next)->getLayerNum() == b->getNumber()) {
        result = a;
      } else {
        defOut.warn(LefDefError(50107, static_cast<const char*>(messageName()),
                                static_cast<const char*>(viaDef->getName())));
        result = b;
      }
    } else if (next->getType() == qncGuideType) {
      result = a;
    } else {
      stack.push_back({viaDef, a, b});
      viaDef = getViaDef(static_cast<const qnVia*>(next));
      continue;
    }
    break;
  }
  // The result is the layer on which the following via is entered, so this via must touch it and
  // is itself entered on its other layer. For vias 1 to 2 and 2 to 3 before a wire on 3, the walk
  // forward ends with 2, and stepping back over the first via gives 1.
  while (!stack.empty()) {
    const Level level = stack.back();
    stack.pop_back();
    if (result == level.b) {
      result = level.a;
    } else if (result == level.a) {
      result = level.b;
    } else {
      defOut.warn(
          LefDefError(50107, static_cast<const char*>(messageName()), static_cast<const char*>(level.def->getName())));
      result = level.b;
    }
  }
  return result;
}

// Guides write nothing. One with two distinct ends causes a warning, because a connection is then
// missing from the output; one of zero length is passed over silently.
void DefOutNet::writeRouteGuide(const qnGuide* guide, RoutingStatus&) {
  qnPoint begin, end;
  guide->getPoints(begin, end);
  if (begin != end) defOut.warn(LefDefError(50132, static_cast<const char*>(messageName())));
}

// The route is reported instead of written. A pending status stays pending and goes to the next
// route.
void DefOutNet::writeViaRectRoute(const qnRoute*, RoutingStatus&) {
  defOut.warn(LefDefError(50169, static_cast<const char*>(messageName())));
}

// --- special wiring --------------------------------------------------------------------------

void DefOutNet::writeAllSpecialRoutes() {
  writeSpecialRoutes(net);
  qnIter<qnBitNet> equivalents(net->getEquivalentNets());
  while (qnBitNet* eq = equivalents.getNext()) writeSpecialRoutes(eq);
}

void DefOutNet::writeSpecialRoutes(qnBitNet* of) {
  bool firstWire = true;
  qnRouteStatus lastStatus(qncNormalRouteStatus);
  const qnNet* lastShield = nullptr;
  // Starts a wire or via with a full status when it is the first one or its status or shield
  // differs from the one before, and with NEW otherwise. The remembered values are shared by the
  // shapes and the vias of this net.
  const auto head = [&](const qnRouteStatus& status, const qnNet* shield) {
    if (firstWire || status != lastStatus || shield != lastShield) {
      lastStatus = status;
      lastShield = shield;
      writeSpecialRouteStatus(status, shield);
    } else {
      defOut.output("NEW");
    }
  };
  qnIter<qnShape> shapes(of->getShapes(0));
  while (qnShape* shape = shapes.getNext()) {
    if (filterOutSpecialShape(shape)) continue;
    const qnUInt4 type = shape->getType();
    if (type == qncPolygonType) {
      if (!defOut.is56OrLater()) continue;
      writeSpecialPolygon(static_cast<qnPolygon*>(shape));
      // A polygon or rectangle is a statement of its own, which NEW cannot continue, so the next
      // wire must begin with a full keyword again.
      firstWire = true;
    } else if (type == qncRectType) {
      writeSpecialRect(static_cast<qnRect*>(shape));
      firstWire = true;
    } else if (type == qncPathType || type == qncPathSegType) {
      // A wire on a layer the technology lacks is left out whole, head
      // included.
      if (!defOut.getLayer(shape->getLayerNum())) continue;
      defOut.outNoIndent("\n");
      head(shape->getRouteStatus(), shape->getShieldedNet1());
      defOut.incIndent();
      if (type == qncPathType)
        writeSpecialPath(static_cast<qnPath*>(shape));
      else
        writeSpecialPathSeg(static_cast<qnPathSeg*>(shape));
      defOut.decIndent();
      firstWire = false;
    }
  }
  // Vias follow after all shapes but keep the same state, so the first via goes on with NEW if it
  // matches the last wire.
  qnIter<qnVia> vias(of->getVias(0));
  while (qnVia* via = vias.getNext()) {
    defOut.outNoIndent("\n");
    head(via->getRouteStatus(), via->getShieldedNet1());
    defOut.incIndent();
    writeSpecialVia(via);
    defOut.decIndent();
    firstWire = false;
  }
}

// The shielded net is named only when the status has no keyword: a fixed wire that shields a net
// goes out as + FIXED alone.
void DefOutNet::writeSpecialRouteStatus(const qnRouteStatus& status, const qnNet* shieldNet) {
  if (const char* keyword = statusKeyword(status)) {
    defOut.output("%s", keyword);
  } else if (shieldNet) {
    qnString name;
    getNetName(shieldNet, name);
    defOut.output("+ SHIELD %s", static_cast<const char*>(name));
  } else {
    defOut.output("+ ROUTED");
  }
}

void DefOutNet::writeSpecialRouteShape(const qnRouteTopology& topology, unsigned purposeNum) {
  // Indexed by the value of the topology, so the order of the entries must not change; 5 gives
  // RING. The purpose is looked at first, and a topology outside 1 to 8 writes no SHAPE.
  static const char* const names[] = {nullptr,     "STRIPE", "FOLLOWPIN", "IOWIRE",   "BLOCKWIRE",
                                      "RING",      "PADRING", "BLOCKRING", "COREWIRE"};
  const char* name = nullptr;
  if (purposeNum == kFillPurpose)
    name = "FILLWIRE";
  else if (purposeNum == kOpcFillPurpose)
    // FILLWIREOPC is 5.7 text; older readers refuse it.
    name = defOut.getVersion() >= cLefDefVersion57 ? "FILLWIREOPC" : "FILLWIRE";
  else if (purposeNum == kDrcFillPurpose)
    name = "DRCFILL";
  else if (const int t = static_cast<int>(topology); t >= 1 && t <= 8)
    name = names[t];
  if (name) defOut.outNoIndent(" + SHAPE %s", name);
}

// Each special wire states its own layer and width, so nothing is carried over from the wire
// before.
void DefOutNet::writeSpecialPathSeg(qnPathSeg* seg) {
  const qnPhysicalLayer* layer = defOut.findLayer(seg->getLayerNum());
  if (!layer) return;
  qnSegStyle style;
  qnPoint b, e;
  DirectionEnum dir = cEastDirection;
  const int styleNum = getSegment(seg, style, b, e, dir);
  unsigned width = style.getWidth();
  if (!seg->isOrthogonal()) width = diagonal(width);
  defOut.outNoIndent(" %s %u", static_cast<const char*>(layer->getName()), width);
  writeSpecialRouteShape(seg->getRouteTopology(), seg->getPurposeNum());
  // Only a variable end uses the stored extension. An extended end takes half the style's full
  // width, even on a diagonal wire whose written width is reduced, and other ends get none.
  const auto ext = [&](qnEndStyle kind, unsigned stored) -> unsigned {
    if (kind == qncExtendEndStyle) return style.getWidth() / 2;
    return kind == qncVariableEndStyle ? stored : 0;
  };
  unsigned endExt = 0;
  const bool vertical = b.x() == e.x();
  if (styleNum != -1) {
    defOut.outNoIndent(" + STYLE %i", styleNum);
    defOut.outNoIndent(" ( %i %i )", b.x(), b.y());
  } else {
    const unsigned beginExt = ext(style.getBeginStyle(), style.getBeginExt());
    if (!beginExt) {
      defOut.outNoIndent(" ( %i %i )", b.x(), b.y());
    } else if (defOut.is56OrLater()) {
      defOut.outNoIndent(" ( %i %i %u )", b.x(), b.y(), beginExt);
    } else {
      // Older DEF has no extensions: the end points move outward instead.
      const int d = static_cast<int>(beginExt);
      // Each end moves away from the other. With extensions of 100, a wire from ( 0 0 ) to ( 1000
      // 0 ) is written as ( -100 0 ) ( 1100 * ).
      if (vertical)
        b.y() += e.y() >= b.y() ? -d : d;
      else
        b.x() += e.x() > b.x() ? -d : d;
      defOut.outNoIndent(" ( %i %i )", b.x(), b.y());
    }
    endExt = ext(style.getEndStyle(), style.getEndExt());
    if (endExt && !defOut.is56OrLater()) {
      const int d = static_cast<int>(endExt);
      if (vertical)
        e.y() += b.y() <= e.y() ? d : -d;
      else
        e.x() += b.x() <= e.x() ? d : -d;
      // The end point already contains the extension, so it must not be written a second time as a
      // number.
      endExt = 0;
    }
  }
  qnString prefix;
  getPathPrefix(seg, prefix);
  defOut.outNoIndent(" %s( ", static_cast<const char*>(prefix));
  if (b.x() == e.x())
    defOut.outNoIndent("*");
  else
    defOut.outNoIndent("%i", e.x());
  if (b.y() == e.y())
    defOut.outNoIndent(" *");
  else
    defOut.outNoIndent(" %i", e.y());
  if (endExt) defOut.outNoIndent(" %u", endExt);
  defOut.outNoIndent(" )");
}

void DefOutNet::writeSpecialPath(qnPath* path) {
  const qnPhysicalLayer* layer = defOut.findLayer(path->getLayerNum());
  if (!layer) return;
  const unsigned width = path->getWidth();
  const int style = static_cast<int>(path->getStyle());
  qnPointArray points;
  path->getPoints(points);
  defOut.outNoIndent(" %s %u", static_cast<const char*>(layer->getName()), width);
  // The topology passed here is none, so only a fill purpose can give a path its SHAPE.
  writeSpecialRouteShape(qnRouteTopology(qncNoneRouteTopology), path->getPurposeNum());
  const unsigned n = points.getNumElements();
  qnString prefix;
  for (unsigned i = 0; i < n; ++i) {
    if (i == 0)
      prefix = qnString();
    else
      getPathPrefix(path, prefix);
    defOut.outNoIndent(" %s( %i %i", static_cast<const char*>(prefix), points[i].x(), points[i].y());
    unsigned ext = 0;
    // The path's style governs just its two ends. From 5.6 on the inner points get half the width:
    // with a width of 200 and a variable begin of 50, the first point is written with 50 and the
    // second, if not the last, with 100.
    if (i == 0 || i + 1 == n) {
      const unsigned stored = i == 0 ? path->getBeginExt() : path->getEndExt();
      if (style == qncVariablePathStyle)
        ext = stored;
      else if (style == qncExtendPathStyle)
        ext = width / 2;
    } else if (defOut.is56OrLater()) {
      ext = width / 2;
    }
    if (ext) defOut.outNoIndent(" %u", ext);
    defOut.outNoIndent(" )");
  }
}

void DefOutNet::writeSpecialRect(qnRect* rect) {
  defOut.outNoIndent("\n");
  // The rectangle a route ends on is that route's.
  if (!rect->getConnRoutes().isEmpty()) return;
  const qnPhysicalLayer* layer = defOut.getLayer(rect->getLayerNum());
  if (!layer) return;
  const char* layerName = layer->getName();
  qnBox box;
  rect->getBBox(box);
  const qnUInt4 purpose = rect->getPurposeNum();
  const bool fill = purpose == kFillPurpose || purpose == kOpcFillPurpose || purpose == kDrcFillPurpose;
  const qnPoint& ll = box.lowerLeft();
  const qnPoint& ur = box.upperRight();
  // The RECT form written here has no SHAPE, so a fill rectangle takes the wire form below in all
  // versions to keep its purpose.
  if (defOut.is56OrLater() && !fill) {
    qnString prefix;
    getPathShapePrefix(rect, prefix);
    defOut.output("%s+ RECT %s ( %i %i ) ( %i %i )", static_cast<const char*>(prefix), layerName, ll.x(), ll.y(),
                  ur.x(), ur.y());
    return;
  }
  // A wire along the longer side, the shorter one its width.
  const unsigned width = static_cast<unsigned>(ur.x()) - static_cast<unsigned>(ll.x());
  const unsigned height = static_cast<unsigned>(ur.y()) - static_cast<unsigned>(ll.y());
  const qnRouteTopology none(qncNoneRouteTopology);
  // The wire runs along the middle of the shorter side. A box from ( 0 0 ) to ( 1000 200 ) becomes
  // a wire of width 200 from ( 0 100 ) to ( 1000 * ). A square takes the other branch and runs
  // vertically.
  if (width > height) {
    defOut.output("+ ROUTED %s %u", layerName, height);
    writeSpecialRouteShape(none, purpose);
    defOut.outNoIndent(" ( %i %i ) ( %i * )", ll.x(), ll.y() + static_cast<int>(height / 2), ur.x());
  } else {
    defOut.output("+ ROUTED %s %u", layerName, width);
    writeSpecialRouteShape(none, purpose);
    defOut.outNoIndent(" ( %i %i ) ( * %i )", ll.x() + static_cast<int>(width / 2), ll.y(), ur.y());
  }
}

void DefOutNet::writeSpecialPolygon(qnPolygon* polygon) {
  const qnPhysicalLayer* layer = defOut.getLayer(polygon->getLayerNum());
  if (!layer) return;
  qnPointArray points;
  polygon->getPoints(points);
  qnString prefix;
  getPathShapePrefix(polygon, prefix);
  // The plus sign goes in with the head and the layer name, after a blank, with the suffix;
  // writePolygon takes both along with the points.
  qnString head = prefix;
  head += "+ ";
  qnString suffix(" ");
  suffix += layer->getName();
  defOut.writePolygon(points, head, suffix);
}

void DefOutNet::writeSpecialVia(qnVia* via) {
  const qnViaDef* viaDef = getViaDef(via);
  const qnLayer* first = viaDef->getLayer1();
  // A special via is written as a wire of width 0 on the via's first layer, with a single point
  // followed by the via name.
  defOut.outNoIndent(" %s 0", first ? static_cast<const char*>(first->getName()) : "");
  writeSpecialRouteShape(via->getRouteTopology(), via->getPurposeNum());
  qnPoint origin;
  via->getOrigin(origin);
  defOut.outNoIndent(" ( %i %i )", origin.x(), origin.y());
  qnString prefix;
  getPathViaPrefix(via, prefix);
  qnString viaName;
  defOut.getViaName(via->getHeader(), viaName);
  defOut.outNoIndent(" %s%s", static_cast<const char*>(prefix), static_cast<const char*>(viaName));
}

// The orientation belongs directly after the via name, so the base method has to finish its text
// first. The zero orientation adds nothing.
void DefOutNet57::writeSpecialVia(qnVia* via) {
  DefOutNet::writeSpecialVia(via);
  if (static_cast<int>(via->getOrient()) == 0) return;
  qnString orient;
  LefDefOut::getOrient(via->getOrient(), orient);
  defOut.outNoIndent(" %s", static_cast<const char*>(orient));
}

}  // namespace qnLefDef
