// BLOCKAGES, SLOTS and FILLS entries: names, options, rectangles, polygons and via points.
#pragma once

#include <cstdio>
#include <vector>

#include "defiArena.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;

// Rectangles of an entry, corners as read.
class defiRectList {
 public:
  void add(int xl, int yl, int xh, int yh) { rects_.push_back({{xl, yl, xh, yh}}); }
  void clear() { rects_.clear(); }
  void release() { std::vector<Rect>().swap(rects_); }
  int size() const { return static_cast<int>(rects_.size()); }
  bool valid(int i) const { return i >= 0 && i < size(); }
  // which: 0 xl, 1 yl, 2 xh, 3 yh
  int corner(int i, int which) const { return rects_[i].corner[which]; }
  void print(FILE* f) const;

 private:
  struct Rect {
    int corner[4];
  };
  std::vector<Rect> rects_;
};

// Polygons or via point lists copied from the point collector; each list has exactly its
// own number of points. They stay until clear().
class defiPointLists {
 public:
  void add(defiGeometries* points);
  void clear();
  void release();
  int size() const { return static_cast<int>(lists_.size()); }
  // An empty list for a bad index.
  defiPointList at(int i) const { return i >= 0 && i < size() ? lists_[i] : defiPointList{}; }
  void print(FILE* f, const char* lineStart) const;

 private:
  std::vector<defiPointList> lists_;
  defiArena points_;
};

class defiBlockage {
 public:
  explicit defiBlockage(defrData* data);
  ~defiBlockage() { Destroy(); }
  defiBlockage(const defiBlockage&) = delete;
  defiBlockage& operator=(const defiBlockage&) = delete;

  void Init();
  void clear();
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
  void addRect(int xl, int yl, int xh, int yh) { rects_.add(xl, yl, xh, yh); }
  void addPolygon(defiGeometries* points) { polygons_.add(points); }

  int hasLayer() const { return hasLayer_; }
  int hasPlacement() const { return hasPlacement_; }
  int hasComponent() const { return hasComponent_; }
  int hasSlots() const { return hasSlots_; }
  int hasFills() const { return hasFills_; }
  int hasPushdown() const { return hasPushdown_; }
  int hasExceptpgnet() const { return hasExceptpgnet_; }
  int hasSoft() const { return hasSoft_; }
  int hasPartial() const { return maxDensity_ != -1.0; }
  double placementMaxDensity() const { return maxDensity_; }
  int hasSpacing() const { return minSpacing_ != -1; }
  int minSpacing() const { return minSpacing_; }
  int hasDesignRuleWidth() const { return ruleWidth_ != -1; }
  int designRuleWidth() const { return ruleWidth_; }
  int hasMask() const { return mask_; }
  int mask() const { return mask_; }
  const char* layerName() const { return layer_; }
  const char* layerComponentName() const { return component_; }
  const char* placementComponentName() const { return component_; }
  int numRectangles() const { return rects_.size(); }
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  defiPointList getPolygon(int index) const { return polygons_.at(index); }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  char* layer_ = nullptr;
  int layerCapacity_ = 0;
  int hasPlacement_ = 0;
  int hasComponent_ = 0;
  char* component_ = nullptr;
  int componentCapacity_ = 0;
  int hasSlots_ = 0;
  int hasFills_ = 0;
  int hasPushdown_ = 0;
  int hasExceptpgnet_ = 0;
  int hasSoft_ = 0;
  double maxDensity_ = -1;
  int minSpacing_ = -1;
  int ruleWidth_ = -1;
  int mask_ = 0;
  defiRectList rects_;
  defiPointLists polygons_;
  defrData* ownerData_;
};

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
  void addRect(int xl, int yl, int xh, int yh) { rects_.add(xl, yl, xh, yh); }
  void addPolygon(defiGeometries* points) { polygons_.add(points); }

  int hasLayer() const { return hasLayer_; }
  const char* layerName() const { return layer_; }
  int numRectangles() const { return rects_.size(); }
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  defiPointList getPolygon(int index) const { return polygons_.at(index); }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  char* layer_ = nullptr;
  int layerCapacity_ = 0;
  defiRectList rects_;
  defiPointLists polygons_;
  defrData* ownerData_;
};

class defiFill {
 public:
  explicit defiFill(defrData* data);
  ~defiFill() { Destroy(); }
  defiFill(const defiFill&) = delete;
  defiFill& operator=(const defiFill&) = delete;

  void Init();
  void clear();
  void clearPoly() { polygons_.clear(); }
  void clearPts() { viaPoints_.clear(); }
  void Destroy();

  void setLayer(const char* name);
  void setLayerOpc() { hasLayerOpc_ = 1; }
  void addRect(int xl, int yl, int xh, int yh) { rects_.add(xl, yl, xh, yh); }
  void addPolygon(defiGeometries* points) { polygons_.add(points); }
  void setVia(const char* name);
  void setViaOpc() { hasViaOpc_ = 1; }
  void setMask(int mask) { mask_ = mask; }
  void addPts(defiGeometries* points) { viaPoints_.add(points); }

  int hasLayer() const { return hasLayer_; }
  const char* layerName() const { return layer_; }
  int hasLayerOpc() const { return hasLayerOpc_; }
  int numRectangles() const { return rects_.size(); }
  int xl(int index) const { return corner(index, 0); }
  int yl(int index) const { return corner(index, 1); }
  int xh(int index) const { return corner(index, 2); }
  int yh(int index) const { return corner(index, 3); }
  int numPolygons() const { return polygons_.size(); }
  defiPointList getPolygon(int index) const { return polygons_.at(index); }
  int hasVia() const { return hasVia_; }
  const char* viaName() const { return via_; }
  int hasViaOpc() const { return hasViaOpc_; }
  int numViaPts() const { return viaPoints_.size(); }
  defiPointList getViaPts(int index) const { return viaPoints_.at(index); }
  int layerMask() const { return mask_; }
  int viaTopMask() const { return mask_ / 100; }
  int viaCutMask() const { return mask_ / 10 % 10; }
  int viaBottomMask() const { return mask_ % 10; }
  void print(FILE* f) const;

 private:
  int corner(int index, int which) const;

  int hasLayer_ = 0;
  char* layer_ = nullptr;
  int layerCapacity_ = 0;
  int hasLayerOpc_ = 0;
  defiRectList rects_;
  defiPointLists polygons_;
  int hasVia_ = 0;
  char* via_ = nullptr;
  int viaCapacity_ = 0;
  int hasViaOpc_ = 0;
  int mask_ = 0;
  defiPointLists viaPoints_;
  defrData* ownerData_;
};

}  // namespace LefDefParser
