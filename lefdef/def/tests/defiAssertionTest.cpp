// Assertion and constraint items, floorplan constraints and timing disables.
#include <cstring>

#include "defiAssertion.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Fills assertion, floorplan constraint and timing disable objects through their setters, with no
// DEF text involved, and checks getters, reports and dumps. Objects made with data(0) give names
// back in upper case, those made with data() keep them as written. Most tests reuse one object for
// several entries, since what a setter or clear() resets and what it leaves behind is the
// behaviour under test. Reports are collected by takeErrors(), which also empties the collection
// for the next check. A last table checks the message texts themselves.
class Assertion : public defTest::DefObjectTest {};

TEST_F(Assertion, SumOfNetsAndPaths) {
  defiAssertion a(&data(0));
  EXPECT_EQ(a.isConstraint(), 1);
  // A new object is a constraint; this call makes it an assertion, and the mode outlives clear()
  // further down.
  a.setAssertionMode();
  // - SUM ( NET a, NET b , PATH i1 p1 i2 p2 ) + RISEMAX 2 ;
  a.addNet("a,");
  a.addNet("b");
  a.addPath("i1", "p1", "i2", "p2");
  a.setSum();
  a.setRiseMax(2);
  ASSERT_EQ(a.numItems(), 3);
  char* name = nullptr;
  a.net(0, &name);
  EXPECT_STREQ(name, "A");  // without its comma
  // Two of the four calls ask for the right kind (item 1 is a net, item 2 a path) and two for the
  // wrong one, so the sum is 2.
  EXPECT_EQ(a.isNet(1) + a.isPath(2) + a.isPath(0) + a.isNet(2), 2);
  char *fromInst = nullptr, *fromPin = nullptr, *toInst = nullptr, *toPin = nullptr;
  a.path(2, &fromInst, &fromPin, &toInst, &toPin);
  EXPECT_STREQ(fromInst, "I1");
  EXPECT_STREQ(fromPin, "P1");
  EXPECT_STREQ(toInst, "I2");
  EXPECT_STREQ(toPin, "P2");
  // The wrong kind or a bad index writes nothing.
  char* untouched = nullptr;
  a.path(0, &untouched, &untouched, &untouched, &untouched);
  a.net(2, &untouched);
  a.net(3, &untouched);
  a.path(-1, &untouched, nullptr, nullptr, nullptr);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_EQ(a.isSum(), 1);
  EXPECT_EQ(a.riseMax(), 2);
  EXPECT_EQ(a.hasRiseMax(), 1);

  // The conflict is reported but not refused: both flags are set afterwards, so a caller that
  // looks at isSum() alone would miss the DIFF.
  a.setDiff();
  EXPECT_EQ(takeErrors(),
            "ERROR (DEPPARS-6202): Unable to process the DEF file. Both SUM and DIFF statements are defined in "
            "constraint/assertion.\nUpdate the DEF file to define either a SUM or DIFF statement only.");
  EXPECT_EQ(a.isSum() + a.isDiff(), 2);

  a.clear();
  EXPECT_EQ(a.numItems() + a.isSum() + a.isDiff() + a.hasRiseMax(), 0);
  EXPECT_EQ(a.isAssertion(), 1);  // the mode stays
  // Because the old number stays readable, riseMax() means something only after hasRiseMax() has
  // returned 1.
  EXPECT_EQ(a.riseMax(), 2);      // and so do the numbers
  // A single trailing comma is dropped and a comma inside the name is kept. An item whose name
  // ends up empty still takes an index, which is why "x,y" is item 2.
  a.addNet(",");
  a.addNet("");
  a.addNet("x,y");
  a.net(0, &name);
  EXPECT_STREQ(name, "");
  a.net(2, &name);
  EXPECT_STREQ(name, "X,Y");
}

