// Constraint groups, their memberships and their traversal.

#include "qnTechImpl.h"

namespace Quillon_4 {

namespace {

// Each traversal takes a new value, and a group or constraint counts as visited when its visitMark
// equals it, so no marks have to be cleared afterwards. The counter, the marks and the static
// lists below are shared without a lock: traversals must not run on two threads at once.
qnUInt8 lastMark = 0;

qnConstraintDatabase* databaseOf(const qnObject* object, const char* what) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(object);
  if (!db) throw qnError(qncInvalidArgument, what);
  return db;
}

// The group a member group or group header stands for (null: unbound).
qnConstraintGroup* memberGroup(const qnConstraintGroupMem* mem) {
  // The last cast treats whatever is not a group as a header. That holds for the entries of
  // groupMembers, which join fills with those two types alone; a constraint's membership must not
  // be passed in.
  qnObject* o = mem->getObject();
  if (!o || !o->isValid()) return nullptr;
  if (o->getType() == qncConstraintGroupType) return static_cast<qnConstraintGroup*>(o);
  return static_cast<qnConstraintGroupHeader*>(o)->getConstraintGroup();
}

// The foundry rules of a technology are followed into its references.
const qnTech* foundryTech(const qnConstraintGroup* g) {
  // Gives a technology only for the foundry group attached to that technology itself. A named
  // group with the same definition, or a foundry group on a layer or in a design, gives null and
  // is not followed into references.
  if (!g->isAttached() || g->getDef()->getNumber() != qncFoundryConstraintGroupDefType) return nullptr;
  const qnObject* owner = g->getOwner();
  if (owner->getType() != qncTechType || owner != g->getDatabase()) return nullptr;
  return static_cast<const qnTech*>(owner);
}

// A reusable list of groups: traversals run per wire in the DEF work, so the
// list is not allocated per call (a nested call gets its own).
class GroupScratch {
 public:
  // The outermost user takes the shared vector, whose capacity survives from call to call. One
  // created while that user is alive gets own instead, because clearing shared would empty the
  // list the outer one is walking.
  GroupScratch() : list(inUse ? own : shared) {
    if (&list == &shared) inUse = true;
    list.clear();
  }
  ~GroupScratch() {
    if (&list == &shared) inUse = false;
  }
  std::vector<const qnConstraintGroup*>& get() { return list; }

 private:
  static inline std::vector<const qnConstraintGroup*> shared;
  static inline bool inUse = false;
  std::vector<const qnConstraintGroup*> own;
  std::vector<const qnConstraintGroup*>& list;
};

}  // namespace

// --- traversal ------------------------------------------------------------------------------

qnUInt8 qnConstraintTraversal::nextMark() { return ++lastMark; }

// Appends to out the group itself and then the groups below it, each once, at the place where the
// walk first meets it. With A holding B and C, and B holding C, the result is A, B, C. The mark
// also ends the walk on a ring of references. A null or invalid group adds nothing.
void qnConstraintTraversal::groups(const qnConstraintGroup* group, std::vector<const qnConstraintGroup*>& out) {
  if (!group || !group->isValid()) return;
  const qnUInt8 mark = nextMark();
  // Depth-first in member order; an explicit stack keeps deep nesting safe,
  // and it is kept between calls (no traversal runs inside another).
  struct Frame {
    const qnConstraintGroup* group;
    std::size_t next;  // members, then references
  };
  static std::vector<Frame> stack;
  stack.clear();
  group->visitMark = mark;
  out.push_back(group);
  stack.push_back({group, 0});
  while (!stack.empty()) {
    // f refers into the stack and may dangle after push_back, so the push is the last step of the
    // loop body.
    Frame& f = stack.back();
    const qnConstraintGroup* child = nullptr;
    const std::vector<qnConstraintGroupMem*>& members = f.group->groupMembers;
    while (!child && f.next < members.size()) child = memberGroup(members[f.next++]);
    if (!child) {
      if (const qnTech* tech = foundryTech(f.group)) {
        const qnObjectList& refs = qnTechIndex::of(tech).refHeaders;
        // next counts on past the members: with 3 members and 2 references, the values 3 and 4
        // stand for references 0 and 1. Unbound references and technologies without a foundry
        // group are skipped. A referenced foundry group goes through this same step when its own
        // frame runs, so references of references are followed.
        while (!child && f.next < members.size() + refs.getCount()) {
          const auto* h = static_cast<const qnTechHeader*>(refs.get(qnUInt4(f.next++ - members.size())));
          if (qnTech* ref = h->getRefTech()) child = qnTechIndex::foundry(ref);
        }
      }
    }
    if (!child) {
      stack.pop_back();
      continue;
    }
    if (child->visitMark == mark) continue;
    child->visitMark = mark;
    out.push_back(child);
    stack.push_back({child, 0});
  }
}

