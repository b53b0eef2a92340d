// The shapes of pin ports, obstructions and custom vias as LEF geometry; the
// frame keeps one. A LAYER statement is written only when the layer or its
// attributes change from one figure to the next, so that consecutive
// figures of one kind share it; callers reset the writer at the start of
// every PORT, OBS and VIA block.
#pragma once

#include "qnBase.h"

namespace Quillon_4 {
class qnFig;
class qnLayer;
class qnPath;
}  // namespace Quillon_4

namespace qnLefDef {

class LefOut;

class LefOutGeom {
 public:
  explicit LefOutGeom(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutGeom(const LefOutGeom&) = delete;
  LefOutGeom& operator=(const LefOutGeom&) = delete;
  virtual ~LefOutGeom() = default;

  // One figure: rectangles, paths, polygons and layer blockages under their
  // LAYER statement, vias as VIA lines; anything else writes nothing.
  // asPolygon 1 writes paths as their outlines, never as PATH with WIDTH.
  virtual void writeFig(Quillon_4::qnFig* fig, int asPolygon);
  // The figure's LAYER statement when its attributes differ from the last
  // one written. 0 when the figure's layer is missing (warned 50024): the
  // figure is then not written.
  virtual int writeLayer(int asPolygon);
  virtual void writeRect();
  // The outline; RECT when it is a rectangle.
  virtual void writePolygon();
  virtual void writePath();
  virtual void writeVia();
  // The layer's name; a subclass can map names.
  virtual void getLayerName(const Quillon_4::qnLayer* layer, Quillon_4::qnString& name);

  // Forgets the last LAYER statement: the next figure opens one.
  void reset();
  // Whether the path's ends are those LEF assumes for PATH: extended by
  // half the width at both ends.
  static bool isPathStyleIsLEFDefault(const Quillon_4::qnPath* path);

 protected:
  Quillon_4::qnFig* fig = nullptr;
  LefOut& lefOut;
  // The attributes of the last LAYER statement written, in database units.
  Quillon_4::qnString lastLayerName;
  int lastHasSpacing = 0;
  int lastSpacing = 0;
  // -1: none.
  int lastDesignRuleWidth = 0;
  // 0: none.
  int lastWidth = 0;
  int lastExceptPGNet = 0;

 private:
  void writePoints(const char* keyword, const Quillon_4::qnPointArray& points);
  // Reused for every LAYER statement: no string per figure.
  Quillon_4::qnString layerName;
};

}  // namespace qnLefDef
