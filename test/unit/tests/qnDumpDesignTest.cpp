// Dumps of the block domain: nets of every flags bit, terminals with their
// must-join ring, sensitivities and antenna data, instance terminals,
// instances and their headers, connect definitions, pins, blockages,
// boundaries, vias and their headers, the binding report, and shapes.
#include <functional>
#include <string>
#include <vector>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// A technology, a master cell "mc" with terminals X and Y and one rectangle,
// and the design "top" in library D.
class DesignDump : public DumpFixture {
 protected:
  // Layers 1, 2 and 3 are metal, cut and metal, and the tests refer to them and to purpose 0 by
  // number. The technology comes first because the layers, the purpose and the via definition are
  // created in it.
  DesignDump() {
    tech = newTech("D");
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial);
    qnPurpose::create(tech, "drw", 0);
    // A 10 by 10 cut with an enclosure of 5 on layer 1 makes a VS via reach 10 / 2 + 5 = 10 from
    // its origin on each side. On layer 2 it reaches 5 + 2 = 7 and 5 + 3 = 8, which lies inside
    // that box. The via tests depend on these numbers for their boxes and parameter blocks.
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutWidth(10);
    p.setCutHeight(10);
    p.setLayer1Enc(qnVector(5, 5));
    p.setLayer2Enc(qnVector(2, 3));
    vs = qnStdViaDef::create(tech, "VS", m1, m2, p);
    master = newDesign("D", "mc");
    qnBlock* mb = master->getTopBlock();
    qnScalarNet* mn = qnScalarNet::create(mb, nm("mn"));
    // X is created before Y, which gives them positions 0 and 1; an instance terminal made for
    // position 1 is expected to bind to Y.
    x = qnScalarTerm::create(mn, nm("X"));
    qnScalarTerm::create(mn, nm("Y"), qncOutputTermType);
    // This is the one shape of mc, so its 100 by 50 box is the master box that the tests expect
    // for instances and for the custom via.
    qnRect::create(mb, 1, 0, qnBox(0, 0, 100, 50));
    design = newDesign("D", "top");
    block = design->getTopBlock();
    n1 = qnScalarNet::create(block, nm("n1"));
  }

  // Places a scalar instance of the layout view of a cell in library D in the block of top. The
  // cell need not exist; the instance is then unbound, as with "ghost". With params left null, the
  // dump of the instance has no parameter array at its end.
  qnScalarInst* inst(const char* name, const char* cell, const qnTransform& at, const qnParamArray* params = nullptr) {
    return qnScalarInst::create(block, nm("D"), nm(cell), nm("layout"), nm(name), at, params,
                                qncInheritFromTopBlock, qncPlacedPlacementStatus);
  }

  qnTech* tech;
  qnStdViaDef* vs;
  qnDesign* master;
  // Terminal X of the master mc, not of the design top; an instance terminal can be made from it
  // directly.
  qnScalarTerm* x;
  qnDesign* design;
  qnBlock* block;
  qnScalarNet* n1;
};

}  // namespace

