/*
 * Runs an import: it opens the library and technology, hands each input file to a reader function,
 * and saves a changed technology at the end. The calls go init, readFiles, close; readFiles sets
 * the file name that the reports combine with line numbers. The remaining methods serve the
 * readers with layers by name, token and hexadecimal parsing, message prefixes and constraint
 * groups. Code that stores into a technology asks checkValidDB or isValidDB first, because only
 * the run's own technology, opened for more than reading, may change.
 */
#include "qnLefDefCore/lefDefIn.h"

#include <climits>

#include "lefDefHex.h"
#include "qnLibMgr.h"
#include "qnMsgAdapter.h"
#include "qnOptionParser.h"
#include "qnUtilMsgs.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Database orientation of each reader orientation: the two formats number
// FW and FE the other way round.
constexpr int kDatabaseOrient[] = {0, 1, 2, 3, 4, 7, 6, 5};

struct SigType {
  const char* use;
  int type;
};
constexpr SigType kSigTypes[] = {{"SIGNAL", 0}, {"POWER", 1},  {"GROUND", 2}, {"CLOCK", 3},
                                 {"TIEOFF", 4}, {"ANALOG", 7}, {"SCAN", 8},   {"RESET", 9}};

// Matches anywhere in the text, not just at its start.
bool contains(const qnString& text, const char* part) { return text.substr(part) != qnString::npos; }

// A missing definition becomes empty text, so the %s formats below never receive a null pointer.
const char* nameOf(const qnDefinition* def) { return def ? static_cast<const char*>(def->getName()) : ""; }

}  // namespace

LefDefIn::LefDefIn(qnUtil::MsgAdapter& adapter, qnLefNS& ns) : LefDefBase(adapter, ns) {}

LefDefIn::~LefDefIn() = default;

// --- run frame -------------------------------------------------------------------------------

void LefDefIn::init() {
  // The base goes first because it clears lib and tech, which the next steps set.
  LefDefBase::init();
  // The property belonged to the technology of the previous pass.
  legacyProp = nullptr;
  // The library must exist before the technology, since each way of finding the technology uses
  // it.
  initLib();
  initTechDB();
  // The topologies by name are not emptied by this call; getGenVia checks each one against the
  // current databases instead.
  clearGenVias();
}

void LefDefIn::initLib() {
  const LefDefInOptions* o = inOptions();
  lib = qnUtil::LibMgr::create(o->libName, o->libPath, o->libMgrOptions);
}

void LefDefIn::initTechDB() {
  forgetDefaultRules();
  const LefDefInOptions* o = inOptions();
  // Explicit references win over a named technology library, and the run's own library is the last
  // resort.
  if (!o->techRefs.isEmpty()) {
    initTechDBRef();
    validateTechDBRef();
  } else if (!o->techLibName.isEmpty()) {
    initTechDBAttached();
  } else {
    initTechDBLocal();
  }
  // Tested after the technology has been set up, so a conflict recorded by then stops the pass
  // before any file is read.
  if (msgAdapter.techConflictSeen) throw LefDefError(cTechGraphConflicts);
}

void LefDefIn::initTechDBRef() { tech = qnUtil::LibMgr::getTech(lib, inOptions()->techRefs); }

void LefDefIn::initTechDBAttached() {
  const LefDefInOptions* o = inOptions();
  qnLib* techLib = qnUtil::LibMgr::read(o->techLibName, o->techLibMgrOptions);
  // Own or through an attachment of the technology library itself.
  if (!qnTech::exists(techLib, 1)) throw LefDefError(cTechNotFound, nativeName(o->techLibName));
  tech = qnTech::open(techLib, 'r');
  if (!tech) throw LefDefError(cTechNotFound, nativeName(o->techLibName));
  // The library is attached only when the two names differ; otherwise it would be attached to
  // itself.
  if (!(o->libName == o->techLibName)) qnTech::attach(lib, o->techLibName);
}

void LefDefIn::initTechDBLocal() {
  const LefDefInOptions* o = inOptions();
  // A library attached to a technology library earlier has its technology.
  if (qnTech::exists(lib, 1)) tech = qnTech::open(lib, 'r');
  // Relies on tech being null on entry, as LefDefBase::init leaves it; an older handle would hide
  // the missing technology.
  if (!tech) throw LefDefError(cTechNotFound, nativeName(o->libName));
}

