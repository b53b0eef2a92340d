// Actions of the LAYER statement. The layer object of the read (lefData->layer)
// is filled only while the Layer callback is set; so are the limited checks,
// which count under the Layer kind, except where a helper says "always".
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// Frame: the name (LAYER name) and the end (END name, required statements,
// callback).
int lefLayerBegin(const char* name);
int lefLayerEnd(const char* endName);

// TYPE, with one of the grammar's keyword texts.
void lefLayerType(const char* keyword);
int lefLayerMask(double number);
void lefLayerPitch(double pitch);
void lefLayerPitchXY(double x, double y);
void lefLayerWidth(double width);
int lefLayerDirection(const char* keyword);
// A setter without checks (OFFSET, DIAGPITCH, DIAGWIDTH, DIAGSPACING ...).
void lefLayerSet(void (lefiLayer::*setter)(double), double value);
void lefLayerSetXY(void (lefiLayer::*setter)(double, double), double x, double y);
// A setter without value (STACK, PGONLY, LONGARRAY ...), or one that hands the
// collected numbers to a table.
void lefLayerCall(void (lefiLayer::*setter)());

// Single values checked against the layer's type, the file's version or both;
// one row each of the rule table.
enum lefLayerValueRule {
  lefLayerAreaRule,
  lefLayerWireExtensionRule,
  lefLayerResistanceRule,
  lefLayerCapacitanceRule,
  lefLayerHeightRule,
  lefLayerThicknessRule,
  lefLayerShrinkageRule,
  lefLayerCapMultiplierRule,
  lefLayerEdgeCapacitanceRule,
  lefLayerMaxWidthRule,
  lefLayerMinWidthRule,
  lefLayerResistancePerCutRule,
  lefLayerSlotWireWidthRule,
  lefLayerSlotWireLengthRule,
  lefLayerSlotWidthRule,
  lefLayerSlotLengthRule,
  lefLayerMaxAdjacentSlotSpacingRule,
  lefLayerMaxCoaxialSlotSpacingRule,
  lefLayerMaxEdgeSlotSpacingRule,
  lefLayerSplitWireWidthRule,
  lefLayerMinimumDensityRule,
  lefLayerMaximumDensityRule,
  lefLayerDensityCheckStepRule,
  lefLayerFillActiveSpacingRule,
};
int lefLayerValue(lefLayerValueRule rule, double value);
int lefLayerDensityCheckWindow(double length, double width);
int lefLayerDiagMinEdgeLength(double value);
int lefLayerProtrusion(double width1, double length, double width2);

// The ( x y ) lists of RESISTANCE RPERSQ PWL, CAPACITANCE CPERSQDIST PWL and
// CURRENTDEN PWL: the list's setter, its points, then the list's check.
void lefLayerPointsFor(void (lefiLayer::*setter)(double, double));
void lefLayerPoint(double x, double y);
int lefLayerResistancePwlEnd();
int lefLayerCapacitancePwlEnd();

int lefLayerMinEnclosedArea(double area);
void lefLayerMinstepType(const char* keyword);
int lefLayerMinstepMaxedges(double maxEdges);

// MINSIZE: a geometry list collects the points, the layer copies them.
void lefLayerMinSizeStart();
void lefLayerMinSizeFirst(double x, double y);
void lefLayerMinSizePoint(double x, double y);
void lefLayerMinSizeEnd();

// MINIMUMCUT.
void lefLayerMinimumCut(double cuts, double width);
int lefLayerMinimumCutWithin(double within);
int lefLayerMinimumCutConnection(const char* keyword);
int lefLayerMinimumCutLength(double length, double within);
void lefLayerMinimumCutEnd();

// SPACING with its keywords and its one option.
int lefLayerSpacing(double spacing);
int lefLayerCenterToCenter();
int lefLayerSamenet();
int lefLayerSamenetEnd();
int lefLayerParallelOverlap();
int lefLayerSpacingName(const char* name);
int lefLayerAdjacentCuts(double cuts, double within);
int lefLayerExceptSamePgNet();
int lefLayerSpacingArea(double area);
// Without RANGE, the influence range is (-1, -1).
void lefLayerRangeInfluence(double influence, double min, double max);
int lefLayerEndOfLineEnd();
int lefLayerNotchLength(double length);
int lefLayerEndOfNotchWidth(double width, double spacing, double length);

