// A query of a design's hierarchy in a region, between two levels, as the
// dump describes one. The layer runs no queries: a query keeps what it was
// made with, its current region is its region and its current transform the
// identity.
#pragma once

#include "qnBase/qnGeometry.h"

namespace Quillon_4 {

class qnDesign;

class qnRegionQuery {
 public:
  qnRegionQuery(qnDesign* topDesignIn, const qnBox& regionIn, int startLevelIn = 0, int stopLevelIn = 0)
      : topDesign(topDesignIn), region(regionIn), startLevel(startLevelIn), stopLevel(stopLevelIn) {}
  virtual ~qnRegionQuery() = default;

  qnDesign* getTopDesign() const { return topDesign; }
  int getStartLevel() const { return startLevel; }
  int getStopLevel() const { return stopLevel; }
  void getRegion(qnBox& out) const { out = region; }
  void getCurrentRegion(qnBox& out) const { out = region; }
  void getCurrentTransform(qnTransform& out) const { out = qnTransform(); }
  qnUInt4 getFilterSize() const { return 0; }

 private:
  qnDesign* topDesign;
  qnBox region;
  int startLevel;
  int stopLevel;
};

}  // namespace Quillon_4
