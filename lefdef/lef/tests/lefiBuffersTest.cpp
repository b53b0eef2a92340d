// Storage of the data objects: text fields, growing columns, owned lists, and
// the rule that a reused object stops allocating once it has grown.
#include "lefiBuffers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefTestSupport.hpp"
#include "lefiMacro.hpp"
#include "lefiNonDefault.hpp"
#include "lefiPin.hpp"
#include "lefiSite.hpp"
#include "lefiStorage.hpp"
#include "lefiTiming.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using BuffersTest = LefReaderTest;

TEST_F(BuffersTest, TextFieldGrowsToTheTextAndReusesItsBuffer) {
  lefiTextField field;
  field.init(16);
  EXPECT_EQ(field.held(), 0);
  EXPECT_STREQ(field.text(), "");
  // text() gives an empty string for an unset field, while heldOrNull() gives null, so a caller
  // can tell that nothing is held.
  EXPECT_EQ(field.heldOrNull(), nullptr);
  // Twenty characters do not fit the 16 given to init, so set has to grow the buffer.
  std::string longName(20, 'n');
  field.set(longName.c_str());
  EXPECT_EQ(field.size(), 21);  // exactly length + 1
  const char* buffer = field.buffer();
  field.set("short");
  EXPECT_EQ(field.buffer(), buffer);
  EXPECT_EQ(field.size(), 21);
  // Source and destination overlap here, so set must not free or overwrite the buffer before it
  // has read the text. Dropping the first letter of "short" leaves "hort".
  field.set(field.text() + 1);  // a text taken from the field itself
  EXPECT_STREQ(field.text(), "hort");
  // reset drops the text only; it takes release to give up the buffer as well.
  field.reset();
  EXPECT_EQ(field.held(), 0);
  EXPECT_STREQ(field.text(), "");
  field.release();
  EXPECT_EQ(field.buffer(), nullptr);
}

TEST_F(BuffersTest, ListsDoubleAndKeepTheirRows) {
  lefiOwnedList<lefiSitePattern> patterns;
  patterns.init(0);
  for (int orient = 0; orient < 5; ++orient) {
    lefiSitePattern* pattern = lefiMake<lefiSitePattern>();
    pattern->set("core", 0, 0, orient, -1, -1, -1, -1);
    patterns.add(pattern, 4);
  }
  EXPECT_EQ(patterns.capacity(), 8);  // 4 at the first entry, then doubled
  // Each orient equals its index, so a row lost or swapped when the list grew would show.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(patterns.at(i)->orient(), i);
  patterns.clear();  // releases the patterns, keeps the room
  EXPECT_EQ(patterns.count(), 0);
  EXPECT_EQ(patterns.capacity(), 8);
  // Rewound, the list hands its objects out again in order before it makes
  // new ones; an object given to add releases the kept one in its slot.
  lefiSitePattern* first = patterns.next();
  // The list was cleared, so both calls to next make new objects, in slots 0 and 1. The second one
  // stays in its slot for the add below to replace.
  patterns.next();
  first->set("kept", 0, 0, 3, -1, -1, -1, -1);
  // Unlike clear, rewind keeps the objects and only sets the count back to 0.
  patterns.rewind();
  EXPECT_EQ(patterns.count(), 0);
  ASSERT_EQ(patterns.next(), first);
  EXPECT_EQ(first->orient(), 3);  // as it was left
  lefiSitePattern* added = lefiMake<lefiSitePattern>();
  // One object is in use, so this lands in slot 1, where the second object from before the rewind
  // is still kept.
  patterns.add(added);
  EXPECT_EQ(patterns.count(), 2);
  EXPECT_EQ(patterns.last(), added);
  // takeLast gives the last object in use up to the caller.
  EXPECT_EQ(patterns.takeLast(), added);
  EXPECT_EQ(patterns.count(), 1);
  EXPECT_EQ(patterns.last(), first);
  // After takeLast the list no longer owns the object, so release below would not free it and the
  // test must.
  lefiUnmake(added);
  patterns.release();

  char** names = nullptr;
  int* codes = nullptr;
  int capacity = 0;
  for (int count = 0; count < 3; ++count) {
    // The columns share one capacity and grow together. From 0 it becomes 2 at the first row and 4
    // at the third. The call has to come before the writes, since the columns start out null.
    lefiReserveRow(count, capacity, names, codes);
    names[count] = lefiNewText("n", 0);
    codes[count] = count;
  }
  EXPECT_EQ(capacity, 4);
  // Each code gets its own decimal digit: 0 + 1 * 10 + 2 * 100 = 210, so one comparison covers all
  // three rows.
  EXPECT_EQ(codes[0] + codes[1] * 10 + codes[2] * 100, 210);
  // The texts have to go first: lefiFreeColumns frees the columns and nulls the pointers, after
  // which the names could not be reached.
  for (int i = 0; i < 3; ++i) lefFree(names[i]);
  lefiFreeColumns(capacity, names, codes);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(lefiGrownCapacity(0), 2);
  EXPECT_EQ(lefiGrownCapacity(-3), 2);
  EXPECT_EQ(lefiGrownCapacity(8), 16);
}

