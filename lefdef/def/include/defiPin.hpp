// One PINS entry: the pin, its ports and its antenna models.
#pragma once

#include <cstdio>
#include <memory>

#include "defiBuffers.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;

// Antenna values of one kind, each with its LAYER name (null when no name was passed).
class defiAntennaList {
 public:
  void add(int value, const char* layer, defrData* data);
  void clear() { entries_.clear(); }
  void release() { entries_.release(); }
  int size() const { return entries_.size(); }
  int value(int i) const { return entries_.has(i) ? entries_[i].value : 0; }
  const char* layer(int i) const { return entries_.has(i) && entries_[i].hasLayer ? entries_[i].layer.get() : nullptr; }
  int hasLayer(int i) const { return entries_.has(i) && entries_[i].hasLayer && !entries_[i].layer.empty(); }

 private:
  struct Entry {
    int value = 0;
    bool hasLayer = false;
    defiText layer;
  };
  defiPool<Entry> entries_;
};

// hasAPin<Kind>(), numAPin<Kind>(), APin<Kind>(i), hasAPin<Kind>Layer(i), APin<Kind>Layer(i).
#define DEFI_ANTENNA_GETTERS(Kind, list)                             \
  int hasAPin##Kind() const { return list.size() != 0; }             \
  int numAPin##Kind() const { return list.size(); }                  \
  int APin##Kind(int i) const { return list.value(i); }              \
  int hasAPin##Kind##Layer(int i) const { return list.hasLayer(i); } \
  const char* APin##Kind##Layer(int i) const { return list.layer(i); }

// One ANTENNAMODEL of a pin with the values given for it.
class defiPinAntennaModel {
 public:
  explicit defiPinAntennaModel(defrData* data) : data_(data) {}
  ~defiPinAntennaModel() { Destroy(); }
  defiPinAntennaModel(const defiPinAntennaModel&) = delete;
  defiPinAntennaModel& operator=(const defiPinAntennaModel&) = delete;

  // Empties the four lists; the oxide stays.
  void Init();
  void clear();
  void Destroy();
  // "OXIDE2" to "OXIDE4" for 2 to 4, "OXIDE1" for any other number.
  void setAntennaModel(int oxide);
  void addAPinGateArea(int value, const char* layer) { gateArea_.add(value, layer, data_); }
  void addAPinMaxAreaCar(int value, const char* layer) { maxAreaCar_.add(value, layer, data_); }
  void addAPinMaxSideAreaCar(int value, const char* layer) { maxSideAreaCar_.add(value, layer, data_); }
  void addAPinMaxCutCar(int value, const char* layer) { maxCutCar_.add(value, layer, data_); }

  const char* antennaOxide() const { return oxide_; }
  DEFI_ANTENNA_GETTERS(GateArea, gateArea_)
  DEFI_ANTENNA_GETTERS(MaxAreaCar, maxAreaCar_)
  DEFI_ANTENNA_GETTERS(MaxSideAreaCar, maxSideAreaCar_)
  DEFI_ANTENNA_GETTERS(MaxCutCar, maxCutCar_)

 private:
  const char* oxide_ = nullptr;  // one of the four constant texts
  defiAntennaList gateArea_, maxAreaCar_, maxSideAreaCar_, maxCutCar_;
  defrData* data_;
};

// The LAYER shapes, POLYGONs, VIAs and placement of one PORT; a pin keeps its own shapes
// in one as well. Setters that complete a shape act on the shape added last.
class defiPinPort {
 public:
  explicit defiPinPort(defrData* data) : data_(data) {}
  ~defiPinPort() = default;
  defiPinPort(const defiPinPort&) = delete;
  defiPinPort& operator=(const defiPinPort&) = delete;

  void Init() { clear(); }
  void clear();

  void addLayer(const char* layer);
  void addLayerPts(int xl, int yl, int xh, int yh);
  void addLayerSpacing(int spacing);
  void addLayerDesignRuleWidth(int width);
  void addLayerMask(int mask);
  // The layer name of a POLYGON is kept as written.
  void addPolygon(const char* layer);
  void addPolygonPts(defiGeometries* points);
  void addPolySpacing(int spacing);
  void addPolyDesignRuleWidth(int width);
  void addPolyMask(int mask);
  // The mask's decimal digits are the top, cut and bottom layer masks.
  void addVia(const char* via, int x, int y, int mask);
  void setPlacement(int status, int x, int y, int orient);

