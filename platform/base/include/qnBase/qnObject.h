// The object core: objects, databases that own them, member lists, weak
// references. A database keeps its objects in an arena indexed by local id;
// destroy() turns an object into a tombstone whose memory stays until its
// database is unloaded, so pointers held elsewhere never dangle while it is open.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"
#include "qnBase/qnTypes.h"

namespace Quillon_4 {

class qnAppDef;
class qnConstraintGroup;
class qnDatabase;
class qnGroup;
class qnGroupMember;
class qnObject;
class qnProp;
template <class T, class Owner>
class qnCollection;

// An ordered list of members (insertion order) that does not own them.
// Iterators share the list's storage with an end mark taken when they start:
// members appended later lie beyond the mark, removed members leave a hole
// that iterators skip, and holes are squeezed out only while no iterator
// shares the storage. So changing a list while walking it is safe and
// removing members one by one, in either order, stays linear.
class qnObjectList {
 public:
  qnObjectList() = default;
  qnObjectList(const qnObjectList&) = delete;
  qnObjectList& operator=(const qnObjectList&) = delete;

  void append(qnObject* object);
  // Removes the first occurrence; false when the object is not a member.
  bool remove(const qnObject* object);
  void clear();
  bool includes(const qnObject* object) const;
  qnUInt4 getCount() const { return items ? qnUInt4(items->size()) - holes : 0; }
  bool isEmpty() const { return getCount() == 0; }
  // The i-th member (0 .. getCount() - 1).
  qnObject* get(qnUInt4 i) const;

  struct Snapshot {
    std::shared_ptr<const std::vector<qnObject*>> items;
    std::size_t end = 0;
  };
  Snapshot getSnapshot() const { return Snapshot{items, items ? items->size() : 0}; }

 private:
  void squeeze() const;

  mutable std::shared_ptr<std::vector<qnObject*>> items;
  mutable qnUInt4 holes = 0;
  mutable std::size_t firstLive = 0;  // no member before this index
};

class qnObject {
 public:
  qnObject(const qnObject&) = delete;
  qnObject& operator=(const qnObject&) = delete;
  virtual ~qnObject();

  qnType getType() const { return qnType(type); }
  // False once the object has been destroyed (a tombstone).
  bool isValid() const { return alive; }
  // The owning database (a database returns itself); null for objects that
  // belong to no database, such as definitions and libraries.
  qnObject* getDatabase() const;
  qnDatabase* getOwnerDatabase() const { return database; }
  // Local id, unique in the database and never reused; 0 outside databases.
  qnUInt4 getId() const { return id; }
  // Whether the object lives in a technology database.
  bool isTech() const;

  bool hasProp() const;
  qnCollection<qnProp, qnObject> getProps() const;

  // Extension definitions with data on the object, groups it owns and its
  // memberships of groups: the layer keeps none of these, so all are empty.
  qnCollection<qnAppDef, qnObject> getAppDefs() const;
  qnCollection<qnGroup, qnObject> getGroupsOwnedBy() const;
  qnCollection<qnGroupMember, qnObject> getGroupMems() const;

  // The object's own constraint group: made on first request when its
  // database may change, else null. hasConstraintGroup() never makes one and
  // answers true only for an own group that has members.
  bool hasConstraintGroup() const;
  qnConstraintGroup* getConstraintGroup() const;

  // The constraint system lives above this library and installs these once.
  struct ConstraintGroupHooks {
    bool (*has)(const qnObject* object);
    qnConstraintGroup* (*get)(const qnObject* object);
    // Before an object is destroyed: the groups attached to it go with it.
    void (*destroying)(qnObject* object);
  };
  static void setConstraintGroupHooks(const ConstraintGroupHooks& hooks);

  // Removes the object from its memberships, destroys what it owns, and
  // leaves a tombstone. A tombstone's destroy() does nothing.
  void destroy();

  // For the layer's classes: the object's own property list (may be null).
  // Few objects have properties, so the lists are kept by the database.
  const qnObjectList* getPropList() const;
  qnObjectList& getOrMakePropList();

 protected:
  qnObject(qnUInt4 type, qnDatabase* database);

  // Called by destroy() before the object becomes a tombstone: leave every
  // membership, destroy owned objects. Subclasses call their base's version.
  virtual void onDestroy();
  // Throws when the database may not change (open read-only).
  void checkWritable() const;
  void setModified() const;

 private:
  friend class qnDatabase;
  // Kept small: designs hold millions of objects. Type numbers fit 16 bits.
  static_assert(qncMaxObjectType <= 0xFFFF, "object types are stored in 16 bits");
  qnDatabase* database;
  qnUInt4 id = 0;
  qnUInt2 type;
  bool alive : 1 = true;
  bool databaseObject : 1 = false;
  bool hasPropList : 1 = false;
};

// An object that owns other objects: technologies, designs, DM data.
class qnDatabase : public qnObject {
 public:
  ~qnDatabase() override;

  // Process-wide, never reused; weak references use it to tell reopened
  // databases from the one they were made in.
  qnUInt8 getSerial() const { return serial; }
  // The object of a local id, live or tombstone; null when there is none.
  qnObject* getObject(qnUInt4 id) const { return id < arena.size() ? arena[id].get() : nullptr; }
  qnUInt4 getMaxId() const { return qnUInt4(arena.size() - 1); }
  // Makes room for the ids up to maxId at once (a loader knows them all).
  void reserveIds(qnUInt4 maxId) { arena.reserve(std::size_t(maxId) + 1); }
  // Frees the room for ids beyond the largest, as after a load that made
  // objects (headers, say) beyond the ids it reserved.
  void fitIds() { arena.shrink_to_fit(); }

