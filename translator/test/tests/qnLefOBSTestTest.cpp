// LefInOBSDefaultTest when its technology has no "LEF Legacy": every case
// fails, the test fails, and no technology stays open or read-only; and when
// an import throws, the adapter lets go of the test's channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lefTestSupport.h"

using namespace Quillon_4;
using lefTestSupport::modeOf;
using namespace qnLefDef;
using qnKitTest::CwdGuard;
using qnKitTest::KitState;
using qnKitTest::readFile;
using qnKitTest::TmpDir;
namespace fs = std::filesystem;

namespace {

const std::string kLayerLef =
    "VERSION 5.6 ;\nUNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n"
    "LAYER M1\n  TYPE ROUTING ;\n  DIRECTION HORIZONTAL ;\nEND M1\nEND LIBRARY\n";
const std::string kHead = "VERSION 5.6 ;\nUNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n";

// The technology import, then its "LEF Legacy" destroyed.
class LegacyLostTest : public LefInOBSDefaultTest {
 public:
  LegacyLostTest() : LefInOBSDefaultTest("OBS") {}
  int testTechLefIn() override {
    int result = LefInOBSDefaultTest::testTechLefIn();
    qnTech* tech = qnTech::open(scalarName("OBS_tech_lib"), 'a');
    if (qnProp* legacy = qnProp::find(tech, "LEF Legacy")) legacy->destroy();
    tech->save();
    tech->close();
    return result;
  }
};

}  // namespace

TEST(LefInOBSDefaultTest, ATechnologyWithoutLegacyFailsEveryCase) {
  KitState state;
  TmpDir dir;
  CwdGuard cwd{dir.path()};
  dir.write("OBS.lef", kLayerLef);
  dir.write("OBS_off.lef", kHead + "USEMINSPACING OBS OFF ;\nEND LIBRARY\n");
  dir.write("OBS_on.lef", kHead + "USEMINSPACING OBS ON ;\nEND LIBRARY\n");
  std::string failures;
  for (int i = 0; i < 9; ++i) failures += "FAILURE\n\n";
  const std::string log = "\nTesting writable tech\n\n" + failures + "\nTesting read only tech\n\n" + failures;
  // The log matches: only the cases fail the test.
  dir.write("OBS.ref", log);
  qnUnitTest::referenceDir = ".";
  {
    LegacyLostTest test;
    qnTest::StreamCapture out(stdout), err(stderr);
    test.setTestDir();
    test.preTest();
    EXPECT_EQ(test.testClass(), 1);
    EXPECT_EQ(test.getPassed(), 0);
    // Each failed case closed the technology it opened to change.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    EXPECT_EQ(test.postTest(), 0);
    EXPECT_EQ(readFile("OBS.out"), log);
    EXPECT_EQ(modeOf("OBS_tech_lib"), 0700u);
    EXPECT_EQ(modeOf("OBS_tech_lib/tech.db"), 0600u);
  }
  qnUnitTest::purgeDBs();
  if (qnLibDefList* list = qnLibDefList::get("lib.defs", 'w')) list->destroy();
}

// The second case's cells file is missing: its import's exception leaves the
// test, and the adapter no longer holds the channel the kit then closes.
TEST(LefInOBSDefaultTest, AnImportThatThrowsLeavesTheChannelToTheKit) {
  KitState state;
  TmpDir dir;
  CwdGuard cwd{dir.path()};
  dir.write("OBS.lef", kLayerLef);
  dir.write("OBS_on.lef", kHead + "USEMINSPACING OBS ON ;\nEND LIBRARY\n");
  qnUnitTest::referenceDir = ".";
  {
    LefInOBSDefaultTest test("OBS");
    qnTest::StreamCapture out(stdout), err(stderr);
    test.setTestDir();
    test.preTest();
    EXPECT_THROW(test.testClass(), qnException);
    EXPECT_EQ(test.getMsgAdapter().getLogStream(), nullptr);
    // What was logged before the throw is on disk.
    EXPECT_EQ(readFile("OBS.out").rfind("\nTesting writable tech\n\nTech OBS value:undef\nReading LEF file:OBS.lef\n"
                                        "Reading done\nLib OBS value:undef\nSUCCESS\n\nTech OBS value:undef\n"
                                        "Reading LEF file:OBS_off.lef\n",
                                        0),
              0u);
    test.postTest();
  }
  qnUnitTest::purgeDBs();
  if (qnLibDefList* list = qnLibDefList::get("lib.defs", 'w')) list->destroy();
}
