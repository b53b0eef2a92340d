// The table of registered tests through its edge cases, the objects made
// from it, and the handler main runs the driver in.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "qnKitTestSupport.h"
#include "qnLefDefTest.h"
#include "qnPlugInError.h"

using namespace qnLefDef;
using qnKitTest::KitState;

namespace {

// Checks the table of registered tests, the objects built from it and the driver's handling of
// exceptions. The table tests read the entries alone, while the object tests also look at the
// registry of qnUnitTest, which is static and shared by the whole process, so the tests they make
// must be gone before they end. Rows are counted from 1 and the vector from 0, hence the shift in
// the lookup; row 0 wraps to a huge index, and at() throws for it as for a row past the end.
const FerruleEntry& entryOfRow(const std::vector<FerruleEntry>& entries, unsigned row) { return entries.at(row - 1); }

}  // namespace

TEST(FerruleTable, RowsAtTheEdgesOfTheSeries) {
  const std::vector<FerruleEntry> entries = ferruleEntries();
  // Fatal, because the lookups below would throw on a shorter table.
  ASSERT_EQ(entries.size(), 119u);
  struct Row {
    unsigned row;
    const char* name;
    FerruleClass testClass;
    unsigned dataModel;
    LefDefVersionEnum version, outVersion;
    LefTestTypeEnum type;
  };
  // The rows sit where a wrong step in a series would show. The LEF series starts at 71 with five
  // rows a data model, so the second row of model 3 is 71 + 2 * 5 + 1 = 82. LEF cross rows have
  // equal versions, as testLefOut does the exchange; DEF cross rows carry the output version
  // themselves.
  const Row rows[] = {
      {70, "DEF_unboundMustjoin", FerruleClass::DefMustjoinTest, 0, cLefDefVersion56, cLefDefVersion56, cLefTestPlain},
      {71, "LEF_test_DM1_5.5", FerruleClass::LefDMTest, 1, cLefDefVersion55, cLefDefVersion55, cLefTestShared},
      {75, "LEF_crossTest_DM1_57-56", FerruleClass::LefValidateTest, 1, cLefDefVersion57, cLefDefVersion57,
       cLefTestCross},
      {82, "LEF_test_DM3_5.6", FerruleClass::LefDMTest, 3, cLefDefVersion56, cLefDefVersion56, cLefTestShared},
      {90, "LEF_crossTest_DM4_57-56", FerruleClass::LefValidateTest, 4, cLefDefVersion57, cLefDefVersion57,
       cLefTestCross},
      {91, "LEF_compressDataTable", FerruleClass::LefValidateTest, 1, cLefDefVersion57, cLefDefVersion57,
       cLefTestCompressed},
      {92, "DEF_test_DM1_5.5", FerruleClass::DefModifyTest, 1, cLefDefVersion55, cLefDefVersion55, cLefTestPlain},
      {115, "DEF_crossTest_DM4_57-55", FerruleClass::DefModifyTest, 4, cLefDefVersion57, cLefDefVersion55,
       cLefTestPlain},
      {116, "DefNetLayerSwitch", FerruleClass::DefTest, 0, cLefDefVersion56, cLefDefVersion56, cLefTestPlain},
      {119, "LEF_Interpolation", FerruleClass::LefInterpolationTest, 0, cLefDefVersion58, cLefDefVersion58,
       cLefTestPlain},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const FerruleEntry& e = entryOfRow(entries, r.row);
    EXPECT_STREQ(e.name, r.name);
    EXPECT_EQ(e.row->testClass, r.testClass);
    EXPECT_EQ(e.dataModel, r.dataModel);
    EXPECT_EQ(e.row->version, r.version);
    EXPECT_EQ(e.row->outVersion, r.outVersion);
    EXPECT_EQ(e.row->testType, r.type);
  }
  // The characters of the divider and bus-bit tests; no other row has any.
  struct Chars {
    unsigned row;
    char first, second;
  };
  // Row 49 has a zero first character and a set second one, so neither alone tells whether a row
  // has any.
  for (const Chars& c : {Chars{48, '|', '/'}, Chars{49, '\0', '!'}, Chars{50, '(', ')'}}) {
    SCOPED_TRACE(c.row);
    const FerruleEntry& e = entryOfRow(entries, c.row);
    EXPECT_EQ(e.row->chars[0], c.first);
    EXPECT_EQ(e.row->chars[1], c.second);
  }
  EXPECT_STREQ(entryOfRow(entries, 48).name, "DEF_mapDivider");
  EXPECT_STREQ(entryOfRow(entries, 49).name, "DEF_mapHierarchy");
  for (unsigned row = 1; row <= entries.size(); ++row) {
    const char* chars = entryOfRow(entries, row).row->chars;
    // The three rows checked above are left out; both characters of the others must be zero.
    if (row < 48 || row > 50) {
      EXPECT_TRUE(!chars[0] && !chars[1]) << row;
    }
  }
}

