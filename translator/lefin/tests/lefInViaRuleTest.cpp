// VIARULE statements: the rule's layers, the standard via definition of a
// GENERATE rule, the vias of a fixed rule, and the via table they join (the
// layer pair's via specification up to data model 3, "LEFSpecialRouteSpec"
// from data model 4).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lefInViaTestSupport.h"
#include "lefiViaRule.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Runs short LEF texts with VIARULE statements through the reader and compares everything it
// prints and stores as plain strings. A test usually saves a library with layers and existing vias
// through savedLib, sets the options, calls runText, and then checks printed() and the saved
// technology. Definitions of GENERATE rules are read back by viaDefs; the via tables of fixed
// rules by viaSpec below data model 4 and by routeSpec from 4 on. Options and libraries carry over
// from one run to the next, so the loops over rows put the options back and remove the libraries
// before the next row.
class LefInViaRuleTest : public LefInFixture {
 protected:
  // Runs even when a failed ASSERT leaves a test body early, so the resets inside the loops are
  // not the only ones. libName is not among the options put back here: a test that changes it has
  // to return it to mylib itself.
  void TearDown() override {
    options.dataModel = 5;
    options.overwrite = 0;
    options.techRefs = qnArray<qnScalarName>();
    options.techLibName = qnScalarName();
    LefInFixture::TearDown();
  }
  // Three lines before the statements: the rule on line 4 is reported as
  // "t.lef(3-4)".
  static std::string file(const std::string& statements, const char* version = "5.8") {
    return std::string("VERSION ") + version +
           " ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
           "PROPERTYDEFINITIONS VIARULE rint INTEGER ; END PROPERTYDEFINITIONS\n" +
           statements + "END LIBRARY\n";
  }
};

// Tests compare the complete output with such strings, so the final newline counts, and a run that
// prints two messages is expected as two of these joined.
std::string error(unsigned id, const char* lines, const std::string& text) {
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}

// The cut is 100 by 120 units. SPACING in a rule is a step from cut to cut, while the definition
// stores the gap: 300 - 100 = 200 in x and 400 - 120 = 280 in y, which is the "sp 200,280"
// expected below.
const char kCut[] = "LAYER CUT12 ; RECT -0.05 -0.06 0.05 0.06 ; SPACING 0.3 BY 0.4 ; ";
// The parameters of kCut with the enclosures given.
std::string generated(const char* enc) {
  // The marks have one letter per parameter, n for one that was set and d for one left at its
  // default. The rule sets six: cut layer, width, height, spacing and the two enclosures.
  return std::string("cut 1 100x120 sp 200,280 enc ") + enc +
         " imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks nnnnnndddddddd";
}

// Makes the parameters a reader would get from kCut, so that a definition built from them differs
// from the rule in its enclosures or offsets alone. One value serves both axes of both layers: 10
// equals ENCLOSURE 0.01 0.01, while 7 matches no rule here.
qnViaParam paramsOf(int enc, bool offsets) {
  qnViaParam p;
  p.setCutLayer(1);
  p.setCutWidth(100);
  p.setCutHeight(120);
  p.setCutSpacing(qnVector(200, 280));
  p.setLayer1Enc(qnVector(enc, enc));
  p.setLayer2Enc(qnVector(enc, enc));
  // Setting only layer 1's offset turns the ninth mark from d to n, which the row on offsets
  // expects.
  if (offsets) p.setLayer1Offset(qnVector(5, 5));
  return p;
}

