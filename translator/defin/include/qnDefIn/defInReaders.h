// The section readers of the DEF import, one per DEF section, each made by
// its factory of DefIn and owned by it. Their steps are virtual so that a
// derived reader can replace any single one; the steps that the section
// imports fill are empty here.
#pragma once

#include <cstdint>

#include "qnDefIn/defIn.h"

namespace LefDefParser {
class defiPath;
class defiWire;
}  // namespace LefDefParser

namespace qnLefDef {

// Hierarchical instance and net names as modules of the design.
class DefInModHier {
 public:
  explicit DefInModHier(DefIn& frame) : defIn(frame) {}
  virtual ~DefInModHier();

  Quillon_4::qnModule* getParentModule(const Quillon_4::qnScalarName& name);
  Quillon_4::qnModule* getModule(Quillon_4::qnModule* parent, const Quillon_4::qnScalarName& moduleName,
                                 const Quillon_4::qnSimpleName& instName);
  // The block objects of hierarchical names; null until the module import
  // fills them (the frame refuses a null answer).
  Quillon_4::qnInst* getScalarInst(const Quillon_4::qnScalarName& name, const Quillon_4::qnScalarName& lib,
                                   const Quillon_4::qnScalarName& cell, const Quillon_4::qnScalarName& view);
  Quillon_4::qnInst* getVectorInstBit(const Quillon_4::qnVectorBitName& name, const Quillon_4::qnScalarName& lib,
                                      const Quillon_4::qnScalarName& cell, const Quillon_4::qnScalarName& view);
  Quillon_4::qnNet* getScalarNet(const Quillon_4::qnScalarName& name, Quillon_4::qnSigType sigType);
  Quillon_4::qnNet* getBusNetBit(const Quillon_4::qnVectorBitName& name, Quillon_4::qnSigType sigType);

 protected:
  DefIn& defIn;
};

class DefInBlockage {
 public:
  explicit DefInBlockage(DefIn& frame) : defIn(frame) {}
  virtual ~DefInBlockage();
  virtual void parse(LefDefParser::defiBlockage* blockage);
  virtual void parseLayer(const Quillon_4::qnString& name);
  virtual void parseOwner();
  virtual void parseSlots();
  virtual void parseFills();
  virtual void parsePushDown();
  virtual void parseExceptPGNet();
  virtual void parseSpacing();
  virtual void parseDesignRuleWidth();
  virtual void parseRects();
  virtual void parseRect(int index);
  virtual void parsePolygons();
  virtual void parsePolygon(int index);
  virtual void parsePlacement();
  virtual void parseSoft();
  virtual void parsePartial();
  virtual void parseAttrs();

 protected:
  DefIn& defIn;
};

class DefInComponent {
 public:
  explicit DefInComponent(DefIn& frame) : defIn(frame) {}
  virtual ~DefInComponent();
  // 1 when the master design is known, else 0.
  virtual int parse(LefDefParser::defiComponent* component);
  virtual void resolveMasters();
  virtual void createInst();
  virtual void parseEEQMaster();
  virtual void parseSource();
  virtual void parsePlacement();
  virtual void parseHalo();
  virtual void parseRouteHalo();
  virtual void parseWeight();
  virtual void parseRegion();
  virtual void parseProperties();
  virtual void getTransform();
  virtual void getMaster();
  virtual void getMasterLibView();
  virtual int getMasterLibView(const Quillon_4::qnScalarName& lib);
  virtual void getMasterBoundary();
  virtual void getMasterPhysicalOnly();
  virtual int isPhysicalOnly();
  virtual void resolveDesigns();

 protected:
  DefIn& defIn;
};

class DefInGroup {
 public:
  explicit DefInGroup(DefIn& frame) : defIn(frame) {}
  virtual ~DefInGroup();
  virtual void parse(const Quillon_4::qnString& name);
  virtual void parseAttributes(LefDefParser::defiGroup* group);
  virtual void parseRegion();
  virtual void parseProperty();
  virtual void addMember(const Quillon_4::qnString& name);

