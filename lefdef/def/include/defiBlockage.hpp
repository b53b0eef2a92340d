// BLOCKAGES, SLOTS and FILLS entries: names, options, rectangles, polygons and via points.
#pragma once

#include <cstdio>
#include "defiBuffers.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;

// Gathers one entry through its setters and is cleared for the next one. Options that carry a
// number use a reserved value for not given (-1, or 0 for the mask), while plain options are 0 or
// 1 flags.
class defiBlockage {
 public:
  explicit defiBlockage(defrData* data);
  ~defiBlockage() { Destroy(); }
  defiBlockage(const defiBlockage&) = delete;
  defiBlockage& operator=(const defiBlockage&) = delete;

  void Init();
  void clear();
  // Drops the polygons but not the rectangles or options; the pool keeps its point arrays for the
  // next polygons.
  void clearPoly() { polygons_.clear(); }
  void Destroy();

  void setLayer(const char* name);
  void setPlacement() { hasPlacement_ = 1; }
  void setComponent(const char* name);
  void setSlots() { hasSlots_ = 1; }
  void setFills() { hasFills_ = 1; }
  void setPushdown() { hasPushdown_ = 1; }
  void setExceptpgnet() { hasExceptpgnet_ = 1; }
  void setSoft() { hasSoft_ = 1; }
  void setPartial(double maxDensity) { maxDensity_ = maxDensity; }
  void setSpacing(int minSpacing) { minSpacing_ = minSpacing; }
  void setDesignRuleWidth(int width) { ruleWidth_ = width; }
  void setMask(int mask) { mask_ = mask; }
  void addRect(int xl, int yl, int xh, int yh);
  void addPolygon(defiGeometries* points);

  int hasLayer() const { return hasLayer_; }
  int hasPlacement() const { return hasPlacement_; }
  int hasComponent() const { return hasComponent_; }
  int hasSlots() const { return hasSlots_; }
  int hasFills() const { return hasFills_; }
  int hasPushdown() const { return hasPushdown_; }
  int hasExceptpgnet() const { return hasExceptpgnet_; }
  int hasSoft() const { return hasSoft_; }
  // No separate flag exists: -1 means not given, so a density of 0 still counts as given.
  int hasPartial() const { return maxDensity_ != -1.0; }
  double placementMaxDensity() const { return maxDensity_; }
  int hasSpacing() const { return minSpacing_ != -1; }
  int minSpacing() const { return minSpacing_; }
  int hasDesignRuleWidth() const { return ruleWidth_ != -1; }
  int designRuleWidth() const { return ruleWidth_; }
  // Returns the mask number itself, so mask 2 gives 2, not 1; compare it with 0 only.
  int hasMask() const { return mask_; }
  int mask() const { return mask_; }
  const char* layerName() const { return layer_.get(); }
  // Both component getters read the same text; hasLayer() and hasPlacement() tell which kind of
  // blockage it belongs to.
  const char* layerComponentName() const { return component_.get(); }
  const char* placementComponentName() const { return component_.get(); }
  int numRectangles() const { return rects_.size(); }
  // The second argument picks the edge, in the order of addRect(): 0 xl, 1 yl, 2 xh, 3 yh.
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  // The list points into the stored polygon's own arrays, so it must not be used once the polygon
  // is refilled or the object is destroyed.
  defiPointList getPolygon(int index) const { return defiPointListAt(polygons_, index); }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  defiText layer_;
  int hasPlacement_ = 0;
  int hasComponent_ = 0;
  defiText component_;
  int hasSlots_ = 0;
  int hasFills_ = 0;
  int hasPushdown_ = 0;
  int hasExceptpgnet_ = 0;
  int hasSoft_ = 0;
  // These initial values are the not-given marks that hasPartial(), hasSpacing() and
  // hasDesignRuleWidth() compare with; change both sides together, and restore the marks when
  // resetting an entry.
  double maxDensity_ = -1;
  int minSpacing_ = -1;
  int ruleWidth_ = -1;
  int mask_ = 0;
  defiRects rects_;
  defiPool<defiPolygonPoints> polygons_;
  defrData* ownerData_;
};

// The layer, rectangle and polygon part of a blockage without its options; rectangles and polygons
// are numbered separately, each from 0.
class defiSlot {
 public:
  explicit defiSlot(defrData* data);
  ~defiSlot() { Destroy(); }
  defiSlot(const defiSlot&) = delete;
  defiSlot& operator=(const defiSlot&) = delete;

  void Init();
  void clear();
  void clearPoly() { polygons_.clear(); }
  void Destroy();

  void setLayer(const char* name);
  void addRect(int xl, int yl, int xh, int yh);
  void addPolygon(defiGeometries* points);

  int hasLayer() const { return hasLayer_; }
  const char* layerName() const { return layer_.get(); }
  int numRectangles() const { return rects_.size(); }
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  defiPointList getPolygon(int index) const { return defiPointListAt(polygons_, index); }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  defiText layer_;
  defiRects rects_;
  defiPool<defiPolygonPoints> polygons_;
  defrData* ownerData_;
};

// Covers both forms of a fill: a layer with rectangles and polygons, or a via with lists of
// points. hasLayer() and hasVia() tell them apart; one mask number serves both.
class defiFill {
 public:
  explicit defiFill(defrData* data);
  ~defiFill() { Destroy(); }
  defiFill(const defiFill&) = delete;
  defiFill& operator=(const defiFill&) = delete;

  void Init();
  void clear();
  void clearPoly() { polygons_.clear(); }
  // Empties the via point lists alone; polygons have clearPoly(), although both use the same
  // storage type.
  void clearPts() { viaPoints_.clear(); }
  void Destroy();

  void setLayer(const char* name);
  void setLayerOpc() { hasLayerOpc_ = 1; }
  void addRect(int xl, int yl, int xh, int yh);
  void addPolygon(defiGeometries* points);
  void setVia(const char* name);
  void setViaOpc() { hasViaOpc_ = 1; }
  void setMask(int mask) { mask_ = mask; }
  void addPts(defiGeometries* points);

  int hasLayer() const { return hasLayer_; }
  const char* layerName() const { return layer_.get(); }
  int hasLayerOpc() const { return hasLayerOpc_; }
  int numRectangles() const { return rects_.size(); }
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  defiPointList getPolygon(int index) const { return defiPointListAt(polygons_, index); }
  int hasVia() const { return hasVia_; }
  const char* viaName() const { return via_.get(); }
  int hasViaOpc() const { return hasViaOpc_; }
  // Counts point lists, not single points; each entry of viaPoints_ is a list of its own, read
  // with getViaPts().
  int numViaPts() const { return viaPoints_.size(); }
  defiPointList getViaPts(int index) const { return defiPointListAt(viaPoints_, index); }
  int layerMask() const { return mask_; }
  // A via mask packs three decimal digits, top, cut and bottom: 213 gives 213 / 100 = 2, 213 / 10
  // % 10 = 1 and 213 % 10 = 3. Missing leading digits read as 0, so 13 has top 0.
  int viaTopMask() const { return mask_ / 100; }
  int viaCutMask() const { return mask_ / 10 % 10; }
  int viaBottomMask() const { return mask_ % 10; }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  defiText layer_;
  int hasLayerOpc_ = 0;
  defiRects rects_;
  defiPool<defiPolygonPoints> polygons_;
  int hasVia_ = 0;
  defiText via_;
  int hasViaOpc_ = 0;
  int mask_ = 0;
  defiPool<defiPolygonPoints> viaPoints_;
  defrData* ownerData_;
};

}  // namespace LefDefParser
