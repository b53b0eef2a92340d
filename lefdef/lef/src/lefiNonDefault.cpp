/*
 * Collects one LEF nondefault rule: its layers with optional values, its own vias and spacing
 * rules, and the names of vias, via rules and cut layers it uses. setName starts a rule, empties
 * the object and registers it in lefData as the current one, and end takes that registration away.
 * In between, addLayer opens a row in a set of parallel arrays, and the calls for width, spacing
 * and the like fill the latest row. Readers go through index checks that yield 0 or null for a bad
 * index.
 */
#include "lefiNonDefault.hpp"

#include "lefMessages.hpp"
#include "lefiStorage.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

namespace {

// Writes to the latest row, so count must be at least 1. The flag records that a value was given,
// which tells an explicit 0 from a missing one; a second call for the same layer replaces the
// first value.
void setLast(int count, double* values, char* flags, double value) {
  values[count - 1] = value;
  flags[count - 1] = 1;
}

}  // namespace

lefiNonDefault::lefiNonDefault() { Init(); }

lefiNonDefault::~lefiNonDefault() { Destroy(); }

// The name is set up here and never emptied by clear, so it survives until setName stores another.
// The layer arrays start with two rows, while the three groups of name lists start without any.
void lefiNonDefault::Init() {
  name_.init(16);
  hardSpacing_ = 0;
  numLayers_ = 0;
  lefiAllocateColumns(layersAllocated_, 2, layerNames_, width_, hasWidth_, diagWidth_, hasDiagWidth_, spacing_,
                      hasSpacing_, wireExtension_, hasWireExtension_, resistance_, hasResistance_, capacitance_,
                      hasCapacitance_, edgeCap_, hasEdgeCap_);
  vias_.init(2);
  spacings_.init(2);
  numUseVias_ = numUseViaRules_ = numMinCuts_ = 0;
  lefiAllocateColumns(useViasAllocated_, 0, useVias_);
  lefiAllocateColumns(useViaRulesAllocated_, 0, useViaRules_);
  lefiAllocateColumns(minCutsAllocated_, 0, cutLayerNames_, numCuts_);
  props_.init(1, 0, lefMsgNonDefaultPropIndex);
}

// Empties the rule for reuse but keeps the arrays. Each lefiFreeTexts call needs the count of its
// own list, so the counts are zeroed only after the names are freed. The registration in lefData
// is not touched here.
void lefiNonDefault::clear() {
  props_.clear();
  lefiFreeTexts(layerNames_, numLayers_);
  numLayers_ = 0;
  vias_.clear();
  spacings_.clear();
  lefiFreeTexts(useVias_, numUseVias_);
  lefiFreeTexts(useViaRules_, numUseViaRules_);
  lefiFreeTexts(cutLayerNames_, numMinCuts_);
  numUseVias_ = numUseViaRules_ = numMinCuts_ = 0;
  hardSpacing_ = 0;
}

// The names have to be freed by clear before the arrays that point to them are given up.
void lefiNonDefault::Destroy() {
  clear();
  // A rule destroyed while it is being filled is no longer the current one.
  if (lefData && lefData->currentNonDefault == this) lefData->currentNonDefault = nullptr;
  name_.release();
  lefiFreeColumns(layersAllocated_, layerNames_, width_, hasWidth_, diagWidth_, hasDiagWidth_, spacing_, hasSpacing_,
                  wireExtension_, hasWireExtension_, resistance_, hasResistance_, capacitance_, hasCapacitance_,
                  edgeCap_, hasEdgeCap_);
  vias_.release();
  spacings_.release();
  lefiFreeColumns(useViasAllocated_, useVias_);
  lefiFreeColumns(useViaRulesAllocated_, useViaRules_);
  lefiFreeColumns(minCutsAllocated_, cutLayerNames_, numCuts_);
  props_.release();
}

// Has to be the first call for a rule, since it discards whatever was added before. One object can
// thus take several rules in turn.
void lefiNonDefault::setName(const char* name) {
  clear();
  if (lefData) lefData->currentNonDefault = this;
  name_.setCase(name);
}

// Resets the current rule without comparing it with this object, so it belongs right after the
// rule that setName registered last.
void lefiNonDefault::end() {
  if (lefData) lefData->currentNonDefault = nullptr;
}

void lefiNonDefault::setHardspacing() { hardSpacing_ = 1; }

