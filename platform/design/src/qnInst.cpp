// Instances and instance terminals.

#include "qnMirror.h"
#include "qnPcells.h"

#include "qnDesignPlacement.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// The setters call this ahead of their first write, so an error from checkWritable leaves the
// object with its old values.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

// Comes last, once the fields hold their new values. setMaster, addToNet and removeFromNet return
// before it when there is nothing to do, so a call without effect does not mark the design
// modified.
void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

// --- placing figures ------------------------------------------------------------------------

qnDesign* qnRef::getMaster() const {
  // The figure keeps no pointer to its master: it asks its header each time, so a reference
  // without a header gives null here and false from isBound.
  qnRefHeader* h = getRefHeader();
  return h ? h->getMaster() : nullptr;
}

bool qnRef::isBound() const {
  qnRefHeader* h = getRefHeader();
  return h && h->isBound();
}

void qnRef::setTransform(const qnTransform& t) {
  changing(this);
  x = t.xOffset();
  y = t.yOffset();
  orient = qnUInt1(qnOrientEnum(t.getOrient()));
  changed(this);
}

void qnRef::setOrigin(const qnPoint& origin) {
  changing(this);
  x = origin.x();
  y = origin.y();
  changed(this);
}

void qnRef::setOrient(qnOrient o) {
  changing(this);
  orient = qnUInt1(qnOrientEnum(o));
  changed(this);
}

void qnRef::moveBy(const qnTransform& transform) {
  // The whole result is worked out in a separate transform before any field is written, because
  // the new origin and the new orientation both depend on the old ones.
  qnTransform moved;
  getTransform().concat(transform, moved);
  x = moved.xOffset();
  y = moved.yOffset();
  orient = qnUInt1(qnOrientEnum(moved.getOrient()));
}

// --- instances ------------------------------------------------------------------------------

struct qnDesignInsts {
  // The common path of every instance creation here. All arguments and names are checked before
  // the object is made, so a refused call leaves no half-made instance in the indexes or on a
  // header.
  template <class T>
  static T* make(qnBlock* block, const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                 std::string_view text, const qnTransform& transform, const qnParamArray* params,
                 qnBlockDomainVisibility visibility, qnPlacementStatus status) {
    qnDesign* design = qnDesignIndex::designOf(block);
    if (!visibility.isValid() || !status.isValid()) throw qnError(qncInvalidArgument, "instance attributes");
    if (lib.isEmpty() || cell.isEmpty() || view.isEmpty())
      throw qnError(qncInvalidArgument, "an instance needs a master library, cell and view");
    // Hashed once and used twice: for the search for a duplicate here and for the entry made in
    // instsByName at the end.
    const std::size_t hash = qnHashText(text);
    if (qnDesignIndex::findByName(design, &qnDesign::Impl::instsByName, text, hash))
      qnDesignIndex::nameTaken(design, "instance", text);
    // A module instance in the top module has no block instance, so the search in instsByName
    // cannot see it. This second check keeps the two from sharing a name.
    qnDesignMirror::checkTopInstName(design, text);
    T* made = qnDesignIndex::make<T>(design, int(visibility));
    qnInst* inst = made;
    qnDesign::Impl& impl = qnDesignIndex::of(design);
    inst->nameId = impl.names.add(text);
    inst->x = transform.xOffset();
    inst->y = transform.yOffset();
    inst->orient = qnUInt1(qnOrientEnum(transform.getOrient()));
    inst->attr1 = qnUInt1(status.getValue());
    // Instances join a header found by master names and then by parameters, so the parameters must
    // be given here and not only stored below: they decide which header the instance joins.
    qnDesignIndex::joinInstHeader(
        inst, qnDesignIndex::headerWithParams(qnDesignIndex::instHeaderFor(design, lib, cell, view), params));
    // Only a non-empty array gets an entry. getParams reads a missing entry as an empty array, so
    // null and empty parameters come out the same.
    if (params && params->getNumElements()) impl.instParams[inst->getId()] = *params;
    qnDesignIndex::addToIndex(inst, &qnDesign::Impl::instsByName, hash);
    design->setModified();
    return made;
  }
  static std::string_view text(const qnInst* i) { return qnDesignIndex::names(i).view(i->nameId); }
  static qnInstHeader* header(const qnInst* i) { return qnDesignIndex::at<qnInstHeader>(i, i->headerId); }
};

