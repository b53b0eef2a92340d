// Modules and module objects: creation, look-up, names and members. A
// mirror answers from its block object, a stored module object from what it
// keeps.

#include "qnMirror.h"

namespace Quillon_4 {

namespace {

using M = qnDesignMirror;

// The mirror of a top-level block object of the top module, or null.
template <class T>
T* mirrorOf(const qnBlockObject* b) {
  // Null, a path object and a block object that is not logical all give null, so the result of a
  // look-up that missed can be passed straight in.
  if (!b || M::isPathObject(b) || !M::isLogical(b)) return nullptr;
  return static_cast<T*>(M::modOf(M::occOf(b)));
}

// The create functions in this file turn their names into text here, in the argument list of the
// make call, so an empty name throws before any object exists.
std::string nativeOf(const qnName& name) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a module object needs a name");
  return qnDesignIndex::nativeText(name);
}

// The text is a view, which need not end in a null character, so it is copied into a string before
// init reads it as a C string.
template <class N>
void parseInto(std::string_view text, N& name) {
  name.init(qnNativeNS(), std::string(text).c_str());
}

// Top-level block objects of a kind, in creation order, through `f`.
template <class F>
void forEachTopLevel(const qnDesign* d, bool (*kind)(qnUInt4), F f) {
  // The type is tested before the casts, because the walk also meets objects that are not block
  // objects, such as modules. The kind function must therefore accept block object types alone.
  d->forEachObject([&](qnObject* o) {
    if (kind(o->getType()) && !M::isPathObject(static_cast<qnBlockObject*>(o))) f(static_cast<qnBlockObject*>(o));
  });
}

}  // namespace

// --- the design's side ----------------------------------------------------------------------

qnModule* qnDesign::getTopModule() const { return qnDesignMirror::topModule(this, true); }

qnOccurrence* qnDesign::getTopOccurrence() const { return qnDesignMirror::topOccurrence(this); }

qnCollection<qnModule, qnDesign> qnDesign::getModules() const {
  return qnListOf<qnModule, qnDesign>(qnDesignMirror::of(this).modules);
}

void qnDesign::setTopModule(qnModule* module, int) { qnDesignMirror::setTopModule(this, module); }

// Each check runs before the top module's id is written, so a call that throws leaves the design
// with the top module it had.
void qnDesignMirror::setTopModule(qnDesign* design, qnModule* module) {
  design->checkWritable();
  if (!module || !module->isValid()) throw qnError(qncInvalidArgument, "no module");
  // Ids are per design, so a module of another design could not be recorded here by its id. Its
  // name is fetched just to go into the error.
  if (module->getDesign() != design) {
    qnString name;
    module->getName(qnNativeNS(), name);
    throw qnError(qncForeignDatabase, "module", static_cast<const char*>(name));
  }
  qnMirror& mi = of(design);
  // Naming the present top module again does nothing and does not mark the design as modified. The
  // test stands ahead of the emptiness checks, so this also succeeds while the top module holds
  // module instances of its own.
  if (mi.topModule == module->getId()) return;
  // The mirrors belong to whichever module is the top; what a module holds
  // of its own would need placing anew.
  const qnModule* top = topModule(design, false);
  // A design may have no top module yet, and then there is nothing to move away from.
  if (top && !(top->insts.isEmpty() && top->nets.isEmpty()))
    throw qnError(qncInvalidArgument, "the top module holds module objects of its own");
  // The placedBy test keeps the top module from being the master of a module instance. The archive
  // holds to the same rule and rejects a file in which a module instance has the top module as its
  // master.
  if (!module->insts.isEmpty() || !module->nets.isEmpty() || !module->placedBy.isEmpty())
    throw qnError(qncInvalidArgument, "a new top module must be empty and placed nowhere");
  mi.topModule = module->getId();
  design->setModified();
}

// --- modules --------------------------------------------------------------------------------

qnModule* qnModule::create(qnDesign* design, const qnScalarName& name) {
  if (!design || !design->isValid()) throw qnError(qncInvalidArgument, "no design");
  design->checkWritable();
  const std::string text = nativeOf(name);
  // The duplicate test comes before adopt, so a name already in use leaves no unnamed module
  // behind in the design.
  if (find(design, name)) qnDesignIndex::nameTaken(design, "module", text);
  // From here the design owns the module, and the module has the id under which it is entered in
  // the name index below.
  qnModule* m = design->adopt(std::unique_ptr<qnModule>(new qnModule(design)));
  m->nameId = qnDesignIndex::of(design).names.add(text);
  qnMirror& mi = qnDesignMirror::of(design);
  // The index holds ids under the hash of the name, and find reads the text back through nameId,
  // so nameId is set before the module is entered.
  mi.modulesByName.insert(m->getId(), qnHashText(text));
  mi.modules.append(m);
  design->setModified();
  return m;
}

