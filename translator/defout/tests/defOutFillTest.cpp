// FILLS and SLOTS: fill and OPC fill shapes per layer-purpose header, the
// 5.7 fill vias in the byte order of their statements, and what the filter
// leaves out.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// The casts wrap negative purpose numbers to the top of the unsigned range, so none of the three
// can meet the purpose 0 that the tests give ordinary shapes.
constexpr qnUInt4 kFill = static_cast<qnUInt4>(-2);
constexpr qnUInt4 kOPC = static_cast<qnUInt4>(-11);
constexpr qnUInt4 kSlot = static_cast<qnUInt4>(-3);

// Gives every test a technology with two metal layers around a cut layer and two via definitions,
// so a test body only has to place shapes and vias.
class DefOutFillTest : public DefOutFixture {
 public:
  // The base runs first because the layers go into its technology, and viaDefs() runs last because
  // the definitions take m1 and m2. V1 is not kept, since no test needs its pointer.
  void SetUp() override {
    DefOutFixture::SetUp();
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
    viaDefs();
  }
  // Custom via definitions a and b, their masters a square on M1 and M2.
  void viaDefs() {
    // The master cell and the definition share one name, so the a or b of an expected VIA
    // statement can be followed back to either.
    for (const char* name : {"a", "b"}) {
      design(name, "via", [](qnDesign*, qnBlock* b) {
        qnRect::create(b, 1, 0, qnBox(-10, -10, 10, 10));
        qnRect::create(b, 3, 0, qnBox(-10, -10, 10, 10));
      });
      qnCustomViaDef::create(tech, name, nm("mylib"), nm(name), nm("via"), m1, m2);
    }
  }
  // A via of the definition at (x, y), of the purpose.
  qnVia* via(qnBlock* b, const char* def, int x, int y, qnUInt4 purpose) {
    // The cast is unchecked. It holds because viaDefs() is what fills the technology with
    // definitions, and it makes custom ones; a standard definition added there would break it.
    const auto* d = static_cast<const qnCustomViaDef*>(qnViaDef::find(tech, def));
    qnVia* v = qnCustomVia::create(b, d, at(x, y));
    // The purpose is set after creation, since the create call takes none. It alone decides
    // whether the via counts as fill, OPC fill or ordinary wiring.
    v->setPurposeNum(purpose);
    return v;
  }

  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
};

const qnBox kBox(0, 0, 100, 100);
// A 200 by 200 square without its upper right quarter. Where polygons are not allowed it falls
// into three 100 by 100 rectangles.
const qnPointArray kL = pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});

// The count is the number of statements, one per header, and not the number of shapes. Each
// statement must bring its own " ;" and line end.
std::string fills(int count, const std::string& statements) {
  return "FILLS " + std::to_string(count) + " ;\n" + statements + "END FILLS\n\n";
}

}  // namespace

