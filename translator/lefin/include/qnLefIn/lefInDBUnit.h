// Which database units per micron are in force while LEF is read: the file's
// UNITS DATABASE MICRONS, or the technology's own or derived value. The
// utilities' state machine decides the starting state; this class decides
// what a UNITS statement and the end of a file write.
#pragma once

#include "qnDBUnit.h"

namespace qnLefDef {

class LefInDBUnit : public qnUtil::DBUnit {
 public:
  explicit LefInDBUnit(unsigned defaultDBU);
  ~LefInDBUnit() override;

  // As the base, for a new run: no units are held yet.
  void initState(const Quillon_4::qnScalarName& libName, const Quillon_4::qnScalarName& techLibName,
                 unsigned numRefs, int forceNew) override;

  // As the base; a technology that holds mask-layout units of its own is
  // not new, whatever the starting state said (a library not open when the
  // run began counted as new), so its units are never written over.
  unsigned onInitTechLib(Quillon_4::qnTech* tech) override;
  // Whether the file's value is the one in force afterwards; the state is 1
  // from then on.
  int onParseDBUnit(unsigned lefValue) override;
  // At a file's end: 1 when the file gave its units; otherwise a new
  // technology gets the units in force and 0 is returned.
  int onTechLibClose() override;
  void setDBUnitSpecified(int specified) override { dbUnitSpecified = specified; }

  int getDBUnitSpecified() const { return dbUnitSpecified; }

 protected:
  // A UNITS DATABASE MICRONS was handled since the technology was set up.
  int dbUnitSpecified = 0;
  // The units in force were decided for a read-only technology that could
  // not take them: they stay in force, and are what later files of the run
  // are checked against, in place of the technology's own.
  bool unitsHeld = false;
};

}  // namespace qnLefDef
