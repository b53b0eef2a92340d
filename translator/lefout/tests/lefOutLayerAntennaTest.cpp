// The antenna statements per oxide model with their extensions, and the
// density and current-density statements, by writer and version; every file
// read back.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addValue;

namespace {

constexpr LefDefVersionEnum v53 = cLefDefVersion53, v54 = cLefDefVersion54, v55 = cLefDefVersion55,
                            v56 = cLefDefVersion56, v57 = cLefDefVersion57, v58 = cLefDefVersion58;

using T = LefOutStackFixture;
// Adds nothing to the base fixture. The setups take the base as T&, so the same lambda form fits a
// StackRow in either suite.
class LefOutLayerAntennaTest : public LefOutStackFixture {};

// A ratio: side flag, gate ratio, diode items (area in square database
// units, ratio).
qnAntennaRatioValue* ratio(T& t, bool side, float gate, std::initializer_list<std::pair<long long, float>> diode = {}) {
  // With no diode items the table stays empty, and no ANTENNADIFF statement follows: ratio(t,
  // false, 200) in the extended setup yields ANTENNAAREARATIO 200 alone.
  qnAntennaDiodeTbl table(0, "diode");
  for (const auto& [key, value] : diode) table.append(key, value);
  return qnAntennaRatioValue::create(t.tech, side, gate, table);
}

// The value is created in the same technology as the ratio tables; the parameter still has to be
// passed to own or cumulative to take effect.
qnConstraintParam* real(qnUInt4 type, float value, T& t) {
  return qnConstraintParam::create(qnConstraintParamDef::get(type), qnFltValue::create(t.tech, value));
}

// The layer's own ratios, models 1 to 4 (null for none).
void own(T& t, const char* layerName, std::initializer_list<qnAntennaRatioValue*> models,
         std::initializer_list<qnConstraintParam*> params = {}) {
  std::vector<qnAntennaRatioValue*> m(models);
  // The array value takes exactly four models, so missing ones become null. A position in the list
  // is the model number, and a list longer than four would lose its tail here.
  m.resize(4, nullptr);
  addValue(t.foundry(), t.num(layerName), qncAntennaRatio,
           qnAntennaRatioArrayValue::create(t.tech, m[0], m[1], m[2], m[3]), params);
}

// Unlike own, takes no layer name: the rule goes into the foundry group for the whole technology.
// That is why the same setup can be expected under both M1 and M2.
void cumulative(T& t, qnUInt4 type, std::initializer_list<qnAntennaRatioValue*> models,
                std::initializer_list<qnConstraintParam*> params = {}) {
  std::vector<qnAntennaRatioValue*> m(models);
  m.resize(4, nullptr);
  qnConstraintParamArray list;
  for (qnConstraintParam* p : params) list.append(p);
  qnConstraintGroupMem::create(
      t.foundry(), qnSimpleConstraint::create(qnSimpleConstraintDef::get(type),
                                              qnAntennaRatioArrayValue::create(t.tech, m[0], m[1], m[2], m[3]), true,
                                              list));
}

}  // namespace