TEST(FerruleTable, BuiltRowsGetTheirClassAndTheOthersAStandIn) {
  // Declared outside the inner block, so it outlives the tests and the registry can be checked
  // after they are destroyed.
  KitState state;
  {
    FerruleTests tests;
    const std::vector<FerruleEntry> entries = ferruleEntries();
    // Fatal, like the count after it, since the loop indexes the entries, the objects and the
    // registry with one counter.
    ASSERT_EQ(tests.getTests().size(), entries.size());
    // Each test registered itself, in construction order.
    ASSERT_EQ(qnUnitTest::numTests, 119u);
    unsigned built = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const qnUnitTest* t = tests.getTests()[i].get();
      // The very same object is expected, not an equal one, which also proves the order of
      // registration.
      EXPECT_EQ(qnUnitTest::tests[i], t);
      EXPECT_STREQ(t->getName(), entries[i].name);
      const bool isParams = dynamic_cast<const LefInParamsTest*>(t) != nullptr;
      const bool isObs = dynamic_cast<const LefInOBSDefaultTest*>(t) != nullptr;
      const bool isLefTest = dynamic_cast<const LefTest*>(t) != nullptr;
      EXPECT_NE(dynamic_cast<const LefDefTest*>(t), nullptr);
      if (entries[i].row->built) ++built;
      const bool params = entries[i].row->testClass == FerruleClass::LefInParamsTest;
      const bool obs = entries[i].row->testClass == FerruleClass::LefInOBSDefaultTest;
      // These two stand on LefDefTest itself; a stand-in is none of the three.
      EXPECT_EQ(isParams, entries[i].row->built && params) << entries[i].name;
      EXPECT_EQ(isObs, entries[i].row->built && obs) << entries[i].name;
      EXPECT_EQ(isLefTest, entries[i].row->built && !params && !obs) << entries[i].name;
    }
    EXPECT_GE(built, 1u);
  }
  // Destroyed, the tests left an empty registry behind.
  EXPECT_EQ(qnUnitTest::numTests, 0u);
  // The array itself must be gone too, not just its count reset.
  EXPECT_EQ(qnUnitTest::tests, nullptr);
}

TEST(FerruleTable, ABuiltRowOfAClassNotMadeYetIsRefused) {
  KitState state;
  // A copy, so setting built does not touch the table that other tests read.
  FerruleRow row = ferruleRows().front();
  row.built = true;
  EXPECT_EQ(row.testClass, FerruleClass::LefTestError);
  EXPECT_THROW(makeFerruleTest(FerruleEntry{"LEF_error", &row, 0}), std::logic_error);
}

TEST(FerruleDriver, ExceptionsLeavingTheDriverAreReportedWithStatusOne) {
  struct Row {
    const char* what;
    std::function<void()> driver;
    std::string err;
  };
  // A standard exception gets the same text as a thrown int: only the platform and plug-in errors
  // have their own message printed.
  const Row rows[] = {
      {"platform", [] { throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "x"); },
       "ERROR: (QN-101): Invalid argument: x.\n"},
      {"interface", [] { throw qnUtilTest::PlugInError(); }, "ERROR: (QN-77): plug-in failed\n"},
      {"other", [] { throw 3; }, "ERROR: Unknown exception thrown from main() function\n"},
      {"standard", [] { throw std::runtime_error("r"); }, "ERROR: Unknown exception thrown from main() function\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new application for each row, so a status of 1 cannot be left over from the row before.
    ferruleApp app(cFerruleDescription);
    qnTest::StreamCapture err(stderr);
    runFerruleDriver(app, row.driver);
    EXPECT_EQ(err.text(), row.err);
    EXPECT_EQ(app.getExitStatus(), 1u);
  }
  ferruleApp app(cFerruleDescription);
  // A driver that returns normally must leave the status alone: the 4 set here is still there
  // afterwards, not reset to 0.
  app.setExitStatus(4);
  runFerruleDriver(app, [] {});
  EXPECT_EQ(app.getExitStatus(), 4u);
}
