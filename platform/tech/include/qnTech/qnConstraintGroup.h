// Constraint groups: ordered lists of constraints and member groups, owned by
// a technology or design (named top-level groups, groups of a definition) or
// attached to an object (the own group, a net's default group ...).
//
// The traversal of a group G visits G's member constraints in member order,
// then each member group (or bound group header) in member order by its own
// traversal, then, when G is the foundry rules of a technology with
// references, each referenced technology's foundry rules in reference order;
// every group and constraint once. Each group indexes its member constraints
// by definition and by layer or layer pair, so look-ups walk only the
// constraints of one definition.
#pragma once

#include <unordered_map>
#include <vector>

#include "qnBase/qnCollection.h"
#include "qnTech/qnConstraint.h"

namespace Quillon_4 {

class qnConstraintGroupHeader;
class qnConstraintGroupMem;
class qnConstraintDatabase;

// The constraints a traversal reaches (a computed collection).
class qnConstraintInGroupCollection : public qnCollection<qnConstraint, qnConstraintGroup> {
 public:
  qnConstraintInGroupCollection() = default;
  explicit qnConstraintInGroupCollection(std::shared_ptr<const qnObjectList> list)
      : qnCollection<qnConstraint, qnConstraintGroup>(std::move(list)) {}
};

class qnConstraintInGroupIter : public qnIter<qnConstraint> {
 public:
  explicit qnConstraintInGroupIter(const qnConstraintInGroupCollection& c) : qnIter<qnConstraint>(c) {}
  qnConstraint* getNextInGroup() { return getNext(); }
};

class qnConstraintGroup : public qnObject {
 public:
  QN_TYPE_NUMBER(ConstraintGroup);
  // A named top-level group of definition "qnUserDefined" (3003 or the
  // design's 1003 for a taken name).
  static qnConstraintGroup* create(qnObject* owner, const qnString& name, bool override = false);
  // A named top-level group with a definition.
  static qnConstraintGroup* create(qnObject* owner, const qnConstraintGroupDef* def, const qnString& name,
                                   bool override, qnConstraintGroupOperator op = qncAndGroupOperator);
  // The group of a definition attached to an object (a technology, a layer,
  // a net ...), named after the definition.
  static qnConstraintGroup* create(const qnConstraintGroupDef* def, qnObject* object, bool override = false,
                                   qnConstraintGroupOperator op = qncAndGroupOperator);

