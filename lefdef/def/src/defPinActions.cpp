/*
 * Fills the session's one defiPin, d->pin, while a PINS entry is read and hands it to the pin
 * callback at the entry's end; PINPROPERTIES entries pass through d->pinProp in the same way.
 * Setup comes first and clears the port flags, PORT raises them, and a placement closes the port,
 * so the flags decide where a shape goes. LAYER and POLYGON keep that decision for the mask,
 * spacing, width and points that follow. Options too new for the version give a counted message
 * and are dropped, except that the antenna ones can still be stored. Int results carry a nonzero
 * stop back to the caller.
 */
#include "defPinActions.hpp"

#include <type_traits>

namespace LefDefParser {

namespace {

// Pins are filled, and their messages given, only while a pin callback is set.
bool pinCallbacks(const defrData* d) { return defHasCallback(d, defrSlotPin) || defHasCallback(d, defrSlotPinExt); }

// The pin messages: each check raises the one pin count against the pin limit and
// then against the pin-extension limit, so a message given costs two.
int pinMessage(defrData* d, defMsg id) {
  // With both limits at 4, the first two calls take the count from 0 to 2 to 4 and report; the
  // third fails the first test, leaves 5 and returns 0. A 0 therefore doesn't mean the item was
  // accepted, and a caller that refuses an item must drop it itself.
  int& count = d->kindMessageCounts[defLimitPin];
  if (count++ >= d->settings->kindLimits[defLimitPin]) return 0;
  if (count++ >= d->settings->kindLimits[defLimitPinExt]) return 0;
  return defGrammarError(d, id, {d->VersionNum});
}

// Where a shape, via or placement goes: to the newest port until that port is placed;
// refused with 7418 after a placed port until the next PORT; else to the pin itself.
struct Route {
  defrData::PinTarget target;
  int stop;
};
Route route(defrData* d) {
  // Pending is tested first because PORT raises both flags together; the second flag matters only
  // once a placement has cleared the first.
  if (d->portPlacementPending) return {defrData::PinTarget::Port, 0};
  if (d->portPlacementGiven) return {defrData::PinTarget::None, pinMessage(d, defMsg::PinShapeAfterPortPlacement)};
  return {defrData::PinTarget::Pin, 0};
}

// A setter of the pin or its port form, called for the decided target.
template <class... Args>
void toTarget(defrData* d, defrData::PinTarget target, void (defiPin::*onPin)(Args...),
              void (defiPin::*onPort)(Args...), std::type_identity_t<Args>... args) {
  // The type_identity_t parameters take no part in deduction: Args comes from the two setters
  // alone, which must share one parameter list, and the values convert to those types. For None
  // nothing is stored.
  switch (target) {
    case defrData::PinTarget::Pin:
      (d->pin.*onPin)(args...);
      break;
    case defrData::PinTarget::Port:
      (d->pin.*onPort)(args...);
      break;
    case defrData::PinTarget::None:
      break;
  }
}

// A text option that needs version 5.6.
int versionedText(defrData* d, void (defiPin::*set)(const char*), defMsg tooOld, const char* text) {
  if (!pinCallbacks(d)) return 0;
  if (defVersionBelow(d, 5.6)) return pinMessage(d, tooOld);
  (d->pin.*set)(text);
  return 0;
}

// SPACING and DESIGNRULEWIDTH of the LAYER shape or POLYGON being read: from version 5.6,
// on the shape's target.
struct ShapeValueRow {
  defMsg layerTooOld, polygonTooOld;
  void (defiPin::*layer)(int);
  void (defiPin::*portLayer)(int);
  void (defiPin::*polygon)(int);
  void (defiPin::*portPolygon)(int);
};
constexpr ShapeValueRow kSpacing{defMsg::PinLayerSpacingNeedsVersion56,
                                 defMsg::PinPolygonSpacingNeedsVersion56,
                                 &defiPin::addLayerSpacing,
                                 &defiPin::addPortLayerSpacing,
                                 &defiPin::addPolySpacing,
                                 &defiPin::addPortPolySpacing};
constexpr ShapeValueRow kDesignRuleWidth{defMsg::PinLayerDesignRuleWidthNeedsVersion56,
                                         defMsg::PinPolygonDesignRuleWidthNeedsVersion56,
                                         &defiPin::addLayerDesignRuleWidth,
                                         &defiPin::addPortLayerDesignRuleWidth,
                                         &defiPin::addPolyDesignRuleWidth,
                                         &defiPin::addPortPolyDesignRuleWidth};

int shapeValue(defrData* d, const ShapeValueRow& row, double value) {
  if (!pinCallbacks(d)) return 0;
  // Left by the latest LAYER or POLYGON; it picks the message as well as the pair of setters.
  bool polygon = d->pinShapeIsPolygon;
  if (defVersionBelow(d, 5.6)) return pinMessage(d, polygon ? row.polygonTooOld : row.layerTooOld);
  toTarget(d, d->pinShapeTarget, polygon ? row.polygon : row.layer, polygon ? row.portPolygon : row.portLayer,
           saturatingInt(value));
  return 0;
}

// defPinUse indexes this directly, so the order is fixed by the numbers its caller passes, and use
// must lie in 0 to 7.
constexpr const char* kUses[] = {"SIGNAL", "POWER", "GROUND", "CLOCK", "TIEOFF", "ANALOG", "SCAN", "RESET"};

struct AntennaRow {
  void (defiPin::*add)(int, const char*);
  defMsg tooOld;
};
// Rows stand in the order of defPinAntennaKind, since defPinAntenna uses kind as an unchecked
// index: kind 2, defPinGateArea, picks addAPinGateArea. A new option needs its enumerator and its
// row at the same position.
constexpr AntennaRow kAntenna[] = {
    {&defiPin::addAPinPartialMetalArea, defMsg::PinPartialMetalAreaNeedsVersion54},
    {&defiPin::addAPinPartialMetalSideArea, defMsg::PinPartialMetalSideAreaNeedsVersion54},
    {&defiPin::addAPinGateArea, defMsg::PinGateAreaNeedsVersion54},
    {&defiPin::addAPinDiffArea, defMsg::PinDiffAreaNeedsVersion54},
    {&defiPin::addAPinMaxAreaCar, defMsg::PinMaxAreaCarNeedsVersion54},
    {&defiPin::addAPinMaxSideAreaCar, defMsg::PinMaxSideAreaCarNeedsVersion54},
    {&defiPin::addAPinPartialCutArea, defMsg::PinPartialCutAreaNeedsVersion54},
    {&defiPin::addAPinMaxCutCar, defMsg::PinMaxCutCarNeedsVersion54},
};

constexpr defPropertySink kPinProperties{&defrSession::compPinProp, "PINPROPERTIES",
                                         defAddProperty<&defrData::pinProp>};

}  // namespace

int defPinsStart(defrData* d, double count) { return defCallback<defrSlotStartPins>(d, saturatingRound(count)); }

void defPinSetup(defrData* d, const char* pin, const char* net) {
  if (pinCallbacks(d)) d->pin.Setup(pin, net);
  // Cleared even without a callback, so that a port of the previous pin can't attract the shapes
  // of this one.
  d->portPlacementPending = d->portPlacementGiven = 0;
}

void defPinSpecial(defrData* d) {
  if (defHasCallback(d, defrSlotPin)) d->pin.setSpecial();
}

int defPinExtension(defrData* d) { return defCallback<defrSlotPinExt>(d, defExtensionText(d)); }

void defPinDirection(defrData* d, const char* direction) {
  if (pinCallbacks(d)) d->pin.setDirection(direction);
}

int defPinNetExpr(defrData* d, const char* text) {
  return versionedText(d, &defiPin::setNetExpr, defMsg::PinNetExprNeedsVersion56, text);
}

int defPinSupplySensitivity(defrData* d, const char* pin) {
  return versionedText(d, &defiPin::setSupplySens, defMsg::PinSupplySensNeedsVersion56, pin);
}

int defPinGroundSensitivity(defrData* d, const char* pin) {
  return versionedText(d, &defiPin::setGroundSens, defMsg::PinGroundSensNeedsVersion56, pin);
}

void defPinUse(defrData* d, int use) {
  if (pinCallbacks(d)) d->pin.setUse(kUses[use]);
}

int defPinPort(defrData* d) {
  // The return leaves both flags at the 0 set by defPinSetup, so shapes after a refused PORT go to
  // the pin itself.
  if (defVersionBelow(d, 5.7)) return pinCallbacks(d) ? pinMessage(d, defMsg::PinPortNeedsVersion57) : 0;
  if (pinCallbacks(d)) d->pin.addPort();
  // Raised again for a further PORT, which reopens routing after an earlier port was placed.
  d->portPlacementPending = d->portPlacementGiven = 1;
  return 0;
}

int defPinLayer(defrData* d, const char* layer) {
  d->pinShapeIsPolygon = false;
  // None is set before the callback test because the points setters don't test for a callback
  // themselves; they rely on this target to store nothing.
  d->pinShapeTarget = defrData::PinTarget::None;
  if (!pinCallbacks(d)) return 0;
  Route r = route(d);
  d->pinShapeTarget = r.target;
  toTarget(d, d->pinShapeTarget, &defiPin::addLayer, &defiPin::addPortLayer, layer);
  return r.stop;
}

int defPinPolygon(defrData* d, const char* layer) {
  // Emptied before the early returns, so the points collected next never join those of an earlier
  // shape.
  d->geometries.Reset();
  d->pinShapeIsPolygon = true;
  d->pinShapeTarget = defrData::PinTarget::None;
  if (!pinCallbacks(d)) return 0;
  // The target is still None here, so when the message doesn't stop the parse, the polygon's
  // points are read and dropped.
  if (defVersionBelow(d, 5.6)) return pinMessage(d, defMsg::PolygonNeedsVersion56);
  Route r = route(d);
  d->pinShapeTarget = r.target;
  toTarget(d, d->pinShapeTarget, &defiPin::addPolygon, &defiPin::addPortPolygon, layer);
  return r.stop;
}

int defPinShapeMask(defrData* d, double value) {
  if (!pinCallbacks(d)) return 0;
  int mask = saturatingInt(value);
  defGate gate = defMaskGate(d, mask, defLimitPin);
  // A refused mask is not stored even when stop is 0; the shape itself stays, without it.
  if (gate.refused) return gate.stop;
  if (d->pinShapeIsPolygon)
    toTarget(d, d->pinShapeTarget, &defiPin::addPolyMask, &defiPin::addPortPolyMask, mask);
  else
    toTarget(d, d->pinShapeTarget, &defiPin::addLayerMask, &defiPin::addPortLayerMask, mask);
  return 0;
}

int defPinShapeSpacing(defrData* d, double value) { return shapeValue(d, kSpacing, value); }

int defPinShapeDesignRuleWidth(defrData* d, double value) { return shapeValue(d, kDesignRuleWidth, value); }

void defPinLayerPoints(defrData* d, defrPoint first, defrPoint second) {
  toTarget(d, d->pinShapeTarget, &defiPin::addLayerPts, &defiPin::addPortLayerPts, first.x, first.y, second.x,
           second.y);
}

void defPinPolygonPoints(defrData* d) {
  toTarget(d, d->pinShapeTarget, &defiPin::addPolygonPts, &defiPin::addPortPolygonPts, &d->geometries);
}

int defPinViaMask(defrData* d, double value) {
  // Reset first, so that a refused mask leaves the via with 0 and not with the mask of the via
  // before it.
  d->pinViaMask = 0;
  if (!pinCallbacks(d)) return 0;
  int mask = saturatingInt(value);
  defGate gate = defMaskGate(d, mask, defLimitPin);
  if (!gate.refused) d->pinViaMask = mask;
  return gate.stop;
}

int defPinVia(defrData* d, const char* via, double x, double y) {
  if (!pinCallbacks(d)) return 0;
  if (defVersionBelow(d, 5.7)) return pinMessage(d, defMsg::PinViaNeedsVersion57);
  Route r = route(d);
  toTarget(d, r.target, &defiPin::addVia, &defiPin::addPortVia, via, saturatingInt(x), saturatingInt(y), d->pinViaMask);
  return r.stop;
}

int defPinPlacement(defrData* d, int status, defrPoint point, int orient) {
  if (!pinCallbacks(d)) return 0;
  // PORT, placement, LAYER runs like this: the placement finds pending 1 and goes to the port,
  // then pending becomes 0 and given stays 1, so the LAYER gets None and its points are dropped. A
  // second placement before the next PORT is refused in the same way.
  Route r = route(d);
  toTarget(d, r.target, &defiPin::setPlacement, &defiPin::setPortPlacement, status, point.x, point.y, orient);
  // A placement closes its port.
  if (r.target == defrData::PinTarget::Port) {
    d->portPlacementPending = 0;
    d->portPlacementGiven = 1;
  }
  return r.stop;
}

int defPinAntenna(defrData* d, int kind, double value, const char* layer) {
  if (!pinCallbacks(d)) return 0;
  const AntennaRow& row = kAntenna[kind];
  if (defVersionAtMost(d, 5.3)) {
    // Unlike the other version checks, this one only returns on a nonzero stop; if the message is
    // silenced by the limit or returns 0, the value is still stored.
    if (int stop = pinMessage(d, row.tooOld)) return stop;
  }
  (d->pin.*row.add)(saturatingInt(value), layer ? layer : "");
  return 0;
}

int defPinAntennaModel(defrData* d, int oxide) {
  // Kept in the session before the callback test, so it is up to date with or without a pin
  // callback.
  d->antennaOxide = oxide;
  if (!pinCallbacks(d)) return 0;
  // The model is added before the version is looked at: below 5.5 the message comes on top of the
  // stored model and doesn't replace it.
  d->pin.addAntennaModel(oxide);
  return defVersionBelow(d, 5.5) ? pinMessage(d, defMsg::PinAntennaModelNeedsVersion55) : 0;
}

// The callback gets the address of the session's own pin, which the next defPinSetup fills again,
// so a callback must not count on its contents after it returns.
int defPinEnd(defrData* d) { return defCallback<defrSlotPin>(d, &d->pin); }

int defPinsEnd(defrData* d) { return defCallback<defrSlotPinEnd>(d, nullptr); }

int defPinPropsStart(defrData* d, double count) { return defCallback<defrSlotPinPropStart>(d, saturatingRound(count)); }

void defPinPropName(defrData* d, const char* instance, const char* pin) {
  if (defHasCallback(d, defrSlotPinProp)) d->pinProp.setName(instance, pin);
}

void defPinPropPropertiesBegin(defrData* d) {
  // With no callback the sink is null, which leaves the properties without a place to be stored.
  defPropertiesBegin(d, defHasCallback(d, defrSlotPinProp) ? &kPinProperties : nullptr);
}

int defPinPropEnd(defrData* d) {
  if (!defHasCallback(d, defrSlotPinProp)) return 0;
  int result = defCallback<defrSlotPinProp>(d, &d->pinProp);
  // Cleared after the callback has read it, so that properties don't carry over to the next entry;
  // the result is saved beforehand for the same reason of order.
  d->pinProp.clear();
  return result;
}

int defPinPropsEnd(defrData* d) { return defCallback<defrSlotPinPropEnd>(d, nullptr); }

}  // namespace LefDefParser
