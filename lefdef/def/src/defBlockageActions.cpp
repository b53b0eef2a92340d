/*
 * Collects blockages, slots, fills and styles into d->blockage, d->slot, d->fill and d->styles,
 * and hands each object to its section's callback when the entry ends. An entry runs from a start
 * call (layer, placement, via or style) through options and shapes to an end call, which delivers
 * the object and, except for styles, clears it. Polygon and via points travel through one shared
 * list, d->geometries, so it must be reset before the points of a shape arrive and read before the
 * next shape starts. A nonzero int result comes from a callback or an error check and is passed up
 * to the caller.
 */
#include "defBlockageActions.hpp"

#include "defPathActions.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

bool blockageCallback(const defrData* d) { return defHasCallback<defrSlotBlockage>(d); }
bool fillCallback(const defrData* d) { return defHasCallback<defrSlotFill>(d); }

// A counted error: only while the section's item callback is registered, limited by
// the section's count, then the error check.
template <defrCallbackSlot Slot>
int countedError(defrData* d, defLimitKind kind, defMsg id, bool withVersion = false) {
  // The section's limit is consulted only once a callback is known to exist. A suppressed message
  // returns 0, so the caller goes on without the offending option.
  if (!defHasCallback<Slot>(d) || !defLimitedMessage(d, kind)) return 0;
  if (withVersion) return defGrammarError(d, id, {d->VersionNum});
  return defGrammarError(d, id);
}
int blockageError(defrData* d, defMsg id, bool withVersion = false) {
  return countedError<defrSlotBlockage>(d, defLimitBlockage, id, withVersion);
}

// An option of which one per entry is allowed: before 5.8 any two of the group clash;
// in 5.8 only the two of a pair (SLOTS and FILLS, SOFT and PARTIAL) do.
struct defOncePerEntry {
  // Set by an accepted option below 5.8 and left at 0 from 5.8 on, which is what lifts the
  // restriction there.
  int defrData::*anyOption;
  int defrData::*pair;  // null for an option outside the pair
  defMsg clash;
};
constexpr defOncePerEntry kLayerOption{&defrData::layerBlockageOption, nullptr,
                                       defMsg::BlockageLayerOptionTwice};
constexpr defOncePerEntry kLayerPairOption{&defrData::layerBlockageOption, &defrData::slotsOrFills,
                                           defMsg::BlockageLayerOptionTwice};
constexpr defOncePerEntry kPlacementOption{&defrData::placementBlockageOption, nullptr,
                                           defMsg::BlockagePlacementOptionTwice};
constexpr defOncePerEntry kPlacementPairOption{&defrData::placementBlockageOption, &defrData::softOrPartial,
                                               defMsg::BlockagePlacementOptionTwice};

// Runs store when the option may be given; the flags then remember it.
template <class Store>
int onceOption(defrData* d, const defOncePerEntry& option, Store store) {
  // Both flags can be tested in either version, since a given version sets only one of them. In
  // 5.7 SLOTS sets layerBlockageOption, so a following PUSHDOWN is refused; in 5.8 SLOTS sets
  // slotsOrFills, so PUSHDOWN passes, but FILLS or a second SLOTS clashes. A refused option is not
  // stored, even when blockageError returns 0.
  if (d->*option.anyOption || (option.pair && d->*option.pair)) return blockageError(d, option.clash);
  if (blockageCallback(d)) store();
  // Done outside the callback test, so the flags move the same way whether or not store ran.
  if (defVersionBelow(d, 5.8))
    d->*option.anyOption = 1;
  else if (option.pair)
    d->*option.pair = 1;
  return 0;
}

}  // namespace

int defBlockagesStart(defrData* d, double count) {
  return defCallback<defrSlotBlockageStart>(d, saturatingRound(count));
}

int defBlockagesEnd(defrData* d) { return defCallback<defrSlotBlockageEnd>(d, nullptr); }

// A clash with an unfinished placement entry is kept in stop instead of being returned at once, so
// the new layer is stored and the flags are reset before the caller hears of it.
int defBlockageLayer(defrData* d, const char* layer) {
  int stop = 0;
  if (blockageCallback(d)) {
    // Still a PLACEMENT blockage: the entry before ended without its ';'.
    if (d->blockage.hasPlacement()) stop = blockageError(d, defMsg::BlockageLayerAndPlacement);
    d->blockage.setLayer(layer);
    // Polygons could otherwise survive from an entry whose defBlockageEnd never cleared the
    // object.
    d->blockage.clearPoly();
  }
  // Reset even without a callback, because onceOption and the spacing actions set these flags
  // without one. A leftover 1 would refuse the first such option of the next entry.
  d->layerBlockageOption = d->spacingOrWidth = d->slotsOrFills = 0;
  return stop;
}

// Mirrors defBlockageLayer: a layer still present marks the unfinished entry, and the placement
// group has its own two flags to reset.
int defBlockagePlacement(defrData* d) {
  int stop = 0;
  if (blockageCallback(d)) {
    if (d->blockage.hasLayer()) stop = blockageError(d, defMsg::BlockageLayerAndPlacement);
    d->blockage.setPlacement();
    d->blockage.clearPoly();
  }
  d->placementBlockageOption = d->softOrPartial = 0;
  return stop;
}

