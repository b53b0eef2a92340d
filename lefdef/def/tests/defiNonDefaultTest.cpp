// The NONDEFAULTRULES rule, filled through its setters as the grammar fills it.
#include <functional>

#include "defiNonDefault.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Rules here are built on the per-read state, through which their bad-index reports reach
// takeErrors.
class NonDefault : public defTest::DefObjectTest {};

void fillRule(defiNonDefault& r) {
  // Starting with clear lets the same rule object be filled more than once.
  r.clear();
  r.setName("R1");
  r.setHardspacing();
  // Each addLayer opens a layer, and the values after it belong to that one: 0.2 and 0.3 go to M1,
  // and those after the next addLayer to M2.
  r.addLayer("M1");
  r.addWidth(0.2);
  r.addSpacing(0.3);
  r.addLayer("M2");
  r.addWidth(0.4);
  r.addDiagWidth(1);
  // A second value for the same layer replaces the first, so M2 ends with a diagonal width of 2.
  r.addDiagWidth(2);
  r.addWireExt(-1.75);
  r.addVia("V12");
  r.addViaRule("VR");
  r.addMinCuts("V1", 2);
}

TEST_F(NonDefault, PrintWritesTheDumpFormat) {
  defiNonDefault r(&data());
  fillRule(r);
  // A layer prints only the values it was given, so M1 has no DIAGWIDTH or WIREEXT line and M2 no
  // SPACING line.
  EXPECT_EQ(printed(r),
            "nondefaultrule R1\n2 layers   1 vias   1 viarules   1 mincuts\n  Layer M1\n    WIDTH 0.2\n"
            "    SPACING 0.3\n  Layer M2\n    WIDTH 0.4\n    DIAGWIDTH 2\n    WIREEXT -1.75\n    VIA V12\n"
            "    VIARULE VR\n    MINCUTS V1 2\n");
}

TEST_F(NonDefault, LayerValuesAndTheirIntegerForms) {
  defiNonDefault r(&data());
  fillRule(r);
  EXPECT_EQ(r.hasHardspacing(), 1);
  EXPECT_EQ(r.layerWidth(0), 0.2);
  // The integer forms drop the fraction, so both 0.2 and 0.3 become 0.
  EXPECT_EQ(r.layerWidthVal(0), 0);
  EXPECT_EQ(r.hasLayerSpacing(0), 1);
  EXPECT_EQ(r.layerSpacingVal(0), 0);
  EXPECT_EQ(r.hasLayerDiagWidth(0) + r.hasLayerWireExt(0), 0);
  EXPECT_EQ(r.hasLayerSpacing(1), 0);
  EXPECT_EQ(r.layerDiagWidth(1), 2);
  EXPECT_EQ(r.layerDiagWidthVal(1), 2);
  EXPECT_EQ(r.layerWireExtVal(1), -1);  // toward zero
  EXPECT_STREQ(r.viaName(0), "V12");
  EXPECT_STREQ(r.viaRuleName(0), "VR");
  EXPECT_STREQ(r.cutLayerName(0), "V1");
  EXPECT_EQ(r.numCuts(0), 2);
  r.addLayer("M3");
  // A width beyond the int range is held at the largest int instead of overflowing, and nothing is
  // reported.
  r.addWidth(1e300);
  EXPECT_EQ(r.layerWidthVal(2), 2147483647);
  EXPECT_EQ(takeErrors(), "");
}

