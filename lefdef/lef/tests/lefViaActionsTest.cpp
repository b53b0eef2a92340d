// VIA and VIARULE statements end to end through lefrRead, with the shared
// phrases (FOREIGN, orientation, MASK prefix, point lists) they use.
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

using ViaStatementsTest = TechnologyStatementsTest;

// Each row holds a title, a LEF text, the expected return of the read (0 for success), the
// transcript the callbacks should leave, the expected errors, the expected warnings and an
// optional lambda that changes settings first. A bar separates several expected messages. In the
// transcript the number before a colon is the mask: RECT MASK 2 ( -1 -1 ) ( 2 2 ) becomes "rect
// 2:-1,-1,2,2", and a shape without MASK shows 0.
TEST_F(ViaStatementsTest, FixedVias) {
  // Gives a row's via the one layer it must have, so that the row can only fail over the item it
  // is about; a via without LAYER would add message 1606.
  const std::string layer = "LAYER M1 ;\n";
  // The version decides between three outcomes. FOREIGN is stored in 5.5, while in 5.6 the same
  // phrase draws warning 2020 and the via arrives without it. MASK below 5.8 is an error, so the
  // read returns 1, yet V1, which was complete before the faulty V2, has already reached its
  // callback. With the Via limit at 0 the checks for 1606 and 1607 no longer fail the read, and a
  // via with no layer and a different END name is delivered.
  runCases({
      {"every item of a fixed via",
       lefFile(
           "5.8",
           "VIA V1 DEFAULT\n RESISTANCE 2.5 ;\n LAYER M1 ;\n  RECT 0 0 1 1 ;\n  RECT MASK 2 ( -1 -1 ) ( 2 2 ) ;\n"
           "  POLYGON MASK 1 0 0 1 0 1 1 ;\n  POLYGON 0 0 2 0 2 2 0 2 ;\n LAYER CUT1 ;\n  RECT -0.1 -0.1 0.1 0.1 ;\n"
           " PROPERTY count 3 label LAYER quoted \"a b\" ;\nEND V1\n"),
       0,
       "via V1 DEFAULT resistance 2.5 layer M1 rect 0:0,0,1,1 rect 2:-1,-1,2,2 polygon 1:0,0 1,0 1,1 polygon "
       "0:0,0 2,0 2,2 0,2 layer CUT1 rect 0:-0.1,-0.1,0.1,0.1 prop count=3:3(R) prop label=LAYER(N) prop "
       "quoted=a b(N)\n",
       "", "", [] { lefSettings->props.via.setPropType("count", 'R'); }},
      {"property numbers keep their text as \"%.11g\" prints it",
       lefFile("5.8", "VIA V1 LAYER M1 ; PROPERTY a 123456789012 b 1e20 c -0.1 d 7 ; END V1\n"), 0,
       "via V1 layer M1 prop a=1.23457e+11:1.2345678901e+11(N) prop b=1e+20:1e+20(N) prop c=-0.1:-0.1(N) prop "
       "d=7:7(N)\n",
       "", ""},
      {"GENERATED, and names that spell keywords",
       lefFile("5.8", "VIA END GENERATED LAYER VIA ; RECT 0 0 1 1 ; END END\n"), 0,
       "via END GENERATED layer VIA rect 0:0,0,1,1\n", "", ""},
      {"names that spell numbers", lefFile("5.5", "VIA 12 FOREIGN 3 ; LAYER 34 ; END 12\n"), 0,
       "via 12 foreign 3 layer 34\n", "", ""},
      {"below 5.8 a RECT with a mask is refused, one without is stored with mask 0",
       lefFile("5.7", "VIA V1 " + layer + "RECT 0 0 1 1 ; END V1\nVIA V2 " + layer + "RECT MASK 1 0 0 1 1 ; END V2\n"),
       1, "via V1 layer M1 rect 0:0,0,1,1\n", "(LEFPARS-2081): MASK information can only be defined with version 5.8 ",
       ""},
      {"below 5.8 a POLYGON with a mask is refused",
       lefFile("5.7", "VIA V1 " + layer + "POLYGON MASK 2 0 0 1 0 1 1 ; END V1\n"), 1, "",
       "(LEFPARS-2083): Color mask information can only be defined with version 5.8. ", ""},
      {"so is one with MASK 1", lefFile("5.7", "VIA V1 " + layer + "POLYGON MASK 1 0 0 1 0 1 1 ; END V1\n"), 1, "",
       "(LEFPARS-2083)", ""},
      {"a polygon has at least three points", lefFile("5.8", "VIA V1 " + layer + "POLYGON 0 0 1 0 ; END V1\n"), 1, "",
       "syntax error", ""},
      {"FOREIGN forms and TOPOFSTACKONLY below 5.6",
       lefFile("5.5", "VIA V1 FOREIGN F1 ; " + layer + "END V1\nVIA V2 FOREIGN F2 1 2 ; TOPOFSTACKONLY " + layer +
                          "END V2\nVIA V3 FOREIGN LAYER ( 1 2 ) FS ; " + layer + "END V3\nVIA V4 FOREIGN F4 MXR90 ; " +
                          layer + "END V4\n"),
       0,
       "via V1 foreign F1 layer M1\nvia V2 foreign F2 at 1,2 TOPOFSTACKONLY layer M1\nvia V3 foreign LAYER at 1,2 "
       "orient 6 layer M1\nvia V4 foreign F4 orient 7 layer M1\n",
       "", ""},
      {"FOREIGN and TOPOFSTACKONLY are obsolete from 5.6",
       lefFile("5.6", "VIA V1 FOREIGN F1 N ; TOPOFSTACKONLY " + layer + "END V1\n"), 0, "via V1 layer M1\n", "",
       "(LEFPARS-2020): FOREIGN statement in VIA is obsolete|(LEFPARS-2019): TOPOFSTACKONLY statement is obsolete"},
      {"without a LAYER: 1606 with the END name", lefFile("5.8", "VIA V1 RESISTANCE 1 ; END V1\n"), 1, "",
       "(LEFPARS-1606): A LAYER statement is missing in the VIA V1.\nAt least one LAYERis required per VIA "
       "statement.",
       ""},
      {"a different END name: 1607, the END name first", lefFile("5.8", "VIA V1 " + layer + "END V2\n"), 1, "",
       "(LEFPARS-1607): END VIA name V2 is different from the VIA name V1.\n", ""},
      {"over the Via limit 1606 and 1607 are not given", lefFile("5.8", "VIA V1 RESISTANCE 1 ; END V2\n"), 0,
       "via V1 resistance 1\n", "", "", [] { lefrSetViaWarnings(0); }},
      {"an empty via body", lefFile("5.8", "VIA V1 END V1\n"), 1, "", "syntax error", ""},
  });
}

