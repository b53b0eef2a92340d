// Message forms, destinations, switches, limits and the memory hooks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <string>

#include "lefMessages.hpp"
#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using MessagesTest = LefReaderTest;

template <class T>
int ignore(lefrCallbackType_e, T, void*) {
  return 0;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const char* const kObsoleteCase =
    "WARNING (LEFPARS-2007): NAMESCASESENSITIVE statement is obsolete in version 5.6 and later.\nThe LEF parser "
    "will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file "
    "with version 5.6 or later. See file test.lef at line ";

TEST_F(MessagesTest, ErrorFormsGoToTheLogFunction) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"VERSION 5.9 ;\n",
       "ERROR (LEFPARS-1503): Lef parser 5.8 does not support lef file with version 5.9. Parser will stop "
       "processing. Error in file test.lef at line 1, on token ;.\n"},
      {"VERSION 5.8 ;\nUNITS FOO ; END UNITS\n",
       "ERROR (LEFPARS-1): Lef parser has encountered an error in file test.lef at line 2, on token FOO.\nProblem "
       "can be syntax error on the lef file or an invalid parameter name.\nDouble check the syntax on the lef "
       "file with the LEFDEF Reference Manual.\n"},
      {"MANUFACTURINGGRID 10; \nEND LIBRARY\n",
       "ERROR (LEFPARS-1): syntax error, see file test.lef at line 1\nLast token was <10;>, space is missing "
       "before <;>\n"},
      {"VERSION 5.8; \nUNITS END UNITS\n",
       "ERROR (LEFPARS-1): syntax error, see file test.lef at line 1\nLast token was <5.8;>, space is missing "
       "before <;>\n"},
      {"BUSBITCHARS \"[]\";\nEND LIBRARY\n",
       "ERROR (LEFPARS-1011): syntax error, see file test.lef at line 1\nLast token was <\"[]\">, space is "
       "missing between the closing \" of the string and ;.\n"},
      {"VERSION 5.8 ;\n; END LIBRARY\n",  // a lone ';' is too short for the missing-space form
       "ERROR (LEFPARS-1): Lef parser has encountered an error in file test.lef at line 2, on token ;.\nProblem "
       "can be syntax error on the lef file or an invalid parameter name.\nDouble check the syntax on the lef "
       "file with the LEFDEF Reference Manual.\n"},
      {"UNITS \x01 END UNITS\n",
       "ERROR (LEFPARS-1): Lef parser has encountered an error in file test.lef at line 1, on token "
       "<unprintable>.\nProblem can be syntax error on the lef file or an invalid parameter name.\nDouble check "
       "the syntax on the lef file with the LEFDEF Reference Manual.\n"},
  };
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_EQ(read(c.input), 1) << c.input;
    EXPECT_EQ(errors, c.expected) << c.input;
  }
}

TEST_F(MessagesTest, ErrorsWithoutLogFunctionGoToStandardErrorUnchanged) {
  lefrSetLogFunction(nullptr);
  qnTest::StreamCapture capturedErr(stderr);
  EXPECT_EQ(read("VERSION 5.9 ;\n", "odd%s%n.lef"), 1);
  EXPECT_EQ(capturedErr.text(),
            "ERROR (LEFPARS-1503): Lef parser 5.8 does not support lef file with version 5.9. Parser will stop "
            "processing. Error in file odd%s%n.lef at line 1, on token ;.\n");
}

TEST_F(MessagesTest, WarningsGoToTheWarningFunctionOrTheWarningLog) {
  ASSERT_EQ(read("END LIBRARY\n"), 0);
  EXPECT_EQ(warnings,
            "WARNING (LEFPARS-2001): No VERSION statement found, using the default value 5.8. See file test.lef at "
            "line 1.\n");
  EXPECT_FALSE(fileExists("lefRWarning.log"));

  lefrSetWarningLogFunction(nullptr);
  ASSERT_EQ(read("END LIBRARY\n", "log.lef"), 0);
  EXPECT_EQ(fileText("lefRWarning.log"),
            "Warnings from file: log.lef\n\nWARNING (LEFPARS-2001): No VERSION statement found, using the default "
            "value 5.8. See file log.lef at line 1\n");

  // An info opening the log gives the info header.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n", "info.lef"), 0);
  EXPECT_EQ(fileText("lefRWarning.log"),
            "Info from file: info.lef\n\nINFO (LEFPARS-3000): There are still data after the END LIBRARY See file "
            "info.lef at line 3\n");
}

