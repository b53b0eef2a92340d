// One NETS or SPECIALNETS entry: name, connections, attributes, wiring, subnets, virtual
// pins, and the rules, shields and stand-alone shapes of a special net.
#pragma once

#include <cstdio>
#include <vector>

#include "defiArena.hpp"
#include "defiPath.hpp"
#include "defiUtil.hpp"
#include "defiWire.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;

class defiNet {
 public:
  explicit defiNet(defrData* data);
  ~defiNet() { Destroy(); }
  defiNet(const defiNet&) = delete;
  defiNet& operator=(const defiNet&) = delete;

  void Init();
  void clear();
  void Destroy();
  void freeWire();
  void freeShield();
  void clearRectPolyNPath();
  void clearRectPoly();
  void clearVia();

  // Setters of the grammar, in the order an entry is read.
  void setName(const char* name);
  void addMustPin(const char* instance, const char* pin, int synthesized);
  void addPin(const char* instance, const char* pin, int synthesized);
  void setWeight(int weight);
  void setCap(double cap);
  void setFrequency(double frequency);
  void setVoltage(double voltage);
  void setXTalk(int xtalk) { xtalk_ = xtalk; }
  void setStyle(int style) { style_ = style; }
  void setFixedbump() { fixedbump_ = 1; }
  void setSource(const char* text) { source_ = names_.copy(DEFCASE(text, ownerData_)); }
  void setOriginal(const char* text) { original_ = names_.copy(DEFCASE(text, ownerData_)); }
  void setPattern(const char* text) { pattern_ = names_.copy(DEFCASE(text, ownerData_)); }
  void setUse(const char* text) { use_ = names_.copy(DEFCASE(text, ownerData_)); }
  void setNonDefaultRule(const char* text) { nonDefaultRule_ = names_.copy(DEFCASE(text, ownerData_)); }
  void addProp(const char* name, const char* value, char type);
  void addNumProp(const char* name, double number, const char* value, char type);
  void addSubnet(defiSubnet* subnet) { subnets_.push_back(subnet); }
  defiWire* addWire(const char* type, const char* shieldNet);
  void addWirePath(defiPath* path, int reset, int netKind, int* fullFlag);
  defiShield* addShield(const char* shieldNet);
  defiShield* addNoShield(const char* name);
  void addShieldPath(defiPath* path, int reset, int netKind, int* fullFlag);
  void addShieldNet(const char* name);
  defiVpin* addVpin(const char* name);
  void addVpinLayer(const char* layer);
  void addVpinLoc(const char* status, int x, int y, int orient);
  void addVpinBounds(int xl, int yl, int xh, int yh);
  void setWidth(const char* layer, double width);
  void setSpacing(const char* layer, double spacing);
  void setRange(double min, double max);
  void addPolygon(const char* layer, defiGeometries* points, int* fullFlag, int mask, const char* routeStatus,
                  const char* shapeType, const char* shieldName);
  void addRect(const char* layer, int xl, int yl, int xh, int yh, int* fullFlag, int mask, const char* routeStatus,
               const char* shapeType, const char* shieldName);
  void addPts(const char* via, int orient, defiGeometries* points, int* fullFlag, int mask, const char* routeStatus,
              const char* shapeType, const char* shieldName);

  // Not used by the grammar.
  void setType(const char* type);
  void changeNetName(const char* name);
  void changeInstance(const char* name, int index);
  void changePin(const char* name, int index);
  void bumpName(long long size);
  void bumpPins(long long size) { pins_.reserve(size); }
  void bumpProps(long long size);
  void bumpSubnets(long long size);
  void bumpPaths(long long size);
  void bumpShieldNets(long long size);

