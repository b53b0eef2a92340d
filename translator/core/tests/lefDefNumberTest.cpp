// The exports' number writer: printf's bytes without printf, and database
// values lengthened only where printf's form would not read back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "qnLefDefCore/lefDefNumber.h"

using qnLefDef::LefDefNumber;

namespace {

std::string printed(const char* format, double value) {
  // "%f" of DBL_MAX has 309 digits before the point and six after it, so 400 bytes hold the
  // longest text asked for here.
  char buf[400];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

TEST(LefDefNumber, SameBytesAsPrintf) {
  // The values sit at the edges of printf's rules. 0.5, 1.5, 2.5, 0.125 and 0.375 are exact in
  // binary and give ties when rounded, 0.0001 and 5e-05 lie on either side of the switch to an
  // exponent, and -0.0 must keep its sign.
  const double values[] = {0.1,    5e-05,   1e-05,     12345.7, 1.23457e+06, -0.5,     0.5,   1.5,   2.5,
                           0.125,  0.375,   1.0000005, 0.00005, 1234567.5,   1e21,     1e-300, 0,    -0.0,
                           123456789, 0.0001, 999.9995, 1e100,  -2147483.647, DBL_MAX, DBL_MIN, 1.0 / 3};
  for (double v : values) {
    EXPECT_EQ(LefDefNumber::g(v).c_str(), printed("%g", v)) << v;
    EXPECT_EQ(LefDefNumber::g(v, LefDefNumber::cG11).c_str(), printed("%.11g", v)) << v;
    // printf treats a precision of 0 as 1 for "%g", so 12345.7 becomes 1e+04.
    EXPECT_EQ(LefDefNumber::g(v, 0).c_str(), printed("%.0g", v)) << v;
    EXPECT_EQ(LefDefNumber::f(v, 2).c_str(), printed("%.2f", v)) << v;
    EXPECT_EQ(LefDefNumber::f(v).c_str(), printed("%f", v)) << v;
    // The length is kept apart from the characters, so it is compared as well.
    EXPECT_EQ(LefDefNumber::g(v).size(), printed("%g", v).size()) << v;
  }
  // The last value is the largest 64-bit integer and -2147483648 the smallest 32-bit one. Negating
  // the latter in 32 bits would overflow.
  for (long long v : {0LL, 7LL, -7LL, 2147483647LL, -2147483648LL, 9223372036854775807LL})
    EXPECT_EQ(LefDefNumber::i(v).c_str(), std::to_string(v)) << v;
}

TEST(LefDefNumber, SameBytesAsPrintfOverManyValues) {
  // Quotients of database values as the writers form them, and reals of
  // every magnitude, at every precision.
  std::mt19937_64 random(20240607);
  // Division by 3 or 7 mostly gives digits without end, while the other divisors give short
  // decimals that lie close to rounding limits.
  const double perUnits[] = {100, 200, 1000, 2000, 10000, 3, 7, 1e6};
  std::uniform_int_distribution<long long> dbu(-2147483648LL, 2147483647LL);
  std::uniform_int_distribution<int> small(-5000, 5000);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 22);
  for (int i = 0; i < 20000; ++i) {
    const double perUnit = perUnits[i % 8];
    const double values[] = {static_cast<double>(dbu(random)) / perUnit, static_cast<double>(small(random)) / perUnit,
                             mantissa(random) * std::pow(10.0, exponent(random))};
    for (double v : values) {
      for (int precision : {1, 2, 6, 11, 15, 16, 17}) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        // The assert ends the test at the first difference, which keeps one wrong rule from
        // printing thousands of failures.
        ASSERT_STREQ(LefDefNumber::g(v, precision).c_str(), buf) << v << " at " << precision;
      }
    }
  }
}

