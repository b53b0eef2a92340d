// BLOCKAGES: layer blockages of LAYER entries and area blockages of
// PLACEMENT entries, each shape of an entry one blockage with the entry's
// attributes.
#include <cmath>

#include "defiBlockage.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

enum DefInBlockageMsgId : unsigned {
  cDefZeroSizedRect = 50010,
  cDefSyntaxNotInDataModel = 50119,
  cDefPushDownWithComponent = 50170
};

// The data model from which EXCEPTPGNET, SOFT, PARTIAL and DESIGNRULEWIDTH
// take effect.
constexpr unsigned kAttrDataModel = 4;

}  // namespace

DefInBlockage::~DefInBlockage() = default;

void DefInBlockage::parse(defiBlockage* entry) {
  // Each later step reads the entry through blk, so it is set before any of them runs.
  blk = entry;
  // Nothing of the previous entry carries over.
  blockage = nullptr;
  layerNum = 0;
  blockageType = qncRoutingBlockageType;
  owner = nullptr;
  pushedDown = allowPGNet = soft = 0;
  density = 0;
  spacing = effectiveWidth = 0;
  if (entry->hasLayer()) {
    // A return of 0 ends the entry here, before the owner is looked up or a shape is made.
    if (!parseLayer(qnString(entry->layerName() ? entry->layerName() : ""))) return;
  } else {
    parsePlacement();
  }
  // Owner and push-down come before the shapes, because each shape takes both as it is created and
  // finished.
  parseOwner();
  parsePushDown();
  // Through the loops, so that a reader replacing a loop or a single shape
  // step is called either way.
  parseRects();
  parsePolygons();
}

// Gathers what a LAYER entry's shapes share and stores it in members, which finishLayerBlockage
// later applies to each shape. This version returns 1 on every path that does not throw.
int DefInBlockage::parseLayer(const qnString& name) {
  blockageType = qncRoutingBlockageType;
  parseSlots();
  parseFills();
  layerNum = defIn.getLayerNum(name);
  parseExceptPGNet();
  parseSpacing();
  parseDesignRuleWidth();
  return 1;
}

void DefInBlockage::parseSlots() {
  if (blk->hasSlots()) blockageType = qncSlotBlockageType;
}

void DefInBlockage::parseFills() {
  // Runs after parseSlots, so an entry that reports both SLOTS and FILLS ends up as a fill
  // blockage.
  if (blk->hasFills()) blockageType = qncFillBlockageType;
}

void DefInBlockage::parsePlacement() {
  blockageType = qncPlacementBlockageType;
  parseSoft();
  parsePartial();
}

void DefInBlockage::parseExceptPGNet() {
  allowPGNet = 0;
  if (!blk->hasExceptpgnet()) return;
  if (defIn.dataModel() >= kAttrDataModel) allowPGNet = 1;
  else defIn.warn(LefDefError(cDefSyntaxNotInDataModel, "BLOCKAGE EXCEPTPGNET", defIn.dataModel()));
}

void DefInBlockage::parseSoft() {
  soft = 0;
  if (!blk->hasSoft()) return;
  if (defIn.dataModel() >= kAttrDataModel) soft = 1;
  else defIn.warn(LefDefError(cDefSyntaxNotInDataModel, "BLOCKAGE SOFT", defIn.dataModel()));
}

void DefInBlockage::parsePartial() {
  // Zero means that no density was given; finishAreaBlockage then leaves the density of the
  // blockage unset.
  density = 0;
  if (!blk->hasPartial()) return;
  if (defIn.dataModel() < kAttrDataModel) {
    defIn.warn(LefDefError(cDefSyntaxNotInDataModel, "BLOCKAGE PARTIAL", defIn.dataModel()));
    return;
  }
  density = static_cast<float>(blk->placementMaxDensity());
  // A fraction is a share: kept in percent.
  if (density < 1) density *= 100;
}

void DefInBlockage::parseSpacing() {
  // Zero also stands for an absent SPACING: finishLayerBlockage sets a spacing only when the value
  // is not zero.
  spacing = blk->hasSpacing() ? defIn.toDBU(blk->minSpacing(), "BLOCKAGE SPACING") : 0;
}

void DefInBlockage::parseDesignRuleWidth() {
  effectiveWidth = blk->hasDesignRuleWidth() ? defIn.toDBU(blk->designRuleWidth(), "BLOCKAGE DESIGNRULEWIDTH") : 0;
}

