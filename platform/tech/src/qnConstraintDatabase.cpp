// The constraint-system side of technologies and designs: group indexes,
// groups attached to objects, reserved groups made on demand, and the hooks
// through which every object reaches its own group.

#include "qnTechImpl.h"

#include <unordered_set>

namespace Quillon_4 {

// The traversal and membership code cast an object to qnConstraint on a yes from here. A new
// constraint class has to be listed, or qnConstraintGroupMem::create refuses it as a member.
bool qnIsConstraintType(qnUInt4 t) {
  return t == qncSimpleConstraintType || t == qncLayerConstraintType || t == qncLayerPairConstraintType ||
         t == qncLayerArrayConstraintType;
}

// The tests are ranges of type numbers, so the result depends on the numeric order of the
// enumerators. A class numbered inside a range is accepted without an edit here; one outside needs
// its own term.
bool qnIsValueType(qnUInt4 t) {
  return (t >= qncBooleanValueType && t <= qncViaDef2DTblValueType) ||
         (t >= qncUInt8ValueType && t <= qncUInt8RangeValueType) || t == qncPurposeValueType ||
         (t >= qncViaTopologyArrayValueType && t <= qncStringValueType) ||
         (t >= qncIntRangeArrayValueType && t <= qncIntRangeArray2DTblValueType);
}

const char* qnAttachedGroupName(const qnConstraintGroupDef* def) {
  switch (def->getNumber()) {
    case qncFoundryConstraintGroupDefType:
      return "qnFoundryRules";
    case qncDefaultConstraintGroupDefType:
      return "qnDefaultRules";
    default:
      return def->getName();
  }
}

namespace {

bool hookHas(const qnObject* object) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(object);
  return db && db->hasReservedGroup(object, qncOwnConstraintGroupDefType);
}

// Reading through this hook can make the group: a writable database gets an empty own group on the
// first request, and later requests find that one. Null comes back for an object outside a
// constraint database, and for one without a group when the database is read-only or the object is
// a derived header.
qnConstraintGroup* hookGet(const qnObject* object) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(object);
  return db ? db->getReservedGroup(object, qncOwnConstraintGroupDefType, true) : nullptr;
}

}  // namespace

struct qnConstraintHooks {
  // The groups attached to an object go with it.
  static void destroying(qnObject* object) {
    qnConstraintDatabase* db = qnConstraintDatabase::of(object);
    if (!db || object == db || db->attachedGroups.empty()) return;
    auto it = db->attachedGroups.find(object);
    if (it == db->attachedGroups.end()) return;
    // The list is copied because destroying a group runs unregisterGroup, which erases it from
    // this vector and drops the map entry with the last one. Walking the original would leave the
    // loop on freed storage.
    const std::vector<qnConstraintGroup*> groups = it->second;
    for (qnConstraintGroup* g : groups) g->destroy();
  }
};

namespace {

[[maybe_unused]] const bool hooksInstalled = [] {
  qnObject::setConstraintGroupHooks({&hookHas, &hookGet, &qnConstraintHooks::destroying});
  return true;
}();

}  // namespace

namespace {

// The constraint databases that exist: other database classes of these kinds
// (tests build some) hold no groups. A look-up here is cheaper than a
// dynamic_cast, and every object destroyed asks.
std::unordered_set<const qnObject*>& constraintDatabases() {
  static auto* all = new std::unordered_set<const qnObject*>();
  return *all;
}

}  // namespace

qnConstraintDatabase::qnConstraintDatabase(qnUInt4 type, qnDMContainer* container, const char* fileName)
    : qnDMDatabase(type, container, fileName) {
  constraintDatabases().insert(this);
}

// From here on of() gives null for this database, so anything the base destructor still destroys
// no longer reaches the group indexes, which are gone by then.
qnConstraintDatabase::~qnConstraintDatabase() { constraintDatabases().erase(this); }

qnConstraintDatabase* qnConstraintDatabase::of(const qnObject* object) {
  if (!object) return nullptr;
  qnObject* db = object->getDatabase();
  if (!db) return nullptr;
  // The type number is the quick refusal; the set then tells whether the object was built as a
  // qnConstraintDatabase. The static_cast needs both, since a database of another class may carry
  // the same type number.
  const qnUInt4 type = db->getType();
  if (type != qncTechType && type != qncDesignType) return nullptr;
  if (!constraintDatabases().count(db)) return nullptr;
  return static_cast<qnConstraintDatabase*>(static_cast<qnDatabase*>(db));
}

qnConstraintGroup* qnConstraintDatabase::findGroup(const qnString& name) const {
  auto it = groupsByName.find(qnNameView(name));
  return it == groupsByName.end() ? nullptr : it->second;
}

// front() needs no check for an empty list, because eraseGroup removes a key together with its
// last group. The list keeps registration order, so the result is the oldest surviving top-level
// group of the definition.
qnConstraintGroup* qnConstraintDatabase::findOwnGroup(const qnConstraintGroupDef* def) const {
  auto it = topGroupsByDef.find(def);
  return it == topGroupsByDef.end() ? nullptr : it->second.front();
}

qnConstraintGroup* qnConstraintDatabase::findAttached(const qnObject* object, const qnConstraintGroupDef* def) const {
  auto it = attachedGroups.find(object);
  if (it == attachedGroups.end()) return nullptr;
  for (qnConstraintGroup* g : it->second)
    if (g->getDef() == def) return g;
  return nullptr;
}

bool qnIsDerivedObject(const qnObject* object) {
  const qnUInt4 t = object->getType();
  return t == qncTechHeaderType || t == qncTechLayerHeaderType;
}

