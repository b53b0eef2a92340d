/*
 * Gives objects their lifetime, their property lists and weak references that can find them again.
 * A database owns its objects in an arena indexed by id; destroying an object only marks it dead,
 * so its slot stays until the arena is emptied. Property lists are kept apart from the objects, by
 * id within a database and by address outside one. A weak reference remembers a database serial
 * and an object id, and falls back to a finder registered for its kind.
 */
#include "qnBase/qnObject.h"

#include <algorithm>
#include <unordered_map>

#include "qnBase/qnCollection.h"
#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

// Starts at 1 and only goes up, so 0 can mean no database and a closed database's serial is not
// reused.
qnUInt8 nextSerial = 1;

// Open databases by serial; never destroyed, databases may be unloaded by
// static destructors of other libraries.
std::unordered_map<qnUInt8, qnDatabase*>& openDatabases() {
  static auto* map = new std::unordered_map<qnUInt8, qnDatabase*>();
  return *map;
}

// The last databases found by serial, by the serial's low bits: weak
// references resolve per use (a via placed in a net), mostly into the same
// few databases, and a hit spares the map's search. An entry goes with its
// database.
struct SerialCacheEntry {
  qnUInt8 serial = 0;
  qnDatabase* db = nullptr;
};
// The size must match the mask of 15 in serialCacheEntry. Serials 3 and 19 share slot 3, so a hit
// also needs the stored serial to match.
SerialCacheEntry serialCache[16];

SerialCacheEntry& serialCacheEntry(qnUInt8 serial) { return serialCache[serial & 15u]; }

qnObject::ConstraintGroupHooks constraintGroupHooks{nullptr, nullptr, nullptr};

std::unordered_map<qnUInt4, qnWeakRefBase::Finder>& finders() {
  static auto* map = new std::unordered_map<qnUInt4, qnWeakRefBase::Finder>();
  return *map;
}

}  // namespace

// ---- qnObjectList

void qnObjectList::append(qnObject* object) {
  if (!items) items = std::make_shared<std::vector<qnObject*>>();
  // Running iterators stop at their own end mark, so this never shows in them.
  items->push_back(object);
}

// Clears the slot instead of closing the gap, because a running iterator may share the storage.
// Returns false for null and for an object that is not in the list.
bool qnObjectList::remove(const qnObject* object) {
  if (!items || !object) return false;
  std::vector<qnObject*>& v = *items;
  // From both ends at once: members go in creation order or in reverse more
  // often than not, and either is found at once.
  std::size_t i = firstLive, j = v.size();
  std::size_t found = v.size();
  while (i < j) {
    if (v[i] == object) {
      found = i;
      break;
    }
    --j;
    if (v[j] == object) {
      found = j;
      break;
    }
    ++i;
  }
  if (found == v.size()) return false;
  v[found] = nullptr;
  ++holes;
  while (firstLive < v.size() && !v[firstLive]) ++firstLive;
  // Only a sole owner may shrink the storage. In [A, B, C], removing A gives holes 1 and firstLive
  // 1; removing C pops its slot at once; removing B moves firstLive to 2 and pops both slots, so
  // firstLive must come back to 0.
  if (items.use_count() == 1) {
    while (!v.empty() && !v.back()) {
      v.pop_back();
      --holes;
    }
    if (firstLive > v.size()) firstLive = v.size();  // appends land at the end
    // With 40 slots, 20 holes are still kept; the 21st triggers the squeeze, since 42 > 40.
    if (holes > 16 && holes * 2 > v.size()) squeeze();
  }
  return true;
}

// Moves members to new indexes, so it may run only while no iterator shares the storage.
void qnObjectList::squeeze() const {
  std::vector<qnObject*>& v = *items;
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  holes = 0;
  firstLive = 0;
}

void qnObjectList::clear() {
  if (items && items.use_count() == 1)
    items->clear();
  else
    items.reset();  // iterators keep the old storage
  holes = 0;
  firstLive = 0;
}

bool qnObjectList::includes(const qnObject* object) const {
  if (!items || !object) return false;
  for (std::size_t i = firstLive; i < items->size(); ++i)
    if ((*items)[i] == object) return true;
  return false;
}

// The index counts live members. Without holes this is a plain array access, so the caller must
// stay in range; the scan with holes returns null past the end.
qnObject* qnObjectList::get(qnUInt4 index) const {
  if (holes && items.use_count() == 1) squeeze();
  if (!holes) return (*items)[index];
  for (std::size_t i = firstLive; i < items->size(); ++i)
    if ((*items)[i] && index-- == 0) return (*items)[i];
  return nullptr;
}