  // An index outside its list answers 0, null or an empty point list; polygonName and
  // viaName also report "index out of bounds".
  int numLayer() const { return layers_.size(); }
  const char* layer(int i) const { return layers_.has(i) ? layers_[i].name.get() : nullptr; }
  // Writes the rectangle through each pointer that is not null; nothing for a bad index.
  void bounds(int i, int* xl, int* yl, int* xh, int* yh) const;
  int hasLayerSpacing(int i) const { return layers_.has(i) && layers_[i].spacing != -1; }
  int layerSpacing(int i) const { return layers_.has(i) ? layers_[i].spacing : 0; }
  int hasLayerDesignRuleWidth(int i) const { return layers_.has(i) && layers_[i].designRuleWidth != -1; }
  int layerDesignRuleWidth(int i) const { return layers_.has(i) ? layers_[i].designRuleWidth : 0; }
  int layerMask(int i) const { return layers_.has(i) ? layers_[i].mask : 0; }
  int numPolygons() const { return polygons_.size(); }
  char* polygonName(int i) const;
  defiPointList getPolygon(int i) const { return polygons_.has(i) ? polygons_[i].points.list() : defiPointList{}; }
  int hasPolygonSpacing(int i) const { return polygons_.has(i) && polygons_[i].spacing != -1; }
  int polygonSpacing(int i) const { return polygons_.has(i) ? polygons_[i].spacing : 0; }
  int hasPolygonDesignRuleWidth(int i) const { return polygons_.has(i) && polygons_[i].designRuleWidth != -1; }
  int polygonDesignRuleWidth(int i) const { return polygons_.has(i) ? polygons_[i].designRuleWidth : 0; }
  int polygonMask(int i) const { return polygons_.has(i) ? polygons_[i].mask : 0; }
  int numVias() const { return vias_.size(); }
  const char* viaName(int i) const;
  int viaPtX(int i) const { return vias_.has(i) ? vias_[i].x : 0; }
  int viaPtY(int i) const { return vias_.has(i) ? vias_[i].y : 0; }
  int viaTopMask(int i) const { return vias_.has(i) ? vias_[i].mask / 100 : 0; }
  int viaCutMask(int i) const { return vias_.has(i) ? vias_[i].mask / 10 % 10 : 0; }
  int viaBottomMask(int i) const { return vias_.has(i) ? vias_[i].mask % 10 : 0; }

  int hasPlacement() const { return placementStatus_ != 0; }
  int isPlaced() const { return placementStatus_ == 2; }
  int isFixed() const { return placementStatus_ == 3; }
  int isCover() const { return placementStatus_ == 4; }
  int placementX() const { return placementX_; }
  int placementY() const { return placementY_; }
  int orient() const { return orient_; }
  const char* orientStr() const { return defiOrientStr(orient_); }

 private:
  friend class defiPin;  // its Destroy gives back the room of its own shapes
  void release();

  struct Layer {
    defiText name;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    int spacing = -1;
    int designRuleWidth = -1;
    int mask = 0;
  };
  struct Polygon {
    defiText name;
    defiPolygonPoints points;
    int spacing = -1;
    int designRuleWidth = -1;
    int mask = 0;
  };
  struct Via {
    defiText name;
    int x = 0, y = 0;
    int mask = 0;
  };
  defiPool<Layer> layers_;
  defiPool<Polygon> polygons_;
  defiPool<Via> vias_;
  int placementStatus_ = 0;
  int placementX_ = 0, placementY_ = 0;
  int orient_ = 0;
  defrData* data_;
};

class defiPin {
 public:
  explicit defiPin(defrData* data) : shapes_(data), data_(data) {}
  ~defiPin() { Destroy(); }
  defiPin(const defiPin&) = delete;
  defiPin& operator=(const defiPin&) = delete;

  void Init() { Destroy(); }
  // Empties the entry; the text buffers and every list's room stay for the next pin.
  void clear();
  void Destroy();

  // Names the pin and its net, then clears the rest.
  void Setup(const char* pin, const char* net);
  void changePinName(const char* pin) { pinName_.assignName(pin, data_); }
  void setDirection(const char* text) { setText(direction_, hasDirection_, text); }
  void setUse(const char* text) { setText(use_, hasUse_, text); }
  void setNetExpr(const char* text) { setText(netExpr_, hasNetExpr_, text); }
  void setSupplySens(const char* pin) { setText(supplySens_, hasSupplySens_, pin); }
  void setGroundSens(const char* pin) { setText(groundSens_, hasGroundSens_, pin); }
  void setSpecial() { special_ = 1; }
  void setPlacement(int status, int x, int y, int orient);

