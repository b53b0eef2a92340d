// Actions of the NONDEFAULTRULES section.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The values that may follow a LAYER's WIDTH.
enum defNonDefaultLayerValueKind { defNonDefaultDiagWidth, defNonDefaultSpacing, defNonDefaultWireExt };

int defNonDefaultsStart(defrData* d, double count);
// Has to come first in each rule, because it removes what the previous rule left.
void defNonDefaultName(defrData* d, const char* name);
void defNonDefaultHardSpacing(defrData* d);
void defNonDefaultLayer(defrData* d, const char* layer, double width);
// Takes a defNonDefaultLayerValueKind as kind.
void defNonDefaultLayerValue(defrData* d, int kind, double value);
void defNonDefaultVia(defrData* d, const char* via);
void defNonDefaultViaRule(defrData* d, const char* rule);
// cuts arrives as a double and is stored as a saturated integer.
void defNonDefaultMinCuts(defrData* d, const char* cutLayer, double cuts);
void defNonDefaultPropertiesBegin(defrData* d);
// Returns the callback's result.
int defNonDefaultEnd(defrData* d);
int defNonDefaultsEnd(defrData* d);

}  // namespace LefDefParser