// Opens row i for the new layer. Every array of the group is named in the reserve call, so a new
// per-layer value has to be added there as well as in Init, in Destroy and in the resets below.
void lefiNonDefault::addLayer(const char* name) {
  lefiReserveRow(numLayers_, layersAllocated_, layerNames_, width_, hasWidth_, diagWidth_, hasDiagWidth_, spacing_,
                 hasSpacing_, wireExtension_, hasWireExtension_, resistance_, hasResistance_, capacitance_,
                 hasCapacitance_, edgeCap_, hasEdgeCap_);
  int i = numLayers_++;
  layerNames_[i] = lefiNewText(name, 1);
  // A row may hold numbers from an earlier rule, because clear keeps the arrays. If row 0 had a
  // width of 0.4 before, the new layer must not appear to have one.
  width_[i] = diagWidth_[i] = spacing_[i] = wireExtension_[i] = resistance_[i] = capacitance_[i] = edgeCap_[i] = 0;
  hasWidth_[i] = hasDiagWidth_[i] = hasSpacing_[i] = hasWireExtension_[i] = hasResistance_[i] = hasCapacitance_[i] =
      hasEdgeCap_[i] = 0;
}

// This and the six setters after it act on the layer added last. After addLayer for M1 and then
// M2, addWidth(0.2) sets width_[1] to 0.2 and hasWidth_[1] to 1, leaving M1 alone.
void lefiNonDefault::addWidth(double value) { setLast(numLayers_, width_, hasWidth_, value); }

void lefiNonDefault::addDiagWidth(double value) { setLast(numLayers_, diagWidth_, hasDiagWidth_, value); }

void lefiNonDefault::addSpacing(double value) { setLast(numLayers_, spacing_, hasSpacing_, value); }

void lefiNonDefault::addWireExtension(double value) { setLast(numLayers_, wireExtension_, hasWireExtension_, value); }

void lefiNonDefault::addResistance(double value) { setLast(numLayers_, resistance_, hasResistance_, value); }

void lefiNonDefault::addCapacitance(double value) { setLast(numLayers_, capacitance_, hasCapacitance_, value); }

void lefiNonDefault::addEdgeCap(double value) { setLast(numLayers_, edgeCap_, hasEdgeCap_, value); }

// A clone is stored, so the caller keeps its own via, which must not be null. addSpacingRule works
// the same way.
void lefiNonDefault::addViaRule(lefiVia* via) { vias_.add(via->clone()); }

void lefiNonDefault::addSpacingRule(lefiSpacing* rule) { spacings_.add(rule->clone()); }

void lefiNonDefault::addUseVia(const char* name) {
  lefiReserveRow(numUseVias_, useViasAllocated_, useVias_);
  useVias_[numUseVias_++] = lefiNewText(name, 1);
}

void lefiNonDefault::addUseViaRule(const char* name) {
  lefiReserveRow(numUseViaRules_, useViaRulesAllocated_, useViaRules_);
  useViaRules_[numUseViaRules_++] = lefiNewText(name, 1);
}

// Both arrays are written at the same row before the count moves on, which keeps each number with
// its cut layer.
void lefiNonDefault::addMinCuts(const char* cutLayer, int numCuts) {
  lefiReserveRow(numMinCuts_, minCutsAllocated_, cutLayerNames_, numCuts_);
  cutLayerNames_[numMinCuts_] = lefiNewText(cutLayer, 1);
  numCuts_[numMinCuts_] = numCuts;
  numMinCuts_ += 1;
}

// Common gate for the per-layer readers: valid indexes run from 0 to numLayers_ - 1. After a
// failed check the readers return 0, or null for the name, without touching the arrays.
bool lefiNonDefault::layerOk(int index) const { return lefiIndexOk(lefMsgNonDefaultLayerIndex, index, numLayers_); }

const char* lefiNonDefault::layerName(int index) const { return layerOk(index) ? layerNames_[index] : nullptr; }

int lefiNonDefault::hasLayerWidth(int index) const { return layerOk(index) ? hasWidth_[index] : 0; }

// A result of 0 can mean a bad index, no value or a value of 0, so the matching has call is needed
// to tell them apart. The same goes for the other numeric layer readers.
double lefiNonDefault::layerWidth(int index) const { return layerOk(index) ? width_[index] : 0; }

int lefiNonDefault::hasLayerDiagWidth(int index) const { return layerOk(index) ? hasDiagWidth_[index] : 0; }

double lefiNonDefault::layerDiagWidth(int index) const { return layerOk(index) ? diagWidth_[index] : 0; }

