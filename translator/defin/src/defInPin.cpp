// PINS: terminals of the top block with their pins and pin figures, route
// method, antenna data, sensitivities and net expressions.
#include <algorithm>

#include "defiPin.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Turns one DEF pin entry at a time into a terminal of the top block and everything that hangs on
// it. The parse method first works out direction, use and names, since the lookup or creation of
// the terminal depends on them, and then runs the steps that write to that terminal. The current
// entry, the terminal and the placement transform are members shared by the steps, so a step is
// valid only inside a running parse. Figures given directly on the pin and figures given in its
// ports go through the same templates, each source filling one database pin. Some problems are
// reported and skipped, while others are thrown and end the pin.
enum DefInPinMsgId : unsigned {
  cDefPinNetExprInvalid = 50061,
  cDefPinTermNotInDesign = 50072,
  cDefPinViaNotFound = 50075
};

constexpr char kDesignRuleWidthProp[] = "SHAPEDESIGNRULEWIDTH";

// The parser may hand out null for a name, and building a std::string from null is undefined, so
// null becomes the empty string.
const char* text(const char* s) { return s ? s : ""; }

// The frame keeps its options through a less specific pointer. The cast is unchecked, so the frame
// must have been set up with a DefInOptions.
const DefInOptions& optionsOf(const DefIn& frame) { return *static_cast<const DefInOptions*>(frame.options); }

// The terminal a pin names: ".extra..." is dropped up to the bus-bit open
// character after it (B.extra2[3] names B[3]), or to the end.
std::string terminalText(const char* pinName, char busOpen) {
  std::string name(text(pinName));
  const size_t extra = name.find(".extra");
  if (extra == std::string::npos) return name;
  // The search starts at the suffix, so a bit written before it stays: A[1].extra gives A[1], and
  // VDD.extra1 gives VDD.
  const size_t open = name.find(busOpen, extra);
  if (open == std::string::npos) return name.substr(0, extra);
  return name.substr(0, extra) + name.substr(open);
}

// One antenna keyword's values as an area array: areas as written, each
// with the layer named with it or all layers (-1). A negative area would
// wrap to a huge unsigned one and is refused.
template <class Count, class Value, class HasLayer, class Layer>
bool antennaAreas(DefIn& defIn, const char* pinName, Count count, Value value, HasLayer hasLayer, Layer layer,
                  qnAntennaAreaArray& out) {
  const int n = count();
  // False means the keyword was not given. The out array is then left alone and the caller must
  // not store it, or it would overwrite areas with those of an earlier keyword.
  if (n == 0) return false;
  // Collected in a fresh array because callers reuse one out array for several keywords; appending
  // to it directly would mix their areas.
  qnAntennaAreaArray areas;
  for (int i = 0; i < n; ++i) {
    const int area = value(i);
    if (area < 0) {
      qnString message;
      message.format("PIN %s antenna area %d", pinName, area);
      throw qnError(qncInvalidArgument, message);
    }
    const qnUInt4 layerNum = hasLayer(i) ? defIn.getLayerNum(qnString(text(layer(i)))) : qnAntennaArea::allLayers;
    areas.append(qnAntennaArea(static_cast<qnUInt8>(area), layerNum));
  }
  areas.compress();
  out = areas;
  return true;
}

