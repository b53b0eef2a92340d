// Actions of the COMPONENTMASKSHIFT statement and the COMPONENTS section.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

void defComponentMaskShiftLayer(defrData* d, const char* layer);
int defComponentMaskShiftEnd(defrData* d);

int defComponentsStart(defrData* d, double count);
void defComponentName(defrData* d, const char* instance, const char* model);
void defComponentNet(defrData* d, const char* net);
// macro: null when the second name is absent.
void defComponentGenerate(defrData* d, const char* generator, const char* macro);
// source: NETLIST, DIST, USER, TIMING from 0.
void defComponentSource(defrData* d, int source);
void defComponentPlacement(defrData* d, int status, defrPoint point, int orient);
void defComponentUnplaced(defrData* d);
void defComponentUnplacedAt(defrData* d, defrPoint point, int orient);
void defComponentWeight(defrData* d, double weight);
int defComponentMaskShift(defrData* d, const char* digits);
void defComponentForeign(defrData* d, const char* name, defrPoint point, int orient);
void defComponentRegionName(defrData* d, const char* name);
void defComponentRegionBox(defrData* d, defrPoint first, defrPoint second);
void defComponentEEQ(defrData* d, const char* name);
// + HALO, before SOFT and the distances: the version gate.
int defComponentHalo(defrData* d);
int defComponentHaloSoft(defrData* d);
void defComponentHaloEdges(defrData* d, double left, double bottom, double right, double top);
int defComponentRouteHalo(defrData* d, double distance, const char* minLayer, const char* maxLayer);
void defComponentPropertiesBegin(defrData* d);
int defComponentExtension(defrData* d);
int defComponentEnd(defrData* d);
int defComponentsEnd(defrData* d);

// The FOREIGN point written as two numbers.
inline defrPoint defRoundedPoint(double x, double y) { return {saturatingRound(x), saturatingRound(y)}; }

}  // namespace LefDefParser
