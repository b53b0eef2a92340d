// The validating LEF test case with its data names, library directories and
// read-only technology library, and its two simple variants.
#include "qnLefDefTest/lefValidateTest.h"

#include "qnLefIn.h"

namespace qnLefDef {

using Quillon_4::qnDir;
using Quillon_4::qnString;

namespace {

constexpr char kTechDb[] = "/tech.db";

}  // namespace

// --- LefValidateTest -------------------------------------------------------------------------

LefValidateTest::LefValidateTest(const qnString& nameIn, const unsigned& dataModelIn,
                                 const LefDefVersionEnum& versionIn, LefTestTypeEnum type, const char* viewNameIn)
    : LefTest(nameIn, versionIn, viewNameIn), dataModel(dataModelIn), testType(type) {
  // The tests of one version share the input named after it.
  lefFile = dataName(nameIn, versionIn, type) + lefExt;
}

LefValidateTest::~LefValidateTest() = default;

qnString LefValidateTest::dataName(const qnString& testName, LefDefVersionEnum version, LefTestTypeEnum type) {
  if (type == cLefTestPlain) return testName;
  return qnString(type == cLefTestShared ? "LEF_test_" : "LEF_crossTest_") + LefDefVersion::getName(version);
}

int LefValidateTest::preTest() {
  LefTest::preTest();
  libDirs.append(name + "_tech_lib");
  libDirs.append(name + "_lib");
  for (const qnString& dir : libDirs) removeDir(dir);
  return 1;
}

int LefValidateTest::postTest() {
  // The comparisons run also after a failed step.
  int compared = LefTest::postTest();
  passed = passed && compared;
  if (!readOnlyTechLib.isEmpty() && qnDir::exists(readOnlyTechLib)) {
    setDirMode(readOnlyTechLib, 'w');
    setFileMode(readOnlyTechLib + kTechDb, 'w');
  }
  return passed;
}

int LefValidateTest::testClass() { return testLefIn() && testLefOut() && testReread() ? 1 : 0; }

int LefValidateTest::testLefIn() { return 0; }

int LefValidateTest::testLefOut() { return 0; }

int LefValidateTest::validate(LefIn&, const Quillon_4::qnScalarName&) { return 0; }

void LefValidateTest::modifyDB55(LefOutOptions&) {}

void LefValidateTest::modifyDB56(LefOutOptions&) {}

void LefValidateTest::modifyDB57(LefOutOptions&) {}

void LefValidateTest::setTechLibReadOnly(const qnString& dir) {
  readOnlyTechLib = dir;
  if (!qnDir::exists(dir)) return;
  setDirMode(dir, 'r');
  setFileMode(dir + kTechDb, 'r');
}

// --- LefSimpleTest, LefReadTest --------------------------------------------------------------

LefSimpleTest::LefSimpleTest(const qnString& nameIn, LefDefVersionEnum versionIn)
    : LefValidateTest(nameIn, 4, versionIn, cLefTestPlain, "abstract") {}

LefSimpleTest::~LefSimpleTest() = default;

void LefSimpleTest::modifyDB55(LefOutOptions&) {}

void LefSimpleTest::modifyDB56(LefOutOptions&) {}

void LefSimpleTest::modifyDB57(LefOutOptions&) {}

LefReadTest::LefReadTest(const qnString& nameIn, LefDefVersionEnum versionIn) : LefSimpleTest(nameIn, versionIn) {}

LefReadTest::~LefReadTest() = default;

int LefReadTest::testClass() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(lefFile);
  options.libName = scalarName(testLibName);
  in.run(&options);
  return passed;
}

}  // namespace qnLefDef
