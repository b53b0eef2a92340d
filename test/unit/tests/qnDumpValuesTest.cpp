// Dumps of values through the dispatcher (every value class), tables, and
// the structures and parameters many dumps embed.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// Checks the exact text that the printer writes for values, ranges, small structures and
// parameters. The fixture builds a technology T with two layers and two via definitions, and the
// tests create their values in it. Each printing goes through dump(), which writes to a file in
// the temporary directory and reads it back, so blanks, tabs and closing empty lines count in the
// comparisons. value() covers the entry point that takes a base class pointer, while the range,
// structure and parameter tests call the other print overloads directly. Most tests are tables of
// rows, so a new case is usually a new row with its full text.
class ValueDump : public DumpFixture {
 protected:
  // The member initializer of tech has already run when this body starts, so the layers and via
  // definitions can be created in it.
  ValueDump() {
    m1 = qnPhysicalLayer::create(tech, "M1", 1);
    m2 = qnPhysicalLayer::create(tech, "M2", 2);
    // The library, cell and view names differ from one another, so the expected text shows which
    // name is printed on which line.
    cv = qnCustomViaDef::create(tech, "CV", nm("L"), nm("C"), nm("V"), m1, m2);
    // VX belongs to T but takes its two layers, 40 and 41, from technology O. T has no layers with
    // those numbers, which is why the via table's text has "N/A (unbound)" for both layers of VX.
    qnTech* other = newTech("O");
    vx = qnStdViaDef::create(tech, "VX", qnPhysicalLayer::create(other, "L40", 40),
                             qnPhysicalLayer::create(other, "L41", 41), qnViaParam());
  }

  // Through the dispatcher.
  std::string value(const qnValue* v, unsigned prefix = 0) {
    // The pointer's static type is the base class, so this picks the overload that must find the
    // concrete class at run time. It also gives a plain nullptr argument a type, which the null
    // check in PrefixesAndOwnership relies on.
    return dump([&](qnTestOutput& o) { o.print(v, 0); }, prefix);
  }
  // Keeps the order of the list, which shows in the dump: {cv, vx} prints CV as entry 0 and VX as
  // entry 1.
  qnViaDefArrayValue* viaDefs(std::initializer_list<qnViaDef*> defs) {
    qnViaDefArray a;
    for (qnViaDef* d : defs) a.append(d);
    return qnViaDefArrayValue::create(tech, a);
  }
  // Wraps each via definition in a topology, so the dump gives its type as "viaDef".
  qnViaTopologyArrayValue* topologies(std::initializer_list<qnViaDef*> defs) {
    qnViaTopologyArray a;
    for (qnViaDef* d : defs) a.append(qnViaTopology(d));
    return qnViaTopologyArrayValue::create(tech, a);
  }
  // Static because a range array is a plain value that needs no technology; callers put it in a
  // table or wrap it in a value themselves.
  static qnIntRangeArray ranges(std::initializer_list<qnIntRange> list) {
    qnIntRangeArray a;
    for (const qnIntRange& r : list) a.append(r);
    return a;
  }

  // Base class members are constructed first, so the temporary directory is already the current
  // one when library T is created here.
  qnTech* tech = newTech("T");
  qnPhysicalLayer* m1;
  qnPhysicalLayer* m2;
  qnCustomViaDef* cv;
  qnStdViaDef* vx;
};

// What a two-dimensional table prints when its interpolation settings were left at their defaults.
// Rows and columns have separate settings: both interpolation lines come first, then the row
// limits, then the column limits. The text holds no prefix, so it fits only dumps that start at
// prefix 0.
const char* const kTableSettings =
    "\tRowInterpolate : snapUp\n"
    "\tColInterpolate : snapUp\n"
    "\tRowLowerExtrapolate : linear\n"
    "\tRowUpperExtrapolate : snap\n"
    "\tColLowerExtrapolate : linear\n"
    "\tColUpperExtrapolate : snap\n";

// The one-dimensional counterpart, with a single axis and so no Row or Col in the names. A dual
// table prints this block twice, once before each of its tables.
const char* const kDefaultSettings1D =
    "\tInterpolate : snapUp\n"
    "\tLowerExtrapolate : linear\n"
    "\tUpperExtrapolate : snap\n";

// Adjacent literals join by themselves, but the settings above are pointers, which cannot be
// joined that way or added to a literal. This builds the whole expected text as one string.
std::string cat(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) s += p;
  return s;
}

}  // namespace

