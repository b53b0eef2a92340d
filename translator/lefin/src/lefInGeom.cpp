// Geometry lists of PORTs and OBS statements: the walk, the conversion of
// the reader's records with their ITERATE copies, pin figures with their
// constraints and labels, and obstruction blockages.
#include "qnLefIn/lefInGeom.h"

#include <cmath>

#include "lefInNumber.h"
#include "lefiGeometries.hpp"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInMacro.h"

using namespace Quillon_4;
using namespace LefDefParser;

namespace qnLefDef {

namespace {

// Turns the geometry list of a PORT or an OBS into figures of the design's top block. The walk
// takes the items in list order: LAYER, WIDTH, SPACING and rule-width items only change state that
// later shapes read, so an item affects what follows it and nothing before. Shape items are
// converted to database units, iterated ones copy by copy through the single-item method, and then
// reach the create methods of the pin or the obstruction class. The pin class makes shapes, labels
// them and adds them to the pin. The obstruction class makes blockages, or passes the points to
// the macro while an overlap layer is current.
enum LefInGeomMsgId : unsigned {
  cViaMasterNotFound = 50048,
  cNoGeomLayer = 50074,
  cGeomViaNotFound = 50075,
  cSyntaxNotInDataModel = 50119
};

// Copies of an ITERATE item: a count below 1 gives none, a fraction one
// more; a count that is no finite int is refused before anything loops.
unsigned iterCount(double count) {
  if (!std::isfinite(count) || count > INT_MAX) refuseNumber("ITERATE count", count);
  // A count of 2.5 gives 3 copies, 0.2 gives 1, and 0 or -4 gives none. The check above keeps the
  // cast to unsigned within range.
  return count > 0 ? static_cast<unsigned>(std::ceil(count)) : 0;
}

// The copies of an iterated item, rows outer; an error of one copy ends the
// item.
template <class Each>
void forEachCopy(double xCount, double yCount, double xStep, double yStep, Each each) {
  // Both counts are checked before the first copy, so a refused y count leaves no copies of the
  // item behind.
  const unsigned nx = iterCount(xCount);
  const unsigned ny = iterCount(yCount);
  // The copies together must be countable too.
  if (static_cast<unsigned long long>(nx) * ny > INT_MAX) refuseNumber("ITERATE copies", double(nx) * ny);
  // Counts 2 and 2 with steps 1.5 and 4 give the offsets (0,0), (1.5,0), (0,4), (1.5,4). Each is a
  // multiple of the step, not a running sum, so floating-point errors do not build up along a row.
  for (unsigned j = 0; j < ny; ++j)
    for (unsigned i = 0; i < nx; ++i) each(i * xStep, j * yStep);
}

// The corners run clockwise from the lower left, and the first one is not repeated to close the
// outline.
qnPointArray boxPoints(const qnBox& b) {
  qnPointArray points;
  points.append(qnPoint(b.left(), b.bottom()));
  points.append(qnPoint(b.left(), b.top()));
  points.append(qnPoint(b.right(), b.top()));
  points.append(qnPoint(b.right(), b.bottom()));
  return points;
}

}  // namespace

LefInGeom::LefInGeom(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInGeom::~LefInGeom() = default;

qnBlock* LefInGeom::topBlock() const { return lefIn.design->getTopBlock(); }

// An unknown LAYER is not reported where it is read. The shapes that ask for its number are
// refused here one by one, and the walk turns each refusal into a warning.
unsigned LefInGeom::getLayerNum() const {
  if (!layerValid) throw LefDefError(cNoGeomLayer);
  return layerNum;
}

// --- the walk --------------------------------------------------------------------------------

void LefInGeom::parseGeometries(lefiGeometries* geometries) {
  geoms = geometries;
  layerNum = 0;
  // Nothing carries over from the list before: a shape ahead of the first LAYER is refused, and a
  // WIDTH or SPACING of an earlier PORT has no effect.
  width = hasSpacing = spacing = designRuleWidth = exceptPGNet = layerValid = 0;
  for (int i = 0; i < geoms->numItems(); ++i) {
    // The try stands inside the loop so that a refused item costs only itself. Copies an iterated
    // item made before its error stay.
    try {
      parseGeom(i);
    } catch (const LefDefError& e) {
      // This one error ends the walk and goes to the caller; other errors of the class become
      // warnings.
      if (e.getMsgId() == cColoredData) throw;
      lefIn.warn(e);
    } catch (const qnError& e) {
      // A number that fits no coordinate or count refuses its item only.
      if (e.getMsgId() != qncInvalidArgument) throw;
      lefIn.warn(e);
    }
  }
}

void LefInGeom::parseGeom(int index) {
  switch (geoms->itemType(index)) {
    case lefiGeomLayerE:
      parseLayer(qnString(geoms->getLayer(index)));
      // Spacing, rule width and the PG exception belong to one LAYER item and end with the next,
      // even when the new name is unknown.
      hasSpacing = spacing = designRuleWidth = exceptPGNet = 0;
      break;
    case lefiGeomLayerExceptPgNetE:
      // Up to data model 3 the keyword gives a warning and the flag stays 0, so the blockages that
      // follow are made without the exception.
      if (lefIn.inOptions()->dataModel <= 3)
        lefIn.warn(LefDefError(cSyntaxNotInDataModel, "OBS LAYER EXCEPTPGNET", lefIn.inOptions()->dataModel));
      else
        exceptPGNet = 1;
      break;
    case lefiGeomLayerMinSpacingE:
      // The separate flag lets a SPACING of 0 count as given.
      hasSpacing = 1;
      spacing = lefIn.uuToDBU(geoms->getLayerMinSpacing(index));
      break;
    case lefiGeomLayerRuleWidthE:
      // Zero doubles as not given: a rule width of 0 is not stored on the figure, and on an
      // obstruction the spacing then applies.
      designRuleWidth = lefIn.uuToDBU(geoms->getLayerRuleWidth(index));
      break;
    case lefiGeomWidthE:
      // Replaces the layer's default width for the paths that follow, until a LAYER that is found
      // sets its own.
      width = lefIn.uuToDBU(geoms->getWidth(index));
      break;
    case lefiGeomPathE:
      createPath(geoms->getPath(index), 0, 0);
      break;
    case lefiGeomPathIterE:
      createPath(geoms->getPathIter(index));
      break;
    case lefiGeomRectE:
      createRect(geoms->getRect(index), 0, 0);
      break;
    case lefiGeomRectIterE:
      createRect(geoms->getRectIter(index));
      break;
    case lefiGeomPolygonE:
      createPolygon(geoms->getPolygon(index), 0, 0);
      break;
    case lefiGeomPolygonIterE:
      createPolygon(geoms->getPolygonIter(index));
      break;
    case lefiGeomViaE:
      createVia(geoms->getVia(index), 0, 0);
      break;
    case lefiGeomViaIterE:
      createVia(geoms->getViaIter(index));
      break;
    default:
      break;
  }
}

void LefInGeom::parseLayer(const qnString& name) {
  const qnPhysicalLayer* layer = lefIn.findLayer(name);
  if (!layer) {
    layerValid = 0;
    return;
  }
  layerNum = layer->getNumber();
  layerName = name;
  // The width from the default rules serves paths with no WIDTH of their own. It is read here, at
  // the LAYER, so that a later WIDTH item can override it.
  width = lefIn.getLayerWidth(lefIn.findDefaultRules(0), layerNum);
  layerValid = 1;
}

// --- records to database units ---------------------------------------------------------------

void LefInGeom::createRect(const lefiGeomRect* rect, double dx, double dy) {
  const int x1 = lefIn.uuToDBU(rect->xl + dx);
  const int x2 = lefIn.uuToDBU(rect->xh + dx);
  const int y1 = lefIn.uuToDBU(rect->yl + dy);
  const int y2 = lefIn.uuToDBU(rect->yh + dy);
  // The edges are compared after conversion, so a rectangle thinner than one database unit can
  // become a line, or a dot when both directions collapse. Dots and lines take no mask.
  if (x1 == x2 && y1 == y2) {
    createDot(qnPoint(x1, y1));
  } else if (x1 != x2 && y1 != y2) {
    // The record's corners may come in any order: converted corners (5,5) and (1,2) give the box 1
    // 2 5 5.
    createRect(qnBox(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)),
               static_cast<unsigned>(rect->mask));
  } else {
    qnPointArray points;
    points.append(qnPoint(x1, y1));
    points.append(qnPoint(x2, y2));
    createLine(points);
  }
}

void LefInGeom::createRect(const lefiGeomRectIter* rect) {
  // The offset goes along in user units and is added before conversion, so each copy is converted
  // from its own position. At 1000 units per micron, the third copy with a step of 0.0015 lies
  // 0.003 away, which is 3 units; twice a separately converted step would be 2 or 4.
  const lefiGeomRect base{rect->xl, rect->yl, rect->xh, rect->yh, rect->mask};
  forEachCopy(rect->xCount, rect->yCount, rect->xStep, rect->yStep,
              [&](double dx, double dy) { createRect(&base, dx, dy); });
}

namespace {

qnPointArray convertPoints(const LefIn& in, int numPoints, const double* x, const double* y, double dx, double dy,
                           bool closed) {
  qnPointArray points;
  for (int k = 0; k < numPoints; ++k) points.append(qnPoint(in.uuToDBU(x[k] + dx), in.uuToDBU(y[k] + dy)));
  // Compression works on the converted points, with one array as both source and result. Polygons
  // pass closed as true, paths as false.
  points.compress(points, closed);
  return points;
}

}  // namespace

void LefInGeom::createPath(const lefiGeomPath* path, double dx, double dy) {
  createPath(convertPoints(lefIn, path->numPoints, path->x, path->y, dx, dy, false),
             static_cast<unsigned>(path->mask));
}

void LefInGeom::createPath(const lefiGeomPathIter* path) {
  const lefiGeomPath base{path->numPoints, path->x, path->y, path->mask};
  forEachCopy(path->xCount, path->yCount, path->xStep, path->yStep,
              [&](double dx, double dy) { createPath(&base, dx, dy); });
}

void LefInGeom::createPolygon(const lefiGeomPolygon* polygon, double dx, double dy) {
  createPolygon(convertPoints(lefIn, polygon->numPoints, polygon->x, polygon->y, dx, dy, true),
                static_cast<unsigned>(polygon->mask));
}

void LefInGeom::createPolygon(const lefiGeomPolygonIter* polygon) {
  const lefiGeomPolygon base{polygon->numPoints, polygon->x, polygon->y, polygon->mask};
  forEachCopy(polygon->xCount, polygon->yCount, polygon->xStep, polygon->yStep,
              [&](double dx, double dy) { createPolygon(&base, dx, dy); });
}

void LefInGeom::createVia(const lefiGeomVia* via, double dx, double dy) {
  const qnPoint point(lefIn.uuToDBU(via->x + dx), lefIn.uuToDBU(via->y + dy));
  const qnString name(via->name);
  const qnTransform at(point, qncR0);
  qnVia* made = nullptr;
  // A via needs no valid LAYER. A definition found by name is used directly only when it is a
  // custom one; a missing one or one of another type goes through getGenVia, which also supplies
  // the parameters.
  const qnViaDef* def = qnViaDef::find(lefIn.tech, name);
  if (def && def->getType() == qncCustomViaDefType) {
    made = qnCustomVia::create(topBlock(), static_cast<const qnCustomViaDef*>(def), at);
  } else {
    qnViaParam params;
    const qnStdViaDef* stdDef = lefIn.getGenVia(name, params);
    // Thrown before a via is created, so there is nothing to clean up.
    if (!stdDef) throw LefDefError(cGeomViaNotFound, name);
    made = qnStdVia::create(topBlock(), stdDef, at, params);
  }
  createVia(made, point, static_cast<unsigned>(via->topMask), static_cast<unsigned>(via->cutMask),
            static_cast<unsigned>(via->bottomMask));
}

void LefInGeom::createVia(const lefiGeomViaIter* via) {
  lefiGeomVia base{via->name, via->x, via->y, via->topMask, via->cutMask, via->bottomMask};
  forEachCopy(via->xCount, via->yCount, via->xStep, via->yStep,
              [&](double dx, double dy) { createVia(&base, dx, dy); });
}

// --- spacing of a figure ---------------------------------------------------------------------

void LefInGeom::setFigSpacing(qnObject* fig) {
  // Gives the figure's group a hard minimum spacing on the current layer. A hard integer value is
  // changed in place, a hard value of another type is replaced, and a soft constraint is left
  // alone with a hard one made beside it.
  qnConstraintGroup* group = fig->getConstraintGroup();
  if (!group) return;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinSpacing);
  const qnString prefix = lefIn.getLayerCstValueMsg(layerNum, def, nullptr);
  qnLayerConstraint* found = qnLayerConstraint::find(group, layerNum, def, 1);
  if (found && found->isHard()) {
    qnValue* value = found->getValue();
    if (value && value->getType() == qncIntValueType) {
      auto* held = static_cast<qnIntValue*>(value);
      // An equal value skips the permission check, so a spacing that is already right causes no
      // report.
      if (held->get() != spacing && lefIn.checkValidDB(held, prefix, 0)) held->set(spacing);
      return;
    }
    // Permission is asked before the old constraint is destroyed; a refusal leaves it as it was.
    if (!lefIn.checkValidDB(group, prefix, 0)) return;
    found->destroy();
  }
  if (!lefIn.checkValidDB(group, prefix, 0)) return;
  // The value is created in the group's own database, and the constraint takes effect for the
  // figure through its membership in the group.
  qnConstraint* made = qnLayerConstraint::create(layerNum, def, qnIntValue::create(group->getDatabase(), spacing));
  qnConstraintGroupMem::create(group, made, 0);
}

