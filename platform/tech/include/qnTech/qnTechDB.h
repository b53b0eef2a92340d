// The technology database: one per library ("tech.db" in its directory), or
// reached through the library's attachment to another library. A technology
// may reference other technologies; its graph is the technology itself, then
// each reference's graph depth-first in reference order, every technology
// once. Look-ups by name or number search the graph in that order, and the
// technology's collections walk it the same way (own objects first).
#pragma once

#include <memory>
#include <vector>

#include "qnBase/qnCollection.h"
#include "qnBase/qnName.h"
#include "qnDM.h"
#include "qnTech/qnConstraintDatabase.h"
#include "qnTech/qnTechEnums.h"

namespace Quillon_4 {

class qnTech;
class qnTechHeader;
class qnLayer;
class qnPurpose;
class qnSiteDef;
class qnAnalysisLib;
class qnOpPoint;
class qnDerivedLayerParam;
class qnTechLayerHeader;
class qnTechViaDefHeader;
class qnTechViaVariantHeader;
class qnAppObjectDef;
class qnGroup;
class qnValue;
class qnViaDef;
class qnViaSpec;
class qnViaVariant;

class qnTechArray : public qnArray<qnTech*> {
 public:
  using qnArray<qnTech*>::qnArray;
  qnTechArray() = default;
};

class qnTechHeaderArray : public qnArray<qnTechHeader*> {
 public:
  using qnArray<qnTechHeader*>::qnArray;
  qnTechHeaderArray() = default;
};

// Objects owned by a technology.
class qnTechObject : public qnObject {
 public:
  qnTech* getTech() const;

 protected:
  qnTechObject(qnUInt4 type, qnDatabase* tech) : qnObject(type, tech) {}
};

class qnTech : public qnConstraintDatabase {
 public:
  QN_TYPE_NUMBER(Tech);
  static constexpr const char* fileName = "tech.db";

  // A new technology of the library, mode 'w', with its foundry rules;
  // qnTechError 3008 when the library has one of its own, qnDMError 2005 when
  // it cannot be written. A library given by name must be open (2001).
  static qnTech* create(qnLib* lib);
  static qnTech* create(const qnScalarName& libName);
  // flag 1: the library has a technology of its own or through its
  // attachment (chains followed; one that does not resolve counts as none);
  // flag 0: its own "tech.db" or an unsaved created one only.
  static bool exists(const qnLib* lib, int flag = 1);
  static bool exists(const qnScalarName& libName, int flag = 1);
  // The open technology of the library (through its attachment), else null.
  static qnTech* find(const qnLib* lib);
  static qnTech* find(const qnScalarName& libName);
  // Opens the library's technology, through its attachment when it has none
  // of its own: 'r' and 'a' give null when there is none, 'w' makes one.
  static qnTech* open(qnLib* lib, char mode);
  static qnTech* open(const qnScalarName& libName, char mode);
  // Purges and deletes the library's own technology and removes its
  // attachment.
  static void destroy(qnLib* lib);
  static void destroy(const qnScalarName& libName);
  // The attachment: the string property "techLibName" of the library's DM
  // data, saved at once.
  static void attach(qnLib* lib, const qnScalarName& techLibName);
  static void attach(const qnScalarName& libName, const qnScalarName& techLibName);
  static bool getAttachedTechLibName(const qnLib* lib, qnScalarName& techLibName);
  static bool getAttachedTechLibName(const qnScalarName& libName, qnScalarName& techLibName);
  static void detach(qnLib* lib);
  static void detach(const qnScalarName& libName);
  static qnCollection<qnTech> getOpenTechs();

  ~qnTech() override;

  // The technology's state (defined inside the library).
  struct Impl;

  qnLib* getLib() const { return qnDMDatabase::getLib(); }
  void getLibName(const qnNameSpace& ns, qnString& out) const;
  void getLibName(qnScalarName& out) const;
  // Purge and load again, in the same or the given mode.
  qnTech* revert();
  qnTech* reopen(char mode);
  // Undo is not kept; these are accepted for callers that set it.
  void enableUndo(int, int = -1) {}
  bool isInUndo() const { return false; }

  // Attributes: each is set in this technology or not. local != 0 reads this
  // technology's own setting or the platform default; local 0 reads the own
  // setting, else the first technology of the graph that sets it, else the
  // default.
  qnUInt4 getDBUPerUU(const qnViewType* viewType, int local = 0) const;
  void setDBUPerUU(const qnViewType* viewType, qnUInt4 n);
  void unsetDBUPerUU(const qnViewType* viewType);
  bool isDBUPerUUSet(const qnViewType* viewType, int local = 1) const;
  static qnUInt4 getDefaultDBUPerUU(const qnViewType* viewType);
  qnUserUnits getUserUnits(const qnViewType* viewType, int local = 0) const;
  void setUserUnits(const qnViewType* viewType, qnUserUnits units);
  bool isUserUnitsSet(const qnViewType* viewType, int local = 1) const;
  static qnUserUnits getDefaultUserUnits(const qnViewType* viewType);
  qnClearanceMeasure getClearanceMeasure(int local = 0) const;
  void setClearanceMeasure(qnClearanceMeasure m);
  bool isClearanceMeasureSet(int local = 1) const;
  static qnClearanceMeasure getDefaultClearanceMeasure();
  qnUInt4 getDefaultManufacturingGrid(int local = 0) const;
  void setDefaultManufacturingGrid(qnUInt4 grid);
  bool isDefaultManufacturingGridSet(int local = 1) const;
  static qnUInt4 getDefaultDefaultManufacturingGrid();
  bool isGateGrounded(int local = 0) const;
  void setGateGrounded(bool grounded);
  bool isGateGroundedSet(int local = 1) const;
  static bool getDefaultIsGateGrounded();
  void getProcessFamily(qnString& out, int local = 0) const;
  void setProcessFamily(const qnString& family);
  bool isProcessFamilySet(int local = 1) const;

