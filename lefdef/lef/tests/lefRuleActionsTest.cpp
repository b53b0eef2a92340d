// NONDEFAULTRULE, SPACING, MAXVIASTACK, IRDROP, MINFEATURE and DIELECTRIC end
// to end through lefrRead.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lefTechnologyTranscript.hpp"
#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

using RuleStatementsTest = TechnologyStatementsTest;

// A layer for rules whose subject lies elsewhere. It carries SPACING because a 5.5 rule without it
// gives error 1626, so the same text serves both 5.5 and 5.6 cases.
const std::string m1 = "LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; END M1\n";
// What the transcript prints for m1, with a leading space because it follows the rule's name. The
// two strings must change together.
const std::string m1Text = " layer M1 width 0.2 spacing 0.3";
// A file-level LAYER, which MAXVIASTACK must follow.
const std::string layer = "LAYER M1 TYPE MASTERSLICE ; END M1\n";

// A rule gathers its own layers, vias and spacing entries and is delivered as a single line at its
// end, with vias and SAMENET entries in braces. The cases check what goes into that line, which
// versions accept which items, and which omissions stop the rule. An error in a rule leaves the
// transcript empty; an obsolete item gives a warning and the rule arrives without it.
TEST_F(RuleStatementsTest, NonDefaultRules) {
  runCases({
      {"every item of a 5.6 rule; its vias go to the rule, a later one to the Via callback",
       lefFile(
           "5.6",
           "NONDEFAULTRULE wide HARDSPACING ;\n LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; WIREEXTENSION 0.1 ; DIAGWIDTH "
           "0.25 ; END M1\n LAYER M2 WIDTH 0.4 ; END M2\n VIA V1 LAYER M1 ; RECT 0 0 1 1 ; END V1\n VIA V2 DEFAULT "
           "LAYER M2 ; POLYGON 0 0 1 0 1 1 ; END V2\n USEVIA V3 ; USEVIARULE R1 ; MINCUTS CUT1 2.9 ;\n PROPERTY p 1 "
           "q \"x\" ; bare 2\nEND wide\nVIA V4 LAYER M1 ; END V4\n"),
       0,
       "nondefault wide HARDSPACING layer M1 width 0.2 diagwidth 0.25 spacing 0.3 wireextension 0.1 layer M2 width "
       "0.4 {via V1 layer M1 rect 0:0,0,1,1} {via V2 DEFAULT layer M2 polygon 0:0,0 1,0 1,1} usevia V3 useviarule "
       "R1 mincuts CUT1 2 prop p=1:1(I) prop q=x(N) prop bare=2:2(N)\nvia V4 layer M1\n",
       "", "", [] { lefSettings->props.nonDefaultRule.setPropType("p", 'I'); }},
      {"a 5.5 rule keeps its SAMENET entries; no Spacing callbacks",
       lefFile("5.5",
               "NONDEFAULTRULE r55\n LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; RESISTANCE RPERSQ 0.1 ; CAPACITANCE CPERSQDIST "
               "0.2 ; EDGECAPACITANCE 0.3 ; END M1\n VIA V1 LAYER M1 ; END V1\n SPACING SAMENET M1 M1 0.5 STACK ; "
               "SAMENET M1 M2 0.6 ; END SPACING\nEND r55\n"),
       0,
       "nondefault r55" + m1Text +
           " rpersq 0.1 cpersqdist 0.2 edgecap 0.3 {via V1 layer M1} {spacing M1 M1 0.5 STACK} {spacing M1 M2 "
           "0.6}\n",
       "", ""},
      {"layer values below 5.4: 1627-1629, nothing stored",
       lefFile("5.3",
               "NONDEFAULTRULE r LAYER M1 WIDTH 1 ; SPACING 1 ; RESISTANCE RPERSQ 1 ; CAPACITANCE CPERSQDIST 1 ; "
               "EDGECAPACITANCE 1 ; END M1 VIA V LAYER M1 ; END V END r\n"),
       1, "",
       "(LEFPARS-1627): RESISTANCE RPERSQ statement is a version 5.4 and later syntax.\nYour lef file is defined "
       "with version 5.3.|(LEFPARS-1628): CAPACITANCE CPERSQDIST|(LEFPARS-1629): EDGECAPACITANCE",
       ""},
      {"layer values from 5.6: 2029-2031, nothing stored",
       lefFile("5.6",
               "NONDEFAULTRULE r LAYER M1 WIDTH 1 ; RESISTANCE RPERSQ 1 ; CAPACITANCE CPERSQDIST 1 ; "
               "EDGECAPACITANCE 1 ; END M1 END r\n"),
       0, "nondefault r layer M1 width 1\n", "",
       "(LEFPARS-2029): RESISTANCE RPERSQ statement is obsolete|(LEFPARS-2030): CAPACITANCE CPERSQDIST statement "
       "is obsolete in version 5.6. and later.|(LEFPARS-2031): EDGECAPACITANCE statement is obsolete"},
      {"the lenient 5.3.x window stores them without messages",
       lefFile("5.3.5",
               "NONDEFAULTRULE r LAYER M1 WIDTH 1 ; SPACING 1 ; RESISTANCE RPERSQ 2 ; END M1 VIA V LAYER M1 ; "
               "END V END r\n"),
       0, "nondefault r layer M1 width 1 spacing 1 rpersq 2 {via V layer M1}\n", "", ""},
      {"5.6 items below 5.6: 1620-1623, 1630",
       lefFile("5.5",
               "NONDEFAULTRULE r HARDSPACING ; LAYER M1 WIDTH 1 ; SPACING 1 ; DIAGWIDTH 1 ; END M1 VIA V "
               "LAYER M1 ; END V USEVIA V ; USEVIARULE R ; MINCUTS C 2 ; END r\n"),
       1, "",
       "(LEFPARS-1620): HARDSPACING statement is a version 5.6 and later syntax.\nYour lef file is defined with "
       "version 5.5.|(LEFPARS-1630): DIAGWIDTH|(LEFPARS-1621): USEVIA|(LEFPARS-1622): USEVIARULE|(LEFPARS-1623): "
       "MINCUTS",
       ""},
      {"over the NonDefault limit only 1621 is given",
       lefFile("5.5",
               "NONDEFAULTRULE r HARDSPACING ; " + m1 + "VIA V LAYER M1 ; END V USEVIA V ; MINCUTS C 2 ; END r\n"),
       1, "", "(LEFPARS-1621): USEVIA", "", [] { lefrSetNonDefaultWarnings(0); }},
      {"END without a name", lefFile("5.6", "NONDEFAULTRULE r " + m1 + "END\n"), 0, "nondefault r" + m1Text + "\n", "",
       ""},
      {"END with another name: 1619, END name first", lefFile("5.6", "NONDEFAULTRULE r1 " + m1 + "END r2\n"), 1, "",
       "(LEFPARS-1619): END NONDEFAULTRULE name r2 is different from the NONDEFAULTRULE name r1.\n", ""},
      {"a layer's END with another name: 1624, END name first",
       lefFile("5.6", "NONDEFAULTRULE r LAYER M1 WIDTH 1 ; END M2 END r\n"), 1, "",
       "(LEFPARS-1624): END LAYER name M2 is different from the LAYER name M1.\n", ""},
      {"a rule named like a keyword ends with that name",
       lefFile("5.6", "NONDEFAULTRULE VIA " + m1 + "END VIA\nNONDEFAULTRULE SPACING " + m1 + "END SPACING\n"), 0,
       "nondefault VIA" + m1Text + "\nnondefault SPACING" + m1Text + "\n", "", ""},
      {"no LAYER: 1617", lefFile("5.6", "NONDEFAULTRULE r END r\n"), 1, "",
       "(LEFPARS-1617): NONDEFAULTRULE statement requires at least one LAYER statement.", ""},
      {"no LAYER in relax mode: delivered", lefFile("5.6", "NONDEFAULTRULE r USEVIA V ; END r\n"), 0,
       "nondefault r usevia V\n", "", "", [] { lefrSetRelaxMode(); }},
      {"a 5.5 rule without a plain VIA: 1618",
       lefFile("5.5", "NONDEFAULTRULE r " + m1 + "VIA V DEFAULT LAYER M1 ; END V END r\n"), 1, "",
       "(LEFPARS-1618): NONDEFAULTRULE statement requires at least one VIA statement.", ""},
      {"a 5.5 layer without SPACING: 1626",
       lefFile("5.5", "NONDEFAULTRULE r LAYER M1 WIDTH 1 ; END M1 VIA V LAYER M1 ; END V END r\n"), 1, "",
       "(LEFPARS-1626): A SPACING statement is required in the LAYER statement in NONDEFAULTRULE for lef file with "
       "version 5.5 and earlier.\nYour lef file is defined with version 5.5. Update",
       ""},
      {"SAMENET inside a 5.6 rule: 2025, the entries ignored",
       lefFile("5.6", "NONDEFAULTRULE r " + m1 + "SPACING SAMENET M1 M1 1 ; END SPACING END r\n"), 0,
       "nondefault r" + m1Text + "\n", "",
       "(LEFPARS-2025): SAMENET statement in NONDEFAULTRULE is obsolete in version 5.6 and later."},
  });
}

