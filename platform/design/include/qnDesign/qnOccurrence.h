// The occurrence domain: the top occurrence of a design and one occurrence
// per placement of a module below it, with one occurrence object per block
// net, terminal, instance and instance terminal. Occurrences are derived:
// they are made when first asked for (the top level) or when a module is
// placed (below it), never saved, and rebuilt on load.
//
// Every block object of a design with a top block has its occurrence object,
// which leads back to it and to its module object (null for a physical-only
// object). Destroying an occurrence object destroys what it stands for: a
// block object, or a module instance with all its occurrences.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "qnDesign/qnModule.h"

namespace Quillon_4 {

class qnBitNet;
class qnNet;
class qnOccInstTerm;
class qnOccNet;
class qnOccTerm;

class qnOccurrence : public qnDesignObject {
 public:
  QN_TYPE_NUMBER(Occurrence);
  // The occurrence instance this occurrence expands; null for the top.
  qnOccInst* getOccInst() const;
  qnModule* getModule() const;

  // In creation order of what they stand for; the filters are accepted and
  // ignored.
  qnCollection<qnOccInst, qnOccurrence> getInsts(int filter = 0) const;
  qnCollection<qnOccNet, qnOccurrence> getNets(int filter = 0) const;
  // Only the top occurrence has terminals.
  qnCollection<qnOccTerm, qnOccurrence> getTerms(int filter = 0) const;

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignMirror;
  explicit qnOccurrence(qnDatabase* design) : qnDesignObject(qncOccurrenceType, design) {}

  qnUInt4 occInstId = 0;
  qnUInt4 moduleId = 0;
  bool dying = false;
  std::vector<qnUInt4> path;                     // the module instances from the top
  std::string prefix;                            // their names, each followed by the divider (native)
  std::unordered_map<qnUInt4, qnUInt4> members;  // module object -> its occurrence object here
};

class qnOccObject : public qnDesignObject {
 public:
  // The occurrence that holds it.
  qnOccurrence* getOccurrence() const;
  bool isOccBitNet() const;
  bool isOccConnectDef() const { return false; }

  // From the block objects' pools: a design may hold millions.
  static void* operator new(std::size_t size) { return qnBlockObject::operator new(size); }
  static void operator delete(void* p, std::size_t size) { qnBlockObject::operator delete(p, size); }

 protected:
  qnOccObject(qnUInt4 type, qnDatabase* design) : qnDesignObject(type, design) {}
  void onDestroy() override;

  friend struct qnDesignMirror;
  enum : qnUInt1 { pathBit = 1, releasingBit = 2 };
  qnUInt1 flags = 0;
  qnUInt4 blockId = 0;  // the block object; for a module instance the occurrence it expands
  qnUInt4 modId = 0;    // the module object; 0 for none
};

// --- instances ------------------------------------------------------------------------------

class qnOccInst : public qnOccObject {
 public:
  // Its own name, and the path name (the names from the top, then its own).
  void getName(qnSimpleName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  void getPathName(qnName& name) const;
  void getPathName(const qnNameSpace& ns, qnString& name) const;
  // The block instance; null for an occurrence of a module instance.
  qnInst* getInst() const;
  qnModInst* getModInst() const;
  // The occurrence that an occurrence of a module instance expands (the
  // argument is accepted: expansion is immediate); null for an instance of
  // a design.
  qnOccurrence* getMasterOccurrence(int expand = 1) const;
  bool isOccDesignInst() const;
  bool isBound() const;
  qnUInt4 getNumBits() const { return 1; }
  bool isImplicit() const { return false; }
  // Those of its block instance, in creation order; the filter is accepted
  // and ignored.
  qnCollection<qnOccInstTerm, qnOccInst> getInstTerms(int filter = 0) const;

 protected:
  qnOccInst(qnUInt4 type, qnDatabase* design) : qnOccObject(type, design) {}
};

class qnOccDesignInst : public qnOccInst {
 public:
  void getLibName(const qnNameSpace& ns, qnString& name) const;
  void getCellName(const qnNameSpace& ns, qnString& name) const;
  void getViewName(const qnNameSpace& ns, qnString& name) const;
  qnDesign* getMaster() const;

 protected:
  qnOccDesignInst(qnUInt4 type, qnDatabase* design) : qnOccInst(type, design) {}
};

class qnOccScalarInst : public qnOccDesignInst {
 public:
  QN_TYPE_NUMBER(OccScalarInst);

 protected:
  friend struct qnDesignMirror;
  explicit qnOccScalarInst(qnDatabase* design) : qnOccDesignInst(qncOccScalarInstType, design) {}
};

class qnOccVectorInstBit : public qnOccDesignInst {
 public:
  QN_TYPE_NUMBER(OccVectorInstBit);
  qnUInt4 getBitIndex() const;

