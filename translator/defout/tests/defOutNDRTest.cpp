// NONDEFAULTRULES entries of rule groups: names, hard spacing, layers with
// their values from the group else the default rules, vias, minimum cuts
// and properties; no default rules.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;

namespace {

// Supplies the layers and, on request, a group of default rules. The default rules are not part of
// SetUp() because some tests need them incomplete or absent.
class DefOutNDRTest : public DefOutFixture {
 public:
  void SetUp() override {
    DefOutFixture::SetUp();
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  }
  qnConstraintGroup* defaultRules() {
    qnConstraintGroup* defaults =
        qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    // Every layer and kind has a value of its own, so a number in the output shows where it came
    // from: 110 can only be the default spacing of M1.
    addInt(defaults, 1, qncMinWidth, 100);
    addInt(defaults, 3, qncMinWidth, 200);
    addInt(defaults, 3, qncMinSpacing, 210);
    addInt(defaults, 1, qncMinSpacing, 110);
    return defaults;
  }
  // The NONDEFAULTRULES section of the run of the options' version.
  std::string rules() { return exportSection("NONDEFAULTRULES"); }


  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
};

}  // namespace

// M1 has its own values and M2 has none, so one entry shows both sources: 300 from the group, 200
// and 210 from the default rules.
TEST_F(DefOutNDRTest, ARuleGroupWithItsOwnAndTheDefaultValues) {
  defaultRules();
  qnViaParam p;
  p.setCutLayer(2);
  const qnStdViaDef* viaRule = qnStdViaDef::create(tech, "VIAGEN12", m1, m2, p);
  const qnCustomViaDef* via = qnCustomViaDef::create(tech, "VIA12", nm("mylib"), nm("VIA12"), nm("via"), m1, m2);
  top([&](qnDesign* d, qnBlock*) {
    qnConstraintGroup* g = qnConstraintGroup::create(d, "ndr1");
    allow(g, {1, 3});
    addInt(g, 1, qncMinWidth, 300);
    addInt(g, 1, qncMinDiagWidth, 350);
    // The hard value 150 is not the one written. The soft 120 is, although the entry still carries
    // HARDSPACING.
    addInt(g, 1, qncMinSpacing, 150);
    // The group's soft spacing comes before its hard one.
    addInt(g, 1, qncMinSpacing, 120, {}, false);
    addInt(g, 1, qncMinWireExtension, 100);
    qnViaDefArray vias;
    // The array takes pointers that are not const, hence the casts. The custom definition becomes
    // a VIA line, the standard one a VIARULE line.
    vias.append(const_cast<qnCustomViaDef*>(via));
    vias.append(const_cast<qnStdViaDef*>(viaRule));
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                               qnViaDefArrayValue::create(d, vias), true));
    // A table from width to number of cuts. Only the value of the first row, 2, reaches the
    // MINCUTS line; the 3 for 400 does not.
    qnInt1DTbl cuts;
    cuts.append(0, 2);
    cuts.append(400, 3);
    qnConstraintGroupMem::create(g, qnLayerConstraint::create(2, qnLayerConstraintDef::get(qncMinNumCut),
                                                              qnInt1DTblValue::create(d, cuts), true));
    qnIntProp::create(g, "dp", 4);
  });
  resetOptions(cLefDefVersion58);
  EXPECT_EQ(rules(),
            "NONDEFAULTRULES 1 ;\n"
            "- ndr1\n"
            "  + HARDSPACING\n"
            "  + LAYER M1\n"
            "    WIDTH 300\n"
            "    DIAGWIDTH 350\n"
            "    SPACING 120\n"
            "    WIREEXT 100\n"
            "  + LAYER M2\n"
            "    WIDTH 200\n"
            "    SPACING 210\n"
            "  + VIA VIA12\n"
            "  + VIARULE VIAGEN12\n"
            "  + MINCUTS V1 2\n"
            "  + PROPERTY dp 4 ;\n"
            "END NONDEFAULTRULES\n\n");
  expectReadsBack("rule group");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutNDRTest, HardSpacingFromTheDefaultRulesAndALayerWithoutWidthLeftOut) {
  qnConstraintGroup* defaults =
      qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  // Only layer 3 gets values, so a width for M1 can be found neither here nor in the group.
  addInt(defaults, 3, qncMinWidth, 200);
  addInt(defaults, 3, qncMinSpacing, 210);
  top([&](qnDesign* d, qnBlock*) {
    qnConstraintGroup* g = qnConstraintGroup::create(d, "ndr2");
    // M1 has no width anywhere: "+ LAYER M1" without WIDTH is no DEF.
    allow(g, {1, 3});
  });
  resetOptions(cLefDefVersion56);
  EXPECT_EQ(rules(),
            "NONDEFAULTRULES 1 ;\n"
            "- ndr2\n"
            "  + HARDSPACING\n"
            "  + LAYER M2\n"
            "    WIDTH 200\n"
            "    SPACING 210 ;\n"
            "END NONDEFAULTRULES\n\n");
  expectReadsBack("default values");
}

TEST_F(DefOutNDRTest, NoDefaultRulesEndTheExport) {
  // The rule group alone is enough to need default rules, and none were created.
  top([&](qnDesign* d, qnBlock*) { allow(qnConstraintGroup::create(d, "ndr3"), {1}); });
  TestDefOut57 w(out.adapter);
  // The failure comes back as the number 50009 from run(). The check after it looks at what an
  // export that was broken off still holds.
  EXPECT_EQ(run(w), 50009u) << thrownText;
  expectNothingHeld("no default rules");
}

