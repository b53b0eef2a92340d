// Dumps of the connectivity of a block: nets, terminals, instance terminals,
// instances, instance headers and connect definitions.
#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// Gives the rows of the bit table a word for an unset net, so that their columns keep their
// places.
qnString netName(const qnNet* net) { return net ? nativeName(net) : qnString("none"); }

}  // namespace

// The caller hands in the name because the qnNet and qnScalarNet printers build it through
// different name classes.
void qnTestOutput::printNetFigures(const qnNet* net, const qnString& plainName) {
  printLine("    Shapes of net '%s':\n", static_cast<const char*>(plainName));
  // One counter runs through shapes and text displays: after three shapes the first text display
  // is numbered 4. Displays of properties are listed without a number and leave it alone.
  unsigned count = 0;
  qnIter<qnShape> shapes(net->getShapes(1));
  while (qnShape* shape = shapes.getNext()) printLine("\tShape\t\t%u: %s\n", ++count, typeName(shape));
  qnIter<qnTextDisplay> displays(qnTextDisplay::getTextDisplays(net));
  while (qnTextDisplay* display = displays.getNext())
    printLine("\tTextDisplay\t%u: %s\n", ++count, typeName(display));
  qnIter<qnProp> props(net->getProps());
  while (qnProp* prop = props.getNext()) {
    // A property with several displays gives one line for each, and a property without any gives
    // none.
    qnIter<qnTextDisplay> propDisplays(qnTextDisplay::getTextDisplays(prop));
    while (propDisplays.getNext())
      printLine("\tPropDisplay\t : property '%s'\n", static_cast<const char*>(prop->getName()));
  }
}

// The heading line is printed whatever the flags are; each flag bit then adds its own section. 0x2
// adds the attributes, 0x100 a summary of which kinds of members exist, 0x200 the figures and
// 0x400 a table of the bits. The bits combine, so 0x202 gives attributes followed by figures.
void qnTestOutput::print(const qnNet* net, unsigned flags) {
  const qnString plain = plainName<qnName>(net);
  printLine("\tNet (%s): '%s'\n", typeName(net), static_cast<const char*>(plain));
  if (flags & 0x2) {
    printLine("\tSigType:\t%s\n", net->getSigType().getName());
    // Connection status, route pattern, voltage, shields and parasitic confidence are read through
    // qnBitNet, so the cast below is valid just inside this check. Other nets go straight on to
    // the source line.
    if (net->isBitNet()) {
      const auto* bit = static_cast<const qnBitNet*>(net);
      printLine("\tconnStatus:\t%s\n", bit->getConnStatus().getName());
      printLine("\tRoutePattern:\t%s\n", bit->getRoutePattern().getName());
      printLine("\tVoltage:\t%f\n", double(bit->getVoltage()));
      // An unset shield or original net gives no line here, unlike the bit table further down,
      // which writes "none" in that column.
      if (qnBitNet* n = bit->getShieldNet1()) printLine("\tShieldNet1:\t%s\n", static_cast<const char*>(nativeName(n)));
      if (qnBitNet* n = bit->getShieldNet2()) printLine("\tShieldNet2:\t%s\n", static_cast<const char*>(nativeName(n)));
      if (qnBitNet* n = bit->getOriginal()) printLine("\tOriginal:\t%s\n", static_cast<const char*>(nativeName(n)));
      if (bit->isOriginal()) printLine("\tOriginal:\ttrue\n");
      int min = 0, max = 0;
      bit->getParasiticConfidence(min, max);
      // The line is left out when both values are zero; a range of 0 to 5 is still printed.
      if (min || max) printLine("\tParasitic Confidence: min = %d; max = %d\n", min, max);
    }
    printLine("\tSource:\t\t%s\n", net->getSource().getName());
    printLine("\tPriority:\t%d\n", net->getPriority());
    printLine("\tNumBits:\t%u\n", net->getNumBits());
    printLine("\tGlobal:\t\t%s\n", trueFalse(net->isGlobal()));
    if (net->isImplicit()) printLine("\tImplicit:\ttrue\n");
  }
  if (flags & 0x100) {
    printLine("\tTerms:\t\t%s\n", hasMembers(net->getTerms(16)));
    printLine("\tInstTerms:\t%s\n", hasMembers(net->getInstTerms(2)));
    printLine("\tShapes:\t\t%s\n", hasMembers(net->getShapes(1)));
    // Routes come with the routing objects; until then a net has none.
    printLine("\tRoutes:\t\t%s\n", upperYesNo(false));
    // Equivalent nets are asked for through qnBitNet, so a net of another kind gets no Equivs line
    // at all rather than a negative answer.
    if (net->isBitNet())
      printLine("\tEquivs:\t\t%s\n", hasMembers(static_cast<const qnBitNet*>(net)->getEquivalentNets()));
  }
  if (flags & 0x200) printNetFigures(net, plain);
  if (flags & 0x400) {
    printLine("    Bits of Net '%s':\n", static_cast<const char*>(nativeName(net)));
    // The row number is the zero-based position within the net, not a bus index: a net of four
    // bits gives rows 0 to 3.
    for (unsigned i = 0; i < net->getNumBits(); ++i) {
      const qnBitNet* bit = net->getBit(i);
      // The order of the arguments must follow the format exactly: type, signal type, route
      // pattern, connection status, source, voltage, two shields, original, priority and three
      // flags. The temporary strings behind the name pointers live until the call ends, which is
      // long enough for printing but not for keeping the pointers.
      printLine("\t%u: '%s' (%s %s %s %s %s %f %s %s %s %d %s %s %s)\n", i,
                static_cast<const char*>(plainName<qnName>(bit)), typeName(bit), bit->getSigType().getName(),
                bit->getRoutePattern().getName(), bit->getConnStatus().getName(), bit->getSource().getName(),
                double(bit->getVoltage()), static_cast<const char*>(netName(bit->getShieldNet1())),
                static_cast<const char*>(netName(bit->getShieldNet2())),
                static_cast<const char*>(netName(bit->getOriginal())), bit->getPriority(),
                bit->isGlobal() ? "global" : "!global", bit->isImplicit() ? "implicit" : "!implicit",
                bit->isOriginal() ? "original" : "!original");
    }
  }
}

