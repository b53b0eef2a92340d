// Dumps of values: the dispatcher that names a value's type and writes it by
// its kind, scalar values, lists, antenna ratios, and one- and
// two-dimensional lookup tables.
#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// --- the kinds of the dispatcher ---------------------------------------------------------------

// Each row writes one value class by its own print function; the exact
// signature is named, so a row can never fall back to the dispatcher.
template <class V>
void kind(qnTestOutput& out, const qnValue* value) {
  // Overload resolution against this pointer type picks the one print that takes exactly a V
  // pointer. The cast after it checks nothing at run time, so the row's type number and V must
  // belong together.
  void (qnTestOutput::*print)(const V*) = &qnTestOutput::print;
  (out.*print)(static_cast<const V*>(value));
}
// For the value classes whose print also takes a flags argument; the dispatcher's own flags are
// not handed on, the call gets 0.
template <class V>
void kindWithFlags(qnTestOutput& out, const qnValue* value) {
  void (qnTestOutput::*print)(const V*, unsigned) = &qnTestOutput::print;
  (out.*print)(static_cast<const V*>(value), 0);
}

// One row of the dispatch table. The function takes the base pointer so that rows for different
// classes share one signature; the downcast happens inside it.
struct ValueKind {
  // The search key, compared with what getType() returns.
  qnUInt4 type;
  // An instance of kind or kindWithFlags, called after the type number has matched.
  void (*print)(qnTestOutput& out, const qnValue* value);
};

// By type number, ascending.
constexpr ValueKind kValueKinds[] = {
    {qncBooleanValueType, kind<qnBooleanValue>},
    {qncIntValueType, kind<qnIntValue>},
    {qncFltValueType, kind<qnFltValue>},
    {qncLayerArrayValueType, kind<qnLayerArrayValue>},
    {qncInt1DTblValueType, kind<qnInt1DTblValue>},
    {qncFlt1DTblValueType, kind<qnFlt1DTblValue>},
    {qncInt2DTblValueType, kind<qnInt2DTblValue>},
    {qncFlt2DTblValueType, kind<qnFlt2DTblValue>},
    {qncIntFltTblValueType, kind<qnIntFltTblValue>},
    {qncFltIntFltTblValueType, kind<qnFltIntFltTblValue>},
    {qncDualIntValueType, kind<qnDualIntValue>},
    {qncDualInt1DTblValueType, kind<qnDualInt1DTblValue>},
    {qncBoxArrayValueType, kind<qnBoxArrayValue>},
    {qncValueArrayValueType, kindWithFlags<qnValueArrayValue>},
    {qncViaDefArrayValueType, kind<qnViaDefArrayValue>},
    {qncLayerValueType, kind<qnLayerValue>},
    {qncAntennaRatioValueType, kind<qnAntennaRatioValue>},
    {qncAntennaRatioArrayValueType, kind<qnAntennaRatioArrayValue>},
    {qncViaDef2DTblValueType, kindWithFlags<qnViaDef2DTblValue>},
    {qncUInt8ValueType, kind<qnUInt8Value>},
    {qncIntDualIntArrayTblValueType, kind<qnIntDualIntArrayTblValue>},
    {qncIntRangeValueType, kind<qnIntRangeValue>},
    {qncUInt8RangeValueType, kind<qnUInt8RangeValue>},
    {qncPurposeValueType, kind<qnPurposeValue>},
    {qncViaTopologyArrayValueType, kindWithFlags<qnViaTopologyArrayValue>},
    {qncViaTopology2DTblValueType, kindWithFlags<qnViaTopology2DTblValue>},
    {qncStringValueType, kind<qnStringValue>},
    {qncIntRangeArrayValueType, kind<qnIntRangeArrayValue>},
    {qncIntRangeArray1DTblValueType, kind<qnIntRangeArray1DTblValue>},
    {qncIntRangeArray2DTblValueType, kind<qnIntRangeArray2DTblValue>},
};

// A row out of order stops the build here. Otherwise the search could miss it, and the dispatcher
// would write that value's type name with no content and no message.
static_assert(ascendingTypes(kValueKinds), "the value kinds are looked up by binary search");

const char* owned(const qnValue* value) { return upperTrueFalse(value->isOwned()); }

// --- one-dimensional tables --------------------------------------------------------------------

// How a table starts: an empty line then the interpolation line, both with
// the prefix; one format holding both (the prefix once, before the empty
// line); or the owner flag without prefix in place of the settings.
enum class Start { lineThenInterpolate, interpolate, owned };

