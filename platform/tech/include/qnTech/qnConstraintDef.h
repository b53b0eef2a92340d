// Definitions of the constraint system: the constraint kinds (layer,
// layer-pair, simple, layer-array), the constraint parameter kinds, the
// constraint group kinds and the derived-layer operations and parameters.
// Definitions are process-wide objects, made on first use and never
// destroyed. The kinds, their numbers and names are one table
// (qn*ConstraintDefs.inc, qnConstraintParamDefs.inc): a name is its
// enumerator without "qnc" and with a lower-case first letter.
#pragma once

#include <vector>

#include "qnBase/qnObject.h"
#include "qnBase/qnString.h"
#include "qnBase/qnTypes.h"
#include "qnTech/qnTechEnums.h"

namespace Quillon_4 {

// A set of values kept in ascending order of their numbers.
template <class T>
class qnSubset {
 public:
  qnSubset() = default;
  qnSubset(std::initializer_list<T> values) {
    for (const T& v : values) add(v);
  }
  // False when the value was there already.
  bool add(T v) {
    auto it = items.begin();
    while (it != items.end() && qnUInt4(*it) < qnUInt4(v)) ++it;
    if (it != items.end() && qnUInt4(*it) == qnUInt4(v)) return false;
    items.insert(it, v);
    return true;
  }
  bool remove(T v) {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (qnUInt4(*it) == qnUInt4(v)) {
        items.erase(it);
        return true;
      }
    return false;
  }
  bool includes(T v) const {
    for (const T& x : items)
      if (qnUInt4(x) == qnUInt4(v)) return true;
    return false;
  }
  qnUInt4 getNumElements() const { return qnUInt4(items.size()); }
  bool isEmpty() const { return items.empty(); }
  T operator[](qnUInt4 i) const { return items[i]; }
  T get(qnUInt4 i) const { return items.at(i); }
  bool operator==(const qnSubset& o) const {
    if (items.size() != o.items.size()) return false;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (qnUInt4(items[i]) != qnUInt4(o.items[i])) return false;
    return true;
  }

 private:
  std::vector<T> items;
};

typedef qnSubset<qnType> qnTypeSubset;
typedef qnSubset<qnDBType> qnDBTypeSubset;

// The kinds as enumerations: qnc<Name> = number.
enum qnLayerConstraintTypeEnum : qnUInt4 {
#define QN_LAYER_CONSTRAINT_DEF(n, Name, ...) qnc##Name = n,
#include "qnTech/qnLayerConstraintDefs.inc"
#undef QN_LAYER_CONSTRAINT_DEF
};
enum qnLayerPairConstraintTypeEnum : qnUInt4 {
#define QN_LAYER_PAIR_CONSTRAINT_DEF(n, Name, ...) qnc##Name = n,
#include "qnTech/qnLayerPairConstraintDefs.inc"
#undef QN_LAYER_PAIR_CONSTRAINT_DEF
};
enum qnSimpleConstraintTypeEnum : qnUInt4 {
#define QN_SIMPLE_CONSTRAINT_DEF(n, Name, ...) qnc##Name = n,
#include "qnTech/qnSimpleConstraintDefs.inc"
#undef QN_SIMPLE_CONSTRAINT_DEF
};
enum qnLayerArrayConstraintTypeEnum : qnUInt4 {
#define QN_LAYER_ARRAY_CONSTRAINT_DEF(n, Name, ...) qnc##Name = n,
#include "qnTech/qnLayerArrayConstraintDefs.inc"
#undef QN_LAYER_ARRAY_CONSTRAINT_DEF
};
enum qnConstraintParamTypeEnum : qnUInt4 {
#define QN_CONSTRAINT_PARAM_DEF(n, Name, ValueType) qnc##Name = n,
#include "qnTech/qnConstraintParamDefs.inc"
#undef QN_CONSTRAINT_PARAM_DEF
};

// The reserved constraint group definitions.
enum qnConstraintGroupDefTypeEnum : qnUInt4 {
  qncFoundryConstraintGroupDefType = 0,
  qncDefaultConstraintGroupDefType = 1,
  qncUserDefinedConstraintGroupDefType = 2,
  qncOwnConstraintGroupDefType = 3,
  qncTaperConstraintGroupDefType = 4
};

// The wrappers of the kinds: the number and the definition's name. A number
// outside the kinds has the empty name.
template <class E, qnUInt4 Kind>
class qnConstraintKind {
 public:
  qnConstraintKind(qnUInt4 n = 0) : value(n) {}
  operator E() const { return static_cast<E>(value); }
  const qnString& getName() const { return getName(value); }
  static const qnString& getName(qnUInt4 n);

