// The antenna rules of a routing or cut LAYER statement: per oxide model the
// layer's antenna-ratio constraint and the cumulative ratios that all layers
// of a kind share, both in the foundry rules; from data model 2 the area
// factor and the LEF 5.7 extensions as parameters instead of folded into the
// ratios.
#include <cmath>
#include <cstring>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"
#include "qnLefIn/lefAntennaModelRatios.h"

using namespace Quillon_4;
using LefDefParser::lefiAntennaModel;
using LefDefParser::lefiAntennaPWL;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

enum LefInAntennaMsgId : unsigned { cCumulativeRatiosDiffer = 50146 };

// The slot of an oxide model: OXIDE2 to OXIDE4 give 1 to 3, any other name 0.
int oxideSlot(const char* oxide) {
  static const char* const kOxides[] = {"OXIDE2", "OXIDE3", "OXIDE4"};
  for (int i = 0; i < 3; ++i)
    if (oxide && std::strcmp(oxide, kOxides[i]) == 0) return i + 1;
  return 0;
}

// What a model's ratios are divided by: 1 unless the factors are folded in.
struct Factors {
  float area = 1.0f;
  float side = 1.0f;
};

// The folded factors of the gate and of the diffusion ratios. A DIFFUSEONLY
// factor leaves the gate ratios; of two factors the diffusion ratios take
// only the area factor.
void foldedFactors(const lefiAntennaModel& m, Factors& gate, Factors& diffusion) {
  gate = Factors();
  if (m.hasAntennaAreaFactor() && !m.hasAntennaAreaFactorDUO()) gate.area = static_cast<float>(m.antennaAreaFactor());
  if (m.hasAntennaSideAreaFactor() && !m.hasAntennaSideAreaFactorDUO())
    gate.side = static_cast<float>(m.antennaSideAreaFactor());
  diffusion = gate;
  if (m.hasAntennaAreaFactor())
    diffusion.area = static_cast<float>(m.antennaAreaFactor());
  else if (m.hasAntennaSideAreaFactor())
    diffusion.side = static_cast<float>(m.antennaSideAreaFactor());
}

// A diffusion area in square database units, rounded with halves away from
// zero; one that is not finite or beyond 64 bits is refused (qnError 101),
// never wrapped.
long long diffusionKey(double squareMicrons, unsigned dbu) {
  const double perMicron = dbu;
  const double area = squareMicrons * perMicron * perMicron;
  long long key = 0;
  // 2^63 itself is no 64-bit integer: the bound is exclusive.
  if (!(std::fabs(area) < 0x1p63) || !roundInto(area, LLONG_MIN, LLONG_MAX, key))
    refuseNumber("diffusion area", squareMicrons);
  return key;
}

// One part of a slot: its area form (a ratio, or a one-value or PWL
// diffusion form) and its side form.
struct RatioForms {
  bool hasArea;
  double area;
  const lefiAntennaPWL* areaPWL;
  bool hasSide;
  double side;
  const lefiAntennaPWL* sidePWL;
};

// Which form a part takes: the area form over a positive area factor, else
// the side form over a positive side factor; 0 for neither. `divisor` is
// the factor of the form taken.
int takenForm(const RatioForms& f, const Factors& factors, float& divisor) {
  if (factors.area > 0 && (f.hasArea || f.areaPWL)) {
    divisor = factors.area;
    return 1;
  }
  if (factors.side > 0 && (f.hasSide || f.sidePWL)) {
    divisor = factors.side;
    return 2;
  }
  return 0;
}

// The gate part into slot `s`; false when neither form is taken.
bool fillGate(const RatioForms& f, const Factors& factors, LefAntennaModelRatios& out, int s) {
  float divisor = 1.0f;
  const int form = takenForm(f, factors, divisor);
  if (!form) return false;
  out.gateRatio[s] = static_cast<float>(form == 1 ? f.area : f.side) / divisor;
  if (form == 2) out.isSide[s] = 1;
  return true;
}

