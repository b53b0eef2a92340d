// One physical layer as a LAYER block; the frame makes a writer for every
// layer and deletes it after. The block's TYPE comes from the layer's
// material and the output version; each rule is one virtual step, called in
// a fixed order. The steps of the cut, array, minimum-cut, antenna,
// density, minimum-step and enclosure rules have their places here and write
// nothing yet.
#pragma once

#include <string>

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
  virtual void writeMinStep() {}
  virtual void writeMinSize() {}
  virtual void writeMinEnclosedArea() {}
  virtual void writeProtrusionWidth();
  virtual void writeMinProtrusionCut() {}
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
  virtual void writeImplantSpacingSimple() {}
  virtual void writeImplantSpacingLayer() {}
  virtual void writeCutSpacing() {}
  virtual void writeCutSpacingSimple() {}
  virtual void writeCutSpacingCenter() {}
  virtual void writeCutSpacingLayer() {}
  virtual void writeCutSpacingAdjacent() {}
  virtual void writeParallelViaSpacing() {}
  virtual void writeArraySpacing() {}
  virtual void writeEnclosure(Quillon_4::qnString /*direction*/, int /*hard*/) {}
  // The default rules' direction constraint, else the layer's own.
  virtual void writeDirection();
  virtual void writeWireExt();
  virtual void writeMinCut() {}
  virtual void writeCutRes();
  virtual void writeRes();
  virtual void writeCap();
  virtual void writeHeight();
  virtual void writeThickness();
  virtual void writeShrinkage();
  virtual void writeCapMul();
  virtual void writeEdgeCap();
  virtual void writeDensity() {}
  virtual void writeFill();
  virtual void writeAntenna() {}
  virtual void writeAntennaModel(Quillon_4::qnAntennaRatioValue* /*ratios*/) {}
  virtual void writeAntennaCumulative(Quillon_4::qnAntennaRatioValue* /*ratios*/) {}
  virtual void writeAntennaAreaFactor(Quillon_4::qnConstraint* /*c*/, int /*cumulative*/) {}
  virtual void writeAntennaCumRoutingPlusCut(Quillon_4::qnConstraint* /*c*/) {}
  virtual void writeAntennaGatePlusDiff(Quillon_4::qnConstraint* /*c*/) {}
  virtual void writeAntennaAreaMinusDiff(Quillon_4::qnConstraint* /*c*/) {}
  virtual void writeAntennaAreaDiffReducePWL(Quillon_4::qnConstraint* /*c*/) {}
  virtual void writeACCurDen() {}
  virtual void writeDCCurDen() {}
  virtual void writeCurDen(Quillon_4::qnValue* /*value*/, int /*kind*/) {}
  // Below 5.7 as SPACING ... RANGE ... RANGE lines.
  virtual void writeSpacingTwoWidthPRL(const Quillon_4::qn2DLookupTbl<int, int, int>& table);
  virtual void writeCutSpacingDM4(Quillon_4::qnConstraint* /*c*/) {}
  virtual void writeCutViaSpacing() {}
  virtual void writeCutClearance() {}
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
  virtual Quillon_4::qnConstraint* getCumAntennaConstraint() { return nullptr; }

  // Whether width-by-length tables go out as SPACINGTABLE: from 5.5 on,
  // unless the layer's other spacing rules need the SPACING forms.
  void initSpacingStyle();
  // The first hard minimum or via spacing of the layer without parameters,
  // when it holds an integer.
  void doWriteSpacingSimple(Quillon_4::qnLayerConstraintTypeEnum type);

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

  // --- slots added here, in slot order ---
  virtual void writeSpacingNotchLength();
  virtual void writeSpacingEndOfNotchWidth();
  virtual void writeSpacingSameNet();
  virtual void writeCutSpacingTable() {}
};

}  // namespace qnLefDef
