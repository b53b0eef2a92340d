// BLOCKAGES, SLOTS, FILLS and STYLES: options and their version and once-per-entry
// checks, shapes, and which callbacks fire.
#include "defObjectText.hpp"
#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Each of these four binds a text function to the object type it reads, which gives a function
// that the matching defrSet call in SetUp accepts. The expected events below hold that text after
// the '|', so changing a text function changes the strings this file must list.
constexpr auto recordBlockage = defTest::recordObject<defObjectText::blockageText, defiBlockage>;
constexpr auto recordSlot = defTest::recordObject<defObjectText::slotText, defiSlot>;
constexpr auto recordFill = defTest::recordObject<defObjectText::fillText, defiFill>;
constexpr auto recordStyles = defTest::recordObject<defObjectText::stylesText, defiStyles>;

// Registers the start, entry and end callbacks of the four sections, so an event list shows order
// and absence as well as content. The sections can share one fixture because their event names
// differ. A test that needs a callback to be missing unsets it in its own body, after SetUp has
// run.
class Blockages : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetBlockageStartCbk(defTest::recordInt);
    defrSetBlockageCbk(recordBlockage);
    defrSetBlockageEndCbk(defTest::recordNone);
    defrSetSlotStartCbk(defTest::recordInt);
    defrSetSlotCbk(recordSlot);
    defrSetSlotEndCbk(defTest::recordNone);
    defrSetFillStartCbk(defTest::recordInt);
    defrSetFillCbk(recordFill);
    defrSetFillEndCbk(defTest::recordNone);
    defrSetStylesStartCbk(defTest::recordInt);
    defrSetStylesCbk(recordStyles);
    defrSetStylesEndCbk(defTest::recordNone);
  }
};

// One design and its expected outcome. The message also settles the return value: a null one
// demands result 0 and an empty error log, while a text demands result 1 and a log that contains
// it.
struct Case {
  const char* version;
  const char* body;
  Events events;
  const char* message;  // expected in the error log, or null for none
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Events and messages collect in one shared capture, so each row starts from a fresh one.
    // Without this the whole-list comparison below would also see the events of the rows before.
    capture() = defTest::Capture();
    std::string text = defTest::design(c.version, c.body);
    EXPECT_EQ(defTest::readText(text), c.message ? 1 : 0) << text;
    // Comparing the whole list also proves what did not fire: a rejected row that lists just the
    // section start shows that neither an entry callback nor the section end followed.
    EXPECT_EQ(capture().calls.events(), c.events) << text;
    // The search is for a substring, so a row may give only the start of a message, such as "ERROR
    // (DEFPARS-6542)", where another row already pins the full wording.
    if (c.message)
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    else
      EXPECT_EQ(capture().errors, "") << text;
  }
}

