// The LEF import: reads LEF files into a library through the LEF reader's
// callbacks, one pass per file (init, parse, close). It sets up the
// technology of each pass, handles the header statements and the database
// units, and hands every other statement to its per-statement helper.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "lefrReader.hpp"
#include "qnDBUnit.h"
#include "qnLefDefCore.h"
#include "qnLefIn/lefInPropParser.h"

namespace Quillon_4 {
class qnBitTerm;
}

namespace qnLefDef {

class LefInDBUnit;
class LefInGeom;
class LefInGeomObs;
class LefInGeomPin;
class LefInLayer;
class LefInMacro;
class LefInNDR;
class LefInPin;
class LefInSite;
class LefInVia;
class LefInViaRule;

// Ids of the translator table that the LEF import raises by name.
enum LefInMsgId : unsigned {
  cParserInitFailed = 50000,
  cParseError = 50001,
  cCaseInsensitiveNames = 50012,
  cObsNotUpdated = 50057,
  cInvalidBusBitChars = 50013,
  cInvalidDividerChar = 50014,
  cDBUnitsDiffer = 50016,
  cNegativeAntennaInputGateArea = 50018,
  cNegativeAntennaOutputDiffArea = 50019,
  cNegativeAntennaInoutDiffArea = 50020,
  cNegativeInputPinAntennaSize = 50021,
  cPositiveOutputPinAntennaSize = 50022,
  cPositiveInoutPinAntennaSize = 50023,
  cSpacingNotBetweenCutLayers = 50028,
  cDefaultRulesInRefTech = 50111,
  cDBUnitsRemain = 50142,
  cDefaultRulesMadeHere = 50143,
  cNoDBUnitsInRefs = 50152,
  cNoDBUnits = 50153,
  cColoredData = 50173,
  cValueNotSavedInRefTech = 50219
};

// What the guard of a callback does when the handler throws a platform
// exception (translator and utility exceptions are ones): it reports it with
// file and line and the reader goes on with the next statement. With
// cPassColoredData, colored data (50173) leaves the read instead; with
// cKeepLine the line reached is not recorded after the handler returns.
// Exceptions of other kinds always leave the read.
enum LefInCallbackPolicy { cReportErrors, cPassColoredData, cKeepLine };

class LefIn : public LefDefIn {
 public:
  explicit LefIn(qnUtil::MsgAdapter& adapter);
  // Deletes the helpers; closes neither technology nor library.
  ~LefIn() override;

  // --- slots of the bases overridden here ---
  // The LEF default routing rules of the technology: found, or made in the
  // technology (from data model 4 also when the group found belongs to a
  // referenced technology); kept until the next technology set-up. Null
  // only when there is none and the technology may not change.
  Quillon_4::qnConstraintGroup* getDefaultRules() override;
  // A poly layer whose "LEF58_TYPE" is the string "TYPE POLYROUTING ;", or
  // one of the routing layers recorded for the file (a "LEF58_TYPE" of
  // another property type warns 50120 first).
  int isPolyRoutingLayer(Quillon_4::qnPhysicalLayer* layer) override;
  // One file's start: the library and technology, the name space's
  // characters and the per-file lists.
  void init() override;
  // One file's end: finalize, then the technology saved and released.
  void close() override;
  // The technology for a file, with its units, grid, legacy store, overlap
  // layer and pin-label layer.
  void initTechDB() override;
  void initTechDBLocal() override;
  void initTechDBAttached() override;
  // The reader's current line; 0 from a file's start until its read
  // begins. After the read it stays at the line the read ended on.
  unsigned getLineNumber() override;

  // --- slots added here, in slot order ---
  // Reads the options' input files in order ("" and "-" read standard
  // input, reported as "<stdin>" and never closed); a file that cannot be
  // opened throws 50006, a syntax error 50001. Both forms save in one save
  // batch: the files are synced together at the end, and a failed sync
  // throws qnOSError 402 with its path.
  virtual void run(LefInOptions* runOptions);
  // Reads one open stream, reported as "<stdin>"; the stream stays open.
  virtual void run(FILE* stream, LefInOptions* runOptions);
  // Hooks for derived translators; empty here.
  virtual void postCreatePhysicalLayer(Quillon_4::qnPhysicalLayer* layer, const char* type);
  virtual void postProcessExistingLayer(Quillon_4::qnPhysicalLayer* layer, const char* type);
  virtual void postProcessOverlaplLayer(const Quillon_4::qnString& name);
  virtual void postParsePin(LefDefParser::lefiPin* pin);
  virtual void postLibProcess();
  // One stream through the reader; a failed parse throws 50001.
  virtual void parse(FILE* stream);

