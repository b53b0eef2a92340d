// MINIMUMCUT of a routing layer. A rule is about the vias on the layer's
// cut layers: the part for the cut layer below is stored there, the part
// for the cut layer above waits on the routing layer itself until that cut
// layer is read and takes it over. The plain form is a width table of
// numbers of cuts (qncMinNumCut), the protrusion form a number of cuts with
// its lengths (qncMinProtrusionNumCut). From data model 4 each rule also
// says which routing layer around the cut layer it comes from, and two
// equal rules of both meet as one.
#include <cstring>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;

namespace qnLefDef {

namespace {

enum LefInMinCutMsgId : unsigned { cMinCutConflict = 50033, cMinCutBelowMinWidth = 50215 };

constexpr char kFromBelow[] = "FROMBELOW";
constexpr char kFromAbove[] = "FROMABOVE";

// An empty table of the widths from which a number of cuts applies.
qnInt1DTbl minCutTable() {
  return qnInt1DTbl(0, "width", 1, qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
}

ConstraintParam intParam(qnConstraintParamTypeEnum type, int value) {
  return {static_cast<int>(type), value, static_cast<int>(qncIntValueType)};
}

// The first hard rule of the kind on the layer in the group with exactly
// these parameters; its table, when it holds one, into `table`.
qnLayerConstraint* findHardRule(const qnConstraintGroup* group, unsigned layerNum, qnLayerConstraintType type,
                                const qnArray<ConstraintParam>& params, qnInt1DTbl* table = nullptr) {
  if (!group) return nullptr;
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(type)));
  while (qnConstraint* c = it.getNext()) {
    if (!c->isHard() || !LefDefBase::checkParams(c, params)) continue;
    const qnValue* v = c->getValue();
    if (table && v && v->getType() == qncInt1DTblValueType) *table = static_cast<const qnInt1DTblValue*>(v)->get();
    return static_cast<qnLayerConstraint*>(c);
  }
  return nullptr;
}

// The neighbour type the list ends with: the first entry of `from` goes,
// `to` is appended.
void setNeighborType(qnArray<ConstraintParam>& params, int from, int to) {
  for (qnUInt4 i = 0; i < params.getNumElements(); ++i)
    if (params[i].paramType == static_cast<int>(qncNeighborLayerMetalType) && params[i].value == from) {
      params.remove(i);
      break;
    }
  params.append(intParam(qncNeighborLayerMetalType, to));
}

// The rule applies to the vias from below / from above the routing layer.
bool connects(const LefDefParser::lefiLayer& l, int i, const char* side) {
  return !l.hasMinimumcutConnection(i) || std::strcmp(l.minimumcutConnection(i), side) == 0;
}

}  // namespace

int LefInLayer::checkMinCutAndWidthConflict() {
  if (!lefLayer->hasMinwidth()) return 1;
  const int minWidth = lefIn.uuToDBU(lefLayer->minwidth());
  for (int i = 0; i < lefLayer->numMinimumcut(); ++i) {
    const long long width = lefIn.uuToDBU(lefLayer->minimumcutWidth(i));
    if (width != 0 && width + 1 < minWidth) {
      lefIn.warn(
          LefDefError(cMinCutBelowMinWidth, lefLayer->name(), lefLayer->minwidth(), lefLayer->minimumcutWidth(i)));
      return 0;
    }
  }
  return 1;
}

// --- data models 0 to 3 ----------------------------------------------------------------------

