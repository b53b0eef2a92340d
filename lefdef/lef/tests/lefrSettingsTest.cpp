// Settings and the session rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "lefTestSupport.hpp"
#include "lefrCallbacks.hpp"
#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

using SettingsTest = LefReaderTest;

// The parameter type is given at the point of use, as in ignoreCallback<lefiUnits*>, so one body
// fits setters with different data types. It returns 0 and touches nothing.
template <class T>
int ignoreCallback(lefrCallbackType_e, T, void*) {
  return 0;
}

// The refusal depends on global state that outlives lefrClear, so the test first puts that state
// back by hand. It then shows that the refusal repeats on a second attempt, while plain lefrInit
// still succeeds.
TEST_F(SettingsTest, ConfigurationBeforeSessionStartIsRefusedForTheRestOfTheProcess) {
  lefrClear();
  // Without this reset the message could name a configuration function called by an earlier test
  // in the same process.
  lefrFirstConfigName = nullptr;
  lefrSetCommentChar('!');  // creates the settings and records its name
  qnTest::StreamCapture capturedErr(stderr);
  EXPECT_EQ(lefrInitSession(1), 1);
  EXPECT_EQ(lefrInitSession(1), 1);
  std::string message =
      "ERROR: Attempt to call configuration function 'lefrSetCommentChar' in LEF parser before lefrInit() "
      "call in session-based mode.\n";
  // Each refused call prints the whole message again, hence two copies.
  EXPECT_EQ(capturedErr.text(), message + message);
  EXPECT_EQ(lefSettings->commentChar, '!');  // nothing changed
  EXPECT_EQ(lefrInit(), 0);
  lefrClear();
  EXPECT_NE(lefrFirstConfigName, nullptr);  // not cleared by lefrClear either
}

// The argument decides what survives: 1 brings back the '#' default and drops the units callback,
// while 0 leaves the '!' set just before in place.
TEST_F(SettingsTest, SessionStartDiscardsEarlierOptionsAndCallbacks) {
  lefrSetCommentChar('!');
  lefrSetUnitsCbk(ignoreCallback<lefiUnits*>);
  ASSERT_EQ(lefrInitSession(1), 0);
  EXPECT_EQ(lefSettings->commentChar, '#');
  EXPECT_FALSE(lefHasCallback(lefrUnitsCbkType));
  lefrSetCommentChar('!');
  ASSERT_EQ(lefrInitSession(0), 0);  // keeps what exists
  EXPECT_EQ(lefSettings->commentChar, '!');
}

TEST_F(SettingsTest, DefaultsOfNewSettings) {
  const lefrSettings& s = *lefSettings;
  EXPECT_EQ(s.commentChar, '#');
  EXPECT_EQ(s.versionValue, 0);
  EXPECT_EQ(s.deltaNumberLines, 10000);
  EXPECT_EQ(s.totalMsgLimit, 0);
  // The second loop uses ASSERT because a wrong default would otherwise print a failure for each
  // of the thousands of message numbers.
  for (int limit : s.kindLimits) EXPECT_EQ(limit, 999);
  for (int limit : s.msgLimits) ASSERT_EQ(limit, 0);
  EXPECT_TRUE(s.disabledMsgs.empty());
  EXPECT_EQ(s.lef58Types.size(), 22u);  // fifteen types, seven of them for two layer types
}

