// Values that name vias: via-definition and via-topology lists, and the via
// tables that hold such lists in their cells.

#include "qnTechImpl.h"

#include <unordered_set>

namespace Quillon_4 {

namespace {

// A null definition becomes a null reference instead of being skipped, so positions in the list
// survive.
qnArray<qnWeakRef<qnViaDef>> refsOf(const qnViaDefArray& defs) {
  qnArray<qnWeakRef<qnViaDef>> refs(defs.getNumElements());
  for (const qnViaDef* d : defs) refs.append(d ? qnWeakRef<qnViaDef>(d, d->getName()) : qnWeakRef<qnViaDef>());
  return refs;
}

}  // namespace

// --- via-definition lists ---------------------------------------------------------------------

qnViaDefArrayValue* qnViaDefArrayValue::create(qnObject* database, const qnViaDefArray& defs) {
  qnArray<qnWeakRef<qnViaDef>> refs = refsOf(defs);
  auto* v = new qnViaDefArrayValue(databaseFor(database));
  v->refs = std::move(refs);
  return add(v);
}

// The result lines up index by index with the stored list. Null references come back as null
// pointers and are never resolved.
void qnViaDefArrayValue::get(qnViaDefArray& out) const {
  out = qnViaDefArray(refs.getNumElements());
  for (const qnWeakRef<qnViaDef>& r : refs) out.append(r.isNull() ? nullptr : r.resolve(this));
}

void qnViaDefArrayValue::getNames(qnViaDefNameArray& out) const {
  out = qnViaDefNameArray(refs.getNumElements());
  for (const qnWeakRef<qnViaDef>& r : refs) out.append(r.getName());
}

// The references are replaced between changing() and changed(), which have to enclose the
// modification.
void qnViaDefArrayValue::set(const qnViaDefArray& defs) {
  changing();
  refs = refsOf(defs);
  changed();
}

qnValue* qnViaDefArrayValue::makeCopy() const {
  auto* v = new qnViaDefArrayValue(databaseFor(getDatabase()));
  v->refs = refs;
  return add(v);
}

// The cast relies on the caller passing a value of this same class. Order counts: the same
// definitions in another sequence are different content.
bool qnViaDefArrayValue::sameContent(const qnValue& o) const {
  const auto& other = static_cast<const qnViaDefArrayValue&>(o);
  if (refs.getNumElements() != other.refs.getNumElements()) return false;
  for (qnUInt4 i = 0; i < refs.getNumElements(); ++i)
    if (refs[i] != other.refs[i]) return false;
  return true;
}

// --- via tables -------------------------------------------------------------------------------

namespace {

// Everything of two tables but their cells and default.
template <class Table>
bool sameFrame(const Table& a, const Table& b) {
  // The sizes are compared first, so the header loops below index both tables within their range.
  if (a.getNumRows() != b.getNumRows() || a.getNumCols() != b.getNumCols() || a.getRowName() != b.getRowName() ||
      a.getColName() != b.getColName() || a.getRowInterpolateType() != b.getRowInterpolateType() ||
      a.getColInterpolateType() != b.getColInterpolateType() ||
      a.getRowLowerExtrapolateType() != b.getRowLowerExtrapolateType() ||
      a.getRowUpperExtrapolateType() != b.getRowUpperExtrapolateType() ||
      a.getColLowerExtrapolateType() != b.getColLowerExtrapolateType() ||
      a.getColUpperExtrapolateType() != b.getColUpperExtrapolateType())
    return false;
  for (qnUInt4 i = 0; i < a.getNumRows(); ++i)
    if (a.getRowHeader(i) != b.getRowHeader(i)) return false;
  for (qnUInt4 j = 0; j < a.getNumCols(); ++j)
    if (a.getColHeader(j) != b.getColHeader(j)) return false;
  return true;
}

// The default, then the cells row by row: the order of the slots.
template <class Table, class F>
void forEachHeld(const Table& t, F f) {
  // Slot 0 is the default and cell (i, j) is slot 1 + i * columns + j. With 3 columns, cell (1, 2)
  // gets slot 6, and releaseValue() turns it back: 5 / 3 = 1 and 5 % 3 = 2.
  f(0, t.getDefaultValue());
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) f(1 + i * t.getNumCols() + j, t.getValue(i, j));
}

}  // namespace

template <class Self, class Cell, qnUInt4 Type>
Self* qnViaTableValue<Self, Cell, Type>::create(qnObject* database, const Table& t) {
  // The unique_ptr frees the new object if check() throws. Only an accepted table gets as far as
  // add(), and take() follows it because attaching the cells needs the holder's database.
  std::unique_ptr<Self> v(new Self(databaseFor(database)));
  v->check(t);
  Self* made = add(v.release());
  made->take(t);
  return made;
}

