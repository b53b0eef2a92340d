// Vias of a technology: the parameters of generated vias, standard and custom
// via definitions, via variants (named parameter sets of a definition, owned
// by a technology or a design), via topologies (a value naming a definition
// or a variant) and via specs (the vias allowed between two layers).
//
// Every reference to a definition or variant held outside it is a weak
// reference by kind, technology library and name: it binds again after the
// target's technology was reopened, and answers null (or, in the array
// getters of values, the destroyed object) when the target is gone.
#pragma once

#include <vector>

#include "qnBase/qnGeometry.h"
#include "qnBase/qnName.h"
#include "qnBase/qnParam.h"
#include "qnTech/qnLayer.h"
#include "qnTech/qnTechDB.h"
#include "qnTech/qnValue.h"

namespace Quillon_4 {

template <class T>
struct qnArchiveCodec;

class qnViaDef;
class qnStdViaDef;
class qnCustomViaDef;
class qnViaVariant;
class qnViaDef2DTblValue;
class qnViaDefArrayValue;

// The parameters of a generated via. Every field starts with the platform's
// default and marked default; a setter marks its field non-default, and
// setAllNonDefault() marks them all. The cut pattern tells which cuts of the
// rows x columns array are present: without one every cut is.
class qnViaParam {
 public:
  enum Field : qnUInt4 {
    cutLayerField,
    cutWidthField,
    cutHeightField,
    cutSpacingField,
    layer1EncField,
    layer2EncField,
    implant1EncField,
    implant2EncField,
    layer1OffsetField,
    layer2OffsetField,
    originOffsetField,
    cutColumnsField,
    cutRowsField,
    cutPatternField,
    numFields
  };
  static constexpr qnUInt4 noCutLayer = 0xFFFFFFFFu;

  qnViaParam() = default;

  qnUInt4 getCutLayer() const { return cutLayer; }
  qnUInt4 getCutWidth() const { return cutWidth; }
  qnUInt4 getCutHeight() const { return cutHeight; }
  const qnVector& getCutSpacing() const { return cutSpacing; }
  const qnVector& getLayer1Enc() const { return layer1Enc; }
  const qnVector& getLayer2Enc() const { return layer2Enc; }
  const qnVector& getImplant1Enc() const { return implant1Enc; }
  const qnVector& getImplant2Enc() const { return implant2Enc; }
  const qnVector& getLayer1Offset() const { return layer1Offset; }
  const qnVector& getLayer2Offset() const { return layer2Offset; }
  const qnVector& getOriginOffset() const { return originOffset; }
  qnUInt4 getCutColumns() const { return cutColumns; }
  qnUInt4 getCutRows() const { return cutRows; }

  void setCutLayer(qnUInt4 v) { set(cutLayer, v, cutLayerField); }
  void setCutWidth(qnUInt4 v) { set(cutWidth, v, cutWidthField); }
  void setCutHeight(qnUInt4 v) { set(cutHeight, v, cutHeightField); }
  void setCutSpacing(const qnVector& v) { set(cutSpacing, v, cutSpacingField); }
  void setLayer1Enc(const qnVector& v) { set(layer1Enc, v, layer1EncField); }
  void setLayer2Enc(const qnVector& v) { set(layer2Enc, v, layer2EncField); }
  void setImplant1Enc(const qnVector& v) { set(implant1Enc, v, implant1EncField); }
  void setImplant2Enc(const qnVector& v) { set(implant2Enc, v, implant2EncField); }
  void setLayer1Offset(const qnVector& v) { set(layer1Offset, v, layer1OffsetField); }
  void setLayer2Offset(const qnVector& v) { set(layer2Offset, v, layer2OffsetField); }
  void setOriginOffset(const qnVector& v) { set(originOffset, v, originOffsetField); }
  // A cut pattern keeps its cells; the cells a larger array adds are present.
  void setCutColumns(qnUInt4 n);
  void setCutRows(qnUInt4 n);

  bool isDefault(Field field) const { return (nonDefault & (1u << field)) == 0; }
  void setAllNonDefault() { nonDefault = (1u << numFields) - 1; }

