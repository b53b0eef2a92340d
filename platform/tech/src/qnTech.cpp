// Technologies: life cycle, modes, attachment and attributes.

#include "qnTechImpl.h"

#include "qnBase/qnArchive.h"
#include "qnBase/qnFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Quillon_4 {

namespace {

// Keeps the open technologies in one store and decides which library's technology a library uses:
// its own, open or saved, or the one at the end of its attachment chain. The public calls check
// the library, resolve it where attachments count, and pass through openAs, which marks the
// library as loading so that nested opens of references can notice a cycle. An attachment is a
// string property in the library's data, separate from the technology file. Attribute getters ask
// the technologies of the graph in order and fall back to a fixed default, while setters change
// this technology alone, after a check that it is writable.
constexpr const char* kTechLibNameProp = "techLibName";

// Made on first use and not deleted, so it can be used from static initialization in other sources
// and is still there while the process exits.
qnDMDatabaseStore& techStore() {
  static auto* store = new qnDMDatabaseStore();
  return *store;
}

// Libraries whose technology is being read: a reference or attachment that
// leads back to one of them is a cycle and resolves to nothing.
std::vector<const qnLib*>& loadingLibs() {
  static auto* libs = new std::vector<const qnLib*>();
  return *libs;
}

// Marks a library as loading for the guard's lifetime. Nested opens end in reverse order, also
// when one throws, so popping the last entry removes the guard's own library.
class LoadingGuard {
 public:
  explicit LoadingGuard(const qnLib* lib) { loadingLibs().push_back(lib); }
  ~LoadingGuard() { loadingLibs().pop_back(); }
};

bool isLoading(const qnLib* lib) {
  for (const qnLib* l : loadingLibs())
    if (l == lib) return true;
  return false;
}

// Finds libraries that are already open and does not open one; the name overloads below therefore
// throw for a closed library.
qnLib* openLib(const qnScalarName& libName) {
  qnLib* lib = qnLib::find(libName);
  if (!lib) throw qnDMError(qncLibNotOpen, static_cast<const char*>(qnNativeText(libName)));
  return lib;
}

void checkLib(const qnLib* lib) {
  if (!lib) throw qnError(qncInvalidArgument, "no library");
}

qnString techFile(const qnLib* lib) {
  qnString dir;
  lib->getFullPath(dir);
  return dir + "/" + qnTech::fileName;
}

// The library's own technology: open, or saved in its directory.
bool hasOwn(const qnLib* lib) { return techStore().find(lib) || qnFSComponent::exists(techFile(lib)); }

// The library whose own technology a library uses: itself, else the end of
// its attachment chain; null when the chain breaks or loops.
qnLib* resolve(const qnLib* lib) {
  // Libraries already passed on the chain. With A attached to B and B to A, neither having its own
  // technology, the third round meets A again and gives null instead of looping.
  std::vector<const qnLib*> seen;
  while (lib) {
    // Checked before the attachment, so a library with its own technology ends the chain even if
    // it is attached to another.
    if (hasOwn(lib)) return const_cast<qnLib*>(lib);
    for (const qnLib* s : seen)
      if (s == lib) return nullptr;
    seen.push_back(lib);
    qnScalarName next;
    if (!qnTech::getAttachedTechLibName(lib, next)) return nullptr;
    // May open the next library; one that is missing gives null, which ends the loop.
    lib = qnFindLibrary(next);
  }
  return nullptr;
}

// A null view type stands for mask layout, so both share one entry in the attribute maps.
qnUInt4 viewNumber(const qnViewType* vt) { return vt ? vt->getNumber() : qnUInt4(qncMaskLayout); }

}  // namespace

// Turns just the missing-library error into null, which callers treat as an unresolved name; other
// errors pass on.
qnLib* qnFindLibrary(const qnScalarName& name) {
  try {
    return qnLib::findOrOpen(name);
  } catch (const qnDMError& e) {
    if (e.getMsgId() == qncLibMissing) return nullptr;  // defined, but not there
    throw;
  }
}

// The native name space is also the one used to read stored library names back, so text written
// through here can be parsed again by init.
qnString qnNativeText(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return text;
}

