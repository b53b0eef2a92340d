// The exports' number writer: printf's bytes without printf, and database
// values lengthened only where printf's form would not read back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include "qnLefDefCore/lefDefNumber.h"

using qnLefDef::LefDefNumber;

namespace {

std::string printed(const char* format, double value) {
  char buf[400];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

TEST(LefDefNumber, SameBytesAsPrintf) {
  const double values[] = {0.1,    5e-05,   1e-05,     12345.7, 1.23457e+06, -0.5,     0.5,   1.5,   2.5,
                           0.125,  0.375,   1.0000005, 0.00005, 1234567.5,   1e21,     1e-300, 0,    -0.0,
                           123456789, 0.0001, 999.9995, 1e100,  -2147483.647, DBL_MAX, DBL_MIN, 1.0 / 3};
  for (double v : values) {
    EXPECT_EQ(LefDefNumber::g(v).c_str(), printed("%g", v)) << v;
    EXPECT_EQ(LefDefNumber::g(v, LefDefNumber::cG11).c_str(), printed("%.11g", v)) << v;
    EXPECT_EQ(LefDefNumber::g(v, 0).c_str(), printed("%.0g", v)) << v;
    EXPECT_EQ(LefDefNumber::f(v, 2).c_str(), printed("%.2f", v)) << v;
    EXPECT_EQ(LefDefNumber::f(v).c_str(), printed("%f", v)) << v;
    EXPECT_EQ(LefDefNumber::g(v).size(), printed("%g", v).size()) << v;
  }
  for (long long v : {0LL, 7LL, -7LL, 2147483647LL, -2147483648LL, 9223372036854775807LL})
    EXPECT_EQ(LefDefNumber::i(v).c_str(), std::to_string(v)) << v;
}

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

TEST(LefDefNumber, RealsReadBackToThemselves) {
  EXPECT_STREQ(LefDefNumber::real(0.1).c_str(), "0.1");
  EXPECT_STREQ(LefDefNumber::real(1234567.5).c_str(), "1234567.5");
  EXPECT_STREQ(LefDefNumber::real(0.123456789).c_str(), "0.123456789");
  EXPECT_STREQ(LefDefNumber::real(0.1 + 0.2).c_str(), "0.30000000000000004");
  // A float is read back as a float: its widened digits are not written.
  EXPECT_STREQ(LefDefNumber::real(0.1f).c_str(), "0.1");
  EXPECT_STREQ(LefDefNumber::real(3.14159265f).c_str(), "3.1415927");
  EXPECT_STREQ(LefDefNumber::real(1234567.0f).c_str(), "1234567");
}