// --- pin figures -----------------------------------------------------------------------------

LefInGeomPin::LefInGeomPin(LefIn& lefInIn) : LefInGeom(lefInIn) {}

void LefInGeomPin::parse(lefiGeometries* geometries, qnPin* pinIn) {
  // The pin must be set before the walk, because each figure is added to it as soon as it is made.
  pin = pinIn;
  parseGeometries(geometries);
}

void LefInGeomPin::parseGeom(int index) {
  // CLASS is handled for pins only; the base walk ignores it, so it has no effect in an OBS.
  if (geoms->itemType(index) == lefiGeomClassE) {
    parseClass(qnString(geoms->getClass(index)));
    return;
  }
  LefInGeom::parseGeom(index);
}

// The common end of the pin's shapes. Vias do not pass here: they get a label but no spacing or
// rule width.
void LefInGeomPin::finishFig(qnShape* shape) {
  createConstraints(shape);
  createLabel(shape);
  shape->addToPin(pin);
}

void LefInGeomPin::createRect(const qnBox& box, unsigned) {
  // The layer number is an argument, so a refused layer throws before the shape exists.
  finishFig(qnRect::create(topBlock(), getLayerNum(), lefIn.inOptions()->purposeNum, box));
}

void LefInGeomPin::createDot(const qnPoint& point) {
  finishFig(qnDot::create(topBlock(), getLayerNum(), lefIn.inOptions()->purposeNum, point, 0, 0));
}

