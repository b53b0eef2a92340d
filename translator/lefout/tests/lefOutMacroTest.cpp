// MACRO blocks: CLASS by cell type and version, box and placement
// statements, FOREIGN from a layout view, obstructions, density and the
// standard vias a macro places.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;

namespace {

// Exports small designs to LEF through a shared fixture and compares the MACRO text and the
// printed messages with literal expectations. renew() puts a new technology in place, design()
// fills a cell view, options select version and cells, and exportText() runs the writer. After
// that macroBlock() or lines() cuts out the part under test and printed() gives the messages. The
// tests with rows call renew() for each row, because the technology and its via pointers belong to
// one row. Coordinates are stored at 100 units per micron, so 250 units appear as 2.5.
constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3;

// renew() creates no layer with this number. Messages are compared as a whole, so the text has to
// match to the last character, and it is expected once even in the row where two blockages lie on
// layer 99.
const char* const kNoLayer99 =
    "WARNING: (QNLEFDEF-50024): The layer 99 was not found. The geometry was ignored. Verify that the technology "
    "data contains the correct layer definitions.\n";

// A technology of 100 units per micron with M1, V1, M2 and the standard via
// definition VIA12; designs of the library's "abstract" view.
class LefOutMacroTest : public LefOutFixture {
 public:
  void SetUp() override {
    LefOutFixture::SetUp();
    renew();
  }
  // Replaces tech, viaParams and via12, so pointers taken from the earlier technology must not be
  // used afterwards. The library's views and the options stay: a version set before a loop holds
  // for all its rows, while a list such as cellNames has to be emptied by the test itself.
  void renew() {
    newTech();
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
    // Gives the technology's default constraint group a content. The via writers' DEFAULT tests
    // look for default rules, and with neither this group nor LEFDefaultRouteSpec the export would
    // end at the via rule of VIA12.
    lefDefTest::addInt(tech->getDefaultConstraintGroup(), kM1, qncMinWidth, 10);
    // Starts from fresh parameters, so nothing set for an earlier technology remains. Rows and
    // columns are left at their defaults, which is why a test that sets two rows expects ROWCOL 2
    // 1.
    viaParams = qnViaParam();
    viaParams.setCutLayer(kV1);
    viaParams.setCutWidth(10);
    viaParams.setCutHeight(10);
    via12 = qnStdViaDef::create(tech, "VIA12", m1, m2, viaParams);
  }
  // The statements of the block (one step in) that start with the word,
  // without their indentation.
  static std::string lines(const std::string& block, const std::string& word) {
    std::string found;
    // A match starts at the newline before the statement, so the word is at + 3, and the length
    // runs through the closing newline. For "\n  SITE core ;\n" with at = 0 the next newline is at
    // 14, and 14 - 0 - 2 = 12 characters are taken. Stepping on by one keeps that closing newline
    // available as the start of the next match. Lines indented deeper do not match, as a space
    // follows the first two.
    for (std::size_t at = 0; (at = block.find("\n  " + word, at)) != std::string::npos; ++at)
      found += block.substr(at + 3, block.find('\n', at + 1) - at - 2);
    return found;
  }

  // Defaults for the vias of a test: one cut of 10 by 10 units on V1, written as CUTSIZE 0.1 0.1.
  // Tests copy them and change the copy, so that via12 and the variations start from the same
  // values.
  qnViaParam viaParams;
  // Belongs to the technology, not to the fixture: renew() overwrites the pointer without
  // destroying anything.
  qnStdViaDef* via12 = nullptr;
};

}  // namespace

