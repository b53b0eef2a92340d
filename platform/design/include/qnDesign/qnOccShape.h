// The occurrence forms of the block's figures. The mirror expands instances,
// nets and terminals only, never figures, so none is ever made.
#pragma once

#include "qnDesign/qnFig.h"
#include "qnDesign/qnOccurrence.h"

namespace Quillon_4 {

class qnOccShape : public qnOccObject {
 public:
  // The block figure this one is the occurrence of.
  qnShape* getShape() const { return nullptr; }
  qnUInt4 getLayerNum() const { return 0; }
  qnUInt4 getPurposeNum() const { return 0; }
  void getBBox(qnBox& box) const { box = qnBox(); }

 private:
  qnOccShape() = delete;
};

// X(class without "qn"), one per figure kind, in type-number order.
#define QN_OCC_SHAPES(X) \
  X(OccArc)              \
  X(OccDonut)            \
  X(OccDot)              \
  X(OccEllipse)          \
  X(OccLine)             \
  X(OccPath)             \
  X(OccPathSeg)          \
  X(OccPolygon)          \
  X(OccRect)             \
  X(OccText)             \
  X(OccEvalText)         \
  X(OccPropDisplay)      \
  X(OccAttrDisplay)      \
  X(OccTextOverride)     \
  X(OccInstPropDisplay)  \
  X(OccInstAttrDisplay)

#define QN_DECLARE_OCC_SHAPE(Kind)    \
  class qn##Kind : public qnOccShape { \
   public:                             \
    QN_DUMP_ONLY_CLASS(Kind)           \
  };
QN_OCC_SHAPES(QN_DECLARE_OCC_SHAPE)
#undef QN_DECLARE_OCC_SHAPE

}  // namespace Quillon_4
