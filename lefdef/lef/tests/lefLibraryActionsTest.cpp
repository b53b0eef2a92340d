// ARRAY, PROPERTYDEFINITIONS, the obsolete noise statements and tables and the
// file-level antenna statements, end to end through lefrRead; and the callback
// rule over every statement of the library part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lefCallbackText.hpp"
#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

using LibraryActionsTest = LefReadCaseTest;

// Registering all three kinds lets a transcript show the order of delivery: ArrayBegin, then the
// collected Array, then ArrayEnd. Cases that test what depends on a single callback pass a shorter
// list instead.
const std::vector<lefrCallbackType_e> kArrayKinds = {lefrArrayBeginCbkType, lefrArrayCbkType, lefrArrayEndCbkType};

// ArrayBegin is delivered as soon as the name is read, while the Array waits for its END. A syntax
// error in between therefore leaves ArrayBegin alone in the transcript. A wrong END name is found
// later still: 1662 makes the read return 1, yet all three calls have gone out, and ArrayEnd
// carries the name from END.
TEST_F(LibraryActionsTest, Array) {
  // Besides one of each rule, the text holds several tolerated forms: a TRACKS whose LAYER list is
  // empty, a FLOORPLAN fp closed by END other, and a &DEFINE without a semicolon. MINPINS 2.9
  // shows that a fractional count is cut, not rounded: it is expected back as 2.
  const std::string full =
      "ARRAY a\n SITE core 0 0 N DO 10 BY 2 STEP 1 2 ;\n CANPLACE core 1 1 FS ;\n CANNOTOCCUPY io 2 2 S ;\n"
      " TRACKS X 0 DO 10 STEP 0.2 LAYER m1 m2 ;\n TRACKS Y 1 DO 5 STEP 0.4 LAYER ;\n GCELLGRID X 0 DO 3 STEP 10 ;\n"
      " FLOORPLAN fp\n  CANPLACE core 0 0 N ;\n  CANNOTOCCUPY io 1 1 E ;\n END other\n"
      " DEFAULTCAP 2\n  MINPINS 1 WIRECAP 0.5 ;\n  MINPINS 2.9 WIRECAP 0.7 ;\n END DEFAULTCAP\n"
      " &DEFINE &x = 1\nEND a\n";
  // A row holds the name, the input, the expected result of the read, the transcript, the error
  // numbers, the warning numbers and the callback kinds to register. With ArrayBegin and ArrayEnd
  // registered but not Array, the transcript stays empty and even the mismatched END b goes
  // unreported with result 0.
  runCases({
      {"every rule", lefFile("5.5", full), 0,
       "ArrayBegin \"a\"\nArray a site=core 0,0 N DO 10 BY 2 STEP 1 2 canplace=core 1,1 FS cannotoccupy=io 2,2 S "
       "tracks=X 0 10 0.2 m1 m2 tracks=Y 1 5 0.4 gcellgrid=X 0 3 10 floorplan=fp[CANPLACE core 0,0 N; CANNOTOCCUPY "
       "io 1,1 E] defaultcap=2[1 0.5; 2 0.7]\nArrayEnd \"a\"\n",
       "", "", kArrayKinds},
      {"nothing without the Array callback", lefFile("5.5", "ARRAY a SITE core 0 0 N ; END b\n"), 0, "", "", "",
       {lefrArrayBeginCbkType, lefrArrayEndCbkType}},
      {"a different END name after ArrayEnd", lefFile("5.5", "ARRAY a END b\n"), 1,
       "ArrayBegin \"a\"\nArray a\nArrayEnd \"b\"\n", "1662", "", kArrayKinds},
      {"each array starts empty", lefFile("5.5", "ARRAY a CANPLACE s 0 0 N ; END a\nARRAY b END b\n"), 0,
       "Array a canplace=s 0,0 N\nArray b\n", "", "", {lefrArrayCbkType}},
      {"a site named like a number; a &DEFINE inside",
       lefFile("5.5", "ARRAY a SITE 12 0 0 N ; &DEFINE &y = 2 ;\n TRACKS Y &y DO &y STEP &y ; END a\n"), 0,
       "Array a site=12 0,0 N tracks=Y 2 2 2\n", "", "", {lefrArrayCbkType}},
      {"arrays named like a keyword and like a number", lefFile("5.5", "ARRAY X END X\nARRAY 1 END 1\n"), 0,
       "ArrayBegin \"X\"\nArray X\nArrayEnd \"X\"\nArrayBegin \"1\"\nArray 1\nArrayEnd \"1\"\n", "", "", kArrayKinds},
      {"a syntax error in a &DEFINE drops the array", lefFile("5.5", "ARRAY a &DEFINE &y = 2 + ;\nEND a\n"), 1,
       "ArrayBegin \"a\"\n", "1", "", kArrayKinds},
  });
}

