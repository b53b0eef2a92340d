// Names of the DEF text and the look-ups of instances, terminals, nets and
// connections, with the pending sensitivities.
#include <gtest/gtest.h>

#include "defInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;

namespace {

// Checks the look-up layer of the DEF import: turning DEF text into database names, and finding or
// making the terminals, nets, instances and instance terminals behind them. Names are tested by
// calling the importer directly. The look-ups need an open design, so those tests put their calls
// into a script or hook that runText runs while a small DEF text is read, and keep the outcome as
// text to compare afterwards. Two channels are told apart throughout: message ids thrown as
// qnException, caught by thrownBy, and reports that are only printed while the reading goes on.
class DefInNamesTest : public defInTest::DefInFixture {
 protected:
  // The master INV of mylib: terminals A and Y, and a must-join group of G
  // with the slaves G2 and G3.
  void SetUp() override {
    DefInFixture::SetUp();
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    qnDesign* d = qnDesign::open(lib, qnTechTest::nm("INV"), qnTechTest::nm("abstract"), 'w');
    qnBlock* b = qnBlock::create(d, true);
    // A and Y sit on separate nets, so a row can connect either without touching the other. Y is
    // an output, while A takes the default terminal type.
    qnScalarTerm::create(qnScalarNet::create(b, qnTechTest::nm("a")), qnTechTest::nm("A"));
    qnScalarTerm::create(qnScalarNet::create(b, qnTechTest::nm("y")), qnTechTest::nm("Y"), qncOutputTermType);
    qnNet* g = qnScalarNet::create(b, qnTechTest::nm("g"));
    qnBitTerm* master = qnScalarTerm::create(g, qnTechTest::nm("G"));
    // Both slaves share the net g with G and are excluded from the module. The rows on must-join
    // terminals below depend on this grouping.
    for (const char* slave : {"G2", "G3"})
      master->setMustJoin(qnScalarTerm::create(g, qnTechTest::nm(slave), qncInputTermType, qncExcludeFromModule));
    d->save();
    d->close();
    // The master is saved and closed before everything is purged, so a test that instantiates INV
    // has to get it from the library again.
    purgeAll();
  }

  qnName name(const char* text) { return qnName(in.nameSpace, text); }
  qnString text(const qnName& n) {
    qnString t;
    n.get(in.nameSpace, t);
    return t;
  }
  static std::string netOf(const qnInstTerm* it) {
    // "null" means there is no instance terminal at all, "none" means there is one without a net.
    // The rows below rely on that difference: a must-join slave answers "null", an unconnected A
    // answers "none".
    if (!it) return "null";
    const qnNet* net = it->getNet();
    if (!net) return "none";
    qnString t;
    net->getName(qnNativeNS(), t);
    return qnTechTest::str(t);
  }
  // The id thrown by f, 0 when none; its text into thrownText.
  unsigned thrownBy(const std::function<void()>& f) {
    // Only qnException is caught, and thrownText is written only in that case. After a call that
    // throws nothing it still holds the text of an earlier one, so the returned id has to be
    // looked at first.
    try {
      f();
    } catch (const qnException& e) {
      thrownText = qnTechTest::str(e.getMsg());
      return e.getMsgId();
    }
    return 0;
  }
};

}  // namespace