TEST_F(DesignDump, NetsByFlags) {
  qnScalarNet* n2 = qnScalarNet::create(block, nm("n2"));
  qnScalarNet* n3 = qnScalarNet::create(block, nm("n3"));
  // These values differ from those of an untouched net, which the n3 rows show: signal, 0.0 volts,
  // no shield, netlist, priority 0 and not global. A dump that wrote defaults instead of the
  // stored values would fail for n1.
  n1->setSigType(qncPowerSigType);
  n1->setVoltage(1.5f);
  n1->setShieldNet1(n2);
  // The relation shows at both ends: n1 names n3 as its original, while n3 answers "Original:
  // true".
  n1->setOriginal(n3);
  n1->setPriority(2);
  n1->setSource(qncUserSource);
  n1->setGlobal(true);
  // This terminal and the two shapes below make Terms and Shapes answer YES for n1. It gets no
  // instance terminal, route or equivalent net, so the other member lines answer NO.
  qnScalarTerm::create(n1, nm("A"));
  // The expected numbers follow the order of these calls: the rectangle is 1, the path 2, and the
  // text display of the net continues with 3.
  qnRect::create(block, 1, 0, qnBox(0, 0, 10, 10))->addToNet(n1);
  qnPath::create(block, 1, 0, 4, pts({{0, 0}, {20, 0}}))->addToNet(n1);
  qnAttrDisplay::create(n1, 0, 1, 0, qnPoint(0, 0), qncCenterCenterTextAlign, qncR0, qncStickFont, 5,
                        qncNameTextDisplayFormat, false, true, false);
  // The second display hangs on the property and not on the net itself. It is expected after the
  // numbered figures, as a PropDisplay line that has no number and names the property.
  qnProp* prop = qnIntProp::create(n1, "p", 1);
  qnAttrDisplay::create(prop, 0, 1, 0, qnPoint(0, 0), qncCenterCenterTextAlign, qncR0, qncStickFont, 5,
                        qncValueTextDisplayFormat, false, true, false);
  // The index 2 is part of the bit's name and is expected again as a separate "bit" line in the
  // bit's own form.
  qnBusNetBit* bit = qnBusNetBit::create(block, qnVectorBitName(qnTestOutput::nameSpace, "b[2]"));
  // The static type of the argument selects the overload. These const qnNet pointers reach the
  // general net form, while n1, n3 and bit passed as they are reach the forms for their own
  // classes, which write other lines in another order.
  const qnNet* net = n1;
  const qnNet* n3Net = n3;
  const qnNet* bitNet = bit;

  // The expected text is joined from one piece per group of lines, so a row shows which flag
  // brings what: 0x2 the attributes, 0x100 the member collections, 0x200 the figures and 0x400 the
  // bits. The header line comes at any of the flags used here, 0 included.
  const std::string header = "\tNet (qncScalarNetType): 'n1'\n";
  const std::string attributes =
      "\tSigType:\tpower\n"
      "\tconnStatus:\tnormal\n"
      "\tRoutePattern:\tsteiner\n"
      "\tVoltage:\t1.500000\n"
      "\tShieldNet1:\tn2\n"
      "\tOriginal:\tn3\n"
      "\tSource:\t\tuser\n"
      "\tPriority:\t2\n"
      "\tNumBits:\t1\n"
      "\tGlobal:\t\ttrue\n";
  const std::string members =
      "\tTerms:\t\tYES\n"
      "\tInstTerms:\tNO\n"
      "\tShapes:\t\tYES\n"
      "\tRoutes:\t\tNO\n"
      "\tEquivs:\t\tNO\n";
  const std::string figures =
      "    Shapes of net 'n1':\n"
      "\tShape\t\t1: qncRectType\n"
      "\tShape\t\t2: qncPathType\n"
      "\tTextDisplay\t3: qncAttrDisplayType\n"
      "\tPropDisplay\t : property 'p'\n";
  // The attributes are packed into one line in an order of their own: signal type, route pattern,
  // connection status, source, voltage, then the related nets, the priority and the yes-or-no
  // properties. A net that is not set reads "none", and a property that does not hold has "!"
  // before it.
  const std::string bits =
      "    Bits of Net 'n1':\n"
      "\t0: 'n1' (qncScalarNetType power steiner normal user 1.500000 n2 none n3 2 global !implicit !original)\n";
  // Each row gives a name, the dump to make, the prefix width in blanks and the expected text. The
  // value 0x702 is 0x400 + 0x200 + 0x100 + 0x2; it leaves bit 0x1 clear and still expects the
  // whole attribute group, so 0x2 alone is enough for it. An unset shield has no line. In the
  // scalar-net form "Original" stands after the shield when it names a net, but on the last line
  // when it says "true".
  check({
      {"header only", [&](qnTestOutput& o) { o.print(net, 0); }, 0, header},
      {"attributes and the bit-net lines", [&](qnTestOutput& o) { o.print(net, 3); }, 0, header + attributes},
      {"member collections", [&](qnTestOutput& o) { o.print(net, 0x100); }, 0, header + members},
      {"shapes from 1, then text displays", [&](qnTestOutput& o) { o.print(net, 0x200); }, 0, header + figures},
      {"the bits", [&](qnTestOutput& o) { o.print(net, 0x400); }, 0, header + bits},
      {"every group, in order", [&](qnTestOutput& o) { o.print(net, 0x702); }, 0,
       header + attributes + members + figures + bits},
      {"an original net, without shields",
       [&](qnTestOutput& o) { o.print(n3Net, 0x402); }, 0,
       "\tNet (qncScalarNetType): 'n3'\n"
       "\tSigType:\tsignal\n"
       "\tconnStatus:\tnormal\n"
       "\tRoutePattern:\tsteiner\n"
       "\tVoltage:\t0.000000\n"
       "\tOriginal:\ttrue\n"
       "\tSource:\t\tnetlist\n"
       "\tPriority:\t0\n"
       "\tNumBits:\t1\n"
       "\tGlobal:\t\tfalse\n"
       "    Bits of Net 'n3':\n"
       "\t0: 'n3' (qncScalarNetType signal steiner normal netlist 0.000000 none none none 0 !global !implicit original)\n"},
      {"scalar-net form: its own order, no members or bits", [&](qnTestOutput& o) { o.print(n1, 0x702); }, 0,
       header +
           "\tSigType:\tpower\n"
           "\tRoutePattern:\tsteiner\n"
           "\tSource:\t\tuser\n"
           "\tVoltage:\t1.500000\n"
           "\tconnStatus:\tnormal\n"
           "\tShieldNet1:\tn2\n"
           "\tOriginal:\tn3\n"
           "\tPriority:\t2\n"
           "\tNumBits:\t1\n"
           "\tGlobal:\t\ttrue\n" +
           figures},
      {"scalar-net form of an original", [&](qnTestOutput& o) { o.print(n3, 2); }, 2,
       "  \tNet (qncScalarNetType): 'n3'\n"
       "  \tSigType:\tsignal\n"
       "  \tRoutePattern:\tsteiner\n"
       "  \tSource:\t\tnetlist\n"
       "  \tVoltage:\t0.000000\n"
       "  \tconnStatus:\tnormal\n"
       "  \tPriority:\t0\n"
       "  \tNumBits:\t1\n"
       "  \tGlobal:\t\tfalse\n"
       "  \tOriginal:\ttrue\n"},
      {"a bus-net bit as a net", [&](qnTestOutput& o) { o.print(bitNet, 0x102); }, 0,
       "\tNet (qncBusNetBitType): 'b[2]'\n"
       "\tSigType:\tsignal\n"
       "\tconnStatus:\tnormal\n"
       "\tRoutePattern:\tsteiner\n"
       "\tVoltage:\t0.000000\n"
       "\tSource:\t\tnetlist\n"
       "\tPriority:\t0\n"
       "\tNumBits:\t1\n"
       "\tGlobal:\t\tfalse\n"
       "\tTerms:\t\tNO\n"
       "\tInstTerms:\tNO\n"
       "\tShapes:\t\tNO\n"
       "\tRoutes:\t\tNO\n"
       "\tEquivs:\t\tNO\n"},
      {"a bus-net bit", [&](qnTestOutput& o) { o.print(bit, 0); }, 1,
       " qncBusNetBitType\n"
       "     name:\tb[2]\n"
       "     bit:\t2\n"
       "     sigType:\tsignal\n"
       "     global:\tfalse\n"},
  });
  // Equivalent nets answer YES.
  n2->makeEquivalent(n3);
  // n2 has no terminals or shapes of its own, so the single YES comes from the equivalence just
  // made. The cast is needed because the scalar-net form leaves out the member lines.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(static_cast<const qnNet*>(n2), 0x100); }),
            "\tNet (qncScalarNetType): 'n2'\n\tTerms:\t\tNO\n\tInstTerms:\tNO\n\tShapes:\t\tNO\n\tRoutes:\t\tNO\n"
            "\tEquivs:\t\tYES\n");
}

