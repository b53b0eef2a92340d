// The header, design and unit statements: name-space characters, scale,
// DESIGN and END DESIGN, TECHNOLOGY, DIEAREA and GCELLGRID.
#include <gtest/gtest.h>

#include "defInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;

namespace {

// Adds nothing to the shared fixture. Tests that call `run` or `runText` without an import use the
// fixture's `in`, so whatever they set on `in` or `options` lasts into the next run of the same
// test until it is reset. Tests that need fresh state or another component reader build their own
// import on `out.adapter`.
class DefInHeaderTest : public defInTest::DefInFixture {};

// Gives the points in stored order, so a comparison also checks the start corner and the
// direction: two points read "(0 0) (0 10)", and an empty array gives an empty text.
std::string points(const qnPointArray& a) {
  std::string text;
  for (const qnPoint& p : a)
    text += (text.empty() ? "(" : " (") + std::to_string(p.x()) + " " + std::to_string(p.y()) + ")";
  return text;
}

// A null design and a design without a boundary both give "none", so a test that must tell them
// apart checks the design first.
std::string boundaryOf(const qnDesign* d) {
  const qnPRBoundary* b = d ? qnPRBoundary::find(d->getTopBlock()) : nullptr;
  if (!b) return "none";
  qnPointArray a;
  b->getPoints(a);
  return points(a);
}

// A component reader that leaves every master unresolved.
class UnresolvedComponents : public DefInComponent {
 public:
  using DefInComponent::DefInComponent;
  // The base class is not called, so no instance is made from the statement, and the 0 lets the
  // parser go on to the end of the file.
  int parse(LefDefParser::defiComponent*) override { return 0; }
};

// An import whose component reader resolves nothing, so that the design is still in `keptDesigns`
// when `close` runs.
class KeepingDefIn : public TestDefIn {
 public:
  using TestDefIn::TestDefIn;
  // The reader is made on first use and stays owned by `componentReader`; the caller gets a plain
  // pointer that it must not delete.
  DefInComponent* getDefInComponent() override {
    if (!componentReader) componentReader = std::make_unique<UnresolvedComponents>(*this);
    return componentReader.get();
  }
  // What close finds kept, changed before it runs.
  void close() override {
    // The count is taken before the base class closes the designs. The property `late` is also
    // added before that call, so finding it in the saved design later proves that `close` itself
    // does the saving.
    keptAtClose = keptDesigns.getNumElements();
    if (keptAtClose) qnIntProp::create(keptDesigns[0], "late", 7);
    TestDefIn::close();
  }
  unsigned keptAtClose = 0;
};

}  // namespace