  // Header statements. parsePropDefsEnd and parseFixedMask do nothing.
  virtual void parseVersion(double version);
  virtual void parseCaseSensitive(int on);
  virtual void parseWireExtension(const char* text);
  virtual void parseBusBitChars(const char* text);
  virtual void parseDividerChar(const char* text);
  virtual void parseUnits(LefDefParser::lefiUnits* units);
  virtual void parseManufacturingGrid(double grid);
  virtual void parseUseMinSpacing(LefDefParser::lefiUseMinSpacing* rule);
  virtual void parseClearanceMeasure(const char* text);
  virtual void parseProp(LefDefParser::lefiProp* prop);
  virtual void parsePropDefsEnd();
  virtual void parseAntennaInput(double value);
  virtual void parseAntennaOutput(double value);
  virtual void parseAntennaInout(double value);
  virtual void parseInputAntenna(double value);
  virtual void parseOutputAntenna(double value);
  virtual void parseInoutAntenna(double value);
  virtual void parseFixedMask(int fixedMask);

  // Statements of the helpers. LAYER goes to a new layer helper and then
  // marks the technology's legacy "CURRENTDENSITYCUTAREA"; SPACING,
  // MAXVIASTACK and DENSITY are handled below; VIA, VIARULE and MACRO go to
  // their helpers, SITE and NONDEFAULTRULE to a new helper each.
  virtual void parseLayer(LefDefParser::lefiLayer* layer);
  // MAXVIASTACK: the hard qncMaxViaStack of the foundry rules, with RANGE its
  // bottom and top layer parameters (a missing layer throws 50024 after the
  // number was written).
  virtual void parseMaxViaStack(LefDefParser::lefiMaxStackVia* maxStack);
  virtual void parseVia(LefDefParser::lefiVia* via);
  virtual void parseViaRule(LefDefParser::lefiViaRule* rule);
  // One SAMENET rule into the foundry rules: a layer's hard
  // qncMinSameNetSpacing, or between two cut layers (else 50028) the hard
  // qncMinSameNetClearance of the ordered pair and, with STACK,
  // qncViaStackingAllowed. A missing layer throws 50024.
  virtual void parseSpacing(LefDefParser::lefiSpacing* spacing);
  virtual void parseNonDefaultRule(LefDefParser::lefiNonDefault* rule);
  virtual void parseSite(LefDefParser::lefiSite* site);
  // A MACRO begins: its design in the macro view is opened, 'w' when it is
  // new or the options overwrite, else 'a', with a top block.
  virtual void parseMacroBegin(const char* name);
  // A MACRO ends: the macro helper finishes it, and the design is saved and
  // closed also when that throws. Nothing when the design did not open.
  virtual void parseMacro(LefDefParser::lefiMacro* macro);
  // The pin helper, then postParsePin; nothing when the macro's design did
  // not open.
  virtual void parsePin(LefDefParser::lefiPin* pin);
  // The OBS geometry into the macro's design; a design opened for
  // appending that has blockages keeps them and warns 50057 instead.
  virtual void parseObstruction(LefDefParser::lefiObstruction* obs);
  // Fill blockages with their densities in the macro's design, entry by
  // entry; a missing layer (50024) ends the section. Nothing without a
  // macro design.
  virtual void parseDensity(LefDefParser::lefiDensity* density);

  // The reader session: 50000 when the reader refuses to start one.
  virtual void initCallbacks();
  virtual void clearCallbacks();