// Collects the groups first, then offers f each matching constraint once; one held by two groups
// appears with the first. f returns true to stop the walk. f must not add or remove memberships of
// these groups, since it runs while their buckets or member lists are being iterated.
template <class F>
void qnConstraintTraversal::forEach(const qnConstraintGroup* group, const Select& select, F f) {
  GroupScratch scratch;
  std::vector<const qnConstraintGroup*>& list = scratch.get();
  groups(group, list);
  const qnUInt8 mark = nextMark();
  auto visit = [&](qnConstraintGroupMem* mem) {
    // Buckets carry null entries where dropFrom took a member out.
    if (!mem) return false;
    qnObject* o = mem->getObject();
    // Without a definition the walk covers the whole member list, which also holds groups and
    // headers; the type test keeps them from the cast below.
    if (!qnIsConstraintType(o->getType()) || !o->isValid()) return false;
    auto* c = static_cast<qnConstraint*>(o);
    if (c->visitMark == mark) return false;
    c->visitMark = mark;
    return f(c);
  };
  for (const qnConstraintGroup* g : list) {
    if (select.def) {
      const qnConstraintGroup::Bucket* b = g->bucket(select.def, select.all, select.layers);
      if (!b) continue;
      for (qnConstraintGroupMem* mem : b->items)
        if (visit(mem)) return;
    } else {
      qnIter<qnConstraintGroupMem> it(&g->members);
      while (qnConstraintGroupMem* mem = it.getNext())
        if (visit(mem)) return;
    }
  }
}

// Hardness is a preference, not a filter: the first constraint of the wanted kind ends the walk,
// otherwise the first of the other kind is returned. For soft S followed by hard H, asking for
// hard gives H and asking for soft gives S; if S is alone, both give S.
qnConstraint* qnConstraintTraversal::find(const qnConstraintGroup* group, const Select& select, int hard) {
  const bool wanted = hard != 0;
  qnConstraint* other = nullptr;
  qnConstraint* found = nullptr;
  forEach(group, select, [&](qnConstraint* c) {
    if (c->isHard() == wanted) {
      found = c;
      return true;
    }
    if (!other) other = c;
    return false;
  });
  return found ? found : other;
}

qnConstraintInGroupCollection qnConstraintTraversal::collect(const qnConstraintGroup* group, const Select& select) {
  // Most look-ups of one layer's rules find nothing: the list is made only
  // for a first constraint, and an empty collection is as good as an empty list.
  std::shared_ptr<qnObjectList> list;
  forEach(group, select, [&](qnConstraint* c) {
    if (!list) list = std::make_shared<qnObjectList>();
    list->append(c);
    return false;
  });
  if (!list) return qnConstraintInGroupCollection();
  return qnConstraintInGroupCollection(std::shared_ptr<const qnObjectList>(list));
}

