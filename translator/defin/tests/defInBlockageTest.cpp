// BLOCKAGES: layer and area blockages with their attributes, by data model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "defInInstSupport.h"
#include "defiBlockage.hpp"
#include "defiMisc.hpp"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::ids;

namespace {

// Every blockage of the block, one line each, sorted: "layer <type>
// <layer> <points> sp <spacing> ew <width> pg <0|1> pd <0|1> owner <inst>"
// or "area <points> soft <0|1> density <d> pd <0|1> owner <inst>"; "-"
// where a value is not set.
std::string blockages(const qnBlock* top) {
  std::vector<std::string> lines;
  qnIter<qnBlockage> it(top->getBlockages());
  while (const qnBlockage* b = it.getNext()) {
    qnPointArray points;
    b->getPoints(points);
    std::string line;
    if (b->getType() == qncLayerBlockageType) {
      const auto* l = static_cast<const qnLayerBlockage*>(b);
      line = "layer " + std::to_string(b->getBlockageType().getValue()) + " " + std::to_string(l->getLayerNum()) +
             " " + defInTest::pointsText(points) + " sp " +
             (l->hasSpacing() ? std::to_string(l->getSpacing()) : "-") + " ew " +
             (l->hasEffectiveWidth() ? std::to_string(l->getEffectiveWidth()) : "-") + " pg " +
             (l->allowPGNet() ? "1" : "0");
    } else {
      const auto* a = static_cast<const qnAreaBlockage*>(b);
      char density[32];
      std::snprintf(density, sizeof density, "%g", static_cast<double>(a->getDensity()));
      line = "area " + std::to_string(b->getBlockageType().getValue()) + " " + defInTest::pointsText(points) +
             " soft " + (a->isSoft() ? "1" : "0") + " density " + density;
    }
    line += std::string(" pd ") + (b->isPushedDown() ? "1" : "0") + " owner " +
            (b->getOwner() ? defInTest::nameOf(b->getOwner()) : "-");
    lines.push_back(line);
  }
  return defInTest::joinSorted(lines);
}

// M1 (1) and M2 (3); the instance u1 of FF. The technology has 2000
// database units per micron, the files 1000 DEF units: every distance
// doubles.
class DefInBlockageTest : public defInTest::SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    insts = {"u1"};
    editTech([](qnTech* t) {
      qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
    });
    setTechDBU(2000);
    defInTest::makeFlipFlopMaster();
  }

  // Runs each row's entries as one BLOCKAGES section.
  void check(const Row* rows, std::size_t n) {
    SectionFixture::check(
        rows, n, [](const std::string& entries) { return def("BLOCKAGES 1 ;\n" + entries + "\nEND BLOCKAGES\n"); },
        blockages);
  }
};

}  // namespace

TEST_F(DefInBlockageTest, LayerAndPlacementEntries) {
  const Row rows[] = {
      // Every shape one blockage, all with the entry's attributes; the
      // polygon compressed.
      {"- LAYER M1 + SPACING 5 RECT ( 0 0 ) ( 10 10 ) RECT ( 20 20 ) ( 30 30 ) "
       "POLYGON ( 0 0 ) ( 5 0 ) ( 10 0 ) ( 10 10 ) ;",
       "layer 0 1 0,0 0,20 20,20 20,0 sp 10 ew - pg 0 pd 0 owner -\n"
       "layer 0 1 0,0 20,0 20,20 sp 10 ew - pg 0 pd 0 owner -\n"
       "layer 0 1 40,40 40,60 60,60 60,40 sp 10 ew - pg 0 pd 0 owner -\n",
       ""},
      {"- LAYER M2 + SLOTS RECT ( 0 0 ) ( 1 1 ) ;", "layer 5 3 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 0 owner -\n", ""},
      {"- LAYER M2 + FILLS RECT ( 0 0 ) ( 1 1 ) ;", "layer 4 3 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 0 owner -\n", ""},
      {"- LAYER M1 + DESIGNRULEWIDTH 3 + EXCEPTPGNET RECT ( 0 0 ) ( 1 1 ) ;",
       "layer 0 1 0,0 0,2 2,2 2,0 sp - ew 6 pg 1 pd 0 owner -\n", ""},
      {"- PLACEMENT + SOFT RECT ( 0 0 ) ( 1 1 ) ;", "area 2 0,0 0,2 2,2 2,0 soft 1 density 0 pd 0 owner -\n", ""},
      {"- PLACEMENT + PARTIAL 0.5 RECT ( 0 0 ) ( 1 1 ) ;", "area 2 0,0 0,2 2,2 2,0 soft 0 density 50 pd 0 owner -\n",
       ""},
      {"- PLACEMENT + PARTIAL 40 RECT ( 0 0 ) ( 1 1 ) ;", "area 2 0,0 0,2 2,2 2,0 soft 0 density 40 pd 0 owner -\n", ""},
      // A zero-width rectangle makes nothing; the others are made.
      {"- LAYER M1 RECT ( 0 0 ) ( 0 10 ) RECT ( 0 0 ) ( 5 5 ) ;",
       "layer 0 1 0,0 0,10 10,10 10,0 sp - ew - pg 0 pd 0 owner -\n", "50010"},
      // Corners kept as written.
      {"- PLACEMENT RECT ( 10 10 ) ( 0 0 ) ;", "area 2 20,20 20,0 0,0 0,20 soft 0 density 0 pd 0 owner -\n", ""},
      {"- LAYER M1 + COMPONENT u1 RECT ( 0 0 ) ( 1 1 ) ;", "layer 0 1 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 0 owner u1\n",
       ""},
      {"- LAYER M1 + COMPONENT u9 RECT ( 0 0 ) ( 1 1 ) ;", "", "50026"},
      {"- LAYER M9 RECT ( 0 0 ) ( 1 1 ) ;", "", "50024"},
      {"- LAYER M1 + PUSHDOWN RECT ( 0 0 ) ( 1 1 ) ;", "layer 0 1 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 1 owner -\n", ""},
      {"- PLACEMENT + COMPONENT u1 + PUSHDOWN RECT ( 0 0 ) ( 1 1 ) ;",
       "area 2 0,0 0,2 2,2 2,0 soft 0 density 0 pd 0 owner u1\n", "50170"},
      // A placement polygon blocks placement with the entry's attributes.
  };
  check(rows, std::size(rows));
  EXPECT_NE(allPrinted.find("Blockage PUSHDOWN property is incompatible with COMPONENT property, will be ignored."),
            std::string::npos);
}

