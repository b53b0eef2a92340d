// SITE, MACRO with its own options and class values, OBS, DENSITY and TIMING,
// end to end through lefrRead: callbacks with their data, messages, results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using MacroActionsTest = LefReadCaseTest;

// The kinds a case registers decide both which lines it can print and which checks run, because
// several checks below stay silent unless the callback of their statement is set. With this list a
// case prints Site lines alone, and whatever else its input holds leaves no trace in the expected
// text.
const std::vector<lefrCallbackType_e> kSite = {lefrSiteCbkType};
// Registers a callback, but not the one of the statement under test, to show what the reader still
// checks in a SITE, MACRO or OBS that no callback asked for. The one read that succeeds with it
// prints "LibraryEnd null". Those that report an error expect empty text, because a counted error
// holds back the callbacks after it.
const std::vector<lefrCallbackType_e> kLibraryEnd = {lefrLibraryEndCbkType};
// The Macro callback receives the finished macro, so its line shows what was stored and not just
// what was read. Registering it also turns on the checks for option order, obsolete options and
// most class version gates, so these cases can expect messages that the same input would not give
// under another callback.
const std::vector<lefrCallbackType_e> kMacro = {lefrMacroCbkType};

// A site is checked at its END. With matching names a missing CLASS gives 1632 and a missing SIZE
// gives 1633, both in one go. With a different END name 1631 is reported in their place. In that
// case s3 is complete, yet it prints nothing, because the error of s1 was counted before it. The
// same mistakes pass with result 0 when no Site callback is set.
TEST_F(MacroActionsTest, Site) {
  // The values of a case are, in order: its name, the input, the result of the read, the printed
  // callback lines, the error numbers, the warning numbers and the callbacks to register; an
  // optional last value is a function that changes the reader's settings. Numbers are separated by
  // blanks and listed in the order reported. In the symmetry case "X X R90" prints XR90, since the
  // second X sets a bit that is already set.
  runCases({
      {"a complete site", lefFile("5.8", "SITE core1\n SIZE 0.2 BY 1.8 ;\n CLASS CORE ;\nEND core1\n"), 0,
       "Site core1 class=CORE size=0.2,1.8\n", "", "", kSite},
      {"CLASS and SIZE are required", lefFile("5.8", "SITE s1\nEND s1\n"), 1, "", "1632 1633", "", kSite},
      {"a different END name; no CLASS or SIZE error",
       lefFile("5.8", "SITE s1\nEND s2\nSITE s3 CLASS PAD ; SIZE 1 BY 1 ; END s3\n"), 1, "", "1631", "", kSite},
      {"no message without the Site callback",
       lefFile("5.8", "SITE s1\nEND s1\nSITE s1\nEND s2\n"), 0, "LibraryEnd null\n", "", "", kLibraryEnd},
      {"symmetry words set their bits; an empty list is accepted",
       lefFile("5.8", "SITE a CLASS PAD ; SIZE 1 BY 2 ; SYMMETRY X X R90 ; SYMMETRY ; END a\n"), 0,
       "Site a class=PAD size=1,2 symmetry=XR90\n", "", "", kSite},
      {"row pattern entries in order with their orientations",
       lefFile("5.8", "SITE a CLASS CORE ; SIZE 1 BY 2 ; ROWPATTERN a N b FS ; ROWPATTERN ; END a\n"), 0,
       "Site a class=CORE size=1,2 rows=[a N; b FS]\n", "", "", kSite},
      {"the later CLASS and SIZE win",
       lefFile("5.8", "SITE a CLASS PAD ; SIZE 1 BY 2 ; CLASS VIRTUAL ; SIZE 3 BY 4 ; END a\n"), 0,
       "Site a class=VIRTUAL size=3,4\n", "", "", kSite},
      {"sites named like a keyword and like a number",
       lefFile("5.8", "SITE SIZE CLASS CORE ; SIZE 1 BY 1 ; END SIZE\nSITE 1 CLASS CORE ; SIZE 1 BY 1 ; END 1\n"), 0,
       "Site SIZE class=CORE size=1,1\nSite 1 class=CORE size=1,1\n", "", "", kSite},
      {"a site before UNITS in a 5.5 file", lefFile("5.5", "SITE a CLASS CORE ; SIZE 1 BY 1 ; END a\nUNITS END UNITS\n"),
       1, "", "1713", "", kLibraryEnd},
  });
}

