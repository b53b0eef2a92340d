// One PARTITIONS entry: turn-off values, the member pin and its timing, clock pin names.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

// Records one partition: which edges are turned off, the pin at its start or end, timing limits
// and a list of pin names. The six pin setters funnel into setPin, which gets a direction letter
// and a kind letter, and the eight rise and fall setters funnel into setValue or setRange with an
// enum index. That index selects the slot in five parallel arrays, which the getters read with the
// same constants. Letters start as a blank and flags as 0, so a new entry reports nothing as
// given.
class defrData;

class defiPartition {
 public:
  explicit defiPartition(defrData* data);
  ~defiPartition() { Destroy(); }
  defiPartition(const defiPartition&) = delete;
  defiPartition& operator=(const defiPartition&) = delete;

  void Init();
  void clear();
  void Destroy();

  void setName(const char* name);
  void addTurnOff(const char* setup, const char* hold);
  void setFromClockPin(const char* instance, const char* pin) { setPin('F', 'L', instance, pin); }
  void setToClockPin(const char* instance, const char* pin) { setPin('T', 'L', instance, pin); }
  void setFromCompPin(const char* instance, const char* pin) { setPin('F', 'C', instance, pin); }
  void setToCompPin(const char* instance, const char* pin) { setPin('T', 'C', instance, pin); }
  void setFromIOPin(const char* pin) { setPin('F', 'I', "", pin); }
  void setToIOPin(const char* pin) { setPin('T', 'I', "", pin); }
  void setMin(double min, double max);
  void setMax(double min, double max);
  void addPin(const char* name);
  void addRiseMin(double value) { setValue(RiseMin, value); }
  void addFallMin(double value) { setValue(FallMin, value); }
  void addRiseMax(double value) { setValue(RiseMax, value); }
  void addFallMax(double value) { setValue(FallMax, value); }
  // A range uses the same index as the single value but other arrays. addFallMaxRange(1.5, 2.0)
  // calls setRange with FallMax, which is 3, and fallMaxLeft and fallMaxRight read slot 3 of left_
  // and right_.
  void addRiseMinRange(double left, double right) { setRange(RiseMin, left, right); }
  void addFallMinRange(double left, double right) { setRange(FallMin, left, right); }
  void addRiseMaxRange(double left, double right) { setRange(RiseMax, left, right); }
  void addFallMaxRange(double left, double right) { setRange(FallMax, left, right); }

  const char* name() const { return name_.get(); }
  char direction() const { return direction_; }
  const char* itemType() const;
  const char* instName() const { return instance_.get(); }
  const char* pinName() const { return pin_.get(); }
  int numPins() const { return pins_.size(); }
  // Null for an index outside the pin names.
  const char* pin(int index) const { return pins_.has(index) ? pins_[index].get() : nullptr; }
  // While setup_ is still a blank, both isSetupRise and isSetupFall answer 0. Fall is therefore
  // not the opposite of rise; test each one. The hold pair behaves alike.
  int isSetupRise() const { return setup_ == 'R'; }
  int isSetupFall() const { return setup_ == 'F'; }
  int isHoldRise() const { return hold_ == 'R'; }
  int isHoldFall() const { return hold_ == 'F'; }
  int hasMin() const { return hasMin_; }
  int hasMax() const { return hasMax_; }
  double partitionMin() const { return min_; }
  double partitionMax() const { return max_; }
  int hasRiseMin() const { return has_[RiseMin]; }
  int hasFallMin() const { return has_[FallMin]; }
  int hasRiseMax() const { return has_[RiseMax]; }
  int hasFallMax() const { return has_[FallMax]; }
  // Returns the slot without testing has_, so 0 may mean "not given". Ask hasRiseMin first, and
  // hasRiseMinRange before the left and right values.
  double riseMin() const { return value_[RiseMin]; }
  double fallMin() const { return value_[FallMin]; }
  double riseMax() const { return value_[RiseMax]; }
  double fallMax() const { return value_[FallMax]; }
  int hasRiseMinRange() const { return hasRange_[RiseMin]; }
  int hasFallMinRange() const { return hasRange_[FallMin]; }
  int hasRiseMaxRange() const { return hasRange_[RiseMax]; }
  int hasFallMaxRange() const { return hasRange_[FallMax]; }
  double riseMinLeft() const { return left_[RiseMin]; }
  double riseMinRight() const { return right_[RiseMin]; }
  double fallMinLeft() const { return left_[FallMin]; }
  double fallMinRight() const { return right_[FallMin]; }
  double riseMaxLeft() const { return left_[RiseMax]; }
  double riseMaxRight() const { return right_[RiseMax]; }
  double fallMaxLeft() const { return left_[FallMax]; }
  double fallMaxRight() const { return right_[FallMax]; }
  void print(FILE* f) const;

 private:
  // ValueCount must stay last: the constants before it count from 0, which makes it 4, the length
  // of the arrays below. A new constant put in front of it enlarges all five arrays together.
  enum Value { RiseMin, FallMin, RiseMax, FallMax, ValueCount };
  void setPin(char direction, char kind, const char* instance, const char* pin);
  void setValue(Value which, double value);
  void setRange(Value which, double left, double right);

  defiText name_;
  char setup_ = ' ';
  char hold_ = ' ';
  char hasMin_ = 0;
  char hasMax_ = 0;
  char direction_ = ' ';
  char kind_ = ' ';
  defiText instance_;
  defiText pin_;
  double min_ = 0;
  double max_ = 0;
  defiPool<defiText> pins_;
  char has_[ValueCount] = {};
  // Kept apart from has_, so a single value and a range for the same limit are tracked
  // independently.
  char hasRange_[ValueCount] = {};
  double value_[ValueCount] = {};
  double left_[ValueCount] = {};
  double right_[ValueCount] = {};
  defrData* ownerData_;
};

}  // namespace LefDefParser
