// PINS entries: a terminal's attributes and antenna data, then the shapes of
// each pin relative to the pin's origin, with the origin's placement.
#include <cstdio>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Indexed by the net's signal type. Entry 0 is null, and writeUse must reject it before printing.
constexpr const char* kSigTypeUses[] = {nullptr,  "POWER",  "GROUND", "CLOCK", "TIEOFF",
                                        "TIEOFF", "TIEOFF", "ANALOG", "SCAN",  "RESET"};

// Tests a range, so it depends on the order in which the library numbers its figure types.
bool isShapeFig(qnUInt4 type) { return type >= qncArcType && type <= qncInstAttrDisplayType; }
bool isViaFig(qnUInt4 type) { return type == qncStdViaType || type == qncCustomViaType; }

// The generic lists (partial metal, side, cut, diffusion), in writing order.
struct AreaList {
  const char* keyword;
  // A pointer to the getter lets one loop handle any list. A new antenna statement needs just a
  // row in the right table.
  const qnAntennaAreaArray& (qnAntennaData::*list)() const;
};
constexpr AreaList kGenericLists[] = {
    {"ANTENNAPINPARTIALMETALAREA", &qnAntennaData::getPartialMetalArea},
    {"ANTENNAPINPARTIALMETALSIDEAREA", &qnAntennaData::getPartialMetalSideArea},
    {"ANTENNAPINPARTIALCUTAREA", &qnAntennaData::getPartialCutArea},
    {"ANTENNAPINDIFFAREA", &qnAntennaData::getDiffArea},
};
// These lists differ from one antenna model to the next and are written under that model, unlike
// the generic ones above.
constexpr AreaList kModelLists[] = {
    {"ANTENNAPINGATEAREA", &qnAntennaData::getGateArea},
    {"ANTENNAPINMAXAREACAR", &qnAntennaData::getMaxAreaRatio},
    {"ANTENNAPINMAXSIDEAREACAR", &qnAntennaData::getMaxSideAreaRatio},
    {"ANTENNAPINMAXCUTCAR", &qnAntennaData::getMaxCutAreaRatio},
};

// The array is taken by reference so that its length is deduced, which lets the same test serve
// both tables.
template <std::size_t N>
bool holdsAny(const qnAntennaData& data, const AreaList (&lists)[N]) {
  for (const AreaList& l : lists)
    if ((data.*l.list)().getNumElements()) return true;
  return false;
}

}  // namespace

DefOutPin::DefOutPin(DefOut& frame) : defOut(frame) {}
DefOutPin::~DefOutPin() = default;

// Must agree with the number of entries write produces: one for each pin, and one for a terminal
// without pins. Three pins on A give A, A.extra1 and A.extra2, so the answer is 3.
int DefOutPin::count(qnBitTerm* t) {
  int pins = 0;
  qnIter<qnPin> it(t->getPins());
  while (it.getNext()) ++pins;
  return pins ? pins : 1;
}

// The bit is returned apart from the base name because write puts the pin counter between them:
// bit 3 of data, with square brackets as the bus characters, has data.extra1[3] as its second pin.
void DefOutPin::getTermName(qnString& name, qnString& bitSuffix) const {
  bitSuffix = qnString();
  // Only a bus bit has a bit: a scalar name may hold an escaped bus
  // character, and cutting at it would split the name.
  if (term->getType() == qncBusTermBitType) {
    qnVectorBitName bit;
    static_cast<qnBusTermBit*>(term)->getName(bit);
    qnScalarName base;
    bit.getBaseName(base);
    base.get(defOut.nameSpace, name);
    const qnString& chars = defOut.busBitChars;
    char text[32];
    // The two bus characters are the opening and the closing one. An opening character, up to ten
    // digits, a closing character and the terminating null fit the buffer easily.
    std::snprintf(text, sizeof text, "%c%u%c", chars[0], static_cast<unsigned>(bit.getIndex()), chars[1]);
    bitSuffix = text;
    return;
  }
  term->getName(defOut.nameSpace, name);
}

void DefOutPin::write(qnBitTerm* t) {
  term = t;
  qnString name;
  qnString suffix;
  getTermName(name, suffix);
  qnIter<qnPin> pins(term->getPins());
  qnPin* pin = pins.getNext();
  // A terminal without pins still gets an entry with its attributes, but has no shapes or
  // placement to offer.
  if (!pin) {
    defOut.output("- %s", static_cast<const char*>(name));
    if (!suffix.isEmpty()) defOut.outNoIndent("%s", static_cast<const char*>(suffix));
    defOut.incIndent();
    writeAttributes();
    defOut.outNoIndent(" ;\n");
    defOut.decIndent();
    return;
  }
  for (int i = 0; pin; pin = pins.getNext(), ++i) {
    defOut.output("- %s", static_cast<const char*>(name));
    // The first pin keeps the plain name and the counter starts with the second, which keeps the
    // entries of one terminal distinct.
    if (i > 0) defOut.outNoIndent(".extra%i", i);
    if (!suffix.isEmpty()) defOut.outNoIndent("%s", static_cast<const char*>(suffix));
    // Each pin has its own origin. Without the reset, the shapes of the second pin would be
    // written relative to the first.
    clearOrigin();
    defOut.incIndent();
    writeAttributes();
    writeShapes(pin);
    // Placement must follow the shapes, since writing them is what determines the origin.
    writePlacement(pin);
    defOut.outNoIndent(" ;\n");
    defOut.decIndent();
  }
}

