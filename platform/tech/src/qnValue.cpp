// Values and their holders.

#include "qnTechImpl.h"

#include <unordered_set>

namespace Quillon_4 {

// Accepts the database itself, not an object inside one: of() leads to the database behind an
// object, so comparing its result with the argument refuses anything else. The create methods call
// this before they allocate, so a refusal leaves nothing to clean up.
qnDatabase* qnValue::databaseFor(qnObject* database) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(database);
  if (!db || db != database) throw qnError(qncInvalidArgument, "a value is made in a technology or design");
  db->checkWritable();
  return db;
}

// The copy has no holder yet. makeCopy goes through create, and so through databaseFor, which
// means that even copying needs a writable database.
qnValue* qnValue::copy() const { return makeCopy(); }

bool qnValue::isEqual(const qnValue* other) const {
  // The type comparison must stay ahead of sameContent, because the overrides cast the other value
  // to their own class without a check.
  return other && other->getType() == getType() && sameContent(*other);
}

// Joining the same holder at the same slot again is allowed; a different slot of the same holder
// is refused, so a value that moves must be detached first. The checks come before the three
// writes, so a throw leaves the value as it was.
void qnValue::attach(qnValueHolder* h, qnObject* hObject, qnUInt4 s, const qnObject* database) {
  if (!isValid()) throw qnError(qncInvalidArgument, "the value was destroyed");
  if (holder && (holder != h || slot != s)) throw qnError(qncInvalidArgument, "the value has a holder already");
  if (getDatabase() != database) {
    throw qnError(qncForeignDatabase, "value", static_cast<const char*>(getType().getName()));
  }
  holder = h;
  holderObject = hObject;
  slot = s;
}

void qnValue::replace(qnValue*& place, qnValue* v, qnValueHolder* h, qnObject* hObject, qnUInt4 s, bool allowNull) {
  // Without this return, the value just given would be dropped and destroyed as the old content of
  // its own place.
  if (v == place) return;
  if (v) {
    // The new value is attached before the old one is dropped, so when attach throws, the place
    // keeps its old value.
    v->attach(h, hObject, s, hObject->getDatabase());
  } else if (!allowNull) {
    throw qnError(qncInvalidArgument, "a value is required");
  }
  drop(place);
  place = v;
}

void qnValue::drop(qnValue*& place) {
  if (qnValue* old = place) {
    // The place is emptied and the value detached before destroy, so onDestroy finds no holder to
    // call back and the place does not point at a dying object.
    place = nullptr;
    old->detach();
    old->destroy();
  }
}

// Handles a value destroyed directly while something still holds it: the holder is told to clear
// its pointer. Values dropped by their holder were detached first and skip that part. The values
// held inside go before the base class cleanup.
void qnValue::onDestroy() {
  if (holder) {
    // The holder still sees the slot, so it need not search for the value.
    qnValueHolder* h = holder;
    holder = nullptr;
    holderObject = nullptr;
    h->releaseValue(this);
    slot = 0;
  }
  destroyHeld();
  qnObject::onDestroy();
}

// --- two tables ---------------------------------------------------------------------------

qnDualInt1DTblValue* qnDualInt1DTblValue::create(qnObject* database, const qnInt1DTbl& first,
                                                 const qnInt1DTbl& second) {
  auto* v = new qnDualInt1DTblValue(databaseFor(database));
  v->first = first;
  v->second = second;
  return add(v);
}

void qnDualInt1DTblValue::set(const qnInt1DTbl& f, const qnInt1DTbl& s) {
  // Both tables are replaced within one changing() and changed() pair, so changed() does not run
  // with one new table and one old.
  changing();
  first = f;
  second = s;
  changed();
}

qnValue* qnDualInt1DTblValue::makeCopy() const { return create(getDatabase(), first, second); }

bool qnDualInt1DTblValue::sameContent(const qnValue& o) const {
  // The cast relies on isEqual having matched the types.
  const auto& other = static_cast<const qnDualInt1DTblValue&>(o);
  return first == other.first && second == other.second;
}

// --- antenna ratios -------------------------------------------------------------------------

qnAntennaRatioValue* qnAntennaRatioValue::create(qnObject* database, bool isSide, float gate,
                                                 const qnAntennaDiodeTbl& diode) {
  auto* v = new qnAntennaRatioValue(databaseFor(database));
  v->side = isSide;
  v->gate = gate;
  v->diode = diode;
  return add(v);
}

void qnAntennaRatioValue::setSide(bool v) {
  changing();
  side = v;
  changed();
}