// Spacing and design rule width share spacingOrWidth, so an entry can hold one of them: after a
// spacing of 200 the flag is 1, and a following width is reported and not stored.
int defBlockageSpacing(defrData* d, double spacing) {
  if (defVersionBelow(d, 5.6)) return blockageError(d, defMsg::BlockageSpacingNeedsVersion56, true);
  if (d->spacingOrWidth) return blockageError(d, defMsg::BlockageSpacingOrWidthTwice);
  if (blockageCallback(d)) d->blockage.setSpacing(saturatingInt(spacing));
  d->spacingOrWidth = 1;
  return 0;
}

int defBlockageRuleWidth(defrData* d, double width) {
  if (defVersionBelow(d, 5.6) || d->spacingOrWidth) return blockageError(d, defMsg::BlockageSpacingOrWidthTwice);
  if (blockageCallback(d)) d->blockage.setDesignRuleWidth(saturatingInt(width));
  d->spacingOrWidth = 1;
  return 0;
}

int defBlockageMask(defrData* d, double mask) {
  // The gate answers two questions: refused keeps the mask out of the object, while stop is the
  // result for the caller. A refused mask therefore need not end the parse.
  defGate gate = defMaskGate(d, saturatingInt(mask), defLimitBlockage);
  if (!gate.refused) d->blockage.setMask(saturatingInt(mask));
  return gate.stop;
}

int defBlockageLayerComponent(defrData* d, const char* component) {
  return onceOption(d, kLayerOption, [&] { d->blockage.setComponent(component); });
}

int defBlockageSlots(defrData* d) {
  return onceOption(d, kLayerPairOption, [&] { d->blockage.setSlots(); });
}

int defBlockageFills(defrData* d) {
  return onceOption(d, kLayerPairOption, [&] { d->blockage.setFills(); });
}

int defBlockageLayerPushdown(defrData* d) {
  return onceOption(d, kLayerOption, [&] { d->blockage.setPushdown(); });
}

int defBlockageExceptPgNet(defrData* d) {
  // Checked before the once rule, so below 5.7 the version message is given and the group's flag
  // stays untouched.
  if (defVersionBelow(d, 5.7)) return blockageError(d, defMsg::BlockageExceptPgNetNeedsVersion57, true);
  return onceOption(d, kLayerOption, [&] { d->blockage.setExceptpgnet(); });
}

int defBlockagePlacementComponent(defrData* d, const char* component) {
  return onceOption(d, kPlacementOption, [&] { d->blockage.setComponent(component); });
}

int defBlockagePlacementPushdown(defrData* d) {
  return onceOption(d, kPlacementOption, [&] { d->blockage.setPushdown(); });
}

int defBlockageSoft(defrData* d) {
  if (defVersionBelow(d, 5.7)) return blockageError(d, defMsg::BlockageSoftNeedsVersion57, true);
  return onceOption(d, kPlacementPairOption, [&] { d->blockage.setSoft(); });
}

int defBlockagePartial(defrData* d, double maxDensity) {
  if (defVersionBelow(d, 5.7)) return blockageError(d, defMsg::BlockagePartialNeedsVersion57, true);
  // In 5.8 PARTIAL after SOFT clashes through softOrPartial, while PUSHDOWN may still join either.
  // The density is handed on as given, with no range check here.
  return onceOption(d, kPlacementPairOption, [&] { d->blockage.setPartial(maxDensity); });
}

void defBlockageRect(defrData* d, defrPoint first, defrPoint second) {
  if (blockageCallback(d)) d->blockage.addRect(first.x, first.y, second.x, second.y);
}

void defBlockagePolygonStart(defrData* d) {
  if (blockageCallback(d)) d->geometries.Reset();
}

int defBlockagePolygon(defrData* d) {
  // Below 5.6 the polygon is dropped without a message, unlike a fill polygon, which is reported.
  if (!blockageCallback(d) || defVersionBelow(d, 5.6)) return 0;
  // Polygons belong to LAYER entries; in a PLACEMENT entry the gathered points are not added.
  if (!d->blockage.hasLayer()) return blockageError(d, defMsg::BlockagePolygonNotLayer);
  d->blockage.addPolygon(&d->geometries);
  return 0;
}

int defBlockageEnd(defrData* d) {
  if (!blockageCallback(d)) return 0;
  // A nonzero callback result returns before the clear, so the object then keeps its data. On
  // success the clear is needed, because the next entry's start takes a leftover layer or
  // placement for an unfinished entry.
  if (int result = defCallback<defrSlotBlockage>(d, &d->blockage)) return result;
  d->blockage.clear();
  return 0;
}

int defSlotsStart(defrData* d, double count) { return defCallback<defrSlotSlotStart>(d, saturatingRound(count)); }

int defSlotsEnd(defrData* d) { return defCallback<defrSlotSlotEnd>(d, nullptr); }

void defSlotLayer(defrData* d, const char* layer) {
  if (!defHasCallback<defrSlotSlot>(d)) return;
  d->slot.setLayer(layer);
  d->slot.clearPoly();
}