void LefInLayer::parseMinCut() {
  if (lefLayer->numMinimumcut() == 0) return;
  checkMinCutAndWidthConflict();
  const qnPhysicalLayer* cutBelow = layer->getLayerBelow(qncCutMaterial);
  const qnArray<ConstraintParam> none;
  qnInt1DTbl below = minCutTable();
  qnInt1DTbl above = minCutTable();
  // One number of cuts has one width: a second width takes the place of the
  // first, reported per table.
  const auto merge = [&](qnInt1DTbl& table, int key, int cuts, double width) {
    for (qnUInt4 i = 0; i < table.getNumItems(); ++i) {
      if (table.getValue(i) != cuts) continue;
      if (table.getHeader(i) == key && table.getInterpolateType() == qncSnapDownInterpolateType) continue;
      lefIn.warn(LefDefError(cMinCutConflict, lefLayer->name(), cuts, width));
      table.setHeader(i, key);
      table.setInterpolateType(qncSnapDownInterpolateType);
    }
    qnUInt4 at = 0;
    while (at < table.getNumItems() && table.getHeader(at) != key) ++at;
    if (at < table.getNumItems()) {
      table.setValue(at, cuts);
      return;
    }
    at = 0;
    while (at < table.getNumItems() && table.getHeader(at) < key) ++at;
    table.insert(at, key, cuts);
  };
  for (int i = 0; i < lefLayer->numMinimumcut(); ++i) {
    if (lefLayer->hasMinimumcutNumCuts(i)) continue;
    if (lefLayer->hasMinimumcutWithin(i)) {
      warnUnsupported(unsupportedSyntax::kMinCutWithin);
      continue;
    }
    const double width = lefLayer->minimumcutWidth(i);
    const int key = incNonzeroVal(lefIn.uuToDBU(width));
    const int cuts = lefLayer->minimumcut(i);
    qnConstraintGroup* group = lefIn.getFoundryRules();
    if (!group) return;
    // What the rules hold already is the start: earlier statements and
    // earlier reads merge into it.
    if (cutBelow) findHardRule(group, cutBelow->getNumber(), qncMinNumCut, none, &below);
    findHardRule(group, layer->getNumber(), qncMinNumCut, none, &above);
    const bool toBelow = cutBelow && connects(*lefLayer, i, kFromBelow);
    const bool toAbove = connects(*lefLayer, i, kFromAbove);
    if (toBelow) merge(below, key, cuts, width);
    if (toAbove) merge(above, key, cuts, width);
    if (toBelow) lefIn.set<qnInt1DTblValue, qnInt1DTbl>(group, qncMinNumCut, cutBelow->getNumber(), below, none, 1, 1);
    if (toAbove) lefIn.set<qnInt1DTblValue, qnInt1DTbl>(group, qncMinNumCut, layer->getNumber(), above, none, 1, 1);
  }
}

void LefInLayer::parseMinProtrusionCut() {
  const qnPhysicalLayer* cutBelow = layer->getLayerBelow(qncCutMaterial);
  for (int i = 0; i < lefLayer->numMinimumcut(); ++i) {
    if (!lefLayer->hasMinimumcutNumCuts(i)) continue;
    // A WITHIN after the width has no place in this form.
    const int distance = lefIn.uuToDBU(lefLayer->minimumcutDistance(i));
    const int length = lefIn.uuToDBU(lefLayer->minimumcutLength(i));
    const int width = lefIn.uuToDBU(lefLayer->minimumcutWidth(i));
    const int cuts = lefLayer->minimumcut(i);
    if (cutBelow && connects(*lefLayer, i, kFromBelow))
      setMinCutConstraint(cutBelow->getNumber(), distance, length, width, cuts);
    if (connects(*lefLayer, i, kFromAbove)) setMinCutConstraint(layer->getNumber(), distance, length, width, cuts);
  }
}

void LefInLayer::setMinCutConstraint(unsigned layerNum, int distance, int length, int width, int numCuts) {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!foundry) return;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinProtrusionNumCut);
  qnLayerConstraint* found = qnLayerConstraint::find(foundry, layerNum, def, 1);
  if (found && !found->isHard()) found = nullptr;
  const qnValue* held = found ? found->getValue() : nullptr;
  if (held && held->getType() == qncIntValueType && static_cast<const qnIntValue*>(held)->get() == numCuts) {
    // The same number of cuts: the strictest of both rules.
    const auto param = [&](qnConstraintParamType type, int& value, bool larger) {
      const qnConstraintParamDef* paramDef = qnConstraintParamDef::get(type);
      qnConstraintParamArray list;
      found->getParams(list);
      const qnValue* v = nullptr;
      for (const qnConstraintParam* p : list)
        if (p->getDef() == paramDef) {
          v = p->getValue();
          break;
        }
      if (!v || v->getType() != qncIntValueType) return;
      const int old = static_cast<const qnIntValue*>(v)->get();
      if (larger ? old > value : old < value) value = old;
    };
    param(qncDistance, distance, true);
    param(qncLength, length, false);
    param(qncWidth, width, false);
  }
  qnLayerConstraint* c = updateFoundConstraint<qnIntValue>(foundry, qncMinProtrusionNumCut, layerNum, found, numCuts);
  updateParam<qnIntValue>(c, qncDistance, distance);
  updateParam<qnIntValue>(c, qncLength, length);
  updateParam<qnIntValue>(c, qncWidth, width);
}

