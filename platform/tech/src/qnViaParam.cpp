// The parameters of generated vias and their cut pattern.

#include "qnTechImpl.h"

#include <functional>

namespace Quillon_4 {

// Row-major index into the pattern: with 2 rows and 3 columns, cell (1, 2) is 1 * 3 + 2 = 5.
// Reader and writer of the pattern both come through here, so indices are held to the counts even
// while no pattern is stored.
qnUInt4 qnViaParam::cell(qnUInt4 row, qnUInt4 col) const {
  if (row >= cutRows) qnThrowIndexError(row, cutRows);
  if (col >= cutColumns) qnThrowIndexError(col, cutColumns);
  return row * cutColumns + col;
}

// Cuts that exist before and after keep their row and column, new ones start as present, and the
// rest are dropped. The counts must be assigned last, because cell() still has to index the old
// layout during the copy.
void qnViaParam::reshape(qnUInt4 rows, qnUInt4 cols) {
  if (!pattern.empty()) {
    std::vector<unsigned char> next(std::size_t(rows) * cols, 1);
    for (qnUInt4 r = 0; r < rows && r < cutRows; ++r)
      for (qnUInt4 c = 0; c < cols && c < cutColumns; ++c) next[std::size_t(r) * cols + c] = pattern[cell(r, c)];
    pattern.swap(next);  // an empty array keeps no pattern
  }
  cutRows = rows;
  cutColumns = cols;
}

void qnViaParam::setCutColumns(qnUInt4 n) {
  reshape(cutRows, n);
  nonDefault |= 1u << cutColumnsField;
}

void qnViaParam::setCutRows(qnUInt4 n) {
  reshape(n, cutColumns);
  nonDefault |= 1u << cutRowsField;
}

int qnViaParam::getCutPatternVal(qnUInt4 row, qnUInt4 col) const {
  const qnUInt4 i = cell(row, col);
  return pattern.empty() ? 1 : pattern[i];
}

// The array is only made at the first write, filled with ones so that the other cuts stay present.
void qnViaParam::setCutPatternVal(qnUInt4 row, qnUInt4 col, int present) {
  const qnUInt4 i = cell(row, col);
  if (pattern.empty()) pattern.assign(std::size_t(cutRows) * cutColumns, 1);
  pattern[i] = present ? 1 : 0;
  nonDefault |= 1u << cutPatternField;
}

// nonDefault is left out: a parameter set explicitly to its default equals one never set.
bool qnViaParam::operator==(const qnViaParam& o) const {
  if (cutLayer != o.cutLayer || cutWidth != o.cutWidth || cutHeight != o.cutHeight || !(cutSpacing == o.cutSpacing) ||
      !(layer1Enc == o.layer1Enc) || !(layer2Enc == o.layer2Enc) || !(implant1Enc == o.implant1Enc) ||
      !(implant2Enc == o.implant2Enc) || !(layer1Offset == o.layer1Offset) || !(layer2Offset == o.layer2Offset) ||
      !(originOffset == o.originOffset) || cutColumns != o.cutColumns || cutRows != o.cutRows)
    return false;
  if (pattern.empty() && o.pattern.empty()) return true;
  // A missing pattern counts as every cut present.
  for (std::size_t i = 0, n = std::size_t(cutRows) * cutColumns; i < n; ++i)
    if ((pattern.empty() ? 1 : pattern[i]) != (o.pattern.empty() ? 1 : o.pattern[i])) return false;
  return true;
}

std::size_t qnViaParam::hash() const {
  std::size_t h = 0;
  auto mix = [&h](std::uint64_t v) { h = (h ^ std::hash<std::uint64_t>()(v)) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; };
  // Going through 32 bits first keeps a negative y from sign-extending over the half that holds x.
  auto vector = [&mix](const qnVector& v) { mix((std::uint64_t(std::uint32_t(v.x())) << 32) | std::uint32_t(v.y())); };
  mix(cutLayer);
  mix((std::uint64_t(cutWidth) << 32) | cutHeight);
  for (const qnVector* v : {&cutSpacing, &layer1Enc, &layer2Enc, &implant1Enc, &implant2Enc, &layer1Offset,
                            &layer2Offset, &originOffset})
    vector(*v);
  mix((std::uint64_t(cutColumns) << 32) | cutRows);
  // Only missing cuts count, so a pattern with every cut present hashes as none.
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (!pattern[i]) mix(i);
  return h;
}

}  // namespace Quillon_4
