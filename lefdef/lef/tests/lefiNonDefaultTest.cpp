// NONDEFAULTRULE objects: layer columns, held clones of vias and spacing
// rules, name lists, index messages and the read's current rule.
#include "lefiNonDefault.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using NonDefaultTest = LefReaderTest;

// M1 and M2 are given different sets of values, so a value stored under the wrong layer, or a flag
// shared between layers, shows up in the table below. Only the width is given to both.
TEST_F(NonDefaultTest, LayerColumnsGrowTogether) {
  lefiNonDefault rule;
  rule.setName("wide");
  rule.setHardspacing();
  rule.addLayer("M1");
  rule.addWidth(0.2);
  rule.addSpacing(0.3);
  rule.addWireExtension(0.1);
  rule.addLayer("M2");
  rule.addWidth(0.4);
  rule.addDiagWidth(0.5);
  rule.addResistance(1);
  rule.addCapacitance(2);
  rule.addEdgeCap(3);
  // M1 and M2 fill the two slots exactly, so adding M3 has to enlarge the columns to four. The
  // getters are read after that, which also checks that the old values survived the growth.
  EXPECT_EQ(rule.layersCapacity(), 2);
  rule.addLayer("M3");
  EXPECT_EQ(rule.layersCapacity(), 4);
  EXPECT_EQ(rule.hasHardspacing(), 1);
  ASSERT_EQ(rule.numLayers(), 3);
  // Pairs the has-getter of one column with its value getter and the results expected for M1 and
  // M2. The lambdas hold the rule by reference, so they may be called only while it lives.
  struct Column {
    const char* name;
    std::function<int(int)> has;
    std::function<double(int)> value;
    int hasM1, hasM2;
    double m1, m2;
  };
  const Column columns[] = {
      {"WIDTH", [&](int i) { return rule.hasLayerWidth(i); }, [&](int i) { return rule.layerWidth(i); }, 1, 1, 0.2,
       0.4},
      {"DIAGWIDTH", [&](int i) { return rule.hasLayerDiagWidth(i); }, [&](int i) { return rule.layerDiagWidth(i); }, 0,
       1, 0, 0.5},
      {"SPACING", [&](int i) { return rule.hasLayerSpacing(i); }, [&](int i) { return rule.layerSpacing(i); }, 1, 0,
       0.3, 0},
      {"WIREEXTENSION", [&](int i) { return rule.hasLayerWireExtension(i); },
       [&](int i) { return rule.layerWireExtension(i); }, 1, 0, 0.1, 0},
      {"RESISTANCE", [&](int i) { return rule.hasLayerResistance(i); }, [&](int i) { return rule.layerResistance(i); },
       0, 1, 0, 1},
      {"CAPACITANCE", [&](int i) { return rule.hasLayerCapacitance(i); },
       [&](int i) { return rule.layerCapacitance(i); }, 0, 1, 0, 2},
      {"EDGECAPACITANCE", [&](int i) { return rule.hasLayerEdgeCap(i); }, [&](int i) { return rule.layerEdgeCap(i); },
       0, 1, 0, 3},
  };
  // A value that was not given reads as 0 with its flag at 0, so only the flag tells it from a
  // given 0. For example, SPACING reads 0.3 with flag 1 for M1, and 0 with flag 0 for M2.
  for (const Column& c : columns) {
    EXPECT_EQ(c.has(0), c.hasM1) << c.name;
    EXPECT_EQ(c.has(1), c.hasM2) << c.name;
    EXPECT_EQ(c.value(0), c.m1) << c.name;
    EXPECT_EQ(c.value(1), c.m2) << c.name;
    EXPECT_EQ(c.has(2), 0) << c.name;  // the third layer starts with no value
    EXPECT_EQ(c.value(2), 0) << c.name;
  }
  EXPECT_STREQ(rule.layerName(2), "M3");
  EXPECT_EQ(errors, "");
  // Only the values that were given are printed, so M3 shows nothing but its name.
  EXPECT_EQ(printedText(rule),
            "Nondefault rule wide\n"
            "3 layers   0 vias   0 spacing rules\n"
            "  Layer M1\n    WIDTH 0.2\n    SPACING 0.3\n    WIREEXTENSION 0.1"
            "  Layer M2\n    WIDTH 0.4\n    DIAGWIDTH 0.5\n    RESISTANCE RPERSQ 1\n"
            "    CAPACITANCE CPERSQDIST 2\n    EDGECAPACITANCE 3\n"
            "  Layer M3\n");
}

