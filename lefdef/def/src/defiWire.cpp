// Wires, shields, subnets and virtual pins of a net.
#include "defiWire.hpp"

#include "defiReport.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

namespace {
// Stores the routing of a net: wires, shields and subnets keep lists of paths, and subnets also
// keep pins. A subnet passes paths to the wire added last, so addWire must come before
// addWirePath. Clearing a path list empties its path objects but keeps them for reuse by later
// paths. The list also tracks a capacity of its own, which decides when the caller's full flag is
// raised.
constexpr long long specialNetsStart = 1000;
constexpr long long netsStart = 8;
constexpr long long doublingLimit = 65536;
constexpr int firstWires = 2;
constexpr int firstConnections = 16;
constexpr int nameStart = 16;

// Doubles up to 65536 and then adds 65536 at a time. Lists for netKind 2 start at 1000, others at
// 8: the latter go 8, 16 and so on to 65536, 131072, 196608. From 64000 the next step is 129536,
// because 128000 is past the limit.
long long grownCapacity(long long capacity, int netKind) {
  if (capacity == 0) return netKind == 2 ? specialNetsStart : netsStart;
  return capacity * 2 <= doublingLimit ? capacity * 2 : capacity + doublingLimit;
}
}  // namespace

// Empties every path in use, so no old element stays in a kept path object.
void defiPathList::emptyPaths() {
  for (int i = 0; i < paths_.size(); ++i) paths_[i]->clear();
  paths_.clear();
}

void defiPathList::add(defiPath* path, int reset, int netKind, int* fullFlag) {
  // The list starts over with this path but keeps the capacity it has grown to.
  if (reset) emptyPaths();
  if (paths_.size() >= capacity_) capacity_ = grownCapacity(capacity_, netKind);
  std::unique_ptr<defiPath>& slot = paths_.append(static_cast<int>(capacity_));
  if (slot)
    slot->swapContents(*path);  // the reader's path gets the emptied storage back
  else
    slot = std::make_unique<defiPath>(path);
  // Raised by the path that fills the last place: with capacity 8 that is the eighth, before the
  // ninth makes the list grow. The flag is not lowered here, so the caller has to reset it.
  if (paths_.size() == capacity_ && fullFlag) *fullFlag = 1;
}

// Capacity zero makes the next add choose the start size again from its netKind.
void defiPathList::clear() {
  emptyPaths();
  capacity_ = 0;
}

void defiPathList::release() {
  paths_.release();
  capacity_ = 0;
}

void defiPathList::print(FILE* f) const {
  for (const auto& path : paths_) path->print(f);
}

// clear comes first, because a wire used before may still hold paths and a raised shield flag. A
// null shieldNet leaves the flag down, and print then ignores whatever shield text is in the
// buffer.
void defiWire::Init(const char* type, const char* shieldNet) {
  clear();
  type_.assignName(type, ownerData_);
  hasType_ = true;
  if (shieldNet) {
    shieldNet_.assign(shieldNet);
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
  type_.release();
  shieldNet_.release();
}

void defiWire::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Wire '%s'", defiPrintable(wireType()));
  if (hasShieldNet_) std::fprintf(f, " shield '%s'", shieldNet_.get());
  std::fprintf(f, "\n");
  paths_.print(f);
}

defiWire* defiWireList::add(const char* type, const char* shieldNet, defrData* data) {
  defiWire& wire = defiAppendObject(wires_, firstWires, data);
  wire.Init(type, shieldNet);
  return &wire;
}

void defiWireList::clear() {
  // Each wire is emptied while the list still counts it; after the list is cleared this loop would
  // no longer reach it.
  for (int i = 0; i < wires_.size(); ++i) wires_[i]->clear();
  wires_.clear();
}

void defiShield::Init(const char* name) {
  clear();
  name_.assignName(name, ownerData_);
}

void defiShield::clear() {
  name_.clear();
  paths_.clear();
}

