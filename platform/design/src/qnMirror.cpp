// The module and occurrence mirror: the top module and top occurrence, the
// mirrors of top-level block objects (made when asked for), the placement of
// modules below the top (one occurrence object and one block object named
// by the path per placement), and destruction in both directions.

#include "qnMirror.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace Quillon_4 {

// Nets and terminals stay within their budgets: the occurrence link fills
// what was padding before.
static_assert(sizeof(qnScalarNet) <= 88 && sizeof(qnScalarTerm) <= 88, "the occurrence link fills padding");
// A mirror or occurrence object is made for each block object that is asked about, so its size
// counts. A field that makes either class larger stops the build here.
static_assert(sizeof(qnModScalarNet) == 32 && sizeof(qnOccScalarNet) == 32, "mirrors cost one header and two ids");

namespace {

qnDesign* designOfObject(const qnObject* o) { return qnDesignMirror::designOf(o); }

// setOccId enters and erases with this hash and occIdOf searches with it, so all three have to go
// through this function.
std::size_t instTermOccHash(qnUInt4 instTermId) { return qnHashIds(instTermId, 0x6f6363u); }

std::size_t instTermKeyHash(qnUInt4 instId, qnUInt4 termRef, bool byPosition) {
  // The lowest bit tells the two meanings of termRef apart: name id 5 gives 10 and position 5
  // gives 11.
  return qnHashIds(instId, termRef * 2 + (byPosition ? 1 : 0));
}

// The type of an occurrence or module object for the block object's type.
qnUInt4 occTypeFor(qnUInt4 blockType) {
  // Module instances come in with their module type, because they have no block object. Any type
  // not listed is taken for an instance terminal, so a new kind of block object needs a case of
  // its own.
  switch (blockType) {
    case qncScalarNetType:
      return qncOccScalarNetType;
    case qncBusNetBitType:
      return qncOccBusNetBitType;
    case qncScalarTermType:
      return qncOccScalarTermType;
    case qncBusTermBitType:
      return qncOccBusTermBitType;
    case qncScalarInstType:
      return qncOccScalarInstType;
    case qncVectorInstBitType:
      return qncOccVectorInstBitType;
    case qncModModuleScalarInstType:
      return qncOccModuleScalarInstType;
    case qncModModuleVectorInstBitType:
      return qncOccModuleVectorInstBitType;
    default:
      return qncOccInstTermType;
  }
}

}  // namespace

qnOccObject* qnDesignMirror::makeOcc(qnDesign* d, qnUInt4 type) {
  switch (type) {
    case qncOccScalarNetType:
      return adopt<qnOccScalarNet>(d);
    case qncOccBusNetBitType:
      return adopt<qnOccBusNetBit>(d);
    case qncOccScalarTermType:
      return adopt<qnOccScalarTerm>(d);
    case qncOccBusTermBitType:
      return adopt<qnOccBusTermBit>(d);
    case qncOccScalarInstType:
      return adopt<qnOccScalarInst>(d);
    case qncOccVectorInstBitType:
      return adopt<qnOccVectorInstBit>(d);
    case qncOccModuleScalarInstType:
      return adopt<qnOccModuleScalarInst>(d);
    case qncOccModuleVectorInstBitType:
      return adopt<qnOccModuleVectorInstBit>(d);
    default:
      return adopt<qnOccInstTerm>(d);
  }
}

// A mirror of a top-level block object.
qnModObject* qnDesignMirror::makeMirror(qnDesign* d, qnUInt4 blockType) {
  // The mirror classes lack the data part of the stored ones, such as connection lists or master.
  // An object made here must therefore not be passed to netData, instData or instTermData.
  switch (blockType) {
    case qncScalarNetType:
      return adopt<qnModScalarNet>(d);
    case qncBusNetBitType:
      return adopt<qnModBusNetBit>(d);
    case qncScalarTermType:
      return adopt<qnModScalarTerm>(d);
    case qncBusTermBitType:
      return adopt<qnModBusTermBit>(d);
    case qncScalarInstType:
      return adopt<qnModScalarInst>(d);
    case qncVectorInstBitType:
      return adopt<qnModVectorInstBit>(d);
    default:
      return adopt<qnModInstTerm>(d);
  }
}

namespace {

// Whether the module object of type `mod` stands for block objects of type
// `block`.
bool sameKind(qnUInt4 mod, qnUInt4 block) {
  // Module terminals are not listed and give false, as does a module instance, for which no block
  // object exists.
  switch (mod) {
    case qncModScalarNetType:
      return block == qncScalarNetType;
    case qncModBusNetBitType:
      return block == qncBusNetBitType;
    case qncModScalarInstType:
      return block == qncScalarInstType;
    case qncModVectorInstBitType:
      return block == qncVectorInstBitType;
    case qncModInstTermType:
      return block == qncInstTermType;
    default:
      return false;
  }
}

// Paths compare by the ids of their module instances, the order in which a
// walk from the top meets them.
bool pathBefore(const qnOccurrence* a, const qnOccurrence* b);

[[noreturn]] void invalid(const char* what) { throw qnError(qncInvalidArgument, what); }

}  // namespace

// --- state ----------------------------------------------------------------------------------

qnMirror& qnDesignMirror::of(const qnObject* inDesign) {
  // The state is made at the first call. Code that only wants to know whether there is any should
  // use find, which returns null and leaves a design without mirror as it is.
  qnDesign::Impl& impl = qnDesignIndex::of(inDesign);
  if (!impl.mirror) impl.mirror = std::make_unique<qnMirror>();
  return *impl.mirror;
}

qnMirror* qnDesignMirror::find(const qnObject* inDesign) { return qnDesignIndex::of(inDesign).mirror.get(); }

// Occurrences, occurrence objects and mirrors are derived: the first two are built again from the
// modules, and a mirror is made again from its block object. Of the module objects only the stored
// ones count as saved.
bool qnDesignMirror::isSaved(const qnObject& o) {
  const qnUInt4 t = o.getType();
  if (isOccType(t) || t == qncOccurrenceType) return false;
  if (isModType(t)) return !isMirror(static_cast<const qnModObject*>(&o));
  return true;
}

// Valid for stored nets only. The cast first goes to the concrete class and from there to the
// stored class that adds the data; a mirror ends before that part, so reading it would run past
// the object.
qnModNetData& qnDesignMirror::netData(qnModNet* n) {
  if (n->getType() == qncModScalarNetType) return *static_cast<qnStoredModScalarNet*>(static_cast<qnModScalarNet*>(n));
  return *static_cast<qnStoredModBusNetBit*>(static_cast<qnModBusNetBit*>(n));
}

qnModDesignInstData& qnDesignMirror::instData(qnModInst* i) {
  if (i->getType() == qncModScalarInstType)
    return *static_cast<qnStoredModScalarInst*>(static_cast<qnModScalarInst*>(i));
  return *static_cast<qnStoredModVectorInstBit*>(static_cast<qnModVectorInstBit*>(i));
}

qnModInstTermData& qnDesignMirror::instTermData(qnModInstTerm* it) { return *static_cast<qnStoredModInstTerm*>(it); }

const qnMirror::Master& qnDesignMirror::masterOf(const qnModInst* i) {
  // The instance keeps a row number instead of three names. As for instData, it has to be a stored
  // instance.
  return of(i).masters[instData(const_cast<qnModInst*>(i)).masterRow];
}

