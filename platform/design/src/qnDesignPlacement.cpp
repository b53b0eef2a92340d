// The design's state for routes, rows, clusters, scan chains and halos.

#include "qnDesignPlacement.h"

namespace Quillon_4 {

// Looks up the design's routing and placement state, which the design's index owns, from an object
// of that design. With `make` false the call creates nothing and may return null, so such callers
// must test the result, as findByName and unindex do.
qnDesignPlacement* qnDesignPlacementIndex::of(const qnObject* anyOfDesign, bool make) {
  std::unique_ptr<qnDesignPlacement>& p = qnDesignIndex::of(anyOfDesign).placement;
  if (!p && make) p = std::make_unique<qnDesignPlacement>();
  return p.get();
}

bool qnDesignPlacementIndex::isMemberType(qnUInt4 t) {
  switch (t) {
    case qncRouteType:
    case qncGuideType:
    case qncRowType:
    case qncRowHeaderType:
    case qncTrackPatternType:
    case qncGCellPatternType:
    case qncClusterType:
    case qncClusterBoundaryType:
    case qncScanChainType:
    case qncScanChainSetType:
    case qncScanChainInstType:
    case qncAreaHaloType:
    case qncLayerRangeHaloType:
      return true;
    default:
      return false;
  }
}

}  // namespace Quillon_4
