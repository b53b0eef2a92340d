// The parse driver and the file-level statements, end to end through lefrRead.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lefFileActions.hpp"
#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

// Callbacks are plain functions without a fixture object, so they all append to this one string. A
// test that calls read itself has to clear it first.
std::string transcript;
int stopWith = 0;  // result of the Manufacturing callback

// The quotes keep blanks at the ends of the text visible, as in the Extension record, whose text
// starts with a blank.
int onString(lefrCallbackType_e kind, const char* text, void*) {
  transcript += std::string(lefKindName(kind)) + " \"" + text + "\"\n";
  return 0;
}
// Serves both the grid and the numeric version callback. %g prints the shortest usual form, so the
// expected texts read 0.005 and 5.701.
int onDouble(lefrCallbackType_e kind, double value, void*) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %g\n", lefKindName(kind), value);
  transcript += buffer;
  // Only the grid can stop a read; a version number that arrives here never does, whatever
  // stopWith holds.
  return kind == lefrManufacturingCbkType ? stopWith : 0;
}
// The word "int" in the record tells these values apart from those written by onDouble.
int onInt(lefrCallbackType_e kind, int value, void*) {
  transcript += std::string(lefKindName(kind)) + " int " + std::to_string(value) + "\n";
  return 0;
}
// Writes each has-flag before its value, so a unit that was not given shows as 0:0 and differs
// from one given as zero. A missing database name is printed as "-", because a null pointer must
// not reach %s.
int onUnits(lefrCallbackType_e, lefiUnits* units, void*) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "units db=%d:%s:%g time=%d:%g freq=%d:%g\n", units->hasDatabase(),
                units->databaseName() ? units->databaseName() : "-", units->databaseNumber(), units->hasTime(),
                units->time(), units->hasFrequency(), units->frequency());
  transcript += buffer;
  return 0;
}
// The value is 1 for ON and 0 for OFF, so USEMINSPACING OBS OFF is recorded as "useminspacing OBS
// 0".
int onUseMinSpacing(lefrCallbackType_e, lefiUseMinSpacing* spacing, void*) {
  transcript += std::string("useminspacing ") + spacing->name() + " " + std::to_string(spacing->value()) + "\n";
  return 0;
}
// The two texts show whether a data pointer came with the call; the cases below expect none.
int onLibraryEnd(lefrCallbackType_e, void* data, void*) {
  transcript += data ? "end library with data\n" : "end library\n";
  return 0;
}

// Sets the callbacks that the expected transcripts are based on. The numeric version callback is
// left out, and the one case that needs it swaps it in. It also clears stopWith, so a test that
// wants a read to stop must set that afterwards.
void setAllCallbacks() {
  stopWith = 0;
  lefrSetVersionStrCbk(onString);
  lefrSetDividerCharCbk(onString);
  lefrSetBusBitCharsCbk(onString);
  lefrSetNoWireExtensionCbk(onString);
  lefrSetClearanceMeasureCbk(onString);
  lefrSetExtensionCbk(onString);
  lefrSetCaseSensitiveCbk(onInt);
  lefrSetFixedMaskCbk(onInt);
  lefrSetManufacturingCbk(onDouble);
  lefrSetUnitsCbk(onUnits);
  lefrSetUseMinSpacingCbk(onUseMinSpacing);
  lefrSetLibraryEndCbk(onLibraryEnd);
}

using Case = lefReadCase;

class ParserFrameTest : public LefReaderTest {
 protected:
  // Hides the base method of the same name and hands it this file's callback setup and transcript,
  // so a test passes only its cases.
  void runCases(const std::vector<Case>& cases) { LefReaderTest::runCases(cases, setAllCallbacks, transcript); }
};

