// The module domain: modules, their instances (of designs and of other
// modules), nets, terminals and instance terminals.
//
// The top module mirrors the top block: every net, terminal and instance made
// with visibility 0 in a block visible to the module domain is also a module
// object of the top module, and so is an instance terminal whose instance and
// net both are. These mirrors are made when first asked for and never saved;
// they take their names and connectivity from their block objects.
// Destroying one destroys its block object, and the other way round.
//
// A module placed below the top module (through module instances) is expanded
// at once: every instance and net of it gets, per occurrence path, one
// occurrence object and one block object named by the path ("a/b/x": the
// module-instance names from the top, then the object's own name).
#pragma once

#include <vector>

#include "qnDesign/qnDesignDB.h"

namespace Quillon_4 {

class qnInst;
class qnInstTerm;
class qnModAssignment;
class qnModInst;
class qnModInstHeader;
class qnModModuleInstHeader;
class qnModInstTerm;
class qnModNet;
class qnModTerm;
class qnOccInst;
class qnOccNet;
class qnOccurrence;
class qnTerm;

class qnModule : public qnDesignObject {
 public:
  QN_TYPE_NUMBER(Module);
  // A taken name throws 1003.
  static qnModule* create(qnDesign* design, const qnScalarName& name);
  static qnModule* find(const qnDesign* design, const qnScalarName& name);

  void getName(qnScalarName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  bool isTop() const;

  // In creation order; the filters are accepted and ignored.
  qnCollection<qnModInst, qnModule> getInsts(int filter = 0) const;
  qnCollection<qnModNet, qnModule> getNets(int filter = 0) const;
  // Only the top module has terminals (those of the top block).
  qnCollection<qnModTerm, qnModule> getTerms(int filter = 0) const;
  // Module instances here have no headers, and no assignment is made.
  qnCollection<qnModModuleInstHeader, qnModule> getModuleInstHeaders() const {
    return qnCollection<qnModModuleInstHeader, qnModule>();
  }
  qnCollection<qnModAssignment, qnModule> getAssignments() const { return qnCollection<qnModAssignment, qnModule>(); }

 protected:
  // The top module loses its own module objects (the block objects stay);
  // any other also the instances placing it.
  void onDestroy() override;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModule(qnDatabase* design) : qnDesignObject(qncModuleType, design) {}

  qnUInt4 nameId = 0;
  // Its own module objects (the top module's mirrors are not listed).
  qnObjectList insts;
  qnObjectList nets;
  qnObjectList instTerms;
  qnObjectList placedBy;             // the module instances whose master it is
  std::vector<qnUInt4> occurrences;  // in path order
};

// What every module object has: the module that holds it.
class qnModObject : public qnDesignObject {
 public:
  qnModule* getModule() const;
  bool isModBitNet() const;
  bool isModConnectDef() const { return false; }

  // From the block objects' pools: a design may hold millions.
  static void* operator new(std::size_t size) { return qnBlockObject::operator new(size); }
  static void operator delete(void* p, std::size_t size) { qnBlockObject::operator delete(p, size); }

 protected:
  qnModObject(qnUInt4 type, qnDatabase* design) : qnDesignObject(type, design) {}
  // A mirror's block object goes with it; any other module object takes its
  // occurrences and their block objects with it.
  void onDestroy() override;

  friend struct qnDesignMirror;
  friend struct qnModuleArchive;
  enum : qnUInt1 { mirrorBit = 1, dyingBit = 2, globalBit = 4 };
  qnUInt1 flags = 0;     // mirrorBit; nets: globalBit and the signal type in the upper four bits
  qnUInt4 moduleId = 0;  // mirrors: 0 (the top module)
  qnUInt4 ref = 0;       // mirrors: the block object; others: the name (in the design's pool)
};

// --- instances ------------------------------------------------------------------------------

class qnModInst : public qnModObject {
 public:
  // Any instance of the module (of a design or of a module) by its name.
  static qnModInst* find(const qnModule* module, const qnSimpleName& name);