TEST_F(DefInNamesTest, NamesOfTheDefText) {
  // This test never calls runText, so it hands over the options itself. As a pointer is stored,
  // each row's change to buildModHier below reaches the importer without setting it again.
  in.options = &options;
  struct Row {
    const char* text;
    int buildModHier;
    bool simple;
    unsigned thrown;
    const char* expected;  // members, kind and the text in the DEF name space
  };
  // With buildModHier 1 the divider splits the name, so "a/b" has 2 members. With 0 it belongs to
  // a single member and comes back escaped, whether or not the input had escaped it. A leading
  // divider is dropped, as "/top" shows, and a name starting with either square bracket is refused
  // with 50206.
  const Row rows[] = {
      {"a/b", 1, false, 0, "2 scalar a/b"},
      {"a/b", 0, false, 0, "1 scalar a\\/b"},
      {"a\\/b", 0, false, 0, "1 scalar a\\/b"},
      {"/top", 1, false, 0, "1 scalar top"},
      {"/top", 1, true, 0, "1 scalar top"},
      {"x[3]", 1, true, 0, "1 bit x[3]"},
      {"u/x[3]", 0, true, 0, "1 bit u\\/x[3]"},
      {"[3]", 1, true, 50206, ""},
      {"]x", 0, true, 50206, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    options.buildModHier = r.buildModHier;
    qnSimpleName simple;
    qnName plain;
    const unsigned thrown = thrownBy([&] {
      if (r.simple)
        in.getSimpleName(r.text, simple);
      else
        in.getName(r.text, plain);
    });
    EXPECT_EQ(thrown, r.thrown);
    // A refused text leaves no name to describe, which is why those rows have an empty expected
    // string.
    if (thrown) continue;
    const qnName& n = r.simple ? static_cast<const qnName&>(simple) : plain;
    const std::string kind = n.getType() == qncVectorBitNameType ? "bit" : "scalar";
    // For the first row this builds "2 scalar a/b": the member count, the kind and the text
    // written back in the DEF name space.
    EXPECT_EQ(std::to_string(n.getNumMembers()) + " " + kind + " " + qnTechTest::str(text(n)), r.expected);
  }
  qnSimpleName unused;
  // The name is refused once more because thrownText still holds the message of the last refused
  // row, "]x", while the text checked below quotes "[3]".
  EXPECT_EQ(thrownBy([&] { in.getSimpleName("[3]", unused); }), 50206u);
  EXPECT_EQ(thrownText,
            "Failed to translate because the syntax for name '[3]' is incorrect. Name cannot begin with a square "
            "bracket. If you use the bus syntax, write a string before '[', for example 'name123[58]'. If you do not "
            "use the bus syntax, remove square brackets from the name, for example 'name123'.");
  // A bus bit is kept as base and index: "x[3]" yields the base "x" and the index 3, with the
  // brackets in neither.
  qnVectorBitName bit(in.nameSpace, "x[3]");
  qnScalarName base;
  bit.getBaseName(base);
  EXPECT_EQ(qnTechTest::str(text(base)), "x");
  EXPECT_EQ(bit.getIndex(), 3u);
  // Each bare divider gets one backslash, a leading one included, while a divider that is already
  // escaped is left alone and not escaped twice.
  EXPECT_EQ(qnTechTest::str(in.escapeName("a/b/c")), "a\\/b\\/c");
  EXPECT_EQ(qnTechTest::str(in.escapeName("/a\\/b")), "\\/a\\/b");
}

TEST_F(DefInNamesTest, InstanceTerminalConnections) {
  struct Row {
    const char* what;
    // Run on a new instance u of INV with the nets n1, n2 (equivalent to n1)
    // and n3; answers the instance terminal to check.
    std::function<qnInstTerm*(TestDefIn&, qnInst*)> act;
    unsigned thrown;
    const char* net;      // of the answer: "null", "none" or the net
    const char* printed;  // reports, "%s" standing for the file and lines
    const char* thrownText;
  };
  // getNet makes the net when it is missing and finds it otherwise, so the same call serves to set
  // up a net and to refer to it later. The cast to a bit net holds because the names used here are
  // scalar.
  auto nets = [](TestDefIn& i, const char* n) {
    return static_cast<qnBitNet*>(i.getNet(qnName(i.nameSpace, n), qncSignalSigType, qncInheritFromTopBlock));
  };
  // A null net name asks for the instance terminal without a connection. The visibility is passed
  // as a number so that rows can leave it out; 1 is used for the physical only case.
  auto connect = [&](TestDefIn& i, qnInst* u, const char* term, const char* net, int visibility = 0) {
    return i.getInstTerm(u, qnName(i.nameSpace, term), net ? nets(i, net) : nullptr, qncConnectivityRouteMethod,
                         qnBlockDomainVisibility(static_cast<qnBlockDomainVisibilityEnum>(visibility)));
  };
  // The rows cover three outcomes: a connection made or kept, one refused by an exception, and one
  // made together with a printed report. The last is the terminal Z, which INV lacks but which
  // still ends up on n1.
  const Row rows[] = {
      {"no net", [&](TestDefIn& i, qnInst* u) { return connect(i, u, "A", nullptr); }, 0, "none", "", ""},
      {"unconnected joins",
       [&](TestDefIn& i, qnInst* u) {
         // The first call leaves A without a net, and the second must then connect that terminal
         // instead of treating it as a conflict.
         connect(i, u, "A", nullptr);
         return connect(i, u, "A", "n1");
       },
       0, "n1", "", ""},
      {"same net",
       [&](TestDefIn& i, qnInst* u) {
         connect(i, u, "A", "n1");
         return connect(i, u, "A", "n1");
       },
       0, "n1", "", ""},
      {"equivalent net",
       [&](TestDefIn& i, qnInst* u) {
         // n2 was made equivalent to n1 by the script, so asking for it is no conflict, and the
         // terminal stays on n1.
         connect(i, u, "A", "n1");
         return connect(i, u, "A", "n2");
       },
       0, "n1", "", ""},
      {"another net",
       [&](TestDefIn& i, qnInst* u) {
         // n3 has no equivalence with n1, so the same sequence as in the row before is refused
         // here.
         connect(i, u, "A", "n1");
         return connect(i, u, "A", "n3");
       },
       50073, "", "",
       "PIN A: The connectivity could not be changed from n1 to n3 in update mode. Check whether the connectivity "
       "matches the existing design."},
      {"update mode",
       [&](TestDefIn& i, qnInst* u) {
         // Update mode is switched on only after the instance and nets exist, so the connection of
         // Y is the one thing that is new to the design.
         i.isUpdate = 1;
         return connect(i, u, "Y", "n1");
       },
       50106, "", "",
       "NET n1: The connection u/Y was not found in the existing design. This connection was ignored. Check "
       "whether the connectivity matches the existing design."},
      {"update mode, physical only",
       [&](TestDefIn& i, qnInst* u) {
         i.isUpdate = 1;
         return connect(i, u, "Y", "n1", 1);
       },
       0, "n1", "", ""},
      {"terminal the master lacks", [&](TestDefIn& i, qnInst* u) { return connect(i, u, "Z", "n1"); }, 0, "n1",
       "ERROR: (QNLEFDEF-50027): %s : The terminal Z on instance u was not found. The connectivity was ignored. "
       "Verify that the correct instance master is used.\n",
       ""},
      {"must-join slave", [&](TestDefIn& i, qnInst* u) { return connect(i, u, "G2", "n1"); }, 0, "null", "", ""},
      {"group member connects the slaves",
       [&](TestDefIn& i, qnInst* u) {
         // Only G is connected by name. The slaves are then looked up without asking the importer
         // for them, which shows that connecting G brought them along.
         qnInstTerm* g = connect(i, u, "G", "n1");
         for (const char* slave : {"G2", "G3"}) {
           qnInstTerm* s = qnInstTerm::find(u, qnName(i.nameSpace, slave));
           EXPECT_EQ(netOf(s), "n1") << slave;
         }
         return g;
       },
       0, "n1", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    unsigned thrown = 0;
    std::string net;
    in.scriptLine = 0;
    in.script = [&](TestDefIn& i) {
      i.options = &options;
      // The nets are made before the row acts, since rows that switch to update mode expect them
      // to exist already.
      nets(i, "n2")->makeEquivalent(nets(i, "n1"));
      nets(i, "n3");
      qnInst* u = i.createInst(qnSimpleName(i.nameSpace, "u"), qnTechTest::nm("mylib"), qnTechTest::nm("INV"),
                               qnTechTest::nm("abstract"), qnTransform(), qncInheritFromTopBlock);
      // The net is turned into text inside the reading, while the design is open. When the row
      // throws, the assignment never happens and net stays empty.
      thrown = thrownBy([&] { net = netOf(r.act(i, u)); });
      // thrownBy has caught any exception by now, so this line runs for refused rows too, and
      // neither the rest of the reading nor the next row stays in update mode.
      i.isUpdate = 0;
    };
    EXPECT_EQ(runText(def("")), 0u) << thrownText;
    EXPECT_EQ(thrown, r.thrown);
    if (r.thrown) {
      EXPECT_EQ(thrownText, r.thrownText);
    } else {
      EXPECT_EQ(net, r.net);
    }
    // Rows whose expected text has no "%s" come out unchanged, so the empty string stands for no
    // report.
    qnString report;
    report.format(r.printed, "t.def(5-6)");
    EXPECT_EQ(printed(), qnTechTest::str(report));
    // Each row creates an instance u and the same nets in the design top. Purging the open data
    // and deleting the saved design lets the next row start from nothing.
    purgeAll();
    std::filesystem::remove_all("mylib/top");
  }
}

TEST_F(DefInNamesTest, TerminalsNetsAndInstancesOfNamesOfOtherKinds) {
  std::string seen;
  in.script = [&](TestDefIn& i) {
    const qnName p1(i.nameSpace, "p1");
    qnTerm* first = i.getTerm(p1, name("n1"), qncInputTermType, qncSignalSigType, qncInheritFromTopBlock);
    // The second request names another net for p1. The existing terminal is returned on its first
    // net, and the difference is only reported as 50070, not thrown.
    qnTerm* again = i.getTerm(p1, name("n2"), qncInputTermType, qncSignalSigType, qncInheritFromTopBlock);
    seen += first == again ? "kept " : "replaced ";
    seen += first->getNet() == i.getNet(name("n1"), qncSignalSigType, qncInheritFromTopBlock) ? "on n1 " : "moved ";
    // A range of bits is not accepted for an instance, a net or a terminal. Each of the three
    // calls refuses it with an id of its own: 50082, 50087 and 50058.
    const qnName range(i.nameSpace, "x[0:3]");
    seen += std::to_string(thrownBy([&] {
              i.createInst(qnSimpleName(range), qnTechTest::nm("mylib"), qnTechTest::nm("INV"),
                           qnTechTest::nm("abstract"), qnTransform(), qncInheritFromTopBlock);
            })) +
            " ";
    seen += std::to_string(thrownBy([&] { i.getNet(range, qncSignalSigType, qncInheritFromTopBlock); })) + " ";
    seen += std::to_string(thrownBy(
                [&] { i.getTerm(range, name("n1"), qncInputTermType, qncSignalSigType, qncInheritFromTopBlock); })) +
            " ";
    // The last two calls are look-ups that make nothing, so an unknown name throws: 50026 for the
    // instance, 50025 for the terminal.
    seen += std::to_string(thrownBy([&] { i.getInst(qnSimpleName(i.nameSpace, "none")); })) + " ";
    seen += std::to_string(thrownBy([&] { i.getTerm(name("none")); }));
  };
  EXPECT_EQ(runText(def("")), 0u) << thrownText;
  EXPECT_EQ(seen, "kept on n1 50082 50087 50058 50026 50025");
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50070): t.def(5-6) : PIN p1: A terminal with a different net assignment already "
            "exists. This new definition was ignored. Verify that the connectivity is correct.\n");
}

