// NETS and SPECIALNETS entries: which sections a net belongs in, the head,
// the connections of the entry's route method, the attributes and the
// properties. The wiring is written by the route and special wiring parts
// of the same writer.
#include <climits>
#include <cmath>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Figures with these purposes do not by themselves place a net in either section; see
// initDataTypes.
bool isFill(qnUInt4 purpose) { return purpose == DefOutNet::cFillPurpose || purpose == DefOutNet::cOpcFillPurpose; }

}  // namespace

DefOutNet::DefOutNet(DefOut& frame, qnBitNet* net) : net(net), defOut(frame) {}
DefOutNet::~DefOutNet() = default;

DefOutNet57::DefOutNet57(DefOut57& frame, qnBitNet* net) : DefOutNet(frame, net) {}
DefOutNet57::~DefOutNet57() = default;

void DefOutNet57::writeAttributes(int special) { DefOutNet::writeAttributes(special); }

void DefOutNet57::writeSpecialRouteShape(const qnRouteTopology& topology, unsigned purposeNum) {
  DefOutNet::writeSpecialRouteShape(topology, purposeNum);
}

// --- classification --------------------------------------------------------------------------

bool DefOutNet::hasData(int special) {
  // The frame keeps the answer for the run: the count and write passes and
  // the property definitions ask for every net.
  if (!defOut.findNetData(net, hasSpecialData, hasRegularData)) {
    // Zero for stopEarly makes the walk settle both answers. The stored pair later serves
    // questions about either section, so a half-finished result must not be kept.
    initDataTypes(0, special);
    defOut.setNetData(net, hasSpecialData, hasRegularData);
  }
  return special ? hasSpecialData != 0 : hasRegularData != 0;
}

bool DefOutNet::hasOtherShapes(int) { return false; }

// Evidence is gathered from terminals, instance terminals, routes, figures and equivalent nets, in
// that order, and the walk ends once the answer is known. Voltage and the fallback to NETS are
// weighed at the end, when the flags are still open.
void DefOutNet::initDataTypes(int stopEarly, int special) {
  hasSpecialData = 0;
  hasRegularData = 0;
  // With stopEarly the flag for the requested section is enough; otherwise both flags must be set
  // before the walk may end, since a flag still at zero could be raised by later evidence.
  const auto known = [&] {
    if (stopEarly) return special ? hasSpecialData != 0 : hasRegularData != 0;
    return hasSpecialData && hasRegularData;
  };
  // Geometric connections belong to SPECIALNETS, and any other route method counts for NETS.
  const auto byMethod = [&](qnRouteMethod method) {
    if (static_cast<int>(method) == qncGeometricRouteMethod)
      hasSpecialData = 1;
    else
      hasRegularData = 1;
  };
  qnIter<qnTerm> terms(net->getTerms(4));
  while (qnTerm* term = terms.getNext()) {
    if (!term->isBitTerm()) continue;
    byMethod(static_cast<qnBitTerm*>(term)->getRouteMethod());
    if (known()) return;
  }
  qnIter<qnInstTerm> instTerms(net->getInstTerms(4));
  while (qnInstTerm* it = instTerms.getNext()) {
    byMethod(it->getRouteMethod());
    if (known()) return;
  }
  if (!net->getRoutes().isEmpty()) {
    hasRegularData = 1;
    if (known()) return;
  }
  // Shapes and vias in one walk of the net's figures: the answer does not
  // depend on their order.
  bool fill = false;
  qnIter<qnFig> figs(net->getFigs());
  while (qnFig* fig = figs.getNext()) {
    // Vias and shapes keep their purpose in different classes, so the figure type decides which
    // cast is valid.
    const bool isVia = fig->getType() == qncStdViaType || fig->getType() == qncCustomViaType;
    const qnUInt4 purpose =
        isVia ? static_cast<const qnVia*>(fig)->getPurposeNum() : static_cast<const qnShape*>(fig)->getPurposeNum();
    // A rectangle a route ends on belongs to that route.
    if (fig->getType() == qncRectType && purpose == cDrawingPurpose &&
        !static_cast<const qnShape*>(fig)->getConnRoutes().isEmpty())
      continue;
    if (isFill(purpose)) {
      // Fill is remembered, not counted. It matters in the last step, where it keeps an otherwise
      // empty net from falling back to NETS.
      fill = true;
      continue;
    }
    hasSpecialData = 1;
    if (known()) return;
  }
  qnIter<qnBitNet> equivalents(net->getEquivalentNets());
  while (qnBitNet* eq = equivalents.getNext()) {
    if (!eq->getRoutes().isEmpty()) hasRegularData = 1;
    if (!eq->getFigs().isEmpty()) hasSpecialData = 1;
    if (known()) return;
  }
  // A nonzero voltage can be stated in SPECIALNETS alone, so it forces that section. A net with no
  // evidence at all goes to NETS. A net that holds nothing but fill and has no voltage keeps both
  // flags at zero and belongs to neither section.
  if (net->getVoltage() != 0)
    hasSpecialData = 1;
  else if (!fill && !hasSpecialData)
    hasRegularData = 1;
}