TEST_F(ParserFrameTest, FileLevelStatements) {
  const std::string v58 = "VERSION 5.8 ;\n";
  // Below 5.6 all four statements are expected. The case with only END LIBRARY and a default
  // version of 5.5 shows the warnings that come when they are missing.
  const std::string v55 = "VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
  // Several cases depend on how numbers are read. The minor part counts as tenths, so 5.35 becomes
  // 5 + 3.5 = 8.5 and is refused as newer than 5.8. A database value is cut to an integer only for
  // the validity check: 1000.7 passes as 1000, yet the callback gets 1000.7. Values outside the
  // int range saturate, so 1e300 is reported as 2147483647 and -inf as -2147483648, while a NaN is
  // reported as 0.
  std::vector<Case> cases = {
      {"every statement in file order",
       v58 + "BUSBITCHARS \"<>\" ;\nDIVIDERCHAR \":\" ;\nUNITS\n  TIME NANOSECONDS 2 ;\n  DATABASE MICRONS "
             "2000 ;\n  FREQUENCY MEGAHERTZ 10 ;\n  TIME NANOSECONDS 3 ;\nEND UNITS\nMANUFACTURINGGRID 0.005 "
             ";\nUSEMINSPACING OBS OFF ;\nCLEARANCEMEASURE MAXXY ;\nCLEARANCEMEASURE EUCLIDEAN ;\nFIXEDMASK "
             ";\nEND LIBRARY\n",
       0,
       "VersionStr \"5.8\"\nBusBitChars \"<>\"\nDividerChar \":\"\nunits db=1:MICRONS:2000 time=1:3 "
       "freq=1:10\nManufacturing 0.005\nuseminspacing OBS "
       "0\nClearanceMeasure \"MAXXY\"\nClearanceMeasure \"EUCLIDEAN\"\nFixedMask int 1\nend library\n",
       "", ""},
      {"version number without VersionStr", "VERSION 5.7.1 ;\nEND LIBRARY\n", 0, "Version 5.701\nend library\n", "", "",
       [] {
         // With the string callback removed, the version arrives as a number through onDouble:
         // 5.7.1 becomes 5 + 0.7 + 0.001 = 5.701.
         lefrUnsetVersionStrCbk();
         lefrSetVersionCbk(onDouble);
       }},
      {"only END LIBRARY", "END LIBRARY\n", 0, "end library\n", "",
       "LEFPARS-2001): No VERSION statement found, using the default value 5.8."},
      {"only END LIBRARY, default version 5.5", "END LIBRARY\n", 0, "end library\n", "",
       "value 5.5.|LEFPARS-2002)|LEFPARS-2003)|LEFPARS-2004)", [] { lefrSetVersionValue("5.5"); }},
      {"version above 5.8", "VERSION 5.9 ;\nEND LIBRARY\n", 1, "",
       "(LEFPARS-1503): Lef parser 5.8 does not support lef file with version 5.9.", ""},
      {"version 5.35 reads as 8.5", "VERSION 5.35 ;\nEND LIBRARY\n", 1, "", "with version 5.35.", ""},
      {"5.5 file without END LIBRARY", v55, 1,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\n",
       "ERROR (LEFPARS-1002): Incomplete lef file.", ""},
      {"5.6 file without END LIBRARY", "VERSION 5.6 ;\nCLEARANCEMEASURE MAXXY ;\n", 0,
       "VersionStr \"5.6\"\nClearanceMeasure \"MAXXY\"\n", "", ""},
      {"data after END LIBRARY", v58 + "END LIBRARY\nVERSION 5.8 ;\n", 0, "VersionStr \"5.8\"\nend library\n", "",
       "INFO (LEFPARS-3000): There are still data after the END LIBRARY See file test.lef at line 3."},
      {"database 400 below 5.6", v55 + "UNITS DATABASE MICRONS 400 ; END UNITS\nEND LIBRARY\n", 1,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\n",
       "(LEFPARS-1501): Error found when processing LEF file 'test.lef'\nUnit 400 is a version 5.6 or later "
       "syntax\nYour lef file is defined with version 5.5. Error in file",
       ""},
      {"units without database", v58 + "UNITS TIME NANOSECONDS 1 ;\nEND UNITS\n", 0,
       "VersionStr \"5.8\"\nunits db=0:-:0 time=1:1 freq=0:0\n", "", ""},
      {"units values stored only with a callback", v58 + "UNITS DATABASE MICRONS 7 ; END UNITS\n", 0,
       "VersionStr \"5.8\"\n", "", "", [] { lefrUnsetUnitsCbk(); }},
      {"database 400 from 5.6", "VERSION 5.6 ;\nUNITS DATABASE MICRONS 400 ; END UNITS\n", 0,
       "VersionStr \"5.6\"\nunits db=1:MICRONS:400 time=0:0 freq=0:0\n", "", ""},
      {"database value truncated for the check only", v58 + "UNITS DATABASE MICRONS 1000.7 ; END UNITS\n", 0,
       "VersionStr \"5.8\"\nunits db=1:MICRONS:1000.7 time=0:0 freq=0:0\n", "", ""},
      {"invalid database values", v58 + "UNITS DATABASE MICRONS 3 ; DATABASE MICRONS 1e300 ; END UNITS\n", 1,
       "VersionStr \"5.8\"\n",
       "(LEFPARS-1502): The value 3 defined for LEF UNITS DATABASE MICRONS is invalid\n. Correct value is 100, "
       "200, 400, 800, 1000, 2000, 4000, 8000, 10000, or 20000 Error|The value 2147483647 defined|LEFPARS-203)",
       ""},
      {"out-of-range and non-numbers saturate",
       v58 + "UNITS DATABASE MICRONS -inf ; DATABASE MICRONS -nan ; END UNITS\n", 1, "VersionStr \"5.8\"\n",
       "LEFPARS-203)|The value -2147483648 defined|The value 0 defined", ""},
      {"number outside the integer range", v58 + "MANUFACTURINGGRID 3000000000 ;\nEND LIBRARY\n", 1,
       "VersionStr \"5.8\"\n",
       "ERROR (LEFPARS-203) Number has exceeded the limit for an integer. See file test.lef at line 2.\n", ""},
      {"empty divider and bus bits", v58 + "DIVIDERCHAR \"\" ;\nBUSBITCHARS \"\" ;\n", 0,
       "VersionStr \"5.8\"\nDividerChar \"/\"\nBusBitChars \"[]\"\n", "",
       "(LEFPARS-2005): DIVIDERCHAR has an invalid null value. Value is set to default / See|(LEFPARS-2006): "
       "BUSBITCHAR has an invalid null value. Value is set to default [] See"},
      {"case sensitivity below 5.6",
       "VERSION 5.5 ;\nnamescasesensitive off ;\nBUSBITCHARS \"[]\" ;\n"
       "DIVIDERCHAR \"/\" ;\nEND LIBRARY\n",
       0, "VersionStr \"5.5\"\nCaseSensitive int 0\nBusBitChars \"[]\"\nDividerChar \"/\"\nend library\n", "", ""},
      {"case sensitivity from 5.6", "VERSION 5.6 ;\nNAMESCASESENSITIVE ON ;\nNAMESCASESENSITIVE OFF ;\n", 1,
       "VersionStr \"5.6\"\n",
       "(LEFPARS-1504): NAMESCASESENSITIVE statement is set with OFF.\nStarting version 5.6, NAMESCASENSITIVE is "
       "obsolete,\nif it is defined, it has to have the ON value.\nParser will stop processing. Error",
       "(LEFPARS-2007): NAMESCASESENSITIVE statement is obsolete in version 5.6 and later."},
      {"case sensitivity from 5.6 without callback", "VERSION 5.6 ;\nNAMESCASESENSITIVE OFF ;\n", 0,
       "VersionStr \"5.6\"\n", "", "", [] { lefrUnsetCaseSensitiveCbk(); }},
      {"wire extension",
       v55 + "NOWIREEXTENSIONATPIN ON ;\nEND LIBRARY\nVERSION 5.6 ;\nNOWIREEXTENSIONATPIN "
             "OFF ;\n",
       0,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\nNoWireExtension \"ON\"\nend "
       "library\n",
       "", "(LEFPARS-3000)"},
      {"wire extension obsolete", "VERSION 5.6 ;\nNOWIREEXTENSIONATPIN OFF ;\n", 0, "VersionStr \"5.6\"\n", "",
       "(LEFPARS-2008): NOWIREEXTENSIONATPIN statement is obsolete in version 5.6 or later.\nThe "
       "NOWIREEXTENSIONATPIN statement will be ignored. See"},
      {"use min spacing", v55 + "USEMINSPACING PIN ON ;\nEND LIBRARY\n", 0,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\nuseminspacing PIN 1\nend "
       "library\n",
       "", ""},
      {"use min spacing PIN obsolete", v58 + "USEMINSPACING PIN ON ;\nUSEMINSPACING OBS ON ;\n", 0,
       "VersionStr \"5.8\"\nuseminspacing OBS 1\n", "",
       "(LEFPARS-2009): USEMINSPACING PIN statement is obsolete in version 5.6 or later.\n The USEMINSPACING PIN "
       "statement will be ignored. See"},
      {"fixed mask before 5.8", "VERSION 5.7 ;\nFIXEDMASK ;\n", 0, "VersionStr \"5.7\"\n", "", ""},
      {"grid and min feature order", v58 + "MANUFACTURINGGRID 0.01 ;\nUNITS END UNITS\n", 1,
       "VersionStr \"5.8\"\nManufacturing 0.01\n",
       "(LEFPARS-1505): MANUFACTURINGGRID statement was defined before UNITS.", ""},
      {"extension", "VERSION 5.6 ;\nBEGINEXT \"tag\" body ENDEXT\nEND LIBRARY\n", 0,
       "VersionStr \"5.6\"\nExtension \" \"tag\" body ENDEXT\"\nend library\n", "", ""},
      {"defines below 5.6",
       v55 + "&DEFINE &n = 0.25 ;\n&DEFINES &s = \"x y\" ;\nMANUFACTURINGGRID &n ;\n"
             "CLEARANCEMEASURE MAXXY ;\nEND LIBRARY\n",
       0,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\nManufacturing "
       "0.25\nClearanceMeasure \"MAXXY\"\nend library\n",
       "", ""},
      {"string define used", v55 + "&DEFINES &s = \"<>\" ;\nBUSBITCHARS &s ;\nEND LIBRARY\n", 0,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\nBusBitChars \"<>\"\nend "
       "library\n",
       "", ""},
      {"a define ended by its line end counts the line",
       v55 + "&DEFINE &n = 1\nMANUFACTURINGGRID 3000000000 ;\nEND LIBRARY\n", 1,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\n",
       "(LEFPARS-203) Number has exceeded the limit for an integer. "
       "See file test.lef at line 6.\n",
       ""},
      {"a broken define does not leave line ends as tokens",
       v55 + "&DEFINE &n = abc ;\nCLEARANCEMEASURE MAXXY ;\nCLEARANCEMEASURE EUCLIDEAN ;\nEND LIBRARY\n", 1,
       "VersionStr \"5.5\"\nCaseSensitive int 1\nBusBitChars \"[]\"\nDividerChar \"/\"\n",
       "(LEFPARS-1): Lef parser has encountered an error", ""},
      {"an error after END LIBRARY still fails the read", v58 + "END LIBRARY\n\xFF\n", 1,
       "VersionStr \"5.8\"\nend library\n", "(LEFPARS-1008): Invalid characters found", ""},
      {"defines from 5.6 are dropped", "VERSION 5.6 ;\n&DEFINE &n = 1 ;\nMANUFACTURINGGRID &n ;\n", 1,
       "VersionStr \"5.6\"\n", "(LEFPARS-1):", ""},
      {"history is no statement", v58 + "HISTORY free text ;\nCLEARANCEMEASURE MAXXY ;\n", 1, "VersionStr \"5.8\"\n",
       "(LEFPARS-1): Lef parser has encountered an error", ""},
      {"pending statements read through",
       v58 + "LAYER m1\n  TYPE ROUTING ;\n  SPACING 0.1 ;\nEND m1\nVIA v1 DEFAULT\n  LAYER m1 ;\n  RECT 0 0 1 "
             "1 ;\nEND v1\nNONDEFAULTRULE r\n  LAYER m1 WIDTH 1 ; END m1\n  VIA x LAYER m1 ; END x\n  SPACING "
             "SAMENET m1 m1 1 ; END SPACING\nEND r\nMACRO inv\n  PIN A\n    PORT LAYER m1 ; RECT 0 0 1 1 ; "
             "END\n  END A\n  OBS LAYER m1 ; END\n  TIMING FROMPIN A ; END TIMING\nEND inv\nSPACING SAMENET m1 "
             "m1 1 ; END SPACING\nPROPERTYDEFINITIONS LIBRARY p STRING ; END PROPERTYDEFINITIONS\nMAXVIASTACK 4 "
             "RANGE m1 m3 ;\nCLEARANCEMEASURE MAXXY ;\nEND LIBRARY\n",
       0, "VersionStr \"5.8\"\nClearanceMeasure \"MAXXY\"\nend library\n", "", ""},
  };
  // The function at the end of a case undoes part of what setAllCallbacks did, so it only works
  // when it runs after that setup. The pending statements case has no callbacks for layers, vias
  // or macros, so its transcript shows only the statements around them.
  runCases(cases);
}

