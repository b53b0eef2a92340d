// The constraint vocabulary the layer import and the LEF export share: each
// kind, parameter and value class is named by the platform's constant, and
// stored files and references hold the numbers. This table pins every
// constant to its number, to a platform definition of that kind with that
// name, and to the value classes the rules store under it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "qnTech.h"

using namespace Quillon_4;

namespace {

// Each kind has its own number space, so a number means nothing without its kind: 0 is MinArea as
// a cLayer row, MinClearance as cLayerPair, ValidRoutingLayers as cSimple and Distance as cParam.
// The kind also decides which definition class is looked up and how the value classes are
// compared.
enum Kind { cLayer, cLayerPair, cSimple, cParam };

// One expected fact about the vocabulary. The V macro fills the fields by position, so their order
// here must match the order in its braces.
struct Row {
  Kind kind;
  qnUInt4 constant;  // the platform's named constant
  // Written as a literal in the table, never derived from the constant; that independence is what
  // makes a renumbered constant show up as a mismatch.
  qnUInt4 number;    // the number stored files hold
  const char* constantName;
  // For a constraint, each class listed must be among those its definition accepts. For a
  // parameter, each is compared with its one value type, so a cParam row can list only a single
  // class. An empty list would check nothing.
  std::vector<qnUInt4> valueClasses;
};

// Builds the constant and its printable name from one token, so the two cannot drift apart:
// V(cLayer, MinArea, 0, cInt) becomes {cLayer, qncMinArea, 0, "qncMinArea", {cInt}}. The variadic
// tail lets a row name several value classes.
#define V(Kind, Name, number, ...) {Kind, qnc##Name, number, "qnc" #Name, {__VA_ARGS__}}

// The definition's name: the constant without "qnc", first letter lower.
std::string definitionName(const char* constantName) {
  // Drops exactly three characters, so the argument must start with "qnc" and have at least one
  // letter after it: "qncMinArea" leaves "MinArea", which ends as "minArea".
  std::string n = std::string(constantName).substr(3);
  // Only the first letter changes, so "PGOnly" gives "pGOnly" and not "pgOnly". The cast to
  // unsigned char is needed because std::tolower is undefined for negative values other than EOF,
  // which a plain char may hold.
  n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
  return n;
}

// Short forms of the value classes that most rows use; they stand before the table because its
// initialisers read them.
const qnUInt4 cInt = qncIntValueType, cBool = qncBooleanValueType, cFlt = qncFltValueType;

// Grouped by kind and ascending by number within each kind, for reading only: the test looks up
// each row by itself and does not depend on the order. Gaps in the numbers are not checked, so a
// constant is pinned only once it has a row here.
const Row rows[] = {
    V(cLayer, MinArea, 0, cInt),
    V(cLayer, MinEnclosedArea, 1, cInt, qncInt1DTblValueType),
    V(cLayer, MinDensity, 2, cFlt, qncIntFltTblValueType),
    V(cLayer, MaxDensity, 3, cFlt, qncIntFltTblValueType),
    V(cLayer, MinStep, 4, cInt),
    V(cLayer, MinInsideCornerStep, 5, cInt),
    V(cLayer, MinOutsideCornerStep, 6, cInt),
    V(cLayer, MinDiagEdgeLength, 7, cInt),
    V(cLayer, MinSpacing, 8, cInt, qncInt1DTblValueType, qncInt2DTblValueType),
    V(cLayer, MinDiagSpacing, 9, cInt),
    V(cLayer, MinCenterToCenterSpacing, 10, cInt),
    V(cLayer, MinFillActiveSpacing, 13, cInt),
    V(cLayer, MinProximitySpacing, 14, qncInt2DTblValueType),
    V(cLayer, MinInfluenceSpacing, 15, qncInt2DTblValueType),
    V(cLayer, MinSameNetSpacing, 16, cInt),
    V(cLayer, MinAdjacentCutSpacing, 17, cInt),
    V(cLayer, MinWidth, 19, cInt),
    V(cLayer, MinDiagWidth, 20, cInt),
    V(cLayer, MinProtrusionWidth, 21, cInt),
    V(cLayer, MaxWidth, 22, cInt),
    V(cLayer, MinSize, 23, qncBoxArrayValueType),
    V(cLayer, MinNumCut, 24, qncInt1DTblValueType),
    V(cLayer, MinProtrusionNumCut, 25, cInt),
    V(cLayer, VerticalTrackPitch, 26, cInt),
    V(cLayer, VerticalTrackOffset, 27, cInt),
    V(cLayer, HorizontalTrackPitch, 28, cInt),
    V(cLayer, HorizontalTrackOffset, 29, cInt),
    V(cLayer, Diag45TrackPitch, 30, cInt),
    V(cLayer, Diag45TrackOffset, 31, cInt),
    V(cLayer, Diag135TrackPitch, 32, cInt),
    V(cLayer, Diag135TrackOffset, 33, cInt),
    V(cLayer, AntennaRatio, 35, qncAntennaRatioArrayValueType),
    V(cLayer, MinWireExtension, 42, cInt),
    V(cLayer, MinParallelViaSpacing, 43, cInt),
    V(cLayer, MinEndOfLineSpacing, 44, cInt),
    V(cLayer, MinArraySpacing, 45, qncInt1DTblValueType),
    V(cLayer, ArrayViaWidth, 46, cInt),
    V(cLayer, MinArrayCutSpacing, 47, cInt),
    V(cLayer, LongArray, 48, cBool),
    V(cLayer, MinStepMaxEdges, 49, cInt),
    V(cLayer, PreferredRoutingDirection, 54, cInt),
    V(cLayer, MinOrthogonalViaSpacing, 58, qncInt1DTblValueType),
    V(cLayer, MinNotchSpacing, 59, cInt),
    V(cLayer, MinEndOfNotchSpacing, 60, cInt),
    V(cLayer, MinViaSpacing, 63, cInt),
    V(cLayer, WidthTable, 79, qncIntRangeArrayValueType),
    V(cLayer, SpanLengthTable, 91, qncIntRangeArrayValueType),

    V(cLayerPair, MinClearance, 0, cInt),
    V(cLayerPair, MinSameNetClearance, 2, cInt),
    V(cLayerPair, MinDualExtension, 5, qncIntDualIntArrayTblValueType, qncDualIntValueType,
      qncDualInt1DTblValueType),
    V(cLayerPair, ViaStackingAllowed, 7, cBool),
    V(cLayerPair, MinViaClearance, 14, cInt),

    V(cSimple, ValidRoutingLayers, 0, qncLayerArrayValueType),
    V(cSimple, ValidRoutingVias, 1, qncViaTopologyArrayValueType, qncViaDefArrayValueType,
      qncViaTopology2DTblValueType),
    V(cSimple, CumulativeMetalAntenna, 2, qncAntennaRatioArrayValueType),
    V(cSimple, CumulativeCutAntenna, 3, qncAntennaRatioArrayValueType),
    V(cSimple, MaxViaStack, 4, cInt),
    V(cSimple, GlobalVerticalTrackPitch, 9, cInt),
    V(cSimple, GlobalHorizontalTrackPitch, 10, cInt),
    V(cSimple, GlobalDiag45TrackPitch, 11, cInt),
    V(cSimple, GlobalDiag135TrackPitch, 12, cInt),
    V(cSimple, GlobalVerticalTrackOffset, 13, cInt),
    V(cSimple, GlobalHorizontalTrackOffset, 14, cInt),
    V(cSimple, GlobalDiag45TrackOffset, 15, cInt),
    V(cSimple, GlobalDiag135TrackOffset, 16, cInt),

    V(cParam, Distance, 0, cInt),
    V(cParam, Length, 2, cInt),
    V(cParam, NumCuts, 3, cInt),
    V(cParam, Width, 4, cInt),
    V(cParam, LengthSum, 5, cInt),
    V(cParam, BottomLayer, 6, qncLayerValueType),
    V(cParam, TopLayer, 7, qncLayerValueType),
    V(cParam, SpacingTableKind, 9, cInt),
    V(cParam, ParallelEdgeCount, 11, cInt),
    V(cParam, ParallelEdgeSpace, 12, cInt),
    V(cParam, ParallelEdgeWithin, 13, cInt),
    V(cParam, MinStepLength, 14, cInt),
    V(cParam, AntennaAreaFactor, 17, cFlt),
    V(cParam, AntennaGatePlusDiff, 18, cFlt),
    V(cParam, AntennaAreaMinusDiff, 19, cFlt),
    V(cParam, AntennaAreaDiffReduce, 20, qncFlt1DTblValueType),
    V(cParam, AntennaCumRoutingPlusCut, 21, cBool),
    V(cParam, Direction, 24, cInt),
    V(cParam, CutDistance, 25, cInt),
    V(cParam, NotchLength, 26, cInt),
    V(cParam, NotchSpacing, 27, cInt),
    V(cParam, EndOfNotchWidth, 28, cInt),
    V(cParam, ExtraCutDistance, 29, cInt),
    V(cParam, CenterToCenter, 32, cBool),
    V(cParam, CutArea, 33, cInt),
    V(cParam, Stack, 34, cBool),
    V(cParam, SameNet, 36, cInt),
    V(cParam, PGOnly, 37, cBool),
    V(cParam, ExceptSamePGNet, 38, cBool),
    V(cParam, DensityWindow, 87, qncInt1DTblValueType),
    V(cParam, NeighborLayerMetalType, 97, cInt),
    V(cParam, Orthogonal, 123, cBool),
    V(cParam, OrthogonalLength, 158, cInt),
    V(cParam, ExceptOtherSpan, 159, cInt),
};

#undef V

// Looks up by the literal number, not by the constant, so the definition found is the one a stored
// number would lead to. The result is returned as the common base; a caller that needs value types
// must cast back according to the row's kind.
const qnDefinition* definition(const Row& r) {
  // There is no default case, so compilers that warn about unhandled enumerators can point here
  // when a kind is added.
  switch (r.kind) {
    case cLayer:
      return qnLayerConstraintDef::get(r.number);
    case cLayerPair:
      return qnLayerPairConstraintDef::get(r.number);
    case cSimple:
      return qnSimpleConstraintDef::get(r.number);
    case cParam:
      return qnConstraintParamDef::get(r.number);
  }
  // Reached only if the kind is none of the enumerators; the null then fails the caller's
  // ASSERT_NE.
  return nullptr;
}

// Ties three things together for each row: constant to number, number to definition, and
// definition to name and value classes. A constant swapped with another of its kind fails on the
// number, and a definition registered under the wrong number fails on the name.
TEST(LefInVocabularyTest, EveryNamedKindResolvesToThePlatformDefinitionOfItsNumberAndValueClasses) {
  for (const Row& r : rows) {
    // All rows share the same assertion lines, so without this trace a failure would not tell
    // which constant it concerns.
    SCOPED_TRACE(r.constantName);
    EXPECT_EQ(r.constant, r.number);
    const qnDefinition* def = definition(r);
    // ASSERT rather than EXPECT because the pointer is dereferenced below. It leaves the whole
    // test body, so the rows after a missing definition are not checked in that run.
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->getNumber(), r.number);
    // Both sides are std::string so that the characters are compared, not the addresses.
    EXPECT_EQ(std::string(static_cast<const char*>(def->getName())), definitionName(r.constantName));
    for (qnUInt4 valueClass : r.valueClasses) {
      // Adds the value class number to the row's trace, since a row such as MinSpacing checks
      // three classes (219, 222 and 224) in turn.
      SCOPED_TRACE(valueClass);
      // A parameter definition has one value type, hence equality; a constraint definition has a
      // set, hence membership. Membership passes when the platform accepts further classes that
      // the row does not list. The casts hold because definition() chose the class from this same
      // kind.
      if (r.kind == cParam)
        EXPECT_EQ(qnUInt4(static_cast<const qnConstraintParamDef*>(def)->getValueType()), valueClass);
      else
        EXPECT_TRUE(static_cast<const qnConstraintDef*>(def)->getValueTypes().includes(valueClass));
    }
  }
}

