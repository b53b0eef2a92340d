// One physical layer as a LAYER block; the frame makes a writer for every
// layer and deletes it after. The block's TYPE comes from the layer's
// material and the output version; each rule is one virtual step, called in
// a fixed order.
#pragma once

#include <string>
#include <vector>

#include "qnTech.h"

namespace qnLefDef {

class LefOut;
class LefOut57;

class LefOutLayer {
 public:
  explicit LefOutLayer(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutLayer(const LefOutLayer&) = delete;
  LefOutLayer& operator=(const LefOutLayer&) = delete;
  virtual ~LefOutLayer() = default;

  // --- the steps, in slot order ---
  // The layer's block, or nothing for a material the version has no TYPE
  // for.
  virtual void write(Quillon_4::qnPhysicalLayer* layer);
  // "PROPERTY LEF58_TYPE" with the value; nothing for an empty value.
  virtual void writeLef58Type(const Quillon_4::qnString& value);
  virtual void writeRouting();
  virtual void writePolyRouting();
  virtual void writeCut();
  virtual void writeImplant();
  virtual void writeImplantData() {}
  virtual void writeMasterslice();
  // The LEF58_TYPE value of a masterslice block: wells, and from 5.7
  // diffusion and MEOL; empty otherwise.
  virtual Quillon_4::qnString getLef58TypePropVal();
  virtual void writeRoutingConstraints();
  virtual void writeMastersliceData() {}
  virtual void writePitch();
  virtual void writeDiagPitch();
  virtual void writeOffset();
  virtual void writeWidth();
  virtual void writeDiagWidth();
  virtual void writeFoundryWidth();
  virtual void writeMinWidth();
  virtual void writeMaxWidth();
  // From 5.6 the corner and step forms; MAXEDGES in a LEF57_MINSTEP
  // property.
  virtual void writeMinStep();
  virtual void writeMinSize();
  virtual void writeMinEnclosedArea();
  virtual void writeProtrusionWidth();
  // The protrusion rules of the cut layers above and below.
  virtual void writeMinProtrusionCut();
  virtual void writeDiagMinEdgeLength();
  virtual void writeArea();
  // The first hard minimum spacing of the layer that a SPACING form can
  // state.
  virtual void writeSpacing();
  virtual void writeSpacingRange(const Quillon_4::qn1DLookupTbl<int, int>& table);
  virtual void writeSpacingThreshold(const Quillon_4::qn2DLookupTbl<int, int, int>& table);
  virtual void writeSpacingRangeRange(const Quillon_4::qn2DLookupTbl<int, int, int>& table);
  virtual void writeSpacingTable(const Quillon_4::qn2DLookupTbl<int, int, int>& table);
  virtual void writeSpacingInfluence();
  virtual void writeSpacingInfluenceTable();
  virtual void writeDiagSpacing();
  // Below 5.7 as the LEF 5.7 statement in a LEF57_SPACING property.
  virtual void writeEndOfLineSpacing();
  // The plain spacing, then the hook for the spacing to other layers.
  virtual void writeImplantSpacing();
  // The plain minimum spacing, then the plain via spacing.
  virtual void writeImplantSpacingSimple();
  // Implant SPACING ... LAYER is not written.
  virtual void writeImplantSpacingLayer() {}
  // The plain, center-to-center, other-layer, via, clearance and
  // adjacent-cut forms, in this order.
  virtual void writeCutSpacing();
  virtual void writeCutSpacingSimple();
  virtual void writeCutSpacingCenter();
  virtual void writeCutSpacingLayer();
  virtual void writeCutSpacingAdjacent();
  // From 5.6, as the LEF 5.7 statement in a LEF57_SPACING property.
  virtual void writeParallelViaSpacing();
  // As the LEF 5.7 statement in a LEF57_ARRAYSPACING property.
  virtual void writeArraySpacing();
  // The enclosure rules (hard 1) or the preferred ones (hard 0) between
  // this cut layer and the routing layer above ("ABOVE") or the routing or
  // masterslice layer below ("BELOW").
  virtual void writeEnclosure(Quillon_4::qnString position, int hard);
  // The default rules' direction constraint, else the layer's own.
  virtual void writeDirection();
  virtual void writeWireExt();
  // The width tables of the neighbouring cut layers; a rule both hold is
  // one line.
  virtual void writeMinCut();
  virtual void writeCutRes();
  virtual void writeRes();
  virtual void writeCap();
  virtual void writeHeight();
  virtual void writeThickness();
  virtual void writeShrinkage();
  virtual void writeCapMul();
  virtual void writeEdgeCap();
  // MINIMUMDENSITY, MAXIMUMDENSITY and, for a table density, the check
  // window and step.
  virtual void writeDensity();
  virtual void writeFill();
  // Per oxide model the layer's own ratios, then the technology's
  // cumulative ones, each with its LEF 5.7 extensions from 5.6.
  virtual void writeAntenna();
  virtual void writeAntennaModel(Quillon_4::qnAntennaRatioValue* ratios);
  virtual void writeAntennaCumulative(Quillon_4::qnAntennaRatioValue* ratios);
  virtual void writeAntennaAreaFactor(Quillon_4::qnConstraint* c, int side);
  // As LEF57_ properties.
  virtual void writeAntennaCumRoutingPlusCut(Quillon_4::qnConstraint* c);
  virtual void writeAntennaGatePlusDiff(Quillon_4::qnConstraint* c);
  virtual void writeAntennaAreaMinusDiff(Quillon_4::qnConstraint* c);
  virtual void writeAntennaAreaDiffReducePWL(Quillon_4::qnConstraint* c);
  // Nothing for a value of a class the statement cannot be written from.
  virtual void writeACCurDen();
  virtual void writeDCCurDen();
  virtual void writeCurDen(Quillon_4::qnValue* value, int isAC);
  // Below 5.7 as SPACING ... RANGE ... RANGE lines.
  virtual void writeSpacingTwoWidthPRL(const Quillon_4::qn2DLookupTbl<int, int, int>& table);
  // "SPACING s" and the CENTERTOCENTER and SAMENET words the version has;
  // no line end.
  virtual void writeCutSpacingDM4(Quillon_4::qnConstraint* c);
  // The via spacings without a cut area.
  virtual void writeCutViaSpacing();
  // The via clearances to other layers without SAMENET.
  virtual void writeCutClearance();
  virtual void writePolyLayer();
  virtual void writeProperties();
  // One LEF 5.8 rule property holding one or two statements; nothing when
  // both are empty.
  virtual void writeProperty(const char* name, const char* text1, const char* text2);
  virtual void writeRoutingLef58WidthProperties();
  virtual void writeRoutingLef58WidthTableProperties();
  virtual std::string printRoutingLef58WidthTable(int wrongDir);
  virtual void writeRoutingLef58SpanLengthTableProperties();
  virtual std::string printRoutingLef58SpanLengthTable(int wrongDir);
  // The technology's cumulative antenna rule of the layer's kind.
  virtual Quillon_4::qnConstraint* getCumAntennaConstraint();

  // Whether width-by-length tables go out as SPACINGTABLE: from 5.5 on,
  // unless the layer's other spacing rules need the SPACING forms.
  void initSpacingStyle();
  // The first hard minimum or via spacing of the layer without parameters,
  // when it holds an integer.
  void doWriteSpacingSimple(Quillon_4::qnLayerConstraintTypeEnum type);
  // "SPACING s LAYER l" for the first hard pair constraint of the kind from
  // this layer to each layer whose mask number is not above this one's.
  void doWriteSpacingLayer(Quillon_4::qnLayerPairConstraintTypeEnum type);
  // The check step and window from the minimum density's window parameter,
  // else the maximum density's; unchanged without one.
  void getDensityParams(int& step, int& window);

  // Table keys as LEF interval ends: a key stored one unit above (below)
  // its LEF value by the axis' interpolation comes back as that value; a
  // key 0 stays 0.
  static int getLefIntervalBegin(const Quillon_4::qn1DLookupTbl<int, int>& table, unsigned index);
  static int getLefIntervalEnd(const Quillon_4::qn1DLookupTbl<int, int>& table, unsigned index);
  static int getLefIntervalBegin(const Quillon_4::qn2DLookupTbl<int, int, int>& table, int axis, unsigned index);
  static int getLefIntervalEnd(const Quillon_4::qn2DLookupTbl<int, int, int>& table, int axis, unsigned index);

 protected:
  // The layer's hard constraint of the kind in the group, null when there
  // is none.
  const Quillon_4::qnLayerConstraint* hardRule(const Quillon_4::qnConstraintGroup* group,
                                               Quillon_4::qnLayerConstraintTypeEnum type) const;
  // Its integer value, when it holds one.
  bool hardInt(const Quillon_4::qnConstraintGroup* group, Quillon_4::qnLayerConstraintTypeEnum type, int& value) const;
  // A parameter of the constraint holding an integer value.
  static bool intParam(const Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamTypeEnum type, int& value);
  // Whether the constraint's first parameter of the kind holds a value of
  // the class.
  static bool hasParam(const Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamTypeEnum type,
                       Quillon_4::qnUInt4 valueType);
  // A parameter of the constraint holding a boolean value.
  static bool boolParam(const Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamTypeEnum type, bool& value);
  // A cut rule whose CENTERTOCENTER or SAMENET word the version lacks is
  // left out whole: written without it, it would read back as another rule.
  bool cutWordsFit(const Quillon_4::qnConstraint* c) const;
  // The other layers of the layer's pair constraints of the kind for which
  // the walk by mask number writes the pair: (layer, constraint) in the
  // technology's order of the other layers, then the group's order.
  struct PairLine {
    Quillon_4::qnPhysicalLayer* other;
    const Quillon_4::qnLayerPairConstraint* c;
  };
  std::vector<PairLine> spacingLayerPairs(Quillon_4::qnLayerPairConstraintTypeEnum type) const;
  // The protrusion and minimum-step rules, with the 5.7 forms when native57.
  void doWriteMinProtrusionCut(bool native57);
  void doWriteMinStep(bool native57);
  // The lines of one enclosure constraint: every pair of its entries, with
  // LENGTH and EXCEPTEXTRACUT when not 0; plainOnly the entries of width 0.
  void outputEnclosure(const Quillon_4::qnConstraint* c, int length, int extraCut, const char* position, int hard,
                       int plainOnly);
  // Whether writeCurDen writes a body for the value.
  static bool isCurDenWritable(const Quillon_4::qnValue* value, int isAC);
  // A current-density table key as width or cut area.
  std::string curDenKey(int key);
  // The ARRAYSPACING statement of the table, without line end.
  std::string printArraySpacing(const Quillon_4::qnInt1DTbl& table) const;
  // A length for the text: "%g", or "%.11g" with g11, lengthened where the
  // digits would not read back; the open end of an interval is "10000".
  std::string uu(long long dbu, bool g11 = false) const;
  long long openEnd() const;
  Quillon_4::qnConstraintGroup* foundry() const;
  // The block's frame: LAYER and the TYPE line; END.
  void beginBlock(const char* type);
  void endBlock();
  // The cells other than the default as SPACING ... RANGE ... RANGE
  // lines; the columns' intervals from the keys of colAxis (0 rows, 1
  // columns), over the first cols columns.
  void writeRangeBlocks(const Quillon_4::qn2DLookupTbl<int, int, int>& table, int colAxis, unsigned cols);
  // The end-of-line rule natively or as a LEF57_SPACING property.
  void writeEndOfLine(bool native);
  // The hard same-net minimum spacing with exactly these parameters.
  void writeSameNetSpacing(bool pgOnly);
  // The electrical values kept as float or integer properties.
  void writeFloatProp(const char* name, const char* format);
  void writeLengthProp(const char* name, const char* format, bool asLength);

  LefOut& lefOut;
  // Not owned; null until the layer is written.
  Quillon_4::qnPhysicalLayer* layer = nullptr;
  Quillon_4::qnString layerName;
  int spacingTableStyle = 0;
  // Set once a SPACINGTABLE PARALLELRUNLENGTH is written: an INFLUENCE table
  // may only follow one.
  int spacingTableWritten = 0;
  // The block writes its own LEF58_TYPE line, so the stored one stays out.
  bool ownLef58Type = false;
  // Whether the technology keeps current-density cut areas as areas; -1
  // until asked.
  int cutAreaMarker = -1;
};

// The writer of the LEF 5.7 and 5.8 layer rules: what 5.6 carries in LEF57_
// properties is written natively, with the notch and same-net spacing.
class LefOutLayer57 : public LefOutLayer {
 public:
  explicit LefOutLayer57(LefOut57& lefOut);
  ~LefOutLayer57() override = default;

