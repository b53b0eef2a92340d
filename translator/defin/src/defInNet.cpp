// NETS and SPECIALNETS entries: the net found or made, its attributes, its
// connections, its properties, and the ORIGINAL names settled at END DESIGN.
// The wiring is read in defInNetWiring.cpp.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "defiNet.hpp"
#include "defiWire.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// An entry with this name stands for blockages: parse sends its shapes to parseBlockageWiring and
// makes no net.
constexpr const char* kBlockageNet = "_BLOCKAGE_RESERVED";

qnString textOf(const qnNet* net, const qnNameSpace& ns) {
  qnString text;
  net->getName(ns, text);
  return text;
}

bool isPowerOrGround(qnSigType type) { return type == qncPowerSigType || type == qncGroundSigType; }

qnBitNet* bitNet(qnNet* net) { return static_cast<qnBitNet*>(net); }

// The net an instance terminal joined, else the one given.
qnBitNet* joinedNet(qnInstTerm* instTerm, qnBitNet* net) {
  if (!instTerm) return net;
  qnNet* joined = instTerm->getNet();
  return joined ? bitNet(joined) : net;
}

// The terminal named by a pin text with ".extra": "A.extra1" is A,
// "A.extra2[3]" is A[3].
std::string termText(const char* pin, char openBus) {
  // The text must contain .extra, which parseConnection checks before the call. The bracket is
  // searched only from the suffix on, so the index of A[1].extra2 stays where it is and the result
  // is A[1].
  const char* extra = std::strstr(pin, ".extra");
  std::string text(pin, extra);
  if (const char* bit = std::strchr(extra, openBus)) text += bit;
  return text;
}

// A net may exist in the block alone. This tells whether it also has a counterpart in the module
// view, so that createModNet is not called for one that does.
bool hasModNet(const qnNet* net) {
  const qnOccNet* occ = net->getOccNet();
  return occ && occ->getModNet();
}

// The first must-join connection, or -1.
int firstMustJoin(const defiNet* entry) {
  for (int i = 0; i < entry->numConnections(); ++i)
    if (entry->pinIsMustJoin(i)) return i;
  return -1;
}

}  // namespace

DefInNet::DefInNet(DefIn& frame) : defIn(frame) {}

DefInNet::~DefInNet() = default;

// Gives an empty text in place of null, so the result can go straight into strcmp and into
// messages.
const char* DefInNet::entryName() const {
  const char* name = defNet ? defNet->name() : nullptr;
  return name ? name : "";
}

// --- one entry -------------------------------------------------------------------------------