// Builds one via per spelling and reads them all in a single file. Sixteen spellings share eight
// codes: entry 7 (FE) and entry 15 (MXR90) both give 15 % 8 = 7 % 8 = 7.
TEST_F(ViaStatementsTest, TheSixteenOrientationsGiveTheirCodes) {
  // The order of this table is part of the test. The expected code is the index modulo 8, so
  // entries i and i + 8 must spell the same orientation, and moving one changes the code it is
  // checked against.
  const char* orientations[] = {"N",  "W",   "S",    "E",    "FN", "FW",    "FS", "FE",
                                "R0", "R90", "R180", "R270", "MY", "MYR90", "MX", "MXR90"};
  std::string body;
  std::string expected;
  for (int i = 0; i < 16; ++i) {
    // Copied into a string of its own because the next step changes its first letter.
    std::string name = "V" + std::to_string(i);
    // Lower case too: keywords are found in any case.
    std::string spelling = orientations[i];
    // Lowers the first letter of the odd entries only, so W becomes w and FW becomes fW while N
    // and S stay as they are. The arithmetic relies on every spelling starting with a capital
    // letter.
    if (i % 2) spelling[0] = static_cast<char>(spelling[0] - 'A' + 'a');
    body += "VIA " + name + " FOREIGN F " + spelling + " ; LAYER M1 ; END " + name + "\n";
    // The codes come out in the order the vias are read, so the expected text grows in step with
    // the input.
    expected += "via " + name + " foreign F orient " + std::to_string(i % 8) + " layer M1\n";
  }
  // Version 5.5 is needed here: from 5.6 on FOREIGN is obsolete and the via is delivered without
  // it, which would leave no orientation to compare.
  runCases({{"orientations", lefFile("5.5", body), 0, expected, "", ""}});
}