TEST_F(BuffersTest, RecordArenaKeepsItsRecordsInPlaceAndItsBlocksForReuse) {
  // Installed before the arena allocates, so that count and live cover each of its blocks.
  lefAllocationCounter::install();
  lefiRecordArena arena;
  arena.init();
  std::vector<double*> records;
  for (int i = 0; i < 100; ++i) {
    auto* record = static_cast<double*>(arena.allocate(36));  // rounded up to 40
    record[0] = i;
    // Forty bytes hold five doubles, so indexes 0 and 4 are the two ends of the record. Writing
    // both would expose an overlap with either neighbour.
    record[4] = -i;
    records.push_back(record);
  }
  const int blocks = lefAllocationCounter::count;
  // More than one block means the records crossed a block boundary, so the checks below also cover
  // records made before the arena moved on.
  EXPECT_GT(blocks, 1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(records[i][0], i);  // none moved or overwritten by a later one
    EXPECT_EQ(records[i][4], -i);
  }
  const std::string longText(3000, 'x');  // beyond a block: one of its own
  EXPECT_EQ(std::string(arena.text(longText.c_str(), 0)), longText);
  EXPECT_EQ(lefAllocationCounter::count, blocks + 1);
  EXPECT_EQ(arena.text(nullptr, 0), nullptr);
  int grown = 0;
  for (int round = 0; round < 4; ++round) {
    // Rewinding hands the same storage out again, so the pointers in records must not be read from
    // here on.
    arena.rewind();
    for (int i = 0; i < 100; ++i) arena.allocate(36);
    EXPECT_EQ(std::string(arena.text(longText.c_str(), 0)), longText);
    EXPECT_STREQ(arena.text("met1", 0), "met1");
    // The baseline is taken at the end of the first round, which may still add blocks; the three
    // later rounds may not.
    if (round == 0) grown = lefAllocationCounter::count;
  }
  EXPECT_EQ(lefAllocationCounter::count, grown);  // once grown, the kept blocks serve each round
  arena.release();
  // An empty live set shows that release gave back each block, the long text's own included.
  EXPECT_TRUE(lefAllocationCounter::live.empty());
}