// Expands to four arguments of antennaAreas: count, value, layer test and layer name. With model
// and GateArea these call numAPinGateArea, APinGateArea, hasAPinGateAreaLayer and
// APinGateAreaLayer. The lambdas capture by reference, so they must not outlive the call they are
// written in.
#define QN_DEF_ANTENNA(source, Kind)                                                     \
  [&] { return source->numAPin##Kind(); }, [&](int i) { return source->APin##Kind(i); }, \
      [&](int i) { return source->hasAPin##Kind##Layer(i); }, [&](int i) { return source->APin##Kind##Layer(i); }

// A null, empty or unknown oxide name falls to the first model rather than failing.
qnAntennaModel oxideModel(const char* oxide) {
  const qnString name(text(oxide));
  if (name == "OXIDE2") return qncOxide2AntennaModel;
  if (name == "OXIDE3") return qncOxide3AntennaModel;
  if (name == "OXIDE4") return qncOxide4AntennaModel;
  return qncOxide1AntennaModel;
}

}  // namespace

DefInPin::~DefInPin() = default;

// Direction, use and the physical-only test come before the terminal because getTerm takes their
// results. The steps from parseSpecial on write through term and so must stay after it is set.
void DefInPin::parse(defiPin* entry) {
  pin = entry;
  // Cleared first, so that a throw below does not leave the previous pin's terminal in the member.
  term = nullptr;
  const std::string termText = terminalText(pin->pinName(), defIn.nameSpace.getOpenBusChar());
  parseDirection();
  parseUse();
  physicalOnly = isPhysicalOnly();
  defIn.getName(qnString(termText.c_str()), termName);
  defIn.getName(qnString(text(pin->netName())), netName);
  // An update expects the terminal to be there already and only checks it. Physical-only pins are
  // exempt and go through getTerm as in a first read.
  if (defIn.isUpdate && !physicalOnly) {
    qnTerm* existing = qnTerm::find(defIn.topBlock(), termName);
    if (!existing) throw LefDefError(cDefPinTermNotInDesign, text(pin->pinName()));
    qnNet* named = qnNet::find(defIn.topBlock(), netName);
    qnNet* own = existing->getNet();
    // Two different nets pass only when both exist and the named bit net lists the terminal's own
    // net among its equivalents. If just one of them exists, the pin is refused; if neither does,
    // the pointers are equal and it passes.
    if (own != named) {
      bool equivalent = false;
      if (own && named) {
        if (qnBitNet* bit = dynamic_cast<qnBitNet*>(named))
          equivalent = bit->getEquivalentNets().includes(dynamic_cast<qnBitNet*>(own));
      }
      if (!equivalent) throw LefDefError(cDefTermNetDiffers, text(pin->pinName()));
    }
    term = static_cast<qnBitTerm*>(existing);
  } else {
    term = static_cast<qnBitTerm*>(defIn.getTerm(termName, netName, qnTermTypeEnum(termType), qnSigTypeEnum(sigType),
                                                 physicalOnly ? qncExcludeFromModule : qncInheritFromTopBlock));
  }
  parseSpecial();
  parsePorts();
  parseAntenna();
  parseSensitivity();
  parseNetExpr();
}

// A pin marked SPECIAL gets route method code 0, one without the mark gets 1.
void DefInPin::parseSpecial() { term->setRouteMethod(qnRouteMethodEnum(pin->hasSpecial() ? 0 : 1)); }

void DefInPin::parseDirection() {
  // Code 2, the one for INOUT, stands when the direction is missing or is none of the words tested
  // below.
  termType = 2;
  if (!pin->hasDirection()) return;
  const qnString direction(text(pin->direction()));
  if (direction == "INPUT")
    termType = 0;
  else if (direction == "OUTPUT")
    termType = 1;
  else if (direction == "INOUT")
    termType = 2;
  else if (direction == "FEEDTHRU")
    termType = 4;
}

void DefInPin::parseUse() {
  // Reset for each pin, so that one without USE does not inherit the signal type of the pin before
  // it.
  sigType = 0;
  if (pin->hasUse()) sigType = LefDefIn::getSigType(qnString(text(pin->use())));
}

// Reads the code left by parseUse, so it must run after it. The answer decides whether an update
// demands an existing terminal and whether a terminal is kept out of the module.
int DefInPin::isPhysicalOnly() { return sigType == 1 || sigType == 2 || sigType == 4 ? 1 : 0; }

void DefInPin::parseNetExpr() {
  if (!pin->hasNetExpr()) return;
  const std::string expr(text(pin->netExpr()));
  const size_t blank = expr.find(' ');
  // An expression needs a property name and a default net with a blank between them. Without the
  // blank it is reported and dropped, and the rest of the pin stands.
  if (blank == std::string::npos) {
    defIn.error(LefDefError(cDefPinNetExprInvalid, text(pin->pinName()), expr.c_str()));
    return;
  }
  // Split at the first blank: "pwr VDD" gives the property pwr and the default net VDD.
  const std::string netText = expr.substr(blank + 1);
  qnSimpleName defaultNet;
  qnName classified;
  classified.init(defIn.nameSpace, netText.c_str());
  // Only a scalar or a single bit can serve as the default net. For other kinds of name defaultNet
  // stays as constructed.
  if (classified.getType() == qncScalarNameType || classified.getType() == qncVectorBitNameType)
    defaultNet = qnSimpleName(classified);
  qnTermConnectDef::create(term, qnAssignmentDef(qnString(expr.substr(0, blank).c_str()), defaultNet));
}

void DefInPin::parseSensitivity() {
  const struct {
    int given;
    const char* name;
    bool ground;
  } kinds[] = {{pin->hasGroundSensitivity(), pin->groundSensitivity(), true},
               {pin->hasSupplySensitivity(), pin->supplySensitivity(), false}};
  // Both kinds take the same path: the named terminal is looked up in the top block and set at
  // once if found.
  for (const auto& kind : kinds) {
    if (!kind.given) continue;
    qnName named(defIn.nameSpace, text(kind.name));
    qnTerm* found = qnTerm::find(defIn.topBlock(), named);
    if (found) {
      if (kind.ground)
        term->setGroundSensitivity(static_cast<qnBitTerm*>(found));
      else
        term->setSupplySensitivity(static_cast<qnBitTerm*>(found));
    } else if (kind.ground) {
      // The named terminal may belong to a pin that comes later in the section, so a miss is no
      // error. The name is noted together with this terminal instead.
      defIn.addUnsolvedGndSensitivityToList(named, termName, term);
    } else {
      defIn.addUnsolvedSupplySensitivityToList(named, termName, term);
    }
  }
}

// --- antenna data --------------------------------------------------------------------------

void DefInPin::parseAntenna() {
  // A pin with neither generic areas nor a model leaves the terminal's antenna data untouched.
  if (!pin->hasAPinPartialMetalArea() && !pin->hasAPinPartialMetalSideArea() && !pin->hasAPinDiffArea() &&
      !pin->hasAPinPartialCutArea() && pin->numAntennaModel() == 0)
    return;
  // Model 0 always: the generic areas belong to it even when only models
  // are given.
  qnAntennaData generic(qncOxide1AntennaModel);
  // The terminal's present data is read first, because only the keywords given by this pin are
  // replaced and the record is then stored whole. The model is set again after the read, so the
  // record is stored under the intended one.
  term->getAntennaData(generic, qncOxide1AntennaModel);
  generic.setModel(qncOxide1AntennaModel);
  parseGenericAntenna(generic);
  term->setAntennaData(generic);
  for (int i = 0; i < pin->numAntennaModel(); ++i) {
    const qnAntennaModel model = oxideModel(pin->antennaModel(i)->antennaOxide());
    qnAntennaData record(model);
    term->getAntennaData(record, model);
    record.setModel(model);
    // The generic areas are repeated in each model's record, next to the gate area and ratios that
    // belong to that model alone.
    parseGenericAntenna(record);
    parseModelAntenna(record, static_cast<unsigned>(i));
    term->setAntennaData(record);
  }
}

void DefInPin::parseGenericAntenna(qnAntennaData& record) {
  const char* name = text(pin->pinName());
  qnAntennaAreaArray areas;
  // Each setter runs only when its keyword was given, so values already in the record survive for
  // the others.
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(pin, PartialMetalArea), areas)) record.setPartialMetalArea(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(pin, PartialMetalSideArea), areas))
    record.setPartialMetalSideArea(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(pin, DiffArea), areas)) record.setDiffArea(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(pin, PartialCutArea), areas)) record.setPartialCutArea(areas);
}