void qnAntennaRatioValue::setGate(float v) {
  changing();
  gate = v;
  changed();
}

void qnAntennaRatioValue::setDiode(const qnAntennaDiodeTbl& v) {
  changing();
  diode = v;
  changed();
}

qnValue* qnAntennaRatioValue::makeCopy() const { return create(getDatabase(), side, gate, diode); }

bool qnAntennaRatioValue::sameContent(const qnValue& o) const {
  const auto& other = static_cast<const qnAntennaRatioValue&>(o);
  // The gates are compared exactly, without a tolerance, and a NaN gate makes a value unequal even
  // to itself.
  return side == other.side && gate == other.gate && diode == other.diode;
}

// --- values holding values ------------------------------------------------------------------

// Checks that every non-null value may join `holder` before any does.
void qnValue::checkJoin(const qnValue* holder, qnValue* const* values, qnUInt4 n) {
  // Large tables are checked for repeated values through a set.
  std::unordered_set<const qnValue*> seen;
  // Up to 16 values are compared pairwise, at most 120 comparisons; from 17 on, the set does the
  // work. Null entries are skipped in both cases, so several empty slots are no repeat.
  const bool useSet = n > 16;
  if (useSet) seen.reserve(n);
  for (qnUInt4 i = 0; i < n; ++i) {
    qnValue* v = values[i];
    if (!v) continue;
    if (v == holder) throw qnError(qncInvalidArgument, "a value cannot hold itself");
    if (!v->isValid()) throw qnError(qncInvalidArgument, "the value was destroyed");
    // A value that this holder already owns passes, which lets new content reuse old elements.
    if (v->isOwned() && v->getHolderObject() != holder)
      throw qnError(qncInvalidArgument, "the value has a holder already");
    if (v->getDatabase() != holder->getDatabase())
      throw qnError(qncForeignDatabase, "value", static_cast<const char*>(v->getType().getName()));
    if (useSet) {
      if (!seen.insert(v).second) throw qnError(qncInvalidArgument, "a value is given twice");
    } else {
      for (qnUInt4 j = 0; j < i; ++j)
        if (values[j] == v) throw qnError(qncInvalidArgument, "a value is given twice");
    }
    // A value that holds the holder, however deep, would hold itself.
    for (const qnObject* h = holder->getHolderObject(); h; h = static_cast<const qnValue*>(h)->getHolderObject()) {
      if (h == v) throw qnError(qncInvalidArgument, "a value cannot hold what holds it");
      const qnUInt4 t = h->getType();
      if (t != qncValueArrayValueType && t != qncAntennaRatioArrayValueType) break;
    }
  }
}

// Two empty slots are equal; an empty and a filled one are not, as isEqual returns false for null.
bool qnValue::sameValue(const qnValue* a, const qnValue* b) { return a ? a->isEqual(b) : b == nullptr; }

qnValueArrayValue* qnValueArrayValue::create(qnObject* database, const qnValueArray& values) {
  std::unique_ptr<qnValueArrayValue> v(new qnValueArrayValue(databaseFor(database)));
  // Checked while the unique_ptr still owns the new array, so a refusal deletes it before add
  // takes it over.
  checkJoin(v.get(), values.getElements(), values.getNumElements());
  qnValueArrayValue* array = add(v.release());
  array->take(values);
  return array;
}

void qnValueArrayValue::take(const qnValueArray& values) {
  checkJoin(this, values.getElements(), values.getNumElements());
  // All old elements are detached first, as attach refuses a changed slot. Going from [a, b] to
  // [b, c], both a and b are detached, a is destroyed, then b joins at slot 0 and c at slot 1.
  for (qnValue* old : elements)
    if (old) old->detach();
  // The old elements that the new content does not hold are destroyed.
  for (qnValue* old : elements)
    if (old && !values.contains(old)) old->destroy();
  elements = values;
  for (qnUInt4 i = 0; i < elements.getNumElements(); ++i)
    if (elements[i]) elements[i]->attach(this, this, i, getDatabase());
}

void qnValueArrayValue::set(const qnValueArray& values) {
  changing();
  take(values);
  changed();
}

void qnValueArrayValue::releaseValue(qnValue* value) {
  // The slot becomes null instead of being removed, so the other elements keep the indexes they
  // were attached with.
  for (qnValue*& e : elements)
    if (e == value) e = nullptr;
}

void qnValueArrayValue::destroyHeld() {
  // The list is emptied before its values are destroyed, so the array does not show elements that
  // are going away.
  const qnValueArray held = elements;
  elements = qnValueArray();
  for (qnValue* v : held)
    if (v) {
      v->detach();
      v->destroy();
    }
}

