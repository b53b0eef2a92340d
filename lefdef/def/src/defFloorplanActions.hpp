// Actions of the ROW, TRACKS and GCELLGRID statements.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

void defRowStart(defrData* d, const char* row, const char* site, double x, double y, int orient);
// Call before defRowDo, also for a row without STEP, with given false.
void defRowStep(defrData* d, bool given, double stepX, double stepY);
// One of numX and numY must be 1.
int defRowDo(defrData* d, double numX, double numY);
int defRowWithoutDo(defrData* d);
void defRowPropertiesBegin(defrData* d);
int defRowEnd(defrData* d);

// direction: 0 X, 1 Y.
void defTrackStart(defrData* d, int direction);
// sameMask is passed on unchecked; only the mask goes through the gate.
int defTrackMask(defrData* d, double mask, int sameMask);
void defTrackLayer(defrData* d, const char* layer);
// Ends the statement: call after its masks and layers.
int defTrackEnd(defrData* d, double start, double count, double step);

// Complete in one call; direction is numbered as for tracks.
int defGcellGrid(defrData* d, int direction, double start, double count, double step);

}  // namespace LefDefParser