void DefInPin::parseModelAntenna(qnAntennaData& record, unsigned index) {
  const defiPinAntennaModel* model = pin->antennaModel(static_cast<int>(index));
  if (!model) return;
  const char* name = text(pin->pinName());
  qnAntennaAreaArray areas;
  // The same rule as for the generic areas, but the values come from the model at this index and
  // not from the pin.
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(model, GateArea), areas)) record.setGateArea(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(model, MaxAreaCar), areas)) record.setMaxAreaRatio(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(model, MaxSideAreaCar), areas)) record.setMaxSideAreaRatio(areas);
  if (antennaAreas(defIn, name, QN_DEF_ANTENNA(model, MaxCutCar), areas)) record.setMaxCutAreaRatio(areas);
}

#undef QN_DEF_ANTENNA

// --- pins and figures ----------------------------------------------------------------------

void DefInPin::parsePorts() {
  // Figures outside any port make one pin of their own, and only if there are some. Each port then
  // makes one pin, even an empty port. A pin with two ports and no direct figures therefore yields
  // two.
  if (pin->hasPlacement() || pin->numLayer() || pin->numPolygons() || pin->numVias()) parseFigures(pin);
  for (int i = 0; i < pin->numPorts(); ++i) parseFigures(pin->pinPort(i));
}

