#include "qnLefDefCore/lefDefNumber.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace qnLefDef {

namespace {

// More digits than these change nothing: the value reads back exactly.
constexpr int kDoubleDigits = 17;
constexpr int kFloatDigits = 9;

// What an import makes of a product: halves away from zero (0.5 added to a
// positive product, subtracted from any other), then toward zero. False when
// the result is no integer of the range the values come from.
bool roundAway(double product, long long& out) {
  const double t = std::trunc(product > 0 ? product + 0.5 : product - 0.5);
  if (!std::isfinite(t) || t < -9.2e18 || t > 9.2e18) return false;
  out = static_cast<long long>(t);
  return true;
}

template <class T>
bool readBack(const LefDefNumber& n, T& value) {
  const char* end = n.c_str() + n.size();
  auto [ptr, ec] = std::from_chars(n.c_str(), end, value);
  return ec == std::errc() && ptr == end;
}

// For a divisor 2^a 5^b (every database unit LEF allows is one): the power
// k of ten and the factor 10^k / divisor, so that value / divisor is
// value * factor / 10^k exactly. False for other divisors.
bool splitDivisor(unsigned long long divisor, int& k, unsigned long long& factor) {
  if (divisor == 0) return false;
  int twos = 0;
  int fives = 0;
  while (divisor % 2 == 0) divisor /= 2, ++twos;
  while (divisor % 5 == 0) divisor /= 5, ++fives;
  if (divisor != 1) return false;
  k = twos > fives ? twos : fives;
  if (k > 18) return false;
  factor = 1;
  for (int i = twos; i < k; ++i) factor *= 2;
  for (int i = fives; i < k; ++i) factor *= 5;
  return true;
}

// A run divides by one or two divisors only: the last one's split is kept.
bool decimalDivisor(unsigned long long divisor, int& k, unsigned long long& factor) {
  struct Split {
    unsigned long long divisor = 0;
    bool decimal = false;
    int k = 0;
    unsigned long long factor = 0;
  };
  thread_local Split last;
  if (divisor != last.divisor) {
    last.divisor = divisor;
    last.decimal = splitDivisor(divisor, last.k, last.factor);
  }
  k = last.k;
  factor = last.factor;
  return last.decimal;
}

}  // namespace

bool LefDefNumber::compose(bool negative, const char* digits, int numDigits, int exponent, int precision) {
  // Digits without trailing zeros, at most the precision: printf's "%g"
  // text of them, in its fixed or exponent form.
  if (numDigits > precision) return false;
  char* out = text;
  if (negative) *out++ = '-';
  if (exponent < -4 || exponent >= precision) {
    *out++ = digits[0];
    if (numDigits > 1) {
      *out++ = '.';
      for (int i = 1; i < numDigits; ++i) *out++ = digits[i];
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, text + cMaxText, magnitude).ptr;
  } else if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    for (int i = 0; i < numDigits; ++i) *out++ = digits[i];
  } else {
    for (int i = 0; i <= exponent; ++i) *out++ = i < numDigits ? digits[i] : '0';
    if (numDigits > exponent + 1) {
      *out++ = '.';
      for (int i = exponent + 1; i < numDigits; ++i) *out++ = digits[i];
    }
  }
  length = static_cast<std::size_t>(out - text);
  text[length] = '\0';
  return true;
}

bool LefDefNumber::formatShortest(double value, int precision) {
  // The shortest digits that read back as the value, and their exponent.
  char sci[40];
  auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  if (r.ec != std::errc()) return false;
  const char* p = sci;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[20];
  int numDigits = 0;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[numDigits++] = *p;
  if (p == r.ptr) return false;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
  return compose(negative, digits, numDigits, exponent, precision);
}

bool LefDefNumber::formatQuotient(long long value, unsigned long long divisor, int precision) {
  int k = 0;
  unsigned long long factor = 0;
  if (!decimalDivisor(divisor, k, factor)) return false;
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  if (magnitude == 0) return compose(false, "0", 1, 0, precision);
  if (magnitude > ULLONG_MAX / factor) return false;
  // The exact quotient: these digits times 10^-k.
  char digits[24];
  int numDigits = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude * factor).ptr - digits);
  const int exponent = numDigits - 1 - k;
  while (digits[numDigits - 1] == '0') --numDigits;
  return compose(value < 0, digits, numDigits, exponent, precision);
}