// Writes the settings, the name, then one header and value per item; a table without items ends
// after its name. headerFormat needs exactly one conversion, and it must fit K: %d for int
// headers, %.2f for float ones. The value piece is left to the caller because V may be a number or
// a whole array. isOwned is read only with Start::owned.
template <class K, class V, class ValuePiece>
void print1D(qnTestOutput& out, const qn1DLookupTbl<K, V>& table, Start start, const char* headerFormat,
             ValuePiece valuePiece, bool isOwned = false) {
  if (start == Start::owned) {
    out.print("\tIsOwned: %s\n", upperTrueFalse(isOwned));
  } else {
    if (start == Start::lineThenInterpolate) {
      out.printLine("\n");
      out.printLine("\tInterpolate : %s\n", table.getInterpolateType().getName());
    } else {
      out.printLine("\n\tInterpolate : %s\n", table.getInterpolateType().getName());
    }
    out.printLine("\tLowerExtrapolate : %s\n", table.getLowerExtrapolateType().getName());
    out.printLine("\tUpperExtrapolate : %s\n", table.getUpperExtrapolateType().getName());
  }
  // The cast turns the name into the C string that %s needs.
  out.printLine("\t1D table Name : %s\n", static_cast<const char*>(table.getName()));
  for (qnUInt4 i = 0; i < table.getNumItems(); ++i) {
    // Most header formats end without a newline, so the value piece continues the line: header 5
    // with value 7 gives "Header 5, " and then "Value 7". Where both go through printLine, the
    // prefix comes before each of the two pieces.
    out.printLine(headerFormat, table.getHeader(i));
    valuePiece(table.getValue(i));
  }
}

// An empty array writes nothing, so callers print their own heading first.
void printRanges(qnTestOutput& out, const qnIntRangeArray& ranges) {
  for (const qnIntRange& range : ranges) out.print(range);
}

// --- two-dimensional tables --------------------------------------------------------------------

// The lines before the cells, and the cells row by row: the row piece with
// the prefix, the column piece (with the prefix when colWithPrefix), the cell.
struct Style2D {
  // True puts an empty line, with the prefix, before the settings.
  bool leadingLine;
  // This format and the next take one %s each.
  const char* rowNameFormat;
  const char* colNameFormat;
  // The conversion must fit the type of the row headers, as colFormat's must fit that of the
  // column headers; the compiler does not see a mismatch through a stored format.
  const char* rowFormat;
  const char* colFormat;
  // False lets the column piece follow the row piece directly, without a second prefix on the
  // line.
  bool colWithPrefix;
};

// Every cell is written with both of its headers, so a table of 2 rows and 3 columns gives six
// entries and repeats each row header three times. Without rows or columns only the settings and
// the two names appear.
template <class R, class C, class V, class Cell>
void print2D(qnTestOutput& out, const qn2DLookupTbl<R, C, V>& table, const Style2D& style, Cell cell) {
  if (style.leadingLine) out.printLine("\n");
  out.printLine("\tRowInterpolate : %s\n", table.getRowInterpolateType().getName());
  out.printLine("\tColInterpolate : %s\n", table.getColInterpolateType().getName());
  out.printLine("\tRowLowerExtrapolate : %s\n", table.getRowLowerExtrapolateType().getName());
  out.printLine("\tRowUpperExtrapolate : %s\n", table.getRowUpperExtrapolateType().getName());
  out.printLine("\tColLowerExtrapolate : %s\n", table.getColLowerExtrapolateType().getName());
  out.printLine("\tColUpperExtrapolate : %s\n", table.getColUpperExtrapolateType().getName());
  out.printLine(style.rowNameFormat, static_cast<const char*>(table.getRowName()));
  out.printLine(style.colNameFormat, static_cast<const char*>(table.getColName()));
  for (qnUInt4 i = 0; i < table.getNumRows(); ++i) {
    for (qnUInt4 j = 0; j < table.getNumCols(); ++j) {
      out.printLine(style.rowFormat, table.getRowHeader(i));
      if (style.colWithPrefix)
        out.printLine(style.colFormat, table.getColHeader(j));
      else
        out.print(style.colFormat, table.getColHeader(j));
      // The value is passed on as stored. In the via tables it is a pointer that may be null,
      // which the cell function has to handle.
      cell(table.getValue(i, j));
    }
  }
}

