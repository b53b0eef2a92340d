/*
 * Pins down how a message adapter words, routes, counts and filters messages, and which streams it
 * closes. The adapter writes to an out, an err and a log stream; most tests replace them with
 * temporary streams, issue a few messages and compare the whole captured text, so a changed blank
 * or order fails. Streams handed over as FILE pointers stay with the caller, while files opened by
 * name belong to the adapter and must be closed or released before a test reads them. Later tests
 * follow counts, filters and ownership through copying and assignment.
 */
#include <gtest/gtest.h>

#include <string>

#include "qnCommon.h"
#include "qnMsgAdapter.h"
#include "qnUtilException.h"
#include "qnUtilTestSupport.h"
#include "qnPlugInError.h"

using qnUtil::Exception;
using qnUtil::MsgAdapter;
using qnUtilTest::TmpDir;
using qnUtilTest::TmpStream;
using Quillon_4::qnString;

namespace {

// An adapter whose three streams are temporary files.
struct Captured {
  Captured() {
    adapter.setOutFile(out.get());
    adapter.setErrFile(err.get());
    adapter.setLogFile(log.get());
  }
  // The streams are declared before the adapter, so they are destroyed after it and the adapter's
  // destructor does not meet a stream that is already closed.
  TmpStream out, err, log;
  MsgAdapter adapter;
};

using qnUtilTest::PlugInError;

}  // namespace

