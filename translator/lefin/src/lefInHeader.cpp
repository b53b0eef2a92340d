// The technology set-up of each file, the header statements of LEF (VERSION,
// NAMESCASESENSITIVE, NOWIREEXTENSIONATPIN, BUSBITCHARS, DIVIDERCHAR, UNITS,
// MANUFACTURINGGRID, CLEARANCEMEASURE, USEMINSPACING, PROPERTYDEFINITIONS,
// the antenna sizes) and the small services the layer and via imports call.
#include <cstring>
#include <memory>

#include "lefInNumber.h"
#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInDBUnit.h"
#include "qnLibMgr.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Opens or creates the technology for a LEF file and applies the file's header statements to it.
// The set-up has to run first, because the statement methods read the technology, the database
// units and the legacy properties it prepares. Most statements end as legacy properties; the bus
// and divider characters also change the name space used for the run, and grid and clearance
// measure go straight into the technology where its mode allows. The layer and via services
// collect lists without duplicates, which the end of the file stores as constraints.
constexpr char kLegacyName[] = "LEF Legacy";

// The UNITS kinds stored as integer legacy values, in the order stored.
struct UnitKind {
  // Pointers to the reader's members let parseUnits treat the kinds in loops; has tells whether
  // the statement gave the kind, and value may only matter when it did.
  int (lefiUnits::*has)() const;
  double (lefiUnits::*value)() const;
  const char* legacyName;
  const char* statement;
};
constexpr UnitKind kUnitKinds[] = {
    {&lefiUnits::hasTime, &lefiUnits::time, "TIME_UNIT", "UNITS TIME NANOSECONDS"},
    {&lefiUnits::hasCapacitance, &lefiUnits::capacitance, "CAPACITANCE_UNIT", "UNITS CAPACITANCE PICOFARADS"},
    {&lefiUnits::hasResistance, &lefiUnits::resistance, "RESISTANCE_UNIT", "UNITS RESISTANCE OHMS"},
    {&lefiUnits::hasPower, &lefiUnits::power, "POWER_UNIT", "UNITS POWER MILLIWATTS"},
    {&lefiUnits::hasCurrent, &lefiUnits::current, "CURRENT_UNIT", "UNITS CURRENT MILLIAMPS"},
    {&lefiUnits::hasVoltage, &lefiUnits::voltage, "VOLTAGE_UNIT", "UNITS VOLTAGE VOLTS"},
    {&lefiUnits::hasFrequency, &lefiUnits::frequency, "FREQUENCY_UNIT", "UNITS FREQUENCY MEGAHERTZ"},
};
// Sizes the value array in parseUnits, so a new row in the table needs no change there.
constexpr unsigned kNumUnitKinds = sizeof kUnitKinds / sizeof kUnitKinds[0];

// Owner kinds of property definitions by the reader's keyword; other kinds
// are not imported.
struct PropOwner {
  const char* keyword;
  LefDefObjectTypeEnum type;
};
// Keywords are compared exactly, so the case matters.
constexpr PropOwner kPropOwners[] = {
    {"library", cLibraryObjectType}, {"layer", cLayerObjectType},
    {"via", cViaObjectType},         {"viarule", cViaRuleObjectType},
    {"nondefaultrule", cNonDefaultRuleObjectType},
    {"macro", cMacroObjectType},     {"pin", cPinObjectType},
};

// Keeps null texts of the reader away from strcmp and strlen, which must not be given one.
const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// --- technology set-up -----------------------------------------------------------------------

void LefIn::initTechDB() {
  // The base step comes first because the lines below work on tech.
  LefDefIn::initTechDB();
  dbUnits = getLefInDBUnit()->onInitTechLib(tech);
  // A default grid of 1 is set only where no connected technology has one; a MANUFACTURINGGRID
  // statement can replace it later.
  if (mayChangeTechAttributes() && !isManufGridSet()) tech->setDefaultManufacturingGrid(1);
  // The pointers of the file before must not survive: getDefaultRules returns its cached group
  // without looking again.
  defaultRules = nullptr;
  legacyProp = nullptr;
  if (qnProp* legacy = qnProp::find(tech, kLegacyName, 0)) {
    // A property of that name but another type is left alone, and legacyProp stays null after the
    // warning.
    if (legacy->getType() == qncHierPropType)
      legacyProp = static_cast<qnHierProp*>(legacy);
    else
      warn(LefDefError(cInvalidPropType, kLegacyName, "qncHierPropType", legacy->getType().getName()));
  }
  // A stored name counts as the first overlap layer, so setOverlapLayer files a name from this run
  // as an alias, and obstructions match both.
  getLegacyProp<qnStringProp, qnString>("OVERLAPLAYER", overlapLayerName);
  if (lefInOptions()->labelPins) initLabelLayer();
}

