// Actions of PIN with its options, of PORT, and of the geometry list that PORT
// and OBS fill.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// PIN.
void lefPinBegin(const char* name);
int lefPinEnd(const char* name);
void lefPinForeign(const char* name, int hasPoint, double x, double y, int orient);
void lefPinText(void (lefiPin::*set)(const char*), const char* text);
void lefPinValue(void (lefiPin::*set)(double), double value);
// Options obsolete from 5.4 (FOREIGN and LEQ from 5.6): stored below, the
// option's warning from it.
void lefPinObsoleteValue(const lefMessage& warning, void (lefiPin::*set)(double), double value);
void lefPinObsoletePair(const lefMessage& warning, void (lefiPin::*set)(double, double), double first, double second);
void lefPinCurrentSource(const lefMessage& warning, const char* word);
void lefPinTables(const char* high, const char* low);
void lefPinLEQ(const char* name);
// NETEXPR, SUPPLYSENSITIVITY and GROUNDSENSITIVITY: from 5.6.
int lefPinNewText(const lefMessage& error, void (lefiPin::*set)(const char*), const char* text);
void lefPinProperty(const char* name, const char* text);
void lefPinNumberProperty(const char* name, double value);

// The antenna statements of a pin: the 5.3 sizes, the 5.4 areas and the
// antenna model; each value goes to its list with its layer (null: none).
int lefPinOldAntenna(const lefMessage& error, void (lefiPin::*add)(double, const char*), double value,
                     const char* layer);
int lefPinNewAntenna(const lefMessage& error, void (lefiPin::*add)(double, const char*), double value,
                     const char* layer);
int lefPinAntennaModelStart();
void lefPinAntennaModel(int oxide);

// PORT.
void lefPortBegin();
void lefPortClass(const char* text);
void lefPortEnd();
void lefPortEmpty();

// The geometry list.
void lefGeometryLayer(const char* name);
int lefGeometryExceptPgNet();
int lefGeometrySpacing(double value);
int lefGeometryRuleWidth(double value);
int lefGeometryWidth(double value);
int lefGeometryPath(int mask, int iterate);
int lefGeometryRect(int mask, int iterate, double xl, double yl, double xh, double yh);
int lefGeometryPolygon(int mask, int iterate);
int lefGeometryVia(int mask, int iterate, double x, double y, const char* name);
void lefGeometryStep(double xCount, double yCount, double xStep, double yStep);

}  // namespace LefDefParser
