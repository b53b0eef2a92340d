// The minimum spacing of a routing layer from its SPACING statements: the
// plain, RANGE, RANGE ... RANGE and LENGTHTHRESHOLD forms merge into one hard
// qncMinSpacing, an integer, a 1-D table by width or a 2-D table (width by
// length, width by width from data model 2, two widths by length from data
// model 4). The other SPACING forms are read by the spacing rule steps.
#include <algorithm>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

enum LefInSpacingMsgId : unsigned { cRangesNotContinuous = 50148 };

// Entries that the end-of-line, notch, same-net and influence steps read.
bool isOtherSpacingForm(const lefiLayer& l, int i) {
  return l.hasSpacingRangeInfluence(i) || l.hasSpacingEndOfLine(i) || l.hasSpacingSamenet(i) ||
         l.hasSpacingNotchLength(i) || l.hasSpacingEndOfNotchWidth(i);
}

void addOnce(qnArray<int>& values, int v) {
  if (!values.contains(v)) values.append(v);
}

// The header span of one RANGE: its minimum and the start of what follows it.
struct RangeKeys {
  int lo;
  int hi;
};

// The header spans of the ranges and the blocks they fill, shared by the
// width by width and the two widths by length tables; `take` chooses the
// entries. The headers go on both axes.
template <class Take>
void fillRangeBlocks(LefInLayer& reader, LefIn& in, const lefiLayer& l, qnInt2DTbl& table, Take take) {
  const auto first = [&](int i) {
    return RangeKeys{in.uuToDBU(l.spacingRangeMin(i)), reader.incNonzeroVal(in.uuToDBU(l.spacingRangeMax(i)))};
  };
  const auto second = [&](int i) {
    return RangeKeys{in.uuToDBU(l.spacingRangeRangeMin(i)),
                     reader.incNonzeroVal(in.uuToDBU(l.spacingRangeRangeMax(i)))};
  };
  const auto addKeys = [&](RangeKeys k) {
    reader.getRowIndex(table, k.lo);
    reader.getRowIndex(table, k.hi);
    reader.getColIndex(table, k.lo);
    reader.getColIndex(table, k.hi);
  };
  const auto fill = [&](RangeKeys rows, RangeKeys cols, int spacing) {
    const unsigned rowEnd = reader.getRowIndex(table, rows.hi);
    const unsigned colBegin = reader.getColIndex(table, cols.lo);
    const unsigned colEnd = reader.getColIndex(table, cols.hi);
    for (unsigned r = reader.getRowIndex(table, rows.lo); r < rowEnd; ++r)
      for (unsigned c = colBegin; c < colEnd; ++c) table.setValue(r, c, spacing);
  };
  const auto isRange = [&](int i) { return l.hasSpacingRange(i) && !l.hasSpacingRangeInfluence(i) && take(i); };
  const int n = l.numSpacing();
  for (int i = 0; i < n; ++i) {
    if (!isRange(i)) continue;
    addKeys(first(i));
    if (l.hasSpacingRangeRange(i)) addKeys(second(i));
  }
  for (int i = 0; i < n; ++i)
    if (isRange(i) && !l.hasSpacingRangeRange(i)) fill(first(i), first(i), in.uuToDBU(l.spacing(i)));
  // Two ranges after all single ones, in both orders of the wires.
  for (int i = 0; i < n; ++i) {
    if (!isRange(i) || !l.hasSpacingRangeRange(i)) continue;
    const int spacing = in.uuToDBU(l.spacing(i));
    fill(first(i), second(i), spacing);
    fill(second(i), first(i), spacing);
  }
}

}  // namespace

int LefInLayer::intcmp(const int* a, const int* b) { return *a > *b ? 1 : *a == *b ? 0 : -1; }

