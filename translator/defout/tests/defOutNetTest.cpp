// NETS and SPECIALNETS entries: which sections a net goes in, the head and
// connections of each entry, the attributes and where they are written, the
// property definitions of nets.
#include <functional>

#include "defOutNetTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

// Builds small blocks through the platform API, runs the DEF writer on them and compares what it
// writes for a net with exact text. The tests share one path: a lambda fills the block, the
// options pick version and cell, the writer runs, and sectionOf and entry cut the net's lines out
// of the result. Table tests give each row its own cell, or export one design under several
// versions. The options must be set before the export, and the check that the output reads back
// comes after it.
TEST_F(DefOutNetTest, EachNetGoesInTheSectionsItsConnectionsWiringAndVoltageCall) {
  inverter();
  const struct {
    const char* what;
    std::function<void(qnBlock*, qnBitNet*)> make;
    // The two flags are independent. Both true means a net split over the two sections, and both
    // false a net that neither section lists, as the fill rows expect for a net whose one shape is
    // fill.
    bool special;
    bool regular;
  } rows[] = {
      {"nothing at all", [](qnBlock*, qnBitNet*) {}, false, true},
      {"geometric terminal", [](qnBlock*, qnBitNet* n) { qnScalarTerm::create(n, nm("t")); }, true, false},
      {"connectivity terminal",
       [](qnBlock*, qnBitNet* n) { qnScalarTerm::create(n, nm("t"))->setRouteMethod(qncConnectivityRouteMethod); },
       false, true},
      {"geometric instance terminal", [this](qnBlock* b, qnBitNet* n) { instTerm(b, n, "i1", "A", 0); }, true, false},
      {"connectivity instance terminal", [this](qnBlock* b, qnBitNet* n) { instTerm(b, n, "i1", "A", 1); }, false,
       true},
      {"both methods",
       [this](qnBlock* b, qnBitNet* n) {
         // This terminal keeps the route method it was created with, which counts as geometric and
         // calls for SPECIALNETS. Method 1 on the instance terminal is connectivity and calls for
         // NETS, so together they put the net in both sections.
         qnScalarTerm::create(n, nm("t"));
         instTerm(b, n, "i1", "A", 1);
       },
       true, true},
      {"route", [](qnBlock* b, qnBitNet* n) { route(b, n, {seg(b, 1, {0, 0}, {100, 0})}); }, false, true},
      {"rectangle a route ends on",
       [](qnBlock* b, qnBitNet* n) {
         // The rectangle belongs to n, but the route that ends on it belongs to the other net o. A
         // plain rectangle of the same purpose makes a net special; being the end of a route is
         // what turns this one into regular wiring.
         qnRect* r = qnRect::create(b, 1, kDrawing, qnBox(0, 0, 100, 100));
         r->addToNet(n);
         route(b, qnScalarNet::create(b, nm("o")), {seg(b, 1, {0, 0}, {100, 0})})->setEndConn(r);
       },
       false, true},
      {"rectangle", [](qnBlock* b, qnBitNet* n) { qnRect::create(b, 1, kDrawing, qnBox(0, 0, 100, 100))->addToNet(n); },
       true, false},
      {"fill rectangle", [](qnBlock* b, qnBitNet* n) { qnRect::create(b, 1, kFill, qnBox(0, 0, 9, 9))->addToNet(n); },
       false, false},
      {"OPC fill rectangle",
       [](qnBlock* b, qnBitNet* n) { qnRect::create(b, 1, kOpcFill, qnBox(0, 0, 9, 9))->addToNet(n); }, false, false},
      {"path of another purpose",
       [](qnBlock* b, qnBitNet* n) { qnPath::create(b, 1, 0, 100, pts({{0, 0}, {100, 0}}))->addToNet(n); }, true,
       false},
      {"via", [this](qnBlock* b, qnBitNet* n) { via(b, 0, 0)->addToNet(n); }, true, false},
      {"fill via",
       [this](qnBlock* b, qnBitNet* n) {
         // The via gets the fill purpose before it joins the net. Without that line this would be
         // the plain via of the row above, which makes the net special.
         qnVia* v = via(b, 0, 0);
         v->setPurposeNum(kFill);
         v->addToNet(n);
       },
       false, false},
      {"equivalent net with a route",
       [](qnBlock* b, qnBitNet* n) {
         // The route is on e, and n has no object of its own, so the row checks that wiring
         // reached through an equivalent net leaves n regular and does not make it special.
         qnBitNet* e = qnScalarNet::create(b, nm("e"));
         n->makeEquivalent(e);
         route(b, e, {seg(b, 1, {0, 0}, {100, 0})});
       },
       false, true},
      {"equivalent net with a shape",
       [](qnBlock* b, qnBitNet* n) {
         // The same fill rectangle placed on n itself would put n in neither section. On the
         // equivalent net e it makes n special, so fill is not skipped there as it is among the
         // net's own shapes.
         qnBitNet* e = qnScalarNet::create(b, nm("e"));
         n->makeEquivalent(e);
         qnRect::create(b, 1, kFill, qnBox(0, 0, 9, 9))->addToNet(e);
       },
       true, false},
      {"voltage", [](qnBlock*, qnBitNet* n) { n->setVoltage(1.8f); }, true, false},
  };
  // Each row gets a cell of its own, c0, c1 and so on, and options.cellName below selects it. Nets
  // and shapes of one row therefore cannot change how the net n of the next row is classified.
  int cell = 0;
  for (const auto& r : rows) {
    const std::string name = "c" + std::to_string(cell++);
    design(name.c_str(), "layout", [&](qnDesign*, qnBlock* b) { r.make(b, qnScalarNet::create(b, nm("n"))); });
    options.cellName = nm(name.c_str());
    // Both entry points answer from one classification.
    TestDefOut57 w(out.adapter);
    // Both start at -1, which equals neither false nor true. If the hook never runs, the two
    // comparisons below fail instead of passing by chance on a row that expects false.
    int special = -1, regular = -1;
    // The hook receives the frame of the running export and asks for the net object directly.
    // Index 1 of hasData stands for SPECIALNETS and index 0 for NETS, matching the flags of the
    // row.
    w.onComponents = [&](DefOut& frame) {
      qnBitNet* n = qnScalarNet::find(frame.design->getTopBlock(), nm("n"));
      special = frame.createNetObject(n)->hasData(1);
      regular = frame.createNetObject(n)->hasData(0);
    };
    // An ASSERT because the flags and the text mean nothing after a failed run. It leaves the
    // whole test, so later rows are not tried either.
    ASSERT_EQ(run(w), 0u) << r.what << thrownText;
    EXPECT_EQ(special, r.special) << r.what;
    EXPECT_EQ(regular, r.regular) << r.what;
    const std::string text = written();
    // entry returns an empty string when the net is not listed and also when the section itself is
    // absent, so one comparison covers both ways of being left out.
    EXPECT_EQ(entry(sectionOf(text, "SPECIALNETS"), "n") != "", r.special) << r.what << "\n" << text;
    EXPECT_EQ(entry(sectionOf(text, "NETS"), "n") != "", r.regular) << r.what << "\n" << text;
    out.news();
  }
}