void DefInNet::parse(defiNet* entry, int special, int noNet) {
  // Resets the net for this entry. The object is reused from entry to entry, and the methods below
  // pass their results through net, sigType, physicalOnly and netName.
  defNet = entry;
  isSpecial = special;
  net = nullptr;
  // Without a design (its DESIGN statement failed) there is nothing to fill.
  if (!defIn.topBlock()) return;
  if (std::strcmp(entryName(), kBlockageNet) == 0) {
    parseBlockageWiring();
    return;
  }
  // Must come before isPhysicalOnly, which reads the signal type set here.
  parseUse();
  physicalOnly = isPhysicalOnly();
  qnBlock* top = defIn.topBlock();
  const qnBlockDomainVisibility visibility(static_cast<qnBlockDomainVisibilityEnum>(physicalOnly));

  // With noNet no net is found or made. The attribute methods return at once on a null net, while
  // the connections are still read.
  if (!noNet) {
    const char* name = entryName();
    // In an update a logical net must be there already. It is sought by name, then through the
    // instance terminals it lists, which finds a net that was renamed; failing both, the entry is
    // refused.
    if (!physicalOnly && defIn.isUpdate) {
      defIn.getName(qnString(name), netName);
      net = bitNet(qnNet::find(top, netName));
      if (!net) net = findSoftMatchNet();
      if (!net) throw LefDefError(cDefNetNotInDesign, name);
    } else if (*name) {
      defIn.getName(qnString(name), netName);
      net = bitNet(defIn.getNet(netName, sigType, visibility));
    } else {
      // An entry without a name is first matched through its connections. Only if that fails is a
      // net made, named after its first must-join pin or left unnamed.
      net = findSoftMatchNet();
      const int mustJoin = net ? -1 : firstMustJoin(defNet);
      if (mustJoin >= 0) {
        // Instance u1/u2 with pin A gives MUSTJOIN_u1\/u2_$_A. The backslash keeps the slash from
        // being read as a divider, and parseConnection recognises such nets by the prefix.
        std::string text = "MUSTJOIN_";
        for (const char* c = defNet->instance(mustJoin); *c; ++c) {
          if (*c == '/') text += '\\';
          text += *c;
        }
        text += "_$_";
        text += defNet->pin(mustJoin);
        net = qnScalarNet::create(top, qnScalarName(defIn.nameSpace, text.c_str()), sigType, false, visibility);
      } else if (!net) {
        net = qnScalarNet::create(top, sigType, false, visibility);
      }
    }
  }

  if (net) {
    // USE in the entry overrides the type of the net. Without it the net's own type wins over the
    // SIGNAL that parseUse assumed, so that later steps see the real type.
    if (defNet->hasUse())
      net->setSigType(sigType);
    else
      sigType = net->getSigType();
    // Power, ground and tie nets are made global. The range test relies on the tie types being
    // consecutive values of the enumeration.
    const int type = sigType;
    if (type == qncPowerSigType || type == qncGroundSigType ||
        (type >= qncTieoffSigType && type <= qncTieLoSigType)) {
      // The name is read before the net is made global, as it is needed right after to find the
      // net again.
      net->getName(netName);
      net->setGlobal(true);
      // The global net now carries the name.
      if (qnNet* global = qnNet::find(top, netName)) net = bitNet(global);
    }
  }

  parseEstCap();
  parseWeight();
  parseSource();
  parsePattern();
  parseOriginal();
  parseFixedBump();
  // May replace net by the one a connection already sits on, and may clear physicalOnly. What
  // follows, from voltage or frequency to wiring and properties, acts on the net it leaves behind;
  // the attributes above were set on the net before it.
  parseConnections();
  // When this option is off, only the wiring is skipped.
  const int wiring = static_cast<DefInOptions*>(defIn.options)->readViasAndStyles;
  if (isSpecial) {
    if (net) parseVoltage();
    if (wiring) parseSpecialWiring();
  } else {
    parseFrequency();
    parseShieldNets();
    parseXtalk();
    parseNDR();
    if (wiring) parseRegularWiring();
  }
  parseProperties();
}

// A net is kept out of the module view if its first connection is must-join, if it has no name, or
// if it is power or ground. The result is also used as a visibility value, and parseConnection may
// set it back to 0.
int DefInNet::isPhysicalOnly() {
  if (defNet->numConnections() > 0 && defNet->pinIsMustJoin(0)) return 1;
  if (!defNet->name() || !*defNet->name()) return 1;
  return isPowerOrGround(sigType) ? 1 : 0;
}

// The first connection whose instance and instance terminal both exist decides, even if that
// terminal has no net and the answer is null. The members instName and termName serve as scratch
// space here; parseConnection fills them anew.
qnBitNet* DefInNet::findSoftMatchNet() {
  qnBlock* top = defIn.topBlock();
  for (int i = 0; i < defNet->numConnections(); ++i) {
    defIn.getSimpleName(qnString(defNet->instance(i)), instName);
    qnInst* inst = qnInst::find(top, instName);
    if (!inst) continue;
    defIn.getName(qnString(defNet->pin(i)), termName);
    if (qnInstTerm* instTerm = qnInstTerm::find(inst, termName)) return bitNet(instTerm->getNet());
  }
  return nullptr;
}

// Second attempt for the ORIGINAL names that parseOriginal could not find, made when every net has
// been read. A name still unknown is reported and the others go on.
void DefInNet::setOriginalNets() {
  // What a via name places holds for one design.
  placedVias.clear();
  validVias.setNumElements(0);
  viaRulesGroup = nullptr;
  viaDesign = nullptr;
  qnBlock* top = defIn.topBlock();
  for (void* key : defIn.origNameOrder) {
    qnString text;
    if (!defIn.origNames.find(key, text)) continue;
    qnBitNet* owner = static_cast<qnBitNet*>(key);
    qnName name;
    defIn.getName(text, name);
    if (qnNet* found = top ? qnNet::find(top, name) : nullptr) {
      owner->setOriginal(bitNet(found));
      continue;
    }
    defIn.error(LefDefError(cDefOriginalNetNotFound, textOf(owner, defIn.nameSpace), text));
  }
}

