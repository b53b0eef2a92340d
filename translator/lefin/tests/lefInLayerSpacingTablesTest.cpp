// The spacing tables' row and column operations, the 1-D table copy and
// merge, and the SPACINGTABLE statements: PARALLELRUNLENGTH as the minimum
// spacing, replaced only when a cell or key differs, and INFLUENCE as the
// proximity spacing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Checks the spacing tables at two levels: the table helpers called directly on small hand-made
// tables, and complete SPACINGTABLE statements read from LEF text. The direct tests cover finding
// or inserting a row or column, duplicating one, copying and merging 1-D tables, and testing
// ranges for continuity. The statement test compares the stored constraints and, where a table was
// read before, also checks that the same constraint object took the new value. Tables are compared
// as printed text, so keys, cells and default are all covered at once.
class LefInLayerSpacingTablesTest : public LayerRulesFixture {};

// rows x cols with the keys given and the cells numbered 1, 2, ... row by row.
qnInt2DTbl numbered(std::initializer_list<int> rows, std::initializer_list<int> cols) {
  // The default is 7 while the tables below have at most four cells, so a 7 in a result can come
  // from the default but not from a copied cell.
  qnInt2DTbl t(static_cast<qnUInt4>(rows.size()), static_cast<qnUInt4>(cols.size()), "r", "c", 7);
  qnUInt4 i = 0;
  for (int k : rows) t.setRowHeader(i++, k);
  qnUInt4 j = 0;
  for (int k : cols) t.setColHeader(j++, k);
  // Counting row by row makes the source of a copy readable: rows 10 and 30 with two columns hold
  // 1 2 and 3 4.
  int n = 0;
  for (i = 0; i < t.getNumRows(); ++i)
    for (j = 0; j < t.getNumCols(); ++j) t.setValue(i, j, ++n);
  return t;
}

// Pairs are appended in the order given, without sorting, so a test can pass keys out of order or
// repeated.
qnInt1DTbl items(std::initializer_list<std::pair<int, int>> entries) {
  qnInt1DTbl t(0, "w", 0);
  for (const auto& [k, v] : entries) t.append(k, v);
  return t;
}

}  // namespace