qnUInt4 qnDesignMirror::masterRow(qnDesign* design, const qnScalarName& lib, const qnScalarName& cell,
                                  const qnScalarName& view) {
  qnMirror& mi = of(design);
  std::string key;
  for (const qnScalarName* n : {&lib, &cell, &view}) {
    qnDesignIndex::appendNativeText(*n, key);
    // The line break after each name keeps different masters apart: without it "ab" with "c" and
    // "a" with "bc" would both give "abc".
    key += '\n';
  }
  // The row offered is the present length of masters, and it is used only if the key is new. The
  // push right after it keeps row and position equal: the third master gets row 2.
  auto [it, added] = mi.masterRows.try_emplace(key, qnUInt4(mi.masters.size()));
  if (added) mi.masters.push_back({lib, cell, view});
  return it->second;
}

// --- the top --------------------------------------------------------------------------------

qnModule* qnDesignMirror::topModule(const qnDesign* design, bool make) {
  qnMirror& mi = of(design);
  if (auto* m = qnLive<qnModule>(design, mi.topModule)) return m;
  // With make false the answer is null, and neither a new module nor the one of the cell's name is
  // turned into the top module.
  if (!make) return nullptr;
  qnScalarName cell;
  design->getCellName(cell);
  // A module of the cell's name made earlier, and placed nowhere, becomes
  // the top module; a placed one keeps its name (1003).
  if (qnModule* named = qnModule::find(design, cell)) {
    // Placed means that an instance of it exists or that it has occurrences. Such a module cannot
    // serve as the top as well, so the call fails instead of making a second module of the same
    // name.
    if (!named->placedBy.isEmpty() || !named->occurrences.empty()) {
      qnString text;
      cell.get(qnNativeNS(), text);
      qnDesignIndex::nameTaken(design, "module", text);
    }
    mi.topModule = named->getId();
    return named;
  }
  auto* d = const_cast<qnDesign*>(design);
  auto* m = adopt<qnModule>(d);
  const std::string text = qnDesignIndex::nativeText(cell);
  m->nameId = qnDesignIndex::of(d).names.add(text);
  mi.modulesByName.insert(m->getId(), qnHashText(text));
  mi.modules.append(m);
  mi.topModule = m->getId();
  return m;
}

qnOccurrence* qnDesignMirror::topOccurrence(const qnDesign* design) {
  // Without a top block there is nothing the top occurrence could stand for, so callers must be
  // ready for null.
  if (!design->getTopBlock()) return nullptr;
  qnMirror& mi = of(design);
  if (auto* o = qnLive<qnOccurrence>(design, mi.topOccurrence)) return o;
  auto* o = adopt<qnOccurrence>(const_cast<qnDesign*>(design));
  mi.topOccurrence = o->getId();
  return o;
}

bool qnDesignMirror::isTopModule(const qnModule* m) {
  const qnMirror* mi = find(m);
  return mi && mi->topModule == m->getId();
}

qnModule* qnDesignMirror::moduleOf(const qnModObject* m) {
  // A mirror does not use its moduleId: it belongs to whatever module is the top, which is made
  // here if there is none yet.
  if (isMirror(m)) return topModule(designOf(m), true);
  return qnLive<qnModule>(m, m->moduleId);
}

// --- block objects and their occurrences ----------------------------------------------------

qnUInt4 qnDesignMirror::occIdOf(const qnBlockObject* b) {
  switch (qnUInt4(b->getType())) {
    case qncScalarNetType:
    case qncBusNetBitType:
      return static_cast<const qnNet*>(b)->occId;
    case qncScalarTermType:
    case qncBusTermBitType:
      return static_cast<const qnTerm*>(b)->occId;
    case qncScalarInstType:
    case qncVectorInstBitType:
      return static_cast<const qnInst*>(b)->occId;
    default: {
      // Instance terminals have no occId field. Their occurrence objects are kept in a hash index
      // of the mirror, and the match is made on the blockId of the occurrence object.
      const qnMirror* mi = find(b);
      if (!mi) return 0;
      const qnDatabase* db = b->getOwnerDatabase();
      const qnUInt4 id = b->getId();
      return mi->instTermOccs.find(instTermOccHash(id), [&](qnUInt4 v) {
        return static_cast<const qnOccObject*>(db->getObject(v))->blockId == id;
      });
    }
  }
}

void qnDesignMirror::setOccId(qnBlockObject* b, qnUInt4 occ) {
  switch (qnUInt4(b->getType())) {
    case qncScalarNetType:
    case qncBusNetBitType:
      static_cast<qnNet*>(b)->occId = occ;
      return;
    case qncScalarTermType:
    case qncBusTermBitType:
      static_cast<qnTerm*>(b)->occId = occ;
      return;
    case qncScalarInstType:
    case qncVectorInstBitType:
      static_cast<qnInst*>(b)->occId = occ;
      return;
    default: {
      qnMirror& mi = of(b);
      // The old entry is found by reading the blockId of its occurrence object, so that object
      // must still exist with its blockId set when it is replaced or cleared here.
      if (const qnUInt4 old = occIdOf(b)) mi.instTermOccs.erase(old, instTermOccHash(b->getId()));
      if (occ) mi.instTermOccs.insert(occ, instTermOccHash(b->getId()));
    }
  }
}

qnOccObject* qnDesignMirror::occOf(const qnBlockObject* b) {
  if (!b || !b->isValid()) return nullptr;
  // An occurrence object that exists is returned whatever its kind. One made below is a plain
  // member of the top occurrence; those with pathBit come from link and expandAt.
  if (const qnUInt4 id = occIdOf(b)) return qnDesignIndex::at<qnOccObject>(b, id);
  qnDesign* d = designOfObject(b);
  if (!topOccurrence(d)) return nullptr;
  qnOccObject* o = makeOcc(d, occTypeFor(b->getType()));
  // blockId is set before setOccId, since for instance terminals later searches recognise the
  // object by it.
  o->blockId = b->getId();
  setOccId(const_cast<qnBlockObject*>(b), o->getId());
  return o;
}

bool qnDesignMirror::isPathObject(const qnBlockObject* b) {
  const qnUInt4 id = occIdOf(b);
  // A block object without an occurrence object cannot come from a placement, because link makes
  // the two belong together at once.
  return id && isPathOcc(qnDesignIndex::at<qnOccObject>(b, id));
}

// Decides whether a block object has a counterpart in the top module. Objects made for a placement
// have not: they stand for an object of a module further down.
bool qnDesignMirror::isLogical(const qnBlockObject* b) {
  if (!b || !b->isValid() || b->getVisibility() != qncInheritFromTopBlock || isPathObject(b)) return false;
  const qnBlock* block = designOfObject(b)->getTopBlock();
  if (!block || !block->isVisibleToModule()) return false;
  if (b->getType() != qncInstTermType) return true;
  const auto* it = static_cast<const qnInstTerm*>(b);
  // A connection counts only if both its ends do. An unconnected terminal has a null net, which
  // the first test of this function answers with false.
  return isLogical(it->getInst()) && isLogical(it->getNet());
}

qnBlockObject* qnDesignMirror::blockOf(const qnOccObject* o) {
  // For a module instance blockId holds the id of the placed occurrence, set by bindOccurrence, so
  // it must not be read as a block object.
  if (isOccModuleInstType(o->getType())) return nullptr;
  return qnLive<qnBlockObject>(o, o->blockId);
}

