// A cut layer's ENCLOSURE (hard) and PREFERENCLOSURE (soft) statements as
// qncMinDualExtension rules between the metal below or above and the cut
// layer: one constraint per layer pair, hardness and parameters, its table
// keyed by WIDTH listing the overhang pairs. The metal above is read after
// the cut layer, so its rules wait as placeholders (cut layer, metal below)
// until that routing layer is read.
#include <cstring>
#include <vector>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

enum LefInEnclosureMsgId : unsigned { cSyntaxNotInDataModel = 50119 };

constexpr char kEnclosureProp[] = "LEF57_ENCLOSURE";

// The metal of a cut layer's enclosures below it: the routing layer below,
// else the masterslice layer below.
const qnPhysicalLayer* metalBelow(const qnPhysicalLayer* l) {
  if (const qnPhysicalLayer* below = l->getLayerBelow(qncMetalMaterial)) return below;
  return l->getLayerBelow(qncPolyMaterial);
}

// One ENCLOSURE or PREFERENCLOSURE statement; 0 stands for a value not given.
struct EnclosureStatement {
  const char* position;  // "ABOVE", "BELOW" or null
  double overhang1;
  double overhang2;
  double width;
  double extraCut;
  double length;
};

EnclosureStatement enclosureAt(const lefiLayer* l, int hard, int i) {
  if (hard)
    return {l->hasEnclosureRule(i) ? l->enclosureRule(i) : nullptr,
            l->enclosureOverhang1(i),
            l->enclosureOverhang2(i),
            l->hasEnclosureWidth(i) ? l->enclosureMinWidth(i) : 0,
            l->hasEnclosureExceptExtraCut(i) ? l->enclosureExceptExtraCut(i) : 0,
            l->hasEnclosureMinLength(i) ? l->enclosureMinLength(i) : 0};
  return {l->hasPreferEnclosureRule(i) ? l->preferEnclosureRule(i) : nullptr,
          l->preferEnclosureOverhang1(i),
          l->preferEnclosureOverhang2(i),
          l->hasPreferEnclosureWidth(i) ? l->preferEnclosureMinWidth(i) : 0,
          0,
          0};
}

// Adds the pair under the key unless the key lists it already: reading the
// same statement again adds nothing. A new key goes where the keys keep
// ascending. False when the table already held the pair.
bool addPair(qnIntDualIntArrayTbl& table, int key, const qnDualInt& pair) {
  qnUInt4 at = 0;
  while (at < table.getNumItems() && table.getHeader(at) < key) ++at;
  if (at < table.getNumItems() && table.getHeader(at) == key) {
    qnDualIntArray pairs = table.getValue(at);
    for (const qnDualInt& p : pairs)
      if (p == pair) return false;
    pairs.append(pair);
    table.setValue(at, pairs);
    return true;
  }
  qnDualIntArray pairs;
  pairs.append(pair);
  table.insert(at, key, pairs);
  return true;
}

const qnIntDualIntArrayTbl* tableOf(const qnConstraint* c) {
  const qnValue* v = c->getValue();
  if (!v || v->getType() != qncIntDualIntArrayTblValueType) return nullptr;
  return &static_cast<const qnIntDualIntArrayTblValue*>(v)->get();
}

}  // namespace

void LefInLayer::parseEnclosure() {
  if (!metalBelow(layer)) return;
  const unsigned dataModel = lefIn.lefInOptions()->dataModel;
  // The passes fix the order in which the statements reach a shared
  // constraint: WIDTH with EXCEPTEXTRACUT, WIDTH alone, LENGTH, plain.
  const int n = lefLayer->numEnclosure();
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 0; i < n; ++i) {
      const bool width = lefLayer->hasEnclosureWidth(i) != 0;
      const bool extraCut = lefLayer->hasEnclosureExceptExtraCut(i) != 0;
      const bool length = lefLayer->hasEnclosureMinLength(i) != 0;
      const bool inPass = pass == 0   ? width && extraCut
                          : pass == 1 ? width && !extraCut
                          : pass == 2 ? length
                                      : !width && !extraCut && !length;
      if (!inPass) continue;
      if ((pass == 0 || pass == 2) && dataModel < 4) {
        lefIn.warn(
            LefDefError(cSyntaxNotInDataModel, pass == 0 ? "ENCLOSURE EXCEPTEXTRACUT" : "ENCLOSURE LENGTH", dataModel));
        continue;
      }
      setEnclosureConstraint(1, static_cast<unsigned>(i));
    }
  // Below data model 2 the property was not read as rules, and LEF57_
  // properties stay on the layer there.
  if (dataModel >= 2) removeProp(kEnclosureProp);
}

void LefInLayer::parsePreferEnclosure() {
  if (!metalBelow(layer)) return;
  const int n = lefLayer->numPreferEnclosure();
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i)
      if ((lefLayer->hasPreferEnclosureWidth(i) != 0) == (pass == 0))
        setEnclosureConstraint(0, static_cast<unsigned>(i));
}

