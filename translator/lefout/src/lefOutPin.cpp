// PIN blocks: must-join partner, taper rule, direction, use, shape, antenna
// data, sensitivity, net expression, ports and properties.
#include "qnLefOut/lefOutPin.h"

#include <vector>

#include "qnDesign.h"
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutGeom.h"
#include "qnLefOut/lefOutMacro.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes one bit terminal as a LEF PIN block, from its must-join partner to its ports and
// properties. The entry method stores the terminal and calls the steps in order, with antenna data
// from 5.4 on and sensitivity and net expression from 5.6 on. A step whose value has no LEF word
// or no object behind it writes nothing. Must-join depends on the pin order of the macro writer,
// because a pin may only name a partner that is already in the file. Figures of the ports go to
// the shared geometry writer.
constexpr qnUInt4 kTaperRuleGroupDef = 4;

// The LEF word of a database value; null for a value without one.
struct Word {
  int value;
  const char* word;
};
// A terminal type that is missing from this table gives no DIRECTION line. The tristate entry
// holds two words, which go out together as "DIRECTION OUTPUT TRISTATE ;".
constexpr Word kDirections[] = {{qncInputTermType, "INPUT"},
                                {qncOutputTermType, "OUTPUT"},
                                {qncInputOutputTermType, "INOUT"},
                                {qncFeedthruTermType, "FEEDTHRU"},
                                {qncTristateTermType, "OUTPUT TRISTATE"}};
constexpr Word kUses[] = {{qncSignalSigType, "SIGNAL"},
                          {qncPowerSigType, "POWER"},
                          {qncGroundSigType, "GROUND"},
                          {qncClockSigType, "CLOCK"},
                          {qncAnalogSigType, "ANALOG"}};
constexpr Word kShapes[] = {{qncRingPinConnectMethod, "RING"},
                            {qncAbutmentPinConnectMethod, "ABUTMENT"},
                            {qncFeedthruPinConnectMethod, "FEEDTHRU"}};

// The table size is deduced from the argument, so an entry can be added to a table without
// touching the lookup. Null tells the caller to leave the statement out.
template <std::size_t N>
const char* wordOf(const Word (&table)[N], int value) {
  for (const Word& w : table)
    if (w.value == value) return w.word;
  return nullptr;
}

// The returned pointer is the text of the caller's string, so it is good only while that string
// lives and is not filled again.
const char* nameOf(const qnTerm* t, const qnLefNS& ns, qnString& name) {
  t->getName(ns, name);
  return name;
}

}  // namespace

void LefOutPin::write(qnBitTerm* t) {
  if (!t) return;
  // Stored first because all the steps read the terminal from this member, as does hasBeenOutput
  // when it compares positions.
  term = t;
  qnString name;
  nameOf(term, lefOut.lefNS, name);
  lefOut.output("PIN %s\n", static_cast<const char*>(name));
  lefOut.incIndent();
  writeMustJoin();
  writeTaperRule();
  writeDirection();
  writeUse();
  writeShape();
  const LefDefVersionEnum v = lefOut.getVersion();
  if (v >= cLefDefVersion54) writeAntenna();
  if (v >= cLefDefVersion56) {
    writeSensitivity();
    writeNetExpr();
  }
  qnIter<qnPin> pins(term->getPins());
  while (qnPin* pin = pins.getNext()) writePort(pin);
  lefOut.writeProperties(term, cPinObjectType);
  lefOut.decIndent();
  lefOut.output("END %s\n", static_cast<const char*>(name));
}

bool LefOutPin::hasBeenOutput(qnTerm* other) {
  if (!term || !other) return false;
  const qnBlock* b = term->getBlock();
  const LefOutMacro* macro = lefOut.getMacroWriter();
  // The stored positions belong to the macro being written, so they are used only when the
  // terminal is in that macro's block.
  if (macro && macro->getBlock() == b) {
    const long mine = macro->pinPosition(term);
    const long theirs = macro->pinPosition(other);
    // A partner without position is not a pin of the macro and counts as not written. When the
    // terminal itself has no position, the positions say nothing and the order is walked below.
    if (mine >= 0) return theirs >= 0 && theirs < mine;
  }
  // A term written outside its macro's writer: the same order, walked.
  std::vector<qnTerm*> order;
  LefOutMacro::getPinOrder(b, order);
  // Whichever of the two comes first decides. With the order b, d, a, c and the terminal a, the
  // partner d has been written and the partner c has not.
  for (const qnTerm* t : order) {
    if (t == other) return true;
    if (t == term) return false;
  }
  return false;
}