// Each row builds its own cell, exports it with the given version and writer, and compares the
// whole FILLS section, or checks that there is none.
TEST_F(DefOutFillTest, LayerStatementsPerHeaderThenViaStatementsInTheirTextOrder) {
  const struct {
    const char* what;
    LefDefVersionEnum version;
    bool use57;
    std::function<void(qnBlock*)> fill;
    std::string expected;  // empty: no FILLS section
  } rows[] = {
      {"no fill", cLefDefVersion58, true,
       [](qnBlock* b) {
         qnRect::create(b, 1, 0, kBox);
         // A path segment of the fill purpose makes no fill statement. With only a purpose 0
         // rectangle beside it, the section is left out altogether instead of being written with a
         // count of 0.
         qnPathSeg::create(b, 1, kFill, qnPoint(0, 0), qnPoint(100, 0), qnSegStyle());
       },
       ""},
      {"fill and OPC fill on one layer", cLefDefVersion57, true,
       [](qnBlock* b) {
         // Four shapes give two statements: the fill rectangle and polygon share the M1 header,
         // the OPC rectangle has its own, and the segment on M2 brings neither a header nor a
         // count.
         qnRect::create(b, 1, kFill, kBox);
         qnRect::create(b, 1, kOPC, kBox);
         qnPolygon::create(b, 1, kFill, kL);
         qnPathSeg::create(b, 3, kFill, qnPoint(0, 0), qnPoint(100, 0), qnSegStyle());
       },
       fills(2, "- LAYER M1\n  RECT ( 0 0 ) ( 100 100 )\n"
                "  POLYGON ( 0 0 ) ( 200 0 ) ( 200 100 ) ( 100 100 ) ( 100 200 ) ( 0 200 ) ;\n"
                "- LAYER M1 + OPC\n  RECT ( 0 0 ) ( 100 100 ) ;\n")},
      {"OPC fill, plain writer", cLefDefVersion57, false,
       [](qnBlock* b) { qnRect::create(b, 1, kOPC, kBox); }, fills(1, "- LAYER M1\n  RECT ( 0 0 ) ( 100 100 ) ;\n")},
      {"polygons as rectangles at 5.5", cLefDefVersion55, true,
       [](qnBlock* b) { qnPolygon::create(b, 1, kFill, kL); },
       fills(1,
             "- LAYER M1\n  RECT ( 0 0 ) ( 100 100 )\n  RECT ( 0 100 ) ( 100 200 )\n  RECT ( 100 0 ) ( 200 100 ) ;\n")},
      // A net with connections is wiring; a net without special wiring keeps
      // its fill.
      {"fill vias", cLefDefVersion58, true,
       [this](qnBlock* b) {
         // Created first but expected last: via statements are sorted by their text, so "a" comes
         // before "a + OPC" and that before "b". The two fill vias of a share one statement, which
         // makes four with the layer statement.
         via(b, "b", 50, 60, kFill);
         via(b, "a", 10, 20, kFill);
         via(b, "a", 30, 40, kFill);
         via(b, "a", 70, 80, kOPC);
         // A via of purpose 0 is no fill, so ( 90 90 ) must not turn up among the points of a.
         via(b, "a", 90, 90, 0);
         qnRect::create(b, 3, kFill, kBox)->addToNet(qnScalarNet::create(b, nm("n1")));
       },
       fills(4, "- LAYER M2\n  RECT ( 0 0 ) ( 100 100 ) ;\n"
                "- VIA a\n  ( 10 20 )\n  ( 30 40 ) ;\n"
                "- VIA a + OPC\n  ( 70 80 ) ;\n"
                "- VIA b\n  ( 50 60 ) ;\n")},
      {"fill vias, plain writer", cLefDefVersion58, false,
       [this](qnBlock* b) {
         // The plain writer leaves the fill via out and does not count it, so the rectangle is the
         // only statement.
         via(b, "a", 10, 20, kFill);
         qnRect::create(b, 3, kFill, kBox);
       },
       fills(1, "- LAYER M2\n  RECT ( 0 0 ) ( 100 100 ) ;\n")},
  };
  // Numbers the cells top1, top2 and so on, which keeps the shapes of one row out of the export of
  // the next.
  int cell = 0;
  for (const auto& r : rows) {
    const std::string name = "top" + std::to_string(++cell);
    design(name.c_str(), "layout", [&](qnDesign*, qnBlock* b) { r.fill(b); });
    resetOptions(r.version);
    // Set after resetOptions(), so that the reset cannot undo the choice of cell.
    options.cellName = nm(name.c_str());
    const std::string text = exportText(r.use57);
    // For these rows the word must be missing from the whole file, not just from the start of a
    // section.
    if (r.expected.empty()) {
      EXPECT_EQ(text.find("FILLS"), std::string::npos) << r.what;
    } else {
      EXPECT_EQ(exportSection("FILLS", r.use57), r.expected) << r.what;
      expectReadsBack(r.what);
    }
    // Silence is part of the result: skipped segments, and vias that the plain writer leaves out,
    // cause no message.
    EXPECT_EQ(printed(), "") << r.what;
  }
}

// Two fill shapes drop out for different reasons, the via because its net has a connection and the
// rectangle because its layer is unknown. Only the second is reported.
TEST_F(DefOutFillTest, ViaNetsWithConnectionsAndMissingLayersLeaveOut) {
  design("INV", "abstract", [](qnDesign* d, qnBlock* b) {
    d->setCellType(qncCoreCellType);
    qnScalarTerm::create(qnScalarNet::create(b, nm("a")), nm("A"), qncInputTermType);
  });
  top([this](qnDesign*, qnBlock* b) {
    qnNet* n = qnScalarNet::create(b, nm("n1"));
    qnInst* i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(0, 0, qncR0), nullptr,
                                     qncInheritFromTopBlock, qncPlacedPlacementStatus);
    // This terminal is what makes n1 a net with connections; without it the via would stay in
    // FILLS.
    qnInstTerm::create(n, i, nm("A"));
    via(b, "a", 10, 20, kFill);
    // Takes the first via of the block, which is the right one only as long as the block holds a
    // single via.
    qnIter<qnVia> vias(b->getVias());
    vias.getNext()->addToNet(n);
    // Layer 9 is not in the technology made by SetUp().
    qnRect::create(b, 9, kFill, kBox);
  });
  EXPECT_EQ(exportText().find("FILLS"), std::string::npos);
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50024): The layer 9 was not found. The geometry was ignored. Verify that the technology "
            "data contains the correct layer definitions.\n");
}