// --- attributes ------------------------------------------------------------------------------

void DefInNet::parseUse() {
  // Without USE a net counts as SIGNAL; parse may then replace this by the type of a net that
  // exists.
  sigType = qncSignalSigType;
  if (defNet->hasUse())
    sigType = qnSigType(static_cast<qnSigTypeEnum>(LefDefIn::getSigType(qnString(defNet->use()))));
}

void DefInNet::parseEstCap() {
  if (!net || !defNet->hasCap()) return;
  // Fractions are cut toward zero, 12.9 to 12, before the range test. The test is made on the
  // double because converting a value that does not fit an int is undefined.
  const double cap = std::trunc(defNet->cap());
  // A value outside the int range cannot be stored and is refused rather
  // than wrapped.
  if (!std::isfinite(cap) || cap < static_cast<double>(INT_MIN) || cap > static_cast<double>(INT_MAX)) {
    qnString text;
    text.format("ESTCAP %g", defNet->cap());
    throw qnError(qncInvalidArgument, text);
  }
  defIn.setProp<qnIntProp, int>(net, "ESTCAP", static_cast<int>(cap), 0);
}

void DefInNet::parseWeight() {
  if (!net || !defNet->hasWeight()) return;
  // Weight counts from 1 and priority from 0: weight 1 gives 0, weight 129 gives 128, and anything
  // higher is held at 128. The subtraction is done in 64 bits so that it cannot overflow.
  const std::int64_t priority = static_cast<std::int64_t>(defNet->weight()) - 1;
  net->setPriority(static_cast<int>(priority > 128 ? 128 : priority));
}

void DefInNet::parseSource() {
  if (!net || !defNet->hasSource()) return;
  // The place of a word in the list is used as the enumeration value, so the order must match
  // qnSourceEnum. An unknown word leaves the source as it was.
  static constexpr const char* kWords[] = {"NETLIST", "TIMING", "DIST", "TEST", "USER"};
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(defNet->source(), kWords[i]) == 0) net->setSource(qnSource(static_cast<qnSourceEnum>(i)));
}

void DefInNet::parsePattern() {
  if (!net || !defNet->hasPattern()) return;
  // As with the sources, the order of the words has to follow the enumeration.
  static constexpr const char* kWords[] = {"STEINER", "BALANCED", "TRUNK"};
  for (int i = 0; i < 3; ++i)
    if (std::strcmp(defNet->pattern(), kWords[i]) == 0)
      net->setRoutePattern(qnRoutePattern(static_cast<qnRoutePatternEnum>(i)));
}

// The original net may come later in the text. Its name is then put aside with addOrigName, and
// setOriginalNets links it at the end.
void DefInNet::parseOriginal() {
  if (!net || !defNet->hasOriginal()) return;
  const qnString text(defNet->original());
  qnName name;
  defIn.getName(text, name);
  if (qnNet* found = qnNet::find(defIn.topBlock(), name)) {
    net->setOriginal(bitNet(found));
    return;
  }
  defIn.addOrigName(net, text);
}

void DefInNet::parseFixedBump() {
  if (!net) return;
  // Set in both cases, so an entry without FIXEDBUMP puts an existing net back to normal.
  net->setConnStatus(defNet->hasFixedbump() ? qncFixedBumpConnStatus : qncNormalConnStatus);
}

void DefInNet::parseVoltage() {
  if (!net || !defNet->hasVoltage()) return;
  // DEF gives the voltage in millivolts: 1200 is stored as 1.2.
  net->setVoltage(static_cast<float>(defNet->voltage() / 1000));
}

