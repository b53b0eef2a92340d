// One COMPONENTS entry and the layer list of COMPONENTMASKSHIFT.
#include "defiComponent.hpp"

#include <algorithm>
#include <cstring>

#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// These are the sizes passed to append, which uses them when a list has no room yet.
constexpr int kFirstNets = 16;
constexpr int kFirstRegionBoxes = 1;
constexpr int kFirstMaskShifts = 8;
constexpr int kFirstMaskShiftLayers = 16;
}  // namespace

defiComponent::defiComponent(defrData* data) : props_(data, defMsg::ComponentPropIndex, true), data_(data) { Init(); }

void defiComponent::Init() {
  // Only these seven texts get room up front. The source, generate and macro texts get theirs when
  // they are first set.
  for (defiText* text : {&id_, &name_, &regionName_, &eeq_, &foreignName_, &minLayer_, &maxLayer_}) text->reserve(16);
  // The placement and foreign coordinates are zeroed only here. clear() leaves them as they are,
  // so between components they can still hold old numbers.
  placeX_ = placeY_ = placeOrient_ = 0;
  foreignX_ = foreignY_ = 0;
  clear();
}

void defiComponent::clear() {
  // source_, generateName_ and macroName_ are not emptied. Their given flags drop to 0 below, so
  // read those texts only when the flag is set.
  for (defiText* text : {&id_, &name_, &regionName_, &foreignName_, &eeq_, &minLayer_, &maxLayer_}) text->clear();
  placeStatus_ = foreignOrient_ = weight_ = routeHaloDist_ = 0;
  haloLeft_ = haloBottom_ = haloRight_ = haloTop_ = 0;
  regionNameGiven_ = foreignNameGiven_ = foreignLocationGiven_ = eeqGiven_ = weightGiven_ = generateGiven_ = 0;
  haloGiven_ = haloSoftGiven_ = 0;
  maskShift_.clear();
  sourceGiven_ = 0;
  nets_.clear();
  props_.clear();
  regionBoxes_.clear();
}

void defiComponent::Destroy() {
  clear();
  // Unlike clear(), this list also has to name the source, generate and macro texts, since their
  // buffers must be given back too.
  for (defiText* text : {&id_, &name_, &regionName_, &eeq_, &source_, &foreignName_, &generateName_, &macroName_,
                         &minLayer_, &maxLayer_})
    text->release();
  nets_.release();
  maskShift_.release();
  props_.release();
  regionBoxes_.release();
}

// Starts a new component: everything gathered for the previous one is dropped first, so this must
// come before the other setters. changeIdAndName alone renames and keeps the rest.
void defiComponent::IdAndName(const char* id, const char* name) {
  clear();
  changeIdAndName(id, name);
}

void defiComponent::changeIdAndName(const char* id, const char* name) {
  id_.assignName(id, data_);
  name_.assignName(name, data_);
}

void defiComponent::addNet(const char* net) { nets_.append(kFirstNets).assignName(net, data_); }

// The status is not touched here, and print shows this location only when placeStatus_ is 2, 3 or
// 4.
void defiComponent::setPlacementLocation(int x, int y, int orient) {
  placeX_ = x;
  placeY_ = y;
  placeOrient_ = orient;
}

void defiComponent::setRegionName(const char* name) {
  regionName_.assignName(name, data_);
  regionNameGiven_ = 1;
}

// Each call adds another box, so one component can have several; clear() empties the list.
void defiComponent::setRegionBounds(int xl, int yl, int xh, int yh) {
  regionBoxes_.append(xl, yl, xh, yh, kFirstRegionBoxes);
}

void defiComponent::setEEQ(const char* name) {
  eeq_.assignName(name, data_);
  eeqGiven_ = 1;
}

void defiComponent::setGenerate(const char* genName, const char* macroName) {
  generateName_.assignName(genName, data_);
  macroName_.assignName(macroName, data_);
  generateGiven_ = 1;
}

void defiComponent::setSource(const char* word) {
  source_.assignName(word, data_);
  sourceGiven_ = 1;
}

void defiComponent::setWeight(int weight) {
  weight_ = weight;
  weightGiven_ = 1;
}

void defiComponent::setMaskShift(const char* digits) {
  maskShift_.clear();
  if (!digits) return;
  // The digits are stored from last to first, so index 0 is the rightmost one: "120" becomes 0, 2,
  // 1. A character that is not a digit is stored as 0, which keeps the positions of the others. An
  // empty string leaves the list empty.
  for (const char* p = digits + std::strlen(digits); p != digits;) {
    char c = *--p;
    maskShift_.append(kFirstMaskShifts) = c >= '0' && c <= '9' ? c - '0' : 0;
  }
}

