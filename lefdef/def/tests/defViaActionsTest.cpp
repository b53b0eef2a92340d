// VIAS: fixed and generated vias, their gates and the callbacks that fire without Via.
#include "defTestSupport.hpp"
#include "defiVia.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Turns every parsed via into one line of text and compares the recorded callback sequence with
// what a small DEF input should give. The fixture registers recorders for section start, via,
// extension and section end, then the tests read a VIAS section and look at the return value, the
// events and the error text in the shared capture. The via recorder asks a has-gate before most
// getters, so an option that was not stored leaves no trace in its line. Inputs that fail stop
// short of the via and section end events.
int recordVia(defrCallbackType_e type, defiVia* v, defiUserData) {
  std::string text = v->name();
  // Two patterns exist side by side: this one is the PATTERNNAME text, while the PATTERN of a
  // generated via is read through hasCutPattern() at the end.
  if (v->hasPattern()) text += std::string(" patternname ") + v->pattern();
  for (int i = 0; i < v->numLayers(); ++i) {
    char* layer = nullptr;
    int xl, yl, xh, yh;
    v->layer(i, &layer, &xl, &yl, &xh, &yh);
    text += std::string(" rect ") + layer + " " + std::to_string(xl) + " " + std::to_string(yl) + " " +
            std::to_string(xh) + " " + std::to_string(yh);
    // A mask of 0 means none was given, so it adds no text; RECT 123 with MASK 2.9 gives "mask 2".
    if (v->rectMask(i)) text += " mask " + std::to_string(v->rectMask(i));
  }
  for (int i = 0; i < v->numPolygons(); ++i) {
    text += std::string(" polygon ") + v->polygonName(i);
    defiPointList p = v->getPolygon(i);
    for (int j = 0; j < p.numPoints; ++j) text += " " + std::to_string(p.x[j]) + "," + std::to_string(p.y[j]);
    if (v->polyMask(i)) text += " mask " + std::to_string(v->polyMask(i));
  }
  if (v->hasViaRule()) {
    char *rule, *bot, *cut, *top;
    int n[8];
    // The numbers arrive in pairs and then four together: n[0..1] cut size, n[2..3] cut spacing,
    // n[4..7] enclosure. The loop below prints them in that order, so the expected strings depend
    // on it.
    v->viaRule(&rule, &n[0], &n[1], &bot, &cut, &top, &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]);
    text += std::string(" viarule ") + rule + " " + bot + " " + cut + " " + top;
    for (int x : n) text += " " + std::to_string(x);
  }
  if (v->hasRowCol()) {
    int rows, cols;
    v->rowCol(&rows, &cols);
    text += " rowcol " + std::to_string(rows) + " " + std::to_string(cols);
  }
  if (v->hasOrigin()) {
    int x, y;
    v->origin(&x, &y);
    text += " origin " + std::to_string(x) + " " + std::to_string(y);
  }
  if (v->hasOffset()) {
    int a, b, c, e;
    v->offset(&a, &b, &c, &e);
    text +=
        " offset " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(e);
  }
  if (v->hasCutPattern()) text += std::string(" pattern ") + v->cutPattern();
  capture().calls.record(typeToString(type), text);
  return 0;
}

class Vias : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetViaStartCbk(defTest::recordInt);
    defrSetViaCbk(recordVia);
    defrSetViaExtCbk(defTest::recordText);
    defrSetViaEndCbk(defTest::recordNone);
  }
  // Rounds off a via list with the section header and trailer. The list must end in its own line
  // feed, because END VIAS is appended directly. The defTest:: qualifier is needed, as a plain
  // design(...) here would call this function again.
  static std::string design(const char* version, const std::string& vias) {
    return defTest::design(version, "VIAS 2.5 ;\n" + vias + "END VIAS\n");
  }
};

