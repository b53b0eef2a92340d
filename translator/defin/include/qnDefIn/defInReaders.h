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

 private:
  // The name as one flat member in the top block, as without the module
  // hierarchy: for a path through an instance of a design.
  Quillon_4::qnName flatName(const Quillon_4::qnName& name) const;
  // The module for a new path: the joined name, or name_1, name_2 ... when
  // another path of this design already took it.
  Quillon_4::qnModule* claimModule(const Quillon_4::qnString& moduleText);

  // Module names the paths of the current design took.
  qnUtil::HashTable<Quillon_4::qnString, int> claimed{256};
  const Quillon_4::qnDesign* claimedIn = nullptr;
};

// One BLOCKAGES entry: a layer blockage for each shape of a LAYER entry, an
// area blockage for each shape of a PLACEMENT entry, all with the entry's
// attributes. EXCEPTPGNET, SOFT, PARTIAL and DESIGNRULEWIDTH need a data
// model above 3.
class DefInBlockage {
 public:
  explicit DefInBlockage(DefIn& frame) : defIn(frame) {}
  virtual ~DefInBlockage();
  virtual void parse(LefDefParser::defiBlockage* blockage);
  // 0 ends the entry.
  virtual int parseLayer(const Quillon_4::qnString& name);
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
  // Called after each blockage is made; nothing here.
  virtual void parseAttrs();

 protected:
  LefDefParser::defiBlockage* blk = nullptr;
  Quillon_4::qnBlockage* blockage = nullptr;
  unsigned layerNum = 0;
  Quillon_4::qnBlockageType blockageType = Quillon_4::qncRoutingBlockageType;
  Quillon_4::qnInst* owner = nullptr;
  int pushedDown = 0;
  int allowPGNet = 0;
  int soft = 0;
  float density = 0;
  int spacing = 0;
  int effectiveWidth = 0;
  DefIn& defIn;

 private:
  // The blockage's attributes after it is made, and the hook.
  void finishLayerBlockage(Quillon_4::qnLayerBlockage* made);
  void finishAreaBlockage(Quillon_4::qnAreaBlockage* made);
};

// What is known of the master of one COMPONENTS model: where it was found
// (or the library being written and the design view when it was not), the
// design open for reading (null when missing), its placement boundary and
// whether its instances are physical-only.
class DefInMaster {
 public:
  Quillon_4::qnScalarName cellName;
  Quillon_4::qnScalarName viewName;
  Quillon_4::qnScalarName libName;
  int physicalOnly = 0;
  Quillon_4::qnDesign* design = nullptr;
  Quillon_4::qnBox boundary;
};

// One COMPONENTS entry as an instance of the top block. Masters are searched
// once per model name and run and kept open until resolveMasters, which
// also settles the instances of masters that a later file of the run made.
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
  // The masters still open closed and the table emptied: for a run that
  // ends with an exception.
  void closeMasters();

  // Every model name of the run with what was found for it.
  qnUtil::HashTable<Quillon_4::qnString, DefInMaster> masters{2048};

 protected:
  Quillon_4::qnSimpleName instName;
  Quillon_4::qnInst* inst = nullptr;
  LefDefParser::defiComponent* component = nullptr;
  DefIn& defIn;
  // The search's scratch record, and the one of resolveMasters.
  DefInMaster master;
  // The current component's record: in the table, read in place (valid
  // until the next model is entered).
  const DefInMaster* current = &master;
  Quillon_4::qnTransform transform;

 private:
  // The text of a component's name or model for messages.
  const char* componentName() const;
};

// One GROUPS entry as a cluster without boundaries holding its member
// instances, put into its region's cluster. A group named like a region is
// renamed (50078); a member already in a cluster stays there (50077).
class DefInGroup {
 public:
  explicit DefInGroup(DefIn& frame) : defIn(frame) {}
  virtual ~DefInGroup();
  // Starts a group: its cluster found (an updated design's) or made. When it
  // cannot be made, the group's members and attributes are skipped.
  virtual void parse(const Quillon_4::qnString& name);
  virtual void parseAttributes(LefDefParser::defiGroup* group);
  virtual void parseRegion();
  virtual void parseProperty();
  virtual void addMember(const Quillon_4::qnString& name);
  // `name` with "_group" appended until no cluster of the block has it.
  void getGroupName(Quillon_4::qnString& name);

 protected:
  Quillon_4::qnCluster* cluster = nullptr;
  Quillon_4::qnString name;
  LefDefParser::defiGroup* group = nullptr;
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

// One PINS entry as a terminal of the top block with a pin per placed
// figure group (the entry's own, then each PORT), its route method, antenna
// data, sensitivities and net expression. A ".extra" pin adds pins to the
// terminal it names.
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
  Quillon_4::qnName termName;
  Quillon_4::qnName netName;
  int termType = 2;
  int sigType = 0;
  int physicalOnly = 0;
  int placementStatus = 1;
  Quillon_4::qnTransform transform;
  Quillon_4::qnBitTerm* term = nullptr;
  LefDefParser::defiPin* pin = nullptr;