void LefInGeomPin::createLine(const qnPointArray& points) {
  finishFig(qnLine::create(topBlock(), getLayerNum(), lefIn.inOptions()->purposeNum, points));
}

void LefInGeomPin::createPolygon(const qnPointArray& points, unsigned) {
  finishFig(qnPolygon::create(topBlock(), getLayerNum(), lefIn.inOptions()->purposeNum, points));
}

void LefInGeomPin::createPath(const qnPointArray& points, unsigned) {
  // Integer halving: a width of 5 gives half 2, so a path keeps its width of 5 with extensions of
  // 2, and a single point becomes a square of 4 by 4.
  const int half = width / 2;
  if (points.getNumElements() == 1) {
    const qnPoint& p = points[0];
    createRect(qnBox(p.x() - half, p.y() - half, p.x() + half, p.y() + half), 0);
    return;
  }
  const unsigned ext = toSize(half, "path width", width);
  finishFig(qnPath::create(topBlock(), getLayerNum(), lefIn.inOptions()->purposeNum, toSize(width, "path width", width),
                           points, qncVariablePathStyle, ext, ext));
}

void LefInGeomPin::createVia(qnVia* via, const qnPoint&, unsigned, unsigned, unsigned) {
  createLabel(via);
  via->addToPin(pin);
}