// --- data model 4 and above ------------------------------------------------------------------

void LefInLayerDM4::parseMinCut() {
  if (lefLayer->numMinimumcut() == 0) return;
  checkMinCutAndWidthConflict();
  const qnPhysicalLayer* cutBelow = layer->getLayerBelow(qncCutMaterial);
  const qnString groupName = qnLayerConstraintDef::get(qncMinNumCut)->getName();
  qnInt1DTbl below = minCutTable();
  qnInt1DTbl above = minCutTable();
  // The new entry after the rule's own: a width the stored table has keeps
  // its number of cuts.
  const auto store = [&](qnConstraintGroup* group, unsigned layerNum, const qnArray<ConstraintParam>& params,
                         qnInt1DTbl& added) {
    qnInt1DTbl stored = minCutTable();
    qnInt1DTbl result = minCutTable();
    const qnLayerConstraint* held = findHardRule(group, layerNum, qncMinNumCut, params, &stored);
    if (held && held->getValue() && held->getValue()->getType() == qncInt1DTblValueType)
      mergeTable(stored, added, result);
    else
      result = added;
    lefIn.set<qnInt1DTblValue, qnInt1DTbl>(group, qncMinNumCut, layerNum, result, params, 1, 1);
  };
  for (int i = 0; i < lefLayer->numMinimumcut(); ++i) {
    if (lefLayer->hasMinimumcutNumCuts(i)) continue;
    const int key = incNonzeroVal(lefIn.uuToDBU(lefLayer->minimumcutWidth(i)));
    const int cuts = lefLayer->minimumcut(i);
    qnArray<ConstraintParam> params;
    if (lefLayer->hasMinimumcutWithin(i))
      params.append(intParam(qncCutDistance, lefIn.uuToDBU(lefLayer->minimumcutWithin(i))));
    qnConstraintGroup* group = lefIn.getConstraintGroup(groupName, qncOrGroupOperator, nullptr);
    if (!group) return;
    if (cutBelow && connects(*lefLayer, i, kFromBelow)) {
      qnArray<ConstraintParam> belowParams = params;
      updateNeighborLayerParam(group, kFromBelow, layer, key, cuts, belowParams, below);
      below.append(key, cuts);
      store(group, cutBelow->getNumber(), belowParams, below);
    }
    if (connects(*lefLayer, i, kFromAbove)) {
      updateNeighborLayerParam(group, kFromAbove, layer, key, cuts, params, above);
      above.append(key, cuts);
      store(group, layer->getNumber(), params, above);
    }
  }
}

void LefInLayerDM4::parseMinProtrusionCut() {
  const qnPhysicalLayer* cutBelow = layer->getLayerBelow(qncCutMaterial);
  const qnString groupName = qnLayerConstraintDef::get(qncMinProtrusionNumCut)->getName();
  for (int i = 0; i < lefLayer->numMinimumcut(); ++i) {
    if (!lefLayer->hasMinimumcutNumCuts(i)) continue;
    const int width = lefIn.uuToDBU(lefLayer->minimumcutWidth(i));
    const int cuts = lefLayer->minimumcut(i);
    qnArray<ConstraintParam> params;
    params.append(intParam(qncDistance, lefIn.uuToDBU(lefLayer->minimumcutDistance(i))));
    params.append(intParam(qncLength, lefIn.uuToDBU(lefLayer->minimumcutLength(i))));
    params.append(intParam(qncWidth, width));
    if (lefLayer->hasMinimumcutWithin(i))
      params.append(intParam(qncCutDistance, lefIn.uuToDBU(lefLayer->minimumcutWithin(i))));
    qnConstraintGroup* group = lefIn.getConstraintGroup(groupName, qncPrecedenceGroupOperator, nullptr);
    if (!group) return;
    if (cutBelow && connects(*lefLayer, i, kFromBelow)) {
      qnArray<ConstraintParam> belowParams = params;
      updateNeighborLayerParam(group, kFromBelow, layer, width, cuts, belowParams);
      lefIn.set<qnIntValue, int>(group, qncMinProtrusionNumCut, cutBelow->getNumber(), cuts, belowParams, 1, 1);
    }
    if (connects(*lefLayer, i, kFromAbove)) {
      updateNeighborLayerParam(group, kFromAbove, layer, width, cuts, params);
      lefIn.set<qnIntValue, int>(group, qncMinProtrusionNumCut, layer->getNumber(), cuts, params, 1, 1);
    }
  }
}