// The counts of both sections, and the definitions of net properties: a
// net in NETS defines NET properties but those NETS writes as attributes,
// any other SPECIALNET ones but ESTCAP.
TEST_F(DefOutNetTest, SectionCountsAndNetPropertyDefinitions) {
  // One net for each outcome: plain goes in NETS, power in SPECIALNETS through its voltage, both
  // in the two sections through a geometric terminal and a route, and fill in neither because its
  // only shape is fill.
  top([](qnDesign*, qnBlock* b) {
    qnBitNet* plain = qnScalarNet::create(b, nm("plain"));
    qnBitNet* power = qnScalarNet::create(b, nm("power"));
    qnBitNet* both = qnScalarNet::create(b, nm("both"));
    qnBitNet* fill = qnScalarNet::create(b, nm("fill"));
    power->setVoltage(1.0f);
    qnScalarTerm::create(both, nm("t"));
    route(b, both, {seg(b, 1, {0, 0}, {100, 0})});
    qnRect::create(b, 1, kFill, qnBox(0, 0, 9, 9))->addToNet(fill);
    // Both nets get the same three properties, so a difference in how these are defined or written
    // comes from the section of the net and not from its data.
    for (qnBitNet* n : {plain, power}) {
      qnIntProp::create(n, "ESTCAP", 1);
      qnIntProp::create(n, "XTALK", 2);
      qnFloatProp::create(n, "FREQUENCY", 3.0f);
    }
    qnIntProp::create(plain, "np", 4);
    qnIntProp::create(power, "sp", 5);
  });
  resetOptions(cLefDefVersion58);
  const std::string text = exportText();
  // The block is matched whole, from its head to its END line, so an extra definition such as NET
  // XTALK or another order fails the test. The net plain adds only np, since its other three
  // properties are attributes in NETS.
  EXPECT_NE(text.find("PROPERTYDEFINITIONS\n"
                      "  NET np INTEGER ;\n"
                      "  SPECIALNET XTALK INTEGER ;\n"
                      "  SPECIALNET FREQUENCY REAL ;\n"
                      "  SPECIALNET sp INTEGER ;\n"
                      "END PROPERTYDEFINITIONS\n"),
            std::string::npos)
      << text;
  // The net both counts in each section and fill in none: power and both make 2 here, plain and
  // both make 2 below. The first entry must follow the head directly, which also checks that both
  // comes later, as it was created later.
  EXPECT_NE(text.find("\nSPECIALNETS 2 ;\n- power\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNETS 2 ;\n- plain\n"), std::string::npos) << text;
  // The voltage 1.0 is written as 1000. XTALK and FREQUENCY are no attributes in this section, so
  // they come out as PROPERTY lines in the order they were created, and ESTCAP does not appear at
  // all.
  EXPECT_EQ(entry(sectionOf(text, "SPECIALNETS"), "power"),
            "- power\n"
            "  + VOLTAGE 1000\n"
            "  + PROPERTY XTALK 2\n"
            "  + PROPERTY FREQUENCY 3\n"
            "  + PROPERTY sp 5 ;\n");
  // The attributes have a fixed order: FREQUENCY stands before XTALK although XTALK was created
  // first. Only np, which is no attribute, is left as a PROPERTY.
  EXPECT_EQ(entry(sectionOf(text, "NETS"), "plain"),
            "- plain\n"
            "  + ESTCAP 1\n"
            "  + FREQUENCY 3\n"
            "  + XTALK 2\n"
            "  + PROPERTY np 4 ;\n");
  expectReadsBack("counts");
}

