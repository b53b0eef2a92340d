// Groups of objects (collections, sets, bundles) with their members and
// definitions, and figure groups. The layer makes none: objects answer empty
// group and membership collections.
#pragma once

#include "qnDesign/qnFig.h"

namespace Quillon_4 {

// Declared ahead because the classes below name these types in their return types before defining
// them.
class qnGroupDef;
class qnGroupMember;
class qnFigGroupMem;

// The getters give fixed answers that agree with each other: empty, no members, no leader, no
// owner. The domain, type and deletion rule are the zero values of their enumerations. Callers
// must expect null from getOwner, getLeader and getDef.
class qnGroup : public qnObject {
 public:
  QN_DUMP_ONLY_CLASS(Group)
  void getName(qnString& out) const { out = qnString(); }
  qnGroupDomain getGroupDomain() const { return qncBlockGroupDomain; }
  qnGroupType getGroupType() const { return qncCollectionGroupType; }
  qnDeleteWhen getDeleteWhen() const { return qncNeverDeleteWhen; }
  bool isUniqueName() const { return false; }
  bool isOrdered() const { return false; }
  bool isEmpty() const { return true; }
  qnObject* getOwner() const { return nullptr; }
  qnObject* getLeader() const { return nullptr; }
  qnGroupDef* getDef() const { return nullptr; }
  qnCollection<qnGroupMember, qnGroup> getMembers() const { return qnCollection<qnGroupMember, qnGroup>(); }
};

class qnGroupMember : public qnObject {
 public:
  QN_DUMP_ONLY_CLASS(GroupMember)
  bool isLeader() const { return false; }
  qnObject* getObject() const { return nullptr; }
  qnGroup* getGroup() const { return nullptr; }
};

class qnGroupDef : public qnObject {
 public:
  QN_DUMP_ONLY_CLASS(GroupDef)
  void getName(qnString& out) const { out = qnString(); }
};

class qnHierGroupDef : public qnGroupDef {
 public:
  QN_DUMP_ONLY_CLASS(HierGroupDef)
};

// It derives from qnFig directly, not from qnPinFig or qnConnFig, so it has no way to join a pin
// or a net.
class qnFigGroup : public qnFig {
 public:
  QN_DUMP_ONLY_CLASS(FigGroup)
  void getBBox(qnBox& box) const override { box = qnBox(); }
  // The output is overwritten with a default point, so a value the caller left in it does not
  // survive.
  void getOrigin(qnPoint& origin) const { origin = qnPoint(); }
  qnOrient getOrient() const { return qncR0; }
  void getName(qnScalarName& out) const { out = qnScalarName(); }
  void getName(const qnNameSpace&, qnString& out) const { out = qnString(); }
  qnCollection<qnFigGroupMem, qnFigGroup> getMembers() const { return qnCollection<qnFigGroupMem, qnFigGroup>(); }

 protected:
  // qnFig leaves this pure, so the class needs a body to be complete; there is no stored geometry
  // to transform.
  void moveBy(const qnTransform&) override {}
};

class qnFigGroupMem : public qnBlockObject {
 public:
  QN_DUMP_ONLY_CLASS(FigGroupMem)
  qnFig* getFig() const { return nullptr; }
  qnFigGroup* getFigGroup() const { return nullptr; }
};

}  // namespace Quillon_4