// The layers of a rule and the standard via definition of a GENERATE rule.
TEST_F(LefInViaRuleTest, AGenerateRuleBecomesAStandardViaDefinitionOfItsLayers) {
  const std::string g = "VIARULE R GENERATE ";
  const std::string metals = "LAYER M1 ; ENCLOSURE 0.01 0.02 ; LAYER M2 ; ENCLOSURE 0.03 0.04 ; ";
  const std::string wrong = "VIARULE R: Wrong layers structure, need 2 metal layers and 1 optional cut layer.";
  // One statement read against a technology prepared for it. The strings are compared exactly, so
  // an additional message or definition fails the row.
  struct Row {
    const char* what;
    const char* version;
    std::function<void(qnTech*)> before;  // what the saved technology (mylib or REF) holds besides the layers
    bool referenced;                      // REF, referenced by mylib's new technology
    std::string text;
    std::string printed;
    std::string defs;  // of the technology holding the rule's definition
    // Last and with an initializer, so that the rows expecting no default via can leave it out.
    const char* defaults = "";
  };
  auto none = [](qnTech*) {};
  // Rows with a bad layer structure come first, then those on working out parameters, then those
  // meeting a definition of the rule's name. With both metals vertical an OVERHANG sets x alone,
  // and 0.03 written over 0.02 gives 30,0 on both layers. An existing definition is updated only
  // on the same layers and in the file's own technology: 7,7 becomes 10,20 and 30,40 there, but
  // stays in REF with 50217. Offsets are not compared, so 5,5 survives.
  const Row rows[] = {
      {"two cut layers: 50171", "5.8", none, false,
       "VIARULE R LAYER CUT12 ; DIRECTION HORIZONTAL ; LAYER CUT23 ; DIRECTION HORIZONTAL ; VIA V ; END R\n",
       error(50171, "3-4", wrong), ""},
      {"three metals: 50171", "5.8", none, false, g + metals + "LAYER M3 ; RECT 0 0 0.1 0.1 ; END R\n",
       error(50171, "3-4", wrong), ""},
      {"one metal: 50171", "5.8", none, false,
       "VIARULE R LAYER CUT12 ; DIRECTION HORIZONTAL ; LAYER M1 ; DIRECTION HORIZONTAL ; VIA V ; END R\n",
       error(50171, "3-4", wrong), ""},
      {"two metals and no cut: 50050", "5.5", none, false, g + metals + "END R\n",
       error(50050, "3-4",
             "VIARULE R: The via rule has no cut layer defined. This rule was ignored. Ensure that the via rule is "
             "correctly defined."),
       ""},
      {"one metal twice: nothing", "5.5", none, false,
       g + "LAYER M1 ; ENCLOSURE 0 0 ; LAYER M1 ; ENCLOSURE 0 0 ; END R\n", "", ""},
      {"ENCLOSURE, cut size and spacing", "5.8", none, false, g + metals + kCut + "END R\n", "",
       "R standard M1 M2 " + generated("10,20 30,40") + "\n"},
      {"the metals lower first", "5.8", none, false,
       g + "LAYER M2 ; ENCLOSURE 0.03 0.04 ; LAYER M1 ; ENCLOSURE 0.01 0.02 ; " + kCut + "END R\n", "",
       "R standard M1 M2 " + generated("10,20 30,40") + "\n"},
      // A horizontal wire overhangs the cut above and below: its OVERHANG is
      // the y value; the upper layer's is written over the lower one's.
      {"OVERHANG by direction", "5.5", none, false,
       g + "LAYER M1 ; DIRECTION HORIZONTAL ; OVERHANG 0.02 ; LAYER M2 ; DIRECTION VERTICAL ; OVERHANG 0.03 ; " + kCut +
           "END R\n",
       "", "R standard M1 M2 " + generated("30,20 30,20") + "\n"},
      {"OVERHANG of both in one direction", "5.5", none, false,
       g + "LAYER M1 ; DIRECTION VERTICAL ; OVERHANG 0.02 ; LAYER M2 ; DIRECTION VERTICAL ; OVERHANG 0.03 ; " + kCut +
           "END R\n",
       "", "R standard M1 M2 " + generated("30,0 30,0") + "\n"},
      {"a cut RESISTANCE; DEFAULT", "5.8", none, false,
       "VIARULE R GENERATE DEFAULT " + metals + kCut + "RESISTANCE 4.5 ; END R\n", "",
       "R standard M1 M2 res 4.500000 " + generated("10,20 30,40") + "\n", "R"},
      {"a custom definition of the name: name_rule, 50136", "5.8",
       [](qnTech* t) {
         // A custom via cannot take a rule's parameters, so its name is only blocked: R keeps its
         // single box on layer 1, and the rule goes to R_rule.
         customVia(t, "R", 0, 2, {{1, 0, 0, 10, 10}});
       },
       false, g + metals + kCut + "END R\n",
       "WARNING: (QNLEFDEF-50136): t.lef(3-4) : VIARULE R: Name conflict with an existing VIA, R_rule was created.\n",
       "R custom M1 M2 mylib/R/via type 12: R1 0 0 10 10\nR_rule standard M1 M2 " + generated("10,20 30,40") + "\n"},
      {"the name on another layer pair: 50218", "5.8",
       [](qnTech* t) { qnStdViaDef::create(t, "R", qnLayer::find(t, 2u), qnLayer::find(t, 4u), paramsOf(7, false)); },
       false, g + metals + kCut + "END R\n",
       error(50218, "3-4",
             "VIARULE R: QN database has another different via definition with the same name. Cannot be updated."),
       "R standard M2 M3 cut 1 100x120 sp 200,280 enc 7,7 7,7 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks "
       "nnnnnndddddddd\n"},
      {"other parameters: set", "5.8",
       [](qnTech* t) { qnStdViaDef::create(t, "R", qnLayer::find(t, 0u), qnLayer::find(t, 2u), paramsOf(7, false)); },
       false, g + metals + kCut + "END R\n", "", "R standard M1 M2 " + generated("10,20 30,40") + "\n"},
      {"other parameters of a referenced definition: 50217", "5.8",
       [](qnTech* t) { qnStdViaDef::create(t, "R", qnLayer::find(t, 0u), qnLayer::find(t, 2u), paramsOf(7, false)); },
       true, g + metals + kCut + "END R\n",
       error(50217, "3-4",
             "VIARULE R: Cannot change the via definition parameters because they are stored in the reference "
             "technology database 'REF' which cannot be updated."),
       "R standard M1 M2 cut 1 100x120 sp 200,280 enc 7,7 7,7 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks "
       "nnnnnndddddddd\n"},
      {"offsets only differ: equal", "5.8",
       [](qnTech* t) { qnStdViaDef::create(t, "R", qnLayer::find(t, 0u), qnLayer::find(t, 2u), paramsOf(10, true)); },
       false, g + "LAYER M1 ; ENCLOSURE 0.01 0.01 ; LAYER M2 ; ENCLOSURE 0.01 0.01 ; " + kCut + "END R\n", "",
       "R standard M1 M2 cut 1 100x120 sp 200,280 enc 10,10 10,10 imp 0,0 0,0 off 5,5 0,0 org 0,0 1x1 marks "
       "nnnnnnddnddddd\n"},
      {"a referenced definition's RESISTANCE: 50216, the rule goes on", "5.8",
       [](qnTech* t) { qnStdViaDef::create(t, "R", qnLayer::find(t, 0u), qnLayer::find(t, 2u), paramsOf(10, false)); },
       true,
       "VIARULE R GENERATE DEFAULT LAYER M1 ; ENCLOSURE 0.01 0.01 ; LAYER M2 ; ENCLOSURE 0.01 0.01 ; " +
           std::string(kCut) + "RESISTANCE 4.5 ; END R\n",
       error(50216, "3-4",
             "VIARULE R: Cannot change the via RESISTANCE parameter because it stored in the reference technology "
             "database 'REF' which cannot be updated."),
       "R standard M1 M2 " + generated("10,10 10,10") + "\n", "R"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const char* holder = r.referenced ? "REF" : "mylib";
    // The layers have to be made first, because the row's own step looks them up by number to
    // create definitions on them.
    savedLib(holder, [&](qnTech* t) {
      viaLayers(t);
      r.before(t);
    });
    if (r.referenced) options.techRefs.append(qnTechTest::nm("REF"));
    // A refused rule is reported but does not fail the run, so 0 is expected in the rows with
    // errors too.
    EXPECT_EQ(runText(file(r.text, r.version)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(topologies(in.defaultViaTopologies), r.defaults);
    EXPECT_EQ(viaDefs(savedTech(holder)), r.defs);
    // A rule that matches or conflicts with a definition in REF must not leave a second one in the
    // file's own technology.
    EXPECT_EQ(r.referenced ? viaDefs(savedTech("mylib")) : "", "");
    // Without this reset the next row would still reference REF, whose library is removed on the
    // next line.
    options.techRefs = qnArray<qnScalarName>();
    removeLibs({"mylib", "REF"});
  }
}

// A GENERATE rule named like a custom via is made as name_rule once; read
// again it warns again and changes nothing.
TEST_F(LefInViaRuleTest, ARuleNamedLikeACustomViaWarnsAgainOnARereadAndChangesNothing) {
  // The rule equals what the first run stores as R_rule, so the second run has nothing to update
  // and only the name conflict is left to report.
  const std::string text =
      file("VIARULE R GENERATE LAYER M1 ; ENCLOSURE 0 0 ; LAYER M2 ; ENCLOSURE 0 0 ; " + std::string(kCut) + "END R\n");
  const std::string warned =
      "WARNING: (QNLEFDEF-50136): t.lef(3-4) : VIARULE R: Name conflict with an existing VIA, R_rule was created.\n";
  savedLib("mylib", [](qnTech* t) {
    viaLayers(t);
    customVia(t, "R", 0, 2, {{1, 0, 0, 10, 10}});
  });
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), warned);
  purgeAll();
  // Taken after the first run, when R_rule is already stored; purgeAll comes before both reads of
  // the file so that the two are compared in the same state.
  const std::string tech = qnTechTest::readFile("mylib/tech.db");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), warned);
  purgeAll();
  // EXPECT_TRUE on the comparison keeps a failure from dumping two binary files into the test log,
  // as EXPECT_EQ would.
  EXPECT_TRUE(qnTechTest::readFile("mylib/tech.db") == tech);
}

}  // namespace

