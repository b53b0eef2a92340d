// Message forms, destinations, switches, limits and the memory hooks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <set>
#include <utility>
#include <string>

#include "lefMessages.hpp"
#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using MessagesTest = LefReaderTest;

// The setters take functions that differ in the type of their data, so one template serves them
// all: ignore<int> fits the case sensitivity callback, ignore<lefiUnits*> the units callback. The
// tests here want the messages that go with a statement and have no use for its data.
template <class T>
int ignore(lefrCallbackType_e, T, void*) {
  // With 0 the read carries on after the callback; the tests that use this function rely on many
  // statements being read in a row.
  return 0;
}

// Builds inputs with the same statement many times, so that message limits can be reached. The
// text should end in a newline: each copy then stands on a line of its own and the line numbers in
// the messages can be worked out. A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The complete text of warning 2007 as the client gets it, cut off right before the line number. A
// test adds the number, the full stop and the newline, so it states itself which statement it
// expects to be reported.
const char* const kObsoleteCase =
    "WARNING (LEFPARS-2007): NAMESCASESENSITIVE statement is obsolete in version 5.6 and later.\nThe LEF parser "
    "will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file "
    "with version 5.6 or later. See file test.lef at line ";

// The reader has several ways to word an error. A message with its own text is followed by "Error
// in file", the line and the token. A general syntax error gets the three-line form. When the last
// token has the semicolon stuck to it, a shorter form points at the missing blank, with number
// 1011 in place of 1 if that token was a quoted string. The comparison is exact, down to blanks
// and newlines, because clients may search these texts.
TEST_F(MessagesTest, ErrorFormsGoToTheLogFunction) {
  // The inputs are complete files, written out without a helper, since some of the errors come
  // from the VERSION statement itself and the line numbers depend on each newline. The blank after
  // \x01 is needed by C++ too: a hex escape takes in all hex digits that follow it, and the E of
  // END is one.
  struct Case {
    // Passed to the reader as the whole file, under the default name test.lef, which is why that
    // name stands in the expected texts.
    const char* input;
    // The entire error output of the read, not a part of it. An additional message would make the
    // comparison fail just as a changed one would.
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
  // All inputs are read by the same test object, so each read also shows that an error before it
  // leaves nothing behind that changes the wording of the next.
  for (const Case& c : cases) {
    // The log function adds to this string and nothing empties it between reads. Without this line
    // the second comparison would see the first message as well.
    errors.clear();
    // One reported error is enough for the result 1. The input is printed on failure, since the
    // loop gives no other hint at the entry concerned.
    EXPECT_EQ(read(c.input), 1) << c.input;
    EXPECT_EQ(errors, c.expected) << c.input;
  }
}

// A message passes through formatted output on its way, and the file name in it comes from the
// client. The name used here holds %s and %n, which a formatting function would take as
// conversions with no arguments to match. The finished text must therefore be written as it is,
// never used as a format.
TEST_F(MessagesTest, ErrorsWithoutLogFunctionGoToStandardErrorUnchanged) {
  // A null function switches back to the default destination, standard error. The string errors
  // then stays out of play, and the text has to be fetched from the stream.
  lefrSetLogFunction(nullptr);
  // Has to exist before the read starts, as it can only collect what is written while it is in
  // place.
  qnTest::StreamCapture capturedErr(stderr);
  // The second argument replaces the default name test.lef. VERSION 5.9 is a convenient trigger,
  // since it fails in the first statement and gives exactly one message that contains the file
  // name.
  EXPECT_EQ(read("VERSION 5.9 ;\n", "odd%s%n.lef"), 1);
  // The wording is the one the log function gets for the same input; only the file name differs.
  // The destination must not change the text.
  EXPECT_EQ(capturedErr.text(),
            "ERROR (LEFPARS-1503): Lef parser 5.8 does not support lef file with version 5.9. Parser will stop "
            "processing. Error in file odd%s%n.lef at line 1, on token ;.\n");
}

// The test covers both destinations of warnings in turn: first the function set by the test class,
// then the file lefRWarning.log in the current directory. The wording of the two is nearly the
// same but not identical, so each is compared in full.
TEST_F(MessagesTest, WarningsGoToTheWarningFunctionOrTheWarningLog) {
  // A file without VERSION is still read successfully and gives one warning, which makes it the
  // shortest input with a known warning text.
  ASSERT_EQ(read("END LIBRARY\n"), 0);
  // In the text for the function the line number is followed by a full stop. The version is
  // printed from a number, so 5.8 here is the reader's default and not something taken from the
  // file.
  EXPECT_EQ(warnings,
            "WARNING (LEFPARS-2001): No VERSION statement found, using the default value 5.8. See file test.lef at "
            "line 1.\n");
  // While a warning function is set the log is not created at all, not even empty. Checked before
  // the function is removed, because the next read does create it.
  EXPECT_FALSE(fileExists("lefRWarning.log"));

  // From here on warnings go to the log file. The string warnings keeps the text of the first read
  // and is not looked at again.
  lefrSetWarningLogFunction(nullptr);
  // A different file name is used so that the header of the log can be told apart from anything
  // the first read could have produced.
  ASSERT_EQ(read("END LIBRARY\n", "log.lef"), 0);
  // The log begins with a header naming the input, then a blank line, then the messages. A message
  // in the log ends right after the line number, without the full stop that the function form has.
  EXPECT_EQ(fileText("lefRWarning.log"),
            "Warnings from file: log.lef\n\nWARNING (LEFPARS-2001): No VERSION statement found, using the default "
            "value 5.8. See file log.lef at line 1\n");

  // An info opening the log gives the info header.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n", "info.lef"), 0);
  EXPECT_EQ(fileText("lefRWarning.log"),
            "Info from file: info.lef\n\nINFO (LEFPARS-3000): There are still data after the END LIBRARY See file "
            "info.lef at line 3\n");
}

// If the log cannot be opened, the reader says so on standard output, once for warnings and once
// for infos, names the directory and goes on reading without them. Losing the messages does not
// make the read fail.
TEST_F(MessagesTest, UnwritableWarningLogIsReportedOnStandardOutput) {
  // The log file is tried only when no warning function is set, so the function of the test class
  // has to go first.
  lefrSetWarningLogFunction(nullptr);
  // A directory of that name (not empty, so it is not removed) cannot be opened as the log.
  std::filesystem::create_directory("lefRWarning.log");
  // Has to follow the creation of the directory it is written into. The content does not matter;
  // the entry just keeps the directory from being empty.
  writeFile("lefRWarning.log/keep", "x");
  // Holds the current directory, which is part of the expected text and differs from run to run.
  char cwd[4096];
  // getcwd returns null if the path does not fit in the buffer or cannot be found. The test stops
  // there, since the expected text below could not be built from an unset buffer.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Started after the preparations, so that only the output of the read is collected.
  qnTest::StreamCapture capturedOut(stdout);
  // This input triggers both kinds with one read: without VERSION there is a warning, and the word
  // after END LIBRARY gives an info. Each of them tries to open the log on its own. The result is
  // 0 in spite of both failures.
  ASSERT_EQ(read("END LIBRARY\nmore\n"), 0);
  // Collected as a whole and compared as a whole, so that the order of the two reports is tested
  // too. Each report is made of two parts with the same number, first the sentence with the
  // directory and then the sentence on what will not be printed, which is why 2500 and 3500 each
  // have two entries in the table at the end.
  std::string out = capturedOut.text();
  // The end-of-file warning comes first: END LIBRARY ends the statements.
  EXPECT_EQ(out, std::string("WARNING (LEFPARS-2500): Unable to open the file lefRWarning.log in ") + cwd +
                     ".\nWarning messages will not be printed.\nWARNING (LEFPARS-3500): Unable to open the file "
                     "lefRWarning.log in " +
                     cwd + ".\nInfo messages will not be printed.\n");
}

// A limit for one number cuts off the messages beyond it. For warnings a notice with number 2503
// tells the user once that more were held back; for errors there is no such notice, so a client
// that sets a limit on an error cannot tell from the output that others occurred.
TEST_F(MessagesTest, PerNumberLimitReportsTheLimitOnce) {
  // With this callback set the NAMESCASESENSITIVE statements are watched, and each of them gives
  // warning 2007 in a 5.6 file.
  lefrSetCaseSensitiveCbk(ignore<int>);
  // The number comes first, then how many times it may be shown. The limit stays in force for the
  // later reads of this test but has no effect there, as their input has no such statement.
  lefrSetLimitPerMsg(2007, 2);
  // Four statements against a limit of 2: the first two are shown, the third makes the notice
  // appear, and the fourth has to pass in silence. Three statements could not show that the notice
  // comes only once.
  ASSERT_EQ(read("VERSION 5.6 ;\n" + repeat("NAMESCASESENSITIVE ON ;\n", 4) + "END LIBRARY\n"), 0);
  EXPECT_EQ(countOf(warnings, "LEFPARS-2007"), 3u);  // two warnings and the notice naming 2007
  // The notice itself contains the text LEFPARS-2007, so counting that number alone cannot tell a
  // notice from a warning. This second count looks for the wording of the notice and fixes that
  // the limit is named in it.
  EXPECT_EQ(countOf(warnings,
                    "WARNING (LEFPARS-2503): Message (LEFPARS-2007) has exceeded the message display "
                    "limit of 2 See file"),
            1u);
  // Errors over their limit are held back without a notice.
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  // One lower than in the first half, so a single message is shown and the other two are held
  // back.
  lefrSetLimitPerMsg(1502, 1);
  // Both strings hold output from the first read, and the counts below are meant for the second
  // read alone.
  errors.clear();
  // Needed for the last check of the test, which expects an empty string; the notice of the first
  // read would otherwise still be in it.
  warnings.clear();
  // 3 is not one of the database units the reader accepts, so each statement gives error 1502.
  // Held back or not, the errors occurred, and the read returns 1.
  EXPECT_EQ(read("VERSION 5.8 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 3) + "END LIBRARY\n"), 1);
  // Three statements, one message: the limit applies to the second and third.
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 1u);
  // Looks for a notice in the place where the warning limit put one. As VERSION is given and the
  // input has no obsolete statement, nothing else could fill the string.
  EXPECT_EQ(warnings, "");
}

// Besides the limit for a number there is one for a kind of statement, set here for case
// sensitivity. It works without a notice: what goes beyond it is simply not shown.
TEST_F(MessagesTest, KindLimitHoldsBackMessagesOfTheKind) {
  // Sets the callback for the statement whose warnings are to be limited.
  lefrSetCaseSensitiveCbk(ignore<int>);
  // The argument is the number of warnings of this kind that may be shown in a read, not a switch:
  // three statements follow and one warning remains.
  lefrSetCaseSensitiveWarnings(1);
  ASSERT_EQ(read("VERSION 5.6 ;\n" + repeat("NAMESCASESENSITIVE ON ;\n", 3) + "END LIBRARY\n"), 0);
  EXPECT_EQ(warnings, std::string(kObsoleteCase) + "2.\n");
}

// A disabled message does not vanish without a trace. The first time it would be shown, warning
// 2502 takes its place, with the position where the message would have been, and after that it
// stays silent.
TEST_F(MessagesTest, DisabledNumberIsReplacedByOneSuppressionNotice) {
  // A named variable is needed because the function takes a pointer to a list of numbers.
  int number = 3000;
  // The first argument is the length of the list, here a single number. 3000 is an info, so the
  // test also shows that infos can be turned off by number.
  lefrDisableParserMsgs(1, &number);
  // VERSION is given so that the info about the extra word is the only message this input can
  // cause.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n"), 0);
  EXPECT_EQ(warnings,
            "WARNING (LEFPARS-2502): Message (LEFPARS-3000) has been suppressed from output. See file test.lef at "
            "line 3.\n");
  // Emptied so that the second read is judged by its own output; the comparison after it expects
  // nothing at all.
  warnings.clear();
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\nmore\n"), 0);  // the notice is not repeated
  // The memory of the notice outlives the read. In this it differs from the counts behind the
  // total limit, which start again with each read.
  EXPECT_EQ(warnings, "");
}

// Despite its name the switch covers warnings only. Infos share the warning function as their
// destination but are not held back by it, and errors keep going to the log function.
TEST_F(MessagesTest, DisableAllSilencesWarningsButNotInfosOrErrors) {
  // Set before the first read, and still in force for the second one below, which tests the
  // errors.
  lefrDisableAllMsgs();
  // The input gives one message of each kind: a warning because VERSION is absent, and an info
  // because of the word after END LIBRARY. If either were not triggered, the counts below would
  // prove nothing.
  ASSERT_EQ(read("END LIBRARY\nmore\n"), 0);
  // Searches for the word and not for 2001, so a suppression notice, which is a warning as well,
  // would also be found. Disabling everything is silent, unlike disabling by number.
  EXPECT_EQ(countOf(warnings, "WARNING"), 0u);
  // The info comes through the same function as warnings do, so it is counted in the same string.
  EXPECT_EQ(countOf(warnings, "INFO (LEFPARS-3000)"), 1u);
  // A version the reader does not support ends the read in the first statement with an error,
  // which makes the result 1 independent of the switch.
  EXPECT_EQ(read("VERSION 5.9 ;\n"), 1);
  // Errors have their own string, which was empty until this read, so no clearing is needed before
  // the count.
  EXPECT_EQ(countOf(errors, "LEFPARS-1503"), 1u);
}

// The total limit is one number, but it is counted separately for errors and for warnings. Errors
// therefore cannot use up the room for warnings that come later in the file.
TEST_F(MessagesTest, TotalLimitAppliesPerSeverityAndRead) {
  // Together with the next callback this gives the input one source of errors and one source of
  // warnings.
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  lefrSetCaseSensitiveCbk(ignore<int>);
  // The value 2 is below the three messages of each severity in the input and below their sum of
  // six. If the two severities shared a count, the warnings, which come last, would not be shown
  // at all.
  lefrSetTotalMsgLimit(2);
  // The errors are put before the warnings for that reason: at the first warning the limit for
  // errors is already used up. Version 5.6 is needed for the NAMESCASESENSITIVE statements to
  // count as obsolete.
  std::string input = "VERSION 5.6 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 3) +
                      repeat("NAMESCASESENSITIVE ON ;\n", 3) + "END LIBRARY\n";
  // Three errors occurred and two were shown; the result reflects that there were errors, not how
  // many were printed.
  EXPECT_EQ(read(input), 1);
  // The third 1502 is held back by the total limit alone, since no limit for its number is set.
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 2u);
  // The third 2007 is held back by the same setting, but from the count of its own severity.
  EXPECT_EQ(countOf(warnings, "LEFPARS-2007"), 2u);
  // The strings are not cleared in between, so the output of this read is added to that of the
  // first.
  EXPECT_EQ(read(input), 1);  // counts start again with every read
  // Two from the first read and two from this one. Had the count been kept across reads, the limit
  // would have been used up and the number would still be 2.
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 4u);
}

