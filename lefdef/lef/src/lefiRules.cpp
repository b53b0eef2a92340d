/*
 * Stores small rule records: a spacing between two layers, a named table of value pairs, a pair of
 * numbers and a via stacking limit. Constructors and destructors go through Init() and Destroy(),
 * and setters fill the fields that print() later writes. The table is the one record with a list;
 * its two columns share one count and one capacity, so a row exists in both or in neither.
 */
#include "lefiRules.hpp"

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

lefiSpacing::lefiSpacing() { Init(); }

lefiSpacing::~lefiSpacing() { Destroy(); }

void lefiSpacing::Init() {
  name1_.init(16);
  name2_.init(16);
  distance_ = 0;
  hasStack_ = 0;
}

void lefiSpacing::Destroy() {
  name1_.release();
  name2_.release();
}

void lefiSpacing::set(const char* layer1, const char* layer2, double distance, int stack) {
  name1_.setCase(layer1);
  name2_.setCase(layer2);
  distance_ = distance;
  hasStack_ = stack;
}

// Builds a separate object with its own name texts, so the copy outlives later changes to this
// one. The caller owns the result.
lefiSpacing* lefiSpacing::clone() const {
  lefiSpacing* copy = lefiMake<lefiSpacing>();
  // The names were folded when stored; the copy keeps them as they stand.
  copy->name1_.set(name1());
  copy->name2_.set(name2());
  copy->distance_ = distance_;
  copy->hasStack_ = hasStack_;
  return copy;
}

void lefiSpacing::print(FILE* f) const {
  std::fprintf(f, "SPACING %s %s %g", name1(), name2(), distance_);
  if (hasStack_) std::fprintf(f, "  STACK");
  std::fprintf(f, "\n");
}

lefiIRDrop::lefiIRDrop() { Init(); }

lefiIRDrop::~lefiIRDrop() { Destroy(); }

void lefiIRDrop::Init() {
  name_.init(16);
  numValues_ = 0;
  lefiAllocateColumns(valuesAllocated_, 2, value1_, value2_);
}

// Drops the rows by count alone; the columns keep their capacity for the next table.
void lefiIRDrop::clear() { numValues_ = 0; }

void lefiIRDrop::Destroy() {
  name_.release();
  clear();
  lefiFreeColumns(valuesAllocated_, value1_, value2_);
}

// Starts a new table by dropping the earlier pairs, so the name has to be set before the values.
void lefiIRDrop::setTableName(const char* name) {
  name_.setCase(name);
  clear();
}

// Init() gives room for 2 pairs; the third call grows both columns together.
void lefiIRDrop::setValues(double value1, double value2) {
  lefiAppendPair(value1_, value2_, numValues_, valuesAllocated_, value1, value2);
}

// With 2 pairs stored, index 2 is already out of range: it is reported and gives 0.
double lefiIRDrop::value1(int index) const {
  return lefiIndexOk(lefMsgIRDropIndex, index, numValues_) ? value1_[index] : 0;
}

double lefiIRDrop::value2(int index) const {
  return lefiIndexOk(lefMsgIRDropIndex, index, numValues_) ? value2_[index] : 0;
}

void lefiIRDrop::print(FILE* f) const {
  std::fprintf(f, "IRDROP %s ", name());
  for (int i = 0; i < numValues_; ++i) std::fprintf(f, "%g %g ", value1_[i], value2_[i]);
  std::fprintf(f, "\n");
  std::fprintf(f, "END IRDrop\n");
}

lefiMinFeature::lefiMinFeature() { Init(); }

lefiMinFeature::~lefiMinFeature() { Destroy(); }

void lefiMinFeature::Init() {}

void lefiMinFeature::Destroy() {}

void lefiMinFeature::set(double one, double two) {
  one_ = one;
  two_ = two;
}

void lefiMinFeature::print(FILE* f) const { std::fprintf(f, "MINfEATURE %g %g\n", one_, two_); }

lefiMaxStackVia::lefiMaxStackVia() { Init(); }

lefiMaxStackVia::~lefiMaxStackVia() { Destroy(); }

// Doubles as the teardown step, since Destroy() calls it, and leaves the object without a range.
void lefiMaxStackVia::Init() {
  bottomLayer_.release();
  topLayer_.release();
  number_ = 0;
  hasRange_ = 0;
}

void lefiMaxStackVia::Destroy() { Init(); }

void lefiMaxStackVia::setMaxStackVia(int number) { number_ = number; }

// Raises the flag that print() tests before it reads the two layer names.
void lefiMaxStackVia::setMaxStackViaRange(const char* bottomLayer, const char* topLayer) {
  hasRange_ = 1;
  bottomLayer_.setCase(bottomLayer);
  topLayer_.setCase(topLayer);
}

void lefiMaxStackVia::print(FILE* f) const {
  std::fprintf(f, "MAXVIASTACK %d", number_);
  if (hasRange_) std::fprintf(f, " RANGE %s %s", bottomLayer_.text(), topLayer_.text());
  std::fprintf(f, "\n");
}

}  // namespace LefDefParser
