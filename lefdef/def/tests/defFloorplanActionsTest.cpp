// ROW, TRACKS and GCELLGRID: their forms, messages and the one right-recursive list.
#include "defTestSupport.hpp"
#include "defiRowTrack.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

using defTest::g;

// DO and STEP are tested separately because a row may have DO without STEP, or in 5.8 neither.
// Printing them only when present keeps a missing part distinct from one given as zeros.
int recordRow(defrCallbackType_e type, defiRow* r, defiUserData) {
  std::string text =
      std::string(r->name()) + " " + r->macro() + " " + g(r->x()) + " " + g(r->y()) + " " + std::to_string(r->orient());
  if (r->hasDo()) text += " DO " + g(r->xNum()) + " BY " + g(r->yNum());
  if (r->hasDoStep()) text += " STEP " + g(r->xStep()) + " " + g(r->yStep());
  capture().calls.record(typeToString(type), text + defTest::propertiesOf(*r));
  return 0;
}

// A first mask of 0 stands for no MASK. SAMEMASK is printed only inside that branch, so a
// same-mask flag without a mask would not show up in the text.
int recordTrack(defrCallbackType_e type, defiTrack* t, defiUserData) {
  std::string text = std::string(t->macro()) + " " + g(t->x()) + " DO " + g(t->xNum()) + " STEP " + g(t->xStep());
  if (t->firstTrackMask()) text += " MASK " + std::to_string(t->firstTrackMask()) + (t->sameMask() ? " SAMEMASK" : "");
  for (int i = 0; i < t->numLayers(); ++i) text += std::string(" ") + t->layer(i);
  capture().calls.record(typeToString(type), text);
  return 0;
}

// Start and count are whole numbers by the time they arrive, while the step keeps its fraction:
// "DO 10.5 STEP 2.25" is recorded as DO 11 STEP 2.25.
int recordGcellGrid(defrCallbackType_e type, defiGcellGrid* c, defiUserData) {
  capture().calls.record(typeToString(type), std::string(c->macro()) + " " + std::to_string(c->x()) + " DO " +
                                                 std::to_string(c->xNum()) + " STEP " + g(c->xStep()));
  return 0;
}

// Registers just the three statement callbacks; these statements have no start or end events.
class Floorplan : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetRowCbk(recordRow);
    defrSetTrackCbk(recordTrack);
    defrSetGcellGridCbk(recordGcellGrid);
  }
};

