// Names of the DEF text and the look-ups of instances, terminals, nets and
// their connections that every section shares, with the sensitivities and
// ORIGINAL names that wait for objects read later.
#include "qnDefIn/defIn.h"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The name's text in the DEF name space, for messages.
qnString textOf(const qnName& name, const qnNameSpace& ns) {
  qnString text;
  name.get(ns, text);
  return text;
}

qnString textOf(const qnInst* inst, const qnNameSpace& ns) {
  qnString text;
  inst->getName(ns, text);
  return text;
}

qnString textOf(const qnNet* net, const qnNameSpace& ns) {
  qnString text;
  net->getName(ns, text);
  return text;
}

bool isScalar(const qnName& name) { return name.getType() == qncScalarNameType; }

// A scalar name of several levels as the module hierarchy takes it: a level
// that is a bus bit (a[2]/x) keeps its characters, which a conversion of the
// parsed name refuses.
qnScalarName hierScalar(const qnName& name, const qnNameSpace& ns) {
  return name.getNumMembers() == 1 ? qnScalarName(name) : qnScalarName(ns, textOf(name, ns));
}

bool isVectorBit(const qnName& name) { return name.getType() == qncVectorBitNameType; }

}  // namespace

// --- names -----------------------------------------------------------------------------------

qnString DefIn::escapeName(const qnString& text) {
  // A divider is escaped unless a backslash already stands before it: a/b becomes a\/b, and a\/b
  // stays as it is. Running it twice therefore changes nothing more, and callers may pass text
  // that is already escaped.
  const char divider = nameSpace.getDivider();
  const char* in = text;
  std::string out;
  out.reserve(text.getLength() + 4);
  for (const char* p = in; *p; ++p) {
    if (*p == divider && (p == in || p[-1] != '\\')) out.push_back('\\');
    out.push_back(*p);
  }
  return qnString(out.c_str());
}

// One leading divider is dropped. Without buildModHier the remaining dividers are escaped, so /a/b
// becomes the one-level name a\/b; with it, the text is parsed into the levels a and b. The number
// of levels later decides between the top block and the module hierarchy.
void DefIn::getName(const qnString& text, qnName& name) {
  const char* start = text;
  if (*start == nameSpace.getDivider()) ++start;
  if (!defInOptions()->buildModHier) {
    name.init(nameSpace, escapeName(qnString(start)));
    return;
  }
  name.init(nameSpace, start);
}

// Treats dividers as getName does, but throws on text that begins with a bracket.
void DefIn::getSimpleName(const qnString& text, qnSimpleName& name) {
  const char* start = text;
  // Checked before the divider goes: a name such as [3] has no base.
  if (*start == '[' || *start == ']') throw LefDefError(cDefNameBeginsWithBracket, text);
  if (*start == nameSpace.getDivider()) ++start;
  if (!defInOptions()->buildModHier) {
    name.init(nameSpace, escapeName(qnString(start)));
    return;
  }
  name.init(nameSpace, start);
}

// --- look-ups --------------------------------------------------------------------------------

qnInst* DefIn::getInst(const qnSimpleName& name) {
  // A look-up that does not create. A missing instance is thrown, not returned as null, so callers
  // use the result without a test.
  qnInst* inst = qnInst::find(topBlock(), name);
  if (!inst) throw LefDefError(cDefInstNotFound, textOf(name, nameSpace));
  return inst;
}

// Looks up only; the overload that takes a net name is the one that creates a terminal.
qnTerm* DefIn::getTerm(const qnName& name) {
  qnTerm* term = qnTerm::find(topBlock(), name);
  if (!term) throw LefDefError(cDefTermNotFound, textOf(name, nameSpace));
  return term;
}

// A one-level name is created directly in the top block without a search first. A name of several
// levels goes to DefInModHier, which may return an instance that is already there. Visibility and
// placement status are passed only for one-level names.
qnInst* DefIn::createInst(const qnSimpleName& name, const qnScalarName& libName, const qnScalarName& cell,
                          const qnScalarName& view, const qnTransform& transform, qnBlockDomainVisibility visibility) {
  qnInst* inst = nullptr;
  if (isScalar(name)) {
    const qnScalarName scalar = hierScalar(name, nameSpace);
    if (name.getNumMembers() == 1) {
      inst = qnScalarInst::create(topBlock(), libName, cell, view, scalar, transform, nullptr, visibility,
                                  qncNonePlacementStatus);
    } else if ((inst = getDefInModHier()->getScalarInst(scalar, libName, cell, view))) {
      // The hierarchy methods take no transform, so the placement is set here, on a found instance
      // as well as on a new one.
      inst->setTransform(transform);
    }
  } else if (isVectorBit(name)) {
    // A bit may have several levels too: a/b[3] has two members and goes to the hierarchy, while
    // b[3] has one and is made here from base b and index 3.
    const qnVectorBitName bit(name);
    if (name.getNumMembers() == 1) {
      qnScalarName base;
      bit.getBaseName(base);
      inst = qnVectorInstBit::create(topBlock(), libName, cell, view, base, bit.getIndex(), transform, nullptr,
                                     visibility, qncNonePlacementStatus);
    } else if ((inst = getDefInModHier()->getVectorInstBit(bit, libName, cell, view))) {
      inst->setTransform(transform);
    }
  }
  // A bus range or a bundle names no single instance.
  if (!inst) throw LefDefError(cDefIllegalInstName, textOf(name, nameSpace));
  return inst;
}

