// Data objects of SITE statements and of the repeat patterns written inside
// MACRO and ARRAY statements. Patterns are made on the reader's heap, one per
// occurrence, and owned by the macro or array object they are handed to.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"

namespace LefDefParser {

class lefiSite {
 public:
  lefiSite();
  ~lefiSite();
  lefiSite(const lefiSite&) = delete;
  lefiSite& operator=(const lefiSite&) = delete;

  void Init();
  void Destroy();

  // Starts a SITE statement: stores the name and empties everything else.
  void setName(const char* name);
  void setClass(const char* word);
  void setSize(double x, double y);
  void setXSymmetry();
  void setYSymmetry();
  void set90Symmetry();
  void addRowPattern(const char* siteName, int orient);

  const char* name() const { return name_.text(); }
  int hasClass() const { return hasClass_; }
  const char* siteClass() const { return siteClass_.text(); }
  int hasSize() const { return hasSize_; }
  double sizeX() const { return sizeX_; }
  double sizeY() const { return sizeY_; }
  int hasXSymmetry() const { return symmetry_ & 1 ? 1 : 0; }
  int hasYSymmetry() const { return symmetry_ & 2 ? 1 : 0; }
  int has90Symmetry() const { return symmetry_ & 4 ? 1 : 0; }
  int hasRowPattern() const { return numRowPattern_ ? 1 : 0; }
  // Row-pattern entries, unchecked: 0 <= index < numSites().
  int numSites() const { return numRowPattern_; }
  const char* siteName(int index) const { return siteNames_[index]; }
  int siteOrient(int index) const { return siteOrients_[index]; }
  const char* siteOrientStr(int index) const { return lefiOrientStr(siteOrients_[index]); }
  int rowPatternCapacity() const { return rowPatternAllocated_; }

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  int hasClass_ = 0;
  lefiTextField siteClass_;
  double sizeX_ = 0;
  double sizeY_ = 0;
  int hasSize_ = 0;
  int symmetry_ = 0;
  int numRowPattern_ = 0;
  int rowPatternAllocated_ = 0;
  char** siteNames_ = nullptr;
  int* siteOrients_ = nullptr;
};

// One placement of a site, with an optional DO ... BY ... STEP repetition
// (-1 in all four values when the pattern has none).
class lefiSitePattern {
 public:
  lefiSitePattern();
  ~lefiSitePattern();
  lefiSitePattern(const lefiSitePattern&) = delete;
  lefiSitePattern& operator=(const lefiSitePattern&) = delete;

  void Init();
  void Destroy();
  void set(const char* name, double x, double y, int orient, double xStart, double yStart, double xStep, double yStep);

  const char* name() const { return name_.text(); }
  int orient() const { return orient_; }
  const char* orientStr() const { return lefiOrientStr(orient_); }
  double x() const { return x_; }
  double y() const { return y_; }
  double xStart() const { return xStart_; }
  double yStart() const { return yStart_; }
  double xStep() const { return xStep_; }
  double yStep() const { return yStep_; }
  int hasStepPattern() const;

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  int orient_ = 0;
  double x_ = 0;
  double y_ = 0;
  double xStart_ = 0;
  double yStart_ = 0;
  double xStep_ = 0;
  double yStep_ = 0;
};

// One TRACKS pattern of an ARRAY: direction word "X" or "Y", start, count,
// spacing and the layers it applies to.
class lefiTrackPattern {
 public:
  lefiTrackPattern();
  ~lefiTrackPattern();
  lefiTrackPattern(const lefiTrackPattern&) = delete;
  lefiTrackPattern& operator=(const lefiTrackPattern&) = delete;

  void Init();
  void clear();
  void Destroy();
  void set(const char* name, double start, int numTracks, double space);
  void addLayer(const char* name);

  const char* name() const { return name_.text(); }
  double start() const { return start_; }
  int numTracks() const { return numTracks_; }
  double space() const { return space_; }
  int numLayers() const { return numLayers_; }
  const char* layerName(int index) const;  // checked, message 1377

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  double start_ = 0;
  int numTracks_ = 0;
  double space_ = 0;
  int numLayers_ = 0;
  int layersAllocated_ = 0;
  char** layerNames_ = nullptr;
};

// One GCELLGRID pattern of an ARRAY.
class lefiGcellPattern {
 public:
  lefiGcellPattern();
  ~lefiGcellPattern();
  lefiGcellPattern(const lefiGcellPattern&) = delete;
  lefiGcellPattern& operator=(const lefiGcellPattern&) = delete;

  void Init();
  void Destroy();
  void set(const char* name, double start, int numCRs, double space);

  const char* name() const { return name_.text(); }
  double start() const { return start_; }
  int numCRs() const { return numCRs_; }
  double space() const { return space_; }

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  double start_ = 0;
  int numCRs_ = 0;
  double space_ = 0;
};

}  // namespace LefDefParser
