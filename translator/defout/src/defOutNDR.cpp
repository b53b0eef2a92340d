// NONDEFAULTRULES entries: a rule group's hard spacing, layers, vias, minimum
// cuts and properties; and the rules derived from wire widths, each naming
// its own layer with the wire's width first.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

DefOutNDR::DefOutNDR(DefOut& frame) : defOut(frame) {}
DefOutNDR::~DefOutNDR() = default;

bool DefOutNDR::writes(qnConstraintGroup*) { return true; }

// Looks in one group alone. A null group, a constraint of the other hardness, a missing value and
// a value of another type all come back as null, so callers may cast the value to the class that
// matches valueType without a further test.
const qnConstraint* DefOutNDR::layerValue(const qnConstraintGroup* in, unsigned layerNum,
                                          qnLayerConstraintTypeEnum type, bool hard, qnUInt4 valueType) {
  if (!in) return nullptr;
  const qnConstraint* c = qnLayerConstraint::find(in, layerNum, qnLayerConstraintDef::get(type), hard ? 1 : 0);
  if (!c || c->isHard() != hard || !c->getValue() || c->getValue()->getType() != valueType) return nullptr;
  return c;
}

// The counterpart of layerValue for constraints that name no layer. It accepts hard ones only, and
// the type test again covers the caller's cast.
const qnConstraint* DefOutNDR::simpleValue(const qnConstraintGroup* in, qnSimpleConstraintTypeEnum type,
                                           qnUInt4 valueType) {
  if (!in) return nullptr;
  const qnConstraint* c = qnSimpleConstraint::find(in, qnSimpleConstraintDef::get(type), 1);
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != valueType) return nullptr;
  return c;
}

// The group's own hard value wins and the default rules fill the gap. A value of the wrong type in
// the group counts as absent, so the search still goes on to the defaults.
const qnConstraint* DefOutNDR::hardLayerValue(unsigned layerNum, qnLayerConstraintTypeEnum type, qnUInt4 valueType) {
  if (const qnConstraint* c = layerValue(group, layerNum, type, true, valueType)) return c;
  return layerValue(defOut.getDefaultRules(), layerNum, type, true, valueType);
}

const qnConstraint* DefOutNDR::hardSimpleValue(qnSimpleConstraintTypeEnum type, qnUInt4 valueType) {
  if (const qnConstraint* c = simpleValue(group, type, valueType)) return c;
  return simpleValue(defOut.getDefaultRules(), type, valueType);
}

// On false the caller's array is left as it was, so callers must stop there rather than loop over
// it.
bool DefOutNDR::getValidLayers(qnLayerArray& layers) {
  const qnConstraint* c = hardSimpleValue(qncValidRoutingLayers, qncLayerArrayValueType);
  if (!c) return false;
  layers = static_cast<const qnLayerArrayValue*>(c->getValue())->get();
  return true;
}

// The definition's name is tried first, and a user-defined group falls back to its own name. The
// DEFAULT test comes last so that it applies to whichever name was picked: a user-defined group
// called wide2x stays wide2x, while LEFDefaultRouteSpec from either source becomes DEFAULT.
void DefOutNDR::getEntryName(const qnConstraintGroup* g, qnString& name) {
  name = qnString();
  if (const qnConstraintGroupDef* def = g->getDef()) name = def->getName();
  if (name == "qnUserDefined") name = g->getName();
  if (name == "LEFDefaultRouteSpec") name = "DEFAULT";
}

void DefOutNDR::write(qnConstraintGroup* g) {
  // The helpers below read this member instead of taking the group as an argument, so it must be
  // set before the first of them runs.
  group = g;
  qnString name;
  getEntryName(group, name);
  defOut.output("- %s", static_cast<const char*>(name));
  defOut.incIndent();
  if (defOut.is56OrLater()) writeHardSpacing();
  writeLayers();
  writeVias();
  if (defOut.is56OrLater()) writeMinCuts();
  defOut.writeProperties(group, cNonDefaultRuleObjectType);
  // Each clause starts with its own line break and leaves its line open, which lets the closing
  // semicolon follow whatever clause came last.
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
}

// HARDSPACING is one flag for the whole rule. The first valid layer with a hard minimum spacing,
// from the group or the defaults, writes it and ends the search.
void DefOutNDR::writeHardSpacing() {
  qnLayerArray layers;
  if (!getValidLayers(layers)) return;
  for (qnUInt4 n : layers) {
    if (!hardLayerValue(n, qncMinSpacing, qncIntValueType)) continue;
    defOut.outNoIndent("\n");
    defOut.output("+ HARDSPACING");
    return;
  }
}

void DefOutNDR::writeLayers() {
  qnLayerArray layers;
  if (!getValidLayers(layers)) return;
  for (qnUInt4 n : layers) writeLayer(n);
}