// Statements as the grammar fills the reused objects, properties included,
// without the list strings and sub-objects that every statement brings anew.
TEST_F(BuffersTest, ReusedObjectsStopAllocatingOnceGrown) {
  lefiVia via;
  lefiViaRule rule;
  lefiNonDefault nonDefault;
  lefiSite site;
  lefiMacro macro;
  lefiPin pin;
  lefiTiming timing;
  lefiGeometries port;
  // fill takes the round number, and statement names the row in a failure message. The lambdas
  // hold the objects above by reference, so those must outlive the rows.
  struct Row {
    const char* statement;
    std::function<void(int)> fill;
  };
  const Row rows[] = {
      {"VIA",
       [&](int n) {
         // Odd rounds use the longer texts, so a buffer has to keep the larger size through the
         // short rounds between. No clear is called here: setName opens each round, and layers
         // left from the round before would make the storage grow.
         via.setName(n % 2 ? "via12_long_name" : "via12", n % 3);
         via.setViaRule("rule", 1, 1, "M1", "V1", "M2", 1, 1, 0, 0, 0, 0);
         via.setForeign("cell", 1, 0, 0, 0);
         via.addProp(n % 2 ? "resistanceClass" : "class", "high", 'S');
         via.addNumProp("weight", n, "1", 'I');
         for (const char* layer : {"M1", "V1", "M2"}) {
           via.addLayer(layer);
           // A rectangle names no layer and goes to the one added last, hence the loop inside the
           // layer loop.
           for (int r = 0; r < 5; ++r) via.addRectToLayer(r, 0, 0, 1, 1);
         }
       }},
      {"VIARULE",
       [&](int) {
         rule.setName("gen12");
         for (const char* layer : {"M1", "V1", "M2"}) {
           rule.setLayer(layer);
           rule.setEnclosure(0.1, 0.2);
           rule.setRect(0, 0, 1, 1);
         }
         rule.clearLayerOverhang();
         rule.addProp("owner", "fab", 'S');
       }},
      {"NONDEFAULTRULE",
       [&](int) {
         nonDefault.setName("wide");
         nonDefault.setHardspacing();
         nonDefault.addNumProp("weight", 2, "2", 'I');
         nonDefault.end();
       }},
      {"SITE",
       [&](int) {
         site.setName("core");
         site.setClass("CORE");
         site.setSize(1, 2);
       }},
      {"MACRO",
       [&](int n) {
         // MACRO and TIMING are emptied by an explicit clear and PORT by restart; without that,
         // entries would pile up from round to round and allocate.
         macro.clear();
         macro.setName("and2");
         macro.setClass("CORE SPACER");
         macro.setSource("USER");
         macro.setSiteName("core");
         macro.setEEQ("and3");
         macro.setProperty("area", n % 2 ? "small and long" : "small", 'S');
       }},
      {"PIN",
       [&](int n) {
         pin.setName("A");
         pin.setDirection("OUTPUT TRISTATE");
         pin.setUse("CLOCK");
         pin.setShape("ABUTMENT");
         pin.setTaperRule("wide");
         pin.addAntennaModel(3);
         pin.addAntennaGateArea(1, nullptr);
         pin.addAntennaSize(1, nullptr);
         for (int i = 0; i < 3; ++i) pin.addAntennaDiffArea(1, n % 2 ? "li1_long_name" : "li1");
         pin.setNumProperty("load", 1.5, "1.5", 'R');
       }},
      {"PORT",
       [&](int n) {
         port.restart();
         port.addLayer(n % 2 ? "met1_long_name" : "met1");
         for (int r = 0; r < 60; ++r) port.addRect(0, r, 0, r + 1, 1);
         port.addStepPattern(2, 1, 3, 0);
         port.addRectIter(0, 0, 0, 1, 1);
         port.addWidth(0.1);
         port.addVia(0, 1, 1, n % 2 ? "via12_long_name" : "via12");
         port.addClass("CORE");
       }},
      {"TIMING",
       [&](int) {
         timing.clear();
         timing.addDelay("RISE", "INVERT", 1, 2, 3);
         timing.addUnateness("NONUNATE");
         timing.setSDFcond("a & b");
         for (int i = 0; i < 4; ++i) timing.addTableAxisNumber(i);
       }},
  };
  // Installed after the objects are constructed, so whatever their constructors allocate is not
  // counted.
  lefAllocationCounter::install();
  // Proves that the counter sees library allocations; if it did not, the zero counts below would
  // pass without testing anything.
  lefFree(lefiNewText("counted", 0));
  ASSERT_EQ(lefAllocationCounter::count, 1);
  for (const Row& row : rows) {
    // Two warm-up rounds, one even and one odd, let the storage grow for both the short and the
    // long texts before counting starts.
    row.fill(0);
    row.fill(1);
    lefAllocationCounter::reset();
    // Six rounds go through each pairing of n % 2 with n % 3.
    for (int n = 0; n < 6; ++n) row.fill(n);
    EXPECT_EQ(lefAllocationCounter::count, 0) << row.statement;
  }
}

}  // namespace
}  // namespace LefDefParser
