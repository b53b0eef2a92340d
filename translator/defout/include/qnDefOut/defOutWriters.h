// The per-section writers of the DEF export. Each is made by the frame on
// first use and keeps a reference to it. The frame counts a section's
// entries with the same test its writer writes by (`writes`, `count`), so
// that a head never announces entries that are not written.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qnDesign.h"
#include "qnLefDefCore.h"

namespace qnLefDef {

class DefOut;
class DefOut57;

// One COMPONENTS entry: name, master, placement, attributes, properties.
class DefOutComponent {
 public:
  explicit DefOutComponent(DefOut& frame);
  virtual ~DefOutComponent();

  virtual void write(Quillon_4::qnInst* inst);
  virtual void writeAttributes();
  virtual void writeEEQMaster();
  virtual void writeSource();
  virtual void writePlacement();
  virtual void writeWeight();
  virtual void writeRegion();
  virtual void writeHalo();

  // The box placement is measured from: the master's snap boundary, else
  // its PR boundary, else its top block's box; for a master that is not
  // bound an empty box at the origin (after 50154). Once per header: a
  // writer lives for one run.
  void getMasterBoundary(Quillon_4::qnBox& box);

  DefOut& defOut;
  Quillon_4::qnInst* inst = nullptr;
  Quillon_4::qnDesign* master = nullptr;

 protected:
  // The instance's DEF name, made once per entry.
  Quillon_4::qnString instName;

 private:
  std::unordered_map<const Quillon_4::qnInstHeader*, Quillon_4::qnBox> masterBoxes;
  std::unordered_map<const Quillon_4::qnInstHeader*, Quillon_4::qnString> cellNames;
};

// Adds the route halos of DEF 5.7.
class DefOutComponent57 : public DefOutComponent {
 public:
  explicit DefOutComponent57(DefOut57& frame);
  ~DefOutComponent57() override;

  void writeAttributes() override;
  virtual void writeRouteHalo();
};

// BLOCKAGES statements of layer (40) and placement (38) blockages. A
// blockage whose attributes equal those of the statement started last adds
// its shapes to that statement; every new statement first ends the line
// before it (the head, or the previous statement).
class DefOutBlockage {
 public:
  explicit DefOutBlockage(DefOut& frame);
  virtual ~DefOutBlockage();

  virtual void write(Quillon_4::qnBlockage* blockage);
  virtual void writeLayer();
  virtual void writePlacment();
  virtual void writeShape();
  virtual bool hasNewLayerAttributes() const;
  virtual bool hasNewPlacementAttributes() const;
  virtual void writeLayerAttributes();
  virtual void writePlacementAttributes();
  virtual void writeType();
  virtual void writeOwner();
  virtual void writePushedDown();
  virtual void writeSpacing();
  virtual void writeDesignRuleWidth();

  // Whether write would start a statement for the blockage, recording what
  // it would; the section's head counts statements so, with a new writer
  // over the blockages in writing order. A layer blockage on a layer the
  // technology lacks starts none (50024 here, once) and write leaves it
  // out.
  bool startsStatement(Quillon_4::qnBlockage* blockage);

  Quillon_4::qnBlockage* blockage = nullptr;
  int lastType = 0;
  Quillon_4::qnBlockageType lastBlockageType{};
  Quillon_4::qnUInt4 lastLayerNum = ~0u;
  Quillon_4::qnInst* lastOwner = nullptr;
  int lastPushedDown = 0;
  Quillon_4::qnUInt4 lastSpacing = 0;
  Quillon_4::qnUInt4 lastDesignRuleWidth = 0;
  DefOut& defOut;

 protected:
  // While counting the steps record what they would write, and write
  // nothing.
  bool counting = false;
  const Quillon_4::qnLayerBlockage* layerBlockage() const;
  bool isLayerBlockage() const;
};

// Adds EXCEPTPGNET, SOFT and PARTIAL.
class DefOutBlockage57 : public DefOutBlockage {
 public:
  explicit DefOutBlockage57(DefOut57& frame);
  ~DefOutBlockage57() override;

  bool hasNewLayerAttributes() const override;
  bool hasNewPlacementAttributes() const override;
  void writeLayerAttributes() override;
  void writePlacementAttributes() override;
  virtual void writeSoft();
  virtual void writePartial();
  virtual void writeExceptPG();

