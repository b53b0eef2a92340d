/*
 * Tests the splitting of version texts, then the value built from numeric parts and the gate that
 * compares it.
 */
#include "lefdefVersion.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace LefDefParser;

// "5.8 x.3" appears with both flag settings: cut at the blank it has no sub, uncut its minor is "8
// x". A third dot stays in sub, as "2.3" shows.
TEST(LefdefVersion, SplitsAtTheFirstTwoDots) {
  const struct {
    const char* text;
    bool restEndsAtWhiteSpace;
    const char* major;
    const char* minor;
    const char* sub;
  } cases[] = {
      {"5.8", true, "5", "8", ""},        {"5.7.1", true, "5", "7", "1"},  {"5", true, "5", "", ""},
      {".5", true, "", "5", ""},          {"5.8 x.3", true, "5", "8", ""}, {"5.8 x.3", false, "5", "8 x", "3"},
      {"5.1.2.3", true, "5", "1", "2.3"}, {"", true, "", "", ""},
  };
  for (const auto& c : cases) {
    lefdefVersionParts p = lefdefSplitVersion(c.text, c.restEndsAtWhiteSpace);
    EXPECT_EQ(p.major, c.major) << c.text;
    EXPECT_EQ(p.minor, c.minor) << c.text;
    EXPECT_EQ(p.sub, c.sub) << c.text;
  }
}

TEST(LefdefVersion, ValueAndGate) {
  EXPECT_EQ(lefdefVersionValue(5, 8, 0), 5.8);
  EXPECT_EQ(lefdefVersionValue(5, 6, 0), 5.6);   // exactly the literal, so gates compare with it
  EXPECT_EQ(lefdefVersionValue(5, 10, 0), 6.0);  // the minor part is always divided by 10
  // 5 + 0.7 + 0.001 is rounded at each step, so this compares within a few units of the last
  // place.
  EXPECT_DOUBLE_EQ(lefdefVersionValue(5, 7, 1), 5.701);
  EXPECT_EQ(lefdefVersionValue(5, -1, -2), 5.0);  // only parts above 0 count
  EXPECT_TRUE(lefdefVersionBelow(5.5, 5.6));
  EXPECT_FALSE(lefdefVersionBelow(lefdefVersionValue(5, 6, 0), 5.6));
}
