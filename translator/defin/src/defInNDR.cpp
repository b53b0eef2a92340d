// NONDEFAULTRULES: each rule as a constraint group of the design.
#include "defiNonDefault.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// A rule with this name is stored under the route spec name below, so its values land in the group
// that holds the default rules. The comparison is exact: Default or default would get a group of
// its own.
constexpr char kDefaultRuleName[] = "DEFAULT";
constexpr char kDefaultRouteSpec[] = "LEFDefaultRouteSpec";
constexpr char kMinNumCutTable[] = "minNumCut";

// The rule's constraints carry no parameters.
qnArray<ConstraintParam> noParams() { return qnArray<ConstraintParam>(); }

}  // namespace

DefInNDR::~DefInNDR() = default;

// Sets ndr and group, which the other methods read, so none of them may run before it. An existing
// group of that name is reused. Layers and vias are collected first because createConstraints
// stores each list as one value.
void DefInNDR::parse(defiNonDefault* rule) {
  ndr = rule;
  const char* text = rule->name() ? rule->name() : "";
  // Only the exact name stands for the default rules.
  const qnString name(qnString(text) == kDefaultRuleName ? kDefaultRouteSpec : text);
  group = qnConstraintGroup::find(defIn.design, name);
  if (!group) group = qnConstraintGroup::create(defIn.design, name, false);
  qnLayerArray layers;
  qnViaTopologyArray vias;
  parseLayers(layers);
  parseVias(vias);
  parseViaRules(vias);
  createConstraints(layers, vias);
  parseMinCuts();
  parseProperties();
}

void DefInNDR::parseHardSpacing() {}

// The shared way to store a whole-number rule for one layer. A hard value of 1 makes the
// constraint binding, 0 makes it a preference.
void DefInNDR::setIntConstraint(unsigned layerNum, qnLayerConstraintTypeEnum type, int hard, int value) {
  defIn.set<qnIntValue>(group, qnLayerConstraintType(type), layerNum, value, noParams(), hard, 0);
}

// Stores the per-layer constraints at once and gathers the layer numbers, in the order of the
// rule, for createConstraints.
void DefInNDR::parseLayers(qnLayerArray& layers) {
  for (int i = 0; i < ndr->numLayers(); ++i) {
    const char* layerName = ndr->layerName(i);
    qnPhysicalLayer* layer = defIn.getLayer(qnString(layerName ? layerName : ""));
    // The throw ends the whole rule. Constraints already set for earlier layers stay in the group,
    // as nothing here takes them back.
    if (!defIn.isRoutingLayer(layer)) throw LefDefError(cDefNdrNotRoutingLayer, ndr->name(), layerName);
    const unsigned index = static_cast<unsigned>(i);
    const unsigned number = layer->getNumber();
    parseLayerWidth(index, number);
    parseLayerDiagWidth(index, number);
    parseLayerSpacing(index, number);
    parseLayerExt(index, number);
    layers.append(number);
  }
}

// The one layer value stored without asking whether it is present; diagonal width, spacing and
// wire extension are each tested first.
void DefInNDR::parseLayerWidth(unsigned index, unsigned layerNum) {
  const int i = static_cast<int>(index);
  setIntConstraint(layerNum, qncMinWidth, 1, defIn.toDBU(ndr->layerWidth(i), "NONDEFAULTRULE WIDTH"));
}

// Without DIAGWIDTH no constraint is made, which differs from storing 0: the group then says
// nothing about diagonal width for this layer.
void DefInNDR::parseLayerDiagWidth(unsigned index, unsigned layerNum) {
  const int i = static_cast<int>(index);
  if (!ndr->hasLayerDiagWidth(i)) return;
  setIntConstraint(layerNum, qncMinDiagWidth, 1, defIn.toDBU(ndr->layerDiagWidth(i), "NONDEFAULTRULE DIAGWIDTH"));
}

void DefInNDR::parseLayerSpacing(unsigned index, unsigned layerNum) {
  const int i = static_cast<int>(index);
  if (!ndr->hasLayerSpacing(i)) return;
  // Without HARDSPACING the spacing is a soft rule.
  setIntConstraint(layerNum, qncMinSpacing, ndr->hasHardspacing() ? 1 : 0,
                   defIn.toDBU(ndr->layerSpacing(i), "NONDEFAULTRULE SPACING"));
}