// Bad input gives null here, where create throws: no design, an invalid design and an empty name
// all count as not found.
qnModule* qnModule::find(const qnDesign* design, const qnScalarName& name) {
  if (!design || !design->isValid() || name.isEmpty()) return nullptr;
  const qnMirror* mi = qnDesignMirror::find(design);
  if (!mi) return nullptr;
  const std::string text = qnDesignIndex::nativeText(name);
  // Two names can share a hash, so each candidate's full text is compared before its id is
  // accepted.
  const qnUInt4 id = mi->modulesByName.find(qnHashText(text), [&](qnUInt4 v) {
    return qnDesignIndex::names(design).view(static_cast<qnModule*>(design->getObject(v))->nameId) == text;
  });
  return qnDesignIndex::at<qnModule>(design, id);
}

void qnModule::getName(qnScalarName& name) const { parseInto(qnDesignIndex::names(this).view(nameId), name); }

void qnModule::getName(const qnNameSpace& ns, qnString& name) const {
  qnDesignIndex::textIn(qnDesignIndex::names(this).view(nameId), ns, name);
}

bool qnModule::isTop() const { return qnDesignMirror::isTopModule(this); }

qnCollection<qnModInst, qnModule> qnModule::getInsts(int) const {
  // A module that is not the top keeps all its instances in its own list, already in the order
  // they were made, so no merge is needed.
  if (!isTop()) return qnListOf<qnModInst, qnModule>(insts);
  // The top block's instances and the module's own module instances, in the
  // order they were made.
  std::vector<qnObject*> out;
  // This is a merge of two lists by rising id, and it needs both to come in creation order. With
  // own instances 5 and 9 and block instances 3 and 7, the result is the mirror of 3, then 5, the
  // mirror of 7, and 9.
  qnIter<qnObject> own(&insts);
  qnObject* next = own.getNext();
  forEachTopLevel(getDesign(), &qnDesignIndex::isInstType, [&](qnBlockObject* b) {
    // The comparison uses the block object's id and not its mirror's, as it is the block object
    // that tells when the instance was made.
    while (next && next->getId() < b->getId()) {
      out.push_back(next);
      next = own.getNext();
    }
    // A block instance that is not logical has no mirror and is left out.
    if (auto* m = mirrorOf<qnModInst>(b)) out.push_back(m);
  });
  // Own instances made after the last block instance have not been reached by the walk and are
  // added here.
  for (; next; next = own.getNext()) out.push_back(next);
  return qnListOf<qnModInst, qnModule>(out);
}

qnCollection<qnModNet, qnModule> qnModule::getNets(int) const {
  // The top module's nets all come from its block, so unlike the instances there is no second list
  // to merge.
  if (!isTop()) return qnListOf<qnModNet, qnModule>(nets);
  std::vector<qnObject*> out;
  forEachTopLevel(getDesign(), &qnDesignIndex::isNetType,
                  [&](qnBlockObject* b) { out.push_back(mirrorOf<qnModNet>(b)); });
  return qnListOf<qnModNet, qnModule>(out);
}

qnCollection<qnModTerm, qnModule> qnModule::getTerms(int) const {
  // Terminals are known for the top module alone, as mirrors of the block's terminals. Another
  // module gives an empty collection.
  if (!isTop()) return qnCollection<qnModTerm, qnModule>();
  std::vector<qnObject*> out;
  forEachTopLevel(getDesign(), &qnDesignIndex::isTermType,
                  [&](qnBlockObject* b) { out.push_back(mirrorOf<qnModTerm>(b)); });
  return qnListOf<qnModTerm, qnModule>(out);
}

// --- module objects -------------------------------------------------------------------------

qnModule* qnModObject::getModule() const { return qnDesignMirror::moduleOf(this); }

bool qnModObject::isModBitNet() const { return qnDesignMirror::isModNetType(getType()); }

// --- instances ------------------------------------------------------------------------------