qnModObject* qnDesignMirror::modOf(const qnOccObject* o) {
  if (!o || !o->isValid()) return nullptr;
  if (qnModObject* m = qnLive<qnModObject>(o, o->modId)) return m;
  // A path object gets its modId when it is linked. If that module object is gone there is nothing
  // to make in its place, as a mirror would wrongly put it in the top module.
  if (isPathOcc(o)) return nullptr;
  qnBlockObject* b = blockOf(o);
  if (!isLogical(b)) return nullptr;
  qnDesign* d = designOfObject(o);
  // The top module is found or made before the mirror. If its name is taken by a placed module,
  // the error comes while there is no mirror yet to clean up.
  topModule(d, true);
  qnModObject* m = makeMirror(d, b->getType());
  m->flags = qnModObject::mirrorBit;
  // In a mirror ref is the id of the block object; in a stored object the same field is the name
  // id. mirrorBit tells which one it is, so both are set together.
  m->ref = b->getId();
  const_cast<qnOccObject*>(o)->modId = m->getId();
  return m;
}

qnOccurrence* qnDesignMirror::parentOf(const qnOccObject* o) {
  // A placed one is the member of its module object in one of the
  // occurrences of that object's module.
  const qnDesign* d = designOfObject(o);
  if (!isPathOcc(o)) return topOccurrence(d);
  const auto* m = qnLive<qnModObject>(o, o->modId);
  const qnModule* module = m ? moduleOf(m) : nullptr;
  if (module && !isTopModule(module))
    for (qnUInt4 id : module->occurrences)
      if (auto* c = qnLive<qnOccurrence>(o, id)) {
        // The same module object has one occurrence object in each placement, all with the same
        // modId. Comparing the member's id with this object picks out the right placement.
        auto it = c->members.find(o->modId);
        if (it != c->members.end() && it->second == o->getId()) return c;
      }
  // Members of the top module end up here, since the loop is skipped for it.
  return topOccurrence(d);
}

// --- module objects -------------------------------------------------------------------------

qnUInt4 qnDesignMirror::nameIdOf(const qnModObject* m) {
  // A mirror has no name of its own and borrows that of its block object, so it can never differ
  // from it. Once the block object is gone the id is 0.
  if (!isMirror(m)) return m->ref;
  const auto* b = qnLive<qnBlockObject>(m, m->ref);
  return b ? qnDesignIndex::nameIdOf(b) : 0;
}

std::string_view qnDesignMirror::nameText(const qnModObject* m) { return qnDesignIndex::names(m).view(nameIdOf(m)); }

void qnDesignMirror::checkModule(const qnModule* module) {
  if (!module || !module->isValid()) invalid("no module");
  module->getDesign()->checkWritable();
}

qnModObject* qnDesignMirror::findInModule(const qnModule* module, bool net, std::string_view text) {
  const qnMirror* mi = find(module);
  if (!mi) return nullptr;
  const qnIdIndex& index = net ? mi->netsByName : mi->instsByName;
  const qnUInt4 m = module->getId();
  const qnDatabase* db = module->getOwnerDatabase();
  // The index is shared by all modules, and two of them may use the same name. The module id is
  // part of the hash and is compared again in the match.
  const qnUInt4 id = index.find(nameHash(m, text), [&](qnUInt4 v) {
    const auto* o = static_cast<const qnModObject*>(db->getObject(v));
    return o->moduleId == m && nameText(o) == text;
  });
  return qnDesignIndex::at<qnModObject>(module, id);
}

void qnDesignMirror::checkNameFree(const qnModule* module, bool net, std::string_view text) {
  // Nets and instances are indexed apart, so a net and an instance of one module may have the same
  // name.
  if (findInModule(module, net, text)) qnDesignIndex::nameTaken(module, net ? "net" : "instance", text);
}

// The module's occurrences in path order (the top module's is the top
// occurrence, while there is a top block).
std::vector<qnOccurrence*> qnDesignMirror::occurrencesOfModule(const qnModule* m) {
  // The list is a copy, so a caller may place or remove occurrences while it goes through the
  // result.
  std::vector<qnOccurrence*> out;
  if (qnDesignMirror::isTopModule(m)) {
    if (qnOccurrence* top = qnDesignMirror::topOccurrence(m->getDesign())) out.push_back(top);
    return out;
  }
  for (qnUInt4 id : m->occurrences)
    if (auto* o = qnLive<qnOccurrence>(m, id)) out.push_back(o);
  return out;
}

namespace {

bool isWithin(const qnOccurrence* o, const qnOccurrence* within) {
  // The top occurrence has no instance and an empty path, so everything lies within it, as it does
  // when no limit is given.
  if (!within || within->getOccInst() == nullptr) return true;
  const auto& p = qnDesignMirror::pathOf(o);
  const auto& w = qnDesignMirror::pathOf(within);
  // An occurrence lies within another if its path starts with the other's: {7, 9} is within {7},
  // but {7} is not within {7, 9}.
  return p.size() >= w.size() && std::equal(w.begin(), w.end(), p.begin());
}

bool pathBefore(const qnOccurrence* a, const qnOccurrence* b) {
  const auto& p = qnDesignMirror::pathOf(a);
  const auto& q = qnDesignMirror::pathOf(b);
  // A parent comes directly before what lies below it: {3}, then {3, 8}, then {5}.
  return std::lexicographical_compare(p.begin(), p.end(), q.begin(), q.end());
}

}  // namespace

std::vector<qnOccObject*> qnDesignMirror::occurrencesOf(const qnModObject* m, const qnOccurrence* within) {
  std::vector<qnOccObject*> out;
  if (isMirror(m)) {
    const auto* b = qnLive<qnBlockObject>(m, m->ref);
    // A mirror has a single occurrence, in the top. Limited to a placement it has none, and the
    // list stays empty. The occurrence object is made here if it does not exist yet.
    if (b && (!within || within->getOccInst() == nullptr))
      if (qnOccObject* o = occOf(b)) out.push_back(o);
    return out;
  }
  const qnModule* module = moduleOf(m);
  if (!module) return out;
  for (qnOccurrence* o : occurrencesOfModule(module)) {
    if (!isWithin(o, within)) continue;
    // Each occurrence of the module holds at most one member for the object, so the result follows
    // the order of the module's occurrences.
    auto it = o->members.find(m->getId());
    if (it != o->members.end())
      if (auto* occ = qnLive<qnOccObject>(m, it->second)) out.push_back(occ);
  }
  return out;
}

// --- placements -----------------------------------------------------------------------------

std::string qnDesignMirror::pathPrefix(const qnOccurrence* occurrence) { return occurrence ? occurrence->prefix : ""; }

// The block names a placement would make, checked all at once before
// anything is made.
struct qnDesignMirror::NewNames {
  std::unordered_set<std::string> nets, insts;
  const qnObject* in;
  void add(bool net, std::string text) {
    // insert reports a name that is in the set already, which finds two new names that clash with
    // each other. Clashes with names in the design are left to check.
    if (!(net ? nets : insts).insert(text).second) qnDesignIndex::nameTaken(in, net ? "net" : "instance", text);
  }
  // A module's content placed under `prefix`.
  void addContent(const qnModule* m, const std::string& prefix, std::vector<const qnModule*>& stack) {
    // The stack holds the modules from the start down to the present one, so meeting one of them
    // again means a cycle, which would never end.
    if (std::find(stack.begin(), stack.end(), m) != stack.end()) invalid("a module cannot hold itself");
    stack.push_back(m);
    qnIter<qnModInst> insts(&m->insts);
    while (qnModInst* i = insts.getNext()) {
      // The prefix grows with each level: a net "n" in a module placed as "b" inside the placement
      // "a" is entered as "a/b/n". The module instance itself makes no block object and adds no
      // name.
      const std::string text = prefix + std::string(qnDesignMirror::nameText(i));
      if (i->isModDesignInst())
        add(false, text);
      else if (qnModule* master = static_cast<qnModModuleInst*>(i)->getMasterModule())
        addContent(master, text + "/", stack);
    }
    qnIter<qnModNet> nets(&m->nets);
    while (qnModNet* n = nets.getNext()) add(true, prefix + std::string(qnDesignMirror::nameText(n)));
    // Removed again on the way up, so that one module can be placed twice side by side without
    // being taken for a cycle.
    stack.pop_back();
  }
  void check(const qnDesign* design) const {
    for (const std::string& n : nets)
      if (qnDesignIndex::findByName(design, &qnDesign::Impl::netsByName, n)) qnDesignIndex::nameTaken(design, "net", n);
    for (const std::string& n : insts)
      if (qnDesignIndex::findByName(design, &qnDesign::Impl::instsByName, n))
        qnDesignIndex::nameTaken(design, "instance", n);
  }
};