TEST_F(DesignDump, Terminals) {
  // The expected positions follow the order of creation: A is 0, B 1, C 2, Z 3 and t[1] 4. A
  // terminal added in between would shift the later ones.
  qnScalarTerm* a = qnScalarTerm::create(n1, nm("A"));
  qnScalarTerm* b = qnScalarTerm::create(n1, nm("B"), qncOutputTermType);
  qnScalarTerm* c = qnScalarTerm::create(n1, nm("C"));
  // Each call puts the new terminal right behind A in the ring. After C the ring is A, C; after B
  // it is A, B, C and back to A. A dump starts behind its own terminal, so A lists B C and B lists
  // C A.
  a->setMustJoin(c);
  a->setMustJoin(b);
  a->setSupplySensitivity(b);
  a->setGroundSensitivity(c);
  // The ring method and the pin below set A apart from the other terminals, which are expected to
  // show the "default" method and no pins.
  a->setPinConnectMethod(qncRingPinConnectMethod);
  qnPin::create(a);
  qnScalarTerm* z = qnScalarTerm::create(n1, nm("Z"), qncInputOutputTermType);
  qnAntennaData gate(qncOxide1AntennaModel);
  // Room for two values with one appended reads "numValues=1 size=2", while diffAreas starts empty
  // and ends at size=1. An area given without a layer is written as layer="all", the one given
  // with layer 3 as layer=3.
  qnAntennaAreaArray areas(2);
  areas.append(qnAntennaArea(5));
  gate.setGateArea(areas);
  z->setAntennaData(gate);
  qnAntennaData diff(qncOxide2AntennaModel);
  qnAntennaAreaArray diffAreas;
  diffAreas.append(qnAntennaArea(7, 3));
  diff.setDiffArea(diffAreas);
  // Storing data for a second model must leave the first in place: the row for Z expects the
  // oxide1 block and then the oxide2 block.
  z->setAntennaData(diff);
  // Only models 0 and 1 are written.
  qnAntennaData third(qncOxide3AntennaModel);
  // The gate areas keep this data from being empty, so its absence from the dump of Z is due to
  // its model and not to a lack of values.
  third.setGateArea(areas);
  z->setAntennaData(third);
  qnBusTermBit* busBit = qnBusTermBit::create(n1, qnVectorBitName(qnTestOutput::nameSpace, "t[1]"));
  // Through the base type these reach the general terminal form; a and busBit passed directly
  // reach the shorter forms of their own classes.
  const qnTerm* terms[] = {a, b, c, z, busBit};

  // The block lists its eight arrays in a fixed order, and an empty array still gets its heading
  // and a line with numValues=0 size=0. In this one GateArea alone has an entry.
  const std::string oxide1 =
      "        AntennaData for 'oxide1'\n"
      "            GateArea:\n"
      "                AreaArray (numValues=1 size=2)\n"
      "                    0:\tarea=5\tlayer=\"all\"\n"
      "            DiffArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            PartialMetalArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            PartialMetalSideArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            PartialCutArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxCAR:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxSideCAR:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxCutCAR:\n"
      "                AreaArray (numValues=0 size=0)\n";
  // The same layout with the single entry under DiffArea, so an array printed under the wrong
  // heading would show up in one of the two blocks.
  const std::string oxide2 =
      "        AntennaData for 'oxide2'\n"
      "            GateArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            DiffArea:\n"
      "                AreaArray (numValues=1 size=1)\n"
      "                    0:\tarea=7\tlayer=3\n"
      "            PartialMetalArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            PartialMetalSideArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            PartialCutArea:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxCAR:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxSideCAR:\n"
      "                AreaArray (numValues=0 size=0)\n"
      "            MaxCutCAR:\n"
      "                AreaArray (numValues=0 size=0)\n";

  // With prefix 4 the must-join line repeats the prefix before each name and once more before the
  // line end. That is why five blanks, four and one, stand before B and before C, and four after
  // C. Seen from B with prefix 0 the same line is just "C A" with single blanks. Terminals without
  // a must-join partner or a sensitivity, such as Z, have no line for them.
  check({
      {"joined to C, then B: the ring order; sensitivities", [&](qnTestOutput& o) { o.print(terms[0], 0); }, 4,
       "        Term: 'A' (qncScalarTermType)\n"
       "    \tTermType:\tinput\n"
       "    \tNumBits:\t1\n"
       "    \tNet:\t\t'n1'\n"
       "    \tHasPins:\tYES\n"
       "    \tPosition:\t0\n"
       "    \tRouteMethod:\tgeometric\n"
       "    \tpinConnectMethod:\tring\n"
       "    \tMustJoin terminals:     B     C    \n"
       "    \tSupplySensitivity: B\n"
       "    \tGroundSensitivity: C\n"},
      {"the ring seen from B", [&](qnTestOutput& o) { o.print(terms[1], 0); }, 0,
       "    Term: 'B' (qncScalarTermType)\n"
       "\tTermType:\toutput\n"
       "\tNumBits:\t1\n"
       "\tNet:\t\t'n1'\n"
       "\tHasPins:\tNO\n"
       "\tPosition:\t1\n"
       "\tRouteMethod:\tgeometric\n"
       "\tpinConnectMethod:\tdefault\n"
       "\tMustJoin terminals: C A\n"},
      {"antenna data of models 0 and 1, eight blanks deeper", [&](qnTestOutput& o) { o.print(terms[3], 0); }, 0,
       "    Term: 'Z' (qncScalarTermType)\n"
       "\tTermType:\tinputOutput\n"
       "\tNumBits:\t1\n"
       "\tNet:\t\t'n1'\n"
       "\tHasPins:\tNO\n"
       "\tPosition:\t3\n"
       "\tRouteMethod:\tgeometric\n"
       "\tpinConnectMethod:\tdefault\n" +
           oxide1 + oxide2},
      {"a bus-terminal bit as a terminal", [&](qnTestOutput& o) { o.print(terms[4], 0); }, 0,
       "    Term: 't[1]' (qncBusTermBitType)\n"
       "\tTermType:\tinput\n"
       "\tNumBits:\t1\n"
       "\tNet:\t\t'n1'\n"
       "\tHasPins:\tNO\n"
       "\tPosition:\t4\n"
       "\tRouteMethod:\tgeometric\n"
       "\tpinConnectMethod:\tdefault\n"},
      {"scalar-terminal form", [&](qnTestOutput& o) { o.print(a, 0); }, 1,
       " ScalarTerm:\n"
       " \tName:   \t'A'\n"
       " \tNumBits:\t1\n"
       " \tNet:    \t'n1'\n"
       " \tRouteMethod:\t'geometric'\n"},
      {"bus-terminal bit form", [&](qnTestOutput& o) { o.print(busBit, 0); }, 0,
       "qncBusTermBitType\n"
       "    name:\tt[1]\n"
       "    bitIndex:\t1\n"
       "    termType:\tinput\n"
       "    rtMethod:\tgeometric\n"
       "    pinConnect:\tdefault\n"
       "    hasPins:\tNO\n"},
  });
}