// Each row builds cell C with one cell type and up to two properties and compares the CLASS line.
// Rows in pairs pin the version at which a word appears: type 4 gives COVER at 5.4 and COVER BUMP
// at 5.5, type 11 gives BLOCK at 5.5 and BLOCK SOFT at 5.6. An unsuitable property value falls
// back, as TOPLEFT in CLASS for type 8 gives CORE SPACER.
TEST_F(LefOutMacroTest, ClassByCellTypeVersionAndProperties) {
  const std::string wrongClass =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : CLASS. The property type specified in tech is incorrect. The "
      "type must be : qncStringPropType instead of : qncIntPropType. Correct the property type in the database.\n";
  const std::string wrongCorner =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : CORNER. The property type specified in tech is incorrect. The "
      "type must be : qncStringPropType instead of : qncIntPropType. Correct the property type in the database.\n";
  // classText / corner: null for no property, "#" for an integer property.
  const struct {
    // The number is cast to qnCellTypeEnum below, so a change in the order of that enumeration
    // shifts the meaning of the rows.
    int type;
    LefDefVersionEnum version;
    const char* classText;
    const char* corner;
    const char* line;
    // Rows that leave this out expect silence: the initializer makes it empty, and the comparison
    // with printed() is exact.
    std::string messages = "";
  } rows[] = {
      {0, cLefDefVersion58, "X", nullptr, ""},
      {1, cLefDefVersion53, nullptr, nullptr, "CLASS BLOCK ;\n"},
      {2, cLefDefVersion56, nullptr, nullptr, "CLASS RING ;\n"},
      {3, cLefDefVersion56, nullptr, nullptr, "CLASS COVER ;\n"},
      {4, cLefDefVersion54, nullptr, nullptr, "CLASS COVER ;\n"},
      {4, cLefDefVersion55, nullptr, nullptr, "CLASS COVER BUMP ;\n"},
      {5, cLefDefVersion56, "INOUT", nullptr, "CLASS PAD INOUT ;\n"},
      {5, cLefDefVersion56, "", nullptr, "CLASS PAD ;\n"},
      {6, cLefDefVersion53, nullptr, nullptr, "CLASS PAD ;\n"},
      {6, cLefDefVersion54, nullptr, nullptr, "CLASS PAD SPACER ;\n"},
      {7, cLefDefVersion56, "TIEHIGH", nullptr, "CLASS CORE TIEHIGH ;\n"},
      {7, cLefDefVersion56, "#", nullptr, "CLASS CORE ;\n", wrongClass},
      {8, cLefDefVersion53, "POST", nullptr, "CLASS CORE ;\n"},
      {8, cLefDefVersion55, "POST", nullptr, "CLASS ENDCAP POST ;\n"},
      {8, cLefDefVersion58, "PRE", nullptr, "CLASS ENDCAP PRE ;\n"},
      {8, cLefDefVersion55, "TOPLEFT", nullptr, "CLASS CORE SPACER ;\n"},
      {8, cLefDefVersion55, nullptr, nullptr, "CLASS CORE SPACER ;\n"},
      {9, cLefDefVersion53, nullptr, nullptr, "CLASS CORE ;\n"},
      {9, cLefDefVersion54, nullptr, nullptr, "CLASS CORE ANTENNACELL ;\n"},
      {10, cLefDefVersion56, nullptr, "BOTTOMRIGHT", "CLASS ENDCAP BOTTOMRIGHT ;\n"},
      // ENDCAP without a corner word would not read back: no CLASS.
      {10, cLefDefVersion56, nullptr, nullptr, ""},
      {10, cLefDefVersion56, nullptr, "#", "", wrongCorner},
      {10, cLefDefVersion58, nullptr, "", ""},
      {11, cLefDefVersion55, nullptr, nullptr, "CLASS BLOCK ;\n"},
      {11, cLefDefVersion56, nullptr, nullptr, "CLASS BLOCK SOFT ;\n"},
      {12, cLefDefVersion56, nullptr, nullptr, ""},
      {13, cLefDefVersion54, nullptr, nullptr, "CLASS BLOCK ;\n"},
      {13, cLefDefVersion55, nullptr, nullptr, "CLASS BLOCK BLACKBOX ;\n"},
      {14, cLefDefVersion54, nullptr, nullptr, "CLASS PAD ;\n"},
      {14, cLefDefVersion55, nullptr, nullptr, "CLASS PAD AREAIO ;\n"},
      {15, cLefDefVersion55, nullptr, "TOPLEFT", "CLASS ENDCAP TOPLEFT ;\n"},
      {15, cLefDefVersion54, nullptr, nullptr, ""},
      {15, cLefDefVersion56, nullptr, "TOPLEFT", "CLASS CORE WELLTAP ;\n"},
  };
  for (const auto& r : rows) {
    renew();
    design("C", "abstract", [&](qnDesign* d, qnBlock*) {
      d->setCellType(qnCellType(qnCellTypeEnum(r.type)));
      const std::pair<const char*, const char*> props[] = {{"CLASS", r.classText}, {"CORNER", r.corner}};
      for (const auto& [name, value] : props) {
        // A null pointer means that the property does not exist, which differs from a property
        // with an empty text: the latter is created.
        if (!value) continue;
        // The marker creates an integer property under a name for which the writer wants a string.
        // The writer then warns and goes on as if the property were absent: type 7 still gets
        // CLASS CORE, while type 10 loses its line because it cannot do without a corner.
        if (std::string(value) == "#")
          qnIntProp::create(d, name, 1);
        else
          qnStringProp::create(d, name, value);
      }
    });
    options.version = r.version;
    const std::string what = std::to_string(r.type) + " at " + LefDefVersion::names[r.version];
    EXPECT_EQ(lines(macroBlock(exportText(), "C"), "CLASS"), r.line) << what;
    EXPECT_EQ(printed(), r.messages) << what;
    expectReadsBack(what);
  }
}