// The diode part into slot `s`: one value as the item of key 0, a PWL as one
// item per pair in order; false when neither form is taken.
bool fillDiode(const RatioForms& f, const Factors& factors, unsigned dbu, LefAntennaModelRatios& out, int s) {
  float divisor = 1.0f;
  const int form = takenForm(f, factors, divisor);
  if (!form) return false;
  const bool hasValue = form == 1 ? f.hasArea : f.hasSide;
  const lefiAntennaPWL* pwl = form == 1 ? f.areaPWL : f.sidePWL;
  qnAntennaDiodeTbl& table = out.diodeTable[s];
  // Built apart: a key that does not convert leaves the slot untouched.
  qnAntennaDiodeTbl items = table;
  items.setNumItems(0);
  if (hasValue) {
    items.append(0, static_cast<float>(form == 1 ? f.area : f.side) / divisor);
  } else {
    for (int k = 0; k < pwl->numPWL(); ++k)
      items.append(diffusionKey(pwl->PWLdiffusion(k), dbu), static_cast<float>(pwl->PWLratio(k)) / divisor);
  }
  table = items;
  if (form == 2) out.isSide[s] = 1;
  return true;
}

// The stored slot holds exactly the working set's ratios.
bool sameSlot(const qnAntennaRatioValue* stored, const LefAntennaModelRatios& r, int s) {
  if (stored->isSide() != (r.isSide[s] != 0) || !(stored->getGate() == r.gateRatio[s])) return false;
  qnAntennaDiodeTbl diode;
  stored->getDiode(diode);
  return diode == r.diodeTable[s];
}

qnAntennaRatioValue* makeSlot(qnObject* database, const LefAntennaModelRatios& r, int s) {
  return qnAntennaRatioValue::create(database, r.isSide[s] != 0, r.gateRatio[s], r.diodeTable[s]);
}

// One value holding every set slot of the working set, the others empty.
qnAntennaRatioArrayValue* makeRatios(qnObject* database, const LefAntennaModelRatios& r) {
  qnAntennaRatioValue* slots[LefAntennaModelRatios::numModels] = {};
  for (int s = 0; s < LefAntennaModelRatios::numModels; ++s)
    if (r.hasRatio[s]) slots[s] = makeSlot(database, r, s);
  return qnAntennaRatioArrayValue::create(database, slots[0], slots[1], slots[2], slots[3]);
}

// Brings the set slots of the stored constraint to the working set: an equal
// slot stays, a differing one is set in place (`differs` runs after the
// change was allowed), an empty one is filled. `allowed` is the change
// check; false at its first refusal, which ends the filling.
template <class Allowed, class Differs>
bool fillSlots(qnConstraint* c, const LefAntennaModelRatios& r, Allowed allowed, Differs differs) {
  qnValue* held = c->getValue();
  if (!held || held->getType() != qncAntennaRatioArrayValueType) {
    // A value of another class cannot take slots: the whole value is replaced.
    if (!allowed()) return false;
    c->setValue(makeRatios(c->getDatabase(), r));
    return true;
  }
  auto* ratios = static_cast<qnAntennaRatioArrayValue*>(held);
  for (int s = 0; s < LefAntennaModelRatios::numModels; ++s) {
    if (!r.hasRatio[s]) continue;
    const qnAntennaModel model(static_cast<qnAntennaModelEnum>(s));
    qnAntennaRatioValue* stored = ratios->get(model);
    if (stored && sameSlot(stored, r, s)) continue;
    if (!allowed()) return false;
    if (!stored) {
      ratios->set(model, makeSlot(c->getDatabase(), r, s));
      continue;
    }
    differs();
    stored->setSide(r.isSide[s] != 0);
    stored->setGate(r.gateRatio[s]);
    stored->setDiode(r.diodeTable[s]);
  }
  return true;
}

// The first model, in model order, that gives the statement; null when none
// does.
const lefiAntennaModel* firstModelWith(const lefiLayer* l, int (lefiAntennaModel::*has)() const) {
  for (int i = 0; i < l->numAntennaModel(); ++i)
    if (const lefiAntennaModel* m = l->antennaModel(i); m && (m->*has)()) return m;
  return nullptr;
}

}  // namespace

void LefInLayer::parseAntenna56P() {
  qnConstraint* layerRatios = nullptr;
  qnConstraint* cumulative = nullptr;
  parseAntenna5456(1, layerRatios, cumulative);
}

