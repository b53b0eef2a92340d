// VIAS: turned vias, VIARULE vias, vias of regular cut arrays and custom
// vias, on a technology of three metals and two cuts.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::ids;
using defInTest::TestDefIn;
using qnTechTest::str;

namespace {

qnViaParam cutParams(unsigned cutLayer, unsigned w, unsigned h, int sx, int sy) {
  qnViaParam p;
  p.setCutLayer(cutLayer);
  p.setCutWidth(w);
  p.setCutHeight(h);
  p.setCutSpacing(qnVector(sx, sy));
  return p;
}

std::string vec(const qnVector& v) { return std::to_string(v.x()) + "," + std::to_string(v.y()); }

// "cut WxH sp x,y e1 x,y e2 x,y o1 x,y o2 x,y org x,y RxC [pattern]".
std::string describe(const qnViaParam& p) {
  std::string s = "cut " + std::to_string(p.getCutWidth()) + "x" + std::to_string(p.getCutHeight()) + " sp " +
                  vec(p.getCutSpacing()) + " e1 " + vec(p.getLayer1Enc()) + " e2 " + vec(p.getLayer2Enc()) + " o1 " +
                  vec(p.getLayer1Offset()) + " o2 " + vec(p.getLayer2Offset()) + " org " + vec(p.getOriginOffset()) +
                  " " + std::to_string(p.getCutRows()) + "x" + std::to_string(p.getCutColumns());
  if (p.hasCutPattern()) {
    s += " ";
    for (unsigned r = 0; r < p.getCutRows(); ++r) {
      if (r) s += '/';
      for (unsigned c = 0; c < p.getCutColumns(); ++c) s += p.getCutPatternVal(r, c) ? '1' : '0';
    }
  }
  return s;
}

// The text as a 5.5 file, which still reads PATTERNNAME (and no VIARULE or
// POLYGON).
std::string v55(std::string text) { return text.replace(text.find("VERSION 5.8"), 11, "VERSION 5.5"); }

// Layers M1 (1), V1 (2), M2 (3), V2 (4), M3 (5), masks as numbers; the
// standard vias
//   VIA12     M1-M2 cut V1 10x10 spacing 20,20
//   VIA12_BIG M1-M2 cut V1 30x30 spacing 40,40
//   VR_rule   M2-M3 cut V2 16x16 spacing 16,16
//   VIA23     M2-M3 cut V2 20x10 (wide) spacing 30,40
//   BAD       M1-M2 cut V2 (above both metals)
//   VIA21     M2-M1 cut V1 10x10 spacing 20,20 (upper metal first)
//   VIATINY   M1-M2 cut V1 2x2 spacing 20,20
class DefInViaTest : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnPhysicalLayer::create(t, "V2", 4, qncCutMaterial, 4);
      qnPhysicalLayer* m3 = qnPhysicalLayer::create(t, "M3", 5, qncMetalMaterial, 5);
      qnStdViaDef::create(t, "VIA12", m1, m2, cutParams(2, 10, 10, 20, 20));
      qnStdViaDef::create(t, "VIA12_BIG", m1, m2, cutParams(2, 30, 30, 40, 40));
      qnStdViaDef::create(t, "VR_rule", m2, m3, cutParams(4, 16, 16, 16, 16));
      qnStdViaDef::create(t, "VIA23", m2, m3, cutParams(4, 20, 10, 30, 40));
      qnStdViaDef::create(t, "BAD", m1, m2, cutParams(4, 10, 10, 20, 20));
      qnStdViaDef::create(t, "VIA21", m2, m1, cutParams(2, 10, 10, 20, 20));
      qnStdViaDef::create(t, "VIATINY", m1, m2, cutParams(2, 2, 2, 20, 20));
    });
  }

  // What each name became, read while the design is open: "turn l,b r,t",
  // "gen <variant> <definition> <params>" (a design variant), "rec
  // <definition> <params>" (recorded below data model 4), "custom" or "none".
  std::string outcome(TestDefIn& d, const char* name) {
    qnBox box;
    if (d.viaReader && d.viaReader->turnVias.find(name, box))
      return "turn " + vec(qnVector(box.left(), box.bottom())) + " " + vec(qnVector(box.right(), box.top()));
    if (qnViaVariant* v = d.getGenVia(name)) {
      const auto* sv = static_cast<const qnStdViaVariant*>(v);
      std::string where = v->getDatabase() == d.design ? "" : " (tech)";
      return "gen " + str(v->getName()) + where + " " + str(v->getViaDefName()) + " " + describe(sv->getParams());
    }
    qnViaParam p;
    if (qnStdViaDef* recorded = d.getGenVia(name, p)) return "rec " + str(recorded->getName()) + " " + describe(p);
    const qnViaDef* custom = qnViaDef::find(d.tech, name);
    if (custom && custom->getType() == qncCustomViaDefType) return "custom";
    return "none";
  }

  struct Row {
    const char* entry;    // one VIAS entry, named as `name`
    const char* name;
    const char* outcome;  // see outcome()
    const char* ids;      // the message ids printed
  };

  // Runs each row's entry alone and checks what it became.
  void check(const Row* rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const Row& r = rows[i];
      SCOPED_TRACE(r.entry);
      TestDefIn d(out.adapter);
      std::string got;
      d.script = [&](TestDefIn& self) { got = outcome(self, r.name); };
      const std::string text = def(std::string("VIAS 1 ;\n") + r.entry + "\nEND VIAS\n");
      write("t.def", std::string(r.entry).find("PATTERNNAME") != std::string::npos ? v55(text) : text);
      EXPECT_EQ(run(d, {"t.def"}), 0u) << thrownText;
      EXPECT_EQ(got, r.outcome);
      EXPECT_EQ(ids(printed()), r.ids);
      purgeAll();
    }
  }
};

}  // namespace

