#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "qnMsgAdapter.h"
#include "qnUtilException.h"
#include "qnUtilMsgs.h"

using qnUtil::Exception;
using qnUtil::MsgAdapter;

namespace {

struct MsgRow {
  unsigned id;
  const char* text;
};

// Every text of the message list, including its odd spellings and escapes.
const MsgRow kRows[] = {
    {10000, "An unhandled exception occurred."},
    {10001, "Invalid command line option: %s."},
    {10002, "The -%s option requires a string argument."},
    {10003, "The -%s option requires a integer argument."},
    {10004, "The -%s option requires a floating point number argument."},
    {10005, "Log file is not present. Messages will be sent to stdout."},
    {10006, "Boolean options do not have values."},
    {10007, "Cannot create an alias to the alias argument -%s."},
    {10008, "The -%s option requires a quoted, space separated string argument."},
    {10009, "Cannot read library %s in %s because it is not open or it does not exist."},
    {10010, "Cannot append to library %s because it is not open or it does not exist."},
    {10011, "Messages:\t%d error%s, %d warning%s"},
    {10012, "Finished:\t%s"},
    {10013, "Time elapsed:\t%0.2f seconds"},
    {10014, "Peak VM:\t%llu bytes"},
    {10015, "Out of Memory."},
    {10016, "The file \"%s\" does not exist. Verify that the path to the file is specified correctly."},
    {10017, "The -%s option was ignored because the library \"%s\" is already defined."},
    {10018, "%s."},
    {10019,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". The "
     "recursion was ignored."},
    {10020,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". Edit "
     "the file to remove the duplicate definitions or specify a different library definition file."},
    {10021,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". A "
     "readable library definitions file must be explicitly specified."},
    {10022,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". "
     "Specify a different library definitions file."},
    {10023,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". Edit "
     "the library definitions file to remove the INCLUDE statement, or specify a different library "
     "definition file."},
    {10024,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". Edit "
     "the library definitions file or specify a different library definitions file."},
    {10025, "When the -%s option is used, the -%s option must be specified."},
    {10026, "The -%s and -%s options cannot be used together. Choose only one of these options."},
    {10027, "The option -%s \"%s\" is not valid. %s"},
    {10028, "Cannot attach library %s to library %s because library %s has no tech DB."},
    {10029, "At least one of the following options must be selected: %s."},
    {10030,
     "One or more required options are missing. Use -help to obtain a description of the required "
     "arguments."},
    {10031, "Processing file: %s"},
    {10032, "Cannot open design %s/%s/%s: \"%s\"."},
    {10033, "The size of file \"%s\" is 0. This file cannot be read."},
    {10034,
     "Unable to read file \"%s\". Verify that the path is specified correctly and that the file is "
     "readable."},
    {10035,
     "Unable to write to file \"%s\". Verify that the path is specified correctly and that the file "
     "is writable."},
    {10036, "The value for option -%s \"%s\" is not valid. Valid values are: %s"},
    {10037,
     "The value for option -%s \"%s\" is not valid. This option expects a quoted, space separated "
     "list of numbers. The numbers must be the numerical portion of the message IDs to suppress. "
     "None of the numbers may be zero."},
    {10038,
     "The -%s argument has been replaced by the -%s argument. Please refer to the help (-h) for more "
     "information on the -%s argument. The -%s argument is still accepted at this time."},
    {10039, "The -%s argument was used."},
    {10040, "The -%s argument was used."},
    {10041,
     "An incompatible Quillon database, %s, was encountered.\nThe error reported by Quillon is: "
     "%s.\nThe new Quillon features used in that database which are incompatible with this version "
     "of %s include:\n%sInstalling the latest Quillon kits will resolve this error but may not "
     "resolve any flow issues."},
    {10042,
     "%d error message%s issued before the log file was opened. Errors issued before the log file is "
     "opened are included in the total number of errors but they do not appear in the log file."},
    {10043,
     "%d warning message%s issued before the log file was opened. Warnings issued before the log "
     "file is opened are included in the total number of warnings but they do not appear in the log "
     "file."},
    {10044,
     "The library \"%s\" is already attached to technology library \"%s\". Cannot replace this with "
     "a derived technology database unless the original attached technology library is part of the "
     "new references."},
    {10045,
     "The DMAttribute value could not be set because the equal sign (=) was missing from the option "
     "value. The value supplied to the -DMAttribute option must be in the form 'name=value'. Change "
     "the option value and restart the translator."},
    {10046, "The file at path %s for libDefsFile is not writable"},
    {10047,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". "
     "Define the variable in your environment, edit the library definitions file or specify a "
     "different library definitions file."},
    {10048,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". Edit "
     "the library definitions file or specify a different library definitions file."},
    {10049,
     "While loading the library definitions file \"%s\", Quillon generated the message, \"%s\". Edit "
     "the library definitions file or specify a different library definitions file."},
    {10050, "The -%s option requires a non-negative integer argument."},
    {10051, "Error file is not present. Messages will be sent to stdout."},
    {10052, "Out file is not present. Messages will be sent to stdout."},
    {10053, "This dataModel: %d is not supported in this revision. Ensure that dataModel <= %d and > 0."},
    {10054, "%s Correct the conflict before running the translator again."},
    {10055,
     "While evaluating the Pcell, the following error was returned: \"%s\". Correct the errors "
     "before restarting the translation."},
    {10056, "Cannot copy or concatenate two strings as the result would exceed %d characters."},
    {10057, "Started: %s (Hostname: %s)"},
    {10058, "Error parsing the library path directory '%s'."},
    {10059, "Cannot obtain the default library definition file name because of error: %d  %s."},
    {10060, "Unable to query operating system for process statistics."},
    {10061, "CPU Time:\t%lg seconds"},
    {10062, "System Time:\t%lg seconds"},
    {10063, "InstHeader of '%s' not bound to design master '%s' due to a recursive reference."},
    {10064, "ViaHeaer of viaDef '%s' not bound to via master '%s' due to a recursive reference."},
    {10065, "Reference of '%s' causes a loop in the hierarchy.\n"},
    {10066, "Invalid traverse filter.\n"},
    {10067, "Cannot get library files when traversing in a cell.\n"},
    {10068, "Invalid data compression level: %d. Valid values are between 1 and 9."},
    {10069,
     "Invalid orthogonal polygon. Expected polygon without self-intersections and with edges "
     "oriented either vertically or horizontally."},
    {10070, "Invalid message ID."},
};

}  // namespace

