// The spacing rules of a routing layer: the minimum spacing as SPACING
// lines, ranges, length thresholds and spacing tables, the end-of-line,
// notch, same-net and influence spacing, and the table keys as LEF
// intervals.
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutLayer.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The purpose type of the rules that apply to every purpose.
constexpr int kAnyPurposeType = 9;

// False for a missing constraint, a missing value or another value type. It is the guard that
// makes the unchecked casts in intOf and table2Of valid, so test it, or the type itself, before
// calling either.
bool holds(const qnConstraint* c, qnUInt4 valueType) {
  return c && c->getValue() && c->getValue()->getType() == valueType;
}
// Casts without looking: the caller must already know that the constraint has an integer value.
int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }
const qnInt2DTbl& table2Of(const qnConstraint* c) { return static_cast<const qnInt2DTblValue*>(c->getValue())->get(); }

// Writers that index the last column as cols - 1 test this first, since the unsigned subtraction
// would wrap on a table without columns.
bool empty(const qnInt2DTbl& t) { return t.getNumRows() == 0 || t.getNumCols() == 0; }

}  // namespace

// --- intervals -------------------------------------------------------------------------------

int LefOutLayer::getLefIntervalBegin(const qnInt1DTbl& table, unsigned index) {
  const int key = table.getHeader(index);
  return key != 0 && table.getInterpolateType() == qncSnapDownExclusiveInterpolateType ? key + 1 : key;
}

// Upper bound that the key at index sets for the item before it, so range writers pass the index
// of the following item. Under inclusive snap-down a next key of 200 ends the range at 199; under
// exclusive snap-down the item at 200 starts at 201, and the range ends at 200.
int LefOutLayer::getLefIntervalEnd(const qnInt1DTbl& table, unsigned index) {
  const int key = table.getHeader(index);
  return key != 0 && table.getInterpolateType() == qncSnapDownInterpolateType ? key - 1 : key;
}

// The same rule for a table of two axes: axis 0 reads the row keys and the row interpolation, any
// other axis the column ones. The two axes may interpolate differently, so key and type have to
// come from the same axis.
int LefOutLayer::getLefIntervalBegin(const qnInt2DTbl& table, int axis, unsigned index) {
  const int key = axis == 0 ? table.getRowHeader(index) : table.getColHeader(index);
  const int interp = axis == 0 ? table.getRowInterpolateType() : table.getColInterpolateType();
  return key != 0 && interp == qncSnapDownExclusiveInterpolateType ? key + 1 : key;
}

int LefOutLayer::getLefIntervalEnd(const qnInt2DTbl& table, int axis, unsigned index) {
  const int key = axis == 0 ? table.getRowHeader(index) : table.getColHeader(index);
  const int interp = axis == 0 ? table.getRowInterpolateType() : table.getColInterpolateType();
  return key != 0 && interp == qncSnapDownInterpolateType ? key - 1 : key;
}

// --- the minimum spacing ---------------------------------------------------------------------

void LefOutLayer::initSpacingStyle() {
  const LefDefVersionEnum v = lefOut.getVersion();
  spacingTableStyle = v >= cLefDefVersion55 ? 1 : 0;
  const qnLayerConstraint* c = hardRule(foundry(), qncMinSpacing);
  int sameNet = 0;
  // Counts only when the parameter is present: a minimum spacing without qncSameNet leaves the
  // style alone, since intParam then fails.
  if (holds(c, qncIntValueType) && intParam(c, qncSameNet, sameNet) && sameNet != 1 && v <= cLefDefVersion56)
    spacingTableStyle = 0;
  // Either rule forces the line form at any version, unlike the tests around it, which stop
  // applying above 5.6.
  if (holds(c, qncInt1DTblValueType))
    spacingTableStyle = 0;
  else if (holds(hardRule(foundry(), qncMinInfluenceSpacing), qncInt2DTblValueType))
    spacingTableStyle = 0;
  // Kind 1 is the table that writeSpacing hands to writeSpacingRangeRange, which in this class
  // prints SPACING ... RANGE lines and no table.
  int kind = 0;
  if (holds(c, qncInt2DTblValueType) && intParam(c, qncSpacingTableKind, kind) && kind == 1 && v <= cLefDefVersion56)
    spacingTableStyle = 0;
}