// The lists are kept very short so that the first index past the end is easy to name: 1 for the
// single layer, 2 for the two cuts. The via and spacing lists stay empty, where even index 0 must
// be refused.
TEST_F(NonDefaultTest, EveryIndexedGetterChecksItsList) {
  lefiNonDefault rule;
  rule.setName("r");
  rule.addLayer("M1");
  rule.addUseVia("via12");
  rule.addUseViaRule("gen12");
  rule.addMinCuts("V1", 2);
  rule.addMinCuts("V2", 3);
  rule.addNumProp("weight", 1, "1", 'I');
  // Builds the whole expected message, since the rows differ only in the message number, the
  // subject, the index and the count of the list.
  auto text = [](int number, const char* subject, int index, int count) {
    return "ERROR (LEFPARS-" + std::to_string(number) + "): The index number " + std::to_string(index) +
           " given for the NONDEFAULT " + subject + " is invalid.\nValid index is from 0 to " + std::to_string(count);
  };
  // Returning double lets getters of int, double and pointer type share one table. The pointer
  // getters are turned into 1.0 or 0.0, so a result of 0 stands for null there.
  struct Row {
    std::function<double()> call;
    std::string message;
  };
  const Row rows[] = {
      {[&] { return rule.layerName(1) ? 1.0 : 0.0; }, text(1402, "LAYER", 1, 1)},
      {[&] { return rule.layerWidth(-1); }, text(1402, "LAYER", -1, 1)},
      {[&] { return rule.hasLayerEdgeCap(1); }, text(1402, "LAYER", 1, 1)},
      {[&] { return rule.viaRule(0) ? 1.0 : 0.0; }, text(1403, "VIA", 0, 0)},
      {[&] { return rule.spacingRule(0) ? 1.0 : 0.0; }, text(1404, "SPACING", 0, 0)},
      {[&] { return rule.viaName(1) ? 1.0 : 0.0; }, text(1405, "USE VIA", 1, 1)},
      {[&] { return rule.viaRuleName(1) ? 1.0 : 0.0; }, text(1406, "USE VIARULE", 1, 1)},
      {[&] { return rule.numCuts(2); }, text(1407, "CUT", 2, 2)},
      {[&] { return rule.cutLayerName(-1) ? 1.0 : 0.0; }, text(1407, "CUT", -1, 2)},
      {[&] { return rule.propName(1) ? 1.0 : 0.0; }, text(1408, "PROPERTY", 1, 1)},
      {[&] { return rule.propIsNumber(3); }, text(1408, "PROPERTY", 3, 1)},
  };
  for (const Row& row : rows) {
    // Emptied before each call so that the comparison sees the message of this row alone.
    errors.clear();
    EXPECT_EQ(row.call(), 0) << row.message;
    EXPECT_EQ(errors, row.message);
  }
  // The other half of the check: valid indexes give their entries and report nothing.
  errors.clear();
  EXPECT_STREQ(rule.viaName(0), "via12");
  EXPECT_STREQ(rule.viaRuleName(0), "gen12");
  EXPECT_STREQ(rule.cutLayerName(1), "V2");
  EXPECT_EQ(rule.numCuts(1), 3);
  EXPECT_EQ(rule.propIsNumber(0), 1);
  EXPECT_EQ(errors, "");
}