// Each setter gets a different value, so a setter that writes to another kind's slot is noticed.
// The include expands the macro once per kind.
TEST_F(SettingsTest, EveryKindLimitSetterStoresItsOwnLimit) {
  int value = 1;
#define LEF_LIMIT_KIND(Kind)                                          \
  lefrSet##Kind##Warnings(value);                                     \
  EXPECT_EQ(lefSettings->kindLimits[lefLimit##Kind], value) << #Kind; \
  ++value;
#include "lefrLimitKinds.inc"
#undef LEF_LIMIT_KIND
  // Counting starts at 1, so 31 means that thirty kinds were expanded.
  EXPECT_EQ(value, 31);
  // This second pass finds a slot overwritten by a later setter, and requires the enum order to
  // match the order of the include list.
  for (int kind = 0; kind < lefLimitKindCount; ++kind) EXPECT_EQ(lefSettings->kindLimits[kind], kind + 1);
}

// The message number is the index itself, so the array needs 4701 entries and entry 0 stays
// unused.
TEST_F(SettingsTest, PerMessageLimitOnlyForNumbersOneTo4700) {
  lefrSetLimitPerMsg(0, 5);
  lefrSetLimitPerMsg(4701, 5);
  lefrSetLimitPerMsg(-3, 5);
  for (int limit : lefSettings->msgLimits) ASSERT_EQ(limit, 0);
  lefrSetLimitPerMsg(4700, 7);
  lefrSetLimitPerMsg(1, 8);
  EXPECT_EQ(lefSettings->msgLimits[4700], 7);
  EXPECT_EQ(lefSettings->msgLimits[1], 8);
}

// suppresMsg answers 1 on the first hit of a disabled number, 2 on later hits and 0 for a number
// that is not disabled.
TEST_F(SettingsTest, DisabledMessagesReportTheirSuppressionOnce) {
  int numbers[] = {3000, 2007};
  lefrDisableParserMsgs(0, numbers);
  EXPECT_TRUE(lefSettings->disabledMsgs.empty());
  lefrDisableParserMsgs(2, numbers);
  EXPECT_EQ(lefSettings->suppresMsg(3000), 1);
  EXPECT_EQ(lefSettings->suppresMsg(3000), 2);
  EXPECT_EQ(lefSettings->suppresMsg(42), 0);
  lefrDisableParserMsgs(1, numbers);  // disabled again: reported again
  EXPECT_EQ(lefSettings->suppresMsg(3000), 1);
  lefrEnableParserMsgs(1, numbers);
  EXPECT_EQ(lefSettings->suppresMsg(3000), 0);
  // 2007 is still disabled individually here, so the empty list shows that disabling everything
  // drops the single entries.
  lefrDisableAllMsgs();
  EXPECT_TRUE(lefSettings->disabledMsgs.empty());
  EXPECT_EQ(lefSettings->disableAllWarnings, 1);
  lefrEnableAllMsgs();
  EXPECT_EQ(lefSettings->disableAllWarnings, 0);
}

// The parts are whole numbers, not decimal digits: major + minor / 10 + third / 1000. So "5.10" is
// 5 + 1 = 6, "5.35" is 5 + 3.5 = 8.5 and "5.5.10" is 5 + 0.5 + 0.01 = 5.51.
TEST_F(SettingsTest, ConvertNameToNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"5.8", 5.8},     {"5.7.1", 5.701}, {"5", 5.0},         {"5.10", 6.0},  {"5.5.10", 5.51},
      {"5.3.5", 5.305}, {"5.35", 8.5},    {".5", 0.5},        {"5.", 5.0},    {"5.6 junk", 5.6},
      {"", 0.0},        {"abc", 0.0},     {"1e300.1", 1e300}, {"5.0.0", 5.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(convert_name2num(c.text), c.value) << c.text;
  EXPECT_EQ(convert_name2num(nullptr), 0.0);
  // Components far longer than any fixed buffer are read whole.
  std::string longMinor = "5." + std::string(200, '0') + "7";
  // The minor part reads as 7 despite its 200 zeros, giving 5 + 0.7. A cut-off read would see only
  // zeros and give 5.
  EXPECT_DOUBLE_EQ(convert_name2num(longMinor.c_str()), 5.7);
  lefrSetVersionValue("5.5");
  EXPECT_DOUBLE_EQ(lefSettings->versionValue, 5.5);
}

// A mask has at most three digits, each from 0 to 3: 104 fails on its 4, and 3333 on its length.
TEST_F(SettingsTest, ValidateMaskNumber) {
  for (int valid : {0, 3, 123, 333, 1, 30}) EXPECT_EQ(validateMaskNumber(valid), 1) << valid;
  for (int invalid : {-1, 4, 1233, 104, 9, 3333}) EXPECT_EQ(validateMaskNumber(invalid), 0) << invalid;
}

// The four lists hold 5, 3, 6 and 8 names, which makes the 22 entries of the defaults test. Names
// come out sorted, whatever the order of registration.
TEST_F(SettingsTest, Lef58TypesPerLayerType) {
  const lefrSettings& s = *lefSettings;
  EXPECT_EQ(s.getLayerLef58Types("ROUTING"), "MIMCAP, PADMETAL, POLYROUTING, STACKEDMIMCAP, TSVMETAL");
  EXPECT_EQ(s.getLayerLef58Types("CUT"), "MIMCAP, PASSIVATION, TSV");
  EXPECT_EQ(s.getLayerLef58Types("OVERLAP"), "ABOVEDIEEDGE, BELOWDIEEDGE, DIFFUSION, NWELL, PWELL, TRIMMETAL");
  EXPECT_EQ(s.getLayerLef58Types("MASTERSLICE"),
            "ABOVEDIEEDGE, BELOWDIEEDGE, DIFFUSION, MEOL, NWELL, PWELL, TRIMMETAL, TRIMPOLY");
  EXPECT_EQ(s.getLayerLef58Types("IMPLANT"), "");
  // s refers to the live settings, so the types registered here show up in the next query through
  // it.
  lefrRegisterLef58Type("XYZ", "MASTERSLICE");
  lefrRegisterLef58Type("FOO", "MASTERSLICE");
  lefrRegisterLef58Type("FOO", "MASTERSLICE");  // a duplicate is ignored
  EXPECT_EQ(s.getLayerLef58Types("MASTERSLICE"),
            "ABOVEDIEEDGE, BELOWDIEEDGE, DIFFUSION, FOO, MEOL, NWELL, PWELL, TRIMMETAL, TRIMPOLY, XYZ");
}

// After a token, pos stands on the separator behind it: TYPE fills 1 to 4, so pos is 5. Once
// nothing is left pos is -1, and a call with -1 gives an empty token again.
TEST_F(SettingsTest, GetTokenSplitsAtBlanksAndSemicolons) {
  std::string text = " TYPE  ROUTING ;";
  int pos = 0;
  EXPECT_EQ(lefrSettings::getToken(text, pos), "TYPE");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(lefrSettings::getToken(text, pos), "ROUTING");
  EXPECT_EQ(pos, 14);
  EXPECT_EQ(lefrSettings::getToken(text, pos), "");
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(lefrSettings::getToken(text, pos), "");
  pos = 0;
  EXPECT_EQ(lefrSettings::getToken("LAST", pos), "LAST");
  // A token that ends the text is returned together with -1, so a caller must use the token before
  // testing pos.
  EXPECT_EQ(pos, -1);
}

}  // namespace
}  // namespace LefDefParser
