// The LEF export: writes the technology and the cell designs of one library
// as one LEF file of a chosen version ("5.3" to "5.8"). The frame runs an
// export from options to closed file, opens the cell designs and orders
// them, collects the property definitions, writes the statements of the
// library as a whole and calls the per-statement writers in one fixed order.
// Every step is virtual; the writers reach one another only through them.
#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "qnLefDefCore.h"

namespace Quillon_4 {
class qnCell;
class qnCustomViaDef;
class qnDesign;
class qnSiteDef;
class qnViaTopology;
}  // namespace Quillon_4

namespace qnLefDef {

class LefOutGeom;
class LefOutLayer;
class LefOutMacro;
class LefOutNDR;
class LefOutPin;
class LefOutSite;
class LefOutVia;
class LefOutViaRule;

// Orders designs by their cell names as the LEF text spells them, in byte
// order: MACROs come out sorted by the names written.
class CompareDesigns {
 public:
  explicit CompareDesigns(const Quillon_4::qnLefNS& ns) : ns(ns) {}
  bool operator()(const Quillon_4::qnDesign* a, const Quillon_4::qnDesign* b) const;

 private:
  const Quillon_4::qnLefNS& ns;
};

// The LEF name space lives in a base built before the export's own bases,
// which keep a reference to it.
struct LefOutNameSpace {
  Quillon_4::qnLefNS lefNS;
};

class LefOut : private LefOutNameSpace, public LefDefOut {
 public:
  explicit LefOut(qnUtil::MsgAdapter& adapter);
  // Deletes the writers it keeps; closes no design.
  ~LefOut() override;

  // --- slots of the bases overridden here ---
  // A run's start: the base's, then the library, the designs, the
  // technology, the name space and the property definitions.
  void init() override;
  // The designs, then the technology and the library.
  void close() override;
  // The base's, then the units and the overlap layer's name of the
  // technology.
  void initTechDB() override;

