// Items of the ASSERTIONS and CONSTRAINTS sections, floorplan constraints and timing
// disables.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

class defrData;

// Collects one statement: mode flags, rise and fall limits, and net and path items mixed in one
// list. The kind of a statement or item has to be asked before its values are used.
class defiAssertion {
 public:
  explicit defiAssertion(defrData* data);
  ~defiAssertion() { Destroy(); }
  defiAssertion(const defiAssertion&) = delete;
  defiAssertion& operator=(const defiAssertion&) = delete;

  void Init();
  void clear();
  void Destroy();

  // Both modes share isAssertion_, so setting one ends the other and isAssertion() and
  // isConstraint() cannot both be 1.
  void setConstraintMode() { isAssertion_ = 0; }
  void setAssertionMode() { isAssertion_ = 1; }
  void setSum();
  void setDiff();
  void setNetName(const char* name);
  void setRiseMin(double value);
  void setRiseMax(double value);
  void setFallMin(double value);
  void setFallMax(double value);
  void setDelay();
  void setWiredlogicMode() { isWiredlogic_ = 1; }
  void setWiredlogic(const char* net, double distance);
  void addNet(const char* name);
  void addPath(const char* fromInstance, const char* fromPin, const char* toInstance, const char* toPin);
  void unsetSum() { isSum_ = 0; }

  int isAssertion() const { return isAssertion_ == 1; }
  int isConstraint() const { return isAssertion_ == 0; }
  int isWiredlogic() const { return isWiredlogic_; }
  int isDelay() const { return isDelay_; }
  int isSum() const { return isSum_; }
  int isDiff() const { return isDiff_; }
  int hasRiseMin() const { return hasRiseMin_; }
  int hasRiseMax() const { return hasRiseMax_; }
  int hasFallMin() const { return hasFallMin_; }
  int hasFallMax() const { return hasFallMax_; }
  double riseMin() const { return riseMin_; }
  double riseMax() const { return riseMax_; }
  double fallMin() const { return fallMin_; }
  double fallMax() const { return fallMax_; }
  const char* netName() const { return netName_.get(); }
  // The distance has no field of its own: it is read from fallMax_, so fallMax() answers the same
  // number. Ask isWiredlogic() to know which meaning applies.
  double distance() const { return fallMax_; }
  int numItems() const { return items_.size(); }
  int isPath(int index) const { return kindAt(index) == 'p'; }
  int isNet(int index) const { return kindAt(index) == 'n'; }
  void path(int index, char** fromInstance, char** fromPin, char** toInstance, char** toPin) const;
  void net(int index, char** name) const;
  void print(FILE* f) const;

 private:
  // A net item holds its name in texts[0]; a path item from pin, to pin, from instance,
  // to instance.
  struct Item {
    char kind = 0;  // 'n' net, 'p' path
    // The order differs from the arguments of addPath() and path(), which put each instance before
    // its pin: from u1 A to u2 Z is kept as A, Z, u1, u2.
    defiText texts[4];
  };
  // Checks the index first, because the pool's operator[] does not; 0 matches neither 'n' nor 'p',
  // so isNet() and isPath() both answer 0 for a bad index.
  char kindAt(int index) const { return items_.has(index) ? items_[index].kind : 0; }
  Item& addItem(char kind);

  char isAssertion_ = 0;
  char isSum_ = 0;
  char isDiff_ = 0;
  char hasRiseMin_ = 0;
  char hasRiseMax_ = 0;
  char hasFallMin_ = 0;
  char hasFallMax_ = 0;
  char isWiredlogic_ = 0;
  char isDelay_ = 0;
  defiText netName_;
  double riseMin_ = 0, riseMax_ = 0, fallMin_ = 0, fallMax_ = 0;
  // Clearing the pool only resets its count, so a reused item can still hold texts of an earlier
  // path; kind tells which of them count.
  defiPool<Item> items_;
  defrData* ownerData_;
};

// Holds one constraint with a single number and a list of rows and components, each tagged with
// its corner.
class defiFPC {
 public:
  explicit defiFPC(defrData* data);
  ~defiFPC() { Destroy(); }
  defiFPC(const defiFPC&) = delete;
  defiFPC& operator=(const defiFPC&) = delete;

  void Init();
  void clear();
  void Destroy();