TEST_F(DefInViaTest, EachKindOfEntry) {
  const Row rows[] = {
      {"- T + RECT M1 ( 0 0 ) ( 10 20 ) ;", "T", "turn 0,0 10,20", ""},
      {"- T + RECT M1 ( 10 20 ) ( 0 0 ) ;", "T", "turn 0,0 10,20", "50179"},
      {"- T + RECT M9 ( 0 0 ) ( 10 20 ) ;", "T", "none", "50024"},
      // A lone polygon is no turned via: as a custom via it lacks layers.
      {"- P + POLYGON M1 ( 0 0 ) ( 10 0 ) ( 10 10 ) ;", "P", "none", "50040"},
      {"- R + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 1 2 3 4 ;", "R",
       "gen R VIA12 cut 10x10 sp 20,20 e1 1,2 e2 3,4 o1 0,0 o2 0,0 org 0,0 1x1", ""},
      {"- G + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) + RECT M2 ( -5 -5 ) ( 15 15 ) ;", "G",
       "gen G VIA12 cut 10x10 sp 20,20 e1 5,5 e2 5,5 o1 0,0 o2 0,0 org 5,5 1x1 1", "50159"},
  };
  check(rows, std::size(rows));

  options.customViaDefs = 1;
  const Row custom[] = {
      {"- G + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) + RECT M2 ( -5 -5 ) ( 15 15 ) ;", "G",
       "custom", ""},
  };
  check(custom, std::size(custom));
}

TEST_F(DefInViaTest, TurnedViasAreForgottenByTheNextRunAndInversionIsToldOnce) {
  const std::string many =
      "VIAS 3 ;\n- A + RECT M1 ( 10 0 ) ( 0 10 ) ;\n- B + RECT M2 ( 0 10 ) ( 10 0 ) ;\n"
      "- C + RECT M1 ( 20 20 ) ( 0 0 ) ;\nEND VIAS\n";
  EXPECT_EQ(runText(def(many)), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "50179");
  qnBox box;
  ASSERT_TRUE(in.viaReader->turnVias.find("C", box));
  EXPECT_EQ(box, qnBox(0, 0, 20, 20));
  EXPECT_EQ(in.viaReader->turnVias.getCount(), 3u);
  // The same frame again: the table starts empty, and 50179 stays told.
  EXPECT_EQ(runText(def("VIAS 1 ;\n- D + RECT M1 ( 5 0 ) ( 0 5 ) ;\nEND VIAS\n")), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "");
  EXPECT_EQ(in.viaReader->turnVias.getCount(), 1u);
  EXPECT_FALSE(in.viaReader->turnVias.find("C", box));
}