void defSlotRect(defrData* d, defrPoint first, defrPoint second) {
  if (defHasCallback<defrSlotSlot>(d)) d->slot.addRect(first.x, first.y, second.x, second.y);
}

// Resets the shared list without asking for a callback; defSlotPolygon decides later whether the
// points are used.
void defSlotPolygonStart(defrData* d) { d->geometries.Reset(); }

void defSlotPolygon(defrData* d) {
  // A slot polygon below 5.6 is left out silently; there is no return value to report it with.
  if (!defVersionBelow(d, 5.6) && defHasCallback<defrSlotSlot>(d)) d->slot.addPolygon(&d->geometries);
}

int defSlotEnd(defrData* d) {
  if (!defHasCallback<defrSlotSlot>(d)) return 0;
  if (int result = defCallback<defrSlotSlot>(d, &d->slot)) return result;
  d->slot.clear();
  return 0;
}

int defFillsStart(defrData* d, double count) { return defCallback<defrSlotFillStart>(d, saturatingRound(count)); }

int defFillsEnd(defrData* d) { return defCallback<defrSlotFillEnd>(d, nullptr); }

void defFillLayer(defrData* d, const char* layer) {
  if (!fillCallback(d)) return;
  d->fill.setLayer(layer);
  d->fill.clearPoly();
}

int defFillLayerOpc(defrData* d) {
  if (defVersionBelow(d, 5.7))
    return countedError<defrSlotFill>(d, defLimitFill, defMsg::FillLayerOpcNeedsVersion57, true);
  if (fillCallback(d)) d->fill.setLayerOpc();
  return 0;
}

int defFillMask(defrData* d, double mask) {
  defGate gate = defMaskGate(d, saturatingInt(mask), defLimitFill);
  // The gate has already judged the mask by now, with or without a Fill callback; the callback
  // matters only for storing it.
  if (!gate.refused && fillCallback(d)) d->fill.setMask(saturatingInt(mask));
  return gate.stop;
}

void defFillRect(defrData* d, defrPoint first, defrPoint second) {
  if (fillCallback(d)) d->fill.addRect(first.x, first.y, second.x, second.y);
}

void defFillPolygonStart(defrData* d) { d->geometries.Reset(); }

int defFillPolygon(defrData* d) {
  // Reported with or without a Fill callback, and not counted.
  if (defVersionBelow(d, 5.6)) return defGrammarError(d, defMsg::FillPolygonNeedsVersion56, {d->VersionNum});
  if (fillCallback(d)) d->fill.addPolygon(&d->geometries);
  return 0;
}

// Layer fills and via fills reach the same callback in the same d->fill, so the clear keeps the
// shapes of one out of the next.
int defFillLayerEnd(defrData* d) {
  if (!fillCallback(d)) return 0;
  if (int result = defCallback<defrSlotFill>(d, &d->fill)) return result;
  d->fill.clear();
  return 0;
}

void defFillVia(defrData* d, const char* via) {
  if (!fillCallback(d)) return;
  d->fill.setVia(via);
  // Points of the via gather in d->geometries until defFillViaEnd, so both the object's old points
  // and the shared list are emptied here.
  d->fill.clearPts();
  d->geometries.Reset();
}

int defFillViaOpc(defrData* d) {
  if (defVersionBelow(d, 5.7))
    return countedError<defrSlotFill>(d, defLimitFill, defMsg::FillViaOpcNeedsVersion57, true);
  if (fillCallback(d)) d->fill.setViaOpc();
  return 0;
}

int defFillViaEnd(defrData* d) {
  if (!fillCallback(d)) return 0;
  // Must precede the callback: until this call the via's points are only in d->geometries.
  d->fill.addPts(&d->geometries);
  if (int result = defCallback<defrSlotFill>(d, &d->fill)) return result;
  d->fill.clear();
  return 0;
}

int defStylesStart(defrData* d, double count) {
  if (defVersionBelow(d, 5.6)) {
    // Without a StylesStart callback an old file's section passes silently; with one, the version
    // check takes the place of the callback.
    if (!defHasCallback<defrSlotStylesStart>(d)) return 0;
    return defNeedsVersion(d, 5.6, defMsg::StylesNeedsVersion56, defLimitStyles).stop;
  }
  return defCallback<defrSlotStylesStart>(d, saturatingRound(count));
}

int defStylesEnd(defrData* d) { return defCallback<defrSlotStylesEnd>(d, nullptr); }

// The number is stored in every version; defStyleEnd is where the version decides whether the
// style is delivered.
void defStyleStart(defrData* d, double style) {
  if (defHasCallback<defrSlotStyles>(d)) d->styles.setStyle(saturatingInt(style));
  d->geometries.Reset();
}

int defStyleEnd(defrData* d) {
  if (defVersionBelow(d, 5.6) || !defHasCallback<defrSlotStyles>(d)) return 0;
  d->styles.setPolygon(&d->geometries);
  return defCallback<defrSlotStyles>(d, &d->styles);
}

}  // namespace LefDefParser