void LefIn::initLabelLayer() {
  const LefInOptions* o = lefInOptions();
  // A height of 0 stays open until parseUnits, which sets it to one micron.
  labelTextHeight = o->labelHeight;
  const qnLayer* layer = qnLayer::find(tech, o->labelLayerName);
  // Only a missing layer needs a change, so a technology that may not change still gets labels
  // when it already has the layer.
  if (!layer && !isValidDB(tech)) {
    // A technology that may not change gets no label layer: reported once,
    // and the run goes on without labels.
    const qnString libName = techLibName(tech);
    errorOnce(LefDefError(cReadOnlyTechNotChangeable, qnString("LAYER ") + o->labelLayerName, libName),
              libName + " " + o->labelLayerName);
    // This value is what switches createLabel off.
    labelLayerNum = cNoNumber;
    return;
  }
  if (!layer)
    layer = qnPhysicalLayer::create(tech, o->labelLayerName, getNewLayerNum(o->labelLayerName), qncOtherMaterial,
                                    qnPhysicalLayer::noMaskNumber);
  labelLayerNum = layer->getNumber();
}

void LefIn::initTechDBLocal() {
  // Append mode needs the test with 0 to succeed as well; a technology found only by the test with
  // 1 is opened for reading.
  if (qnTech::exists(lib, 1))
    tech = qnTech::open(lib, qnTech::exists(lib, 0) ? 'a' : 'r');
  else
    tech = qnTech::create(lib);
  if (!tech) throw LefDefError(cTechNotFound, nativeName(options->libName));
}

void LefIn::initTechDBAttached() {
  const LefInOptions* o = lefInOptions();
  qnLib* techLib = qnLib::find(o->techLibName);
  if (!techLib) techLib = qnUtil::LibMgr::create(o->techLibName, o->techLibPath, o->techLibMgrOptions);
  qnString libPath, techLibPath;
  lib->getFullPath(libPath);
  techLib->getFullPath(techLibPath);
  // Compares the places on disk, so two library names for one directory are caught too, before a
  // technology is created or attached.
  if (qnFSComponent::isSameDiskFile(libPath, techLibPath)) throw LefDefError(cPathOfTechLibIsSameAsPathOfLib);
  // An existing technology of the other library is opened for reading only, so grid and clearance
  // statements then leave it unchanged.
  tech = qnTech::exists(techLib, 1) ? qnTech::open(techLib, 'r') : qnTech::create(techLib);
  if (!tech) throw LefDefError(cTechNotFound, nativeName(o->techLibName));
  if (!(o->libName == o->techLibName)) qnTech::attach(lib, o->techLibName);
}

bool LefIn::mayChangeTechAttributes() const {
  const char mode = tech->getMode();
  // Write mode is enough by itself; append mode also needs the overwrite option, and missing
  // options count as no overwrite.
  return mode == 'w' || (mode == 'a' && options && lefInOptions()->overwrite);
}

// --- services --------------------------------------------------------------------------------

void LefIn::addLayer(unsigned layerNum) {
  // Keeps the order of first appearance. The list may already hold the layers stored in the
  // default rules, which initConstraints loads, so reading a library again adds no second entry.
  if (!routingLayers.contains(layerNum)) routingLayers.append(layerNum);
}

void LefIn::addViaDef(const qnViaTopology& topology) {
  if (!defaultViaTopologies.contains(topology)) defaultViaTopologies.append(topology);
}

