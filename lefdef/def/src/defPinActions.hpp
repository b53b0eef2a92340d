// Actions of the PINS and PINPROPERTIES sections.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The antenna options of a pin, in the order of their rows.
enum defPinAntennaKind {
  defPinPartialMetalArea,
  defPinPartialMetalSideArea,
  defPinGateArea,
  defPinDiffArea,
  defPinMaxAreaCar,
  defPinMaxSideAreaCar,
  defPinPartialCutArea,
  defPinMaxCutCar
};

int defPinsStart(defrData* d, double count);
void defPinSetup(defrData* d, const char* pin, const char* net);
void defPinSpecial(defrData* d);
int defPinExtension(defrData* d);
void defPinDirection(defrData* d, const char* direction);
int defPinNetExpr(defrData* d, const char* text);
int defPinSupplySensitivity(defrData* d, const char* pin);
int defPinGroundSensitivity(defrData* d, const char* pin);
// use: SIGNAL, POWER, GROUND, CLOCK, TIEOFF, ANALOG, SCAN, RESET from 0.
void defPinUse(defrData* d, int use);
int defPinPort(defrData* d);
// LAYER and POLYGON decide at their layer name where the shape goes; its MASK,
// SPACING, DESIGNRULEWIDTH and points follow that decision.
int defPinLayer(defrData* d, const char* layer);
int defPinPolygon(defrData* d, const char* layer);
int defPinShapeMask(defrData* d, double mask);
int defPinShapeSpacing(defrData* d, double spacing);
int defPinShapeDesignRuleWidth(defrData* d, double width);
void defPinLayerPoints(defrData* d, defrPoint first, defrPoint second);
void defPinPolygonPoints(defrData* d);
// The MASK of a VIA (0 when absent), kept for the VIA's end.
int defPinViaMask(defrData* d, double mask);
int defPinVia(defrData* d, const char* via, double x, double y);
int defPinPlacement(defrData* d, int status, defrPoint point, int orient);
// layer: null when LAYER is absent.
int defPinAntenna(defrData* d, int kind, double value, const char* layer);
int defPinAntennaModel(defrData* d, int oxide);
int defPinEnd(defrData* d);
int defPinsEnd(defrData* d);

int defPinPropsStart(defrData* d, double count);
void defPinPropName(defrData* d, const char* instance, const char* pin);
void defPinPropPropertiesBegin(defrData* d);
int defPinPropEnd(defrData* d);
int defPinPropsEnd(defrData* d);

}  // namespace LefDefParser
