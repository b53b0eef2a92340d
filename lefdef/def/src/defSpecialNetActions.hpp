// Actions of the SPECIALNETS section: special and shield wiring with partial
// delivery, the stand-alone RECT, POLYGON and VIA shapes with the attributes they
// carry, and the special-net rules. The entry head is NETS's (defNetActions.hpp).
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The count is a double because the tokenizer delivers a NUMBER token in the double field of
// defrValue, whole numbers included; the mask, style and width values below come in the same form.
int defSpecialNetsStart(defrData* d, double count);
int defSpecialNetsEnd(defrData* d);
int defSpecialNetEnd(defrData* d);

void defSpecialWiringStart(defrData* d, const char* word);
int defSpecialWiringEnd(defrData* d);
void defSpecialShapeStatus(defrData* d, const char* word);
// Text taken straight from a token lies in the tokenizer's ring of reused buffers, so a name that
// has to outlive the next few tokens must be copied.
void defShieldNet(defrData* d, const char* name);
void defShieldWithoutPaths(defrData* d);
void defShieldPathsStart(defrData* d);
int defShieldPathsEnd(defrData* d);

void defSpecialPathLayer(defrData* d, const char* layer);
void defSpecialPathWidth(defrData* d, double width);
int defSpecialPathStyle(defrData* d, double style);
int defSpecialPathDone(defrData* d);

void defSpecialShape(defrData* d, const char* word);
int defSpecialMask(defrData* d, double mask);
int defSpecialPolygonStart(defrData* d);
// Only the layer is passed. Unlike defSpecialRect, which gets both corners by value, the polygon's
// points have to reach the parser data by another route.
int defSpecialPolygon(defrData* d, const char* layer);
int defSpecialRect(defrData* d, const char* layer, defrPoint first, defrPoint second);
int defSpecialViaStart(defrData* d);
int defSpecialVia(defrData* d, const char* via, int orient);

void defSpecialWidth(defrData* d, const char* layer, double width);
// Takes text where defSpecialCap and defSpecialWeight take a double; the tokenizer returns a plain
// number as text only while noNumberCount is not negative.
int defSpecialVoltage(defrData* d, const char* text);
void defSpecialSpacing(defrData* d, const char* layer, double spacing);
void defSpecialSpacingRange(defrData* d, double min, double max);
void defSpecialSource(defrData* d, const char* word);
void defSpecialFixedBump(defrData* d);
void defSpecialFrequency(defrData* d, double frequency);
void defSpecialOriginal(defrData* d, const char* name);
void defSpecialPattern(defrData* d, const char* word);
void defSpecialWeight(defrData* d, double weight);
void defSpecialCap(defrData* d, double cap);
void defSpecialUse(defrData* d, const char* word);
void defSpecialStyle(defrData* d, double style);

}  // namespace LefDefParser
