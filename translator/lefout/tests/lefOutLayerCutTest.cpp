// The spacing rules of cut and implant layers: each form by writer and
// version, the walks of the other-layer forms by mask number, the orthogonal
// table and the array spacing; every file read back.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addValue;

namespace {

constexpr LefDefVersionEnum v54 = cLefDefVersion54, v55 = cLefDefVersion55, v56 = cLefDefVersion56,
                            v57 = cLefDefVersion57, v58 = cLefDefVersion58;

using T = LefOutStackFixture;
using CutRow = StackRow;
// Adds nothing to the base fixture; helpers such as onV1, pairInt, param and flag used by the
// setups come from there.
class LefOutLayerCutTest : public LefOutStackFixture {};

}  // namespace

// Single-layer rules on V1, with a few pair rules, each checked for the wording it gets. Lengths
// are written divided by 1000, so 150 reads 0.15, and areas by 1000000. Several setups recur with
// another writer flag or version, because the same rule may become a native statement or a
// property.
TEST_F(LefOutLayerCutTest, SpacingForms) {
  // One rule carrying both words; the expected statement puts CENTERTOCENTER ahead of SAMENET.
  const auto viaBoth = [](T& t) {
    t.onV1(qncMinViaSpacing, 100, {t.flag(qncCenterToCenter), t.param(qncSameNet, 1)});
  };
  // The area parameter is in square database units: 40000 becomes AREA 0.04, while the spacing 300
  // becomes 0.3.
  const auto viaArea = [](T& t) { t.onV1(qncMinViaSpacing, 300, {t.param(qncCutArea, 40000)}); };
  const auto adjacent = [](T& t) {
    t.onV1(qncMinAdjacentCutSpacing, 200, {t.param(qncNumCuts, 3), t.param(qncDistance, 250)});
  };
  // Lacks the distance that WITHIN needs. With the writer flag set the rule falls back to a plain
  // SPACING 0.2 and drops the count of 3.
  const auto adjacentOne = [](T& t) { t.onV1(qncMinAdjacentCutSpacing, 200, {t.param(qncNumCuts, 3)}); };
  const auto adjacentAll = [](T& t) {
    t.onV1(qncMinAdjacentCutSpacing, 200,
           {t.param(qncNumCuts, 3), t.param(qncDistance, 250), t.param(qncSameNet, 1), t.flag(qncExceptSamePGNet)});
  };
  // The table's key is the WITHIN distance and its value the spacing, so {150, 100} is written as
  // WITHIN 0.15 SPACING 0.1.
  const auto orthogonal = [](T& t) {
    addValue(t.foundry(), t.num("V1"), qncMinOrthogonalViaSpacing, t.table1({{150, 100}, {200, 120}}));
  };
  const auto parallel = [](T& t) { t.onV1(qncMinParallelViaSpacing, 300); };
  // V1's mask number above V2's, so V1's block holds the pair.
  const auto sameNetClearance = [](T& t) {
    t.named("V1")->setMaskNumber(5);
    // STACK comes from the flag on the rule itself here; in the mask number test it comes from a
    // separate qncViaStackingAllowed rule.
    t.pairInt("V1", "V2", qncMinViaClearance, 300, {t.param(qncSameNet, 1), t.flag(qncStack)});
  };
  const CutRow rows[] = {
      {"plain", [](T& t) { t.onV1(qncMinSpacing, 150); }, false, v54, "V1", "  SPACING 0.15 ;\n"},
      {"center", [](T& t) { t.onV1(qncMinCenterToCenterSpacing, 200); }, false, v56, "V1",
       "  SPACING 0.2 CENTERTOCENTER ;\n"},
      {"center", [](T& t) { t.onV1(qncMinCenterToCenterSpacing, 200); }, false, v55, "V1", ""},
      {"via both words", viaBoth, false, v57, "V1", "  SPACING 0.1 CENTERTOCENTER SAMENET ;\n"},
      {"via both words", viaBoth, true, v57, "V1", "  SPACING 0.1 CENTERTOCENTER SAMENET ;\n"},
      {"via without SAMENET word", viaBoth, false, v56, "V1", ""},
      {"via center", [](T& t) { t.onV1(qncMinViaSpacing, 100, {t.flag(qncCenterToCenter)}); }, false, v56, "V1",
       "  SPACING 0.1 CENTERTOCENTER ;\n"},
      {"via without CENTERTOCENTER word", [](T& t) { t.onV1(qncMinViaSpacing, 100, {t.flag(qncCenterToCenter)}); },
       false, v55, "V1", ""},
      {"via area", viaArea, true, v57, "V1", "  SPACING 0.3 AREA 0.04 ;\n"},
      {"via area", viaArea, false, v58, "V1", ""},
      {"via clearance same net", sameNetClearance, false, v58, "V1", ""},
      {"via clearance same net", sameNetClearance, true, v58, "V1", "  SPACING 0.3 SAMENET LAYER V2 STACK ;\n"},
      {"via clearance to routing", [](T& t) {
         t.pairInt("V1", "M2", qncMinViaClearance, 250, {t.flag(qncCenterToCenter)});
       }, false, v56, "V1", "  SPACING 0.25 CENTERTOCENTER LAYER M2 ;\n"},
      {"adjacent", adjacent, false, v55, "V1", "  SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ;\n"},
      {"adjacent", adjacent, false, v54, "V1", ""},
      {"adjacent one parameter", adjacentOne, false, v56, "V1", ""},
      {"adjacent one parameter", adjacentOne, true, v57, "V1", "  SPACING 0.2 ;\n"},
      {"adjacent same net", adjacentAll, false, v58, "V1", ""},
      {"adjacent same net", adjacentAll, true, v58, "V1",
       "  SPACING 0.2 SAMENET ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;\n"},
      {"orthogonal", orthogonal, true, v57, "V1",
       "  SPACINGTABLE ORTHOGONAL\n    WITHIN 0.15 SPACING 0.1\n    WITHIN 0.2 SPACING 0.12 ;\n"},
      {"orthogonal", orthogonal, false, v58, "V1", ""},
      {"parallel overlap", parallel, false, v56, "V1",
       "  PROPERTY LEF57_SPACING \"SPACING 0.3 PARALLELOVERLAP ;\" ; # QN DATAMODEL 2\n"},
      {"parallel overlap", parallel, true, v58, "V1", "  SPACING 0.3 PARALLELOVERLAP ;\n"},
      {"parallel overlap", parallel, false, v55, "V1", ""},
      // The statements in the block's order.
      {"all of them", [](T& t) {
         // Added in an order unlike the expected one: the plain spacing of 150 goes in fourth and
         // is written first, and the adjacent-cut rule goes in first and is written near the end.
         // Distinct values let each line be traced to its rule.
         t.onV1(qncMinAdjacentCutSpacing, 200, {t.param(qncNumCuts, 3), t.param(qncDistance, 250)});
         t.onV1(qncMinViaSpacing, 120);
         t.onV1(qncMinCenterToCenterSpacing, 200);
         t.onV1(qncMinSpacing, 150);
         t.pairInt("V1", "M1", qncMinClearance, 90);
         t.onV1(qncMinParallelViaSpacing, 300);
       }, false, v56, "V1",
       "  SPACING 0.15 ;\n  SPACING 0.2 CENTERTOCENTER ;\n  SPACING 0.09 LAYER M1 ;\n  SPACING 0.12 ;\n"
       "  SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ;\n"
       "  PROPERTY LEF57_SPACING \"SPACING 0.3 PARALLELOVERLAP ;\" ; # QN DATAMODEL 2\n"},
  };
  expectRows(rows);
}

