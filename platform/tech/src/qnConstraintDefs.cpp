// The definitions table: every constraint kind, parameter kind, group kind
// and derived-layer operation with its number, name and value classes, made
// once from the rows of the .inc tables. Names reach stored files and
// reference logs; they change only together with the design's table of
// printed names.

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "qnTechImpl.h"

namespace Quillon_4 {

namespace {

// "MinSpacing" -> "minSpacing".
qnString definitionName(const char* enumeratorName) {
  qnString name(enumeratorName);
  // Only the first character changes. The cast matters because std::tolower is undefined for a
  // negative char, and an empty name has no first character to touch.
  if (!name.isEmpty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

// A row with fewer than four value classes has the rest filled with zero, so valueTypesOf relies
// on qncNoType being zero to skip them. A fifth class in a row does not compile.
struct Row {
  qnUInt4 number;
  const char* name;
  qnObjectTypeEnum values[4];  // qncNoType after the last
};

// clang-format off
#define QN_ROW(n, Name, ...) {n, #Name, {__VA_ARGS__}},
// Each of these tables comes from its .inc file, with the entry macro defined as QN_ROW just for
// the include. An entry of the form (n, MinSpacing, qncIntValueType) becomes {n, "MinSpacing",
// {qncIntValueType}}, so the spelling in the .inc file is also the source of the definition's
// name.
constexpr Row layerRows[] = {
#define QN_LAYER_CONSTRAINT_DEF QN_ROW
#include "qnTech/qnLayerConstraintDefs.inc"
#undef QN_LAYER_CONSTRAINT_DEF
};
constexpr Row layerPairRows[] = {
#define QN_LAYER_PAIR_CONSTRAINT_DEF QN_ROW
#include "qnTech/qnLayerPairConstraintDefs.inc"
#undef QN_LAYER_PAIR_CONSTRAINT_DEF
};
constexpr Row simpleRows[] = {
#define QN_SIMPLE_CONSTRAINT_DEF QN_ROW
#include "qnTech/qnSimpleConstraintDefs.inc"
#undef QN_SIMPLE_CONSTRAINT_DEF
};
constexpr Row layerArrayRows[] = {
#define QN_LAYER_ARRAY_CONSTRAINT_DEF QN_ROW
#include "qnTech/qnLayerArrayConstraintDefs.inc"
#undef QN_LAYER_ARRAY_CONSTRAINT_DEF
};
constexpr Row paramRows[] = {
#define QN_CONSTRAINT_PARAM_DEF QN_ROW
#include "qnTech/qnConstraintParamDefs.inc"
#undef QN_CONSTRAINT_PARAM_DEF
};
#undef QN_ROW
// clang-format on

// Every row holds its own number: the tables are complete and in order.
template <std::size_t N>
constexpr bool numbered(const Row (&rows)[N]) {
  // Family::get uses a number as an index into byNumber, so a row's position has to equal its
  // number. With row 7 missing, row 8 would stand at index 7; the build then stops, where
  // otherwise the later look-ups would give their neighbours.
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].number != i) return false;
  return true;
}
static_assert(std::size(layerRows) == 200 && numbered(layerRows), "layer constraint kinds 0-199");
static_assert(std::size(layerPairRows) == 50 && numbered(layerPairRows), "layer-pair constraint kinds 0-49");
static_assert(std::size(simpleRows) == 50 && numbered(simpleRows), "simple constraint kinds 0-49");
static_assert(std::size(layerArrayRows) == 10 && numbered(layerArrayRows), "layer-array constraint kinds 0-9");
static_assert(std::size(paramRows) == 200 && numbered(paramRows), "constraint parameter kinds 0-199");

// Every value class of the layer, for the kinds read with any.
constexpr qnObjectTypeEnum allValueTypes[] = {qncBooleanValueType,
                                              qncIntValueType,
                                              qncFltValueType,
                                              qncLayerArrayValueType,
                                              qncInt1DTblValueType,
                                              qncFlt1DTblValueType,
                                              qncInt2DTblValueType,
                                              qncFlt2DTblValueType,
                                              qncIntFltTblValueType,
                                              qncFltIntFltTblValueType,
                                              qncDualIntValueType,
                                              qncDualInt1DTblValueType,
                                              qncBoxArrayValueType,
                                              qncValueArrayValueType,
                                              qncViaDefArrayValueType,
                                              qncLayerValueType,
                                              qncAntennaRatioValueType,
                                              qncAntennaRatioArrayValueType,
                                              qncViaDef2DTblValueType,
                                              qncUInt8ValueType,
                                              qncIntDualIntArrayTblValueType,
                                              qncIntRangeValueType,
                                              qncUInt8RangeValueType,
                                              qncPurposeValueType,
                                              qncViaTopologyArrayValueType,
                                              qncViaTopology2DTblValueType,
                                              qncStringValueType,
                                              qncIntRangeArrayValueType,
                                              qncIntRangeArray1DTblValueType,
                                              qncIntRangeArray2DTblValueType};

// A row without value classes stands for a kind that accepts the whole of allValueTypes. A row
// naming qncIntValueType alone gives a subset of just that class.
qnTypeSubset valueTypesOf(const Row& row) {
  qnTypeSubset s;
  for (qnObjectTypeEnum t : row.values)
    if (t != qncNoType) s.add(t);
  if (s.isEmpty())
    for (qnObjectTypeEnum t : allValueTypes) s.add(t);
  return s;
}

// Name look-up over one family of definitions.
template <class T>
struct Family {
  // Indexed by definition number, without gaps. Created parameter and group definitions stay out
  // of it, because their numbers start at firstCreatedNumber; of the two containers they enter
  // byName alone.
  std::vector<T*> byNumber;
  qnNameIndex<T*> byName;
  T* get(qnUInt4 n) const { return n < byNumber.size() ? byNumber[n] : nullptr; }
  T* find(const qnString& name) const {
    auto it = byName.find(qnNameView(name));
    return it == byName.end() ? nullptr : it->second;
  }
  // The definition lands at the index the vector has reached, so calls must come in number order
  // starting from 0. emplace leaves an existing name in place: of two definitions with one name,
  // find returns the first.
  void add(T* def) {
    byNumber.push_back(def);
    byName.emplace(std::string(qnNameView(def->getName())), def);
  }
};

}  // namespace

// Built on first use and never destroyed: definitions are referenced from
// static destructors of other libraries and from every open database.
struct qnConstraintDefTable {
  Family<qnLayerConstraintDef> layer;
  Family<qnLayerPairConstraintDef> layerPair;
  Family<qnSimpleConstraintDef> simple;
  Family<qnLayerArrayConstraintDef> layerArray;
  Family<qnConstraintParamDef> param;
  std::vector<qnConstraintParamDef*> createdParams;
  Family<qnConstraintGroupDef> group;
  std::vector<qnConstraintGroupDef*> createdGroups;
  Family<qnDerivedLayerDef> derivedLayer;
  Family<qnDerivedLayerParamDef> derivedParam;
  // getName returns a reference, so an unknown number needs a string that outlives the call.
  qnString empty;

