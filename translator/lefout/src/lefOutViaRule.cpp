// VIARULE statements: GENERATE rules of standard via definitions and the
// "_rule" blocks of vias listed for width ranges of their layers.
#include "qnLefOut/lefOutViaRule.h"

#include <climits>
#include <unordered_set>

#include "qnLefOut/lefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes the VIARULE statements of the technology's vias. LefOut::writeViaRules walks the via
// definitions and passes them one by one to LefOutViaRule::write, which stores topology and viaDef
// and then chooses a GENERATE rule or a "_rule" block. The helpers behind it read those two
// members, so they depend on write having run first. Width ranges and directions come from an
// index over the tables of the LEFSpecialRouteSpec groups, built at the first lookup and kept for
// later vias; a via missing there falls back to the via spec of its layer pair.
const char* const kSpecialRouteSpec = "LEFSpecialRouteSpec";
const char* const kDirectionParam = "viaLayerDirection";

// The hard valid-routing-vias constraint of the group, when its value is of
// the class.
const qnSimpleConstraint* validRoutingVias(const qnConstraintGroup* group, qnUInt4 valueType) {
  const qnSimpleConstraint* c = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
  // Callers cast the value statically to the class that belongs to valueType, so this type test is
  // what makes their casts valid.
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != valueType) return nullptr;
  return c;
}

// Expects a constraint that validRoutingVias returned for qncViaTopology2DTblValueType. buildIndex
// stores the address of the result, so the index relies on the constraint's value staying in
// place.
const qnViaTopology2DTbl& topologyTable(const qnSimpleConstraint* c) {
  return static_cast<const qnViaTopology2DTblValue*>(c->getValue())->get();
}

// Grows [lo, hi) to cover [key, next). Starting from cUnset and 0 the first call sets both ends;
// 100 to 200 followed by 300 to 400 gives 100 to 400, so a gap between cells is covered too.
void widen(unsigned& lo, unsigned& hi, unsigned key, unsigned next) {
  if (key < lo) lo = key;
  if (next > hi) hi = next;
}

}  // namespace

LefOutViaRule::~LefOutViaRule() = default;

void LefOutViaRule::write(const qnViaTopology& t) {
  topology = t;
  // Cleared first, so that a topology without a via definition does not go on with the one of the
  // previous call.
  viaDef = nullptr;
  if (t.getType() == qncViaDefTopologyType)
    viaDef = t.getViaDef();
  else if (const qnViaVariant* variant = t.getViaVariant())
    viaDef = variant->getViaDef();
  if (!viaDef) return;
  const qnPhysicalLayer* layer1 = viaDef->getLayer1();
  const qnPhysicalLayer* layer2 = viaDef->getLayer2();
  // Tested before any output: a via with a missing or refused layer gets no statement instead of a
  // broken one.
  if (!layer1 || !layer2 || !LefDefBase::isValidLayer(layer1) || !LefDefBase::isValidLayer(layer2)) return;
  if (t.getType() == qncViaDefTopologyType) {
    if (viaDef->getType() == qncStdViaDefType)
      writeGenerate();
    else
      writeRule();
    return;
  }
  // The variant is not null here: viaDef was found and the topology is no via definition, so it
  // came through the variant. Variants of other types write nothing.
  if (t.getViaVariant()->getType() == qncStdViaVariantType) writeRule();
}

