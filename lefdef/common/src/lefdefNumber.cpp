/*
 * Reads the sign and digits in a long long and clamps to the int range only at the end.
 */
#include "lefdefNumber.hpp"

namespace LefDefParser {

int saturatingAtoi(const char* text, bool* overflow) noexcept {
  if (overflow) *overflow = false;
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // Accumulate as a negative number so INT_MIN is reachable without overflow.
  long long value = 0;
  bool saturated = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (!saturated) {
      value = value * 10 - (*p - '0');
      // Stopping here keeps the next multiplication by ten within long long. Exactly -2147483649
      // passes, and "2147483648" becomes too large only once negated; the range test below catches
      // both.
      if (value < static_cast<long long>(INT_MIN) - 1) saturated = true;
    }
  }
  if (!negative) value = -value;
  if (saturated || value > INT_MAX || value < INT_MIN) {
    if (overflow) *overflow = true;
    return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(value);
}

}  // namespace LefDefParser