// Compares the whole block from MACRO C to END C, so a statement too many fails a row just as a
// missing one does. The box comes from the snap boundary, else from the PR boundary, else from the
// figures. ORIGIN is the negated lower left corner of the box and FOREIGN the corner itself.
TEST_F(LefOutMacroTest, BoxAndPlacementStatements) {
  using Fill = std::function<void(qnDesign*, qnBlock*)>;
  // Declared outside the rows because the SITE row captures it by reference. An entry without a
  // transform writes the name alone; 50 units with R0 become 0.5 0 N, and MX becomes FS.
  qnSitePattern sites;
  sites.append(qnSiteRef("core"));
  sites.append(qnSiteRef("core", qnTransform(50, 0, qncR0)));
  sites.append(qnSiteRef("io", qnTransform(0, 0, qncMX)));
  const struct {
    const char* what;
    Fill fill;
    const char* body;
  } rows[] = {
      {"the snap boundary before the PR boundary and the figures",
       [](qnDesign*, qnBlock* top) {
         // The box is 100 by 200 units from (10, 20), hence SIZE 1 BY 2 and ORIGIN -0.1 -0.2. The
         // larger PR boundary and rectangle are there to show that they do not widen it.
         qnSnapBoundary::create(top, rectOutline(10, 20, 110, 220));
         qnPRBoundary::create(top, rectOutline(0, 0, 500, 500));
         qnRect::create(top, kM1, 0, qnBox(-100, -100, 900, 900));
       },
       "  ORIGIN -0.1 -0.2 ;\n"
       "  FOREIGN C 0.1 0.2 ;\n"
       "  SIZE 1 BY 2 ;\n"
       // The PR boundary is no rectangle of the snap box: the overlap.
       "  OBS\n"
       "    LAYER OVERLAP ;\n"
       "      POLYGON  0 0  0 5  5 5  5 0 ;\n"
       "  END\n"},
      {"the PR boundary before the figures",
       [](qnDesign*, qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(10, 20, 110, 220));
         qnRect::create(top, kM1, 0, qnBox(-100, -100, 900, 900));
       },
       "  ORIGIN -0.1 -0.2 ;\n"
       "  FOREIGN C 0.1 0.2 ;\n"
       "  SIZE 1 BY 2 ;\n"},
      {"the figures' box at the origin: no negative zero",
       [](qnDesign*, qnBlock* top) { qnRect::create(top, kM1, 0, qnBox(0, 0, 250, 100)); },
       "  ORIGIN 0 0 ;\n"
       "  FOREIGN C 0 0 ;\n"
       "  SIZE 2.5 BY 1 ;\n"},
      {"a box of zero width: no ORIGIN, FOREIGN or SIZE",
       [](qnDesign*, qnBlock* top) { qnSnapBoundary::create(top, outline({{10, 20}, {10, 220}})); }, ""},
      {"no figures at all", [](qnDesign*, qnBlock*) {}, ""},
      {"EEQ naming another macro, SYMMETRY X Y R90",
       [](qnDesign*, qnBlock* top) {
         // B exists in the library in every row, so this names a macro of the same file. The row
         // further down sets the cell's own name instead and expects no EEQ.
         top->setEEQMaster("B");
         top->setSymmetry(qncR90Symmetry);
       },
       "  EEQ B ;\n"
       "  SYMMETRY X Y R90 ;\n"},
      {"EEQ naming the macro itself: none", [](qnDesign*, qnBlock* top) { top->setEEQMaster("C"); }, ""},
      {"SYMMETRY X", [](qnDesign*, qnBlock* top) { top->setSymmetry(qncXSymmetry); }, "  SYMMETRY X ;\n"},
      {"SYMMETRY Y", [](qnDesign*, qnBlock* top) { top->setSymmetry(qncYSymmetry); }, "  SYMMETRY Y ;\n"},
      {"SYMMETRY X Y", [](qnDesign*, qnBlock* top) { top->setSymmetry(qncXYSymmetry); }, "  SYMMETRY X Y ;\n"},
      {"SITE with and without origin and orientation",
       [&](qnDesign*, qnBlock* top) { top->setSitePattern(sites); },
       "  SITE core ;\n"
       "  SITE core 0.5 0 N ;\n"
       "  SITE io 0 0 FS ;\n"},
  };
  options.version = cLefDefVersion56;
  for (const auto& r : rows) {
    renew();
    design("B");
    design("C", "abstract", r.fill);
    EXPECT_EQ(macroBlock(exportText(), "C"), std::string("MACRO C\n") + r.body + "END C\n\n") << r.what;
    EXPECT_EQ(printed(), "") << r.what;
  }
  // A design without top block has nothing a MACRO could describe.
  renew();
  design("B");
  // Opened directly and not through design(), whose fill function is handed a top block. Saving
  // and closing at once leaves a view that exists in the library but has no block.
  qnDesign* bare = qnDesign::open(lib, nm("C"), nm("abstract"), 'w');
  bare->save();
  bare->close();
  EXPECT_EQ(macroBlock(exportText(), "C"), "(none)");
  // Looks at the text of the export just made, without running a second one: B must still be
  // written although C was passed over.
  EXPECT_NE(macroBlock(written(), "B"), "(none)");
  EXPECT_EQ(printed(), "");
  expectNothingHeld("a design without top block");
}

