// Designs: life cycle, modes, names, the technology they hold, cell types and
// the design's own constraint-system collections.

#include "qnMirror.h"
#include "qnPcells.h"

#include "qnDesignPlacement.h"

#include "qnBase/qnFile.h"

namespace Quillon_4 {

namespace {

// One store serves the whole process: opening, finding and listing designs all go through it.
qnDMDatabaseStore& designStore() {
  static auto* store = new qnDMDatabaseStore();  // outlives designs unloaded by static destructors
  return *store;
}

// Numbers the scratch designs as scratch1, scratch2 and so on. It is not reset when one is closed,
// so a name does not come back until the counter wraps.
qnUInt4 scratchCounter = 0;

// Never returns null: a library that is not open throws, with its name in the error. The overloads
// that take a library name can therefore pass the result straight on.
qnLib* openLib(const qnScalarName& libName) {
  qnLib* lib = qnLib::find(libName);
  if (!lib) {
    qnString text;
    libName.get(qnNativeNS(), text);
    throw qnDMError(qncLibNotOpen, static_cast<const char*>(text));
  }
  return lib;
}

void checkLib(const qnLib* lib) {
  if (!lib) throw qnError(qncInvalidArgument, "no library");
}

qnString native(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return text;
}

const char* viewTypeName(const qnViewType* vt) { return vt ? static_cast<const char*>(vt->getName()) : ""; }

// A destroyed cell, view or cell view takes its open designs with it; a
// destroyed library its scratch designs.
void purgeDesignsOf(qnDMContainer* container) {
  // Compares the direct container only. An ordinary design sits in its cell view and a scratch
  // design in the library itself. The purge takes designs off the open list during the walk, which
  // the iterator has to allow.
  qnIter<qnDesign> it(qnDesign::getOpenDesigns());
  while (qnDesign* d = it.getNext())
    if (d->getContainer() == container) d->purge();
}

// Registers the hook while static objects are initialized. The comma expression exists to give the
// constant a value; the registration is what counts.
[[maybe_unused]] const bool destroyHookInstalled = (qnLib::addDestroyHook(&purgeDesignsOf), true);

}  // namespace

// Drops the content and the tables that refer to it by id. The cell type, view type, scratch name,
// technology and held masters stay, so callers deal with those themselves. A new table of object
// ids in Impl has to be cleared here too, or it would name objects that no longer exist.
void qnDesign::Impl::clearContent() {
  topBlock = 0;
  names.clear();
  netsByName.clear();
  termsByName.clear();
  instsByName.clear();
  instTermsByName.clear();
  termNames.clear();
  instHeaders.clear();
  viaHeaders.clear();
  viaParams.clear();
  lppHeaders.clear();
  layerHeaders.clear();
  prBoundary = snapBoundary = 0;
  termPositionsValid = false;
  termsByPosition.clear();
  instParams.clear();
  ownedBlockages.clear();
  shieldedNets.clear();
  textDisplays.clear();
  mirror.reset();
  // The record itself stays; onEmptied decides what becomes of its other fields.
  if (pcell) pcell->subHeaders.clear();
  // Leaves exactly one default style at index 0, not an empty list.
  segStyles.assign(1, qnSegStyle());
  segStylesByValue.clear();
  placement.reset();
}

// --- life cycle -----------------------------------------------------------------------------

qnDesign::qnDesign(qnDMContainer* container, qnViewType* viewType, const qnScalarName& scratchName)
    : qnConstraintDatabase(qncDesignType, container, fileName), impl(std::make_unique<Impl>()) {
  // A missing view type means mask layout.
  impl->viewType = viewType ? viewType : qnViewType::get(qncMaskLayout);
  // A design is scratch exactly when it was given a scratch name; openIn passes an empty one.
  impl->scratch = !scratchName.isEmpty();
  impl->scratchName = scratchName;
}

// Defined here because the unique_ptr can destroy Impl only where that type is complete.
qnDesign::~qnDesign() = default;

// The open overloads and reopen end here. The view type is settled first, then the cell view is
// found or made, and then the design is loaded through the store. A missing cell view gives null
// in mode 'r'.
qnDesign* qnDesign::openIn(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, const qnViewType* viewType,
                           char mode) {
  checkLib(lib);
  if (mode != 'r' && mode != 'a' && mode != 'w')
    throw qnError(qncInvalidArgument, "the open mode of a database is 'r', 'a' or 'w'");
  // The view type is the view's: an existing view decides, a new one takes
  // the one asked for.
  qnView* existingView = qnView::find(lib, view);
  qnViewType* found = existingView ? existingView->getViewType() : nullptr;
  // A conflict needs both sides: an existing view with a type and a caller who asked for another.
  // A null viewType accepts whatever the view has.
  if (found && viewType && found != viewType) {
    qnString libText;
    lib->getName(qnNativeNS(), libText);
    throw qnDesignError(qncMismatchViewTypeForOpen, static_cast<const char*>(libText),
                        static_cast<const char*>(native(cell)), static_cast<const char*>(native(view)),
                        viewTypeName(found), viewTypeName(viewType));
  }
  // The view's own type comes first, then the one asked for, then mask layout.
  qnViewType* vt = found ? found : const_cast<qnViewType*>(viewType ? viewType : qnViewType::get(qncMaskLayout));
  qnCellView* cv = qnCellView::find(lib, cell, view);
  if (!cv) {
    // Reading must not create anything, while 'a' and 'w' make the missing cell view.
    if (mode == 'r') return nullptr;
    cv = qnCellView::get(lib, cell, view, vt);
  }
  // Has to be asked before the open, since afterwards a design just made could not be told from
  // one that was there.
  const bool existed = existsIn(designStore(), cv, fileName);
  qnDesign* design =
      qnDMDatabase::openIn<qnDesign>(designStore(), cv, mode, [cv, vt] { return new qnDesign(cv, vt, {}); });
  if (design && !existed) design->setModified();  // made in memory, not on disk yet
  return design;
}

qnDesign* qnDesign::open(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, const qnViewType* viewType,
                         char mode) {
  return openIn(lib, cell, view, viewType, mode);
}

// With no view type given, an existing view is taken as it is and a new one becomes mask layout.
qnDesign* qnDesign::open(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, char mode) {
  return openIn(lib, cell, view, nullptr, mode);
}

qnDesign* qnDesign::open(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                         const qnViewType* viewType, char mode) {
  return openIn(openLib(lib), cell, view, viewType, mode);
}

qnDesign* qnDesign::open(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view, char mode) {
  return openIn(openLib(lib), cell, view, nullptr, mode);
}

// A scratch design hangs directly on the library and has no cell or view. Its generated name
// stands in for both.
qnDesign* qnDesign::openScratch(const qnScalarName& libName, const qnViewType* viewType) {
  qnLib* lib = openLib(libName);
  qnString name;
  name.format("scratch%u", ++scratchCounter);
  std::unique_ptr<qnDMDatabase> d(
      new qnDesign(lib, const_cast<qnViewType*>(viewType), qnScalarName(qnNativeNS(), name)));
  // The unique_ptr owns the new design until loadNew takes it over, so it is freed if an exception
  // comes first.
  auto* design = static_cast<qnDesign*>(loadNew(designStore(), std::move(d), 'w'));
  design->setModified();
  return design;
}

bool qnDesign::exists(const qnLib* lib, const qnScalarName& cell, const qnScalarName& view) {
  checkLib(lib);
  return existsIn(designStore(), qnCellView::find(lib, cell, view), fileName);
}

// A library that is not open throws here; it does not count as false.
bool qnDesign::exists(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view) {
  return exists(openLib(lib), cell, view);
}

// Finds designs that are already open and does not load one. Null means that the cell view does
// not exist or its design is not open.
qnDesign* qnDesign::find(const qnLib* lib, const qnScalarName& cell, const qnScalarName& view) {
  checkLib(lib);
  const qnCellView* cv = qnCellView::find(lib, cell, view);
  return cv ? static_cast<qnDesign*>(designStore().find(cv)) : nullptr;
}

qnDesign* qnDesign::find(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view) {
  return find(openLib(lib), cell, view);
}

qnCollection<qnDesign> qnDesign::getOpenDesigns() { return qnCollection<qnDesign>(&designStore().getList()); }

void qnDesign::save() {
  // A scratch design has no cell view to be saved in, and it is refused before the base class does
  // any work.
  if (impl->scratch) throw qnDesignError(qncScratchDesignSave);
  if (isSubMaster()) throw qnError(qncInvalidArgument, "a sub-master is not saved");
  qnDMDatabase::save();
}

// The design is unloaded and opened again, so callers must go on with the returned pointer and
// drop the old one.
qnDesign* qnDesign::revert() { return reopen(getMode()); }

// Scratch designs and sub-masters are refused before anything is unloaded, so after an error from
// these two checks the design is still usable.
qnDesign* qnDesign::reopen(char mode) {
  if (impl->scratch) throw qnDesignError(qncScratchDesignSave);
  if (isSubMaster()) throw qnError(qncInvalidArgument, "a sub-master goes with its super master");
  auto* cv = static_cast<qnCellView*>(getContainer());
  qnLib* lib = cv->getLib();
  // The names are copied into locals because purge takes this design away; no member may be
  // touched after it.
  qnScalarName cell, view;
  cv->getCell()->getName(cell);
  cv->getView()->getName(view);
  purge();
  // No view type is passed, so the view decides. In mode 'r' the result can be null.
  return openIn(lib, cell, view, nullptr, mode);
}

void qnDesign::onUnload() {
  qnDesignPcells::release(this);
  // Masters first: their release may unload designs that hold the same
  // technology.
  std::vector<qnUInt8> held;
  // The list is emptied before the first close, so if closing a master leads back here, no master
  // is closed twice.
  held.swap(impl->heldMasters);
  // Masters are held by serial and not by pointer: one that is already gone is simply not found.
  for (qnUInt8 serial : held)
    if (qnDatabase* master = qnDatabase::findBySerial(serial)) static_cast<qnDesign*>(master)->close();
  if (qnDatabase* tech = qnDatabase::findBySerial(impl->techSerial)) static_cast<qnTech*>(tech)->close();
  // Cleared so that the serial of a technology this design has let go is not used again.
  impl->techSerial = 0;
}

// Unlike onUnload, this keeps the technology, because the design stays open and only its content
// goes.
void qnDesign::onEmptied() {
  // Emptied, it is no super master any more.
  qnDesignPcells::release(this);
  // Both assignments belong to the if: the comma joins them into one statement.
  if (impl->pcell) impl->pcell->superMaster = false, impl->pcell->defaults = qnParamArray();
  impl->clearContent();
  // No header is left to need a master.
  std::vector<qnUInt8> held;
  held.swap(impl->heldMasters);
  for (qnUInt8 serial : held)
    if (qnDatabase* master = qnDatabase::findBySerial(serial)) static_cast<qnDesign*>(master)->close();
}

// --- names ----------------------------------------------------------------------------------

void qnDesign::getLibName(qnScalarName& out) const { getLib()->getName(out); }

void qnDesign::getLibName(const qnNameSpace& ns, qnString& out) const { getLib()->getName(ns, out); }

// The scratch test must come first: the container of a scratch design is a library, and the cast
// to a cell view would be wrong for it.
void qnDesign::getCellName(qnScalarName& out) const {
  if (impl->scratch)
    out = impl->scratchName;
  else
    static_cast<qnCellView*>(getContainer())->getCell()->getName(out);
}

// Fetches the name in neutral form and then spells it in the given name space, so the scratch case
// is handled in one place.
void qnDesign::getCellName(const qnNameSpace& ns, qnString& out) const {
  qnScalarName name;
  getCellName(name);
  name.get(ns, out);
}

void qnDesign::getViewName(qnScalarName& out) const {
  if (impl->scratch)
    out = impl->scratchName;
  else
    static_cast<qnCellView*>(getContainer())->getView()->getName(out);
}

void qnDesign::getViewName(const qnNameSpace& ns, qnString& out) const {
  qnScalarName name;
  getViewName(name);
  name.get(ns, out);
}

qnViewType* qnDesign::getViewType() const { return impl->viewType; }

bool qnDesign::isScratch() const { return impl->scratch; }

void qnDesign::throwReadOnly() const {
  qnString lib, cell, view;
  getLibName(qnNativeNS(), lib);
  getCellName(qnNativeNS(), cell);
  getViewName(qnNativeNS(), view);
  throw qnDesignError(qncDesignReadOnly, static_cast<const char*>(lib), static_cast<const char*>(cell),
                      static_cast<const char*>(view));
}

void qnDesign::throwNameTaken(const char* kind, const qnString& name) const {
  qnString lib, cell, view;
  getLibName(qnNativeNS(), lib);
  getCellName(qnNativeNS(), cell);
  getViewName(qnNativeNS(), view);
  throw qnDesignError(qncDesignNameTaken, kind, static_cast<const char*>(name), static_cast<const char*>(lib),
                      static_cast<const char*>(cell), static_cast<const char*>(view));
}

// Builds library/cell/view in native names, such as lib1/inv/layout. A scratch design repeats its
// name, as in lib1/scratch3/scratch3.
void qnDesign::getWeakRefScope(qnString& out) const {
  qnString cell, view;
  getLibName(qnNativeNS(), out);
  getCellName(qnNativeNS(), cell);
  getViewName(qnNativeNS(), view);
  out += '/';
  out += cell;
  out += '/';
  out += view;
}

// --- attributes -----------------------------------------------------------------------------

qnCellType qnDesign::getCellType() const { return impl->cellType; }

void qnDesign::setCellType(qnCellType type) {
  checkWritable();
  // Checked before the write, so an invalid type leaves the old one and the modified state alone.
  if (!type.isValid()) throw qnError(qncInvalidArgument, "cell type");
  impl->cellType = type;
  setModified();
}

// Null until a block is created, and again once it is destroyed.
qnBlock* qnDesign::getTopBlock() const { return qnDesignIndex::live<qnBlock>(this, impl->topBlock); }

// The first call opens the library's technology for reading and remembers its serial; onUnload
// closes it. If the technology has been unloaded meanwhile, the serial finds nothing and it is
// opened anew.
qnTech* qnDesign::getTech() const {
  if (qnDatabase* held = qnDatabase::findBySerial(impl->techSerial)) return static_cast<qnTech*>(held);
  qnTech* tech = qnTech::open(getLib(), 'r');
  // A failed open stores 0, so the next call tries again.
  impl->techSerial = tech ? tech->getSerial() : 0;
  return tech;
}

// If the named library is open and its technology is loaded, the answer from there is final, even
// when it is null. Only when one of the two is missing does the search turn to this design's own
// technology, which getTech may have to open.
qnConstraintGroup* qnDesign::refindGroup(const qnScalarName& libName, const qnString& name) const {
  if (qnLib* lib = qnLib::find(libName))
    if (qnTech* t = qnTech::find(lib)) return qnConstraintGroup::find(t, name, 1);
  qnTech* tech = getTech();
  return tech ? qnConstraintGroup::find(tech, name) : nullptr;
}

// --- the constraint system's collections ------------------------------------------------------

qnCollection<qnConstraintGroup, qnDesign> qnDesign::getConstraintGroups() const {
  // Hands out the design's own list without a copy, whereas getConstraints below builds a new list
  // on each call.
  return qnCollection<qnConstraintGroup, qnDesign>(&getOwnGroupList());
}

qnCollection<qnConstraint, qnDesign> qnDesign::getConstraints(const qnConstraintDef* def) const {
  // The list is shared with the collection, which keeps it alive after this function returns. A
  // null def lets constraints of every definition through.
  auto list = std::make_shared<qnObjectList>();
  forEachObject([&](qnObject* o) {
    if (qnIsConstraintType(o->getType()) && (!def || static_cast<qnConstraint*>(o)->getDef() == def)) list->append(o);
  });
  return qnCollection<qnConstraint, qnDesign>(std::shared_ptr<const qnObjectList>(list));
}

qnCollection<qnConstraintParam, qnDesign> qnDesign::getConstraintParams() const {
  return qnDesignIndex::byType<qnConstraintParam, qnDesign>(this,
                                                            [](qnUInt4 t) { return t == qncConstraintParamType; });
}

qnCollection<qnValue, qnDesign> qnDesign::getValues() const {
  return qnDesignIndex::byType<qnValue, qnDesign>(this, &qnIsValueType);
}

qnCollection<qnConstraintGroupHeader, qnDesign> qnDesign::getConstraintGroupHeaders() const {
  return qnCollection<qnConstraintGroupHeader, qnDesign>(&getGroupHeaderList());
}

// --- observers ----------------------------------------------------------------------------

void qnRecursionObserver::onDetect(const qnDesign*, const qnDesignArray&) {}

// The default handlers do nothing, so an observer overrides just the events it wants.
void qnRecursionObserver::onBind(const qnRefHeader*, const qnDesign*, const qnDesignArray&) {}

}  // namespace Quillon_4
