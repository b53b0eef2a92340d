// The layer readers: one is made for each LAYER statement, by the import's
// data model (below 2, 2 and 3, above 3). A reader decides the layer's kind,
// finds or creates its physical layer and runs the kind's rule steps in a
// fixed order; each step is virtual, so a data-model reader changes a step by
// overriding it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qnTech.h"

namespace LefDefParser {
class lefiLayer;
}

namespace qnLefDef {

class LefIn;
class LefLayerPropsProcessor;
struct LefAntennaModelRatios;
struct ConstraintParam;

class LefInLayer {
 public:
  explicit LefInLayer(LefIn& lefIn);
  LefInLayer(const LefInLayer&) = delete;
  LefInLayer& operator=(const LefInLayer&) = delete;
  virtual ~LefInLayer();

  // Turns one LAYER statement into a technology layer and its rules. Throws
  // LefDefError for a layer type that is not supported.
  virtual void parse(LefDefParser::lefiLayer* lefLayer);

  // The per-kind sequences.
  virtual void parseMastersliceLayer();
  virtual void parseImplantLayer();
  virtual void parseRoutingLayer();
  virtual void parseCutLayer();
  virtual void parseOverlapLayer();
  // A hook: layers of other kinds are dropped.
  virtual void parseOtherMaterialLayer();

#define QN_LEF_LAYER_STEP(name, params) virtual void name params;
#define QN_LEF_LAYER_FRAME_STEP(name, params) virtual void name params;
#define QN_LEF_LAYER_LEF58_STEP(name, params)
#include "qnLefIn/lefInLayerSteps.inc"
#undef QN_LEF_LAYER_STEP
#undef QN_LEF_LAYER_FRAME_STEP
#undef QN_LEF_LAYER_LEF58_STEP

  // Brings an existing layer up to date; non-zero to use it.
  virtual int updatePhysicalLayer(Quillon_4::qnPhysicalLayer* layer);
  virtual Quillon_4::qnPhysicalLayer* createPhysicalLayer(unsigned number);
  // A hook after a layer was found (existing 1) or created (0).
  virtual void setMaskColor(int existing, Quillon_4::qnPhysicalLayer* layer);
  // The cumulative ratios into the technology-wide constraint of the layer's
  // kind (metal for a routing layer, else cut): slots the layer does not set
  // keep what earlier layers stored. Null when no ratio is set or a change
  // was refused.
  virtual Quillon_4::qnConstraint* setCumulativeAntenna(LefAntennaModelRatios& ratios);

#define QN_LEF_LAYER_STEP(name, params)
#define QN_LEF_LAYER_FRAME_STEP(name, params)
#define QN_LEF_LAYER_LEF58_STEP(name, params) virtual void name params;
#include "qnLefIn/lefInLayerSteps.inc"
#undef QN_LEF_LAYER_STEP
#undef QN_LEF_LAYER_FRAME_STEP
#undef QN_LEF_LAYER_LEF58_STEP

  // The name the layer is looked up and created under.
  virtual const char* getLefLayerName() const;

  // Finds or creates the statement's layer; null when the existing one may
  // not be used.
  Quillon_4::qnPhysicalLayer* createLayer();
  // One more than the highest mask number of the technology's layers.
  unsigned getNextFreeMaskNum();
  void moveConstraintsFromLayerBelow(Quillon_4::qnLayerConstraintType type, Quillon_4::qnConstraintGroupOperator op);
  int getRoutingLayerDirection(const char* propName, Quillon_4::qnSpacingDirectionTypeEnum* dir,
                               Quillon_4::qnSpacingDirectionTypeEnum* otherDir);
  // One span-length table (microns) as the layer's hard qncSpanLengthTable in
  // the group, with the direction code and the two lengths when above 0;
  // false, with warning 50204, for a descending table.
  bool processSpanLengthTable(Quillon_4::qnConstraintGroup* group, const std::vector<double>& spanLengths,
                              int direction, double orthogonalLength, double exceptOtherSpan);
  void removeProp(const Quillon_4::qnString& name);
  // Reads every antenna model of the statement into the layer's hard
  // qncAntennaRatio (foldFactors 1: the area factors divide the ratios) and
  // the cumulative constraint. layerConstraint is written only when a layer
  // ratio was read (null when refused); cumulativeConstraint always.
  void parseAntenna5456(int foldFactors, Quillon_4::qnConstraint*& layerConstraint,
                        Quillon_4::qnConstraint*& cumulativeConstraint);
  // 0 for 0, else v + 1: an inclusive bound becomes the start of the next
  // interval. INT_MAX has no next int: qnError 101.
  int incNonzeroVal(int v) const;
  // 0, with warning 50215, when a MINIMUMCUT width (plus the one of its
  // key) lies below the layer's MINWIDTH; else 1.
  int checkMinCutAndWidthConflict();
  // The layer's hard qncMinProtrusionNumCut in the foundry rules: a rule of
  // the same number of cuts keeps the largest distance and the smallest
  // length and width; another number of cuts replaces all four values.
  void setMinCutConstraint(unsigned layerNum, int distance, int length, int width, int numCuts);

