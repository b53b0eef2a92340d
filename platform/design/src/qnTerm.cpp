// Terminals: creation and look-up, attributes, must-join groups,
// sensitivities, antenna data and connect definitions.

#include "qnMirror.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// Creates terminals on nets, finds them by name and keeps their attributes and links to pins,
// must-join partners, sensitivities and connect definitions. Scalar and bit terminals go through
// one creation path and share one name index. Links to single objects are stored as ids, with 0
// for none, and resolved on reading. Setters check that the design is writable before they touch a
// field, and mark it modified last. Destruction undoes creation: the terminal leaves its net's
// chain and the name index, and cached positions are marked out of date.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

struct qnDesignTerms {
  template <class T>
  static T* make(qnNet* net, std::string_view text, qnTermType type, qnBlockDomainVisibility visibility) {
    // The checks and the duplicate look-up come before the object is made, so an argument refused
    // here leaves no unnamed or unlinked terminal in the design.
    if (!net || !net->isValid()) throw qnError(qncInvalidArgument, "a terminal needs a net");
    qnDesign* design = net->getDesign();
    design->checkWritable();
    if (!type.isValid() || !visibility.isValid()) throw qnError(qncInvalidArgument, "terminal attributes");
    // Hashed once, then used both for the duplicate look-up and for the index entry, so the two
    // must be given the same text.
    const std::size_t hash = qnHashText(text);
    if (qnDesignIndex::findByName(design, &qnDesign::Impl::termsByName, text, hash))
      qnDesignIndex::nameTaken(design, "terminal", text);
    T* made = qnDesignIndex::make<T>(design, int(visibility));
    // Fields are filled in through the base pointer, so the same code serves scalar and bit
    // terminals.
    qnTerm* term = made;
    qnDesign::Impl& impl = qnDesignIndex::of(design);
    term->nameId = impl.names.add(text);
    term->attr1 = qnUInt1(type.getValue());
    term->netId = net->getId();
    qnDesignIndex::NetTerms::append(*design, net->terms, term);
    qnDesignIndex::addToIndex(term, &qnDesign::Impl::termsByName, hash);
    // A new terminal can change the numbering, so positions are only marked stale here;
    // getPosition brings them up to date when asked.
    impl.termPositionsValid = false;
    design->setModified();
    return made;
  }
  static std::string_view text(const qnTerm* t) { return qnDesignIndex::names(t).view(t->nameId); }
};

// Dispatches on the run-time kind of the name. Kinds other than scalar and vector-bit are refused,
// so a whole bus cannot be created in one call.
qnTerm* qnTerm::create(qnNet* net, const qnName& name, qnTermType type, qnBlockDomainVisibility visibility) {
  switch (name.getType()) {
    case qncScalarNameType:
      return qnScalarTerm::create(net, qnScalarName(name), type, visibility);
    case qncVectorBitNameType:
      return qnBusTermBit::create(net, qnVectorBitName(name), type, visibility);
    default:
      throw qnError(qncInvalidArgument, "a terminal is named by a scalar or vector-bit name");
  }
}

qnScalarTerm* qnScalarTerm::create(qnNet* net, const qnScalarName& name, qnTermType type,
                                   qnBlockDomainVisibility visibility) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a terminal needs a name");
  return qnDesignTerms::make<qnScalarTerm>(net, qnDesignIndex::nativeText(name), type, visibility);
}

qnBusTermBit* qnBusTermBit::create(qnNet* net, const qnVectorBitName& name, qnTermType type,
                                   qnBlockDomainVisibility visibility) {
  // The kind is tested at run time as well, because the parameter's static type alone is not
  // relied on to prove that the name holds a single bit.
  if (name.getType() != qncVectorBitNameType) throw qnError(qncInvalidArgument, "a bus-terminal bit needs a bit name");
  return qnDesignTerms::make<qnBusTermBit>(net, qnDesignIndex::nativeText(name), type, visibility);
}

qnTerm* qnTerm::find(const qnBlock* block, const qnName& name) {
  // Look-up answers null for a null or invalid block or an empty name, where creation throws for
  // bad arguments.
  if (!block || !block->isValid() || name.isEmpty()) return nullptr;
  const qnUInt4 id =
      qnDesignIndex::findByName(block->getDesign(), &qnDesign::Impl::termsByName, qnDesignIndex::nativeText(name));
  return qnDesignIndex::at<qnTerm>(block, id);
}

qnScalarTerm* qnScalarTerm::find(const qnBlock* block, const qnScalarName& name) {
  qnTerm* t = qnTerm::find(block, name);
  // Both kinds share one index, so the terminal found may be a bus bit. The type test must come
  // before the cast.
  return t && t->getType() == qncScalarTermType ? static_cast<qnScalarTerm*>(t) : nullptr;
}