 protected:
  DefIn& defIn;
};

// One NONDEFAULTRULES entry as a constraint group of the design: per
// routing layer width, diagonal width, spacing and wire extension, the valid
// layers and vias, the minimum cut counts and the properties. A group of the
// name is reused and updated in place.
class DefInNDR {
 public:
  explicit DefInNDR(DefIn& frame) : defIn(frame) {}
  virtual ~DefInNDR();
  virtual void parse(LefDefParser::defiNonDefault* rule);
  virtual void parseHardSpacing();
  virtual void parseLayers(Quillon_4::qnLayerArray& layers);
  virtual void parseLayerWidth(unsigned index, unsigned layerNum);
  virtual void parseLayerDiagWidth(unsigned index, unsigned layerNum);
  virtual void parseLayerSpacing(unsigned index, unsigned layerNum);
  virtual void parseLayerExt(unsigned index, unsigned layerNum);
  virtual void parseVias(Quillon_4::qnViaTopologyArray& vias);
  virtual void parseViaRules(Quillon_4::qnViaTopologyArray& vias);
  virtual void parseMinCuts();
  virtual void parseProperties();
  // The valid-layers and valid-vias constraints of the group.
  void createConstraints(const Quillon_4::qnLayerArray& layers, const Quillon_4::qnViaTopologyArray& vias);

 protected:
  // An integer layer constraint of the group set to the value, made when
  // missing; each change passes checkValidDB.
  void setIntConstraint(unsigned layerNum, Quillon_4::qnLayerConstraintTypeEnum type, int hard, int value);

  LefDefParser::defiNonDefault* ndr = nullptr;
  Quillon_4::qnConstraintGroup* group = nullptr;
  DefIn& defIn;
};

// One NETS or SPECIALNETS entry as a net of the top block: found or made,
// its attributes, connections and properties; the wiring of NETS as routes,
// that of SPECIALNETS as shapes and vias of the net, and blockage wiring as
// routing blockages. ORIGINAL names read before their net wait for END
// DESIGN.
class DefInNet {
 public:
  explicit DefInNet(DefIn& frame);
  virtual ~DefInNet();
  virtual void parse(LefDefParser::defiNet* entry, int special, int noNet);
  // Settles the pending ORIGINAL names at END DESIGN.
  virtual void setOriginalNets();
  virtual void parseConnections();
  virtual void parseConnection(const Quillon_4::qnString& instance, const Quillon_4::qnString& pin);
  virtual void parseShieldNets();
  virtual void parseXtalk();
  virtual void parseNDR();
  virtual void parseRegularWiring();
  virtual void parseRegularWire(LefDefParser::defiWire* wire);
  virtual void parseRegularPath(LefDefParser::defiPath* path, int unshielded);
  virtual void parseSource();
  virtual void parseFixedBump();
  virtual void parseFrequency();
  virtual void parseOriginal();
  virtual void parseUse();
  virtual void parsePattern();
  virtual void parseEstCap();
  virtual void parseWeight();
  virtual void parseProperties();
  virtual void parseVoltage();
  virtual void parseSpecialWiring();
  virtual void parseSpecialWire(LefDefParser::defiWire* wire);
  virtual void parseSpecialPath(LefDefParser::defiPath* path, Quillon_4::qnBitNet* shielded);
  virtual void parseSpecialRect(int index);
  virtual void parseSpecialPolygon(int index);
  virtual void parseSpecialVia(int index);
  virtual void parseBlockageWiring();
  virtual void parseBlockageWire(LefDefParser::defiWire* wire);
  virtual void parseBlockagePath(LefDefParser::defiPath* path);
  // 1 for a first connection MUSTJOIN, no name, or a power or ground net.
  virtual int isPhysicalOnly();
  // The net of the first connection that exists in the top block, or null.
  virtual Quillon_4::qnBitNet* findSoftMatchNet();
  virtual Quillon_4::qnRect* createSpecialRect(unsigned layer, const char* layerName, int xl, int yl, int xh, int yh);
  virtual Quillon_4::qnPolygon* createSpecialPolygon(unsigned layer, const char* layerName,
                                                     const Quillon_4::qnPointArray& points);
  // A via of the name in the top block: custom, generated or (when allowed)
  // standard; else 50092. viaDef receives the definition looked up last.
  virtual Quillon_4::qnVia* createVia(const Quillon_4::qnString& name, const Quillon_4::qnTransform& transform,
                                      Quillon_4::qnViaDef*& viaDef);
  virtual void parseRectAttrs(int index, Quillon_4::qnRect* rect);
  virtual void parsePolygonAttrs(int index, Quillon_4::qnPolygon* polygon);
  virtual void parsePathFigAttrs(LefDefParser::defiPath* path, Quillon_4::qnFig* fig);
  virtual void parsePathViaAttrs(LefDefParser::defiPath* path, Quillon_4::qnVia* via);
  virtual void parsePathViaRectAttrs(LefDefParser::defiPath* path, Quillon_4::qnRect* rect);
  virtual void parseViaRect(LefDefParser::defiPath* path, Quillon_4::qnPoint point, unsigned layer,
                            const char* layerName);
  virtual void parseVirtualPoint(const Quillon_4::qnPoint& from, const Quillon_4::qnPoint& to, unsigned layer);
  // The route topology of a SHAPE word; fill shapes change the purpose,
  // BLOCKAGEWIRE sets isBlockage.
  virtual Quillon_4::qnRouteTopology getRouteTopology(const Quillon_4::qnString& shape, unsigned& purpose,
                                                      int& isBlockage);