  float lastDensity = -1.0f;
  int lastSoft = 0;
  int lastExceptPGNet = 0;
};

// FILLS statements, and the layer statements of SLOTS: the rectangles and
// polygons of a layer-purpose header (fill -2, OPC fill -11, slot -3).
class DefOutFill {
 public:
  explicit DefOutFill(DefOut& frame);
  virtual ~DefOutFill();

  // 1 when the header has a shape the filter keeps, else 0; with write not
  // 0 also its statement. A header on a layer the technology lacks counts 0
  // (50024 when counted) and writes nothing.
  virtual int writeLayers(Quillon_4::qnLPPHeader* header, int write);
  // The via statements; none here.
  virtual void writeVias();
  // The number of via statements writeVias writes; none here.
  virtual int searchVias();
  // Only rectangles and polygons, and none of a net that SPECIALNETS
  // writes (its entry holds them).
  virtual bool filterOutShape(const Quillon_4::qnShape* shape);
  // Only the fill purposes.
  virtual bool filterOutHeader(const Quillon_4::qnLPPHeader* header);
  virtual void writeLayer(const Quillon_4::qnShape* shape);
  virtual void writeShape(Quillon_4::qnShape* shape);

  Quillon_4::qnLPPHeader* getLppHeader() const { return lppHeader; }

  DefOut& defOut;
  Quillon_4::qnLPPHeader* lppHeader = nullptr;
  Quillon_4::qnString layerName;

 protected:
  // Whether SPECIALNETS writes the net, from the run's classification.
  bool hasSpecialWiring(Quillon_4::qnNet* net);
};

// Adds the fill vias and the OPC marker.
class DefOutFill57 : public DefOutFill {
 public:
  explicit DefOutFill57(DefOut57& frame);
  ~DefOutFill57() override;

  void writeVias() override;
  int searchVias() override;
  void writeLayer(const Quillon_4::qnShape* shape) override;
  // "- VIA <name>", with " + OPC" for OPC fill.
  virtual Quillon_4::qnString printViaLineStart(const Quillon_4::qnVia* via);

  // The vias of each statement, by its text in byte order.
  std::map<Quillon_4::qnString, std::vector<Quillon_4::qnVia*>> viaFills;
};

// NONDEFAULTRULES entries: the rule groups the frame accepts, and the rules
// derived from wires off their rule width. Values come from the entry's
// group, else from the default rules.
class DefOutNDR {
 public:
  explicit DefOutNDR(DefOut& frame);
  virtual ~DefOutNDR();
  // Every group the frame accepts as a rule has an entry.
  virtual bool writes(Quillon_4::qnConstraintGroup* group);
  virtual void write(Quillon_4::qnConstraintGroup* group);
  // The number of rules writeNonDefaultWidthRules writes.
  virtual int initNonDefaultWidthRules();
  virtual void writeNonDefaultWidthRules();
  // Records a derived rule unless one of the name is listed.
  virtual void addNDR(const Quillon_4::qnString& name, unsigned layerNum, unsigned width,
                      Quillon_4::qnConstraintGroup* rules);
  virtual void writeHardSpacing();
  virtual void writeLayers();
  // Nothing for a layer the technology lacks, or without a width in the
  // group, the default and the foundry rules: DEF needs WIDTH there.
  virtual void writeLayer(unsigned layerNum);
  virtual void writeLayerWidth(unsigned layerNum);
  virtual void writeLayerDiagWidth(unsigned layerNum);
  virtual void writeLayerSpacing(unsigned layerNum);
  virtual void writeLayerExt(unsigned layerNum);
  virtual void writeVias();
  virtual void writeUseVia(const Quillon_4::qnViaTopology& topology);
  virtual void writeUseViaRule(const Quillon_4::qnViaTopology& topology);
  virtual void writeMinCuts();
  virtual void writeMinCut(Quillon_4::qnLayer* layer);
  bool hasNDR(const Quillon_4::qnString& name) const;
  // A group's entry name: its definition's, its own for a user-defined
  // group, "DEFAULT" for the default definition.
  static void getEntryName(const Quillon_4::qnConstraintGroup* group, Quillon_4::qnString& name);

