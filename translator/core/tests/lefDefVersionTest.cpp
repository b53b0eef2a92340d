/*
 * Checks that version texts and numbers map onto each other, from 5.3 at index 0 to 5.8 at index
 * 5, and that other input raises qnException with cInvalidVersion and a message quoting it. Texts
 * go through the constructor, numbers through getName and check. The last test looks up the build
 * record registered as "qnLefDef".
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "qnLefDefCore/lefDefError.h"
#include "qnLefDefCore/lefDefVersion.h"
#include "qnVersionInfo.h"

using qnLefDef::LefDefVersion;
using Quillon_4::qnString;

TEST(LefDefVersion, EveryTextGivesItsIndex) {
  const struct {
    const char* text;
    int version;
  } rows[] = {{"5.3", 0}, {"5.4", 1}, {"5.5", 2}, {"5.6", 3}, {"5.7", 4}, {"5.8", 5}};
  // Each row is tried both ways: "5.6" must construct to 3, and names[3] must read "5.6" again.
  for (const auto& r : rows) {
    EXPECT_EQ(LefDefVersion(r.text).version, r.version) << r.text;
    EXPECT_STREQ(LefDefVersion::names[r.version], r.text);
  }
}

TEST(LefDefVersion, OtherTextsThrow50115) {
  // The whole text has to match, so a valid version with a blank, digit or newline added is
  // refused too.
  for (const char* text : {"5.9", "5.70", " 5.7", "5.7 ", "", "5.", "5.8\n"}) {
    try {
      LefDefVersion v{qnString(text)};
      // Reached only when the constructor did not throw; the failure is recorded and the loop goes
      // on.
      ADD_FAILURE() << "accepted '" << text << "' as " << v.version;
    } catch (const Quillon_4::qnException& e) {
      EXPECT_EQ(e.getMsgId(), qnLefDef::cInvalidVersion) << text;
      EXPECT_EQ(std::string(e.getMsg()),
                "Invalid version: " + std::string(text) + ", supported versions are: 5.3, 5.4, 5.5, 5.6, 5.7, 5.8.");
    }
  }
}

// Numbers outside the table have no text and are refused with their number.
TEST(LefDefVersion, NumbersOutsideTheTable) {
  // The name also sets the outcome expected of check: 4 has a name and must pass, 6 has none and
  // must throw.
  const struct {
    int version;
    const char* name;
  } rows[] = {{0, "5.3"}, {4, "5.7"}, {5, "5.8"}, {6, ""}, {-1, ""}, {INT_MAX, ""}, {INT_MIN, ""}};
  for (const auto& r : rows) {
    const auto v = static_cast<qnLefDef::LefDefVersionEnum>(r.version);
    EXPECT_STREQ(LefDefVersion::getName(v), r.name) << r.version;
    try {
      LefDefVersion::check(v);
      EXPECT_NE(*r.name, '\0') << "accepted " << r.version;
    } catch (const Quillon_4::qnException& e) {
      EXPECT_EQ(*r.name, '\0') << "refused " << r.version;
      EXPECT_EQ(e.getMsgId(), qnLefDef::cInvalidVersion);
      EXPECT_EQ(std::string(e.getMsg()), "Invalid version: " + std::to_string(r.version) +
                                             ", supported versions are: 5.3, 5.4, 5.5, 5.6, 5.7, 5.8.");
    }
  }
}

TEST(LefDefBuild, RegisteredWithThePlatform) {
  const Quillon_4::qnBuildInfo* info = Quillon_4::qnBuildInfo::find("qnLefDef");
  // Compares addresses, so the lookup must return the very object LefDefBuild holds; a mismatch
  // ends the test before info is dereferenced.
  ASSERT_EQ(info, &qnLefDef::LefDefBuild::buildInfo);
  EXPECT_STREQ(info->getVersion(), "22.50.095");
  EXPECT_STREQ(info->getBuildText(), "March 2019 for Tessaloom");
  EXPECT_EQ(info->getBuildNumber(), qnUtil::cSystemBuildNumber);
  EXPECT_EQ(info->getMajorRelease(), 22u);
  EXPECT_EQ(info->getMinorRelease(), 50u);
}
