// Small data objects of technology statements: SAMENET spacing rules (also
// kept as clones by non-default rules), IRDROP tables, MINFEATURE and
// MAXVIASTACK. USEMINSPACING is in lefiMisc.hpp.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"

namespace LefDefParser {

// One SAMENET rule of a SPACING section.
class lefiSpacing {
 public:
  lefiSpacing();
  ~lefiSpacing();
  lefiSpacing(const lefiSpacing&) = delete;
  lefiSpacing& operator=(const lefiSpacing&) = delete;

  void Init();
  void Destroy();
  void set(const char* layer1, const char* layer2, double distance, int stack);
  // A copy on the reader's heap, owned by the caller (release with lefiUnmake).
  lefiSpacing* clone() const;

  const char* name1() const { return name1_.text(); }
  const char* name2() const { return name2_.text(); }
  double distance() const { return distance_; }
  int hasStack() const { return hasStack_; }

  void print(FILE* f) const;

 private:
  lefiTextField name1_;
  lefiTextField name2_;
  double distance_ = 0;
  int hasStack_ = 0;
};

// One TABLE of an IRDROP section: its name and value pairs.
class lefiIRDrop {
 public:
  lefiIRDrop();
  ~lefiIRDrop();
  lefiIRDrop(const lefiIRDrop&) = delete;
  lefiIRDrop& operator=(const lefiIRDrop&) = delete;

  void Init();
  void clear();
  void Destroy();
  // Starts a table: stores the name and empties the pairs.
  void setTableName(const char* name);
  void setValues(double value1, double value2);

  const char* name() const { return name_.text(); }
  int numValues() const { return numValues_; }
  int capacity() const { return valuesAllocated_; }
  // Checked, message 1376.
  double value1(int index) const;
  double value2(int index) const;

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  int numValues_ = 0;
  int valuesAllocated_ = 0;
  double* value1_ = nullptr;
  double* value2_ = nullptr;
};

class lefiMinFeature {
 public:
  lefiMinFeature();
  ~lefiMinFeature();
  lefiMinFeature(const lefiMinFeature&) = delete;
  lefiMinFeature& operator=(const lefiMinFeature&) = delete;

  void Init();
  void Destroy();
  void set(double one, double two);

  double one() const { return one_; }
  double two() const { return two_; }

  void print(FILE* f) const;

 private:
  double one_ = 0;
  double two_ = 0;
};

class lefiMaxStackVia {
 public:
  lefiMaxStackVia();
  ~lefiMaxStackVia();
  lefiMaxStackVia(const lefiMaxStackVia&) = delete;
  lefiMaxStackVia& operator=(const lefiMaxStackVia&) = delete;

  void Init();
  void Destroy();
  void setMaxStackVia(int number);
  void setMaxStackViaRange(const char* bottomLayer, const char* topLayer);

  int maxStackVia() const { return number_; }
  int hasMaxStackViaRange() const { return hasRange_ ? 1 : 0; }
  // Null without a RANGE.
  const char* maxStackViaBottomLayer() const { return bottomLayer_.heldOrNull(); }
  const char* maxStackViaTopLayer() const { return topLayer_.heldOrNull(); }

  void print(FILE* f) const;

 private:
  int number_ = 0;
  int hasRange_ = 0;
  lefiTextField bottomLayer_;
  lefiTextField topLayer_;
};

}  // namespace LefDefParser