void LefInGeomPin::createConstraints(qnFig* fig) {
  // Rule width and spacing are stored independently here, while for obstructions the rule width
  // excludes the spacing.
  if (designRuleWidth != 0) lefIn.setProp<qnIntProp, int>(fig, "SHAPEDESIGNRULEWIDTH", designRuleWidth, 0);
  if (hasSpacing) setFigSpacing(fig);
}

void LefInGeomPin::parseClass(const qnString& name) {
  const unsigned dataModel = lefIn.inOptions()->dataModel;
  // Above data model 3 the class is the pin type, and a name other than these three leaves the
  // type unchanged. Up to 3 only CORE is kept, as a boolean property.
  if (dataModel > 3) {
    if (name == "NONE")
      pin->setPinType(qncNonePinType);
    else if (name == "CORE")
      pin->setPinType(qncCorePinType);
    else if (name == "BUMP")
      pin->setPinType(qncBumpPinType);
    return;
  }
  if (name == "CORE")
    lefIn.setProp<qnBooleanProp, bool>(pin, "CLASSCORE", true, 0);
  else if (name == "BUMP")
    lefIn.warn(LefDefError(cSyntaxNotInDataModel, "CLASS BUMP", dataModel));
}

void LefInGeomPin::createLabel(qnPinFig* fig) {
  const LefInOptions* options = lefIn.lefInOptions();
  // Without a label layer (a technology that may not change) the run makes
  // no labels.
  if (!options->labelPins || lefIn.labelLayerNum == cNoNumber) return;
  // Each figure gets its own label at the lower left corner of its bounding box, so a pin of three
  // rectangles has three. The height is the option's, or the one parseUnits fills in when that is
  // 0.
  qnBox box;
  fig->getBBox(box);
  qnAttrDisplay::create(pin->getTerm(), 0, lefIn.labelLayerNum, options->labelPurposeNum,
                        qnPoint(box.left(), box.bottom()), qncLowerLeftTextAlign, qnOrient(qncR0), qnFont(3),
                        static_cast<qnUInt4>(lefIn.labelTextHeight), qnTextDisplayFormat(1), false, true, true);
}