TEST_F(Vias, DefinitionsTable) {
  // The rows pin how numbers are converted: the count 2.5 and the coordinate 5.5 are rounded to 3
  // and 6, but MASK 2.9 is cut to 2. A * repeats the previous value of the same axis, even across
  // two RECTs, so ( * * ) after ( 10 10 ) is 10 10. Rows with result 1 record just the section
  // start. The 5.6 PATTERNNAME row is a mere warning: the read succeeds and the via arrives
  // without the name.
  const defTest::ReadCase cases[] = {
      {"5.8",
       "- V1 + RECT M1 ( -10 -10 ) ( 10 10 ) + RECT V1 ( * * ) ( 0 0 ) ;\n- 123 ;\n",
       0,
       {"Start Vias Section|3", "Via|V1 rect M1 -10 -10 10 10 rect V1 10 10 0 0", "Via|123", "End Vias Section"},
       nullptr},
      {"5.8",
       "- V1 + RECT 123 + MASK 2.9 ( 0 0 ) ( 1 1 ) + POLYGON M2 + MASK 3 ( 0 0 ) ( * 5 ) ( 5.5 * ) ;\n",
       0,
       {"Start Vias Section|3", "Via|V1 rect 123 0 0 1 1 mask 2 polygon M2 0,0 0,5 6,5 mask 3", "End Vias Section"},
       nullptr},
      {"5.8",
       "- V1 + ROWCOL 2 3 + VIARULE R + CUTSIZE 100.7 100 + LAYERS 10 V1 M2 + CUTSPACING 50 50 + ENCLOSURE 10 20 30 "
       "40.9 + ROWCOL 2 3 + ORIGIN -1.5 2 + OFFSET 1 2 3 4 + PATTERN 2_F ;\n",
       1,
       {"Start Vias Section|3"},
       "ERROR (DEFPARS-6559): The ROWCOL statement is missing from the VIARULE statement. Ensure that it exists in "
       "the VIARULE statement."},
      {"5.5",
       "- V1 + POLYGON M2 ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\n",
       1,
       {"Start Vias Section|3"},
       "ERROR (DEFPARS-6509): The POLYGON statement is available in version 5.6 and later.\nHowever, your DEF file "
       "is defined with version 5.5."},
      {"5.5",
       "- V1 + PATTERNNAME P1 + RECT M1 ( 0 0 ) ( 1 1 ) ;\n",
       0,
       {"Start Vias Section|3", "Via|V1 patternname P1 rect M1 0 0 1 1", "End Vias Section"},
       nullptr},
      {"5.6",
       "- V1 + PATTERNNAME P1 ;\n",
       0,
       {"Start Vias Section|3", "Via|V1", "End Vias Section"},
       "WARNING (DEFPARS-7019): The PATTERNNAME statement is obsolete in version 5.6 and later."},
      {"5.5",
       "- V1 + VIARULE R + CUTSIZE 1 1 + LAYERS M1 V1 M2 + CUTSPACING 1 1 + ENCLOSURE 1 1 1 1 + ROWCOL 2 3 ;\n",
       1,
       {"Start Vias Section|3"},
       "ERROR (DEFPARS-6557): The VIARULE statement is available in version 5.6 and later.\nHowever, your DEF file "
       "is defined with version 5.5."},
      {"5.7",
       "- V1 + RECT M1 + MASK 1 ( 0 0 ) ( 1 1 ) ;\n",
       1,
       {"Start Vias Section|3"},
       "ERROR (DEFPARS-7415): The MASK statement is available in version 5.8 and later.\nHowever, your DEF file is "
       "defined with version 5.7"},
      // A POLYGON layer that looks like a number is a NUMBER: a syntax error.
      {"5.8", "- V1 + POLYGON 123 ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\n", 1, {"Start Vias Section|3"}, "ERROR (DEFPARS-5500)"},
      // Two points are no polygon; the VIARULE block has its order.
      {"5.8", "- V1 + POLYGON M1 ( 0 0 ) ( 1 1 ) ;\n", 1, {"Start Vias Section|3"}, "ERROR (DEFPARS-5500)"},
      {"5.8",
       "- V1 + VIARULE R + LAYERS M1 V1 M2 + CUTSIZE 1 1 ;\n",
       1,
       {"Start Vias Section|3"},
       "ERROR (DEFPARS-5500)"},
  };
  for (const auto& c : cases) defTest::expectRead(c, "VIAS 2.5 ;\n", "END VIAS\n");
}

