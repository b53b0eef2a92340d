/*
 * Checks the message table and the exceptions built on it: the stored texts, the formatting with
 * arguments, the cut at the buffer's end and the line an adapter prints. An id leads to its text
 * by its distance from 50000, and the exception formats that text when it is constructed. From
 * then on the finished message travels with it through throw, copy and print.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qnLefDefCore/lefDefError.h"
#include "lefDefTestSupport.h"

using qnLefDef::LefDefError;
using qnLefDef::lefDefMsgText;
using Quillon_4::qnString;

namespace {

// The id is the full message number; the table index is the id minus 50000.
struct MsgRow {
  unsigned id;
  const char* text;
};

// The entries whose exact text is easiest to get wrong: inner quotes, doubled
// blanks, spellings kept as logs carry them, the placeholders, both ends.
const MsgRow kTrickyRows[] = {
    {50000,
     "Failed to initialize the parser. Translation was terminated. Check whether the application is installed "
     "correctly."},
    {50013,
     "BUSBITCHARS \"%s\": These are not valid bus characters. The bus characters defaulted to \"[ ]\". Verify that "
     "all bus names use the correct syntax."},
    {50014,
     "DIVIDERCHAR \"%s\": This is not a valid hierarchy character. The hierarchy character defaulted to \"/\". "
     "Verify that all hierarchical names use the correct syntax."},
    {50032,
     "LAYER %s: The ACCURRENDENSITY attribute does not have a complete table of values. This attribute was ignored. "
     "Verify that the ACCURRENTDENSITY information is correctly specified."},
    {50133, "<empty>"},
    {50150, "LAYER %s: Multiple definitions of INFLUENCE range found.  The largest value of %g will be used."},
    {50152,
     "Input LEF file has no DATABASE UNITS specified and the reference libraries %s are missing expected values for "
     "dbuPerUU.  The system default of dbuPerUU of 100 is being assumed."},
    {50153,
     "Input LEF file has no DATABASE UNITS specified.  The system default of 100 database units per user units "
     "(DBUPerUU) is being assumed."},
    {50160, "SCANCHAIN %s: The scan chain set has %d instance(s) defined.  This %s list will not be output."},
    {50172, "<empty>"},
    {50190,
     "LAYER %s: LEF58_WIDTHTABLE imporing WIDTHTABLE with WRONGDIRECTION option requires WITHTABLE with ORTHOGONAL "
     "option. The property will be ignored."},
    {50219,
     "%s \"%s\": The statement value is different from saved in reference technology database '%s' which cannot be "
     "updated. The value will be used for current LEF file parsing but not will be saved."},
    {50222,
     "Found invalid via %s '%s' in Quillon library '%s'. This definition will be ignored. However, this might cause "
     "undesired results. To avoid such issues, re-generate the Quillon database and restart the translation."},
};

// An exception of an id without formatting its text, to read the text itself.
struct UnformattedException : qnLefDef::LefDefException {
  // The tag argument skips formatting. Many of the texts hold placeholders, and formatting them
  // without arguments would read values that were not passed.
  explicit UnformattedException(unsigned id) : LefDefException(Quillon_4::qnExceptionNoFormat{}, id) {}
};

}  // namespace

TEST(LefDefMsgs, TrickyEntriesVerbatim) {
  for (const MsgRow& r : kTrickyRows) {
    // The same text is reached in three ways, by index, by id and through an exception, so a shift
    // in one of them shows up against the others.
    EXPECT_STREQ(qnLefDef::LefDefMsgs[r.id - 50000], r.text) << r.id;
    EXPECT_STREQ(lefDefMsgText(r.id), r.text) << r.id;
    EXPECT_EQ(std::string(UnformattedException(r.id).getFormatString()), r.text) << r.id;
  }
}

TEST(LefDefMsgs, IdsOutsideTheTableGiveOneFixedText) {
  // With 223 entries the ids run from 50000 to 50222, so 49999 and 50223 are the nearest ones
  // outside. For an id below 50000 the unsigned subtraction of the base would wrap to a huge
  // index, which is why small ids are tried as well as the largest.
  EXPECT_EQ(qnLefDef::cNumLefDefMsgs, 223u);
  for (unsigned id : {0u, 10070u, 49999u, 50223u, 0xFFFFFFFFu}) {
    LefDefError e(id);
    EXPECT_STREQ(lefDefMsgText(id), "Invalid message ID.") << id;
    EXPECT_EQ(std::string(e.getFormatString()), "Invalid message ID.") << id;
    EXPECT_EQ(std::string(e.getMsg()), "Invalid message ID.") << id;
    // Only the text is replaced; the id stays as given, so a report still shows which number was
    // asked for.
    EXPECT_EQ(e.getMsgId(), id);
  }
}

TEST(LefDefError, FormatsItsTextOnceWithTheArguments) {
  // Each row holds a function and not a finished error, so the exception is built at the throw.
  // The rows for 50033 and 50125 also pin the number formats: 0.12345678901234 is cut to eleven
  // decimals, and 1.5 appears with six.
  const struct {
    std::function<LefDefError()> make;
    unsigned id;
    const char* text;
  } rows[] = {
      {[] { return LefDefError(50024, "M9"); }, 50024,
       "The layer M9 was not found. The geometry was ignored. Verify that the technology data contains the correct "
       "layer definitions."},
      // A qnString passes as its text.
      {[] { return LefDefError(50006, qnString("in.lef")); }, 50006,
       "Cannot open file in.lef. Translation was terminated. Check whether the file exists and whether file "
       "permissions are correct."},
      // No placeholder: the text unchanged.
      {[] { return LefDefError(50153); }, 50153,
       "Input LEF file has no DATABASE UNITS specified.  The system default of 100 database units per user units "
       "(DBUPerUU) is being assumed."},
      {[] { return LefDefError(50033, "M1", 3, 0.12345678901234); }, 50033,
       "LAYER M1: The MINIMUMCUT attribute has conflicting values for numCuts: 3 and width: 0.12345678901. Only the "
       "MINIMUMCUT attributes for the last layer parsed will be retained. Verify that the MINIMUMCUT rules are "
       "correctly specified."},
      {[] { return LefDefError(50125, "n1", 1.5, -2.0); }, 50125,
       "NET n1 (1.500000 , -2.000000): Zero length two points path is not allowed. This path segment was ignored. "
       "Ensure that all lengths are non zero."},
  };
  for (const auto& r : rows) {
    try {
      // Thrown as the derived type and caught by reference to the base class, so the id, the
      // finished text and the dynamic type must all survive the way callers catch it.
      throw r.make();
    } catch (const Quillon_4::qnException& e) {
      EXPECT_EQ(e.getMsgId(), r.id);
      EXPECT_EQ(std::string(e.getMsg()), r.text);
      EXPECT_NE(dynamic_cast<const qnLefDef::LefDefException*>(&e), nullptr);
    }
  }
}

TEST(LefDefError, LongArgumentStaysWithinTheBuffer) {
  const std::string name(2000, 'x');
  LefDefError e(50006, name.c_str());
  // The size counts the terminating null: 512 characters and one more. "Cannot open file " takes
  // 17 of them, which leaves room for 495 of the 2000 x's, and the rest of the message is lost.
  EXPECT_EQ(e.getMsgSize(), 513u);
  EXPECT_EQ(e.getMsg().getLength(), 512u);
  EXPECT_EQ(std::string(e.getMsg()), ("Cannot open file " + name).substr(0, 512));
  // Copies keep the finished text.
  LefDefError copy(e);
  // The copy must carry its own finished text, as it has no arguments left from which to format it
  // again.
  EXPECT_EQ(std::string(copy.getMsg()), std::string(e.getMsg()));
}

TEST(LefDefError, PrintedByTheAdapterWithThePackageId) {
  lefDefTest::CapturedAdapter out;
  qnUtil::MsgAdapter& adapter = out.adapter;
  // The adapter adds severity, package id and message id in front and a newline at the end; the
  // error itself knows nothing of the package id.
  adapter.warning(LefDefError(50024, "M9"));
  adapter.error(LefDefError(50153));
  EXPECT_EQ(out.text(),
            "WARNING: (QNLEFDEF-50024): The layer M9 was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n"
            "ERROR: (QNLEFDEF-50153): Input LEF file has no DATABASE UNITS specified.  The system default of 100 "
            "database units per user units (DBUPerUU) is being assumed.\n");
}