// Takes the finished name text instead of a name object, which lets the mirror make instances
// named by a path such as "a/b/u1". The instance starts with a default transform and no placement
// status.
qnInst* qnDesignIndex::makeInstNamed(qnBlock* block, std::string_view text, bool bit, const qnScalarName& lib,
                                     const qnScalarName& cell, const qnScalarName& view, const qnParamArray* params,
                                     qnBlockDomainVisibility visibility) {
  if (bit)
    return qnDesignInsts::make<qnVectorInstBit>(block, lib, cell, view, text, qnTransform(), params, visibility,
                                                qncNonePlacementStatus);
  return qnDesignInsts::make<qnScalarInst>(block, lib, cell, view, text, qnTransform(), params, visibility,
                                           qncNonePlacementStatus);
}

qnScalarInst* qnScalarInst::create(qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                                   const qnScalarName& view, const qnScalarName& name, const qnTransform& transform,
                                   const qnParamArray* params, qnBlockDomainVisibility visibility,
                                   qnPlacementStatus status) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "an instance needs a name");
  // Names are kept as text of the native name space, so whatever name object comes in is converted
  // first. The searches convert the same way, and the two must agree for a name to be found again.
  return qnDesignInsts::make<qnScalarInst>(block, lib, cell, view, qnDesignIndex::nativeText(name), transform, params,
                                           visibility, status);
}

qnScalarInst* qnScalarInst::create(qnBlock* block, const qnDesign* master, const qnScalarName& name,
                                   const qnTransform& transform, const qnParamArray* params,
                                   qnBlockDomainVisibility visibility, qnPlacementStatus status) {
  if (!master || !master->isValid()) throw qnError(qncInvalidArgument, "no master design");
  // Only the three names of the master are taken from the design. The instance is then made by
  // names like in the other overload, and keeps no link to the design object passed in.
  qnScalarName lib, cell, view;
  master->getLibName(lib);
  master->getCellName(cell);
  master->getViewName(view);
  return create(block, lib, cell, view, name, transform, params, visibility, status);
}

qnVectorInstBit* qnVectorInstBit::create(qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                                         const qnScalarName& view, const qnScalarName& baseName, qnUInt4 index,
                                         const qnTransform& transform, const qnParamArray* params,
                                         qnBlockDomainVisibility visibility, qnPlacementStatus status) {
  if (baseName.isEmpty()) throw qnError(qncInvalidArgument, "an instance needs a name");
  // Base name and index are joined into one name text, which is all that is stored. getBitIndex
  // gets the index back by parsing that text.
  return qnDesignInsts::make<qnVectorInstBit>(block, lib, cell, view,
                                              qnDesignIndex::nativeText(qnVectorBitName(baseName, index)), transform,
                                              params, visibility, status);
}

qnInst* qnInst::find(const qnBlock* block, const qnName& name) {
  // A search with a missing or invalid block or an empty name is answered with null, where the
  // create functions throw for an empty name.
  if (!block || !block->isValid() || name.isEmpty()) return nullptr;
  const qnUInt4 id =
      qnDesignIndex::findByName(block->getDesign(), &qnDesign::Impl::instsByName, qnDesignIndex::nativeText(name));
  return qnDesignIndex::at<qnInst>(block, id);
}

qnScalarInst* qnScalarInst::find(const qnBlock* block, const qnScalarName& name) {
  qnInst* i = qnInst::find(block, name);
  // Scalar instances and vector bits share one name index, so the type has to be tested before the
  // cast.
  return i && i->getType() == qncScalarInstType ? static_cast<qnScalarInst*>(i) : nullptr;
}

