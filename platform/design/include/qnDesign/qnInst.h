// Instances of masters, their instance terminals, and the headers that group
// the instances of one master. A header binds its master (library, cell,
// view) when asked: the master is opened 'r' and held by the design that
// holds the header until that design is unloaded; a purged master unbinds,
// and a master that would become its own ancestor is refused through
// qnRecursionObserver::onBind.
#pragma once

#include "qnDesign/qnFig.h"

namespace Quillon_4 {

class qnRefHeader;

// A figure that places a master: instances and vias.
class qnRef : public qnConnFig {
 public:
  // The master design (binds it first); null when there is none.
  qnDesign* getMaster() const;
  bool isBound() const;

  qnTransform getTransform() const { return qnTransform(x, y, qnOrientEnum(orient)); }
  void getTransform(qnTransform& out) const { out = getTransform(); }
  void setTransform(const qnTransform& transform);
  qnPoint getOrigin() const { return qnPoint(x, y); }
  void getOrigin(qnPoint& out) const { out = getOrigin(); }
  void setOrigin(const qnPoint& origin);
  qnOrient getOrient() const { return qnOrientEnum(orient); }
  void setOrient(qnOrient orient);

 protected:
  qnRef(qnUInt4 type, qnDatabase* design, int visibility) : qnConnFig(type, design, visibility) {}
  virtual qnRefHeader* getRefHeader() const = 0;
  void moveBy(const qnTransform& transform) override;

  qnInt4 x = 0;
  qnInt4 y = 0;
  qnUInt1 orient = 0;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

class qnInstHeader;
class qnCluster;
class qnOccInst;
class qnOccInstTerm;

class qnInst : public qnRef {
 public:
  static qnInst* find(const qnBlock* block, const qnName& name);

  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  void getLibName(qnScalarName& name) const;
  void getLibName(const qnNameSpace& ns, qnString& name) const;
  void getCellName(qnScalarName& name) const;
  void getCellName(const qnNameSpace& ns, qnString& name) const;
  void getViewName(qnScalarName& name) const;
  void getViewName(const qnNameSpace& ns, qnString& name) const;
  // Moves the instance to the header of another master; its instance
  // terminals resolve against that master from now on.
  void setMaster(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view);
  qnInstHeader* getHeader() const;

  qnPlacementStatus getPlacementStatus() const { return qnPlacementStatus(attr1); }
  void setPlacementStatus(qnPlacementStatus status);
  int getPriority() const { return priority; }
  // No range check.
  void setPriority(int priority);
  qnSource getSource() const { return qnSource(attr2); }
  void setSource(qnSource source);
  int getUsage() const { return 0; }
  qnUInt4 getNumBits() const { return 1; }
  bool usesTermPositions() const { return false; }
  // The parameters the instance was made with.
  void getParams(qnParamArray& params) const;

  // The cluster the instance is in, or null; an instance is in one cluster
  // at a time: joining another leaves the first (106 for one of another
  // design).
  qnCluster* getCluster() const;
  void addToCluster(qnCluster* cluster);

  // In creation order; the filter is accepted and ignored.
  qnCollection<qnInstTerm, qnInst> getInstTerms(int filter = 0) const;
  qnCollection<qnBlockage, qnInst> getBlockagesOwnedBy() const;

  // The master top block's box transformed; the origin when unbound.
  void getBBox(qnBox& box) const override;
  // Never null while the design has a top block.
  qnOccInst* getOccInst() const;

 protected:
  qnInst(qnUInt4 type, qnDatabase* design, int visibility) : qnRef(type, design, visibility) {}
  qnRefHeader* getRefHeader() const override;
  // Its instance terminals, its owned blockages and its parameters go with it.
  void onDestroy() override;

