// One REGIONS entry and one GROUPS entry.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

class defrData;

class defiRegion {
 public:
  explicit defiRegion(defrData* data);
  ~defiRegion() { Destroy(); }
  defiRegion(const defiRegion&) = delete;
  defiRegion& operator=(const defiRegion&) = delete;

  void Init();
  // Forgets rectangles, TYPE and properties; the name stays.
  void clear();
  void Destroy();

  void setup(const char* name);
  // The corners are kept in the order read.
  void addRect(int xl, int yl, int xh, int yh) { rects_.append(xl, yl, xh, yh, 1); }
  // Replaces an earlier TYPE of the entry.
  void setType(const char* type);

  const char* name() const { return name_.get(); }
  int hasType() const { return typeGiven_; }
  const char* type() const { return typeGiven_ ? type_.get() : nullptr; }
  // A bad index reports 6131 for the rectangles and 6130 for the properties.
  int numRectangles() const { return rects_.size(); }
  int xl(int i) const { return validRect(i) ? rects_.xl()[i] : 0; }
  int yl(int i) const { return validRect(i) ? rects_.yl()[i] : 0; }
  int xh(int i) const { return validRect(i) ? rects_.xh()[i] : 0; }
  int yh(int i) const { return validRect(i) ? rects_.yh()[i] : 0; }
  DEFI_PROPERTY_MEMBERS(props_, char)
  void print(FILE* f) const;

 private:
  bool validRect(int i) const;
  defiText name_;
  defiRects rects_;
  defiPropList props_;
  defiText type_;
  char typeGiven_ = 0;
  defrData* data_;
};

class defiGroup {
 public:
  explicit defiGroup(defrData* data);
  ~defiGroup() { Destroy(); }
  defiGroup(const defiGroup&) = delete;
  defiGroup& operator=(const defiGroup&) = delete;

  void Init();
  // Forgets the flags, region boxes and properties; names and SOFT values stay.
  void clear();
  void Destroy();

  // Names the group, then clears the rest.
  void setup(const char* name);
  void addRegionRect(int xl, int yl, int xh, int yh) { rects_.append(xl, yl, xh, yh, 2); }
  void setRegionName(const char* name);
  void setMaxX(int value);
  void setMaxY(int value);
  void setPerim(int value);

  const char* name() const { return name_.get(); }
  int hasRegionName() const { return regionNameGiven_; }
  // The last region name stored, whatever hasRegionName says.
  const char* regionName() const { return regionName_.get(); }
  int hasRegionBox() const { return rects_.size() != 0; }
  void regionRects(int* count, int** xl, int** yl, int** xh, int** yh) const { rects_.get(count, xl, yl, xh, yh); }
  int hasMaxX() const { return maxXGiven_; }
  int maxX() const { return maxX_; }
  int hasMaxY() const { return maxYGiven_; }
  int maxY() const { return maxY_; }
  int hasPerim() const { return perimGiven_; }
  int perim() const { return perim_; }
  // The property getters report a bad index as 6050.
  DEFI_PROPERTY_MEMBERS(props_, char)
  void print(FILE* f) const;

 private:
  defiText name_;
  defiText regionName_;
  defiRects rects_;
  int maxX_ = 0, maxY_ = 0, perim_ = 0;
  char regionNameGiven_ = 0, perimGiven_ = 0, maxXGiven_ = 0, maxYGiven_ = 0;
  defiPropList props_;
  defrData* data_;
};

}  // namespace LefDefParser