// Covers the form of VIA that takes its shape from a VIARULE phrase. This form and the fixed one
// exclude each other, as the row that adds RESISTANCE shows with a syntax error.
TEST_F(ViaStatementsTest, GeneratedVias) {
  // The LAYERS names are chosen to be awkward: the first looks like a number and the last is a
  // keyword. Only the first may look like a number; M1 12 M2 is a syntax error.
  const std::string rule =
      "VIARULE GEN1 ; CUTSIZE 0.1 0.2 ; LAYERS 12 VIA12 END ; CUTSPACING 0.3 0.4 ;\n"
      "ENCLOSURE 0.01 0.02 0.03 0.04 ;\n";
  // What the transcript shows for the rule above. The two must be changed together, since the
  // first row joins this text to its own expected output.
  const std::string ruleText =
      "viarule GEN1 cut 0.1,0.2 layers 12 VIA12 END spacing 0.3,0.4 enclosure "
      "0.01,0.02,0.03,0.04";
  // ROWCOL takes whole counts, so 2.9 and 3.1 are cut to 2 and 3. The two 5.5 rows show which
  // limit governs 1709: with the Via limit at 0 the message still appears and the read fails, but
  // with the ViaRule limit at 0 it is silent and the read succeeds. The via then keeps ROWCOL 1 2
  // and loses all the values of the rule.
  runCases({
      {"every value; LAYERS names are neither keywords nor, the first, numbers",
       lefFile("5.6", "VIA V2 " + rule + "ROWCOL 2.9 3.1 ; ORIGIN 1 2 ; OFFSET 1 2 3 4 ; PATTERN 2_1-RF ; END V2\n"), 0,
       "via V2 " + ruleText + " rowcol 2,3 origin 1,2 offset 1,2,3,4 pattern 2_1-RF\n", "", ""},
      {"the second LAYERS name is read as a number",
       lefFile("5.6",
               "VIA V2 VIARULE G ; CUTSIZE 1 1 ; LAYERS M1 12 M2 ; CUTSPACING 1 1 ; ENCLOSURE 1 1 1 1 ; END V2\n"),
       1, "", "syntax error", ""},
      {"below 5.6: 1709, counted under the ViaRule limit", lefFile("5.5", "VIA V2 " + rule + "END V2\n"), 1, "",
       "(LEFPARS-1709): VIARULE statement is a version 5.6 and later syntax.\nYour lef file is defined with version "
       "5.5.",
       "", [] { lefrSetViaWarnings(0); }},
      {"below 5.6 over the ViaRule limit: no message, the rule is not stored",
       lefFile("5.5", "VIA V2 " + rule + "ROWCOL 1 2 ; END V2\n"), 0, "via V2 rowcol 1,2\n", "", "",
       [] { lefrSetViaRuleWarnings(0); }},
      {"the generated form takes no fixed items", lefFile("5.6", "VIA V2 " + rule + "RESISTANCE 1 ; END V2\n"), 1, "",
       "syntax error", ""},
  });
}

// Counts beyond the int range get the number rule's message 203 and are used
// saturated.
TEST_F(ViaStatementsTest, CountsSaturate) {
  // The callbacks must be set before the read, because via contents are not stored when no via
  // callback is registered, and the checks below look straight into the parser's data.
  setTechnologyCallbacks();
  // The read returns 1 because message 203 counts as an error, even though parsing goes on to the
  // end of the via.
  EXPECT_EQ(read(lefFile("5.8",
                         "VIA V2 VIARULE G ; CUTSIZE 1 1 ; LAYERS M1 V1 M2 ; CUTSPACING 1 1 ; ENCLOSURE 1 1 1 1 ;\n"
                         "ROWCOL 1e300 -1e300 ; END V2\n")),
            1);
  // One message for each of the two ROWCOL numbers, the one too large and the one too small.
  EXPECT_EQ(countOf(errors, "(LEFPARS-203)"), 2u);
  // 1e300 is held at the top of the int range and -1e300 at the bottom, so neither is converted to
  // int out of range.
  EXPECT_EQ(lefData->via.numCutRows(), INT_MAX);
  EXPECT_EQ(lefData->via.numCutCols(), INT_MIN);
  // The mask number goes through the same limit as ROWCOL does, here on the only rectangle of the
  // only layer.
  EXPECT_EQ(read(lefFile("5.8", "VIA V3 LAYER M1 ; RECT MASK 1e300 0 0 1 1 ; END V3\n")), 1);
  EXPECT_EQ(lefData->via.rectColorMask(0, 0), INT_MAX);
  // The saturated values can be seen in the parser's data only; a via from a read with errors is
  // not handed to the callback.
  EXPECT_EQ(technologyTranscript, "");
}

