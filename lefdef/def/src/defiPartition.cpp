// The PARTITIONS entry object.
#include "defiPartition.hpp"

#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// Collects one partition entry and dumps it. setName starts an entry by clearing the previous one,
// so it has to come before the other setters. Numbers are stored next to flags, and the
// single-letter fields use a blank for not given, so readers test those marks before they use a
// value.
constexpr int firstPins = 8;

// Only the first character counts: "RISE" passes as 'R', and an empty string fails on its
// terminator. The text must not be null.
bool turnOffValue(const char* text) { return *text == ' ' || *text == 'R' || *text == 'F'; }
}  // namespace

defiPartition::defiPartition(defrData* data) : ownerData_(data) { Init(); }

void defiPartition::Init() { clear(); }

void defiPartition::clear() {
  setup_ = hold_ = direction_ = kind_ = ' ';
  for (defiText* text : {&name_, &instance_, &pin_}) text->clear();
  hasMin_ = hasMax_ = 0;
  pins_.clear();
  // Only the flags are reset. The numbers keep their old contents, so has_ and hasRange_ decide
  // whether they mean anything.
  for (int i = 0; i < ValueCount; ++i) has_[i] = hasRange_[i] = 0;
}

void defiPartition::Destroy() {
  for (defiText* text : {&name_, &instance_, &pin_}) text->release();
  clear();
  pins_.release();
}

// clear has to run first because it empties name_ as well.
void defiPartition::setName(const char* name) {
  clear();
  name_.assignName(name, ownerData_);
}

// The two words are checked independently: setup "X" with hold "F" reports the setup, leaves
// setup_ as it was and stores 'F' in hold_.
void defiPartition::addTurnOff(const char* setup, const char* hold) {
  if (turnOffValue(setup))
    setup_ = *setup;
  else
    defiReport(ownerData_, defMsg::PartitionSetupInvalid);
  if (turnOffValue(hold))
    hold_ = *hold;
  else
    defiReport(ownerData_, defMsg::PartitionHoldInvalid);
}

void defiPartition::setPin(char direction, char kind, const char* instance, const char* pin) {
  direction_ = direction;
  kind_ = kind;
  pin_.assignName(pin, ownerData_);
  instance_.assignName(instance, ownerData_);
}

// setMin and setMax write the same pair of numbers, so the later call replaces both; the flags
// record which of the two were called.
void defiPartition::setMin(double min, double max) {
  min_ = min;
  max_ = max;
  hasMin_ = 1;
}

void defiPartition::setMax(double min, double max) {
  min_ = min;
  max_ = max;
  hasMax_ = 1;
}

void defiPartition::addPin(const char* name) { pins_.append(firstPins).assignName(name, ownerData_); }

// The index is used unchecked, here and in setRange, so it must be below ValueCount.
void defiPartition::setValue(Value which, double value) {
  value_[which] = value;
  has_[which] = 1;
}

void defiPartition::setRange(Value which, double left, double right) {
  left_[which] = left;
  right_[which] = right;
  hasRange_[which] = 1;
}

// The default case also covers the blank that clear puts in kind_.
const char* defiPartition::itemType() const {
  switch (kind_) {
    case 'L':
      return "CLOCK";
    case 'I':
      return "IO";
    case 'C':
      return "COMP";
    default:
      return "BOGUS";
  }
}

void defiPartition::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Partition '%s' %c\n", defiPrintable(name()), direction_);
  std::fprintf(f, "  inst %s  pin %s  type %s\n", defiPrintable(instName()), defiPrintable(pinName()), itemType());
  for (const defiText& p : pins_) std::fprintf(f, "  %s\n", p.get());
  if (isSetupRise()) std::fprintf(f, "  SETUP RISE\n");
  if (isSetupFall()) std::fprintf(f, "  SETUP FALL\n");
  if (isHoldRise()) std::fprintf(f, "  HOLD RISE\n");
  if (isHoldFall()) std::fprintf(f, "  HOLD FALL\n");
  if (hasMin_) std::fprintf(f, "  MIN %g\n", min_);
  if (hasMax_) std::fprintf(f, "  MAX %g\n", max_);
  // Indexed by Value, so the formats must stay in the order of its enumerators.
  static constexpr const char* singles[ValueCount] = {"  RISE MIN %g\n", "  FALL MIN %g\n", "  RISE MAX %g\n",
                                                      "  FALL MAX %g\n"};
  for (int i = 0; i < ValueCount; ++i)
    if (has_[i]) std::fprintf(f, singles[i], value_[i]);
  // The ranges come in this order in the dump.
  static constexpr struct {
    // Each row names its own value, so the dump order does not depend on the enumerators.
    Value which;
    const char* format;
  } ranges[] = {{FallMin, "  FALL MIN %g %g\n"},
                {RiseMin, "  RISE MIN %g %g\n"},
                {FallMax, "  FALL MAX %g %g\n"},
                {RiseMax, "  RISE MAX %g %g\n"}};
  for (const auto& r : ranges)
    if (hasRange_[r.which]) std::fprintf(f, r.format, left_[r.which], right_[r.which]);
}

}  // namespace LefDefParser
