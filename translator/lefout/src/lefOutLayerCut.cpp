// The spacing rules of cut and implant layers: the plain, center-to-center,
// other-layer, via, clearance, adjacent-cut and parallel-overlap SPACING
// forms, the orthogonal spacing table and the array spacing; the pair
// constraints by layer that the other-layer forms walk.
#include <algorithm>

#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutLayer.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Null-tolerant in both steps, so the result of a failed look-up can be passed straight in. It is
// also the type check that makes the unchecked casts on a value legal: test with it first, then
// cast.
bool holds(const qnConstraint* c, qnUInt4 valueType) {
  return c && c->getValue() && c->getValue()->getType() == valueType;
}
// Casts without a check, so the caller must already have found holds(c, qncIntValueType) true, or
// have taken c from a list filtered that way.
int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }

bool isImplant(qnMaterial m) { return m == qncNImplantMaterial || m == qncPImplantMaterial; }

}  // namespace

// --- the run's pair constraints by layer -----------------------------------------------------

const std::vector<const qnLayerPairConstraint*>& LefOut::getPairRules(qnLayerPairConstraintTypeEnum type,
                                                                      qnUInt4 layer) {
  // The index of a constraint type is built on the first request for it and is not refreshed, so
  // pair constraints added to the foundry rules later are not seen by this LefOut.
  auto kind = pairRules.find(type);
  if (kind == pairRules.end()) {
    // The empty entry goes in before the walk, so a type without constraints is remembered too and
    // is not searched for again.
    kind = pairRules.emplace(type, std::unordered_map<qnUInt4, std::vector<const qnLayerPairConstraint*>>()).first;
    qnIter<qnConstraint> all(getFoundryRules()->getConstraints(qnLayerPairConstraintDef::get(type)));
    while (qnConstraint* c = all.getNext()) {
      const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
      kind->second[pair->getLayer1()].push_back(pair);
      // Each rule is filed under both its layers, so callers have to ask which end they are on.
      // The test keeps a rule between a layer and itself from being listed twice.
      if (pair->getLayer2() != pair->getLayer1()) kind->second[pair->getLayer2()].push_back(pair);
    }
  }
  // The function returns a reference, so a layer without rules needs an empty list that outlives
  // the call. Looking up with find instead of operator[] also keeps such layers out of the index.
  static const std::vector<const qnLayerPairConstraint*> kNone;
  const auto found = kind->second.find(layer);
  return found == kind->second.end() ? kNone : found->second;
}

unsigned LefOut::getLayerOrder(qnUInt4 layer) {
  // Filled once, numbering the layers 0, 1, 2 and so on in the order in which the technology lists
  // them. This is a sort key for output and is unrelated to the mask number.
  if (layerOrder.empty()) {
    qnIter<qnLayer> all(tech->getLayers());
    unsigned place = 0;
    while (qnLayer* l = all.getNext()) layerOrder.emplace(l->getNumber(), place++);
  }
  const auto found = layerOrder.find(layer);
  // An unlisted layer gets 0, the same place as the first layer, so 0 does not tell the two apart.
  return found == layerOrder.end() ? 0 : found->second;
}

// --- cut spacing -----------------------------------------------------------------------------

void LefOutLayer::writeCutSpacing() {
  // The order of these calls is the order of the SPACING lines in the layer's block. The 5.7
  // writer runs this sequence as well and puts its orthogonal table after it.
  writeCutSpacingSimple();
  writeCutSpacingCenter();
  writeCutSpacingLayer();
  writeCutViaSpacing();
  writeCutClearance();
  writeCutSpacingAdjacent();
}

void LefOutLayer::writeCutSpacingSimple() { doWriteSpacingSimple(qncMinSpacing); }

void LefOutLayer::writeCutSpacingCenter() {
  int spacing = 0;
  if (lefOut.getVersion() >= cLefDefVersion56 && hardInt(foundry(), qncMinCenterToCenterSpacing, spacing))
    lefOut.output("SPACING %s CENTERTOCENTER ;\n", uu(spacing).c_str());
}