namespace {

qnBlock* placingBlock(const qnDesign* design) {
  // The checks for everything that is made in the top module: its objects are mirrors of block
  // objects, and a mirror can exist only in a top block the module domain sees.
  qnBlock* block = design->getTopBlock();
  if (!block) invalid("the design has no top block");
  if (!block->isVisibleToModule()) invalid("the top block is not visible to the module domain");
  return block;
}

}  // namespace

// The occurrence object of a block object made for `m` in `c`.
void qnDesignMirror::link(qnModObject* m, qnOccurrence* c, qnBlockObject* b) {
  qnDesign* d = qnDesignMirror::designOf(m);
  qnOccObject* o = makeOcc(d, occTypeFor(b->getType()));
  // The object is marked as one of a placement, which keeps isLogical from giving its block object
  // a mirror in the top module too.
  o->flags = qnOccObject::pathBit;
  o->blockId = b->getId();
  o->modId = m->getId();
  // The links run three ways: the occurrence finds the object by module object, the object names
  // its block and module objects, and the block object gets the id back. releaseOcc undoes them.
  c->members[m->getId()] = o->getId();
  qnDesignMirror::setOccId(b, o->getId());
}

namespace {

bool isBit(const qnModObject* m) {
  // Tells placeAt whether the block object has to be a bit or a scalar, so that both sides have
  // the same kind of name.
  const qnUInt4 t = m->getType();
  return t == qncModBusNetBitType || t == qncModVectorInstBitType || t == qncModModuleVectorInstBitType;
}

}  // namespace

// A module's content in a new occurrence of it: instances, nets, then the
// connections between them.
void qnDesignMirror::fill(qnOccurrence* c) {
  qnModule* m = c->getModule();
  // The order matters: placeAt looks up both ends of a connection among the members of the
  // occurrence, and would drop it silently if the instance or the net were not placed yet.
  qnIter<qnModInst> insts(&m->insts);
  while (qnModInst* i = insts.getNext()) {
    if (i->isModDesignInst())
      placeAt(i, c);
    else
      expandAt(static_cast<qnModModuleInst*>(i), c);
  }
  qnIter<qnModNet> nets(&m->nets);
  while (qnModNet* n = nets.getNext()) placeAt(n, c);
  qnIter<qnModInstTerm> its(&m->instTerms);
  while (qnModInstTerm* it = its.getNext()) placeAt(it, c);
}

qnBlockObject* qnDesignMirror::blockIn(const qnOccurrence* c, qnUInt4 modId) {
  // Translates a module object into its block object in one occurrence. Null means that it has no
  // live block object there, as with a module instance.
  auto it = c->members.find(modId);
  if (it == c->members.end()) return nullptr;
  auto* o = qnLive<qnOccObject>(c, it->second);
  return o ? qnDesignMirror::blockOf(o) : nullptr;
}

void qnDesignMirror::placeAt(qnModObject* m, qnOccurrence* c) {
  qnDesign* d = qnDesignMirror::designOf(m);
  qnBlock* block = d->getTopBlock();
  const qnUInt4 t = m->getType();
  if (qnDesignMirror::isModNetType(t)) {
    auto* n = static_cast<qnModNet*>(m);
    // The prefix ends in a slash, so it is simply put before the name: "a/b/" and "clk" give
    // "a/b/clk".
    qnNet* net = qnDesignIndex::makeNetNamed(block, c->prefix + std::string(qnDesignMirror::nameText(n)), isBit(n),
                                             n->getSigType(), n->isGlobal(), qncInheritFromTopBlock);
    link(n, c, net);
  } else if (qnDesignMirror::isModDesignInstType(t)) {
    auto* i = static_cast<qnModInst*>(m);
    const qnMirror::Master& master = qnDesignMirror::masterOf(i);
    // The master names come from the shared row and the parameters from the stored instance, so
    // these have to be filled in before the instance is placed.
    qnInst* inst = qnDesignIndex::makeInstNamed(block, c->prefix + std::string(qnDesignMirror::nameText(i)), isBit(i),
                                                master.lib, master.cell, master.view,
                                                &qnDesignMirror::instData(i).params, qncInheritFromTopBlock);
    link(i, c, inst);
  } else {
    // A connection: where its instance and net are both in this occurrence.
    // The block instance terminal links itself to it (instTermChanged).
    const qnModInstTermData& data = qnDesignMirror::instTermData(static_cast<qnModInstTerm*>(m));
    auto* inst = static_cast<qnInst*>(blockIn(c, data.instId));
    auto* net = static_cast<qnNet*>(blockIn(c, data.netId));
    // With an end missing there is nothing to connect in this occurrence.
    if (!inst || !net) return;
    if (data.byPosition) {
      qnInstTerm::create(net, inst, data.termRef);
    } else {
      qnName name;
      // termRef is the id of a text, which is parsed into a name so that the overload by terminal
      // name is chosen and not the one by position.
      qnDesignIndex::parse(qnDesignIndex::names(m).view(data.termRef), name);
      qnInstTerm::create(net, inst, name);
    }
  }
}

namespace {

void insertInPathOrder(std::vector<qnUInt4>& list, qnOccurrence* c) {
  // The list is in path order already, so the place is before the first occurrence that comes
  // later. If there is none, find_if gives the end and the new one is appended.
  auto pos = std::find_if(list.begin(), list.end(), [&](qnUInt4 id) {
    auto* o = qnLive<qnOccurrence>(c, id);
    return o && pathBefore(c, o);
  });
  list.insert(pos, c->getId());
}

}  // namespace

void qnDesignMirror::expandAt(qnModModuleInst* j, qnOccurrence* o) {
  qnDesign* d = qnDesignMirror::designOf(j);
  qnModule* master = j->getMasterModule();
  qnOccObject* om = makeOcc(d, occTypeFor(j->getType()));
  om->flags = qnOccObject::pathBit;
  om->modId = j->getId();
  // The module instance becomes a member of the surrounding occurrence like a net or instance
  // does, which is how parentOf and placeTopModule find that it is placed here.
  o->members[j->getId()] = om->getId();
  auto* c = adopt<qnOccurrence>(d);
  // Path and prefix have to be set before the next two steps: the first sorts by the path, and the
  // second names every block object with the prefix.
  qnDesignMirror::bindOccurrence(c, om, master, o);
  insertInPathOrder(qnDesignMirror::occurrenceList(master), c);
  // fill calls expandAt again for the module instances inside, so the whole hierarchy below is
  // placed. The recursion ends because a module is not allowed to hold itself.
  fill(c);
}

void qnDesignMirror::bindOccurrence(qnOccurrence* c, qnOccObject* om, qnModule* master, const qnOccurrence* parent) {
  c->occInstId = om->getId();
  c->moduleId = master->getId();
  // Both grow by one step from the parent. Under a parent with path {7} and prefix "a/", an
  // instance with id 9 and name "b" gives {7, 9} and "a/b/". modId of om must be set before.
  c->path = parent->path;
  c->path.push_back(om->modId);
  c->prefix = parent->prefix + std::string(nameText(qnLive<qnModObject>(om, om->modId))) + "/";
  // A module instance has no block object, so the field carries the way down to its occurrence.
  // unplace reads it to find what has to go.
  om->blockId = c->getId();
}

