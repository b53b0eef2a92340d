// SPACINGTABLE statements of a routing layer as 2-D spacing tables:
// PARALLELRUNLENGTH (width by run length) and TWOWIDTHS (width by width from
// data model 2, two widths by run length with PRL from data model 4) as the
// layer's hard qncMinSpacing, INFLUENCE as its qncMinProximitySpacing; with
// the table operations the spacing readers share and the stores of the
// range tables.
#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"
#include "lefiLayerTables.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayer;
using LefDefParser::lefiSpacingTable;

namespace qnLefDef {

namespace {

enum LefInSpacingTableMsgId : unsigned { cTwoWidthsRowLength = 50211, cTwoWidthsPRLRowLength = 50131 };

// The first hard minimum spacing of the layer the group reaches that is not
// a same-net rule: a table never takes the place of one.
qnLayerConstraint* hardSpacingNotSameNet(const qnConstraintGroup* group, unsigned layerNum) {
  if (!group) return nullptr;
  const qnConstraintParamDef* sameNet = qnConstraintParamDef::get(qncSameNet);
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(qncMinSpacing)));
  while (qnConstraint* c = it.getNext()) {
    if (!c->isHard()) continue;
    qnConstraintParamArray params;
    c->getParams(params);
    bool isSameNet = false;
    for (const qnConstraintParam* p : params) isSameNet = isSameNet || p->getDef() == sameNet;
    if (!isSameNet) return static_cast<qnLayerConstraint*>(c);
  }
  return nullptr;
}

// A stored PARALLELRUNLENGTH table stays when its keys are the new ones or
// one more and its names and cells are the same; its interpolations,
// extrapolations and default value are not looked at.
bool sameParallelTable(const qnInt2DTbl& stored, const qnInt2DTbl& fresh) {
  if (stored.getNumRows() != fresh.getNumRows() || stored.getNumCols() != fresh.getNumCols() ||
      !(stored.getRowName() == fresh.getRowName()) || !(stored.getColName() == fresh.getColName()))
    return false;
  const auto near = [](long long s, long long f) { return s == f || s == f + 1; };
  for (qnUInt4 i = 0; i < stored.getNumRows(); ++i)
    if (!near(stored.getRowHeader(i), fresh.getRowHeader(i))) return false;
  for (qnUInt4 j = 0; j < stored.getNumCols(); ++j)
    if (!near(stored.getColHeader(j), fresh.getColHeader(j))) return false;
  for (qnUInt4 i = 0; i < stored.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < stored.getNumCols(); ++j)
      if (stored.getValue(i, j) != fresh.getValue(i, j)) return false;
  return true;
}

// The table a constraint holds, null when it holds another value.
const qnInt2DTbl* heldTable(const qnConstraint* c) {
  const qnValue* v = c ? c->getValue() : nullptr;
  return v && v->getType() == qncInt2DTblValueType ? &static_cast<const qnInt2DTblValue*>(v)->get() : nullptr;
}

bool isTwoWidths(const lefiSpacingTable* t) { return !t->isParallel() && !t->isInfluence() && t->twoWidths(); }

}  // namespace

// --- table operations ------------------------------------------------------------------------

namespace {

// The axis operations of a 2-D table, so rows and columns share one walk.
struct RowAxis {
  static qnUInt4 count(const qnInt2DTbl& t) { return t.getNumRows(); }
  static int key(const qnInt2DTbl& t, qnUInt4 i) { return t.getRowHeader(i); }
  static void insert(qnInt2DTbl& t, qnUInt4 i, int k) { t.insertRow(i, k); }
  static void copy(qnInt2DTbl& t, qnUInt4 from, qnUInt4 to) {
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) t.setValue(to, j, t.getValue(from, j));
  }
};

struct ColAxis {
  static qnUInt4 count(const qnInt2DTbl& t) { return t.getNumCols(); }
  static int key(const qnInt2DTbl& t, qnUInt4 j) { return t.getColHeader(j); }
  static void insert(qnInt2DTbl& t, qnUInt4 j, int k) { t.insertCol(j, k); }
  static void copy(qnInt2DTbl& t, qnUInt4 from, qnUInt4 to) {
    for (qnUInt4 i = 0; i < t.getNumRows(); ++i) t.setValue(i, to, t.getValue(i, from));
  }
};

template <class Axis>
unsigned indexOf(qnInt2DTbl& t, int key) {
  const qnUInt4 n = Axis::count(t);
  for (qnUInt4 i = 0; i < n; ++i)
    if (Axis::key(t, i) == key) return i;
  qnUInt4 at = 0;
  while (at < n && Axis::key(t, at) <= key) ++at;
  Axis::insert(t, at, key);
  // A copy of the one before; coming first, of the old first one (now after
  // it); the only one holds the default value the insertion gave it.
  if (at > 0)
    Axis::copy(t, at - 1, at);
  else if (n > 0)
    Axis::copy(t, 1, 0);
  return at;
}