// --- life cycle -----------------------------------------------------------------------------

qnTech::qnTech(qnLib* lib) : qnConstraintDatabase(qncTechType, lib, fileName), impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr that holds it requires.
qnTech::~qnTech() = default;

// Opens or makes the library's own technology without following attachments. Returns null when the
// library is already being loaded further up the call stack, which is how a reference cycle ends.
qnTech* qnTech::openAs(qnLib* lib, char mode) {
  if (isLoading(lib)) return nullptr;
  // Both flags are read before the guard and openIn change what they look at.
  const bool topLevel = loadingLibs().empty();
  const bool wasOpen = techStore().find(lib) != nullptr;
  qnTech* tech;
  {
    // Reading the content opens the references, which come back here; they must find this library
    // marked. The mark goes at the end of the block, before conflicts are looked for.
    LoadingGuard guard(lib);
    // Must be asked before openIn, after which the store itself would answer yes for a new
    // technology.
    const bool existed = hasOwn(lib);
    tech = openIn<qnTech>(techStore(), lib, mode, [lib] { return new qnTech(lib); });
    if (!tech) return nullptr;
    qnTechIndex::foundry(tech);
    if (!existed) tech->setModified();  // made in memory, not on disk yet
  }
  // Once per top-level load, after the whole graph is there; the references
  // it loaded report nothing themselves, and an open that only adds a
  // reference to a technology already open reports nothing either.
  if (topLevel && !wasOpen) qnTechConflicts::detect(tech);
  return tech;
}

qnTech* qnTechIndex::findOpen(const qnString& libName) {
  qnIter<qnTech> it(&techStore().getList());
  qnString scope;
  while (qnTech* t = it.getNext()) {
    t->getWeakRefScope(scope);
    if (scope == libName) return t;
  }
  return nullptr;
}

// The name is fetched once and kept in impl, so repeated scans of the open technologies do not ask
// the library again.
void qnTech::getWeakRefScope(qnString& out) const {
  if (impl->scope.isEmpty()) getLibName(qnNativeNS(), impl->scope);
  out = impl->scope;
}

// An attachment is no obstacle here: hasOwn looks at the library itself, and the new technology
// then takes precedence over the attachment.
qnTech* qnTech::create(qnLib* lib) {
  checkLib(lib);
  if (hasOwn(lib)) {
    qnScalarName name;
    lib->getName(name);
    throw qnTechError(qncTechExists, static_cast<const char*>(qnNativeText(name)));
  }
  return openAs(lib, 'w');
}

qnTech* qnTech::create(const qnScalarName& libName) { return create(openLib(libName)); }

// With a nonzero flag a technology reached through attachments counts too; with zero it must be
// the library's own.
bool qnTech::exists(const qnLib* lib, int flag) {
  checkLib(lib);
  return flag ? resolve(lib) != nullptr : hasOwn(lib);
}

bool qnTech::exists(const qnScalarName& libName, int flag) { return exists(openLib(libName), flag); }

// Does not load a technology: one that resolve finds on disk but that is not open gives null.
qnTech* qnTech::find(const qnLib* lib) {
  checkLib(lib);
  const qnLib* target = resolve(lib);
  return target ? static_cast<qnTech*>(techStore().find(target)) : nullptr;
}

qnTech* qnTech::find(const qnScalarName& libName) { return find(openLib(libName)); }

// The mode applies to the resolved library. If A is attached to B and only B has a technology,
// opening A with 'w' opens B's; a technology is made in the given library just when nothing
// resolves.
qnTech* qnTech::open(qnLib* lib, char mode) {
  checkLib(lib);
  qnLib* target = resolve(lib);
  if (!target) {
    if (mode != 'w') return nullptr;
    target = lib;
  }
  return openAs(target, mode);
}

qnTech* qnTech::open(const qnScalarName& libName, char mode) { return open(openLib(libName), mode); }

