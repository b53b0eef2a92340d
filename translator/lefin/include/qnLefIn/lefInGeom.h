// The geometry of macro PORTs and OBS statements: one walk over a reader
// geometry list turns its items into database objects in the top block of
// the macro design the import has open. Pin figures join a pin of the
// terminal; obstruction shapes become layer blockages, obstruction vias the
// blockages of their shapes, and shapes on the overlap layer go to the macro
// import as outlines.
#pragma once

#include "qnDesign.h"
#include "qnTech.h"

namespace LefDefParser {
class lefiGeometries;
struct lefiGeomRect;
struct lefiGeomRectIter;
struct lefiGeomPath;
struct lefiGeomPathIter;
struct lefiGeomPolygon;
struct lefiGeomPolygonIter;
struct lefiGeomVia;
struct lefiGeomViaIter;
}  // namespace LefDefParser

namespace qnLefDef {

class LefIn;

class LefInGeom {
 public:
  explicit LefInGeom(LefIn& lefIn);
  LefInGeom(const LefInGeom&) = delete;
  LefInGeom& operator=(const LefInGeom&) = delete;
  virtual ~LefInGeom();

  // Walks the list from a fresh state. An item refused with a numbered
  // translator error, or with a number out of range, is reported and
  // skipped; colored data (50173) leaves the walk.
  virtual void parseGeometries(LefDefParser::lefiGeometries* geometries);
  virtual void parseGeom(int index);
  // An unknown name leaves no valid layer: the shapes after it are refused
  // one by one (50074).
  virtual void parseLayer(const Quillon_4::qnString& name);
  virtual void createRect(const Quillon_4::qnBox& box, unsigned mask) = 0;
  virtual void createPath(const Quillon_4::qnPointArray& points, unsigned mask) = 0;
  virtual void createPolygon(const Quillon_4::qnPointArray& points, unsigned mask) = 0;
  virtual void createVia(Quillon_4::qnVia* via, const Quillon_4::qnPoint& point, unsigned topMask,
                         unsigned cutMask, unsigned bottomMask) = 0;
  virtual void createDot(const Quillon_4::qnPoint& point) = 0;
  virtual void createLine(const Quillon_4::qnPointArray& points) = 0;
  virtual void createConstraints(Quillon_4::qnFig* /*fig*/) {}

  // The current layer; 50074 when the last LAYER named none.
  unsigned getLayerNum() const;

  // The reader's records in database units, moved by (dx, dy) microns; the
  // iterating forms make their copies rows outer, columns inner.
  void createRect(const LefDefParser::lefiGeomRect* rect, double dx, double dy);
  void createRect(const LefDefParser::lefiGeomRectIter* rect);
  void createPath(const LefDefParser::lefiGeomPath* path, double dx, double dy);
  void createPath(const LefDefParser::lefiGeomPathIter* path);
  void createPolygon(const LefDefParser::lefiGeomPolygon* polygon, double dx, double dy);
  void createPolygon(const LefDefParser::lefiGeomPolygonIter* polygon);
  void createVia(const LefDefParser::lefiGeomVia* via, double dx, double dy);
  void createVia(const LefDefParser::lefiGeomViaIter* via);

 protected:
  Quillon_4::qnBlock* topBlock() const;
  // The hard minimum spacing of the current layer in the figure's own
  // group holds the spacing: updated, replaced or made, each change
  // allowed by checkValidDB.
  void setFigSpacing(Quillon_4::qnObject* fig);

  unsigned layerNum = 0;
  Quillon_4::qnString layerName;
  int width = 0;
  int hasSpacing = 0;
  int spacing = 0;
  int designRuleWidth = 0;
  int exceptPGNet = 0;
  int layerValid = 0;
  LefDefParser::lefiGeometries* geoms = nullptr;  // not owned
  LefIn& lefIn;
};

class LefInGeomPin : public LefInGeom {
 public:
  explicit LefInGeomPin(LefIn& lefIn);

  // The figures of one PORT join the pin.
  void parse(LefDefParser::lefiGeometries* geometries, Quillon_4::qnPin* pinIn);

  void parseGeom(int index) override;
  void createRect(const Quillon_4::qnBox& box, unsigned mask) override;
  void createPath(const Quillon_4::qnPointArray& points, unsigned mask) override;
  void createPolygon(const Quillon_4::qnPointArray& points, unsigned mask) override;
  void createVia(Quillon_4::qnVia* via, const Quillon_4::qnPoint& point, unsigned topMask, unsigned cutMask,
                 unsigned bottomMask) override;
  void createDot(const Quillon_4::qnPoint& point) override;
  void createLine(const Quillon_4::qnPointArray& points) override;
  // "SHAPEDESIGNRULEWIDTH" and the figure's spacing, whatever the data model.
  void createConstraints(Quillon_4::qnFig* fig) override;
  virtual void parseClass(const Quillon_4::qnString& name);
  // With pin labels on, the terminal's name at the figure's lower left.
  virtual void createLabel(Quillon_4::qnPinFig* fig);

  using LefInGeom::createPath;
  using LefInGeom::createPolygon;
  using LefInGeom::createRect;
  using LefInGeom::createVia;

 protected:
  // The shape's constraints and label, then it joins the pin.
  void finishFig(Quillon_4::qnShape* shape);

  Quillon_4::qnPin* pin = nullptr;  // not owned
};

class LefInGeomObs : public LefInGeom {
 public:
  explicit LefInGeomObs(LefIn& lefIn);

  void parse(LefDefParser::lefiGeometries* geometries);

  // The overlap layer (its name, an alias or "OVERLAP") is no layer of the
  // blockages: its shapes become outlines of the macro.
  void parseLayer(const Quillon_4::qnString& name) override;
  void createRect(const Quillon_4::qnBox& box, unsigned mask) override;
  void createPath(const Quillon_4::qnPointArray& points, unsigned mask) override;
  void createPolygon(const Quillon_4::qnPointArray& points, unsigned mask) override;
  // The blockages of the via master's shapes; the via itself goes.
  void createVia(Quillon_4::qnVia* via, const Quillon_4::qnPoint& point, unsigned topMask, unsigned cutMask,
                 unsigned bottomMask) override;
  void createDot(const Quillon_4::qnPoint&) override {}
  void createLine(const Quillon_4::qnPointArray&) override {}
  // Effective width, else spacing; then the PG net allowance.
  void createConstraints(Quillon_4::qnFig* fig) override;
  virtual void addToOverlap(const Quillon_4::qnPointArray& points);

  void createBlockage(const Quillon_4::qnPointArray& points, unsigned mask);

  using LefInGeom::createPath;
  using LefInGeom::createPolygon;
  using LefInGeom::createRect;
  using LefInGeom::createVia;

 protected:
  int overlap = 0;
};

}  // namespace qnLefDef
