/*
 * Tests classifyUnitsValue on each value it accepts and on four that it refuses.
 */
#include "lefdefCommon.hpp"  // the umbrella compiles on its own
#include "lefdefUnits.hpp"

#include <gtest/gtest.h>

using namespace LefDefParser;

TEST(UnitsValues, ClassicSetAlwaysLargerSetFromVersion56) {
  const struct {
    int value;
    UnitsValueKind kind;
  } cases[] = {
      {100, UnitsValueKind::Always},          {200, UnitsValueKind::Always},
      {1000, UnitsValueKind::Always},         {2000, UnitsValueKind::Always},
      {400, UnitsValueKind::FromVersion56},   {800, UnitsValueKind::FromVersion56},
      {4000, UnitsValueKind::FromVersion56},  {8000, UnitsValueKind::FromVersion56},
      {10000, UnitsValueKind::FromVersion56}, {20000, UnitsValueKind::FromVersion56},
      {0, UnitsValueKind::Invalid},           {-100, UnitsValueKind::Invalid},
      {500, UnitsValueKind::Invalid},         {40000, UnitsValueKind::Invalid},
  };
  // Only exact values count: 500 lies between the accepted 400 and 800, and 40000 is twice the
  // largest, yet both are Invalid.
  for (const auto& c : cases) EXPECT_EQ(classifyUnitsValue(c.value), c.kind) << c.value;
}