void defiShield::Destroy() {
  paths_.release();
  name_.release();
}

void defiShield::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Shield '%s'\n", defiPrintable(name_.get()));
  paths_.print(f);
}

void defiConnections::add(const char* instance, const char* pin, int synthesized, defrData* data) {
  Entry& e = entries_.append(firstConnections);
  e.instance.assignName(instance, data);
  e.pin.assignName(pin, data);
  e.mustJoin = 0;
  e.synthesized = static_cast<char>(synthesized);
}

void defiConnections::reserve(long long size) {
  if (size > 0) entries_.reserve(static_cast<int>(size));
}

void defiConnections::print(FILE* f, const char* lineStart) const {
  for (const Entry& e : entries_)
    std::fprintf(f, "%s'%s' '%s'%s%s\n", lineStart, e.instance.get(), e.pin.get(), e.mustJoin ? " MUSTJOIN" : "",
                 e.synthesized ? " SYNTHESIZED" : "");
}

defiSubnet::defiSubnet(defrData* data) : ownerData_(data) { Init(); }

void defiSubnet::Init() {
  if (!name_.get()) bumpName(nameStart);
  bumpPins(firstConnections);
  clear();
}

void defiSubnet::clear() {
  isFixed_ = isRouted_ = isCover_ = 0;
  name_.clear();
  pins_.clear();
  paths_.clear();
  // The text of the rule stays in its buffer; the lowered flag keeps print from showing it.
  hasNonDefaultRule_ = 0;
  wires_.clear();
}

void defiSubnet::Destroy() {
  clear();
  paths_.release();
  wires_.release();
  pins_.release();
  name_.release();
  nonDefaultRule_.release();
}

void defiSubnet::bumpName(long long size) {
  if (size > 0) name_.reserve(static_cast<int>(size));
}

void defiSubnet::setNonDefault(const char* rule) {
  nonDefaultRule_.assignName(rule, ownerData_);
  hasNonDefaultRule_ = 1;
}

void defiSubnet::addPin(const char* instance, const char* pin, int synthesized) {
  pins_.add(instance, pin, synthesized, ownerData_);
}

// The new pin is the last entry, so its index is the size less one: a third pin is marked at index
// 2.
void defiSubnet::addMustPin(const char* instance, const char* pin, int synthesized) {
  addPin(instance, pin, synthesized);
  pins_.setMustJoin(pins_.size() - 1);
}

void defiSubnet::setType(const char* type) { defiSetRoutingFlag(type, isFixed_, isCover_, isRouted_); }

defiWire* defiSubnet::addWire(const char* type) { return wires_.add(type, nullptr, ownerData_); }

// The path goes to the newest wire. With no wire added yet, the path is not stored and a message
// is reported instead.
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
  std::fprintf(f, " subnet '%s'\n", defiPrintable(name()));
  if (hasNonDefaultRule_) std::fprintf(f, "  nondefault rule %s\n", nonDefaultRule_.get());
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

// A layer text may remain from earlier use, so hasLayer_ is what counts. Orientation -1 lies
// outside 0 to 7, which defiOrientStr turns into an empty text until a real one is set.
void defiVpin::Init(const char* name) {
  name_.assignName(name, ownerData_);
  hasLayer_ = false;
  orient_ = -1;
  status_ = ' ';
  xl_ = yl_ = xh_ = yh_ = xLoc_ = yLoc_ = 0;
}

void defiVpin::Destroy() {
  name_.release();
  layer_.release();
  hasLayer_ = false;
}

void defiVpin::setLayer(const char* layer) {
  layer_.assign(layer);
  hasLayer_ = true;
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
  std::fprintf(defiStream(f), "  VPIN %s status '%c' layer %s %d,%d orient %s bounds %d,%d to %d,%d\n",
               defiPrintable(name()), status_, defiPrintable(layer()), xLoc_, yLoc_, orientStr(), xl_, yl_, xh_, yh_);
}

}  // namespace LefDefParser
