// Wires, shields, subnets and virtual pins of a net.
#include "defiWire.hpp"

#include "defiStore.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

namespace {
constexpr long long specialNetsStart = 1000;
constexpr long long netsStart = 8;
constexpr long long doublingLimit = 65536;

long long grownCapacity(long long capacity, int netKind) {
  if (capacity == 0) return netKind == 2 ? specialNetsStart : netsStart;
  return capacity * 2 <= doublingLimit ? capacity * 2 : capacity + doublingLimit;
}
}  // namespace

void defiPathList::add(defiPath* path, int reset, int netKind, int* fullFlag) {
  if (reset) {
    for (int i = 0; i < count_; ++i) paths_[i]->clear();
    count_ = 0;
  }
  if (count_ >= capacity_) {
    capacity_ = grownCapacity(capacity_, netKind);
    paths_.reserve(static_cast<size_t>(capacity_));
  }
  if (count_ < static_cast<int>(paths_.size()))
    paths_[count_]->swapContents(*path);  // the reader's path gets the emptied storage back
  else
    paths_.push_back(new defiPath(path));
  ++count_;
  if (count_ == capacity_ && fullFlag) *fullFlag = 1;
}

void defiPathList::clear() {
  for (int i = 0; i < count_; ++i) paths_[i]->clear();
  count_ = 0;
  capacity_ = 0;
}

void defiPathList::release() {
  for (defiPath* p : paths_) delete p;
  std::vector<defiPath*>().swap(paths_);
  count_ = 0;
  capacity_ = 0;
}

void defiPathList::print(FILE* f) const {
  for (int i = 0; i < count_; ++i) paths_[i]->print(f);
}

void defiWire::Init(const char* type, const char* shieldNet) {
  clear();
  defiStoreText(type_, typeCapacity_, DEFCASE(type, ownerData_));
  hasType_ = true;
  if (shieldNet) {
    defiStoreText(shieldNet_, shieldNetCapacity_, shieldNet);
    hasShieldNet_ = true;
  }
}

void defiWire::clear() {
  hasType_ = hasShieldNet_ = false;
  paths_.clear();
}

void defiWire::Destroy() {
  clear();
  paths_.release();
  defiFreeText(type_);
  defiFreeText(shieldNet_);
  typeCapacity_ = shieldNetCapacity_ = 0;
}

void defiWire::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Wire '%s'", defiPrintable(wireType()));
  if (hasShieldNet_) std::fprintf(f, " shield '%s'", shieldNet_);
  std::fprintf(f, "\n");
  paths_.print(f);
}

defiWire* defiWireList::add(const char* type, const char* shieldNet, defrData* data) {
  if (count_ == static_cast<int>(wires_.size())) wires_.push_back(new defiWire(data));
  defiWire* wire = wires_[count_++];
  wire->Init(type, shieldNet);
  return wire;
}

void defiWireList::clear() {
  for (int i = 0; i < count_; ++i) wires_[i]->clear();
  count_ = 0;
}

void defiWireList::release() {
  for (defiWire* w : wires_) delete w;
  std::vector<defiWire*>().swap(wires_);
  count_ = 0;
}

void defiShield::Init(const char* name) {
  clear();
  name_ = defiNewText(DEFCASE(name, ownerData_));
}

void defiShield::clear() {
  defiFreeText(name_);
  paths_.release();
}

void defiShield::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Shield '%s'\n", defiPrintable(name_));
  paths_.print(f);
}

void defiConnections::add(const char* instance, const char* pin, int synthesized, defrData* data) {
  Entry e;
  e.instance = names_.copy(DEFCASE(instance, data));
  e.pin = names_.copy(DEFCASE(pin, data));
  e.mustJoin = 0;
  e.synthesized = static_cast<char>(synthesized);
  entries_.push_back(e);
}

void defiConnections::setInstance(int index, const char* name, defrData* data) {
  entries_[index].instance = names_.copy(DEFCASE(name, data));
}

void defiConnections::setPin(int index, const char* name, defrData* data) {
  entries_[index].pin = names_.copy(DEFCASE(name, data));
}

void defiConnections::reserve(long long size) {
  if (size > 0) entries_.reserve(static_cast<size_t>(size));
}

void defiConnections::clear() {
  entries_.clear();
  names_.reset();
}

void defiConnections::release() {
  std::vector<Entry>().swap(entries_);
  names_.release();
}

