// Actions of the file-level statements (VERSION to END LIBRARY).
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// The check of UNITS DATABASE MICRONS: 1 when the value may be stored.
int validNum(int value);

// File-level statements.
int lefVersionStatement(const char* text);
int lefNamesCaseSensitive(int on);
int lefNoWireExtension(int on);
int lefBusBitChars(const char* text);
int lefDividerChar(const char* text);
int lefUnitsBegin();
void lefUnitsValue(void (lefiUnits::*setter)(double), double value);
int lefUnitsDatabase(double value);
int lefUnitsEnd();
int lefManufacturingGrid(double value);
int lefUseMinSpacing(const char* word, int on);
int lefClearanceMeasure(const char* word);
int lefFixedMask();
int lefExtension();
int lefEndLibrary();
void lefEndLibraryMissing();
int lefEndOfFile();

}  // namespace LefDefParser
