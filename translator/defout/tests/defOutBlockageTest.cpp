// BLOCKAGES statements: blockages of equal attributes merged into one
// statement, the attributes per version and writer class, shapes as
// rectangles or polygons, and a head that counts the statements.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// The layers carry the numbers 1 and 3, which is how the tests refer to M1 and M2. The inverter
// supplies the INV master that instance() places.
class DefOutBlockageTest : public DefOutFixture {
 public:
  void SetUp() override {
    DefOutFixture::SetUp();
    qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
    inverter();
  }
};

// The first two outlines are plain rectangles that do not touch, so a merged statement shows two
// separate RECT lines. The L has six corners and cannot be written as one RECT.
const qnPointArray kSquare = pts({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
const qnPointArray kRight = pts({{300, 0}, {400, 0}, {400, 200}, {300, 200}});
const qnPointArray kL = pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});

// The default type is routing, which adds no keyword to the LAYER statement; fill and slot
// blockages show up as FILLS and SLOTS.
qnLayerBlockage* layerBlockage(qnBlock* b, unsigned layer, const qnPointArray& points,
                               qnBlockageTypeEnum type = qncRoutingBlockageType, qnInst* owner = nullptr) {
  return qnLayerBlockage::create(b, type, layer, points, owner);
}

// The outline is the same in each case, so placement blockages made here differ only in density
// and softness. With the defaults the statement is a bare PLACEMENT.
qnAreaBlockage* placement(qnBlock* b, float density = 0, bool soft = false) {
  qnAreaBlockage* a = qnAreaBlockage::create(b, kSquare);
  a->setDensity(density);
  a->setSoft(soft);
  return a;
}

qnInst* instance(qnBlock* b, const char* name) {
  return qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm(name), at(0, 0, qncR0), nullptr,
                              qncInheritFromTopBlock, qncPlacedPlacementStatus);
}

// Adds the last " ;" itself. The expected text must therefore leave it off the final statement and
// put " ;\n" between statements.
std::string section(int count, const std::string& statements) {
  return "BLOCKAGES " + std::to_string(count) + " ;\n" + statements + " ;\nEND BLOCKAGES\n\n";
}

const std::string kSquareRect = "\n  RECT ( 0 0 ) ( 100 100 )";
const std::string kRightRect = "\n  RECT ( 300 0 ) ( 400 200 )";

}  // namespace

