// Message layouts, channels, the warning log file and the limits.
#include <filesystem>

#include "defTestSupport.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class Messages : public defTest::DefReaderTest {};

TEST_F(Messages, ErrorLayoutsTable) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"VERSION 5.8 ;\nUNITS DISTANCE MICRONS 1000;\nEND DESIGN\n",
       "ERROR (DEFPARS-5500): syntax error, file test.def at line 2\nLast token was <1000;>, space is missing "
       "before <;>\n"},
      {"VERSION 5.8 ;\nDESIGN x ;\nDIVIDERCHAR \"/\" ;\nUNITS DISTANCE 1000 ;\nEND DESIGN\n",
       "ERROR (DEFPARS-5500): Def parser has encountered an error in file test.def at line 4, on token 1000.\n"
       "Problem can be syntax error on the def file or an invalid parameter name.\nDouble check the syntax on the "
       "def file with the LEFDEF Reference Manual.\n"},
      {"VERSION 5.8 ;\nDESIGN abc;\nTECHNOLOGY t ;\nEND DESIGN\n",
       "ERROR (DEFPARS-5500): syntax error, file test.def at line 2\nLast token was <abc;>, space is missing "
       "before <;>\n"},
      {"VERSION 5.8 ;\nDESIGN x ;\nUNITS DISTANCE MICRONS 1500 ;\nEND DESIGN\n",
       "ERROR (DEFPARS-6502): The value 1500 defined for DEF UNITS DISTANCE MICRON is invalid\n. The valid values "
       "are 100, 200, 400, 800, 1000, 2000, 4000, 8000, 10000, or 20000. Specify a valid value and then try again. "
       "Error in file test.def at line 3, on token ;.\nUpdate the def file before parsing the file again.\n"},
  };
  defrSetUnitsCbk(defTest::recordDouble);
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(c.text), 1) << c.text;
    EXPECT_EQ(capture().errors, c.expected) << c.text;
  }
}

TEST_F(Messages, SyntaxErrorNumbersAndLimits) {
  const char* twoErrors = "VERSION 5.8 ;\nDESIGN ;\nDESIGN x ;\nTECHNOLOGY ;\nEND DESIGN\n";
  EXPECT_EQ(defTest::readText(twoErrors), 1);
  EXPECT_NE(capture().errors.find("DEFPARS-5500"), std::string::npos);
  EXPECT_NE(capture().errors.find("DEFPARS-5501"), std::string::npos);
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(twoErrors), 1);  // a new read numbers from 5500 again
  EXPECT_NE(capture().errors.find("DEFPARS-5500"), std::string::npos);

  defrSetLimitPerMsg(5500, 1);
  capture() = defTest::Capture();
  defTest::readText(twoErrors);
  EXPECT_NE(capture().errors.find("DEFPARS-5501"), std::string::npos);
}

TEST_F(Messages, TotalLimitAlsoSilencesDefError) {
  defrSetTotalMsgLimit(2);
  defTest::readText("END DESIGN\n");
  for (const char* t : {"a\n", "b\n", "c\n"}) defiError(0, 6070, t, nullptr);
  EXPECT_EQ(capture().errors, "a\nb\n");
  defContext.data->defError(6010, "late");
  EXPECT_EQ(capture().errors, "a\nb\n");
  EXPECT_EQ(defContext.data->errors, 1);
}

TEST_F(Messages, WarningLogFileHeaders) {
  defrSetWarningLogFunction(nullptr);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nEND DESIGN\n", 1, "w.def"), 0);
  EXPECT_EQ(qnTest::readFile("defRWarning.log"),
            "Warnings from file: w.def\n\n"
            "WARNING (DEFPARS-7016): DESIGN is a mandatory statement in the DEF file. Ensure that it exists in the "
            "file. See file w.def at line 2\n");
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nEND DESIGN\nx\n", 1, "i.def"), 0);
  EXPECT_EQ(qnTest::readFile("defRWarning.log"),
            "Info from file: i.def\n\n"
            "INFO (DEFPARS-8000): There are still data after the END DESIGN statement See file i.def at line 4\n");
}

TEST_F(Messages, WarningLogAppendKeepsEarlierReads) {
  defrSetWarningLogFunction(nullptr);
  defrSetOpenLogFileAppend();
  defTest::readText("END DESIGN\n", 1, "a.def");
  defTest::readText("END DESIGN\n", 1, "b.def");
  defrClear();  // closes the log of the last read
  std::string log = qnTest::readFile("defRWarning.log");
  EXPECT_NE(log.find("Warnings from file: a.def"), std::string::npos);
  EXPECT_NE(log.find("Warnings from file: b.def"), std::string::npos);
}

