// MACRO statements: the design bracket, CLASS, the snap and PR boundaries
// with overlap outlines, FOREIGN, EEQ, SYMMETRY, SITE and PROPERTY.
#include <gtest/gtest.h>

#include <string>

#include "lefInMacroTestSupport.h"
#include "lefiMacro.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Runs small LEF texts through the translator and compares both the designs it saves and the exact
// text it prints. A test wraps its MACRO statements with file(), reads them with runText(), then
// opens the result with saved() and turns shapes and properties into strings to compare. The
// library survives from one run to the next within a test, so reading the same macro again appends
// to the saved design unless overwrite is set or removeLibs() has deleted the library. LEF
// distances appear in the designs multiplied by 100.
class LefInMacroTest : public LefInFixture {
 protected:
  static std::string file(const std::string& statements) { return kMacroHeader + statements + "END LIBRARY\n"; }

  // The macro's design as saved, read-only; null when there is none.
  static qnDesign* saved(const char* cell, const char* view = "abstract") {
    return savedDesign(cell, view);
  }
  // A missing property gives "none", which lets a table row state that nothing was stored. A
  // property whose value really is "none" could not be told apart from it.
  static std::string stringProp(const qnObject* o, const char* name) {
    const qnProp* p = qnProp::find(o, name);
    if (!p) return "none";
    qnString v;
    p->getValue(v);
    return str(v);
  }
};

// Builds one whole printed line, newline included, so that a comparison with the complete output
// also proves nothing else was printed. The lines argument is text because a position can be a
// range such as "9-10". The file name is fixed, so messages from a run over other files need
// another check.
std::string message(const char* kind, unsigned id, const char* lines, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}

}  // namespace

