// NONDEFAULTRULES: rules with layers, vias, cuts and properties; the 5.5 start gate.
#include "defTestSupport.hpp"
#include "defiNonDefault.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

using defTest::g;

// Flattens one rule into a single line of text, so that a whole rule can be compared as one string
// in the event list. The order is fixed by this code and not by the file: hard spacing, layers,
// vias, via rules, minimum cuts, then properties. Optional parts appear only when their has-getter
// says so, which lets a case prove that something was not given. The return value 0 lets the read
// go on.
int recordRule(defrCallbackType_e type, defiNonDefault* r, defiUserData) {
  std::string text = r->name();
  if (r->hasHardspacing()) text += " HARDSPACING";
  for (int i = 0; i < r->numLayers(); ++i) {
    // WIDTH has no has-getter guard because the grammar demands it of a layer: the last case of
    // RulesTable leaves it out and gets a syntax error.
    text += std::string(" LAYER ") + r->layerName(i) + " WIDTH " + g(r->layerWidth(i));
    if (r->hasLayerDiagWidth(i)) text += " DIAGWIDTH " + g(r->layerDiagWidth(i));
    if (r->hasLayerSpacing(i)) text += " SPACING " + g(r->layerSpacing(i));
    if (r->hasLayerWireExt(i)) text += " WIREEXT " + g(r->layerWireExt(i));
  }
  for (int i = 0; i < r->numVias(); ++i) text += std::string(" VIA ") + r->viaName(i);
  for (int i = 0; i < r->numViaRules(); ++i) text += std::string(" VIARULE ") + r->viaRuleName(i);
  // The cut count is a whole number by now: the file's MINCUTS V1 2.7 is recorded as 2.
  for (int i = 0; i < r->numMinCuts(); ++i)
    text += std::string(" MINCUTS ") + r->cutLayerName(i) + " " + std::to_string(r->numCuts(i));
  capture().calls.record(typeToString(type), text + defTest::propertiesOf(*r));
  return 0;
}

class NonDefaults : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the callbacks of this section are registered on top of
    // it.
    DefReaderTest::SetUp();
    defrSetNonDefaultStartCbk(defTest::recordInt);
    defrSetNonDefaultCbk(recordRule);
    defrSetNonDefaultEndCbk(defTest::recordNone);
  }
};

TEST_F(NonDefaults, RulesTable) {
  // Each case gives the version, the section text, the result of the read, the expected events and
  // a message, or null for none. In the first, the section count 2.5 arrives as 3, rounded, while
  // the cut count is cut off, and the second SPACING of a layer replaces the first. An undefined
  // property only warns, so the rule still arrives and the result stays 0. The two syntax errors,
  // an empty section and a layer without WIDTH, come after the start event, so that event stands
  // alone.
  const defTest::ReadCase cases[] = {
      {"5.8",
       "NONDEFAULTRULES 2.5 ;\n- R1 + HARDSPACING + LAYER M1 WIDTH 0.2 SPACING 0.3 DIAGWIDTH 1 SPACING 0.4 + LAYER 10 "
       "WIDTH 0.4 WIREEXT 2 + VIA V12 + VIARULE 5 + MINCUTS V1 2.7 ;\n- 123 + PROPERTY ;\nEND NONDEFAULTRULES\n",
       0,
       {"NonDefaultRule Section Start|3",
        "NonDefault|R1 HARDSPACING LAYER M1 WIDTH 0.2 DIAGWIDTH 1 SPACING 0.4 LAYER 10 WIDTH 0.4 WIREEXT 2 VIA V12 "
        "VIARULE 5 MINCUTS V1 2",
        "NonDefault|123", "NonDefaultRule Section End"},
       nullptr},
      {"5.8",
       "NONDEFAULTRULES 1 ;\n- R1 + PROPERTY p 1.5 q \"text\" ;\nEND NONDEFAULTRULES\n",
       0,
       {"NonDefaultRule Section Start|1", "NonDefault|R1 p=1.5'N#1.5 q=text'N", "NonDefaultRule Section End"},
       "WARNING (DEFPARS-7010): The PropName q is not defined for NONDEFAULTRULE."},
      // Below 5.6 the start callback gives 6545 and nothing fires after it.
      {"5.5",
       "NONDEFAULTRULES 1 ;\n- R1 ;\nEND NONDEFAULTRULES\n",
       1,
       {},
       "ERROR (DEFPARS-6545): The NONDEFAULTRULE statement is available in version 5.6 and later.\nHowever, your DEF "
       "file is defined with version 5.5."},
      {"5.8",
       "NONDEFAULTRULES 0 ;\nEND NONDEFAULTRULES\n",
       1,
       {"NonDefaultRule Section Start|0"},
       "ERROR (DEFPARS-5500)"},
      {"5.8",
       "NONDEFAULTRULES 1 ;\n- R1 + LAYER M1 SPACING 1 ;\nEND NONDEFAULTRULES\n",
       1,
       {"NonDefaultRule Section Start|1"},
       "ERROR (DEFPARS-5500)"},
  };
  for (const auto& c : cases) defTest::expectRead(c);
}

TEST_F(NonDefaults, OldFilesWithoutTheStartCallback) {
  // The version gate belongs to the start callback. With that callback gone, the same kind of 5.5
  // section reads without a message and its rules and end event are delivered.
  defrUnsetNonDefaultStartCbk();
  EXPECT_EQ(defTest::readText(
                defTest::design("5.5", "NONDEFAULTRULES 1 ;\n- R1 + LAYER M1 WIDTH 1 ;\nEND NONDEFAULTRULES\n")),
            0);
  EXPECT_EQ(capture().calls.events(), (Events{"NonDefault|R1 LAYER M1 WIDTH 1", "NonDefaultRule Section End"}));
  EXPECT_EQ(capture().errors, "");
}

TEST_F(NonDefaults, TheWarningCountIsSharedWithPropertyDefinitions) {
  // With room for one message, the property definition, which comes first in the file, uses it up
  // with 6505. The 6545 that the section start would give is then held back, yet the read still
  // ends with 1.
  defrSetNonDefaultWarnings(1);
  EXPECT_EQ(
      defTest::readText(defTest::design("5.5",
                                        "PROPERTYDEFINITIONS\n NONDEFAULTRULE p INTEGER ;\nEND "
                                        "PROPERTYDEFINITIONS\nNONDEFAULTRULES 1 ;\n- R1 ;\nEND NONDEFAULTRULES\n")),
      1);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6505)"), 1u);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6545)"), 0u);
}

TEST_F(NonDefaults, BadIndexes) {
  // The rule has one layer and no properties, so layer index 1 and property index 0 are each the
  // first invalid one. The getters answer with 0 and null and log an error, but such an error does
  // not fail the read, which is why the result below is still 0.
  defrSetNonDefaultCbk([](defrCallbackType_e, defiNonDefault* r, defiUserData) {
    EXPECT_EQ(r->layerWidth(1), 0);
    EXPECT_EQ(r->propName(0), nullptr);
    return 0;
  });
  EXPECT_EQ(defTest::readText(
                defTest::design("5.8", "NONDEFAULTRULES 1 ;\n- R1 + LAYER M1 WIDTH 1 ;\nEND NONDEFAULTRULES\n")),
            0);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6090): The index number 1 specified for the NONDEFAULT LAYER is "
                                  "invalid.\nValid index is from 0 to 1."),
            std::string::npos)
      << capture().errors;
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6091): The index number 0 specified for the NONDEFAULT PROPERTY"),
            std::string::npos);
}

}  // namespace