  void getName(qnSimpleName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  qnUInt4 getNumBits() const { return 1; }
  bool isImplicit() const { return false; }
  bool isModDesignInst() const;
  bool isModModuleInst() const { return !isModDesignInst(); }
  // A module instance is bound to its module; an instance of a design while
  // that design can be bound (binds it).
  bool isBound() const;
  // The master module, or the master design's top module.
  qnModule* getMasterModule() const;

  // In creation order; the filter is accepted and ignored.
  qnCollection<qnModInstTerm, qnModInst> getInstTerms(int filter = 0) const;
  // The occurrences of this instance in `occurrence` and below it (all of
  // them for null), in path order.
  qnCollection<qnOccInst, qnModInst> getOccInsts(const qnOccurrence* occurrence) const;

 protected:
  qnModInst(qnUInt4 type, qnDatabase* design) : qnModObject(type, design) {}
};

// An instance of a design.
class qnModDesignInst : public qnModInst {
 public:
  void getLibName(qnScalarName& name) const;
  void getLibName(const qnNameSpace& ns, qnString& name) const;
  void getCellName(qnScalarName& name) const;
  void getCellName(const qnNameSpace& ns, qnString& name) const;
  void getViewName(qnScalarName& name) const;
  void getViewName(const qnNameSpace& ns, qnString& name) const;
  void getParams(qnParamArray& params) const;
  // The master design, as the instance's block instance binds it (through
  // its first occurrence); null when there is none.
  qnDesign* getMaster() const;
  // Instances of a design are grouped by their block instances' headers;
  // the module domain keeps no headers of its own.
  qnModInstHeader* getHeader() const { return nullptr; }

 protected:
  qnModDesignInst(qnUInt4 type, qnDatabase* design) : qnModInst(type, design) {}
};

class qnModScalarInst : public qnModDesignInst {
 public:
  QN_TYPE_NUMBER(ModScalarInst);
  // In the top module this makes the top block's instance of that name; a
  // taken name throws 1003.
  static qnModScalarInst* create(qnModule* module, const qnScalarName& name, const qnScalarName& lib,
                                 const qnScalarName& cell, const qnScalarName& view,
                                 const qnParamArray* params = nullptr);
  static qnModScalarInst* find(const qnModule* module, const qnScalarName& name);
  using qnModInst::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModScalarInst(qnDatabase* design) : qnModDesignInst(qncModScalarInstType, design) {}
};

class qnModVectorInstBit : public qnModDesignInst {
 public:
  QN_TYPE_NUMBER(ModVectorInstBit);
  // Named baseName[index].
  static qnModVectorInstBit* create(qnModule* module, const qnScalarName& baseName, qnUInt4 index,
                                    const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                                    const qnParamArray* params = nullptr);
  static qnModVectorInstBit* find(const qnModule* module, const qnScalarName& baseName, qnUInt4 index);
  using qnModInst::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModVectorInstBit(qnDatabase* design) : qnModDesignInst(qncModVectorInstBitType, design) {}
};

// An instance of a module. Made in a module that is placed, it is expanded
// at once in every occurrence of that module. A master that is the module
// itself or holds it in its own hierarchy throws 101.
class qnModModuleInst : public qnModInst {
 public:
  qnModule* getMasterModule() const;
  qnModModuleInstHeader* getHeader() const { return nullptr; }

 protected:
  qnModModuleInst(qnUInt4 type, qnDatabase* design) : qnModInst(type, design) {}

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;
  qnUInt4 masterId = 0;
};

class qnModModuleScalarInst : public qnModModuleInst {
 public:
  QN_TYPE_NUMBER(ModModuleScalarInst);
  static qnModModuleScalarInst* create(qnModule* parent, qnModule* master, const qnScalarName& name);
  using qnModInst::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModModuleScalarInst(qnDatabase* design) : qnModModuleInst(qncModModuleScalarInstType, design) {}
};

class qnModModuleVectorInstBit : public qnModModuleInst {
 public:
  QN_TYPE_NUMBER(ModModuleVectorInstBit);
  static qnModModuleVectorInstBit* create(qnModule* parent, qnModule* master, const qnScalarName& baseName,
                                          qnUInt4 index);
  using qnModInst::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModModuleVectorInstBit(qnDatabase* design) : qnModModuleInst(qncModModuleVectorInstBitType, design) {}
};

// --- nets -----------------------------------------------------------------------------------

class qnModNet : public qnModObject {
 public:
  // A scalar net or a bus-net bit by the kind of the name (101 for another
  // kind). In the top module this makes the top block's net of that name, or
  // adopts a physical-only one of that name, which then takes the signal
  // type and the global flag; a taken name throws 1003.
  static qnModNet* create(qnModule* module, const qnName& name, qnSigType sigType = qncSignalSigType,
                          bool isGlobal = false);
  static qnModNet* find(const qnModule* module, const qnName& name);

  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  qnSigType getSigType() const;
  bool isGlobal() const;
  bool isImplicit() const { return false; }
  qnUInt4 getNumBits() const { return 1; }
  qnModNet* getBit(qnUInt4 index) const { return index == 0 ? const_cast<qnModNet*>(this) : nullptr; }

