// ARRAY objects with the patterns and floor plans they own.
#include "lefiArray.hpp"

#include <gtest/gtest.h>

#include "lefTestSupport.hpp"

namespace LefDefParser {
namespace {

using ArrayTest = LefReaderTest;

// The caller must hand the result to the array, which then owns it. The patterns differ only in
// name and orient, so those are what the checks read back.
lefiSitePattern* pattern(const char* name, int orient) {
  lefiSitePattern* p = lefiMake<lefiSitePattern>();
  p->set(name, 0, 0, orient, -1, -1, -1, -1);
  return p;
}

TEST_F(ArrayTest, ArrayOwnsItsPatternsAndFloorPlans) {
  lefiArray array;
  // The second round repeats the checks on the same object, so an entry that outlived clear would
  // show: three leftover site patterns would make numSitePattern 6, not 3.
  for (int round = 0; round < 2; ++round) {  // ARRAY statements reuse the object
    array.setName(round ? "second" : "first");
    array.addSitePattern(pattern("core", 0));
    array.addSitePattern(pattern("core", 1));
    array.addSitePattern(pattern("core", 2));
    array.addCanPlace(pattern("io", 4));
    array.addCannotOccupy(pattern("io", 6));
    lefiTrackPattern* track = lefiMake<lefiTrackPattern>();
    track->set("X", 0, 10, 0.5);
    track->addLayer("M1");
    array.addTrack(track);
    lefiGcellPattern* gcell = lefiMake<lefiGcellPattern>();
    gcell->set("Y", 0, 4, 10);
    array.addGcell(gcell);
    array.addFloorPlan("plan1");
    // addSiteToFloorPlan takes no plan and files the site under the one added last. Both sites
    // therefore have to come before plan2, which stays empty: numSites(0) is 2 and numSites(1) is
    // 0.
    array.addSiteToFloorPlan("CANPLACE", pattern("core", 0));
    array.addSiteToFloorPlan("CANNOTOCCUPY", pattern("io", 3));
    array.addFloorPlan("plan2");
    array.addDefaultCap(2, 0.5);
    array.addDefaultCap(4, 0.75);
    array.setTableSize(2);

    EXPECT_EQ(array.numSitePattern(), 3);
    EXPECT_EQ(array.sitePattern(2)->orient(), 2);
    EXPECT_STREQ(array.canPlace(0)->name(), "io");
    EXPECT_EQ(array.cannotOccupy(0)->orient(), 6);
    EXPECT_STREQ(array.track(0)->layerName(0), "M1");
    EXPECT_EQ(array.gcell(0)->numCRs(), 4);
    // ASSERT stops the test here, since a wrong count would make the indexed reads below run past
    // the entries.
    ASSERT_EQ(array.numFloorPlans(), 2);
    EXPECT_STREQ(array.floorPlanName(0), "plan1");
    ASSERT_EQ(array.numSites(0), 2);
    EXPECT_EQ(array.numSites(1), 0);
    EXPECT_STREQ(array.siteType(0, 1), "CANNOTOCCUPY");
    EXPECT_STREQ(array.site(0, 1)->orientStr(), "E");
    EXPECT_EQ(array.hasDefaultCap(), 1);
    EXPECT_EQ(array.tableSize(), 2);
    ASSERT_EQ(array.numDefaultCaps(), 2);
    EXPECT_EQ(array.defaultCapMinPins(1), 4);
    EXPECT_EQ(array.defaultCap(1), 0.75);
    EXPECT_EQ(printedText(array), round ? "ARRAY second\n" : "ARRAY first\n");
    array.clear();
    // Counts are not negative, so the sum is 0 only if each list is empty and the default cap flag
    // is down.
    EXPECT_EQ(array.numSitePattern() + array.numCanPlace() + array.numCannotOccupy() + array.numTrack() +
                  array.numGcell() + array.numFloorPlans() + array.numDefaultCaps() + array.hasDefaultCap(),
              0);
  }
}

TEST_F(ArrayTest, DefaultCapsStartWithRoomForFour) {
  lefiArray array;
  array.setName("a");
  for (int i = 0; i < 3; ++i) array.addDefaultCap(i, i);
  EXPECT_EQ(array.defaultCapsCapacity(), 4);
  // This entry takes the fourth slot; the next one finds no room and doubles the capacity, and
  // both the oldest and the newest entry must still read back.
  array.addDefaultCap(3, 3);
  array.addDefaultCap(4, 4);
  EXPECT_EQ(array.defaultCapsCapacity(), 8);
  EXPECT_EQ(array.defaultCapMinPins(4), 4);
  EXPECT_EQ(array.defaultCap(0), 0);
}

}  // namespace
}  // namespace LefDefParser