  bool hasCutPattern() const { return !pattern.empty(); }
  // 1 when the cut is present (always without a pattern); qnError 103
  // outside the rows and columns.
  int getCutPatternVal(qnUInt4 row, qnUInt4 col) const;
  // Makes a pattern with every cut present first, when there is none.
  void setCutPatternVal(qnUInt4 row, qnUInt4 col, int present);

  // Every value and the effective pattern; the marks do not count, and a
  // pattern with every cut present equals none.
  bool operator==(const qnViaParam& other) const;
  bool operator!=(const qnViaParam& other) const { return !(*this == other); }
  // Agrees with ==.
  std::size_t hash() const;

 private:
  friend struct qnArchiveCodec<qnViaParam>;
  template <class T>
  void set(T& member, const T& v, Field field) {
    member = v;
    nonDefault |= 1u << field;
  }
  qnUInt4 cell(qnUInt4 row, qnUInt4 col) const;
  void reshape(qnUInt4 rows, qnUInt4 cols);

  qnUInt4 cutLayer = noCutLayer;
  qnUInt4 cutWidth = 0;
  qnUInt4 cutHeight = 0;
  qnVector cutSpacing;
  qnVector layer1Enc;
  qnVector layer2Enc;
  qnVector implant1Enc;
  qnVector implant2Enc;
  qnVector layer1Offset;
  qnVector layer2Offset;
  qnVector originOffset;
  qnUInt4 cutColumns = 1;
  qnUInt4 cutRows = 1;
  qnUInt4 nonDefault = 0;              // one bit per Field
  std::vector<unsigned char> pattern;  // rows x columns, row by row; empty: none
};

class qnArchiveWriter;
class qnArchiveCursor;

// Via parameters in the archive, for every database that stores them.
template <>
struct qnArchiveCodec<qnViaParam> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnViaParam& p);
  static void get(qnArchiveCursor& in, qnViaParam& p);
};

class qnViaDefArray : public qnArray<qnViaDef*> {
 public:
  using qnArray<qnViaDef*>::qnArray;
  qnViaDefArray() = default;
};

class qnViaDefNameArray : public qnArray<qnString> {
 public:
  using qnArray<qnString>::qnArray;
  qnViaDefNameArray() = default;
};

// A via definition: a name unique in its technology (qnTechError 3003) and
// two physical layers named by number, in the order given (an upper layer
// first is accepted).
class qnViaDef : public qnTechObject {
 public:
  // In graph order; local != 0: the technology's own only.
  static qnViaDef* find(const qnTech* tech, const qnString& name, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  // The physical layers of the numbers in the technology's graph; null when
  // there is none.
  qnPhysicalLayer* getLayer1() const;
  qnPhysicalLayer* getLayer2() const;
  qnUInt4 getLayer1Num() const { return layer1; }
  qnUInt4 getLayer2Num() const { return layer2; }
  float getResistancePerCut() const { return resistancePerCut; }
  void setResistancePerCut(float r);

 protected:
  qnViaDef(qnUInt4 type, qnDatabase* tech) : qnTechObject(type, tech) {}
  // Checks the technology, name and layers, then adopts. Vias and values
  // that name a destroyed definition keep its name.
  template <class T>
  static T* add(qnTech* tech, T* def, const qnString& name, const qnLayer* layer1, const qnLayer* layer2);
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnViaIndex;
  qnString name;
  qnUInt4 layer1 = 0;
  qnUInt4 layer2 = 0;
  float resistancePerCut = 0;
};

// A via generated from parameters (type 188). Its layers and parameters are
// not checked against each other: a cut layer outside the pair is accepted.
class qnStdViaDef : public qnViaDef {
 public:
  QN_TYPE_NUMBER(StdViaDef);
  static qnStdViaDef* create(qnTech* tech, const qnString& name, const qnLayer* layer1, const qnLayer* layer2,
                             const qnViaParam& params, const qnLayer* implant1 = nullptr,
                             const qnLayer* implant2 = nullptr);