void LefOutViaRule::writeGenerate() {
  const qnViaParam& params = static_cast<const qnStdViaDef*>(viaDef)->getParams();
  // Checked before the rule starts: a cut LAYER without a name would not
  // read back.
  if (!lefOut.getLayer(params.getCutLayer())) return;
  const char* name = topology.getName();
  const LefDefVersionEnum version = lefOut.getVersion();
  // The line stays open, because writeDefault may still append DEFAULT before the newline.
  lefOut.output("VIARULE %s GENERATE", name);
  if (version >= cLefDefVersion56) writeDefault();
  lefOut.outNoIndent("\n");
  lefOut.incIndent();
  LefDefViaLayerDirectionEnum dir1, dir2;
  unsigned lo1, hi1, lo2, hi2;
  // The result is ignored, unlike in writeRule: a via that is listed nowhere still gets its
  // GENERATE rule, with lo left at cUnset and therefore without WIDTH.
  getDirectionAndWidths(dir1, dir2, lo1, hi1, lo2, hi2);
  // GENERATE rules carry DIRECTION up to 5.4. The limit goes with the one in writeLayerEnclosure,
  // which writes OVERHANG before 5.5 and ENCLOSURE from then on.
  const int withDirection = version <= cLefDefVersion54 ? 1 : 0;
  writeLayer(viaDef->getLayer1(), lo1, hi1, withDirection, dir1);
  // Must follow writeLayer for the same layer: it adds its line to the LAYER just written and does
  // not name the layer again.
  writeLayerEnclosure(viaDef->getLayer1(), params.getLayer1Enc());
  writeLayer(viaDef->getLayer2(), lo2, hi2, withDirection, dir2);
  writeLayerEnclosure(viaDef->getLayer2(), params.getLayer2Enc());
  writeCutLayer(params);
  lefOut.decIndent();
  lefOut.output("END %s\n\n", name);
}

void LefOutViaRule::writeRule() {
  LefDefViaLayerDirectionEnum dir1, dir2;
  unsigned lo1, hi1, lo2, hi2;
  // Leaves before the first output, so a via without a listing gets no "_rule" block.
  if (!getDirectionAndWidths(dir1, dir2, lo1, hi1, lo2, hi2)) return;
  const char* name = topology.getName();
  lefOut.output("VIARULE %s_rule\n", name);
  lefOut.incIndent();
  writeLayer(viaDef->getLayer1(), lo1, hi1, 1, dir1);
  writeLayer(viaDef->getLayer2(), lo2, hi2, 1, dir2);
  lefOut.output("VIA %s ;\n", name);
  lefOut.decIndent();
  lefOut.output("END %s_rule\n\n", name);
}

void LefOutViaRule::writeDefault() {
  const qnConstraintGroup* rules = lefOut.getDefaultRules();
  bool listed = false;
  // The constraint may hold topologies or plain via definitions. The second form is looked at only
  // when the first is absent, and it is compared by definition pointer.
  if (const qnSimpleConstraint* c = validRoutingVias(rules, qncViaTopologyArrayValueType)) {
    for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(c->getValue())->get())
      if (t == topology) listed = true;
  } else if (const qnSimpleConstraint* d = validRoutingVias(rules, qncViaDefArrayValueType)) {
    qnViaDefArray defs;
    static_cast<const qnViaDefArrayValue*>(d->getValue())->get(defs);
    for (const qnViaDef* def : defs)
      if (def == viaDef) listed = true;
  }
  if (listed) lefOut.output(" DEFAULT");
}

void LefOutViaRule::writeLayer(qnPhysicalLayer* layer, unsigned lo, unsigned hi, int writeDirection,
                               LefDefViaLayerDirectionEnum dir) {
  lefOut.output("LAYER %s ;\n", static_cast<const char*>(layer->getName()));
  lefOut.incIndent();
  if (writeDirection) {
    // A preferred direction is resolved through the layer. Whatever does not come out as vertical
    // is written as HORIZONTAL, also for a layer that prefers neither.
    const bool vertical = dir == cLefDefViaLayerVertical ||
                          (dir == cLefDefViaLayerPreferred && layer->getPrefRoutingDir() == qncVerticalPrefRoutingDir);
    lefOut.output(vertical ? "DIRECTION VERTICAL ;\n" : "DIRECTION HORIZONTAL ;\n");
  }
  // The upper end is exclusive, so 100 and 400 at 1000 units per micron give WIDTH 0.1 TO 0.399.
  // The range 0 to INT_MAX restricts nothing and is left out, as is an unset one.
  if (lo != cUnset && !(lo == 0 && hi == unsigned(INT_MAX)))
    lefOut.output("WIDTH %s TO %s ;\n", lefOut.uu(lo).c_str(), lefOut.uu(hi - 1).c_str());
  lefOut.decIndent();
}

