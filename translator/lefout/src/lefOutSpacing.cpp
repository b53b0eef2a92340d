// The name space of a run, set from the technology's legacy characters, and
// the library SPACING section: the technology's same-net rules as SAMENET
// statements.
#include "qnLefOut/lefOut.h"

#include <unordered_map>

namespace qnLefDef {

using namespace Quillon_4;

void LefOut::initNameSpace() {
  // A fresh space, not the setters alone: a character of the last run's set
  // would stay where this technology has none, and could clash with one
  // put back.
  lefNS = qnLefNS();
  qnString busChars;
  if (getLegacyProp<qnStringProp, qnString>("BUSCHAR", busChars) && busChars.getLength() == 2) {
    lefNS.setOpenBusChar(busChars[0]);
    lefNS.setCloseBusChar(busChars[1]);
  }
  qnString divider;
  if (getLegacyProp<qnStringProp, qnString>("DIVIDER", divider) && divider.getLength() == 1)
    lefNS.setDivider(divider[0]);
}

namespace {

bool holdsInt(const qnConstraint* c) {
  return c && c->getValue() && c->getValue()->getType() == qncIntValueType;
}

int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }

const qnPhysicalLayer* cutLayer(const qnPhysicalLayer* layer) {
  return layer && layer->getMaterial() == qncCutMaterial ? layer : nullptr;
}

// Constraints by layer number, the first one a walk over a rule kind met.
using FirstByLayer = qnUtil::HashTable<unsigned, const qnConstraint*>;

void keepFirst(FirstByLayer& first, unsigned layerNum, const qnConstraint* c) {
  const qnConstraint* kept = nullptr;
  if (!first.find(layerNum, kept)) first.insert(layerNum, c);
}

}  // namespace

// Each pass walks the constraints of its kind once, in platform order: the
// first constraint of a layer (pair) in that walk is the one a look-up on it
// finds, so the work does not grow with the layers a technology lacks rules
// for.
void LefOut::writeSpacing() {
  qnConstraintGroup* foundry = getFoundryRules();
  bool opened = false;
  // The section's keywords come with its first line.
  const auto open = [&] {
    if (opened) return;
    opened = true;
    output("SPACING\n");
    incIndent();
  };
  // One line per valid layer, in the technology's order, for the layers
  // whose chosen constraint holds an integer.
  const auto sameLayers = [&](const FirstByLayer& chosen) {
    if (!chosen.getCount()) return;
    qnIter<qnLayer> layers(tech->getLayers());
    while (qnLayer* layer = layers.getNext()) {
      const qnConstraint* c = nullptr;
      if (!isValidLayer(layer) || !chosen.find(layer->getNumber(), c) || !holdsInt(c)) continue;
      open();
      const char* name = layer->getName();
      output("SAMENET %s %s %s ;\n", name, name, uu(intOf(c)).c_str());
    }
  };

  // Single layers: the hard same-net spacing, then the first hard minimum
  // spacing whose only parameter is sameNet 1; a layer may have a line of
  // each.
  FirstByLayer sameNetSpacing(256);
  qnIter<qnConstraint> sameNets(foundry->getConstraints(qnLayerConstraintDef::get(qncMinSameNetSpacing)));
  while (const qnConstraint* c = sameNets.getNext())
    if (c->isHard()) keepFirst(sameNetSpacing, static_cast<const qnLayerConstraint*>(c)->getLayer(), c);
  sameLayers(sameNetSpacing);

  qnArray<ConstraintParam> sameNetOnly;
  sameNetOnly.append(ConstraintParam{qncSameNet, 1, qncIntValueType});
  FirstByLayer sameNetMinSpacing(256);
  qnIter<qnConstraint> spacings(foundry->getConstraints(qnLayerConstraintDef::get(qncMinSpacing)));
  while (const qnConstraint* c = spacings.getNext())
    if (c->isHard() && c->hasParams() && matchesParams(c, sameNetOnly))
      keepFirst(sameNetMinSpacing, static_cast<const qnLayerConstraint*>(c)->getLayer(), c);
  sameLayers(sameNetMinSpacing);

  // The line of a pair whose two layers are cut layers; nothing otherwise.
  const auto cutPair = [&](const qnConstraint* c, bool stack) {
    const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
    const qnPhysicalLayer* first = cutLayer(findLayer(pair->getLayer1()));
    const qnPhysicalLayer* second = cutLayer(findLayer(pair->getLayer2()));
    if (!first || !second) return;
    open();
    output("SAMENET %s %s %s %s;\n", static_cast<const char*>(first->getName()),
           static_cast<const char*>(second->getName()), uu(intOf(c)).c_str(), stack ? "STACK " : "");
  };

  // Cut layer pairs: the same-net clearance, STACK when the first hard
  // stacking rule of the pair allows it.
  std::unordered_map<qnUInt8, const qnConstraint*> stacking;
  qnIter<qnConstraint> stackings(foundry->getConstraints(qnLayerPairConstraintDef::get(qncViaStackingAllowed)));
  while (const qnConstraint* c = stackings.getNext()) {
    const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
    if (c->isHard()) stacking.emplace(qnUInt8(pair->getLayer1()) << 32 | pair->getLayer2(), c);
  }
  qnIter<qnConstraint> clearances(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinSameNetClearance)));
  while (const qnConstraint* c = clearances.getNext()) {
    if (!holdsInt(c)) continue;
    const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
    const auto rule = stacking.find(qnUInt8(pair->getLayer1()) << 32 | pair->getLayer2());
    const qnValue* allowed = rule == stacking.end() ? nullptr : rule->second->getValue();
    cutPair(c, allowed && allowed->getType() == qncBooleanValueType &&
                   static_cast<const qnBooleanValue*>(allowed)->get());
  }
  // Via clearances for the same net, STACK by their own parameter.
  const qnConstraintParamDef* sameNetParam = qnConstraintParamDef::get(qncSameNet);
  const qnConstraintParamDef* stackParam = qnConstraintParamDef::get(qncStack);
  qnIter<qnConstraint> viaClearances(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinViaClearance)));
  while (const qnConstraint* c = viaClearances.getNext()) {
    const qnConstraintParam* sameNet = findParam(c, sameNetParam);
    if (!sameNet || !holdsInt(c) || !sameNet->getValue() || sameNet->getValue()->getType() != qncIntValueType)
      continue;
    const qnConstraintParam* stack = findParam(c, stackParam);
    cutPair(c, stack && stack->getValue() && stack->getValue()->getType() == qncBooleanValueType);
  }

  if (!opened) return;
  decIndent();
  output("END SPACING\n\n");
}

}  // namespace qnLefDef
