// Text of the technology's values and of the objects they name, for dumps:
// what the technology tests print and compare, and what programs that show a
// technology print; it needs no test framework.
#pragma once

#include <string>
#include <type_traits>

#include "qnTech.h"

namespace qnTechTest {

using namespace Quillon_4;

// Turns values, parameters and references into text that depends on content and ids, not on memory
// addresses, so that results of different runs can be compared. value is the centre: it picks a
// case by the type of the value and passes the content on to element, table, viaTable or topology.
// Objects are named rather than expanded, by ref with the id alone or by target with the library
// in front when they may belong to another technology. str copies by length, so zero bytes inside
// a string are kept.
inline std::string str(const qnString& s) { return std::string(static_cast<const char*>(s), s.getLength()); }

// Everything goes through a signed long long: booleans become 0 or 1, and a floating-point
// argument would lose its fraction, which is why element treats those separately.
inline std::string num(long long v) { return std::to_string(v); }

template <class T>
std::string element(const T& v) {
  // The branch is chosen at compile time, so a type needs only the methods its own branch calls.
  if constexpr (std::is_same_v<T, qnDualInt>) {
    return "(" + num(v.getFirst()) + "," + num(v.getSecond()) + ")";
  } else if constexpr (std::is_same_v<T, qnIntRange>) {
    // A missing lower bound is not read but printed as 0. A range of type 2 without one and with
    // upper bound 50 gives "[2 0 50]".
    return "[" + num(v.getType()) + " " + num(v.hasLowerBound() ? v.getLowerBound() : 0) + " " +
           num(v.getUpperBound()) + "]";
  } else if constexpr (std::is_base_of_v<qnArray<qnDualInt>, T> || std::is_base_of_v<qnArray<qnIntRange>, T>) {
    // Calls element again for each entry, so the pairs 1,2 and 3,4 give "{(1,2)(3,4)}" and an
    // empty array gives "{}".
    std::string out = "{";
    for (const auto& e : v) out += element(e);
    return out + "}";
  } else if constexpr (std::is_floating_point_v<T>) {
    // std::to_string writes six decimals, so 0.1234567 becomes "0.123457" and smaller differences
    // do not show in a comparison.
    return std::to_string(v);
  } else {
    return num(static_cast<long long>(v));
  }
}

template <class K, class V>
std::string table(const qn1DLookupTbl<K, V>& t) {
  // The digits are the interpolation type, then the lower and the upper extrapolation type. A
  // table 'w' with types 0, 1, 1, default 0 and items 100 to 5 and 200 to 7 gives "1d 'w' 011 def
  // 0: 100=5 200=7".
  std::string out = "1d '" + str(t.getName()) + "' " + num(t.getInterpolateType()) + num(t.getLowerExtrapolateType()) +
                    num(t.getUpperExtrapolateType()) + " def " + element(t.getDefaultValue()) + ":";
  for (qnUInt4 i = 0; i < t.getNumItems(); ++i) out += " " + element(t.getHeader(i)) + "=" + element(t.getValue(i));
  return out;
}

template <class R, class C, class V>
std::string table(const qn2DLookupTbl<R, C, V>& t) {
  // Six digits without separators: row and column interpolation, then lower and upper
  // extrapolation for rows, then the same for columns.
  std::string out = "2d '" + str(t.getRowName()) + "' '" + str(t.getColName()) + "' " + num(t.getRowInterpolateType()) +
                    num(t.getColInterpolateType()) + num(t.getRowLowerExtrapolateType()) +
                    num(t.getRowUpperExtrapolateType()) + num(t.getColLowerExtrapolateType()) +
                    num(t.getColUpperExtrapolateType()) + " def " + element(t.getDefaultValue()) + " rows";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i) out += " " + element(t.getRowHeader(i));
  out += " cols";
  for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + element(t.getColHeader(j));
  out += ":";
  // Values run row by row. With 2 rows and 3 columns the fourth value is row 1, column 0, counting
  // from 0.
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + element(t.getValue(i, j));
  return out;
}

// The id stands for the object, so dumps taken before and after a round trip agree only if ids are
// kept.
inline std::string ref(const qnObject* o) { return o ? "#" + num(o->getId()) : "null"; }

// An object of possibly another technology: its library and id, or "gone"
// when it is destroyed or not there.
inline std::string target(const qnObject* o) {
  // The order matters: null is tested before the object is asked anything, and validity before its
  // database is requested.
  if (!o || !o->isValid()) return "gone";
  const qnObject* db = o->getDatabase();
  qnString lib;
  // lib stays empty when the object does not belong to a technology, which gives ":#5" instead of
  // "name:#5".
  if (db && db->getType() == qncTechType) static_cast<const qnTech*>(db)->getLibName(qnNativeNS(), lib);
  return str(lib) + ":" + ref(o);
}

inline std::string vec(const qnVector& v) { return num(v.x()) + "," + num(v.y()); }