void DefOutNDR::writeLayer(unsigned layerNum) {
  const qnPhysicalLayer* layer = defOut.getLayer(layerNum);
  // A layer without a width is dropped before its heading is printed, so no LAYER clause appears
  // without the WIDTH that belongs to it.
  if (!layer || !defOut.getLayerWidth(group, layerNum)) return;
  defOut.outNoIndent("\n");
  defOut.output("+ LAYER %s", static_cast<const char*>(layer->getName()));
  defOut.incIndent();
  writeLayerWidth(layerNum);
  writeLayerDiagWidth(layerNum);
  writeLayerSpacing(layerNum);
  writeLayerExt(layerNum);
  defOut.decIndent();
}

void DefOutNDR::writeLayerWidth(unsigned layerNum) {
  const int width = defOut.getLayerWidth(group, layerNum);
  if (!width) return;
  defOut.outNoIndent("\n");
  defOut.output("WIDTH %d", width);
}

void DefOutNDR::writeLayerDiagWidth(unsigned layerNum) {
  const qnConstraint* c = hardLayerValue(layerNum, qncMinDiagWidth, qncIntValueType);
  if (!c) return;
  defOut.outNoIndent("\n");
  defOut.output("DIAGWIDTH %d", static_cast<const qnIntValue*>(c->getValue())->get());
}

void DefOutNDR::writeLayerSpacing(unsigned layerNum) {
  // The group's own soft spacing says what it wants before its hard one.
  const qnConstraintGroup* defaults = defOut.getDefaultRules();
  // The order is own soft, own hard, default soft, default hard. With an own hard spacing of 200
  // and a default soft one of 300, 200 is written; an own soft spacing of 400 would come before
  // both. hardLayerValue cannot serve here because it passes over soft values.
  const qnConstraint* c = layerValue(group, layerNum, qncMinSpacing, false, qncIntValueType);
  if (!c) c = layerValue(group, layerNum, qncMinSpacing, true, qncIntValueType);
  if (!c) c = layerValue(defaults, layerNum, qncMinSpacing, false, qncIntValueType);
  if (!c) c = layerValue(defaults, layerNum, qncMinSpacing, true, qncIntValueType);
  if (!c) return;
  defOut.outNoIndent("\n");
  defOut.output("SPACING %d", static_cast<const qnIntValue*>(c->getValue())->get());
}

void DefOutNDR::writeLayerExt(unsigned layerNum) {
  const int ext = defOut.getLayerExt(group, layerNum);
  // Half the width is the extension left unsaid. The division drops the remainder: for a width of
  // 101 an extension of 50 is omitted, while 60 is written as WIREEXT 60.
  if (ext == defOut.getLayerWidth(group, layerNum) / 2) return;
  defOut.outNoIndent("\n");
  defOut.output("WIREEXT %d", ext);
}

void DefOutNDR::writeVias() {
  // Both forms of the via list end in this one function. Custom via definitions are written by
  // name as VIA, the other kinds as VIARULE.
  const auto use = [this](const qnViaTopology& t) {
    const qnViaDef* def = t.getViaDef();
    if (!def) return;
    if (def->getType() == qncCustomViaDefType)
      writeUseVia(t);
    else
      writeUseViaRule(t);
  };
  // A list of topologies is looked for first and settles the matter even if none of its items gets
  // written. The list of plain via definitions is read only when no topology list is found.
  if (const qnConstraint* c = hardSimpleValue(qncValidRoutingVias, qncViaTopologyArrayValueType)) {
    for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(c->getValue())->get())
      if (static_cast<qnViaTopologyTypeEnum>(t.getType()) == qncViaDefTopologyType) use(t);
    return;
  }
  if (const qnConstraint* c = hardSimpleValue(qncValidRoutingVias, qncViaDefArrayValueType)) {
    qnViaDefArray defs;
    static_cast<const qnViaDefArrayValue*>(c->getValue())->get(defs);
    for (qnViaDef* def : defs)
      if (def && def->isValid()) use(qnViaTopology(def));
  }
}

void DefOutNDR::writeUseVia(const qnViaTopology& topology) {
  defOut.outNoIndent("\n");
  defOut.output("+ VIA %s", static_cast<const char*>(topology.getViaDef()->getName()));
}

void DefOutNDR::writeUseViaRule(const qnViaTopology& topology) {
  defOut.outNoIndent("\n");
  defOut.output("+ VIARULE %s", static_cast<const char*>(topology.getViaDef()->getName()));
}

