// The DEF import: reads DEF files into a design of a library through the DEF
// reader's callbacks, all files of one run in one pass (init, the files,
// close). It handles the header statements, the design, units, die area and
// gcell grid, the property definitions, and the name and connectivity
// look-ups of every section; every other statement goes to the reader of its
// section, made on first use.
#pragma once

#include <cstdio>
#include <list>
#include <memory>
#include <vector>

#include "defrReader.hpp"
#include "qnDesign.h"
#include "qnHashTable.h"
#include "qnLefDefCore.h"

namespace LefDefParser {
class defiBox;
class defiGcellGrid;
struct defiPointList;
}  // namespace LefDefParser

namespace qnLefDef {

class DefInBlockage;
class DefInComponent;
class DefInGroup;
class DefInModHier;
class DefInNDR;
class DefInNet;
class DefInPin;
class DefInRegion;
class DefInRow;
class DefInScanChain;
class DefInStyle;
class DefInTrack;
class DefInVia;

// Ids of the translator table that the DEF import raises by name.
enum DefInMsgId : unsigned {
  cDefParserInitFailed = 50000,
  cDefParseError = 50001,
  cDefCaseInsensitiveNames = 50012,
  cDefInvalidBusBitChars = 50013,
  cDefInvalidDividerChar = 50014,
  cDefUnitsScaled = 50017,
  cDefTermNotFound = 50025,
  cDefInstNotFound = 50026,
  cDefInstTermNotFound = 50027,
  cDefNdrNotRoutingLayer = 50035,
  cDefNdrViaNotFound = 50036,
  cDefNdrViaRuleNotFound = 50037,
  cDefViaGeometryDiffers = 50038,
  cDefViaTooManyLayers = 50039,
  cDefViaTooFewLayers = 50040,
  cDefViaNotRectangular = 50041,
  cDefViaNoMatchingRule = 50042,
  cDefViaNoGeometry = 50047,
  cDefViaRuleViaNotFound = 50051,
  cDefIllegalTermName = 50058,
  cDefTermNetDiffers = 50070,
  cDefConnectivityChange = 50073,
  cDefIllegalInstName = 50082,
  cDefIllegalNetName = 50087,
  cDefOriginalNetNotFound = 50089,
  cDefShieldNetNotFound = 50090,
  cDefRuleNotFound = 50091,
  cDefViaNotFound = 50092,
  cDefViaLayersDiffer = 50093,
  cDefStyleNotDefined = 50094,
  cDefNetNotInDesign = 50095,
  cDefConnectionNotFound = 50106,
  cDefStyleTwoPoints = 50113,
  cDefZeroLengthPath = 50125,
  cDefCustomViaExists = 50122,
  cDefOddDefaultWidth = 50126,
  cDefViaLibNotFound = 50134,
  cDefViaUnevenExtent = 50137,
  cDefSensitivityPinNotFound = 50151,
  cDefViaRuleMatched = 50159,
  cDefColoredData = 50173,
  cDefViaInverted = 50179,
  cDefNameBeginsWithBracket = 50206,
  cDefDummyNetVias = 50208,
  cDefViaRuleLayersDiffer = 50209,
  cDefViaRuleCutOutside = 50210,
  cDefViaMetalShapes = 50213,
  cDefViaRuleFitted = 50214
};

// The platform's refusal of a design whose view has another view type.
inline constexpr unsigned cDefDesignViewTypeMismatch = 1015;

// What the guard of a callback does when the step throws a platform
// exception (translator and utility exceptions are ones): it reports it with
// file and line and the reader goes on with the next statement. With
// cDefPassColoredData colored data (50173), with cDefPassDesignView the
// view-type refusal of the design (1015) leaves the read instead; with
// cDefKeepLine the line reached is not recorded after the step returns.
// Exceptions of other kinds always leave the read.
enum DefInCallbackPolicy { cDefReportErrors, cDefPassColoredData, cDefPassDesignView, cDefKeepLine };

class DefIn : public LefDefIn {
 public:
  // A pending SUPPLYSENSITIVITY or GROUNDSENSITIVITY: the terminal named, and
  // the pin (name and terminal) that names it.
  class unsolvedPinSensitivity {
   public:
    unsolvedPinSensitivity(const Quillon_4::qnName& termName, const Quillon_4::qnName& pinName,
                           Quillon_4::qnBitTerm* pinTerm)
        : termName(termName), pinName(pinName), pinTerm(pinTerm) {}
    const Quillon_4::qnName& getTermName() const { return termName; }
    const Quillon_4::qnName& getPinName() const { return pinName; }
    Quillon_4::qnBitTerm* getPinTerm() const { return pinTerm; }