qnModInst* qnModInst::find(const qnModule* module, const qnSimpleName& name) {
  if (!module || !module->isValid() || name.isEmpty()) return nullptr;
  const std::string text = qnDesignIndex::nativeText(name);
  // The flag picks the kind to look for: false for instances, true for nets. The cast to the
  // instance class depends on it.
  if (qnModObject* m = qnDesignMirror::findInModule(module, false, text)) return static_cast<qnModInst*>(m);
  if (!module->isTop()) return nullptr;
  const qnDesign* d = module->getDesign();
  // The block's name index also holds instances that belong to paths below the top. mirrorOf turns
  // such a hit into null, so a path's name does not find an instance of the top module.
  return mirrorOf<qnModInst>(
      qnDesignIndex::at<qnInst>(d, qnDesignIndex::findByName(d, &qnDesign::Impl::instsByName, text)));
}

void qnModInst::getName(qnSimpleName& name) const { qnDesignIndex::parse(qnDesignMirror::nameText(this), name); }

void qnModInst::getName(const qnNameSpace& ns, qnString& name) const {
  qnDesignIndex::textIn(qnDesignMirror::nameText(this), ns, name);
}

bool qnModInst::isModDesignInst() const { return qnDesignMirror::isModDesignInstType(getType()); }

// A module instance is bound while its master module is alive. A design instance is bound when one
// of its block instances can give the master design.
bool qnModInst::isBound() const {
  if (!isModDesignInst()) return getMasterModule() != nullptr;
  return static_cast<const qnModDesignInst*>(this)->getMaster() != nullptr;
}

// For an instance of a design, the master module is the top module of the master design, so the
// answer crosses into another design. It is null while the instance is unbound.
qnModule* qnModInst::getMasterModule() const {
  if (!isModDesignInst()) return static_cast<const qnModModuleInst*>(this)->getMasterModule();
  qnDesign* master = static_cast<const qnModDesignInst*>(this)->getMaster();
  return master ? master->getTopModule() : nullptr;
}

qnCollection<qnModInstTerm, qnModInst> qnModInst::getInstTerms(int) const {
  // Module instances carry no connections, so they give an empty collection.
  if (!isModDesignInst()) return qnCollection<qnModInstTerm, qnModInst>();
  if (!qnDesignMirror::isMirror(this))
    return qnListOf<qnModInstTerm, qnModInst>(qnDesignMirror::instData(const_cast<qnModInst*>(this)).instTerms);
  // In a mirror, ref is the id of its block object, while in a stored net or instance it is the id
  // of its name. It may be looked up as an object only after the isMirror test above.
  auto* inst = qnLive<qnInst>(this, ref);
  if (!inst) return qnCollection<qnModInstTerm, qnModInst>();
  // Nothing is copied from the block: the block instance's own chain is walked and each instance
  // terminal is exchanged for its mirror.
  return qnMapChain<qnModInstTerm, qnModInst, qnDesignIndex::InstInstTerms>(this, qnDesignIndex::instTermsOf(inst),
                                                                            &mirrorOf<qnModInstTerm>);
}

qnCollection<qnOccInst, qnModInst> qnModInst::getOccInsts(const qnOccurrence* occurrence) const {
  return qnListOf<qnOccInst, qnModInst>(qnDesignMirror::occurrencesOf(this, occurrence));
}

namespace {

// A design instance's block instance: its own (a mirror), else that of its
// first occurrence.
qnInst* blockInstOf(const qnModInst* i) {
  // Occurrences with no block object are passed over. An instance in a module that is placed
  // nowhere has no occurrence to ask, so the result is null.
  for (qnOccObject* o : qnDesignMirror::occurrencesOf(i, nullptr))
    if (auto* b = static_cast<qnInst*>(qnDesignMirror::blockOf(o))) return b;
  return nullptr;
}

}  // namespace

// Each use defines two overloads. The first asks the block instance if this is a mirror, or the
// stored master row if not, and gives an empty name once a mirror's block instance is gone. The
// second calls the first and converts the result to the name space, so the two cannot disagree.
#define QN_MASTER_NAME(getter, member)                                        \
  void qnModDesignInst::getter(qnScalarName& name) const {                    \
    if (qnDesignMirror::isMirror(this)) {                                     \
      if (auto* inst = qnLive<qnInst>(this, ref)) return inst->getter(name);  \
      name = qnScalarName();                                                  \
      return;                                                                 \
    }                                                                         \
    name = qnDesignMirror::masterOf(this).member;                             \
  }                                                                           \
  void qnModDesignInst::getter(const qnNameSpace& ns, qnString& name) const { \
    qnScalarName n;                                                           \
    getter(n);                                                                \
    n.get(ns, name);                                                          \
  }