// Every row must return 0, even those that print an ERROR: a bad header statement falls back to
// the default and the import goes on. The scale is the technology's 1000 units divided by the
// file's value, so 2000 gives 0.5 and 100 gives 10.0. Only the factor below 1 can lose precision,
// and only that row expects the warning.
TEST_F(DefInHeaderTest, HeaderStatementsSetTheNameSpaceAndTheScale) {
  struct Row {
    const char* header;  // before DESIGN, from line 2
    const char* units;   // the UNITS value
    const char* chars;   // open and close bus characters, divider
    double scale;
    const char* printed;
  };
  const Row rows[] = {
      {"BUSBITCHARS \"<>\" ;\n", "1000", "<>/", 1.0, ""},
      {"BUSBITCHARS \"[\" ;\n", "1000", "[]/", 1.0,
       "ERROR: (QNLEFDEF-50013): t.def(0-2) : BUSBITCHARS \"[\": These are not valid bus characters. The bus "
       "characters defaulted to \"[ ]\". Verify that all bus names use the correct syntax.\n"},
      {"DIVIDERCHAR \":\" ;\n", "1000", "[]:", 1.0, ""},
      {"DIVIDERCHAR \"ab\" ;\n", "1000", "[]/", 1.0,
       "ERROR: (QNLEFDEF-50014): t.def(0-2) : DIVIDERCHAR \"ab\": This is not a valid hierarchy character. The "
       "hierarchy character defaulted to \"/\". Verify that all hierarchical names use the correct syntax.\n"},
      {"NAMESCASESENSITIVE OFF ;\n", "1000", "[]/", 1.0,
       "ERROR: (QNLEFDEF-50012): t.def(0-2) : NAMECASESENSITIVE OFF: Quillon only supports case sensitive names. "
       "The translation was case sensitive. Verify that the name case used in LEF matches the name case used in "
       "DEF.\n"},
      {"", "2000", "[]/", 0.5,
       "WARNING: (QNLEFDEF-50017): t.def(2-3) : UNITS DATABASE 2000: The value is different from the technology "
       "value of 1000. The data was scaled to the technology value, and the scaling might cause a loss of "
       "precision.\n"},
      {"", "100", "[]/", 10.0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.header);
    // A new import for each row keeps the bus characters, divider and scale of one row from
    // reaching the next.
    TestDefIn defIn(out.adapter);
    // Files before 5.7 may switch case sensitivity off.
    write("t.def", std::string("VERSION 5.5 ;\n") + r.header + "DESIGN top ;\nUNITS DISTANCE MICRONS " + r.units +
                       " ;\nEND DESIGN\n");
    EXPECT_EQ(run(defIn, {"t.def"}), 0u) << thrownText;
    const std::string chars = {defIn.nameSpace.getOpenBusChar(), defIn.nameSpace.getCloseBusChar(),
                               defIn.nameSpace.getDivider()};
    EXPECT_EQ(chars, r.chars);
    EXPECT_EQ(defIn.scaleFactor, r.scale);
    // `printed` also empties what was collected, so each row sees its own messages only.
    EXPECT_EQ(printed(), r.printed);
  }
}

TEST_F(DefInHeaderTest, BusCharactersThePlatformRefuseAreReported) {
  // A bus character equal to the divider, first as the opening, then as
  // the closing character (VERSION has no step: ranges start at line 0).
  write("t.def", "VERSION 5.8 ;\nBUSBITCHARS \"/>\" ;\nBUSBITCHARS \"(/\" ;\nDESIGN top ;\nEND DESIGN\n");
  // Refused characters are reported as errors but do not fail the run.
  EXPECT_EQ(run({"t.def"}), 0u) << thrownText;
  const std::string text = printed();
  EXPECT_EQ(text.rfind("ERROR: (QNLEFDEF-51): t.def(0-2) : ", 0), 0u) << text;
  // The leading line break makes sure that this is a message of its own. Its range starts at 0
  // again, so the refused first statement did not move the start line.
  EXPECT_NE(text.find("\nERROR: (QNLEFDEF-51): t.def(0-3) : "), std::string::npos) << text;
  // The opening character of the second statement stays set.
  EXPECT_EQ(in.nameSpace.getOpenBusChar(), '(');
  // The closing character is still the default, so neither the ">" of the first statement nor the
  // refused "/" of the second stayed set.
  EXPECT_EQ(in.nameSpace.getCloseBusChar(), ']');
}