// The rows share one block and differ in content, version and writer class. For each one the
// section text must match, the output must read back and no message may be printed.
TEST_F(DefOutBlockageTest, EqualAttributesShareAStatementAndTheHeadCountsStatements) {
  const struct {
    const char* what;
    LefDefVersionEnum version;
    bool use57;
    std::function<void(qnBlock*)> fill;
    std::string expected;
  } rows[] = {
      {"two equal layer blockages", cLefDefVersion58, true,
       [](qnBlock* b) {
         layerBlockage(b, 1, kSquare);
         layerBlockage(b, 1, kRight);
       },
       section(1, "- LAYER M1" + kSquareRect + kRightRect)},
      {"a layer and a placement blockage", cLefDefVersion58, true,
       [](qnBlock* b) {
         // The placement blockage is created first but expected last: layer statements come before
         // placement statements whatever the order of creation.
         placement(b);
         layerBlockage(b, 1, kRight);
       },
       section(2, "- LAYER M1" + kRightRect + " ;\n- PLACEMENT" + kSquareRect)},
      {"owner, fills, slots and pushdown", cLefDefVersion58, true,
       [](qnBlock* b) {
         // The instance i1 is created as the owner of the fill blockage and then found by name for
         // the area blockage, so both statements name the same component.
         qnLayerBlockage* fills = layerBlockage(b, 1, kSquare, qncFillBlockageType, instance(b, "i1"));
         fills->setPushedDown(true);
         layerBlockage(b, 3, kSquare, qncSlotBlockageType);
         qnAreaBlockage* owned = qnAreaBlockage::create(b, kRight, qnScalarInst::find(b, nm("i1")));
         owned->setPushedDown(true);
       },
       section(3, "- LAYER M1 + COMPONENT i1 + FILLS + PUSHDOWN" + kSquareRect + " ;\n- LAYER M2 + SLOTS" +
                      kSquareRect + " ;\n- PLACEMENT + COMPONENT i1 + PUSHDOWN" + kRightRect)},
      // 5.5 has no SPACING: not written, not recorded, so each starts anew.
      {"spacing at 5.5", cLefDefVersion55, true,
       [](qnBlock* b) {
         layerBlockage(b, 1, kSquare)->setSpacing(50);
         layerBlockage(b, 1, kRight)->setSpacing(50);
       },
       section(2, "- LAYER M1" + kSquareRect + " ;\n- LAYER M1" + kRightRect)},
      {"spacing at 5.6", cLefDefVersion56, true,
       [](qnBlock* b) {
         // The first two agree on a spacing of 50 and share a statement. The third has an
         // effective width of 80 and no spacing, so three blockages make two statements.
         layerBlockage(b, 1, kSquare)->setSpacing(50);
         layerBlockage(b, 1, kRight)->setSpacing(50);
         layerBlockage(b, 1, kRight)->setEffectiveWidth(80);
       },
       section(2, "- LAYER M1 + SPACING 50" + kSquareRect + kRightRect + " ;\n- LAYER M1 + DESIGNRULEWIDTH 80" +
                      kRightRect)},
      {"5.7 attributes", cLefDefVersion57, true,
       [](qnBlock* b) {
         // Five blockages make five statements. The soft one has a density of 60 but writes SOFT
         // without PARTIAL; the next writes the density with two decimals. Going from 0.5 back to
         // 0 also starts a new statement, or the last square would read as partial.
         layerBlockage(b, 1, kSquare)->setAllowPGNet(true);
         placement(b, 60, true);
         placement(b, 60);
         placement(b, 0.5f);
         placement(b, 0);
       },
       section(5, "- LAYER M1 + EXCEPTPGNET" + kSquareRect + " ;\n- PLACEMENT + SOFT" + kSquareRect +
                      " ;\n- PLACEMENT + PARTIAL 60.00" + kSquareRect + " ;\n- PLACEMENT + PARTIAL 0.50" +
                      kSquareRect + " ;\n- PLACEMENT" + kSquareRect)},
      // The plain writer knows none of them: what it does not write does not
      // keep blockages apart.
      {"5.7 attributes, plain writer", cLefDefVersion57, false,
       [](qnBlock* b) {
         // The soft and the partial blockage end up in one PLACEMENT statement with two equal
         // rectangles, so the head counts 2 for three blockages.
         layerBlockage(b, 1, kSquare)->setAllowPGNet(true);
         placement(b, 60, true);
         placement(b, 60);
       },
       section(2, "- LAYER M1" + kSquareRect + " ;\n- PLACEMENT" + kSquareRect + kSquareRect)},
      // A soft blockage records no density: the next soft one starts anew
      // unless its density is the one last recorded.
      {"two soft placement blockages", cLefDefVersion58, true,
       [](qnBlock* b) {
         placement(b, 0, true);
         placement(b, 0, true);
       },
       section(2, "- PLACEMENT + SOFT" + kSquareRect + " ;\n- PLACEMENT + SOFT" + kSquareRect)},
      {"L shapes at 5.6", cLefDefVersion56, true,
       [](qnBlock* b) {
         // From 5.6 a layer blockage keeps its outline as a POLYGON, but a placement blockage is
         // still cut into rectangles. The L gives three squares of 100 by 100.
         layerBlockage(b, 1, kL);
         qnAreaBlockage::create(b, kL);
       },
       section(2,
               "- LAYER M1\n  POLYGON ( 0 0 ) ( 200 0 ) ( 200 100 ) ( 100 100 ) ( 100 200 ) ( 0 200 ) ;\n"
               "- PLACEMENT\n  RECT ( 0 0 ) ( 100 100 )\n  RECT ( 0 100 ) ( 100 200 )\n  RECT ( 100 0 ) ( 200 100 )")},
      {"L shapes at 5.5", cLefDefVersion55, true,
       [](qnBlock* b) {
         // The same shapes at 5.5, where the layer blockage is cut into the same three rectangles
         // as the placement blockage.
         layerBlockage(b, 1, kL);
         qnAreaBlockage::create(b, kL);
       },
       section(2,
               "- LAYER M1\n  RECT ( 0 0 ) ( 100 100 )\n  RECT ( 0 100 ) ( 100 200 )\n  RECT ( 100 0 ) ( 200 100 ) ;\n"
               "- PLACEMENT\n  RECT ( 0 0 ) ( 100 100 )\n  RECT ( 0 100 ) ( 100 200 )\n  RECT ( 100 0 ) ( 200 100 )")},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The block lives on from row to row, so the blockages of the previous row are removed
      // first; otherwise they would be merged into this row's statements or counted with them. The
      // instance i1 goes after the blockages that may name it as owner.
      qnIter<qnBlockage> old(b->getBlockages());
      while (qnBlockage* blockage = old.getNext()) blockage->destroy();
      if (qnInst* i1 = qnScalarInst::find(b, nm("i1"))) i1->destroy();
      r.fill(b);
    });
    resetOptions(r.version);
    EXPECT_EQ(exportSection("BLOCKAGES", r.use57), r.expected) << r.what;
    expectReadsBack(r.what);
    // None of the rows may cause a warning, not even those whose attributes the version or the
    // writer leaves out.
    EXPECT_EQ(printed(), "") << r.what;
  }
}

TEST_F(DefOutBlockageTest, HalosAloneWriteNoSectionAndAMissingLayerNoStatement) {
  // An instance with a halo and no blockage: the section must be absent altogether, not present
  // with a count of 0.
  top([](qnDesign*, qnBlock* b) { qnAreaHalo::create(instance(b, "i1"), 10, 10, 10, 10); });
  EXPECT_EQ(exportText().find("BLOCKAGES"), std::string::npos);

  // Layer 9 is not in the technology: one warning, left out of the count.
  top([](qnDesign*, qnBlock* b) {
    // Two blockages are made but the head must say 1, so the count has to apply the same layer
    // test as the writing does.
    layerBlockage(b, 9, kSquare);
    layerBlockage(b, 1, kRight);
  });
  EXPECT_EQ(exportSection("BLOCKAGES"), section(1, "- LAYER M1" + kRightRect));
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50024): The layer 9 was not found. The geometry was ignored. Verify that the technology "
            "data contains the correct layer definitions.\n");
}
