// VIARULE objects: layers, overhang to enclosure, via names, properties.
#include "lefiViaRule.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using ViaRuleTest = LefReaderTest;

// The rule's statement setters take no layer index: they apply to the layer named by the last
// setLayer call. The order of the calls below therefore decides which layer gets a statement, as
// it does when the grammar makes them.
TEST_F(ViaRuleTest, FixedRuleAsTheGrammarFillsIt) {
  lefiViaRule rule;
  rule.setName("via12rule");
  rule.setLayer("M1");
  // This and the width go to M1. Once setLayer names M2, the remaining statements go there.
  rule.setHorizontal();
  rule.setWidth(0.1, 2);
  rule.setLayer("M2");
  rule.setVertical();
  rule.setResistance(4);
  rule.setOverhang(0.05);
  rule.setMetalOverhang(0.01);
  rule.setSpacing(0.3, 0.4);
  rule.setRect(-1, -2, 1, 2);
  for (const char* via : {"via12a", "via12b", "via12c"}) rule.addViaName(via);
  // A number property carries both its value and its written text, and the last argument is the
  // type letter.
  rule.addNumProp("weight", 2, "2", 'R');
  rule.addProp("kind", "fixed", 'S');
  EXPECT_EQ(rule.numLayers(), 2);
  EXPECT_EQ(rule.hasGenerate() + rule.hasDefault(), 0);
  const lefiViaRuleLayer* m1 = rule.layer(0);
  ASSERT_NE(m1, nullptr);
  EXPECT_STREQ(m1->name(), "M1");
  EXPECT_EQ(m1->isHorizontal() + m1->hasWidth() + m1->hasDirection(), 3);
  // Nothing set after M2 was named may show up on M1. Its rectangle and spacing flags stay 0
  // although M2 has both.
  EXPECT_EQ(m1->hasEnclosure() + m1->hasRect() + m1->hasSpacing(), 0);
  ASSERT_EQ(rule.numVias(), 3);
  EXPECT_STREQ(rule.viaName(2), "via12c");
  // The index equal to the count and the negative one both answer null without a message. The
  // property getters, in contrast, report a bad index.
  EXPECT_EQ(rule.viaName(3), nullptr);
  EXPECT_EQ(rule.viaName(-1), nullptr);
  EXPECT_EQ(rule.numProps(), 2);
  EXPECT_EQ(rule.propIsNumber(0), 1);
  EXPECT_STREQ(rule.propValue(1), "fixed");
  EXPECT_EQ(errors, "");  // the unchecked getters say nothing
  // The printout gives the layers with their statements and then the via names. The two properties
  // are held but not printed.
  EXPECT_EQ(printedText(rule),
            "VIA RULE via12rule\n"
            "  Layer M1 HORIZONTAL\n"
            "    WIDTH 0.1 2\n"
            "  Layer M2 VERTICAL\n"
            "    RESISTANCE 4\n"
            "    OVERHANG 0.05\n"
            "    METALOVERHANG 0.01\n"
            "    SPACING 0.3 0.4\n"
            "    RECT -1,-2 1,2\n"
            "  Via via12a\n  Via via12b\n  Via via12c\n");

  // setName starts a new rule, so the counts of layers, vias and properties fall back to 0.
  rule.setName("next");
  EXPECT_EQ(rule.numLayers() + rule.numVias() + rule.numProps(), 0);
  rule.setGenerate();
  rule.setDefault();
  // The printed line shows GENERATE but not DEFAULT, although both were set.
  EXPECT_EQ(printedText(rule), "VIA RULE next GENERATE\n");
}

// A layer has two enclosure overhangs, and the statements fill them in turn. The first value goes
// to overhang 1 and the second to overhang 2 of both metal layers, while the third layer is left
// alone.
TEST_F(ViaRuleTest, OverhangsBecomeEnclosuresOfTheFirstTwoLayers) {
  lefiViaRule rule;
  rule.setName("gen");
  rule.setLayer("M1");
  rule.setLayer("M2");
  rule.setLayer("V1");
  struct Step {
    double overhang;
    double first, second;  // both metal layers afterwards
  };
  // -1 stands for an overhang not given yet. After 0.05 a metal layer holds (0.05, -1), after 0.07
  // it holds (0.05, 0.07), and 0.09 changes nothing because both places are taken.
  const Step steps[] = {{0.05, 0.05, -1}, {0.07, 0.05, 0.07}, {0.09, 0.05, 0.07}};
  for (const Step& step : steps) {
    rule.setOverhangToEnclosure(step.overhang);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(rule.layer(i)->enclosureOverhang1(), step.first) << step.overhang;
      EXPECT_EQ(rule.layer(i)->enclosureOverhang2(), step.second) << step.overhang;
      EXPECT_EQ(rule.layer(i)->hasEnclosure(), 1);
    }
    EXPECT_EQ(rule.layer(2)->hasEnclosure(), 0);
  }
  // The overhangs are cleared before the next rule is named, so that setEnclosure below is what
  // raises the flag again.
  rule.clearLayerOverhang();
  rule.setName("after");
  rule.setLayer("M1");
  rule.setEnclosure(0.1, 0.2);
  EXPECT_EQ(rule.layer(0)->hasEnclosure(), 1);
  rule.clearLayerOverhang();  // as the grammar does after each rule
  rule.setName("third");
  rule.setLayer("M1");
  EXPECT_EQ(rule.layer(0)->hasEnclosure(), 0);
  // The cleared layer answers -1 again, the same mark for a missing overhang as at the start, not
  // the 0.2 of the rule before.
  EXPECT_EQ(rule.layer(0)->enclosureOverhang2(), -1);
}