void LefDefIn::close() {
  // Saving has to come before LefDefBase::close, which drops the technology. Changes are stored
  // only if its library is writable.
  if (tech && tech->isModified()) {
    qnLib* techLib = tech->getLib();
    if (techLib && techLib->isWritable()) {
      if (tech->getMode() == 'r') {
        // Opening for append upgrades the open technology in place (its
        // changes stay); the extra reference is given back after the save.
        qnTech* appending = qnTech::open(techLib, 'a');
        appending->save();
        appending->close();
      } else {
        tech->save();
      }
    }
  }
  legacyProp = nullptr;
  LefDefBase::close();
}

// --- files of a run ---------------------------------------------------------------------------

void LefDefIn::readFiles(const qnStringArray& files, void* (*open)(const char*, const char*), int (*close)(void*),
                         void (*read)(LefDefIn&, FILE*)) {
  // The open function must return a FILE handle, as its result is cast to one. Files are read in
  // order, and the first that cannot be opened ends the run by an exception, after the earlier
  // ones have been read.
  const unsigned numFiles = files.getNumElements();
  for (unsigned i = 0; i < numFiles; ++i) {
    const qnString& name = files[i];
    const bool standardInput = name.isEmpty() || qnUtil::TranslatorOptions::useStdio(name);
    // Reports name standard input as the stream form does.
    setFileName(standardInput ? qnString(cStdinName) : name);
    // Progress lines appear only for runs of several files.
    if (numFiles > 1) {
      msgAdapter.print(qnUtil::cProcessingFile, static_cast<const char*>(name));
      msgAdapter.flush();
    }
    // Standard input is not opened here, so it is not closed either.
    if (standardInput) {
      read(*this, stdin);
      continue;
    }
    void* stream = open(name, "rb");
    if (!stream) throw LefDefError(cCannotOpenFile, name);
    // A reader that throws must not leave the stream open; the exception then goes on to the
    // caller.
    try {
      read(*this, static_cast<FILE*>(stream));
    } catch (...) {
      close(stream);
      throw;
    }
    close(stream);
  }
}

// --- change control --------------------------------------------------------------------------

int LefDefIn::checkValidDB(const qnObject* object, const qnString& prefix, int asInfo) {
  // Returns 1 if the object may be changed. Null objects and objects outside a technology, such as
  // those of a design, pass at once. For the rest, a refusal is reported as information or as an
  // error, as the caller asks.
  const qnObject* db = object ? object->getDatabase() : nullptr;
  if (!db || db->getType() != qncTechType) return 1;
  // Assumes a referenced technology, and switches to the read-only message if it turns out to be
  // the run's own.
  unsigned id = cRefTechNotChangeable;
  if (db == tech) {
    if (tech->getMode() != 'r') return 1;
    id = cReadOnlyTechNotChangeable;
  }
  qnString libName;
  static_cast<const qnTech*>(db)->getLibName(qnNativeNS(), libName);
  const LefDefError e(id, prefix, libName);
  if (asInfo)
    info(e);
  else
    error(e);
  return 0;
}

// Gives the same answer as checkValidDB without reporting anything.
int LefDefIn::isValidDB(const qnObject* object) {
  const qnObject* db = object ? object->getDatabase() : nullptr;
  if (!db || db->getType() != qncTechType) return 1;
  return db == tech && tech->getMode() != 'r' ? 1 : 0;
}

// --- reports ---------------------------------------------------------------------------------

void LefDefIn::report(const qnException& e,
                      void (qnUtil::MsgAdapter::*oneLine)(const qnString&, unsigned, const qnException&),
                      void (qnUtil::MsgAdapter::*range)(const qnString&, unsigned, unsigned, const qnException&)) {
  // A statement may span lines: with lineNumber 40 and the reader at 43, the report names the
  // range 40 to 43, and with both at 40 a single line.
  const unsigned cur = getLineNumber();
  if (cur == lineNumber)
    (msgAdapter.*oneLine)(fileName, cur, e);
  else
    (msgAdapter.*range)(fileName, lineNumber, cur, e);
}

// The same name is passed twice, and each parameter's type picks the matching overload of the
// adapter.
void LefDefIn::error(const qnException& e) { report(e, &qnUtil::MsgAdapter::error, &qnUtil::MsgAdapter::error); }
void LefDefIn::warn(const qnException& e) { report(e, &qnUtil::MsgAdapter::warning, &qnUtil::MsgAdapter::warning); }
void LefDefIn::info(const qnException& e) { report(e, &qnUtil::MsgAdapter::info, &qnUtil::MsgAdapter::info); }
void LefDefIn::log(const qnException& e) { report(e, &qnUtil::MsgAdapter::log, &qnUtil::MsgAdapter::log); }

