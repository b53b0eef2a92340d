// FILLS and SLOTS: shapes by purpose, OPC fill by data model, fill vias of
// custom definitions and of generated vias, on a technology of two metals
// and a cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defInInstSupport.h"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::ids;
using defInTest::TestDefIn;

namespace {

std::string pt(const qnPoint& p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// Every shape and via of the top block, one per line, sorted: "rect <layer>
// <purpose> l,b r,t", "poly <layer> <purpose> x,y ...", "std <definition> at
// x,y <purpose> cut WxH e1 x,y e2 x,y", "custom <definition> at x,y
// <purpose>"; purposes signed.
std::string contents(const qnBlock* top) {
  std::vector<std::string> lines;
  qnIter<qnShape> shapes(top->getShapes());
  while (const qnShape* s = shapes.getNext()) {
    const std::string head = std::to_string(s->getLayerNum()) + " " + std::to_string(static_cast<int>(s->getPurposeNum()));
    if (s->getType() == qncRectType) {
      qnBox box;
      s->getBBox(box);
      lines.push_back("rect " + head + " " + pt(box.lowerLeft()) + " " + pt(box.upperRight()));
    } else {
      qnPointArray points;
      static_cast<const qnPolygon*>(s)->getPoints(points);
      std::string line = "poly " + head;
      for (const qnPoint& p : points) line += " " + pt(p);
      lines.push_back(line);
    }
  }
  qnIter<qnVia> vias(top->getVias());
  while (const qnVia* v = vias.getNext()) {
    std::string line = (v->getType() == qncStdViaType ? "std " : "custom ") + std::string(v->getViaDefName()) +
                       " at " + pt(v->getOrigin()) + " " + std::to_string(static_cast<int>(v->getPurposeNum()));
    if (v->getType() == qncStdViaType) {
      qnViaParam p;
      static_cast<const qnStdVia*>(v)->getViaParams(p);
      line += " cut " + std::to_string(p.getCutWidth()) + "x" + std::to_string(p.getCutHeight()) + " e1 " +
              pt(qnPoint(p.getLayer1Enc().x(), p.getLayer1Enc().y())) + " e2 " +
              pt(qnPoint(p.getLayer2Enc().x(), p.getLayer2Enc().y()));
    }
    lines.push_back(line);
  }
  return defInTest::joinSorted(lines);
}

// M1 (1), V1 (2), M2 (3); the standard via definition VIA12 and the custom
// via definition CV on M1-M2. The DEF's VIAS section makes the generated
// via GEN of VIA12 with enclosures 1,2 and 3,4.
class DefInFillTest : public defInTest::SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnViaParam p;
      p.setCutLayer(2);
      p.setCutWidth(10);
      p.setCutHeight(10);
      p.setCutSpacing(qnVector(20, 20));
      qnStdViaDef::create(t, "VIA12", m1, m2, p);
      qnCustomViaDef::create(t, "CV", qnTechTest::nm("mylib"), qnTechTest::nm("CV"), qnTechTest::nm("layout"), m1,
                             m2);
    });
  }

  // Runs each row's FILLS and SLOTS sections after a VIAS section.
  void check(const Row* rows, std::size_t n) {
    SectionFixture::check(
        rows, n,
        [](const std::string& sections) {
          return def("VIAS 1 ;\n- GEN + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 "
                     "+ ENCLOSURE 1 2 3 4 ;\nEND VIAS\n" +
                     sections);
        },
        contents);
  }
};

}  // namespace