qnBusTermBit* qnBusTermBit::find(const qnBlock* block, const qnVectorBitName& name) {
  qnTerm* t = qnTerm::find(block, name);
  return t && t->getType() == qncBusTermBitType ? static_cast<qnBusTermBit*>(t) : nullptr;
}

void qnTerm::getName(qnName& name) const { qnDesignIndex::parse(qnDesignTerms::text(this), name); }

void qnTerm::getName(const qnNameSpace& ns, qnString& name) const {
  qnDesignIndex::textIn(qnDesignTerms::text(this), ns, name);
}

void qnScalarTerm::getName(qnScalarName& name) const {
  // The stored text is a string_view, which need not end in a zero, so it is copied before c_str()
  // is taken. The temporary lives until init returns.
  name.init(qnNativeNS(), std::string(qnDesignTerms::text(this)).c_str());
}

void qnBusTermBit::getName(qnVectorBitName& name) const {
  name.init(qnNativeNS(), std::string(qnDesignTerms::text(this)).c_str());
}

// The index is not stored: the name is parsed on each call, so a terminal whose name carries bit 3
// gives 3. Avoid calling it repeatedly in tight loops.
qnUInt4 qnBusTermBit::getBitIndex() const {
  qnVectorBitName name;
  getName(name);
  return name.getIndex();
}

void qnTerm::setTermType(qnTermType type) {
  changing(this);
  if (!type.isValid()) throw qnError(qncInvalidArgument, "terminal type");
  attr1 = qnUInt1(type.getValue());
  changed(this);
}

// The unnamed int argument is ignored.
qnNet* qnTerm::getNet(int) const { return qnDesignIndex::live<qnNet>(this, netId); }

qnCollection<qnPin, qnTerm> qnTerm::getPins() const {
  return qnDesignIndex::byChain<qnPin, qnTerm, qnDesignIndex::TermPins>(this, pins, &qnDesignIndex::any);
}

qnUInt4 qnTerm::getPosition() const {
  // Must run before the field is read, since creating or destroying a terminal leaves the stored
  // positions stale.
  qnDesignIndex::termPositions(getDesign());
  return position;
}

void qnTerm::onDestroy() {
  // Called first, while the terminal still has its net, pins and name.
  qnDesignMirror::blockObjectGoes(this);
  const qnDatabase& db = *getOwnerDatabase();
  qnDesignIndex::TermPins::forEach(db, pins, [](qnPin* p) { p->destroy(); });
  // The connect definition belongs to the terminal and goes with it. Its own onDestroy finds this
  // terminal and clears connectDef, so the terminal must still be reachable here.
  if (auto* cd = qnDesignIndex::live<qnTermConnectDef>(this, connectDef)) cd->destroy();
  qnDesignRings::terms().leave(this);
  if (auto* net = qnDesignIndex::at<qnNet>(this, netId))
    qnDesignIndex::NetTerms::remove(db, qnDesignIndex::termsOf(net), this);
  qnDesignIndex::removeFromIndex(this, &qnDesign::Impl::termsByName);
  qnDesignIndex::of(this).termPositionsValid = false;
  qnDesignIndex::dropDisplays(this);
  // The base class comes last, after the links that need this object's ids and fields have been
  // undone.
  qnBlockObject::onDestroy();
}

// --- bit terminals --------------------------------------------------------------------------

void qnBitTerm::setRouteMethod(qnRouteMethod method) {
  changing(this);
  if (!method.isValid()) throw qnError(qncInvalidArgument, "route method");
  routeMethod = qnUInt1(method.getValue());
  changed(this);
}

void qnBitTerm::setPinConnectMethod(qnPinConnectMethod method) {
  changing(this);
  if (!method.isValid()) throw qnError(qncInvalidArgument, "pin connect method");
  pinConnectMethod = qnUInt1(method.getValue());
  changed(this);
}

void qnBitTerm::setMustJoin(qnBitTerm* term) {
  changing(this);
  // Null is refused here, unlike in the sensitivity setters, where it clears the link.
  if (!term) throw qnError(qncInvalidArgument, "no terminal");
  qnDesignIndex::checkSame(this, term, "terminal");
  // Membership is kept as a ring of terminals rather than as a field on one of them; onDestroy
  // takes the terminal out of it again.
  qnDesignRings::terms().join(this, term);
  changed(this);
}

qnCollection<qnBitTerm, qnBitTerm> qnBitTerm::getMustJoinTerms() const {
  // The list is built at the time of the call and owned by the collection. It leaves out this
  // terminal, and terminals joined later do not appear in it.
  auto list = std::make_shared<qnObjectList>();
  qnDesignRings::terms().forOthers(static_cast<const qnTerm*>(this), [&](qnTerm* t) { list->append(t); });
  return qnCollection<qnBitTerm, qnBitTerm>(std::shared_ptr<const qnObjectList>(list));
}

