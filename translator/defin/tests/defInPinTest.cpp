// PINS: terminals by DIRECTION and USE, pins of the entry and its PORTs with
// figures placed by each pin's placement, ".extra" pins, shape spacing and
// width, net expressions, update mode and the antenna data.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"

using defInTest::def;
using defInTest::ids;
using namespace Quillon_4;
using qnTechTest::str;

namespace {

class DefInPinTest : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    // M1 gets the number 1 and M2 the number 3, so figures on M2 read R3 in the expected strings.
    // Number 2 stays free for the cut layer that the via test adds.
    editTech([](qnTech* t) {
      qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
    });
  }
  // The name is read by DEF rules, so "B[3]" finds the bit of a bus. An unknown name gives null,
  // which describe turns into "missing"; tests that use the terminal directly rely on it being
  // there.
  static qnBitTerm* term(qnDesign* d, const char* name) {
    return static_cast<qnBitTerm*>(qnTerm::find(d->getTopBlock(), qnName(qnDefNS(), name)));
  }
};

std::string point(const qnPoint& p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// "type sig visibility route" and per pin "[status figure ...]": R<layer>(box)
// or P<layer>(points).
std::string describe(const qnBitTerm* t) {
  if (!t) return "missing";
  // The four numbers are the enum values of type, signal type, visibility and route method. The
  // signal type is taken from the net, so the terminal must have one.
  std::string out = std::to_string(int(t->getTermType())) + " " + std::to_string(int(t->getNet()->getSigType())) + " " +
                    std::to_string(int(t->getVisibility())) + " " + std::to_string(int(t->getRouteMethod()));
  qnIter<qnPin> pins(t->getPins());
  while (qnPin* pin = pins.getNext()) {
    // Each pin opens its own bracket with its placement status, even when it has no figure. This
    // tells a terminal without pins, "2 0 0 1", from one with an empty pin, "2 0 0 1 [2]".
    out += " [" + std::to_string(int(pin->getPlacementStatus()));
    qnIter<qnPinFig> figs(pin->getFigs());
    while (qnPinFig* fig = figs.getNext()) {
      if (fig->getType() == qncRectType) {
        const auto* r = static_cast<const qnRect*>(fig);
        qnBox b;
        r->getBBox(b);
        out += " R" + std::to_string(r->getLayerNum()) + "(" + point(b.lowerLeft()) + "," + point(b.upperRight()) + ")";
      } else if (fig->getType() == qncPolygonType) {
        const auto* p = static_cast<const qnPolygon*>(fig);
        qnPointArray pts;
        p->getPoints(pts);
        out += " P" + std::to_string(p->getLayerNum()) + "(";
        // Points print in stored order and not sorted, so a change of the start point or of the
        // direction would be noticed.
        for (qnUInt4 i = 0; i < pts.getNumElements(); ++i) out += (i ? " " : "") + point(pts[i]);
        out += ")";
      } else {
        out += " other";
      }
    }
    out += "]";
  }
  return out;
}

TEST_F(DefInPinTest, TerminalsPinsAndFigures) {
  // Figures are turned about the origin first and then moved. OUT.extra1 writes its corners in
  // reverse; ordered they are (0,0) to (10,10), S turns them to (-10,-10) to (0,0), and the
  // placement at (50,0) gives (40,-10) to (50,0). The second port of P2 is turned by E to (0,-2)
  // to (2,0) and ends at (10,8) to (12,10).
  const std::string body =
      "PINS 14 ;\n"
      "- A + NET a + DIRECTION INPUT + USE SIGNAL + LAYER M1 ( 0 0 ) ( 10 20 ) + PLACED ( 100 200 ) N ;\n"
      "- OUT + NET o + DIRECTION OUTPUT + LAYER M1 ( 0 0 ) ( 10 10 ) + FIXED ( 0 0 ) N ;\n"
      "- OUT.extra1 + NET o + LAYER M1 ( 10 10 ) ( 0 0 ) + PLACED ( 50 0 ) S ;\n"
      "- B[3] + NET b[3] + DIRECTION INOUT + LAYER M1 ( 0 0 ) ( 1 1 ) + PLACED ( 0 0 ) N ;\n"
      "- B.extra2[3] + NET b[3] + LAYER M1 ( 0 0 ) ( 1 1 ) + COVER ( 5 5 ) N ;\n"
      "- VDD + NET VDD + SPECIAL + DIRECTION INOUT + USE POWER ;\n"
      "- VSS + NET VSS + USE GROUND ;\n"
      "- T + NET t + USE TIEOFF ;\n"
      "- F + NET f + DIRECTION FEEDTHRU + USE CLOCK ;\n"
      "- P2 + NET p2 + PORT + LAYER M1 ( 0 0 ) ( 1 1 ) + PLACED ( 0 0 ) N\n"
      "  + PORT + LAYER M2 ( 0 0 ) ( 2 2 ) + FIXED ( 10 10 ) E ;\n"
      "- POLY + NET poly + POLYGON M1 ( 0 0 ) ( 0 10 ) ( 0 20 ) ( 20 20 ) ( 20 0 ) + PLACED ( 100 100 ) N ;\n"
      "- NE + NET ne + NETEXPR \"VDD1 VDD\" ;\n"
      "- NE2 + NET ne2 + NETEXPR \"VDD1\" ;\n"
      "- V + NET v + VIA NOVIA ( 0 0 ) + PLACED ( 0 0 ) N ;\n"
      "END PINS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  // The ids stand in the order of the entries: first the net expression of NE2, then the via of V.
  EXPECT_EQ(ids(out), "50061 50075") << out;
  EXPECT_NE(out.find("PIN NE2: The net expression VDD1 is not valid. This attribute was ignored. Ensure that a valid "
                     "net expression is used."),
            std::string::npos);
  EXPECT_NE(out.find("The via NOVIA was not found. The via shapes were ignored. Ensure that the via is defined in "
                     "the technology database."),
            std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // OUT and B[3] each have two pins, because an ".extra" entry joins the terminal it is named
  // after, also when the bus index follows the suffix. Without a DIRECTION the type is 2, as for
  // INOUT. SPECIAL is what gives VDD the route method 0 where VSS has 1. The polygon has four
  // points, since (0,10) lies on the straight line from (0,0) to (0,20).
  const struct {
    const char* term;
    const char* expected;
  } cases[] = {
      {"A", "0 0 0 1 [2 R1(100,200,110,220)]"},
      {"OUT", "1 0 0 1 [3 R1(0,0,10,10)] [2 R1(40,-10,50,0)]"},
      {"B[3]", "2 0 0 1 [2 R1(0,0,1,1)] [4 R1(5,5,6,6)]"},
      {"VDD", "2 1 1 0"},
      {"VSS", "2 2 1 1"},
      {"T", "2 4 1 1"},
      {"F", "4 3 0 1"},
      {"P2", "2 0 0 1 [2 R1(0,0,1,1)] [3 R3(10,8,12,10)]"},
      {"POLY", "2 0 0 1 [2 P1(100,100 100,120 120,120 120,100)]"},
      {"NE2", "2 0 0 1"},
      // The failing via ends the entry after its pin was made.
      {"V", "2 0 0 1 [2]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(describe(term(top, c.term)), c.expected);
  }
  // Of the two words in "VDD1 VDD" the first becomes the name of the assignment and the second its
  // default net. NE2 has one word, so it gets no definition at all, while its terminal is still
  // made.
  qnTermConnectDef* expr = term(top, "NE")->getConnectDef();
  ASSERT_NE(expr, nullptr);
  EXPECT_EQ(str(expr->getAssignmentDef().getName()), "VDD1");
  qnString defaultNet;
  expr->getAssignmentDef().getDefaultName().get(qnDefNS(), defaultNet);
  EXPECT_EQ(str(defaultNet), "VDD");
  EXPECT_EQ(term(top, "NE2")->getConnectDef(), nullptr);
}

TEST_F(DefInPinTest, SpacingIsScaledAndDesignRuleWidthKeptAsWritten) {
  // 2000 database units on 1000 DEF units: a factor of 2.
  setTechDBU(2000);
  // One pin carries both kinds of layer rule, so a single run shows the factor applied to one and
  // not to the other. The coordinates double as well: 10 becomes 20 and 5 becomes 10.
  const std::string text =
      def("PINS 1 ;\n- S + NET s + LAYER M1 SPACING 20 ( 0 0 ) ( 10 10 ) + LAYER M2 DESIGNRULEWIDTH 20 ( 0 0 ) ( 5 5 )"
          " + PLACED ( 0 0 ) N ;\nEND PINS\n");
  EXPECT_EQ(runText(text), 0u) << thrownText << printed();
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  qnBitTerm* s = term(top, "S");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(describe(s), "2 0 0 1 [2 R1(0,0,20,20) R3(0,0,10,10)]");
  qnIter<qnPin> pins(s->getPins());
  qnIter<qnPinFig> figs(pins.getNext()->getFigs());
  // The figures come in the order of the entry, so the first is the M1 shape with the spacing and
  // the second the M2 shape with the width. The description checked above confirms this order.
  const qnShape* spaced = static_cast<const qnShape*>(figs.getNext());
  const qnShape* wide = static_cast<const qnShape*>(figs.getNext());
  std::string constraints;
  // The spacing hangs on the shape as a constraint in a group of its own. All members are printed,
  // so a second constraint would fail the comparison as well.
  qnIter<qnConstraintGroupMem> members(spaced->getConstraintGroup()->getMembers());
  while (qnConstraintGroupMem* m = members.getNext()) {
    const auto* c = static_cast<const qnConstraint*>(m->getObject());
    constraints += str(c->getDef()->getName()) + " L" +
                   std::to_string(static_cast<const qnLayerConstraint*>(c)->getLayer()) +
                   (c->isHard() ? " hard " : " soft ") +
                   std::to_string(static_cast<const qnIntValue*>(c->getValue())->get()) + "\n";
  }
  // The 20 of the text times the factor 2.
  EXPECT_EQ(constraints, "minSpacing L1 hard 40\n");
  const qnProp* width = qnProp::find(wide, "SHAPEDESIGNRULEWIDTH");
  ASSERT_NE(width, nullptr);
  qnString value;
  width->getValue(value);
  // The width is stored as a property holding text, and it is the 20 of the DEF file, not 40.
  EXPECT_EQ(str(value), "20");
}

TEST_F(DefInPinTest, UpdateModeAddsOnlyPowerPinsAndChecksTheNet) {
  // A first run writes the design; the second updates it.
  EXPECT_EQ(runText(def("PINS 2 ;\n- A + NET a ;\n- O + NET other ;\nEND PINS\n")), 0u) << thrownText;
  // The second run has to start from the design as it was saved, not from one still open.
  purgeDesigns();
  // The entries cover four outcomes in update mode: a known terminal gains a pin, an unknown one
  // is passed over, a known one with another net is refused, and an unknown one with USE POWER is
  // created.
  write("u.def", def("PINS 4 ;\n- A + NET a + LAYER M1 ( 0 0 ) ( 1 1 ) + PLACED ( 0 0 ) N ;\n- MISSING + NET m ;\n"
                     "- A + NET other ;\n- VDD + NET VDD + USE POWER ;\nEND PINS\n"));
  EXPECT_EQ(run({"u.def"}), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50072 50070") << out;
  EXPECT_NE(out.find("PIN MISSING: The terminal was not found in the existing design. This pin was ignored."),
            std::string::npos);
  EXPECT_NE(out.find("PIN A: A terminal with a different net assignment already exists."), std::string::npos);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // One pin, from the first entry for A. The refused entry has neither changed the net nor added
  // anything.
  EXPECT_EQ(describe(term(top, "A")), "2 0 0 1 [2 R1(0,0,1,1)]");
  EXPECT_EQ(term(top, "MISSING"), nullptr);
  EXPECT_EQ(describe(term(top, "VDD")), "2 1 1 1");
}

// "model: array=area@layer,...;" for every model set, arrays in the dump's
// order, -1 for all layers.
std::string antenna(const qnBitTerm* t) {
  // The position of a name is the index handed to getArray below, so the two must keep the same
  // order.
  static const char* const names[] = {"Gate", "Diff",   "PMetal",     "PMetalSide",
                                      "PCut", "MaxCAR", "MaxSideCAR", "MaxCutCAR"};
  std::string out;
  for (int m = 0; m < 4; ++m) {
    qnAntennaData data;
    // A model for which the terminal holds no data is left out of the text, so "0:...;2:...;" also
    // states that models 1 and 3 are unset.
    if (!t->getAntennaData(data, qnAntennaModelEnum(m))) continue;
    out += std::to_string(m) + ":";
    for (unsigned a = 0; a < 8; ++a) {
      const qnAntennaAreaArray& areas = data.getArray(a);
      if (areas.getNumElements() == 0) continue;
      out += std::string(" ") + names[a] + "=";
      for (qnUInt4 i = 0; i < areas.getNumElements(); ++i)
        out += (i ? "," : "") + std::to_string(areas[i].area) + "@" + std::to_string(int(areas[i].layer));
    }
    out += ";";
  }
  return out;
}

TEST_F(DefInPinTest, AntennaDataByModel) {
  // Values given before any ANTENNAMODEL go to model 0, and metal areas are found again in each
  // model named later: the 7 of G stands in models 0 and 1. M names OXIDE3 and OXIDE4, so its
  // metal areas appear in 0, 2 and 3 but not in 1. Within a model the order is that of the names
  // table, not of the text.
  const std::string body =
      "PINS 5 ;\n"
      "- D + NET d + ANTENNAPINDIFFAREA 5 ;\n"
      "- G + NET g + ANTENNAPINPARTIALMETALAREA 7 LAYER M1 + ANTENNAMODEL OXIDE2 + ANTENNAPINGATEAREA 3 ;\n"
      "- X + NET x + ANTENNAPINDIFFAREA 9 ;\n"
      "- X.extra1 + NET x + ANTENNAMODEL OXIDE1 + ANTENNAPINGATEAREA 4 ;\n"
      "- M + NET m + ANTENNAPINPARTIALMETALAREA 1 LAYER M2 + ANTENNAPINPARTIALMETALAREA 2\n"
      "  + ANTENNAMODEL OXIDE3 + ANTENNAPINMAXAREACAR 6 LAYER M1 + ANTENNAMODEL OXIDE4"
      " + ANTENNAPINMAXSIDEAREACAR 8 LAYER M2 + ANTENNAPINMAXCUTCAR 10 LAYER M1 ;\n"
      "END PINS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  const struct {
    const char* term;
    const char* expected;
  } cases[] = {
      {"D", "0: Diff=5@-1;"},
      {"G", "0: PMetal=7@1;1: Gate=3@-1 PMetal=7@1;"},
      // The second entry keeps the first's diffusion area.
      {"X", "0: Gate=4@-1 Diff=9@-1;"},
      // A value without LAYER means all layers also after one with LAYER.
      {"M", "0: PMetal=1@3,2@-1;2: PMetal=1@3,2@-1 MaxCAR=6@1;3: PMetal=1@3,2@-1 MaxSideCAR=8@3 MaxCutCAR=10@1;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(antenna(term(top, c.term)), c.expected);
  }
}

TEST_F(DefInPinTest, PinViasAreCustomGeneratedOrRefused) {
  editTech([](qnTech* t) {
    // The cut layer lies between the two metals and has to exist before VIA12, whose parameters
    // refer to it by its number 2, and before the LAYERS list of GV.
    qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutWidth(10);
    p.setCutHeight(10);
    qnStdViaDef::create(t, "VIA12", qnPhysicalLayer::find(t, "M1"), qnPhysicalLayer::find(t, "M2"), p);
    qnCustomViaDef::create(t, "CV12", qnTechTest::nm("mylib"), qnTechTest::nm("CV12"), qnTechTest::nm("via"),
                           qnPhysicalLayer::find(t, "M1"), qnPhysicalLayer::find(t, "M2"));
  });
  // GV is generated from VIA12 by the VIAS section of the same text. It is thus accepted as a pin
  // via and reported under the name VIA12, while naming VIA12 itself in pin S is refused.
  const std::string body =
      "VIAS 1 ;\n- GV + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 1 1 1 1 ;\n"
      "END VIAS\n"
      "PINS 3 ;\n"
      "- C + NET c + VIA CV12 ( 10 20 ) + PLACED ( 100 0 ) S ;\n"
      "- G + NET g + VIA GV ( 10 20 ) + PLACED ( 100 0 ) N ;\n"
      // A standard definition this run did not generate is no pin via.
      "- S + NET s + VIA VIA12 ( 0 0 ) + PLACED ( 0 0 ) N ;\n"
      "END PINS\n";
  std::string got;
  in.script = [&](defInTest::TestDefIn& d) {
    for (const char* name : {"C", "G", "S"}) {
      const qnTerm* t = qnTerm::find(d.topBlock(), qnName(qnDefNS(), name));
      got += name;
      qnIter<qnPin> pins(t->getPins());
      while (qnPin* pin = pins.getNext()) {
        qnIter<qnPinFig> figs(pin->getFigs());
        while (qnPinFig* fig = figs.getNext()) {
          // The cast holds because these pins have VIA figures and no rectangles or polygons. A
          // figure of another kind must not be added to the text above without a check of its type
          // here.
          const auto* via = static_cast<const qnVia*>(fig);
          const qnTransform tr = via->getTransform();
          got += std::string(" ") + (fig->getType() == qncCustomViaType ? "custom " : "std ") +
                 str(via->getViaDefName()) + " (" + point(tr.getOffset()) + ") " + std::to_string(int(tr.getOrient()));
        }
      }
      got += "\n";
    }
  };
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(ids(printed()), "50075");
  // The via point goes through the pin's placement; the via itself is not
  // turned.
  EXPECT_EQ(got, "C custom CV12 (90,-20) 0\nG std VIA12 (110,20) 0\nS\n");
}

TEST_F(DefInPinTest, ANegativeAntennaAreaIsRefused) {
  // Stored unsigned, -5 would become an area near 1.8e19.
  EXPECT_EQ(runText(def("PINS 1 ;\n- N + NET n + ANTENNAPINDIFFAREA -5 ;\nEND PINS\n")), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "101") << out;
  EXPECT_NE(out.find("PIN N antenna area -5"), std::string::npos) << out;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  // Refusing the value does not cost the pin: the terminal is found in the saved design, with no
  // antenna data in any of the four models.
  EXPECT_EQ(antenna(term(top, "N")), "");
}

TEST_F(DefInPinTest, SensitivitiesMayNameLaterPins) {
  // A refers to VDD, which is defined two entries later, and to VSS, which stands before it. Both
  // must resolve, so a name cannot be looked up for good while its own entry is being read.
  const std::string body =
      "PINS 4 ;\n"
      "- VSS + NET VSS + USE GROUND ;\n"
      "- A + NET a + SUPPLYSENSITIVITY VDD + GROUNDSENSITIVITY VSS ;\n"
      "- B + NET b + SUPPLYSENSITIVITY NOPIN ;\n"
      "- VDD + NET VDD + USE POWER ;\n"
      "END PINS\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  const std::string out = printed();
  EXPECT_EQ(ids(out), "50151") << out;
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(term(top, "A")->getSupplySensitivity(), term(top, "VDD"));
  EXPECT_EQ(term(top, "A")->getGroundSensitivity(), term(top, "VSS"));
  // An unknown name is reported once and leaves the sensitivity empty; terminal B itself is kept.
  EXPECT_EQ(term(top, "B")->getSupplySensitivity(), nullptr);
}

}  // namespace
