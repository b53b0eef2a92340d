// The wiring of NETS entries as routes of path segments and vias, that of
// SPECIALNETS entries as shapes and vias of the net, blockage wiring as
// routing blockages, and the placing of a via by name that both share.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "defiNet.hpp"
#include "defiPath.hpp"
#include "defiWire.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Stands for "no current layer": the path walks start with it, and changeLayerNum returns it to
// make them stop when a via does not touch the layer the path is on.
constexpr unsigned kNoLayer = 0xFFFFFFFF;
// The key style x 8 + direction stays inside 32 bits only for these numbers.
constexpr int kMaxStyleNumber = (1 << 29) - 1;

// Only the signs of the two differences count, so a slanted step of whatever angle gets a diagonal
// direction. Equal points would come out as south, which is why the walks deal with a repeated
// point before they ask for a direction.
DirectionEnum direction(const qnPoint& from, const qnPoint& to) {
  if (to.x() > from.x()) return to.y() == from.y() ? cEastDirection : to.y() > from.y() ? cNorthEastDirection
                                                                                        : cSouthEastDirection;
  if (to.x() == from.x()) return to.y() > from.y() ? cNorthDirection : cSouthDirection;
  return to.y() == from.y() ? cWestDirection : to.y() > from.y() ? cNorthWestDirection : cSouthWestDirection;
}

// Accepts null because resolveVia passes the results of lookups that may have found nothing.
bool isCustom(const qnViaDef* def) { return def && def->getType() == qncCustomViaDefType; }

qnString textOr(const char* text) { return qnString(text ? text : ""); }

}  // namespace

// --- shared steps ----------------------------------------------------------------------------

qnRouteStatus DefInNet::getRouteStatus(const qnString& word, int& noShield, int& shield) {
  // Whole words are compared, and a word not listed, the empty one included, gives the normal
  // status. The two flags are only ever set to 1 here, so the caller has to clear them first.
  const char* w = word;
  if (std::strcmp(w, "FIXED") == 0) return qncFixedRouteStatus;
  if (std::strcmp(w, "COVER") == 0) return qncLockedRouteStatus;
  if (std::strcmp(w, "NOSHIELD") == 0) noShield = 1;
  if (std::strcmp(w, "SHIELD") == 0) shield = 1;
  return qncNormalRouteStatus;
}

// Takes the path through the via to its other side: with via layers 10 and 20, a path on 10
// continues on 20 and one on 20 continues on 10. On another layer the mismatch is reported and the
// layer becomes kNoLayer, which the caller must test before it draws on.
void DefInNet::changeLayerNum(qnViaDef* viaDef, const qnPoint& at, unsigned& layer) {
  const unsigned l1 = viaDef->getLayer1Num();
  const unsigned l2 = viaDef->getLayer2Num();
  if (layer == l1) {
    layer = l2;
  } else if (layer == l2) {
    layer = l1;
  } else {
    defIn.error(LefDefError(cDefViaLayersDiffer, entryName(), viaDef->getName(), at.x(), at.y()));
    layer = kNoLayer;
  }
}