void LefOutLayer::writeCutSpacingLayer() { doWriteSpacingLayer(qncMinClearance); }

// Tells whether the target version has the words a rule needs. A rule that does not fit is dropped
// whole, because without its word it would state a different and wider rule: a center-to-center
// distance would read as a plain cut spacing. At 5.5 both kinds are refused; at 5.6 a
// center-to-center rule passes while a same-net one still waits for 5.7. The presence of the
// parameter decides, not its value.
bool LefOutLayer::cutWordsFit(const qnConstraint* c) const {
  const LefDefVersionEnum v = lefOut.getVersion();
  if (v < cLefDefVersion56 && hasParam(c, qncCenterToCenter, qncBooleanValueType)) return false;
  return v >= cLefDefVersion57 || !hasParam(c, qncSameNet, qncIntValueType);
}

// Writes only the start of a statement; the caller adds its own words and must close it with "
// ;\n". The constraint must hold an int value. The version tests match those of cutWordsFit, so
// after that check no qualifier is lost here; change the two together.
void LefOutLayer::writeCutSpacingDM4(qnConstraint* c) {
  const LefDefVersionEnum v = lefOut.getVersion();
  lefOut.output("SPACING %s", uu(intOf(c)).c_str());
  if (v >= cLefDefVersion56 && hasParam(c, qncCenterToCenter, qncBooleanValueType))
    lefOut.outNoIndent(" CENTERTOCENTER");
  if (v >= cLefDefVersion57 && hasParam(c, qncSameNet, qncIntValueType)) lefOut.outNoIndent(" SAMENET");
}

void LefOutLayer::writeCutViaSpacing() {
  qnConstraintInGroupIter it(
      qnLayerConstraint::getConstraints(foundry(), layer->getNumber(), qnLayerConstraintDef::get(qncMinViaSpacing)));
  while (qnConstraint* c = it.getNextInGroup()) {
    // A rule limited to a cut area is skipped because this form has no AREA word, and without it
    // the spacing would apply to cuts of any size. The 5.7 writer keeps such rules.
    if (!holds(c, qncIntValueType) || hasParam(c, qncCutArea, qncIntValueType) || !cutWordsFit(c)) continue;
    writeCutSpacingDM4(c);
    lefOut.outNoIndent(" ;\n");
  }
}

void LefOutLayer::writeCutClearance() {
  for (const PairLine& p : spacingLayerPairs(qncMinViaClearance)) {
    // The cast only serves the parameter type of writeCutSpacingDM4, which reads the constraint
    // and does not change it. The int value that function relies on was already checked in
    // spacingLayerPairs.
    auto* c = const_cast<qnLayerPairConstraint*>(p.c);
    if (hasParam(c, qncSameNet, qncIntValueType) || !cutWordsFit(c)) continue;
    writeCutSpacingDM4(c);
    lefOut.outNoIndent(" LAYER %s ;\n", static_cast<const char*>(p.other->getName()));
  }
}

void LefOutLayer::writeCutSpacingAdjacent() {
  if (lefOut.getVersion() < cLefDefVersion55) return;
  const qnLayerConstraint* c = hardRule(foundry(), qncMinAdjacentCutSpacing);
  int cuts = 0;
  int within = 0;
  // The statement needs both the number of cuts and the distance, so a rule lacking either writes
  // nothing. The 5.7 writer instead falls back to the bare spacing.
  if (!holds(c, qncIntValueType) || hasParam(c, qncSameNet, qncIntValueType) || !intParam(c, qncNumCuts, cuts) ||
      !intParam(c, qncDistance, within))
    return;
  lefOut.output("SPACING %s ADJACENTCUTS %d WITHIN %s ;\n", uu(intOf(c)).c_str(), cuts, uu(within).c_str());
}

