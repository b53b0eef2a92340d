// The PARTITIONS entry object.
#include "defiObjectTestSupport.hpp"
#include "defiPartition.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

class Partition : public defTest::DefObjectTest {};

TEST_F(Partition, MembersAsTheGrammarSetsThem) {
  defiPartition p(&data(0));
  EXPECT_STREQ(p.itemType(), "BOGUS");
  EXPECT_EQ(p.direction(), ' ');
  const struct {
    void (defiPartition::*pinSetter)(const char*, const char*);
    char direction;
    const char* type;
  } members[] = {{&defiPartition::setFromClockPin, 'F', "CLOCK"},
                 {&defiPartition::setToClockPin, 'T', "CLOCK"},
                 {&defiPartition::setFromCompPin, 'F', "COMP"},
                 {&defiPartition::setToCompPin, 'T', "COMP"}};
  for (const auto& m : members) {
    p.setName("p1");
    (p.*m.pinSetter)("c1", "ck");
    EXPECT_EQ(p.direction(), m.direction);
    EXPECT_STREQ(p.itemType(), m.type);
    EXPECT_STREQ(p.instName(), "C1");
    EXPECT_STREQ(p.pinName(), "CK");
  }
  // An IO pin has no instance, so the C1 left by the loop's last round has to give way to an empty
  // name.
  p.setToIOPin("io1");
  EXPECT_STREQ(p.itemType(), "IO");
  EXPECT_EQ(p.direction(), 'T');
  EXPECT_STREQ(p.instName(), "");

  // FROMCLOCKPIN c1 CK RISE MIN 1 2 MAX 3 4 PINS with nine names
  p.setName("p2");
  p.setMin(1, 2);
  p.setMax(3, 4);
  // The names are added before setFromClockPin(), which must leave them alone; data(0) turns pin8
  // into PIN8.
  for (int i = 0; i < 9; ++i) p.addPin(("pin" + std::to_string(i)).c_str());
  p.setFromClockPin("c1", "ck");
  EXPECT_EQ(p.hasMin() + p.hasMax(), 2);
  EXPECT_EQ(p.partitionMin(), 3);  // the later of MIN and MAX decides both values
  EXPECT_EQ(p.partitionMax(), 4);
  ASSERT_EQ(p.numPins(), 9);
  EXPECT_STREQ(p.pin(8), "PIN8");
  EXPECT_EQ(p.pin(9), nullptr);
  EXPECT_EQ(p.pin(-1), nullptr);
}

TEST_F(Partition, TurnOffValues) {
  defiPartition p(&data());
  // A blank means the value was not given and raises nothing; anything else but R or F is reported
  // and sets no flag. The two values are handled apart: with x and R the setup is reported as 6100
  // while the hold still gives 0010.
  const struct {
    const char* setup;
    const char* hold;
    const char* flags;  // setup rise, setup fall, hold rise, hold fall
    const char* errors;
  } cases[] = {
      {" ", "F", "0001", ""},
      {"R", " ", "1000", ""},
      {"x", "R", "0010", "6100"},
      {"F", "?", "0100", "6101"},
  };
  for (const auto& c : cases) {
    p.setName("p");
    p.addTurnOff(c.setup, c.hold);
    std::string flags = std::to_string(p.isSetupRise()) + std::to_string(p.isSetupFall()) +
                        std::to_string(p.isHoldRise()) + std::to_string(p.isHoldFall());
    EXPECT_EQ(flags, c.flags) << c.setup << c.hold;
    std::string errors = takeErrors();
    // A row without a code expects no report at all; the search below then looks for an empty
    // text, which is always found.
    EXPECT_EQ(errors.empty(), !*c.errors);
    EXPECT_NE(errors.find(c.errors), std::string::npos);
  }
  p.setName("p");
  p.addTurnOff("?", "?");
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6100): The value spefified for PARTITION SETUP is invalid. The valid value for SETUP is "
            "'R' or 'F'. Specify a valid value for SETUP and then try again."
            "ERROR (DEFPARS-6101): The value spefified for PARTITION HOLD is invalid. The valid value for HOLD is 'R' "
            "or 'F'. Specify a valid value for HOLD and then try again.");
}

TEST_F(Partition, ClearAndDump) {
  defiPartition p(&data());
  p.setName("p1");
  p.addTurnOff("R", "F");
  p.addPin("a");
  p.setMax(1, 2);
  p.addRiseMin(5);
  p.addFallMax(6);
  p.addFallMinRange(1, 2);
  p.addRiseMaxRange(3, 4);
  p.setFromCompPin("c1", "z");
  // The lines come in a fixed order, not in the order of the calls: pins, setup and hold, MAX, the
  // single rise and fall values, then the ranges. Of setMax(1, 2) just the second value is
  // printed.
  EXPECT_EQ(printed(p),
            "Partition 'p1' F\n  inst c1  pin z  type COMP\n  a\n  SETUP RISE\n  HOLD FALL\n  MAX 2\n"
            "  RISE MIN 5\n  FALL MAX 6\n  FALL MIN 1 2\n  RISE MAX 3 4\n");
  EXPECT_EQ(p.riseMaxLeft() + p.riseMaxRight(), 7);
  // clear() turns off the flags but leaves the numbers, so a reader must ask hasRiseMin() before
  // riseMin(), which still answers 5 here.
  p.clear();
  EXPECT_STREQ(p.itemType(), "BOGUS");
  EXPECT_EQ(p.direction(), ' ');
  EXPECT_STREQ(p.name(), "");
  EXPECT_EQ(p.numPins() + p.hasMax() + p.hasRiseMin() + p.hasFallMinRange() + p.isSetupRise(), 0);
  EXPECT_EQ(p.riseMin(), 5);  // numbers stay
  EXPECT_EQ(printed(p), "Partition ''  \n  inst   pin   type BOGUS\n");
}

}  // namespace