  // The spacing tables' rows and columns: the index of the one whose key is
  // `key`; without one, one is inserted in key order holding a copy of its
  // neighbour (the one before it, the old first one when it comes first, the
  // default value in a table without any), so a new key changes no look-up.
  unsigned getRowIndex(Quillon_4::qnInt2DTbl& table, int key);
  unsigned getColIndex(Quillon_4::qnInt2DTbl& table, int key);
  // Stores a PARALLELRUNLENGTH table as the layer's hard minimum spacing.
  void setSpacingTableConstraint(unsigned layerNum, const Quillon_4::qnInt2DTbl& table);
  // The three-way comparison of an ascending sort: 1, 0 or -1.
  static int intcmp(const int* a, const int* b);
  // Sorts both arrays ascending; 1 when each minimum after the first is one
  // more than the maximum of the rank before it (ranges are paired by rank).
  static int isRangeContinuous(Quillon_4::qnArray<int>& minimums, Quillon_4::qnArray<int>& maximums);

  Quillon_4::qnPhysicalLayer* getLayer() const { return layer; }
  Quillon_4::qnMaterial getMaterial() const { return material; }

 protected:
  // The statement's TYPE text, "" without one.
  const char* typeText() const;
  // Puts one value of class V (a content value of the platform: qnIntValue,
  // qnFltValue, qnInt1DTblValue, qnBoxArrayValue ...) on the layer as the
  // hard constraint of the kind in the group. The first hard constraint of
  // the kind on the layer that the group reaches is set in place when it
  // holds a V whose content `equal` does not find equal to `value`; one
  // holding another class is destroyed and made anew; a soft one is left and
  // a hard one added beside it. Every change passes the change check first:
  // on the value to set it, on the group and the constraint to destroy it (a
  // referenced technology's rule stays), on the group to make one. Gives the
  // hard constraint found or made, for the parameters a step adds; null when
  // the check refused it. Defined in lefInLayerUpdate.h, which the rule
  // readers include.
  template <class V, class Equal = std::equal_to<typename V::Content>>
  Quillon_4::qnLayerConstraint* updateHardConstraint(Quillon_4::qnConstraintGroup* group,
                                                     Quillon_4::qnLayerConstraintType type,
                                                     const typename V::Content& value, Equal equal = Equal());
  // The same on layer `number` and the hard constraint of it the caller
  // chose (null: none), for the rules that look at more than the kind.
  template <class V, class Equal = std::equal_to<typename V::Content>>
  Quillon_4::qnLayerConstraint* updateFoundConstraint(Quillon_4::qnConstraintGroup* group,
                                                      Quillon_4::qnLayerConstraintType type, unsigned number,
                                                      Quillon_4::qnLayerConstraint* found,
                                                      const typename V::Content& value, Equal equal = Equal());
  // The integer form of updateHardConstraint.
  Quillon_4::qnLayerConstraint* updateHardIntConstraint(Quillon_4::qnConstraintGroup* group,
                                                        Quillon_4::qnLayerConstraintType type, int value);
  // Sets the constraint's first parameter of the kind to a V of `value`: a V
  // that differs is set in place (change check on the value); a parameter of
  // another class is destroyed and one of class V appended, the list stored
  // back (change check on the constraint). Nothing for a null constraint.
  // Gives the parameter set or made; null when nothing is there or the check
  // refused it. Defined in lefInLayerUpdate.h.
  template <class V>
  Quillon_4::qnConstraintParam* updateParam(Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamType type,
                                            const typename V::Content& value);