TEST_F(NonDefault, BadIndexesReport6090And6091) {
  defiNonDefault r(&data());
  fillRule(r);
  // The second via raises only the via count to 2, so its message must differ from those for the
  // single via rule and cut layer.
  r.addVia("V23");
  // Builds the expected report. Via, via rule and cut getters share number 6090 and the LAYER text
  // with the layer getters, but each gives its own count as the upper bound.
  auto report = [](int number, const char* what, int index, int count) {
    return "ERROR (DEFPARS-" + std::to_string(number) + "): The index number " + std::to_string(index) +
           " specified for the NONDEFAULT " + what + " is invalid.\nValid index is from 0 to " + std::to_string(count) +
           ". Specify a valid index number and then try again.";
  };
  // The table names each call because many expected messages are identical and would not tell
  // which case failed.
  const struct {
    const char* call;
    std::function<bool()> isZero;
    std::string expected;
  } cases[] = {
      {"layerName", [&] { return r.layerName(2) == nullptr; }, report(6090, "LAYER", 2, 2)},
      {"layerWidth", [&] { return r.layerWidth(-1) == 0; }, report(6090, "LAYER", -1, 2)},
      {"layerWidthVal", [&] { return r.layerWidthVal(2) == 0; }, report(6090, "LAYER", 2, 2)},
      {"hasLayerDiagWidth", [&] { return r.hasLayerDiagWidth(2) == 0; }, report(6090, "LAYER", 2, 2)},
      {"layerSpacing", [&] { return r.layerSpacing(2) == 0; }, report(6090, "LAYER", 2, 2)},
      {"layerWireExt", [&] { return r.layerWireExt(2) == 0; }, report(6090, "LAYER", 2, 2)},
      {"viaName", [&] { return r.viaName(2) == nullptr; }, report(6090, "LAYER", 2, 2)},
      {"viaRuleName", [&] { return r.viaRuleName(1) == nullptr; }, report(6090, "LAYER", 1, 1)},
      {"cutLayerName", [&] { return r.cutLayerName(1) == nullptr; }, report(6090, "LAYER", 1, 1)},
      {"numCuts", [&] { return r.numCuts(1) == 0; }, report(6090, "LAYER", 1, 1)},
      {"propName", [&] { return r.propName(-1) == nullptr; }, report(6091, "PROPERTY", -1, 0)},
      {"propValue", [&] { return r.propValue(0) == nullptr; }, report(6091, "PROPERTY", 0, 0)},
      {"propNumber", [&] { return r.propNumber(0) == 0; }, report(6091, "PROPERTY", 0, 0)},
      {"propType", [&] { return r.propType(0) == 0; }, report(6091, "PROPERTY", 0, 0)},
      {"propIsNumber", [&] { return r.propIsNumber(0) == 0; }, report(6091, "PROPERTY", 0, 0)},
      {"propIsString", [&] { return r.propIsString(0) == 0; }, report(6091, "PROPERTY", 0, 0)},
  };
  for (const auto& c : cases) {
    // Drops any earlier report, so that the comparison below sees only what this case caused.
    takeErrors();
    EXPECT_TRUE(c.isZero()) << c.call;
    EXPECT_EQ(takeErrors(), c.expected) << c.call;
  }
}

TEST_F(NonDefault, PropertiesKeepTheirCaseAndRulesStartAfresh) {
  defiNonDefault r(&data(0));
  // A rule without a name answers null, unlike a net, whose name is an empty string.
  EXPECT_EQ(r.name(), nullptr);
  fillRule(r);
  // Property names and values stay in lower case although names ignore case here; the rule name
  // and layer names become upper case below.
  r.addProperty("p", "x", 'N');
  // As with nets, a number of 0 makes the property answer as a string, while 1.5 in the next one
  // answers as a number.
  r.addNumProperty("q", 0, "0", 'R');
  r.addNumProperty("s", 1.5, "1.5", 'R');
  EXPECT_STREQ(r.name(), "R1");
  EXPECT_STREQ(r.propName(0), "p");
  EXPECT_STREQ(r.propValue(0), "x");
  EXPECT_EQ(r.propType(0), 'N');
  EXPECT_EQ(r.propIsNumber(1), 0);
  EXPECT_EQ(r.propIsString(1), 1);
  EXPECT_EQ(r.propIsNumber(2), 1);
  // clear takes the name back to null and drops the HARDSPACING flag, layers, vias, cuts and
  // properties. The next rule then shows only its own values.
  r.clear();
  EXPECT_EQ(r.name(), nullptr);
  r.setName("r");
  EXPECT_STREQ(r.name(), "R");
  r.addLayer("m9");
  r.addWidth(1);
  EXPECT_EQ(r.hasHardspacing(), 0);
  EXPECT_EQ(r.numLayers(), 1);
  EXPECT_STREQ(r.layerName(0), "M9");
  EXPECT_EQ(r.numVias() + r.numViaRules() + r.numMinCuts() + r.numProps(), 0);
  EXPECT_EQ(printed(r), "nondefaultrule R\n1 layers   0 vias   0 viarules   0 mincuts\n  Layer M9\n    WIDTH 1\n");
}

}  // namespace
