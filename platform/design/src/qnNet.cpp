// Nets: creation and look-up by name, attributes, members, equivalence.

#include "qnMirror.h"

#include <charconv>
#include <unordered_set>

namespace Quillon_4 {

namespace {

// Shared by textOf, which writes such names, and anonymous, which reads them back; the two must
// agree or an unnamed net can't be found by the name it reports.
constexpr std::string_view kAnonPrefix = "anonNet";

// The one place where the create calls end up. An empty text means an unnamed net, which gets no
// name id and no entry in the name index. The attributes and the name are checked before the
// object is made, so a throw over bad attributes leaves no half-built net behind.
template <class T>
T* makeNet(qnBlock* block, std::string_view text, qnSigType sigType, bool isGlobal,
           qnBlockDomainVisibility visibility) {
  qnDesign* design = qnDesignIndex::designOf(block);
  if (!sigType.isValid() || !visibility.isValid()) throw qnError(qncInvalidArgument, "net attributes");
  const std::size_t hash = qnHashText(text);
  // Unnamed nets skip the look-up, so several can exist side by side. The hash is worked out once
  // and serves both this search and the later index entry.
  if (!text.empty() && qnDesignIndex::findByName(design, &qnDesign::Impl::netsByName, text, hash))
    qnDesignIndex::nameTaken(design, "net", text);
  T* net = qnDesignIndex::make<T>(design, int(visibility));
  qnDesignIndex::initNet(net, sigType, isGlobal);
  if (!text.empty()) {
    qnDesignIndex::setName(net, qnDesignIndex::of(design).names.add(text));
    qnDesignIndex::addToIndex(net, &qnDesign::Impl::netsByName, hash);
  }
  design->setModified();
  return net;
}

// The net named by an "anonNet" text, when it is unnamed.
qnNet* anonymous(const qnBlock* block, std::string_view text) {
  // The prefix alone is refused here, which keeps digits from being empty when its first character
  // is read below. "anonNet42" leaves "42".
  if (text.size() <= kAnonPrefix.size() || text.substr(0, kAnonPrefix.size()) != kAnonPrefix) return nullptr;
  const std::string_view digits = text.substr(kAnonPrefix.size());
  // This also turns away "anonNet0"; zero serves as "no object" in the id fields.
  if (digits[0] == '0') return nullptr;  // the id is written without leading zeros
  qnUInt4 id = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // from_chars stops at the first character that isn't a digit and reports a number too large for
  // the type. "12x" parses as 12 but leaves end short of the text, so it is refused.
  if (ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
  auto* net = qnDesignIndex::live<qnNet>(block, id);
  // The id comes from user text and may belong to something that isn't a net, or to a net with a
  // name of its own; neither answers to the anonymous form.
  return net && qnDesignIndex::isNetType(net->getType()) && net->isUnnamed() ? net : nullptr;
}

// Takes the stored name when nameId is set; otherwise it builds one from the object's id, so an
// unnamed net with id 42 reads "anonNet42". Nothing is stored for such a name.
std::string textOf(const qnNet* net, qnUInt4 nameId) {
  if (nameId) return std::string(qnDesignIndex::names(net).view(nameId));
  return std::string(kAnonPrefix) + std::to_string(net->getId());
}

}  // namespace

// The text goes to makeNet as it stands, and the flag alone picks the class. The caller must set
// it to suit the text, since a bus-net bit later reads its index back out of its name.
qnNet* qnDesignIndex::makeNetNamed(qnBlock* block, std::string_view text, bool bit, qnSigType sigType, bool global,
                                   qnBlockDomainVisibility visibility) {
  if (bit) return makeNet<qnBusNetBit>(block, text, sigType, global, visibility);
  return makeNet<qnScalarNet>(block, text, sigType, global, visibility);
}

// The kind of name decides the class of net. Names of other kinds, such as whole vectors, throw
// instead of making several nets.
qnNet* qnNet::create(qnBlock* block, const qnName& name, qnSigType sigType, bool isGlobal,
                     qnBlockDomainVisibility visibility) {
  switch (name.getType()) {
    case qncScalarNameType:
      return qnScalarNet::create(block, qnScalarName(name), sigType, isGlobal, visibility);
    case qncVectorBitNameType:
      return qnBusNetBit::create(block, qnVectorBitName(name), sigType, isGlobal, visibility);
    default:
      throw qnError(qncInvalidArgument, "a net is named by a scalar or vector-bit name");
  }
}

qnScalarNet* qnScalarNet::create(qnBlock* block, const qnScalarName& name, qnSigType sigType, bool isGlobal,
                                 qnBlockDomainVisibility visibility) {
  // Without this test the empty text would reach makeNet and quietly give an unnamed net; the
  // overload without a name is the way to ask for one.
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a named net needs a name");
  return makeNet<qnScalarNet>(block, qnDesignIndex::nativeText(name), sigType, isGlobal, visibility);
}

qnScalarNet* qnScalarNet::create(qnBlock* block, qnSigType sigType, bool isGlobal, qnBlockDomainVisibility visibility) {
  return makeNet<qnScalarNet>(block, std::string_view(), sigType, isGlobal, visibility);
}

qnBusNetBit* qnBusNetBit::create(qnBlock* block, const qnVectorBitName& name, qnSigType sigType, bool isGlobal,
                                 qnBlockDomainVisibility visibility) {
  if (name.getType() != qncVectorBitNameType) throw qnError(qncInvalidArgument, "a bus-net bit needs a bit name");
  return makeNet<qnBusNetBit>(block, qnDesignIndex::nativeText(name), sigType, isGlobal, visibility);
}

qnNet* qnNet::find(const qnBlock* block, const qnName& name) {
  if (!block || !block->isValid() || name.isEmpty()) return nullptr;
  const std::string text = qnDesignIndex::nativeText(name);
  // Real names are searched first. A net actually named "anonNet5" is therefore found ahead of an
  // unnamed net whose id is 5.
  if (qnUInt4 id = qnDesignIndex::findByName(block->getDesign(), &qnDesign::Impl::netsByName, text))
    return qnDesignIndex::at<qnNet>(block, id);
  return anonymous(block, text);
}

// Scalar nets and bus-net bits share one name index, so a hit may be of the other class; that
// counts as not found. The type test must come before the cast.
qnScalarNet* qnScalarNet::find(const qnBlock* block, const qnScalarName& name) {
  qnNet* net = qnNet::find(block, name);
  return net && net->getType() == qncScalarNetType ? static_cast<qnScalarNet*>(net) : nullptr;
}

qnBusNetBit* qnBusNetBit::find(const qnBlock* block, const qnVectorBitName& name) {
  qnNet* net = qnNet::find(block, name);
  return net && net->getType() == qncBusNetBitType ? static_cast<qnBusNetBit*>(net) : nullptr;
}

void qnNet::getName(qnName& name) const { qnDesignIndex::parse(textOf(this, nameId), name); }

void qnNet::getName(const qnNameSpace& ns, qnString& name) const {
  qnDesignIndex::textIn(textOf(this, nameId), ns, name);
}

// The temporary string lives until init returns, so the pointer from c_str stays valid for the
// call.
void qnScalarNet::getName(qnScalarName& name) const { name.init(qnNativeNS(), textOf(this, nameId).c_str()); }

void qnBusNetBit::getName(qnVectorBitName& name) const { name.init(qnNativeNS(), textOf(this, nameId).c_str()); }

// The index isn't stored as a field: each call parses the net's name again. Keep it out of tight
// loops.
qnUInt4 qnBusNetBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

// --- attributes -----------------------------------------------------------------------------

namespace {

// The setters call this before they touch a field and call changed after the write. An argument
// refused in between throws past changed, so the design isn't marked modified for it.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

void qnNet::setSigType(qnSigType type) {
  changing(this);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "signal type");
  attr1 = qnUInt1(type.getValue());
  changed(this);
}

void qnNet::setGlobal(bool global) {
  changing(this);
  // attr2 also carries originalBit, so only the global bit may be set or cleared here.
  attr2 = qnUInt2(global ? (attr2 | globalBit) : (attr2 & ~globalBit));
  changed(this);
}

void qnNet::setPriority(int p) {
  changing(this);
  priority = p;
  changed(this);
}

void qnNet::setSource(qnSource s) {
  changing(this);
  if (!s.isValid()) throw qnError(qncInvalidArgument, "source");
  source = qnUInt1(s.getValue());
  changed(this);
}

// A net counts as a single bit: index 0 is the net itself and other indexes give null. The cast
// relies on the object being a qnBitNet.
qnBitNet* qnNet::getBit(qnUInt4 index) const {
  return index == 0 ? static_cast<qnBitNet*>(const_cast<qnNet*>(this)) : nullptr;
}

void qnBitNet::setConnStatus(qnConnStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "connection status");
  connStatus = qnUInt1(status.getValue());
  changed(this);
}

void qnBitNet::setRoutePattern(qnRoutePattern pattern) {
  changing(this);
  if (!pattern.isValid()) throw qnError(qncInvalidArgument, "route pattern");
  routePattern = qnUInt1(pattern.getValue());
  changed(this);
}

void qnBitNet::setVoltage(float volts) {
  changing(this);
  voltage = volts;
  changed(this);
}

namespace {

// Links between nets are held as ids, not pointers. The type is checked before the result is
// handed out, so an id belonging to another kind of object gives null.
qnBitNet* liveNet(const qnObject* in, qnUInt4 id) {
  auto* n = qnDesignIndex::live<qnBitNet>(in, id);
  return n && qnDesignIndex::isNetType(n->getType()) ? n : nullptr;
}

// Common body of the shield and original setters. A null net clears the link by storing id 0. The
// check against self runs before the field is written, so a throw there keeps the old link.
void setNetRef(qnBitNet* self, qnUInt4& field, qnBitNet* net, const char* kind) {
  changing(self);
  qnDesignIndex::checkSame(self, net, kind);
  field = net ? net->getId() : 0;
  changed(self);
}

}  // namespace

qnBitNet* qnBitNet::getShieldNet1() const { return liveNet(this, shieldNet1); }

void qnBitNet::setShieldNet1(qnBitNet* net) { setNetRef(this, shieldNet1, net, "shield net"); }

qnBitNet* qnBitNet::getShieldNet2() const { return liveNet(this, shieldNet2); }

void qnBitNet::setShieldNet2(qnBitNet* net) { setNetRef(this, shieldNet2, net, "shield net"); }

qnBitNet* qnBitNet::getOriginal() const { return liveNet(this, original); }

void qnBitNet::setOriginal(qnBitNet* net) {
  setNetRef(this, original, net, "original net");
  // Marked after setNetRef, so a net refused there isn't touched. The OR keeps the global flag
  // held in the same field.
  if (net) net->attr2 = qnUInt2(net->attr2 | originalBit);
}

// --- members --------------------------------------------------------------------------------

qnCollection<qnTerm, qnNet> qnNet::getTerms(int) const {
  return qnDesignIndex::byChain<qnTerm, qnNet, qnDesignIndex::NetTerms>(this, terms, &qnDesignIndex::any);
}

qnCollection<qnInstTerm, qnNet> qnNet::getInstTerms(int) const {
  return qnDesignIndex::byChain<qnInstTerm, qnNet, qnDesignIndex::NetInstTerms>(this, instTerms, &qnDesignIndex::any);
}

qnCollection<qnShape, qnNet> qnNet::getShapes(int) const {
  // Shapes and vias hang on the same figs chain, and the type filter tells them apart.
  return qnDesignIndex::byChain<qnShape, qnNet, qnDesignIndex::NetFigs>(this, figs, &qnDesignIndex::isShapeType);
}

qnCollection<qnVia, qnNet> qnNet::getVias(int) const {
  return qnDesignIndex::byChain<qnVia, qnNet, qnDesignIndex::NetFigs>(this, figs, &qnDesignIndex::isViaType);
}

qnCollection<qnFig, qnNet> qnNet::getFigs() const {
  // Routes are in the list too, but are no figures of the net's own.
  return qnDesignIndex::byChain<qnFig, qnNet, qnDesignIndex::NetFigs>(
      this, figs, [](qnUInt4 t) { return qnDesignIndex::isShapeType(t) || qnDesignIndex::isViaType(t); });
}

qnConstraintGroup* qnNet::getDefaultConstraintGroup() const {
  return getDesign()->getReservedGroup(this, qncDefaultConstraintGroupDefType, true);
}

bool qnNet::hasDefaultConstraintGroup() const {
  return getDesign()->hasReservedGroup(this, qncDefaultConstraintGroupDefType);
}

// The mirror is told first, while the net still has its name and members. Terminals are destroyed
// along with the net, whereas instance terminals and figures merely leave it and live on. The base
// class comes last, after the steps that still need the net's fields.
void qnNet::onDestroy() {
  qnDesignMirror::blockObjectGoes(this);
  const qnDatabase& db = *getOwnerDatabase();
  qnDesignIndex::NetTerms::forEach(db, terms, [](qnTerm* t) { t->destroy(); });
  qnDesignIndex::NetInstTerms::forEach(db, instTerms, [](qnInstTerm* it) { qnDesignIndex::instTermLeavesNet(it); });
  qnDesignIndex::NetFigs::forEach(db, figs, [](qnConnFig* f) { qnDesignIndex::figLeavesNet(f); });
  // Unnamed nets were never put in the index, so there is nothing to take out.
  if (nameId) qnDesignIndex::removeFromIndex(this, &qnDesign::Impl::netsByName);
  qnDesignIndex::dropDisplays(this);
  qnBlockObject::onDestroy();
}

// --- equivalence ----------------------------------------------------------------------------

void qnBitNet::makeEquivalent(qnBitNet* net) {
  changing(this);
  if (!net) throw qnError(qncInvalidArgument, "no net");
  qnDesignIndex::checkSame(this, net, "net");
  qnDesignRings::nets().join(this, net);
  changed(this);
}

// Gathers nets from two sources: those in this net's own ring, then the nets of terminals that
// share a ring with one of its terminals. If terminal t1 on this net is equivalent to t2 on net B,
// B is listed. Nets found this way aren't searched further. The result is a list built at the
// call, so later joins don't show up in it.
qnCollection<qnBitNet, qnBitNet> qnBitNet::getEquivalentNets() const {
  auto list = std::make_shared<qnObjectList>();
  // Hashed, so that a large group stays linear.
  std::unordered_set<qnUInt4> seen{getId()};
  // The null test is needed because an equivalent terminal may have no net. The set starts with
  // this net's id, so the net doesn't list itself, and a net reached by both routes appears once.
  auto add = [&](const qnObject* n) {
    if (n && n->isValid() && seen.insert(n->getId()).second) list->append(const_cast<qnObject*>(n));
  };
  qnDesignRings::nets().forOthers(static_cast<const qnNet*>(this), [&](qnNet* n) { add(n); });
  qnDesignIndex::NetTerms::forEach(*getOwnerDatabase(), terms, [&](qnTerm* t) {
    qnDesignRings::terms().forOthers(t, [&](qnTerm* other) { add(other->getNet()); });
  });
  return qnCollection<qnBitNet, qnBitNet>(std::shared_ptr<const qnObjectList>(list));
}

// The net leaves its ring before the rest is torn down, so the remaining members no longer reach
// it.
void qnBitNet::onDestroy() {
  qnDesignRings::nets().leave(this);
  qnNet::onDestroy();
}

}  // namespace Quillon_4
