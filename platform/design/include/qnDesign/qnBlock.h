// The top block of a design: every object of the block domain lives in it.
// Its collections are in creation order (objects of a kind in the order they
// were made); the header collections are in order of first use.
#pragma once

#include "qnDesign/qnDesignDB.h"

namespace Quillon_4 {

class qnNet;
class qnTerm;
class qnInst;
class qnInstTerm;
class qnInstHeader;
class qnShape;
class qnVia;
class qnViaHeader;
class qnBlockage;
class qnBoundary;
class qnPin;
class qnLPPHeader;
class qnLayerHeader;
class qnRoute;
class qnGuide;
class qnRow;
class qnRowHeader;
class qnTrackPattern;
class qnGCellPattern;
class qnCluster;
class qnScanChain;
class qnConnectDef;
class qnAssignment;
class qnBusNetDef;
class qnBusTermDef;
class qnFigGroup;
class qnMarker;
class qnSteiner;
class qnVectorInstDef;

class qnBlock : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(Block);
  // The design's top block. `visibleToModule` says whether its logical
  // objects take part in the module domain. A design has one block: a
  // second one throws 1003.
  static qnBlock* create(qnDesign* design, bool visibleToModule = true);

  // The union of every figure's box; all zero when there is none.
  void getBBox(qnBox& box) const;
  // Units of the technology for the design's view type (the platform's
  // defaults without a technology).
  qnUInt4 getDBUPerUU() const;
  qnUserUnits getUserUnits() const;

  void getEEQMaster(qnString& name) const { name = eeqMaster; }
  void setEEQMaster(const qnString& name);
  qnSymmetry getSymmetry() const { return qnSymmetry(attr1); }
  void setSymmetry(qnSymmetry symmetry);
  void getSitePattern(qnSitePattern& pattern) const { pattern = sitePattern; }
  void setSitePattern(const qnSitePattern& pattern);
  bool isVisibleToModule() const { return attr2 != 0; }
  void setVisibleToModule();

  // The filter arguments are accepted and ignored: every member comes.
  qnCollection<qnInst, qnBlock> getInsts(int filter = 0) const;
  qnCollection<qnInstHeader, qnBlock> getInstHeaders() const;
  qnCollection<qnTerm, qnBlock> getTerms(int filter = 0) const;
  qnCollection<qnNet, qnBlock> getNets(int filter = 0) const;
  qnCollection<qnInstTerm, qnBlock> getInstTerms(int filter = 0) const;
  qnCollection<qnShape, qnBlock> getShapes(int filter = 0) const;
  qnCollection<qnVia, qnBlock> getVias(int filter = 0) const;
  qnCollection<qnViaHeader, qnBlock> getViaHeaders() const;
  qnCollection<qnBlockage, qnBlock> getBlockages() const;
  // Every boundary, the PR and snap boundaries included.
  qnCollection<qnBoundary, qnBlock> getBoundaries() const;
  qnCollection<qnPin, qnBlock> getPins() const;
  qnCollection<qnLayerHeader, qnBlock> getLayerHeaders() const;
  qnCollection<qnLPPHeader, qnBlock> getLPPHeaders() const;
  qnCollection<qnRoute, qnBlock> getRoutes() const;
  qnCollection<qnGuide, qnBlock> getGuides() const;
  qnCollection<qnRow, qnBlock> getRows() const;
  // In order of first use.
  qnCollection<qnRowHeader, qnBlock> getRowHeaders() const;
  qnCollection<qnTrackPattern, qnBlock> getTrackPatterns() const;
  qnCollection<qnGCellPattern, qnBlock> getGCellPatterns() const;
  qnCollection<qnCluster, qnBlock> getClusters() const;
  qnCollection<qnScanChain, qnBlock> getScanChains() const;
  // The connect definitions of its terminals, in creation order.
  qnCollection<qnConnectDef, qnBlock> getConnectDefs() const;

  // Kinds of object the block domain never holds here: always empty.
  qnCollection<qnAssignment, qnBlock> getAssignments() const { return qnCollection<qnAssignment, qnBlock>(); }
  qnCollection<qnBusNetDef, qnBlock> getBusNetDefs() const { return qnCollection<qnBusNetDef, qnBlock>(); }
  qnCollection<qnBusTermDef, qnBlock> getBusTermDefs() const { return qnCollection<qnBusTermDef, qnBlock>(); }
  qnCollection<qnFigGroup, qnBlock> getFigGroups() const { return qnCollection<qnFigGroup, qnBlock>(); }
  qnCollection<qnMarker, qnBlock> getMarkers() const { return qnCollection<qnMarker, qnBlock>(); }
  qnCollection<qnSteiner, qnBlock> getSteiners() const { return qnCollection<qnSteiner, qnBlock>(); }
  qnCollection<qnVectorInstDef, qnBlock> getVectorInstDefs() const {
    return qnCollection<qnVectorInstDef, qnBlock>();
  }

 protected:
  // Everything in the block goes with it.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnBlock(qnDatabase* design) : qnBlockObject(qncBlockType, design) {}

  qnString eeqMaster;
  qnSitePattern sitePattern;
};

}  // namespace Quillon_4
