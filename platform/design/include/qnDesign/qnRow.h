// Rows of sites and the patterns of routing tracks and global cells of a
// block. A row names its site definition; the rows of one site name share a
// header, which finds the definition in the design's technology graph: a row
// whose definition is missing is unbound and keeps the name.
#pragma once

#include "qnDesign/qnBlockage.h"

namespace Quillon_4 {

class qnRowHeader;

class qnRow : public qnFig {
 public:
  QN_TYPE_NUMBER(Row);
  // Names are unique in the block (1003); a row needs a name and a live site
  // definition (101).
  static qnRow* create(qnBlock* block, const qnSiteDef* siteDef, const qnString& name, const qnPoint& origin,
                       qnOrient rowOrient, qnUInt4 numSites, qnOrient siteOrient, qnUInt4 siteSpacing);
  static qnRow* find(const qnBlock* block, const qnString& name);

  void getName(qnString& name) const;
  void getSiteDefName(qnString& name) const;
  void getOrigin(qnPoint& out) const { out = origin; }
  qnOrient getOrient() const { return qnOrientEnum(attr1); }
  qnOrient getSiteOrient() const { return qnOrientEnum(attr2); }
  qnUInt4 getNumSites() const { return numSites; }
  qnUInt4 getSiteSpacing() const { return siteSpacing; }
  qnRowHeader* getHeader() const;
  bool isBound() const;
  // The box (0, 0) - (n w + (n - 1) S, h), with (w, h) the site's size after
  // the site orientation (0 unbound), turned by the row orientation and
  // moved to the origin.
  void getBBox(qnBox& box) const override;

 protected:
  void moveBy(const qnTransform& transform) override;
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRows;
  friend struct qnPlacementArchive;
  explicit qnRow(qnDatabase* design) : qnFig(qncRowType, design) {}
  qnUInt4 nameId = 0;
  qnUInt4 headerId = 0;
  qnIdLink headerLink;
  qnPoint origin;
  qnUInt4 numSites = 0;
  qnUInt4 siteSpacing = 0;
};

// The rows of one site name, in creation order; it comes with the first and
// goes with the last, and is never saved.
class qnRowHeader : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(RowHeader);
  // The definition of that name in the design's technology graph; null when
  // there is none.
  qnSiteDef* getSiteDef() const;
  void getSiteDefName(qnString& name) const { name = siteDefName; }
  bool isBound() const { return getSiteDef() != nullptr; }
  // The definition's size; 0 when unbound.
  qnUInt4 getSiteDefWidth() const;
  qnUInt4 getSiteDefHeight() const;
  qnCollection<qnRow, qnRowHeader> getRows() const;
  // The union of its rows' boxes.
  void getBBox(qnBox& box) const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRows;
  explicit qnRowHeader(qnDatabase* design) : qnBlockObject(qncRowHeaderType, design) {}
  qnString siteDefName;
  qnIdList rows;
};

// Tracks of one direction: `numTracks` lines `spacing` apart from `start`,
// on one routing layer or on all. The layer number is kept unchecked.
class qnTrackPattern : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(TrackPattern);
  static qnTrackPattern* create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 numTracks, qnUInt4 spacing);
  static qnTrackPattern* create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 numTracks, qnUInt4 spacing,
                                qnUInt4 layerNum);

  bool isHorizontal() const { return attr1 != 0; }
  qnInt4 getStartCoord() const { return start; }
  qnUInt4 getNumTracks() const { return numTracks; }
  qnUInt4 getSpacing() const { return spacing; }
  bool hasRoutingLayer() const { return attr2 != 0; }
  // 0 without a routing layer.
  qnUInt4 getRoutingLayerNum() const { return layerNum; }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRows;
  friend struct qnPlacementArchive;
  explicit qnTrackPattern(qnDatabase* design) : qnBlockObject(qncTrackPatternType, design) {}
  qnInt4 start = 0;
  qnUInt4 numTracks = 0;
  qnUInt4 spacing = 0;
  qnUInt4 layerNum = 0;
};

// Global cells of one direction: `count` lines `spacing` apart from `start`.
class qnGCellPattern : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(GCellPattern);
  static qnGCellPattern* create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 spacing, qnUInt4 count);

  bool isHorizontal() const { return attr1 != 0; }
  qnInt4 getStartCoord() const { return start; }
  qnUInt4 getSpacing() const { return spacing; }
  qnUInt4 getCount() const { return count; }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRows;
  friend struct qnPlacementArchive;
  explicit qnGCellPattern(qnDatabase* design) : qnBlockObject(qncGCellPatternType, design) {}
  qnInt4 start = 0;
  qnUInt4 spacing = 0;
  qnUInt4 count = 0;
};

}  // namespace Quillon_4