 private:
  qnUInt4 value;
};

typedef qnConstraintKind<qnLayerConstraintTypeEnum, qncLayerConstraintDefType> qnLayerConstraintType;
typedef qnConstraintKind<qnLayerPairConstraintTypeEnum, qncLayerPairConstraintDefType> qnLayerPairConstraintType;
typedef qnConstraintKind<qnSimpleConstraintTypeEnum, qncSimpleConstraintDefType> qnSimpleConstraintType;
typedef qnConstraintKind<qnLayerArrayConstraintTypeEnum, qncLayerArrayConstraintDefType> qnLayerArrayConstraintType;
typedef qnConstraintKind<qnConstraintParamTypeEnum, qncConstraintParamDefType> qnConstraintParamType;

// A definition: process-wide, never destroyed, outside every database.
class qnDefinition : public qnObject {
 public:
  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  // The kind's number (for created definitions, their number in this process).
  qnUInt4 getNumber() const { return number; }

 protected:
  qnDefinition(qnUInt4 type, qnUInt4 numberIn, const qnString& nameIn)
      : qnObject(type, nullptr), number(numberIn), name(nameIn) {}

 private:
  qnUInt4 number;
  qnString name;
};

class qnConstraintDef : public qnDefinition {
 public:
  // By name: the layer, then the layer-pair, the simple and the layer-array
  // kinds; null when none has it.
  static qnConstraintDef* find(const qnString& name);

  // The value classes the kind is read with (every value class for the kinds
  // without a list), the object kinds it applies to and the databases it may
  // live in. None of them is enforced.
  const qnTypeSubset& getValueTypes() const { return valueTypes; }
  void getValueTypes(qnTypeSubset& out) const { out = valueTypes; }
  const qnTypeSubset& getObjectTypes() const { return objectTypes; }
  void getObjectTypes(qnTypeSubset& out) const { out = objectTypes; }
  const qnDBTypeSubset& getDatabaseTypes() const { return dbTypes; }
  void getDatabaseTypes(qnDBTypeSubset& out) const { out = dbTypes; }

 protected:
  qnConstraintDef(qnUInt4 type, qnUInt4 number, const qnString& name, const qnTypeSubset& values,
                  const qnTypeSubset& objects);

 private:
  friend struct qnConstraintDefTable;
  qnTypeSubset valueTypes;
  qnTypeSubset objectTypes;
  qnDBTypeSubset dbTypes;
};

class qnLayerConstraintDef : public qnConstraintDef {
 public:
  QN_TYPE_NUMBER(LayerConstraintDef);
  // Kinds 0-199; null beyond.
  static qnLayerConstraintDef* get(qnUInt4 type);
  qnLayerConstraintType getConstraintType() const { return getNumber(); }

 private:
  friend struct qnConstraintDefTable;
  using qnConstraintDef::qnConstraintDef;
};

class qnLayerPairConstraintDef : public qnConstraintDef {
 public:
  QN_TYPE_NUMBER(LayerPairConstraintDef);
  // Kinds 0-49; null beyond.
  static qnLayerPairConstraintDef* get(qnUInt4 type);
  qnLayerPairConstraintType getConstraintType() const { return getNumber(); }
  // The two layers of a constraint of these kinds are ordered.
  bool isSymmetric() const { return false; }

 private:
  friend struct qnConstraintDefTable;
  using qnConstraintDef::qnConstraintDef;
};

class qnSimpleConstraintDef : public qnConstraintDef {
 public:
  QN_TYPE_NUMBER(SimpleConstraintDef);
  // Kinds 0-49; null beyond.
  static qnSimpleConstraintDef* get(qnUInt4 type);
  qnSimpleConstraintType getConstraintType() const { return getNumber(); }

 private:
  friend struct qnConstraintDefTable;
  using qnConstraintDef::qnConstraintDef;
};

class qnLayerArrayConstraintDef : public qnConstraintDef {
 public:
  QN_TYPE_NUMBER(LayerArrayConstraintDef);
  // Kinds 0-9; null beyond.
  static qnLayerArrayConstraintDef* get(qnUInt4 type);
  qnLayerArrayConstraintType getConstraintType() const { return getNumber(); }
  // Any number of layers.
  qnUInt4 getNumLayers() const { return 0; }