// With FOREIGNVIEW true, the instances in the cell's layout view supply the FOREIGN lines, one for
// each instance, with its offset negated: (100, 200) gives -1 -2 and (-50, 30) gives 0.5 -0.3. R0
// adds no orientation, MX adds FS. When the layout view cannot be used, an error is printed and
// the macro has no FOREIGN line.
TEST_F(LefOutMacroTest, ForeignFromTheLayoutView) {
  const auto abstract = [](bool foreignView) {
    return [foreignView](qnDesign* d, qnBlock* top) {
      // The property is created for false as well. Row C4 also has a layout view with instances,
      // so its default line shows that the value decides and not the presence of the view.
      qnBooleanProp::create(d, "FOREIGNVIEW", foreignView);
      qnRect::create(top, kM1, 0, qnBox(0, 0, 100, 100));
    };
  };
  const auto missing = [](const char* cell) {
    return std::string("ERROR: (QNLEFDEF-50105): MACRO ") + cell +
           ": The FOREIGN container view for this design was not found: . Check whether a layout view for this "
           "design exists.\n";
  };
  // A cell per row, the only one written: the views of a row stay in the
  // library.
  const struct {
    const char* what;
    const char* cell;
    bool foreignView;
    int layout;  // 0 none, 1 with two instances, 2 without top block
    const char* foreign;
    std::string messages = "";
  } rows[] = {
      {"two instances, one turned", "C1", true, 1, "FOREIGN SUBA -1 -2 ;\nFOREIGN SUBB 0.5 -0.3 FS ;\n"},
      {"no layout view", "C2", true, 0, "", missing("C2")},
      {"a layout view without top block", "C3", true, 2, "", missing("C3")},
      {"false: the default line", "C4", false, 1, "FOREIGN C4 0 0 ;\n"},
  };
  options.version = cLefDefVersion56;
  for (const auto& r : rows) {
    renew();
    design(r.cell, "abstract", abstract(r.foreignView));
    // The list outlives renew(), so it is emptied first; otherwise the cells of the earlier rows
    // would be exported again and add their messages to this row.
    options.cellNames.setNumElements(0);
    options.cellNames.append(nm(r.cell));
    if (r.layout == 1) {
      design(r.cell, "layout", [](qnDesign*, qnBlock* top) {
        qnScalarInst::create(top, nm("mylib"), nm("SUBA"), nm("layout"), nm("i1"), qnTransform(100, 200, qncR0));
        qnScalarInst::create(top, nm("mylib"), nm("SUBB"), nm("layout"), nm("i2"), qnTransform(-50, 30, qncMX));
      });
    } else if (r.layout == 2) {
      // A layout view that exists but has no top block counts as not found: the row expects the
      // same error as the one without the view.
      qnDesign* d = qnDesign::open(lib, nm(r.cell), nm("layout"), 'w');
      d->save();
      d->close();
    }
    EXPECT_EQ(lines(macroBlock(exportText(), r.cell), "FOREIGN"), r.foreign) << r.what;
    EXPECT_EQ(printed(), r.messages) << r.what;
    expectNothingHeld(r.what);
  }
  // A property of another type counts as absent.
  renew();
  options.cellNames.setNumElements(0);
  options.cellNames.append(nm("C5"));
  design("C5", "abstract", [](qnDesign* d, qnBlock* top) {
    // The value 1 could be taken for true, yet the type decides: the writer warns and uses the
    // default line with the cell's own name and the offset 0 0.
    qnIntProp::create(d, "FOREIGNVIEW", 1);
    qnRect::create(top, kM1, 0, qnBox(0, 0, 100, 100));
  });
  EXPECT_EQ(lines(macroBlock(exportText(), "C5"), "FOREIGN"), "FOREIGN C5 0 0 ;\n");
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50120): Invalid Type for : FOREIGNVIEW. The property type specified in tech is "
            "incorrect. The type must be : qncBooleanPropType instead of : qncIntPropType. Correct the property "
            "type in the database.\n");
}

