// Assertion and constraint items, floorplan constraints and timing disables.
#include "defiAssertion.hpp"

#include <string>

#include "defiStore.hpp"

namespace LefDefParser {

namespace {
// Name buffers keep their size and are replaced only when a longer text arrives.
void storeCasedText(char*& buffer, int& size, const char* text, defrData* data) {
  defiStoreText(buffer, size, DEFCASE(text, data));
}
}  // namespace

defiAssertion::defiAssertion(defrData* data) : ownerData_(data) { Init(); }

void defiAssertion::Init() {
  if (!netName_) {
    netNameSize_ = 32;
    netName_ = new char[netNameSize_];
  }
  isAssertion_ = 0;
  clear();
  items_.reserve(16);
}

void defiAssertion::clear() {
  if (netName_) netName_[0] = '\0';
  isSum_ = isDiff_ = hasRiseMin_ = hasRiseMax_ = hasFallMin_ = hasFallMax_ = isWiredlogic_ = isDelay_ = 0;
  for (Item& item : items_) {
    int texts = item.kind == 'p' ? 4 : 1;
    if (item.kind != 'n' && item.kind != 'p') {
      defiReport(ownerData_, defMsg::AssertionBadItemKind);
      texts = 0;
    }
    for (int i = 0; i < texts; ++i) defiFreeText(item.texts[i]);
    item.kind = 'B';
  }
  items_.clear();
}

void defiAssertion::Destroy() {
  clear();
  defiFreeText(netName_);
  netNameSize_ = 0;
  std::vector<Item>().swap(items_);
}

void defiAssertion::setSum() {
  if (isDiff_) defiReport(ownerData_, defMsg::AssertionSumAndDiff);
  isSum_ = 1;
}

void defiAssertion::setDiff() {
  if (isSum_) defiReport(ownerData_, defMsg::AssertionSumAndDiff);
  isDiff_ = 1;
}

void defiAssertion::storeNetName(const char* name) { storeCasedText(netName_, netNameSize_, name, ownerData_); }

void defiAssertion::setNetName(const char* name) {
  clear();
  storeNetName(name);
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
  storeNetName(net);
  fallMax_ = distance;
}

// A name read in name mode may carry the comma that separates it from the next operand.
void defiAssertion::addNet(const char* name) {
  isWiredlogic_ = 0;
  std::string text(name);
  if (!text.empty() && text.back() == ',') text.pop_back();
  Item item{'n', {defiNewText(DEFCASE(text.c_str(), ownerData_)), nullptr, nullptr, nullptr}};
  items_.push_back(item);
}

void defiAssertion::addPath(const char* fromInstance, const char* fromPin, const char* toInstance, const char* toPin) {
  isWiredlogic_ = 0;
  Item item{'p', {}};
  const char* texts[4] = {fromPin, toPin, fromInstance, toInstance};
  for (int i = 0; i < 4; ++i) item.texts[i] = defiNewText(DEFCASE(texts[i], ownerData_));
  items_.push_back(item);
}

void defiAssertion::path(int index, char** fromInstance, char** fromPin, char** toInstance, char** toPin) const {
  if (!isPath(index)) return;
  char* const* t = items_[index].texts;
  if (fromPin) *fromPin = t[0];
  if (toPin) *toPin = t[1];
  if (fromInstance) *fromInstance = t[2];
  if (toInstance) *toInstance = t[3];
}

void defiAssertion::net(int index, char** name) const {
  if (isNet(index) && name) *name = items_[index].texts[0];
}

void defiAssertion::print(FILE* f) const { std::fprintf(defiStream(f), "Assertion %s\n", defiPrintable(netName_)); }

defiFPC::defiFPC(defrData* data) : ownerData_(data) { Init(); }

void defiFPC::Init() { clear(); }

void defiFPC::clear() {
  direction_ = hasAlign_ = hasMin_ = hasMax_ = hasEqual_ = corner_ = 0;
  for (Part& part : parts_) delete[] part.name;
  parts_.clear();
}

void defiFPC::Destroy() {
  clear();
  defiFreeText(name_);
  nameSize_ = 0;
  std::vector<Part>().swap(parts_);
}

void defiFPC::setName(const char* name, const char* direction) {
  clear();
  storeCasedText(name_, nameSize_, name, ownerData_);
  if (*direction == 'H' || *direction == 'V')
    direction_ = *direction;
  else
    defiReport(ownerData_, defMsg::FpcDirectionInvalid);
}

void defiFPC::setMax(double value) {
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
  if (parts_.capacity() == 0) parts_.reserve(8);
  char kind = static_cast<char>(kindBits | (corner_ == 'B' ? bottomLeftBit : 0));
  parts_.push_back(Part{kind, defiNewText(DEFCASE(name, ownerData_))});
}

void defiFPC::getPart(int index, int* corner, int* kind, char** name) const {
  if (index < 0 || index >= numParts()) return;
  const Part& part = parts_[index];
  if (corner) *corner = part.kind & bottomLeftBit ? 'B' : 'T';
  if (kind) *kind = part.kind & rowsBit ? 'R' : 'C';
  if (name) *name = part.name;
}

void defiFPC::print(FILE* f) const { std::fprintf(defiStream(f), "FPC '%s'\n", defiPrintable(name_)); }

void defiTimingDisable::clear() { hasFromTo_ = hasThru_ = hasMacro_ = hasReentrantPaths_ = 0; }

void defiTimingDisable::Destroy() {
  clear();
  for (char** text : {&fromInstance_, &toInstance_, &fromPin_, &toPin_}) defiFreeText(*text);
  fromInstanceSize_ = toInstanceSize_ = fromPinSize_ = toPinSize_ = 0;
}

void defiTimingDisable::storeCased(char*& buffer, int& size, const char* text) {
  storeCasedText(buffer, size, text, ownerData_);
}

// The to names are stored as written, without the name case.
void defiTimingDisable::setFromTo(const char* fromInstance, const char* fromPin, const char* toInstance,
                                  const char* toPin) {
  clear();
  hasFromTo_ = 1;
  storeCased(fromInstance_, fromInstanceSize_, fromInstance);
  storeCased(fromPin_, fromPinSize_, fromPin);
  defiStoreText(toInstance_, toInstanceSize_, toInstance);
  defiStoreText(toPin_, toPinSize_, toPin);
}

void defiTimingDisable::setThru(const char* instance, const char* pin) {
  clear();
  hasThru_ = 1;
  storeCased(fromInstance_, fromInstanceSize_, instance);
  storeCased(fromPin_, fromPinSize_, pin);
}

void defiTimingDisable::setMacroFromTo(const char* fromPin, const char* toPin) {
  clear();
  hasFromTo_ = 1;
  storeCased(fromPin_, fromPinSize_, fromPin);
  storeCased(toPin_, toPinSize_, toPin);
}

void defiTimingDisable::setMacroThru(const char* pin) {
  clear();
  hasThru_ = 1;
  storeCased(fromPin_, fromPinSize_, pin);
}

void defiTimingDisable::setMacro(const char* name) {
  hasMacro_ = 1;
  storeCased(fromInstance_, fromInstanceSize_, name);
}

void defiTimingDisable::print(FILE* f) const {
  f = defiStream(f);
  if (hasMacroFromTo())
    std::fprintf(f, "TimingDisable macro '%s' from '%s' to '%s'\n", defiPrintable(macroName()), defiPrintable(fromPin_),
                 defiPrintable(toPin_));
  else if (hasMacroThru())
    std::fprintf(f, "TimingDisable macro '%s' thru '%s'\n", defiPrintable(macroName()), defiPrintable(thruPin()));
  else if (hasFromTo())
    std::fprintf(f, "TimingDisable from '%s' '%s'  to '%s' '%s'\n", defiPrintable(fromInstance_), defiPrintable(fromPin_),
                 defiPrintable(toInstance_), defiPrintable(toPin_));
  else if (hasThru())
    std::fprintf(f, "TimingDisable thru '%s' '%s'\n", defiPrintable(thruInst()), defiPrintable(thruPin()));
  else
    defiReport(ownerData_, defMsg::TimingDisableKindInvalid);
}

}  // namespace LefDefParser