TEST_F(LibraryActionsTest, PropertyDefinitions) {
  runCases({
      {"every kind and type",
       lefFile("5.8",
               "PROPERTYDEFINITIONS\n MACRO weight REAL RANGE 0 1 0.5 ;\n LIBRARY lib INTEGER 3 ;\n"
               " COMPONENTPIN cp STRING ;\n PIN pn STRING \"dflt\" ;\n VIA v INTEGER RANGE 1 9 ;\n VIARULE vr REAL ;\n"
               " LAYER lname NAMEMAPSTRING x ;\n NONDEFAULTRULE nd STRING ;\nEND PROPERTYDEFINITIONS\n"),
       0,
       "PropBegin null\nProp macro weight R range 0 1 number 0.5\nProp library lib I number 3\n"
       "Prop componentpin cp S\nProp pin pn Q string \"dflt\"\nProp via v I range 1 9\nProp viarule vr R\n"
       "Prop layer lname N string \"x\"\nProp nondefaultrule nd S\nPropEnd null\n",
       "", "", {lefrPropBeginCbkType, lefrPropCbkType, lefrPropEndCbkType}},
      {"a property named like a keyword", lefFile("5.8", "PROPERTYDEFINITIONS LAYER LAYER REAL ; END PROPERTYDEFINITIONS\n"),
       0, "Prop layer LAYER R\n", "", "", {lefrPropCbkType}},
  });
}

// The test registers no property callback of its own, so the tables have to be filled by the parse
// itself. They belong to the session rather than to one read, which is why two reads are made
// before the lookups.
TEST_F(LibraryActionsTest, DefinitionsFillTheSessionTablesOnce) {
  EXPECT_EQ(read(lefFile("5.8", "PROPERTYDEFINITIONS\n MACRO weight REAL ;\n LAYER lname NAMEMAPSTRING x ;\n"
                                " MACRO weight INTEGER ;\n VIA q STRING \"s\" ;\nEND PROPERTYDEFINITIONS\n")),
            0);
  // A second read of the session: the first definition of a name wins.
  EXPECT_EQ(read(lefFile("5.8", "PROPERTYDEFINITIONS MACRO weight STRING ; END PROPERTYDEFINITIONS\n")), 0);
  // This reference is for the session that did the two reads. The check after startSession goes
  // through lefSettings again, so that it looks at the new session's tables.
  lefrProps& props = lefSettings->props;
  EXPECT_EQ(props.macro.propType("weight"), 'R');
  // The table stores NAMEMAPSTRING as 'S', unlike the callback transcript, which prints N for it.
  // In a lookup 'N' has another meaning: the name is not defined for that kind of object.
  EXPECT_EQ(props.layer.propType("lname"), 'S');
  EXPECT_EQ(props.via.propType("q"), 'Q');
  // The kinds have separate tables: weight was defined for MACRO, so asking for it as a PIN
  // property finds nothing and gives 'N'.
  EXPECT_EQ(props.pin.propType("weight"), 'N');
  // Repeated definitions are still counted, although a lookup returns the first: weight as REAL
  // and as INTEGER in the first read and as STRING in the second make 3.
  EXPECT_EQ(props.macro.numProperties(), 3);
  // A new session starts with empty tables.
  startSession();
  EXPECT_EQ(lefSettings->props.macro.propType("weight"), 'N');
}

