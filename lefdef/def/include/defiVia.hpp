// One VIAS definition: fixed shapes, or the parameters of a via generated from a VIARULE.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;

class defiVia {
 public:
  explicit defiVia(defrData* data) : data_(data) { Init(); }
  ~defiVia() { Destroy(); }
  defiVia(const defiVia&) = delete;
  defiVia& operator=(const defiVia&) = delete;

  void Init();
  // Forgets the POLYGONs, the PATTERNNAME, VIARULE and PATTERN flags and the ROWCOL,
  // ORIGIN and OFFSET values; the RECTs stay until the next setup.
  void clear();
  void Destroy();

  // Starts a via: its name, no PATTERNNAME text, no RECT.
  void setup(const char* name);
  void addPattern(const char* name);
  // The corners are kept in the order given.
  void addLayer(const char* layer, int xl, int yl, int xh, int yh, int mask);
  // The layer name of a POLYGON is kept as written.
  void addPolygon(const char* layer, defiGeometries* points, int mask);
  void addViaRule(const char* rule, int cutSizeX, int cutSizeY, const char* botLayer, const char* cutLayer,
                  const char* topLayer, int cutSpacingX, int cutSpacingY, int botEnclosureX, int botEnclosureY,
                  int topEnclosureX, int topEnclosureY);
  void addRowCol(int rows, int cols);
  void addOrigin(int x, int y);
  void addOffset(int botX, int botY, int topX, int topY);
  void addCutPattern(const char* pattern);

  const char* name() const { return name_.get(); }
  int hasPattern() const { return patternGiven_; }
  const char* pattern() const { return pattern_.get(); }
  int numLayers() const { return rects_.size(); }
  // Writes RECT i through each pointer that is not null; nothing for a bad index.
  void layer(int i, char** layer, int* xl, int* yl, int* xh, int* yh) const;
  int rectMask(int i) const { return rects_.has(i) ? rects_[i].mask : 0; }
  int hasRectMask(int i) const { return rectMask(i); }
  int numPolygons() const { return polygons_.size(); }
  // Reports a bad index as 6180; the other indexed getters answer it silently.
  char* polygonName(int i) const;
  defiPointList getPolygon(int i) const { return polygons_.has(i) ? polygons_[i].points.list() : defiPointList{}; }
  int polyMask(int i) const { return polygons_.has(i) ? polygons_[i].mask : 0; }
  int hasPolyMask(int i) const { return polyMask(i); }
  int hasViaRule() const { return viaRuleGiven_; }
  void viaRule(char** rule, int* cutSizeX, int* cutSizeY, char** botLayer, char** cutLayer, char** topLayer,
               int* cutSpacingX, int* cutSpacingY, int* botEnclosureX, int* botEnclosureY, int* topEnclosureX,
               int* topEnclosureY) const;
  // The has-tests answer the first value that is not 0, so all-zero values read as absent.
  int hasRowCol() const { return rows_ ? rows_ : cols_; }
  void rowCol(int* rows, int* cols) const;
  int hasOrigin() const { return originX_ ? originX_ : originY_; }
  void origin(int* x, int* y) const;
  int hasOffset() const;
  void offset(int* botX, int* botY, int* topX, int* topY) const;
  int hasCutPattern() const { return cutPatternGiven_; }
  const char* cutPattern() const { return cutPattern_.get(); }
  void print(FILE* f) const;

 private:
  struct Rect {
    defiText layer;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    int mask = 0;
  };
  struct Polygon {
    defiText layer;
    defiPolygonPoints points;
    int mask = 0;
  };
  defiText name_;
  defiText pattern_;
  int patternGiven_ = 0;
  defiPool<Rect> rects_;
  defiPool<Polygon> polygons_;
  defiText viaRule_;
  int viaRuleGiven_ = 0;
  int cutSizeX_ = 0, cutSizeY_ = 0;
  defiText botLayer_, cutLayer_, topLayer_;
  int cutSpacingX_ = 0, cutSpacingY_ = 0;
  int botEnclosureX_ = 0, botEnclosureY_ = 0, topEnclosureX_ = 0, topEnclosureY_ = 0;
  int rows_ = 0, cols_ = 0;
  int originX_ = 0, originY_ = 0;
  int botOffsetX_ = 0, botOffsetY_ = 0, topOffsetX_ = 0, topOffsetY_ = 0;
  defiText cutPattern_;
  int cutPatternGiven_ = 0;
  defrData* data_;
};

}  // namespace LefDefParser
