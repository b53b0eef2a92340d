// NETS and SPECIALNETS entries: the net found or made, its attributes, its
// connections and the ORIGINAL names settled at END DESIGN.
#include <gtest/gtest.h>

#include <string>

#include "defInNetTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInNetTest::ids;
using defInNetTest::nameOf;
using defInNetTest::propOf;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Checks how entries of NETS and SPECIALNETS become nets of the design, with their attributes and
// connections. Most tests pass a DEF body and a callback to runNets; the callback sees the design
// before END DESIGN and copies what it finds into strings, counts or flags, which are compared
// once the reading is over. What is settled only at END DESIGN is read from the saved design
// instead. Message ids are compared in the order in which they were printed. A second runNets in
// the same test reads into the design left by the first.
class DefInNetTest : public defInNetTest::DefInNetFixture {
 protected:
  // "sig<type> [global] vis<visibility>" of the net; "none" when missing.
  static std::string describe(const qnBitNet* n) {
    if (!n) return "none";
    return "sig" + std::to_string(int(qnSigTypeEnum(n->getSigType()))) + (n->isGlobal() ? " global" : "") + " vis" +
           std::to_string(int(qnBlockDomainVisibilityEnum(n->getVisibility())));
  }
  static bool isMember(qnConstraintGroup* group, const qnObject* member) {
    // Members are compared by identity and only one level deep, so a group inside a member group
    // is not found.
    qnIter<qnConstraintGroupMem> it(group->getMembers());
    while (qnConstraintGroupMem* m = it.getNext())
      if (m->getObject() == member) return true;
    return false;
  }
};

}  // namespace

TEST_F(DefInNetTest, EntriesFindOrMakeTheirNet) {
  struct Row {
    const char* name;  // of the net, as its native text
    const char* net;   // describe()
  };
  const Row rows[] = {
      {"u_SIGNAL", "sig0 vis0"},  {"u_POWER", "sig1 global vis1"},  {"u_GROUND", "sig2 global vis1"},
      {"u_CLOCK", "sig3 vis0"},   {"u_TIEOFF", "sig4 global vis0"}, {"u_ANALOG", "sig7 vis0"},
      {"u_SCAN", "sig8 vis0"},    {"u_RESET", "sig9 vis0"},
      // Made physical only and global by SPECIALNETS; found again by NETS,
      // which keeps its type.
      {"VDD", "sig1 global vis1"},
  };
  std::string nets;
  // Makes one entry for each of the eight uses, such as "- u_SCAN + USE SCAN ;". With VDD and the
  // MUSTJOIN entry that gives the 10 announced by the NETS statement.
  for (const char* use : {"SIGNAL", "POWER", "GROUND", "CLOCK", "TIEOFF", "ANALOG", "SCAN", "RESET"})
    nets += std::string("- u_") + use + " + USE " + use + " ;\n";
  std::string got[std::size(rows)];
  unsigned long all = 0;
  std::string mustJoin;
  ASSERT_EQ(runNets("SPECIALNETS 1 ;\n- VDD + USE POWER ;\nEND SPECIALNETS\nNETS 10 ;\n" + nets +
                        "- VDD ( i1 VDD ) ;\n- MUSTJOIN ( a/b Z ) ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      for (std::size_t i = 0; i < std::size(rows); ++i) got[i] = describe(netOf(top, rows[i].name));
                      all = defInNetTest::count(top->getNets());
                      // The must-join net has a made-up name, so it is searched for by its prefix.
                      // Its text is taken in the DEF name space, where the escaped divider becomes
                      // visible.
                      qnIter<qnNet> it(top->getNets());
                      while (qnNet* n = it.getNext()) {
                        qnString text;
                        n->getName(in.nameSpace, text);
                        if (std::string(str(text)).rfind("MUSTJOIN_", 0) == 0)
                          mustJoin = str(text) + " " + describe(static_cast<qnBitNet*>(n));
                      }
                    }),
            0u)
      << thrownText;
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(got[i], rows[i].net) << rows[i].name;
  // Nine rows and the must-join net make 10 nets. VDD appears in both sections, so a second net
  // made for it by NETS would raise the count.
  EXPECT_EQ(all, std::size(rows) + 1);
  // The divider of the component is escaped in the name; the connection
  // itself names no instance of the design.
  EXPECT_EQ(mustJoin, "MUSTJOIN_a\\/b_$_Z sig0 vis1");
  EXPECT_EQ(ids(printed()), "50026");
}

