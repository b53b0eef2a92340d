/*
 * Holds site definitions and the patterns that place sites, tracks and grid lines, and prints them
 * as text. A site is started by setName(), which wipes what the previous site left, and is then
 * filled by the other setters. Optional parts carry a flag, a bit or a sentinel that tells whether
 * they were given. The row pattern and layer lists own their texts, so the texts are freed before
 * the count is cleared or the arrays go.
 */
#include "lefiSite.hpp"

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

lefiSite::lefiSite() { Init(); }

lefiSite::~lefiSite() { Destroy(); }

// The row pattern columns start with no arrays; the first addRowPattern() gives them room for 2
// rows.
void lefiSite::Init() {
  name_.init(16);
  siteClass_.init(0);
  hasClass_ = hasSize_ = symmetry_ = 0;
  sizeX_ = sizeY_ = 0;
  numRowPattern_ = 0;
  lefiAllocateColumns(rowPatternAllocated_, 0, siteNames_, siteOrients_);
}

void lefiSite::Destroy() {
  // The texts go first, because reaching them needs both the array and the count that the next
  // lines give up.
  lefiFreeTexts(siteNames_, numRowPattern_);
  numRowPattern_ = 0;
  lefiFreeColumns(rowPatternAllocated_, siteNames_, siteOrients_);
  name_.release();
  siteClass_.release();
}

// Begins a new site, so it must come before the other setters. The row pattern arrays stay
// allocated for reuse, and the old sizes stay in place but are hidden by hasSize_.
void lefiSite::setName(const char* name) {
  name_.setCase(name);
  hasClass_ = 0;
  siteClass_.reset();
  hasSize_ = 0;
  symmetry_ = 0;
  lefiFreeTexts(siteNames_, numRowPattern_);
  numRowPattern_ = 0;
}

void lefiSite::setClass(const char* word) {
  siteClass_.set(word);
  hasClass_ = 1;
}

void lefiSite::setSize(double x, double y) {
  sizeX_ = x;
  sizeY_ = y;
  hasSize_ = 1;
}

// Symmetries are bits of one field, so calls combine in any order: X with R90 gives 1 | 4 = 5.
void lefiSite::setXSymmetry() { symmetry_ |= 1; }

void lefiSite::setYSymmetry() { symmetry_ |= 2; }

void lefiSite::set90Symmetry() { symmetry_ |= 4; }

// The site name is copied with its case as given, unlike the site's own name. Name and orientation
// share one row index, so the count goes up after both are written.
void lefiSite::addRowPattern(const char* siteName, int orient) {
  lefiReserveRow(numRowPattern_, rowPatternAllocated_, siteNames_, siteOrients_);
  siteNames_[numRowPattern_] = lefiNewText(siteName, 0);
  siteOrients_[numRowPattern_] = orient;
  numRowPattern_ += 1;
}

void lefiSite::print(FILE* f) const {
  std::fprintf(f, "SITE %s", name());
  if (hasClass_) std::fprintf(f, " CLASS %s", siteClass());
  if (hasSize_) std::fprintf(f, " SIZE %g %g", sizeX_, sizeY_);
  if (hasXSymmetry()) std::fprintf(f, " SYMMETRY X");
  if (hasYSymmetry()) std::fprintf(f, " SYMMETRY Y");
  if (has90Symmetry()) std::fprintf(f, " SYMMETRY R90");
  std::fprintf(f, "\n");
}

lefiSitePattern::lefiSitePattern() { Init(); }

lefiSitePattern::~lefiSitePattern() { Destroy(); }

void lefiSitePattern::Init() {
  name_.init(16);
  orient_ = 0;
  x_ = y_ = 0;
  // -1 marks a step value as not given; hasStepPattern() tests for exactly this value.
  xStart_ = yStart_ = xStep_ = yStep_ = -1;
}

void lefiSitePattern::Destroy() { name_.release(); }