// Each setup adds ratios through own, cumulative or both, and is then written at several versions.
// From 5.5 the expected text opens with an ANTENNAMODEL line and indents the rest by four blanks;
// at 5.4 the same statements stand without a model, and at 5.3 plain keeps only its area factor.
TEST_F(LefOutLayerAntennaTest, Antenna) {
  // One diode item, so the diode ratio is written as the bare number 800 and not as a PWL list.
  const auto plain = [](T& t) {
    own(t, "M1", {ratio(t, false, 200, {{0, 800}})}, {real(qncAntennaAreaFactor, 1.5f, t)});
  };
  // Two diode items force the PWL form. The areas are divided by 1000000 on output: 500000 square
  // database units become 0.5, giving ( 0 10 ) ( 0.5 20 ). The side flag turns every keyword of
  // the rule, the factor's included, into its SIDE form.
  const auto side = [](T& t) {
    own(t, "M1", {ratio(t, true, 300, {{0, 10}, {500000, 20}})}, {real(qncAntennaAreaFactor, 2, t)});
  };
  const auto cum = [](T& t) {
    // The null first model keeps OXIDE1 out of the text, so the block starts at OXIDE2. The single
    // diode item has a key other than 0, yet it too is written as the plain ratio 40.
    cumulative(t, qncCumulativeMetalAntenna, {nullptr, ratio(t, false, 500, {{500000, 40}})},
               {real(qncAntennaAreaFactor, 3, t)});
  };
  const auto extended = [](T& t) {
    // Keys are areas and values are factors: 1000000 becomes 1 in the written pair ( 1 0.5 ),
    // while the 0.5 is left unscaled.
    qnFlt1DTbl reduce(0, "diffArea");
    reduce.append(0, 1);
    reduce.append(1000000, 0.5f);
    own(t, "M1", {ratio(t, false, 200)},
        {real(qncAntennaGatePlusDiff, 2.5f, t), real(qncAntennaAreaMinusDiff, 100, t),
         qnConstraintParam::create(qnConstraintParamDef::get(qncAntennaAreaDiffReduce),
                                   qnFlt1DTblValue::create(t.tech, reduce))});
    // ANTENNAGATEPLUSDIFF is given to this rule as well as to M1's own, and is expected twice,
    // once after each ratio. Routing-plus-cut is added second here but written first, so the order
    // comes from the writer and not from the parameter list.
    cumulative(t, qncCumulativeMetalAntenna, {ratio(t, false, 500)},
               {real(qncAntennaGatePlusDiff, 2.5f, t),
                qnConstraintParam::create(qnConstraintParamDef::get(qncAntennaCumRoutingPlusCut),
                                          qnBooleanValue::create(t.tech, true))});
  };
  // A row holds a label, the setup, the writer flag, the version, the layer whose block is checked
  // and the expected text. The text is literal to the blank: ANTENNAAREAMINUSDIFF has two blanks
  // before its semicolon, both natively and inside the property. Changing the writer's spacing
  // means changing these strings.
  const StackRow rows[] = {
      {"plain", plain, false, v55, "M1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNAAREAFACTOR 1.5 ;\n    ANTENNAAREARATIO 200 ;\n"
       "    ANTENNADIFFAREARATIO 800 ;\n"},
      {"plain", plain, false, v54, "M1", "  ANTENNAAREAFACTOR 1.5 ;\n  ANTENNAAREARATIO 200 ;\n  ANTENNADIFFAREARATIO 800 ;\n"},
      {"plain", plain, false, v53, "M1", "  ANTENNAAREAFACTOR 1.5 ;\n"},
      {"side and PWL", side, true, v57, "M1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNASIDEAREAFACTOR 2 ;\n    ANTENNASIDEAREARATIO 300 ;\n"
       "    ANTENNADIFFSIDEAREARATIO PWL ( ( 0 10 ) ( 0.5 20 ) ) ;\n"},
      {"side", side, false, v53, "M1", ""},
      // The cumulative ratios of the technology in every routing block, the
      // factor from them when the layer has no ratio; a one-item table is
      // its ratio.
      {"cumulative", cum, false, v56, "M1",
       "  ANTENNAMODEL OXIDE2 ;\n    ANTENNAAREAFACTOR 3 ;\n    ANTENNACUMAREARATIO 500 ;\n"
       "    ANTENNACUMDIFFAREARATIO 40 ;\n"},
      {"cumulative", cum, false, v56, "M2",
       "  ANTENNAMODEL OXIDE2 ;\n    ANTENNAAREAFACTOR 3 ;\n    ANTENNACUMAREARATIO 500 ;\n"
       "    ANTENNACUMDIFFAREARATIO 40 ;\n"},
      {"cumulative of the metal kind", cum, false, v56, "V1", ""},
      {"cut kind", [](T& t) { cumulative(t, qncCumulativeCutAntenna, {ratio(t, false, 20)}); }, true, v58, "V1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNACUMAREARATIO 20 ;\n"},
      {"gate 0", [](T& t) { own(t, "M1", {ratio(t, false, 0, {{0, 5}})}); }, false, v54, "M1",
       "  ANTENNADIFFAREARATIO 5 ;\n"},
      {"extensions as properties", extended, false, v56, "M1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNAAREARATIO 200 ;\n"
       "    PROPERTY LEF57_ANTENNAGATEPLUSDIFF \"ANTENNAGATEPLUSDIFF 2.5 ;\" ; # QN DATAMODEL 2\n"
       "    PROPERTY LEF57_ANTENNAAREAMINUSDIFF \"ANTENNAAREAMINUSDIFF 100  ;\" ; # QN DATAMODEL 2\n"
       "    PROPERTY LEF57_ANTENNAAREADIFFREDUCEPWL \"ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 1 0.5 ) ) ;\" ; "
       "# QN DATAMODEL 2\n"
       "    ANTENNACUMAREARATIO 500 ;\n"
       "    PROPERTY LEF57_ANTENNACUMROUTINGPLUSCUT \"ANTENNACUMROUTINGPLUSCUT ;\" ; # QN DATAMODEL 2\n"
       "    PROPERTY LEF57_ANTENNAGATEPLUSDIFF \"ANTENNAGATEPLUSDIFF 2.5 ;\" ; # QN DATAMODEL 2\n"},
      {"extensions natively", extended, true, v57, "M1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNAAREARATIO 200 ;\n    ANTENNAGATEPLUSDIFF 2.5 ;\n"
       "    ANTENNAAREAMINUSDIFF 100  ;\n    ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 1 0.5 ) ) ;\n"
       "    ANTENNACUMAREARATIO 500 ;\n    ANTENNACUMROUTINGPLUSCUT ;\n    ANTENNAGATEPLUSDIFF 2.5 ;\n"},
      {"no extensions at 5.5", extended, false, v55, "M1",
       "  ANTENNAMODEL OXIDE1 ;\n    ANTENNAAREARATIO 200 ;\n    ANTENNACUMAREARATIO 500 ;\n"},
  };
  expectRows(rows);
}

