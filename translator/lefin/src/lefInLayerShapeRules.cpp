// Shape rules of a routing LAYER statement as hard constraints of the
// foundry rules: MINSTEP (by corner kind, with LENGTHSUM; MAXEDGES from data
// model 2), MINSIZE and MINENCLOSEDAREA.
#include <cstring>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;

namespace qnLefDef {

// Converts the layer's lengths and areas to database units and stores them through the hard
// constraint update helpers. MINSTEP is written statement by statement and split on MAXEDGES: the
// base reader skips statements that have it, and the data model 2 reader runs the base one first,
// then takes those. MINSIZE and MINENCLOSEDAREA gather their statements into one value for a
// single update, and write nothing when the layer has none.
void LefInLayer::parseMinStep() {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  for (int i = 0; i < lefLayer->numMinstep(); ++i) {
    if (lefLayer->hasMinstepMaxedges(i)) continue;
    const char* type = lefLayer->hasMinstepType(i) ? lefLayer->minstepType(i) : "";
    // A statement without a type compares as an empty string and so lands on the outside corner
    // kind.
    const qnLayerConstraintTypeEnum kind = std::strcmp(type, "INSIDECORNER") == 0 ? qncMinInsideCornerStep
                                           : std::strcmp(type, "STEP") == 0       ? qncMinStep
                                                                                  : qncMinOutsideCornerStep;
    const int length = lefIn.uuToDBU(lefLayer->minstep(i));
    const bool hasSum = lefLayer->hasMinstepLengthsum(i) != 0;
    const int sum = hasSum ? lefIn.uuToDBU(lefLayer->minstepLengthsum(i)) : 0;
    qnLayerConstraint* c = updateHardIntConstraint(foundry, kind, length);
    if (hasSum) updateParam<qnIntValue>(c, qncLengthSum, sum);
  }
}

void LefInLayerDM2::parseMinStep() {
  LefInLayer::parseMinStep();
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  for (int i = 0; i < lefLayer->numMinstep(); ++i) {
    if (!lefLayer->hasMinstepMaxedges(i)) continue;
    const int length = lefIn.uuToDBU(lefLayer->minstep(i));
    // The roles turn round here: the edge count is the constraint's value and the step length its
    // parameter.
    qnLayerConstraint* c = updateHardIntConstraint(foundry, qncMinStepMaxEdges, lefLayer->minstepMaxedges(i));
    updateParam<qnIntValue>(c, qncMinStepLength, length);
    // The rule a 5.6 writer carried in the property is the constraint now.
    removeProp("LEF57_MINSTEP");
  }
}

void LefInLayer::parseMinSize() {
  const int n = lefLayer->numMinSize();
  if (n == 0) return;
  // One constraint holds all the sizes, each as a box from the origin with width along x and
  // length along y.
  qnBoxArray boxes;
  for (int i = 0; i < n; ++i)
    boxes.append(qnBox(0, 0, lefIn.uuToDBU(lefLayer->minSizeWidth(i)), lefIn.uuToDBU(lefLayer->minSizeLength(i))));
  updateHardConstraint<qnBoxArrayValue>(lefIn.getFoundryRules(), qncMinSize, boxes);
}

void LefInLayer::parseMinEnclosedArea() {
  const int n = lefLayer->numMinenclosedarea();
  if (n == 0) return;
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  // A lone area without a width is stored as a plain integer; anything else becomes a table by
  // width.
  if (n == 1 && !lefLayer->hasMinenclosedareaWidth(0)) {
    updateHardIntConstraint(foundry, qncMinEnclosedArea, lefIn.uuToDBUArea(lefLayer->minenclosedarea(0)));
    return;
  }
  // Keys ascending; a width given again takes the later area.
  qnInt1DTbl table(0, "width", 0, qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
  for (int i = 0; i < n; ++i) {
    // An area without a width gets key 0: with a second area at width 300, a width of 250 snaps
    // down to the first.
    const int width = lefLayer->hasMinenclosedareaWidth(i) ? lefIn.uuToDBU(lefLayer->minenclosedareaWidth(i)) : 0;
    const int area = lefIn.uuToDBUArea(lefLayer->minenclosedarea(i));
    setAscending(table, width, area);
  }
  updateHardConstraint<qnInt1DTblValue>(foundry, qncMinEnclosedArea, table);
}

}  // namespace qnLefDef