TEST_F(DefOutFillTest, SlotsCountOnlyTheHeadersWhoseShapesAreWritten) {
  top([](qnDesign*, qnBlock* b) {
    qnRect::create(b, 1, kSlot, kBox);
    qnPolygon::create(b, 1, kSlot, kL);
    // The only slot shape on M2 is a segment, which is not written. A header counted before its
    // shapes are looked at would give SLOTS 2 and an empty M2 statement.
    qnPathSeg::create(b, 3, kSlot, qnPoint(0, 0), qnPoint(100, 0), qnSegStyle());
    // Same layer and box as the slot, so only the purpose keeps it out of SLOTS.
    qnRect::create(b, 1, kFill, kBox);
  });
  resetOptions(cLefDefVersion58);
  EXPECT_EQ(exportSection("SLOTS"),
            "SLOTS 1 ;\n- LAYER M1\n  RECT ( 0 0 ) ( 100 100 )\n"
            "  POLYGON ( 0 0 ) ( 200 0 ) ( 200 100 ) ( 100 100 ) ( 100 200 ) ( 0 200 ) ;\nEND SLOTS\n\n");
  expectReadsBack("slots");
  EXPECT_EQ(printed(), "");
}

// Every construct of the blockage, fill, slot and scan chain writers in one
// design reads back in every version.
TEST_F(DefOutFillTest, EveryConstructReadsBackInEveryVersion) {
  // The cell needs both scan pins, because the chain below refers to instance terminals named SI
  // and SO.
  design("FF", "abstract", [](qnDesign* d, qnBlock* b) {
    d->setCellType(qncCoreCellType);
    qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
    qnScalarTerm::create(qnScalarNet::create(b, nm("si")), nm("SI"), qncInputTermType);
    qnScalarTerm::create(qnScalarNet::create(b, nm("so")), nm("SO"), qncOutputTermType);
  });
  top([this](qnDesign*, qnBlock* b) {
    qnInst* insts[3];
    qnScanChainSet* sets[2] = {};
    qnScanChain* chain = qnScanChain::create(b, "c1", nullptr, nullptr, "p1", 4);
    sets[0] = qnScanChainSet::create(chain, qncFloatingScanChainSetType);
    sets[1] = qnScanChainSet::create(chain, qncOrderedScanChainSetType);
    for (int i = 0; i < 3; ++i) {
      const std::string name = "f" + std::to_string(i);
      insts[i] = qnScalarInst::create(b, nm("mylib"), nm("FF"), nm("abstract"), nm(name.c_str()), at(0, 0, qncR0),
                                      nullptr, qncInheritFromTopBlock, qncPlacedPlacementStatus);
      auto term = [&](const char* t) {
        // Every pin gets a net of its own, named from instance and pin, such as f0SI and f0SO.
        return qnInstTerm::create(qnScalarNet::create(b, nm((name + t).c_str())), insts[i], nm(t));
      };
      // f0 goes into the floating set, f1 and f2 into the ordered one, so both kinds are written.
      qnScanChainInst::create(sets[i == 0 ? 0 : 1], term("SI"), term("SO"))->setSeqBitLength(2);
    }
    // Finds terminals that the loop created, so it has to come after the loop.
    chain->setStartObject(qnInstTerm::find(insts[0], nm("SI")));
    chain->setStopObject(qnInstTerm::find(insts[2], nm("SO")));
    // Before 5.8 DEF takes one of owner, fills, slots, pushdown and
    // EXCEPTPGNET per statement, and one of owner, pushdown, SOFT and
    // PARTIAL.
    const qnPointArray square = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    qnLayerBlockage::create(b, qncFillBlockageType, 1, kL);
    qnLayerBlockage::create(b, qncRoutingBlockageType, 1, square, insts[0]);
    qnLayerBlockage::create(b, qncRoutingBlockageType, 3, square)->setPushedDown(true);
    qnLayerBlockage::create(b, qncRoutingBlockageType, 3, square)->setAllowPGNet(true);
    qnLayerBlockage::create(b, qncSlotBlockageType, 3, square)->setSpacing(5);
    qnLayerBlockage::create(b, qncRoutingBlockageType, 3, kL)->setEffectiveWidth(7);
    qnAreaBlockage::create(b, kL)->setSoft(true);
    qnAreaBlockage::create(b, kL)->setDensity(40);
    qnAreaBlockage::create(b, square, insts[1]);
    qnAreaBlockage::create(b, square)->setPushedDown(true);
    // Fill and slots each get a rectangle and a polygon, so both shape forms are read back in both
    // sections.
    qnRect::create(b, 1, kFill, kBox);
    qnPolygon::create(b, 3, kOPC, kL);
    qnRect::create(b, 1, kSlot, kBox);
    qnPolygon::create(b, 3, kSlot, kL);
    via(b, "a", 10, 20, kFill);
    via(b, "b", 10, 20, kOPC);
  });
  for (LefDefVersionEnum v : kVersions) {
    for (bool use57 : {false, true}) {
      resetOptions(v);
      const std::string text = exportText(use57);
      // The line break before the name and the blank after it match only a section's opening line,
      // not its END line or a "+ FILLS" inside a blockage.
      for (const char* section : {"BLOCKAGES", "FILLS", "SLOTS", "SCANCHAINS"})
        EXPECT_NE(text.find(std::string("\n") + section + " "), std::string::npos) << section << " " << v;
      expectReadsBack(std::to_string(v) + (use57 ? " 5.7 writer" : " plain writer"));
    }
  }
  EXPECT_EQ(printed(), "");
}

