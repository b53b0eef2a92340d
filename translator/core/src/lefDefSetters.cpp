// Find, then update or create: the constraint, parameter and property
// setters of the import base.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <type_traits>

#include "lefDefPropClass.h"
#include "qnLefDefCore/lefDefIn.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// A prefix built on first use only: most calls change nothing and report
// nothing.
template <class Build>
class LazyPrefix {
 public:
  explicit LazyPrefix(Build b) : build(b) {}
  const qnString& operator()() {
    // A flag is used rather than a test for empty text, so that a prefix which comes out empty is
    // not built again.
    if (!made) {
      text = build();
      made = true;
    }
    return text;
  }

 private:
  Build build;
  qnString text;
  bool made = false;
};

void removeParam(qnConstraint* c, qnConstraintParam* p) {
  // Parameters are changed as a whole list: it is copied out, edited and set back. appendParam
  // works the same way.
  qnConstraintParamArray list;
  c->getParams(list);
  list.removeFirst(p);
  c->setParams(list);  // destroys p
}

void appendParam(qnConstraint* c, qnConstraintParam* p) {
  qnConstraintParamArray list;
  c->getParams(list);
  list.append(p);
  c->setParams(list);
}

// strtol's reading, kept inside the int range.
int textToInt(const qnString& text) {
  // Reading stops at the first character that does not fit: "12abc" gives 12, and text without a
  // leading number gives 0. Where long is wider than int, 3000000000 is cut to INT_MAX here.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// As with strtol, trailing text is ignored and text without a number gives 0.
double textToDouble(const qnString& text) { return std::strtod(text, nullptr); }

// Integers equal; lists of the same length with equal elements in order
// (layer numbers and via definitions by identity, topologies by equality).
template <class T>
bool sameContent(const T& a, const T& b) {
  if constexpr (std::is_arithmetic_v<T>) {
    return a == b;
  } else {
    // The lengths are compared first because the loop indexes b by the count of a.
    if (a.getNumElements() != b.getNumElements()) return false;
    for (qnUInt4 i = 0; i < a.getNumElements(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
}

// How the constraint setters read, change and make a value of class V that
// holds a T.
template <class V, class T>
struct ValueAccess {
  // The setters compare this number with getType() before they cast a value to V, so it must
  // belong to exactly that class.
  static constexpr qnUInt4 type = V::objectType;
  static bool holds(const V* v, const T& t) { return v->get() == t; }
  static void assign(V* v, const T& t) { v->set(t); }
  static V* make(qnObject* database, const T& t) { return V::create(database, t); }
};

// The dual table is read as two halves, so it needs its own access: both are fetched into a
// temporary pair and compared together.
template <>
struct ValueAccess<qnDualInt1DTblValue, DualInt1DTbl> {
  static constexpr qnUInt4 type = qnDualInt1DTblValue::typeNumber;
  static bool holds(const qnDualInt1DTblValue* v, const DualInt1DTbl& t) {
    DualInt1DTbl held;
    v->getFirst(held.first);
    v->getSecond(held.second);
    return held == t;
  }
  static void assign(qnDualInt1DTblValue* v, const DualInt1DTbl& t) { v->set(t.first, t.second); }
  static qnDualInt1DTblValue* make(qnObject* database, const DualInt1DTbl& t) {
    return qnDualInt1DTblValue::create(database, t.first, t.second);
  }
};

}  // namespace

// --- constraints -----------------------------------------------------------------------------

template <class V, class T, class Candidates, class Make, class Prefix>
qnConstraint* LefDefIn::setConstraint(qnConstraintGroup* group, const T& value, const qnArray<ConstraintParam>& params,
                                      int hard, int several, int foundry, Candidates candidates, Make make,
                                      Prefix prefix) {
  LazyPrefix<Prefix> p(prefix);
  // The foundry flag changes only where an existing constraint is looked for. A new one is still
  // made in group, and in its database.
  qnConstraintGroup* search = foundry ? getFoundryRules() : group;
  qnIter<qnConstraint> walk(candidates(search));
  // With several, the first match of another value class: it stays beside
  // the new constraint.
  qnConstraint* otherClass = nullptr;
  while (qnConstraint* c = walk.getNext()) {
    // Hardness and parameters are part of a constraint's identity: one that differs in either is
    // left alone, and a new one may be made beside it.
    if (c->isHard() != (hard != 0) || !matchesParams(c, params)) continue;
    qnValue* old = c->getValue();
    if (old && old->getType() == ValueAccess<V, T>::type) {
      auto* held = static_cast<V*>(old);
      // An equal value ends the call before any check for write access, so repeating an import
      // changes and reports nothing here.
      if (ValueAccess<V, T>::holds(held, value)) return c;
      // Several constraints of one kind may differ only in value.
      if (several) continue;
      // If the change is refused, the old value stays and the constraint is returned all the same.
      if (checkValidDB(held, p(), 0)) ValueAccess<V, T>::assign(held, value);
      return c;
    }
    // A value of another class. With several the walk goes on, so that an
    // equal constraint made by an earlier pass is found, not duplicated.
    if (several) {
      if (!otherClass) otherClass = c;
      continue;
    }
    // The constraint is made anew. The old one may live in a referenced
    // technology reached through the foundry rules: it is only destroyed
    // where changes are allowed.
    if (!checkValidDB(group, p(), 0) || !checkValidDB(c, p(), 0)) return c;
    c->destroy();
    // The walk must not go on from a destroyed constraint. The replacement is made below, as if
    // none had been found.
    break;
  }
  // otherClass is set only with several, so a refused creation otherwise returns null.
  if (!checkValidDB(group, p(), 0)) return otherClass;
  qnConstraint* made = make(ValueAccess<V, T>::make(group->getDatabase(), value));
  // The last argument follows the hardness, 0 for hard and 1 for soft.
  qnConstraintGroupMem::create(group, made, hard ? 0 : 1);
  // Later calls recognise this constraint through matchesParams, so its parameters are applied
  // before it is handed out.
  applyParams(made, params);
  return made;
}

template <class V, class T>
qnConstraint* LefDefIn::set(qnConstraintGroup* group, qnLayerConstraintType type, unsigned layer, const T& value,
                            qnArray<ConstraintParam> params, int hard, int foundry) {
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(type);
  // The three lambdas supply what differs between kinds of constraint: the candidates to search,
  // the creation and the message prefix. They capture by reference, which holds because
  // setConstraint uses them only before it returns. Here several is 0, so a matching constraint is
  // updated and not joined by a second one.
  return setConstraint<V>(
      group, value, params, hard, 0, foundry,
      [&](const qnConstraintGroup* g) { return qnLayerConstraint::getConstraints(g, layer, def); },
      [&](qnValue* v) { return qnLayerConstraint::create(layer, def, v, hard != 0); },
      [&] { return getLayerCstValueMsg(layer, def, nullptr); });
}

template <class V, class T>
qnConstraint* LefDefIn::set(qnConstraintGroup* group, qnLayerPairConstraintType type, unsigned layer1, unsigned layer2,
                            const T& value, qnArray<ConstraintParam> params, int hard, int several, int foundry) {
  const qnLayerPairConstraintDef* def = qnLayerPairConstraintDef::get(type);
  // Here the caller chooses several. If 3 is stored and 5 is set with the same hardness and
  // parameters, several 0 turns the 3 into 5, while several 1 keeps the 3 and adds a constraint
  // with 5 beside it.
  return setConstraint<V>(
      group, value, params, hard, several, foundry,
      [&](const qnConstraintGroup* g) { return qnLayerPairConstraint::getConstraints(g, layer1, layer2, def); },
      [&](qnValue* v) { return qnLayerPairConstraint::create(layer1, layer2, def, v, hard != 0); },
      [&] { return getLayersCstValueMsg(layer1, layer2, def, nullptr); });
}

qnConstraint* LefDefIn::findHardSimple(const qnConstraintGroup* group, qnSimpleConstraintType type) {
  qnConstraint* c = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(type), 1);
  // A soft constraint is reported as missing, so setHardSimpleConstraint leaves it alone and makes
  // a hard one beside it.
  return c && c->isHard() ? c : nullptr;
}

template <class V, class T>
qnConstraint* LefDefIn::setHardSimpleConstraint(qnConstraintGroup* group, qnSimpleConstraintType type, const T& value) {
  const qnSimpleConstraintDef* def = qnSimpleConstraintDef::get(type);
  const qnString prefix = getCstValueMsg(def, nullptr);
  if (qnConstraint* c = findHardSimple(group, type)) {
    qnValue* held = c->getValue();
    if (held && held->getType() == V::objectType) {
      auto* same = static_cast<V*>(held);
      // The stored value is copied out because the array classes are compared element by element
      // in sameContent.
      T stored;
      same->get(stored);
      // The content is compared first, so equal values need no write access. If the change is
      // refused, the constraint is still returned with its old value.
      if (!sameContent(stored, value) && checkValidDB(same, prefix, 0)) same->set(value);
      return c;
    }
    // The constraint found may belong to a referenced technology that the
    // foundry rules reach: it is only destroyed where changes are allowed.
    if (!checkValidDB(group, prefix, 0) || !checkValidDB(c, prefix, 0)) return nullptr;
    c->destroy();
  }
  // This is reached both after the old constraint was destroyed and when none was found, so the
  // group is checked here for the second case.
  if (!checkValidDB(group, prefix, 0)) return nullptr;
  qnConstraint* made = qnSimpleConstraint::create(def, V::create(group->getDatabase(), value), true);
  qnConstraintGroupMem::create(group, made, 0);
  return made;
}

// The template bodies stand in this source file, so each combination used from other sources must
// be instantiated here, and the same goes for the lists further down. A new combination without
// its own entry fails at link time.
template qnConstraint* LefDefIn::setHardSimpleConstraint<qnIntValue, int>(qnConstraintGroup*, qnSimpleConstraintType,
                                                                       const int&);
template qnConstraint* LefDefIn::setHardSimpleConstraint<qnLayerArrayValue, qnLayerArray>(qnConstraintGroup*,
                                                                                       qnSimpleConstraintType,
                                                                                       const qnLayerArray&);
template qnConstraint* LefDefIn::setHardSimpleConstraint<qnViaDefArrayValue, qnViaDefArray>(qnConstraintGroup*,
                                                                                         qnSimpleConstraintType,
                                                                                         const qnViaDefArray&);
template qnConstraint* LefDefIn::setHardSimpleConstraint<qnViaTopologyArrayValue, qnViaTopologyArray>(
    qnConstraintGroup*, qnSimpleConstraintType, const qnViaTopologyArray&);

void LefDefIn::applyParams(qnConstraint* c, const qnArray<ConstraintParam>& params) {
  // Only the parameters listed are touched; others already on the constraint stay as they are.
  for (const ConstraintParam& e : params) {
    const qnConstraintParamDef* def = qnConstraintParamDef::get(static_cast<qnUInt4>(e.paramType));
    LazyPrefix q([&] { return getParamValueMsg(c, def); });
    // Any value type other than the integer one is treated as Boolean, where each value but 0
    // means true: 7 is stored as true.
    const bool isInt = e.valueType == static_cast<int>(qncIntValueType);
    const qnUInt4 kind = isInt ? qncIntValueType : qncBooleanValueType;
    qnConstraintParam* held = findParam(c, def);
    qnValue* v = held ? held->getValue() : nullptr;
    if (v && v->getType() == kind) {
      if (isInt) {
        auto* iv = static_cast<qnIntValue*>(v);
        if (iv->get() != e.value && checkValidDB(iv, q(), 0)) iv->set(e.value);
      } else {
        auto* bv = static_cast<qnBooleanValue*>(v);
        if (bv->get() != (e.value != 0) && checkValidDB(bv, q(), 0)) bv->set(e.value != 0);
      }
      // A parameter of the right class is finished here, whether it was equal, changed or refused.
      continue;
    }
    if (held) {
      // A refusal skips only this parameter, and the loop goes on with the next.
      if (!checkValidDB(c, q(), 0)) continue;
      // The old parameter is destroyed by this call, so neither held nor v may be used below.
      removeParam(c, held);
    }
    if (!checkValidDB(c, q(), 0)) continue;
    qnValue* fresh = isInt ? static_cast<qnValue*>(qnIntValue::create(c->getDatabase(), e.value))
                           : static_cast<qnValue*>(qnBooleanValue::create(c->getDatabase(), e.value != 0));
    appendParam(c, qnConstraintParam::create(def, fresh));
  }
}

template <class V, class T>
qnConstraintParam* LefDefIn::set(qnConstraint* c, const qnString& paramName, const T& table) {
  if (!c) return nullptr;
  const qnConstraintParamDef* def = qnConstraintParamDef::find(paramName);
  // A name used for the first time gets a definition whose value type is that of V.
  if (!def) def = qnConstraintParamDef::create(paramName, qnType(V::objectType));
  // The lambda reads def only when a message is needed, so def must be settled before this point
  // and not change after it.
  LazyPrefix q([&] { return getParamValueMsg(c, def); });
  qnConstraintParam* held = findParam(c, def);
  qnValue* v = held ? held->getValue() : nullptr;
  if (v && v->getType() == V::objectType) {
    auto* tv = static_cast<V*>(v);
    // An equal table is not written again. After a refused change the parameter is returned with
    // its old table.
    if (!(tv->get() == table) && checkValidDB(tv, q(), 0)) tv->set(table);
    return held;
  }
  if (held) {
    // A parameter of another class cannot take the table and has to be replaced; if that is
    // refused, it stays and the caller gets null.
    if (!checkValidDB(c, q(), 0)) return nullptr;
    removeParam(c, held);
  }
  if (!checkValidDB(c, q(), 0)) return nullptr;
  qnConstraintParam* made = qnConstraintParam::create(def, V::create(c->getDatabase(), table));
  appendParam(c, made);
  return made;
}

template qnConstraint* LefDefIn::set<qnIntValue, int>(qnConstraintGroup*, qnLayerConstraintType, unsigned, const int&,
                                                      qnArray<ConstraintParam>, int, int);
template qnConstraint* LefDefIn::set<qnInt1DTblValue, qnInt1DTbl>(qnConstraintGroup*, qnLayerConstraintType, unsigned,
                                                                  const qnInt1DTbl&, qnArray<ConstraintParam>, int,
                                                                  int);
template qnConstraint* LefDefIn::set<qnInt2DTblValue, qnInt2DTbl>(qnConstraintGroup*, qnLayerConstraintType, unsigned,
                                                                  const qnInt2DTbl&, qnArray<ConstraintParam>, int,
                                                                  int);
template qnConstraint* LefDefIn::set<qnIntRangeArrayValue, qnIntRangeArray>(qnConstraintGroup*, qnLayerConstraintType,
                                                                            unsigned, const qnIntRangeArray&,
                                                                            qnArray<ConstraintParam>, int, int);
template qnConstraint* LefDefIn::set<qnIntValue, int>(qnConstraintGroup*, qnLayerPairConstraintType, unsigned, unsigned,
                                                      const int&, qnArray<ConstraintParam>, int, int, int);
template qnConstraint* LefDefIn::set<qnBooleanValue, bool>(qnConstraintGroup*, qnLayerPairConstraintType, unsigned,
                                                          unsigned, const bool&, qnArray<ConstraintParam>, int, int,
                                                          int);
template qnConstraint* LefDefIn::set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(
    qnConstraintGroup*, qnLayerPairConstraintType, unsigned, unsigned, const qnIntDualIntArrayTbl&,
    qnArray<ConstraintParam>, int, int, int);
template qnConstraint* LefDefIn::set<qnDualInt1DTblValue, DualInt1DTbl>(qnConstraintGroup*, qnLayerPairConstraintType,
                                                                        unsigned, unsigned, const DualInt1DTbl&,
                                                                        qnArray<ConstraintParam>, int, int, int);
template qnConstraintParam* LefDefIn::set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(qnConstraint*,
                                                                                           const qnString&,
                                                                                           const qnIntDualIntArrayTbl&);
template qnConstraintParam* LefDefIn::set<qnLayerValue, qnUInt4>(qnConstraint*, const qnString&, const qnUInt4&);

// --- properties ------------------------------------------------------------------------------

template <class P, class T>
void LefDefIn::setProp(qnObject* object, const qnString& name, const T& value, int asInfo) {
  LazyPrefix x([&] { return getPropValuePrefix(object, name); });
  qnProp* existing = qnProp::find(object, name);
  if (!existing) {
    // On a refusal nothing is created, and the caller is not told, as there is no return value.
    if (checkValidDB(object, x(), asInfo)) P::create(object, name, value);
    return;
  }
  // The class is settled before any cast to P. A property of the same name but another class
  // cannot take the value and is replaced further down.
  const bool sameClass = existing->getType() == PropClass<P>::type;
  // A NaN never equals anything: it is always written.
  if (sameClass && static_cast<P*>(existing)->getValue() == value) return;
  if (!checkValidDB(object, x(), asInfo)) return;
  if (sameClass) {
    static_cast<P*>(existing)->setValue(value);
  } else {
    // The old property goes first, so that the object does not hold two of the same name.
    existing->destroy();
    P::create(object, name, value);
  }
}

template <class P, class T>
void LefDefIn::setProp(qnObject* object, const qnString& name, const T& lower, const T& value, const T& upper,
                       int asInfo) {
  LazyPrefix x([&] { return getPropValuePrefix(object, name); });
  qnProp* existing = qnProp::find(object, name);
  if (!existing) {
    if (checkValidDB(object, x(), asInfo)) P::create(object, name, lower, value, upper);
    return;
  }
  if (existing->getType() == PropClass<P>::type) {
    auto* range = static_cast<P*>(existing);
    // The bounds stay those the property was made with.
    if (!(range->getValue() == value) && checkValidDB(object, x(), asInfo)) range->setValue(value);
    return;
  }
  // A property of another class, such as a plain integer, is replaced. Only in this case, or when
  // none existed, do the bounds passed in take effect.
  if (!checkValidDB(object, x(), asInfo)) return;
  existing->destroy();
  if (checkValidDB(object, x(), asInfo)) P::create(object, name, lower, value, upper);
}

template void LefDefIn::setProp<qnBooleanProp, bool>(qnObject*, const qnString&, const bool&, int);
template void LefDefIn::setProp<qnIntProp, int>(qnObject*, const qnString&, const int&, int);
template void LefDefIn::setProp<qnDoubleProp, double>(qnObject*, const qnString&, const double&, int);
template void LefDefIn::setProp<qnStringProp, qnString>(qnObject*, const qnString&, const qnString&, int);
template void LefDefIn::setProp<qnIntRangeProp, int>(qnObject*, const qnString&, const int&, const int&, const int&,
                                                     int);
template void LefDefIn::setProp<qnDoubleRangeProp, double>(qnObject*, const qnString&, const double&, const double&,
                                                           const double&, int);

void LefDefIn::createProp(const LefDefIntProp* def, qnObject* object, int value, int asInfo) {
  setProp<qnIntProp, int>(object, def->name, value, asInfo);
}

void LefDefIn::createProp(const LefDefIntRangeProp* def, qnObject* object, int value, int asInfo) {
  // Both bounds are allowed values: with 1 and 10, a 10 is stored, while 11 gives a warning and
  // leaves any existing property as it was.
  if (value < def->lower || value > def->upper) {
    warn(LefDefError(cPropOutOfRange, def->name));
    return;
  }
  // The order here is lower, value, upper, whereas the LefDefIntRangeProp constructor takes lower,
  // upper, value. All three have the same type, so a swap would compile unnoticed.
  setProp<qnIntRangeProp, int>(object, def->name, def->lower, value, def->upper, asInfo);
}

void LefDefIn::createProp(const LefDefRealProp* def, qnObject* object, double value, int asInfo) {
  setProp<qnDoubleProp, double>(object, def->name, value, asInfo);
}

void LefDefIn::createProp(const LefDefRealRangeProp* def, qnObject* object, double value, int asInfo) {
  // The bounds are inclusive, as for integers, and a value outside them is dropped with a warning.
  if (def->lower > value || value > def->upper) {
    warn(LefDefError(cPropOutOfRange, def->name));
    return;
  }
  setProp<qnDoubleRangeProp, double>(object, def->name, def->lower, value, def->upper, asInfo);
}

void LefDefIn::createProp(const LefDefStringProp* def, qnObject* object, const qnString& value, int asInfo) {
  setProp<qnStringProp, qnString>(object, def->name, value, asInfo);
}

void LefDefIn::createProp(const LefDefProp* def, qnObject* object, const qnString& text, int asInfo) {
  // The casts rely on the kind that each definition's constructor sets. A new definition class
  // needs a case here, or its properties are silently left out by the default branch.
  switch (def->kind) {
    case cIntPropKind:
      return createProp(static_cast<const LefDefIntProp*>(def), object, textToInt(text), asInfo);
    case cIntRangePropKind:
      // The text is cut to the int range before the bounds are tested: 3000000000 becomes INT_MAX
      // and is then refused unless the upper bound is INT_MAX.
      return createProp(static_cast<const LefDefIntRangeProp*>(def), object, textToInt(text), asInfo);
    case cRealPropKind:
      return createProp(static_cast<const LefDefRealProp*>(def), object, textToDouble(text), asInfo);
    case cRealRangePropKind:
      return createProp(static_cast<const LefDefRealRangeProp*>(def), object, textToDouble(text), asInfo);
    case cStringPropKind:
      return createProp(static_cast<const LefDefStringProp*>(def), object, text, asInfo);
    default:
      return;
  }
}

void LefDefIn::createProp(const LefDefProp* def, qnObject* object, const qnString& text,
                          std::map<std::string, std::string>& joined, int asInfo) {
  // Only string properties are joined. For the other kinds a repeated property simply overwrites
  // the value set before.
  if (def->kind == cStringPropKind)
    createProp(static_cast<const LefDefStringProp*>(def), object, text, joined, asInfo);
  else
    createProp(def, object, text, asInfo);
}

void LefDefIn::createProp(const LefDefStringProp* def, qnObject* object, const qnString& text,
                          std::map<std::string, std::string>& joined, int asInfo) {
  const qnString& name = def->name;
  // Strings under other names are not collected either: the last text wins.
  if (!isLEF57Prop(name) && !isLEF58Prop(name)) return createProp(def, object, text, asInfo);
  // The map is keyed by the property name alone, so a caller must use a separate map for each
  // object; otherwise the text of one would run into the next.
  const std::string key(name, name.getLength());
  const std::string piece(text, text.getLength());
  auto known = joined.find(key);
  if (known == joined.end()) {
    // The first piece replaces whatever the object already held under this name, so text from an
    // earlier import is not added to.
    createProp(def, object, text, asInfo);
    joined.emplace(key, piece);
    return;
  }
  // A repeated piece is dropped without writing. An empty one is always found, so it adds no stray
  // blank.
  if (known->second.find(piece) != std::string::npos) return;
  known->second += ' ';
  known->second += piece;
  // The whole joined text is written again, not just the new piece: "A ;" followed by "B ;" leaves
  // the property as "A ; B ;".
  createProp(def, object, qnString(known->second.data(), static_cast<qnUInt4>(known->second.size())), asInfo);
}

}  // namespace qnLefDef
