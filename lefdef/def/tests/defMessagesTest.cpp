// Message layouts, channels, the warning log file and the limits.
#include <filesystem>
#include <iterator>
#include <set>

#include "defTestSupport.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class Messages : public defTest::DefReaderTest {};

// Checks the three error layouts as complete text. Rows one and three hit the layout for a missing
// space, row two the plain syntax error, and row four an error that has its own number and text.
// Because whole strings are compared, a change to the wording, the line number, the quoted token
// or a line break fails the row.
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
  // Registered once ahead of the loop, so the rows, above all the one with the invalid units
  // value, are meant to run with a units callback in place.
  defrSetUnitsCbk(defTest::recordDouble);
  for (const auto& c : cases) {
    // Log text accumulates in the capture, so it has to be emptied for each row. Otherwise the
    // second row would be compared with the text of the first two reads together.
    capture() = defTest::Capture();
    // A read that reports an error returns 1, even for a refused value in a well formed statement.
    // EXPECT is used rather than ASSERT so that one failing row does not hide the others, and the
    // streamed input tells which row failed.
    EXPECT_EQ(defTest::readText(c.text), 1) << c.text;
    // Full equality also proves that the faulty line gives one message only; a follow-up error
    // after recovery would make the text longer and fail here.
    EXPECT_EQ(capture().errors, c.expected) << c.text;
  }
}

// Syntax errors have no fixed number: they are counted up from 5500 within a read. The test
// follows that counter through one read, across the start of a second read, and together with a
// limit placed on a single number.
TEST_F(Messages, SyntaxErrorNumbersAndLimits) {
  const char* twoErrors = "VERSION 5.8 ;\nDESIGN ;\nDESIGN x ;\nTECHNOLOGY ;\nEND DESIGN\n";
  EXPECT_EQ(defTest::readText(twoErrors), 1);
  // Only the number matters here, so the test looks for it in the text and leaves the layout to
  // the table test above.
  EXPECT_NE(capture().errors.find("DEFPARS-5500"), std::string::npos);
  // The second error of the same read takes the next number, which also shows that the parser went
  // on after the first one.
  EXPECT_NE(capture().errors.find("DEFPARS-5501"), std::string::npos);
  // Without an empty capture the 5500 left by the first read would satisfy the next search,
  // whatever the second read printed.
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(twoErrors), 1);  // a new read numbers from 5500 again
  // If the counter carried on between reads, this read would use 5502 and 5503 and the search for
  // 5500 would fail.
  EXPECT_NE(capture().errors.find("DEFPARS-5500"), std::string::npos);

  // Allows one message with the number 5500. The limit belongs to that number alone, so it must
  // not affect the other numbers the counter hands out.
  defrSetLimitPerMsg(5500, 1);
  // Emptied again so that the 5501 found below can only come from the read made with the limit in
  // force.
  capture() = defTest::Capture();
  defTest::readText(twoErrors);
  // 5501 has no limit of its own here, so the second error is still written after the single
  // permitted 5500 has been used up.
  EXPECT_NE(capture().errors.find("DEFPARS-5501"), std::string::npos);
}

// Errors reach the log by two routes: the free function defiError and the reader's own defError.
// The total limit is shared by both, so messages sent through the first route use up what the
// second may print. Counting is separate from printing: a silenced defError still raises the error
// count.
TEST_F(Messages, TotalLimitAlsoSilencesDefError) {
  defrSetTotalMsgLimit(2);
  // The read creates the state behind defContext.data, which the lines below dereference, and
  // gives defiError a log to write to. The file lacks VERSION and DESIGN, but that leads to
  // warnings and not errors, so neither the error text nor the error count starts with anything in
  // it.
  defTest::readText("END DESIGN\n");
  // Three messages against a limit of two. They share the number 6070, so it is the total that
  // stops the third one and not a change of number. The texts differ so that the result shows
  // which were kept.
  for (const char* t : {"a\n", "b\n", "c\n"}) defiError(0, 6070, t, nullptr);
  // The first two are kept in order and "c" is dropped. The texts arrive as they were passed, with
  // no layout or number put around them, unlike messages that go through defError.
  EXPECT_EQ(capture().errors, "a\nb\n");
  // Uses another number and the other route, so the unchanged text afterwards shows that the limit
  // covers the reader as a whole.
  defContext.data->defError(6010, "late");
  EXPECT_EQ(capture().errors, "a\nb\n");
  // The silenced defError call is counted, while the three defiError calls are not. Whatever
  // depends on the error count, such as checkErrors, therefore still sees errors that nobody could
  // read in the log.
  EXPECT_EQ(defContext.data->errors, 1);
}

