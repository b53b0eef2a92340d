// Via definitions, via variants, via topologies and via specs, the
// indexes that find them, and the finders that bind weak references to them
// again after their technology was reopened.

#include "qnTechImpl.h"

#include <functional>
#include <string_view>

namespace Quillon_4 {

namespace {

void checkName(const qnString& name, const char* what) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, what);
}

void checkLayers(const qnLayer* layer1, const qnLayer* layer2, const char* what) {
  if (!layer1 || !layer2 || !layer1->isValid() || !layer2->isValid()) throw qnError(qncInvalidArgument, what);
}

// Returns its argument so that it can wrap the constructor argument: the technology is checked
// before the object is allocated.
qnTech* writableTech(qnTech* tech) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  return tech;
}

// The database that owns a new via variant: a technology or design that may
// change.
qnConstraintDatabase* variantOwner(qnObject* owner) {
  // of() finds the database behind an object; the comparison then refuses an owner that merely
  // lies inside one.
  qnConstraintDatabase* db = qnConstraintDatabase::of(owner);
  if (!db || db != owner) throw qnError(qncInvalidArgument, "a via variant is owned by a technology or a design");
  db->checkWritable();
  return db;
}

}  // namespace

// --- indexes --------------------------------------------------------------------------------

void qnViaIndex::addDef(qnViaDef* def) {
  qnTech::Impl& i = qnTechIndex::of(def->getTech());
  i.viaDefs.append(def);
  // The key is a copy of the definition's name, so the name must be set before this call and stay
  // the same until removeDef looks it up again.
  i.viaDefsByName.emplace(std::string(qnNameView(def->name)), def);
}

void qnViaIndex::removeDef(qnViaDef* def) {
  qnTech::Impl& i = qnTechIndex::of(def->getTech());
  i.viaDefs.remove(def);
  auto it = i.viaDefsByName.find(qnNameView(def->name));
  // Erased when the entry belongs to this definition; an entry of the same name for another one
  // stays.
  if (it != i.viaDefsByName.end() && it->second == def) i.viaDefsByName.erase(it);
}

void qnViaIndex::addSpec(qnViaSpec* spec) {
  qnTech::Impl& i = qnTechIndex::of(spec->getTech());
  i.viaSpecs.append(spec);
  // The key comes from the stored layer numbers, so both must be set before the via spec is added,
  // and must not change while it is indexed.
  i.viaSpecsByPair.emplace(qnLayerPairKey(spec->layer1, spec->layer2), spec);
}

void qnViaIndex::removeSpec(qnViaSpec* spec) {
  qnTech::Impl& i = qnTechIndex::of(spec->getTech());
  i.viaSpecs.remove(spec);
  auto it = i.viaSpecsByPair.find(qnLayerPairKey(spec->layer1, spec->layer2));
  if (it != i.viaSpecsByPair.end() && it->second == spec) i.viaSpecsByPair.erase(it);
}

std::size_t qnViaIndex::paramKey(const qnString& defName, const qnViaParam& params) {
  // Multiplication binds tighter than ^, so the multiplied name hash is combined with the
  // parameter hash. Different pairs can give the same key, so a hit is a candidate that the caller
  // still has to compare.
  return std::hash<std::string_view>()(qnNameView(defName)) * 0x9E3779B97F4A7C15ull ^ params.hash();
}

// Standard variants go into a second index, keyed by definition name and parameters. Name,
// definition and parameters must therefore be set before the call, and removeVariant must be able
// to compute the same keys from them later.
void qnViaIndex::addVariant(qnViaVariant* variant) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(variant);
  db->viaVariants.append(variant);
  db->viaVariantsByName.emplace(std::string(qnNameView(variant->name)), variant);
  if (variant->getType() == qncStdViaVariantType) {
    auto* sv = static_cast<qnStdViaVariant*>(variant);
    db->stdViaVariantsByParams.emplace(paramKey(variant->getViaDefName(), sv->params), sv);
  }
}

