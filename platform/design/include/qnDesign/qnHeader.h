// Headers of layers and layer-purpose pairs: one per layer number and one per
// (layer, purpose) pair that the block's shapes, layer blockages and guides use. They
// come with the first figure and go with the last; they are derived, never
// saved, and bound to the layers and purposes of the design's technology.
#pragma once

#include <vector>

#include "qnDesign/qnBlockage.h"

namespace Quillon_4 {

class qnGuide;
class qnSteiner;

class qnLPPHeader : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(LPPHeader);
  static qnLPPHeader* find(const qnBlock* block, qnUInt4 layerNum, qnUInt4 purposeNum);

  qnUInt4 getLayerNum() const { return layerNum; }
  qnUInt4 getPurposeNum() const { return purposeNum; }
  // Bound when the technology has both the layer and the purpose.
  bool isBound() const { return getLayer() && getPurpose(); }
  qnLayer* getLayer() const;
  qnPurpose* getPurpose() const;
  qnLayerHeader* getLayerHeader() const;
  // In creation order; the filter is accepted and ignored.
  qnCollection<qnShape, qnLPPHeader> getShapes(int filter = 0) const;
  // The union of its shapes' boxes.
  void getShapeBBox(qnBox& box) const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnLPPHeader(qnDatabase* design) : qnBlockObject(qncLPPHeaderType, design) {}
  qnUInt4 layerNum = 0;
  qnUInt4 purposeNum = 0;
  qnUInt4 layerHeaderId = 0;
  qnIdList shapes;
};

class qnLayerHeader : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(LayerHeader);
  static qnLayerHeader* find(const qnBlock* block, qnUInt4 layerNum);

  qnUInt4 getLayerNum() const { return layerNum; }
  bool isBound() const { return getLayer() != nullptr; }
  qnLayer* getLayer() const;
  // In order of first use.
  qnCollection<qnLPPHeader, qnLayerHeader> getLPPHeaders() const;
  // The layer blockages on the layer, in creation order.
  qnCollection<qnBlockage, qnLayerHeader> getBlockages() const;
  // The guides that begin on the layer (bit 1 of `which`), end on it (bit
  // 2), or either (3), each once, in creation order.
  qnCollection<qnGuide, qnLayerHeader> getGuides(int which = 3) const;
  // This layer keeps no Steiner points: always empty.
  qnCollection<qnSteiner, qnLayerHeader> getSteiners() const { return qnCollection<qnSteiner, qnLayerHeader>(); }
  // The union of the boxes of its shapes; and of its shapes and blockages.
  void getShapeBBox(qnBox& box) const;
  void getBBox(qnBox& box) const;
  // The union of the boxes of its guides (either end), of its blockages, of
  // its Steiner points (all zero).
  void getGuideBBox(qnBox& box) const;
  void getBlockageBBox(qnBox& box) const;
  void getSteinerBBox(qnBox& box) const { box = qnBox(); }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignRoutes;
  explicit qnLayerHeader(qnDatabase* design) : qnBlockObject(qncLayerHeaderType, design) {}
  qnUInt4 layerNum = 0;
  std::vector<qnUInt4> lppHeaders;
  qnIdList blockages;
  qnIdList beginGuides;
  qnIdList endGuides;
};

}  // namespace Quillon_4
