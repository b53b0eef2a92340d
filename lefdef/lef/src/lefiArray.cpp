/*
 * Collects what one ARRAY holds: its name, lists of site, track and gcell patterns, floor plans
 * and a table of default capacitances. Items arrive through the add calls, and a floor plan must
 * be opened before sites can be added to it. Columns such as minPins_ and caps_ are parallel
 * arrays under one count, so the same row of each belongs together. Clearing empties the object
 * for reuse, while destroying it also gives back its storage.
 */
#include "lefiArray.hpp"

#include "lefiStorage.hpp"

namespace LefDefParser {

// A floor plan gets its name with Init; until then it holds nothing.
lefiArrayFloorPlan::lefiArrayFloorPlan() = default;

lefiArrayFloorPlan::~lefiArrayFloorPlan() { Destroy(); }

void lefiArrayFloorPlan::Init(const char* name) {
  name_.init(0);
  name_.setCase(name);
  numPatterns_ = 0;
  lefiAllocateColumns(patternsAllocated_, 2, types_, patterns_);
}

void lefiArrayFloorPlan::Destroy() {
  // The plan owns both the type text and the pattern of each row; rows from numPatterns_ up were
  // not filled.
  for (int i = 0; i < numPatterns_; ++i) {
    lefFree(types_[i]);
    lefiUnmake(patterns_[i]);
  }
  numPatterns_ = 0;
  lefiFreeColumns(patternsAllocated_, types_, patterns_);
  name_.release();
}

// Takes over the pattern, which Destroy later unmakes, but keeps its own copy of type with the
// case unchanged.
void lefiArrayFloorPlan::addSitePattern(const char* type, lefiSitePattern* pattern) {
  lefiReserveRow(numPatterns_, patternsAllocated_, types_, patterns_);
  types_[numPatterns_] = lefiNewText(type, 0);
  patterns_[numPatterns_] = pattern;
  numPatterns_ += 1;
}

lefiArray::lefiArray() { Init(); }

lefiArray::~lefiArray() { Destroy(); }

void lefiArray::Init() {
  name_.init(16);
  sitePatterns_.init(2);
  canPlace_.init(2);
  cannotOccupy_.init(2);
  tracks_.init(2);
  gcells_.init(2);
  floorPlans_.init(2);
  hasDefaultCap_ = tableSize_ = numDefaultCaps_ = 0;
  lefiAllocateColumns(defaultCapsAllocated_, 4, minPins_, caps_);
}

void lefiArray::clear() {
  sitePatterns_.clear();
  canPlace_.clear();
  cannotOccupy_.clear();
  tracks_.clear();
  gcells_.clear();
  floorPlans_.clear();
  hasDefaultCap_ = tableSize_ = numDefaultCaps_ = 0;
}

void lefiArray::Destroy() {
  clear();
  name_.release();
  sitePatterns_.release();
  canPlace_.release();
  cannotOccupy_.release();
  tracks_.release();
  gcells_.release();
  floorPlans_.release();
  lefiFreeColumns(defaultCapsAllocated_, minPins_, caps_);
}

void lefiArray::setName(const char* name) { name_.setCase(name); }

void lefiArray::addSitePattern(lefiSitePattern* pattern) { sitePatterns_.add(pattern); }

void lefiArray::addCanPlace(lefiSitePattern* pattern) { canPlace_.add(pattern); }

void lefiArray::addCannotOccupy(lefiSitePattern* pattern) { cannotOccupy_.add(pattern); }

void lefiArray::addTrack(lefiTrackPattern* pattern) { tracks_.add(pattern); }

void lefiArray::addGcell(lefiGcellPattern* pattern) { gcells_.add(pattern); }

// Only records the size and marks the table as present; numDefaultCaps_ counts the rows really
// added.
void lefiArray::setTableSize(int size) {
  tableSize_ = size;
  hasDefaultCap_ = 1;
}

void lefiArray::addDefaultCap(int minPins, double capacitance) {
  lefiReserveRow(numDefaultCaps_, defaultCapsAllocated_, minPins_, caps_);
  minPins_[numDefaultCaps_] = minPins;
  caps_[numDefaultCaps_] = capacitance;
  numDefaultCaps_ += 1;
}

void lefiArray::addFloorPlan(const char* name) {
  lefiArrayFloorPlan* plan = lefiMake<lefiArrayFloorPlan>();
  plan->Init(name);
  floorPlans_.add(plan);
}

// The site goes to the plan added last, so addFloorPlan must have been called before.
void lefiArray::addSiteToFloorPlan(const char* type, lefiSitePattern* pattern) {
  floorPlans_.last()->addSitePattern(type, pattern);
}

void lefiArray::print(FILE* f) const { std::fprintf(f, "ARRAY %s\n", name()); }

}  // namespace LefDefParser
