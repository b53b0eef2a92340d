// The design database: one per cell view of a library ("design.db" in the
// cell view's directory), with the modes, reference counts, save and purge of
// the databases kept in library directories. A design holds its top block
// and every object of the block domain, its own constraint groups and
// values, and reaches its technology through its library's attachment.
#pragma once

#include <cstddef>
#include <memory>

#include "qnBase/qnCollection.h"
#include "qnBase/qnName.h"
#include "qnBase/qnObserver.h"
#include "qnBase/qnParam.h"
#include "qnDM.h"
#include "qnDesign/qnDesignEnums.h"
#include "qnTech.h"

namespace Quillon_4 {

class qnAnalysisPoint;
class qnAppObjectDef;
class qnBlock;
class qnDesign;
class qnDesignViaVariantHeader;
class qnGroup;
class qnModInstHeader;
class qnModule;
class qnOccurrence;
class qnPcellDef;
class qnRefHeader;

class qnDesignArray : public qnArray<qnDesign*> {
 public:
  using qnArray<qnDesign*>::qnArray;
  qnDesignArray() = default;
};

class qnDesign : public qnConstraintDatabase {
 public:
  QN_TYPE_NUMBER(Design);
  static constexpr const char* fileName = "design.db";

  // Open, or saved in its cell view's directory. A library given by name
  // must be open (qnDMError 2001).
  static bool exists(const qnLib* lib, const qnScalarName& cell, const qnScalarName& view);
  static bool exists(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view);
  // The open design, else null.
  static qnDesign* find(const qnLib* lib, const qnScalarName& cell, const qnScalarName& view);
  static qnDesign* find(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view);
  // 'r' loads (null when there is none) and refuses every change (1001);
  // 'a' loads or creates; 'w' gives a new or emptied design. A design whose
  // view has another view type than the one asked for throws 1015; without
  // a view type the existing one is used and a new design gets maskLayout.
  static qnDesign* open(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, const qnViewType* viewType,
                        char mode);
  static qnDesign* open(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, char mode);
  static qnDesign* open(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                        const qnViewType* viewType, char mode);
  static qnDesign* open(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view, char mode);
  // An in-memory design of the library named "scratch" and a number; it is
  // never saved (1004).
  static qnDesign* openScratch(const qnScalarName& lib, const qnViewType* viewType);
  static qnCollection<qnDesign> getOpenDesigns();

  ~qnDesign() override;

  // The design's state (defined inside the library).
  struct Impl;

  qnBlock* getTopBlock() const;
  // The library's technology (through its attachment), opened 'r' when it
  // is not open and held until this design is unloaded; null without one.
  qnTech* getTech() const;
  qnLib* getLib() const { return qnDMDatabase::getLib(); }
  void getLibName(qnScalarName& out) const;
  void getLibName(const qnNameSpace& ns, qnString& out) const;
  void getCellName(qnScalarName& out) const;
  void getCellName(const qnNameSpace& ns, qnString& out) const;
  void getViewName(qnScalarName& out) const;
  void getViewName(const qnNameSpace& ns, qnString& out) const;
  qnViewType* getViewType() const;
  bool isScratch() const;

  qnCellType getCellType() const;
  void setCellType(qnCellType type);

  // A scratch design refuses (1004), a sub-master too (101); otherwise as
  // every database.
  void save();
  // Purge and load again, in the same or the given mode.
  qnDesign* revert();
  qnDesign* reopen(char mode);
  // The system makes no multi-bit objects: nothing to do.
  void scalarize() {}
  // Undo is not kept; these are accepted for callers that set it.
  void enableUndo(int, int = -1) {}
  bool isUndoEnabled() const { return false; }
  bool isInUndo() const { return false; }
  qnUInt4 getNumUndoCpRecs() const { return 0; }

  // The module domain: the top module is made on first use, named like the
  // cell. Another module may become the top module while the current one
  // holds no module object of its own, when it is placed nowhere and holds
  // nothing (else 101); the flag is accepted.
  qnModule* getTopModule() const;
  void setTopModule(qnModule* module, int flag);
  qnCollection<qnModule, qnDesign> getModules() const;
  // The top occurrence: there is one while the design has a top block.
  qnOccurrence* getTopOccurrence() const;

  // Parameterised cells: a super master's default parameters, a
  // sub-master's full set; empty otherwise.
  void getParams(qnParamArray& out) const;
  bool isSuperMaster() const;
  bool isSubMaster() const;
  bool isStdViaMaster() const { return false; }
  // Makes the design a super master evaluated by def->getPcell() (101 for
  // none), which is told through onBind; an earlier evaluator is told
  // onUnbind first and its sub-masters go.
  void defineSuperMaster(qnPcellDef* def, const qnParamArray& defaults);

