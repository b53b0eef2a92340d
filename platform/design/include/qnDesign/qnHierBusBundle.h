// Buses, bundles, vectors, arrays, assignments, connect definitions and
// instance headers of the module and occurrence domains. The mirror makes
// none of them (the block domain has none to mirror), so every getter
// answers its "none".
#pragma once

#include "qnDesign/qnBusBundle.h"
#include "qnDesign/qnModule.h"
#include "qnDesign/qnOccurrence.h"

namespace Quillon_4 {

// Bus classes and their definitions name each other: qnModBusNet takes qnModBusNetDef as a
// template argument, and that definition lists qnModBusNet in turn. Declaring the definitions here
// lets the bus classes come first.
class qnModBusNetDef;
class qnModBusTermDef;
class qnModInstHeader;
class qnModModuleInstHeader;
class qnModVectorInstDef;
class qnOccBusNetDef;
class qnOccBusTermDef;
class qnOccInstHeader;
class qnOccModuleInstHeader;
class qnOccVectorInstDef;

// What a connect definition of the module or occurrence domain looks up.
template <class Base>
class qnConnectDefOf : public Base {
 public:
  // Returns a reference to a function-local static, so it stays valid after the call. Each
  // instantiation has its own object, so the module and occurrence domains do not share one.
  const qnAssignmentDef& getAssignmentDef() const {
    static const qnAssignmentDef none;
    return none;
  }
  // Overwrites whatever the caller's variable held, so a reused variable keeps nothing from an
  // earlier lookup.
  void getAssignmentDef(qnAssignmentDef& out) const { out = qnAssignmentDef(); }

 private:
  // Deleting the default constructor also keeps derived classes from being default-constructed.
  qnConnectDefOf() = delete;
};

// Headers of the instances of one master: a design or a module.
template <class Base>
class qnHierHeaderOf : public Base {
 public:
  // Agrees with getMasterModule: unbound here goes with a null master there, so a caller may test
  // either one.
  bool isBound() const { return false; }
  qnModule* getMasterModule() const { return nullptr; }

 private:
  qnHierHeaderOf() = delete;
};

// Adds what only a design master has: library, cell and view names, parameters and super headers.
// Headers of module instances derive from qnHierHeaderOf directly, since a module has no such
// triple of names.
template <class Base>
class qnHierDesignHeaderOf : public qnHierHeaderOf<Base> {
 public:
  void getLibName(qnScalarName& out) const { out = qnScalarName(); }
  void getCellName(qnScalarName& out) const { out = qnScalarName(); }
  void getViewName(qnScalarName& out) const { out = qnScalarName(); }
  qnDesign* getMaster() const { return nullptr; }
  // Neither super nor sub: the header stands alone, which matches the null from getSuperHeader.
  bool isSuperHeader() const { return false; }
  bool isSubHeader() const { return false; }
  // The static type is this template, not the concrete header: called on a qnModInstHeader it
  // gives a qnHierDesignHeaderOf<qnModObject>*.
  qnHierDesignHeaderOf* getSuperHeader() const { return nullptr; }
  // Empties the caller's array instead of leaving it alone: one that arrives with 3 parameters
  // goes back with 0.
  void getParams(qnParamArray& params) const { params.setNumElements(0); }