// The list starts with from itself, so a valid group reaches itself. Headers and foundry
// references count as paths too, because groups() follows both.
bool qnConstraintTraversal::reaches(const qnConstraintGroup* from, const qnConstraintGroup* target) {
  GroupScratch scratch;
  std::vector<const qnConstraintGroup*>& list = scratch.get();
  groups(from, list);
  for (const qnConstraintGroup* g : list)
    if (g == target) return true;
  return false;
}

// --- groups -----------------------------------------------------------------------------------

qnConstraintGroup* qnConstraintGroup::make(qnConstraintDatabase* db, qnObject* owner, const qnConstraintGroupDef* def,
                                           const qnString& name, bool attached, bool override,
                                           qnConstraintGroupOperator op) {
  auto* g = db->adopt(std::unique_ptr<qnConstraintGroup>(new qnConstraintGroup(db)));
  g->name = name;
  g->def = const_cast<qnConstraintGroupDef*>(def);
  g->op = op;
  g->overrideFlag = override;
  g->attached = attached;
  g->owner = owner;
  // Registration files the group under its owner, definition and name, so the fields above are set
  // first. This method checks no arguments and does not call setModified; that is left to the
  // callers.
  db->registerGroup(g);
  return g;
}

namespace {

// A top-level group's owner must be the database itself.
qnConstraintDatabase* topLevelOwner(qnObject* owner) {
  qnConstraintDatabase* db = databaseOf(owner, "a constraint group belongs to a technology or design");
  // databaseOf also accepts an object inside a database, so this comparison is what restricts the
  // call to the database itself.
  if (db != owner) throw qnError(qncInvalidArgument, "a named constraint group belongs to a technology or design");
  db->checkWritable();
  return db;
}

}  // namespace

qnConstraintGroup* qnConstraintGroup::create(qnObject* owner, const qnString& name, bool override) {
  return create(owner, qnConstraintGroupDef::get(qncUserDefinedConstraintGroupDefType), name, override,
                qncAndGroupOperator);
}

qnConstraintGroup* qnConstraintGroup::create(qnObject* owner, const qnConstraintGroupDef* def, const qnString& name,
                                             bool override, qnConstraintGroupOperator op) {
  qnConstraintDatabase* db = topLevelOwner(owner);
  if (!def) throw qnError(qncInvalidArgument, "a constraint group needs a definition");
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a named constraint group needs a name");
  if (db->findGroup(name)) db->throwNameTaken("constraint group", name);
  qnConstraintGroup* g = make(db, owner, def, name, false, override, op);
  db->setModified();
  return g;
}

qnConstraintGroup* qnConstraintGroup::create(const qnConstraintGroupDef* def, qnObject* object, bool override,
                                             qnConstraintGroupOperator op) {
  qnConstraintDatabase* db =
      databaseOf(object, "a constraint group is attached to an object of a technology or design");
  db->checkWritable();
  if (!def) throw qnError(qncInvalidArgument, "a constraint group needs a definition");
  // Such an object is not saved: a group on it would name nothing in the file.
  if (qnIsDerivedObject(object)) throw qnError(qncInvalidArgument, "a header made again on load holds no group");
  const qnString name(qnAttachedGroupName(def));
  // An object gets at most one group per definition. The name matters just for the database, where
  // attached and named groups share groupsByName: a technology with a named group "qnFoundryRules"
  // cannot get an attached foundry group through here. On other objects the same name can repeat.
  if (db->findAttached(object, def) || (object == db && db->findGroup(name)))
    db->throwNameTaken("constraint group", name);
  qnConstraintGroup* g = make(db, object, def, name, true, override, op);
  db->setModified();
  return g;
}

// Gives null unless owner is the database itself. A design, or a call with local set, looks in
// that one database; otherwise the first hit in the order of qnTechIndex::graph wins.
qnConstraintGroup* qnConstraintGroup::find(const qnObject* owner, const qnString& name, int local) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(owner);
  if (!db || db != owner) return nullptr;
  if (owner->getType() != qncTechType || local) return db->findGroup(name);
  for (const qnTech* t : qnTechIndex::graph(static_cast<const qnTech*>(owner)))
    if (qnConstraintGroup* g = t->findGroup(name)) return g;
  return nullptr;
}

