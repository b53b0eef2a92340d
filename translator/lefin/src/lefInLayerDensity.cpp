// Metal density rules of a LAYER statement as hard constraints of the
// foundry rules, and its AC and DC current densities as values the layer
// itself holds.
#include <climits>
#include <cstring>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayerDensity;

namespace qnLefDef {

namespace {

enum LefInDensityMsgId : unsigned { cIncompleteCurrentTable = 50032, cCutAreaTooBig = 50147 };

// Every table of these rules snaps down, extrapolates linearly below and
// snaps above, with the default 0.
template <class K, class V>
qn1DLookupTbl<K, V> table1D(const char* name, qnUInt4 items) {
  return qn1DLookupTbl<K, V>(items, name, V(), qncSnapDownInterpolateType, qncLinearExtrapolateType,
                             qncSnapExtrapolateType);
}

// One of the four current densities of a layer, with the text that names it
// in a refusal.
struct CurrentDensity {
  const char* text;
  qnValue* (qnLayer::*get)() const;
  void (qnLayer::*set)(qnValue*);
};
const CurrentDensity kPeakAC = {"PEAK ACCURRENTDENSITY", &qnLayer::getPeakACCurrentDensity,
                                &qnLayer::setPeakACCurrentDensity};
const CurrentDensity kAvgAC = {"AVG ACCURRENTDENSITY", &qnLayer::getAvgACCurrentDensity,
                               &qnLayer::setAvgACCurrentDensity};
const CurrentDensity kRmsAC = {"RMS ACCURRENTDENSITY", &qnLayer::getRmsACCurrentDensity,
                               &qnLayer::setRmsACCurrentDensity};
const CurrentDensity kAvgDC = {"AVG DCCURRENTDENSITY", &qnLayer::getAvgDCCurrentDensity,
                               &qnLayer::setAvgDCCurrentDensity};

const CurrentDensity& acKind(const char* type) {
  if (std::strcmp(type, "PEAK") == 0) return kPeakAC;
  if (std::strcmp(type, "RMS") == 0) return kRmsAC;
  return kAvgAC;
}

// The entry's column keys: cut areas on a cut layer, widths on the others.
class DensityColumns {
 public:
  DensityColumns(const LefIn& in, const lefiLayerDensity* entry, bool cut, const char* layerName)
      : lefIn(in), d(entry), cutAreas(cut), layer(layerName) {}
  int count() const { return cutAreas ? d->numCutareas() : d->numWidths(); }
  const char* name() const { return cutAreas ? "cutArea" : "width"; }
  int key(int i) const {
    if (!cutAreas) return lefIn.uuToDBU(d->width(i));
    // A negative area, or one beyond int, is refused without being converted.
    const double perMicron = lefIn.dbUnits;
    long long area = 0;
    if (!roundInto(d->cutArea(i) * perMicron * perMicron, 0, INT_MAX, area)) throw LefDefError(cCutAreaTooBig, layer);
    return static_cast<int>(area);
  }

 private:
  const LefIn& lefIn;
  const lefiLayerDensity* d;
  bool cutAreas;
  const char* layer;
};

// At least `needed` table entries, else the statement ends with 50032.
void requireEntries(const lefiLayerDensity* d, long long needed, const char* layerName) {
  if (d->numTableEntries() < needed) throw LefDefError(cIncompleteCurrentTable, layerName);
}

// Sets the layer's current density of the kind to a V of `value` unless it
// holds an equal one; the change is checked on the layer.
template <class V>
void setCurrentDensity(LefIn& in, qnPhysicalLayer* layer, const char* layerName, const CurrentDensity& kind,
                       const typename V::Content& value) {
  // Compared as isEqual compares, before any value is made: a value made
  // only to be compared would change the technology.
  const qnValue* held = (layer->*kind.get)();
  if (held && held->getType() == V::objectType && static_cast<const V*>(held)->get() == value) return;
  qnString text;
  text.format("LAYER %s: %s", layerName, kind.text);
  if (in.checkValidDB(layer, text, 0)) (layer->*kind.set)(V::create(in.tech, value));
}

}  // namespace

void LefInLayer::parseDensity() {
  const struct {
    bool given;
    double value;
    qnLayerConstraintTypeEnum type;
  } densities[] = {
      {lefLayer->hasMinimumDensity() != 0, lefLayer->minimumDensity(), qncMinDensity},
      {lefLayer->hasMaximumDensity() != 0, lefLayer->maximumDensity(), qncMaxDensity},
  };
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!lefLayer->hasDensityCheckWindow()) {
    // A check step without a window means nothing.
    for (const auto& d : densities)
      if (d.given) updateHardConstraint<qnFltValue>(foundry, d.type, static_cast<float>(d.value));
    return;
  }
  const int window = lefIn.uuToDBU(lefLayer->densityCheckWindowLength());
  const int halfWindow = window / 2;
  const int step = lefLayer->hasDensityCheckStep() ? lefIn.uuToDBU(lefLayer->densityCheckStep()) : halfWindow;
  for (const auto& d : densities) {
    if (!d.given) continue;
    qnIntFltTbl table = table1D<int, float>("step", 1);
    table.setHeader(0, step);
    table.setValue(0, static_cast<float>(d.value));
    qnLayerConstraint* c = updateHardConstraint<qnIntFltTblValue>(foundry, d.type, table);
    // The window is implied by a step of half its size.
    if (!c || step == halfWindow) continue;
    qnInt1DTbl windowStep = table1D<int, int>("windowStepSize", 1);
    windowStep.setHeader(0, step);
    windowStep.setValue(0, window);
    updateParam<qnInt1DTblValue>(c, qncDensityWindow, windowStep);
  }
}