// The layer's own constraints in the group's order: the work per layer does
// not grow with the layers.
void LefOutLayer::writeSpacing() {
  const qnTech* tech = lefOut.tech;
  qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(foundry(), layer->getNumber(),
                                                               qnLayerConstraintDef::get(qncMinSpacing)));
  while (const qnConstraint* c = it.getNextInGroup()) {
    if (!c->isHard()) continue;
    const qnUInt4 purpose = static_cast<const qnLayerConstraint*>(c)->getPurpose();
    if (purpose != qnLayerConstraint::noPurpose) {
      const qnPurpose* p = qnPurpose::find(tech, purpose);
      // A purpose number the technology does not know gives a null p and does not exclude the
      // constraint.
      if (p && static_cast<int>(p->getPurposeType()) != kAnyPurposeType) continue;
    }
    const qnValue* value = c->getValue();
    const qnUInt4 type = value ? static_cast<qnUInt4>(value->getType()) : 0;
    if (type == qncIntValueType) {
      // An integer with parameters is a conditional rule, such as the same-net spacing that
      // writeSameNetSpacing looks for, and must not be printed as the layer's general spacing.
      if (c->hasParams()) continue;
      lefOut.output("SPACING %s ;\n", uu(intOf(c)).c_str());
      return;
    }
    if (type == qncInt1DTblValueType) {
      if (c->hasParams()) continue;
      writeSpacingRange(static_cast<const qnInt1DTblValue*>(value)->get());
      return;
    }
    if (type == qncInt2DTblValueType) {
      const qnInt2DTbl& table = table2Of(c);
      // Without parameters a width-by-length table.
      int kind = 0;
      // A table that has parameters but no table kind is limited in a way this writer cannot
      // express, so the next constraint gets its chance.
      if (c->hasParams() && !intParam(c, qncSpacingTableKind, kind)) continue;
      switch (kind) {
        case 0:
          writeSpacingTable(table);
          return;
        case 1:
          writeSpacingRangeRange(table);
          return;
        case 2:
          writeSpacingTwoWidthPRL(table);
          return;
        default:
          // Continues the while loop, not the switch: an unknown kind is skipped like a foreign
          // parameter.
          continue;
      }
    }
    // Reached by a missing value or any other value type. Such a constraint still ends the search,
    // so later ones are not tried after the warning.
    lefOut.warn(LefDefError(50139, layerName, value ? value->getType().getName() : qnType().getName()));
    return;
  }
}

// A run of equal items is one range: it ends where the next different item
// begins, so a reader honouring range ends finds no gap in it.
void LefOutLayer::writeSpacingRange(const qnInt1DTbl& table) {
  const unsigned n = table.getNumItems();
  if (n == 0) return;
  lefOut.output("SPACING %s ;\n", uu(table.getValue(0)).c_str());
  for (unsigned i = 1; i < n; ++i) {
    const int v = table.getValue(i);
    // Not the start of a run: the line written at the run's first item already covers it.
    if (v == table.getValue(i - 1)) continue;
    unsigned next = i + 1;
    while (next < n && table.getValue(next) == v) ++next;
    const long long end = next < n ? getLefIntervalEnd(table, next) : openEnd();
    lefOut.output("SPACING %s", uu(v).c_str());
    lefOut.outNoIndent(" RANGE %s %s ;\n", uu(getLefIntervalBegin(table, i)).c_str(), uu(end).c_str());
  }
}

// The default value goes out as the general spacing, so cells equal to it need no line of their
// own. Axis 1 makes the column bounds come from the column keys.
void LefOutLayer::writeSpacingRangeRange(const qnInt2DTbl& table) {
  if (empty(table)) return;
  lefOut.output("SPACING %s ;\n", uu(table.getDefaultValue()).c_str());
  writeRangeBlocks(table, 1, table.getNumCols());
}