// Inside a rule whose object was never started (no NonDefault callback), its
// VIAs and SAMENET entries reach neither their callbacks nor any rule.
TEST_F(RuleStatementsTest, WithoutTheNonDefaultCallbackARuleKeepsNothing) {
  // The full set comes first and the NonDefault callback is then taken out, so the Via and Spacing
  // callbacks stay set and would show anything that leaked from the rule.
  setTechnologyCallbacks();
  lefrUnsetNonDefaultCbk();
  // V1 and the SAMENET entry lie inside the rule and must vanish; V2 lies outside and must arrive,
  // which shows that the Via callback works again once the rule has ended.
  EXPECT_EQ(read(lefFile("5.5", "NONDEFAULTRULE r " + m1 +
                                    "VIA V1 LAYER M1 ; END V1 SPACING SAMENET M1 M1 1 ; END SPACING END r\n"
                                    "VIA V2 LAYER M2 ; END V2\n")),
            0);
  EXPECT_EQ(technologyTranscript, "via V2 layer M2\n");
  // The parser's data can still be inspected after the read has returned, so the rule object
  // itself is checked for leftovers, not just the transcript.
  EXPECT_EQ(lefData->nonDefault.numVias(), 0);
  EXPECT_EQ(lefData->nonDefault.numSpacingRules(), 0);
}

