// Which database units per user unit win when LEF is imported into a
// library whose technology may exist already, come through a technology
// library, or derive from reference technologies: a small state machine
// that the LEF import derives from. The base gives the neutral behaviour.
#ifndef QN_DB_UNIT_H
#define QN_DB_UNIT_H

#include "qnBase.h"
#include "qnDM.h"
#include "qnTech.h"

namespace qnUtil {

enum dbUnitLibState {
  dbUnitLibNew = 0,         // no usable technology (or not trusted): the default until the file sets it
  dbUnitLibExisting = 1,    // the technology's units are used
  dbUnitLibDerived = 2,     // the units come from the reference hierarchy when set there
  dbUnitLibDerivedSet = 3,  // as 2, and the hierarchy has them already
};

class DBUnit {
 public:
  explicit DBUnit(unsigned defaultDBUnit);
  DBUnit(const DBUnit&) = default;
  DBUnit& operator=(const DBUnit&) = default;
  virtual ~DBUnit();

  // The starting state from which technologies exist (a library that is
  // not open has none); techLibName empty when there is no technology library.
  virtual void initState(const Quillon_4::qnScalarName& libName, const Quillon_4::qnScalarName& techLibName,
                         unsigned numRefs, int force);
  // Remembers the technology (not owned) and returns the units in force:
  // the default in state 0, the technology's mask-layout units otherwise.
  virtual unsigned onInitTechLib(Quillon_4::qnTech* tech);
  virtual int onParseDBUnit(unsigned unit);
  // Stores the user value; the units in force stay.
  virtual int initUserDBUnit(unsigned unit);
  virtual int doSetUnit();
  virtual int onTechLibClose();
  virtual void setDBUnitSpecified(int specified);

  unsigned getDBUnit() const { return dbUnit; }
  void setDBUnit(unsigned unit) { dbUnit = unit; }
  dbUnitLibState getState() const { return state; }
  void setState(dbUnitLibState s) { state = s; }
  Quillon_4::qnTech* getTech() const { return tech; }

  // 1 when the units for the view type are set on the technology, on a
  // technology it references or on one that references it.
  int isDBUPerUUSet(const Quillon_4::qnViewType* viewType) const;

 protected:
  dbUnitLibState state = dbUnitLibNew;
  Quillon_4::qnUInt4 dbUnit;
  Quillon_4::qnUInt4 userDBUnit = 0;
  Quillon_4::qnUInt4 defaultDBUnit;
  Quillon_4::qnTech* tech = nullptr;
};

}  // namespace qnUtil

#endif
