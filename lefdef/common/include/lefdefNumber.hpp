// Number conversions shared by the LEF and DEF readers. Input values come from
// outside, so every double-to-int and text-to-int step saturates instead of
// invoking undefined behaviour on "1e300", "-inf", "nan" or 20-digit integers.
#pragma once

#include <climits>
#include <cmath>

namespace LefDefParser {

// Truncates toward zero like a C cast; NaN gives 0, out of range gives INT_MIN/INT_MAX.
constexpr int saturatingInt(double value) noexcept {
  if (value != value) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

// Rounds half away from zero, then saturates as saturatingInt does.
inline int saturatingRound(double value) noexcept { return saturatingInt(std::round(value)); }

// atoi without its undefined behaviour: leading blanks, an optional sign, then digits;
// stops at the first other byte; saturates at INT_MIN/INT_MAX. Sets *overflow when given.
int saturatingAtoi(const char* text, bool* overflow = nullptr) noexcept;

}  // namespace LefDefParser