  // The groups owned by the design itself, in creation order.
  qnCollection<qnConstraintGroup, qnDesign> getConstraintGroups() const;
  // Every constraint of the design (of a definition, or all for null).
  qnCollection<qnConstraint, qnDesign> getConstraints(const qnConstraintDef* def = nullptr) const;
  qnCollection<qnConstraintParam, qnDesign> getConstraintParams() const;
  qnCollection<qnValue, qnDesign> getValues() const;
  qnCollection<qnConstraintGroupHeader, qnDesign> getConstraintGroupHeaders() const;
  // The design's own via variants, then (local 0) those of its technology
  // graph, each in creation order.
  qnCollection<qnViaVariant, qnDesign> getViaVariants(int local = 0) const;

  // What the design keeps none of: analysis points, groups, headers of
  // module instances and of via variants, application object definitions.
  qnCollection<qnAnalysisPoint, qnDesign> getAnalysisPoints() const {
    return qnCollection<qnAnalysisPoint, qnDesign>();
  }
  qnCollection<qnGroup, qnDesign> getGroups(int /*filter*/ = 0) const { return qnCollection<qnGroup, qnDesign>(); }
  qnCollection<qnModInstHeader, qnDesign> getModInstHeaders() const {
    return qnCollection<qnModInstHeader, qnDesign>();
  }
  qnCollection<qnDesignViaVariantHeader, qnDesign> getViaVariantHeaders(int /*local*/ = 0) const {
    return qnCollection<qnDesignViaVariantHeader, qnDesign>();
  }
  qnCollection<qnAppObjectDef, qnDesign> getAppObjectDefs() const { return qnCollection<qnAppObjectDef, qnDesign>(); }

  // Weak references to the design's objects record its library, cell and
  // view ("lib/cell/view" in the native name space).
  void getWeakRefScope(qnString& out) const override;

  // The layer's own: the state of the block domain.
  Impl& getImpl() const { return *impl; }

 protected:
  void throwReadOnly() const override;
  void writeContent(qnArchiveWriter& out) const override;
  void readContent(const qnArchiveReader& in, std::size_t firstRecord) override;
  void onUnload() override;
  void onEmptied() override;
  [[noreturn]] void throwNameTaken(const char* kind, const qnString& name) const override;
  qnConstraintGroup* refindGroup(const qnScalarName& libName, const qnString& name) const override;
  const qnTech* getLookupTech() const override { return getTech(); }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignMirror;
  friend struct qnDesignPcells;
  qnDesign(qnDMContainer* container, qnViewType* viewType, const qnScalarName& scratchName);
  static qnDesign* openIn(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, const qnViewType* viewType,
                          char mode);

  std::unique_ptr<Impl> impl;
};

// Objects owned by a design.
class qnDesignObject : public qnObject {
 public:
  qnDesign* getDesign() const { return static_cast<qnDesign*>(getOwnerDatabase()); }

 protected:
  qnDesignObject(qnUInt4 type, qnDatabase* design) : qnObject(type, design) {}
};

// Place of a member in an ordered list of a block object, as the ids of its
// neighbours (a list holds the ids of its first and last member): joining
// and leaving are constant time and no member costs a heap node.
struct qnIdLink {
  qnUInt4 prev = 0;
  qnUInt4 next = 0;
};
struct qnIdList {
  qnUInt4 first = 0;
  qnUInt4 last = 0;
  bool isEmpty() const { return first == 0; }
};

// Objects of the block domain. Their storage comes from pools per size, since
// a design may hold millions of them.
class qnBlockObject : public qnDesignObject {
 public:
  qnBlock* getBlock() const;
  bool isBitNet() const;
  bool isBitTerm() const;
  bool isBlockage() const;
  // Part of the module domain (0) or physical only (1); every object keeps
  // the visibility it was made with.
  qnBlockDomainVisibility getVisibility() const { return qnBlockDomainVisibility(visibility); }

  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

 protected:
  qnBlockObject(qnUInt4 type, qnDatabase* design, int visibility = 0)
      : qnDesignObject(type, design), visibility(qnUInt1(visibility)) {}

  friend struct qnDesignArchive;
  friend struct qnDesignMirror;
  friend struct qnPlacementArchive;
  qnUInt1 visibility;
  // Two small attributes each class uses for its own enumerations and flags;
  // they fill what would be padding after the object's header.
  qnUInt1 attr1 = 0;
  qnUInt2 attr2 = 0;
};

// Told about loops in the design hierarchy: a master that would become its
// own ancestor is not bound, and onBind says so.
class qnRecursionObserver : public qnObserverFamily<qnRecursionObserver> {
 public:
  explicit qnRecursionObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnRecursionObserver>(priority, enabled) {}
  // Never called by this layer.
  virtual void onDetect(const qnDesign* design, const qnDesignArray& designs);
  // `header` of `design` would bind a master that holds `design` in its
  // hierarchy; `designs` is the chain from `design` up to that master,
  // bottom-up.
  virtual void onBind(const qnRefHeader* header, const qnDesign* design, const qnDesignArray& designs);
};

}  // namespace Quillon_4