void LefOutViaRule::writeLayerEnclosure(qnPhysicalLayer* layer, qnVector enclosure) {
  lefOut.incIndent();
  if (lefOut.getVersion() >= cLefDefVersion55) {
    lefOut.output("ENCLOSURE %s %s ;\n", lefOut.uu(enclosure.x()).c_str(), lefOut.uu(enclosure.y()).c_str());
  } else {
    // OVERHANG takes one number, the enclosure across the routing direction: of (10, 40) a
    // vertical layer writes 10, another one 40. Zero writes no line, whereas ENCLOSURE is written
    // even for 0 0.
    const int v = layer->getPrefRoutingDir() == qncVerticalPrefRoutingDir ? enclosure.x() : enclosure.y();
    if (v) lefOut.output("OVERHANG %s ;\n", lefOut.uu(v).c_str());
  }
  lefOut.decIndent();
}

void LefOutViaRule::writeCutLayer(const qnViaParam& params) {
  const qnPhysicalLayer* cut = lefOut.getLayer(params.getCutLayer());
  if (!cut) return;
  lefOut.output("LAYER %s ;\n", static_cast<const char*>(cut->getName()));
  lefOut.incIndent();
  // Widened to 64 bits so that size plus spacing below is summed without overflowing an int.
  const long long w = params.getCutWidth();
  const long long h = params.getCutHeight();
  // Halves in doubles: an odd cut size keeps its half unit.
  const LefDefNumber halfW = LefDefNumber::g(double(w) / 2 / lefOut.dbuPerUU, LefDefNumber::cG11);
  // A height of 65 at 1000 units per micron gives 0.0325, where integer halving would have lost
  // the last digit.
  const LefDefNumber halfH = LefDefNumber::g(double(h) / 2 / lefOut.dbuPerUU, LefDefNumber::cG11);
  lefOut.output("RECT -%s -%s %s %s ;\n", halfW.c_str(), halfH.c_str(), halfW.c_str(), halfH.c_str());
  // LEF counts cut SPACING from centre to centre, the parameters from edge to edge, hence the
  // added cut size: 100 wide and 120 apart is 0.22.
  lefOut.output("SPACING %s BY %s ;\n", lefOut.uu(w + params.getCutSpacing().x()).c_str(),
                lefOut.uu(h + params.getCutSpacing().y()).c_str());
  const float r = viaDef->getResistancePerCut();
  if (r > 0) lefOut.output("RESISTANCE %s ;\n", LefDefNumber::f(double(r)).c_str());
  lefOut.decIndent();
}

// The places of a via in hits follow the scan: table by table, cells row by row, the default list
// last. getDirectionAndWidths depends on this order to stop at the first other table and to prefer
// cells over the default.
void LefOutViaRule::buildIndex() {
  tables.clear();
  hits.clear();
  defHits.clear();
  variantHits.clear();
  // Set before the early return, so a technology without the group definition is not searched
  // again for each via; the index then stays empty.
  indexed = true;
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kSpecialRouteSpec);
  if (!def) return;
  const auto add = [this](const qnViaTopologyArrayValue* list, Hit hit) {
    if (!list) return;
    const qnViaTopologyArray& vias = list->get();
    for (unsigned k = 0; k < vias.getNumElements(); ++k) {
      // Definitions and variants are kept apart because one of each may share a name. Both indexes
      // point into the same hits vector.
      auto& index = vias[k].getType() == qncViaDefTopologyType ? defHits : variantHits;
      unsigned slot = 0;
      if (!index.find(vias[k].getName(), slot)) {
        slot = unsigned(hits.size());
        hits.emplace_back();
        index.insert(vias[k].getName(), slot);
      }
      // Only the first place of a via in a list counts.
      std::vector<Hit>& places = hits[slot];
      // The places of one list are added in a row, so comparing with the last is enough: in the
      // list A, B, A the via A keeps position 0.
      if (!places.empty() && places.back().table == hit.table && places.back().row == hit.row &&
          places.back().col == hit.col)
        continue;
      hit.pos = k;
      places.push_back(hit);
    }
  };
  qnIter<qnConstraintGroup> groups(lefOut.tech->getConstraintGroups(def, 0));
  while (const qnConstraintGroup* group = groups.getNext()) {
    const qnSimpleConstraint* c = validRoutingVias(group, qncViaTopology2DTblValueType);
    if (!c) continue;
    // Taken before the push, so it is the index of the new table. Groups without a matching
    // constraint use up no number.
    const unsigned t = unsigned(tables.size());
    tables.push_back({c, &topologyTable(c)});
    const qnViaTopology2DTbl& cells = *tables.back().cells;
    // The last row and column only bound the ones before.
    for (unsigned i = 0; i + 1 < cells.getNumRows(); ++i)
      for (unsigned j = 0; j + 1 < cells.getNumCols(); ++j) add(cells.getValue(i, j), {t, i, j, 0});
    // Row cUnset marks a place in the default list, which has no headers and thus no widths.
    add(cells.getDefaultValue(), {t, cUnset, 0, 0});
  }
}