namespace {

// A technology's group of a definition: the one attached to it, else the
// first of its top-level groups with that definition.
qnConstraintGroup* groupOfDef(const qnConstraintDatabase* db, const qnConstraintGroupDef* def) {
  if (qnConstraintGroup* g = db->findAttached(db, def)) return g;
  return db->findOwnGroup(def);
}

}  // namespace

qnConstraintGroup* qnConstraintGroup::find(const qnConstraintGroupDef* def, const qnObject* object, int local) {
  if (!def) return nullptr;
  qnConstraintDatabase* db = qnConstraintDatabase::of(object);
  if (!db) return nullptr;
  // An object inside a database is asked for its attached group alone; neither the database's own
  // groups nor referenced technologies stand in for it.
  if (db != object) return db->findAttached(object, def);
  if (object->getType() != qncTechType || local) return groupOfDef(db, def);
  for (const qnTech* t : qnTechIndex::graph(static_cast<const qnTech*>(object)))
    if (qnConstraintGroup* g = groupOfDef(t, def)) return g;
  return nullptr;
}

// With all set, bucket ignores the layer key, so the 0 has no effect. A null d makes forEach visit
// the whole member list rather than a bucket.
qnConstraintInGroupCollection qnConstraintGroup::getConstraints(const qnConstraintDef* d) const {
  return qnConstraintTraversal::collect(this, {d, true, 0});
}

