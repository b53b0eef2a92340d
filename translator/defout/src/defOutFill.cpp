// FILLS statements (fill and OPC fill shapes per layer-purpose header, and
// from 5.7 the fill vias) and the layer statements of SLOTS.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr qnUInt4 kFillPurpose = static_cast<qnUInt4>(-2);
constexpr qnUInt4 kOPCFillPurpose = static_cast<qnUInt4>(-11);

bool isFillPurpose(qnUInt4 purpose) { return purpose == kFillPurpose || purpose == kOPCFillPurpose; }

}  // namespace

DefOutFill::DefOutFill(DefOut& frame) : defOut(frame) {}
DefOutFill::~DefOutFill() = default;

bool DefOutFill::hasSpecialWiring(qnNet* net) {
  // SPECIALNETS writes single-bit nets only.
  if (net->getType() != qncScalarNetType && net->getType() != qncBusNetBitType) return false;
  const auto* bit = static_cast<const qnBitNet*>(net);
  // The frame classifies each net once per run; a net writer is made only
  // for one it has not met yet (FILLS comes after both net sections).
  int special = 0, regular = 0;
  if (defOut.findNetData(bit, special, regular)) return special != 0;
  return defOut.createNetObject(static_cast<qnBitNet*>(net))->hasData(1);
}

bool DefOutFill::filterOutHeader(const qnLPPHeader* header) { return !isFillPurpose(header->getPurposeNum()); }

bool DefOutFill::filterOutShape(const qnShape* shape) {
  if (shape->getType() != qncPolygonType && shape->getType() != qncRectType) return true;
  // Special wiring has no polygons before 5.6: FILLS keeps them, as
  // rectangles.
  if (shape->getType() == qncPolygonType && !defOut.is56OrLater()) return false;
  qnNet* net = shape->getNet();
  return net && hasSpecialWiring(net);
}

int DefOutFill::writeLayers(qnLPPHeader* header, int write) {
  qnIter<qnShape> shapes(header->getShapes());
  if (!write) {
    while (qnShape* shape = shapes.getNext())
      if (!filterOutShape(shape)) return defOut.getLayer(header->getLayerNum()) ? 1 : 0;
    return 0;
  }
  // The count warned of a layer the technology lacks.
  if (!defOut.findLayer(header->getLayerNum())) return 0;
  lppHeader = header;
  bool any = false;
  while (qnShape* shape = shapes.getNext()) {
    if (filterOutShape(shape)) continue;
    if (!any) {
      writeLayer(shape);
      defOut.incIndent();
      any = true;
    }
    writeShape(shape);
  }
  if (!any) return 0;
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
  return 1;
}

void DefOutFill::writeLayer(const qnShape*) {
  layerName = defOut.findLayer(lppHeader->getLayerNum())->getName();
  defOut.output("- LAYER %s", static_cast<const char*>(layerName));
}

void DefOutFill::writeShape(qnShape* shape) {
  const qnString none;
  if (shape->getType() == qncPolygonType) {
    qnPointArray points;
    static_cast<const qnPolygon*>(shape)->getPoints(points);
    defOut.writePolygon(points, none, none);
  } else {
    qnBox box;
    shape->getBBox(box);
    defOut.writeRect(box, none, none);
  }
}

int DefOutFill::searchVias() { return 0; }

void DefOutFill::writeVias() {}

// --- 5.7 -------------------------------------------------------------------------------------

DefOutFill57::DefOutFill57(DefOut57& frame) : DefOutFill(frame) {}
DefOutFill57::~DefOutFill57() = default;

void DefOutFill57::writeLayer(const qnShape* shape) {
  if (lppHeader->getPurposeNum() != kOPCFillPurpose) return DefOutFill::writeLayer(shape);
  layerName = defOut.findLayer(lppHeader->getLayerNum())->getName();
  defOut.output("- LAYER %s + OPC", static_cast<const char*>(layerName));
}

qnString DefOutFill57::printViaLineStart(const qnVia* via) {
  qnString name;
  defOut.getViaName(via->getHeader(), name);
  qnString text("- VIA ");
  text += name;
  if (via->getPurposeNum() == kOPCFillPurpose) text += " + OPC";
  return text;
}

int DefOutFill57::searchVias() {
  qnIter<qnViaHeader> headers(defOut.design->getTopBlock()->getViaHeaders());
  while (qnViaHeader* header = headers.getNext()) {
    qnIter<qnVia> vias(header->getVias());
    while (qnVia* via = vias.getNext()) {
      if (!isFillPurpose(via->getPurposeNum())) continue;
      // A via of a net that SPECIALNETS writes belongs to that entry (it
      // writes every via of its net); NETS writes routes only, so the fill
      // vias of other nets stay here.
      if (qnNet* net = via->getNet())
        if (hasSpecialWiring(net)) continue;
      viaFills[printViaLineStart(via)].push_back(via);
    }
  }
  return static_cast<int>(viaFills.size());
}

void DefOutFill57::writeVias() {
  qnPoint origin;
  for (const auto& [start, vias] : viaFills) {
    // Verbatim: a via name may hold '%'.
    defOut.output("%s", static_cast<const char*>(start));
    defOut.incIndent();
    for (const qnVia* via : vias) {
      via->getOrigin(origin);
      defOut.outNoIndent("\n");
      defOut.output("( %i %i )", origin.x(), origin.y());
    }
    defOut.outNoIndent(" ;\n");
    defOut.decIndent();
  }
}

}  // namespace qnLefDef