  // The start and end of each file. initConstraints seeds the routing
  // layers and default vias from the technology's own default rules;
  // finalize reports missing units, stores the default of USEMINSPACING
  // OBS, writes both lists back (createConstraints) and reworks the
  // minimum-cut rules (postProcessLayers).
  virtual void initConstraints();
  // removeMinCutConstraints, then updateMinCutConstraints.
  virtual void postProcessLayers();
  // Drops the minimum-cut rules left on routing layers (one of each kind per
  // layer); only the technology's own.
  virtual void removeMinCutConstraints();
  // Gives each own qncMinNumCut table of a cut layer a first row of 1 cut,
  // keyed by the smallest neighbour width when that lies below its first
  // key, else by 0; a table already starting with 1 cut, or whose first key
  // is not above the new one, stays.
  virtual void updateMinCutConstraints();
  // The minimum width of the routing layer above (parameter 1) or below (2)
  // the cut layer, else the smaller of the two; 0 when there is none.
  virtual int findSmallestMinNumCutValue(Quillon_4::qnConstraintParamArray& params,
                                         Quillon_4::qnPhysicalLayer* cutLayer);
  // The valid routing layers and vias into the default rules; the group is
  // asked for only when there is something to write.
  virtual void createConstraints();
  virtual void finalize();

  // Helper factories. The layer helper is made anew at each call, by the
  // options' data model, and so is the site helper; the geometry, macro,
  // pin, via, via-rule and database-unit helpers once.
  virtual LefInGeomPin* getLefInGeomPin();
  virtual LefInGeomObs* getLefInGeomObs();
  virtual LefInMacro* getLefInMacro();
  virtual LefInPin* getLefInPin();
  virtual LefInLayer* getLefInLayer();
  virtual LefInSite* getLefInSite();
  virtual LefInVia* getLefInVia();
  virtual LefInViaRule* getLefInViaRule();
  virtual LefInDBUnit* getLefInDBUnit();
  // A new non-default rule helper at each call.
  virtual LefInNDR* getLefInNDR();

  // Warning 50016 in states 1 and 3; nothing in states 0 and 2.
  virtual void issueWarnForDiffUnits(qnUtil::dbUnitLibState state, unsigned lefValue, unsigned techValue);

  // --- reader callbacks ---
#define LEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy) \
  static int callback(LefDefParser::lefrCallbackType_e kind, DataType data, void* userData);
#include "qnLefIn/lefInCallbacks.inc"
#undef LEF_IN_CALLBACK
  // The reader's error and warning texts, through the running import's
  // adapter on one line each: errors to output and log, warnings to the log.
  static void cbError(const char* text);
  static void cbWarn(const char* text);

  // --- services of the helpers ---
  // The routing layers and default vias of the file, each once.
  void addLayer(unsigned layerNum);
  void addViaDef(const Quillon_4::qnViaTopology& topology);
  // The smallest number of 0-127, then 256 up, that neither a layer of the
  // technology nor the layer map has.
  unsigned getNextFreeLayerNum();
  // A default manufacturing grid is set somewhere in the technology graph.
  int isManufGridSet();
  // The first OVERLAP layer is recorded (and stored as "OVERLAPLAYER"),
  // further ones are its aliases.
  void setOverlapLayer(const Quillon_4::qnString& name);
  // The group "<kind>Default_<library>" under the default rules from data
  // model 4 (made when missing), below that the default rules.
  Quillon_4::qnConstraintGroup* getDefaultConstraintGroup(Quillon_4::qnLayerConstraintType type);
  // The group's hard valid routing layers into `layers` and its hard valid
  // routing vias into `vias` (a list of via definitions as their
  // topologies); a list the group lacks is left as it was.
  void getRoutingLists(const Quillon_4::qnConstraintGroup* group, Quillon_4::qnLayerArray& layers,
                       Quillon_4::qnViaTopologyArray& vias);
  double getLefVersion() const { return lefVersion; }
  // Records the reader's current line as the end of the last statement.
  void setLineNumber() { lineNumber = getLineNumber(); }
  // Microns in database units, halves away from zero; a product that is not
  // a finite int throws qnError 101.
  int uuToDBU(double microns) const;
  // Square microns in square database units, rounded and checked the same way.
  int uuToDBUArea(double squareMicrons) const;
  // The unsigned 64-bit forms of both, for values that outgrow an int (an
  // antenna area of 600 square microns at 2000 units is 2.4e9): a negative
  // or non-finite value, or one beyond 64 bits, throws qnError 101 naming
  // the statement.
  Quillon_4::qnUInt8 uuToDBU64(double microns, const char* statement) const;
  Quillon_4::qnUInt8 uuToDBUArea64(double squareMicrons, const char* statement) const;

