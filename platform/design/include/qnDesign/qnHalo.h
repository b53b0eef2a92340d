// Halos of instances: blockages around an instance, its box grown by four
// offsets (left, bottom, right, top). An area halo keeps out placement (one
// per instance); a layer-range halo blocks the layers of a mask range. Both
// belong to their instance and go with it.
#pragma once

#include "qnDesign/qnBlockage.h"

namespace Quillon_4 {

class qnLayerHeader;

class qnHalo : public qnBlockage {
 public:
  void getOffsets(qnInt4& left, qnInt4& bottom, qnInt4& right, qnInt4& top) const {
    left = offsets[0];
    bottom = offsets[1];
    right = offsets[2];
    top = offsets[3];
  }
  // The instance's box grown by the offsets, as four corners from the
  // lower left, clockwise.
  void getPoints(qnPointArray& out) const override;
  qnUInt4 getNumPoints() const override { return 4; }
  void getBBox(qnBox& box) const override;

 protected:
  qnHalo(qnUInt4 type, qnDatabase* design) : qnBlockage(type, design) {}
  // A halo follows its instance: moving it alone does nothing.
  void moveBy(const qnTransform&) override {}
  // Checks the instance and adopts a halo of it.
  template <class T>
  static T* make(qnInst* inst, qnBlockageType type, qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top);

  qnInt4 offsets[4] = {0, 0, 0, 0};

 private:
  friend struct qnPlacementArchive;
};

class qnAreaHalo : public qnHalo {
 public:
  QN_TYPE_NUMBER(AreaHalo);
  // An instance has one area halo: for an instance that has one, its offsets
  // are set and it is returned.
  static qnAreaHalo* create(qnInst* inst, qnInt4 left, qnInt4 bottom, qnInt4 right, qnInt4 top);
  static qnAreaHalo* find(const qnInst* inst);
  bool isSoft() const { return (attr2 & softBit) != 0; }
  void setSoft(bool soft);

 private:
  friend struct qnDesignIndex;
  friend class qnHalo;
  friend struct qnPlacementArchive;
  explicit qnAreaHalo(qnDatabase* design) : qnHalo(qncAreaHaloType, design) {}
};

class qnLayerRangeHalo : public qnHalo {
 public:
  QN_TYPE_NUMBER(LayerRangeHalo);
  // The range is kept as given, of any kind.
  static qnLayerRangeHalo* create(qnInst* inst, qnBlockageType type, const qnIntRange& maskRange, qnInt4 left,
                                  qnInt4 bottom, qnInt4 right, qnInt4 top);
  const qnIntRange& getMaskRange() const { return maskRange; }
  void getMaskRange(qnIntRange& out) const { out = maskRange; }
  // A mask range names no layer numbers: the halo is in no layer's header.
  qnCollection<qnLayerHeader, qnLayerRangeHalo> getLayerHeaders() const {
    return qnCollection<qnLayerHeader, qnLayerRangeHalo>();
  }

 private:
  friend struct qnDesignIndex;
  friend class qnHalo;
  friend struct qnPlacementArchive;
  explicit qnLayerRangeHalo(qnDatabase* design) : qnHalo(qncLayerRangeHaloType, design) {}
  qnIntRange maskRange;
};

// A halo of one layer; the layer makes none (DEF halos are area or
// layer-range halos).
class qnLayerHalo : public qnHalo {
 public:
  QN_DUMP_ONLY_CLASS(LayerHalo)
  qnUInt4 getLayerNum() const { return 0; }
};

}  // namespace Quillon_4