  // The base's, then same-net, notch-length and end-of-notch spacing.
  void writeSpacing() override;
  // SPACINGTABLE TWOWIDTHS without PRL.
  void writeSpacingRangeRange(const Quillon_4::qn2DLookupTbl<int, int, int>& table) override;
  void writeEndOfLineSpacing() override;
  // SPACINGTABLE TWOWIDTHS with PRL; a table that is not square warns 50131.
  void writeSpacingTwoWidthPRL(const Quillon_4::qn2DLookupTbl<int, int, int>& table) override;
  // The base's, then the orthogonal spacing table.
  void writeCutSpacing() override;
  // With the same-net clearances and STACK.
  void writeCutSpacingLayer() override;
  void writeCutSpacingAdjacent() override;
  void writeParallelViaSpacing() override;
  void writeCutViaSpacing() override;
  void writeCutClearance() override;
  void writeArraySpacing() override;
  // Each rule on its own side by the neighbour type, with WITHIN.
  void writeMinCut() override;
  void writeMinProtrusionCut() override;
  // MAXEDGES natively.
  void writeMinStep() override;
  // The antenna extensions natively.
  void writeAntennaCumRoutingPlusCut(Quillon_4::qnConstraint* c) override;
  void writeAntennaGatePlusDiff(Quillon_4::qnConstraint* c) override;
  void writeAntennaAreaMinusDiff(Quillon_4::qnConstraint* c) override;
  void writeAntennaAreaDiffReducePWL(Quillon_4::qnConstraint* c) override;

  // --- slots added here, in slot order ---
  virtual void writeSpacingNotchLength();
  virtual void writeSpacingEndOfNotchWidth();
  virtual void writeSpacingSameNet();
  virtual void writeCutSpacingTable();
};

}  // namespace qnLefDef