void DefOutPin::writeAttributes() {
  writeNet();
  writeSpecial();
  writeDirection();
  if (defOut.is56OrLater()) writeSensitivity();
  writeUse();
  writeAntenna();
}

void DefOutPin::writeNet() {
  qnNet* net = term->getNet(1);
  if (!net) return;
  qnString name;
  net->getName(defOut.nameSpace, name);
  // Same treatment as in the NETS entries, so the pin refers to its net by the name used there.
  defOut.replaceDividerChars(name);
  defOut.outNoIndent(" + NET %s", static_cast<const char*>(name));
}

void DefOutPin::writeSpecial() {
  if (static_cast<int>(term->getRouteMethod()) != 0) return;
  defOut.outNoIndent("\n");
  defOut.output("+ SPECIAL");
}

void DefOutPin::writeDirection() {
  const char* direction = nullptr;
  switch (static_cast<int>(term->getTermType())) {
    case 0:
      direction = "INPUT";
      break;
    case 1:
      direction = "OUTPUT";
      break;
    case 2:
      direction = "INOUT";
      break;
    case 4:
      direction = "FEEDTHRU";
      break;
    default:
      // Terminal types without a keyword here, 3 among them, get no DIRECTION statement.
      return;
  }
  defOut.outNoIndent("\n");
  defOut.output("+ DIRECTION %s", direction);
}

void DefOutPin::writeSensitivity() {
  if (!defOut.is56OrLater()) return;
  // The two blanks stand in for the indentation, whatever its depth.
  qnString name;
  if (qnBitTerm* supply = term->getSupplySensitivity()) {
    supply->getName(defOut.nameSpace, name);
    defOut.outNoIndent("\n");
    defOut.outNoIndent("  + SUPPLYSENSITIVITY %s", static_cast<const char*>(name));
  }
  if (qnBitTerm* ground = term->getGroundSensitivity()) {
    ground->getName(defOut.nameSpace, name);
    defOut.outNoIndent("\n");
    defOut.outNoIndent("  + GROUNDSENSITIVITY %s", static_cast<const char*>(name));
  }
}

void DefOutPin::writeUse() {
  qnNet* net = term->getNet(0);
  if (!net) return;
  // The use comes from the signal type of the net, so an unconnected terminal has none.
  const int type = static_cast<int>(net->getSigType());
  if (type < 1 || type > 9) return;
  defOut.outNoIndent("\n");
  defOut.output("+ USE %s", kSigTypeUses[type]);
}

void DefOutPin::writeAntenna() {
  // The antenna statements are DEF 5.4 text: a 5.3 reader refuses them.
  if (defOut.getVersion() < cLefDefVersion54) return;
  qnAntennaData models[4];
  bool set[4] = {};
  int genericFrom = -1;
  // The first pass loads the models that are set and notes the first one holding generic areas.
  // Writing waits for the second pass, because that model need not be the first one written: if
  // models 1 and 2 are set and only 2 has generic areas, those of 2 still go ahead of model 1.
  for (int m = 0; m < 4; ++m) {
    const qnAntennaModel model(static_cast<qnAntennaModelEnum>(m));
    if (!term->isAntennaDataSet(model)) continue;
    set[m] = term->getAntennaData(models[m], model);
    if (set[m] && genericFrom < 0 && holdsAny(models[m], kGenericLists)) genericFrom = m;
  }
  // The generic areas belong to the terminal: the import copies them into
  // every model, so they are written once, before the first model.
  bool genericWritten = false;
  for (int m = 0; m < 4; ++m) {
    if (!set[m]) continue;
    if (!genericWritten && genericFrom >= 0) {
      writeAntennaGeneric(models[genericFrom]);
      genericWritten = true;
    }
    writeAntennaModel(models[m]);
    // Before 5.5 the output cannot name a model, so the first one set is written and the rest are
    // dropped; their areas would otherwise run together.
    if (defOut.getVersion() < cLefDefVersion55) break;
  }
}

