// Data object of VIA statements: a fixed via with its layers and shapes, or a
// via generated from a via rule with its parameters. A non-default rule keeps
// the vias written inside it as clones.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"

namespace LefDefParser {

// One LAYER of a via with its rectangles and polygons.
class lefiViaLayer {
 public:
  lefiViaLayer();
  ~lefiViaLayer();
  lefiViaLayer(const lefiViaLayer&) = delete;
  lefiViaLayer& operator=(const lefiViaLayer&) = delete;

  void Init();
  // Empties the layer for reuse: no shapes; the arrays stay.
  void clear();
  void Destroy();
  void setName(const char* name);
  void addRect(int mask, double xl, double yl, double xh, double yh);
  // Takes over the list's first polygon record; the caller then releases the
  // list without it (lefiGeometries::clearPolyItems).
  void addPoly(int mask, lefiGeometries* geometries);
  lefiViaLayer* clone() const;

  const char* name() const { return name_.text(); }
  int numRects() const { return numRects_; }
  int numPolygons() const { return numPolys_; }
  // Checked against the rectangle count, message 1420.
  double xl(int index) const;
  double yl(int index) const;
  double xh(int index) const;
  double yh(int index) const;
  int rectColorMask(int index) const;
  // Checked against the polygon count, message 1420; null for a bad index.
  int polyColorMask(int index) const;
  lefiGeomPolygon* getPolygon(int index) const;

 private:
  bool rectIndexOk(int index) const;
  bool polyIndexOk(int index) const;

  lefiTextField name_;
  int numRects_ = 0;
  int rectsAllocated_ = 0;
  int* rectMasks_ = nullptr;
  double* xl_ = nullptr;
  double* yl_ = nullptr;
  double* xh_ = nullptr;
  double* yh_ = nullptr;
  int numPolys_ = 0;
  int polysAllocated_ = 0;
  int* polyMasks_ = nullptr;
  lefiGeomPolygon** polygons_ = nullptr;
};

class lefiVia {
 public:
  lefiVia();
  ~lefiVia();
  lefiVia(const lefiVia&) = delete;
  lefiVia& operator=(const lefiVia&) = delete;

  void Init();
  void clear();
  void Destroy();

  // Starts a VIA statement; kind 1 is DEFAULT, 2 GENERATED, 0 neither.
  void setName(const char* name, int kind);
  void addLayer(const char* name);
  // Added to the last layer (one must have been added).
  void addRectToLayer(int mask, double xl, double yl, double xh, double yh);
  void addPolyToLayer(int mask, lefiGeometries* geometries);
  void setResistance(double value);
  void setTopOfStack();
  void setForeign(const char* name, int hasPoint, double x, double y, int orient);
  void setViaRule(const char* ruleName, double xCutSize, double yCutSize, const char* botLayer, const char* cutLayer,
                  const char* topLayer, double xCutSpacing, double yCutSpacing, double xBotEnc, double yBotEnc,
                  double xTopEnc, double yTopEnc);
  void setRowCol(int rows, int cols);
  void setOrigin(double x, double y);
  void setOffset(double xBot, double yBot, double xTop, double yTop);
  void setPattern(const char* pattern);
  // A complete copy on the reader's heap, owned by the caller (lefiUnmake).
  lefiVia* clone() const;

  const char* name() const { return name_.text(); }
  int hasDefault() const { return hasDefault_; }
  int hasGenerated() const { return hasGenerated_; }
  int hasResistance() const { return hasResistance_; }
  int hasTopOfStack() const { return hasTopOfStack_; }
  int hasForeign() const { return foreign_.held(); }
  int hasForeignPnt() const { return hasForeignPnt_; }
  int hasForeignOrient() const { return foreignOrient_ != -1 ? 1 : 0; }
  int hasViaRule() const { return viaRule_.held(); }
  int hasCutPattern() const { return pattern_.held(); }
  int hasRowCol() const { return numRows_ || numCols_ ? 1 : 0; }
  int hasOrigin() const { return xOffset_ != 0 || yOffset_ != 0 ? 1 : 0; }
  int hasOffset() const;
  int hasProperties() const { return props_.count() > 0 ? 1 : 0; }