  // The static is set once, by the first caller. Nothing the constructor runs may call get()
  // again, as re-entering the initialisation of a function's static is undefined.
  static qnConstraintDefTable& get() {
    static qnConstraintDefTable* table = new qnConstraintDefTable();
    return *table;
  }

  qnConstraintDefTable() {
    const qnTypeSubset layerObjects{qnType(qncPhysicalLayerType)};
    const qnTypeSubset techObjects{qnType(qncTechType)};
    for (const Row& r : layerRows)
      layer.add(new qnLayerConstraintDef(qncLayerConstraintDefType, r.number, definitionName(r.name), valueTypesOf(r),
                                         layerObjects));
    for (const Row& r : layerPairRows)
      layerPair.add(new qnLayerPairConstraintDef(qncLayerPairConstraintDefType, r.number, definitionName(r.name),
                                                 valueTypesOf(r), layerObjects));
    for (const Row& r : simpleRows)
      simple.add(new qnSimpleConstraintDef(qncSimpleConstraintDefType, r.number, definitionName(r.name),
                                           valueTypesOf(r), techObjects));
    for (const Row& r : layerArrayRows)
      layerArray.add(new qnLayerArrayConstraintDef(qncLayerArrayConstraintDefType, r.number, definitionName(r.name),
                                                   valueTypesOf(r), layerObjects));
    // A parameter takes one value class, the first of its row. valueTypesOf is not used here, so a
    // row without a class would give qncNoType and not the whole set.
    for (const Row& r : paramRows)
      param.add(new qnConstraintParamDef(r.number, definitionName(r.name), qnType(r.values[0])));
    // The position in this list becomes the definition number that qnConstraintGroupDef::get
    // takes, so the order must match the enumerators: "own" is number 3, and a name inserted
    // before it would make it 4.
    const char* const groupNames[] = {"foundry", "default", "qnUserDefined", "own", "taper"};
    for (qnUInt4 i = 0; i < std::size(groupNames); ++i)
      group.add(new qnConstraintGroupDef(i, groupNames[i], qnTypeSubset(),
                                         qnDBTypeSubset{qncTechDBType, qncDesignDBType}, 0));
    // The loop index serves as both the operation and the definition number, which needs the
    // operations to be numbered from 0 to numValues - 1 without gaps.
    for (qnUInt4 op = 0; op < qnLayerOp::numValues; ++op)
      derivedLayer.add(new qnDerivedLayerDef(qncDerivedLayerDefType, op, qnLayerOp(int(op)).getName()));
  }
};

qnConstraintDef::qnConstraintDef(qnUInt4 type, qnUInt4 number, const qnString& name, const qnTypeSubset& values,
                                 const qnTypeSubset& objects)
    : qnDefinition(type, number, name),
      valueTypes(values),
      objectTypes(objects),
      dbTypes{qncTechDBType, qncDesignDBType} {}

// Kind is fixed at compile time, so each instantiation looks in one family. Parameters go through
// qnConstraintParamDef::get, which also knows the created ones; the constraint families hold
// built-in numbers alone. An unknown number gives the shared empty string.
template <class E, qnUInt4 Kind>
const qnString& qnConstraintKind<E, Kind>::getName(qnUInt4 n) {
  const qnConstraintDefTable& t = qnConstraintDefTable::get();
  const qnDefinition* def = nullptr;
  if constexpr (Kind == qncLayerConstraintDefType) def = t.layer.get(n);
  if constexpr (Kind == qncLayerPairConstraintDefType) def = t.layerPair.get(n);
  if constexpr (Kind == qncSimpleConstraintDefType) def = t.simple.get(n);
  if constexpr (Kind == qncLayerArrayConstraintDefType) def = t.layerArray.get(n);
  if constexpr (Kind == qncConstraintParamDefType) def = qnConstraintParamDef::get(n);
  return def ? def->getName() : t.empty;
}

// getName is defined in this file, so other translation units link against these instantiations. A
// new kind needs a line here as well as a branch in getName; without the branch its numbers would
// all give the empty name.
template class qnConstraintKind<qnLayerConstraintTypeEnum, qncLayerConstraintDefType>;
template class qnConstraintKind<qnLayerPairConstraintTypeEnum, qncLayerPairConstraintDefType>;
template class qnConstraintKind<qnSimpleConstraintTypeEnum, qncSimpleConstraintDefType>;
template class qnConstraintKind<qnLayerArrayConstraintTypeEnum, qncLayerArrayConstraintDefType>;
template class qnConstraintKind<qnConstraintParamTypeEnum, qncConstraintParamDefType>;

// The families are asked in a fixed order, so a name present in two of them gives the layer kind
// first, then the layer-pair, simple and layer-array ones. Parameter and group definitions are not
// searched. Null means that no constraint family has the name.
qnConstraintDef* qnConstraintDef::find(const qnString& name) {
  const qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (qnConstraintDef* d = t.layer.find(name)) return d;
  if (qnConstraintDef* d = t.layerPair.find(name)) return d;
  if (qnConstraintDef* d = t.simple.find(name)) return d;
  return t.layerArray.find(name);
}

qnLayerConstraintDef* qnLayerConstraintDef::get(qnUInt4 type) { return qnConstraintDefTable::get().layer.get(type); }

qnLayerPairConstraintDef* qnLayerPairConstraintDef::get(qnUInt4 type) {
  return qnConstraintDefTable::get().layerPair.get(type);
}

qnSimpleConstraintDef* qnSimpleConstraintDef::get(qnUInt4 type) { return qnConstraintDefTable::get().simple.get(type); }

qnLayerArrayConstraintDef* qnLayerArrayConstraintDef::get(qnUInt4 type) {
  return qnConstraintDefTable::get().layerArray.get(type);
}

namespace {

// Definitions have no library; the technology's text names none.
[[noreturn]] void definitionNameTaken(const char* kind, const qnString& name) {
  throw qnTechError(qncTechNameTaken, kind, static_cast<const char*>(name), "");
}

// The create methods call this before they touch the table, so a refused name leaves nothing
// behind.
void checkDefinitionName(const qnString& name) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a definition needs a name");
}

}  // namespace