void DefOutPin::writeAntennaArea(const char* keyword, const qnAntennaArea& area) {
  // An unknown layer drops the whole statement. Printing the area without its layer would turn it
  // into a value for all layers.
  if (area.layer != qnAntennaArea::allLayers && !defOut.getLayer(area.layer)) return;
  defOut.outNoIndent("\n");
  defOut.output("+ %s %llu", keyword, static_cast<unsigned long long>(area.area));
  writeAntennaLayer(area.layer);
}

void DefOutPin::writeAntennaGeneric(qnAntennaData& data) {
  for (const AreaList& l : kGenericLists) {
    const qnAntennaAreaArray& areas = (data.*l.list)();
    for (qnUInt4 i = 0; i < areas.getNumElements(); ++i) writeAntennaArea(l.keyword, areas[i]);
  }
}

void DefOutPin::writeAntennaModel(qnAntennaData& data) {
  // Tested before the heading, so a model with only generic areas leaves no empty ANTENNAMODEL
  // behind.
  if (!holdsAny(data, kModelLists)) return;
  const bool named = defOut.getVersion() >= cLefDefVersion55;
  if (named) {
    defOut.outNoIndent("\n");
    // Models count from 0 and oxides from 1, so model 0 is OXIDE1 and model 3 is OXIDE4.
    defOut.output("+ ANTENNAMODEL OXIDE%d", static_cast<int>(static_cast<qnAntennaModelEnum>(data.getModel())) + 1);
    defOut.incIndent();
  }
  for (const AreaList& l : kModelLists) {
    const qnAntennaAreaArray& areas = (data.*l.list)();
    for (qnUInt4 i = 0; i < areas.getNumElements(); ++i) writeAntennaArea(l.keyword, areas[i]);
  }
  if (named) defOut.decIndent();
}

void DefOutPin::writeAntennaLayer(unsigned layerNum) {
  if (layerNum == qnAntennaArea::allLayers) return;
  if (qnPhysicalLayer* layer = defOut.getLayer(layerNum))
    defOut.outNoIndent(" LAYER %s", static_cast<const char*>(layer->getName()));
}

void DefOutPin::writeShapes(qnPin* pin) {
  qnIter<qnPinFig> figs(pin->getFigs());
  qnString suffix;
  qnPointArray points;
  while (qnPinFig* fig = figs.getNext()) {
    const qnUInt4 type = fig->getType();
    if (!isShapeFig(type)) continue;
    qnShape* shape = static_cast<qnShape*>(fig);
    qnBox box;
    shape->getBBox(box);
    // The first shape of the pin sets the origin and later ones are measured from it. A box from
    // (100, 200) to (140, 260) makes (100, 200) the origin and is written as ( 0 0 ) ( 40 60 ).
    // This happens before the layer test, so a shape left out below can still supply the origin.
    if (!isOriginSet()) pinOrigin = box.lowerLeft();
    // A shape on a layer the technology does not have cannot be named: it
    // is left out after the look-up's warning.
    qnPhysicalLayer* layer = defOut.getLayer(shape->getLayerNum());
    if (!layer) continue;
    const char* layerName = layer->getName();
    defOut.outNoIndent("\n");
    // Paths and polygons are written as POLYGON from 5.6 on. Earlier versions get a LAYER
    // rectangle of the bounding box, which covers the outline but loses its form.
    const bool outline = type == qncPathType || type == qncPolygonType;
    if (outline && defOut.is56OrLater()) {
      getShapeSuffix(shape, suffix);
      defOut.output("+ POLYGON %s%s", layerName, static_cast<const char*>(suffix));
      writeSpacing(shape);
      writeDesignRuleWidth(shape);
      // A path is stored as a line with a width, so its boundary has to be worked out before it
      // can be written as a polygon.
      if (type == qncPathType)
        static_cast<qnPath*>(shape)->getBoundary(points);
      else
        static_cast<qnPolygon*>(shape)->getPoints(points);
      for (qnUInt4 i = 0; i < points.getNumElements(); ++i)
        defOut.outNoIndent(" ( %i %i )", points[i].x() - pinOrigin.x(), points[i].y() - pinOrigin.y());
    } else if (outline || type == qncRectType || type == qncDotType || type == qncLineType) {
      getShapeSuffix(shape, suffix);
      defOut.output("+ LAYER %s%s", layerName, static_cast<const char*>(suffix));
      writeSpacing(shape);
      writeDesignRuleWidth(shape);
      defOut.outNoIndent(" ( %i %i ) ( %i %i )", box.left() - pinOrigin.x(), box.bottom() - pinOrigin.y(),
                         box.right() - pinOrigin.x(), box.top() - pinOrigin.y());
    }
  }
}