TEST_F(Vias, GeneratedViaAfterItsRule) {
  EXPECT_EQ(defTest::readText(design("5.8",
                                     "- V1 + VIARULE R + CUTSIZE 100.7 100 + LAYERS 10 V1 M2 + CUTSPACING 50 50 "
                                     "+ ENCLOSURE 10 20 30 40.9 + ROWCOL 2.9 3 + ORIGIN -1.5 2 + OFFSET 1 2 3 4 "
                                     "+ PATTERN 2_F + BEGINEXT \"x\" ENDEXT ;\n- V2 + RECT M1 ( 0 0 ) ( 1 1 ) ;\n")),
            0);
  // The extension is recorded before its via because the via callback waits for the whole entry.
  // Rule numbers lose their fraction towards zero: 100.7 becomes 100, 40.9 becomes 40 and -1.5
  // becomes -1.
  EXPECT_EQ(capture().calls.events(),
            (Events{"Start Vias Section|3", "Via User Extension| \"x\" ENDEXT",
                    "Via|V1 viarule R 10 V1 M2 100 100 50 50 10 20 30 40 rowcol 2 3 origin -1 2 offset 1 2 3 4 "
                    "pattern 2_F",
                    // The next via has no rule of its own: clear() forgot it.
                    "Via|V2 rect M1 0 0 1 1", "End Vias Section"}));
}

TEST_F(Vias, ViaEndAndViaExtNeedNoViaCallback) {
  // Undoes one registration of SetUp, so it has to precede the read. The input would fail with the
  // callback in place: POLYGON needs 5.6, and ROWCOL needs a VIARULE before it.
  defrUnsetViaCbk();
  // Without the Via callback no gate reports.
  EXPECT_EQ(defTest::readText(design("5.5",
                                     "- V1 + POLYGON M1 ( 0 0 ) ( 1 1 ) ( 2 2 ) + ROWCOL 1 1 + BEGINEXT "
                                     "\"x\" ENDEXT ;\n")),
            0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"Start Vias Section|3", "Via User Extension| \"x\" ENDEXT", "End Vias Section"}));
  EXPECT_EQ(capture().errors, "");
}

TEST_F(Vias, RuleOptionsBeforeTheRuleTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"+ ORIGIN 1 1", "ERROR (DEFPARS-6560): The ORIGIN statement is missing from the VIARULE statement."},
      {"+ OFFSET 1 1 1 1", "ERROR (DEFPARS-6561): The OFFSET statement is missing from the VIARULE statement."},
      {"+ PATTERN p", "ERROR (DEFPARS-6562): The PATTERN statement is missing from the VIARULE statement."},
  };
  for (auto [option, message] : cases) {
    // A fresh capture for each option keeps the messages and events of the previous round out of
    // the checks below.
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(design("5.8", std::string("- V1 ") + option + " ;\n")), 1);
    EXPECT_NE(capture().errors.find(message), std::string::npos) << option << capture().errors;
    // The failed read did not deliver the via, so the recorder is called by hand on the parser's
    // own object. A bare "Via|V1" proves that the refused option stored nothing in it.
    recordVia(defrViaCbkType, &defContext.data->via, nullptr);
    EXPECT_EQ(capture().calls.events().back(), "Via|V1") << option;
  }
}

TEST_F(Vias, LayerOutsideTheListLeavesTheOutputs) {
  defrSetViaCbk([](defrCallbackType_e, defiVia* v, defiUserData) {
    char* layer = nullptr;
    int xl = 7, yl = 7, xh = 7, yh = 7;
    // The via has one rectangle, so index 1 is the first one out of range. The outputs are preset
    // to 7 because an untouched set then adds up to 28, whereas zeroed outputs would not.
    v->layer(1, &layer, &xl, &yl, &xh, &yh);
    EXPECT_EQ(layer, nullptr);
    EXPECT_EQ(xl + yl + xh + yh, 28);
    EXPECT_EQ(v->getPolygon(0).numPoints, 0);
    return 0;
  });
  EXPECT_EQ(defTest::readText(design("5.8", "- V1 + RECT M1 ( 0 0 ) ( 1 1 ) ;\n")), 0);
}

TEST_F(Vias, ViaWarningLimit) {
  defrSetViaWarnings(1);
  EXPECT_EQ(defTest::readText(design("5.8", "- V1 + ROWCOL 1 1 + ORIGIN 1 1 + OFFSET 1 1 1 1 + PATTERN p ;\n")), 1);
  // The search text matches any number from 6500 to 6599, so it would count the reports for
  // ROWCOL, ORIGIN, OFFSET and PATTERN (6559 to 6562) alike. With the limit at 1 just one may
  // appear.
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-65"), 1) << capture().errors;
}

}  // namespace