namespace {

// Resolves a stored sensitivity id. The type is checked too, so an id whose object is not a
// terminal gives null instead of a wrongly cast pointer.
qnBitTerm* liveTerm(const qnObject* in, qnUInt4 id) {
  auto* t = qnDesignIndex::live<qnBitTerm>(in, id);
  return t && qnDesignIndex::isTermType(t->getType()) ? t : nullptr;
}

}  // namespace

qnBitTerm* qnBitTerm::getSupplySensitivity() const { return liveTerm(this, supplySensitivity); }

void qnBitTerm::setSupplySensitivity(qnBitTerm* term) {
  changing(this);
  qnDesignIndex::checkSame(this, term, "terminal");
  // Null clears the sensitivity by storing id 0.
  supplySensitivity = term ? term->getId() : 0;
  changed(this);
}

qnBitTerm* qnBitTerm::getGroundSensitivity() const { return liveTerm(this, groundSensitivity); }

void qnBitTerm::setGroundSensitivity(qnBitTerm* term) {
  changing(this);
  qnDesignIndex::checkSame(this, term, "terminal");
  groundSensitivity = term ? term->getId() : 0;
  changed(this);
}

bool qnBitTerm::isAntennaDataSet(qnAntennaModel model) const {
  // The vector is allocated by the first setAntennaData, so terminals without antenna data carry
  // just a null pointer.
  if (!antenna) return false;
  for (const qnAntennaData& d : *antenna)
    if (d.getModel() == model) return true;
  return false;
}

bool qnBitTerm::getAntennaData(qnAntennaData& data, qnAntennaModel model) const {
  if (antenna)
    for (const qnAntennaData& d : *antenna)
      if (d.getModel() == model) {
        data = d;
        return true;
      }
  // On a miss the caller's record is still overwritten, with a fresh one for the requested model,
  // so old contents never survive a false result.
  data = qnAntennaData(model);
  return false;
}

void qnBitTerm::setAntennaData(const qnAntennaData& data) {
  changing(this);
  // The range test relies on the four oxide models being consecutive in the enumeration.
  if (data.getModel() < qncOxide1AntennaModel || data.getModel() > qncOxide4AntennaModel)
    throw qnError(qncInvalidArgument, "antenna model");
  if (!antenna) antenna = std::make_unique<std::vector<qnAntennaData>>();
  // Finds the first record whose model is not below the new one. With oxide 1 and 3 stored,
  // setting oxide 2 stops at 3 and inserts before it, while setting oxide 3 stops at the same
  // record and replaces it. Each model therefore occurs at most once.
  auto it = std::find_if(antenna->begin(), antenna->end(),
                         [&](const qnAntennaData& d) { return d.getModel() >= data.getModel(); });
  if (it != antenna->end() && it->getModel() == data.getModel())
    *it = data;
  else
    antenna->insert(it, data);  // kept by model
  changed(this);
}

qnTermConnectDef* qnBitTerm::getConnectDef() const { return qnDesignIndex::live<qnTermConnectDef>(this, connectDef); }

// --- connect definitions --------------------------------------------------------------------

qnTermConnectDef* qnTermConnectDef::create(qnTerm* term, const qnAssignmentDef& assignment) {
  if (!term || !term->isValid()) throw qnError(qncInvalidArgument, "a connect definition needs a terminal");
  qnDesign* design = term->getDesign();
  design->checkWritable();
  // A terminal has at most one connect definition. The old one must be destroyed before another
  // can be created.
  if (qnDesignIndex::live<qnTermConnectDef>(term, term->connectDef)) {
    qnString name;
    term->getName(qnNativeNS(), name);
    qnDesignIndex::nameTaken(term, "connect definition of the terminal", name);
  }
  auto* cd = qnDesignIndex::make<qnTermConnectDef>(design);
  cd->assignment = assignment;
  // The link is stored on both sides, and both must be set together: the terminal finds its
  // definition by connectDef, the definition its terminal by termId.
  cd->termId = term->getId();
  term->connectDef = cd->getId();
  design->setModified();
  return cd;
}

qnTerm* qnTermConnectDef::getTerm() const { return qnDesignIndex::live<qnTerm>(this, termId); }

void qnTermConnectDef::onDestroy() {
  if (auto* t = qnDesignIndex::at<qnTerm>(this, termId))
    if (t->connectDef == getId()) t->connectDef = 0;
  qnConnectDef::onDestroy();
}

qnCollection<qnConnectDef, qnBlock> qnBlock::getConnectDefs() const {
  return qnDesignIndex::byType<qnConnectDef, qnBlock>(getOwnerDatabase(),
                                                      [](qnUInt4 t) { return t == qncTermConnectDefType; });
}

}  // namespace Quillon_4