void qnViaIndex::removeVariant(qnViaVariant* variant) {
  qnConstraintDatabase* db = qnConstraintDatabase::of(variant);
  db->viaVariants.remove(variant);
  auto it = db->viaVariantsByName.find(qnNameView(variant->name));
  if (it != db->viaVariantsByName.end() && it->second == variant) db->viaVariantsByName.erase(it);
  if (variant->getType() == qncStdViaVariantType) {
    auto* sv = static_cast<qnStdViaVariant*>(variant);
    // Several variants can share this key, so the range is searched for the entry that points to
    // this very object.
    auto range = db->stdViaVariantsByParams.equal_range(paramKey(variant->getViaDefName(), sv->params));
    for (auto p = range.first; p != range.second; ++p)
      if (p->second == sv) {
        // Erasing invalidates p, so the loop must end here and not step on.
        db->stdViaVariantsByParams.erase(p);
        break;
      }
  }
}

void qnViaIndex::nameTaken(const qnConstraintDatabase* db, const char* kind, const qnString& name) {
  db->throwNameTaken(kind, name);
  // Not reached: the compiler cannot tell that the virtual call throws.
  throw qnError(qncInvalidArgument, "name taken");
}

// Looks in this one technology; qnViaDef::find is the search through the graph.
qnViaDef* qnViaIndex::findDef(const qnTech* tech, const qnString& name) {
  const auto& map = qnTechIndex::of(tech).viaDefsByName;
  auto it = map.find(qnNameView(name));
  return it == map.end() ? nullptr : it->second;
}

qnViaVariant* qnViaIndex::findVariant(const qnConstraintDatabase* db, const qnString& name) {
  auto it = db->viaVariantsByName.find(qnNameView(name));
  return it == db->viaVariantsByName.end() ? nullptr : it->second;
}

namespace {

// A weak reference to a via finds a live object of its kind and name in the
// technology of the library it recorded, never elsewhere in a graph.
qnObject* findVia(const qnWeakRefBase& ref, const qnObject*) {
  // Null when no open technology matches the recorded scope, and the reference then resolves to
  // nothing.
  const qnTech* tech = qnTechIndex::findOpen(ref.getScope());
  if (!tech) return nullptr;
  qnObject* o = nullptr;
  switch (ref.getKind()) {
    case qncStdViaDefType:
    case qncCustomViaDefType:
      o = qnViaIndex::findDef(tech, ref.getName());
      break;
    case qncStdViaVariantType:
    case qncCustomViaVariantType:
      o = qnViaIndex::findVariant(tech, ref.getName());
      break;
    default:
      break;
  }
  // Standard and custom definitions share one name index, and so do the variants. A custom
  // definition that now bears the name of a recorded standard one is found above but refused here,
  // which keeps the casts of the callers valid.
  return o && o->getType() == ref.getKind() ? o : nullptr;
}

// The variable exists for its initializer, which registers findVia for the four kinds during
// static initialization, without a call from elsewhere.
[[maybe_unused]] const bool findersInstalled = [] {
  for (qnUInt4 kind : {qncStdViaDefType, qncCustomViaDefType, qncStdViaVariantType, qncCustomViaVariantType})
    qnWeakRefBase::setFinder(kind, &findVia);
  return true;
}();

}  // namespace

// --- via definitions ------------------------------------------------------------------------

template <class T>
T* qnViaDef::add(qnTech* tech, T* raw, const qnString& name, const qnLayer* layer1, const qnLayer* layer2) {
  // Takes the raw pointer over at once, so that a throw from the checks below deletes the new
  // definition.
  std::unique_ptr<T> def(raw);
  checkName(name, "a via definition needs a name");
  checkLayers(layer1, layer2, "a via definition needs two layers");
  if (qnViaIndex::findDef(tech, name)) qnTechIndex::nameTaken(tech, "via definition", name);
  def->name = name;
  // Layers are kept as numbers, not pointers; getLayer1 and getLayer2 look them up in the
  // technology on each call.
  def->layer1 = layer1->getNumber();
  def->layer2 = layer2->getNumber();
  T* made = tech->adopt(std::move(def));
  // Comes after the name is set, because the index key is made from it.
  qnViaIndex::addDef(made);
  tech->setModified();
  return made;
}

