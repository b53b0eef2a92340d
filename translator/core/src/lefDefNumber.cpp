#include "qnLefDefCore/lefDefNumber.h"

#include <charconv>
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

}  // namespace

void LefDefNumber::formatG(double value, int precision) {
  if (precision < 1) precision = 1;
  auto r = std::to_chars(text, text + cMaxText - 1, value, std::chars_format::general, precision);
  length = static_cast<std::size_t>(r.ptr - text);
  text[length] = '\0';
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

LefDefNumber LefDefNumber::uu(long long value, double perUnit, int precision) {
  LefDefNumber n;
  const double micron = static_cast<double>(value) / perUnit;
  for (int p = precision; ; ++p) {
    n.formatG(micron, p);
    double back = 0;
    long long dbu = 0;
    if (p >= kDoubleDigits || (readBack(n, back) && roundAway(back * perUnit, dbu) && dbu == value)) return n;
  }
}

LefDefNumber LefDefNumber::uuArea(long long value, double perUnit, int precision) {
  LefDefNumber n;
  const double area = static_cast<double>(value) / (perUnit * perUnit);
  for (int p = precision; ; ++p) {
    n.formatG(area, p);
    double back = 0;
    long long dbu = 0;
    if (p >= kDoubleDigits || (readBack(n, back) && roundAway(back * perUnit * perUnit, dbu) && dbu == value))
      return n;
  }
}

LefDefNumber LefDefNumber::real(double value, int precision) {
  LefDefNumber n;
  for (int p = precision; ; ++p) {
    n.formatG(value, p);
    double back = 0;
    if (p >= kDoubleDigits || !std::isfinite(value) || (readBack(n, back) && back == value)) return n;
  }
}

LefDefNumber LefDefNumber::real(float value, int precision) {
  LefDefNumber n;
  for (int p = precision; ; ++p) {
    n.formatG(value, p);
    float back = 0;
    if (p >= kFloatDigits || !std::isfinite(value) || (readBack(n, back) && back == value)) return n;
  }
}

}  // namespace qnLefDef
