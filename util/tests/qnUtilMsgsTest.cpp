/*
 * Guards the utilities' message table and the exception that formats its texts. A small scanner
 * reduces each text to its printf conversions, which are compared with a table of the argument
 * types that callers pass; a text edited without its callers would otherwise make the varargs be
 * read with the wrong types. Further tests pin texts that logs hold word for word, the fallback
 * for ids outside the table, and the limits on argument types and text length.
 */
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

// The conversions of every text, in order, as the callers' arguments must match
// them (flags and widths left out).
struct MsgSignature {
  unsigned id;
  const char* conversions;
};
// One row per id from 10000 to 10070, 71 in all. Length modifiers are part of an entry: "llu"
// needs an unsigned long long, where "d" takes an int.
const MsgSignature kSignatures[] = {
    {10000, ""},      {10001, "s"},   {10002, "s"},       {10003, "s"},     {10004, "s"},     {10005, ""},
    {10006, ""},      {10007, "s"},   {10008, "s"},       {10009, "s s"},   {10010, "s"},     {10011, "d s d s"},
    {10012, "s"},     {10013, "f"},   {10014, "llu"},     {10015, ""},      {10016, "s"},     {10017, "s s"},
    {10018, "s"},     {10019, "s s"}, {10020, "s s"},     {10021, "s s"},   {10022, "s s"},   {10023, "s s"},
    {10024, "s s"},   {10025, "s s"}, {10026, "s s"},     {10027, "s s s"}, {10028, "s s s"}, {10029, "s"},
    {10030, ""},      {10031, "s"},   {10032, "s s s s"}, {10033, "s"},     {10034, "s"},     {10035, "s"},
    {10036, "s s s"}, {10037, "s s"}, {10038, "s s s s"}, {10039, "s"},     {10040, "s"},     {10041, "s s s s"},
    {10042, "d s"},   {10043, "d s"}, {10044, "s s"},     {10045, ""},      {10046, "s"},     {10047, "s s"},
    {10048, "s s"},   {10049, "s s"}, {10050, "s"},       {10051, ""},      {10052, ""},      {10053, "d d"},
    {10054, "s"},     {10055, "s"},   {10056, "d"},       {10057, "s s"},   {10058, "s"},     {10059, "d s"},
    {10060, ""},      {10061, "lg"},  {10062, "lg"},      {10063, "s s"},   {10064, "s s"},   {10065, "s"},
    {10066, ""},      {10067, ""},    {10068, "d"},       {10069, ""},      {10070, ""},
};

// The texts that the translators' and the test driver's logs hold verbatim:
// header, trailer, status and processing lines, and the text of unknown ids.
const MsgRow kLogTexts[] = {
    {10011, "Messages:\t%d error%s, %d warning%s"},
    {10012, "Finished:\t%s"},
    {10013, "Time elapsed:\t%0.2f seconds"},
    {10014, "Peak VM:\t%llu bytes"},
    {10031, "Processing file: %s"},
    {10042,
     "%d error message%s issued before the log file was opened. Errors issued before the log file is "
     "opened are included in the total number of errors but they do not appear in the log file."},
    {10043,
     "%d warning message%s issued before the log file was opened. Warnings issued before the log "
     "file is opened are included in the total number of warnings but they do not appear in the log "
     "file."},
    {10057, "Started: %s (Hostname: %s)"},
    {10061, "CPU Time:\t%lg seconds"},
    {10062, "System Time:\t%lg seconds"},
    {10070, "Invalid message ID."},
};

// The conversions of a text ("%-5.2f" gives "f", "%llu" "llu").
std::string conversionsOf(const char* text) {
  // "Messages:\t%d error%s, %d warning%s" comes out as "d s d s".
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    // A doubled percent sign prints one percent and takes no argument. Stepping onto the second
    // sign keeps the loop from reading it as the start of a conversion.
    if (p[1] == '%') {
      ++p;
      continue;
    }
    // Flags, width and precision are skipped next. The test for the terminator has to come before
    // strchr, which also finds the terminating zero of its own string.
    ++p;
    while (*p && std::strchr("-+ #0123456789.", *p)) ++p;
    std::string spec;
    while (*p && std::strchr("lh", *p)) spec += *p++;
    // The text ended inside a conversion. Leaving here keeps the loop's increment from stepping
    // past the terminator.
    if (!*p) break;
    // The pointer stays on the conversion letter, and the loop's increment moves beyond it.
    spec += *p;
    if (!out.empty()) out += ' ';
    out += spec;
  }
  return out;
}

}  // namespace