bool LefDefNumber::formatG(double value, int precision) {
  if (precision < 1) precision = 1;
  // The shortest digits are printf's whenever they are no more than the
  // precision, far below the digits of a double (the common case, and much
  // cheaper than rounding to a precision).
  if (precision <= 15 && std::isfinite(value) && formatShortest(value, precision)) return true;
  auto r = std::to_chars(text, text + cMaxText - 1, value, std::chars_format::general, precision);
  length = static_cast<std::size_t>(r.ptr - text);
  text[length] = '\0';
  return false;
}

LefDefNumber LefDefNumber::g(double value, int precision) {
  LefDefNumber n;
  n.formatG(value, precision);
  return n;
}

LefDefNumber LefDefNumber::f(double value, int decimals) {
  LefDefNumber n;
  if (decimals < 0) decimals = 0;
  // Any double fits in "%f" with the decimals printf is given here.
  if (decimals > 20) decimals = 20;
  auto r = std::to_chars(n.text, n.text + cMaxText - 1, value, std::chars_format::fixed, decimals);
  n.length = static_cast<std::size_t>(r.ptr - n.text);
  n.text[n.length] = '\0';
  return n;
}

LefDefNumber LefDefNumber::i(long long value) {
  LefDefNumber n;
  auto r = std::to_chars(n.text, n.text + cMaxText - 1, value);
  n.length = static_cast<std::size_t>(r.ptr - n.text);
  n.text[n.length] = '\0';
  return n;
}

// An exact quotient of at most the precision's digits is printf's text of
// the double nearest to it (the precision lies far below a double's digits),
// and it reads back as that double. Other values go the long way.
LefDefNumber LefDefNumber::uu(long long value, double perUnit, int precision) {
  LefDefNumber n;
  const int p0 = precision < 1 ? 1 : precision;
  if (p0 <= 15 && perUnit >= 1 && perUnit <= 4294967295.0 && perUnit == std::floor(perUnit) &&
      n.formatQuotient(value, static_cast<unsigned long long>(perUnit), p0))
    return n;
  const double micron = static_cast<double>(value) / perUnit;
  for (int p = precision;; ++p) {
    // Shortest digits read back as the quotient itself.
    const bool exact = n.formatG(micron, p);
    double back = micron;
    long long dbu = 0;
    if (p >= kDoubleDigits || ((exact || readBack(n, back)) && roundAway(back * perUnit, dbu) && dbu == value))
      return n;
  }
}

LefDefNumber LefDefNumber::uuArea(long long value, double perUnit, int precision) {
  LefDefNumber n;
  const int p0 = precision < 1 ? 1 : precision;
  if (p0 <= 15 && perUnit >= 1 && perUnit <= 4294967295.0 && perUnit == std::floor(perUnit)) {
    const auto unit = static_cast<unsigned long long>(perUnit);
    if (unit <= 4294967295ULL && n.formatQuotient(value, unit * unit, p0)) return n;
  }
  const double area = static_cast<double>(value) / (perUnit * perUnit);
  for (int p = precision;; ++p) {
    const bool exact = n.formatG(area, p);
    double back = area;
    long long dbu = 0;
    if (p >= kDoubleDigits ||
        ((exact || readBack(n, back)) && roundAway(back * perUnit * perUnit, dbu) && dbu == value))
      return n;
  }
}

LefDefNumber LefDefNumber::real(double value, int precision) {
  LefDefNumber n;
  for (int p = precision;; ++p) {
    double back = 0;
    if (n.formatG(value, p) || p >= kDoubleDigits || !std::isfinite(value) || (readBack(n, back) && back == value))
      return n;
  }
}

LefDefNumber LefDefNumber::real(float value, int precision) {
  LefDefNumber n;
  for (int p = precision;; ++p) {
    n.formatG(value, p);
    float back = 0;
    if (p >= kFloatDigits || !std::isfinite(value) || (readBack(n, back) && back == value)) return n;
  }
}

}  // namespace qnLefDef
