// VIA blocks of custom vias and of standard via variants, in every version.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;

namespace {

// Layer numbers in stack order, metals and cuts in turn, and then an implant layer that stands for
// a layer no VIA can use.
constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3, kV2 = 4, kM3 = 5, kImp = 6;

// A technology of 100 units per micron with three metals, two cuts and a
// implant layer, a default rule group, and the custom via VIA12C (its master
// "via12c" of the shapes the test gives).
class LefOutViaTest : public LefOutFixture {
 public:
  // Gives each case a technology of its own. No units are set here, and the expected texts
  // accordingly have no UNITS section; 10 units print as 0.1.
  void renew() {
    newTech();
    const struct {
      const char* name;
      unsigned number;
      qnMaterialEnum material;
    } layers[] = {{"M1", kM1, qncMetalMaterial}, {"V1", kV1, qncCutMaterial}, {"M2", kM2, qncMetalMaterial},
                  {"V2", kV2, qncCutMaterial},   {"M3", kM3, qncMetalMaterial}, {"NIMP", kImp, qncNImplantMaterial}};
    for (const auto& l : layers) qnPhysicalLayer::create(tech, l.name, l.number, l.material, l.number);
    defaults = tech->getDefaultConstraintGroup();
    addInt(defaults, kM1, qncMinWidth, 10);
  }
  // The cast is unchecked. It holds because renew() creates each of these numbers as a physical
  // layer, so do not ask for a layer after a test has destroyed it.
  qnPhysicalLayer* layer(unsigned n) { return static_cast<qnPhysicalLayer*>(qnLayer::find(tech, n)); }
  qnCustomViaDef* customVia(const char* name, const char* cell, unsigned l1, unsigned l2) {
    // The master is only named here, not opened. The tests can therefore make the via before its
    // cell, let several vias share one cell, or name a cell that does not exist.
    return qnCustomViaDef::create(tech, name, nm("mylib"), nm(cell), nm("layout"), layer(l1), layer(l2));
  }
  // The master with rectangles of 10 x 10 on the layers, in order.
  void master(const char* cell, std::initializer_list<unsigned> layers) {
    design(cell, "layout", [&](qnDesign*, qnBlock* top) {
      // Each shape is 10 wide and starts 20 after the one before, so the position tells the order.
      // For M1, V1, V1, M2 the starts are 0, 20, 40 and 60, and the M2 square prints as 0.6 0 0.7
      // 0.1. A layer given twice gets two shapes.
      int x = 0;
      for (unsigned l : layers) {
        qnRect::create(top, l, 0, qnBox(x, 0, x + 10, 10));
        x += 20;
      }
    });
  }
  // The hard valid-routing-vias list of a group.
  void listVias(qnConstraintGroup* g, qnValue* value) {
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias), value));
  }
  qnValue* topologies(std::initializer_list<qnViaTopology> list) {
    // Entries keep the order of the list, and an empty list makes an empty array, which still
    // counts as a value for listVias().
    qnViaTopologyArray a;
    for (const qnViaTopology& t : list) a.append(t);
    return qnViaTopologyArrayValue::create(tech, a);
  }
  qnValue* definitions(std::initializer_list<qnViaDef*> list) {
    qnViaDefArray a;
    for (qnViaDef* d : list) a.append(d);
    return qnViaDefArrayValue::create(tech, a);
  }
  // A non-default rule on M1 and M2.
  qnConstraintGroup* rule(const char* name) {
    // The group is created by name in the technology, without a group definition, which is what
    // sets it apart from the default group. Its width of 20 is twice the default 10 that renew()
    // puts on M1.
    qnConstraintGroup* g = qnConstraintGroup::create(tech, name);
    qnLayerArray layers;
    layers.append(kM1);
    layers.append(kM2);
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                               qnLayerArrayValue::create(tech, layers)));
    addInt(g, kM1, qncMinWidth, 20);
    addInt(g, kM2, qncMinWidth, 20);
    return g;
  }

  // The default group of the current technology, set by renew(). A via listed in it is written
  // with DEFAULT.
  qnConstraintGroup* defaults = nullptr;
};

// The master of VIA12C in the text: M1, two V1 cuts, M2.
const char* const kVia12Shapes =
    "  LAYER M1 ;\n"
    "    RECT 0 0 0.1 0.1 ;\n"
    "  LAYER V1 ;\n"
    "    RECT 0.2 0 0.3 0.1 ;\n"
    "    RECT 0.4 0 0.5 0.1 ;\n"
    "  LAYER M2 ;\n"
    "    RECT 0.6 0 0.7 0.1 ;\n";

}  // namespace

