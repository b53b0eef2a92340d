// Three small statements: the SAMENET rules of SPACING, MAXVIASTACK and the
// DENSITY section of a MACRO. Rules go into the foundry rules through the
// find-then-update setters; densities become fill blockages of the macro.
#include "lefiMacro.hpp"
#include "lefiRules.hpp"
#include "qnDesign.h"
#include "qnLefIn/lefIn.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

void LefIn::parseSpacing(lefiSpacing* rule) {
  const qnPhysicalLayer* layer1 = getLayer(qnString(rule->name1()));
  const qnPhysicalLayer* layer2 = getLayer(qnString(rule->name2()));
  const int distance = uuToDBU(rule->distance());
  qnConstraintGroup* rules = getFoundryRules();
  const qnArray<ConstraintParam> none;
  if (layer1 == layer2) {
    set<qnIntValue, int>(rules, qncMinSameNetSpacing, layer1->getNumber(), distance, none, 1, 0);
    return;
  }
  if (layer1->getMaterial() != qncCutMaterial || layer2->getMaterial() != qncCutMaterial)
    throw LefDefError(cSpacingNotBetweenCutLayers, rule->name1(), rule->name2());
  // The pair keeps the rule's order: (B, A) is another rule than (A, B).
  const unsigned n1 = layer1->getNumber();
  const unsigned n2 = layer2->getNumber();
  set<qnIntValue, int>(rules, qncMinSameNetClearance, n1, n2, distance, none, 1, 0, 0);
  // Without STACK a stacking rule read before stays.
  if (rule->hasStack()) set<qnBooleanValue, bool>(rules, qncViaStackingAllowed, n1, n2, true, none, 1, 0, 0);
}

void LefIn::parseMaxViaStack(lefiMaxStackVia* stack) {
  qnConstraint* c = setHardSimpleConstraint<qnIntValue>(getFoundryRules(), qncMaxViaStack, stack->maxStackVia());
  if (!stack->hasMaxStackViaRange()) return;
  // Both layers are looked up first: a missing one leaves no half range.
  const unsigned bottom = getLayerNum(qnString(stack->maxStackViaBottomLayer()));
  const unsigned top = getLayerNum(qnString(stack->maxStackViaTopLayer()));
  if (!c) return;
  set<qnLayerValue, qnUInt4>(c, qnConstraintParamDef::get(qncBottomLayer)->getName(), bottom);
  set<qnLayerValue, qnUInt4>(c, qnConstraintParamDef::get(qncTopLayer)->getName(), top);
}

void LefIn::parseDensity(lefiDensity* density) {
  // The macro's design did not open: its DENSITY goes with it, as its PIN
  // and OBS statements do.
  if (!design) return;
  qnBlock* top = design->getTopBlock();
  const int numLayers = density->numLayer();
  for (int i = 0; i < numLayers; ++i) {
    const unsigned layerNum = getLayerNum(qnString(density->layerName(i)));
    const int numRects = density->numRects(i);
    for (int j = 0; j < numRects; ++j) {
      const lefiGeomRect r = density->getRect(i, j);
      const int xl = uuToDBU(r.xl);
      const int yl = uuToDBU(r.yl);
      const int xh = uuToDBU(r.xh);
      const int yh = uuToDBU(r.yh);
      qnPointArray points;
      points.append(qnPoint(xl, yl));
      points.append(qnPoint(xl, yh));
      points.append(qnPoint(xh, yh));
      points.append(qnPoint(xh, yl));
      qnLayerBlockage* blockage = qnLayerBlockage::create(top, qncFillBlockageType, layerNum, points);
      blockage->setDensity(static_cast<float>(density->densityValue(i, j)));
    }
  }
}

}  // namespace qnLefDef