void LefInLayer::parseACCurDen() {
  const bool cut = layer->getMaterial() == qncCutMaterial;
  for (int i = 0; i < lefLayer->numAccurrentDensity(); ++i) {
    const lefiLayerDensity* d = lefLayer->accurrent(i);
    const CurrentDensity& kind = acKind(d->type());
    if (d->hasOneEntry()) {
      setCurrentDensity<qnFltValue>(lefIn, layer, lefLayer->name(), kind, static_cast<float>(d->oneEntry()));
      continue;
    }
    const int rows = d->numFrequency();
    if (rows == 0) continue;
    const DensityColumns columns(lefIn, d, cut, lefLayer->name());
    const int cols = columns.count();
    if (cols == 0) {
      requireEntries(d, rows, lefLayer->name());
      qnFlt1DTbl table = table1D<float, float>("frequency", rows);
      for (int r = 0; r < rows; ++r) {
        table.setHeader(r, static_cast<float>(d->frequency(r)));
        table.setValue(r, static_cast<float>(d->tableEntry(r)));
      }
      setCurrentDensity<qnFlt1DTblValue>(lefIn, layer, lefLayer->name(), kind, table);
      continue;
    }
    requireEntries(d, static_cast<long long>(rows) * cols, lefLayer->name());
    qnFltIntFltTbl table(rows, cols, "frequency", columns.name(), 0.0f, qncSnapDownInterpolateType,
                         qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType,
                         qncLinearExtrapolateType, qncSnapExtrapolateType);
    for (int c = 0; c < cols; ++c) table.setColHeader(c, columns.key(c));
    for (int r = 0; r < rows; ++r) {
      table.setRowHeader(r, static_cast<float>(d->frequency(r)));
      for (int c = 0; c < cols; ++c) table.setValue(r, c, static_cast<float>(d->tableEntry(r * cols + c)));
    }
    setCurrentDensity<qnFltIntFltTblValue>(lefIn, layer, lefLayer->name(), kind, table);
  }
}

void LefInLayer::parseDCCurDen() {
  const bool cut = layer->getMaterial() == qncCutMaterial;
  for (int i = 0; i < lefLayer->numDccurrentDensity(); ++i) {
    const lefiLayerDensity* d = lefLayer->dccurrent(i);
    if (d->hasOneEntry()) {
      setCurrentDensity<qnFltValue>(lefIn, layer, lefLayer->name(), kAvgDC, static_cast<float>(d->oneEntry()));
      continue;
    }
    const DensityColumns columns(lefIn, d, cut, lefLayer->name());
    const int cols = columns.count();
    if (cols == 0) continue;
    requireEntries(d, cols, lefLayer->name());
    qnIntFltTbl table = table1D<int, float>(columns.name(), cols);
    for (int c = 0; c < cols; ++c) {
      table.setHeader(c, columns.key(c));
      table.setValue(c, static_cast<float>(d->tableEntry(c)));
    }
    setCurrentDensity<qnIntFltTblValue>(lefIn, layer, lefLayer->name(), kAvgDC, table);
  }
}

}  // namespace qnLefDef