 private:
  qnHierDesignHeaderOf() = delete;
};

// --- module domain --------------------------------------------------------------------------

class qnModBusNet : public qnBusOf<qnModNet, qnModBusNetDef> {
 public:
  QN_DUMP_ONLY_CLASS(ModBusNet)
};

class qnModBundleNet : public qnBundleOf<qnModNet, qnModNet> {
 public:
  QN_DUMP_ONLY_CLASS(ModBundleNet)
};

// Single bits do exist as qnModBusNetBit objects, but they are not reached from here; use
// qnModBusNetBit::find or qnModule::getNets.
class qnModBusNetDef : public qnBusDefOf<qnModObject> {
 public:
  QN_DUMP_ONLY_CLASS(ModBusNetDef)
  QN_EMPTY_MEMBERS(getBusNets, qnModBusNet, qnModBusNetDef)
  QN_EMPTY_MEMBERS(getBusNetBits, qnModBusNetBit, qnModBusNetDef)
};

class qnModBusTerm : public qnBusOf<qnModTerm, qnModBusTermDef> {
 public:
  QN_DUMP_ONLY_CLASS(ModBusTerm)
};

class qnModBundleTerm : public qnBundleOf<qnModTerm, qnModTerm> {
 public:
  QN_DUMP_ONLY_CLASS(ModBundleTerm)
};

// As with nets, the terminal bits of the top module are reached through qnModule::getTerms, not
// through this definition.
class qnModBusTermDef : public qnBusDefOf<qnModObject> {
 public:
  QN_DUMP_ONLY_CLASS(ModBusTermDef)
  QN_EMPTY_MEMBERS(getBusTerms, qnModBusTerm, qnModBusTermDef)
  QN_EMPTY_MEMBERS(getBusTermBits, qnModBusTermBit, qnModBusTermDef)
};

class qnModVectorInst : public qnBusOf<qnModDesignInst, qnModVectorInstDef> {
 public:
  QN_DUMP_ONLY_CLASS(ModVectorInst)
};

class qnModModuleVectorInst : public qnBusOf<qnModModuleInst, qnModVectorInstDef> {
 public:
  QN_DUMP_ONLY_CLASS(ModModuleVectorInst)
};

// One definition class serves both qnModVectorInst and qnModModuleVectorInst, so its type does not
// tell whether the bits place designs or modules.
class qnModVectorInstDef : public qnBusDefOf<qnModObject> {
 public:
  QN_DUMP_ONLY_CLASS(ModVectorInstDef)
};

// Common base of the net and terminal connect definitions, which add only the object they connect
// to; the assignment lookup comes from qnConnectDefOf.
class qnModConnectDef : public qnConnectDefOf<qnModObject> {
 private:
  qnModConnectDef() = delete;
};

class qnModNetConnectDef : public qnModConnectDef {
 public:
  QN_DUMP_ONLY_CLASS(ModNetConnectDef)
  qnModNet* getNet() const { return nullptr; }
};

class qnModTermConnectDef : public qnModConnectDef {
 public:
  QN_DUMP_ONLY_CLASS(ModTermConnectDef)
  qnModTerm* getTerm() const { return nullptr; }
};

// The element type of qnModule::getAssignments, so value and assignment kinds can share one
// collection type.
class qnModAssignment : public qnAssignmentOf<qnModObject, qnModInst> {
 private:
  qnModAssignment() = delete;
};

class qnModAssignValue : public qnAssignValueOf<qnModAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(ModAssignValue)
};

class qnModAssignAssignment : public qnAssignAssignmentOf<qnModAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(ModAssignAssignment)
};

// No instance leads here, because qnModDesignInst::getHeader returns null. To walk the instances
// of one master, use the block domain's qnInstHeader.
class qnModInstHeader : public qnHierDesignHeaderOf<qnModObject> {
 public:
  QN_DUMP_ONLY_CLASS(ModInstHeader)
  // The design instances of the master in `module` (all modules for null).
  qnCollection<qnModDesignInst, qnModInstHeader> getInsts(int /*filter*/ = 0,
                                                         const qnModule* /*module*/ = nullptr) const {
    // Both arguments are ignored, so the collection is empty for a given module as well as for
    // null.
    return qnCollection<qnModDesignInst, qnModInstHeader>();
  }
};

// Carries one name instead of library, cell and view. qnModModuleInst::getHeader returns null, so
// instances do not lead here either.
class qnModModuleInstHeader : public qnHierHeaderOf<qnModObject> {
 public:
  QN_DUMP_ONLY_CLASS(ModModuleInstHeader)
  void getName(qnScalarName& out) const { out = qnScalarName(); }
  // The name space is unused, as there is no name to format.
  void getName(const qnNameSpace&, qnString& out) const { out = qnString(); }
  qnCollection<qnModModuleInst, qnModModuleInstHeader> getInsts(int /*filter*/ = 0) const {
    return qnCollection<qnModModuleInst, qnModModuleInstHeader>();
  }
};

// --- occurrence domain ----------------------------------------------------------------------

class qnOccBusNet : public qnBusOf<qnOccNet, qnOccBusNetDef> {
 public:
  QN_DUMP_ONLY_CLASS(OccBusNet)
};

class qnOccBundleNet : public qnBundleOf<qnOccNet, qnOccNet> {
 public:
  QN_DUMP_ONLY_CLASS(OccBundleNet)
};

class qnOccBusNetDef : public qnBusDefOf<qnOccObject> {
 public:
  QN_DUMP_ONLY_CLASS(OccBusNetDef)
  QN_EMPTY_MEMBERS(getBusNets, qnOccBusNet, qnOccBusNetDef)
  QN_EMPTY_MEMBERS(getBusNetBits, qnOccBusNetBit, qnOccBusNetDef)
};

class qnOccBusTerm : public qnBusOf<qnOccTerm, qnOccBusTermDef> {
 public:
  QN_DUMP_ONLY_CLASS(OccBusTerm)
};

