// Actions of the design-level statements: VERSION and NAMESCASESENSITIVE at the
// top, DESIGN, TECHNOLOGY, ARRAY, FLOORPLAN, HISTORY, UNITS, DIVIDERCHAR,
// BUSBITCHARS, CANPLACE, CANNOTOCCUPY, DIEAREA, DEFAULTCAP, PROPERTYDEFINITIONS
// and END DESIGN.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// Kinds of PROPERTYDEFINITIONS entries, in the order of their kind texts.
enum defPropKind {
  defPropDesign,
  defPropNet,
  defPropSNet,
  defPropRegion,
  defPropGroup,
  defPropComponent,
  defPropRow,
  defPropComponentPin,
  defPropNonDefault
};

int defVersionStatement(defrData* d, const char* text);
int defNamesCaseSensitive(defrData* d, int on);
int defDesignStatement(defrData* d, const char* name);
int defTechnologyStatement(defrData* d, const char* name);
int defArrayStatement(defrData* d, const char* name);
int defFloorplanStatement(defrData* d, const char* name);
int defHistoryStatement(defrData* d);
int defUnitsStatement(defrData* d, double value);
int defDividerChar(defrData* d, const char* text);
int defBusBitChars(defrData* d, const char* text);
int defCanplace(defrData* d, const char* name, double x, double y, int orient, double xCount, double yCount,
                double xStep, double yStep);
int defCannotOccupy(defrData* d, const char* name, double x, double y, int orient, double xCount, double yCount,
                    double xStep, double yStep);
void defDieAreaStart(defrData* d);
int defDieAreaEnd(defrData* d);
int defDefaultCapStart(defrData* d, double count);
int defPinCapEntry(defrData* d, double pins, double cap);
int defPropDefStart(defrData* d);
int defPropDefEnd(defrData* d);
void defPropDefBegin(defrData* d);
void defPropDefRange(defrData* d, double left, double right);
void defPropDefNumber(defrData* d, double value);
void defPropDefType(defrData* d, char dataType, const char* text);
int defPropDefStatement(defrData* d, int kind, const char* name);
int defDesignEnd(defrData* d);

}  // namespace LefDefParser