// A block of equal cells grows right along its row, then down in its last
// column; one RANGE stands for both where the row and column intervals
// share a begin or an end.
void LefOutLayer::writeRangeBlocks(const qnInt2DTbl& table, int colAxis, unsigned cols) {
  const unsigned rows = table.getNumRows();
  const int d = table.getDefaultValue();
  for (unsigned i = 0; i < rows; ++i) {
    for (unsigned j = 0; j < cols; ++j) {
      const int v = table.getValue(i, j);
      // Default cells are covered by the general SPACING line; a cell equal to its upper or left
      // neighbour does not start a block.
      if (v == d || (i > 0 && v == table.getValue(i - 1, j)) || (j > 0 && v == table.getValue(i, j - 1))) continue;
      const long long rb = getLefIntervalBegin(table, 0, i);
      const long long cb = getLefIntervalBegin(table, colAxis, j);
      unsigned jLast = j;
      while (jLast + 1 < cols && table.getValue(i, jLast + 1) == v) ++jLast;
      unsigned iNext = i + 1;
      while (iNext < rows && table.getValue(iNext, jLast) == v) ++iNext;
      const long long re = iNext < rows ? getLefIntervalEnd(table, 0, iNext) : openEnd();
      const long long ce = jLast + 1 < cols ? getLefIntervalEnd(table, colAxis, jLast + 1) : openEnd();
      lefOut.output("SPACING %s", uu(v).c_str());
      lefOut.outNoIndent(" RANGE %s %s", uu(rb).c_str(), uu(re).c_str());
      // One RANGE reads back as a square block: the second goes out unless
      // both of its ends are the first's.
      if (rb != cb || re != ce) lefOut.outNoIndent(" RANGE %s %s", uu(cb).c_str(), uu(ce).c_str());
      lefOut.outNoIndent(" ;\n");
      // Resumes behind the run; the loop's own increment steps to the first different cell.
      j = jLast;
    }
  }
}

// Rows are widths, columns are lengths. For keys 0, 200 by 0, 1000 with inclusive snap-down and
// values 100 120, 150 180 the lines are SPACING 120; 100 LENGTHTHRESHOLD 999; 150 LENGTHTHRESHOLD
// 999 RANGE 200 to the open end; and 180 with the same range and USELENGTHTHRESHOLD.
void LefOutLayer::writeSpacingThreshold(const qnInt2DTbl& table) {
  if (empty(table)) return;
  const unsigned rows = table.getNumRows();
  const unsigned cols = table.getNumCols();
  lefOut.output("SPACING %s ;\n", uu(table.getValue(0, cols - 1)).c_str());
  for (unsigned i = 0; i < rows; ++i) {
    bool threshold = false;
    for (unsigned j = 0; j < cols; ++j) {
      const bool last = j == cols - 1;
      // The last cell of row 0 is the general spacing, already written before the loop.
      if (i == 0 && last) continue;
      // Within a row, the last column of a run of equal values writes the line, because its
      // threshold is where the next value takes over.
      if (!last && table.getValue(i, j) == table.getValue(i, j + 1)) continue;
      lefOut.output("SPACING %s", uu(table.getValue(i, j)).c_str());
      if (!last) {
        lefOut.outNoIndent(" LENGTHTHRESHOLD %s", uu(getLefIntervalEnd(table, 1, j + 1)).c_str());
        threshold = true;
      }
      if (i > 0) {
        const long long end = i + 1 < rows ? getLefIntervalEnd(table, 0, i + 1) : openEnd();
        lefOut.outNoIndent(" RANGE %s %s", uu(getLefIntervalBegin(table, 0, i)).c_str(), uu(end).c_str());
        // Marks the row's unlimited value as subject to the thresholds written for the same width
        // range; a row without thresholds goes without it.
        if (last && threshold) lefOut.outNoIndent(" USELENGTHTHRESHOLD");
      }
      lefOut.outNoIndent(" ;\n");
    }
  }
}