void LefOutPin::writeMustJoin() {
  qnIter<qnBitTerm> partners(term->getMustJoinTerms());
  while (qnBitTerm* partner = partners.getNext()) {
    // LEF wants the partner defined before it is named. With pins A and B joined and A written
    // first, A gets no MUSTJOIN and B gets "MUSTJOIN A ;". The first such partner ends the search,
    // so a pin has at most one of these lines.
    if (!hasBeenOutput(partner)) continue;
    qnString name;
    lefOut.output("MUSTJOIN %s ;\n", nameOf(partner, lefOut.lefNS, name));
    return;
  }
}

void LefOutPin::writeTaperRule() {
  qnConstraintGroup* group = nullptr;
  const qnNet* net = term->getNet();
  // The first group found is the only one searched: the terminal's own, then that of its net, then
  // the one found by definition. If the terminal's group holds no LEF rule, the net's group is not
  // tried.
  if (term->hasConstraintGroup())
    group = term->getConstraintGroup();
  else if (net && net->hasConstraintGroup())
    group = net->getConstraintGroup();
  else
    group = qnConstraintGroup::find(qnConstraintGroupDef::get(kTaperRuleGroupDef), term);
  if (!group) return;
  qnIter<qnConstraintGroupMem> members(group->getMembers());
  while (qnConstraintGroupMem* m = members.getNext()) {
    qnObject* o = m->getObject();
    if (!o) continue;
    qnConstraintGroup* rule = nullptr;
    // A member can be a header that refers to a group or the group itself; other objects leave the
    // rule null and are skipped.
    if (o->getType() == qncConstraintGroupHeaderType)
      rule = static_cast<const qnConstraintGroupHeader*>(o)->getConstraintGroup();
    else if (o->getType() == qncConstraintGroupType)
      rule = static_cast<qnConstraintGroup*>(o);
    if (!rule || !lefOut.isLefDefRule(rule)) continue;
    lefOut.output("TAPERRULE %s ;\n", static_cast<const char*>(rule->getName()));
    return;
  }
}

void LefOutPin::writeDirection() {
  if (const char* w = wordOf(kDirections, term->getTermType())) lefOut.output("DIRECTION %s ;\n", w);
}

void LefOutPin::writeUse() {
  const qnNet* net = term->getNet();
  // The use is a property of the net, so an unconnected terminal has no USE line.
  if (!net) return;
  if (const char* w = wordOf(kUses, net->getSigType())) lefOut.output("USE %s ;\n", w);
}

void LefOutPin::writeShape() {
  if (const char* w = wordOf(kShapes, term->getPinConnectMethod())) lefOut.output("SHAPE %s ;\n", w);
}

// --- antenna data ----------------------------------------------------------------------------

void LefOutPin::writeAntenna() {
  // In 5.4 there is no ANTENNAMODEL statement to tell the oxides apart, so only the first model
  // with data is written: with data for the second and third, the second is written and the third
  // is left out.
  const bool firstOnly = lefOut.getVersion() == cLefDefVersion54;
  for (int m = qncOxide1AntennaModel; m <= qncOxide4AntennaModel; ++m) {
    const qnAntennaModel model{qnAntennaModelEnum(m)};
    if (!term->isAntennaDataSet(model)) continue;
    qnAntennaData data(model);
    term->getAntennaData(data, model);
    writeAntennaGeneric(data);
    writeAntennaModel(data);
    if (firstOnly) return;
  }
}

void LefOutPin::writeAntennaList(const char* keyword, const qnAntennaAreaArray& list) {
  for (const qnAntennaArea& entry : list) {
    const bool everyLayer = entry.layer == qnAntennaArea::allLayers;
    // Tested before the line is started, so an entry on a missing layer leaves no half-written
    // statement. The marker for all layers is no layer number and must not be looked up.
    if (!everyLayer && !lefOut.getLayer(entry.layer)) continue;
    lefOut.output("%s %s ", keyword, lefOut.uuArea(qnInt8(entry.area), LefDefNumber::cG11).c_str());
    writeAntennaLayer(entry.layer);
    lefOut.outNoIndent(";\n");
  }
}

void LefOutPin::writeAntennaGeneric(qnAntennaData& data) {
  writeAntennaList("ANTENNAPARTIALMETALAREA", data.getPartialMetalArea());
  writeAntennaList("ANTENNAPARTIALMETALSIDEAREA", data.getPartialMetalSideArea());
  writeAntennaList("ANTENNAPARTIALCUTAREA", data.getPartialCutArea());
  writeAntennaList("ANTENNADIFFAREA", data.getDiffArea());
}