TEST_F(ValueDump, EveryClassThroughTheDispatcher) {
  // Layer 3 is never created in T, yet its number is expected in the text: the array is printed as
  // plain numbers.
  qnLayerArray layers;
  layers.append(1);
  layers.append(3);
  // The three settings differ from the defaults and from one another, so a swapped or ignored
  // setting changes the text: linear, snap, none instead of snapUp, linear, snap.
  qnInt1DTbl int1D(0, "width", 0, qncLinearInterpolateType, qncSnapExtrapolateType, qncNoneExtrapolateType);
  int1D.append(10, 1);
  int1D.append(20, 2);
  qnFlt1DTbl flt1D(0, "f");
  flt1D.append(0.5f, 1.25f);
  qnInt2DTbl int2D(2, 3, "r", "c");
  for (qnUInt4 i = 0; i < 2; ++i) {
    int2D.setRowHeader(i, int(i + 1));
    for (qnUInt4 j = 0; j < 3; ++j) {
      int2D.setColHeader(j, int(10 * (j + 1)));
      // Numbers the cells row by row, so a mix-up of rows and columns shows: row 0 holds 1, 2, 3
      // and row 1 holds 4, 5, 6, the last from 3 * 1 + 2 + 1.
      int2D.setValue(i, j, int(3 * i + j + 1));
    }
  }
  // The fractions used here are exact in binary and need at most two decimals, so the expected
  // text does not depend on rounding.
  qnFlt2DTbl flt2D(1, 1, "r", "c");
  flt2D.setRowHeader(0, 0.5f);
  flt2D.setColHeader(0, 1.5f);
  flt2D.setValue(0, 0, 2.25f);
  qnIntFltTbl intFlt(0, "t");
  intFlt.append(3, 0.75f);
  // Float row headers, integer column headers and float values: the one cell must read row 0.50,
  // column 2, value 1.50.
  qnFltIntFltTbl fltIntFlt(1, 1, "r", "c");
  fltIntFlt.setRowHeader(0, 0.5f);
  fltIntFlt.setColHeader(0, 2);
  fltIntFlt.setValue(0, 0, 1.5f);
  qnInt1DTbl first(0, "a"), second(0, "b");
  first.append(1, 2);
  second.append(3, 4);
  qnBoxArray boxes;
  boxes.append(qnBox(0, 0, 10, 20));
  qnValueArray values;
  values.append(qnIntValue::create(tech, 1));
  // A null element is counted but prints nothing: the text says 3 elements and lists two.
  values.append(nullptr);
  values.append(qnBooleanValue::create(tech, false));
  qnAntennaDiodeTbl diode(0, "d");
  diode.append(100, 0.5f);
  // Only the first of the two cells is filled. The other must print as "not specified", even
  // though the table has a default value.
  qnViaDef2DTbl viaTable(1, 2, "r", "c");
  viaTable.setRowHeader(0, 1);
  viaTable.setColHeader(0, 2);
  viaTable.setColHeader(1, 3);
  viaTable.setValue(0, 0, viaDefs({cv, vx}));
  // The expected text has no line for this default, unlike that of the topology table below.
  viaTable.setDefaultValue(viaDefs({cv}));
  qnIntDualIntArrayTbl dualArrays(0, "t");
  qnDualIntArray pairs;
  pairs.append(qnDualInt(1, 2));
  dualArrays.append(5, pairs);
  qnViaTopology2DTbl topologyTable(1, 2, "r", "c");
  topologyTable.setRowHeader(0, 1);
  topologyTable.setColHeader(0, 2);
  topologyTable.setColHeader(1, 3);
  topologyTable.setValue(0, 0, topologies({cv}));
  // The default is VX while the filled cell is CV, so the text tells them apart; the default comes
  // after the cells.
  topologyTable.setDefaultValue(topologies({vx}));
  qnIntRangeArray1DTbl rangeTable(0, "t");
  rangeTable.append(1, ranges({qnIntRange(qncOpenClosedRangeType, 2, 9)}));
  qnIntRangeArray2DTbl rangeTable2D(1, 1, "r", "c");
  rangeTable2D.setRowHeader(0, 1);
  rangeTable2D.setColHeader(0, 2);
  // This kind has no lower bound, so the 0 must not appear; only the upper bound 5 is printed.
  rangeTable2D.setValue(0, 0, ranges({qnIntRange(qncLessThanEqualRangeType, 0, 5)}));
  // The full definition that a via array prints for CV ahead of its "viaDef name" line. Layers
  // appear by number, and the library, cell and view names each appear twice.
  const std::string cvDef =
      "\n"
      "viaDef:\n"
      "\tName: \t\tCV\n"
      "\tType: \t\tqncCustomViaDefType\n"
      "\tLayer1: \t\t1\n"
      "\tLayer2: \t\t2\n"
      "\tResistancePerCut: \t0.000000\n"
      "CustomViaDef libName: \tL (L)\n"
      "CustomViaDef cellName:\tC (C)\n"
      "CustomViaDef viewName:\tV (V)\n";

  struct Case {
    const qnValue* value;
    std::string expected;
  };
  // The rows stand in ascending order of type number, because the check at the end compares the
  // collected types in sequence. A new value class needs a row here and its number at the same
  // position in that list. Details worth keeping: a null antenna model prints as NULL under its
  // own heading, and the 64-bit value with all bits set prints as 18446744073709551615, not as -1.
  const Case cases[] = {
      {qnBooleanValue::create(tech, true), "qncBooleanValueType\ttrue\n"},
      {qnIntValue::create(tech, -5), "qncIntValueType\t-5\n"},
      {qnFltValue::create(tech, 0.5f), "qncFltValueType\t0.50\n"},
      {qnLayerArrayValue::create(tech, layers), "qncLayerArrayValueType\t\tNumElements:\t2\n\t\tLayer   1\n\t\tLayer   3\n\n"},
      {qnInt1DTblValue::create(tech, int1D),
       "qncInt1DTblValueType\t\n"
       "\tInterpolate : linear\n"
       "\tLowerExtrapolate : snap\n"
       "\tUpperExtrapolate : none\n"
       "\t1D table Name : width\n"
       "\tHeader 10, Value 1\n"
       "\tHeader 20, Value 2\n"
       "\n"},
      {qnFlt1DTblValue::create(tech, flt1D),
       cat({"qncFlt1DTblValueType\t\n", kDefaultSettings1D, "\t1D table Name : f\n\tHeader 0.50, Value 1.25\n\n"})},
      {qnInt2DTblValue::create(tech, int2D),
       cat({"qncInt2DTblValueType\t\n", kTableSettings,
            "\tRow Name : r\n"
            "\tColumn Name : c\n"
            "\tRow 1,\tCol 10,\tValue 1\n"
            "\tRow 1,\tCol 20,\tValue 2\n"
            "\tRow 1,\tCol 30,\tValue 3\n"
            "\tRow 2,\tCol 10,\tValue 4\n"
            "\tRow 2,\tCol 20,\tValue 5\n"
            "\tRow 2,\tCol 30,\tValue 6\n"
            "\n"})},
      {qnFlt2DTblValue::create(tech, flt2D),
       cat({"qncFlt2DTblValueType\t\n", kTableSettings,
            "\tRow Name : r\n\tColumn Name : c\n\tRow 0.50,\tCol 1.50,\tValue 2.25\n\n"})},
      {qnIntFltTblValue::create(tech, intFlt),
       cat({"qncIntFltTblValueType\t\n", kDefaultSettings1D, "\t1D table Name : t\n\tHeader 3, Value 0.75\n\n"})},
      {qnFltIntFltTblValue::create(tech, fltIntFlt),
       cat({"qncFltIntFltTblValueType\t\n", kTableSettings,
            "\tRow Name : r\n\tColumn Name : c\n\tRow 0.50,\tCol 2,\tValue 1.50\n\n"})},
      {qnDualIntValue::create(tech, 3, 4), "qncDualIntValueType\t3  4\n"},
      {qnDualInt1DTblValue::create(tech, first, second),
       cat({"qncDualInt1DTblValueType\t\n", kDefaultSettings1D, "\t1D table Name : a\n\tHeader 1, Value 2\n\n",
            kDefaultSettings1D, "\t1D table Name : b\n\tHeader 3, Value 4\n\n"})},
      {qnBoxArrayValue::create(tech, boxes),
       "qncBoxArrayValueType\t\tNumElements:\t1\nBox:\t       0 :        0          10 :       20\n\n"},
      {qnValueArrayValue::create(tech, values),
       "qncValueArrayValueType\t\tNumElements:\t3\nqncIntValueType\t1\nqncBooleanValueType\tfalse\n\n"},
      {viaDefs({cv}), "qncViaDefArrayValueType\t\tNumElements:\t1\n" + cvDef + "viaDef name: CV\n\n"},
      {qnLayerValue::create(tech, 7), "qncLayerValueType\tLayer number: 7\n\n"},
      {qnAntennaRatioValue::create(tech, true, 2.5f, diode),
       cat({"qncAntennaRatioValueType\t\nisSide: TRUE\nGate ratio: 2.50\n\n", kDefaultSettings1D,
            "\t1D table Name : d\n\tHeader 100, Value 0.50\n\n"})},
      {qnAntennaRatioArrayValue::create(tech, qnAntennaRatioValue::create(tech, false, 1, qnAntennaDiodeTbl()), nullptr,
                                        qnAntennaRatioValue::create(tech, true, 3, qnAntennaDiodeTbl())),
       cat({"qncAntennaRatioArrayValueType\tDefault Model\n\nisSide: FALSE\nGate ratio: 1.00\n\n", kDefaultSettings1D,
            "\t1D table Name : \n"
            "Second Model: NULL\n"
            "Third Model\n\nisSide: TRUE\nGate ratio: 3.00\n\n",
            kDefaultSettings1D, "\t1D table Name : \nFourth Model: NULL\n\n"})},
      {qnViaDef2DTblValue::create(tech, viaTable),
       cat({"qncViaDef2DTblValueType\t", kTableSettings,
            "\tRowName : r\n"
            "\tColName : c\n"
            "\tRow 1,\tCol 2,\tViaDefs in viaSpec:\n"
            "\t  0 Name:\tCV\n"
            "\t    Layer1:\t1\n"
            "\t    Layer2:\t2\n"
            "\t  1 Name:\tVX\n"
            "\t    Layer1:\tN/A (unbound)\n"
            "\t    Layer2:\tN/A (unbound)\n"
            "\tRow 1,\tCol 3,\tnot specified\n"
            "\n"})},
      {qnUInt8Value::create(tech, ~qnUInt8(0)),
       "qncUInt8ValueType\t\tIsOwned: FALSE\n\tValue   = 18446744073709551615\n\n"},
      {qnIntDualIntArrayTblValue::create(tech, dualArrays),
       "qncIntDualIntArrayTblValueType\t\tIsOwned: FALSE\n"
       "\t1D table Name : t\n"
       "\tHeader 5, Value\n"
       "DualIntArray:\t1 numElements\n"
       "\t0 1 :2\n"
       "\n"},
      {qnIntRangeValue::create(tech, qnIntRange(qncClosedRangeRangeType, 1, 5)),
       "qncIntRangeValueType\t\tIsOwned: FALSE\n\tValue: qnIntRange\n\tRange Type = closedRange\n"
       "\tLowerBound  = 1\n\tUpperBound  = 5\n\n"},
      {qnUInt8RangeValue::create(tech, qnUInt8Range(qncGreaterThanEqualRangeType, 7, 0)),
       "qncUInt8RangeValueType\t\tIsOwned: FALSE\n\tValue: qnUInt8Range\n\tLowerBound = 7\n"
       "\tRange Type = greaterThanEqual\n\n"},
      {qnPurposeValue::create(tech, 4), "qncPurposeValueType\tPurpose number: 4\tIsOwned: FALSE\n\n"},
      {topologies({cv}),
       "qncViaTopologyArrayValueType\t\nviaTopologyArray:\n\tNumElements:\t1\n\nviaTopology:\n\tName: \t\tCV\n"
       "\tType: \t\tviaDef\n\n"},
      {qnViaTopology2DTblValue::create(tech, topologyTable),
       cat({"qncViaTopology2DTblValueType\t\n", kTableSettings,
            "\tRowName : r\n"
            "\tColName : c\n"
            "\tRow 1,\tCol 2,\tViaVariants in viaTopologyValue:\n"
            "\t  0 Name:\tCV\n"
            "\tRow 1,\tCol 3,\tnot specified\n"
            "\tDefault value : ViaVariants in viaTopologyValue:\n"
            "\t  0 Name:\tVX\n"
            "\n"})},
      {qnStringValue::create(tech, "abc"), "qncStringValueType\t   abc\n\n"},
      {qnIntRangeArrayValue::create(
           tech, ranges({qnIntRange(qncLessThanRangeType, 0, 3), qnIntRange(qncGreaterThanRangeType, 4, 0)})),
       "qncIntRangeArrayValueType\t\tIsOwned: FALSE\n\tRange Type = lessThan\n\tUpperBound  = 3\n"
       "\tRange Type = greaterThan\n\tLowerBound  = 4\n\n"},
      {qnIntRangeArray1DTblValue::create(tech, rangeTable),
       cat({"qncIntRangeArray1DTblValueType\t\n", kDefaultSettings1D,
            "\t1D table Name : t\n"
            "\tHeader 1\n"
            "\tRange Array Values:\n"
            " \tRange Type = openClosed\n"
            "\tLowerBound  = 2\n"
            "\tUpperBound  = 9\n"
            "\n"})},
      {qnIntRangeArray2DTblValue::create(tech, rangeTable2D),
       cat({"qncIntRangeArray2DTblValueType\t\n", kTableSettings,
            "\tRow Name : r\n"
            "\tColumn Name : c\n"
            "\tRow 1,\tCol 2\n"
            "\tRange Array Values:\n"
            "\tRange Type = lessThanEqual\n"
            "\tUpperBound  = 5\n"
            "\n"})},
  };
  std::vector<qnUInt4> types;
  for (const Case& c : cases) {
    types.push_back(c.value->getType());
    // A mismatch does not stop the loop, so one run reports each class whose text differs, by type
    // name.
    EXPECT_EQ(value(c.value), c.expected) << c.value->getType().getName();
  }
  // Every value class of the layer, once each.
  const std::vector<qnUInt4> all = {218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232,
                                    233, 234, 235, 236, 264, 265, 266, 267, 271, 277, 278, 279, 282, 283, 284};
  // Comparing whole vectors catches a missing, repeated or misplaced row, not just a wrong type.
  EXPECT_EQ(types, all);
}