void qnInst::getName(qnName& name) const { qnDesignIndex::parse(qnDesignInsts::text(this), name); }

void qnInst::getName(const qnNameSpace& ns, qnString& name) const {
  qnDesignIndex::textIn(qnDesignInsts::text(this), ns, name);
}

void qnScalarInst::getName(qnScalarName& name) const {
  // The stored text is a string_view, which need not end in a zero byte, while init takes a C
  // string. The temporary string supplies the terminator and lives until the call is over.
  name.init(qnNativeNS(), std::string(qnDesignInsts::text(this)).c_str());
}

void qnVectorInstBit::getName(qnVectorBitName& name) const {
  name.init(qnNativeNS(), std::string(qnDesignInsts::text(this)).c_str());
}

qnUInt4 qnVectorInstBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

void qnInst::getLibName(qnScalarName& name) const { qnDesignInsts::header(this)->getLibName(name); }

void qnInst::getLibName(const qnNameSpace& ns, qnString& name) const {
  qnDesignInsts::header(this)->getLibName(ns, name);
}

void qnInst::getCellName(qnScalarName& name) const { qnDesignInsts::header(this)->getCellName(name); }

void qnInst::getCellName(const qnNameSpace& ns, qnString& name) const {
  qnDesignInsts::header(this)->getCellName(ns, name);
}

void qnInst::getViewName(qnScalarName& name) const { qnDesignInsts::header(this)->getViewName(name); }

void qnInst::getViewName(const qnNameSpace& ns, qnString& name) const {
  qnDesignInsts::header(this)->getViewName(ns, name);
}

void qnInst::setMaster(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view) {
  changing(this);
  if (lib.isEmpty() || cell.isEmpty() || view.isEmpty())
    throw qnError(qncInvalidArgument, "an instance needs a master library, cell and view");
  // The parameters stay with the instance when its master changes. They are read first because
  // they help to choose the new header: the same cell with other parameters is a different header.
  qnParamArray params;
  getParams(params);
  qnRefHeader* to =
      qnDesignIndex::headerWithParams(qnDesignIndex::instHeaderFor(getDesign(), lib, cell, view), &params);
  // The same master with the same parameters leads back to the current header, and then nothing is
  // changed or marked.
  if (to->getId() == headerId) return;
  // The instance leaves the old header while headerId still names it, and joins the new one after
  // that. Swapping the two calls would lose the header to leave.
  qnDesignIndex::leaveInstHeader(this);
  qnDesignIndex::joinInstHeader(this, to);
  changed(this);
}

qnInstHeader* qnInst::getHeader() const { return qnDesignIndex::live<qnInstHeader>(this, headerId); }

qnRefHeader* qnInst::getRefHeader() const { return getHeader(); }

void qnInst::setPlacementStatus(qnPlacementStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "placement status");
  // The attr fields mean different things by class: in an instance attr1 holds the placement
  // status and attr2 the source, while in an instance terminal attr1 holds the route method and
  // attr2 the by-position bit.
  attr1 = qnUInt1(status.getValue());
  changed(this);
}

void qnInst::setPriority(int p) {
  changing(this);
  priority = p;
  changed(this);
}

void qnInst::setSource(qnSource s) {
  changing(this);
  if (!s.isValid()) throw qnError(qncInvalidArgument, "source");
  attr2 = qnUInt2(s.getValue());
  changed(this);
}

void qnInst::getParams(qnParamArray& params) const {
  // Parameters live in a map of the design, keyed by instance id, so an instance without
  // parameters costs no space for them.
  const auto& map = qnDesignIndex::of(this).instParams;
  auto it = map.find(getId());
  params = it == map.end() ? qnParamArray() : it->second;
}

