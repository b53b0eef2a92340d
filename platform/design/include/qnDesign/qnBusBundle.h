// Buses, bundles, vectors and arrays of the block domain, and assignments.
// The layer makes none of them (names of those kinds are refused where nets,
// terminals and instances are made), so their collections stay empty and
// every getter answers its "none".
#pragma once

#include "qnDesign/qnInst.h"
#include "qnDesign/qnNet.h"
#include "qnDesign/qnTerm.h"

namespace Quillon_4 {

class qnBusNetDef;
class qnBusTermDef;
class qnVectorInstDef;

// The shapes the three domains (block, module, occurrence) share: the same
// getters over each domain's own base class.

// A bus (of nets, terminals or instances): a range of bits of a definition.
template <class Base, class Def>
class qnBusOf : public Base {
 public:
  int getStart() const { return 0; }
  int getStop() const { return 0; }
  int getStep() const { return 0; }
  Def* getDef() const { return nullptr; }

 private:
  qnBusOf() = delete;
};

// A bundle: members, each repeated some number of times.
template <class Base, class Member>
class qnBundleOf : public Base {
 public:
  qnUInt4 getNumMembers() const { return 0; }
  Member* getMember(qnUInt4) const { return nullptr; }
  qnUInt4 getRepeat(qnUInt4) const { return 0; }

 private:
  qnBundleOf() = delete;
};

// The definition behind the buses of one base name.
template <class Base>
class qnBusDefOf : public Base {
 public:
  void getName(qnScalarName& out) const { out = qnScalarName(); }
  void getName(const qnNameSpace&, qnString& out) const { out = qnString(); }
  qnUInt4 getMinIndex() const { return 0; }
  qnUInt4 getMaxIndex() const { return 0; }
  qnUInt4 getNumBits() const { return 0; }
  bool isImplicit() const { return false; }
  qnBitOrder getBitOrder() const { return qncNoneBitOrder; }

 private:
  qnBusDefOf() = delete;
};

// A member collection of a definition, always empty.
#define QN_EMPTY_MEMBERS(getter, Member, Owner) \
  qnCollection<Member, Owner> getter() const { return qnCollection<Member, Owner>(); }

// An assignment on an instance: a value, or a look-up of another assignment.
template <class Base, class Inst>
class qnAssignmentOf : public Base {
 public:
  void getName(qnString& out) const { out = qnString(); }
  Inst* getInst() const { return nullptr; }

 private:
  qnAssignmentOf() = delete;
};

template <class Base>
class qnAssignValueOf : public Base {
 public:
  void getValue(qnSimpleName& out) const { out = qnSimpleName(); }

 private:
  qnAssignValueOf() = delete;
};

template <class Base>
class qnAssignAssignmentOf : public Base {
 public:
  const qnAssignmentDef& getAssignmentDef() const {
    static const qnAssignmentDef none;
    return none;
  }
  void getAssignmentDef(qnAssignmentDef& out) const { out = qnAssignmentDef(); }

 private:
  qnAssignAssignmentOf() = delete;
};

class qnBusNet : public qnBusOf<qnNet, qnBusNetDef> {
 public:
  QN_DUMP_ONLY_CLASS(BusNet)
};

class qnBundleNet : public qnBundleOf<qnNet, qnNet> {
 public:
  QN_DUMP_ONLY_CLASS(BundleNet)
};

class qnBusNetDef : public qnBusDefOf<qnBlockObject> {
 public:
  QN_DUMP_ONLY_CLASS(BusNetDef)
  QN_EMPTY_MEMBERS(getBusNets, qnBusNet, qnBusNetDef)
  QN_EMPTY_MEMBERS(getBusNetBits, qnBusNetBit, qnBusNetDef)
};

class qnBusTerm : public qnBusOf<qnTerm, qnBusTermDef> {
 public:
  QN_DUMP_ONLY_CLASS(BusTerm)
};

class qnBundleTerm : public qnBundleOf<qnTerm, qnTerm> {
 public:
  QN_DUMP_ONLY_CLASS(BundleTerm)
};

class qnBusTermDef : public qnBusDefOf<qnBlockObject> {
 public:
  QN_DUMP_ONLY_CLASS(BusTermDef)
  QN_EMPTY_MEMBERS(getBusTerms, qnBusTerm, qnBusTermDef)
  QN_EMPTY_MEMBERS(getBusTermBits, qnBusTermBit, qnBusTermDef)
};

class qnVectorInst : public qnBusOf<qnInst, qnVectorInstDef> {
 public:
  QN_DUMP_ONLY_CLASS(VectorInst)
};

class qnArrayInst : public qnInst {
 public:
  QN_DUMP_ONLY_CLASS(ArrayInst)
  int getDX() const { return 0; }
  int getDY() const { return 0; }
  qnUInt4 getNumCols() const { return 0; }
  qnUInt4 getNumRows() const { return 0; }
};

class qnVectorInstDef : public qnBusDefOf<qnBlockObject> {
 public:
  QN_DUMP_ONLY_CLASS(VectorInstDef)
  QN_EMPTY_MEMBERS(getVectorInsts, qnVectorInst, qnVectorInstDef)
};

class qnNetConnectDef : public qnConnectDef {
 public:
  QN_DUMP_ONLY_CLASS(NetConnectDef)
  qnNet* getNet() const { return nullptr; }
};

class qnAssignment : public qnAssignmentOf<qnBlockObject, qnInst> {
 private:
  qnAssignment() = delete;
};

class qnAssignValue : public qnAssignValueOf<qnAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(AssignValue)
};

class qnAssignAssignment : public qnAssignAssignmentOf<qnAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(AssignAssignment)
};

}  // namespace Quillon_4