// Chosen by the static type of the argument: the same net passed as a const qnNet pointer goes to
// the general printer, whose attribute lines come in another order. Of the flags, just 0x2 and
// 0x200 have an effect here; 0x100 and 0x400 add nothing.
void qnTestOutput::print(const qnScalarNet* net, unsigned flags) {
  const qnString plain = plainName<qnScalarName>(net);
  printLine("\tNet (%s): '%s'\n", typeName(net), static_cast<const char*>(plain));
  if (flags & 0x2) {
    printLine("\tSigType:\t%s\n", net->getSigType().getName());
    printLine("\tRoutePattern:\t%s\n", net->getRoutePattern().getName());
    printLine("\tSource:\t\t%s\n", net->getSource().getName());
    printLine("\tVoltage:\t%f\n", double(net->getVoltage()));
    printLine("\tconnStatus:\t%s\n", net->getConnStatus().getName());
    if (qnBitNet* n = net->getShieldNet1()) printLine("\tShieldNet1:\t%s\n", static_cast<const char*>(nativeName(n)));
    if (qnBitNet* n = net->getShieldNet2()) printLine("\tShieldNet2:\t%s\n", static_cast<const char*>(nativeName(n)));
    if (qnBitNet* n = net->getOriginal()) printLine("\tOriginal:\t%s\n", static_cast<const char*>(nativeName(n)));
    int min = 0, max = 0;
    net->getParasiticConfidence(min, max);
    if (min || max) printLine("\tParasitic Confidence: min = %d; max = %d\n", min, max);
    printLine("\tPriority:\t%d\n", net->getPriority());
    printLine("\tNumBits:\t%u\n", net->getNumBits());
    printLine("\tGlobal:\t\t%s\n", trueFalse(net->isGlobal()));
    if (net->isImplicit()) printLine("\tImplicit:\ttrue\n");
    if (net->isOriginal()) printLine("\tOriginal:\ttrue\n");
  }
  if (flags & 0x200) printNetFigures(net, plain);
}

