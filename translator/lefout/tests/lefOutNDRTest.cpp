// NONDEFAULTRULE blocks by version: layers with the default rules'
// fallbacks, vias, minimum cuts, properties, and the rules LEF cannot state.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addValue;

namespace {

// Builds constraint groups in a small technology, exports them and compares the text from the
// first NONDEFAULTRULE to the end of the library. renew() creates the layers, default rules, three
// kinds of via and a bare rule NDR1; the helpers then add layers, via lists and minimum cuts
// before exportText() runs. RulesByVersion exports one full rule at each version, RuleVariants
// changes one condition per row, and the last test leaves out the default rules altogether. Values
// a rule does not state come from the default group, so expected numbers can stem from either.
constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3, kM3 = 5;

// 100 units per micron; default rules with width and hard spacing of M1
// and M2; the custom via VIA12C, the standard via definition VIAGEN and its
// variant VAR1; the rule NDR1 on M1 and M2 with width 0.2 on M1.
class LefOutNDRTest : public LefOutFixture {
 public:
  // Unlike a SetUp() this has to be called by the test. With false, defaults is not assigned and
  // must not be used afterwards.
  void renew(bool withDefaultRules = true) {
    newTech();
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
    // M3 gets no default width or spacing, so a rule that lists it without adding its own has
    // nothing to fall back on.
    qnPhysicalLayer::create(tech, "M3", kM3, qncMetalMaterial, 5);
    // Without them the technology's default group stands in for the via
    // writers' DEFAULT tests.
    if (!withDefaultRules) addInt(tech->getDefaultConstraintGroup(), kM1, qncMinWidth, 10);
    if (withDefaultRules) {
      defaults = qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
      addInt(defaults, kM1, qncMinWidth, 10);
      addInt(defaults, kM1, qncMinSpacing, 12);
      addInt(defaults, kM2, qncMinWidth, 14);
      // NDR1 sets nothing on M2. The expected WIDTH 0.14 and SPACING 0.16 therefore come from
      // these two lines.
      addInt(defaults, kM2, qncMinSpacing, 16);
    }
    // VIA12C refers to this cell by library, cell and view name. Its three squares become the RECT
    // lines wherever the via is written in full.
    design("via12c", "layout", [](qnDesign*, qnBlock* top) {
      for (unsigned l : {kM1, kV1, kM2}) qnRect::create(top, l, 0, qnBox(0, 0, 10, 10));
    });
    via12c = qnCustomViaDef::create(tech, "VIA12C", nm("mylib"), nm("via12c"), nm("layout"), m1, m2);
    qnViaParam p;
    p.setCutLayer(kV1);
    p.setCutWidth(10);
    p.setCutHeight(10);
    p.setCutSpacing(qnVector(10, 10));
    viaGen = qnStdViaDef::create(tech, "VIAGEN", m1, m2, p);
    // Set after VIAGEN was created, so just the variant is made with two columns, which its VIA
    // block shows as ROWCOL 1 2.
    p.setCutColumns(2);
    var1 = qnStdViaVariant::create(tech, "VAR1", viaGen, p);
    ndr = qnConstraintGroup::create(tech, "NDR1");
    layers(ndr, {kM1, kM2});
    addInt(ndr, kM1, qncMinWidth, 20);
  }
  // Lists the layers the rule covers; widths and spacings are added separately. Calling it twice
  // for a group would add a second constraint and not extend the first.
  void layers(qnConstraintGroup* g, std::initializer_list<unsigned> numbers) {
    qnLayerArray a;
    for (unsigned n : numbers) a.append(n);
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                               qnLayerArrayValue::create(tech, a)));
  }
  // Topologies can hold a variant such as VAR1 next to definitions, which the list built by
  // viaDefs() cannot. Both end in listVias() as the same constraint with a different class of
  // value, so the writer has to read either.
  void vias(qnConstraintGroup* g, std::initializer_list<qnViaTopology> list) {
    qnViaTopologyArray a;
    for (const qnViaTopology& t : list) a.append(t);
    listVias(g, qnViaTopologyArrayValue::create(tech, a));
  }
  void viaDefs(qnConstraintGroup* g, std::initializer_list<qnViaDef*> list) {
    qnViaDefArray a;
    for (qnViaDef* d : list) a.append(d);
    listVias(g, qnViaDefArrayValue::create(tech, a));
  }
  void listVias(qnConstraintGroup* g, qnValue* v) {
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias), v));
  }
  // Fills a table over width with the values in order. From {2, 4} the rule writes MINCUTS V1 2,
  // and an empty list gives a table without entries and no MINCUTS line.
  void minCuts(qnConstraintGroup* g, std::initializer_list<int> values) {
    qnInt1DTbl table(unsigned(values.size()), "width");
    unsigned i = 0;
    for (int v : values) table.setValue(i++, v);
    addValue(g, kV1, qncMinNumCut, qnInt1DTblValue::create(tech, table));
  }
  // The whole rule the tests vary: spacings soft and hard, an extension, a
  // diagonal width, minimum cuts, a property and the three kinds of via.
  void fullRule() {
    // The last argument false makes the spacing soft. With 22 soft and 24 hard on M1, the rule
    // states SPACING 0.22.
    addInt(ndr, kM1, qncMinSpacing, 22, {}, false);
    addInt(ndr, kM1, qncMinSpacing, 24);
    // Written because 15 is more than half of the width 20; an extension of exactly 10 is left
    // out, as a row of RuleVariants shows.
    addInt(ndr, kM1, qncMinWireExtension, 15);
    addInt(ndr, kM1, qncMinDiagWidth, 30);
    minCuts(ndr, {2, 4});
    qnStringProp::create(ndr, "np", "y");
    vias(ndr, {qnViaTopology(via12c), qnViaTopology(viaGen), qnViaTopology(var1)});
  }
  // From the first rule to the end of the file.
  std::string rules(const std::string& text) {
    const std::size_t at = text.find("NONDEFAULTRULE NDR");
    return at == std::string::npos ? "" : text.substr(at);
  }

  qnConstraintGroup* defaults = nullptr;
  qnConstraintGroup* ndr = nullptr;
  qnCustomViaDef* via12c = nullptr;
  qnStdViaDef* viaGen = nullptr;
  qnStdViaVariant* var1 = nullptr;
};