TEST_F(DefInViaTest, ViaRuleEntries) {
  const char* const fit = "50214";
  const Row rows[] = {
      // The longest definition name that begins the rule's.
      {"- A + VIARULE VIA12_BIGGER + CUTSIZE 30 30 + LAYERS M1 V1 M2 + CUTSPACING 40 40 + ENCLOSURE 1 2 3 4 ;", "A",
       "gen A VIA12_BIG cut 30x30 sp 40,40 e1 1,2 e2 3,4 o1 0,0 o2 0,0 org 0,0 1x1", ""},
      {"- B + VIARULE VR + CUTSIZE 16 16 + LAYERS M2 V2 M3 + CUTSPACING 16 16 + ENCLOSURE 0 0 0 0 ;", "B",
       "gen B VR_rule cut 16x16 sp 16,16 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 0,0 1x1", ""},
      {"- C + VIARULE NOPE + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "C",
       "gen C VIA12 cut 10x10 sp 20,20 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 0,0 1x1", fit},
      // A cut 10 wide and 20 high fits the wide cut of VIA23 turned.
      {"- N + VIARULE NOPE + CUTSIZE 10 20 + LAYERS M2 V2 M3 + CUTSPACING 40 30 + ENCLOSURE 0 0 0 0 ;", "N",
       "gen N VIA23 cut 10x20 sp 40,30 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 0,0 1x1", fit},
      // No cut of 7: the first definition on the layers.
      {"- D + VIARULE NOPE + CUTSIZE 7 7 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "D",
       "gen D VIA12 cut 7x7 sp 20,20 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 0,0 1x1", fit},
      {"- E + VIARULE NONE + CUTSIZE 7 7 + LAYERS M1 V2 M3 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "E", "none",
       "50051"},
      {"- F + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V2 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "F", "none",
       "50209"},
      {"- F + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M3 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "F", "none",
       "50209"},
      {"- G + VIARULE BAD + CUTSIZE 10 10 + LAYERS M1 V2 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "G", "none",
       "50210"},
      {"- K + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V9 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 ;", "K", "none",
       "50024"},
      // A definition whose first layer is the upper one.
      {"- H + VIARULE VIA21 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 1 2 3 4 "
       "+ OFFSET 5 6 7 8 ;",
       "H", "gen H VIA21 cut 10x10 sp 20,20 e1 3,4 e2 1,2 o1 7,8 o2 5,6 org 0,0 1x1", ""},
      // Bottom and top written the other way round: the cut is below the bottom.
      {"- H + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M2 V1 M1 + CUTSPACING 20 20 + ENCLOSURE 1 2 3 4 ;", "H",
       "none", "50210"},
      {"- I + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 "
       "+ ROWCOL 2 3 + ORIGIN 5 6 + OFFSET 1 2 3 4 + PATTERN 2_A ;",
       "I", "gen I VIA12 cut 10x10 sp 20,20 e1 0,0 e2 0,0 o1 1,2 o2 3,4 org 5,6 2x3 101/101", ""},
      {"- J + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 0 0 0 0 "
       "+ ROWCOL 2 3 + PATTERN 1_A ;",
       "J", "none", "50046"},
  };
  check(rows, std::size(rows));

  // Below data model 4 the definition and parameters are recorded.
  options.dataModel = 3;
  const Row recorded[] = {
      {"- R + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 1 2 3 4 ;", "R",
       "rec VIA12 cut 10x10 sp 20,20 e1 1,2 e2 3,4 o1 0,0 o2 0,0 org 0,0 1x1", ""},
  };
  check(recorded, std::size(recorded));
}