template <class Axis>
void duplicate(qnInt2DTbl& t, unsigned index) {
  Axis::insert(t, index + 1, Axis::key(t, index));
  Axis::copy(t, index, index + 1);
}

}  // namespace

unsigned LefInLayer::getRowIndex(qnInt2DTbl& table, int key) { return indexOf<RowAxis>(table, key); }
unsigned LefInLayer::getColIndex(qnInt2DTbl& table, int key) { return indexOf<ColAxis>(table, key); }

void LefInLayerDM4::duplicateRow(qnInt2DTbl& table, unsigned index) { duplicate<RowAxis>(table, index); }
void LefInLayerDM4::duplicateCol(qnInt2DTbl& table, unsigned index) { duplicate<ColAxis>(table, index); }

// Built by appending, so a key `from` does not hold leaves its items whole
// instead of overrunning the count.
void LefInLayerDM4::copyTable(qnInt1DTbl& from, qnInt1DTbl& to, int key) {
  to.setNumItems(0);
  for (qnUInt4 i = 0; i < from.getNumItems(); ++i)
    if (from.getHeader(i) != key) to.append(from.getHeader(i), from.getValue(i));
}

void LefInLayerDM4::mergeTable(qnInt1DTbl& first, qnInt1DTbl& second, qnInt1DTbl& result) {
  for (qnUInt4 i = 0; i < first.getNumItems(); ++i) result.append(first.getHeader(i), first.getValue(i));
  for (qnUInt4 i = 0; i < second.getNumItems(); ++i) {
    const int key = second.getHeader(i);
    qnUInt4 at = 0;
    while (at < result.getNumItems() && result.getHeader(at) != key) ++at;
    if (at == result.getNumItems()) result.append(key, second.getValue(i));
  }
}

// --- stores ----------------------------------------------------------------------------------

void LefInLayer::setSpacingTableConstraint(unsigned layerNum, const qnInt2DTbl& table) {
  qnConstraintGroup* group = minSpacingGroup(lefIn);
  qnLayerConstraint* c = updateFoundConstraint<qnInt2DTblValue>(
      group, qncMinSpacing, layerNum, hardSpacingNotSameNet(group, layerNum), table, sameParallelTable);
  // Over a table of widths by widths: its table kind would have the table
  // read as one of those, so it goes with the table it named.
  const qnInt2DTbl* held = heldTable(c);
  if (!held || !sameParallelTable(*held, table)) return;
  const qnConstraintParamDef* kindDef = qnConstraintParamDef::get(qncSpacingTableKind);
  qnConstraintParamArray params;
  c->getParams(params);
  for (qnUInt4 i = 0; i < params.getNumElements(); ++i) {
    if (params[i]->getDef() != kindDef) continue;
    if (!lefIn.checkValidDB(c, lefIn.getParamValueMsg(c, kindDef), 0)) return;
    params.remove(i);
    c->setParams(params);  // destroys the parameter left out
    return;
  }
}

void LefInLayer::setWidthsTableConstraint(const qnInt2DTbl& table, int tableKind) {
  qnConstraintGroup* group = minSpacingGroup(lefIn);
  const unsigned number = layer->getNumber();
  qnLayerConstraint* c = updateFoundConstraint<qnInt2DTblValue>(
      group, qncMinSpacing, number, hardSpacingNotSameNet(lefIn.getFoundryRules(), number), table, sameSpacingTable);
  // A table the technology kept from changing keeps its kind too.
  const qnInt2DTbl* held = heldTable(c);
  if (held && sameSpacingTable(*held, table)) updateParam<qnIntValue>(c, qncSpacingTableKind, tableKind);
}

// --- SPACINGTABLE ----------------------------------------------------------------------------

void LefInLayer::parseSpacingTable() {
  for (int t = 0; t < lefLayer->numSpacingTable(); ++t) {
    const lefiSpacingTable* statement = lefLayer->spacingTable(t);
    const LefDefParser::lefiParallel* p = statement->isParallel() ? statement->parallel() : nullptr;
    if (!p) continue;
    qnInt2DTbl table(p->numWidth(), p->numLength(), "width", "length", 0, qncSnapDownInterpolateType,
                     qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType,
                     qncLinearExtrapolateType, qncSnapExtrapolateType);
    for (int j = 0; j < p->numWidth(); ++j) {
      table.setRowHeader(j, incNonzeroVal(lefIn.uuToDBU(p->width(j))));
      for (int k = 0; k < p->numLength(); ++k) {
        table.setColHeader(k, incNonzeroVal(lefIn.uuToDBU(p->length(k))));
        table.setValue(j, k, lefIn.uuToDBU(p->widthSpacing(j, k)));
      }
    }
    table.setDefaultValue(table.getValue(0, 0));
    setSpacingTableConstraint(layer->getNumber(), table);
  }
}

