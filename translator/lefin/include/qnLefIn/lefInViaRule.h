// The via-rule import: one helper per import reads every VIARULE statement.
// A fixed rule names existing vias; a GENERATE rule becomes a standard via
// definition. The rule's vias then join the via table keyed by the widths of
// the lower (rows) and upper (columns) metal layer: up to data model 3 the
// table of the layer pair's via specification, from data model 4 the valid
// routing vias of the group "LEFSpecialRouteSpec" with the layer directions
// of every via.
#pragma once

#include "qnTech.h"

namespace LefDefParser {
class lefiViaRule;
class lefiViaRuleLayer;
}  // namespace LefDefParser

namespace qnLefDef {

class LefIn;

// One cell (or the default) of a via table while a rule is merged into it:
// the vias, or no list at all (an empty cell). A cell read from a stored
// value refers to it until the rule adds a via, so a cell the rule leaves
// alone is neither copied nor written again.
struct LefInViaCell {
  bool present = false;
  const Quillon_4::qnViaTopologyArrayValue* source = nullptr;
  Quillon_4::qnViaTopologyArray vias;  // when there is no source

  const Quillon_4::qnViaTopologyArray& getVias() const { return source ? source->get() : vias; }
  void append(const Quillon_4::qnViaTopology& via) {
    if (source) vias = source->get();
    source = nullptr;
    present = true;
    vias.append(via);
  }
  bool operator==(const LefInViaCell& o) const {
    return present == o.present && ((source && source == o.source) || getVias() == o.getVias());
  }
  bool operator!=(const LefInViaCell& o) const { return !(*this == o); }
};

class LefInViaRule {
 public:
  // The via table of one rule as content: the stored values are read into
  // it and written from it only where the rule changes something.
  typedef Quillon_4::qn2DLookupTbl<int, int, LefInViaCell> ViaTable;
  // The (lower, upper) direction pairs of each cell's vias: entry row x
  // columns + column, the default value for the table's default.
  typedef Quillon_4::qnIntDualIntArrayTbl DirTable;

  explicit LefInViaRule(LefIn& lefIn);
  LefInViaRule(const LefInViaRule&) = delete;
  LefInViaRule& operator=(const LefInViaRule&) = delete;
  virtual ~LefInViaRule();

  virtual void parse(LefDefParser::lefiViaRule* lefRule);
  // The cut layer and the two metal layers, lower mask number first (50171).
  virtual void parseLayers();
  virtual void parseGenerate(Quillon_4::qnViaTopologyArray& vias);
  virtual void parseCutResistance(Quillon_4::qnStdViaDef* def);
  virtual void parseOverhang(Quillon_4::qnViaParam& params);
  virtual void parseEnclosure(Quillon_4::qnViaParam& params);
  virtual void parseCutSize(Quillon_4::qnViaParam& params);
  virtual void parseCutSpacing(Quillon_4::qnViaParam& params);
  virtual void parseVias(Quillon_4::qnViaTopologyArray& vias);
  virtual void parseWidthRanges(ViaTable& table, DirTable& directions);
  virtual void parseProperties();

  // Equal cut, cut array and enclosures; offsets, origin and pattern do not
  // count.
  static int compareViaParams(const Quillon_4::qnViaParam& a, const Quillon_4::qnViaParam& b);
  // The index of the row (column) of the key, inserted as a copy of the row
  // (column) before it when no equal key is there; the directions follow.
  int getRowIndex(ViaTable& table, int key, DirTable& directions);
  int getColIndex(ViaTable& table, int key, DirTable& directions);
  // The table stored so far for the rule's layers (data model 4: the
  // group's; else, or without one, the via specification's).
  void getDirAndViaTable(ViaTable& table, DirTable& directions);
  // Stores the merged table where it differs from the stored one.
  void setDirAndViaTable(ViaTable& table, DirTable& directions);

 protected:
  LefDefParser::lefiViaRule* rule = nullptr;  // valid while parse runs
  LefDefParser::lefiViaRuleLayer* lowerRecord = nullptr;
  LefDefParser::lefiViaRuleLayer* upperRecord = nullptr;
  LefDefParser::lefiViaRuleLayer* cutRecord = nullptr;
  Quillon_4::qnViaSpec* viaSpec = nullptr;
  Quillon_4::qnPhysicalLayer* upperLayer = nullptr;
  Quillon_4::qnPhysicalLayer* lowerLayer = nullptr;
  Quillon_4::qnLayer* cutLayer = nullptr;
  int lowerDirection = 0;
  int upperDirection = 0;
  int colStart = -1;
  int colEnd = -1;
  int rowStart = -1;
  int rowEnd = -1;
  LefIn& lefIn;
};

}  // namespace qnLefDef