std::vector<qnUInt4>& qnDesignMirror::occurrenceList(qnModule* m) { return m->occurrences; }

void qnDesignMirror::placeInAllOccurrences(qnModObject* m) {
  const qnModule* module = moduleOf(m);
  // A module that is placed nowhere has no occurrences, so nothing is made now. Its content gets
  // block objects later, when fill runs for its first placement.
  for (qnOccurrence* o : occurrencesOfModule(module)) {
    if (isModModuleInstType(m->getType()))
      expandAt(static_cast<qnModModuleInst*>(m), o);
    else
      placeAt(m, o);
  }
}

// What placing a new module object of `module` named `text` (a module
// instance: with its master's content) would name, checked before it is made.
void qnDesignMirror::checkPlacement(const qnModule* module, bool net, const std::string& text, const qnModule* master) {
  const qnDesign* design = module->getDesign();
  if (!master) {
    // One name per occurrence, each under another path.
    std::string name;
    for (qnOccurrence* o : occurrencesOfModule(module)) {
      // The new names cannot clash with each other, since each occurrence has its own prefix, so
      // looking in the design is enough and no set is built.
      name.assign(o->prefix).append(text);
      if (qnDesignIndex::findByName(design, net ? &qnDesign::Impl::netsByName : &qnDesign::Impl::instsByName, name))
        qnDesignIndex::nameTaken(design, net ? "net" : "instance", name);
    }
    return;
  }
  // One set is used for all occurrences, which finds clashes among the new names as well as with
  // those in the design. Nothing has been made when an error is thrown.
  NewNames names{{}, {}, design};
  std::vector<const qnModule*> stack;
  for (qnOccurrence* o : qnDesignMirror::occurrencesOfModule(module)) {
    const std::string name = qnDesignMirror::pathPrefix(o) + text;
    if (master) {
      // The stack starts with the module that is to receive the instance, so a master that leads
      // back to it is refused.
      stack.assign(1, module);
      names.addContent(master, name + "/", stack);
    } else {
      names.add(net, name);
    }
  }
  names.check(design);
}

// Whether `m` holds `target` anywhere in its hierarchy (or is it).
bool qnDesignMirror::holds(const qnModule* m, const qnModule* target, std::vector<const qnModule*>& seen) {
  if (m == target) return true;
  // A module that is used in several places is searched once. Without this list a hierarchy with
  // much reuse would be walked again for each use.
  if (std::find(seen.begin(), seen.end(), m) != seen.end()) return false;
  seen.push_back(m);
  qnIter<qnModInst> insts(&m->insts);
  while (qnModInst* i = insts.getNext())
    if (i->isModModuleInst())
      if (qnModule* master = static_cast<qnModModuleInst*>(i)->getMasterModule())
        if (holds(master, target, seen)) return true;
  return false;
}

void qnDesignMirror::addToIndex(qnModObject* m, bool net) {
  // The hash is taken from moduleId and the name, so makeStored must have set both. modObjectGoes
  // computes it again to erase the entry, and they must not change in between.
  qnMirror& mi = qnDesignMirror::of(m);
  (net ? mi.netsByName : mi.instsByName)
      .insert(m->getId(), qnDesignMirror::nameHash(m->moduleId, qnDesignMirror::nameText(m)));
}

template <class T>
T* qnDesignMirror::makeStored(qnModule* module, std::string_view text) {
  qnDesign* d = module->getDesign();
  T* m = adopt<T>(d);
  m->moduleId = module->getId();
  // For a stored object ref is the id of its name. mirrorBit is not set here, and so nameIdOf
  // reads the field that way.
  m->ref = qnDesignIndex::of(d).names.add(text);
  return m;
}

qnModNet* qnDesignMirror::makeNet(qnModule* module, std::string_view text, bool bit, qnSigType sigType, bool global) {
  checkModule(module);
  if (!sigType.isValid()) invalid("signal type");
  qnDesign* d = module->getDesign();
  // In the top module no stored object is made. The block net comes first and the result is its
  // mirror; in other modules the stored net comes first and the block nets follow from it.
  if (isTopModule(module)) {
    qnBlock* block = placingBlock(d);
    const qnUInt4 id = qnDesignIndex::findByName(d, &qnDesign::Impl::netsByName, text);
    qnNet* net = qnDesignIndex::at<qnNet>(d, id);
    // A net that exists can be taken over only if it is hidden from the module domain so far and
    // does not belong to a placement. Any other has its place already, and the name is taken.
    if (net && (net->getVisibility() != qncExcludeFromModule || isPathObject(net)))
      qnDesignIndex::nameTaken(d, "net", text);
    if (net && (net->getType() == qncBusNetBitType) != bit) qnDesignIndex::nameTaken(d, "net", text);
    if (net) {
      // A physical-only net of that name becomes the net's mirror.
      net->visibility = qnUInt1(qncInheritFromTopBlock);
      net->setSigType(sigType);
      net->setGlobal(global);
    } else {
      net = qnDesignIndex::makeNetNamed(block, text, bit, sigType, global, qncInheritFromTopBlock);
    }
    d->setModified();
    // occOf makes the occurrence object and modOf the mirror. The net inherits its visibility from
    // a block that placingBlock has found visible, which is what isLogical asks for.
    return static_cast<qnModNet*>(modOf(occOf(net)));
  }
  checkNameFree(module, true, text);
  // Names are checked in the module and then in each of its placements, before the net is made, as
  // a clash may exist in the block only.
  checkPlacement(module, true, std::string(text), nullptr);
  qnModNet* n = bit ? static_cast<qnModNet*>(makeStored<qnStoredModBusNetBit>(module, text))
                    : static_cast<qnModNet*>(makeStored<qnStoredModScalarNet>(module, text));
  // The signal type goes into the upper four bits and leaves the lower ones to the flags: value 3
  // gives 48, with globalBit added for a global net. The byte has room for values up to 15.
  n->flags = qnUInt1((global ? qnModObject::globalBit : 0) | (sigType.getValue() << 4));
  addToIndex(n, true);
  module->nets.append(n);
  d->setModified();
  // Comes last, because placing reads the name, the signal type and the global flag of the
  // finished net.
  placeInAllOccurrences(n);
  return n;
}

qnModInst* qnDesignMirror::makeDesignInst(qnModule* module, std::string_view text, bool bit, const qnScalarName& lib,
                                          const qnScalarName& cell, const qnScalarName& view,
                                          const qnParamArray* params) {
  checkModule(module);
  if (lib.isEmpty() || cell.isEmpty() || view.isEmpty()) invalid("an instance needs a master library, cell and view");
  qnDesign* d = module->getDesign();
  if (isTopModule(module)) {
    qnBlock* block = placingBlock(d);
    qnInst* inst = qnDesignIndex::makeInstNamed(block, text, bit, lib, cell, view, params, qncInheritFromTopBlock);
    return static_cast<qnModInst*>(modOf(occOf(inst)));
  }
  checkNameFree(module, false, text);
  checkPlacement(module, false, std::string(text), nullptr);
  qnModInst* i = bit ? static_cast<qnModInst*>(makeStored<qnStoredModVectorInstBit>(module, text))
                     : static_cast<qnModInst*>(makeStored<qnStoredModScalarInst>(module, text));
  qnModDesignInstData& data = instData(i);
  // Master and parameters are stored before the instance is placed, since placeAt hands them on to
  // every block instance it makes.
  data.masterRow = masterRow(d, lib, cell, view);
  if (params) data.params = *params;
  addToIndex(i, false);
  module->insts.append(i);
  d->setModified();
  placeInAllOccurrences(i);
  return i;
}