// The entry names a terminal that n1 has already connected, so it is read into n1 and no net with
// a MUSTJOIN_ name is made. Compare the entry for a/b above, where no such connection exists.
TEST_F(DefInNetTest, AnUnnamedMustJoinEntryJoinsTheNetOfAnExistingConnection) {
  unsigned long nets = 0;
  std::string joined;
  ASSERT_EQ(runNets("NETS 2 ;\n- n1 ( i1 A ) ;\n- MUSTJOIN ( i1 A ) ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      nets = defInNetTest::count(top->getNets());
                      joined = nameOf(instTermOf(top, "i1", "A")->getNet());
                    }),
            0u)
      << thrownText;
  EXPECT_EQ(nets, 1u);
  EXPECT_EQ(joined, "n1");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefInNetTest, AnUpdateFindsNetsByNameOrByAConnectionElseRefusesTheEntry) {
  // The first run only leaves a design with n1 on i1's A, which the second run then updates.
  ASSERT_EQ(runNets("NETS 1 ;\n- n1 ( i1 A ) ;\nEND NETS\n", [](qnBlock*) {}), 0u) << thrownText;
  // The output of the first run is taken off here so that the checks below concern the update
  // alone.
  printed();
  std::string byName;
  unsigned long nets = 0;
  // Three ways through an update: n1 is found by name, "renamed" through its connection to i1's A,
  // and "unknown" by neither, as nothing is connected to i2's Y.
  ASSERT_EQ(runNets("NETS 3 ;\n- n1 + WEIGHT 3 ;\n- renamed ( i1 A ) + WEIGHT 5 ;\n"
                    "- unknown ( i2 Y ) ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      byName = std::to_string(netOf(top, "n1")->getPriority());
                      nets = defInNetTest::count(top->getNets());
                    }),
            0u)
      << thrownText;
  // The entry "renamed" was read into n1, the net of i1's A: its weight
  // came last.
  EXPECT_EQ(byName, "4");
  // Neither "renamed" nor "unknown" added a net: one was read into n1 and the other was refused
  // with a report.
  EXPECT_EQ(nets, 1u);
  const std::string text = printed();
  EXPECT_EQ(ids(text), "50095");
  EXPECT_NE(text.find("NET unknown: This net was not found in the existing design."), std::string::npos) << text;
}

// The entry carries a connection and a weight like an ordinary one, yet it is passed over as a
// whole and without a report.
TEST_F(DefInNetTest, TheReservedBlockageEntryMakesNoNet) {
  unsigned long nets = 0;
  ASSERT_EQ(runNets("NETS 1 ;\n- _BLOCKAGE_RESERVED ( i1 A ) + WEIGHT 2 ;\nEND NETS\n",
                    [&](qnBlock* top) { nets = defInNetTest::count(top->getNets()); }),
            0u)
      << thrownText;
  EXPECT_EQ(nets, 0u);
  EXPECT_EQ(printed(), "");
}

