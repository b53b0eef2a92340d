// The width rules that LEF 5.8 layer properties carry, read from the
// statements the layer's property processor parsed: a well or diffusion
// layer's LEF58_WIDTH, a routing layer's wrong-direction width beside its
// WIDTH, and its width and span-length tables.
#include <vector>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"
#include "qnLefIn/lefLayerWidthPropParsers.h"

using namespace Quillon_4;

namespace qnLefDef {

namespace {

enum LefInWidthRuleMsgId : unsigned {
  cWidthNotOnWellOrDiffusion = 50183,
  cMissingForWidthProp = 50185,
  cWrongDirWidthNotAbove = 50186,
  cWidthTableDescends = 50187,
  cWidthTableAboveMaxWidth = 50188,
  cWrongDirWidthTableAlone = 50190,
  cWrongDirSpanTableAlone = 50203,
  cSpanTableDescends = 50204
};

constexpr char kWidthProp[] = "LEF58_WIDTH";
constexpr char kWidthTableProp[] = "LEF58_WIDTHTABLE";
constexpr char kSpanTableProp[] = "LEF58_SPANLENGTHTABLE";

// The statement parsed under the key, when it is one of class P.
template <class P>
const P* parsedRule(const LefLayerPropsProcessor* processor, const std::string& key) {
  return processor ? dynamic_cast<const P*>(processor->getParser(key)) : nullptr;
}

std::string wrongDirKey(const char* propName) { return std::string(propName) + " WRONGDIRECTION"; }

// A table in database units, one range per value in table order: (4: v, v)
// for each value but the last, (5: v, v) for the last. False when a value
// lies below the one before it; equal neighbours are fine.
bool tableRanges(const LefIn& in, const std::vector<double>& values, qnIntRangeArray& ranges) {
  int previous = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = in.uuToDBU(values[i]);
    if (v < previous) return false;
    previous = v;
    ranges.append(qnIntRange(i + 1 < values.size() ? qncClosedRangeRangeType : qncOpenRangeRangeType, v, v));
  }
  return true;
}

ConstraintParam intParam(qnConstraintParamTypeEnum type, int value) {
  return {static_cast<int>(type), value, static_cast<int>(qncIntValueType)};
}

// The constraint's integer value and direction code; false when it holds
// either in another form.
bool directionalWidth(const qnConstraint* c, int& width, int& direction) {
  const qnValue* v = c->getValue();
  if (!v || v->getType() != qncIntValueType) return false;
  width = static_cast<const qnIntValue*>(v)->get();
  const qnConstraintParamDef* def = qnConstraintParamDef::get(qncDirection);
  qnConstraintParamArray params;
  c->getParams(params);
  for (const qnConstraintParam* p : params) {
    if (p->getDef() != def) continue;
    const qnValue* code = p->getValue();
    if (!code || code->getType() != qncIntValueType) return false;
    direction = static_cast<const qnIntValue*>(code)->get();
    return true;
  }
  return false;
}

}  // namespace

// --- LEF58_WIDTH -------------------------------------------------------------------------------

void LefInLayer::parseLef58MastersliceWidth() {
  const auto* rule = parsedRule<LefLayerWidthPropParser>(propsProcessor.get(), kWidthProp);
  if (!rule) return;
  const int width = lefIn.uuToDBU(rule->width);
  if (!width) return;
  const qnMaterialEnum m = qnMaterialEnum(layer->getMaterial());
  if (m != qncNWellMaterial && m != qncPWellMaterial && m != qncDiffMaterial) {
    qnString name;
    layer->getName(name);
    // Reported, and kept all the same.
    lefIn.error(LefDefError(cWidthNotOnWellOrDiffusion, name, kWidthProp));
  }
  updateHardIntConstraint(lefIn.getFoundryRules(), qncMinWidth, width);
}