TEST_F(ParserFrameTest, SyntaxErrorsStopCallbacksAndRecoverAtTheNextStatement) {
  // With every callback set, a statement missing from the transcript was held back by the error
  // and not by a missing callback.
  setAllCallbacks();
  transcript.clear();
  // FOO and BAZ are the two errors. The CLEARANCEMEASURE between them and the final END LIBRARY
  // are valid, so they show that callbacks stay off after the parser has recovered.
  EXPECT_EQ(read("VERSION 5.8 ;\nUNITS FOO BAR ; END UNITS\nCLEARANCEMEASURE MAXXY ;\nUNITS BAZ ;\n"
                 "END LIBRARY\n"),
            1);
  // Only the statement before the first error was delivered, and even the library end is held
  // back.
  EXPECT_EQ(transcript, "VersionStr \"5.8\"\n");
  // Two reports: one per recovery; the second error came after three shifted tokens.
  EXPECT_EQ(countOf(errors,
                    "(LEFPARS-1): Lef parser has encountered an error in file test.lef at line 2, on "
                    "token FOO."),
            1u);
  // The number in the code rises with each report, so the second error is LEFPARS-2, and its line
  // shows that counting went on through the recovery.
  EXPECT_EQ(countOf(errors,
                    "(LEFPARS-2): Lef parser has encountered an error in file test.lef at line 4, on "
                    "token BAZ."),
            1u);
  // The total rules out a third report for the rest of the broken UNITS statement, BAR ; END
  // UNITS, which is skipped during recovery.
  EXPECT_EQ(countOf(errors, "LEFPARS-"), 2u);
}

