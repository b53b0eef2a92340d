// The work that brackets each file and the services the layer import calls
// while one is read: the LEF default routing rules with their routing layers
// and vias, the per-kind default groups, the overlap layer, the poly-routing
// test, the end-of-file report on database units, the default of
// USEMINSPACING OBS and the rework of the minimum-cut rules.
#include <type_traits>

#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInDBUnit.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kDefaultRouteSpec[] = "LEFDefaultRouteSpec";

// "<A B >" for references to the libraries A and B.
qnString refLibList(const qnTech* tech) {
  qnString list("<");
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  while (const qnTechHeader* h = headers.getNext()) {
    qnScalarName name;
    // An unbound reference still records the library it names.
    if (const qnTech* ref = h->getRefTech())
      ref->getLibName(name);
    else
      h->getRefLibName(name);
    list += nativeName(name);
    list += " ";
  }
  list += ">";
  return list;
}

// The group's hard simple constraint of the kind. The platform's find gives
// a soft one when there is no hard one.

// The value of that constraint when it is of class V.
template <class V>
V* hardSimpleValue(const qnConstraintGroup* group, qnSimpleConstraintType type) {
  const qnConstraint* c = LefDefIn::findHardSimple(group, type);
  qnValue* v = c ? c->getValue() : nullptr;
  return v && v->getType() == V::objectType ? static_cast<V*>(v) : nullptr;
}

// The constraint of the definition on the layer that the foundry rules
// reach and the technology owns: a soft one first, as the platform's find
// with 0 does. Those of referenced technologies are never changed here.
qnLayerConstraint* findOwnFirstSoft(const qnConstraintGroup* rules, const qnTech* tech, qnUInt4 layer,
                                    const qnLayerConstraintDef* def) {
  qnLayerConstraint* hard = nullptr;
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(rules, layer, def));
  while (qnConstraint* c = it.getNext()) {
    if (c->getDatabase() != tech) continue;
    if (!c->isHard()) return static_cast<qnLayerConstraint*>(c);
    if (!hard) hard = static_cast<qnLayerConstraint*>(c);
  }
  return hard;
}

// The hard integer minimum width of a layer in the rules, when there is one.
bool hardMinWidth(const qnConstraintGroup* rules, const qnLayerConstraintDef* def, const qnPhysicalLayer* layer,
                  int& width) {
  if (!layer) return false;
  const qnConstraint* c = qnLayerConstraint::find(rules, layer->getNumber(), def, 1);
  const qnValue* v = c && c->isHard() ? c->getValue() : nullptr;
  if (!v || v->getType() != qncIntValueType) return false;
  width = static_cast<const qnIntValue*>(v)->get();
  return true;
}

}  // namespace

// --- default routing rules -------------------------------------------------------------------

qnConstraintGroup* LefIn::getDefaultRules() {
  if (defaultRules) return defaultRules;
  // Before a run has set them up there is nothing to look in.
  if (!tech || !options) return nullptr;
  const bool namedGroups = lefInOptions()->dataModel >= 4;
  qnString name = options->defaultRuleName;
  if (name.isEmpty()) {
    name = kDefaultRouteSpec;
    if (qnConstraintGroup::find(tech, kDefaultRouteSpec)) {
      name += "_";
      name += nativeName(options->libName);
    }
  }
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kDefaultRouteSpec);
  if (!def && namedGroups)
    def = qnConstraintGroupDef::create(kDefaultRouteSpec, qnTypeSubset(), qnDBTypeSubset{qncTechDBType, qncDesignDBType},
                                       1);
  qnConstraintGroup* found = nullptr;
  if (def) {
    qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(def, 0));
    found = groups.getNext();
  }
  if (!found) found = qnConstraintGroup::find(tech, name);
  if (!found) found = qnConstraintGroup::find(tech, kDefaultRouteSpec);

  // A group is made only where the technology may change.
  if (!found) {
    if (!isValidDB(tech)) return nullptr;
    defaultRules = namedGroups ? qnConstraintGroup::create(tech, def, name, false, qncAndGroupOperator)
                               : qnConstraintGroup::create(tech, kDefaultRouteSpec, false);
  } else if (found->getDatabase() == tech) {
    defaultRules = found;
  } else if (!namedGroups) {
    warn(LefDefError(cDefaultRulesInRefTech));
    defaultRules = found;
  } else {
    if (!isValidDB(tech)) return nullptr;
    defaultRules = qnConstraintGroup::create(tech, def, name, false, qncAndGroupOperator);
    qnString techLibName;
    tech->getLibName(qnNativeNS(), techLibName);
    info(LefDefError(cDefaultRulesMadeHere, name, techLibName));
  }
  defaultRuleGroup = defaultRules;
  return defaultRules;
}