// Pair rules between layers. A clearance is written in the block of the first layer of the pair,
// whereas a via clearance between two cut layers goes by mask number, whichever layer the rule
// names first.
TEST_F(LefOutLayerCutTest, OtherLayerWalksByMaskNumber) {
  const auto clearances = [](T& t) {
    // Added first but written last, because the block walks the other layers and not the rules,
    // and reaches V1 before M2.
    t.pairInt("V2", "M2", qncMinClearance, 100);
    // A soft rule, passed over although it precedes the hard ones. The 400 below is then the first
    // hard rule and gives SPACING 0.4; the 450 after it is not written.
    t.pairInt("V2", "V1", qncMinClearance, 200, {}, false);
    t.pairInt("V2", "V1", qncMinClearance, 400);
    t.pairInt("V2", "V1", qncMinClearance, 450);
    t.pairInt("V2", "V1", qncMinSameNetClearance, 500);
    // Supplies the word STACK in the same-net statement, SPACING 0.5 SAMENET LAYER V1 STACK. Both
    // come out only in the row with the writer flag set.
    t.pair("V2", "V1", qncViaStackingAllowed, qnBooleanValue::create(t.tech, true));
  };
  // The rule names V1 first, yet it is V2's block that holds SPACING 0.3 LAYER V1, since V2 has
  // the higher mask number.
  const auto viaClearance = [](T& t) { t.pairInt("V1", "V2", qncMinViaClearance, 300); };
  const auto noMask = [](T& t) {
    t.named("V2")->setMaskNumber(qnPhysicalLayer::noMaskNumber);
    t.pairInt("V2", "V1", qncMinClearance, 400);
    t.pairInt("V2", "V1", qncMinViaClearance, 300);
  };
  // With equal numbers neither layer gives way: both blocks write the pair, each naming the other
  // layer.
  const auto equalMasks = [](T& t) {
    t.named("V2")->setMaskNumber(2);
    t.pairInt("V1", "V2", qncMinViaClearance, 300);
  };
  const CutRow rows[] = {
      // Other layers in the technology's order; the first hard rule of a pair.
      {"clearances", clearances, false, v57, "V2", "  SPACING 0.4 LAYER V1 ;\n  SPACING 0.1 LAYER M2 ;\n"},
      {"clearances", clearances, true, v57, "V2",
       "  SPACING 0.4 LAYER V1 ;\n  SPACING 0.5 SAMENET LAYER V1 STACK ;\n  SPACING 0.1 LAYER M2 ;\n"},
      {"lower mask's block", clearances, true, v58, "V1", ""},
      {"via clearance in the higher mask's block", viaClearance, false, v56, "V2", "  SPACING 0.3 LAYER V1 ;\n"},
      {"via clearance in the higher mask's block", viaClearance, false, v56, "V1", ""},
      {"no mask number", noMask, true, v58, "V2", ""},
      {"equal masks", equalMasks, false, v56, "V1", "  SPACING 0.3 LAYER V2 ;\n"},
      {"equal masks", equalMasks, false, v56, "V2", "  SPACING 0.3 LAYER V1 ;\n"},
      {"routing layer first", [](T& t) { t.pairInt("M2", "V1", qncMinViaClearance, 300); }, true, v58, "V1", ""},
      {"routing layer first", [](T& t) { t.pairInt("M2", "V1", qncMinViaClearance, 300); }, true, v58, "M2", ""},
  };
  expectRows(rows);
}