TEST_F(DefOutNDRTest, TheEntryNameIsTheDefinitionsOrTheUserGroupsOwn) {
  defaultRules();
  top([&](qnDesign* d, qnBlock*) {
    // The group's own name, spec, must not appear: a group of the default definition is written as
    // DEFAULT, while a user group such as mine keeps its name.
    allow(qnConstraintGroup::create(d, lefDefTest::defaultRouteSpecDef(), "spec", false), {3});
    allow(qnConstraintGroup::create(d, "mine"), {3});
  });
  resetOptions(cLefDefVersion58);
  // The frame takes no group of the default definition: its entry is
  // written straight from the writer.
  TestDefOut57 w(out.adapter);
  // The hook writes every group of the design after the regular section is closed, so mine appears
  // twice in the file.
  w.onComponents = [](DefOut& frame) {
    DefOutNDR writer(frame);
    qnIter<qnConstraintGroup> groups(frame.design->getConstraintGroups());
    while (qnConstraintGroup* g = groups.getNext()) writer.write(g);
  };
  ASSERT_EQ(run(w), 0u) << thrownText;
  const std::string text = written();
  const std::string entries =
      "- DEFAULT\n  + HARDSPACING\n  + LAYER M2\n    WIDTH 200\n    SPACING 210 ;\n"
      "- mine\n  + HARDSPACING\n  + LAYER M2\n    WIDTH 200\n    SPACING 210 ;\n";
  // The search starts at the end of the regular section, so the mine entry inside that section
  // cannot satisfy it.
  EXPECT_NE(text.find("END NONDEFAULTRULES\n\n" + entries), std::string::npos) << text;
}

// Wires off their rule width: one rule per rules, layer and width, in the
// order the routes meet them; a wire of rule width, a custom end and a
// route without a net make none. The wire's own layer comes first with its
// width, then the other valid layers of its rules.
TEST_F(DefOutNDRTest, RulesDerivedFromWireWidths) {
  // The default rules need a layer list here too, because the rule derived for net a goes through
  // the valid layers of its rules.
  allow(defaultRules(), {1, 3});
  top([&](qnDesign* d, qnBlock* b) {
    qnConstraintGroup* ndr = qnConstraintGroup::create(d, "ndr1");
    allow(ndr, {1, 3});
    addInt(ndr, 1, qncMinWidth, 150);
    addInt(ndr, 3, qncMinWidth, 250);
    addInt(ndr, 3, qncMinSpacing, 260);
    qnNet* a = qnScalarNet::create(b, nm("a"));
    qnNet* n = qnScalarNet::create(b, nm("b"));
    // Puts net b under ndr1. Net a has no group of its own and falls under the default rules.
    qnConstraintGroupMem::create(n->getConstraintGroup(), ndr);
    const auto route = [&](qnNet* net, std::initializer_list<qnSegStyle> styles) {
      qnRouteObjectArray objects;
      int y = 0;
      for (const qnSegStyle& s : styles) {
        objects.append(qnPathSeg::create(b, 1, 0xFFFFFFFFu, qnPoint(0, y), qnPoint(1000, y), s));
        y += 1000;
      }
      qnRoute::create(b, net, 0, qncNormalRouteStatus)->setObjects(objects);
    };
    const auto wide = [](qnUInt4 width, qnEndStyleEnum end = qncTruncateEndStyle) {
      qnSegStyle s(width);
      // Only the custom end needs its extensions given, here half the width each.
      if (end == qncCustomEndStyle) s.setEndStyle(end, width / 2, width / 2, width / 2, width / 2);
      return s;
    };
    // 100 is the default width of M1 and makes no rule; 300 makes DEFAULT_M1_300. The next route
    // repeats 300 under the same rules and adds nothing.
    route(a, {wide(100), wide(300)});
    route(a, {wide(300)});
    // 150 is the width ndr1 sets for M1, so of the three wires only 400 makes a rule, ndr1_M1_400.
    route(n, {wide(150), wide(400), wide(500, qncCustomEndStyle)});
    route(nullptr, {wide(600)});
  });
  resetOptions(cLefDefVersion58);
  // One rule group and two derived rules make three. The derived entries have no HARDSPACING, and
  // their M2 values come from the rules they start from: 200 and 210 from the defaults, 250 and
  // 260 from ndr1.
  EXPECT_EQ(rules(),
            "NONDEFAULTRULES 3 ;\n"
            "- ndr1\n"
            "  + HARDSPACING\n"
            "  + LAYER M1\n"
            "    WIDTH 150\n"
            "    SPACING 110\n"
            "  + LAYER M2\n"
            "    WIDTH 250\n"
            "    SPACING 260 ;\n"
            "- DEFAULT_M1_300\n"
            "  + LAYER M1\n"
            "    WIDTH 300\n"
            "    SPACING 110\n"
            "  + LAYER M2\n"
            "    WIDTH 200\n"
            "    SPACING 210 ;\n"
            "- ndr1_M1_400\n"
            "  + LAYER M1\n"
            "    WIDTH 400\n"
            "    SPACING 110\n"
            "  + LAYER M2\n"
            "    WIDTH 250\n"
            "    SPACING 260 ;\n"
            "END NONDEFAULTRULES\n\n");
  expectReadsBack("derived rules");
}