   private:
    Quillon_4::qnName termName;
    Quillon_4::qnName pinName;
    Quillon_4::qnBitTerm* pinTerm;
  };

  explicit DefIn(qnUtil::MsgAdapter& adapter);
  // Deletes the section readers; closes no design.
  ~DefIn() override;

  // --- slots of the bases overridden here ---
  // The run's start: library and technology, the net reader and the pending
  // ORIGINAL names dropped, the region, style and via readers reset, no
  // kept design.
  void init() override;
  // The run's end: masters resolved, kept designs saved when modified and
  // closed, then the technology saved and released.
  void close() override;
  // The technology and its database units per micron for mask layout.
  void initTechDB() override;
  unsigned getLineNumber() override;

  // --- slots added here, in slot order ---
  // Reads the options' input files in order into one design per DESIGN
  // statement ("" and "-" read standard input, reported as "<stdin>" and
  // never closed); the property definitions of an earlier run are dropped.
  // A file that cannot be opened throws 50006, a syntax error 50001, colored
  // data 50173; an exception leaves nothing open or held. The run's saves
  // are synced together at the end (a failed sync throws qnOSError 402).
  virtual int run(DefInOptions* runOptions);
  // Reads one open stream, reported as "<stdin>"; the stream stays open and
  // the property definitions stay.
  virtual int run(FILE* stream, DefInOptions* runOptions);

  // Names of the DEF text: one leading divider dropped; without the module
  // hierarchy a divider is escaped into a flat name. A simple name starting
  // with a square bracket throws 50206.
  virtual void getName(const Quillon_4::qnString& text, Quillon_4::qnName& name);
  virtual void getSimpleName(const Quillon_4::qnString& text, Quillon_4::qnSimpleName& name);
  // A backslash before every divider not preceded by one.
  virtual Quillon_4::qnString escapeName(const Quillon_4::qnString& text);
  // The top block's instance of that name, else 50026.
  virtual Quillon_4::qnInst* getInst(const Quillon_4::qnSimpleName& name);
  // A scalar or vector-bit instance, through the module hierarchy for a
  // name of several members; any other name throws 50082.
  virtual Quillon_4::qnInst* createInst(const Quillon_4::qnSimpleName& name, const Quillon_4::qnScalarName& lib,
                                        const Quillon_4::qnScalarName& cell, const Quillon_4::qnScalarName& view,
                                        const Quillon_4::qnTransform& transform,
                                        Quillon_4::qnBlockDomainVisibility visibility);
  // The top block's terminal of that name, else 50025.
  virtual Quillon_4::qnTerm* getTerm(const Quillon_4::qnName& name);
  // The terminal of that name on the net (both made when missing); a name
  // neither scalar nor vector bit throws 50058. A terminal on another net
  // stays there, with error 50070.
  virtual Quillon_4::qnTerm* getTerm(const Quillon_4::qnName& termName, const Quillon_4::qnName& netName,
                                     Quillon_4::qnTermType termType, Quillon_4::qnSigType sigType,
                                     Quillon_4::qnBlockDomainVisibility visibility);
  // The instance's terminal connection of that name, joined to the net when
  // one is given (see defInNames.cpp); null for a terminal that cannot be
  // connected by name.
  virtual Quillon_4::qnInstTerm* getInstTerm(Quillon_4::qnInst* inst, const Quillon_4::qnName& termName,
                                             Quillon_4::qnBitNet* net, Quillon_4::qnRouteMethod routeMethod,
                                             Quillon_4::qnBlockDomainVisibility visibility);
  // The top block's net of that name, made when missing (an existing net
  // keeps its signal type); a name neither scalar nor vector bit throws 50087.
  virtual Quillon_4::qnNet* getNet(const Quillon_4::qnName& name, Quillon_4::qnSigType sigType,
                                   Quillon_4::qnBlockDomainVisibility visibility);
  // Shape hooks; the layer name is for derived importers.
  virtual Quillon_4::qnRect* createRect(Quillon_4::qnBlock* block, unsigned layerNum, const char* layerName,
                                        unsigned purpose, const Quillon_4::qnBox& box);
  virtual Quillon_4::qnPolygon* createPolygon(Quillon_4::qnBlock* block, unsigned layerNum, const char* layerName,
                                              unsigned purpose, const Quillon_4::qnPointArray& points);
  virtual Quillon_4::qnPathSeg* createPathSeg(Quillon_4::qnBlock* block, unsigned layerNum, const char* layerName,
                                              unsigned purpose, const Quillon_4::qnPoint& begin,
                                              const Quillon_4::qnPoint& end, const Quillon_4::qnSegStyle& segStyle);
  // One stream through the reader; a failed read throws 50001.
  virtual void parse(FILE* stream);