  void getParams(qnViaParam& out) const { out = params; }
  const qnViaParam& getParams() const { return params; }
  void setParams(const qnViaParam& p);
  // The implant layers in the graph; null when none was given or none is there.
  qnPhysicalLayer* getImplant1() const;
  qnPhysicalLayer* getImplant2() const;

 private:
  friend struct qnTechArchive;
  explicit qnStdViaDef(qnDatabase* tech) : qnViaDef(qncStdViaDefType, tech) {}
  qnViaParam params;
  qnUInt4 implant1 = qnViaParam::noCutLayer;
  qnUInt4 implant2 = qnViaParam::noCutLayer;
};

// A via whose shapes are a master cell view, named by library, cell and view
// (type 189); creating the definition opens nothing.
class qnCustomViaDef : public qnViaDef {
 public:
  QN_TYPE_NUMBER(CustomViaDef);
  static qnCustomViaDef* create(qnTech* tech, const qnString& name, const qnScalarName& libName,
                                const qnScalarName& cellName, const qnScalarName& viewName, const qnLayer* layer1,
                                const qnLayer* layer2);

  void getLibName(qnScalarName& out) const { out = libName; }
  void getCellName(qnScalarName& out) const { out = cellName; }
  void getViewName(qnScalarName& out) const { out = viewName; }
  void getLibName(const qnNameSpace& ns, qnString& out) const { libName.get(ns, out); }
  void getCellName(const qnNameSpace& ns, qnString& out) const { cellName.get(ns, out); }
  void getViewName(const qnNameSpace& ns, qnString& out) const { viewName.get(ns, out); }

 private:
  friend struct qnTechArchive;
  explicit qnCustomViaDef(qnDatabase* tech) : qnViaDef(qncCustomViaDefType, tech) {}
  qnScalarName libName;
  qnScalarName cellName;
  qnScalarName viewName;
};

// A named parameter set of a via definition, owned by a technology or a
// design; names are unique in the owner (3003 in a technology). The variant
// names its definition by a weak reference: a destroyed definition leaves
// its variants, which keep its name.
class qnViaVariant : public qnObject {
 public:
  // The owner's, then (local 0) along the owner's technology graph.
  static qnViaVariant* find(const qnObject* owner, const qnString& name, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  // Null when the definition is gone (never a destroyed one).
  qnViaDef* getViaDef() const;
  const qnString& getViaDefName() const { return def.getName(); }
  void getViaDefName(qnString& out) const { out = def.getName(); }

 protected:
  qnViaVariant(qnUInt4 type, qnDatabase* db) : qnObject(type, db) {}
  // Checks the owner, name and definition, then adopts.
  template <class T>
  static T* add(qnObject* owner, T* variant, const qnString& name, const qnViaDef* def);
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnViaIndex;
  qnString name;
  qnWeakRef<qnViaDef> def;
};

class qnStdViaVariant : public qnViaVariant {
 public:
  QN_TYPE_NUMBER(StdViaVariant);
  static qnStdViaVariant* create(qnObject* owner, const qnString& name, const qnStdViaDef* def,
                                 const qnViaParam& params);
  // The first variant of the definition with equal parameters (the marks do
  // not count), searched like qnViaVariant::find.
  static qnStdViaVariant* find(const qnObject* owner, const qnStdViaDef* def, const qnViaParam& params, int local = 0);

  void getParams(qnViaParam& out) const { out = params; }
  const qnViaParam& getParams() const { return params; }

 private:
  friend struct qnTechArchive;
  friend struct qnViaIndex;
  explicit qnStdViaVariant(qnDatabase* db) : qnViaVariant(qncStdViaVariantType, db) {}
  qnViaParam params;
};

class qnCustomViaVariant : public qnViaVariant {
 public:
  QN_TYPE_NUMBER(CustomViaVariant);
  static qnCustomViaVariant* create(qnObject* owner, const qnString& name, const qnCustomViaDef* def,
                                    const qnParamArray& params);

  void getParams(qnParamArray& out) const { out = params; }
  const qnParamArray& getParams() const { return params; }