void LefInLayer::parseAntenna5456(int foldFactors, qnConstraint*& layerConstraint,
                                  qnConstraint*& cumulativeConstraint) {
  const qnString tableName("diode");
  LefAntennaModelRatios ratios(tableName);
  LefAntennaModelRatios cumulative(tableName);
  for (int i = 0; i < lefLayer->numAntennaModel(); ++i) {
    const lefiAntennaModel* m = lefLayer->antennaModel(i);
    if (!m) continue;
    const int s = oxideSlot(m->antennaOxide());
    Factors gate, diffusion;
    if (foldFactors) foldedFactors(*m, gate, diffusion);
    const RatioForms gateForms = {m->hasAntennaAreaRatio() != 0,     m->antennaAreaRatio(),     nullptr,
                                  m->hasAntennaSideAreaRatio() != 0, m->antennaSideAreaRatio(), nullptr};
    const RatioForms cumGateForms = {m->hasAntennaCumAreaRatio() != 0,     m->antennaCumAreaRatio(),     nullptr,
                                     m->hasAntennaCumSideAreaRatio() != 0, m->antennaCumSideAreaRatio(), nullptr};
    const RatioForms diodeForms = {m->hasAntennaDiffAreaRatio() != 0, m->antennaDiffAreaRatio(),
                                   m->antennaDiffAreaRatioPWL(),      m->hasAntennaDiffSideAreaRatio() != 0,
                                   m->antennaDiffSideAreaRatio(),     m->antennaDiffSideAreaRatioPWL()};
    const RatioForms cumDiodeForms = {m->hasAntennaCumDiffAreaRatio() != 0, m->antennaCumDiffAreaRatio(),
                                      m->antennaCumDiffAreaRatioPWL(),      m->hasAntennaCumDiffSideAreaRatio() != 0,
                                      m->antennaCumDiffSideAreaRatio(),     m->antennaCumDiffSideAreaRatioPWL()};
    if (fillGate(gateForms, gate, ratios, s)) ratios.hasRatio[s] = 1;
    if (fillDiode(diodeForms, diffusion, lefIn.dbUnits, ratios, s)) ratios.hasRatio[s] = 1;
    if (fillGate(cumGateForms, gate, cumulative, s)) cumulative.hasRatio[s] = 1;
    if (fillDiode(cumDiodeForms, diffusion, lefIn.dbUnits, cumulative, s)) cumulative.hasRatio[s] = 1;
  }

  if (ratios.isAnySet()) {
    layerConstraint = nullptr;
    qnConstraintGroup* foundry = lefIn.getFoundryRules();
    const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncAntennaRatio);
    const unsigned number = layer->getNumber();
    const auto text = [&] { return lefIn.getLayerCstValueMsg(number, def, nullptr); };
    if (qnLayerConstraint* found = foundry ? qnLayerConstraint::find(foundry, number, def, 0) : nullptr) {
      if (fillSlots(
              found, ratios, [&] { return lefIn.checkValidDB(found, text(), 0); }, [] {}))
        layerConstraint = found;
    } else if (foundry && lefIn.checkValidDB(foundry, text(), 0)) {
      qnLayerConstraint* made =
          qnLayerConstraint::create(number, def, makeRatios(foundry->getDatabase(), ratios), true);
      qnConstraintGroupMem::create(foundry, made, 0);
      layerConstraint = made;
    }
  }
  cumulativeConstraint = setCumulativeAntenna(cumulative);
}

qnConstraint* LefInLayer::setCumulativeAntenna(LefAntennaModelRatios& ratios) {
  if (!ratios.isAnySet()) return nullptr;
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!foundry) return nullptr;
  const qnSimpleConstraintDef* def =
      qnSimpleConstraintDef::get(lefIn.isRoutingLayer(layer) ? qncCumulativeMetalAntenna : qncCumulativeCutAntenna);
  const auto text = [&] { return LefDefIn::getCstValueMsg(def, nullptr); };
  qnSimpleConstraint* found = qnSimpleConstraint::find(foundry, def, 0);
  if (!found) {
    if (!lefIn.checkValidDB(foundry, text(), 0)) return nullptr;
    qnSimpleConstraint* made = qnSimpleConstraint::create(def, makeRatios(foundry->getDatabase(), ratios), true);
    qnConstraintGroupMem::create(foundry, made, 0);
    return made;
  }
  const bool overwrite = lefIn.lefInOptions()->overwrite != 0;
  // The foundry rules reach a referenced technology's constraint too: that
  // one is checked itself, so its technology never changes from here.
  const auto allowed = [&] { return lefIn.checkValidDB(foundry, text(), 0) && lefIn.checkValidDB(found, text(), 0); };
  const auto differs = [&] {
    if (!overwrite) lefIn.warn(LefDefError(cCumulativeRatiosDiffer));
  };
  return fillSlots(found, ratios, allowed, differs) ? found : nullptr;
}

