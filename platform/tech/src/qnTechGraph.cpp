// References between technologies, their headers, the graph, and the
// technology's collections over it.

#include "qnTechImpl.h"

#include <algorithm>

namespace Quillon_4 {

// Starts at 1 while the copy in each qnTech::Impl starts at 0, so a new technology's graph counts
// as stale and is built on first use. One counter serves all technologies, because a changed
// reference can alter the graph of any technology that leads to it.
qnUInt8 qnTechIndex::graphEpoch = 1;
qnUInt8 qnTechIndex::layerEpoch = 1;

// Throws for null, for an object without a database and for one whose database is not a
// technology, so the cast at the end is covered and callers need not test the result.
qnTech* qnTechIndex::techOf(const qnObject* object) {
  if (!object) throw qnError(qncInvalidArgument, "no technology");
  qnObject* db = object->getDatabase();
  if (!db || db->getType() != qncTechType) throw qnError(qncInvalidArgument, "not an object of a technology");
  return static_cast<qnTech*>(db);
}

void qnTechIndex::nameTaken(const qnTech* tech, const char* kind, const qnString& name) {
  tech->throwNameTaken(kind, name);
  // Not reached: the compiler cannot tell that the virtual call throws.
  throw qnError(qncInvalidArgument, "name taken");
}

// The reference points into the technology's own cache. A later call after an epoch change clears
// and refills that vector, so a caller that must outlast such a change has to copy it.
const std::vector<const qnTech*>& qnTechIndex::graph(const qnTech* tech) {
  qnTech::Impl& impl = of(tech);
  // Equal epochs mean no reference was bound or released since the list was built, so it still
  // holds.
  if (impl.graphEpoch == graphEpoch) return impl.graph;
  std::vector<const qnTech*>& out = impl.graph;
  out.clear();
  // Depth-first in reference order, every technology once.
  std::vector<const qnTech*> stack{tech};
  // If A refers to B and C, and B to D, A is popped first and pushes C, then B; B pushes D. The
  // result is A, B, D, C, with the starting technology in front.
  while (!stack.empty()) {
    const qnTech* t = stack.back();
    stack.pop_back();
    // A technology reachable by two paths can be on the stack twice. The first pop fixes its place
    // and later ones are dropped, which also ends the walk if references form a loop.
    if (std::find(out.begin(), out.end(), t) != out.end()) continue;
    out.push_back(t);
    const qnObjectList& refs = of(t).refHeaders;
    // Pushed from last to first so that the first reference is popped first. The test happens
    // before the decrement, so the unsigned counter works for an empty list too.
    for (qnUInt4 i = refs.getCount(); i-- > 0;) {
      // A header whose technology is not open yields null and adds nothing to the graph.
      if (qnTech* ref = static_cast<const qnTechHeader*>(refs.get(i))->getRefTech()) stack.push_back(ref);
    }
  }
  impl.graphEpoch = graphEpoch;
  return out;
}

qnConstraintGroup* qnTechIndex::foundry(const qnTech* tech) {
  qnTech::Impl& impl = of(tech);
  // The cached group is used while it is valid; after it was destroyed the next call replaces the
  // pointer.
  if (impl.foundry && impl.foundry->isValid()) return impl.foundry;
  // Exists in every mode: made with the technology, and again when it went.
  impl.foundry = const_cast<qnTech*>(tech)->getReservedGroup(tech, qncFoundryConstraintGroupDefType, true, true);
  return impl.foundry;
}

// --- headers ----------------------------------------------------------------------------------

qnTechHeader::qnTechHeader(qnTech* owner, const qnScalarName& refLib, qnTech* refTech, bool usedInIn)
    : qnTechObject(qncTechHeaderType, owner),
      refLibName(refLib),
      refSerial(refTech ? refTech->getSerial() : 0),
      usedIn(usedInIn) {}

// A header keeps a serial number, not a pointer, so the technology is looked up anew on each call.
// Callers must expect null, for instance after release has set the serial to 0.
qnTech* qnTechHeader::getRefTech() const {
  if (!isValid()) return nullptr;
  return static_cast<qnTech*>(qnDatabase::findBySerial(refSerial));
}

// The owner adopts the header and the chosen list just points to it. The graph epoch is left
// alone: callers that add a reference move it themselves, and used-in headers play no part in the
// graph.
qnTechHeader* qnTechIndex::makeHeader(qnTech* owner, const qnScalarName& libName, qnTech* ref, bool usedIn) {
  auto* h = owner->adopt(std::unique_ptr<qnTechHeader>(new qnTechHeader(owner, libName, ref, usedIn)));
  (usedIn ? of(owner).usedIn : of(owner).refHeaders).append(h);
  return h;
}

namespace {

// The referenced technology forgets the header that names `user`; the
// header itself stays an object of the referenced technology, which may be
// open read-only, until that one is unloaded.
void unlinkUsedIn(qnTech* ref, const qnTech* user) {
  // Takes out one matching header and returns at once, so the iterator is not used after the list
  // changed.
  qnObjectList& list = qnTechIndex::of(ref).usedIn;
  qnIter<qnTechHeader> it(&list);
  while (qnTechHeader* h = it.getNext())
    if (h->getRefTech() == user) {
      list.remove(h);
      return;
    }
}

}  // namespace

// The technology is fetched before the serial is cleared, since the lookup needs it. Clearing it
// then keeps a second release of this header from closing the technology again.
void qnTechIndex::release(qnTechHeader* header) {
  qnTech* ref = header->getRefTech();
  header->refSerial = 0;
  if (!ref) return;
  unlinkUsedIn(ref, header->getTech());
  ++graphEpoch;
  // Closing comes last because unlinkUsedIn still works on the referenced technology's list, and
  // this close gives up the hold taken by openAs in setRefs.
  ref->close();
}

// A used-in header holds nothing open and just leaves its list. A reference header first lets its
// technology go, which also removes the matching entry on the other side.
void qnTechHeader::onDestroy() {
  qnTech::Impl& impl = qnTechIndex::of(getTech());
  if (usedIn) {
    impl.usedIn.remove(this);
  } else {
    qnTechIndex::release(this);
    impl.refHeaders.remove(this);
  }
  qnTechObject::onDestroy();
}

// Writes both directions: if A refers to B, A gets a reference header for B and B a used-in header
// for A. With a null ref just the name is recorded. The technology is not opened here; the caller
// must already hold it, as setRefs does.
void qnTechIndex::bindRef(qnTech* tech, const qnScalarName& libName, qnTech* ref) {
  makeHeader(tech, libName, ref, false);
  if (ref) {
    qnScalarName user;
    tech->getLibName(user);
    makeHeader(ref, user, tech, true);
  }
  ++graphEpoch;
}

// The headers stay in the list with their library names but are no longer bound, so the names of
// the references survive the release.
void qnTechIndex::releaseRefs(qnTech* tech) {
  qnIter<qnTechHeader> it(&of(tech).refHeaders);
  while (qnTechHeader* h = it.getNext()) release(h);
  ++graphEpoch;
}

void qnTechIndex::rebuildUsedIn(qnTech* tech) {
  of(tech).usedIn.clear();
  // There is no list to restore from, so the reference headers of all open technologies are
  // searched for ones that resolve to this technology.
  qnIter<qnTech> techs(qnTech::getOpenTechs());
  while (qnTech* user = techs.getNext()) {
    qnIter<qnTechHeader> it(&of(user).refHeaders);
    while (qnTechHeader* h = it.getNext())
      if (h->getRefTech() == tech) {
        qnScalarName name;
        user->getLibName(name);
        makeHeader(tech, name, user, true);
      }
  }
}

// --- references ----------------------------------------------------------------------------

void qnTech::setRefs(const qnTechArray& refs) {
  // All checks run before anything is opened or destroyed, so a refused list leaves the old
  // references in place.
  qnTechIndex::checkWritable(this);
  for (qnTech* r : refs) {
    if (!r || !r->isValid()) throw qnError(qncInvalidArgument, "a reference is no open technology");
    const std::vector<const qnTech*>& g = qnTechIndex::graph(r);
    // The new reference must not lead back here. If B already refers to A, the graph of B is B, A,
    // and making A refer to B throws qncTechRefCycle.
    if (r == this || std::find(g.begin(), g.end(), this) != g.end()) {
      qnString lib;
      getLibName(qnNativeNS(), lib);
      throw qnTechError(qncTechRefCycle, static_cast<const char*>(lib));
    }
  }
  // Each new reference is held before the old ones are let go, so a
  // technology in both lists stays open.
  for (qnTech* r : refs) openAs(r->getLib(), 'r');
  // Destroying a header runs its onDestroy, which closes the old reference. Thanks to the opens
  // above, a technology that is also in the new list keeps one hold.
  qnIter<qnTechHeader> old(&impl->refHeaders);
  while (qnTechHeader* h = old.getNext()) h->destroy();
  // The order of the array becomes the order of the headers, and with it the order in which graph
  // lookups find things.
  for (qnTech* r : refs) {
    qnScalarName name;
    r->getLibName(name);
    qnTechIndex::bindRef(this, name, r);
  }
  setModified();
  // Comes last because detect reads the graph, which must already contain the new references.
  qnTechConflicts::detect(this);
}

void qnTech::getRefs(qnTechArray& out) const {
  out = qnTechArray();
  qnIter<qnTechHeader> it(&impl->refHeaders);
  // Headers without an open technology are left out, so this can give fewer entries than
  // getTechHeaders.
  while (qnTechHeader* h = it.getNext())
    if (qnTech* t = h->getRefTech()) out.append(t);
}

qnCollection<qnTechHeader, qnTech> qnTech::getTechHeaders() const {
  return qnCollection<qnTechHeader, qnTech>(&impl->refHeaders);
}

void qnTech::getTechHeaders(qnTechHeaderArray& out) const {
  out = qnTechHeaderArray();
  qnIter<qnTechHeader> it(&impl->refHeaders);
  while (qnTechHeader* h = it.getNext()) out.append(h);
}

qnCollection<qnTechHeader, qnTech> qnTech::getUsedIn() const {
  return qnCollection<qnTechHeader, qnTech>(&impl->usedIn);
}

void qnTech::getGraph(qnTechArray& out) const {
  out = qnTechArray();
  for (const qnTech* t : qnTechIndex::graph(this)) out.append(const_cast<qnTech*>(t));
}

// --- collections over the graph ----------------------------------------------------------------

namespace {

// The technology's own list, or one computed over the graph.
template <class T, class ListOf>
qnCollection<T, qnTech> overGraph(const qnTech* tech, int local, ListOf listOf) {
  const std::vector<const qnTech*>& graph = qnTechIndex::graph(tech);
  // With one technology to cover, its own list serves and nothing is gathered.
  if (local || graph.size() == 1) return qnCollection<T, qnTech>(&listOf(tech));
  // The gathered list is filled now and shared with the collection, so objects made later do not
  // show up in it.
  auto list = std::make_shared<qnObjectList>();
  for (const qnTech* t : graph) {
    qnBaseIter it(&listOf(t));
    while (qnObject* o = it.getNext()) list->append(o);
  }
  return qnComputedCollection<T, qnTech>(list);
}

// Objects of each technology that `keep` accepts, in creation order.
template <class T, class Keep>
qnCollection<T, qnTech> scanGraph(const qnTech* tech, int local, Keep keep) {
  // For kinds without a list of their own: every object of the technology is visited on each call,
  // so the cost grows with the size of the technology and not with the number of matches.
  auto list = std::make_shared<qnObjectList>();
  for (const qnTech* t : qnTechIndex::graph(tech)) {
    t->forEachObject([&](qnObject* o) {
      if (keep(o)) list->append(o);
    });
    // The graph starts with the technology itself, so stopping after one round gives the local
    // result.
    if (local) break;
  }
  return qnComputedCollection<T, qnTech>(list);
}

}  // namespace

qnCollection<qnLayer, qnTech> qnTech::getLayers(int local) const {
  // The lambda spells out its reference return type because overGraph takes the list's address;
  // with a deduced type it would return a copy.
  return overGraph<qnLayer>(this, local, [](const qnTech* t) -> const qnObjectList& { return t->impl->layers; });
}

qnCollection<qnPurpose, qnTech> qnTech::getPurposes(int local) const {
  return overGraph<qnPurpose>(this, local, [](const qnTech* t) -> const qnObjectList& { return t->impl->purposes; });
}

qnCollection<qnSiteDef, qnTech> qnTech::getSiteDefs(int local) const {
  return overGraph<qnSiteDef>(this, local, [](const qnTech* t) -> const qnObjectList& { return t->impl->sites; });
}

qnCollection<qnAnalysisLib, qnTech> qnTech::getAnalysisLibs(int local) const {
  return overGraph<qnAnalysisLib>(this, local,
                                  [](const qnTech* t) -> const qnObjectList& { return t->impl->analysisLibs; });
}

qnCollection<qnViaDef, qnTech> qnTech::getViaDefs(int local) const {
  return overGraph<qnViaDef>(this, local, [](const qnTech* t) -> const qnObjectList& { return t->impl->viaDefs; });
}

qnCollection<qnViaSpec, qnTech> qnTech::getViaSpecs(int local) const {
  return overGraph<qnViaSpec>(this, local, [](const qnTech* t) -> const qnObjectList& { return t->impl->viaSpecs; });
}

qnCollection<qnViaVariant, qnTech> qnTech::getViaVariants(int local) const {
  return overGraph<qnViaVariant>(this, local,
                                 [](const qnTech* t) -> const qnObjectList& { return t->getViaVariantList(); });
}

qnCollection<qnConstraintGroup, qnTech> qnTech::getConstraintGroups(int local) const {
  return overGraph<qnConstraintGroup>(this, local,
                                      [](const qnTech* t) -> const qnObjectList& { return t->getOwnGroupList(); });
}

qnCollection<qnConstraintGroup, qnTech> qnTech::getConstraintGroups(const qnConstraintGroupDef* def, int local) const {
  auto list = std::make_shared<qnObjectList>();
  for (const qnTech* t : qnTechIndex::graph(this)) {
    qnIter<qnConstraintGroup> it(&t->getOwnGroupList());
    // Definitions are matched by address, not by name.
    while (qnConstraintGroup* g = it.getNext())
      if (g->getDef() == def) list->append(g);
    if (local) break;
  }
  return qnComputedCollection<qnConstraintGroup, qnTech>(list);
}

qnCollection<qnConstraint, qnTech> qnTech::getConstraints(const qnConstraintDef* def, int local) const {
  return scanGraph<qnConstraint>(this, local, [def](const qnObject* o) {
    // A null definition selects every constraint. The type test must come first, as it is what
    // permits the cast.
    return qnIsConstraintType(o->getType()) && (!def || static_cast<const qnConstraint*>(o)->getDef() == def);
  });
}

qnCollection<qnConstraintParam, qnTech> qnTech::getConstraintParams(int local) const {
  return scanGraph<qnConstraintParam>(this, local,
                                      [](const qnObject* o) { return o->getType() == qncConstraintParamType; });
}

qnCollection<qnValue, qnTech> qnTech::getValues(int local) const {
  return scanGraph<qnValue>(this, local, [](const qnObject* o) { return qnIsValueType(o->getType()); });
}

qnCollection<qnDerivedLayerParam, qnTech> qnTech::getDerivedLayerParams(int local) const {
  return scanGraph<qnDerivedLayerParam>(this, local,
                                        [](const qnObject* o) { return o->getType() == qncDerivedLayerParamType; });
}

qnCollection<qnConstraintGroupHeader, qnTech> qnTech::getConstraintGroupHeaders() const {
  return qnCollection<qnConstraintGroupHeader, qnTech>(&getGroupHeaderList());
}

qnCollection<qnOpPoint, qnTech> qnTech::getOpPoints(int) const { return qnCollection<qnOpPoint, qnTech>(); }

qnCollection<qnTechLayerHeader, qnTech> qnTech::getLayerHeaders() const {
  return qnCollection<qnTechLayerHeader, qnTech>();
}

qnCollection<qnAppObjectDef, qnTech> qnTech::getAppObjectDefs() const { return qnCollection<qnAppObjectDef, qnTech>(); }

qnCollection<qnGroup, qnTech> qnTech::getGroups(int) const { return qnCollection<qnGroup, qnTech>(); }

qnCollection<qnTechViaDefHeader, qnTech> qnTech::getViaDefHeaders() const {
  return qnCollection<qnTechViaDefHeader, qnTech>();
}

qnCollection<qnTechViaVariantHeader, qnTech> qnTech::getViaVariantHeaders(int) const {
  return qnCollection<qnTechViaVariantHeader, qnTech>();
}

// If the named library has an open technology, its answer is final, even when it is null. The
// search from this technology is the fallback for when the library or its technology is not found.
qnConstraintGroup* qnTech::refindGroup(const qnScalarName& libName, const qnString& name) const {
  if (qnLib* lib = qnLib::find(libName))
    if (qnTech* t = qnTech::find(lib)) return qnConstraintGroup::find(t, name, 1);
  return qnConstraintGroup::find(this, name);
}

}  // namespace Quillon_4