// The flags are ignored. The indent raised after the type line must be lowered by the same amount
// at the end, or the output that follows would be shifted.
void qnTestOutput::print(const qnBusNetBit* net, unsigned) {
  printLine("%s\n", typeName(net));
  incIndent(4);
  printLine("name:\t%s\n", static_cast<const char*>(nativeName(net)));
  printLine("bit:\t%d\n", int(net->getBitIndex()));
  printLine("sigType:\t%s\n", net->getSigType().getName());
  printLine("global:\t%s\n", trueFalse(net->isGlobal()));
  if (net->isImplicit()) printLine("implicit:\ttrue\n");
  decIndent(4);
}

void qnTestOutput::print(const qnTerm* term, unsigned) {
  printLine("    Term: '%s' (%s)\n", static_cast<const char*>(plainName<qnName>(term)), typeName(term));
  printLine("\tTermType:\t%s\n", term->getTermType().getName());
  printLine("\tNumBits:\t%u\n", term->getNumBits());
  printLine("\tNet:\t\t'%s'\n", static_cast<const char*>(plainName<qnName>(term->getNet())));
  printLine("\tHasPins:\t%s\n", hasMembers(term->getPins()));
  if (term->isImplicit()) printLine("\tImplicit:\ttrue\n");
  // A position of 0xFFFFFFFF is left out; printed through the int conversion it would show as -1.
  if (term->getPosition() != 0xFFFFFFFFu) printLine("\tPosition:\t%d\n", int(term->getPosition()));
  // Everything below is read through qnBitTerm, so the dump of any other terminal ends here.
  if (!term->isBitTerm()) return;
  const auto* bit = static_cast<const qnBitTerm*>(term);
  printLine("\tRouteMethod:\t%s\n", bit->getRouteMethod().getName());
  printLine("\tpinConnectMethod:\t%s\n", bit->getPinConnectMethod().getName());
  const qnCollection<qnBitTerm, qnBitTerm> mustJoin = bit->getMustJoinTerms();
  if (mustJoin.getCount() != 0) {
    printLine("\tMustJoin terminals:");
    qnIter<qnBitTerm> joined(mustJoin);
    while (qnBitTerm* other = joined.getNext()) printLine(" %s", static_cast<const char*>(nativeName(other)));
    printLine("\n");
  }
  if (qnBitTerm* supply = bit->getSupplySensitivity())
    printLine("\tSupplySensitivity: %s\n", static_cast<const char*>(nativeName(supply)));
  if (qnBitTerm* ground = bit->getGroundSensitivity())
    printLine("\tGroundSensitivity: %s\n", static_cast<const char*>(nativeName(ground)));
  // Just these two oxide models are looked at, in this order, and one without data is passed over.
  // Each model gets a fresh qnAntennaData, so nothing carries over from the first to the second,
  // and the extra indent sets its block under the terminal.
  for (qnAntennaModelEnum model : {qncOxide1AntennaModel, qncOxide2AntennaModel}) {
    if (!bit->isAntennaDataSet(model)) continue;
    qnAntennaData data;
    bit->getAntennaData(data, model);
    incIndent(8);
    print(data, 0);
    decIndent(8);
  }
}

// A shorter form than the general terminal printer, picked when the caller holds a qnScalarTerm
// pointer. Pins, position, must-join terminals and antenna data are not part of it.
void qnTestOutput::print(const qnScalarTerm* term, unsigned) {
  printLine("ScalarTerm:\n");
  printLine("\tName:   \t'%s'\n", static_cast<const char*>(plainName<qnScalarName>(term)));
  printLine("\tNumBits:\t%d\n", int(term->getNumBits()));
  printLine("\tNet:    \t'%s'\n", static_cast<const char*>(plainName<qnName>(term->getNet())));
  printLine("\tRouteMethod:\t'%s'\n", term->getRouteMethod().getName());
}

