// The phrases several statements share: the MASK prefix's number and the point
// lists that fill the geometry list being collected.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "lefPhraseActions.hpp"
#include "lefTestSupport.hpp"
#include "lefiGeometries.hpp"
#include "lefrData.hpp"

namespace LefDefParser {
namespace {

using PhraseActionsTest = LefReaderTest;

TEST_F(PhraseActionsTest, MaskNumberTruncatesAndSaturates) {
  struct Case {
    double value;
    int mask;
  } cases[] = {{0, 0}, {1, 1}, {2.9, 2}, {-1.5, -1}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {HUGE_VAL, INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(lefMaskNumber(c.value), c.mask) << c.value;
}

TEST_F(PhraseActionsTest, PointListsFillOnlyTheListBeingCollected) {
  lefrData::reset();
  lefPointListStart(1, 2);  // no list: nothing happens
  lefPointListAdd(3, 4);
  EXPECT_EQ(lefData->currentGeometries, nullptr);

  lefiGeometries* first = lefStartGeometries();
  lefPointListStart(9, 9);
  lefiGeometries* list = lefStartGeometries();  // the earlier list is freed
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(lefData->collectGeometry, 1);
  lefPointListStart(0, 0);
  lefPointListAdd(1, 0);
  lefPointListAdd(1, 1);
  list->addPolygon(2);
  ASSERT_EQ(list->numItems(), 1);
  lefiGeomPolygon* polygon = list->getPolygon(0);
  ASSERT_EQ(polygon->numPoints, 3);
  EXPECT_EQ(polygon->x[2], 1);
  EXPECT_EQ(polygon->y[2], 1);
  EXPECT_EQ(polygon->mask, 2);

  lefData->collectGeometry = 0;  // a list that is not collected stays as it is
  lefPointListStart(5, 5);
  list->addPolygon(0);
  EXPECT_EQ(list->getPolygon(1)->numPoints, 3);

  lefDropGeometries();
  EXPECT_EQ(lefData->currentGeometries, nullptr);
  EXPECT_EQ(lefData->collectGeometry, 0);
  lefStartGeometries();  // left for the per-read state to free
  lefrData::reset();
}

}  // namespace
}  // namespace LefDefParser