// All rows have a PR boundary with a box of 100 by 100 units, so the lines up to SIZE are alike
// and just the remainder is compared. Routing blockages go to OBS, fill blockages to DENSITY, and
// placement blockages to neither.
TEST_F(LefOutMacroTest, ObstructionsAndDensity) {
  using Fill = std::function<void(qnBlock*)>;
  const auto blockage = [](qnBlock* top, qnBlockageType type, unsigned layer, const qnPointArray& outline,
                           float density = 0) {
    qnLayerBlockage* b = qnLayerBlockage::create(top, type, layer, outline);
    // Without a density argument the blockage keeps its density unset; a row therefore cannot ask
    // for an explicit density of 0 through this helper.
    if (density != 0) b->setDensity(density);
    return b;
  };
  const struct {
    const char* what;
    LefDefVersionEnum version;
    Fill fill;
    const char* body;
    std::string messages = "";
  } rows[] = {
      {"routing blockages through the geometry writer", cLefDefVersion56,
       [&](qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         blockage(top, qncRoutingBlockageType, kM1, rectOutline(0, 0, 50, 50));
         // Six corners make this a POLYGON, where the four-cornered outline before it is reduced
         // to a RECT. Both are on M1 and share one LAYER line.
         blockage(top, qncRoutingBlockageType, kM1, outline({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}}));
         blockage(top, qncRoutingBlockageType, kM2, rectOutline(10, 10, 20, 20));
         // A placement blockage is no obstruction.
         blockage(top, qncPlacementBlockageType, kM2, rectOutline(0, 0, 10, 10));
       },
       "  OBS\n"
       "    LAYER M1 ;\n"
       "      RECT 0 0 0.5 0.5 ;\n"
       "      POLYGON 0 0 0 0.2 0.1 0.2 0.1 0.1 0.2 0.1 0.2 0 ;\n"
       "    LAYER M2 ;\n"
       "      RECT 0.1 0.1 0.2 0.2 ;\n"
       "  END\n"},
      {"the PR boundary is the box in the boundary's order: no OBS", cLefDefVersion56,
       [&](qnBlock* top) {
         // No overlap polygon is expected when the outline equals the box point by point in the
         // order of rectOutline: lower left, upper left, upper right, lower right. The next row
         // lists the same corners the other way round and does get one.
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         blockage(top, qncPlacementBlockageType, kM2, rectOutline(0, 0, 10, 10));
       },
       ""},
      {"the same points in another order: only the overlap", cLefDefVersion56,
       [](qnBlock* top) { qnPRBoundary::create(top, outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}})); },
       "  OBS\n"
       "    LAYER OVERLAP ;\n"
       "      POLYGON  0 0  1 0  1 1  0 1 ;\n"
       "  END\n"},
      {"a PR boundary of 2 points is no overlap polygon", cLefDefVersion56,
       [](qnBlock* top) { qnPRBoundary::create(top, outline({{0, 0}, {100, 100}})); }, ""},
      {"DENSITY: a LAYER line where the layer changes", cLefDefVersion56,
       [&](qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         blockage(top, qncFillBlockageType, kM1, rectOutline(0, 0, 10, 10), 0.5f);
         // Densities are written with two decimals. The float nearest to 12.345 lies slightly
         // above it, so the result is 12.35, while 1.004 becomes 1.00.
         blockage(top, qncFillBlockageType, kM1, rectOutline(10, 0, 20, 10), 12.345f);
         blockage(top, qncFillBlockageType, kM2, rectOutline(0, 0, 100, 100), 30);
         // Back on M1 after M2: the rectangles keep their order of creation and are not gathered
         // by layer, so a second LAYER M1 line is expected.
         blockage(top, qncFillBlockageType, kM1, rectOutline(20, 0, 30, 10), 1.004f);
       },
       "  DENSITY\n"
       "    LAYER M1 ;\n"
       "      RECT 0 0 0.1 0.1 0.50 ;\n"
       "      RECT 0.1 0 0.2 0.1 12.35 ;\n"
       "    LAYER M2 ;\n"
       "      RECT 0 0 1 1 30.00 ;\n"
       "    LAYER M1 ;\n"
       "      RECT 0.2 0 0.3 0.1 1.00 ;\n"
       "  END\n"},
      {"no DENSITY before 5.6", cLefDefVersion55,
       [&](qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         blockage(top, qncFillBlockageType, kM1, rectOutline(0, 0, 10, 10), 0.5f);
       },
       ""},
      {"a density rectangle of a missing layer is left out", cLefDefVersion56,
       [&](qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         // The rectangle on the missing layer comes first, so the row also shows that the DENSITY
         // header and the LAYER line wait for the first rectangle that can be written.
         blockage(top, qncFillBlockageType, 99, rectOutline(0, 0, 10, 10), 0.5f);
         blockage(top, qncFillBlockageType, kM2, rectOutline(0, 0, 10, 10), 0.25f);
       },
       "  DENSITY\n"
       "    LAYER M2 ;\n"
       "      RECT 0 0 0.1 0.1 0.25 ;\n"
       "  END\n",
       kNoLayer99},
      {"only rectangles of a missing layer: no DENSITY, which would need one", cLefDefVersion56,
       [&](qnBlock* top) {
         qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
         blockage(top, qncFillBlockageType, 99, rectOutline(0, 0, 10, 10), 0.5f);
         blockage(top, qncFillBlockageType, 99, rectOutline(10, 0, 20, 10), 0.5f);
       },
       "", kNoLayer99},
  };
  for (const auto& r : rows) {
    renew();
    design("C", "abstract", [&](qnDesign*, qnBlock* top) { r.fill(top); });
    options.version = r.version;
    const std::string block = macroBlock(exportText(), "C");
    // Without the box lines every row has.
    const std::size_t body = block.find("  SIZE 1 BY 1 ;\n");
    // Ends the test here if the SIZE line is missing. Otherwise npos + 16 would wrap round to 15
    // and the comparison below would start at a meaningless place.
    ASSERT_NE(body, std::string::npos) << r.what << "\n" << block;
    // 16 is the length of the SIZE line searched for above, with its indentation and newline; the
    // two have to change together.
    EXPECT_EQ(block.substr(body + 16), std::string(r.body) + "END C\n\n") << r.what;
    EXPECT_EQ(printed(), r.messages) << r.what;
    expectReadsBack(r.what);
  }
}