  // The route status of a wire type; NOSHIELD and SHIELD set their flag.
  Quillon_4::qnRouteStatus getRouteStatus(const Quillon_4::qnString& word, int& noShield, int& shield);
  // The route of the collected objects, or null when there are none.
  Quillon_4::qnRoute* createRegularRoute();
  // The layer across the via; 50093 and 0xFFFFFFFF when it is neither.
  void changeLayerNum(Quillon_4::qnViaDef* viaDef, const Quillon_4::qnPoint& at, unsigned& layer);

  // Recorded for derived readers; the base applies no mask.
  unsigned maskNum = 0;
  unsigned viaTopMask = 0;
  unsigned viaCutMask = 0;
  unsigned viaBottomMask = 0;
  Quillon_4::qnOrient viaOrient;
  LefDefParser::defiNet* defNet = nullptr;
  Quillon_4::qnBitNet* net = nullptr;

 protected:
  // What a via name places under one rules group, found once per name.
  struct PlacedVia {
    enum Kind { cNone, cCustom, cGenerated, cStandard };
    Kind kind = cNone;
    // The definition placed, or for cNone the one the name found.
    Quillon_4::qnViaDef* viaDef = nullptr;
    Quillon_4::qnViaParam params;  // of a generated via
  };
  PlacedVia resolveVia(const Quillon_4::qnString& name);
  // The entry's name for messages.
  const char* entryName() const;
  // The net made logical: a module net of the name in the top module.
  void createModNet(const Quillon_4::qnName& name, bool global);
  // Destroys the objects collected for the current path.
  void dropRouteObjects();
  // Walks a regular path into routeObjects; false when a via's layers end it.
  bool walkRegularPath(LefDefParser::defiPath* path, int unshielded);
  // DEF distances in database units, halves away from zero.
  int toDBU(double value, const char* what) const;
  std::int64_t offset(int count, int step) const;
  // A point or flush point in database units; ext its extension, 0 for a
  // plain point.
  Quillon_4::qnPoint readPoint(const LefDefParser::defiPath* path, int kind, int& ext) const;
  // MASK and via MASK elements are recorded, not applied.
  void recordMask(const LefDefParser::defiPath* path, int kind);
  bool findTurnedVia(const Quillon_4::qnString& name, Quillon_4::qnBox& box) const;
  // The segment across a turned via's point; null when its half width or
  // height is 0, qnDesignError 1467 for an odd height.
  Quillon_4::qnPathSeg* createTurnedVia(const Quillon_4::qnBox& box, const Quillon_4::qnPoint& at, unsigned layer,
                                        const char* layerName, unsigned purpose);

