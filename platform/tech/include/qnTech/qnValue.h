// Values: the content of constraints, parameters, layer current densities
// and technology values, as objects of a technology or design. A value has at
// most one holder (a constraint, a parameter, a layer, a value array, an
// antenna ratio array); giving a held value to a second holder throws
// qnError 101. Destroying a value takes it out of its holder; destroying a
// holder destroys what it holds.
#pragma once

#include <memory>

#include "qnBase/qnObject.h"
#include "qnTech/qnLookupTbl.h"

namespace Quillon_4 {

class qnValue;

typedef qn1DLookupTbl<int, int> qnInt1DTbl;
typedef qn1DLookupTbl<float, float> qnFlt1DTbl;
typedef qn1DLookupTbl<int, float> qnIntFltTbl;
typedef qn1DLookupTbl<long long, float> qnAntennaDiodeTbl;
typedef qn1DLookupTbl<int, qnDualIntArray> qnIntDualIntArrayTbl;
typedef qn1DLookupTbl<int, qnIntRangeArray> qnIntRangeArray1DTbl;
typedef qn2DLookupTbl<int, int, int> qnInt2DTbl;
typedef qn2DLookupTbl<float, float, float> qnFlt2DTbl;
typedef qn2DLookupTbl<float, int, float> qnFltIntFltTbl;
typedef qn2DLookupTbl<int, int, qnIntRangeArray> qnIntRangeArray2DTbl;

// Held values of a value array; null elements are allowed.
class qnValueArray : public qnArray<qnValue*> {
 public:
  using qnArray<qnValue*>::qnArray;
  qnValueArray() = default;
};

// What holds values: one value per slot.
class qnValueHolder {
 public:
  // The value leaves its slot (it is being destroyed or replaced).
  virtual void releaseValue(qnValue* value) = 0;

 protected:
  ~qnValueHolder() = default;
};

class qnValue : public qnObject {
 public:
  bool isOwned() const { return holder != nullptr; }
  // An unowned copy in the same database (held values are copied too).
  qnValue* copy() const;
  // Same class and equal content.
  bool isEqual(const qnValue* other) const;

  // For the holders of the layer: take the value into `slot` of `holder`
  // (qnError 101 when another holder has it, 106 when it lives in another
  // database than `database`), and let it go again.
  void attach(qnValueHolder* holder, qnObject* holderObject, qnUInt4 slot, const qnObject* database);
  void detach() {
    holder = nullptr;
    holderObject = nullptr;
    slot = 0;
  }
  qnObject* getHolderObject() const { return holderObject; }
  qnUInt4 getHolderSlot() const { return slot; }

  // For holders: puts v into the holder's `place` (its slot `slot`). v must be
  // valid, unowned or there already, and of the holder's database; the value
  // it replaces is destroyed. Null empties the slot when `allowNull`.
  static void replace(qnValue*& place, qnValue* v, qnValueHolder* holder, qnObject* holderObject, qnUInt4 slot,
                      bool allowNull = false);
  // Empties a holder's slot, destroying its value.
  static void drop(qnValue*& place);
  // For values that hold values: every non-null one of `values` may join
  // `holder` (valid, unowned or held by `holder` already, of its database,
  // given once, not holding `holder`); qnError 101 or 106 before any joins.
  static void checkJoin(const qnValue* holder, qnValue* const* values, qnUInt4 n);
  // Equal content, or both null.
  static bool sameValue(const qnValue* a, const qnValue* b);

 protected:
  qnValue(qnUInt4 type, qnDatabase* database) : qnObject(type, database) {}
  // The database of a new value: a technology or design that may change
  // (qnError 101 for anything else, its read-only error when open 'r').
  static qnDatabase* databaseFor(qnObject* database);
  // Adopts a new value and marks its database changed.
  template <class T>
  static T* add(T* value) {
    T* raw = value->getOwnerDatabase()->adopt(std::unique_ptr<T>(value));
    raw->changed();
    return raw;
  }
  void onDestroy() override;
  void changing() const { checkWritable(); }
  void changed() const { setModified(); }