namespace {

// The key means whatever the rule using the table makes of it: a check step under Density, a width
// or a cut area under CurrentDensity. The header text "step" stays the same for all of them and
// has no bearing on the keyword written.
qnIntFltTblValue* intFlt(T& t, std::initializer_list<std::pair<int, float>> items) {
  qnIntFltTbl table(0, "step");
  for (const auto& [key, value] : items) table.append(key, value);
  return qnIntFltTblValue::create(t.tech, table);
}

// The step is the table's key and the size its value, so the argument order matters: window(t,
// 4000, 10000) is written as DENSITYCHECKWINDOW 10 10 and DENSITYCHECKSTEP 4.
qnConstraintParam* window(T& t, int step, int size) {
  qnInt1DTbl table(0, "step", 0, qncSnapDownInterpolateType);
  table.append(step, size);
  return qnConstraintParam::create(qnConstraintParamDef::get(qncDensityWindow), qnInt1DTblValue::create(t.tech, table));
}

}  // namespace

// A density table's value is the density and its key the check step. Where no window parameter is
// given, the window is twice the step: key 5000 gives step 5 and window 10 10. A window parameter
// replaces both numbers, and a plain float yields the density statement alone.
TEST_F(LefOutLayerAntennaTest, Density) {
  const auto onM1 = [](T& t, qnUInt4 type, qnValue* value, std::initializer_list<qnConstraintParam*> params = {}) {
    addValue(t.foundry(), t.num("M1"), type, value, params);
  };
  // Captures onM1 by reference, as the row lambdas below do, so the rows must be run while this
  // test body is still active.
  const auto tableMin = [&](T& t) { onM1(t, qncMinDensity, intFlt(t, {{5000, 20}})); };
  // The minimum is a plain float and brings no step of its own. Without its window parameter, the
  // maximum's key 3000 gives step 3 and window 6; with it, the minimum's 4000 and 10000 win and
  // give step 4 and window 10.
  const auto maxTable = [&](T& t, bool withWindow) {
    if (withWindow)
      onM1(t, qncMinDensity, qnFltValue::create(t.tech, 20), {window(t, 4000, 10000)});
    else
      onM1(t, qncMinDensity, qnFltValue::create(t.tech, 20));
    onM1(t, qncMaxDensity, intFlt(t, {{3000, 80}}));
  };
  const StackRow rows[] = {
      {"table", tableMin, false, v56, "M1", "  MINIMUMDENSITY 20 ;\n  DENSITYCHECKWINDOW 10 10 ;\n  DENSITYCHECKSTEP 5 ;\n"},
      {"table", tableMin, false, v53, "M1", ""},
      {"window parameter", [&](T& t) { onM1(t, qncMinDensity, intFlt(t, {{5000, 20}}), {window(t, 4000, 10000)}); },
       true, v57, "M1", "  MINIMUMDENSITY 20 ;\n  DENSITYCHECKWINDOW 10 10 ;\n  DENSITYCHECKSTEP 4 ;\n"},
      {"float", [&](T& t) { onM1(t, qncMinDensity, qnFltValue::create(t.tech, 20)); }, false, v54, "M1",
       "  MINIMUMDENSITY 20 ;\n"},
      {"maximum table", [&](T& t) { maxTable(t, false); }, false, v56, "M1",
       "  MINIMUMDENSITY 20 ;\n  MAXIMUMDENSITY 80 ;\n  DENSITYCHECKWINDOW 6 6 ;\n  DENSITYCHECKSTEP 3 ;\n"},
      {"maximum table, minimum's window", [&](T& t) { maxTable(t, true); }, false, v56, "M1",
       "  MINIMUMDENSITY 20 ;\n  MAXIMUMDENSITY 80 ;\n  DENSITYCHECKWINDOW 10 10 ;\n  DENSITYCHECKSTEP 4 ;\n"},
      {"empty table", [&](T& t) { onM1(t, qncMinDensity, intFlt(t, {})); }, false, v56, "M1", ""},
      // Only a maximum density: its own window, not twice the step.
      {"maximum's window", [&](T& t) { onM1(t, qncMaxDensity, intFlt(t, {{70000, 70}}), {window(t, 70000, 700000)}); },
       false, v56, "M1", "  MAXIMUMDENSITY 70 ;\n  DENSITYCHECKWINDOW 700 700 ;\n  DENSITYCHECKSTEP 70 ;\n"},
  };
  expectRows(rows);
}