void qnTech::destroy(qnLib* lib) {
  checkLib(lib);
  const qnString file = techFile(lib);
  const bool onDisk = qnFSComponent::exists(file);
  // Checked before anything is purged or removed, so a refusal leaves both memory and disk as they
  // were.
  if (onDisk && !lib->isWritable()) {
    qnString dir;
    lib->getFullPath(dir);
    throw qnDMError(qncLibNotWritable, static_cast<const char*>(dir));
  }
  if (qnDMDatabase* open = techStore().find(lib)) open->purge();
  // A file that disappeared since the check above counts as removed. On any other failure the
  // attachment is still in place, as it is detached last.
  if (onDisk && ::unlink(file) != 0 && errno != ENOENT)
    throw qnOSError(qncRemoveFailed, static_cast<const char*>(file), std::strerror(errno));
  qnScalarName attached;
  if (getAttachedTechLibName(lib, attached)) detach(lib);
}

void qnTech::destroy(const qnScalarName& libName) { destroy(openLib(libName)); }

qnCollection<qnTech> qnTech::getOpenTechs() { return qnCollection<qnTech>(&techStore().getList()); }

// The current mode is read as the argument, before reopen purges this object.
qnTech* qnTech::revert() { return reopen(getMode()); }

// The library is fetched first because this object must not be used after purge(). Callers have to
// go on with the returned pointer, which is null if the open gives none.
qnTech* qnTech::reopen(char mode) {
  qnLib* lib = getLib();
  purge();
  return openAs(lib, mode);
}

void qnTech::getLibName(const qnNameSpace& ns, qnString& out) const { getLib()->getName(ns, out); }

void qnTech::getLibName(qnScalarName& out) const { getLib()->getName(out); }

void qnTech::throwReadOnly() const {
  qnString lib;
  getLibName(qnNativeNS(), lib);
  throw qnTechError(qncTechReadOnly, static_cast<const char*>(lib));
}

void qnTech::throwNameTaken(const char* kind, const qnString& name) const {
  qnString lib;
  getLibName(qnNativeNS(), lib);
  throw qnTechError(qncTechNameTaken, kind, static_cast<const char*>(name), static_cast<const char*>(lib));
}

void qnTech::onUnload() {
  // An observer told of conflicts holds objects of the graph: unloading one
  // of its technologies under it is refused.
  if (qnObserverRegistry::isNotifying()) qnObserverRegistry::reportPurgeInNotify(this);
  // The counterpart of the binding at the end of readContent, which holds the referenced
  // technologies open.
  qnTechIndex::releaseRefs(this);
}

void qnTech::onEmptied() {
  // Every object went, the headers of the references with them; what is
  // not an object goes too, and the foundry rules come back.
  Impl& i = *impl;
  i.dbuPerUU.clear();
  i.userUnits.clear();
  // Clearing the flags is enough for grid, gate and clearance, since the getters read those values
  // only when their flag is set.
  i.clearanceSet = i.gridSet = i.gateSet = i.familySet = false;
  i.family = qnString();
  // The old group was destroyed with the other objects, so the pointer is cleared before foundry()
  // makes the group anew.
  i.foundry = nullptr;
  qnTechIndex::foundry(this);
  qnTechIndex::rebuildUsedIn(this);
  ++qnTechIndex::graphEpoch;
}

// --- attachment -----------------------------------------------------------------------------

bool qnTech::getAttachedTechLibName(const qnLib* lib, qnScalarName& techLibName) {
  checkLib(lib);
  qnDMData* data = qnDMData::find(lib);
  // Data that is already open is used as it stands, unsaved changes included, and is left open;
  // what this call opens, it closes at the end.
  const bool opened = !data;
  if (!data) {
    if (!qnDMData::exists(lib)) return false;
    data = qnDMData::open(const_cast<qnLib*>(lib), 'r');
    if (!data) return false;
  }
  bool found = false;
  if (qnStringProp* p = qnStringProp::find(data, kTechLibNameProp)) {
    // An empty value counts as no attachment, like a missing property.
    if (!p->getValue().isEmpty()) {
      try {
        techLibName.init(qnNativeNS(), p->getValue());
        found = true;
      } catch (const qnException&) {
        found = false;  // not a library name: no attachment
      }
    }
  }
  if (opened) data->close();
  return found;
}