qnViaDef* qnViaDef::find(const qnTech* tech, const qnString& name, int local) {
  // The lambda picks the index to search in a technology; the name view is the key.
  return qnTechIndex::findInGraph<qnViaDef>(
      tech, local, qnNameView(name), [](const qnTech::Impl& i) -> auto& { return i.viaDefsByName; });
}

qnPhysicalLayer* qnViaDef::getLayer1() const { return qnPhysicalLayer::find(getTech(), layer1); }

qnPhysicalLayer* qnViaDef::getLayer2() const { return qnPhysicalLayer::find(getTech(), layer2); }

void qnViaDef::setResistancePerCut(float r) {
  checkWritable();
  resistancePerCut = r;
  setModified();
}

void qnViaDef::onDestroy() {
  // Must run before the base class cleanup, as it still needs the technology and the name to find
  // the index entries.
  qnViaIndex::removeDef(this);
  qnTechObject::onDestroy();
}

qnStdViaDef* qnStdViaDef::create(qnTech* tech, const qnString& name, const qnLayer* layer1, const qnLayer* layer2,
                                 const qnViaParam& params, const qnLayer* implant1, const qnLayer* implant2) {
  auto* def = new qnStdViaDef(writableTech(tech));
  def->params = params;
  // Implant layers are optional. noCutLayer marks a missing one, and the getters turn it back into
  // null.
  def->implant1 = implant1 ? implant1->getNumber() : qnViaParam::noCutLayer;
  def->implant2 = implant2 ? implant2->getNumber() : qnViaParam::noCutLayer;
  return add(tech, def, name, layer1, layer2);
}

void qnStdViaDef::setParams(const qnViaParam& p) {
  // No index needs an update here: the parameter index is keyed by the parameters of the variants,
  // not by those of the definition.
  checkWritable();
  params = p;
  setModified();
}

qnPhysicalLayer* qnStdViaDef::getImplant1() const {
  return implant1 == qnViaParam::noCutLayer ? nullptr : qnPhysicalLayer::find(getTech(), implant1);
}

qnPhysicalLayer* qnStdViaDef::getImplant2() const {
  return implant2 == qnViaParam::noCutLayer ? nullptr : qnPhysicalLayer::find(getTech(), implant2);
}

qnCustomViaDef* qnCustomViaDef::create(qnTech* tech, const qnString& name, const qnScalarName& libName,
                                       const qnScalarName& cellName, const qnScalarName& viewName,
                                       const qnLayer* layer1, const qnLayer* layer2) {
  // The library, cell and view names are stored as given; nothing is looked up or opened here.
  auto* def = new qnCustomViaDef(writableTech(tech));
  def->libName = libName;
  def->cellName = cellName;
  def->viewName = viewName;
  return add(tech, def, name, layer1, layer2);
}

// --- via variants ---------------------------------------------------------------------------

template <class T>
T* qnViaVariant::add(qnObject* owner, T* raw, const qnString& name, const qnViaDef* def) {
  // Owns the raw variant from the first line, so each failed check below deletes it.
  std::unique_ptr<T> variant(raw);
  qnConstraintDatabase* db = qnConstraintDatabase::of(owner);
  checkName(name, "a via variant needs a name");
  if (!def || !def->isValid()) throw qnError(qncInvalidArgument, "a via variant needs a via definition");
  if (qnViaIndex::findVariant(db, name)) qnViaIndex::nameTaken(db, "via variant", name);
  variant->name = name;
  // A weak reference, recorded with the definition's name, lets the variant find its definition
  // again by name through findVia.
  variant->def = qnWeakRef<qnViaDef>(def, def->getName());
  T* made = db->adopt(std::move(variant));
  // Indexing needs the name and the definition set above and, for a standard variant, the
  // parameters that create filled in before calling add.
  qnViaIndex::addVariant(made);
  db->setModified();
  return made;
}

qnViaVariant* qnViaVariant::find(const qnObject* owner, const qnString& name, int local) {
  qnViaVariant* found = nullptr;
  qnViaIndex::forEachOwner(owner, local, [&](const qnConstraintDatabase* db) {
    // Each call overwrites found, so the walk has to end at the first owner with a hit, which the
    // returned true asks for.
    found = qnViaIndex::findVariant(db, name);
    return found != nullptr;
  });
  return found;
}