unsigned LefIn::getNewLayerNum(const qnString& name) {
  unsigned number = cNoNumber;
  // The layer map has priority. An entry that maps to cNoNumber is treated like a missing one.
  if (!lefInOptions()->layerMap.find(name, number) || number == cNoNumber) number = getNextFreeLayerNum();
  return number;
}

unsigned LefIn::getNextFreeLayerNum() {
  // The map is walked once per run, not per candidate.
  if (!mapLayerNumsReady) {
    mapLayerNums.clear();
    for (const auto& entry : lefInOptions()->layerMap) mapLayerNums.insert(entry.value);
    mapLayerNumsReady = true;
  }
  // The candidates are 0 to 127 and then 256 upwards. A number the map reserves is passed over
  // even when its layer does not exist yet, so that layer can still get it: with layers 0 and 1
  // present and 2 in the map, the result is 3.
  for (unsigned n = 0; n != cNoNumber; n = n == 127 ? 256 : n + 1)
    if (!qnLayer::find(tech, n) && !mapLayerNums.count(n)) return n;
  // Reached only when no candidate is left; callers get the same value that marks no number.
  return cNoNumber;
}

// Asks the referenced technologies, then those from getUsedIn, then this one. Headers without a
// bound technology are skipped.
int LefIn::isManufGridSet() {
  qnIter<qnTechHeader> refs(tech->getTechHeaders());
  while (const qnTechHeader* h = refs.getNext())
    if (const qnTech* ref = h->getRefTech(); ref && ref->isDefaultManufacturingGridSet()) return 1;
  qnIter<qnTechHeader> users(tech->getUsedIn());
  while (const qnTechHeader* h = users.getNext())
    if (const qnTech* user = h->getRefTech(); user && user->isDefaultManufacturingGridSet()) return 1;
  return tech->isDefaultManufacturingGridSet() ? 1 : 0;
}

// --- header statements -----------------------------------------------------------------------

void LefIn::parseVersion(double version) { lefVersion = version; }

// The reader stays case-sensitive either way.
void LefIn::parseCaseSensitive(int on) {
  if (!on) throw LefDefError(cCaseInsensitiveNames);
}

void LefIn::parseWireExtension(const char* text) {
  // Only the exact text ON stores true; another text or none stores false.
  setLegacyProp<qnBooleanProp, bool>("NOWIREEXTENSIONATPIN", std::strcmp(orEmpty(text), "ON") == 0, 0);
}

void LefIn::parseBusBitChars(const char* text) {
  const char* chars = orEmpty(text);
  if (std::strlen(chars) != 2) throw LefDefError(cInvalidBusBitChars, chars);
  // A refused character throws; one set before it stays set.
  lefNameSpace.setOpenBusChar(chars[0]);
  lefNameSpace.setCloseBusChar(chars[1]);
  const qnString value(chars);
  qnString stored;
  // The property found may belong to a referenced technology, hence the database test below.
  const qnProp* found = getLegacyProp<qnStringProp, qnString>("BUSCHAR", stored);
  if (found) {
    if (stored == value) return;
    if (found->getDatabase() != tech) {
      // The name space already has the file's characters, so this run uses them although the
      // property is not saved.
      warn(LefDefError(cValueNotSavedInRefTech, "BUSBITCHARS", chars, techLibName(found)));
      return;
    }
  }
  // A stored value of this technology meets the conflict rule of the store.
  const qnLefNS defaults;
  // With nothing stored, the default pair is not written; the absence of the property stands for
  // it.
  if (found || chars[0] != defaults.getOpenBusChar() || chars[1] != defaults.getCloseBusChar())
    setLegacyProp<qnStringProp, qnString>("BUSCHAR", value, 0);
}