// --- layers by name --------------------------------------------------------------------------

qnPhysicalLayer* LefDefIn::findLayer(const qnTech* t, const qnString& name) {
  if (!t) return nullptr;
  const LefDefInOptions* o = inOptions();
  if (o && o->layerMap.getCount()) {
    unsigned number = cNoNumber;
    // A mapped number counts only if the technology has that layer. If the map sends M1 to 31 and
    // there is no layer 31, the search goes on with the name M1.
    if (o->layerMap.find(name, number) && number != cNoNumber)
      if (qnPhysicalLayer* mapped = qnPhysicalLayer::find(t, number)) return mapped;
  }
  return qnPhysicalLayer::find(t, name);
}

void LefDefIn::getMappedLayerName(const qnPhysicalLayer* layer, qnString& name) { name = layer->getName(); }

qnPhysicalLayer* LefDefIn::findLayer(const qnString& name) { return findLayer(tech, name); }

qnPhysicalLayer* LefDefIn::getLayer(const qnString& name) {
  qnPhysicalLayer* layer = findLayer(name);
  // Unlike the look-up by number, which warns and returns null, this one throws, so getLayerNum
  // can use the result untested.
  if (!layer) throw LefDefError(cLayerNotFound, name);
  return layer;
}

unsigned LefDefIn::getLayerNum(const qnString& name) { return getLayer(name)->getNumber(); }

// --- conversions and text utilities ----------------------------------------------------------

int LefDefIn::getOrient(int readerOrient) {
  // The two swapped values are 5 and 7: reader value 5 gives 7. Anything outside 0 to 7 becomes 0.
  return readerOrient >= 0 && readerOrient < 8 ? kDatabaseOrient[readerOrient] : 0;
}

int LefDefIn::getSigType(qnString use) {
  for (const SigType& s : kSigTypes)
    if (use == s.use) return s.type;
  // An unknown use gets the same value as SIGNAL.
  return 0;
}

// Separators at the first or last position do not add a token. "2_F0_1_0F" has three inner ones
// and gives 4, which setViaCutPattern halves into two groups.
unsigned LefDefIn::getNumTokens(const qnString& text, char sep) {
  const unsigned n = text.getLength();
  if (n == 0) return 0;
  unsigned count = 1;
  for (unsigned i = 1; i + 1 < n; ++i)
    if (text[i] == sep) ++count;
  return count;
}

// Tokens count from 0: index 2 of "2_F0_1_0F" skips to position 5 and yields "1". If nothing
// follows a skipped separator, the result is false and token keeps its old content.
bool LefDefIn::getToken(const qnString& text, unsigned index, qnString& token, char sep) {
  const unsigned n = text.getLength();
  unsigned pos = 0;
  for (unsigned i = 0; i < index; ++i) {
    pos = text.index(sep, pos) + 1;
    if (pos >= n) return false;
  }
  const unsigned end = text.index(sep, pos);
  token = text.substring(pos, end - pos);
  return true;
}