// --- the entry -------------------------------------------------------------------------------

void DefOutNet::getNetName(const qnNet* of, qnString& name) const {
  of->getName(defOut.nameSpace, name);
  // Names of other nets, such as the original and the shields, pass through here as well, so a
  // reference is spelled like the entry it points to.
  defOut.replaceDividerChars(name);
}

// The name is built on first use and kept until write moves to another net.
const qnString& DefOutNet::messageName() {
  if (!netNameSet) {
    getNetName(net, netName);
    netNameSet = true;
  }
  return netName;
}

void DefOutNet::write(qnBitNet* n, int special) {
  // The comparison must come before the assignment, or the cached name of the previous net would
  // survive.
  if (n != net) netNameSet = false;
  net = n;
  rules = defOut.getRules(static_cast<const qnNet*>(net));
  // writeAttributes depends on hasSpecialData, so the flags are fetched or computed here even if
  // nobody called hasData before.
  if (!defOut.findNetData(net, hasSpecialData, hasRegularData)) {
    initDataTypes(0, special);
    defOut.setNetData(net, hasSpecialData, hasRegularData);
  }
  // This is a copy. Shortening it to MUSTJOIN below leaves the cached name, which messages use,
  // complete.
  qnString name = messageName();
  // A net the import made to join must-join pins has no module net: every
  // such net goes back under the one DEF name.
  const qnOccNet* occ = net->getOccNet();
  // Both conditions are needed: MUSTJOIN_7 without a module net is written as MUSTJOIN, while a
  // net of the same name that has a module net keeps it.
  if ((!occ || !occ->getModNet()) && name.substr("MUSTJOIN_", 0) == 0) name = "MUSTJOIN";
  defOut.output("- %s", static_cast<const char*>(name));
  defOut.incIndent();
  writePins(special);
  writeAttributes(special);
  if (special)
    writeAllSpecialRoutes();
  else
    writeRoutes();
  defOut.writeProperties(net, special ? cSpecialNetObjectType : cNetObjectType);
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
}

void DefOutNet::writePins(int special) {
  // A connection is listed in the section that matches its route method, so a net in both sections
  // has its pins divided between them. A connection with neither of these two methods is listed in
  // neither.
  const int method = special ? qncGeometricRouteMethod : qncConnectivityRouteMethod;
  qnString name;
  qnIter<qnTerm> terms(net->getTerms(0x102));
  while (qnTerm* term = terms.getNext()) {
    // A bus terminal has no route method of its own.
    if (!term->isBitTerm() || static_cast<int>(static_cast<qnBitTerm*>(term)->getRouteMethod()) != method) continue;
    term->getName(defOut.nameSpace, name);
    defOut.outNoIndent("\n");
    defOut.output("( PIN %s )", static_cast<const char*>(name));
  }
  qnString termName;
  qnIter<qnInstTerm> instTerms(net->getInstTerms(4));
  while (qnInstTerm* it = instTerms.getNext()) {
    if (static_cast<int>(it->getRouteMethod()) != method) continue;
    const qnInst* inst = it->getInst();
    // Connections to instances that are filtered out of the output must go too, or the net would
    // refer to a component the file does not define.
    if (!inst || defOut.filterOutInstance(inst)) continue;
    if (qnTerm* term = it->getTerm(); term && defOut.isMustJoinSlaveTerm(term)) continue;
    it->getTermName(defOut.nameSpace, termName);
    defOut.outNoIndent("\n");
    defOut.output("( %s %s )", static_cast<const char*>(defOut.getConnInstName(inst)),
                  static_cast<const char*>(termName));
  }
}