TEST_F(DefInHeaderTest, CoordinatesFollowTheScale) {
  struct Row {
    const char* body;
    const char* units;
    const char* boundary;
    const char* gcells;  // horizontal, start, spacing, count of each pattern
    const char* technology;
    unsigned techDBU;
  };
  // A two-point DIEAREA becomes four corners in the order (x1 y1) (x1 y2) (x2 y2) (x2 y1),
  // starting at the point given first even if it is not the lower left. At scale 0.5, -3 becomes
  // -1.5 and is rounded to -2, and 3 becomes 2: halves go away from zero. In the GCELLGRID row the
  // scale is 2000 / 1000 = 2, so start -5 and step 7 become -10 and 14, while the count stays 3.
  const Row rows[] = {
      {"DIEAREA ( -3 -3 ) ( 3 3 ) ;\n", "2000", "(-2 -2) (-2 2) (2 2) (2 -2)", "", "none", 1000},
      {"DIEAREA ( 10 0 ) ( 0 20 ) ;\n", "1000", "(10 0) (10 20) (0 20) (0 0)", "", "none", 1000},
      {"DIEAREA ( 0 0 ) ( 0 20 ) ( 10 20 ) ( 10 10 ) ( 20 10 ) ( 20 0 ) ;\n", "1000",
       "(0 0) (0 20) (10 20) (10 10) (20 10) (20 0)", "", "none", 1000},
      {"GCELLGRID X 0 DO 11 STEP 100 ;\nGCELLGRID Y -5 DO 3 STEP 7 ;\n", "1000", "none", "1 0 200 11, 0 -10 14 3, ",
       "none", 2000},
      {"TECHNOLOGY tech45 ;\n", "1000", "none", "", "tech45", 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.body);
    // The scale depends on this value, so it has to be set before the file is read.
    setTechDBU(r.techDBU);
    write("t.def", std::string("VERSION 5.8 ;\nDESIGN top ;\nUNITS DISTANCE MICRONS ") + r.units + " ;\n" + r.body +
                       "END DESIGN\n");
    EXPECT_EQ(run({"t.def"}), 0u) << thrownText;
    // Drops the row's messages, such as the scaling warning for 2000 units, which another test
    // compares.
    printed();
    const qnDesign* d = saved("top");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(boundaryOf(d), r.boundary);
    std::string gcells;
    qnIter<qnGCellPattern> patterns(d->getTopBlock()->getGCellPatterns());
    while (const qnGCellPattern* g = patterns.getNext())
      gcells += std::to_string(g->isHorizontal()) + " " + std::to_string(g->getStartCoord()) + " " +
                std::to_string(g->getSpacing()) + " " + std::to_string(g->getCount()) + ", ";
    EXPECT_EQ(gcells, r.gcells);
    // TECHNOLOGY is kept only as a text property of the design; "none" stands for a design without
    // it.
    const qnProp* tech = qnProp::find(d, "DEF_TECHNOLOGY");
    qnString value;
    if (tech) tech->getValue(value);
    EXPECT_EQ(tech ? qnTechTest::str(value) : "none", r.technology);
    purgeAll();
    // If the saved design stayed, the next row would update it, and an update leaves an existing
    // boundary as it is.
    std::filesystem::remove_all("mylib/top");
  }
}

TEST_F(DefInHeaderTest, ASecondDieAreaInAnUpdateChangesNothing) {
  EXPECT_EQ(runText(def("DIEAREA ( 0 0 ) ( 10 10 ) ;\n")), 0u) << thrownText;
  // The second run finds the design saved by the first and opens it for update, so the 50 by 50
  // area is ignored and the 10 by 10 one remains.
  EXPECT_EQ(runText(def("DIEAREA ( 0 0 ) ( 50 50 ) ;\n")), 0u) << thrownText;
  EXPECT_EQ(in.isUpdate, 1);
  EXPECT_EQ(boundaryOf(saved("top")), "(0 0) (0 10) (10 10) (10 0)");
}

