// LEF geometry: LAYER statements with their attributes, RECT, PATH,
// POLYGON and VIA lines.
#include "qnLefOut/lefOutGeom.h"

#include <cstring>

#include "qnDesign.h"
#include "qnLefOut/lefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {
// Turns single figures into LEF geometry lines, with each shape under a LAYER statement that is
// repeated only when something in it changes. writeFig stores the figure in fig, which the other
// writers read, and calls writeLayer before it prints a shape; a 0 from there drops the figure.
// The last* members describe the LAYER statement in force, so they must match what has been
// printed, and reset clears them. Vias take a route of their own and print no LAYER line.
const char* const kShapeDesignRuleWidth = "SHAPEDESIGNRULEWIDTH";
}

// The empty name differs from a real layer name, so the next shape gets a LAYER line whatever the
// other fields hold. Without a reset, a shape in a new block could match the state left by an
// earlier one and lose its LAYER statement.
void LefOutGeom::reset() {
  lastLayerName = "";
  lastHasSpacing = 0;
  lastSpacing = 0;
  lastDesignRuleWidth = 0;
  lastWidth = 0;
  lastExceptPGNet = 0;
}

bool LefOutGeom::isPathStyleIsLEFDefault(const qnPath* path) {
  const qnPathStyle style = path->getStyle();
  if (style == qncExtendPathStyle) return true;
  if (style != qncVariablePathStyle) return false;
  // Both extensions must be exactly half the width. A variable path of width 200 with extensions
  // of 100 counts as default; one of width 201 cannot, because twice a whole number is even.
  const qnUInt8 width = path->getWidth();
  return width == 2 * qnUInt8(path->getBeginExt()) && width == 2 * qnUInt8(path->getEndExt());
}

void LefOutGeom::getLayerName(const qnLayer* layer, qnString& name) { layer->getName(name); }

void LefOutGeom::writeFig(qnFig* figure, int asPolygon) {
  fig = figure;
  switch (fig->getType()) {
    // Dots and lines are left out: a line's box would add metal the line
    // does not have, and a dot's box has no area.
    case qncRectType:
      if (!writeLayer(0)) return;
      lefOut.incIndent();
      writeRect();
      lefOut.decIndent();
      return;
    case qncPathType:
      // asPolygon goes to writeLayer too, because an outline needs no WIDTH statement while a PATH
      // line depends on it.
      if (!writeLayer(asPolygon)) return;
      lefOut.incIndent();
      if (asPolygon || !isPathStyleIsLEFDefault(static_cast<const qnPath*>(fig)))
        writePolygon();
      else
        writePath();
      lefOut.decIndent();
      return;
    case qncPolygonType:
    case qncLayerBlockageType:
      if (!writeLayer(0)) return;
      lefOut.incIndent();
      writePolygon();
      lefOut.decIndent();
      return;
    case qncStdViaType:
    case qncCustomViaType:
      writeVia();
      return;
    default:
      return;
  }
}

