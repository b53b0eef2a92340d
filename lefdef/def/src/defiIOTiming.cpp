// The IOTIMINGS entry object.
#include "defiIOTiming.hpp"

#include "defiReport.hpp"

namespace LefDefParser {

defiIOTiming::defiIOTiming(defrData* data) : ownerData_(data) { Init(); }

// The texts are left alone here, because clear() resets only flags and numbers.
void defiIOTiming::Init() { clear(); }

void defiIOTiming::clear() {
  // The instance, pin, from, to and drive cell texts keep their old content. For the last three,
  // the flag decides whether the text belongs to the current entry.
  hasVariableRise_ = hasVariableFall_ = hasSlewRise_ = hasSlewFall_ = 0;
  hasCapacitance_ = hasDriveCell_ = hasFrom_ = hasTo_ = hasParallel_ = 0;
  variableFallMin_ = variableRiseMin_ = variableFallMax_ = variableRiseMax_ = 0;
  slewFallMin_ = slewRiseMin_ = slewFallMax_ = slewRiseMax_ = 0;
  capacitance_ = parallel_ = 0;
}

void defiIOTiming::Destroy() {
  // The text buffers are released here because clear() does not touch them.
  for (defiText* text : {&instance_, &pin_, &from_, &to_, &driveCell_}) text->release();
  clear();
}

void defiIOTiming::setName(const char* instance, const char* pin) {
  // A new entry starts with its name, so setName must run before the other setters; values set
  // earlier are lost.
  clear();
  instance_.assignName(instance, ownerData_);
  pin_.assignName(pin, ownerData_);
}

namespace {
// Bundles references to one flag and its two values, so that storeRiseFall writes straight into
// the timing object and can serve both variable and slew data.
struct RiseFall {
  char& flag;
  double& min;
  double& max;
};

// 'R' stores the rise values, 'F' the fall values; any other first character is 6060.
void storeRiseFall(const char* riseFall, double min, double max, RiseFall rise, RiseFall fall, defrData* data) {
  // Only the first character counts, so "RISE" works like "R" and a lower case 'r' is rejected.
  // The pointer must not be null; an empty string takes the error path.
  RiseFall* target = *riseFall == 'R' ? &rise : *riseFall == 'F' ? &fall : nullptr;
  // On a bad letter neither side changes, so values stored earlier stay in force.
  if (!target) return defiReport(data, defMsg::IOTimingRiseFallInvalid);
  target->flag = 1;
  target->min = min;
  target->max = max;
}
}  // namespace

void defiIOTiming::setVariable(const char* riseFall, double min, double max) {
  // The rise group must come before the fall group, since storeRiseFall tells them apart by
  // position alone.
  storeRiseFall(riseFall, min, max, {hasVariableRise_, variableRiseMin_, variableRiseMax_},
                {hasVariableFall_, variableFallMin_, variableFallMax_}, ownerData_);
}

void defiIOTiming::setSlewRate(const char* riseFall, double min, double max) {
  storeRiseFall(riseFall, min, max, {hasSlewRise_, slewRiseMin_, slewRiseMax_},
                {hasSlewFall_, slewFallMin_, slewFallMax_}, ownerData_);
}

void defiIOTiming::setCapacitance(double capacitance) {
  // The flag is kept apart from the value so that a capacitance of 0 still counts as given; the
  // parallel value works the same way.
  capacitance_ = capacitance;
  hasCapacitance_ = 1;
}

void defiIOTiming::setParallel(double parallel) {
  parallel_ = parallel;
  hasParallel_ = 1;
}

void defiIOTiming::setDriveCell(const char* name) {
  driveCell_.assignName(name, ownerData_);
  hasDriveCell_ = 1;
}

void defiIOTiming::setFrom(const char* name) {
  from_.assignName(name, ownerData_);
  hasFrom_ = 1;
}

void defiIOTiming::setTo(const char* name) {
  to_.assignName(name, ownerData_);
  hasTo_ = 1;
}

void defiIOTiming::print(FILE* f) const {
  // The stream is passed through defiStream before the first write, and all output below uses its
  // result.
  f = defiStream(f);
  std::fprintf(f, "IOTiming '%s' '%s'\n", defiPrintable(inst()), defiPrintable(pin()));
  // Each optional part is printed only when its flag is set, which also keeps texts left over from
  // an earlier entry out of the output.
  if (hasSlewRise_) std::fprintf(f, "  Slew rise  %5.2f %5.2f\n", slewRiseMin_, slewRiseMax_);
  if (hasSlewFall_) std::fprintf(f, "  Slew fall  %5.2f %5.2f\n", slewFallMin_, slewFallMax_);
  if (hasVariableRise_) std::fprintf(f, "  variable rise  %5.2f %5.2f\n", variableRiseMin_, variableRiseMax_);
  if (hasVariableFall_) std::fprintf(f, "  variable fall  %5.2f %5.2f\n", variableFallMin_, variableFallMax_);
  if (hasCapacitance_) std::fprintf(f, "  capacitance %5.2f\n", capacitance_);
  if (hasDriveCell_) std::fprintf(f, "  drive cell '%s'\n", driveCell());
  if (hasFrom_) std::fprintf(f, "  from pin '%s'\n", from());
  if (hasTo_) std::fprintf(f, "  to pin '%s'\n", to());
  if (hasParallel_) std::fprintf(f, "  parallel %5.2f\n", parallel_);
}

}  // namespace LefDefParser