// Names of 3000 characters make a message that quotes both run past 6000, so text cut to a fixed
// length would not match.
TEST_F(ViaStatementsTest, NamedMessagesAreSizedFromTheNames) {
  setTechnologyCallbacks();
  // The two names use different letters so that the checks can tell which of them a message
  // quotes, and in which place.
  const std::string open(3000, 'a');
  const std::string end(3000, 'b');
  // One read triggers four messages. The VIA has no LAYER and a different END name; the VIARULE
  // has a different END name and no RECT on its third layer. The errors in the VIA do not keep the
  // VIARULE from being parsed.
  read(lefFile("5.8", "VIA " + open + " RESISTANCE 1 ; END " + end + "\nVIARULE " + open +
                          " GENERATE LAYER M1 ; LAYER M2 ; LAYER V1 ; END " + end + "\n"));
  // The missing LAYER message quotes the END name, while the cut layer warning further down quotes
  // the opening one.
  EXPECT_EQ(countOf(errors, "in the VIA " + end + ".\n"), 1u);
  // In both mismatch messages the END name comes first.
  EXPECT_EQ(countOf(errors, "END VIA name " + end + " is different from the VIA name " + open + ".\n"), 1u);
  EXPECT_EQ(countOf(errors, "END VIARULE name " + end + " is different from the VIARULE name " + open + ".\n"), 1u);
  EXPECT_EQ(countOf(warnings, "VIARULE GENERATE '" + open + "' cut layer"), 1u);
}

