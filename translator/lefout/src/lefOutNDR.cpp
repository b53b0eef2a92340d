// NONDEFAULTRULE blocks: the rule's layers with their widths, spacings and
// extensions, its vias, minimum cuts and properties.
#include "qnLefOut/lefOutNDR.h"

#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutVia.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes constraint groups of the technology as LEF NONDEFAULTRULE blocks. Each value is looked up
// in the rule's own group first and, where it has none, usually in the default rules, so a block
// also shows inherited values. The rule is checked as a whole before its first line goes out,
// because a block once started is not taken back. After that the steps write hard spacing, layers,
// vias, minimum cuts and properties, all reading the group stored by the entry method. The last
// part walks the technology's groups and passes the suitable ones to this writer.
const qnValue* hardSimpleValue(const qnConstraintGroup* group, qnUInt4 type, qnUInt4 valueType) {
  if (!group) return nullptr;
  const qnSimpleConstraint* c = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(type), 1);
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != valueType) return nullptr;
  return c->getValue();
}

// Returns the first constraint on the layer that matches both the wanted hardness and the value
// type; others are passed over, so the caller may cast the value without a test of its own.
// Despite the name the type can be changed, as writeMinCut does to get a table.
const qnConstraint* firstInt(const qnConstraintGroup* group, unsigned layerNum, unsigned type, bool hard,
                             qnUInt4 valueType = qncIntValueType) {
  if (!group) return nullptr;
  qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(type)));
  while (const qnConstraint* c = it.getNext())
    if (c->isHard() == hard && c->getValue() && c->getValue()->getType() == valueType) return c;
  return nullptr;
}

// Valid only for a constraint found with the integer value type, since the cast is unchecked.
int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }

}  // namespace

LefOutNDR::~LefOutNDR() = default;

const qnLayerArray* LefOutNDR::getLayers() {
  // A list in the rule's own group replaces the default list completely, even when it is empty;
  // the two are not merged. Null means that neither group has a hard list, and the callers then
  // write no layers.
  const qnValue* v = hardSimpleValue(group, qncValidRoutingLayers, qncLayerArrayValueType);
  if (!v) v = hardSimpleValue(lefOut.getDefaultRules(), qncValidRoutingLayers, qncLayerArrayValueType);
  return v ? &static_cast<const qnLayerArrayValue*>(v)->get() : nullptr;
}

const qnValue* LefOutNDR::getVias() {
  const qnConstraintGroup* defaults = lefOut.getDefaultRules();
  // The value type is the outer loop, so the order is: topologies of the rule, topologies of the
  // default rules, via definitions of the rule, via definitions of the default rules. A topology
  // list in the default rules therefore wins over a plain via definition list in the rule itself.
  for (qnUInt4 valueType : {qncViaTopologyArrayValueType, qncViaDefArrayValueType})
    for (const qnConstraintGroup* g : {static_cast<const qnConstraintGroup*>(group), defaults})
      if (const qnValue* v = hardSimpleValue(g, qncValidRoutingVias, valueType)) return v;
  return nullptr;
}

const qnConstraint* LefOutNDR::findInt(unsigned layerNum, unsigned type, bool hard, bool inRule) {
  return firstInt(inRule ? group : lefOut.getDefaultRules(), layerNum, type, hard);
}

bool LefOutNDR::isWritable() {
  // The limits before 5.6 are stricter: there a layer also needs a spacing and the rule needs a
  // full via. Later versions are only checked for widths.
  const bool before56 = lefOut.getVersion() < cLefDefVersion56;
  const qnLayerArray* layers = getLayers();
  const char* firstLayer = nullptr;
  if (layers)
    for (qnUInt4 n : *layers) {
      const qnPhysicalLayer* layer = lefOut.findLayer(n);
      // A layer that is not found does not make the rule unwritable; writeLayer leaves it out in
      // the same way.
      if (!layer) continue;
      if (!firstLayer) firstLayer = layer->getName();
      // A LAYER of a rule starts with its WIDTH; before 5.6 SPACING is
      // required as well.
      const bool noSpacing = before56 && !findInt(n, qncMinSpacing, false, true) &&
                             !findInt(n, qncMinSpacing, true, true) && !findInt(n, qncMinSpacing, false, false) &&
                             !findInt(n, qncMinSpacing, true, false);
      // One layer without width or required spacing rejects the whole rule, not just that layer.
      // The four spacing lookups above accept the same sources as writeLayerSpacing and have to
      // stay in step with it.
      if (lefOut.getLayerWidth(group, n) == 0 || noSpacing) {
        lefOut.warn(LefDefError(cInvalidRuleLayer, group->getName(), layer->getName()));
        return false;
      }
    }
  if (!before56) return true;
  // Before 5.6 a rule needs a VIA block of its own.
  bool fullVia = false;
  if (const qnValue* v = getVias()) {
    if (v->getType() == qncViaTopologyArrayValueType) {
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get()) {
        const qnViaDef* def = t.getViaDef();
        // Only a valid custom via definition counts, because writeVia writes nothing for other
        // kinds.
        fullVia = fullVia || (def && def->isValid() && def->getType() == qncCustomViaDefType);
      }
    } else {
      qnViaDefArray defs;
      static_cast<const qnViaDefArrayValue*>(v)->get(defs);
      for (const qnViaDef* def : defs) fullVia = fullVia || (def && def->isValid() && def->getType() == qncCustomViaDefType);
    }
  }
  if (!fullVia) {
    lefOut.warn(LefDefError(cInvalidRuleLayer, group->getName(), firstLayer ? firstLayer : ""));
    // The warning needs a layer name although no layer is at fault, so it takes the first one
    // found, or an empty text.
    return false;
  }
  return true;
}