  Quillon_4::qnPhysicalLayer* layer = nullptr;  // not owned
  LefDefParser::lefiLayer* lefLayer = nullptr;  // valid while parse runs
  LefIn& lefIn;
  std::unique_ptr<LefLayerPropsProcessor> propsProcessor;
  Quillon_4::qnMaterial material = Quillon_4::qncOtherMaterial;
  // The wrong-direction width parseLef58RoutingLayerWidth stored for this
  // statement, which parseRoutingWidth settles.
  Quillon_4::qnConstraint* lef58WrongDirWidth = nullptr;

  // Warning 50119 for a rule of that syntax this data model drops.
  void warnUnsupported(const char* syntax);
  // Stores a width by width (tableKind 1) or two widths by length (2) table
  // as the layer's hard minimum spacing with its qncSpacingTableKind.
  void setWidthsTableConstraint(const Quillon_4::qnInt2DTbl& table, int tableKind);

 private:
  void dispatch();
};

class LefInLayerDM2 : public LefInLayer {
 public:
  explicit LefInLayerDM2(LefIn& lefIn);
  ~LefInLayerDM2() override;

  // First makes the rules a 5.6 writer carried in LEF57_ properties available.
  void parse(LefDefParser::lefiLayer* lefLayer) override;
  void parseMinStep() override;
  void parseSpacingTwoRange(unsigned) override;
  void parseSpacingTableTwoWidths() override;
  void parseAntenna56P() override;

  virtual void parseAntennaAreaFactor(Quillon_4::qnConstraint* c);
  virtual void parseAntennaCumRoutingPlusCut(Quillon_4::qnConstraint* c);
  virtual void parseAntennaGatePlusDiff(Quillon_4::qnConstraint* c);
  virtual void parseAntennaAreaMinusDiff(Quillon_4::qnConstraint* c);
  virtual void parseAntennaAreaDiffReducePWL(Quillon_4::qnConstraint* c);
};

class LefInLayerDM4 : public LefInLayerDM2 {
 public:
  explicit LefInLayerDM4(LefIn& lefIn);
  ~LefInLayerDM4() override;

  void parseSpacingTwoRangePRL(unsigned) override;
  void parseSpacingSameNet() override;
  void parseSpacingNotchLength() override;
  void parseSpacingEndOfNotchWidth() override;
  void parseSpacingTableTwoWidths() override;
  void parseCutSpacing() override;
  void parseCutSpacingLayer() override;
  void parseCutSpacingLayerMetal() override;
  void parseCutSpacingAdjacentCuts() override;
  // Empty: the cut spacing step of this data model handles CENTERTOCENTER.
  void parseCutSpacingCenterToCenter() override;
  void parseCutSpacingArea() override;
  void parseCutSpacingTable() override;
  void parseDirection() override;
  void parseMinCut() override;
  void parseMinProtrusionCut() override;

  // Inserts a copy of row (column) `index`, key and cells, right after it.
  void duplicateRow(Quillon_4::qnInt2DTbl& table, unsigned index);
  void duplicateCol(Quillon_4::qnInt2DTbl& table, unsigned index);
  // `to` gets the items of `from` but those of `key`, in order.
  void copyTable(Quillon_4::qnInt1DTbl& from, Quillon_4::qnInt1DTbl& to, int key);
  // `result` (empty) gets the items of `first`, then those of `second` whose
  // key it does not hold yet; unsorted.
  void mergeTable(Quillon_4::qnInt1DTbl& first, Quillon_4::qnInt1DTbl& second, Quillon_4::qnInt1DTbl& result);
  // Pairs a minimum-cut rule with the one the other routing layer around the
  // cut layer left for the same width and number of cuts: `name` is
  // "FROMBELOW" or "FROMABOVE". Found (and allowed to change), the partner
  // loses that entry and `params` ends with neighbour type 0; otherwise with
  // 1 (FROMBELOW) or 2 (FROMABOVE). `table` is left empty. The table form
  // (width is the key), then the protrusion form (width in database units).
  void updateNeighborLayerParam(Quillon_4::qnConstraintGroup* group, const Quillon_4::qnString& name,
                                Quillon_4::qnPhysicalLayer* routingLayer, int width, unsigned numCuts,
                                Quillon_4::qnArray<ConstraintParam>& params, Quillon_4::qnInt1DTbl& table);
  void updateNeighborLayerParam(Quillon_4::qnConstraintGroup* group, const Quillon_4::qnString& name,
                                Quillon_4::qnPhysicalLayer* routingLayer, int width, unsigned numCuts,
                                Quillon_4::qnArray<ConstraintParam>& params);
};

}  // namespace qnLefDef
