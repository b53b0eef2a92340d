// Data object of ARRAY statements: the patterns it owns, its floor plans and
// its DEFAULTCAP table.
#pragma once

#include <cstdio>

#include "lefiSite.hpp"
#include "lefiBuffers.hpp"

namespace LefDefParser {

// One FLOORPLAN of an ARRAY: (CANPLACE or CANNOTOCCUPY, site pattern) entries.
class lefiArrayFloorPlan {
 public:
  lefiArrayFloorPlan();
  ~lefiArrayFloorPlan();
  // A memberwise copy would give two objects the same type words and patterns, and both would
  // release them, so copying is ruled out.
  lefiArrayFloorPlan(const lefiArrayFloorPlan&) = delete;
  lefiArrayFloorPlan& operator=(const lefiArrayFloorPlan&) = delete;

  void Init(const char* name);
  void Destroy();
  // Takes the pattern over; the type word is copied as given.
  void addSitePattern(const char* type, lefiSitePattern* pattern);

  // Gives the empty text, not null, while the field has no buffer. The pointer goes stale once a
  // longer name replaces the buffer.
  const char* name() const { return name_.text(); }
  int numPatterns() const { return numPatterns_; }
  // Unchecked: 0 <= index < numPatterns().
  const char* typ(int index) const { return types_[index]; }
  lefiSitePattern* pattern(int index) const { return patterns_[index]; }

 private:
  lefiTextField name_;
  // Entries in use. types_ and patterns_ run in parallel: one index picks the type word and the
  // pattern of the same entry.
  int numPatterns_ = 0;
  int patternsAllocated_ = 0;
  char** types_ = nullptr;
  lefiSitePattern** patterns_ = nullptr;
};

class lefiArray {
 public:
  lefiArray();
  ~lefiArray();
  lefiArray(const lefiArray&) = delete;
  lefiArray& operator=(const lefiArray&) = delete;

  void Init();
  void clear();
  void Destroy();

  void setName(const char* name);
  // Each takes the pattern over.
  void addSitePattern(lefiSitePattern* pattern);
  // Hand a pattern to one list only, and make it with lefiMake: each list releases its items with
  // lefiUnmake, so a pointer held by two lists would be released twice.
  void addCanPlace(lefiSitePattern* pattern);
  void addCannotOccupy(lefiSitePattern* pattern);
  void addTrack(lefiTrackPattern* pattern);
  void addGcell(lefiGcellPattern* pattern);
  void setTableSize(int size);
  void addDefaultCap(int minPins, double capacitance);
  void addFloorPlan(const char* name);
  // Adds to the last floor plan (one must have been added).
  void addSiteToFloorPlan(const char* type, lefiSitePattern* pattern);

  // Lists, unchecked: 0 <= index < count.
  const char* name() const { return name_.text(); }
  int numSitePattern() const { return sitePatterns_.count(); }
  // The list still owns the returned pattern, so callers must not free it or keep it past the
  // list's clearing.
  lefiSitePattern* sitePattern(int index) const { return sitePatterns_.at(index); }
  int numCanPlace() const { return canPlace_.count(); }
  lefiSitePattern* canPlace(int index) const { return canPlace_.at(index); }
  int numCannotOccupy() const { return cannotOccupy_.count(); }
  lefiSitePattern* cannotOccupy(int index) const { return cannotOccupy_.at(index); }
  int numTrack() const { return tracks_.count(); }
  lefiTrackPattern* track(int index) const { return tracks_.at(index); }
  int numGcell() const { return gcells_.count(); }
  lefiGcellPattern* gcell(int index) const { return gcells_.at(index); }
  int hasDefaultCap() const { return hasDefaultCap_; }
  int tableSize() const { return tableSize_; }
  int numDefaultCaps() const { return numDefaultCaps_; }
  int defaultCapsCapacity() const { return defaultCapsAllocated_; }
  // The valid range is 0 <= index < numDefaultCaps(); the capacity counts room, not filled
  // entries. The same index in defaultCap() gives the capacitance for this pin count.
  int defaultCapMinPins(int index) const { return minPins_[index]; }
  double defaultCap(int index) const { return caps_[index]; }
  int numFloorPlans() const { return floorPlans_.count(); }
  const char* floorPlanName(int index) const { return floorPlans_.at(index)->name(); }
  // With two sites added after a first addFloorPlan and one after a second, numSites(0) is 2 and
  // numSites(1) is 1; j in siteType and site must stay below that number.
  int numSites(int index) const { return floorPlans_.at(index)->numPatterns(); }
  const char* siteType(int index, int j) const { return floorPlans_.at(index)->typ(j); }
  lefiSitePattern* site(int index, int j) const { return floorPlans_.at(index)->pattern(j); }

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  lefiOwnedList<lefiSitePattern> sitePatterns_;
  lefiOwnedList<lefiSitePattern> canPlace_;
  lefiOwnedList<lefiSitePattern> cannotOccupy_;
  lefiOwnedList<lefiTrackPattern> tracks_;
  lefiOwnedList<lefiGcellPattern> gcells_;
  int hasDefaultCap_ = 0;
  int tableSize_ = 0;
  int numDefaultCaps_ = 0;
  int defaultCapsAllocated_ = 0;
  int* minPins_ = nullptr;
  double* caps_ = nullptr;
  // Ownership has two levels: releasing a floor plan runs its destructor, and the patterns it took
  // over go with it.
  lefiOwnedList<lefiArrayFloorPlan> floorPlans_;
};

}  // namespace LefDefParser