// The stop after more than 20 counted errors sets the count back to 0: the
// read still ends there, with no callback for the good site after it.
TEST_F(MacroActionsTest, TooManySiteErrorsEndTheRead) {
  // Input and expected numbers grow together, so that each bad site has its own 1631. A site here
  // lacks CLASS and SIZE as well, but the different END name replaces those two errors, so 21
  // sites count as 21 errors and not as 63.
  std::string body, numbers;
  // 21 is the smallest count that goes over the limit: 20 errors are still accepted, and the next
  // one ends the read with 1020. A lower bound here would let site g be parsed and the 1020 would
  // not come.
  for (int i = 0; i < 21; ++i) {
    body += "SITE s END t\n";
    numbers += "1631 ";
  }
  // The trailing blank of the last "1631 " separates it from the 1020 added here. Site g is
  // complete and would print a line if it were delivered, so the empty callback text is what
  // proves that the read ended before it.
  runCases({{"21 different END names", lefFile("5.8", body + "SITE g CLASS CORE ; SIZE 1 BY 1 ; END g\n"), 1, "",
             numbers + "1020", "", kSite}});
}

// The case runner compares numbers, which would not notice if the two names changed places. This
// test therefore uses two different names and looks at the text itself: s2 stands after END and
// comes first, s1 opened the site and comes second.
TEST_F(MacroActionsTest, SiteEndNameMessageNamesTheEndNameFirst) {
  // The callback must be set although its data is not used, since the END name of a site is not
  // checked without it. It has no captures, so it converts to the plain function pointer the
  // setter takes.
  lefrSetSiteCbk([](lefrCallbackType_e, lefiSite*, void*) { return 0; });
  // The different END name is a counted error, so the read returns 1 even though the rest of the
  // file is in order.
  EXPECT_EQ(read(lefFile("5.8", "SITE s1\nEND s2\n")), 1);
  // Counting the text instead of comparing the whole of errors leaves room for the file and line
  // that the reader adds behind a message. The count of 1 also shows that the mismatch is reported
  // once. The full text is printed on failure, to show what came instead.
  EXPECT_EQ(countOf(errors, "END SITE name s2 is different from the SITE name s1.\nCorrect the LEF file before "
                            "rerunning it through the LEF parser."),
            1u)
      << errors;
}

// For cases about the order of callbacks across a whole macro. The order in this list has no
// effect: the lines come in the order in which the reader meets the statements. A macro that is
// read to its end gives MacroBegin first, then a line for each option that has a callback here,
// then Macro and MacroEnd.
const std::vector<lefrCallbackType_e> kMacroKinds = {
    lefrMacroBeginCbkType,  lefrMacroCbkType,     lefrMacroEndCbkType,          lefrMacroClassTypeCbkType,
    lefrMacroOriginCbkType, lefrMacroSizeCbkType, lefrMacroFixedMaskCbkType, lefrMacroSiteCbkType,
    lefrMacroForeignCbkType};