void DefOutPin::writeSpacing(qnShape* shape) {
  // SPACING on a pin shape is DEF 5.6 text: older readers refuse it.
  if (!defOut.is56OrLater() || !shape->hasConstraintGroup()) return;
  const qnConstraintGroup* group = shape->getConstraintGroup();
  // The shape's own constraint group is the sole source here; there is no fallback to the default
  // rules as in DefOutNDR. The constraint must be hard, be for the shape's layer and hold an int.
  const qnLayerConstraint* c =
      qnLayerConstraint::find(group, shape->getLayerNum(), qnLayerConstraintDef::get(qncMinSpacing), 1);
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != qncIntValueType) return;
  defOut.outNoIndent(" SPACING %i", static_cast<int>(static_cast<const qnIntValue*>(c->getValue())->get()));
}

void DefOutPin::writeDesignRuleWidth(qnShape* shape) {
  // As SPACING: DEF 5.6 text.
  if (!defOut.is56OrLater()) return;
  qnProp* prop = qnProp::find(shape, "SHAPEDESIGNRULEWIDTH");
  if (!prop) return;
  if (prop->getType() != qncIntPropType) {
    defOut.warn(LefDefError(cInvalidPropType, prop->getName(), qnType(qncIntPropType).getName(),
                            qnType(prop->getType()).getName()));
    return;
  }
  const int value = static_cast<const qnIntProp*>(prop)->getValue();
  // Zero counts as no width and is not written.
  if (value) defOut.outNoIndent(" DESIGNRULEWIDTH %i", value);
}

void DefOutPin::getViaSuffix(const qnVia*, qnString& suffix) { suffix = qnString(); }
void DefOutPin::getShapeSuffix(const qnShape*, qnString& suffix) { suffix = qnString(); }

void DefOutPin::writePlacement(qnPin* pin) {
  // No origin means that nothing was found to place, so the pin stays without a placement
  // statement.
  if (!isOriginSet()) return;
  const char* status = nullptr;
  switch (static_cast<int>(pin->getPlacementStatus())) {
    // Status values 0 and 2 are both written as PLACED, 3 as FIXED and 4 as COVER; any other value
    // writes no placement.
    case 0:
    case 2:
      status = "PLACED";
      break;
    case 3:
      status = "FIXED";
      break;
    case 4:
      status = "COVER";
      break;
    default:
      return;
  }
  defOut.outNoIndent("\n");
  // The orientation is N because the shapes were only shifted by the origin, not turned. Adding
  // the origin back gives their coordinates in the design.
  defOut.output("+ %s ( %i %i ) N", status, pinOrigin.x(), pinOrigin.y());
}

// --- the 5.7 writer --------------------------------------------------------------------------

DefOutPin57::DefOutPin57(DefOut57& frame) : DefOutPin(frame) {}
DefOutPin57::~DefOutPin57() = default;

// Pins become PORT clauses inside a single entry in this writer, so the count does not depend on
// how many there are.
int DefOutPin57::count(qnBitTerm*) { return 1; }

void DefOutPin57::write(qnBitTerm* t) {
  term = t;
  qnString name;
  // The full name is used in one piece: with one entry for each terminal there is no counter to
  // insert before the bit.
  term->getName(defOut.nameSpace, name);
  defOut.output("- %s", static_cast<const char*>(name));
  defOut.incIndent();
  writeAttributes();
  writePorts();
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
}

void DefOutPin57::writePorts() {
  qnIter<qnPin> pins(term->getPins());
  while (qnPin* pin = pins.getNext()) {
    // Each port is placed on its own, so the origin starts afresh. Shapes go first, then vias, and
    // the first to find no origin sets it; placement reads the result and must stay last.
    clearOrigin();
    defOut.outNoIndent("\n");
    defOut.output("+ PORT");
    defOut.incIndent();
    writeShapes(pin);
    writeVias(pin);
    writePlacement(pin);
    defOut.decIndent();
  }
}

void DefOutPin57::writeVias(qnPin* pin) {
  qnIter<qnPinFig> figs(pin->getFigs());
  qnString name;
  qnString suffix;
  while (qnPinFig* fig = figs.getNext()) {
    if (!isViaFig(fig->getType())) continue;
    qnVia* via = static_cast<qnVia*>(fig);
    defOut.getViaName(via->getHeader(), name);
    const qnPoint origin = via->getOrigin();
    // Takes effect only in a port where no shape has set the origin. With the origin at (480,
    // 300), a via at (500, 300) is written as ( 20 0 ); a via on its own becomes the origin and is
    // written as ( 0 0 ).
    if (!isOriginSet()) pinOrigin = origin;
    getViaSuffix(via, suffix);
    defOut.outNoIndent("\n");
    defOut.output("+ VIA %s%s ( %d %d )", static_cast<const char*>(name), static_cast<const char*>(suffix),
                  origin.x() - pinOrigin.x(), origin.y() - pinOrigin.y());
  }
}

}  // namespace qnLefDef
