// ROW, TRACKS and GCELLGRID statements.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;

class defiRow {
 public:
  explicit defiRow(defrData* data);
  ~defiRow() { Destroy(); }
  defiRow(const defiRow&) = delete;
  defiRow& operator=(const defiRow&) = delete;

  void Init();
  // Forgets the properties and the DO and STEP flags; names, origin and orientation stay.
  void clear();
  void Destroy();

  // Starts a row: clear, names, origin as read, steps and counts 0, orientation.
  void setup(const char* rowName, const char* siteName, double x, double y, int orient);
  void setDo(double numX, double numY, double stepX, double stepY);
  void setHasDoStep() { hasStep_ = 1; }

  const char* name() const { return rowName_.get(); }
  const char* macro() const { return siteName_.get(); }
  double x() const { return x_; }
  double y() const { return y_; }
  double xNum() const { return xNum_; }
  double yNum() const { return yNum_; }
  double xStep() const { return xStep_; }
  double yStep() const { return yStep_; }
  int orient() const { return orient_; }
  const char* orientStr() const { return defiOrientStr(orient_); }
  int hasDo() const { return hasDo_; }
  int hasDoStep() const { return hasStep_; }
  // The property getters report a bad index as 6140.
  DEFI_PROPERTY_MEMBERS(props_, char)
  void print(FILE* f) const;

 private:
  defiText rowName_;
  defiText siteName_;
  double x_ = 0, y_ = 0;
  double xNum_ = 0, yNum_ = 0;
  int orient_ = 0;
  double xStep_ = 0, yStep_ = 0;
  int hasDo_ = 0;
  int hasStep_ = 0;
  defiPropList props_;
  defrData* data_;
};

class defiTrack {
 public:
  explicit defiTrack(defrData* data) : data_(data) {}
  ~defiTrack() { Destroy(); }
  defiTrack(const defiTrack&) = delete;
  defiTrack& operator=(const defiTrack&) = delete;

  void Init();
  void Destroy();

  // Starts a statement with its direction text ("X" or "Y"); forgets layers and numbers.
  void setup(const char* direction);
  void setDo(double start, double count, double step);
  void addLayer(const char* layer);
  void addMask(int mask, int sameMask);

  const char* macro() const { return direction_.get(); }
  double x() const { return start_; }
  double xNum() const { return count_; }
  double xStep() const { return step_; }
  // layer answers null for a bad index, without a report.
  int numLayers() const { return layers_.size(); }
  const char* layer(int i) const { return layers_.has(i) ? layers_[i].get() : nullptr; }
  int firstTrackMask() const { return firstMask_; }
  int sameMask() const { return sameMask_; }
  void print(FILE* f) const;

 private:
  defiText direction_;
  double start_ = 0;
  double count_ = 0;
  double step_ = 0;
  defiPool<defiText> layers_;
  int firstMask_ = 0;
  int sameMask_ = 0;
  defrData* data_;
};

class defiGcellGrid {
 public:
  explicit defiGcellGrid(defrData* data) : data_(data) {}
  ~defiGcellGrid() { Destroy(); }
  defiGcellGrid(const defiGcellGrid&) = delete;
  defiGcellGrid& operator=(const defiGcellGrid&) = delete;

  void Init();
  void Destroy() { direction_.release(); }
  void setup(const char* direction, int start, int count, double step);

  const char* macro() const { return direction_.get(); }
  int x() const { return start_; }
  int xNum() const { return count_; }
  double xStep() const { return step_; }
  void print(FILE* f) const;

 private:
  defiText direction_;
  int start_ = 0;
  int count_ = 0;
  double step_ = 0;
  defrData* data_;
};

}  // namespace LefDefParser
