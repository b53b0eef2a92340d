// The shared services of the data objects: names in the read's case, debug switches.
#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using MiscTest = LefReaderTest;

TEST_F(MiscTest, NamesFollowTheReadsCaseRules) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  EXPECT_STREQ(CASE("metal1"), "metal1");  // case-sensitive read
  lefrSetShiftCase();
  EXPECT_STREQ(CASE("metal1"), "metal1");
  lefrSetCaseSensitivity(0);
  EXPECT_STREQ(CASE("metal1"), "METAL1");
  EXPECT_STREQ(CASE("ab\x80"
                    "cd"),
               "AB");  // the copy ends at a byte outside the map
  std::string longName(100, 'q');
  EXPECT_EQ(std::string(CASE(longName.c_str())), std::string(100, 'Q'));
  EXPECT_STREQ(CASE("x"), "X");  // the grown shared buffer is reused
  lefiUseMinSpacing spacing;
  spacing.set("obs", 1);
  spacing.set("pin", 0);
  EXPECT_STREQ(spacing.name(), "PIN");
  EXPECT_EQ(spacing.value(), 0);
}

TEST_F(MiscTest, DebugSwitchesBelongToTheRead) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefiSetDebug(23, 1);
  EXPECT_EQ(lefiDebug(23), 1);
  EXPECT_EQ(lefiDebug(200), 0);
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  EXPECT_EQ(lefiDebug(23), 0);
}

}  // namespace
}  // namespace LefDefParser