void LefOutLayer::writeParallelViaSpacing() {
  int spacing = 0;
  // Here the rule travels as a quoted property string with its own semicolon inside the quotes and
  // a second one closing the property. The 5.7 writer emits the same rule as a direct statement.
  if (lefOut.getVersion() >= cLefDefVersion56 && hardInt(foundry(), qncMinParallelViaSpacing, spacing))
    lefOut.output("PROPERTY LEF57_SPACING \"SPACING %s PARALLELOVERLAP ;\" ; # QN DATAMODEL 2\n", uu(spacing).c_str());
}

// The two walks by mask number. A clearance is written in the block of the
// layer whose mask number is the larger (in both when they are equal), a
// cut-to-routing one only when the cut layer is the first layer: a routing
// layer first marks a provisional rule. The same-layer forms (W1) take the
// first hard rule of each ordered pair, as a look-up would; the via
// clearances (W2) every rule of a pair.
std::vector<LefOutLayer::PairLine> LefOutLayer::spacingLayerPairs(qnLayerPairConstraintTypeEnum type) const {
  std::vector<PairLine> lines;
  const qnUInt4 mask = layer->getMaskNumber();
  // Without a mask number the layer cannot be ranked against the others, so it gets no pair lines
  // at all.
  if (mask == qnPhysicalLayer::noMaskNumber) return lines;
  const qnUInt4 self = layer->getNumber();
  const qnMaterial own = layer->getMaterial();
  const bool viaClearance = type == qncMinViaClearance;
  for (const qnLayerPairConstraint* c : lefOut.getPairRules(type, self)) {
    // getPairRules lists a rule under both its layers; this tells which end the current layer is.
    // For a rule between a layer and itself it is true, and the other layer is then the layer
    // itself.
    const bool first = c->getLayer1() == self;
    qnPhysicalLayer* other = qnPhysicalLayer::find(lefOut.tech, first ? c->getLayer2() : c->getLayer1());
    if (!other) continue;
    const qnMaterial material = other->getMaterial();
    bool match = false;
    if (viaClearance) {
      // Between two cut layers either order of the pair will do: with mask numbers 5 and 3 the
      // line appears in the block of 5 only, since 5 <= 3 fails in the other. Other layers that
      // are neither cut nor metal never match.
      if (material == qncCutMaterial)
        match = other->getMaskNumber() <= mask;
      else if (material == qncMetalMaterial)
        match = first;
      // Via clearances are filtered by value type here, which lets their writers call intOf
      // directly. Hardness is not asked for, so rules that are not hard come through as well.
      if (match && !holds(c, qncIntValueType)) match = false;
    } else {
      const bool below = other->getMaskNumber() <= mask;
      // A layer that is neither cut nor implant leaves match false, so its list stays empty for
      // the same-layer forms.
      if (own == qncCutMaterial)
        match = material == qncCutMaterial || material == qncMetalMaterial;
      else if (isImplant(own))
        match = isImplant(material) || material == qncCutMaterial || material == qncMetalMaterial;
      // Both the mask order and the pair order must agree: a rule from mask 5 to mask 3 is written
      // in the block of 5, while one stored from 3 to 5 is written in neither. The value type is
      // not tested here, so a first hard rule without an int value still takes the pair's place;
      // the writers then skip it and no later rule steps in.
      match = match && below && first && c->isHard();
      // Only the first hard rule of the pair, as the look-up on it finds.
      if (match)
        for (const PairLine& kept : lines)
          if (kept.other == other) match = false;
    }
    if (match) lines.push_back({other, c});
  }
  // Stability matters for the via clearances, where one other layer can have several rules: they
  // keep the order in which getPairRules listed them.
  std::stable_sort(lines.begin(), lines.end(), [&](const PairLine& a, const PairLine& b) {
    return lefOut.getLayerOrder(a.other->getNumber()) < lefOut.getLayerOrder(b.other->getNumber());
  });
  return lines;
}

void LefOutLayer::doWriteSpacingLayer(qnLayerPairConstraintTypeEnum type) {
  for (const PairLine& p : spacingLayerPairs(type))
    if (holds(p.c, qncIntValueType))
      lefOut.output("SPACING %s LAYER %s ;\n", uu(intOf(p.c)).c_str(), static_cast<const char*>(p.other->getName()));
}

