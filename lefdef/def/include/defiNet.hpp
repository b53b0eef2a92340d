// One NETS or SPECIALNETS entry: name, connections, attributes, wiring, subnets, virtual
// pins, and the rules, shields and stand-alone shapes of a special net.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "defiBuffers.hpp"
#include "defiPath.hpp"
#include "defiUtil.hpp"
#include "defiWire.hpp"

namespace LefDefParser {

// Gathers one net while the grammar reads it and then answers queries about it by index. The
// setters feed lists of connections, properties, subnets, wires, shields, virtual pins, rules and
// shapes, and the getters read the same lists back. Objects returned by pointer stay owned by the
// net. Subnets make a round trip: takeSubnet gives out an empty one, addSubnet hands it to the
// net, and clear puts it among the spares for a later takeSubnet. Whether an optional value was
// given is told by a flag, or by a reserved number for the style and the crosstalk value.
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
  // The value -1 is reserved for "not given", so 0 is a real setting: after setXTalk(0), hasXTalk
  // answers 1 and XTalk answers 0.
  void setXTalk(int xtalk) { xtalk_ = xtalk; }
  // Unlike xtalk_, the reserved number here is 0: setStyle(0) leaves hasStyle at 0, the same as a
  // net without a style.
  void setStyle(int style) { style_ = style; }
  void setFixedbump() { fixedbump_ = 1; }
  void setSource(const char* text) { setText(source_, text); }
  void setOriginal(const char* text) { setText(original_, text); }
  void setPattern(const char* text) { setText(pattern_, text); }
  void setUse(const char* text) { setText(use_, text); }
  void setNonDefaultRule(const char* text) { setText(nonDefaultRule_, text); }
  // A property without a number of its own is stored with 0 as its number; type is what travels
  // along to say how to read the entry.
  void addProp(const char* name, const char* value, char type) { props_.add(name, value, 0, type); }
  // The number comes before the text here but after it in props_.add. Keep the swap in mind when
  // changing either signature.
  void addNumProp(const char* name, double number, const char* value, char type) {
    props_.add(name, value, number, type);
  }
  // The net takes the subnet over.
  void addSubnet(defiSubnet* subnet) { subnets_.emplace_back(subnet); }
  // An empty subnet for the next SUBNET of an entry: one that clear took back (its
  // arrays kept, so a read of many subnets stops allocating), or a new one.
  std::unique_ptr<defiSubnet> takeSubnet(defrData* data);
  // Hands back a plain pointer to the wire; the net keeps it in wires_, so the caller must not
  // delete it.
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
  // The three shape adders share their trailing arguments: the flag for a full list, the mask, and
  // the three texts stored with the shape. What differs is the geometry: a point list here, four
  // coordinates for a rectangle, an orientation and a point list for a via.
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
  // Asks the connection list to make room ahead of time; numConnections is not meant to change by
  // it, since it reports the list's size.
  void bumpPins(long long size) { pins_.reserve(size); }
  void bumpProps(long long size);
  void bumpSubnets(long long size);
  void bumpPaths(long long size);
  void bumpShieldNets(long long size);

  const char* name() const { return name_.get(); }
  int hasWeight() const { return hasWeight_; }
  int weight() const { return weight_; }
  // Folds fixedbump_ to exactly 0 or 1.
  int hasFixedbump() const { return fixedbump_ ? 1 : 0; }
  int hasFrequency() const { return hasFrequency_; }
  // Guarded by the flag, as cap is: the answer is 0 unless hasFrequency_ is set, whatever number
  // frequency_ still holds.
  double frequency() const { return hasFrequency_ ? frequency_ : 0; }
  int hasCap() const { return hasCap_; }
  double cap() const { return hasCap_ ? cap_ : 0; }
  int hasVoltage() const { return hasVoltage_; }
  // Not guarded, unlike frequency and cap. The stored number comes back whatever hasVoltage_ says,
  // so test hasVoltage first.
  double voltage() const { return voltage_; }
  int hasSource() const { return source_.given; }
  // Null until the text is given, because OptionalText::get checks its own flag. The same holds
  // for pattern, original, use and nonDefaultRule.
  const char* source() const { return source_.get(); }
  int hasPattern() const { return pattern_.given; }
  const char* pattern() const { return pattern_.get(); }
  int hasOriginal() const { return original_.given; }
  const char* original() const { return original_.get(); }
  int hasUse() const { return use_.given; }
  const char* use() const { return use_.get(); }
  int hasNonDefaultRule() const { return nonDefaultRule_.given; }
  const char* nonDefaultRule() const { return nonDefaultRule_.get(); }
  int hasStyle() const { return style_ != 0; }
  int style() const { return style_; }
  int hasXTalk() const { return xtalk_ != -1; }
  int XTalk() const { return xtalk_; }
  // These three flags are independent chars, so more than one can be set for the same net.
  int isFixed() const { return isFixed_; }
  int isRouted() const { return isRouted_; }
  int isCover() const { return isCover_; }