// An existing group is returned whatever the flags say. A new one is made only when make is set,
// the object is no derived header, and the database is writable or always overrides that test.
// Nothing here calls setModified, unlike the create methods of qnConstraintGroup.
qnConstraintGroup* qnConstraintDatabase::getReservedGroup(const qnObject* object, qnUInt4 defNumber, bool make,
                                                          bool always) {
  const qnConstraintGroupDef* def = qnConstraintGroupDef::get(defNumber);
  if (qnConstraintGroup* g = findAttached(object, def)) return g;
  if (!make || (!always && !isWritable()) || qnIsDerivedObject(object)) return nullptr;
  return qnConstraintGroup::make(this, const_cast<qnObject*>(object), def, qnAttachedGroupName(def), true, false,
                                 qncAndGroupOperator);
}

bool qnConstraintDatabase::hasReservedGroup(const qnObject* object, qnUInt4 defNumber) const {
  const qnConstraintGroup* g = findAttached(object, qnConstraintGroupDef::get(defNumber));
  return g && !g->getMembers().isEmpty();
}

namespace {

// Takes a group out of the list of its key; an emptied list goes.
template <class Map, class Key>
void eraseGroup(Map& map, const Key& key, const qnConstraintGroup* group) {
  auto it = map.find(key);
  if (it == map.end()) return;
  std::vector<qnConstraintGroup*>& v = it->second;
  for (auto g = v.begin(); g != v.end(); ++g)
    if (*g == group) {
      v.erase(g);
      break;
    }
  if (v.empty()) map.erase(it);
}

}  // namespace

// Reads the group's owner, definition, name and attached flag, so these must be set before. A
// group attached to the database itself is entered in both halves and is found by name, by
// definition and by object; one attached to another object enters attachedGroups alone. emplace
// keeps the earlier group if the name is already taken.
void qnConstraintDatabase::registerGroup(qnConstraintGroup* group) {
  if (group->getOwner() == this) {
    topGroups.append(group);
    groupsByName.emplace(std::string(qnNameView(group->getName())), group);
    topGroupsByDef[group->getDef()].push_back(group);
  }
  if (group->isAttached()) attachedGroups[group->getOwner()].push_back(group);
}

void qnConstraintDatabase::unregisterGroup(qnConstraintGroup* group) {
  if (group->getOwner() == this) {
    topGroups.remove(group);
    auto it = groupsByName.find(qnNameView(group->getName()));
    // The name may belong to another group that was registered first, so the entry goes only when
    // it points to this group.
    if (it != groupsByName.end() && it->second == group) groupsByName.erase(it);
    eraseGroup(topGroupsByDef, group->getDef(), group);
  }
  if (group->isAttached()) eraseGroup(attachedGroups, group->getOwner(), group);
}

namespace {

// The line break keeps the two parts apart: library "ab" with group "c" and library "a" with group
// "bc" would otherwise both give "abc".
std::string headerKey(const qnScalarName& lib, const qnString& group) {
  std::string key(qnNameView(qnNativeText(lib)));
  key += '\n';
  key += qnNameView(group);
  return key;
}

}  // namespace

// Keeps one valid header per library and group name in this database. A header found again is
// pointed at the group just passed in, since its old target may have gone with an unloaded
// database. The assignment into headersByName replaces an entry left by a header that is no longer
// valid, where emplace would keep it.
qnConstraintGroupHeader* qnConstraintDatabase::headerFor(qnConstraintGroup* group) {
  qnScalarName lib;
  static_cast<const qnDMDatabase*>(group->getOwnerDatabase())->getLib()->getName(lib);
  const std::string key = headerKey(lib, group->getName());
  auto it = headersByName.find(key);
  if (it != headersByName.end() && it->second->isValid()) {
    it->second->target = qnWeakRef<qnConstraintGroup>(group);
    return it->second;
  }
  auto* h = adopt(std::unique_ptr<qnConstraintGroupHeader>(new qnConstraintGroupHeader(this)));
  h->libName = lib;
  h->groupName = group->getName();
  h->target = qnWeakRef<qnConstraintGroup>(group);
  headers.append(h);
  headersByName[key] = h;
  return h;
}

// --- headers --------------------------------------------------------------------------------

qnConstraintGroup* qnConstraintGroupHeader::getConstraintGroup() const {
  if (!isValid()) return nullptr;
  // There are three outcomes: a live group, a destroyed one, or nothing. Only the last leads to
  // the search by name. A hit is stored in target for the next call; a miss stores nothing and is
  // tried again.
  qnConstraintGroup* g = target.resolve();
  if (g && g->isValid()) return g;
  if (g) return nullptr;  // destroyed while its database is open
  // Its database was unloaded: find the group again by name.
  auto* db = static_cast<const qnConstraintDatabase*>(qnConstraintDatabase::of(this));
  g = db ? db->refindGroup(libName, groupName) : nullptr;
  if (g) target = qnWeakRef<qnConstraintGroup>(g);
  return g;
}

void qnConstraintGroupHeader::onDestroy() {
  const std::vector<qnConstraintGroupMem*> mems = memberships;
  for (qnConstraintGroupMem* m : mems) m->destroy();
  if (qnConstraintDatabase* db = qnConstraintDatabase::of(this)) {
    db->headers.remove(this);
    auto it = db->headersByName.find(headerKey(libName, groupName));
    if (it != db->headersByName.end() && it->second == this) db->headersByName.erase(it);
  }
  qnObject::onDestroy();
}

}  // namespace Quillon_4