// A directory with content in the log's place can neither be removed nor opened, even by root.
TEST_F(Messages, UnopenableWarningLogIsReportedEachTime) {
  std::filesystem::create_directory("defRWarning.log");
  std::FILE* blocker = std::fopen("defRWarning.log/keep", "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  defrSetWarningLogFunction(nullptr);
  const std::string dir = std::filesystem::current_path().string();
  const std::string warningFailed = "WARNING (DEFPARS-7500): Unable to open the file defRWarning.log in " + dir +
                                    ".\nWarning messages will not be printed.\n";
  qnTest::StreamCapture capturedOut(stdout);
  EXPECT_EQ(defTest::readText("END DESIGN\nx\n"), 0);
  // 7012 and 7016 each find the log closed; the info 8000 after END DESIGN too.
  EXPECT_EQ(capturedOut.text(), warningFailed + warningFailed +
                                    "WARNING(DEFPARS-8500): Unable to open the file defRWarning.log in " + dir +
                                    ".\nInfo messages will not be printed.\n");
  EXPECT_EQ(defContext.data->warnings, 0);
  EXPECT_FALSE(defContext.data->warningLogOpened);
}

TEST_F(Messages, WarningToFunctionLayout) {
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nDESIGN d ;\nEND DESIGN\n"), 0);
  EXPECT_EQ(
      capture().warnings,
      "WARNING (DEFPARS-7014): The DEF file is invalid if BUSBITCHARS is undefined.\nBUSBITCHARS is a mandatory "
      "statement in the DEF file with version 5.6 and earlier.\nTo define the BUSBITCHARS statement, refer to the "
      "LEF/DEF 5.5 and earlier Language Reference manual. See file test.def at line 4.\n"
      "WARNING (DEFPARS-7015): The DEF file is invalid if DIVIDERCHAR is undefined.\nDIVIDERCHAR is a mandatory "
      "statement in the DEF file with version 5.6 and earlier.\nTo define the DIVIDERCHAR statement, refer to the "
      "LEF/DEF 5.5 and earlier Language Reference manual. See file test.def at line 4.\n");
  EXPECT_EQ(defContext.data->warnings, 2);
}

TEST_F(Messages, CheckErrorsEndsTheReadAfterTwentyErrors) {
  defTest::readText("END DESIGN\n");
  defrData& d = *defContext.data;
  d.errors = 20;
  EXPECT_EQ(d.checkErrors(), 0);
  d.errors = 21;
  EXPECT_EQ(d.checkErrors(), 1);
  EXPECT_EQ(d.errors, 0);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6011): Too many syntax errors have been reported."),
            std::string::npos);
}

TEST_F(Messages, UnprintableTokensAndUnnumberedLimits) {
  defTest::readText("END DESIGN\n");
  defrData& d = *defContext.data;
  d.tokenText.assign(8, '\0');
  d.tokenText[0] = '\x01';
  d.defError(6010, "text");
  EXPECT_NE(capture().errors.find("on token <unprintable>."), std::string::npos) << capture().errors;
  // Numbers outside the limit tables are written without an out-of-range index.
  d.nextSyntaxErrorNumber = 9500;
  d.defyyerror("syntax error");
  EXPECT_NE(capture().errors.find("DEFPARS-9500"), std::string::npos);
}

TEST(DefMessagesNoRead, DefiErrorWithoutReadStateGoesToStandardError) {
  defrClear();
  qnTest::StreamCapture capturedErr(stderr);
  defiError(0, 6070, "no read yet\n");
  EXPECT_EQ(capturedErr.text(), "no read yet\n");
}

TEST(DefFormat, PlaceholdersAreFilledWithTypedValues) {
  EXPECT_EQ(defFormat("a %s b %d c %g d %.1f e %2g %%", {"x%sy", 5, 5.25, 5.8, 5.7}),
            "a x%sy b 5 c 5.25 d 5.8 e 5.7 %");
  EXPECT_EQ(defFormat("%s %d", {"only"}), "only ");
  // A number longer than any small buffer is written whole.
  std::string huge = defFormat("<%.1f>", {1e300});
  EXPECT_EQ(huge.size(), 305u) << huge;  // 301 digits, ".0" and the brackets
  EXPECT_EQ(huge.substr(0, 3), "<10");
  EXPECT_EQ(huge.substr(huge.size() - 3), ".0>");
}

}  // namespace