// Rewrites the property only if the value really changed, and asks checkValidDB before each
// change. A property of the same name but another type is destroyed and made anew as a float.
void DefInNet::parseFrequency() {
  if (!net || !defNet->hasFrequency()) return;
  const qnString name("FREQUENCY");
  const float value = static_cast<float>(defNet->frequency());
  const qnString prefix = LefDefIn::getPropValuePrefix(net, name);
  qnProp* prop = qnProp::find(net, name);
  if (prop && prop->getType() == qnFloatProp::typeNumber) {
    qnFloatProp* old = static_cast<qnFloatProp*>(prop);
    // The tolerance is relative to both values. With 100 stored and 100.01 read, the difference
    // 0.01 is below 0.0001 * 200.01, about 0.02, so the stored value stays.
    const double before = old->getValue();
    const double f = defNet->frequency();
    // Equal within the precision of a float: the stored value stays.
    if (std::fabs(before - f) <= static_cast<double>(1e-4f) * (std::fabs(before) + std::fabs(f))) return;
    if (defIn.checkValidDB(net, prefix, 0)) old->setValue(value);
    return;
  }
  if (prop) {
    if (!defIn.checkValidDB(net, prefix, 0)) return;
    prop->destroy();
  }
  if (defIn.checkValidDB(net, prefix, 0)) qnFloatProp::create(net, name, value);
}

void DefInNet::parseXtalk() {
  if (!net || !defNet->hasXTalk()) return;
  defIn.setProp<qnIntProp, int>(net, "XTALK", defNet->XTalk(), 0);
}

void DefInNet::parseNDR() {
  if (!net || !defNet->hasNonDefaultRule()) return;
  const qnString rule(defNet->nonDefaultRule());
  // A rule of the design hides one of the same name in the technology. If neither has it, the net
  // is kept without the rule and an error is reported.
  qnConstraintGroup* group = defIn.design ? qnConstraintGroup::find(defIn.design, rule) : nullptr;
  if (!group && defIn.tech) group = qnConstraintGroup::find(defIn.tech, rule);
  if (!group) {
    defIn.error(LefDefError(cDefRuleNotFound, entryName(), rule));
    return;
  }
  // Data models above 2 keep the rule in the net's default constraint group, lower ones in its
  // plain constraint group.
  const bool byDefault = static_cast<LefDefInOptions*>(defIn.options)->dataModel > 2;
  qnConstraintGroupMem::create(byDefault ? net->getDefaultConstraintGroup() : net->getConstraintGroup(), group, 1);
}

void DefInNet::parseShieldNets() {
  if (!net) return;
  qnBlock* top = defIn.topBlock();
  for (int i = 0; i < defNet->numShieldNets(); ++i) {
    const char* text = defNet->shieldNet(i);
    if (!text) continue;
    qnName name;
    defIn.getName(qnString(text), name);
    qnNet* shield = qnNet::find(top, name);
    if (!shield) {
      defIn.error(LefDefError(cDefShieldNetNotFound, entryName(), text));
      continue;
    }
    // The slot follows the position in the entry, not the number of nets found: if the first
    // shield net is unknown, the second still goes to slot 2.
    if (i == 0)
      net->setShieldNet1(bitNet(shield));
    else
      net->setShieldNet2(bitNet(shield));
  }
}

void DefInNet::parseProperties() {
  if (!net) return;
  // SPECIALNETS and NETS have separate property definitions, so the section decides where the name
  // is looked up.
  const LefDefObjectType kind = isSpecial ? cSpecialNetObjectType : cNetObjectType;
  for (int i = 0; i < defNet->numProps(); ++i) {
    const LefDefProp* def = defIn.getProp(qnString(defNet->propName(i)), kind);
    const char* value = defNet->propValue(i);
    defIn.createProp(def, net, qnString(value ? value : ""), 0);
  }
}

// --- connections -----------------------------------------------------------------------------

void DefInNet::parseConnections() {
  // Connections of subnets are joined to the same net as those of the entry itself, after them.
  for (int i = 0; i < defNet->numConnections(); ++i)
    parseConnection(qnString(defNet->instance(i)), qnString(defNet->pin(i)));
  for (int s = 0; s < defNet->numSubnets(); ++s) {
    const defiSubnet* subnet = defNet->subnet(s);
    for (int i = 0; i < subnet->numConnections(); ++i)
      parseConnection(qnString(subnet->instance(i)), qnString(subnet->pin(i)));
  }
}

// Gives a block net its counterpart in the top module, with the signal type of the current entry.
// Without a top module nothing is made.
void DefInNet::createModNet(const qnName& name, bool global) {
  if (qnModule* module = defIn.design->getTopModule()) qnModNet::create(module, name, sigType, global);
}