// Covers fixed rules, which take exactly two layers and may list vias, and GENERATE rules, whose
// third layer describes the cut.
TEST_F(ViaStatementsTest, ViaRules) {
  // Has an enclosure on each of its first two layers, which lets a later row check that none of it
  // reaches a rule that follows and has no enclosure of its own.
  const std::string generated =
      "VIARULE G1 GENERATE DEFAULT\n LAYER M1 ; ENCLOSURE 0.1 0.2 ; WIDTH 0.1 TO 5 ;\n LAYER M2 ; ENCLOSURE 0.3 "
      "0.4 ;\n LAYER V1 ; RECT -0.1 -0.1 0.1 0.1 ; SPACING 0.5 BY 0.6 ; RESISTANCE 5 ;\nEND G1\n";
  // A WIDTH range is written with a dash, so "0.1 TO 5" becomes "0.1-5".
  const std::string generatedText =
      "viarule G1 GENERATE DEFAULT layer M1 enclosure 0.1,0.2 width 0.1-5 layer M2 enclosure 0.3,0.4 layer V1 rect "
      "-0.1,-0.1,0.1,0.1 spacing 0.5,0.6 resistance 5\n";
  // A third layer with a RECT, which keeps warning 1714 out of the rows that are about something
  // else.
  const std::string cut = " LAYER V1 ; RECT 0 0 1 1 ;\n";
  // In 5.6 the OVERHANG values of the two layers are joined: 0.05 on M1 and 0.07 on M2 give both
  // layers the enclosure 0.05,0.07, and each OVERHANG draws its own warning 2023. A GENERATE rule
  // of only two layers is delivered in 5.5, but in 5.6 it is dropped with warning 2021 and the
  // read still returns 0.
  runCases({
      {"a fixed rule with its vias, properties and bare pairs",
       lefFile("5.5",
               "VIARULE R1\n LAYER M1 ; DIRECTION HORIZONTAL ; WIDTH 0.1 TO 1 ; RESISTANCE 0.5 ;\n LAYER M2 ; "
               "DIRECTION VERTICAL ;\n VIA V1 ; VIA END ;\n PROPERTY p1 1 p2 \"x\" ; bare 2.5\nEND R1\n"),
       0,
       "viarule R1 layer M1 HORIZONTAL width 0.1-1 resistance 0.5 layer M2 VERTICAL via V1 via END prop p1=1:1(I) "
       "prop p2=x(N) prop bare=2.5:2.5(N)\n",
       "", "",
       [] {
         // The same property name is registered for vias with another type. The "(I)" in the
         // transcript shows that a rule looks its properties up in the table for via rules and not
         // in this one.
         lefSettings->props.via.setPropType("p1", 'R');
         lefSettings->props.viaRule.setPropType("p1", 'I');
       }},
      {"a fixed rule of three layers: 1608",
       lefFile("5.5",
               "VIARULE R1 LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; LAYER M3 ; VIA V1 ; END "
               "R1\n"),
       1, "", "(LEFPARS-1608): A VIARULE statement requires two layers.", ""},
      {"GENERATE DEFAULT with enclosures", lefFile("5.6", generated), 0, generatedText, "", ""},
      {"5.6 GENERATE: DIRECTION ignored, OVERHANG becomes an enclosure of the first two layers",
       lefFile("5.6",
               "VIARULE G2 GENERATE\n LAYER M1 ; DIRECTION HORIZONTAL ; OVERHANG 0.05 ;\n LAYER M2 ; DIRECTION "
               "VERTICAL ; OVERHANG 0.07 ;\n" +
                   cut + "END G2\n"),
       0, "viarule G2 GENERATE layer M1 enclosure 0.05,0.07 layer M2 enclosure 0.05,0.07 layer V1 rect 0,0,1,1\n", "",
       "(LEFPARS-2022): DIRECTION statement in VIARULE is obsolete|(LEFPARS-2022): DIRECTION statement in VIARULE "
       "is obsolete|(LEFPARS-2023): OVERHANG statement will be translated into similar ENCLOSURE rule|(LEFPARS-2023)"
       ": OVERHANG statement will be translated into similar ENCLOSURE rule"},
      {"a turn via of two layers in 5.6: 2021 and no callback",
       lefFile("5.6", "VIARULE T1 GENERATE LAYER M1 ; ENCLOSURE 1 1 ; LAYER M2 ; ENCLOSURE 1 1 ; END T1\n"), 0, "", "",
       "(LEFPARS-2021): turn-via is obsolete"},
      {"a turn via in 5.5: the callback with GENERATE",
       lefFile("5.5",
               "VIARULE T1 GENERATE LAYER M1 ; DIRECTION HORIZONTAL ; OVERHANG 0.1 ; METALOVERHANG 0.05 ;\n LAYER M2 "
               "; DIRECTION VERTICAL ; OVERHANG 0.2 ; END T1\n"),
       0, "viarule T1 GENERATE layer M1 HORIZONTAL overhang 0.1 metaloverhang 0.05 layer M2 VERTICAL overhang 0.2\n",
       "", ""},
      {"three layers without RECT: warning 1714, the rule is delivered",
       lefFile("5.6", "VIARULE G3 GENERATE LAYER M1 ; LAYER M2 ; LAYER V1 ; END G3\n"), 0,
       "viarule G3 GENERATE layer M1 layer M2 layer V1\n", "",
       "WARNING (LEFPARS-1714): VIARULE GENERATE 'G3' cut layer definition should have RECT statement."},
      {"a rule's enclosures do not pass to the next rule",
       lefFile("5.6", generated + "VIARULE G4 GENERATE LAYER M1 ; LAYER M2 ;" + cut + "END G4\n"), 0,
       generatedText + "viarule G4 GENERATE layer M1 layer M2 layer V1 rect 0,0,1,1\n", "", ""},
      {"nor do those of a rule dropped by a syntax error (VERSION lets callbacks resume)",
       lefFile("5.6", "VIARULE G1 GENERATE LAYER M1 ; ENCLOSURE 0.1 0.2 ; LAYER M2 ; ENCLOSURE 0.3 0.4 ; )\n"
                      "VERSION 5.6 ;\nVIARULE G4 GENERATE LAYER M1 ; LAYER M2 ;" +
                          cut + "END G4\n"),
       1, "viarule G4 GENERATE layer M1 layer M2 layer V1 rect 0,0,1,1\n", "syntax error", ""},
      {"a fourth LAYER: 1430 counts as an error, so the read fails and hands out no more",
       lefFile("5.6", "VIARULE G5 GENERATE LAYER M1 ; LAYER M2 ;" + cut +
                          " LAYER M3 ; RECT 5 5 6 6 ; SPACING 2 BY 2 ; RESISTANCE 9 ;\nEND G5\n"),
       1, "", "ERROR (LEFPARS-1430): too many via rule layers", ""},
      {"END name differs: 1615, END name first",
       lefFile("5.6", "VIARULE G1 GENERATE LAYER M1 ; LAYER M2 ;" + cut + "END G9\n"), 1, "",
       "(LEFPARS-1615): END VIARULE name G9 is different from the VIARULE name G1.\n", ""},
  });
}

