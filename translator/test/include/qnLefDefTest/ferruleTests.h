// The registered tests of ferrule: one table row per test, or per test of the
// data-model series, in construction order, and the objects made from it.
#pragma once

#include <memory>
#include <vector>

#include "qnLefDefTest/lefValidateTest.h"

namespace qnLefDef {

// The class of a registered test.
enum class FerruleClass : unsigned char {
  LefTestError,
  LefTestUpdate,
  LefTestMultipleInput,
  LefTestOverwrite,
  LefTestSpecialRouteSpec,
  LefTestTechAttach,
  LefTestTechRef,
  LefTestTechRefWithUnsetDBUPerUU,
  LefTestTechOnly,
  LefTestCellsOnly,
  LefTestLayerMap,
  LefTestUpdateReadOnly,
  LefTestViaUnbound,
  LefViaRuleTest,
  LefViaOrderTest,
  LefTestDBUUnitsUpdateReadOnly,
  LefTestTechConflictObserver,
  LefTestDefaultRouteSpec,
  LefValidateTest,
  LefAntennaTest,
  Lef57MinimumCutTest,
  modifyDB57Test,
  LefTechRefModifyTest,
  LefInParamsTest,
  LefSimpleTest,
  LefReadTest,
  LefInOBSDefaultTest,
  LefViaLayerMapTest,
  lefRefUpdateTest,
  LefInvalidData,
  DefTestError,
  DefModifyTest,
  DefTestNoModHier,
  DefTestUpdate,
  DefTestOptimize,
  DefTestMulti,
  DefTestViaOrient,
  DefTestNoDefaultRule,
  DefTestMapDivider,
  DefTestBusbit,
  LayerMapReadTest,
  ClusterBoundaryTest,
  DefStylesTest,
  DefSegsWidthTest,
  DefNonExistNonDefaultRulesTest,
  DefTest,
  DefInvertedViaTest,
  DefViaLayerMapTest,
  DefResolveInstTest,
  DefSkipPhysOnlyInstTest,
  LefRoutingVia,
  DefMustjoinTest,
  LefTest,
  LefDMTest,
  LefPinPathStyleTest,
  LefInvertedViaTest,
  LefInterpolationTest
};

// One row of the table. A class that takes only the name fixes the other
// arguments itself; the row holds what it passes on.
struct FerruleRow {
  // The test's name; in a series row a format of the data-model level (%d)
  // and the version text (%s).
  const char* name;
  FerruleClass testClass;
  // 0: one test. Otherwise the rows of one series that follow each other
  // make one test each for the data-model levels 1 to 4 in turn.
  unsigned series;
  unsigned dataModel;            // 0 where the class takes none, and in series rows
  LefDefVersionEnum version;     // of LEF, or of the DEF input
  LefDefVersionEnum outVersion;  // of the DEF output
  LefTestTypeEnum testType;
  const char* view;  // "" where the class takes none
  // The divider characters of DefTestMapDivider, the bus-bit characters of
  // DefTestBusbit.
  char chars[2];
  // false: the test is a stand-in that fails until its class lands.
  bool built;
};

// One registered test as main makes it.
struct FerruleEntry {
  Quillon_4::qnString name;
  const FerruleRow* row;
  unsigned dataModel;  // the row's, or the series level
};

// The table's rows and the 119 tests they give, in construction order.
const std::vector<FerruleRow>& ferruleRows();
std::vector<FerruleEntry> ferruleEntries();

// The object of one test; a row not built yet gives a stand-in whose
// testClass fails, without a message of its own.
std::unique_ptr<qnUnitTest> makeFerruleTest(const FerruleEntry& entry);

// The 119 test objects, made in table order, each registered by its
// constructor. The registry is emptied before they are destroyed in reverse
// order, so it never names a test that is gone.
class FerruleTests {
 public:
  FerruleTests();
  ~FerruleTests();
  FerruleTests(const FerruleTests&) = delete;
  FerruleTests& operator=(const FerruleTests&) = delete;

  const std::vector<std::unique_ptr<qnUnitTest>>& getTests() const { return tests; }

 private:
  std::vector<std::unique_ptr<qnUnitTest>> tests;
};

}  // namespace qnLefDef
