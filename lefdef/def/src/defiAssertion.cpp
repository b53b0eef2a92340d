// Assertion and constraint items, floorplan constraints and timing disables.
#include "defiAssertion.hpp"

#include <cstring>

#include "defiReport.hpp"

namespace LefDefParser {

namespace {
constexpr int netNameStart = 32;
constexpr int firstItems = 16;
constexpr int firstParts = 8;
}  // namespace

defiAssertion::defiAssertion(defrData* data) : ownerData_(data) { Init(); }

void defiAssertion::Init() {
  if (!netName_.get()) netName_.reserve(netNameStart);
  // Reset here because clear leaves it alone, which lets it survive setNetName.
  isAssertion_ = 0;
  clear();
  items_.reserve(firstItems);
}

void defiAssertion::clear() {
  netName_.clear();
  isSum_ = isDiff_ = hasRiseMin_ = hasRiseMax_ = hasFallMin_ = hasFallMax_ = isWiredlogic_ = isDelay_ = 0;
  for (int i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    // Items in use are 'n' for a net or 'p' for a path. The 'B' written below marks the entry as
    // retired, so one that never got its kind again would be reported here.
    if (item.kind != 'n' && item.kind != 'p') defiReport(ownerData_, defMsg::AssertionBadItemKind);
    item.kind = 'B';
  }
  items_.clear();
}

void defiAssertion::Destroy() {
  clear();
  netName_.release();
  items_.release();
}

void defiAssertion::setSum() {
  // The clash is reported but the flag is still set, so both may be on afterwards.
  if (isDiff_) defiReport(ownerData_, defMsg::AssertionSumAndDiff);
  isSum_ = 1;
}

void defiAssertion::setDiff() {
  if (isSum_) defiReport(ownerData_, defMsg::AssertionSumAndDiff);
  isDiff_ = 1;
}

void defiAssertion::setNetName(const char* name) {
  // Drops the flags and operands of the previous item, so the name has to come before the limits
  // and operands.
  clear();
  netName_.assignName(name, ownerData_);
}

void defiAssertion::setRiseMin(double value) {
  riseMin_ = value;
  hasRiseMin_ = 1;
}

void defiAssertion::setRiseMax(double value) {
  riseMax_ = value;
  hasRiseMax_ = 1;
}

void defiAssertion::setFallMin(double value) {
  fallMin_ = value;
  hasFallMin_ = 1;
}

void defiAssertion::setFallMax(double value) {
  fallMax_ = value;
  hasFallMax_ = 1;
}

void defiAssertion::setDelay() {
  if (isWiredlogic_) defiReport(ownerData_, defMsg::AssertionWiredlogicAndDelay);
  isDelay_ = 1;
}

// The distance shares the fall-max value; the FALLMAX flag is not touched.
void defiAssertion::setWiredlogic(const char* net, double distance) {
  if (isDelay_) defiReport(ownerData_, defMsg::AssertionWiredlogicAndDelay);
  isWiredlogic_ = 1;
  netName_.assignName(net, ownerData_);
  fallMax_ = distance;
}

defiAssertion::Item& defiAssertion::addItem(char kind) {
  // Adding an operand takes back the wired logic mark, so setWiredlogic has to follow any addNet
  // or addPath for the mark to hold.
  isWiredlogic_ = 0;
  Item& item = items_.append(firstItems);
  item.kind = kind;
  return item;
}

// A name read in name mode may carry the comma that separates it from the next operand.
void defiAssertion::addNet(const char* name) {
  defiText& text = addItem('n').texts[0];
  text.assign(name);
  char* stored = text.get();
  size_t n = std::strlen(stored);
  // Cuts one trailing comma in the stored copy: "net1," becomes "net1", and an empty name is left
  // as it is.
  if (n && stored[n - 1] == ',') stored[n - 1] = '\0';
  text.assignName(stored, ownerData_);  // the comma goes before the name case
}

// A path item holds from pin, to pin, from instance and to instance.
void defiAssertion::addPath(const char* fromInstance, const char* fromPin, const char* toInstance, const char* toPin) {
  Item& item = addItem('p');
  // The index here is the one path reads back, so the two must change together.
  const char* texts[4] = {fromPin, toPin, fromInstance, toInstance};
  for (int i = 0; i < 4; ++i) item.texts[i].assignName(texts[i], ownerData_);
}

void defiAssertion::path(int index, char** fromInstance, char** fromPin, char** toInstance, char** toPin) const {
  // For an index that is not a path item the caller's pointers are left untouched, so they should
  // be set beforehand. The names returned point into the item and are not copies.
  if (!isPath(index)) return;
  const defiText* t = items_[index].texts;
  if (fromPin) *fromPin = t[0].get();
  if (toPin) *toPin = t[1].get();
  if (fromInstance) *fromInstance = t[2].get();
  if (toInstance) *toInstance = t[3].get();
}

void defiAssertion::net(int index, char** name) const {
  if (isNet(index) && name) *name = items_[index].texts[0].get();
}

void defiAssertion::print(FILE* f) const { std::fprintf(defiStream(f), "Assertion %s\n", defiPrintable(netName())); }

defiFPC::defiFPC(defrData* data) : ownerData_(data) { Init(); }

void defiFPC::Init() { clear(); }

void defiFPC::clear() {
  // name_ and value_ keep their old contents; the zeroed flags are what says that no limit is set.
  direction_ = hasAlign_ = hasMin_ = hasMax_ = hasEqual_ = corner_ = 0;
  parts_.clear();
}

void defiFPC::Destroy() {
  clear();
  name_.release();
  parts_.release();
}

void defiFPC::setName(const char* name, const char* direction) {
  clear();
  name_.assignName(name, ownerData_);
  // Only the first letter counts, so HORIZONTAL gives 'H'. For other letters direction_ keeps the
  // 0 from clear. direction must not be null.
  if (*direction == 'H' || *direction == 'V')
    direction_ = *direction;
  else
    defiReport(ownerData_, defMsg::FpcDirectionInvalid);
}

void defiFPC::setMax(double value) {
  // setMax, setMin and setEqual write the same value_, so the number is that of the latest call
  // while the flags add up.
  value_ = value;
  hasMax_ = 1;
}

void defiFPC::setMin(double value) {
  value_ = value;
  hasMin_ = 1;
}

void defiFPC::setEqual(double value) {
  value_ = value;
  hasEqual_ = 1;
}

void defiFPC::addPart(const char* name, char kindBits) {
  Part& part = parts_.append(firstParts);
  // Packs the corner into the kind byte next to the caller's bits. corner_ must therefore be set
  // before the part is added; a later change does not reach it.
  part.kind = static_cast<char>(kindBits | (corner_ == 'B' ? bottomLeftBit : 0));
  part.name.assignName(name, ownerData_);
}

void defiFPC::getPart(int index, int* corner, int* kind, char** name) const {
  if (!parts_.has(index)) return;
  const Part& part = parts_[index];
  if (corner) *corner = part.kind & bottomLeftBit ? 'B' : 'T';
  if (kind) *kind = part.kind & rowsBit ? 'R' : 'C';
  if (name) *name = part.name.get();
}

void defiFPC::print(FILE* f) const { std::fprintf(defiStream(f), "FPC '%s'\n", defiPrintable(name())); }

// The texts are not emptied; which of them count is told by the flags alone.
void defiTimingDisable::clear() { hasFromTo_ = hasThru_ = hasMacro_ = hasReentrantPaths_ = 0; }

void defiTimingDisable::Destroy() {
  clear();
  for (defiText* text : {&fromInstance_, &toInstance_, &fromPin_, &toPin_}) text->release();
}

// The to names are stored as written, without the name case.
void defiTimingDisable::setFromTo(const char* fromInstance, const char* fromPin, const char* toInstance,
                                  const char* toPin) {
  // Also clears hasMacro_ and the reentrant flag, so those are set after this call.
  clear();
  hasFromTo_ = 1;
  fromInstance_.assignName(fromInstance, ownerData_);
  fromPin_.assignName(fromPin, ownerData_);
  toInstance_.assign(toInstance);
  toPin_.assign(toPin);
}

void defiTimingDisable::setThru(const char* instance, const char* pin) {
  clear();
  hasThru_ = 1;
  // The thru names share storage with the from names; hasThru_ tells them apart.
  fromInstance_.assignName(instance, ownerData_);
  fromPin_.assignName(pin, ownerData_);
}

void defiTimingDisable::setMacroFromTo(const char* fromPin, const char* toPin) {
  clear();
  hasFromTo_ = 1;
  fromPin_.assignName(fromPin, ownerData_);
  toPin_.assignName(toPin, ownerData_);
}

void defiTimingDisable::setMacroThru(const char* pin) {
  clear();
  hasThru_ = 1;
  fromPin_.assignName(pin, ownerData_);
}

void defiTimingDisable::setMacro(const char* name) {
  // No clear here: setMacroFromTo and setMacroThru wipe hasMacro_, so the macro name has to follow
  // them. It is kept in fromInstance_, which those two leave unused.
  hasMacro_ = 1;
  fromInstance_.assignName(name, ownerData_);
}

void defiTimingDisable::print(FILE* f) const {
  f = defiStream(f);
  // The macro forms set the same hasFromTo_ and hasThru_ flags as the instance forms, so they are
  // tested first.
  if (hasMacroFromTo())
    std::fprintf(f, "TimingDisable macro '%s' from '%s' to '%s'\n", defiPrintable(macroName()), defiPrintable(fromPin()),
                 defiPrintable(toPin()));
  else if (hasMacroThru())
    std::fprintf(f, "TimingDisable macro '%s' thru '%s'\n", defiPrintable(macroName()), defiPrintable(thruPin()));
  else if (hasFromTo())
    std::fprintf(f, "TimingDisable from '%s' '%s'  to '%s' '%s'\n", defiPrintable(fromInst()), defiPrintable(fromPin()),
                 defiPrintable(toInst()), defiPrintable(toPin()));
  else if (hasThru())
    std::fprintf(f, "TimingDisable thru '%s' '%s'\n", defiPrintable(thruInst()), defiPrintable(thruPin()));
  else
    defiReport(ownerData_, defMsg::TimingDisableKindInvalid);
}

}  // namespace LefDefParser
