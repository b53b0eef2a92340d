// Blockages (on a layer, or of an area) and boundaries (PR, snap and named
// area boundaries). Point lists are kept as given.
#pragma once

#include "qnDesign/qnInst.h"

namespace Quillon_4 {

class qnLayerHeader;

class qnBlockage : public qnFig {
 public:
  qnBlockageType getBlockageType() const { return qnBlockageType(attr1); }
  // The instance the blockage belongs to, null when none (or when it is
  // gone).
  qnInst* getOwner() const;
  // A halo's points follow its instance: they cannot be set (101).
  virtual void getPoints(qnPointArray& out) const { out = points; }
  virtual qnUInt4 getNumPoints() const { return points.getNumElements(); }
  void setPoints(const qnPointArray& points);
  void getBBox(qnBox& box) const override { points.getBBox(box); }
  float getDensity() const { return density; }
  void setDensity(float density);
  bool isPushedDown() const { return (attr2 & pushedDownBit) != 0; }
  void setPushedDown(bool pushedDown);

 protected:
  qnBlockage(qnUInt4 type, qnDatabase* design) : qnFig(type, design) {}
  void moveBy(const qnTransform& transform) override { points.transform(transform); }
  void onDestroy() override;
  // Sets the common fields of a new blockage.
  void init(qnBlockageType type, const qnPointArray& points, qnInst* owner);

  enum : qnUInt2 { pushedDownBit = 1, softBit = 2, spacingBit = 4, effectiveWidthBit = 8, allowPGNetBit = 16 };

  qnUInt4 ownerId = 0;
  float density = 0;
  qnPointArray points;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

class qnLayerBlockage : public qnBlockage {
 public:
  QN_TYPE_NUMBER(LayerBlockage);
  static qnLayerBlockage* create(qnBlock* block, qnBlockageType type, qnUInt4 layerNum, const qnPointArray& points,
                                 qnInst* owner = nullptr);
  qnUInt4 getLayerNum() const { return layerNum; }
  qnLayerHeader* getLayerHeader() const;
  bool hasSpacing() const { return (attr2 & spacingBit) != 0; }
  qnUInt4 getSpacing() const { return spacing; }
  void setSpacing(qnUInt4 spacing);
  bool hasEffectiveWidth() const { return (attr2 & effectiveWidthBit) != 0; }
  qnUInt4 getEffectiveWidth() const { return effectiveWidth; }
  void setEffectiveWidth(qnUInt4 width);
  bool allowPGNet() const { return (attr2 & allowPGNetBit) != 0; }
  void setAllowPGNet(bool allow);

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnLayerBlockage(qnDatabase* design) : qnBlockage(qncLayerBlockageType, design) {}
  qnUInt4 layerNum = 0;
  qnUInt4 spacing = 0;
  qnUInt4 effectiveWidth = 0;
  qnUInt4 layerHeaderId = 0;
  qnIdLink layerLink;
};

class qnAreaBlockage : public qnBlockage {
 public:
  QN_TYPE_NUMBER(AreaBlockage);
  static qnAreaBlockage* create(qnBlock* block, const qnPointArray& points, qnInst* owner = nullptr);
  bool isSoft() const { return (attr2 & softBit) != 0; }
  void setSoft(bool soft);

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnAreaBlockage(qnDatabase* design) : qnBlockage(qncAreaBlockageType, design) {}
};

// A blockage of the layers of a mask range; DEF blockages that the layer
// reads are layer or area blockages, so none is made.
class qnLayerRangeBlockage : public qnBlockage {
 public:
  QN_DUMP_ONLY_CLASS(LayerRangeBlockage)
  void getMaskRange(qnIntRange& out) const { out = qnIntRange(); }
  qnCollection<qnLayerHeader, qnLayerRangeBlockage> getLayerHeaders() const {
    return qnCollection<qnLayerHeader, qnLayerRangeBlockage>();
  }
};

class qnBoundary : public qnFig {
 public:
  // In the order given.
  void getPoints(qnPointArray& out) const { out = points; }
  qnUInt4 getNumPoints() const { return points.getNumElements(); }
  void setPoints(const qnPointArray& points);
  qnUInt4 getNumEdges() const { return points.getNumElements(); }
  // Names of the edges; only cluster boundaries keep any.
  virtual void getEdgeNames(qnStringArray& names) const { names = qnStringArray(); }
  void getBBox(qnBox& box) const override { points.getBBox(box); }

 protected:
  qnBoundary(qnUInt4 type, qnDatabase* design) : qnFig(type, design) {}
  void moveBy(const qnTransform& transform) override { points.transform(transform); }
  void onDestroy() override;

  qnPointArray points;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

// How the core of a place-and-route boundary is cut into rows: a plain value
// that callers fill and pass in.
class qnCoreBoxSpec {
 public:
  qnCoreBoxSpec() = default;
  qnCoreBoxSpec(const qnBox& boxIn, bool horizontalIn, qnInt4 spacingIn, qnRowSpacingType spacingTypeIn,
                qnRowFlipType flipTypeIn, const qnString& siteNameIn)
      : box(boxIn),
        horizontal(horizontalIn),
        spacing(spacingIn),
        spacingType(spacingTypeIn),
        flipType(flipTypeIn),
        siteName(siteNameIn) {}

  void getBBox(qnBox& out) const { out = box; }
  bool isHorizontal() const { return horizontal; }
  qnInt4 getSpacing() const { return spacing; }
  qnRowSpacingType getSpacingType() const { return spacingType; }
  qnRowFlipType getFlipType() const { return flipType; }
  void getSiteName(qnString& out) const { out = siteName; }

 private:
  qnBox box;
  bool horizontal = true;
  qnInt4 spacing = 0;
  qnRowSpacingType spacingType = qncAbutRowSpacingType;
  qnRowFlipType flipType = qncNoneRowFlipType;
  qnString siteName;
};

// The place-and-route boundary: one per block (a second throws 1003).
class qnPRBoundary : public qnBoundary {
 public:
  QN_TYPE_NUMBER(PRBoundary);
  static qnPRBoundary* create(qnBlock* block, const qnPointArray& points);
  static qnPRBoundary* find(const qnBlock* block);
  // This layer keeps neither an I/O box nor a core box.
  bool getIOBox(qnBox&) const { return false; }
  bool getCoreBoxSpec(qnCoreBoxSpec&) const { return false; }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnPRBoundary(qnDatabase* design) : qnBoundary(qncPRBoundaryType, design) {}
};

// The snap boundary: one per block (a second throws 1003).
class qnSnapBoundary : public qnBoundary {
 public:
  QN_TYPE_NUMBER(SnapBoundary);
  static qnSnapBoundary* create(qnBlock* block, const qnPointArray& points);
  static qnSnapBoundary* find(const qnBlock* block);

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnSnapBoundary(qnDatabase* design) : qnBoundary(qncSnapBoundaryType, design) {}
};

class qnAreaBoundary : public qnBoundary {
 public:
  QN_TYPE_NUMBER(AreaBoundary);
  static qnAreaBoundary* create(qnBlock* block, const qnString& name, const qnPointArray& points);
  void getName(qnString& out) const { out = name; }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnAreaBoundary(qnDatabase* design) : qnBoundary(qncAreaBoundaryType, design) {}
  qnString name;
};

}  // namespace Quillon_4
