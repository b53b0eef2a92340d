// ARRAYSPACING of a cut layer and the plain SPACING of an implant layer as
// hard constraints of the foundry rules, alike at every data model.
#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;

namespace qnLefDef {

void LefInLayer::parseArraySpacing() {
  if (!lefLayer->hasArraySpacing()) return;
  // All converted first: a length that does not convert changes nothing.
  const int cutSpacing = lefIn.uuToDBU(lefLayer->cutSpacing());
  const bool hasWidth = lefLayer->hasViaWidth() != 0;
  const int viaWidth = hasWidth ? lefIn.uuToDBU(lefLayer->viaWidth()) : 0;
  // Keys ascending; a number of cuts given again takes the later spacing.
  qnInt1DTbl table(0, "numCuts", 0, qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
  for (int k = 0; k < lefLayer->numArrayCuts(); ++k) {
    const int cuts = lefLayer->arrayCuts(k);
    const int spacing = lefIn.uuToDBU(lefLayer->arraySpacing(k));
    setAscending(table, cuts, spacing);
  }
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  updateHardIntConstraint(foundry, qncMinArrayCutSpacing, cutSpacing);
  updateHardConstraint<qnInt1DTblValue>(foundry, qncMinArraySpacing, table);
  // Without LONGARRAY or WIDTH, what an earlier read stored stays.
  if (lefLayer->hasLongArray()) updateHardConstraint<qnBooleanValue>(foundry, qncLongArray, true);
  if (hasWidth) updateHardIntConstraint(foundry, qncArrayViaWidth, viaWidth);
  // A rule a 5.6 writer carried in the property is the constraints now.
  removeProp("LEF57_ARRAYSPACING");
}

// An implant rule with a second layer is not imported.
void LefInLayer::parseImplantSpacingSimple() {
  for (int i = 0; i < lefLayer->numSpacing(); ++i)
    if (!lefLayer->hasSpacingName(i))
      updateHardIntConstraint(lefIn.getFoundryRules(), qncMinSpacing, lefIn.uuToDBU(lefLayer->spacing(i)));
}

}  // namespace qnLefDef