// Each row makes its vias, exports at its version and compares the whole text and all messages. A
// via that cannot be written must leave no trace in the text, so the rejected ones expect an empty
// body.
TEST_F(LefOutViaTest, CustomVias) {
  const std::string tooMany =
      "WARNING: (QNLEFDEF-50039): VIA VIA12C: The via uses more than three layers. This via was ignored. Ensure that "
      "the vias are correctly defined.\n";
  const std::string tooFew =
      "WARNING: (QNLEFDEF-50040): VIA VIA12C: The via has fewer than three layers. This via was ignored. Ensure that "
      "the vias are correctly defined.\n";
  const std::string noteDef = "PROPERTYDEFINITIONS\n  VIA note STRING ;\nEND PROPERTYDEFINITIONS\n\n";
  const struct {
    const char* name;
    LefDefVersionEnum version;
    std::function<void(LefOutViaTest&)> make;
    std::string body;
    // Rows that leave this out expect a run without messages.
    std::string messages = "";
  } rows[] = {
      {"5.5: DEFAULT, TOPOFSTACKONLY, shapes, RESISTANCE, properties", cLefDefVersion55,
       [](LefOutViaTest& t) {
         qnCustomViaDef* def = t.customVia("VIA12C", "via12c", kM1, kM2);
         // The value is for one cut. The master has two V1 shapes working in parallel, so the
         // block shows 4 / 2 = 2.
         def->setResistancePerCut(4);
         // The boolean turns into a keyword of the header line and is kept out of
         // PROPERTYDEFINITIONS, while the string property beside it is both defined and written.
         qnBooleanProp::create(def, "TOPOFSTACKONLY", true);
         qnStringProp::create(def, "note", "x");
         t.master("via12c", {kM1, kV1, kV1, kM2});
         t.listVias(t.defaults, t.topologies({qnViaTopology(def)}));
       },
       noteDef + "VIA VIA12C DEFAULT TOPOFSTACKONLY\n" + kVia12Shapes +
           "  RESISTANCE 2 ;\n"
           "  PROPERTY note \"x\" ;\n"
           "END VIA12C\n\n"},
      {"5.6: no TOPOFSTACKONLY", cLefDefVersion56,
       [](LefOutViaTest& t) {
         qnCustomViaDef* def = t.customVia("VIA12C", "via12c", kM1, kM2);
         def->setResistancePerCut(4);
         // The same property as in the row before, but here it vanishes entirely: no keyword, no
         // PROPERTY line and no definition.
         qnBooleanProp::create(def, "TOPOFSTACKONLY", true);
         t.master("via12c", {kM1, kV1, kV1, kM2});
         t.listVias(t.defaults, t.topologies({qnViaTopology(def)}));
       },
       std::string("VIA VIA12C DEFAULT\n") + kVia12Shapes +
           "  RESISTANCE 2 ;\n"
           "END VIA12C\n\n"},
      {"resistance 0: no RESISTANCE; not listed: no DEFAULT", cLefDefVersion58,
       [](LefOutViaTest& t) {
         t.customVia("VIA12C", "via12c", kM1, kM2);
         t.master("via12c", {kM1, kV1, kV1, kM2});
       },
       std::string("VIA VIA12C\n") + kVia12Shapes + "END VIA12C\n\n"},
      {"no cut shapes: no RESISTANCE", cLefDefVersion56,
       [](LefOutViaTest& t) {
         // Three metals satisfy the three-layer count, but there is no cut to divide the
         // resistance by, so the line is left out although a value is set.
         t.customVia("VIA12C", "via12c", kM1, kM2)->setResistancePerCut(4);
         t.master("via12c", {kM1, kM2, kM3});
       },
       "VIA VIA12C\n"
       "  LAYER M1 ;\n"
       "    RECT 0 0 0.1 0.1 ;\n"
       "  LAYER M2 ;\n"
       "    RECT 0.2 0 0.3 0.1 ;\n"
       "  LAYER M3 ;\n"
       "    RECT 0.4 0 0.5 0.1 ;\n"
       "END VIA12C\n\n"},
      {"a false TOPOFSTACKONLY and one of another type", cLefDefVersion54,
       [](LefOutViaTest& t) {
         qnCustomViaDef* def = t.customVia("VIA12C", "via12c", kM1, kM2);
         // An integer under the name of the flag does not set the keyword. It draws the type
         // warning and is then written as a PROPERTY with its own definition.
         qnIntProp::create(def, "TOPOFSTACKONLY", 1);
         t.master("via12c", {kM1, kV1, kV1, kM2});
         // A false flag leaves neither keyword nor property nor message. VIA12D uses the master of
         // VIA12C, so the cell is needed a second time within one export.
         qnBooleanProp::create(t.customVia("VIA12D", "via12c", kM1, kM2), "TOPOFSTACKONLY", false);
       },
       // An integer property is a property like any other.
       "PROPERTYDEFINITIONS\n  VIA TOPOFSTACKONLY INTEGER ;\nEND PROPERTYDEFINITIONS\n\nVIA VIA12C\n" +
           std::string(kVia12Shapes) + "  PROPERTY TOPOFSTACKONLY 1 ;\nEND VIA12C\n\nVIA VIA12D\n" + kVia12Shapes +
           "END VIA12D\n\n",
       "WARNING: (QNLEFDEF-50120): Invalid Type for : TOPOFSTACKONLY. The property type specified in tech is "
       "incorrect. The type must be : qncBooleanPropType instead of : qncIntPropType. Correct the property type in "
       "the database.\n"},
      {"four layers: 50039, nothing written", cLefDefVersion56,
       [](LefOutViaTest& t) {
         t.customVia("VIA12C", "via12c", kM1, kM2);
         // Four different layers are one too many, even though the definition itself names only M1
         // and M2.
         t.master("via12c", {kM1, kV1, kM2, kV2});
       },
       "", tooMany},
      {"two layer headers: 50040, nothing written", cLefDefVersion56,
       [](LefOutViaTest& t) {
         t.customVia("VIA12C", "via12c", kM1, kM2);
         // Layers are counted, not shapes: three rectangles on M1 and V1 make two layers, one too
         // few.
         t.master("via12c", {kM1, kV1, kV1});
       },
       "", tooFew},
      {"a master without a top block: 50040", cLefDefVersion56,
       [](LefOutViaTest& t) {
         t.customVia("VIA12C", "via12c", kM1, kM2);
         // Saves a design without a top block, so the master opens but holds no shapes. That
         // counts as too few layers and the export goes on, unlike a master that cannot be opened
         // at all.
         qnDesign* d = qnDesign::open(t.lib, nm("via12c"), nm("layout"), 'w');
         d->save();
         d->close();
       },
       "", tooFew},
      {"a layer of no LEF kind, or missing: nothing, no message", cLefDefVersion56,
       [](LefOutViaTest& t) {
         t.customVia("VIAIMP", "via12c", kM1, kImp);
         // M3 has to exist while the definition is made, because customVia() looks it up.
         // Destroying it afterwards leaves a via whose upper layer is gone.
         qnCustomViaDef* gone = t.customVia("VIAGONE", "via12c", kM1, kM3);
         t.master("via12c", {kM1, kV1, kM2});
         t.layer(kM3)->destroy();
         (void)gone;
       },
       ""},
      {"DEFAULT from a definition list", cLefDefVersion57,
       [](LefOutViaTest& t) {
         qnCustomViaDef* def = t.customVia("VIA12C", "via12c", kM1, kM2);
         t.master("via12c", {kM1, kV1, kV1, kM2});
         // A definition array gives DEFAULT just as the topology arrays of the first two rows do.
         t.listVias(t.defaults, t.definitions({def}));
       },
       std::string("VIA VIA12C DEFAULT\n") + kVia12Shapes + "END VIA12C\n\n"},
  };
  for (const auto& r : rows) {
    renew();
    r.make(*this);
    options.version = r.version;
    EXPECT_EQ(exportText(), head(r.version) + r.body + "END LIBRARY\n") << r.name;
    // Messages are compared in full, so an extra warning fails the row even when the text is
    // right.
    EXPECT_EQ(printed(), r.messages) << r.name;
    // Masters shared by several vias too.
    expectNothingHeld(r.name);
    expectReadsBack(r.name);
  }
}