// Places the via in the top block and hands its definition back through viaDef, which the walks
// need to find the layer on the other side. What a name resolves to is kept in placedVias, so
// resolveVia runs once per name for as long as rules and design stay the same.
qnVia* DefInNet::createVia(const qnString& name, const qnTransform& where, qnViaDef*& viaDef) {
  // The choice made by resolveVia depends on validVias, which comes from the rules, so a taper in
  // mid-path or another design makes the stored answers stale. Both tables are emptied before the
  // new group is read; otherwise a group without such a constraint would inherit the previous
  // list.
  if (rules != viaRulesGroup || viaDesign != defIn.design) {
    validVias.setNumElements(0);
    placedVias.clear();
    if (rules) {
      const qnSimpleConstraint* c =
          qnSimpleConstraint::find(rules, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
      // Only a hard constraint counts. Without one validVias stays empty, and no via is then
      // treated as the first valid one.
      const qnValue* value = c && c->isHard() ? c->getValue() : nullptr;
      if (value && value->getType() == qncViaDefArrayValueType)
        static_cast<const qnViaDefArrayValue*>(value)->get(validVias);
    }
    viaRulesGroup = rules;
    viaDesign = defIn.design;
  }

  qnUtil::HashTableRec<qnString, PlacedVia>* rec = nullptr;
  placedVias.findIndex(name, &rec);
  if (!rec) {
    placedVias.insert(name, resolveVia(name));
    // Looked up again so that rec points at the stored entry, from which the code below reads by
    // reference.
    placedVias.findIndex(name, &rec);
  }
  const PlacedVia& placed = rec->value;
  viaDef = placed.viaDef;
  qnBlock* top = defIn.topBlock();
  switch (placed.kind) {
    // The casts below rest on resolveVia, which sets each kind only after it has found a
    // definition of the matching type.
    case PlacedVia::cCustom:
      return qnCustomVia::create(top, static_cast<qnCustomViaDef*>(placed.viaDef), where);
    case PlacedVia::cGenerated:
      return qnStdVia::create(top, static_cast<qnStdViaDef*>(placed.viaDef), where, placed.params);
    case PlacedVia::cStandard:
      return qnStdVia::create(top, static_cast<qnStdViaDef*>(placed.viaDef), where);
    default:
      // On a regular path this exception passes through parseRegularPath, which destroys the
      // figures made so far before it passes the exception on.
      throw LefDefError(cDefViaNotFound, entryName(), name);
  }
}

// Tries the candidates in falling order of preference: custom definitions by name or variant, then
// a generated via, then a plain standard definition. If none fits, no kind is assigned, and
// createVia reports the name as not found.
DefInNet::PlacedVia DefInNet::resolveVia(const qnString& name) {
  PlacedVia placed;
  qnViaDef* def = qnViaDef::find(defIn.tech, name);
  // The first valid via of the rules gives way to its "_via" variant.
  const auto notFirstValid = [&](const qnViaDef* d) { return validVias.isEmpty() || validVias[0] != d; };
  qnString alternative;
  alternative.format("%s_via", static_cast<const char*>(name));
  qnViaDef* alt = qnViaDef::find(defIn.tech, alternative);
  placed.viaDef = def;
  // Say V12 is custom and is validVias[0]. This test fails, and the next one takes V12_via if that
  // is custom. If there is no such variant, the third test takes V12 after all, so being first in
  // the list only lowers a via's rank and does not exclude it.
  if (isCustom(def) && notFirstValid(def)) {
    placed.kind = PlacedVia::cCustom;
  } else if (isCustom(alt) && notFirstValid(alt)) {
    placed.kind = PlacedVia::cCustom;
    placed.viaDef = alt;
  } else if (isCustom(def)) {
    placed.kind = PlacedVia::cCustom;
  } else if (isCustom(alt)) {
    placed.kind = PlacedVia::cCustom;
    placed.viaDef = alt;
  } else if (qnStdViaDef* gen = defIn.getGenVia(name, placed.params)) {
    // getGenVia has filled placed.params by now; createVia hands them to the new standard via each
    // time the name is used again.
    placed.kind = PlacedVia::cGenerated;
    placed.viaDef = gen;
  } else if (static_cast<DefInOptions*>(defIn.options)->useStdViaDefs && def &&
             def->getType() == qncStdViaDefType) {
    // A standard definition found by its plain name is used only when the useStdViaDefs option is
    // on, and then without parameters of its own.
    placed.kind = PlacedVia::cStandard;
  }
  return placed;
}

// Undoes a path whose route was not completed. Entries that are null or no longer valid are
// skipped, and the list is emptied so that no pointer to a destroyed figure remains in it.
void DefInNet::dropRouteObjects() {
  for (qnFig* fig : routeObjects)
    if (fig && fig->isValid()) fig->destroy();
  routeObjects.setNumElements(0);
}

int DefInNet::toDBU(double value, const char* what) const { return defIn.toDBU(value, what); }

// Reads the coordinates with the getter that matches the kind and converts them to database units.
// The extension is scaled in the same way and is 0 for a plain point. As a flush point may also
// carry 0, callers look at the kind to learn whether an extension was written.
qnPoint DefInNet::readPoint(const defiPath* path, int kind, int& ext) const {
  int x = 0;
  int y = 0;
  int written = 0;
  if (kind == defiPathKindFlushPoint)
    path->getFlushPoint(&x, &y, &written);
  else
    path->getPoint(&x, &y);
  ext = kind == defiPathKindFlushPoint ? toDBU(written, "path extension") : 0;
  return defIn.toDBU(x, y, "path point");
}

// Keeps the mask numbers in members instead of applying them to a figure here. Other kinds have no
// effect, so both walks can call this for each element they do not handle themselves.
void DefInNet::recordMask(const defiPath* path, int kind) {
  if (kind == defiPathKindMask) maskNum = static_cast<unsigned>(path->getMask());
  if (kind != defiPathKindViaMask) return;
  viaTopMask = static_cast<unsigned>(path->getViaTopMask());
  viaCutMask = static_cast<unsigned>(path->getViaCutMask());
  viaBottomMask = static_cast<unsigned>(path->getViaBottomMask());
}

// Without a via reader no name counts as a turned via. The box is meaningful only when the result
// is true.
bool DefInNet::findTurnedVia(const qnString& name, qnBox& box) const {
  return defIn.viaReader && defIn.viaReader->turnVias.find(name, box);
}

// Draws the via as a horizontal segment centred on the given point, using only the size of the box
// and not its position. A box from (-100, -50) to (100, 50) placed at (1000, 2000) becomes a
// segment from (900, 2000) to (1100, 2000) of width 100.
qnPathSeg* DefInNet::createTurnedVia(const qnBox& box, const qnPoint& at, unsigned layer, const char* layerName,
                                     unsigned purpose) {
  // Integer division: a box 1 wide gives 0 and therefore no segment, and one 201 wide gives a
  // segment 200 long.
  const int half = (box.right() - box.left()) / 2;
  const int height = box.top() - box.bottom();
  if (half == 0 || height == 0) return nullptr;
  // The height becomes the segment's width, which lies half on each side of the centre line, so an
  // odd value cannot be represented.
  if (height & 1) throw qnDesignError(qncPathSegWidthOdd);
  return defIn.createPathSeg(defIn.topBlock(), layer, layerName, purpose, qnPoint(at.x() - half, at.y()),
                             qnPoint(at.x() + half, at.y()), qnSegStyle(static_cast<qnUInt4>(height)));
}

// --- regular wiring --------------------------------------------------------------------------

void DefInNet::parseRegularWiring() {
  for (int i = 0; i < defNet->numWires(); ++i) parseRegularWire(defNet->wire(i));
  // Wires of subnets take the same way as the net's own, so their routes are created on the same
  // net.
  for (int s = 0; s < defNet->numSubnets(); ++s) {
    defiSubnet* subnet = defNet->subnet(s);
    for (int i = 0; i < subnet->numWires(); ++i) parseRegularWire(subnet->wire(i));
  }
}

// routeStatus is a member that the walk copies to each figure and to the route, so it has to be
// set before the first path of the wire is read.
void DefInNet::parseRegularWire(defiWire* wire) {
  int noShield = 0;
  int shield = 0;
  routeStatus = getRouteStatus(textOr(wire->wireType()), noShield, shield);
  for (int i = 0; i < wire->numPaths(); ++i) parseRegularPath(wire->path(i), noShield);
}

void DefInNet::parseRegularPath(defiPath* path, int unshielded) {
  routeObjects.setNumElements(0);
  // Fetched anew for each path because a taper in the previous one may have replaced the rules.
  rules = net ? defIn.getRules(static_cast<const qnNet*>(net)) : nullptr;
  // A path the entry leaves unfinished leaves nothing behind: its objects
  // would belong to no route.
  try {
    if (walkRegularPath(path, unshielded)) {
      // Kept inside the try so that a failure while the route is being built also destroys the
      // figures collected for it.
      createRegularRoute();
    } else {
      dropRouteObjects();
    }
  } catch (...) {
    dropRouteObjects();
    throw;
  }
}

// Collects the figures of one path in routeObjects, each segment running from the last accepted
// point to the next. Returns false only when a via does not fit the current layer; other failures
// are thrown. The caller decides whether the figures become a route or are destroyed.
bool DefInNet::walkRegularPath(defiPath* path, int unshielded) {
  qnBlock* top = defIn.topBlock();
  const unsigned purpose = static_cast<DefInOptions*>(defIn.options)->netPurposeNum;
  unsigned layer = kNoLayer;
  const char* layerName = nullptr;
  // -1 means that the path has named no style, and the segments then take a default style that
  // depends on layer, rules and direction.
  int style = -1;
  bool first = true;
  bool afterVia = false;
  qnPoint prev;
  unsigned prevExt = 0;
  int prevGiven = 0;
  qnVia* lastVia = nullptr;

  path->initTraverse();
  for (int kind = path->next(); kind != defiPathKindDone; kind = path->next()) {
    switch (kind) {
      case defiPathKindLayer:
        layer = defIn.getLayerNum(qnString(path->getLayer()));
        layerName = path->getLayer();
        break;
      case defiPathKindVia: {
        const qnString name(path->getVia());
        qnBox box;
        // A turned via is a segment on the current layer, so unlike a real via it does not move
        // the path to another layer.
        if (findTurnedVia(name, box)) {
          if (qnPathSeg* seg = createTurnedVia(box, prev, layer, layerName, purpose)) {
            routeObjects.append(seg);
            seg->setRouteStatus(routeStatus);
            if (unshielded) seg->setUnShielded(true);
            parsePathFigAttrs(path, seg);
          }
        } else {
          qnViaDef* def = nullptr;
          qnVia* via = createVia(name, qnTransform(prev), def);
          routeObjects.append(via);
          via->setRouteStatus(routeStatus);
          if (unshielded) via->setUnShielded(true);
          // Has to come before changeLayerNum, which overwrites the layer. With via layers 10 and
          // 20, a path arriving on 20 reverses the via and then goes on at 10.
          if (layer == def->getLayer2Num()) via->setDirection(qncReversedViaDirection);
          parsePathViaAttrs(path, via);
          lastVia = via;
          changeLayerNum(def, prev, layer);
          // The via is already in routeObjects, so returning false removes it along with the rest
          // of the path.
          if (layer == kNoLayer) return false;
          // An extension written before the via belongs to the segment that ended there and must
          // not lengthen the one that starts on the new layer.
          prevExt = 0;
          prevGiven = 0;
        }
        // Lets the position be repeated after a via without a warning about a zero-length path.
        afterVia = true;
        break;
      }
      case defiPathKindViaRotation:
        // The rotation arrives as an element of its own after the via, which by then exists, so
        // the orientation is corrected afterwards.
        if (lastVia) lastVia->setOrient(qnOrientEnum(LefDefIn::getOrient(path->getViaRotation())));
        break;
      case defiPathKindPoint:
      case defiPathKindFlushPoint: {
        int ext = 0;
        const qnPoint p = readPoint(path, kind, ext);
        const int given = kind == defiPathKindFlushPoint ? 1 : 0;
        const unsigned pExt = static_cast<unsigned>(ext);
        if (first) {
          first = false;
        } else if (p == prev) {
          if (!afterVia)
            defIn.warn(LefDefError(cDefZeroLengthPath, entryName(), static_cast<double>(p.x()),
                                   static_cast<double>(p.y())));
          afterVia = false;
        } else {
          const DirectionEnum d = direction(prev, p);
          qnSegStyle segStyle;
          // Named styles are stored once per direction under style x 8 + direction, so style 3 is
          // looked up under 24 + d. The default style also needs to know whether each extension
          // was written, which the value 0 alone cannot tell.
          if (style == -1) {
            defIn.getDefInStyle()->getDefaultStyle(layer, entryName(), prev, rules, d, prevGiven, given, prevExt,
                                                   pExt, segStyle);
          } else if (!defIn.getDefInStyle()->styles.find(static_cast<unsigned>(style) * 8u + d, segStyle)) {
            throw LefDefError(cDefStyleNotDefined, style);
          }
          qnPathSeg* seg = defIn.createPathSeg(top, layer, layerName, purpose, prev, p, segStyle);
          // Leaves the switch before prev is updated, so the next segment starts again from the
          // last accepted point.
          if (!seg) break;
          routeObjects.append(seg);
          seg->setRouteStatus(routeStatus);
          if (unshielded) seg->setUnShielded(true);
          parsePathFigAttrs(path, seg);
        }
        afterVia = false;
        prev = p;
        prevExt = pExt;
        prevGiven = given;
        break;
      }
      case defiPathKindTaper:
        // Holds for the rest of the path. createVia notices the new group and rebuilds its tables,
        // and createRegularRoute sees that it differs from the net's rules.
        rules = defIn.getDefaultRules();
        break;
      case defiPathKindStyle:
        style = path->getStyle();
        // A number no STYLES entry can have would wrap onto another's key.
        if (style < 0 || style > kMaxStyleNumber) throw LefDefError(cDefStyleNotDefined, style);
        break;
      case defiPathKindTaperRule: {
        const qnString rule(path->getTaperRule());
        // A group of the design takes precedence over one of the same name in the technology.
        qnConstraintGroup* group = defIn.design ? qnConstraintGroup::find(defIn.design, rule) : nullptr;
        if (!group && defIn.tech) group = qnConstraintGroup::find(defIn.tech, rule);
        if (!group) throw LefDefError(cDefRuleNotFound, entryName(), rule);
        rules = group;
        break;
      }
      case defiPathKindRect:
        parseViaRect(path, prev, layer, layerName);
        break;
      case defiPathKindVirtualPoint: {
        int x = 0;
        int y = 0;
        path->getVirtualPoint(&x, &y);
        const qnPoint p = defIn.toDBU(x, y, "path point");
        parseVirtualPoint(prev, p, layer);
        prev = p;
        // No segment is made to a virtual point, but the path goes on from it, so a point that
        // follows draws a segment even if this was the first position.
        first = false;
        afterVia = false;
        prevExt = 0;
        prevGiven = 0;
        break;
      }
      default:
        recordMask(path, kind);
        break;
    }
  }
  return true;
}

// Turns the collected figures into one route on the net. A path that produced no figures gets no
// route, and the result is then null.
qnRoute* DefInNet::createRegularRoute() {
  if (routeObjects.isEmpty()) return nullptr;
  qnRoute* route = qnRoute::create(defIn.topBlock(), net, 0, routeStatus);
  // Compares the rules in force at the end of the path with those of the net. If a taper left
  // other rules, the whole route becomes subject to them, including the figures before the taper.
  if (rules && net && rules != defIn.getRules(static_cast<const qnNet*>(net))) {
    qnConstraintGroupMem::create(route->getConstraintGroup(), rules, 1);
    if (static_cast<LefDefInOptions*>(defIn.options)->dataModel > 2)
      qnConstraintGroupMem::create(route->getDefaultConstraintGroup(), rules, 1);
  }
  route->setObjects(routeObjects);
  // Emptied only once the route has taken the figures, so that a later dropRouteObjects cannot
  // destroy them.
  routeObjects.setNumElements(0);
  return route;
}

// --- special wiring --------------------------------------------------------------------------

void DefInNet::parseSpecialWiring() {
  for (int i = 0; i < defNet->numWires(); ++i) parseSpecialWire(defNet->wire(i));
  for (int i = 0; i < defNet->numRectangles(); ++i) parseSpecialRect(i);
  for (int i = 0; i < defNet->numPolygons(); ++i) parseSpecialPolygon(i);
  for (int i = 0; i < defNet->numViaSpecs(); ++i) {
    // Vias are placed only for a real net, whereas segments, rectangles and polygons are created
    // without one too and simply stay unattached.
    if (net)
      parseSpecialVia(i);
    else
      defIn.warnOnce(LefDefError(cDefDummyNetVias, entryName()), entryName());
  }
}

void DefInNet::parseSpecialWire(defiWire* wire) {
  int noShield = 0;
  int shield = 0;
  routeStatus = getRouteStatus(textOr(wire->wireType()), noShield, shield);
  qnBitNet* shielded = nullptr;
  // The shielded net is resolved once per wire and handed to all its paths; it stays null unless
  // the wire is of type SHIELD and names a net.
  if (shield && wire->wireShieldNetName()) {
    qnName name;
    defIn.getName(qnString(wire->wireShieldNetName()), name);
    shielded = static_cast<qnBitNet*>(defIn.getNet(name, qncSignalSigType, qncInheritFromTopBlock));
  }
  for (int i = 0; i < wire->numPaths(); ++i) parseSpecialPath(wire->path(i), shielded);
}

// A shape word stands for a topology, a purpose or a blockage. The two output values are written
// only for the words that concern them, so the caller must set their defaults beforehand.
qnRouteTopology DefInNet::getRouteTopology(const qnString& shape, unsigned& purpose, int& isBlockage) {
  struct Row {
    const char* word;
    qnRouteTopologyEnum topology;
  };
  static constexpr Row kRows[] = {
      {"RING", qncRingRouteTopology},          {"STRIPE", qncStripeRouteTopology},
      {"FOLLOWPIN", qncFollowPinRouteTopology}, {"IOWIRE", qncIoWireRouteTopology},
      {"COREWIRE", qncCoreWireRouteTopology},   {"BLOCKWIRE", qncBlockWireRouteTopology},
      {"BLOCKRING", qncBlockRingRouteTopology}, {"PADRING", qncPadRingRouteTopology}};
  const char* word = shape;
  for (const Row& row : kRows)
    if (std::strcmp(word, row.word) == 0) return row.topology;
  if (std::strcmp(word, "FILLWIRE") == 0) purpose = 0xFFFFFFFE;
  if (std::strcmp(word, "FILLWIREOPC") == 0) purpose = 0xFFFFFFF5;
  if (std::strcmp(word, "DRCFILL") == 0) purpose = 0xFFFFFFF9;
  if (std::strcmp(word, "BLOCKAGEWIRE") == 0) isBlockage = 1;
  return qncNoneRouteTopology;
}

void DefInNet::parseSpecialPath(defiPath* path, qnBitNet* shielded) {
  qnBlock* top = defIn.topBlock();
  // Special wiring follows no rule group, so createVia works with an empty list of valid vias.
  // Figures join the net one at a time instead of being collected for a route, so a path that
  // breaks off keeps what it has already placed.
  rules = nullptr;
  unsigned layer = kNoLayer;
  const char* layerName = nullptr;
  unsigned purpose = static_cast<DefInOptions*>(defIn.options)->netPurposeNum;
  qnRouteTopology topology = qncNoneRouteTopology;
  int width = 0;
  int style = -1;
  bool first = true;
  bool afterVia = false;
  qnPoint prev;
  int prevExt = 0;
  qnEndStyle prevEnd = qncTruncateEndStyle;
  qnVia* lastVia = nullptr;
  qnString viaName;

  // The via's attributes as every placed via of the path takes them.
  const auto placeVia = [&](const qnPoint& at, qnOrient orient, bool beforeLayerChange) -> qnViaDef* {
    qnViaDef* def = nullptr;
    qnVia* via = createVia(viaName, qnTransform(at, orient), def);
    via->addToNet(net);
    via->setRouteStatus(routeStatus);
    via->setRouteTopology(topology);
    via->setPurposeNum(purpose);
    if (shielded) via->setShieldedNet1(shielded);
    // Entered from its upper layer the via is reversed; after the change of
    // layer that is the lower one.
    const unsigned entered = beforeLayerChange ? def->getLayer2Num() : def->getLayer1Num();
    // With via layers 10 and 20 and a path arriving on 20, the first via matches layer 2 and is
    // reversed. The path is then on 10, so the further vias of an array are compared with layer 1
    // and come out reversed as well.
    if (layer == entered) via->setDirection(qncReversedViaDirection);
    lastVia = via;
    return def;
  };

  path->initTraverse();
  for (int kind = path->next(); kind != defiPathKindDone; kind = path->next()) {
    switch (kind) {
      case defiPathKindLayer:
        layer = defIn.getLayerNum(qnString(path->getLayer()));
        layerName = path->getLayer();
        break;
      case defiPathKindWidth:
        width = toDBU(path->getWidth(), "path width");
        break;
      case defiPathKindStyle:
        style = path->getStyle();
        if (style < 0 || style > kMaxStyleNumber) throw LefDefError(cDefStyleNotDefined, style);
        break;
      case defiPathKindShape: {
        int blockage = 0;
        topology = getRouteTopology(qnString(path->getShape()), purpose, blockage);
        // parseBlockagePath starts the traversal of the same path from its beginning and uses it
        // up, so there is nothing left to read here afterwards.
        if (blockage) {
          parseBlockagePath(path);
          return;
        }
        break;
      }
      case defiPathKindVia: {
        // Cleared for each via so that the rotation of an earlier one does not carry over to an
        // array that follows this one.
        viaOrient = qncR0;
        afterVia = true;
        if (!net) {
          defIn.warnOnce(LefDefError(cDefDummyNetVias, entryName()), entryName());
          break;
        }
        viaName = path->getVia();
        // A turned via without width or height is placed as a via.
        qnBox box;
        // The width must exceed 1 because createTurnedVia halves it in integers, and 1 would give
        // 0 and no segment.
        if (findTurnedVia(viaName, box) && box.right() - box.left() > 1 && box.top() != box.bottom()) {
          if (qnPathSeg* seg = createTurnedVia(box, prev, layer, layerName, purpose)) {
            seg->addToNet(net);
            seg->setRouteStatus(routeStatus);
            seg->setRouteTopology(topology);
            parsePathFigAttrs(path, seg);
          }
          break;
        }
        qnViaDef* def = placeVia(prev, qncR0, true);
        qnVia* via = lastVia;
        changeLayerNum(def, prev, layer);
        if (layer == kNoLayer) return;
        parsePathViaAttrs(path, via);
        break;
      }
      case defiPathKindViaRotation:
        if (lastVia) {
          // Remembered as well as applied, because the vias of a following array are created with
          // this orientation.
          viaOrient = qnOrientEnum(LefDefIn::getOrient(path->getViaRotation()));
          lastVia->setOrient(viaOrient);
        }
        break;
      case defiPathKindViaData: {
        if (!net) {
          defIn.warnOnce(LefDefError(cDefDummyNetVias, entryName()), entryName());
          viaOrient = qncR0;
          break;
        }
        int numX = 0;
        int numY = 0;
        int stepX = 0;
        int stepY = 0;
        path->getViaData(&numX, &numY, &stepX, &stepY);
        // A count below 1 places nothing more; positions are taken in 64
        // bits so that a large array cannot wrap onto the die.
        for (int i = 0; i < numX && !viaName.isEmpty(); ++i) {
          for (int j = 0; j < numY; ++j) {
            // The via at the origin of the array was placed by the via element itself, so an array
            // of 3 by 2 adds five more.
            if (i == 0 && j == 0) continue;
            const std::int64_t x = static_cast<std::int64_t>(prev.x()) + offset(i, stepX);
            const std::int64_t y = static_cast<std::int64_t>(prev.y()) + offset(j, stepY);
            if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) {
              qnString text;
              text.format("via DO position %lld %lld", static_cast<long long>(x), static_cast<long long>(y));
              throw qnError(qncInvalidArgument, text);
            }
            placeVia(qnPoint(static_cast<int>(x), static_cast<int>(y)), viaOrient, false);
            parsePathViaAttrs(path, lastVia);
          }
        }
        viaOrient = qncR0;
        break;
      }
      case defiPathKindPoint:
      case defiPathKindFlushPoint: {
        int pExt = 0;
        const qnPoint p = readPoint(path, kind, pExt);
        // Only a flush point gives its end a variable style with the written extension; at a plain
        // point the segment is truncated.
        const qnEndStyle end = kind == defiPathKindFlushPoint ? qncVariableEndStyle : qncTruncateEndStyle;
        if (first) {
          first = false;
          afterVia = false;
          prev = p;
          prevExt = pExt;
          prevEnd = end;
          break;
        }
        // A repeated point draws no segment. With a named style it places the outline of that
        // style at the point; without one it is worth a warning unless a via has just been placed
        // there.
        if (p == prev) {
          if (style != -1) {
            qnSegStyle segStyle;
            // There is no direction to add to the key here, so style 3 is looked up under 24.
            if (!defIn.getDefInStyle()->styles.find(static_cast<unsigned>(style) * 8u, segStyle))
              throw LefDefError(cDefStyleNotDefined, style);
            qnPointArray outline;
            LefDefBase::getStylePolygon(segStyle, outline);
            // The outline is given around the origin and has to be moved to the point.
            for (qnPoint& q : outline) q = qnPoint(q.x() + p.x(), q.y() + p.y());
            qnPointArray points;
            outline.compress(points, true);
            if (qnPolygon* polygon = createSpecialPolygon(layer, layerName, points))
              parsePathFigAttrs(path, polygon);
          } else if (!afterVia) {
            defIn.warn(LefDefError(cDefZeroLengthPath, entryName(), static_cast<double>(p.x()),
                                   static_cast<double>(p.y())));
          }
          afterVia = false;
          prevExt = pExt;
          prevEnd = end;
          break;
        }
        // The lowered width is kept, so 101 is reported once, and the following segments use 100
        // until the path gives another width.
        if (width & 1) {
          const qnPhysicalLayer* l = defIn.findLayer(layer);
          const qnString name = l ? l->getName() : textOr(layerName);
          defIn.warn(LefDefError(cDefOddDefaultWidth, entryName(), name, static_cast<double>(prev.x()),
                                 static_cast<double>(prev.y()), width));
          width -= 1;
        }
        const DirectionEnum d = direction(prev, p);
        qnSegStyle segStyle;
        if (style != -1) {
          if (!defIn.getDefInStyle()->styles.find(static_cast<unsigned>(style) * 8u + d, segStyle))
            throw LefDefError(cDefStyleNotDefined, style);
        } else if (d & 1) {
          // Diagonal directions are the odd values. Their default style depends on width and
          // direction alone, so the extensions are not passed on.
          defIn.getDefInStyle()->getDefaultDiagStyle(static_cast<unsigned>(width), d, segStyle);
        } else {
          segStyle = qnSegStyle(static_cast<qnUInt4>(width));
          // A segment begins with the end style and extension of the previous point, which is why
          // both are carried along with prev.
          segStyle.setBeginStyle(prevEnd, static_cast<qnUInt4>(prevExt));
          segStyle.setEndStyle(end, static_cast<qnUInt4>(pExt));
        }
        if (qnPathSeg* seg = defIn.createPathSeg(top, layer, layerName, purpose, prev, p, segStyle)) {
          if (net) seg->addToNet(net);
          seg->setRouteStatus(routeStatus);
          seg->setRouteTopology(topology);
          if (shielded) seg->setShieldedNet1(shielded);
          parsePathFigAttrs(path, seg);
          afterVia = false;
          prev = p;
          prevExt = pExt;
          prevEnd = end;
        }
        break;
      }
      default:
        recordMask(path, kind);
        break;
    }
  }
}

