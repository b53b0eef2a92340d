// Via rules as VIARULE statements; the frame keeps one. A standard via
// definition becomes a GENERATE rule with its metal layers and cut; another
// via definition, or a standard via variant, listed for width ranges of
// its two layers (in the valid routing vias of "LEFSpecialRouteSpec" or in
// the layers' via specification) becomes a rule "<name>_rule" naming it.
#pragma once

#include <vector>

#include "qnHashTable.h"
#include "qnLefDefCore.h"
#include "qnTech.h"

namespace qnLefDef {

class LefOut;

// How a via rule states a metal layer's direction: 0 the layer's
// preferred one, 1 horizontal, 2 vertical.
enum LefDefViaLayerDirectionEnum : int {
  cLefDefViaLayerPreferred = 0,
  cLefDefViaLayerHorizontal = 1,
  cLefDefViaLayerVertical = 2
};

class LefOutViaRule {
 public:
  explicit LefOutViaRule(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutViaRule(const LefOutViaRule&) = delete;
  LefOutViaRule& operator=(const LefOutViaRule&) = delete;
  virtual ~LefOutViaRule();

  // One rule, or nothing for a via whose definition or layers are missing
  // or of no LEF kind.
  virtual void write(const Quillon_4::qnViaTopology& topology);
  virtual void writeGenerate();
  // Nothing for a via no table or via specification lists.
  virtual void writeRule();
  // " DEFAULT" when the default rules list the via.
  virtual void writeDefault();
  // LAYER with DIRECTION (when asked) and WIDTH ... TO ... (when the range
  // is set and not every width).
  virtual void writeLayer(Quillon_4::qnPhysicalLayer* layer, unsigned lo, unsigned hi, int writeDirection,
                          LefDefViaLayerDirectionEnum dir);
  // ENCLOSURE from 5.5, OVERHANG across the preferred direction before.
  virtual void writeLayerEnclosure(Quillon_4::qnPhysicalLayer* layer, Quillon_4::qnVector enclosure);
  // The cut's LAYER with its rectangle, SPACING and RESISTANCE; a cut layer
  // the technology lacks is checked before the rule starts.
  virtual void writeCutLayer(const Quillon_4::qnViaParam& params);

  // The width ranges of the two layers in the cells that list the via, and
  // its directions; 0 when nothing lists it. Unset widths: lo the largest
  // unsigned, hi 0.
  int getDirectionAndWidths(LefDefViaLayerDirectionEnum& dir1, LefDefViaLayerDirectionEnum& dir2, unsigned& lo1,
                            unsigned& hi1, unsigned& lo2, unsigned& hi2);
  // The same from the via specification of the definition's layers.
  int getViaSpecWidths(unsigned& lo1, unsigned& hi1, unsigned& lo2, unsigned& hi2);
  // The next run builds the index anew.
  void forgetIndex() { indexed = false; }

  static constexpr unsigned cUnset = 0xFFFFFFFFu;

 protected:
  Quillon_4::qnViaTopology topology;
  Quillon_4::qnViaDef* viaDef = nullptr;
  LefOut& lefOut;

 private:
  // Where a via stands in the tables of "LEFSpecialRouteSpec": a cell
  // (row, column) or the default list (row cUnset), and its position there.
  struct Hit {
    unsigned table;
    unsigned row;
    unsigned col;
    unsigned pos;
  };
  struct Table {
    const Quillon_4::qnSimpleConstraint* constraint;
    const Quillon_4::qnViaTopology2DTbl* cells;
  };
  void buildIndex();
  // The pair of the "viaLayerDirection" item; 0 and 0 when the table, the
  // item or the pair is missing.
  static void getDirections(const Quillon_4::qnSimpleConstraint* c, unsigned item, unsigned pos, int useDefault,
                            LefDefViaLayerDirectionEnum& dir1, LefDefViaLayerDirectionEnum& dir2);

  bool indexed = false;
  std::vector<Table> tables;
  // Per via, by topology type and name, its hits in table order (cells row
  // by row, then the default list).
  std::vector<std::vector<Hit>> hits;
  qnUtil::HashTable<Quillon_4::qnString, unsigned> defHits{256};
  qnUtil::HashTable<Quillon_4::qnString, unsigned> variantHits{256};
};

}  // namespace qnLefDef
