// The SPACING rules and the SPACINGTABLE ORTHOGONAL of a cut layer. Below
// data model 4 each form has a kind of its own in the foundry rules and the
// forms without one are dropped with warning 50119; from 4 the spacings
// within the layer are qncMinViaSpacing and those to another layer
// qncMinViaClearance, told apart by their parameters, each kind in a group
// of its own. A clearance to a layer the file has not defined yet waits
// between the routing layer below and the cut layer until that layer comes.
#include <vector>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;

namespace qnLefDef {

namespace {

enum LefInCutSpacingMsgId : unsigned { cMinSpacingInRefTech = 50167 };

// The provisional clearance names the layer it waits for in this property.
constexpr char kWaitingForLayer[] = "layerName";

ConstraintParam boolParam(qnConstraintParamTypeEnum type) {
  return {static_cast<int>(type), 1, static_cast<int>(qncBooleanValueType)};
}
ConstraintParam intParam(qnConstraintParamTypeEnum type, int value) {
  return {static_cast<int>(type), value, static_cast<int>(qncIntValueType)};
}

// The keywords a data model 4 spacing carries as parameters, in the order
// the writer reads them back.
qnArray<ConstraintParam> keywordParams(const LefDefParser::lefiLayer& l, int i, bool withStack) {
  qnArray<ConstraintParam> params;
  if (l.hasSpacingCenterToCenter(i)) params.append(boolParam(qncCenterToCenter));
  if (l.hasSpacingSamenet(i)) params.append(intParam(qncSameNet, 1));
  if (withStack && l.hasSpacingLayerStack(i)) params.append(boolParam(qncStack));
  return params;
}

// The group of the minimum via spacings: the kind's name, then the
// library of the layer's technology.
qnString viaSpacingGroupName(const qnPhysicalLayer* layer) {
  qnString name = qnLayerConstraintDef::get(qncMinViaSpacing)->getName();
  qnString lib;
  layer->getTech()->getLibName(qnNativeNS(), lib);
  name += "_";
  name += lib;
  return name;
}

// The provisional clearance of one rule: the hard one on the pair with the
// value and parameters that waits for `name`. An equal one waiting for
// another layer belongs to another rule.
qnConstraint* findWaiting(const qnConstraintGroup* group, unsigned below, unsigned cut,
                          const qnLayerPairConstraintDef* def, int distance, const qnArray<ConstraintParam>& params,
                          const qnString& name) {
  qnIter<qnConstraint> it(qnLayerPairConstraint::getConstraints(group, below, cut, def));
  while (qnConstraint* c = it.getNext()) {
    if (!c->isHard() || !c->hasProp()) continue;
    const qnStringProp* p = qnStringProp::find(c, kWaitingForLayer);
    if (!p || p->getValue() != name) continue;
    const qnValue* v = c->getValue();
    if (v && v->getType() == qncIntValueType && static_cast<const qnIntValue*>(v)->get() == distance &&
        LefDefBase::checkParams(c, params))
      return c;
  }
  return nullptr;
}

// A rule of one of the forms the plain cut SPACING steps read.
bool isWithinLayerForm(const LefDefParser::lefiLayer& l, int i) {
  return !l.hasSpacingName(i) && !l.hasSpacingAdjacent(i) && !l.hasSpacingParallelOverlap(i) && !l.hasSpacingArea(i);
}

}  // namespace

// --- data models 0 to 3 ----------------------------------------------------------------------

void LefInLayer::parseCutSpacing() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!isWithinLayerForm(*lefLayer, i) || lefLayer->hasSpacingCenterToCenter(i)) continue;
    if (lefLayer->hasSpacingSamenet(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingSameNet);
      continue;
    }
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinSpacing, lefIn.uuToDBU(lefLayer->spacing(i)));
  }
}

void LefInLayer::parseCutSpacingCenterToCenter() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!isWithinLayerForm(*lefLayer, i) || !lefLayer->hasSpacingCenterToCenter(i)) continue;
    if (lefLayer->hasSpacingSamenet(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingCenterSameNet);
      continue;
    }
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinCenterToCenterSpacing, lefIn.uuToDBU(lefLayer->spacing(i)));
  }
}