void defiComponent::setHalo(int left, int bottom, int right, int top) {
  haloGiven_ = 1;
  haloLeft_ = left;
  haloBottom_ = bottom;
  haloRight_ = right;
  haloTop_ = top;
}

// No given flag is set here; clear() puts the distance back to 0 and empties both layer names.
void defiComponent::setRouteHalo(int dist, const char* minLayer, const char* maxLayer) {
  routeHaloDist_ = dist;
  minLayer_.assignName(minLayer, data_);
  maxLayer_.assignName(maxLayer, data_);
}

void defiComponent::setForeignName(const char* name) {
  // A second name is reported but still replaces the first one.
  if (foreignNameGiven_) defiReport(data_, defMsg::ComponentForeignTwice);
  foreignName_.assignName(name, data_);
  foreignNameGiven_ = 1;
}

void defiComponent::setForeignLocation(int x, int y, int orient) {
  foreignX_ = x;
  foreignY_ = y;
  foreignOrient_ = orient;
  foreignLocationGiven_ = 1;
}

void defiComponent::reverseNetOrder() {
  // Swaps from both ends towards the middle, so an odd list keeps its middle net. With no nets j
  // starts at -1 and nothing happens.
  for (int i = 0, j = nets_.size() - 1; i < j; ++i, --j) std::swap(nets_[i], nets_[j]);
}

// A bad index is reported and gives 0, which is also a possible stored value, so callers should
// stay below the list size.
int defiComponent::maskShift(int i) const {
  return defiIndexValid(data_, defMsg::ComponentMaskShiftIndex, i, maskShift_.size()) ? maskShift_[i] : 0;
}

// All four pointers are written without a check and must not be null.
void defiComponent::haloEdges(int* left, int* bottom, int* right, int* top) const {
  *left = haloLeft_;
  *bottom = haloBottom_;
  *right = haloRight_;
  *top = haloTop_;
}

// Null stands for an orientation outside 0 to 7, so the result needs a check before it is printed.
const char* defiComponent::foreignOri() const {
  return foreignOrient_ >= 0 && foreignOrient_ < 8 ? defiOrientStr(foreignOrient_) : nullptr;
}

void defiComponent::print(FILE* f) const {
  std::fprintf(f, "Component id '%s' name '%s'", defiPrintable(id()), defiPrintable(name()));
  // The table is indexed by the status itself; the two null entries fill places 0 and 1, which the
  // range test below keeps from being used.
  static constexpr const char* placements[] = {nullptr, nullptr, " Placed", " Fixed", " Cover"};
  if (placeStatus_ >= 2 && placeStatus_ <= 4)
    std::fprintf(f, "%s at %d,%d orient %s", placements[placeStatus_], placeX_, placeY_, placementOrientStr());
  std::fputc('\n', f);
  if (generateGiven_) std::fprintf(f, "  generate %s %s\n", generateName(), macroName());
  if (weightGiven_) std::fprintf(f, "  weight %d\n", weight_);
  if (maskShift_.size()) {
    std::fputs("  maskShift ", f);
    for (int value : maskShift_) std::fprintf(f, " %d", value);
    std::fputc('\n', f);
  }
  if (sourceGiven_) std::fprintf(f, "  source '%s'\n", source());
  if (eeqGiven_) std::fprintf(f, "  EEQ '%s'\n", EEQ());
  if (regionNameGiven_) std::fprintf(f, "  Region '%s'\n", regionName());
  for (int i = 0; i < regionBoxes_.size(); ++i)
    std::fprintf(f, "  Region bounds %d,%d %d,%d\n", regionBoxes_.xl()[i], regionBoxes_.yl()[i], regionBoxes_.xh()[i],
                 regionBoxes_.yh()[i]);
  if (nets_.size()) {
    std::fputs(" Net connections:\n", f);
    for (const defiText& net : nets_) std::fprintf(f, "  '%s'\n", net.get());
  }
}

void defiComponentMaskShiftLayer::Init() { layers_.clear(); }

// After Destroy the list has no room: the first layer makes room for 16 again.
void defiComponentMaskShiftLayer::addMaskShiftLayer(const char* layer) {
  layers_.append(kFirstMaskShiftLayers).assignName(layer, data_);
}

}  // namespace LefDefParser