void defiConnections::print(FILE* f, const char* lineStart) const {
  for (const Entry& e : entries_)
    std::fprintf(f, "%s'%s' '%s'%s%s\n", lineStart, e.instance, e.pin, e.mustJoin ? " MUSTJOIN" : "",
                 e.synthesized ? " SYNTHESIZED" : "");
}

defiSubnet::defiSubnet(defrData* data) : ownerData_(data) { Init(); }

void defiSubnet::Init() {
  if (!name_) bumpName(16);
  bumpPins(16);
  clear();
}

void defiSubnet::clear() {
  isFixed_ = isRouted_ = isCover_ = 0;
  if (name_) name_[0] = '\0';
  pins_.clear();
  paths_.clear();
  defiFreeText(nonDefaultRule_);
  wires_.clear();
}

void defiSubnet::Destroy() {
  clear();
  paths_.release();
  wires_.release();
  pins_.release();
  defiFreeText(name_);
  nameSize_ = 0;
}

void defiSubnet::bumpName(long long size) {
  if (size <= 0) return;
  delete[] name_;
  name_ = new char[size];
  name_[0] = '\0';
  nameSize_ = static_cast<int>(size);
}

void defiSubnet::setName(const char* name) { defiStoreText(name_, nameSize_, DEFCASE(name, ownerData_)); }

void defiSubnet::setNonDefault(const char* rule) {
  defiFreeText(nonDefaultRule_);
  nonDefaultRule_ = defiNewText(DEFCASE(rule, ownerData_));
}

void defiSubnet::addPin(const char* instance, const char* pin, int synthesized) {
  pins_.add(instance, pin, synthesized, ownerData_);
}

void defiSubnet::addMustPin(const char* instance, const char* pin, int synthesized) {
  addPin(instance, pin, synthesized);
  pins_.setMustJoin(pins_.size() - 1);
}

void defiSubnet::setType(const char* type) { defiSetRoutingFlag(type, isFixed_, isCover_, isRouted_); }

defiWire* defiSubnet::addWire(const char* type) { return wires_.add(type, nullptr, ownerData_); }

void defiSubnet::addWirePath(defiPath* path, int reset, int netKind, int* fullFlag) {
  if (defiWire* last = wires_.last())
    last->addPath(path, reset, netKind, fullFlag);
  else
    defiReport(ownerData_, defMsg::SubnetWireMissing);
}

void defiSubnet::addPath(defiPath* path, int reset, int netKind, int* fullFlag) {
  paths_.add(path, reset, netKind, fullFlag);
}

void defiSubnet::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, " subnet '%s'\n", defiPrintable(name_));
  if (nonDefaultRule_) std::fprintf(f, "  nondefault rule %s\n", nonDefaultRule_);
  if (pins_.size()) {
    std::fprintf(f, "  Pins:\n");
    pins_.print(f, "   ");
  }
  if (wires_.size()) {
    std::fprintf(f, "  Paths:\n");
    for (int i = 0; i < wires_.size(); ++i) {
      const defiWire* w = wires_.at(i);
      for (int j = 0; j < w->numPaths(); ++j) w->path(j)->print(f);
    }
  }
}

void defiVpin::Init(const char* name) {
  Destroy();
  name_ = defiNewText(DEFCASE(name, ownerData_));
  orient_ = -1;
  status_ = ' ';
  xl_ = yl_ = xh_ = yh_ = xLoc_ = yLoc_ = 0;
}

void defiVpin::Destroy() {
  defiFreeText(name_);
  defiFreeText(layer_);
}

void defiVpin::setLayer(const char* layer) {
  defiFreeText(layer_);
  layer_ = defiNewText(layer);
}

void defiVpin::setBounds(int xl, int yl, int xh, int yh) {
  xl_ = xl;
  yl_ = yl;
  xh_ = xh;
  yh_ = yh;
}

void defiVpin::setLoc(int x, int y) {
  xLoc_ = x;
  yLoc_ = y;
}

const char* defiVpin::orientStr() const { return defiOrientStr(orient_); }

void defiVpin::print(FILE* f) const {
  std::fprintf(defiStream(f), "  VPIN %s status '%c' layer %s %d,%d orient %s bounds %d,%d to %d,%d\n", defiPrintable(name_),
               status_, defiPrintable(layer_), xLoc_, yLoc_, orientStr(), xl_, yl_, xh_, yh_);
}

}  // namespace LefDefParser