// Handles one pair of component and pin. The words *, PIN and VPIN are dealt with first, and
// anything else must name an instance. Each call may change net and physicalOnly for the
// connections after it.
void DefInNet::parseConnection(const qnString& instance, const qnString& pin) {
  if (std::strstr(pin, ".extra"))
    defIn.getName(qnString(termText(pin, defIn.nameSpace.getOpenBusChar()).c_str()), termName);
  else
    defIn.getName(pin, termName);
  const char* component = instance;
  qnBlock* top = defIn.topBlock();

  // Only special nets take * as every instance. In a regular net it is looked up like any other
  // instance name.
  if (isSpecial && std::strcmp(component, "*") == 0) {
    qnIter<qnInstHeader> headers(top->getInstHeaders());
    while (qnInstHeader* header = headers.getNext()) {
      // The master's terminal is looked up once for all its instances.
      qnDesign* master = header->getMaster();
      // A master that lacks the terminal rules out all its instances at once, without an error.
      // Instances with no master are still tried, by name.
      qnTerm* masterTerm = nullptr;
      if (master) {
        qnBlock* masterTop = master->getTopBlock();
        masterTerm = masterTop ? qnTerm::find(masterTop, termName) : nullptr;
        if (!masterTerm) continue;
      }
      qnIter<qnInst> insts(header->getInsts(2));
      while (qnInst* inst = insts.getNext()) {
        // Decided per instance by the net inside the master. A power or ground terminal stays out
        // of the module view. Any other terminal makes the net a logical one: physicalOnly is
        // cleared for the rest of the entry and a module net is made if there is none.
        int visibility = physicalOnly;
        if (master) {
          qnNet* termNet = masterTerm->getNet();
          if (termNet && isPowerOrGround(termNet->getSigType())) {
            visibility = 1;
          } else if (physicalOnly) {
            physicalOnly = 0;
            if (net && !hasModNet(net)) createModNet(netName, true);
            visibility = 0;
          }
        }
        qnInstTerm* instTerm = defIn.getInstTerm(inst, termName, net, qncGeometricRouteMethod,
                                                 static_cast<qnBlockDomainVisibilityEnum>(visibility));
        // The connection may already exist on an equivalent net; the entry then goes on with that
        // one, so the following connections join it as well.
        net = joinedNet(instTerm, net);
      }
    }
    return;
  }
  if (std::strcmp(component, "PIN") == 0) {
    // The terminal's own connection comes from the PINS section.
    defIn.getTerm(termName);
    return;
  }
  // Virtual pins belong to no instance, so there is nothing to connect.
  if (std::strcmp(component, "VPIN") == 0) return;

  defIn.getSimpleName(instance, instName);
  // Throws for an unknown instance, which ends the entry at this connection.
  qnInst* inst = defIn.getInst(instName);
  int visibility = physicalOnly;
  qnDesign* master = inst->getMaster();
  qnBlock* masterTop = master ? master->getTopBlock() : nullptr;
  // The same rule as for *, applied to one instance: a power or ground terminal is physical only,
  // any other turns a physical net into a logical one.
  if (qnTerm* masterTerm = masterTop ? qnTerm::find(masterTop, termName) : nullptr) {
    qnNet* termNet = masterTerm->getNet();
    if (termNet && isPowerOrGround(termNet->getSigType())) {
      visibility = 1;
    } else if (physicalOnly) {
      physicalOnly = 0;
      if (net) {
        // The name is read again because an earlier connection may have switched net to another
        // one.
        net->getName(netName);
        const qnString name = textOf(net, defIn.nameSpace);
        // Nets named for a must-join pin get no module net, though physicalOnly is cleared for
        // them too.
        if (!hasModNet(net) && std::strncmp(name, "MUSTJOIN_", 9) != 0) createModNet(netName, net->isGlobal());
      }
      visibility = 0;
    }
  }
  // Special nets are connected by their shapes, regular nets by their connectivity.
  const qnRouteMethod method = isSpecial ? qncGeometricRouteMethod : qncConnectivityRouteMethod;
  qnInstTerm* instTerm =
      defIn.getInstTerm(inst, termName, net, method, static_cast<qnBlockDomainVisibilityEnum>(visibility));
  // A null result, as for a must-join slave, leaves net unchanged.
  net = joinedNet(instTerm, net);
}

}  // namespace qnLefDef