void DefOutNDR::writeMinCuts() {
  // Cut layers are taken from the whole technology, since the valid routing layers are not
  // consulted here. The layer type must be tested before the cast that asks for the material.
  qnIter<qnLayer> layers(defOut.tech->getLayers());
  while (qnLayer* layer = layers.getNext())
    if (layer->getType() == qncPhysicalLayerType &&
        static_cast<qnPhysicalLayer*>(layer)->getMaterial() == qncCutMaterial)
      writeMinCut(layer);
}

void DefOutNDR::writeMinCut(qnLayer* layer) {
  const qnConstraint* c = hardLayerValue(layer->getNumber(), qncMinNumCut, qncInt1DTblValueType);
  if (!c) return;
  const qnInt1DTbl& table = static_cast<const qnInt1DTblValue*>(c->getValue())->get();
  // The first table entry is the one written, so an empty table has to be turned away before it is
  // read.
  if (!table.getNumItems()) return;
  defOut.outNoIndent("\n");
  defOut.output("+ MINCUTS %s %d", static_cast<const char*>(layer->getName()), table.getValue(0));
}

// --- rules derived from wire widths ----------------------------------------------------------

bool DefOutNDR::hasNDR(const qnString& name) const { return listedNames.count(std::string(name)) != 0; }

void DefOutNDR::addNDR(const qnString& name, unsigned layerNum, unsigned width, qnConstraintGroup* rules) {
  // The first wire to need a name defines the rule, and later calls with that name change nothing.
  // The four arrays below run in parallel, with one index describing one rule, so they must grow
  // together.
  if (!listedNames.insert(std::string(name)).second) return;
  ruleNames.push_back(name);
  ruleLayers.push_back(layerNum);
  ruleWidths.push_back(width);
  ruleGroups.push_back(rules);
}

// A wire off the width its rules give for its layer and direction needs a
// rule of its own; custom ends are left to STYLES, which carries their
// width.
int DefOutNDR::initNonDefaultWidthRules() {
  qnBlock* top = defOut.design ? defOut.design->getTopBlock() : nullptr;
  // The count covers the rules already listed, here and at the end, so a repeated call returns the
  // total and not the number just added.
  if (!top) return static_cast<int>(ruleNames.size());
  qnRouteObjectArray objects;
  qnSegStyle style;
  qnString name;
  qnIter<qnRoute> routes(top->getRoutes());
  while (qnRoute* route = routes.getNext()) {
    if (!route->getNet()) continue;
    qnConstraintGroup* rules = defOut.getRules(route);
    route->getObjects(objects);
    for (qnFig* object : objects) {
      if (object->getType() != qncPathSegType) continue;
      const qnPathSeg* seg = static_cast<const qnPathSeg*>(object);
      seg->getStyle(style);
      if (style.getBeginStyle() == qncCustomEndStyle || style.getEndStyle() == qncCustomEndStyle) continue;
      qnPoint begin, end;
      seg->getPoints(begin, end);
      const unsigned layerNum = seg->getLayerNum();
      const unsigned width = style.getWidth();
      // The expected width depends on the direction of the segment as well as on its layer. If the
      // rules give 100 and the segment is 140 wide, a rule is listed for that layer with width
      // 140; a segment of 100 passes.
      const int ruleWidth = defOut.getRoutingWidth(rules, layerNum, DefOutStyle::getDirection(begin, end), 0);
      if (static_cast<int>(width) == ruleWidth) continue;
      defOut.getNonDefaultWidthRuleName(rules, layerNum, width, name);
      addNDR(name, layerNum, width, rules);
    }
  }
  return static_cast<int>(ruleNames.size());
}

// Runs after the rules are collected. The stored group pointers are used again here, so the groups
// must still exist at this point.
void DefOutNDR::writeNonDefaultWidthRules() {
  for (std::size_t i = 0; i < ruleNames.size(); ++i) {
    const unsigned own = ruleLayers[i];
    const qnPhysicalLayer* layer = defOut.getLayer(own);
    defOut.output("- %s", static_cast<const char*>(ruleNames[i]));
    defOut.incIndent();
    // The layer writers below take their values from this member, so it has to change with each
    // rule.
    group = ruleGroups[i];
    if (layer) {
      defOut.outNoIndent("\n");
      defOut.output("+ LAYER %s", static_cast<const char*>(layer->getName()));
      defOut.incIndent();
      defOut.outNoIndent("\n");
      // The width comes from the wire, not from the group; this is what sets the rule apart from
      // the one it derives from.
      defOut.output("WIDTH %d", static_cast<int>(ruleWidths[i]));
      writeLayerDiagWidth(own);
      writeLayerSpacing(own);
      writeLayerExt(own);
      defOut.decIndent();
    }
    qnLayerArray layers;
    if (getValidLayers(layers))
      for (qnUInt4 n : layers)
        if (n != own) writeLayer(n);
    defOut.outNoIndent(" ;\n");
    defOut.decIndent();
  }
}

}  // namespace qnLefDef