// Looks up the direction pair stored beside a via: item is the cell's running number, pos the
// via's place in that cell's list. On any early return dir1 and dir2 keep what the caller put
// there.
void LefOutViaRule::getDirections(const qnSimpleConstraint* c, unsigned item, unsigned pos, int useDefault,
                                  LefDefViaLayerDirectionEnum& dir1, LefDefViaLayerDirectionEnum& dir2) {
  qnIntDualIntArrayTbl directions;
  if (!LefDefBase::get<qnIntDualIntArrayTblValue>(c, kDirectionParam, directions)) return;
  // A missing item or pair leaves the layers' preferred directions.
  if (!useDefault && item >= directions.getNumItems()) return;
  const qnDualIntArray& pairs = useDefault ? directions.getDefaultValue() : directions.getValue(item);
  if (pos >= pairs.getNumElements()) return;
  dir1 = LefDefViaLayerDirectionEnum(pairs[pos].getFirst());
  dir2 = LefDefViaLayerDirectionEnum(pairs[pos].getSecond());
}

// Returns 1 when the via is listed in a table or in the via spec, 0 otherwise. The widths may
// still be unset on 1, namely when only a default list holds the via.
int LefOutViaRule::getDirectionAndWidths(LefDefViaLayerDirectionEnum& dir1, LefDefViaLayerDirectionEnum& dir2,
                                         unsigned& lo1, unsigned& hi1, unsigned& lo2, unsigned& hi2) {
  dir1 = dir2 = cLefDefViaLayerPreferred;
  lo1 = lo2 = cUnset;
  hi1 = hi2 = 0;
  if (!indexed) buildIndex();
  unsigned slot = 0;
  auto& index = topology.getType() == qncViaDefTopologyType ? defHits : variantHits;
  if (!index.find(topology.getName(), slot)) return getViaSpecWidths(lo1, hi1, lo2, hi2);
  // The first table that lists the via decides: its cells, else its
  // default list.
  const std::vector<Hit>& list = hits[slot];
  const unsigned first = list.front().table;
  const Table& table = tables[first];
  bool directionsTaken = false;
  for (const Hit& h : list) {
    if (h.table != first) break;
    if (h.row == cUnset) {
      // Cells come first in the list, so a set lo1 means that widths were found and the default
      // list no longer counts.
      if (lo1 != cUnset) break;
      getDirections(table.constraint, 0, h.pos, 1, dir1, dir2);
      return 1;
    }
    const qnViaTopology2DTbl& cells = *table.cells;
    // A header is the lower end of its row and the next header the upper end: with headers 0, 100,
    // 400 row 1 gives 100 to 400. Row + 1 exists because buildIndex leaves out the last row.
    widen(lo1, hi1, unsigned(cells.getRowHeader(h.row)), unsigned(cells.getRowHeader(h.row + 1)));
    widen(lo2, hi2, unsigned(cells.getColHeader(h.col)), unsigned(cells.getColHeader(h.col + 1)));
    if (!directionsTaken) {
      // Directions come from the first cell alone. Items are numbered row by row with the bounding
      // column included: of three columns, row 1 and column 1 make item 4.
      getDirections(table.constraint, h.row * cells.getNumCols() + h.col, h.pos, 0, dir1, dir2);
      directionsTaken = true;
    }
  }
  return 1;
}

