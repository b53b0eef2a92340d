// The route-specification test cases: default rules over an incremental
// technology hierarchy, special route specifications shared by two imports.
#include "qnLefDefTest/lefRouteTest.h"

#include "qnLefIn.h"
#include "qnLibMgr.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The source name and lines that failed checks of this file report.
constexpr char kSource[] = "qnLefRouteTest";
// Passed to dverify as the line of the check. The numbers are fixed, so editing this file does not
// change what a failure reports.
constexpr unsigned kIncr1Check = 157;
constexpr unsigned kIncr2Check = 173;
constexpr unsigned kSpecialCheck = 230;

// testClass uses these literal names while preTest builds its directory names from the test's
// name. The two agree only for a test named "LEF_defaultRouteSpec": that name plus "_incr1_lib"
// gives kIncr1Lib.
constexpr char kBaseLib[] = "LEF_defaultRouteSpec_base_lib";
constexpr char kIncr1Lib[] = "LEF_defaultRouteSpec_incr1_lib";
constexpr char kIncr2Lib[] = "LEF_defaultRouteSpec_incr2_lib";
constexpr char kDefaultRouteSpecLef[] = "LEF_defaultRouteSpec.lef";

}  // namespace

// --- LefTestDefaultRouteSpec -----------------------------------------------------------------

LefTestDefaultRouteSpec::LefTestDefaultRouteSpec(const qnString& nameIn)
    : LefValidateTest(nameIn, 4, cLefDefVersion56, cLefTestPlain, "abstract") {}

int LefTestDefaultRouteSpec::preTest() {
  // Added before the base preTest runs, so that the list is complete by then.
  for (const char* suffix : {"_base_lib", "_incr1_lib", "_incr2_lib"}) libDirs.append(name + suffix);
  return LefValidateTest::preTest();
}

// Returns the library open, and testClass closes it at its end. No technology may remain in it,
// because testClass creates a new one in each library.
qnLib* LefTestDefaultRouteSpec::openLib(const char* libName) {
  const qnNativeNS ns;
  qnLib* lib = qnUtil::LibMgr::create(qnScalarName(ns, libName), libName, qnUtil::LibMgrOptions());
  // A library an earlier run left starts without its technology.
  if (qnTech::exists(lib, 1)) qnTech::destroy(lib);
  return lib;
}

int LefTestDefaultRouteSpec::testClass() {
  qnLib* base = openLib(kBaseLib);
  qnLib* incr1 = openLib(kIncr1Lib);
  qnLib* incr2 = openLib(kIncr2Lib);
  qnTech* baseTech = qnTech::create(base);
  qnTech* incr1Tech = qnTech::create(incr1);
  qnTech* incr2Tech = qnTech::create(incr2);
  qnTechArray refs;
  refs.append(baseTech);
  // Both incremental technologies refer to the base one and not to each other.
  incr1Tech->setRefs(refs);
  incr2Tech->setRefs(refs);
  // Saved and closed before the imports, which reach these libraries by name and not through the
  // pointers held here.
  for (qnTech* tech : {baseTech, incr1Tech, incr2Tech}) {
    tech->save();
    tech->close();
  }

  // One importer serves all three runs, but each run has its own options, so the rule name set for
  // the second does not carry over to the third.
  LefIn in(msgAdapter);
  {
    LefInOptions options;
    options.inputFiles.append(kDefaultRouteSpecLef);
    options.libName = scalarName(kBaseLib);
    in.run(&options);
  }
  {
    LefInOptions options;
    options.inputFiles.append(kDefaultRouteSpecLef);
    options.libName = scalarName(kIncr1Lib);
    options.defaultRuleName = "LEF_defaultRouteSpec_two";
    in.run(&options);
  }
  qnTech* techIncr1 = qnTech::open(incr1, 'r');
  // The group must bear exactly the name given as defaultRuleName above.
  if (!qnConstraintGroup::find(techIncr1, "LEF_defaultRouteSpec_two"))
    dverify("qnConstraintGroup::find(techIncr1, \"LEF_defaultRouteSpec_two\")", kSource, kIncr1Check);
  techIncr1->close();
  {
    LefInOptions options;
    options.inputFiles.append(kDefaultRouteSpecLef);
    options.libName = scalarName(kIncr2Lib);
    in.run(&options);
  }
  qnTech* techIncr2 = qnTech::open(incr2, 'r');
  // This import set no defaultRuleName, so the expected name is "LEFDefaultRouteSpec_" followed by
  // the library name.
  if (!qnConstraintGroup::find(techIncr2, "LEFDefaultRouteSpec_LEF_defaultRouteSpec_incr2_lib"))
    dverify("qnConstraintGroup::find(techIncr2, \"LEFDefaultRouteSpec_LEF_defaultRouteSpec_incr2_lib\")", kSource,
            kIncr2Check);
  techIncr2->close();

  // Closed last, since the checks above open the technologies through these library pointers.
  for (qnLib* lib : {base, incr1, incr2}) lib->close();
  return passed;
}

// --- LefTestSpecialRouteSpec -----------------------------------------------------------------

LefTestSpecialRouteSpec::LefTestSpecialRouteSpec(const qnString& nameIn)
    : LefValidateTest(nameIn, 4, cLefDefVersion56, cLefTestPlain, "abstract") {}

// Both imports go into the same library, the ".tech.lef" file first, so the second run meets what
// the first one stored.
int LefTestSpecialRouteSpec::testClass() {
  LefIn in(msgAdapter);
  {
    LefInOptions options;
    options.inputFiles.append(name + ".tech" + lefExt);
    options.libName = scalarName(testLibName);
    in.run(&options);
  }
  {
    LefInOptions options;
    options.inputFiles.append(name + lefExt);
    options.libName = scalarName(testLibName);
    in.run(&options);
  }
  // The group is looked up by its definition within the technology, not by a group name as in the
  // default rule test.
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
  // Left open: the kit's purge after the test closes it.
  qnTech* tech = qnTech::open(scalarName(testLibName), 'a');
  if (!qnConstraintGroup::find(def, tech)) dverify("cg", kSource, kSpecialCheck);
  return passed;
}

}  // namespace qnLefDef