qnCollection<qnInstTerm, qnInst> qnInst::getInstTerms(int) const {
  return qnDesignIndex::byChain<qnInstTerm, qnInst, qnDesignIndex::InstInstTerms>(this, instTerms, &qnDesignIndex::any);
}

qnCollection<qnBlockage, qnInst> qnInst::getBlockagesOwnedBy() const {
  const auto& map = qnDesignIndex::of(this).ownedBlockages;
  auto it = map.find(getId());
  // An instance that owns no blockage has no entry in the map, and a default-made collection is
  // returned for it.
  if (it == map.end()) return qnCollection<qnBlockage, qnInst>();
  return qnDesignIndex::byIds<qnBlockage, qnInst>(this, it->second);
}

void qnInst::getBBox(qnBox& box) const {
  qnDesign* master = getMaster();
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) {
    // Without a master or its top block the extent is unknown, so the box shrinks to the origin
    // point: an instance at (5, 7) gives a box from (5, 7) to (5, 7).
    box = qnBox(getOrigin(), getOrigin());
    return;
  }
  // The box comes in the master's coordinates first and is then moved and turned into those of the
  // design that holds the instance.
  top->getBBox(box);
  box.transform(getTransform());
}

void qnInst::onDestroy() {
  // The mirror is told first, while the instance still has its name, header and terminals. The
  // steps after it take these away one by one, and the base class hook comes last.
  qnDesignMirror::blockObjectGoes(this);
  qnDesign::Impl& impl = qnDesignIndex::of(this);
  qnDesignIndex::InstInstTerms::forEach(*getOwnerDatabase(), instTerms, [](qnInstTerm* it) { it->destroy(); });
  auto owned = impl.ownedBlockages.find(getId());
  if (owned != impl.ownedBlockages.end()) {
    // The ids are copied because destroying a blockage may change the owner's list while the loop
    // runs. For the same reason the entry is erased by key afterwards and not through the iterator
    // found before.
    const std::vector<qnUInt4> ids = owned->second;
    for (qnUInt4 id : ids)
      if (auto* b = qnDesignIndex::live<qnBlockage>(this, id)) b->destroy();
    impl.ownedBlockages.erase(getId());
  }
  impl.instParams.erase(getId());
  qnDesignClusters::leave(this);
  qnDesignIndex::leaveInstHeader(this);
  // The index entry is found through the name, so the instance must still have its nameId at this
  // point.
  qnDesignIndex::removeFromIndex(this, &qnDesign::Impl::instsByName);
  qnDesignIndex::dropDisplays(this);
  qnConnFig::onDestroy();
}

// --- instance terminals ---------------------------------------------------------------------

qnInstTerm* qnDesignIndex::instTermByName(const qnInst* inst, qnUInt4 nameId) {
  // Id 0 stands for a name that the design does not hold, so no terminal can have it. This lets
  // callers pass on the result of findTermName without a test.
  if (!nameId) return nullptr;
  const qnDatabase* db = inst->getOwnerDatabase();
  // One index serves all instances of the design. The hash only narrows the search, so the match
  // compares both the instance and the name id. Terminals made by position are not entered here.
  const qnUInt4 id = of(inst).instTermsByName.find(hashOfInstTerm(inst, nameId), [&](qnUInt4 v) {
    const auto* it = static_cast<const qnInstTerm*>(db->getObject(v));
    return it->instId == inst->getId() && it->termRef == nameId;
  });
  return at<qnInstTerm>(inst, id);
}

std::size_t qnDesignIndex::hashOfInstTerm(const qnInstTerm* it) {
  return hashOfInstTerm(at<qnInst>(it, it->instId), it->termRef);
}

