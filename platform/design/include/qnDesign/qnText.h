// Figures the layer reads from no format: arcs, donuts, ellipses, texts,
// evaluated texts and the text displays of properties, instances and master
// texts. None is ever made; every getter answers its "none".
#pragma once

#include "qnDesign/qnFig.h"

namespace Quillon_4 {

class qnInst;
class qnProp;

class qnArc : public qnShape {
 public:
  QN_DUMP_ONLY_CLASS(Arc)
  void getEllipseBBox(qnBox& box) const { box = qnBox(); }
  // Radians.
  double getStartAngle() const { return 0; }
  double getStopAngle() const { return 0; }
};

class qnDonut : public qnShape {
 public:
  QN_DUMP_ONLY_CLASS(Donut)
  void getCenter(qnPoint& center) const { center = qnPoint(); }
  qnUInt4 getRadius() const { return 0; }
  qnUInt4 getHoleRadius() const { return 0; }
};

class qnEllipse : public qnShape {
 public:
  QN_DUMP_ONLY_CLASS(Ellipse)
  // The outline as numPoints points.
  void getBoundary(qnPointArray& points, qnUInt4 /*numPoints*/) const { points.setNumElements(0); }
};

class qnText : public qnShape {
 public:
  QN_DUMP_ONLY_CLASS(Text)
  void getText(qnString& text) const { text = qnString(); }
  void getOrigin(qnPoint& origin) const { origin = qnPoint(); }
  qnTextAlign getAlignment() const { return qncUpperLeftTextAlign; }
  qnOrient getOrient() const { return qncR0; }
  qnFont getFont() const { return qncEuroStyleFont; }
  qnUInt4 getHeight() const { return 0; }
  bool hasOverbar() const { return false; }
  bool isVisible() const { return false; }
  bool isDrafting() const { return false; }
};

// Where an evaluated text gets its value from.
class qnEvalTextLink {
 public:
  // The name of the evaluator that computes the text.
  virtual void getEvaluatorName(qnString& name) const = 0;

 protected:
  ~qnEvalTextLink() = default;
};

class qnEvalText : public qnText {
 public:
  QN_DUMP_ONLY_CLASS(EvalText)
  void getExpression(qnString& expression) const { expression = qnString(); }
  qnEvalTextLink* getLink() const { return nullptr; }
};

class qnPropDisplay : public qnTextDisplay {
 public:
  QN_DUMP_ONLY_CLASS(PropDisplay)
  qnProp* getProp() const { return nullptr; }
  void getText(qnString& text) const override { text = qnString(); }
};

// The displays of an instance's master's texts, properties and attributes.
class qnInstTextDisplay : public qnTextDisplay {
 public:
  qnInst* getInst() const { return nullptr; }
  bool isBound() const { return false; }
  void getText(qnString& text) const override { text = qnString(); }

 private:
  qnInstTextDisplay() = delete;
};

class qnTextOverride : public qnInstTextDisplay {
 public:
  QN_DUMP_ONLY_CLASS(TextOverride)
  qnText* getMasterText() const { return nullptr; }
  void getMasterTextText(qnString& text) const { text = qnString(); }
};

class qnInstPropDisplay : public qnInstTextDisplay {
 public:
  QN_DUMP_ONLY_CLASS(InstPropDisplay)
  qnProp* getMasterProp() const { return nullptr; }
};

class qnInstAttrDisplay : public qnInstTextDisplay {
 public:
  QN_DUMP_ONLY_CLASS(InstAttrDisplay)
  int getMasterAttribute() const { return 0; }
};

}  // namespace Quillon_4