// --- data model 2 and above ------------------------------------------------------------------

void LefInLayerDM2::parseAntenna56P() {
  qnConstraint* layerRatios = nullptr;
  qnConstraint* cumulative = nullptr;
  parseAntenna5456(0, layerRatios, cumulative);
  if (layerRatios) {
    parseAntennaAreaFactor(layerRatios);
    parseAntennaGatePlusDiff(layerRatios);
    parseAntennaAreaMinusDiff(layerRatios);
    parseAntennaAreaDiffReducePWL(layerRatios);
  }
  if (cumulative) {
    parseAntennaAreaFactor(cumulative);
    parseAntennaCumRoutingPlusCut(cumulative);
    parseAntennaGatePlusDiff(cumulative);
    parseAntennaAreaMinusDiff(cumulative);
    parseAntennaAreaDiffReducePWL(cumulative);
  }
}

void LefInLayerDM2::parseAntennaAreaFactor(qnConstraint* c) {
  for (int i = 0; i < lefLayer->numAntennaModel(); ++i) {
    const lefiAntennaModel* m = lefLayer->antennaModel(i);
    if (!m || !(m->hasAntennaAreaFactor() || m->hasAntennaSideAreaFactor())) continue;
    const double factor = m->hasAntennaAreaFactor() ? m->antennaAreaFactor() : m->antennaSideAreaFactor();
    updateParam<qnFltValue>(c, qncAntennaAreaFactor, static_cast<float>(factor));
    return;
  }
}

void LefInLayerDM2::parseAntennaCumRoutingPlusCut(qnConstraint* c) {
  if (!firstModelWith(lefLayer, &lefiAntennaModel::hasAntennaCumRoutingPlusCut)) return;
  updateParam<qnBooleanValue>(c, qncAntennaCumRoutingPlusCut, true);
  // The rule a 5.6 writer carried in the property is the parameter now.
  removeProp("LEF57_ANTENNACUMROUTINGPLUSCUT");
}

void LefInLayerDM2::parseAntennaGatePlusDiff(qnConstraint* c) {
  const lefiAntennaModel* m = firstModelWith(lefLayer, &lefiAntennaModel::hasAntennaGatePlusDiff);
  if (!m) return;
  updateParam<qnFltValue>(c, qncAntennaGatePlusDiff, static_cast<float>(m->antennaGatePlusDiff()));
  removeProp("LEF57_ANTENNAGATEPLUSDIFF");
}

void LefInLayerDM2::parseAntennaAreaMinusDiff(qnConstraint* c) {
  const lefiAntennaModel* m = firstModelWith(lefLayer, &lefiAntennaModel::hasAntennaAreaMinusDiff);
  if (!m) return;
  updateParam<qnFltValue>(c, qncAntennaAreaMinusDiff, static_cast<float>(m->antennaAreaMinusDiff()));
  removeProp("LEF57_ANTENNAAREAMINUSDIFF");
}

void LefInLayerDM2::parseAntennaAreaDiffReducePWL(qnConstraint* c) {
  const lefiAntennaModel* m = firstModelWith(lefLayer, &lefiAntennaModel::hasAntennaAreaDiffReducePWL);
  if (!m) return;
  const lefiAntennaPWL* pwl = m->antennaAreaDiffReducePWL();
  qnFlt1DTbl table(0, "diffArea", 1.0f, qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
  for (int k = 0; k < pwl->numPWL(); ++k)
    table.append(static_cast<float>(diffusionKey(pwl->PWLdiffusion(k), lefIn.dbUnits)),
                 static_cast<float>(pwl->PWLratio(k)));
  updateParam<qnFlt1DTblValue>(c, qncAntennaAreaDiffReduce, table);
  removeProp("LEF57_ANTENNAAREADIFFREDUCEPWL");
}

}  // namespace qnLefDef
