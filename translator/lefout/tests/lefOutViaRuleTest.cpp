// VIARULE statements: GENERATE rules of standard via definitions and the
// "_rule" blocks of listed vias, with their widths and directions.
#include <climits>

#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;

namespace {

// Layer numbers in stack order, lower metal, cut, upper metal, and then an implant layer. Rules
// and via parameters refer to layers by these numbers, while the LEF text uses the names given in
// renew().
constexpr unsigned kM1 = 1, kCut = 2, kM2 = 3, kImp = 4;

// 1000 units per micron; METAL1 horizontal, METAL2 vertical.
class LefOutViaRuleTest : public LefOutFixture {
 public:
  // Starts each case from a technology of its own, so a via or list made by one table row cannot
  // show up in the text of the next. The helpers below read tech, m1 and m2, so it has to run
  // before them.
  void renew() {
    newTech();
    // At this scale 100 units print as 0.1 and 50 units as 0.05. The same 1000 appears in kUnits,
    // so the two have to change together.
    tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
    m1 = qnPhysicalLayer::create(tech, "METAL1", kM1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "CUT12", kCut, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "METAL2", kM2, qncMetalMaterial, 3);
    imp = qnPhysicalLayer::create(tech, "NIMP", kImp, qncNImplantMaterial, 4);
    // These two directions are what DIRECTION lines show when a via list brings no pair of its
    // own: METAL1 HORIZONTAL, METAL2 VERTICAL.
    m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
    m2->setPrefRoutingDir(qncVerticalPrefRoutingDir);
    defaults = tech->getDefaultConstraintGroup();
    addInt(defaults, kM1, qncMinWidth, 100);
  }
  // Cut 100 x 100, spacing 100, enclosures (50, 0) and (0, 50).
  qnStdViaDef* generated(const char* name, qnPhysicalLayer* first = nullptr, qnPhysicalLayer* second = nullptr) {
    // The layer arguments default to null and fall back to m1 and m2 in the call below, because a
    // default argument cannot name a non-static member.
    qnViaParam p;
    p.setCutLayer(kCut);
    p.setCutWidth(100);
    p.setCutHeight(100);
    // This is the gap between cuts. SPACING in a VIARULE is the pitch instead: cut 100 plus gap
    // 100 gives 200 units, the 0.2 of kCut12.
    p.setCutSpacing(qnVector(100, 100));
    p.setLayer1Enc(qnVector(50, 0));
    p.setLayer2Enc(qnVector(0, 50));
    return qnStdViaDef::create(tech, name, first ? first : m1, second ? second : m2, p);
  }
  qnCustomViaDef* custom(const char* name) {
    // The definition finds its master by library, cell and view name, so these names must match
    // the ones passed to create() below. The cell name is fixed; a case needs only one such via.
    design("master", "layout", [](qnDesign*, qnBlock* top) {
      // One square on each of the three layers, which is the layer count a VIA block takes.
      // kMasterShapes is the text of exactly these squares.
      for (unsigned l : {kM1, kCut, kM2}) qnRect::create(top, l, 0, qnBox(0, 0, 100, 100));
    });
    return qnCustomViaDef::create(tech, name, nm("mylib"), nm("master"), nm("layout"), m1, m2);
  }
  void listVias(qnConstraintGroup* g, qnValue* value, const qnConstraintParamArray& params = {}) {
    // The value may be a topology array, a definition array or a two-dimensional table; the cases
    // use all three. The parameters belong to the constraint itself, which is how
    // viaLayerDirection travels with its table.
    qnConstraintGroupMem::create(
        g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias), value, true, params));
  }
  qnViaTopologyArrayValue* topologies(std::initializer_list<qnViaTopology> list) {
    qnViaTopologyArray a;
    for (const qnViaTopology& t : list) a.append(t);
    return qnViaTopologyArrayValue::create(tech, a);
  }
  // "LEFSpecialRouteSpec" with a table of rows 0, 500, 1000 and columns 0,
  // 300, 600 whose cells (0, 1) and (1, 1) list the via, with the
  // directions of the cell (0, 1) when given.
  void special(const qnViaTopology& via, const qnDualInt* direction = nullptr) {
    // The lookup takes no technology, so a definition made for an earlier row may still be there
    // after renew(). It is created only when the lookup finds none.
    qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
    if (!def)
      def = qnConstraintGroupDef::create("LEFSpecialRouteSpec", qnTypeSubset(),
                                         qnDBTypeSubset{qncTechDBType, qncDesignDBType}, 1);
    qnConstraintGroup* g = qnConstraintGroup::create(def, tech, false, qncAndGroupOperator);
    // Row headers are widths on the first layer and column headers widths on the second. A header
    // is the lower end of its range, and the next header less one unit is the upper end.
    qnViaTopology2DTbl table(3, 3, "width1", "width2");
    const int keys1[] = {0, 500, 1000};
    const int keys2[] = {0, 300, 600};
    for (unsigned i = 0; i < 3; ++i) {
      table.setRowHeader(i, keys1[i]);
      table.setColHeader(i, keys2[i]);
    }
    // Rows 0 and 500 hold the same via in column 1, so their ranges join: 0 up to 1000 - 1 gives
    // WIDTH 0 TO 0.999. Column 1 runs from 300 to 600 - 1 and gives WIDTH 0.3 TO 0.599.
    table.setValue(0, 1, topologies({via}));
    table.setValue(1, 1, topologies({via}));
    qnConstraintParamArray params;
    if (direction) {
      // One entry for each of the 3 x 3 cells, numbered row by row.
      qnIntDualIntArrayTbl directions(9, "cells");
      qnDualIntArray pairs;
      pairs.append(*direction);
      // Cell (0, 1) has the number 0 * 3 + 1 = 1. Cell (1, 1), number 4, gets no pair, and the
      // expected text still has one rule for both cells, with the directions of the first.
      directions.setValue(1, pairs);
      const char* name = "viaLayerDirection";
      const qnConstraintParamDef* pd = qnConstraintParamDef::find(name);
      if (!pd) pd = qnConstraintParamDef::create(name, qnType(qncIntDualIntArrayTblValueType));
      params.append(qnConstraintParam::create(pd, qnIntDualIntArrayTblValue::create(tech, directions)));
    }
    listVias(g, qnViaTopology2DTblValue::create(tech, table), params);
  }

  // These point into the technology of the latest renew() and are set anew by it, so a pointer
  // kept from an earlier case must not be used.
  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
  qnPhysicalLayer* imp = nullptr;
  qnConstraintGroup* defaults = nullptr;
};