inline std::string viaParams(const qnViaParam& p) {
  std::string out = "cut " + num(p.getCutLayer()) + " " + num(p.getCutWidth()) + "x" + num(p.getCutHeight()) + " sp " +
                    vec(p.getCutSpacing()) + " enc " + vec(p.getLayer1Enc()) + " " + vec(p.getLayer2Enc()) + " imp " +
                    vec(p.getImplant1Enc()) + " " + vec(p.getImplant2Enc()) + " off " + vec(p.getLayer1Offset()) + " " +
                    vec(p.getLayer2Offset()) + " org " + vec(p.getOriginOffset()) + " " + num(p.getCutRows()) + "x" +
                    num(p.getCutColumns()) + " marks ";
  // One letter per field in the order of the field numbers: d where the parameter still counts as
  // default, n where it does not. A value set explicitly to the default can thus be told from an
  // untouched one if isDefault differs.
  for (qnUInt4 f = 0; f < qnViaParam::numFields; ++f) out += p.isDefault(qnViaParam::Field(f)) ? "d" : "n";
  // The pattern is read only when there is one. Its values follow row by row without separators,
  // so rows 1,0 and 1,1 print as "1011".
  if (p.hasCutPattern()) {
    out += " pattern ";
    for (qnUInt4 r = 0; r < p.getCutRows(); ++r)
      for (qnUInt4 c = 0; c < p.getCutColumns(); ++c) out += num(p.getCutPatternVal(r, c));
  }
  return out;
}

inline std::string param(const qnParam& p) {
  std::string out = str(p.getName()) + ":" + p.getType().getName() + "=";
  qnString text;
  // Each case returns by itself. A type without a case falls through to the last return and gives
  // the name and type with nothing after the equals sign.
  switch (qnParamTypeEnum(p.getType())) {
    case qncIntParamType:
      return out + num(p.getIntVal());
    case qncFloatParamType:
      return out + std::to_string(p.getFloatVal());
    case qncDoubleParamType:
      return out + std::to_string(p.getDoubleVal());
    case qncBooleanParamType:
      return out + num(p.getBooleanVal());
    case qncTimeParamType:
      return out + num(p.getTimeVal());
    case qncStringParamType:
      return out + str(p.getStringVal());
    case qncAppValueParamType:
      // The content of an application value need not be text, so its elements are printed as
      // numbers, after the name of the application type.
      p.getAppType(text);
      out += str(text) + "/";
      for (qnUInt4 i = 0; i < p.getAppValSize(); ++i) out += num(p.getAppVal()[i]) + " ";
      return out;
  }
  return out;
}

inline std::string topology(const qnViaTopology& t) {
  // The type decides which getter applies. The casts give both branches the common base type that
  // the conditional expression needs.
  const qnObject* o = t.getType() == qncViaDefTopologyType ? static_cast<const qnObject*>(t.getViaDef())
                                                           : static_cast<const qnObject*>(t.getViaVariant());
  return std::string(t.getType().getName()) + " " + str(t.getName()) + " " + target(o);
}

template <class Table>
std::string viaTable(const Table& t) {
  // Has the layout of the 2D table text, but the default and the cells are objects here and are
  // printed with ref, so an empty cell reads "null".
  std::string out = "2d '" + str(t.getRowName()) + "' '" + str(t.getColName()) + "' " + num(t.getRowInterpolateType()) +
                    num(t.getColInterpolateType()) + num(t.getRowLowerExtrapolateType()) +
                    num(t.getRowUpperExtrapolateType()) + num(t.getColLowerExtrapolateType()) +
                    num(t.getColUpperExtrapolateType()) + " def " + ref(t.getDefaultValue()) + " rows";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i) out += " " + num(t.getRowHeader(i));
  out += " cols";
  for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + num(t.getColHeader(j));
  out += ":";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + ref(t.getValue(i, j));
  return out;
}