// SPACINGTABLE: ORTHOGONAL, and the PARALLELRUNLENGTH, TWOWIDTHS and INFLUENCE
// tables whose rows collect numbers through lefLayerTableNumber.
void lefLayerOrthogonal(int first, double within, double spacing);
int lefLayerOrthogonalEnd();
int lefLayerSpacingTable();
void lefLayerTableNumber(double value);
void lefLayerTableRowsStart();
int lefLayerParallelFirstLength(double length);
void lefLayerParallelLengthsEnd();
int lefLayerParallelRowEnd();
// The row's parallel run length: prl, or -1 without PRL.
double lefLayerTwoWidthsPrl(int hasPRL, double prl);
int lefLayerTwoWidthsRow(double width, double prl);
int lefLayerTwoWidthsEnd();
int lefLayerInfluence(double width, double within, double spacing);

// ARRAYSPACING, ENCLOSURE and PREFERENCLOSURE (rule "NULL", "ABOVE" or "BELOW").
void lefLayerArrayCutSpacing(double spacing);
void lefLayerArrayCuts(double cuts, double spacing);
int lefLayerArraySpacingEnd();
int lefLayerEnclosure(const char* rule, double overhang1, double overhang2);
int lefLayerEnclosureExceptExtraCut(double cutWithin);
int lefLayerEnclosureLength(double length);
int lefLayerPreferEnclosure(const char* rule, double overhang1, double overhang2);

// CURRENTDEN, ACCURRENTDENSITY and DCCURRENTDENSITY.
int lefLayerCurrentDensity(double value);
int lefLayerCurrentPoint(double x, double y);
int lefLayerCurrentPwlEnd();
int lefLayerAcDensity(const char* keyword);
int lefLayerAcFirstCutArea(double value);
int lefLayerAcFirstWidth(double value);
int lefLayerDcOneEntry(double value);
int lefLayerDcFirstCutArea(double value);
int lefLayerDcFirstWidth(double value);

// ANTENNALENGTHFACTOR, the antenna rule of the old syntax.
int lefLayerAntennaLength(double value);

// Antenna rules of the new syntax: the statement (a row of the antenna table)
// gives its messages first, then its value, a PWL table or DIFFUSEONLY.
enum lefLayerAntennaRule {
  lefLayerAntennaAreaRatioRule,
  lefLayerAntennaDiffAreaRatioRule,
  lefLayerAntennaCumAreaRatioRule,
  lefLayerAntennaCumDiffAreaRatioRule,
  lefLayerAntennaAreaFactorRule,
  lefLayerAntennaSideAreaRatioRule,
  lefLayerAntennaDiffSideAreaRatioRule,
  lefLayerAntennaCumSideAreaRatioRule,
  lefLayerAntennaCumDiffSideAreaRatioRule,
  lefLayerAntennaSideAreaFactorRule,
  lefLayerAntennaAreaDiffReducePwlRule,
};
int lefLayerAntenna(lefLayerAntennaRule rule);
void lefLayerAntennaValue(double value);
int lefLayerDiffuseOnly();
int lefLayerAntennaModel(int oxide);
void lefLayerPwlStart(double x1, double y1, double x2, double y2);
void lefLayerPwlPoint(double x, double y);
void lefLayerPwlEnd();
// The antenna rules of version 5.7.
int lefLayerCumRoutingPlusCut();
int lefLayerGatePlusDiff(double value);
int lefLayerAreaMinusDiff(double value);
int lefLayerAreaDiffReduceStart(double x1, double y1, double x2, double y2);
int lefLayerAreaDiffReduceEnd();

// PROPERTY name value pairs, typed from the layer's PROPERTYDEFINITIONS.
void lefLayerProperty(const char* name, const char* value);
void lefLayerNumberProperty(const char* name, double value);

}  // namespace LefDefParser