const char* const kUnits = "UNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n";

// VIA12's cut.
const char* const kCut12 =
    "  LAYER CUT12 ;\n"
    "    RECT -0.05 -0.05 0.05 0.05 ;\n"
    "    SPACING 0.2 BY 0.2 ;\n";

const char* const kMasterShapes =
    "  LAYER METAL1 ;\n"
    "    RECT 0 0 0.1 0.1 ;\n"
    "  LAYER CUT12 ;\n"
    "    RECT 0 0 0.1 0.1 ;\n"
    "  LAYER METAL2 ;\n"
    "    RECT 0 0 0.1 0.1 ;\n";

}  // namespace

// Each row builds its vias in a new technology, exports it at the row's version and compares the
// whole text, so a statement too many fails as surely as one left out. No row may print a message,
// and each text must also read back.
TEST_F(LefOutViaRuleTest, Rules) {
  // First layer, then second: 2 comes out as VERTICAL and 1 as HORIZONTAL, the reverse of the
  // preferred directions set in renew().
  const qnDualInt verticalHorizontal(2, 1);
  const struct {
    const char* name;
    LefDefVersionEnum version;
    // Takes the fixture as an argument because the rows are built before renew() runs; m1, m2 and
    // defaults are read only when the loop makes the call.
    std::function<void(LefOutViaRuleTest&)> make;
    std::string body;
  } rows[] = {
      {"VIA12 at 5.6", cLefDefVersion56, [](LefOutViaRuleTest& t) { t.generated("VIA12"); },
       std::string("VIARULE VIA12 GENERATE\n"
                   "  LAYER METAL1 ;\n"
                   "    ENCLOSURE 0.05 0 ;\n"
                   "  LAYER METAL2 ;\n"
                   "    ENCLOSURE 0 0.05 ;\n") +
           kCut12 + "END VIA12\n\n"},
      {"VIA12 at 5.4: DIRECTION, zero OVERHANGs left out, no DEFAULT", cLefDefVersion54,
       [](LefOutViaRuleTest& t) {
         // The via is listed in the default group, yet the expected header has no DEFAULT at this
         // version. The same kind of listing does give DEFAULT in the 5.8 row below.
         t.listVias(t.defaults, t.topologies({qnViaTopology(t.generated("VIA12"))}));
       },
       std::string("VIARULE VIA12 GENERATE\n"
                   "  LAYER METAL1 ;\n"
                   "    DIRECTION HORIZONTAL ;\n"
                   "  LAYER METAL2 ;\n"
                   "    DIRECTION VERTICAL ;\n") +
           kCut12 + "END VIA12\n\n"},
      {"5.3: OVERHANG along the direction, RESISTANCE", cLefDefVersion53,
       [](LefOutViaRuleTest& t) {
         // With METAL2 horizontal, its enclosure (0, 50) shows as OVERHANG 0.05, the y value.
         // METAL1 is horizontal too, but its (50, 0) has y 0 and so gets no OVERHANG line.
         t.m2->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
         t.generated("VIA12")->setResistancePerCut(1.5f);
       },
       "VIARULE VIA12 GENERATE\n"
       "  LAYER METAL1 ;\n"
       "    DIRECTION HORIZONTAL ;\n"
       "  LAYER METAL2 ;\n"
       "    DIRECTION HORIZONTAL ;\n"
       "    OVERHANG 0.05 ;\n"
       "  LAYER CUT12 ;\n"
       "    RECT -0.05 -0.05 0.05 0.05 ;\n"
       "    SPACING 0.2 BY 0.2 ;\n"
       "    RESISTANCE 1.500000 ;\n"
       "END VIA12\n\n"},
      {"DEFAULT from 5.6, from a definition list", cLefDefVersion58,
       [](LefOutViaRuleTest& t) {
         // A plain array of definitions marks the via as DEFAULT just as an array of topologies
         // would.
         qnViaDefArray defs;
         defs.append(t.generated("VIA12"));
         t.listVias(t.defaults, qnViaDefArrayValue::create(t.tech, defs));
       },
       std::string("VIARULE VIA12 GENERATE DEFAULT\n"
                   "  LAYER METAL1 ;\n"
                   "    ENCLOSURE 0.05 0 ;\n"
                   "  LAYER METAL2 ;\n"
                   "    ENCLOSURE 0 0.05 ;\n") +
           kCut12 + "END VIA12\n\n"},
      {"listed definitions first, with the widths of their cells", cLefDefVersion56,
       [](LefOutViaRuleTest& t) {
         // VIAA is created first but listed nowhere, so the expected text has it after VIAB and
         // without WIDTH lines. Swapping the two creations must not change the result.
         t.generated("VIAA");
         t.special(qnViaTopology(t.generated("VIAB")));
       },
       std::string("VIARULE VIAB GENERATE\n"
                   "  LAYER METAL1 ;\n"
                   "    WIDTH 0 TO 0.999 ;\n"
                   "    ENCLOSURE 0.05 0 ;\n"
                   "  LAYER METAL2 ;\n"
                   "    WIDTH 0.3 TO 0.599 ;\n"
                   "    ENCLOSURE 0 0.05 ;\n") +
           kCut12 + "END VIAB\n\nVIARULE VIAA GENERATE\n  LAYER METAL1 ;\n    ENCLOSURE 0.05 0 ;\n  LAYER METAL2 ;\n" +
           "    ENCLOSURE 0 0.05 ;\n" + kCut12 + "END VIAA\n\n"},
      {"directions from viaLayerDirection", cLefDefVersion54,
       [&verticalHorizontal](LefOutViaRuleTest& t) {
         // The pair replaces the preferred directions in the DIRECTION lines only. The widths are
         // those of the row before, and no OVERHANG is expected.
         t.special(qnViaTopology(t.generated("VIAB")), &verticalHorizontal);
       },
       std::string("VIARULE VIAB GENERATE\n"
                   "  LAYER METAL1 ;\n"
                   "    DIRECTION VERTICAL ;\n"
                   "    WIDTH 0 TO 0.999 ;\n"
                   "  LAYER METAL2 ;\n"
                   "    DIRECTION HORIZONTAL ;\n"
                   "    WIDTH 0.3 TO 0.599 ;\n") +
           kCut12 + "END VIAB\n\n"},
      {"a custom via in table cells: its _rule", cLefDefVersion58,
       [](LefOutViaRuleTest& t) { t.special(qnViaTopology(t.custom("VIAC"))); },
       std::string("VIA VIAC\n") + kMasterShapes +
           "END VIAC\n\n"
           "VIARULE VIAC_rule\n"
           "  LAYER METAL1 ;\n"
           "    DIRECTION HORIZONTAL ;\n"
           "    WIDTH 0 TO 0.999 ;\n"
           "  LAYER METAL2 ;\n"
           "    DIRECTION VERTICAL ;\n"
           "    WIDTH 0.3 TO 0.599 ;\n"
           "  VIA VIAC ;\n"
           "END VIAC_rule\n\n"},
      {"a via specification's default alone: DIRECTION, no WIDTH", cLefDefVersion56,
       [](LefOutViaRuleTest& t) {
         // The via is in no constraint list, so there is no table to take widths from; being in
         // the via specification is enough to call for the _rule block.
         qnViaDefArray defs;
         defs.append(t.custom("VIAC"));
         qnViaSpec::create(t.tech, t.m1, t.m2, qnViaDefArrayValue::create(t.tech, defs));
       },
       std::string("VIA VIAC\n") + kMasterShapes +
           "END VIAC\n\n"
           "VIARULE VIAC_rule\n"
           "  LAYER METAL1 ;\n"
           "    DIRECTION HORIZONTAL ;\n"
           "  LAYER METAL2 ;\n"
           "    DIRECTION VERTICAL ;\n"
           "  VIA VIAC ;\n"
           "END VIAC_rule\n\n"},
      {"a standard via variant in table cells: its _rule after its VIA", cLefDefVersion56,
       [](LefOutViaRuleTest& t) {
         qnStdViaDef* def = t.generated("VIA12");
         // A copy of the definition's parameters with two cut rows, so the variant differs from
         // its definition only in ROWCOL 2 1. Its CUTSPACING 0.1 is the plain gap, where the
         // VIARULE above it gives the pitch 0.2.
         qnViaParam p = def->getParams();
         p.setCutRows(2);
         // Order matters in the expected text: the variant's VIA names VIARULE VIA12, and
         // VIA12x2_rule names that VIA, so each follows what it refers to.
         t.special(qnViaTopology(qnStdViaVariant::create(t.tech, "VIA12x2", def, p)));
       },
       std::string("VIARULE VIA12 GENERATE\n"
                   "  LAYER METAL1 ;\n"
                   "    ENCLOSURE 0.05 0 ;\n"
                   "  LAYER METAL2 ;\n"
                   "    ENCLOSURE 0 0.05 ;\n") +
           kCut12 +
           "END VIA12\n\n"
           "VIA VIA12x2\n"
           "  VIARULE VIA12 ;\n"
           "  CUTSIZE 0.1 0.1 ;\n"
           "  LAYERS METAL1 CUT12 METAL2 ;\n"
           "  CUTSPACING 0.1 0.1 ;\n"
           "  ENCLOSURE 0.05 0 0 0.05 ;\n"
           "  ROWCOL 2 1 ;\n"
           "END VIA12x2\n\n"
           "VIARULE VIA12x2_rule\n"
           "  LAYER METAL1 ;\n"
           "    DIRECTION HORIZONTAL ;\n"
           "    WIDTH 0 TO 0.999 ;\n"
           "  LAYER METAL2 ;\n"
           "    DIRECTION VERTICAL ;\n"
           "    WIDTH 0.3 TO 0.599 ;\n"
           "  VIA VIA12x2 ;\n"
           "END VIA12x2_rule\n\n"},
      {"listed nowhere, or on a layer of no LEF kind: nothing", cLefDefVersion56,
       [](LefOutViaRuleTest& t) {
         // A custom via outside every list and specification keeps its VIA block but gets no
         // _rule.
         t.custom("VIAC");
         qnViaParam p;
         p.setCutLayer(kCut);
         // The upper layer is the implant NIMP, so this definition leaves no text at all. It
         // leaves no warning either, since the loop expects nothing printed.
         qnStdViaDef::create(t.tech, "VIAIMP", t.m1, t.imp, p);
       },
       std::string("VIA VIAC\n") + kMasterShapes + "END VIAC\n\n"},
  };
  for (const auto& r : rows) {
    renew();
    r.make(*this);
    options.version = r.version;
    // The body sits between the units and END LIBRARY, so a row only states what its own vias add.
    EXPECT_EQ(exportText(), head(r.version) + kUnits + r.body + "END LIBRARY\n") << r.name;
    EXPECT_EQ(printed(), "") << r.name;
    expectReadsBack(r.name);
  }
}