void qnDesignIndex::indexInstTerm(qnInstTerm* it) {
  // A long run means the instance's window is crowded: it widens, and its
  // terminals move (each widening doubles it at least, so moves stay linear).
  constexpr std::size_t longRun = 32;
  // The terminal is entered under the old spread first. It must already be in the instance's list,
  // since the widening below moves just what it finds there; a terminal left out would stay under
  // a hash that is no longer asked for.
  qnIdIndex& index = of(it).instTermsByName;
  if (index.insert(it->getId(), hashOfInstTerm(it)) <= longRun) return;
  auto* inst = at<qnInst>(it, it->instId);
  // At the greatest spread a long run is accepted: the search still works, it only takes more
  // steps.
  if (inst->termSpread == maxTermSpread) return;
  std::vector<qnInstTerm*> named;
  InstInstTerms::forEach(*inst->getOwnerDatabase(), inst->instTerms, [&](qnInstTerm* t) {
    if (!t->usesTermPosition()) named.push_back(t);
  });
  // Entries have to be erased with the hash they were entered under, so all of them go before
  // termSpread changes and return after it.
  for (qnInstTerm* t : named) index.erase(t->getId(), hashOfInstTerm(inst, t->termRef));
  // The spread grows by at least one step, and further when the number of terminals asks for it:
  // with 40 named terminals the spread for 80 is used if that is larger.
  inst->termSpread = std::max<qnUInt1>(qnUInt1(inst->termSpread + 1), termSpreadFor(2 * named.size()));
  for (qnInstTerm* t : named) index.insert(t->getId(), hashOfInstTerm(inst, t->termRef));
}

void qnDesignIndex::unindexInstTerm(qnInstTerm* it) { of(it).instTermsByName.erase(it->getId(), hashOfInstTerm(it)); }

struct qnDesignInstTerms {
  static qnInstTerm* byName(const qnInst* inst, qnUInt4 nameId) { return qnDesignIndex::instTermByName(inst, nameId); }
  // Walks the terminals made by position (none for most instances).
  template <class F>
  static qnInstTerm* scan(const qnInst* inst, F match) {
    qnInstTerm* found = nullptr;
    // The flag is set when a terminal is made by position. While it is clear, a search by position
    // costs nothing, however many named terminals the instance has.
    if (!inst->hasPositionTerms) return found;
    qnDesignIndex::InstInstTerms::forEach(*inst->getOwnerDatabase(), inst->instTerms, [&](qnInstTerm* it) {
      // forEach runs to the end of the list, so the test of found keeps the first match and skips
      // the calls of match after it.
      if (!found && match(it)) found = it;
    });
    return found;
  }
  static qnInstTerm* make(qnNet* net, qnInst* inst, bool byPosition, qnUInt4 termRef,
                          qnBlockDomainVisibility visibility) {
    if (!inst || !inst->isValid()) throw qnError(qncInvalidArgument, "an instance terminal needs an instance");
    qnDesign* design = inst->getDesign();
    design->checkWritable();
    if (!visibility.isValid()) throw qnError(qncInvalidArgument, "visibility");
    qnDesignIndex::checkSame(inst, net, "net");
    if (byPosition) {
      // Terminals by position are compared with one another only, since termRef is a position in
      // them and a name id in the others. The number 3 can stand for both.
      if (scan(inst, [&](qnInstTerm* it) { return it->usesTermPosition() && it->termRef == termRef; }))
        qnDesignIndex::nameTaken(inst, "instance terminal at position", std::to_string(termRef));
    } else if (byName(inst, termRef)) {
      qnDesignIndex::nameTaken(inst, "instance terminal", qnDesignIndex::names(inst).view(termRef));
    }
    auto* it = qnDesignIndex::make<qnInstTerm>(design, int(visibility));
    it->instId = inst->getId();
    it->termRef = termRef;
    if (byPosition) {
      it->attr2 = qnInstTerm::byPositionBit;
      inst->hasPositionTerms = 1;
    }
    // Joining the instance's list comes before indexing, because indexInstTerm may move all named
    // terminals of the list to new places and the new one must be among them.
    qnDesignIndex::InstInstTerms::append(*design, inst->instTerms, it);
    if (net) qnDesignIndex::instTermJoinsNet(it, net);
    if (!byPosition) index(it);
    design->setModified();
    return it;
  }
  static void index(qnInstTerm* it) { qnDesignIndex::indexInstTerm(it); }
  static void unindex(qnInstTerm* it) { qnDesignIndex::unindexInstTerm(it); }
  // The terminal's name as its own design keeps it.
  static std::string_view termText(const qnTerm* term) { return qnDesignIndex::names(term).view(term->nameId); }
};