  int numConnections() const { return pins_.size(); }
  const char* instance(int index) const { return pins_.instance(index); }
  const char* pin(int index) const { return pins_.pin(index); }
  int pinIsMustJoin(int index) const { return pins_.mustJoin(index); }
  int pinIsSynthesized(int index) const { return pins_.synthesized(index); }

  // Bad indexes answer null or 0 without a message.
  int numProps() const { return props_.size(); }
  int hasProps() const { return props_.size() ? 1 : 0; }
  const char* propName(int index) const { return props_.name(index); }
  const char* propValue(int index) const { return props_.value(index); }
  double propNumber(int index) const { return props_.number(index); }
  char propType(int index) const { return props_.type(index); }
  int propIsNumber(int index) const { return props_.isNumber(index); }
  int propIsString(int index) const { return props_.isString(index); }

  int hasSubnets() const { return subnets_.empty() ? 0 : 1; }
  int numSubnets() const { return static_cast<int>(subnets_.size()); }
  // An index outside the list gives null instead of a failure, so a caller looping up to
  // numSubnets needs no check but one with a computed index does.
  defiSubnet* subnet(int index) { return item(subnets_, index); }
  const defiSubnet* subnet(int index) const { return item(subnets_, index); }
  int numWires() const { return wires_.size(); }
  defiWire* wire(int index) { return wires_.at(index); }
  const defiWire* wire(int index) const { return wires_.at(index); }
  // Counts the net's own paths_, not the paths inside its wires. Routing that came in through
  // addWirePath has to be looked up through wire.
  int numPaths() const { return static_cast<int>(paths_.size()); }
  defiPath* path(int index) { return item(paths_, index); }
  const defiPath* path(int index) const { return item(paths_, index); }
  int numShields() const { return shields_.size(); }
  defiShield* shield(int index) { return item(shields_, index); }
  const defiShield* shield(int index) const { return item(shields_, index); }
  // Shields and no-shields are separate lists with separate indexes, although both hold defiShield
  // objects.
  int numNoShields() const { return noShields_.size(); }
  defiShield* noShield(int index) { return item(noShields_, index); }
  const defiShield* noShield(int index) const { return item(noShields_, index); }
  int numShieldNets() const { return shieldNets_.size(); }
  // Tests the index before touching the list; a bad one gives null.
  const char* shieldNet(int index) const { return shieldNets_.has(index) ? shieldNets_[index].get() : nullptr; }
  int numVpins() const { return vpins_.size(); }
  defiVpin* vpin(int index) { return item(vpins_, index); }
  const defiVpin* vpin(int index) const { return item(vpins_, index); }

  int numWidthRules() const { return widths_.size(); }
  // Returns the number of rules, not just 0 or 1: with three width rules it answers 3. Test it for
  // nonzero rather than comparing it with 1. hasSpacingRules works the same way.
  int hasWidthRules() const { return numWidthRules(); }
  void widthRule(int index, char** layer, double* width) const;
  int numSpacingRules() const { return spacings_.size(); }
  int hasSpacingRules() const { return numSpacingRules(); }
  // Has two more outputs than widthRule, because a spacing rule can carry the range passed to
  // setRange.
  void spacingRule(int index, char** layer, double* spacing, double* rangeMin, double* rangeMax) const;

