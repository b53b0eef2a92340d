// The run loop: run log, guard, result lines, counting and the summary.
#include <gtest/gtest.h>

#include <new>
#include <regex>
#include <string>
#include <vector>

#include "qnKitTestSupport.h"
#include "qnPlugInError.h"

using namespace qnKitTest;
using Quillon_4::qnString;

namespace {

// One rule line of 80 stars without its newline; stars() and testHeader() add the line breaks.
const std::string kStars(80, '*');

// A run in a temporary directory that is also the reference directory, so
// no test changes the current directory.
struct RunFixture {
  // The member order matters: cwd is initialized from dir.path(), so dir has to come before it.
  // Destruction runs in reverse, so cwd ends before dir, and state goes last.
  KitState state;
  TmpDir dir;
  CwdGuard cwd{dir.path()};
  RunFixture() { qnUnitTest::referenceDir = dir.path().c_str(); }
  std::string log() const { return readFile(dir.file("run.log")); }
};

// Replaces the two ctime lines of a run log by "<date>".
std::string withoutDates(const std::string& log) {
  // Matches the ctime layout with its own newline, so "\tThu Mar 14 13:05:09 2019\n" becomes
  // "\t<date>\n". The day may start with a space, because ctime pads days below 10 that way.
  static const std::regex date("\t[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n");
  return std::regex_replace(log, date, "\t<date>\n");
}

std::string stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kStars + "\n";
  return s;
}

// Built from kStars during static initialization, so it has to stay below kStars in this file.
const std::string kBanner = stars(3) + "Beginning Testing\n\n\t<date>\n" + stars(3);

std::string testHeader(const std::string& name) {
  return "\n\n\n" + kStars + "\nRunning Test '" + name + "'\n" + kStars + "\n";
}

// The argument is all the text between "Ran " and " failures": "2 of 3 tests with 1" gives "Ran 2
// of 3 tests with 1 failures". The plural stays even for one failure.
std::string summary(const std::string& counts) {
  return "\n\n" + stars(3) + "End Testing\n\n\tRan " + counts + " failures\n\n\t<date>\n" + stars(3);
}

// A test that writes its output and may throw from its creation step.
std::function<int(ScriptedTest&)> writes(const char* text) {
  // The lambda keeps the pointer, not a copy, so the text must outlive the test; the callers pass
  // literals. Printing through "%s" keeps a percent sign in the text from being read as a format.
  // The 1 reports the step as successful.
  return [text](ScriptedTest& t) {
    t.getTestOutput().print("%s", text);
    return 1;
  };
}

}  // namespace

// Three tests are registered and two selected, so the summary has to tell the tests run from those
// known: "2 of 3". The third, "zzz", must leave no trace but that total.
TEST(RunLoop, TwoTestsGiveBannerBlocksAndSummary) {
  RunFixture f;
  f.dir.write("pass.ref", "hello\n");
  ScriptedTest pass("pass"), fail("throws"), extra("zzz");
  pass.onCreate = writes("hello\n");
  fail.onCreate = [](ScriptedTest&) -> int { throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "demo"); };
  // Selected in the reverse of name order; the expected text below has "pass" first, so the order
  // of selection must not show.
  qnUnitTest::selectedTests.append(&fail);
  qnUnitTest::selectedTests.append(&pass);
  Capture out;
  qnUnitTest::beginTesting("run.log");
  qnUnitTest::runSelected();
  qnUnitTest::endTesting();
  EXPECT_EQ(out.text(),
            "Running 'pass                                         ': Finished:  Passed\n"
            "Running 'throws                                       ': Caught an exception. The message is:\n"
            "\t\tInvalid argument: demo.\n"
            "Finished:\tFailed\n"
            "\n\tRan 2 of 3 tests with 1 failures\n");
  // The log holds the same messages as standard output, but indents them by a tab, puts an empty
  // line before each result and frames every test with a header. Only the two dates vary, and
  // withoutDates() evens them out.
  EXPECT_EQ(withoutDates(f.log()), kBanner + testHeader("pass") + "\n\tFinished:  Passed\n" + testHeader("throws") +
                                       "\tCaught an exception. The message is:\n\t\tInvalid argument: demo.\n" +
                                       "\n\tFinished:\tFailed\n" + summary("2 of 3 tests with 1"));
  EXPECT_EQ(qnUnitTest::results, 1u);
  EXPECT_EQ(qnUnitTest::logFile, nullptr);
}