// Fill of a net that SPECIALNETS writes goes with that entry; but special
// wiring has no polygons before 5.6, so FILLS keeps those.
TEST_F(DefOutFillTest, FillOfANetWithSpecialWiringIsWrittenWithThatNet) {
  top([this](qnDesign*, qnBlock* b) {
    qnNet* n1 = qnScalarNet::create(b, nm("n1"));
    // The purpose 0 rectangle gives n1 special wiring and so pulls its fill out of FILLS. n2 has
    // nothing but fill and stays there.
    qnRect::create(b, 1, 0, qnBox(0, 0, 100, 100))->addToNet(n1);
    qnRect::create(b, 1, kFill, qnBox(200, 0, 300, 100))->addToNet(n1);
    qnPolygon::create(b, 1, kFill, kL)->addToNet(n1);
    via(b, "a", 10, 20, kFill)->addToNet(n1);
    qnNet* n2 = qnScalarNet::create(b, nm("n2"));
    qnRect::create(b, 3, kFill, kBox)->addToNet(n2);
    via(b, "b", 5, 5, kFill)->addToNet(n2);
  });
  resetOptions(cLefDefVersion58);
  // At 5.8 nothing of n1 is left here, neither its rectangle, its polygon nor its via; the two
  // statements are those of n2.
  EXPECT_EQ(exportSection("FILLS"), fills(2, "- LAYER M2\n  RECT ( 0 0 ) ( 100 100 ) ;\n- VIA b\n  ( 5 5 ) ;\n"));
  EXPECT_NE(exportSection("SPECIALNETS").find("+ SHAPE FILLWIRE"), std::string::npos);
  expectReadsBack("5.8");
  resetOptions(cLefDefVersion55);
  // At 5.5 the polygon of n1 returns as three rectangles, while its plain rectangle from ( 200 0 )
  // stays with the net. Via b is gone because this version has no fill via statements.
  EXPECT_EQ(exportSection("FILLS"),
            fills(2,
                  "- LAYER M1\n  RECT ( 0 0 ) ( 100 100 )\n  RECT ( 0 100 ) ( 100 200 )\n  RECT ( 100 0 ) ( 200 100 ) ;\n"
                  "- LAYER M2\n  RECT ( 0 0 ) ( 100 100 ) ;\n"));
  EXPECT_NE(exportSection("SPECIALNETS").find("+ SHAPE FILLWIRE"), std::string::npos);
  expectReadsBack("5.5");
  EXPECT_EQ(printed(), "");
}
