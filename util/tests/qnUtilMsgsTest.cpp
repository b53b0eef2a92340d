#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

// Typed from the message list, including its odd spellings and escapes.
const MsgRow kRows[] = {
    {10000, "An unhandled exception occurred."},
    {10001, "Invalid command line option: %s."},
    {10003, "The -%s option requires a integer argument."},
    {10011, "Messages:\t%d error%s, %d warning%s"},
    {10014, "Peak VM:\t%llu bytes"},
    {10016, "The file \"%s\" does not exist. Verify that the path to the file is specified correctly."},
    {10018, "%s."},
    {10030,
     "One or more required options are missing. Use -help to obtain a description of the required "
     "arguments."},
    {10041,
     "An incompatible Quillon database, %s, was encountered.\nThe error reported by Quillon is: %s.\nThe new "
     "Quillon features used in that database which are incompatible with this version of %s include:\n%s"
     "Installing the latest Quillon kits will resolve this error but may not resolve any flow issues."},
    {10045,
     "The DMAttribute value could not be set because the equal sign (=) was missing from the option value. "
     "The value supplied to the -DMAttribute option must be in the form 'name=value'. Change the option "
     "value "
     "and restart the translator."},
    {10046, "The file at path %s for libDefsFile is not writable"},
    {10059, "Cannot obtain the default library definition file name because of error: %d  %s."},
    {10061, "CPU Time:\t%lg seconds"},
    {10064, "ViaHeaer of viaDef '%s' not bound to via master '%s' due to a recursive reference."},
    {10065, "Reference of '%s' causes a loop in the hierarchy.\n"},
    {10066, "Invalid traverse filter.\n"},
    {10067, "Cannot get library files when traversing in a cell.\n"},
    {10069,
     "Invalid orthogonal polygon. Expected polygon without self-intersections and with edges oriented either "
     "vertically or horizontally."},
    {10070, "Invalid message ID."},
};

}  // namespace

TEST(UtilMsgs, TextsAreVerbatim) {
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

TEST(UtilException, LongArgumentIsTruncatedNotOverflowed) {
  std::string longText(2000, 'x');
  Exception e(10018, longText.c_str());
  EXPECT_EQ(std::strlen(e.getMsg()), 512u);
}