TEST_F(LefInMacroTest, AMacroIsOpenedAtItsStartAndSavedAtItsEnd) {
  // The same text is read twice below: the first run creates the design, the second finds its
  // blockage and must warn.
  const std::string obs = "MACRO A OBS LAYER M1 ; RECT 0 0 1 1 ; END END A\n";
  // A new macro: written, with a top block and its blockage.
  ASSERT_EQ(runText(file(obs)), 0u) << printed();
  // The pointer is tested with ASSERT before use, since a null design would otherwise be
  // dereferenced in the next check.
  qnDesign* d = saved("A");
  ASSERT_TRUE(d);
  EXPECT_EQ(blockages(d->getTopBlock()), "0: 0,0 0,100 100,100 100,0");
  EXPECT_EQ(printed(), "");

  // Read again without overwrite: appended, the OBS skipped with 50057.
  ASSERT_EQ(runText(file(obs)), 0u);
  EXPECT_EQ(printed(), message("WARNING", 50057, "10",
                               "MACRO A: The macro attempts to redefine obstructions, but updating physical data is "
                               "not supported. The new obstructions were ignored. Use the -overwrite option to create "
                               "the designs from scratch."));
  EXPECT_EQ(blockages(saved("A")->getTopBlock()), "0: 0,0 0,100 100,100 100,0");

  // With overwrite the design is emptied and made again.
  options.overwrite = 1;
  // Layer and size both differ from the first run, so a leftover of the old design would show: M1
  // prints as layer 0 and M2 as layer 2, and only the M2 square of 200 may remain.
  ASSERT_EQ(runText(file("MACRO A\nOBS LAYER M2 ; RECT 0 0 2 2 ; END\nEND A\n")), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(blockages(saved("A")->getTopBlock()), "2: 0,0 0,200 200,200 200,0");

  // Appending to a design without blockages takes the OBS.
  options.overwrite = 0;
  // E exists after this run but holds no blockage. The next run shows that obstructions are
  // refused because of existing blockages, not because the design already exists.
  ASSERT_EQ(runText(file("MACRO E\nEND E\n")), 0u);
  ASSERT_EQ(runText(file("MACRO E\nOBS LAYER M1 ; RECT 0 0 1 1 ; END\nEND E\n")), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(blockages(saved("E")->getTopBlock()), "0: 0,0 0,100 100,100 100,0");
}

TEST_F(LefInMacroTest, AMacroStepThatThrowsIsReportedOnceAndItsDesignKept) {
  // SYMMETRY X is there to prove the stop: had the steps gone on after the SIZE error, the
  // symmetry would read 1 instead of 0. The run still returns 0, so an error in one macro does not
  // make the whole run fail.
  ASSERT_EQ(runText(file("MACRO Z CLASS BLOCK ; SIZE 0 BY 5 ; SYMMETRY X ; END Z\n")), 0u);
  // The size is printed in database units, so SIZE 0 BY 5 appears as 0 by 500.
  EXPECT_EQ(printed(), message("ERROR", 50145, "10",
                               "MACRO Z: The macro SIZE 0 by 500 is not legal. Ensure that the size of the macro "
                               "corresponds to a real area."));
  qnDesign* d = saved("Z");
  ASSERT_TRUE(d);
  // CLASS ran before; no boundary, no symmetry after.
  EXPECT_EQ(int(d->getCellType()), 1);
  EXPECT_FALSE(qnSnapBoundary::find(d->getTopBlock()));
  EXPECT_FALSE(qnPRBoundary::find(d->getTopBlock()));
  EXPECT_EQ(int(d->getTopBlock()->getSymmetry()), 0);
}

TEST_F(LefInMacroTest, PinsAndObstructionsOfAMacroThatDidNotOpenDoNothing) {
  // Reading a file without macros comes first so that the library exists when a design is opened
  // in it by hand.
  ASSERT_EQ(runText(file("")), 0u);
  // A view of another view type cannot be opened as a layout.
  qnDesign* other = qnDesign::open(nm("mylib"), nm("B"), nm("abstract"), qnViewType::get(qncSchematic), 'w');
  // Saved and closed before the translator runs, so that it meets B as an existing design of the
  // schematic type. No top block is created here, which the last check relies on.
  other->save();
  other->close();
  printed();
  // OBS and SIZE would both need the top block of a design that never opened. Each must be passed
  // over without a message of its own.
  ASSERT_EQ(runText(file("MACRO B\nOBS LAYER M1 ; RECT 0 0 1 1 ; END\nSIZE 1 BY 1 ;\nEND B\n")), 0u);
  // Only the opening's error: the begin handler threw, so the line of the
  // last statement stays the range's start.
  EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-1015): t.lef(9-10) : The design mylib/B/abstract has the view type "
                       "schematic and cannot be opened as maskLayout.\n");
  qnDesign* d = saved("B");
  ASSERT_TRUE(d);
  // Still no top block: neither the obstruction nor the size made one in the foreign design.
  EXPECT_FALSE(d->getTopBlock());
}

