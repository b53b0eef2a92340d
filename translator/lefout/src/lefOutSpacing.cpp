// The name space of a run, set from the technology's legacy characters, and
// the library SPACING section: the technology's same-net rules as SAMENET
// statements.
#include "qnLefOut/lefOut.h"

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

}  // namespace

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
  const auto sameLayer = [&](const qnLayer* layer, int value) {
    open();
    const char* name = layer->getName();
    output("SAMENET %s %s %s ;\n", name, name, uu(value).c_str());
  };

  const qnLayerConstraintDef* sameNetDef = qnLayerConstraintDef::get(qncMinSameNetSpacing);
  const qnLayerConstraintDef* spacingDef = qnLayerConstraintDef::get(qncMinSpacing);
  qnArray<ConstraintParam> sameNetOnly;
  sameNetOnly.append(ConstraintParam{qncSameNet, 1, qncIntValueType});

  // Single layers: the same-net spacing, then a minimum spacing for the same
  // net only; a layer may have a line of each.
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* layer = layers.getNext()) {
    if (!isValidLayer(layer)) continue;
    const qnLayerConstraint* c = qnLayerConstraint::find(foundry, layer->getNumber(), sameNetDef, 1);
    if (c && c->isHard() && holdsInt(c)) sameLayer(layer, intOf(c));
  }
  qnIter<qnLayer> again(tech->getLayers());
  while (qnLayer* layer = again.getNext()) {
    if (!isValidLayer(layer)) continue;
    qnIter<qnConstraint> spacings(qnLayerConstraint::getConstraints(foundry, layer->getNumber(), spacingDef));
    while (qnConstraint* c = spacings.getNext()) {
      if (!c->isHard() || !matchesParams(c, sameNetOnly)) continue;
      if (holdsInt(c)) sameLayer(layer, intOf(c));
      break;
    }
  }

  // Cut layer pairs: the same-net clearance, STACK when stacking is allowed
  // on the pair.
  const qnLayerPairConstraintDef* stackingDef = qnLayerPairConstraintDef::get(qncViaStackingAllowed);
  qnIter<qnConstraint> clearances(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinSameNetClearance)));
  while (qnConstraint* c = clearances.getNext()) {
    if (!holdsInt(c)) continue;
    const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
    const qnPhysicalLayer* first = cutLayer(findLayer(pair->getLayer1()));
    const qnPhysicalLayer* second = cutLayer(findLayer(pair->getLayer2()));
    if (!first || !second) continue;
    open();
    output("SAMENET %s %s %s ", static_cast<const char*>(first->getName()),
           static_cast<const char*>(second->getName()), uu(intOf(c)).c_str());
    const qnLayerPairConstraint* stacking =
        qnLayerPairConstraint::find(foundry, pair->getLayer1(), pair->getLayer2(), stackingDef, 1);
    const qnValue* allowed = stacking && stacking->isHard() ? stacking->getValue() : nullptr;
    if (allowed && allowed->getType() == qncBooleanValueType && static_cast<const qnBooleanValue*>(allowed)->get())
      outNoIndent("STACK ");
    outNoIndent(";\n");
  }

  // Via clearances for the same net, STACK by their own parameter.
  const qnConstraintParamDef* sameNetParam = qnConstraintParamDef::get(qncSameNet);
  const qnConstraintParamDef* stackParam = qnConstraintParamDef::get(qncStack);
  qnIter<qnConstraint> viaClearances(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinViaClearance)));
  while (qnConstraint* c = viaClearances.getNext()) {
    const qnConstraintParam* sameNet = findParam(c, sameNetParam);
    if (!sameNet || !holdsInt(c) || !sameNet->getValue() || sameNet->getValue()->getType() != qncIntValueType)
      continue;
    const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
    const qnPhysicalLayer* first = cutLayer(findLayer(pair->getLayer1()));
    const qnPhysicalLayer* second = cutLayer(findLayer(pair->getLayer2()));
    if (!first || !second) continue;
    open();
    output("SAMENET %s %s %s ", static_cast<const char*>(first->getName()),
           static_cast<const char*>(second->getName()), uu(intOf(c)).c_str());
    const qnConstraintParam* stack = findParam(c, stackParam);
    if (stack && stack->getValue() && stack->getValue()->getType() == qncBooleanValueType) outNoIndent("STACK ");
    outNoIndent(";\n");
  }

  if (!opened) return;
  decIndent();
  output("END SPACING\n\n");
}

}  // namespace qnLefDef