// From below, the partner is the rule the routing layer below left on the
// cut layer below (its from-above part, moved there); from above, the
// search looks at the routing layer itself.
void LefInLayerDM4::updateNeighborLayerParam(qnConstraintGroup* group, const qnString& name,
                                             qnPhysicalLayer* routingLayer, int width, unsigned numCuts,
                                             qnArray<ConstraintParam>& params, qnInt1DTbl& table) {
  const bool fromBelow = name == kFromBelow;
  const qnPhysicalLayer* side = fromBelow ? routingLayer->getLayerBelow(qncCutMaterial) : routingLayer;
  const int searched = fromBelow ? qncBelowNeighborLayerMetalType : qncAboveNeighborLayerMetalType;
  const int own = fromBelow ? qncAboveNeighborLayerMetalType : qncBelowNeighborLayerMetalType;
  params.append(intParam(qncNeighborLayerMetalType, searched));
  table = minCutTable();
  qnLayerConstraint* partner = side ? findHardRule(group, side->getNumber(), qncMinNumCut, params, &table) : nullptr;
  qnValue* held = partner ? partner->getValue() : nullptr;
  bool paired = false;
  if (held && held->getType() == qncInt1DTblValueType) {
    qnUInt4 at = 0;
    while (at < table.getNumItems() &&
           !(table.getValue(at) == static_cast<int>(numCuts) && table.getHeader(at) == width))
      ++at;
    // The partner may belong to a referenced technology: it gives up its
    // entry only where it may change; otherwise both rules stay apart.
    const qnString text = lefIn.getLayerCstValueMsg(side->getNumber(), partner->getDef(), nullptr);
    if (at < table.getNumItems() && lefIn.checkValidDB(partner, text, 0)) {
      if (table.getNumItems() <= 1) {
        partner->destroy();
        paired = true;
      } else if (lefIn.checkValidDB(held, text, 0)) {
        qnInt1DTbl rest = minCutTable();
        copyTable(table, rest, width);
        static_cast<qnInt1DTblValue*>(held)->set(rest);
        paired = true;
      }
    }
  }
  setNeighborType(params, searched, paired ? qncBothNeighborLayerMetalType : own);
  table.setNumItems(0);
}

void LefInLayerDM4::updateNeighborLayerParam(qnConstraintGroup* group, const qnString& name,
                                             qnPhysicalLayer* routingLayer, int, unsigned numCuts,
                                             qnArray<ConstraintParam>& params) {
  const bool fromBelow = name == kFromBelow;
  const qnPhysicalLayer* side = fromBelow ? routingLayer->getLayerBelow(qncCutMaterial) : routingLayer;
  const int searched = fromBelow ? qncBelowNeighborLayerMetalType : qncAboveNeighborLayerMetalType;
  const int own = fromBelow ? qncAboveNeighborLayerMetalType : qncBelowNeighborLayerMetalType;
  params.append(intParam(qncNeighborLayerMetalType, searched));
  qnLayerConstraint* partner = side ? findHardRule(group, side->getNumber(), qncMinProtrusionNumCut, params) : nullptr;
  const qnValue* held = partner ? partner->getValue() : nullptr;
  bool paired = false;
  if (held && held->getType() == qncIntValueType &&
      static_cast<const qnIntValue*>(held)->get() == static_cast<int>(numCuts) &&
      lefIn.checkValidDB(partner, lefIn.getLayerCstValueMsg(side->getNumber(), partner->getDef(), nullptr), 0)) {
    partner->destroy();
    paired = true;
  }
  setNeighborType(params, searched, paired ? qncBothNeighborLayerMetalType : own);
}

}  // namespace qnLefDef
