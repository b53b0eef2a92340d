// One COMPONENTS entry and the layer list of COMPONENTMASKSHIFT.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;

class defiComponent {
 public:
  explicit defiComponent(defrData* data);
  ~defiComponent() { Destroy(); }
  defiComponent(const defiComponent&) = delete;
  defiComponent& operator=(const defiComponent&) = delete;

  void Init();
  // Forgets the entry's options; keeps the placement point and orientation, the FOREIGN
  // point and the GENERATE texts (not their flag), and every buffer.
  void clear();
  void Destroy();

  // Starts an entry: clear, then the instance and model names.
  void IdAndName(const char* id, const char* name);
  void changeIdAndName(const char* id, const char* name);
  void addNet(const char* net);
  void setPlacementStatus(int status) { placeStatus_ = status; }
  void setPlacementLocation(int x, int y, int orient);
  void setRegionName(const char* name);
  void setRegionBounds(int xl, int yl, int xh, int yh);
  void setEEQ(const char* name);
  void setGenerate(const char* genName, const char* macroName);
  void setSource(const char* word);
  void setWeight(int weight);
  // One entry per character, the last character first; a non-digit gives 0.
  void setMaskShift(const char* digits);
  void setHalo(int left, int bottom, int right, int top);
  void setHaloSoft() { haloSoftGiven_ = 1; }
  void setRouteHalo(int dist, const char* minLayer, const char* maxLayer);
  // A second FOREIGN name in one entry is reported and replaces the first.
  void setForeignName(const char* name);
  void setForeignLocation(int x, int y, int orient);
  void reverseNetOrder();

  const char* id() const { return id_.get(); }
  const char* name() const { return name_.get(); }
  int placementStatus() const { return placeStatus_; }
  int isUnplaced() const { return placeStatus_ == 1; }
  int isPlaced() const { return placeStatus_ == 2; }
  int isFixed() const { return placeStatus_ == 3; }
  int isCover() const { return placeStatus_ == 4; }
  int placementX() const { return placeX_; }
  int placementY() const { return placeY_; }
  int placementOrient() const { return placeOrient_; }
  const char* placementOrientStr() const { return defiOrientStr(placeOrient_); }
  int hasRegionName() const { return regionNameGiven_; }
  const char* regionName() const { return regionName_.get(); }
  int hasRegionBounds() const { return regionBoxes_.size() != 0; }
  void regionBounds(int* count, int** xl, int** yl, int** xh, int** yh) const {
    regionBoxes_.get(count, xl, yl, xh, yh);
  }
  int hasEEQ() const { return eeqGiven_; }
  const char* EEQ() const { return eeq_.get(); }
  int hasGenerate() const { return generateGiven_; }
  const char* generateName() const { return generateName_.get(); }
  const char* macroName() const { return macroName_.get(); }
  int hasSource() const { return sourceGiven_; }
  const char* source() const { return sourceGiven_ ? source_.get() : nullptr; }
  int hasWeight() const { return weightGiven_; }
  int weight() const { return weight_; }
  int maskShiftSize() const { return maskShift_.size(); }
  // maskShift and the property getters report a bad index unnumbered; net answers null.
  int maskShift(int i) const;
  int hasNets() const { return nets_.size() != 0; }
  int numNets() const { return nets_.size(); }
  const char* net(int i) const { return nets_.has(i) ? nets_[i].get() : nullptr; }
  int hasHalo() const { return haloGiven_; }
  int hasHaloSoft() const { return haloSoftGiven_; }
  void haloEdges(int* left, int* bottom, int* right, int* top) const;
  // Both answer the ROUTEHALO distance; not 0 means a route halo is stored.
  int hasRouteHalo() const { return routeHaloDist_; }
  int haloDist() const { return routeHaloDist_; }
  const char* minLayer() const { return minLayer_.get(); }
  const char* maxLayer() const { return maxLayer_.get(); }
  int hasForeignName() const { return foreignNameGiven_; }
  const char* foreignName() const { return foreignName_.get(); }
  int hasFori() const { return foreignLocationGiven_; }
  int foreignX() const { return foreignX_; }
  int foreignY() const { return foreignY_; }
  int foreignOrient() const { return foreignOrient_; }
  // The orientation text of the FOREIGN, null for a code outside 0..7.
  const char* foreignOri() const;
  DEFI_PROPERTY_MEMBERS(props_, char)
  void print(FILE* f) const;

 private:
  defiText id_, name_;
  int placeStatus_ = 0;
  char regionNameGiven_ = 0, eeqGiven_ = 0, generateGiven_ = 0, weightGiven_ = 0;
  char foreignLocationGiven_ = 0, foreignNameGiven_ = 0, sourceGiven_ = 0;
  int placeOrient_ = 0;
  int placeX_ = 0, placeY_ = 0;
  defiRects regionBoxes_;
  defiText regionName_, eeq_;
  defiPool<defiText> nets_;
  int weight_ = 0;
  defiPool<int> maskShift_;
  defiText source_;
  defiText foreignName_;
  int foreignX_ = 0, foreignY_ = 0;
  int foreignOrient_ = 0;
  defiText generateName_, macroName_;
  int haloGiven_ = 0, haloSoftGiven_ = 0;
  int haloLeft_ = 0, haloBottom_ = 0, haloRight_ = 0, haloTop_ = 0;
  int routeHaloDist_ = 0;
  defiText minLayer_, maxLayer_;
  defiPropList props_;
  defrData* data_;
};

// The layers that COMPONENTMASKSHIFT names; a second statement of a read appends.
class defiComponentMaskShiftLayer {
 public:
  explicit defiComponentMaskShiftLayer(defrData* data) : data_(data) { Init(); }
  ~defiComponentMaskShiftLayer() { Destroy(); }
  defiComponentMaskShiftLayer(const defiComponentMaskShiftLayer&) = delete;
  defiComponentMaskShiftLayer& operator=(const defiComponentMaskShiftLayer&) = delete;

  void Init();
  void clear() { layers_.clear(); }
  void Destroy() { layers_.release(); }
  void addMaskShiftLayer(const char* layer);
  int numMaskShiftLayers() const { return layers_.size(); }
  const char* maskShiftLayer(int i) const { return layers_.has(i) ? layers_[i].get() : nullptr; }

 private:
  defiPool<defiText> layers_;
  defrData* data_;
};

}  // namespace LefDefParser
