// Actions of SITE, of MACRO with its own options and class values, of the site
// pattern (MACRO and ARRAY), and of the macro's OBS, DENSITY and TIMING.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// SITE.
void lefSiteBegin(const char* name);
void lefSiteSize(double x, double y);
void lefSiteClass(const char* word);
void lefSiteSymmetry(void (lefiSite::*set)());
void lefSiteRowPattern(const char* name, int orient);
int lefSiteEnd(const char* name);

// The site pattern: built only while buildSitePattern is set; no repetition
// gives -1 in all four values.
void lefSitePattern(const char* name, double x, double y, int orient, double xCount, double yCount, double xStep,
                    double yStep);

// MACRO.
int lefMacroBegin(const char* name);
int lefMacroClass(const char* text);
int lefMacroFixedMask();
int lefMacroForeign(const char* name, int hasPoint, double x, double y, int orient);
int lefMacroOrigin(double x, double y);
void lefMacroEEQ(const char* name);
void lefMacroLEQ(const char* name);
int lefMacroSize(double width, double height);
void lefMacroSymmetry(void (lefiMacro::*set)());
void lefMacroSymmetryEnd();
void lefMacroSiteStart();
int lefMacroSiteName(const char* name);
int lefMacroSitePattern();
void lefMacroSource(const char* word, const lefMessage& obsolete);
void lefMacroPower(double value);
void lefMacroGenerator(const char* name);
void lefMacroGenerate(const char* first, const char* second);
void lefMacroFunction(void (lefiMacro::*set)());
void lefMacroClockType(const char* name);
// The words up to the next ";" are names (PROPERTY pairs of MACRO and PIN,
// TIMING's pin lists); numbers stay numbers.
void lefNameListStart();
void lefMacroProperty(const char* name, const char* text);
void lefMacroNumberProperty(const char* name, double value);
// After the last option, before the END name: the Macro callback.
int lefMacroOptionsDone();
int lefMacroEnd(const char* name);

// The class values of MACRO and of a PORT: their version gates, run when the
// value is read; the class text is the table's also after a gate's error.
int lefClassCoverBump();
int lefClassBlackbox();
int lefClassBlockSoft();
int lefClassBump();
int lefClassPadType(const char* type);
int lefClassCoreType(const char* type);
// "PAD %s", "CORE %s" and "ENDCAP %s", in the read's buffer for composed texts.
const char* lefComposedClass(const char* prefix, const char* type);

// OBS.
void lefObsBegin();
int lefObsEnd();
void lefObsEmpty();

// DENSITY.
void lefDensityLayer(const char* name);
void lefDensityRect(double xl, double yl, double xh, double yh, double value);
int lefDensityEnd();

// TIMING; the texts are keywords' texts or names, copied by the timing object.
int lefTimingFromPin();
void lefTimingFromPinName(const char* name);
void lefTimingToPinName(const char* name);
void lefTimingRiseFall(const char* riseFall, double first, double second);
void lefTimingVariable(double first, double second);
void lefTimingSlew(double s1, double s2, double s3, double s4);
void lefTimingSlew2(double s5, double s6, double s7);
void lefTimingDelayOrTransition(const char* riseFall, const char* kind, const char* unateness, double d1, double d2,
                                double d3);
void lefTimingTableAxis(double value);
void lefTimingTableEntry(double a, double b, double c);
void lefTimingPair(void (lefiTiming::*set)(double, double), double first, double second);
void lefTimingUnateness(const char* word);
void lefTimingStable(double setup, double hold, const char* riseFall);
void lefTimingTwoPins(const char* trigger, const char* fromEdge, const char* toEdge, double d1, double d2, double d3);
void lefTimingOnePin(const char* trigger, double d1, double d2, double d3);
void lefTimingCondition(void (lefiTiming::*set)(const char*), const char* text);
int lefTimingEnd();

}  // namespace LefDefParser