TEST_F(Assertion, WiredlogicAndDelay) {
  defiAssertion a(&data());
  a.setWiredlogic("clk", 10);
  EXPECT_EQ(a.isWiredlogic(), 1);
  EXPECT_EQ(a.distance(), 10);
  // The distance is also what fallMax() returns here, so the value 10 alone does not show that a
  // FALLMAX was given; hasFallMax() does.
  EXPECT_EQ(a.fallMax(), 10);
  EXPECT_EQ(a.hasFallMax(), 0);
  EXPECT_STREQ(a.netName(), "clk");
  EXPECT_EQ(printed(a), "Assertion clk\n");
  a.setDelay();
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6201): Unable to process the DEF file. Both WIREDLOGIC and DELAY statements are defined "
            "in constraint/assertion.\nUpdate the DEF file to define either a WIREDLOGIC or DELAY statement only.");
  EXPECT_EQ(a.isDelay(), 1);
  // Adding the net drops the WIREDLOGIC flag but not the DELAY flag, so the setWiredlogic() call
  // that follows runs into the same conflict again.
  a.addNet("n");  // a following item is no WIREDLOGIC item
  EXPECT_EQ(a.isWiredlogic(), 0);
  a.setWiredlogic("c", 1);
  EXPECT_NE(takeErrors().find("DEFPARS-6201"), std::string::npos);
  // After these calls the items and both flags are gone, whatever the name of the mode suggests,
  // and setting a net name brings none of them back.
  a.setWiredlogicMode();
  a.unsetSum();
  a.setNetName("a_much_longer_net_name_than_before_of_the_item");
  EXPECT_EQ(a.numItems() + a.isWiredlogic() + a.isDelay(), 0);
  EXPECT_STREQ(a.netName(), "a_much_longer_net_name_than_before_of_the_item");
}

class Fpc : public defTest::DefObjectTest {};

TEST_F(Fpc, PartsAndKinds) {
  defiFPC c(&data(0));
  // - c1 HORIZONTAL MAX 100 + BOTTOMLEFT ( ROWS r1 ) ( COMPONENTS c2 ) + TOPRIGHT ( ROWS r2 ) ...
  c.setName("c1", "HORIZONTAL");
  c.setMax(100);
  // The corner is a state that applies to the rows and components added after it, so it must be
  // set before them and switched before the second group.
  c.setDoingBottomLeft();
  c.addRow("r1");
  c.addComps("c2");
  c.setDoingTopRight();
  // Adds r2 to r8. With r1 and c2 that makes nine parts, and R8 sits at index 8.
  for (int i = 0; i < 7; ++i) c.addRow(("r" + std::to_string(i + 2)).c_str());
  EXPECT_EQ(c.isHorizontal(), 1);
  EXPECT_EQ(c.isVertical(), 0);
  EXPECT_EQ(c.hasMax() + c.hasMin() + c.hasAlign() + c.hasEqual(), 1);
  EXPECT_EQ(c.alignMax(), 100);
  ASSERT_EQ(c.numParts(), 9);
  const struct {
    int index;
    char corner, kind;
    const char* name;
  } parts[] = {{0, 'B', 'R', "R1"}, {1, 'B', 'C', "C2"}, {2, 'T', 'R', "R2"}, {8, 'T', 'R', "R8"}};
  for (const auto& p : parts) {
    int corner = 0, kind = 0;
    char* name = nullptr;
    // Corner and kind come back as character codes in ints: 'B' or 'T' for the corner, 'R' for a
    // row and 'C' for a component.
    c.getPart(p.index, &corner, &kind, &name);
    EXPECT_EQ(corner, p.corner) << p.index;
    EXPECT_EQ(kind, p.kind);
    EXPECT_STREQ(name, p.name);
  }
  int corner = -1;
  // Index 9 is one past the last part. The preset -1 must survive both calls, since a bad index
  // leaves the output alone.
  c.getPart(9, &corner, nullptr, nullptr);
  c.getPart(-1, &corner, nullptr, nullptr);
  EXPECT_EQ(corner, -1);
  EXPECT_EQ(printed(c), "FPC 'C1'\n");

  // setName() starts a new entry: the maximum and the nine parts are gone without any clear()
  // call.
  c.setName("c2", "VERTICAL");
  c.setAlign();
  EXPECT_EQ(c.isVertical() + c.hasAlign(), 2);
  EXPECT_EQ(c.hasMax() + c.numParts(), 0);
  c.setName("c3", "DIAGONAL");
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6030): Invalid direction specified with FPC name. The valid direction is either 'H' or "
            "'V'. Specify a valid value and then try again.");
  // The refused direction does not fall back to the VERTICAL of the entry before; neither flag is
  // set.
  EXPECT_EQ(c.isVertical() + c.isHorizontal(), 0);
}

class TimingDisable : public defTest::DefObjectTest {};