TEST(UtilMsgs, TextsAreVerbatim) {
  ASSERT_EQ(std::size(kRows), qnUtil::cNumUtilMsgs);
  for (const MsgRow& row : kRows) {
    SCOPED_TRACE(row.id);
    EXPECT_STREQ(MsgAdapter::getMsg(row.id), row.text);
    // Only texts without conversions can be built without arguments.
    if (!std::strchr(row.text, '%')) {
      EXPECT_STREQ(Exception(row.id).getFormatString(), row.text);
      EXPECT_STREQ(Exception(row.id).getMsg(), row.text);
    }
  }
}

TEST(UtilMsgs, TableShape) {
  EXPECT_EQ(qnUtil::cNumUtilMsgs, 71u);
  for (unsigned id = 10000; id < 10070; ++id) {
    SCOPED_TRACE(id);
    const char* text = qnUtil::UtilMsgs[id - 10000];
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "Invalid message ID.");
    bool endsInLineFeed = text[0] && text[std::strlen(text) - 1] == '\n';
    EXPECT_EQ(endsInLineFeed, id >= 10065 && id <= 10067);
  }
  EXPECT_STREQ(MsgAdapter::getMsg(10039), MsgAdapter::getMsg(10040));
  EXPECT_STREQ(MsgAdapter::getMsg(10024), MsgAdapter::getMsg(10048));
  EXPECT_STREQ(MsgAdapter::getMsg(10024), MsgAdapter::getMsg(10049));
}

TEST(UtilMsgs, IdsOutsideTheTable) {
  for (unsigned id : {0u, 1u, 9999u, 10070u, 10071u, 50000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    EXPECT_STREQ(MsgAdapter::getMsg(id), "Invalid message ID.");
    Exception e(id);
    EXPECT_EQ(e.getMsgId(), id);
    EXPECT_STREQ(e.getMsg(), "Invalid message ID.");
  }
}

TEST(UtilException, FormatsItsTextWithItsArguments) {
  Exception e(10009, "lib1", "/tmp");
  EXPECT_EQ(e.getMsgId(), 10009u);
  EXPECT_STREQ(e.getMsg(), "Cannot read library lib1 in /tmp because it is not open or it does not exist.");
  EXPECT_STREQ(Exception(10015).getMsg(), "Out of Memory.");
  EXPECT_STREQ(Exception(10053, 6, 5).getMsg(),
               "This dataModel: 6 is not supported in this revision. Ensure that dataModel <= 5 and > 0.");
}

TEST(UtilException, IsCaughtAsPlatformException) {
  try {
    throw Exception(10002, "logFile", "logFile");
  } catch (const Quillon_4::qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10002u);
    EXPECT_STREQ(e.getMsg(), "The -logFile option requires a string argument.");
  }
}

namespace {
template <class S>
concept PrintsWithId = requires(MsgAdapter& a, S s) {
  a.print(10031u, s);
};
}  // namespace

TEST(UtilException, ClassValuesCannotBeArguments) {
  // A string object read back as a C string through the varargs would be garbage.
  static_assert(!std::is_constructible_v<Exception, unsigned, Quillon_4::qnString>);
  static_assert(!std::is_constructible_v<Exception, unsigned, const char*, const Quillon_4::qnString&>);
  static_assert(std::is_constructible_v<Exception, unsigned, const char*, int, unsigned long long, double>);
  static_assert(!PrintsWithId<Quillon_4::qnString>);
  static_assert(PrintsWithId<const char*>);
  char word[] = "w";
  EXPECT_STREQ(Exception(10018, word).getMsg(), "w.");
}

TEST(UtilException, LongArgumentIsTruncatedNotOverflowed) {
  std::string longText(2000, 'x');
  Exception e(10018, longText.c_str());
  EXPECT_EQ(std::strlen(e.getMsg()), 512u);
}