void LefIn::parseDividerChar(const char* text) {
  const char* divider = orEmpty(text);
  if (std::strlen(divider) != 1) throw LefDefError(cInvalidDividerChar, divider);
  // Set before the stored value is looked at, so the run uses the file's divider even when saving
  // it is refused below.
  lefNameSpace.setDivider(divider[0]);
  const qnString value(divider);
  qnString stored;
  qnProp* found = getLegacyProp<qnStringProp, qnString>("DIVIDER", stored);
  if (found) {
    if (stored == value) return;
    // A property of a referenced technology is neither replaced nor shadowed by one of this
    // technology; the difference is only reported.
    if (found->getDatabase() != tech) {
      warn(LefDefError(cValueNotSavedInRefTech, "DIVIDERCHAR", divider, techLibName(found)));
      return;
    }
    // Replaced without a conflict message; the default leaves nothing.
    if (!checkValidDB(found, getPropValuePrefix(tech, "DIVIDER"), 0)) return;
    found->destroy();
  }
  if (divider[0] != qnLefNS().getDivider()) setLegacyProp<qnStringProp, qnString>("DIVIDER", value, 0);
}

void LefIn::parseUnits(lefiUnits* units) {
  // Every number is checked before the statement changes anything.
  long long database = 0;
  if (units->hasDatabase() && !truncInto(units->databaseNumber(), 0, UINT_MAX, database))
    refuseNumber("UNITS DATABASE MICRONS", units->databaseNumber());
  // One slot for each table row. The pointer advances for absent kinds too, so both loops agree: a
  // lone RESISTANCE is written to slot 2 and read back from slot 2.
  int values[kNumUnitKinds] = {};
  int* next = values;
  for (const UnitKind& kind : kUnitKinds) {
    if ((units->*kind.has)()) *next = truncToInt((units->*kind.value)(), kind.statement);
    ++next;
  }

  // The database units come first because the label height below is derived from dbUnits.
  if (units->hasDatabase()) parseDBUnits(static_cast<unsigned>(database));
  // One micron, also when this UNITS has no DATABASE.
  if (labelTextHeight == 0) labelTextHeight = static_cast<int>(dbUnits);
  next = values;
  for (const UnitKind& kind : kUnitKinds) {
    if ((units->*kind.has)()) setLegacyProp<qnIntProp, int>(kind.legacyName, *next, 0);
    ++next;
  }
}

void LefIn::parseManufacturingGrid(double grid) {
  // Where the attributes may not change, the statement is passed over without a message, and its
  // number is not checked either.
  if (!mayChangeTechAttributes()) return;
  long long dbuGrid = 0;
  // The grid is unsigned: a negative one would wrap.
  if (!roundInto(dbUnits * grid, 0, INT_MAX, dbuGrid)) refuseNumber("MANUFACTURINGGRID", grid);
  // The grid is stored in database units: 0.005 at 2000 units per micron becomes 10.
  tech->setDefaultManufacturingGrid(static_cast<qnUInt4>(dbuGrid));
}

void LefIn::parseClearanceMeasure(const char* text) {
  if (!mayChangeTechAttributes()) return;
  // Any text other than MAXXY, a missing one included, selects the Euclidean measure.
  tech->setClearanceMeasure(std::strcmp(orEmpty(text), "MAXXY") == 0 ? qncMaxXYClearanceMeasure
                                                                     : qncEuclideanClearanceMeasure);
}

