// PIN statements of a macro: the terminal with its net, the pins of its
// ports, its attributes and its antenna data.
#include "qnLefIn/lefInPin.h"

#include <cstring>
#include <map>
#include <string>

#include "lefiPin.hpp"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInGeom.h"

using namespace Quillon_4;
using namespace LefDefParser;

namespace qnLefDef {

namespace {

// Of these, cPinGeometryNotUpdated and cMustJoinPowerPin are only passed to warn, after which
// reading goes on; the others are thrown and end the pin at that point.
enum LefInPinMsgId : unsigned {
  cIllegalTermName = 50058,
  cMustJoinNotFound = 50059,
  cTaperRuleNotFound = 50060,
  cInvalidNetExpr = 50061,
  cPositiveAntennaSize = 50064,
  cNegativeAntennaMetalArea = 50065,
  cNegativeAntennaMetalLength = 50066,
  cNoAntennaMetalLengthLayer = 50067,
  cNoLayerThickness = 50068,
  cPinGeometryNotUpdated = 50112,
  cMustJoinPowerPin = 50156
};

// The taper group's definition.
constexpr qnUInt4 kTaperGroupDef = 4;

// The text as a name of the space: its kind when it is a scalar or a
// vector-bit name, else the empty kind (an illegal text included).
qnNameTypeEnum classify(const qnNameSpace& ns, const char* text, qnName& name) {
  // A null text is read as the empty string, so callers may pass the parser's pointer unchecked.
  try {
    name.init(ns, text ? text : "");
  } catch (const qnError& e) {
    // Only an illegal name becomes the empty kind; any other qnError goes on to the caller.
    if (e.getMsgId() != qncIllegalName) throw;
    return qncEmptyNameType;
  }
  const qnNameTypeEnum type = name.getType();
  // A name of another kind also comes back as empty although `name` has been filled, so callers
  // must test the returned kind and not the name itself.
  return type == qncScalarNameType || type == qncVectorBitNameType ? type : qncEmptyNameType;
}

// A keyword of the LEF text and the number it stands for.
struct Keyword {
  const char* text;
  int value;
};

// The number of the text (exact), else `other` (no text included).
template <std::size_t N>
int lookUp(const Keyword (&keywords)[N], const char* text, int other) {
  // A null text matches no keyword, so it ends at `other` just as an unknown word does.
  for (const Keyword& k : keywords)
    if (text && std::strcmp(k.text, text) == 0) return k.value;
  return other;
}

// Supply pins differ from the rest in two places: createTerm leaves them on the geometric route
// method, and parseMustJoin merges them instead of linking them.
bool isSupply(int sigType) { return sigType == qncPowerSigType || sigType == qncGroundSigType; }

// "OXIDE2" 1, "OXIDE3" 2, "OXIDE4" 3, any other 0.
qnAntennaModel oxideModel(const char* oxide) {
  static constexpr Keyword kOxides[] = {
      {"OXIDE2", qncOxide2AntennaModel}, {"OXIDE3", qncOxide3AntennaModel}, {"OXIDE4", qncOxide4AntennaModel}};
  return static_cast<qnAntennaModelEnum>(lookUp(kOxides, oxide, qncOxide1AntennaModel));
}

// A value of the reader's antenna lists: getters by index.
template <class Owner>
using ValueAt = double (Owner::*)(int) const;
// The layer getter goes with a ValueAt getter of the same owner; scaled() calls both with the same
// index.
template <class Owner>
using LayerAt = const char* (Owner::*)(int) const;

}  // namespace

LefInPin::LefInPin(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInPin::~LefInPin() = default;

qnBlock* LefInPin::topBlock() const { return lefIn.design->getTopBlock(); }

// Null means either that the name is illegal or that the top block has no such terminal yet. The
// cast relies on classify letting only scalar and vector-bit names through.
qnBitTerm* LefInPin::findTerm(const char* text) const {
  qnName name;
  if (classify(lefIn.lefNameSpace, text, name) == qncEmptyNameType) return nullptr;
  return static_cast<qnBitTerm*>(qnTerm::find(topBlock(), name));
}

// The object is reused from pin to pin, so the per-pin state is cleared first. The order matters:
// createTerm needs the types set by parseUse and parseDirection, and every step after it works on
// the terminal it found or made.
void LefInPin::parse(lefiPin* lefPin) {
  pin = lefPin;
  terminal = nullptr;
  termType = 0;
  sigType = 0;
  merged = 0;
  madeTerm = 0;
  parseUse();
  parseDirection();
  createTerm();
  parseMustJoin();
  // After a merge there is no terminal left, and the steps below would dereference null.
  if (merged) return;
  parsePorts();
  parseShape();
  parseTaperRule();
  parseSensitivity();
  parseNetExpr();
  parseProperties();
  parseAntenna();
}

// --- types -----------------------------------------------------------------------------------

void LefInPin::parseUse() {
  static constexpr Keyword kUses[] = {
      {"POWER", qncPowerSigType}, {"GROUND", qncGroundSigType}, {"CLOCK", qncClockSigType}, {"ANALOG", qncAnalogSigType}};
  // A missing USE and a word outside the table both give a signal pin.
  sigType = pin->hasUse() ? lookUp(kUses, pin->use(), qncSignalSigType) : qncSignalSigType;
}

void LefInPin::parseDirection() {
  // INPUT is not listed because it is the fallback. "OUTPUT TRISTATE" is matched as one string,
  // blank included.
  static constexpr Keyword kDirections[] = {{"OUTPUT", qncOutputTermType},
                                            {"INOUT", qncInputOutputTermType},
                                            {"FEEDTHRU", qncFeedthruTermType},
                                            {"OUTPUT TRISTATE", qncTristateTermType}};
  termType = pin->hasDirection() ? lookUp(kDirections, pin->direction(), qncInputTermType) : qncInputTermType;
}

// --- terminal and net ------------------------------------------------------------------------

void LefInPin::createTerm() {
  // Finds the pin's terminal or makes it together with its net, and leaves the name and its kind
  // in pinName and pinNameType for getNet.
  qnBlock* top = topBlock();
  qnRouteMethod routeMethod = qncGeometricRouteMethod;
  if (!isSupply(sigType)) {
    top->setVisibleToModule();
    routeMethod = qncConnectivityRouteMethod;
  }
  pinNameType = classify(lefIn.lefNameSpace, pin->name(), pinName);
  // No later step may act on the terminal of another pin.
  terminal = nullptr;
  madeTerm = 0;
  if (pinNameType == qncEmptyNameType) throw LefDefError(cIllegalTermName, pin->name());
  // A terminal that already exists keeps its net, and the USE of this pin does not reach that
  // net's signal type.
  if (qnTerm* found = qnTerm::find(top, pinName)) {
    terminal = static_cast<qnBitTerm*>(found);
    // Outside append mode the found terminal stays as it is. Appending updates it, but its
    // direction only when the pin states one; otherwise the INPUT default would overwrite the
    // stored direction.
    if (lefIn.design->getMode() != 'a') return;
    if (pin->hasDirection()) terminal->setTermType(qnTermType(static_cast<qnTermTypeEnum>(termType)));
    terminal->setRouteMethod(routeMethod);
    return;
  }
  // The visibility is chosen once and given to both the terminal and a net made for it, so a
  // must-join pin is kept out of the module on both.
  const qnBlockDomainVisibility visibility = pin->hasMustjoin() ? qncExcludeFromModule : qncInheritFromTopBlock;
  const qnTermType type(static_cast<qnTermTypeEnum>(termType));
  qnNet* net = getNet(visibility);
  if (pinNameType == qncScalarNameType)
    terminal = qnScalarTerm::create(net, qnScalarName(pinName), type, visibility);
  else
    terminal = qnBusTermBit::create(net, qnVectorBitName(pinName), type, visibility);
  // Tells parseMustJoin that this PIN made the terminal, the one case in which it may destroy it.
  madeTerm = 1;
  terminal->setRouteMethod(routeMethod);
}

// Returns the net of the pin's own name, creating it when absent. The signal type and visibility
// apply only to a new net; a found one is returned unchanged.
qnNet* LefInPin::getNet(qnBlockDomainVisibility visibility) {
  qnBlock* top = topBlock();
  const qnSigType type(static_cast<qnSigTypeEnum>(sigType));
  if (pinNameType == qncScalarNameType) {
    const qnScalarName name(pinName);
    if (qnScalarNet* net = qnScalarNet::find(top, name)) return net;
    return qnScalarNet::create(top, name, type, false, visibility);
  }
  if (pinNameType == qncVectorBitNameType) {
    const qnVectorBitName name(pinName);
    if (qnNet* net = qnNet::find(top, name)) return net;
    return qnBusNetBit::create(top, name, type, false, visibility);
  }
  return nullptr;
}

// --- must-join and ports ---------------------------------------------------------------------

void LefInPin::parseMustJoin() {
  // Runs after createTerm, since it either links the new terminal or gives its ports away. The pin
  // named by MUSTJOIN must already have a terminal, so it has to come earlier in the macro or be
  // stored in the design.
  merged = 0;
  if (!pin->hasMustjoin()) return;
  qnBitTerm* mustJoin = findTerm(pin->mustjoin());
  if (!mustJoin) throw LefDefError(cMustJoinNotFound, pin->name(), pin->mustjoin());
  // A pin that is not a supply keeps its own terminal and ports and only records the link.
  if (!isSupply(sigType)) {
    terminal->setMustJoin(mustJoin);
    return;
  }
  // A supply pin naming itself has nothing to merge, so it is read on as an ordinary pin.
  if (mustJoin == terminal) return;
  lefIn.warn(LefDefError(cMustJoinPowerPin, pin->name(), pin->mustjoin()));
  // For example, a POWER pin VDD1 with MUSTJOIN VDD hands its ports to VDD, loses the terminal
  // just made for it, and parse stops there; its shape, properties and antenna data are not read.
  merged = 1;
  // Appending, the ports were merged by the read that made the design:
  // merging them again would give the terminal each figure twice.
  addPorts(mustJoin);
  // A terminal an earlier PIN of the name made keeps its pins: destroying
  // it would leave their figures loose.
  if (madeTerm) terminal->destroy();
  terminal = nullptr;
}

// True means the ports must be skipped: the design is being appended to and the terminal has pins
// that were there before this read. Besides answering, it warns, so it should be called once per
// set of ports.
bool LefInPin::appendsToPins(const qnBitTerm* term) {
  if (pin->numPorts() == 0 || lefIn.design->getMode() != 'a' || term->getPins().isEmpty()) return false;
  // Pins this read made are not stored geometry being redefined.
  if (lefIn.macroPinnedTerms.count(term)) return false;
  qnString cell;
  lefIn.design->getCellName(lefIn.lefNameSpace, cell);
  lefIn.warn(LefDefError(cPinGeometryNotUpdated, cell));
  return true;
}

void LefInPin::parsePorts() { addPorts(terminal); }

// The owner is the pin's own terminal, or the must-join target when a supply pin is merged.
void LefInPin::addPorts(qnBitTerm* owner) {
  if (pin->numPorts() == 0 || appendsToPins(owner)) return;
  // Marked before the ports are read: the figures of a port read before a
  // refused one are moved with the macro too.
  lefIn.macroHasGeometry = 1;
  // Lets later ports reach the same terminal. When appending, if PIN VDD adds pins and VDD1 then
  // merges into it, appendsToPins finds VDD in this set and does not take the new pins for stored
  // ones. Other modes never consult the set.
  if (lefIn.design->getMode() == 'a') lefIn.macroPinnedTerms.insert(owner);
  // Each PORT gets a qnPin of its own, which the geometry reader fills.
  for (int i = 0; i < pin->numPorts(); ++i) lefIn.getLefInGeomPin()->parse(pin->port(i), qnPin::create(owner, 0));
}

// --- attributes ------------------------------------------------------------------------------

void LefInPin::parseShape() {
  static constexpr Keyword kShapes[] = {
      {"ABUTMENT", qncAbutmentPinConnectMethod}, {"RING", qncRingPinConnectMethod}, {"FEEDTHRU", qncFeedthruPinConnectMethod}};
  // Another shape sets nothing.
  const int method = pin->hasShape() ? lookUp(kShapes, pin->shape(), -1) : -1;
  // The -1 marks a missing or unknown shape, so the terminal keeps the connect method it has.
  if (method >= 0) terminal->setPinConnectMethod(qnPinConnectMethod(static_cast<qnPinConnectMethodEnum>(method)));
}

// The rule must already exist as a constraint group of the technology, so its NONDEFAULTRULE has
// to be read before the macro.
void LefInPin::parseTaperRule() {
  if (!pin->hasTaperRule()) return;
  qnConstraintGroup* rule = qnConstraintGroup::find(lefIn.tech, qnString(pin->taperRule()));
  if (!rule) throw LefDefError(cTaperRuleNotFound, pin->name(), pin->taperRule());
  qnConstraintGroup* target = nullptr;
  // Above data model 3 the terminal has a taper group of its own, reused when present. Up to 3 the
  // rule goes into the group of the terminal's net, and so is not confined to this pin.
  if (lefIn.inOptions()->dataModel > 3) {
    const qnConstraintGroupDef* def = qnConstraintGroupDef::get(kTaperGroupDef);
    target = qnConstraintGroup::find(def, terminal);
    if (!target) target = qnConstraintGroup::create(def, terminal, false, qncAndGroupOperator);
  } else {
    target = terminal->getNet(0)->getConstraintGroup();
  }
  qnConstraintGroupMem::create(target, rule, 0);
}

void LefInPin::parseSensitivity() {
  // The names are looked up among the terminals that exist at this moment; findTerm yields null
  // for one not found, and that null is what gets passed.
  if (pin->hasSupplySensitivity()) terminal->setSupplySensitivity(findTerm(pin->supplySensitivity()));
  if (pin->hasGroundSensitivity()) terminal->setGroundSensitivity(findTerm(pin->groundSensitivity()));
}

// The text is split at its first blank: "power VDD" gives blank = 5, the property name "power" and
// the default net name "VDD".
void LefInPin::parseNetExpr() {
  if (!pin->hasNetExpr()) return;
  const std::string text(pin->netExpr());
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) throw LefDefError(cInvalidNetExpr, pin->name(), pin->netExpr());
  qnName parsed;
  qnSimpleName defaultName;
  // A default that is not a legal scalar or vector-bit name leaves defaultName empty, and the
  // definition is still created.
  if (classify(lefIn.lefNameSpace, text.c_str() + blank + 1, parsed) != qncEmptyNameType)
    defaultName = qnSimpleName(parsed);
  qnTermConnectDef::create(terminal, qnAssignmentDef(qnString(text.substr(0, blank).c_str()), defaultName));
}

void LefInPin::parseProperties() {
  // One map serves all properties of this pin and starts empty for the next, so nothing collected
  // in it crosses pins.
  std::map<std::string, std::string> joined;
  for (int i = 0; i < pin->numProperties(); ++i) {
    const LefDefProp* def = lefIn.getProp(qnString(pin->propName(i)), cPinObjectType);
    lefIn.createProp(def, terminal, qnString(pin->propValue(i)), joined, 0);
  }
}

// --- antenna data ----------------------------------------------------------------------------

void LefInPin::parseAntenna() {
  // The two groups of statements exclude each other: if one of these three is present, the partial
  // areas and antenna models of the same pin are not read.
  if (pin->hasAntennaSize() || pin->hasAntennaMetalArea() || pin->hasAntennaMetalLength())
    parseAntenna53();
  else if (pin->hasAntennaPartialMetalArea() || pin->hasAntennaPartialMetalSideArea() || pin->hasAntennaDiffArea() ||
           pin->hasAntennaPartialCutArea() || pin->hasAntennaModel())
    parseAntenna54();
}

namespace {

// The layer number of an antenna entry: the named layer's (a missing one
// throws 50024), else all layers.
qnUInt4 entryLayer(LefIn& in, const char* layer) {
  // Both a null and an empty layer name mean that the value holds for all layers.
  return layer && *layer ? in.getLayerNum(qnString(layer)) : qnAntennaArea::allLayers;
}

// One reader list scaled: false for an empty list, which leaves its array
// as it was.
template <class Owner>
bool scaled(LefIn& in, const Owner& owner, int count, ValueAt<Owner> value, LayerAt<Owner> layer,
            const char* statement, qnAntennaAreaArray& out) {
  if (count <= 0) return false;
  // Callers reuse one array for several lists, so the entries of the previous list must go first.
  out = qnAntennaAreaArray();
  for (int i = 0; i < count; ++i)
    out.append(qnAntennaArea(in.uuToDBUArea64((owner.*value)(i), statement), entryLayer(in, (owner.*layer)(i))));
  out.compress();
  return true;
}

// THICKNESS times the length in database units; a negative thickness or a
// product beyond 64 bits is refused with both factors.
qnUInt8 sideArea(const LefIn& in, double length, int thickness) {
  // With 1000 units per micron, a length of 2 microns and a thickness of 500 units give 2000 * 500
  // = 1000000.
  const qnUInt8 units = in.uuToDBU64(length, "ANTENNAMETALLENGTH");
  qnUInt8 area = 0;
  // The sign is tested before the cast, which would turn a negative thickness into a huge unsigned
  // factor.
  if (thickness < 0 || __builtin_mul_overflow(units, static_cast<qnUInt8>(thickness), &area)) {
    qnString text;
    text.format("THICKNESS %d database units times ANTENNAMETALLENGTH %g microns", thickness, length);
    throw qnError(qncInvalidArgument, text);
  }
  return area;
}

}  // namespace

void LefInPin::parseAntenna53() {
  qnAntennaAreaArray gate, diff, metal, side;
  for (int i = 0; i < pin->numAntennaSize(); ++i) {
    const double v = pin->antennaSize(i);
    const qnUInt4 layer = entryLayer(lefIn, pin->antennaSizeLayer(i));
    // The sign selects the list: 2.5 is a gate area, -2.5 a diffusion area of 2.5, and 0 also
    // counts as diffusion.
    if (v > 0) {
      // The check asks the terminal and not termType, because a found terminal may have kept a
      // direction other than this pin's text.
      if (terminal->getTermType() != qncInputTermType) throw LefDefError(cPositiveAntennaSize, pin->name());
      gate.append(qnAntennaArea(lefIn.uuToDBUArea64(v, "ANTENNASIZE"), layer));
    } else {
      diff.append(qnAntennaArea(lefIn.uuToDBUArea64(-v, "ANTENNASIZE"), layer));
    }
  }
  for (int i = 0; i < pin->numAntennaMetalArea(); ++i) {
    const double v = pin->antennaMetalArea(i);
    if (v < 0) throw LefDefError(cNegativeAntennaMetalArea, pin->name());
    metal.append(qnAntennaArea(lefIn.uuToDBUArea64(v, "ANTENNAMETALAREA"), entryLayer(lefIn, pin->antennaMetalAreaLayer(i))));
  }
  for (int i = 0; i < pin->numAntennaMetalLength(); ++i) {
    const double v = pin->antennaMetalLength(i);
    if (v < 0) throw LefDefError(cNegativeAntennaMetalLength, pin->name());
    const char* layerName = pin->antennaMetalLengthLayer(i);
    // Unlike the areas, a length cannot stand for all layers, since the thickness it is multiplied
    // by comes from one layer.
    if (!layerName || !*layerName) throw LefDefError(cNoAntennaMetalLengthLayer, pin->name());
    qnPhysicalLayer* layer = lefIn.getLayer(qnString(layerName));
    const qnProp* thickness = qnProp::find(layer, "THICKNESS");
    // A THICKNESS of another type is reported and then treated as missing, so the pin still ends
    // with cNoLayerThickness. The cast to qnIntProp below depends on this test.
    if (thickness && thickness->getType() != qncIntPropType) {
      lefIn.warn(LefDefError(cInvalidPropType, "THICKNESS", qnType(qncIntPropType).getName(),
                             thickness->getType().getName()));
      thickness = nullptr;
    }
    if (!thickness) throw LefDefError(cNoLayerThickness, pin->name(), layerName);
    side.append(qnAntennaArea(sideArea(lefIn, v, static_cast<const qnIntProp*>(thickness)->getValue()),
                              layer->getNumber()));
  }
  // Built from nothing instead of from the terminal's stored data, and all four lists are set even
  // when empty; parseAntenna54 by contrast starts from what is stored.
  qnAntennaData data(qncOxide1AntennaModel);
  data.setGateArea(gate);
  data.setDiffArea(diff);
  data.setPartialMetalArea(metal);
  data.setPartialMetalSideArea(side);
  terminal->setAntennaData(data);
}

void LefInPin::parseAntenna54() {
  qnAntennaData first(qncOxide1AntennaModel);
  // Remembers whether the terminal had data for the first oxide before this pin stores any; the
  // loop below needs the earlier state.
  const bool hadFirst = terminal->getAntennaData(first, qncOxide1AntennaModel);
  parseAntennaGeneric(first);
  terminal->setAntennaData(first);
  for (int i = 0; i < pin->numAntennaModel(); ++i) {
    const lefiPinAntennaModel* model = pin->antennaModel(i);
    if (!model) continue;
    const qnAntennaModel number = oxideModel(model->antennaOxide());
    qnAntennaData data(number);
    // Starting from the stored data keeps the lists this pin does not mention. For the first oxide
    // that includes the generic lists stored just above.
    terminal->getAntennaData(data, number);
    data.setModel(number);
    // On a terminal without earlier first-oxide data, the first model also receives the pin's
    // generic lists. If the models are OXIDE2 and OXIDE3, the partial areas land in oxide 1 and 2,
    // while OXIDE3 gets only its own lists.
    if (i == 0 && !hadFirst) parseAntennaGeneric(data);
    parseAntennaModel(data, static_cast<unsigned>(i));
    terminal->setAntennaData(data);
  }
}

// Takes the lists that belong to the pin and not to one oxide model. Where the pin has no such
// statement, scaled returns false and the list already in data stays.
void LefInPin::parseAntennaGeneric(qnAntennaData& data) {
  const lefiPin& p = *pin;
  qnAntennaAreaArray array;
  if (scaled(lefIn, p, p.numAntennaPartialMetalArea(), &lefiPin::antennaPartialMetalArea,
             &lefiPin::antennaPartialMetalAreaLayer, "ANTENNAPARTIALMETALAREA", array))
    data.setPartialMetalArea(array);
  if (scaled(lefIn, p, p.numAntennaPartialMetalSideArea(), &lefiPin::antennaPartialMetalSideArea,
             &lefiPin::antennaPartialMetalSideAreaLayer, "ANTENNAPARTIALMETALSIDEAREA", array))
    data.setPartialMetalSideArea(array);
  if (scaled(lefIn, p, p.numAntennaDiffArea(), &lefiPin::antennaDiffArea, &lefiPin::antennaDiffAreaLayer,
             "ANTENNADIFFAREA", array))
    data.setDiffArea(array);
  if (scaled(lefIn, p, p.numAntennaPartialCutArea(), &lefiPin::antennaPartialCutArea,
             &lefiPin::antennaPartialCutAreaLayer, "ANTENNAPARTIALCUTAREA", array))
    data.setPartialCutArea(array);
}

// Adds the lists of one model entry, the gate areas and the maximum ratios, on top of what
// parseAntenna54 has put into data; a list the entry lacks is left alone.
void LefInPin::parseAntennaModel(qnAntennaData& data, unsigned index) {
  const lefiPinAntennaModel* model = pin->antennaModel(static_cast<int>(index));
  if (!model) return;
  const lefiPinAntennaModel& m = *model;
  qnAntennaAreaArray array;
  if (scaled(lefIn, m, m.numAntennaGateArea(), &lefiPinAntennaModel::antennaGateArea,
             &lefiPinAntennaModel::antennaGateAreaLayer, "ANTENNAGATEAREA", array))
    data.setGateArea(array);
  if (scaled(lefIn, m, m.numAntennaMaxAreaCar(), &lefiPinAntennaModel::antennaMaxAreaCar,
             &lefiPinAntennaModel::antennaMaxAreaCarLayer, "ANTENNAMAXAREACAR", array))
    data.setMaxAreaRatio(array);
  if (scaled(lefIn, m, m.numAntennaMaxSideAreaCar(), &lefiPinAntennaModel::antennaMaxSideAreaCar,
             &lefiPinAntennaModel::antennaMaxSideAreaCarLayer, "ANTENNAMAXSIDEAREACAR", array))
    data.setMaxSideAreaRatio(array);
  if (scaled(lefIn, m, m.numAntennaMaxCutCar(), &lefiPinAntennaModel::antennaMaxCutCar,
             &lefiPinAntennaModel::antennaMaxCutCarLayer, "ANTENNAMAXCUTCAR", array))
    data.setMaxCutAreaRatio(array);
}

}  // namespace qnLefDef
