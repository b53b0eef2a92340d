// VIAS entries: a standard via by its rule and parameters, or by the
// rectangles its parameters make up to 5.5; a custom via by its master's
// shapes.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

DefOutVia::DefOutVia(DefOut& frame) : defOut(frame) {}
DefOutVia::~DefOutVia() = default;

bool DefOutVia::writes(qnViaHeader*) { return true; }

void DefOutVia::write(qnViaHeader* h) {
  header = h;
  // Checked before anything is written, because firstIsLower and the standard via writers use the
  // definition without testing it for null.
  if (!header->getViaDef()) throw LefDefError(50049, header->getViaDefName());
  qnString name;
  defOut.addGenVia(header, name);
  defOut.output("- %s", static_cast<const char*>(name));
  defOut.incIndent();
  // This test is what permits the casts to qnStdViaHeader here and in writeStdVia.
  if (header->getType() == qncStdViaHeaderType) {
    const qnViaParam& params = static_cast<qnStdViaHeader*>(header)->getParams();
    if (defOut.is56OrLater()) {
      writeStdVia();
    } else {
      writePattern(params);
      // A standard header has no master: its shapes come from its
      // parameters.
      writeStdViaShapes(params);
    }
  } else {
    writeShapes();
  }
  defOut.decIndent();
  defOut.outNoIndent(" ;\n");
}

// Stays on the line of the via name and leaves it open; the shapes that follow bring their own "+
// ". The parameters are not needed for this.
void DefOutVia::writePattern(const qnViaParam&) {
  defOut.outNoIndent(" + PATTERNNAME %s", static_cast<const char*>(header->getViaDefName()));
}

// A positive result of compareLayers is taken to mean that layer 1 lies below layer 2. On a tie
// layer 2 is treated as the lower one.
bool DefOutVia::firstIsLower() const {
  const qnViaDef* def = header->getViaDef();
  return LefDefBase::compareLayers(def->getLayer1(), def->getLayer2()) > 0;
}

// The definition may name its two metals in either order, while DEF wants the bottom one first.
// Layer, enclosure and offset are all picked by the same flag; if one were picked differently, its
// values would be written for the other metal.
void DefOutVia::writeStdVia() {
  const qnViaDef* def = header->getViaDef();
  const qnViaParam& p = static_cast<qnStdViaHeader*>(header)->getParams();
  const bool first = firstIsLower();
  const qnPhysicalLayer* bottom = first ? def->getLayer1() : def->getLayer2();
  const qnPhysicalLayer* top = first ? def->getLayer2() : def->getLayer1();
  const qnVector& bottomEnc = first ? p.getLayer1Enc() : p.getLayer2Enc();
  const qnVector& topEnc = first ? p.getLayer2Enc() : p.getLayer1Enc();
  const qnVector& bottomOffset = first ? p.getLayer1Offset() : p.getLayer2Offset();
  const qnVector& topOffset = first ? p.getLayer2Offset() : p.getLayer1Offset();
  const qnPhysicalLayer* cut = defOut.getLayer(p.getCutLayer());
  // A layer that was not found gives an empty name instead of a null dereference.
  const auto nameOf = [](const qnPhysicalLayer* layer) {
    return layer ? static_cast<const char*>(layer->getName()) : "";
  };
  defOut.outNoIndent("\n");
  defOut.output("+ VIARULE %s\n", static_cast<const char*>(header->getViaDefName()));
  defOut.output("+ CUTSIZE %i %i\n", static_cast<int>(p.getCutWidth()), static_cast<int>(p.getCutHeight()));
  defOut.output("+ LAYERS %s %s %s\n", nameOf(bottom), nameOf(cut), nameOf(top));
  defOut.output("+ CUTSPACING %d %d\n", p.getCutSpacing().x(), p.getCutSpacing().y());
  defOut.output("+ ENCLOSURE %d %d %d %d\n", bottomEnc.x(), bottomEnc.y(), topEnc.x(), topEnc.y());
  // The lines above end with a line break, but this one stays open. Each optional part below
  // therefore starts with its own break, and the " ;" from write() closes the last line.
  defOut.output("+ ROWCOL %d %d", static_cast<int>(p.getCutRows()), static_cast<int>(p.getCutColumns()));
  const qnVector& origin = p.getOriginOffset();
  // Both coordinates are written as soon as one differs from zero, and OFFSET below treats its
  // four values alike. All zeros leave the clause out.
  if (origin.x() || origin.y()) {
    defOut.outNoIndent("\n");
    defOut.output("+ ORIGIN %d %d", origin.x(), origin.y());
  }
  if (bottomOffset.x() || bottomOffset.y() || topOffset.x() || topOffset.y()) {
    defOut.outNoIndent("\n");
    defOut.output("+ OFFSET %d %d %d %d", bottomOffset.x(), bottomOffset.y(), topOffset.x(), topOffset.y());
  }
  if (p.hasCutPattern()) {
    defOut.outNoIndent("\n");
    defOut.output("+ PATTERN ");
    defOut.writeCutPattern(p);
  }
}