qnInstTerm* qnInstTerm::create(qnNet* net, qnInst* inst, const qnTerm* term, qnBlockDomainVisibility visibility) {
  if (!term || !term->isValid()) throw qnError(qncInvalidArgument, "no terminal");
  if (!inst || !inst->isValid()) throw qnError(qncInvalidArgument, "an instance terminal needs an instance");
  // A name id is valid only in its own design. The terminal belongs to the master, so its name
  // travels as text and gets an id in the design of the instance.
  const qnUInt4 nameId = qnDesignIndex::termNameId(inst->getDesign(), qnDesignInstTerms::termText(term));
  return qnDesignInstTerms::make(net, inst, false, nameId, visibility);
}

qnInstTerm* qnInstTerm::create(qnNet* net, qnInst* inst, qnUInt4 termPosition, qnBlockDomainVisibility visibility) {
  // The position is not compared with the master's terminals, so it can be given while the master
  // is not bound. getTerm returns null for a position past the end.
  return qnDesignInstTerms::make(net, inst, true, termPosition, visibility);
}

qnInstTerm* qnInstTerm::create(qnNet* net, qnInst* inst, const qnName& termName, qnBlockDomainVisibility visibility) {
  if (termName.isEmpty()) throw qnError(qncInvalidArgument, "no terminal name");
  if (!inst || !inst->isValid()) throw qnError(qncInvalidArgument, "an instance terminal needs an instance");
  const qnUInt4 nameId = qnDesignIndex::termNameId(inst->getDesign(), qnDesignIndex::nativeText(termName));
  return qnDesignInstTerms::make(net, inst, false, nameId, visibility);
}

qnInstTerm* qnInstTerm::find(const qnInst* inst, const qnTerm* term) {
  if (!inst || !inst->isValid() || !term || !term->isValid()) return nullptr;
  const std::string_view text = qnDesignInstTerms::termText(term);
  // The index by name is asked first. Only if it has nothing are the terminals made by position
  // resolved through the master, one after the other, and compared with the wanted one.
  if (qnInstTerm* it = qnDesignInstTerms::byName(inst, qnDesignIndex::findTermName(inst->getDesign(), text))) return it;
  return qnDesignInstTerms::scan(inst, [&](qnInstTerm* it) { return it->usesTermPosition() && it->getTerm() == term; });
}

qnInstTerm* qnInstTerm::find(const qnInst* inst, qnUInt4 termPosition) {
  if (!inst || !inst->isValid()) return nullptr;
  if (qnInstTerm* it = qnDesignInstTerms::scan(
          inst, [&](qnInstTerm* it) { return it->usesTermPosition() && it->termRef == termPosition; }))
    return it;
  // Else the one made by the name of the master's terminal at that position.
  qnDesign* master = inst->getMaster();
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) return nullptr;
  // The table holds terminal ids, with the position as the subscript. With 4 entries, position 3
  // is the last one that can be found and position 4 gives null.
  const std::vector<qnUInt4>& byPosition = qnDesignIndex::termPositions(master);
  const qnTerm* term = termPosition < byPosition.size() ? qnDesignIndex::at<qnTerm>(top, byPosition[termPosition]) : nullptr;
  if (!term) return nullptr;
  return qnDesignInstTerms::byName(
      inst, qnDesignIndex::findTermName(inst->getDesign(), qnDesignInstTerms::termText(term)));
}