// --- attributes ------------------------------------------------------------------------------

void DefOutNet::writeAttributes(int special) {
  // A net in both sections carries the common attributes in SPECIALNETS.
  if (special || !hasSpecialData) {
    writeSource();
    writeOriginal();
    writeUse();
    writePattern();
    writeEstCap(special);
    writeWeight();
    if (special) {
      writeVoltage();
      writeFixedBump();
      return;
    }
  } else if (defOut.getVersion() >= cLefDefVersion55) {
    // The SPECIALNETS entry no longer carries it.
    writeEstCap(0);
  }
  writeFrequency();
  writeShieldNets();
  writeXTalk();
  writeNDRule();
}

void DefOutNet::writeSource() {
  static const char* const names[] = {nullptr, "TIMING", "DIST", "TEST", "USER"};
  const int source = static_cast<int>(net->getSource());
  // Values outside 1 to 4 have no keyword and write nothing; the test also keeps the null at index
  // 0 from being printed.
  if (source < 1 || source > 4) return;
  defOut.outNoIndent("\n");
  defOut.output("+ SOURCE %s", names[source]);
}

void DefOutNet::writeOriginal() {
  const qnBitNet* original = net->getOriginal();
  if (!original) return;
  qnString name;
  getNetName(original, name);
  defOut.outNoIndent("\n");
  defOut.output("+ ORIGINAL %s", static_cast<const char*>(name));
}

void DefOutNet::writeUse() {
  static const char* const names[] = {nullptr,  "POWER",  "GROUND", "CLOCK", "TIEOFF",
                                      "TIEOFF", "TIEOFF", "ANALOG", "SCAN",  "RESET"};
  const int use = static_cast<int>(net->getSigType());
  // The signal type indexes the table directly. Types 4, 5 and 6 share TIEOFF, and type 0 or
  // anything above 9 writes no USE.
  if (use < 1 || use > 9) return;
  defOut.outNoIndent("\n");
  defOut.output("+ USE %s", names[use]);
}

void DefOutNet::writePattern() {
  const int pattern = static_cast<int>(net->getRoutePattern());
  if (pattern != 1 && pattern != 2) return;
  defOut.outNoIndent("\n");
  defOut.output("+ PATTERN %s", pattern == 1 ? "BALANCED" : "TRUNK");
}

// False means that the property is missing or has another type, and value is then untouched. The
// type test must precede the cast; a mismatch is reported with the expected and the actual type.
bool DefOutNet::getIntProp(const char* name, int& value) {
  const qnProp* prop = qnProp::find(net, name);
  if (!prop) return false;
  if (prop->getType() != qncIntPropType) {
    defOut.warn(LefDefError(cInvalidPropType, prop->getName(), qnType(qncIntPropType).getName(),
                            qnType(prop->getType()).getName()));
    return false;
  }
  value = static_cast<const qnIntProp*>(prop)->getValue();
  return true;
}

void DefOutNet::writeEstCap(int special) {
  // From 5.5 readers drop ESTCAP of a SPECIALNETS entry with a warning
  // (obsolete statement there); NETS keeps it at every version.
  if (special && defOut.getVersion() >= cLefDefVersion55) return;
  int value = 0;
  if (!getIntProp("ESTCAP", value)) return;
  defOut.outNoIndent("\n");
  defOut.output("+ ESTCAP %d", value);
}