// Errors such as a wrong unit do not stop the parser at once; it goes on so that one read can
// report several. When more than 20 have been counted, it gives 1020 and stops, to avoid an
// endless list for a file that is wrong throughout.
TEST_F(MessagesTest, MoreThanTwentyCountedErrorsStopTheParse) {
  // Needed for the wrong unit to be reported in these tests; the data is not used.
  lefrSetUnitsCbk(ignore<lefiUnits*>);
  std::string input =
      "VERSION 5.8 ;\n" + repeat("UNITS DATABASE MICRONS 3 ; END UNITS\n", 21) + "garbage here\nEND LIBRARY\n";
  // The stop ends the read with the same result 1 as an ordinary error, so a client can tell the
  // two apart only by message 1020.
  EXPECT_EQ(read(input), 1);
  // The error that goes over the limit is itself still reported before the stop, hence 21 and not
  // 20.
  EXPECT_EQ(countOf(errors, "LEFPARS-1502"), 21u);
  // The stop is announced once, in addition to the 21 errors and not in place of the last one.
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1020): Too many syntax errors."), 1u);
  EXPECT_EQ(countOf(errors, "encountered an error"), 0u);  // nothing after the stop is parsed
}

// An error reported through lefError from inside a callback is shown like one from the parser,
// with file and position. It must not count, however: a counted error would make the read return 1
// and hold back the later callbacks, so that a client's wrong index into an object would spoil the
// read of a correct file.
TEST_F(MessagesTest, DataObjectMessagesNeitherCountNorStopCallbacks) {
  // Static, because the callbacks are plain function pointers: a lambda with captures could not be
  // passed, but one without captures may use a static local.
  static int libraryEnds = 0;
  // The initializer of a static runs once per process. This assignment starts the count from 0
  // again when the test is run repeatedly in one process.
  libraryEnds = 0;
  // The version callback is the earliest in this file, so the message comes before the other
  // callback that is to be tested.
  lefrSetVersionStrCbk([](lefrCallbackType_e, const char*, void*) {
    // 1300 is one of the numbers of the data objects, used there for an invalid layer property
    // index. The text here is freely chosen to be easy to find.
    lefError(1300, "object message");
    return 0;
  });
  // Comes last in the read and therefore shows whether callbacks still run after the message.
  lefrSetLibraryEndCbk([](lefrCallbackType_e, void*, void*) {
    // Counts instead of setting a flag, so that a second call would be noticed too.
    ++libraryEnds;
    return 0;
  });
  // The result 0 is the first half of the claim: an error was printed and the read still counts as
  // successful.
  EXPECT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  // The second half: the callback after the message was made, exactly once.
  EXPECT_EQ(libraryEnds, 1);
  // Shows that the message was really issued, as the two checks above would pass without it too.
  // The reader adds the position since the call came during a read, when a file was open.
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1300): object message Error in file test.lef"), 1u);
}