// Each kind of exception has its own message, and none may stop the run: "b" must still start and
// pass after "a" has thrown.
TEST(RunLoop, EscapingExceptionsAreCaughtLoggedAndCounted) {
  struct Row {
    const char* what;
    std::function<void()> thrower;
    std::string logLines;
    std::string outLines;
  };
  const Row rows[] = {
      {"interface", [] { throw qnUtilTest::PlugInError(); },
       "\tCaught an exception. The message is:\n\t\tplug-in failed\n",
       "Caught an exception. The message is:\n\t\tplug-in failed\n"},
      {"platform", [] { throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "x"); },
       "\tCaught an exception. The message is:\n\t\tInvalid argument: x.\n",
       "Caught an exception. The message is:\n\t\tInvalid argument: x.\n"},
      {"memory", [] { throw std::bad_alloc(); }, "\tOut of memory exception.\n", "Out of memory exception.\n"},
      {"other", [] { throw 42; }, "\tCaught an unknown exception.\n", "Caught an unknown exception.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RunFixture f;
    // "b" writes nothing and its reference is empty, so it passes.
    f.dir.write("b.ref", "");
    ScriptedTest a("a"), b("b");
    // The thrower in every row throws, so the return is not reached; it gives the lambda the int
    // result that a step needs. Capturing row by reference is enough because "a" ends within the
    // same loop pass.
    a.onCreate = [&row](ScriptedTest&) {
      row.thrower();
      return 1;
    };
    // endTesting() is not called in this test, so neither expected text has a summary.
    Capture out;
    qnUnitTest::beginTesting("run.log");
    qnUnitTest::runAll();
    EXPECT_EQ(out.text(), "Running 'a                                            ': " + row.outLines +
                              "Finished:\tFailed\n"
                              "Running 'b                                            ': Finished:  Passed\n");
    EXPECT_EQ(withoutDates(f.log()), kBanner + testHeader("a") + row.logLines + "\n\tFinished:\tFailed\n" +
                                         testHeader("b") + "\n\tFinished:  Passed\n");
    EXPECT_EQ(qnUnitTest::results, 1u);
    // A failed test counts as run too: two started, one of them in results.
    EXPECT_EQ(qnUnitTest::numRunTests, 2u);
    EXPECT_FALSE(a.getTestOutput().isOpen());  // closed after the failure
  }
}

TEST(RunLoop, RethrowPassesTheExceptionOnWithoutResultLine) {
  RunFixture f;
  ScriptedTest a("a");
  a.onCreate = [](ScriptedTest&) -> int { throw std::bad_alloc(); };
  // With passThrow set, the message is still printed and logged, but then the exception leaves
  // runAll(). The steps after it are skipped: no "Finished" line, no count in results and no
  // closing of the output, which is why this test closes it itself at the end.
  qnUnitTest::passThrow = 1;
  Capture out;
  qnUnitTest::beginTesting("run.log");
  EXPECT_THROW(qnUnitTest::runAll(), std::bad_alloc);
  EXPECT_EQ(out.text(), "Running 'a                                            ': Out of memory exception.\n");
  EXPECT_EQ(withoutDates(f.log()), kBanner + testHeader("a") + "\tOut of memory exception.\n");
  EXPECT_TRUE(a.getTestOutput().isOpen());
  EXPECT_EQ(qnUnitTest::results, 0u);
  a.getTestOutput().closeOutFile();
}

TEST(RunLoop, TimedResultLinesShowTwoDecimalsForPassesOnly) {
  RunFixture f;
  f.dir.write("pass.ref", "");
  ScriptedTest pass("pass"), fail("zfail");
  // Output without a reference file makes the test fail by comparison rather than by an exception,
  // the case in which a time could have been printed.
  fail.onCreate = writes("no reference for this\n");
  qnUnitTest::timeTests = 1;
  Capture out;
  Capture err(2);
  qnUnitTest::beginTesting("run.log");
  qnUnitTest::runAll();
  qnUnitTest::endTesting();
  err.restore();
  // The times differ from run to run, so only their form is checked. regex_match has to cover the
  // whole text, which proves that the failed line carries no time; the searches in the log below
  // look for single lines.
  EXPECT_TRUE(std::regex_match(out.text(), std::regex("Running 'pass +': Finished:  Passed \\([0-9]+\\.[0-9]{2}s\\)\n"
                                                      "Running 'zfail +': Finished:\tFailed\n"
                                                      "\n\tRan 2 of 2 tests with 1 failures in [0-9]+\\.[0-9]{2}s\n")))
      << out.text();
  std::string log = f.log();
  EXPECT_TRUE(std::regex_search(log, std::regex("\n\tFinished:  Passed \\([0-9]+\\.[0-9]{2}s\\)\n")));
  EXPECT_NE(log.find("\tTest produced unexpected output in log file 'zfail.out'.\n\n\tFinished:\tFailed\n"),
            std::string::npos);
  EXPECT_TRUE(std::regex_search(log, std::regex("\tRan 2 of 2 tests with 1 failures in [0-9]+\\.[0-9]{2}s\n")));
  EXPECT_EQ(err.text(), "\tTest produced unexpected output in log file 'zfail.out'.\n");
}