void LefInLayer::parseLef58RoutingLayerWidth() {
  const auto* rule = parsedRule<LefLayerWidthPropParser>(propsProcessor.get(), wrongDirKey(kWidthProp));
  if (!rule) return;
  const int width = lefIn.uuToDBU(rule->width);
  if (!width) return;
  qnSpacingDirectionTypeEnum preferred, wrong;
  if (!getRoutingLayerDirection(kWidthProp, &preferred, &wrong)) return;
  if (!lefLayer->hasWidth()) {
    qnString name;
    layer->getName(name);
    lefIn.error(LefDefError(cMissingForWidthProp, name, "WIDTH", kWidthProp));
    return;
  }
  qnConstraintGroup* rules = lefIn.getDefaultRules();
  if (!rules) return;
  qnArray<ConstraintParam> params;
  params.append(intParam(qncDirection, wrong));
  lef58WrongDirWidth = lefIn.set<qnIntValue, int>(rules, qncMinWidth, layer->getNumber(), width, params, 1, 0);
}

// The WIDTH of a routing layer. Beside a wrong-direction width stored above
// it, both widths become directional rules of the width's own group; a
// wrong-direction width not above the WIDTH is dropped.
void LefInLayer::parseRoutingWidth() {
  qnConstraint* wrongDir = lef58WrongDirWidth;
  lef58WrongDirWidth = nullptr;
  int wrong = 0, code = 0;
  // Only the rule this statement stored: a directional width found in the
  // group may be one of an earlier read, already settled. A refused
  // replacement gives back a rule of another form, not one of ours.
  if (!wrongDir || !directionalWidth(wrongDir, wrong, code)) return parseWidth();
  const int width = lefIn.uuToDBU(lefLayer->width());
  const unsigned number = layer->getNumber();
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinWidth);
  const auto text = [&] { return lefIn.getLayerCstValueMsg(number, def, nullptr); };
  if (width < wrong) {
    qnConstraintGroup* group = lefIn.getDefaultConstraintGroup(qncMinWidth);
    // No group where the technology may not change: refused once, the
    // stored rule stays.
    if (!group) {
      lefIn.checkValidDB(lefIn.tech, text(), 0);
      return;
    }
    qnArray<ConstraintParam> params;
    params.append(intParam(qncDirection, code == qncHorizontalSpacingDirectionType ? qncVerticalSpacingDirectionType
                                                                                   : qncHorizontalSpacingDirectionType));
    const qnConstraint* plain = lefIn.set<qnIntValue, int>(group, qncMinWidth, number, width, params, 1, 0);
    params[0] = intParam(qncDirection, code);
    const qnConstraint* crossing = lefIn.set<qnIntValue, int>(group, qncMinWidth, number, wrong, params, 1, 0);
    // Below data model 4 the group is the default rules themselves, and the
    // second store meets the stored rule: it stays.
    if (plain != wrongDir && crossing != wrongDir && lefIn.checkValidDB(wrongDir, text(), 0)) wrongDir->destroy();
    return;
  }
  qnString name;
  layer->getName(name);
  lefIn.warn(LefDefError(cWrongDirWidthNotAbove, name));
  if (lefIn.checkValidDB(wrongDir, text(), 0)) wrongDir->destroy();
  parseWidth();
}

// --- LEF58_WIDTHTABLE --------------------------------------------------------------------------