  DefIn& defIn;

 public:
  Quillon_4::qnRouteObjectArray routeObjects;
  Quillon_4::qnRouteStatus routeStatus;
  Quillon_4::qnConstraintGroup* rules = nullptr;
  int isSpecial = 0;
  Quillon_4::qnSigType sigType;
  int physicalOnly = 0;
  Quillon_4::qnName netName;
  Quillon_4::qnSimpleName instName;
  Quillon_4::qnName termName;
  Quillon_4::qnConstraintGroup* viaRulesGroup = nullptr;
  Quillon_4::qnViaDefArray validVias;

 protected:
  // By via name, for the rules group of validVias and the design.
  qnUtil::HashTable<Quillon_4::qnString, PlacedVia> placedVias{256};
  const Quillon_4::qnDesign* viaDesign = nullptr;
};

class DefInPin {
 public:
  explicit DefInPin(DefIn& frame) : defIn(frame) {}
  virtual ~DefInPin();
  virtual void parse(LefDefParser::defiPin* pin);
  virtual void parseSpecial();
  virtual void parseDirection();
  virtual void parseNetExpr();
  virtual void parseSensitivity();
  virtual void parseUse();
  virtual void parseAntenna();
  virtual void parseGenericAntenna(Quillon_4::qnAntennaData& data);
  virtual void parseModelAntenna(Quillon_4::qnAntennaData& data, unsigned index);
  virtual void parsePorts();
  virtual int isPhysicalOnly();
  virtual void parseShapeAttrs(Quillon_4::qnShape* shape, int mask);
  virtual void parseViaAttrs(Quillon_4::qnVia* via, int topMask, int cutMask, int bottomMask);

 protected:
  DefIn& defIn;
};

class DefInRegion {
 public:
  explicit DefInRegion(DefIn& frame) : defIn(frame) {}
  virtual ~DefInRegion();
  // At every run's start.
  virtual void init();
  virtual void parse(LefDefParser::defiRegion* region);
  virtual void parseType(Quillon_4::qnCluster* cluster);
  virtual void parseProperty(Quillon_4::qnCluster* cluster);

 protected:
  DefIn& defIn;
};

class DefInRow {
 public:
  explicit DefInRow(DefIn& frame) : defIn(frame) {}
  virtual ~DefInRow();
  virtual void parse(LefDefParser::defiRow* row);
  virtual void parseAttribute();
  virtual void parseProperty(Quillon_4::qnRow* row);

 protected:
  DefIn& defIn;
};

class DefInScanChain {
 public:
  explicit DefInScanChain(DefIn& frame) : defIn(frame) {}
  virtual ~DefInScanChain();
  virtual void parse(LefDefParser::defiScanchain* chain);
  virtual void parsePartition();
  virtual void parseStart();
  virtual void parseFloating();
  virtual void parseOrdered();
  virtual void parseStop();

 protected:
  DefIn& defIn;
};

// Segment styles: the STYLES entries per direction, and the default style
// of a wire that names none.
class DefInStyle {
 public:
  explicit DefInStyle(DefIn& frame);
  virtual ~DefInStyle();
  // The eight octagonal styles of the entry's polygon, or with 50113 two
  // width-only ones when it is a line; a number outside 0 to 2^29 - 1 throws
  // 50094 (its key would wrap onto another style's).
  virtual void parse(LefDefParser::defiStyles* style);
  // At every run's start.
  virtual void init();