// The top block is searched by the full name first. Signal type and visibility apply to a net made
// here and leave a found one unchanged.
qnNet* DefIn::getNet(const qnName& name, qnSigType sigType, qnBlockDomainVisibility visibility) {
  if (qnNet* net = qnNet::find(topBlock(), name)) return net;
  qnNet* net = nullptr;
  if (isScalar(name)) {
    const qnScalarName scalar = hierScalar(name, nameSpace);
    net = name.getNumMembers() == 1 ? qnScalarNet::create(topBlock(), scalar, sigType, false, visibility)
                                    : getDefInModHier()->getScalarNet(scalar, sigType);
  } else if (isVectorBit(name)) {
    const qnVectorBitName bit(name);
    net = name.getNumMembers() == 1 ? qnBusNetBit::create(topBlock(), bit, sigType, false, visibility)
                                    : getDefInModHier()->getBusNetBit(bit, sigType);
  }
  // Reached for a bus range or a bundle, and also when the hierarchy finds no block net behind the
  // module net.
  if (!net) throw LefDefError(cDefIllegalNetName, textOf(name, nameSpace));
  return net;
}

// Finds or makes the terminal together with its net. The net is made even if the terminal exists,
// because the two must be compared.
qnTerm* DefIn::getTerm(const qnName& termName, const qnName& netName, qnTermType termType, qnSigType sigType,
                       qnBlockDomainVisibility visibility) {
  // A name that no terminal can have is refused before any net is made.
  if (!isScalar(termName) && !isVectorBit(termName))
    throw LefDefError(cDefIllegalTermName, textOf(termName, nameSpace));
  qnTerm* term = qnTerm::find(topBlock(), termName);
  qnNet* net = getNet(netName, sigType, visibility);
  if (!term) {
    if (isScalar(termName)) return qnScalarTerm::create(net, qnScalarName(termName), termType, visibility);
    return qnBusTermBit::create(net, qnVectorBitName(termName), termType, visibility);
  }
  // A terminal that sits on another net is reported and left there: it is returned with its old
  // net, and termType is not applied to it.
  if (term->getNet() != net) error(LefDefError(cDefTermNetDiffers, textOf(termName, nameSpace)));
  return term;
}

// The instance decides how its terminals are keyed, by position or by the master's terminal.
// Looking up with the other key could miss a connection that exists.
qnInstTerm* DefIn::findInstTerm(qnInst* inst, qnTerm* term) const {
  if (inst->usesTermPositions()) return qnInstTerm::find(inst, term->getPosition());
  return qnInstTerm::find(inst, term);
}

// Uses the same choice of key as findInstTerm, so what is created here can be found there later.
qnInstTerm* DefIn::createInstTerm(qnNet* net, qnInst* inst, qnTerm* term, qnRouteMethod routeMethod,
                                  qnBlockDomainVisibility visibility) {
  qnInstTerm* instTerm = inst->usesTermPositions() ? qnInstTerm::create(net, inst, term->getPosition(), visibility)
                                                   : qnInstTerm::create(net, inst, term, visibility);
  instTerm->setRouteMethod(routeMethod);
  return instTerm;
}

