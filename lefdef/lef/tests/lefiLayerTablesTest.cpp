// The layer's table objects: spacing tables, ORTHOGONAL, antenna models with
// their PWL tables, and AC and DC current densities, built as the grammar does.
#include "lefiLayerTables.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefTestSupport.hpp"
#include "lefiLayer.hpp"

namespace LefDefParser {
namespace {

using LayerTablesTest = LefReaderTest;

// Builds a table from pairs of diffusion and ratio. Whoever gets the pointer must see to its
// release: setAntennaPWL takes it over, while a test that keeps the table has to destroy and free
// it.
lefiAntennaPWL* table(std::initializer_list<std::pair<double, double>> pairs) {
  lefiAntennaPWL* t = lefiAntennaPWL::create();
  for (auto [diffusion, ratio] : pairs) t->addAntennaPWL(diffusion, ratio);
  return t;
}

// One antenna model as "OXIDEn:rule=value,..." in the getters' order.
std::string describe(const lefiAntennaModel* m) {
  // The parts are joined by single spaces, for example "OXIDE1 AR=100". A rule that is not set
  // adds nothing, so comparing the whole string also proves that no other rule was set.
  std::string out = m->antennaOxide() ? m->antennaOxide() : "(none)";
  // The has-flag decides and not the value. The %g format drops trailing zeros, so 100 prints as
  // "100".
  auto value = [&](int has, const char* name, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    if (has) out += std::string(" ") + name + "=" + text;
  };
  // A table is shown only by its number of pairs, as in "DAR=PWL2". It uses the same label as the
  // plain value of the rule, so a model holding both would show the label twice.
  auto pwl = [&](const char* name, const lefiAntennaPWL* t) {
    if (t) out += std::string(" ") + name + "=PWL" + std::to_string(t->numPWL());
  };
  value(m->hasAntennaAreaRatio(), "AR", m->antennaAreaRatio());
  value(m->hasAntennaDiffAreaRatio(), "DAR", m->antennaDiffAreaRatio());
  pwl("DAR", m->antennaDiffAreaRatioPWL());
  value(m->hasAntennaCumAreaRatio(), "CAR", m->antennaCumAreaRatio());
  value(m->hasAntennaCumDiffAreaRatio(), "CDAR", m->antennaCumDiffAreaRatio());
  pwl("CDAR", m->antennaCumDiffAreaRatioPWL());
  value(m->hasAntennaAreaFactor(), "AF", m->antennaAreaFactor());
  if (m->hasAntennaAreaFactorDUO()) out += " AF-DUO";
  value(m->hasAntennaSideAreaRatio(), "SAR", m->antennaSideAreaRatio());
  value(m->hasAntennaDiffSideAreaRatio(), "DSAR", m->antennaDiffSideAreaRatio());
  pwl("DSAR", m->antennaDiffSideAreaRatioPWL());
  value(m->hasAntennaCumSideAreaRatio(), "CSAR", m->antennaCumSideAreaRatio());
  value(m->hasAntennaCumDiffSideAreaRatio(), "CDSAR", m->antennaCumDiffSideAreaRatio());
  pwl("CDSAR", m->antennaCumDiffSideAreaRatioPWL());
  value(m->hasAntennaSideAreaFactor(), "SAF", m->antennaSideAreaFactor());
  if (m->hasAntennaSideAreaFactorDUO()) out += " SAF-DUO";
  if (m->hasAntennaCumRoutingPlusCut()) out += " CUMROUTINGPLUSCUT";
  value(m->hasAntennaGatePlusDiff(), "GPD", m->antennaGatePlusDiff());
  value(m->hasAntennaAreaMinusDiff(), "AMD", m->antennaAreaMinusDiff());
  pwl("ADR", m->antennaAreaDiffReducePWL());
  return out;
}

// The models are listed by index, so the order in the result is the order in which the layer
// stores them.
std::vector<std::string> models(const lefiLayer& layer) {
  std::vector<std::string> out;
  for (int i = 0; i < layer.numAntennaModel(); ++i) out.push_back(describe(layer.antennaModel(i)));
  return out;
}

TEST_F(LayerTablesTest, AntennaModels) {
  struct Row {
    const char* name;
    std::function<void(lefiLayer&)> statements;
    std::vector<std::string> models;
  };
  // The first row shows that a rule given before any model goes to an OXIDE1 model that the layer
  // makes by itself.
  const std::vector<Row> rows = {
      {"rules before any ANTENNAMODEL", [](lefiLayer& l) { l.setAntennaAreaRatio(100); }, {"OXIDE1 AR=100"}},
      {"OXIDE3 alone",
       [](lefiLayer& l) {
         // Model 3 brings empty models 1 and 2 with it, so that index i holds oxide i + 1. The
         // rule that follows goes to model 3 alone.
         l.addAntennaModel(3);
         l.setAntennaCumAreaRatio(5);
       },
       {"OXIDE1", "OXIDE2", "OXIDE3 CAR=5"}},
      {"a repeated model starts over",
       [](lefiLayer& l) {
         l.addAntennaModel(2);
         l.setAntennaAreaRatio(1);
         l.setAntennaPWL(lefiAntennaDiffAreaRatioE, table({{0, 1}, {1, 2}}));
         // Giving model 2 again drops its area ratio and its table, so only the side area ratio
         // set afterwards is left.
         l.addAntennaModel(2);
         l.setAntennaSideAreaRatio(2);
       },
       {"OXIDE1", "OXIDE2 SAR=2"}},
      {"models stay in oxide order",
       [](lefiLayer& l) {
         l.addAntennaModel(2);
         l.setAntennaAreaRatio(2);
         // Model 1 already exists, empty, because model 2 came first. This call makes it the
         // current one, and the ratio 1 lands there and not in model 2.
         l.addAntennaModel(1);
         l.setAntennaAreaRatio(1);
       },
       {"OXIDE1 AR=1", "OXIDE2 AR=2"}},
      {"selectors of the generic setters",
       [](lefiLayer& l) {
         // The selector picks the field. The four numbers differ, so a value stored under the
         // wrong rule shows in the expected text.
         l.setAntennaValue(lefiAntennaDiffAreaRatioE, 1);
         l.setAntennaValue(lefiAntennaCumDiffAreaRatioE, 3);
         l.setAntennaValue(lefiAntennaDiffSideAreaRatioE, 6);
         l.setAntennaValue(lefiAntennaCumDiffSideAreaRatioE, 8);
         l.setAntennaValue(lefiAntennaAreaFactorE, 99);  // no value of that selector
         l.setAntennaAreaFactor(4);
         // Only the two area factors have a DUO flag, so of the three selectors tried here the
         // last one changes nothing.
         l.setAntennaDUO(lefiAntennaAreaFactorE);
         l.setAntennaSideAreaFactor(9);
         l.setAntennaDUO(lefiAntennaSideAreaFactorE);
         l.setAntennaDUO(lefiAntennaDiffAreaRatioE);  // nothing
       },
       {"OXIDE1 DAR=1 CDAR=3 AF=4 AF-DUO DSAR=6 CDSAR=8 SAF=9 SAF-DUO"}},
      {"PWL tables and the 5.7 rules",
       [](lefiLayer& l) {
         l.addAntennaModel(1);
         l.setAntennaPWL(lefiAntennaDiffAreaRatioE, table({{0, 1}}));
         l.setAntennaPWL(lefiAntennaCumDiffAreaRatioE, table({{0, 1}, {2, 3}}));
         l.setAntennaPWL(lefiAntennaDiffSideAreaRatioE, table({{0, 1}}));
         l.setAntennaPWL(lefiAntennaCumDiffSideAreaRatioE, table({{0, 1}}));
         l.setAntennaPWL(lefiAntennaAreaDiffReducePwlE, table({{0, 1}, {2, 3}, {4, 5}}));
         l.setAntennaPWL(lefiAntennaDiffAreaRatioE, table({{0, 1}, {1, 1}}));  // replaces the first
         // The area factor has no table to fill. The setter has been given the pointer all the
         // same, so it must free the table rather than leave it to the caller.
         l.setAntennaPWL(lefiAntennaAreaFactorE, table({{0, 1}}));             // released at once
         l.setAntennaCumRoutingPlusCut();
         l.setAntennaGatePlusDiff(2);
         l.setAntennaAreaMinusDiff(3);
       },
       {"OXIDE1 DAR=PWL2 CDAR=PWL2 DSAR=PWL1 CDSAR=PWL1 CUMROUTINGPLUSCUT GPD=2 AMD=3 ADR=PWL3"}},
  };
  lefiLayer layer;  // one object for every row, as in a read
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The name starts a new layer and removes the models of the row before. Otherwise the first
    // row's OXIDE1 would show up in the rows after it.
    layer.setName("M1");
    row.statements(layer);
    EXPECT_EQ(models(layer), row.models);
  }
  layer.setName("M2");
  EXPECT_EQ(layer.numAntennaModel(), 0);
}

TEST_F(LayerTablesTest, AntennaPwlTableAnswersZeroOutsideItself) {
  lefiAntennaPWL* t = table({{1, 2}, {3, 4}, {5, 6}});  // grows past its first two pairs
  EXPECT_EQ(t->numPWL(), 3);
  EXPECT_EQ(t->PWLdiffusion(2), 5);
  EXPECT_EQ(t->PWLratio(0), 2);
  // An index outside the table answers 0 without a message, unlike the checked MINSTEP getters of
  // the layer. The check on errors at the end covers both bad calls.
  EXPECT_EQ(t->PWLdiffusion(-1), 0);
  EXPECT_EQ(t->PWLratio(3), 0);
  t->clear();
  EXPECT_EQ(t->numPWL(), 0);
  // No layer took this table over, so the test ends its life in two steps: Destroy for what it
  // holds, then lefFree for the table itself.
  t->Destroy();
  lefFree(t);
  EXPECT_EQ(errors, "");
}

// The tables a layer's models held come back, emptied, from newAntennaPWL: at
// the next layer and when a model is given again.
TEST_F(LayerTablesTest, PwlTablesOfEarlierLayersAreReused) {
  lefiLayer layer;
  // One call stands for one complete layer: two tables with five pairs each, then the model given
  // again with a single table.
  auto fill = [&layer](const char* name) {
    layer.setName(name);
    for (lefiAntennaEnum kind : {lefiAntennaDiffAreaRatioE, lefiAntennaCumDiffAreaRatioE}) {
      lefiAntennaPWL* t = layer.newAntennaPWL();
      EXPECT_EQ(t->numPWL(), 0);
      // Five pairs are more than the two a table has room for at first, so it must grow. A reused
      // table has to keep that larger room, or the second layer would allocate again.
      for (int i = 0; i < 5; ++i) t->addAntennaPWL(i, kind * 10 + i);
      layer.setAntennaPWL(kind, t);
    }
    layer.addAntennaModel(1);  // starts over: its two tables go back
    lefiAntennaPWL* t = layer.newAntennaPWL();
    t->addAntennaPWL(7, 8);
    layer.setAntennaPWL(lefiAntennaAreaDiffReducePwlE, t);
  };
  fill("M1");
  // The first layer is allowed to allocate. Counting starts after it, so the 0 below means that
  // the second layer got by with the tables and room left from the first.
  lefAllocationCounter::install();
  fill("M2");
  EXPECT_EQ(lefAllocationCounter::count, 0);
  const lefiAntennaModel* m = layer.antennaModel(0);
  // The tables for the area ratios belonged to the model before it was given again, so only the
  // reduce table is left.
  EXPECT_EQ(m->antennaDiffAreaRatioPWL(), nullptr);
  ASSERT_NE(m->antennaAreaDiffReducePWL(), nullptr);
  EXPECT_EQ(m->antennaAreaDiffReducePWL()->numPWL(), 1);
  EXPECT_EQ(m->antennaAreaDiffReducePWL()->PWLratio(0), 8);
}

TEST_F(LayerTablesTest, ParallelRunLengthRowsAndShortRows) {
  lefiLayer layer;
  // A first layer fills the table's room with non-zero spacings.
  layer.setName("M1");
  layer.addSpacingTable();
  // Numbers first gather in the layer's pending list. The next call that takes them, here the one
  // for the lengths, uses them up and leaves the list empty.
  for (double length : {0.0, 0.5, 1.0}) layer.addNumber(length);
  layer.addSpParallelLength();
  for (int row = 0; row < 3; ++row) {
    layer.addSpParallelWidth(row * 0.1);
    // Each spacing encodes its place as 10 * row + column, so the value 21 can only come from row
    // 2, column 1.
    for (int col = 0; col < 3; ++col) layer.addNumber(10 * row + col);
    // getNumber gives the index of the last pending number: 2 after three numbers, and -1 once the
    // row has taken them.
    EXPECT_EQ(layer.getNumber(), 2);
    layer.addSpParallelWidthSpacing();
    EXPECT_EQ(layer.getNumber(), -1);
  }
  const lefiParallel* p = layer.spacingTable(0)->parallel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->numLength(), 3);
  EXPECT_EQ(p->numWidth(), 3);  // the third row grew the rows past two
  EXPECT_EQ(p->length(2), 1.0);
  EXPECT_EQ(p->width(2), 0.2);
  EXPECT_EQ(p->widthSpacing(2, 1), 21);
  EXPECT_EQ(p->widthSpacing(0, 0), 0);
  EXPECT_EQ(p->widthSpacing(1, 2), 12);
  EXPECT_EQ(layer.spacingTable(0)->isParallel(), 1);
  EXPECT_EQ(layer.spacingTable(0)->twoWidths(), nullptr);

