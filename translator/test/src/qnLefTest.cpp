// The LEF read-write-reread test case and the test of the LEF import's
// refused option combinations.
#include "qnLefDefTest/lefTest.h"

#include "qnLefIn.h"
#include "qnLefOut.h"

namespace qnLefDef {

using Quillon_4::qnException;
using Quillon_4::qnLib;
using Quillon_4::qnString;

namespace {

// The source name that failed checks of this file report.
constexpr char kSource[] = "qnLefTest";

}  // namespace

// --- LefTest ---------------------------------------------------------------------------------

LefTest::LefTest(const qnString& nameIn, LefDefVersionEnum versionIn, const char* viewNameIn)
    : LefDefTest(nameIn), version(versionIn), viewName(viewNameIn), lefFile(nameIn + lefExt) {}

LefTest::~LefTest() = default;

int LefTest::preTest() {
  LefDefTest::preTest();
  logIntoOutput();
  resetLibList();
  testFiles.append(lefFile);
  // For a test "X" this adds "X.ref", "X.lef.ref" and so on. Appending keeps any names already in
  // the list, and they are copied too.
  for (const char* suffix : {".ref", ".lef.ref", ".update.lef", ".update2.lef", ".tech.lef", ".data.ref"})
    testFiles.append(name + suffix);
  for (const qnString& file : testFiles) copyFileToTestDir(file);
  return 1;
}

int LefTest::postTest() {
  // The log is complete on disk before it is compared.
  msgAdapter.setLogFile(static_cast<FILE*>(nullptr));
  // All three comparisons run before their results are combined, so one mismatch does not keep the
  // others from being made.
  int lefOk = compareOutputByName(name + lefExt, 0);
  int dataOk = compareOutputByName(name + ".data", 0);
  int logOk = qnUnitTest::postTest();
  return lefOk && dataOk && logOk ? 1 : 0;
}

int LefTest::testClass() {
  // The default validateDB does nothing and succeeds, so calling it is the
  // same as leaving it out.
  for (int (LefTest::*step)() : {&LefTest::testLefIn, &LefTest::modifyDB, &LefTest::testLefOut, &LefTest::validateDB}) {
    if (!(this->*step)()) {
      passed = 0;
      return 0;
    }
  }
  passed = testReread() ? 1 : 0;
  return passed;
}

// Returns the current state, so a check that failed earlier stops the sequence here.
int LefTest::modifyDB() { return passed; }

int LefTest::validateDB() { return 1; }

int LefTest::testLefIn() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(lefFile);
  options.libName = scalarName(testLibName);
  options.viewName = scalarName(viewName);
  in.run(&options);
  return passed;
}

int LefTest::testLefOut() {
  LefOutOptions options;
  options.outputFile = name + ".lef.out";
  options.libName = scalarName(testLibName);
  options.version = version;
  // Version 5.6 itself still goes to LefOut; only later ones use LefOut57.
  if (version > cLefDefVersion56) {
    LefOut57 out(msgAdapter);
    out.run(&options);
  } else {
    LefOut out(msgAdapter);
    out.run(&options);
  }
  return passed;
}

// Reads back the file testLefOut wrote, so it must run after it. For a test "X" the target is
// "X_lib_2", apart from the "X_lib" of the first import, and resetLibList removes both before the
// next run.
int LefTest::testReread() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(name + ".lef.out");
  options.libName = scalarName(testLibName + "_2");
  in.run(&options);
  return passed;
}

// --- LefInParamsTest -------------------------------------------------------------------------

LefInParamsTest::LefInParamsTest(const qnString& nameIn) : LefDefTest(nameIn) {}

LefInParamsTest::~LefInParamsTest() = default;

int LefInParamsTest::preTest() {
  LefDefTest::preTest();
  logIntoOutput();
  resetLibList();
  copyFileToTestDir(name + lefExt);
  copyFileToTestDir(name + refSuffix);
  removeDir(testLibName);
  return 1;
}

// Returns 1 only if the import throws a qnException with expectedId. A run that ends normally, or
// throws one with another id, gives 0. The library is removed either way, so the next case starts
// without it.
int LefInParamsTest::testParams(LefInOptions& options, unsigned expectedId) {
  int result = 0;
  {
    LefIn in(msgAdapter);
    try {
      in.run(&options);
    } catch (const qnException& e) {
      // Logged whatever its id, so the message text also reaches the test's log.
      msgAdapter.error(e);
      result = e.getMsgId() == expectedId ? 1 : 0;
    }
  }
  // A run that failed leaves its library open; closed, it is not kept
  // pointing at a directory that is gone.
  if (qnLib* lib = qnLib::find(scalarName(testLibName))) lib->close();
  removeDir(testLibName);
  return result;
}

int LefInParamsTest::testClass() {
  {
    LefInOptions options;
    // preTest copies no file of this name, so the import is expected to fail on opening it.
    options.inputFiles.append("xyz.lef");
    options.libName = scalarName(testLibName);
    options.viewName = scalarName("abstract");
    if (!testParams(options, cCannotOpenFile)) dverify("testParams(options, cCannotOpenFile)", kSource, __LINE__);
  }
  {
    LefInOptions options;
    // The input file does exist here, which leaves the shared path as the expected reason for
    // refusal: library and technology library both get testLibName as name and path.
    options.inputFiles.append(name + lefExt);
    options.libName = scalarName(testLibName);
    options.libPath = testLibName;
    options.viewName = scalarName("abstract");
    options.techLibName = scalarName(testLibName);
    options.techLibPath = testLibName;
    if (!testParams(options, cPathOfTechLibIsSameAsPathOfLib))
      dverify("testParams(options, cPathOfTechLibIsSameAsPathOfLib)", kSource, __LINE__);
  }
  return passed;
}

}  // namespace qnLefDef