qnConstraintGroup* LefIn::getDefaultConstraintGroup(qnLayerConstraintType type) {
  qnString techLibName;
  tech->getLibName(qnNativeNS(), techLibName);
  qnString name = type.getName();
  name += "Default_";
  name += techLibName;
  return getConstraintGroup(name, qncPrecedenceGroupOperator, getDefaultRules());
}

// --- overlap layer ---------------------------------------------------------------------------

void LefIn::setOverlapLayer(const qnString& name) {
  if (!overlapLayerName.isEmpty()) {
    overlapLayerAliases.append(name);
    return;
  }
  overlapLayerName = name;
  setLegacyProp<qnStringProp, qnString>("OVERLAPLAYER", name, 0);
}

// --- poly routing layers --------------------------------------------------------------------

int LefIn::isPolyRoutingLayer(qnPhysicalLayer* layer) {
  if (!layer || layer->getMaterial() != qncPolyMaterial) return 0;
  if (hasPolyRoutingType(layer)) return 1;
  return routingLayers.contains(layer->getNumber()) ? 1 : 0;
}

// --- per file --------------------------------------------------------------------------------

void LefIn::initConstraints() {
  // Only the technology's own rules: a referenced technology's lists are
  // not this library's to extend.
  const qnConstraintGroup* group = findDefaultRules(1);
  if (group) getRoutingLists(group, routingLayers, defaultViaTopologies);
}

void LefIn::getRoutingLists(const qnConstraintGroup* group, qnLayerArray& layers, qnViaTopologyArray& vias) {
  if (const auto* stored = hardSimpleValue<qnLayerArrayValue>(group, qncValidRoutingLayers)) stored->get(layers);
  if (const auto* topologies = hardSimpleValue<qnViaTopologyArrayValue>(group, qncValidRoutingVias)) {
    topologies->get(vias);
    return;
  }
  if (const auto* defs = hardSimpleValue<qnViaDefArrayValue>(group, qncValidRoutingVias)) {
    qnViaDefArray stored;
    defs->get(stored);
    vias.setNumElements(0);
    for (const qnViaDef* d : stored) vias.append(qnViaTopology(d));
  }
}

void LefIn::finalize() {
  LefInDBUnit* units = getLefInDBUnit();
  const qnUtil::dbUnitLibState state = units->getState();
  if (!units->onTechLibClose()) {
    if (state != qnUtil::dbUnitLibNew)
      info(LefDefError(cDBUnitsRemain, static_cast<int>(dbUnits)));
    else if (tech->getTechHeaders().getCount() != 0)
      warn(LefDefError(cNoDBUnitsInRefs, refLibList(tech)));
    else
      warn(LefDefError(cNoDBUnits));
  }
  // USEMINSPACING OBS is ON unless a file said otherwise. A store that
  // refuses the value (a "LEF Legacy" of another type) is reported like a
  // statement's error: the file read is still saved.
  bool stored = false;
  try {
    if (!useMinSpacingObsSeen && tech->getMode() != 'r' &&
        !getLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", stored))
      setLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", true, 0);
  } catch (const qnException& e) {
    error(e);
  }
  createConstraints();
  postProcessLayers();
  postLibProcess();
}

void LefIn::createConstraints() {
  qnViaDefArray defs;
  for (const qnViaTopology& t : defaultViaTopologies)
    if (t.getType() == qncViaDefTopologyType) defs.append(t.getViaDef());
  // Below data model 4 only via definitions are kept; from 4 a list of
  // definitions alone stays one, any other via makes it a topology list.
  const bool topologiesKept = lefInOptions()->dataModel >= 4;
  const bool onlyDefs = !defs.isEmpty() && (!topologiesKept || defs.getNumElements() ==
                                                                   defaultViaTopologies.getNumElements());
  const bool topologies = !onlyDefs && topologiesKept && !defaultViaTopologies.isEmpty();
  if (routingLayers.isEmpty() && !onlyDefs && !topologies) return;
  qnConstraintGroup* group = getDefaultRules();
  if (!group) {
    // There is none and the technology may not change: one report, as the
    // first constraint's change would give.
    const qnSimpleConstraintType first = routingLayers.isEmpty() ? qncValidRoutingVias : qncValidRoutingLayers;
    checkValidDB(tech, getCstValueMsg(qnSimpleConstraintDef::get(first), nullptr), 0);
    return;
  }
  if (!routingLayers.isEmpty())
    setHardSimpleConstraint<qnLayerArrayValue>(group, qncValidRoutingLayers, routingLayers);
  if (onlyDefs)
    setHardSimpleConstraint<qnViaDefArrayValue>(group, qncValidRoutingVias, defs);
  else if (topologies)
    setHardSimpleConstraint<qnViaTopologyArrayValue>(group, qncValidRoutingVias, defaultViaTopologies);
}

void LefIn::postProcessLayers() {
  removeMinCutConstraints();
  updateMinCutConstraints();
}

void LefIn::removeMinCutConstraints() {
  qnConstraintGroup* rules = getFoundryRules();
  if (!rules) return;
  const qnLayerConstraintDef* defs[] = {qnLayerConstraintDef::get(qncMinNumCut),
                                        qnLayerConstraintDef::get(qncMinProtrusionNumCut)};
  qnIter<qnLayer> layers(tech->getLayers());
  while (const qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType || static_cast<const qnPhysicalLayer*>(l)->getMaterial() != qncMetalMaterial)
      continue;
    for (const qnLayerConstraintDef* def : defs) {
      qnLayerConstraint* c = findOwnFirstSoft(rules, tech, l->getNumber(), def);
      if (c && checkValidDB(c, getLayerCstValueMsg(l->getNumber(), def, nullptr), 0)) c->destroy();
    }
  }
}