// The same text is read at two versions to pin the boundary. At 5.3 the statements reach their
// callbacks; at 5.4 they are still parsed, but each gives a warning in place of its call and the
// result stays 0.
TEST_F(LibraryActionsTest, NoiseStatementsAndTables) {
  // The order matches that of the statements in the text, so the six warnings 2070 to 2075 line up
  // with these kinds one to one.
  const std::vector<lefrCallbackType_e> kNoise = {lefrNoiseMarginCbkType,       lefrEdgeRateThreshold1CbkType,
                                                  lefrEdgeRateThreshold2CbkType, lefrEdgeRateScaleFactorCbkType,
                                                  lefrNoiseTableCbkType,         lefrCorrectionTableCbkType};
  // The first table covers the nesting: one resistance list with two victim lengths, then a second
  // EDGERATE with nothing below it. CORRECTIONTABLE 2.7 is expected as 2. One END is followed by a
  // semicolon and the other is not, and both must parse.
  const std::string statements =
      "UNIVERSALNOISEMARGIN 0.1 0.9 ;\nEDGERATETHRESHOLD1 0.1 ;\nEDGERATETHRESHOLD2 0.9 ;\nEDGERATESCALEFACTOR 1.5 ;\n"
      "NOISETABLE 1 ;\n EDGERATE 0.1 ;\n OUTPUTRESISTANCE 1 2 ;\n VICTIMLENGTH 10 ;\n VICTIMNOISE 0.1 0.2 ;\n"
      " VICTIMLENGTH 20 ;\n VICTIMNOISE 0.3 ;\n EDGERATE 0.2 ;\nEND NOISETABLE\n"
      "CORRECTIONTABLE 2.7 ;\n EDGERATE 0.5 ;\n OUTPUTRESISTANCE 3 ;\n VICTIMLENGTH 5 ;\n CORRECTIONFACTOR 1.1 1.2 ;\n"
      "END CORRECTIONTABLE ;\n";
  runCases({
      {"below 5.4", lefFile("5.3", statements), 0,
       "NoiseMargin high=0.9 low=0.1\nEdgeRateThreshold1 0.1\nEdgeRateThreshold2 0.9\nEdgeRateScaleFactor 1.5\n"
       "NoiseTable 1 EDGERATE 0.1 OUTPUTRESISTANCE 1 2 VICTIMLENGTH 10 [0.1 0.2] VICTIMLENGTH 20 [0.3] EDGERATE 0.2\n"
       "CorrectionTable 2 EDGERATE 0.5 OUTPUTRESISTANCE 3 VICTIMLENGTH 5 [1.1 1.2]\n",
       "", "", kNoise},
      {"obsolete from 5.4", lefFile("5.4", statements), 0, "", "", "2070 2071 2072 2073 2074 2075", kNoise},
      {"the warnings need their callbacks", lefFile("5.4", statements), 0, "LibraryEnd null\n", "", "",
       {lefrLibraryEndCbkType}},
      {"a resistance needs an EDGERATE before it",
       lefFile("5.3", "NOISETABLE 1 ;\n OUTPUTRESISTANCE 1 ;\n VICTIMLENGTH 1 ;\n VICTIMNOISE 1 ;\nEND NOISETABLE\n"), 1,
       "", "1", "", kNoise},
  });
}