TEST_F(LefOutViaTest, AMasterThatCannotBeOpenedStopsWriting) {
  renew();
  // No cell of this name is ever created, so the failure comes when the writer opens the master.
  customVia("VIA12C", "nosuchcell", kM1, kM2);
  TestLefOut w(out.adapter);
  options.version = cLefDefVersion56;
  ASSERT_EQ(run(w), 0u) << thrownText;
  // The failure is reported through result, while run() itself still returns 0. Both are checked,
  // because a stop must not look like a success.
  EXPECT_NE(result, 0);
  // Only the head is there. The master is opened before the VIA line is written, so not even the
  // name appears, and END LIBRARY is absent because writing stopped.
  EXPECT_EQ(written(), head(cLefDefVersion56));
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50138): VIA VIA12C: Failed to open master view - The design mylib/nosuchcell/layout does "
            "not exist. - Ensure that the via is correctly defined in the technology database.\n");
  expectNothingHeld("after 50138");
}

TEST_F(LefOutViaTest, ViasOfNonDefaultRulesUpTo55) {
  // Up to 5.5 the rule writes them; from 5.6 the section does.
  for (LefDefVersionEnum v : kVersions) {
    renew();
    qnCustomViaDef* def = customVia("VIA12C", "via12c", kM1, kM2);
    master("via12c", {kM1, kV1, kV1, kM2});
    // The via of the later rule counts as well.
    listVias(rule("NDR1"), definitions({}));
    listVias(rule("NDR2"), definitions({def}));
    options.version = v;
    TestLefOut w(out.adapter);
    TestLefOut57 w57(out.adapter);
    w.onVias = w57.onVias = nullptr;
    // Just one of the two writers runs for a version. The cast gives both branches the type
    // LefOut, so the conditional yields a reference to the chosen writer.
    ASSERT_EQ(run(uses57(v) ? static_cast<LefOut&>(w57) : w), 0u);
    const bool inSection = written().find("VIA VIA12C\n") != std::string::npos;
    // The comparison relies on the version enumerators rising with the versions; the same value
    // also indexes the names.
    EXPECT_EQ(inSection, v >= cLefDefVersion56) << LefDefVersion::names[v];
  }
}