TEST_F(DefInNetTest, AttributesSetTheNet) {
  // An existing "FREQUENCY" of each kind before the NETS section.
  in.hook = [this, first = true](const char* statement) mutable {
    // The hook is called for other statements as well, and the flag keeps the properties from
    // being created a second time.
    if (std::string(statement) != "NETS" || !first) return;
    first = false;
    // This hook takes the place of the one installed by SetUp, which would have added the
    // instances, so it has to add them itself.
    addInstances(in.design->getTopBlock());
    qnBlock* top = in.design->getTopBlock();
    // f1, f2 and f3 can be found here because the SPECIALNETS section, read earlier, has already
    // made them. f4 is left out on purpose of the comparison: it gets its property from NETS
    // alone.
    qnFloatProp::create(netOf(top, "f1"), "FREQUENCY", 100.005f);
    qnFloatProp::create(netOf(top, "f2"), "FREQUENCY", 100.005f);
    qnIntProp::create(netOf(top, "f3"), "FREQUENCY", 7);
  };
  // From data model 3 on, a rule is expected in the net's default constraint group; the next test
  // covers the model below.
  options.dataModel = 3;
  struct Row {
    const char* name;
    std::function<std::string(qnBitNet*)> get;
    const char* value;
  };
  const auto priority = [](qnBitNet* n) { return std::to_string(n->getPriority()); };
  // The type is checked as well as the value, so the integer property put on f3 passes only if it
  // was replaced by a float one.
  const auto frequency = [](qnBitNet* n) {
    const qnProp* p = qnProp::find(n, "FREQUENCY");
    return p && p->getType() == qncFloatPropType ? propOf(n, "FREQUENCY") : "not a float";
  };
  // A net has two shield places. With sA, sB and sC the third replaces the second, giving "sA sC".
  // An unknown first shield leaves its place null and sB still goes to the second, giving "null
  // sB".
  const auto shields = [](qnBitNet* n) { return nameOf(n->getShieldNet1()) + " " + nameOf(n->getShieldNet2()); };
  // Several values change on the way in. Weights 0, 1 and 500 become -1, 0 and 128, so the
  // priority is capped. ESTCAP -12.7 loses its fraction and becomes -12, and VOLTAGE 1800 becomes
  // 1.8. FREQUENCY 100 leaves the 100.005 on f1 as it is, being only 0.005 away, while 101
  // replaces the same value on f2.
  const Row rows[] = {
      {"w0", priority, "-1"},
      {"w1", priority, "0"},
      {"w500", priority, "128"},
      {"src", [](qnBitNet* n) { return std::to_string(int(qnSourceEnum(n->getSource()))); }, "2"},
      {"pat", [](qnBitNet* n) { return std::to_string(int(qnRoutePatternEnum(n->getRoutePattern()))); }, "0"},
      {"trunk", [](qnBitNet* n) { return std::to_string(int(qnRoutePatternEnum(n->getRoutePattern()))); }, "2"},
      {"cap", [](qnBitNet* n) { return propOf(n, "ESTCAP") + " " + propOf(n, "XTALK"); }, "-12 3"},
      {"f1", frequency, "100.005"},
      {"f2", frequency, "101"},
      {"f3", frequency, "102"},
      {"f4", frequency, "103"},
      {"v", [](qnBitNet* n) { return std::to_string(n->getVoltage()); }, "1.800000"},
      {"bump", [](qnBitNet* n) { return std::to_string(int(qnConnStatusEnum(n->getConnStatus()))); }, "2"},
      {"nobump", [](qnBitNet* n) { return std::to_string(int(qnConnStatusEnum(n->getConnStatus()))); }, "0"},
      {"s3", shields, "sA sC"},
      {"s2", shields, "null sB"},
      {"p1", [](qnBitNet* n) { return propOf(n, "np") + " " + propOf(n, "ns"); }, "5 y"},
      {"p2", [](qnBitNet* n) { return propOf(n, "sp"); }, "x"},
  };
  std::string got[std::size(rows)];
  bool ndrInDefault = false, ndrOwn = false;
  // The order of the sections matters: definitions and the rule ndr1 come before the nets that use
  // them, and SPECIALNETS makes f1 to f3 before the hook for NETS looks them up. The last entry,
  // p3, gathers an unknown rule and a property defined only for SPECIALNET.
  const std::string text =
      "PROPERTYDEFINITIONS\nNET np INTEGER ;\nNET ns STRING ;\nSPECIALNET sp STRING ;\nEND PROPERTYDEFINITIONS\n"
      "NONDEFAULTRULES 1 ;\n- ndr1 + LAYER M1 WIDTH 200 ;\nEND NONDEFAULTRULES\n"
      "SPECIALNETS 6 ;\n- f1 ;\n- f2 ;\n- f3 ;\n- v + VOLTAGE 1800 ;\n- p2 + PROPERTY sp x ;\n"
      "- bump + FIXEDBUMP ;\nEND SPECIALNETS\n"
      "NETS 19 ;\n- w0 + WEIGHT 0 ;\n- w1 + WEIGHT 1 ;\n- w500 + WEIGHT 500 ;\n- src + SOURCE DIST ;\n"
      "- pat + PATTERN WIREDLOGIC ;\n- trunk + PATTERN TRUNK ;\n- cap + ESTCAP -12.7 + XTALK 3 ;\n"
      "- f1 + FREQUENCY 100 ;\n- f2 + FREQUENCY 101 ;\n- f3 + FREQUENCY 102 ;\n- f4 + FREQUENCY 103 ;\n"
      "- nobump ;\n- sA ;\n- sB ;\n- sC ;\n- s3 + SHIELDNET sA + SHIELDNET sB + SHIELDNET sC ;\n"
      "- s2 + SHIELDNET gone + SHIELDNET sB + NONDEFAULTRULE ndr1 ;\n- p1 + PROPERTY np 5 + PROPERTY ns y ;\n"
      "- p3 + NONDEFAULTRULE nosuch + PROPERTY sp z ;\nEND NETS\n";
  ASSERT_EQ(runNets(text,
                    [&](qnBlock* top) {
                      for (std::size_t i = 0; i < std::size(rows); ++i) {
                        qnBitNet* n = netOf(top, rows[i].name);
                        // A net that was not made shows up as "no net" in its row instead of
                        // ending the run on a null pointer.
                        got[i] = n ? rows[i].get(n) : "no net";
                      }
                      qnConstraintGroup* ndr = qnConstraintGroup::find(in.design, "ndr1");
                      qnBitNet* s2 = netOf(top, "s2");
                      ndrInDefault = isMember(s2->getDefaultConstraintGroup(), ndr);
                      // The net is first asked whether it has a group of its own, and only then is
                      // that group searched.
                      ndrOwn = s2->hasConstraintGroup() && isMember(s2->getConstraintGroup(), ndr);
                    }),
            0u)
      << thrownText;
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(got[i], rows[i].value) << rows[i].name;
  EXPECT_TRUE(ndrInDefault);
  EXPECT_FALSE(ndrOwn);
  const std::string out = printed();
  // sp is no NET property.
  EXPECT_EQ(ids(out), "50090 50091 50011") << out;
  // The three reports follow the text: the shield of s2, then the rule and the property of p3. The
  // checks here tie the first two to their nets.
  EXPECT_NE(out.find("NET s2: The shield net gone was not found."), std::string::npos) << out;
  EXPECT_NE(out.find("NET p3: The routing rule nosuch was not found."), std::string::npos) << out;
}

