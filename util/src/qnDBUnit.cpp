#include "qnDBUnit.h"

namespace qnUtil {

using Quillon_4::qnTech;

namespace {

// The import decides its state before it opens or creates its libraries:
// a library that is not open (a new one among them) has no technology to go
// by. The platform answers only for open libraries, and a named library is
// not opened just to ask.
bool hasTech(const Quillon_4::qnScalarName& libName) {
  const Quillon_4::qnLib* lib = Quillon_4::qnLib::find(libName);
  return lib && qnTech::exists(lib, 1);
}

// The units of the view type set on the technology a header leads to.
bool setThrough(const Quillon_4::qnCollection<Quillon_4::qnTechHeader, qnTech>& headers,
                const Quillon_4::qnViewType* viewType) {
  Quillon_4::qnIter<Quillon_4::qnTechHeader> it(headers);
  while (Quillon_4::qnTechHeader* header = it.getNext()) {
    const qnTech* other = header->getRefTech();
    if (other && other->isDBUPerUUSet(viewType)) return true;
  }
  return false;
}

}  // namespace

DBUnit::DBUnit(unsigned defaultDBUnitIn) : dbUnit(defaultDBUnitIn), defaultDBUnit(defaultDBUnitIn) {}

DBUnit::~DBUnit() = default;

void DBUnit::initState(const Quillon_4::qnScalarName& libName, const Quillon_4::qnScalarName& techLibName,
                       unsigned numRefs, int force) {
  const bool techLibGiven = !techLibName.isEmpty();
  if (numRefs != 0) {
    if (techLibGiven && hasTech(techLibName))
      state = force ? dbUnitLibDerived : dbUnitLibExisting;
    else
      state = force || !hasTech(libName) ? dbUnitLibDerived : dbUnitLibExisting;
    return;
  }
  const bool exists = hasTech(techLibGiven ? techLibName : libName);
  state = exists && !force ? dbUnitLibExisting : dbUnitLibNew;
}

unsigned DBUnit::onInitTechLib(qnTech* techIn) {
  tech = techIn;
  setDBUnitSpecified(0);
  const Quillon_4::qnViewType* maskLayout = Quillon_4::qnViewType::get(Quillon_4::qncMaskLayout);
  if (state == dbUnitLibDerived && isDBUPerUUSet(maskLayout)) state = dbUnitLibDerivedSet;
  // Without a technology there are no units to take but the default.
  dbUnit = state == dbUnitLibNew || !tech ? defaultDBUnit : tech->getDBUPerUU(maskLayout);
  return dbUnit;
}

int DBUnit::onParseDBUnit(unsigned) { return 1; }

int DBUnit::initUserDBUnit(unsigned unit) {
  userDBUnit = unit;
  return 1;
}

int DBUnit::doSetUnit() { return 1; }

int DBUnit::onTechLibClose() { return 1; }

void DBUnit::setDBUnitSpecified(int) {}

int DBUnit::isDBUPerUUSet(const Quillon_4::qnViewType* viewType) const {
  if (!tech) return 0;
  if (setThrough(tech->getTechHeaders(), viewType) || setThrough(tech->getUsedIn(), viewType)) return 1;
  return tech->isDBUPerUUSet(viewType) ? 1 : 0;
}

}  // namespace qnUtil
