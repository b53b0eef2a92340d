// The base of design-management access tests: a scratch library is opened,
// reopened and cleaned through the access levels while the hooks check it.
#pragma once

#include "qnDM.h"
#include "qnUnitTest/qnUnitTestBase.h"

class qnDMUnitTest : public qnUnitTest {
 public:
  explicit qnDMUnitTest(const Quillon_4::qnString& name) : qnUnitTest(name) {}
  qnDMUnitTest(const Quillon_4::qnString& name, const Quillon_4::qnString& groups) : qnUnitTest(name, groups) {}
  ~qnDMUnitTest() override;

  // Writes its steps into the test's output; returns the pass flag.
  virtual int testAccess(const Quillon_4::qnString& libName, const Quillon_4::qnString& dmSystem);
  virtual int accessValidate(const Quillon_4::qnLib*, const Quillon_4::qnString&) { return 1; }
  virtual int accessCreate(const Quillon_4::qnLib*, const Quillon_4::qnString&) { return 1; }
  virtual int accessExceptions(Quillon_4::qnLib*, const Quillon_4::qnString&) { return 1; }

  // Destroys every cell, then every view, under write access.
  static void purgeLibContents(Quillon_4::qnLib* lib);
  // By native name, byte-wise: cells by name, cell views by their view's
  // name, files by name, views by name and then by view-type name.
  static void sortCells(Quillon_4::qnCell** cells, unsigned count);
  static void sortCellViews(Quillon_4::qnCellView** cellViews, unsigned count);
  static void sortFiles(Quillon_4::qnDMFile** files, unsigned count);
  static void sortViews(Quillon_4::qnView** views, unsigned count);

  Quillon_4::qnLib* testLibDM = nullptr;
};