  // How widely its instance terminals spread over the index, and whether
  // any was made by position (both fit the padding of qnRef): without one,
  // a name the index lacks is missing, with no walk of the terminals.
  qnUInt1 termSpread = 0;
  qnUInt1 hasPositionTerms = 0;
  qnUInt4 nameId = 0;
  qnUInt4 headerId = 0;
  qnIdLink headerLink;
  int priority = 0;
  qnIdList instTerms;
  qnUInt4 occId = 0;  // made on first request
  qnUInt4 clusterId = 0;
  qnIdLink clusterLink;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignInsts;
  friend struct qnDesignInstTerms;
  friend struct qnDesignMirror;
  friend struct qnDesignClusters;
};

class qnScalarInst : public qnInst {
 public:
  QN_TYPE_NUMBER(ScalarInst);
  // A taken name throws 1003.
  static qnScalarInst* create(qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                              const qnScalarName& view, const qnScalarName& name, const qnTransform& transform,
                              const qnParamArray* params = nullptr,
                              qnBlockDomainVisibility visibility = qncInheritFromTopBlock,
                              qnPlacementStatus status = qncNonePlacementStatus);
  static qnScalarInst* create(qnBlock* block, const qnDesign* master, const qnScalarName& name,
                              const qnTransform& transform, const qnParamArray* params = nullptr,
                              qnBlockDomainVisibility visibility = qncInheritFromTopBlock,
                              qnPlacementStatus status = qncNonePlacementStatus);
  static qnScalarInst* find(const qnBlock* block, const qnScalarName& name);
  using qnInst::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnScalarInst(qnDatabase* design, int visibility) : qnInst(qncScalarInstType, design, visibility) {}
};

class qnVectorInstBit : public qnInst {
 public:
  QN_TYPE_NUMBER(VectorInstBit);
  // Named baseName[index].
  static qnVectorInstBit* create(qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                                 const qnScalarName& view, const qnScalarName& baseName, qnUInt4 index,
                                 const qnTransform& transform, const qnParamArray* params = nullptr,
                                 qnBlockDomainVisibility visibility = qncInheritFromTopBlock,
                                 qnPlacementStatus status = qncNonePlacementStatus);
  using qnInst::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnVectorInstBit(qnDatabase* design, int visibility) : qnInst(qncVectorInstBitType, design, visibility) {}
};

// The connection of an instance to a terminal of its master, named by the
// terminal (its name), by position or by name. The master's terminal is
// found when asked; a terminal the master lacks leaves it unbound.
class qnInstTerm : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(InstTerm);
  // One per terminal of an instance: a second one throws 1003.
  static qnInstTerm* create(qnNet* net, qnInst* inst, const qnTerm* term,
                            qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnInstTerm* create(qnNet* net, qnInst* inst, qnUInt4 termPosition,
                            qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnInstTerm* create(qnNet* net, qnInst* inst, const qnName& termName,
                            qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnInstTerm* find(const qnInst* inst, const qnTerm* term);
  static qnInstTerm* find(const qnInst* inst, qnUInt4 termPosition);
  static qnInstTerm* find(const qnInst* inst, const qnName& termName);

  // The argument is accepted and ignored.
  qnNet* getNet(int unused = 0) const;
  // Leaves its net (if any) and joins this one at the end.
  void addToNet(qnNet* net);
  void removeFromNet();
  qnInst* getInst() const;
  // The master's terminal of that name or position; null when the instance
  // is unbound or its master has no such terminal.
  qnTerm* getTerm() const;
  // Made by position, the name of the master's terminal at that position
  // (empty when there is none).
  void getTermName(const qnNameSpace& ns, qnString& name) const;
  void getTermName(qnName& name) const;
  bool isBound() const { return getTerm() != nullptr; }
  bool usesTermPosition() const { return (attr2 & byPositionBit) != 0; }
  // 0xFFFFFFFF unless made by position.
  qnUInt4 getTermPosition() const { return usesTermPosition() ? termRef : 0xFFFFFFFFu; }
  qnRouteMethod getRouteMethod() const { return qnRouteMethod(attr1); }
  void setRouteMethod(qnRouteMethod method);
  bool isImplicit() const { return false; }
  // Never null while the design has a top block.
  qnOccInstTerm* getOccInstTerm() const;

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignInstTerms;
  friend struct qnDesignMirror;
  qnInstTerm(qnDatabase* design, int visibility) : qnBlockObject(qncInstTermType, design, visibility) {}
  enum : qnUInt2 { byPositionBit = 1 };

  qnUInt4 instId = 0;
  qnUInt4 netId = 0;
  qnUInt4 termRef = 0;  // the terminal's name in the design's pool, or its position
  qnIdLink instLink;
  qnIdLink netLink;
};

// What the figures of one master have in common, and the master's binding.
class qnRefHeader : public qnBlockObject {
 public:
  // Binds the master first: the master design, or null when it cannot be
  // found or would close a loop.
  qnDesign* getMaster() const;
  // Bound while the master design is open (a master open in memory binds at
  // once).
  bool isBound() const;
  // The master top block's box; all zero when unbound.
  void getMasterBBox(qnBox& box) const;
  // The union of the boxes of the header's figures.
  virtual void getBBox(qnBox& box) const = 0;
  // Placements with parameters (instances, custom vias) join a sub-header of
  // their master's header, one per parameter set as given; the header then
  // is a super header. Its own members are those without parameters.
  bool isSuperHeader() const { return !subHeaders.empty(); }
  bool isSubHeader() const { return superHeader != 0; }
  // In order of creation.
  qnCollection<qnRefHeader, qnRefHeader> getSubHeaders() const;
  qnRefHeader* getSuperHeader() const;

 protected:
  qnRefHeader(qnUInt4 type, qnDatabase* design) : qnBlockObject(type, design) {}
  // The master's library, cell and view; false when the header names none.
  virtual bool getMasterNames(qnScalarName& lib, qnScalarName& cell, qnScalarName& view) const = 0;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignBinding;
  friend struct qnDesignPcells;
  mutable qnUInt8 masterSerial = 0;   // of the bound master while it is open
  mutable qnUInt8 refusedSerial = 0;  // of a master refused as a loop
  qnUInt4 superHeader = 0;
  std::vector<qnUInt4> subHeaders;
  std::unique_ptr<qnParamArray> subParams;  // a sub-header's parameter set
};

class qnInstHeader : public qnRefHeader {
 public:
  QN_TYPE_NUMBER(InstHeader);
  static qnInstHeader* find(const qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                            const qnScalarName& view);

  // In the order they joined; the filter is accepted and ignored.
  qnCollection<qnInst, qnInstHeader> getInsts(int filter = 0) const;
  void getLibName(qnScalarName& name) const { name = lib; }
  void getLibName(const qnNameSpace& ns, qnString& name) const { lib.get(ns, name); }
  void getCellName(qnScalarName& name) const { name = cell; }
  void getCellName(const qnNameSpace& ns, qnString& name) const { cell.get(ns, name); }
  void getViewName(qnScalarName& name) const { name = view; }
  void getViewName(const qnNameSpace& ns, qnString& name) const { view.get(ns, name); }
  // A sub-header's parameter set; empty for any other.
  void getParams(qnParamArray& params) const;
  void getBBox(qnBox& box) const override;

 protected:
  bool getMasterNames(qnScalarName& libOut, qnScalarName& cellOut, qnScalarName& viewOut) const override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnInstHeader(qnDatabase* design) : qnRefHeader(qncInstHeaderType, design) {}
  qnScalarName lib;
  qnScalarName cell;
  qnScalarName view;
  qnIdList insts;
};

}  // namespace Quillon_4