TEST_F(DefInViaTest, DesignVariantsAreSharedAndNamedApart) {
  // The technology has a variant equal to Q's and one of the name R.
  editTech([](qnTech* t) {
    auto* via12 = static_cast<qnStdViaDef*>(qnViaDef::find(t, "VIA12"));
    qnViaParam q = via12->getParams();
    q.setCutWidth(10);
    q.setCutHeight(10);
    q.setCutSpacing(qnVector(20, 20));
    q.setLayer1Enc(qnVector(9, 9));
    q.setLayer2Enc(qnVector(9, 9));
    q.setCutRows(1);
    q.setCutColumns(1);
    q.setAllNonDefault();
    qnStdViaVariant::create(t, "TECHQ", via12, q);
    qnStdViaVariant::create(t, "R", via12, cutParams(2, 1, 1, 1, 1));
  });
  const char* const rule = " + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE ";
  const std::string vias = std::string("VIAS 4 ;\n") + "- P" + rule + "1 1 1 1 ;\n- P2" + rule + "1 1 1 1 ;\n- Q" +
                           rule + "9 9 9 9 ;\n- R" + rule + "2 2 2 2 ;\nEND VIAS\n";
  std::string p, p2, q, r;
  unsigned variants = 0;
  in.script = [&](TestDefIn& d) {
    p = outcome(d, "P");
    p2 = outcome(d, "P2");
    q = outcome(d, "Q");
    r = outcome(d, "R");
    variants = d.design->getViaVariants(1).getCount();
  };
  EXPECT_EQ(runText(def(vias)), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "");
  const char* const same = " VIA12 cut 10x10 sp 20,20 e1 1,1 e2 1,1 o1 0,0 o2 0,0 org 0,0 1x1";
  EXPECT_EQ(p, std::string("gen P") + same);
  EXPECT_EQ(p2, std::string("gen P") + same);
  EXPECT_EQ(q, "gen TECHQ (tech) VIA12 cut 10x10 sp 20,20 e1 9,9 e2 9,9 o1 0,0 o2 0,0 org 0,0 1x1");
  EXPECT_EQ(r, "gen R_0 VIA12 cut 10x10 sp 20,20 e1 2,2 e2 2,2 o1 0,0 o2 0,0 org 0,0 1x1");
  EXPECT_EQ(variants, 2u);
  EXPECT_EQ(qnViaVariant::find(savedTech(), "P"), nullptr);

  // A second design of the run takes the same names again: the first
  // design's entries do not rename its variants.
  std::string again;
  in.script = [&](TestDefIn& d) { again = outcome(d, "P"); };
  write("u.def", def(vias, "other"));
  EXPECT_EQ(run({"u.def"}), 0u) << thrownText;
  EXPECT_EQ(again, std::string("gen P") + same);
}

TEST_F(DefInViaTest, CutArrays) {
  const char* const example =
      "- W + RECT V1 ( 0 0 ) ( 10 10 ) + RECT V1 ( 30 0 ) ( 40 10 ) + RECT V1 ( 0 30 ) ( 10 40 ) "
      "+ RECT V1 ( 30 30 ) ( 40 40 ) + RECT M1 ( -5 -5 ) ( 45 45 ) + RECT M2 ( -10 0 ) ( 50 40 ) ;";
  const Row rows[] = {
      {example, "W", "gen W VIA12 cut 10x10 sp 20,20 e1 5,5 e2 10,0 o1 0,0 o2 0,0 org 20,20 2x2 11/11", "50159"},
      // The metals in the other order: M1 is still layer 1.
      {"- W2 + RECT M2 ( -10 0 ) ( 50 40 ) + RECT V1 ( 0 0 ) ( 10 10 ) + RECT V1 ( 30 0 ) ( 40 10 ) "
       "+ RECT M1 ( -5 -5 ) ( 45 15 ) ;",
       "W2", "gen W2 VIA12 cut 10x10 sp 20,20 e1 5,5 e2 10,15 o1 0,0 o2 0,15 org 20,5 1x2 11", "50159"},
      // One column: the definition's spacing across.
      {"- S + RECT V1 ( 0 0 ) ( 10 10 ) + RECT V1 ( 0 60 ) ( 10 70 ) + RECT M1 ( 0 0 ) ( 10 70 ) "
       "+ RECT M2 ( 0 0 ) ( 10 70 ) ;",
       "S", "gen S VIA12 cut 10x10 sp 20,50 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 5,35 2x1 1/1", "50159"},
      // A missing cut is 0.
      {"- M + RECT V1 ( 0 0 ) ( 10 10 ) + RECT V1 ( 60 0 ) ( 70 10 ) + RECT V1 ( 30 30 ) ( 40 40 ) "
       "+ RECT M1 ( 0 0 ) ( 70 40 ) + RECT M2 ( 0 0 ) ( 70 40 ) ;",
       "M", "gen M VIA12 cut 10x10 sp 20,20 e1 0,0 e2 0,0 o1 0,0 o2 0,0 org 35,20 2x3 101/010", "50159"},
      // PATTERNNAME names the definition (the file is read as 5.5).
      {"- N + PATTERNNAME VIA12_BIGX + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) "
       "+ RECT M2 ( -5 -5 ) ( 15 15 ) ;",
       "N", "gen N VIA12_BIG cut 30x30 sp 40,40 e1 5,5 e2 5,5 o1 0,0 o2 0,0 org 5,5 1x1 1", "50159"},
      {"- X1 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT V2 ( 0 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 10 10 ) ;", "X1", "none",
       "50039"},
      {"- X2 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 10 10 ) + RECT M2 ( 0 0 ) ( 10 10 ) "
       "+ RECT M3 ( 0 0 ) ( 10 10 ) ;",
       "X2", "none", "50039"},
      {"- X3 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 10 10 ) ;", "X3", "none", "50040"},
      {"- X4 + RECT M1 ( 0 0 ) ( 10 10 ) + RECT M2 ( 0 0 ) ( 10 10 ) ;", "X4", "none", "50040"},
  };
  check(rows, std::size(rows));
}