  Quillon_4::qnConstraintGroup* group = nullptr;
  std::vector<Quillon_4::qnString> ruleNames;
  std::vector<Quillon_4::qnUInt4> ruleLayers;
  std::vector<Quillon_4::qnUInt4> ruleWidths;
  std::vector<Quillon_4::qnConstraintGroup*> ruleGroups;
  DefOut& defOut;

 protected:
  // The constraint of the kind with the hardness and a value of the class
  // in `in`; null when there is none.
  static const Quillon_4::qnConstraint* layerValue(const Quillon_4::qnConstraintGroup* in, unsigned layerNum,
                                                   Quillon_4::qnLayerConstraintTypeEnum type, bool hard,
                                                   Quillon_4::qnUInt4 valueType);
  static const Quillon_4::qnConstraint* simpleValue(const Quillon_4::qnConstraintGroup* in,
                                                    Quillon_4::qnSimpleConstraintTypeEnum type,
                                                    Quillon_4::qnUInt4 valueType);
  // The hard constraint in the group, else in the default rules.
  const Quillon_4::qnConstraint* hardLayerValue(unsigned layerNum, Quillon_4::qnLayerConstraintTypeEnum type,
                                                Quillon_4::qnUInt4 valueType);
  const Quillon_4::qnConstraint* hardSimpleValue(Quillon_4::qnSimpleConstraintTypeEnum type,
                                                 Quillon_4::qnUInt4 valueType);
  // The valid routing layers of the group, else of the default rules.
  bool getValidLayers(Quillon_4::qnLayerArray& layers);

 private:
  std::unordered_set<std::string> listedNames;
};

// One net's NETS (0) and SPECIALNETS (1) entries: the connections of the
// entry's route method, the attributes, the wiring (routes in NETS, the
// net's own shapes and vias in SPECIALNETS, each with those of the
// equivalent nets) and the properties. Which sections a net belongs in is
// found once per run and kept by the frame.
class DefOutNet {
 public:
  // What a wire's text already says, so that only changes are written.
  struct RoutingStatus {
    RoutingStatus() { initRoute(); }
    // Back to the start of a route; status and shielding carry over.
    void initRoute() {
      lastPoint = Quillon_4::qnPoint(cNoCoord, cNoCoord);
      layerNum = 0xFFFFFFFFu;
      styleNum = -1;
      endExt = 0;
      width = 0;
      widthIsRule = 1;
      extIsDefault = 1;
      afterVia = 0;
      widthChanged = 0;
    }
    static constexpr int cNoCoord = 2147483647;
    int writeStatus = 1;
    Quillon_4::qnRouteStatus routeStatus = Quillon_4::qnRouteStatus(0);
    int unShielded = 1;
    Quillon_4::qnPoint lastPoint;
    unsigned layerNum = 0xFFFFFFFFu;
    int styleNum = -1;
    unsigned endExt = 0;
    unsigned width = 0;
    int widthIsRule = 1;
    int extIsDefault = 1;
    int afterVia = 0;
    int widthChanged = 0;
  };

