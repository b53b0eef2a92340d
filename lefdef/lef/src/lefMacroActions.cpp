/*
 * Collects the parsed pieces of SITE, MACRO and a macro's OBS, DENSITY and TIMING in objects held
 * by lefData, and hands them to the client's callbacks. A begin action resets the state of its
 * statement, the actions between fill the object, and an end action checks and reports it. Most
 * setters store only while the matching callback is set, so an unwanted statement is parsed
 * without being built. The order flags of a macro and its site pattern pass between actions
 * through lefData. Actions that return int pass on a callback's or an error's status, where
 * nonzero means stop.
 */
#include "lefMacroActions.hpp"

#include <cstdio>
#include <cstring>

#include "lefPhraseActions.hpp"

namespace LefDefParser {

namespace {

// Name mode over a list of names up to the ";" that ends it.
constexpr int kNameList = 10000000;

bool siteCallback() { return lefHasCallback(lefrSiteCbkType); }
bool macroCallback() { return lefHasCallback(lefrMacroCbkType); }
bool timingCallback() { return lefHasCallback(lefrTimingCbkType); }

// A limited message of kind Macro, given only with the Macro callback.
bool macroMessage() { return macroCallback() && lefLimitedMessage(lefLimitMacro); }

// A gate of 5.5 class values: relax mode lets them through with a warning.
int relaxedGate(const lefMessage& error, const lefMessage& relaxed) {
  // The version is tested first, so the limited message is asked for only when there is something
  // to report. A 5.4 file gets the warning in relax mode and the error's status otherwise; a 5.5
  // file gets 0 without a message.
  if (!lefVersionBelow(5.5) || !macroMessage()) return 0;
  if (lefSettings->relaxMode) {
    lefWarning(relaxed);
    return 0;
  }
  return lefVersionError(error);
}

// A gate skipped in the lenient 5.3.x window.
int lenientGate(double version, const lefMessage& error) {
  // The lenient flag wins over the version: while it is set, an old file passes even with the
  // Macro callback.
  if (lefData->lenient54Checks || !lefVersionBelow(version) || !macroMessage()) return 0;
  return lefVersionError(error);
}

// An option obsolete from the version: stored below it, a warning from it.
template <class... Args>
void obsoleteOption(double version, const lefMessage& warning, void (lefiMacro::*set)(Args...), Args... values) {
  // The version itself belongs to the obsolete side: for 5.6, a 5.5 file stores the value, while a
  // 5.6 file gets the warning and leaves the macro untouched. Args is deduced from the setter and
  // from the values alike, so the types passed must equal the setter's parameter types exactly.
  if (!lefVersionBelow(version)) {
    if (macroMessage()) lefWarning(warning);
    return;
  }
  if (macroCallback()) (lefData->macro.*set)(values...);
}

}  // namespace

// The name and flags are kept even without the Site callback. The flags must be cleared here, or a
// CLASS or SIZE of the previous site would satisfy the checks of lefSiteEnd for this one.
void lefSiteBegin(const char* name) {
  lefrData* d = lefData;
  d->openSiteName = name;
  d->siteClassSeen = 0;
  d->siteSizeSeen = 0;
  d->siteSeen = 1;
  if (siteCallback()) d->site.setName(name);
}

void lefSiteSize(double x, double y) {
  lefData->siteSizeSeen = 1;
  if (siteCallback()) lefData->site.setSize(x, y);
}

void lefSiteClass(const char* word) {
  lefData->siteClassSeen = 1;
  if (siteCallback()) lefData->site.setClass(word);
}

void lefSiteSymmetry(void (lefiSite::*set)()) {
  if (siteCallback()) (lefData->site.*set)();
}

void lefSiteRowPattern(const char* name, int orient) {
  if (siteCallback()) lefData->site.addRowPattern(name, orient);
  lefPlainNameMode();  // the next site name
}

// A wrong END name is looked at first, and only a matching one leads to the checks for CLASS and
// SIZE, of which the first failure that stops hides the other. Without the Site callback, neither
// the name nor the missing parts are reported.
int lefSiteEnd(const char* name) {
  lefrData* d = lefData;
  int stop = 0;
  if (d->openSiteName != name) {
    if (siteCallback()) stop = lefEndNameCheck(lefLimitSite, lefMsgSiteEndName, name, d->openSiteName);
  } else if (siteCallback()) {
    if (!d->siteClassSeen) stop = lefGrammarError(lefMsgSiteNoClass);
    if (!stop && !d->siteSizeSeen) stop = lefGrammarError(lefMsgSiteNoSize);
  }
  // Cleared before the early return, so a stopped site does not leave its name open.
  d->openSiteName.clear();
  if (stop) return stop;
  return lefCallback<lefrSiteCbkType>(&d->site);
}

// Leaves the new pattern in currentSitePattern, which owns it until an action such as
// lefMacroSitePattern takes it over. The reset also frees a pattern that nobody took.
void lefSitePattern(const char* name, double x, double y, int orient, double xCount, double yCount, double xStep,
                    double yStep) {
  lefrData* d = lefData;
  if (!d->buildSitePattern) return;
  d->currentSitePattern.reset(lefiMake<lefiSitePattern>());
  d->currentSitePattern->set(name, x, y, orient, xCount, yCount, xStep, yStep);
}

// Clears the macro and its order flags, so that the warnings about ORIGIN and SYMMETRY concern
// this macro alone. The name is stored for either of two callbacks, but openMacroName is set in
// any case because lefMacroEnd compares with it.
int lefMacroBegin(const char* name) {
  lefrData* d = lefData;
  d->macroSiteSeen = 0;
  d->macroPinSeen = 0;
  d->macroObsSeen = 0;
  d->macroOriginSeen = 0;
  d->macro.clear();
  d->openMacroName = name;
  if (lefHasCallback(lefrMacroBeginCbkType) || macroCallback()) d->macro.setName(name);
  return lefCallback<lefrMacroBeginCbkType>(name);
}

int lefMacroClass(const char* text) {
  if (macroCallback()) lefData->macro.setClass(text);
  return lefCallback<lefrMacroClassTypeCbkType>(text);
}

// The macro keeps the mask flag only from 5.8 on, whereas the statement's own callback is called
// in any version.
int lefMacroFixedMask() {
  if (macroCallback() && !lefVersionBelow(5.8)) lefData->macro.setFixedMask(1);
  return lefCallback<lefrMacroFixedMaskCbkType>(1);
}

// An orient of -1 means that none was given. The macro gets the -1 as it is, but the callback's
// record splits it into a flag and a value: -1 becomes 0 and 0, and 3 becomes 1 and 3. The record
// is a local, so the client may use it only during the callback.
int lefMacroForeign(const char* name, int hasPoint, double x, double y, int orient) {
  if (macroCallback()) lefData->macro.addForeign(name, hasPoint, x, y, orient);
  if (!lefHasCallback(lefrMacroForeignCbkType)) return 0;
  lefiMacroForeign record(name, hasPoint, x, y, orient != -1, orient != -1 ? orient : 0);
  return lefCallback<lefrMacroForeignCbkType>(&record);
}

// A repeated ORIGIN is a grammar error; if that does not stop the read, the later point is stored
// over the earlier one. The three order warnings are independent, so an ORIGIN after both SITE and
// OBS can give two of them.
int lefMacroOrigin(double x, double y) {
  lefrData* d = lefData;
  if (d->macroOriginSeen && macroMessage()) {
    if (int stop = lefGrammarError(lefMsgOriginTwice)) return stop;
  }
  d->macroOriginSeen = 1;
  if (d->macroSiteSeen && macroMessage()) lefWarning(lefMsgOriginAfterSite);
  if (d->macroPinSeen && macroMessage()) lefWarning(lefMsgOriginAfterPin);
  if (d->macroObsSeen && macroMessage()) lefWarning(lefMsgOriginAfterObs);
  if (macroCallback()) d->macro.setOrigin(x, y);
  if (!lefHasCallback(lefrMacroOriginCbkType)) return 0;
  // callbackPoint is shared with lefMacroSize, so the next reported SIZE or ORIGIN overwrites it.
  d->callbackPoint = {x, y};
  return lefCallback<lefrMacroOriginCbkType>(d->callbackPoint);
}

void lefMacroEEQ(const char* name) {
  if (macroCallback()) lefData->macro.setEEQ(name);
}

void lefMacroLEQ(const char* name) { obsoleteOption(5.6, lefMsgMacroLeqObsolete, &lefiMacro::setLEQ, name); }

int lefMacroSize(double width, double height) {
  lefrData* d = lefData;
  if (macroCallback()) d->macro.setSize(width, height);
  if (!lefHasCallback(lefrMacroSizeCbkType)) return 0;
  d->callbackPoint = {width, height};
  return lefCallback<lefrMacroSizeCbkType>(d->callbackPoint);
}

void lefMacroSymmetry(void (lefiMacro::*set)()) {
  if (macroCallback()) (lefData->macro.*set)();
}

// Runs after the whole SYMMETRY list, which gives one warning for the statement instead of one for
// each word.
void lefMacroSymmetryEnd() {
  if (lefData->macroSiteSeen && macroMessage()) lefWarning(lefMsgSymmetryAfterSite);
}

// Must run before the site's words are read: plain name mode affects the next name, and
// buildSitePattern decides whether lefSitePattern builds anything. The flag stays set until
// lefMacroOptionsDone clears it.
void lefMacroSiteStart() {
  lefrData* d = lefData;
  d->macroSiteSeen = 1;
  lefPlainNameMode();
  d->buildSitePattern = macroCallback() || lefHasCallback(lefrMacroSiteCbkType);
}

// The plain form of SITE: the record has a name and a null pattern, the reverse of what
// lefMacroSitePattern reports.
int lefMacroSiteName(const char* name) {
  if (macroCallback()) lefData->macro.setSiteName(name);
  if (!lefHasCallback(lefrMacroSiteCbkType)) return 0;
  lefiMacroSite record(name, nullptr);
  return lefCallback<lefrMacroSiteCbkType>(&record);
}

// The raw pointer is fetched before the release, because currentSitePattern is empty afterwards
// while the callback's record still needs the pattern. With the Macro callback the macro becomes
// the owner; otherwise currentSitePattern keeps the pattern alive until the callback has returned.
int lefMacroSitePattern() {
  lefrData* d = lefData;
  lefiSitePattern* pattern = d->currentSitePattern.get();
  if (pattern && macroCallback()) d->macro.setSitePattern(d->currentSitePattern.release());
  int status = 0;
  if (lefHasCallback(lefrMacroSiteCbkType)) {
    lefiMacroSite record(nullptr, pattern);
    status = lefCallback<lefrMacroSiteCbkType>(&record);
  }
  // A pattern the macro did not take goes once its callback has seen it.
  d->currentSitePattern.reset();
  return status;
}

void lefMacroSource(const char* word, const lefMessage& obsolete) {
  obsoleteOption(5.6, obsolete, &lefiMacro::setSource, word);
}

void lefMacroPower(double value) { obsoleteOption(5.4, lefMsgMacroPowerObsolete, &lefiMacro::setPower, value); }

void lefMacroGenerator(const char* name) {
  if (macroCallback()) lefData->macro.setGenerator(name);
}

void lefMacroGenerate(const char* first, const char* second) {
  if (macroCallback()) lefData->macro.setGenerate(first, second);
}

void lefMacroFunction(void (lefiMacro::*set)()) {
  if (macroCallback()) (lefData->macro.*set)();
}

void lefMacroClockType(const char* name) {
  if (macroCallback()) lefData->macro.setClockType(name);
}

void lefNameListStart() { lefNameMode(kNameList); }

// The type comes from the property definitions for macros, looked up by the property's name.
void lefMacroProperty(const char* name, const char* text) {
  if (!macroCallback()) return;
  lefData->macro.setProperty(name, text, lefSettings->props.macro.propType(name));
}

// A number is stored both as a value and as text. The text is built in a local buffer that ends
// with this call.
void lefMacroNumberProperty(const char* name, double value) {
  if (!macroCallback()) return;
  char text[32];
  lefData->macro.setNumProperty(name, value, lefNumberPropertyText(value, text),
                                lefSettings->props.macro.propType(name));
}

// The Macro callback runs once the options are complete but before the END name is read, so a
// wrong END name cannot hold it back. The name mode is set after the callback and before the next
// word is read.
int lefMacroOptionsDone() {
  int status = lefCallback<lefrMacroCbkType>(&lefData->macro);
  lefData->buildSitePattern = 0;
  lefPlainNameMode();  // the END name
  return status;
}

// The name is checked only with the MacroEnd callback; the Macro callback alone does not bring the
// check about. A check that stops the read also skips the callback.
int lefMacroEnd(const char* name) {
  lefrData* d = lefData;
  int stop = 0;
  if (lefHasCallback(lefrMacroEndCbkType)) stop = lefEndNameCheck(lefLimitMacro, lefMsgMacroEndName, name, d->openMacroName);
  d->openMacroName.clear();
  if (stop) return stop;
  return lefCallback<lefrMacroEndCbkType>(name);
}

int lefClassCoverBump() { return relaxedGate(lefMsgCoverBumpVersion, lefMsgCoverBumpRelaxed); }

int lefClassBlackbox() { return relaxedGate(lefMsgBlackboxVersion, lefMsgBlackboxRelaxed); }

int lefClassBlockSoft() { return lenientGate(5.6, lefMsgBlockSoftVersion); }

int lefClassBump() {
  // Given with or without callbacks, and never limited.
  return lefVersionBelow(5.7) ? lefVersionError(lefMsgBumpVersion) : 0;
}

// Only AREAIO has a gate here; other pad types pass without a message. The comparison is case
// sensitive.
int lefClassPadType(const char* type) {
  if (std::strcmp(type, "AREAIO") != 0) return 0;
  return relaxedGate(lefMsgAreaIoVersion, lefMsgAreaIoRelaxed);
}

// Each gated type has its own first version: in a 5.5 file WELLTAP is reported, while SPACER and
// ANTENNACELL, gated at 5.4, pass.
int lefClassCoreType(const char* type) {
  if (std::strcmp(type, "SPACER") == 0) return lenientGate(5.4, lefMsgSpacerVersion);
  if (std::strcmp(type, "ANTENNACELL") == 0) return lenientGate(5.4, lefMsgAntennaCellVersion);
  if (std::strcmp(type, "WELLTAP") == 0) return lenientGate(5.6, lefMsgWelltapVersion);
  return 0;
}

// Joins the two words with a space, so "PAD" and "AREAIO" give "PAD AREAIO"; a text too long for
// the buffer is cut. The next call overwrites the result, so it must be used or copied before
// then.
const char* lefComposedClass(const char* prefix, const char* type) {
  char* text = lefData->composedClassText;
  std::snprintf(text, sizeof lefData->composedClassText, "%s %s", prefix, type);
  return text;
}

// The flag for the order warnings is set even when no client wants the obstruction, since
// lefMacroOrigin reads it with the Macro callback. Geometries are collected only for the
// Obstruction callback.
void lefObsBegin() {
  lefrData* d = lefData;
  d->macroObsSeen = 1;
  if (lefHasCallback(lefrObstructionCbkType)) lefStartGeometries();
  d->geometryLayerSeen = 0;
}

int lefObsEnd() {
  lefrData* d = lefData;
  int status = 0;
  if (lefHasCallback(lefrObstructionCbkType) && d->currentGeometries) {
    // The last obstruction's list, valid until this one replaces it, serves
    // a later list.
    lefRecycleGeometries(d->obstruction.takeGeometries());
    d->obstruction.setGeometries(d->currentGeometries);
    // The obstruction holds the list now; clearing the pointer keeps a later statement from adding
    // to it or dropping it.
    d->currentGeometries = nullptr;
    d->collectGeometry = 0;
    status = lefCallback<lefrObstructionCbkType>(&d->obstruction);
  }
  d->nameTokenCount = 0;
  d->geometryLayerSeen = 0;
  return status;
}

// An OBS without geometry drops the list that lefObsBegin started and does not call the client.
void lefObsEmpty() {
  lefDropGeometries();
  lefData->geometryLayerSeen = 0;
}

void lefDensityLayer(const char* name) {
  if (lefHasCallback(lefrDensityCbkType)) lefData->density.addLayer(name);
}

void lefDensityRect(double xl, double yl, double xh, double yh, double value) {
  if (lefHasCallback(lefrDensityCbkType)) lefData->density.addRect(xl, yl, xh, yh, value);
}

// Below 5.6 the statement is an error, given only when the Density callback is set; if the error
// does not stop the read, the data is still reported. Clearing after the callback lets the next
// DENSITY start empty.
int lefDensityEnd() {
  lefrData* d = lefData;
  bool reported = lefHasCallback(lefrDensityCbkType);
  d->nameTokenCount = 0;
  if (reported && lefVersionBelow(5.6) && lefLimitedMessage(lefLimitMacro)) {
    if (int stop = lefVersionError(lefMsgDensityVersion)) return stop;
  }
  if (!reported) return 0;
  int status = lefCallback<lefrDensityCbkType>(&d->density);
  d->density.clear();
  return status;
}

// Starts a new group. With groups A and B below 5.4, A is reported when B begins and B by
// lefTimingEnd. From 5.4 on, the earlier group is cleared without a report.
int lefTimingFromPin() {
  lefrData* d = lefData;
  int status = 0;
  // Below 5.4 each FROMPIN group is a record of its own, reported when the
  // next group starts.
  if (lefVersionBelow(5.4) && timingCallback() && d->timing.hasData())
    status = lefCallback<lefrTimingCbkType>(&d->timing);
  d->timing.clear();
  lefNameListStart();
  return status;
}

void lefTimingFromPinName(const char* name) {
  if (timingCallback()) lefData->timing.addFromPin(name);
}

void lefTimingToPinName(const char* name) {
  if (timingCallback()) lefData->timing.addToPin(name);
}

void lefTimingRiseFall(const char* riseFall, double first, double second) {
  if (timingCallback()) lefData->timing.addRiseFall(riseFall, first, second);
}

void lefTimingVariable(double first, double second) {
  if (timingCallback()) lefData->timing.addRiseFallVariable(first, second);
}

void lefTimingSlew(double s1, double s2, double s3, double s4) {
  if (timingCallback()) lefData->timing.addRiseFallSlew(s1, s2, s3, s4);
}

void lefTimingSlew2(double s5, double s6, double s7) {
  if (timingCallback()) lefData->timing.addRiseFallSlew2(s5, s6, s7);
}

// The first letter of the kind decides: a D in either case makes a delay, and anything else counts
// as a transition.
void lefTimingDelayOrTransition(const char* riseFall, const char* kind, const char* unateness, double d1, double d2,
                                double d3) {
  if (!timingCallback()) return;
  if (kind[0] == 'D' || kind[0] == 'd') {
    lefData->timing.addDelay(riseFall, unateness, d1, d2, d3);
  } else {
    lefData->timing.addTransition(riseFall, unateness, d1, d2, d3);
  }
}

void lefTimingTableAxis(double value) {
  if (timingCallback()) lefData->timing.addTableAxisNumber(value);
}

void lefTimingTableEntry(double a, double b, double c) {
  if (timingCallback()) lefData->timing.addTableEntry(a, b, c);
}

// One action serves all settings made of two numbers; the caller chooses the setter.
void lefTimingPair(void (lefiTiming::*set)(double, double), double first, double second) {
  if (timingCallback()) (lefData->timing.*set)(first, second);
}

void lefTimingUnateness(const char* word) {
  if (timingCallback()) lefData->timing.addUnateness(word);
}

void lefTimingStable(double setup, double hold, const char* riseFall) {
  if (timingCallback()) lefData->timing.setStable(setup, hold, riseFall);
}

void lefTimingTwoPins(const char* trigger, const char* fromEdge, const char* toEdge, double d1, double d2, double d3) {
  if (timingCallback()) lefData->timing.addSDF2Pins(trigger, fromEdge, toEdge, d1, d2, d3);
}

void lefTimingOnePin(const char* trigger, double d1, double d2, double d3) {
  if (timingCallback()) lefData->timing.addSDF1Pin(trigger, d1, d2, d3);
}

void lefTimingCondition(void (lefiTiming::*set)(const char*), const char* text) {
  if (timingCallback()) (lefData->timing.*set)(text);
}

// Below 5.4 this reports the last group, which no further FROMPIN would deliver. From 5.4 on, the
// client gets a limited warning in place of the record. The data is cleared either way, so it
// cannot leak into the next TIMING.
int lefTimingEnd() {
  lefrData* d = lefData;
  int status = 0;
  if (lefVersionBelow(5.4)) {
    if (timingCallback() && d->timing.hasData()) status = lefCallback<lefrTimingCbkType>(&d->timing);
  } else if (timingCallback() && lefLimitedMessage(lefLimitTiming)) {
    lefWarning(lefMsgTimingObsolete);
  }
  d->timing.clear();
  return status;
}

}  // namespace LefDefParser