// Two rules are tested together: the version decides which statements are allowed, and a 5.4 file
// may not mix the old and the new syntax. The new statements have two errors apiece, an even
// number when the version is too low and the following odd one when old syntax came first, such as
// 1674 and 1675 for ANTENNAINPUTGATEAREA.
TEST_F(LibraryActionsTest, FileLevelAntennaStatements) {
  const std::vector<lefrCallbackType_e> kAntenna = {lefrInputAntennaCbkType,  lefrOutputAntennaCbkType,
                                                    lefrInoutAntennaCbkType,  lefrAntennaInputCbkType,
                                                    lefrAntennaInoutCbkType,  lefrAntennaOutputCbkType};
  // The values 1 to 6 across both strings are distinct, so a statement delivered to the wrong
  // callback would show in the transcript.
  const std::string oldSyntax = "INPUTPINANTENNASIZE 1 ;\nOUTPUTPINANTENNASIZE 2 ;\nINOUTPINANTENNASIZE 3 ;\n";
  const std::string newSyntax = "ANTENNAINPUTGATEAREA 4 ;\nANTENNAINOUTDIFFAREA 5 ;\nANTENNAOUTPUTDIFFAREA 6 ;\n";
  // A pin's ANTENNAGATEAREA is enough to mark the file as using the new syntax; no file-level
  // statement is needed. It also adds nothing to the transcript, as no pin callback is registered.
  const std::string newPin = "MACRO m PIN p ANTENNAGATEAREA 1 ; END p END m\n";
  // Whichever syntax comes first wins in a 5.4 file: the later one is reported and not delivered.
  // At 5.3.5 neither order nor mixing matters, and all six calls are expected.
  runCases({
      {"the 5.3 statements", lefFile("5.3", oldSyntax), 0,
       "InputAntenna 1\nOutputAntenna 2\nInoutAntenna 3\n", "", "", kAntenna},
      {"the 5.4 statements", lefFile("5.4", newSyntax), 0, "AntennaInput 4\nAntennaInout 5\nAntennaOutput 6\n", "",
       "", kAntenna},
      {"the 5.4 statements below 5.4", lefFile("5.3", newSyntax), 1, "", "1674 1676 1678", "", kAntenna},
      {"both syntaxes in a 5.4 file: old after new", lefFile("5.4", newPin + oldSyntax), 1, "", "1671 1672 1673", "",
       kAntenna},
      {"both syntaxes in a 5.4 file: new after old", lefFile("5.4", oldSyntax + newSyntax), 1,
       "InputAntenna 1\nOutputAntenna 2\nInoutAntenna 3\n", "1675 1677 1679", "", kAntenna},
      {"the lenient 5.3.x window", lefFile("5.3.5", newPin + oldSyntax + newSyntax), 0,
       "InputAntenna 1\nOutputAntenna 2\nInoutAntenna 3\nAntennaInput 4\nAntennaInout 5\nAntennaOutput 6\n", "", "",
       kAntenna},
      {"the errors need their callbacks", lefFile("5.3", newSyntax), 0, "LibraryEnd null\n", "", "",
       {lefrLibraryEndCbkType}},
      // The second VERSION also forgets the statements a 5.4 file requires.
      {"a VERSION forgets the syntax seen", lefFile("5.4", newPin + "VERSION 5.4 ;\n" + oldSyntax), 0,
       "InputAntenna 1\nOutputAntenna 2\nInoutAntenna 3\n", "", "2002 2003 2004", kAntenna},
  });
}

// A fixture that reaches every callback of the library statements once or
// more, with the kinds in the order of their first call.
// A fixture that reaches every callback of the library statements: DENSITY
// needs 5.6, TIMING and the noise statements a file below 5.4, so a second
// VERSION statement divides it.
const char* const kLibraryFixture =
    "VERSION 5.6 ;\n"
    "PROPERTYDEFINITIONS MACRO w REAL ; END PROPERTYDEFINITIONS\n"
    "SITE core CLASS CORE ; SIZE 1 BY 2 ; END core\n"
    "MACRO m\n CLASS CORE ;\n FOREIGN m 0 0 ;\n ORIGIN 0 0 ;\n SIZE 1 BY 2 ;\n FIXEDMASK ;\n SITE core ;\n"
    " PIN a DIRECTION INPUT ; PORT LAYER m1 ; RECT 0 0 1 1 ; END END a\n OBS LAYER m1 ; RECT 0 0 1 1 ; END\n"
    " DENSITY LAYER m1 ; RECT 0 0 1 1 50 ; END\nEND m\n"
    "VERSION 5.3 ;\nNAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
    "MACRO t TIMING FROMPIN a ; TOPIN b ; END TIMING END t\n"
    "ARRAY ar SITE core 0 0 N ; END ar\n"
    "UNIVERSALNOISEMARGIN 0.1 0.9 ;\nEDGERATETHRESHOLD1 1 ;\nEDGERATETHRESHOLD2 2 ;\nEDGERATESCALEFACTOR 3 ;\n"
    "NOISETABLE 1 ; EDGERATE 1 ; END NOISETABLE\nCORRECTIONTABLE 1 ; EDGERATE 1 ; END CORRECTIONTABLE\n"
    "INPUTPINANTENNASIZE 1 ;\nOUTPUTPINANTENNASIZE 1 ;\nINOUTPINANTENNASIZE 1 ;\n"
    "END LIBRARY\n";