// Covers the checks on single layer items, where the result depends on the version, on GENERATE
// and on the order of the items within the layer.
TEST_F(ViaStatementsTest, ViaRuleLayerChecks) {
  const std::string cut = " LAYER V1 ; RECT 0 0 1 1 ;";
  // Carries a DIRECTION so that the second layer passes check 1705, which fixed rules have to
  // meet, and GENERATE rules below 5.6 too.
  const std::string m2 = " LAYER M2 ; DIRECTION VERTICAL ;";
  // Rows may expect two errors where one mistake leads to another. An ENCLOSURE in a fixed rule
  // sits on a third layer, so 1608 follows 1614; in 5.5 a METALOVERHANG without DIRECTION gives
  // 1613 at the item and 1705 for the layer. OVERHANG and METALOVERHANG in a fixed rule are errors
  // in 5.5, yet 5.3 stores both without a message.
  runCases({
      {"DEFAULT below 5.6: 1605",
       lefFile("5.5", "VIARULE G GENERATE DEFAULT LAYER M1 ; DIRECTION HORIZONTAL ;" + m2 + cut + " END G\n"), 1, "",
       "(LEFPARS-1605): DEFAULT statement is a version 5.6 and later syntax.\nYour lef file is defined with version "
       "5.5.",
       ""},
      {"ENCLOSURE below 5.5: 1707",
       lefFile("5.4", "VIARULE G GENERATE LAYER M1 ; ENCLOSURE 1 1 ;" + m2 + cut + " END G\n"), 1, "",
       "(LEFPARS-1707): ENCLOSURE statement is a version 5.5 and later syntax.\nYour lef file is defined with "
       "version 5.4.",
       ""},
      {"ENCLOSURE in a fixed rule: 1614",
       lefFile("5.5", "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ;" + m2 + " LAYER M3 ; ENCLOSURE 1 1 ; END R\n"), 1,
       "", "(LEFPARS-1614): An ENCLOSURE statement is defined in a VIARULE statement only.|(LEFPARS-1608)", ""},
      {"DIRECTION then ENCLOSURE: 1609; ENCLOSURE then DIRECTION: 1706",
       lefFile("5.6",
               "VIARULE G GENERATE LAYER M1 ; DIRECTION HORIZONTAL ; ENCLOSURE 1 1 ; LAYER M2 ; ENCLOSURE 1 1 ; "
               "DIRECTION VERTICAL ;" +
                   cut + " END G\n"),
       1, "", "(LEFPARS-1609): A DIRECTION statement was already defined|(LEFPARS-1706): An ENCLOSRE statement",
       "(LEFPARS-2022)"},
      {"OVERHANG without DIRECTION: 1610; METALOVERHANG from 5.6: 2024",
       lefFile("5.6", "VIARULE G GENERATE LAYER M1 ; OVERHANG 1 ; METALOVERHANG 1 ; LAYER M2 ;" + cut + " END G\n"), 1,
       "", "(LEFPARS-1610): An OVERHANG statement is defined, but the required DIRECTION",
       "(LEFPARS-2023)|(LEFPARS-2024): METALOVERHANG statement is obsolete"},
      {"OVERHANG and METALOVERHANG in a fixed rule: 1611, 1612",
       lefFile("5.5", "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; OVERHANG 1 ; METALOVERHANG 1 ;" + m2 + " END R\n"),
       1, "", "(LEFPARS-1611): An OVERHANG statement is defined in a VIARULE|(LEFPARS-1612): An METALOVERHANG", ""},
      {"in 5.3 a fixed rule keeps them without 1611, 1612",
       lefFile("5.3", "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; OVERHANG 1 ; METALOVERHANG 2 ;" + m2 + " END R\n"),
       0, "viarule R layer M1 HORIZONTAL overhang 1 metaloverhang 2 layer M2 VERTICAL\n", "", ""},
      {"METALOVERHANG without DIRECTION below 5.6: 1613, and the layer's 1705",
       lefFile("5.5", "VIARULE G GENERATE LAYER M1 ; METALOVERHANG 1 ;" + m2 + " END G\n"), 1, "",
       "(LEFPARS-1613): An METALOVERHANG statement is defined, but|(LEFPARS-1705): VIARULE statement in a layer, "
       "requires a DIRECTION construct statement.",
       ""},
      {"a 5.6 fixed rule's first layers need a DIRECTION: 1705",
       lefFile("5.6", "VIARULE R LAYER M1 ;" + m2 + " VIA V1 ; END R\n"), 1, "", "(LEFPARS-1705)", ""},
      {"the second one too",
       lefFile("5.6", "VIARULE R LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; VIA V1 ; END R\n"), 1, "",
       "(LEFPARS-1705)", ""},
      {"a 5.6 GENERATE rule's do not", lefFile("5.6", "VIARULE G GENERATE LAYER M1 ; LAYER M2 ;" + cut + " END G\n"), 0,
       "viarule G GENERATE layer M1 layer M2 layer V1 rect 0,0,1,1\n", "", ""},
  });
}

