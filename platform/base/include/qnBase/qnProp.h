// Properties: named values attached to an object (of a technology or design,
// DM data, or a hierarchical property). Names are unique per owner; creating
// a taken name throws qnError 105. Order: creation order.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnCollection.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

class qnProp : public qnObject {
 public:
  // The property of that name on the object itself (the int is accepted for
  // compatibility and does not widen the search), or null.
  static qnProp* find(const qnObject* owner, const qnString& name, int flags = 0);

  void getName(qnString& out) const { out = name; }
  const qnString& getName() const { return name; }
  qnObject* getOwner() const { return owner; }
  // The value as text: integers "%d", floats and doubles "%g", ranges
  // "lower value upper", booleans "true"/"false", times "%lld" seconds,
  // enumerations their text, application values hexadecimal, hierarchical "".
  virtual void getValue(qnString& text) const = 0;

 protected:
  qnProp(qnUInt4 type, qnObject* owner, const qnString& name);
  void onDestroy() override;
  // Checks the owner may change and the name is free (105), then gives the
  // property to the owner's database and appends it to the owner's list.
  template <class T>
  static T* attach(std::unique_ptr<T> prop);
  static void adopt(std::unique_ptr<qnProp> prop);
  // Before and after a value changes.
  void beginChange() const { checkWritable(); }
  void endChange() const { setModified(); }

 private:
  qnObject* owner;
  qnString name;
};

template <class T>
T* qnProp::attach(std::unique_ptr<T> prop) {
  T* raw = prop.get();
  adopt(std::unique_ptr<qnProp>(prop.release()));
  return raw;
}

// Properties holding one value: class, value type, type number.
#define QN_SINGLE_VALUE_PROPS(X)             \
  X(qnIntProp, int, qncIntPropType)          \
  X(qnFloatProp, float, qncFloatPropType)    \
  X(qnDoubleProp, double, qncDoublePropType) \
  X(qnBooleanProp, bool, qncBooleanPropType) \
  X(qnTimeProp, qnTime, qncTimePropType)

#define QN_DECLARE_SINGLE_VALUE_PROP(Class, V, Type)                                           \
  class Class : public qnProp {                                                                \
   public:                                                                                     \
    static constexpr qnUInt4 typeNumber = Type;                                                \
    static Class* create(qnObject* owner, const qnString& name, V value);                      \
    static Class* find(const qnObject* owner, const qnString& name);                           \
    using qnProp::getValue;                                                                    \
    V getValue() const { return value; }                                                       \
    void setValue(V v);                                                                        \
    void getValue(qnString& text) const override;                                              \
                                                                                               \
   protected:                                                                                  \
    Class(qnObject* owner, const qnString& name, V v) : qnProp(Type, owner, name), value(v) {} \
                                                                                               \
   private:                                                                                    \
    V value;                                                                                   \
  };
QN_SINGLE_VALUE_PROPS(QN_DECLARE_SINGLE_VALUE_PROP)
#undef QN_DECLARE_SINGLE_VALUE_PROP

// Range properties: lower bound, value, upper bound. An upper bound below the
// lower bound throws qnError 151.
#define QN_RANGE_PROPS(X)                              \
  X(qnIntRangeProp, int, qncIntRangePropType)          \
  X(qnFloatRangeProp, float, qncFloatRangePropType)    \
  X(qnDoubleRangeProp, double, qncDoubleRangePropType) \
  X(qnTimeRangeProp, qnTime, qncTimeRangePropType)

#define QN_DECLARE_RANGE_PROP(Class, V, Type)                                               \
  class Class : public qnProp {                                                             \
   public:                                                                                  \
    static constexpr qnUInt4 typeNumber = Type;                                             \
    static Class* create(qnObject* owner, const qnString& name, V lower, V value, V upper); \
    static Class* find(const qnObject* owner, const qnString& name);                        \
    using qnProp::getValue;                                                                 \
    V getValue() const { return value; }                                                    \
    V getLowerBound() const { return lower; }                                               \
    V getUpperBound() const { return upper; }                                               \
    void setValue(V v);                                                                     \
    void setBounds(V lowerIn, V upperIn);                                                   \
    void getValue(qnString& text) const override;                                           \
                                                                                            \
   protected:                                                                               \
    Class(qnObject* owner, const qnString& name, V l, V v, V u)                             \
        : qnProp(Type, owner, name), lower(l), value(v), upper(u) {}                        \
                                                                                            \
   private:                                                                                 \
    V lower;                                                                                \
    V value;                                                                                \
    V upper;                                                                                \
  };
QN_RANGE_PROPS(QN_DECLARE_RANGE_PROP)
#undef QN_DECLARE_RANGE_PROP

class qnStringProp : public qnProp {
 public:
  QN_TYPE_NUMBER(StringProp);
  static qnStringProp* create(qnObject* owner, const qnString& name, const qnString& value);
  static qnStringProp* find(const qnObject* owner, const qnString& name);
  void getValue(qnString& text) const override { text = value; }
  const qnString& getValue() const { return value; }
  void setValue(const qnString& v);

 protected:
  qnStringProp(qnObject* owner, const qnString& name, const qnString& v)
      : qnProp(qncStringPropType, owner, name), value(v) {}

 private:
  qnString value;
};

// A value out of a list of choices.
class qnEnumProp : public qnProp {
 public:
  QN_TYPE_NUMBER(EnumProp);
  static qnEnumProp* create(qnObject* owner, const qnString& name, const qnString& value, const qnStringArray& choices);
  void getValue(qnString& text) const override { text = value; }
  void getChoices(qnStringArray& out) const { out = choices; }
  // A value outside the choices throws qnError 101.
  void setValue(const qnString& v);

 protected:
  qnEnumProp(qnObject* owner, const qnString& name, const qnString& v, const qnStringArray& c)
      : qnProp(qncEnumPropType, owner, name), value(v), choices(c) {}

 private:
  qnString value;
  qnStringArray choices;
};

// Application data: a type name and bytes.
class qnAppProp : public qnProp {
 public:
  QN_TYPE_NUMBER(AppProp);
  static qnAppProp* create(qnObject* owner, const qnString& name, const qnString& appType, const qnByteArray& value);
  void getAppType(qnString& out) const { out = appType; }
  qnUInt4 getSize() const { return bytes.getNumElements(); }
  using qnProp::getValue;
  void getValue(qnByteArray& out) const { out = bytes; }
  void getValue(qnString& text) const override;  // hexadecimal, two digits per byte
  void setValue(const qnByteArray& value);

 protected:
  qnAppProp(qnObject* owner, const qnString& name, const qnString& t, const qnByteArray& v)
      : qnProp(qncAppPropType, owner, name), appType(t), bytes(v) {}

 private:
  qnString appType;
  qnByteArray bytes;
};

// A property whose value is its own properties (made with it as owner).
class qnHierProp : public qnProp {
 public:
  QN_TYPE_NUMBER(HierProp);
  static qnHierProp* create(qnObject* owner, const qnString& name);
  void getValue(qnString& text) const override { text = qnString(); }

 protected:
  qnHierProp(qnObject* owner, const qnString& name) : qnProp(qncHierPropType, owner, name) {}
};

}  // namespace Quillon_4
