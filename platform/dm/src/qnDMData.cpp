// Design-management data of libraries, cells, views and cell views.

#include "qnDM/qnDMData.h"

#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

// Allocated once and not deleted, so the store and the databases in it are not torn down by static
// destruction at exit.
qnDMDatabaseStore& dataStore() {
  static auto* s = new qnDMDatabaseStore();
  return *s;
}

// The class follows the container's type number. Whatever is not a library, cell or view is cast
// to a cell view, so a further container type needs its own case above the default.
qnDMData* make(qnDMContainer* container) {
  switch (static_cast<qnUInt4>(container->getType())) {
    case qncLibType:
      return new qnLibDMData(static_cast<qnLib*>(container));
    case qncCellType:
      return new qnCellDMData(static_cast<qnCell*>(container));
    case qncViewType:
      return new qnViewDMData(static_cast<qnView*>(container));
    default:
      return new qnCellViewDMData(static_cast<qnCellView*>(container));
  }
}

qnLib* openLib(const qnScalarName& libName) {
  qnLib* lib = qnLib::find(libName);
  if (!lib) {
    qnString text;
    libName.get(qnNativeNS(), text);
    throw qnDMError(qncLibNotOpen, static_cast<const char*>(text));
  }
  return lib;
}

}  // namespace

bool qnDMData::exists(const qnDMContainer* container) { return existsIn(dataStore(), container, fileName); }

bool qnDMData::exists(const qnScalarName& libName) { return exists(openLib(libName)); }

qnDMData* qnDMData::open(qnDMContainer* container, char mode) {
  return openIn<qnDMData>(dataStore(), container, mode, [container] { return make(container); });
}

qnDMData* qnDMData::open(const qnScalarName& libName, char mode) { return open(openLib(libName), mode); }

qnDMData* qnDMData::find(const qnDMContainer* container) { return static_cast<qnDMData*>(dataStore().find(container)); }

qnCollection<qnDMData> qnDMData::getOpenDMData() { return qnCollection<qnDMData>(&dataStore().getList()); }

// Container and mode are copied out first because purge() deletes this object whatever its
// reference count; no member may be touched afterwards. Earlier pointers to the data are dead, and
// callers go on with the returned one.
qnDMData* qnDMData::revert() {
  qnDMContainer* c = getContainer();
  const char m = getMode();
  purge();
  return open(c, m);
}

qnDMData* qnDMData::reopen(char newMode) {
  qnDMContainer* c = getContainer();
  purge();
  return open(c, newMode);
}

}  // namespace Quillon_4