// The full transcript is recorded once with callbacks that return 0. Then, for each kind, the
// fixture is read again with that kind returning 7, and the new transcript must be the full one
// cut off after the first call of that kind.
TEST_F(LibraryActionsTest, EveryCallbackResultEndsTheRead) {
  // A kind listed here must occur in the fixture, or the search for its line below fails the test.
  // A callback added to the library statements needs an entry here and a statement in the fixture.
  const std::vector<lefrCallbackType_e> kinds = {
      lefrPropBeginCbkType,         lefrPropCbkType,          lefrPropEndCbkType,       lefrSiteCbkType,
      lefrMacroBeginCbkType,        lefrMacroClassTypeCbkType, lefrMacroForeignCbkType,  lefrMacroOriginCbkType,
      lefrMacroSizeCbkType,         lefrMacroFixedMaskCbkType, lefrMacroSiteCbkType,     lefrPinCbkType,
      lefrObstructionCbkType,       lefrDensityCbkType,       lefrTimingCbkType,        lefrMacroCbkType,
      lefrMacroEndCbkType,          lefrArrayBeginCbkType,    lefrArrayCbkType,         lefrArrayEndCbkType,
      lefrNoiseMarginCbkType,       lefrEdgeRateThreshold1CbkType, lefrEdgeRateThreshold2CbkType,
      lefrEdgeRateScaleFactorCbkType, lefrNoiseTableCbkType,   lefrCorrectionTableCbkType, lefrInputAntennaCbkType,
      lefrOutputAntennaCbkType,     lefrInoutAntennaCbkType,  lefrLibraryEndCbkType};
  // Static so that the lambda below can use it without a capture.
  static lefrCallbackType_e stopAt;
  std::string all;
  {
    int result;
    LefReadCase c{"every callback", kLibraryFixture, 0, "", "", "", kinds};
    all = record(c, &result);
    ASSERT_EQ(result, 0) << errors;
  }
  // A returned 7 must come back from the read unchanged. It differs from 0 and from the 1 that
  // these tests expect after an error, so neither can be mistaken for it.
  for (lefrCallbackType_e kind : kinds) {
    stopAt = kind;
    startSession();
    std::string transcript;
    lefRecordTo(&transcript, [](lefrCallbackType_e k, int) { return k == stopAt ? 7 : 0; });
    // All kinds are registered, not just the stopping one, so that the calls before it are
    // recorded and any call after it would show.
    for (lefrCallbackType_e k : kinds) lefRecordCallback(k);
    EXPECT_EQ(read(kLibraryFixture), 7) << lefCallbackKindName(kind);
    // The transcript ends with the first call of the kind.
    std::string head = std::string(lefCallbackKindName(kind)) + " ";
    // Matching at a line start and with the space after the name keeps "Macro " from finding a
    // MacroBegin or MacroSite line. The first line has no newline before it, hence the separate
    // test for position 0.
    size_t at = all.rfind(head, 0) == 0 ? 0 : all.find("\n" + head);
    ASSERT_NE(at, std::string::npos) << head << "missing in\n" << all;
    // A match past the start points at the newline before the line. Without this step the search
    // for the line's end would stop at once and cut the expected text one line short.
    if (at) at += 1;
    EXPECT_EQ(transcript, all.substr(0, all.find('\n', at) + 1)) << lefCallbackKindName(kind);
  }
}

