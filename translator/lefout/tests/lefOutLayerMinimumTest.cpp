// The minimum rules of routing layers: MINIMUMCUT from the neighbouring cut
// layers' tables and protrusion rules, MINSTEP, MINSIZE and MINENCLOSEDAREA,
// by writer and version; every file read back.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addValue;

namespace {

constexpr LefDefVersionEnum v54 = cLefDefVersion54, v55 = cLefDefVersion55, v56 = cLefDefVersion56,
                            v57 = cLefDefVersion57, v58 = cLefDefVersion58;

using T = LefOutStackFixture;
// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The helpers
// below take T, the base fixture, so the same setup lambdas can be handed to a StackRow and run on
// whichever fixture object holds the technology.
class LefOutLayerMinimumTest : public LefOutStackFixture {};

// A minimum-cut table on the cut layer: (width key, cuts) items.
void cutTable(T& t, const char* cut, std::initializer_list<std::pair<int, int>> items,
              std::initializer_list<qnConstraintParam*> params = {}, bool hard = true,
              qnInterpolateTypeEnum interp = qncSnapDownInterpolateType) {
  // Widths are integer keys in database units and the counts are the table's values. With the
  // default snap-down lookup a key of 501 starts at 501, so the writer prints the width just under
  // it, 0.5; with the exclusive lookup the same key prints as 0.501. Key 0 stays 0.
  qnInt1DTbl table(0, "width", 0, interp);
  for (const auto& [key, cuts] : items) table.append(key, cuts);
  addValue(t.foundry(), t.num(cut), qncMinNumCut, qnInt1DTblValue::create(t.tech, table), params, hard);
}

// The rule's value is the number of cuts, 2, and its geometry travels in the parameters: width
// 500, length 1000 and distance 400 become WIDTH 0.5, LENGTH 1 and WITHIN 0.4. Unlike the keys of
// a cut table, the width here is printed without taking one unit off.
void protrusion(T& t, const char* cut, std::initializer_list<qnConstraintParam*> extra = {}) {
  std::vector<qnConstraintParam*> params = {t.param(qncDistance, 400), t.param(qncLength, 1000),
                                            t.param(qncWidth, 500)};
  // The extra parameters vary from row to row, so the list is joined at run time and the
  // constraint is created directly instead of through addInt.
  params.insert(params.end(), extra.begin(), extra.end());
  qnConstraintParamArray list;
  for (qnConstraintParam* p : params) list.append(p);
  qnConstraintGroupMem::create(t.foundry(), qnLayerConstraint::create(t.num(cut), qnLayerConstraintDef::get(
                                                                          qncMinProtrusionNumCut),
                                                                      qnIntValue::create(t.tech, 2), true, list));
}

}  // namespace