void lefiSitePattern::set(const char* name, double x, double y, int orient, double xStart, double yStart, double xStep,
                          double yStep) {
  name_.setCase(name);
  x_ = x;
  y_ = y;
  orient_ = orient;
  xStart_ = xStart;
  yStart_ = yStart;
  xStep_ = xStep;
  yStep_ = yStep;
}

// One value other than -1 is enough: starts of 0,0 with steps of -1,-1 still count as a step
// pattern.
int lefiSitePattern::hasStepPattern() const {
  return xStart_ != -1 || yStart_ != -1 || xStep_ != -1 || yStep_ != -1 ? 1 : 0;
}

void lefiSitePattern::print(FILE* f) const {
  std::fprintf(f, "  SITE Pattern %s  %g,%g %s\n", name(), x_, y_, orientStr());
  std::fprintf(f, "    %g,%g step %g,%g\n", xStart_, yStart_, xStep_, yStep_);
}

lefiTrackPattern::lefiTrackPattern() { Init(); }

lefiTrackPattern::~lefiTrackPattern() { Destroy(); }

void lefiTrackPattern::Init() {
  name_.init(16);
  start_ = space_ = 0;
  numTracks_ = 0;
  numLayers_ = 0;
  lefiAllocateColumns(layersAllocated_, 2, layerNames_);
}

// Frees the layer names but keeps the pointer array, so the next pattern can refill it without a
// new allocation.
void lefiTrackPattern::clear() {
  lefiFreeTexts(layerNames_, numLayers_);
  numLayers_ = 0;
}

void lefiTrackPattern::Destroy() {
  name_.release();
  clear();
  start_ = space_ = 0;
  numTracks_ = 0;
  lefiFreeColumns(layersAllocated_, layerNames_);
}

// Leaves the layer list as it is; clear() is the step that empties it.
void lefiTrackPattern::set(const char* name, double start, int numTracks, double space) {
  name_.setCase(name);
  start_ = start;
  numTracks_ = numTracks;
  space_ = space;
}

// Stores an owned copy passed through CASE. The third layer is the first to outgrow the 2 places
// from Init().
void lefiTrackPattern::addLayer(const char* name) {
  lefiReserveRow(numLayers_, layersAllocated_, layerNames_);
  layerNames_[numLayers_] = lefiNewText(name, 1);
  numLayers_ += 1;
}

// The text stays owned by the pattern and is gone after clear(); a bad index is reported and gives
// null.
const char* lefiTrackPattern::layerName(int index) const {
  return lefiIndexOk(lefMsgTrackPatternIndex, index, numLayers_) ? layerNames_[index] : nullptr;
}

void lefiTrackPattern::print(FILE* f) const {
  std::fprintf(f, "  TRACK Pattern %s  %g DO %d STEP %g\n", name(), start_, numTracks_, space_);
  if (numLayers_ == 0) return;
  std::fprintf(f, "    LAYER ");
  for (int i = 0; i < numLayers_; ++i) std::fprintf(f, "%s ", layerNames_[i]);
  std::fprintf(f, "\n");
}

lefiGcellPattern::lefiGcellPattern() { Init(); }

lefiGcellPattern::~lefiGcellPattern() { Destroy(); }

void lefiGcellPattern::Init() {
  name_.init(16);
  start_ = space_ = 0;
  numCRs_ = 0;
}

void lefiGcellPattern::Destroy() {
  name_.release();
  start_ = space_ = 0;
  numCRs_ = 0;
}

void lefiGcellPattern::set(const char* name, double start, int numCRs, double space) {
  name_.setCase(name);
  start_ = start;
  numCRs_ = numCRs;
  space_ = space;
}

void lefiGcellPattern::print(FILE* f) const {
  // The grid prints with the track wording.
  std::fprintf(f, "  TRACK Pattern %s  %g DO %d STEP %g\n", name(), start_, numCRs_, space_);
}

}  // namespace LefDefParser