  // Database units per micron in force for the values read.
  unsigned dbUnits = 100;
  // Prototypes of the parsers of rules carried in LEF 5.8 layer properties.
  LefPropParserDefsColl propParserDefs;

 protected:
  LefInOptions* lefInOptions() const { return static_cast<LefInOptions*>(options); }

  // The topologies of the file's default vias, unique.
  Quillon_4::qnViaTopologyArray defaultViaTopologies;
  std::unique_ptr<LefInGeomPin> lefInGeomPin;
  std::unique_ptr<LefInGeomObs> lefInGeomObs;
  std::unique_ptr<LefInLayer> lefInLayer;
  std::unique_ptr<LefInMacro> lefInMacro;
  std::unique_ptr<LefInPin> lefInPin;
  std::unique_ptr<LefInSite> lefInSite;
  std::unique_ptr<LefInVia> lefInVia;
  std::unique_ptr<LefInViaRule> lefInViaRule;
  std::unique_ptr<LefInDBUnit> lefInDBUnit;
  std::unique_ptr<LefInNDR> lefInNDR;
  // The last VERSION, kept from file to file; 5.8 at each run's start.
  double lefVersion = 5.8;
  // The first OVERLAP layer and the names of later ones, over one run.
  Quillon_4::qnString overlapLayerName;
  Quillon_4::qnStringArray overlapLayerAliases;
  // Set when the current macro got physical data.
  int macroHasGeometry = 0;
  // The terminals of the current macro that got pins in this read of a
  // design open for appending.
  std::unordered_set<const Quillon_4::qnBitTerm*> macroPinnedTerms;
  // The numbers of the file's routing layers, unique, in order of addition.
  Quillon_4::qnLayerArray routingLayers;
  // The base's name space; reset at every file start.
  Quillon_4::qnLefNS lefNameSpace;
  // cNoNumber when pin labels are on but the technology may not get the
  // missing label layer: the run makes no labels then.
  unsigned labelLayerNum = 0;
  int labelTextHeight = 0;
  Quillon_4::qnConstraintGroup* defaultRules = nullptr;
  // A file of this run had USEMINSPACING OBS.
  int useMinSpacingObsSeen = 0;
  // The joined values of the library's properties over the run.
  std::map<std::string, std::string> libPropTexts;

  // The import whose read is running; the reader calls the log functions
  // without user data.
  static LefIn* lefIn;

 private:
  // The layer readers and the helpers use the frame's options and
  // technology state.
  friend class LefInGeom;
  friend class LefInGeomObs;
  friend class LefInGeomPin;
  friend class LefInLayer;
  friend class LefInMacro;
  friend class LefInNDR;
  friend class LefInPin;
  friend class LefInSite;
  friend class LefInVia;
  friend class LefInViaRule;
  // The per-run part common to both run forms, before the first pass.
  void startRun(LefInOptions* runOptions);
  // One pass over an open stream.
  void readStream(FILE* stream);
  // The DATABASE MICRONS branch of UNITS.
  void parseDBUnits(unsigned value);
  // The real legacy value of an antenna statement, or the refusal.
  void parseAntennaSize(double value, bool refused, unsigned refusalId, const char* legacyName, double stored);
  // The technology's grid and clearance measure may be set.
  bool mayChangeTechAttributes() const;
  void initLabelLayer();
  // The number the layer map gives a new layer of that name, else the next
  // free one.
  unsigned getNewLayerNum(const Quillon_4::qnString& name);

  // The current file's read has begun: the reader's line is this file's.
  bool readBegun = false;
  // The numbers of the layer map, gathered once per run.
  std::unordered_set<unsigned> mapLayerNums;
  bool mapLayerNumsReady = false;
};

}  // namespace qnLefDef
