// Rule groups and the per-layer values read from them: layer widths, wire
// extensions, preferred directions, wrong-direction widths, width and
// span-length tables, and the routing width of a wire.
#include <algorithm>

#include "qnDesign/qnNet.h"
#include "qnDesign/qnRoute.h"
#include "qnLefDefCore/lefDefBase.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kDefaultRouteSpec[] = "LEFDefaultRouteSpec";

// The integer value of the hard constraint of the kind on the layer in the
// group; a null group has none.
bool hardIntOf(const qnConstraintGroup* g, unsigned layerNum, qnLayerConstraintTypeEnum type, int& value) {
  if (!g) return false;
  const qnLayerConstraint* c = qnLayerConstraint::find(g, layerNum, qnLayerConstraintDef::get(type), 1);
  // A soft constraint or a value of another class counts as none, and value is then left as it
  // was.
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != qncIntValueType) return false;
  value = static_cast<const qnIntValue*>(c->getValue())->get();
  return true;
}

bool intOf(const qnValue* v, int& value) {
  if (!v || v->getType() != qncIntValueType) return false;
  value = static_cast<const qnIntValue*>(v)->get();
  return true;
}

// The range array of a table constraint; empty for none.
qnIntRangeArray rangesOf(const qnLayerConstraint* c) {
  const qnValue* v = c ? c->getValue() : nullptr;
  if (!v || v->getType() != qncIntRangeArrayValueType) return qnIntRangeArray();
  return static_cast<const qnIntRangeArrayValue*>(v)->get();
}

// With any other preferred direction there is no single crossing direction, so callers skip the
// wrong-direction handling.
bool isOrthogonal(int prefDir) {
  return prefDir == qncHorizontalPrefRoutingDir || prefDir == qncVerticalPrefRoutingDir;
}

}  // namespace

// --- routing width cache ---------------------------------------------------------------------

bool RoutingWidthCache::getCached(const qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular,
                                  int& width) const {
  // The cache serves one group at a time: a request for another group is a miss, even if the layer
  // is known.
  if (g != group) return false;
  const auto it = widths.find(Key{layerNum, dir, perpendicular});
  if (it == widths.end()) return false;
  width = it->second;
  return true;
}

void RoutingWidthCache::addCached(const qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular,
                                  int width) {
  // The key does not contain the group, so the widths of the former group must go before one of
  // the new group is stored.
  if (g != group) {
    widths.clear();
    group = g;
  }
  widths.try_emplace(Key{layerNum, dir, perpendicular}, width);
}

// --- rule groups -----------------------------------------------------------------------------

qnConstraintGroup* LefDefBase::getCGRules(qnConstraintGroup* g) {
  if (!g) return nullptr;
  qnIter<qnConstraintGroupMem> members(g->getMembers());
  // The first member that is a group, or a header bound to one, is the answer; members of other
  // types are skipped.
  while (qnConstraintGroupMem* m = members.getNext()) {
    qnObject* o = m->getObject();
    if (!o) continue;
    if (o->getType() == qncConstraintGroupType) return static_cast<qnConstraintGroup*>(o);
    if (o->getType() == qncConstraintGroupHeaderType) {
      const auto* header = static_cast<const qnConstraintGroupHeader*>(o);
      if (qnConstraintGroup* bound = header->getConstraintGroup()) return bound;
      // An unbound header stops the search with an error, so that callers do not quietly fall back
      // on other rules.
      throw LefDefError(cUnboundGroupHeader, header->getName());
    }
  }
  return nullptr;
}

