// VIAS entries: standard vias by rule and parameters from 5.6 and as
// rectangles before; custom vias by their master's shapes; generated names;
// unbound definitions and missing masters.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Supplies the tests with a three-layer technology and one set of cut parameters whose entries all
// differ enough to show a swap. A test places vias through top(), picks a version with
// resetOptions() and compares what vias() returns with literal text. The last test reaches the
// members through a DefOutViaTest reference, so they have to stay public.
class DefOutViaTest : public DefOutFixture {
 public:
  void SetUp() override {
    DefOutFixture::SetUp();
    layers();
  }
  // Kept apart from SetUp() because a test that calls newTech() has to run it again: m1 and m2
  // would otherwise still point at layers of the previous technology. The number 2 given to V1 is
  // the one params() sets as cut layer.
  void layers() {
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  }
  // The VIAS section of the run of the options' version.
  std::string vias() { return exportSection("VIAS"); }

  // Cuts of 20 on V1, 2 rows of 3 at 10 apart; the definition lists M2
  // (enclosure 5 6) before M1 (enclosure 7 8).
  qnViaParam params() const {
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutWidth(20);
    p.setCutHeight(20);
    p.setCutSpacing(qnVector(10, 10));
    p.setLayer1Enc(qnVector(5, 6));
    p.setLayer2Enc(qnVector(7, 8));
    p.setCutRows(2);
    p.setCutColumns(3);
    return p;
  }
  // Passes m2 as layer 1 and m1 as layer 2, so the expected LAYERS M1 V1 M2 also proves that
  // enclosures and offsets are swapped along with the layers.
  qnStdViaDef* stdDef() { return qnStdViaDef::create(tech, "VIAGEN12", m2, m1, params()); }

  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
};

// The entries bring their own closing " ;" and line end; count must equal the number of entries in
// the text, as it is not derived from them.
std::string section(const std::string& entries, int count = 1) {
  return "VIAS " + std::to_string(count) + " ;\n" + entries + "END VIAS\n\n";
}

}  // namespace