// The first row fixes the number handling: the section count 2.5 arrives rounded as 3, while
// SPACING 1.9 and DESIGNRULEWIDTH 3.9 are cut to 1 and 3. It also has four entries against that
// count of 3 and still passes, so the count is not enforced.
TEST_F(Blockages, BlockageOptionsTable) {
  // Versions come in pairs around a gate. In 5.8 COMPONENT and PUSHDOWN may stand together, in 5.7
  // they clash; SLOTS with FILLS, and SOFT with PARTIAL, clash in 5.8 as well. DESIGNRULEWIDTH
  // alone in 5.5 gives 6541, the number otherwise used for a second spacing rule, so that number
  // does not by itself mean a duplicate.
  runCases({
      {"5.8",
       "BLOCKAGES 2.5 ;\n- LAYER M1 + SPACING 1.9 + MASK 2 + COMPONENT I1 + PUSHDOWN + EXCEPTPGNET + SLOTS\n"
       "   RECT ( 0 0 ) ( 10 10 ) POLYGON ( 0 0 ) ( 0 5 ) ( 5 5 ) ;\n"
       "- PLACEMENT + COMPONENT I2 + PUSHDOWN + PARTIAL 0.5 RECT ( 1 1 ) ( 2 2 ) ;\n"
       "- LAYER 123 + DESIGNRULEWIDTH 3.9 + FILLS RECT ( 0 0 ) ( 1 1 ) ;\n- PLACEMENT + SOFT RECT ( 0 0 ) ( 1 1 ) ;\n"
       "END BLOCKAGES\n",
       {"Blockage Section Start|3",
        "Blockage|LAYER M1 component=I1 slots pushdown exceptpgnet spacing=1 mask=2 rect 0,0,10,10 polygon 0,0 0,5 5,5",
        "Blockage|PLACEMENT component=I2 pushdown partial=0.5 rect 1,1,2,2", "Blockage|LAYER 123 fills width=3 rect 0,0,1,1",
        "Blockage|PLACEMENT soft rect 0,0,1,1", "Blockage Section End"},
       nullptr},
      // Before 5.8 one option of each group per entry.
      {"5.7", "BLOCKAGES 1 ;\n- LAYER M1 + COMPONENT I1 + PUSHDOWN RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6542): The defined BLOCKAGES COMPONENT statement has either COMPONENT, SLOTS, FILLS, PUSHDOWN or "
       "EXCEPTPGNET defined.\nOnly one of these statements is allowed per LAYER. Updated the DEF file to define a "
       "valid BLOCKAGES COMPONENT statement per layer."},
      {"5.8", "BLOCKAGES 1 ;\n- LAYER M1 + SLOTS + FILLS RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"}, "ERROR (DEFPARS-6542)"},
      {"5.7", "BLOCKAGES 1 ;\n- PLACEMENT + SOFT + PARTIAL 0.5 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6543): The defined BLOCKAGES PLACEMENT statement has either COMPONENT, PUSHDOWN, SOFT or "
       "PARTIAL defined.\nOnly one of these statements is allowed per LAYER."},
      {"5.8", "BLOCKAGES 1 ;\n- PLACEMENT + SOFT + PARTIAL 0.5 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"}, "ERROR (DEFPARS-6543)"},
      {"5.6", "BLOCKAGES 1 ;\n- PLACEMENT + SOFT RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n", {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6547): The PLACEMENT SOFT is available in version 5.7 or later.\nHowever, your DEF file is "
       "defined with version 5.6."},
      {"5.6", "BLOCKAGES 1 ;\n- PLACEMENT + PARTIAL 1 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6548): The PARTIAL is available in version 5.7 or later.\nHowever, your DEF file is defined "
       "with version 5.6."},
      {"5.6", "BLOCKAGES 1 ;\n- LAYER M1 + EXCEPTPGNET RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6549): The EXCEPTPGNET is available in version 5.7 or later.\nHowever, your DEF file is "
       "defined with version 5.6."},
      {"5.6", "BLOCKAGES 1 ;\n- LAYER M1 + SPACING 2 + DESIGNRULEWIDTH 3 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6541): The SPACING statement is defined in the LAYER statement,\nbut there is already either a "
       "SPACING statement or DESIGNRULEWIDTH  statement has defined in the LAYER statement."},
      {"5.5", "BLOCKAGES 1 ;\n- LAYER M1 + SPACING 2 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6540): The SPACING statement is available in version 5.6 and later.\nHowever, your DEF file is "
       "defined with version 5.5"},
      {"5.5", "BLOCKAGES 1 ;\n- LAYER M1 + DESIGNRULEWIDTH 3 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"}, "ERROR (DEFPARS-6541)"},
      {"5.6", "BLOCKAGES 1 ;\n- PLACEMENT POLYGON ( 0 0 ) ( 0 5 ) ( 5 5 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|1"},
       "ERROR (DEFPARS-6544): A POLYGON statement is defined in the BLOCKAGE statement,\nbut it is not defined in the "
       "BLOCKAGE LAYER statement.\nUpdate your DEF file to either remove the POLYGON statement from the BLOCKAGE "
       "statement or\ndefine the POLYGON statement in a BLOCKAGE LAYER statement."},
      // Before 5.6 a polygon is dropped without a message.
      {"5.5",
       "BLOCKAGES 2 ;\n- LAYER M1 POLYGON ( 0 0 ) ( 0 5 ) ( 5 5 ) RECT ( 0 0 ) ( 1 1 ) ;\n"
       "- PLACEMENT POLYGON ( 0 0 ) ( 0 5 ) ( 5 5 ) RECT ( 1 1 ) ( 2 2 ) ;\nEND BLOCKAGES\n",
       {"Blockage Section Start|2", "Blockage|LAYER M1 rect 0,0,1,1", "Blockage|PLACEMENT rect 1,1,2,2",
        "Blockage Section End"},
       nullptr},
      // An entry abandoned by a syntax error leaves the object marked for the next section's entry.
      {"5.8",
       "BLOCKAGES 2 ;\n- PLACEMENT RECT ( 0 0 ) ;\nEND BLOCKAGES\nBLOCKAGES 1 ;\n- LAYER M1 RECT ( 0 0 ) ( 1 1 ) ;\n"
       "END BLOCKAGES\n",
       {"Blockage Section Start|2"}, "ERROR (DEFPARS-6539): Invalid BLOCKAGE statement defined in the DEF file."},
  });
}

