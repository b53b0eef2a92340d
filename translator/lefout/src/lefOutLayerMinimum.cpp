// The minimum rules of a routing layer: the minimum number of cuts that the
// neighbouring cut layers keep (MINIMUMCUT, with protrusion), MINSTEP,
// MINSIZE and MINENCLOSEDAREA.
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutLayer.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

bool holds(const qnConstraint* c, qnUInt4 valueType) {
  return c && c->getValue() && c->getValue()->getType() == valueType;
}
int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }
const qnInt1DTbl& table1Of(const qnConstraint* c) { return static_cast<const qnInt1DTblValue*>(c->getValue())->get(); }

// Which routing neighbour a rule kept on a cut layer belongs to: 1 only the
// one above the cut layer, 2 only the one below, 0 both.
constexpr int kOnlyRoutingAbove = 1;
constexpr int kOnlyRoutingBelow = 2;

// One side's minimum-cut table: empty, without cut distance, when the side
// has no cut layer or no hard table rule.
struct CutSide {
  qnInt1DTbl table{0, "width", 0, qncSnapDownInterpolateType};
  bool hasDistance = false;
  int distance = 0;
};

// A below entry that the above table holds too, under equal cut distances
// and interpolation, is one line without FROMBELOW or FROMABOVE.
bool sharedEntry(const CutSide& side, const CutSide& other, unsigned i) {
  if (other.table.getNumItems() == 0 || side.hasDistance != other.hasDistance ||
      (side.hasDistance && side.distance != other.distance) ||
      side.table.getInterpolateType() != other.table.getInterpolateType())
    return false;
  for (unsigned j = 0; j < other.table.getNumItems(); ++j)
    if (other.table.getValue(j) == side.table.getValue(i) && other.table.getHeader(j) == side.table.getHeader(i))
      return true;
  return false;
}

}  // namespace

void LefOutLayer::writeMinCut() {
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinNumCut);
  CutSide sides[2];  // below, above
  const qnPhysicalLayer* cuts[2] = {layer->getLayerBelow(qncCutMaterial), layer->getLayerAbove(qncCutMaterial)};
  for (int s = 0; s < 2; ++s) {
    if (!cuts[s]) continue;
    const qnLayerConstraint* c = qnLayerConstraint::find(foundry(), cuts[s]->getNumber(), def, 1);
    if (!c || !c->isHard() || !holds(c, qncInt1DTblValueType)) continue;
    sides[s].table = table1Of(c);
    sides[s].hasDistance = intParam(c, qncCutDistance, sides[s].distance);
  }
  const LefDefVersionEnum v = lefOut.getVersion();
  const CutSide& below = sides[0];
  const CutSide& above = sides[1];
  for (unsigned i = 0; i < below.table.getNumItems(); ++i) {
    lefOut.output("MINIMUMCUT %d WIDTH %s", below.table.getValue(i), uu(getLefIntervalEnd(below.table, i)).c_str());
    // Before 5.5 there is no FROMBELOW: one rule, the first below.
    if (v <= cLefDefVersion54) {
      lefOut.outNoIndent(" ;\n");
      return;
    }
    lefOut.outNoIndent(sharedEntry(below, above, i) ? " ;\n" : " FROMBELOW ;\n");
  }
  if (v <= cLefDefVersion54) return;
  for (unsigned i = 0; i < above.table.getNumItems(); ++i) {
    if (sharedEntry(above, below, i)) continue;
    const std::string width = uu(getLefIntervalEnd(above.table, i));
    if (v <= cLefDefVersion56 || !above.hasDistance)
      lefOut.output("MINIMUMCUT %d WIDTH %s FROMABOVE ;\n", above.table.getValue(i), width.c_str());
    else
      lefOut.output("MINIMUMCUT %d WIDTH %s WITHIN %s FROMABOVE ;\n", above.table.getValue(i), width.c_str(),
                    uu(above.distance).c_str());
  }
}

// The rules of the cut layer below, then those of the cut layer above, each
// in the group's order: a walk of each neighbour's own rules instead of all
// rules per layer.
void LefOutLayer57::writeMinCut() {
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinNumCut);
  const qnPhysicalLayer* cuts[2] = {layer->getLayerBelow(qncCutMaterial), layer->getLayerAbove(qncCutMaterial)};
  for (int s = 0; s < 2; ++s) {
    if (!cuts[s]) continue;
    qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(foundry(), cuts[s]->getNumber(), def));
    while (const qnConstraint* c = it.getNextInGroup()) {
      if (!holds(c, qncInt1DTblValueType)) continue;
      int neighbour = 0;
      intParam(c, qncNeighborLayerMetalType, neighbour);
      if (neighbour == (s == 0 ? kOnlyRoutingBelow : kOnlyRoutingAbove)) continue;
      int distance = 0;
      const bool within = intParam(c, qncCutDistance, distance);
      const qnInt1DTbl& table = table1Of(c);
      for (unsigned i = 0; i < table.getNumItems(); ++i) {
        lefOut.output("MINIMUMCUT %d WIDTH %s", table.getValue(i), uu(getLefIntervalEnd(table, i)).c_str());
        if (within) lefOut.outNoIndent(" WITHIN %s", uu(distance).c_str());
        lefOut.outNoIndent(s == 0 ? " FROMBELOW ;\n" : " FROMABOVE ;\n");
      }
    }
  }
}

