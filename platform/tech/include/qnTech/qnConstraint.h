// Constraints and their parameters. A constraint lives in the database of its
// value (a technology or a design), holds that value and an ordered list of
// parameters, and belongs to any number of constraint groups.
#pragma once

#include <vector>

#include "qnBase/qnCollection.h"
#include "qnTech/qnConstraintDef.h"
#include "qnTech/qnValue.h"

namespace Quillon_4 {

class qnConstraint;
class qnConstraintGroup;
class qnConstraintGroupMem;
class qnConstraintInGroupCollection;

// A parameter: a definition and a value, owned by one constraint's list or
// by nobody.
class qnConstraintParam : public qnObject, private qnValueHolder {
 public:
  QN_TYPE_NUMBER(ConstraintParam);
  // Lives in the value's database; the value must be unowned.
  static qnConstraintParam* create(const qnConstraintParamDef* def, qnValue* value);

  qnConstraintParamDef* getDef() const { return def; }
  qnValue* getValue() const { return value; }
  // The old value is destroyed.
  void setValue(qnValue* v);
  // In a constraint's parameter list.
  bool isOwned() const { return owner != nullptr; }
  qnConstraint* getConstraint() const { return owner; }
  // An unowned parameter with a copy of the value.
  qnConstraintParam* copy() const;

 protected:
  void onDestroy() override;

 private:
  friend class qnConstraint;
  friend struct qnTechArchive;
  friend struct qnParamList;
  explicit qnConstraintParam(qnDatabase* db) : qnObject(qncConstraintParamType, db) {}
  void releaseValue(qnValue* v) override;

  qnConstraintParamDef* def = nullptr;
  qnValue* value = nullptr;
  qnConstraint* owner = nullptr;
  qnUInt4 position = 0;  // index in the owner's list
};

class qnConstraintParamArray : public qnArray<qnConstraintParam*> {
 public:
  using qnArray<qnConstraintParam*>::qnArray;
  qnConstraintParamArray() = default;
};

class qnConstraint : public qnObject, private qnValueHolder {
 public:
  qnConstraintDef* getDef() const { return def; }
  qnValue* getValue() const { return value; }
  // The old value is destroyed; the new one must be unowned and of the same
  // database.
  void setValue(qnValue* v);
  bool isHard() const { return hard; }
  void setHard(bool h);

  bool hasParams() const { return !params.empty(); }
  // A copy of the ordered list.
  void getParams(qnConstraintParamArray& out) const;
  // Replaces the list; parameters no longer listed are destroyed. Each one
  // must be unowned or in this list already, and of the same database.
  void setParams(const qnConstraintParamArray& list);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  void setName(const qnString& n);
  // The identifier: empty, since none is ever set.
  void getID(qnString& out) const;
  qnString getID() const;
  const qnString& getDescription() const { return description; }
  void getDescription(qnString& out) const { out = description; }
  void setDescription(const qnString& d);

  // The groups this constraint is a member of (the memberships).
  const std::vector<qnConstraintGroupMem*>& getMemberships() const { return memberships; }

 protected:
  qnConstraint(qnUInt4 type, qnDatabase* db) : qnObject(type, db) {}
  // Checks and takes the definition, value, hardness, parameters and name of
  // a new constraint, then adopts it.
  template <class T>
  static T* finish(T* c, qnConstraintDef* def, qnValue* value, bool hard, const qnConstraintParamArray* params,
                   const qnString& name);
  static qnDatabase* databaseFor(qnValue* value);
  void onDestroy() override;
  void changing() const { checkWritable(); }
  void changed() const { setModified(); }

 private:
  friend class qnConstraintGroup;
  friend class qnConstraintGroupMem;
  friend class qnConstraintParam;
  friend struct qnTechArchive;
  friend struct qnConstraintTraversal;
  void releaseValue(qnValue* v) override;
  void takeParams(const qnConstraintParamArray* list);

  qnConstraintDef* def = nullptr;
  qnValue* value = nullptr;
  bool hard = true;
  qnString name;
  qnString description;
  std::vector<qnConstraintParam*> params;
  std::vector<qnConstraintGroupMem*> memberships;
  mutable qnUInt8 visitMark = 0;  // traversals count each constraint once
};

// A constraint on one layer (and a purpose, 0xFFFFFFFF when none).
class qnLayerConstraint : public qnConstraint {
 public:
  QN_TYPE_NUMBER(LayerConstraint);
  static constexpr qnUInt4 noPurpose = 0xFFFFFFFFu;

  static qnLayerConstraint* create(qnUInt4 layer, const qnLayerConstraintDef* def, qnValue* value, bool hard = true,
                                   const qnConstraintParamArray* params = nullptr, const qnString& name = qnString());
  static qnLayerConstraint* create(qnUInt4 layer, const qnLayerConstraintDef* def, qnValue* value, bool hard,
                                   const qnConstraintParamArray& params, const qnString& name = qnString()) {
    return create(layer, def, value, hard, &params, name);
  }
  static qnLayerConstraint* create(qnUInt4 layer, qnUInt4 purpose, const qnLayerConstraintDef* def, qnValue* value,
                                   bool hard, const qnConstraintParamArray* params = nullptr);