// Separates two effects of a clash: the message, which the warning limit can silence, and the
// refusal to store the option, which it can't. The second half shows that the checks themselves
// depend on the Blockage callback being set.
TEST_F(Blockages, LimitSilencesTheErrorButStillRejects) {
  defrSetBlockageWarnings(1);
  // The second entry never reaches its ';' (whose clear would hide what was stored).
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.7", "BLOCKAGES 2 ;\n- LAYER M1 + SLOTS + FILLS RECT ( 0 0 ) ( 1 1 ) ;\n"
                       "- LAYER M2 + PUSHDOWN + COMPONENT I1 + SPACING 4 + DESIGNRULEWIDTH 5 RECT ( 0 0 ) ( 1 1 )\n"
                       "END BLOCKAGES\n")),
            1);
  // Three clashes occur: SLOTS with FILLS, then PUSHDOWN with COMPONENT, then SPACING with
  // DESIGNRULEWIDTH. The first uses up the limit of 1, so 6542 appears once and 6541 not at all.
  EXPECT_EQ(defTest::countOf(capture().errors, "DEFPARS-6542"), 1u);
  EXPECT_EQ(defTest::countOf(capture().errors, "DEFPARS-6541"), 0u);
  // The parser's own object is inspected because no callback delivers the unfinished second entry.
  // It is reached through the global context, which still holds the data after readText has
  // returned.
  const defiBlockage& b = defContext.data->blockage;
  EXPECT_STREQ(b.layerName(), "M2");
  // Within a group the first option wins. PUSHDOWN came before COMPONENT and SPACING 4 before
  // DESIGNRULEWIDTH 5, so the earlier of each pair is stored and the later one is left out,
  // although neither refusal was reported.
  EXPECT_EQ(b.hasPushdown(), 1);
  EXPECT_EQ(b.hasComponent(), 0);
  EXPECT_EQ(b.minSpacing(), 4);
  EXPECT_EQ(b.hasDesignRuleWidth(), 0);
  // Without a Blockage callback nothing is counted or reported: the MASK check, which
  // reads the blockage count, still finds it below the limit.
  defrUnsetBlockageCbk();
  // A fresh capture is needed here, since the 6542 from the first read would otherwise be included
  // in the counts below.
  capture() = defTest::Capture();
  // With the callback set, this text would break several rules: SPACING needs 5.6, and SLOTS with
  // FILLS clashes in both entries. MASK stands in the second entry, behind those, so a clash that
  // still raised the count would have used up the limit before the MASK check ran.
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.5", "BLOCKAGES 1 ;\n- LAYER M1 + SPACING 2 + SLOTS + FILLS RECT ( 0 0 ) ( 1 1 ) ;\n"
                       "- LAYER M1 + SLOTS + FILLS + MASK 1 RECT ( 0 0 ) ( 1 1 ) ;\nEND BLOCKAGES\n")),
            1);
  // The two counts work together: one error in total, and that one is 7415, so none of the option
  // checks spoke.
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR ("), 1u) << capture().errors;
  EXPECT_EQ(defTest::countOf(capture().errors, "DEFPARS-7415"), 1u) << capture().errors;
}