// Options with their own callback are reported while the macro is still being read; the Macro
// callback comes after END with everything collected. That is why an option can show up in one and
// not in the other: FIXEDMASK in a 5.7 file prints "MacroFixedMask 1", but the macro line has no
// fixedmask. For the same reason a different END name is reported as 1634 after the Macro line has
// already been printed.
TEST_F(MacroActionsTest, MacroCallbacksInFileOrder) {
  // SITE with a name alone goes to site=, while SITE with a position goes to sitepattern=, so the
  // full macro shows both. A property is typed from the definitions for its own kind of object:
  // weight is REAL for MACRO and STRING for PIN, and the macro's weight prints as R. A property
  // without a definition prints as N. One ORIGIN placed after SITE, PIN and OBS gives three
  // warnings, one for each. A second ORIGIN is an error, and the Macro callback is then not
  // called.
  runCases({
      {"a macro without options", lefFile("5.8", "MACRO m\nEND m\n"), 0,
       "MacroBegin \"m\"\nMacro m\nMacroEnd \"m\"\n", "", "", kMacroKinds},
      {"every option reaches its callback as it is read",
       lefFile("5.8",
               "MACRO inv\n CLASS CORE ;\n FOREIGN inv 0 0 ;\n ORIGIN 0 0 ;\n SIZE 1.2 BY 3.4 ;\n"
               " SYMMETRY X Y R90 ;\n SITE core ;\n SITE core 1 2 FS DO 3 BY 1 STEP 0.5 0 ;\n FIXEDMASK ;\n"
               " EEQ buf ;\n GENERATOR gen ;\n GENERATE a b ;\n FUNCTION INVERTER ;\n CLOCKTYPE clk ;\n"
               " PROPERTY p1 1.5 p2 \"two\" p3 three ;\nEND inv\n"),
       0,
       "MacroBegin \"inv\"\nMacroClassType \"CORE\"\nMacroForeign inv 0,0\nMacroOrigin 0,0\nMacroSize 1.2,3.4\n"
       "MacroSite core\nMacroSite pattern core 1,2 FS DO 3 BY 1 STEP 0.5 0\nMacroFixedMask 1\n"
       "Macro inv class=CORE generator=gen generate=a,b origin=0,0 size=1.2,3.4 eeq=buf symmetry=XYR90 site=core "
       "sitepattern=core 1,2 FS DO 3 BY 1 STEP 0.5 0 foreign=inv 0,0 clocktype=clk inverter fixedmask "
       "props=[p1=1.5:N#1.5; p2=two:N; p3=three:N]\n"
       "MacroEnd \"inv\"\n",
       "", "", kMacroKinds},
      {"FOREIGN forms", lefFile("5.8", "MACRO m\n FOREIGN a ;\n FOREIGN b 1 2 ;\n FOREIGN c 1 2 W ;\n FOREIGN cellA N ;\nEND m\n"),
       0, "MacroForeign a\nMacroForeign b 1,2\nMacroForeign c 1,2 W\nMacroForeign cellA N\n"
          "Macro m foreign=a foreign=b 1,2 foreign=c 1,2 W foreign=cellA N\n",
       "", "", {lefrMacroForeignCbkType, lefrMacroCbkType}},
      {"FIXEDMASK below 5.8 reaches its callback but not the macro",
       lefFile("5.7", "MACRO m\n FIXEDMASK ;\nEND m\n"), 0, "MacroFixedMask 1\nMacro m\n", "", "",
       {lefrMacroFixedMaskCbkType, lefrMacroCbkType}},
      {"a site pattern with only the MacroSite callback",
       lefFile("5.8", "MACRO m\n SITE core1 0 0 N DO 2 BY 1 STEP 0.2 0 ;\n SITE core2 1 1 S ;\nEND m\n"), 0,
       "MacroSite pattern core1 0,0 N DO 2 BY 1 STEP 0.2 0\nMacroSite pattern core2 1,1 S\n", "", "",
       {lefrMacroSiteCbkType}},
      {"a different END name needs the MacroEnd callback", lefFile("5.8", "MACRO m\nEND n\n"), 0, "Macro m\n", "", "",
       kMacro},
      {"a different END name, after the Macro callback", lefFile("5.8", "MACRO m\nEND n\n"), 1, "Macro m\n", "1634",
       "", {lefrMacroCbkType, lefrMacroEndCbkType}},
      {"properties are typed from the macro table",
       lefFile("5.8", "PROPERTYDEFINITIONS\n MACRO weight REAL ;\n PIN weight STRING ;\nEND PROPERTYDEFINITIONS\n"
                      "MACRO m PROPERTY weight 2 other 3 ;\nEND m\n"),
       0, "Macro m props=[weight=2:R#2; other=3:N#3]\n", "", "", kMacro},
      {"the symmetry after a SITE", lefFile("5.8", "MACRO m\n SITE core ;\n SYMMETRY X ;\nEND m\n"), 0,
       "Macro m symmetry=X site=core\n", "", "2032", kMacro},
      {"ORIGIN after SITE, PIN and OBS",
       lefFile("5.8", "MACRO m\n SITE core ;\n PIN a END a\n OBS END\n ORIGIN 1 2 ;\nEND m\n"), 0,
       "Macro m origin=1,2 site=core\n", "", "2039 2040 2041", kMacro},
      {"two ORIGINs", lefFile("5.8", "MACRO m\n ORIGIN 1 2 ;\n ORIGIN 3 4 ;\nEND m\n"), 1, "", "1642", "", kMacro},
      {"the order checks need the Macro callback",
       lefFile("5.8", "MACRO m\n SITE s ;\n SYMMETRY X ;\n ORIGIN 1 2 ;\n ORIGIN 3 4 ;\nEND m\n"), 0,
       "MacroOrigin 1,2\nMacroOrigin 3,4\n", "", "", {lefrMacroOriginCbkType}},
  });
}