// Numbers fall in two ranges. Below firstCreatedNumber the built-in rows answer, with null past
// the last one; from there on the offset indexes createdParams. After one create,
// firstCreatedNumber gives that definition and firstCreatedNumber + 1 gives null.
qnConstraintParamDef* qnConstraintParamDef::get(qnUInt4 type) {
  const qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (type < firstCreatedNumber) return t.param.get(type);
  const qnUInt4 i = type - firstCreatedNumber;
  return i < t.createdParams.size() ? t.createdParams[i] : nullptr;
}

// Built-in and created definitions share byName, so one search covers both, and create can refuse
// either as a duplicate.
qnConstraintParamDef* qnConstraintParamDef::find(const qnString& name) {
  return qnConstraintDefTable::get().param.find(name);
}

// The number is taken from the count before the push_back, which makes it match the index that get
// computes. It depends on the order of create calls in this process, so the name, not the number,
// identifies a created definition from one run to the next.
qnConstraintParamDef* qnConstraintParamDef::create(const qnString& name, qnType valueType) {
  checkDefinitionName(name);
  qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (t.param.find(name)) definitionNameTaken("constraint parameter definition", name);
  auto* def = new qnConstraintParamDef(firstCreatedNumber + qnUInt4(t.createdParams.size()), name, valueType);
  t.createdParams.push_back(def);
  t.param.byName.emplace(std::string(qnNameView(name)), def);
  return def;
}