int LefOutViaRule::getViaSpecWidths(unsigned& lo1, unsigned& hi1, unsigned& lo2, unsigned& hi2) {
  // The via spec lists definitions, so a variant has nothing to find there.
  if (topology.getType() != qncViaDefTopologyType) return 0;
  const qnViaSpec* spec = qnViaSpec::find(lefOut.tech, viaDef->getLayer1Num(), viaDef->getLayer2Num(), 0);
  if (!spec) return 0;
  if (const qnViaDef2DTblValue* value = spec->getValue()) {
    const qnViaDef2DTbl& cells = value->get();
    qnViaDefArray defs;
    for (unsigned i = 0; i + 1 < cells.getNumRows(); ++i)
      for (unsigned j = 0; j + 1 < cells.getNumCols(); ++j) {
        const qnViaDefArrayValue* list = cells.getValue(i, j);
        if (!list) continue;
        list->get(defs);
        bool holds = false;
        for (const qnViaDef* d : defs) holds = holds || d == viaDef;
        if (!holds) continue;
        widen(lo1, hi1, unsigned(cells.getRowHeader(i)), unsigned(cells.getRowHeader(i + 1)));
        widen(lo2, hi2, unsigned(cells.getColHeader(j)), unsigned(cells.getColHeader(j + 1)));
      }
  }
  // Found cells win over the default list, which only confirms the via and leaves the widths
  // unset.
  if (lo1 != cUnset) return 1;
  if (const qnViaDefArrayValue* list = spec->getDefaultValue()) {
    qnViaDefArray defs;
    list->get(defs);
    for (const qnViaDef* d : defs)
      if (d == viaDef) return 1;
  }
  return 0;
}

// --- the frame's via rule steps --------------------------------------------------------------

void LefOut::getValidRoutingVias(qnArray<qnViaDef*>& list) {
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kSpecialRouteSpec);
  if (!def) return;
  // Seeded with the caller's entries, so that none of them is appended a second time.
  std::unordered_set<const qnViaDef*> seen(list.begin(), list.end());
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(def, 0));
  while (const qnConstraintGroup* group = groups.getNext()) {
    const qnSimpleConstraint* c = validRoutingVias(group, qncViaTopology2DTblValueType);
    if (!c) continue;
    const qnViaTopology2DTbl& cells = topologyTable(c);
    // Default lists are not read here; a via found only there is left to the second pass of
    // writeViaRules.
    for (unsigned i = 0; i < cells.getNumRows(); ++i)
      for (unsigned j = 0; j < cells.getNumCols(); ++j) {
        const qnViaTopologyArrayValue* vias = cells.getValue(i, j);
        if (!vias) continue;
        for (const qnViaTopology& t : vias->get()) {
          qnViaDef* via = t.getViaDef();
          if (via && via->getType() == qncStdViaDefType && seen.insert(via).second) list.append(via);
        }
      }
  }
}

// Standard vias that a routing table lists are written first, then the remaining ones. The list
// serves for membership only, so both passes keep the order of the technology. With standard 0 it
// stays empty and the second loop writes the other definitions.
void LefOut::writeViaRules(int standard) {
  qnArray<qnViaDef*> listed;
  std::unordered_set<const qnViaDef*> inList;
  if (standard) {
    getValidRoutingVias(listed);
    inList.insert(listed.begin(), listed.end());
    qnIter<qnViaDef> defs(tech->getViaDefs());
    while (qnViaDef* def = defs.getNext())
      if (def->getType() == qncStdViaDefType && inList.count(def)) writeViaRule(qnViaTopology(def));
  }
  qnIter<qnViaDef> defs(tech->getViaDefs());
  while (qnViaDef* def = defs.getNext()) {
    if ((def->getType() == qncStdViaDefType) != (standard != 0)) continue;
    if (!inList.count(def)) writeViaRule(qnViaTopology(def));
  }
}

void LefOut::writeViaRule(const qnViaTopology& topology) { getLefOutViaRule()->write(topology); }

}  // namespace qnLefDef