TEST_F(DefOutViaTest, AStandardViaByItsRuleFrom56AndByRectanglesBefore) {
  const qnStdViaDef* def = stdDef();
  qnViaParam set = params();
  set.setOriginOffset(qnVector(5, -5));
  set.setLayer1Offset(qnVector(1, 2));
  // Removes the middle cut of row 0.
  set.setCutPatternVal(0, 1, 0);
  top([&](qnDesign*, qnBlock* b) {
    qnStdVia::create(b, def, at(0, 0), params());
    qnStdVia::create(b, def, at(100, 0), set);
  });
  // ENCLOSURE gives M1 first, so layer 2's 7 8 comes before layer 1's 5 6. ORIGIN, OFFSET and
  // PATTERN are absent because this via leaves them at their defaults.
  const std::string plain56 =
      "- VIAGEN12_0\n"
      "  + VIARULE VIAGEN12\n"
      "  + CUTSIZE 20 20\n"
      "  + LAYERS M1 V1 M2\n"
      "  + CUTSPACING 10 10\n"
      "  + ENCLOSURE 7 8 5 6\n"
      "  + ROWCOL 2 3 ;\n";
  // OFFSET is 0 0 for M1, then 1 2 for M2, which is layer 1. In PATTERN each row's bits fill a hex
  // digit from the left: row 0 is 101, padded to 1010 or A, and row 1 is 111, padded to E.
  const std::string set56 =
      "- VIAGEN12_1\n"
      "  + VIARULE VIAGEN12\n"
      "  + CUTSIZE 20 20\n"
      "  + LAYERS M1 V1 M2\n"
      "  + CUTSPACING 10 10\n"
      "  + ENCLOSURE 7 8 5 6\n"
      "  + ROWCOL 2 3\n"
      "  + ORIGIN 5 -5\n"
      "  + OFFSET 0 0 1 2\n"
      "  + PATTERN 1_A_1_E ;\n";
  // The cut array is 80 x 50 around its origin offset; row 0 on top.
  const std::string plain55 =
      "- VIAGEN12_0 + PATTERNNAME VIAGEN12\n"
      "  + RECT M1 ( -47 -33 ) ( 47 33 )\n"
      "  + RECT V1 ( -40 5 ) ( -20 25 )\n"
      "  + RECT V1 ( -10 5 ) ( 10 25 )\n"
      "  + RECT V1 ( 20 5 ) ( 40 25 )\n"
      "  + RECT V1 ( -40 -25 ) ( -20 -5 )\n"
      "  + RECT V1 ( -10 -25 ) ( 10 -5 )\n"
      "  + RECT V1 ( 20 -25 ) ( 40 -5 )\n"
      "  + RECT M2 ( -45 -31 ) ( 45 31 ) ;\n";
  // All shapes move by the origin offset (5, -5), and M2 by its own (1, 2) as well: its left edge
  // is -40 - 5 + 5 + 1 = -39 and its top 25 + 6 - 5 + 2 = 28. Only five cuts remain, the one at (
  // -5 0 ) ( 15 20 ) being dropped by the pattern.
  const std::string set55 =
      "- VIAGEN12_1 + PATTERNNAME VIAGEN12\n"
      "  + RECT M1 ( -42 -38 ) ( 52 28 )\n"
      "  + RECT V1 ( -35 0 ) ( -15 20 )\n"
      "  + RECT V1 ( 25 0 ) ( 45 20 )\n"
      "  + RECT V1 ( -35 -30 ) ( -15 -10 )\n"
      "  + RECT V1 ( -5 -30 ) ( 15 -10 )\n"
      "  + RECT V1 ( 25 -30 ) ( 45 -10 )\n"
      "  + RECT M2 ( -39 -34 ) ( 51 28 ) ;\n";
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    const bool rule = v >= cLefDefVersion56;
    EXPECT_EQ(vias(), section(rule ? plain56 + set56 : plain55 + set55, 2)) << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutViaTest, ACustomViaByItsMastersShapesInEveryVersion) {
  design("VIA12", "via", [](qnDesign*, qnBlock* b) {
    qnRect::create(b, 1, 0, qnBox(-50, -50, 50, 50));
    qnPolygon::create(b, 3, 0, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}));
    // A polygon that is really a rectangle; it is expected as RECT in every version, unlike the L
    // shape on M2.
    qnPolygon::create(b, 2, 0, pts({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}));
  });
  const qnCustomViaDef* def = qnCustomViaDef::create(tech, "VIA12", nm("mylib"), nm("VIA12"), nm("via"), m1, m2);
  // Placed away from the origin to show that the entry keeps the master's own coordinates.
  top([&](qnDesign*, qnBlock* b) { qnCustomVia::create(b, def, at(100, 100)); });
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    // Before 5.6 the L is cut into three squares of 100 x 100, which together cover its area of
    // 30000.
    const std::string polygon = v >= cLefDefVersion56 ? "  + POLYGON M2 ( 0 0 ) ( 200 0 ) ( 200 100 ) ( 100 100 ) "
                                                        "( 100 200 ) ( 0 200 )\n"
                                                      : "  + RECT M2 ( 0 0 ) ( 100 100 )\n"
                                                        "  + RECT M2 ( 0 100 ) ( 100 200 )\n"
                                                        "  + RECT M2 ( 100 0 ) ( 200 100 )\n";
    EXPECT_EQ(vias(), section("- VIA12\n  + RECT M1 ( -50 -50 ) ( 50 50 )\n" + polygon +
                              "  + RECT V1 ( -10 -10 ) ( 10 10 ) ;\n"))
        << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
    expectNothingHeld(LefDefVersion::names[v]);
  }
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutViaTest, GeneratedNamesPassTakenNamesAndHeadersWithoutViasAreLeftOut) {
  const qnStdViaDef* def = stdDef();
  // A definition of the technology takes the first generated name.
  qnCustomViaDef::create(tech, "VIAGEN12_0", nm("mylib"), nm("nocell"), nm("via"), m1, m2);
  qnViaParam other = params();
  other.setCutRows(1);
  top([&](qnDesign*, qnBlock* b) {
    qnStdVia::create(b, def, at(0, 0), params());
    qnStdVia::create(b, def, at(0, 0), other);
    // Another via with the same parameters still stands, so destroying this one must not remove
    // their entry.
    qnStdVia::create(b, def, at(0, 0), other)->destroy();
    // The only via with one cut column; once it is destroyed, its parameter set has no via left
    // and must not be counted among the two entries.
    qnStdVia* gone = qnStdVia::create(b, def, at(0, 0), [&] {
      qnViaParam p = params();
      p.setCutColumns(1);
      return p;
    }());
    gone->destroy();
  });
  resetOptions(cLefDefVersion58);
  const std::string text = vias();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "VIAS 2 ;\n") << text;
  EXPECT_NE(text.find("- VIAGEN12_1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("- VIAGEN12_2\n"), std::string::npos) << text;
  expectReadsBack("names");
}

TEST_F(DefOutViaTest, AnUnboundDefinitionAndAMissingMasterEndTheExport) {
  const struct {
    const char* name;
    // Takes the fixture as an argument because the lambdas in the table capture nothing.
    std::function<void(DefOutViaTest&, qnBlock*)> make;
    unsigned id;
    const char* text;
  } rows[] = {
      {"unbound",
       [](DefOutViaTest& t, qnBlock* b) {
         qnStdViaDef* def = t.stdDef();
         qnStdVia::create(b, def, at(0, 0), t.params());
         // Destroyed only after the via was created from it, which leaves the via without a
         // definition.
         def->destroy();
       },
       50049,
       "VIA VIAGEN12: The via definition is not bound. Translation was terminated. Ensure that the vias are "
       "correctly defined in the technology database."},
      {"no master",
       [](DefOutViaTest& t, qnBlock* b) {
         qnCustomVia::create(
             b, qnCustomViaDef::create(t.tech, "VIA99", nm("mylib"), nm("nocell"), nm("via"), t.m1, t.m2), at(0, 0));
       },
       50140,
       "VIA VIA99: The design or pcell plugIn is not found for this via. This via was ignored. Ensure that the vias "
       "are correctly defined in the technology database."},
  };
  for (const auto& r : rows) {
    // Each row starts from a fresh technology, so the definitions of one case cannot affect the
    // next.
    newTech();
    layers();
    top([&](qnDesign*, qnBlock* b) { r.make(*this, b); });
    TestDefOut57 w(out.adapter);
    EXPECT_EQ(run(w), r.id) << r.name;
    EXPECT_EQ(thrownText, r.text) << r.name;
    expectNothingHeld(r.name);
  }
}