TEST_F(DefInNetTest, ARuleGroupJoinsTheNetsOwnGroupBelowDataModel3) {
  options.dataModel = 2;
  // The flags start with the values that would fail, so the test cannot pass if the callback is
  // never run.
  bool own = false, byDefault = true;
  ASSERT_EQ(runNets("NONDEFAULTRULES 1 ;\n- ndr1 + LAYER M1 WIDTH 200 ;\nEND NONDEFAULTRULES\n"
                    "NETS 1 ;\n- n + NONDEFAULTRULE ndr1 ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      qnConstraintGroup* ndr = qnConstraintGroup::find(in.design, "ndr1");
                      qnBitNet* n = netOf(top, "n");
                      // Below data model 3 the result is the reverse of the test above: the rule
                      // is in the net's own group and not in the default one.
                      own = isMember(n->getConstraintGroup(), ndr);
                      byDefault = n->hasDefaultConstraintGroup() && isMember(n->getDefaultConstraintGroup(), ndr);
                    }),
            0u)
      << thrownText;
  EXPECT_TRUE(own);
  EXPECT_FALSE(byDefault);
}

TEST_F(DefInNetTest, OriginalNetsReadLaterAreSetAtTheEndOfTheDesign) {
  // The net a refers to b before b is read, and d refers to it afterwards; both must end up with
  // the same original. The name "never" belongs to no entry, so c cannot be settled.
  ASSERT_EQ(runNets("NETS 4 ;\n- a + ORIGINAL b ;\n- c + ORIGINAL never ;\n- b ;\n- d + ORIGINAL b ;\nEND NETS\n",
                    [](qnBlock*) {}),
            0u)
      << thrownText;
  const std::string out = printed();
  // A single report, for c, shows that the early reference from a was held back and not reported
  // when it was read.
  EXPECT_EQ(ids(out), "50089");
  EXPECT_NE(out.find("NET c: The original net never was not found."), std::string::npos) << out;
  // The callback of runNets would come too early, since it runs before END DESIGN. The saved
  // design has the originals set.
  qnDesign* d = saved("top");
  ASSERT_TRUE(d);
  qnBlock* top = d->getTopBlock();
  EXPECT_EQ(nameOf(netOf(top, "a")->getOriginal()), "b");
  EXPECT_EQ(nameOf(netOf(top, "d")->getOriginal()), "b");
  EXPECT_EQ(nameOf(netOf(top, "c")->getOriginal()), "null");
}