 private:
  friend struct qnTechArchive;
  friend struct qnViaIndex;
  explicit qnCustomViaVariant(qnDatabase* db) : qnViaVariant(qncCustomViaVariantType, db) {}
  qnParamArray params;
};

// A value that names a via definition or a via variant. Two topologies are
// equal when they are of one type and name the same object; the name stays
// when the object is gone, and the getters then answer null.
class qnViaTopology {
 public:
  qnViaTopology() = default;
  explicit qnViaTopology(const qnViaDef* def);
  explicit qnViaTopology(const qnViaVariant* variant);

  qnViaTopologyType getType() const { return type; }
  // For a topology of a definition; null for the others and when gone.
  qnViaDef* getViaDef() const;
  // For a topology of a variant; null for the others and when gone.
  qnViaVariant* getViaVariant() const;
  const qnString& getName() const { return ref.getName(); }
  void getName(qnString& out) const { out = ref.getName(); }
  // The database of the named object; null when it is gone.
  qnObject* getOwner() const;

  bool operator==(const qnViaTopology& o) const { return type == o.type && ref == o.ref; }
  bool operator!=(const qnViaTopology& o) const { return !(*this == o); }

 private:
  friend struct qnArchiveCodec<qnViaTopology>;
  qnViaTopologyTypeEnum type = qncNoneTopologyType;
  qnWeakRefBase ref;
};

class qnViaTopologyArray : public qnArray<qnViaTopology> {
 public:
  using qnArray<qnViaTopology>::qnArray;
  qnViaTopologyArray() = default;
};

// The vias allowed between two layers of a technology: a table of
// via-definition lists by the widths of the two layers, and a default list.
// One per ordered pair of layer numbers in a technology (3003).
class qnViaSpec : public qnTechObject, private qnValueHolder {
 public:
  QN_TYPE_NUMBER(ViaSpec);
  // The values must be unowned values of the technology (or null).
  static qnViaSpec* create(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2, qnViaDef2DTblValue* value);
  static qnViaSpec* create(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2,
                           qnViaDefArrayValue* defaultValue);
  // The ordered pair: (1, 3) does not find the via spec of (3, 1).
  static qnViaSpec* find(const qnTech* tech, qnUInt4 layer1Num, qnUInt4 layer2Num, int local = 0);

  qnPhysicalLayer* getLayer1() const;
  qnPhysicalLayer* getLayer2() const;
  qnUInt4 getLayer1Num() const { return layer1; }
  qnUInt4 getLayer2Num() const { return layer2; }
  qnViaDef2DTblValue* getValue() const;
  qnViaDefArrayValue* getDefaultValue() const;
  // The old value is destroyed.
  void setValue(qnViaDef2DTblValue* v);
  void setDefaultValue(qnViaDefArrayValue* v);

 protected:
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnViaIndex;
  explicit qnViaSpec(qnDatabase* tech) : qnTechObject(qncViaSpecType, tech) {}
  enum { tableSlot, defaultSlot, numSlots };
  static qnViaSpec* make(qnTech* tech, const qnLayer* layer1, const qnLayer* layer2, qnValue* value, qnUInt4 slot);
  void releaseValue(qnValue* v) override;
  void put(qnUInt4 slot, qnValue* v);

  qnUInt4 layer1 = 0;
  qnUInt4 layer2 = 0;
  qnValue* held[numSlots] = {nullptr, nullptr};  // the table, the default list
};

// Headers of via definitions and via variants that another database refers
// to by name. Weak references do that job here, so no header is made.
class qnTechViaDefHeader : public qnTechObject {
 public:
  QN_DUMP_ONLY_CLASS(TechViaDefHeader)
  void getViaDefName(qnString& out) const { out = qnString(); }
  bool isBound() const { return false; }
  qnViaDef* getViaDef() const { return nullptr; }
};

class qnViaVariantHeader : public qnObject {
 public:
  void getViaVariantName(qnString& out) const { out = qnString(); }
  bool isBound() const { return false; }
  qnViaVariant* getViaVariant() const { return nullptr; }

 private:
  qnViaVariantHeader() = delete;
};

class qnTechViaVariantHeader : public qnViaVariantHeader {
 public:
  QN_DUMP_ONLY_CLASS(TechViaVariantHeader)
};

}  // namespace Quillon_4