// Connections by route method, filtered instances and must-join slaves left
// out, the MUSTJOIN name, and a net in both sections with its attributes
// split between them.
TEST_F(DefOutNetTest, HeadsConnectionsAndTheAttributeSplit) {
  design("INV", "abstract", [](qnDesign* d, qnBlock* b) {
    d->setCellType(qncCoreCellType);
    qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
    qnScalarTerm::create(qnScalarNet::create(b, nm("A")), nm("A"));
    qnScalarNet* z = qnScalarNet::create(b, nm("Z"));
    qnScalarTerm::create(z, nm("Z"), qncOutputTermType);
    // Z2 is a second terminal on the net of Z and is excluded from the module. The net a below is
    // joined to both on i1, yet only ( i1 Z ) is expected, whether or not physical instances are
    // skipped.
    qnScalarTerm::create(z, nm("Z2"), qncOutputTermType, qncExcludeFromModule);
  });
  top([](qnDesign*, qnBlock* b) {
    qnInst* i1 = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(0, 0));
    // An instance excluded from the module. Its connection ( p1 Z ) appears in the first run and
    // is gone in the second, where skipPhysOnlyInsts is 1.
    qnInst* phys = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("p1"), at(0, 0), nullptr,
                                        qncExcludeFromModule);
    qnBitNet* a = qnScalarNet::create(b, nm("a"));
    qnBitNet* sh = qnScalarNet::create(b, nm("sh"));
    // DEF has a MUSTJOIN net only with its connection.
    qnBitNet* joined = qnScalarNet::create(b, nm("MUSTJOIN_3"), qncSignalSigType, false, qncExcludeFromModule);
    qnInst* i2 = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i2"), at(0, 0));
    qnInstTerm::create(joined, i2, qnScalarName(qnNativeNS(), "A"))->setRouteMethod(qncConnectivityRouteMethod);
    // An ordinary net with a name of the same pattern. It is not excluded from the module, so it
    // keeps its own name and is listed even without a connection; the name alone does not turn an
    // entry into MUSTJOIN.
    qnScalarNet::create(b, nm("MUSTJOIN_4"));
    qnScalarTerm::create(a, nm("pa"))->setRouteMethod(qncConnectivityRouteMethod);
    qnScalarTerm::create(a, nm("pb"));
    // The method number decides the section of each connection: 1 sends it to NETS, and 0, used
    // for A of i1, sends it to SPECIALNETS next to the terminal pb.
    const auto join = [&](qnInst* inst, const char* term, int method) {
      qnInstTerm::create(a, inst, qnScalarName(qnNativeNS(), term))->setRouteMethod(qnRouteMethodEnum(method));
    };
    join(i1, "Z", 1);
    join(i1, "Z2", 1);
    join(phys, "Z", 1);
    join(i1, "A", 0);
    // The two attributes show the split. SOURCE is a common attribute and is written once, in
    // SPECIALNETS, while SHIELDNET belongs to the regular part and appears only in the NETS entry.
    a->setSource(qncTimingSource);
    a->setShieldNet1(sh);
  });
  for (const bool skip : {false, true}) {
    resetOptions(cLefDefVersion58);
    options.skipPhysOnlyInsts = skip ? 1 : 0;
    const std::string text = exportText();
    // The text is the same for both values of skip, because the connection that comes and goes, (
    // p1 Z ), has the connectivity method and so belongs to NETS.
    EXPECT_EQ(sectionOf(text, "SPECIALNETS"),
              "SPECIALNETS 1 ;\n"
              "- a\n"
              "  ( PIN pb )\n"
              "  ( i1 A )\n"
              "  + SOURCE TIMING ;\n"
              "END SPECIALNETS\n")
        << skip;
    // The four entries are a, sh, MUSTJOIN and MUSTJOIN_4. The count stays 4 in both runs, since
    // skipping p1 removes a connection of a and not a net.
    EXPECT_EQ(sectionOf(text, "NETS"), std::string("NETS 4 ;\n"
                                                   "- a\n"
                                                   "  ( PIN pa )\n"
                                                   "  ( i1 Z )\n") +
                                           (skip ? "" : "  ( p1 Z )\n") +
                                           "  + SHIELDNET sh ;\n"
                                           "- sh ;\n"
                                           "- MUSTJOIN\n"
                                           "  ( i2 A ) ;\n"
                                           "- MUSTJOIN_4 ;\n"
                                           "END NETS\n")
        << skip;
    expectReadsBack(skip ? "skip" : "keep");
  }
  EXPECT_EQ(printed(), "");
}