namespace {

// A null value prints as "-" and an empty list as "[]", so a cell that was never filled can be
// told from one holding no vias. The order is the stored order, which the tests check as well.
std::string names(const qnViaTopologyArrayValue* v) {
  if (!v) return "-";
  std::string out;
  for (const qnViaTopology& t : v->get())
    out += std::string(out.empty() ? "" : " ") + (t.getType() == qncViaDefTopologyType ? "" : "~") +
           qnTechTest::str(t.getName());
  return "[" + out + "]";
}

// The same form for the values of a via specification. They hold via definitions alone, so no
// entry needs the variant mark. As an overload it lets viaTable print both kinds of table.
std::string names(const qnViaDefArrayValue* v) {
  if (!v) return "-";
  qnViaDefNameArray list;
  v->getNames(list);
  std::string out;
  for (const qnString& n : list) out += (out.empty() ? "" : " ") + qnTechTest::str(n);
  return "[" + out + "]";
}

// "rows <keys> cols <keys>: <cells> default <list>", variants marked "~".
template <class Table>
std::string viaTable(const Table& t) {
  // A table without rows or columns prints just "rows cols:" and its default, which is what a rule
  // without WIDTH leaves behind.
  std::string out = "rows";
  for (unsigned i = 0; i < t.getNumRows(); ++i) out += " " + std::to_string(t.getRowHeader(i));
  out += " cols";
  for (unsigned j = 0; j < t.getNumCols(); ++j) out += " " + std::to_string(t.getColHeader(j));
  out += ":";
  // Cells come row by row. For rows 100 and 501 with columns 0 and 2147483647, "[A] - - -" means
  // that only the cell (100, 0) has vias.
  for (unsigned i = 0; i < t.getNumRows(); ++i)
    for (unsigned j = 0; j < t.getNumCols(); ++j) out += " " + names(t.getValue(i, j));
  return out + " default " + names(t.getDefaultValue());
}

// The valid routing vias of "LEFSpecialRouteSpec" in the technology itself
// and their directions: "<table> dirs <entries> default <pairs>".
std::string routeSpec(const qnTech* tech) {
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
  // The last argument keeps the search to this technology, so a group that exists only in a
  // referenced one gives "no group". The different texts returned on the way show at which step a
  // lookup ended.
  const qnConstraintGroup* group = def ? qnConstraintGroup::find(def, tech, 1) : nullptr;
  if (!group) return "no group";
  const qnConstraint* c = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
  const qnValue* v = c ? c->getValue() : nullptr;
  // The type is checked before the cast below, which itself checks nothing.
  if (!v || v->getType() != qncViaTopology2DTblValueType) return "no table";
  std::string out = viaTable(static_cast<const qnViaTopology2DTblValue*>(v)->get()) + " dirs";
  qnIntDualIntArrayTbl dirs;
  // The directions are a property of the constraint, separate from the via table. Both must grow
  // together, one pair per via; an absent property shows as "none".
  if (!LefDefBase::get<qnIntDualIntArrayTblValue>(c, "viaLayerDirection", dirs)) return out + " none";
  // Items are read by a running index that follows the cell order of the table. In a pair 1 is
  // horizontal and 2 vertical, lower layer first, so M1 horizontal with M2 vertical is (1,2).
  for (unsigned k = 0; k < dirs.getNumItems(); ++k) out += " " + qnTechTest::element(dirs.getValue(k));
  return out + " default " + qnTechTest::element(dirs.getDefaultValue());
}

// The via specification of (M1, M2): its table, default and properties.
std::string viaSpec(const qnTech* tech) {
  const qnViaSpec* spec = qnViaSpec::find(tech, 0, 2, 1);
  if (!spec) return "no spec";
  // Starts as an empty table, so a specification that has only default vias still prints.
  qnViaDef2DTbl table;
  if (const qnViaDef2DTblValue* v = spec->getValue()) table = v->get();
  // The specification keeps its default vias apart from its table value. Putting them into the
  // local table lets viaTable print them in the same form as the routing constraint's.
  table.setDefaultValue(spec->getDefaultValue());
  const std::string p = props(spec);
  return viaTable(table) + (p.empty() ? "" : " " + p);
}

// The vias the rules name: custom A, B and C; standard S with custom S_via;
// standard T alone; the variant VV of T.
void namedVias(qnTech* t) {
  viaLayers(t);
  // One box on the cut layer is enough, because the rules refer to these vias by name and do not
  // look at their shapes in these tests.
  for (const char* name : {"A", "B", "C", "S_via"}) customVia(t, name, 0, 2, {{1, 0, 0, 10, 10}});
  qnViaParam p;
  p.setCutLayer(1);
  qnStdViaDef::create(t, "S", qnLayer::find(t, 0u), qnLayer::find(t, 2u), p);
  // T has no custom T_via beside it, unlike S. That is why a rule naming S ends up with S_via and
  // one naming T gets 50051.
  qnStdViaVariant::create(t, "VV", qnStdViaDef::create(t, "T", qnLayer::find(t, 0u), qnLayer::find(t, 2u), p), p);
}

// The widths are either empty or a whole clause such as "WIDTH 0.1 TO 0.5 ; ". M1 is horizontal
// and M2 vertical throughout, so each via brings the direction pair (1,2).
std::string fixedRule(const char* name, const char* lowerWidth, const char* upperWidth, const char* vias) {
  std::string text = std::string("VIARULE ") + name + " LAYER M1 ; DIRECTION HORIZONTAL ; " + lowerWidth +
                     "LAYER M2 ; DIRECTION VERTICAL ; " + upperWidth;
  // Each character is a via name of its own: "BA" becomes "VIA B ; VIA A ; ". Longer names such as
  // S_via cannot be passed this way.
  for (const char* v = vias; *v; ++v) text += std::string("VIA ") + *v + " ; ";
  return text + "END " + name + "\n";
}

// A fixed rule names variants and custom definitions (a standard name by
// its name_via), each once.
TEST_F(LefInViaRuleTest, AFixedRuleNamesVariantsAndCustomDefinitionsEachOnce) {
  options.dataModel = 4;
  struct Row {
    const char* what;
    std::string text;
    std::string printed;
    std::string table;
  };
  const std::string missing =
      "The via N was not found. This via was ignored. Ensure that the vias used in a via rule "
      "are defined in the technology database.";
  // Five VIA entries shrink to three in the first row, because the second A and VV are dropped,
  // and three direction pairs go with them. In the second row A exists, yet the unknown N keeps
  // the whole rule from being stored, so there is no group at all.
  const Row rows[] = {
      {"a variant, a custom definition, name_via, no duplicates",
       "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; VIA VV ; VIA A ; VIA S ; "
       "VIA A ; VIA VV ; END R\n",
       "", "rows cols: default [~VV A S_via] dirs default {(1,2)(1,2)(1,2)}"},
      {"no via of the name: 50051, nothing stored",
       "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; VIA A ; VIA N ; END R\n",
       error(50051, "3-4", "VIARULE R: " + missing), "no group"},
      {"a standard definition without name_via: 50051",
       "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; VIA T ; END R\n",
       error(50051, "3-4",
             "VIARULE R: The via T was not found. This via was ignored. Ensure that the vias used in a via rule are "
             "defined in the technology database."),
       "no group"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("mylib", namedVias);
    EXPECT_EQ(runText(file(r.text)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(routeSpec(savedTech()), r.table);
    removeLibs({"mylib"});
  }
}

// The vias of each rule join the cells of its width ranges (a new key splits
// the range it falls in), or the default without WIDTH; in rule order, each
// via once per cell, with a direction pair per via from data model 4.
TEST_F(LefInViaRuleTest, TheRulesViasJoinTheCellsOfTheirWidthRanges) {
  // A width range includes its upper end, so 0.1 TO 0.5 makes the keys 100 and 501, and 0.2 TO 0.2
  // makes 200 and 201. The order of the rules matters: R3 starts the default with B A, and R4 adds
  // only C behind them because A is already there.
  const std::string rules = fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A") +
                            fixedRule("R2", "WIDTH 0.3 TO 1.0 ; ", "", "BA") + fixedRule("R3", "", "", "BA") +
                            fixedRule("R4", "", "", "AC") +
                            "VIARULE R5 LAYER M2 ; DIRECTION HORIZONTAL ; "
                            "LAYER M1 ; DIRECTION HORIZONTAL ; WIDTH 0.2 TO 0.2 ; VIA C ; END R5\n";
  struct Row {
    const char* what;
    unsigned dataModel;
    std::string text;
    std::string stored;
  };
  // A layer without WIDTH covers everything, from key 0 up to 2147483647. C's pair in row 200 is
  // (1,1), since R5 gives both metals the same direction. Data model 3 stores no directions, but
  // it keeps the rule's property on the via specification.
  const Row rows[] = {
      {"data model 4: the lower WIDTH only", 4, fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A"),
       "rows 100 501 cols 0 2147483647: [A] - - - default - dirs {(1,2)} {} {} {} default {}"},
      // R2's 300 is a copy of 100 (A) that then gains B, 501 gains B and A;
      // 1001 is a copy of 501 before R2 (none) outside R2's range. R5 names
      // M2 first: the lower layer still is M1; 200 and 201 split 100.
      {"data model 4: ranges split, defaults, rule order", 4, rules,
       "rows 100 200 201 300 501 1001 cols 0 2147483647: [A] - [A C] - [A] - [A B] - [B A] - - - default [B A C] "
       "dirs {(1,2)} {} {(1,2)(1,1)} {} {(1,2)} {} {(1,2)(1,2)} {} {(1,2)(1,2)} {} {} {} default "
       "{(1,2)(1,2)(1,2)}"},
      {"data model 4: the upper WIDTH only", 4, fixedRule("R1", "", "WIDTH 0.2 TO 0.3 ; ", "A"),
       "rows 0 2147483647 cols 200 301: [A] - - - default - dirs {(1,2)} {} {} {} default {}"},
      {"data model 3: the layer pair's via specification, the properties of a fixed rule", 3,
       fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A") + fixedRule("R3", "", "", "BA") +
           "VIARULE R6 LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; VIA C ; PROPERTY rint 7 ; "
           "END R6\n",
       "rows 100 501 cols 0 2147483647: [A] - - - default [B A C] rint=7"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("mylib", namedVias);
    options.dataModel = r.dataModel;
    EXPECT_EQ(runText(file(r.text)), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    qnTech* tech = savedTech();
    EXPECT_EQ(r.dataModel >= 4 ? routeSpec(tech) : viaSpec(tech), r.stored);
    // The other kind of storage must stay empty, so that a rule is not stored in both forms.
    EXPECT_EQ(r.dataModel >= 4 ? viaSpec(tech) : routeSpec(tech), r.dataModel >= 4 ? "no spec" : "no group");
    removeLibs({"mylib"});
  }
}

}  // namespace

namespace {

// DEFAULT and RESISTANCE are included so that the second read also passes through the code that
// handles them on an existing definition.
const char kGenerate[] =
    "VIARULE G GENERATE DEFAULT LAYER M1 ; ENCLOSURE 0 0 ; LAYER M2 ; ENCLOSURE 0 0 ; LAYER CUT12 ; "
    "RECT -0.05 -0.05 0.05 0.05 ; SPACING 0.2 BY 0.2 ; RESISTANCE 2 ; END G\n";

// Read again, equal rules write nothing: not into the technology that holds
// them, nor (without a message) into one open read-only.
TEST_F(LefInViaRuleTest, EqualRulesReadAgainWriteNothing) {
  // Together these rules fill a lower range, an upper range, the default and a property, so each
  // kind of write gets its chance to happen again on the second read.
  const std::string text = file(std::string(kGenerate) + fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "AB") +
                                fixedRule("R2", "", "WIDTH 0.2 TO 0.3 ; ", "C") + fixedRule("R3", "", "", "BA") +
                                "VIARULE R4 LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; VIA C ; "
                                "PROPERTY rint 7 ; END R4\n");
  for (unsigned dataModel : {3u, 4u}) {
    for (bool readOnly : {false, true}) {
      SCOPED_TRACE(std::to_string(dataModel) + (readOnly ? " read-only" : " own"));
      options.dataModel = dataModel;
      savedLib("T", namedVias);
      // The first read goes into T itself, which fills the table that the second read has to
      // match.
      options.libName = qnTechTest::nm("T");
      EXPECT_EQ(runText(text), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
      const std::string stored = dataModel >= 4 ? routeSpec(savedTech("T")) : viaSpec(savedTech("T"));
      purgeAll();
      const std::string before = qnTechTest::readFile("T/tech.db");
      // Now T is only the technology library of a read into mylib, so it serves the rules but is
      // not the library being written.
      if (readOnly) {
        options.libName = qnTechTest::nm("mylib");
        options.techLibName = qnTechTest::nm("T");
      }
      EXPECT_EQ(runText(text), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
      EXPECT_EQ(dataModel >= 4 ? routeSpec(savedTech("T")) : viaSpec(savedTech("T")), stored);
      purgeAll();
      EXPECT_TRUE(qnTechTest::readFile("T/tech.db") == before);
      // TearDown does not put libName back, so the next round and later tests rely on this.
      options.libName = qnTechTest::nm("mylib");
      options.techLibName = qnScalarName();
      removeLibs({"mylib", "T"});
    }
  }
}

// A referenced technology's table: from data model 4 a group of the file's
// technology takes the merged table, every cell a value of its own; below,
// the referenced via specification may not change (50109).
TEST_F(LefInViaRuleTest, AReferencedTableIsMergedIntoTheFilesTechnologyFromDataModel4) {
  const std::string first = file(fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A") + fixedRule("R3", "", "", "B"));
  const std::string second = file(fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A") + fixedRule("R9", "", "", "C"));
  struct Row {
    unsigned dataModel;
    std::string printed;
    std::string ref;   // REF's stored table afterwards
    std::string file;  // the file's technology's
  };
  const Row rows[] = {
      {4, "", "rows 100 501 cols 0 2147483647: [A] - - - default [B] dirs {(1,2)} {} {} {} default {(1,2)}",
       "rows 100 501 cols 0 2147483647: [A] - - - default [B C] dirs {(1,2)} {} {} {} default {(1,2)(1,2)}"},
      {3,
       error(50109, "4-5",
             "VIARULE R9 does not match the referenced technology database: 'REF'. Cannot modify a referenced "
             "technology database. Technology information was ignored. Ensure the technology data in this LEF file "
             "matches the referenced technology database."),
       "rows 100 501 cols 0 2147483647: [A] - - - default [B]", "no spec"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dataModel);
    options.dataModel = r.dataModel;
    savedLib("REF", namedVias);
    // REF is filled by reading the first file into it as an ordinary library; only afterwards does
    // it become a reference of mylib.
    options.libName = qnTechTest::nm("REF");
    EXPECT_EQ(runText(first), 0u) << thrownText;
    options.libName = qnTechTest::nm("mylib");
    options.techRefs.append(qnTechTest::nm("REF"));
    EXPECT_EQ(runText(second), 0u) << thrownText;
    // Covers both reads, as nothing was taken from the output in between; the first one must
    // therefore print nothing.
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(r.dataModel >= 4 ? routeSpec(savedTech("REF")) : viaSpec(savedTech("REF")), r.ref);
    qnTech* tech = savedTech("mylib");
    EXPECT_EQ(r.dataModel >= 4 ? routeSpec(tech) : qnViaSpec::find(tech, 0, 2, 1) ? "a spec" : "no spec", r.file);
    // Every value of the file's table belongs to the file's technology.
    qnIter<qnValue> values(tech->getValues(1));
    while (const qnValue* v = values.getNext()) EXPECT_EQ(v->getDatabase(), tech);
    options.techRefs = qnArray<qnScalarName>();
    removeLibs({"mylib", "REF"});
  }
}

}  // namespace

namespace {

// Cells the rule leaves alone keep their values; the table takes new ones
// only where it gains vias.
TEST_F(LefInViaRuleTest, CellsARuleLeavesAloneKeepTheirValues) {
  options.dataModel = 4;
  savedLib("mylib", namedVias);
  std::string before, after;
  // The script runs inside runText once the rules of the text are stored; the lookups below depend
  // on that, since they use the group and constraint without a null check.
  in.script = [&](TestLefIn& i) {
    // Prints a reference to each cell's value instead of its via names, so a cell rewritten with
    // an equal list would still show up as changed.
    auto cells = [&]() {
      const qnConstraintGroup* g =
          qnConstraintGroup::find(qnConstraintGroupDef::find("LEFSpecialRouteSpec"), i.tech, 1);
      const qnConstraint* c = qnSimpleConstraint::find(g, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
      const qnViaTopology2DTbl& t = static_cast<const qnViaTopology2DTblValue*>(c->getValue())->get();
      std::string out;
      for (unsigned r = 0; r < t.getNumRows(); ++r)
        for (unsigned k = 0; k < t.getNumCols(); ++k) out += qnTechTest::ref(t.getValue(r, k)) + " ";
      return out + "default " + qnTechTest::ref(t.getDefaultValue());
    };
    before = cells();
    // Built by hand, as the parser would pass it on. Each direction call applies to the layer set
    // just before it, so the order of these calls matters. Without a width the rule concerns the
    // default alone.
    LefDefParser::lefiViaRule rule;
    rule.setName("R9");
    rule.setLayer("M1");
    rule.setHorizontal();
    rule.setLayer("M2");
    rule.setVertical();
    rule.addViaName("B");
    i.getLefInViaRule()->parse(&rule);
    after = cells();
  };
  EXPECT_EQ(runText(file(fixedRule("R1", "WIDTH 0.1 TO 0.5 ; ", "", "A") + fixedRule("R3", "", "", "A"))), 0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  // Cuts both strings before " default" and compares the cells; the default is expected to differ
  // and is checked next.
  ASSERT_EQ(before.substr(0, before.find(" default")), after.substr(0, after.find(" default")));
  EXPECT_NE(before, after);
  EXPECT_EQ(routeSpec(savedTech()),
            "rows 100 501 cols 0 2147483647: [A] - - - default [A B] dirs {(1,2)} {} {} {} "
            "default {(1,2)(1,2)}");
}

}  // namespace