void LefInLayer::parseSpacingTableInfluence() {
  for (int t = 0; t < lefLayer->numSpacingTable(); ++t) {
    const lefiSpacingTable* statement = lefLayer->spacingTable(t);
    const LefDefParser::lefiInfluence* influence = statement->isInfluence() ? statement->influence() : nullptr;
    if (!influence) continue;
    qnInt2DTbl table = spacingTable("width", "distance", 0);
    for (int e = 0; e < influence->numInfluenceEntry(); ++e) {
      const unsigned row = getRowIndex(table, incNonzeroVal(lefIn.uuToDBU(influence->width(e))));
      const unsigned col = getColIndex(table, incNonzeroVal(lefIn.uuToDBU(influence->distance(e))));
      table.setValue(row, col, lefIn.uuToDBU(influence->spacing(e)));
    }
    if (table.getNumRows())
      updateHardConstraint<qnInt2DTblValue>(lefIn.getFoundryRules(), qncMinProximitySpacing, table, sameSpacingTable);
  }
}

void LefInLayer::parseSpacingTableTwoWidths() {
  for (int t = 0; t < lefLayer->numSpacingTable(); ++t)
    if (isTwoWidths(lefLayer->spacingTable(t))) warnUnsupported(unsupportedSyntax::kSpacingTableTwoWidths);
}

void LefInLayerDM2::parseSpacingTableTwoWidths() {
  for (int t = 0; t < lefLayer->numSpacingTable(); ++t) {
    const lefiSpacingTable* statement = lefLayer->spacingTable(t);
    if (!isTwoWidths(statement)) continue;
    const LefDefParser::lefiTwoWidths* w = statement->twoWidths();
    const int n = w->numWidth();
    qnInt2DTbl table(n, n, "width", "width", 0, qncSnapDownInterpolateType, qncSnapDownInterpolateType,
                     qncLinearExtrapolateType, qncSnapExtrapolateType, qncLinearExtrapolateType,
                     qncSnapExtrapolateType);
    for (int j = 0; j < n; ++j) {
      if (w->numWidthSpacing(j) != n) {
        // This table and the later ones are dropped; earlier ones stay.
        lefIn.error(LefDefError(cTwoWidthsRowLength, lefLayer->name()));
        return;
      }
      table.setRowHeader(j, incNonzeroVal(lefIn.uuToDBU(w->width(j))));
      for (int k = 0; k < n; ++k) {
        table.setColHeader(k, incNonzeroVal(lefIn.uuToDBU(w->width(k))));
        table.setValue(j, k, lefIn.uuToDBU(w->widthSpacing(j, k)));
      }
      // Stored without its run length.
      if (w->hasWidthPRL(j)) warnUnsupported(unsupportedSyntax::kSpacingTableTwoWidthsPRL);
    }
    table.setDefaultValue(table.getValue(0, 0));
    qnArray<ConstraintParam> params;
    params.append(ConstraintParam{qncSpacingTableKind, 1, qncIntValueType});
    qnConstraintGroup* group = minSpacingGroup(lefIn);
    lefIn.set<qnInt2DTblValue, qnInt2DTbl>(group, qncMinSpacing, layer->getNumber(), table, params, 1, 1);
  }
}

void LefInLayerDM4::parseSpacingTableTwoWidths() {
  for (int t = 0; t < lefLayer->numSpacingTable(); ++t) {
    const lefiSpacingTable* statement = lefLayer->spacingTable(t);
    if (!isTwoWidths(statement)) continue;
    const LefDefParser::lefiTwoWidths* w = statement->twoWidths();
    const int n = w->numWidth();
    bool hasPRL = false;
    for (int j = 0; j < n; ++j) hasPRL = hasPRL || w->hasWidthPRL(j);
    // A table without PRL has every table read in the form of data model 2.
    if (!hasPRL) return LefInLayerDM2::parseSpacingTableTwoWidths();
    qnInt2DTbl table(n, n, "twoWidths", "length", 0, qncSnapDownExclusiveInterpolateType,
                     qncSnapDownExclusiveInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType,
                     qncLinearExtrapolateType, qncSnapExtrapolateType);
    for (int j = 0; j < n; ++j) {
      table.setRowHeader(j, lefIn.uuToDBU(w->width(j)));
      if (w->numWidthSpacing(j) != n) throw LefDefError(cTwoWidthsPRLRowLength, lefLayer->name());
      for (int k = 0; k < n; ++k) {
        table.setColHeader(k, w->hasWidthPRL(k) ? lefIn.uuToDBU(w->widthPRL(k)) : -1);
        table.setValue(j, k, lefIn.uuToDBU(w->widthSpacing(j, k)));
      }
    }
    table.setDefaultValue(table.getValue(0, 0));
    qnArray<ConstraintParam> params;
    params.append(ConstraintParam{qncSpacingTableKind, 2, qncIntValueType});
    qnConstraintGroup* group = minSpacingGroup(lefIn);
    lefIn.set<qnInt2DTblValue, qnInt2DTbl>(group, qncMinSpacing, layer->getNumber(), table, params, 1, 1);
  }
}

}  // namespace qnLefDef