QN_MASTER_NAME(getLibName, lib)
QN_MASTER_NAME(getCellName, cell)
QN_MASTER_NAME(getViewName, view)
#undef QN_MASTER_NAME

void qnModDesignInst::getParams(qnParamArray& params) const {
  // A stored instance keeps its own parameters, so they can be read even if its module is placed
  // nowhere.
  if (!qnDesignMirror::isMirror(this)) {
    params = qnDesignMirror::instData(const_cast<qnModDesignInst*>(this)).params;
    return;
  }
  // A mirror keeps no parameters and asks its block instance. If that is gone, the caller's array
  // is emptied and not left with old contents.
  if (auto* inst = qnLive<qnInst>(this, ref))
    inst->getParams(params);
  else
    params = qnParamArray();
}

// Stored instances and mirrors alike go through a block instance. A stored instance without one
// therefore has no master here, although its library, cell and view names can still be read.
qnDesign* qnModDesignInst::getMaster() const {
  qnInst* inst = blockInstOf(this);
  return inst ? inst->getMaster() : nullptr;
}

qnModScalarInst* qnModScalarInst::create(qnModule* module, const qnScalarName& name, const qnScalarName& lib,
                                         const qnScalarName& cell, const qnScalarName& view,
                                         const qnParamArray* params) {
  // The false asks for a scalar instance and the true in the vector-bit version for a bit. The
  // cast of the result relies on that flag, so the two must be changed together.
  return static_cast<qnModScalarInst*>(
      qnDesignMirror::makeDesignInst(module, nativeOf(name), false, lib, cell, view, params));
}

qnModScalarInst* qnModScalarInst::find(const qnModule* module, const qnScalarName& name) {
  qnModInst* i = qnModInst::find(module, name);
  // The look-up finds any instance of that name, including a module instance, so the type is
  // checked before the cast and a mismatch counts as not found.
  return i && i->getType() == qncModScalarInstType ? static_cast<qnModScalarInst*>(i) : nullptr;
}

void qnModScalarInst::getName(qnScalarName& name) const { parseInto(qnDesignMirror::nameText(this), name); }

qnModVectorInstBit* qnModVectorInstBit::create(qnModule* module, const qnScalarName& baseName, qnUInt4 index,
                                               const qnScalarName& lib, const qnScalarName& cell,
                                               const qnScalarName& view, const qnParamArray* params) {
  // Base name and index are joined into one bit name, and that text is what the instance is kept
  // under. The index has no field of its own.
  return static_cast<qnModVectorInstBit*>(qnDesignMirror::makeDesignInst(
      module, nativeOf(qnVectorBitName(baseName, index)), true, lib, cell, view, params));
}

qnModVectorInstBit* qnModVectorInstBit::find(const qnModule* module, const qnScalarName& baseName, qnUInt4 index) {
  // An empty base is turned away before a bit name is built from it, as the joined name would no
  // longer show that the base was missing.
  if (baseName.isEmpty()) return nullptr;
  qnModInst* i = qnModInst::find(module, qnVectorBitName(baseName, index));
  return i && i->getType() == qncModVectorInstBitType ? static_cast<qnModVectorInstBit*>(i) : nullptr;
}

void qnModVectorInstBit::getName(qnVectorBitName& name) const { parseInto(qnDesignMirror::nameText(this), name); }

// The index is read back out of the name, so it always agrees with the name.
qnUInt4 qnModVectorInstBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

// The master is held as an id, so a master that is gone gives null and not a stale pointer.
qnModule* qnModModuleInst::getMasterModule() const { return qnLive<qnModule>(this, masterId); }

// The parent receives the new instance and the master is the module it places. Both have the same
// type, so the compiler will not notice if they are swapped.
qnModModuleScalarInst* qnModModuleScalarInst::create(qnModule* parent, qnModule* master, const qnScalarName& name) {
  return static_cast<qnModModuleScalarInst*>(qnDesignMirror::makeModuleInst(parent, master, nativeOf(name), false));
}

void qnModModuleScalarInst::getName(qnScalarName& name) const { parseInto(qnDesignMirror::nameText(this), name); }

