/*
 * Carries out the library-level statements of a LEF read: arrays, property definitions, noise
 * margin, edge rates, noise and correction tables, and the library antenna sizes. Data gathers in
 * objects of lefData over several calls and goes to the user's callback when the statement ends,
 * mostly only while that callback is set. Start actions must run first, since they set the build
 * flag or table kind that later ones test. Version gates decide whether a value reaches its
 * callback or draws a warning or error. A nonzero result of a callback or check is returned at
 * once.
 */
#include "lefLibraryActions.hpp"


#include "lefDefineActions.hpp"
#include "lefdefNumber.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

namespace {

// The Array callback governs all array collection; ArrayBegin and ArrayEnd callbacks too are
// reached only while it is set.
bool arrayCallback() { return lefHasCallback(lefrArrayCbkType); }

// Hands the built site pattern to the array (none was built without the Array
// callback).
void takeSitePattern(void (lefiArray::*add)(lefiSitePattern*)) {
  lefrData* d = lefData;
  // release() empties the holder as it passes the raw pointer on, so a second call adds nothing
  // and the holder no longer frees the pattern.
  if (d->currentSitePattern) (d->array.*add)(d->currentSitePattern.release());
}

// The object kinds of PROPERTYDEFINITIONS: their word in the definition and
// their table in the settings, in the order of lefPropKind.
struct PropKind {
  const char* word;
  // A member pointer rather than an address, so a row works on whichever settings object
  // lefSettings points to at the time of use.
  lefiPropType lefrProps::*table;
};
// lefPropDefinition indexes this array directly with the kind, so a row's position is its meaning.
constexpr PropKind kPropKinds[] = {
    {"library", &lefrProps::library},   {"componentpin", &lefrProps::componentPin},
    {"pin", &lefrProps::pin},           {"macro", &lefrProps::macro},
    {"via", &lefrProps::via},           {"viarule", &lefrProps::viaRule},
    {"layer", &lefrProps::layer},       {"nondefaultrule", &lefrProps::nonDefaultRule},
};
// Catches a missing or surplus row as long as lefPropNonDefaultRule is the last kind, but not two
// rows that are swapped.
static_assert(sizeof kPropKinds / sizeof kPropKinds[0] == lefPropNonDefaultRule + 1, "one row per kind");

bool propCallback() { return lefHasCallback(lefrPropCbkType); }

// The type letter is kept even without the Prop callback, because lefPropDefinition enters it in
// the settings table either way.
void propType(char type, void (lefiProp::*set)()) {
  lefData->propDefType = type;
  if (propCallback()) (lefData->prop.*set)();
}

// The EDGERATE statements and the noise and correction tables: the callback
// below 5.4, from 5.4 the statement's warning instead.
template <lefrCallbackType_e Kind>
int obsoleteFrom54(typename lefCallbackData<Kind>::Type data, const lefMessage& warning, lefLimitKind limit) {
  // A 5.3 file gets its callback; a 5.4 file gets at most the warning, and the data is not
  // delivered. Kind is a template argument, so the data's type is checked against the callback at
  // compile time.
  if (lefVersionBelow(5.4)) return lefCallback<Kind>(data);
  if (lefHasCallback(Kind) && lefLimitedMessage(limit)) lefWarning(warning);
  return 0;
}

// Calls f on the table being read while its callback is set.
template <class F>
void onTable(F f) {
  // f is compiled for both table types, so it may use only methods that both have under the same
  // name. A kind other than lefNoiseTableKind counts as the correction table.
  lefrData* d = lefData;
  if (d->tableKind == lefNoiseTableKind) {
    if (lefHasCallback(lefrNoiseTableCbkType)) f(d->noiseTable);
  } else if (lefHasCallback(lefrCorrectionTableCbkType)) {
    f(d->correctionTable);
  }
}

// The 5.3 antenna sizes; the error for a file that also has the 5.4 syntax
// (the lenient 5.3.x window excepted).
template <lefrCallbackType_e Kind>
int oldAntennaSize(double value, const lefMessage& mixed, lefLimitKind limit) {
  lefrData* d = lefData;
  // Set before the checks and without regard to the callback, so that a 5.4 area later in the file
  // can detect the mix.
  d->hasOldAntennaSyntax = 1;
  // "above 5.3": the version gate with the file's version on the other side.
  bool above53 = lefdefVersionBelow(5.3, d->fileVersion);
  // The version test is strict: a file of exactly 5.3 passes, one of 5.4 that already used the new
  // syntax gets the error. The error falls on whichever syntax comes second, here or in
  // newAntennaArea.
  if (!d->lenient54Checks && above53 && d->hasNewAntennaSyntax && lefHasCallback(Kind) && lefLimitedMessage(limit)) {
    if (int stop = lefVersionError(mixed)) return stop;
  }
  // Also reached after a reported error whose result was 0, so the value is still delivered.
  return lefCallback<Kind>(value);
}

// The 5.4 antenna areas: an error below 5.4, and from 5.4 for a file that also
// has the 5.3 syntax (the lenient 5.3.x window excepted).
template <lefrCallbackType_e Kind>
int newAntennaArea(double value, const lefMessage& below, const lefMessage& mixed, lefLimitKind limit) {
  lefrData* d = lefData;
  d->hasNewAntennaSyntax = 1;
  // At most one of the two errors is given, and the version comes first: a 5.3 file that also has
  // the old syntax gets `below`, not `mixed`.
  if (!d->lenient54Checks && lefHasCallback(Kind)) {
    const lefMessage* error = nullptr;
    if (lefVersionBelow(5.4)) {
      error = &below;
    } else if (d->hasOldAntennaSyntax) {
      error = &mixed;
    }
    if (error && lefLimitedMessage(limit)) {
      if (int stop = lefVersionError(*error)) return stop;
    }
  }
  return lefCallback<Kind>(value);
}

}  // namespace

