// qnLefDef::LefTest, the LEF read-write-reread test case: import of the
// test's LEF file, a database change, export, an optional check and the
// re-import of what was written, then the comparison of the written LEF, the
// data dump and the message log with their references. Every step is a
// virtual operation that the test cases replace. Also LefInParamsTest, the
// test of the option combinations the LEF import refuses.
#pragma once

#include "qnLefDefCore.h"
#include "qnLefDefTest/lefDefTest.h"

namespace qnLefDef {

class LefTest : public LefDefTest {
 public:
  // A null view gives an empty view name.
  LefTest(const Quillon_4::qnString& name, LefDefVersionEnum version, const char* viewName);
  ~LefTest() override;

  // Drops "lib.defs", logs the translators into "<name>.out" only (info
  // 50114 suppressed), deletes the test's libraries and hands the inputs and
  // references to the kit's copying.
  int preTest() override;
  // Closes the log, then compares the written LEF, the data dump and the
  // log with their references; all three comparisons run.
  int postTest() override;
  // testLefIn, modifyDB, testLefOut, validateDB, testReread, up to the
  // first that returns 0; the result is also the pass flag.
  int testClass() override;

  // Slots added here, in slot order; each returns non-zero for success.
  virtual int modifyDB();
  virtual int validateDB();
  // Reads lefFile into the test's library with the test's view.
  virtual int testLefIn();
  // Writes the test's library into "<name>.lef.out" as LEF of the test's
  // version: 5.7 and 5.8 by the 5.7 writer.
  virtual int testLefOut();
  // Reads "<name>.lef.out" into the library "<name>_lib_2".
  virtual int testReread();

  LefDefVersionEnum getVersion() const { return version; }
  const Quillon_4::qnString& getViewName() const { return viewName; }
  const Quillon_4::qnString& getLefFile() const { return lefFile; }
  const Quillon_4::qnArray<Quillon_4::qnString>& getTestFiles() const { return testFiles; }

 protected:
  LefDefVersionEnum version;
  Quillon_4::qnString viewName;
  Quillon_4::qnString lefFile;
  Quillon_4::qnArray<Quillon_4::qnString> testFiles;
};

// Two imports that must end with the expected message: a missing input file
// (50006) and a technology library on the library's own path (50182).
class LefInParamsTest : public LefDefTest {
 public:
  explicit LefInParamsTest(const Quillon_4::qnString& name);
  ~LefInParamsTest() override;

  int preTest() override;
  int testClass() override;

  // Runs an import with the options; 1 when it ended with a platform
  // exception of that id, which is reported into the log either way. The
  // library the run made is closed and its directory deleted afterwards.
  virtual int testParams(LefInOptions& options, unsigned expectedId);
};

}  // namespace qnLefDef