  double resistance() const { return resistance_; }
  const char* foreign() const { return foreign_.heldOrNull(); }
  double foreignX() const { return foreignX_; }
  double foreignY() const { return foreignY_; }
  int foreignOrient() const { return foreignOrient_; }
  const char* foreignOrientStr() const { return lefiOrientStr(foreignOrient_); }

  const char* viaRuleName() const { return viaRule_.heldOrNull(); }
  double xCutSize() const { return xCutSize_; }
  double yCutSize() const { return yCutSize_; }
  const char* botMetalLayer() const { return botLayer_.heldOrNull(); }
  const char* cutLayer() const { return cutLayer_.heldOrNull(); }
  const char* topMetalLayer() const { return topLayer_.heldOrNull(); }
  double xCutSpacing() const { return xCutSpacing_; }
  double yCutSpacing() const { return yCutSpacing_; }
  double xBotEnc() const { return xBotEnc_; }
  double yBotEnc() const { return yBotEnc_; }
  double xTopEnc() const { return xTopEnc_; }
  double yTopEnc() const { return yTopEnc_; }
  int numCutRows() const { return numRows_; }
  int numCutCols() const { return numCols_; }
  const char* cutPattern() const { return pattern_.heldOrNull(); }
  // ORIGIN x and y.
  double xOffset() const { return xOffset_; }
  double yOffset() const { return yOffset_; }
  double xBotOffset() const { return xBotOffset_; }
  double yBotOffset() const { return yBotOffset_; }
  double xTopOffset() const { return xTopOffset_; }
  double yTopOffset() const { return yTopOffset_; }

  int numLayers() const { return layers_.count(); }
  // Layer index checked (1421), then the shape index (1420); 0 or null on a
  // bad index.
  const char* layerName(int layer) const;
  int numRects(int layer) const;
  int numPolygons(int layer) const;
  double xl(int layer, int index) const;
  double yl(int layer, int index) const;
  double xh(int layer, int index) const;
  double yh(int layer, int index) const;
  int rectColorMask(int layer, int index) const;
  int polyColorMask(int layer, int index) const;
  // A copy of the record sharing its point arrays; empty (no points, null
  // arrays, mask 0) for a bad index.
  lefiGeomPolygon getPolygon(int layer, int index) const;

  // The getters check the index, message 1422.
  LEFI_PROPERTY_MEMBERS(props_, addProp, addNumProp, numProperties, propNumber)

  void print(FILE* f) const;

 private:
  const lefiViaLayer* layerAt(int layer) const;

  lefiTextField name_;
  int hasDefault_ = 0;
  int hasGenerated_ = 0;
  int hasResistance_ = 0;
  int hasForeignPnt_ = 0;
  int hasTopOfStack_ = 0;
  lefiPropertyList props_;
  // Layer objects are kept past the count, so a later via refills them.
  lefiOwnedList<lefiViaLayer> layers_;
  double resistance_ = 0;
  lefiTextField foreign_;
  double foreignX_ = 0;
  double foreignY_ = 0;
  int foreignOrient_ = -1;
  lefiTextField viaRule_;
  double xCutSize_ = 0;
  double yCutSize_ = 0;
  lefiTextField botLayer_;
  lefiTextField cutLayer_;
  lefiTextField topLayer_;
  double xCutSpacing_ = 0;
  double yCutSpacing_ = 0;
  double xBotEnc_ = 0;
  double yBotEnc_ = 0;
  double xTopEnc_ = 0;
  double yTopEnc_ = 0;
  int numRows_ = 0;
  int numCols_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
  double xBotOffset_ = 0;
  double yBotOffset_ = 0;
  double xTopOffset_ = 0;
  double yTopOffset_ = 0;
  lefiTextField pattern_;
};

}  // namespace LefDefParser