// Each option has its own version from which it is obsolete: POWER from 5.4, SOURCE and LEQ from
// 5.6. Below it the value is stored without a message, as the 5.3 case shows; from it on the value
// is dropped and a warning given, so the macro prints as a bare "Macro m".
TEST_F(MacroActionsTest, ObsoleteMacroOptions) {
  // 2036 and 2037 carry the same text, so the number alone tells which form of SOURCE was read:
  // USER gives the first, GENERATE and BLOCK the second. The number list also fixes that each
  // statement warns separately, here with 2037 twice. In the last case the MacroEnd callback alone
  // keeps the read going without any of these warnings.
  runCases({
      {"SOURCE, POWER and LEQ below their versions are stored",
       lefFile("5.3", "MACRO m\n SOURCE USER ;\n POWER 2 ;\n LEQ n ;\nEND m\n"), 0,
       "Macro m source=USER power=2 leq=n\n", "", "", kMacro},
      {"SOURCE in 5.6: 2036 for USER, 2037 for GENERATE and BLOCK; nothing stored",
       lefFile("5.6", "MACRO m\n SOURCE USER ;\n SOURCE GENERATE ;\n SOURCE BLOCK ;\n LEQ n ;\nEND m\n"), 0,
       "Macro m\n", "", "2036 2037 2037 2042", kMacro},
      {"POWER from 5.4", lefFile("5.4", "MACRO m\n POWER 2 ;\nEND m\n"), 0, "Macro m\n", "", "2038", kMacro},
      {"the warnings need the Macro callback", lefFile("5.6", "MACRO m\n SOURCE USER ;\n POWER 1 ;\nEND m\n"), 0,
       "MacroEnd \"m\"\n", "", "", {lefrMacroEndCbkType}},
  });
}

