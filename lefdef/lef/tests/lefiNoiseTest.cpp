// The noise and correction tables.
// The reader's interface first: its forward declarations must match the
// definitions (clang warns on a class/struct mix).
#include "lefrReader.hpp"
#include "lefiNoise.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "lefTestSupport.hpp"

namespace LefDefParser {
namespace {

using NoiseTest = LefReaderTest;

// The add calls name no parent: a value goes to the newest edge, resistance or victim. The order
// newEdge, addEdge, addResistance, then numbers, victim length and noises is thus part of what
// this test fixes.
TEST_F(NoiseTest, NoiseTableTreeReadsBackAsBuilt) {
  lefiNoiseTable table;
  table.setup(1);
  table.newEdge();
  table.addEdge(0.5);
  table.addResistance();
  table.addResistanceNumber(10);
  table.addVictimLength(2);
  table.addVictimNoise(0.1);
  table.addVictimNoise(0.2);
  EXPECT_EQ(table.num(), 1);
  ASSERT_EQ(table.numEdges(), 1);
  lefiNoiseEdge* edge = table.edge(0);
  EXPECT_EQ(edge->edge(), 0.5);
  ASSERT_EQ(edge->numResistances(), 1);
  lefiNoiseResistance* resistance = edge->resistance(0);
  ASSERT_EQ(resistance->numNums(), 1);
  EXPECT_EQ(resistance->num(0), 10);
  ASSERT_EQ(resistance->numVictims(), 1);
  lefiNoiseVictim* victim = resistance->victim(0);
  EXPECT_EQ(victim->length(), 2);
  ASSERT_EQ(victim->numNoises(), 2);
  EXPECT_EQ(victim->noise(1), 0.2);
  table.setup(2);  // the next NOISETABLE drops the edges
  EXPECT_EQ(table.num(), 2);
  EXPECT_EQ(table.numEdges(), 0);
}

TEST_F(NoiseTest, CorrectionTableTreeReadsBackAsBuilt) {
  lefiCorrectionTable table;
  table.setup(3);
  // Both edges get the same subtree and differ only in their rate. Reading edge(1) back with three
  // numbers and two victims shows that the second round filled its own resistance rather than
  // adding to the first one's.
  for (double rate : {0.1, 0.2}) {
    table.newEdge();
    table.addEdge(rate);
    table.addResistance();
    table.addResistanceNumber(1);
    table.addResistanceNumber(2);
    table.addResistanceNumber(3);
    table.addVictimLength(5);
    table.addVictimCorrection(1.1);
    // A second length opens a second victim, so 1.1 stays with victim 0 while 1.2 and 1.3 go to
    // victim 1.
    table.addVictimLength(6);
    table.addVictimCorrection(1.2);
    table.addVictimCorrection(1.3);
  }
  ASSERT_EQ(table.numEdges(), 2);
  lefiCorrectionEdge* edge = table.edge(1);
  EXPECT_EQ(edge->edge(), 0.2);
  lefiCorrectionResistance* resistance = edge->resistance(0);
  EXPECT_EQ(resistance->numNums(), 3);
  EXPECT_EQ(resistance->num(2), 3);
  ASSERT_EQ(resistance->numVictims(), 2);
  EXPECT_EQ(resistance->victim(0)->numCorrections(), 1);
  EXPECT_EQ(resistance->victim(1)->length(), 6);
  EXPECT_EQ(resistance->victim(1)->correction(1), 1.3);
  edge->clear();
  // One sum covers both resets: a leftover rate of 0.2 or a leftover resistance would make it
  // non-zero.
  EXPECT_EQ(edge->edge() + edge->numResistances(), 0);
}

}  // namespace
}  // namespace LefDefParser
