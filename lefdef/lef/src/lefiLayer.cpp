// The layer object's life cycle, name, type, single values, point lists,
// properties and debug print.
#include "lefiLayer.hpp"

#include "lefiLayerRecords.hpp"

namespace LefDefParser {

lefiLayer::lefiLayer() { Init(); }

lefiLayer::~lefiLayer() { Destroy(); }

// Allocates the buffers first and leaves the starting values to clear, so a new layer and a
// cleared one are in the same state.
void lefiLayer::Init() {
  name_.init(16);
  type_.init(16);
  layerType_.init(0);
  scratch_.init(0);
  for (PointList* list : {&currentPoints_, &capacitancePoints_, &resistancePoints_}) {
    list->first.allocate(2);
    list->second.allocate(2);
  }
  // The fold argument is 0, so property names and values keep the case they came with.
  props_.init(1, 0, lefMsgLayerPropertyIndex);
  clear();
}

// Empties the layer but keeps its buffers. Most single values are only flagged as absent, so the
// old number stays in the member and must not be read without its has check.
void lefiLayer::clear() {
  name_.reset();
  type_.reset();
  layerType_.reset();
  pitch_.kind = offset_.kind = diagPitch_.kind = 0;
  hasMask_ = hasDirection_ = hasCurrentDensity_ = hasDensityCheckWindow_ = 0;
// Expands to one reset for each value named in LEFI_LAYER_FLAGGED_VALUES, so a value added to that
// list is cleared here without further code.
#define LEFI_LAYER_VALUE_CLEAR(Name, getter) has##Name##_ = 0;
  LEFI_LAYER_FLAGGED_VALUES(LEFI_LAYER_VALUE_CLEAR)
#undef LEFI_LAYER_VALUE_CLEAR
  maxwidth_ = minwidth_ = -1;
  protrusionWidth1_ = protrusionLength_ = protrusionWidth2_ = -1;
  resPerCut_ = diagMinEdgeLength_ = maxFloatingArea_ = 0;
  // Both columns of a point list must be emptied together, since readers take the count from the
  // first.
  for (PointList* list : {&currentPoints_, &capacitancePoints_, &resistancePoints_}) {
    list->first.count = list->second.count = 0;
  }
  props_.clear();
  clearRules();
  clearTables();
}

// Releases the storage that clear keeps, including text buffers in unused rule slots.
void lefiLayer::Destroy() {
  clear();
  for (lefiTextField* text : {&name_, &type_, &layerType_, &scratch_}) text->release();
  for (PointList* list : {&currentPoints_, &capacitancePoints_, &resistancePoints_}) {
    list->first.release();
    list->second.release();
  }
  props_.release();
  destroyRules();
  destroyTables();
}

// Starts a new layer: everything set before is cleared, so this call must come first. After
// setType and then setName, the type is gone.
void lefiLayer::setName(const char* name) {
  clear();
  name_.setCase(name);
}

void lefiLayer::setType(const char* type) { type_.setCase(type); }

// Null takes the type away; a given text is stored without folding, unlike the one in setType.
void lefiLayer::setLayerType(const char* lef58Type) {
  if (lef58Type) {
    layerType_.set(lef58Type);
  } else {
    layerType_.reset();
  }
}

void lefiLayer::setMask(int mask) {
  mask_ = mask;
  hasMask_ = 1;
}

// Keeps the pointer and not a copy, so the text must outlive its use by this layer.
void lefiLayer::setDirection(const char* direction) {
  direction_ = direction;
  hasDirection_ = 1;
}

void lefiLayer::setCurrentDensity(double value) {
  currentDensity_ = value;
  hasCurrentDensity_ = 1;
}

void lefiLayer::setProtrusion(double width1, double length, double width2) {
  protrusionWidth1_ = width1;
  protrusionLength_ = length;
  protrusionWidth2_ = width2;
}

void lefiLayer::setDensityCheckWindow(double length, double width) {
  densityCheckWindowLength_ = length;
  densityCheckWindowWidth_ = width;
  hasDensityCheckWindow_ = 1;
}

// The two appends keep the columns equally long, which lets one count serve both.
void lefiLayer::appendPoint(PointList& list, double first, double second) {
  list.first.append(first);
  list.second.append(second);
}

void lefiLayer::setCurrentPoint(double first, double second) { appendPoint(currentPoints_, first, second); }

void lefiLayer::setCapacitancePoint(double first, double second) { appendPoint(capacitancePoints_, first, second); }

void lefiLayer::setResistancePoint(double first, double second) { appendPoint(resistancePoints_, first, second); }

namespace {

// Passes out the layer's own arrays without copying. The caller must not free them, and they may
// go stale when a point is added or the layer is destroyed.
void pointColumns(const lefiNumbers& first, const lefiNumbers& second, int* count, double** a, double** b) {
  *count = first.count;
  *a = first.values;
  *b = second.values;
}

}  // namespace

void lefiLayer::currentDensityArray(int* count, double** first, double** second) const {
  pointColumns(currentPoints_.first, currentPoints_.second, count, first, second);
}

void lefiLayer::capacitanceArray(int* count, double** first, double** second) const {
  pointColumns(capacitancePoints_.first, capacitancePoints_.second, count, first, second);
}

void lefiLayer::resistanceArray(int* count, double** first, double** second) const {
  pointColumns(resistancePoints_.first, resistancePoints_.second, count, first, second);
}

namespace {

// Prints the pairs on one line: points (1, 2) and (3, 4) with label resistance give "resistance
// PWL 1 2 3 4". An empty list prints nothing.
void printPoints(FILE* f, const char* label, const lefiNumbers& first, const lefiNumbers& second) {
  if (first.count == 0) return;
  std::fprintf(f, "  %s PWL", label);
  for (int i = 0; i < first.count; ++i) std::fprintf(f, " %g %g", first.values[i], second.values[i]);
  std::fprintf(f, "\n");
}

}  // namespace

// Writes a short debug summary that covers only some of what the layer stores.
void lefiLayer::print(FILE* f) const {
  std::fprintf(f, "Layer %s:\n", name());
  if (hasType()) std::fprintf(f, "  type %s\n", type());
  if (hasMask()) std::fprintf(f, "  mask %d\n", mask_);
  // Only the x part is printed, even when the pitch has a separate y value.
  if (hasPitch()) std::fprintf(f, "  pitch %g\n", pitch_.x);
  if (hasWireExtension()) std::fprintf(f, "  wireextension %g\n", wireExtension_);
  if (hasWidth()) std::fprintf(f, "  width %g\n", width_);
  if (hasArea()) std::fprintf(f, "  area %g\n", area_);
  for (int i = 0; i < spacings_.count; ++i) {
    const SpacingEntry& e = spacings_.values[i];
    std::fprintf(f, "  spacing %g\n", e.spacing);
    // The branches exclude each other: a RANGE hides a length threshold on the same entry, and
    // within a RANGE the use-length flag wins over INFLUENCE, which wins over the second range.
    if (e.hasRange) {
      std::fprintf(f, "  range %g %g\n", e.rangeMin, e.rangeMax);
      if (hasSpacingRangeUseLengthThreshold(i)) {
        std::fprintf(f, "    uselengththreshold\n");
      } else if (hasSpacingRangeInfluence(i)) {
        std::fprintf(f, "    influence %g\n", e.rangeInfluence);
        if (hasSpacingRangeInfluenceRange(i)) {
          std::fprintf(f, "      Range %g %g\n", e.rangeInfluenceMin, e.rangeInfluenceMax);
        }
      } else if (hasSpacingRangeRange(i)) {
        std::fprintf(f, "    range %g %g\n", e.rangeRangeMin, e.rangeRangeMax);
      }
    } else if (e.hasLengthThreshold) {
      std::fprintf(f, "  lengththreshold %g\n", e.lengthThreshold);
      if (hasSpacingLengthThresholdRange(i)) {
        std::fprintf(f, "  range %g %g\n", e.lengthRangeMin, e.lengthRangeMax);
      }
    }
  }
  if (hasDirection()) std::fprintf(f, "  direction %s\n", direction_);
  if (hasResistance()) std::fprintf(f, "  resistance %g\n", resistance_);
  printPoints(f, "resistance", resistancePoints_.first, resistancePoints_.second);
  if (hasCapacitance()) std::fprintf(f, "  capacitance %g\n", capacitance_);
  printPoints(f, "capacitance", capacitancePoints_.first, capacitancePoints_.second);
  if (hasHeight()) std::fprintf(f, "  height %g\n", height_);
  if (hasThickness()) std::fprintf(f, "  thickness %g\n", thickness_);
  if (hasShrinkage()) std::fprintf(f, "  shrinkage %g\n", shrinkage_);
  if (hasCapMultiplier()) std::fprintf(f, "  cap muptiplier %g\n", capMultiplier_);
  if (hasEdgeCap()) std::fprintf(f, "  edge cap %g\n", edgeCap_);
  if (hasCurrentDensityPoint()) std::fprintf(f, "  currentden %g\n", currentDensity_);
  // The point list prints independently of the single value above, so a layer can show both
  // currentden lines.
  printPoints(f, "currentden", currentPoints_.first, currentPoints_.second);
}

}  // namespace LefDefParser