  // Takes ownership and gives the object the next id.
  template <class T>
  T* adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    insert(std::move(object), 0);
    return raw;
  }
  // While loading: the object keeps the id it was saved with (qnError 101
  // when that id is 0 or taken); new objects continue above the largest.
  template <class T>
  T* adoptWithId(std::unique_ptr<T> object, qnUInt4 id) {
    T* raw = object.get();
    insert(std::move(object), id);
    return raw;
  }
  // While loading objects that are made through their public creators
  // (properties): the next object adopted gets this id instead of a new one.
  void setNextId(qnUInt4 id) { nextId = id; }

  // Live objects in id order, which is creation order.
  template <class F>
  void forEachObject(F f) const {
    for (std::size_t i = 1; i < arena.size(); ++i)
      if (arena[i] && arena[i]->isValid()) f(arena[i].get());
  }
  qnUInt4 getNumObjects() const { return liveCount; }

  // Destroys every object, as destroy() would, leaving tombstones.
  void destroyAll();
  // Frees every object and tombstone (unloading); ids start again above 0.
  void freeAll();

  // Hooks for the database kinds: refuse changes when open read-only, and
  // note that something changed.
  virtual void checkWritable() const {}
  virtual void setModified() { modified = true; }
  bool isModified() const { return modified; }
  void clearModified() { modified = false; }

  // The open database of a serial, or null once it has been unloaded.
  static qnDatabase* findBySerial(qnUInt8 serial);

  // What weak references to objects of this database record as their scope,
  // so that they find the objects again after a reopen; empty by default.
  virtual void getWeakRefScope(qnString& out) const { out = qnString(); }

 protected:
  explicit qnDatabase(qnUInt4 type);

 private:
  friend class qnObject;
  void insert(std::unique_ptr<qnObject> object, qnUInt4 id);
  void noteDestroyed() { --liveCount; }

  qnUInt8 serial;
  std::vector<std::unique_ptr<qnObject>> arena;  // index = id; slot 0 unused
  // The property lists of objects that have one, by id (0: the database's own).
  std::unordered_map<qnUInt4, std::unique_ptr<qnObjectList>> propLists;
  qnUInt4 liveCount = 0;
  qnUInt4 nextId = 0;  // see setNextId
  bool modified = false;
  bool freeing = false;
};

// A reference to an object of possibly another database that never dangles.
// It records the target's kind (its type number), its name and the scope of
// its database (for a technology, the library's name). Resolving gives, in
// this order: the target while it is alive; else a live object of that kind,
// scope and name that the finder registered for the kind finds (an object
// destroyed and made again, or found again after its database was reopened,
// and the reference binds to it); else the destroyed target while its
// database is still open (a tombstone); else null.
class qnWeakRefBase {
 public:
  typedef qnObject* (*Finder)(const qnWeakRefBase& ref, const qnObject* holder);

  qnWeakRefBase() = default;
  // kind 0 takes the target's type number.
  explicit qnWeakRefBase(const qnObject* target, const qnString& name = qnString(), qnUInt4 kind = 0);
  // A reference read back from a file: bound on first use.
  qnWeakRefBase(qnUInt4 kind, const qnString& scope, const qnString& name);

  // Live target, found again, tombstone or null (above).
  qnObject* resolveObject(const qnObject* holder = nullptr) const;
  // The same without the tombstone: a live object or null.
  qnObject* resolveLive(const qnObject* holder = nullptr) const;
  bool isNull() const { return kind == 0 && !direct && id == 0; }
  qnUInt4 getKind() const { return kind; }
  const qnString& getName() const { return name; }
  const qnString& getScope() const { return scope; }
  qnUInt4 getObjectId() const { return id; }
  qnUInt8 getDatabaseSerial() const { return serial; }

  // Named references name the same object when kind, scope and name agree;
  // unnamed ones when they were made from the same object.
  bool operator==(const qnWeakRefBase& other) const;
  bool operator!=(const qnWeakRefBase& other) const { return !(*this == other); }

  // One finder per kind; later registrations replace earlier ones, and may
  // hand on to the one they replace (null when none was set).
  static void setFinder(qnUInt4 kind, Finder finder);
  static Finder getFinder(qnUInt4 kind);

 private:
  qnObject* target() const;
  void bind(const qnObject* object) const;

  qnObject* direct = nullptr;  // objects outside databases live for the process
  mutable qnUInt4 id = 0;
  mutable qnUInt8 serial = 0;
  qnUInt4 kind = 0;
  qnString scope;
  qnString name;
};

template <class T>
class qnWeakRef : public qnWeakRefBase {
 public:
  qnWeakRef() = default;
  explicit qnWeakRef(const T* target, const qnString& name = qnString(), qnUInt4 kind = 0)
      : qnWeakRefBase(target, name, kind) {}
  qnWeakRef(qnUInt4 kind, const qnString& scope, const qnString& name) : qnWeakRefBase(kind, scope, name) {}
  T* resolve(const qnObject* holder = nullptr) const { return static_cast<T*>(resolveObject(holder)); }
  T* resolveLive(const qnObject* holder = nullptr) const { return static_cast<T*>(qnWeakRefBase::resolveLive(holder)); }
};

}  // namespace Quillon_4