inline std::string value(const qnValue* v) {
  // Must precede the first use of v, since the type is read from the object itself.
  if (!v) return "null";
  std::string out = str(v->getType().getName()) + " ";
  // The casts below rely on the type number matching the class, so a new value type needs its own
  // case here.
  switch (qnUInt4(v->getType())) {
    case qncBooleanValueType:
      return out + num(static_cast<const qnBooleanValue*>(v)->get());
    case qncIntValueType:
      return out + num(static_cast<const qnIntValue*>(v)->get());
    case qncFltValueType:
      return out + element(static_cast<const qnFltValue*>(v)->get());
    case qncLayerValueType:
      return out + num(static_cast<const qnLayerValue*>(v)->get());
    case qncPurposeValueType:
      return out + num(static_cast<const qnPurposeValue*>(v)->get());
    case qncUInt8ValueType:
      // std::to_string is called directly, because num would convert to a signed type and large
      // unsigned values would come out negative.
      return out + std::to_string(static_cast<const qnUInt8Value*>(v)->get());
    case qncStringValueType:
      return out + str(static_cast<const qnStringValue*>(v)->get());
    case qncLayerArrayValueType: {
      for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) out += num(n) + " ";
      return out;
    }
    case qncBoxArrayValueType: {
      for (const qnBox& b : static_cast<const qnBoxArrayValue*>(v)->get())
        out += num(b.left()) + "," + num(b.bottom()) + "," + num(b.right()) + "," + num(b.top()) + " ";
      return out;
    }
    case qncDualIntValueType:
      return out + element(static_cast<const qnDualIntValue*>(v)->get());
    case qncIntRangeValueType:
      return out + element(static_cast<const qnIntRangeValue*>(v)->get());
    case qncUInt8RangeValueType: {
      const qnUInt8Range& r = static_cast<const qnUInt8RangeValue*>(v)->get();
      // A missing lower bound is printed as "-" here, whereas element prints 0 for an integer
      // range.
      return out + num(r.getType()) + " " + (r.hasLowerBound() ? std::to_string(r.getLowerBound()) : "-") + " " +
             std::to_string(r.getUpperBound());
    }
    case qncIntRangeArrayValueType:
      return out + element(static_cast<const qnIntRangeArrayValue*>(v)->get());
    case qncInt1DTblValueType:
      return out + table(static_cast<const qnInt1DTblValue*>(v)->get());
    case qncFlt1DTblValueType:
      return out + table(static_cast<const qnFlt1DTblValue*>(v)->get());
    case qncIntFltTblValueType:
      return out + table(static_cast<const qnIntFltTblValue*>(v)->get());
    case qncIntDualIntArrayTblValueType:
      return out + table(static_cast<const qnIntDualIntArrayTblValue*>(v)->get());
    case qncIntRangeArray1DTblValueType:
      return out + table(static_cast<const qnIntRangeArray1DTblValue*>(v)->get());
    case qncInt2DTblValueType:
      return out + table(static_cast<const qnInt2DTblValue*>(v)->get());
    case qncFlt2DTblValueType:
      return out + table(static_cast<const qnFlt2DTblValue*>(v)->get());
    case qncFltIntFltTblValueType:
      return out + table(static_cast<const qnFltIntFltTblValue*>(v)->get());
    case qncIntRangeArray2DTblValueType:
      return out + table(static_cast<const qnIntRangeArray2DTblValue*>(v)->get());
    case qncDualInt1DTblValueType: {
      // The value hands out its two halves as separate 1D tables, which are printed with a slash
      // between them.
      qnInt1DTbl a, b;
      static_cast<const qnDualInt1DTblValue*>(v)->getFirst(a);
      static_cast<const qnDualInt1DTblValue*>(v)->getSecond(b);
      return out + table(a) + " / " + table(b);
    }
    case qncValueArrayValueType: {
      qnValueArray a;
      static_cast<const qnValueArrayValue*>(v)->get(a);
      // Elements are named by id and not expanded, so nested arrays do not lead to recursion; each
      // element that is an object of the technology has its own line in a dump.
      for (qnValue* e : a) out += ref(e) + " ";
      return out;
    }
    case qncAntennaRatioValueType: {
      const auto* r = static_cast<const qnAntennaRatioValue*>(v);
      qnAntennaDiodeTbl d;
      r->getDiode(d);
      return out + num(r->isSide()) + " " + element(r->getGate()) + " " + table(d);
    }
    case qncAntennaRatioArrayValueType: {
      const auto* a = static_cast<const qnAntennaRatioArrayValue*>(v);
      // The position tells the antenna model, 0 to 3, so a model without a value still takes its
      // place as "null".
      for (int m = 0; m < 4; ++m) out += ref(a->get(qnAntennaModelEnum(m))) + " ";
      return out;
    }
    case qncViaDefArrayValueType: {
      qnViaDefArray defs;
      qnViaDefNameArray names;
      static_cast<const qnViaDefArrayValue*>(v)->get(defs);
      static_cast<const qnViaDefArrayValue*>(v)->getNames(names);
      // names and defs are read by the same index. The name stays in the text when its definition
      // reads "gone".
      for (qnUInt4 i = 0; i < defs.getNumElements(); ++i) out += str(names[i]) + "@" + target(defs[i]) + " ";
      return out;
    }
    case qncViaTopologyArrayValueType: {
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get()) out += topology(t) + "; ";
      return out;
    }
    case qncViaDef2DTblValueType:
      return out + viaTable(static_cast<const qnViaDef2DTblValue*>(v)->get());
    case qncViaTopology2DTblValueType:
      return out + viaTable(static_cast<const qnViaTopology2DTblValue*>(v)->get());
    default:
      // An unlisted type still shows its type name, but a change in its content would not be seen
      // in a comparison.
      return out + "?";
  }
}

}  // namespace qnTechTest