// Finds the connection of an instance to a terminal name and puts it on the net, or creates it.
// The result may be null, and it may sit on an equivalent net instead of the given one, so callers
// must read the net back from the result.
qnInstTerm* DefIn::getInstTerm(qnInst* inst, const qnName& termName, qnBitNet* net, qnRouteMethod routeMethod,
                               qnBlockDomainVisibility visibility) {
  qnDesign* master = inst->getMaster();
  qnBlock* masterTop = master ? master->getTopBlock() : nullptr;
  qnTerm* term = nullptr;
  qnInstTerm* instTerm = nullptr;
  // Stays true when there is no master, or when the master lacks the terminal; the connection is
  // then searched by name alone. Instances keyed by position are left out of that search.
  bool byName = true;
  if (master) {
    term = masterTop ? qnTerm::find(masterTop, termName) : nullptr;
    if (term) {
      instTerm = findInstTerm(inst, term);
      byName = false;
    } else {
      error(LefDefError(cDefInstTermNotFound, textOf(termName, nameSpace), textOf(inst, nameSpace)));
    }
  }
  if (byName && !inst->usesTermPositions()) instTerm = qnInstTerm::find(inst, termName);

  // An existing connection is accepted in four cases: no net was given, it has no net yet and
  // joins this one, it is on this net, or it is on an equivalent net. Anything else would move a
  // pin from one net to another and is thrown.
  if (instTerm) {
    if (!net) return instTerm;
    qnNet* current = instTerm->getNet();
    if (!current) {
      instTerm->addToNet(net);
      return instTerm;
    }
    if (current == net) return instTerm;
    qnIter<qnBitNet> equivalents(net->getEquivalentNets());
    while (qnBitNet* equivalent = equivalents.getNext())
      if (equivalent == current) return instTerm;
    throw LefDefError(cDefConnectivityChange, textOf(termName, nameSpace), textOf(current, nameSpace),
                      textOf(net, nameSpace));
  }

  // An update may not add logical connections, so a missing one is an error here. Connections
  // excluded from the module view may still be added.
  if (net && isUpdate && visibility != qncExcludeFromModule)
    throw LefDefError(cDefConnectionNotFound, textOf(net, nameSpace), textOf(inst, nameSpace),
                      textOf(termName, nameSpace));
  // With no terminal to refer to, the connection is created by name.
  if (!term) {
    instTerm = qnInstTerm::create(net, inst, termName, visibility);
    instTerm->setRouteMethod(routeMethod);
    return instTerm;
  }
  // Terminals of more than one bit and must-join slaves get no connection of their own here, and
  // null is returned. A slave is connected in the loop below, when another member of its group is.
  if (!term->isBitTerm() || isMustJoinSlaveTerm(term)) return nullptr;
  instTerm = createInstTerm(net, inst, term, routeMethod, visibility);
  // The group's other slaves join the same net: a must-join group is
  // symmetric, so its members are the slaves whose partners include term,
  // found without walking all terminals of the master.
  qnIter<qnBitTerm> group(static_cast<qnBitTerm*>(term)->getMustJoinTerms());
  // Slaves that already have a connection on this instance are passed over, so connecting a second
  // member of the group creates nothing twice.
  while (qnBitTerm* other = group.getNext()) {
    if (other == term || !isMustJoinSlaveTerm(other)) continue;
    if (!findInstTerm(inst, other)) createInstTerm(net, inst, other, routeMethod, visibility);
  }
  return instTerm;
}

// --- pending sensitivities and ORIGINAL names ------------------------------------------------

void DefIn::addUnsolvedGndSensitivityToList(qnName& termName, qnName& pinName, qnBitTerm* pinTerm) {
  // The terminal that termName refers to may not have been read yet, so the names are kept as they
  // are. The record also keeps a plain pointer to pinTerm, which must still be valid when
  // resolvePinSensitivity runs.
  unsolvedGndSensitivities.push_back(std::make_unique<unsolvedPinSensitivity>(termName, pinName, pinTerm));
}

void DefIn::addUnsolvedSupplySensitivityToList(qnName& termName, qnName& pinName, qnBitTerm* pinTerm) {
  unsolvedSupplySensitivities.push_back(std::make_unique<unsolvedPinSensitivity>(termName, pinName, pinTerm));
}

// Only a terminal of a single bit can be a sensitivity; a missing or wider one is reported and the
// loop goes on to the next record. The ground flag selects both the setter and the words of the
// message.
void DefIn::resolveSensitivities(std::list<std::unique_ptr<unsolvedPinSensitivity>>& list, bool ground) {
  for (const auto& record : list) {
    qnTerm* found = qnTerm::find(topBlock(), record->getTermName());
    if (found && found->isBitTerm()) {
      qnBitTerm* bit = static_cast<qnBitTerm*>(found);
      if (ground)
        record->getPinTerm()->setGroundSensitivity(bit);
      else
        record->getPinTerm()->setSupplySensitivity(bit);
      continue;
    }
    error(LefDefError(cDefSensitivityPinNotFound, textOf(record->getPinName(), nameSpace), ground ? "ground" : "power",
                      textOf(record->getTermName(), nameSpace), ground ? "ground" : "supply"));
  }
  list.clear();
}

// To be called once the terminals are read. Without a top block nothing can be resolved, and the
// waiting records are simply dropped.
void DefIn::resolvePinSensitivity() {
  // A report may leave the loop only through the adapter: the lists are
  // emptied in every case.
  try {
    if (topBlock()) {
      resolveSensitivities(unsolvedGndSensitivities, true);
      resolveSensitivities(unsolvedSupplySensitivities, false);
    }
  } catch (...) {
    unsolvedGndSensitivities.clear();
    unsolvedSupplySensitivities.clear();
    throw;
  }
  unsolvedGndSensitivities.clear();
  unsolvedSupplySensitivities.clear();
}

// The hash table gives no useful order, so origNameOrder keeps the nets as they came in;
// setOriginalNets walks it and its reports follow that order. A net that already has a record is
// not added to the order again.
void DefIn::addOrigName(qnNet* net, const qnString& name) {
  qnUtil::HashTableRec<void*, qnString>* rec = nullptr;
  origNames.findIndex(net, &rec);
  if (!rec) origNameOrder.push_back(net);
  origNames.insert(net, name);
}

}  // namespace qnLefDef