TEST(RunLoop, EachSelectedNameRunsOnceInNameOrder) {
  RunFixture f;
  ScriptedTest b("b"), a("a"), twinA("a");
  // Four entries but two names: "b" is there three times. twinA shares the name "a" and is
  // registered but not selected, so a single line for "a" is expected.
  for (qnUnitTest* t : {&b, &a, &b, &b}) qnUnitTest::selectedTests.append(t);
  Capture out;
  qnUnitTest::beginTesting("run.log");
  qnUnitTest::runSelected();
  EXPECT_EQ(qnUnitTest::numRunTests, 2u);
  EXPECT_EQ(out.text(),
            "Running 'a                                            ': Finished:  Passed\n"
            "Running 'b                                            ': Finished:  Passed\n");
  // Every registered test runs under runAll, also two of one name.
  Capture more;
  qnUnitTest::runAll();
  more.text();
  // The counter goes on across runs: 2 from runSelected() plus 3 from runAll(), which takes a,
  // twinA and b.
  EXPECT_EQ(qnUnitTest::numRunTests, 5u);
  EXPECT_EQ(qnUnitTest::results, 0u);
}

TEST(RunLoop, AnUnknownNameIsLoggedAndCountedQuietly) {
  RunFixture f;
  ScriptedTest a("a", "grp");
  Capture out;
  qnUnitTest::beginTesting("run.log");
  // An unknown name adds to results and to the log but prints nothing on standard output. An
  // unknown group, tried below, leaves no mark in any of the three.
  qnUnitTest::run("nobody", nullptr);
  EXPECT_EQ(qnUnitTest::results, 1u);
  qnUnitTest::run("a", nullptr);
  EXPECT_EQ(qnUnitTest::results, 1u);
  qnUnitTest::runGroup("no such group");
  EXPECT_EQ(out.text(), "Running 'a                                            ': Finished:  Passed\n");
  EXPECT_EQ(withoutDates(f.log()),
            kBanner + "\nNo registered unit test with name: 'nobody'\n" + testHeader("a") + "\n\tFinished:  Passed\n");
  Capture more;
  qnUnitTest::runGroup("grp");
  more.text();
  // Both starts are of "a", once by its name and once through its group.
  EXPECT_EQ(qnUnitTest::numRunTests, 2u);  // an unknown name starts nothing
}

// The create step returns 0, a failure, yet the steps after it and postTest() must still be
// called, and the failure must survive their successes as the result of run().
TEST(RunLoop, StepsAndEveryHookRunAlsoAfterAFailure) {
  class Hooked : public qnUnitTest {
   public:
    Hooked() : qnUnitTest("hooked") {}
    std::vector<std::string> calls;
    // Notes the call and hands back the given result, so each override states its outcome in one
    // line.
    int record(const char* hook, int result) {
      calls.push_back(hook);
      return result;
    }
    int testAppDefs() override { return record("appDefs", 1); }
    int testCreate() override { return record("create", 0); }
    int testIterate() override { return record("iterate", 1); }
    int testDefragment() override { return record("defragment", 1); }
    int testBind() override { return record("bind", 1); }
    int testEdit() override { return record("edit", 1); }
    int testEmpty() override { return record("empty", 1); }
    int testNames() override { return record("names", 1); }
    int preTest() override {
      calls.push_back("pre");
      return qnUnitTest::preTest();
    }
    // Looks at the output before and after the base method, which shows that the base postTest()
    // is what closes it.
    int postTest() override {
      calls.push_back(testOutput.isOpen() ? "post, output open" : "post, output closed");
      int r = qnUnitTest::postTest();
      calls.push_back(testOutput.isOpen() ? "output open" : "output closed");
      return r;
    }
  };
  RunFixture f;
  Hooked t;
  // A leftover count, as from an earlier test; run() has to set it back to 0 and make this test
  // the current one.
  qnUnitTest::s_policyViolationObserver.numExceptions = 3;
  Capture out;
  qnUnitTest::beginTesting("run.log");
  qnTestOptions options("options");
  EXPECT_EQ(t.run(&options), 0);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"pre", "appDefs", "create", "iterate", "defragment", "bind", "edit",
                                               "empty", "names", "post, output open", "output closed"}));
  EXPECT_EQ(qnUnitTest::s_policyViolationObserver.currentTest, &t);
  EXPECT_EQ(qnUnitTest::s_policyViolationObserver.numExceptions, 0u);
  EXPECT_EQ(qnUnitTest::results, 0u);  // run(options) counts nothing
  EXPECT_EQ(t.getPassed(), 0);
}