// --- array and implant spacing ---------------------------------------------------------------

void LefOutLayer::writeImplantSpacingSimple() {
  doWriteSpacingSimple(qncMinSpacing);
  doWriteSpacingSimple(qncMinViaSpacing);
}

// Returns the statement without its closing semicolon, so that one caller can quote it in a
// property and the other write it directly. A table with headers 3 and 4 and values a and b ends
// in "ARRAYCUTS 3 SPACING a ARRAYCUTS 4 SPACING b".
std::string LefOutLayer::printArraySpacing(const qnInt1DTbl& table) const {
  int cutSpacing = 0;
  // The result is not tested because both callers return early when there is no hard cut spacing.
  // A new caller must do the same, or CUTSPACING is written as 0.
  hardInt(foundry(), qncMinArrayCutSpacing, cutSpacing);
  std::string text = "ARRAYSPACING";
  if (holds(hardRule(foundry(), qncLongArray), qncBooleanValueType)) text += " LONGARRAY";
  int width = 0;
  if (hardInt(foundry(), qncArrayViaWidth, width)) text += " WIDTH " + uu(width);
  text += " CUTSPACING " + uu(cutSpacing);
  for (unsigned i = 0; i < table.getNumItems(); ++i)
    text += " ARRAYCUTS " + std::to_string(table.getHeader(i)) + " SPACING " + uu(table.getValue(i));
  return text;
}

void LefOutLayer::writeArraySpacing() {
  int cutSpacing = 0;
  const qnLayerConstraint* t = hardRule(foundry(), qncMinArraySpacing);
  if (!hardInt(foundry(), qncMinArrayCutSpacing, cutSpacing) || !holds(t, qncInt1DTblValueType)) return;
  const std::string text = printArraySpacing(static_cast<const qnInt1DTblValue*>(t->getValue())->get());
  lefOut.output("PROPERTY LEF57_ARRAYSPACING \"%s ;\" ; # QN DATAMODEL 2\n", text.c_str());
}

// --- enclosures ------------------------------------------------------------------------------

namespace {

// These are the three value types outputEnclosure can unpack. Its last branch casts without a
// test, so a type added here needs a branch of its own there.
bool isEnclosureValue(const qnConstraint* c) {
  return holds(c, qncDualIntValueType) || holds(c, qncDualInt1DTblValueType) ||
         holds(c, qncIntDualIntArrayTblValueType);
}

}  // namespace

// A walk of the pair's own rules, four passes: the EXCEPTEXTRACUT rules'
// WIDTH entries, the plain rules' WIDTH entries, the LENGTH rules, the plain
// rules' entries of width 0.
void LefOutLayer::writeEnclosure(qnString position, int hard) {
  // Stays null for a position other than ABOVE or BELOW and for a cut layer without that
  // neighbour; in both cases nothing is written.
  const qnPhysicalLayer* other = nullptr;
  if (position == "ABOVE") {
    other = layer->getLayerAbove(qncMetalMaterial);
  } else if (position == "BELOW") {
    other = layer->getLayerBelow(qncMetalMaterial);
    // A cut layer with no metal beneath it can land on poly. There is no such fallback above.
    if (!other) other = layer->getLayerBelow(qncPolyMaterial);
  }
  if (!other) return;
  // The group is read once into a list because the four passes below go over the same rules again.
  // Only rules whose hardness matches the argument are kept, so hard and preferred enclosures take
  // separate calls.
  std::vector<const qnConstraint*> rules;
  qnConstraintInGroupIter it(qnLayerPairConstraint::getConstraints(foundry(), other->getNumber(), layer->getNumber(),
                                                                   qnLayerPairConstraintDef::get(qncMinDualExtension)));
  while (const qnConstraint* c = it.getNextInGroup())
    if (isEnclosureValue(c) && c->isHard() == (hard != 0)) rules.push_back(c);
  const char* where = position;
  for (int pass = 0; pass < 4; ++pass) {
    // A plain table with widths 0 and 400 is visited twice: pass 1 writes the entry for 400 and
    // pass 3 the one for 0, so the unconditional line follows the WIDTH and LENGTH lines of all
    // the rules.
    for (const qnConstraint* c : rules) {
      int extraCut = 0;
      int length = 0;
      const bool hasExtraCut = intParam(c, qncExtraCutDistance, extraCut);
      const bool hasLength = intParam(c, qncLength, length);
      if (pass == 0 && hasExtraCut)
        outputEnclosure(c, 0, extraCut, where, hard, 0);
      else if (pass == 1 && !hasExtraCut && !hasLength)
        outputEnclosure(c, 0, 0, where, hard, 0);
      else if (pass == 2 && hasLength)
        outputEnclosure(c, length, 0, where, hard, 0);
      else if (pass == 3 && !hasExtraCut && !hasLength)
        outputEnclosure(c, 0, 0, where, hard, 1);
    }
  }
}

