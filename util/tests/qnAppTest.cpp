/*
 * Tests the application shell in two ways. The AppDemo tests start the demo program as a child
 * process in a temporary directory and compare its exit status, both output streams and its log
 * file. The App tests run application objects inside the test process, with their streams
 * redirected to temporary files, and use death tests where init is expected to end the process.
 * Expected texts are mostly exact, so a changed message or column width shows up here.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "qnDesign.h"
#include "qnUtil.h"
#include "qnUtilTestSupport.h"

using qnUtilTest::TmpDir;
using Quillon_4::qnString;

namespace {

// Result of one run; status is -1 if the child did not exit normally, for example when a signal
// ended it.
struct DemoRun {
  int status;
  std::string out, err;
};

// Runs the demo program in dir with the given words (fork and exec, no shell).
DemoRun runDemo(const TmpDir& dir, std::vector<std::string> words, const char* program = QN_UTIL_DEMO) {
  // The names are fixed, so a second run in the same directory overwrites the first; the texts are
  // therefore read into the result before returning.
  std::string outPath = dir.file("stdout.txt"), errPath = dir.file("stderr.txt");
  std::vector<std::string> all{program};
  all.insert(all.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers refer to the strings in all, which must not change from here until the exec.
  for (auto& w : all) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  // The child leaves through _exit, not exit, so that it neither runs the exit handlers of the
  // test program nor flushes its copied output buffers a second time.
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execv(program, argv.data());
    // Reached only if execv failed; 127 is also the shell's status for a command that was not
    // found.
    _exit(127);
  }
  int status = 0;
  // Waiting comes before the files are read, otherwise their contents could be incomplete.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, qnUtilTest::readFile(outPath), qnUtilTest::readFile(errPath)};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kStars(77, '*');
// Aligned layout: the 10 letters of the name are padded to 18 and followed by two spaces, which
// makes 10 spaces before the version.
const std::string kHeader = kStars + "\nTool:\t\tqnUtilDemo          22.50.095\n" + kStars + "\n";

}  // namespace

TEST(AppDemo, HelpVersionAndQuietEnds) {
  TmpDir dir;
  DemoRun help = runDemo(dir, {"-help"});
  EXPECT_EQ(help.status, 0);
  // A find result of 0 means that the output begins with this text; what follows is left open.
  // Here the tool line has the tab layout, not the aligned one.
  EXPECT_EQ(help.out.find(kStars + "\nTool:\tqnUtilDemo\t22.50.095\n" + kStars +
                          "\nUsage:\tDemonstrates the application "
                          "shell\n\nSyntax:\tqnUtilDemo\n"),
            0u);
  EXPECT_TRUE(has(help.out, "  [-errors n]                 Errors to report\n"));
  EXPECT_FALSE(has(help.out, "Finished:"));
  EXPECT_EQ(help.err, "");

  DemoRun version = runDemo(dir, {"-version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Tool:\tqnUtilDemo\t22.50.095\n");

  DemoRun v = runDemo(dir, {"-v"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.find("Tool:\t\tqnUtilDemo          22.50.095\n"), 0u);
  // The tool must not be listed again as a library. The text fits both layouts, since they start
  // alike.
  EXPECT_FALSE(has(v.out, "Library:\tqnUtilDemo"));
}

// A bad option still gives the full frame: header and closing statistics on standard output, the
// error on standard error, and the log holding header and error.
TEST(AppDemo, UnknownOptionGivesHeaderErrorAndTrailer) {
  TmpDir dir;
  DemoRun r = runDemo(dir, {"-x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR: (QN-10001): Invalid command line option: x.\n");
  EXPECT_EQ(r.out.find(kHeader), 0u);
  EXPECT_TRUE(has(r.out, "Finished:\tqnUtilDemo\nTime elapsed:\t"));
  EXPECT_TRUE(has(r.out, "\nCPU Time:\t"));
  EXPECT_TRUE(has(r.out, "\nSystem Time:\t"));
  EXPECT_TRUE(has(r.out, "\nPeak VM:\t"));
  EXPECT_TRUE(has(r.out, "Messages:\t1 error, 0 warnings\n"));
  // The log, named after the program, holds the same lines and the error.
  std::string log = qnUtilTest::readFile(dir.file("qnUtilDemo.log"));
  EXPECT_EQ(log.find(kHeader), 0u);
  EXPECT_TRUE(has(log, "ERROR: (QN-10001): Invalid command line option: x.\n"));
}

TEST(AppDemo, ExitStatus) {
  TmpDir dir;
  // One command line with its expected result. An empty err means that standard error is not
  // compared, not that it must be empty: the row with -status 7 also asks for two errors. Without
  // -status, two errors give status 2.
  struct Row {
    std::vector<std::string> words;
    int status;
    std::string err;
  } rows[] = {
      {{"-errors", "2"},
       2,
       "ERROR: (QN-10031): Processing file: demo.lef\nERROR: (QN-10031): Processing file: demo.lef\n"},
      {{}, 0, ""},
      {{"-errors", "2", "-status", "7"}, 7, ""},
      {{"-fail"}, 1, ""},
      {{"-throw", "memory"}, 1, "ERROR: (QN-10015): Out of Memory.\n"},
      {{"-throw", "platform"}, 1, "ERROR: (QN-101): Invalid argument: demo.\n"},
      {{"-throw", "other"}, 1, "ERROR: Unknown exception thrown\n"},
      {{"-throw", "interface"}, 1, "ERROR: (QN-77): plug-in failed\n"},
      {{"-throw", "compat"},
       1,
       "ERROR: (QN-10041): An incompatible Quillon database, L/tech, was encountered.\nThe error reported by "
       "Quillon "
       "is: The file /l/tech.db has format version 9; this platform reads versions up to 1..\nThe new "
       "Quillon features "
       "used in that database which are incompatible with this version of qnUtilDemo include:\nInstalling "
       "the latest "
       "Quillon kits will resolve this error but may not resolve any flow issues.\n"},
      {{"-noInfo", "5 x"},
       1,
       "ERROR: (QN-10037): The value for option -noInfo \"5 x\" is not valid. This option expects a quoted, "
       "space "
       "separated list of numbers. The numbers must be the numerical portion of the message IDs to suppress. "
       "None of "
       "the numbers may be zero.\n"},
  };
  for (const Row& r : rows) {
    // Names the row in a failure message. The empty case is split off because words[0] needs at
    // least one word.
    SCOPED_TRACE(r.words.empty() ? "" : r.words[0] + " " + r.words.back());
    DemoRun run = runDemo(dir, r.words);
    EXPECT_EQ(run.status, r.status);
    if (!r.err.empty()) {
      EXPECT_EQ(run.err, r.err);
    }
    EXPECT_TRUE(has(run.out, "Finished:\tqnUtilDemo\n"));
  }
}

TEST(AppDemo, RunLinesFiltersAndLogFile) {
  TmpDir dir;
  DemoRun r = runDemo(dir, {"-logFile", "my.log", "-errors", "1"});
  EXPECT_EQ(r.status, 1);
  std::string log = qnUtilTest::readFile(dir.file("my.log"));
  EXPECT_TRUE(has(log, kHeader + "Running: qnUtilDemo -logFile my.log -errors 1\nStarted: "));
  EXPECT_TRUE(has(log, "INFO: (QN-10031): Processing file: info.lef\n"));
  // With -logFile given, the default log must not exist, so access has to fail.
  EXPECT_NE(access(dir.file("qnUtilDemo.log").c_str(), F_OK), 0);

  // The list of message numbers is one word with a space inside. It includes 10031, the number of
  // the info.lef line, which then disappears from the output.
  DemoRun filtered = runDemo(dir, {"-noInfo", "10031 7"});
  EXPECT_EQ(filtered.status, 0);
  EXPECT_FALSE(has(filtered.out, "info.lef"));
}

// A lone "-" as the value of -throw silences standard output completely, while errors and the log
// go on as usual. Status 1 comes from the one requested error.
TEST(AppDemo, StandardStreamMarkerTurnsOutputOff) {
  TmpDir dir;
  DemoRun r = runDemo(dir, {"-throw", "-", "-errors", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ERROR: (QN-10031): Processing file: demo.lef\n");
  std::string log = qnUtilTest::readFile(dir.file("qnUtilDemo.log"));
  EXPECT_EQ(log.find(kHeader), 0u);
  EXPECT_TRUE(has(log, "Messages:\t1 error, 0 warnings\n"));
}

TEST(AppDemo, MissingValue) {
  TmpDir dir;
  DemoRun r = runDemo(dir, {"-errors"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR: (QN-10003): The -errors option requires a integer argument.\n");
}

namespace {

// An in-process application whose streams are temporary files.
template <class T>
class TestApp : public qnUtil::App<T> {
 public:
  TestApp() : qnUtil::App<T>("Test application") {
    // The base class depends on T, so its member is found only through this->. The streams already
    // exist here, as members are constructed before the constructor body runs.
    this->msgAdapter.setOutFile(out.get());
    this->msgAdapter.setErrFile(err.get());
  }
  int validateArgs() override { return 1; }
  // Counts the calls, so a test can tell whether main got as far as run.
  void run() override { ++runs; }
  qnUtilTest::TmpStream out, err;
  int runs = 0;
};

struct FailingStart : TestApp<qnUtil::CommonOptions> {
  void initQN() override { throw qnUtil::Exception(10015); }
};
struct UnknownFailure : TestApp<qnUtil::CommonOptions> {
  // An int matches no handler for an exception class, so this reaches the branch for unknown
  // exceptions.
  void initQN() override { throw 3; }
};

}  // namespace

TEST(App, RequiredOptionMissingIsReportedOnce) {
  TmpDir dir;
  TestApp<qnUtil::WriterOptions> app;
  std::string log = dir.file("w.log");
  qnUtilTest::Argv a{"writer", "-lib", "L", "-logFile", log};
  // The path and library options are incomplete, so main must stop before run. Comparing the whole
  // error text proves that the message comes once.
  EXPECT_EQ(app.main(a.argc(), a.argv()), 1u);
  EXPECT_EQ(app.runs, 0);
  EXPECT_EQ(app.err.text(),
            "ERROR: (QN-10030): One or more required options are missing. Use -help to obtain a description of the "
            "required arguments.\n");
  EXPECT_FALSE(has(app.out.text(), "Finished:"));
}

TEST(App, ReaderKeepsStandardOutput) {
  TmpDir dir;
  TestApp<qnUtil::ReaderOptions> app;
  std::string log = dir.file("r.log");
  qnUtilTest::Argv a{"reader", "-lib", "L", "-libPath", "-", "-logFile", log};
  EXPECT_EQ(app.main(a.argc(), a.argv()), 0u);
  EXPECT_EQ(app.runs, 1);
  // Here "-" is the value of -libPath, and the output stream must stay in place, unlike in the
  // demo run with -throw.
  EXPECT_EQ(app.getMsgAdapter().getOutStream(), app.out.get());
  // The line does not repeat the given order: -logFile was passed last but is printed first.
  EXPECT_TRUE(has(app.out.text(), "Running: reader -logFile " + log + " -lib L -libPath -\n"));
}

TEST(App, StartFailuresEndTheProcess) {
  // The statement runs in a child process, because init ends it. Errors go to the real stderr, the
  // stream that the death test matches; the text is a regular expression, hence the escaped
  // brackets.
  EXPECT_EXIT(
      {
        FailingStart app;
        app.getMsgAdapter().setErrFile(stderr);
        app.init();
      },
      testing::ExitedWithCode(1), "ERROR: \\(QN-10015\\): Out of Memory.");
  EXPECT_EXIT(
      {
        UnknownFailure app;
        app.getMsgAdapter().setErrFile(stderr);
        app.init();
      },
      testing::ExitedWithCode(1), "ERROR: Unknown exception thrown from App<O>::init\\(\\) function");
}

TEST(App, PlatformStarts) {
  TestApp<qnUtil::CommonOptions> app;
  app.init();
  EXPECT_TRUE(Quillon_4::qnDesignIsInitialised());
  // Starting at 0 makes the checks fail if the call leaves the values unset.
  int a = 0, b = 0;
  Quillon_4::qnDesignGetInitArgs(a, b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 520);
  EXPECT_EQ(Quillon_4::qnGetAppKitVersion(), qnString("22.50.095"));
}

TEST(App, LibDefLoadWarnings) {
  TestApp<qnUtil::CommonOptions> app;
  // Pairs a warning type with the message number of the exception it must raise. Type 4 is not in
  // the table.
  struct Row {
    unsigned type;
    unsigned id;
  } thrown[] = {{1, 10021}, {2, 10024}, {3, 10023}, {5, 10020}, {6, 10022}, {7, 10047}, {8, 10048}, {9, 10049}};
  for (const Row& r : thrown) {
    try {
      app.libDefLoadWarning("/d/lib.defs", "bad line", r.type);
      // Reached only if nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << r.type;
    } catch (const qnUtil::Exception& e) {
      EXPECT_EQ(e.getMsgId(), r.id) << r.type;
      EXPECT_EQ(std::string(e.getMsg())
                    .find("While loading the library definitions file \"/d/lib.defs\", Quillon "
                          "generated the message, \"bad line\"."),
                0u);
    }
  }
  // These two types do not throw: they return 1 and print a warning to the output stream, not the
  // error stream.
  EXPECT_EQ(app.onLoadWarnings(nullptr, "Unknown statement", Quillon_4::qncUnknownStatementLibDefListWarningType), 1);
  EXPECT_EQ(app.libDefLoadWarning("/d/lib.defs", "loop", Quillon_4::qncRecursiveIncludeLibDefListWarningType), 1);
  EXPECT_EQ(app.out.text(),
            "WARNING: (QN-10018): Unknown statement.\n"
            "WARNING: (QN-10019): While loading the library definitions file \"/d/lib.defs\", Quillon "
            "generated the "
            "message, \"loop\". The recursion was ignored.\n");
}

TEST(App, StatusAndMemoryFigures) {
  TestApp<qnUtil::CommonOptions> app;
  EXPECT_EQ(app.getExitStatus(), 0u);
  // Both overloads count: two errors give status 2, until setExitStatus replaces the count.
  app.error("plain");
  app.error(qnString("again"));
  EXPECT_EQ(app.getExitStatus(), 2u);
  EXPECT_EQ(app.err.text(), "ERROR: plain\nERROR: again\n");
  app.setExitStatus(0);
  EXPECT_EQ(app.getExitStatus(), 0u);
  EXPECT_GT(qnUtil::AppBase::getProcVmSize(), 0u);
  EXPECT_GE(qnUtil::AppBase::getProcVmPeak(), qnUtil::AppBase::getProcVmSize());
  // The constant includes the line feed after its 77 stars.
  EXPECT_EQ(qnUtil::AppBase::_stars, qnString((std::string(77, '*') + "\n").c_str()));
}