// Scales the whole distance and rounds once, halves away from zero, so rounding errors do not add
// up over an array. Count 3, step 5 and scale 0.5 give 7.5 and thus 8, and a step of -5 gives -8.
// The product is formed in double, where it cannot overflow an int.
std::int64_t DefInNet::offset(int count, int step) const {
  const double scaled = static_cast<double>(count) * step * defIn.scaleFactor;
  return static_cast<std::int64_t>(std::trunc(scaled > 0 ? scaled + 0.5 : scaled - 0.5));
}

// Expects corners already in database units. The result may be null, so callers test it before
// they pass it to an attribute hook.
qnRect* DefInNet::createSpecialRect(unsigned layer, const char* layerName, int xl, int yl, int xh, int yh) {
  const unsigned purpose = static_cast<DefInOptions*>(defIn.options)->netPurposeNum;
  qnRect* rect = defIn.createRect(defIn.topBlock(), layer, layerName, purpose, qnBox(xl, yl, xh, yh));
  if (rect && net) rect->addToNet(net);
  return rect;
}

qnPolygon* DefInNet::createSpecialPolygon(unsigned layer, const char* layerName, const qnPointArray& points) {
  const unsigned purpose = static_cast<DefInOptions*>(defIn.options)->netPurposeNum;
  qnPolygon* polygon = defIn.createPolygon(defIn.topBlock(), layer, layerName, purpose, points);
  if (polygon && net) polygon->addToNet(net);
  return polygon;
}

