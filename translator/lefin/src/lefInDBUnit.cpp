// Database units of the LEF import: the state machine's decisions for UNITS
// DATABASE MICRONS and for the end of a file, the DATABASE branch of UNITS,
// its warning, and the conversion of microns.
#include "qnLefIn/lefInDBUnit.h"

#include <cmath>

#include "lefInNumber.h"
#include "qnLefIn/lefIn.h"

namespace qnLefDef {

using namespace Quillon_4;
using qnUtil::dbUnitLibState;

namespace {

const qnViewType* maskLayout() { return qnViewType::get(qncMaskLayout); }
const qnViewType* hierDesign() { return qnViewType::get(qncHierDesign); }

// A read-only technology keeps what it has: the units in force are decided
// all the same, but writing them would only throw at the end of the file.
// False when nothing was written.
bool setUnits(qnTech* tech, const qnViewType* viewType, unsigned value) {
  if (!tech || tech->getMode() == 'r') return false;
  tech->setDBUPerUU(viewType, value);
  return true;
}

}  // namespace

LefInDBUnit::LefInDBUnit(unsigned defaultDBU) : DBUnit(defaultDBU) {}

LefInDBUnit::~LefInDBUnit() = default;

void LefInDBUnit::initState(const qnScalarName& libName, const qnScalarName& techLibName, unsigned numRefs,
                            int forceNew) {
  DBUnit::initState(libName, techLibName, numRefs, forceNew);
  unitsHeld = false;
}

unsigned LefInDBUnit::onInitTechLib(qnTech* techIn) {
  if (state == qnUtil::dbUnitLibNew && techIn && techIn->isDBUPerUUSet(maskLayout(), 1))
    state = qnUtil::dbUnitLibExisting;
  const unsigned held = dbUnit;
  DBUnit::onInitTechLib(techIn);
  if (unitsHeld) dbUnit = held;
  return dbUnit;
}

int LefInDBUnit::onParseDBUnit(unsigned lefValue) {
  int result = 1;
  // Without a technology there is nothing to agree with or to write.
  switch (tech ? state : qnUtil::dbUnitLibNew) {
    case qnUtil::dbUnitLibNew:
      dbUnit = lefValue;
      unitsHeld = !setUnits(tech, maskLayout(), lefValue);
      setUnits(tech, hierDesign(), lefValue);
      break;
    case qnUtil::dbUnitLibExisting: {
      const unsigned techValue = unitsHeld ? dbUnit : tech->getDBUPerUU(maskLayout());
      result = lefValue == techValue ? 1 : 0;
      dbUnit = result ? lefValue : techValue;
      break;
    }
    case qnUtil::dbUnitLibDerived: {
      // Units the graph lacks are written, the technology's current value
      // winning over a differing one of the file.
      const unsigned current = tech->getDBUPerUU(maskLayout());
      result = lefValue == current ? 1 : 0;
      dbUnit = current;
      setUnits(tech, maskLayout(), current);
      if (!isDBUPerUUSet(hierDesign())) setUnits(tech, hierDesign(), current);
      break;
    }
    case qnUtil::dbUnitLibDerivedSet: {
      const unsigned current = tech->getDBUPerUU(maskLayout());
      dbUnit = current;
      if (lefValue == current) break;
      result = 0;
      const unsigned hier = isDBUPerUUSet(hierDesign()) ? tech->getDBUPerUU(hierDesign()) : current;
      setUnits(tech, maskLayout(), current);
      setUnits(tech, hierDesign(), hier);
      break;
    }
  }
  state = qnUtil::dbUnitLibExisting;
  setDBUnitSpecified(1);
  return result;
}

int LefInDBUnit::onTechLibClose() {
  if (dbUnitSpecified) return dbUnitSpecified;
  if (tech && state == qnUtil::dbUnitLibNew) {
    unitsHeld = !setUnits(tech, maskLayout(), dbUnit);
    setUnits(tech, hierDesign(), dbUnit);
    state = qnUtil::dbUnitLibExisting;
  } else if (tech && state == qnUtil::dbUnitLibDerivedSet) {
    // Taken from the graph until now: written into this technology.
    setUnits(tech, maskLayout(), tech->getDBUPerUU(maskLayout()));
    state = qnUtil::dbUnitLibExisting;
  }
  return dbUnitSpecified;
}

// --- the import's side -----------------------------------------------------------------------

void LefIn::parseDBUnits(unsigned value) {
  LefInDBUnit* units = getLefInDBUnit();
  const dbUnitLibState before = units->getState();
  dbUnits = value;
  if (units->onParseDBUnit(dbUnits)) return;
  // The technology's value, or the one a read-only technology holds for it.
  issueWarnForDiffUnits(before, dbUnits, units->getDBUnit());
  dbUnits = units->getDBUnit();
}

void LefIn::issueWarnForDiffUnits(dbUnitLibState state, unsigned lefValue, unsigned techValue) {
  if (state == qnUtil::dbUnitLibExisting || state == qnUtil::dbUnitLibDerivedSet)
    warn(LefDefError(cDBUnitsDiffer, static_cast<int>(lefValue), static_cast<int>(techValue)));
}

int LefIn::uuToDBU(double microns) const {
  long long dbu = 0;
  if (!roundInto(microns * dbUnits, INT_MIN, INT_MAX, dbu)) {
    qnString what;
    what.format("%g microns at %u database units per micron", microns, dbUnits);
    throw qnError(qncInvalidArgument, what);
  }
  return static_cast<int>(dbu);
}

int LefIn::uuToDBUArea(double squareMicrons) const {
  long long dbu = 0;
  const double perMicron = dbUnits;
  if (!roundInto(squareMicrons * perMicron * perMicron, INT_MIN, INT_MAX, dbu)) {
    qnString what;
    what.format("%g square microns at %u database units per micron", squareMicrons, dbUnits);
    throw qnError(qncInvalidArgument, what);
  }
  return static_cast<int>(dbu);
}

namespace {

// A non-negative read value, scaled, rounded into 64 unsigned bits; else
// qnError 101 with what was read.
qnUInt8 toUnsigned64(double read, double scaled, const char* statement, const char* unit, unsigned dbUnits) {
  const double rounded = std::trunc(scaled + 0.5);
  // 2^64 is the first value beyond the range.
  if (!(read >= 0) || !std::isfinite(rounded) || rounded >= 18446744073709551616.0) {
    qnString what;
    what.format("%s %g %s at %u database units per micron", statement, read, unit, dbUnits);
    throw qnError(qncInvalidArgument, what);
  }
  return static_cast<qnUInt8>(rounded);
}

}  // namespace

qnUInt8 LefIn::uuToDBU64(double microns, const char* statement) const {
  return toUnsigned64(microns, microns * dbUnits, statement, "microns", dbUnits);
}

qnUInt8 LefIn::uuToDBUArea64(double squareMicrons, const char* statement) const {
  const double perMicron = dbUnits;
  return toUnsigned64(squareMicrons, squareMicrons * perMicron * perMicron, statement, "square microns", dbUnits);
}

}  // namespace qnLefDef