  // Polygons, rectangles and vias are three lists, each with its own count. An index is good only
  // for the getters of its own group: polygon 2 and rectangle 2 are unrelated.
  int numPolygons() const { return polygons_.size(); }
  const char* polygonName(int index) const;
  const char* polyRouteStatus(int index) const;
  const char* polyRouteStatusShieldName(int index) const;
  const char* polyShapeType(int index) const;
  int polyMask(int index) const;
  defiPointList getPolygon(int index) const;
  int numRectangles() const { return rects_.size(); }
  const char* rectName(int index) const;
  const char* rectRouteStatus(int index) const;
  const char* rectRouteStatusShieldName(int index) const;
  const char* rectShapeType(int index) const;
  int xl(int index) const;
  int yl(int index) const;
  int xh(int index) const;
  int yh(int index) const;
  int rectMask(int index) const;
  int numViaSpecs() const { return vias_.size(); }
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
  // A text that is null until given.
  struct OptionalText {
    // The flag alone decides what get returns, so a reused buffer can keep old characters without
    // showing them as long as given is 0.
    defiText text;
    char given = 0;
    const char* get() const { return given ? text.get() : nullptr; }
  };
  // Serves both widths_ and spacings_. A width rule is read back as layer and value only; the
  // range fields matter for spacing rules and are 0 in a new entry.
  struct Rule {
    defiText layer;
    double value = 0;
    double rangeMin = 0;
    double rangeMax = 0;
  };
  // A RECT, POLYGON or VIA placement of a special net; texts as given, no name case.
  struct Shape {
    // One layout serves all three shape lists, so part of it is idle in each: rectangles are read
    // through xl to yh, polygons through points, and vias through orient and points.
    defiText name;  // layer or via
    defiText routeStatus;
    defiText shapeType;
    defiText shieldName;
    int mask = 0;
    int orient = 0;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    defiPolygonPoints points;
  };

  // Entry index of a list of owned objects, or null.
  template <class List>
  static auto item(const List& list, int index) -> decltype(list[0].get()) {
    // The test for a negative index comes first, and the size is cast to int so that the
    // comparison stays signed. With two entries, index 1 gives the second object, while 2 fails 2
    // < 2 and gives null, as -1 does. The result is a borrowed pointer; the list still owns the
    // object.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
  }
  // Common path of the text setters, so that text and flag are handled in one place instead of in
  // each setter.
  void setText(OptionalText& slot, const char* text);
  const Shape* polygonAt(int index) const;
  const Shape* rectAt(int index) const;
  const Shape* viaAt(int index) const;
  // The list argument picks the kind of shape: polygons_, rects_ or vias_. Being static, it cannot
  // reach ownerData_, which fits texts being stored without name case handling. It returns the
  // entry so that the caller can add the geometry.
  static Shape& addShape(defiPool<Shape>& list, int* fullFlag, const char* name, int mask, const char* routeStatus,
                         const char* shapeType, const char* shieldName);
  // Shared by the shield and no-shield adders; the list passed in is what separates them.
  defiShield* addShieldEntry(defiPool<std::unique_ptr<defiShield>>& list, const char* name);

  defiText name_;
  defiConnections pins_;
  int weight_ = 0;
  char hasWeight_ = 0;
  char isFixed_ = 0, isRouted_ = 0, isCover_ = 0;
  char hasCap_ = 0;
  char hasFrequency_ = 0;
  char hasVoltage_ = 0;
  defiPropList props_;
  // Held through unique_ptr, so growth of the vector moves the pointers and not the subnets: a
  // pointer from subnet stays good when more are added.
  std::vector<std::unique_ptr<defiSubnet>> subnets_;
  std::vector<std::unique_ptr<defiSubnet>> spareSubnets_;  // cleared by clear, freed by Destroy
  double cap_ = 0;
  OptionalText source_;
  int fixedbump_ = 0;
  double frequency_ = 0;
  OptionalText pattern_;
  OptionalText original_;
  OptionalText use_;
  OptionalText nonDefaultRule_;
  int style_ = 0;
  std::vector<std::unique_ptr<defiPath>> paths_;  // the net's own paths; the reader never fills them
  double voltage_ = 0;
  defiWireList wires_;
  defiPool<Rule> widths_;
  defiPool<Rule> spacings_;
  // Starts at -1 because 0 counts as a given value. Any reset must bring back -1, or hasXTalk
  // would report a value nobody set.
  int xtalk_ = -1;
  defiPool<std::unique_ptr<defiVpin>> vpins_;
  defiPool<std::unique_ptr<defiShield>> shields_;
  defiPool<std::unique_ptr<defiShield>> noShields_;
  // Names only, as opposed to shields_, whose entries are full defiShield objects.
  defiPool<defiText> shieldNets_;
  defiPool<Shape> polygons_;
  defiPool<Shape> rects_;
  defiPool<Shape> vias_;
  defrData* ownerData_;
};

}  // namespace LefDefParser