// The table lists CLASS values accepted in a 5.8 file with the text a client receives. The reader
// joins the words with one blank and gives them in upper case, whatever the case in the file. The
// row "pad input" is the one whose two columns differ and so the one that tests this.
TEST_F(MacroActionsTest, ClassValuesAndTheirTexts) {
  const char* classes[][2] = {
      {"COVER", "COVER"},
      {"COVER BUMP", "COVER BUMP"},
      {"RING", "RING"},
      {"BLOCK", "BLOCK"},
      {"BLOCK BLACKBOX", "BLOCK BLACKBOX"},
      {"BLOCK SOFT", "BLOCK SOFT"},
      {"NONE", "NONE"},
      {"BUMP", "BUMP"},
      {"PAD", "PAD"},
      {"VIRTUAL", "VIRTUAL"},
      {"pad input", "PAD INPUT"},
      {"PAD OUTPUT", "PAD OUTPUT"},
      {"PAD INOUT", "PAD INOUT"},
      {"PAD POWER", "PAD POWER"},
      {"PAD SPACER", "PAD SPACER"},
      {"PAD AREAIO", "PAD AREAIO"},
      {"CORE", "CORE"},
      {"CORNER", "CORNER"},
      {"CORE FEEDTHRU", "CORE FEEDTHRU"},
      {"CORE TIEHIGH", "CORE TIEHIGH"},
      {"CORE TIELOW", "CORE TIELOW"},
      {"CORE SPACER", "CORE SPACER"},
      {"CORE ANTENNACELL", "CORE ANTENNACELL"},
      {"CORE WELLTAP", "CORE WELLTAP"},
      {"ENDCAP PRE", "ENDCAP PRE"},
      {"ENDCAP POST", "ENDCAP POST"},
      {"ENDCAP TOPLEFT", "ENDCAP TOPLEFT"},
      {"ENDCAP TOPRIGHT", "ENDCAP TOPRIGHT"},
      {"ENDCAP BOTTOMLEFT", "ENDCAP BOTTOMLEFT"},
      {"ENDCAP BOTTOMRIGHT", "ENDCAP BOTTOMRIGHT"},
  };
  // The rows differ in two words only, so the cases are built from the table. A new class value
  // needs one new row, and both uses of it, on the macro and on a port, are then tested.
  std::vector<LefReadCase> cases;
  // The reference keeps each row an array of two pointers, so c[0] is the text for the file and
  // c[1] the text expected back.
  for (auto& c : classes) {
    // The same words are put in twice, as the class of the macro and as the class of a pin's PORT,
    // since both must accept the same values and give the same texts. The row "CORE TIELOW"
    // therefore expects MacroClassType, the port list and the macro to show CORE TIELOW. The port
    // names a layer but draws nothing on it, so each case also expects warning 2065.
    cases.push_back({c[0], lefFile("5.8", std::string("MACRO m CLASS ") + c[0] + " ;\nPIN p PORT CLASS " + c[0] +
                                              " ; LAYER m1 ; END END p\nEND m\n"),
                     0,
                     std::string("MacroClassType \"") + c[1] + "\"\nPin p port={CLASS " + c[1] + "; LAYER m1}\n" +
                         "Macro m class=" + c[1] + "\n",
                     "", "2065", {lefrMacroClassTypeCbkType, lefrPinCbkType, lefrMacroCbkType}});
  }
  // The cases run in one go after the loop. Their names are the class texts, which identifies the
  // row that failed.
  runCases(cases);
}