// These statements report directly at file level, so an error may come after a callback has
// already been made. An empty SPACING in 5.4 delivers its begin and then fails, without an end;
// MAXVIASTACK in 5.4 is delivered before 1604 is given. The transcript of a failing case is
// therefore not necessarily empty, unlike that of a failing rule.
TEST_F(RuleStatementsTest, FileLevelTechnologyStatements) {
  // Two SPACING sections in 5.7 give a single 2077. A second MAXVIASTACK gives 1603 and is not
  // delivered, so the transcript keeps the 4 and has no 5. The cases for 1506 and 1712 install a
  // Layer or Units callback in their setup, since those messages come from the later LAYER or
  // UNITS statement.
  runCases({
      {"SPACING in 5.5: begin, each entry, end; the names are read as names",
       lefFile("5.5", "SPACING SAMENET M1 M1 0.2 ; SAMENET LAYER VIA 0.3 STACK ; END SPACING\n"), 0,
       "SpacingBegin\nspacing M1 M1 0.2\nspacing LAYER VIA 0.3 STACK\nSpacingEnd\n", "", ""},
      {"SPACING in 5.7: 2077 once, no callback",
       lefFile("5.7", "SPACING SAMENET M1 M1 0.2 ; END SPACING\nSPACING SAMENET M2 M2 0.2 ; END SPACING\n"), 0, "", "",
       "(LEFPARS-2077): A SPACING SAMENET section is defined but it is not legal in a LEF 5.7 version file."},
      {"an empty SPACING in 5.4: 1616", lefFile("5.4", "SPACING END SPACING\n"), 1, "SpacingBegin\n",
       "(LEFPARS-1616): SAMENET statement is required inside SPACING for any lef file with version 5.4 and "
       "earlier, but is not defined in the parsed lef file.",
       ""},
      {"MAXVIASTACK before any LAYER: 1602", lefFile("5.5", "MAXVIASTACK 4 ;\n"), 1, "",
       "(LEFPARS-1602): MAXVIASTACK statement has to be defined after the LAYER statement.", ""},
      {"MAXVIASTACK with RANGE, then again: 1603",
       lefFile("5.5", layer + "MAXVIASTACK 4 RANGE M1 LAYER ;\nMAXVIASTACK 5 ;\n"), 1, "maxviastack 4 range M1 LAYER\n",
       "(LEFPARS-1603): A MAXVIASTACK was already defined.\nOnly one MAXVIASTACK is allowed per lef file.", ""},
      {"MAXVIASTACK in 5.4: the callback, then 1604", lefFile("5.4", layer + "MAXVIASTACK 4 ;\n"), 1, "maxviastack 4\n",
       "(LEFPARS-1604): MAXVIASTACK statement is a version 5.5 and later syntax.\nYour lef file is defined with "
       "version 5.4.",
       ""},
      {"a LAYER after MAXVIASTACK: the layer's 1506",
       lefFile("5.5", layer + "MAXVIASTACK 4 ;\nLAYER M2 TYPE MASTERSLICE ; END M2\n"), 1, "maxviastack 4\n",
       "(LEFPARS-1506): A MAXVIASTACK statement is defined before the LAYER statement.", "",
       [] { lefrSetLayerCbk([](lefrCallbackType_e, lefiLayer*, void*) { return 0; }); }},
      {"IRDROP in 5.3: begin, one per table, end",
       lefFile("5.3", "IRDROP TABLE t1 0.1 0.2 0.3 0.4 ; TABLE t2 ; END IRDROP\n"), 0,
       "IRDropBegin\nirdrop t1 0.1,0.2 0.3,0.4\nirdrop t2\nIRDropEnd\n", "", ""},
      {"IRDROP in 5.4: 2026, no callback", lefFile("5.4", "IRDROP TABLE t1 1 2 ; END IRDROP\n"), 0, "", "",
       "(LEFPARS-2026): IRDROP statement is obsolete in version 5.4 and later."},
      {"MINFEATURE and DIELECTRIC in 5.3", lefFile("5.3", "MINFEATURE 0.1 0.2 ;\nDIELECTRIC 0.5 ;\n"), 0,
       "minfeature 0.1 0.2\ndielectric 0.5\n", "", ""},
      {"MINFEATURE and DIELECTRIC in 5.4: 2027, 2028; a later UNITS: 1712",
       lefFile("5.4", "MINFEATURE 0.1 0.2 ;\nDIELECTRIC 0.5 ;\nUNITS END UNITS\n"), 1, "",
       "(LEFPARS-1712): MINFEATURE statement was defined before UNITS.",
       "(LEFPARS-2027): MINFEATURE statement is obsolete in version 5.4 and later.|(LEFPARS-2028): DIELECTRIC "
       "statement is obsolete in version 5.4 and later.",
       [] { lefrSetUnitsCbk([](lefrCallbackType_e, lefiUnits*, void*) { return 0; }); }},
  });
}