bool qnTech::getAttachedTechLibName(const qnScalarName& libName, qnScalarName& techLibName) {
  return getAttachedTechLibName(openLib(libName), techLibName);
}

// Stores the name without looking for that library or its technology; resolve does so on use. An
// existing property is changed rather than joined by a second one.
void qnTech::attach(qnLib* lib, const qnScalarName& techLibName) {
  checkLib(lib);
  qnDMData* data = qnDMData::open(lib, 'a');
  try {
    const qnString text = qnNativeText(techLibName);
    if (qnStringProp* p = qnStringProp::find(data, kTechLibNameProp))
      p->setValue(text);
    else
      qnStringProp::create(data, kTechLibNameProp, text);
    data->save();
  } catch (...) {
    data->close();
    throw;
  }
  data->close();
}

void qnTech::attach(const qnScalarName& libName, const qnScalarName& techLibName) {
  attach(openLib(libName), techLibName);
}

void qnTech::detach(qnLib* lib) {
  checkLib(lib);
  // A library without data has nothing to detach, so its data is not opened for writing.
  if (!qnDMData::find(lib) && !qnDMData::exists(lib)) return;
  qnDMData* data = qnDMData::open(lib, 'a');
  try {
    if (qnProp* p = qnProp::find(data, kTechLibNameProp)) {
      p->destroy();
      data->save();
    }
  } catch (...) {
    data->close();
    throw;
  }
  data->close();
}

void qnTech::detach(const qnScalarName& libName) { detach(openLib(libName)); }

// --- attributes -----------------------------------------------------------------------------

namespace {

// The first technology of the graph (or the technology alone) for which
// `has` holds; null when none.
template <class Has>
const qnTech* setter(const qnTech* tech, int local, Has has) {
  // A nonzero `local` leaves the references out, so a value set only in a referenced technology
  // does not count.
  if (local) return has(qnTechIndex::of(tech)) ? tech : nullptr;
  for (const qnTech* t : qnTechIndex::graph(tech))
    if (has(qnTechIndex::of(t))) return t;
  return nullptr;
}

// The writable check comes before the change, so a refused call alters nothing, and the modified
// mark is set once the change has succeeded.
template <class Change>
void change(qnTech* tech, Change f) {
  qnTechIndex::checkWritable(tech);
  f(qnTechIndex::of(tech));
  tech->setModified();
}

}  // namespace

// Finds who sets the value, then reads it there. If this technology has no entry for the view type
// and a referenced one has 2000, the result is 2000; with no entry in the graph it is 1000.
qnUInt4 qnTech::getDBUPerUU(const qnViewType* vt, int local) const {
  const qnUInt4 n = viewNumber(vt);
  const qnTech* t = setter(this, local, [n](const Impl& i) { return i.dbuPerUU.count(n) != 0; });
  return t ? t->impl->dbuPerUU.at(n) : getDefaultDBUPerUU(vt);
}

void qnTech::setDBUPerUU(const qnViewType* vt, qnUInt4 value) {
  change(this, [&](Impl& i) { i.dbuPerUU[viewNumber(vt)] = value; });
}

// Removes this technology's entry only; the getter then falls back to a referenced technology or
// the default. Without an entry the technology is still marked as modified.
void qnTech::unsetDBUPerUU(const qnViewType* vt) {
  change(this, [&](Impl& i) { i.dbuPerUU.erase(viewNumber(vt)); });
}

// Tells a value explicitly set to the default from one that was not set, which the getter cannot.
bool qnTech::isDBUPerUUSet(const qnViewType* vt, int local) const {
  const qnUInt4 n = viewNumber(vt);
  return setter(this, local, [n](const Impl& i) { return i.dbuPerUU.count(n) != 0; }) != nullptr;
}

qnUInt4 qnTech::getDefaultDBUPerUU(const qnViewType*) { return 1000; }

qnUserUnits qnTech::getUserUnits(const qnViewType* vt, int local) const {
  const qnUInt4 n = viewNumber(vt);
  const qnTech* t = setter(this, local, [n](const Impl& i) { return i.userUnits.count(n) != 0; });
  return t ? qnUserUnits(t->impl->userUnits.at(n)) : getDefaultUserUnits(vt);
}

