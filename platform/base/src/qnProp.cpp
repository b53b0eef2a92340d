/*
 * Creates, finds, changes and destroys the named properties attached to an object. Ownership and
 * listing are separate: adopt gives a new property to its owner's database, or to a process-wide
 * store when there is none, and then enters it in the owner's property list, which is what find
 * searches. Setters check their input first and change the value between beginChange and
 * endChange. The plain value and range classes are generated by macros that share the text and
 * range helpers.
 */
#include "qnBase/qnProp.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

// Owners outside any database (definitions and the like) live for the whole
// process; their properties are kept here.
std::vector<std::unique_ptr<qnProp>>& orphanProps() {
  static auto* props = new std::vector<std::unique_ptr<qnProp>>();
  return *props;
}

// One overload for each value type the macros use, so a new type needs its own here. %g keeps six
// significant digits: 0.1234567 becomes 0.123457, and the text does not always give back the exact
// value. A range property joins three of these, as in "0 5 10".
void textOf(qnString& t, int v) { t.format("%d", v); }
void textOf(qnString& t, float v) { t.format("%g", double(v)); }
void textOf(qnString& t, double v) { t.format("%g", v); }
void textOf(qnString& t, bool v) { t = v ? "true" : "false"; }
void textOf(qnString& t, qnTime v) { t.format("%lld", static_cast<long long>(v)); }

// Arguments of message 151 are ints; other types pass their values
// truncated, and clamped, since converting a float beyond int is undefined.
template <class V>
int messageInt(V v) {
  // 2.9 gives 2 and 3e9 gives 2147483647. As a float the upper limit rounds up to 2147483648, so
  // the test must be >=: any float below that fits an int. NaN would pass both tests, but
  // checkRange does not throw for a NaN bound and so never sends one here.
  if (v >= V(2147483647)) return 2147483647;
  if (v <= V(-2147483647 - 1)) return -2147483647 - 1;
  return int(v);
}

// Equal bounds are allowed. For lower 5 and upper 2 the message gets 2 first and then 5.
template <class V>
void checkRange(V lower, V upper) {
  if (upper < lower) throw qnError(qncRangeInverted, messageInt(upper), messageInt(lower));
}

// The typed find of every property class: the named property when it is of that class.
template <class Class>
Class* findOfType(const qnObject* owner, const qnString& name, qnObjectTypeEnum type) {
  // A property of another class under this name gives null, yet the name is still taken and adopt
  // would refuse it.
  qnProp* p = qnProp::find(owner, name);
  return p && p->getType() == type ? static_cast<Class*>(p) : nullptr;
}

}  // namespace

// The database comes from the owner at construction, so checkWritable already works before the
// property is adopted. A null owner is tolerated here and refused in adopt.
qnProp::qnProp(qnUInt4 type, qnObject* ownerIn, const qnString& nameIn)
    : qnObject(type, ownerIn ? static_cast<qnDatabase*>(ownerIn->getDatabase()) : nullptr),
      owner(ownerIn),
      name(nameIn) {}

qnProp* qnProp::find(const qnObject* owner, const qnString& name, int) {
  if (!owner) return nullptr;
  const qnObjectList* list = owner->getPropList();
  if (!list) return nullptr;
  // Through an iterator: indexing a list that an iterator shares costs a scan.
  qnIter<qnProp> it(list);
  // Names are unique within an owner, as adopt sees to, so the first match is the only one.
  while (qnProp* p = it.getNext())
    if (p->name == name) return p;
  return nullptr;
}

// All checks come before ownership moves, so a throw frees the new property and leaves the owner's
// list as it was. The owner is tested first because the name search needs it. A destroyed property
// has left the list, so its name can be used again.
void qnProp::adopt(std::unique_ptr<qnProp> prop) {
  qnObject* owner = prop->owner;
  if (!owner || !owner->isValid()) throw qnError(qncInvalidArgument, "property owner");
  if (prop->name.isEmpty()) throw qnError(qncInvalidArgument, "empty property name");
  prop->checkWritable();
  if (find(owner, prop->name)) throw qnError(qncPropNameTaken, static_cast<const char*>(prop->name));
  // Taken before the move, which leaves prop empty, as the list and setModified still need the
  // object.
  qnProp* raw = prop.get();
  // A database owner (DM data, a technology) keeps its properties itself.
  if (qnDatabase* db = static_cast<qnDatabase*>(owner->getDatabase()))
    db->adopt(std::move(prop));
  else
    orphanProps().push_back(std::move(prop));
  owner->getOrMakePropList().append(raw);
  raw->setModified();
}

void qnProp::onDestroy() {
  // The test comes first because getOrMakePropList would create a missing list. When the owner
  // itself is being destroyed, its loop holds an iterator on this list, and remove() then only
  // clears the slot.
  if (owner->getPropList()) owner->getOrMakePropList().remove(this);
  qnObject::onDestroy();  // a hierarchical property's children go with it
}