qnModModuleInst* qnDesignMirror::makeModuleInst(qnModule* parent, qnModule* master, std::string_view text, bool bit) {
  checkModule(parent);
  if (!master || !master->isValid()) invalid("no master module");
  qnDesignIndex::checkSame(parent, master, "module");
  if (isTopModule(master)) invalid("the top module cannot be placed");
  std::vector<const qnModule*> seen;
  // Asks whether the master leads to the parent anywhere below, which also covers a module placed
  // in itself. A cycle let in here would make expandAt run without end.
  if (holds(master, parent, seen)) invalid("a module cannot hold itself");
  checkNameFree(parent, false, text);
  qnDesign* d = parent->getDesign();
  if (isTopModule(parent)) {
    placingBlock(d);
    // In the top module ordinary instances are block instances and are not in the index that
    // checkNameFree searches, so the block names are checked too. checkTopInstName does the same
    // from the other side.
    if (qnDesignIndex::findByName(d, &qnDesign::Impl::instsByName, text)) qnDesignIndex::nameTaken(d, "instance", text);
  }
  checkPlacement(parent, false, std::string(text), master);
  qnModModuleInst* j = bit ? static_cast<qnModModuleInst*>(makeStored<qnModModuleVectorInstBit>(parent, text))
                           : static_cast<qnModModuleInst*>(makeStored<qnModModuleScalarInst>(parent, text));
  j->masterId = master->getId();
  addToIndex(j, false);
  parent->insts.append(j);
  // The master keeps a list of its instances. topModule uses it to see whether a module is placed,
  // and moduleGoes to remove the placements before the content.
  master->placedBy.append(j);
  d->setModified();
  placeInAllOccurrences(j);
  return j;
}

void qnDesignMirror::checkTopInstName(const qnDesign* design, std::string_view text) {
  const qnMirror* mi = find(design);
  // Asks through find and not topModule, so that making a block instance does not bring a mirror
  // or a top module into being.
  if (!mi || !mi->topModule) return;
  if (auto* top = qnLive<qnModule>(design, mi->topModule))
    if (findInModule(top, false, text)) qnDesignIndex::nameTaken(design, "instance", text);
}

void qnDesignMirror::placeTopModule(qnDesign* design) {
  const qnMirror* mi = find(design);
  qnModule* top = mi ? qnLive<qnModule>(design, mi->topModule) : nullptr;
  qnBlock* block = design->getTopBlock();
  if (!top || !block || !block->isVisibleToModule()) return;
  std::vector<qnModModuleInst*> waiting;
  qnIter<qnModInst> insts(&top->insts);
  qnOccurrence* o = topOccurrence(design);
  // A module instance counts as placed when the top occurrence has a member for it. Running this
  // again therefore places only what is still missing.
  while (qnModInst* i = insts.getNext())
    if (i->isModModuleInst() && !o->members.count(i->getId())) waiting.push_back(static_cast<qnModModuleInst*>(i));
  if (waiting.empty()) return;
  // All waiting instances are checked in one set before the first is expanded, so a clash between
  // two of them or with the block leaves nothing partly placed.
  NewNames names{{}, {}, design};
  for (qnModModuleInst* j : waiting) {
    std::vector<const qnModule*> stack{top};
    names.addContent(j->getMasterModule(), std::string(nameText(j)) + "/", stack);
  }
  names.check(design);
  for (qnModModuleInst* j : waiting) expandAt(j, o);
}

// --- instance terminals ---------------------------------------------------------------------

namespace {

qnModInstTerm* findModInstTerm(const qnModInst* inst, qnUInt4 termRef, bool byPosition) {
  const qnMirror* mi = qnDesignMirror::find(inst);
  if (!mi) return nullptr;
  const qnDatabase* db = inst->getOwnerDatabase();
  const qnUInt4 id = mi->instTermsByKey.find(instTermKeyHash(inst->getId(), termRef, byPosition), [&](qnUInt4 v) {
    auto* it = static_cast<qnModInstTerm*>(db->getObject(v));
    const qnModInstTermData& d = qnDesignMirror::instTermData(it);
    // The three parts of the key are compared in full, as different keys may have the same hash.
    return d.instId == inst->getId() && d.termRef == termRef && d.byPosition == byPosition;
  });
  return qnDesignIndex::at<qnModInstTerm>(inst, id);
}

// Meant to be asked after the lost occurrence has been released, so that what is still found are
// the others.
bool hasOtherOccurrence(const qnModObject* m) { return !qnDesignMirror::occurrencesOf(m, nullptr).empty(); }

}  // namespace

// Objects that are going already are not destroyed again.
void qnDesignMirror::destroyMod(qnObject* o) {
  if (!o || !o->isValid()) return;
  // A module object and its block objects destroy each other. dyingBit, set at the start of
  // modObjectGoes, ends that circle.
  if (qnDesignMirror::isModType(o->getType()) && (static_cast<qnModObject*>(o)->flags & qnModObject::dyingBit)) return;
  o->destroy();
}

// The module object loses an occurrence; a stored one goes with its last,
// unless placements are going.
void qnDesignMirror::lostOccurrence(qnModObject* m) {
  if (!m || !m->isValid() || qnDesignMirror::isMirror(m)) return;
  // While placements are removed, block objects vanish in numbers, but the module still describes
  // them and keeps its objects. Only a loss outside of that can be the last.
  if (qnDesignMirror::of(m).unplacing || (m->flags & qnModObject::dyingBit)) return;
  if (!hasOtherOccurrence(m)) destroyMod(m);
}

void qnDesignMirror::instTermChanged(qnInstTerm* it) {
  // Without mirror state there are no occurrence objects to bring up to date, so plain designs pay
  // nothing here.
  if (!it->isValid() || !find(it)) return;
  qnInst* inst = it->getInst();
  qnNet* net = it->getNet();
  // A connection of an instance and a net placed in one occurrence is one of
  // the module there.
  qnOccObject* oi = inst && isPathObject(inst) ? occOf(inst) : nullptr;
  qnOccObject* on = net && isPathObject(net) ? occOf(net) : nullptr;
  qnOccurrence* c = oi && on ? parentOf(oi) : nullptr;
  auto* mInst = c ? qnLive<qnModInst>(it, oi->modId) : nullptr;
  auto* mNet = c ? qnLive<qnModNet>(it, on->modId) : nullptr;
  const bool byPosition = it->usesTermPosition();
  qnModInstTerm* wanted = nullptr;
  bool make = false;
  // A module connection is right only if instance and net lie in the very same occurrence. Between
  // two placements it stays a block matter, and c is cleared so that nothing is linked.
  if (c && c == parentOf(on) && mInst && mNet && mInst->isModDesignInst() &&
      it->getVisibility() == qncInheritFromTopBlock) {
    // The connection may be known from another placement of the module or may be the one placeAt
    // is placing now. It is then shared, and a new one is made only if none exists.
    wanted = findModInstTerm(mInst, it->termRef, byPosition);
    if (wanted && instTermData(wanted).netId != mNet->getId()) c = nullptr;  // the module connects it elsewhere
    make = c && !wanted;
  } else {
    c = nullptr;
  }

  if (qnOccObject* o = qnLive<qnOccObject>(it, occIdOf(it))) {
    auto* m = qnLive<qnModObject>(it, o->modId);
    if (isPathOcc(o)) {
      // The link is right already, so a repeated call ends here.
      if (c && m == wanted) return;
      releaseOcc(o);
      lostOccurrence(m);
    } else {
      if (m && !isLogical(it)) {
        // Clearing modId first keeps the block terminal alive: modObjectGoes destroys the block
        // object of a mirror only while the occurrence object still names that mirror.
        o->modId = 0;
        destroyMod(m);
      }
      // A block object has one occurrence object, so the plain one has to go before link makes the
      // one of the placement.
      if (c) releaseOcc(o);
    }
  }
  if (!c) return;
  if (make) {
    auto* m = adopt<qnStoredModInstTerm>(designOf(it));
    m->moduleId = mInst->moduleId;
    qnModInstTermData& data = instTermData(m);
    data.instId = mInst->getId();
    data.netId = mNet->getId();
    data.termRef = it->termRef;
    data.byPosition = byPosition;
    // The key is entered once instance, termRef and byPosition are set. modObjectGoes rebuilds it
    // from these fields to erase it, so they stay as they are.
    of(it).instTermsByKey.insert(m->getId(), instTermKeyHash(data.instId, data.termRef, byPosition));
    // The connection stands in three lists: that of the module, which fill walks, and those of its
    // instance and net, which take it along when they go.
    moduleOf(m)->instTerms.append(m);
    instData(mInst).instTerms.append(m);
    netData(mNet).instTerms.append(m);
    wanted = m;
  }
  link(wanted, c, it);
}