// M2 lies between V1 and V2, so a rule on V1 reads FROMBELOW for M2 and FROMABOVE for M1. The flag
// in each row picks the writer, false for the base one and true for the 5.7 one, and both the
// version and the layer name decide which lines are expected.
TEST_F(LefOutLayerMinimumTest, MinimumCut) {
  const auto below = [](T& t) { cutTable(t, "V1", {{0, 1}, {501, 2}}); };
  // Equal entries on both neighbouring cut layers hold whichever side the via is on, so the base
  // writer merges them into one line without FROMBELOW or FROMABOVE.
  const auto shared = [](T& t) {
    cutTable(t, "V1", {{501, 2}});
    cutTable(t, "V2", {{501, 2}});
  };
  // The keys are both 501, but the lookups differ: V1 means widths from 501 on and prints 0.5, V2
  // means widths above 501 and prints 0.501. Merging on the raw key alone would lose that one
  // unit.
  const auto interpolation = [](T& t) {
    cutTable(t, "V1", {{501, 2}});
    cutTable(t, "V2", {{501, 2}}, {}, true, qncSnapDownExclusiveInterpolateType);
  };
  // Used at 5.4, where one line without a side is expected: the first entry of the table below,
  // one cut at width 0. The second V1 entry and the three cuts of V2 are dropped, and a table on
  // V2 alone gives no line.
  const auto both = [](T& t) {
    cutTable(t, "V1", {{0, 1}, {501, 2}});
    cutTable(t, "V2", {{0, 3}});
  };
  // Each side has its own cut distance. The base writer's rows expect WITHIN 0.2 on the FROMABOVE
  // line at 5.7 and no WITHIN at 5.6, while the one-cut entry from V1 is expected without its 300
  // in both.
  const auto within = [](T& t) {
    cutTable(t, "V1", {{0, 1}}, {t.param(qncCutDistance, 300)});
    cutTable(t, "V2", {{501, 2}}, {t.param(qncCutDistance, 200)});
  };
  // Width and cut count agree, but V1 has a cut distance and V2 has none. That difference is
  // enough to keep two lines, one for each side.
  const auto sharedWithin = [](T& t) {
    cutTable(t, "V1", {{501, 2}}, {t.param(qncCutDistance, 200)});
    cutTable(t, "V2", {{501, 2}});
  };
  // The neighbour type says which metal the rule is for. Type 2 on V1 gives a line for M1, the
  // metal under the cut, and none for M2; type 1 gives none for M1. Type 0 still gives M2 its
  // line.
  const auto neighbour = [](T& t, int type) {
    cutTable(t, "V1", {{501, 2}}, {t.param(qncNeighborLayerMetalType, type), t.param(qncCutDistance, 200)});
  };
  const StackRow rows[] = {
      {"below table", below, false, v56, "M2", "  MINIMUMCUT 1 WIDTH 0 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;\n"},
      {"below table seen from below", below, false, v56, "M1",
       "  MINIMUMCUT 1 WIDTH 0 FROMABOVE ;\n  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;\n"},
      {"shared entry", shared, false, v56, "M2", "  MINIMUMCUT 2 WIDTH 0.5 ;\n"},
      {"shared entry unequal cut distances", sharedWithin, false, v58, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;\n"},
      {"different interpolation", interpolation, false, v56, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.501 FROMABOVE ;\n"},
      {"5.4 first below entry", both, false, v54, "M2", "  MINIMUMCUT 1 WIDTH 0 ;\n"},
      {"5.4 above only", [](T& t) { cutTable(t, "V2", {{0, 3}}); }, false, v54, "M2", ""},
      {"within above", within, false, v57, "M2",
       "  MINIMUMCUT 1 WIDTH 0 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.2 FROMABOVE ;\n"},
      {"within above at 5.6", within, false, v56, "M2",
       "  MINIMUMCUT 1 WIDTH 0 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;\n"},
      {"soft table", [](T& t) { cutTable(t, "V1", {{0, 1}}, {}, false); }, false, v56, "M2", ""},
      {"no cut layers", [](T& t) {
         // Turning both cut layers into poly leaves the metal without a neighbouring cut layer, so
         // the table that is still stored on V1 must not reach M2.
         for (const char* cut : {"V1", "V2"}) t.named(cut)->setMaterial(qncPolyMaterial);
         cutTable(t, "V1", {{0, 1}});
       }, false, v56, "M2", ""},
      // The 5.7 writer: each rule on its side by the neighbour type.
      {"neighbour 2 above the cut", [&](T& t) { neighbour(t, 2); }, true, v57, "M2", ""},
      {"neighbour 2 below the cut", [&](T& t) { neighbour(t, 2); }, true, v57, "M1",
       "  MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.2 FROMABOVE ;\n"},
      {"neighbour 0", [&](T& t) { neighbour(t, 0); }, true, v58, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 WITHIN 0.2 FROMBELOW ;\n"},
      {"neighbour 1 below the cut", [&](T& t) { neighbour(t, 1); }, true, v58, "M1", ""},
      {"5.7 writer soft and shared", [](T& t) {
         // Two differences from the base writer in one row: the soft V1 table is written here
         // although the base writer skips it, and equal entries stay as two lines, each with its
         // side.
         cutTable(t, "V1", {{501, 2}}, {}, false);
         cutTable(t, "V2", {{501, 2}});
       }, true, v57, "M2", "  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW ;\n  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE ;\n"},
  };
  expectRows(rows);
}

// The same side logic as the cut tables, but for a single rule with a length and a distance. It is
// expected at 5.5 and later and is absent at 5.4.
TEST_F(LefOutLayerMinimumTest, ProtrusionCut) {
  const StackRow rows[] = {
      {"above", [](T& t) { protrusion(t, "V2"); }, false, v55, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE LENGTH 1 WITHIN 0.4 ;\n"},
      {"below", [](T& t) { protrusion(t, "V1"); }, false, v58, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW LENGTH 1 WITHIN 0.4 ;\n"},
      {"5.4", [](T& t) { protrusion(t, "V2"); }, false, v54, "M2", ""},
      {"no length", [](T& t) {
         // The helper always adds a length, so this row builds the rule by hand without one. A
         // rule that lacks it is left out as a whole, not written with fewer keywords.
         addInt(t.foundry(), t.num("V2"), qncMinProtrusionNumCut, 2, {t.param(qncDistance, 400), t.param(qncWidth, 500)});
       }, true, v57, "M2", ""},
      // The base writer has no WITHIN; the 5.7 one writes it after the
      // indentation.
      {"cut distance", [](T& t) { protrusion(t, "V2", {t.param(qncCutDistance, 200)}); }, false, v58, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5 FROMABOVE LENGTH 1 WITHIN 0.4 ;\n"},
      {"cut distance", [](T& t) { protrusion(t, "V2", {t.param(qncCutDistance, 200)}); }, true, v58, "M2",
       "  MINIMUMCUT 2 WIDTH 0.5  WITHIN 0.2 FROMABOVE LENGTH 1 WITHIN 0.4 ;\n"},
      {"neighbour 1 above", [](T& t) { protrusion(t, "V2", {t.param(qncNeighborLayerMetalType, 1)}); }, true, v57,
       "M2", ""},
      {"neighbour 1 below", [](T& t) { protrusion(t, "V1", {t.param(qncNeighborLayerMetalType, 1)}); }, true, v57,
       "M2", "  MINIMUMCUT 2 WIDTH 0.5 FROMBELOW LENGTH 1 WITHIN 0.4 ;\n"},
  };
  expectRows(rows);
}

TEST_F(LefOutLayerMinimumTest, StepSizeAndEnclosedArea) {
  const auto onM1 = [](T& t, qnUInt4 type, int value, std::initializer_list<qnConstraintParam*> params = {},
                       bool hard = true) { addInt(t.foundry(), t.num("M1"), type, value, params, hard); };
  // Here the value is the edge count and the step length is the parameter, the reverse of the
  // corner and step rules, whose value is the length. Without the parameter there is no length to
  // print and the rule is dropped.
  const auto maxEdges = [&](T& t) { onM1(t, qncMinStepMaxEdges, 2, {t.param(qncMinStepLength, 50)}); };
  // Each minimum size is a box at the origin whose extents are the pair: 200 by 300 and 400 by 100
  // give one line, MINSIZE 0.2 0.3 0.4 0.1.
  const auto sizes = [](T& t) {
    qnBoxArray boxes;
    boxes.append(qnBox(0, 0, 200, 300));
    boxes.append(qnBox(0, 0, 400, 100));
    addValue(t.foundry(), t.num("M1"), qncMinSize, qnBoxArrayValue::create(t.tech, boxes));
  };
  // Areas are in square database units, so 300000 over 1000 times 1000 is 0.3. The entry at width
  // 0 has no WIDTH, and the width 200 prints as 0.2, with no unit taken off as happens for the cut
  // tables.
  const auto areas = [](T& t) {
    qnInt1DTbl table(0, "width", 0, qncSnapDownInterpolateType);
    table.append(0, 300000);
    table.append(200, 500000);
    addValue(t.foundry(), t.num("M1"), qncMinEnclosedArea, qnInt1DTblValue::create(t.tech, table));
  };
  const StackRow rows[] = {
      {"outside corner", [&](T& t) { onM1(t, qncMinOutsideCornerStep, 100); }, false, v55, "M1", "  MINSTEP 0.1 ;\n"},
      {"outside corner", [&](T& t) { onM1(t, qncMinOutsideCornerStep, 100); }, false, v56, "M1",
       "  MINSTEP 0.1 OUTSIDECORNER ;\n"},
      {"outside corner", [&](T& t) { onM1(t, qncMinOutsideCornerStep, 100); }, false, v54, "M1", ""},
      {"soft", [&](T& t) { onM1(t, qncMinOutsideCornerStep, 100, {}, false); }, false, v56, "M1", ""},
      {"inside corner", [&](T& t) { onM1(t, qncMinInsideCornerStep, 100, {t.param(qncLengthSum, 300)}); }, false, v56,
       "M1", "  MINSTEP 0.1 INSIDECORNER LENGTHSUM 0.3 ;\n"},
      {"inside corner", [&](T& t) { onM1(t, qncMinInsideCornerStep, 100, {t.param(qncLengthSum, 300)}); }, false, v55,
       "M1", ""},
      {"step", [&](T& t) { onM1(t, qncMinStep, 100, {t.param(qncLengthSum, 300)}); }, true, v58, "M1",
       "  MINSTEP 0.1 STEP LENGTHSUM 0.3 ;\n"},
      {"max edges", maxEdges, false, v56, "M1",
       "  PROPERTY LEF57_MINSTEP \"MINSTEP 0.05 MAXEDGES 2 ;\" ; # QN DATAMODEL 2\n"},
      {"max edges", maxEdges, true, v57, "M1", "  MINSTEP 0.05 MAXEDGES 2 ;\n"},
      {"max edges without length", [&](T& t) { onM1(t, qncMinStepMaxEdges, 2); }, true, v57, "M1", ""},
      {"every step in order", [&](T& t) {
         // Created in the reverse of the expected order: the output runs outside corner, inside
         // corner, step, max edges. The order therefore comes from the writer and not from the
         // order in the rule group.
         maxEdges(t);
         onM1(t, qncMinStep, 300);
         onM1(t, qncMinInsideCornerStep, 200);
         onM1(t, qncMinOutsideCornerStep, 100);
       }, true, v58, "M1",
       "  MINSTEP 0.1 OUTSIDECORNER ;\n  MINSTEP 0.2 INSIDECORNER ;\n  MINSTEP 0.3 STEP ;\n"
       "  MINSTEP 0.05 MAXEDGES 2 ;\n"},
      {"size pairs", sizes, false, v56, "M1", "  MINSIZE 0.2 0.3 0.4 0.1 ;\n"},
      {"size pairs", sizes, false, v55, "M1", ""},
      {"no sizes", [](T& t) {
         // The constraint exists but its box array is empty. No line is expected, since a bare
         // MINSIZE keyword would have no values after it.
         addValue(t.foundry(), t.num("M1"), qncMinSize, qnBoxArrayValue::create(t.tech, qnBoxArray()));
       }, true, v58, "M1", ""},
      {"enclosed areas", areas, false, v55, "M1", "  MINENCLOSEDAREA 0.3 ;\n  MINENCLOSEDAREA 0.5 WIDTH 0.2 ;\n"},
      {"enclosed area", [&](T& t) { onM1(t, qncMinEnclosedArea, 300000); }, true, v57, "M1",
       "  MINENCLOSEDAREA 0.3 ;\n"},
      {"enclosed areas", areas, false, v54, "M1", ""},
  };
  expectRows(rows);
}
