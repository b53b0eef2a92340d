// The table of ferrule's registered tests, its expansion into the 119 tests
// of the program, and the objects made from it.
#include "qnLefDefTest/ferruleTests.h"

#include <stdexcept>
#include <string>

#include "qnLefDefTest/lefOBSTest.h"
#include "qnLefDefTest/lefRouteTest.h"

namespace qnLefDef {

using Quillon_4::qnString;

namespace {

using C = FerruleClass;
// Short names keep a table row on one line. In the LEF rows the two version columns are equal,
// even in the crossTest rows: there the test type, not the second column, makes the test write the
// other version.
constexpr LefDefVersionEnum v55 = cLefDefVersion55;
constexpr LefDefVersionEnum v56 = cLefDefVersion56;
constexpr LefDefVersionEnum v57 = cLefDefVersion57;
constexpr LefDefVersionEnum v58 = cLefDefVersion58;
// The type decides how a validate test finds its input. With t0 the file follows the test's name;
// t1 to t3 build it from the version text, so the four levels of one LEF_test row read the same
// file although their names differ.
constexpr LefTestTypeEnum t0 = cLefTestPlain;
constexpr LefTestTypeEnum t1 = cLefTestShared;
constexpr LefTestTypeEnum t2 = cLefTestCross;
constexpr LefTestTypeEnum t3 = cLefTestCompressed;
// A row's test switches from the stand-in to its class by its last column.
constexpr bool kBuilt = true;
constexpr bool kStandIn = false;
// Series numbers are compared for equality and with zero, nothing else. A series is a run of
// neighbouring rows with the same number: a foreign row put between them would split it in two and
// change the order of the tests, and two series side by side need different numbers.
constexpr unsigned kLefSeries = 1;
constexpr unsigned kDefSeries = 2;
// Each series row gives this many tests. The 5 LEF rows make 20 and the 6 DEF rows 24; with the 75
// rows of series 0 that is 119. A new row or level changes this total, which the header's comments
// state as a number.
constexpr unsigned kSeriesLevels = 4;

// clang-format off
const std::vector<FerruleRow> kRows = {
  // name                                  class                                series      dm version out  type view        chars       built
  {"LEF_error",                            C::LefTestError,                     0,          0, v57, v57, t0, "abstract", {},         kStandIn},
  {"LEF_update",                           C::LefTestUpdate,                    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_propDef",                          C::LefTestMultipleInput,             0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_overwrite",                        C::LefTestOverwrite,                 0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_specialRouteSpec",                 C::LefTestSpecialRouteSpec,          0,          4, v56, v56, t0, "abstract", {},         kBuilt},
  {"LEF_techAttach",                       C::LefTestTechAttach,                0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_viaRuleGenerate",                  C::LefTestTechAttach,                0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_techRef",                          C::LefTestTechRef,                   0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_techRefTech",                      C::LefTestTechRef,                   0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_techRefTechWithUnsetDBUPerUU",     C::LefTestTechRefWithUnsetDBUPerUU,  0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_techOnly",                         C::LefTestTechOnly,                  0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_cellsOnly",                        C::LefTestCellsOnly,                 0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_layerMap",                         C::LefTestLayerMap,                  0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_multi",                            C::LefTestUpdate,                    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"Lef_UpdateReadOnly",                   C::LefTestUpdateReadOnly,            0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_viaUnbound",                       C::LefTestViaUnbound,                0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_viaRule",                          C::LefViaRuleTest,                   0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"LEF_viaOrder",                         C::LefViaOrderTest,                  0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"Lef_DBUUnitsUpdateReadOnly",           C::LefTestDBUUnitsUpdateReadOnly,    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_techConflictObserver",             C::LefTestTechConflictObserver,      0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_defaultRouteSpec",                 C::LefTestDefaultRouteSpec,          0,          4, v56, v56, t0, "abstract", {},         kBuilt},
  {"LEF_cutArea",                          C::LefValidateTest,                  0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_antenna",                          C::LefAntennaTest,                   0,          0, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_MinCut",                           C::Lef57MinimumCutTest,              0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"modify_test_5.7",                      C::modifyDB57Test,                   0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"techRefModify",                        C::LefTechRefModifyTest,             0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_viewLayoutConflict",               C::LefValidateTest,                  0,          4, v56, v56, t0, "layout",   {},         kStandIn},
  {"LEF_prBoundaryUnion",                  C::LefValidateTest,                  0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_inParamsErrors",                   C::LefInParamsTest,                  0,          0, v56, v56, t0, "",         {},         kBuilt},
  {"LEF_58Props56",                        C::LefSimpleTest,                    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_58Props57",                        C::LefSimpleTest,                    0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"LEF_3Rect",                            C::LefReadTest,                      0,          4, v56, v56, t0, "abstract", {},         kBuilt},
  {"LEF_58PropsParsing",                   C::LefSimpleTest,                    0,          4, v57, v57, t0, "abstract", {},         kStandIn},
  {"LefInOBSDefault",                      C::LefInOBSDefaultTest,              0,          0, v56, v56, t0, "",         {},         kBuilt},
  {"LEF_ViaLayerMap",                      C::LefViaLayerMapTest,               0,          0, v57, v57, t0, "abstract", {},         kStandIn},
  {"LefRefUpdate",                         C::lefRefUpdateTest,                 0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_SiteUpdate",                       C::LefSimpleTest,                    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_invalidData",                      C::LefInvalidData,                   0,          0, v57, v57, t0, "abstract", {},         kStandIn},
  {"DEF_error",                            C::DefTestError,                     0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_hierarchy",                        C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_noHierarchy",                      C::DefTestNoModHier,                 0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_update",                           C::DefTestUpdate,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_optimizeRoutes",                   C::DefTestOptimize,                  0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_multi",                            C::DefTestMulti,                     0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_globalnets",                       C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_viaOrient",                        C::DefTestViaOrient,                 0,          4, v57, v57, t0, "",         {},         kStandIn},
  {"DEF_noDefaultRule",                    C::DefTestNoDefaultRule,             0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_mapDivider",                       C::DefTestMapDivider,                0,          1, v57, v57, t0, "",         {'|', '/'}, kStandIn},
  {"DEF_mapHierarchy",                     C::DefTestMapDivider,                0,          1, v57, v57, t0, "",         {'\0', '!'}, kStandIn},
  {"DEF_busbit",                           C::DefTestBusbit,                    0,          1, v56, v56, t0, "",         {'(', ')'}, kStandIn},
  {"LayerMapRead",                         C::LayerMapReadTest,                 0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_oversize",                         C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_noBoundary",                       C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_clusterBoundary",                  C::ClusterBoundaryTest,              0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_roundtripStyles",                  C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_QNstyles",                         C::DefStylesTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_SegsWidth",                        C::DefSegsWidthTest,                 0,          4, v58, v58, t0, "",         {},         kStandIn},
  {"DEF_ViaSubst",                         C::DefModifyTest,                    0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_NonExistNonDefaultRule",           C::DefNonExistNonDefaultRulesTest,   0,          1, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_test5.7",                          C::DefTest,                          0,          0, v57, v57, t0, "",         {},         kStandIn},
  {"DEF_invertedVia",                      C::DefInvertedViaTest,               0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_multiShapeMetalViaOnlyCustom",     C::DefTest,                          0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_ViaLayerMap",                      C::DefViaLayerMapTest,               0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_ResolveInst",                      C::DefResolveInstTest,               0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_SkipPhysOnlyInsts",                C::DefSkipPhysOnlyInstTest,          0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"LEF_oneWidthVia",                      C::LefRoutingVia,                    0,          0, v57, v57, t0, "abstract", {},         kStandIn},
  {"LEF_multiOverlap",                     C::LefSimpleTest,                    0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"DEF_mustjoin",                         C::DefMustjoinTest,                  0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"LEF_mustjoin",                         C::LefTest,                          0,          0, v57, v57, t0, "abstract", {},         kStandIn},
  {"DEF_unboundMustjoin",                  C::DefMustjoinTest,                  0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"LEF_test_DM%d_%s",                     C::LefDMTest,                        kLefSeries, 0, v55, v55, t1, "abstract", {},         kStandIn},
  {"LEF_test_DM%d_%s",                     C::LefDMTest,                        kLefSeries, 0, v56, v56, t1, "abstract", {},         kStandIn},
  {"LEF_test_DM%d_%s",                     C::LefDMTest,                        kLefSeries, 0, v57, v57, t1, "abstract", {},         kStandIn},
  {"LEF_crossTest_DM%d_56-57",             C::LefValidateTest,                  kLefSeries, 0, v56, v56, t2, "abstract", {},         kStandIn},
  {"LEF_crossTest_DM%d_57-56",             C::LefValidateTest,                  kLefSeries, 0, v57, v57, t2, "abstract", {},         kStandIn},
  {"LEF_compressDataTable",                C::LefValidateTest,                  0,          1, v57, v57, t3, "abstract", {},         kStandIn},
  {"DEF_test_DM%d_%s",                     C::DefModifyTest,                    kDefSeries, 0, v55, v55, t0, "",         {},         kStandIn},
  {"DEF_test_DM%d_%s",                     C::DefModifyTest,                    kDefSeries, 0, v56, v56, t0, "",         {},         kStandIn},
  {"DEF_test_DM%d_%s",                     C::DefModifyTest,                    kDefSeries, 0, v57, v57, t0, "",         {},         kStandIn},
  {"DEF_crossTest_DM%d_56-57",             C::DefModifyTest,                    kDefSeries, 0, v56, v57, t0, "",         {},         kStandIn},
  {"DEF_crossTest_DM%d_57-56",             C::DefModifyTest,                    kDefSeries, 0, v57, v56, t0, "",         {},         kStandIn},
  {"DEF_crossTest_DM%d_57-55",             C::DefModifyTest,                    kDefSeries, 0, v57, v55, t0, "",         {},         kStandIn},
  {"DefNetLayerSwitch",                    C::DefTest,                          0,          0, v56, v56, t0, "",         {},         kStandIn},
  {"LEF_pinPathStyle",                     C::LefPinPathStyleTest,              0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_invertedVia",                      C::LefInvertedViaTest,               0,          4, v56, v56, t0, "abstract", {},         kStandIn},
  {"LEF_Interpolation",                    C::LefInterpolationTest,             0,          0, v58, v58, t0, "abstract", {},         kStandIn},
};
// clang-format on

// What a test's class does not build yet: its pre-step clears "lib.defs" as
// every LEF and DEF test does, and its steps fail without a word.
class StandInTest : public LefDefTest {
 public:
  using LefDefTest::LefDefTest;
  int testClass() override { return 0; }
};

}  // namespace

// The table has static storage, so the reference stays good for the whole run. It is filled during
// static initialisation, so an initialiser in another source file must not rely on finding the
// rows.
const std::vector<FerruleRow>& ferruleRows() { return kRows; }

// Walks the table once from top to bottom. A row of series 0 gives one entry at its place; a run
// of series rows is taken as a block and repeated for each level. The order matters, because the
// objects are made and registered in the order returned here.
std::vector<FerruleEntry> ferruleEntries() {
  std::vector<FerruleEntry> entries;
  for (size_t i = 0; i < kRows.size();) {
    const FerruleRow& row = kRows[i];
    if (row.series == 0) {
      // The entry points to the row instead of copying it, which holds because kRows is constant
      // and never resized.
      entries.push_back({qnString(row.name), &row, row.dataModel});
      ++i;
      continue;
    }
    // The series' rows, once for each data-model level in turn.
    size_t end = i;
    while (end < kRows.size() && kRows[end].series == row.series) ++end;
    // Levels run outside and rows inside, so all five LEF rows come at level 1 before any comes at
    // level 2. That block covers rows 70 to 74, counted from 0: entries 70 to 74 are level 1, 75
    // to 79 level 2, and the last is entry 89. Counting starts at 1, as 0 in a row means no data
    // model.
    for (unsigned level = 1; level <= kSeriesLevels; ++level) {
      for (size_t k = i; k < end; ++k) {
        qnString name;
        // The name cell serves as a format here, so its placeholders must follow these arguments:
        // first the level, then the version text. LEF_crossTest_DM%d_56-57 has no %s and leaves
        // the version text out; level 2 gives LEF_crossTest_DM2_56-57.
        name.format(kRows[k].name, level, LefDefVersion::getName(kRows[k].version));
        // Points to row k and not to the variable row, which is the block's first: with that one,
        // the v57 tests of the LEF series would be made as v55. The level goes into the entry
        // because the row's own dataModel is 0.
        entries.push_back({name, &kRows[k], level});
      }
    }
    // The block's first row matches its own series number, so end is at least i + 1 and the outer
    // loop moves on. After the LEF block i goes from 70 to 75, the LEF_compressDataTable row.
    i = end;
  }
  return entries;
}

// Chooses the class from the row and gives the caller ownership of the object. The cases take name
// and data model from the entry, and version, type and view from the row. They do not read
// outVersion or chars, so a class that needs those must be handed them in its own case.
std::unique_ptr<qnUnitTest> makeFerruleTest(const FerruleEntry& entry) {
  const FerruleRow& row = *entry.row;
  if (!row.built) return std::make_unique<StandInTest>(entry.name);
  switch (row.testClass) {
    case C::LefInParamsTest:
      return std::make_unique<LefInParamsTest>(entry.name);
    // LefSimpleTest, its base, fixes data model, type and view, so of these columns only the
    // version can be changed from the table.
    case C::LefReadTest:
      return std::make_unique<LefReadTest>(entry.name, row.version);
    case C::LefSimpleTest:
      return std::make_unique<LefSimpleTest>(entry.name, row.version);
    // The data model must come from the entry. For LEF_crossTest_DM3_57-56 it is 3, while the row
    // holds 0.
    case C::LefValidateTest:
      return std::make_unique<LefValidateTest>(entry.name, entry.dataModel, row.version, row.testType, row.view);
    case C::LefTest:
      return std::make_unique<LefTest>(entry.name, row.version, row.view);
    // The route-specification tests take just the name; editing the version or data model in their
    // rows has no effect on them.
    case C::LefTestSpecialRouteSpec:
      return std::make_unique<LefTestSpecialRouteSpec>(entry.name);
    case C::LefTestDefaultRouteSpec:
      return std::make_unique<LefTestDefaultRouteSpec>(entry.name);
    case C::LefInOBSDefaultTest:
      return std::make_unique<LefInOBSDefaultTest>(entry.name);
    // Goes on to the throw instead of returning null, so a wrong table stops the program at the
    // start and no empty pointer gets among the tests.
    default:
      break;
  }
  // A row marked built whose class is not made here: the table is wrong.
  throw std::logic_error(std::string("ferrule: no class for the built test ") + static_cast<const char*>(entry.name));
}

FerruleTests::FerruleTests() {
  // The entry list is a temporary that the loop keeps alive to its end. Growing the vector moves
  // the pointers but not the test objects, so addresses taken by their constructors remain valid.
  for (const FerruleEntry& entry : ferruleEntries()) tests.push_back(makeFerruleTest(entry));
}

// The loop takes the tests from the back because a vector's own destructor promises no order for
// its elements.
FerruleTests::~FerruleTests() {
  // The registry is shared by the whole program, so a second FerruleTests alive at this moment
  // would lose its registrations too.
  qnUnitTest::clearRegistry();
  while (!tests.empty()) tests.pop_back();
}

}  // namespace qnLefDef