TEST_F(LefInMacroTest, ClassGivesTheCellTypeAndItsSubClass) {
  struct Row {
    const char* statement;  // "" for no CLASS
    int cellType;
    const char* prop;  // "CLASS" or "CORNER"
    const char* value;
  };
  // The numbers are the database's cell type values. A subclass with a type of its own leaves no
  // property, while others keep the main type and store their word: CORE SPACER gives 8 and
  // nothing more, CORE TIEHIGH stays 7 with CLASS set to TIEHIGH. For ENDCAP, a corner word gives
  // 10 and goes to CORNER, but PRE gives 8 and goes to CLASS. The last row shows that a new macro
  // without CLASS gets 7, the same as CORE.
  const Row rows[] = {
      {"CLASS COVER BUMP ;", 4, "CLASS", "none"},
      {"CLASS COVER ;", 3, "CLASS", "none"},
      {"CLASS RING ;", 2, "CLASS", "none"},
      {"CLASS BLOCK BLACKBOX ;", 13, "CLASS", "none"},
      {"CLASS BLOCK SOFT ;", 11, "CLASS", "none"},
      {"CLASS BLOCK ;", 1, "CLASS", "none"},
      {"CLASS PAD SPACER ;", 6, "CLASS", "none"},
      {"CLASS PAD AREAIO ;", 14, "CLASS", "none"},
      {"CLASS PAD INPUT ;", 5, "CLASS", "INPUT"},
      {"CLASS PAD ;", 5, "CLASS", "none"},
      {"CLASS CORE ;", 7, "CLASS", "none"},
      {"CLASS CORE TIEHIGH ;", 7, "CLASS", "TIEHIGH"},
      {"CLASS CORE SPACER ;", 8, "CLASS", "none"},
      {"CLASS CORE ANTENNACELL ;", 9, "CLASS", "none"},
      {"CLASS CORE WELLTAP ;", 15, "CLASS", "none"},
      {"CLASS ENDCAP TOPLEFT ;", 10, "CORNER", "TOPLEFT"},
      {"CLASS ENDCAP BOTTOMRIGHT ;", 10, "CORNER", "BOTTOMRIGHT"},
      {"CLASS ENDCAP PRE ;", 8, "CLASS", "PRE"},
      {"", 7, "CLASS", "none"},
  };
  for (const Row& r : rows) {
    // ASSERT ends the whole test at the first failing row, while the EXPECT checks after it let
    // the remaining rows run. The statement is streamed into each check to tell which row failed.
    ASSERT_EQ(runText(file(std::string("MACRO C ") + r.statement + " END C\n")), 0u) << r.statement;
    EXPECT_EQ(printed(), "") << r.statement;
    qnDesign* d = saved("C");
    ASSERT_TRUE(d) << r.statement;
    EXPECT_EQ(int(d->getCellType()), r.cellType) << r.statement;
    EXPECT_EQ(stringProp(d, r.prop), r.value) << r.statement;
    EXPECT_TRUE(d->getTopBlock()->isVisibleToModule()) << r.statement;
    // Every row uses cell C, so the library must go before the next one. Otherwise the last row,
    // which has no CLASS, would keep the 8 set by ENDCAP PRE instead of getting the default 7.
    removeLibs({"mylib"});
  }

  // No CLASS keeps a type set before; a word the reader would refuse sets
  // nothing.
  ASSERT_EQ(runText(file("MACRO C CLASS BLOCK ; END C\n")), 0u);
  // The default of 7 applies only where no type is set; here the 1 from the first run must
  // survive.
  ASSERT_EQ(runText(file("MACRO C END C\n")), 0u);
  EXPECT_EQ(int(saved("C")->getCellType()), 1);
  // Calls the translator's handlers directly, in the order begin then finish, because the LEF
  // reader would reject this class before it got that far. The name must be the same in both
  // calls.
  in.script = [](TestLefIn& lef) {
    lef.parseMacroBegin("N");
    LefDefParser::lefiMacro m;
    m.setName("N");
    m.setClass("NOSUCH WORD");
    lef.parseMacro(&m);
  };
  ASSERT_EQ(runText(file("")), 0u);
  EXPECT_EQ(printed(), "");
  // An unknown class leaves 0 and does not fall back to the 7 given when CLASS is absent.
  EXPECT_EQ(int(saved("N")->getCellType()), 0);
  EXPECT_TRUE(saved("N")->getTopBlock()->isVisibleToModule());
}