void LefOutNDR::write(qnConstraintGroup* g) {
  if (!g) return;
  // Set before the check, since isWritable and every step after it read the rule from this member.
  group = g;
  if (!isWritable()) return;
  const char* name = group->getName();
  const bool from56 = lefOut.getVersion() >= cLefDefVersion56;
  lefOut.output("NONDEFAULTRULE %s\n", name);
  lefOut.incIndent();
  if (from56) writeHardSpacing();
  writeLayers();
  writeVias();
  if (from56) writeMinCuts();
  writeProperties();
  lefOut.decIndent();
  lefOut.output("END %s\n", name);
}

void LefOutNDR::writeHardSpacing() {
  const qnLayerArray* layers = getLayers();
  if (!layers) return;
  for (qnUInt4 n : *layers) {
    if (!lefOut.getLayer(n)) continue;
    // HARDSPACING holds for the rule as a whole, so the first layer with a hard spacing, its own
    // or inherited, is enough and the search ends there.
    if (findInt(n, qncMinSpacing, true, true) || findInt(n, qncMinSpacing, true, false)) {
      lefOut.output("HARDSPACING ;\n");
      return;
    }
  }
}

void LefOutNDR::writeLayers() {
  if (const qnLayerArray* layers = getLayers())
    for (qnUInt4 n : *layers) writeLayer(n);
}

void LefOutNDR::writeLayer(unsigned layerNum) {
  qnPhysicalLayer* layer = lefOut.getLayer(layerNum);
  if (!layer) return;
  lefOut.output("LAYER %s\n", static_cast<const char*>(layer->getName()));
  lefOut.incIndent();
  writeLayerWidth(layer);
  if (lefOut.getVersion() >= cLefDefVersion56) writeLayerDiagWidth(layer);
  writeLayerSpacing(layer);
  writeLayerExt(layer);
  lefOut.decIndent();
  lefOut.output("END %s\n", static_cast<const char*>(layer->getName()));
}

void LefOutNDR::writeLayerWidth(qnPhysicalLayer* layer) {
  // A width of 0 means that there is none and gives no statement.
  if (const int w = lefOut.getLayerWidth(group, layer->getNumber()))
    lefOut.output("WIDTH %s ;\n", lefOut.uu(w, LefDefNumber::cG).c_str());
}

void LefOutNDR::writeLayerDiagWidth(qnPhysicalLayer* layer) {
  const unsigned n = layer->getNumber();
  // Only hard diagonal widths are considered, first the rule's own and then the default one.
  const qnConstraint* c = findInt(n, qncMinDiagWidth, true, true);
  if (!c) c = findInt(n, qncMinDiagWidth, true, false);
  if (c) lefOut.output("DIAGWIDTH %s ;\n", lefOut.uu(intOf(c), LefDefNumber::cG).c_str());
}

void LefOutNDR::writeLayerSpacing(qnPhysicalLayer* layer) {
  const unsigned n = layer->getNumber();
  // The rule's own values come before the defaults, and within each group soft comes before hard.
  // A rule with only a hard spacing of 200 against a soft default of 300 therefore writes 200.
  const qnConstraint* c = findInt(n, qncMinSpacing, false, true);
  if (!c) c = findInt(n, qncMinSpacing, true, true);
  if (!c) c = findInt(n, qncMinSpacing, false, false);
  if (!c) c = findInt(n, qncMinSpacing, true, false);
  if (c) lefOut.output("SPACING %s ;\n", lefOut.uu(intOf(c), LefDefNumber::cG).c_str());
}

void LefOutNDR::writeLayerExt(qnPhysicalLayer* layer) {
  const unsigned n = layer->getNumber();
  const int e = lefOut.getLayerExt(group, n);
  // Half the width is what a LEF reader assumes without the statement, so only another value is
  // written: width 100 with extension 50 writes nothing, with 60 it writes 60. The division rounds
  // down, so for width 101 the value compared is also 50.
  if (e != int(unsigned(lefOut.getLayerWidth(group, n)) / 2))
    lefOut.output("WIREEXTENSION %s ;\n", lefOut.uu(e, LefDefNumber::cG).c_str());
}