 protected:
  friend struct qnDesignMirror;
  explicit qnOccVectorInstBit(qnDatabase* design) : qnOccDesignInst(qncOccVectorInstBitType, design) {}
};

class qnOccModuleInst : public qnOccInst {
 protected:
  qnOccModuleInst(qnUInt4 type, qnDatabase* design) : qnOccInst(type, design) {}
};

class qnOccModuleScalarInst : public qnOccModuleInst {
 public:
  QN_TYPE_NUMBER(OccModuleScalarInst);

 protected:
  friend struct qnDesignMirror;
  explicit qnOccModuleScalarInst(qnDatabase* design) : qnOccModuleInst(qncOccModuleScalarInstType, design) {}
};

class qnOccModuleVectorInstBit : public qnOccModuleInst {
 public:
  QN_TYPE_NUMBER(OccModuleVectorInstBit);
  qnUInt4 getBitIndex() const;

 protected:
  friend struct qnDesignMirror;
  explicit qnOccModuleVectorInstBit(qnDatabase* design) : qnOccModuleInst(qncOccModuleVectorInstBitType, design) {}
};

// --- nets -----------------------------------------------------------------------------------

class qnOccNet : public qnOccObject {
 public:
  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  void getPathName(qnName& name) const;
  void getPathName(const qnNameSpace& ns, qnString& name) const;
  qnNet* getNet() const;
  qnModNet* getModNet() const;
  qnSigType getSigType() const;
  bool isGlobal() const;
  bool isImplicit() const { return false; }
  qnUInt4 getNumBits() const { return 1; }
  // Those of its block net, in the order they joined; the filters are
  // accepted and ignored.
  qnCollection<qnOccTerm, qnOccNet> getTerms(int filter = 0) const;
  qnCollection<qnOccInstTerm, qnOccNet> getInstTerms(int filter = 0) const;

 protected:
  qnOccNet(qnUInt4 type, qnDatabase* design) : qnOccObject(type, design) {}
};

class qnOccBitNet : public qnOccNet {
 public:
  // Those of its block net.
  qnCollection<qnOccBitNet, qnOccBitNet> getEquivalentNets() const;

 protected:
  using qnOccNet::qnOccNet;
};

class qnOccScalarNet : public qnOccBitNet {
 public:
  QN_TYPE_NUMBER(OccScalarNet);

 protected:
  friend struct qnDesignMirror;
  explicit qnOccScalarNet(qnDatabase* design) : qnOccBitNet(qncOccScalarNetType, design) {}
};

class qnOccBusNetBit : public qnOccBitNet {
 public:
  QN_TYPE_NUMBER(OccBusNetBit);
  qnUInt4 getBitIndex() const;

 protected:
  friend struct qnDesignMirror;
  explicit qnOccBusNetBit(qnDatabase* design) : qnOccBitNet(qncOccBusNetBitType, design) {}
};

// --- terminals ------------------------------------------------------------------------------

class qnOccTerm : public qnOccObject {
 public:
  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  qnTerm* getTerm() const;
  qnModTerm* getModTerm() const;
  qnTermType getTermType() const;
  // The argument is accepted and ignored.
  qnOccNet* getNet(int unused = 0) const;
  qnUInt4 getNumBits() const { return 1; }
  bool isImplicit() const { return false; }
  qnUInt4 getPosition() const;

 protected:
  qnOccTerm(qnUInt4 type, qnDatabase* design) : qnOccObject(type, design) {}
};

class qnOccBitTerm : public qnOccTerm {
 protected:
  using qnOccTerm::qnOccTerm;
};

class qnOccScalarTerm : public qnOccBitTerm {
 public:
  QN_TYPE_NUMBER(OccScalarTerm);

 protected:
  friend struct qnDesignMirror;
  explicit qnOccScalarTerm(qnDatabase* design) : qnOccBitTerm(qncOccScalarTermType, design) {}
};

class qnOccBusTermBit : public qnOccBitTerm {
 public:
  QN_TYPE_NUMBER(OccBusTermBit);
  qnUInt4 getBitIndex() const;

 protected:
  friend struct qnDesignMirror;
  explicit qnOccBusTermBit(qnDatabase* design) : qnOccBitTerm(qncOccBusTermBitType, design) {}
};

// --- instance terminals ---------------------------------------------------------------------

class qnOccInstTerm : public qnOccObject {
 public:
  QN_TYPE_NUMBER(OccInstTerm);
  qnInstTerm* getInstTerm() const;
  qnModInstTerm* getModInstTerm() const;
  // The argument is accepted and ignored.
  qnOccNet* getNet(int unused = 0) const;
  qnOccInst* getInst() const;
  void getTermName(const qnNameSpace& ns, qnString& name) const;
  void getTermName(qnName& name) const;
  bool usesTermPosition() const;
  qnUInt4 getTermPosition() const;
  // The master's terminal (binds the master when asked to).
  qnTerm* getTerm(bool bind = true) const;
  bool isBound() const { return getTerm() != nullptr; }
  bool isImplicit() const { return false; }

 protected:
  friend struct qnDesignMirror;
  explicit qnOccInstTerm(qnDatabase* design) : qnOccObject(qncOccInstTermType, design) {}
};

}  // namespace Quillon_4