void LefInLayer::parseCutSpacingLayer() {
  if (!lefLayer->hasSpacingNumber()) return;
  const qnArray<ConstraintParam> none;
  const unsigned cut = layer->getNumber();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingName(i)) continue;
    // A layer the technology lacks ends the statement: getLayer throws 50024.
    const unsigned other = lefIn.getLayer(qnString(lefLayer->spacingName(i)))->getNumber();
    if (lefLayer->hasSpacingCenterToCenter(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingCenterLayer);
      continue;
    }
    const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
    qnConstraintGroup* foundry = lefIn.getFoundryRules();
    if (!lefLayer->hasSpacingSamenet(i)) {
      // STACK says something only about same-net vias.
      lefIn.set<qnIntValue, int>(foundry, qncMinClearance, cut, other, distance, none, 1, 0, 0);
      continue;
    }
    lefIn.set<qnIntValue, int>(foundry, qncMinSameNetClearance, cut, other, distance, none, 1, 0, 0);
    // Without STACK a stacking rule read before stays.
    if (lefLayer->hasSpacingLayerStack(i))
      lefIn.set<qnBooleanValue, bool>(foundry, qncViaStackingAllowed, cut, other, true, none, 1, 0, 0);
  }
}

void LefInLayer::parseCutSpacingAdjacentCuts() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingAdjacent(i)) continue;
    if (lefLayer->hasSpacingAdjacentExcept(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingAdjacentExcept);
    } else if (lefLayer->hasSpacingCenterToCenter(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingCenterAdjacent);
    } else if (lefLayer->hasSpacingSamenet(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingSameNetAdjacent);
    } else {
      // Both lengths first: one that does not convert stores nothing.
      const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
      const int within = lefIn.uuToDBU(lefLayer->spacingAdjacentWithin(i));
      qnLayerConstraint* c = updateHardIntConstraint(lefIn.getFoundryRules(), qncMinAdjacentCutSpacing, distance);
      updateParam<qnIntValue>(c, qncNumCuts, lefLayer->spacingAdjacentCuts(i));
      updateParam<qnIntValue>(c, qncDistance, within);
    }
  }
}

void LefInLayer::parseCutSpacingArea() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i)
    if (lefLayer->hasSpacingArea(i)) warnUnsupported(unsupportedSyntax::kCutSpacingArea);
}

// Alike at every data model.
void LefInLayer::parseCutSpacingParallelOverlap() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingParallelOverlap(i)) continue;
    if (lefLayer->hasSpacingCenterToCenter(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingCenterParallel);
    } else if (lefLayer->hasSpacingSamenet(i)) {
      warnUnsupported(unsupportedSyntax::kCutSpacingSameNetParallel);
    } else {
      updateHardIntConstraint(lefIn.getFoundryRules(), qncMinParallelViaSpacing, lefIn.uuToDBU(lefLayer->spacing(i)));
      // A rule a 5.6 writer carried in the property is the constraint now.
      removeProp("LEF57_SPACING");
    }
  }
}

void LefInLayer::parseCutSpacingTable() {
  if (lefLayer->hasSpacingTableOrtho()) warnUnsupported(unsupportedSyntax::kCutSpacingTableOrthogonal);
}

// --- data model 4 and above ------------------------------------------------------------------

void LefInLayerDM4::parseCutSpacing() {
  if (!lefLayer->hasSpacingNumber()) return;
  const unsigned number = layer->getNumber();
  const qnLayerConstraintDef* minSpacing = qnLayerConstraintDef::get(qncMinSpacing);
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!isWithinLayerForm(*lefLayer, i)) continue;
    const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
    const qnArray<ConstraintParam> params = keywordParams(*lefLayer, i, false);
    if (params.isEmpty()) {
      // A plain minimum spacing the foundry rules hold already (a referenced
      // technology's, typically) is the rule: a second kind for it would
      // let the two disagree.
      const qnConstraint* held = nullptr;
      qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(lefIn.getFoundryRules(), number, minSpacing));
      while (const qnConstraint* c = it.getNext())
        if (c->isHard() && LefDefBase::checkParams(c, params)) {
          held = c;
          break;
        }
      const qnValue* v = held ? held->getValue() : nullptr;
      if (v && v->getType() == qncIntValueType) {
        const int value = static_cast<const qnIntValue*>(v)->get();
        if (value != distance)
          lefIn.error(LefDefError(cMinSpacingInRefTech, lefLayer->name(), double(value) / lefIn.dbUnits));
        continue;
      }
    }
    qnConstraintGroup* group = lefIn.getConstraintGroup(viaSpacingGroupName(layer), qncOrGroupOperator, nullptr);
    if (!group) continue;
    lefIn.set<qnIntValue, int>(group, qncMinViaSpacing, number, distance, params, 1, 1);
  }
}

