// The PINPROPERTIES entry, filled through its setters as the grammar fills it.
#include <functional>

#include "defiObjectTestSupport.hpp"
#include "defiPinProp.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

class PinProp : public defTest::DefObjectTest {};

TEST_F(PinProp, InstanceNamePinMeansAnIoPin) {
  // The comparison uses the text as given and accepts PIN or pin but not the mixed Pin. In the
  // fourth row Pin is stored as PIN because of the case setting, yet it still counts as an
  // instance name. For an IO pin the instance name is empty.
  const struct {
    int caseSensitive;
    const char* inst;
    const char* pin;
    int isPin;
    const char* instName;
    const char* pinName;
  } cases[] = {
      {1, "PIN", "A", 1, "", "A"},    {1, "pin", "a", 1, "", "a"},  {1, "Pin", "A", 0, "Pin", "A"},
      {0, "Pin", "a", 0, "PIN", "A"}, {1, "c1", "Z", 0, "c1", "Z"}, {0, "c1", "z", 0, "C1", "Z"},
  };
  for (const auto& c : cases) {
    defiPinProp p(&data(c.caseSensitive));
    p.setName(c.inst, c.pin);
    EXPECT_EQ(p.isPin(), c.isPin) << c.inst;
    EXPECT_STREQ(p.instName(), c.instName) << c.inst;
    EXPECT_STREQ(p.pinName(), c.pinName) << c.inst;
  }
}

TEST_F(PinProp, PropertiesAsTextsAndNumbers) {
  defiPinProp p(&data(0));
  p.setName("PIN", "p1");
  p.addNumProperty("a", 1.5, "1.5", 'R');
  p.addProperty("b", "x", 'S');
  p.addNumProperty("c", 1000000, "1e+06", 'N');  // the grammar's "%g" text, case-converted
  p.addNumProperty("d", 0, "0", 'I');
  ASSERT_EQ(p.numProps(), 4);
  // A numeric property keeps its number and its text; the text goes through the case conversion
  // too, so 1e+06 reads 1E+06. A string property answers 0 as its number, hence propIsNumber() is
  // needed to tell it from the real 0 of D.
  const struct {
    const char* name;
    const char* value;
    double number;
    int type;
    int isNumber;
  } expected[] = {{"A", "1.5", 1.5, 'R', 1}, {"B", "X", 0, 'S', 0}, {"C", "1E+06", 1e6, 'N', 1}, {"D", "0", 0, 'I', 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(p.propName(i), expected[i].name) << i;
    EXPECT_STREQ(p.propValue(i), expected[i].value) << i;
    EXPECT_EQ(p.propNumber(i), expected[i].number) << i;
    EXPECT_EQ(p.propType(i), expected[i].type) << i;
    EXPECT_EQ(p.propIsNumber(i), expected[i].isNumber) << i;
    EXPECT_EQ(p.propIsString(i), 1 - expected[i].isNumber) << i;
  }
  // An IO pin leaves the instance name blank, which gives two spaces before P1.
  EXPECT_EQ(printed(p), "PinProp  P1\n    A 1.5\n    B X\n    C 1E+06\n    D 0\n");
  EXPECT_EQ(takeErrors(), "");

  // clear() drops the properties and the pin flag but keeps the names, so the dump still shows P1.
  p.clear();
  EXPECT_EQ(p.numProps(), 0);
  EXPECT_EQ(p.isPin(), 0);
  EXPECT_STREQ(p.pinName(), "P1");
  EXPECT_EQ(printed(p), "PinProp  P1\n");
}

TEST_F(PinProp, BadIndexesReport6120) {
  defiPinProp p(&data());
  p.setName("c1", "A");
  p.addProperty("a", "x", 'S');
  // Wrapping each getter to return text lets pointers, a double and integers share one loop;
  // std::to_string writes the double with six decimals, hence 0.000000.
  const std::function<std::string(int)> getters[] = {
      [&](int i) { return p.propName(i) ? "name" : "(null)"; },
      [&](int i) { return p.propValue(i) ? "value" : "(null)"; },
      [&](int i) { return std::to_string(p.propNumber(i)); },
      [&](int i) { return std::to_string(p.propType(i)); },
      [&](int i) { return std::to_string(p.propIsNumber(i)); },
      [&](int i) { return std::to_string(p.propIsString(i)); },
  };
  const char* results[] = {"(null)", "(null)", "0.000000", "0", "0", "0"};
  for (int bad : {1, -1}) {
    std::string report = "ERROR (DEFPARS-6120): The index number " + std::to_string(bad) +
                         " specified for the PIN PROPERTY is invalide.\nValid index number is from 0 to 1. Specify "
                         "a valid index number and then try again.";
    for (int g = 0; g < 6; ++g) {
      // Pending reports are dropped first, so the comparison below proves that the call under test
      // made exactly one.
      takeErrors();
      EXPECT_EQ(getters[g](bad), results[g]) << g << " " << bad;
      EXPECT_EQ(takeErrors(), report) << g << " " << bad;
    }
  }
}

TEST_F(PinProp, GrowthKeepsEarlierProperties) {
  defiPinProp p(&data());
  p.setName("a_rather_long_component_name", "a_rather_long_pin_name");
  for (int i = 0; i < 5; ++i) p.addProperty(("p" + std::to_string(i)).c_str(), std::to_string(i).c_str(), 'S');
  EXPECT_STREQ(p.instName(), "a_rather_long_component_name");
  // Comparing with a std::string checks the characters, not the pointers.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.propValue(i), std::to_string(i));
}

}  // namespace