TEST_F(DefInNamesTest, SensitivitiesToLaterPinsAreSetAtTheEndOfPins) {
  in.hook = [&](const char* statement) {
    if (std::string(statement) != "PINS") return;
    in.options = &options;
    // The presence of p1 tells the hook's calls apart. While p1 is missing, it is made with both
    // sensitivities pending; a later call for PINS finds it and makes vdd. No step makes gnd, so
    // one sensitivity can be settled and the other cannot.
    if (!qnTerm::find(in.topBlock(), name("p1"))) {
      qnTerm* p1 = in.getTerm(name("p1"), name("n1"), qncInputTermType, qncSignalSigType, qncInheritFromTopBlock);
      qnName vdd = name("vdd"), gnd = name("gnd"), pin = name("p1");
      in.addUnsolvedSupplySensitivityToList(vdd, pin, static_cast<qnBitTerm*>(p1));
      in.addUnsolvedGndSensitivityToList(gnd, pin, static_cast<qnBitTerm*>(p1));
      return;
    }
    in.getTerm(name("vdd"), name("vdd"), qncInputTermType, qncPowerSigType, qncInheritFromTopBlock);
  };
  EXPECT_EQ(runText(def("PINS 2 ;\n- p1 + NET n1 ;\n- vdd + NET vdd ;\nEND PINS\n")), 0u) << thrownText;
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50151): t.def(8-9) : Pin p1: Cannot find ground pin gnd for ground "
            "sensitivity.\n");
  // Both lists end up empty: the entry for gnd is dropped after its report instead of waiting for
  // later pins.
  EXPECT_TRUE(in.unsolvedGndSensitivities.empty());
  EXPECT_TRUE(in.unsolvedSupplySensitivities.empty());
  // The sensitivities are read from the saved design, so the link to vdd has to survive the save.
  // The failed one leaves the ground sensitivity null.
  const qnDesign* d = saved("top");
  ASSERT_NE(d, nullptr);
  const qnBitTerm* p1 = static_cast<const qnBitTerm*>(qnTerm::find(d->getTopBlock(), name("p1")));
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p1->getSupplySensitivity(), nullptr);
  qnString t;
  p1->getSupplySensitivity()->getName(qnNativeNS(), t);
  EXPECT_EQ(qnTechTest::str(t), "vdd");
  EXPECT_EQ(p1->getGroundSensitivity(), nullptr);
}