  // Among the constraints of `def` on `layer` that the group's traversal
  // reaches: the first whose hardness is hard != 0, else the first of the
  // other hardness, else null.
  static qnLayerConstraint* find(const qnConstraintGroup* group, qnUInt4 layer, const qnLayerConstraintDef* def,
                                 int hard);
  // All of them, in traversal order.
  static qnConstraintInGroupCollection getConstraints(const qnConstraintGroup* group, qnUInt4 layer,
                                                      const qnLayerConstraintDef* def);

  qnUInt4 getLayer() const { return layer; }
  qnUInt4 getPurpose() const { return purpose; }
  qnLayerConstraintDef* getDef() const { return static_cast<qnLayerConstraintDef*>(qnConstraint::getDef()); }

 private:
  friend struct qnTechArchive;
  explicit qnLayerConstraint(qnDatabase* db) : qnConstraint(qncLayerConstraintType, db) {}
  qnUInt4 layer = 0;
  qnUInt4 purpose = noPurpose;
};

// A constraint on an ordered pair of layers.
class qnLayerPairConstraint : public qnConstraint {
 public:
  QN_TYPE_NUMBER(LayerPairConstraint);
  static qnLayerPairConstraint* create(qnUInt4 layer1, qnUInt4 layer2, const qnLayerPairConstraintDef* def,
                                       qnValue* value, bool hard = true, const qnConstraintParamArray* params = nullptr,
                                       const qnString& name = qnString());
  static qnLayerPairConstraint* create(qnUInt4 layer1, qnUInt4 layer2, const qnLayerPairConstraintDef* def,
                                       qnValue* value, bool hard, const qnConstraintParamArray& params,
                                       const qnString& name = qnString()) {
    return create(layer1, layer2, def, value, hard, &params, name);
  }
  static qnLayerPairConstraint* find(const qnConstraintGroup* group, qnUInt4 layer1, qnUInt4 layer2,
                                     const qnLayerPairConstraintDef* def, int hard);
  static qnConstraintInGroupCollection getConstraints(const qnConstraintGroup* group, qnUInt4 layer1, qnUInt4 layer2,
                                                      const qnLayerPairConstraintDef* def);

  qnUInt4 getLayer1() const { return layer1; }
  qnUInt4 getLayer2() const { return layer2; }
  qnLayerPairConstraintDef* getDef() const { return static_cast<qnLayerPairConstraintDef*>(qnConstraint::getDef()); }

 private:
  friend struct qnTechArchive;
  explicit qnLayerPairConstraint(qnDatabase* db) : qnConstraint(qncLayerPairConstraintType, db) {}
  qnUInt4 layer1 = 0;
  qnUInt4 layer2 = 0;
};

// A constraint of the technology (or design) as a whole.
class qnSimpleConstraint : public qnConstraint {
 public:
  QN_TYPE_NUMBER(SimpleConstraint);
  static qnSimpleConstraint* create(const qnSimpleConstraintDef* def, qnValue* value, bool hard = true,
                                    const qnConstraintParamArray* params = nullptr, const qnString& name = qnString());
  static qnSimpleConstraint* create(const qnSimpleConstraintDef* def, qnValue* value, bool hard,
                                    const qnConstraintParamArray& params, const qnString& name = qnString()) {
    return create(def, value, hard, &params, name);
  }
  static qnSimpleConstraint* find(const qnConstraintGroup* group, const qnSimpleConstraintDef* def, int hard);

  qnSimpleConstraintDef* getDef() const { return static_cast<qnSimpleConstraintDef*>(qnConstraint::getDef()); }

 private:
  friend struct qnTechArchive;
  explicit qnSimpleConstraint(qnDatabase* db) : qnConstraint(qncSimpleConstraintType, db) {}
};

// A constraint on a list of layers.
class qnLayerArrayConstraint : public qnConstraint {
 public:
  QN_TYPE_NUMBER(LayerArrayConstraint);
  static qnLayerArrayConstraint* create(const qnLayerArray& layers, const qnLayerArrayConstraintDef* def,
                                        qnValue* value, bool hard = true,
                                        const qnConstraintParamArray* params = nullptr,
                                        const qnString& name = qnString());

  void getLayers(qnLayerArray& out) const { out = layers; }
  const qnLayerArray& getLayers() const { return layers; }
  qnLayerArrayConstraintDef* getDef() const { return static_cast<qnLayerArrayConstraintDef*>(qnConstraint::getDef()); }

 private:
  friend struct qnTechArchive;
  explicit qnLayerArrayConstraint(qnDatabase* db) : qnConstraint(qncLayerArrayConstraintType, db) {}
  qnLayerArray layers;
};

}  // namespace Quillon_4