qnModModuleVectorInstBit* qnModModuleVectorInstBit::create(qnModule* parent, qnModule* master,
                                                           const qnScalarName& baseName, qnUInt4 index) {
  return static_cast<qnModModuleVectorInstBit*>(
      qnDesignMirror::makeModuleInst(parent, master, nativeOf(qnVectorBitName(baseName, index)), true));
}

void qnModModuleVectorInstBit::getName(qnVectorBitName& name) const { parseInto(qnDesignMirror::nameText(this), name); }

qnUInt4 qnModModuleVectorInstBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

// --- nets -----------------------------------------------------------------------------------

qnModNet* qnModNet::create(qnModule* module, const qnName& name, qnSigType sigType, bool isGlobal) {
  // The name's kind decides the class of net. Names that stand for more than one bit fall to the
  // default and throw, because a module net is a single bit.
  switch (name.getType()) {
    case qncScalarNameType:
      return qnModScalarNet::create(module, qnScalarName(name), sigType, isGlobal);
    case qncVectorBitNameType:
      return qnDesignMirror::makeNet(module, nativeOf(name), true, sigType, isGlobal);
    default:
      throw qnError(qncInvalidArgument, "a net is named by a scalar or vector-bit name");
  }
}

qnModNet* qnModNet::find(const qnModule* module, const qnName& name) {
  if (!module || !module->isValid() || name.isEmpty()) return nullptr;
  const std::string text = qnDesignIndex::nativeText(name);
  // Stored nets are tried first. If none matches and the module is the top, the block's nets are
  // searched by name and the mirror of the hit is returned.
  if (qnModObject* m = qnDesignMirror::findInModule(module, true, text)) return static_cast<qnModNet*>(m);
  if (!module->isTop()) return nullptr;
  const qnDesign* d = module->getDesign();
  return mirrorOf<qnModNet>(
      qnDesignIndex::at<qnNet>(d, qnDesignIndex::findByName(d, &qnDesign::Impl::netsByName, text)));
}

void qnModNet::getName(qnName& name) const {
  // A mirror takes its name from the block net, so renaming that net shows up here without any
  // update of the mirror.
  if (qnDesignMirror::isMirror(this)) {
    if (auto* net = qnLive<qnNet>(this, ref)) return net->getName(name);
  }
  qnDesignIndex::parse(qnDesignMirror::nameText(this), name);
}

void qnModNet::getName(const qnNameSpace& ns, qnString& name) const {
  if (qnDesignMirror::isMirror(this)) {
    if (auto* net = qnLive<qnNet>(this, ref)) return net->getName(ns, name);
  }
  qnDesignIndex::textIn(qnDesignMirror::nameText(this), ns, name);
}

qnSigType qnModNet::getSigType() const {
  if (qnDesignMirror::isMirror(this)) {
    auto* net = qnLive<qnNet>(this, ref);
    // A mirror whose block net is gone reports the signal type, so callers get a valid value in
    // either case.
    return net ? net->getSigType() : qnSigType(qncSignalSigType);
  }
  // A stored net packs its signal type into the upper four bits of flags, so flags of 0x30 give
  // type 3. The global bit shares the same byte.
  return qnSigType(qnSigTypeEnum(flags >> 4));
}

bool qnModNet::isGlobal() const {
  if (qnDesignMirror::isMirror(this)) {
    auto* net = qnLive<qnNet>(this, ref);
    return net && net->isGlobal();
  }
  return (flags & globalBit) != 0;
}

qnCollection<qnModTerm, qnModNet> qnModNet::getTerms(int) const {
  // A stored net takes the same way out as a mirror whose block net is gone: neither has
  // terminals, because terminals belong to the top block.
  auto* net = qnDesignMirror::isMirror(this) ? qnLive<qnNet>(this, ref) : nullptr;
  if (!net) return qnCollection<qnModTerm, qnModNet>();
  return qnMapChain<qnModTerm, qnModNet, qnDesignIndex::NetTerms>(this, qnDesignIndex::termsOf(net),
                                                                  &mirrorOf<qnModTerm>);
}

