// Scan chains with their floating and ordered lists.
#include "defiScanchain.hpp"

#include "defiReport.hpp"

namespace LefDefParser {

namespace {
// Collects one scan chain: its start and stop, common pins, partition, one floating list and a
// number of ordered lists. setName begins a chain and drops the previous one. In each list an
// instance is added first, and the pins and bits that follow belong to it. A list keeps parallel
// arrays beside the texts that own the strings, so that clients can read it as plain arrays. Flags
// say which single parts were given.
constexpr int nameStart = 32;
constexpr int firstFloating = 4;
constexpr int firstOrderedLists = 4;
constexpr int firstOrdered = 32;
}  // namespace

// Appends to all five lists at once, so that one index means one instance in each. A null pin and
// a bit count of -1 stand for not given.
void defiScanList::add(const char* instance, defrData* data) {
  Texts& texts = texts_.append(firstFloating);
  texts.instance.assignName(instance, data);
  // Keeps a raw pointer into the text, so the string has to stay in place when texts_ grows.
  instances_.push_back(texts.instance.get());
  inPins_.push_back(nullptr);
  outPins_.push_back(nullptr);
  bits_.push_back(-1);
}

void defiScanList::setIn(const char* pin, defrData* data) {
  // Besides having no entry to fill, calling back() on an empty vector is undefined.
  if (!texts_.size()) return;
  defiText& text = texts_.last()->in;
  text.assignName(pin, data);
  // Taken again after the assignment, which may have replaced the buffer.
  inPins_.back() = text.get();
}

void defiScanList::setOut(const char* pin, defrData* data) {
  if (!texts_.size()) return;
  defiText& text = texts_.last()->out;
  text.assignName(pin, data);
  outPins_.back() = text.get();
}

void defiScanList::setBits(int bits) {
  if (!bits_.empty()) bits_.back() = bits;
}

// Makes room in all five lists together, as they always grow in step.
void defiScanList::reserve(int size) {
  texts_.reserve(size);
  instances_.reserve(size);
  inPins_.reserve(size);
  outPins_.reserve(size);
  bits_.reserve(size);
}

void defiScanList::clear() {
  texts_.clear();
  instances_.clear();
  inPins_.clear();
  outPins_.clear();
  bits_.clear();
}

void defiScanList::release() {
  texts_.release();
  // Swapping with an empty vector gives the memory back, where clear would normally keep the
  // capacity.
  for (auto* list : {&instances_, &inPins_, &outPins_}) std::vector<char*>().swap(*list);
  std::vector<int>().swap(bits_);
}

// The two strings allow different layouts for floating and ordered lists. A floating u1 with no in
// pin, out pin Q and 2 bits gives "  floating 'u1' IN=NIL  OUT=Q BITS=2".
void defiScanList::print(FILE* f, const char* lineStart, const char* outSeparator) const {
  for (int i = 0; i < size(); ++i)
    std::fprintf(f, "%s'%s' IN=%s%sOUT=%s BITS=%d\n", lineStart, instances_[i], inPins_[i] ? inPins_[i] : "NIL",
                 outSeparator, outPins_[i] ? outPins_[i] : "NIL", bits_[i]);
}

void defiOrdered::Init() {
  list_.clear();
  list_.reserve(firstOrdered);
}

void defiOrdered::addOrdered(const char* instance) { list_.add(instance, ownerData_); }
void defiOrdered::addIn(const char* pin) { list_.setIn(pin, ownerData_); }
void defiOrdered::addOut(const char* pin) { list_.setOut(pin, ownerData_); }

void defiOrdered::print(FILE* f) const { list_.print(defiStream(f), "        ", " "); }

defiScanchain::defiScanchain(defrData* data) : ownerData_(data) { Init(); }

void defiScanchain::Init() {
  // An existing name buffer is kept when Init runs again.
  if (!name_.get()) name_.reserve(nameStart);
  ordered_.reserve(firstOrderedLists);
  floating_.reserve(firstFloating);
  clear();
}

// Leaves the name and the other texts stored and resets just their flags, which is why start and
// stop test the flag before giving a text out.
void defiScanchain::clear() {
  ordered_.clear();
  floating_.clear();
  hasStart_ = hasStop_ = hasCommonIn_ = hasCommonOut_ = hasPartition_ = 0;
  // -1 means that no limit was given.
  maxBits_ = -1;
}

void defiScanchain::Destroy() {
  clear();
  for (defiText* text : {&name_, &startInstance_, &startPin_, &stopInstance_, &stopPin_, &commonIn_, &commonOut_,
                         &partitionName_})
    text->release();
  ordered_.release();
  floating_.release();
}

void defiScanchain::setName(const char* name) {
  clear();
  name_.assignName(name, ownerData_);
}

void defiScanchain::setStart(const char* instance, const char* pin) {
  // A repeated start is reported but still stored, so the last one wins; setStop does the same.
  if (hasStart_) defiReport(ownerData_, defMsg::ScanchainStartTwice);
  startInstance_.assignName(instance, ownerData_);
  startPin_.assignName(pin, ownerData_);
  hasStart_ = 1;
}

void defiScanchain::setStop(const char* instance, const char* pin) {
  if (hasStop_) defiReport(ownerData_, defMsg::ScanchainStopTwice);
  stopInstance_.assignName(instance, ownerData_);
  stopPin_.assignName(pin, ownerData_);
  hasStop_ = 1;
}

void defiScanchain::setCommonIn(const char* pin) {
  commonIn_.assignName(pin, ownerData_);
  hasCommonIn_ = 1;
}

void defiScanchain::setCommonOut(const char* pin) {
  commonOut_.assignName(pin, ownerData_);
  hasCommonOut_ = 1;
}

// The bit limit is stored as passed, and -1 is the value clear uses for none.
void defiScanchain::setPartition(const char* name, int maxBits) {
  partitionName_.assignName(name, ownerData_);
  maxBits_ = maxBits;
  hasPartition_ = 1;
}

// Opens the entry that addFloatingIn and addFloatingOut then fill; without one they do nothing.
void defiScanchain::addFloatingInst(const char* instance) { floating_.add(instance, ownerData_); }
void defiScanchain::addFloatingIn(const char* pin) { floating_.setIn(pin, ownerData_); }
void defiScanchain::addFloatingOut(const char* pin) { floating_.setOut(pin, ownerData_); }

// The new list becomes the one that the ordered setters below act on. Init empties it and makes
// room for 32 instances.
void defiScanchain::addOrderedList() { defiAppendObject(ordered_, firstOrderedLists, ownerData_).Init(); }

// The ordered setters act on the last list; without one there is nothing to set.
void defiScanchain::addOrderedInst(const char* instance) {
  if (defiOrdered* list = lastOrdered()) list->addOrdered(instance);
}

void defiScanchain::addOrderedIn(const char* pin) {
  if (defiOrdered* list = lastOrdered()) list->addIn(pin);
}

void defiScanchain::addOrderedOut(const char* pin) {
  if (defiOrdered* list = lastOrdered()) list->addOut(pin);
}

void defiScanchain::setOrderedBits(int bits) {
  if (defiOrdered* list = lastOrdered()) list->setOrderedBits(bits);
}

// Gives nullptr for a start that was not given, even if an older text is still stored. The strings
// stay owned by the chain, and either output may be null.
void defiScanchain::start(char** instance, char** pin) const {
  if (instance) *instance = hasStart_ ? startInstance_.get() : nullptr;
  if (pin) *pin = hasStart_ ? startPin_.get() : nullptr;
}

void defiScanchain::stop(char** instance, char** pin) const {
  if (instance) *instance = hasStop_ ? stopInstance_.get() : nullptr;
  if (pin) *pin = hasStop_ ? stopPin_.get() : nullptr;
}

// Hands out the chain's own arrays, each with size entries, in which a pin may be null. Adding
// another instance can move them, so fetch them once the chain is complete.
void defiScanchain::floating(int* size, char*** instances, char*** inPins, char*** outPins, int** bits) const {
  if (size) *size = floating_.size();
  if (instances) *instances = floating_.instances();
  if (inPins) *inPins = floating_.inPins();
  if (outPins) *outPins = floating_.outPins();
  if (bits) *bits = floating_.bits();
}

void defiScanchain::ordered(int index, int* size, char*** instances, char*** inPins, char*** outPins,
                            int** bits) const {
  const defiOrdered* list = ordered_.has(index) ? ordered_[index].get() : nullptr;
  // A bad index gives an empty list: a client that trusts the size reads nothing.
  if (size) *size = list ? list->num() : 0;
  // The arrays are null as well for a bad index.
  if (instances) *instances = list ? list->inst() : nullptr;
  if (inPins) *inPins = list ? list->in() : nullptr;
  if (outPins) *outPins = list ? list->out() : nullptr;
  if (bits) *bits = list ? list->bits() : nullptr;
}

void defiScanchain::print(FILE* f) const {
  f = defiStream(f);
  // Each ordered list counts as one thing, however many instances it has: a start, a stop, 3
  // floating instances and 2 ordered lists give 7.
  std::fprintf(f, "Scan chain '%s'  %d things\n", defiPrintable(name()),
               hasStart_ + hasStop_ + floating_.size() + numOrderedLists());
  // Needs no initial values, because start and stop write both when given both addresses.
  char *instance, *pin;
  if (hasStart_) {
    start(&instance, &pin);
    std::fprintf(f, "  start inst '%s' pin '%s'\n", defiPrintable(instance), defiPrintable(pin));
  }
  if (hasStop_) {
    stop(&instance, &pin);
    std::fprintf(f, "  stop inst '%s' pin '%s'\n", defiPrintable(instance), defiPrintable(pin));
  }
  floating_.print(f, "  floating ", "  ");
  for (int i = 0; i < numOrderedLists(); ++i) {
    // The number is the index of the list, counted from 0, not its size.
    std::fprintf(f, "  %d ordered\n", i);
    ordered_[i]->print(f);
  }
  // The partition and its bit limit are not part of the dump.
  if (hasCommonIn_) std::fprintf(f, "  common in pin %s\n", commonInPin());
  if (hasCommonOut_) std::fprintf(f, "  common out pin %s\n", commonOutPin());
}

}  // namespace LefDefParser
