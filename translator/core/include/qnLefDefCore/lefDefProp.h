// Property definitions of PROPERTYDEFINITIONS sections: the owner kinds, the
// five definition classes and the registry a translator keeps them in.
#pragma once

#include <memory>

#include "qnBase.h"

namespace qnLefDef {

// The fixed underlying type keeps any number a valid value of the type.
enum LefDefObjectTypeEnum : int {
  cLibraryObjectType = 0,
  cDesignObjectType = 1,
  cMacroObjectType = 2,
  cViaObjectType = 3,
  cViaRuleObjectType = 4,
  cNonDefaultRuleObjectType = 5,
  cComponentObjectType = 6,
  cComponentPinObjectType = 7,
  cPinObjectType = 8,
  cNetObjectType = 9,
  cSpecialNetObjectType = 10,
  cRowObjectType = 11,
  cTrackObjectType = 12,
  cRegionObjectType = 13,
  cGroupObjectType = 14,
  cLayerObjectType = 15
};

// The owner kind of a definition: a number in and out, with its keyword.
class LefDefObjectType {
 public:
  static constexpr int cNumTypes = 16;
  // The keyword of each kind, indexed by its value.
  static constexpr const char* names[cNumTypes] = {
      "LIBRARY", "DESIGN", "MACRO",      "VIA", "VIARULE", "NONDEFAULTRULE", "COMPONENT", "COMPONENTPIN",
      "PIN",     "NET",    "SPECIALNET", "ROW", "TRACK",   "REGION",         "GROUP",     "LAYER"};

  LefDefObjectType(LefDefObjectTypeEnum v = cLibraryObjectType) : value(v) {}
  LefDefObjectType(int v) : value(static_cast<LefDefObjectTypeEnum>(v)) {}
  operator LefDefObjectTypeEnum() const { return value; }
  LefDefObjectTypeEnum getValue() const { return value; }
  bool isValid() const { return value >= 0 && value < cNumTypes; }
  // "" for a number outside the kinds.
  const char* getName() const { return isValid() ? names[value] : ""; }

 private:
  LefDefObjectTypeEnum value;
};

// The value kind of a definition, one subclass each.
enum LefDefPropKind : unsigned {
  cIntPropKind = 0,
  cIntRangePropKind = 1,
  cRealPropKind = 2,
  cRealRangePropKind = 3,
  cStringPropKind = 4
};

// One definition. Name and owner kind stay as they were when the definition
// joined a registry: the registry's index is keyed by them.
class LefDefProp {
 public:
  LefDefProp(const Quillon_4::qnString& name, LefDefObjectType objectType) : name(name), objectType(objectType) {}
  LefDefProp(const LefDefProp&) = delete;
  LefDefProp& operator=(const LefDefProp&) = delete;
  virtual ~LefDefProp();

  LefDefProp* next = nullptr;  // the next definition of the registry's list
  Quillon_4::qnString name;    // compared case-sensitively
  LefDefObjectType objectType;
  unsigned kind = cIntPropKind;  // set by the subclass
};

class LefDefIntProp : public LefDefProp {
 public:
  LefDefIntProp(const Quillon_4::qnString& name, LefDefObjectType objectType, int value);
  ~LefDefIntProp() override;

  int value;
};

// Constructed with the bounds first and the value last.
class LefDefIntRangeProp : public LefDefProp {
 public:
  LefDefIntRangeProp(const Quillon_4::qnString& name, LefDefObjectType objectType, int lower, int upper, int value);
  ~LefDefIntRangeProp() override;

  int value;
  int lower;
  int upper;
};

class LefDefRealProp : public LefDefProp {
 public:
  LefDefRealProp(const Quillon_4::qnString& name, LefDefObjectType objectType, double value);
  ~LefDefRealProp() override;

  double value;
};

// Constructed with the bounds first and the value last.
class LefDefRealRangeProp : public LefDefProp {
 public:
  LefDefRealRangeProp(const Quillon_4::qnString& name, LefDefObjectType objectType, double lower, double upper,
                      double value);
  ~LefDefRealRangeProp() override;

  double value;
  double lower;
  double upper;
};

class LefDefStringProp : public LefDefProp {
 public:
  LefDefStringProp(const Quillon_4::qnString& name, LefDefObjectType objectType, const Quillon_4::qnString& value);
  ~LefDefStringProp() override;

  Quillon_4::qnString value;
};

// The definitions of one translator in order of addition (the order the
// exports write), with an index by (name, owner kind) beside the list. It
// owns every definition in it.
class LefDefPropDefs {
 public:
  LefDefPropDefs();
  LefDefPropDefs(const LefDefPropDefs&) = delete;
  LefDefPropDefs& operator=(const LefDefPropDefs&) = delete;
  ~LefDefPropDefs();  // clearProps

  // The first definition added with exactly this name and kind; null if none.
  LefDefProp* findProp(const Quillon_4::qnString& name, LefDefObjectType type) const;
  // findProp, or LefDefError 50011 with the name.
  LefDefProp* getProp(const Quillon_4::qnString& name, LefDefObjectType type) const;
  // Appends without looking for an earlier definition of the same name and
  // kind (that one stays the one found); takes ownership.
  void addProp(LefDefProp* prop);
  // An empty LAYER string definition of that name unless one exists; null
  // counts as the empty name.
  void addLayerStringProp(const char* name);
  bool hasProp(LefDefObjectType type) const;
  // Deletes every definition, first to last.
  void clearProps();

  // The list: the first definition, then each one's next.
  LefDefProp* getFirstProp() const { return props; }

 private:
  struct Index;

  LefDefProp* props = nullptr;
  LefDefProp* lastProp = nullptr;
  std::unique_ptr<Index> index;
};

}  // namespace qnLefDef