// With no log function set, warnings and infos go to defRWarning.log in the current directory. The
// log opens with a header naming the file being read, and the header's wording follows the kind of
// message that comes first. The file layouts end after the line number, without the full stop that
// the function layouts add.
TEST_F(Messages, WarningLogFileHeaders) {
  // A null function switches output from the captured text to the log file, which is why this test
  // reads the file back and does not look at capture().
  defrSetWarningLogFunction(nullptr);
  // The last argument is the name shown in the header and in the messages. A missing DESIGN is
  // only a warning, so the read still returns 0.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nEND DESIGN\n", 1, "w.def"), 0);
  EXPECT_EQ(qnTest::readFile("defRWarning.log"),
            "Warnings from file: w.def\n\n"
            "WARNING (DEFPARS-7016): DESIGN is a mandatory statement in the DEF file. Ensure that it exists in the "
            "file. See file w.def at line 2\n");
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nEND DESIGN\nx\n", 1, "i.def"), 0);
  // Equality shows two things: the second read began the log afresh, as nothing from w.def
  // remains, and a log whose first entry is an info gets the "Info from file" header in place of
  // the warning one.
  EXPECT_EQ(qnTest::readFile("defRWarning.log"),
            "Info from file: i.def\n\n"
            "INFO (DEFPARS-8000): There are still data after the END DESIGN statement See file i.def at line 4\n");
}

// The counterpart to the test above: in append mode a new read adds to the log and does not
// replace it. Two reads under different names make it possible to tell whose header survived.
TEST_F(Messages, WarningLogAppendKeepsEarlierReads) {
  defrSetWarningLogFunction(nullptr);
  // Has to be set before the first read, because the mode matters at the moment a read opens the
  // log.
  defrSetOpenLogFileAppend();
  // Input without VERSION and DESIGN is enough here, as it is sure to give a warning and so cause
  // the log to be opened and its header written.
  defTest::readText("END DESIGN\n", 1, "a.def");
  defTest::readText("END DESIGN\n", 1, "b.def");
  defrClear();  // closes the log of the last read
  std::string log = qnTest::readFile("defRWarning.log");
  // This is the header that would be lost if the second read had started the file afresh. The
  // messages beneath it are not under test, so a search is enough.
  EXPECT_NE(log.find("Warnings from file: a.def"), std::string::npos);
  EXPECT_NE(log.find("Warnings from file: b.def"), std::string::npos);
}

// A directory with content in the log's place can neither be removed nor opened, even by root.
TEST_F(Messages, UnopenableWarningLogIsReportedEachTime) {
  // A directory now holds the log's name, so opening that name for writing fails. The name must
  // match the one the reader uses, relative to the current directory.
  std::filesystem::create_directory("defRWarning.log");
  // The file inside keeps the directory from being empty; an empty one could be removed by a
  // reader that clears away the old log first, and the open would then succeed.
  std::FILE* blocker = std::fopen("defRWarning.log/keep", "w");
  // ASSERT stops the test here, since without the file the setup would not block the log, and
  // fclose must not be given a null pointer.
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  defrSetWarningLogFunction(nullptr);
  // The message names the directory, which depends on where the tests run, so the expected text is
  // built from the current path and not written out.
  const std::string dir = std::filesystem::current_path().string();
  // Two table texts in a row: WarningFileFailed with the directory filled in, then
  // WarningNotPrinted. The full stop after the directory belongs to the first text.
  const std::string warningFailed = "WARNING (DEFPARS-7500): Unable to open the file defRWarning.log in " + dir +
                                    ".\nWarning messages will not be printed.\n";
  // The report about the log itself cannot go to the log, so it is written to standard output. The
  // capture must be in place before the read begins.
  qnTest::StreamCapture capturedOut(stdout);
  // The input is chosen to raise both kinds of message: two warnings for the missing statements
  // and an info for the x after the end. Losing the log does not fail the read, so the result
  // stays 0.
  EXPECT_EQ(defTest::readText("END DESIGN\nx\n"), 0);
  // 7012 and 7016 each find the log closed; the info 8000 after END DESIGN too.
  EXPECT_EQ(capturedOut.text(), warningFailed + warningFailed +
                                    "WARNING(DEFPARS-8500): Unable to open the file defRWarning.log in " + dir +
                                    ".\nInfo messages will not be printed.\n");
  // Two warnings were raised, yet none could be written, and only delivered warnings are counted.
  // Compare the test below, where two warnings handed to a function give a count of 2.
  EXPECT_EQ(defContext.data->warnings, 0);
  // The flag stays false after a failed attempt, so the next message tries to open the log again.
  // That is why the same report appears twice in the output above.
  EXPECT_FALSE(defContext.data->warningLogOpened);
}

// Checks the layout used when a warning function is set, which ends in a full stop after the line
// number. Version 5.5 is below the point where BUSBITCHARS and DIVIDERCHAR became optional, so
// leaving both out gives two warnings. NAMESCASESENSITIVE is present to keep warning 7013 out of
// the text, and warnings alone leave the result at 0.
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
  // Each warning handed to the function is counted once.
  EXPECT_EQ(defContext.data->warnings, 2);
}

// Tests the boundary at which the reader gives up: 20 errors are tolerated and the 21st ends the
// read. The count is set by hand, so the check is tested on its own and does not depend on how
// many errors some input happens to give.
TEST_F(Messages, CheckErrorsEndsTheReadAfterTwentyErrors) {
  // Any completed read will do; it is needed only because defContext.data has to exist before the
  // next line takes a reference to it.
  defTest::readText("END DESIGN\n");
  // The reference refers to the state of the read just made, so it may be used only as long as
  // nothing clears or replaces that state.
  defrData& d = *defContext.data;
  d.errors = 20;
  // At exactly 20 the answer is 0, meaning carry on; the comparison is therefore greater than 20
  // and not equal to or greater.
  EXPECT_EQ(d.checkErrors(), 0);
  d.errors = 21;
  // A return of 1 tells the caller to stop. The same call also reports error 6011 and resets the
  // count, as the next two checks show.
  EXPECT_EQ(d.checkErrors(), 1);
  // The count starts from zero again after giving up, so a second call straight afterwards would
  // not report the same 21 errors again.
  EXPECT_EQ(d.errors, 0);
  // The text is wrapped in the general layout, which goes on with the file, line and token. Those
  // depend on the read above, so only the start is compared.
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6011): Too many syntax errors have been reported."),
            std::string::npos);
}