qnConstraintGroup* LefDefBase::findDefaultRules(int local) {
  // Once found, the group is kept and returned for either value of local.
  if (defaultRuleGroup) return defaultRuleGroup;
  // Nothing found in the whole graph means nothing in the technology alone.
  if (!tech || tech == noDefaultRulesIn) return nullptr;
  // The search goes from the group definition to a configured or built name, and last to the plain
  // name; the first hit ends it.
  if (const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kDefaultRouteSpec)) {
    qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(def, local));
    defaultRuleGroup = groups.getNext();
  }
  if (!defaultRuleGroup && options) {
    qnString name = options->defaultRuleName;
    if (name.isEmpty()) {
      // Without a configured name, one is built from the library name: a library "tech" gives
      // "LEFDefaultRouteSpec_tech".
      qnString libText;
      options->libName.get(qnNativeNS(), libText);
      name.format("%s_%s", kDefaultRouteSpec, static_cast<const char*>(libText));
    }
    defaultRuleGroup = qnConstraintGroup::find(tech, name, local);
  }
  if (!defaultRuleGroup) defaultRuleGroup = qnConstraintGroup::find(tech, kDefaultRouteSpec, local);
  // Only a failed search with local 0 is remembered, as a failed local one says nothing about the
  // rest of the graph. The mark is tied to this technology, so another one is still searched.
  if (!defaultRuleGroup && local == 0) noDefaultRulesIn = tech;
  return defaultRuleGroup;
}

qnConstraintGroup* LefDefBase::getDefaultRules() {
  // Where findDefaultRules may give null, this goes on to the technology's own default group and
  // throws if there is none either.
  if (qnConstraintGroup* rules = findDefaultRules(0)) return rules;
  // Asked without making the group, so the answer does not depend on the
  // technology's open mode.
  if (tech && tech->hasDefaultConstraintGroup()) return tech->getDefaultConstraintGroup();
  throw LefDefError(cDefaultRulesNotFound, kDefaultRouteSpec);
}

qnConstraintGroup* LefDefBase::getFoundryRules() { return tech ? tech->getFoundryRules() : nullptr; }

// The object's own group counts only if getCGRules finds rules in it. Otherwise the default rules
// apply, and these may be null.
qnConstraintGroup* LefDefBase::getRules(const qnObject* o) {
  if (o && o->hasConstraintGroup())
    if (qnConstraintGroup* rules = getCGRules(o->getConstraintGroup())) return rules;
  return findDefaultRules(0);
}

qnConstraintGroup* LefDefBase::getRules(const qnNet* n) {
  if (n && n->hasDefaultConstraintGroup())
    if (qnConstraintGroup* rules = getCGRules(n->getDefaultConstraintGroup())) return rules;
  // The cast selects the overload for plain objects; without it this function would call itself
  // without end.
  return getRules(static_cast<const qnObject*>(n));
}

qnConstraintGroup* LefDefBase::getRules(const qnRoute* r) {
  if (!r) return findDefaultRules(0);
  // Only existing groups are asked: asking for the default group would make
  // it on a design open for writing.
  if (r->hasDefaultConstraintGroup())
    if (qnConstraintGroup* rules = getCGRules(r->getDefaultConstraintGroup())) return rules;
  if (r->hasConstraintGroup())
    if (qnConstraintGroup* rules = getCGRules(r->getConstraintGroup())) return rules;
  // A route without rules of its own takes those of its net, whose search ends at the default
  // rules too.
  if (const qnNet* net = r->getNet()) return getRules(net);
  return findDefaultRules(0);
}

// --- per-layer values ------------------------------------------------------------------------

bool LefDefBase::getDefaultRuleValue(const qnConstraintGroup* g, unsigned layerNum, unsigned type, LayerValues& cache,
                                     int& value) {
  const qnConstraintGroup* defaults = findDefaultRules(0);
  const auto kind = static_cast<qnLayerConstraintTypeEnum>(type);
  // A value in the group itself wins and is not cached: the cache is keyed by layer alone, so one
  // group's special value would leak to the others. The default group skips this step and goes
  // through the cache.
  if (g != defaults && hardIntOf(g, layerNum, kind, value)) return true;
  if (cache.find(layerNum, value)) return true;
  if (!hardIntOf(defaults, layerNum, kind, value)) return false;
  cache.insert(layerNum, value);
  return true;
}

int LefDefBase::getLayerWidth(const qnConstraintGroup* g, unsigned layerNum) {
  int width = 0;
  if (getDefaultRuleValue(g, layerNum, qncMinWidth, layerWidths, width)) return width;
  // The foundry rules are the last resort, and 0 means that no hard minimum width was found on the
  // layer.
  if (!hardIntOf(getFoundryRules(), layerNum, qncMinWidth, width)) return 0;
  // Once stored, this foundry width is also what getDefaultRuleValue returns for other groups
  // without a width of their own.
  if (g == findDefaultRules(0)) layerWidths.insert(layerNum, width);
  return width;
}