  // Header, design and units. parseVersion does nothing.
  virtual void parseVersion(double version);
  virtual void parseCaseSensitive(int flag);
  virtual void parseBusBitChars(const char* text);
  virtual void parseDividerChar(const char* text);
  virtual void parseDesign(const char* name);
  virtual void parseTechnology(const char* name);
  virtual void parseUnits(double micronsUnits);
  virtual void parsePropDef(LefDefParser::defiProp* prop);
  virtual void parseDieArea(LefDefParser::defiBox* box);
  virtual void parseRow(LefDefParser::defiRow* row);
  virtual void parseTrack(LefDefParser::defiTrack* track);
  virtual void parseGCellGrid(LefDefParser::defiGcellGrid* grid);
  virtual void parseVia(LefDefParser::defiVia* via);
  virtual void parseStyle(LefDefParser::defiStyles* style);
  virtual void parseNDR(LefDefParser::defiNonDefault* rule);
  virtual void parseRegion(LefDefParser::defiRegion* region);
  virtual void parseComponent(LefDefParser::defiComponent* component);
  virtual void parsePin(LefDefParser::defiPin* pin);
  virtual void parsePinPropDef(LefDefParser::defiPinProp* pinProp);
  virtual void parseSNet(LefDefParser::defiNet* net);
  virtual void parseNet(LefDefParser::defiNet* net);
  virtual void parseScanChain(LefDefParser::defiScanchain* chain);
  virtual void parseGroupName(const char* name);
  virtual void parseGroupMember(const char* pattern);
  virtual void parseGroup(LefDefParser::defiGroup* group);
  virtual void parseBlockages(LefDefParser::defiBlockage* blockage);
  // FILLS and SLOTS as shapes and vias of the top block, told apart by
  // purpose: cFillPurpose, cOpcFillPurpose, cSlotPurpose. Up to data model 3
  // OPC fill is dropped with warning 50119; a fill via that is neither a
  // custom via definition nor a generated via throws 50075.
  virtual void parseFill(LefDefParser::defiFill* fill);
  virtual void parseSlot(LefDefParser::defiSlot* slot);
  virtual void parseDesignEnd(void* unused);
  // Rectangle or polygon `index` of a fill entry; a missing layer throws 50024.
  virtual void parseFillRect(LefDefParser::defiFill* fill, int index, const char* layerName, unsigned purpose);
  virtual void parseFillPoly(LefDefParser::defiFill* fill, int index, const char* layerName, unsigned purpose);
  // Called for every fill via made; nothing here.
  virtual void parseFillViaAttrs(LefDefParser::defiFill* fill, Quillon_4::qnVia* via);
  // COMPONENTMASKSHIFT is accepted and ignored.
  virtual void parseComponentMaskShiftLayer(LefDefParser::defiComponentMaskShiftLayer* layer);

  // The reader session: 50000 when the reader refuses to start one.
  virtual void initCallbacks();
  virtual int clearCallbacks();

  // Section readers: the NDR reader is made anew at every call, the others
  // once (the net reader again after each init).
  virtual DefInBlockage* getDefInBlockage();
  virtual DefInComponent* getDefInComponent();
  virtual DefInGroup* getDefInGroup();
  virtual DefInNDR* getDefInNDR();
  virtual DefInNet* getDefInNet();
  virtual DefInPin* getDefInPin();
  virtual DefInRegion* getDefInRegion();
  virtual DefInRow* getDefInRow();
  virtual DefInScanChain* getDefInScanChain();
  virtual DefInStyle* getDefInStyle();
  virtual DefInTrack* getDefInTrack();
  virtual DefInVia* getDefInVia();
  virtual DefInModHier* getDefInModHier();

  // --- reader callbacks ---
#define DEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy) \
  static int callback(LefDefParser::defrCallbackType_e kind, DataType data, void* userData);
#include "qnDefIn/defInCallbacks.inc"
#undef DEF_IN_CALLBACK
  // VERSION has a callback but is never registered: it changes nothing.
  static int cbVersion(LefDefParser::defrCallbackType_e kind, double data, void* userData);
  // The reader's error and warning texts through the running import's
  // adapter on one line each: errors to output and log, warnings to the log.
  static void cbError(const char* text);
  static void cbWarn(const char* text);