// --- going ----------------------------------------------------------------------------------

void qnDesignMirror::releaseOcc(qnOccObject* o) {
  if (!o || !o->isValid()) return;
  // The block object is let go only if it still points here, since a new occurrence object may
  // have taken this one's place.
  if (qnBlockObject* b = blockOf(o))
    if (occIdOf(b) == o->getId()) setOccId(b, 0);
  if (isPathOcc(o) && o->modId) {
    // parentOf finds the occurrence through the member entry, so the entry must still be there
    // when it is asked, and is erased after that.
    if (qnOccurrence* c = parentOf(o)) {
      auto it = c->members.find(o->modId);
      if (it != c->members.end() && it->second == o->getId()) c->members.erase(it);
    }
  }
  if (o->flags & qnOccObject::releasingBit) return;  // it is going already
  // Set before destroy, so that occObjectGoes returns at once. The block and module objects then
  // stay, which is the difference from destroying the object directly.
  o->flags |= qnOccObject::releasingBit;
  o->destroy();
}

void qnDesignMirror::blockObjectGoes(qnBlockObject* b) {
  if (!find(b)) return;
  auto* o = qnLive<qnOccObject>(b, occIdOf(b));
  if (!o) return;
  auto* m = qnLive<qnModObject>(b, o->modId);
  if (m && isPathOcc(o)) {
    // The occurrence object is released first, so lostOccurrence counts only the placements that
    // remain. If there are any, the module object stays.
    releaseOcc(o);
    lostOccurrence(m);
    return;
  }
  // With modId cleared, the mirror's own hook finds nothing that names it and does not destroy the
  // block object a second time.
  o->modId = 0;
  releaseOcc(o);
  destroyMod(m);
}

void qnDesignMirror::unplace(qnOccObject* om) {
  qnMirror& mi = of(om);
  // The old value is put back at the end, because unplace calls itself and also runs where the
  // flag is already set. Plain clearing would end the state too early.
  const bool before = mi.unplacing;
  mi.unplacing = true;
  if (auto* c = qnLive<qnOccurrence>(om, om->blockId)) {
    // Destroying a member erases it from the map, so the ids are collected beforehand. Sorting
    // makes the order depend on the ids and not on the map.
    std::vector<qnUInt4> members;
    for (const auto& [mod, occ] : c->members) members.push_back(occ);
    std::sort(members.begin(), members.end());
    for (qnUInt4 id : members) {
      auto* o = qnLive<qnOccObject>(om, id);
      // A member may have gone with an earlier one, as instance terminals go with their instance.
      if (!o) continue;
      if (isOccModuleInstType(o->getType())) {
        unplace(o);
      } else if (qnBlockObject* b = blockOf(o)) {
        b->destroy();  // takes its occurrence object with it
      } else {
        releaseOcc(o);
      }
    }
    if (qnModule* m = c->getModule()) {
      auto& list = m->occurrences;
      list.erase(std::remove(list.begin(), list.end(), c->getId()), list.end());
    }
    c->members.clear();
    // With occInstId cleared the occurrence's hook does not treat this as a removal from outside,
    // which would destroy the module instance too.
    c->occInstId = 0;
    if (!c->dying) c->destroy();
  }
  // The occurrence is gone, so the way down is cut before the object of the module instance is
  // released from its parent.
  om->blockId = 0;
  releaseOcc(om);
  mi.unplacing = before;
}

namespace {

template <class F>
void forEachIn(const qnObjectList& list, F f) {
  qnIter<qnObject> it(&list);
  while (qnObject* o = it.getNext()) f(o);
}

}  // namespace

void qnDesignMirror::modObjectGoes(qnModObject* m) {
  m->flags |= qnModObject::dyingBit;
  qnMirror& mi = of(m);
  const qnUInt4 t = m->getType();
  if (isMirror(m)) {
    // Its block object goes too, unless that is what takes the mirror away.
    auto* b = qnLive<qnBlockObject>(m, m->ref);
    auto* o = b ? qnLive<qnOccObject>(m, occIdOf(b)) : nullptr;
    if (o && o->modId == m->getId()) {
      // Clearing modId before the block object is destroyed keeps blockObjectGoes from finding the
      // mirror again. While unplacing is set the block object stays, as when the top module goes.
      o->modId = 0;
      if (!mi.unplacing) b->destroy();
    }
    return;
  }
  // Connections go on the module side only: their block instance terminals
  // stay (a net's are disconnected as the block net goes).
  auto dropConnections = [&](const qnObjectList& list) {
    const bool before = mi.unplacing;
    // The flag makes the nested call leave the block instance terminals alone: it skips the
    // destroy at the end of the occurrence loop.
    mi.unplacing = true;
    forEachIn(list, destroyMod);
    mi.unplacing = before;
  };
  if (isModNetType(t)) dropConnections(netData(static_cast<qnModNet*>(m)).instTerms);
  if (isModDesignInstType(t)) dropConnections(instData(static_cast<qnModInst*>(m)).instTerms);
  for (qnOccObject* o : occurrencesOf(m, nullptr)) {
    if (isOccModuleInstType(o->getType())) {
      unplace(o);
      continue;
    }
    // The block object is fetched before the release, which cuts the links and destroys the
    // occurrence object.
    qnBlockObject* b = blockOf(o);
    releaseOcc(o);
    if (b && !mi.unplacing) b->destroy();
  }
  qnModule* module = qnLive<qnModule>(m, m->moduleId);
  if (isModModuleInstType(t)) {
    if (qnModule* master = static_cast<qnModModuleInst*>(m)->getMasterModule()) master->placedBy.remove(m);
  }
  if (t == qncModInstTermType) {
    qnModInstTermData& data = instTermData(static_cast<qnModInstTerm*>(m));
    // The key is worked out from the same fields as when the entry was made, so they must be
    // untouched. Then the connection leaves the lists of its instance, its net and its module.
    mi.instTermsByKey.erase(m->getId(), instTermKeyHash(data.instId, data.termRef, data.byPosition));
    if (auto* i = qnLive<qnModInst>(m, data.instId)) instData(i).instTerms.remove(m);
    if (auto* n = qnLive<qnModNet>(m, data.netId)) netData(n).instTerms.remove(m);
    if (module) module->instTerms.remove(m);
  } else if (module) {
    // The name is needed to find the index entry, so the entry goes while moduleId and ref are
    // still valid.
    const bool net = isModNetType(t);
    (net ? mi.netsByName : mi.instsByName).erase(m->getId(), nameHash(m->moduleId, nameText(m)));
    (net ? module->nets : module->insts).remove(m);
  }
}