// The first hard constraint of the type without parameters decides: if its value is not an
// integer, nothing is written and no later one is tried.
void LefOutLayer::doWriteSpacingSimple(qnLayerConstraintTypeEnum type) {
  qnConstraintInGroupIter it(
      qnLayerConstraint::getConstraints(foundry(), layer->getNumber(), qnLayerConstraintDef::get(type)));
  while (const qnConstraint* c = it.getNextInGroup()) {
    if (!c->isHard() || c->hasParams()) continue;
    if (holds(c, qncIntValueType)) lefOut.output("SPACING %s ;\n", uu(intOf(c)).c_str());
    return;
  }
}

// --- spacing tables --------------------------------------------------------------------------

void LefOutLayer::writeSpacingTable(const qnInt2DTbl& table) {
  if (spacingTableStyle == 0) {
    writeSpacingThreshold(table);
    return;
  }
  if (empty(table)) return;
  // Set only on the path that really prints a table. writeSpacingInfluenceTable refuses to write
  // without it, so writeSpacing has to come first.
  spacingTableWritten = 1;
  lefOut.output("SPACINGTABLE\n");
  lefOut.incIndent();
  lefOut.output("PARALLELRUNLENGTH ");
  for (unsigned k = 0; k < table.getNumCols(); ++k)
    lefOut.outNoIndent("%s ", uu(getLefIntervalEnd(table, 1, k), true).c_str());
  for (unsigned j = 0; j < table.getNumRows(); ++j) {
    lefOut.outNoIndent("\n");
    lefOut.output("WIDTH %s ", uu(getLefIntervalEnd(table, 0, j), true).c_str());
    for (unsigned k = 0; k < table.getNumCols(); ++k)
      lefOut.outNoIndent("%s ", uu(table.getValue(j, k), true).c_str());
  }
  lefOut.outNoIndent(";\n");
  lefOut.decIndent();
}

// The rows' keys stand for both widths; a table that is not square has no
// such reading and is refused as the 5.7 writer refuses it.
void LefOutLayer::writeSpacingTwoWidthPRL(const qnInt2DTbl& table) {
  if (empty(table)) return;
  const unsigned n = table.getNumRows();
  // Column j will be read with the key of row j, which needs as many rows as columns.
  if (table.getNumCols() != n) {
    lefOut.warn(LefDefError(50131, layerName));
    return;
  }
  // Both widths take the rows' keys: the column keys are the PRL values,
  // which this form cannot state.
  lefOut.output("SPACING %s ;\n", uu(table.getDefaultValue()).c_str());
  writeRangeBlocks(table, 0, n);
}

// Rows with no spacing above the largest one so far are left out: a WIDTH
// without WITHIN ... SPACING would not read back.
void LefOutLayer::writeSpacingInfluenceTable() {
  if (spacingTableStyle == 0) return;
  const qnLayerConstraint* c = hardRule(foundry(), qncMinProximitySpacing);
  if (!holds(c, qncInt2DTblValueType)) return;
  if (!spacingTableWritten) {
    lefOut.warn(LefDefError(50212, layerName));
    return;
  }
  const qnInt2DTbl& table = table2Of(c);
  // The heading waits for the first row that has something to say, so a table without usable rows
  // leaves no empty statement and no changed indent.
  bool opened = false;
  int largest = 0;
  for (unsigned i = 0; i < table.getNumRows(); ++i) {
    unsigned k = 0;
    while (k < table.getNumCols() && table.getValue(i, k) <= largest) ++k;
    if (k == table.getNumCols()) continue;
    if (!opened) {
      opened = true;
      lefOut.output("SPACINGTABLE INFLUENCE");
      lefOut.incIndent();
    }
    largest = table.getValue(i, k);
    lefOut.outNoIndent("\n");
    lefOut.output("WIDTH %s ", uu(getLefIntervalEnd(table, 0, i), true).c_str());
    lefOut.outNoIndent("WITHIN %s SPACING %s", uu(getLefIntervalEnd(table, 1, k), true).c_str(),
                       uu(largest, true).c_str());
  }
  if (!opened) return;
  lefOut.outNoIndent(" ;\n");
  lefOut.decIndent();
}

// --- influence, end-of-line, notch and same-net spacing --------------------------------------

