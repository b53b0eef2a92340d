// Scan chains with their floating and ordered lists.
#include "defiScanchain.hpp"

#include "defiStore.hpp"

namespace LefDefParser {

namespace {
char* copyCased(const char* text, defrData* data) { return defiNewText(DEFCASE(text, data)); }

void replaceText(char*& slot, char* text) {
  delete[] slot;
  slot = text;
}
}  // namespace

void defiScanList::add(char* instance) {
  instances_.push_back(instance);
  inPins_.push_back(nullptr);
  outPins_.push_back(nullptr);
  bits_.push_back(-1);
}

// The pin and bits setters act on the last entry; without one there is nothing to set.
void defiScanList::setIn(char* pin) {
  if (instances_.empty()) {
    delete[] pin;
    return;
  }
  replaceText(inPins_.back(), pin);
}

void defiScanList::setOut(char* pin) {
  if (instances_.empty()) {
    delete[] pin;
    return;
  }
  replaceText(outPins_.back(), pin);
}

void defiScanList::setBits(int bits) {
  if (!bits_.empty()) bits_.back() = bits;
}

void defiScanList::reserve(int size) {
  instances_.reserve(size);
  inPins_.reserve(size);
  outPins_.reserve(size);
  bits_.reserve(size);
}

void defiScanList::clear() {
  for (auto* list : {&instances_, &inPins_, &outPins_}) {
    for (char* text : *list) delete[] text;
    list->clear();
  }
  bits_.clear();
}

void defiScanList::release() {
  clear();
  for (auto* list : {&instances_, &inPins_, &outPins_}) std::vector<char*>().swap(*list);
  std::vector<int>().swap(bits_);
}

void defiScanList::print(FILE* f, const char* lineStart, const char* outSeparator) const {
  for (int i = 0; i < size(); ++i)
    std::fprintf(f, "%s'%s' IN=%s%sOUT=%s BITS=%d\n", lineStart, instances_[i], inPins_[i] ? inPins_[i] : "NIL",
                 outSeparator, outPins_[i] ? outPins_[i] : "NIL", bits_[i]);
}

void defiOrdered::Init() {
  list_.clear();
  list_.reserve(32);
}

void defiOrdered::addOrdered(const char* instance) { list_.add(copyCased(instance, ownerData_)); }
void defiOrdered::addIn(const char* pin) { list_.setIn(copyCased(pin, ownerData_)); }
void defiOrdered::addOut(const char* pin) { list_.setOut(copyCased(pin, ownerData_)); }

void defiOrdered::print(FILE* f) const { list_.print(defiStream(f), "        ", " "); }

defiScanchain::defiScanchain(defrData* data) : ownerData_(data) { Init(); }

void defiScanchain::Init() {
  if (!name_) {
    nameSize_ = 32;
    name_ = new char[nameSize_];
    name_[0] = '\0';
  }
  ordered_.reserve(4);
  floating_.reserve(4);
  clear();
}

void defiScanchain::clear() {
  for (defiOrdered* list : ordered_) delete list;
  ordered_.clear();
  floating_.clear();
  for (char** text : {&startInstance_, &startPin_, &stopInstance_, &stopPin_, &commonIn_, &commonOut_, &partitionName_})
    defiFreeText(*text);
  hasStart_ = hasStop_ = hasPartition_ = 0;
  maxBits_ = -1;
}

void defiScanchain::Destroy() {
  clear();
  defiFreeText(name_);
  nameSize_ = 0;
  std::vector<defiOrdered*>().swap(ordered_);
  floating_.release();
}

void defiScanchain::setName(const char* name) {
  clear();
  defiStoreText(name_, nameSize_, DEFCASE(name, ownerData_));
}

char* defiScanchain::copyName(const char* name) const { return copyCased(name, ownerData_); }

void defiScanchain::setStart(const char* instance, const char* pin) {
  if (hasStart_) defiReport(ownerData_, defMsg::ScanchainStartTwice);
  replaceText(startInstance_, copyName(instance));
  replaceText(startPin_, copyName(pin));
  hasStart_ = 1;
}

void defiScanchain::setStop(const char* instance, const char* pin) {
  if (hasStop_) defiReport(ownerData_, defMsg::ScanchainStopTwice);
  replaceText(stopInstance_, copyName(instance));
  replaceText(stopPin_, copyName(pin));
  hasStop_ = 1;
}

void defiScanchain::setCommonIn(const char* pin) { replaceText(commonIn_, copyName(pin)); }
void defiScanchain::setCommonOut(const char* pin) { replaceText(commonOut_, copyName(pin)); }

void defiScanchain::setPartition(const char* name, int maxBits) {
  replaceText(partitionName_, copyName(name));
  maxBits_ = maxBits;
  hasPartition_ = 1;
}

void defiScanchain::addFloatingInst(const char* instance) { floating_.add(copyName(instance)); }
void defiScanchain::addFloatingIn(const char* pin) { floating_.setIn(copyName(pin)); }
void defiScanchain::addFloatingOut(const char* pin) { floating_.setOut(copyName(pin)); }

void defiScanchain::addOrderedList() {
  auto* list = new defiOrdered(ownerData_);
  list->Init();
  ordered_.push_back(list);
}

// The ordered setters act on the last list; without one there is nothing to set.
void defiScanchain::addOrderedInst(const char* instance) {
  if (!ordered_.empty()) ordered_.back()->addOrdered(instance);
}

void defiScanchain::addOrderedIn(const char* pin) {
  if (!ordered_.empty()) ordered_.back()->addIn(pin);
}

void defiScanchain::addOrderedOut(const char* pin) {
  if (!ordered_.empty()) ordered_.back()->addOut(pin);
}

void defiScanchain::setOrderedBits(int bits) {
  if (!ordered_.empty()) ordered_.back()->setOrderedBits(bits);
}

void defiScanchain::start(char** instance, char** pin) const {
  if (instance) *instance = startInstance_;
  if (pin) *pin = startPin_;
}

void defiScanchain::stop(char** instance, char** pin) const {
  if (instance) *instance = stopInstance_;
  if (pin) *pin = stopPin_;
}

void defiScanchain::floating(int* size, char*** instances, char*** inPins, char*** outPins, int** bits) const {
  if (size) *size = floating_.size();
  if (instances) *instances = floating_.instances();
  if (inPins) *inPins = floating_.inPins();
  if (outPins) *outPins = floating_.outPins();
  if (bits) *bits = floating_.bits();
}

void defiScanchain::ordered(int index, int* size, char*** instances, char*** inPins, char*** outPins,
                            int** bits) const {
  const defiOrdered* list = index >= 0 && index < numOrderedLists() ? ordered_[index] : nullptr;
  // A bad index gives an empty list: a client that trusts the size reads nothing.
  if (size) *size = list ? list->num() : 0;
  if (instances) *instances = list ? list->inst() : nullptr;
  if (inPins) *inPins = list ? list->in() : nullptr;
  if (outPins) *outPins = list ? list->out() : nullptr;
  if (bits) *bits = list ? list->bits() : nullptr;
}

void defiScanchain::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Scan chain '%s'  %d things\n", defiPrintable(name_),
               hasStart_ + hasStop_ + floating_.size() + numOrderedLists());
  if (hasStart_) std::fprintf(f, "  start inst '%s' pin '%s'\n", defiPrintable(startInstance_), defiPrintable(startPin_));
  if (hasStop_) std::fprintf(f, "  stop inst '%s' pin '%s'\n", defiPrintable(stopInstance_), defiPrintable(stopPin_));
  floating_.print(f, "  floating ", "  ");
  for (int i = 0; i < numOrderedLists(); ++i) {
    std::fprintf(f, "  %d ordered\n", i);
    ordered_[i]->print(f);
  }
  if (commonIn_) std::fprintf(f, "  common in pin %s\n", commonIn_);
  if (commonOut_) std::fprintf(f, "  common out pin %s\n", commonOut_);
}

}  // namespace LefDefParser
