// CANPLACE/CANNOTOCCUPY sites, the DIEAREA box and DEFAULTCAP entries.
#pragma once

#include <cstdio>

#include "defiUtil.hpp"

namespace LefDefParser {

// Holds a placement site with its origin, orientation, counts and steps, a box with integer
// corners and a point list, and a pin number paired with a capacitance. Inline getters return the
// stored values as they are. The site and the box keep raw pointers, so copying them is disabled,
// while the pin entry is plain data that can be copied freely.
class defrData;
class defiGeometries;

class defiSite {
 public:
  explicit defiSite(defrData* data);
  ~defiSite();
  defiSite(const defiSite&) = delete;
  defiSite& operator=(const defiSite&) = delete;

  void Init();
  void Destroy();
  void clear();
  void setName(const char* name);
  void setLocation(double x, double y);
  void setOrient(int orient);
  void setDo(double xCount, double yCount, double xStep, double yStep);

  const char* name() const { return siteName_; }
  double x_orig() const { return x_orig_; }
  double y_orig() const { return y_orig_; }
  double x_step() const { return x_step_; }
  double y_step() const { return y_step_; }
  double x_num() const { return x_num_; }
  double y_num() const { return y_num_; }
  int orient() const { return orient_; }
  // Derived from orient_ on each call, so there is no second field to keep in step with the code.
  const char* orientStr() const { return defiOrientStr(orient_); }
  void print(FILE* f) const;

 private:
  char* siteName_ = nullptr;
  int nameSize_ = 0;
  double x_orig_ = 0, y_orig_ = 0;
  double x_step_ = 0, y_step_ = 0;
  double x_num_ = 0, y_num_ = 0;
  int orient_ = 0;
  defrData* defData_;
};

class defiBox {
 public:
  defiBox() = default;
  ~defiBox();
  defiBox(const defiBox&) = delete;
  defiBox& operator=(const defiBox&) = delete;

  void Init();
  void Destroy();
  void addPoint(defiGeometries* geometries);
  int xl() const { return xl_; }
  int yl() const { return yl_; }
  int xh() const { return xh_; }
  int yh() const { return yh_; }
  defiPointList getPoint() const;
  void print(FILE* f) const;

 private:
  int xl_ = 0, yl_ = 0, xh_ = 0, yh_ = 0;
  // Null after default construction, which does not call Init; the four corners are 0 at that
  // point.
  defiPointList* points_ = nullptr;
};

class defiPinCap {
 public:
  void setPin(int pin) { pin_ = pin; }
  void setCap(double cap) { cap_ = cap; }
  int pin() const { return pin_; }
  double cap() const { return cap_; }
  void print(FILE* f) const;

 private:
  int pin_ = 0;
  double cap_ = 0;
};

}  // namespace LefDefParser