// Covers two odd states that ordinary input hardly reaches: a current token with no printable
// form, and an error number that lies outside the range the limit tables cover. Both are set
// directly in the read state.
TEST_F(Messages, UnprintableTokensAndUnnumberedLimits) {
  defTest::readText("END DESIGN\n");
  defrData& d = *defContext.data;
  // Eight zero characters followed by a change to the first give a token that is one control
  // character long and ends at the next zero, with no remains of the token from the read.
  d.tokenText.assign(8, '\0');
  d.tokenText[0] = '\x01';
  // The general layout quotes the current token, so the error must show the placeholder in its
  // place and not send a raw control character to the log.
  d.defError(6010, "text");
  EXPECT_NE(capture().errors.find("on token <unprintable>."), std::string::npos) << capture().errors;
  // Numbers outside the limit tables are written without an out-of-range index.
  d.nextSyntaxErrorNumber = 9500;
  // A syntax error takes its number from nextSyntaxErrorNumber, so it is reported as 9500. The
  // capture still holds the 6010 message, but that cannot match the search below.
  d.defyyerror("syntax error");
  EXPECT_NE(capture().errors.find("DEFPARS-9500"), std::string::npos);
}

// Uses TEST and not the fixture, because the case needs a process with no read state and no log
// function from a setup step. With nowhere else to go, the message must still be seen, so it is
// written to standard error.
TEST(DefMessagesNoRead, DefiErrorWithoutReadStateGoesToStandardError) {
  // Tests in one process share the global read state, and an earlier one may have left some
  // behind; clearing it makes this test independent of the order in which they run.
  defrClear();
  qnTest::StreamCapture capturedErr(stderr);
  defiError(0, 6070, "no read yet\n");
  // The text comes out exactly as passed. The number 6070 is not added, so callers that want it
  // visible must have it in the text, as the table's 6070 entry does.
  EXPECT_EQ(capturedErr.text(), "no read yet\n");
}

// defFormat fills a printf style pattern from a list of typed values, so a value cannot be read as
// the wrong type. The cases cover every placeholder form used by the message table, a list that is
// too short, and a result of unusual length.
TEST(DefFormat, PlaceholdersAreFilledWithTypedValues) {
  // The value "x%sy" is copied in without being scanned again; if it were, its %s would take the 5
  // and shift all later values. For %2g the 2 is a minimum width, so 5.7, being three characters
  // wide, gets no padding. A doubled percent sign gives one and uses no value.
  EXPECT_EQ(defFormat("a %s b %d c %g d %.1f e %2g %%", {"x%sy", 5, 5.25, 5.8, 5.7}),
            "a x%sy b 5 c 5.25 d 5.8 e 5.7 %");
  // A placeholder with no value left is replaced by nothing, so the space before %d stays as the
  // last character. A caller that passes too few values gets a shorter message and not stray
  // memory.
  EXPECT_EQ(defFormat("%s %d", {"only"}), "only ");
  // A number longer than any small buffer is written whole.
  std::string huge = defFormat("<%.1f>", {1e300});
  EXPECT_EQ(huge.size(), 305u) << huge;  // 301 digits, ".0" and the brackets
  // Together with the length above and the ending below, this shows that neither end of the long
  // number was cut off.
  EXPECT_EQ(huge.substr(0, 3), "<10");
  // The decimal part and the closing bracket come after 301 digits, so they would be the first to
  // go if the text were cut at a fixed size.
  EXPECT_EQ(huge.substr(huge.size() - 3), ".0>");
}