TEST_F(LefOutViaTest, GeneratedVias) {
  // VIAGEN lists the upper layer first: its first enclosure and offset
  // belong to M2.
  const auto params = [](bool origin, bool offsets, bool pattern) {
    // Widths, spacings and enclosures are all different numbers, so a swapped axis or layer shows
    // in the text.
    qnViaParam p;
    p.setCutLayer(kV1);
    p.setCutWidth(10);
    p.setCutHeight(20);
    p.setCutSpacing(qnVector(5, 6));
    p.setLayer1Enc(qnVector(1, 2));
    p.setLayer2Enc(qnVector(3, 4));
    p.setCutRows(2);
    p.setCutColumns(3);
    if (origin) p.setOriginOffset(qnVector(7, -8));
    // Each offset has one zero and one other value. VIAGEN's second layer is M1, the lower one, so
    // (-11, 0) is written first: OFFSET -0.11 0 0 0.09.
    if (offsets) {
      p.setLayer1Offset(qnVector(0, 9));
      p.setLayer2Offset(qnVector(-11, 0));
    }
    // Takes out the middle cut of row 1. Its bits 101 are filled up to 1010, hex A, while the full
    // row 111 becomes 1110, hex E.
    if (pattern) p.setCutPatternVal(1, 1, 0);
    return p;
  };
  // The enclosure of M1 leads, so the second pair (3, 4) comes before the first (1, 2). This local
  // hides the fixture's head() within the test, which therefore searches for the block instead of
  // comparing the whole text.
  const std::string head =
      "VIA VAR\n"
      "  VIARULE VIAGEN ;\n"
      "  CUTSIZE 0.1 0.2 ;\n"
      "  LAYERS M1 V1 M2 ;\n"
      "  CUTSPACING 0.05 0.06 ;\n"
      "  ENCLOSURE 0.03 0.04 0.01 0.02 ;\n"
      "  ROWCOL 2 3 ;\n";
  const struct {
    const char* name;
    qnViaParam params;
    std::string tail;
  } rows[] = {
      {"no origin, no offsets", params(false, false, false), ""},
      {"ORIGIN and OFFSET, lower layer first", params(true, true, false),
       "  ORIGIN 0.07 -0.08 ;\n"
       "  OFFSET -0.11 0 0 0.09 ;\n"},
      // Row 0 all three cuts (E, padded 0xE), row 1 the middle one missing (A).
      {"a cut pattern", params(false, false, true), "  PATTERN 1_E_1_A ;\n"},
  };
  for (const auto& r : rows) {
    renew();
    qnStdViaDef* def = qnStdViaDef::create(tech, "VIAGEN", layer(kM2), layer(kM1), r.params);
    options.version = cLefDefVersion56;
    TestLefOut w(out.adapter);
    // Calls the writer directly with a name and parameters, so no variant VAR has to exist in the
    // technology. The lambda holds references to def and the row, which must outlive the run
    // below.
    w.onVias = [&](LefOut& self) { self.getLefOutVia()->writeStdVia(def, "VAR", r.params); };
    ASSERT_EQ(run(w), 0u) << thrownText;
    const std::string text = written();
    const std::string block = head + r.tail + "END VAR\n\n";
    // The leading line break makes sure that the block starts at the beginning of a line.
    EXPECT_NE(text.find("\n" + block), std::string::npos) << r.name << "\n" << text;
    EXPECT_EQ(printed(), "") << r.name;
    expectReadsBack(r.name);
  }
}