qnConstraintGroupDef* qnConstraintGroupDef::get(qnUInt4 number) {
  const qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (number < firstCreatedNumber) return t.group.get(number);
  const qnUInt4 i = number - firstCreatedNumber;
  return i < t.createdGroups.size() ? t.createdGroups[i] : nullptr;
}

qnConstraintGroupDef* qnConstraintGroupDef::find(const qnString& name) {
  return qnConstraintDefTable::get().group.find(name);
}

// Numbers are given out as in qnConstraintParamDef::create, but counted separately, so a group and
// a parameter definition can carry the same number. The name must differ from the built-in ones
// too: "foundry" or "taper" throws.
qnConstraintGroupDef* qnConstraintGroupDef::create(const qnString& name, const qnTypeSubset& managedTypes,
                                                   const qnDBTypeSubset& dbTypes, int flags) {
  checkDefinitionName(name);
  qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (t.group.find(name)) definitionNameTaken("constraint group definition", name);
  auto* def = new qnConstraintGroupDef(firstCreatedNumber + qnUInt4(t.createdGroups.size()), name, managedTypes,
                                       dbTypes, flags);
  t.createdGroups.push_back(def);
  t.group.byName.emplace(std::string(qnNameView(name)), def);
  return def;
}

qnDerivedLayerDef* qnDerivedLayerDef::get(qnUInt4 operation) {
  return qnConstraintDefTable::get().derivedLayer.get(operation);
}

qnDerivedLayerParamDef* qnDerivedLayerParamDef::get(qnUInt4 number) {
  return qnConstraintDefTable::get().derivedParam.get(number);
}

qnDerivedLayerParamDef* qnDerivedLayerParamDef::find(const qnString& name) {
  return qnConstraintDefTable::get().derivedParam.find(name);
}

// This family has no built-in members, so created definitions are numbered from 0 and go through
// Family::add: the first create gives number 0, the second number 1. The size must be read before
// add runs, or the number would be one too high.
qnDerivedLayerParamDef* qnDerivedLayerParamDef::create(const qnString& name, qnType valueType) {
  checkDefinitionName(name);
  qnConstraintDefTable& t = qnConstraintDefTable::get();
  if (t.derivedParam.find(name)) definitionNameTaken("derived layer parameter definition", name);
  auto* def = new qnDerivedLayerParamDef(qnUInt4(t.derivedParam.byNumber.size()), name, valueType);
  t.derivedParam.add(def);
  return def;
}

}  // namespace Quillon_4
