// One IOTIMINGS entry: a component pin with its timing values and drive cell.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

// Keeps the timing of one pin as plain numbers and owned texts. The setters fill it and the inline
// getters hand it back, with print as a second way out. An optional value travels with a char
// flag, and the getters do not combine the two, so a caller asks the flag first and then the
// value. The flags and numbers start at 0, which makes a new object read as having no timing at
// all.
class defrData;

class defiIOTiming {
 public:
  explicit defiIOTiming(defrData* data);
  ~defiIOTiming() { Destroy(); }
  // Copying and assignment are off: the object releases its contents through Destroy in its
  // destructor, so pass it by pointer or reference.
  defiIOTiming(const defiIOTiming&) = delete;
  defiIOTiming& operator=(const defiIOTiming&) = delete;

  void Init();
  void clear();
  void Destroy();

  void setName(const char* instance, const char* pin);
  void setVariable(const char* riseFall, double min, double max);
  void setSlewRate(const char* riseFall, double min, double max);
  void setCapacitance(double capacitance);
  void setDriveCell(const char* name);
  void setFrom(const char* name);
  void setTo(const char* name);
  void setParallel(double parallel);

  // The text getters return pointers into buffers this object owns; copy the text if it must
  // outlive the object.
  const char* inst() const { return instance_.get(); }
  const char* pin() const { return pin_.get(); }
  int hasVariableRise() const { return hasVariableRise_; }
  int hasVariableFall() const { return hasVariableFall_; }
  int hasSlewRise() const { return hasSlewRise_; }
  int hasSlewFall() const { return hasSlewFall_; }
  int hasCapacitance() const { return hasCapacitance_; }
  int hasDriveCell() const { return hasDriveCell_; }
  int hasFrom() const { return hasFrom_; }
  int hasTo() const { return hasTo_; }
  int hasParallel() const { return hasParallel_; }
  // These return the stored number without looking at its flag. A 0 here can be a given value or
  // the starting value, and only hasVariableRise and its siblings tell the two apart.
  double variableRiseMin() const { return variableRiseMin_; }
  double variableRiseMax() const { return variableRiseMax_; }
  double variableFallMin() const { return variableFallMin_; }
  double variableFallMax() const { return variableFallMax_; }
  double slewRiseMin() const { return slewRiseMin_; }
  double slewRiseMax() const { return slewRiseMax_; }
  double slewFallMin() const { return slewFallMin_; }
  double slewFallMax() const { return slewFallMax_; }
  double capacitance() const { return capacitance_; }
  double parallel() const { return parallel_; }
  const char* driveCell() const { return driveCell_.get(); }
  const char* from() const { return from_.get(); }
  const char* to() const { return to_.get(); }
  void print(FILE* f) const;

 private:
  defiText instance_;
  defiText pin_;
  defiText from_;
  defiText to_;
  defiText driveCell_;  // its size is a full int: a name of any length fits
  char hasVariableRise_ = 0;
  char hasVariableFall_ = 0;
  char hasSlewRise_ = 0;
  char hasSlewFall_ = 0;
  char hasCapacitance_ = 0;
  char hasDriveCell_ = 0;
  char hasFrom_ = 0;
  char hasTo_ = 0;
  char hasParallel_ = 0;
  double variableFallMin_ = 0, variableRiseMin_ = 0, variableFallMax_ = 0, variableRiseMax_ = 0;
  double slewFallMin_ = 0, slewRiseMin_ = 0, slewFallMax_ = 0, slewRiseMax_ = 0;
  double capacitance_ = 0;
  double parallel_ = 0;
  defrData* ownerData_;
};

}  // namespace LefDefParser