// Most of the newer class values are gated by the version of the file, and the gate is active only
// while the Macro callback is set. An error at the gate comes before the MacroClassType callback,
// so these cases print nothing at all. BUMP is different: it is refused below 5.7 even when no
// macro callback is registered.
TEST_F(MacroActionsTest, ClassValueVersionGates) {
  // Passed as the last value of a case to switch on relax mode for that read. COVER BUMP, BLOCK
  // BLACKBOX and PAD AREAIO then give warnings 2033, 2034 and 2035 in place of errors 1635, 1636
  // and 1638, and the class is stored as usual.
  auto relaxed = [] { lefrSetRelaxMode(); };
  // Both kinds are registered so that a refused class can be seen to reach neither of them, and a
  // class let through to reach both.
  const std::vector<lefrCallbackType_e> kinds = {lefrMacroCbkType, lefrMacroClassTypeCbkType};
  // Relax mode ends with its case: BLOCK BLACKBOX is an error again right after COVER BUMP was
  // read in relax mode. Version 5.3.5 is not treated like 5.3: CORE SPACER is refused in a 5.3
  // file but passes in a 5.3.5 file, as do values that otherwise need 5.6. The four classes of
  // that case are all reported one by one, and the macro keeps the last. In the final case
  // MacroBegin was delivered before the error, and nothing follows it, not even for the correct
  // macro n.
  runCases({
      {"COVER BUMP below 5.5", lefFile("5.4", "MACRO m CLASS COVER BUMP ; END m\n"), 1, "", "1635", "", kinds},
      {"COVER BUMP in relax mode",
       lefFile("5.4", "MACRO m CLASS COVER BUMP ; END m\n"), 0,
       "MacroClassType \"COVER BUMP\"\nMacro m class=COVER BUMP\n", "", "2033", kinds, relaxed},
      {"BLOCK BLACKBOX below 5.5", lefFile("5.4", "MACRO m CLASS BLOCK BLACKBOX ; END m\n"), 1, "", "1636", "",
       kinds},
      {"BLOCK BLACKBOX in relax mode", lefFile("5.4", "MACRO m CLASS BLOCK BLACKBOX ; END m\n"), 0,
       "MacroClassType \"BLOCK BLACKBOX\"\nMacro m class=BLOCK BLACKBOX\n", "", "2034", kinds, relaxed},
      {"PAD AREAIO below 5.5", lefFile("5.4", "MACRO m CLASS PAD AREAIO ; END m\n"), 1, "", "1638", "", kinds},
      {"PAD AREAIO in relax mode", lefFile("5.4", "MACRO m CLASS PAD AREAIO ; END m\n"), 0,
       "MacroClassType \"PAD AREAIO\"\nMacro m class=PAD AREAIO\n", "", "2035", kinds, relaxed},
      {"BLOCK SOFT below 5.6", lefFile("5.5", "MACRO m CLASS BLOCK SOFT ; END m\n"), 1, "", "1637", "", kinds},
      {"CORE SPACER below 5.4", lefFile("5.3", "MACRO m CLASS CORE SPACER ; END m\n"), 1, "", "1639", "", kinds},
      {"CORE ANTENNACELL below 5.4", lefFile("5.3", "MACRO m CLASS CORE ANTENNACELL ; END m\n"), 1, "", "1640", "",
       kinds},
      {"CORE WELLTAP below 5.6", lefFile("5.5", "MACRO m CLASS CORE WELLTAP ; END m\n"), 1, "", "1641", "", kinds},
      {"the lenient 5.3.x window lets SPACER, ANTENNACELL, WELLTAP and BLOCK SOFT through",
       lefFile("5.3.5",
               "MACRO m CLASS CORE SPACER ; CLASS CORE ANTENNACELL ; CLASS CORE WELLTAP ; CLASS BLOCK SOFT ; END m\n"),
       0,
       "MacroClassType \"CORE SPACER\"\nMacroClassType \"CORE ANTENNACELL\"\nMacroClassType \"CORE WELLTAP\"\n"
       "MacroClassType \"BLOCK SOFT\"\nMacro m class=BLOCK SOFT\n",
       "", "", kinds},
      {"the gates need the Macro callback", lefFile("5.3", "MACRO m CLASS COVER BUMP ; CLASS CORE SPACER ; END m\n"),
       0, "MacroClassType \"COVER BUMP\"\nMacroClassType \"CORE SPACER\"\n", "", "", {lefrMacroClassTypeCbkType}},
      {"BUMP below 5.7 is an error without any callback", lefFile("5.6", "MACRO m CLASS BUMP ; END m\n"), 1, "",
       "1698", "", kLibraryEnd},
      {"a gate's error is counted: no later callback", lefFile("5.5", "MACRO m CLASS CORE WELLTAP ; END m\nMACRO n END n\n"),
       1, "MacroBegin \"m\"\n", "1641", "", kMacroKinds},
  });
}

// Callbacks given before the error cannot be taken back, so a client may see the beginning of a
// macro without its Macro or MacroEnd call. Code that allocates something in MacroBegin must be
// ready for that.
TEST_F(MacroActionsTest, SyntaxErrorDropsTheWholeMacro) {
  // The first input fails inside the pin, after CLASS was read, so the class line remains in the
  // expected text. The second fails at a RECT with two of its four numbers, before any option with
  // a callback, and leaves MacroBegin alone. Both give the general error number 1.
  runCases({
      {"an error in a PIN", lefFile("5.8", "MACRO m\n CLASS CORE ;\n PIN p\n DIRECTION SIDEWAYS ;\n END p\nEND m\n"), 1,
       "MacroBegin \"m\"\nMacroClassType \"CORE\"\n", "1", "", kMacroKinds},
      {"an error in an OBS", lefFile("5.8", "MACRO m\n OBS\n RECT 0 0 ;\n END\nEND m\n"), 1, "MacroBegin \"m\"\n",
       "1", "", kMacroKinds},
  });
}