  DefOutNet(DefOut& frame, Quillon_4::qnBitNet* net);
  virtual ~DefOutNet();
  virtual void write(Quillon_4::qnBitNet* net, int special);
  virtual bool hasData(int special);
  virtual bool hasOtherShapes(int special);
  virtual int filterOutSpecialShape(const Quillon_4::qnShape* shape) const;
  virtual void writeSpecialRect(Quillon_4::qnRect* rect);
  virtual void writeSpecialPolygon(Quillon_4::qnPolygon* polygon);
  virtual void writeSpecialPathSeg(Quillon_4::qnPathSeg* seg);
  virtual void writeSpecialPath(Quillon_4::qnPath* path);
  virtual void writeSpecialRouteStatus(const Quillon_4::qnRouteStatus& status, const Quillon_4::qnNet* shieldNet);
  // Text written right before a point or a via name: none here.
  virtual void getPathPrefix(const Quillon_4::qnShape* shape, Quillon_4::qnString& prefix);
  virtual void writeRouteTaper(const Quillon_4::qnConstraintGroup* group, unsigned layerNum, unsigned width,
                               DirectionEnum dir);
  // Non-zero leaves a route object out: none here.
  virtual int filterRouteObject(const Quillon_4::qnObject* object) const;
  virtual void writePins(int special);
  virtual void writeAttributes(int special);
  virtual void writeVoltage();
  virtual void writeShieldNets();
  virtual void writeXTalk();
  virtual void writeNDRule();
  virtual void writeRoutes();
  virtual void writeRoutes(Quillon_4::qnBitNet* net);
  virtual void writeOtherShapes(Quillon_4::qnBitNet* net);
  virtual void writeRoute(Quillon_4::qnRoute* route, RoutingStatus& st);
  virtual void writeRouteStatus(const Quillon_4::qnRouteStatus& status, int unShielded);
  virtual void writeRouteTaper(const Quillon_4::qnRoute* route);
  virtual void writeRoutePathSeg(const Quillon_4::qnPathSeg* seg, const Quillon_4::qnConstraintGroup* rules,
                                 RoutingStatus& st);
  virtual void writeRouteVia(const Quillon_4::qnVia* via, const Quillon_4::qnConstraintGroup* rules,
                             const Quillon_4::qnRouteObjectArray& objects, unsigned index, RoutingStatus& st);
  virtual void writeAllSpecialRoutes();
  virtual void writeSpecialRoutes(Quillon_4::qnBitNet* net);
  virtual void writeSpecialVia(Quillon_4::qnVia* via);
  virtual void writeSpecialRouteShape(const Quillon_4::qnRouteTopology& topology, unsigned purposeNum);
  virtual void writeSource();
  virtual void writeOriginal();
  virtual void writeUse();
  virtual void writePattern();
  virtual void writeEstCap(int special);
  virtual void writeWeight();
  virtual void writeFixedBump();
  virtual void writeFrequency();
  virtual void writeRouteInit(const Quillon_4::qnRouteStatus& status, const Quillon_4::qnLayer* layer, int unShielded,
                              int writeStatus, int newStart);
  // A guide is no DEF: two distinct points warn 50132.
  virtual void writeRouteGuide(const Quillon_4::qnGuide* guide, RoutingStatus& st);
  // A route ending on a connected rectangle: 50169 and no text.
  virtual void writeViaRectRoute(const Quillon_4::qnRoute* route, RoutingStatus& st);
  virtual void initDataTypes(int stopEarly, int special);
  virtual void getPathViaPrefix(const Quillon_4::qnVia* via, Quillon_4::qnString& prefix);
  // Text written before "+ RECT" or "+ POLYGON": none here.
  virtual void getPathShapePrefix(const Quillon_4::qnShape* shape, Quillon_4::qnString& prefix);

  Quillon_4::qnBitNet* getNet() const { return net; }
  // The via's definition; 50049 when it is not bound.
  const Quillon_4::qnViaDef* getViaDef(const Quillon_4::qnVia* via) const;
  // The layer on which the route reaches the via at `index`: a loop over a
  // stack of vias, 50107 when a neighbour does not fit.
  const Quillon_4::qnLayer* getFirstViaLayer(const Quillon_4::qnViaDef* viaDef,
                                             const Quillon_4::qnRouteObjectArray& objects, unsigned index,
                                             const Quillon_4::qnLayer* prevA, const Quillon_4::qnLayer* prevB);

  // Purposes of drawn shapes, fill, fill for optical correction and fill
  // for design-rule checking.
  static constexpr Quillon_4::qnUInt4 cDrawingPurpose = 0xFFFFFFFFu;
  static constexpr Quillon_4::qnUInt4 cFillPurpose = 0xFFFFFFFEu;
  static constexpr Quillon_4::qnUInt4 cOpcFillPurpose = 0xFFFFFFF5u;
  static constexpr Quillon_4::qnUInt4 cDrcFillPurpose = 0xFFFFFFF9u;

  int hasSpecialData = 0;
  int hasRegularData = 0;
  Quillon_4::qnBitNet* net;
  const Quillon_4::qnConstraintGroup* rules = nullptr;
  DefOut& defOut;