void qnTestOutput::print(const qnBusTermBit* term, unsigned) {
  printLine("%s\n", typeName(term));
  incIndent(4);
  printLine("name:\t%s\n", static_cast<const char*>(nativeName(term)));
  printLine("bitIndex:\t%d\n", int(term->getBitIndex()));
  printLine("termType:\t%s\n", term->getTermType().getName());
  printLine("rtMethod:\t%s\n", term->getRouteMethod().getName());
  printLine("pinConnect:\t%s\n", term->getPinConnectMethod().getName());
  printLine("hasPins:\t%s\n", hasMembers(term->getPins()));
  if (term->isImplicit()) printLine("implicit:\ttrue\n");
  decIndent(4);
}

// Describes both ends of the connection: the net it is on, or NULL when it has none, and the
// instance with the terminal it refers to.
void qnTestOutput::print(const qnInstTerm* instTerm, unsigned) {
  printLine("InstTerm:");
  if (instTerm->isImplicit()) print("\t\timplicit");
  print("\n");
  if (qnNet* net = instTerm->getNet(false))
    printLine("\tNet:\t\t%s\n", static_cast<const char*>(nativeName(net)));
  else
    printLine("\tNet:\t\tNULL\n");
  printLine("\tInst:\t\t%s\n", static_cast<const char*>(nativeName(instTerm->getInst())));
  // The terminal is referred to either by position or by name, and just the form in use is
  // printed. Both branches leave the line open for the binding state, so a name A bound to
  // terminal A ends up as "A (bound to A)".
  if (instTerm->usesTermPosition()) {
    printLine("\tPosition:\t%d", int(instTerm->getTermPosition()));
  } else {
    qnString termName;
    instTerm->getTermName(nameSpace, termName);
    printLine("\tTerm:\t\t%s", static_cast<const char*>(termName));
  }
  // The bound state is read before getTerm is called, so the text shows how things stood before
  // that lookup. When getTerm gives null, the bracket is closed without a terminal name.
  print(" (%s", instTerm->isBound() ? "bound" : "not bound");
  if (qnTerm* term = instTerm->getTerm())
    print(" to %s)\n", static_cast<const char*>(nativeName(term)));
  else
    print(")\n");
  printLine("\tRouteMethod:\t%s\n", instTerm->getRouteMethod().getName());
}

void qnTestOutput::print(const qnInst* inst, unsigned) {
  printLine("%s:\n", typeName(inst));
  // Taken before anything else can bind the master.
  const bool bound = inst->isBound();
  printLine("\tIs Bound:\t\t%s\n", trueFalse(bound));
  // One buffer serves the library, cell, view and pin names in turn, so each must be printed
  // before the next call overwrites it.
  qnString text;
  printLine("\tInstName:\t\t%s\n", static_cast<const char*>(nativeName(inst)));
  inst->getLibName(nameSpace, text);
  printLine("\tLibName:\t\t%s\n", static_cast<const char*>(text));
  inst->getCellName(nameSpace, text);
  printLine("\tCellName:\t\t%s\n", static_cast<const char*>(text));
  inst->getViewName(nameSpace, text);
  printLine("\tViewName:\t\t%s\n", static_cast<const char*>(text));
  // The master is dereferenced directly, so its cell name is read just for a bound instance. The
  // header's cell name below is printed in both cases.
  if (bound) {
    inst->getMaster()->getCellName(nameSpace, text);
    printLine("\tMaster Cell Name:\t%s\n", static_cast<const char*>(text));
  }
  inst->getHeader()->getCellName(nameSpace, text);
  printLine("\tInstHeader Cell Name:\t%s\n", static_cast<const char*>(text));
  printLine("\tNumBits:\t\t%d\n", int(inst->getNumBits()));
  const qnTransform transform = inst->getTransform();
  printLine("\tTransform:\t\t(%d,%d) %s\n", transform.xOffset(), transform.yOffset(), transform.getOrient().getName());
  printLine("\tOrient:\t\t\t%s\n", inst->getOrient().getName());
  const qnPoint origin = inst->getOrigin();
  printLine("\tOrigin:\t\t\t(%d,%d)\n", origin.x(), origin.y());
  printLine("\tPlacement Status:\t%s\n", inst->getPlacementStatus().getName());
  printLine("\tPriority:\t\t%d\n", inst->getPriority());
  printLine("\tSource:\t\t\t%s\n", inst->getSource().getName());
  printLine("\tUsage:\t\t\t%d\n", inst->getUsage());
  // Clusters come with the placement objects; until then no instance is in one.
  if (qnPin* pin = inst->getPin()) {
    pin->getName(text);
    printLine("\tPin:\t\t%s\n", static_cast<const char*>(text));
  }
  qnParamArray params;
  inst->getParams(params);
  // An instance without parameters prints nothing here, not even an empty list.
  if (params.getNumElements() != 0) print(params, 0);
}

