// The conventions of the grammar actions: version gates and the helper functions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lefActions.hpp"
#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefrData.hpp"

namespace LefDefParser {
namespace {

using ActionsTest = LefReaderTest;

TEST_F(ActionsTest, HelperFunctions) {
  struct Case {
    int op;
    int equal, less, greater;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 0}, {3, 1, 1, 0}, {4, 0, 0, 1}, {5, 1, 0, 1}, {6, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(comp_num(1, c.op, 1), c.equal) << c.op;
    EXPECT_EQ(comp_num(1, c.op, 2), c.less) << c.op;
    EXPECT_EQ(comp_num(2, c.op, 1), c.greater) << c.op;
    EXPECT_EQ(comp_str("a", c.op, "a"), c.equal) << c.op;
    EXPECT_EQ(comp_str("a", c.op, "b"), c.less) << c.op;
    EXPECT_EQ(comp_str("b", c.op, "a"), c.greater) << c.op;
  }
  EXPECT_EQ(zeroOrGt(0), 1);
  EXPECT_EQ(zeroOrGt(-0.5), 0);
  EXPECT_EQ(zeroOrGt(std::nan("")), 1);
  EXPECT_STREQ(lefiOrientStr(0), "N");
  EXPECT_STREQ(lefiOrientStr(7), "FE");
  EXPECT_STREQ(lefiOrientStr(8), "");
  EXPECT_STREQ(lefiOrientStr(-1), "");
}

// "Needs version V": below V the error with the file's version, limited when a
// kind is given, then the too-many-errors check; at V and above nothing.
TEST_F(ActionsTest, VersionGates) {
  const lefMessage gate{1699, "Needs 5.7, the file is %g."};
  lefrData::reset();
  lefData->fileVersion = 5.6;
  EXPECT_TRUE(lefVersionBelow(5.7));
  EXPECT_FALSE(lefVersionBelow(5.6));
  lefrSetLayerWarnings(1);
  lefGate first = lefNeedsVersion(5.7, gate, lefLimitLayer);
  lefGate second = lefNeedsVersion(5.7, gate, lefLimitLayer);  // over the limit: no message
  lefGate unlimited = lefNeedsVersion(5.7, gate);
  lefGate met = lefNeedsVersion(5.6, gate, lefLimitLayer);
  EXPECT_TRUE(first.refused && second.refused && unlimited.refused);
  EXPECT_FALSE(met.refused);
  EXPECT_EQ(first.stop + second.stop + unlimited.stop + met.stop, 0);
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1699): Needs 5.7, the file is 5.6."), 2u) << errors;
  // The check stops the parse after more than 20 counted errors.
  lefData->countedErrors = 20;
  EXPECT_EQ(lefNeedsVersion(5.7, gate).stop, 1);
  EXPECT_EQ(countOf(errors, "LEFPARS-1020"), 1u);
}

}  // namespace
}  // namespace LefDefParser