  virtual qnValue* makeCopy() const = 0;
  virtual bool sameContent(const qnValue& other) const = 0;
  // Held values of values that hold values.
  virtual void destroyHeld() {}

 private:
  friend struct qnTechArchive;
  qnValueHolder* holder = nullptr;
  qnObject* holderObject = nullptr;
  qnUInt4 slot = 0;
};

// A value of one content type, read with get and written with set.
template <class Self, class T, qnUInt4 Type>
class qnContentValue : public qnValue {
 public:
  typedef T Content;
  static constexpr qnUInt4 objectType = Type;
  static constexpr qnUInt4 typeNumber = Type;
  static Self* create(qnObject* database, const T& content) { return add(new Self(databaseFor(database), content)); }
  const T& get() const { return content; }
  void get(T& out) const { out = content; }
  void set(const T& v) {
    changing();
    content = v;
    changed();
  }

 protected:
  qnContentValue(qnDatabase* db, const T& v) : qnValue(Type, db), content(v) {}
  qnValue* makeCopy() const override {
    return create(const_cast<qnObject*>(static_cast<const qnObject*>(getOwnerDatabase())), content);
  }
  bool sameContent(const qnValue& o) const override { return content == static_cast<const Self&>(o).content; }

 private:
  friend struct qnTechArchive;
  T content{};
};

// Class, content type, object type.
#define QN_CONTENT_VALUES(X)                                                         \
  X(qnBooleanValue, bool, qncBooleanValueType)                                       \
  X(qnIntValue, int, qncIntValueType)                                                \
  X(qnFltValue, float, qncFltValueType)                                              \
  X(qnLayerArrayValue, qnLayerArray, qncLayerArrayValueType)                         \
  X(qnInt1DTblValue, qnInt1DTbl, qncInt1DTblValueType)                               \
  X(qnFlt1DTblValue, qnFlt1DTbl, qncFlt1DTblValueType)                               \
  X(qnInt2DTblValue, qnInt2DTbl, qncInt2DTblValueType)                               \
  X(qnFlt2DTblValue, qnFlt2DTbl, qncFlt2DTblValueType)                               \
  X(qnIntFltTblValue, qnIntFltTbl, qncIntFltTblValueType)                            \
  X(qnFltIntFltTblValue, qnFltIntFltTbl, qncFltIntFltTblValueType)                   \
  X(qnBoxArrayValue, qnBoxArray, qncBoxArrayValueType)                               \
  X(qnLayerValue, qnUInt4, qncLayerValueType)                                        \
  X(qnUInt8Value, qnUInt8, qncUInt8ValueType)                                        \
  X(qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl, qncIntDualIntArrayTblValueType) \
  X(qnIntRangeValue, qnIntRange, qncIntRangeValueType)                               \
  X(qnUInt8RangeValue, qnUInt8Range, qncUInt8RangeValueType)                         \
  X(qnPurposeValue, qnUInt4, qncPurposeValueType)                                    \
  X(qnStringValue, qnString, qncStringValueType)                                     \
  X(qnIntRangeArrayValue, qnIntRangeArray, qncIntRangeArrayValueType)                \
  X(qnIntRangeArray1DTblValue, qnIntRangeArray1DTbl, qncIntRangeArray1DTblValueType) \
  X(qnIntRangeArray2DTblValue, qnIntRangeArray2DTbl, qncIntRangeArray2DTblValueType)

#define QN_DECLARE_CONTENT_VALUE(Class, T, Type)                                 \
  class Class : public qnContentValue<Class, T, Type> {                          \
   private:                                                                      \
    friend class qnContentValue<Class, T, Type>;                                 \
    friend struct qnTechArchive;                                                 \
    Class(qnDatabase* db, const T& v) : qnContentValue<Class, T, Type>(db, v) {} \
  };
QN_CONTENT_VALUES(QN_DECLARE_CONTENT_VALUE)
#undef QN_DECLARE_CONTENT_VALUE

// Two integers.
class qnDualIntValue : public qnContentValue<qnDualIntValue, qnDualInt, qncDualIntValueType> {
 public:
  QN_TYPE_NUMBER(DualIntValue);
  using qnContentValue::create;
  static qnDualIntValue* create(qnObject* database, int first, int second) {
    return create(database, qnDualInt(first, second));
  }
  int getFirst() const { return get().getFirst(); }
  int getSecond() const { return get().getSecond(); }
  void set(int first, int second) { qnContentValue::set(qnDualInt(first, second)); }
  using qnContentValue::set;

