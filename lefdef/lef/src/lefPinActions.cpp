/*
 * Stores a pin's statements in the single lefData->pin, reused from one PIN to the next, and fills
 * the geometry list that ports and obstructions share. Storing depends on the Pin callback, and
 * options tied to a version are either stored or reported. A port starts a list, layers and shapes
 * are added to it, and the end of the port hands it to the pin, which holds it until the next PIN
 * takes it back for reuse. A nonzero result from a function returning int is a stop that its
 * caller passes up.
 */
#include "lefPinActions.hpp"

#include "lefPhraseActions.hpp"

namespace LefDefParser {

namespace {

bool pinCallback() { return lefHasCallback(lefrPinCbkType); }

// A limited message of kind Pin, given only with the Pin callback.
bool pinMessage() { return pinCallback() && lefLimitedMessage(lefLimitPin); }

// Args is deduced from the member pointer and from the values alike, so the two must agree
// exactly: an int passed for a double parameter does not compile. At or above the version the
// value is dropped, even when the message limit keeps the warning back.
template <class... Args>
void obsoleteOption(double version, const lefMessage& warning, void (lefiPin::*set)(Args...), Args... values) {
  if (!lefVersionBelow(version)) {
    if (pinMessage()) lefWarning(warning);
    return;
  }
  if (pinCallback()) (lefData->pin.*set)(values...);
}

// A gate of the pin's antenna statements, skipped in the lenient 5.3.x window.
int antennaGate(bool refused, const lefMessage& error) {
  // pinMessage is asked last, so a statement that passes the gate does not consult the message
  // limit.
  if (lefData->lenient54Checks || !refused || !pinMessage()) return 0;
  return lefVersionError(error);
}

// A shape element needs a layer before it and, below 5.8, no mask; the
// element is stored only when both hold.
int shapeRefused(int mask, bool needsLayer, bool* refused) {
  // The flag is raised before the checks because a limited error may return 0: the caller then
  // skips the element although reading goes on. In a 5.7 file mask 2 is refused, while mask 0,
  // meaning no mask, passes.
  lefrData* d = lefData;
  *refused = true;
  if (needsLayer && !d->geometryLayerSeen) return lefLimitedError(lefLimitMacro, lefMsgGeometryNoLayer);
  if (lefVersionBelow(5.8) && mask > 0) return lefLimitedError(lefLimitMacro, lefMsgColorMaskVersion);
  *refused = false;
  return 0;
}

// The message text is itself the printf format, so a message passed here must take exactly one
// double.
int negativeValue(const lefMessage& error, double value) {
  return lefGrammarError(error.number, lefFormat(error.text, value).c_str());
}

}  // namespace

void lefPinBegin(const char* name) {
  lefrData* d = lefData;
  d->macroPinSeen = 1;
  // Noted even without the Pin callback, since lefPinEnd compares it on behalf of the Macro
  // callback.
  d->openPinName = name;
  if (!pinCallback()) return;
  // The last pin's ports, valid until this PIN empties the pin, serve the
  // next ports.
  while (lefiGeometries* port = d->pin.takePort()) lefRecycleGeometries(port);
  d->pin.setName(name);
}

int lefPinEnd(const char* name) {
  lefrData* d = lefData;
  // The check belongs to the macro: it needs the Macro callback.
  int stop = lefHasCallback(lefrMacroCbkType) ? lefEndNameCheck(lefLimitMacro, lefMsgPinEndName, name, d->openPinName) : 0;
  // Cleared only after the check has read it, and before the returns below, so no path leaves an
  // old name behind.
  d->openPinName.clear();
  // A stop from the name check wins, and the Pin callback is not called for that pin.
  if (stop) return stop;
  if (!pinCallback()) return 0;  // nothing was stored
  // The pin keeps what it holds until the next PIN.
  return lefCallback<lefrPinCbkType>(&d->pin);
}

void lefPinForeign(const char* name, int hasPoint, double x, double y, int orient) {
  obsoleteOption(5.6, lefMsgPinForeignObsolete, &lefiPin::addForeign, name, hasPoint, x, y, orient);
}

void lefPinText(void (lefiPin::*set)(const char*), const char* text) {
  if (pinCallback()) (lefData->pin.*set)(text);
}

void lefPinValue(void (lefiPin::*set)(double), double value) {
  if (pinCallback()) (lefData->pin.*set)(value);
}

void lefPinObsoleteValue(const lefMessage& warning, void (lefiPin::*set)(double), double value) {
  obsoleteOption(5.4, warning, set, value);
}

void lefPinObsoletePair(const lefMessage& warning, void (lefiPin::*set)(double, double), double first, double second) {
  obsoleteOption(5.4, warning, set, first, second);
}

void lefPinCurrentSource(const lefMessage& warning, const char* word) {
  obsoleteOption(5.4, warning, &lefiPin::setCurrentSource, word);
}

void lefPinTables(const char* high, const char* low) {
  obsoleteOption(5.4, lefMsgPinIvTablesObsolete, &lefiPin::setTables, high, low);
}

void lefPinLEQ(const char* name) { obsoleteOption(5.6, lefMsgPinLeqObsolete, &lefiPin::setLEQ, name); }

// The reverse of obsoleteOption: below 5.6 the text is not stored, and without the Pin callback or
// past the message limit it is passed over silently with 0.
int lefPinNewText(const lefMessage& error, void (lefiPin::*set)(const char*), const char* text) {
  if (lefVersionBelow(5.6)) return pinMessage() ? lefVersionError(error) : 0;
  if (pinCallback()) (lefData->pin.*set)(text);
  return 0;
}

void lefPinProperty(const char* name, const char* text) {
  if (!pinCallback()) return;
  lefData->pin.setProperty(name, text, lefSettings->props.pin.propType(name));
}

void lefPinNumberProperty(const char* name, double value) {
  if (!pinCallback()) return;
  // The printed form of the number goes into this local buffer, so setNumProperty must not keep a
  // pointer to it.
  char text[32];
  lefData->pin.setNumProperty(name, value, lefNumberPropertyText(value, text), lefSettings->props.pin.propType(name));
}

// The syntax flag is set before the gate and without regard to callbacks, so whichever syntax
// comes second is the one found to be mixed. Old syntax alone passes in a 5.4 file; it is refused
// there only after new syntax has been seen.
int lefPinOldAntenna(const lefMessage& error, void (lefiPin::*add)(double, const char*), double value,
                     const char* layer) {
  lefrData* d = lefData;
  d->hasOldAntennaSyntax = 1;
  if (int stop = antennaGate(!lefVersionBelow(5.4) && d->hasNewAntennaSyntax, error)) return stop;
  if (pinCallback()) (d->pin.*add)(value, layer);
  return 0;
}

// Unlike the old syntax, this one has a version floor: below 5.4 it is refused by itself, and from
// 5.4 on only when old syntax came before it.
int lefPinNewAntenna(const lefMessage& error, void (lefiPin::*add)(double, const char*), double value,
                     const char* layer) {
  lefrData* d = lefData;
  d->hasNewAntennaSyntax = 1;
  if (int stop = antennaGate(lefVersionBelow(5.4) || d->hasOldAntennaSyntax, error)) return stop;
  if (pinCallback()) (d->pin.*add)(value, layer);
  return 0;
}

// Counts as new syntax like the areas, but its floor is higher: a 5.4 file may give areas and
// still have its model refused.
int lefPinAntennaModelStart() {
  lefrData* d = lefData;
  d->hasNewAntennaSyntax = 1;
  return antennaGate(lefVersionBelow(5.5) || d->hasOldAntennaSyntax, lefMsgAntennaModelVersion);
}

void lefPinAntennaModel(int oxide) {
  if (pinCallback()) lefData->pin.addAntennaModel(oxide);
}

void lefPortBegin() {
  lefrData* d = lefData;
  if (pinCallback()) lefStartGeometries();
  // geometryState is 0 before a LAYER, 1 after a LAYER still waiting for a shape and 2 once a
  // path, rectangle or polygon was read. It is reset even when no list is started.
  d->geometryState = 0;
  d->geometryLayerSeen = 0;
}

void lefPortClass(const char* text) {
  lefrData* d = lefData;
  if (d->collectGeometry && d->currentGeometries) d->currentGeometries->addClass(text);
}

void lefPortEnd() {
  lefrData* d = lefData;
  d->nameTokenCount = 0;
  // lefPortEmpty leaves geometryState alone, so the test below still sees a trailing LAYER.
  lefPortEmpty();
  // A LAYER without a shape after it closes the port.
  if (d->geometryState == 1 && pinMessage()) lefWarning(lefMsgPortNoShape);
}

void lefPortEmpty() {
  lefrData* d = lefData;
  if (pinCallback() && d->currentGeometries) {
    d->pin.addPort(d->currentGeometries);
    // The pin holds the list now. Were the pointer kept, lefDropGeometries would recycle a list
    // that the pin still uses.
    d->currentGeometries = nullptr;
    d->collectGeometry = 0;
  }
  d->geometryLayerSeen = 0;
}

void lefGeometryLayer(const char* name) {
  lefrData* d = lefData;
  // The previous LAYER got no shape; said with or without callbacks.
  if (d->geometryState == 1) lefLimitedWarning(lefLimitLayer, d->macroObsSeen ? lefMsgObsNoShape : lefMsgPortNoShape);
  // Testing collectGeometry is enough, because it is set and cleared together with
  // currentGeometries.
  if (d->collectGeometry) d->currentGeometries->addLayer(name);
  d->geometryState = 1;
  d->geometryLayerSeen = 1;
}

int lefGeometryExceptPgNet() {
  if (lefVersionBelow(5.7)) return lefVersionError(lefMsgExceptPgNetVersion);
  if (lefData->collectGeometry) lefData->currentGeometries->addLayerExceptPgNet();
  return 0;
}

int lefGeometrySpacing(double value) {
  lefrData* d = lefData;
  if (!d->collectGeometry) return 0;
  // Reached only while collecting, so a negative value in geometry that nobody asked for raises no
  // error.
  if (!zeroOrGt(value)) return negativeValue(lefMsgGeometrySpacingNegative, value);
  d->currentGeometries->addLayerMinSpacing(value);
  return 0;
}

int lefGeometryRuleWidth(double value) {
  lefrData* d = lefData;
  if (!d->collectGeometry) return 0;
  if (!zeroOrGt(value)) return negativeValue(lefMsgGeometryRuleWidthNegative, value);
  d->currentGeometries->addLayerRuleWidth(value);
  return 0;
}

int lefGeometryWidth(double value) {
  lefrData* d = lefData;
  if (!d->collectGeometry) return 0;
  if (!d->geometryLayerSeen) return lefLimitedError(lefLimitMacro, lefMsgGeometryNoLayer);
  d->currentGeometries->addWidth(value);
  return 0;
}

namespace {

// A path, rectangle or polygon: the points are read; the element is added
// when geometry is being collected and its layer and mask allow it.
template <class Add>
int addShape(int mask, Add add) {
  lefrData* d = lefData;
  // Set before the early returns, so a shape that is refused or not collected still counts as the
  // shape its LAYER was waiting for.
  d->geometryState = 2;
  if (!d->collectGeometry) return 0;
  bool refused;
  if (int stop = shapeRefused(mask, true, &refused)) return stop;
  if (!refused) add(d->currentGeometries);
  return 0;
}

}  // namespace

// The points are already in the list through lefPointListStart and lefPointListAdd, so only the
// mask is passed on.
int lefGeometryPath(int mask, int iterate) {
  return addShape(mask, [&](lefiGeometries* g) { iterate ? g->addPathIter(mask) : g->addPath(mask); });
}

int lefGeometryRect(int mask, int iterate, double xl, double yl, double xh, double yh) {
  return addShape(mask, [&](lefiGeometries* g) {
    iterate ? g->addRectIter(mask, xl, yl, xh, yh) : g->addRect(mask, xl, yl, xh, yh);
  });
}

int lefGeometryPolygon(int mask, int iterate) {
  return addShape(mask, [&](lefiGeometries* g) { iterate ? g->addPolygonIter(mask) : g->addPolygon(mask); });
}

// A via needs no LAYER before it, hence the false below; only the mask rule can refuse it. It
// leaves geometryState as it was.
int lefGeometryVia(int mask, int iterate, double x, double y, const char* name) {
  lefrData* d = lefData;
  if (!d->collectGeometry) return 0;
  bool refused;
  if (int stop = shapeRefused(mask, false, &refused)) return stop;
  if (refused) return 0;
  if (iterate) {
    d->currentGeometries->addViaIter(mask, x, y, name);
  } else {
    d->currentGeometries->addVia(mask, x, y, name);
  }
  return 0;
}

void lefGeometryStep(double xCount, double yCount, double xStep, double yStep) {
  lefrData* d = lefData;
  if (d->collectGeometry) d->currentGeometries->addStepPattern(xCount, yCount, xStep, yStep);
}

}  // namespace LefDefParser