TEST_F(LefOutViaRuleTest, AMissingCutLayerWritesNoRule) {
  renew();
  qnViaParam p;
  // No layer has the number 77. The definition can still be created, and the export then gives one
  // warning and no part of the VIARULE, not even its header, while the rest of the library is
  // written.
  p.setCutLayer(77);
  qnStdViaDef::create(tech, "VIA12", m1, m2, p);
  options.version = cLefDefVersion56;
  EXPECT_EQ(exportText(), head(cLefDefVersion56) + kUnits + "END LIBRARY\n");
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50024): The layer 77 was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n");
}

TEST_F(LefOutViaRuleTest, OddCutSizesKeepTheirHalfUnit) {
  renew();
  qnStdViaDef* def = generated("VIA12");
  qnViaParam p = def->getParams();
  // The cut is centred on the origin, so odd sizes end on half units: 101 / 2 = 50.5 prints as
  // 0.0505 and 3 / 2 = 1.5 as 0.0015. Halving in integers would give 0.05 and 0.001. The pitches
  // are 101 + 100 = 201 and 3 + 100 = 103.
  p.setCutWidth(101);
  p.setCutHeight(3);
  // p is a copy, so the changed sizes reach the definition only through this call.
  def->setParams(p);
  options.version = cLefDefVersion56;
  const std::string text = exportText();
  EXPECT_NE(text.find("    RECT -0.0505 -0.0015 0.0505 0.0015 ;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    SPACING 0.201 BY 0.103 ;\n"), std::string::npos) << text;
}

