// What technologies and designs share as holders of the constraint system:
// their top-level constraint groups by name, the groups attached to their
// objects, the headers of groups of other databases, and the reserved
// groups made on demand (a technology's default group, every object's own
// group).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qnBase/qnArchive.h"
#include "qnDM/qnDMDatabase.h"
#include "qnTech/qnConstraintGroup.h"

namespace Quillon_4 {

class qnTech;
class qnViaVariant;
class qnStdViaVariant;

// Hash and equality for string-keyed indexes that are searched with views
// (no string is built per look-up).
struct qnNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
struct qnNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};
template <class T>
using qnNameIndex = std::unordered_map<std::string, T, qnNameHash, qnNameEqual>;

inline std::string_view qnNameView(const qnString& s) { return std::string_view(s, s.getLength()); }

// Whether objects of a type are constraints, or values, of the constraint
// system.
bool qnIsConstraintType(qnUInt4 type);
bool qnIsValueType(qnUInt4 type);

class qnConstraintDatabase : public qnDMDatabase {
 public:
  // The technology or design an object of one belongs to (the object itself
  // for a database); null for anything else.
  static qnConstraintDatabase* of(const qnObject* object);

  // Whether changes are allowed (not open 'r').
  bool isWritable() const { return getMode() != 'r'; }

  // Groups owned by this database itself, in creation order.
  const qnObjectList& getOwnGroupList() const { return topGroups; }
  qnConstraintGroup* findGroup(const qnString& name) const;
  // The first group owned by this database itself with that definition.
  qnConstraintGroup* findOwnGroup(const qnConstraintGroupDef* def) const;
  // The group of a definition attached to an object of this database.
  qnConstraintGroup* findAttached(const qnObject* object, const qnConstraintGroupDef* def) const;
  // The reserved group of a definition attached to an object: made when
  // missing and `make` holds and the database may change (or `always`). It
  // is not a change of the database until it gets members.
  qnConstraintGroup* getReservedGroup(const qnObject* object, qnUInt4 defNumber, bool make, bool always = false);
  // Whether an object has a reserved group with members.
  bool hasReservedGroup(const qnObject* object, qnUInt4 defNumber) const;

  const qnObjectList& getGroupHeaderList() const { return headers; }

  // Persistence shared by technologies and designs. Whether the constraint
  // system writes an object (groups made on demand only once they hold
  // something).
  static bool keepConstraintObject(const qnObject& object);

  // The via variants owned by this database, in creation order.
  const qnObjectList& getViaVariantList() const { return viaVariants; }

 protected:
  // The record of the user-made definitions that the objects use.
  void writeConstraintDefinitions(qnArchiveWriter& out) const;
  // With the definitions of that record known: every object record from
  // `firstObject` on (qnArchiveReadDatabase with `refs`), then the links of
  // groups, memberships, headers, parameters and values. Every problem is a
  // damaged file (2007).
  void readConstraintObjects(const qnArchiveReader& in, const qnArchiveRecord& definitions, std::size_t firstObject,
                             const qnArchiveRefs* refs = nullptr);

  qnConstraintDatabase(qnUInt4 type, qnDMContainer* container, const char* fileName);
  ~qnConstraintDatabase() override;

  // A name is taken: the kind's error (3003 for a technology, 1003 for a
  // design).
  [[noreturn]] virtual void throwNameTaken(const char* kind, const qnString& name) const = 0;
  // A group named `name` that a header of this database may mean, found
  // when the database it was made for is not open any more.
  virtual qnConstraintGroup* refindGroup(const qnScalarName& libName, const qnString& name) const = 0;
  // The technology whose graph look-ups search after this database's own
  // objects (via variants by name): a technology itself, a design's
  // technology.
  virtual const qnTech* getLookupTech() const = 0;

 private:
  friend class qnConstraintGroup;
  friend class qnConstraintGroupMem;
  friend class qnConstraintGroupHeader;
  friend struct qnTechArchive;
  friend struct qnConstraintHooks;
  friend struct qnViaIndex;
  void registerGroup(qnConstraintGroup* group);
  void unregisterGroup(qnConstraintGroup* group);
  qnConstraintGroupHeader* headerFor(qnConstraintGroup* group);

  qnObjectList topGroups;
  qnNameIndex<qnConstraintGroup*> groupsByName;
  std::unordered_map<const qnConstraintGroupDef*, std::vector<qnConstraintGroup*>> topGroupsByDef;
  std::unordered_map<const qnObject*, std::vector<qnConstraintGroup*>> attachedGroups;
  qnObjectList headers;
  qnNameIndex<qnConstraintGroupHeader*> headersByName;  // library, newline, group name
  qnObjectList viaVariants;
  qnNameIndex<qnViaVariant*> viaVariantsByName;
  // Standard variants by the hash of their definition's name and parameters.
  std::unordered_multimap<std::size_t, qnStdViaVariant*> stdViaVariantsByParams;
};

}  // namespace Quillon_4