// ---- qnObject

qnObject::qnObject(qnUInt4 typeIn, qnDatabase* databaseIn) : database(databaseIn), type(qnUInt2(typeIn)) {}

qnObject::~qnObject() = default;

qnObject* qnObject::getDatabase() const {
  if (database) return database;
  // A database is its own database; it has no owner.
  return databaseObject ? const_cast<qnObject*>(this) : nullptr;
}

bool qnObject::isTech() const {
  const qnObject* db = getDatabase();
  return db && db->type == qncTechType;
}

namespace {

// The lists of objects outside every database (they live for the process).
std::unordered_map<const qnObject*, std::unique_ptr<qnObjectList>>& orphanPropLists() {
  static auto* map = new std::unordered_map<const qnObject*, std::unique_ptr<qnObjectList>>();
  return *map;
}

}  // namespace

// A database's own list sits under key 0, which no object in the arena has. The hasPropList flag
// promises that an entry exists, so at() finds it.
const qnObjectList* qnObject::getPropList() const {
  if (!hasPropList) return nullptr;
  const qnDatabase* db = database ? database : databaseObject ? static_cast<const qnDatabase*>(this) : nullptr;
  if (!db) return orphanPropLists().at(this).get();
  return db->propLists.at(database ? id : 0).get();
}

bool qnObject::hasProp() const {
  const qnObjectList* list = getPropList();
  return list && !list->isEmpty();
}

qnCollection<qnProp, qnObject> qnObject::getProps() const { return qnCollection<qnProp, qnObject>(getPropList()); }

qnCollection<qnAppDef, qnObject> qnObject::getAppDefs() const { return qnCollection<qnAppDef, qnObject>(); }

qnCollection<qnGroup, qnObject> qnObject::getGroupsOwnedBy() const { return qnCollection<qnGroup, qnObject>(); }

qnCollection<qnGroupMember, qnObject> qnObject::getGroupMems() const { return qnCollection<qnGroupMember, qnObject>(); }

qnObjectList& qnObject::getOrMakePropList() {
  qnDatabase* db = database ? database : databaseObject ? static_cast<qnDatabase*>(this) : nullptr;
  std::unique_ptr<qnObjectList>& list = db ? db->propLists[database ? id : 0] : orphanPropLists()[this];
  if (!list) list = std::make_unique<qnObjectList>();
  hasPropList = true;
  return *list;
}

bool qnObject::hasConstraintGroup() const { return constraintGroupHooks.has && constraintGroupHooks.has(this); }

qnConstraintGroup* qnObject::getConstraintGroup() const {
  return constraintGroupHooks.get ? constraintGroupHooks.get(this) : nullptr;
}

void qnObject::setConstraintGroupHooks(const ConstraintGroupHooks& hooks) { constraintGroupHooks = hooks; }

void qnObject::checkWritable() const {
  if (database) database->checkWritable();
}

void qnObject::setModified() const {
  if (database) database->setModified();
}

void qnObject::onDestroy() {
  // Properties go with their owner.
  if (qnObjectList* list = const_cast<qnObjectList*>(getPropList())) {
    // Each property's destroy() takes it out of this same list. The iterator shares the storage
    // meanwhile, so slots are cleared but none move under the loop.
    qnIter<qnObject> it(list);
    while (qnObject* p = it.getNext()) p->destroy();
    list->clear();
  }
}

// Leaves the object in its arena slot as a tombstone, and a second call does nothing.
// checkWritable comes before any change, so a refusal leaves the object whole; the hook and
// onDestroy run while alive is still set.
void qnObject::destroy() {
  if (!alive) return;
  checkWritable();
  if (constraintGroupHooks.destroying) constraintGroupHooks.destroying(this);
  onDestroy();
  alive = false;
  if (database) {
    database->noteDestroyed();
    database->setModified();
  }
}

// ---- qnDatabase

qnDatabase::qnDatabase(qnUInt4 typeIn) : qnObject(typeIn, nullptr), serial(nextSerial++) {
  arena.emplace_back();  // id 0 is never an object's
  databaseObject = true;
  openDatabases()[serial] = this;
}

qnDatabase::~qnDatabase() {
  freeAll();
  openDatabases().erase(serial);
  if (SerialCacheEntry& e = serialCacheEntry(serial); e.serial == serial) e = SerialCacheEntry();
}