// With a limit of 1 for one kind and 0 for the others, a single message must come through. Two
// SITEs with wrong END names, for example, give 1631 once: a second one would mean the limit is
// ignored, none that another kind's counter was used.
TEST_F(LibraryActionsTest, EachKindCountsItsOwnMessages) {
  struct Case {
    const char* name;
    void (*limit)(int);
    const char* body;
    // The callback to register, which need not be the kind whose limit is tested: the Layer row
    // registers LibraryEnd.
    lefrCallbackType_e kind;
    // Warnings come before errors here, the reverse of the order in LefReadCase.
    const char* warnings;
    const char* errors;
  };
  const Case cases[] = {
      {"Site", lefrSetSiteWarnings, "SITE a END b\nSITE c END d\n", lefrSiteCbkType, "", "1631"},
      {"Macro", lefrSetMacroWarnings, "MACRO m SOURCE USER ; SOURCE BLOCK ; END m\n", lefrMacroCbkType, "2036", ""},
      {"Pin", lefrSetPinWarnings, "MACRO m PIN p POWER 1 ; LEAKAGE 1 ; END p END m\n", lefrPinCbkType, "2045", ""},
      {"Layer", lefrSetLayerWarnings, "MACRO m OBS LAYER a ; LAYER b ; LAYER c ; RECT 0 0 1 1 ; END END m\n",
       lefrLibraryEndCbkType, "2076", ""},
      {"Timing", lefrSetTimingWarnings, "MACRO m TIMING END TIMING TIMING END TIMING END m\n", lefrTimingCbkType,
       "2066", ""},
      {"Array", lefrSetArrayWarnings, "&DEFINE &a = 1 ;\n&DEFINE &b = 2 ;\n", lefrArrayCbkType, "2067", ""},
      {"NoiseMargin", lefrSetNoiseMarginWarnings, "UNIVERSALNOISEMARGIN 1 2 ;\nUNIVERSALNOISEMARGIN 1 2 ;\n",
       lefrNoiseMarginCbkType, "2070", ""},
      {"EdgeRateThreshold1", lefrSetEdgeRateThreshold1Warnings, "EDGERATETHRESHOLD1 1 ;\nEDGERATETHRESHOLD1 1 ;\n",
       lefrEdgeRateThreshold1CbkType, "2071", ""},
      {"EdgeRateThreshold2", lefrSetEdgeRateThreshold2Warnings, "EDGERATETHRESHOLD2 1 ;\nEDGERATETHRESHOLD2 1 ;\n",
       lefrEdgeRateThreshold2CbkType, "2072", ""},
      {"EdgeRateScaleFactor", lefrSetEdgeRateScaleFactorWarnings,
       "EDGERATESCALEFACTOR 1 ;\nEDGERATESCALEFACTOR 1 ;\n", lefrEdgeRateScaleFactorCbkType, "2073", ""},
      {"NoiseTable", lefrSetNoiseTableWarnings,
       "NOISETABLE 1 ; EDGERATE 1 ; END NOISETABLE\nNOISETABLE 1 ; EDGERATE 1 ; END NOISETABLE\n",
       lefrNoiseTableCbkType, "2074", ""},
      {"CorrectionTable", lefrSetCorrectionTableWarnings,
       "CORRECTIONTABLE 1 ; EDGERATE 1 ; END CORRECTIONTABLE\nCORRECTIONTABLE 1 ; EDGERATE 1 ; END CORRECTIONTABLE\n",
       lefrCorrectionTableCbkType, "2075", ""},
      {"InputAntenna", lefrSetInputAntennaWarnings,
       "MACRO m PIN p ANTENNAGATEAREA 1 ; END p END m\nINPUTPINANTENNASIZE 1 ;\nINPUTPINANTENNASIZE 1 ;\n",
       lefrInputAntennaCbkType, "", "1671"},
      {"AntennaInput", lefrSetAntennaInputWarnings, "ANTENNAINPUTGATEAREA 1 ;\nANTENNAINPUTGATEAREA 1 ;\n",
       lefrAntennaInputCbkType, "", "1674"},
  };
  // Every other kind's limit is 0: a message counted under another kind would be missing.
  void (*const allLimits[])(int) = {lefrSetSiteWarnings,       lefrSetMacroWarnings,       lefrSetPinWarnings,
                                    lefrSetLayerWarnings,      lefrSetTimingWarnings,      lefrSetArrayWarnings,
                                    lefrSetNoiseMarginWarnings, lefrSetEdgeRateThreshold1Warnings,
                                    lefrSetEdgeRateThreshold2Warnings, lefrSetEdgeRateScaleFactorWarnings,
                                    lefrSetNoiseTableWarnings, lefrSetCorrectionTableWarnings,
                                    lefrSetInputAntennaWarnings, lefrSetAntennaInputWarnings};
  for (const Case& c : cases) {
    startSession();
    // The zeros must be set before the row's own limit, which they would otherwise overwrite. A
    // new row also needs its setter in allLimits, or the other rows no longer exclude its kind.
    for (auto setLimit : allLimits) setLimit(0);
    c.limit(1);
    lefRecordCallback(c.kind);
    std::string transcript;
    lefRecordTo(&transcript);
    // The version has to be one at which the row's message arises: 1674 needs a file below 5.4,
    // while the noise warnings and 1671 appear at 5.4.
    bool v53 = c.name == std::string("AntennaInput");
    bool v56 = c.name == std::string("Array") || c.name == std::string("Macro");
    const char* version = v53 ? "5.3" : v56 ? "5.6" : "5.4";
    errors.clear();
    warnings.clear();
    // The result is not checked, since rows that expect an error and rows that expect a warning
    // end differently.
    read(lefFile(version, c.body));
    EXPECT_EQ(lefMessageNumbers(warnings), c.warnings) << c.name;
    EXPECT_EQ(lefMessageNumbers(errors), c.errors) << c.name;
  }
}