int LefDefBase::getLayerExt(const qnConstraintGroup* g, unsigned layerNum) {
  int ext = 0;
  if (getDefaultRuleValue(g, layerNum, qncMinWireExtension, layerExts, ext)) return ext;
  // Without an extension rule the wire extends by half its width, rounded down: 140 gives 70 and
  // 45 gives 22.
  return getLayerWidth(g, layerNum) / 2;
}

int LefDefBase::getLayerDirection(qnPhysicalLayer* layer) {
  if (!layer) return qncNotApplicablePrefRoutingDir;
  const unsigned layerNum = layer->getNumber();
  int dir = 0;
  if (layerDirections.find(layerNum, dir)) return dir;
  // A hard constraint in the default rules overrides the layer's own direction. If getDefaultRules
  // throws, nothing has been cached.
  if (!hardIntOf(getDefaultRules(), layerNum, qncPreferredRoutingDirection, dir)) dir = layer->getPrefRoutingDir();
  layerDirections.insert(layerNum, dir);
  return dir;
}

int LefDefBase::getWrongDirRoutingWidth(qnPhysicalLayer* layer, int useFoundry) {
  if (!layer) return 0;
  const qnConstraintGroup* defaults = findDefaultRules(0);
  if (!defaults) return 0;
  const unsigned layerNum = layer->getNumber();
  int width = 0;
  if (wrongDirWidths.find(layerNum, width)) return width;

  const qnLayerConstraintDef* minWidth = qnLayerConstraintDef::get(qncMinWidth);
  qnConstraintInGroupCollection widths = qnLayerConstraint::getConstraints(defaults, layerNum, minWidth);
  // The foundry rules are asked only when the default rules do not hold exactly two minimum
  // widths.
  if (useFoundry && widths.getCount() != 2)
    widths = qnLayerConstraint::getConstraints(getFoundryRules(), layerNum, minWidth);
  width = 0;
  // Two minimum widths on one layer are taken as a pair told apart by their direction parameter.
  // With any other count the result stays 0, meaning no separate width.
  if (widths.getCount() == 2) {
    const int dir = getLayerDirection(layer);
    if (isOrthogonal(dir)) {
      // The width of the wires that cross the layer's direction.
      const int crossing =
          dir == qncHorizontalPrefRoutingDir ? qncVerticalSpacingDirectionType : qncHorizontalSpacingDirectionType;
      const qnConstraintParamDef* direction = qnConstraintParamDef::get(qncDirection);
      qnConstraintInGroupIter it(widths);
      while (const qnConstraint* c = it.getNextInGroup()) {
        const qnConstraintParam* p = findParam(c, direction);
        int wires = 0;
        int value = 0;
        // On a horizontal layer this picks the constraint whose direction parameter says vertical.
        // One without that parameter, or with a value that is not an integer, is passed over.
        if (p && intOf(p->getValue(), wires) && wires == crossing && intOf(c->getValue(), value)) {
          width = value;
          break;
        }
      }
    }
  }
  // A 0 is stored too, so that a layer without such a width is not searched again.
  wrongDirWidths.insert(layerNum, width);
  return width;
}

void LefDefBase::getDirectionConstraint(qnPhysicalLayer* layer, const qnLayerConstraintDef* def,
                                        qnLayerConstraint*& first, qnLayerConstraint*& second) {
  first = nullptr;
  second = nullptr;
  const qnConstraintGroup* foundry = getFoundryRules();
  if (!foundry || !layer) return;
  qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(foundry, layer->getNumber(), def));
  // The order in the foundry group decides: getTable takes the first constraint for the normal
  // direction and the second for the wrong one. Either stays null if missing.
  first = static_cast<qnLayerConstraint*>(it.getNextInGroup());
  if (first) second = static_cast<qnLayerConstraint*>(it.getNextInGroup());
}