// Resets what a half-read statement left behind. With the build flags at 0, track and gcell
// patterns are ignored until their next start action. The property object is not touched here, as
// lefPropDefinitionStart clears it.
void lefLibraryStatementDropped() {
  lefrData* d = lefData;
  d->currentSitePattern.reset();
  d->currentTrackPattern.reset();
  d->currentGcellPattern.reset();
  d->buildSitePattern = 0;
  d->buildTrackPattern = 0;
  d->buildGcellPattern = 0;
  // Objects that collect over several rules would hand the dropped statement's
  // part to the next one of their kind.
  d->array.clear();
  d->density.clear();
  d->timing.clear();
  lefExpressionsDone();
}

int lefArrayBegin(const char* name) {
  lefrData* d = lefData;
  // Stored before the callback test; lefArrayEnd compares the END name with it and then empties
  // it.
  d->openArrayName = name;
  if (!arrayCallback()) return 0;
  d->array.setName(name);
  return lefCallback<lefrArrayBeginCbkType>(name);
}

void lefArraySiteStart(int plainName) {
  // Decided before the pattern is read: without the callback no pattern is built, and the action
  // that would add it finds an empty holder.
  lefData->buildSitePattern = arrayCallback();
  if (plainName) {
    lefPlainNameMode();
  } else {
    lefNameMode(1);
  }
}

void lefArraySite() { takeSitePattern(&lefiArray::addSitePattern); }

void lefArrayCanPlace() { takeSitePattern(&lefiArray::addCanPlace); }

void lefArrayCannotOccupy() { takeSitePattern(&lefiArray::addCannotOccupy); }

void lefArrayFloorPlan(const char* name) {
  if (arrayCallback()) lefData->array.addFloorPlan(name);
}

void lefArrayFloorPlanSite(const char* word) {
  lefrData* d = lefData;
  // No callback test is needed, since a pattern exists only if the callback was set when the
  // statement began.
  if (d->currentSitePattern) d->array.addSiteToFloorPlan(word, d->currentSitePattern.release());
}

// Tracks run in a fixed order: this start, lefArrayTrackPattern, a lefArrayTrackLayer for each
// layer, then lefArrayTracks to hand the pattern over.
void lefArrayTracksStart() { lefData->buildTrackPattern = arrayCallback(); }

void lefArrayTrackPattern(const char* direction, double start, double count, double space) {
  lefrData* d = lefData;
  if (!d->buildTrackPattern) return;
  // reset() also frees an earlier pattern that was never handed to the array.
  d->currentTrackPattern.reset(lefiMake<lefiTrackPattern>());
  // The count arrives as a double; a plain cast to int would be undefined behavior for a value
  // outside int's range.
  d->currentTrackPattern->set(direction, start, saturatingInt(count), space);
}

void lefArrayTrackLayer(const char* name) {
  if (lefData->currentTrackPattern) lefData->currentTrackPattern->addLayer(name);
}

void lefArrayTracks() {
  lefrData* d = lefData;
  if (d->currentTrackPattern) d->array.addTrack(d->currentTrackPattern.release());
}

