// Actions of the timing and floorplan sections: the obsolete ASSERTIONS, CONSTRAINTS
// and IOTIMINGS, and FLOORPLANCONSTRAINTS, TIMINGDISABLES and PARTITIONS.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// Below version 5.4 the result is that of the Start callback; from 5.4 it is 0, whether or not a
// warning was given.
int defAssertionsStart(defrData* d, double count);
int defAssertionsEnd(defrData* d);
int defConstraintsStart(defrData* d, double count);
int defConstraintsEnd(defrData* d);
void defConstraintNet(defrData* d, const char* net);
void defConstraintPath(defrData* d, const char* fromInstance, const char* fromPin, const char* toInstance,
                       const char* toPin);
void defConstraintSum(defrData* d);
void defConstraintDiff(defrData* d);
// riseFall 'r' or 'f', minMax 'n' or 'x'.
void defConstraintDelay(defrData* d, char riseFall, char minMax, double value);
void defWiredLogic(defrData* d, const char* net, double distance);
// Closes one item of either section. A nonzero operandItem clears the shared object once the
// callback has returned 0; pass 0 for a WIREDLOGIC item, whose net and distance must stay.
int defConstraintItemEnd(defrData* d, int operandItem);

int defFpcStart(defrData* d, double count);
int defFpcEnd(defrData* d);
void defFpcName(defrData* d, const char* name, const char* direction);
void defFpcAlign(defrData* d);
// kind 'x' MAX, 'n' MIN, 'e' EQUAL.
void defFpcValue(defrData* d, char kind, double value);
// corner 'B' selects the bottom left and any other value the top right. Call it before the rows
// and components of that corner.
void defFpcCorner(defrData* d, char corner);
void defFpcRow(defrData* d, const char* row);
void defFpcComponent(defrData* d, const char* component);
int defFpcEntryEnd(defrData* d);

int defTimingDisablesStart(defrData* d, double count);
int defTimingDisablesEnd(defrData* d);
// A complete entry in one call, like defTimingDisableThru: the callback runs before it returns.
int defTimingDisableFromTo(defrData* d, const char* fromInstance, const char* fromPin, const char* toInstance,
                           const char* toPin);
int defTimingDisableThru(defrData* d, const char* instance, const char* pin);
// Only stores the pins. defTimingDisableMacro must follow to name the macro and deliver the entry.
void defTimingDisableMacroFromTo(defrData* d, const char* fromPin, const char* toPin);
void defTimingDisableMacroThru(defrData* d, const char* pin);
int defTimingDisableMacro(defrData* d, const char* macro);
int defTimingDisableReentrant(defrData* d);

int defIOTimingsStart(defrData* d, double count);
int defIOTimingsEnd(defrData* d);
void defIOTimingName(defrData* d, const char* instance, const char* pin);
// riseFall is text here and is passed on as it stands, unlike the single character of
// defConstraintDelay.
void defIOTimingVariable(defrData* d, const char* riseFall, double min, double max);
void defIOTimingSlewRate(defrData* d, const char* riseFall, double min, double max);
void defIOTimingCapacitance(defrData* d, double capacitance);
void defIOTimingDriveCell(defrData* d, const char* cell);
void defIOTimingFrom(defrData* d, const char* pin);
void defIOTimingTo(defrData* d, const char* pin);
void defIOTimingParallel(defrData* d, double parallel);
int defIOTimingExt(defrData* d);
// Returns the callback's result below 5.4, and 0 without a delivery from 5.4.
int defIOTimingEnd(defrData* d);

int defPartitionsStart(defrData* d, double count);
int defPartitionsEnd(defrData* d);
void defPartitionName(defrData* d, const char* name);
// setup and hold 'R', 'F' or ' ' (not given).
void defPartitionTurnOff(defrData* d, int setup, int hold);
// Must precede defPartitionClockPin or defPartitionCompPin, which read the component and pin kept
// here.
void defPartitionPins(defrData* d, const char* component, const char* pin);
// kind 'n' MIN, 'x' MAX.
void defPartitionMinMax(defrData* d, char kind, double min, double max);
void defPartitionPin(defrData* d, const char* pin);
// direction 'F' (from) or 'T' (to).
void defPartitionClockPin(defrData* d, int direction);
void defPartitionCompPin(defrData* d, int direction);
void defPartitionIOPin(defrData* d, int direction, const char* pin);
// riseFall and minMax use the letters of defConstraintDelay. left and right are passed on in the
// order given.
void defPartitionRange(defrData* d, char riseFall, char minMax, double left, double right);
void defPartitionValue(defrData* d, char riseFall, char minMax, double value);
int defPartitionsExt(defrData* d);
int defPartitionEnd(defrData* d);

}  // namespace LefDefParser