  // The figures of the entry or of one of its ports (one body for both).
  template <class T>
  void parsePlacement(T* source, Quillon_4::qnPin* target);
  template <class T>
  void parseLayer(T* source, Quillon_4::qnPin* target, unsigned index);
  template <class T>
  void parsePolygon(T* source, Quillon_4::qnPin* target, unsigned index);
  template <class T>
  void parseVia(T* source, Quillon_4::qnPin* target, unsigned index);
  template <class T>
  void parseFigures(T* source);
  // A hard spacing of the shape's layer in the shape's own group.
  void setSpacing(Quillon_4::qnShape* shape, int spacing);
  // The shape's SPACING and DESIGNRULEWIDTH, its mask hook, and the pin.
  void finishShape(Quillon_4::qnShape* shape, Quillon_4::qnPin* target, int hasSpacing, int spacing, int hasWidth,
                   int width, int mask);
};

// REGIONS entries, and the regions that groups and components give by
// coordinates, as clusters with one boundary per rectangle.
class DefInRegion {
 public:
  explicit DefInRegion(DefIn& frame) : defIn(frame) {}
  virtual ~DefInRegion();
  // At every run's start.
  virtual void init();
  virtual void parse(LefDefParser::defiRegion* region);
  // TYPE FENCE or GUIDE; any other text changes nothing.
  virtual void parseType(Quillon_4::qnCluster* cluster);
  virtual void parseProperty(Quillon_4::qnCluster* cluster);
  // The region's cluster: boundaries from every rectangle of the REGIONS
  // entry (fromRegion), else from the first of the component's or the
  // group's. An empty name makes "anonymousRegion_<n>" with the next n whose
  // name is free in the block.
  Quillon_4::qnCluster* create(const Quillon_4::qnString& name, LefDefParser::defiGroup* group,
                               LefDefParser::defiComponent* component, int fromRegion, int fromComponent);
  // The cluster of that name when it is a region (has a boundary); else null.
  Quillon_4::qnCluster* find(const Quillon_4::qnString& name);

 protected:
  unsigned anonymousCount = 0;
  LefDefParser::defiRegion* region = nullptr;
  DefIn& defIn;

 private:
  // A boundary "<region>_<index>" of the rectangle's four corners.
  void addBoundary(Quillon_4::qnCluster* cluster, const Quillon_4::qnString& regionName, int index, int xl, int yl,
                   int xh, int yh);
};

// One ROW statement as a row of the top block: horizontal or vertical by
// its DO counts and steps, a taken name made unique with "_N".
class DefInRow {
 public:
  explicit DefInRow(DefIn& frame) : defIn(frame) {}
  virtual ~DefInRow();
  virtual void parse(LefDefParser::defiRow* row);
  virtual void parseAttribute();
  virtual void parseProperty(Quillon_4::qnRow* row);
  // The statement's name followed by "_" and the smallest number from 0 up
  // that no row of the top block has.
  void resolveNameConflict(Quillon_4::qnString& name) const;

 protected:
  LefDefParser::defiRow* row = nullptr;
  DefIn& defIn;

 private:
  // The next number to try per row name, for the block it was counted in:
  // a file naming every row alike stays linear.
  mutable qnUtil::HashTable<Quillon_4::qnString, unsigned> nextSuffix{64};
  mutable const Quillon_4::qnBlock* suffixBlock = nullptr;
};

// One SCANCHAINS entry as a scan chain of the top block: partition, start
// and stop, one floating set and one ordered set per ORDERED list. The chain
// is made first, so a failure keeps what was made before it.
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
  // A member of the set; a pin not given is the COMMONSCANPINS one (50100
  // without an IN pin, 50099 without an OUT pin). BITS above 1 is kept.
  void createInst(const Quillon_4::qnString& inst, const Quillon_4::qnString& inPin,
                  const Quillon_4::qnString& outPin, int bits, Quillon_4::qnScanChainSet* set);

 protected:
  Quillon_4::qnSimpleName instName;
  Quillon_4::qnName termName;
  LefDefParser::defiScanchain* chainData = nullptr;
  Quillon_4::qnScanChain* chain = nullptr;
  DefIn& defIn;

 private:
  // The START or STOP object: a terminal for "PIN", else the instance's
  // terminal; an empty pin is the common one (missing: `missingId`).
  Quillon_4::qnBlockObject* endPoint(const char* inst, const char* pin, const char* commonPin, unsigned missingId);
  // The instance's terminal named pin.
  Quillon_4::qnInstTerm* instTerm(Quillon_4::qnInst* inst, const char* pin);
  // A new set of the chain with the list's members in order.
  void addSet(Quillon_4::qnScanChainSetType type, int size, char** insts, char** inPins, char** outPins,
              const int* bits);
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

// One TRACKS statement as a track pattern per layer named, or one without
// a routing layer.
class DefInTrack {
 public:
  explicit DefInTrack(DefIn& frame) : defIn(frame) {}
  virtual ~DefInTrack();
  virtual void parse(LefDefParser::defiTrack* track);
  virtual void parseAttrs(LefDefParser::defiTrack* track, Quillon_4::qnTrackPattern* pattern);

 protected:
  DefIn& defIn;
  LefDefParser::defiTrack* track = nullptr;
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