// Pins the numbers that have no definition to look up: value classes, materials, routing
// directions, group operators and the values of integer parameters. Only constant and literal are
// compared here.
TEST(LefInVocabularyTest, ValueClassesAndEnumerationsKeepTheirNumbers) {
  // Holding the constant as qnUInt4 lets values of unrelated enumerations share one table; the
  // text is only a label for failure messages.
  struct Number {
    const char* what;
    qnUInt4 constant;
    qnUInt4 number;
  };
  // Numbers are unique only within a group: 1 is a material, a direction, a group operator and
  // more. The objectType entries repeat the number of their value class on purpose, 219 for both
  // qncIntValueType and qnIntValue::objectType, so that the two cannot part unnoticed.
  const Number numbers[] = {
      {"qnBooleanValue", qncBooleanValueType, 218},
      {"qnIntValue", qncIntValueType, 219},
      {"qnFltValue", qncFltValueType, 220},
      {"qnLayerArrayValue", qncLayerArrayValueType, 221},
      {"qnInt1DTblValue", qncInt1DTblValueType, 222},
      {"qnFlt1DTblValue", qncFlt1DTblValueType, 223},
      {"qnInt2DTblValue", qncInt2DTblValueType, 224},
      {"qnIntFltTblValue", qncIntFltTblValueType, 226},
      {"qnFltIntFltTblValue", qncFltIntFltTblValueType, 227},
      {"qnDualIntValue", qncDualIntValueType, 228},
      {"qnDualInt1DTblValue", qncDualInt1DTblValueType, 229},
      {"qnBoxArrayValue", qncBoxArrayValueType, 230},
      {"qnViaDefArrayValue", qncViaDefArrayValueType, 232},
      {"qnLayerValue", qncLayerValueType, 233},
      {"qnAntennaRatioArrayValue", qncAntennaRatioArrayValueType, 235},
      {"qnIntDualIntArrayTblValue", qncIntDualIntArrayTblValueType, 265},
      {"qnViaTopologyArrayValue", qncViaTopologyArrayValueType, 277},
      {"qnViaTopology2DTblValue", qncViaTopology2DTblValueType, 278},
      {"qnIntRangeArrayValue", qncIntRangeArrayValueType, 282},
      // The content classes carry their number as the type of what they make.
      {"qnIntValue::objectType", qnIntValue::objectType, 219},
      {"qnInt2DTblValue::objectType", qnInt2DTblValue::objectType, 224},
      {"qnIntRangeArrayValue::objectType", qnIntRangeArrayValue::objectType, 282},
      {"materials: other", qncOtherMaterial, 0},
      {"materials: nwell", qncNWellMaterial, 1},
      {"materials: pwell", qncPWellMaterial, 2},
      {"materials: ndiff", qncNDiffMaterial, 3},
      {"materials: pdiff", qncPDiffMaterial, 4},
      {"materials: nimplant", qncNImplantMaterial, 5},
      {"materials: pimplant", qncPImplantMaterial, 6},
      {"materials: poly", qncPolyMaterial, 7},
      {"materials: cut", qncCutMaterial, 8},
      {"materials: metal", qncMetalMaterial, 9},
      {"materials: contactless metal", qncContactlessMetalMaterial, 10},
      {"materials: diffusion", qncDiffMaterial, 11},
      // 0 and 1 name no direction: a referenced layer with one of them has no conflicting direction.
      {"direction: not applicable", qncNotApplicablePrefRoutingDir, 0},
      {"direction: none", qncNonePrefRoutingDir, 1},
      {"direction: horizontal", qncHorizontalPrefRoutingDir, 2},
      {"direction: vertical", qncVerticalPrefRoutingDir, 3},
      {"direction: diag45", qncDiag45PrefRoutingDir, 4},
      {"direction: diag135", qncDiag135PrefRoutingDir, 5},
      {"group operator: or", qncOrGroupOperator, 2},
      {"group operator: precedence", qncPrecedenceGroupOperator, 1},
      {"spacing direction: vertical wires", qncVerticalSpacingDirectionType, 1},
      {"spacing direction: horizontal wires", qncHorizontalSpacingDirectionType, 2},
      {"neighbour metal: both", qncBothNeighborLayerMetalType, 0},
      {"neighbour metal: above", qncAboveNeighborLayerMetalType, 1},
      {"neighbour metal: below", qncBelowNeighborLayerMetalType, 2},
  };
  // Nothing here is dereferenced, so EXPECT is enough and one run reports every mismatch.
  for (const Number& n : numbers) {
    SCOPED_TRACE(n.what);
    EXPECT_EQ(n.constant, n.number);
  }
}

}  // namespace