TEST(UtilMsgs, EveryIdTakesTheArgumentsItsCallersPass) {
  // Makes a newly added message fail here until it gets a row of its own.
  ASSERT_EQ(std::size(kSignatures), qnUtil::cNumUtilMsgs);
  for (const MsgSignature& row : kSignatures) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(conversionsOf(MsgAdapter::getMsg(row.id)), row.conversions);
    // Texts without conversions are built without arguments.
    if (row.conversions[0] == '\0') {
      EXPECT_STREQ(Exception(row.id).getMsg(), MsgAdapter::getMsg(row.id));
    }
  }
}

TEST(UtilMsgs, TextsThatLogsHoldAreVerbatim) {
  for (const MsgRow& row : kLogTexts) EXPECT_STREQ(MsgAdapter::getMsg(row.id), row.text) << row.id;
}

TEST(UtilMsgs, TableShape) {
  EXPECT_EQ(qnUtil::cNumUtilMsgs, 71u);
  // Stops before 10070, because that entry holds the very text that the loop rejects.
  for (unsigned id = 10000; id < 10070; ++id) {
    SCOPED_TRACE(id);
    const char* text = qnUtil::UtilMsgs[id - 10000];
    // Has to end the test on a null entry, since the text is read right after.
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "Invalid message ID.");
    // The first-character test protects the index: for an empty text, strlen minus 1 would wrap
    // round.
    bool endsInLineFeed = text[0] && text[std::strlen(text) - 1] == '\n';
    // Holds in both directions: ids 10065 to 10067 must end in a line feed and the others must
    // not.
    EXPECT_EQ(endsInLineFeed, id >= 10065 && id <= 10067);
  }
  EXPECT_STREQ(MsgAdapter::getMsg(10039), MsgAdapter::getMsg(10040));
  EXPECT_STREQ(MsgAdapter::getMsg(10024), MsgAdapter::getMsg(10048));
  EXPECT_STREQ(MsgAdapter::getMsg(10024), MsgAdapter::getMsg(10049));
}

TEST(UtilMsgs, IdsOutsideTheTable) {
  // 10070 is inside the table but shares the fallback text. The ids 0, 1 and 9999 cover the side
  // where id minus 10000 wraps in unsigned arithmetic: 0 would become 4294957296.
  for (unsigned id : {0u, 1u, 9999u, 10070u, 10071u, 50000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    EXPECT_STREQ(MsgAdapter::getMsg(id), "Invalid message ID.");
    Exception e(id);
    // The exception keeps the id it was given, even though its text is the fallback.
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
    // Text 10002 has a single conversion, so the second argument is surplus; printf-style
    // formatting ignores extra arguments.
    throw Exception(10002, "logFile", "logFile");
  } catch (const Quillon_4::qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10002u);
    EXPECT_STREQ(e.getMsg(), "The -logFile option requires a string argument.");
  }
}

namespace {
// Turns "does this call compile" into a bool, so that a rejected argument type can be asserted
// instead of breaking the build.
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
  // A writable array decays to char* and not const char*, and has to be accepted as well.
  char word[] = "w";
  EXPECT_STREQ(Exception(10018, word).getMsg(), "w.");
}

TEST(UtilException, LongArgumentIsTruncatedNotOverflowed) {
  std::string longText(2000, 'x');
  Exception e(10018, longText.c_str());
  // The text would have been 2001 characters with its full stop; 512 remain, not counting the
  // terminator.
  EXPECT_EQ(std::strlen(e.getMsg()), 512u);
}