// "1F" gives 31; characters that are no hexadecimal digits count as 0.
int LefDefIn::hexToInt(const qnString& text) {
  long long value = 0;
  for (unsigned i = 0; i < text.getLength(); ++i) {
    value = value * 16 + hexDigit(text[i]);
    // Stopping inside the loop keeps the sum from overflowing however long the text is, and
    // setViaCutPattern counts on this limit when adding its row counts.
    if (value >= INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

int LefDefIn::isLEF57Prop(const qnString& name) { return contains(name, "LEF57_") ? 1 : 0; }
int LefDefIn::isLEF58Prop(const qnString& name) { return contains(name, "LEF58_") ? 1 : 0; }
// Such a name also satisfies isLEF58Prop, so code that treats types separately has to ask this
// first.
int LefDefIn::isLEF58PropType(const qnString& name) { return contains(name, "LEF58_TYPE") ? 1 : 0; }

// --- message prefixes ------------------------------------------------------------------------

qnString LefDefIn::getCstValueMsg(const qnConstraintDef* def, const qnConstraintParamDef* paramDef) {
  qnString msg;
  if (paramDef)
    msg.format("Constraint '%s' parameter '%s' value", nameOf(def), nameOf(paramDef));
  else
    msg.format("Constraint '%s' value", nameOf(def));
  return msg;
}

qnString LefDefIn::layerText(unsigned layerNum) {
  // Looking up an unknown number issues a warning, so merely building a message can produce one;
  // the text then shows the bare number.
  if (const qnPhysicalLayer* layer = getLayer(layerNum)) return layer->getName();
  qnString number;
  number.format("%u", layerNum);
  return number;
}

qnString LefDefIn::getLayerCstValueMsg(unsigned layerNum, const qnConstraintDef* def,
                                       const qnConstraintParamDef* paramDef) {
  qnString msg;
  // The temporary strings live until the call has returned, so the pointers stay valid while the
  // text is built.
  msg.format("LAYER %s: %s", static_cast<const char*>(layerText(layerNum)),
             static_cast<const char*>(getCstValueMsg(def, paramDef)));
  return msg;
}

qnString LefDefIn::getLayersCstValueMsg(unsigned layer1, unsigned layer2, const qnConstraintDef* def,
                                        const qnConstraintParamDef* paramDef) {
  // Fetching the names in separate statements fixes the order of any missing-layer warnings; the
  // order of evaluating call arguments is not fixed.
  const qnString name1 = layerText(layer1);
  const qnString name2 = layerText(layer2);
  qnString msg;
  msg.format("LAYERS %s, %s: %s", static_cast<const char*>(name1), static_cast<const char*>(name2),
             static_cast<const char*>(getCstValueMsg(def, paramDef)));
  return msg;
}

qnString LefDefIn::getParamValueMsg(const qnConstraint* c, const qnConstraintParamDef* paramDef) {
  // The type decides both the cast and how many layers the text names; other types get only the
  // constraint and parameter names. The constraint must not be null.
  switch (c->getType()) {
    case qncLayerConstraintType: {
      const auto* lc = static_cast<const qnLayerConstraint*>(c);
      return getLayerCstValueMsg(lc->getLayer(), lc->getDef(), paramDef);
    }
    case qncLayerPairConstraintType: {
      const auto* pc = static_cast<const qnLayerPairConstraint*>(c);
      return getLayersCstValueMsg(pc->getLayer1(), pc->getLayer2(), pc->getDef(), paramDef);
    }
    default: {
      qnString msg;
      msg.format("Constraint '%s': parameter '%s'", nameOf(c->getDef()), nameOf(paramDef));
      return msg;
    }
  }
}

qnString LefDefIn::getPropValuePrefix(const qnObject* object, const qnString& propName) {
  qnString prefix;
  // Layers and custom vias are named in front, as in "LAYER M1: Property LEF58_TYPE"; other
  // objects, and null, give only the property part.
  if (object && object->getType() == qncPhysicalLayerType) {
    prefix = "LAYER ";
    prefix += static_cast<const qnPhysicalLayer*>(object)->getName();
    prefix += ": ";
  } else if (object && object->getType() == qncCustomViaDefType) {
    prefix = "VIA ";
    prefix += static_cast<const qnViaDef*>(object)->getName();
    prefix += ": ";
  }
  prefix += "Property ";
  prefix += propName;
  return prefix;
}

// --- named constraint groups -----------------------------------------------------------------

qnConstraintGroup* LefDefIn::getConstraintGroup(const qnString& name, qnConstraintGroupOperator op,
                                                qnConstraintGroup* parent) {
  if (!parent) parent = getFoundryRules();
  // Here the caller gets the parent itself, so its constraints go straight into that group.
  if (inOptions()->dataModel <= 3 || !tech) return parent;
  qnConstraintGroupDef* def = qnConstraintGroupDef::find(name);
  if (!def)
    def = qnConstraintGroupDef::create(name, qnTypeSubset{qnType(qncTechType), qnType(qncDesignType)}, qnDBTypeSubset(),
                                       0);
  // Only a group of this technology is reused; one of a referenced
  // technology gets a group of its own here.
  if (qnConstraintGroup* own = qnConstraintGroup::find(def, tech, 1)) return own;
  // A group is made only where the technology may change; the caller
  // reports the refusal of what it would have stored there.
  if (!isValidDB(tech)) return nullptr;
  // The operator and parent matter only at this point: a group found above is returned as it
  // stands. Membership in the parent is what links the new group to the rules it belongs to.
  qnConstraintGroup* group = qnConstraintGroup::create(def, tech, false, op);
  qnConstraintGroupMem::create(parent, group, 0);
  return group;
}

}  // namespace qnLefDef