TEST_F(LefInMacroTest, SizeAndOriginGiveTheBoundariesAndMoveEveryFigureOnce) {
  // Traced by hand: the M1 square is -100 to 0 and the origin adds 100, giving 0 to 100; the OVL
  // square is 500 to 600 and becomes 600 to 700. A second move would show as 100 to 200 and 700 to
  // 800.
  ASSERT_EQ(runText(file("MACRO M ORIGIN 1 1 ; SIZE 10 BY 10 ;\n"
                         "OBS LAYER M1 ; RECT -1 -1 0 0 ; LAYER OVL ; RECT 5 5 6 6 ; END\n"
                         "END M\n")),
            0u);
  EXPECT_EQ(printed(), "");
  qnDesign* d = saved("M");
  ASSERT_TRUE(d);
  const qnBlock* top = d->getTopBlock();
  // Made at (-100, -100)-(900, 900), then moved by the ORIGIN with the rest.
  EXPECT_EQ(boundaryText(qnSnapBoundary::find(top)), "0,0 0,1000 1000,1000 1000,0");
  // The overlap outline is the PR boundary; it moved once too.
  EXPECT_EQ(boundaryText(qnPRBoundary::find(top)), "600,600 600,700 700,700 700,600");
  // Only the M1 shape is listed. The OVL shape went into the PR boundary and must not also become
  // a blockage.
  EXPECT_EQ(blockages(top), "0: 0,0 0,100 100,100 100,0");

  // Without overlap outlines the PR boundary is the snap boundary, and the
  // two move together.
  ASSERT_EQ(runText(file("MACRO P ORIGIN 1 1 ; SIZE 10 BY 10 ; END P\n")), 0u);
  d = saved("P");
  EXPECT_EQ(boundaryText(qnSnapBoundary::find(d->getTopBlock())), "0,0 0,1000 1000,1000 1000,0");
  // Equal to the snap boundary after the move; if either were moved twice it would start at
  // 100,100.
  EXPECT_EQ(boundaryText(qnPRBoundary::find(d->getTopBlock())), "0,0 0,1000 1000,1000 1000,0");

  // A macro without any geometry is not moved even with ORIGIN; one
  // without SIZE has no boundaries.
  ASSERT_EQ(runText(file("MACRO Q ORIGIN 1 1 ; END Q\n")), 0u);
  d = saved("Q");
  EXPECT_FALSE(qnSnapBoundary::find(d->getTopBlock()));
  EXPECT_FALSE(qnPRBoundary::find(d->getTopBlock()));
}