// A statement dropped by a syntax error leaves nothing for the next statement
// of its kind; a second VERSION lets the callbacks resume.
TEST_F(LibraryActionsTest, DroppedStatementsLeaveNothingBehind) {
  // The statements after VERSION are repeated because a new VERSION forgets that they were seen,
  // and the cases expect no warnings.
  const std::string resume = "VERSION 5.3 ;\nNAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
  // Builds a case from a broken statement, the resuming header and a complete statement of the
  // same kind. The result 1 and the single error 1 come from the broken part; the transcript must
  // hold the complete statement alone.
  auto dropped = [&](const char* name, const std::string& broken, const std::string& next, const char* transcript,
                     std::vector<lefrCallbackType_e> kinds) {
    return LefReadCase{name, lefFile("5.3", broken + resume + next), 1, transcript, "1", "", kinds};
  };
  // Each broken text fails after some data has been collected, so a leftover would be visible. In
  // the TIMING case FROMPIN a and TOPIN b are read before the error, and the next TIMING must show
  // from=[c] and an empty to list.
  runCases({
      dropped("an ARRAY", "ARRAY a CANPLACE s 0 0 N ; TRACKS X 0 DO 1 STEP 1 LAYER m1 ; GCELLGRID X 0 DO xx ;\n",
              "ARRAY b END b\n", "Array b\n", {lefrArrayCbkType}),
      dropped("a DENSITY", "MACRO m DENSITY LAYER m1 ; RECT 0 0 1 1 5 ; LAYER m2 ; RECT 0 0 ;\n",
              "VERSION 5.6 ;\nMACRO n DENSITY LAYER m3 ; RECT 0 0 1 1 7 ; END END n\n",
              "Density LAYER m3 RECT 0,0 1,1 7\n", {lefrDensityCbkType}),
      dropped("a TIMING", "MACRO m TIMING FROMPIN a ; TOPIN b ; RISERS 1 ;\n",
              "MACRO n TIMING FROMPIN c ; END TIMING END n\n", "Timing from=[c] to=[]\n", {lefrTimingCbkType}),
      dropped("a PORT", "MACRO m PIN p PORT LAYER m1 ; RECT 0 0 xx ;\n",
              "MACRO n PIN q PORT LAYER m2 ; RECT 1 1 2 2 ; END END q END n\n", "Pin q port={LAYER m2; RECT 1,1 2,2}\n",
              {lefrPinCbkType}),
      dropped("a site pattern", "MACRO m SITE s 0 0 N DO 1 BY xx ;\n", "MACRO n SITE t ; END n\n",
              "MacroSite t\nMacro n site=t\n", {lefrMacroSiteCbkType, lefrMacroCbkType}),
  });
  // A transcript shows leftovers only if a later statement prints them, so the parser's working
  // state is also inspected directly after the last case.
  EXPECT_EQ(lefData->collectGeometry, 0);
  EXPECT_EQ(lefData->currentGeometries, nullptr);
  EXPECT_EQ(lefData->currentSitePattern, nullptr);
}