// --- obstructions ----------------------------------------------------------------------------

LefInGeomObs::LefInGeomObs(LefIn& lefInIn) : LefInGeom(lefInIn) {}

void LefInGeomObs::parse(lefiGeometries* geometries) {
  // The base walk resets only its own state, so the overlap flag is cleared here.
  overlap = 0;
  parseGeometries(geometries);
}

void LefInGeomObs::parseLayer(const qnString& name) {
  bool isOverlap = !lefIn.overlapLayerName.isEmpty() && name == lefIn.overlapLayerName;
  for (const qnString& alias : lefIn.overlapLayerAliases) isOverlap = isOverlap || name == alias;
  if (isOverlap || name == "OVERLAP") {
    // The layer counts as valid although layerNum is not set: overlap shapes go to the macro and
    // never ask for the number.
    layerValid = 1;
    overlap = 1;
    return;
  }
  // Cleared before the lookup, so shapes after an unknown layer are refused instead of joining the
  // overlap outline.
  overlap = 0;
  LefInGeom::parseLayer(name);
}

void LefInGeomObs::createRect(const qnBox& box, unsigned mask) { createBlockage(boxPoints(box), mask); }

void LefInGeomObs::createPolygon(const qnPointArray& points, unsigned mask) { createBlockage(points, mask); }