  // --- slots added here, in slot order ---
  // Writes the options' file (50006 when it cannot be opened; closed on
  // every path). 0 when the whole file was written and closed; non-zero when
  // writing stopped on an error (reported) or the stream failed.
  virtual int run(LefOutOptions* runOptions);
  // Writes to an open stream, which stays open (its text handed over when
  // the run returns). Options that cannot be used (50002, a version outside
  // the versions 50115) and failures of the set-up are thrown before
  // anything is written; an exception while writing is reported and ends the
  // file where it stopped. What the run took (library access, designs,
  // technology) is given back on every path. The run is one save batch.
  virtual void run(FILE* file, LefOutOptions* runOptions);
  // The PROPERTY statements of an object for the names defined for its
  // kind, in platform order.
  virtual void writeProperties(Quillon_4::qnObject* object, LefDefObjectType kind);
  // A well or diffusion layer written from 5.7 on.
  virtual int isMasterSliceWellOrDiffLayer(Quillon_4::qnPhysicalLayer* layer);
  // The integer minimum width of the layer in the foundry rules, else 0.
  virtual int getMastersliceLef58Width(Quillon_4::qnPhysicalLayer* layer);
  // One layer through a writer of its own.
  virtual void writeLayer(Quillon_4::qnPhysicalLayer* layer);
  // Appends the standard via definitions that the width tables of
  // "LEFSpecialRouteSpec" list, each once, in table order.
  virtual void getValidRoutingVias(Quillon_4::qnArray<Quillon_4::qnViaDef*>& list);
  // The file body, statement by statement.
  virtual void write();
  virtual void writeVersion();
  virtual void writeCaseSensitive();
  virtual void writeWireExtension();
  virtual void writeBusBitChars();
  virtual void writeDividerChar();
  virtual void writeUnits();
  virtual void writeManufGrid();
  virtual void writeUseMinSpacing();
  virtual void writeClearanceMeasure();
  virtual void writePropDef();
  virtual void writeAntennaSize();
  virtual void writeFixedMask();
  virtual void writeLayers();
  virtual void writeOverlapLayer();
  virtual void writeMaxViaStack();
  // The custom vias; up to 5.5 those of non-default rules are the rules'.
  virtual void writeVias();
  virtual void writeVia(Quillon_4::qnCustomViaDef* def);
  // 1: every standard via definition as a GENERATE rule, the listed ones
  // first; 0: the other via definitions, as rules of their width ranges.
  virtual void writeViaRules(int standard);
  // The rule of every via variant.
  virtual void writeViaVariants();
  virtual void writeViaRule(const Quillon_4::qnViaTopology& topology);
  // From 5.6, the standard via variants no non-default rule lists.
  virtual void writeRuleVias();
  // Every group written as a rule; none without default rules.
  virtual void writeNonDefaultRules();
  virtual void writeNonDefaultRule(Quillon_4::qnConstraintGroup* group);
  // The SAMENET rules of the technology; nothing when there is none.
  virtual void writeSpacing();
  virtual void writeSites();
  virtual void writeSite(Quillon_4::qnSiteDef* def);
  // Every design, those naming another macro as their equivalent last.
  virtual void writeMacros();
  // One MACRO through a new macro writer.
  virtual void writeMacro(Quillon_4::qnDesign* design);
  virtual void writeEnd();
  // The name space's bus-bit characters and divider from the technology's
  // legacy values (qnError 51 or 250 for characters it refuses).
  virtual void initNameSpace();
  // The listed cells (50102, 50103 for those left out) or every cell of the
  // library with a listed view, opened read-only, once per cell name.
  virtual void initDesigns();
  // The first listed view of the cell that exists, opened read-only; null
  // when none does.
  virtual Quillon_4::qnDesign* initDesign(Quillon_4::qnCell* cell);
  // The property definitions of the run, from an empty list.
  virtual void initPropDefs();
  virtual void initPropDefsTech();
  virtual void initLayerPropDefs();
  virtual void initPropDefsCells();
  virtual void initPropDefsCell(Quillon_4::qnDesign* design);
  // The LEF57_ layer properties the 5.6 layer writers write.
  virtual void initPropDefs56Plus();
  // The LEF58_ layer properties the 5.7 and 5.8 layer writers write.
  virtual void initPropDefs57Plus();
  // Writers kept by the frame, made on first use.
  virtual LefOutGeom* getLefOutGeom();
  // A new layer writer on every call; the caller deletes it.
  virtual LefOutLayer* getLefOutLayer();
  // A new macro writer on every call; the frame keeps the last one.
  virtual LefOutMacro* getLefOutMacro();
  virtual LefOutNDR* getLefOutNDR();
  virtual LefOutPin* getLefOutPin();
  virtual LefOutSite* getLefOutSite();
  virtual LefOutVia* getLefOutVia();
  virtual LefOutViaRule* getLefOutViaRule();
  // The macro writer of the macro being written, else null.
  LefOutMacro* getMacroWriter() const { return macroWriter.get(); }