TEST_F(Floorplan, StatementsTable) {
  const defTest::ReadCase cases[] = {
      {"5.8",
       "ROW r1 core 0 0 N DO 100 BY 1 STEP 200 0 ;\nROW r2 core 0 2000.5 FS DO 5 BY 1 ;\nROW 12 ROW 1 2 W DO 1 BY "
       "2.5 STEP 0 3 + PROPERTY p 12.5 q \"t\" + PROPERTY ;\nROW r4 core 0 0 N ;\n",
       0,
       {"Row|r1 core 0 0 0 DO 100 BY 1 STEP 200 0", "Row|r2 core 0 2000.5 6 DO 5 BY 1",
        "Row|12 ROW 1 2 1 DO 1 BY 3 STEP 0 3 p=12.5'N#12.5 q=t'N", "Row|r4 core 0 0 0"},
       "WARNING (DEFPARS-7010): The PropName p is not defined for ROW."},
      {"5.8",
       "ROW r3 core 0 0 N DO 2 BY 3 ;\n",
       1,
       {},
       "ERROR (DEFPARS-6524): Invalid syntax specified. The valid syntax is either \"DO 1 BY num or DO num BY 1\". "
       "Specify the valid syntax and try again."},
      {"5.5",
       "ROW r4 core 0 0 N ;\n",
       1,
       {},
       "ERROR (DEFPARS-6523): Invalid ROW statement defined in the DEF file. The DO statement which is required in "
       "the ROW statement is not defined.\nUpdate your DEF file with a DO statement."},
      {"5.5",
       "ROW r5 core 0 0 N DO 10 BY 1 STEP 5 5 ;\n",
       0,
       {"Row|r5 core 0 0 0 DO 10 BY 1 STEP 5 5"},
       "WARNING (DEFPARS-7018): The DO statement in the ROW statement with the name r5 has invalid syntax.\nThe "
       "valid syntax is \"DO numX BY 1 STEP spaceX 0 | DO 1 BY numY STEP 0 spaceY\".\nSpecify the valid syntax and "
       "try again."},
      {"5.5", "ROW r6 core 0 0 N DO 10 BY 1 STEP 5 0 ;\n", 0, {"Row|r6 core 0 0 0 DO 10 BY 1 STEP 5 0"}, nullptr},
      {"5.8",
       "TRACKS Y 0.5 DO 10 STEP 100 LAYER M1 M2 ;\nTRACKS X 1 DO 2 STEP 3 MASK 2.7 SAMEMASK LAYER M3 ;\n"
       "TRACKS X -1.5 DO 2 STEP 3 MASK 1 ;\n",
       0,
       {"Track|Y 1 DO 10 STEP 100 M1 M2", "Track|X 1 DO 2 STEP 3 MASK 2 SAMEMASK M3", "Track|X -2 DO 2 STEP 3 MASK 1"},
       nullptr},
      {"5.4",
       "TRACKS X 100 DO 0 STEP 200 ;\n",
       1,
       {},
       "ERROR (DEFPARS-6525): The DO number 0 in TRACK is invalid.\nThe number value has to be greater than 0."},
      {"5.3", "TRACKS X 100 DO 0 STEP 200 ;\n", 0, {"Track|X 100 DO 0 STEP 200"}, nullptr},
      {"5.8", "TRACKS X 100 DO 3 STEP -2.5 ;\n", 1, {}, "ERROR (DEFPARS-6526): The STEP number -2.5 in TRACK"},
      {"5.7", "TRACKS X 100 DO 3 STEP 2 MASK 1 LAYER M1 ;\n", 1, {}, "ERROR (DEFPARS-7415)"},
      // X and Y are a choice, not a list.
      {"5.8", "TRACKS X Y 100 DO 3 STEP 2 ;\n", 1, {}, "ERROR (DEFPARS-5500)"},
      {"5.8",
       "GCELLGRID X 0 DO 10.5 STEP 2.25 ;\nGCELLGRID Y -0.5 DO 1 STEP 0 ;\n",
       0,
       {"GcellGrid|X 0 DO 11 STEP 2.25", "GcellGrid|Y -1 DO 1 STEP 0"},
       nullptr},
      {"5.8",
       "GCELLGRID X 0 DO 0 STEP 10 ;\n",
       1,
       {},
       "ERROR (DEFPARS-6527): The DO number 0 in GCELLGRID is invalid."},
      {"5.3", "GCELLGRID X 0 DO 1 STEP -1 ;\n", 1, {}, "ERROR (DEFPARS-6528): The STEP number -1 in GCELLGRID"},
  };
  for (const auto& c : cases) defTest::expectRead(c);
}

// The row callback is withheld after error 6524, yet the object already holds the name, origin and
// the offending DO 2 BY 3.
TEST_F(Floorplan, RowFilledAfterItsError) {
  EXPECT_EQ(defTest::readText(defTest::design("5.8", "ROW r3 core 0 0 N DO 2 BY 3 ;\n")), 1);
  // Called by hand, so the single event expected below is this one and the parser added none.
  recordRow(defrRowCbkType, &defContext.data->row, nullptr);
  EXPECT_EQ(capture().calls.events(), (Events{"Row|r3 core 0 0 0 DO 2 BY 3"}));
}

// The name has 5000 characters, far more than an ordinary message. The step pair 1 1 provokes
// warning 7018, which quotes the name.
TEST_F(Floorplan, LongNamesReachTheirMessagesWhole) {
  std::string name(5000, 'r');
  EXPECT_EQ(defTest::readText(defTest::design("5.5", "ROW " + name + " s 0 0 N DO 2 BY 1 STEP 1 1 ;\n")), 0);
  // The words on both sides are part of the search, so a name cut short or a lost ending would
  // make it fail.
  EXPECT_NE(capture().warnings.find("with the name " + name + " has invalid syntax."), std::string::npos);
}

TEST_F(Floorplan, RowPropertyIndexOutsideTheList) {
  // A lambda without captures converts to the plain function pointer the setter takes; it replaces
  // the recorder for this test. The property is queried inside the callback, while the row is
  // being delivered.
  defrSetRowCbk([](defrCallbackType_e, defiRow* r, defiUserData) {
    EXPECT_EQ(r->propValue(3), nullptr);
    return 0;
  });
  // The bad index yields a null value and a logged error, but the read itself still returns 0.
  EXPECT_EQ(defTest::readText(defTest::design("5.8", "ROW r s 0 0 N + PROPERTY p 1 ;\n")), 0);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6140): The index number 3 specified for the VIA LAYER RECTANGLE is "
                                  "invalide.\nValid index number is from 0 to 1."),
            std::string::npos)
      << capture().errors;
}