// Errors go to err and log, warnings and infos to out and log, and log() to the log alone, still
// under the INFO prefix. A line number shows as f.lef(12), a range as f.def(3-9).
TEST(MsgAdapter, ExceptionLayoutsAndStreams) {
  Exception e(10031, "a.lef");
  struct Row {
    const char* name;
    void (*report)(MsgAdapter&, const Exception&);
    std::string out, err, log;
  } rows[] = {
      {"error", [](MsgAdapter& a, const Exception& x) { a.error(x); }, "",
       "ERROR: (QN-10031): Processing file: a.lef\n", "ERROR: (QN-10031): Processing file: a.lef\n"},
      {"warning at line", [](MsgAdapter& a, const Exception& x) { a.warning("f.lef", 12, x); },
       "WARNING: (QN-10031): f.lef(12) : Processing file: a.lef\n", "",
       "WARNING: (QN-10031): f.lef(12) : Processing file: a.lef\n"},
      {"info over lines", [](MsgAdapter& a, const Exception& x) { a.info("f.def", 3, 9, x); },
       "INFO: (QN-10031): f.def(3-9) : Processing file: a.lef\n", "",
       "INFO: (QN-10031): f.def(3-9) : Processing file: a.lef\n"},
      {"log", [](MsgAdapter& a, const Exception& x) { a.log(x); }, "", "",
       "INFO: (QN-10031): Processing file: a.lef\n"},
      {"error at line", [](MsgAdapter& a, const Exception& x) { a.error("g", 1, x); }, "",
       "ERROR: (QN-10031): g(1) : Processing file: a.lef\n", "ERROR: (QN-10031): g(1) : Processing file: a.lef\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Captured c;
    row.report(c.adapter, e);
    EXPECT_EQ(c.out.text(), row.out);
    EXPECT_EQ(c.err.text(), row.err);
    EXPECT_EQ(c.log.text(), row.log);
  }
}

TEST(MsgAdapter, PlainPrintingAndCounts) {
  Captured c;
  c.adapter.print("p%d ", 1);
  c.adapter.log("l%d ", 2);
  // printLog adds the INFO prefix but leaves the info count alone: after this call and printInfo
  // the count is 1, not 2.
  c.adapter.printLog("pl ");
  c.adapter.printInfo("i ");
  c.adapter.printWarning("w ");
  c.adapter.printError("e ");
  // printErrorMsg writes to err and log like printError, but without the prefix and without
  // counting.
  c.adapter.printErrorMsg("em ");
  c.adapter.print(10031u, "x.def");
  EXPECT_EQ(c.out.text(), "p1 INFO: i WARNING: w Processing file: x.def\n");
  EXPECT_EQ(c.err.text(), "ERROR: e em ");
  EXPECT_EQ(c.log.text(), "p1 l2 INFO: pl INFO: i WARNING: w ERROR: e em Processing file: x.def\n");
  EXPECT_EQ(c.adapter.getInfoCount(), 1u);
  EXPECT_EQ(c.adapter.getWarningCount(), 1u);
  EXPECT_EQ(c.adapter.getErrorCount(), 1u);
  // The arguments are warnings, errors and infos, in that order. The counts stand at 1 here, so
  // they become 1+2=3, 1+3=4 and 1+4=5.
  c.adapter.incrCounts(2, 3, 4);
  EXPECT_EQ(c.adapter.getWarningCount(), 3u);
  EXPECT_EQ(c.adapter.getErrorCount(), 4u);
  EXPECT_EQ(c.adapter.getInfoCount(), 5u);
  c.adapter.resetCounts();
  EXPECT_EQ(c.adapter.getErrorCount() + c.adapter.getWarningCount() + c.adapter.getInfoCount(), 0u);
}

TEST(MsgAdapter, StreamsTurnedOffAreSkippedButCounted) {
  TmpStream log;
  MsgAdapter a;
  // These setters also take a file name, so the cast selects the stream overload for a null
  // pointer.
  a.setOutFile(static_cast<FILE*>(nullptr));
  a.setErrFile(static_cast<FILE*>(nullptr));
  a.setLogFile(log.get());
  a.printError("only in the log\n");
  a.printWarning("w\n");
  EXPECT_EQ(log.text(), "ERROR: only in the log\nWARNING: w\n");
  EXPECT_EQ(a.getErrorCount(), 1u);
  a.setLogFile(static_cast<FILE*>(nullptr));
  // With all three streams off nothing can be written, yet the printError below still counts,
  // going from 1 to 2.
  a.print("nowhere");
  a.printError("nowhere");
  EXPECT_EQ(a.getErrorCount(), 2u);
}

TEST(MsgAdapter, FiltersByIdNeverErrors) {
  Captured c;
  // Infos and warnings have separate filter lists: 50114 is dropped as an info and still printed
  // as an error, and filtering 10031 as a warning does not make it a filtered info.
  c.adapter.filterInfo(50114);
  c.adapter.filterWarning(10031);
  Exception info(50114);
  c.adapter.info(info);
  c.adapter.log(info);
  c.adapter.info("f", 1, info);
  c.adapter.log(qnString("f"), 1, 2, info);
  EXPECT_EQ(c.adapter.getInfoCount(), 0u);
  c.adapter.warning(Exception(10031, "a"));
  c.adapter.warning("f", 2, Exception(10031, "a"));
  EXPECT_EQ(c.adapter.getWarningCount(), 0u);
  EXPECT_EQ(c.out.text(), "");
  EXPECT_EQ(c.log.text(), "");
  // Errors are never suppressed; the id-less forms have nothing to filter by.
  c.adapter.error(info);
  c.adapter.printWarning("plain\n");
  c.adapter.warning(Exception(10015));
  EXPECT_EQ(c.err.text(), "ERROR: (QN-50114): Invalid message ID.\n");
  EXPECT_EQ(c.out.text(), "WARNING: plain\nWARNING: (QN-10015): Out of Memory.\n");
  EXPECT_TRUE(c.adapter.isInfoFiltered(50114));
  EXPECT_FALSE(c.adapter.isInfoFiltered(10031));
}

TEST(MsgAdapter, InterfaceExceptionsAndPackageId) {
  Captured c;
  // For interface exceptions the prefix is built from this id and the exception's own number,
  // giving QNLEFDEF-77 here.
  c.adapter.setPackageId("QNLEFDEF");
  PlugInError pe;
  c.adapter.error(pe);
  c.adapter.warning(pe);
  c.adapter.info(pe);
  c.adapter.log(pe);
  EXPECT_EQ(c.err.text(), "ERROR: (QNLEFDEF-77): plug-in failed\n");
  EXPECT_EQ(c.out.text(), "WARNING: (QNLEFDEF-77): plug-in failed\nINFO: (QNLEFDEF-77): plug-in failed\n");
  // Both calls below count as errors: one from error(pe) plus these two makes 3. Their text is not
  // compared, so the stream checks have to come before them.
  Exception e(10015);
  c.adapter.printException(e);
  c.adapter.qnExceptionMsg(e);
  EXPECT_EQ(c.adapter.getErrorCount(), 3u);
}

TEST(MsgAdapter, ExceptionTextIsNeverAFormat) {
  Captured c;
  // The text holds conversion specifiers on purpose. Passed on as a format string, %s and %n would
  // make the printf family use arguments that do not exist; it must come out character for
  // character.
  c.adapter.error(Exception(10018, "100%s%n%d"));
  EXPECT_EQ(c.err.text(), "ERROR: (QN-10018): 100%s%n%d.\n");
}

TEST(MsgAdapter, PrintStatus) {
  struct Row {
    unsigned errors, warnings;
    const char* line;
  } rows[] = {{1, 2, "Messages:\t1 error, 2 warnings\n"},
              {0, 1, "Messages:\t0 errors, 1 warning\n"},
              {3, 0, "Messages:\t3 errors, 0 warnings\n"}};
  for (const Row& r : rows) {
    Captured c;
    // The row lists errors first, but incrCounts takes warnings first.
    c.adapter.incrCounts(r.warnings, r.errors, 0);
    c.adapter.printStatus();
    EXPECT_EQ(c.out.text(), r.line);
    EXPECT_EQ(c.log.text(), r.line);
  }
}

TEST(MsgAdapter, StatusCountsMessagesBeforeTheLog) {
  TmpDir dir;
  for (unsigned n : {1u, 3u}) {
    SCOPED_TRACE(n);
    TmpStream out;
    MsgAdapter a;
    a.setOutFile(out.get());
    a.setErrFile(static_cast<FILE*>(nullptr));
    for (unsigned i = 0; i < n; ++i) a.printError("early\n");
    a.printWarning("early\n");
    // Opening the log is the moment that fixes the before-log counts, so the messages have to be
    // issued above this line.
    a.setLogFile(qnString(dir.file("run.log").c_str()));
    a.printStatus();
    std::string s = n == 1 ? " was" : "s were";
    std::string expectLog = "INFO: (QN-10042): " + std::to_string(n) + " error message" + s +
                            " issued before the log file was opened. Errors issued before the log file is "
                            "opened are included in the "
                            "total number of errors but they do not appear in the log file.\n"
                            "INFO: (QN-10043): 1 warning message was issued before the log file was opened. "
                            "Warnings issued before the "
                            "log file is opened are included in the total number of warnings but they do not "
                            "appear in the log file.\n"
                            "Messages:\t" +
                            std::to_string(n) + (n == 1 ? " error" : " errors") + ", 1 warning\n";
    // The file is read from disk next, so it is closed first to get buffered text written.
    a.closeLogFile();
    EXPECT_EQ(qnUtilTest::readFile(dir.file("run.log")), expectLog);
  }
}

// A copy, like an assigned adapter, keeps the counts of the messages issued
// before its log was opened, so its status still reports them.
TEST(MsgAdapter, CopiesAndAssignedAdaptersReportTheMessagesBeforeTheLog) {
  TmpDir dir;
  TmpStream out;
  MsgAdapter original;
  original.setOutFile(out.get());
  original.setErrFile(static_cast<FILE*>(nullptr));
  original.printError("early\n");
  original.printWarning("early\n");
  original.printWarning("early\n");
  original.setLogFile(qnString(dir.file("run.log").c_str()));
  for (int assigned = 0; assigned < 2; ++assigned) {
    SCOPED_TRACE(assigned ? "assigned" : "copied");
    TmpStream log;
    MsgAdapter copy(original);
    MsgAdapter target;
    if (assigned) target = original;
    MsgAdapter& a = assigned ? target : copy;
    a.setLogFile(log.get());  // a stream of the caller: the before-log counts stay
    a.printStatus();
    EXPECT_NE(log.text().find("INFO: (QN-10042): 1 error message was issued before the log file was opened."),
              std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("INFO: (QN-10043): 2 warning messages were issued before the log file was opened."),
              std::string::npos)
        << log.text();
    a.setLogFile(static_cast<FILE*>(nullptr));
  }
}

TEST(MsgAdapter, UnopenableLogWarnsOnTheConsole) {
  TmpStream out;
  MsgAdapter a;
  a.setOutFile(out.get());
  // The failed open turns into a counted warning on the out stream. Afterwards there is no log
  // stream, though the requested name is still reported.
  a.setLogFile("/nonexistent-dir/x/run.log");
  EXPECT_EQ(out.text(), "WARNING: (QN-10005): Log file is not present. Messages will be sent to stdout.\n");
  EXPECT_EQ(a.getWarningCount(), 1u);
  EXPECT_EQ(a.getLogStream(), nullptr);
  EXPECT_EQ(a.getLogFileName(), qnString("/nonexistent-dir/x/run.log"));
}

TEST(MsgAdapter, UnopenableOutAndErrFilesFallBackToTheConsole) {
  MsgAdapter a;
  TmpStream log;
  // The log is set first because the two fallback warnings are read from it.
  a.setLogFile(log.get());
  a.setOutFile(qnString("/nonexistent-dir/out.txt"));
  EXPECT_EQ(a.getOutStream(), stdout);
  a.setErrFile(qnString("/nonexistent-dir/err.txt"));
  EXPECT_EQ(a.getErrStream(), stderr);
  EXPECT_EQ(a.getWarningCount(), 2u);
  EXPECT_EQ(log.text(),
            "WARNING: (QN-10052): Out file is not present. Messages will be sent to stdout.\n"
            "WARNING: (QN-10051): Error file is not present. Messages will be sent to stdout.\n");
}

TEST(MsgAdapter, NamedFilesAreOwnedAndReplacedFilesClosed) {
  TmpDir dir;
  {
    MsgAdapter a(qnString(dir.file("first.log").c_str()));
    a.setOutFile(qnString(dir.file("out.txt").c_str()));
    a.print("one\n");
    // Replacing the owned streams closes (and so flushes) them.
    a.setLogFile(qnString(dir.file("second.log").c_str()));
    a.setOutFile(stdout);
    // Reading while the adapter still exists shows that replacement, not destruction, closed the
    // files.
    EXPECT_EQ(qnUtilTest::readFile(dir.file("first.log")), "one\n");
    EXPECT_EQ(qnUtilTest::readFile(dir.file("out.txt")), "one\n");
    a.log("two\n");
  }
  EXPECT_EQ(qnUtilTest::readFile(dir.file("second.log")), "two\n");
}

TEST(MsgAdapter, CallersStreamsStayOpen) {
  TmpStream log;
  {
    MsgAdapter a;
    a.setLogFile(log.get());
    a.log("in\n");
  }
  // Still open: writing after the adapter is gone works.
  EXPECT_GT(std::fputs("after\n", log.get()), 0);
  EXPECT_EQ(log.text(), "in\nafter\n");
}

TEST(MsgAdapter, CopiesShareOpenedFilesSafely) {
  TmpDir dir;
  std::string path = dir.file("shared.log");
  // Held by pointer so that the original can be destroyed while the copy lives on.
  auto original = std::make_unique<MsgAdapter>(qnString(path.c_str()));
  original->filterInfo(5);
  original->techConflictSeen = 1;
  original->printError("x\n");
  MsgAdapter copy(*original);
  EXPECT_EQ(copy.getErrorCount(), 1u);
  EXPECT_EQ(copy.techConflictSeen, 1);
  EXPECT_TRUE(copy.isInfoFiltered(5));
  copy.closeLogFile();  // the copy does not own it: nothing happens
  EXPECT_NE(copy.getLogStream(), nullptr);
  original.reset();
  // The original has closed its log; the copy still writes to a live stream.
  copy.log("from the copy\n");
  copy.setErrFile(static_cast<FILE*>(nullptr));
  // Dropping the log makes the copy let go of the file, whose text must be on disk before the read
  // below.
  copy.setLogFile(static_cast<FILE*>(nullptr));
  EXPECT_EQ(qnUtilTest::readFile(path), "ERROR: x\nfrom the copy\n");
}

TEST(MsgAdapter, AssignmentClosesOwnStreamsAndKeepsPackageId) {
  TmpDir dir;
  MsgAdapter source;
  source.incrCounts(1, 2, 3);
  source.filterWarning(9);
  source.techConflictSeen = 1;
  MsgAdapter target(qnString(dir.file("t.log").c_str()));
  target.setPackageId("QNLEFDEF");
  target.filterInfo(4);
  target.log("before\n");
  // Assignment closes the log the target opened, takes over the source's counts, null log stream
  // and conflict mark, and brings in its warning filter; the target's package id stays.
  target = source;
  EXPECT_EQ(qnUtilTest::readFile(dir.file("t.log")), "before\n");
  EXPECT_EQ(target.getLogStream(), nullptr);
  EXPECT_EQ(target.getErrorCount(), 2u);
  EXPECT_EQ(target.getPackageId(), qnString("QNLEFDEF"));
  EXPECT_TRUE(target.isWarningFiltered(9));
  EXPECT_TRUE(target.isInfoFiltered(4));  // the source has no info filter
  EXPECT_EQ(target.techConflictSeen, 1);
}

// The blank before a moved word stays at the end of the line, and the new line starts with as many
// blanks as the indent. At indent 30 the first line runs to "to be ", 40 characters, and
// "associated" would end at column 80, so it moves. Even a first word can move, as at indent 75.
// Double blanks inside a line survive, a trailing blank does not.
TEST(MsgAdapter, FoldString) {
  struct Row {
    const char* text;
    unsigned indent;
    std::string folded;
  } rows[] = {
      {"aa bb", 76, "aa \n" + std::string(76, ' ') + "bb"},
      {"a  b", 0, "a  b"},
      {"a b ", 0, "a b"},
      {"", 30, ""},
      {"word", 75, "\n" + std::string(75, ' ') + "word"},
      {"Prints this help message", 30, "Prints this help message"},
      {"Specifies a list of DM attributes to be associated with every library that this application creates", 30,
       "Specifies a list of DM attributes to be \n" + std::string(30, ' ') +
           "associated with every library that this \n" + std::string(30, ' ') + "application creates"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // The initial character shows that foldString appends to the result and does not clear it.
    qnString result(">");
    MsgAdapter::foldString(r.text, result, r.indent);
    EXPECT_EQ(std::string(result), ">" + r.folded);
  }
}