// The statement joins up to four rules: cut spacing, the table by number of cuts, the long-array
// flag and the via width. The first two are the required ones, and tableOnly and cutOnly each
// leave one of them out.
TEST_F(LefOutLayerCutTest, ArraySpacing) {
  // Follows from the setup full: width 2000 gives WIDTH 2, cut spacing 200 gives 0.2, and the
  // items {2, 800} and {3, 1000} give ARRAYCUTS 2 SPACING 0.8 and ARRAYCUTS 3 SPACING 1. The keys
  // are counts and are not scaled.
  const char* statement = "ARRAYSPACING LONGARRAY WIDTH 2 CUTSPACING 0.2 ARRAYCUTS 2 SPACING 0.8 ARRAYCUTS 3 SPACING 1 ;";
  const auto full = [](T& t) {
    t.onV1(qncMinArrayCutSpacing, 200);
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{2, 800}, {3, 1000}}));
    addValue(t.foundry(), t.num("V1"), qncLongArray, qnBooleanValue::create(t.tech, true));
    t.onV1(qncArrayViaWidth, 2000);
  };
  // A table without items still counts as present, so the statement is written with its cut
  // spacing and no ARRAYCUTS part.
  const auto empty = [](T& t) {
    t.onV1(qncMinArrayCutSpacing, 200);
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({}));
  };
  const auto tableOnly = [](T& t) {
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{2, 800}}));
  };
  const auto cutOnly = [](T& t) { t.onV1(qncMinArrayCutSpacing, 200); };
  const auto otherKinds = [](T& t) {
    t.onV1(qncMinArrayCutSpacing, 200);
    // Tables carrying either of these two parameters are skipped, even though they come first. The
    // first table without them, {4, 900}, is the one written; {5, 950} comes after it and is not
    // used.
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{2, 500}}), {t.param(qncConstraintParam43, 1)});
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{3, 600}}), {t.param(qncConstraintParam76, 1)});
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{4, 900}}));
    addValue(t.foundry(), t.num("V1"), qncMinArraySpacing, t.table1({{5, 950}}));
  };
  // Both strings are built from the one statement, so the native and the property form cannot
  // drift apart. The rows use c_str() of these locals, which therefore have to outlive the call to
  // expectRows.
  const std::string property = std::string("  PROPERTY LEF57_ARRAYSPACING \"") + statement + "\" ; # QN DATAMODEL 2\n";
  const std::string native = std::string("  ") + statement + "\n";
  const CutRow rows[] = {
      {"full", full, true, v57, "V1", native.c_str()},
      {"full", full, false, v56, "V1", property.c_str()},
      {"full", full, false, v55, "V1", ""},
      {"zero items", empty, true, v58, "V1", "  ARRAYSPACING CUTSPACING 0.2 ;\n"},
      {"zero items", empty, false, v56, "V1",
       "  PROPERTY LEF57_ARRAYSPACING \"ARRAYSPACING CUTSPACING 0.2 ;\" ; # QN DATAMODEL 2\n"},
      {"no cut spacing", tableOnly, true, v57, "V1", ""},
      {"no cut spacing", tableOnly, false, v56, "V1", ""},
      {"no table", cutOnly, true, v57, "V1", ""},
      {"no table", cutOnly, false, v56, "V1", ""},
      {"other kinds passed over", otherKinds, true, v57, "V1", "  ARRAYSPACING CUTSPACING 0.2 ARRAYCUTS 4 SPACING 0.9 ;\n"},
  };
  expectRows(rows);
}