namespace {

// The layer key of a constraint on a layer or a layer pair.
bool layerKeyOf(const qnConstraint* c, qnUInt8& key) {
  // False for simple and layer-array constraints, which leaves key unset: they are indexed by
  // definition but have no byLayer entry.
  switch (c->getType()) {
    case qncLayerConstraintType:
      key = static_cast<const qnLayerConstraint*>(c)->getLayer();
      return true;
    case qncLayerPairConstraintType: {
      auto* p = static_cast<const qnLayerPairConstraint*>(c);
      key = qnLayerPairKey(p->getLayer1(), p->getLayer2());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// The member goes into the bucket of its definition and, if it has a layer key, into a second one
// for that key and definition. The recorded positions let unindex reach it without a search: the
// third entry of a bucket has position 2. The constraint's definition and layers serve as keys and
// must be the same when unindex runs.
void qnConstraintGroup::index(qnConstraintGroupMem* mem) {
  auto* c = static_cast<qnConstraint*>(mem->object);
  const qnConstraintDef* d = c->getDef();
  Bucket& all = byDef[d];
  mem->posAll = qnUInt4(all.items.size());
  all.items.push_back(mem);
  qnUInt8 layers;
  if (!layerKeyOf(c, layers)) return;
  std::vector<DefBucket>& defs = byLayer[layers];
  Bucket* byLayerDef = nullptr;
  for (DefBucket& e : defs)
    if (e.def == d) {
      byLayerDef = &e.bucket;
      break;
    }
  if (!byLayerDef) byLayerDef = &defs.emplace_back(DefBucket{d, {}}).bucket;
  mem->posLayer = qnUInt4(byLayerDef->items.size());
  byLayerDef->items.push_back(mem);
}

namespace {

// Leaves a hole where the member was; an empty bucket goes (true), one that
// is mostly holes is packed.
bool dropFrom(std::vector<qnConstraintGroupMem*>& items, qnUInt4& holes, qnConstraintGroupMem* mem, qnUInt4 pos,
              qnUInt4 qnConstraintGroupMem::*field) {
  // A member that is not at its recorded position is left alone. Otherwise its slot is cleared
  // rather than erased, so that the positions recorded in the other members stay right.
  if (pos >= items.size() || items[pos] != mem) return false;
  items[pos] = nullptr;
  ++holes;
  if (holes == items.size()) return true;
  // Packing waits for more than 16 holes that also make up more than half of the bucket: 20 holes
  // among 40 slots stay, 21 are packed. Order is kept, and each survivor's position is rewritten
  // through field, which is posAll or posLayer according to the index.
  if (holes > 16 && holes * 2 > items.size()) {
    std::size_t n = 0;
    for (qnConstraintGroupMem* m : items)
      if (m) {
        m->*field = qnUInt4(n);
        items[n++] = m;
      }
    items.resize(n);
    holes = 0;
  }
  return false;
}

}  // namespace

void qnConstraintGroup::unindex(qnConstraintGroupMem* mem) {
  auto* c = static_cast<qnConstraint*>(mem->object);
  const qnConstraintDef* d = c->getDef();
  if (auto it = byDef.find(d); it != byDef.end()) {
    if (dropFrom(it->second.items, it->second.holes, mem, mem->posAll, &qnConstraintGroupMem::posAll)) byDef.erase(it);
  }
  qnUInt8 layers;
  if (!layerKeyOf(c, layers)) return;
  auto it = byLayer.find(layers);
  if (it == byLayer.end()) return;
  std::vector<DefBucket>& defs = it->second;
  for (auto e = defs.begin(); e != defs.end(); ++e) {
    if (e->def != d) continue;
    if (dropFrom(e->bucket.items, e->bucket.holes, mem, mem->posLayer, &qnConstraintGroupMem::posLayer)) {
      defs.erase(e);
      // defs lives inside this map entry, so after the erase neither it nor e may be used; the
      // return below ends the loop.
      if (defs.empty()) byLayer.erase(it);
    }
    return;
  }
}

// The bucket may contain null entries, but never nothing else, as an emptied one is erased. The
// pointer is good until the group's index next changes.
const qnConstraintGroup::Bucket* qnConstraintGroup::bucket(const qnConstraintDef* d, bool all, qnUInt8 layers) const {
  if (all) {
    auto it = byDef.find(d);
    return it == byDef.end() ? nullptr : &it->second;
  }
  auto it = byLayer.find(layers);
  if (it == byLayer.end()) return nullptr;
  for (const DefBucket& e : it->second)
    if (e.def == d) return &e.bucket;
  return nullptr;
}

void qnConstraintGroup::onDestroy() {
  // The group first leaves the groups that contain it, then its own memberships go, then its index
  // entries. The list is copied because each destroyed membership erases itself from it. Member
  // constraints are not destroyed by this, just their link to the group.
  const std::vector<qnConstraintGroupMem*> in = memberships;
  for (qnConstraintGroupMem* m : in) m->destroy();
  qnIter<qnConstraintGroupMem> it(&members);
  while (qnConstraintGroupMem* m = it.getNext()) m->destroy();
  if (qnConstraintDatabase* db = qnConstraintDatabase::of(this)) db->unregisterGroup(this);
  // The technology's index data can hold a direct pointer to its foundry group; it is cleared here
  // so that it does not outlive the group.
  if (const qnTech* tech = foundryTech(this)) {
    qnTech::Impl& impl = qnTechIndex::of(tech);
    if (impl.foundry == this) impl.foundry = nullptr;
  }
  qnObject::onDestroy();
}

// --- memberships ----------------------------------------------------------------------------

qnConstraintGroupMem* qnConstraintGroupMem::create(qnConstraintGroup* group, qnObject* member, int flags) {
  if (!group || !group->isValid() || !member || !member->isValid())
    throw qnError(qncInvalidArgument, "a membership needs a group and a member");
  qnConstraintDatabase* db = databaseOf(group, "constraint group");
  db->checkWritable();
  const qnUInt4 type = member->getType();
  qnObject* object = member;
  if (qnIsConstraintType(type)) {
    if (member->getDatabase() != db) {
      throw qnError(qncForeignDatabase, "constraint",
                    static_cast<const char*>(static_cast<qnConstraint*>(member)->getDef()->getName()));
    }
  } else if (type == qncConstraintGroupType) {
    auto* g = static_cast<qnConstraintGroup*>(member);
    // Adding g closes a ring if group can already be reached from g. With A holding B, adding A to
    // B is refused, since A reaches B. The test comes before headerFor, so a refused member leaves
    // no new header.
    if (g == group || qnConstraintTraversal::reaches(g, group))
      throw qnTechError(qncGroupContainsItself, static_cast<const char*>(group->getName()));
    if (member->getDatabase() != db) object = db->headerFor(g);
  } else if (type == qncConstraintGroupHeaderType) {
    if (member->getDatabase() != db)
      throw qnError(qncForeignDatabase, "constraint group header",
                    static_cast<const char*>(static_cast<qnConstraintGroupHeader*>(member)->getName()));
    // A header that resolves to no group has nothing to compare and is accepted. Traversals skip
    // it until it resolves.
    qnConstraintGroup* g = static_cast<qnConstraintGroupHeader*>(member)->getConstraintGroup();
    if (g && (g == group || qnConstraintTraversal::reaches(g, group)))
      throw qnTechError(qncGroupContainsItself, static_cast<const char*>(group->getName()));
  } else {
    throw qnError(qncInvalidArgument, "a group member is a constraint, a constraint group or a group header");
  }
  // A member joins a group once (looked up on the shorter side).
  if (qnIsConstraintType(type)) {
    // An existing membership is returned as it is: it keeps its old flags, and the database is not
    // marked modified.
    for (qnConstraintGroupMem* m : static_cast<qnConstraint*>(object)->memberships)
      if (m->group == group) return m;
  } else {
    for (qnConstraintGroupMem* m : group->groupMembers)
      if (m->object == object) return m;
  }
  auto* mem = db->adopt(std::unique_ptr<qnConstraintGroupMem>(new qnConstraintGroupMem(db)));
  mem->group = group;
  mem->object = object;
  mem->flags = flags;
  mem->join();
  db->setModified();
  return mem;
}

// Links both sides: the group's lists let traversals go down, and the object's memberships let its
// destruction find the links. Groups and headers also enter groupMembers, constraints the index
// instead. onDestroy has to undo the same steps for each type.
void qnConstraintGroupMem::join() {
  group->members.append(this);
  switch (object->getType()) {
    case qncConstraintGroupType:
      group->groupMembers.push_back(this);
      static_cast<qnConstraintGroup*>(object)->memberships.push_back(this);
      break;
    case qncConstraintGroupHeaderType:
      group->groupMembers.push_back(this);
      static_cast<qnConstraintGroupHeader*>(object)->memberships.push_back(this);
      break;
    default:
      static_cast<qnConstraint*>(object)->memberships.push_back(this);
      group->index(this);
      break;
  }
}

namespace {

template <class T>
void eraseOne(std::vector<T*>& v, const T* x) {
  // The erase shifts the later entries down instead of swapping in the last one, because the order
  // of groupMembers is the order of traversal.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (*it == x) {
      v.erase(it);
      return;
    }
}

}  // namespace

// The object's type, and for a constraint its definition and layers, are read here, so a
// membership has to go while its object is still whole. Groups and headers see to this by
// destroying their memberships at the start of their own onDestroy.
void qnConstraintGroupMem::onDestroy() {
  group->members.remove(this);
  switch (object->getType()) {
    case qncConstraintGroupType:
      eraseOne(group->groupMembers, this);
      eraseOne(static_cast<qnConstraintGroup*>(object)->memberships, this);
      break;
    case qncConstraintGroupHeaderType:
      eraseOne(group->groupMembers, this);
      eraseOne(static_cast<qnConstraintGroupHeader*>(object)->memberships, this);
      break;
    default:
      group->unindex(this);
      eraseOne(static_cast<qnConstraint*>(object)->memberships, this);
      break;
  }
  qnObject::onDestroy();
}

}  // namespace Quillon_4
