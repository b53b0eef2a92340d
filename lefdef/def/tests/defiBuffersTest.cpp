// The storage the data objects share, and how their index reports meet the message limits.
#include "defiBuffers.hpp"
#include "defiObjectTestSupport.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"

using namespace LefDefParser;

namespace {

// Checks the growing storage beneath the data objects: pools, parallel rectangle arrays and texts
// keep their room when cleared, so refilling them needs no new memory. The last test turns to
// index reports and shows which of them the message limits hold back.
class Buffers : public defTest::DefObjectTest {};

TEST(DefiPool, GrowsFromItsFirstRoomByDoublingAndKeepsEntries) {
  const struct {
    int first, appends, capacity;
  } cases[] = {{8, 8, 8}, {8, 9, 16}, {2, 3, 4}, {1, 3, 4}, {16, 33, 64}, {4, 5, 8}};
  for (const auto& c : cases) {
    defiPool<int> pool;
    // The argument is the room for the first allocation, not a count to add. Later growth doubles
    // it: 33 entries from 16 go through 32 to 64.
    for (int i = 0; i < c.appends; ++i) pool.append(c.first) = i;
    EXPECT_EQ(pool.capacity(), c.capacity) << c.first << " " << c.appends;
    for (int i = 0; i < c.appends; ++i) EXPECT_EQ(pool[i], i);
    pool.clear();
    EXPECT_EQ(pool.size(), 0);
    EXPECT_EQ(pool.capacity(), c.capacity);  // room kept for the next entry
    pool.release();
    EXPECT_EQ(pool.capacity(), 0);
    pool.append(c.first);
    EXPECT_EQ(pool.capacity(), c.first);
  }
}

TEST(DefiRects, GrowTogether) {
  defiRects rects;
  int capacities[3];
  for (int i = 0; i < 3; ++i) {
    rects.append(i, 10 + i, 20 + i, 30 + i, 1);
    capacities[i] = rects.capacity();
  }
  EXPECT_EQ(std::vector<int>(capacities, capacities + 3), std::vector<int>({1, 2, 4}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rects.xl()[i], i);
    EXPECT_EQ(rects.yh()[i], 30 + i);
  }
  int count = -1;
  // Outputs passed as null are skipped, so a caller can ask for the count alone.
  rects.get(&count, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(count, 3);
}

TEST(DefiText, KeepsItsBufferForShorterTexts) {
  defiText text;
  EXPECT_EQ(text.get(), nullptr);
  EXPECT_TRUE(text.empty());
  text.assign("a rather long name");
  const char* buffer = text.get();
  text.assign("short");
  EXPECT_EQ(text.get(), buffer);
  EXPECT_STREQ(text.get(), "short");
  // Assigning null yields an empty string, unlike a text that was never assigned, whose get() is
  // null.
  text.assign(nullptr);
  EXPECT_STREQ(text.get(), "");
  text.clear();
  EXPECT_EQ(text.get(), buffer);
}

// Numbered index reports count against the message limits; unnumbered ones do not.
TEST_F(Buffers, IndexReportsAndMessageLimits) {
  defrData& d = data();
  defiPinProp prop(&d);
  defiPin pin(&d);
  pin.Setup("p", "n");
  defrSetLimitPerMsg(6120, 1);
  prop.propName(0);
  prop.propName(1);
  std::string errors = takeErrors();
  EXPECT_NE(errors.find("The index number 0 specified"), std::string::npos);
  EXPECT_EQ(errors.find("The index number 1 specified"), std::string::npos);
  EXPECT_EQ(d.messageCount, 1);
  defrSetTotalMsgLimit(1);
  // A limit of 0 lifts the limit for this message. The silence that follows therefore comes from
  // the total limit of 1, which the first report has already used up.
  defrSetLimitPerMsg(6120, 0);
  prop.propName(2);
  EXPECT_EQ(takeErrors(), "");
  pin.viaName(0);
  pin.pinPort(0);
  EXPECT_EQ(takeErrors(), "index out of boundsindex out of bounds");
  EXPECT_EQ(d.messageCount, 1);
}

}  // namespace