void LefOutPin::writeAntennaModel(qnAntennaData& data) {
  // Keeps an ANTENNAMODEL line from standing alone when the model has none of the four lists that
  // follow it.
  if (data.getGateArea().isEmpty() && data.getMaxAreaRatio().isEmpty() && data.getMaxSideAreaRatio().isEmpty() &&
      data.getMaxCutAreaRatio().isEmpty())
    return;
  const bool named = lefOut.getVersion() >= cLefDefVersion55;
  if (named) {
    // The model values count from 0 and the LEF names from 1, so the value 1 is written as OXIDE2.
    lefOut.output("ANTENNAMODEL OXIDE%d ;\n", int(data.getModel()) + 1);
    lefOut.incIndent();
  }
  writeAntennaList("ANTENNAGATEAREA", data.getGateArea());
  writeAntennaList("ANTENNAMAXAREACAR", data.getMaxAreaRatio());
  writeAntennaList("ANTENNAMAXSIDEAREACAR", data.getMaxSideAreaRatio());
  writeAntennaList("ANTENNAMAXCUTCAR", data.getMaxCutAreaRatio());
  if (named) lefOut.decIndent();
}

void LefOutPin::writeAntennaLayer(unsigned layerNumber) {
  // Without a LAYER part the value applies to all layers, which is what this marker stands for.
  if (layerNumber == qnAntennaArea::allLayers) return;
  if (const qnPhysicalLayer* layer = lefOut.getLayer(layerNumber))
    lefOut.outNoIndent("LAYER %s ", static_cast<const char*>(layer->getName()));
}

// --- sensitivity and net expression ----------------------------------------------------------

void LefOutPin::writeSensitivity() {
  qnString name;
  // Both statements share one string, which works because each line is written before the next
  // call fills the string again.
  if (const qnBitTerm* ground = term->getGroundSensitivity())
    lefOut.output("GROUNDSENSITIVITY %s ;\n", nameOf(ground, lefOut.lefNS, name));
  if (const qnBitTerm* supply = term->getSupplySensitivity())
    lefOut.output("SUPPLYSENSITIVITY %s ;\n", nameOf(supply, lefOut.lefNS, name));
}

void LefOutPin::writeNetExpr() {
  const qnTermConnectDef* def = term->getConnectDef();
  if (!def) return;
  const qnAssignmentDef& assignment = def->getAssignmentDef();
  qnString defaultName;
  // Expression name and default net share one quoted text: the name power with the default VDD
  // gives NETEXPR "power VDD" ;.
  assignment.getDefaultName().get(lefOut.lefNS, defaultName);
  lefOut.output("NETEXPR \"%s %s\" ;\n", static_cast<const char*>(assignment.getName()),
                static_cast<const char*>(defaultName));
}

// --- ports -----------------------------------------------------------------------------------

void LefOutPin::writePort(qnPin* pin) {
  lefOut.output("PORT\n");
  lefOut.incIndent();
  bool classWritten = false;
  // A true CLASSCORE property comes before the pin type, so even a bump pin is then written as
  // CORE. A false value, or one of another type after its warning, leaves the choice to the pin
  // type.
  if (const qnProp* p = qnProp::find(pin, "CLASSCORE")) {
    if (p->getType() != qncBooleanPropType)
      lefOut.warn(LefDefError(cInvalidPropType, "CLASSCORE", qnType(qncBooleanPropType).getName(),
                              p->getType().getName()));
    else if (static_cast<const qnBooleanProp*>(p)->getValue()) {
      lefOut.output("CLASS CORE ;\n");
      classWritten = true;
    }
  }
  if (!classWritten) {
    const int type = pin->getPinType();
    // Before 5.7 a bump pin fails this test and the next one, so its port has no CLASS line.
    if (type == qncBumpPinType && lefOut.getVersion() >= cLefDefVersion57)
      lefOut.output("CLASS BUMP ;\n");
    else if (type == qncCorePinType)
      lefOut.output("CLASS CORE ;\n");
  }
  // Reset for each port, since the same geometry writer has just served the previous port or
  // another block.
  lefOut.getLefOutGeom()->reset();
  qnIter<qnPinFig> figs(pin->getFigs());
  while (qnPinFig* fig = figs.getNext()) writeFig(fig);
  lefOut.decIndent();
  lefOut.output("END\n");
}

void LefOutPin::writeFig(qnFig* fig) { lefOut.getLefOutGeom()->writeFig(fig, 0); }

}  // namespace qnLefDef