// An optional value like the diagonal width, but stored as a hard rule whether or not HARDSPACING
// is given, which affects the spacing alone.
void DefInNDR::parseLayerExt(unsigned index, unsigned layerNum) {
  const int i = static_cast<int>(index);
  if (!ndr->hasLayerWireExt(i)) return;
  setIntConstraint(layerNum, qncMinWireExtension, 1,
                   defIn.toDBU(ndr->layerWireExt(i), "NONDEFAULTRULE WIREEXTENSION"));
}

void DefInNDR::parseVias(qnViaTopologyArray& vias) {
  for (int i = 0; i < ndr->numVias(); ++i) {
    const char* text = ndr->viaName(i) ? ndr->viaName(i) : "";
    const qnString name(text);
    // Generated vias are tried first and stand as variants. Only a name that is not among them is
    // searched in the technology, and a miss there ends the rule with an error.
    if (qnViaVariant* variant = defIn.getGenVia(name)) {
      vias.append(qnViaTopology(variant));
      continue;
    }
    qnViaDef* def = qnViaDef::find(defIn.tech, name);
    if (!def) throw LefDefError(cDefNdrViaNotFound, ndr->name(), text);
    const qnViaTopology topology(def);
    // A via definition is compared with everything gathered so far, so one that the rule names
    // twice is listed once.
    bool known = false;
    for (const qnViaTopology& t : vias) known = known || t == topology;
    if (!known) vias.append(topology);
  }
}

// Via rule names are looked up among the technology's via definitions too. The results go behind
// the vias in the same array, so both kinds end up in one valid-vias constraint.
void DefInNDR::parseViaRules(qnViaTopologyArray& vias) {
  for (int i = 0; i < ndr->numViaRules(); ++i) {
    const char* text = ndr->viaRuleName(i) ? ndr->viaRuleName(i) : "";
    qnViaDef* def = qnViaDef::find(defIn.tech, qnString(text));
    if (!def) throw LefDefError(cDefNdrViaRuleNotFound, ndr->name(), text);
    vias.append(qnViaTopology(def));
  }
}

// An empty list makes no constraint at all, since an empty list of valid layers or vias would read
// as allowing none. Data models above 3 store the topologies as they are; the lower ones take
// plain via definitions.
void DefInNDR::createConstraints(const qnLayerArray& layers, const qnViaTopologyArray& vias) {
  if (!layers.isEmpty()) defIn.setHardSimpleConstraint<qnLayerArrayValue>(group, qncValidRoutingLayers, layers);
  if (vias.isEmpty()) return;
  if (static_cast<const DefInOptions*>(defIn.options)->dataModel > 3) {
    defIn.setHardSimpleConstraint<qnViaTopologyArrayValue>(group, qncValidRoutingVias, vias);
    return;
  }
  // Topologies of another kind, such as the generated variants, have no place in this value and
  // are left out. If nothing remains, no constraint is made.
  qnViaDefArray defs;
  for (const qnViaTopology& t : vias)
    if (t.getType() == qncViaDefTopologyType)
      if (qnViaDef* def = t.getViaDef()) defs.append(def);
  if (!defs.isEmpty()) defIn.setHardSimpleConstraint<qnViaDefArrayValue>(group, qncValidRoutingVias, defs);
}

// Each MINCUTS entry becomes a table with a single row on the cut layer. With a width of 400
// database units and 2 cuts, the header is 400 and the value 2.
void DefInNDR::parseMinCuts() {
  for (int i = 0; i < ndr->numMinCuts(); ++i) {
    const char* layerName = ndr->cutLayerName(i);
    qnPhysicalLayer* cutLayer = defIn.getLayer(qnString(layerName ? layerName : ""));
    // Keyed by the width of the LAYER entry at the same place; past the last
    // one the reader reports the index and the key is 0.
    const int width = defIn.toDBU(ndr->layerWidth(i), "NONDEFAULTRULE WIDTH");
    qnInt1DTbl table(1, kMinNumCutTable, 1, qncSnapDownInterpolateType, qncLinearExtrapolateType,
                     qncSnapExtrapolateType);
    table.setHeader(0, width);
    table.setValue(0, ndr->numCuts(i));
    defIn.set<qnInt1DTblValue>(group, qncMinNumCut, cutLayer->getNumber(), table, noParams(), 1, 0);
  }
}

// The property definition is looked up for the nondefault rule object type, and the property
// itself is put on the constraint group, the object that stands for the rule.
void DefInNDR::parseProperties() {
  for (int i = 0; i < ndr->numProps(); ++i) {
    const LefDefProp* def = defIn.getProp(qnString(ndr->propName(i)), cNonDefaultRuleObjectType);
    defIn.createProp(def, group, qnString(ndr->propValue(i)), 0);
  }
}

}  // namespace qnLefDef
