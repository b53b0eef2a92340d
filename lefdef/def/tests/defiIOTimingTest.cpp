// The IOTIMINGS entry object.
#include "defiIOTiming.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// data(0) makes names ignore case, so "u1" is stored as "U1" in the first test; data() keeps them
// as given.
class IOTiming : public defTest::DefObjectTest {};

TEST_F(IOTiming, RiseAndFallValues) {
  defiIOTiming t(&data(0));
  t.setName("u1", "a");
  const struct {
    const char* riseFall;
    const char* expected;  // rise/fall flags of VARIABLE and SLEWRATE after the call
  } cases[] = {{"RISE", "1000"}, {"FALL", "1100"}, {"X", "1100"}};
  // One object serves all cases, so the flags add up: RISE gives 1000, FALL adds the second flag
  // for 1100, and the refused X leaves 1100.
  for (const auto& c : cases) {
    t.setVariable(c.riseFall, 1, 2);
    std::string flags = std::to_string(t.hasVariableRise()) + std::to_string(t.hasVariableFall()) +
                        std::to_string(t.hasSlewRise()) + std::to_string(t.hasSlewFall());
    EXPECT_EQ(flags, c.expected) << c.riseFall;
  }
  // takeErrors returns all reports since the last call, so this single message also shows that
  // RISE and FALL were accepted silently.
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6060): Invalid value specified for IOTIMING rise/fall. The valid value for rise is 'R' "
            "and for fall is 'F'. Specify a valid value and then try again.");
  t.setSlewRate("FALL", 3, 4);
  // The refused call must not store its numbers: slew fall stays at 3 and 4, which add up to 7.
  t.setSlewRate("?", 5, 6);
  EXPECT_NE(takeErrors().find("DEFPARS-6060"), std::string::npos);
  EXPECT_EQ(t.slewFallMin() + t.slewFallMax(), 7);
  EXPECT_EQ(t.hasSlewRise(), 0);
  EXPECT_EQ(t.variableRiseMax(), 2);

  t.setCapacitance(0.5);
  t.setDriveCell("buf");
  t.setTo("y");
  t.setParallel(2);
  // No slew rise line appears, because its flag was never set.
  EXPECT_EQ(printed(t),
            "IOTiming 'U1' 'A'\n  Slew fall   3.00  4.00\n  variable rise   1.00  2.00\n  variable fall   1.00 "
            " 2.00\n  capacitance  0.50\n  drive cell 'BUF'\n  to pin 'Y'\n  parallel  2.00\n");

  t.setName("u2", "b");  // every flag and number starts again
  EXPECT_EQ(t.hasVariableRise() + t.hasSlewFall() + t.hasDriveCell() + t.hasTo() + t.hasParallel(), 0);
  EXPECT_EQ(t.capacitance() + t.variableRiseMax() + t.parallel(), 0);
  EXPECT_STREQ(t.inst(), "U2");
  EXPECT_EQ(printed(t), "IOTiming 'U2' 'B'\n");
}

TEST_F(IOTiming, LongDriveCellThenShortOne) {
  defiIOTiming t(&data());
  t.setName("u1", "a");
  // A name of 300 characters followed by one of 5 shows that the stored text can grow and that no
  // tail of the longer name remains.
  std::string longName(300, 'd');
  t.setDriveCell(longName.c_str());
  EXPECT_EQ(t.driveCell(), longName);
  t.setDriveCell("buf_2");
  EXPECT_STREQ(t.driveCell(), "buf_2");
  t.setFrom("x");
  EXPECT_STREQ(t.from(), "x");
  EXPECT_EQ(t.hasFrom() + t.hasDriveCell(), 2);
}

}  // namespace