  // Shapes of the pin itself.
  void addLayer(const char* layer) { shapes_.addLayer(layer); }
  void addLayerPts(int xl, int yl, int xh, int yh) { shapes_.addLayerPts(xl, yl, xh, yh); }
  void addLayerSpacing(int spacing) { shapes_.addLayerSpacing(spacing); }
  void addLayerDesignRuleWidth(int width) { shapes_.addLayerDesignRuleWidth(width); }
  void addLayerMask(int mask) { shapes_.addLayerMask(mask); }
  void addPolygon(const char* layer) { shapes_.addPolygon(layer); }
  void addPolygonPts(defiGeometries* points) { shapes_.addPolygonPts(points); }
  void addPolySpacing(int spacing) { shapes_.addPolySpacing(spacing); }
  void addPolyDesignRuleWidth(int width) { shapes_.addPolyDesignRuleWidth(width); }
  void addPolyMask(int mask) { shapes_.addPolyMask(mask); }
  void addVia(const char* via, int x, int y, int mask) { shapes_.addVia(via, x, y, mask); }

  // Ports: addPort opens the next one; the others act on the newest port (none: dropped).
  void addPort();
  void addPortLayer(const char* layer) { toNewestPort<&defiPinPort::addLayer>(layer); }
  void addPortLayerPts(int xl, int yl, int xh, int yh) { toNewestPort<&defiPinPort::addLayerPts>(xl, yl, xh, yh); }
  void addPortLayerSpacing(int spacing) { toNewestPort<&defiPinPort::addLayerSpacing>(spacing); }
  void addPortLayerDesignRuleWidth(int width) { toNewestPort<&defiPinPort::addLayerDesignRuleWidth>(width); }
  void addPortLayerMask(int mask) { toNewestPort<&defiPinPort::addLayerMask>(mask); }
  void addPortPolygon(const char* layer) { toNewestPort<&defiPinPort::addPolygon>(layer); }
  void addPortPolygonPts(defiGeometries* points) { toNewestPort<&defiPinPort::addPolygonPts>(points); }
  void addPortPolySpacing(int spacing) { toNewestPort<&defiPinPort::addPolySpacing>(spacing); }
  void addPortPolyDesignRuleWidth(int width) { toNewestPort<&defiPinPort::addPolyDesignRuleWidth>(width); }
  void addPortPolyMask(int mask) { toNewestPort<&defiPinPort::addPolyMask>(mask); }
  void addPortVia(const char* via, int x, int y, int mask) { toNewestPort<&defiPinPort::addVia>(via, x, y, mask); }
  void setPortPlacement(int status, int x, int y, int orient) {
    toNewestPort<&defiPinPort::setPlacement>(status, x, y, orient);
  }

  // Antenna data. Gate area and the three maximum ratios go to the newest model; before
  // any ANTENNAMODEL they start an OXIDE1 model.
  void addAntennaModel(int oxide);
  void addAPinPartialMetalArea(int value, const char* layer) { partialMetalArea_.add(value, layer, data_); }
  void addAPinPartialMetalSideArea(int value, const char* layer) { partialMetalSideArea_.add(value, layer, data_); }
  void addAPinDiffArea(int value, const char* layer) { diffArea_.add(value, layer, data_); }
  void addAPinPartialCutArea(int value, const char* layer) { partialCutArea_.add(value, layer, data_); }
  void addAPinGateArea(int value, const char* layer) { model().addAPinGateArea(value, layer); }
  void addAPinMaxAreaCar(int value, const char* layer) { model().addAPinMaxAreaCar(value, layer); }
  void addAPinMaxSideAreaCar(int value, const char* layer) { model().addAPinMaxSideAreaCar(value, layer); }
  void addAPinMaxCutCar(int value, const char* layer) { model().addAPinMaxCutCar(value, layer); }

  const char* pinName() const { return pinName_.get(); }
  const char* netName() const { return netName_.get(); }
  // A text getter answers its buffer whatever its flag says: test the flag first.
  int hasDirection() const { return hasDirection_; }
  const char* direction() const { return direction_.get(); }
  int hasUse() const { return hasUse_; }
  const char* use() const { return use_.get(); }
  int hasNetExpr() const { return hasNetExpr_; }
  const char* netExpr() const { return netExpr_.get(); }
  int hasSupplySensitivity() const { return hasSupplySens_; }
  const char* supplySensitivity() const { return supplySens_.get(); }
  int hasGroundSensitivity() const { return hasGroundSens_; }
  const char* groundSensitivity() const { return groundSens_.get(); }
  int hasSpecial() const { return special_; }
  // LAYER shapes or POLYGONs of the pin itself.
  int hasLayer() const { return shapes_.numLayer() != 0 || shapes_.numPolygons() != 0; }
  int hasPlacement() const { return placementStatus_ != 0; }
  int isUnplaced() const { return placementStatus_ == 1; }
  int isPlaced() const { return placementStatus_ == 2; }
  int isFixed() const { return placementStatus_ == 3; }
  int isCover() const { return placementStatus_ == 4; }
  int placementX() const { return placementX_; }
  int placementY() const { return placementY_; }
  int orient() const { return orient_; }
  const char* orientStr() const { return defiOrientStr(orient_); }