TEST_F(LefInLayerSpacingTablesTest, RowAndColumnOperationsCopyTheirNeighbour) {
  // No file is read in this test; the reader is needed just to call its table operations.
  LefInLayerDM4 reader(in);
  struct Row {
    const char* what;
    qnInt2DTbl table;
    // Changes the table in place and returns the index to compare. The duplicate operations have
    // no index to check, so their lambdas return a fixed 0.
    std::function<unsigned(qnInt2DTbl&)> op;
    unsigned index;
    std::string after;
  };
  // Looking up a missing key inserts it in ascending position. For key 20 in rows 10 and 30, the
  // new row goes to index 1 with the cells 1 2 of row 10, and row 30 moves to index 2. A key below
  // all has no row before it and copies the old first row instead.
  const Row rows[] = {
      {"an equal row key changes nothing", numbered({0, 30}, {0}),
       [&](qnInt2DTbl& t) { return reader.getRowIndex(t, 30); }, 1, "2d 'r' 'c' 111010 def 7 rows 0 30 cols 0: 1 2"},
      {"a row key below all copies the old first row", numbered({10, 30}, {0, 5}),
       [&](qnInt2DTbl& t) { return reader.getRowIndex(t, 5); }, 0,
       "2d 'r' 'c' 111010 def 7 rows 5 10 30 cols 0 5: 1 2 1 2 3 4"},
      {"a row key between copies the row before", numbered({10, 30}, {0, 5}),
       [&](qnInt2DTbl& t) { return reader.getRowIndex(t, 20); }, 1,
       "2d 'r' 'c' 111010 def 7 rows 10 20 30 cols 0 5: 1 2 1 2 3 4"},
      {"a row key above all copies the last row", numbered({10, 30}, {0, 5}),
       [&](qnInt2DTbl& t) { return reader.getRowIndex(t, 40); }, 2,
       "2d 'r' 'c' 111010 def 7 rows 10 30 40 cols 0 5: 1 2 3 4 3 4"},
      {"a column key below all copies the old first column", numbered({0, 1}, {10, 30}),
       [&](qnInt2DTbl& t) { return reader.getColIndex(t, 5); }, 0,
       "2d 'r' 'c' 111010 def 7 rows 0 1 cols 5 10 30: 1 1 2 3 3 4"},
      {"a column key between copies the column before", numbered({0, 1}, {10, 30}),
       [&](qnInt2DTbl& t) { return reader.getColIndex(t, 20); }, 1,
       "2d 'r' 'c' 111010 def 7 rows 0 1 cols 10 20 30: 1 1 2 3 3 4"},
      {"the first row and column of an empty table hold the default", numbered({}, {}),
       [&](qnInt2DTbl& t) {
         // The row goes in while the table has no columns, so there is nothing to copy; the column
         // added next gets the default 7 as its cell.
         reader.getRowIndex(t, 3);
         return reader.getColIndex(t, 4);
       },
       0, "2d 'r' 'c' 111010 def 7 rows 3 cols 4: 7"},
      {"duplicateCol(T, 1) of c0 c1 c2 gives c0 c1 c1 c2", numbered({0}, {10, 20, 30}),
       [&](qnInt2DTbl& t) {
         // The key is copied along with the cells, so 20 appears twice afterwards and the keys are
         // no longer distinct.
         reader.duplicateCol(t, 1);
         return 0u;
       },
       0, "2d 'r' 'c' 111010 def 7 rows 0 cols 10 20 20 30: 1 2 2 3"},
      {"duplicateRow(T, 0) of r0 r1 gives r0 r0 r1", numbered({10, 20}, {0, 5}),
       [&](qnInt2DTbl& t) {
         reader.duplicateRow(t, 0);
         return 0u;
       },
       0, "2d 'r' 'c' 111010 def 7 rows 10 10 20 cols 0 5: 1 2 1 2 3 4"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows are const and the operation modifies its argument, so it works on a copy.
    qnInt2DTbl t = r.table;
    // Has to come before the table comparison, because this call makes the change that the
    // comparison looks at.
    EXPECT_EQ(r.op(t), r.index);
    EXPECT_EQ(qnTechTest::table(t), r.after);
  }

  qnInt1DTbl from = items({{1, 10}, {3, 30}, {5, 50}});
  qnInt1DTbl to = items({{9, 90}});
  // The target's old item 9=90 disappears, and the item with key 3 is left out of the copy.
  reader.copyTable(from, to, 3);
  EXPECT_EQ(qnTechTest::table(to), "1d 'w' 110 def 0: 1=10 5=50");
  // A key the table does not hold leaves every item.
  reader.copyTable(from, to, 9);
  EXPECT_EQ(qnTechTest::table(to), "1d 'w' 110 def 0: 1=10 3=30 5=50");
  qnInt1DTbl first = items({{1, 10}, {3, 30}});
  qnInt1DTbl second = items({{3, 33}, {2, 20}, {2, 22}});
  qnInt1DTbl merged(0, "w", 0);
  // Items of the first table go in first and a key already present is skipped: 3=33 loses to 3=30,
  // and 2=22 to 2=20. The result keeps the order of arrival, 1 3 2, and is not sorted.
  reader.mergeTable(first, second, merged);
  EXPECT_EQ(qnTechTest::table(merged), "1d 'w' 110 def 0: 1=10 3=30 2=20");

  const int one = 1, two = 2;
  // The arguments are addresses of ints, the form a qsort comparison function takes.
  EXPECT_EQ(LefInLayer::intcmp(&one, &two), -1);
  EXPECT_EQ(LefInLayer::intcmp(&two, &two), 0);
  EXPECT_EQ(LefInLayer::intcmp(&two, &one), 1);
}

// The ranges are sorted and paired by rank: each minimum one above the
// maximum before it.
TEST_F(LefInLayerSpacingTablesTest, RangesAreContinuousWhenEachStartsAfterTheLast) {
  struct Row {
    std::initializer_list<int> mins;
    std::initializer_list<int> maxs;
    int continuous;
  };
  // Minima 21 and 0 with maxima 40 and 20 sort to 0-20 and 21-40, and 21 is 20 + 1, so they are
  // continuous. Starting at 22 leaves a gap and starting at 20 overlaps. A single range has no
  // predecessor, so even 30 to 10 passes, while unequal counts do not. In the last row, one above
  // the maximum does not fit an int, and the answer must still be 0.
  const Row rows[] = {
      {{}, {}, 1},
      {{30}, {10}, 1},
      {{21, 0}, {40, 20}, 1},
      {{0, 22}, {20, 40}, 0},
      {{0, 20}, {20, 40}, 0},
      {{0, 5}, {40, 20}, 0},
      {{0}, {20, 40}, 0},
      {{0, 2147483647}, {2147483647, 2147483647}, 0},
  };
  for (const Row& r : rows) {
    qnArray<int> mins, maxs;
    for (int v : r.mins) mins.append(v);
    for (int v : r.maxs) maxs.append(v);
    EXPECT_EQ(LefInLayer::isRangeContinuous(mins, maxs), r.continuous) << r.mins.size() << " ranges";
    // The call sorts the caller's own arrays, which is checked here for the minima. Order is not
    // asserted for unequal counts, and starting at 1 leaves nothing to compare for no range or
    // one.
    for (qnUInt4 k = 1; r.mins.size() == r.maxs.size() && k < mins.getNumElements(); ++k)
      EXPECT_LE(mins[k - 1], mins[k]);
  }
}

// SPACINGTABLE statements of layer m1, data model 1; `before` is read first.
TEST_F(LefInLayerSpacingTablesTest, SpacingTablesBecomeTwoDimensionalConstraints) {
  const char* const prl = "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.3 0.2 0.25 ;";
  // Keys above zero are stored one higher than their length: 0.3 micron is 300 units and becomes
  // 301, 0.5 becomes 501, and 0 stays 0. The default, 100, equals the first cell.
  const std::string prlStored =
      "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 100 rows 0 301 cols 0 "
      "501: 100 150 200 250\n";
  struct Row {
    const char* what;
    unsigned dbu;
    // Null when the row starts without an earlier table.
    const char* before;
    const char* rules;
    std::string stored;
    bool sameConstraint;  // the constraint `before` made holds the result
  };
  // Width 0.299 gives key 300, one below the stored 301, so the old table stays as it was. Width
  // 0.298 gives 299, two below, and the table is replaced. At 100 units per micron the same step
  // turns 1.5 into 151.
  const Row rows[] = {
      {"PARALLELRUNLENGTH", 1000, nullptr, prl, prlStored, false},
      {"a table that differs in one cell is set in place", 1000, prl,
       "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.3 0.2 0.26 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 100 rows 0 301 cols 0 "
       "501: 100 150 200 260\n",
       true},
      {"a stored key one above the new one is the same", 1000, prl,
       "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.299 0.2 0.25 ;", prlStored, true},
      {"a stored key two above is not", 1000, prl,
       "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.298 0.2 0.25 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 100 rows 0 299 cols 0 "
       "501: 100 150 200 250\n",
       true},
      {"the table takes the place of the plain spacing", 1000, nullptr,
       "SPACING 0.1 ; SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.15 WIDTH 0.3 0.2 0.25 ;", prlStored, false},
      {"INFLUENCE as the proximity spacing", 100, nullptr,
       "SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ; "
       "SPACINGTABLE INFLUENCE WIDTH 1.5 WITHIN 0.5 SPACING 0.5 WIDTH 3 WITHIN 1 SPACING 1 ;",
       "qnFoundryRules 8 minSpacing hard qncInt2DTblValueType 2d 'width' 'length' 001010 def 10 rows 0 cols 0: 10\n"
       "qnFoundryRules 14 minProximitySpacing hard qncInt2DTblValueType 2d 'width' 'distance' 001010 def 0 rows 151 "
       "301 cols 51 101: 50 50 50 100\n",
       false},
  };
  const qnLayerConstraintDef* minSpacing = qnLayerConstraintDef::get(qncMinSpacing);
  // Identifies the minimum spacing constraint by its ID, so that an update in place can be told
  // from a deletion followed by a new constraint with equal text.
  const auto spacingId = [&] {
    const qnLayerConstraint* c = qnLayerConstraint::find(savedTech()->getFoundryRules(), 0, minSpacing, 1);
    return c ? qnTechTest::str(c->getID()) : std::string("none");
  };
  options.dataModel = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const auto text = [&](const char* rules) {
      return header(r.dbu) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; " + rules + " END m1\nEND LIBRARY\n";
    };
    std::string before;
    // Both texts go into the same library, with no removal in between, so the second run meets the
    // constraint made by the first. The ID must be taken before that second run.
    if (r.before) {
      EXPECT_EQ(runText(text(r.before)), 0u) << thrownText;
      before = spacingId();
    }
    EXPECT_EQ(runText(text(r.rules)), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(stored("m1"), r.stored);
    // Rows without an earlier table have no ID to compare. A missing constraint would give "none",
    // but the stored text checked just above already requires one.
    if (r.sameConstraint) {
      EXPECT_EQ(spacingId(), before);
    }
    // Without this, a row meant to start with no table would find the previous row's minimum
    // spacing.
    removeLibs({"mylib"});
  }
}
