// LefInOBSDefaultTest: the stored "USEMINSPACING OBS" value of an attached
// technology before and after cells imports, writable and read-only.
#include "qnLefDefTest/lefOBSTest.h"

#include "qnLefIn.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The source name and lines that failed checks of this file report.
constexpr char kSource[] = "qnLefOBSTest";
constexpr unsigned kLegacyCheck = 112;
constexpr unsigned kResultCheck = 330;

constexpr char kLegacy[] = "LEF Legacy";
constexpr char kObs[] = "USEMINSPACING OBS";
constexpr char kTechDb[] = "/tech.db";

}  // namespace

LefInOBSDefaultTest::LefInOBSDefaultTest(const qnString& nameIn) : LefDefTest(nameIn) {}

int LefInOBSDefaultTest::preTest() {
  for (const char* suffix : {"", "_on", "_off"}) copyFileToTestDir(name + suffix + lefExt);
  LefDefTest::preTest();
  logIntoOutput();
  removeDir(testLibName);
  // A run that stopped inside a read-only case left the library read-only.
  setTechReadOnly(0);
  removeDir(techLibName());
  return 1;
}

int LefInOBSDefaultTest::setTechReadOnly(int readOnly) {
  const qnString dir = techLibName();
  if (!qnDir::exists(dir)) return 0;
  const char mode = readOnly ? 'r' : 'w';
  setDirMode(dir, mode);
  setFileMode(dir + kTechDb, mode);
  return 1;
}

int LefInOBSDefaultTest::modifyOBS(int remove, int value) {
  qnTech* tech = qnTech::open(scalarName(techLibName()), 'a');
  if (!tech) return 0;
  qnProp* legacy = qnProp::find(tech, kLegacy, 0);
  if (!legacy) {
    // Closed, so that a later read-only open does not keep this one's 'a'
    // and let a cells import write into the technology.
    tech->close();
    return 0;
  }
  qnBooleanProp* obs = qnBooleanProp::find(legacy, kObs);
  if (!remove) {
    if (obs)
      obs->setValue(value != 0);
    else
      qnBooleanProp::create(legacy, kObs, value != 0);
  } else if (obs) {
    obs->destroy();
  }
  tech->save();
  tech->close();
  return 1;
}

int LefInOBSDefaultTest::testTechLefIn() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(name + lefExt);
  options.libName = scalarName(techLibName());
  in.run(&options);
  return passed;
}

int LefInOBSDefaultTest::testLefIn(const qnString& fileBase) {
  msgAdapter.print("Reading LEF file:%s.lef\n", static_cast<const char*>(fileBase));
  {
    LefIn in(msgAdapter);
    LefInOptions options;
    options.inputFiles.append(fileBase + lefExt);
    options.libName = scalarName(testLibName);
    options.techLibName = scalarName(techLibName());
    in.run(&options);
  }
  msgAdapter.print("Reading done\n");
  return 1;
}

int LefInOBSDefaultTest::printOBSProp(const qnString& label, const qnString& libName) {
  qnTech* tech = qnTech::open(scalarName(libName), 'r');
  qnProp* legacy = tech ? qnProp::find(tech, kLegacy, 0) : nullptr;
  if (!legacy) {
    dverify("legacy", kSource, kLegacyCheck);
    if (tech) tech->close();
    return 0;
  }
  qnString value("undef");
  if (qnProp* obs = qnProp::find(legacy, kObs, 0)) obs->getValue(value);
  msgAdapter.print("%s OBS value:%s\n", static_cast<const char*>(label), static_cast<const char*>(value));
  tech->close();
  return passed;
}

int LefInOBSDefaultTest::testCycle(int readOnly, int remove, int value, int plainFile, int onFile) {
  const char* suffix = plainFile ? "" : onFile ? "_on" : "_off";
  int result = 0;
  if (modifyOBS(remove, value)) {
    if (printOBSProp("Tech", techLibName()) && setTechReadOnly(readOnly)) {
      // The same technology, after the cells import.
      if (testLefIn(name + suffix)) result = printOBSProp("Lib", techLibName());
    }
  }
  setTechReadOnly(0);
  msgAdapter.print(result ? "SUCCESS\n\n" : "FAILURE\n\n");
  return result;
}

int LefInOBSDefaultTest::testGroup(int readOnly) {
  msgAdapter.print("\nTesting %s tech\n\n", readOnly ? "read only" : "writable");
  struct Case {
    int remove, value, plainFile, onFile;
  };
  // Removed, false, true; each with the plain, the OFF and the ON file.
  static constexpr Case kCases[] = {{1, 0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 0},
                                    {0, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 1}};
  for (const Case& c : kCases)
    passed = testCycle(readOnly, c.remove, c.value, c.plainFile, c.onFile) && passed ? 1 : 0;
  return passed;
}

int LefInOBSDefaultTest::testClass() {
  // One writer on the log: the adapter writes through the test's channel,
  // its own handle on the file closed.
  testOutput.openOutFile(name + outSuffix);
  msgAdapter.setLogFile(testOutput.getFile());
  passed = testTechLefIn() && passed ? 1 : 0;
  if (!passed) {
    dverify("result", kSource, kResultCheck);
    msgAdapter.setLogFile(static_cast<FILE*>(nullptr));
    return 0;
  }
  passed = testGroup(0) && passed ? 1 : 0;
  passed = testGroup(1) && passed ? 1 : 0;
  // Detached: the kit closes the channel after the test.
  msgAdapter.setLogFile(static_cast<FILE*>(nullptr));
  return 1;
}

}  // namespace qnLefDef