TEST_F(DesignDump, InstancesTerminalsHeadersAndConnectDefinitions) {
  qnParamArray params;
  params.append(qnParam("w", 3));
  // The turn and the offset are expected three times over: together as Transform, and apart as
  // Orient and Origin. The parameter w makes the dump end with a ParamArray block.
  qnScalarInst* i1 = inst("i1", "mc", qnTransform(10, 20, qncR90), &params);
  // No cell "ghost" is created, so this instance stays unbound. Its dump has no "Master Cell Name"
  // line, though the name is still known from the instance header.
  qnScalarInst* ghost = inst("i2", "ghost", qnTransform(0, 0));
  // A master saved and purged: not bound until a header asks for it.
  qnDesign* saved = newDesign("D", "mc2");
  // The 10 by 10 rectangle gives mc2 a box that differs from that of mc, so the two masters cannot
  // be mixed up in the header rows.
  qnRect::create(saved->getTopBlock(), 1, 0, qnBox(0, 0, 10, 10));
  // save has to come before purge: purge drops the design from memory, and the header can bind to
  // mc2 later only if a saved copy can be opened.
  saved->save();
  saved->purge();
  // Moved by (5,5), the master box (0,0) to (10,10) becomes (5,5) to (15,15), the box expected for
  // the instance header. The last check of the test compares 36 characters of this instance's
  // dump: 19 for the type line and 17 for the line that says it is bound.
  qnScalarInst* i3 = inst("i3", "mc2", qnTransform(5, 5));
  // The identity transform leaves the box of mc unchanged, so the bit is expected to show 0 : 0
  // and 100 : 50.
  qnVectorInstBit* vbit = qnVectorInstBit::create(block, nm("D"), nm("mc"), nm("layout"), nm("v"), 3, qnTransform());
  // The three instance terminals name their terminal in three ways: by object, by position and by
  // name. Position 1 resolves to Y. The master has no terminal Z, so that one stays unbound and
  // shows the name it was given.
  qnInstTerm* byTerm = qnInstTerm::create(n1, i1, x);
  // The suffix in 1u makes the argument an unsigned position. The null net is allowed and is
  // written as "NULL".
  qnInstTerm* byPosition = qnInstTerm::create(nullptr, i1, 1u);
  qnInstTerm* byName = qnInstTerm::create(nullptr, i1, qnName(qnTestOutput::nameSpace, "Z"));
  qnScalarTerm* a = qnScalarTerm::create(n1, nm("A"));
  // The definition ties terminal A to an assignment; the dump shows its name vdd and its default
  // VDD on separate lines.
  qnTermConnectDef* connect =
      qnTermConnectDef::create(a, qnAssignmentDef("vdd", qnSimpleName(qnTestOutput::nameSpace, "VDD")));
  // The base type selects the general instance form, which takes the kind of instance from the
  // object and writes it as the first line.
  const qnInst* asInst = i1;
  const qnInst* ghostInst = ghost;
  // The null pointer needs a type, since a bare nullptr would not tell print which of its pointer
  // overloads is meant.
  const qnInstHeader* noHeader = nullptr;

  // The order of the rows matters for i3: its header row binds the master, and the check after the
  // table relies on that. The lambdas capture by reference, so getHeader is called when a row is
  // dumped and not when the table is built. The header of ghost shows empty boxes for want of a
  // master. A null instance header is written without the prefix, even at prefix 2.
  check({
      {"instance terminal with net, bound", [&](qnTestOutput& o) { o.print(byTerm, 0); }, 0,
       "InstTerm:\n\tNet:\t\tn1\n\tInst:\t\ti1\n\tTerm:\t\tX (bound to X)\n\tRouteMethod:\tgeometric\n"},
      {"by position", [&](qnTestOutput& o) { o.print(byPosition, 0); }, 0,
       "InstTerm:\n\tNet:\t\tNULL\n\tInst:\t\ti1\n\tPosition:\t1 (bound to Y)\n\tRouteMethod:\tgeometric\n"},
      {"unbound by name", [&](qnTestOutput& o) { o.print(byName, 0); }, 0,
       "InstTerm:\n\tNet:\t\tNULL\n\tInst:\t\ti1\n\tTerm:\t\tZ (not bound)\n\tRouteMethod:\tgeometric\n"},
      {"the pieces of a line have no prefix", [&](qnTestOutput& o) { o.print(byPosition, 0); }, 2,
       "  InstTerm:\n  \tNet:\t\tNULL\n  \tInst:\t\ti1\n  \tPosition:\t1 (bound to Y)\n  \tRouteMethod:\tgeometric\n"},
      {"bound instance with parameters", [&](qnTestOutput& o) { o.print(asInst, 0); }, 0,
       "qncScalarInstType:\n"
       "\tIs Bound:\t\ttrue\n"
       "\tInstName:\t\ti1\n"
       "\tLibName:\t\tD\n"
       "\tCellName:\t\tmc\n"
       "\tViewName:\t\tlayout\n"
       "\tMaster Cell Name:\tmc\n"
       "\tInstHeader Cell Name:\tmc\n"
       "\tNumBits:\t\t1\n"
       "\tTransform:\t\t(10,20) R90\n"
       "\tOrient:\t\t\tR90\n"
       "\tOrigin:\t\t\t(10,20)\n"
       "\tPlacement Status:\tplaced\n"
       "\tPriority:\t\t0\n"
       "\tSource:\t\t\tnetlist\n"
       "\tUsage:\t\t\t0\n"
       "ParamArray (1 params, size=1)\n"
       "  param 0\n"
       "      int\n"
       "  \tname:\tw\n"
       "  \tvalue:\t3\n"},
      {"unbound instance", [&](qnTestOutput& o) { o.print(ghostInst, 0); }, 0,
       "qncScalarInstType:\n"
       "\tIs Bound:\t\tfalse\n"
       "\tInstName:\t\ti2\n"
       "\tLibName:\t\tD\n"
       "\tCellName:\t\tghost\n"
       "\tViewName:\t\tlayout\n"
       "\tInstHeader Cell Name:\tghost\n"
       "\tNumBits:\t\t1\n"
       "\tTransform:\t\t(0,0) R0\n"
       "\tOrient:\t\t\tR0\n"
       "\tOrigin:\t\t\t(0,0)\n"
       "\tPlacement Status:\tplaced\n"
       "\tPriority:\t\t0\n"
       "\tSource:\t\t\tnetlist\n"
       "\tUsage:\t\t\t0\n"},
      {"vector instance bit", [&](qnTestOutput& o) { o.print(vbit, 0); }, 0,
       "qncVectorInstBitType\n"
       "    name:\tv[3]\n"
       "    bitIndex:\t3\n"
       "    isBound:\t1\n"
       "    Box:\t       0 :        0         100 :       50\n"},
      {"a header binding its master", [&](qnTestOutput& o) { o.print(i3->getHeader(), 0); }, 0,
       "Master libName: \tD\n"
       "Master cellName:\tmc2\n"
       "Master viewName:\tlayout\n"
       "Master:\tBound (Non-NULL)\n"
       "NumInsts:\t1\n"
       "isSuperHeader:\tfalse\n"
       "isSubHeader:  \tfalse\n"
       "hasSubHeaders:\tfalse\n"
       "superHeader:  \tNULL\n"
       "Master bBox:     \tBox:\t       0 :        0          10 :       10\n"
       "Inst Header bBox:\tBox:\t       5 :        5          15 :       15\n"
       "\n"},
      {"a header whose master is missing", [&](qnTestOutput& o) { o.print(ghost->getHeader(), 0); }, 2,
       "  Master libName: \tD\n"
       "  Master cellName:\tghost\n"
       "  Master viewName:\tlayout\n"
       "  Master:\tNot Bound (NULL)\n"
       "  NumInsts:\t1\n"
       "  isSuperHeader:\tfalse\n"
       "  isSubHeader:  \tfalse\n"
       "  hasSubHeaders:\tfalse\n"
       "  superHeader:  \tNULL\n"
       "  Master bBox:     \tBox:\t       0 :        0           0 :        0\n"
       "  Inst Header bBox:\tBox:\t       0 :        0           0 :        0\n"
       "\n"},
      {"no header", [&](qnTestOutput& o) { o.print(noHeader, 0); }, 2, "NULL instHeader\n"},
      {"connect definition of a terminal", [&](qnTestOutput& o) { o.print(connect, 0); }, 0,
       "    TermConnectDef Term:\t'A'\n\tAssignment Name:\t'vdd'\n\tAssignment Default:\t'VDD'\n"},
  });
  // The header bound the master: the instance is bound now.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(static_cast<const qnInst*>(i3), 0); }).substr(0, 36),
            "qncScalarInstType:\n\tIs Bound:\t\ttrue\n");
}

