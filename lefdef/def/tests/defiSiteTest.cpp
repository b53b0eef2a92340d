// The CANPLACE and CANNOTOCCUPY site object.
#include <string>

#include "defTestSupport.hpp"
#include "defiSite.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

using DataObjects = defTest::DefReaderTest;

// Checks that naming a site starts it afresh: DO values return to 0 and the orientation to N,
// while the x origin of 5 stays. A name of 100 characters must come back whole.
TEST_F(DataObjects, SiteClearKeepsOrigin) {
  defrData& d = readState();
  defiSite s(&d);
  s.setName("core");
  s.setLocation(5, 6);
  s.setOrient(7);
  s.setDo(1, 2, 3, 4);
  s.setName("other");
  EXPECT_STREQ(s.name(), "other");
  EXPECT_EQ(s.x_orig(), 5);
  EXPECT_EQ(s.x_num() + s.y_num() + s.x_step() + s.y_step(), 0);
  EXPECT_STREQ(s.orientStr(), "N");
  std::string longName(100, 's');
  s.setName(longName.c_str());
  EXPECT_EQ(s.name(), longName);
}

}  // namespace