TEST(RunLoop, AnOldOutputIsRemovedBeforeTheTestRuns) {
  // A test that opens no output of its own.
  struct Quiet : ScriptedTest {
    using ScriptedTest::ScriptedTest;
    // Leaves out the base preTest(), so nothing in this test creates quiet.out; if the file is
    // gone afterwards, the run removed it.
    int preTest() override { return 1; }
  };
  RunFixture f;
  Quiet quiet("quiet");
  f.dir.write("quiet.out", "stale\n");
  Capture out;
  qnUnitTest::beginTesting("run.log");
  EXPECT_EQ(quiet.run(nullptr), 1);  // no output and no reference: a pass
  EXPECT_FALSE(Quillon_4::qnFSComponent::exists(f.dir.file("quiet.out").c_str()));
}

TEST(RunLoop, ARunLogThatCannotBeOpenedThrows181) {
  RunFixture f;
  try {
    qnUnitTest::beginTesting("missing/dir/run.log");
    // FAIL() records the failure and returns from the test, so the handler below sees only what
    // beginTesting() throws.
    FAIL() << "no exception";
  } catch (const Quillon_4::qnError& e) {
    EXPECT_EQ(e.getMsgId(), 181u);
    EXPECT_EQ(std::string(e.getMsg()),
              "Unable to open the file missing/dir/run.log in mode 'w': No such file or directory.");
  }
  // The failed opening must leave no log behind, and logPrint() has to accept that state; the call
  // below passes by returning.
  EXPECT_EQ(qnUnitTest::logFile, nullptr);
  qnUnitTest::logPrint("nothing happens without a log %d\n", 1);
}

TEST(RunLoop, OutputFileHelpersAndCalendarTimes) {
  RunFixture f;
  ScriptedTest t("helper");
  t.openOutputFile();
  ASSERT_TRUE(t.getTestOutput().isOpen());
  t.getTestOutput().print("x");
  // The output is still open, so the text has to be flushed before it can be read back through the
  // file's name.
  t.flushOutputFile();
  EXPECT_EQ(readFile(f.dir.file("helper.out")), "x");
  EXPECT_EQ(t.closeOutputFile(), 0);
  EXPECT_FALSE(t.getTestOutput().isOpen());
  // Closing an output that is already closed is no error and gives 0 again.
  EXPECT_EQ(t.closeOutputFile(), 0);

  std::tm expected{};
  // std::tm counts years from 1900 and months from 0, so March 2019 is 119 and 2, while
  // getTimeVal() takes the plain 3 and 2019.
  expected.tm_year = 2019 - 1900;
  expected.tm_mon = 2;
  expected.tm_mday = 14;
  expected.tm_hour = 13;
  expected.tm_min = 5;
  expected.tm_sec = 9;
  // Lets mktime work out whether daylight saving time applies on that date; a fixed 0 would put
  // the expected value an hour off in zones where it does.
  expected.tm_isdst = -1;
  EXPECT_EQ(qnUnitTest::getTimeVal(3, 14, 2019, 13, 5, 9), std::mktime(&expected));
  EXPECT_EQ(qnUnitTest::getTimeVal(1, 1, 2000, 0, 0, 1) - qnUnitTest::getTimeVal(1, 1, 2000, 0, 0, 0), 1);
}