template <class T>
void DefInPin::parseFigures(T* source) {
  // The placement must be read before the figures, since they are moved by the transform it leaves
  // in the member.
  qnPin* target = qnPin::create(term, 0);
  parsePlacement(source, target);
  for (int i = 0; i < source->numLayer(); ++i) parseLayer(source, target, static_cast<unsigned>(i));
  for (int i = 0; i < source->numPolygons(); ++i) parsePolygon(source, target, static_cast<unsigned>(i));
  for (int i = 0; i < source->numVias(); ++i) parseVia(source, target, static_cast<unsigned>(i));
}

template <class T>
void DefInPin::parsePlacement(T* source, qnPin* target) {
  // Reset for each source, so that a port without a placement keeps its coordinates as written and
  // does not pick up the transform of the port before it. In that case the status is not written
  // to the pin.
  placementStatus = 1;
  transform = qnTransform();
  if (!source->hasPlacement()) return;
  if (source->isCover())
    placementStatus = 4;
  else if (source->isFixed())
    placementStatus = 3;
  else if (source->isPlaced())
    placementStatus = 2;
  target->setPlacementStatus(qnPlacementStatusEnum(placementStatus));
  transform = qnTransform(defIn.toDBU(source->placementX(), "PIN"), defIn.toDBU(source->placementY(), "PIN"),
                          qnOrientEnum(LefDefIn::getOrient(source->orient())));
}