// Every statement of a refused fourth layer is dropped; the third layer keeps
// what it had, and the next rule takes statements again.
TEST_F(ViaRuleTest, AFourthLayerIsRefusedAndItsStatementsAreDropped) {
  lefiViaRule rule;
  rule.setName("r");
  for (const char* layer : {"M1", "V1", "M2"}) rule.setLayer(layer);
  // The width goes to M2, the third layer. It is set before the refusal so that the test can tell
  // a kept value from an overwritten one.
  rule.setWidth(0.5, 1);
  EXPECT_EQ(errors, "");
  rule.setLayer("M3");
  // The fourth layer raises the error and the count stays at 3, so the rule goes on with the
  // layers it has.
  EXPECT_EQ(errors, "ERROR (LEFPARS-1430): too many via rule layers");
  EXPECT_EQ(rule.numLayers(), 3);
  // The statements from here on belong to the refused M3. Without the drop they would land on M2,
  // the last layer accepted.
  rule.setRect(0, 0, 1, 1);
  rule.setWidth(2, 3);
  rule.setEnclosure(1, 1);
  rule.setSpacing(1, 1);
  rule.setResistance(1);
  rule.setOverhang(1);
  rule.setMetalOverhang(1);
  rule.setHorizontal();
  const lefiViaRuleLayer* third = rule.layer(2);
  EXPECT_STREQ(third->name(), "M2");
  // The sum covers the statements that M2 did not have before the refusal, so any flag above 0
  // would be a statement of M3 that leaked.
  EXPECT_EQ(third->hasRect() + third->hasEnclosure() + third->hasSpacing() + third->hasResistance() +
                third->hasOverhang() + third->hasMetalOverhang() + third->hasDirection(),
            0);
  // setWidth(2, 3) came after the refusal, so M2 still answers 0.5 and 1.
  EXPECT_EQ(third->widthMin(), 0.5);
  EXPECT_EQ(third->widthMax(), 1);
  rule.setName("next");
  rule.setLayer("M1");
  rule.setRect(0, 0, 1, 1);
  EXPECT_EQ(rule.layer(0)->hasRect(), 1);
}

// The getter checks its index against the three embedded layers, not against the number of layers
// in the current rule. A non-null answer therefore does not mean that the layer belongs to this
// rule.
TEST_F(ViaRuleTest, LayerGetterHandsOutTheThreeEmbeddedLayers) {
  lefiViaRule rule;
  EXPECT_NE(rule.layer(2), nullptr);
  EXPECT_EQ(rule.layer(2)->name(), nullptr);  // never started
  EXPECT_EQ(rule.layer(3), nullptr);
  EXPECT_EQ(rule.layer(-1), nullptr);
  rule.setName("a");
  rule.setLayer("M1");
  rule.setLayer("M2");
  rule.setLayer("M3");
  rule.setName("b");
  // The second rule names two layers and so takes only the first two places; the third keeps the
  // text of rule a.
  rule.setLayer("X1");
  rule.setLayer("X2");
  EXPECT_STREQ(rule.layer(2)->name(), "M3");  // an old one: callers use numLayers()
  EXPECT_EQ(errors, "");
}

TEST_F(ViaRuleTest, PropertyGettersCheckTheirIndex) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefiViaRule rule;
  rule.setName("r");
  rule.addNumProp("zero", 0, "0", 'R');
  EXPECT_EQ(rule.propIsString(0), 1);  // a number 0 reads as a string
  EXPECT_EQ(rule.propIsNumber(0), 0);
  // The type letter comes from the call and stays 'R', even though the value 0 makes the property
  // read as a string.
  EXPECT_EQ(rule.propType(0), 'R');
  EXPECT_EQ(errors, "");
  // With a limit of 1, only the first bad index prints its message. The two calls after it still
  // refuse their index and answer 0 or the null character, but silently.
  lefrSetLimitPerMsg(1431, 1);
  EXPECT_EQ(rule.propName(1), nullptr);
  EXPECT_EQ(rule.propNumber(-1), 0);  // over the limit: not printed
  EXPECT_EQ(rule.propType(5), '\0');
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1431): The index number 1 given for the VIARULE PROPERTY is invalid.\n"
            "Valid index is from 0 to 1");
}

}  // namespace
}  // namespace LefDefParser