qnCollection<qnModInstTerm, qnModNet> qnModNet::getInstTerms(int) const {
  // A stored net lists its own connections, while a mirror walks the block net's chain and
  // exchanges each instance terminal for its mirror.
  if (!qnDesignMirror::isMirror(this))
    return qnListOf<qnModInstTerm, qnModNet>(qnDesignMirror::netData(const_cast<qnModNet*>(this)).instTerms);
  auto* net = qnLive<qnNet>(this, ref);
  if (!net) return qnCollection<qnModInstTerm, qnModNet>();
  return qnMapChain<qnModInstTerm, qnModNet, qnDesignIndex::NetInstTerms>(this, qnDesignIndex::instTermsOfNet(net),
                                                                          &mirrorOf<qnModInstTerm>);
}

qnCollection<qnOccNet, qnModNet> qnModNet::getOccNets(const qnOccurrence* occurrence) const {
  return qnListOf<qnOccNet, qnModNet>(qnDesignMirror::occurrencesOf(this, occurrence));
}

qnCollection<qnModBitNet, qnModBitNet> qnModBitNet::getEquivalentNets() const {
  std::vector<qnObject*> out;
  // Equivalence is known from the block alone, so a stored net gives an empty collection.
  if (qnDesignMirror::isMirror(this))
    if (auto* net = qnLive<qnBitNet>(this, ref)) {
      qnIter<qnBitNet> it(net->getEquivalentNets());
      while (qnBitNet* n = it.getNext()) out.push_back(mirrorOf<qnModBitNet>(n));
    }
  return qnListOf<qnModBitNet, qnModBitNet>(out);
}

qnModScalarNet* qnModScalarNet::create(qnModule* module, const qnScalarName& name, qnSigType sigType, bool isGlobal) {
  return static_cast<qnModScalarNet*>(qnDesignMirror::makeNet(module, nativeOf(name), false, sigType, isGlobal));
}

qnModScalarNet* qnModScalarNet::find(const qnModule* module, const qnScalarName& name) {
  qnModNet* n = qnModNet::find(module, name);
  // A bus bit can be found by the same look-up, so the type decides whether the cast is allowed.
  return n && n->getType() == qncModScalarNetType ? static_cast<qnModScalarNet*>(n) : nullptr;
}

void qnModScalarNet::getName(qnScalarName& name) const {
  qnString text;
  // The call names the base class because this overload hides it. The text is written and parsed
  // in the same native name space, so the name comes back unchanged.
  qnModNet::getName(qnNativeNS(), text);
  name.init(qnNativeNS(), text);
}

qnModBusNetBit* qnModBusNetBit::create(qnModule* module, const qnScalarName& baseName, qnUInt4 index, qnSigType sigType,
                                       bool isGlobal) {
  return static_cast<qnModBusNetBit*>(
      qnDesignMirror::makeNet(module, nativeOf(qnVectorBitName(baseName, index)), true, sigType, isGlobal));
}

qnModBusNetBit* qnModBusNetBit::find(const qnModule* module, const qnScalarName& baseName, qnUInt4 index) {
  if (baseName.isEmpty()) return nullptr;
  qnModNet* n = qnModNet::find(module, qnVectorBitName(baseName, index));
  return n && n->getType() == qncModBusNetBitType ? static_cast<qnModBusNetBit*>(n) : nullptr;
}

void qnModBusNetBit::getName(qnVectorBitName& name) const {
  qnName n;
  // The base class fills a general name, which is then narrowed to a bit name. That holds because
  // a net of this class has a vector-bit name.
  qnModNet::getName(n);
  name = qnVectorBitName(n);
}

qnUInt4 qnModBusNetBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

// --- terminals ------------------------------------------------------------------------------

void qnModTerm::getName(qnName& name) const {
  // Module terminals exist as mirrors only, so there is no isMirror test here or in the getters
  // below. Each of them has just to cover a block terminal that is gone.
  if (auto* t = qnLive<qnTerm>(this, ref))
    t->getName(name);
  else
    name = qnName();
}

void qnModTerm::getName(const qnNameSpace& ns, qnString& name) const {
  if (auto* t = qnLive<qnTerm>(this, ref))
    t->getName(ns, name);
  else
    name = qnString();
}

qnTermType qnModTerm::getTermType() const {
  auto* t = qnLive<qnTerm>(this, ref);
  // Input is the answer when the block terminal is gone, so a caller cannot tell that case from a
  // real input by this value.
  return t ? t->getTermType() : qnTermType(qncInputTermType);
}