void LefOutNDR::writeVias() {
  const qnValue* v = getVias();
  if (!v) return;
  // Reports via definitions that no longer exist; the loops below can then skip them without a
  // message.
  lefOut.validateValue(v);
  const bool from56 = lefOut.getVersion() >= cLefDefVersion56;
  if (v->getType() == qncViaTopologyArrayValueType) {
    for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get()) {
      if (t.getType() == qncViaDefTopologyType) {
        const qnViaDef* def = t.getViaDef();
        if (!def || !def->isValid()) continue;
        // Before 5.6 the via is written out as a full block. From 5.6 on a custom definition is
        // named by USEVIA, and any other definition is named as a via rule.
        if (!from56)
          writeVia(t);
        else if (def->getType() == qncCustomViaDefType)
          writeUseVia(t);
        else
          writeUseViaRule(t);
        continue;
      }
      // Variants have no full VIA block before 5.6.
      const qnViaVariant* variant = t.getViaVariant();
      if (from56 && variant && variant->isValid()) writeViaVariant(t);
    }
    return;
  }
  qnViaDefArray defs;
  static_cast<const qnViaDefArrayValue*>(v)->get(defs);
  for (const qnViaDef* def : defs) {
    // Gone: reported by validateValue.
    if (!def || !def->isValid()) continue;
    // Wrapped as a topology so that both kinds of list go through the same three writers.
    const qnViaTopology t(def);
    if (!from56)
      writeVia(t);
    else if (def->getType() == qncCustomViaDefType)
      writeUseVia(t);
    else
      writeUseViaRule(t);
  }
}

void LefOutNDR::writeVia(qnViaTopology topology) {
  qnViaDef* def = topology.getViaDef();
  if (def && def->getType() == qncCustomViaDefType) lefOut.getLefOutVia()->write(static_cast<qnCustomViaDef*>(def), 1);
}

void LefOutNDR::writeUseVia(qnViaTopology topology) {
  if (const qnViaDef* def = topology.getViaDef())
    lefOut.output("USEVIA %s ;\n", static_cast<const char*>(def->getName()));
}

void LefOutNDR::writeUseViaRule(qnViaTopology topology) {
  if (const qnViaDef* def = topology.getViaDef())
    lefOut.output("USEVIARULE %s ;\n", static_cast<const char*>(def->getName()));
}

void LefOutNDR::writeViaVariant(qnViaTopology topology) {
  const qnViaVariant* variant = topology.getViaVariant();
  // Only standard variants carry the parameters needed here. They are written as a VIA statement
  // under the variant's name and not as a reference.
  if (!variant || variant->getType() != qncStdViaVariantType) return;
  lefOut.getLefOutVia()->writeStdVia(variant->getViaDef(), variant->getName(),
                                     static_cast<const qnStdViaVariant*>(variant)->getParams());
}

void LefOutNDR::writeMinCuts() {
  // Walks all cut layers of the technology, because the rule's layer list holds its routing layers
  // and could not supply them.
  qnIter<qnLayer> layers(lefOut.tech->getLayers());
  while (qnLayer* layer = layers.getNext())
    if (layer->getType() == qncPhysicalLayerType &&
        static_cast<const qnPhysicalLayer*>(layer)->getMaterial() == qncCutMaterial)
      writeMinCut(layer);
}

void LefOutNDR::writeMinCut(qnLayer* layer) {
  const unsigned n = layer->getNumber();
  // The number of cuts is stored as a table, so the table type is asked for here and the cast
  // below relies on it. Only hard constraints count.
  const qnConstraint* c = firstInt(group, n, qncMinNumCut, true, qncInt1DTblValueType);
  if (!c) c = firstInt(lefOut.getDefaultRules(), n, qncMinNumCut, true, qncInt1DTblValueType);
  if (!c) return;
  const qnInt1DTbl& cuts = static_cast<const qnInt1DTblValue*>(c->getValue())->get();
  // Only the first entry of the table is written; an empty table has no entry to read and gives no
  // statement.
  if (cuts.getNumItems() > 0)
    lefOut.output("MINCUTS %s %d ;\n", static_cast<const char*>(layer->getName()), cuts.getValue(0));
}

void LefOutNDR::writeProperties() { lefOut.writeProperties(group, cNonDefaultRuleObjectType); }

// --- the frame's non-default rule steps ------------------------------------------------------

void LefOut::writeNonDefaultRules() {
  // Without default rules there is nothing a rule could fall back on.
  if (!findDefaultRules(0)) return;
  // Filtered by isLefDefRule, the same test that writeTaperRule applies, so a TAPERRULE names only
  // a group that is also offered to the rule writer here.
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  while (qnConstraintGroup* group = groups.getNext())
    if (isLefDefRule(group)) writeNonDefaultRule(group);
}

void LefOut::writeNonDefaultRule(qnConstraintGroup* group) { getLefOutNDR()->write(group); }

}  // namespace qnLefDef
