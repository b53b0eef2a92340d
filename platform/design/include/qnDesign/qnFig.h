// Figures of a block: shapes (rectangles, polygons, paths, path segments,
// dots, lines, text displays), pins and what joins them. Point lists are
// kept as given.
#pragma once

#include <vector>

#include "qnDesign/qnTerm.h"

namespace Quillon_4 {

class qnLPPHeader;
class qnRoute;

// The place of a path segment, via or guide in its route: the route and the
// next object of the route (0 = none).
struct qnRouteLink {
  qnUInt4 route = 0;
  qnUInt4 next = 0;
};

// Anything with a box that a transform moves.
class qnFig : public qnBlockObject {
 public:
  virtual void getBBox(qnBox& box) const = 0;
  // Applies the transform to the figure's geometry.
  void move(const qnTransform& transform);

 protected:
  qnFig(qnUInt4 type, qnDatabase* design, int visibility = 0) : qnBlockObject(type, design, visibility) {}
  virtual void moveBy(const qnTransform& transform) = 0;
};

// A figure that may belong to a pin.
class qnPinFig : public qnFig {
 public:
  // Leaves the pin it is in (if any) and joins this one at the end; a pin of
  // another block throws 106.
  void addToPin(qnPin* pin);
  void removeFromPin();
  qnPin* getPin() const;

 protected:
  using qnFig::qnFig;
  void onDestroy() override;

  qnUInt4 pinId = 0;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

// A figure that may belong to a net.
class qnConnFig : public qnPinFig {
 public:
  // Leaves its net (if any) and joins this one at the end; a net of another
  // block throws 106.
  void addToNet(qnNet* net);
  void removeFromNet();
  qnNet* getNet() const;

 protected:
  using qnPinFig::qnPinFig;
  void onDestroy() override;

  qnUInt4 netId = 0;
  qnIdLink netLink;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

class qnShape : public qnConnFig {
 public:
  qnUInt4 getLayerNum() const;
  qnUInt4 getPurposeNum() const;
  qnLPPHeader* getLPPHeader() const;
  qnRouteStatus getRouteStatus() const { return qnRouteStatus(attr1); }
  void setRouteStatus(qnRouteStatus status);
  bool isUnShielded() const { return (attr2 & unShieldedBit) != 0; }
  void setUnShielded(bool unShielded);
  qnNet* getShieldedNet1() const;
  void setShieldedNet1(qnNet* net);
  // The routes whose end connection is this shape, in the order they were
  // connected.
  qnCollection<qnRoute, qnShape> getConnRoutes() const;

 protected:
  qnShape(qnUInt4 type, qnDatabase* design) : qnConnFig(type, design) {}
  void onDestroy() override;

  enum : qnUInt2 { unShieldedBit = 1 };

  qnUInt4 lppId = 0;
  qnIdLink lppLink;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

class qnRect : public qnShape {
 public:
  QN_TYPE_NUMBER(Rect);
  static qnRect* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnBox& box);
  void getBBox(qnBox& out) const override { out = box; }
  void setBBox(const qnBox& box);

 protected:
  void moveBy(const qnTransform& transform) override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnRect(qnDatabase* design) : qnShape(qncRectType, design) {}
  qnBox box;
};

class qnPolygon : public qnShape {
 public:
  QN_TYPE_NUMBER(Polygon);
  static qnPolygon* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPointArray& points);
  void getBBox(qnBox& box) const override { points.getBBox(box); }
  void getPoints(qnPointArray& out) const { out = points; }
  qnUInt4 getNumPoints() const { return points.getNumElements(); }
  void setPoints(const qnPointArray& points);
  bool isOrthogonal() const { return points.isOrthogonal(true); }