 protected:
  // The entry's net name for messages (DEF name space, dividers replaced).
  const Quillon_4::qnString& messageName();
  // The DEF name of a net (dividers replaced).
  void getNetName(const Quillon_4::qnNet* of, Quillon_4::qnString& name) const;
  // A wire width or extension across a diagonal: 2g * floor(v / (2 sqrt(2) g)),
  // g the manufacturing grid; unchanged without a grid.
  unsigned diagonal(unsigned value) const;
  // The segment's style, points and direction; its number in STYLES, -1
  // for a default style or before 5.6.
  int getSegment(const Quillon_4::qnPathSeg* seg, Quillon_4::qnSegStyle& style, Quillon_4::qnPoint& begin,
                 Quillon_4::qnPoint& end, DirectionEnum& dir);
  // The integer property of the net, 50120 when it is of another type.
  bool getIntProp(const char* name, int& value);

 private:
  Quillon_4::qnString netName;
  bool netNameSet = false;
};

class DefOutNet57 : public DefOutNet {
 public:
  DefOutNet57(DefOut57& frame, Quillon_4::qnBitNet* net);
  ~DefOutNet57() override;
  void writeAttributes(int special) override;
  void writeSpecialRouteShape(const Quillon_4::qnRouteTopology& topology, unsigned purposeNum) override;
  // With the via's orientation.
  void writeSpecialVia(Quillon_4::qnVia* via) override;
};

// PINS entries: a terminal's net, flags, sensitivities, use and antenna
// data, and the shapes of its pins measured from a pin origin (the lower-left
// corner of the first shape) with the origin's placement. The plain writer
// writes one entry per pin, name.extra<i> past the first.
class DefOutPin {
 public:
  explicit DefOutPin(DefOut& frame);
  virtual ~DefOutPin();
  // The entries write writes for the terminal.
  virtual int count(Quillon_4::qnBitTerm* term);
  virtual void write(Quillon_4::qnBitTerm* term);
  virtual void writeAttributes();
  virtual void writeNet();
  virtual void writeSpecial();
  virtual void writeDirection();
  virtual void writeUse();
  virtual void writeAntenna();
  virtual void writeAntennaGeneric(Quillon_4::qnAntennaData& data);
  virtual void writeAntennaModel(Quillon_4::qnAntennaData& data);
  // " LAYER <name>" for a layer number that names one.
  virtual void writeAntennaLayer(unsigned layerNum);
  virtual void writeShapes(Quillon_4::qnPin* pin);
  virtual void writeSensitivity();
  virtual void writePlacement(Quillon_4::qnPin* pin);
  virtual void writeSpacing(Quillon_4::qnShape* shape);
  virtual void writeDesignRuleWidth(Quillon_4::qnShape* shape);
  // Text written right after a via's or a shape's layer name: none here.
  virtual void getViaSuffix(const Quillon_4::qnVia* via, Quillon_4::qnString& suffix);
  virtual void getShapeSuffix(const Quillon_4::qnShape* shape, Quillon_4::qnString& suffix);

  static constexpr int cOriginNotSet = 2147483647;
  bool isOriginSet() const { return pinOrigin.x() != cOriginNotSet; }
  void clearOrigin() { pinOrigin = Quillon_4::qnPoint(cOriginNotSet, 0); }

  Quillon_4::qnBitTerm* term = nullptr;
  Quillon_4::qnPoint pinOrigin{cOriginNotSet, 0};
  DefOut& defOut;

 protected:
  // One antenna statement and its layer; nothing for a layer number the
  // technology does not have (after its warning), since the area would
  // otherwise count for every layer.
  void writeAntennaArea(const char* keyword, const Quillon_4::qnAntennaArea& area);
  // The terminal's DEF name; for a bus bit the bus name and the bit.
  void getTermName(Quillon_4::qnString& name, Quillon_4::qnString& bitSuffix) const;
};

// One entry per terminal: each pin a PORT with its shapes, vias and
// placement.
class DefOutPin57 : public DefOutPin {
 public:
  explicit DefOutPin57(DefOut57& frame);
  ~DefOutPin57() override;

  int count(Quillon_4::qnBitTerm* term) override;
  void write(Quillon_4::qnBitTerm* term) override;
  virtual void writePorts();
  virtual void writeVias(Quillon_4::qnPin* pin);
};

// SCANCHAINS entries: partition, start, floating and ordered sets, stop.
class DefOutScanChain {
 public:
  explicit DefOutScanChain(DefOut& frame);
  virtual ~DefOutScanChain();

