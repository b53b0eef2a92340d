// Occurrences and occurrence objects: the block objects' way in, and what
// an occurrence object answers (most of it from its block object).

#include "qnMirror.h"

namespace Quillon_4 {

namespace {

using M = qnDesignMirror;

// The cast is unchecked: T must be the occurrence class that matches the kind of block object
// passed in.
template <class T>
T* occ(const qnBlockObject* b) {
  return static_cast<T*>(M::occOf(b));
}

// The way back from an occurrence object to its block object. The cast is unchecked here too, and
// callers test the result for null before using it.
template <class T>
T* block(const qnOccObject* o) {
  return static_cast<T*>(M::blockOf(o));
}

// The path name of an occurrence object below the top: its block object's
// name; the top-level ones are named like their block objects too.
template <class B>
void pathNameOf(const B* b, qnName& name) {
  // With no block object the caller's name is reset, so an old value can't be taken for the
  // answer.
  if (b)
    b->getName(name);
  else
    name = qnName();
}

template <class B>
void pathNameOf(const B* b, const qnNameSpace& ns, qnString& name) {
  if (b)
    b->getName(ns, name);
  else
    name = qnString();
}

}  // namespace

// --- the block objects' side ----------------------------------------------------------------

qnOccNet* qnNet::getOccNet() const { return occ<qnOccNet>(this); }

qnOccTerm* qnTerm::getOccTerm() const { return occ<qnOccTerm>(this); }

qnOccInst* qnInst::getOccInst() const { return occ<qnOccInst>(this); }

qnOccInstTerm* qnInstTerm::getOccInstTerm() const { return occ<qnOccInstTerm>(this); }

// --- occurrences ----------------------------------------------------------------------------

qnOccInst* qnOccurrence::getOccInst() const { return qnLive<qnOccInst>(this, occInstId); }

qnModule* qnOccurrence::getModule() const {
  // A zero occInstId marks the top occurrence. Its module is asked of the mirror by design, while
  // lower occurrences keep theirs in moduleId.
  if (!occInstId) return M::topModule(getDesign(), true);
  return qnLive<qnModule>(this, moduleId);
}

namespace {

// The members of an occurrence below the top, in the order of the module's
// lists.
template <class T>
std::vector<qnObject*> membersOf(const qnOccurrence* o, const qnObjectList& list,
                                 const std::unordered_map<qnUInt4, qnUInt4>& members) {
  // The map leads from a module member's id to the id of its occurrence object. Walking the list
  // and looking up in the map keeps the module's order, which an unordered map can't give. With
  // list ids 4, 7, 9 and a map of 9 to 31 and 4 to 30, the result is objects 30 and 31; member 7
  // is skipped.
  std::vector<qnObject*> out;
  qnIter<qnObject> it(&list);
  while (qnObject* m = it.getNext()) {
    auto found = members.find(m->getId());
    if (found != members.end()) out.push_back(qnLive<T>(o, found->second));
  }
  return out;
}

// Visits the block objects of one kind that belong to the top level, leaving out path objects,
// which stand for things deeper down. The kind test comes first because the cast to qnBlockObject
// holds only for objects that pass it. Each call walks the whole design.
template <class F>
void forEachTopLevel(const qnDesign* d, bool (*kind)(qnUInt4), F f) {
  d->forEachObject([&](qnObject* o) {
    if (kind(o->getType()) && !M::isPathObject(static_cast<qnBlockObject*>(o))) f(static_cast<qnBlockObject*>(o));
  });
}

}  // namespace

qnCollection<qnOccInst, qnOccurrence> qnOccurrence::getInsts(int) const {
  qnModule* m = getModule();
  // Below the top, the module's own members are the whole answer; the merge that follows is for
  // the top occurrence alone.
  if (occInstId) return qnListOf<qnOccInst, qnOccurrence>(m ? M::occMembers(this, m, false) : std::vector<qnObject*>());
  // The top block's instances and the top module's module instances, in the
  // order they were made.
  std::vector<qnObject*> own = m ? M::occMembers(this, m, false) : std::vector<qnObject*>();
  std::vector<qnObject*> out;
  std::size_t next = 0;
  // Merge key: the id of the module instance behind an occurrence, compared with the ids of block
  // instances. Module instances 3 and 8 with block instances 5 and 6 come out as 3, 5, 6, 8. Both
  // sequences must run in rising id order for this to work, and whatever is left in own after the
  // walk is added at the end.
  auto sourceId = [&](qnObject* o) { return static_cast<qnOccInst*>(o)->getModInst()->getId(); };
  forEachTopLevel(getDesign(), &qnDesignIndex::isInstType, [&](qnBlockObject* b) {
    while (next < own.size() && sourceId(own[next]) < b->getId()) out.push_back(own[next++]);
    out.push_back(M::occOf(b));
  });
  while (next < own.size()) out.push_back(own[next++]);
  return qnListOf<qnOccInst, qnOccurrence>(out);
}

// Below the top the nets come from the module's list. At the top they come from the block's nets
// alone, with no merge like the one in getInsts.
qnCollection<qnOccNet, qnOccurrence> qnOccurrence::getNets(int) const {
  if (occInstId) {
    qnModule* m = getModule();
    return qnListOf<qnOccNet, qnOccurrence>(m ? M::occMembers(this, m, true) : std::vector<qnObject*>());
  }
  std::vector<qnObject*> out;
  forEachTopLevel(getDesign(), &qnDesignIndex::isNetType, [&](qnBlockObject* b) { out.push_back(M::occOf(b)); });
  return qnListOf<qnOccNet, qnOccurrence>(out);
}

qnCollection<qnOccTerm, qnOccurrence> qnOccurrence::getTerms(int) const {
  // Only the top occurrence lists terminals; a lower one answers with an empty collection.
  if (occInstId) return qnCollection<qnOccTerm, qnOccurrence>();
  std::vector<qnObject*> out;
  forEachTopLevel(getDesign(), &qnDesignIndex::isTermType, [&](qnBlockObject* b) { out.push_back(M::occOf(b)); });
  return qnListOf<qnOccTerm, qnOccurrence>(out);
}

// The flag picks the module's net list or its instance list. The element type stays qnObject
// because both kinds pass through here, and callers wrap the result in a typed collection.
std::vector<qnObject*> qnDesignMirror::occMembers(const qnOccurrence* o, const qnModule* m, bool nets) {
  return membersOf<qnObject>(o, nets ? m->nets : m->insts, o->members);
}

// --- occurrence objects ---------------------------------------------------------------------

qnOccurrence* qnOccObject::getOccurrence() const { return M::parentOf(this); }

bool qnOccObject::isOccBitNet() const { return getType() == qncOccScalarNetType || getType() == qncOccBusNetBitType; }

// --- instances ------------------------------------------------------------------------------

void qnOccInst::getName(qnSimpleName& name) const {
  // An occurrence below the top takes its local name from its module instance. This has to be
  // tried before the block instance, whose name is the full path there.
  if (auto* m = qnLive<qnModInst>(this, modId); m && M::isPathOcc(this)) return m->getName(name);
  if (qnInst* i = getInst()) {
    // The block instance gives a general name, which is then narrowed to the simple name asked
    // for.
    qnName n;
    i->getName(n);
    name = qnSimpleName(n);
    return;
  }
  name = qnSimpleName();
}

void qnOccInst::getName(const qnNameSpace& ns, qnString& name) const {
  // Same precedence as in the overload above, so both forms name the same thing.
  if (auto* m = qnLive<qnModInst>(this, modId); m && M::isPathOcc(this)) return m->getName(ns, name);
  pathNameOf(getInst(), ns, name);
}

// Goes through the text form in the native name space and parses it, so the rules for building a
// path live in one place, the overload below.
void qnOccInst::getPathName(qnName& name) const {
  qnString text;
  getPathName(qnNativeNS(), text);
  qnDesignIndex::parse(std::string_view(text, text.getLength()), name);
}

void qnOccInst::getPathName(const qnNameSpace& ns, qnString& name) const {
  if (qnInst* i = getInst()) return i->getName(ns, name);
  // A module instance: the names from the top down to it.
  auto* c = qnLive<qnOccurrence>(this, blockId);
  // The prefix ends with a separator that isn't part of the name, so the last character is cut:
  // six characters give the first five. An empty prefix needs the separate case, because its size
  // minus one would wrap round to a huge count.
  const std::string prefix = M::pathPrefix(c);
  qnDesignIndex::textIn(std::string_view(prefix).substr(0, prefix.empty() ? 0 : prefix.size() - 1), ns, name);
}

qnInst* qnOccInst::getInst() const { return block<qnInst>(this); }

qnModInst* qnOccInst::getModInst() const { return static_cast<qnModInst*>(M::modOf(this)); }

// For a module instance, blockId holds the id of the occurrence it opens into. The type test keeps
// that reading away from design instances.
qnOccurrence* qnOccInst::getMasterOccurrence(int) const {
  return M::isOccModuleInstType(getType()) ? qnLive<qnOccurrence>(this, blockId) : nullptr;
}

bool qnOccInst::isOccDesignInst() const { return !M::isOccModuleInstType(getType()); }

// Being bound means two things: a module instance needs a live master occurrence, while a design
// instance needs a block instance whose master is found.
bool qnOccInst::isBound() const {
  if (!isOccDesignInst()) return getMasterOccurrence() != nullptr;
  qnInst* i = getInst();
  return i && i->getMaster() != nullptr;
}

// Follows the block instance's chain and turns each instance terminal into its occurrence. Without
// a block instance, as for a module instance, the collection is empty.
qnCollection<qnOccInstTerm, qnOccInst> qnOccInst::getInstTerms(int) const {
  qnInst* i = getInst();
  if (!i) return qnCollection<qnOccInstTerm, qnOccInst>();
  return qnMapChain<qnOccInstTerm, qnOccInst, qnDesignIndex::InstInstTerms>(this, qnDesignIndex::instTermsOf(i),
                                                                            &M::occOf);
}

// The getter's name is used twice, for the method defined and for the one called on the block
// instance, so it must exist under the same name in both classes. Without an instance the string
// is cleared.
#define QN_OCC_MASTER_NAME(getter)                                            \
  void qnOccDesignInst::getter(const qnNameSpace& ns, qnString& name) const { \
    if (qnInst* i = getInst())                                                \
      i->getter(ns, name);                                                    \
    else                                                                      \
      name = qnString();                                                      \
  }
QN_OCC_MASTER_NAME(getLibName)
QN_OCC_MASTER_NAME(getCellName)
QN_OCC_MASTER_NAME(getViewName)
#undef QN_OCC_MASTER_NAME

qnDesign* qnOccDesignInst::getMaster() const {
  qnInst* i = getInst();
  // Null may mean that there is no block instance or that the instance has no master; isBound
  // doesn't tell them apart either.
  return i ? i->getMaster() : nullptr;
}

// Zero is also the answer when the block instance is missing, so it doesn't prove that this is bit
// 0. The cast relies on this class standing only for vector instance bits.
qnUInt4 qnOccVectorInstBit::getBitIndex() const {
  auto* i = static_cast<qnVectorInstBit*>(getInst());
  return i ? i->getBitIndex() : 0;
}

// Reads the module side, unlike qnOccVectorInstBit, because a module instance has no block
// instance to ask.
qnUInt4 qnOccModuleVectorInstBit::getBitIndex() const {
  auto* j = static_cast<qnModModuleVectorInstBit*>(getModInst());
  return j ? j->getBitIndex() : 0;
}

// --- nets -----------------------------------------------------------------------------------

void qnOccNet::getName(qnName& name) const {
  // As for instances, the local name below the top is the module net's, and the block net answers
  // otherwise.
  if (auto* m = qnLive<qnModNet>(this, modId); m && M::isPathOcc(this)) return m->getName(name);
  pathNameOf(getNet(), name);
}

void qnOccNet::getName(const qnNameSpace& ns, qnString& name) const {
  if (auto* m = qnLive<qnModNet>(this, modId); m && M::isPathOcc(this)) return m->getName(ns, name);
  pathNameOf(getNet(), ns, name);
}

// The module net is left out on purpose: below the top the block net's name is the path, while
// getName gives just the local part.
void qnOccNet::getPathName(qnName& name) const { pathNameOf(getNet(), name); }

void qnOccNet::getPathName(const qnNameSpace& ns, qnString& name) const { pathNameOf(getNet(), ns, name); }

qnNet* qnOccNet::getNet() const { return block<qnNet>(this); }

qnModNet* qnOccNet::getModNet() const { return static_cast<qnModNet*>(M::modOf(this)); }

// Falls back to the plain signal type when there is no block net.
qnSigType qnOccNet::getSigType() const {
  qnNet* n = getNet();
  return n ? n->getSigType() : qnSigType(qncSignalSigType);
}

bool qnOccNet::isGlobal() const {
  qnNet* n = getNet();
  return n && n->isGlobal();
}

qnCollection<qnOccTerm, qnOccNet> qnOccNet::getTerms(int) const {
  qnNet* n = getNet();
  if (!n) return qnCollection<qnOccTerm, qnOccNet>();
  return qnMapChain<qnOccTerm, qnOccNet, qnDesignIndex::NetTerms>(this, qnDesignIndex::termsOf(n), &M::occOf);
}

qnCollection<qnOccInstTerm, qnOccNet> qnOccNet::getInstTerms(int) const {
  qnNet* n = getNet();
  if (!n) return qnCollection<qnOccInstTerm, qnOccNet>();
  return qnMapChain<qnOccInstTerm, qnOccNet, qnDesignIndex::NetInstTerms>(this, qnDesignIndex::instTermsOfNet(n),
                                                                          &M::occOf);
}

// Equivalence is kept between block nets alone. This maps their result, so nets equivalent through
// their terminals are included as well. The list is filled at the call and doesn't follow later
// changes.
qnCollection<qnOccBitNet, qnOccBitNet> qnOccBitNet::getEquivalentNets() const {
  std::vector<qnObject*> out;
  if (auto* n = static_cast<qnBitNet*>(getNet())) {
    qnIter<qnBitNet> it(n->getEquivalentNets());
    while (qnBitNet* e = it.getNext()) out.push_back(M::occOf(e));
  }
  return qnListOf<qnOccBitNet, qnOccBitNet>(out);
}

qnUInt4 qnOccBusNetBit::getBitIndex() const {
  auto* n = static_cast<qnBusNetBit*>(getNet());
  return n ? n->getBitIndex() : 0;
}

// --- terminals ------------------------------------------------------------------------------

void qnOccTerm::getName(qnName& name) const { pathNameOf(getTerm(), name); }

void qnOccTerm::getName(const qnNameSpace& ns, qnString& name) const { pathNameOf(getTerm(), ns, name); }

qnTerm* qnOccTerm::getTerm() const { return block<qnTerm>(this); }

qnModTerm* qnOccTerm::getModTerm() const { return static_cast<qnModTerm*>(M::modOf(this)); }

qnTermType qnOccTerm::getTermType() const {
  qnTerm* t = getTerm();
  return t ? t->getTermType() : qnTermType(qncInputTermType);
}

// Takes the long way round: from this occurrence to the block terminal, to its net, and back to
// that net's occurrence. Connections are thus read from the block objects rather than kept a
// second time here.
qnOccNet* qnOccTerm::getNet(int) const {
  qnTerm* t = getTerm();
  return t ? occ<qnOccNet>(t->getNet()) : nullptr;
}

qnUInt4 qnOccTerm::getPosition() const {
  qnTerm* t = getTerm();
  // All bits set stands for "no position", since 0 is a possible position.
  return t ? t->getPosition() : 0xFFFFFFFFu;
}

qnUInt4 qnOccBusTermBit::getBitIndex() const {
  auto* t = static_cast<qnBusTermBit*>(getTerm());
  return t ? t->getBitIndex() : 0;
}

// --- instance terminals ---------------------------------------------------------------------

qnInstTerm* qnOccInstTerm::getInstTerm() const { return block<qnInstTerm>(this); }

qnModInstTerm* qnOccInstTerm::getModInstTerm() const { return static_cast<qnModInstTerm*>(M::modOf(this)); }

qnOccNet* qnOccInstTerm::getNet(int) const {
  qnInstTerm* it = getInstTerm();
  return it ? occ<qnOccNet>(it->getNet()) : nullptr;
}

// Uses the same detour as getNet: the block instance terminal knows its instance, and that
// instance leads to the occurrence.
qnOccInst* qnOccInstTerm::getInst() const {
  qnInstTerm* it = getInstTerm();
  return it ? occ<qnOccInst>(it->getInst()) : nullptr;
}

void qnOccInstTerm::getTermName(const qnNameSpace& ns, qnString& name) const {
  if (qnInstTerm* it = getInstTerm())
    it->getTermName(ns, name);
  else
    name = qnString();
}

void qnOccInstTerm::getTermName(qnName& name) const {
  if (qnInstTerm* it = getInstTerm())
    it->getTermName(name);
  else
    name = qnName();
}

bool qnOccInstTerm::usesTermPosition() const {
  qnInstTerm* it = getInstTerm();
  return it && it->usesTermPosition();
}

// Returns the same "no position" value as qnOccTerm::getPosition when the block object is missing.
// usesTermPosition answers false in that case.
qnUInt4 qnOccInstTerm::getTermPosition() const {
  qnInstTerm* it = getInstTerm();
  return it ? it->getTermPosition() : 0xFFFFFFFFu;
}

qnTerm* qnOccInstTerm::getTerm(bool bind) const {
  qnInstTerm* it = getInstTerm();
  if (!it) return nullptr;
  // Without binding, only a master bound already answers.
  if (!bind) {
    // The flag isn't passed on to the block instance terminal, so the test has to be made before
    // its getTerm is called. An unbound instance then gives null without that call.
    qnInst* inst = it->getInst();
    if (!inst || !inst->isBound()) return nullptr;
  }
  return it->getTerm();
}

}  // namespace Quillon_4