  // In the order they joined; the filters are accepted and ignored.
  qnCollection<qnModTerm, qnModNet> getTerms(int filter = 0) const;
  qnCollection<qnModInstTerm, qnModNet> getInstTerms(int filter = 0) const;
  // The occurrences of this net in `occurrence` and below it (all of them
  // for null), in path order.
  qnCollection<qnOccNet, qnModNet> getOccNets(const qnOccurrence* occurrence) const;

 protected:
  qnModNet(qnUInt4 type, qnDatabase* design) : qnModObject(type, design) {}
};

class qnModBitNet : public qnModNet {
 public:
  // Those of the top block's net (for the top module's nets).
  qnCollection<qnModBitNet, qnModBitNet> getEquivalentNets() const;

 protected:
  using qnModNet::qnModNet;
};

class qnModScalarNet : public qnModBitNet {
 public:
  QN_TYPE_NUMBER(ModScalarNet);
  static qnModScalarNet* create(qnModule* module, const qnScalarName& name, qnSigType sigType = qncSignalSigType,
                                bool isGlobal = false);
  static qnModScalarNet* find(const qnModule* module, const qnScalarName& name);
  using qnModNet::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModScalarNet(qnDatabase* design) : qnModBitNet(qncModScalarNetType, design) {}
};

class qnModBusNetBit : public qnModBitNet {
 public:
  QN_TYPE_NUMBER(ModBusNetBit);
  // Named baseName[index].
  static qnModBusNetBit* create(qnModule* module, const qnScalarName& baseName, qnUInt4 index,
                                qnSigType sigType = qncSignalSigType, bool isGlobal = false);
  static qnModBusNetBit* find(const qnModule* module, const qnScalarName& baseName, qnUInt4 index);
  using qnModNet::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModBusNetBit(qnDatabase* design) : qnModBitNet(qncModBusNetBitType, design) {}
};

// --- terminals ------------------------------------------------------------------------------

// The top module's terminals: those of the top block.
class qnModTerm : public qnModObject {
 public:
  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  qnTermType getTermType() const;
  // The argument is accepted and ignored.
  qnModNet* getNet(int unused = 0) const;
  qnUInt4 getNumBits() const { return 1; }
  bool isImplicit() const { return false; }
  qnUInt4 getPosition() const;

 protected:
  qnModTerm(qnUInt4 type, qnDatabase* design) : qnModObject(type, design) {}
};

class qnModBitTerm : public qnModTerm {
 protected:
  using qnModTerm::qnModTerm;
};

class qnModScalarTerm : public qnModBitTerm {
 public:
  QN_TYPE_NUMBER(ModScalarTerm);
  using qnModTerm::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignMirror;

 protected:
  explicit qnModScalarTerm(qnDatabase* design) : qnModBitTerm(qncModScalarTermType, design) {}
};

class qnModBusTermBit : public qnModBitTerm {
 public:
  QN_TYPE_NUMBER(ModBusTermBit);
  using qnModTerm::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignMirror;

 protected:
  explicit qnModBusTermBit(qnDatabase* design) : qnModBitTerm(qncModBusTermBitType, design) {}
};

// --- instance terminals ---------------------------------------------------------------------

// The connection of an instance of a module to one of its nets. It exists
// where an instance terminal of the block joins an instance and a net of one
// module.
class qnModInstTerm : public qnModObject {
 public:
  QN_TYPE_NUMBER(ModInstTerm);
  // The argument is accepted and ignored.
  qnModNet* getNet(int unused = 0) const;
  qnModInst* getInst() const;
  void getTermName(const qnNameSpace& ns, qnString& name) const;
  void getTermName(qnName& name) const;
  bool usesTermPosition() const;
  // 0xFFFFFFFF unless made by position.
  qnUInt4 getTermPosition() const;
  // The master's terminal, as the block instance terminal (of the first
  // occurrence) finds it; null when unbound.
  qnTerm* getTerm() const;
  bool isBound() const { return getTerm() != nullptr; }
  bool isImplicit() const { return false; }

 private:
  friend struct qnDesignMirror;
  friend struct qnModuleArchive;

 protected:
  explicit qnModInstTerm(qnDatabase* design) : qnModObject(qncModInstTermType, design) {}
};

}  // namespace Quillon_4