// A net in both sections: ESTCAP goes with the common attributes in
// SPECIALNETS, which drops it from 5.5, so from there NETS carries it.
TEST_F(DefOutNetTest, EstimatedCapacitanceOfANetInBothSections) {
  top([](qnDesign*, qnBlock* b) {
    qnBitNet* n = qnScalarNet::create(b, nm("n"));
    // One terminal of each method gives the net an entry in both sections. The table can then show
    // that ESTCAP is written exactly once at each version, and in which entry.
    qnScalarTerm::create(n, nm("t"));
    qnScalarTerm::create(n, nm("u"))->setRouteMethod(qncConnectivityRouteMethod);
    qnIntProp::create(n, "ESTCAP", 12);
  });
  const struct {
    LefDefVersionEnum version;
    const char* special;
    const char* regular;
  } rows[] = {
      {cLefDefVersion54, "- n\n  ( PIN t )\n  + ESTCAP 12 ;\n", "- n\n  ( PIN u ) ;\n"},
      {cLefDefVersion55, "- n\n  ( PIN t ) ;\n", "- n\n  ( PIN u )\n  + ESTCAP 12 ;\n"},
      {cLefDefVersion58, "- n\n  ( PIN t ) ;\n", "- n\n  ( PIN u )\n  + ESTCAP 12 ;\n"},
  };
  for (const auto& r : rows) {
    resetOptions(r.version);
    const std::string text = exportText();
    EXPECT_EQ(entry(sectionOf(text, "SPECIALNETS"), "n"), r.special) << r.version << "\n" << text;
    EXPECT_EQ(entry(sectionOf(text, "NETS"), "n"), r.regular) << r.version << "\n" << text;
    EXPECT_EQ(printed(), "") << r.version;
    expectReadsBack(std::to_string(r.version));
  }
}