qnViaDef* qnViaVariant::getViaDef() const { return def.resolveLive(this); }

void qnViaVariant::onDestroy() {
  // Goes first because both index keys are computed from the name, definition name and parameters,
  // which the variant must still have.
  qnViaIndex::removeVariant(this);
  qnObject::onDestroy();
}

qnStdViaVariant* qnStdViaVariant::create(qnObject* owner, const qnString& name, const qnStdViaDef* def,
                                         const qnViaParam& params) {
  auto* variant = new qnStdViaVariant(variantOwner(owner));
  variant->params = params;
  return add(owner, variant, name, def);
}

// Finds a variant by content instead of by name. The hash key narrows the candidates, then
// parameters and definition are compared in full. An owner with a match ends the walk, so a
// variant with a lower id in a later owner is not considered.
qnStdViaVariant* qnStdViaVariant::find(const qnObject* owner, const qnStdViaDef* def, const qnViaParam& params,
                                       int local) {
  if (!def) return nullptr;
  const std::size_t key = qnViaIndex::paramKey(def->getName(), params);
  qnStdViaVariant* found = nullptr;
  qnViaIndex::forEachOwner(owner, local, [&](const qnConstraintDatabase* db) {
    auto range = qnViaIndex::stdVariants(db).equal_range(key);
    // The first made, whatever order the index keeps.
    for (auto p = range.first; p != range.second; ++p) {
      qnStdViaVariant* v = p->second;
      // Among matches in one owner the lowest id wins: with ids 7 and 4 the result is 4. The weak
      // reference is resolved last, after the other comparisons have passed.
      if ((!found || v->getId() < found->getId()) && v->params == params && v->getViaDef() == def) found = v;
    }
    return found != nullptr;
  });
  return found;
}

qnCustomViaVariant* qnCustomViaVariant::create(qnObject* owner, const qnString& name, const qnCustomViaDef* def,
                                               const qnParamArray& params) {
  auto* variant = new qnCustomViaVariant(variantOwner(owner));
  variant->params = params;
  return add(owner, variant, name, def);
}

// --- via topologies -------------------------------------------------------------------------

qnViaTopology::qnViaTopology(const qnViaDef* def) {
  // A null definition leaves the topology with its default type and reference.
  if (!def) return;
  type = qncViaDefTopologyType;
  ref = qnWeakRefBase(def, def->getName());
}

qnViaTopology::qnViaTopology(const qnViaVariant* variant) {
  if (!variant) return;
  // Whatever is not a standard variant is taken as a custom one. The getters rely on this type to
  // choose their cast.
  type = variant->getType() == qncStdViaVariantType ? qncStdViaVariantTopologyType : qncCustomViaVariantTopologyType;
  ref = qnWeakRefBase(variant, variant->getName());
}

qnViaDef* qnViaTopology::getViaDef() const {
  // The type is tested before the cast, because the reference can also point to a variant. A
  // definition that is no longer live gives null as well.
  return type == qncViaDefTopologyType ? static_cast<qnViaDef*>(ref.resolveLive()) : nullptr;
}

qnViaVariant* qnViaTopology::getViaVariant() const {
  const bool variant = type == qncStdViaVariantTopologyType || type == qncCustomViaVariantTopologyType;
  return variant ? static_cast<qnViaVariant*>(ref.resolveLive()) : nullptr;
}

qnObject* qnViaTopology::getOwner() const {
  // Works for definitions and variants alike, since the database is asked of the resolved object;
  // null when that object is not live.
  qnObject* o = ref.resolveLive();
  return o ? o->getDatabase() : nullptr;
}

// --- via specs ---------------------------------------------------------------------