void DefInNet::parseSpecialRect(int index) {
  const char* name = defNet->rectName(index);
  const unsigned layer = defIn.getLayerNum(textOr(name));
  const char* what = "RECT corner";
  if (qnRect* rect = createSpecialRect(layer, name, toDBU(defNet->xl(index), what), toDBU(defNet->yl(index), what),
                                       toDBU(defNet->xh(index), what), toDBU(defNet->yh(index), what)))
    parseRectAttrs(index, rect);
}

void DefInNet::parseSpecialPolygon(int index) {
  const defiPointList list = defNet->getPolygon(index);
  qnPointArray scaled;
  for (int i = 0; i < list.numPoints; ++i) scaled.append(defIn.toDBU(list.x[i], list.y[i], "POLYGON point"));
  // Compressed after scaling, so that the points are judged as the database will hold them.
  qnPointArray points;
  scaled.compress(points, true);
  const char* name = defNet->polygonName(index);
  const unsigned layer = defIn.getLayerNum(textOr(name));
  if (qnPolygon* polygon = createSpecialPolygon(layer, name, points)) parsePolygonAttrs(index, polygon);
}

// --- blockage wiring -------------------------------------------------------------------------

void DefInNet::parseBlockageWiring() {
  for (int i = 0; i < defNet->numWires(); ++i) parseBlockageWire(defNet->wire(i));
}