// A new VERSION lifts the block on callbacks but does not clear the failure: the read returns 1
// although the library end is delivered.
TEST_F(ParserFrameTest, SecondVersionResumesCallbacksButTheReadStillFails) {
  setAllCallbacks();
  transcript.clear();
  // MAXXY stands before the second VERSION and EUCLIDEAN after it, so the transcript shows exactly
  // where the callbacks resume.
  EXPECT_EQ(read("VERSION 5.8 ;\nUNITS FOO ; END UNITS\nCLEARANCEMEASURE MAXXY ;\nVERSION 5.7 ;\n"
                 "CLEARANCEMEASURE EUCLIDEAN ;\nEND LIBRARY\n"),
            1);
  // The second VERSION is itself still under the error; what follows it is not.
  EXPECT_EQ(transcript, "VersionStr \"5.8\"\nClearanceMeasure \"EUCLIDEAN\"\nend library\n");
}

// A nonzero callback result becomes the result of the read, here 5, and nothing after that
// statement is parsed.
TEST_F(ParserFrameTest, CallbackResultEndsTheReadAtOnce) {
  setAllCallbacks();
  // Has to follow setAllCallbacks, which sets it to 0.
  stopWith = 5;
  transcript.clear();
  // The last line is no valid LEF. If the parser went on after the callback, it would report an
  // error there.
  EXPECT_EQ(read("VERSION 5.8 ;\nMANUFACTURINGGRID 0.5 ;\nCLEARANCEMEASURE MAXXY ;\nsyntax error here\n"), 5);
  EXPECT_EQ(transcript, "VersionStr \"5.8\"\nManufacturing 0.5\n");
  // Stopping at a client's request is not an error, so no message is written either.
  EXPECT_EQ(errors, "");
}

TEST_F(ParserFrameTest, PlainAndGzipReadsAgree) {
  setAllCallbacks();
  const std::string text =
      "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
      "MANUFACTURINGGRID 0.005 ;\nEND LIBRARY\n";
  // Earlier tests leave their records in the shared string.
  transcript.clear();
  ASSERT_EQ(read(text), 0);
  // Kept as a copy, because the second read uses the same transcript.
  std::string plain = transcript;
  // The file is written uncompressed, so this covers the gzip calls on plain text, which zlib
  // passes through unchanged.
  writeFile("f.lef", text);
  // Opening also switches the session to the gzip read function, so the plain read has to be done
  // before this.
  void* handle = lefGZipOpen("f.lef", "rb");
  // Stops the test here, as a null handle must not be passed on to the reader.
  ASSERT_NE(handle, nullptr);
  transcript.clear();
  EXPECT_EQ(lefrReadGZip(handle, "f.lef", nullptr), 0);
  // The close also removes the gzip read function; 0 is zlib's Z_OK.
  EXPECT_EQ(lefGZipClose(handle), 0);
  EXPECT_EQ(transcript, plain);
}

}  // namespace
}  // namespace LefDefParser