// The keys as stored: the ranges' upper ends were not kept.
void LefOutLayer::writeSpacingInfluence() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinInfluenceSpacing);
  if (!holds(c, qncInt2DTblValueType)) return;
  const qnInt2DTbl& table = table2Of(c);
  int stub = 0;
  const bool hasStub = intParam(c, qncWidth, stub);
  const unsigned rows = table.getNumRows();
  for (unsigned i = 0; i < rows; ++i) {
    for (unsigned j = 0; j < table.getNumCols(); ++j) {
      const int v = table.getValue(i, j);
      if ((i > 0 && v == table.getValue(i - 1, j)) || (j > 0 && v == table.getValue(i, j - 1))) continue;
      // The end is one below the next row key whatever the interpolation type: row keys 200 and
      // 400 give RANGE 200 399. The last row runs to the open end.
      const long long end = i + 1 < rows ? table.getRowHeader(i + 1) - 1LL : openEnd();
      lefOut.output("SPACING %s RANGE %s %s INFLUENCE %s", uu(v).c_str(), uu(table.getRowHeader(i)).c_str(),
                    uu(end).c_str(), uu(table.getColHeader(j)).c_str());
      if (hasStub) lefOut.outNoIndent(" RANGE %s %s", uu(0).c_str(), uu(stub).c_str());
      lefOut.outNoIndent(" ;\n");
    }
  }
}

// One body for two forms: the native statement, and the same text quoted inside a LEF57_SPACING
// property. The end-of-line width and the WITHIN distance are both required; lacking either,
// nothing is written.
void LefOutLayer::writeEndOfLine(bool native) {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinEndOfLineSpacing);
  int width = 0;
  int within = 0;
  if (!holds(c, qncIntValueType) || !intParam(c, qncWidth, width) || !intParam(c, qncDistance, within)) return;
  lefOut.output("%sSPACING %s ENDOFLINE %s WITHIN %s", native ? "" : "PROPERTY LEF57_SPACING \"", uu(intOf(c)).c_str(),
                uu(width).c_str(), uu(within).c_str());
  int space = 0;
  int edgeWithin = 0;
  // The parallel-edge clause needs both numbers, and TWOEDGES is looked at only inside it, for a
  // count of exactly 2.
  if (intParam(c, qncParallelEdgeSpace, space) && intParam(c, qncParallelEdgeWithin, edgeWithin)) {
    lefOut.outNoIndent(" PARALLELEDGE %s WITHIN %s", uu(space).c_str(), uu(edgeWithin).c_str());
    int count = 0;
    if (intParam(c, qncParallelEdgeCount, count) && count == 2) lefOut.outNoIndent(" TWOEDGES");
  }
  // Has to match the opening chosen above: in the property form the first semicolon ends the
  // quoted rule, the quote closes the string, and the second semicolon ends the PROPERTY
  // statement.
  lefOut.outNoIndent(native ? " ;\n" : " ;\" ; # QN DATAMODEL 2\n");
}

void LefOutLayer::writeEndOfLineSpacing() { writeEndOfLine(false); }

// --- the 5.7 writer --------------------------------------------------------------------------

void LefOutLayer57::writeSpacing() {
  LefOutLayer::writeSpacing();
  writeSpacingSameNet();
  writeSpacingNotchLength();
  writeSpacingEndOfNotchWidth();
}

void LefOutLayer57::writeEndOfLineSpacing() { writeEndOfLine(true); }

// Writes the table whole instead of as RANGE lines. The columns get no keys of their own in the
// output, and the default value is not printed.
void LefOutLayer57::writeSpacingRangeRange(const qnInt2DTbl& table) {
  if (empty(table)) return;
  lefOut.output("SPACINGTABLE TWOWIDTHS");
  lefOut.incIndent();
  for (unsigned i = 0; i < table.getNumRows(); ++i) {
    lefOut.outNoIndent("\n");
    lefOut.output("WIDTH %s ", uu(getLefIntervalEnd(table, 0, i)).c_str());
    for (unsigned j = 0; j < table.getNumCols(); ++j) lefOut.outNoIndent("\t%s", uu(table.getValue(i, j)).c_str());
  }
  lefOut.outNoIndent(" ;\n");
  lefOut.decIndent();
}