void LefIn::updateMinCutConstraints() {
  qnConstraintGroup* rules = getFoundryRules();
  if (!rules) return;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinNumCut);
  // One walk over the rules; each rule's layer decides whether it is a cut
  // layer's.
  qnIter<qnConstraint> it(rules->getConstraints(def));
  while (qnConstraint* c = it.getNext()) {
    if (c->getDatabase() != tech || c->getType() != qncLayerConstraintType) continue;
    qnValue* v = c->getValue();
    if (!v || v->getType() != qncInt1DTblValueType) continue;
    const qnUInt4 layerNum = static_cast<const qnLayerConstraint*>(c)->getLayer();
    qnPhysicalLayer* cutLayer = findLayer(layerNum);
    if (!cutLayer || cutLayer->getMaterial() != qncCutMaterial) continue;
    auto* tableValue = static_cast<qnInt1DTblValue*>(v);
    qnInt1DTbl table = tableValue->get();
    if (table.getNumItems() == 0 || table.getValue(0) == 1) continue;
    qnConstraintParamArray params;
    c->getParams(params);
    const int width = findSmallestMinNumCutValue(params, cutLayer);
    const int firstKey = table.getHeader(0);
    const int key = width < firstKey ? width : 0;
    // A key not below the first would make a second row of that key, and the
    // widths before it would need one cut.
    if (key >= firstKey) continue;
    table.insert(0, key, 1);
    if (checkValidDB(tableValue, getLayerCstValueMsg(layerNum, def, nullptr), 0)) tableValue->set(table);
  }
}

int LefIn::findSmallestMinNumCutValue(qnConstraintParamArray& params, qnPhysicalLayer* cutLayer) {
  const qnConstraintGroup* rules = getFoundryRules();
  const qnLayerConstraintDef* widthDef = qnLayerConstraintDef::get(qncMinWidth);
  const qnConstraintParamDef* sideDef = qnConstraintParamDef::get(qncNeighborLayerMetalType);
  if (!rules || !widthDef || !sideDef || !cutLayer) return 0;
  int side = 0;
  for (const qnConstraintParam* p : params) {
    if (!p || p->getDef() != sideDef) continue;
    const qnValue* v = p->getValue();
    if (v && v->getType() == qncIntValueType) side = static_cast<const qnIntValue*>(v)->get();
    break;
  }
  int above = 0;
  int below = 0;
  const bool hasAbove = hardMinWidth(rules, widthDef, cutLayer->getLayerAbove(qncMetalMaterial), above);
  const bool hasBelow = hardMinWidth(rules, widthDef, cutLayer->getLayerBelow(qncMetalMaterial), below);
  if (side == qncAboveNeighborLayerMetalType) return above;
  if (side == qncBelowNeighborLayerMetalType) return below;
  if (hasAbove && hasBelow) return above < below ? above : below;
  return hasAbove ? above : below;
}

}  // namespace qnLefDef
