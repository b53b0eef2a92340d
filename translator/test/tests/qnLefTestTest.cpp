// The LEF test frames: LefTest's pre-step, step chain, import, re-read and
// comparisons; LefValidateTest's data names, library directories and
// read-only technology library; LefReadTest; LefInParamsTest's runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lefTestSupport.h"

using namespace Quillon_4;
using namespace qnLefDef;
using qnKitTest::CwdGuard;
using qnKitTest::KitState;
using qnKitTest::readFile;
using qnKitTest::TmpDir;
using lefTestSupport::InWorkDir;
using lefTestSupport::kLayerLef;
using lefTestSupport::modeOf;
namespace fs = std::filesystem;

namespace {

// False for a missing library, technology or layer alike, so a failed expectation does not tell
// which. The technology stays open until InWorkDir purges the databases.
bool techHasLayer(const char* libName, const char* layer) {
  qnLib* lib = qnLib::find(qnScalarName(qnNativeNS(), libName));
  qnTech* tech = lib ? qnTech::open(lib, 'r') : nullptr;
  return tech && qnLayer::find(tech, layer);
}

// Steps that record themselves and fail where a row asks.
class StepTest : public LefTest {
 public:
  StepTest() : LefTest("T", cLefDefVersion57, "abstract") {}
  int modifyDB() override { return step("modifyDB"); }
  int validateDB() override { return step("validateDB"); }
  int testLefIn() override { return step("testLefIn"); }
  int testLefOut() override { return step("testLefOut"); }
  int testReread() override { return step("testReread"); }
  // The name is recorded before the result is chosen, so a failing step is itself in ran. An empty
  // failing matches no step, and then all of them succeed.
  int step(const std::string& s) {
    ran += (ran.empty() ? "" : " ") + s;
    return s == failing ? 0 : 1;
  }
  using LefTest::passed;
  std::string failing, ran;
};

// Makes passed reachable, so that the test can put the frame into the state after a failed step
// without running one.
class FailedValidateTest : public LefValidateTest {
 public:
  FailedValidateTest() : LefValidateTest("T", 4, cLefDefVersion56, cLefTestPlain, "abstract") {}
  using LefValidateTest::passed;
};

}  // namespace

TEST(LefTest, PreTestLogsIntoTheOutputOnlyAndCopiesItsFiles) {
  InWorkDir w;
  TmpDir refs;
  // Each file holds its own name, so a copy can be checked by its content. T.def is the decoy: it
  // lies among the references but is none of a LEF test's files, and must not be copied.
  for (const char* f : {"T.lef", "T.ref", "T.tech.lef", "T.data.ref", "T.def"}) refs.write(f, f);
  qnUnitTest::referenceDir = refs.path().c_str();
  qnUnitTest::copyRefFiles = 1;
  LefTest test("T", cLefDefVersion57, nullptr);
  // A null view name is taken as an empty one.
  EXPECT_STREQ(test.getViewName(), "");
  test.setTestDir();
  qnTest::StreamCapture out(stdout), err(stderr);
  test.preTest();
  std::vector<std::string> files;
  for (const qnString& f : test.getTestFiles()) files.push_back(static_cast<const char*>(f));
  // The list names files whether or not they exist: T.lef.ref and the two update files are not
  // among the references, and preTest passes over them.
  EXPECT_EQ(files, (std::vector<std::string>{"T.lef", "T.ref", "T.lef.ref", "T.update.lef", "T.update2.lef",
                                             "T.tech.lef", "T.data.ref"}));
  for (const char* f : {"T.lef", "T.ref", "T.tech.lef", "T.data.ref"}) EXPECT_EQ(readFile(f), f);
  EXPECT_FALSE(fs::exists("T.def"));
  // Translator messages reach the log only; the parser's info not at all.
  test.getMsgAdapter().info(LefDefError(cParserMessage, "chatter"));
  test.getMsgAdapter().error(LefDefError(cLayerNotFound, "X"));
  // Nothing flushes the log here, so the error must be in the file by the time the call returns.
  // The parser's "chatter" would show as an extra line before it.
  EXPECT_EQ(readFile("T.out"),
            "ERROR: (QN-50024): The layer X was not found. The geometry was ignored. Verify that the technology "
            "data contains the correct layer definitions.\n");
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(), "");
}

