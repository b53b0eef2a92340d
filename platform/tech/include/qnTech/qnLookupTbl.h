// Plain value types of the constraint system: ranges, dual integers, their
// arrays, and one- and two-dimensional lookup tables. Tables keep their keys
// in the order given: keys need not ascend or differ, and the layer never
// interpolates; the interpolation and extrapolation settings are stored,
// compared and returned only.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnGeometry.h"
#include "qnBase/qnString.h"
#include "qnTech/qnTechEnums.h"

namespace Quillon_4 {

// Layer numbers and layer names.
class qnLayerArray : public qnArray<qnUInt4> {
 public:
  using qnArray<qnUInt4>::qnArray;
  qnLayerArray() = default;
};

class qnLayerNameArray : public qnArray<qnString> {
 public:
  using qnArray<qnString>::qnArray;
  qnLayerNameArray() = default;
};

typedef qnArray<qnBox> qnBoxArray;

// Element-wise equality of two arrays.
template <class T>
bool qnArrayEqual(const qnArray<T>& a, const qnArray<T>& b) {
  if (a.getNumElements() != b.getNumElements()) return false;
  for (qnUInt4 i = 0; i < a.getNumElements(); ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}
template <class T>
bool operator==(const qnArray<T>& a, const qnArray<T>& b) {
  return qnArrayEqual(a, b);
}
template <class T>
bool operator!=(const qnArray<T>& a, const qnArray<T>& b) {
  return !qnArrayEqual(a, b);
}

class qnDualInt {
 public:
  qnDualInt(int first = 0, int second = 0) : first(first), second(second) {}
  int getFirst() const { return first; }
  int getSecond() const { return second; }
  void setFirst(int v) { first = v; }
  void setSecond(int v) { second = v; }
  bool operator==(const qnDualInt& o) const { return first == o.first && second == o.second; }
  bool operator!=(const qnDualInt& o) const { return !(*this == o); }

 private:
  int first;
  int second;
};

class qnDualIntArray : public qnArray<qnDualInt> {
 public:
  using qnArray<qnDualInt>::qnArray;
  qnDualIntArray() = default;
};

// A range of a kind: kinds 0 and 1 bound from above only, 2 and 3 from below
// only, 4 to 7 from both sides. A two-sided kind whose upper bound lies below
// its lower bound throws qnError 151; the lower bound of a kind without one
// throws 153.
template <class B>
class qnRangeT {
 public:
  qnRangeT() = default;
  qnRangeT(qnRangeType type, B lower, B upper);

  qnRangeType getType() const { return type; }
  bool hasLowerBound() const { return type != qncLessThanRangeType && type != qncLessThanEqualRangeType; }
  B getLowerBound() const;
  B getUpperBound() const { return upper; }
  bool operator==(const qnRangeT& o) const { return type == o.type && lower == o.lower && upper == o.upper; }
  bool operator!=(const qnRangeT& o) const { return !(*this == o); }

 private:
  qnRangeTypeEnum type = qncClosedRangeRangeType;
  B lower = 0;
  B upper = 0;
};

typedef qnRangeT<int> qnIntRange;
typedef qnRangeT<qnUInt8> qnUInt8Range;
extern template class qnRangeT<int>;
extern template class qnRangeT<qnUInt8>;

class qnIntRangeArray : public qnArray<qnIntRange> {
 public:
  using qnArray<qnIntRange>::qnArray;
  qnIntRangeArray() = default;
};

// A table of items (key, value) with a name, a default value and the three
// lookup settings. New items get the key K() and the default value.
template <class K, class V>
class qn1DLookupTbl {
 public:
  qn1DLookupTbl() = default;
  qn1DLookupTbl(qnUInt4 numItems, const qnString& name, const V& defaultValue = V(),
                qnInterpolateType interp = qncSnapUpInterpolateType,
                qnExtrapolateType lowerExt = qncLinearExtrapolateType,
                qnExtrapolateType upperExt = qncSnapExtrapolateType)
      : name(name), defaultValue(defaultValue), interp(interp), lowerExt(lowerExt), upperExt(upperExt) {
    setNumItems(numItems);
  }

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  void setName(const qnString& n) { name = n; }

  qnUInt4 getNumItems() const { return keys.getNumElements(); }
  // Keeps the first items; new ones get the key K() and the default value.
  void setNumItems(qnUInt4 n) {
    const qnUInt4 old = keys.getNumElements();
    keys.setNumElements(n);
    values.setNumElements(n);
    for (qnUInt4 i = old; i < n; ++i) values[i] = defaultValue;
  }
  // Checked: qnError 103 outside the items.
  const K& getHeader(qnUInt4 i) const { return keys.get(i); }
  void setHeader(qnUInt4 i, const K& key) { keys.get(i) = key; }
  const V& getValue(qnUInt4 i) const { return values.get(i); }
  void getValue(qnUInt4 i, V& out) const { out = values.get(i); }
  void setValue(qnUInt4 i, const V& v) { values.get(i) = v; }
  // Before item i (i == count appends).
  void insert(qnUInt4 i, const K& key, const V& value) {
    keys.insert(i, key);
    values.insert(i, value);
  }
  void append(const K& key, const V& value) {
    keys.append(key);
    values.append(value);
  }

  const V& getDefaultValue() const { return defaultValue; }
  void getDefaultValue(V& out) const { out = defaultValue; }
  void setDefaultValue(const V& v) { defaultValue = v; }
  qnInterpolateType getInterpolateType() const { return interp; }
  void setInterpolateType(qnInterpolateType t) { interp = t; }
  qnExtrapolateType getLowerExtrapolateType() const { return lowerExt; }
  void setLowerExtrapolateType(qnExtrapolateType t) { lowerExt = t; }
  qnExtrapolateType getUpperExtrapolateType() const { return upperExt; }
  void setUpperExtrapolateType(qnExtrapolateType t) { upperExt = t; }

  // Every field: name, settings, default value, each key and value in order.
  bool operator==(const qn1DLookupTbl& o) const {
    return name == o.name && interp == o.interp && lowerExt == o.lowerExt && upperExt == o.upperExt &&
           defaultValue == o.defaultValue && qnArrayEqual(keys, o.keys) && qnArrayEqual(values, o.values);
  }
  bool operator!=(const qn1DLookupTbl& o) const { return !(*this == o); }

 private:
  qnString name;
  qnArray<K> keys;
  qnArray<V> values;
  V defaultValue{};
  qnInterpolateTypeEnum interp = qncSnapUpInterpolateType;
  qnExtrapolateTypeEnum lowerExt = qncLinearExtrapolateType;
  qnExtrapolateTypeEnum upperExt = qncSnapExtrapolateType;
};

// A table of cells over row keys and column keys, row by row.
template <class R, class C, class V>
class qn2DLookupTbl {
 public:
  qn2DLookupTbl() = default;
  qn2DLookupTbl(qnUInt4 numRows, qnUInt4 numCols, const qnString& rowName, const qnString& colName,
                const V& defaultValue = V(), qnInterpolateType rowInterp = qncSnapUpInterpolateType,
                qnInterpolateType colInterp = qncSnapUpInterpolateType,
                qnExtrapolateType rowLowerExt = qncLinearExtrapolateType,
                qnExtrapolateType rowUpperExt = qncSnapExtrapolateType,
                qnExtrapolateType colLowerExt = qncLinearExtrapolateType,
                qnExtrapolateType colUpperExt = qncSnapExtrapolateType)
      : rowName(rowName),
        colName(colName),
        defaultValue(defaultValue),
        rowInterp(rowInterp),
        colInterp(colInterp),
        rowLowerExt(rowLowerExt),
        rowUpperExt(rowUpperExt),
        colLowerExt(colLowerExt),
        colUpperExt(colUpperExt) {
    setNumCols(numCols);
    setNumRows(numRows);
  }

  qnUInt4 getNumRows() const { return rows.getNumElements(); }
  qnUInt4 getNumCols() const { return cols.getNumElements(); }
  // Growing fills new cells with the default value and new keys with 0;
  // shrinking drops the last rows or columns.
  void setNumRows(qnUInt4 n) {
    const qnUInt4 old = rows.getNumElements();
    rows.setNumElements(n);
    resize(old, getNumCols(), n, getNumCols());
  }
  void setNumCols(qnUInt4 n) {
    const qnUInt4 old = cols.getNumElements();
    cols.setNumElements(n);
    resize(getNumRows(), old, getNumRows(), n);
  }
  const R& getRowHeader(qnUInt4 i) const { return rows.get(i); }
  const C& getColHeader(qnUInt4 j) const { return cols.get(j); }
  void setRowHeader(qnUInt4 i, const R& key) { rows.get(i) = key; }
  void setColHeader(qnUInt4 j, const C& key) { cols.get(j) = key; }
  // A new row (column) before i (j) with the key; its cells take the default.
  void insertRow(qnUInt4 i, const R& key) {
    rows.insert(i, key);
    for (qnUInt4 j = 0; j < getNumCols(); ++j) cells.insert(i * getNumCols() + j, defaultValue);
  }
  void insertCol(qnUInt4 j, const C& key) {
    cols.insert(j, key);
    for (qnUInt4 i = 0; i < getNumRows(); ++i) cells.insert(i * getNumCols() + j, defaultValue);
  }
  const V& getValue(qnUInt4 i, qnUInt4 j) const { return cells.get(index(i, j)); }
  void getValue(qnUInt4 i, qnUInt4 j, V& out) const { out = cells.get(index(i, j)); }
  void setValue(qnUInt4 i, qnUInt4 j, const V& v) { cells.get(index(i, j)) = v; }

  const qnString& getRowName() const { return rowName; }
  void getRowName(qnString& out) const { out = rowName; }
  void setRowName(const qnString& n) { rowName = n; }
  const qnString& getColName() const { return colName; }
  void getColName(qnString& out) const { out = colName; }
  void setColName(const qnString& n) { colName = n; }
  const V& getDefaultValue() const { return defaultValue; }
  void getDefaultValue(V& out) const { out = defaultValue; }
  void setDefaultValue(const V& v) { defaultValue = v; }

  qnInterpolateType getRowInterpolateType() const { return rowInterp; }
  void setRowInterpolateType(qnInterpolateType t) { rowInterp = t; }
  qnInterpolateType getColInterpolateType() const { return colInterp; }
  void setColInterpolateType(qnInterpolateType t) { colInterp = t; }
  qnExtrapolateType getRowLowerExtrapolateType() const { return rowLowerExt; }
  void setRowLowerExtrapolateType(qnExtrapolateType t) { rowLowerExt = t; }
  qnExtrapolateType getRowUpperExtrapolateType() const { return rowUpperExt; }
  void setRowUpperExtrapolateType(qnExtrapolateType t) { rowUpperExt = t; }
  qnExtrapolateType getColLowerExtrapolateType() const { return colLowerExt; }
  void setColLowerExtrapolateType(qnExtrapolateType t) { colLowerExt = t; }
  qnExtrapolateType getColUpperExtrapolateType() const { return colUpperExt; }
  void setColUpperExtrapolateType(qnExtrapolateType t) { colUpperExt = t; }

  bool operator==(const qn2DLookupTbl& o) const {
    return rowName == o.rowName && colName == o.colName && rowInterp == o.rowInterp && colInterp == o.colInterp &&
           rowLowerExt == o.rowLowerExt && rowUpperExt == o.rowUpperExt && colLowerExt == o.colLowerExt &&
           colUpperExt == o.colUpperExt && defaultValue == o.defaultValue && qnArrayEqual(rows, o.rows) &&
           qnArrayEqual(cols, o.cols) && qnArrayEqual(cells, o.cells);
  }
  bool operator!=(const qn2DLookupTbl& o) const { return !(*this == o); }

 private:
  qnUInt4 index(qnUInt4 i, qnUInt4 j) const {
    if (i >= getNumRows()) qnThrowIndexError(i, getNumRows());
    if (j >= getNumCols()) qnThrowIndexError(j, getNumCols());
    return i * getNumCols() + j;
  }
  // Moves the cells of an oldRows x oldCols grid into a newRows x newCols one.
  void resize(qnUInt4 oldRows, qnUInt4 oldCols, qnUInt4 newRows, qnUInt4 newCols) {
    qnArray<V> next;
    next.setSize(newRows * newCols);
    for (qnUInt4 i = 0; i < newRows; ++i)
      for (qnUInt4 j = 0; j < newCols; ++j)
        next.append(i < oldRows && j < oldCols ? cells[i * oldCols + j] : defaultValue);
    cells = std::move(next);
  }

  qnString rowName;
  qnString colName;
  qnArray<R> rows;
  qnArray<C> cols;
  qnArray<V> cells;  // row-major
  V defaultValue{};
  qnInterpolateTypeEnum rowInterp = qncSnapUpInterpolateType;
  qnInterpolateTypeEnum colInterp = qncSnapUpInterpolateType;
  qnExtrapolateTypeEnum rowLowerExt = qncLinearExtrapolateType;
  qnExtrapolateTypeEnum rowUpperExt = qncSnapExtrapolateType;
  qnExtrapolateTypeEnum colLowerExt = qncLinearExtrapolateType;
  qnExtrapolateTypeEnum colUpperExt = qncSnapExtrapolateType;
};

}  // namespace Quillon_4