  void setName(const char* name, const char* direction);
  void setAlign() { hasAlign_ = 1; }
  void setMax(double value);
  void setMin(double value);
  void setEqual(double value);
  // Stays in force for the rows and components added after it, so the corner has to be chosen
  // before addRow() or addComps().
  void setDoingBottomLeft() { corner_ = 'B'; }
  void setDoingTopRight() { corner_ = 'T'; }
  void addRow(const char* name) { addPart(name, rowsBit); }
  void addComps(const char* name) { addPart(name, 0); }

  const char* name() const { return name_.get(); }
  int isVertical() const { return direction_ == 'V'; }
  int isHorizontal() const { return direction_ == 'H'; }
  int hasAlign() const { return hasAlign_; }
  int hasMax() const { return hasMax_; }
  int hasMin() const { return hasMin_; }
  int hasEqual() const { return hasEqual_; }
  // Maximum, minimum and equal share value_, so these three getters return the same number
  // whichever was set; hasMax(), hasMin() and hasEqual() tell its meaning.
  double alignMax() const { return value_; }
  double alignMin() const { return value_; }
  double equal() const { return value_; }
  int numParts() const { return parts_.size(); }
  void getPart(int index, int* corner, int* kind, char** name) const;
  void print(FILE* f) const;

 private:
  // Combined in Part::kind: a row at the bottom left is 4 + 2 = 6, a component there 4, a row at
  // the top right 2 and a component there 0.
  static constexpr char bottomLeftBit = 4;
  static constexpr char rowsBit = 2;
  void addPart(const char* name, char kindBits);
  struct Part {
    char kind = 0;  // bottomLeftBit and rowsBit
    defiText name;
  };

  defiText name_;
  char direction_ = 0;
  char hasAlign_ = 0;
  char hasMin_ = 0;
  char hasMax_ = 0;
  char hasEqual_ = 0;
  char corner_ = 0;
  double value_ = 0;
  defiPool<Part> parts_;
  defrData* ownerData_;
};

// Describes a from-to or a thru disable, for instances or for a macro, with four texts shared
// between these forms.
class defiTimingDisable {
 public:
  explicit defiTimingDisable(defrData* data) : ownerData_(data) {}
  ~defiTimingDisable() { Destroy(); }
  defiTimingDisable(const defiTimingDisable&) = delete;
  defiTimingDisable& operator=(const defiTimingDisable&) = delete;

  void Init() {}
  void clear();
  void Destroy();

  void setFromTo(const char* fromInstance, const char* fromPin, const char* toInstance, const char* toPin);
  void setThru(const char* instance, const char* pin);
  void setMacroFromTo(const char* fromPin, const char* toPin);
  void setMacroThru(const char* pin);
  void setMacro(const char* name);
  void setReentrantPathsFlag() { hasReentrantPaths_ = 1; }

  // The macro flag splits each form in two: with hasFromTo_ and hasMacro_ both set, hasFromTo()
  // answers 0 and hasMacroFromTo() 1.
  int hasFromTo() const { return hasFromTo_ && !hasMacro_; }
  int hasThru() const { return hasThru_ && !hasMacro_; }
  int hasMacroFromTo() const { return hasMacro_ && hasFromTo_; }
  int hasMacroThru() const { return hasMacro_ && hasThru_; }
  int hasReentrantPathsFlag() const { return hasReentrantPaths_; }
  const char* fromInst() const { return fromInstance_.get(); }
  const char* toInst() const { return toInstance_.get(); }
  const char* fromPin() const { return fromPin_.get(); }
  const char* toPin() const { return toPin_.get(); }
  // The thru instance and the macro name both live in fromInstance_, and the thru pin in fromPin_,
  // so ask the kind getters first to know what a text means.
  const char* thruInst() const { return fromInst(); }
  const char* thruPin() const { return fromPin(); }
  const char* macroName() const { return fromInst(); }
  void print(FILE* f) const;

 private:
  defiText fromInstance_;
  defiText toInstance_;
  defiText fromPin_;
  defiText toPin_;
  // Kind flags; 0 until a statement sets one.
  int hasFromTo_ = 0;
  int hasThru_ = 0;
  int hasMacro_ = 0;
  int hasReentrantPaths_ = 0;
  defrData* ownerData_;
};

}  // namespace LefDefParser