// Shows where the prefix is repeated inside a value's text, which differs from class to class. In
// the integer table it even stands between header and value: at prefix 2, "Header 1," is followed
// by three blanks, the prefix and the usual one.
TEST_F(ValueDump, PrefixesAndOwnership) {
  qnInt1DTbl int1D(0, "w");
  int1D.append(1, 2);
  qnFlt1DTbl flt1D(0, "f");
  // A value held by a parameter reports IsOwned: TRUE, whereas the values created on their own in
  // these tests report FALSE.
  qnConstraintParam* held = qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), qnUInt8Value::create(tech, 1));
  struct Case {
    const char* what;
    const qnValue* value;
    unsigned prefix;
    const char* expected;
  };
  // In the string row the text follows the tab after 1 + 3 = 4 blanks, the prefix and the fixed
  // three. The owned value has the prefix on its first and closing lines but not on its Value
  // line.
  const Case cases[] = {
      // The start: an empty line, then the interpolation line, each with the prefix ...
      {"integer table", qnInt1DTblValue::create(tech, int1D), 2,
       "  qncInt1DTblValueType\t  \n"
       "  \tInterpolate : snapUp\n"
       "  \tLowerExtrapolate : linear\n"
       "  \tUpperExtrapolate : snap\n"
       "  \t1D table Name : w\n"
       "  \tHeader 1,   Value 2\n"
       "  \n"},
      // ... or one format with the prefix once, before the empty line; an empty table has no entries.
      {"empty float table", qnFlt1DTblValue::create(tech, flt1D), 2,
       "  qncFlt1DTblValueType\t  \n"
       "\tInterpolate : snapUp\n"
       "  \tLowerExtrapolate : linear\n"
       "  \tUpperExtrapolate : snap\n"
       "  \t1D table Name : f\n"
       "  \n"},
      {"empty integer table", qnInt1DTblValue::create(tech, qnInt1DTbl()), 0,
       "qncInt1DTblValueType\t\n"
       "\tInterpolate : snapUp\n"
       "\tLowerExtrapolate : linear\n"
       "\tUpperExtrapolate : snap\n"
       "\t1D table Name : \n"
       "\n"},
      {"dual integer", qnDualIntValue::create(tech, 3, 4), 2, "  qncDualIntValueType\t  3  4  \n"},
      {"owned pieces have no prefix", held->getValue(), 2,
       "  qncUInt8ValueType\t\tIsOwned: TRUE\n\tValue   = 1\n  \n"},
      {"string three blanks deeper", qnStringValue::create(tech, "s"), 1, " qncStringValueType\t    s\n \n"},
      {"purpose", qnPurposeValue::create(tech, 9), 3, "   qncPurposeValueType\tPurpose number: 9\tIsOwned: FALSE\n   \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.value, c.prefix), c.expected) << c.what;
  // A null value has no type to print, so the text is just the prefix and NULL.
  EXPECT_EQ(value(nullptr, 2), "  NULL\n");
}

TEST_F(ValueDump, RangesOfEveryKind) {
  // The index of a name is also cast to qnRangeType below, so this order must match the numeric
  // order of the enumerators.
  const char* const kinds[] = {"lessThan",    "lessThanEqual", "greaterThan", "greaterThanEqual",
                               "closedRange", "openRange",     "openClosed",  "closedOpen"};
  for (int kind = 0; kind < 8; ++kind) {
    // Kinds 0 and 1 have only an upper bound, 2 and 3 only a lower one, and 4 to 7 both. Kind 1,
    // lessThanEqual, therefore expects only "UpperBound", and kind 5, openRange, expects both
    // lines.
    const bool lower = kind >= 2, upper = kind <= 1 || kind >= 4;
    std::string intText = std::string("\tRange Type = ") + kinds[kind] + "\n";
    if (lower) intText += "\tLowerBound  = -1\n";
    if (upper) intText += "\tUpperBound  = 2\n";
    // The two range classes differ in layout: here the bounds come before the type and have one
    // blank before the equals sign, while the integer range starts with the type and has two.
    std::string uint8Text;
    if (lower) uint8Text += "\tLowerBound = 1\n";
    if (upper) uint8Text += "\tUpperBound = 18446744073709551615\n";
    uint8Text += std::string("\tRange Type = ") + kinds[kind] + "\n";
    // Both bounds are passed for each kind, so a bound that the kind does not use must be left out
    // by the printer.
    const qnIntRange intRange(qnRangeType(kind), -1, 2);
    const qnUInt8Range uint8Range(qnRangeType(kind), 1, ~qnUInt8(0));
    // No prefix, whatever the prefix.
    EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(intRange); }, 3), intText) << kinds[kind];
    EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(uint8Range); }, 3), uint8Text) << kinds[kind];
  }
}