qnModNet* qnModTerm::getNet(int) const {
  auto* t = qnLive<qnTerm>(this, ref);
  // An unconnected terminal has a null net, which mirrorOf passes on as null.
  return t ? mirrorOf<qnModNet>(t->getNet()) : nullptr;
}

qnUInt4 qnModTerm::getPosition() const {
  auto* t = qnLive<qnTerm>(this, ref);
  // The largest 32-bit value means that there is no position, as it does in getTermPosition below.
  return t ? t->getPosition() : 0xFFFFFFFFu;
}

void qnModScalarTerm::getName(qnScalarName& name) const {
  qnString text;
  qnModTerm::getName(qnNativeNS(), text);
  name.init(qnNativeNS(), text);
}

void qnModBusTermBit::getName(qnVectorBitName& name) const {
  qnName n;
  qnModTerm::getName(n);
  name = qnVectorBitName(n);
}

qnUInt4 qnModBusTermBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

// --- instance terminals ---------------------------------------------------------------------

namespace {

// The block instance terminal: its own (a mirror), else that of the first
// occurrence.
qnInstTerm* blockInstTermOf(const qnModInstTerm* it) {
  // This serves the questions that need a real terminal, its name and the terminal itself. As with
  // instances, occurrences without a block object are passed over.
  for (qnOccObject* o : qnDesignMirror::occurrencesOf(it, nullptr))
    if (auto* b = static_cast<qnInstTerm*>(qnDesignMirror::blockOf(o))) return b;
  return nullptr;
}

}  // namespace

qnModNet* qnModInstTerm::getNet(int) const {
  // A stored connection keeps the id of its net. A mirror keeps nothing of its own, so it follows
  // the block instance terminal to its net and returns that net's mirror.
  if (!qnDesignMirror::isMirror(this))
    return qnLive<qnModNet>(this, qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this)).netId);
  auto* it = qnLive<qnInstTerm>(this, ref);
  return it ? mirrorOf<qnModNet>(it->getNet()) : nullptr;
}

qnModInst* qnModInstTerm::getInst() const {
  if (!qnDesignMirror::isMirror(this))
    return qnLive<qnModInst>(this, qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this)).instId);
  auto* it = qnLive<qnInstTerm>(this, ref);
  return it ? mirrorOf<qnModInst>(it->getInst()) : nullptr;
}

bool qnModInstTerm::usesTermPosition() const {
  if (!qnDesignMirror::isMirror(this)) return qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this)).byPosition;
  auto* it = qnLive<qnInstTerm>(this, ref);
  return it && it->usesTermPosition();
}

qnUInt4 qnModInstTerm::getTermPosition() const {
  if (!qnDesignMirror::isMirror(this)) {
    const qnModInstTermData& d = qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this));
    // termRef has two meanings: a position if byPosition is set, otherwise the id of a name. It is
    // handed out as a position in the first case only.
    return d.byPosition ? d.termRef : 0xFFFFFFFFu;
  }
  auto* it = qnLive<qnInstTerm>(this, ref);
  return it ? it->getTermPosition() : 0xFFFFFFFFu;
}

void qnModInstTerm::getTermName(const qnNameSpace& ns, qnString& name) const {
  // The block instance terminal is asked first, even for a stored connection, because it can look
  // at the master and the stored data cannot.
  if (qnInstTerm* it = blockInstTermOf(this)) return it->getTermName(ns, name);
  name = qnString();
  if (qnDesignMirror::isMirror(this)) return;
  const qnModInstTermData& d = qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this));
  // Without a block terminal, a connection made by name still knows that name. One made by
  // position has only a number, so the name stays empty.
  if (!d.byPosition) qnDesignIndex::textIn(qnDesignIndex::names(this).view(d.termRef), ns, name);
}

void qnModInstTerm::getTermName(qnName& name) const {
  if (qnInstTerm* it = blockInstTermOf(this)) return it->getTermName(name);
  name = qnName();
  if (qnDesignMirror::isMirror(this)) return;
  const qnModInstTermData& d = qnDesignMirror::instTermData(const_cast<qnModInstTerm*>(this));
  if (!d.byPosition) qnDesignIndex::parse(qnDesignIndex::names(this).view(d.termRef), name);
}

qnTerm* qnModInstTerm::getTerm() const {
  // A stored connection in a module placed nowhere has no block terminal, and so no terminal
  // either.
  qnInstTerm* it = blockInstTermOf(this);
  return it ? it->getTerm() : nullptr;
}

}  // namespace Quillon_4