TEST_F(MessagesTest, UnwritableWarningLogIsReportedOnStandardOutput) {
  lefrSetWarningLogFunction(nullptr);
  // A directory of that name (not empty, so it is not removed) cannot be opened as the log.
  std::filesystem::create_directory("lefRWarning.log");
  writeFile("lefRWarning.log/keep", "x");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  qnTest::StreamCapture capturedOut(stdout);
  ASSERT_EQ(read("END LIBRARY\nmore\n"), 0);
  std::string out = capturedOut.text();
  // The end-of-file warning comes first: END LIBRARY ends the statements.
  EXPECT_EQ(out, std::string("WARNING (LEFPARS-2500): Unable to open the file lefRWarning.log in ") + cwd +
                     ".\nWarning messages will not be printed.\nWARNING (LEFPARS-3500): Unable to open the file "
                     "lefRWarning.log in " +
                     cwd + ".\nInfo messages will not be printed.\n");
}

TEST_F(MessagesTest, PerNumberLimitReportsTheLimitOnce) {
  lefrSetCaseSensitiveCbk(ignore<int>);
  lefrSetLimitPerMsg(2007, 2);
  ASSERT_EQ(read("VERSION 5.6 ;\n" + repeat("NAMESCASESENSITIVE ON ;\n", 4) + "END LIBRARY\n"), 0);
  EXPECT_EQ(countOf(warnings, "LEFPARS-2007"), 3u);  // two warnings and the notice naming 2007
  EXPECT_EQ(countOf(warnings,
                    "WARNING (LEFPARS-2503): Message (LEFPARS-2007) has exceeded the message display "
                    "limit of 2 See file"),
            1u);
  // Errors over their limit are held back without a notice.
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  lefrSetLimitPerMsg(1502, 1);
  errors.clear();
  warnings.clear();
  EXPECT_EQ(read("VERSION 5.8 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 3) + "END LIBRARY\n"), 1);
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 1u);
  EXPECT_EQ(warnings, "");
}

TEST_F(MessagesTest, KindLimitHoldsBackMessagesOfTheKind) {
  lefrSetCaseSensitiveCbk(ignore<int>);
  lefrSetCaseSensitiveWarnings(1);
  ASSERT_EQ(read("VERSION 5.6 ;\n" + repeat("NAMESCASESENSITIVE ON ;\n", 3) + "END LIBRARY\n"), 0);
  EXPECT_EQ(warnings, std::string(kObsoleteCase) + "2.\n");
}

TEST_F(MessagesTest, DisabledNumberIsReplacedByOneSuppressionNotice) {
  int number = 3000;
  lefrDisableParserMsgs(1, &number);
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n"), 0);
  EXPECT_EQ(warnings,
            "WARNING (LEFPARS-2502): Message (LEFPARS-3000) has been suppressed from output. See file test.lef at "
            "line 3.\n");
  warnings.clear();
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n"), 0);  // the notice is not repeated
  EXPECT_EQ(warnings, "");
}

TEST_F(MessagesTest, DisableAllSilencesWarningsButNotInfosOrErrors) {
  lefrDisableAllMsgs();
  ASSERT_EQ(read("END LIBRARY\nmore\n"), 0);
  EXPECT_EQ(countOf(warnings, "WARNING"), 0u);
  EXPECT_EQ(countOf(warnings, "INFO (LEFPARS-3000)"), 1u);
  EXPECT_EQ(read("VERSION 5.9 ;\n"), 1);
  EXPECT_EQ(countOf(errors, "LEFPARS-1503"), 1u);
}

TEST_F(MessagesTest, TotalLimitAppliesPerSeverityAndRead) {
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  lefrSetCaseSensitiveCbk(ignore<int>);
  lefrSetTotalMsgLimit(2);
  std::string input = "VERSION 5.6 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 3) +
                      repeat("NAMESCASESENSITIVE ON ;\n", 3) + "END LIBRARY\n";
  EXPECT_EQ(read(input), 1);
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 2u);
  EXPECT_EQ(countOf(warnings, "LEFPARS-2007"), 2u);
  EXPECT_EQ(read(input), 1);  // counts start again with every read
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 4u);
}