// Each row lets one step fail and reads from ran how far testClass got. A later step works on what
// an earlier one produced, so none may run after a failure; passed has to agree with the returned
// result.
TEST(LefTest, TheStepsStopAtTheFirstThatFails) {
  struct Row {
    const char* failing;
    const char* ran;
    int result;
  };
  const Row rows[] = {
      {"", "testLefIn modifyDB testLefOut validateDB testReread", 1},
      {"testLefIn", "testLefIn", 0},
      {"testLefOut", "testLefIn modifyDB testLefOut", 0},
      {"validateDB", "testLefIn modifyDB testLefOut validateDB", 0},
      {"testReread", "testLefIn modifyDB testLefOut validateDB testReread", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.failing);
    KitState state;
    StepTest test;
    test.failing = row.failing;
    EXPECT_EQ(test.testClass(), row.result);
    EXPECT_EQ(test.ran, row.ran);
    EXPECT_EQ(test.passed, row.result);
  }
}

// The post-step compares T.lef.out, T.data.out and T.out with their references. A mismatch does
// not end it: in the second row both differing files are reported. No row writes T.data.out, which
// fails against a reference with content but passes against an empty one or none.
TEST(LefTest, ThePostStepComparesAllThreeOutputs) {
  struct Row {
    const char* what;
    const char* lefRef;  // null: no reference
    const char* dataRef;
    const char* logRef;
    int result;
    std::vector<std::string> reported;  // files named in the failure lines
  };
  const Row rows[] = {
      {"all match", "written\n", nullptr, "logged\n", 1, {}},
      {"LEF and log differ", "other\n", nullptr, "other\n", 0, {"T.lef.out", "T.out"}},
      {"a data dump expected", "written\n", "dump\n", "logged\n", 0, {"T.data.out"}},
      {"an empty data reference", "written\n", "", "logged\n", 1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InWorkDir w;
    LefTest test("T", cLefDefVersion57, "abstract");
    test.preTest();
    // Goes through the adapter because preTest has already directed its log to T.out. The LEF
    // output, in contrast, is put there by hand, as no export runs.
    test.getMsgAdapter().print("%s", "logged\n");
    w.dir.write("T.lef.out", "written\n");
    if (row.lefRef) w.dir.write("T.lef.ref", row.lefRef);
    if (row.dataRef) w.dir.write("T.data.ref", row.dataRef);
    w.dir.write("T.ref", row.logRef);
    // References and outputs share the working directory here and are told apart by their names
    // alone.
    qnUnitTest::referenceDir = w.dir.path().c_str();
    test.setTestDir();
    qnTest::StreamCapture err(stderr);
    EXPECT_EQ(test.postTest(), row.result);
    const std::string text = err.text();
    for (const std::string& f : row.reported) EXPECT_NE(text.find("'" + f + "'"), std::string::npos) << text;
    if (row.reported.empty()) {
      EXPECT_EQ(text, "");
    }
  }
}

TEST(LefTest, ImportIntoTheLibraryAndReReadIntoTheSecond) {
  InWorkDir w;
  LefTest test("T", cLefDefVersion57, "abstract");
  w.dir.write("T.lef", kLayerLef);
  // The file to re-read differs from the input only in the layer's name, so the layer found in a
  // library tells which file was read into it. The loop ends because M2 no longer matches M1; it
  // replaces both the LAYER and the END line.
  std::string reread = kLayerLef;
  for (size_t at; (at = reread.find("M1")) != std::string::npos;) reread.replace(at, 2, "M2");
  w.dir.write("T.lef.out", reread);
  test.preTest();
  EXPECT_EQ(test.testLefIn(), 1);
  // Runs before the export, unlike in testClass: testLefOut would overwrite the prepared
  // T.lef.out, and the second library would get M1 as well.
  EXPECT_EQ(test.testReread(), 1);
  EXPECT_TRUE(techHasLayer("T_lib", "M1"));
  EXPECT_TRUE(techHasLayer("T_lib_2", "M2"));
  // The export writes the library read, as 5.7, over the file read back.
  EXPECT_EQ(test.testLefOut(), 1);
  const std::string written = readFile("T.lef.out");
  EXPECT_EQ(written.rfind("VERSION 5.7 ;", 0), 0u) << written;
  EXPECT_NE(written.find("LAYER M1\n"), std::string::npos) << written;
  // Brings out anything still buffered, so an empty file means that the import, the re-read and
  // the export reported nothing.
  test.getMsgAdapter().flush();
  EXPECT_EQ(readFile("T.out"), "");
}

TEST(LefValidateTest, DataNamesLibraryDirectoriesAndAReadOnlyTechnology) {
  struct Name {
    LefDefVersionEnum version;
    LefTestTypeEnum type;
    const char* lefFile;
  };
  // A plain test reads the file of its own name. A shared one reads LEF_test_ with the version, a
  // cross or compressed one LEF_crossTest_ with the version, so 5.7 gives LEF_crossTest_5.7.lef.
  for (const Name& n :
       {Name{cLefDefVersion56, cLefTestPlain, "T.lef"}, Name{cLefDefVersion55, cLefTestShared, "LEF_test_5.5.lef"},
        Name{cLefDefVersion57, cLefTestCross, "LEF_crossTest_5.7.lef"},
        Name{cLefDefVersion56, cLefTestCompressed, "LEF_crossTest_5.6.lef"}}) {
    KitState state;
    LefValidateTest test("T", 2, n.version, n.type, "abstract");
    EXPECT_STREQ(test.getLefFile(), n.lefFile);
    EXPECT_EQ(test.getDataModel(), 2u);
  }

  InWorkDir w;
  FailedValidateTest test;
  fs::create_directories("T_tech_lib/c");
  fs::create_directories("T_lib");
  test.preTest();
  // The second call shows that the list of directories grows and is not reset: two names for each
  // call, four in the end. It also has to cope with directories the first call has removed.
  test.preTest();
  std::vector<std::string> dirs;
  for (const qnString& d : test.getLibDirs()) dirs.push_back(static_cast<const char*>(d));
  EXPECT_EQ(dirs, (std::vector<std::string>{"T_tech_lib", "T_lib", "T_tech_lib", "T_lib"}));
  EXPECT_FALSE(fs::exists("T_tech_lib"));
  EXPECT_FALSE(fs::exists("T_lib"));

  // Built again because preTest has just removed it.
  fs::create_directories("T_tech_lib");
  w.dir.write("T_tech_lib/tech.db", "");
  test.setTechLibReadOnly("T_tech_lib");
  // The directory keeps its execute bit, without which the files in it could not be reached for
  // reading.
  EXPECT_EQ(modeOf("T_tech_lib"), 0500u);
  EXPECT_EQ(modeOf("T_tech_lib/tech.db"), 0400u);
  // After a failed step the log is compared all the same, and the
  // permissions come back.
  w.dir.write("T.ref", "a line the log lacks\n");
  qnUnitTest::referenceDir = w.dir.path().c_str();
  test.setTestDir();
  // Stands for a step that failed. The result would be 0 for that reason alone, so the message
  // about T.out is what proves that the comparison still ran.
  test.passed = 0;
  qnTest::StreamCapture err(stderr);
  EXPECT_EQ(test.postTest(), 0);
  EXPECT_NE(err.text().find("'T.out' file does not match"), std::string::npos);
  EXPECT_EQ(modeOf("T_tech_lib"), 0700u);
  EXPECT_EQ(modeOf("T_tech_lib/tech.db"), 0600u);

  // A directory that is not there is only remembered.
  test.setTechLibReadOnly("missing");
  EXPECT_FALSE(fs::exists("missing"));
  // Restoring permissions must also get past the remembered directory that does not exist.
  test.postTest();
}

TEST(LefReadTest, OnlyReadsAndTheComparisonsDecide) {
  struct Row {
    const char* what;
    const char* lefRef;  // null: none
    int passed;
  };
  for (const Row& row : {Row{"an empty log as expected", nullptr, 1}, Row{"written LEF expected", "LEF\n", 0}}) {
    SCOPED_TRACE(row.what);
    InWorkDir w;
    fs::create_directories("testDir");
    w.dir.write("testDir/T.lef", kLayerLef);
    // The test finds its files in testDir although referenceDir is not set here. The empty T.ref
    // demands a log without messages.
    w.dir.write("testDir/T.ref", "");
    if (row.lefRef) w.dir.write("testDir/T.lef.ref", row.lefRef);
    LefReadTest test("T", cLefDefVersion56);
    qnTest::StreamCapture out(stdout), err(stderr);
    // run goes through the whole frame, from preparation to comparison. With a T.lef.ref present
    // it fails, because this test never writes the LEF file to compare with.
    EXPECT_EQ(test.run(nullptr), row.passed);
    // Shows that the import took place, so the empty log below is not that of a test that did
    // nothing.
    EXPECT_TRUE(fs::exists("T_lib/tech.db"));
    // Nothing was written or read back.
    EXPECT_FALSE(fs::exists("T.lef.out"));
    EXPECT_FALSE(fs::exists("T_lib_2"));
    EXPECT_EQ(readFile("T.out"), "");
  }
}

// testParams returns 1 only if the import ends with the expected message. Another message gives 0
// but is logged all the same, and so does an import that succeeds. In each case the library must
// be gone afterwards, both from the platform and from disk.
TEST(LefInParamsTest, EachRunEndsWithItsMessageAndLeavesNoLibrary) {
  struct Row {
    const char* what;
    const char* input;
    bool techOnOwnPath;
    unsigned expected;
    int result;
    std::string logged;
  };
  const std::string cannotOpen =
      "ERROR: (QNLEFDEF-50006): Cannot open file xyz.lef. Translation was terminated. Check whether the file exists "
      "and whether file permissions are correct.\n";
  const std::string samePath =
      "ERROR: (QNLEFDEF-50182): Bad processing parameters: technology library path is the same as output library "
      "path.\n";
  const Row rows[] = {
      {"missing file", "xyz.lef", false, cCannotOpenFile, 1, cannotOpen},
      {"another id than expected", "xyz.lef", false, cPathOfTechLibIsSameAsPathOfLib, 0, cannotOpen},
      {"an import that succeeds", "ok.lef", false, cCannotOpenFile, 0, ""},
      {"technology library on the library's path", "ok.lef", true, cPathOfTechLibIsSameAsPathOfLib, 1, samePath},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InWorkDir w;
    w.dir.write("ok.lef", kLayerLef);
    LefInParamsTest test("P");
    test.preTest();
    LefInOptions options;
    options.inputFiles.append(row.input);
    options.libName = qnScalarName(qnNativeNS(), "P_lib");
    // Output and technology library get the same name and the same path, which the import refuses
    // before it creates anything that stays.
    if (row.techOnOwnPath) {
      options.libPath = "P_lib";
      options.techLibName = options.libName;
      options.techLibPath = "P_lib";
    }
    EXPECT_EQ(test.testParams(options, row.expected), row.result);
    EXPECT_EQ(readFile("P.out"), row.logged);
    EXPECT_EQ(qnLib::find(options.libName), nullptr);
    EXPECT_FALSE(fs::exists("P_lib"));
  }
}