void qnTestOutput::print(const qnVectorInstBit* inst, unsigned) {
  printLine("%s\n", typeName(inst));
  incIndent(4);
  printLine("name:\t%s\n", static_cast<const char*>(nativeName(inst)));
  printLine("bitIndex:\t%d\n", int(inst->getBitIndex()));
  printLine("isBound:\t%d\n", inst->isBound() ? 1 : 0);
  qnBox box;
  inst->getBBox(box);
  // The prefix is written separately because the box is printed with print rather than printLine,
  // which the other fields use.
  printPrefix();
  print(box);
  decIndent(4);
}

void qnTestOutput::print(const qnInstHeader* header, unsigned) {
  // A null header is accepted and gets a line of its own, so callers may pass one on without
  // checking.
  if (!header) {
    print("NULL instHeader\n");
    return;
  }
  // Binds the master when it can be found.
  const qnDesign* master = header->getMaster();
  qnScalarName name;
  header->getLibName(name);
  printLine("Master libName: \t%s\n", static_cast<const char*>(plainText(name)));
  header->getCellName(name);
  printLine("Master cellName:\t%s\n", static_cast<const char*>(plainText(name)));
  header->getViewName(name);
  printLine("Master viewName:\t%s\n", static_cast<const char*>(plainText(name)));
  // getMaster has already run above, so this shows the state after that attempt to bind, together
  // with whether a master was returned.
  printLine("Master:\t%s (%s)\n", header->isBound() ? "Bound" : "Not Bound", nonNull(master));
  printLine("NumInsts:\t%u\n", header->getInsts(2).getCount());
  printLine("isSuperHeader:\t%s\n", trueFalse(header->isSuperHeader()));
  printLine("isSubHeader:  \t%s\n", trueFalse(header->isSubHeader()));
  printLine("hasSubHeaders:\t%s\n", trueFalse(!header->getSubHeaders().isEmpty()));
  printLine("superHeader:  \t%s\n", nonNull(header->getSuperHeader()));
  qnBox box;
  header->getMasterBBox(box);
  printLine("Master bBox:     \t");
  print(box);
  // The box variable is reused: the master's box has to be printed before this call replaces it
  // with the header's own.
  header->getBBox(box);
  printLine("Inst Header bBox:\t");
  print(box);
  qnParamArray params;
  header->getParams(params);
  if (params.getNumElements() != 0) print(params, 0);
  print("\n");
}

void qnTestOutput::print(const qnConnectDef* def, unsigned) {
  // Net connect definitions come with the module objects; the block domain
  // holds those of terminals.
  if (def->getType() == qncTermConnectDefType) {
    const qnTerm* term = static_cast<const qnTermConnectDef*>(def)->getTerm();
    printLine("    TermConnectDef Term:\t'%s'\n", static_cast<const char*>(plainName<qnName>(term)));
  }
  // The assignment belongs to the base definition, so its name and default are printed for a
  // definition of another type too, just without the terminal line before them.
  const qnAssignmentDef& assignment = def->getAssignmentDef();
  printLine("\tAssignment Name:\t'%s'\n", static_cast<const char*>(assignment.getName()));
  printLine("\tAssignment Default:\t'%s'\n", static_cast<const char*>(plainText(assignment.getDefaultName())));
}