// The shape of the value chooses the body: a float goes on the statement's own line, a table
// brings a header line and TABLEENTRIES. The layer decides whether integer keys are written as
// WIDTH, on M1, or CUTAREA, on V1.
TEST_F(LefOutLayerAntennaTest, CurrentDensity) {
  // Frequencies are written as they stand, 1 and 10, whereas width keys are divided by 1000.
  const auto frequencies = [](T& t) {
    qnFlt1DTbl table(0, "frequency");
    table.append(1, 0.5f);
    table.append(10, 0.4f);
    return qnFlt1DTblValue::create(t.tech, table);
  };
  const auto byFrequencyAndWidth = [](T& t) {
    qnFltIntFltTbl table(2, 2, "frequency", "width", 0);
    table.setRowHeader(0, 1);
    table.setRowHeader(1, 10);
    table.setColHeader(0, 100);
    table.setColHeader(1, 400);
    // The first index is the frequency row and the second the width column. Each row becomes one
    // line of entries, so 0.6 and 0.5 belong to frequency 1 at widths 0.1 and 0.4.
    table.setValue(0, 0, 0.6f);
    table.setValue(0, 1, 0.5f);
    table.setValue(1, 0, 0.4f);
    table.setValue(1, 1, 0.3f);
    return qnFltIntFltTblValue::create(t.tech, table);
  };
  const auto cutAreas = [](T& t, bool marker) {
    // The property changes how the keys are scaled. Without it 40000 is divided by 1000 like a
    // length and written as 40; with it the divisor is 1000000 and the text says 0.04.
    if (marker) qnStringProp::create(t.legacy(), "CURRENTDENSITYCUTAREA", "1.0");
    t.named("V1")->setAvgDCCurrentDensity(intFlt(t, {{40000, 0.5f}, {90000, 0.4f}}));
  };
  const StackRow rows[] = {
      {"peak", [](T& t) { t.named("M1")->setPeakACCurrentDensity(qnFltValue::create(t.tech, 3.5f)); }, false, v56,
       "M1", "  ACCURRENTDENSITY PEAK 3.5 ;\n"},
      {"frequencies", [&](T& t) { t.named("M1")->setRmsACCurrentDensity(frequencies(t)); }, false, v55, "M1",
       "  ACCURRENTDENSITY RMS\n    FREQUENCY 1 10 ;\n    TABLEENTRIES 0.5 0.4 ;\n"},
      {"widths", [](T& t) { t.named("M1")->setAvgDCCurrentDensity(intFlt(t, {{100, 0.5f}, {400, 0.4f}})); }, true, v58,
       "M1", "  DCCURRENTDENSITY AVERAGE\n    WIDTH 0.1 0.4 ;\n    TABLEENTRIES 0.5 0.4 ;\n"},
      {"cut areas without the marker", [&](T& t) { cutAreas(t, false); }, false, v56, "V1",
       "  DCCURRENTDENSITY AVERAGE\n    CUTAREA 40 90 ;\n    TABLEENTRIES 0.5 0.4 ;\n"},
      {"cut areas with the marker", [&](T& t) { cutAreas(t, true); }, false, v56, "V1",
       "  DCCURRENTDENSITY AVERAGE\n    CUTAREA 0.04 0.09 ;\n    TABLEENTRIES 0.5 0.4 ;\n"},
      {"widths without frequencies under AC", [](T& t) {
         t.named("M1")->setAvgACCurrentDensity(intFlt(t, {{100, 0.5f}}));
       }, false, v56, "M1", ""},
      {"frequency by width", [&](T& t) { t.named("M1")->setPeakACCurrentDensity(byFrequencyAndWidth(t)); }, true, v57,
       "M1",
       // Each row: the indentation, then a blank before every cell.
       "  ACCURRENTDENSITY PEAK\n    FREQUENCY 1 10 ;\n    WIDTH 0.1 0.4 ;\n    TABLEENTRIES\n       0.6 0.5\n"
       "       0.4 0.3 ;\n"},
      // A body the DC statement has no form for: no statement.
      {"two-dimensional DC", [&](T& t) { t.named("M1")->setAvgDCCurrentDensity(byFrequencyAndWidth(t)); }, false, v56,
       "M1", ""},
      {"empty table", [&](T& t) { t.named("M1")->setAvgDCCurrentDensity(intFlt(t, {})); }, false, v56, "M1", ""},
      {"in order", [&](T& t) {
         qnPhysicalLayer* m1 = t.named("M1");
         // The values are set in the reverse of the expected order, and each number tells its
         // setter: 4, 3, 2, 1 in the text shows that the writer fixes the sequence, AC before DC.
         m1->setAvgDCCurrentDensity(qnFltValue::create(t.tech, 1));
         m1->setRmsACCurrentDensity(qnFltValue::create(t.tech, 2));
         m1->setAvgACCurrentDensity(qnFltValue::create(t.tech, 3));
         m1->setPeakACCurrentDensity(qnFltValue::create(t.tech, 4));
       }, false, v56, "M1",
       "  ACCURRENTDENSITY PEAK 4 ;\n  ACCURRENTDENSITY AVERAGE 3 ;\n  ACCURRENTDENSITY RMS 2 ;\n"
       "  DCCURRENTDENSITY AVERAGE 1 ;\n"},
  };
  expectRows(rows);
}