// The order of the result is part of the contract: the metal of layer 1 first, then the cuts, then
// the metal of layer 2. writeStdViaShapes swaps the first and last entries on the strength of it.
void DefOutVia::getStdViaShapes(const qnViaParam& p, unsigned layer1, unsigned layer2, std::vector<Shape>& shapes) {
  shapes.clear();
  const qnInt8 rows = p.getCutRows();
  const qnInt8 cols = p.getCutColumns();
  const qnInt8 cutW = p.getCutWidth();
  const qnInt8 cutH = p.getCutHeight();
  // There is one gap fewer than there are cuts, and no gap for an empty array. Three columns of
  // width 50 with spacing 60 give 150 + 120 = 270, which puts the left edge at -135 when the
  // origin offset is 0.
  const qnInt8 width = cols * cutW + (cols > 0 ? cols - 1 : 0) * p.getCutSpacing().x();
  const qnInt8 height = rows * cutH + (rows > 0 ? rows - 1 : 0) * p.getCutSpacing().y();
  // Integer division drops the half of an odd size, so a width of 5 around 0 runs from -2 to 3.
  // The right and top edges are derived from left and bottom so that the full size is kept.
  const qnInt8 left = p.getOriginOffset().x() - width / 2;
  const qnInt8 bottom = p.getOriginOffset().y() - height / 2;
  const qnBox array(static_cast<qnInt4>(left), static_cast<qnInt4>(bottom), static_cast<qnInt4>(left + width),
                    static_cast<qnInt4>(bottom + height));
  // Grows the cut array by the enclosure on each side, then shifts it by the offset. For an array
  // from -135 to 135, an enclosure of 10 and an offset of 2 give -143 to 147.
  const auto metal = [&](unsigned layer, const qnVector& enc, const qnVector& offset) {
    shapes.push_back({layer, qnBox(array.left() - enc.x() + offset.x(), array.bottom() - enc.y() + offset.y(),
                                   array.right() + enc.x() + offset.x(), array.top() + enc.y() + offset.y())});
  };
  metal(layer1, p.getLayer1Enc(), p.getLayer1Offset());
  // Row 0 is the top row, as the pattern text reads.
  for (qnInt8 r = 0; r < rows; ++r) {
    // Counts down from the top edge. With two rows of height 50 and spacing 60 the array is 160
    // high and starts at -80: row 0 has its top at 80, row 1 at 80 - 110 = -30, and its lower edge
    // meets the bottom at -80.
    const qnInt8 top = bottom + height - r * (cutH + p.getCutSpacing().y());
    for (qnInt8 c = 0; c < cols; ++c) {
      // A cut missing from the pattern leaves a hole but does not shrink the array, so the other
      // cuts and both metals stay where they are.
      if (!p.getCutPatternVal(static_cast<qnUInt4>(r), static_cast<qnUInt4>(c))) continue;
      const qnInt8 x = left + c * (cutW + p.getCutSpacing().x());
      shapes.push_back({p.getCutLayer(), qnBox(static_cast<qnInt4>(x), static_cast<qnInt4>(top - cutH),
                                               static_cast<qnInt4>(x + cutW), static_cast<qnInt4>(top))});
    }
  }
  metal(layer2, p.getLayer2Enc(), p.getLayer2Offset());
}

void DefOutVia::writeStdViaShapes(const qnViaParam& params) {
  const qnViaDef* def = header->getViaDef();
  std::vector<Shape> shapes;
  getStdViaShapes(params, def->getLayer1Num(), def->getLayer2Num(), shapes);
  // The lower metal first.
  if (!firstIsLower()) std::swap(shapes.front(), shapes.back());
  for (const Shape& s : shapes) {
    const qnPhysicalLayer* layer = defOut.getLayer(s.layerNum);
    if (!layer) continue;
    defOut.writeRect(s.box, "+ ", " " + layer->getName());
  }
}

// A custom via has no parameters to compute from, so a master without a top block is an error, not
// an empty entry. Only polygons and rectangles are written; other shape types are passed over
// without a warning.
void DefOutVia::writeShapes() {
  qnDesign* master = header->getMaster();
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) throw LefDefError(50140, header->getViaDefName());
  // The master is held by the design's binding, not by the writer: it stays
  // open for the next header that names it.
  qnIter<qnShape> shapes(top->getShapes());
  qnString suffix;
  qnPointArray points;
  while (qnShape* shape = shapes.getNext()) {
    const qnUInt4 type = shape->getType();
    if (type != qncPolygonType && type != qncRectType) continue;
    getShapeSuffix(shape, suffix);
    // A shape on a layer the technology does not have cannot be named: it
    // is left out after the look-up's warning.
    const qnPhysicalLayer* layer = defOut.getLayer(shape->getLayerNum());
    if (!layer) continue;
    const qnString after = " " + layer->getName() + suffix;
    if (type == qncPolygonType) {
      static_cast<qnPolygon*>(shape)->getPoints(points);
      defOut.writePolygon(points, "+ ", after);
    } else {
      qnBox box;
      shape->getBBox(box);
      defOut.writeRect(box, "+ ", after);
    }
  }
}

// Has to assign the empty string, not just leave the argument alone, because writeShapes passes
// the same string for each shape.
void DefOutVia::getShapeSuffix(const qnFig*, qnString& suffix) { suffix = qnString(); }

}  // namespace qnLefDef
