// Small rule objects: SAMENET spacing with its clone, IRDROP tables,
// MINFEATURE and MAXVIASTACK.
#include "lefiRules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using RulesTest = LefReaderTest;

// The rows vary the printed line: the stack flag adds a word at the end, a long layer name is
// printed in full, and a distance of 0 is still written.
TEST_F(RulesTest, SpacingRulePrintsAndClones) {
  struct Row {
    const char* layer1;
    const char* layer2;
    double distance;
    int stack;
    const char* printed;
  };
  const Row rows[] = {
      {"M1", "M2", 0.5, 0, "SPACING M1 M2 0.5\n"},
      {"M1", "M2", 0.5, 1, "SPACING M1 M2 0.5  STACK\n"},
      {"metal_layer_named_20", "M1", 1.25, 0, "SPACING metal_layer_named_20 M1 1.25\n"},
      {"V1", "V1", 0, 0, "SPACING V1 V1 0\n"},
  };
  lefiSpacing spacing;
  for (const Row& row : rows) {
    spacing.set(row.layer1, row.layer2, row.distance, row.stack);
    EXPECT_EQ(printedText(spacing), row.printed);
    lefiSpacing* copy = spacing.clone();
    // Each field of the source is changed, the stack flag by turning 0 into 1 and 1 into 0. A copy
    // that shared the name strings would now read X and Y.
    spacing.set("X", "Y", 9, 1 - row.stack);  // the next entry does not reach the copy
    EXPECT_STREQ(copy->name1(), row.layer1);
    EXPECT_STREQ(copy->name2(), row.layer2);
    EXPECT_EQ(copy->distance(), row.distance);
    EXPECT_EQ(copy->hasStack(), row.stack);
    // clone gives the object to its caller, who has to release it.
    lefiUnmake(copy);
  }
}

// The names are folded once, when set stores them. The clone takes the stored text, so M2 comes
// back in upper case from the copy too.
TEST_F(RulesTest, SpacingNamesFoldWhenStoredAndCloneAsTheyStand) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetCaseSensitivity(0);
  lefrSetShiftCase();
  lefiSpacing spacing;
  spacing.set("m1", "m2", 1, 0);
  EXPECT_STREQ(spacing.name1(), "M1");
  lefiSpacing* copy = spacing.clone();
  EXPECT_STREQ(copy->name2(), "M2");
  lefiUnmake(copy);
}

// Each setValues call appends one pair to two arrays that share an index: value1(2) is 0.3 from
// the third call, value2(0) is 1 from the first. Three pairs need a capacity of four.
TEST_F(RulesTest, IRDropTablesKeepTheirArrays) {
  lefiIRDrop drop;
  drop.setTableName("DROPTABLE");
  drop.setValues(0.1, 1);
  drop.setValues(0.2, 2);
  drop.setValues(0.3, 3);
  EXPECT_EQ(drop.capacity(), 4);
  ASSERT_EQ(drop.numValues(), 3);
  EXPECT_EQ(drop.value1(2), 0.3);
  EXPECT_EQ(drop.value2(0), 1);
  EXPECT_EQ(printedText(drop), "IRDROP DROPTABLE 0.1 1 0.2 2 0.3 3 \nEND IRDrop\n");
  EXPECT_EQ(errors, "");
  // A refused index gives 0, which could also be a stored value, so only the message tells the two
  // apart.
  EXPECT_EQ(drop.value1(3), 0);
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1376): The index number 3 given for the IRDROP is invalid.\nValid index is from 0 to 3");
  errors.clear();
  EXPECT_EQ(drop.value2(-1), 0);
  EXPECT_NE(errors.find("number -1 given for the IRDROP"), std::string::npos);
  // A new table name empties the table but keeps its arrays: the count returns to 0 while the
  // capacity stays at 4 for the next values.
  drop.setTableName("NEXT");
  EXPECT_EQ(drop.numValues(), 0);
  EXPECT_EQ(drop.capacity(), 4);
  EXPECT_STREQ(drop.name(), "NEXT");
}

TEST_F(RulesTest, MinFeatureAndMaxStackVia) {
  lefiMinFeature feature;
  feature.set(0.1, 0.2);
  // Both sides add the same two doubles, so they are rounded alike. A comparison with 0.3 would
  // fail, since 0.1 + 0.2 is not exactly 0.3 in binary.
  EXPECT_EQ(feature.one() + feature.two(), 0.1 + 0.2);
  EXPECT_EQ(printedText(feature), "MINfEATURE 0.1 0.2\n");

  lefiMaxStackVia stack;
  stack.setMaxStackVia(4);
  // Without a range the layer names are null, and the printed line ends after the number.
  EXPECT_EQ(stack.hasMaxStackViaRange(), 0);
  EXPECT_EQ(stack.maxStackViaBottomLayer(), nullptr);
  EXPECT_EQ(stack.maxStackViaTopLayer(), nullptr);
  EXPECT_EQ(printedText(stack), "MAXVIASTACK 4\n");
  stack.setMaxStackViaRange("M1", "M7");
  stack.setMaxStackViaRange("M2", "M6");  // replaces the earlier names
  // Setting the range, even twice, leaves the stack limit as it was.
  EXPECT_EQ(stack.maxStackVia(), 4);
  EXPECT_STREQ(stack.maxStackViaBottomLayer(), "M2");
  EXPECT_EQ(printedText(stack), "MAXVIASTACK 4 RANGE M2 M6\n");
  // Called by hand while the object is still in scope, so its destructor runs on it afterwards.
  // Destroy must therefore leave null names behind and not released ones.
  stack.Destroy();
  EXPECT_EQ(stack.maxStackVia() + stack.hasMaxStackViaRange(), 0);
  EXPECT_EQ(stack.maxStackViaTopLayer(), nullptr);
}

}  // namespace
}  // namespace LefDefParser