// Each attribute alone on a net, written at the version given.
TEST_F(DefOutNetTest, AttributesToText) {
  // Created once in the tech, not in the design of a row. Its name is expected at 5.5 as well,
  // where the rule that designRule makes in the design is left out.
  qnConstraintGroup* techRule = qnConstraintGroup::create(tech, "trule");
  allow(techRule, {1});
  // Some values change on the way out: priority 4 becomes WEIGHT 5, a voltage of 1.8 becomes 1800,
  // and signal types 4, 5 and 6 all become TIEOFF. The plain signal type is the default and writes
  // no USE.
  const struct {
    const char* what;
    LefDefVersionEnum version;
    std::function<void(qnDesign*, qnBlock*, qnBitNet*)> make;
    // The section to read the entry from. It is SPECIALNETS just for the rows that set a voltage,
    // as the voltage alone moves the net there.
    const char* section;
    const char* text;
  } rows[] = {
      {"source 1", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSource(qncTimingSource); }, "NETS",
       "- n\n  + SOURCE TIMING ;\n"},
      {"source 2", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSource(qncDistSource); }, "NETS",
       "- n\n  + SOURCE DIST ;\n"},
      {"source 3", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSource(qncTestSource); }, "NETS",
       "- n\n  + SOURCE TEST ;\n"},
      {"source 4", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSource(qncUserSource); }, "NETS",
       "- n\n  + SOURCE USER ;\n"},
      {"original", cLefDefVersion58,
       [](qnDesign*, qnBlock* b, qnBitNet* n) { n->setOriginal(qnScalarNet::create(b, nm("o"))); }, "NETS",
       "- n\n  + ORIGINAL o ;\n"},
      {"use 4", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSigType(qnSigTypeEnum(4)); }, "NETS",
       "- n\n  + USE TIEOFF ;\n"},
      {"use 5", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSigType(qnSigTypeEnum(5)); }, "NETS",
       "- n\n  + USE TIEOFF ;\n"},
      {"use 6", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSigType(qnSigTypeEnum(6)); }, "NETS",
       "- n\n  + USE TIEOFF ;\n"},
      {"use 0", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setSigType(qncSignalSigType); }, "NETS",
       "- n ;\n"},
      {"pattern", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setRoutePattern(qncTrunkRoutePattern); },
       "NETS", "- n\n  + PATTERN TRUNK ;\n"},
      {"estimated capacitance", cLefDefVersion54,
       [](qnDesign*, qnBlock*, qnBitNet* n) { qnIntProp::create(n, "ESTCAP", 12); }, "NETS",
       "- n\n  + ESTCAP 12 ;\n"},
      {"estimated capacitance 5.8", cLefDefVersion58,
       [](qnDesign*, qnBlock*, qnBitNet* n) { qnIntProp::create(n, "ESTCAP", 12); }, "NETS",
       "- n\n  + ESTCAP 12 ;\n"},
      {"weight", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setPriority(4); }, "NETS",
       "- n\n  + WEIGHT 5 ;\n"},
      {"voltage", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setVoltage(1.8f); }, "SPECIALNETS",
       "- n\n  + VOLTAGE 1800 ;\n"},
      {"negative voltage", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { n->setVoltage(-1.8f); },
       "SPECIALNETS", "- n\n  + VOLTAGE -1800 ;\n"},
      {"fixed bump 5.5", cLefDefVersion55,
       [](qnDesign*, qnBlock*, qnBitNet* n) {
         // The voltage is there to bring the net into SPECIALNETS, where FIXEDBUMP is expected.
         // The next row repeats the setup at 5.4, which drops the status and keeps the voltage.
         n->setVoltage(1.0f);
         n->setConnStatus(qncFixedBumpConnStatus);
       },
       "SPECIALNETS", "- n\n  + VOLTAGE 1000\n  + FIXEDBUMP ;\n"},
      {"fixed bump 5.4", cLefDefVersion54,
       [](qnDesign*, qnBlock*, qnBitNet* n) {
         n->setVoltage(1.0f);
         n->setConnStatus(qncFixedBumpConnStatus);
       },
       "SPECIALNETS", "- n\n  + VOLTAGE 1000 ;\n"},
      {"frequency 5.5", cLefDefVersion55,
       [](qnDesign*, qnBlock*, qnBitNet* n) { qnFloatProp::create(n, "FREQUENCY", 2.5f); }, "NETS",
       "- n\n  + FREQUENCY 2.5 ;\n"},
      {"frequency 5.4", cLefDefVersion54,
       [](qnDesign*, qnBlock*, qnBitNet* n) { qnFloatProp::create(n, "FREQUENCY", 2.5f); }, "NETS", "- n ;\n"},
      {"shield nets", cLefDefVersion58,
       [](qnDesign*, qnBlock* b, qnBitNet* n) {
         n->setShieldNet1(qnScalarNet::create(b, nm("s1")));
         n->setShieldNet2(qnScalarNet::create(b, nm("s2")));
       },
       "NETS", "- n\n  + SHIELDNET s1\n  + SHIELDNET s2 ;\n"},
      {"cross talk", cLefDefVersion58, [](qnDesign*, qnBlock*, qnBitNet* n) { qnIntProp::create(n, "XTALK", 7); },
       "NETS", "- n\n  + XTALK 7 ;\n"},
      {"design rule 5.8", cLefDefVersion58,
       [](qnDesign* d, qnBlock*, qnBitNet* n) { useRule(n, designRule(d)); }, "NETS",
       "- n\n  + NONDEFAULTRULE ndr1 ;\n"},
      // 5.5 has no NONDEFAULTRULES: the file would not define the name.
      {"design rule 5.5", cLefDefVersion55,
       [](qnDesign* d, qnBlock*, qnBitNet* n) { useRule(n, designRule(d)); }, "NETS", "- n ;\n"},
      {"technology rule 5.5", cLefDefVersion55,
       [techRule](qnDesign*, qnBlock*, qnBitNet* n) { useRule(n, techRule); }, "NETS",
       "- n\n  + NONDEFAULTRULE trule ;\n"},
  };
  int cell = 0;
  for (const auto& r : rows) {
    // A fresh cell for each row also keeps names free: two rows create a group called ndr1, each
    // in its own design.
    const std::string name = "a" + std::to_string(cell++);
    design(name.c_str(), "layout", [&](qnDesign* d, qnBlock* b) { r.make(d, b, qnScalarNet::create(b, nm("n"))); });
    resetOptions(r.version);
    options.cellName = nm(name.c_str());
    const std::string text = exportText();
    EXPECT_EQ(entry(sectionOf(text, r.section), "n"), r.text) << r.what << "\n" << text;
    expectReadsBack(r.what);
    // What a version cannot express, such as FREQUENCY at 5.4 or a design rule at 5.5, is dropped
    // without a warning.
    EXPECT_EQ(printed(), "") << r.what;
  }
}

// A property of another type than the attribute needs is no attribute.
TEST_F(DefOutNetTest, AttributePropertiesOfAnotherTypeWarn) {
  top([](qnDesign*, qnBlock* b) {
    qnBitNet* n = qnScalarNet::create(b, nm("n"));
    qnDoubleProp::create(n, "ESTCAP", 1.5);
  });
  resetOptions(cLefDefVersion54);
  // The property of the wrong type does not come back as a PROPERTY line either; the entry stays
  // bare. The text below must match all that was printed, so the warning may appear only once for
  // the net.
  EXPECT_EQ(entry(sectionOf(exportText(), "NETS"), "n"), "- n ;\n");
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50120): Invalid Type for : ESTCAP. The property type specified in tech is incorrect. "
            "The type must be : qncIntPropType instead of : qncDoublePropType. Correct the property type in the "
            "database.\n");
}