// Converting a double outside the range of int is undefined in C++, so huge counts must be clamped
// before they are stored. Here the clamp is checked through whole statements, once at each end of
// the range.
TEST_F(RuleStatementsTest, MaxViaStackSaturates) {
  setTechnologyCallbacks();
  // The read is expected to return 1, yet the value is stored: 1e300 becomes INT_MAX, and -1e300
  // in MINCUTS becomes INT_MIN.
  EXPECT_EQ(read(lefFile("5.5", layer + "MAXVIASTACK 1e300 ;\n")), 1);
  EXPECT_EQ(lefData->maxStackVia.maxStackVia(), INT_MAX);
  EXPECT_EQ(read(lefFile("5.6", "NONDEFAULTRULE r " + m1 + "MINCUTS C -1e300 ; END r\n")), 1);
  EXPECT_EQ(lefData->nonDefault.numCuts(0), INT_MIN);
}

// Each message quotes two names of 3000 characters, so its text passes 6000 characters and would
// be cut by a buffer of a smaller fixed size. Filling one name with a and the other with b also
// shows which is quoted first.
TEST_F(RuleStatementsTest, NamedMessagesAreSizedFromTheNames) {
  setTechnologyCallbacks();
  const std::string open(3000, 'a');
  const std::string end(3000, 'b');
  // Layer and rule share the same opening name and the same wrong END name, so one read gives both
  // mismatch messages. The result is not checked, only the texts.
  read(lefFile("5.6", "NONDEFAULTRULE " + open + " LAYER " + open + " WIDTH 1 ; END " + end + " END " + end + "\n"));
  // The text is matched to its closing newline, so a shortened name or a missing tail fails; the
  // count of 1 also rules out a repeated message.
  EXPECT_EQ(countOf(errors, "END LAYER name " + end + " is different from the LAYER name " + open + ".\n"), 1u);
  EXPECT_EQ(
      countOf(errors, "END NONDEFAULTRULE name " + end + " is different from the NONDEFAULTRULE name " + open + ".\n"),
      1u);
}