// lefiError writes a text as it is given, without adding a prefix or a position. Its first
// argument decides about the limits: with 0 they apply, with any text beyond them held back, and
// with 1 the text is printed even though the limit has been reached.
TEST_F(MessagesTest, DataObjectErrorOutputAppliesLimitsOnlyWhenAsked) {
  // The calls below are made after this read has ended, so the limits and counts have to work
  // outside a read as well. The read reports no error and leaves the error count at zero.
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  // Two messages in total. Together with the next limit this lets the five calls below meet each
  // rule separately.
  lefrSetTotalMsgLimit(2);
  // Tighter than the total limit, so that the second call with this number fails here and not at
  // the total.
  lefrSetLimitPerMsg(1431, 1);
  // First for its number and first in total, so it passes both limits.
  lefiError(0, 1431, "first\n");
  lefiError(0, 1431, "second\n");  // over the per-number limit
  // This is the second text shown and still fits the total of 2, which proves that the held-back
  // one was not counted. The %s must come out unchanged, as the text is not used as a format.
  lefiError(0, 1376, "third %s\n");
  lefiError(0, 1376, "fourth\n");  // over the total limit
  // By now the total is used up, as the call before shows. The 1 in front is the one thing that
  // lets this text through.
  lefiError(1, 1376, "checked\n");
  // The texts stand directly behind each other, each with just its own newline. The order of the
  // calls is kept, and "second" and "fourth" have left no trace or notice.
  EXPECT_EQ(errors, "first\nthird %s\nchecked\n");
}

// EXPECT_EXIT runs its statement in a child process and checks the exit code and standard error
// there. The process of the test goes on, and an allocator set inside a statement has no effect on
// the statements after it.
TEST_F(MessagesTest, NumberedAbortsAndFailedAllocationEndTheProcess) {
  // A size of 2 to the power of 62 cannot be met by the allocator, so the call fails at once
  // without using up the machine's memory. The expected text is a regular expression, hence the
  // escaped parentheses.
  EXPECT_EXIT(lefMalloc(size_t(1) << 62), testing::ExitedWithCode(1),
              "ERROR \\(LEFPARS-1009\\): Not enough memory, stop parsing!");
  // The small first block must succeed, so that the failure is that of lefRealloc growing an
  // existing block. The message and exit code are the same as for lefMalloc.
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
  // Without a log function the texts of the next two calls go to standard error, the stream a
  // death test looks at.
  lefrSetLogFunction(nullptr);
  // These numbered aborts end with code 2, while running out of memory ends with 1, so a caller of
  // the program can tell them apart.
  EXPECT_EXIT(lefiNerr(7), testing::ExitedWithCode(2), "ERROR number 7");
  // A numbered warning of this form is as final as a numbered error: it ends the process with the
  // same code 2 and does not return to the caller.
  EXPECT_EXIT(lefiNwarn(8), testing::ExitedWithCode(2), "WARNING number 8");
}

// Memory exhausted anywhere inside a read (here in a callback, as the standard
// library reports it) ends the process like a failed lefMalloc; it never
// escapes lefrRead as an exception.
TEST_F(MessagesTest, MemoryExhaustedInsideAReadEndsTheProcessWith1009) {
  // The throw stands in for a failed allocation inside a standard container. The return type has
  // to be written out, since a body that only throws would be deduced as void and would not fit
  // the callback type.
  lefrSetClearanceMeasureCbk([](lefrCallbackType_e, const char*, void*) -> int { throw std::bad_alloc(); });
  // The input must contain CLEARANCEMEASURE, otherwise the callback is not reached and nothing is
  // thrown. Exit code 1 shows the orderly end; an exception that got out of the read would not end
  // the process that way.
  EXPECT_EXIT(read("VERSION 5.8 ;\nCLEARANCEMEASURE MAXXY ;\nEND LIBRARY\n"), testing::ExitedWithCode(1),
              "ERROR \\(LEFPARS-1009\\): Not enough memory, stop parsing!");
}

// Once a client has set its own functions, what the reader allocates must be freed through them
// too, since mixing two allocators corrupts memory. The test counts both sides over one read
// followed by a complete teardown.
TEST_F(MessagesTest, ClientAllocationFunctionsAreUsed) {
  // Static for the sake of the callbacks, which are plain function pointers and cannot capture a
  // local.
  static int mallocs = 0;
  static int frees = 0;
  // Both start from 0 again if the test is repeated in the same process.
  mallocs = frees = 0;
  // Has to be set before the read, as a block obtained earlier would later be freed without having
  // been counted. The size arrives as an int and is widened for the standard function.
  lefrSetMallocFunction([](int size) {
    ++mallocs;
    return std::malloc(static_cast<size_t>(size));
  });
  // Not counted on purpose: growing a block replaces it by another one, so it remains one block
  // that is freed once.
  lefrSetReallocFunction([](void* old, int size) { return std::realloc(old, static_cast<size_t>(size)); });
  // Freeing a null pointer is allowed and does nothing. Such calls have no allocation to match, so
  // counting them would upset the balance.
  lefrSetFreeFunction([](void* block) {
    if (block) ++frees;
    std::free(block);
  });
  // Gives the reader something to allocate. The functions must stay in place after it until the
  // teardown is done.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  lefrData::reset();  // frees what the read allocated, through the same hooks
  // Comes after the reset, which frees the contents through the client's functions; here the
  // object itself is removed.
  delete lefData;
  // The pointer is global, so leaving it set would give later code the address of a deleted
  // object. Null marks it as gone.
  lefData = nullptr;
  // Guards the comparison below, which would also hold if the functions were ignored and both
  // counts stayed at 0.
  EXPECT_GE(mallocs, 10);
  // Equal counts mean that each counted block came back through the client's free function. A
  // higher first number would point to a leak or to a block released by another route.
  EXPECT_EQ(mallocs, frees);
}