TEST_F(LefOutViaTest, StandardViaVariantsInTheSection) {
  // From 5.6, and never those of a non-default rule; the VIARULE of their
  // definition comes first.
  for (LefDefVersionEnum v : kVersions) {
    renew();
    qnViaParam p;
    p.setCutLayer(kV1);
    p.setCutWidth(10);
    p.setCutHeight(10);
    qnStdViaDef* def = qnStdViaDef::create(tech, "VIAGEN", layer(kM1), layer(kM2), p);
    qnStdViaVariant::create(tech, "FREE", def, p);
    // A second row sets the ruled variant apart from FREE, which has the parameters of the
    // definition itself.
    p.setCutRows(2);
    qnStdViaVariant* ruled = qnStdViaVariant::create(tech, "RULED", def, p);
    listVias(rule("NDR1"), topologies({qnViaTopology(ruled)}));
    options.version = v;
    const std::string text = exportText();
    EXPECT_EQ(text.find("\nVIA FREE\n") != std::string::npos, v >= cLefDefVersion56) << LefDefVersion::names[v];
    // The line break in front matters: it matches only a VIA that starts its line, not an indented
    // mention of RULED inside the non-default rule.
    EXPECT_EQ(text.find("\nVIA RULED\n"), std::string::npos) << LefDefVersion::names[v];
    // Before 5.6 FREE is not in the text and find() returns npos, the largest value. The check
    // then still demands that the VIARULE is there.
    EXPECT_LT(text.find("VIARULE VIAGEN GENERATE"), text.find("\nVIA FREE\n")) << LefDefVersion::names[v];
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
}

TEST_F(LefOutViaTest, EveryConstructReadsBackInEveryVersion) {
  for (LefDefVersionEnum v : kVersions) {
    renew();
    // This test lists its default vias in a LEFDefaultRouteSpec group of its own, not in the
    // defaults that renew() fetched.
    qnConstraintGroup* rules =
        qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    for (unsigned l : {kM1, kM2}) {
      addInt(rules, l, qncMinWidth, 10);
      addInt(rules, l, qncMinSpacing, 12);
    }
    addInt(rules, kM1, qncMinDiagWidth, 14);
    // A custom via of every shape kind, DEFAULT, TOPOFSTACKONLY, a
    // resistance and a property.
    qnCustomViaDef* custom = customVia("VIA12C", "via12c", kM1, kM2);
    // Two V1 cuts follow in the master, so each via resistance works out as 3 / 2 = 1.5.
    custom->setResistancePerCut(3);
    qnBooleanProp::create(custom, "TOPOFSTACKONLY", true);
    qnStringProp::create(custom, "note", "x");
    design("via12c", "layout", [](qnDesign*, qnBlock* top) {
      qnPointArray ell;
      // Six corners of an L shape, which cannot be written as a single rectangle. With the
      // rectangles on V1 and the path on M2, every layer of the via has another kind of shape.
      for (const qnPoint& p : {qnPoint(0, 0), qnPoint(0, 20), qnPoint(10, 20), qnPoint(10, 10), qnPoint(20, 10),
                               qnPoint(20, 0)})
        ell.append(p);
      qnPolygon::create(top, kM1, 0, ell);
      qnRect::create(top, kV1, 0, qnBox(0, 0, 5, 5));
      qnRect::create(top, kV1, 0, qnBox(10, 0, 15, 5));
      qnPointArray line;
      line.append(qnPoint(0, 0));
      line.append(qnPoint(30, 0));
      qnPath::create(top, kM2, 0, 6, line, qncExtendPathStyle);
    });
    // A second custom via for a non-default rule, and one in a via
    // specification.
    qnCustomViaDef* ruleVia = customVia("VIA12R", "via12c", kM1, kM2);
    qnViaDefArray specVias;
    // This via is in the specification only, and that alone must produce the VIARULE VIA12S_rule
    // looked for below.
    specVias.append(customVia("VIA12S", "via12c", kM1, kM2));
    qnViaSpec::create(tech, layer(kM1), layer(kM2), qnViaDefArrayValue::create(tech, specVias));
    // A generated via, listed by default, with a variant of every field.
    qnViaParam p;
    p.setCutLayer(kV1);
    p.setCutWidth(10);
    p.setCutHeight(10);
    p.setCutSpacing(qnVector(5, 5));
    p.setLayer1Enc(qnVector(2, 0));
    p.setLayer2Enc(qnVector(0, 2));
    // The upper layer is given first, so reading back also covers enclosures and offsets that
    // change places on writing.
    qnStdViaDef* gen = qnStdViaDef::create(tech, "VIAGEN", layer(kM2), layer(kM1), p);
    gen->setResistancePerCut(1.5f);
    p.setCutRows(2);
    p.setCutColumns(2);
    p.setOriginOffset(qnVector(1, 1));
    p.setLayer1Offset(qnVector(0, 1));
    // Two rows and two columns with one cut taken out, so the variant has a pattern as well as an
    // origin and an offset.
    p.setCutPatternVal(0, 1, 0);
    qnStdViaVariant* variant = qnStdViaVariant::create(tech, "VAR", gen, p);
    listVias(rules, topologies({qnViaTopology(custom), qnViaTopology(gen)}));
    // A non-default rule of every line.
    qnConstraintGroup* ndr = rule("NDR1");
    addInt(ndr, kM1, qncMinSpacing, 20);
    addInt(ndr, kM1, qncMinSpacing, 18, {}, false);
    addInt(ndr, kM1, qncMinWireExtension, 15);
    qnInt1DTbl cuts(1, "width");
    cuts.setValue(0, 2);
    lefDefTest::addValue(ndr, kV1, qncMinNumCut, qnInt1DTblValue::create(tech, cuts));
    qnStringProp::create(ndr, "np", "y");
    // The rule lists one via of each kind: a custom one, a generated one that is also a default,
    // and a variant listed nowhere else.
    listVias(ndr, topologies({qnViaTopology(ruleVia), qnViaTopology(gen), qnViaTopology(variant)}));

    options.version = v;
    const std::string text = exportText();
    // Only the starts of the statements are searched for, without a line break, because what
    // follows a name, such as DEFAULT, depends on the version. The finer check is the reading
    // back.
    for (const char* statement : {"VIA VIA12C", "VIARULE VIAGEN GENERATE", "VIARULE VIA12S_rule", "NONDEFAULTRULE NDR1"})
      EXPECT_NE(text.find(statement), std::string::npos) << statement << " at " << LefDefVersion::names[v];
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
}

// The DEFAULT test throws while the master is open: it is closed all the
// same.
TEST_F(LefOutViaTest, TheMasterIsClosedWhenTheBlockThrows) {
  // The set-up is done by hand instead of through renew(), which would fetch the default group and
  // add a width to it. Without a LEFDefaultRouteSpec group the DEFAULT test ends in error 50009.
  newTech();
  qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
  qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
  customVia("VIA12C", "via12c", kM1, kM2);
  // Three different layers let the via pass the layer count, so the run gets as far as the DEFAULT
  // test.
  master("via12c", {kM1, kV1, kM2});
  options.version = cLefDefVersion56;
  TestLefOut w(out.adapter);
  ASSERT_EQ(run(w), 0u) << thrownText;
  EXPECT_NE(result, 0);
  // The text breaks off within the line: the name is already out when the default group is looked
  // up, and neither a line break nor END LIBRARY follows.
  EXPECT_EQ(written(), head(cLefDefVersion56) + "VIA VIA12C");
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50009): The constraint group LEFDefaultRouteSpec was not found in the technology "
            "database. Default routing information cannot be processed. Check whether the default routing rule is "
            "defined in your technology database.\n");
  expectNothingHeld("after 50009 inside a VIA block");
}