  const char* name() const { return name_; }
  int hasWeight() const { return hasWeight_; }
  int weight() const { return weight_; }
  int hasFixedbump() const { return fixedbump_ ? 1 : 0; }
  int hasFrequency() const { return hasFrequency_; }
  double frequency() const { return hasFrequency_ ? frequency_ : 0; }
  int hasCap() const { return hasCap_; }
  double cap() const { return hasCap_ ? cap_ : 0; }
  int hasVoltage() const { return hasVoltage_; }
  double voltage() const { return voltage_; }
  int hasSource() const { return source_ ? 1 : 0; }
  const char* source() const { return source_; }
  int hasPattern() const { return pattern_ ? 1 : 0; }
  const char* pattern() const { return pattern_; }
  int hasOriginal() const { return original_ ? 1 : 0; }
  const char* original() const { return original_; }
  int hasUse() const { return use_ ? 1 : 0; }
  const char* use() const { return use_; }
  int hasNonDefaultRule() const { return nonDefaultRule_ ? 1 : 0; }
  const char* nonDefaultRule() const { return nonDefaultRule_; }
  int hasStyle() const { return style_ != 0; }
  int style() const { return style_; }
  int hasXTalk() const { return xtalk_ != -1; }
  int XTalk() const { return xtalk_; }
  int isFixed() const { return isFixed_; }
  int isRouted() const { return isRouted_; }
  int isCover() const { return isCover_; }

  int numConnections() const { return pins_.size(); }
  const char* instance(int index) const { return pins_.instance(index); }
  const char* pin(int index) const { return pins_.pin(index); }
  int pinIsMustJoin(int index) const { return pins_.mustJoin(index); }
  int pinIsSynthesized(int index) const { return pins_.synthesized(index); }

  int numProps() const { return static_cast<int>(props_.size()); }
  int hasProps() const { return props_.empty() ? 0 : 1; }
  const char* propName(int index) const { return validProp(index) ? props_[index].name : nullptr; }
  const char* propValue(int index) const { return validProp(index) ? props_[index].value : nullptr; }
  double propNumber(int index) const { return validProp(index) ? props_[index].number : 0; }
  char propType(int index) const { return validProp(index) ? props_[index].type : 0; }
  int propIsNumber(int index) const { return validProp(index) && props_[index].number != 0 ? 1 : 0; }
  int propIsString(int index) const { return validProp(index) && props_[index].number == 0 ? 1 : 0; }

  int hasSubnets() const { return subnets_.empty() ? 0 : 1; }
  int numSubnets() const { return static_cast<int>(subnets_.size()); }
  defiSubnet* subnet(int index) { return item(subnets_, index); }
  const defiSubnet* subnet(int index) const { return item(subnets_, index); }
  int numWires() const { return wires_.size(); }
  defiWire* wire(int index) { return wires_.at(index); }
  const defiWire* wire(int index) const { return wires_.at(index); }
  int numPaths() const { return static_cast<int>(paths_.size()); }
  defiPath* path(int index) { return item(paths_, index); }
  const defiPath* path(int index) const { return item(paths_, index); }
  int numShields() const { return static_cast<int>(shields_.size()); }
  defiShield* shield(int index) { return item(shields_, index); }
  const defiShield* shield(int index) const { return item(shields_, index); }
  int numNoShields() const { return static_cast<int>(noShields_.size()); }
  defiShield* noShield(int index) { return item(noShields_, index); }
  const defiShield* noShield(int index) const { return item(noShields_, index); }
  int numShieldNets() const { return static_cast<int>(shieldNets_.size()); }
  const char* shieldNet(int index) const { return item(shieldNets_, index); }
  int numVpins() const { return static_cast<int>(vpins_.size()); }
  defiVpin* vpin(int index) { return item(vpins_, index); }
  const defiVpin* vpin(int index) const { return item(vpins_, index); }

  int numWidthRules() const { return static_cast<int>(widths_.size()); }
  int hasWidthRules() const { return numWidthRules(); }
  void widthRule(int index, char** layer, double* width) const;
  int numSpacingRules() const { return static_cast<int>(spacings_.size()); }
  int hasSpacingRules() const { return numSpacingRules(); }
  void spacingRule(int index, char** layer, double* spacing, double* rangeMin, double* rangeMax) const;

