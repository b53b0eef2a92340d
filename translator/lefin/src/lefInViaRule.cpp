// VIARULE statements: the rule's layers, its vias (named ones, or the
// standard via definition of a GENERATE rule) and the via table they join,
// held by the layer pair's via specification up to data model 3 and by the
// group "LEFSpecialRouteSpec" from data model 4.
#include "qnLefIn/lefInViaRule.h"

#include <climits>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "lefiViaRule.hpp"
#include "qnLefIn/lefIn.h"

using namespace Quillon_4;
using LefDefParser::lefiViaRule;
using LefDefParser::lefiViaRuleLayer;

namespace qnLefDef {

namespace {

enum LefInViaRuleMsgId : unsigned {
  cRuleNoCutLayer = 50050,
  cRuleViaMissing = 50051,
  cRuleNameTaken = 50136,
  cRuleLayersWrong = 50171,
  cRuleResistanceInRefTech = 50216,
  cRuleParamsInRefTech = 50217,
  cRuleOtherViaDef = 50218
};

constexpr char kSpecialRouteSpec[] = "LEFSpecialRouteSpec";
// The same name serves as the header name of the direction table and as the constraint parameter
// that getDirAndViaTable reads and setDirAndViaTable writes.
constexpr char kDirectionParam[] = "viaLayerDirection";
// Row and column keys are widths; the last key covers every wider one.
constexpr int kWidest = INT_MAX;

qnString rulePrefix(const qnString& name, const char* what = nullptr) {
  qnString prefix("VIARULE ");
  prefix += name;
  if (what) {
    prefix += ": ";
    prefix += what;
  }
  return prefix;
}

// The settings every via table of the import is made with.
LefInViaRule::ViaTable emptyTable() {
  // Rows stand for the lower layer's width and columns for the upper layer's. Interpolation snaps
  // down, so with row keys 200 and 801 a width of 500 takes the row of 200. Every table that is
  // later compared with a merged one must start from these settings.
  return LefInViaRule::ViaTable(0, 0, "layer1Width", "layer2Width", LefInViaCell(), qncSnapDownInterpolateType,
                                qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType,
                                qncLinearExtrapolateType, qncSnapExtrapolateType);
}

LefInViaRule::DirTable emptyDirections() {
  // The directions form a flat list beside the via table: the entry of row i and column j is item
  // i * cols + j, so a change of shape must be applied to both tables.
  return LefInViaRule::DirTable(0, kDirectionParam, qnDualIntArray(), qncSnapDownInterpolateType,
                                qncLinearExtrapolateType, qncSnapExtrapolateType);
}

// The settings, keys and shape of `from` on `to` (its cells and default stay
// to the caller).
template <class From, class To>
void copyFrame(const From& from, To& to) {
  to.setRowName(from.getRowName());
  to.setColName(from.getColName());
  to.setRowInterpolateType(from.getRowInterpolateType());
  to.setColInterpolateType(from.getColInterpolateType());
  to.setRowLowerExtrapolateType(from.getRowLowerExtrapolateType());
  to.setRowUpperExtrapolateType(from.getRowUpperExtrapolateType());
  to.setColLowerExtrapolateType(from.getColLowerExtrapolateType());
  to.setColUpperExtrapolateType(from.getColUpperExtrapolateType());
  // The old rows go first, so the column count changes on a table that holds no cells.
  to.setNumRows(0);
  to.setNumCols(from.getNumCols());
  to.setNumRows(from.getNumRows());
  for (qnUInt4 i = 0; i < from.getNumRows(); ++i) to.setRowHeader(i, from.getRowHeader(i));
  for (qnUInt4 j = 0; j < from.getNumCols(); ++j) to.setColHeader(j, from.getColHeader(j));
}

// A stored table as content; `fill` makes a cell of a stored one.
template <class Stored, class Fill>
void readTable(const Stored& stored, LefInViaRule::ViaTable& table, Fill fill) {
  table.setDefaultValue(LefInViaCell());
  copyFrame(stored, table);
  // A missing or invalid stored value becomes a cell that is not present, which makeValues later
  // turns back into a null entry.
  auto cell = [&](const auto* value) {
    LefInViaCell c;
    if (value && value->isValid()) fill(value, c);
    return c;
  };
  for (qnUInt4 i = 0; i < stored.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < stored.getNumCols(); ++j) table.setValue(i, j, cell(stored.getValue(i, j)));
  table.setDefaultValue(cell(stored.getDefaultValue()));
}

void readTopologyTable(const qnViaTopology2DTbl& stored, LefInViaRule::ViaTable& table) {
  // The cell refers to the stored value through its source, so the stored value has to outlive the
  // content read here. That reference is also what lets makeValues put an unchanged value back
  // instead of creating a new one.
  readTable(stored, table, [](const qnViaTopologyArrayValue* v, LefInViaCell& c) {
    c.present = true;
    c.source = v;
  });
}

// The content as values of the database: one list value per present cell.
// With `holder`, a cell still read from one of its values keeps that value
// (once: a value has one place).
qnViaTopology2DTbl makeValues(const LefInViaRule::ViaTable& table, qnObject* db,
                              const qnViaTopology2DTblValue* holder = nullptr) {
  std::unordered_set<const qnValue*> kept;
  auto value = [&](const LefInViaCell& c) -> qnViaTopologyArrayValue* {
    if (!c.present) return nullptr;
    // insertKey copies a cell together with its source, so several cells can name one stored
    // value. The first of them, row by row, takes it over and the later ones get a new value with
    // the same vias. A source held by another object is not taken over either.
    if (holder && c.source && c.source->getHolderObject() == holder && kept.insert(c.source).second)
      return const_cast<qnViaTopologyArrayValue*>(c.source);
    return qnViaTopologyArrayValue::create(db, c.getVias());
  };
  qnViaTopology2DTbl out;
  copyFrame(table, out);
  for (qnUInt4 i = 0; i < table.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < table.getNumCols(); ++j) out.setValue(i, j, value(table.getValue(i, j)));
  // The default comes after the cells, so a value it shares with a cell goes to the cell.
  out.setDefaultValue(value(table.getDefaultValue()));
  return out;
}

// The directions as a plain list of `count` entries; entries beyond the
// old end are empty (never the table's default).
void fitDirections(LefInViaRule::DirTable& directions, qnUInt4 count) {
  // The old length has to be read before the resize, as it tells which entries are new.
  const qnUInt4 old = directions.getNumItems();
  directions.setNumItems(count);
  for (qnUInt4 k = 0; k < count; ++k) {
    // The headers carry no key; all are 0, because an entry is found by its position alone.
    directions.setHeader(k, 0);
    if (k >= old) directions.setValue(k, qnDualIntArray());
  }
}

// After a row or column was inserted at `at` (rows x cols is the new
// shape), the entries follow their cells; the new ones copy those before
// them, or are empty at the start.
void insertDirections(LefInViaRule::DirTable& directions, qnUInt4 rows, qnUInt4 cols, bool row, qnUInt4 at) {
  // An inserted row leaves the number of columns alone, while an inserted column means the old
  // rows were one entry shorter. The old width is needed to find an entry in the old list.
  const qnUInt4 oldCols = row ? cols : cols - 1;
  std::vector<qnDualIntArray> old;
  for (qnUInt4 k = 0; k < directions.getNumItems(); ++k) old.push_back(directions.getValue(k));
  // Maps a new index to the old one it takes its entry from. With `at` 1, the new indexes 0, 1 and
  // 2 map to 0, 0 and 1; with `at` 0, the new index 0 maps to -1, which stands for an empty entry.
  auto source = [&](qnUInt4 n) -> int { return n < at ? int(n) : n == at ? int(at) - 1 : int(n) - 1; };
  fitDirections(directions, rows * cols);
  for (qnUInt4 i = 0; i < rows; ++i) {
    for (qnUInt4 j = 0; j < cols; ++j) {
      const int oi = row ? source(i) : int(i);
      const int oj = row ? int(j) : source(j);
      // Example: a column inserted at 1 into a 2 x 2 table gives 3 columns. The new cell (1, 2)
      // comes from the old cell (1, 1), so item 5 takes the old item 1 * 2 + 1 = 3. For an index
      // of -1 this number is meaningless, which is why the signs are tested before it is used.
      const qnUInt4 k = qnUInt4(oi) * oldCols + qnUInt4(oj);
      directions.setValue(i * cols + j, oi >= 0 && oj >= 0 && k < old.size() ? old[k] : qnDualIntArray());
    }
  }
}

// The index of the first key not below `key`, or the count.
template <class Key>
qnUInt4 lowerBound(qnUInt4 count, int key, Key keyAt) {
  // The keys must ascend. With keys 0, 400 and 900, the key 400 gives 1, 500 gives 2 and 1000
  // gives 3, which is also the place where a missing key has to be inserted.
  qnUInt4 lo = 0, hi = count;
  while (lo < hi) {
    const qnUInt4 mid = lo + (hi - lo) / 2;
    if (keyAt(mid) < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The index of the row (rows) or column of the key, inserted where no
// equal key is. The new key splits the range it lay in: its row or column
// starts with the vias (and directions) of the one before it.
int insertKey(LefInViaRule::ViaTable& table, int key, LefInViaRule::DirTable& directions, bool rows) {
  const qnUInt4 count = rows ? table.getNumRows() : table.getNumCols();
  const qnUInt4 at =
      lowerBound(count, key, [&](qnUInt4 k) { return rows ? table.getRowHeader(k) : table.getColHeader(k); });
  // A key that is already there changes neither table, so reading the same range again does not
  // make it grow.
  if (at < count && (rows ? table.getRowHeader(at) : table.getColHeader(at)) == key) return int(at);
  if (rows)
    table.insertRow(at, key);
  else
    table.insertCol(at, key);
  const qnUInt4 across = rows ? table.getNumCols() : table.getNumRows();
  for (qnUInt4 k = 0; k < across; ++k) {
    // Before the first key there is nothing to copy, so the new cells start out not present; the
    // table's default is not copied into them.
    const LefInViaCell before = at == 0 ? LefInViaCell() : rows ? table.getValue(at - 1, k) : table.getValue(k, at - 1);
    if (rows)
      table.setValue(at, k, before);
    else
      table.setValue(k, at, before);
  }
  // The flat list has to follow at once, since a new column shifts the position of every entry
  // after the first row's insertion point. The shape passed is the one after the insertion.
  insertDirections(directions, table.getNumRows(), table.getNumCols(), rows, at);
  return int(at);
}

}  // namespace

LefInViaRule::LefInViaRule(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInViaRule::~LefInViaRule() = default;

// Handles one rule from start to end: its layers, then its vias, then the stored table, which is
// read, widened by the rule's width keys, merged with the vias and written back. All state of the
// previous rule is reset first, because the helpers pass layers, indexes and the via specification
// through members.
void LefInViaRule::parse(lefiViaRule* lefRule) {
  rule = lefRule;
  lowerRecord = upperRecord = cutRecord = nullptr;
  upperLayer = lowerLayer = nullptr;
  cutLayer = nullptr;
  viaSpec = nullptr;
  // -1 means that the rule gives no widths; parseWidthRanges replaces all four together or none.
  colStart = colEnd = rowStart = rowEnd = -1;
  parseLayers();
  qnViaTopologyArray vias;
  if (rule->hasGenerate())
    parseGenerate(vias);
  else
    parseVias(vias);
  // Without a via the stored table is neither read nor written. This is also how parseGenerate
  // abandons a rule after reporting an error.
  if (vias.isEmpty()) return;

  ViaTable table = emptyTable();
  DirTable directions = emptyDirections();
  getDirAndViaTable(table, directions);
  parseWidthRanges(table, directions);

  const bool withDirections = lefIn.lefInOptions()->dataModel >= 4;
  // A cell that gains no via is left as it is.
  auto merge = [&](LefInViaCell& cell, qnDualIntArray& pairs) {
    // Each via added brings one direction pair, lower layer first, so the pairs grow in the order
    // of the vias. A via the cell already has adds neither, so importing the same rule twice
    // leaves the table as it was.
    for (const qnViaTopology& v : vias) {
      if (cell.present && cell.getVias().contains(v)) continue;
      cell.append(v);
      if (withDirections) pairs.append(qnDualInt(lowerDirection, upperDirection));
    }
  };
  // A rule without widths applies at no particular key, so its vias go to the table's default.
  if (rowStart == -1 || colStart == -1) {
    LefInViaCell cell = table.getDefaultValue();
    qnDualIntArray pairs = directions.getDefaultValue();
    merge(cell, pairs);
    table.setDefaultValue(cell);
    directions.setDefaultValue(pairs);
  } else {
    const qnUInt4 cols = table.getNumCols();
    // The end indexes are exclusive: the row and column of the end key keep what they held before
    // this rule.
    for (int i = rowStart; i < rowEnd; ++i) {
      for (int j = colStart; j < colEnd; ++j) {
        LefInViaCell cell = table.getValue(qnUInt4(i), qnUInt4(j));
        qnDualIntArray pairs = directions.getValue(qnUInt4(i) * cols + qnUInt4(j));
        merge(cell, pairs);
        table.setValue(qnUInt4(i), qnUInt4(j), cell);
        directions.setValue(qnUInt4(i) * cols + qnUInt4(j), pairs);
      }
    }
  }
  setDirAndViaTable(table, directions);
}

// --- layers ----------------------------------------------------------------------------------

void LefInViaRule::parseLayers() {
  // The order of the layers in the rule does not matter: the one with the smaller mask number ends
  // up as the lower layer. One cut layer at most and exactly two others are accepted, anything
  // else throws.
  for (int i = 0; i < rule->numLayers(); ++i) {
    lefiViaRuleLayer* record = rule->layer(i);
    qnPhysicalLayer* layer = lefIn.getLayer(qnString(record->name()));
    if (layer->getMaterial() == qncCutMaterial) {
      if (cutLayer) throw LefDefError(cRuleLayersWrong, rule->name());
      cutLayer = layer;
      cutRecord = record;
    } else if (!lowerLayer) {
      lowerLayer = layer;
      lowerRecord = record;
    } else if (upperLayer) {
      throw LefDefError(cRuleLayersWrong, rule->name());
    } else if (layer->getMaskNumber() < lowerLayer->getMaskNumber()) {
      upperLayer = lowerLayer;
      upperRecord = lowerRecord;
      lowerLayer = layer;
      lowerRecord = record;
    } else {
      upperLayer = layer;
      upperRecord = record;
    }
  }
  if (!lowerLayer || !upperLayer) throw LefDefError(cRuleLayersWrong, rule->name());
  // 2 stands for vertical and 1 for everything else, including a layer given without a direction.
  lowerDirection = lowerRecord->isVertical() ? 2 : 1;
  upperDirection = upperRecord->isVertical() ? 2 : 1;
}

// --- the rule's vias -------------------------------------------------------------------------

void LefInViaRule::parseVias(qnViaTopologyArray& vias) {
  qnTech* tech = lefIn.tech;
  for (int i = 0; i < rule->numVias(); ++i) {
    const qnString name(rule->viaName(i));
    qnViaTopology topology;
    // A variant of the name is preferred to a via definition. If neither it nor a custom
    // definition is found, the whole rule fails rather than joining the table with part of its
    // vias.
    if (const qnViaVariant* variant = qnViaVariant::find(tech, name, 0)) {
      topology = qnViaTopology(variant);
    } else {
      const qnViaDef* def = qnViaDef::find(tech, name);
      // A fixed via named like a standard definition was made as name_via.
      if (!def || def->getType() == qncStdViaDefType) def = qnViaDef::find(tech, name + "_via");
      if (!def || def->getType() != qncCustomViaDefType) throw LefDefError(cRuleViaMissing, rule->name(), name);
      topology = qnViaTopology(def);
    }
    // A via that the rule names twice counts once.
    if (!vias.contains(topology)) vias.append(topology);
  }
}

void LefInViaRule::parseGenerate(qnViaTopologyArray& vias) {
  // Builds the parameters completely before looking for a definition, then reuses, updates or
  // creates the standard via definition. An error on the way returns with `vias` still empty, so
  // parse leaves the table alone.
  if (!cutLayer) {
    // The same metal layer named twice is no via at all.
    if (lowerLayer != upperLayer) throw LefDefError(cRuleNoCutLayer, rule->name());
    return;
  }
  qnViaParam params;
  // An enclosure on either layer decides for both: an overhang on the other layer is then not
  // read.
  if (lowerRecord->hasEnclosure() || upperRecord->hasEnclosure())
    parseEnclosure(params);
  else
    parseOverhang(params);
  params.setCutLayer(cutLayer->getNumber());
  parseCutSize(params);
  // Needs the cut size already set, as the spacing is derived from it.
  parseCutSpacing(params);

  qnTech* tech = lefIn.tech;
  qnString name(rule->name());
  qnViaDef* found = qnViaDef::find(tech, name);
  // A custom via keeps its name and the rule's definition gets the suffix. The second lookup finds
  // the definition that an earlier import may have made under the suffixed name.
  if (found && found->getType() == qncCustomViaDefType) {
    name += "_rule";
    lefIn.warn(LefDefError(cRuleNameTaken, rule->name(), name));
    found = qnViaDef::find(tech, name);
  }
  qnStdViaDef* def = nullptr;
  if (found) {
    // A definition of this name can only be reused if it is a standard one on the same two layers
    // in the same order.
    if (found->getType() != qncStdViaDefType || found->getLayer1Num() != lowerLayer->getNumber() ||
        found->getLayer2Num() != upperLayer->getNumber()) {
      lefIn.error(LefDefError(cRuleOtherViaDef, name));
      return;
    }
    def = static_cast<qnStdViaDef*>(found);
    // Equal parameters write nothing, so a definition in a referenced technology can be used as it
    // is. Only differing ones need a definition that belongs to this technology.
    if (!compareViaParams(def->getParams(), params)) {
      if (def->getDatabase() != tech) {
        lefIn.error(LefDefError(cRuleParamsInRefTech, name, techLibName(def)));
        return;
      }
      if (!lefIn.checkValidDB(def, rulePrefix(name), 0)) return;
      def->setParams(params);
    }
  } else {
    if (!lefIn.checkValidDB(tech, rulePrefix(name), 0)) return;
    def = qnStdViaDef::create(tech, name, lowerLayer, upperLayer, params, nullptr, nullptr);
  }
  // A resistance that cannot be set does not stop the via from joining the table.
  parseCutResistance(def);
  const qnViaTopology topology(def);
  if (!vias.contains(topology)) vias.append(topology);
  if (rule->hasDefault()) lefIn.addViaDef(topology);
}

void LefInViaRule::parseCutResistance(qnStdViaDef* def) {
  if (!cutRecord || !cutRecord->hasResistance()) return;
  // Converted before the comparison, so that the value compared is exactly the one that would be
  // set.
  const float value = static_cast<float>(cutRecord->resistance());
  if (value == def->getResistancePerCut()) return;
  if (def->getDatabase() != lefIn.tech) {
    lefIn.error(LefDefError(cRuleResistanceInRefTech, "VIARULE", def->getName(), techLibName(def)));
    return;
  }
  if (lefIn.checkValidDB(def, rulePrefix(def->getName(), "RESISTANCE"), 0)) def->setResistancePerCut(value);
}

// --- via parameters --------------------------------------------------------------------------

void LefInViaRule::parseEnclosure(qnViaParam& params) {
  // Each layer takes its own enclosure; one without keeps the value a new qnViaParam starts with.
  if (lowerRecord->hasEnclosure())
    params.setLayer1Enc(
        qnVector(lefIn.uuToDBU(lowerRecord->enclosureOverhang1()), lefIn.uuToDBU(lowerRecord->enclosureOverhang2())));
  if (upperRecord->hasEnclosure())
    params.setLayer2Enc(
        qnVector(lefIn.uuToDBU(upperRecord->enclosureOverhang1()), lefIn.uuToDBU(upperRecord->enclosureOverhang2())));
}

void LefInViaRule::parseOverhang(qnViaParam& params) {
  if (!lowerRecord->hasOverhang() && !upperRecord->hasOverhang()) return;
  // Both layers get the same enclosure, put together from the two records. A horizontal lower
  // layer with 50 and a vertical upper one with 70 give (70, 50) for each. If both run the same
  // way, the upper layer's overhang replaces the lower one's.
  int x = 0, y = 0;
  // A horizontal wire overhangs the cut above and below it.
  for (const lefiViaRuleLayer* record : {lowerRecord, upperRecord}) {
    if (!record->hasOverhang()) continue;
    (record->isHorizontal() ? y : x) = lefIn.uuToDBU(record->overhang());
  }
  params.setLayer1Enc(qnVector(x, y));
  params.setLayer2Enc(qnVector(x, y));
}

void LefInViaRule::parseCutSize(qnViaParam& params) {
  // The corners may come in either order: x values of -100 and 100 give a width of 200 both ways
  // round.
  const int xl = lefIn.uuToDBU(cutRecord->xl());
  const int yl = lefIn.uuToDBU(cutRecord->yl());
  const int xh = lefIn.uuToDBU(cutRecord->xh());
  const int yh = lefIn.uuToDBU(cutRecord->yh());
  // Four converted int values: their differences fit an unsigned.
  params.setCutWidth(static_cast<qnUInt4>(xh > xl ? qnInt8(xh) - xl : qnInt8(xl) - xh));
  params.setCutHeight(static_cast<qnUInt4>(yh > yl ? qnInt8(yh) - yl : qnInt8(yl) - yh));
}

void LefInViaRule::parseCutSpacing(qnViaParam& params) {
  // The rule gives the step from cut to cut, the parameter wants the gap between them: a step of
  // 500 with a cut width of 200 gives 300. A step smaller than the cut gives a negative gap, which
  // is accepted as long as it fits an int.
  const qnInt8 x = qnInt8(lefIn.uuToDBU(cutRecord->spacingStepX())) - params.getCutWidth();
  const qnInt8 y = qnInt8(lefIn.uuToDBU(cutRecord->spacingStepY())) - params.getCutHeight();
  // Only the lower end needs a test, since subtracting an unsigned size from an int cannot exceed
  // the int range upwards.
  if (x < INT_MIN || y < INT_MIN) throw qnError(qncInvalidArgument, "SPACING below the cut size");
  params.setCutSpacing(qnVector(int(x), int(y)));
}

int LefInViaRule::compareViaParams(const qnViaParam& a, const qnViaParam& b) {
  // A parameter left out here would let a differing definition pass as equal and never be updated.
  // The implant enclosures and the numbers of columns and rows are not set by a rule, so they are
  // compared with the values of a new qnViaParam.
  return a.getImplant1Enc() == b.getImplant1Enc() && a.getImplant2Enc() == b.getImplant2Enc() &&
                 a.getLayer1Enc() == b.getLayer1Enc() && a.getLayer2Enc() == b.getLayer2Enc() &&
                 a.getCutLayer() == b.getCutLayer() && a.getCutColumns() == b.getCutColumns() &&
                 a.getCutRows() == b.getCutRows() && a.getCutHeight() == b.getCutHeight() &&
                 a.getCutWidth() == b.getCutWidth() && a.getCutSpacing() == b.getCutSpacing()
             ? 1
             : 0;
}

// --- the via table ---------------------------------------------------------------------------

void LefInViaRule::parseWidthRanges(ViaTable& table, DirTable& directions) {
  if (!lowerRecord->hasWidth() && !upperRecord->hasWidth()) return;
  // The range's end is the key after its maximum, so that the maximum
  // width itself lies inside; the widest key has no key after it.
  auto range = [&](const lefiViaRuleLayer* record, bool rows, int& start, int& end) {
    // A layer without widths, beside one that has them, covers the range from 0 up to the widest
    // key.
    int from = 0, to = kWidest;
    if (record->hasWidth()) {
      from = lefIn.uuToDBU(record->widthMin());
      to = lefIn.uuToDBU(record->widthMax());
      if (to < kWidest) ++to;
    }
    // The start is looked up first, as the end key normally lies after it and its insertion does
    // not move the start. On an empty table, widths 200 to 800 insert the keys 200 and 801 and
    // give start 0 and end 1.
    start = rows ? getRowIndex(table, from, directions) : getColIndex(table, from, directions);
    end = rows ? getRowIndex(table, to, directions) : getColIndex(table, to, directions);
  };
  // Inserting columns does not move rows, so the row indexes stay valid while the columns are
  // added.
  range(lowerRecord, true, rowStart, rowEnd);
  range(upperRecord, false, colStart, colEnd);
}

int LefInViaRule::getRowIndex(ViaTable& table, int key, DirTable& directions) {
  return insertKey(table, key, directions, true);
}

int LefInViaRule::getColIndex(ViaTable& table, int key, DirTable& directions) {
  return insertKey(table, key, directions, false);
}

namespace {

// The group "LEFSpecialRouteSpec" of the technology (its graph's), or null.
qnConstraintGroup* findSpecialRouteSpec(const qnTech* tech, const qnConstraintGroupDef* def) {
  qnConstraintGroup* group = def ? qnConstraintGroup::find(def, tech) : nullptr;
  return group ? group : qnConstraintGroup::find(tech, kSpecialRouteSpec);
}

qnSimpleConstraintDef* validRoutingVias() { return qnSimpleConstraintDef::get(qncValidRoutingVias); }

// The hard valid-routing-vias constraint of the group, or null.
qnSimpleConstraint* findValidVias(const qnConstraintGroup* group) {
  return group ? qnSimpleConstraint::find(group, validRoutingVias(), 1) : nullptr;
}

const qnViaTopology2DTblValue* topologyTable(const qnConstraint* c) {
  const qnValue* v = c ? c->getValue() : nullptr;
  // A value of another type counts as no table. setDirAndViaTable then replaces the constraint,
  // while getDirAndViaTable falls back to the via specification.
  return v && v->getType() == qncViaTopology2DTblValueType ? static_cast<const qnViaTopology2DTblValue*>(v) : nullptr;
}

// The table and the default list of a via specification as content. A
// specification may hold a default list without a table.
void readViaSpec(LefDefBase& base, const qnViaSpec* spec, LefInViaRule::ViaTable& table) {
  auto fill = [&](const qnViaDefArrayValue* v, LefInViaCell& c) {
    // The via definitions are turned into topologies, so that content from both data models is
    // merged and compared in the same form.
    c.present = true;
    c.vias = base.getViaTopologies(v);
  };
  if (const qnViaDef2DTblValue* value = spec->getValue()) readTable(value->get(), table, fill);
  LefInViaCell defaults;
  if (const qnViaDefArrayValue* d = spec->getDefaultValue(); d && d->isValid()) fill(d, defaults);
  // This replaces the default that readTable took from the table itself: for a via specification
  // only its own default list counts.
  table.setDefaultValue(defaults);
}

}  // namespace

void LefInViaRule::getDirAndViaTable(ViaTable& table, DirTable& directions) {
  qnTech* tech = lefIn.tech;
  if (lefIn.lefInOptions()->dataModel >= 4) {
    const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kSpecialRouteSpec);
    const qnSimpleConstraint* c = def ? findValidVias(findSpecialRouteSpec(tech, def)) : nullptr;
    if (const qnViaTopology2DTblValue* stored = topologyTable(c)) {
      readTopologyTable(stored->get(), table);
      // Read into a separate table, so that a constraint without the parameter leaves the caller's
      // empty directions and their settings in place.
      DirTable read;
      if (LefDefBase::get<qnIntDualIntArrayTblValue>(c, kDirectionParam, read)) directions = read;
      // The stored list may be shorter or longer than the table has cells; from here on there is
      // one entry for each cell.
      fitDirections(directions, table.getNumRows() * table.getNumCols());
      return;
    }
  }
  // Also reached from data model 4 on when the group holds no table yet, so the vias of the layer
  // pair's specification become the starting content.
  viaSpec = qnViaSpec::find(tech, lowerLayer->getNumber(), upperLayer->getNumber(), 0);
  if (viaSpec) readViaSpec(lefIn, viaSpec, table);
  fitDirections(directions, table.getNumRows() * table.getNumCols());
}

void LefInViaRule::setDirAndViaTable(ViaTable& table, DirTable& directions) {
  qnTech* tech = lefIn.tech;
  if (lefIn.lefInOptions()->dataModel < 4) {
    // Compared as from data model 4: a specification that already holds
    // the merged table is not written again.
    ViaTable stored = emptyTable();
    // The specification is read again because `table` has been changed by the merge and no longer
    // shows what is stored.
    if (viaSpec) readViaSpec(lefIn, viaSpec, stored);
    if (!viaSpec || !(stored == table)) {
      const qnObject* target = viaSpec ? static_cast<const qnObject*>(viaSpec) : tech;
      if (!lefIn.checkValidDB(target, rulePrefix(qnString(rule->name())), 0)) return;
      qnViaTopology2DTbl topologies = makeValues(table, tech);
      qnViaDef2DTbl defs;
      copyFrame(table, defs);
      lefIn.convert2ViaDefTbl(topologies, defs);
      qnViaDef2DTblValue* value = qnViaDef2DTblValue::create(tech, defs);
      // The default list is set on the specification separately, matching readViaSpec, which takes
      // the default from there.
      qnViaDefArrayValue* defaults = LefDefBase::convert2ViaDefArrayValue(topologies.getDefaultValue());
      if (viaSpec)
        viaSpec->setValue(value);
      else
        viaSpec = qnViaSpec::create(tech, lowerLayer, upperLayer, value);
      // A merge only adds vias, so when there is no default list here, there was none to be
      // removed.
      if (defaults) viaSpec->setDefaultValue(defaults);
    }
    // The properties need a via specification to sit on. At this point there is one, found or just
    // created, since a failed check has already returned.
    if (!rule->hasGenerate()) parseProperties();
    return;
  }

  const qnString text = LefDefIn::getCstValueMsg(validRoutingVias(), nullptr);
  qnConstraintGroupDef* def = qnConstraintGroupDef::find(kSpecialRouteSpec);
  if (!def)
    def = qnConstraintGroupDef::create(kSpecialRouteSpec, qnTypeSubset(),
                                       qnDBTypeSubset{qncTechDBType, qncDesignDBType}, 1);
  qnConstraintGroup* group = findSpecialRouteSpec(tech, def);
  // A group found in a referenced technology is not changed. A new one is made here, and its table
  // also takes over the content that getDirAndViaTable read from the referenced one.
  if (!group || group->getDatabase() != tech) {
    if (!lefIn.checkValidDB(tech, text, 0)) return;
    group = qnConstraintGroup::create(def, tech, false, qncAndGroupOperator);
  }
  qnSimpleConstraint* c = findValidVias(group);
  if (qnViaTopology2DTblValue* stored = const_cast<qnViaTopology2DTblValue*>(topologyTable(c))) {
    ViaTable current = emptyTable();
    readTopologyTable(stored->get(), current);
    if (!(current == table)) {
      if (!lefIn.checkValidDB(stored, text, 0)) return;
      // Passing the stored value as holder keeps the values of the cells that still refer to it,
      // instead of creating all of them anew.
      stored->set(makeValues(table, stored->getDatabase(), stored));
    }
  } else if (c) {
    if (!lefIn.checkValidDB(group, text, 0)) return;
    c->destroy();
    // Cleared so that the next step creates a new constraint with a table in its place.
    c = nullptr;
  }
  if (!c) {
    if (!lefIn.checkValidDB(group, text, 0)) return;
    qnObject* db = group->getDatabase();
    c = qnSimpleConstraint::create(validRoutingVias(), qnViaTopology2DTblValue::create(db, makeValues(table, db)),
                                   true);
    // Membership in the group is what makes findValidVias find the constraint for the next rule.
    qnConstraintGroupMem::create(group, c);
  }
  // Written even when the via table was equal, and only after the constraint surely exists, since
  // the directions are its parameter.
  lefIn.set<qnIntDualIntArrayTblValue>(static_cast<qnConstraint*>(c), qnString(kDirectionParam), directions);
}

void LefInViaRule::parseProperties() {
  // One map is shared by all properties of this rule and starts empty for each rule.
  std::map<std::string, std::string> joined;
  for (int i = 0; i < rule->numProps(); ++i) {
    const LefDefProp* def = lefIn.getProp(qnString(rule->propName(i)), cViaRuleObjectType);
    lefIn.createProp(def, viaSpec, qnString(rule->propValue(i)), joined, 0);
  }
}

}  // namespace qnLefDef