// 5.6 has neither LENGTH nor EXCEPTEXTRACUT: the first is left out, the
// second goes into a LEF57_ENCLOSURE property.
void LefOutLayer::outputEnclosure(const qnConstraint* c, int length, int extraCut, const char* position, int hard,
                                  int plainOnly) {
  const bool upTo56 = lefOut.getVersion() <= cLefDefVersion56;
  if (upTo56 && length != 0) return;
  const bool property = upTo56 && extraCut != 0;
  struct Entry {
    int width;
    int first;
    int second;
  };
  // The three value shapes are flattened into one list of width and pair, so the output loop need
  // not know them. A single pair becomes an entry of width 0, meaning no WIDTH condition.
  std::vector<Entry> entries;
  const qnValue* value = c->getValue();
  if (value->getType() == qncDualIntValueType) {
    const auto* dual = static_cast<const qnDualIntValue*>(value);
    entries.push_back({0, dual->getFirst(), dual->getSecond()});
  } else if (value->getType() == qncDualInt1DTblValueType) {
    const auto* tables = static_cast<const qnDualInt1DTblValue*>(value);
    qnInt1DTbl first(0, "width", 0, qncSnapDownInterpolateType);
    qnInt1DTbl second(0, "width", 0, qncSnapDownInterpolateType);
    // The constructor arguments above are only starting contents; these calls fill the tables.
    // Entries are then paired by index, with the width taken from the first table's header.
    tables->getFirst(first);
    tables->getSecond(second);
    // A second table shorter than the first has no pair for the rest.
    for (unsigned i = 0; i < first.getNumItems() && i < second.getNumItems(); ++i)
      entries.push_back({first.getHeader(i), first.getValue(i), second.getValue(i)});
  } else {
    const qnIntDualIntArrayTbl& table = static_cast<const qnIntDualIntArrayTblValue*>(value)->get();
    // One width may carry several pairs; each becomes an entry, and so a statement, of its own.
    for (unsigned i = 0; i < table.getNumItems(); ++i) {
      const qnDualIntArray& pairs = table.getValue(i);
      for (unsigned j = 0; j < pairs.getNumElements(); ++j)
        entries.push_back({table.getHeader(i), pairs[j].getFirst(), pairs[j].getSecond()});
    }
  }
  const char* keyword = hard ? "ENCLOSURE" : "PREFERENCLOSURE";
  for (const Entry& e : entries) {
    if (e.width != 0 && plainOnly) continue;
    // With the line before, this splits the entries between the passes. Plain-only takes just
    // width 0; a call without a length takes just the other widths; a call with a length takes
    // every width, since nothing writes its width 0 entries later.
    if (length == 0 && !plainOnly && e.width == 0) continue;
    if (property)
      lefOut.output("PROPERTY LEF57_ENCLOSURE \"%s", keyword);
    else
      lefOut.output("%s", keyword);
    lefOut.outNoIndent(" %s %s %s", position, uu(e.first).c_str(), uu(e.second).c_str());
    if (length != 0) lefOut.outNoIndent(" LENGTH %s", uu(length).c_str());
    if (e.width != 0) lefOut.outNoIndent(" WIDTH %s", uu(e.width).c_str());
    if (extraCut != 0) lefOut.outNoIndent(" EXCEPTEXTRACUT %s", uu(extraCut).c_str());
    // Must use the same test as the opening above, since the property form has a quote to close
    // and a second semicolon to add.
    lefOut.outNoIndent(property ? " ;\" ;\n" : " ;\n");
  }
}

