// Layers and purposes of a technology. Names and numbers are unique in one
// technology (qnTechError 3003 and 3004); look-ups search the technology's
// graph in order.
#pragma once

#include "qnTech/qnConstraintDef.h"
#include "qnTech/qnTechDB.h"
#include "qnTech/qnValue.h"

namespace Quillon_4 {

class qnDerivedLayerParam;

class qnDerivedLayerParamArray : public qnArray<qnDerivedLayerParam*> {
 public:
  using qnArray<qnDerivedLayerParam*>::qnArray;
  qnDerivedLayerParamArray() = default;
};

class qnLayer : public qnTechObject, private qnValueHolder {
 public:
  // In graph order; local != 0: the technology's own only.
  static qnLayer* find(const qnTech* tech, const qnString& name, int local = 0);
  static qnLayer* find(const qnTech* tech, qnUInt4 number, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnUInt4 getNumber() const { return number; }

  // Current densities: held values (the old one is destroyed), null when none.
  qnValue* getPeakACCurrentDensity() const { return densities[peakAC]; }
  qnValue* getAvgACCurrentDensity() const { return densities[avgAC]; }
  qnValue* getRmsACCurrentDensity() const { return densities[rmsAC]; }
  qnValue* getAvgDCCurrentDensity() const { return densities[avgDC]; }
  void setPeakACCurrentDensity(qnValue* v) { setDensity(peakAC, v); }
  void setAvgACCurrentDensity(qnValue* v) { setDensity(avgAC, v); }
  void setRmsACCurrentDensity(qnValue* v) { setDensity(rmsAC, v); }
  void setAvgDCCurrentDensity(qnValue* v) { setDensity(avgDC, v); }

 protected:
  qnLayer(qnUInt4 type, qnDatabase* tech) : qnTechObject(type, tech) {}
  // Checks the name and number are free in the technology, then adopts.
  template <class T>
  static T* add(qnTech* tech, T* layer, const qnString& name, qnUInt4 number);
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnTechIndex;
  enum { peakAC, avgAC, rmsAC, avgDC, numDensities };
  void setDensity(unsigned slot, qnValue* v);
  void releaseValue(qnValue* v) override;

  qnString name;
  qnUInt4 number = 0;
  qnValue* densities[numDensities] = {nullptr, nullptr, nullptr, nullptr};
};

class qnPhysicalLayer : public qnLayer {
 public:
  QN_TYPE_NUMBER(PhysicalLayer);
  static constexpr qnUInt4 noMaskNumber = 0xFFFFFFFFu;

  static qnPhysicalLayer* create(qnTech* tech, const qnString& name, qnUInt4 number,
                                 qnMaterial material = qncOtherMaterial, qnUInt4 maskNumber = noMaskNumber);
  // The first layer of the name (number) in graph order, when it is physical.
  static qnPhysicalLayer* find(const qnTech* tech, const qnString& name, int local = 0);
  static qnPhysicalLayer* find(const qnTech* tech, qnUInt4 number, int local = 0);

  qnMaterial getMaterial() const { return material; }
  void setMaterial(qnMaterial m);
  qnUInt4 getMaskNumber() const { return maskNumber; }
  void setMaskNumber(qnUInt4 n);
  int getManufacturingGrid() const { return grid; }
  void setManufacturingGrid(int g);
  qnPrefRoutingDir getPrefRoutingDir() const { return dir; }
  void setPrefRoutingDir(qnPrefRoutingDir d);
  bool hasExcludedLayers() const { return !excluded.isEmpty(); }
  void getExcludedLayers(qnLayerNameArray& out) const { out = excluded; }
  void setExcludedLayers(const qnLayerNameArray& names);

  // The nearest physical layer of the material above (below) this one in the
  // stack: every physical layer of the graph with a mask number, ordered by
  // mask number, then layer number. Null when there is none, and for a
  // layer without a mask number.
  qnPhysicalLayer* getLayerAbove(qnMaterial material) const;
  qnPhysicalLayer* getLayerBelow(qnMaterial material) const;

 private:
  friend struct qnTechArchive;
  explicit qnPhysicalLayer(qnDatabase* tech) : qnLayer(qncPhysicalLayerType, tech) {}
  qnPhysicalLayer* neighbour(qnMaterial material, int step) const;

