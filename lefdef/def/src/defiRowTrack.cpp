// ROW, TRACKS and GCELLGRID statements.
#include "defiRowTrack.hpp"

#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// Holds the row, track and grid statements of a design, one object for each kind. In each, setup
// takes the leading part of the statement and overwrites what the previous one left. Rows and
// tracks get their repeat counts from a later setDo, while the grid takes everything in setup.
constexpr int kFirstTrackLayers = 8;
}  // namespace

defiRow::defiRow(defrData* data) : props_(data, defMsg::RowPropIndex, true), data_(data) { Init(); }

// Zeroes the position and the repeat numbers too, which clear leaves alone.
void defiRow::Init() {
  x_ = y_ = xNum_ = yNum_ = xStep_ = yStep_ = 0;
  orient_ = 0;
  clear();
}

void defiRow::clear() {
  props_.clear();
  hasDo_ = hasStep_ = 0;
}

void defiRow::Destroy() {
  clear();
  rowName_.release();
  siteName_.release();
  props_.release();
}

void defiRow::setup(const char* rowName, const char* siteName, double x, double y, int orient) {
  clear();
  rowName_.assignName(rowName, data_);
  siteName_.assignName(siteName, data_);
  x_ = x;
  y_ = y;
  // clear resets only the flags, so without this a row with no DO part would keep the numbers of
  // the row before it.
  xStep_ = yStep_ = xNum_ = yNum_ = 0;
  orient_ = orient;
}

void defiRow::setDo(double numX, double numY, double stepX, double stepY) {
  xNum_ = numX;
  yNum_ = numY;
  xStep_ = stepX;
  yStep_ = stepY;
  hasDo_ = 1;
}

void defiRow::print(FILE* f) const {
  std::fprintf(f, "Row '%s' '%s' %g,%g  orient %s\n", defiPrintable(name()), defiPrintable(macro()), x_, y_,
               orientStr());
  // Written whether or not setDo was called; a row without it shows zeros.
  std::fprintf(f, "  DO X %g STEP %g\n", xNum_, xStep_);
  std::fprintf(f, "  DO Y %g STEP %g\n", yNum_, yStep_);
}

// Starting and releasing are the same here: both leave no text, no layers and zero numbers.
void defiTrack::Init() { Destroy(); }

void defiTrack::Destroy() {
  direction_.release();
  layers_.release();
  start_ = count_ = step_ = 0;
  firstMask_ = sameMask_ = 0;
}

void defiTrack::setup(const char* direction) {
  direction_.assignName(direction, data_);
  // addLayer only appends, so the layers of the previous track must go here.
  layers_.clear();
  start_ = count_ = step_ = 0;
  firstMask_ = sameMask_ = 0;
}

void defiTrack::setDo(double start, double count, double step) {
  start_ = start;
  count_ = count;
  step_ = step;
}

void defiTrack::addLayer(const char* layer) { layers_.append(kFirstTrackLayers).assignName(layer, data_); }

// Both values stay 0 for a track without masks, as setup zeroes them.
void defiTrack::addMask(int mask, int sameMask) {
  firstMask_ = mask;
  sameMask_ = sameMask;
}

void defiTrack::print(FILE* f) const {
  std::fprintf(f, "Track '%s'\n", defiPrintable(macro()));
  std::fprintf(f, "  DO %g %g STEP %g\n", start_, count_, step_);
  std::fprintf(f, "  %d layers ", layers_.size());
  for (const defiText& layer : layers_) std::fprintf(f, " '%s'", layer.get());
  std::fputc('\n', f);
}

void defiGcellGrid::Init() {
  Destroy();
  start_ = count_ = 0;
  step_ = 0;
}

// Replaces all four fields, so nothing needs clearing between two statements.
void defiGcellGrid::setup(const char* direction, int start, int count, double step) {
  direction_.assignName(direction, data_);
  start_ = start;
  count_ = count;
  step_ = step;
}

void defiGcellGrid::print(FILE* f) const {
  std::fprintf(f, "GcellGrid '%s'\n", defiPrintable(macro()));
  // The step is shown with one decimal and at least five characters: 1.26 appears as "  1.3".
  std::fprintf(f, "  DO %d %d STEP %5.1f\n", start_, count_, step_);
}

}  // namespace LefDefParser