// Every number and text the reader can issue, as the messages are specified:
// each pair once, typos and odd blanks kept. A changed, added or lost text of
// the reader's table shows here.
TEST(MessageTextsTest, EveryNumberAndTextAsWritten) {
  // clang-format off
  const std::pair<int, const char*> expected[] = {
      {0, "ERROR number %d\n"},
      {0, "ERROR: Attempt to call configuration function '%s' in LEF parser before lefrInit() call in session-based mode.\n"},
      {0, "WARNING number %d\n"},
      {101, "ERROR (LEFPARS-101): lefrSetRegisterUnusedCallbacks was not called to setup this data.\n"},
      {201, "WARNING (LEFPARS-201): LEF items that were present but ignored because of no callback:\n"},
      {203, "ERROR (LEFPARS-203) Number has exceeded the limit for an integer. See file %s at line %d.\n"},
      {1000, "Expecting '='"},
      {1001, "End of file in &ALIAS"},
      {1002, "Incomplete lef file."},
      {1003, "tag is missing for BEGINEXT"},
      {1004, "Tag for BEGINEXT is empty"},
      {1005, "\" is missing in tag"},
      {1006, "Ending \" is missing"},
      {1007, "ENDEXT is missing"},
      {1008, "Invalid characters found in '%s'.\nThese characters might have created by character types other than English."},
      {1009, "ERROR (LEFPARS-1009): Not enough memory, stop parsing!\n"},
      {1009, "Symbol ';' should be separated by space(s)."},
      {1012, "Alias or define '%s' is not expanded: expansions nest deeper than 20 levels or refer to themselves."},
      {1013, "Read error on the input; the input is incomplete."},
      {1020, "Too many syntax errors."},
      {1111, "UNlefGetc: buffer access violation."},
      {1300, "ERROR (LEFPARS-1300): The index number %d given for the layer property is invalid.\nValid index is from 0 to %d"},
      {1301, "ERROR (LEFPARS-1301): The index number %d given for the layer MINSIZE is invalid.\nValid index is from 0 to %d\n"},
      {1302, "ERROR (LEFPARS-1302): The index number %d given for the layer MINSTEP is invalid.\nValid index is from 0 to %d"},
      {1303, "ERROR (LEFPARS-1303): The index number %d given for the layer ARRAYCUTS is invalid.\nValid index is from 0 to %d"},
      {1304, "ERROR (LEFPARS-1304): The index number %d given for the layer SPACING is invalid.\nValid index is from 0 to %d"},
      {1305, "Incorrect syntax defined for property LEF57_SPACING: %s.\nCorrect syntax is \"SPACING minSpacing [CENTERTOCENTER]\"\n\"[LAYER secondLayerName | ADJACENTCUTS {2|3|4} WITHIN cutWithin | PARALLELOVERLAP | AREA cutArea]\" or\n\"SPACING eolSpace ENDOFLINE eolWidth WITHIN eolWITHIN [PARALLELEDGE parSpace WITHIN parWithin [TOWEDGES]]\"\n"},
      {1305, "Incorrect syntax defined for property LEF57_SPACING: %s.\nCorrect syntax is either \"SPACING minSpacing [CENTERTOCENTER]\"\n\"[LAYER secondLayerName | ADJACENTCUTS {2|3|4} WITHIN cutWithin | PARALLELOVERLAP | AREA cutArea]\" or\n\"SPACING eolSpace ENDOFLINE eolWidth WITHIN eolWITHIN [PARALLELEDGE parSpace WITHIN parWithin [TOWEDGES]]\"\n"},
      {1307, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1308, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nLONGARRAY is defined after CUTSPACING.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1309, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nWIDTH is defined after CUTSPACING.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1310, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nCUTSPACING has defined more than once.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1311, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nCUTSPACING which is required is either has not been defined or defined in a wrong location.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1312, "Incorrect syntax defined for  property LEF57_ARRAYSPACING: %s.\nSPACING should be defined with ARRAYCUTS.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1313, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1314, "Incorrect syntax defined for property LEF57_ARRAYSPACING: %s\nARRAYCUTS is required but has not been defined.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n"},
      {1315, "Incorrect syntax defined for property LEF57_MINSTEP: %s.\nCorrect syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH minAdjLength | MINBETWEENLENGTH minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n"},
      {1315, "Incorrect syntax defined for property LEF57_MINSTEP: %s\nCorrect syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH minAdjLength | MINBETWEENLENGTH minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n"},
      {1315, "incorrect syntax defined for property LEF57_MINSTEP: %s\nCorrect syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH minAdjLength | MINBETWEENLENGTH minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n"},
      {1316, "Incorrect syntax defined for property LEF57_ANTENNACUMROUTINGPLUSCUT: %s.\nCorrect syntax is \"ANTANNACUMROUTINGPLUSCUT\"\n"},
      {1317, "Incorrect syntax defined for property LEF57_ANTENNAGATEPLUSDIFF: %s.\nCorrect syntax is \"ANTENNAGATEPLUSDIFF plusDiffFactor\"\n"},
      {1318, "Incorrect syntax defined for property LEF57_ANTENNAAREAMINUSDIFF: %s.\nCorrect syntax is \"ANTENNAAREAMINUSDIFF minusDiffFactor\"\n"},
      {1319, "Incorrect syntax defined for property LEF57_ANTENNAAREADIFFREDUCEPWL: %s.\nCorrect syntax is \"ANTENNAAREADIFFREDUCEPWL (( diffArea1 metalDiffFactor1 ) ( diffArea2 metalDiffFactor2 )...)\"\n"},
      {1320, "Incorrect syntax defined for property LEF57_SPACING: %s.\nCorrect syntax is \"SPACING cutSpacing [CENTERTOCENTER][SAMENET]\n\t[LAYER secondLayerName[STACK]\n\t| ADJACENTCUTS {2 | 3 | 4} WITHIN cutWithin [EXCEPTSAMEPGNET]\n\t| PARALLELOVERLAP\n\t| AREA cutArea ;\""},
      {1321, "The property LEF57_SPACING with value %s is for TYPE CUT only.\nThe current layer has the TYPE %s.\nUpdate the property of your lef file with the correct syntax or remove this property from your lef file.\n"},
      {1322, "The property LEF57_SPACING with value %s is for TYPE ROUTING only.\nThe current layer has the TYPE %s.\nUpdate the property of your lef file with the correct syntax or remove this property from your lef file.\n"},
      {1323, "The property LEF57_MINSTEP with value %s is for TYPE ROUTING only.\nThe current layer has the TYPE %s.\nUpdate the property of your lef file with the correct syntax or remove this property from your lef file.\n"},
      {1327, "Property LEF58_TYPE has incorrect TYPE value: '%s'. For TYPE %s layers valid values are: %s.\n"},
      {1328, "Layers with TYPE %s cannot have LEF58_TYPE property.\n"},
      {1329, "Incorrect LEF58_TYPE property value syntax: '%s'. Correct syntax: 'TYPE <type> ;'.\n"},
      {1330, "Incorrect syntax defined for property LEF57_ENCLOSURE: %s\nCorrect syntax is \"ENCLOSURE [ABOVE|BELOW] overhang1 overhang2\n\t[WIDTH minWidth [EXCEPTEXTRACUT cutWithin\n\t|LENGTH minLength] ;\"\n"},
      {1330, "Incorrect syntax defined for property LEF57_ENCLOSURE: %s\nCorrect syntax is \"ENCLOSURE [ABOVE|BELOW] overhang1 overhang2\n\t[WIDTH minWidth [EXCEPTEXTRACUT cutWithin]\n\t|LENGTH minLength] ;\"\n"},
      {1331, "The property LEF57_ENCLOSURE with value %s is for TYPE CUT only.\nThe current layer has the TYPE %s.\nUpdate the property of your lef file with the correct syntax or remove this property from your lef file.\n"},
      {1350, "ERROR (LEFPARS-1350): The index number %d given for the macro PIN is invalid.\nValid index is from 0 to %d"},
      {1351, "ERROR (LEFPARS-1351): There is an unexpected lef parser bug which cause it unable to retrieve ANTENNAMODEL data with the given index."},
      {1352, "ERROR (LEFPARS-1352): The index number %d given for the macro property is invalid.\nValid index is from 0 to %d"},
      {1360, "ERROR (LEFPARS-1360): The index number %d given for the geometry item is invalid.\nValid index is from 0 to %d"},
      {1361, "ERROR (LEFPARS-1361): The index number %d given for the geometry RECTANGLE is invalid.\nValid index is from 0 to %d"},
      {1362, "ERROR (LEFPARS-1362): The index number %d given for the geometry RECTANGLE ITERATE is invalid.\nValid index is from 0 to %d"},
      {1363, "ERROR (LEFPARS-1363): The index number %d given for the geometry PATH is invalid.\nValid index is from 0 to %d"},
      {1364, "ERROR (LEFPARS-1364): The index number %d given for the geometry PATH ITERATE is invalid.\nValid index is from 0 to %d"},
      {1365, "ERROR (LEFPARS-1365): The index number %d given for the geometry LAYER is invalid.\nValid index is from 0 to %d"},
      {1366, "ERROR (LEFPARS-1366): The index number %d given for the geometry LAYER EXCEPT PG NET is invalid.\nValid index is from 0 to %d"},
      {1367, "ERROR (LEFPARS-1367): The index number %d given for the geometry LAYER MINSPACING is invalid.\nValid index is from 0 to %d"},
      {1368, "ERROR (LEFPARS-1368): The index number %d given for the geometry LAYER RULE WIDTH is invalid.\nValid index is from 0 to %d"},
      {1369, "ERROR (LEFPARS-1369): The index number %d given for the geometry WIDTH is invalid.\nValid index is from 0 to %d"},
      {1370, "ERROR (LEFPARS-1370): The index number %d given for the geometry POLYGON is invalid.\nValid index is from 0 to %d"},
      {1371, "ERROR (LEFPARS-1371): The index number %d given for the geometry POLYGON ITERATE is invalid.\nValid index is from 0 to %d"},
      {1372, "ERROR (LEFPARS-1372): The index number %d given for the geometry CLASS is invalid.\nValid index is from 0 to %d"},
      {1373, "ERROR (LEFPARS-1373): The index number %d given for the geometry VIA is invalid.\nValid index is from 0 to %d"},
      {1374, "ERROR (LEFPARS-1374): The index number %d given for the geometry VIA ITERATE is invalid.\nValid index is from 0 to %d"},
      {1375, "ERROR (LEFPARS-1375): unknown geometry type"},
      {1376, "ERROR (LEFPARS-1376): The index number %d given for the IRDROP is invalid.\nValid index is from 0 to %d"},
      {1377, "ERROR (LEFPARS-1377): The index number %d given for the TRACK PATTERN  is invalid.\nValid index is from 0 to %d"},
      {1402, "ERROR (LEFPARS-1402): The index number %d given for the NONDEFAULT LAYER is invalid.\nValid index is from 0 to %d"},
      {1403, "ERROR (LEFPARS-1403): The index number %d given for the NONDEFAULT VIA is invalid.\nValid index is from 0 to %d"},
      {1404, "ERROR (LEFPARS-1404): The index number %d given for the NONDEFAULT SPACING is invalid.\nValid index is from 0 to %d"},
      {1405, "ERROR (LEFPARS-1405): The index number %d given for the NONDEFAULT USE VIA is invalid.\nValid index is from 0 to %d"},
      {1406, "ERROR (LEFPARS-1406): The index number %d given for the NONDEFAULT USE VIARULE is invalid.\nValid index is from 0 to %d"},
      {1407, "ERROR (LEFPARS-1407): The index number %d given for the NONDEFAULT CUT is invalid.\nValid index is from 0 to %d"},
      {1408, "ERROR (LEFPARS-1408): The index number %d given for the NONDEFAULT PROPERTY is invalid.\nValid index is from 0 to %d"},
      {1420, "ERROR (LEFPARS-1420): The index number %d given for the VIA LAYER POLYGON is invalid.\nValid index is from 0 to %d"},
      {1420, "ERROR (LEFPARS-1420): The index number %d given for the VIA LAYER RECTANGLE is invalid.\nValid index is from 0 to %d"},
      {1421, "ERROR (LEFPARS-1421): The layer number %d given for the VIA LAYER is invalid.\nValid number is from 0 to %d"},
      {1422, "ERROR (LEFPARS-1422): The layer number %d given for the VIA PROPERTY is invalid.\nValid number is from 0 to %d"},
      {1430, "ERROR (LEFPARS-1430): too many via rule layers"},
      {1431, "ERROR (LEFPARS-1431): The index number %d given for the VIARULE PROPERTY is invalid.\nValid index is from 0 to %d"},
      {1501, "Error found when processing LEF file '%s'\nUnit %d is a version 5.6 or later syntax\nYour lef file is defined with version %g."},
      {1502, "The value %d defined for LEF UNITS DATABASE MICRONS is invalid\n. Correct value is 100, 200, 400, 800, 1000, 2000, 4000, 8000, 10000, or 20000"},
      {1503, "Lef parser %.1f does not support lef file with version %s. Parser will stop processing."},
      {1504, "NAMESCASESENSITIVE statement is set with OFF.\nStarting version 5.6, NAMESCASENSITIVE is obsolete,\nif it is defined, it has to have the ON value.\nParser will stop processing."},
      {1505, "MANUFACTURINGGRID statement was defined before UNITS.\nRefer the LEF Language Reference manual for the order of LEF statements."},
      {1506, "A MAXVIASTACK statement is defined before the LAYER statement.\nRefer to the LEF Language Reference manual for the order of LEF statements."},
      {1507, "END LAYER name %s is different from the LAYER name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1508, "TYPE statement is a required statement in a LAYER and it is not defined."},
      {1509, "PITCH statement is a required statement in a LAYER with type ROUTING and it is not defined."},
      {1510, "WIDTH statement is a required statement in a LAYER with type ROUTING and it is not defined."},
      {1511, "The DIRECTION statement which is required in a LAYER with TYPE ROUTING is not defined in LAYER %s.\nUpdate your lef file and add the DIRECTION statement for layer %s."},
      {1512, "It is incorrect to define a SPACING statement in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing."},
      {1513, "DIRECTION statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1514, "RESISTANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1515, "RESISTANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1516, "CAPACITANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1517, "CAPACITANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1518, "HEIGHT statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1519, "WIREEXTENSION statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1520, "THICKNESS statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1521, "SHRINKAGE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1522, "CAPMULTIPLIER statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1523, "EDGECAPACITANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1525, "ANTENNALENGTHFACTOR statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1526, "ANTENNALENGTHFACTOR statement is a version 5.3 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNALENGTHFACTOR syntax, which is incorrect."},
      {1527, "ACCURRENTDENSITY statement can't be defined in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing."},
      {1528, "DCCURRENTDENSITY can't be defined in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing."},
      {1528, "DCCURRENTDENSITY statement can't be defined in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing."},
      {1529, "CUTAREA statement can only be defined in LAYER with type CUT. Parser will stop processing."},
      {1530, "WIDTH statement can only be defined in LAYER with type ROUTING. Parser will stop processing."},
      {1531, "ANTENNAAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1532, "ANTENNADIFFAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1533, "ANTENNAAREARATIO statement can only be defined in LAYER with TYPE ROUTING or CUT. Parser will stop processing."},
      {1534, "ANTENNADIFFAREARATIO statement can only be defined in LAYER with TYPE ROUTING or CUT. Parser will stop processing."},
      {1535, "ANTENNACUMAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1536, "ANTENNACUMAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNACUMAREARATIO syntax, which is incorrect."},
      {1537, "ANTENNACUMAREARATIO statement can only be defined in LAYER with TYPE ROUTING or CUT. Parser will stop processing."},
      {1538, "ANTENNACUMDIFFAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1539, "ANTENNACUMDIFFAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNACUMDIFFAREARATIO syntax, which is incorrect."},
      {1540, "ANTENNACUMDIFFAREARATIO statement can only be defined in LAYER with TYPE ROUTING or CUT. Parser will stop processing."},
      {1541, "ANTENNAAREAFACTOR can only be defined in LAYER with TYPE ROUTING or CUT. Parser will stop processing."},
      {1542, "ANTENNASIDEAREARATIO can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1543, "ANTENNASIDEAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1544, "ANTENNASIDEAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNASIDEAREARATIO syntax, which is incorrect."},
      {1545, "ANTENNADIFFSIDEAREARATIO can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1546, "ANTENNADIFFSIDEAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1547, "ANTENNADIFFSIDEAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNADIFFSIDEAREARATIO syntax, which is incorrect."},
      {1548, "ANTENNACUMSIDEAREARATIO can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1549, "ANTENNACUMSIDEAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1550, "ANTENNACUMSIDEAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNACUMSIDEAREARATIO syntax, which is incorrect."},
      {1551, "ANTENNACUMDIFFSIDEAREARATIO can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1552, "ANTENNACUMDIFFSIDEAREARATIO statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1553, "ANTENNACUMDIFFSIDEAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNACUMDIFFSIDEAREARATIO syntax, which is incorrect."},
      {1554, "ANTENNASIDEAREAFACTOR can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1555, "ANTENNASIDEAREAFACTOR statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1556, "ANTENNASIDEAREAFACTOR statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNASIDEAREAFACTOR syntax, which is incorrect."},
      {1557, "ANTENNAMODEL can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1558, "ANTENNAMODEL statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1559, "ANTENNAMODEL statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNAMODEL syntax, which is incorrect."},
      {1560, "ANTENNACUMROUTINGPLUSCUT can only be defined in LAYER with type ROUTING or CUT. Parser will stop processing."},
      {1561, "ANTENNAGATEPLUSDIFF can only be defined in LAYER with type ROUTING or CUT. Parser will stop processing."},
      {1562, "ANTENNAAREAMINUSDIFF can only be defined in LAYER with type ROUTING or CUT. Parser will stop processing."},
      {1563, "ANTENNAAREADIFFREDUCEPWL can only be defined in LAYER with type ROUTING or CUT. Parser will stop processing."},
      {1564, "SLOTWIREWIDTH statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1565, "SLOTWIRELENGTH statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1566, "SLOTWIDTH statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1567, "SLOTLENGTH statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1568, "MAXADJACENTSLOTSPACING statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1569, "MAXCOAXIALSLOTSPACING statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1570, "MAXEDGESLOTSPACING statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1571, "SPLITWIREWIDTH statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1572, "MINIMUMDENSITY statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1573, "MAXIMUMDENSITY statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1574, "DENSITYCHECKWINDOW statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1575, "DENSITYCHECKSTEP statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1576, "FILLACTIVESPACING statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1577, "MAXWIDTH statement can only be defined in LAYER with TYPE ROUTING.  Parser will stop processing."},
      {1578, "MAXWIDTH statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1579, "MINWIDTH statement can only be defined in LAYER with TYPE ROUTING.  Parser will stop processing."},
      {1580, "MINWIDTH statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1581, "MINENCLOSEDAREA statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1582, "PROTRUSION RULE statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1583, "SPACINGTABLE statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1584, "ENCLOSURE statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1585, "PREFERENCLOSURE statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1586, "RESISTANCE statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1587, "DIAGMINEDGELENGTH can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1588, "DIAGMINEDGELENGTH statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1589, "An INFLUENCE table statement was defined before the PARALLELRUNLENGTH table statement.\nINFLUENCE table statement should be defined following the PARALLELRUNLENGTH.\nChange the LEF file and rerun the parser."},
      {1590, "There is multiple PARALLELRUNLENGTH table statements are defined within a layer.\nAccording to the LEF Reference Manual, only one PARALLELRUNLENGTH table statement is allowed per layer."},
      {1591, "The number of length in the PARALLELRUNLENGTH statement is not equal to\nthe total number of spacings defined in the WIDTH statement in the SPACINGTABLE."},
      {1592, "A PARALLELRUNLENGTH statement was already defined in the layer.\nIt is PARALLELRUNLENGTH or TWOWIDTHS is allowed per layer."},
      {1593, "A TWOWIDTHS table statement was already defined in the layer.\nOnly one TWOWIDTHS statement is allowed per layer."},
      {1594, "A INFLUENCE table statement was already defined in the layer.\nOnly one INFLUENCE statement is allowed per layer."},
      {1595, "An INFLUENCE table statement was already defined before the layer.\nINFLUENCE statement has to be defined after the PARALLELRUNLENGTH table statement in the layer."},
      {1596, "FROMABOVE statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1597, "FROMBELOW statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1598, "LENGTH WITHIN statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1599, "ANTENNAAREAFACTOR with DIFFUSEONLY statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1600, "CUTAREA statement can only be defined in LAYER with TYPE CUT."},
      {1601, "WIDTH can only be defined in LAYER with TYPE ROUTING."},
      {1602, "MAXVIASTACK statement has to be defined after the LAYER statement."},
      {1603, "A MAXVIASTACK was already defined.\nOnly one MAXVIASTACK is allowed per lef file."},
      {1604, "MAXVIASTACK statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1605, "DEFAULT statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1606, "A LAYER statement is missing in the VIA %s.\nAt least one LAYERis required per VIA statement."},
      {1607, "END VIA name %s is different from the VIA name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1608, "A VIARULE statement requires two layers."},
      {1609, "A DIRECTION statement was already defined in the layer.\nIt is DIRECTION or ENCLOSURE can be specified in a layer."},
      {1610, "An OVERHANG statement is defined, but the required DIRECTION statement is not yet defined.\nUpdate the LEF file to define the DIRECTION statement before the OVERHANG."},
      {1611, "An OVERHANG statement is defined in a VIARULE statement only.\nOVERHANG statement can only be defined in VIARULE GENERATE."},
      {1612, "An METALOVERHANG statement is defined in a VIARULE statement only.\nOVERHANG statement can only be defined in VIARULE GENERATE."},
      {1613, "An METALOVERHANG statement is defined, but the required DIRECTION statement is not yet defined.\nUpdate the LEF file to define the DIRECTION statement before the OVERHANG."},
      {1614, "An ENCLOSURE statement is defined in a VIARULE statement only.\nOVERHANG statement can only be defined in VIARULE GENERATE."},
      {1615, "END VIARULE name %s is different from the VIARULE name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1616, "SAMENET statement is required inside SPACING for any lef file with version 5.4 and earlier, but is not defined in the parsed lef file."},
      {1617, "NONDEFAULTRULE statement requires at least one LAYER statement."},
      {1618, "NONDEFAULTRULE statement requires at least one VIA statement."},
      {1619, "END NONDEFAULTRULE name %s is different from the NONDEFAULTRULE name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1620, "HARDSPACING statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1621, "USEVIA statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1622, "USEVIARULE statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1623, "MINCUTS statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1624, "END LAYER name %s is different from the LAYER name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1626, "A SPACING statement is required in the LAYER statement in NONDEFAULTRULE for lef file with version 5.5 and earlier.\nYour lef file is defined with version %g. Update your lef to add a LAYER statement and try again."},
      {1627, "RESISTANCE RPERSQ statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1628, "CAPACITANCE CPERSQDIST statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1629, "EDGECAPACITANCE statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1630, "DIAGWIDTH statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1631, "END SITE name %s is different from the SITE name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1632, "A CLASS statement is required in the SITE statement."},
      {1633, "A SIZE  statement is required in the SITE statement."},
      {1634, "END MACRO name %s is different from the MACRO name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1635, "COVER BUMP statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1636, "BLOCK BLACKBOX statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1637, "BLOCK SOFT statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1638, "PAD AREAIO statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1639, "SPACER statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1640, "ANTENNACELL statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1641, "WELLTAP statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1642, "ORIGIN statement has defined more than once in a MACRO statement.\nOnly one ORIGIN statement can be defined in a Macro.\nParser will stop processing."},
      {1643, "END PIN name %s is different from the PIN name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1644, "ANTENNASIZE statement is a version 5.3 and earlier syntax.\nYour lef file is defined with version %g."},
      {1645, "ANTENNAMETALAREA statement is a version 5.3 and earlier syntax.\nYour lef file is defined with version %g."},
      {1646, "ANTENNAMETALLENGTH statement is a version 5.3 and earlier syntax.\nYour lef file is defined with version %g."},
      {1647, "ANTENNAPARTIALMETALAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1648, "ANTENNAPARTIALMETALSIDEAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1649, "ANTENNAPARTIALCUTAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1650, "ANTENNADIFFAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1651, "ANTENNAGATEAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1652, "ANTENNAMAXAREACAR statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1653, "ANTENNAMAXSIDEAREACAR statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1654, "ANTENNAMAXCUTCAR statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g."},
      {1655, "ANTENNAMODEL statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1656, "NETEXPR statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1657, "SUPPLYSENSITIVITY statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1658, "GROUNDSENSITIVITY statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1659, "THE SPACING statement has the value %g in MACRO OBS.\nValue has to be 0 or greater."},
      {1660, "THE DESIGNRULEWIDTH statement has the value %g in MACRO OBS.\nValue has to be 0 or greater."},
      {1661, "DENSITY statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1662, "END ARRAY name %s is different from the ARRAY name %s.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1663, "A CENTERTOCENTER statement was already defined in SPACING\nCENTERTOCENTER can only be defined once per LAYER CUT SPACING."},
      {1664, "CENTERTOCENTER statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1665, "A SAMENET statement was already defined in SPACING\nSAMENET can only be defined once per LAYER CUT SPACING."},
      {1666, "A PARALLELOVERLAP statement was already defined in SPACING\nPARALLELOVERLAP can only be defined once per LAYER CUT SPACING."},
      {1667, "A SAMENET statement was already defined in SPACING\nEither SAMENET or LAYER can be defined, but not both."},
      {1668, "ADJACENTCUTS statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1669, "A SAMENET statement was already defined in SPACING\nEither SAMENET or ADJACENTCUTS can be defined, but not both."},
      {1671, "INPUTPINANTENNASIZE statement is a version 5.3 or earlier syntax.\nYour lef file with version %g, has both old and new INPUTPINANTENNASIZE syntax, which is incorrect."},
      {1672, "OUTPUTPINANTENNASIZE statement is a version 5.3 or earlier syntax.\nYour lef file with version %g, has both old and new OUTPUTPINANTENNASIZE syntax, which is incorrect."},
      {1673, "INOUTPINANTENNASIZE statement is a version 5.3 or earlier syntax.\nYour lef file with version %g, has both old and new INOUTPINANTENNASIZE syntax, which is incorrect."},
      {1674, "ANTENNAINPUTGATEAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g.\nEither update your VERSION number or use the 5.3 syntax."},
      {1675, "ANTENNAINPUTGATEAREA statement is a version 5.4 or later syntax.\nYour lef file with version %g, has both old and new ANTENNAINPUTGATEAREA syntax, which is incorrect."},
      {1676, "ANTENNAINOUTDIFFAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g.\nEither update your VERSION number or use the 5.3 syntax."},
      {1677, "ANTENNAINOUTDIFFAREA statement is a version 5.4 or later syntax.\nYour lef file with version %g, has both old and new ANTENNAINOUTDIFFAREA syntax, which is incorrect."},
      {1678, "ANTENNAOUTPUTDIFFAREA statement is a version 5.4 and later syntax.\nYour lef file is defined with version %g.\nEither update your VERSION number or use the 5.3 syntax."},
      {1679, "ANTENNAOUTPUTDIFFAREA statement is a version 5.4 or later syntax.\nYour lef file with version %g, has both old and new ANTENNAOUTPUTDIFFAREA syntax, which is incorrect."},
      {1680, "PARALLELOVERLAP is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1681, "ENDOFLINE is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1682, "NOTCHLENGTH is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1683, "EXCEPTSAMEPGNET is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1684, "SAMENET is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1685, "ARRAYSPACING is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1686, "ANTENNACUMROUTINGPLUSCUT is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1687, "ANTENNAGATEPLUSDIFF is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1688, "ANTENNAAREAMINUSDIFF is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1689, "ANTENNAAREADIFFREDUCEPWL is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1690, "EXCEPTEXTRACUT is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1691, "LENGTH is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1693, "AREA is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1694, "SPACINGTABLE ORTHOGONAL is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1696, "ENDOFNOTCHWIDTH is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1697, "TWOWIDTHS is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1698, "BUMP is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1699, "EXCEPTPGNET is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1700, "MINIMUMCUT WITHIN is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1701, "A LAYER statement is missing in Geometry.\nLAYER is a required statement before any geometry can be defined."},
      {1702, "CURRENTDEN statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing."},
      {1704, "ANTENNADIFFAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with version %g, has both old and new ANTENNAAREARATIO syntax, which is incorrect."},
      {1705, "VIARULE statement in a layer, requires a DIRECTION construct statement."},
      {1706, "An ENCLOSRE statement was already defined in the layer.\nIt is DIRECTION or ENCLOSURE can be specified in a layer."},
      {1707, "ENCLOSURE statement is a version 5.5 and later syntax.\nYour lef file is defined with version %g."},
      {1709, "VIARULE statement is a version 5.6 and later syntax.\nYour lef file is defined with version %g."},
      {1710, "MAXEDGES is a version 5.7 or later syntax.\nYour lef file is defined with version %g."},
      {1712, "MINFEATURE statement was defined before UNITS.\nRefer the LEF Language Reference manual for the order of LEF statements."},
      {1713, "SITE statement was defined before UNITS.\nRefer the LEF Language Reference manual for the order of LEF statements."},
      {1714, "VIARULE GENERATE '%s' cut layer definition should have RECT statement.\nCorrect the LEF file before rerunning it through the LEF parser."},
      {1715, "It is incorrect to define an AREA statement in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing."},
      {2001, "No VERSION statement found, using the default value %2g."},
      {2002, "NAMESCASESENSITIVE is a required statement on LEF file with version 5.5 and earlier.\nWithout NAMESCASESENSITIVE defined, the LEF file is technically incorrect.\nRefer the LEF/DEF 5.5 or earlier Language Referece manual on how to define this statement."},
      {2003, "BUSBITCHARS is a required statement on LEF file with version 5.5 and earlier.\nWithout BUSBITCHARS defined, the LEF file is technically incorrect.\nRefer the LEF/DEF 5.5 or earlier Language Referece manual on how to define this statement."},
      {2004, "DIVIDERCHAR is a required statementon LEF file with version 5.5 and earlier.\nWithout DIVIDECHAR defined, the LEF file is technically incorrect.\nRefer the LEF/DEF 5.5 or earlier Language Referece manual on how to define this statement."},
      {2005, "DIVIDERCHAR has an invalid null value. Value is set to default /"},
      {2006, "BUSBITCHAR has an invalid null value. Value is set to default []"},
      {2007, "NAMESCASESENSITIVE statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2008, "NOWIREEXTENSIONATPIN statement is obsolete in version 5.6 or later.\nThe NOWIREEXTENSIONATPIN statement will be ignored."},
      {2009, "USEMINSPACING PIN statement is obsolete in version 5.6 or later.\n The USEMINSPACING PIN statement will be ignored."},
      {2010, "It is incorrect to have both SPACING rules & SPACINGTABLE rules within a ROUTING layer"},
      {2011, "SLOTWIREWIDTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2012, "SLOTWIRELENGTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2013, "SLOTWIDTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2014, "SLOTLENGTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2015, "MAXADJACENTSLOTSPACING statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2016, "MAXCOAXIALSLOTSPACING statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2017, "MAXEDGESLOTSPACING statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2018, "SPLITWIREWIDTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.7 or later."},
      {2019, "TOPOFSTACKONLY statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later"},
      {2020, "FOREIGN statement in VIA is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2021, "turn-via is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2022, "DIRECTION statement in VIARULE is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2023, "OVERHANG statement will be translated into similar ENCLOSURE rule"},
      {2024, "METALOVERHANG statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2025, "SAMENET statement in NONDEFAULTRULE is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2026, "IRDROP statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2027, "MINFEATURE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2028, "DIELECTRIC statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2029, "RESISTANCE RPERSQ statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2030, "CAPACITANCE CPERSQDIST statement is obsolete in version 5.6. and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2031, "EDGECAPACITANCE statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2032, "A SITE statement is defined before SYMMETRY statement.\nTo avoid this warning in the future, define SITE after SYMMETRY"},
      {2033, "The statement COVER BUMP is a LEF verion 5.5 syntax.\nYour LEF file is version 5.4 or earlier which is incorrect but will be allowed\nbecause this application does not enforce strict version checking.\nOther tools that enforce strict checking will have a syntax error when reading this file.\nYou can change the VERSION statement in this LEF file to 5.5 or higher to stop this warning."},
      {2034, "The statement BLOCK BLACKBOX is a LEF verion 5.5 syntax.\nYour LEF file is version 5.4 or earlier which is incorrect but will be allowed\nbecause this application does not enforce strict version checking.\nOther tools that enforce strict checking will have a syntax error when reading this file.\nYou can change the VERSION statement in this LEF file to 5.5 or higher to stop this warning."},
      {2035, "The statement PAD AREAIO is a LEF verion 5.5 syntax.\nYour LEF file is version 5.4 or earlier which is incorrect but will be allowed\nbecause this application does not enforce strict version checking.\nOther tools that enforce strict checking will have a syntax error when reading this file.\nYou can change the VERSION statement in this LEF file to 5.5 or higher to stop this warning."},
      {2036, "SOURCE statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2037, "SOURCE statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2038, "MACRO POWER statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2039, "A SITE statement is defined before ORIGIN statement.\nTo avoid this warning in the future, define SITE after ORIGIN"},
      {2040, "A PIN statement is defined before ORIGIN statement.\nTo avoid this warning in the future, define PIN after ORIGIN"},
      {2041, "A OBS statement is defined before ORIGIN statement.\nTo avoid this warning in the future, define OBS after ORIGIN"},
      {2042, "LEQ statement in MACRO is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2043, "FOREIGN statement in MACRO PIN is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2044, "LEQ statement in MACRO PIN is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2045, "MACRO POWER statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2046, "MACRO LEAKAGE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, r emove this statement from the LEF file with version 5.4 or later."},
      {2047, "MACRO RISETHRESH statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2048, "MACRO FALLTHRESH statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2049, "MACRO RISESATCUR statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2050, "MACRO FALLSATCUR statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2051, "MACRO VLO statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2052, "MACRO VHI statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2053, "MACRO TIEOFFR statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2054, "MACRO OUTPUTNOISEMARGIN statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2055, "MACRO OUTPUTRESISTANCE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2056, "MACRO INPUTNOISEMARGIN statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2057, "MACRO CAPACITANCE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2058, "MACRO RESISTANCE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2059, "MACRO PULLDOWNRES statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2060, "MACRO CURRENTSOURCE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2061, "MACRO CURRENTSOURCE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2062, "MACRO RISEVOLTAGETHRESHOLD statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2063, "MACRO FALLVOLTAGETHRESHOLD statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2064, "MACRO IV_TABLES statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2065, "Either PATH, RECT or POLYGON statement is a required in MACRO/PIN/PORT."},
      {2066, "MACRO TIMING statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2067, "DEFINE statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2068, "DEFINES statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2069, "DEFINEB statement is obsolete in version 5.6 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.6 or later."},
      {2070, "UNIVERSALNOISEMARGIN statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2071, "EDGERATETHRESHOLD1 statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2072, "EDGERATETHRESHOLD2 statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2073, "EDGERATESCALEFACTOR statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2074, "NOISETABLE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2075, "CORRECTIONTABLE statement is obsolete in version 5.4 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.4 or later."},
      {2076, "Either PATH, RECT or POLYGON statement is a required in MACRO/OBS."},
      {2077, "A SPACING SAMENET section is defined but it is not legal in a LEF 5.7 version file.\nIt will be ignored which will probably cause real DRC violations to be ignored, and may\ncause false DRC violations to occur.\n\nTo avoid this warning, and correctly handle these DRC rules, you should modify your\nLEF to use the appropriate SAMENET keywords as described in the LEF/DEF 5.7\nmanual under the SPACING statements in the LAYER (Routing) and LAYER (Cut)\nsections listed in the LEF Table of Contents."},
      {2079, "CURRENTDEN statement is obsolete in version 5.2 and later.\nThe LEF parser will ignore this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.2 or later."},
      {2080, "The number of cut values in multiple ARRAYSPACING ARRAYCUTS are not in increasing order.\nTo be consistent with the documentation, update the cut values to increasing order."},
      {2081, "MASK information can only be defined with version 5.8"},
      {2083, "Color mask information can only be defined with version 5.8."},
      {2500, "WARNING (LEFPARS-2500): Unable to open the file lefRWarning.log in %s.\n"},
      {2500, "Warning messages will not be printed.\n"},
      {2501, "WARNING (LEFPARS-2501): Unable to open the file lefRWarning.log in %s.\n"},
      {2502, "Message (LEFPARS-%d) has been suppressed from output."},
      {2503, "Message (LEFPARS-%d) has exceeded the message display limit of %d"},
      {3000, "There are still data after the END LIBRARY"},
      {3500, "Info messages will not be printed.\n"},
      {3500, "WARNING (LEFPARS-3500): Unable to open the file lefRWarning.log in %s.\n"},
      {6015, "Unexpected end of the LEF file."},
      {6016, "Odd punctuation found."},
  };
  // clang-format on
  std::multiset<std::pair<int, std::string>> reader;
// The included list is made of LEF_MESSAGE entries, and this definition turns each of them into
// one insertion; the name of the entry is not used. The semicolon is part of the macro, as the
// entries are expanded as statements here. A multiset is needed because it keeps equal pairs,
// which lets the check below notice an entry that appears twice. The macro is undefined
// afterwards, so that the list can be included elsewhere with another meaning.
#define LEF_MESSAGE(Name, number, text) reader.emplace(number, text);
#include "lefMessages.inc"
#undef LEF_MESSAGE
  // Holds the expected pairs as strings. This matters for the searches: pairs with plain character
  // pointers would be compared by address and not by content.
  std::set<std::pair<int, std::string>> table;
  // First direction, from the table to the reader. It finds texts that were changed or removed in
  // the reader.
  for (const auto& [number, text] : expected) {
    // The second part of the result of emplace is false if the pair was already there. A number
    // may well occur more than once with different texts, as 1009, 1305 and 2500 do; only the same
    // number with the same text is refused.
    EXPECT_TRUE(table.emplace(number, text).second) << "twice in the table: " << number << " " << text;
    // Exactly one is required: 0 means the reader does not have this text, 2 or more that it lists
    // the pair repeatedly.
    EXPECT_EQ(reader.count({number, text}), 1u) << "not once in the reader: " << number << " " << text;
  }
  // Second direction, for entries of the reader that the table lacks, such as a newly added
  // message. A text changed in the reader fails in both loops, with the old wording reported above
  // and the new one here, so the two outputs together show the difference. Whoever changes a
  // message on purpose has to change the table in the same step.
  for (const auto& [number, text] : reader)
    EXPECT_EQ(table.count({number, text}), 1u) << "not in the table: " << number << " " << text;
}

}  // namespace
}  // namespace LefDefParser
