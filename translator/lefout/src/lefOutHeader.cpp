// The statements of the library as a whole: VERSION to DIVIDERCHAR, UNITS,
// MANUFACTURINGGRID, USEMINSPACING, CLEARANCEMEASURE, the antenna sizes,
// MAXVIASTACK and the closing END LIBRARY. Values the database has no place
// for come from the technology's legacy store, with fixed defaults.
#include "qnLefOut/lefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes the statements that concern the LEF library as a whole. Many values are looked up by name
// in the technology's legacy store, with a local variable that starts at the default and is
// replaced when something is stored; others come from the layers, the clearance measure or the
// foundry constraints. Several statements are left out when the value is the default or the output
// version does not take them. Each method prints only its own part, so the order of the statements
// is the order of the calls.
constexpr char kDefaultBusChars[] = "[]";
constexpr char kDefaultDivider[] = "/";

// The UNITS lines in the order written; a null name stands for the
// technology's database units.
struct UnitLine {
  const char* legacyName;
  unsigned defaultValue;
  const char* keywords;
};
constexpr UnitLine kUnitLines[] = {
    {"TIME_UNIT", 1000, "TIME NANOSECONDS"},     {"CAPACITANCE_UNIT", 1000000, "CAPACITANCE PICOFARADS"},
    {"RESISTANCE_UNIT", 10000, "RESISTANCE OHMS"}, {"POWER_UNIT", 10000, "POWER MILLIWATTS"},
    {"CURRENT_UNIT", 10000, "CURRENT MILLIAMPS"},  {"VOLTAGE_UNIT", 1000, "VOLTAGE VOLTS"},
    {nullptr, 100, "DATABASE MICRONS"},            {"FREQUENCY_UNIT", 1000, "FREQUENCY MEGAHERTZ"},
};

constexpr const char* kAntennaSizes[] = {"ANTENNAINPUTGATEAREA", "ANTENNAOUTPUTDIFFAREA", "ANTENNAINOUTDIFFAREA"};

}  // namespace

qnString LefOut::getBusChars() {
  qnString chars(kDefaultBusChars);
  // Anything but two characters would make BUSBITCHARS unreadable.
  if (getLegacyProp<qnStringProp, qnString>("BUSCHAR", chars) && chars.getLength() != 2) chars = kDefaultBusChars;
  return chars;
}

// DIVIDERCHAR takes one character, so a stored text of another length, the empty one included,
// falls back to the slash.
qnString LefOut::getDivider() {
  qnString divider(kDefaultDivider);
  if (getLegacyProp<qnStringProp, qnString>("DIVIDER", divider) && divider.getLength() != 1)
    divider = kDefaultDivider;
  return divider;
}

void LefOut::writeVersion() { output("VERSION %s ;\n", LefDefVersion::getName(getVersion())); }

void LefOut::writeCaseSensitive() {
  if (getVersion() <= cLefDefVersion55) output("NAMESCASESENSITIVE ON ;\n");
}

void LefOut::writeWireExtension() {
  bool on = false;
  // The return value tells whether the property exists and the variable tells what it holds. Both
  // are needed: a stored false prints nothing, just like a missing property.
  if (getLegacyProp<qnBooleanProp, bool>("NOWIREEXTENSIONATPIN", on) && on) output("NOWIREEXTENSIONATPIN ON ;\n");
}

void LefOut::writeBusBitChars() { output("BUSBITCHARS \"%s\" ;\n", static_cast<const char*>(getBusChars())); }

void LefOut::writeDividerChar() { output("DIVIDERCHAR \"%s\" ;\n\n", static_cast<const char*>(getDivider())); }