TEST_F(DefInViaTest, IrregularArraysBecomeCustomViasWithTheReasonInTheLogOnly) {
  editTech([](qnTech* t) {
    qnCustomViaDef::create(t, "CV", qnTechTest::nm("nolib"), qnTechTest::nm("CV"), qnTechTest::nm("via"),
                           qnPhysicalLayer::find(t, "M1"), qnPhysicalLayer::find(t, "M2"));
  });
  const char* const metals = " + RECT M1 ( -5 -5 ) ( 15 15 ) + RECT M2 ( -5 -5 ) ( 15 15 ) ;";
  struct Case {
    std::string entry;
    const char* name;
    const char* logged;  // the id in the log
    const char* printed;
    const char* lines;   // of the report
  };
  const Case cases[] = {
      {std::string("- X1 + RECT V1 ( 0 0 ) ( 10 10 ) + POLYGON M1 ( 0 0 ) ( 9 0 ) ( 9 9 )") + metals, "X1", "50041",
       "", "5-7"},
      // No definition joins M1 and M3.
      {"- X2 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) + RECT M3 ( -5 -5 ) ( 15 15 ) ;", "X2",
       "50042", "", "5-7"},
      // The named definition's cut of 2 makes a step of 26 over a pitch of 40:
      // the third cut would fall into a fourth column of three. (PATTERNNAME
      // is read before 5.6 only; its obsolete warning sets the line.)
      {"- X3 + PATTERNNAME VIATINY + RECT V1 ( 0 0 ) ( 16 16 ) + RECT V1 ( 40 0 ) ( 56 16 ) "
       "+ RECT V1 ( 80 0 ) ( 96 16 ) + RECT M1 ( 0 0 ) ( 96 16 ) + RECT M2 ( 0 0 ) ( 96 16 ) ;",
       "X3", "50042", "", "5-7"},
      {"- X4 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 20 15 ) + RECT M2 ( -5 -5 ) ( 15 15 ) ;", "X4",
       "50137", "", "5-7"},
      {std::string("- X5 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 2 2 )") + metals, "X5", "50213", "", "5-7"},
      // The custom definition of the name stands: its library is gone.
      {std::string("- CV + RECT V1 ( 0 0 ) ( 10 10 )") + metals, "CV", "50122", "50134", "5-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TestDefIn d(out.adapter);
    std::string got;
    d.script = [&](TestDefIn& self) { got = outcome(self, c.name); };
    const unsigned logStart = static_cast<unsigned>(logged().size());
    const std::string text = def("VIAS 1 ;\n" + c.entry + "\nEND VIAS\n");
    write("t.def", c.entry.find("PATTERNNAME") != std::string::npos ? v55(text) : text);
    EXPECT_EQ(run(d, {"t.def"}), 0u) << thrownText;
    EXPECT_EQ(got, "custom");
    const std::string shown = printed();
    EXPECT_EQ(ids(shown), c.printed);
    const std::string log = logged().substr(logStart);
    std::string expectedLog = c.logged;
    if (*c.printed) expectedLog += std::string(" ") + c.printed;
    EXPECT_EQ(ids(log), expectedLog);
    // With the file and the entry's line.
    EXPECT_NE(log.find(std::string("INFO: (QNLEFDEF-") + c.logged + "): t.def(" + c.lines + ") : VIA " + c.name + ": "),
              std::string::npos)
        << log;
    purgeAll();
  }
}

TEST_F(DefInViaTest, TheWorkedExampleTellsTheDefinitionChosen) {
  const std::string text =
      def("VIAS 1 ;\n- W + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) + RECT M2 ( -5 -5 ) ( 15 15 ) ;"
          "\nEND VIAS\n");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50159): t.def(5-7) : VIA W: A matching via rule VIA12 is used for this via since there "
            "is no via rule specified. Use -useCustomVias option to create a custom via if the standard via created "
            "is not desirable.\n");
}