  // A design's own named group; a technology's, in graph order (local != 0:
  // its own only).
  static qnConstraintGroup* find(const qnObject* owner, const qnString& name, int local = 0);
  // The object's group of the definition (a technology: in graph order);
  // null for a null definition.
  static qnConstraintGroup* find(const qnConstraintGroupDef* def, const qnObject* object, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnConstraintGroupDef* getDef() const { return def; }
  qnConstraintGroupOperator getOperator() const { return op; }
  bool override() const { return overrideFlag; }
  // The technology or design of a top-level group, the object of an attached one.
  qnObject* getOwner() const { return owner; }
  bool isAttached() const { return attached; }

  // Direct members in member order.
  qnCollection<qnConstraintGroupMem, qnConstraintGroup> getMembers() const {
    return qnCollection<qnConstraintGroupMem, qnConstraintGroup>(&members);
  }
  // The constraints of the traversal (of one definition, or all for null).
  qnConstraintInGroupCollection getConstraints(const qnConstraintDef* def = nullptr) const;

 protected:
  void onDestroy() override;

 private:
  friend class qnConstraintGroupMem;
  friend class qnConstraintDatabase;
  friend struct qnTechArchive;
  friend struct qnConstraintTraversal;
  explicit qnConstraintGroup(qnDatabase* db) : qnObject(qncConstraintGroupType, db) {}
  static qnConstraintGroup* make(qnConstraintDatabase* db, qnObject* owner, const qnConstraintGroupDef* def,
                                 const qnString& name, bool attached, bool override, qnConstraintGroupOperator op);

  // A list that keeps its order, with holes for removed entries; every entry
  // knows its position, so removal is constant time.
  struct Bucket {
    std::vector<qnConstraintGroupMem*> items;
    qnUInt4 holes = 0;
  };
  struct DefBucket {
    const qnConstraintDef* def;
    Bucket bucket;
  };
  void index(qnConstraintGroupMem* mem);
  void unindex(qnConstraintGroupMem* mem);
  // The constraints of a definition, all of them or those on one layer key.
  const Bucket* bucket(const qnConstraintDef* def, bool all, qnUInt8 layers) const;

  qnString name;
  qnConstraintGroupDef* def = nullptr;
  qnConstraintGroupOperatorEnum op = qncAndGroupOperator;
  bool overrideFlag = false;
  bool attached = false;
  qnObject* owner = nullptr;
  qnObjectList members;
  // The members that are groups or group headers, in member order.
  std::vector<qnConstraintGroupMem*> groupMembers;
  // The memberships of this group in other groups.
  std::vector<qnConstraintGroupMem*> memberships;
  // Members indexed by definition (all of them), and by layer key, then
  // definition: the rules of one layer or pair sit in one short list, so the
  // many look-ups of one layer's rules touch a few cache lines, not one
  // table entry of the whole group each.
  std::unordered_map<const qnConstraintDef*, Bucket> byDef;
  std::unordered_map<qnUInt8, std::vector<DefBucket>> byLayer;
  mutable qnUInt8 visitMark = 0;
};

// One member of a group: a constraint, a group of the same database, or the
// header of a group of another database.
class qnConstraintGroupMem : public qnObject {
 public:
  QN_TYPE_NUMBER(ConstraintGroupMem);
  // Appends the member (its membership when it is a member already). A group
  // of another database joins through a header made in the group's database;
  // a constraint of another database is refused (106), and so is a group
  // that would contain itself (qnTechError 3007). The int is stored only.
  static qnConstraintGroupMem* create(qnConstraintGroup* group, qnObject* member, int flags = 0);

  qnConstraintGroup* getConstraintGroup() const { return group; }
  // The constraint, group or group header.
  qnObject* getObject() const { return object; }
  int getFlags() const { return flags; }

 protected:
  void onDestroy() override;

 private:
  friend class qnConstraintGroup;
  friend struct qnTechArchive;
  friend struct qnConstraintTraversal;
  explicit qnConstraintGroupMem(qnDatabase* db) : qnObject(qncConstraintGroupMemType, db) {}
  void join();

  qnConstraintGroup* group = nullptr;
  qnObject* object = nullptr;
  int flags = 0;
  qnUInt4 posAll = 0;    // in the bucket of the definition
  qnUInt4 posLayer = 0;  // in the bucket of the definition and layers
};

// A group of another database, named by its library and name; bound while
// that group can be found.
class qnConstraintGroupHeader : public qnObject {
 public:
  QN_TYPE_NUMBER(ConstraintGroupHeader);
  const qnString& getName() const { return groupName; }
  void getName(qnString& out) const { out = groupName; }
  void getLibName(qnScalarName& out) const { out = libName; }
  bool isBound() const { return getConstraintGroup() != nullptr; }
  // The named group, or null when it cannot be found.
  qnConstraintGroup* getConstraintGroup() const;

 protected:
  void onDestroy() override;

 private:
  friend class qnConstraintGroupMem;
  friend class qnConstraintDatabase;
  friend struct qnTechArchive;
  explicit qnConstraintGroupHeader(qnDatabase* db) : qnObject(qncConstraintGroupHeaderType, db) {}

  qnScalarName libName;
  qnString groupName;
  mutable qnWeakRef<qnConstraintGroup> target;
  std::vector<qnConstraintGroupMem*> memberships;
};

}  // namespace Quillon_4