void qnDesignMirror::moduleGoes(qnModule* m) {
  qnMirror& mi = of(m);
  const bool top = isTopModule(m);
  // Placements of it go first, so that its objects have no occurrences.
  forEachIn(m->placedBy, destroyMod);
  // Connections go before instances and nets, so that each can still leave the lists of both its
  // ends.
  forEachIn(m->instTerms, destroyMod);
  forEachIn(m->insts, destroyMod);
  forEachIn(m->nets, destroyMod);
  if (top) {
    // The mirrors go; their block objects stay, and a new top module is made
    // when one is asked for.
    const bool before = mi.unplacing;
    mi.unplacing = true;
    // Mirrors are in no list of the module, so the whole design is searched for them. unplacing is
    // set so that their block objects stay.
    m->getDesign()->forEachObject([](qnObject* o) {
      if (isModType(o->getType()) && isMirror(static_cast<qnModObject*>(o))) destroyMod(o);
    });
    mi.unplacing = before;
    mi.topModule = 0;
  }
  mi.modulesByName.erase(m->getId(), qnHashText(qnDesignIndex::names(m).view(m->nameId)));
  mi.modules.remove(m);
}

void qnDesignMirror::occObjectGoes(qnOccObject* o) {
  if (o->flags & qnOccObject::releasingBit) return;
  // Destroyed from outside: what it stands for goes.
  o->flags |= qnOccObject::releasingBit;
  // For a module instance the module object goes, and with it all its placements. For the others
  // the block object goes, whose hook decides about the module object.
  if (isOccModuleInstType(o->getType())) {
    destroyMod(qnLive<qnModObject>(o, o->modId));
  } else if (qnBlockObject* b = blockOf(o)) {
    b->destroy();
  }
  // releasingBit is set by now, so this only cuts the links that are left and does not destroy
  // again.
  releaseOcc(o);
}

void qnDesignMirror::occurrenceGoes(qnOccurrence* c) {
  qnMirror& mi = of(c);
  if (c->occInstId) {
    // A placement's occurrence: the module instance goes with every one.
    auto* om = qnLive<qnOccObject>(c, c->occInstId);
    destroyMod(om ? qnLive<qnModObject>(c, om->modId) : nullptr);
    return;
  }
  if (mi.topOccurrence != c->getId()) return;
  // The top occurrence is derived: a new one takes its place and members.
  auto* next = adopt<qnOccurrence>(c->getDesign());
  // The members move to the new top occurrence, so placed module instances keep their parent.
  // topOccurrence names the new one at once, and parentOf finds it.
  next->members.swap(c->members);
  mi.topOccurrence = next->getId();
}

void qnDesignMirror::blockGoes(qnDesign* design) {
  qnMirror* mi = find(design);
  if (!mi) return;
  const bool before = mi->unplacing;
  mi->unplacing = true;
  mi->topOccurrence = 0;  // goes with the rest, and is not made again
  // Mirrors go first, then the occurrence objects, then the occurrences. With unplacing set,
  // neither the block objects nor the stored module objects are destroyed on the way.
  design->forEachObject([](qnObject* o) {
    const qnUInt4 t = o->getType();
    if (isModType(t) && isMirror(static_cast<qnModObject*>(o))) destroyMod(o);
  });
  design->forEachObject([](qnObject* o) {
    if (isOccType(o->getType())) releaseOcc(static_cast<qnOccObject*>(o));
  });
  design->forEachObject([](qnObject* o) {
    if (o->getType() == qncOccurrenceType) {
      auto* c = static_cast<qnOccurrence*>(o);
      // Members and occInstId are cleared first, so the occurrence's hook has nothing to pass on
      // to a module instance.
      c->members.clear();
      c->occInstId = 0;
      if (!c->dying) o->destroy();
    }
  });
  mi->instTermOccs.clear();
  // The modules and their stored content stay, only without placements. placeTopModule can expand
  // them again when there is a top block.
  forEachIn(mi->modules, [](qnObject* o) { static_cast<qnModule*>(o)->occurrences.clear(); });
  mi->unplacing = before;
}

// --- the destroy hooks of the classes -------------------------------------------------------

void qnModObject::onDestroy() {
  qnDesignMirror::modObjectGoes(this);
  qnDesignObject::onDestroy();
}

void qnModule::onDestroy() {
  qnDesignMirror::moduleGoes(this);
  qnDesignObject::onDestroy();
}

void qnOccObject::onDestroy() {
  qnDesignMirror::occObjectGoes(this);
  qnDesignObject::onDestroy();
}

void qnOccurrence::onDestroy() {
  // dying is still false only on the first way in, and setting it keeps unplace from destroying
  // the occurrence again further down the chain.
  const bool outside = !dying;
  dying = true;
  // An occurrence that unplace or blockGoes has already detached meets neither condition, so its
  // hook does no more than the base class.
  if (outside && (occInstId || qnDesignMirror::of(this).topOccurrence == getId())) qnDesignMirror::occurrenceGoes(this);
  qnDesignObject::onDestroy();
}

}  // namespace Quillon_4

// --- loading --------------------------------------------------------------------------------

namespace Quillon_4 {

// Builds the tree of occurrences only and makes no block objects, unlike expandAt, which fills
// each one. linkPlaced connects block objects that already exist with their module objects.
void qnDesignMirror::buildOccurrences(qnDesign* design) {
  qnMirror& mi = of(design);
  qnModule* top = qnLive<qnModule>(design, mi.topModule);
  qnBlock* block = design->getTopBlock();
  if (!top || !block || !block->isVisibleToModule()) return;
  std::function<void(qnOccurrence*, qnModule*)> build = [&](qnOccurrence* o, qnModule* m) {
    qnIter<qnModInst> insts(&m->insts);
    while (qnModInst* i = insts.getNext()) {
      if (!i->isModModuleInst()) continue;
      auto* j = static_cast<qnModModuleInst*>(i);
      qnOccObject* om = makeOcc(design, occTypeFor(j->getType()));
      om->flags = qnOccObject::pathBit;
      om->modId = j->getId();
      o->members[j->getId()] = om->getId();
      auto* c = adopt<qnOccurrence>(design);
      qnModule* master = j->getMasterModule();
      // As in expandAt, om has its modId and c is bound before going down, because the children
      // extend the path and prefix of c.
      bindOccurrence(c, om, master, o);
      // Appending is enough here where expandAt searches for the place: the walk goes down from
      // the top and meets the occurrences in the order of the instance lists.
      master->occurrences.push_back(c->getId());
      build(c, master);
    }
  };
  build(topOccurrence(design), top);
}

qnUInt4 qnDesignMirror::blockIdIn(const qnOccurrence* o, qnUInt4 modId) {
  // Gives 0 when the module object has no member in the occurrence, when the member is no longer
  // live, and for module instances, which have no block object.
  auto it = o->members.find(modId);
  if (it == o->members.end()) return 0;
  auto* leaf = qnLive<qnOccObject>(o, it->second);
  const qnBlockObject* b = leaf ? blockOf(leaf) : nullptr;
  return b ? b->getId() : 0;
}

bool qnDesignMirror::standsFor(qnUInt4 modType, qnUInt4 blockType) { return sameKind(modType, blockType); }

void qnDesignMirror::linkPlaced(qnModObject* m, qnOccurrence* c, qnBlockObject* b) { link(m, c, b); }

}  // namespace Quillon_4