// The precision is a starting point and grows until the text converts back to the integer. For
// 2147483647 at 1000 per unit it starts at 6 and ends at 10 digits, "2147483.647". For 2 at 3 per
// unit, 0.666667 times 3 is 2.000001, which rounds to 2, so six digits are enough.
TEST(LefDefNumber, DatabaseValuesReadBackToTheirIntegers) {
  const struct {
    long long value;
    double perUnit;
    int precision;
    const char* text;
  } rows[] = {
      {200, 1000, 11, "0.2"},
      {10, 2000, 11, "0.005"},
      {-50, 100, 6, "-0.5"},
      {0, 100, 6, "0"},                                // never "-0"
      {1, 3, 6, "0.333333"},                           // 0.999999 rounds to 1: printf's form stays
      {2, 3, 6, "0.666667"},
      {999999, 1000, 6, "999.999"},
      {1234567, 100, 6, "12345.67"},                   // "%g" gives 12345.7, that is 1234570
      {1000001, 1000, 6, "1000.001"},                  // "%g" gives 1000
      {1999999, 2000, 6, "999.9995"},                  // a half: "%g" gives 1000
      {123456789, 100, 11, "1234567.89"},
      {2147483647, 1000, 6, "2147483.647"},            // "%g" gives 2.14748e+06
      {-2147483647, 1000, 6, "-2147483.647"},
  };
  for (const auto& r : rows)
    EXPECT_STREQ(LefDefNumber::uu(r.value, r.perUnit, r.precision).c_str(), r.text) << r.value << " at " << r.perUnit;

  // Areas are divided by the square of the units: 105 at 100 per unit is 105 / 10000 = 0.0105. For
  // 123456789 at 2000, eight digits give 30.864197, which reads back as 123456788, so a ninth is
  // written.
  const struct {
    long long value;
    double perUnit;
    const char* text;
  } areas[] = {
      {105, 100, "0.0105"},
      {40000, 1000, "0.04"},
      {1234567, 10, "12345.67"},
      {123456789, 2000, "30.8641973"},
  };
  for (const auto& r : areas)
    EXPECT_STREQ(LefDefNumber::uuArea(r.value, r.perUnit, LefDefNumber::cG).c_str(), r.text) << r.value;
}

// printf's "%.<p>g" of value / divisor, with one digit more while the
// imports' conversion (strtod, times the units, halves away from zero)
// would not give the value back.
std::string oracle(long long value, double perUnit, int precision, bool area) {
  const double divisor = area ? perUnit * perUnit : perUnit;
  for (int p = precision;; ++p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(value) / divisor);
    double back = std::strtod(buf, nullptr) * perUnit;
    if (area) back *= perUnit;
    // Adding or subtracting a half before cutting off the fraction moves 2.5 to 3 and -2.5 to -3.
    const double rounded = std::trunc(back > 0 ? back + 0.5 : back - 0.5);
    // The limit of 17 digits ends the loop in any case, and that many identify a double uniquely.
    if (p >= 17 || rounded == static_cast<double>(value)) return buf;
  }
}

TEST(LefDefNumber, DatabaseValuesAgainstPrintfOverManyValues) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<long long> dbu(-2147483648LL, 2147483647LL);
  std::uniform_int_distribution<long long> small(-100000, 100000);
  // The units include 3 and 7, whose quotients seldom end, and 0.5, where dividing makes the
  // number larger.
  for (double perUnit : {100., 200., 400., 800., 1000., 2000., 4000., 8000., 10000., 16000., 20000., 40000., 3., 7.,
                         1e6, 0.5}) {
    for (int i = 0; i < 3000; ++i) {
      // Multiples of ten bring trailing zeros, which "%g" drops, and zero is tried in each round
      // besides the random values.
      for (long long v : {dbu(random), small(random), small(random) * 10, 0LL}) {
        for (int precision : {6, 11}) {
          ASSERT_EQ(LefDefNumber::uu(v, perUnit, precision).c_str(), oracle(v, perUnit, precision, false))
              << v << " at " << perUnit << " with " << precision;
          ASSERT_EQ(LefDefNumber::uuArea(v, perUnit, precision).c_str(), oracle(v, perUnit, precision, true))
              << v << " at " << perUnit << " with " << precision;
        }
      }
    }
  }
}

TEST(LefDefNumber, RealsReadBackToThemselves) {
  EXPECT_STREQ(LefDefNumber::real(0.1).c_str(), "0.1");
  EXPECT_STREQ(LefDefNumber::real(1234567.5).c_str(), "1234567.5");
  EXPECT_STREQ(LefDefNumber::real(0.123456789).c_str(), "0.123456789");
  // The sum is not the double nearest to 0.3, and all 17 digits are needed to tell the two apart.
  EXPECT_STREQ(LefDefNumber::real(0.1 + 0.2).c_str(), "0.30000000000000004");
  // A float is read back as a float: its widened digits are not written.
  EXPECT_STREQ(LefDefNumber::real(0.1f).c_str(), "0.1");
  // Eight digits are enough to find this float again, while its value widened to double would need
  // more.
  EXPECT_STREQ(LefDefNumber::real(3.14159265f).c_str(), "3.1415927");
  EXPECT_STREQ(LefDefNumber::real(1234567.0f).c_str(), "1234567");
}