// --- the LEF 5.7 writer ----------------------------------------------------------------------

void LefOutLayer57::writeCutSpacing() {
  LefOutLayer::writeCutSpacing();
  writeCutSpacingTable();
}

void LefOutLayer57::writeCutSpacingLayer() {
  const bool sameNet = lefOut.getVersion() >= cLefDefVersion57;
  const qnUInt4 self = layer->getNumber();
  std::vector<PairLine> lines = spacingLayerPairs(qncMinClearance);
  // Marks the border in the joined list: an index below it is a clearance, an index from it on a
  // same-net clearance.
  const std::size_t clearances = lines.size();
  if (sameNet) {
    const std::vector<PairLine> more = spacingLayerPairs(qncMinSameNetClearance);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  // Per other layer the clearance first, then the same-net clearance.
  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted instead of the lines, so each keeps showing which list it came from. With
  // clearances to A and B at 0 and 1 and a same-net clearance to A at 2, the order becomes 0, 2,
  // 1; stability keeps 0 ahead of 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return lefOut.getLayerOrder(lines[a].other->getNumber()) < lefOut.getLayerOrder(lines[b].other->getNumber());
  });
  for (std::size_t i : order) {
    const PairLine& p = lines[i];
    // spacingLayerPairs does not check the value type for these two constraint types, so it has to
    // be done before intOf.
    if (!holds(p.c, qncIntValueType)) continue;
    const char* otherName = p.other->getName();
    if (i < clearances) {
      lefOut.output("SPACING %s LAYER %s ;\n", uu(intOf(p.c)).c_str(), otherName);
      continue;
    }
    lefOut.output("SPACING %s SAMENET LAYER %s", uu(intOf(p.c)).c_str(), otherName);
    const qnLayerPairConstraint* stack = nullptr;
    // The stacking rule must run from this layer to the other one. The first hard match decides
    // alone, even if its value is false; with no match stack stays null, which holds accepts.
    for (const qnLayerPairConstraint* s : lefOut.getPairRules(qncViaStackingAllowed, self))
      if (s->getLayer1() == self && s->getLayer2() == p.other->getNumber() && s->isHard()) {
        stack = s;
        break;
      }
    if (holds(stack, qncBooleanValueType) && static_cast<const qnBooleanValue*>(stack->getValue())->get())
      lefOut.outNoIndent(" STACK");
    lefOut.outNoIndent(" ;\n");
  }
}

void LefOutLayer57::writeCutSpacingAdjacent() {
  qnConstraint* c = const_cast<qnLayerConstraint*>(hardRule(foundry(), qncMinAdjacentCutSpacing));
  // Unlike the base version, this one lets same-net rules through when the target version has the
  // word for them.
  if (!holds(c, qncIntValueType) || !cutWordsFit(c)) return;
  writeCutSpacingDM4(c);
  int cuts = 0;
  int within = 0;
  // Both parameters or neither: a missing one leaves a plain SPACING statement, which is still
  // closed below.
  if (intParam(c, qncNumCuts, cuts) && intParam(c, qncDistance, within))
    lefOut.outNoIndent(" ADJACENTCUTS %d WITHIN %s", cuts, uu(within).c_str());
  bool exceptPG = false;
  if (boolParam(c, qncExceptSamePGNet, exceptPG) && exceptPG) lefOut.outNoIndent(" EXCEPTSAMEPGNET");
  lefOut.outNoIndent(" ;\n");
}

void LefOutLayer57::writeParallelViaSpacing() {
  int spacing = 0;
  if (lefOut.getVersion() >= cLefDefVersion56 && hardInt(foundry(), qncMinParallelViaSpacing, spacing))
    lefOut.output("SPACING %s PARALLELOVERLAP ;\n", uu(spacing).c_str());
}