// An ENCLOSURE after DIRECTION in a layer is refused (1609): nothing stored.
// Seen on the third layer, whose enclosure the end of the rule leaves alone.
TEST_F(ViaStatementsTest, EnclosureAfterDirectionIsNotStored) {
  // Needed for the rule to be stored at all, as the last check reads it from the parser's data
  // after the failed read.
  setTechnologyCallbacks();
  // Version 5.5 accepts ENCLOSURE and does not yet treat DIRECTION as obsolete, so 1609 is the
  // only message to expect.
  EXPECT_EQ(read(lefFile("5.5",
                         "VIARULE G GENERATE LAYER M1 ; DIRECTION HORIZONTAL ; LAYER M2 ; DIRECTION VERTICAL ; LAYER "
                         "V1 ; RECT 0 0 1 1 ; DIRECTION HORIZONTAL ; ENCLOSURE 1 2 ; END G\n")),
            1);
  // Counts messages of any number; together with the next check this proves that 1609 came alone.
  EXPECT_EQ(countOf(errors, "(LEFPARS-"), 1u);
  EXPECT_EQ(countOf(errors, "(LEFPARS-1609)"), 1u);
  // Layers count from 0, so this is V1, the layer with the refused ENCLOSURE.
  EXPECT_EQ(lefData->viaRule.layer(2)->hasEnclosure(), 0);
}

// Parsing still has to succeed when nobody asked for vias; only the storing is skipped.
TEST_F(ViaStatementsTest, NothingIsStoredWithoutTheCallback) {
  // Registers a callback for another kind of statement, so the read has a callback but none that
  // wants a VIA.
  lefrSetViaRuleCbk([](lefrCallbackType_e, lefiViaRule*, void*) { return 0; });
  EXPECT_EQ(read(lefFile("5.8", "VIA V1 LAYER M1 ; RECT 0 0 1 1 ; POLYGON 0 0 1 0 1 1 ; END V1\n")), 0);
  EXPECT_EQ(lefData->via.numLayers(), 0);
  // The RECT and POLYGON were parsed without leaving a geometry object behind.
  EXPECT_EQ(lefData->currentGeometries, nullptr);
}

}  // namespace
}  // namespace LefDefParser