  // The next layer reuses that room; rows with too few or too many spacings.
  layer.setName("M2");
  layer.addSpacingTable();
  for (double length : {0.0, 0.5, 1.0}) layer.addNumber(length);
  layer.addSpParallelLength();
  layer.addSpParallelWidth(0);
  // This row has one spacing for three lengths. The other two columns must read 0 and not the 1
  // and 2 that the first layer left in the same room.
  layer.addNumber(7);
  layer.addSpParallelWidthSpacing();
  layer.addSpParallelWidth(0.1);
  // Five spacings for three lengths: the first three are kept, so column 2 reads 3, and the
  // remaining two are dropped.
  for (int i = 0; i < 5; ++i) layer.addNumber(i + 1);
  layer.addSpParallelWidthSpacing();
  p = layer.spacingTable(0)->parallel();
  EXPECT_EQ(p->numWidth(), 2);
  EXPECT_EQ(p->widthSpacing(0, 0), 7);
  EXPECT_EQ(p->widthSpacing(0, 1), 0);
  EXPECT_EQ(p->widthSpacing(0, 2), 0);
  EXPECT_EQ(p->widthSpacing(1, 2), 3);
}

TEST_F(LayerTablesTest, TwoWidthsInfluenceAndOrthogonal) {
  lefiLayer layer;
  layer.setName("M1");
  layer.addSpacingTable();
  // The rows differ in length, so a getter cannot multiply row by column. With spacings numbered 1
  // to 6, row 0 holds 1 and 2, row 1 holds 3 to 5 and row 2 holds 6.
  const int counts[] = {2, 3, 1};
  double next = 1;
  for (int row = 0; row < 3; ++row) {
    // The flag has to be set before addSpTwoWidths, which stores it with the row. Rows without a
    // run length pass -1 as its value.
    layer.setSpTwoWidthsHasPRL(row == 1 ? 1 : 0);
    for (int i = 0; i < counts[row]; ++i) layer.addNumber(next++);
    layer.addSpTwoWidths(row * 0.1, row == 1 ? 0.5 : -1);
  }
  const lefiTwoWidths* t = layer.spacingTable(0)->twoWidths();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(layer.spacingTable(0)->isParallel(), 0);
  EXPECT_EQ(layer.spacingTable(0)->isInfluence(), 0);
  ASSERT_EQ(t->numWidth(), 3);
  EXPECT_EQ(t->numWidthSpacing(1), 3);
  EXPECT_EQ(t->widthSpacing(1, 2), 5);  // the fifth spacing overall
  EXPECT_EQ(t->widthSpacing(2, 0), 6);
  EXPECT_EQ(t->hasWidthPRL(0), 0);
  EXPECT_EQ(t->hasWidthPRL(1), 1);
  EXPECT_EQ(t->widthPRL(1), 0.5);
  EXPECT_EQ(t->widthPRL(2), -1);
  layer.addNumber(1);
  layer.addSpTwoWidths(1, -1);  // the pending has-PRL flag was reset by the row before
  EXPECT_EQ(t->hasWidthPRL(3), 0);

  layer.addSpacingTable();
  for (double length : {0.0, 1.0}) layer.addNumber(length);
  layer.addSpParallelLength();
  // Influence is added to a table that already has its lengths. Both parts stay, so isParallel and
  // isInfluence are 1 for the same table.
  layer.setInfluence();
  // The arguments are width, distance and spacing. The nine values all differ, so each getter
  // below can match only its own field.
  layer.addSpInfluence(1, 2, 3);
  layer.addSpInfluence(4, 5, 6);
  layer.addSpInfluence(7, 8, 9);
  const lefiSpacingTable* second = layer.spacingTable(1);
  EXPECT_EQ(second->isInfluence(), 1);
  EXPECT_EQ(second->isParallel(), 1);
  ASSERT_NE(second->influence(), nullptr);
  EXPECT_EQ(second->influence()->numInfluenceEntry(), 3);
  EXPECT_EQ(second->influence()->width(2), 7);
  EXPECT_EQ(second->influence()->distance(1), 5);
  EXPECT_EQ(second->influence()->spacing(0), 3);
  EXPECT_EQ(layer.numSpacingTable(), 2);

  EXPECT_EQ(layer.hasSpacingTableOrtho(), 0);
  layer.setSpacingTableOrtho();
  for (int i = 1; i <= 3; ++i) layer.addSpacingTableOrthoWithin(0.1 * i, 0.2 * i);
  ASSERT_EQ(layer.hasSpacingTableOrtho(), 1);
  const lefiOrthogonal* o = layer.orthogonal();
  EXPECT_EQ(o->numOrthogonal(), 3);
  // 0.1 * 3 is not exactly 0.3 in binary, which is why this compares with a tolerance.
  EXPECT_DOUBLE_EQ(o->cutWithin(2), 0.3);
  EXPECT_DOUBLE_EQ(o->orthoSpacing(1), 0.4);
  // Below the first and past the last entry the ORTHOGONAL getters answer 0.
  EXPECT_EQ(o->cutWithin(-1), 0);
  EXPECT_EQ(o->orthoSpacing(3), 0);
}

