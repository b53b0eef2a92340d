// BLOCKAGES statements: layer blockages ("- LAYER") and placement blockages
// ("- PLACEMENT") with their attributes and shapes; a blockage whose
// attributes equal those of the last statement adds its shapes to it.
#include <cstdlib>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// A missing value reads as 0, so a blockage without spacing and one with spacing 0 compare equal
// and may share a statement.
qnUInt4 spacingOf(const qnLayerBlockage* b) { return b->hasSpacing() ? b->getSpacing() : 0; }
qnUInt4 widthOf(const qnLayerBlockage* b) { return b->hasEffectiveWidth() ? b->getEffectiveWidth() : 0; }

}  // namespace

DefOutBlockage::DefOutBlockage(DefOut& frame) : defOut(frame) {}
DefOutBlockage::~DefOutBlockage() = default;

const qnLayerBlockage* DefOutBlockage::layerBlockage() const { return static_cast<const qnLayerBlockage*>(blockage); }

bool DefOutBlockage::isLayerBlockage() const { return blockage->getType() == qncLayerBlockageType; }

// Tells whether write() would open a statement for this blockage, by running the same methods with
// output switched off. They still record the attributes, so the answer depends on the calls before
// it and the order must match that of the writing. Spacings 100, 100 and 200 on one layer,
// otherwise equal, give true, false, true.
bool DefOutBlockage::startsStatement(qnBlockage* b) {
  blockage = b;
  if (isLayerBlockage()) {
    // Leaves before an attribute is recorded, so the next blockage is still compared with the last
    // real statement.
    if (!defOut.getLayer(layerBlockage()->getLayerNum())) return false;
    if (!hasNewLayerAttributes()) return false;
  } else if (!hasNewPlacementAttributes()) {
    return false;
  }
  counting = true;
  try {
    isLayerBlockage() ? writeLayer() : writePlacment();
  } catch (...) {
    // Without this reset a failure would leave the writer silent for later blockages.
    counting = false;
    throw;
  }
  counting = false;
  return true;
}

// Opens a statement only when the attributes changed, but writes the shape in either case; an
// unchanged blockage thus extends the statement before it.
void DefOutBlockage::write(qnBlockage* b) {
  blockage = b;
  if (isLayerBlockage()) {
    // Counted without a statement: the layer is not in the technology.
    if (!defOut.findLayer(layerBlockage()->getLayerNum())) return;
    if (hasNewLayerAttributes()) writeLayer();
  } else if (hasNewPlacementAttributes()) {
    writePlacment();
  }
  defOut.incIndent();
  writeShape();
  defOut.decIndent();
}

// The recorded type is compared too, so a layer blockage after a placement one opens a statement.
// Owners are compared by pointer, not by name.
bool DefOutBlockage::hasNewLayerAttributes() const {
  const qnLayerBlockage* b = layerBlockage();
  return static_cast<int>(b->getType()) != lastType || b->getBlockageType() != lastBlockageType ||
         b->getLayerNum() != lastLayerNum || b->getOwner() != lastOwner ||
         static_cast<int>(b->isPushedDown()) != lastPushedDown || spacingOf(b) != lastSpacing ||
         widthOf(b) != lastDesignRuleWidth;
}

bool DefOutBlockage::hasNewPlacementAttributes() const {
  return static_cast<int>(blockage->getType()) != lastType || blockage->getOwner() != lastOwner ||
         static_cast<int>(blockage->isPushedDown()) != lastPushedDown;
}

// Attributes are recorded whether counting or not; only the text depends on counting. The leading
// " ;" ends the previous statement, or the BLOCKAGES head for the first one.
void DefOutBlockage::writeLayer() {
  lastType = qncLayerBlockageType;
  lastLayerNum = layerBlockage()->getLayerNum();
  if (!counting) {
    // The result is used unchecked: write() has already returned for a layer that is not found.
    const qnPhysicalLayer* layer = defOut.findLayer(lastLayerNum);
    defOut.outNoIndent(" ;\n");
    defOut.output("- LAYER %s", static_cast<const char*>(layer->getName()));
  }
  writeLayerAttributes();
}

void DefOutBlockage::writePlacment() {
  lastType = qncAreaBlockageType;
  if (!counting) {
    defOut.outNoIndent(" ;\n");
    defOut.output("- PLACEMENT");
  }
  writePlacementAttributes();
}

// The shape follows the kind of statement: layer blockages are written as polygons, placement
// blockages as rectangles.
void DefOutBlockage::writeShape() {
  qnPointArray points;
  blockage->getPoints(points);
  const qnString none;
  if (isLayerBlockage())
    defOut.writePolygon(points, none, none);
  else
    defOut.writeRect(points, none, none);
}