TEST_F(DefInHeaderTest, DesignOpensNewExistingOrOverwritten) {
  struct Row {
    const char* what;
    bool existing;
    int overwrite;
    char mode;
    int isUpdate;
    bool keepsOld;
  };
  const Row rows[] = {
      {"new", false, 0, 'w', 0, false},
      {"existing", true, 0, 'a', 1, true},
      {"existing overwritten", true, 1, 'w', 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.existing) {
      // The property `old` marks the first design: it survives an update and is gone after an
      // overwrite.
      ASSERT_EQ(runText(def("PROPERTYDEFINITIONS\n  DESIGN old INTEGER 1 ;\nEND PROPERTYDEFINITIONS\n")), 0u);
    }
    options.overwrite = r.overwrite;
    // Neither start value is expected by a row, so a script that never ran would fail the checks.
    char mode = 0;
    int update = -1;
    // Mode and update flag are read while the design is open, as the run closes it before
    // returning.
    in.script = [&](TestDefIn& i) {
      mode = i.design->getMode();
      update = i.isUpdate;
    };
    EXPECT_EQ(runText(def("")), 0u) << thrownText;
    EXPECT_EQ(mode, r.mode);
    EXPECT_EQ(update, r.isUpdate);
    const qnDesign* d = saved("top");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getCellType(), qncSoftMacroCellType);
    EXPECT_NE(d->getTopBlock(), nullptr);
    EXPECT_EQ(qnProp::find(d, "old") != nullptr, r.keepsOld);
    // The script refers to variables of this loop pass and must not outlive them.
    in.script = nullptr;
    options.overwrite = 0;
    purgeAll();
    std::filesystem::remove_all("mylib/top");
  }
}

TEST_F(DefInHeaderTest, TheCellNameReplacesTheDesignNameOfASingleFile) {
  // The option applies to a run of one file only. With two files both would get the same cell, so
  // each keeps its DESIGN name. The first run must leave no cell `a`, otherwise finding it after
  // the second would prove nothing.
  options.cellName = qnTechTest::nm("chosen");
  write("a.def", def("", "a"));
  write("b.def", def("", "b"));
  EXPECT_EQ(run({"a.def"}), 0u) << thrownText;
  EXPECT_NE(saved("chosen"), nullptr);
  EXPECT_EQ(saved("a"), nullptr);
  EXPECT_EQ(run({"a.def", "b.def"}), 0u) << thrownText;
  EXPECT_NE(saved("a"), nullptr);
  EXPECT_NE(saved("b"), nullptr);
}

TEST_F(DefInHeaderTest, ADesignWithUnresolvedMastersIsKeptUntilClose) {
  KeepingDefIn defIn(out.adapter);
  write("t.def", def("COMPONENTS 1 ;\n- u1 INV ;\nEND COMPONENTS\n"));
  EXPECT_EQ(run(defIn, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(defIn.keptAtClose, 1u);
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  const qnDesign* d = saved("top");
  ASSERT_NE(d, nullptr);
  EXPECT_NE(qnProp::find(d, "late"), nullptr);
  // A run that fails after the design was kept closes it once, unsaved.
  purgeDesigns();
  KeepingDefIn failing(out.adapter);
  // The first file leaves its design kept, then the missing second file ends the run with 50006.
  EXPECT_EQ(run(failing, {"t.def", "missing.def"}), 50006u);
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
}

TEST_F(DefInHeaderTest, WithoutADesignTheStepsDoNothing) {
  // A design that fails to open (not for its view type) is reported once.
  in.hook = [](const char* statement) {
    if (std::string(statement) == "DESIGN") throw qnError(qncInvalidArgument, "no design");
  };
  write("t.def",
        "VERSION 5.8 ;\nDESIGN top ;\nTECHNOLOGY t ;\nDIEAREA ( 0 0 ) ( 1 1 ) ;\nGCELLGRID X 0 DO 2 STEP 5 ;\n"
        "PROPERTYDEFINITIONS\n  DESIGN p INTEGER 3 ;\nEND PROPERTYDEFINITIONS\n"
        "PINPROPERTIES 1 ;\n- PIN p1 + PROPERTY q 1 ;\nEND PINPROPERTIES\nEND DESIGN\n");
  EXPECT_EQ(run({"t.def"}), 0u) << thrownText;
  const std::string text = printed();
  // The whole output is compared: a later statement that missed its check for a design would add a
  // message or fail the run.
  EXPECT_EQ(text, "ERROR: (QNLEFDEF-101): t.def(0-2) : Invalid argument: no design.\n");
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  EXPECT_EQ(saved("top"), nullptr);
}