 private:
  friend struct qnConstraintDefTable;
  using qnConstraintDef::qnConstraintDef;
};

class qnConstraintParamDef : public qnDefinition {
 public:
  QN_TYPE_NUMBER(ConstraintParamDef);
  static constexpr qnUInt4 firstCreatedNumber = 1000;

  // Built-in kinds 0-199, created ones from 1000 in creation order; null
  // for any other number.
  static qnConstraintParamDef* get(qnUInt4 type);
  static qnConstraintParamDef* find(const qnString& name);
  // A new definition; a taken name throws qnTechError 3003.
  static qnConstraintParamDef* create(const qnString& name, qnType valueType);

  qnType getValueType() const { return valueType; }
  bool isBuiltIn() const { return getNumber() < firstCreatedNumber; }

 private:
  friend struct qnConstraintDefTable;
  qnConstraintParamDef(qnUInt4 number, const qnString& name, qnType valueTypeIn)
      : qnDefinition(qncConstraintParamDefType, number, name), valueType(valueTypeIn) {}
  qnType valueType;
};

class qnConstraintGroupDef : public qnDefinition {
 public:
  QN_TYPE_NUMBER(ConstraintGroupDef);
  static constexpr qnUInt4 firstCreatedNumber = 100;

  // Built-in 0 "foundry", 1 "default", 2 "qnUserDefined", 3 "own", 4 "taper";
  // created ones from 100 in creation order.
  static qnConstraintGroupDef* get(qnUInt4 number);
  static qnConstraintGroupDef* find(const qnString& name);
  // A taken name throws qnTechError 3003. The managed types, database types
  // and flags are stored and returned, not enforced.
  static qnConstraintGroupDef* create(const qnString& name, const qnTypeSubset& managedTypes,
                                      const qnDBTypeSubset& dbTypes, int flags = 0);

  const qnTypeSubset& getManagedTypes() const { return managedTypes; }
  void getManagedTypes(qnTypeSubset& out) const { out = managedTypes; }
  const qnDBTypeSubset& getDatabaseTypes() const { return dbTypes; }
  void getDatabaseTypes(qnDBTypeSubset& out) const { out = dbTypes; }
  int getFlags() const { return flags; }
  bool isBuiltIn() const { return getNumber() < firstCreatedNumber; }

 private:
  friend struct qnConstraintDefTable;
  qnConstraintGroupDef(qnUInt4 number, const qnString& name, const qnTypeSubset& managed, const qnDBTypeSubset& dbs,
                       int flagsIn)
      : qnDefinition(qncConstraintGroupDefType, number, name), managedTypes(managed), dbTypes(dbs), flags(flagsIn) {}
  qnTypeSubset managedTypes;
  qnDBTypeSubset dbTypes;
  int flags;
};

// One definition per derived-layer operation (0-15), named like the operation.
class qnDerivedLayerDef : public qnDefinition {
 public:
  QN_TYPE_NUMBER(DerivedLayerDef);
  static qnDerivedLayerDef* get(qnUInt4 operation);
  qnUInt4 getNumLayers() const { return 2; }
  qnLayerOp getOperation() const { return getNumber(); }

 private:
  friend struct qnConstraintDefTable;
  using qnDefinition::qnDefinition;
};

// Parameters of derived layers are defined by name, numbered in creation order.
class qnDerivedLayerParamDef : public qnDefinition {
 public:
  QN_TYPE_NUMBER(DerivedLayerParamDef);
  static qnDerivedLayerParamDef* get(qnUInt4 number);
  static qnDerivedLayerParamDef* find(const qnString& name);
  // A taken name throws qnTechError 3003.
  static qnDerivedLayerParamDef* create(const qnString& name, qnType valueType);
  qnType getValueType() const { return valueType; }

 private:
  friend struct qnConstraintDefTable;
  qnDerivedLayerParamDef(qnUInt4 number, const qnString& name, qnType valueTypeIn)
      : qnDefinition(qncDerivedLayerParamDefType, number, name), valueType(valueTypeIn) {}
  qnType valueType;
};

}  // namespace Quillon_4