void LefInGeomObs::createPath(const qnPointArray& points, unsigned mask) {
  const int half = width / 2;
  if (points.getNumElements() == 1) {
    const qnPoint& p = points[0];
    createBlockage(boxPoints(qnBox(p.x() - half, p.y() - half, p.x() + half, p.y() + half)), mask);
    return;
  }
  const unsigned ext = toSize(half, "path width", width);
  qnPointArray outline;
  // A blockage takes an outline, not a centre line with a width, so the path is expanded to its
  // boundary first.
  qnPath::genBoundary(points, toSize(width, "path width", width), qncVariablePathStyle, ext, ext, outline);
  outline.compress(outline, true);
  createBlockage(outline, mask);
}

void LefInGeomObs::createBlockage(const qnPointArray& points, unsigned) {
  // Overlap points go to the macro without spacing, rule width or PG exception.
  if (overlap) {
    addToOverlap(points);
    return;
  }
  qnLayerBlockage* blockage = qnLayerBlockage::create(topBlock(), qncRoutingBlockageType, getLayerNum(), points);
  createConstraints(blockage);
}

void LefInGeomObs::addToOverlap(const qnPointArray& points) { lefIn.getLefInMacro()->addOverlapPoints(points); }

void LefInGeomObs::createConstraints(qnFig* fig) {
  // The cast is unchecked: only a layer blockage may be passed.
  auto* blockage = static_cast<qnLayerBlockage*>(fig);
  if (designRuleWidth != 0) {
    blockage->setEffectiveWidth(toSize(designRuleWidth, "DESIGNRULEWIDTH", designRuleWidth));
  } else if (hasSpacing) {
    // Above data model 3 the blockage holds the spacing itself; up to 3 it becomes a constraint in
    // the blockage's group.
    if (lefIn.inOptions()->dataModel > 3)
      blockage->setSpacing(toSize(spacing, "SPACING", spacing));
    else
      setFigSpacing(blockage);
  }
  if (exceptPGNet) blockage->setAllowPGNet(true);
}

void LefInGeomObs::createVia(qnVia* via, const qnPoint& point, unsigned, unsigned, unsigned) {
  // The via is only a means to reach its master's shapes: each is copied as a blockage and the via
  // is destroyed at the end.
  const qnDesign* master = via->getMaster();
  const qnBlock* masterTop = master ? master->getTopBlock() : nullptr;
  if (!masterTop) {
    // The name is read first because the message needs it after the via is gone.
    const qnString name = via->getViaDefName();
    // No stray via stays behind the refusal.
    via->destroy();
    throw LefDefError(cViaMasterNotFound, name);
  }
  qnIter<qnShape> shapes(masterTop->getShapes());
  while (qnShape* shape = shapes.getNext()) {
    qnBox b;
    shape->getBBox(b);
    // A shape without area, such as a dot or a straight line along an axis, gives no blockage.
    if (b.left() == b.right() || b.bottom() == b.top()) continue;
    // The via is placed unrotated, so adding its point is the whole transform: a box -50 -50 50 50
    // at (1000,2000) becomes 950 1950 1050 2050.
    const qnBox moved(b.left() + point.x(), b.bottom() + point.y(), b.right() + point.x(), b.top() + point.y());
    // The blockage lies on the shape's own layer, not on the current LAYER, and a shape that is no
    // rectangle is represented by its bounding box.
    qnLayerBlockage::create(topBlock(), qncRoutingBlockageType, shape->getLayerNum(), boxPoints(moved));
  }
  via->destroy();
}

}  // namespace qnLefDef
