// Actions of the VIA and VIARULE statements, and the property pairs that VIA,
// VIARULE and NONDEFAULTRULE share. A VIA inside a NONDEFAULTRULE goes to the
// rule instead of the Via callback.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// Property pairs go to the object of the statement in progress.
void lefPropertiesStart(int nameTokens);
void lefPropertiesEnd();
void lefPropertyText(const char* name, const char* value);
void lefPropertyNumber(const char* name, double value);

// VIA; kind 0 plain, 1 DEFAULT, 2 GENERATED.
void lefViaStart(const char* name, int kind);
int lefViaForeign(const char* name, int hasPoint, double x, double y, int orient);
void lefViaLayer(const char* name);
int lefViaRect(int mask, double xl, double yl, double xh, double yh);
void lefViaPolygonStart();
int lefViaPolygonEnd(int mask);
void lefViaResistance(double value);
int lefViaTopOfStack();
// The three LAYERS names: keywords not looked up, the first not a number.
void lefViaLayersNameMode();
int lefViaGenerated(const char* rule, double xCutSize, double yCutSize, const char* botLayer, const char* cutLayer,
                    const char* topLayer, double xCutSpacing, double yCutSpacing, double xBotEnc, double yBotEnc,
                    double xTopEnc, double yTopEnc);
void lefViaRowCol(double rows, double cols);
void lefViaOrigin(double x, double y);
void lefViaOffset(double xBot, double yBot, double xTop, double yTop);
void lefViaPattern(const char* name);
int lefViaEnd(const char* endName);

// VIARULE.
void lefViaRuleStart(const char* name);
int lefViaRuleDefault();
void lefViaRuleGenerate();
void lefViaRuleLayer(const char* name);
int lefViaRuleDirection(bool horizontal);
int lefViaRuleEnclosure(double overhang1, double overhang2);
void lefViaRuleWidth(double minWidth, double maxWidth);
void lefViaRuleRect(double xl, double yl, double xh, double yh);
void lefViaRuleSpacing(double x, double y);
void lefViaRuleResistance(double value);
int lefViaRuleOverhang(double value);
int lefViaRuleMetalOverhang(double value);
int lefViaRuleLayerEnd();
void lefViaRuleVia(const char* name);
int lefViaRuleEnd(const char* endName);

}  // namespace LefDefParser