int LefOutGeom::writeLayer(int asPolygon) {
  const qnUInt4 type = fig->getType();
  unsigned layerNum = 0;
  // -1 stands for no design rule width. A shape property of 0 leaves it at -1, so it prints
  // nothing.
  int designRuleWidth = -1;
  if (type == qncLayerBlockageType) {
    layerNum = static_cast<const qnLayerBlockage*>(fig)->getLayerNum();
  } else {
    const auto* shape = static_cast<const qnShape*>(fig);
    layerNum = shape->getLayerNum();
    if (shape->hasProp())
      if (const qnProp* prop = qnProp::find(shape, kShapeDesignRuleWidth)) {
        if (prop->getType() != qncIntPropType)
          lefOut.warn(LefDefError(cInvalidPropType, kShapeDesignRuleWidth, qnType(qncIntPropType).getName(),
                                  prop->getType().getName()));
        else if (const int v = static_cast<const qnIntProp*>(prop)->getValue())
          designRuleWidth = v;
      }
  }
  const qnPhysicalLayer* layer = lefOut.getLayer(layerNum);
  // Nothing has been printed or remembered at this point, so dropping the figure leaves the LAYER
  // statement in force as it was.
  if (!layer) return 0;
  getLayerName(layer, layerName);

  int hasSpacing = 0;
  int spacing = 0;
  // Only a figure with a group of its own can carry a spacing; asking the
  // others would make them one.
  if (fig->hasConstraintGroup())
    if (const qnLayerConstraint* c = qnLayerConstraint::find(fig->getConstraintGroup(), layerNum,
                                                             qnLayerConstraintDef::get(qncMinSpacing), 0))
      if (const qnValue* v = c->getValue(); v && v->getType() == qncIntValueType) {
        hasSpacing = 1;
        spacing = static_cast<const qnIntValue*>(v)->get();
      }
  int exceptPGNet = 0;
  if (type == qncLayerBlockageType) {
    const auto* blockage = static_cast<const qnLayerBlockage*>(fig);
    if (blockage->hasEffectiveWidth()) {
      // An effective width wins over the blockage's own spacing. A spacing already found in the
      // constraint group still comes first when the line is printed.
      designRuleWidth = int(blockage->getEffectiveWidth());
    } else if (blockage->hasSpacing()) {
      hasSpacing = 1;
      spacing = int(blockage->getSpacing());
    }
    exceptPGNet = blockage->allowPGNet() ? 1 : 0;
  }
  int width = 0;
  if (type == qncPathType && !asPolygon) {
    width = int(static_cast<const qnPath*>(fig)->getWidth());
    // 0 means no WIDTH line, and the path takes the layer's default. With a default of 100, a path
    // of 100 prints none and a path of 150 prints its width.
    if (width == lefOut.getLayerWidth(lefOut.getDefaultRules(), layerNum)) width = 0;
  }

  // A WIDTH stays in force until the next LAYER statement. Going from a wide path back to a
  // default one therefore needs a new LAYER line even on the same layer, which is why the width
  // takes part in this test.
  if (std::strcmp(layerName, lastLayerName) == 0 && hasSpacing == lastHasSpacing && spacing == lastSpacing &&
      designRuleWidth == lastDesignRuleWidth && width == lastWidth && exceptPGNet == lastExceptPGNet)
    return 1;
  lefOut.output("LAYER %s", static_cast<const char*>(layerName));
  if (exceptPGNet && lefOut.getVersion() >= cLefDefVersion57) lefOut.outNoIndent(" EXCEPTPGNET");
  if (hasSpacing)
    lefOut.outNoIndent(" SPACING %s", lefOut.uu(spacing).c_str());
  else if (designRuleWidth != -1)
    lefOut.outNoIndent(" DESIGNRULEWIDTH %s", lefOut.uu(designRuleWidth).c_str());
  lefOut.outNoIndent(" ;\n");
  if (width) {
    lefOut.incIndent();
    lefOut.output("WIDTH %s ;\n", lefOut.uu(width).c_str());
    lefOut.decIndent();
  }
  lastLayerName = layerName;
  lastHasSpacing = hasSpacing;
  lastSpacing = spacing;
  lastDesignRuleWidth = designRuleWidth;
  lastWidth = width;
  lastExceptPGNet = exceptPGNet;
  return 1;
}

void LefOutGeom::writeRect() {
  qnBox box;
  fig->getBBox(box);
  lefOut.output("RECT %s %s %s %s ;\n", lefOut.uu(box.left()).c_str(), lefOut.uu(box.bottom()).c_str(),
                lefOut.uu(box.right()).c_str(), lefOut.uu(box.top()).c_str());
}

void LefOutGeom::writePoints(const char* keyword, const qnPointArray& points) {
  lefOut.output("%s", keyword);
  for (const qnPoint& p : points) lefOut.outNoIndent(" %s %s", lefOut.uu(p.x()).c_str(), lefOut.uu(p.y()).c_str());
  lefOut.outNoIndent(" ;\n");
}

void LefOutGeom::writePath() {
  qnPointArray points;
  static_cast<const qnPath*>(fig)->getPoints(points);
  writePoints("PATH", points);
}

void LefOutGeom::writePolygon() {
  qnPointArray outline;
  switch (fig->getType()) {
    case qncLayerBlockageType:
      static_cast<const qnBlockage*>(fig)->getPoints(outline);
      break;
    case qncPathType:
      static_cast<const qnPath*>(fig)->getBoundary(outline);
      break;
    default:
      static_cast<const qnPolygon*>(fig)->getPoints(outline);
      break;
  }
  // For a rectangular outline the figure's bounding box covers the same area, so the shorter RECT
  // can stand in for it. A straight path drawn as a polygon can end up here.
  if (outline.isRectangle()) {
    writeRect();
    return;
  }
  writePoints("POLYGON", outline);
}

void LefOutGeom::writeVia() {
  const auto* via = static_cast<const qnVia*>(fig);
  const qnPoint origin = via->getOrigin();
  qnString name;
  lefOut.getViaName(via->getHeader(), name);
  lefOut.output("VIA %s %s %s ;\n", lefOut.uu(origin.x()).c_str(), lefOut.uu(origin.y()).c_str(),
                static_cast<const char*>(name));
}

}  // namespace qnLefDef