int LefInLayer::isRangeContinuous(qnArray<int>& minimums, qnArray<int>& maximums) {
  if (minimums.getNumElements() != maximums.getNumElements()) return 0;
  const auto ascending = [](const int& a, const int& b) { return intcmp(&a, &b) < 0; };
  std::sort(minimums.begin(), minimums.end(), ascending);
  std::sort(maximums.begin(), maximums.end(), ascending);
  for (qnUInt4 k = 1; k < minimums.getNumElements(); ++k)
    if (static_cast<long long>(minimums[k]) != static_cast<long long>(maximums[k - 1]) + 1) return 0;
  return 1;
}

void LefInLayer::parseSpacing() {
  const int width = lefIn.getLayerWidth(lefIn.getFoundryRules(), layer->getNumber());
  int defaultSpacing = 0;
  qnArray<int> rangeMins, rangeMaxs, twoRangeMins, twoRangeMaxs;
  bool hasRange = false, hasTwoRange = false, hasThreshold = false;
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    if (isOtherSpacingForm(*lefLayer, i)) continue;
    if (lefLayer->hasSpacingLengthThreshold(i)) {
      // The length-threshold builder reads it again.
      hasThreshold = true;
    } else if (lefLayer->hasSpacingRangeRange(i)) {
      const int min1 = lefIn.uuToDBU(lefLayer->spacingRangeMin(i));
      const int min2 = lefIn.uuToDBU(lefLayer->spacingRangeRangeMin(i));
      addOnce(twoRangeMins, min1);
      addOnce(twoRangeMins, min2);
      addOnce(twoRangeMaxs, lefIn.uuToDBU(lefLayer->spacingRangeMax(i)));
      addOnce(twoRangeMaxs, lefIn.uuToDBU(lefLayer->spacingRangeRangeMax(i)));
      hasTwoRange = true;
      if (min1 <= width && min2 <= width) defaultSpacing = lefIn.uuToDBU(lefLayer->spacing(i));
    } else if (lefLayer->hasSpacingRange(i)) {
      const int min = lefIn.uuToDBU(lefLayer->spacingRangeMin(i));
      addOnce(rangeMins, min);
      addOnce(rangeMaxs, lefIn.uuToDBU(lefLayer->spacingRangeMax(i)));
      hasRange = true;
      if (min <= width) defaultSpacing = lefIn.uuToDBU(lefLayer->spacing(i));
    } else {
      defaultSpacing = lefIn.uuToDBU(lefLayer->spacing(i));
    }
  }
  if (hasTwoRange && !isRangeContinuous(twoRangeMins, twoRangeMaxs))
    lefIn.warn(LefDefError(cRangesNotContinuous, lefLayer->name()));
  if (hasRange && !isRangeContinuous(rangeMins, rangeMaxs))
    lefIn.warn(LefDefError(cRangesNotContinuous, lefLayer->name()));

  // The builders take the spacing at width 0 as it was handed on: an
  // unsigned that they read back as the int it came from.
  const unsigned handed = static_cast<unsigned>(defaultSpacing);
  if (hasThreshold) {
    if (hasTwoRange)
      parseSpacingTwoRangePRL(handed);
    else
      parseSpacingRangePRL(handed);
  } else if (hasTwoRange) {
    parseSpacingTwoRange(handed);
  } else if (hasRange) {
    parseSpacingRange(handed);
  } else if (defaultSpacing > 0) {
    qnConstraintGroup* group = minSpacingGroup(lefIn);
    lefIn.set<qnIntValue, int>(group, qncMinSpacing, layer->getNumber(), defaultSpacing, qnArray<ConstraintParam>(), 1,
                               1);
  }
}