// The list macro supplies the class, value type and type constant for each property class. Type
// must be the constant the constructor of that class passes on, or find would not recognise its
// own properties.
#define QN_DEFINE_SINGLE_VALUE_PROP(Class, V, Type)                                                                \
  Class* Class::create(qnObject* owner, const qnString& name, V value) {                                           \
    return attach(std::unique_ptr<Class>(new Class(owner, name, value)));                                          \
  }                                                                                                                \
  Class* Class::find(const qnObject* owner, const qnString& name) { return findOfType<Class>(owner, name, Type); } \
  void Class::setValue(V v) {                                                                                      \
    beginChange();                                                                                                 \
    value = v;                                                                                                     \
    endChange();                                                                                                   \
  }                                                                                                                \
  void Class::getValue(qnString& text) const { textOf(text, value); }
QN_SINGLE_VALUE_PROPS(QN_DEFINE_SINGLE_VALUE_PROP)
#undef QN_DEFINE_SINGLE_VALUE_PROP

#define QN_DEFINE_RANGE_PROP(Class, V, Type)                                                                        \
  Class* Class::create(qnObject* owner, const qnString& name, V lower, V value, V upper) {                          \
    checkRange(lower, upper);                                                                                       \
    return attach(std::unique_ptr<Class>(new Class(owner, name, lower, value, upper)));                             \
  }                                                                                                                 \
  Class* Class::find(const qnObject* owner, const qnString& name) { return findOfType<Class>(owner, name, Type); }  \
  void Class::setValue(V v) {                                                                                       \
    beginChange();                                                                                                  \
    value = v;                                                                                                      \
    endChange();                                                                                                    \
  }                                                                                                                 \
  void Class::setBounds(V lowerIn, V upperIn) {                                                                     \
    checkRange(lowerIn, upperIn);                                                                                   \
    beginChange();                                                                                                  \
    lower = lowerIn;                                                                                                \
    upper = upperIn;                                                                                                \
    endChange();                                                                                                    \
  }                                                                                                                 \
  void Class::getValue(qnString& text) const {                                                                      \
    qnString l, v, u;                                                                                               \
    textOf(l, lower);                                                                                               \
    textOf(v, value);                                                                                               \
    textOf(u, upper);                                                                                               \
    text.format("%s %s %s", static_cast<const char*>(l), static_cast<const char*>(v), static_cast<const char*>(u)); \
  }
QN_RANGE_PROPS(QN_DEFINE_RANGE_PROP)
#undef QN_DEFINE_RANGE_PROP

qnStringProp* qnStringProp::create(qnObject* owner, const qnString& name, const qnString& value) {
  return attach(std::unique_ptr<qnStringProp>(new qnStringProp(owner, name, value)));
}

qnStringProp* qnStringProp::find(const qnObject* owner, const qnString& name) {
  qnProp* p = qnProp::find(owner, name);
  return p && p->getType() == qncStringPropType ? static_cast<qnStringProp*>(p) : nullptr;
}

void qnStringProp::setValue(const qnString& v) {
  beginChange();
  value = v;
  endChange();
}

qnEnumProp* qnEnumProp::create(qnObject* owner, const qnString& name, const qnString& value,
                               const qnStringArray& choices) {
  // Checked before the property is built, so an enum property starts with one of its choices. An
  // empty list of choices refuses every value.
  if (!choices.contains(value)) throw qnError(qncInvalidArgument, static_cast<const char*>(value));
  return attach(std::unique_ptr<qnEnumProp>(new qnEnumProp(owner, name, value, choices)));
}

void qnEnumProp::setValue(const qnString& v) {
  // Comes before beginChange, so a refused value throws with no change begun and the old value
  // kept.
  if (!choices.contains(v)) throw qnError(qncInvalidArgument, static_cast<const char*>(v));
  beginChange();
  value = v;
  endChange();
}

qnAppProp* qnAppProp::create(qnObject* owner, const qnString& name, const qnString& appType, const qnByteArray& value) {
  return attach(std::unique_ptr<qnAppProp>(new qnAppProp(owner, name, appType, value)));
}

void qnAppProp::getValue(qnString& text) const {
  static const char hex[] = "0123456789abcdef";
  text = qnString();
  // Two digits for each byte and one place for the terminator: 3 bytes ask for 7.
  text.setSize(bytes.getNumElements() * 2 + 1);
  for (qnByte b : bytes) {
    // The high half goes first: byte 0xa7 gives 10 and then 7, written as "a7".
    text += hex[b >> 4];
    text += hex[b & 15];
  }
}

void qnAppProp::setValue(const qnByteArray& value) {
  beginChange();
  bytes = value;
  endChange();
}

// Holds no value of its own; its children are properties that name it as their owner, so they are
// kept in its property list.
qnHierProp* qnHierProp::create(qnObject* owner, const qnString& name) {
  return attach(std::unique_ptr<qnHierProp>(new qnHierProp(owner, name)));
}

}  // namespace Quillon_4