TEST_F(LefInMacroTest, OverlapOutlinesMakeThePRBoundary) {
  // Left open inside the OBS section; the loop adds a row's shapes and then closes the section and
  // the macro.
  const std::string prefix = "MACRO V OBS LAYER OVL ; ";
  // The message texts are split around the point, the only part that differs between rows with the
  // same error.
  const std::string notMerged =
      ": PR boundary has not been created because the polygon with non-orthogonal edges or self-intersection near "
      "the point ";
  const std::string notMergedEnd =
      " cannot be merged into the PR boundary. Therefore, the translation of the macro has been aborted. Adjust the "
      "overlap shapes so that they have no self-intersection and their edges are parallel to the axis lines.";
  const std::string hole =
      ": PR boundary has not been created because the union of overlap shapes has a hole or one point intersection "
      "near the point ";
  const std::string holeEnd =
      ". Therefore, the translation of the macro has been aborted. Adjust the overlap shapes so that they do not have "
      "one point intersections between them and their union represents a simply connected shape without any holes.";
  // The pr field is the expected boundary as text, or "none" where the macro must end without one.
  struct Row {
    const char* what;
    std::string shapes;
    std::string pr;
    std::string printed;
  };
  // Points are compared in stored order, so a row fixes the start and direction of the outline as
  // well as its shape. The successful outlines all run clockwise, and points in the middle of a
  // straight edge are gone: the two touching squares lose (100, 0) and (100, 100). For a diagonal
  // or crossing edge, the reported point is where an offending edge starts: the edge from (0, 200)
  // to (200, 200) is crossed at (100, 200), and the message names (0, 200).
  const Row rows[] = {
      // The union's outline closes at the sweep's last x; its lowest point
      // goes on up, so it stays as it is.
      {"two touching along an edge merge", "RECT 0 0 1 1 ; RECT 1 0 2 1 ;", "200,0 0,0 0,100 200,100", ""},
      {"two disjoint keep the larger", "RECT 0 0 1 1 ; RECT 3 0 5 2 ;", "500,0 300,0 300,200 500,200",
       message("WARNING", 50056, "10",
               "MACRO V: The macro has non-continuous overlap shapes. PR boundary has been created from the biggest "
               "connected component. The smaller component at the point (100, 0) has been discarded.")},
      {"one inside an earlier is dropped", "RECT 0 0 4 4 ; RECT 1 1 2 2 ;", "0,0 0,400 400,400 400,0", ""},
      {"one enclosing an earlier replaces it", "RECT 1 1 2 2 ; RECT 0 0 4 4 ;", "0,0 0,400 400,400 400,0", ""},
      {"a lowest point continuing right is reversed", "POLYGON 0 0 1 0 1 1 0 1 ;", "0,100 100,100 100,0 0,0", ""},
      {"a diagonal edge", "POLYGON 0 0 0 1 1 2 1 0 ;", "none",
       message("ERROR", 50135, "10", "MACRO V" + notMerged + "(0, 100)" + notMergedEnd)},
      {"a diagonal closing edge", "POLYGON 0 0 0 1 1 1 1 0.5 ;", "none",
       message("ERROR", 50135, "10", "MACRO V" + notMerged + "(100, 50)" + notMergedEnd)},
      {"crossing edges", "POLYGON 0 0 0 2 2 2 2 1 1 1 1 3 3 3 3 0 ;", "none",
       message("ERROR", 50135, "10", "MACRO V" + notMerged + "(0, 200)" + notMergedEnd)},
      {"a one-point touch", "RECT 0 0 1 1 ; RECT 1 1 2 2 ;", "none",
       message("ERROR", 50180, "10", "MACRO V" + hole + "(100, 100)" + holeEnd)},
      // The hole's outline is the second, starting where the sweep leaves it.
      {"a hole", "RECT 0 0 3 1 ; RECT 0 2 3 3 ; RECT 0 0 1 3 ; RECT 2 0 3 3 ;", "none",
       message("ERROR", 50180, "10", "MACRO V" + hole + "(200, 100)" + holeEnd)},
      {"an outline compressing below three points", "POLYGON 0 0 0 1 0 2 ;", "none",
       message("ERROR", 50135, "10", "MACRO V" + notMerged + "(0, 0)" + notMergedEnd)},
  };
  for (const Row& r : rows) {
    // SIZE is larger than most outlines so that the source of the boundary is visible: one taken
    // from SIZE would reach 900. It also shows that a rejected outline does not fall back to the
    // SIZE rectangle, since those rows expect "none".
    ASSERT_EQ(runText(file(prefix + r.shapes + " END SIZE 9 BY 9 ; END V\n")), 0u) << r.what;
    EXPECT_EQ(printed(), r.printed) << r.what;
    qnDesign* d = saved("V");
    ASSERT_TRUE(d) << r.what;
    EXPECT_EQ(boundaryText(qnPRBoundary::find(d->getTopBlock())), r.pr) << r.what;
    // Overlap shapes leave no blockage in any row, including those where the merge fails.
    EXPECT_EQ(blockages(d->getTopBlock()), "") << r.what;
    removeLibs({"mylib"});
  }

  // An existing PR boundary is kept.
  ASSERT_EQ(runText(file("MACRO K SIZE 1 BY 1 ; END K\n")), 0u);
  // The second run appends to K. Its outline would give a square of 500, but the boundary of 100
  // made from SIZE in the first run has to stay.
  ASSERT_EQ(runText(file("MACRO K OBS LAYER OVL ; RECT 0 0 5 5 ; END END K\n")), 0u);
  EXPECT_EQ(boundaryText(qnPRBoundary::find(saved("K")->getTopBlock())), "0,0 0,100 100,100 100,0");
}

namespace {

// "<lib>/<cell>/<view> at x,y o<orient>" for each instance of the layout
// view of the cell, "; " apart; "no layout" without one.
std::string layoutInsts(const char* cell) {
  qnDesign* layout = savedDesign(cell, "layout");
  if (!layout) return "no layout";
  std::string out;
  qnIter<qnInst> it(layout->getTopBlock()->getInsts());
  while (const qnInst* i = it.getNext()) {
    qnScalarName lib, master, view;
    i->getLibName(lib);
    i->getCellName(master);
    i->getViewName(view);
    // The orientation is printed as the database's number; in this file N shows as 0, FN as 4 and
    // FS as 6.
    const qnTransform t = i->getTransform();
    out += (out.empty() ? "" : "; ") + qnTechTest::nativeText(lib) + "/" + qnTechTest::nativeText(master) + "/" +
           qnTechTest::nativeText(view) + " at " + std::to_string(t.getOffset().x()) + "," +
           std::to_string(t.getOffset().y()) + " o" + std::to_string(int(t.getOrient()));
  }
  return out;
}

}  // namespace