TEST_F(MessagesTest, MoreThanTwentyCountedErrorsStopTheParse) {
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  std::string input =
      "VERSION 5.8 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 21) + "garbage here\nEND LIBRARY\n";
  EXPECT_EQ(read(input), 1);
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 21u);
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1020): Too many syntax errors."), 1u);
  EXPECT_EQ(countOf(errors, "encountered an error"), 0u);  // nothing after the stop is parsed
}

TEST_F(MessagesTest, DataObjectMessagesNeitherCountNorStopCallbacks) {
  static int libraryEnds = 0;
  libraryEnds = 0;
  lefrSetVersionStrCbk([](lefrCallbackType_e, const char*, void*) {
    lefError(1300, "object message");
    return 0;
  });
  lefrSetLibraryEndCbk([](lefrCallbackType_e, void*, void*) {
    ++libraryEnds;
    return 0;
  });
  EXPECT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  EXPECT_EQ(libraryEnds, 1);
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1300): object message Error in file test.lef"), 1u);
}

TEST_F(MessagesTest, DataObjectErrorOutputAppliesLimitsOnlyWhenAsked) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetTotalMsgLimit(2);
  lefrSetLimitPerMsg(1431, 1);
  lefiError(0, 1431, "first\n");
  lefiError(0, 1431, "second\n");  // over the per-number limit
  lefiError(0, 1376, "third %s\n");
  lefiError(0, 1376, "fourth\n");  // over the total limit
  lefiError(1, 1376, "checked\n");
  EXPECT_EQ(errors, "first\nthird %s\nchecked\n");
}

TEST_F(MessagesTest, NumberedAbortsAndFailedAllocationEndTheProcess) {
  EXPECT_EXIT(lefMalloc(size_t(1) << 62), testing::ExitedWithCode(1),
              "ERROR \\(LEFPARS-1009\\): Not enough memory, stop parsing!");
  EXPECT_EXIT(
      {
        void* block = lefMalloc(16);
        lefRealloc(block, size_t(1) << 62);
      },
      testing::ExitedWithCode(1), "LEFPARS-1009");
  // A client allocator answering null is no better than a failed malloc.
  EXPECT_EXIT(
      {
        lefrSetMallocFunction([](int) -> void* { return nullptr; });
        lefMalloc(16);
      },
      testing::ExitedWithCode(1), "LEFPARS-1009");
  lefrSetLogFunction(nullptr);
  EXPECT_EXIT(lefiNerr(7), testing::ExitedWithCode(2), "ERROR number 7");
  EXPECT_EXIT(lefiNwarn(8), testing::ExitedWithCode(2), "WARNING number 8");
}

// Memory exhausted anywhere inside a read (here in a callback, as the standard
// library reports it) ends the process like a failed lefMalloc; it never
// escapes lefrRead as an exception.
TEST_F(MessagesTest, MemoryExhaustedInsideAReadEndsTheProcessWith1009) {
  lefrSetClearanceMeasureCbk([](lefrCallbackType_e, const char*, void*) -> int { throw std::bad_alloc(); });
  EXPECT_EXIT(read("VERSION 5.8 ;\nCLEARANCEMEASURE MAXXY ;\nEND LIBRARY\n"), testing::ExitedWithCode(1),
              "ERROR \\(LEFPARS-1009\\): Not enough memory, stop parsing!");
}

TEST_F(MessagesTest, ClientAllocationFunctionsAreUsed) {
  static int mallocs = 0;
  static int frees = 0;
  mallocs = frees = 0;
  lefrSetMallocFunction([](int size) {
    ++mallocs;
    return std::malloc(static_cast<size_t>(size));
  });
  lefrSetReallocFunction([](void* old, int size) { return std::realloc(old, static_cast<size_t>(size)); });
  lefrSetFreeFunction([](void* block) {
    if (block) ++frees;
    std::free(block);
  });
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  lefrData::reset();  // frees what the read allocated, through the same hooks
  delete lefData;
  lefData = nullptr;
  EXPECT_GE(mallocs, 10);
  EXPECT_EQ(mallocs, frees);
}

}  // namespace
}  // namespace LefDefParser