void LefIn::parseUseMinSpacing(lefiUseMinSpacing* rule) {
  const bool on = rule->value() != 0;
  // Whatever is not PIN is treated as OBS.
  if (std::strcmp(orEmpty(rule->name()), "PIN") == 0) {
    setLegacyProp<qnBooleanProp, bool>("USEMINSPACING PIN", on, 0);
    return;
  }
  // Set before the early return below, so that finalize does not add its default after the file
  // has stated a value.
  useMinSpacingObsSeen = 1;
  bool stored = false;
  // ON is the default the end of the file would store anyway.
  if (on && tech->getMode() == 'r' && !getLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", stored)) return;
  setLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", on, 0);
}

void LefIn::parseProp(lefiProp* prop) {
  const char* name = orEmpty(prop->propName());
  const char* kind = orEmpty(prop->propType());
  if (std::strcmp(kind, "library") == 0 && std::strcmp(name, "techLibName") == 0) return;
  const PropOwner* owner = nullptr;
  for (const PropOwner& o : kPropOwners)
    if (std::strcmp(kind, o.keyword) == 0) owner = &o;
  if (!owner) return;

  // A definition that already exists is reused as it is; its type and range are not compared with
  // the new statement.
  LefDefProp* def = findProp(name, owner->type);
  if (!def) {
    std::unique_ptr<LefDefProp> made;
    switch (prop->dataType()) {
      case 'I':
        if (prop->hasRange()) {
          // Names the property in the message when a limit does not fit an int.
          qnString what;
          what.format("PROPERTYDEFINITIONS %s RANGE", name);
          made = std::make_unique<LefDefIntRangeProp>(name, owner->type, truncToInt(prop->left(), what),
                                                      truncToInt(prop->right(), what), 0);
        } else {
          made = std::make_unique<LefDefIntProp>(name, owner->type, 0);
        }
        break;
      case 'R':
        if (prop->hasRange())
          made = std::make_unique<LefDefRealRangeProp>(name, owner->type, prop->left(), prop->right(), 0.0);
        else
          made = std::make_unique<LefDefRealProp>(name, owner->type, 0.0);
        break;
      case 'S':
      case 'Q':
        made = std::make_unique<LefDefStringProp>(name, owner->type, qnString());
        break;
      default:
        return;
    }
    // Until this point the unique_ptr frees the definition if something throws; here it gives up
    // ownership and the raw pointer goes to addProp.
    def = made.release();
    addProp(def);
  }
  // Only library definitions carry a value to store; for other owners the definition alone is the
  // result.
  if (owner->type != cLibraryObjectType) return;

  qnString text(orEmpty(prop->string()));
  if (prop->dataType() == 'I' || prop->dataType() == 'R') {
    // A definition without a value gives the library none (not a 0).
    if (!prop->hasNumber()) return;
    // Numbers pass on as text with at most 11 significant digits: 12345678.12345 becomes
    // 12345678.123.
    text.format("%.11g", prop->number());
  }
  // Existing library data is opened for append so that its other properties remain.
  qnDMData* data = qnDMData::open(lib, qnDMData::exists(lib) ? 'a' : 'w');
  try {
    createProp(def, data, text, libPropTexts, 0);
  } catch (...) {
    // Closed without saving, so a failed property is not written, and the error goes on to the
    // caller.
    data->close();
    throw;
  }
  data->save();
  data->close();
}

void LefIn::parsePropDefsEnd() {}

void LefIn::parseFixedMask(int) {}

// Stored sizes are all positive: the pin sizes of outputs and inouts come
// negative (0.0 - v keeps a zero size unsigned).
void LefIn::parseAntennaSize(double value, bool refused, unsigned refusalId, const char* legacyName, double stored) {
  // The caller decides what is refused, since the sign rule differs between statements. The
  // message shows the value as read, and nothing is stored.
  if (refused) {
    error(LefDefError(refusalId, value));
    return;
  }
  setLegacyProp<qnDoubleProp, double>(legacyName, stored, 0);
}

void LefIn::parseAntennaInput(double v) {
  parseAntennaSize(v, v < 0, cNegativeAntennaInputGateArea, "ANTENNAINPUTGATEAREA", v);
}
void LefIn::parseAntennaOutput(double v) {
  parseAntennaSize(v, v < 0, cNegativeAntennaOutputDiffArea, "ANTENNAOUTPUTDIFFAREA", v);
}
void LefIn::parseAntennaInout(double v) {
  parseAntennaSize(v, v < 0, cNegativeAntennaInoutDiffArea, "ANTENNAINOUTDIFFAREA", v);
}
void LefIn::parseInputAntenna(double v) {
  // Shares its property with parseAntennaInput, so both statements in one file meet at the same
  // stored value.
  parseAntennaSize(v, v < 0, cNegativeInputPinAntennaSize, "ANTENNAINPUTGATEAREA", v);
}
void LefIn::parseOutputAntenna(double v) {
  // The pin size comes negative and is stored positive: -2.5 becomes 2.5, the form
  // parseAntennaOutput stores directly.
  parseAntennaSize(v, v > 0, cPositiveOutputPinAntennaSize, "ANTENNAOUTPUTDIFFAREA", 0.0 - v);
}
void LefIn::parseInoutAntenna(double v) {
  parseAntennaSize(v, v > 0, cPositiveInoutPinAntennaSize, "ANTENNAINOUTDIFFAREA", 0.0 - v);
}

}  // namespace qnLefDef