TEST_F(LefInMacroTest, ForeignCellsArePlacedInTheLayoutViewAndTheMacrosOwnMovesItsGeometry) {
  // Shared by all rows and lying at 0 to 100 before any shift, so the blockage found afterwards
  // directly shows how far the geometry was moved.
  const std::string obs = "OBS LAYER M1 ; RECT 0 0 1 1 ; END ";
  const std::string multiple =
      "MACRO M: There are multiple FOREIGN statements and one of them matches the MACRO name. This FOREIGN "
      "statement will be ignored.";
  const std::string onlyN =
      "MACRO M: FOREIGN has the same name as macro. Only N orient is allowed. The FOREIGN statement will be "
      "ignored.";
  struct Row {
    const char* what;
    std::string body;
    std::string layout;
    std::string foreignView;
    std::string blockage;
    std::string printed;
  };
  // An instance of another cell is placed at the negated point: FOREIGN F 1 2 gives -100,-200.
  // ORIGIN moves the macro's own shapes but not that instance. If FOREIGN names the macro itself,
  // nothing is placed and its point is added to ORIGIN instead: 200 + 100 by 300 + 100 moves the
  // corner to 300,400. When that statement is ignored, for its orientation or because another
  // FOREIGN is present, only the 100 of ORIGIN is left.
  const Row rows[] = {
      {"another cell", "FOREIGN F 1 2 FS ; " + obs, "mylib/F/layout at -100,-200 o6", "true",
       "0: 0,0 0,100 100,100 100,0", ""},
      {"another cell without point", "FOREIGN F ; ORIGIN 1 1 ; " + obs, "mylib/F/layout at 0,0 o0", "true",
       "0: 100,100 100,200 200,200 200,100", ""},
      {"its own name moves by point and ORIGIN once", "FOREIGN M 2 3 ; ORIGIN 1 1 ; " + obs, "no layout", "none",
       "0: 300,400 300,500 400,500 400,400", ""},
      {"its own name flipped moves by ORIGIN alone", "FOREIGN M 2 3 FS ; ORIGIN 1 1 ; " + obs, "no layout", "none",
       "0: 100,100 100,200 200,200 200,100", message("WARNING", 50165, "10", onlyN)},
      {"its own name beside another", "FOREIGN F ; FOREIGN M 2 3 ; ORIGIN 1 1 ; " + obs,
       "mylib/F/layout at 0,0 o0", "true", "0: 100,100 100,200 200,200 200,100",
       message("WARNING", 50155, "10", multiple)},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(runText(file("MACRO M " + r.body + "END M\n")), 0u) << r.what;
    EXPECT_EQ(printed(), r.printed) << r.what;
    qnDesign* d = saved("M");
    ASSERT_TRUE(d) << r.what;
    EXPECT_EQ(blockages(d->getTopBlock()), r.blockage) << r.what;
    const qnProp* view = qnProp::find(d, "FOREIGNVIEW");
    qnString value;
    if (view) view->getValue(value);
    // The property is expected exactly in the rows that place an instance; "none" stands for its
    // absence.
    EXPECT_EQ(view ? str(value) : "none", r.foreignView) << r.what;
    EXPECT_EQ(layoutInsts("M"), r.layout) << r.what;
    // Removes the layout view along with the macro's view, so an instance placed by one row cannot
    // be counted in the next.
    removeLibs({"mylib"});
  }

  // The layout view is the macro view: a FOREIGN of another cell stops the
  // macro before anything is finished.
  options.layoutViewName = options.viewName;
  // CLASS and SIZE are given only to show that they are not applied: the type stays 0 and no snap
  // boundary appears.
  ASSERT_EQ(runText(file("MACRO M CLASS BLOCK ; SIZE 1 BY 1 ; FOREIGN F ; " + obs + "END M\n")), 0u);
  EXPECT_EQ(printed(), message("ERROR", 50178, "10",
                               "MACRO 'M' was not processed because the translator command-line options 'view' and "
                               "'layoutView' are set to the same view. As a result, MACROS with FOREIGN statements "
                               "which have names different from the holding MACRO names have been skipped."));
  qnDesign* d = saved("M");
  EXPECT_EQ(int(d->getCellType()), 0);
  EXPECT_FALSE(qnSnapBoundary::find(d->getTopBlock()));
  // The blockage is present although the macro was stopped, so obstructions are written before the
  // finishing steps that check FOREIGN.
  EXPECT_EQ(blockages(d->getTopBlock()), "0: 0,0 0,100 100,100 100,0");
}