  // References: replaces the ordered list (qnTechError 3005 on a cycle). A
  // referenced technology stays open, held by this one, until this one is
  // unloaded.
  void setRefs(const qnTechArray& refs);
  void getRefs(qnTechArray& out) const;
  // One header per reference, bound or not.
  qnCollection<qnTechHeader, qnTech> getTechHeaders() const;
  void getTechHeaders(qnTechHeaderArray& out) const;
  // One header per open technology that references this one.
  qnCollection<qnTechHeader, qnTech> getUsedIn() const;
  // The graph in order: this technology, then each reference's graph.
  void getGraph(qnTechArray& out) const;

  // Reserved groups: the foundry rules exist with the technology; the
  // default group is made on first request when the technology may change.
  qnConstraintGroup* getFoundryRules() const;
  qnConstraintGroup* getDefaultConstraintGroup() const;
  // Never makes the group: true only when it exists with members.
  bool hasDefaultConstraintGroup() const;

  // Collections over the graph (local != 0: this technology only).
  qnCollection<qnLayer, qnTech> getLayers(int local = 0) const;
  qnCollection<qnPurpose, qnTech> getPurposes(int local = 0) const;
  qnCollection<qnSiteDef, qnTech> getSiteDefs(int local = 0) const;
  qnCollection<qnAnalysisLib, qnTech> getAnalysisLibs(int local = 0) const;
  qnCollection<qnViaDef, qnTech> getViaDefs(int local = 0) const;
  qnCollection<qnViaSpec, qnTech> getViaSpecs(int local = 0) const;
  qnCollection<qnViaVariant, qnTech> getViaVariants(int local = 0) const;
  // The groups owned by the technologies themselves (named groups, groups of
  // a definition attached to a technology, foundry and default groups).
  qnCollection<qnConstraintGroup, qnTech> getConstraintGroups(int local = 0) const;
  qnCollection<qnConstraintGroup, qnTech> getConstraintGroups(const qnConstraintGroupDef* def, int local = 0) const;
  // Every constraint (of a definition, or all for null).
  qnCollection<qnConstraint, qnTech> getConstraints(const qnConstraintDef* def = nullptr, int local = 0) const;
  qnCollection<qnConstraintParam, qnTech> getConstraintParams(int local = 0) const;
  qnCollection<qnValue, qnTech> getValues(int local = 0) const;
  qnCollection<qnDerivedLayerParam, qnTech> getDerivedLayerParams(int local = 0) const;
  qnCollection<qnConstraintGroupHeader, qnTech> getConstraintGroupHeaders() const;
  // Kept empty by this layer.
  qnCollection<qnOpPoint, qnTech> getOpPoints(int local = 0) const;
  qnCollection<qnTechLayerHeader, qnTech> getLayerHeaders() const;
  // The technology keeps no application objects, groups, via-definition
  // headers or via-variant headers: all empty.
  qnCollection<qnAppObjectDef, qnTech> getAppObjectDefs() const;
  qnCollection<qnGroup, qnTech> getGroups(int filter = 0) const;
  qnCollection<qnTechViaDefHeader, qnTech> getViaDefHeaders() const;
  qnCollection<qnTechViaVariantHeader, qnTech> getViaVariantHeaders(int local = 0) const;

 protected:
  void throwReadOnly() const override;
  void writeContent(qnArchiveWriter& out) const override;
  void readContent(const qnArchiveReader& in, std::size_t firstRecord) override;
  void onUnload() override;
  void onEmptied() override;
  [[noreturn]] void throwNameTaken(const char* kind, const qnString& name) const override;
  qnConstraintGroup* refindGroup(const qnScalarName& libName, const qnString& name) const override;
  const qnTech* getLookupTech() const override { return this; }

 public:
  // Weak references to objects of a technology record its library's name.
  void getWeakRefScope(qnString& out) const override;

 private:
  friend class qnTechObject;
  friend class qnTechHeader;
  friend struct qnTechArchive;
  friend struct qnTechIndex;
  friend struct qnConstraintTraversal;
  explicit qnTech(qnLib* lib);
  static qnTech* openAs(qnLib* lib, char mode);

  std::unique_ptr<Impl> impl;
};

// A reference of a technology to another, by the referenced library's name.
class qnTechHeader : public qnTechObject {
 public:
  QN_TYPE_NUMBER(TechHeader);
  // The referenced technology (for a header of getUsedIn, the referencing
  // one); null when it is not open.
  qnTech* getRefTech() const;
  void getRefLibName(qnScalarName& out) const { out = refLibName; }
  bool isBound() const { return getRefTech() != nullptr; }

 protected:
  // A reference's header lets its technology go.
  void onDestroy() override;

 private:
  friend class qnTech;
  friend struct qnTechIndex;
  qnTechHeader(qnTech* owner, const qnScalarName& refLib, qnTech* ref, bool usedIn);
  qnScalarName refLibName;
  qnUInt8 refSerial = 0;  // of the technology while it is open
  bool usedIn;            // a header of getUsedIn
};

// Headers of layers of the graph; the layer makes none.
class qnTechLayerHeader : public qnTechObject {
 public:
  QN_TYPE_NUMBER(TechLayerHeader);
  qnUInt4 getLayerNum() const { return layerNum; }
  bool isBound() const { return false; }
  qnLayer* getLayer() const { return nullptr; }

 private:
  qnTechLayerHeader(qnTech* tech, qnUInt4 n) : qnTechObject(qncTechLayerHeaderType, tech), layerNum(n) {}
  qnUInt4 layerNum;
};

}  // namespace Quillon_4