 protected:
  void moveBy(const qnTransform& transform) override { points.transform(transform); }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnPolygon(qnDatabase* design) : qnShape(qncPolygonType, design) {}
  qnPointArray points;
};

class qnPath : public qnShape {
 public:
  QN_TYPE_NUMBER(Path);
  // The extensions count only for the variable style.
  static qnPath* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, qnUInt4 width, const qnPointArray& points,
                        qnPathStyle style = qncTruncatePathStyle, qnUInt4 beginExt = 0, qnUInt4 endExt = 0);
  // The box of the outline.
  void getBBox(qnBox& box) const override;
  qnUInt4 getWidth() const { return width; }
  qnPathStyle getStyle() const { return qnPathStyle(attr2 >> styleShift); }
  qnUInt4 getBeginExt() const { return beginExt; }
  qnUInt4 getEndExt() const { return endExt; }
  void getPoints(qnPointArray& out) const { out = points; }
  qnUInt4 getNumPoints() const { return points.getNumElements(); }
  void setPoints(const qnPointArray& points);
  // Both sides offset by half the width, the ends by the style's extension.
  void getBoundary(qnPointArray& outline) const;
  bool isOrthogonal() const { return points.isOrthogonal(false); }
  // The outline a path of these points would have.
  static void genBoundary(const qnPointArray& points, qnUInt4 width, qnPathStyle style, qnUInt4 beginExt,
                          qnUInt4 endExt, qnPointArray& outline) {
    qnPathGenBoundary(points, width, style, beginExt, endExt, outline);
  }

 protected:
  void moveBy(const qnTransform& transform) override { points.transform(transform); }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnPath(qnDatabase* design) : qnShape(qncPathType, design) {}
  static constexpr unsigned styleShift = 8;
  qnUInt4 width = 0;
  qnUInt4 beginExt = 0;
  qnUInt4 endExt = 0;
  qnPointArray points;
};

class qnPathSeg : public qnShape {
 public:
  QN_TYPE_NUMBER(PathSeg);
  static qnPathSeg* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPoint& begin, const qnPoint& end,
                           const qnSegStyle& style);
  void getBBox(qnBox& box) const override;
  void getPoints(qnPoint& beginOut, qnPoint& endOut) const {
    beginOut = begin;
    endOut = end;
  }
  void setPoints(const qnPoint& begin, const qnPoint& end);
  void getStyle(qnSegStyle& out) const { out = styleRef(); }
  void setStyle(const qnSegStyle& style);
  bool isOrthogonal() const { return begin.x() == end.x() || begin.y() == end.y(); }
  qnRouteTopology getRouteTopology() const { return qnRouteTopology(attr2 >> topologyShift); }
  void setRouteTopology(qnRouteTopology topology);
  // The style's outline laid along the segment.
  void getBoundary(qnPointArray& outline) const;

 protected:
  void moveBy(const qnTransform& transform) override;
  // Leaves its route.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignRoutes;
  explicit qnPathSeg(qnDatabase* design) : qnShape(qncPathSegType, design) {}
  static constexpr unsigned topologyShift = 8;
  // In the design's table: valid until the table grows.
  const qnSegStyle& styleRef() const;
  qnPoint begin;
  qnPoint end;
  // Segments share their styles: a design holds few distinct ones.
  qnUInt4 styleId = 0;
  qnRouteLink route;
};

class qnDot : public qnShape {
 public:
  QN_TYPE_NUMBER(Dot);
  static qnDot* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPoint& location, qnUInt4 width,
                       qnUInt4 height);
  // Centred on the location.
  void getBBox(qnBox& box) const override;
  void getLocation(qnPoint& out) const { out = location; }
  qnUInt4 getWidth() const { return width; }
  qnUInt4 getHeight() const { return height; }

 protected:
  void moveBy(const qnTransform& transform) override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnDot(qnDatabase* design) : qnShape(qncDotType, design) {}
  qnPoint location;
  qnUInt4 width = 0;
  qnUInt4 height = 0;
};