TEST_F(DefInNetTest, ConnectionsJoinInstanceTerminals) {
  struct Row {
    const char* inst;
    const char* term;
    const char* net;  // "<net> vis<visibility> m<route method>", or "none"
  };
  // The route method tells the sections apart: m0 for connections from SPECIALNETS, m1 for those
  // from NETS. The text after the dot in "A.extra1" is not part of the terminal name, and a
  // connection in a SUBNET counts for the net itself, so u1's A is on s.
  const Row rows[] = {
      {"i1", "A", "c1 vis0 m1"},
      // The extension's bus bit names A[3], which INV lacks: connected by name.
      {"i2", "A[3]", "c2 vis0 m1"},
      {"b1", "A", "s vis0 m1"},
      {"u1", "A", "s vis0 m1"},
      // "*" over every INV and the unbound instance; BUF has no VDD.
      {"i1", "VDD", "VDD vis1 m0"},
      {"i2", "VDD", "VDD vis1 m0"},
      {"u1", "VDD", "VDD vis1 m0"},
      {"b1", "VDD", "none"},
      // A power net meeting a signal terminal becomes logical, in "*" at
      // its first instance.
      {"i1", "Y", "P vis0 m0"},
      {"i2", "Y", "P vis0 m0"},
      {"u1", "Y", "P vis0 m0"},
      {"b1", "Y", "none"},
      {"i1", "VSS", "G vis1 m1"},
      {"i2", "A", "G vis0 m1"},
  };
  std::string got[std::size(rows)];
  std::string modNets;
  // "( * Y )" stands for the terminal Y of all instances that may have it. u1 has no master to ask
  // and is connected too, whereas BUF is known to lack Y and b1 is left out.
  ASSERT_EQ(runNets("SPECIALNETS 2 ;\n- VDD ( * VDD ) + USE POWER ;\n- P ( * Y ) + USE POWER ;\nEND SPECIALNETS\n"
                    "NETS 5 ;\n- c1 ( i1 A.extra1 ) ;\n- c2 ( i2 A.extra2[3] ) ;\n"
                    "- s ( b1 A ) + SUBNET sub1 ( u1 A ) ;\n- c3 ( PIN p9 ) ( VPIN v1 ) ;\n"
                    "- G ( i1 VSS ) ( i2 A ) + USE GROUND ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      for (std::size_t i = 0; i < std::size(rows); ++i) {
                        qnInstTerm* it = instTermOf(top, rows[i].inst, rows[i].term);
                        // A missing instance terminal gives "none", as for b1, whose master has
                        // neither VDD nor Y. Otherwise the text is, for example, "c1 vis0 m1".
                        got[i] = !it ? "none"
                                     : nameOf(it->getNet()) + " vis" +
                                           std::to_string(int(qnBlockDomainVisibilityEnum(it->getVisibility()))) +
                                           " m" + std::to_string(int(qnRouteMethodEnum(it->getRouteMethod())));
                      }
                      qnModule* module = in.design->getTopModule();
                      // Asks whether each net also exists in the top module, marked "+" or "-".
                      // VDD meets only power terminals here and stays physical, so it has none. P
                      // and G each meet a signal terminal and became logical, and s is a signal
                      // net from the start.
                      for (const char* n : {"VDD", "P", "G", "s"})
                        modNets += std::string(n) + (qnModNet::find(module, qnName(qnNativeNS(), n)) ? "+ " : "- ");
                    }),
            0u)
      << thrownText;
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(got[i], rows[i].net) << rows[i].inst << " " << rows[i].term;
  // G has a module net although its connection to i1's VSS keeps vis1: only the connection to the
  // signal terminal A is logical.
  EXPECT_EQ(modNets, "VDD- P+ G+ s+ ");
  const std::string out = printed();
  // A[3] is no terminal of INV; p9 no terminal of the design.
  EXPECT_EQ(ids(out), "50027 50025") << out;
}

TEST_F(DefInNetTest, WithoutViasAndStylesNoWiringIsRead) {
  // Turns off the reading of wiring, so the ROUTED parts below must be stepped over without losing
  // what follows them in the same entry.
  options.readViasAndStyles = 0;
  unsigned long shapes = 0, routes = 0;
  std::string n1;
  ASSERT_EQ(runNets("SPECIALNETS 1 ;\n- VDD ( i1 VDD ) + ROUTED M1 200 ( 0 0 ) ( 1000 0 ) + USE POWER ;\n"
                    "END SPECIALNETS\nNETS 1 ;\n- n1 ( i1 A ) + ROUTED M1 ( 0 0 ) ( 1000 0 ) + WEIGHT 3 ;\nEND NETS\n",
                    [&](qnBlock* top) {
                      // Special wiring would show up as shapes and regular wiring as routes, so
                      // both are counted.
                      shapes = defInNetTest::count(top->getShapes());
                      routes = defInNetTest::count(top->getRoutes());
                      n1 = nameOf(instTermOf(top, "i1", "A")->getNet()) + " " +
                           std::to_string(netOf(top, "n1")->getPriority());
                    }),
            0u)
      << thrownText;
  EXPECT_EQ(shapes, 0u);
  EXPECT_EQ(routes, 0u);
  // The connection stands before the wiring and the weight after it. Both arrive, with weight 3
  // giving priority 2, so the entry was read to its end.
  EXPECT_EQ(n1, "n1 2");
  // Wiring left out because of the option is no error and causes no report.
  EXPECT_EQ(printed(), "");
}