template <class Self, class Cell, qnUInt4 Type>
void qnViaTableValue<Self, Cell, Type>::set(const Table& t) {
  changing();
  // Checking comes before take(), which detaches and destroys: a refused table must leave the held
  // values as they are.
  check(t);
  take(t);
  changed();
}

template <class Self, class Cell, qnUInt4 Type>
void qnViaTableValue<Self, Cell, Type>::check(const Table& t) const {
  // Growing a table copies its default into the new cells, so one value in
  // two places is easily made by mistake: it is refused like any other.
  std::vector<qnValue*> values;
  // One more than the cells, for the default.
  values.reserve(std::size_t(t.getNumRows()) * t.getNumCols() + 1);
  forEachHeld(t, [&](qnUInt4, Cell* c) { values.push_back(c); });
  checkJoin(this, values.data(), qnUInt4(values.size()));
}

template <class Self, class Cell, qnUInt4 Type>
void qnViaTableValue<Self, Cell, Type>::take(const Table& t) {
  // Values that are in the new table as well must outlive the exchange, so they are noted before
  // anything is destroyed.
  std::unordered_set<const qnValue*> kept;
  forEachHeld(t, [&](qnUInt4, Cell* c) {
    if (c) kept.insert(c);
  });
  std::vector<qnValue*> old;
  forEachHeld(table, [&](qnUInt4, Cell* c) {
    if (c) old.push_back(c);
  });
  // All old values are detached first, the kept ones too, since they may sit in another slot of
  // the new table. They are attached again below with their new slot number.
  for (qnValue* v : old) v->detach();
  for (qnValue* v : old)
    if (!kept.count(v)) v->destroy();
  table = t;
  forEachHeld(table, [&](qnUInt4 slot, Cell* c) {
    if (c) c->attach(this, this, slot, getDatabase());
  });
}

template <class Self, class Cell, qnUInt4 Type>
void qnViaTableValue<Self, Cell, Type>::releaseValue(qnValue* v) {
  // The slot recorded at attach time leads straight to the place. It is cleared only if it still
  // holds this very value.
  const qnUInt4 slot = v->getHolderSlot();
  if (slot == 0) {
    if (table.getDefaultValue() == v) table.setDefaultValue(nullptr);
    return;
  }
  const qnUInt4 cols = table.getNumCols();
  const qnUInt4 i = (slot - 1) / cols, j = (slot - 1) % cols;
  if (i < table.getNumRows() && table.getValue(i, j) == v) table.setValue(i, j, nullptr);
}

template <class Self, class Cell, qnUInt4 Type>
void qnViaTableValue<Self, Cell, Type>::destroyHeld() {
  // The pointers are gathered and the table emptied before the first destroy(), so the table never
  // shows a value that is already gone.
  std::vector<qnValue*> held;
  forEachHeld(table, [&](qnUInt4, Cell* c) {
    if (c) held.push_back(c);
  });
  table.setDefaultValue(nullptr);
  for (qnUInt4 i = 0; i < table.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < table.getNumCols(); ++j) table.setValue(i, j, nullptr);
  for (qnValue* v : held) {
    v->detach();
    v->destroy();
  }
}

template <class Self, class Cell, qnUInt4 Type>
qnValue* qnViaTableValue<Self, Cell, Type>::makeCopy() const {
  // Copying the table copies only pointers. Each held value is then replaced by a copy of its own,
  // as the original already belongs to this table and cannot be held by a second one.
  Table copy = table;
  if (Cell* d = table.getDefaultValue()) copy.setDefaultValue(static_cast<Cell*>(d->copy()));
  for (qnUInt4 i = 0; i < table.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < table.getNumCols(); ++j)
      if (Cell* c = table.getValue(i, j)) copy.setValue(i, j, static_cast<Cell*>(c->copy()));
  return create(getDatabase(), copy);
}

template <class Self, class Cell, qnUInt4 Type>
bool qnViaTableValue<Self, Cell, Type>::sameContent(const qnValue& o) const {
  // As the frames are compared first, equal dimensions are certain by the time the cells of both
  // tables are walked with one pair of indices.
  const Table& other = static_cast<const qnViaTableValue&>(o).table;
  if (!sameFrame(table, other) || !sameValue(table.getDefaultValue(), other.getDefaultValue())) return false;
  for (qnUInt4 i = 0; i < table.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < table.getNumCols(); ++j)
      if (!sameValue(table.getValue(i, j), other.getValue(i, j))) return false;
  return true;
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations named here. A further table type needs its own line.
template class qnViaTableValue<qnViaDef2DTblValue, qnViaDefArrayValue, qncViaDef2DTblValueType>;
template class qnViaTableValue<qnViaTopology2DTblValue, qnViaTopologyArrayValue, qncViaTopology2DTblValueType>;

}  // namespace Quillon_4