// Counts beyond the int range saturate; a "-nan" count passes the number rule
// and converts to 0.
TEST_F(LibraryActionsTest, CountsSaturate) {
  runCases({
      {"TRACKS, GCELLGRID and DEFAULTCAP counts",
       lefFile("5.5", "ARRAY a TRACKS X 0 DO -nan STEP 1 ; GCELLGRID Y 0 DO -nan STEP 1 ;\n"
                      " DEFAULTCAP -nan MINPINS -nan WIRECAP 1 ; END DEFAULTCAP\nEND a\n"),
       0, "Array a tracks=X 0 0 1 gcellgrid=Y 0 0 1 defaultcap=0[0 1]\n", "", "", {lefrArrayCbkType}},
  });
  // Both counts lie outside a 32-bit int, which ends at 2147483647 and -2147483648. Each table is
  // reported with 203 and the read returns 1.
  EXPECT_EQ(read(lefFile("5.3", "NOISETABLE 3e9 ; EDGERATE 1 ; END NOISETABLE\n"
                                "CORRECTIONTABLE -3e9 ; EDGERATE 1 ; END CORRECTIONTABLE\n")),
            1);
  EXPECT_EQ(lefMessageNumbers(errors), "203 203");
}

// A callback's exception passes through lefrRead; what the read held is freed
// with the read's state, and the next session reads normally.
TEST_F(LibraryActionsTest, ExceptionsOfCallbacksLeaveNothingBehind) {
  // A type of the test's own, so EXPECT_THROW cannot be satisfied by an exception from elsewhere.
  struct Thrown {};
  struct Case {
    const char* name;
    std::string input;
    std::function<void()> set;
  };
  // One line: the first line end comes with 20,000 parentheses on the stacks.
  std::string deep = "VERSION 5.5 ; &DEFINE &x = ";
  // The parentheses are never closed, which does not matter: the line function throws at the only
  // line end, before the missing ones could be reported.
  for (int i = 0; i < 20000; ++i) deep += "( ";
  deep += "1\n";
  const Case cases[] = {
      {"a MacroSite callback holding a pattern", lefFile("5.8", "MACRO m SITE s 0 0 N ; END m\n"),
       [] { lefrSetMacroSiteCbk([](lefrCallbackType_e, const lefiMacroSite*, void*) -> int { throw Thrown{}; }); }},
      {"a Pin callback", lefFile("5.8", "MACRO m PIN p PORT LAYER m1 ; RECT 0 0 1 1 ; END END p END m\n"),
       [] { lefrSetPinCbk([](lefrCallbackType_e, lefiPin*, void*) -> int { throw Thrown{}; }); }},
      {"an Array callback", lefFile("5.5", "ARRAY a SITE s 0 0 N ; TRACKS X 0 DO 1 STEP 1 ; END a\n"),
       [] { lefrSetArrayCbk([](lefrCallbackType_e, lefiArray*, void*) -> int { throw Thrown{}; }); }},
      {"the line function while the parser stacks are grown", deep,
       [] {
         lefrSetLineNumberFunction([](int) { throw Thrown{}; });
         // With a step of 1 the single line end in the input is enough to call the function.
         lefrSetDeltaNumberLines(1);
       }},
  };
  for (const Case& c : cases) {
    startSession();
    // The callback is set after startSession so that it belongs to the session about to be read.
    c.set();
    EXPECT_THROW(read(c.input), Thrown) << c.name;
    // Nothing is cleaned up by hand between the throw and this new session. The plain SITE read
    // that follows must return 0 and give exactly one line, which a leftover callback or half-read
    // statement would disturb.
    startSession();
    std::string transcript;
    lefRecordTo(&transcript);
    lefRecordCallback(lefrSiteCbkType);
    EXPECT_EQ(read(lefFile("5.8", "SITE s CLASS CORE ; SIZE 1 BY 1 ; END s\n")), 0) << c.name;
    EXPECT_EQ(transcript, "Site s class=CORE size=1,1\n") << c.name;
  }
}

}  // namespace
}  // namespace LefDefParser