void LefOut::writeUnits() {
  constexpr unsigned numLines = sizeof kUnitLines / sizeof kUnitLines[0];
  // The values are gathered before anything is printed, because the UNITS line may only be opened
  // once it is known that at least one line will follow.
  unsigned values[numLines];
  bool anyOther = false;
  for (unsigned i = 0; i < numLines; ++i) {
    values[i] = kUnitLines[i].defaultValue;
    if (kUnitLines[i].legacyName)
      getLegacyProp<qnIntProp, unsigned>(kUnitLines[i].legacyName, values[i]);
    else
      values[i] = dbuPerUU;
    // With 1000 database units per micron and no legacy units stored, only the database line
    // differs from its default of 100, so the block holds the single line DATABASE MICRONS 1000.
    anyOther = anyOther || values[i] != kUnitLines[i].defaultValue;
  }
  if (!anyOther) return;
  output("UNITS\n");
  incIndent();
  for (unsigned i = 0; i < numLines; ++i)
    if (values[i] != kUnitLines[i].defaultValue) output("%s %u ;\n", kUnitLines[i].keywords, values[i]);
  decIndent();
  output("END UNITS\n");
}

void LefOut::writeManufGrid() {
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType) continue;
    const auto* layer = static_cast<const qnPhysicalLayer*>(l);
    // LEF has one manufacturing grid for the whole library, so the first metal layer with a grid
    // other than 0 supplies it and the walk ends there. Without such a layer no statement is
    // written.
    if (layer->getMaterial() != qncMetalMaterial || layer->getManufacturingGrid() == 0) continue;
    output("MANUFACTURINGGRID %s ;\n", uu(layer->getManufacturingGrid()).c_str());
    return;
  }
}

void LefOut::writeUseMinSpacing() {
  bool on = false;
  if (getVersion() <= cLefDefVersion55 && getLegacyProp<qnBooleanProp, bool>("USEMINSPACING PIN", on) && on)
    output("USEMINSPACING PIN ON ;\n");
  // The variable is used again with the opposite default, since obstructions use minimum spacing
  // unless told otherwise. Setting it also clears what the PIN lookup left behind. Only a stored
  // false is printed.
  on = true;
  if (getLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", on) && !on) output("USEMINSPACING OBS OFF ;\n");
}

void LefOut::writeClearanceMeasure() {
  if (tech->getClearanceMeasure() == qncMaxXYClearanceMeasure) output("CLEARANCEMEASURE MAXXY ;\n");
}

void LefOut::writePropDef() { writePropDefs(); }

void LefOut::writeAntennaSize() {
  for (const char* name : kAntennaSizes) {
    double size = 0;
    // The stored value, without unit conversion.
    if (getLegacyProp<qnDoubleProp, double>(name, size) && size > 0.0)
      output("%s %s ;\n", name, LefDefNumber::g(size, LefDefNumber::cG11).c_str());
  }
}

void LefOut::writeMaxViaStack() {
  const qnSimpleConstraint* c =
      qnSimpleConstraint::find(getFoundryRules(), qnSimpleConstraintDef::get(qncMaxViaStack), 1);
  // These tests come before the first word is printed, because the statement is put together in
  // pieces and could not be taken back once begun.
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != qncIntValueType) return;
  output("MAXVIASTACK %d", static_cast<const qnIntValue*>(c->getValue())->get());
  // The layer number of a parameter that holds a layer.
  const auto layerOf = [&](qnUInt4 type, qnUInt4& number) {
    const qnConstraintParam* p = findParam(c, qnConstraintParamDef::get(type));
    if (!p || !p->getValue() || p->getValue()->getType() != qncLayerValueType) return false;
    number = static_cast<const qnLayerValue*>(p->getValue())->get();
    return true;
  };
  qnUInt4 bottomNum = 0;
  qnUInt4 topNum = 0;
  // RANGE needs both ends. If a parameter is missing, or one of the layers is unknown or not
  // valid, the range is dropped as a whole and the statement ends after its count.
  if (layerOf(qncBottomLayer, bottomNum) && layerOf(qncTopLayer, topNum)) {
    qnPhysicalLayer* bottom = getLayer(bottomNum);
    qnPhysicalLayer* top = getLayer(topNum);
    if (bottom && top && isValidLayer(bottom) && isValidLayer(top))
      outNoIndent(" RANGE %s %s", static_cast<const char*>(bottom->getName()),
                  static_cast<const char*>(top->getName()));
  }
  outNoIndent(" ;\n");
}

void LefOut::writeEnd() { output("END LIBRARY\n"); }

}  // namespace qnLefDef