  int numPolygons() const { return static_cast<int>(polygons_.size()); }
  const char* polygonName(int index) const;
  const char* polyRouteStatus(int index) const;
  const char* polyRouteStatusShieldName(int index) const;
  const char* polyShapeType(int index) const;
  int polyMask(int index) const;
  defiPointList getPolygon(int index) const;
  int numRectangles() const { return static_cast<int>(rects_.size()); }
  const char* rectName(int index) const;
  const char* rectRouteStatus(int index) const;
  const char* rectRouteStatusShieldName(int index) const;
  const char* rectShapeType(int index) const;
  int xl(int index) const;
  int yl(int index) const;
  int xh(int index) const;
  int yh(int index) const;
  int rectMask(int index) const;
  int numViaSpecs() const { return static_cast<int>(vias_.size()); }
  const char* viaName(int index) const;
  const char* viaRouteStatus(int index) const;
  const char* viaRouteStatusShieldName(int index) const;
  const char* viaShapeType(int index) const;
  int viaOrient(int index) const;
  const char* viaOrientStr(int index) const;
  int topMaskNum(int index) const;
  int cutMaskNum(int index) const;
  int bottomMaskNum(int index) const;
  defiPointList getViaPts(int index) const;

  void print(FILE* f) const;

 private:
  struct Prop {
    char* name;
    char* value;
    double number;
    char type;
  };
  struct Rule {
    char* layer;
    double value;
    double rangeMin;
    double rangeMax;
  };
  // A RECT, POLYGON or VIA placement of a special net; texts as given, no name case.
  struct Shape {
    char* name;  // layer or via
    char* routeStatus;
    char* shapeType;
    char* shieldName;
    int mask;
    int orient;
    int xl, yl, xh, yh;
    defiPointList points;
  };

  template <class T>
  static T item(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : T{};
  }
  bool validProp(int index) const { return index >= 0 && index < numProps(); }
  const Shape* polygonAt(int index) const;
  const Shape* rectAt(int index) const;
  const Shape* viaAt(int index) const;
  static Shape& addShape(std::vector<Shape>& list, defiArena& arena, int* fullFlag, const char* name, int mask,
                         const char* routeStatus, const char* shapeType, const char* shieldName);
  static defiPointList copyPoints(defiArena& arena, defiGeometries* points);

  char* name_ = nullptr;
  int nameCapacity_ = 0;
  defiConnections pins_;
  int weight_ = 0;
  char hasWeight_ = 0;
  char isFixed_ = 0, isRouted_ = 0, isCover_ = 0;
  char hasCap_ = 0;
  char hasFrequency_ = 0;
  char hasVoltage_ = 0;
  std::vector<Prop> props_;
  std::vector<defiSubnet*> subnets_;
  double cap_ = 0;
  char* source_ = nullptr;
  int fixedbump_ = 0;
  double frequency_ = 0;
  char* pattern_ = nullptr;
  char* original_ = nullptr;
  char* use_ = nullptr;
  char* nonDefaultRule_ = nullptr;
  int style_ = 0;
  std::vector<defiPath*> paths_;  // the net's own paths; the reader never fills them
  double voltage_ = 0;
  defiWireList wires_;
  std::vector<Rule> widths_;
  std::vector<Rule> spacings_;
  int xtalk_ = -1;
  std::vector<defiVpin*> vpins_;
  std::vector<defiShield*> shields_;
  std::vector<defiShield*> noShields_;
  std::vector<char*> shieldNets_;
  std::vector<Shape> polygons_;
  std::vector<Shape> rects_;
  std::vector<Shape> vias_;
  defiArena names_;         // texts of the entry, emptied by clear
  defiArena rectTexts_;     // texts of the rectangles
  defiArena polygonTexts_;  // texts and points of the polygons
  defiArena viaTexts_;      // texts and points of the VIA placements
  defrData* ownerData_;
};

}  // namespace LefDefParser