const qnIntRangeArray* LefDefBase::getTable(qnPhysicalLayer* layer, int wrongDir, unsigned type, LayerTables& normal,
                                            LayerTables& wrong) {
  if (!layer) return nullptr;
  const unsigned layerNum = layer->getNumber();
  LayerTables& tables = wrongDir ? wrong : normal;
  auto it = tables.find(layerNum);
  if (it == tables.end()) {
    // One query fills both directions.
    qnLayerConstraint* first = nullptr;
    qnLayerConstraint* second = nullptr;
    getDirectionConstraint(layer, qnLayerConstraintDef::get(type), first, second);
    normal.insert_or_assign(layerNum, rangesOf(first));
    wrong.insert_or_assign(layerNum, rangesOf(second));
    it = tables.find(layerNum);
  }
  // An empty array is the cached sign for no table and is reported as null. Otherwise the pointer
  // leads into the cache itself, not to a copy, so it lasts only as long as the entry.
  return it->second.isEmpty() ? nullptr : &it->second;
}

const qnIntRangeArray* LefDefBase::getRoutingWidthTable(qnPhysicalLayer* layer, int wrongDir) {
  return getTable(layer, wrongDir, qncWidthTable, widthTables, wrongDirWidthTables);
}

const qnIntRangeArray* LefDefBase::getSpanLengthTable(qnPhysicalLayer* layer, int wrongDir) {
  return getTable(layer, wrongDir, qncSpanLengthTable, spanLengthTables, wrongDirSpanLengthTables);
}

int LefDefBase::getAdjustedWidth(const qnIntRangeArray& ranges, int width) {
  for (const qnIntRange& r : ranges) {
    if (!r.hasLowerBound()) throw qnError(qncRangeNoLowerBound);
    // The width is raised to the first lower bound that is not below it. With ranges starting at
    // 100, 200 and 400, a width of 150 becomes 200, 200 stays, and 500 is returned unchanged.
    if (width <= r.getLowerBound()) return r.getLowerBound();
  }
  return width;
}

int LefDefBase::adjustRoutingWidth(qnPhysicalLayer* layer, int width, int wrongDir) {
  // A separate wrong-direction width acts as a minimum and bypasses the tables: with 60 set, a
  // width of 50 becomes 60 and 80 stays 80. If it is 0, the wrong-direction tables are used.
  if (wrongDir)
    if (const int wide = getWrongDirRoutingWidth(layer, 1)) return std::max(wide, width);
  const qnIntRangeArray* table = getRoutingWidthTable(layer, wrongDir);
  // The span-length table is a substitute: it is read only when the layer has no width table.
  if (!table) table = getSpanLengthTable(layer, wrongDir);
  return table ? getAdjustedWidth(*table, width) : width;
}

int LefDefBase::getRoutingWidth(const qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular) {
  int width = 0;
  if (routingWidths.getCached(g, layerNum, dir, perpendicular, width)) return width;
  width = getLayerWidth(g, layerNum);
  // A layer the technology lacks (getLayer warned) keeps the layer width.
  if (qnPhysicalLayer* layer = getLayer(layerNum)) {
    const int prefDir = getLayerDirection(layer);
    if (isOrthogonal(prefDir)) {
      // Both adjustments start from the bare layer width, so the second is not applied to a width
      // the first has already raised.
      const int layerWidth = width;
      width = adjustRoutingWidth(layer, layerWidth, 0);
      // Vertical and diagonal wires cross a horizontal layer, horizontal
      // wires a vertical one.
      const bool crosses = (static_cast<unsigned>(dir) % 4u > 0) == (prefDir == qncHorizontalPrefRoutingDir);
      // With perpendicular 0 the wires that cross the layer's direction get the larger of both
      // widths, with 1 the others do. On a horizontal layer, dir 2 gives 2 % 4 > 0 and crosses,
      // while dir 4 gives 0 and does not. Any other value of perpendicular leaves the normal
      // width.
      if ((perpendicular == 0 && crosses) || (perpendicular == 1 && !crosses))
        width = std::max(width, adjustRoutingWidth(layer, layerWidth, 1));
    }
  }
  // The key holds all inputs besides the group, which addCached compares for itself. Widths of
  // missing layers are stored as well.
  routingWidths.addCached(g, layerNum, dir, perpendicular, width);
  return width;
}

}  // namespace qnLefDef