  // --- services of the section readers ---
  // The instance's connection to the master's terminal, by position when
  // the instance uses positions.
  Quillon_4::qnInstTerm* findInstTerm(Quillon_4::qnInst* inst, Quillon_4::qnTerm* term) const;
  Quillon_4::qnInstTerm* createInstTerm(Quillon_4::qnNet* net, Quillon_4::qnInst* inst, Quillon_4::qnTerm* term,
                                        Quillon_4::qnRouteMethod routeMethod,
                                        Quillon_4::qnBlockDomainVisibility visibility);
  void addUnsolvedGndSensitivityToList(Quillon_4::qnName& termName, Quillon_4::qnName& pinName,
                                       Quillon_4::qnBitTerm* pinTerm);
  void addUnsolvedSupplySensitivityToList(Quillon_4::qnName& termName, Quillon_4::qnName& pinName,
                                          Quillon_4::qnBitTerm* pinTerm);
  // The pending sensitivities set (or 50151 for each missing terminal);
  // both lists emptied.
  void resolvePinSensitivity();
  // A pending ORIGINAL name of the net, remembered with the order it came in.
  void addOrigName(Quillon_4::qnNet* net, const Quillon_4::qnString& name);
  // Records the reader's current line as the end of the last statement.
  void setLineNumber() { lineNumber = getLineNumber(); }
  // DEF distances in database units, halves away from zero; a value that is
  // not a finite int throws qnError 101 naming `what`.
  int toDBU(double value, const char* what) const;
  Quillon_4::qnPoint toDBU(int x, int y, const char* what) const;
  // The points in database units, repeated and collinear ones dropped.
  Quillon_4::qnPointArray toCompressedDBU(const LefDefParser::defiPointList& list, const char* what) const;
  // The top block of the design being written; null without one.
  Quillon_4::qnBlock* topBlock() const;
  // The data model of the run's options.
  unsigned dataModel() const { return inOptions()->dataModel; }
  // The name a layer number has in the input: its layer-map name when the
  // options map it, else the technology layer's name (getLayer warns 50024
  // and leaves the name unchanged when there is none).
  void getInputLayerName(int layerNum, Quillon_4::qnString& name);

  // Purposes of fill, OPC fill and slot shapes and vias (-2, -11, -3 as
  // unsigned numbers); the DEF export reads them back by these.
  static constexpr unsigned cFillPurpose = static_cast<unsigned>(-2);
  static constexpr unsigned cOpcFillPurpose = static_cast<unsigned>(-11);
  static constexpr unsigned cSlotPurpose = static_cast<unsigned>(-3);

  // The import whose read is running; the reader calls the log functions
  // without user data.
  static DefIn* defIn;

  std::unique_ptr<DefInModHier> modHierReader;
  std::unique_ptr<DefInBlockage> blockageReader;
  std::unique_ptr<DefInComponent> componentReader;
  std::unique_ptr<DefInGroup> groupReader;
  std::unique_ptr<DefInNDR> ndrReader;
  std::unique_ptr<DefInNet> netReader;
  std::unique_ptr<DefInPin> pinReader;
  std::unique_ptr<DefInRegion> regionReader;
  std::unique_ptr<DefInRow> rowReader;
  std::unique_ptr<DefInScanChain> scanChainReader;
  std::unique_ptr<DefInStyle> styleReader;
  std::unique_ptr<DefInTrack> trackReader;
  std::unique_ptr<DefInVia> viaReader;
  unsigned dbuPerUU = 100;
  double scaleFactor = 1.0;
  int isUpdate = 0;
  Quillon_4::qnDefNS nameSpace;
  int hasUnresolvedMasters = 0;
  Quillon_4::qnArray<Quillon_4::qnDesign*> keptDesigns;
  std::list<std::unique_ptr<unsolvedPinSensitivity>> unsolvedGndSensitivities;
  std::list<std::unique_ptr<unsolvedPinSensitivity>> unsolvedSupplySensitivities;
  // Pending ORIGINAL names by net, and the nets in the order they came: the
  // table's bucket order follows addresses, which differ from run to run.
  qnUtil::HashTable<void*, Quillon_4::qnString> origNames{2048};
  std::vector<void*> origNameOrder;

 protected:
  DefInOptions* defInOptions() const { return static_cast<DefInOptions*>(options); }

 private:
  // Step 6 of the guard of END PINS: only the end of the section counts.
  void endPins(LefDefParser::defrCallbackType_e kind);
  // The part common to both run forms before the first read.
  void startRun(DefInOptions* runOptions);
  // After an exception: the session cleared, the design being written and
  // the kept ones closed unsaved, library and technology given back.
  void abandonRun();
  // One list of pending sensitivities resolved and emptied.
  void resolveSensitivities(std::list<std::unique_ptr<unsolvedPinSensitivity>>& list, bool ground);

  // The current read has begun: the reader's line is this read's.
  bool readBegun = false;
};

}  // namespace qnLefDef