void DefOutBlockage::writeLayerAttributes() {
  writeOwner();
  writeType();
  writePushedDown();
  // Older readers know neither statement; what is not written is not
  // recorded either.
  if (defOut.is56OrLater()) {
    writeSpacing();
    writeDesignRuleWidth();
  }
}

void DefOutBlockage::writePlacementAttributes() {
  writeOwner();
  writePushedDown();
}

// Types other than fill and slot print no keyword, yet the type is recorded, so a change to one of
// them still opens a statement.
void DefOutBlockage::writeType() {
  lastBlockageType = blockage->getBlockageType();
  if (counting) return;
  if (lastBlockageType == qncFillBlockageType)
    defOut.outNoIndent(" + FILLS");
  else if (lastBlockageType == qncSlotBlockageType)
    defOut.outNoIndent(" + SLOTS");
}

// A null owner is recorded as well. An unowned blockage after an owned one therefore opens a
// statement without + COMPONENT instead of joining the other's.
void DefOutBlockage::writeOwner() {
  lastOwner = blockage->getOwner();
  if (!lastOwner || counting) return;
  qnString name;
  defOut.getInstName(lastOwner, name);
  defOut.outNoIndent(" + COMPONENT %s", static_cast<const char*>(name));
}

void DefOutBlockage::writePushedDown() {
  lastPushedDown = blockage->isPushedDown();
  if (lastPushedDown && !counting) defOut.outNoIndent(" + PUSHDOWN");
}

void DefOutBlockage::writeSpacing() {
  lastSpacing = spacingOf(layerBlockage());
  if (lastSpacing && !counting) defOut.outNoIndent(" + SPACING %d", static_cast<int>(lastSpacing));
}

void DefOutBlockage::writeDesignRuleWidth() {
  lastDesignRuleWidth = widthOf(layerBlockage());
  if (lastDesignRuleWidth && !counting)
    defOut.outNoIndent(" + DESIGNRULEWIDTH %d", static_cast<int>(lastDesignRuleWidth));
}

// --- 5.7 -------------------------------------------------------------------------------------

DefOutBlockage57::DefOutBlockage57(DefOut57& frame) : DefOutBlockage(frame) {}
DefOutBlockage57::~DefOutBlockage57() = default;

// Extends the base comparison with the one attribute that only the 5.7 layer statement carries;
// without it, blockages differing in EXCEPTPGNET would be merged.
bool DefOutBlockage57::hasNewLayerAttributes() const {
  return DefOutBlockage::hasNewLayerAttributes() ||
         static_cast<int>(layerBlockage()->allowPGNet()) != lastExceptPGNet;
}

bool DefOutBlockage57::hasNewPlacementAttributes() const {
  return DefOutBlockage::hasNewPlacementAttributes() ||
         static_cast<int>(static_cast<const qnAreaBlockage*>(blockage)->isSoft()) != lastSoft ||
         blockage->getDensity() != lastDensity;
}

void DefOutBlockage57::writeLayerAttributes() {
  DefOutBlockage::writeLayerAttributes();
  writeExceptPG();
}

void DefOutBlockage57::writePlacementAttributes() {
  DefOutBlockage::writePlacementAttributes();
  // Has to run before writePartial(), which reads lastSoft to decide whether a density applies.
  writeSoft();
  writePartial();
}

void DefOutBlockage57::writeSoft() {
  lastSoft = static_cast<const qnAreaBlockage*>(blockage)->isSoft();
  if (lastSoft && !counting) defOut.outNoIndent(" + SOFT");
}

// A soft blockage has no density in DEF: none is recorded either.
void DefOutBlockage57::writePartial() {
  if (lastSoft) return;
  lastDensity = blockage->getDensity();
  if (lastDensity == 0 || counting) return;
  // Two decimals, unless they would not read back as the density.
  LefDefNumber text = LefDefNumber::f(lastDensity, 2);
  // A density of 62.5 gives "62.50", which reads back equal and is kept. 33.125 does not survive
  // two decimals, so the longer form replaces it.
  if (std::strtof(text.c_str(), nullptr) != lastDensity) text = LefDefNumber::real(lastDensity);
  defOut.outNoIndent(" + PARTIAL %s", text.c_str());
}

void DefOutBlockage57::writeExceptPG() {
  lastExceptPGNet = layerBlockage()->allowPGNet();
  if (lastExceptPGNet && !counting) defOut.outNoIndent(" + EXCEPTPGNET");
}

}  // namespace qnLefDef