void DefInNet::parseBlockageWire(defiWire* wire) {
  for (int i = 0; i < wire->numPaths(); ++i) parseBlockagePath(wire->path(i));
}

// Creates a separate routing blockage for each step between two different points, all in the top
// block and attached to no net. It restarts the traversal itself because parseSpecialPath calls it
// in the middle of one.
void DefInNet::parseBlockagePath(defiPath* path) {
  qnBlock* top = defIn.topBlock();
  unsigned layer = 0;
  int width = 0;
  bool hasPrev = false;
  qnPoint prev;
  path->initTraverse();
  for (int kind = path->next(); kind != defiPathKindDone; kind = path->next()) {
    if (kind == defiPathKindLayer) {
      layer = defIn.getLayerNum(qnString(path->getLayer()));
    } else if (kind == defiPathKindWidth) {
      width = toDBU(path->getWidth(), "path width");
    } else if (kind == defiPathKindPoint) {
      int x = 0;
      int y = 0;
      path->getPoint(&x, &y);
      const qnPoint p = defIn.toDBU(x, y, "path point");
      if (hasPrev && p != prev) {
        qnPointArray step;
        step.append(prev);
        step.append(p);
        qnPointArray outline;
        // The ends are truncated without extension, so each outline stops at its two points and
        // neighbouring steps are not joined at a corner.
        qnPath::genBoundary(step, static_cast<qnUInt4>(width), qncTruncatePathStyle, 0, 0, outline);
        parsePathFigAttrs(path, qnLayerBlockage::create(top, qncRoutingBlockageType, layer, outline));
      }
      prev = p;
      hasPrev = true;
    }
  }
}

// --- hooks of derived readers ----------------------------------------------------------------

void DefInNet::parseSpecialVia(int) {}
// The hooks for rectangles and polygons are called only for a figure that was really created and,
// where there is a net, already belongs to it.
void DefInNet::parseRectAttrs(int, qnRect*) {}
void DefInNet::parsePolygonAttrs(int, qnPolygon*) {}
// Called for segments, for style outlines placed at a point and for routing blockages, so an
// override must not assume one type of figure. The path is still being traversed at that moment.
void DefInNet::parsePathFigAttrs(defiPath*, qnFig*) {}
// Also called for each further via of an array. The regular walk calls it before the change of
// layer, the special walk after it.
void DefInNet::parsePathViaAttrs(defiPath*, qnVia*) {}
void DefInNet::parsePathViaRectAttrs(defiPath*, qnRect*) {}
// Reached from the regular walk only, with the current point and layer of the path.
void DefInNet::parseViaRect(defiPath*, qnPoint, unsigned, const char*) {}
void DefInNet::parseVirtualPoint(const qnPoint&, const qnPoint&, unsigned) {}

}  // namespace qnLefDef