qnValue* qnValueArrayValue::makeCopy() const {
  qnValueArray copies;
  // Copies are deep, since nested arrays copy their own elements in turn. Nulls are appended too
  // and keep the positions.
  for (qnValue* v : elements) copies.append(v ? v->copy() : nullptr);
  return create(getDatabase(), copies);
}

bool qnValueArrayValue::sameContent(const qnValue& o) const {
  const auto& other = static_cast<const qnValueArrayValue&>(o);
  if (elements.getNumElements() != other.elements.getNumElements()) return false;
  // Position counts: [a, null] and [null, a] differ.
  for (qnUInt4 i = 0; i < elements.getNumElements(); ++i)
    if (!sameValue(elements[i], other.elements[i])) return false;
  return true;
}

qnAntennaRatioArrayValue* qnAntennaRatioArrayValue::create(qnObject* database, qnAntennaRatioValue* oxide1,
                                                           qnAntennaRatioValue* oxide2, qnAntennaRatioValue* oxide3,
                                                           qnAntennaRatioValue* oxide4) {
  qnAntennaRatioValue* const given[numModels] = {oxide1, oxide2, oxide3, oxide4};
  std::unique_ptr<qnAntennaRatioArrayValue> v(new qnAntennaRatioArrayValue(databaseFor(database)));
  // The same four pointers again, because an array of qnAntennaRatioValue pointers does not
  // convert to the array of qnValue pointers that checkJoin takes.
  qnValue* const values[numModels] = {oxide1, oxide2, oxide3, oxide4};
  checkJoin(v.get(), values, numModels);
  qnAntennaRatioArrayValue* array = add(v.release());
  for (qnUInt4 i = 0; i < numModels; ++i) {
    array->models[i] = given[i];
    if (given[i]) given[i]->attach(array, array, i, array->getDatabase());
  }
  return array;
}

qnAntennaRatioValue* qnAntennaRatioArrayValue::get(qnAntennaModel model) const {
  // As unsigned, a negative model would become a huge number, so one comparison covers both ends.
  // Null means either an empty slot or a model out of range.
  const unsigned i = unsigned(qnAntennaModelEnum(model));
  return i < numModels ? models[i] : nullptr;
}

void qnAntennaRatioArrayValue::set(qnAntennaModel model, qnAntennaRatioValue* value) {
  const unsigned i = unsigned(qnAntennaModelEnum(model));
  if (i >= numModels) throw qnError(qncInvalidArgument, "an antenna model is 0 to 3");
  changing();
  if (models[i] == value) return;
  qnValue* const given[1] = {value};
  checkJoin(this, given, 1);
  // Held here already, in another model's slot: it moves.
  if (value && value->isOwned()) {
    // checkJoin has let it through, so its owner is this array. Moving from model 0 to model 2
    // empties slot 0, destroys what slot 2 held, and attaches the value at 2; without the detach,
    // attach would refuse the new slot.
    value->detach();
    releaseValue(value);
  }
  if (qnAntennaRatioValue* old = models[i]) {
    old->detach();
    old->destroy();
  }
  models[i] = value;
  if (value) value->attach(this, this, i, getDatabase());
  changed();
}

void qnAntennaRatioArrayValue::releaseValue(qnValue* value) {
  for (qnAntennaRatioValue*& m : models)
    if (m == value) m = nullptr;
}

void qnAntennaRatioArrayValue::destroyHeld() {
  for (qnAntennaRatioValue*& m : models) {
    if (qnAntennaRatioValue* v = m) {
      // The slot is cleared before its value is destroyed, as in qnValue::drop.
      m = nullptr;
      v->detach();
      v->destroy();
    }
  }
}

qnValue* qnAntennaRatioArrayValue::makeCopy() const {
  qnAntennaRatioValue* copies[numModels];
  for (qnUInt4 i = 0; i < numModels; ++i)
    copies[i] = models[i] ? static_cast<qnAntennaRatioValue*>(models[i]->copy()) : nullptr;
  return create(getDatabase(), copies[0], copies[1], copies[2], copies[3]);
}

bool qnAntennaRatioArrayValue::sameContent(const qnValue& o) const {
  const auto& other = static_cast<const qnAntennaRatioArrayValue&>(o);
  for (qnUInt4 i = 0; i < numModels; ++i)
    if (!sameValue(models[i], other.models[i])) return false;
  return true;
}

}  // namespace Quillon_4