// A via's pair is the one at its first place in the cell's list; a list
// without a pair there leaves the layers' preferred directions.
TEST_F(LefOutViaRuleTest, DirectionsByPlaceInTheCell) {
  renew();
  qnStdViaDef* a = generated("VIAA");
  qnStdViaDef* b = generated("VIAB");
  qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
  if (!def)
    def = qnConstraintGroupDef::create("LEFSpecialRouteSpec", qnTypeSubset(),
                                       qnDBTypeSubset{qncTechDBType, qncDesignDBType}, 1);
  qnViaTopology2DTbl table(2, 2, "width1", "width2");
  table.setRowHeader(1, 1000);
  // INT_MAX as the next header leaves column 0 without an upper limit, which is why METAL2 gets no
  // WIDTH line.
  table.setColHeader(1, INT_MAX);
  // VIAA stands at places 0 and 2, VIAB at place 1. VIAA must still come out as one rule, taken
  // from place 0.
  table.setValue(0, 0, topologies({qnViaTopology(a), qnViaTopology(b), qnViaTopology(a)}));
  qnIntDualIntArrayTbl directions(4, "cells");
  qnDualIntArray pairs;
  // The only pair, for place 0, makes both layers of VIAA VERTICAL. VIAB at place 1 has none and
  // falls back to HORIZONTAL and VERTICAL.
  pairs.append(qnDualInt(2, 2));
  directions.setValue(0, pairs);
  const char* name = "viaLayerDirection";
  const qnConstraintParamDef* pd = qnConstraintParamDef::find(name);
  if (!pd) pd = qnConstraintParamDef::create(name, qnType(qncIntDualIntArrayTblValueType));
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(pd, qnIntDualIntArrayTblValue::create(tech, directions)));
  listVias(qnConstraintGroup::create(def, tech, false, qncAndGroupOperator), qnViaTopology2DTblValue::create(tech, table),
           params);
  options.version = cLefDefVersion54;
  const std::string text = exportText();
  // Rows from 0 to 1000, columns every width: no WIDTH for the second layer.
  const auto block = [](const char* via, const char* dir1, const char* dir2) {
    return std::string("VIARULE ") + via + " GENERATE\n  LAYER METAL1 ;\n    DIRECTION " + dir1 +
           " ;\n    WIDTH 0 TO 0.999 ;\n  LAYER METAL2 ;\n    DIRECTION " + dir2 + " ;\n" + kCut12 + "END " + via +
           "\n\n";
  };
  EXPECT_EQ(text, head(cLefDefVersion54) + kUnits + block("VIAA", "VERTICAL", "VERTICAL") +
                      block("VIAB", "HORIZONTAL", "VERTICAL") + "END LIBRARY\n");
  EXPECT_EQ(printed(), "");
  expectReadsBack("directions by place");
}