// An implant layer is made on the spot, given spacing rules in a chosen order and checked in its
// own block.
TEST_F(LefOutLayerCutTest, ImplantSpacing) {
  const auto implant = [](T& t, std::initializer_list<qnUInt4> kinds) {
    // The layer must exist before the rules below refer to it, by the number 9 in addInt and by
    // the name IMP in pairInt.
    qnPhysicalLayer::create(t.tech, "IMP", 9, qncNImplantMaterial, 9);
    int value = 300;
    // Each kind gets 200 more than the one before, starting at 500, so a value tells its place in
    // the list. With via spacing first it holds 500 and the plain spacing 700; the expected 0.7
    // before 0.5 shows that the plain spacing is written first regardless.
    for (qnUInt4 kind : kinds) addInt(t.foundry(), 9, kind, value += 200);
    // Present in every row, but no expected text has a LAYER V1 statement: the implant block
    // leaves out its clearance to a cut layer.
    t.pairInt("IMP", "V1", qncMinClearance, 700);
  };
  const CutRow rows[] = {
      {"spacing", [&](T& t) { implant(t, {qncMinSpacing}); }, false, v56, "IMP", "  SPACING 0.5 ;\n"},
      {"via spacing first in the group", [&](T& t) { implant(t, {qncMinViaSpacing, qncMinSpacing}); }, false, v55,
       "IMP", "  SPACING 0.7 ;\n  SPACING 0.5 ;\n"},
      {"via spacing", [&](T& t) { implant(t, {qncMinViaSpacing}); }, true, v58, "IMP", "  SPACING 0.5 ;\n"},
  };
  expectRows(rows);
}

namespace {

// An enclosure rule from the routing (or masterslice) layer to the cut
// layer: entries (width key, pairs) of overhangs.
void enclosure(T& t, const char* metal, const char* cut,
               std::initializer_list<std::pair<int, std::initializer_list<std::pair<int, int>>>> entries,
               std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
  // One table item per width, each holding a list of overhang pairs. Every pair becomes a
  // statement of its own, so three pairs under one width give three ENCLOSURE lines in list order.
  qnIntDualIntArrayTbl table(0, "width");
  for (const auto& [width, pairs] : entries) {
    qnDualIntArray list;
    for (const auto& [first, second] : pairs) list.append(qnDualInt(first, second));
    table.append(width, list);
  }
  t.pair(metal, cut, qncMinDualExtension, qnIntDualIntArrayTblValue::create(t.tech, table), params, hard);
}

// Sets a single overhang pair without a width table, so the statement gets no WIDTH word.
void dual(T& t, const char* metal, const char* cut, int first, int second,
          std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
  t.pair(metal, cut, qncMinDualExtension, qnDualIntValue::create(t.tech, first, second), params, hard);
}

}  // namespace

