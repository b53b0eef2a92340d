// What the layer readers' rule steps share: the definitions of LefInLayer's
// two update helpers (one hard constraint of the layer, one parameter of a
// constraint), the checked conversions of LEF numbers and the names of the
// rules a data model drops.
#pragma once

#include "lefInNumber.h"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInLayer.h"

namespace qnLefDef {

// The rules a data model below the one that stores them drops with warning
// 50119 (warnUnsupported), named as the message names them.
namespace unsupportedSyntax {
inline constexpr char kSpacingNotchLength[] = "SPACING NOTCHLENGTH";
inline constexpr char kSpacingEndOfNotchWidth[] = "SPACING ENDOFNOTCHWIDTH";
inline constexpr char kSpacingPGOnly[] = "SPACING PGONLY";
inline constexpr char kSpacingTableTwoWidths[] = "SPACINGTABLE TWOWIDTHS";
inline constexpr char kSpacingTableTwoWidthsPRL[] = "SPACINGTABLE TWOWIDTHS PRL";
// The cut-layer SPACING forms below data model 4 has no kind for.
inline constexpr char kCutSpacingSameNet[] = "SPACING SAMENET";
inline constexpr char kCutSpacingCenterSameNet[] = "SPACING CENTERTOCENTER SAMENET";
inline constexpr char kCutSpacingCenterLayer[] = "SPACING CENTERTOCENTER LAYER";
inline constexpr char kCutSpacingAdjacentExcept[] = "SPACING ADJACENTCUTS EXCEPTSAMEPGNET";
inline constexpr char kCutSpacingCenterAdjacent[] = "SPACING CENTERTOCENTER ADJACENTCUTS";
inline constexpr char kCutSpacingSameNetAdjacent[] = "SPACING SAMENET ADJACENTCUTS";
inline constexpr char kCutSpacingArea[] = "SPACING AREA";
inline constexpr char kCutSpacingCenterParallel[] = "SPACING CENTERTOCENTER PARALLELOVERLAP";
inline constexpr char kCutSpacingSameNetParallel[] = "SPACING SAMENET PARALLELOVERLAP";
// Spelt as users of the message know it.
inline constexpr char kCutSpacingTableOrthogonal[] = "SPACINGGTABLE ORTHOGONAL";
inline constexpr char kMinCutWithin[] = "MINIMUMCUT numCuts WIDTH width WIDTHIN cutDistance";
}  // namespace unsupportedSyntax

// An empty spacing table: lower extrapolation 1 and upper 0 on both axes,
// the interpolations given.
inline Quillon_4::qnInt2DTbl spacingTable(
    const char* rowName, const char* colName, int defaultValue,
    Quillon_4::qnInterpolateType rowInterp = Quillon_4::qncSnapDownInterpolateType,
    Quillon_4::qnInterpolateType colInterp = Quillon_4::qncSnapDownInterpolateType) {
  using namespace Quillon_4;
  return qnInt2DTbl(0, 0, rowName, colName, defaultValue, rowInterp, colInterp, qncLinearExtrapolateType,
                    qncSnapExtrapolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
}

// The group of the layers' minimum spacings: the foundry rules below data
// model 4, from 4 the group named after the kind.
inline Quillon_4::qnConstraintGroup* minSpacingGroup(LefIn& in) {
  using namespace Quillon_4;
  return in.getConstraintGroup(qnLayerConstraintDef::get(qncMinSpacing)->getName(), qncOrGroupOperator, nullptr);
}

// Puts (key, value) into a table of ascending keys; a key it holds takes the
// new value.
inline void setAscending(Quillon_4::qnInt1DTbl& table, int key, int value) {
  Quillon_4::qnUInt4 at = 0;
  while (at < table.getNumItems() && table.getHeader(at) < key) ++at;
  if (at < table.getNumItems() && table.getHeader(at) == key)
    table.setValue(at, value);
  else
    table.insert(at, key, value);
}

// Stored spacing tables are the same when all but their column
// extrapolations are.
inline bool sameSpacingTable(const Quillon_4::qnInt2DTbl& a, const Quillon_4::qnInt2DTbl& b) {
  using Quillon_4::qnUInt4;
  if (a.getNumRows() != b.getNumRows() || a.getNumCols() != b.getNumCols() ||
      a.getRowInterpolateType() != b.getRowInterpolateType() ||
      a.getColInterpolateType() != b.getColInterpolateType() ||
      a.getRowLowerExtrapolateType() != b.getRowLowerExtrapolateType() ||
      a.getRowUpperExtrapolateType() != b.getRowUpperExtrapolateType() || !(a.getRowName() == b.getRowName()) ||
      !(a.getColName() == b.getColName()) || a.getDefaultValue() != b.getDefaultValue())
    return false;
  for (qnUInt4 i = 0; i < a.getNumRows(); ++i)
    if (a.getRowHeader(i) != b.getRowHeader(i)) return false;
  for (qnUInt4 j = 0; j < a.getNumCols(); ++j)
    if (a.getColHeader(j) != b.getColHeader(j)) return false;
  for (qnUInt4 i = 0; i < a.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < a.getNumCols(); ++j)
      if (a.getValue(i, j) != b.getValue(i, j)) return false;
  return true;
}

template <class V, class Equal>
Quillon_4::qnLayerConstraint* LefInLayer::updateHardConstraint(Quillon_4::qnConstraintGroup* group,
                                                               Quillon_4::qnLayerConstraintType type,
                                                               const typename V::Content& value, Equal equal) {
  using namespace Quillon_4;
  if (!group) return nullptr;
  const unsigned number = layer->getNumber();
  qnLayerConstraint* found = qnLayerConstraint::find(group, number, qnLayerConstraintDef::get(type), 1);
  return updateFoundConstraint<V>(group, type, number, found && found->isHard() ? found : nullptr, value, equal);
}

template <class V, class Equal>
Quillon_4::qnLayerConstraint* LefInLayer::updateFoundConstraint(Quillon_4::qnConstraintGroup* group,
                                                                Quillon_4::qnLayerConstraintType type, unsigned number,
                                                                Quillon_4::qnLayerConstraint* found,
                                                                const typename V::Content& value, Equal equal) {
  using namespace Quillon_4;
  if (!group) return nullptr;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(type);
  // Built only for a change: a read that changes nothing formats nothing.
  const auto text = [&] { return lefIn.getLayerCstValueMsg(number, def, nullptr); };
  if (found) {
    qnValue* held = found->getValue();
    if (held && held->getType() == V::objectType) {
      auto* same = static_cast<V*>(held);
      if (!equal(same->get(), value) && lefIn.checkValidDB(same, text(), 0)) same->set(value);
      return found;
    }
    // The foundry rules reach the referenced technologies' rules too: one of
    // those is never destroyed from here.
    if (!lefIn.checkValidDB(group, text(), 0) || !lefIn.checkValidDB(found, text(), 0)) return nullptr;
    found->destroy();
  }
  if (!lefIn.checkValidDB(group, text(), 0)) return nullptr;
  // The value lives in the group's technology, not in the group.
  qnLayerConstraint* made = qnLayerConstraint::create(number, def, V::create(group->getDatabase(), value), true);
  qnConstraintGroupMem::create(group, made, 0);
  return made;
}

template <class V>
Quillon_4::qnConstraintParam* LefInLayer::updateParam(Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamType type,
                                                      const typename V::Content& value) {
  using namespace Quillon_4;
  if (!c) return nullptr;
  const qnConstraintParamDef* def = qnConstraintParamDef::get(type);
  const auto text = [&] { return lefIn.getParamValueMsg(c, def); };
  qnConstraintParamArray list;
  c->getParams(list);
  qnUInt4 at = 0;
  while (at < list.getNumElements() && list[at]->getDef() != def) ++at;
  if (at < list.getNumElements()) {
    qnConstraintParam* held = list[at];
    qnValue* v = held->getValue();
    if (v && v->getType() == V::objectType) {
      auto* same = static_cast<V*>(v);
      if (!(same->get() == value) && lefIn.checkValidDB(same, text(), 0)) same->set(value);
      return held;
    }
    if (!lefIn.checkValidDB(c, text(), 0)) return nullptr;
    list.remove(at);
    c->setParams(list);  // destroys the parameter left out
  }
  if (!lefIn.checkValidDB(c, text(), 0)) return nullptr;
  qnConstraintParam* made = qnConstraintParam::create(def, V::create(c->getDatabase(), value));
  list.append(made);
  c->setParams(list);
  return made;
}

}  // namespace qnLefDef