const char* const kLayers56 =
    "  LAYER M1\n"
    "    WIDTH 0.2 ;\n"
    "    DIAGWIDTH 0.3 ;\n"
    "    SPACING 0.22 ;\n"
    "    WIREEXTENSION 0.15 ;\n"
    "  END M1\n"
    "  LAYER M2\n"
    "    WIDTH 0.14 ;\n"
    "    SPACING 0.16 ;\n"
    "  END M2\n";

}  // namespace

TEST_F(LefOutNDRTest, RulesByVersion) {
  // From 5.6 on the three vias take three forms: the custom via is named by USEVIA, the standard
  // definition by USEVIARULE, and the variant is spelled out in a VIA block.
  const std::string at56 = std::string("NONDEFAULTRULE NDR1\n  HARDSPACING ;\n") + kLayers56 +
                           "  USEVIA VIA12C ;\n"
                           "  USEVIARULE VIAGEN ;\n"
                           "  VIA VAR1\n"
                           "    VIARULE VIAGEN ;\n"
                           "    CUTSIZE 0.1 0.1 ;\n"
                           "    LAYERS M1 V1 M2 ;\n"
                           "    CUTSPACING 0.1 0.1 ;\n"
                           "    ENCLOSURE 0 0 0 0 ;\n"
                           "    ROWCOL 1 2 ;\n"
                           "  END VAR1\n"
                           "\n"
                           "  MINCUTS V1 2 ;\n"
                           "  PROPERTY np \"y\" ;\n"
                           "END NDR1\n"
                           "END LIBRARY\n";
  // Before 5.6 the custom via is written in full inside the rule, while VIAGEN and VAR1 leave no
  // line. HARDSPACING, DIAGWIDTH and MINCUTS are absent too.
  const std::string at55 =
      "NONDEFAULTRULE NDR1\n"
      "  LAYER M1\n"
      "    WIDTH 0.2 ;\n"
      "    SPACING 0.22 ;\n"
      "    WIREEXTENSION 0.15 ;\n"
      "  END M1\n"
      "  LAYER M2\n"
      "    WIDTH 0.14 ;\n"
      "    SPACING 0.16 ;\n"
      "  END M2\n"
      "  VIA VIA12C\n"
      "    LAYER M1 ;\n"
      "      RECT 0 0 0.1 0.1 ;\n"
      "    LAYER V1 ;\n"
      "      RECT 0 0 0.1 0.1 ;\n"
      "    LAYER M2 ;\n"
      "      RECT 0 0 0.1 0.1 ;\n"
      "  END VIA12C\n"
      "\n"
      "  PROPERTY np \"y\" ;\n"
      "END NDR1\n"
      "END LIBRARY\n";
  for (LefDefVersionEnum v : kVersions) {
    renew();
    fullRule();
    options.version = v;
    const std::string text = exportText();
    // The comparison relies on the version enumerators rising with the version number.
    EXPECT_EQ(rules(text), v >= cLefDefVersion56 ? at56 : at55) << LefDefVersion::names[v];
    // Up to 5.5 the rule's custom via is written in the rule only.
    EXPECT_EQ(text.find("\nVIA VIA12C") != std::string::npos, v >= cLefDefVersion56) << LefDefVersion::names[v];
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
}

TEST_F(LefOutNDRTest, RuleVariants) {
  const std::string m2Only =
      "  LAYER M2\n"
      "    WIDTH 0.14 ;\n"
      "    SPACING 0.16 ;\n"
      "  END M2\n";
  // The width is the rule's own 20 units; the spacing is the default 12.
  const std::string m1Plain =
      "  LAYER M1\n"
      "    WIDTH 0.2 ;\n"
      "    SPACING 0.12 ;\n"
      "  END M1\n";
  const auto invalid = [](const char* rule, const char* layer) {
    return std::string("WARNING: (QNLEFDEF-50144): NONDEFAULTRULE ") + rule + ": LAYER " + layer +
           ": invalid definition. This rule will be ignored. Ensure all layers in the valid routing layers constraint "
           "have a minWidth constraint defined and are metal or poly-routing material.\n";
  };
  const struct {
    const char* name;
    LefDefVersionEnum version;
    // Each function calls renew() itself, so a row can choose the technology without default
    // rules.
    std::function<void(LefOutNDRTest&)> make;
    std::string rules;
    std::string messages = "";
  } rows[] = {
      {"only soft spacings: no HARDSPACING; an extension of half the width: none", cLefDefVersion56,
       [](LefOutNDRTest& t) {
         t.renew();
         t.defaults->destroy();
         t.defaults = qnConstraintGroup::create(t.tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
         // No default width is given for M1 here; the rule's own one is enough.
         addInt(t.defaults, kM1, qncMinSpacing, 12, {}, false);
         addInt(t.defaults, kM2, qncMinWidth, 14);
         addInt(t.defaults, kM2, qncMinSpacing, 16, {}, false);
         addInt(t.ndr, kM1, qncMinWireExtension, 10);
         t.viaDefs(t.ndr, {t.via12c});
       },
       m1Plain + m2Only + "  USEVIA VIA12C ;\n"},
      {"a definition list at 5.6: USEVIA and USEVIARULE; an empty cut table: no MINCUTS", cLefDefVersion57,
       [](LefOutNDRTest& t) {
         t.renew();
         t.viaDefs(t.ndr, {t.via12c, t.viaGen});
         t.minCuts(t.ndr, {});
       },
       "  HARDSPACING ;\n" + m1Plain + m2Only + "  USEVIA VIA12C ;\n  USEVIARULE VIAGEN ;\n"},
      {"a via that is gone: 50222, the rest of the list written", cLefDefVersion56,
       [](LefOutNDRTest& t) {
         t.renew();
         qnCustomViaDef* gone =
             qnCustomViaDef::create(t.tech, "GONE", nm("mylib"), nm("via12c"), nm("layout"), t.via12c->getLayer1(),
                                    t.via12c->getLayer2());
         t.viaDefs(t.ndr, {gone, t.via12c});
         // Destroyed after being listed, so the list holds a via that no longer exists when the
         // export reads it. It stands before VIA12C to show that the loop goes on.
         gone->destroy();
       },
       "  HARDSPACING ;\n" + m1Plain + m2Only + "  USEVIA VIA12C ;\n",
       "ERROR: (QNLEFDEF-50222): Found invalid via definition 'GONE' in Quillon library 'mylib'. This definition will "
       "be ignored. However, this might cause undesired results. To avoid such issues, re-generate the Quillon "
       "database and restart the translation.\n"},
      {"a listed layer of width 0: 50144, no block", cLefDefVersion58,
       [](LefOutNDRTest& t) {
         t.renew();
         t.ndr->destroy();
         t.ndr = qnConstraintGroup::create(t.tech, "NDR0");
         // M1 falls back to the default width 10, but M3 has none. One such layer discards the
         // whole rule, M1 included.
         t.layers(t.ndr, {kM1, kM3});
       },
       "", invalid("NDR0", "M3")},
      {"5.5: a layer without any spacing: 50144", cLefDefVersion55,
       [](LefOutNDRTest& t) {
         t.renew();
         // With this width M3 passes the width check, and the listed VIA12C supplies a full VIA,
         // so the missing spacing is the one reason left.
         addInt(t.defaults, kM3, qncMinWidth, 18);
         t.ndr->destroy();
         t.ndr = qnConstraintGroup::create(t.tech, "NDR1");
         t.layers(t.ndr, {kM1, kM3});
         t.viaDefs(t.ndr, {t.via12c});
       },
       "", invalid("NDR1", "M3")},
      {"5.5: no full VIA: 50144", cLefDefVersion55,
       [](LefOutNDRTest& t) {
         t.renew();
         // VIAGEN has no full VIA form in a 5.5 rule. The layers themselves are valid through the
         // defaults; the message names M1, the first in the list.
         t.viaDefs(t.ndr, {t.viaGen});
       },
       "", invalid("NDR1", "M1")},
      {"no default rule group: no rule at all", cLefDefVersion56,
       [](LefOutNDRTest& t) {
         t.renew(false);
         // Both layers now have a width of their own, so the absent default group is what
         // suppresses the rule, and it does so without a message.
         addInt(t.ndr, kM2, qncMinWidth, 20);
       },
       ""},
  };
  for (const auto& r : rows) {
    r.make(*this);
    options.version = r.version;
    // An empty entry means no block at all, so the frame of header and END lines is added for the
    // other rows alone.
    EXPECT_EQ(rules(exportText()), r.rules.empty() ? "" : "NONDEFAULTRULE NDR1\n" + r.rules + "END NDR1\nEND LIBRARY\n")
        << r.name;
    EXPECT_EQ(printed(), r.messages) << r.name;
    expectReadsBack(r.name);
  }
}

// A DEFAULT test needs the default rules: a technology with neither the
// group nor a default group stops the file there.
TEST_F(LefOutNDRTest, NoDefaultRulesStopAtTheFirstDefaultTest) {
  // Built by hand because renew(false) still puts a width into the technology's default group,
  // which would be enough for the DEFAULT test.
  newTech();
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
  qnViaParam p;
  p.setCutLayer(kV1);
  qnStdViaDef::create(tech, "VIAGEN", m1, m2, p);
  options.version = cLefDefVersion56;
  TestLefOut w(out.adapter);
  ASSERT_EQ(run(w), 0u) << thrownText;
  EXPECT_NE(result, 0);
  // The file ends in the middle of a line: the header is out, and the test that decides whether
  // DEFAULT follows is where the error stops it.
  EXPECT_EQ(written(), head(cLefDefVersion56) + "VIARULE VIAGEN GENERATE");
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50009): The constraint group LEFDefaultRouteSpec was not found in the technology "
            "database. Default routing information cannot be processed. Check whether the default routing rule is "
            "defined in your technology database.\n");
}
