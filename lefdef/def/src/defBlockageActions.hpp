// Actions of the BLOCKAGES, SLOTS, FILLS and STYLES sections.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The count is rounded and reported to the callback; nothing in these actions compares it with the
// entries that follow.
int defBlockagesStart(defrData* d, double count);
int defBlockagesEnd(defrData* d);
// Call before the entry's options: it clears the flags by which they detect a clash.
int defBlockageLayer(defrData* d, const char* layer);
int defBlockagePlacement(defrData* d);
// Excludes defBlockageRuleWidth within one LAYER entry, whichever comes first.
int defBlockageSpacing(defrData* d, double spacing);
int defBlockageRuleWidth(defrData* d, double width);
int defBlockageMask(defrData* d, double mask);
int defBlockageLayerComponent(defrData* d, const char* component);
int defBlockageSlots(defrData* d);
int defBlockageFills(defrData* d);
int defBlockageLayerPushdown(defrData* d);
int defBlockageExceptPgNet(defrData* d);
int defBlockagePlacementComponent(defrData* d, const char* component);
int defBlockagePlacementPushdown(defrData* d);
int defBlockageSoft(defrData* d);
int defBlockagePartial(defrData* d, double maxDensity);
void defBlockageRect(defrData* d, defrPoint first, defrPoint second);
void defBlockagePolygonStart(defrData* d);
// Call once the points following defBlockagePolygonStart are complete.
int defBlockagePolygon(defrData* d);
// Ends a LAYER or a PLACEMENT entry alike.
int defBlockageEnd(defrData* d);

int defSlotsStart(defrData* d, double count);
int defSlotsEnd(defrData* d);
void defSlotLayer(defrData* d, const char* layer);
void defSlotRect(defrData* d, defrPoint first, defrPoint second);
void defSlotPolygonStart(defrData* d);
void defSlotPolygon(defrData* d);
int defSlotEnd(defrData* d);

int defFillsStart(defrData* d, double count);
int defFillsEnd(defrData* d);
void defFillLayer(defrData* d, const char* layer);
// Call after defFillLayer and before defFillLayerEnd, which delivers and clears the fill.
int defFillLayerOpc(defrData* d);
int defFillMask(defrData* d, double mask);
void defFillRect(defrData* d, defrPoint first, defrPoint second);
void defFillPolygonStart(defrData* d);
int defFillPolygon(defrData* d);
int defFillLayerEnd(defrData* d);
void defFillVia(defrData* d, const char* via);
int defFillViaOpc(defrData* d);
// Delivers through the same callback as defFillLayerEnd.
int defFillViaEnd(defrData* d);

int defStylesStart(defrData* d, double count);
int defStylesEnd(defrData* d);
void defStyleStart(defrData* d, double style);
// Takes the points gathered since defStyleStart, so no other shape may start in between.
int defStyleEnd(defrData* d);

}  // namespace LefDefParser