void LefInLayer::parseSpacingRange(unsigned handed) {
  const int defaultSpacing = static_cast<int>(handed);
  qnInt1DTbl table(0, "width", defaultSpacing, qncSnapDownInterpolateType, qncLinearExtrapolateType,
                   qncSnapExtrapolateType);
  table.append(0, defaultSpacing);
  for (int i = 0; i < lefLayer->numSpacing(); ++i) {
    // The first range of a RANGE ... RANGE entry counts too; a later entry
    // of the same minimum wins, also over key 0.
    if (lefLayer->hasSpacingRangeInfluence(i) || !lefLayer->hasSpacingRange(i)) continue;
    const int key = lefIn.uuToDBU(lefLayer->spacingRangeMin(i));
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    setAscending(table, key, spacing);
  }
  qnConstraintGroup* group = minSpacingGroup(lefIn);
  lefIn.set<qnInt1DTblValue, qnInt1DTbl>(group, qncMinSpacing, layer->getNumber(), table, qnArray<ConstraintParam>(), 1,
                                         1);
}

// Below data model 4 two ranges with a length threshold make the width by
// length table; below data model 2 two ranges make the 1-D table.
void LefInLayer::parseSpacingTwoRange(unsigned defaultSpacing) { parseSpacingRange(defaultSpacing); }
void LefInLayer::parseSpacingTwoRangePRL(unsigned defaultSpacing) { parseSpacingRangePRL(defaultSpacing); }

void LefInLayer::parseSpacingRangePRL(unsigned handed) {
  const int defaultSpacing = static_cast<int>(handed);
  qnInt2DTbl table = spacingTable("width", "length", defaultSpacing);
  const unsigned row0 = getRowIndex(table, 0);
  table.setValue(row0, getColIndex(table, 0), defaultSpacing);
  const int n = lefLayer->numSpacing();
  const auto isRangeRow = [&](int i) { return lefLayer->hasSpacingRange(i) && !lefLayer->hasSpacingRangeInfluence(i); };
  const auto thresholdCol = [&](int i) {
    return getColIndex(table, incNonzeroVal(lefIn.uuToDBU(lefLayer->spacingLengthThreshold(i))));
  };
  for (int i = 0; i < n; ++i) {
    if (lefLayer->hasSpacingLengthThreshold(i)) thresholdCol(i);
    if (isRangeRow(i)) getRowIndex(table, lefIn.uuToDBU(lefLayer->spacingRangeMin(i)));
  }
  // A range's spacing holds for every run length of its widths.
  for (int i = 0; i < n; ++i) {
    if (!isRangeRow(i)) continue;
    const unsigned r = getRowIndex(table, lefIn.uuToDBU(lefLayer->spacingRangeMin(i)));
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    for (unsigned c = 0; c < table.getNumCols(); ++c) table.setValue(r, c, spacing);
  }
  // A threshold's spacing holds for the run lengths up to it.
  for (int i = 0; i < n; ++i) {
    if (!lefLayer->hasSpacingLengthThreshold(i) || lefLayer->hasSpacingLengthThresholdRange(i)) continue;
    const unsigned end = thresholdCol(i);
    const int spacing = lefIn.uuToDBU(lefLayer->spacing(i));
    for (unsigned c = 0; c < end; ++c) table.setValue(0, c, spacing);
  }
  // A USELENGTHTHRESHOLD range takes the thresholds that apply to its
  // minimum, each beyond the columns filled before.
  for (int i = 0; i < n; ++i) {
    if (!lefLayer->hasSpacingRangeUseLengthThreshold(i)) continue;
    const double min = lefLayer->spacingRangeMin(i);
    const unsigned r = getRowIndex(table, lefIn.uuToDBU(min));
    unsigned k = 0;
    for (int j = 0; j < n; ++j) {
      if (!lefLayer->hasSpacingLengthThreshold(j)) continue;
      if (lefLayer->hasSpacingLengthThresholdRange(j) &&
          !(lefLayer->spacingLengthThresholdRangeMin(j) <= min && min <= lefLayer->spacingLengthThresholdRangeMax(j)))
        continue;
      const unsigned c = thresholdCol(j);
      if (k >= c) continue;
      const int spacing = lefIn.uuToDBU(lefLayer->spacing(j));
      for (unsigned x = k; x < c; ++x) table.setValue(r, x, spacing);
      k = c;
    }
  }
  qnConstraintGroup* group = minSpacingGroup(lefIn);
  lefIn.set<qnInt2DTblValue, qnInt2DTbl>(group, qncMinSpacing, layer->getNumber(), table, qnArray<ConstraintParam>(), 1,
                                         1);
}