// Shared by the number and range tables; the via tables spell these labels without the space and
// pass their own formats.
constexpr const char* kRowName = "\tRow Name : %s\n";
constexpr const char* kColumnName = "\tColumn Name : %s\n";

// A cell of a via-definition table: its definitions with their layers.
void printViaDefCell(qnTestOutput& out, const qnViaDefArrayValue* cell) {
  // An empty cell is written as an empty via-topology cell.
  if (!cell) {
    out.printLine("not specified\n");
    return;
  }
  qnViaDefArray defs;
  cell->get(defs);
  // Written without the prefix, because it continues the line that the row and column pieces have
  // begun.
  out.print("ViaDefs in viaSpec:\n");
  for (qnUInt4 j = 0; j < defs.getNumElements(); ++j) {
    const qnViaDef* def = defs[j];
    // A null entry is skipped but keeps its index: with entry 1 null, the list shows 0 and then 2.
    if (!def) continue;
    out.printLine("\t%3d Name:\t%s\n", int(j), static_cast<const char*>(def->getName()));
    // A definition may have no layer object to ask for a number; the line is written all the same,
    // so each definition takes three lines.
    if (const qnLayer* layer = def->getLayer1())
      out.printLine("\t    Layer1:\t%d\n", int(layer->getNumber()));
    else
      out.printLine("\t    Layer1:\tN/A (unbound)\n");
    if (const qnLayer* layer = def->getLayer2())
      out.printLine("\t    Layer2:\t%d\n", int(layer->getNumber()));
    else
      out.printLine("\t    Layer2:\tN/A (unbound)\n");
  }
}

// A cell (or the default) of a via-topology table: the names of its topologies.
void printTopologyCell(qnTestOutput& out, const qnViaTopologyArrayValue* cell) {
  // Null stands for a cell without a value and also for a table without a default, and both read
  // the same in the dump.
  if (!cell) {
    out.printLine("not specified\n");
    return;
  }
  const qnViaTopologyArray& topologies = cell->get();
  out.print("ViaVariants in viaTopologyValue:\n");
  for (qnUInt4 j = 0; j < topologies.getNumElements(); ++j)
    out.printLine("\t%3d Name:\t%s\n", int(j), static_cast<const char*>(topologies[j].getName()));
}

// The antenna models in order: label, text without a value.
struct ModelLines {
  // Heads the lines of a model that has a value.
  const char* label;
  // The complete line for a model without one.
  const char* none;
};
// Indexed by model number, so the order of the rows must follow the enumeration. If numModels
// grows, add rows too: a missing one would hold null pointers where %s expects text.
constexpr ModelLines kModelLines[qnAntennaRatioArrayValue::numModels] = {
    {"Default Model\n", "Default Model: NULL\n"},
    {"Second Model\n", "Second Model: NULL\n"},
    {"Third Model\n", "Third Model: NULL\n"},
    {"Fourth Model\n", "Fourth Model: NULL\n"},
};

}  // namespace

// --- the dispatcher ----------------------------------------------------------------------------

void qnTestOutput::print(const qnValue* value, unsigned) {
  // A holder whose value was destroyed holds none.
  if (!value) {
    // There is no object to ask for a type, so this returns before typeName and getType.
    printLine("NULL\n");
    return;
  }
  // The line stays open after the tab, so that short values such as integers stand beside their
  // type name.
  printLine("%s\t", typeName(value));
  // A type without a row gets its name and the closing newline, with nothing between.
  if (const ValueKind* k = findType(kValueKinds, value->getType())) k->print(*this, value);
  // Closes the line for kinds that write no newline of their own, such as integers and booleans;
  // after the others it adds an empty line.
  printLine("\n");
}

// --- scalar values and lists -------------------------------------------------------------------

void qnTestOutput::print(const qnBooleanValue* value) { printLine("%s", trueFalse(value->get())); }

void qnTestOutput::print(const qnIntValue* value) { printLine("%d", value->get()); }

// Rounded to two decimals, so 1.001 and 1.004 both appear as 1.00 and the dump cannot tell them
// apart.
void qnTestOutput::print(const qnFltValue* value) { printLine("%.2f", double(value->get())); }

void qnTestOutput::print(const qnDualIntValue* value) { printLine("%d  %d", value->getFirst(), value->getSecond()); }

void qnTestOutput::print(const qnLayerValue* value) { printLine("Layer number: %d\n", int(value->get())); }