// Every text the reader can issue, with its number, as the format's rules give it (each
// once, verbatim, typos kept): the table of defMessages.inc may not drift from it.
TEST(MessageTable, EveryNumberAndTextVerbatim) {
  // A second copy of the message table, written out by hand and kept apart from defMessages.inc on
  // purpose. Adding, removing or rewording a message means changing both, and the checks after the
  // rows fail until they agree.
  const struct {
    // Identifies the message. Numbers cannot do this, as several messages may share one: 6536 is
    // used by four rows that differ in statement or version.
    defMsg id;
    // Zero marks texts without a number of their own. These include layouts such as ErrorGeneral,
    // which receive the number of the message they wrap through their %d, and short texts and
    // headers that are shown without one.
    int number;
    // The pattern before any value is filled in. Line breaks at the end count too: texts that are
    // printed as they stand carry one, while most texts meant to be placed inside a layout have
    // none, as the layout supplies it.
    const char* text;
  } rows[] = {
      {defMsg::BlockageBadIndex, 0,
       "bad index for blockage %s"},
      {defMsg::ComponentForeignTwice, 0,
       "Multiple define of '+ FOREIGN' in COMPONENT is not supported.\n"},
      {defMsg::ComponentMaskShiftIndex, 0,
       "bad index for component maskShift"},
      {defMsg::ComponentPropIndex, 0,
       "bad index for component property"},
      {defMsg::ErrorGeneral, 0,
       "ERROR (DEFPARS-%d): %s Error in file %s at line %s, on token %s.\nUpdate the def file before parsing the file again.\n"},
      {defMsg::ErrorSpaceMissing, 0,
       "ERROR (DEFPARS-%d): %s, file %s at line %s\nLast token was <%s>, space is missing before <;>\n"},
      {defMsg::ErrorSyntax, 0,
       "ERROR (DEFPARS-%d): Def parser has encountered an error in file %s at line %s, on token %s.\nProblem can be syntax error on the def file or an invalid parameter name.\nDouble check the syntax on the def file with the LEFDEF Reference Manual.\n"},
      {defMsg::FillBadIndex, 0,
       "bad index for Fill %s"},
      {defMsg::InfoFileHeader, 0,
       "Info from file: %s\n\n"},
      {defMsg::InfoNotPrinted, 0,
       "Info messages will not be printed.\n"},
      {defMsg::InfoToFile, 0,
       "INFO (DEFPARS-%d): %s See file %s at line %s\n"},
      {defMsg::InfoToFunction, 0,
       "INFO (DEFPARS-%d): %s See file %s at line %s.\n"},
      {defMsg::NumberLimit, 0,
       "<Number has exceed the limit for an integer> in %s at line %s\n"},
      {defMsg::PinIndexOutOfBounds, 0,
       "index out of bounds"},
      {defMsg::SessionOrder, 0,
       "ERROR: Attempt to call configuration function '%s' in DEF parser before defrInit() call in session-based mode.\n"},
      {defMsg::WarningFileHeader, 0,
       "Warnings from file: %s\n\n"},
      {defMsg::WarningNotPrinted, 0,
       "Warning messages will not be printed.\n"},
      {defMsg::WarningToFile, 0,
       "WARNING (DEFPARS-%d): %s See file %s at line %s\n"},
      {defMsg::WarningToFunction, 0,
       "WARNING (DEFPARS-%d): %s See file %s at line %s.\n"},
      {defMsg::UnusedCallbacks, 5001,
       "WARNING (DEFPARS-5001): DEF statement found in the def file with no callback set.\n"},
      {defMsg::AliasExpectingEquals, 6000,
       "Expecting '='"},
      {defMsg::AliasEndOfFile, 6001,
       "End of file in &ALIAS"},
      {defMsg::IncompleteFile, 6002,
       "Incomplete def file."},
      {defMsg::BeginExtTagMissing, 6003,
       "tag is missing for BEGINEXT"},
      {defMsg::BeginExtTagEmpty, 6004,
       "The BEGINEXT tag is empty. Specify a value for the tag and try again."},
      {defMsg::BeginExtQuoteMissing, 6005,
       "The '\"' is missing within the tag. Specify the '\"' in the tag and then try again."},
      {defMsg::BeginExtEndQuoteMissing, 6006,
       "The ending '\"' is missing in the tag. Specify the ending '\"' in the tag and then try again."},
      {defMsg::EndExtMissing, 6007,
       "The ENDEXT statement is missing in the DEF file. Include the statement and then try again."},
      {defMsg::InvalidCharacters, 6008,
       "Invalid characters found in '%s'.\nThese characters might be using the character types other than English.\nCreate characters by specifying valid characters types."},
      {defMsg::AssertionBadItemKind, 6009,
       "ERROR (DEFPARSE-6009): An invalid attribute type has encounter while cleanning the memory."},
      {defMsg::CallbackError, 6010,
       "An error has been reported in callback."},
      {defMsg::TooManyErrors, 6011,
       "Too many syntax errors have been reported."},
      {defMsg::AliasTooDeep, 6012,
       "The &ALIAS expansion of '%s' refers to itself or is nested more than 20 deep. The expansion is ignored."},
      {defMsg::CalledFromCallback, 6013,
       "ERROR (DEFPARS-6013): %s was called from inside a DEF parser callback; the call is ignored.\n"},
      {defMsg::InputReadError, 6014,
       "Read error on the input; the input is incomplete."},
      {defMsg::UnexpectedEnd, 6015,
       "Unexpected end of the DEF file."},
      {defMsg::OutOfMemory, 6016,
       "Not enough memory, stop parsing!"},
      {defMsg::OddPunctuation, 6017,
       "Odd punctuation found."},
      {defMsg::FpcDirectionInvalid, 6030,
       "ERROR (DEFPARS-6030): Invalid direction specified with FPC name. The valid direction is either 'H' or 'V'. Specify a valid value and then try again."},
      {defMsg::GroupPropIndex, 6050,
       "ERROR (LEFPARS-6050): The index number %d given for the GROUP PROPERTY is invalid.\nValid index is from 0 to %d"},
      {defMsg::IOTimingRiseFallInvalid, 6060,
       "ERROR (DEFPARS-6060): Invalid value specified for IOTIMING rise/fall. The valid value for rise is 'R' and for fall is 'F'. Specify a valid value and then try again."},
      {defMsg::GeometryIndex, 6070,
       "ERROR (LEFPARS-6070): The index number %d given for GEOMETRY POINTS is invalid.\nValid index is from 0 to %d"},
      {defMsg::SubnetWireMissing, 6080,
       "ERROR (DEFPARS-6080): An internal error has occurred. The index number for the SUBNET wires array is less then or equal to 0.\nContact Halvorn Customer Support with this error information."},
      {defMsg::NetWireMissing, 6081,
       "ERROR (DEFPARS-6081): An internal error has occurred. The index number for the NET PATH wires array is less then or equal to 0.\nContact Halvorn Customer Support with this error information."},
      {defMsg::NetShieldMissing, 6082,
       "ERROR (DEFPARS-6082): An internal error has occurred. The index number for the NET SHIELDPATH wires array is less then or equal to 0.\nContact Halvorn Customer Support with this error information."},
      {defMsg::NetInstanceIndex, 6083,
       "ERROR (DEFPARS-6083): The index number %d specified for the NET INSTANCE is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::NetPinIndex, 6084,
       "ERROR (DEFPARS-6084): The index number %d specified for the NET PIN is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::NetPolygonIndex, 6085,
       "ERROR (DEFPARS-6085): The index number %d specified for the NET POLYGON is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::NetRectangleIndex, 6086,
       "ERROR (DEFPARS-6086): The index number %d specified for the NET RECTANGLE is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::NonDefaultLayerIndex, 6090,
       "ERROR (DEFPARS-6090): The index number %d specified for the NONDEFAULT LAYER is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::NonDefaultPropIndex, 6091,
       "ERROR (DEFPARS-6091): The index number %d specified for the NONDEFAULT PROPERTY is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::PartitionSetupInvalid, 6100,
       "ERROR (DEFPARS-6100): The value spefified for PARTITION SETUP is invalid. The valid value for SETUP is 'R' or 'F'. Specify a valid value for SETUP and then try again."},
      {defMsg::PartitionHoldInvalid, 6101,
       "ERROR (DEFPARS-6101): The value spefified for PARTITION HOLD is invalid. The valid value for HOLD is 'R' or 'F'. Specify a valid value for HOLD and then try again."},
      {defMsg::UngetcViolation, 6111,
       "UNGETC: buffer access violation."},
      {defMsg::PinPropIndex, 6120,
       "ERROR (DEFPARS-6120): The index number %d specified for the PIN PROPERTY is invalide.\nValid index number is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::RegionPropIndex, 6130,
       "ERROR (DEFPARS-6130): The index number %d specified for the REGION PROPERTY is invalide.\nValid index number is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::RegionRectIndex, 6131,
       "ERROR (DEFPARS-6131): The index number %d specified for the REGION RECTANGLE is invalide.\nValid index number is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::RowPropIndex, 6140,
       "ERROR (DEFPARS-6140): The index number %d specified for the VIA LAYER RECTANGLE is invalide.\nValid index number is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::ScanchainStartTwice, 6150,
       "ERROR (DEFPARS-6150): The START statement in the SCANCHAINS has defined more than one time in the SCANCHAINS statement.\nUpdate the DEF file to only one START statement and then try again."},
      {defMsg::ScanchainStopTwice, 6151,
       "ERROR (DEFPARS-6151): The STOP statment in the SCANCHAINS has defined more than one time in the SCANCHAINS statement.\nUpdate the DEF file to only one STOP statement and then try again."},
      {defMsg::SlotRectangleIndex, 6160,
       "ERROR (DEFPARS-6160): The index number %d specified for the SLOT RECTANGLE is invalid.\nValid index number is from 0 to %d. Specify a valid index number and then try again."},
      {defMsg::TimingDisableKindInvalid, 6170,
       "ERROR (DEFPARS-6170): The TimingDisable type is invalid. The valid types are FROMPIN, & THRUPIN. Specify the valid type and then try again."},
      {defMsg::ViaPolygonIndex, 6180,
       "ERROR (DEFPARS-6180): The index number %d specified for the VIA POLYGON is invalid.\nValid index is from 0 to %d. Specify a valid index number and then try again"},
      {defMsg::AssertionWiredlogicAndDelay, 6201,
       "ERROR (DEFPARS-6201): Unable to process the DEF file. Both WIREDLOGIC and DELAY statements are defined in constraint/assertion.\nUpdate the DEF file to define either a WIREDLOGIC or DELAY statement only."},
      {defMsg::AssertionSumAndDiff, 6202,
       "ERROR (DEPPARS-6202): Unable to process the DEF file. Both SUM and DIFF statements are defined in constraint/assertion.\nUpdate the DEF file to define either a SUM or DIFF statement only."},
      {defMsg::UnitsNeedsVersion56, 6501,
       "An error has been found while processing the DEF file '%s'\nUnit %d is a 5.6 or later syntax. Define the DEF file as 5.6 and then try again."},
      {defMsg::UnitsInvalid, 6502,
       "The value %d defined for DEF UNITS DISTANCE MICRON is invalid\n. The valid values are 100, 200, 400, 800, 1000, 2000, 4000, 8000, 10000, or 20000. Specify a valid value and then try again."},
      {defMsg::VersionUnsupported, 6503,
       "The execution has been stopped because the DEF parser %.1f does not support DEF file with version %s.\nUpdate your DEF file to version 5.8 or earlier."},
      {defMsg::CaseSensitiveOff, 6504,
       "Def parser version 5.7 and later does not support NAMESCASESENSITIVE OFF.\nEither remove this optional construct or set it to ON."},
      {defMsg::NonDefaultPropNeedsVersion56, 6505,
       "The NONDEFAULTRULE statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinNetExprNeedsVersion56, 6506,
       "The NETEXPR statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinSupplySensNeedsVersion56, 6507,
       "The SUPPLYSENSITIVITY statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinGroundSensNeedsVersion56, 6508,
       "The GROUNDSENSITIVITY statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PolygonNeedsVersion56, 6509,
       "The POLYGON statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinPartialMetalAreaNeedsVersion54, 6510,
       "The ANTENNAPINPARTIALMETALAREA statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinPartialMetalSideAreaNeedsVersion54, 6511,
       "The ANTENNAPINPARTIALMETALSIDEAREA statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinGateAreaNeedsVersion54, 6512,
       "The ANTENNAPINGATEAREA statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinDiffAreaNeedsVersion54, 6513,
       "The ANTENNAPINDIFFAREA statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinMaxAreaCarNeedsVersion54, 6514,
       "The ANTENNAPINMAXAREACAR statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinMaxSideAreaCarNeedsVersion54, 6515,
       "The ANTENNAPINMAXSIDEAREACAR statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinPartialCutAreaNeedsVersion54, 6516,
       "The ANTENNAPINPARTIALCUTAREA statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinMaxCutCarNeedsVersion54, 6517,
       "The ANTENNAPINMAXCUTCAR statement is available in version 5.4 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinAntennaModelNeedsVersion55, 6518,
       "The ANTENNAMODEL statement is available in version 5.5 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinLayerSpacingNeedsVersion56, 6519,
       "The SPACING statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinLayerDesignRuleWidthNeedsVersion56, 6520,
       "DESIGNRULEWIDTH statement is a version 5.6 and later syntax.\nYour def file is defined with version %g"},
      {defMsg::PinPolygonDesignRuleWidthNeedsVersion56, 6520,
       "The DESIGNRULEWIDTH statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinPolygonSpacingNeedsVersion56, 6521,
       "SPACING statement is a version 5.6 and later syntax.\nYour def file is defined with version %g"},
      {defMsg::RowDoMissing, 6523,
       "Invalid ROW statement defined in the DEF file. The DO statement which is required in the ROW statement is not defined.\nUpdate your DEF file with a DO statement."},
      {defMsg::RowDoInvalid, 6524,
       "Invalid syntax specified. The valid syntax is either \"DO 1 BY num or DO num BY 1\". Specify the valid syntax and try again."},
      {defMsg::TrackDoInvalid, 6525,
       "The DO number %g in TRACK is invalid.\nThe number value has to be greater than 0. Specify the valid syntax and try again."},
      {defMsg::TrackStepInvalid, 6526,
       "The STEP number %g in TRACK is invalid.\nThe number value has to be greater than 0. Specify the valid syntax and try again."},
      {defMsg::GcellGridDoInvalid, 6527,
       "The DO number %g in GCELLGRID is invalid.\nThe number value has to be greater than 0. Specify the valid syntax and try again."},
      {defMsg::GcellGridStepInvalid, 6528,
       "The STEP number %g in GCELLGRID is invalid.\nThe number value has to be greater than 0. Specify the valid syntax and try again."},
      {defMsg::HaloNeedsVersion56, 6529,
       "The HALO statement is a version 5.6 and later syntax.\nHowever, your DEF file is defined with version %g."},
      {defMsg::NetFixedBumpNeedsVersion55, 6530,
       "The FIXEDBUMP statement is available in version 5.5 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PathLayerMissing, 6531,
       "The layerName which is required in path is missing. Include the layerName in the path and then try again."},
      {defMsg::PathViaDoNeedsVersion55, 6532,
       "The VIA DO statement is available in version 5.5 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::PathViaDoZero, 6533,
       "Either the numX or numY in the VIA DO statement has the value. The value specified is 0.\nUpdate your DEF file with the correct value and then try again.\n"},
      {defMsg::PathStyleNeedsVersion56, 6534,
       "The STYLE statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::SpecialPolygonNeedsVersion56, 6535,
       "The POLYGON statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::PathRectNeedsVersion58, 6536,
       "The RECT statement is available in version 5.8 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::PathVirtualNeedsVersion58, 6536,
       "The VIRTUAL statement is available in version 5.8 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::SpecialRectNeedsVersion56, 6536,
       "The RECT statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::SpecialViaNeedsVersion58, 6536,
       "The VIA statement is available in version 5.8 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::SpecialVoltageInvalid, 6537,
       "The value %s for statement VOLTAGE is invalid. The value can only be integer.\nSpecify a valid value in units of millivolts"},
      {defMsg::ScanchainPartitionNeedsVersion55, 6538,
       "The PARTITION statement is available in version 5.5 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::BlockageLayerAndPlacement, 6539,
       "Invalid BLOCKAGE statement defined in the DEF file. The BLOCKAGE statment has both the LAYER and the PLACEMENT statements defined.\nUpdate your DEF file to have either BLOCKAGE or PLACEMENT statement only."},
      {defMsg::BlockageSpacingNeedsVersion56, 6540,
       "The SPACING statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::BlockageSpacingOrWidthTwice, 6541,
       "The SPACING statement is defined in the LAYER statement,\nbut there is already either a SPACING statement or DESIGNRULEWIDTH  statement has defined in the LAYER statement.\nUpdate your DEF file to have either SPACING statement or a DESIGNRULEWIDTH statement."},
      {defMsg::BlockageLayerOptionTwice, 6542,
       "The defined BLOCKAGES COMPONENT statement has either COMPONENT, SLOTS, FILLS, PUSHDOWN or EXCEPTPGNET defined.\nOnly one of these statements is allowed per LAYER. Updated the DEF file to define a valid BLOCKAGES COMPONENT statement per layer."},
      {defMsg::BlockagePlacementOptionTwice, 6543,
       "The defined BLOCKAGES PLACEMENT statement has either COMPONENT, PUSHDOWN, SOFT or PARTIAL defined.\nOnly one of these statements is allowed per LAYER. Updated the DEF file to define a valid BLOCKAGES PLACEMENT statement."},
      {defMsg::BlockagePolygonNotLayer, 6544,
       "A POLYGON statement is defined in the BLOCKAGE statement,\nbut it is not defined in the BLOCKAGE LAYER statement.\nUpdate your DEF file to either remove the POLYGON statement from the BLOCKAGE statement or\ndefine the POLYGON statement in a BLOCKAGE LAYER statement."},
      {defMsg::NonDefaultNeedsVersion56, 6545,
       "The NONDEFAULTRULE statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::StylesNeedsVersion56, 6546,
       "The STYLES statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::BlockageSoftNeedsVersion57, 6547,
       "The PLACEMENT SOFT is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::BlockagePartialNeedsVersion57, 6548,
       "The PARTIAL is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::BlockageExceptPgNetNeedsVersion57, 6549,
       "The EXCEPTPGNET is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::HaloSoftNeedsVersion57, 6550,
       "The HALO SOFT is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::RouteHaloNeedsVersion57, 6551,
       "The ROUTEHALO is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PathFillWireOpcNeedsVersion57, 6552,
       "The FILLWIREOPC is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::FillLayerOpcNeedsVersion57, 6553,
       "The LAYER OPC is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::FillViaOpcNeedsVersion57, 6554,
       "The VIA OPC is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinPortNeedsVersion57, 6555,
       "The PORT in PINS is available in version 5.7 or later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::PinViaNeedsVersion57, 6556,
       "The PIN VIA statement is available in version 5.7 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::ViaRuleNeedsVersion56, 6557,
       "The VIARULE statement is available in version 5.6 and later.\nHowever, your DEF file is defined with version %g."},
      {defMsg::NetFrequencyNeedsVersion55, 6558,
       "The FREQUENCY statement is a version 5.5 and later syntax.\nHowever, your DEF file is defined with version %g"},
      {defMsg::ViaRowColWithoutViaRule, 6559,
       "The ROWCOL statement is missing from the VIARULE statement. Ensure that it exists in the VIARULE statement."},
      {defMsg::ViaOriginWithoutViaRule, 6560,
       "The ORIGIN statement is missing from the VIARULE statement. Ensure that it exists in the VIARULE statement."},
      {defMsg::ViaOffsetWithoutViaRule, 6561,
       "The OFFSET statement is missing from the VIARULE statement. Ensure that it exists in the VIARULE statement."},
      {defMsg::ViaPatternWithoutViaRule, 6562,
       "The PATTERN statement is missing from the VIARULE statement. Ensure that it exists in the VIARULE statement."},
      {defMsg::RegionTypeTwice, 6563,
       "The TYPE statement already exists. It has been defined in the REGION statement."},
      {defMsg::FillPolygonNeedsVersion56, 6564,
       "POLYGON statement in FILLS LAYER is a version 5.6 and later syntax.\nYour def file is defined with version %g."},
      {defMsg::PathViaDoInNets, 6567,
       "The VIA DO statement is defined in the NET statement and is invalid.\nRemove this statement from your DEF file and try again."},
      {defMsg::PropNotDefined, 7010,
       "The PropName %s is not defined for %s."},
      {defMsg::CaseSensitiveObsolete, 7011,
       "The NAMESCASESENSITIVE statement is obsolete in version 5.6 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::NoVersion, 7012,
       "No VERSION statement found, using the default value %2g."},
      {defMsg::NoCaseSensitive, 7013,
       "The DEF file is invalid if NAMESCASESENSITIVE is undefined.\nNAMESCASESENSITIVE is a mandatory statement in the DEF file with version 5.6 and earlier.\nTo define the NAMESCASESENSITIVE statement, refer to the LEF/DEF 5.5 and earlier Language Reference manual."},
      {defMsg::NoBusBitChars, 7014,
       "The DEF file is invalid if BUSBITCHARS is undefined.\nBUSBITCHARS is a mandatory statement in the DEF file with version 5.6 and earlier.\nTo define the BUSBITCHARS statement, refer to the LEF/DEF 5.5 and earlier Language Reference manual."},
      {defMsg::NoDividerChar, 7015,
       "The DEF file is invalid if DIVIDERCHAR is undefined.\nDIVIDERCHAR is a mandatory statement in the DEF file with version 5.6 and earlier.\nTo define the DIVIDERCHAR statement, refer to the LEF/DEF 5.5 and earlier Language Reference manual."},
      {defMsg::NoDesign, 7016,
       "DESIGN is a mandatory statement in the DEF file. Ensure that it exists in the file."},
      {defMsg::DefaultCapObsolete, 7017,
       "The DEFAULTCAP statement is obsolete in version 5.4 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::RowDoStepInvalid, 7018,
       "The DO statement in the ROW statement with the name %s has invalid syntax.\nThe valid syntax is \"DO numX BY 1 STEP spaceX 0 | DO 1 BY numY STEP 0 spaceY\".\nSpecify the valid syntax and try again."},
      {defMsg::ViaPatternNameObsolete, 7019,
       "The PATTERNNAME statement is obsolete in version 5.6 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::ComponentRegionBoxObsolete, 7020,
       "The REGION pt pt statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::ComponentForeignObsolete, 7021,
       "The FOREIGN statement is obsolete in version 5.6 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::ComponentUnplacedPointObsolete, 7022,
       "In the COMPONENT UNPLACED statement, point and orient are invalid in version 5.4 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::SpecialNetNoNet, 7023,
       "The SPECIAL NET statement, with type %s, does not have any net statement defined.\nThe DEF parser will ignore this statemnet."},
      {defMsg::SpecialEstCapObsolete, 7024,
       "The ESTCAP statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::SpecialShieldNoPoints, 7025,
       "The SPECIAL NET SHIELD statement doesn't have routing points definition.\nWill be ignored."},
      {defMsg::SpecialWidthObsolete, 7026,
       "The WIDTH statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::GroupRegionBoxObsolete, 7027,
       "The GROUP REGION pt pt statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::GroupSoftMaxXObsolete, 7028,
       "The GROUP SOFT MAXX statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::GroupSoftMaxYObsolete, 7029,
       "The GROUP SOFT MAXY statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::GroupSoftMaxHalfPerimeterObsolete, 7030,
       "The GROUP SOFT MAXHALFPERIMETER statement is obsolete in version 5.5 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::AssertionsObsolete, 7031,
       "The ASSERTIONS statement is obsolete in version 5.4 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::ConstraintsObsolete, 7032,
       "The CONSTRAINTS statement is obsolete in version 5.4 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::IOTimingsObsolete, 7035,
       "The IOTIMINGS statement is obsolete in version 5.4 and later.\nThe DEF parser will ignore this statement."},
      {defMsg::MaskNeedsVersion58, 7415,
       "The MASK statement is available in version 5.8 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::MaskShiftStatementNeedsVersion58, 7415,
       "The MASKSHIFT statement is available in version 5.8 and later.\nHowever, your DEF file is defined with version %g"},
      {defMsg::MaskShiftInvalid, 7416,
       "The MASKSHIFT value '%s' is not valid. The value should be a string consisting of decimal digits ('0' - '9')."},
      {defMsg::MaskShiftNeedsVersion58, 7417,
       "The MASKSHIFT statement can be used only in DEF version 5.8 and later. This DEF file version is '%g'."},
      {defMsg::PinShapeAfterPortPlacement, 7418,
       "syntax error"},
      {defMsg::WarningFileFailed, 7500,
       "WARNING (DEFPARS-7500): Unable to open the file defRWarning.log in %s.\n"},
      {defMsg::DataAfterEnd, 8000,
       "There are still data after the END DESIGN statement"},
      {defMsg::InfoFileFailed, 8500,
       "WARNING(DEFPARS-8500): Unable to open the file defRWarning.log in %s.\n"},
  };
  // Counts the entries of the real table, so that the rows above can be checked for completeness
  // and not only for correctness.
  int tableRows = 0;
// Each entry of the included table expands to one increment, and its three arguments are dropped.
// The semicolon is part of the macro, so the entries become a run of statements; the include must
// therefore stay inside the function body, after the counter is declared.
#define DEF_MESSAGE(id, number, text) ++tableRows;
#include "defMessages.inc"
#undef DEF_MESSAGE
  // The loop below looks only at rows listed here, so it cannot notice an entry that exists in the
  // table but has no row. Comparing the two counts does. The cast avoids comparing a signed with
  // an unsigned number.
  EXPECT_EQ(static_cast<int>(std::size(rows)), tableRows);
  // The key is the number and the text together, so rows may share either one but not both.
  // Storing std::string makes the set compare the characters and not the addresses of the
  // literals.
  std::set<std::pair<int, std::string>> texts;  // 6505 and 6545 share their text
  // Needed for the count check to mean anything: if one id were listed twice and another left out,
  // the two totals would still agree.
  std::set<int> ids;
  for (const auto& r : rows) {
    // The text is streamed on failure because a bare number, often 0, would not tell which row is
    // wrong.
    EXPECT_EQ(defMsgNumber(r.id), r.number) << r.text;
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare pointers, and
    // the row and the table hold separate literals.
    EXPECT_STREQ(defMsgText(r.id), r.text);
    // insert returns a pair whose second member is false when the key was already there, so a
    // repeated number and text fails at the later of the two rows.
    EXPECT_TRUE(texts.insert({r.number, r.text}).second) << "twice: " << r.text;
    // With no id repeated and the counts equal, each table entry is matched by exactly one row,
    // provided the table itself names each id once.
    EXPECT_TRUE(ids.insert(static_cast<int>(r.id)).second) << r.text;
  }
}

}  // namespace
