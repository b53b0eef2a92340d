// Constraints and constraint parameters.

#include "qnTechImpl.h"

namespace Quillon_4 {

namespace {

// A value that may join a new holder: valid, unowned, of a database that
// holds constraints and may change.
qnConstraintDatabase* databaseOfValue(qnValue* value) {
  // Both a missing and an invalid value are refused here, so callers can use the value without
  // testing it again once this function has returned.
  if (!value || !value->isValid()) throw qnError(qncInvalidArgument, "a constraint or parameter needs a value");
  if (value->isOwned()) throw qnError(qncInvalidArgument, "the value has a holder already");
  qnConstraintDatabase* db = qnConstraintDatabase::of(value);
  if (!db) throw qnError(qncInvalidArgument, "the value belongs to no technology or design");
  // This check is made before the caller builds anything, so a database that may not change stops
  // a create() call before any object exists.
  db->checkWritable();
  return db;
}

// Every parameter of a new list: valid, of the database, owned by nobody or
// by `owner`, listed once.
void checkParams(const qnObject* database, const qnConstraint* owner, const qnConstraintParamArray& list) {
  // This function only reads and throws, which lets callers run it before their first change and
  // leave the old state intact on a bad list.
  for (qnUInt4 i = 0; i < list.getNumElements(); ++i) {
    qnConstraintParam* p = list[i];
    if (!p || !p->isValid()) throw qnError(qncInvalidArgument, "a parameter list holds no parameter");
    if (p->getDatabase() != database)
      throw qnError(qncForeignDatabase, "parameter", static_cast<const char*>(p->getDef()->getName()));
    if (p->getValue() && p->getValue()->getDatabase() != database)
      throw qnError(qncForeignDatabase, "value", static_cast<const char*>(p->getValue()->getType().getName()));
    // finish() passes a null owner, so a parameter that already belongs to a constraint is
    // refused. setParams() passes the constraint itself, so its current parameters may be listed
    // again.
    if (p->isOwned() && p->getConstraint() != owner)
      throw qnError(qncInvalidArgument, "the parameter belongs to another constraint");
    // Compares each entry with those before it: for {a, b, a} the third entry meets the first and
    // throws. takeParams() relies on this, because a repeated entry would be stored twice with
    // only its last position kept.
    for (qnUInt4 j = 0; j < i; ++j)
      if (list[j] == p) throw qnError(qncInvalidArgument, "a parameter is listed twice");
  }
}

}  // namespace

// --- parameters -----------------------------------------------------------------------------

qnConstraintParam* qnConstraintParam::create(const qnConstraintParamDef* def, qnValue* value) {
  // The new parameter starts without a constraint; it gets an owner only when takeParams() puts it
  // into a list.
  if (!def) throw qnError(qncInvalidArgument, "a parameter needs a definition");
  qnConstraintDatabase* db = databaseOfValue(value);
  auto* p = db->adopt(std::unique_ptr<qnConstraintParam>(new qnConstraintParam(db)));
  p->def = const_cast<qnConstraintParamDef*>(def);
  p->value = value;
  // Ties the value to this parameter as its holder, in slot 0, the only slot a parameter uses.
  // setValue() names the same holder and slot.
  value->attach(p, p, 0, db);
  db->setModified();
  return p;
}

void qnConstraintParam::setValue(qnValue* v) {
  checkWritable();
  qnValue::replace(value, v, this, this, 0);
  setModified();
}

// The copy has its own copied value and belongs to no constraint. When the value is gone, null
// reaches create(), which throws instead of making a parameter without a value.
qnConstraintParam* qnConstraintParam::copy() const { return create(def, value ? value->copy() : nullptr); }

// Clears the pointer only when it still names the released value, so a call about another value
// leaves the current one in place.
void qnConstraintParam::releaseValue(qnValue* v) {
  if (value == v) value = nullptr;
}

// Leaves the constraint's list first, so that the list does not keep a pointer to a destroyed
// parameter. qnConstraint clears the owner before it destroys parameters itself, and this step is
// then skipped.
void qnConstraintParam::onDestroy() {
  if (owner) qnParamList::leave(owner->params, this);
  qnValue::drop(value);
  qnObject::onDestroy();
}

// --- constraints ----------------------------------------------------------------------------

qnDatabase* qnConstraint::databaseFor(qnValue* value) { return databaseOfValue(value); }

template <class T>
T* qnConstraint::finish(T* raw, qnConstraintDef* d, qnValue* v, bool h, const qnConstraintParamArray* list,
                        const qnString& n) {
  // Takes ownership of the raw object at once, so a throw from the checks below frees it. The
  // database adopts it only after they pass. The value needs no check here, since each create()
  // has sent it through databaseFor() first.
  std::unique_ptr<T> c(raw);
  if (!d) throw qnError(qncInvalidArgument, "a constraint needs a definition");
  if (list) checkParams(c->getDatabase(), nullptr, *list);
  T* made = c->getOwnerDatabase()->adopt(std::move(c));
  made->def = d;
  made->hard = h;
  made->name = n;
  made->value = v;
  v->attach(made, made, 0, made->getDatabase());
  made->takeParams(list);
  made->setModified();
  return made;
}

// Rebuilds the list from parameters that checkParams() has passed; a null list leaves it empty.
// Each position is the index in the list, so {a, b} gives 0 and 1. Former parameters keep their
// owner pointer, which setParams() therefore clears beforehand.
void qnConstraint::takeParams(const qnConstraintParamArray* list) {
  params.clear();
  if (!list) return;
  for (qnConstraintParam* p : *list) {
    p->owner = this;
    p->position = qnUInt4(params.size());
    params.push_back(p);
  }
}

// changing() comes before the first write and changed() after the last, as in the other setters of
// this class.
void qnConstraint::setValue(qnValue* v) {
  changing();
  qnValue::replace(value, v, this, this, 0);
  changed();
}

void qnConstraint::setHard(bool h) {
  changing();
  hard = h;
  changed();
}

void qnConstraint::getParams(qnConstraintParamArray& out) const {
  out = qnConstraintParamArray();
  out.setSize(qnUInt4(params.size()));
  for (qnConstraintParam* p : params) out.append(p);
}

// Uses the owner pointer as a mark: it is cleared on all old parameters, set again on the listed
// ones, and whatever is still unowned is destroyed. Going from {a, b} to {b, c}, b moves to
// position 0, c gets position 1 and a is destroyed.
void qnConstraint::setParams(const qnConstraintParamArray& list) {
  changing();
  checkParams(getDatabase(), this, list);
  // A copy is needed because takeParams() clears the member list before the dropped parameters are
  // found.
  const std::vector<qnConstraintParam*> old = params;
  for (qnConstraintParam* p : old) p->owner = nullptr;
  takeParams(&list);
  // Parameters no longer listed go.
  for (qnConstraintParam* p : old)
    if (!p->owner) p->destroy();
  changed();
}

void qnConstraint::setName(const qnString& n) {
  changing();
  name = n;
  changed();
}

void qnConstraint::setDescription(const qnString& d) {
  changing();
  description = d;
  changed();
}

// No constraint is given an identifier: a creation-order number here would
// put a value no reference log can follow into every dump.
void qnConstraint::getID(qnString& out) const { out = qnString(); }

qnString qnConstraint::getID() const {
  qnString id;
  getID(id);
  return id;
}

void qnConstraint::releaseValue(qnValue* v) {
  if (value == v) value = nullptr;
}

// Both loops run over copies, so the member lists may change while their entries are destroyed.
// Memberships go first, while the constraint still has its parameters and value.
void qnConstraint::onDestroy() {
  const std::vector<qnConstraintGroupMem*> mems = memberships;
  for (qnConstraintGroupMem* m : mems) m->destroy();
  const std::vector<qnConstraintParam*> list = params;
  params.clear();
  for (qnConstraintParam* p : list) {
    // Without an owner, the parameter's onDestroy() does not try to leave a list that was already
    // emptied.
    p->owner = nullptr;
    p->destroy();
  }
  qnValue::drop(value);
  qnObject::onDestroy();
}

// The value decides the database: databaseFor() checks it and the constraint is built there. The
// layer number is stored as given.
qnLayerConstraint* qnLayerConstraint::create(qnUInt4 layer, const qnLayerConstraintDef* def, qnValue* value, bool hard,
                                             const qnConstraintParamArray* params, const qnString& name) {
  auto* c = new qnLayerConstraint(databaseFor(value));
  c->layer = layer;
  return finish(c, const_cast<qnLayerConstraintDef*>(def), value, hard, params, name);
}

qnLayerConstraint* qnLayerConstraint::create(qnUInt4 layer, qnUInt4 purpose, const qnLayerConstraintDef* def,
                                             qnValue* value, bool hard, const qnConstraintParamArray* params) {
  auto* c = new qnLayerConstraint(databaseFor(value));
  c->layer = layer;
  c->purpose = purpose;
  return finish(c, const_cast<qnLayerConstraintDef*>(def), value, hard, params, qnString());
}

// A null definition finds nothing rather than throwing. The cast relies on the definition matching
// layer constraints only.
qnLayerConstraint* qnLayerConstraint::find(const qnConstraintGroup* group, qnUInt4 layer,
                                           const qnLayerConstraintDef* def, int hard) {
  if (!def) return nullptr;
  return static_cast<qnLayerConstraint*>(qnConstraintTraversal::find(group, {def, false, layer}, hard));
}

qnConstraintInGroupCollection qnLayerConstraint::getConstraints(const qnConstraintGroup* group, qnUInt4 layer,
                                                                const qnLayerConstraintDef* def) {
  if (!def) return qnConstraintInGroupCollection();
  return qnConstraintTraversal::collect(group, {def, false, layer});
}

qnLayerPairConstraint* qnLayerPairConstraint::create(qnUInt4 layer1, qnUInt4 layer2,
                                                     const qnLayerPairConstraintDef* def, qnValue* value, bool hard,
                                                     const qnConstraintParamArray* params, const qnString& name) {
  auto* c = new qnLayerPairConstraint(databaseFor(value));
  c->layer1 = layer1;
  c->layer2 = layer2;
  return finish(c, const_cast<qnLayerPairConstraintDef*>(def), value, hard, params, name);
}

// Both numbers are folded into one key by qnLayerPairKey, in the same way as in getConstraints(),
// so the two lookups agree on what a pair is.
qnLayerPairConstraint* qnLayerPairConstraint::find(const qnConstraintGroup* group, qnUInt4 layer1, qnUInt4 layer2,
                                                   const qnLayerPairConstraintDef* def, int hard) {
  if (!def) return nullptr;
  return static_cast<qnLayerPairConstraint*>(
      qnConstraintTraversal::find(group, {def, false, qnLayerPairKey(layer1, layer2)}, hard));
}

qnConstraintInGroupCollection qnLayerPairConstraint::getConstraints(const qnConstraintGroup* group, qnUInt4 layer1,
                                                                    qnUInt4 layer2,
                                                                    const qnLayerPairConstraintDef* def) {
  if (!def) return qnConstraintInGroupCollection();
  return qnConstraintTraversal::collect(group, {def, false, qnLayerPairKey(layer1, layer2)});
}

qnSimpleConstraint* qnSimpleConstraint::create(const qnSimpleConstraintDef* def, qnValue* value, bool hard,
                                               const qnConstraintParamArray* params, const qnString& name) {
  auto* c = new qnSimpleConstraint(databaseFor(value));
  return finish(c, const_cast<qnSimpleConstraintDef*>(def), value, hard, params, name);
}

// With no layer to search by, the key is 0 and the flag is true, where the layer lookups pass
// false.
qnSimpleConstraint* qnSimpleConstraint::find(const qnConstraintGroup* group, const qnSimpleConstraintDef* def,
                                             int hard) {
  if (!def) return nullptr;
  return static_cast<qnSimpleConstraint*>(qnConstraintTraversal::find(group, {def, true, 0}, hard));
}

// The layers are set before finish() adopts the constraint, and an empty list or repeated layers
// are not refused here.
qnLayerArrayConstraint* qnLayerArrayConstraint::create(const qnLayerArray& layers, const qnLayerArrayConstraintDef* def,
                                                       qnValue* value, bool hard, const qnConstraintParamArray* params,
                                                       const qnString& name) {
  auto* c = new qnLayerArrayConstraint(databaseFor(value));
  c->layers = layers;
  return finish(c, const_cast<qnLayerArrayConstraintDef*>(def), value, hard, params, name);
}

}  // namespace Quillon_4