TEST_F(LayerTablesTest, CurrentDensities) {
  lefiLayer layer;
  for (const char* name : {"M1", "M2"}) {  // the second layer reuses the entries
    SCOPED_TRACE(name);
    layer.setName(name);
    // This opens a new entry, and the calls that follow fill the entry opened last. Each of them
    // takes the pending numbers, so the numbers must be added just before the call they belong to.
    layer.addAccurrentDensity("PEAK");
    for (double f : {1e6, 1e8}) layer.addNumber(f);
    layer.addAcFrequency();
    for (double w : {0.1, 0.5, 1.0}) layer.addNumber(w);
    layer.addAcWidth();
    // Two frequencies times three widths need six entries, given row by row with the width
    // changing fastest.
    for (int e = 1; e <= 6; ++e) layer.addNumber(e);
    layer.addAcTableEntry();
    layer.addAccurrentDensity("RMS");
    // The short form has one value in place of the tables, so the counts of frequencies, widths
    // and entries must all stay 0.
    layer.setAcOneEntry(2.5);
    layer.addDccurrentDensity("AVERAGE");
    for (double c : {0.04, 0.08}) layer.addNumber(c);
    // For direct current the table goes by cut area here: one entry for each of the two areas,
    // with no frequencies.
    layer.addDcCutarea();
    for (double e : {0.5, 0.6}) layer.addNumber(e);
    layer.addDcTableEntry();
    ASSERT_EQ(layer.numAccurrentDensity(), 2);
    const lefiLayerDensity* table = layer.accurrent(0);
    EXPECT_STREQ(table->type(), "PEAK");
    EXPECT_EQ(table->hasOneEntry(), 0);
    EXPECT_EQ(table->numFrequency(), 2);
    EXPECT_EQ(table->frequency(1), 1e8);
    EXPECT_EQ(table->numWidths(), 3);
    EXPECT_EQ(table->numCutareas(), 0);
    EXPECT_EQ(table->numTableEntries(), 6);
    // The index is frequency times the number of widths plus width: 1 * 3 + 2 = 5, which is the
    // sixth and last entry, with the value 6.
    EXPECT_EQ(table->tableEntry(1 * 3 + 2), 6);  // frequency 1, width 2
    const lefiLayerDensity* single = layer.accurrent(1);
    EXPECT_STREQ(single->type(), "RMS");
    EXPECT_EQ(single->hasOneEntry(), 1);
    EXPECT_EQ(single->oneEntry(), 2.5);
    EXPECT_EQ(single->numFrequency() + single->numWidths() + single->numTableEntries(), 0);
    // There are two entries, so 2 and -1 are out of range and answer null.
    EXPECT_EQ(layer.accurrent(2), nullptr);
    EXPECT_EQ(layer.accurrent(-1), nullptr);
    ASSERT_EQ(layer.numDccurrentDensity(), 1);
    EXPECT_STREQ(layer.dccurrent(0)->type(), "AVERAGE");
    EXPECT_EQ(layer.dccurrent(0)->cutArea(1), 0.08);
    EXPECT_EQ(layer.dccurrent(0)->tableEntry(0), 0.5);
    EXPECT_EQ(layer.dccurrent(1), nullptr);
  }
}