void LefInLayerDM4::parseCutSpacingLayer() {
  if (!lefLayer->hasSpacingNumber()) return;
  const unsigned cut = layer->getNumber();
  const qnPhysicalLayer* routingBelow = layer->getLayerBelow(qncMetalMaterial);
  const qnLayerPairConstraintDef* def = qnLayerPairConstraintDef::get(qncMinViaClearance);
  const qnString groupName = def->getName();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingName(i)) continue;
    const qnString otherName(lefLayer->spacingName(i));
    const qnPhysicalLayer* other = lefIn.findLayer(otherName);
    // Without a layer to wait on, the missing one ends the statement (50024).
    if (!other && !routingBelow) lefIn.getLayer(otherName);
    const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
    qnConstraintGroup* group = lefIn.getConstraintGroup(groupName, qncOrGroupOperator, nullptr);
    if (!group) continue;
    const qnArray<ConstraintParam> params = keywordParams(*lefLayer, i, true);
    if (other) {
      lefIn.set<qnIntValue, int>(group, qncMinViaClearance, cut, other->getNumber(), distance, params, 1, 0, 1);
      continue;
    }
    // Waits between the routing layer below and this layer for the layer it
    // names. A read of the same file again meets its own provisional
    // constraint; any other value, parameters or name is another rule.
    const unsigned below = routingBelow->getNumber();
    if (findWaiting(group, below, cut, def, distance, params, otherName)) continue;
    if (!lefIn.checkValidDB(group, lefIn.getLayersCstValueMsg(below, cut, def, nullptr), 0)) continue;
    // Made here, not through set(): that would return an equal clearance
    // waiting for another layer, and this rule would take it over.
    qnLayerPairConstraint* waiting =
        qnLayerPairConstraint::create(below, cut, def, qnIntValue::create(group->getDatabase(), distance), true);
    qnConstraintGroupMem::create(group, waiting, 0);
    for (const ConstraintParam& e : params) {
      const auto type = static_cast<qnConstraintParamTypeEnum>(e.paramType);
      if (e.valueType == static_cast<int>(qncIntValueType))
        updateParam<qnIntValue>(waiting, type, e.value);
      else
        updateParam<qnBooleanValue>(waiting, type, e.value != 0);
    }
    lefIn.setProp<qnStringProp, qnString>(waiting, kWaitingForLayer, otherName, 0);
  }
}

void LefInLayerDM4::parseCutSpacingLayerMetal() {
  if (!layer->getLayerBelow(qncMetalMaterial) && !layer->getLayerBelow(qncPolyMaterial) &&
      !layer->getLayerBelow(qncCutMaterial))
    return;
  const qnLayerPairConstraintDef* def = qnLayerPairConstraintDef::get(qncMinViaClearance);
  const qnConstraintGroupDef* groupDef = qnConstraintGroupDef::find(def->getName());
  qnConstraintGroup* group = groupDef ? qnConstraintGroup::find(groupDef, lefIn.tech) : nullptr;
  if (!group) group = lefIn.getFoundryRules();
  if (!group) return;
  const qnString name(getLefLayerName());

  // Gathered first: each is replaced, and the walk must not see the group
  // change under it.
  std::vector<qnLayerPairConstraint*> waiting;
  qnIter<qnConstraint> it(group->getConstraints(def));
  while (qnConstraint* c = it.getNext()) {
    if (c->getType() != qncLayerPairConstraintType || !c->hasProp()) continue;
    const qnStringProp* p = qnStringProp::find(c, kWaitingForLayer);
    if (p && p->getValue() == name) waiting.push_back(static_cast<qnLayerPairConstraint*>(c));
  }
  if (waiting.empty()) return;

  const unsigned number = layer->getNumber();
  for (qnLayerPairConstraint* c : waiting) {
    // The declaring cut layer is one of those below this layer.
    const qnPhysicalLayer* declaring = layer->getLayerBelow(qncCutMaterial);
    while (declaring && declaring->getNumber() != c->getLayer2()) declaring = declaring->getLayerBelow(qncCutMaterial);
    if (!declaring) continue;
    // Replaced only where both may change: refused, the provisional one
    // stays, reported once.
    const qnString text = lefIn.getLayersCstValueMsg(c->getLayer1(), c->getLayer2(), def, nullptr);
    if (!lefIn.checkValidDB(c, text, 0) || !lefIn.checkValidDB(group, text, 0)) continue;
    qnValue* value = c->getValue()->copy();
    const bool hard = c->isHard();
    qnConstraintParamArray params, copies;
    c->getParams(params);
    for (qnConstraintParam* p : params) copies.append(p->copy());
    // The provisional one goes only once its replacement is in the group:
    // a failure leaves the rule waiting and no copy behind.
    qnLayerPairConstraint* resolved = nullptr;
    try {
      resolved = qnLayerPairConstraint::create(declaring->getNumber(), number, def, value, hard,
                                               copies.isEmpty() ? nullptr : &copies);
      qnConstraintGroupMem::create(group, resolved, 0);
    } catch (...) {
      if (resolved) {
        resolved->destroy();
      } else {
        value->destroy();
        for (qnConstraintParam* p : copies) p->destroy();
      }
      throw;
    }
    c->destroy();
  }
}

