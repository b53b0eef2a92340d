// CANPLACE/CANNOTOCCUPY sites, the DIEAREA box and DEFAULTCAP entries.
#include "defiSite.hpp"

#include <cstring>

#include "defiMisc.hpp"

namespace LefDefParser {

// Holds one site row and a box with its point list, filled by setters and dumped by print. The
// site owns a name buffer that grows on demand; setName starts a new site, so the orientation and
// DO values have to be set after it.
defiSite::defiSite(defrData* data) : defData_(data) { Init(); }
defiSite::~defiSite() { Destroy(); }

void defiSite::Init() {
  if (!siteName_) {
    nameSize_ = 32;
    siteName_ = new char[nameSize_];
  }
  x_orig_ = y_orig_ = 0;
  clear();
}

void defiSite::Destroy() {
  delete[] siteName_;
  siteName_ = nullptr;
  nameSize_ = 0;
}

// The origin is left as it was: Init zeroes it and setLocation replaces it.
void defiSite::clear() {
  if (siteName_) siteName_[0] = '\0';
  x_step_ = y_step_ = x_num_ = y_num_ = 0;
  orient_ = 0;
}

void defiSite::setName(const char* name) {
  clear();
  const char* text = DEFCASE(name, defData_);
  int n = static_cast<int>(std::strlen(text));
  // The needed size includes the ending zero: 31 characters fit the first 32 bytes, 32 characters
  // need a new buffer of 33.
  if (nameSize_ < n + 1) {
    delete[] siteName_;
    siteName_ = new char[n + 1];
    nameSize_ = n + 1;
  }
  std::memcpy(siteName_, text, n + 1);
}

void defiSite::setLocation(double x, double y) {
  x_orig_ = x;
  y_orig_ = y;
}

void defiSite::setOrient(int orient) { orient_ = orient; }

void defiSite::setDo(double xCount, double yCount, double xStep, double yStep) {
  x_num_ = xCount;
  y_num_ = yCount;
  x_step_ = xStep;
  y_step_ = yStep;
}

void defiSite::print(FILE* f) const {
  std::fprintf(f, "Site '%s' %s\n", siteName_ ? siteName_ : "", orientStr());
  std::fprintf(f, "  DO X %g %g BY %g\n", x_orig_, x_num_, x_step_);
  std::fprintf(f, "  DO Y %g %g BY %g\n", y_orig_, y_num_, y_step_);
}

defiBox::~defiBox() { Destroy(); }

void defiBox::Init() {
  Destroy();
  xl_ = yl_ = xh_ = yh_ = 0;
}

void defiBox::Destroy() {
  if (points_) {
    delete[] points_->x;
    delete[] points_->y;
    delete points_;
    points_ = nullptr;
  }
}

void defiBox::addPoint(defiGeometries* geometries) {
  int n = geometries->numPoints();
  auto* list = new defiPointList;
  list->numPoints = n;
  list->x = new int[n];
  list->y = new int[n];
  for (int i = 0; i < n; ++i) geometries->points(i, &list->x[i], &list->y[i]);
  // The first two points become the box corners as given, without sorting; further points stay in
  // the list alone.
  if (n > 0) {
    xl_ = list->x[0];
    yl_ = list->y[0];
  }
  if (n > 1) {
    xh_ = list->x[1];
    yh_ = list->y[1];
  }
  Destroy();
  points_ = list;
}

// The returned struct shares the box's arrays, so the caller must not free them, and it is stale
// after the next addPoint, Init or Destroy.
defiPointList defiBox::getPoint() const { return points_ ? *points_ : defiPointList{}; }

void defiBox::print(FILE* f) const { std::fprintf(f, "Box %d,%d %d %d\n", xl_, yl_, xh_, yh_); }

void defiPinCap::print(FILE* f) const { std::fprintf(f, "PinCap  %d %5.2f\n", pin_, cap_); }

}  // namespace LefDefParser
