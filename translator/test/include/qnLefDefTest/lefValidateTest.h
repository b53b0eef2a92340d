// qnLefDef::LefValidateTest, the LEF test case that reads a LEF file at a
// data-model level, checks what the import made of it, writes the library as
// LEF of the test's version and reads that back; LefSimpleTest, which writes
// the library as read, and LefReadTest, which only reads.
#pragma once

#include "qnLefDefTest/lefTest.h"

namespace qnLefDef {

class LefIn;

// What a validate test reads and how it writes.
enum LefTestTypeEnum : int {
  // "<name>.lef"
  cLefTestPlain = 0,
  // "LEF_test_<version>.lef"
  cLefTestShared = 1,
  // "LEF_crossTest_<version>.lef", written in the other of 5.6 and 5.7
  cLefTestCross = 2,
  // "LEF_crossTest_<version>.lef" into a library of data compression 1
  cLefTestCompressed = 3
};

class LefValidateTest : public LefTest {
 public:
  LefValidateTest(const Quillon_4::qnString& name, const unsigned& dataModel, const LefDefVersionEnum& version,
                  LefTestTypeEnum type, const char* viewName);
  ~LefValidateTest() override;

  // LefTest's step, then "<name>_tech_lib" and "<name>_lib" appended to
  // libDirs (on every call) and every listed directory deleted.
  int preTest() override;
  // LefTest's comparisons, then write permission given back to a technology
  // library made read-only.
  int postTest() override;
  // testLefIn, testLefOut, testReread, up to the first that returns 0.
  int testClass() override;
  // Reads lefFile at the test's data model, pin shapes labelled on
  // "mytext"; then validate, or for type 3 only whether the library is
  // compressed at level 1.
  int testLefIn() override;
  // The version-dependent change, then the export as that version (type 2
  // in the other of 5.6 and 5.7, kept in version); 5.8 writes nothing.
  int testLefOut() override;

  // Slots added here, in slot order.
  // The default checks of the technology read: width tables of the
  // layer-pair type-5 rules, the operators and size of the named groups, no
  // group named "CG__...". The pass flag.
  virtual int validate(LefIn& lefIn, const Quillon_4::qnScalarName& libName);
  // The cells "A" to "W" and "RECTILINEAR", each in the first of its views
  // "abstract.ver", "b" to "l", "abstract".
  virtual void modifyDB55(LefOutOptions& options);
  // Nothing.
  virtual void modifyDB56(LefOutOptions& options);
  // What the 5.7 writer has statements for: pitches and offsets in the
  // default rules, spacings, two rules "NDRtest" and "NDRtest2", a layer
  // "Bondpad", an extension table on M2 and the cut below it, and a custom
  // via "pathVia" from the design "design2". The technology stays open and
  // unsaved for the writer.
  virtual void modifyDB57(LefOutOptions& options);

  // What a step needs is missing (a layer): a failed check of that text;
  // the step leaves out what needs it.
  void reportMissing(const char* check);

  // Remembers the directory for postTest and, when it exists, makes it and
  // its "tech.db" read-only.
  void setTechLibReadOnly(const Quillon_4::qnString& dir);

  unsigned getDataModel() const { return dataModel; }
  LefTestTypeEnum getTestType() const { return testType; }
  const Quillon_4::qnArray<Quillon_4::qnString>& getLibDirs() const { return libDirs; }

  // The base name of a validate test's input: the test name for type 0,
  // else "LEF_test_" or "LEF_crossTest_" and the version text.
  static Quillon_4::qnString dataName(const Quillon_4::qnString& name, LefDefVersionEnum version, LefTestTypeEnum type);

 protected:
  unsigned dataModel;
  LefTestTypeEnum testType;
  Quillon_4::qnArray<Quillon_4::qnString> libDirs;
  Quillon_4::qnString readOnlyTechLib;
};

// A validate test at data model 4, type 0, view "abstract", whose library is
// written as read: the version-dependent changes do nothing.
class LefSimpleTest : public LefValidateTest {
 public:
  LefSimpleTest(const Quillon_4::qnString& name, LefDefVersionEnum version);
  ~LefSimpleTest() override;

  void modifyDB55(LefOutOptions& options) override;
  void modifyDB56(LefOutOptions& options) override;
  void modifyDB57(LefOutOptions& options) override;
};

// Only reads lefFile into the test's library (default options and view):
// nothing is checked, written or read back, and the comparisons decide.
class LefReadTest : public LefSimpleTest {
 public:
  LefReadTest(const Quillon_4::qnString& name, LefDefVersionEnum version);
  ~LefReadTest() override;

  int testClass() override;
};

}  // namespace qnLefDef