TEST_F(DesignDump, PinsBlockagesAndBoundaries) {
  qnScalarTerm* a = qnScalarTerm::create(n1, nm("A"));
  // Access direction 2 and the name are given here, the type and the status below. The unnamed pin
  // has none of these and is expected with '<unnamed>', 0, none and none.
  qnPin* pin = qnPin::create(a, 2, "P");
  pin->setPinType(qncCorePinType);
  pin->setPlacementStatus(qncFixedPlacementStatus);
  qnPin* unnamed = qnPin::create(a);
  // The figures are added in the order rectangle, via, instance, and the Fig lines are expected in
  // the same order. A via adds the name of its definition to its line, an instance its own name.
  qnRect::create(block, 1, 0, qnBox(0, 0, 10, 10))->addToPin(pin);
  qnStdVia::create(block, vs, qnTransform(100, 200))->addToPin(pin);
  qnScalarInst* i1 = inst("i1", "mc", qnTransform(0, 0));
  // The link shows from both sides: the pin lists i1 as a figure, and the dump of i1 ends with a
  // Pin line naming P.
  i1->addToPin(pin);
  // The last argument makes i1 the owner, which gives "Owner: YES" and a line with the owner's
  // type. The other two blockages have no owner and no such line.
  qnLayerBlockage* layer =
      qnLayerBlockage::create(block, qncFillBlockageType, 1, pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), i1);
  // Spacing, effective width and density have lines because they are set; for the routing
  // blockage, where they are not, those lines are absent. The power and ground line is written for
  // both layer blockages, as 1 or 0.
  layer->setSpacing(3);
  layer->setEffectiveWidth(4);
  layer->setAllowPGNet(true);
  layer->setDensity(0.5f);
  // A single point is enough here: the blockage is expected with an empty box at the origin and "1
  // points".
  qnLayerBlockage* routing = qnLayerBlockage::create(block, qncRoutingBlockageType, 2, pts({{0, 0}}));
  qnAreaBlockage* area = qnAreaBlockage::create(block, pts({{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
  // Both settings differ from what the layer blockages show. Soft is written as 1, pushed down as
  // YES, and the area form has no line for a layer.
  area->setSoft(true);
  area->setPushedDown(true);
  // Both the PR and the snap boundary use this outline, so their rows can share one piece of
  // expected text for the points.
  const qnPointArray outline = pts({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  qnPRBoundary* pr = qnPRBoundary::create(block, outline);
  qnSnapBoundary* snap = qnSnapBoundary::create(block, outline);
  // Two points are accepted for this boundary; its box spans them, from (0,0) to (5,5). Of the
  // three boundaries it is the one that has a name line.
  qnAreaBoundary* named = qnAreaBoundary::create(block, "ab", pts({{0, 0}, {5, 5}}));
  // Point lines are indented by the width of "PointArray:", eleven blanks, plus any prefix, and
  // then a tab. The index is right-aligned in six columns and x in ten, so a value of 100 takes
  // two of the blanks before it.
  const std::string outlinePoints =
      "PointArray:\t4 points\n"
      "           \t     0         0 :        0\n"
      "           \t     1       100 :        0\n"
      "           \t     2       100 :       50\n"
      "           \t     3         0 :       50\n";
  // The rows also fix where a prefix is left out: at prefix 2 the box line of the layer blockage
  // has none, and of the two line ends that close the dump only the first has it. Flags 1 adds the
  // lines on the core box and the I/O box to the PR boundary but changes nothing for the snap
  // boundary.
  check({
      {"pin with a rectangle, a via and an instance", [&](qnTestOutput& o) { o.print(pin, 0); }, 0,
       "    Pin: 'P'\n"
       "\tTerm: 'A'\n"
       "\tAccessDir: 2\n"
       "\tPlacement Status: fixed\n"
       "\tPin Type: core\n"
       "\tFig: qncRectType\n"
       "\tFig: qncStdViaType (via 'VS')\n"
       "\tFig: qncScalarInstType (inst 'i1')\n"},
      {"unnamed pin", [&](qnTestOutput& o) { o.print(unnamed, 0); }, 1,
       "     Pin: '<unnamed>'\n \tTerm: 'A'\n \tAccessDir: 0\n \tPlacement Status: none\n \tPin Type: none\n"},
      {"an instance of a pin", [&](qnTestOutput& o) { o.print(static_cast<const qnInst*>(i1), 0); }, 0,
       "qncScalarInstType:\n"
       "\tIs Bound:\t\ttrue\n"
       "\tInstName:\t\ti1\n"
       "\tLibName:\t\tD\n"
       "\tCellName:\t\tmc\n"
       "\tViewName:\t\tlayout\n"
       "\tMaster Cell Name:\tmc\n"
       "\tInstHeader Cell Name:\tmc\n"
       "\tNumBits:\t\t1\n"
       "\tTransform:\t\t(0,0) R0\n"
       "\tOrient:\t\t\tR0\n"
       "\tOrigin:\t\t\t(0,0)\n"
       "\tPlacement Status:\tplaced\n"
       "\tPriority:\t\t0\n"
       "\tSource:\t\t\tnetlist\n"
       "\tUsage:\t\t\t0\n"
       "\tPin:\t\tP\n"},
      {"layer blockage: the box has no prefix", [&](qnTestOutput& o) { o.print(layer, 0); }, 2,
       "Box:\t       0 :        0          10 :       10\n"
       "  \tOwner:\tYES\n"
       "  \tOwner type:\tqncScalarInstType\n"
       "  \tBlockage Type:\tqncLayerBlockageType\n"
       "  \tLayer\t1\n"
       "  \tEffective Width\t4\n"
       "  \tPower Grounded Net:\t1\n"
       "  \tSpacing:\t3\n"
       "  \tNumPoints\t4\n"
       "  \tisPushedDown?\tNO\n"
       "  \tBlockage Type:\tfill\n"
       "  \tDensity\t0.5\n"
       "  PointArray:\t4 points\n"
       "             \t     0         0 :        0\n"
       "             \t     1        10 :        0\n"
       "             \t     2        10 :       10\n"
       "             \t     3         0 :       10\n"
       "  \n\n"},
      {"layer blockage without spacing, width or density", [&](qnTestOutput& o) { o.print(routing, 0); }, 0,
       "Box:\t       0 :        0           0 :        0\n"
       "\tOwner:\tNO\n"
       "\tBlockage Type:\tqncLayerBlockageType\n"
       "\tLayer\t2\n"
       "\tPower Grounded Net:\t0\n"
       "\tNumPoints\t1\n"
       "\tisPushedDown?\tNO\n"
       "\tBlockage Type:\trouting\n"
       "PointArray:\t1 points\n"
       "           \t     0         0 :        0\n"
       "\n\n"},
      {"area blockage", [&](qnTestOutput& o) { o.print(area, 0); }, 0,
       "Box:\t       0 :        0          20 :       10\n"
       "\tOwner:\tNO\n"
       "\tBlockage Type:\tqncAreaBlockageType\n"
       "\tSoft\t1\n"
       "\tNumPoints\t4\n"
       "\tisPushedDown?\tYES\n"
       "\tBlockage Type:\tplacement\n"
       "PointArray:\t4 points\n"
       "           \t     0         0 :        0\n"
       "           \t     1        20 :        0\n"
       "           \t     2        20 :       10\n"
       "           \t     3         0 :       10\n"
       "\n\n"},
      {"PR boundary, flags 0", [&](qnTestOutput& o) { o.print(pr, 0); }, 0,
       "Box:\t       0 :        0         100 :       50\n\tBoundary Type:\tqncPRBoundaryType\n" + outlinePoints +
           "\n\n"},
      {"PR boundary, flags 1: no core box, no I/O box", [&](qnTestOutput& o) { o.print(pr, 1); }, 0,
       "Box:\t       0 :        0         100 :       50\n\tBoundary Type:\tqncPRBoundaryType\n" + outlinePoints +
           "\tPRBoundary has no CoreBoxSpec.\n\tPRBoundary has no IOBox.\n\n\n"},
      {"snap boundary", [&](qnTestOutput& o) { o.print(snap, 1); }, 0,
       "Box:\t       0 :        0         100 :       50\n\tBoundary Type:\tqncSnapBoundaryType\n" + outlinePoints +
           "\n\n"},
      {"area boundary", [&](qnTestOutput& o) { o.print(named, 0); }, 0,
       "Box:\t       0 :        0           5 :        5\n"
       "\tBoundary Type:\tqncAreaBoundaryType\n"
       "\tName:\tab\n"
       "PointArray:\t2 points\n"
       "           \t     0         0 :        0\n"
       "           \t     1         5 :        5\n"
       "\n\n"},
  });
}

namespace {

// The parameter block of VS after `indent` blanks.
std::string vsParams(const std::string& indent) {
  // The first six values and the cut layer come from the fixture's constructor; the others are
  // what qnViaParam holds when nothing is set. The blanks after each label are part of the
  // expected text and put the values in one column.
  const char* const lines[] = {"cut width:             10",   "cut height:            10",
                               "layer1Enc width:       5",    "layer1Enc height:      5",
                               "layer2Enc width:       2",    "layer2Enc height:      3",
                               "imp1Enc width:         0",    "imp1Enc height:        0",
                               "imp2Enc width:         0",    "imp2Enc height:        0",
                               "layer1Offset width:    0",    "layer1Offset height:   0",
                               "layer2Offset width:    0",    "layer2Offset height:   0",
                               "cutSpacing width:      0",    "cutSpacing height:     0",
                               "originOffset width:    0",    "originOffset height:   0",
                               "cutLayer:              2",    "cutColumns:            1",
                               "cutRows:               1",    "has custom cutPattern: false"};
  std::string text;
  for (const char* line : lines) text += indent + line + "\n";
  // The extra line end gives the blank line that closes a parameter block, both in the dump of a
  // via and in that of its header.
  return text + "\n";
}

}  // namespace

TEST_F(DesignDump, ViasAndTheirHeaders) {
  // With a reach of 10 each way, the origin (100,200) gives the expected box (90,190) to
  // (110,210). The net added below makes the first line end with "in net 'n1'".
  qnStdVia* via = qnStdVia::create(block, vs, qnTransform(100, 200));
  via->addToNet(n1);
  // The box is a square around the origin, so the turn by 90 degrees leaves it at (-10,-10) to
  // (10,10), and R90 shows in the orientation alone. The three settings below replace the defaults
  // that the first via shows.
  qnStdVia* turned = qnStdVia::create(block, vs, qnTransform(0, 0, qncR90));
  turned->setRouteStatus(qncFixedRouteStatus);
  turned->setRouteTopology(qncStripeRouteTopology);
  turned->setDirection(qncReversedViaDirection);
  // The definition takes the layout of mc as its master, so the custom via has the box 0 : 0 to
  // 100 : 50 and its header is bound. Layers 1 and 3 are the two metals.
  const qnCustomViaDef* cvDef = qnCustomViaDef::create(tech, "CV", nm("D"), nm("mc"), nm("layout"),
                                                       qnPhysicalLayer::find(tech, 1), qnPhysicalLayer::find(tech, 3));
  qnParamArray params;
  // The parameter is expected twice: once in the dump of the via and once in that of its header.
  params.append(qnParam("k", 1));
  qnCustomVia* custom = qnCustomVia::create(block, cvDef, qnTransform(0, 0), params);
  // Typed so that the overload for via headers is chosen. Unlike the instance header, a null via
  // header is written with the prefix.
  const qnViaHeader* noHeader = nullptr;

  // A standard via has no master design, so its header is not bound and has an empty master box,
  // and the via parameters follow in place of master names. The text serves for the header by
  // itself and for the end of the via's own dump.
  const std::string standardHeader =
      "Master:\tNot Bound (NULL)\n"
      "isSuperHeader:\tfalse\n"
      "isSubHeader:  \tfalse\n"
      "hasSubHeaders:\tfalse\n"
      "superHeader:  \tNULL\n"
      "ViaDef:\t(VS:D)\n"
      "Master bBox:     \tBox:\t       0 :        0           0 :        0\n"
      "ViaDefName:\tVS\n\n"
      "StdViaParams:\n" +
      vsParams("         ");
  // Flags 2 and 3 bring the parameters and the header after the via's own lines; 0x100 brings
  // neither. A via dump starts with a line end, and the prefix goes before that, so at prefix 2
  // the type line itself starts without blanks.
  check({
      {"standard via at 0x2 with its header", [&](qnTestOutput& o) { o.print(via, 2); }, 0,
       "\nqncStdViaType of VS @(100,200) [(90,190) (110,210)] R0 in net 'n1'\n"
       "\tDirection:\t\tdefault\n"
       "\tRouteStatus:\t\tnormal\n"
       "\tRouteTopology:\t\tnone\n"
       "ViaParam:\n" +
           vsParams("    ") + standardHeader},
      {"standard via, flags 0, without net", [&](qnTestOutput& o) { o.print(turned, 0x100); }, 2,
       "  \nqncStdViaType of VS @(0,0) [(-10,-10) (10,10)] R90\n"
       "  \tDirection:\t\treversed\n"
       "  \tRouteStatus:\t\tfixed\n"
       "  \tRouteTopology:\t\tstripe\n"},
      {"standard via header", [&](qnTestOutput& o) { o.print(via->getHeader(), 0); }, 0, standardHeader},
      // A via with parameters is in a sub-header of its definition's header,
      // which holds the parameters.
      {"custom via at 0x2: parameters and a bound header", [&](qnTestOutput& o) { o.print(custom, 3); }, 0,
       "\nqncCustomViaType of CV @(0,0) [(0,0) (100,50)] R0\n"
       "\tDirection:\t\tdefault\n"
       "\tRouteStatus:\t\tnormal\n"
       "\tRouteTopology:\t\tnone\n"
       "ParamArray (1 params, size=1)\n"
       "  param 0\n"
       "      int\n"
       "  \tname:\tk\n"
       "  \tvalue:\t1\n"
       "Master:\tBound (Non-NULL)\n"
       "isSuperHeader:\tfalse\n"
       "isSubHeader:  \ttrue\n"
       "hasSubHeaders:\tfalse\n"
       "superHeader:  \tNon-NULL\n"
       "ViaDef:\t(CV:D)\n"
       "Master bBox:     \tBox:\t       0 :        0         100 :       50\n"
       "ViaDefName:\tCV\n\n"
       "Master libName: \tD\n"
       "Master cellName:\tmc\n"
       "Master viewName:\tlayout\n"
       "ParamArray (1 params, size=1)\n"
       "  param 0\n"
       "      int\n"
       "  \tname:\tk\n"
       "  \tvalue:\t1\n"
       "\n"},
      {"no header", [&](qnTestOutput& o) { o.print(noHeader, 0); }, 2, "  NULL viaHeader\n"},
  });
  // A header whose definition is gone keeps the name.
  qnStdViaDef* gone = qnStdViaDef::create(tech, "VT", qnPhysicalLayer::find(tech, 1), qnPhysicalLayer::find(tech, 3),
                                          qnViaParam());
  // The via is created and its header fetched while the definition still exists; the header is
  // then used after the definition has been destroyed.
  const qnViaHeader* orphan = qnStdVia::create(block, gone, qnTransform())->getHeader();
  gone->destroy();
  // The dump is made once and checked in two parts, so the box lines in between are not compared.
  const std::string text = dump([&](qnTestOutput& o) { o.print(orphan, 0); });
  // If "Master bBox" were not found, find would return npos and substr the whole text, and the
  // comparison would fail.
  EXPECT_EQ(text.substr(0, text.find("Master bBox")),
            "Master:\tNot Bound (NULL)\n"
            "isSuperHeader:\tfalse\n"
            "isSubHeader:  \tfalse\n"
            "hasSubHeaders:\tfalse\n"
            "superHeader:  \tNULL\n"
            "ViaDef:\t(NULL:NULL)\n");
  // The definition reads NULL:NULL in the part above, so the name VT can come only from what the
  // header itself keeps.
  EXPECT_NE(text.find("ViaDefName:\tVT\n\n"), std::string::npos);
}

TEST_F(DesignDump, DesignTechHeaders) {
  // A design of its own keeps the counts down to the headers that the objects of this test call
  // for.
  qnDesign* report = newDesign("D", "rep");
  qnBlock* b = report->getTopBlock();
  qnRect::create(b, 1, 0, qnBox(0, 0, 1, 1));
  // The fixture creates no layer 99, so this shape leaves a layer header and a layer-purpose
  // header that are both unbound.
  qnRect::create(b, 99, 0, qnBox(0, 0, 1, 1));
  // The blockage lies on layer 1, which the first rectangle already uses. It adds no second layer
  // header and no layer-purpose header, so the counts stay at one bound and one unbound.
  qnLayerBlockage::create(b, qncRoutingBlockageType, 1, pts({{0, 0}, {1, 1}}));
  // Two via definitions, one kept and one destroyed, give a bound and an unbound via header.
  qnStdVia::create(b, vs, qnTransform());
  qnStdViaDef* gone = qnStdViaDef::create(tech, "VT", qnPhysicalLayer::find(tech, 1), qnPhysicalLayer::find(tech, 3),
                                          qnViaParam());
  qnStdVia::create(b, gone, qnTransform());
  // Destroying the definition must wait until the via has been created from it; the via stays in
  // the design, and its header is reported as unbound under the name VT.
  gone->destroy();
  // The design's group DG takes the technology's group TG as a member, and this reference is what
  // gives the design a constraint group header. DG itself is not reported.
  qnConstraintGroupMem::create(qnConstraintGroup::create(report, "DG"), qnConstraintGroup::create(tech, "TG"));
  // Opened directly and given no top block; no shape, via or group is added to it, so every count
  // is expected to be 0.
  qnDesign* empty = qnDesign::open(newLib("D"), nm("empty"), nm("layout"), 'w');
  // A bound layer-purpose header gets two lines, one for the layer and one for the purpose, but
  // counts once. Each section ends with a line of four blanks after the prefix, and it appears
  // even when the section has no headers.
  check({
      {"every kind, bound and not", [&](qnTestOutput& o) { o.printDesignTechHeaders(report); }, 0,
       "Design D:rep:layout\n"
       "    Layer header '1' is bound to layer in 'D'.\n"
       "    Layer header '99' is unbound.\n"
       "    Number of bound layer headers = 1\n"
       "    Number of unbound layer headers = 1\n"
       "    \n"
       "    LPP header '1, 0' is bound to layer in 'D'.\n"
       "    LPP header '1, 0' is bound to purpose in 'D'.\n"
       "    LPP header '99, 0' is unbound.\n"
       "    Number of bound LPP headers = 1\n"
       "    Number of unbound LPP headers = 1\n"
       "    \n"
       "    ViaDef subHeader 'VS' is bound to viaDef in 'D'.\n"
       "    ViaDef subHeader 'VT' is unbound.\n"
       "    Number of bound via headers = 1\n"
       "    Number of unbound via headers = 1\n"
       "    \n"
       "    Constraint group header 'TG' is bound to group in 'D'.\n"
       "    Number of bound constraint group headers = 1\n"
       "    Number of unbound constraint group headers = 0\n"
       "    \n"},
      {"a design without a top block has no headers", [&](qnTestOutput& o) { o.printDesignTechHeaders(empty); }, 1,
       " Design D:empty:layout\n"
       "     Number of bound layer headers = 0\n"
       "     Number of unbound layer headers = 0\n"
       "     \n"
       "     Number of bound LPP headers = 0\n"
       "     Number of unbound LPP headers = 0\n"
       "     \n"
       "     Number of bound via headers = 0\n"
       "     Number of unbound via headers = 0\n"
       "     \n"
       "     Number of bound constraint group headers = 0\n"
       "     Number of unbound constraint group headers = 0\n"
       "     \n"},
  });
}

TEST_F(DesignDump, ShapesOfEveryKind) {
  qnScalarTerm* a = qnScalarTerm::create(n1, nm("A"));
  qnRect* rect = qnRect::create(block, 1, 0, qnBox(0, 0, 10, 10));
  // "fixed" sets the rectangle apart from the other shapes, whose rows expect the route status
  // "normal".
  rect->setRouteStatus(qncFixedRouteStatus);
  qnPolygon* square = qnPolygon::create(block, 1, 0, pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // The three points leave out (0,10), so the closing side runs from (10,10) back to (0,0). It is
  // slanted, and isOrthogonal is expected as 0, against 1 for the square.
  qnPolygon* triangle = qnPolygon::create(block, 1, 0, pts({{0, 0}, {10, 0}, {10, 10}}));
  // With width 4 and extensions of 1 and 2, the path from x = 0 to 20 covers x from 0 - 1 = -1 to
  // 20 + 2 = 22 and y from -2 to 2, which is the box expected for it as a shape.
  qnPath* variable = qnPath::create(block, 1, 0, 4, pts({{0, 0}, {20, 0}}), qncVariablePathStyle, 1, 2);
  // The step from (0,5) to (5,10) is slanted, so isOrthogonal is 0. The style name is
  // right-aligned in eight columns: "round" gets three blanks before it, while "variable" fills
  // the field.
  qnPath* round = qnPath::create(block, 1, 0, 4, pts({{0, 0}, {0, 5}, {5, 10}}), qncRoundPathStyle);
  qnSegStyle style(10);
  // Only the begin is extended, by 5. Half the width of 10 is also 5, so the box runs from (-5,-5)
  // to (100,5); the end keeps the style "truncate" and stops at x = 100.
  style.setBeginStyle(qncExtendEndStyle, 5);
  qnPathSeg* seg = qnPathSeg::create(block, 2, 7, qnPoint(0, 0), qnPoint(100, 0), style);
  seg->setRouteTopology(qncRingRouteTopology);
  // The box lies around the centre by half the size each way: 5 - 2 = 3 to 5 + 2 = 7 in x, and 5 -
  // 1 = 4 to 5 + 1 = 6 in y.
  qnDot* dot = qnDot::create(block, 1, 0, qnPoint(5, 5), 4, 2);
  qnLine* line = qnLine::create(block, 1, 0, pts({{0, 0}, {5, 5}}));
  // The name format makes the text of the display the name of the terminal, A. The three closing
  // arguments are expected back as overbar 1, visible 1 and drafting 0, and both corners of the
  // box are the origin (10,20).
  qnAttrDisplay* display = qnAttrDisplay::create(a, 0, 1, 0, qnPoint(10, 20), qncCenterCenterTextAlign, qncR90,
                                                 qncStickFont, 5, qncNameTextDisplayFormat, true, true, false);
  // Converts to the base type, so that print selects the form for shapes in general. The same
  // objects passed without it reach the form of their own class.
  auto shape = [](const qnShape* s) { return s; };
  // These lines are common to both rows of the segment form: 0x400 yields nothing more, and flags
  // 2 adds the box and the boundary.
  const std::string segLines =
      "PathSeg:\n"
      "\twidth:\t\t10\n"
      "\tpoints:\t\t(0,0) (100,0)\n"
      "\tbeginStyle:\textend\n"
      "\tendStyle:\ttruncate\n"
      "\tbeginExt:\t5\n"
      "\tendExt:\t\t0\n"
      "\tisOrthogonal:\ttrue\n"
      "\ttopology:\t\tring\n";
  // As a shape, a dot or a line adds lines after the four common ones, but a polygon, a path or an
  // attribute display does not, even at 0x402. The boundary of the segment starts at the lower
  // left corner (-5,-5) and goes round counter-clockwise. In the path form the prefix comes before
  // the tab on most lines but after it on the PointArray line, which shows at prefix 1.
  check({
      {"rectangle: four common lines, none with the prefix", [&](qnTestOutput& o) { o.print(shape(rect), 0); }, 3,
       "Shape type:\tqncRectType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus fixed\n"
       "Box:\t       0 :        0          10 :       10\n"},
      {"polygon as a shape", [&](qnTestOutput& o) { o.print(shape(square), 0x402); }, 0,
       "Shape type:\tqncPolygonType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus normal\n"
       "Box:\t       0 :        0          10 :       10\n"},
      {"path as a shape", [&](qnTestOutput& o) { o.print(shape(variable), 0); }, 0,
       "Shape type:\tqncPathType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus normal\n"
       "Box:\t      -1 :       -2          22 :        2\n"},
      {"path segment as a shape", [&](qnTestOutput& o) { o.print(shape(seg), 0); }, 0,
       "Shape type:\tqncPathSegType\n\tLayerNum 2 PurposeNum 7\n\tRouteStatus normal\n"
       "Box:\t      -5 :       -5         100 :        5\n"},
      {"dot", [&](qnTestOutput& o) { o.print(shape(dot), 0); }, 2,
       "Shape type:\tqncDotType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus normal\n"
       "Box:\t       3 :        4           7 :        6\n"
       "Point:\t       5 :        5\n"
       "Width:\t       4\n"
       "Height:\t       2\n"},
      {"line: its points with the prefix", [&](qnTestOutput& o) { o.print(shape(line), 0); }, 2,
       "Shape type:\tqncLineType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus normal\n"
       "Box:\t       0 :        0           5 :        5\n"
       "  PointArray:\t2 points\n"
       "             \t     0         0 :        0\n"
       "             \t     1         5 :        5\n"},
      {"attribute display as a shape", [&](qnTestOutput& o) { o.print(shape(display), 0x402); }, 0,
       "Shape type:\tqncAttrDisplayType\n\tLayerNum 1 PurposeNum 0\n\tRouteStatus normal\n"
       "Box:\t      10 :       20          10 :       20\n"},
      {"polygon", [&](qnTestOutput& o) { o.print(square, 0); }, 0,
       "Polygon:\n"
       "\tisOrthogonal:\t       1\n"
       "PointArray:\t4 points\n"
       "           \t     0         0 :        0\n"
       "           \t     1        10 :        0\n"
       "           \t     2        10 :       10\n"
       "           \t     3         0 :       10\n"},
      {"polygon with a slanted side", [&](qnTestOutput& o) { o.print(triangle, 0); }, 0,
       "Polygon:\n"
       "\tisOrthogonal:\t       0\n"
       "PointArray:\t3 points\n"
       "           \t     0         0 :        0\n"
       "           \t     1        10 :        0\n"
       "           \t     2        10 :       10\n"},
      {"path of the variable style", [&](qnTestOutput& o) { o.print(variable, 0); }, 0,
       "Path:\n"
       "\tisOrthogonal:\t       1\n"
       "\twidth:\t\t       4\n"
       "\tstyle:\t\tvariable\n"
       "\tbeginExt:\t       1\n"
       "\tendExt:\t\t       2\n"
       "\tPointArray:\t2 points\n"
       "           \t     0         0 :        0\n"
       "           \t     1        20 :        0\n"},
      {"path of another style: no extensions; the tab, then the prefix", [&](qnTestOutput& o) { o.print(round, 0); }, 1,
       " Path:\n"
       " \tisOrthogonal:\t       0\n"
       " \twidth:\t\t       4\n"
       " \tstyle:\t\t   round\n"
       "\t PointArray:\t3 points\n"
       "            \t     0         0 :        0\n"
       "            \t     1         0 :        5\n"
       "            \t     2         5 :       10\n"},
      {"path segment", [&](qnTestOutput& o) { o.print(seg, 0x400); }, 0, segLines},
      {"path segment with its box and boundary", [&](qnTestOutput& o) { o.print(seg, 2); }, 0,
       segLines +
           "\tbBox:\t\t(-5,-5)x(100,5)\n"
           "\tboundary (4 points):\n"
           "\t\t\t0: (-5,-5)\n"
           "\t\t\t1: (100,-5)\n"
           "\t\t\t2: (100,5)\n"
           "\t\t\t3: (-5,5)\n"},
      {"attribute display: the point without, the box with the prefix", [&](qnTestOutput& o) { o.print(display, 0); },
       2,
       "  TextDisplay:\n"
       "  \ttype: qncAttrDisplayType\n"
       "Point:\t      10 :       20\n"
       "  \tTextAlign: centerCenter\n"
       "  \tOrientation: R90\n"
       "  \tFont: stick\n"
       "  \tHeight: 5\n"
       "  \tTDFormat: name\n"
       "  \tHasOverbar: 1\n"
       "  \tIsVisible: 1\n"
       "  \tIsDrafting: 0\n"
       "  \tText: A\n"
       "  Box:\t      10 :       20          10 :       20\n"
       "  \tAttribute: 0\n"
       "  \tObject Type: qncScalarTermType\n"},
  });
}
