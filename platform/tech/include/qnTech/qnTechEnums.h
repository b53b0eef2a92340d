// The enumerations of the technology layer. Each is a plain enum
// qn<Kind>Enum with qnc<Value><Kind> enumerators, and a wrapper qn<Kind> that
// converts from and to the number and names the value. The name tables are
// printed into reference logs: they change only together with the design's
// table of printed names.
#pragma once

#include "qnBase/qnFeature.h"
#include "qnDM/qnDMEnums.h"

namespace Quillon_4 {

enum qnMaterialEnum : int {
  qncOtherMaterial = 0,
  qncNWellMaterial = 1,
  qncPWellMaterial = 2,
  qncNDiffMaterial = 3,
  qncPDiffMaterial = 4,
  qncNImplantMaterial = 5,
  qncPImplantMaterial = 6,
  qncPolyMaterial = 7,
  qncCutMaterial = 8,
  qncMetalMaterial = 9,
  qncContactlessMetalMaterial = 10,
  qncDiffMaterial = 11
};
inline constexpr const char* qnMaterialNames[] = {
    "other", "nWell", "pWell", "nDiff", "pDiff", "nImplant", "pImplant", "poly", "cut", "metal", "contactlessMetal",
    "diff"};
using qnMaterial = qnEnumWrapper<qnMaterialEnum, qnMaterialNames>;

enum qnPrefRoutingDirEnum : int {
  qncNotApplicablePrefRoutingDir = 0,
  qncNonePrefRoutingDir = 1,
  qncHorizontalPrefRoutingDir = 2,
  qncVerticalPrefRoutingDir = 3,
  qncDiag45PrefRoutingDir = 4,
  qncDiag135PrefRoutingDir = 5
};
inline constexpr const char* qnPrefRoutingDirNames[] = {"notApplicable", "none",   "horizontal",
                                                        "vertical",      "diag45", "diag135"};
using qnPrefRoutingDir = qnEnumWrapper<qnPrefRoutingDirEnum, qnPrefRoutingDirNames>;

enum qnPurposeTypeEnum : int {
  qncAnnotationPurposeType = 0,
  qncPinPurposeType = 1,
  qncLabelPurposeType = 2,
  qncBoundaryPurposeType = 3,
  qncBlockagePurposeType = 4,
  qncFillPurposeType = 5,
  qncSlotPurposeType = 6,
  qncOpcPurposeType = 7,
  qncReservedPurposeType = 8,
  qncDrawingPurposeType = 9
};
inline constexpr const char* qnPurposeTypeNames[] = {"annotation", "pin",  "label", "boundary", "blockage",
                                                     "fill",       "slot", "opc",   "reserved", "drawing"};
using qnPurposeType = qnEnumWrapper<qnPurposeTypeEnum, qnPurposeTypeNames>;

enum qnLayerOpEnum : int {
  qncAndLayerOp = 0,
  qncOrLayerOp = 1,
  qncNotLayerOp = 2,
  qncXorLayerOp = 3,
  qncTouchingLayerOp = 4,
  qncButtingLayerOp = 5,
  qncByDefinitionLayerOp = 6,
  qncInsideLayerOp = 7,
  qncOutsideLayerOp = 8,
  qncOverlappingLayerOp = 9,
  qncAvoidingLayerOp = 10,
  qncStraddlingLayerOp = 11,
  qncEnclosingLayerOp = 12,
  qncCoincidentLayerOp = 13,
  qncNotTouchingLayerOp = 14,
  qncNotButtingLayerOp = 15
};
inline constexpr const char* qnLayerOpNames[] = {
    "and",     "or",          "not",      "xor",        "touching",  "butting",    "byDefinition", "inside",
    "outside", "overlapping", "avoiding", "straddling", "enclosing", "coincident", "notTouching",  "notButting"};
using qnLayerOp = qnEnumWrapper<qnLayerOpEnum, qnLayerOpNames>;

enum qnSizedLayerOpEnum : int { qncGrowSizedLayerOp = 0, qncShrinkSizedLayerOp = 1 };
inline constexpr const char* qnSizedLayerOpNames[] = {"grow", "shrink"};
using qnSizedLayerOp = qnEnumWrapper<qnSizedLayerOpEnum, qnSizedLayerOpNames>;

enum qnSiteDefTypeEnum : int { qncPadSiteDefType = 0, qncCoreSiteDefType = 1 };
inline constexpr const char* qnSiteDefTypeNames[] = {"pad", "core"};
using qnSiteDefType = qnEnumWrapper<qnSiteDefTypeEnum, qnSiteDefTypeNames>;

enum qnUserUnitsEnum : int {
  qncInchUserUnits = 0,
  qncMilUserUnits = 1,
  qncMicronUserUnits = 2,
  qncMillimeterUserUnits = 3,
  qncCentimeterUserUnits = 4,
  qncNanometerUserUnits = 5
};
inline constexpr const char* qnUserUnitsNames[] = {"inch", "mil", "micron", "millimeter", "centimeter", "nanometer"};
using qnUserUnits = qnEnumWrapper<qnUserUnitsEnum, qnUserUnitsNames>;

enum qnClearanceMeasureEnum : int { qncEuclideanClearanceMeasure = 0, qncMaxXYClearanceMeasure = 1 };
inline constexpr const char* qnClearanceMeasureNames[] = {"euclidean", "maxXY"};
using qnClearanceMeasure = qnEnumWrapper<qnClearanceMeasureEnum, qnClearanceMeasureNames>;

// Stored and returned; the layer never evaluates a group's operator.
enum qnConstraintGroupOperatorEnum : int {
  qncAndGroupOperator = 0,
  qncPrecedenceGroupOperator = 1,
  qncOrGroupOperator = 2
};
inline constexpr const char* qnConstraintGroupOperatorNames[] = {"and", "precedence", "or"};
using qnConstraintGroupOperator = qnEnumWrapper<qnConstraintGroupOperatorEnum, qnConstraintGroupOperatorNames>;

// qnDBType (tech, design, wafer) is the base library's: compatibility
// features name it too.

enum qnRangeTypeEnum : int {
  qncLessThanRangeType = 0,
  qncLessThanEqualRangeType = 1,
  qncGreaterThanRangeType = 2,
  qncGreaterThanEqualRangeType = 3,
  qncClosedRangeRangeType = 4,
  qncOpenRangeRangeType = 5,
  qncOpenClosedRangeType = 6,
  qncClosedOpenRangeType = 7
};
inline constexpr const char* qnRangeTypeNames[] = {"lessThan",    "lessThanEqual", "greaterThan", "greaterThanEqual",
                                                   "closedRange", "openRange",     "openClosed",  "closedOpen"};
using qnRangeType = qnEnumWrapper<qnRangeTypeEnum, qnRangeTypeNames>;

// Lookup-table settings: stored, compared and printed, never applied.
enum qnInterpolateTypeEnum : int {
  qncSnapDownInterpolateType = 0,
  qncSnapUpInterpolateType = 1,
  qncLinearInterpolateType = 2,
  qncSnapDownExclusiveInterpolateType = 3,
  qncSnapUpExclusiveInterpolateType = 4
};
inline constexpr const char* qnInterpolateTypeNames[] = {"snapDown", "snapUp", "linear", "snapDownExclusive",
                                                         "snapUpExclusive"};
using qnInterpolateType = qnEnumWrapper<qnInterpolateTypeEnum, qnInterpolateTypeNames>;

enum qnExtrapolateTypeEnum : int {
  qncSnapExtrapolateType = 0,
  qncLinearExtrapolateType = 1,
  qncNoneExtrapolateType = 2
};
inline constexpr const char* qnExtrapolateTypeNames[] = {"snap", "linear", "none"};
using qnExtrapolateType = qnEnumWrapper<qnExtrapolateTypeEnum, qnExtrapolateTypeNames>;

// The wire direction a width or spacing rule is about (constraint parameter
// qncDirection): 1 vertical wires, 2 horizontal wires.
enum qnSpacingDirectionTypeEnum : int {
  qncAnySpacingDirectionType = 0,
  qncVerticalSpacingDirectionType = 1,
  qncHorizontalSpacingDirectionType = 2
};
inline constexpr const char* qnSpacingDirectionTypeNames[] = {"any", "vertical", "horizontal"};
using qnSpacingDirectionType = qnEnumWrapper<qnSpacingDirectionTypeEnum, qnSpacingDirectionTypeNames>;

// Which routing layer next to a cut layer a minimum-cut rule concerns
// (constraint parameter qncNeighborLayerMetalType).
enum qnNeighborLayerMetalTypeEnum : int {
  qncBothNeighborLayerMetalType = 0,
  qncAboveNeighborLayerMetalType = 1,
  qncBelowNeighborLayerMetalType = 2
};
inline constexpr const char* qnNeighborLayerMetalTypeNames[] = {"both", "above", "below"};
using qnNeighborLayerMetalType = qnEnumWrapper<qnNeighborLayerMetalTypeEnum, qnNeighborLayerMetalTypeNames>;

// What a via topology names: a via definition (qncViaDefTopologyType) or a
// standard or custom via variant.
enum qnViaTopologyTypeEnum : int {
  qncNoneTopologyType = 0,
  qncViaDefTopologyType = 1,
  qncStdViaVariantTopologyType = 2,
  qncCustomViaVariantTopologyType = 3
};
inline constexpr const char* qnViaTopologyTypeNames[] = {"none", "viaDef", "stdViaVariant", "customViaVariant"};
using qnViaTopologyType = qnEnumWrapper<qnViaTopologyTypeEnum, qnViaTopologyTypeNames>;

// The kinds of conflict between the technologies of a graph. The names are
// Title Case: the conflict observer of the translators composes them into
// its sentences and adds "s" for the objects' kind.
enum qnTechConflictTypeEnum : int {
  qncLayerNumberTechConflictType = 0,
  qncLayerNameTechConflictType = 1,
  qncDerivedLayerTechConflictType = 2,
  qncPurposeNumberTechConflictType = 3,
  qncPurposeNameTechConflictType = 4,
  qncSiteDefinitionTechConflictType = 5,
  qncViaDefinitionTechConflictType = 6,
  qncViaSpecificationTechConflictType = 7,
  qncAnalysisLibTechConflictType = 8,
  qncConstraintTechConflictType = 9,
  qncConstraintGroupTechConflictType = 10,
  qncViaVariantNameTechConflictType = 11,
  qncStandardViaVariantTechConflictType = 12,
  qncCustomViaVariantTechConflictType = 13
};
inline constexpr const char* qnTechConflictTypeNames[] = {
    "Layer Number",    "Layer Name",       "Derived Layer",    "Purpose Number",       "Purpose Name",
    "Site Definition", "Via Definition",   "Via Specification", "Analysis Lib",        "Constraint",
    "Constraint Group", "Via Variant Name", "Standard Via Variant", "Custom Via Variant"};
using qnTechConflictType = qnEnumWrapper<qnTechConflictTypeEnum, qnTechConflictTypeNames>;

}  // namespace Quillon_4