// Uses print, so neither line carries the prefix. The cast makes the argument match %llu whatever
// type lies behind the 8-byte integer.
void qnTestOutput::print(const qnUInt8Value* value) {
  print("\tIsOwned: %s\n", owned(value));
  print("\tValue   = %llu\n", static_cast<unsigned long long>(value->get()));
}

void qnTestOutput::print(const qnPurposeValue* value) {
  // No newline here: the ownership text follows on the same line after a tab.
  print("Purpose number: %u", value->get());
  print("\tIsOwned: %s\n", owned(value));
}

void qnTestOutput::print(const qnStringValue* value) {
  // Must be undone by the matching decIndent, or everything written afterwards stays shifted.
  incIndent(3);
  printLine("%s\n", static_cast<const char*>(value->get()));
  decIndent(3);
}

void qnTestOutput::print(const qnLayerArrayValue* value) {
  const qnLayerArray& layers = value->get();
  printLine("\tNumElements:\t%d\n", int(layers.getNumElements()));
  for (qnUInt4 layer : layers) printLine("\t\tLayer   %d\n", int(layer));
}

void qnTestOutput::print(const qnBoxArrayValue* value) {
  const qnBoxArray& boxes = value->get();
  printLine("\tNumElements:\t%d\n", int(boxes.getNumElements()));
  for (const qnBox& box : boxes) print(box);
}

// Elements go back through the dispatcher, so each gets its type name and an array inside an array
// is written by recursion. Null elements are counted but not written: three elements with one null
// give a count of 3 and two entries.
void qnTestOutput::print(const qnValueArrayValue* value, unsigned) {
  qnValueArray values;
  value->get(values);
  printLine("\tNumElements:\t%d\n", int(values.getNumElements()));
  for (const qnValue* element : values)
    if (element) print(element, 0);
}

// Works in two passes: the definitions in full, then the names from an array of their own. A null
// definition is included in the count but skipped in the first pass.
void qnTestOutput::print(const qnViaDefArrayValue* value) {
  qnViaDefArray defs;
  value->get(defs);
  printLine("\tNumElements:\t%d\n", int(defs.getNumElements()));
  for (const qnViaDef* def : defs)
    if (def) print(def, 0);
  qnViaDefNameArray names;
  value->getNames(names);
  for (const qnString& name : names) printLine("viaDef name: %s\n", static_cast<const char*>(name));
}

// Adds no line of its own; the overload for the topology array does all the writing.
void qnTestOutput::print(const qnViaTopologyArrayValue* value, unsigned flags) { print(value->get(), flags); }

void qnTestOutput::print(const qnIntRangeArrayValue* value) {
  print("\tIsOwned: %s\n", owned(value));
  printRanges(*this, value->get());
}

void qnTestOutput::print(const qnIntRangeValue* value) {
  print("\tIsOwned: %s\n", owned(value));
  print("\tValue: qnIntRange\n");
  print(value->get());
}

void qnTestOutput::print(const qnUInt8RangeValue* value) {
  print("\tIsOwned: %s\n", owned(value));
  print("\tValue: qnUInt8Range\n");
  print(value->get());
}

// --- antenna ratios ----------------------------------------------------------------------------

void qnTestOutput::print(const qnAntennaRatioValue* value) {
  // The leading newline ends a line still open, such as the dispatcher's type name.
  printLine("\nisSide: %s\n", upperTrueFalse(value->isSide()));
  printLine("Gate ratio: %.2f\n", double(value->getGate()));
  qnAntennaDiodeTbl diode;
  value->getDiode(diode);
  // The headers of this table are 64-bit integers, hence %lld where the other integer tables use
  // %d.
  print1D(*this, diode, Start::interpolate, "\tHeader %lld, ",
          [this](float v) { printLine("Value %.2f\n", double(v)); });
}

void qnTestOutput::print(const qnAntennaRatioArrayValue* value) {
  const qnAntennaRatioValue* models[qnAntennaRatioArrayValue::numModels];
  // The cast relies on the models being numbered from 0 without gaps.
  for (qnUInt4 m = 0; m < qnAntennaRatioArrayValue::numModels; ++m) models[m] = value->get(qnAntennaModelEnum(m));
  for (qnUInt4 m = 0; m < qnAntennaRatioArrayValue::numModels; ++m) {
    if (models[m]) {
      printLine("%s", kModelLines[m].label);
      // Calls the antenna ratio overload directly, so the model appears under its label without a
      // type name.
      print(models[m]);
    } else {
      printLine("%s", kModelLines[m].none);
    }
  }
}