TEST_F(LefOutMacroTest, StandardViasOfTheMacros) {
  // VIA blocks of the generated vias, before their MACRO, under names unique
  // in the file; the VIA lines of the pins and obstructions name them.
  const auto withVia = [this](const qnViaParam& params) {
    // Captures params by value, because the returned function runs inside design(), after
    // withVia() has returned and its argument is gone.
    return [this, params](qnDesign*, qnBlock* top) {
      qnPRBoundary::create(top, rectOutline(0, 0, 100, 100));
      qnScalarTerm* a = qnScalarTerm::create(qnScalarNet::create(top, nm("A")), nm("A"));
      // The via is attached to a pin of terminal A, so it is written as a VIA line in the PORT of
      // PIN A, at 0.5 0.5 for the position (50, 50).
      qnStdVia::create(top, via12, qnTransform(50, 50, qncR0), params)->addToPin(qnPin::create(a));
    };
  };
  qnViaParam other = viaParams;
  other.setCutRows(2);
  qnViaParam known = viaParams;
  known.setCutColumns(3);
  // The variant has the parameters cell K uses, three cut columns, and occupies the name VIA12_0.
  // It has to exist before the export, since both the reuse in K and the numbering in A and B
  // depend on it.
  qnStdViaVariant::create(tech, "VIA12_0", via12, known);

  design("A", "abstract", withVia(other));
  design("B", "abstract", withVia(other));
  design("K", "abstract", withVia(known));
  options.version = cLefDefVersion56;
  const std::string text = exportText();
  EXPECT_EQ(printed(), "");
  const auto viaBlock = [](const char* name) {
    return std::string("VIA ") + name +
           "\n"
           "  VIARULE VIA12 ;\n"
           "  CUTSIZE 0.1 0.1 ;\n"
           "  LAYERS M1 V1 M2 ;\n"
           "  CUTSPACING 0 0 ;\n"
           "  ENCLOSURE 0 0 0 0 ;\n"
           "  ROWCOL 2 1 ;\n"
           "END " +
           name + "\n\n";
  };
  const auto pin = [](const char* via) {
    return std::string(
               "  PIN A\n"
               "    DIRECTION INPUT ;\n"
               "    USE SIGNAL ;\n"
               "    PORT\n"
               "      VIA 0.5 0.5 ") +
           via +
           " ;\n"
           "    END\n"
           "  END A\n";
  };
  // The technology's variant takes the first generated name: the numbering
  // passes it.
  EXPECT_NE(text.find(viaBlock("VIA12_1") + "MACRO A\n"), std::string::npos) << text;
  // B uses the same parameters as A but gets a block and a number of its own: generated vias are
  // not shared between macros.
  EXPECT_NE(text.find(viaBlock("VIA12_2") + "MACRO B\n"), std::string::npos) << text;
  EXPECT_NE(macroBlock(text, "A").find(pin("VIA12_1")), std::string::npos) << text;
  EXPECT_NE(macroBlock(text, "B").find(pin("VIA12_2")), std::string::npos) << text;
  // A variant of the technology: no VIA block of the macro's own; its VIA
  // lines name the variant.
  EXPECT_NE(text.find("\n\nMACRO K\n"), std::string::npos) << text;
  EXPECT_NE(macroBlock(text, "K").find(pin("VIA12_0")), std::string::npos) << text;
  expectReadsBack("standard vias");

  // Below 5.6 no VIA statement comes before the macro.
  options.version = cLefDefVersion55;
  // The search text ends in a semicolon, so it finds the VIARULE statement inside a VIA block and
  // not the header of a generated rule, which continues with GENERATE.
  EXPECT_EQ(exportText().find("VIARULE VIA12 ;"), std::string::npos);
}

// The via in the design outlives its definition. The error ends the translation before the macro's
// first line, so not even MACRO A is in the output.
TEST_F(LefOutMacroTest, AnUnboundViaHeaderStopsWriting) {
  design("A", "abstract", [this](qnDesign*, qnBlock* top) { qnStdVia::create(top, via12, qnTransform(0, 0)); });
  // Destroyed after design() has placed the via, since creating it needs the definition. The
  // member via12 must not be used after this line.
  via12->destroy();
  options.version = cLefDefVersion56;
  TestLefOut w(out.adapter);
  ASSERT_EQ(run(w), 0u) << thrownText;
  // run() returning 0 does not mean success here; the failure shows in result.
  EXPECT_NE(result, 0);
  EXPECT_EQ(written().find("MACRO A"), std::string::npos);
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50049): VIA VIA12: The via definition is not bound. Translation was terminated. Ensure "
            "that the vias are correctly defined in the technology database.\n");
  expectNothingHeld("after 50049");
}