// A syntax error anywhere in a rule drops it; the next statement starts clean
// (name check, open rule and half-built via or polygon gone) and a valid rule
// after a VERSION, which lets callbacks resume, is delivered.
TEST_F(RuleStatementsTest, ASyntaxErrorAtEveryTokenOfARuleLeavesNothingBehind) {
  // One token per entry, so that an error can be put into every gap. Together the 41 tokens form a
  // complete 5.5 rule, with the SPACING and plain VIA that version demands, and also a polygon, a
  // SAMENET entry and a property, so the error can strike while each of these is half built.
  const std::vector<std::string> tokens = {"NONDEFAULTRULE",
                                           "r1",
                                           "LAYER",
                                           "M1",
                                           "WIDTH",
                                           "1",
                                           ";",
                                           "SPACING",
                                           "1",
                                           ";",
                                           "END",
                                           "M1",
                                           "VIA",
                                           "V1",
                                           "LAYER",
                                           "M1",
                                           ";",
                                           "POLYGON",
                                           "0",
                                           "0",
                                           "1",
                                           "0",
                                           "1",
                                           "1",
                                           ";",
                                           "END",
                                           "V1",
                                           "SPACING",
                                           "SAMENET",
                                           "M1",
                                           "M1",
                                           "1",
                                           ";",
                                           "END",
                                           "SPACING",
                                           "PROPERTY",
                                           "p",
                                           "1",
                                           ";",
                                           "END",
                                           "r1"};
  // A file with an empty body, from which the closing END LIBRARY is cut so that more statements
  // can follow the header. The cut goes by length and relies on lefFile ending with exactly that
  // line.
  const std::string head = lefFile("5.5", "");
  const std::string prefix = head.substr(0, head.size() - std::string("END LIBRARY\n").size());
  // The VERSION statement makes callbacks resume after the error, and 5.6 allows the layer to have
  // no SPACING. Its names and width differ from those of the broken rule, so leftovers would show
  // in the transcript.
  const std::string valid =
      "VERSION 5.6 ;\nNONDEFAULTRULE ok LAYER M1 WIDTH 2 ; END M1 VIA V LAYER M2 ; END V END ok\n";
  const std::string validText = "nondefault ok layer M1 width 2 {via V layer M2}\n";
  // Runs one step past the last token, so the final round puts the error after the complete rule.
  for (size_t at = 0; at <= tokens.size(); ++at) {
    std::string broken;
    std::string truncated;
    for (size_t i = 0; i < tokens.size(); ++i) {
      // The stray parenthesis fits nowhere in the rule. With at equal to 2 the broken text starts
      // "NONDEFAULTRULE r1 ) LAYER", while the truncated text is just "NONDEFAULTRULE r1".
      if (i == at) broken += ") ";
      broken += tokens[i] + " ";
      if (i < at) truncated += tokens[i] + " ";
    }
    if (at == tokens.size()) broken += ")";
    // Every round starts a new session and sets the callbacks again, so no round depends on the
    // one before.
    startSession();
    setTechnologyCallbacks();
    // The result stays 1 because the syntax error counts for the whole read, even though the valid
    // rule after it is delivered.
    EXPECT_EQ(read(prefix + broken + "\n" + valid + "END LIBRARY\n"), 1) << at;
    // Searches from the end, because in the last round the broken rule is already complete when
    // the error comes and may have been delivered too. Comparing from there to the end of the
    // transcript also shows that nothing follows the valid rule.
    size_t last = technologyTranscript.rfind("nondefault");
    ASSERT_NE(last, std::string::npos) << at;
    EXPECT_EQ(technologyTranscript.substr(last), validText) << at;
    // The flags and pointers are read after the whole input, so they show that neither the
    // abandoned rule nor the valid one left a name check pending, a rule open or a geometry list
    // behind.
    EXPECT_EQ(lefData->nonDefaultNameCheck, 0) << at;
    EXPECT_EQ(lefData->nonDefaultOpen, 0) << at;
    EXPECT_EQ(lefData->currentNonDefault, nullptr) << at;
    EXPECT_EQ(lefData->currentGeometries, nullptr) << at;
    // Input ending inside the rule: what it held goes with the per-read state.
    EXPECT_EQ(read(prefix + truncated), 1) << at;
  }
}

}  // namespace
}  // namespace LefDefParser