// Same scheme as the tracks, without the layer step.
void lefArrayGcellStart() { lefData->buildGcellPattern = arrayCallback(); }

void lefArrayGcellPattern(const char* direction, double start, double count, double space) {
  lefrData* d = lefData;
  if (!d->buildGcellPattern) return;
  d->currentGcellPattern.reset(lefiMake<lefiGcellPattern>());
  d->currentGcellPattern->set(direction, start, saturatingInt(count), space);
}

void lefArrayGcell() {
  lefrData* d = lefData;
  if (d->currentGcellPattern) d->array.addGcell(d->currentGcellPattern.release());
}

void lefArrayDefaultCap(double minPins, double wireCap) {
  if (arrayCallback()) lefData->array.addDefaultCap(saturatingInt(minPins), wireCap);
}

void lefArrayDefaultCapEnd(double size) {
  if (arrayCallback()) lefData->array.setTableSize(saturatingInt(size));
}

int lefArrayRulesDone() {
  lefrData* d = lefData;
  // The callback sees the array before it is cleared, so a user who needs the data later must copy
  // it during the call. A nonzero status returns with the array still filled.
  if (int status = lefCallback<lefrArrayCbkType>(&d->array)) return status;
  d->array.clear();
  // Frees a site pattern that no statement took, so it cannot slip into the next array.
  d->currentSitePattern.reset();
  d->buildSitePattern = 0;
  lefPlainNameMode();  // the END name
  return 0;
}

int lefArrayEnd(const char* name) {
  lefrData* d = lefData;
  if (arrayCallback() && lefHasCallback(lefrArrayEndCbkType)) {
    if (int status = lefCallback<lefrArrayEndCbkType>(name)) return status;
  }
  // The name check comes after the ArrayEnd callback, and its result is held in `stop` so that the
  // stored name can be emptied before returning.
  int stop = arrayCallback() ? lefEndNameCheck(lefLimitArray, lefMsgArrayEndName, name, d->openArrayName) : 0;
  d->openArrayName.clear();
  return stop;
}

int lefPropDefinitionsBegin() { return lefCallback<lefrPropBeginCbkType>(nullptr); }

int lefPropDefinitionStart(int kind) {
  // Without this, a range or number of the previous definition would carry over into this one.
  lefData->prop.clear();
  lefNameMode(1);
  // Handed back unchanged for the caller to pass to lefPropDefinition once the type has been read.
  return kind;
}

void lefPropInteger() { propType('I', &lefiProp::setPropInteger); }

void lefPropReal() { propType('R', &lefiProp::setPropReal); }

void lefPropString() { propType('S', &lefiProp::setPropString); }

void lefPropQString(const char* text) {
  lefData->propDefType = 'Q';
  if (propCallback()) lefData->prop.setPropQString(text);
}

void lefPropNameMapString(const char* text) {
  // Recorded with the same letter as a plain string, so the settings table does not tell the two
  // apart; only the callback's object does.
  lefData->propDefType = 'S';
  if (propCallback()) lefData->prop.setPropNameMapString(text);
}

void lefPropRange(double left, double right) {
  if (propCallback()) lefData->prop.setRange(left, right);
}

void lefPropNumber(double value) {
  if (propCallback()) lefData->prop.setNumber(value);
}

int lefPropDefinition(int kind, const char* name) {
  lefrData* d = lefData;
  // The kind is not range-checked: it must be one of the lefPropKind values, 0 to 7.
  const PropKind& row = kPropKinds[kind];
  if (propCallback()) {
    // Runs last in a definition, when type, range and number are already in the object, so the
    // callback gets it complete. If the callback stops the read, the name is not entered in the
    // settings table.
    d->prop.setPropType(row.word, name);
    if (int status = lefCallback<lefrPropCbkType>(&d->prop)) return status;
  }
  // Tables append every definition and answer the first, so a name defined
  // again keeps its first type, also in later reads of the session.
  (lefSettings->props.*row.table).setPropType(name, d->propDefType);
  return 0;
}

int lefPropDefinitionsEnd() { return lefCallback<lefrPropEndCbkType>(nullptr); }