TEST_F(ValueDump, Structures) {
  // Values of different widths and a negative one make the column alignment visible.
  qnPointArray points = pts({{1, 2}, {-30, 400}});
  qnDualIntArray pairs;
  pairs.append(qnDualInt(1, 2));
  pairs.append(qnDualInt(-3, 4));
  struct Case {
    const char* what;
    std::function<void(qnTestOutput&)> print;
    const char* expected;
  };
  // All rows run at prefix 2, so text without leading blanks, as for the box and the point, shows
  // that those printers ignore the prefix. The purpose number 0xFFFFFFFF prints as signed, -1. A
  // bare float has three decimals, and results that round to zero carry no minus sign: -0.0 and
  // -1e-40 both give "0.000".
  const Case cases[] = {
      {"box", [](qnTestOutput& o) { o.print(qnBox(-1, 2, 300, 40000)); },
       "Box:\t      -1 :        2         300 :    40000\n"},
      {"point", [](qnTestOutput& o) { o.print(qnPoint(5, -6), 0); }, "Point:\t       5 :       -6\n"},
      {"point array", [&](qnTestOutput& o) { o.print(points, 0); },
       "  PointArray:\t2 points\n"
       "             \t     0         1 :        2\n"
       "             \t     1       -30 :      400\n"},
      {"empty point array", [](qnTestOutput& o) { o.print(qnPointArray(), 0); }, "  PointArray:\t0 points\n"},
      {"transform", [](qnTestOutput& o) { o.print(qnTransform(1, 2, qncMXR90), 0); }, "  xy:(1, 2)    orient:MXR90\n"},
      {"dual integer", [](qnTestOutput& o) { o.print(qnDualInt(1, -2)); }, "\tFirst: 1\n\tSecond: -2\n"},
      {"dual integer array", [&](qnTestOutput& o) { o.print(pairs); },
       "  DualIntArray:\t2 numElements\n  \t0 1 :2\n  \t1 -3 :4\n"},
      {"layer and purpose", [](qnTestOutput& o) { o.print(3u, 0xFFFFFFFFu); }, "\tLayerNum 3 PurposeNum -1\n"},
      {"float", [](qnTestOutput& o) { o.print(1.5f); }, "1.500"},
      {"negative float", [](qnTestOutput& o) { o.print(-2.25f); }, "-2.250"},
      {"negative zero", [](qnTestOutput& o) { o.print(-0.0f); }, "0.000"},
      {"subnormal", [](qnTestOutput& o) { o.print(-1e-40f); }, "0.000"},
      {"smallest normal", [](qnTestOutput& o) { o.print(FLT_MIN); }, "0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump(c.print, 2), c.expected) << c.what;
}

TEST_F(ValueDump, ParametersAndBytes) {
  qnString text;
  // Two upper-case hex digits per byte: 'a' is 0x61, so "abc" becomes 616263.
  qnTestOutput::bytesToStr(reinterpret_cast<const unsigned char*>("abc"), 3, text);
  EXPECT_STREQ(text, "616263");
  // A zero byte must not end the conversion, 0x0A must keep its leading zero, and 0xFF and 0xB5
  // must not be sign-extended.
  const unsigned char bytes[] = {0x00, 0xFF, 0x0A, 0xB5};
  qnTestOutput::bytesToStr(bytes, 4, text);
  EXPECT_STREQ(text, "00FF0AB5");
  // With a count of 0 the result is empty: the previous call's text is replaced, not kept or added
  // to.
  qnTestOutput::bytesToStr(bytes, 0, text);
  EXPECT_STREQ(text, "");

  qnByteArray app;
  app.append(0x01);
  app.append(0xAB);
  qnParamArray params;
  params.append(qnParam("b", true));
  params.append(qnParam::makeAppValue("a", "blob", app));
  // At prefix 1 the heading has 1 blank, each "param" line has 3 and the type names have 7, which
  // is 3 and the 4 that an indented parameter adds. The size equals the count, and an application
  // value prints its bytes as hex.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(params, 0); }, 1),
            " ParamArray (2 params, size=2)\n"
            "   param 0\n"
            "       boolean\n"
            "   \tname:\tb\n"
            "   \tvalue:\ttrue\n"
            "   param 1\n"
            "       appValue\n"
            "   \tname:\ta\n"
            "   \tapp:\tblob\n"
            "   \tappVal:\t01AB\n");
  EXPECT_EQ(dump([](qnTestOutput& o) { o.print(qnParamArray(), 0); }), "ParamArray (0 params, size=0)\n");

  const char* savedTz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned. After this, savedTz
  // serves only to tell an unset variable from an empty one.
  const std::string saved = savedTz ? savedTz : "";
  // The time rows expect UTC: 86400 seconds is midnight on 2 January 1970 there, but another hour
  // or day in other zones. tzset makes the C library pick up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    qnParam param;
    int indented;
    const char* expected;
  };
  // Numbers with a fraction have four decimals here, and both time rows end with an extra empty
  // line. LLONG_MAX seconds lies beyond any year the C calendar structure can hold, so the raw
  // number is expected after "invalid time".
  const Case cases[] = {
      {qnParam("i", -7), 0, "int\n\tname:\ti\n\tvalue:\t-7\n"},
      {qnParam("f", 1.5f), 1, "    float\n\tname:\tf\n\tvalue:\t1.5000\n"},
      {qnParam("s", "text"), 0, "string\n\tname:\ts\n\tvalue:\ttext\n"},
      {qnParam("d", 0.125), 0, "double\n\tname:\td\n\tvalue:\t0.1250\n"},
      {qnParam("n", false), 0, "boolean\n\tname:\tn\n\tvalue:\tfalse\n"},
      {qnParam::makeTime("t", 86400), 0, "time\n\tname:\tt\n\tvalue:\tFri Jan  2 00:00:00 1970\n\n"},
      {qnParam::makeTime("x", LLONG_MAX), 0, "time\n\tname:\tx\n\tvalue:\tinvalid time 9223372036854775807\n\n"},
  };
  // A failed expectation does not leave the test, so the time zone below is still restored.
  for (const Case& c : cases)
    EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(c.param, c.indented, 0); }), c.expected) << c.param.getName();
  // An originally unset TZ is removed again rather than set to an empty string, which the C
  // library treats differently.
  if (savedTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Needed once more so that later tests in this process use the restored zone.
  tzset();
}