TEST_F(LefInMacroTest, EEQSymmetrySitesAndProperties) {
  // S refers to a macro already read, T to itself, and U to W, which is only defined in the second
  // file. X fails on its zero width and serves as the unusable master for Y.
  write("a.lef", file("MACRO A END A\nMACRO S EEQ A ; END S\nMACRO T EEQ T ; END T\nMACRO U EEQ W ; END U\n"
                      "MACRO X SIZE 0 BY 1 ; END X\n"));
  write("b.lef", file("MACRO W EEQ A ; END W\nMACRO Y EEQ X ; END Y\n"));
  // Both files go through one run and in this order, because W must find A among the macros of the
  // earlier file.
  ASSERT_EQ(run({"a.lef", "b.lef"}), 0u);
  // Kept in a variable because several messages are expected and each is searched for separately
  // in the same text.
  const std::string out = printed();
  // W comes later; X stopped before its EEQ step and stays unknown.
  EXPECT_NE(out.find("a.lef(13) : MACRO U: The macro requires that the EEQ master cell W be defined before macro "
                     "use. This attribute was ignored."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("b.lef(11) : MACRO Y: The macro requires that the EEQ master cell X be defined"),
            std::string::npos)
      << out;
  // The name comes back through the argument and is empty when no master was set.
  auto eeq = [](const char* cell) {
    qnString name;
    saved(cell)->getTopBlock()->getEEQMaster(name);
    return str(name);
  };
  EXPECT_EQ(eeq("S"), "A");
  EXPECT_EQ(eeq("T"), "");
  EXPECT_EQ(eeq("U"), "");
  EXPECT_EQ(eeq("W"), "A");  // across files
  EXPECT_EQ(eeq("Y"), "");

  struct SymRow {
    const char* symmetry;
    int value;
    bool info;
  };
  // The values are not plain sums of flags: X and Y add up to 3, but every combination with R90
  // gives 4, the value for X Y R90. The info message appears only when X or Y had to be added, so
  // the full X Y R90 is silent.
  const SymRow symRows[] = {{"X", 1, false}, {"Y", 2, false}, {"X Y", 3, false},
                            {"R90", 4, true}, {"X R90", 4, true}, {"X Y R90", 4, false}};
  for (const SymRow& r : symRows) {
    // R is not removed between rows, so each run must replace the earlier symmetry. Y after X has
    // to give 2; adding to the old value would give 3.
    ASSERT_EQ(runText(file(std::string("MACRO R SYMMETRY ") + r.symmetry + " ; END R\n")), 0u);
    EXPECT_EQ(printed(), r.info ? message("INFO", 50166, "10",
                                          "MACRO R: Pure rotation symmetry (R90) isn't supported. This is mapped to "
                                          "the equivalent X Y R90 automatically.")
                                : "")
        << r.symmetry;
    EXPECT_EQ(int(saved("R")->getTopBlock()->getSymmetry()), r.value) << r.symmetry;
  }

  // SITE S, then T at six places, columns outer; DO 0 adds none.
  ASSERT_EQ(runText(file("SITE S CLASS CORE ; SIZE 1 BY 1 ; END S\nSITE T CLASS CORE ; SIZE 1 BY 1 ; END T\n"
                         "MACRO P SITE S ; SITE T 0 0 N DO 2 BY 3 STEP 1 2 ; SITE T 5 5 FS DO 0 BY 3 STEP 1 1 ; "
                         "SITE T 7 8 FN ; END P\n")),
            0u);
  EXPECT_EQ(printed(), "");
  qnSitePattern pattern;
  saved("P")->getTopBlock()->getSitePattern(pattern);
  std::string sites;
  for (const qnSiteRef& s : pattern) {
    const qnTransform& t = s.getTransform();
    sites += (sites.empty() ? "" : " ") + str(s.getSiteDefName()) + "@" + std::to_string(t.getOffset().x()) + "," +
             std::to_string(t.getOffset().y()) + "o" + std::to_string(int(t.getOrient()));
  }
  // The order counts too: SITE S first, then the placed sites in statement order, with y running
  // fastest inside the array.
  EXPECT_EQ(sites, "S@0,0o0 T@0,0o0 T@0,200o0 T@0,400o0 T@100,0o0 T@100,200o0 T@100,400o0 T@700,800o4");

  // Counts the reader would refuse: a negative one adds nothing, one past
  // an int is refused before anything loops. The macro owns its patterns
  // on the reader's heap.
  in.script = [](TestLefIn& lef) {
    lef.parseMacroBegin("G");
    LefDefParser::lefiMacro g;
    g.setName("G");
    g.setSiteName("S");
    auto* negative = LefDefParser::lefiMake<LefDefParser::lefiSitePattern>();
    // Two columns below zero with three valid rows: no T may appear, and the plain SITE S of the
    // same macro must still be stored.
    negative->set("T", 0, 0, 0, -2, 3, 1, 1);
    g.setSitePattern(negative);
    lef.parseMacro(&g);
    lef.parseMacroBegin("H");
    LefDefParser::lefiMacro h;
    h.setName("H");
    auto* huge = LefDefParser::lefiMake<LefDefParser::lefiSitePattern>();
    // 3e9 is above 2147483647, the largest 32-bit int, so it has to be checked while still a
    // double, before conversion.
    huge->set("T", 0, 0, 0, 3e9, 1, 1, 1);
    h.setSitePattern(huge);
    lef.parseMacro(&h);
  };
  // Unlike the SIZE error, which is printed while the run returns 0, this exception leaves the run
  // and makes it return 101; its text is then found in thrownText.
  EXPECT_EQ(runText(file("")), 101u);
  EXPECT_EQ(thrownText, "Invalid argument: SITE DO count 3e+09.");
  // Cleared so that the PROPERTY runs below do not replay macros G and H and throw again.
  in.script = nullptr;
  // The same pattern object still holds the eight sites of P, so a count of 1 also shows that the
  // call replaces the old contents.
  saved("G")->getTopBlock()->getSitePattern(pattern);
  ASSERT_EQ(pattern.getNumElements(), 1u);
  EXPECT_EQ(str(pattern[0].getSiteDefName()), "S");
  // H was saved in spite of the exception, but without a single site.
  saved("H")->getTopBlock()->getSitePattern(pattern);
  EXPECT_EQ(pattern.getNumElements(), 0u);

  // PROPERTY on the design; an undefined name is refused.
  ASSERT_EQ(runText(file("MACRO Q PROPERTY mstr \"hello\" ; END Q\n")), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(stringProp(saved("Q"), "mstr"), "hello");
  ASSERT_EQ(runText(file("MACRO Q2 PROPERTY nodef 1 ; END Q2\n")), 0u);
  EXPECT_EQ(printed(), message("ERROR", 50011, "10",
                               "PROPERTY nodef: This property name was not defined. The property value was ignored. "
                               "Verify that all properties are defined in the PROPERTYDEFINITIONS section."));
}