// Covers the other three sections. Their counts aren't enforced either: SLOTS 1 and STYLES 1 each
// deliver two entries. STYLE 2.7 is cut to 2, and the '*' in ( 20 * ) repeats the previous y,
// giving 20,10.
TEST_F(Blockages, SlotsFillsAndStylesTable) {
  // In the long FILLS row, watch what carries over between entries. The VIA fill still shows the
  // polygon of the LAYER fill before it, and the M2 fill has lost that polygon but still shows the
  // via points. In the last row, STYLES in 5.5 is refused before its start callback, hence the
  // empty event list.
  runCases({
      {"5.8",
       "SLOTS 1 ;\n- LAYER M1 RECT ( 0 0 ) ( 10 10 ) POLYGON ( 0 0 ) ( 1 0 ) ( 1 1 ) ;\n- LAYER M2 RECT ( 1 1 ) ( 2 2 ) ;\n"
       "END SLOTS\n",
       {"Slots Section Start|1", "Slots|LAYER M1 rect 0,0,10,10 polygon 0,0 1,0 1,1", "Slots|LAYER M2 rect 1,1,2,2",
        "Slots Section End"},
       nullptr},
      {"5.5", "SLOTS 1 ;\n- LAYER M1 POLYGON ( 0 0 ) ( 1 0 ) ( 1 1 ) RECT ( 0 0 ) ( 1 1 ) ;\nEND SLOTS\n",
       {"Slots Section Start|1", "Slots|LAYER M1 rect 0,0,1,1", "Slots Section End"}, nullptr},
      // The VIA fill reaches its callback after its last point, before its ';' is taken.
      {"5.8",
       "FILLS 2 ;\n- LAYER M1 + OPC + MASK 2 RECT ( 0 0 ) ( 1 1 ) POLYGON ( 0 0 ) ( 1 0 ) ( 1 1 ) ;\n"
       "- VIA V1 + MASK 213 + OPC ( 0 0 ) ( 10 0 )\n;\n- LAYER M2 RECT ( 0 0 ) ( 2 2 ) ;\nEND FILLS\n",
       {"Fills Section Start|2", "Fills|LAYER M1 opc mask=2 (002) rect 0,0,1,1 polygon 0,0 1,0 1,1",
        // Polygons and via points stay until the next entry of their kind.
        "Fills|VIA V1 opc mask=213 (213) polygon 0,0 1,0 1,1 points 0,0 10,0",
        "Fills|LAYER M2 mask=0 (000) rect 0,0,2,2 points 0,0 10,0", "Fills Section End"},
       nullptr},
      {"5.6", "FILLS 1 ;\n- LAYER M1 + OPC RECT ( 0 0 ) ( 1 1 ) ;\nEND FILLS\n", {"Fills Section Start|1"},
       "ERROR (DEFPARS-6553): The LAYER OPC is available in version 5.7 or later.\nHowever, your DEF file is defined "
       "with version 5.6."},
      {"5.6", "FILLS 1 ;\n- VIA V1 + OPC ( 0 0 ) ;\nEND FILLS\n", {"Fills Section Start|1"},
       "ERROR (DEFPARS-6554): The VIA OPC is available in version 5.7 or later.\nHowever, your DEF file is defined "
       "with version 5.6."},
      {"5.7", "FILLS 1 ;\n- VIA V1 + MASK 1 ( 0 0 ) ;\nEND FILLS\n", {"Fills Section Start|1"}, "DEFPARS-7415"},
      {"5.8",
       "STYLES 1 ;\n- STYLE 2.7 ( 0 0 ) ( 10 10 ) ( 20 * ) ;\n- STYLE 3 ( 1 1 ) ( 2 2 ) ;\nEND STYLES\n",
       {"Styles Section Start|1", "Styles|2 0,0 10,10 20,10", "Styles|3 1,1 2,2", "Styles Section End"}, nullptr},
      {"5.5", "STYLES 1 ;\n- STYLE 2 ( 0 0 ) ( 10 10 ) ;\nEND STYLES\n", {},
       "ERROR (DEFPARS-6546): The STYLES statement is available in version 5.6 and later.\nHowever, your DEF file is "
       "defined with version 5.5"},
  });
}

// Two old-version cases in which a missing callback matters in opposite ways: the FILLS polygon
// check runs without its callback, while the STYLES check is skipped without the start callback.
TEST_F(Blockages, OldFillPolygonAndStylesWithoutStartCallback) {
  // 6564 needs no callback.
  defrUnsetFillCbk();
  // A polygon in a 5.5 FILLS layer fails the read, unlike the same shape in SLOTS or BLOCKAGES,
  // which the tables above show being dropped with result 0.
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.5", "FILLS 1 ;\n- LAYER M1 POLYGON ( 0 0 ) ( 1 0 ) ( 1 1 ) ;\nEND FILLS\n")),
            1);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6564): POLYGON statement in FILLS LAYER is a version 5.6 and later "
                                  "syntax.\nYour def file is defined with version 5.5."),
            std::string::npos)
      << capture().errors;
  // STYLES before 5.6 without StylesStart: no message, no Styles callback, StylesEnd fires.
  defrUnsetStylesStartCbk();
  // Clears the 6564 error and the FILLS events, which would break the exact comparisons below.
  capture() = defTest::Capture();
  // The same STYLES text is rejected with 6546 in the table above, where the start callback is
  // set. Here the read succeeds.
  EXPECT_EQ(defTest::readText(defTest::design("5.5", "STYLES 1 ;\n- STYLE 2 ( 0 0 ) ( 10 10 ) ;\nEND STYLES\n")), 0);
  // The Styles callback is still registered, so its absence from the list means that the entry was
  // skipped.
  EXPECT_EQ(capture().calls.events(), (Events{"Styles Section End"}));
  EXPECT_EQ(capture().errors, "");
}

}  // namespace
