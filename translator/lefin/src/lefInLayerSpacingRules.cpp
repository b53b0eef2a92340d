// The other SPACING forms of a routing layer: end-of-line, notch and
// end-of-notch (from data model 4), same-net and influence spacing, each its
// own hard constraint with the rule's lengths as parameters.
#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

enum LefInSpacingRuleMsgId : unsigned { cMultipleInfluenceRanges = 50150 };

}  // namespace

void LefInLayer::parseSpacingEndOfLine() {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingEndOfLine(i)) continue;
    // All converted first: a length that does not convert changes nothing.
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    const int width = lefIn.uuToDBU(lefLayer->spacingEolWidth(i));
    const int within = lefIn.uuToDBU(lefLayer->spacingEolWithin(i));
    const bool parallel = lefLayer->hasSpacingParellelEdge(i) != 0;
    const int parSpace = parallel ? lefIn.uuToDBU(lefLayer->spacingParSpace(i)) : 0;
    const int parWithin = parallel ? lefIn.uuToDBU(lefLayer->spacingParWithin(i)) : 0;
    // Every rule updates the one constraint: the last one's values stay, a
    // parallel edge of an earlier one too when the last has none.
    qnLayerConstraint* c = updateHardIntConstraint(foundry, qncMinEndOfLineSpacing, spacing);
    updateParam<qnIntValue>(c, qncWidth, width);
    updateParam<qnIntValue>(c, qncDistance, within);
    if (parallel) {
      updateParam<qnIntValue>(c, qncParallelEdgeSpace, parSpace);
      updateParam<qnIntValue>(c, qncParallelEdgeWithin, parWithin);
      updateParam<qnIntValue>(c, qncParallelEdgeCount, lefLayer->hasSpacingTwoEdges(i) ? 2 : 1);
    }
    // A rule a 5.6 writer carried in the property is the constraint now.
    removeProp("LEF57_SPACING");
  }
}

void LefInLayer::parseSpacingNotchLength() {
  for (int i = 0; i < lefLayer->numSpacing(); ++i)
    if (lefLayer->hasSpacingNotchLength(i)) warnUnsupported(unsupportedSyntax::kSpacingNotchLength);
}

void LefInLayer::parseSpacingEndOfNotchWidth() {
  for (int i = 0; i < lefLayer->numSpacing(); ++i)
    if (lefLayer->hasSpacingEndOfNotchWidth(i)) warnUnsupported(unsupportedSyntax::kSpacingEndOfNotchWidth);
}

void LefInLayerDM4::parseSpacingNotchLength() {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingNotchLength(i)) continue;
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    const int length = lefIn.uuToDBU(lefLayer->spacingNotchLength(i));
    updateParam<qnIntValue>(updateHardIntConstraint(foundry, qncMinNotchSpacing, spacing), qncNotchLength, length);
  }
}

void LefInLayerDM4::parseSpacingEndOfNotchWidth() {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingEndOfNotchWidth(i)) continue;
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    const int length = lefIn.uuToDBU(lefLayer->spacingEndOfNotchLength(i));
    const int width = lefIn.uuToDBU(lefLayer->spacingEndOfNotchWidth(i));
    const int notchSpacing = lefIn.uuToDBU(lefLayer->spacingEndOfNotchSpacing(i));
    qnLayerConstraint* c = updateHardIntConstraint(foundry, qncMinEndOfNotchSpacing, spacing);
    updateParam<qnIntValue>(c, qncNotchLength, length);
    updateParam<qnIntValue>(c, qncEndOfNotchWidth, width);
    updateParam<qnIntValue>(c, qncNotchSpacing, notchSpacing);
  }
}

void LefInLayer::parseSpacingSameNet() {
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingSamenet(i)) continue;
    if (lefLayer->hasSpacingSamenetPGonly(i)) {
      warnUnsupported(unsupportedSyntax::kSpacingPGOnly);
      continue;
    }
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinSameNetSpacing, lefIn.uuToDBU(lefLayer->spacing(i)));
  }
}

// A minimum spacing told apart by its parameters: a plain SAMENET rule and a
// PGONLY one are two constraints beside the spacing without parameters.
void LefInLayerDM4::parseSpacingSameNet() {
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingSamenet(i)) continue;
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    qnArray<ConstraintParam> params;
    params.append(ConstraintParam{qncSameNet, 1, qncIntValueType});
    if (lefLayer->hasSpacingSamenetPGonly(i)) params.append(ConstraintParam{qncPGOnly, 1, qncBooleanValueType});
    qnConstraintGroup* group = minSpacingGroup(lefIn);
    lefIn.set<qnIntValue, int>(group, qncMinSpacing, layer->getNumber(), spacing, params, 1, 1);
  }
}

void LefInLayer::parseSpacingInfluence() {
  if (!lefLayer->hasSpacingNumber()) return;
  qnInt2DTbl table =
      spacingTable("width", "distance", 0, qncSnapDownInterpolateType, qncSnapDownExclusiveInterpolateType);
  double largest = 0;  // the largest INFLUENCE ... RANGE maximum, microns
  bool multiple = false;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (!lefLayer->hasSpacingRangeInfluence(i)) continue;
    // The width range's maximum has no place in the table.
    const unsigned row = getRowIndex(table, lefIn.uuToDBU(lefLayer->spacingRangeMin(i)));
    const unsigned col = getColIndex(table, lefIn.uuToDBU(lefLayer->spacingRangeInfluence(i)));
    table.setValue(row, col, lefIn.uuToDBU(lefLayer->spacing(i)));
    if (!lefLayer->hasSpacingRangeInfluenceRange(i)) continue;
    const double max = lefLayer->spacingRangeInfluenceMax(i);
    if (largest == 0) {
      largest = max;
    } else if (largest != max) {
      multiple = true;
      if (largest < max) largest = max;
    }
  }
  const int largestWidth = largest != 0 ? lefIn.uuToDBU(largest) : 0;
  qnLayerConstraint* c = nullptr;
  if (table.getNumRows() && table.getNumCols())
    c = updateHardConstraint<qnInt2DTblValue>(lefIn.getFoundryRules(), qncMinInfluenceSpacing, table, sameSpacingTable);
  if (largest != 0) updateParam<qnIntValue>(c, qncWidth, largestWidth);
  if (multiple) {
    qnString name;
    layer->getName(name);
    lefIn.warn(LefDefError(cMultipleInfluenceRanges, name, largest));
  }
}

}  // namespace qnLefDef