void LefInLayerDM2::parseSpacingTwoRange(unsigned handed) {
  const int defaultSpacing = static_cast<int>(handed);
  qnInt2DTbl table = spacingTable("width", "width", defaultSpacing);
  const unsigned row0 = getRowIndex(table, 0);
  table.setValue(row0, getColIndex(table, 0), defaultSpacing);
  fillRangeBlocks(*this, lefIn, *lefLayer, table, [](int) { return true; });
  if (!lefLayer->hasMaxwidth()) {
    // The last headers only end the ranges before them.
    if (table.getNumCols()) table.setNumCols(table.getNumCols() - 1);
    if (table.getNumRows()) table.setNumRows(table.getNumRows() - 1);
  } else {
    // Widths beyond MAXWIDTH do not occur: the headers above it go.
    const int maxWidth = lefIn.uuToDBU(lefLayer->maxwidth());
    const auto kept = [&](qnUInt4 count, auto header) {
      if (count == 0 || header(0) > maxWidth) return qnUInt4(0);
      qnUInt4 k = 1;
      while (k < count && header(k) <= maxWidth) ++k;
      return k;
    };
    table.setNumRows(kept(table.getNumRows(), [&](qnUInt4 i) { return table.getRowHeader(i); }));
    table.setNumCols(kept(table.getNumCols(), [&](qnUInt4 j) { return table.getColHeader(j); }));
  }
  setWidthsTableConstraint(table, 1);
}

void LefInLayerDM4::parseSpacingTwoRangePRL(unsigned handed) {
  const int defaultSpacing = static_cast<int>(handed);
  qnInt2DTbl table = spacingTable("twoWidths", "length", defaultSpacing);
  const unsigned row0 = getRowIndex(table, 0);
  table.setValue(row0, getColIndex(table, 0), defaultSpacing);
  const lefiLayer& l = *lefLayer;
  fillRangeBlocks(*this, lefIn, l, table, [&](int i) { return !l.hasSpacingLengthThreshold(i); });
  for (unsigned c = 0; c < table.getNumCols(); ++c) table.setColHeader(c, -1);
  const int n = l.numSpacing();
  for (int i = 0; i < n; ++i) {
    if (!l.hasSpacingRangeUseLengthThreshold(i) || l.hasSpacingRangeInfluence(i) || l.hasSpacingLengthThreshold(i) ||
        l.hasSpacingRangeRange(i))
      continue;
    const unsigned r = getRowIndex(table, lefIn.uuToDBU(l.spacingRangeMin(i)));
    getRowIndex(table, incNonzeroVal(lefIn.uuToDBU(l.spacingRangeMax(i))));
    unsigned k = 0;
    // Row r stays where it is: only the first threshold fills cells, each
    // one adds a copy of row and column r and sets the column's length.
    for (int j = 0; j < n; ++j) {
      if (!l.hasSpacingLengthThreshold(j)) continue;
      duplicateRow(table, r);
      duplicateCol(table, r);
      table.setColHeader(r, incNonzeroVal(lefIn.uuToDBU(l.spacingLengthThreshold(j))));
      if (k >= r) continue;
      const int spacing = lefIn.uuToDBU(l.spacing(j));
      for (unsigned x = k; x < r; ++x) {
        table.setValue(x, r, spacing);
        table.setValue(r, x, spacing);
      }
      k = r;
    }
  }
  if (table.getNumRows()) table.setNumRows(table.getNumRows() - 1);
  if (table.getNumCols()) table.setNumCols(table.getNumCols() - 1);
  setWidthsTableConstraint(table, 2);
}

}  // namespace qnLefDef