// One via and one spacing object are refilled after being handed to the rule, as a reader does
// between statements. The rule must therefore keep copies, or its earlier entries would change
// with the source.
TEST_F(NonDefaultTest, HeldViasAndSpacingsAreOwnCopies) {
  lefiNonDefault rule;
  lefiVia via;
  lefiSpacing spacing;
  rule.setName("first");
  via.setName("ndvia1", 0);
  via.addLayer("M1");
  via.addRectToLayer(1, 0, 0, 1, 1);
  rule.addViaRule(&via);
  via.setName("ndvia2", 2);  // the next VIA statement refills the reader's via
  via.setViaRule("gen", 1, 1, "M1", "V1", "M2", 1, 1, 0, 0, 0, 0);
  rule.addViaRule(&via);
  spacing.set("M1", "M1", 0.2, 1);
  rule.addSpacingRule(&spacing);
  spacing.set("M2", "M2", 0.4, 0);
  ASSERT_EQ(rule.numVias(), 2);
  EXPECT_STREQ(rule.viaRule(0)->name(), "ndvia1");
  EXPECT_EQ(rule.viaRule(0)->rectColorMask(0, 0), 1);
  // The source via got its VIARULE only after the first copy was taken. Had the rule kept the
  // pointer, entry 0 would show the generated rule and the name ndvia2 as well.
  EXPECT_EQ(rule.viaRule(0)->hasViaRule(), 0);
  EXPECT_STREQ(rule.viaRule(1)->viaRuleName(), "gen");
  ASSERT_EQ(rule.numSpacingRules(), 1);
  EXPECT_STREQ(rule.spacingRule(0)->name1(), "M1");
  EXPECT_EQ(rule.spacingRule(0)->hasStack(), 1);
  EXPECT_EQ(printedText(rule),
            "Nondefault rule first\n0 layers   2 vias   1 spacing rules\n"
            "Via ndvia1:\n  LAYER M1\n    RECT MASK 1 0,0 1,1\n"
            "Via ndvia2:\n"
            "SPACING M1 M1 0.2  STACK\n");

  rule.setName("second");  // releases the first rule's copies
  EXPECT_EQ(rule.numVias() + rule.numSpacingRules() + rule.numLayers() + rule.numUseVia(), 0);
  EXPECT_EQ(rule.hasHardspacing(), 0);
  // The USE VIA list has no room until its first entry, which then makes room for two.
  EXPECT_EQ(rule.useViasCapacity(), 0);
  rule.addUseVia("v");
  EXPECT_EQ(rule.useViasCapacity(), 2);
}

// setName enters the rule's address in the read's data, end takes it out again, and clear touches
// only the rule. The read at the top gives a known start, with no current rule.
TEST_F(NonDefaultTest, SetNameAndEndMarkTheReadsCurrentRule) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  EXPECT_EQ(lefData->currentNonDefault, nullptr);
  {
    lefiNonDefault rule;
    rule.setName("r");
    EXPECT_EQ(lefData->currentNonDefault, &rule);
    rule.clear();
    EXPECT_EQ(lefData->currentNonDefault, &rule);  // clear leaves it
    rule.end();
    EXPECT_EQ(lefData->currentNonDefault, nullptr);
    // Makes the rule current once more, because end has just reset the pointer. Without this the
    // check after the block would pass even if the destructor left a dangling address behind.
    rule.setName("s");
  }
  EXPECT_EQ(lefData->currentNonDefault, nullptr);  // a destroyed rule is not kept
}

// Folding to upper case needs the case-insensitive setting as well as the shift, and both are made
// before names are stored. Rule, layer, via and cut layer names are folded, but the property's
// name and value are not, unlike those of a lefiPin.
TEST_F(NonDefaultTest, NamesFoldAndPropertiesStayAsGiven) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetCaseSensitivity(0);
  lefrSetShiftCase();
  lefiNonDefault rule;
  rule.setName("wide");
  rule.addLayer("m1");
  rule.addUseVia("via12");
  rule.addMinCuts("v1", 2);
  rule.addProp("name", "value", 'S');
  EXPECT_STREQ(rule.name(), "WIDE");
  EXPECT_STREQ(rule.layerName(0), "M1");
  EXPECT_STREQ(rule.viaName(0), "VIA12");
  EXPECT_STREQ(rule.cutLayerName(0), "V1");
  EXPECT_STREQ(rule.propName(0), "name");
  EXPECT_STREQ(rule.propValue(0), "value");
}

}  // namespace
}  // namespace LefDefParser