void LefOutLayer57::writeCutViaSpacing() {
  qnConstraintInGroupIter it(
      qnLayerConstraint::getConstraints(foundry(), layer->getNumber(), qnLayerConstraintDef::get(qncMinViaSpacing)));
  while (qnConstraint* c = it.getNextInGroup()) {
    // Area rules are not skipped here as in the base version, because the AREA word can be added
    // before the statement is closed.
    if (!holds(c, qncIntValueType) || !cutWordsFit(c)) continue;
    writeCutSpacingDM4(c);
    int area = 0;
    if (intParam(c, qncCutArea, area)) lefOut.outNoIndent(" AREA %s", lefOut.uuArea(area).c_str());
    lefOut.outNoIndent(" ;\n");
  }
}

void LefOutLayer57::writeCutClearance() {
  for (const PairLine& p : spacingLayerPairs(qncMinViaClearance)) {
    auto* c = const_cast<qnLayerPairConstraint*>(p.c);
    // Same-net clearances are kept when the version allows them, with SAMENET written by
    // writeCutSpacingDM4 ahead of the LAYER word.
    if (!cutWordsFit(c)) continue;
    writeCutSpacingDM4(c);
    lefOut.outNoIndent(" LAYER %s", static_cast<const char*>(p.other->getName()));
    if (hasParam(c, qncStack, qncBooleanValueType)) lefOut.outNoIndent(" STACK");
    lefOut.outNoIndent(" ;\n");
  }
}

void LefOutLayer57::writeCutSpacingTable() {
  const qnLayerConstraint* c = hardRule(foundry(), qncMinOrthogonalViaSpacing);
  if (!holds(c, qncInt1DTblValueType)) return;
  const qnInt1DTbl& table = static_cast<const qnInt1DTblValue*>(c->getValue())->get();
  lefOut.output("SPACINGTABLE ORTHOGONAL");
  lefOut.incIndent();
  for (unsigned i = 0; i < table.getNumItems(); ++i) {
    // The line break comes before each row, not after it, so that the last row is still open when
    // the closing semicolon is added. The row itself goes through output to get the raised
    // indentation.
    lefOut.outNoIndent("\n");
    lefOut.output("WITHIN %s SPACING %s", uu(table.getHeader(i)).c_str(), uu(table.getValue(i)).c_str());
  }
  lefOut.outNoIndent(" ;\n");
  lefOut.decIndent();
}

// Constraints carrying parameter kind 43 or 76 are rules of another kind
// that share the definition; the first without either is the array rule.
void LefOutLayer57::writeArraySpacing() {
  int cutSpacing = 0;
  // Checked before the walk because printArraySpacing writes CUTSPACING unconditionally and relies
  // on the value being there.
  if (!hardInt(foundry(), qncMinArrayCutSpacing, cutSpacing)) return;
  qnConstraintInGroupIter it(
      qnLayerConstraint::getConstraints(foundry(), layer->getNumber(), qnLayerConstraintDef::get(qncMinArraySpacing)));
  while (const qnConstraint* c = it.getNextInGroup()) {
    qnConstraintParamArray params;
    c->getParams(params);
    bool other = false;
    for (unsigned i = 0; i < params.getNumElements(); ++i) {
      const qnConstraintParamDef* def = params[i]->getDef();
      // Parameter kinds are recognised by comparing definition pointers; one match anywhere in the
      // list is enough to pass the constraint over.
      if (def == qnConstraintParamDef::get(qncConstraintParam43) ||
          def == qnConstraintParamDef::get(qncConstraintParam76))
        other = true;
    }
    if (other) continue;
    if (holds(c, qncInt1DTblValueType))
      lefOut.output("%s ;\n", printArraySpacing(static_cast<const qnInt1DTblValue*>(c->getValue())->get()).c_str());
    // Ends the walk at the first array rule even when its value is not a table and nothing was
    // written, so at most one ARRAYSPACING statement comes out per call.
    return;
  }
}

}  // namespace qnLefDef