// Each OBS section makes one callback with the shapes of that section alone; nothing is carried
// over from the section before. A section without content makes no call, so a client cannot count
// the sections by the calls.
TEST_F(MacroActionsTest, Obstruction) {
  // With this list the enclosing macro prints nothing, which keeps the expected text to the
  // shapes.
  const std::vector<lefrCallbackType_e> kObs = {lefrObstructionCbkType};
  // The last case has no Obstruction callback and still expects two messages. Layer m1 is followed
  // by another LAYER before any shape, which gives warning 2076, and EXCEPTPGNET needs version 5.7
  // but stands in a 5.6 file, which gives error 1699 and result 1. Both checks therefore belong to
  // the reading itself and not to the delivery of the data.
  runCases({
      {"a layer and a rectangle", lefFile("5.8", "MACRO m\n OBS\n LAYER m1 ;\n RECT 0 0 1 1 ;\n END\nEND m\n"), 0,
       "Obstruction {LAYER m1; RECT 0,0 1,1}\n", "", "", kObs},
      {"OBS END gives no callback", lefFile("5.8", "MACRO m\n OBS\n END\nEND m\n"), 0, "", "", "", kObs},
      {"each OBS hands its own list",
       lefFile("5.8", "MACRO m\n OBS LAYER m1 ; RECT 0 0 1 1 ; END\n OBS LAYER m2 ; WIDTH 0.1 ; PATH 0 0 1 1 ; END\nEND m\n"),
       0, "Obstruction {LAYER m1; RECT 0,0 1,1}\nObstruction {LAYER m2; WIDTH 0.1; PATH 0,0 1,1}\n", "", "", kObs},
      {"without the callback the layer warnings and the EXCEPTPGNET error remain",
       lefFile("5.6", "MACRO m\n OBS\n LAYER m1 ;\n LAYER m2 EXCEPTPGNET ;\n RECT 0 0 1 1 ;\n END\nEND m\n"), 1, "",
       "1699", "2076", kLibraryEnd},
  });
}

// DENSITY collects its layers, each with its own rectangles, and is delivered once per section. It
// needs version 5.6, but the check depends on the callback: the same 5.5 input is error 1661 with
// the Density callback and passes with result 0 when only the Macro callback is set.
TEST_F(MacroActionsTest, Density) {
  // In the first case m1 has one rectangle and m2 two, which would show a rectangle filed under
  // the wrong layer. The last rectangle has its points in parentheses and prints like the others,
  // so the two ways of writing points are equal.
  const std::vector<lefrCallbackType_e> kDensity = {lefrDensityCbkType};
  runCases({
      {"two layers with one and two rectangles",
       lefFile("5.6", "MACRO m\n DENSITY\n LAYER m1 ;\n RECT 0 0 1 1 50 ;\n LAYER m2 ;\n RECT 0 0 2 2 20 ;\n"
                      " RECT ( 2 2 ) ( 3 3 ) 30 ;\n END\nEND m\n"),
       0, "Density LAYER m1 RECT 0,0 1,1 50; LAYER m2 RECT 0,0 2,2 20 RECT 2,2 3,3 30\n", "", "", kDensity},
      {"each DENSITY is a callback of its own",
       lefFile("5.6", "MACRO m\n DENSITY LAYER m1 ; RECT 0 0 1 1 50 ; END\n DENSITY LAYER m2 ; RECT 0 0 1 1 5 ; END\nEND m\n"),
       0, "Density LAYER m1 RECT 0,0 1,1 50\nDensity LAYER m2 RECT 0,0 1,1 5\n", "", "", kDensity},
      {"DENSITY below 5.6", lefFile("5.5", "MACRO m\n DENSITY LAYER m1 ; RECT 0 0 1 1 50 ; END\nEND m\n"), 1, "",
       "1661", "", kDensity},
      {"without the callback no version error", lefFile("5.5", "MACRO m\n DENSITY LAYER m1 ; RECT 0 0 1 1 50 ; END\nEND m\n"),
       0, "Macro m\n", "", "", kMacro},
  });
}