// The metal's place next to the cut layer gives the side: rules from M1 to V1 read BELOW, rules
// from M2 to V1 read ABOVE. Properties written here end without the "# QN DATAMODEL 2" remark that
// the spacing and array spacing properties carry.
TEST_F(LefOutLayerCutTest, Enclosures) {
  // Widths are written from the largest down, so the item of 300 comes before the item of 0. Width
  // 0 is the general case and gets no WIDTH word.
  const auto example = [](T& t) { enclosure(t, "M1", "V1", {{0, {{50, 10}}}, {300, {{80, 80}}}}); };
  // The extra-cut distance is expected only with the item that has a width. The {30, 30} pair at
  // width 0 yields no line, neither natively nor as a property.
  const auto extraCut = [](T& t) {
    enclosure(t, "M1", "V1", {{0, {{30, 30}}}, {300, {{80, 80}}}}, {t.param(qncExtraCutDistance, 200)});
  };
  const auto length = [](T& t) { dual(t, "M2", "V1", 50, 60, {t.param(qncLength, 700)}); };
  // The expected order is by kind and not by entry: extra cut, then width, then length, then the
  // general pair. The extra-cut rule is therefore added last and written first, and the table's
  // two items end up on either side of the length rule.
  const auto passes = [](T& t) {
    enclosure(t, "M1", "V1", {{0, {{50, 50}}}, {300, {{80, 80}}}});
    dual(t, "M1", "V1", 10, 20, {t.param(qncLength, 700)});
    enclosure(t, "M1", "V1", {{300, {{90, 90}}}}, {t.param(qncExtraCutDistance, 200)});
  };
  const auto hardness = [](T& t) {
    // Both soft rules go in ahead of the hard ones, and among the hard ones M2 precedes M1. The
    // text still lists hard before soft and below before above, with soft rules written as
    // PREFERENCLOSURE.
    dual(t, "M1", "V1", 10, 20, {}, false);
    dual(t, "M2", "V1", 70, 80, {}, false);
    dual(t, "M2", "V1", 30, 40);
    dual(t, "M1", "V1", 50, 60);
  };
  const StackRow rows[] = {
      {"example", example, false, v58, "V1", "  ENCLOSURE BELOW 0.08 0.08 WIDTH 0.3 ;\n  ENCLOSURE BELOW 0.05 0.01 ;\n"},
      {"example", example, false, v55, "V1", ""},
      {"extra cut as property", extraCut, false, v56, "V1",
       "  PROPERTY LEF57_ENCLOSURE \"ENCLOSURE BELOW 0.08 0.08 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ;\" ;\n"},
      {"extra cut", extraCut, true, v58, "V1", "  ENCLOSURE BELOW 0.08 0.08 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ;\n"},
      {"length left out", length, false, v56, "V1", ""},
      {"length", length, true, v57, "V1", "  ENCLOSURE ABOVE 0.05 0.06 LENGTH 0.7 ;\n"},
      {"passes", passes, false, v58, "V1",
       "  ENCLOSURE BELOW 0.09 0.09 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ;\n  ENCLOSURE BELOW 0.08 0.08 WIDTH 0.3 ;\n"
       "  ENCLOSURE BELOW 0.01 0.02 LENGTH 0.7 ;\n  ENCLOSURE BELOW 0.05 0.05 ;\n"},
      {"passes at 5.6", passes, false, v56, "V1",
       "  PROPERTY LEF57_ENCLOSURE \"ENCLOSURE BELOW 0.09 0.09 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ;\" ;\n"
       "  ENCLOSURE BELOW 0.08 0.08 WIDTH 0.3 ;\n  ENCLOSURE BELOW 0.05 0.05 ;\n"},
      {"hard before soft, below before above", hardness, true, v58, "V1",
       "  ENCLOSURE BELOW 0.05 0.06 ;\n  ENCLOSURE ABOVE 0.03 0.04 ;\n  PREFERENCLOSURE BELOW 0.01 0.02 ;\n"
       "  PREFERENCLOSURE ABOVE 0.07 0.08 ;\n"},
      {"three pairs", [](T& t) { enclosure(t, "M2", "V1", {{0, {{10, 10}, {20, 20}, {30, 30}}}}); }, false, v56, "V1",
       "  ENCLOSURE ABOVE 0.01 0.01 ;\n  ENCLOSURE ABOVE 0.02 0.02 ;\n  ENCLOSURE ABOVE 0.03 0.03 ;\n"},
      {"below on a masterslice layer", [](T& t) {
         // Changing the material takes M1 out of the routing layers, yet the side below accepts it
         // and the rule is still written as BELOW.
         t.named("M1")->setMaterial(qncPolyMaterial);
         dual(t, "M1", "V1", 50, 60);
       }, false, v56, "V1", "  ENCLOSURE BELOW 0.05 0.06 ;\n"},
      {"no routing layer above", [](T& t) {
         t.named("M2")->setMaterial(qncPolyMaterial);
         dual(t, "M2", "V1", 50, 60);
       }, false, v56, "V1", ""},
      {"not the neighbour", [](T& t) { dual(t, "M1", "V2", 50, 60); }, true, v58, "V2", ""},
      {"cut layer first", [](T& t) { t.pair("V1", "M1", qncMinDualExtension, qnDualIntValue::create(t.tech, 5, 6)); },
       true, v58, "V1", ""},
  };
  expectRows(rows);
}