TEST_F(LayerTablesTest, StandaloneTablesCopyWhatTheyAreGiven) {
  lefiSpacingTable spacing;
  EXPECT_EQ(spacing.parallel(), nullptr);
  EXPECT_EQ(spacing.influence(), nullptr);
  double lengths[] = {0, 1};
  spacing.addParallelLength(2, lengths);
  // Changing the caller's array after the call must not reach the table. If it kept the pointer,
  // length(1) would read 99 instead of 1.
  lengths[1] = 99;
  // The width opens the row that the spacings below belong to, so it has to come first.
  spacing.addParallelWidth(0.2);
  double row[] = {3, 4};
  spacing.addParallelWidthSpacing(2, row);
  EXPECT_EQ(spacing.parallel()->length(1), 1);
  EXPECT_EQ(spacing.parallel()->widthSpacing(0, 1), 4);
  lefiLayerDensity density;
  // The type is given here and not through a layer, so the density can be used on its own until
  // Destroy.
  density.Init("AVERAGE");
  double widths[] = {0.1, 0.2};
  density.addWidth(2, widths);
  EXPECT_EQ(density.width(1), 0.2);
  density.Destroy();
  spacing.Destroy();
  // After Destroy the table no longer counts as parallel.
  EXPECT_EQ(spacing.isParallel(), 0);
}

}  // namespace
}  // namespace LefDefParser