void LefInLayerDM4::parseCutSpacingAdjacentCuts() {
  if (!lefLayer->hasSpacingNumber()) return;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingAdjacent(i)) continue;
    const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
    const int within = lefIn.uuToDBU(lefLayer->spacingAdjacentWithin(i));
    qnLayerConstraint* c = updateHardIntConstraint(lefIn.getFoundryRules(), qncMinAdjacentCutSpacing, distance);
    if (lefLayer->hasSpacingAdjacentExcept(i)) updateParam<qnBooleanValue>(c, qncExceptSamePGNet, true);
    if (lefLayer->hasSpacingCenterToCenter(i)) updateParam<qnBooleanValue>(c, qncCenterToCenter, true);
    if (lefLayer->hasSpacingSamenet(i)) updateParam<qnIntValue>(c, qncSameNet, 1);
    updateParam<qnIntValue>(c, qncNumCuts, lefLayer->spacingAdjacentCuts(i));
    updateParam<qnIntValue>(c, qncDistance, within);
    removeProp("LEF57_SPACING");
  }
}

void LefInLayerDM4::parseCutSpacingCenterToCenter() {}

void LefInLayerDM4::parseCutSpacingArea() {
  if (!lefLayer->hasSpacingNumber()) return;
  const unsigned number = layer->getNumber();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingArea(i)) continue;
    const int distance = lefIn.uuToDBU(lefLayer->spacing(i));
    qnArray<ConstraintParam> params = keywordParams(*lefLayer, i, false);
    params.append(intParam(qncCutArea, lefIn.uuToDBUArea(lefLayer->spacingArea(i))));
    qnConstraintGroup* group = lefIn.getConstraintGroup(viaSpacingGroupName(layer), qncOrGroupOperator, nullptr);
    if (!group) continue;
    lefIn.set<qnIntValue, int>(group, qncMinViaSpacing, number, distance, params, 1, 1);
  }
}

void LefInLayerDM4::parseCutSpacingTable() {
  if (!lefLayer->hasSpacingTableOrtho()) return;
  const LefDefParser::lefiOrthogonal* ortho = lefLayer->orthogonal();
  // In LEF order: the writer gives the pairs back as they came.
  qnInt1DTbl table(0, "orthoSpacing", 0, qncSnapUpExclusiveInterpolateType, qncLinearExtrapolateType,
                   qncLinearExtrapolateType);
  int widest = 0;
  for (int k = 0; k < ortho->numOrthogonal(); ++k) {
    const int within = lefIn.uuToDBU(ortho->cutWithin(k));
    table.append(within, lefIn.uuToDBU(ortho->orthoSpacing(k)));
    if (within > widest) widest = within;
  }
  qnLayerConstraint* c =
      updateHardConstraint<qnInt1DTblValue>(lefIn.getFoundryRules(), qncMinOrthogonalViaSpacing, table);
  updateParam<qnIntValue>(c, qncCutDistance, widest);
}

}  // namespace qnLefDef