// Unlike the base form this one can state the run lengths: row i carries the key of column i as
// its PRL, which is why the table must be square.
void LefOutLayer57::writeSpacingTwoWidthPRL(const qnInt2DTbl& table) {
  // Tested before emptiness, so a table with rows but no columns is reported, not silently
  // dropped.
  if (table.getNumRows() != table.getNumCols()) {
    lefOut.warn(LefDefError(50131, layerName));
    return;
  }
  if (empty(table)) return;
  lefOut.output("SPACINGTABLE TWOWIDTHS");
  lefOut.incIndent();
  for (unsigned i = 0; i < table.getNumRows(); ++i) {
    lefOut.outNoIndent("\n");
    lefOut.output("WIDTH %s", uu(getLefIntervalEnd(table, 0, i), true).c_str());
    // A column key of -1 means the row has no PRL clause. With keys -1 and 300 under inclusive
    // snap-down, row 0 has none and row 1 gets PRL 299.
    if (table.getColHeader(i) != -1) lefOut.outNoIndent(" PRL %s", uu(getLefIntervalEnd(table, 1, i), true).c_str());
    for (unsigned k = 0; k < table.getNumCols(); ++k)
      lefOut.outNoIndent(" %s", uu(table.getValue(i, k), true).c_str());
  }
  lefOut.outNoIndent(" ;\n");
  lefOut.decIndent();
}

void LefOutLayer57::writeSpacingNotchLength() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinNotchSpacing);
  int length = 0;
  if (holds(c, qncIntValueType) && intParam(c, qncNotchLength, length))
    lefOut.output("SPACING %s NOTCHLENGTH %s ;\n", uu(intOf(c)).c_str(), uu(length).c_str());
}

// All three parameters must be present, since the statement has no form here with one left out.
void LefOutLayer57::writeSpacingEndOfNotchWidth() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinEndOfNotchSpacing);
  int length = 0;
  int width = 0;
  int spacing = 0;
  if (holds(c, qncIntValueType) && intParam(c, qncNotchLength, length) && intParam(c, qncEndOfNotchWidth, width) &&
      intParam(c, qncNotchSpacing, spacing))
    lefOut.output("SPACING %s ENDOFNOTCHWIDTH %s NOTCHSPACING %s NOTCHLENGTH %s ;\n", uu(intOf(c)).c_str(),
                  uu(width).c_str(), uu(spacing).c_str(), uu(length).c_str());
}

// The first hard minimum spacing of the layer with exactly these
// parameters decides, whatever its value.
void LefOutLayer::writeSameNetSpacing(bool pgOnly) {
  qnArray<ConstraintParam> expected;
  expected.append(ConstraintParam{qncSameNet, 1, qncIntValueType});
  // The extra parameter keeps the two calls apart: the list for the plain rule does not match one
  // that also carries qncPGOnly.
  if (pgOnly) expected.append(ConstraintParam{qncPGOnly, 1, qncBooleanValueType});
  qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(foundry(), layer->getNumber(),
                                                               qnLayerConstraintDef::get(qncMinSpacing)));
  while (const qnConstraint* c = it.getNextInGroup()) {
    if (!c->isHard() || !LefDefBase::checkParams(c, expected)) continue;
    if (holds(c, qncIntValueType))
      lefOut.output("SPACING %s SAMENET%s ;\n", uu(intOf(c)).c_str(), pgOnly ? " PGONLY" : "");
    return;
  }
}

void LefOutLayer57::writeSpacingSameNet() {
  // The version is tested here too, so an older output gets no SAMENET line from this method.
  if (lefOut.getVersion() < cLefDefVersion57) return;
  writeSameNetSpacing(false);
  writeSameNetSpacing(true);
  int spacing = 0;
  // A separate constraint kind, looked up independently of the two parameter-based searches above.
  if (hardInt(foundry(), qncMinSameNetSpacing, spacing)) lefOut.output("SPACING %s SAMENET ;\n", uu(spacing).c_str());
}

}  // namespace qnLefDef
