// The TIMING object of one FROMPIN group.
#include "lefiTiming.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "lefTestSupport.hpp"

namespace LefDefParser {
namespace {

using TimingTest = LefReaderTest;

// addRiseFall takes a direction word, and the object remembers it. The variable and slew calls
// that follow carry no direction and write to the side named last. "Rise" therefore directs the
// first four calls, and "FALL" redirects the later ones.
TEST_F(TimingTest, RiseAndFallWordsDirectTheValuesThatFollow) {
  lefiTiming timing;
  timing.addRiseFall("Rise", 1, 2);
  timing.addRiseFallVariable(3, 4);
  timing.addRiseFallSlew(5, 6, 7, 8);
  timing.addRiseFallSlew2(9, 10, 11);
  // The flags read 0 or 1, so a sum of 3 means that the intrinsic and both slew groups were
  // recorded, and the sum of 0 below means that none of them reached the fall side.
  EXPECT_EQ(timing.hasRiseIntrinsic() + timing.hasRiseSlew() + timing.hasRiseSlew2(), 3);
  EXPECT_EQ(timing.hasFallIntrinsic() + timing.hasFallSlew() + timing.hasFallSlew2(), 0);
  // The weights give each getter its own decimal digit: 1 + 2*10 + 3*100 + 4*1000 = 4321. Two
  // swapped values would change the number. One and two come from addRiseFall, three and four from
  // addRiseFallVariable.
  EXPECT_EQ(timing.riseIntrinsicOne() + timing.riseIntrinsicTwo() * 10 + timing.riseIntrinsicThree() * 100 +
                timing.riseIntrinsicFour() * 1000,
            4321);
  // The slew values form one series of seven: addRiseFallSlew gives the first four (5 to 8) and
  // addRiseFallSlew2 the last three (9 to 11). So the fourth is 8 and the seventh is 11.
  EXPECT_EQ(timing.riseSlewFour(), 8);
  EXPECT_EQ(timing.riseSlewSeven(), 11);
  timing.addRiseFall("FALL", 0.1, 0.2);
  timing.addRiseFallVariable(0.3, 0.4);
  timing.addRiseFallSlew(0.5, 0.6, 0.7, 0.8);
  EXPECT_EQ(timing.hasFallIntrinsic() + timing.hasFallSlew(), 2);
  // addRiseFallSlew2 has not been called since the word FALL, so only the rise side carries this
  // group.
  EXPECT_EQ(timing.hasFallSlew2(), 0);
  EXPECT_EQ(timing.fallIntrinsicFour(), 0.4);
  EXPECT_EQ(timing.fallSlewOne(), 0.5);
  EXPECT_EQ(timing.riseIntrinsicThree(), 3);  // the rise side is untouched
}

TEST_F(TimingTest, PairsTriggersAndConditionsSetTheirFlags) {
  lefiTiming timing;
  // One row joins a setter to the getter of the flag it must raise. The statement text serves only
  // as the label of a failure.
  struct Row {
    const char* statement;
    std::function<void()> set;
    std::function<int()> has;
  };
  // The lambdas capture the same timing object by reference, so the rows run against one growing
  // object and their order matters. MPWH has to come before SETUP for the check of the shared
  // trigger values further down.
  const Row rows[] = {
      {"RISERS", [&] { timing.setRiseRS(1, 2); }, [&] { return timing.hasRiseRS(); }},
      {"FALLRS", [&] { timing.setFallRS(1, 2); }, [&] { return timing.hasFallRS(); }},
      {"RISECS", [&] { timing.setRiseCS(1, 2); }, [&] { return timing.hasRiseCS(); }},
      {"FALLCS", [&] { timing.setFallCS(1, 2); }, [&] { return timing.hasFallCS(); }},
      {"RISESATT1", [&] { timing.setRiseAtt1(1, 2); }, [&] { return timing.hasRiseAtt1(); }},
      {"FALLSATT1", [&] { timing.setFallAtt1(1, 2); }, [&] { return timing.hasFallAtt1(); }},
      {"RISET0", [&] { timing.setRiseTo(1, 2); }, [&] { return timing.hasRiseTo(); }},
      {"FALLT0", [&] { timing.setFallTo(1, 2); }, [&] { return timing.hasFallTo(); }},
      {"UNATENESS", [&] { timing.addUnateness("INVERT"); }, [&] { return timing.hasUnateness(); }},
      {"STABLE", [&] { timing.setStable(0.1, 0.2, "RISE"); }, [&] { return timing.hasStableTiming(); }},
      {"DELAY", [&] { timing.addDelay("RISE", "NONUNATE", 1, 2, 3); }, [&] { return timing.hasDelay(); }},
      {"TRANSITIONTIME", [&] { timing.addTransition("FALL", "INVERT", 4, 5, 6); },
       [&] { return timing.hasTransition(); }},
      {"MPWH", [&] { timing.addSDF1Pin("MPWH", 1, 2, 3); }, [&] { return timing.hasSDFonePinTrigger(); }},
      {"SETUP", [&] { timing.addSDF2Pins("SETUP", "POSEDGE", "NEGEDGE", 7, 8, 9); },
       [&] { return timing.hasSDFtwoPinTrigger(); }},
      {"SDFCONDSTART", [&] { timing.setSDFcondStart("a & b"); }, [&] { return timing.hasSDFcondStart(); }},
      {"SDFCONDEND", [&] { timing.setSDFcondEnd("c"); }, [&] { return timing.hasSDFcondEnd(); }},
      {"SDFCOND", [&] { timing.setSDFcond("d"); }, [&] { return timing.hasSDFcond(); }},
      {"FROMPIN", [&] { timing.addFromPin("A"); }, [&] { return timing.hasData(); }},
  };
  for (const Row& row : rows) {
    // The check for 0 comes just before the setter runs. It fails if the setter of an earlier row
    // raised this flag as well, which a check for 1 alone would not notice.
    EXPECT_EQ(row.has(), 0) << row.statement;
    row.set();
    EXPECT_EQ(row.has(), 1) << row.statement;
  }
  // The flags say only that something was stored. These checks read back single arguments, such as
  // the 2 of setRiseTo(1, 2), to show that they landed in the right place.
  EXPECT_EQ(timing.riseToTwo(), 2);
  EXPECT_EQ(timing.fallAtt1One(), 1);
  EXPECT_STREQ(timing.stableRiseFall(), "RISE");
  EXPECT_STREQ(timing.delayUnateness(), "NONUNATE");
  EXPECT_EQ(timing.delayTableThree(), 3);
  EXPECT_STREQ(timing.transitionRiseOrFall(), "FALL");
  EXPECT_EQ(timing.transitionTableOne(), 4);
  // Both trigger forms share the type and the three values: the later one shows.
  EXPECT_STREQ(timing.SDFonePinTriggerType(), "SETUP");
  // The two trigger edges were given by addSDF2Pins alone, so they belong to the SETUP row, as
  // does the 9, its third value.
  EXPECT_STREQ(timing.SDFfromTrigger(), "POSEDGE");
  EXPECT_STREQ(timing.SDFtoTrigger(), "NEGEDGE");
  EXPECT_EQ(timing.SDFtriggerThree(), 9);
  EXPECT_STREQ(timing.SDFcondStart(), "a & b");
  // One clear has to lower the flags of the whole table, so the same rows are run through again
  // with their getters only.
  timing.clear();
  for (const Row& row : rows) EXPECT_EQ(row.has(), 0) << row.statement;
  EXPECT_EQ(timing.hasRiseIntrinsic() + timing.hasFallSlew(), 0);
}

TEST_F(TimingTest, NamesAndTextsAreCopies) {
  lefiTiming timing;
  // The callers below share this one buffer. It must hold the longest text plus its terminator:
  // "overwritten" needs 12 of the 16 bytes.
  char token[16];
  // fill returns the same address at each call. If the timing object kept the pointer instead of
  // the characters, its names would change with the next fill.
  auto fill = [&](const char* text) {
    std::strcpy(token, text);
    return token;
  };
  timing.addFromPin(fill("A"));
  timing.addFromPin(fill("B"));
  timing.addToPin(fill("Z"));
  timing.addUnateness(fill("INVERT"));
  timing.setSDFcond(fill("cond"));
  timing.addDelay(fill("RISE"), "INVERT", 1, 2, 3);
  fill("overwritten");  // the grammar's token buffers are reused
  // addFromPin appends rather than replaces, so A and B are both held, in the order of the calls.
  ASSERT_EQ(timing.numFromPins(), 2);
  EXPECT_STREQ(timing.fromPin(0), "A");
  EXPECT_STREQ(timing.fromPin(1), "B");
  EXPECT_STREQ(timing.toPin(0), "Z");
  EXPECT_STREQ(timing.unateness(), "INVERT");
  EXPECT_STREQ(timing.SDFcond(), "cond");
  EXPECT_STREQ(timing.delayRiseOrFall(), "RISE");
}

TEST_F(TimingTest, TableAxisAndEntriesGrowFromOne) {
  lefiTiming timing;
  // Five rounds make the two lists grow while they already hold values. The checks after the loop
  // show that earlier entries survive the later additions.
  for (int i = 0; i < 5; ++i) {
    timing.addTableAxisNumber(i * 0.5);
    timing.addTableEntry(i, i + 0.1, i + 0.2);
  }
  ASSERT_EQ(timing.numOfAxisNumbers(), 5);
  // The last axis number is 4 * 0.5, which is exactly 2 in binary floating point, so an exact
  // comparison works.
  EXPECT_EQ(timing.axisNumbers()[4], 2);
  ASSERT_EQ(timing.numOfTableEntries(), 5);
  double one = 0, two = 0, three = 0;
  // tableEntry hands its three values back through pointers. Entry 3 was added as 3, 3 + 0.1 and 3
  // + 0.2, and these sums round to the same doubles as the literals below.
  timing.tableEntry(3, &one, &two, &three);
  EXPECT_EQ(one, 3);
  EXPECT_EQ(two, 3.1);
  EXPECT_EQ(three, 3.2);
  timing.clear();
  // Counts are not negative, so a sum of 0 means that the four lists are empty, not just that
  // their flags are down.
  EXPECT_EQ(timing.numOfAxisNumbers() + timing.numOfTableEntries() + timing.numFromPins() + timing.numToPins(), 0);
}

}  // namespace
}  // namespace LefDefParser
