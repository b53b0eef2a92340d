// COMPONENTS entries: the instance's name and master, its placement measured
// from the master's box, its attributes, halos and properties.
#include <cstring>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr const char* kOrientNames[] = {"N", "W", "S", "E", "FN", "FE", "FS", "FW"};

// The lower-left corner of the placed master lies at the origin moved by
// this offset, per orientation, from the master box (llx, lly, urx, ury).
struct PlacementOffset {
  int dx;
  int dy;
};

PlacementOffset placementOffset(unsigned orient, const qnBox& b) {
  switch (orient) {
    case 1:
      return {-b.top(), b.left()};
    case 2:
      return {-b.right(), -b.top()};
    case 3:
      return {b.bottom(), -b.right()};
    case 4:
      return {-b.right(), b.bottom()};
    case 5:
      return {-b.top(), -b.right()};
    case 6:
      return {b.left(), -b.top()};
    case 7:
      return {b.bottom(), b.left()};
    default:
      return {b.left(), b.bottom()};
  }
}

// A physical-only instance: its occurrence stands for no module instance.
bool isPhysicalOnly(const qnInst* inst) {
  const qnOccInst* occ = inst->getOccInst();
  return occ && !occ->getModInst();
}

}  // namespace

DefOutComponent::DefOutComponent(DefOut& frame) : defOut(frame) {}
DefOutComponent::~DefOutComponent() = default;

void DefOutComponent::write(qnInst* instance) {
  inst = instance;
  master = inst->getMaster();
  defOut.getInstName(inst, instName);
  // The master's name is spelt once per header.
  const qnInstHeader* header = inst->getHeader();
  auto named = cellNames.find(header);
  if (named == cellNames.end()) {
    qnString cellName;
    inst->getCellName(defOut.nameSpace, cellName);
    named = cellNames.emplace(header, cellName).first;
  }
  defOut.output("- %s %s", static_cast<const char*>(instName), static_cast<const char*>(named->second));
  defOut.incIndent();
  writeAttributes();
  defOut.writeProperties(inst, cComponentObjectType);
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
}

void DefOutComponent::writeAttributes() {
  writePlacement();
  writeEEQMaster();
  writeSource();
  writeWeight();
  writeRegion();
  if (defOut.is56OrLater()) writeHalo();
}

void DefOutComponent::writePlacement() {
  const char* status = nullptr;
  switch (static_cast<int>(inst->getPlacementStatus())) {
    case qncUnplacedPlacementStatus:
      defOut.outNoIndent(" + UNPLACED");
      return;
    case qncPlacedPlacementStatus:
      status = " + PLACED";
      break;
    case qncFixedPlacementStatus:
      status = " + FIXED";
      break;
    case qncCoverPlacementStatus:
      status = " + COVER";
      break;
    default:
      return;
  }
  qnBox box;
  getMasterBoundary(box);
  const unsigned orient = static_cast<unsigned>(static_cast<qnOrientEnum>(inst->getOrient())) & 7u;
  const PlacementOffset offset = placementOffset(orient, box);
  const qnPoint origin = inst->getOrigin();
  defOut.outNoIndent("%s ( %i %i ) %s", status, static_cast<int>(static_cast<qnInt8>(origin.x()) + offset.dx),
                     static_cast<int>(static_cast<qnInt8>(origin.y()) + offset.dy), kOrientNames[orient]);
}

void DefOutComponent::getMasterBoundary(qnBox& box) {
  const qnInstHeader* header = inst->getHeader();
  if (auto found = masterBoxes.find(header); found != masterBoxes.end()) {
    box = found->second;
    return;
  }
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (top) {
    qnPointArray points;
    if (const qnSnapBoundary* snap = qnSnapBoundary::find(top)) {
      snap->getPoints(points);
      points.getBBox(box);
    } else if (const qnPRBoundary* pr = qnPRBoundary::find(top)) {
      pr->getPoints(points);
      points.getBBox(box);
    } else {
      top->getBBox(box);
    }
  } else {
    // The header's own box is the union of its instances: it would move
    // each instance by where the others stand. An unbound master's box is
    // empty at the origin, so the instance stands at its origin.
    header->getMasterBBox(box);
    qnString libName;
    defOut.lib->getName(qnNativeNS(), libName);
    qnString cellName;
    qnString viewName;
    inst->getCellName(defOut.nameSpace, cellName);
    inst->getViewName(defOut.nameSpace, viewName);
    defOut.warn(LefDefError(50154, instName, libName, cellName, viewName, instName));
  }
  masterBoxes.emplace(header, box);
}