class qnLine : public qnShape {
 public:
  QN_TYPE_NUMBER(Line);
  static qnLine* create(qnBlock* block, qnUInt4 layer, qnUInt4 purpose, const qnPointArray& points);
  void getBBox(qnBox& box) const override { points.getBBox(box); }
  void getPoints(qnPointArray& out) const { out = points; }
  qnUInt4 getNumPoints() const { return points.getNumElements(); }
  void setPoints(const qnPointArray& points);

 protected:
  void moveBy(const qnTransform& transform) override { points.transform(transform); }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnLine(qnDatabase* design) : qnShape(qncLineType, design) {}
  qnPointArray points;
};

// A text shown for an object.
class qnTextDisplay : public qnShape {
 public:
  // The text displays of an object, in creation order.
  static qnCollection<qnTextDisplay, qnObject> getTextDisplays(const qnObject* object);

  // Its box is the origin.
  void getBBox(qnBox& box) const override { box = qnBox(origin, origin); }
  void getOrigin(qnPoint& out) const { out = origin; }
  qnTextAlign getAlignment() const { return qnTextAlign(alignment); }
  qnOrient getOrient() const { return qnOrientEnum(orient); }
  qnFont getFont() const { return qnFont(font); }
  qnUInt4 getHeight() const { return height; }
  qnTextDisplayFormat getFormat() const { return qnTextDisplayFormat(format); }
  bool hasOverbar() const { return (flags & overbarBit) != 0; }
  bool isVisible() const { return (flags & visibleBit) != 0; }
  bool isDrafting() const { return (flags & draftingBit) != 0; }
  // The displayed object, null when it is gone.
  qnObject* getObject() const;
  virtual void getText(qnString& text) const = 0;

 protected:
  qnTextDisplay(qnUInt4 type, qnDatabase* design) : qnShape(type, design) {}
  void moveBy(const qnTransform& transform) override;
  void onDestroy() override;

  enum : qnUInt1 { overbarBit = 1, visibleBit = 2, draftingBit = 4 };

  qnUInt4 objectId = 0;
  qnPoint origin;
  qnUInt4 height = 0;
  qnUInt1 alignment = 0;
  qnUInt1 orient = 0;
  qnUInt1 font = 0;
  qnUInt1 format = 0;
  qnUInt1 flags = 0;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
};

// A display of an attribute of an object: attribute 0 of a terminal is its
// name.
class qnAttrDisplay : public qnTextDisplay {
 public:
  QN_TYPE_NUMBER(AttrDisplay);
  // The object must be a block object of the design whose block shows it.
  static qnAttrDisplay* create(qnObject* object, int attribute, qnUInt4 layer, qnUInt4 purpose, const qnPoint& origin,
                               qnTextAlign alignment, qnOrient orient, qnFont font, qnUInt4 height,
                               qnTextDisplayFormat format, bool overbar, bool visible, bool drafting);
  int getAttribute() const { return attribute; }
  void getText(qnString& text) const override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnAttrDisplay(qnDatabase* design) : qnTextDisplay(qncAttrDisplayType, design) {}
  int attribute = 0;
};

// A pin of a terminal: figures in the order they were added.
class qnPin : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(Pin);
  static qnPin* create(qnTerm* term, qnUInt4 accessDir = 0, const qnString& name = qnString());

  void getName(qnString& name) const;
  qnTerm* getTerm() const;
  qnUInt4 getAccessDir() const { return accessDir; }
  qnPlacementStatus getPlacementStatus() const { return qnPlacementStatus(attr1); }
  void setPlacementStatus(qnPlacementStatus status);
  qnPinType getPinType() const { return qnPinType(attr2); }
  void setPinType(qnPinType type);
  qnCollection<qnPinFig, qnPin> getFigs() const;

 protected:
  // Its figures stay, out of any pin.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnPin(qnDatabase* design) : qnBlockObject(qncPinType, design) {}
  qnUInt4 termId = 0;
  qnIdLink termLink;
  qnUInt4 nameId = 0;
  qnUInt4 accessDir = 0;
  std::vector<qnUInt4> figs;
};

}  // namespace Quillon_4