class qnOccBundleTerm : public qnBundleOf<qnOccTerm, qnOccTerm> {
 public:
  QN_DUMP_ONLY_CLASS(OccBundleTerm)
};

class qnOccBusTermDef : public qnBusDefOf<qnOccObject> {
 public:
  QN_DUMP_ONLY_CLASS(OccBusTermDef)
  QN_EMPTY_MEMBERS(getBusTerms, qnOccBusTerm, qnOccBusTermDef)
  QN_EMPTY_MEMBERS(getBusTermBits, qnOccBusTermBit, qnOccBusTermDef)
};

class qnOccVectorInst : public qnBusOf<qnOccDesignInst, qnOccVectorInstDef> {
 public:
  QN_DUMP_ONLY_CLASS(OccVectorInst)
};

class qnOccModuleVectorInst : public qnBusOf<qnOccModuleInst, qnOccVectorInstDef> {
 public:
  QN_DUMP_ONLY_CLASS(OccModuleVectorInst)
};

// Derives from qnOccDesignInst, not from a bus template, so it counts as a single design instance
// with rows and columns added.
class qnOccArrayInst : public qnOccDesignInst {
 public:
  QN_DUMP_ONLY_CLASS(OccArrayInst)
  int getDX() const { return 0; }
  int getDY() const { return 0; }
  // With 0 columns and 0 rows, a loop over the array's cells runs no times.
  qnUInt4 getNumCols() const { return 0; }
  qnUInt4 getNumRows() const { return 0; }
};

// Shared by vectors of design and module instances. Unlike its module counterpart it has a path
// name, which comes back empty.
class qnOccVectorInstDef : public qnBusDefOf<qnOccObject> {
 public:
  QN_DUMP_ONLY_CLASS(OccVectorInstDef)
  void getPathName(const qnNameSpace&, qnString& out) const { out = qnString(); }
};

class qnOccConnectDef : public qnConnectDefOf<qnOccObject> {
 private:
  qnOccConnectDef() = delete;
};

class qnOccNetConnectDef : public qnOccConnectDef {
 public:
  QN_DUMP_ONLY_CLASS(OccNetConnectDef)
  qnOccNet* getNet() const { return nullptr; }
};

class qnOccTermConnectDef : public qnOccConnectDef {
 public:
  QN_DUMP_ONLY_CLASS(OccTermConnectDef)
  qnOccTerm* getTerm() const { return nullptr; }
};

class qnOccAssignment : public qnAssignmentOf<qnOccObject, qnOccInst> {
 private:
  qnOccAssignment() = delete;
};

class qnOccAssignValue : public qnAssignValueOf<qnOccAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(OccAssignValue)
};

class qnOccAssignAssignment : public qnAssignAssignmentOf<qnOccAssignment> {
 public:
  QN_DUMP_ONLY_CLASS(OccAssignAssignment)
};

// Besides the members shared with qnModInstHeader, this one can be asked for its sub-headers;
// hasSubHeaders and the empty collection must keep agreeing.
class qnOccInstHeader : public qnHierDesignHeaderOf<qnOccObject> {
 public:
  QN_DUMP_ONLY_CLASS(OccInstHeader)
  bool hasSubHeaders() const { return false; }
  qnCollection<qnOccInstHeader, qnOccInstHeader> getSubHeaders() const {
    return qnCollection<qnOccInstHeader, qnOccInstHeader>();
  }
  qnCollection<qnOccDesignInst, qnOccInstHeader> getInsts(int /*filter*/ = 0,
                                                          const qnOccurrence* /*occurrence*/ = nullptr) const {
    return qnCollection<qnOccDesignInst, qnOccInstHeader>();
  }
};

class qnOccModuleInstHeader : public qnHierHeaderOf<qnOccObject> {
 public:
  QN_DUMP_ONLY_CLASS(OccModuleInstHeader)
  void getName(const qnNameSpace&, qnString& out) const { out = qnString(); }
  // The master here is a module, whereas getMaster of qnOccInstHeader gives a design.
  qnModule* getMaster() const { return nullptr; }
  // The flag is ignored: asking with expand set neither opens nor builds an occurrence.
  qnOccurrence* getMasterOccurrence(bool /*expand*/ = true) const { return nullptr; }
  qnCollection<qnOccModuleInst, qnOccModuleInstHeader> getInsts(int /*filter*/ = 0) const {
    return qnCollection<qnOccModuleInst, qnOccModuleInstHeader>();
  }
};

}  // namespace Quillon_4
