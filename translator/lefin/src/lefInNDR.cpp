// NONDEFAULTRULE statements: the rule's constraint group with the layer
// widths, spacings and extensions, the valid routing layers and vias, the
// minimum numbers of cuts and the properties.
#include "qnLefIn/lefInNDR.h"

#include <functional>

#include "lefiNonDefault.hpp"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInVia.h"

using namespace Quillon_4;
using LefDefParser::lefiNonDefault;

namespace qnLefDef {

namespace {

enum LefInNDRMsgId : unsigned { cNotRoutingLayer = 50035, cUseViaNotFound = 50036, cUseViaRuleNotFound = 50037 };

constexpr char kMinNumCutTable[] = "minNumCut";

// The rule's constraints carry no parameters.
qnArray<ConstraintParam> noParams() { return qnArray<ConstraintParam>(); }

}  // namespace

std::size_t LefInNDR::TopologyHash::operator()(const qnViaTopology& t) const {
  const qnString& name = t.getName();
  std::size_t h = std::hash<int>()(int(t.getType()));
  for (qnUInt4 i = 0; i < name.getLength(); ++i) h = h * 131 + static_cast<unsigned char>(name[i]);
  return h;
}

LefInNDR::LefInNDR(LefIn& readerIn) : reader(readerIn) {}
LefInNDR::~LefInNDR() = default;

void LefInNDR::addLayer(unsigned layerNum) {
  if (layerSet.insert(layerNum).second) ruleLayers.append(layerNum);
}

void LefInNDR::addVia(const qnViaTopology& topology) {
  if (viaSet.insert(topology).second) ruleVias.append(topology);
}

void LefInNDR::parse(lefiNonDefault* rule) {
  ruleLayers.setNumElements(0);
  ruleVias.setNumElements(0);
  layerSet.clear();
  viaSet.clear();
  lefRule = rule;
  qnTech* tech = reader.tech;
  const qnString name(rule->name());
  // A group of a referenced technology is used as found: the change control
  // refuses each change to it.
  ruleGroup = qnConstraintGroup::find(tech, name);
  if (!ruleGroup) {
    qnString prefix("NONDEFAULTRULE ");
    prefix += name;
    // A technology that may not change gets no group, and the rule nothing.
    if (!reader.checkValidDB(tech, prefix, 0)) return;
    ruleGroup = qnConstraintGroup::create(tech, name, false);
  }
  if (!reader.lefInOptions()->overwrite) {
    qnLayerArray layers;
    qnViaTopologyArray vias;
    reader.getRoutingLists(ruleGroup, layers, vias);
    for (unsigned n : layers) addLayer(n);
    for (const qnViaTopology& t : vias) addVia(t);
  }
  parseHardSpacing();
  parseLayers();
  parseVias();
  parseUseVias();
  parseUseViaRules();
  // A rule that names no via gets the default vias read so far.
  if (ruleVias.isEmpty())
    for (const qnViaTopology& t : reader.defaultViaTopologies) addVia(t);
  createConstraints(ruleLayers, ruleVias);
  parseMinCuts();
  parseProperties();
}

void LefInNDR::parseHardSpacing() {}

void LefInNDR::parseLayers() {
  for (int i = 0; i < lefRule->numLayers(); ++i) {
    qnPhysicalLayer* layer = reader.getLayer(qnString(lefRule->layerName(i)));
    if (!reader.isRoutingLayer(layer)) throw LefDefError(cNotRoutingLayer, lefRule->name(), lefRule->layerName(i));
    const unsigned index = static_cast<unsigned>(i);
    parseLayerWidth(index, layer);
    parseLayerDiagWidth(index, layer);
    parseLayerSpacing(index, layer);
    parseLayerExt(index, layer);
    addLayer(layer->getNumber());
  }
}

void LefInNDR::parseLayerWidth(unsigned index, qnPhysicalLayer* layer) {
  const int i = static_cast<int>(index);
  const int width = lefRule->hasLayerWidth(i) ? reader.uuToDBU(lefRule->layerWidth(i)) : 0;
  reader.set<qnIntValue>(ruleGroup, qncMinWidth, layer->getNumber(), width, noParams(), 1, 0);
}

void LefInNDR::parseLayerDiagWidth(unsigned index, qnPhysicalLayer* layer) {
  const int i = static_cast<int>(index);
  if (!lefRule->hasLayerDiagWidth(i)) return;
  reader.set<qnIntValue>(ruleGroup, qncMinDiagWidth, layer->getNumber(), reader.uuToDBU(lefRule->layerDiagWidth(i)),
                         noParams(), 1, 0);
}

void LefInNDR::parseLayerSpacing(unsigned index, qnPhysicalLayer* layer) {
  const int i = static_cast<int>(index);
  if (!lefRule->hasLayerSpacing(i)) return;
  // Without HARDSPACING the spacing is a soft rule, matched only as one.
  reader.set<qnIntValue>(ruleGroup, qncMinSpacing, layer->getNumber(), reader.uuToDBU(lefRule->layerSpacing(i)),
                         noParams(), lefRule->hasHardspacing() ? 1 : 0, 0);
}

void LefInNDR::parseLayerExt(unsigned index, qnPhysicalLayer* layer) {
  const int i = static_cast<int>(index);
  if (!lefRule->hasLayerWireExtension(i)) return;
  reader.set<qnIntValue>(ruleGroup, qncMinWireExtension, layer->getNumber(),
                         reader.uuToDBU(lefRule->layerWireExtension(i)), noParams(), 1, 0);
}

void LefInNDR::parseVias() {
  LefInVia* viaImport = reader.getLefInVia();
  for (int i = 0; i < lefRule->numVias(); ++i)
    if (viaImport->parse(lefRule->viaRule(i))) addVia(viaImport->getTopology());
}

void LefInNDR::parseUseVias() {
  for (int i = 0; i < lefRule->numUseVia(); ++i) {
    const qnString name(lefRule->viaName(i));
    if (qnViaVariant* variant = reader.getGenVia(name)) {
      addVia(qnViaTopology(variant));
      continue;
    }
    if (qnViaDef* def = qnViaDef::find(reader.tech, name)) {
      addVia(qnViaTopology(def));
      continue;
    }
    // Below data model 4 a generated via has no topology: it is left out as
    // the same via written inside the rule is, not reported as missing.
    qnViaParam params;
    if (reader.getGenVia(name, params)) continue;
    throw LefDefError(cUseViaNotFound, lefRule->name(), lefRule->viaName(i));
  }
}

void LefInNDR::parseUseViaRules() {
  for (int i = 0; i < lefRule->numUseViaRule(); ++i) {
    qnViaDef* def = qnViaDef::find(reader.tech, qnString(lefRule->viaRuleName(i)));
    if (!def) throw LefDefError(cUseViaRuleNotFound, lefRule->name(), lefRule->viaRuleName(i));
    addVia(qnViaTopology(def));
  }
}

void LefInNDR::createConstraints(const qnLayerArray& layers, const qnViaTopologyArray& vias) {
  reader.setHardSimpleConstraint<qnLayerArrayValue>(ruleGroup, qncValidRoutingLayers, layers);
  if (reader.lefInOptions()->dataModel >= 4) {
    if (!vias.isEmpty()) reader.setHardSimpleConstraint<qnViaTopologyArrayValue>(ruleGroup, qncValidRoutingVias, vias);
    return;
  }
  qnViaDefArray defs;
  for (const qnViaTopology& t : vias)
    if (t.getType() == qncViaDefTopologyType) defs.append(t.getViaDef());
  if (!defs.isEmpty()) reader.setHardSimpleConstraint<qnViaDefArrayValue>(ruleGroup, qncValidRoutingVias, defs);
}

void LefInNDR::parseMinCuts() {
  for (int i = 0; i < lefRule->numMinCuts(); ++i) {
    qnPhysicalLayer* cutLayer = reader.getLayer(qnString(lefRule->cutLayerName(i)));
    // A cut layer without a routing layer above keys its table by 0, as the
    // minimum-cut rework counts a missing neighbour.
    const qnPhysicalLayer* above = cutLayer->getLayerAbove(qncMetalMaterial);
    const int width = above ? reader.getLayerWidth(ruleGroup, above->getNumber()) : 0;
    qnInt1DTbl table(1, kMinNumCutTable, 1, qncSnapDownInterpolateType, qncLinearExtrapolateType,
                     qncSnapExtrapolateType);
    table.setHeader(0, width);
    table.setValue(0, lefRule->numCuts(i));
    reader.set<qnInt1DTblValue>(ruleGroup, qncMinNumCut, cutLayer->getNumber(), table, noParams(), 1, 0);
  }
}

void LefInNDR::parseProperties() {
  for (int i = 0; i < lefRule->numProps(); ++i) {
    const LefDefProp* def = reader.getProp(qnString(lefRule->propName(i)), cNonDefaultRuleObjectType);
    reader.createProp(def, ruleGroup, qnString(lefRule->propValue(i)), 0);
  }
}

}  // namespace qnLefDef