  qnMaterialEnum material = qncOtherMaterial;
  qnUInt4 maskNumber = noMaskNumber;
  int grid = 0;
  qnPrefRoutingDirEnum dir = qncNotApplicablePrefRoutingDir;
  qnLayerNameArray excluded;
};

// A layer made by an operation on two layers (named by number), or by a
// derived-layer definition with parameters (operation 6).
class qnDerivedLayer : public qnLayer {
 public:
  QN_TYPE_NUMBER(DerivedLayer);
  static qnDerivedLayer* create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* layer1,
                                const qnLayer* layer2, qnLayerOp operation);
  static qnDerivedLayer* create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* layer1,
                                const qnLayer* layer2, const qnDerivedLayerDef* def,
                                const qnDerivedLayerParamArray* params = nullptr);

  // The layers of those numbers in the graph; null when absent.
  qnLayer* getLayer1() const;
  qnLayer* getLayer2() const;
  qnUInt4 getLayer1Num() const { return layer1; }
  qnUInt4 getLayer2Num() const { return layer2; }
  qnLayerOp getOperation() const { return operation; }
  qnDerivedLayerDef* getDef() const { return def; }
  bool hasParams() const { return !params.empty(); }
  void getParams(qnDerivedLayerParamArray& out) const;

 protected:
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend class qnDerivedLayerParam;
  explicit qnDerivedLayer(qnDatabase* tech) : qnLayer(qncDerivedLayerType, tech) {}
  static qnDerivedLayer* make(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* layer1,
                              const qnLayer* layer2, qnLayerOp operation, const qnDerivedLayerDef* def);

  qnUInt4 layer1 = 0;
  qnUInt4 layer2 = 0;
  qnLayerOpEnum operation = qncAndLayerOp;
  qnDerivedLayerDef* def = nullptr;
  std::vector<qnDerivedLayerParam*> params;
};

// A layer grown or shrunk from another (named by number).
class qnSizedLayer : public qnLayer {
 public:
  QN_TYPE_NUMBER(SizedLayer);
  static qnSizedLayer* create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* layer,
                              qnSizedLayerOp operation, int value);

  qnLayer* getLayer() const;
  qnUInt4 getLayerNum() const { return layer; }
  qnSizedLayerOp getOperation() const { return operation; }
  int getValue() const { return value; }

 private:
  friend struct qnTechArchive;
  explicit qnSizedLayer(qnDatabase* tech) : qnLayer(qncSizedLayerType, tech) {}
  qnUInt4 layer = 0;
  qnSizedLayerOpEnum operation = qncGrowSizedLayerOp;
  int value = 0;
};

// A parameter of a derived layer: a definition and a held value.
class qnDerivedLayerParam : public qnTechObject, private qnValueHolder {
 public:
  QN_TYPE_NUMBER(DerivedLayerParam);
  // In the value's technology; the value must be unowned.
  static qnDerivedLayerParam* create(const qnDerivedLayerParamDef* def, qnValue* value);

  qnDerivedLayerParamDef* getDef() const { return def; }
  qnValue* getValue() const { return value; }
  void setValue(qnValue* v);
  bool isOwned() const { return owner != nullptr; }
  qnDerivedLayer* getDerivedLayer() const { return owner; }

 protected:
  void onDestroy() override;

 private:
  friend class qnDerivedLayer;
  friend struct qnTechArchive;
  friend struct qnParamList;
  explicit qnDerivedLayerParam(qnDatabase* tech) : qnTechObject(qncDerivedLayerParamType, tech) {}
  void releaseValue(qnValue* v) override;

  qnDerivedLayerParamDef* def = nullptr;
  qnValue* value = nullptr;
  qnDerivedLayer* owner = nullptr;
  qnUInt4 position = 0;
};

class qnPurpose : public qnTechObject {
 public:
  QN_TYPE_NUMBER(Purpose);
  // Numbers from this one on are the reserved purposes.
  static constexpr qnUInt4 firstReservedNumber = 0xFFFFFFF0u;

  // Name and number are unique in the technology (3003).
  static qnPurpose* create(qnTech* tech, const qnString& name, qnUInt4 number,
                           qnPurposeType type = qncDrawingPurposeType);
  static qnPurpose* find(const qnTech* tech, const qnString& name, int local = 0);
  static qnPurpose* find(const qnTech* tech, qnUInt4 number, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnUInt4 getNumber() const { return number; }
  qnPurposeType getPurposeType() const { return type; }
  bool isReserved() const { return number >= firstReservedNumber; }

 protected:
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnTechIndex;
  explicit qnPurpose(qnDatabase* tech) : qnTechObject(qncPurposeType, tech) {}
  qnString name;
  qnUInt4 number = 0;
  qnPurposeTypeEnum type = qncDrawingPurposeType;
};

}  // namespace Quillon_4