  virtual void write(Quillon_4::qnScanChain* chain);
  virtual void writeStart();
  virtual void writeFloating();
  virtual void writeOrdered();
  virtual void writeStop();
  virtual void writePartition();

  // Counts the members with an instance into count; true as soon as a
  // floating set has one or an ordered set two (a list DEF can state).
  bool scanChainSetHasInst(Quillon_4::qnScanChainSet* set, Quillon_4::qnScanChainSetTypeEnum type,
                           unsigned& count);

  Quillon_4::qnScanChain* chain = nullptr;
  DefOut& defOut;

 private:
  void writeEnd(Quillon_4::qnBlockObject* end, const char* keyword);
  void writeSets(Quillon_4::qnScanChainSetTypeEnum type, const char* keyword);
};

// STYLES entries: the distinct custom wire ends of the top block's path
// segments, numbered from 0 in the order they are first met. The ends DEF
// writes without a STYLE (plain ends) are left out.
class DefOutStyle {
 public:
  explicit DefOutStyle(DefOut& frame);
  virtual ~DefOutStyle();
  virtual void write(unsigned index);
  // Adds the styles of the top block's path segments to those held.
  virtual void init();
  int getNumStyles() const { return static_cast<int>(styles.size()); }

  bool isDefaultStyle(const Quillon_4::qnSegStyle& style, DirectionEnum dir) const;
  // The style's number on a segment of the direction; all ones for a
  // default style or one not held.
  unsigned findStyle(const Quillon_4::qnSegStyle& style, DirectionEnum dir);
  // The number of the style's custom form, added when new (all ones for a
  // default style); 50181 once per style when an end had to be adjusted.
  unsigned addStyle(const Quillon_4::qnSegStyle& style, DirectionEnum dir);
  // From the begin to the end point; a segment of length 0 runs north.
  static DirectionEnum getDirection(const Quillon_4::qnPoint& begin, const Quillon_4::qnPoint& end);

  std::vector<Quillon_4::qnSegStyle> styles;
  std::vector<Quillon_4::qnUInt4> adjustedWarned;
  DefOut& defOut;

 private:
  struct StyleHash {
    std::size_t operator()(const Quillon_4::qnSegStyle& s) const;
  };
  std::unordered_map<Quillon_4::qnSegStyle, unsigned, StyleHash> numbers;
};

// VIAS entries: a standard via by its rule and parameters from 5.6 (before,
// its pattern name and the rectangles its parameters make), a custom via by
// the shapes of its master. Names come from the frame's generated vias, so
// that pins and wiring name the same via.
class DefOutVia {
 public:
  explicit DefOutVia(DefOut& frame);
  virtual ~DefOutVia();
  // Every header with vias has an entry (an unbound one ends the export).
  virtual bool writes(Quillon_4::qnViaHeader* header);
  virtual void write(Quillon_4::qnViaHeader* header);
  virtual void writeStdVia();
  // " + PATTERNNAME <via definition>" on the name line.
  virtual void writePattern(const Quillon_4::qnViaParam& params);
  virtual void writeShapes();
  // Text written right after each shape's layer name: none here.
  virtual void getShapeSuffix(const Quillon_4::qnFig* shape, Quillon_4::qnString& suffix);

  // One rectangle of a standard via.
  struct Shape {
    unsigned layerNum;
    Quillon_4::qnBox box;
  };
  // The rectangles a standard via's parameters make, bottom metal, cuts,
  // top metal: cuts of the cut size in rows x columns at the cut spacing
  // (those the pattern keeps; row 0 on top), the array centred on the
  // origin offset; each metal the array's box grown by its enclosure and
  // moved by its offset. layer1 and layer2 take the first and second
  // enclosure and offset.
  static void getStdViaShapes(const Quillon_4::qnViaParam& params, unsigned layer1, unsigned layer2,
                              std::vector<Shape>& shapes);

  DefOut& defOut;
  Quillon_4::qnViaHeader* header = nullptr;

 private:
  // The definition's layers, lower first, with their parameters' side: 1
  // when the definition's first layer is the lower.
  bool firstIsLower() const;
  void writeStdViaShapes(const Quillon_4::qnViaParam& params);
};

}  // namespace qnLefDef
