// LefInOBSDefaultTest: how the LEF import treats the stored "USEMINSPACING
// OBS" value of a technology that cells imports attach to, writable and
// read-only, for three stored states and three cells files.
#pragma once

#include "qnLefDefTest/lefDefTest.h"

namespace qnLefDef {

class LefInOBSDefaultTest : public LefDefTest {
 public:
  explicit LefInOBSDefaultTest(const Quillon_4::qnString& name);

  // Copies the three inputs, drops "lib.defs", logs into "<name>.out" only
  // and removes both libraries of an earlier run, a read-only one included.
  int preTest() override;
  // The technology import, then the nine cases writable and read-only.
  int testClass() override;

  // Each returns 1 for success.
  // 'r' (non-zero) or 'w' for "<name>_tech_lib" and its "tech.db"; 0 when the
  // directory is missing.
  int setTechReadOnly(int readOnly);
  // Removes the stored value, or stores value (creating it when missing).
  int modifyOBS(int remove, int value);
  // The technology import: "<name>.lef" into "<name>_tech_lib". Virtual so
  // that a test of this class can break the technology it made.
  virtual int testTechLefIn();
  // A cells import of "<fileBase>.lef" attached to the technology library.
  int testLefIn(const Quillon_4::qnString& fileBase);
  // "<label> OBS value:" and the stored value of that library's technology.
  int printOBSProp(const Quillon_4::qnString& label, const Quillon_4::qnString& libName);
  // One case; 1 for SUCCESS.
  int testCycle(int readOnly, int remove, int value, int plainFile, int onFile);
  // The nine cases for one kind of technology library.
  int testGroup(int readOnly);

 private:
  Quillon_4::qnString techLibName() const { return name + "_tech_lib"; }
};

}  // namespace qnLefDef