  // The LEF58_TYPE definition when some layer is written with a LEF58_TYPE
  // line.
  void initPropDefs58Type();
  // The same PROPERTY statements without those named skipName.
  void writeProperties(Quillon_4::qnObject* object, LefDefObjectType kind, const char* skipName);
  // The vertical-track (x) and horizontal-track (y) pitch of the layer from
  // the first source that has either: the default rules' layer rules, their
  // technology-wide rules, the foundry rules' layer rules. What is not found
  // leaves its constraint null and its value unchanged.
  void getXYPitches(Quillon_4::qnPhysicalLayer* layer, Quillon_4::qnConstraint*& xConstraint,
                    Quillon_4::qnConstraint*& yConstraint, int& x, int& y);
  // The kind of the technology-wide cumulative antenna rule of a layer:
  // metal (and poly routing) layers that of routing layers, all others that
  // of cut layers.
  Quillon_4::qnSimpleConstraintTypeEnum getCumAntennaType(Quillon_4::qnPhysicalLayer* layer);
  // A database length (or area) in microns, for the frame's units: "%.11g"
  // (precision cG11, the frame's) or "%g" (cG, the layer writers'),
  // lengthened only where that would not read back to the same integer.
  LefDefNumber uu(long long dbu, int precision = LefDefNumber::cG11) const {
    return LefDefNumber::uu(dbu, dbuPerUU, precision);
  }
  LefDefNumber uuArea(long long dbu, int precision = LefDefNumber::cG) const {
    return LefDefNumber::uuArea(dbu, dbuPerUU, precision);
  }
  // Whether the foundry rules hold any constraint of the kind: a rule kind a
  // technology lacks costs one look-up, not one per layer.
  bool hasFoundryRules(const Quillon_4::qnConstraintDef* def);
  // The foundry rules' pair constraints of the kind that have the layer as
  // first or second layer, in the group's order: one walk of the kind per
  // run, so a layer's pairs cost no look-up per other layer.
  const std::vector<const Quillon_4::qnLayerPairConstraint*>& getPairRules(Quillon_4::qnLayerPairConstraintTypeEnum type,
                                                                          Quillon_4::qnUInt4 layer);
  // The layer's place in the technology's order of layers.
  unsigned getLayerOrder(Quillon_4::qnUInt4 layer);
  LefOutOptions* lefOutOptions() const { return static_cast<LefOutOptions*>(options); }
  LefDefVersionEnum getVersion() const { return lefOutOptions()->version; }

  // The open cell designs to be written, at most one per cell name.
  std::set<Quillon_4::qnDesign*, CompareDesigns> designs{CompareDesigns(lefNS)};
  // Of the technology, for its reserved view type 0.
  unsigned dbuPerUU = 100;
  // The name under which the overlap layer is written.
  Quillon_4::qnString overlapLayerName{"OVERLAP"};
  using LefOutNameSpace::lefNS;

 protected:
  std::unique_ptr<LefOutGeom> geomWriter;
  std::unique_ptr<LefOutMacro> macroWriter;
  std::unique_ptr<LefOutNDR> ndrWriter;
  std::unique_ptr<LefOutPin> pinWriter;
  std::unique_ptr<LefOutSite> siteWriter;
  std::unique_ptr<LefOutVia> viaWriter;
  std::unique_ptr<LefOutViaRule> viaRuleWriter;
  // Set when writing stopped on an exception, for run's result.
  bool writeStopped = false;
  // Of the run: the pair constraints by kind and layer, the layers' places.
  std::unordered_map<Quillon_4::qnUInt4,
                     std::unordered_map<Quillon_4::qnUInt4, std::vector<const Quillon_4::qnLayerPairConstraint*>>>
      pairRules;
  std::unordered_map<Quillon_4::qnUInt4, unsigned> layerOrder;

 private:
  // The legacy BUSCHAR and DIVIDER when they can be written: two characters
  // and one; the defaults otherwise.
  Quillon_4::qnString getBusChars();
  Quillon_4::qnString getDivider();
  // The designs again, in the order of the name space set now.
  void reorderDesigns();
  // Every property of an object as a definition of the kind.
  void addProps(const Quillon_4::qnObject* object, LefDefObjectType kind);
  // The LEF58_ definitions of the width and span-length tables, which the
  // layer writers write in every version.
  void initPropDefsLef58Tables();
};

// The writer of versions 5.7 and 5.8: no library SPACING section, and the
// layer writer of those versions.
class LefOut57 : public LefOut {
 public:
  explicit LefOut57(qnUtil::MsgAdapter& adapter);
  ~LefOut57() override;

  void writeSpacing() override;
  LefOutLayer* getLefOutLayer() override;
};

}  // namespace qnLefDef