template <class T>
void DefInPin::parseLayer(T* source, qnPin* target, unsigned index) {
  const int i = static_cast<int>(index);
  const char* layerName = text(source->layer(i));
  const unsigned layerNum = defIn.getLayerNum(qnString(layerName));
  int xl = 0, yl = 0, xh = 0, yh = 0;
  source->bounds(i, &xl, &yl, &xh, &yh);
  qnPoint a = defIn.toDBU(xl, yl, "PIN LAYER");
  qnPoint b = defIn.toDBU(xh, yh, "PIN LAYER");
  a.transform(transform);
  b.transform(transform);
  // A turn can swap the corners, so the box is ordered again. With R90 the corners (0,0) and
  // (10,20) become (0,0) and (-20,10), and the box runs from (-20,0) to (0,10).
  const qnBox box(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
  qnRect* rect = defIn.createRect(defIn.topBlock(), layerNum, layerName, optionsOf(defIn).purposeNum, box);
  // Without a shape there is nothing to carry spacing, property or pin membership, so this figure
  // is skipped and the next ones go on.
  if (!rect) return;
  finishShape(rect, target, source->hasLayerSpacing(i), source->layerSpacing(i), source->hasLayerDesignRuleWidth(i),
              source->layerDesignRuleWidth(i), source->layerMask(i));
}

template <class T>
void DefInPin::parsePolygon(T* source, qnPin* target, unsigned index) {
  const int i = static_cast<int>(index);
  const defiPointList list = source->getPolygon(i);
  qnPointArray raw;
  for (int k = 0; k < list.numPoints; ++k) raw.append(defIn.toDBU(list.x[k], list.y[k], "PIN POLYGON"));
  qnPointArray points;
  raw.compress(points, true);
  points.transform(transform);
  const char* layerName = text(source->polygonName(i));
  const unsigned layerNum = defIn.getLayerNum(qnString(layerName));
  qnPolygon* polygon = defIn.createPolygon(defIn.topBlock(), layerNum, layerName, optionsOf(defIn).purposeNum, points);
  if (!polygon) return;
  finishShape(polygon, target, source->hasPolygonSpacing(i), source->polygonSpacing(i),
              source->hasPolygonDesignRuleWidth(i), source->polygonDesignRuleWidth(i), source->polygonMask(i));
}

template <class T>
void DefInPin::parseVia(T* source, qnPin* target, unsigned index) {
  const int i = static_cast<int>(index);
  const qnString viaName(text(source->viaName(i)));
  qnPoint point = defIn.toDBU(source->viaPtX(i), source->viaPtY(i), "PIN VIA");
  point.transform(transform);
  qnVia* via = nullptr;
  const qnViaDef* def = qnViaDef::find(defIn.tech, viaName);
  // A custom via is taken from the technology by name. Other names, including those of definitions
  // of another type, are looked up among the generated vias, and a miss there throws.
  if (def && def->getType() == qncCustomViaDefType) {
    via = qnCustomVia::create(defIn.topBlock(), static_cast<const qnCustomViaDef*>(def), qnTransform(point));
  } else {
    // Only vias this translation generated; a standard definition by its
    // own name is not one.
    qnViaParam params;
    const qnStdViaDef* stdDef = defIn.getGenVia(viaName, params);
    if (!stdDef) throw LefDefError(cDefPinViaNotFound, viaName);
    via = qnStdVia::create(defIn.topBlock(), stdDef, qnTransform(point), params);
  }
  parseViaAttrs(via, source->viaTopMask(i), source->viaCutMask(i), source->viaBottomMask(i));
  via->addToPin(target);
}

// The common end for rectangles and polygons. Spacing is converted to database units, whereas the
// design rule width is not.
void DefInPin::finishShape(qnShape* shape, qnPin* target, int hasSpacing, int spacing, int hasWidth, int width,
                           int mask) {
  if (hasSpacing) setSpacing(shape, defIn.toDBU(spacing, "PIN SPACING"));
  // Kept as written: the DEF export writes it back unchanged.
  if (hasWidth) defIn.setProp<qnIntProp>(shape, qnString(kDesignRuleWidthProp), width, 0);
  parseShapeAttrs(shape, mask);
  shape->addToPin(target);
}

void DefInPin::setSpacing(qnShape* shape, int spacing) {
  qnConstraintGroup* group = shape->getConstraintGroup();
  if (!group) return;
  // The spacing becomes a minimum spacing constraint on the shape's own group, for the layer the
  // shape lies on.
  defIn.set<qnIntValue>(group, qnLayerConstraintType(qncMinSpacing), shape->getLayerNum(), spacing,
                        qnArray<ConstraintParam>(), 1, 0);
}

void DefInPin::parseShapeAttrs(qnShape*, int) {}
void DefInPin::parseViaAttrs(qnVia*, int, int, int) {}

}  // namespace qnLefDef