qnInstTerm* qnInstTerm::find(const qnInst* inst, const qnName& termName) {
  if (!inst || !inst->isValid() || termName.isEmpty()) return nullptr;
  const std::string text = qnDesignIndex::nativeText(termName);
  if (qnInstTerm* it = qnDesignInstTerms::byName(inst, qnDesignIndex::findTermName(inst->getDesign(), text))) return it;
  return qnDesignInstTerms::scan(inst, [&](qnInstTerm* it) {
    const qnTerm* t = it->usesTermPosition() ? it->getTerm() : nullptr;
    return t && qnDesignInstTerms::termText(t) == std::string_view(text);
  });
}

qnNet* qnInstTerm::getNet(int) const { return qnDesignIndex::live<qnNet>(this, netId); }

void qnInstTerm::addToNet(qnNet* net) {
  changing(this);
  if (!net) throw qnError(qncInvalidArgument, "no net");
  qnDesignIndex::checkSame(this, net, "net");
  if (netId == net->getId()) return;
  qnDesignIndex::instTermJoinsNet(this, net);
  changed(this);
}

void qnInstTerm::removeFromNet() {
  changing(this);
  // Taking an unconnected terminal off its net is allowed and changes nothing.
  if (!netId) return;
  qnDesignIndex::instTermLeavesNet(this);
  changed(this);
}

qnInst* qnInstTerm::getInst() const { return qnDesignIndex::live<qnInst>(this, instId); }

// Resolved anew at each call through the instance's master, so the answer follows setMaster. It is
// null while the master, its top block or the terminal in it is missing.
qnTerm* qnInstTerm::getTerm() const {
  const qnInst* inst = getInst();
  qnDesign* master = inst ? inst->getMaster() : nullptr;
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) return nullptr;
  if (usesTermPosition()) {
    const std::vector<qnUInt4>& byPosition = qnDesignIndex::termPositions(master);
    return termRef < byPosition.size() ? qnDesignIndex::at<qnTerm>(top, byPosition[termRef]) : nullptr;
  }
  // Name ids of the two designs are unrelated, so the text kept in this design is looked up in the
  // master's own index.
  const qnUInt4 id =
      qnDesignIndex::findByName(master, &qnDesign::Impl::termsByName, qnDesignIndex::names(this).view(termRef));
  return qnDesignIndex::at<qnTerm>(top, id);
}

void qnInstTerm::getTermName(const qnNameSpace& ns, qnString& name) const {
  // A terminal made by name can tell its name without a master. One made by position has to reach
  // the master's terminal, and gives an empty name when it cannot.
  if (!usesTermPosition()) {
    qnDesignIndex::textIn(qnDesignIndex::names(this).view(termRef), ns, name);
    return;
  }
  const qnTerm* t = getTerm();
  if (t)
    t->getName(ns, name);
  else
    name = qnString();
}

void qnInstTerm::getTermName(qnName& name) const {
  if (!usesTermPosition()) {
    qnDesignIndex::parse(qnDesignIndex::names(this).view(termRef), name);
    return;
  }
  const qnTerm* t = getTerm();
  if (t)
    t->getName(name);
  else
    name = qnName();
}

void qnInstTerm::setRouteMethod(qnRouteMethod method) {
  changing(this);
  if (!method.isValid()) throw qnError(qncInvalidArgument, "route method");
  attr1 = qnUInt1(method.getValue());
  changed(this);
}

void qnInstTerm::onDestroy() {
  qnDesignMirror::blockObjectGoes(this);
  qnDesignIndex::instTermLeavesNet(this);
  // The terminal is taken off the instance's list before its index entry is erased. Both need
  // instId, and the hash of the entry needs termRef too, so neither field is cleared here.
  if (auto* inst = qnDesignIndex::at<qnInst>(this, instId))
    qnDesignIndex::InstInstTerms::remove(*getOwnerDatabase(), qnDesignIndex::instTermsOf(inst), this);
  if (!usesTermPosition()) qnDesignInstTerms::unindex(this);
  qnBlockObject::onDestroy();
}

}  // namespace Quillon_4