void qnDatabase::insert(std::unique_ptr<qnObject> object, qnUInt4 objectId) {
  // An id waiting in nextId is used once, as the swap leaves 0 behind. With 5 slots and no id
  // given, the object gets id 5; with nextId 9 it gets 9, the arena grows to 10 slots, 5 to 8 stay
  // empty, and the next automatic id is 10.
  if (objectId == 0) std::swap(objectId, nextId);
  if (objectId == 0) {
    objectId = qnUInt4(arena.size());
  } else if (objectId < arena.size() && arena[objectId]) {
    throw qnError(qncInvalidArgument, "object id already in use");
  }
  if (objectId >= arena.size()) arena.resize(std::size_t(objectId) + 1);
  object->id = objectId;
  object->database = this;
  arena[objectId] = std::move(object);
  ++liveCount;
}

void qnDatabase::destroyAll() {
  for (std::size_t i = 1; i < arena.size(); ++i)
    if (arena[i]) arena[i]->destroy();
}

void qnDatabase::freeAll() {
  // Destructors of the objects do not reach other objects, so any order works.
  std::vector<std::unique_ptr<qnObject>> old;
  // Swapped out first, so the arena holds just its empty slot 0 while the destructors run, not
  // half-destroyed objects.
  old.swap(arena);
  arena.emplace_back();
  liveCount = 0;
  old.clear();
  propLists.clear();  // every property went with the arena
}

qnDatabase* qnDatabase::findBySerial(qnUInt8 s) {
  SerialCacheEntry& e = serialCacheEntry(s);
  if (s && e.serial == s) return e.db;
  auto& map = openDatabases();
  auto it = map.find(s);
  if (it == map.end()) return nullptr;
  e = SerialCacheEntry{s, it->second};
  return it->second;
}

// ---- weak references

qnWeakRefBase::qnWeakRefBase(const qnObject* object, const qnString& nameIn, qnUInt4 kindIn)
    : kind(kindIn), name(nameIn) {
  if (!object) return;
  if (kind == 0) kind = object->getType();
  if (qnDatabase* db = object->getOwnerDatabase()) {
    bind(object);
    db->getWeakRefScope(scope);
  } else {
    // Without an owner database there is no serial to look up, so the bare pointer is kept and the
    // object must outlive the reference.
    direct = const_cast<qnObject*>(object);
  }
}

qnWeakRefBase::qnWeakRefBase(qnUInt4 kindIn, const qnString& scopeIn, const qnString& nameIn)
    : kind(kindIn), scope(scopeIn), name(nameIn) {}

void qnWeakRefBase::bind(const qnObject* object) const {
  id = object->getId();
  serial = object->getOwnerDatabase()->getSerial();
}

qnObject* qnWeakRefBase::target() const {
  if (!serial) return nullptr;
  qnDatabase* db = qnDatabase::findBySerial(serial);
  return db ? db->getObject(id) : nullptr;
}

// Tries the direct pointer, then the bound id, then a lookup by name. Success by name rebinds the
// reference, so an object deleted and made again under its old name is found by id from then on.
qnObject* qnWeakRefBase::resolveLive(const qnObject* holder) const {
  if (direct) return direct;
  qnObject* o = target();
  if (o && o->isValid()) return o;
  if (kind == 0 || name.isEmpty()) return nullptr;
  auto& map = finders();
  auto it = map.find(kind);
  qnObject* found = it == map.end() || !it->second ? nullptr : it->second(*this, holder);
  if (!found || !found->isValid() || !found->getOwnerDatabase()) return nullptr;
  bind(found);
  return found;
}

qnObject* qnWeakRefBase::resolveObject(const qnObject* holder) const {
  if (qnObject* live = resolveLive(holder)) return live;
  return target();  // a tombstone while its database is open
}

// Named references are equal by kind, name and scope even when bound to different objects; serial
// and id decide only when neither has a name.
bool qnWeakRefBase::operator==(const qnWeakRefBase& o) const {
  if (kind != o.kind) return false;
  if (direct || o.direct) return direct == o.direct;
  if (name.isEmpty() && o.name.isEmpty()) return serial == o.serial && id == o.id;
  return name == o.name && scope == o.scope;
}

void qnWeakRefBase::setFinder(qnUInt4 kindIn, Finder finder) { finders()[kindIn] = finder; }

qnWeakRefBase::Finder qnWeakRefBase::getFinder(qnUInt4 kindIn) {
  auto it = finders().find(kindIn);
  return it == finders().end() ? nullptr : it->second;
}

}  // namespace Quillon_4