 private:
  friend class qnContentValue<qnDualIntValue, qnDualInt, qncDualIntValueType>;
  friend struct qnTechArchive;
  qnDualIntValue(qnDatabase* db, const qnDualInt& v) : qnContentValue(db, v) {}
};

// Two integer tables.
class qnDualInt1DTblValue : public qnValue {
 public:
  QN_TYPE_NUMBER(DualInt1DTblValue);
  static qnDualInt1DTblValue* create(qnObject* database, const qnInt1DTbl& first, const qnInt1DTbl& second);
  void getFirst(qnInt1DTbl& out) const { out = first; }
  void getSecond(qnInt1DTbl& out) const { out = second; }
  void set(const qnInt1DTbl& first, const qnInt1DTbl& second);

 protected:
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;

 private:
  friend struct qnTechArchive;
  explicit qnDualInt1DTblValue(qnDatabase* db) : qnValue(qncDualInt1DTblValueType, db) {}
  qnInt1DTbl first;
  qnInt1DTbl second;
};

// Values that hold values: each non-null element must be unowned (or held by
// this value already) and live in the same database; set destroys the old
// elements that the new content does not hold.
class qnValueArrayValue : public qnValue, private qnValueHolder {
 public:
  QN_TYPE_NUMBER(ValueArrayValue);
  static qnValueArrayValue* create(qnObject* database, const qnValueArray& values);
  void get(qnValueArray& out) const { out = elements; }
  void set(const qnValueArray& values);

 protected:
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;
  void destroyHeld() override;

 private:
  friend struct qnTechArchive;
  explicit qnValueArrayValue(qnDatabase* db) : qnValue(qncValueArrayValueType, db) {}
  void releaseValue(qnValue* value) override;
  void take(const qnValueArray& values);
  qnValueArray elements;
};

class qnAntennaRatioValue : public qnValue {
 public:
  QN_TYPE_NUMBER(AntennaRatioValue);
  static qnAntennaRatioValue* create(qnObject* database, bool isSide, float gate, const qnAntennaDiodeTbl& diode);
  bool isSide() const { return side; }
  float getGate() const { return gate; }
  void getDiode(qnAntennaDiodeTbl& out) const { out = diode; }
  void setSide(bool v);
  void setGate(float v);
  void setDiode(const qnAntennaDiodeTbl& v);

 protected:
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;

 private:
  friend struct qnTechArchive;
  explicit qnAntennaRatioValue(qnDatabase* db) : qnValue(qncAntennaRatioValueType, db) {}
  bool side = false;
  float gate = 0;
  qnAntennaDiodeTbl diode;
};

// One antenna ratio value per antenna model; empty models are null.
class qnAntennaRatioArrayValue : public qnValue, private qnValueHolder {
 public:
  QN_TYPE_NUMBER(AntennaRatioArrayValue);
  static constexpr qnUInt4 numModels = 4;
  static qnAntennaRatioArrayValue* create(qnObject* database, qnAntennaRatioValue* oxide1,
                                          qnAntennaRatioValue* oxide2 = nullptr, qnAntennaRatioValue* oxide3 = nullptr,
                                          qnAntennaRatioValue* oxide4 = nullptr);
  qnAntennaRatioValue* get(qnAntennaModel model) const;
  void set(qnAntennaModel model, qnAntennaRatioValue* value);

 protected:
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;
  void destroyHeld() override;

 private:
  friend struct qnTechArchive;
  explicit qnAntennaRatioArrayValue(qnDatabase* db) : qnValue(qncAntennaRatioArrayValueType, db) {}
  void releaseValue(qnValue* value) override;
  qnAntennaRatioValue* models[numModels] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace Quillon_4