qnViaSpec* qnViaSpec::make(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2, qnValue* v, qnUInt4 slot) {
  // Shared by both create methods. Technology, layers, layer pair and value are all checked before
  // adopt, so a refused call leaves no half-made via spec in the technology.
  writableTech(tech);
  checkLayers(layer1, layer2, "a via spec needs two layers");
  const qnUInt8 key = qnLayerPairKey(layer1->getNumber(), layer2->getNumber());
  // A technology has one via spec per layer pair key; a second is refused, with both layer names
  // in the message.
  if (qnTechIndex::of(tech).viaSpecsByPair.count(key))
    qnTechIndex::nameTaken(tech, "via spec", "(" + layer1->getName() + ", " + layer2->getName() + ")");
  // The value is checked before the via spec exists.
  if (v) {
    if (!v->isValid()) throw qnError(qncInvalidArgument, "the value was destroyed");
    // A new via spec cannot take a value from another holder, which would leave two holders
    // pointing at it.
    if (v->isOwned()) throw qnError(qncInvalidArgument, "the value has a holder already");
    if (v->getDatabase() != tech)
      throw qnError(qncForeignDatabase, "value", static_cast<const char*>(v->getType().getName()));
  }
  auto* spec = tech->adopt(std::unique_ptr<qnViaSpec>(new qnViaSpec(tech)));
  spec->layer1 = layer1->getNumber();
  spec->layer2 = layer2->getNumber();
  if (v) {
    // The slot index given to attach matches the place in held. The other slot stays empty.
    spec->held[slot] = v;
    v->attach(spec, spec, slot, tech);
  }
  // Follows the layer numbers, from which the index key is built.
  qnViaIndex::addSpec(spec);
  tech->setModified();
  return spec;
}

// The type of the value selects the overload and with it the slot. A bare nullptr fits both
// overloads and does not compile; a typed null pointer makes a via spec without a value.
qnViaSpec* qnViaSpec::create(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2, qnViaDef2DTblValue* v) {
  return make(tech, layer1, layer2, v, tableSlot);
}

qnViaSpec* qnViaSpec::create(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2,
                             qnViaDefArrayValue* defaultValue) {
  return make(tech, layer1, layer2, defaultValue, defaultSlot);
}

qnViaSpec* qnViaSpec::find(const qnTech* tech, qnUInt4 layer1Num, qnUInt4 layer2Num, int local) {
  return qnTechIndex::findInGraph<qnViaSpec>(tech, local, qnLayerPairKey(layer1Num, layer2Num),
                                             [](const qnTech::Impl& i) -> auto& { return i.viaSpecsByPair; });
}

qnPhysicalLayer* qnViaSpec::getLayer1() const { return qnPhysicalLayer::find(getTech(), layer1); }

qnPhysicalLayer* qnViaSpec::getLayer2() const { return qnPhysicalLayer::find(getTech(), layer2); }

// The cast holds because create and setValue, which fill this slot, take a qnViaDef2DTblValue.
qnViaDef2DTblValue* qnViaSpec::getValue() const { return static_cast<qnViaDef2DTblValue*>(held[tableSlot]); }

qnViaDefArrayValue* qnViaSpec::getDefaultValue() const {
  return static_cast<qnViaDefArrayValue*>(held[defaultSlot]);
}

void qnViaSpec::put(qnUInt4 slot, qnValue* v) {
  checkWritable();
  // Null is allowed here: it empties the slot and destroys the old value. Giving the value already
  // in the slot leaves it in place.
  qnValue::replace(held[slot], v, this, this, slot, true);
  setModified();
}

void qnViaSpec::setValue(qnViaDef2DTblValue* v) { put(tableSlot, v); }

void qnViaSpec::setDefaultValue(qnViaDefArrayValue* v) { put(defaultSlot, v); }

void qnViaSpec::releaseValue(qnValue* v) {
  // Called from the value's own onDestroy, so the pointer is cleared and the value is not
  // destroyed again.
  for (qnValue*& h : held)
    if (h == v) h = nullptr;
}

void qnViaSpec::onDestroy() {
  // The held values go first, while the via spec is still intact; removeSpec then needs the layer
  // numbers and the technology, so it precedes the base class cleanup.
  for (qnValue*& h : held) qnValue::drop(h);
  qnViaIndex::removeSpec(this);
  qnTechObject::onDestroy();
}

}  // namespace Quillon_4