TEST_F(DefInBlockageTest, NewerAttributesNeedDataModel4) {
  options.dataModel = 3;
  const Row rows[] = {
      // One warning per attribute and entry, however many shapes.
      {"- PLACEMENT + SOFT RECT ( 0 0 ) ( 1 1 ) RECT ( 2 2 ) ( 3 3 ) ;",
       "area 2 0,0 0,2 2,2 2,0 soft 0 density 0 pd 0 owner -\n"
       "area 2 4,4 4,6 6,6 6,4 soft 0 density 0 pd 0 owner -\n",
       "50119"},
      {"- PLACEMENT + PARTIAL 0.5 RECT ( 0 0 ) ( 1 1 ) RECT ( 2 2 ) ( 3 3 ) ;",
       "area 2 0,0 0,2 2,2 2,0 soft 0 density 0 pd 0 owner -\n"
       "area 2 4,4 4,6 6,6 6,4 soft 0 density 0 pd 0 owner -\n",
       "50119"},
      // DESIGNRULEWIDTH goes without a word.
      {"- LAYER M1 + EXCEPTPGNET + DESIGNRULEWIDTH 3 RECT ( 0 0 ) ( 1 1 ) ;",
       "layer 0 1 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 0 owner -\n", "50119"},
      {"- LAYER M1 + SPACING 1 RECT ( 0 0 ) ( 1 1 ) ;", "layer 0 1 0,0 0,2 2,2 2,0 sp 2 ew - pg 0 pd 0 owner -\n",
       ""},
  };
  check(rows, std::size(rows));
  for (const char* syntax : {"BLOCKAGE SOFT", "BLOCKAGE PARTIAL", "BLOCKAGE EXCEPTPGNET"})
    EXPECT_NE(allPrinted.find(std::string("The syntax ") + syntax + " is not supported in Quillon dataModel 3"),
              std::string::npos)
        << syntax;
}

// Entries the reader refuses in a file, handed over as the reader would.
TEST_F(DefInBlockageTest, EntriesBuiltByHand) {
  struct Row {
    const char* what;
    std::function<void(LefDefParser::defiBlockage&, LefDefParser::defiGeometries&)> build;
    const char* blockages;
  };
  const Row rows[] = {
      {"SLOTS and FILLS: FILLS wins",
       [](LefDefParser::defiBlockage& b, LefDefParser::defiGeometries&) {
         b.setLayer("M2");
         b.setSlots();
         b.setFills();
         b.addRect(0, 0, 1, 1);
       },
       "layer 4 3 0,0 0,2 2,2 2,0 sp - ew - pg 0 pd 0 owner -\n"},
      // A placement polygon blocks placement with the entry's attributes,
      // never a layer.
      {"a PLACEMENT polygon",
       [](LefDefParser::defiBlockage& b, LefDefParser::defiGeometries& g) {
         b.setPlacement();
         b.setSoft();
         b.setPartial(0.25);
         g.startList(0, 0);
         g.addToList(5, 0);
         g.addToList(10, 0);
         g.addToList(10, 10);
         b.addPolygon(&g);
       },
       "area 2 0,0 20,0 20,20 soft 1 density 25 pd 0 owner -\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string got;
    in.script = [&](defInTest::TestDefIn& self) {
      LefDefParser::defiBlockage b(nullptr);
      LefDefParser::defiGeometries g(nullptr);
      r.build(b, g);
      self.getDefInBlockage()->parse(&b);
      got = blockages(self.topBlock());
    };
    EXPECT_EQ(runText(def("")), 0u) << thrownText;
    EXPECT_EQ(got, r.blockages);
    EXPECT_EQ(printed(), "");
    purgeAll();
    std::filesystem::remove_all("mylib/top");
  }
}
