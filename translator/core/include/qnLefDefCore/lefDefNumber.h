// Numbers of the exported text, each formatted into a buffer of its own:
// what printf gives for "%.<p>g", "%.<d>f" and "%i" in the C locale, without
// a locale and without allocating. A database value written in user units
// is lengthened, where the printf form would lose it, to the shortest form
// that the imports read back to the same integer.
#pragma once

#include <cstddef>

namespace qnLefDef {

class LefDefNumber {
 public:
  // The significant digits of "%g" and "%.11g".
  static constexpr int cG = 6;
  static constexpr int cG11 = 11;

  // "%.<precision>g" (a precision of 0 counts as 1, as printf's does).
  static LefDefNumber g(double value, int precision = cG);
  // "%.<decimals>f".
  static LefDefNumber f(double value, int decimals = 6);
  // "%i".
  static LefDefNumber i(long long value);
  // value / perUnit as "%.<precision>g"; when that text would not come back
  // as value (read, multiplied by perUnit and rounded with halves away from
  // zero, as the imports convert microns), the shortest "%.<n>g" that does.
  static LefDefNumber uu(long long value, double perUnit, int precision = cG);
  // The same for an area: value / perUnit², read back as text × perUnit ×
  // perUnit.
  static LefDefNumber uuArea(long long value, double perUnit, int precision = cG);
  // "%.<precision>g" of a real, lengthened like uu until it reads back as
  // the same double, or as the same float for a single-precision value.
  static LefDefNumber real(double value, int precision = cG);
  static LefDefNumber real(float value, int precision = cG);

  const char* c_str() const { return text; }
  std::size_t size() const { return length; }

 private:
  LefDefNumber() = default;
  // The widest text: "%f" of the largest double has 309 digits before its
  // point.
  static constexpr std::size_t cMaxText = 330;

  // "%.<precision>g" into text; true when the text holds the shortest
  // digits of the value (it reads back as exactly the value).
  bool formatG(double value, int precision);
  // The shortest digits of the value, when they are no more than the
  // precision.
  bool formatShortest(double value, int precision);
  // value / divisor, exact, when the divisor is a product of twos and fives
  // and the quotient has no more digits than the precision.
  bool formatQuotient(long long value, unsigned long long divisor, int precision);
  // "%g" text of significant digits (no trailing zeros) and the exponent
  // of the first; false when they are more than the precision.
  bool compose(bool negative, const char* digits, int numDigits, int exponent, int precision);

  char text[cMaxText];
  std::size_t length = 0;
};

}  // namespace qnLefDef