void DefOutNet::writeWeight() {
  const int priority = net->getPriority();
  // The weight written is the priority plus one, so priority 3 becomes WEIGHT 4. Priority 0 would
  // be weight 1 and is left unsaid.
  if (!priority) return;
  // The largest priority keeps its value rather than wrap.
  defOut.outNoIndent("\n");
  defOut.output("+ WEIGHT %i", priority == INT_MAX ? priority : priority + 1);
}

void DefOutNet::writeVoltage() {
  const float volts = net->getVoltage();
  if (volts == 0) return;
  // The statement takes whole millivolts: 1.8 V gives 1800 and -1.2 V gives -1200. A very small
  // voltage still gets a statement, with 0.0001 V rounding to VOLTAGE 0.
  const float product = volts * 1000.0f;
  // Half away from zero, within the int range.
  const double rounded = product < 0 ? std::ceil(static_cast<double>(product) - 0.5)
                                     : std::floor(static_cast<double>(product) + 0.5);
  int millivolts = 0;
  // Converting a double that is NaN or beyond the int range is undefined in C++, so these cases
  // are settled before the cast. NaN becomes 0 and values too large, infinity included, stop at
  // the int limits.
  if (std::isnan(rounded))
    millivolts = 0;
  else if (rounded >= static_cast<double>(INT_MAX))
    millivolts = INT_MAX;
  else if (rounded <= static_cast<double>(INT_MIN))
    millivolts = INT_MIN;
  else
    millivolts = static_cast<int>(rounded);
  defOut.outNoIndent("\n");
  defOut.output("+ VOLTAGE %d", millivolts);
}

void DefOutNet::writeFixedBump() {
  if (defOut.getVersion() < cLefDefVersion55) return;
  if (static_cast<int>(net->getConnStatus()) != qncFixedBumpConnStatus) return;
  defOut.outNoIndent("\n");
  defOut.output("+ FIXEDBUMP");
}

void DefOutNet::writeFrequency() {
  if (defOut.getVersion() < cLefDefVersion55) return;
  const qnProp* prop = qnProp::find(net, "FREQUENCY");
  if (!prop) return;
  // Unlike ESTCAP and XTALK this property must be a float, which is why it does not go through
  // getIntProp.
  if (prop->getType() != qncFloatPropType) {
    defOut.warn(LefDefError(cInvalidPropType, prop->getName(), qnType(qncFloatPropType).getName(),
                            qnType(prop->getType()).getName()));
    return;
  }
  defOut.outNoIndent("\n");
  // The format keeps six significant digits, so 123456789 comes out as 1.23457e+08.
  defOut.output("+ FREQUENCY %g", static_cast<double>(static_cast<const qnFloatProp*>(prop)->getValue()));
}

void DefOutNet::writeShieldNets() {
  const qnBitNet* first = net->getShieldNet1();
  if (!first) return;
  qnString name;
  getNetName(first, name);
  defOut.outNoIndent("\n");
  defOut.output("+ SHIELDNET %s", static_cast<const char*>(name));
  // The second shield is looked at only when there is a first one.
  if (const qnBitNet* second = net->getShieldNet2()) {
    getNetName(second, name);
    defOut.outNoIndent("\n");
    defOut.output("+ SHIELDNET %s", static_cast<const char*>(name));
  }
}

void DefOutNet::writeXTalk() {
  int value = 0;
  if (!getIntProp("XTALK", value)) return;
  defOut.outNoIndent("\n");
  defOut.output("+ XTALK %d", value);
}

void DefOutNet::writeNDRule() {
  const qnConstraintGroup* group = defOut.getRules(static_cast<const qnNet*>(net));
  // A net under the default rules needs no statement, because those apply unless an entry says
  // otherwise.
  if (!group || group == defOut.getDefaultRules()) return;
  qnString name;
  // Without a rule name there is nothing to refer to, so the statement is left out.
  if (!defOut.getRuleName(group, name)) return;
  defOut.outNoIndent("\n");
  defOut.output("+ NONDEFAULTRULE %s", static_cast<const char*>(name));
}

}  // namespace qnLefDef