void LefInLayer::parseLef58RoutingWidthTables() {
  const auto* main = parsedRule<LefLayerWidthTablePropParser>(propsProcessor.get(), kWidthTableProp);
  const auto* wrongDir = parsedRule<LefLayerWidthTablePropParser>(propsProcessor.get(), wrongDirKey(kWidthTableProp));
  if (!main && !wrongDir) return;
  qnString name;
  layer->getName(name);
  if (!main) {
    lefIn.error(LefDefError(cWrongDirWidthTableAlone, name));
    return;
  }
  qnSpacingDirectionTypeEnum preferred, wrong;
  if (!getRoutingLayerDirection(kWidthTableProp, &preferred, &wrong)) return;
  qnIntRangeArray ranges;
  if (!tableRanges(lefIn, main->widths, ranges)) {
    lefIn.error(LefDefError(cWidthTableDescends, name));
    return;
  }
  // The widest width is bounded by MAXWIDTH when the layer has one.
  if (lefLayer->hasMaxwidth() && !ranges.isEmpty()) {
    const int maxWidth = lefIn.uuToDBU(lefLayer->maxwidth());
    qnIntRange& last = ranges[ranges.getNumElements() - 1];
    const int v = last.getLowerBound();
    if (v > maxWidth) {
      lefIn.error(LefDefError(cWidthTableAboveMaxWidth, name));
      return;
    }
    last = v == maxWidth ? qnIntRange(qncClosedRangeRangeType, v, v) : qnIntRange(qncOpenRangeRangeType, v, maxWidth);
  }
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!foundry) return;
  const unsigned number = layer->getNumber();
  qnArray<ConstraintParam> params;
  params.append(intParam(qncDirection, preferred));
  params.append({static_cast<int>(qncOrthogonal), main->orthogonal ? 1 : 0, static_cast<int>(qncBooleanValueType)});
  lefIn.set<qnIntRangeArrayValue, qnIntRangeArray>(foundry, qncWidthTable, number, ranges, params, 1, 0);
  if (!wrongDir) return;
  ranges.setNumElements(0);
  if (!tableRanges(lefIn, wrongDir->widths, ranges)) {
    lefIn.error(LefDefError(cWidthTableDescends, name));
    return;
  }
  params[0] = intParam(qncDirection, wrong);
  params[1].value = wrongDir->orthogonal ? 1 : 0;
  lefIn.set<qnIntRangeArrayValue, qnIntRangeArray>(foundry, qncWidthTable, number, ranges, params, 1, 0);
}

// --- LEF58_SPANLENGTHTABLE ---------------------------------------------------------------------

void LefInLayer::processSpanLengthTables() {
  const auto* main = parsedRule<LefLayerSpanTablePropParser>(propsProcessor.get(), kSpanTableProp);
  const auto* wrongDir = parsedRule<LefLayerSpanTablePropParser>(propsProcessor.get(), wrongDirKey(kSpanTableProp));
  if (!main && !wrongDir) return;
  if (!main) {
    qnString name;
    layer->getName(name);
    lefIn.warn(LefDefError(cWrongDirSpanTableAlone, name));
    return;
  }
  qnSpacingDirectionTypeEnum preferred, wrong;
  if (!getRoutingLayerDirection(kSpanTableProp, &preferred, &wrong)) return;
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!foundry) return;
  if (processSpanLengthTable(foundry, main->spanLengths, preferred, main->orthogonalLength, main->exceptOtherSpan) &&
      wrongDir)
    processSpanLengthTable(foundry, wrongDir->spanLengths, wrong, wrongDir->orthogonalLength,
                           wrongDir->exceptOtherSpan);
}

bool LefInLayer::processSpanLengthTable(qnConstraintGroup* group, const std::vector<double>& spanLengths,
                                        int direction, double orthogonalLength, double exceptOtherSpan) {
  const int orthogonal = lefIn.uuToDBU(orthogonalLength);
  const int except = lefIn.uuToDBU(exceptOtherSpan);
  qnIntRangeArray ranges;
  if (!tableRanges(lefIn, spanLengths, ranges)) {
    qnString name;
    layer->getName(name);
    lefIn.warn(LefDefError(cSpanTableDescends, name));
    return false;
  }
  qnArray<ConstraintParam> params;
  params.append(intParam(qncDirection, direction));
  if (orthogonal > 0) params.append(intParam(qncOrthogonalLength, orthogonal));
  if (except > 0) params.append(intParam(qncExceptOtherSpan, except));
  lefIn.set<qnIntRangeArrayValue, qnIntRangeArray>(group, qncSpanLengthTable, layer->getNumber(), ranges, params, 1,
                                                   0);
  return true;
}

}  // namespace qnLefDef