// Finds the instance that COMPONENT names. Without COMPONENT the owner stays null, and the shapes
// are created with that null owner.
void DefInBlockage::parseOwner() {
  owner = nullptr;
  if (!blk->hasComponent()) return;
  qnSimpleName name;
  defIn.getSimpleName(qnString(blk->layerComponentName() ? blk->layerComponentName() : ""), name);
  owner = defIn.getInst(name);
}

void DefInBlockage::parsePushDown() {
  pushedDown = 0;
  if (!blk->hasPushdown()) return;
  // COMPONENT excludes PUSHDOWN: with both present the entry gets a warning, keeps its owner and
  // is not marked as pushed down.
  if (blk->hasComponent()) defIn.warn(LefDefError(cDefPushDownWithComponent));
  else pushedDown = 1;
}

void DefInBlockage::parseRects() {
  for (int i = 0; i < blk->numRectangles(); ++i) parseRect(i);
}

void DefInBlockage::parseRect(int index) {
  const int xl = defIn.toDBU(blk->xl(index), "BLOCKAGE RECT");
  const int yl = defIn.toDBU(blk->yl(index), "BLOCKAGE RECT");
  const int xh = defIn.toDBU(blk->xh(index), "BLOCKAGE RECT");
  const int yh = defIn.toDBU(blk->yh(index), "BLOCKAGE RECT");
  // Tested after the conversion, on the integers that would be stored. Only this rectangle is
  // dropped; parseRects goes on with the next one.
  if (xl == xh || yl == yh) {
    defIn.warn(LefDefError(cDefZeroSizedRect));
    return;
  }
  // The corners as written: a reversed rectangle keeps its order.
  qnPointArray outline;
  // The outline runs lower left, upper left, upper right, lower right when the corners are given
  // in ascending order.
  outline.append(qnPoint(xl, yl));
  outline.append(qnPoint(xl, yh));
  outline.append(qnPoint(xh, yh));
  outline.append(qnPoint(xh, yl));
  qnBlock* block = defIn.topBlock();
  // The type set by parseLayer or parsePlacement decides the kind of object: area blockages take
  // no layer, the others take blockageType and layerNum.
  if (blockageType == qncPlacementBlockageType) finishAreaBlockage(qnAreaBlockage::create(block, outline, owner));
  else finishLayerBlockage(qnLayerBlockage::create(block, blockageType, layerNum, outline, owner));
}

void DefInBlockage::parsePolygons() {
  for (int i = 0; i < blk->numPolygons(); ++i) parsePolygon(i);
}

void DefInBlockage::parsePolygon(int index) {
  const qnPointArray points = defIn.toCompressedDBU(blk->getPolygon(index), "BLOCKAGE POLYGON");
  qnBlock* block = defIn.topBlock();
  // A PLACEMENT polygon blocks placement like its rectangles do, never a
  // layer that an earlier entry named.
  if (blockageType == qncPlacementBlockageType) finishAreaBlockage(qnAreaBlockage::create(block, points, owner));
  else finishLayerBlockage(qnLayerBlockage::create(block, blockageType, layerNum, points, owner));
}

// Applies the members gathered for the entry to one new shape, so it runs once for each rectangle
// or polygon.
void DefInBlockage::finishLayerBlockage(qnLayerBlockage* made) {
  blockage = made;
  // Spacing does not depend on the data model, unlike the two attributes below.
  if (spacing != 0) made->setSpacing(static_cast<qnUInt4>(spacing));
  if (defIn.dataModel() >= kAttrDataModel) {
    if (allowPGNet) made->setAllowPGNet(true);
    if (effectiveWidth != 0) made->setEffectiveWidth(static_cast<qnUInt4>(effectiveWidth));
  }
  made->setPushedDown(pushedDown != 0);
  parseAttrs();
}

void DefInBlockage::finishAreaBlockage(qnAreaBlockage* made) {
  blockage = made;
  if (defIn.dataModel() >= kAttrDataModel) {
    // True for a nonzero density, as 70 > 0.007, and false for 0, as 0 > 0 fails.
    if (std::fabs(density) > 0.0001f * std::fabs(density)) made->setDensity(density);
    made->setSoft(soft != 0);
  }
  made->setPushedDown(pushedDown != 0);
  parseAttrs();
}

// Called last for each new blockage, when blockage points to it and the other attributes are set.
// Nothing is added here.
void DefInBlockage::parseAttrs() {}

}  // namespace qnLefDef