void qnTech::setUserUnits(const qnViewType* vt, qnUserUnits units) {
  change(this, [&](Impl& i) { i.userUnits[viewNumber(vt)] = units; });
}

bool qnTech::isUserUnitsSet(const qnViewType* vt, int local) const {
  const qnUInt4 n = viewNumber(vt);
  return setter(this, local, [n](const Impl& i) { return i.userUnits.count(n) != 0; }) != nullptr;
}

qnUserUnits qnTech::getDefaultUserUnits(const qnViewType*) { return qncMicronUserUnits; }

qnClearanceMeasure qnTech::getClearanceMeasure(int local) const {
  const qnTech* t = setter(this, local, [](const Impl& i) { return i.clearanceSet; });
  return t ? qnClearanceMeasure(t->impl->clearance) : getDefaultClearanceMeasure();
}

void qnTech::setClearanceMeasure(qnClearanceMeasure m) {
  change(this, [&](Impl& i) {
    i.clearanceSet = true;
    i.clearance = m;
  });
}

bool qnTech::isClearanceMeasureSet(int local) const {
  return setter(this, local, [](const Impl& i) { return i.clearanceSet; }) != nullptr;
}

qnClearanceMeasure qnTech::getDefaultClearanceMeasure() { return qncEuclideanClearanceMeasure; }

// A grid of 0 may be the default or a set value; isDefaultManufacturingGridSet tells them apart.
qnUInt4 qnTech::getDefaultManufacturingGrid(int local) const {
  const qnTech* t = setter(this, local, [](const Impl& i) { return i.gridSet; });
  return t ? t->impl->grid : getDefaultDefaultManufacturingGrid();
}

void qnTech::setDefaultManufacturingGrid(qnUInt4 grid) {
  change(this, [&](Impl& i) {
    i.gridSet = true;
    i.grid = grid;
  });
}

bool qnTech::isDefaultManufacturingGridSet(int local) const {
  return setter(this, local, [](const Impl& i) { return i.gridSet; }) != nullptr;
}

qnUInt4 qnTech::getDefaultDefaultManufacturingGrid() { return 0; }

bool qnTech::isGateGrounded(int local) const {
  const qnTech* t = setter(this, local, [](const Impl& i) { return i.gateSet; });
  return t ? t->impl->gate : getDefaultIsGateGrounded();
}

void qnTech::setGateGrounded(bool grounded) {
  change(this, [&](Impl& i) {
    i.gateSet = true;
    i.gate = grounded;
  });
}

bool qnTech::isGateGroundedSet(int local) const {
  return setter(this, local, [](const Impl& i) { return i.gateSet; }) != nullptr;
}

bool qnTech::getDefaultIsGateGrounded() { return false; }

// The output is overwritten in every case, with an empty string when no technology asked has a
// family set.
void qnTech::getProcessFamily(qnString& out, int local) const {
  const qnTech* t = setter(this, local, [](const Impl& i) { return i.familySet; });
  out = t ? t->impl->family : qnString();
}

void qnTech::setProcessFamily(const qnString& family) {
  change(this, [&](Impl& i) {
    i.familySet = true;
    i.family = family;
  });
}

bool qnTech::isProcessFamilySet(int local) const {
  return setter(this, local, [](const Impl& i) { return i.familySet; }) != nullptr;
}

// --- reserved groups ------------------------------------------------------------------------

qnConstraintGroup* qnTech::getFoundryRules() const { return qnTechIndex::foundry(this); }

// The const_cast is needed because the group is made on demand. Saving leaves it out as long as it
// holds nothing.
qnConstraintGroup* qnTech::getDefaultConstraintGroup() const {
  return const_cast<qnTech*>(this)->getReservedGroup(this, qncDefaultConstraintGroupDefType, true);
}

bool qnTech::hasDefaultConstraintGroup() const { return hasReservedGroup(this, qncDefaultConstraintGroupDefType); }

qnTech* qnTechObject::getTech() const { return static_cast<qnTech*>(getOwnerDatabase()); }

}  // namespace Quillon_4