  int numLayer() const { return shapes_.numLayer(); }
  const char* layer(int i) const { return shapes_.layer(i); }
  void bounds(int i, int* xl, int* yl, int* xh, int* yh) const { shapes_.bounds(i, xl, yl, xh, yh); }
  int hasLayerSpacing(int i) const { return shapes_.hasLayerSpacing(i); }
  int layerSpacing(int i) const { return shapes_.layerSpacing(i); }
  int hasLayerDesignRuleWidth(int i) const { return shapes_.hasLayerDesignRuleWidth(i); }
  int layerDesignRuleWidth(int i) const { return shapes_.layerDesignRuleWidth(i); }
  int layerMask(int i) const { return shapes_.layerMask(i); }
  int numPolygons() const { return shapes_.numPolygons(); }
  char* polygonName(int i) const { return shapes_.polygonName(i); }
  defiPointList getPolygon(int i) const { return shapes_.getPolygon(i); }
  int hasPolygonSpacing(int i) const { return shapes_.hasPolygonSpacing(i); }
  int polygonSpacing(int i) const { return shapes_.polygonSpacing(i); }
  int hasPolygonDesignRuleWidth(int i) const { return shapes_.hasPolygonDesignRuleWidth(i); }
  int polygonDesignRuleWidth(int i) const { return shapes_.polygonDesignRuleWidth(i); }
  int polygonMask(int i) const { return shapes_.polygonMask(i); }
  int numVias() const { return shapes_.numVias(); }
  const char* viaName(int i) const { return shapes_.viaName(i); }
  int viaPtX(int i) const { return shapes_.viaPtX(i); }
  int viaPtY(int i) const { return shapes_.viaPtY(i); }
  int viaTopMask(int i) const { return shapes_.viaTopMask(i); }
  int viaCutMask(int i) const { return shapes_.viaCutMask(i); }
  int viaBottomMask(int i) const { return shapes_.viaBottomMask(i); }

  // The number of ports, not only 0 or 1.
  int hasPort() const { return ports_.size(); }
  int numPorts() const { return ports_.size(); }
  // Reports "index out of bounds" for an index outside the ports.
  defiPinPort* pinPort(int i) const;

  int numAntennaModel() const { return models_.size(); }
  defiPinAntennaModel* antennaModel(int i) const { return models_.has(i) ? models_[i].get() : nullptr; }
  DEFI_ANTENNA_GETTERS(PartialMetalArea, partialMetalArea_)
  DEFI_ANTENNA_GETTERS(PartialMetalSideArea, partialMetalSideArea_)
  DEFI_ANTENNA_GETTERS(DiffArea, diffArea_)
  DEFI_ANTENNA_GETTERS(PartialCutArea, partialCutArea_)

  void print(FILE* f) const;

 private:
  template <auto setter, class... Args>
  void toNewestPort(Args... args) {
    if (ports_.size()) (ports_.last()->get()->*setter)(args...);
  }
  void setText(defiText& text, char& flag, const char* value);
  defiPinAntennaModel& model();

  defiText pinName_, netName_;
  defiText direction_, use_, netExpr_, supplySens_, groundSens_;
  char hasDirection_ = 0, hasUse_ = 0, hasNetExpr_ = 0, hasSupplySens_ = 0, hasGroundSens_ = 0;
  int special_ = 0;
  int placementStatus_ = 0;
  int placementX_ = 0, placementY_ = 0;
  int orient_ = 0;
  defiPinPort shapes_;  // the pin's own LAYER shapes, POLYGONs and VIAs
  defiPool<std::unique_ptr<defiPinPort>> ports_;
  defiPool<std::unique_ptr<defiPinAntennaModel>> models_;
  defiAntennaList partialMetalArea_, partialMetalSideArea_, diffArea_, partialCutArea_;
  defrData* data_;
};

#undef DEFI_ANTENNA_GETTERS

}  // namespace LefDefParser