// --- one-dimensional tables --------------------------------------------------------------------

void qnTestOutput::print(const qnInt1DTblValue* value) {
  print1D(*this, value->get(), Start::lineThenInterpolate, "\tHeader %d, ", [this](int v) { printLine("Value %d\n", v); });
}

void qnTestOutput::print(const qnFlt1DTblValue* value) {
  print1D(*this, value->get(), Start::interpolate, "\tHeader %.2f, ",
          [this](float v) { printLine("Value %.2f\n", double(v)); });
}

void qnTestOutput::print(const qnIntFltTblValue* value) {
  print1D(*this, value->get(), Start::interpolate, "\tHeader %d, ",
          [this](float v) { printLine("Value %.2f\n", double(v)); });
}

void qnTestOutput::print(const qnDualInt1DTblValue* value) {
  qnInt1DTbl table;
  // Both getters fill the same local table, so the first table has to be written before the second
  // is fetched.
  for (auto get : {&qnDualInt1DTblValue::getFirst, &qnDualInt1DTblValue::getSecond}) {
    (value->*get)(table);
    print1D(*this, table, Start::interpolate, "\tHeader %d, ", [this](int v) { printLine("Value %d\n", v); });
  }
}

void qnTestOutput::print(const qnIntRangeArray1DTblValue* value) {
  // The header ends its line here, since a range array takes several lines.
  print1D(*this, value->get(), Start::interpolate, "\tHeader %d\n", [this](const qnIntRangeArray& ranges) {
    printLine("\tRange Array Values:\n ");
    printRanges(*this, ranges);
  });
}

void qnTestOutput::print(const qnIntDualIntArrayTblValue* value) {
  // The one table written with Start::owned: the ownership line replaces the interpolation and
  // extrapolation lines, so isOwned has to be passed.
  print1D(
      *this, value->get(), Start::owned, "\tHeader %d, ",
      [this](const qnDualIntArray& array) {
        printLine("Value\n");
        print(array);
      },
      value->isOwned());
}

// --- two-dimensional tables --------------------------------------------------------------------

void qnTestOutput::print(const qnInt2DTblValue* value) {
  print2D(*this, value->get(), {true, kRowName, kColumnName, "\tRow %d,\t", "Col %d,\t", true},
          [this](int v) { printLine("Value %d\n", v); });
}

void qnTestOutput::print(const qnFlt2DTblValue* value) {
  print2D(*this, value->get(), {true, kRowName, kColumnName, "\tRow %.2f,\t", "Col %.2f,\t", true},
          [this](float v) { printLine("Value %.2f\n", double(v)); });
}

void qnTestOutput::print(const qnFltIntFltTblValue* value) {
  print2D(*this, value->get(), {true, kRowName, kColumnName, "\tRow %.2f,\t", "Col %d,\t", true},
          [this](float v) { printLine("Value %.2f\n", double(v)); });
}

void qnTestOutput::print(const qnIntRangeArray2DTblValue* value) {
  // The column piece ends with a newline, because the ranges follow on lines of their own.
  print2D(*this, value->get(), {true, kRowName, kColumnName, "\tRow %d,\t", "Col %d\n", true},
          [this](const qnIntRangeArray& ranges) {
            printLine("\tRange Array Values:\n");
            printRanges(*this, ranges);
          });
}

void qnTestOutput::print(const qnViaDef2DTblValue* value, unsigned) {
  // No leading line, and no prefix before the column piece, unlike the number tables.
  print2D(*this, value->get(), {false, "\tRowName : %s\n", "\tColName : %s\n", "\tRow %d,\t", "Col %d,\t", false},
          [this](const qnViaDefArrayValue* cell) { printViaDefCell(*this, cell); });
}

void qnTestOutput::print(const qnViaTopology2DTblValue* value, unsigned) {
  const qnViaTopology2DTbl& table = value->get();
  print2D(*this, table, {true, "\tRowName : %s\n", "\tColName : %s\n", "\tRow %d,\t", "Col %d,\t", false},
          [this](const qnViaTopologyArrayValue* cell) { printTopologyCell(*this, cell); });
  // Left without a newline so that the default's text follows the label; a missing default reads
  // "not specified".
  printLine("\tDefault value : ");
  printTopologyCell(*this, table.getDefaultValue());
}