TEST_F(TimingDisable, KindsNamesAndDump) {
  defiTimingDisable t(&data(0));
  // One object runs through all rows in order, so every row also checks that the kind set by the
  // row before is gone. The last row calls clear() itself before it sets its flag.
  const struct {
    void (*fill)(defiTimingDisable&);
    const char* kinds;  // fromTo thru macroFromTo macroThru reentrant
    const char* dump;
  } cases[] = {
      {[](defiTimingDisable& d) { d.setFromTo("i1", "a", "i2", "b"); }, "10000",
       "TimingDisable from 'I1' 'A'  to 'i2' 'b'\n"},  // the to names keep their case
      {[](defiTimingDisable& d) { d.setThru("i3", "c"); }, "01000", "TimingDisable thru 'I3' 'C'\n"},
      {[](defiTimingDisable& d) {
         d.setMacroFromTo("a", "b");
         d.setMacro("m1");
       },
       "00100", "TimingDisable macro 'M1' from 'A' to 'B'\n"},
      {[](defiTimingDisable& d) {
         d.setMacroThru("p");
         d.setMacro("m2");
       },
       "00010", "TimingDisable macro 'M2' thru 'P'\n"},
      {[](defiTimingDisable& d) {
         d.clear();
         d.setReentrantPathsFlag();
       },
       "00001", ""},
  };
  for (const auto& c : cases) {
    c.fill(t);
    std::string kinds = std::to_string(t.hasFromTo()) + std::to_string(t.hasThru()) +
                        std::to_string(t.hasMacroFromTo()) + std::to_string(t.hasMacroThru()) +
                        std::to_string(t.hasReentrantPathsFlag());
    EXPECT_EQ(kinds, c.kinds) << c.dump;
    EXPECT_EQ(printed(t), c.dump);
  }
  // One report is left from the whole table. It belongs to the row that has just the reentrant
  // flag: there is no kind to print, so its dump is empty.
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6170): The TimingDisable type is invalid. The valid types are FROMPIN, & THRUPIN. Specify "
            "the valid type and then try again.");
  t.setMacroThru("pin");
  t.setMacro("mac");
  EXPECT_STREQ(t.macroName(), "MAC");
  EXPECT_STREQ(t.thruPin(), "PIN");
  // The macro name and the instance of a THRU are read from the same text. Check hasThru() or
  // hasMacroThru() first to know which of the two it is.
  EXPECT_STREQ(t.thruInst(), "MAC");
}

}  // namespace

namespace {

// The texts the data objects report are finished messages: each carries its own number
// after the prefix, with the two prefixes that differ kept as they are.
TEST(ObjectTexts, NumbersAndPrefixes) {
  const struct {
    defMsg id;
    int number;
    const char* prefix;
  } rows[] = {
      {defMsg::AssertionBadItemKind, 6009, "ERROR (DEFPARSE-6009): "},
      {defMsg::FpcDirectionInvalid, 6030, "ERROR (DEFPARS-6030): "},
      {defMsg::IOTimingRiseFallInvalid, 6060, "ERROR (DEFPARS-6060): "},
      {defMsg::SubnetWireMissing, 6080, "ERROR (DEFPARS-6080): "},
      {defMsg::NetWireMissing, 6081, "ERROR (DEFPARS-6081): "},
      {defMsg::NetShieldMissing, 6082, "ERROR (DEFPARS-6082): "},
      {defMsg::NetInstanceIndex, 6083, "ERROR (DEFPARS-6083): "},
      {defMsg::NetPinIndex, 6084, "ERROR (DEFPARS-6084): "},
      {defMsg::NetPolygonIndex, 6085, "ERROR (DEFPARS-6085): "},
      {defMsg::NetRectangleIndex, 6086, "ERROR (DEFPARS-6086): "},
      {defMsg::PartitionSetupInvalid, 6100, "ERROR (DEFPARS-6100): "},
      {defMsg::PartitionHoldInvalid, 6101, "ERROR (DEFPARS-6101): "},
      {defMsg::ScanchainStartTwice, 6150, "ERROR (DEFPARS-6150): "},
      {defMsg::ScanchainStopTwice, 6151, "ERROR (DEFPARS-6151): "},
      {defMsg::SlotRectangleIndex, 6160, "ERROR (DEFPARS-6160): "},
      {defMsg::TimingDisableKindInvalid, 6170, "ERROR (DEFPARS-6170): "},
      {defMsg::AssertionWiredlogicAndDelay, 6201, "ERROR (DEFPARS-6201): "},
      {defMsg::AssertionSumAndDiff, 6202, "ERROR (DEPPARS-6202): "},
      {defMsg::BlockageBadIndex, 0, "bad index for blockage "},
      {defMsg::FillBadIndex, 0, "bad index for Fill "},
  };
  for (const auto& r : rows) {
    // Number 0 marks the texts without a message number. Those end in a space because the name of
    // the getter is appended, as in "bad index for blockage xl".
    EXPECT_EQ(defMsgNumber(r.id), r.number) << r.prefix;
    // rfind() with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(std::string(defMsgText(r.id)).rfind(r.prefix, 0), 0u) << r.prefix;
    EXPECT_NE(defMsgText(r.id)[std::strlen(defMsgText(r.id)) - 1], '\n') << r.prefix;  // no line feed at the end
  }
}

}  // namespace