  // The style of a segment without STYLE on the layer under the rules: the
  // routing width (odd: 50126 and one less), the ends extended by half the
  // crossing width when that is smaller, else the platform's default or the
  // given extensions. An extension without its given flag throws 1426 or
  // 1427. netName and point serve the warning only.
  void getDefaultStyle(unsigned layer, const char* netName, Quillon_4::qnPoint point,
                       Quillon_4::qnConstraintGroup* rules, DirectionEnum d, int beginGiven, int endGiven,
                       unsigned beginExt, unsigned endExt, Quillon_4::qnSegStyle& style);
  // The octagonal style of a wire of that width, its diagonal steps on the
  // technology's manufacturing grid (0 without one).
  void getDefaultDiagStyle(unsigned width, DirectionEnum d, Quillon_4::qnSegStyle& style);

  // By style number x 8 + direction; read by the net reader.
  qnUtil::HashTable<unsigned, Quillon_4::qnSegStyle> styles;

 protected:
  DefIn& defIn;
};

class DefInTrack {
 public:
  explicit DefInTrack(DefIn& frame) : defIn(frame) {}
  virtual ~DefInTrack();
  virtual void parse(LefDefParser::defiTrack* track);
  virtual void parseAttrs(LefDefParser::defiTrack* track, Quillon_4::qnTrackPattern* pattern);

 protected:
  DefIn& defIn;
};

// One VIAS entry as a turned via (a single rectangle, kept by name for the
// wiring), a generated via (a standard via definition with parameters, from
// VIARULE or from a regular cut array) or a custom via definition with a
// master design in the technology's library.
class DefInVia {
 public:
  explicit DefInVia(DefIn& frame);
  virtual ~DefInVia();
  virtual void parse(LefDefParser::defiVia* via);
  // At every run's start.
  virtual void init();
  virtual void parseMustJoin();
  virtual void parseTurnVia();
  virtual void parseRuleVia();
  virtual void parseCustomVia();
  virtual void parseGeometries();
  virtual void parseGeometries(Quillon_4::qnDesign* design, Quillon_4::qnPhysicalLayer*& bottom,
                               Quillon_4::qnPhysicalLayer*& top);
  virtual int compareRectAttr(LefDefParser::defiVia* via, Quillon_4::qnShape* shape, int index);
  virtual int comparePolyAttr(LefDefParser::defiVia* via, Quillon_4::qnShape* shape, int index);
  virtual void parseRectAttrs(LefDefParser::defiVia* via, int index, Quillon_4::qnRect* rect);
  virtual void parsePolygonAttrs(LefDefParser::defiVia* via, int index, Quillon_4::qnPolygon* polygon);
  // 1 when the master's shapes are exactly the entry's.
  virtual int verifyGeometries(Quillon_4::qnDesign* design);

  // Rectangle i of the entry in DEF units, its corners ordered (50179 the
  // first time any are swapped).
  void getLayerRect(int i, char** layerName, int* xl, int* yl, int* xh, int* yh);
  // The standard via definition with the longest name that begins `name`.
  Quillon_4::qnStdViaDef* getViaDef(const Quillon_4::qnString& name);
  // By layers and cut size, as written or turned (rotated set), one with
  // equal spacing preferred.
  Quillon_4::qnStdViaDef* getViaDef(unsigned cutLayer, unsigned layer1, unsigned layer2, unsigned cutHeight,
                                    unsigned cutWidth, Quillon_4::qnVector spacing, int& rotated);
  // The first on these layers.
  Quillon_4::qnStdViaDef* getViaDef(unsigned layer1, unsigned layer2, unsigned cutLayer, int& found);

  // Turned vias by DEF name: the rectangle in database units.
  qnUtil::HashTable<Quillon_4::qnString, Quillon_4::qnBox> turnVias;

 protected:
  LefDefParser::defiVia* via = nullptr;
  bool invertedWarned = false;
  DefIn& defIn;

 private:
  // Polygon i of the entry in database units, compressed.
  Quillon_4::qnPointArray polygonPoints(int i);
};

}  // namespace qnLefDef