TEST_F(DefInViaTest, CustomViasAndTheirMasters) {
  options.customViaDefs = 1;
  const std::string shapes =
      "+ RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) + POLYGON M2 ( 0 0 ) ( 20 0 ) ( 20 20 ) ;";
  const std::string text = def("VIAS 2 ;\n- C1 " + shapes + "\n- VIA12 " + shapes + "\nEND VIAS\n");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  {
    qnTech* tech = savedTech();
    struct Expect {
      const char* def;
      const char* cell;
    };
    for (const Expect e : {Expect{"C1", "C1"}, Expect{"VIA12_via", "VIA12"}}) {
      SCOPED_TRACE(e.def);
      const qnViaDef* found = qnViaDef::find(tech, e.def);
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(found->getType(), qncCustomViaDefType);
      const auto* custom = static_cast<const qnCustomViaDef*>(found);
      qnScalarName lib, cell, view;
      custom->getLibName(lib);
      custom->getCellName(cell);
      custom->getViewName(view);
      EXPECT_EQ(qnTechTest::nativeText(lib), "mylib");
      EXPECT_EQ(qnTechTest::nativeText(cell), e.cell);
      EXPECT_EQ(qnTechTest::nativeText(view), "via");
      EXPECT_EQ(str(custom->getLayer1()->getName()), "M1");
      EXPECT_EQ(str(custom->getLayer2()->getName()), "M2");
      qnDesign* master = qnDesign::open(lib, cell, view, 'r');
      ASSERT_NE(master, nullptr);
      EXPECT_EQ(qnCellTypeEnum(master->getCellType()), qncViaCellType);
      std::string seen;
      qnIter<qnShape> it(master->getTopBlock()->getShapes());
      while (qnShape* s = it.getNext()) {
        qnBox b;
        s->getBBox(b);
        seen += std::to_string(s->getLayerNum()) + (s->getType() == qncPolygonType ? "p" : "r") + " " +
                vec(qnVector(b.left(), b.bottom())) + " " + vec(qnVector(b.right(), b.top())) + " " +
                std::to_string(s->getPurposeNum()) + ";";
      }
      EXPECT_EQ(seen, "2r 0,0 10,10 4294967295;1r -5,-5 15,15 4294967295;3p 0,0 20,20 4294967295;");
      master->close();
    }
  }
  purgeAll();

  // Read again: the same shapes are accepted and nothing is written.
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  // One shape moved.
  const std::string moved =
      def("VIAS 1 ;\n- C1 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 16 15 ) + POLYGON M2 ( 0 0 ) ( 20 0 ) "
          "( 20 20 ) ;\nEND VIAS\n");
  EXPECT_EQ(runText(moved), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "50038");
  // One shape fewer.
  const std::string fewer =
      def("VIAS 1 ;\n- C1 + RECT V1 ( 0 0 ) ( 10 10 ) + RECT M1 ( -5 -5 ) ( 15 15 ) ;\nEND VIAS\n");
  EXPECT_EQ(runText(fewer), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "50038");
  EXPECT_EQ(runText(def("VIAS 1 ;\n- E ;\nEND VIAS\n")), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "50047");
}
