// One NONDEFAULTRULES rule.
#include "defiNonDefault.hpp"

#include "defiReport.hpp"
#include "lefdefNumber.h"

namespace LefDefParser {

namespace {
// Builds one non-default rule piece by piece: setName, then addLayer followed by the setters for
// that layer, with vias, via rules and minimum cuts each appended to a list of their own. The
// layer setters work on the layer appended last, so addLayer has to come first. Optional layer
// values carry a flag beside the number, which is how print tells a given zero from a value never
// given.
constexpr int kFirstEntries = 2;
}  // namespace

defiNonDefault::defiNonDefault(defrData* data) : props_(data, defMsg::NonDefaultPropIndex, false), data_(data) {}

void defiNonDefault::clear() {
  // The text in name_ stays; only its flag is dropped.
  nameGiven_ = 0;
  hardSpacing_ = 0;
  layers_.clear();
  vias_.clear();
  viaRules_.clear();
  minCuts_.clear();
  props_.clear();
}

void defiNonDefault::Destroy() {
  clear();
  name_.release();
  layers_.release();
  vias_.release();
  viaRules_.release();
  minCuts_.release();
  props_.release();
}

// Does not clear the rule before it: layers, vias and properties pile up unless clear runs between
// two rules.
void defiNonDefault::setName(const char* name) {
  name_.assignName(name, data_);
  nameGiven_ = 1;
}

void defiNonDefault::addLayer(const char* name) {
  Layer& l = layers_.append(kFirstEntries);
  l.name.assignName(name, data_);
  // A layer with no further setters therefore reads 0 everywhere, and its dump has a WIDTH line
  // only.
  l.width = l.diagWidth = l.spacing = l.wireExt = 0;
  l.hasDiagWidth = l.hasSpacing = l.hasWireExt = 0;
}

// Without a layer this does nothing. Width has no flag of its own, so print writes WIDTH for every
// layer, as 0 if none was given.
void defiNonDefault::addWidth(double width) {
  if (Layer* l = layers_.last()) l->width = width;
}

void defiNonDefault::addDiagWidth(double width) {
  if (Layer* l = layers_.last()) {
    l->diagWidth = width;
    l->hasDiagWidth = 1;
  }
}

void defiNonDefault::addSpacing(double spacing) {
  if (Layer* l = layers_.last()) {
    l->spacing = spacing;
    l->hasSpacing = 1;
  }
}

void defiNonDefault::addWireExt(double extension) {
  if (Layer* l = layers_.last()) {
    l->wireExt = extension;
    l->hasWireExt = 1;
  }
}

void defiNonDefault::addVia(const char* name) { vias_.append(kFirstEntries).assignName(name, data_); }

void defiNonDefault::addViaRule(const char* name) { viaRules_.append(kFirstEntries).assignName(name, data_); }

void defiNonDefault::addMinCuts(const char* cutLayer, int numCuts) {
  MinCuts& m = minCuts_.append(kFirstEntries);
  m.cutLayer.assignName(cutLayer, data_);
  m.numCuts = numCuts;
}

// A failed check also reports a message: with 2 layers, index 2 is reported and gives false.
bool defiNonDefault::validLayer(int i) const {
  return defiIndexValid(data_, defMsg::NonDefaultLayerIndex, i, layers_.size());
}

// A plain cast of a double outside the int range is undefined in C++, hence the conversion helper
// in these four getters.
int defiNonDefault::layerWidthVal(int i) const { return saturatingInt(layerWidth(i)); }
int defiNonDefault::layerDiagWidthVal(int i) const { return saturatingInt(layerDiagWidth(i)); }
int defiNonDefault::layerSpacingVal(int i) const { return saturatingInt(layerSpacing(i)); }
int defiNonDefault::layerWireExtVal(int i) const { return saturatingInt(layerWireExt(i)); }

// The name lookups below check against the count of their own list but share the layer index
// message. A bad index is reported and gives nullptr.
const char* defiNonDefault::viaName(int i) const {
  return defiIndexValid(data_, defMsg::NonDefaultLayerIndex, i, vias_.size()) ? vias_[i].get() : nullptr;
}

const char* defiNonDefault::viaRuleName(int i) const {
  return defiIndexValid(data_, defMsg::NonDefaultLayerIndex, i, viaRules_.size()) ? viaRules_[i].get() : nullptr;
}

const char* defiNonDefault::cutLayerName(int i) const {
  return defiIndexValid(data_, defMsg::NonDefaultLayerIndex, i, minCuts_.size()) ? minCuts_[i].cutLayer.get() : nullptr;
}

// A bad index gives 0, which the caller cannot tell from a stored 0 by the result alone.
int defiNonDefault::numCuts(int i) const {
  return defiIndexValid(data_, defMsg::NonDefaultLayerIndex, i, minCuts_.size()) ? minCuts_[i].numCuts : 0;
}

void defiNonDefault::print(FILE* f) const {
  std::fprintf(f, "nondefaultrule %s\n", defiPrintable(name()));
  std::fprintf(f, "%d layers   %d vias   %d viarules   %d mincuts\n", layers_.size(), vias_.size(), viaRules_.size(),
               minCuts_.size());
  for (const Layer& l : layers_) {
    std::fprintf(f, "  Layer %s\n", l.name.get());
    std::fprintf(f, "    WIDTH %g\n", l.width);
    if (l.hasDiagWidth) std::fprintf(f, "    DIAGWIDTH %g\n", l.diagWidth);
    if (l.hasSpacing) std::fprintf(f, "    SPACING %g\n", l.spacing);
    if (l.hasWireExt) std::fprintf(f, "    WIREEXT %g\n", l.wireExt);
  }
  for (const defiText& via : vias_) std::fprintf(f, "    VIA %s\n", via.get());
  for (const defiText& rule : viaRules_) std::fprintf(f, "    VIARULE %s\n", rule.get());
  for (const MinCuts& m : minCuts_) std::fprintf(f, "    MINCUTS %s %d\n", m.cutLayer.get(), m.numCuts);
}

}  // namespace LefDefParser
