// Actions of the library statements at file level besides MACRO and SITE:
// ARRAY with its patterns, PROPERTYDEFINITIONS, the obsolete noise statements
// and tables, and the file-level antenna statements.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// ARRAY. The SITE, CANPLACE and CANNOTOCCUPY rules (also in a FLOORPLAN)
// build their pattern only with the Array callback; SITE reads its site name
// as a name even if it spells a number.
int lefArrayBegin(const char* name);
void lefArraySiteStart(int plainName);
void lefArraySite();
void lefArrayCanPlace();
void lefArrayCannotOccupy();
void lefArrayFloorPlan(const char* name);
void lefArrayFloorPlanSite(const char* word);
void lefArrayTracksStart();
void lefArrayTrackPattern(const char* direction, double start, double count, double space);
void lefArrayTrackLayer(const char* name);
void lefArrayTracks();
void lefArrayGcellStart();
void lefArrayGcellPattern(const char* direction, double start, double count, double space);
void lefArrayGcell();
void lefArrayDefaultCap(double minPins, double wireCap);
void lefArrayDefaultCapEnd(double size);
// After the last rule, before the END name: the Array callback.
int lefArrayRulesDone();
int lefArrayEnd(const char* name);

// PROPERTYDEFINITIONS. The object kinds, in the order of lefPropKinds.
enum lefPropKind {
  lefPropLibrary,
  lefPropComponentPin,
  lefPropPin,
  lefPropMacro,
  lefPropVia,
  lefPropViaRule,
  lefPropLayer,
  lefPropNonDefaultRule
};
int lefPropDefinitionsBegin();
// After the object kind: a fresh definition, its name read as a name.
int lefPropDefinitionStart(int kind);
void lefPropInteger();
void lefPropReal();
void lefPropString();
void lefPropQString(const char* text);
void lefPropNameMapString(const char* text);
void lefPropRange(double left, double right);
void lefPropNumber(double value);
int lefPropDefinition(int kind, const char* name);
int lefPropDefinitionsEnd();

// The obsolete noise statements: callbacks below 5.4, warnings from it.
int lefUniversalNoiseMargin(double first, double second);
int lefEdgeRateThreshold1(double value);
int lefEdgeRateThreshold2(double value);
int lefEdgeRateScaleFactor(double value);

// NOISETABLE and CORRECTIONTABLE, filled in any version while their callback
// is set; the entries go to the table the statement started.
enum lefTableKind { lefNoiseTableKind, lefCorrectionTableKind };
void lefTableStart(int kind, double number);
void lefTableEdge(double rate);
void lefTableResistance();
void lefTableResistanceNumber(double value);
void lefTableVictimLength(double length);
void lefTableVictimValue(double value);
int lefTableEnd();

// The file-level antenna statements.
int lefInputPinAntennaSize(double value);
int lefOutputPinAntennaSize(double value);
int lefInoutPinAntennaSize(double value);
int lefAntennaInputGateArea(double value);
int lefAntennaInoutDiffArea(double value);
int lefAntennaOutputDiffArea(double value);

}  // namespace LefDefParser