void DefOutComponent::writeEEQMaster() {
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) return;
  qnString eeq;
  top->getEEQMaster(eeq);
  if (eeq.isEmpty()) return;
  defOut.outNoIndent("\n");
  defOut.output("+ EEQMASTER %s", static_cast<const char*>(eeq));
}

void DefOutComponent::writeSource() {
  const char* source = nullptr;
  if (isPhysicalOnly(inst)) {
    source = "DIST";
  } else {
    switch (static_cast<int>(inst->getSource())) {
      case qncTimingSource:
        source = "TIMING";
        break;
      case qncDistSource:
        source = "DIST";
        break;
      case qncUserSource:
        source = "USER";
        break;
      default:
        return;
    }
  }
  defOut.outNoIndent("\n");
  defOut.output("+ SOURCE %s", source);
}

void DefOutComponent::writeWeight() {
  if (inst->getPriority() == 0) return;
  defOut.outNoIndent("\n");
  defOut.output("+ WEIGHT %i", inst->getPriority());
}

void DefOutComponent::writeRegion() {
  qnCluster* cluster = inst->getCluster();
  if (!cluster || cluster->getBoundaries().isEmpty()) return;
  defOut.outNoIndent("\n");
  defOut.output("+ REGION ");
  qnString name;
  cluster->getName(name);
  // From 5.5 an anonymous region is listed in REGIONS under its name, and a
  // component's REGION boxes are no longer read.
  if (!defOut.writesRegionBoxes(name)) {
    defOut.outNoIndent("%s", static_cast<const char*>(name));
    return;
  }
  defOut.writeBoundaryBoxes(cluster);
}

void DefOutComponent::writeHalo() {
  const qnAreaHalo* halo = qnAreaHalo::find(inst);
  if (!halo) return;
  qnInt4 left, bottom, right, top;
  halo->getOffsets(left, bottom, right, top);
  defOut.outNoIndent("\n");
  // SOFT is DEF 5.7's; older readers refuse it.
  if (halo->isSoft() && defOut.getVersion() >= cLefDefVersion57)
    defOut.output("+ HALO SOFT %i %i %i %i", left, bottom, right, top);
  else
    defOut.output("+ HALO %i %i %i %i", left, bottom, right, top);
}

// --- the 5.7 writer --------------------------------------------------------------------------

DefOutComponent57::DefOutComponent57(DefOut57& frame) : DefOutComponent(frame) {}
DefOutComponent57::~DefOutComponent57() = default;

void DefOutComponent57::writeAttributes() {
  DefOutComponent::writeAttributes();
  writeRouteHalo();
}

void DefOutComponent57::writeRouteHalo() {
  qnIter<qnBlockage> owned(inst->getBlockagesOwnedBy());
  while (qnBlockage* b = owned.getNext()) {
    if (b->getType() != qncLayerRangeHaloType) continue;
    const auto* halo = static_cast<const qnLayerRangeHalo*>(b);
    const qnIntRange& range = halo->getMaskRange();
    const int kind = static_cast<int>(range.getType());
    // Kinds without a lower bound name no layer: the bound is not asked for
    // (the platform refuses it).
    if (kind != qncGreaterThanRangeType && kind != qncGreaterThanEqualRangeType && kind != qncClosedRangeRangeType)
      continue;
    qnPhysicalLayer* bottom = defOut.getMaskLayer(static_cast<unsigned>(range.getLowerBound()));
    qnPhysicalLayer* topLayer = nullptr;
    if (kind == qncGreaterThanRangeType && bottom) bottom = bottom->getLayerAbove(qncMetalMaterial);
    if (kind == qncClosedRangeRangeType) {
      topLayer = defOut.getMaskLayer(static_cast<unsigned>(range.getUpperBound()));
    } else if (bottom) {
      topLayer = bottom;
      while (qnPhysicalLayer* above = topLayer->getLayerAbove(qncMetalMaterial)) topLayer = above;
    }
    if (!bottom || !topLayer) continue;
    qnInt4 left, low, right, high;
    halo->getOffsets(left, low, right, high);
    if (left == low && low == right && right == high) {
      defOut.outNoIndent("\n");
      defOut.output("+ ROUTEHALO %i %s %s", left, static_cast<const char*>(bottom->getName()),
                    static_cast<const char*>(topLayer->getName()));
    } else {
      defOut.warn(LefDefError(50130, instName, bottom->getName(), topLayer->getName()));
    }
  }
}

}  // namespace qnLefDef
