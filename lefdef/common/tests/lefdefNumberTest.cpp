/*
 * Tests the number conversions by tables of input and expected result, with the values at and just
 * beyond the int limits among them.
 */
#include "lefdefNumber.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace LefDefParser;

TEST(SaturatingInt, TruncatesAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    int out;
  } cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {inf, INT_MAX},
      {-inf, INT_MIN},
      {std::nan(""), 0},
      {2147483647.0, INT_MAX},
      {-2147483648.0, INT_MIN},
      {2147483646.5, 2147483646},
  };
  for (const auto& c : cases) EXPECT_EQ(saturatingInt(c.in), c.out) << c.in;
  // Halves go away from zero on both sides, so 2.5 gives 3, not the even 2.
  EXPECT_EQ(saturatingRound(2.5), 3);
  EXPECT_EQ(saturatingRound(-2.5), -3);
}

TEST(SaturatingAtoi, ParsesLikeAtoiWithinRange) {
  const struct {
    const char* in;
    int out;
    bool overflow;
  } cases[] = {
      {"42", 42, false},
      {"  -17xyz", -17, false},
      {"+8", 8, false},
      {"", 0, false},
      {"abc", 0, false},
      {"2147483647", INT_MAX, false},
      {"-2147483648", INT_MIN, false},
      {"2147483648", INT_MAX, true},
      {"-2147483649", INT_MIN, true},
      {"99999999999999999999999", INT_MAX, true},
  };
  for (const auto& c : cases) {
    // Starting from the opposite of the expected flag makes the case fail if the function leaves
    // it unwritten, also when false is expected.
    bool overflow = !c.overflow;
    EXPECT_EQ(saturatingAtoi(c.in, &overflow), c.out) << c.in;
    EXPECT_EQ(overflow, c.overflow) << c.in;
  }
  // Covers a null text together with the default null overflow pointer.
  EXPECT_EQ(saturatingAtoi(nullptr), 0);
}