int lefiNonDefault::hasLayerSpacing(int index) const { return layerOk(index) ? hasSpacing_[index] : 0; }

double lefiNonDefault::layerSpacing(int index) const { return layerOk(index) ? spacing_[index] : 0; }

int lefiNonDefault::hasLayerWireExtension(int index) const { return layerOk(index) ? hasWireExtension_[index] : 0; }

double lefiNonDefault::layerWireExtension(int index) const { return layerOk(index) ? wireExtension_[index] : 0; }

int lefiNonDefault::hasLayerResistance(int index) const { return layerOk(index) ? hasResistance_[index] : 0; }

double lefiNonDefault::layerResistance(int index) const { return layerOk(index) ? resistance_[index] : 0; }

int lefiNonDefault::hasLayerCapacitance(int index) const { return layerOk(index) ? hasCapacitance_[index] : 0; }

double lefiNonDefault::layerCapacitance(int index) const { return layerOk(index) ? capacitance_[index] : 0; }

int lefiNonDefault::hasLayerEdgeCap(int index) const { return layerOk(index) ? hasEdgeCap_[index] : 0; }

double lefiNonDefault::layerEdgeCap(int index) const { return layerOk(index) ? edgeCap_[index] : 0; }

// Returns the rule's own clone, not a fresh copy, so the pointer does not outlast the rule's
// contents. spacingRule does the same.
lefiVia* lefiNonDefault::viaRule(int index) const {
  return lefiIndexOk(lefMsgNonDefaultViaIndex, index, vias_.count()) ? vias_.at(index) : nullptr;
}

lefiSpacing* lefiNonDefault::spacingRule(int index) const {
  return lefiIndexOk(lefMsgNonDefaultSpacingIndex, index, spacings_.count()) ? spacings_.at(index) : nullptr;
}

const char* lefiNonDefault::viaName(int index) const {
  return lefiIndexOk(lefMsgNonDefaultUseViaIndex, index, numUseVias_) ? useVias_[index] : nullptr;
}

const char* lefiNonDefault::viaRuleName(int index) const {
  return lefiIndexOk(lefMsgNonDefaultUseViaRuleIndex, index, numUseViaRules_) ? useViaRules_[index] : nullptr;
}

const char* lefiNonDefault::cutLayerName(int index) const {
  return lefiIndexOk(lefMsgNonDefaultCutIndex, index, numMinCuts_) ? cutLayerNames_[index] : nullptr;
}

// Shares index, count and message with cutLayerName, so the same index gives a cut layer and its
// number of cuts.
int lefiNonDefault::numCuts(int index) const {
  return lefiIndexOk(lefMsgNonDefaultCutIndex, index, numMinCuts_) ? numCuts_[index] : 0;
}

// Prints the layers with the values they were given, then the rule's own vias and spacing rules.
// Hard spacing, the used via and via rule names, the minimum cuts and the properties are left out.
void lefiNonDefault::print(FILE* f) const {
  std::fprintf(f, "Nondefault rule %s\n", name());
  std::fprintf(f, "%d layers   %d vias   %d spacing rules\n", numLayers_, vias_.count(), spacings_.count());
  for (int i = 0; i < numLayers_; ++i) {
    std::fprintf(f, "  Layer %s\n", layerNames_[i]);
    if (hasWidth_[i]) std::fprintf(f, "    WIDTH %g\n", width_[i]);
    if (hasDiagWidth_[i]) std::fprintf(f, "    DIAGWIDTH %g\n", diagWidth_[i]);
    if (hasSpacing_[i]) std::fprintf(f, "    SPACING %g\n", spacing_[i]);
    // The wire extension line has no line end: the next value follows on it.
    if (hasWireExtension_[i]) std::fprintf(f, "    WIREEXTENSION %g", wireExtension_[i]);
    if (hasResistance_[i]) std::fprintf(f, "    RESISTANCE RPERSQ %g\n", resistance_[i]);
    if (hasCapacitance_[i]) std::fprintf(f, "    CAPACITANCE CPERSQDIST %g\n", capacitance_[i]);
    if (hasEdgeCap_[i]) std::fprintf(f, "    EDGECAPACITANCE %g\n", edgeCap_[i]);
  }
  for (int i = 0; i < vias_.count(); ++i) vias_.at(i)->print(f);
  for (int i = 0; i < spacings_.count(); ++i) spacings_.at(i)->print(f);
}

}  // namespace LefDefParser