int lefUniversalNoiseMargin(double first, double second) {
  lefrData* d = lefData;
  // Same gate as obsoleteFrom54, written out because the two numbers must first be put into the
  // struct.
  if (lefVersionBelow(5.4)) {
    if (!lefHasCallback(lefrNoiseMarginCbkType)) return 0;
    // The first field takes the second number.
    d->noiseMargin.high = second;
    // With the numbers 0.1 and 20, low becomes 0.1 and high becomes 20.
    d->noiseMargin.low = first;
    return lefCallback<lefrNoiseMarginCbkType>(&d->noiseMargin);
  }
  if (lefHasCallback(lefrNoiseMarginCbkType) && lefLimitedMessage(lefLimitNoiseMargin))
    lefWarning(lefMsgNoiseMarginObsolete);
  return 0;
}

int lefEdgeRateThreshold1(double value) {
  return obsoleteFrom54<lefrEdgeRateThreshold1CbkType>(value, lefMsgEdgeRateThreshold1Obsolete,
                                                       lefLimitEdgeRateThreshold1);
}

int lefEdgeRateThreshold2(double value) {
  return obsoleteFrom54<lefrEdgeRateThreshold2CbkType>(value, lefMsgEdgeRateThreshold2Obsolete,
                                                       lefLimitEdgeRateThreshold2);
}

int lefEdgeRateScaleFactor(double value) {
  return obsoleteFrom54<lefrEdgeRateScaleFactorCbkType>(value, lefMsgEdgeRateScaleFactorObsolete,
                                                        lefLimitEdgeRateScaleFactor);
}

void lefTableStart(int kind, double number) {
  // Must be set before onTable, which picks the table by it; the later table actions rely on it
  // until lefTableEnd.
  lefData->tableKind = kind;
  onTable([&](auto& table) { table.setup(saturatingInt(number)); });
}

void lefTableEdge(double rate) {
  onTable([&](auto& table) {
    // The edge has to be opened before its rate is added.
    table.newEdge();
    table.addEdge(rate);
  });
}

void lefTableResistance() {
  onTable([](auto& table) { table.addResistance(); });
}

void lefTableResistanceNumber(double value) {
  onTable([&](auto& table) { table.addResistanceNumber(value); });
}

void lefTableVictimLength(double length) {
  onTable([&](auto& table) { table.addVictimLength(length); });
}

void lefTableVictimValue(double value) {
  lefrData* d = lefData;
  // Spelled out instead of using onTable, since the two tables name this method differently.
  if (d->tableKind == lefNoiseTableKind) {
    if (lefHasCallback(lefrNoiseTableCbkType)) d->noiseTable.addVictimNoise(value);
  } else if (lefHasCallback(lefrCorrectionTableCbkType)) {
    d->correctionTable.addVictimCorrection(value);
  }
}

int lefTableEnd() {
  lefrData* d = lefData;
  // The version is tested only here, so a 5.4 file's table is still collected row by row, and the
  // warning comes at most once per table.
  if (d->tableKind == lefNoiseTableKind)
    return obsoleteFrom54<lefrNoiseTableCbkType>(&d->noiseTable, lefMsgNoiseTableObsolete, lefLimitNoiseTable);
  return obsoleteFrom54<lefrCorrectionTableCbkType>(&d->correctionTable, lefMsgCorrectionTableObsolete,
                                                    lefLimitCorrectionTable);
}

int lefInputPinAntennaSize(double value) {
  return oldAntennaSize<lefrInputAntennaCbkType>(value, lefMsgInputPinAntennaSizeMixed, lefLimitInputAntenna);
}

int lefOutputPinAntennaSize(double value) {
  return oldAntennaSize<lefrOutputAntennaCbkType>(value, lefMsgOutputPinAntennaSizeMixed, lefLimitOutputAntenna);
}

int lefInoutPinAntennaSize(double value) {
  return oldAntennaSize<lefrInoutAntennaCbkType>(value, lefMsgInoutPinAntennaSizeMixed, lefLimitInoutAntenna);
}

int lefAntennaInputGateArea(double value) {
  return newAntennaArea<lefrAntennaInputCbkType>(value, lefMsgAntennaInputGateAreaVersion,
                                                  lefMsgAntennaInputGateAreaMixed, lefLimitAntennaInput);
}

int lefAntennaInoutDiffArea(double value) {
  return newAntennaArea<lefrAntennaInoutCbkType>(value, lefMsgAntennaInoutDiffAreaVersion,
                                                  lefMsgAntennaInoutDiffAreaMixed, lefLimitAntennaInout);
}

int lefAntennaOutputDiffArea(double value) {
  return newAntennaArea<lefrAntennaOutputCbkType>(value, lefMsgAntennaOutputDiffAreaVersion,
                                                   lefMsgAntennaOutputDiffAreaMixed, lefLimitAntennaOutput);
}

}  // namespace LefDefParser
