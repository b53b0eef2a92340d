// Name case, upper-casing and orientation texts of the data objects.
#include <string>

#include "defTestSupport.hpp"
#include "defiUtil.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

using DataObjects = defTest::DefReaderTest;

// Checks the case conversion of names and the orientation texts. Converted text needs room in a
// buffer of the read state, which grows for long names, while a case-sensitive DEFCASE hands back
// its argument.
TEST_F(DataObjects, UpperCaseAndNameCase) {
  defrData& d = readState();
  // A tab or byte 0x7f ends the result, so "a\tb" gives "A", but bytes above 0x7f pass unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"metal1", "METAL1"}, {"a\tb", "A"}, {"x\x7fy", "X"}, {"caf\xc3\xa9", "CAF\xc3\xa9"}, {"", ""}};
  for (auto [in, out] : cases) EXPECT_STREQ(upperCase(in, &d), out) << in;
  const char* name = "metal1";
  d.namesCaseSensitive = 1;
  EXPECT_EQ(DEFCASE(name, &d), name);  // the very pointer
  d.namesCaseSensitive = 0;
  EXPECT_STREQ(DEFCASE(name), "METAL1");  // falls back to the context's read state
  std::string longName(100, 'q');
  upperCase("short", &d);
  EXPECT_STREQ(upperCase(longName.c_str(), &d), std::string(100, 'Q').c_str());
  // 100 characters and the closing null need 101 bytes.
  EXPECT_GE(d.upperBuffer.size(), 101u);
}

TEST(DefiOrient, Texts) {
  const char* expected[] = {"N", "W", "S", "E", "FN", "FW", "FS", "FE"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(defiOrientStr(i), expected[i]);
  EXPECT_STREQ(defiOrientStr(8), "");
  EXPECT_STREQ(defiOrientStr(-1), "");
  EXPECT_EQ(defiDebug(23), 0);
}

}  // namespace