// These cases use version 5.3 because TIMING is obsolete from 5.4: there the section gives warning
// 2066 and no callback, even though one is registered.
TEST_F(MacroActionsTest, Timing) {
  const std::vector<lefrCallbackType_e> kTiming = {lefrTimingCbkType};
  // Some options are repeated on purpose, to show whether a later one replaces or extends the
  // earlier. RISE INTRINSIC stands here twice; its second form has nine numbers, of which the
  // first two are the intrinsic pair and the other seven the slew values, followed by its own
  // VARIABLE pair. EXTENSION stands at the end and leaves nothing in the record.
  const std::string everything =
      "MACRO m\n TIMING\n FROMPIN a b ;\n TOPIN z ;\n RISE INTRINSIC 1 2 VARIABLE 3 4 ;\n"
      " FALL INTRINSIC 1 2 3 4 5 6 VARIABLE 7 8 ;\n RISE INTRINSIC 1 2 3 4 5 6 7 8 9 VARIABLE 10 11 ;\n"
      " RISE TRANSITIONTIME UNATENESS INVERT TABLEDIMENSION 1 2 3 ;\n FALL DELAY UNATENESS NONUNATE TABLEDIMENSION 4 5 6 ;\n"
      " TABLEAXIS 1 2 3 ;\n TABLEENTRIES ( 1 2 3 ) ( 4 5 6 ) ;\n RISERS 1 2 ;\n FALLRS 3 4 ;\n RISECS 5 6 ;\n"
      " FALLCS 7 8 ;\n RISESATT1 1 1 ;\n FALLSATT1 2 2 ;\n RISET0 3 3 ;\n FALLT0 4 4 ;\n UNATENESS NONINVERT ;\n"
      " STABLE SETUP 1 HOLD 2 RISE ;\n SETUP POSEDGE NEGEDGE TABLEDIMENSION 1 2 3 ;\n SDFCONDSTART \"s\" ;\n"
      " SDFCONDEND \"e\" ;\n SDFCOND \"c\" ;\n EXTENSION ;\n END TIMING\nEND m\n";
  // Traced for RISE: "1 2 VARIABLE 3 4" is replaced by the later statement, so the record shows
  // 1,2 with variable=10,11 and riseslew=3 to 9. FALL has six numbers and gets four slew values.
  // Table entries are added up instead, hence two entry= parts. A new FROMPIN closes the record
  // before it, so two groups in one section give two callbacks. In that case FROMPIN and END are
  // also accepted as pin names, and the MPWH of the first group does not leak into the second.
  runCases({
      {"every timing option", lefFile("5.3", everything), 0,
       "Timing from=[a b] to=[z] riseintrinsic=1,2 variable=10,11 fallintrinsic=1,2 variable=7,8 "
       "riseslew=3,4,5,6,7,8,9 fallslew=3,4,5,6 delay=FALL,NONUNATE,4,5,6 transition=RISE,INVERT,1,2,3 axis=1,2,3 "
       "entry=1,2,3 entry=4,5,6 risers=1,2 fallrs=3,4 risecs=5,6 fallcs=7,8 riseatt1=1,1 fallatt1=2,2 riseto=3,3 "
       "fallto=4,4 unateness=NONINVERT stable=1,2,RISE twopin=SETUP,POSEDGE,NEGEDGE,1,2,3 condstart=\"s\" "
       "condend=\"e\" cond=\"c\"\n",
       "", "", kTiming},
      {"one record per FROMPIN group",
       lefFile("5.3", "MACRO m\n TIMING\n FROMPIN a ;\n TOPIN z ;\n MPWH TABLEDIMENSION 1 2 3 ;\n"
                      " FROMPIN FROMPIN END ;\n TOPIN y ;\n END TIMING\nEND m\n"),
       0, "Timing from=[a] to=[z] onepin=MPWH,1,2,3\nTiming from=[FROMPIN END] to=[y]\n", "", "", kTiming},
      {"no FROMPIN, no record", lefFile("5.3", "MACRO m\n TIMING\n TOPIN z ;\n END TIMING\nEND m\n"), 0, "", "", "",
       kTiming},
      {"obsolete from 5.4", lefFile("5.4", "MACRO m\n TIMING\n FROMPIN a ;\n END TIMING\nEND m\n"), 0, "", "", "2066",
       kTiming},
  });
}

}  // namespace
}  // namespace LefDefParser