TEST_F(DefInFillTest, ShapesAndViasByPurpose) {
  const Row rows[] = {
      // Corners swapped: the box is ordered.
      {"FILLS 1 ;\n- LAYER M1 RECT ( 10 20 ) ( 0 0 ) ;\nEND FILLS\n", "rect 1 -2 0,0 10,20\n", ""},
      // Repeated and collinear points go.
      {"FILLS 1 ;\n- LAYER M2 POLYGON ( 0 0 ) ( 5 0 ) ( 10 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ;\nEND FILLS\n",
       "poly 3 -2 0,0 10,0 10,10 0,10\n", ""},
      {"FILLS 1 ;\n- LAYER M1 + OPC RECT ( 0 0 ) ( 5 5 ) POLYGON ( 0 0 ) ( 4 0 ) ( 4 4 ) ;\nEND FILLS\n",
       "poly 1 -11 0,0 4,0 4,4\nrect 1 -11 0,0 5,5\n", ""},
      {"SLOTS 1 ;\n- LAYER M2 RECT ( 30 30 ) ( 20 20 ) POLYGON ( 0 0 ) ( 6 0 ) ( 6 6 ) ;\nEND SLOTS\n",
       "poly 3 -3 0,0 6,0 6,6\nrect 3 -3 20,20 30,30\n", ""},
      // A fill via of a custom definition, of a generated via (its
      // parameters), each point one via.
      {"FILLS 2 ;\n- VIA CV ( 100 200 ) ( 300 400 ) ;\n- VIA GEN + OPC ( 7 8 ) ;\nEND FILLS\n",
       "custom CV at 100,200 -2\ncustom CV at 300,400 -2\nstd VIA12 at 7,8 -11 cut 10x10 e1 1,2 e2 3,4\n", ""},
      // Neither: 50075 ends the entry; the vias of the earlier entry stay.
      {"FILLS 2 ;\n- VIA GEN ( 1 1 ) ;\n- VIA NOPE ( 2 2 ) ( 3 3 ) ;\nEND FILLS\n",
       "std VIA12 at 1,1 -2 cut 10x10 e1 1,2 e2 3,4\n", "50075"},
      // An unknown layer ends its entry only.
      {"FILLS 2 ;\n- LAYER M9 RECT ( 0 0 ) ( 5 5 ) ;\n- LAYER M1 RECT ( 0 0 ) ( 5 5 ) ;\nEND FILLS\n"
       "SLOTS 1 ;\n- LAYER M9 RECT ( 0 0 ) ( 5 5 ) ;\nEND SLOTS\n",
       "rect 1 -2 0,0 5,5\n", "50024 50024"},
  };
  check(rows, std::size(rows));
}

TEST_F(DefInFillTest, OpcFillNeedsDataModel4) {
  options.dataModel = 3;
  const Row rows[] = {
      // Nothing of an OPC entry, one warning; a plain entry is read.
      {"FILLS 2 ;\n- LAYER M1 + OPC RECT ( 0 0 ) ( 5 5 ) RECT ( 5 5 ) ( 9 9 ) ;\n"
       "- LAYER M2 RECT ( 0 0 ) ( 5 5 ) ;\nEND FILLS\n",
       "rect 3 -2 0,0 5,5\n", "50119"},
      // Shapes, then OPC vias: the shapes stay, no via.
      {"FILLS 2 ;\n- LAYER M1 RECT ( 0 0 ) ( 5 5 ) ;\n- VIA CV + OPC ( 1 1 ) ( 2 2 ) ;\nEND FILLS\n",
       "rect 1 -2 0,0 5,5\n", "50119"},
  };
  check(rows, std::size(rows));
  EXPECT_NE(allPrinted.find("The syntax FILL OPC is not supported in Quillon dataModel 3, and was ignored."),
            std::string::npos);
}

TEST_F(DefInFillTest, ComponentMaskShiftIsAcceptedAndMakesNothing) {
  std::string made = "(no design)";
  in.script = [&](TestDefIn& self) { made = contents(self.topBlock()); };
  EXPECT_EQ(runText(def("COMPONENTMASKSHIFT M1 M2 ;\n")), 0u) << thrownText;
  EXPECT_NE(in.steps.find("COMPONENTMASKSHIFT"), std::string::npos);
  EXPECT_EQ(made, "");
  EXPECT_EQ(ids(printed()), "");
}
