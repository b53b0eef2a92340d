// Routes and guides. A route is an ordered list of path segments, vias and
// guides of its block, with a route status, the net it routes (or none) and
// the figure it ends on; each object is in one route at a time. Destroying a
// route leaves its objects in the block, out of any route. A guide joins two
// points that may lie on two layers; the headers of both layers list it.
#pragma once

#include "qnDesign/qnVia.h"

namespace Quillon_4 {

class qnRouteObjectArray : public qnArray<qnFig*> {
 public:
  using qnArray<qnFig*>::qnArray;
  qnRouteObjectArray() = default;
};

class qnRoute : public qnConnFig {
 public:
  QN_TYPE_NUMBER(Route);
  // `net` may be null; `flags` are kept as given.
  static qnRoute* create(qnBlock* block, qnNet* net, int flags, qnRouteStatus status);

  // Path segments, vias and guides of this design's block, in the order
  // given; an object of another route leaves that one. An object of any
  // other kind or given twice is 101, one of another design 106, and then
  // nothing changes.
  void setObjects(const qnRouteObjectArray& objects);
  void getObjects(qnRouteObjectArray& objects) const;
  qnUInt4 getNumObjects() const { return count; }
  int getFlags() const { return flags; }
  qnRouteStatus getRouteStatus() const { return qnRouteStatus(attr1); }
  void setRouteStatus(qnRouteStatus status);
  // The figure the route ends on, or null.
  qnFig* getEndConn() const;
  void setEndConn(qnFig* fig);
  // The union of its objects' boxes; all zero without objects.
  void getBBox(qnBox& box) const override;

  // The route's default group ("qnDefaultRules"): made on first request when
  // the design may change, else null.
  qnConstraintGroup* getDefaultConstraintGroup() const;
  // Never makes the group: true only when it exists with members.
  bool hasDefaultConstraintGroup() const;

 protected:
  // Moves its objects.
  void moveBy(const qnTransform& transform) override;
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRoutes;
  friend struct qnPlacementArchive;
  explicit qnRoute(qnDatabase* design) : qnConnFig(qncRouteType, design) {}
  int flags = 0;
  qnUInt4 first = 0;  // the first object; each names the next
  qnUInt4 count = 0;
};

class qnGuide : public qnFig {
 public:
  QN_TYPE_NUMBER(Guide);
  static qnGuide* create(qnBlock* block, const qnPoint& begin, const qnPoint& end, qnUInt4 beginLayerNum,
                         qnUInt4 endLayerNum);

  void getPoints(qnPoint& beginOut, qnPoint& endOut) const {
    beginOut = begin;
    endOut = end;
  }
  qnUInt4 getBeginLayerNum() const { return beginLayer; }
  qnUInt4 getEndLayerNum() const { return endLayer; }
  bool followsLayers() const { return (attr2 & followLayersBit) != 0; }
  void setFollowLayers(bool follow);
  // The route that holds the guide, and that route's net; null when none.
  qnRoute* getRoute() const;
  qnNet* getNet() const;
  // The box of its two points.
  void getBBox(qnBox& box) const override;

 protected:
  void moveBy(const qnTransform& transform) override;
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignRoutes;
  friend struct qnPlacementArchive;
  explicit qnGuide(qnDatabase* design) : qnFig(qncGuideType, design) {}
  enum : qnUInt2 { followLayersBit = 1 };

  qnPoint begin;
  qnPoint end;
  qnUInt4 beginLayer = 0;
  qnUInt4 endLayer = 0;
  qnRouteLink route;
  qnIdLink beginLink;  // in the begin layer's header
  qnIdLink endLink;    // in the end layer's header
};

}  // namespace Quillon_4