// The rules of the cut layer above, then those of the cut layer below, each
// in the group's order.
void LefOutLayer::writeMinProtrusionCut() { doWriteMinProtrusionCut(false); }

void LefOutLayer::doWriteMinProtrusionCut(bool native57) {
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinProtrusionNumCut);
  const qnPhysicalLayer* cuts[2] = {layer->getLayerAbove(qncCutMaterial), layer->getLayerBelow(qncCutMaterial)};
  for (int s = 0; s < 2; ++s) {
    if (!cuts[s]) continue;
    qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(foundry(), cuts[s]->getNumber(), def));
    while (const qnConstraint* c = it.getNextInGroup()) {
      int distance = 0;
      int length = 0;
      int width = 0;
      if (!holds(c, qncIntValueType) || !intParam(c, qncDistance, distance) || !intParam(c, qncLength, length) ||
          !intParam(c, qncWidth, width))
        continue;
      int cutDistance = 0;
      bool within = false;
      if (native57) {
        int neighbour = 0;
        intParam(c, qncNeighborLayerMetalType, neighbour);
        if (neighbour == (s == 0 ? kOnlyRoutingAbove : kOnlyRoutingBelow)) continue;
        within = intParam(c, qncCutDistance, cutDistance);
      }
      lefOut.output("MINIMUMCUT %d WIDTH %s", intOf(c), uu(width).c_str());
      // Through output, so the indentation stands before WITHIN.
      if (within) lefOut.output("WITHIN %s", uu(cutDistance).c_str());
      lefOut.outNoIndent(" %s LENGTH %s WITHIN %s ;\n", s == 0 ? "FROMABOVE" : "FROMBELOW", uu(length).c_str(),
                         uu(distance).c_str());
    }
  }
}

void LefOutLayer57::writeMinProtrusionCut() { doWriteMinProtrusionCut(true); }

// --- minimum step, size and enclosed area ----------------------------------------------------

void LefOutLayer::writeMinStep() { doWriteMinStep(false); }

void LefOutLayer57::writeMinStep() { doWriteMinStep(true); }

void LefOutLayer::doWriteMinStep(bool native57) {
  const bool from56 = lefOut.getVersion() >= cLefDefVersion56;
  const auto step = [&](qnLayerConstraintTypeEnum type, const char* word) {
    const qnLayerConstraint* c = hardRule(foundry(), type);
    if (!holds(c, qncIntValueType)) return;
    lefOut.output("MINSTEP %s", uu(intOf(c)).c_str());
    if (word) lefOut.outNoIndent(" %s", word);
    int sum = 0;
    if (intParam(c, qncLengthSum, sum)) lefOut.outNoIndent(" LENGTHSUM %s", uu(sum).c_str());
    lefOut.outNoIndent(" ;\n");
  };
  step(qncMinOutsideCornerStep, from56 ? "OUTSIDECORNER" : nullptr);
  if (!from56) return;
  step(qncMinInsideCornerStep, "INSIDECORNER");
  step(qncMinStep, "STEP");
  const qnLayerConstraint* c = hardRule(foundry(), qncMinStepMaxEdges);
  int length = 0;
  if (holds(c, qncIntValueType) && intParam(c, qncMinStepLength, length))
    lefOut.output(native57 ? "MINSTEP %s MAXEDGES %d ;\n"
                           : "PROPERTY LEF57_MINSTEP \"MINSTEP %s MAXEDGES %d ;\" ; # QN DATAMODEL 2\n",
                  uu(length).c_str(), intOf(c));
}

// An empty list writes nothing: "MINSIZE ;" does not read.
void LefOutLayer::writeMinSize() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinSize);
  if (!holds(c, qncBoxArrayValueType)) return;
  const qnBoxArray& boxes = static_cast<const qnBoxArrayValue*>(c->getValue())->get();
  if (boxes.getNumElements() == 0) return;
  lefOut.output("MINSIZE");
  for (unsigned i = 0; i < boxes.getNumElements(); ++i) {
    const qnBox& b = boxes[i];
    lefOut.outNoIndent(" %s %s", uu(static_cast<long long>(b.right()) - b.left()).c_str(),
                       uu(static_cast<long long>(b.top()) - b.bottom()).c_str());
  }
  lefOut.outNoIndent(" ;\n");
}

void LefOutLayer::writeMinEnclosedArea() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinEnclosedArea);
  if (holds(c, qncIntValueType)) {
    lefOut.output("MINENCLOSEDAREA %s ;\n", lefOut.uuArea(intOf(c)).c_str());
    return;
  }
  if (!holds(c, qncInt1DTblValueType)) return;
  const qnInt1DTbl& table = table1Of(c);
  for (unsigned i = 0; i < table.getNumItems(); ++i) {
    const std::string area = lefOut.uuArea(table.getValue(i)).c_str();
    if (table.getHeader(i) != 0)
      lefOut.output("MINENCLOSEDAREA %s WIDTH %s ;\n", area.c_str(), uu(table.getHeader(i)).c_str());
    else
      lefOut.output("MINENCLOSEDAREA %s ;\n", area.c_str());
  }
}

}  // namespace qnLefDef