// Each statement type has its own limit. TRACKS and GCELLGRID each break two rules, DO 0 and STEP
// -1; the DO error comes first and uses up the limit of 1, so the STEP error stays silent.
// Likewise, two rows without DO yield one 6523.
TEST_F(Floorplan, MessagesFollowTheirStatementsLimits) {
  defrSetRowWarnings(1);
  defrSetTrackWarnings(1);
  defrSetGcellGridWarnings(1);
  EXPECT_EQ(defTest::readText(defTest::design("5.5",
                                              "ROW a s 0 0 N ;\nROW b s 0 0 N ;\nTRACKS X 1 DO 0 STEP -1 ;\n"
                                              "GCELLGRID X 0 DO 0 STEP -1 ;\n")),
            1);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6523)"), 1u);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6525)"), 1u);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6526)"), 0u);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6527)"), 1u);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6528)"), 0u);
  // Without the callbacks, no message.
  defrUnsetRowCbk();
  defrUnsetTrackCbk();
  defrUnsetGcellGridCbk();
  capture() = defTest::Capture();
  // These statements hold the same kinds of bad numbers, but with no callbacks set the read
  // returns 0: the checks affect the result as well as the log.
  EXPECT_EQ(defTest::readText(defTest::design("5.5",
                                              "ROW a s 0 0 N DO 2 BY 2 ;\nTRACKS X 1 DO 0 STEP -1 ;\n"
                                              "GCELLGRID X 0 DO 0 STEP -1 ;\n")),
            0);
  EXPECT_EQ(capture().errors, "");
}

// In a right-recursive list nothing is reduced until the last item is read, so each layer name
// occupies parser stack. That makes 184 layers the most this statement can take; a change to the
// grammar rule or the stack depth moves the figure.
TEST_F(Floorplan, TrackLayersHoldTheStack) {
  // Names the layers L0 upwards, so a list of 184 ends with L183.
  auto tracks = [](int layers) {
    std::string text = "TRACKS X 0 DO 1 STEP 1 LAYER";
    for (int i = 0; i < layers; ++i) text += " L" + std::to_string(i);
    return defTest::design("5.8", text + " ;\n");
  };
  EXPECT_EQ(defTest::readText(tracks(184)), 0) << capture().errors;
  ASSERT_EQ(capture().calls.count("Track"), 1);
  EXPECT_EQ(defContext.data->track.numLayers(), 184);
  // Checking the last index also shows that the layers are stored in file order, although right
  // recursion reduces them from the end.
  EXPECT_STREQ(defContext.data->track.layer(183), "L183");
  capture() = defTest::Capture();
  // Result 2 is what a Bison parser returns when its stack is exhausted, distinct from the 1 of an
  // ordinary error.
  EXPECT_EQ(defTest::readText(tracks(185)), 2);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-5500): memory exhausted"), std::string::npos) << capture().errors;
  // Other lists are not bound by the stack.
  std::string rows = "ROW r s 0 0 N DO 1 BY 1";
  // The 500 properties far exceed the layer limit and still pass, because that list is reduced as
  // it is read.
  for (int i = 0; i < 500; ++i) rows += " + PROPERTY p" + std::to_string(i) + " " + std::to_string(i);
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(defTest::design("5.8", rows + " ;\n")), 0);
  EXPECT_EQ(defContext.data->row.numProps(), 500);
}

// The extension text begins right after BEGINEXT and includes the closing ENDEXT, with line breaks
// kept. The row after it proves that normal reading resumes.
TEST_F(Floorplan, DesignLevelExtension) {
  defrSetExtensionCbk(defTest::recordText);
  EXPECT_EQ(defTest::readText(defTest::design("5.8", "BEGINEXT \"tag\"\n body\nENDEXT\nROW r s 0 0 N ;\n")), 0);
  EXPECT_EQ(capture().calls.events(), (Events{"Extension| \"tag\"\n body\nENDEXT", "Row|r s 0 0 0"}));
}

}  // namespace