void LefInLayer::setEnclosureConstraint(int hard, unsigned index) {
  const qnPhysicalLayer* metal = metalBelow(layer);
  if (!metal) return;
  const EnclosureStatement s = enclosureAt(lefLayer, hard, static_cast<int>(index));
  const bool below = !s.position || std::strcmp(s.position, "BELOW") == 0;
  const bool above = !s.position || std::strcmp(s.position, "ABOVE") == 0;
  if (!below && !above) return;
  // Every length converts before anything changes.
  qnArray<ConstraintParam> params;
  if (hard && s.extraCut != 0)
    params.append(
        {static_cast<int>(qncExtraCutDistance), lefIn.uuToDBU(s.extraCut), static_cast<int>(qncIntValueType)});
  if (hard && s.length != 0)
    params.append({static_cast<int>(qncLength), lefIn.uuToDBU(s.length), static_cast<int>(qncIntValueType)});
  const qnDualInt pair(lefIn.uuToDBU(s.overhang1), lefIn.uuToDBU(s.overhang2));
  const int width = lefIn.uuToDBU(s.width);

  const qnLayerPairConstraintDef* def = qnLayerPairConstraintDef::get(qncMinDualExtension);
  const unsigned cut = layer->getNumber();
  const unsigned other = metal->getNumber();
  qnConstraintGroup* group = lefIn.getConstraintGroup(def->getName(), qncOrGroupOperator, nullptr);
  if (!group) {
    // The group would have to be made in a technology that may not change.
    lefIn.checkValidDB(lefIn.tech, lefIn.getLayersCstValueMsg(below ? other : cut, below ? cut : other, def, nullptr),
                       0);
    return;
  }
  const auto store = [&](unsigned first, unsigned second) {
    // The table grows from the one the setter will match, which it then
    // updates in place; a match of another class is replaced by the setter.
    qnIntDualIntArrayTbl table(0, "width");
    qnIter<qnConstraint> it(qnLayerPairConstraint::getConstraints(group, first, second, def));
    while (const qnConstraint* c = it.getNext()) {
      if (c->isHard() != (hard != 0) || !LefDefBase::checkParams(c, params)) continue;
      if (const qnIntDualIntArrayTbl* held = tableOf(c)) table = *held;
      break;
    }
    table.setName("width");
    addPair(table, width, pair);
    lefIn.set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(group, qncMinDualExtension, first, second, table, params,
                                                               hard, 0, 0);
  };
  if (below) store(other, cut);
  if (above) store(cut, other);
}

void LefInLayer::parseEnclosureMetal() {
  const qnPhysicalLayer* cutBelow = layer->getLayerBelow(qncCutMaterial);
  const qnPhysicalLayer* metal = metalBelow(layer);
  if (!cutBelow || !metal) return;
  const qnLayerPairConstraintDef* def = qnLayerPairConstraintDef::get(qncMinDualExtension);
  // Where the cut layer's reader put them: the technology's own group of
  // the kind when it has one, else the foundry rules.
  const qnConstraintGroupDef* groupDef = qnConstraintGroupDef::find(def->getName());
  qnConstraintGroup* group = groupDef ? qnConstraintGroup::find(groupDef, lefIn.tech, 1) : nullptr;
  if (!group) group = lefIn.getFoundryRules();
  if (!group) return;
  const unsigned number = layer->getNumber();
  const unsigned cut = cutBelow->getNumber();
  const unsigned parkedOn = metal->getNumber();

  // Gathered first: the walk must not see the group change under it.
  std::vector<qnConstraint*> parked;
  qnIter<qnConstraint> it(qnLayerPairConstraint::getConstraints(group, cut, parkedOn, def));
  while (qnConstraint* c = it.getNext()) parked.push_back(c);
  if (parked.empty()) return;
  const qnString text = lefIn.getLayersCstValueMsg(cut, parkedOn, def, nullptr);

  for (qnConstraint* c : parked) {
    // Refused, the placeholder stays where it is (one report).
    if (!lefIn.checkValidDB(c, text, 0) || !lefIn.checkValidDB(group, text, 0)) continue;
    // A rule already there for the metal takes the placeholder's pairs, each
    // once, so a second read of the same file doubles nothing.
    const qnIntDualIntArrayTbl* moving = tableOf(c);
    qnConstraint* target = nullptr;
    qnIter<qnConstraint> own(qnLayerPairConstraint::getConstraints(group, number, cut, def));
    while (qnConstraint* t = own.getNext())
      if (moving && t->isHard() == c->isHard() && tableOf(t) && LefDefBase::checkParams(c, t)) {
        target = t;
        break;
      }
    if (target) {
      qnIntDualIntArrayTbl merged = *tableOf(target);
      bool grown = false;
      for (qnUInt4 k = 0; k < moving->getNumItems(); ++k)
        for (const qnDualInt& p : moving->getValue(k)) grown = addPair(merged, moving->getHeader(k), p) || grown;
      if (grown) {
        qnValue* held = target->getValue();
        if (!lefIn.checkValidDB(held, lefIn.getLayersCstValueMsg(number, cut, def, nullptr), 0)) continue;
        static_cast<qnIntDualIntArrayTblValue*>(held)->set(merged);
      }
      c->destroy();
      continue;
    }
    qnValue* value = c->getValue()->copy();
    const bool hard = c->isHard();
    qnConstraintParamArray params, copies;
    c->getParams(params);
    for (qnConstraintParam* p : params) copies.append(qnConstraintParam::create(p->getDef(), p->getValue()->copy()));
    c->destroy();
    qnLayerPairConstraint* moved =
        qnLayerPairConstraint::create(number, cut, def, value, hard, copies.isEmpty() ? nullptr : &copies);
    qnConstraintGroupMem::create(group, moved, hard ? 0 : 1);
  }
}

}  // namespace qnLefDef
