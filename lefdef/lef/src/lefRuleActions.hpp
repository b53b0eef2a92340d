// Actions of the technology statements besides LAYER, VIA and VIARULE:
// NONDEFAULTRULE, the SPACING section, MAXVIASTACK and the obsolete IRDROP,
// MINFEATURE and DIELECTRIC. While a NONDEFAULTRULE is open its VIAs and,
// below 5.6, its SAMENET entries go to the rule.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// NONDEFAULTRULE.
void lefNonDefaultStart(const char* name);
int lefNonDefaultHardSpacing();
void lefNonDefaultLayer(const char* name);
void lefNonDefaultWidth(double value);
void lefNonDefaultLayerSpacing(double value);
void lefNonDefaultWireExtension(double value);
int lefNonDefaultResistance(double value);
int lefNonDefaultCapacitance(double value);
int lefNonDefaultEdgeCap(double value);
int lefNonDefaultDiagWidth(double value);
int lefNonDefaultLayerEnd(const char* endName);
int lefNonDefaultUseVia(const char* name);
int lefNonDefaultUseViaRule(const char* name);
int lefNonDefaultMinCuts(const char* cutLayer, double count);
// Before the closing END: the rule's name reads as a name, even one that
// spells a keyword.
void lefNonDefaultEndNameMode();
// endName is null for END without a name.
int lefNonDefaultEnd(const char* endName);

// SPACING ... END SPACING.
int lefSpacingBegin();
void lefSpacingSamenet();
int lefSpacingEntry(const char* layer1, const char* layer2, double distance, int stack);
int lefSpacingEnd();

// bottomLayer and topLayer are null without RANGE.
int lefMaxViaStack(double value, const char* bottomLayer, const char* topLayer);

int lefIRDropBegin();
void lefIRDropTable(const char* name);
void lefIRDropValues(double value1, double value2);
int lefIRDropTableEnd();
int lefIRDropEnd();

int lefMinFeature(double x, double y);
int lefDielectric(double value);

// Recovery dropped the statement in progress: an open NONDEFAULTRULE, VIA or
// VIARULE ends with it, so the next statement starts clean.
void lefRuleStatementDropped();

}  // namespace LefDefParser
