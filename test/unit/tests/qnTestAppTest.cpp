// The test options, the environment paths and the driver, the latter by
// running the demo program in a scratch test root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "qnKitTestSupport.h"

using namespace qnKitTest;
using Quillon_4::qnString;
namespace fs = std::filesystem;

namespace {

// Carries over the three results of ChildResult, so a status of -1 here also means that the demo
// was ended by a signal.
struct DemoRun {
  int status;
  std::string out, err;
};

struct DemoCall {
  std::vector<std::string> args;
  std::optional<std::string> libPath;  // LD_LIBRARY_PATH; absent: unset
  // Only the name the program sees as argv[0]; runDemo executes QN_UNIT_DEMO whatever is given
  // here, so a row can make the demo believe it was started as ferrule.bin.
  std::string argv0 = QN_UNIT_DEMO;
};

// Goes through runProgram, which forks, changes to dir and calls execv. A status of 126 therefore
// means that dir could not be entered, and 127 that the demo could not be started.
DemoRun runDemo(const std::string& dir, const DemoCall& call) {
  ChildResult r = runProgram(QN_UNIT_DEMO, dir, call.args, call.libPath, call.argv0);
  return {r.status, r.out, r.err};
}

// Must stay above kHeader, which is built from it during the same start-up initialization. The
// console frame has 77 stars; the run log uses rows of 80, built separately where they are needed.
const std::string kStars(77, '*');
const std::string kHeader = kStars + "\nTool:\t\tqnUnitTestDemo      22.50.095\n" + kStars + "\n";
const std::string kPass = "Running 'demoMatch                                    ': Finished:  Passed\n";
// An exception takes the place of the result on the test's own line, and the Finished line follows
// the message. The rethrow test cannot use this text, since its output stops after the message.
const std::string kFail =
    "Running 'demoThrow                                    ': Caught an exception. The message is:\n"
    "\t\tInvalid argument: demo.\n"
    "Finished:\tFailed\n";

// A scratch test root: the run directory and the demo's data directory
// with the reference of the passing test.
struct TestRoot {
  TmpDir dir;
  TestRoot() {
    // testDir is the default value of -dir, so runs without that option need this directory in the
    // scratch root.
    fs::create_directories(dir.file("testDir"));
    fs::create_directories(dir.file("demo/testDir"));
    dir.write("demo/testDir/demoMatch.ref", "demo output\n");
  }
  // The empty second member leaves libPath without a value, so LD_LIBRARY_PATH is unset in the
  // child. No plug-in is expected to load then, and the output can be compared with kHeader from
  // its first character.
  DemoRun run(std::vector<std::string> args) const { return runDemo(dir.path(), DemoCall{std::move(args), {}}); }
};

// Makes two run logs comparable by replacing each time stamp. The pattern takes in the leading tab
// and the closing newline, so a stamp is replaced where it ends a line after a tab; the class [
// 0-9] accepts a day of the month padded with a space.
std::string withoutDates(const std::string& log) {
  static const std::regex date("\t[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n");
  return std::regex_replace(log, date, "\t<date>\n");
}

// Every copy ends in a newline, so lines(stars80, 3) is three complete rows and the next text
// starts on a line of its own. With n of 0 the result is empty.
std::string lines(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

}  // namespace

// Checks names, types and help texts in order. The same common options are built separately, and
// their count says where the kit's own options begin, so an added common option does not disturb
// the table.
TEST(TestOptions, ThirteenOptionsAfterTheCommonOnes) {
  struct Row {
    const char* name;
    int type;  // 0 switch, 1 string, 4 list
    const char* usage;
    const char* description;
  };
  const Row rows[] = {
      {"rethrow", 0, "[-rethrow]", "Specifies that exceptions should be passed to the program for debugging"},
      {"dir", 1, "[-dir <directory-path>]", "Specifies the test working directory"},
      {"refDir", 1, "[-refDir <directory-path>]", "Specifies the location of the reference files"},
      {"copyRefs", 0, "[-copyRefs]", "Copy of test reference/data files to working directory"},
      {"test", 4, "[-test <name(s) of specific test(s) to be exercised>]",
       "Specifies the name(s) of the test(s) to exercise (multiple names should be enclosed in double quotes and "
       "separated by space)"},
      {"startAfter", 1, "[-startAfter <testName>]",
       "Applies all the inclusion/exclusion options, then skips all the tests up to and including testName, and "
       "starts running the test right after the given testName (the tests order is the usual alphanumerical sorting "
       "order the tests would have been run in if this option had not been used)."},
      {"stopAfter", 1, "[-stopAfter <testName>]",
       "Applies all the inclusion/exclusion options, then exclude all the tests that would have been run after "
       "running the given testName (the tests order is the usual alphanumerical sorting order the tests would have "
       "been run in if this option had not been used)."},
      {"testGroup", 4, "[-testGroup <name(s) of test(s) to be exercised>]",
       "Specifies the name(s) of the test-group(s) to exercise (multiple names should be enclosed in double quotes "
       "and separated by space)"},
      {"exclude", 4, "[-exclude <name(s) of specific test(s) to be excluded from this exercise>]",
       "Specifies the name(s) of the test(s) to be excluded from the exercise (multiple names should be enclosed in "
       "double quotes and separated by space)"},
      {"excludeGroup", 4, "[-excludeGroup <name(s) of test(s) to be excluded from this exercise>]",
       "Specifies the name(s) of the test-group(s) to be excluded from the exercise (multiple names should be "
       "enclosed in double quotes and separated by space)"},
      {"printGroups", 0, "[-printGroups]", "Sorts and prints the selected group names on separate lines and exits"},
      {"printTests", 0, "[-printTests]", "Sorts and prints the selected test names on separate lines and exits"},
      {"timeTests", 0, "[-timeTests]", "Prints the elapsed CPU time for each unit test and for the entire test run"},
  };
  qnTestOptions options("description");
  qnUtil::CommonOptions common("description");
  const auto& args = options.getArgs();
  unsigned first = common.getArgs().getNumElements();
  // A fatal check, because the loop below indexes args from first to first + 12 and must not run
  // on a shorter array.
  ASSERT_EQ(args.getNumElements(), first + 13);
  for (unsigned i = 0; i < 13; ++i) {
    const qnUtil::BaseArg* arg = args[first + i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(std::string(arg->getName()), rows[i].name);
    EXPECT_EQ(arg->getType(), rows[i].type);
    EXPECT_EQ(std::string(arg->getUsage()), rows[i].usage);
    EXPECT_EQ(std::string(arg->getDescription()), rows[i].description);
    EXPECT_FALSE(arg->isRequired());
  }
  // TestRoot and the in-process test below create a directory of this name; a changed default has
  // to be followed there.
  EXPECT_EQ(std::string(options.dirArg->getValue()), "testDir");
  EXPECT_EQ(std::string(options.getDescription()), "description");
}

// Separates two views of the library path: libPathEnvVar keeps the value from start-up, while
// getEnvLibPath reads the environment at the time of the call. The second half checks the search
// through a colon-separated list.
TEST(TestEnv, PathsAreCapturedAtStartUp) {
  const char* now = std::getenv("LD_LIBRARY_PATH");
  EXPECT_EQ(qnEnv::libPathEnvVar, now ? now : "");
  const char* path = std::getenv("PATH");
  EXPECT_EQ(qnEnv::exePathEnvVar, path ? path : "");
  EXPECT_EQ(qnEnv::pathSep, ':');
  EXPECT_EQ(qnEnv::dirSep, '/');
  // A copy, so that the comparison after setenv shows that changing the environment leaves the
  // captured value alone.
  std::string saved = qnEnv::libPathEnvVar;
  setenv("LD_LIBRARY_PATH", "/elsewhere", 1);
  EXPECT_STREQ(qnEnv::getEnvLibPath(), "/elsewhere");
  EXPECT_EQ(qnEnv::libPathEnvVar, saved);
  // An unset variable has to come back as an empty string, not as a null pointer.
  unsetenv("LD_LIBRARY_PATH");
  EXPECT_STREQ(qnEnv::getEnvLibPath(), "");
  if (now) setenv("LD_LIBRARY_PATH", now, 1);
  EXPECT_TRUE(qnEnv::isInExePath("sh"));

  // Directory a never holds lib.so, only a directory with a file-like name, while b holds the real
  // file. Listing them in both orders shows that the search goes on past an entry without a match.
  TmpDir a, b;
  b.write("lib.so", "");
  fs::create_directories(a.file("dirNotFile.so"));
  struct Row {
    const char* file;
    std::string list;
    std::string found;  // empty: not found
  };
  const Row rows[] = {
      {"lib.so", a.path() + ":" + b.path(), b.file("lib.so")},
      {"lib.so", b.path() + ":" + a.path(), b.file("lib.so")},
      {"lib.so", a.path(), ""},
      {"lib.so", "", ""},  // one empty entry: the root directory
      {"tmp", "", ""},     // a directory there is not a file
      {"dirNotFile.so", a.path(), ""},
      {"lib.so", ":" + b.path(), b.file("lib.so")},
      {"lib.so", a.path() + "::" + b.path() + ":", b.file("lib.so")},
      {"lib.so", "relative/none", ""},
  };
  for (const Row& row : rows) {
    // Starts empty for each row, so the second check also proves that a failed search leaves the
    // output string untouched or empty.
    std::string found;
    EXPECT_EQ(qnEnv::findInPath(row.file, row.list, found), !row.found.empty()) << row.list;
    EXPECT_EQ(found, row.found) << row.list;
    EXPECT_EQ(qnEnv::isInPath(row.file, row.list), !row.found.empty()) << row.list;
  }
}

// The cut applies to the last path component: "./a.b.c" gives "a", while the dot in "dir.d/prog"
// belongs to a directory and removes nothing. A path ending in a slash gives an empty name.
TEST(TestDriver, ProgramNameIsCutBeforeItsFirstDot) {
  struct Row {
    const char* argv0;
    const char* name;
  };
  for (const Row& row : {Row{"/opt/tools/ferrule.bin", "ferrule"}, Row{"ferrule", "ferrule"}, Row{"./a.b.c", "a"},
                         Row{"/x/", ""}, Row{"", ""}, Row{"dir.d/prog", "prog"}})
    EXPECT_EQ(std::string(qnTestDriver::programName(row.argv0)), row.name) << row.argv0;
}

// One of the two tests fails by throwing, and the status equals the number of failures, here 1.
// The same run is checked on the console and in the log, which have different layouts.
TEST(TestDriver, DemoRunOfTwoTests) {
  TestRoot root;
  DemoRun r = root.run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kHeader + kPass + kFail + "\n\tRan 2 of 2 tests with 1 failures\n");
  EXPECT_EQ(r.err, "");
  const std::string stars80(80, '*');
  // The %s is a mark for the regex replacement in the next line, not a printf format. The name
  // serves as the replacement text there, so a name with a dollar sign would be read as a group
  // reference.
  std::string block = "\n\n\n" + stars80 + "\nRunning Test '%s'\n" + stars80 + "\n";
  auto header = [&](const std::string& name) { return std::regex_replace(block, std::regex("%s"), name); };
  EXPECT_EQ(withoutDates(readFile(root.dir.file("qnUnitTestDemo.log"))),
            lines(stars80, 3) + "Beginning Testing\n\n\t<date>\n" + lines(stars80, 3) + header("demoMatch") +
                "\n\tFinished:  Passed\n" + header("demoThrow") +
                "\tCaught an exception. The message is:\n\t\tInvalid argument: demo.\n\n\tFinished:\tFailed\n" +
                "\n\n" + lines(stars80, 3) + "End Testing\n\n\tRan 2 of 2 tests with 1 failures\n\n\t<date>\n" +
                lines(stars80, 3));
  // Each test ran in its data directory, next to its reference.
  EXPECT_EQ(readFile(root.dir.file("demo/testDir/demoMatch.out")), "demo output\n");

  // Selecting one test changes the number run but not the total, hence "1 of 2". With demoThrow
  // left out, nothing fails and the status is 0.
  DemoRun one = root.run({"-test", "demoMatch"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, kHeader + kPass + "\n\tRan 1 of 2 tests with 0 failures\n");
}

TEST(TestDriver, ListingsRunNothing) {
  struct Row {
    std::vector<std::string> args;
    std::string listed;
  };
  // The listings treat their filters differently. Group names are listed once and unknown ones
  // dropped, so "other nosuch other" gives one line, while a test named twice is listed twice. A
  // selection that matches nothing lists all the tests, and a group selected by name stays listed
  // even when it is also excluded.
  const Row rows[] = {
      {{"-printGroups"}, "demo\nother\n"},
      {{"-printGroups", "-test", "demoThrow"}, "demo\nother\n"},
      {{"-printGroups", "-testGroup", "other nosuch other"}, "other\n"},
      {{"-printGroups", "-testGroup", "other", "-excludeGroup", "other"}, "other\n"},
      {{"-printGroups", "-excludeGroup", "other"}, "demo\n"},
      {{"-printTests"}, "demoMatch\ndemoThrow\n"},
      {{"-printTests", "-test", "nothing"}, "demoMatch\ndemoThrow\n"},
      {{"-printTests", "-test", "demoMatch demoMatch"}, "demoMatch\ndemoMatch\n"},
      {{"-printTests", "-exclude", "demoMatch"}, "demoThrow\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    // A new root for each row, so the checks for absent files below speak of this run alone.
    TestRoot root;
    DemoRun r = root.run(row.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kHeader + row.listed);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(root.dir.file("qnUnitTestDemo.log")));
    EXPECT_FALSE(fs::exists(root.dir.file("demo/testDir/demoMatch.out")));
  }
}

// Each row must end with status 1 before any test starts. The error column holds just the
// beginning of the expected text, so the variable rest of a message need not be spelled out.
TEST(TestDriver, RefusedCommandLinesEndWithStatusOne) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
    bool header;  // printed before the error
  };
  const Row rows[] = {
      {{"-copyRefs"},
       "ERROR: (QN-10025): When the -copyRefs option is used, the -dir option must be specified.\n",
       false},
      {{"-refDir", "demo"},
       "ERROR: (QN-10025): When the -refDir option is used, the -dir option must be specified.\n",
       false},
      {{"-bogus"}, "ERROR: (QN-10001): Invalid command line option: bogus.\n", true},
      {{"-noInfo", "x"}, "ERROR: (QN-10037): ", false},
      // The message filters are set before the combination is checked, and
      // the combination before any listing.
      {{"-copyRefs", "-noInfo", "x"}, "ERROR: (QN-10037): ", false},
      {{"-printGroups", "-copyRefs"}, "ERROR: (QN-10025): When the -copyRefs", false},
      {{"-help"}, "ERROR: (QN-10040): The -help argument was used.\n", false},
      {{"-v"}, "ERROR: (QN-10039): The -v argument was used.\n", false},
      {{"-version"}, "ERROR: (QN-10039): The -version argument was used.\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0]);
    TestRoot root;
    DemoRun r = root.run(row.args);
    EXPECT_EQ(r.status, 1);
    // Compares as many characters as the row gives; a shorter error output makes the two strings
    // differ and fails the check.
    EXPECT_EQ(r.err.substr(0, row.err.size()), row.err);
    // True only when the output begins with the exact run header. The help text also opens with
    // stars and the tool name, but with one tab after "Tool:" instead of two, so its row expects
    // false.
    EXPECT_EQ(r.out.find(kHeader) == 0, row.header);
    EXPECT_EQ(r.out.find("Running"), std::string::npos);
  }
  TestRoot root;
  DemoRun help = root.run({"-help"});
  EXPECT_EQ(help.out.find(kStars + "\nTool:\tqnUnitTestDemo\t22.50.095\n" + kStars +
                          "\nUsage:\tRuns the kit's demonstration tests\n\nSyntax:\tqnUnitTestDemo\n"),
            0u);
  // Option lines in the shell's help layout, descriptions folded.
  for (const char* line : {"  [-rethrow]                  Specifies that exceptions should be passed to \n"
                           "                              the program for debugging\n",
                           "  [-timeTests]                Prints the elapsed CPU time for each unit test \n"
                           "                              and for the entire test run\n"})
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  DemoRun v = root.run({"-v"});
  EXPECT_NE(v.out.find("qnUnitTest"), std::string::npos);  // the kit's build record is listed
}

TEST(TestDriver, ARunLogThatCannotBeOpenedStopsTheRun) {
  TestRoot root;
  // The parent directories do not exist and are not created for the log, so opening it fails. The
  // header is already printed by then, but no test has run.
  DemoRun r = root.run({"-logFile", "missing/dir/run.log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "ERROR: (QN-181): Unable to open the file missing/dir/run.log in mode 'w': No such file or "
            "directory.\n");
  EXPECT_EQ(r.out, kHeader);
}

TEST(TestDriver, WorkingAndReferenceDirectories) {
  TestRoot root;
  // -dir with -copyRefs: the working directory is made and references are copied into it.
  DemoRun copied = root.run({"-dir", "testDir/run", "-copyRefs", "-test", "demoMatch"});
  EXPECT_EQ(copied.status, 0);
  EXPECT_EQ(copied.out, kHeader + kPass + "\n\tRan 1 of 2 tests with 0 failures\n");
  EXPECT_EQ(readFile(root.dir.file("testDir/run/demoMatch.ref")), "demo output\n");
  EXPECT_EQ(readFile(root.dir.file("testDir/run/demoMatch.out")), "demo output\n");
  // The relative log name is resolved in the working directory, so the log lies beside the test
  // output and not in the start directory.
  EXPECT_TRUE(fs::exists(root.dir.file("testDir/run/qnUnitTestDemo.log")));

  // -refDir, relative: checked from the start directory, used from -dir.
  fs::create_directories(root.dir.file("refs"));
  fs::create_directories(root.dir.file("work/testDir"));
  root.dir.write("refs/demoMatch.ref", "demo output\n");
  // The relative name refs must resolve from two places: the start directory, where it is checked,
  // and work/testDir, where it is used. The link makes both lead to the same reference file.
  fs::create_directory_symlink(root.dir.file("refs"), root.dir.file("work/testDir/refs"));
  DemoRun refs = root.run({"-refDir", "refs", "-dir", "work/testDir", "-test", "demoMatch"});
  EXPECT_EQ(refs.status, 0);
  EXPECT_EQ(readFile(root.dir.file("work/testDir/demoMatch.out")), "demo output\n");

  // Without -copyRefs a missing working directory is not created, unlike testDir/run above. The
  // complaint goes to standard output after the header, and the status is 255.
  DemoRun missing = root.run({"-dir", "absent/testDir"});
  EXPECT_EQ(missing.status, 255);
  EXPECT_EQ(missing.out, kHeader + "'absent/testDir' does not exist\n");
}

TEST(TestDriver, TimedRunsAndRethrow) {
  TestRoot root;
  DemoRun timed = root.run({"-timeTests", "-test", "demoMatch"});
  EXPECT_EQ(timed.status, 0);
  // The header becomes part of a pattern, so its stars are escaped first; unescaped they would be
  // repetition operators. The times vary from run to run and are matched by form alone, with two
  // decimals.
  EXPECT_TRUE(
      std::regex_match(timed.out, std::regex(std::regex_replace(kHeader, std::regex("\\*"), "\\*") +
                                             "Running 'demoMatch +': Finished:  Passed \\([0-9]+\\.[0-9]{2}s\\)\n"
                                             "\n\tRan 1 of 2 tests with 0 failures in [0-9]+\\.[0-9]{2}s\n")))
      << timed.out;

  // The exception leaves the driver after its message is printed, so neither the Finished line nor
  // the summary appears. The status 3 and the "passed on" line replace the usual count of
  // failures.
  DemoRun thrown = root.run({"-rethrow"});
  EXPECT_EQ(thrown.status, 3);
  EXPECT_EQ(thrown.out, kHeader + kPass +
                            "Running 'demoThrow                                    ': Caught an exception. The "
                            "message is:\n\t\tInvalid argument: demo.\n");
  EXPECT_EQ(thrown.err, "passed on: Invalid argument: demo.\n");
}

// Runs the driver inside this process, since the number of failing tests must vary, and reads the
// exit status from the application object before a process could cut it to eight bits.
TEST(TestDriver, ManyFailuresNeverEndAsSuccess) {
  // A process keeps the low eight bits of its status: 256 failures would
  // read as none.
  struct Row {
    unsigned failures;
    unsigned status;
  };
  // 256 and 512 both have zero in their low eight bits, so they are the counts that would pass for
  // success. 255 is the largest count that still fits, and larger ones are held at that value.
  for (const Row& row : {Row{2, 2}, Row{255, 255}, Row{256, 255}, Row{512, 255}}) {
    SCOPED_TRACE(row.failures);
    // Declared first and so destroyed last: the shared counters and tables are reset after the
    // application and the tests are gone. The reset also lets every row start with no tests and no
    // results.
    KitState state;
    TmpDir root;
    fs::create_directories(root.file("testDir"));
    // Declared after root, so the old current directory is restored before the temporary one is
    // given up.
    CwdGuard cwd(root.path());
    std::vector<std::unique_ptr<ScriptedTest>> failing;
    for (unsigned i = 0; i < row.failures; ++i) {
      qnString name;
      // Three digits keep the names distinct and of equal length up to the largest row, t000 to
      // t511.
      name.format("t%03u", i);
      failing.emplace_back(new ScriptedTest(name));
      // A result of 0 counts as a failure; without a hook ScriptedTest returns 1 and passes.
      failing.back()->onCreate = [](ScriptedTest&) { return 0; };
    }
    qnTestApp<qnTestOptions> app("failures");
    qnUtilTest::Argv argv{"prog", "-logFile", "run.log"};
    app.options.parse(argv.argc(), argv.argv(), 0);
    Capture out;
    app.run();
    // Ends the capture before the checks, so that their failure messages reach the real standard
    // output.
    std::string text = out.text();
    EXPECT_EQ(qnUnitTest::results, row.failures);
    EXPECT_EQ(app.getExitStatus(), row.status);
    EXPECT_NE(text.find("Ran " + std::to_string(row.failures) + " of"), std::string::npos);
  }
}

// The private library is looked up under the name the program was started with: argv[0]
// "/opt/tools/ferrule.bin" asks for libferrulePvt.so. If that file is not on the library path,
// nothing is loaded, not even libqnDMFileSys.so from libDir.
TEST(TestDriver, PlugInsLoadOnlyWithThePrivateLibraryOnTheLibraryPath) {
  TmpDir pvt;
  // A link to the demo's own private library under the other name, so the row started as ferrule
  // loads real code. The text file beside it can be found but not loaded.
  fs::create_symlink(QN_UNIT_DEMO_PVT, pvt.file("libferrulePvt.so"));
  pvt.write("libbrokenPvt.so", "not a library");
  const std::string ownDir = fs::path(QN_UNIT_DEMO_PVT).parent_path().string();
  const std::string libDir = QN_TEST_LIB_DIR;
  // The beginning shared by the successful rows; each adds the name of its private library. The
  // order matters, as libqnDMFileSys.so is reported first.
  const std::string both = "Loaded libqnDMFileSys.so\nLoaded ";
  struct Row {
    const char* what;
    DemoCall call;
    std::string loaded;
  };
  const Row rows[] = {
      {"own private library", {{"-printTests"}, ownDir + ":" + libDir}, both + "libqnUnitTestDemoPvt.so\n"},
      {"built from ferrule",
       {{"-printTests"}, pvt.path() + ":" + libDir, "/opt/tools/ferrule.bin"},
       both + "libferrulePvt.so\n"},
      {"ferrule's library missing", {{"-printTests"}, ownDir + ":" + libDir, "/opt/tools/ferrule.bin"}, ""},
      {"not on the path", {{"-printTests"}, libDir}, ""},
      {"no library path", {{"-printTests"}, std::nullopt}, ""},
      {"a library that does not load",
       {{"-printTests"}, pvt.path() + ":" + libDir, "broken"},
       "Loaded libqnDMFileSys.so\n"},
  };
  // One root serves all the rows, because -printTests leaves no log or output behind.
  TestRoot root;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DemoRun r = runDemo(root.dir.path(), row.call);
    // A private library that fails to load does not fail the run: the "broken" row still lists the
    // tests and ends with 0.
    EXPECT_EQ(r.status, 0);
    // The version is known under the demo's own name only. Under another argv[0] the tool line has
    // a different layout and reads "Unknown version", with the name taken from the option parser.
    std::string tool = row.call.argv0 == QN_UNIT_DEMO
                           ? "Tool:\t\tqnUnitTestDemo      22.50.095\n"
                           : "Tool:\t" + std::string(qnUtil::OptionParser::parseProgName(row.call.argv0.c_str())) +
                                 "\tUnknown version\n";
    EXPECT_EQ(r.out, row.loaded + kStars + "\n" + tool + kStars + "\ndemoMatch\ndemoThrow\n");
  }
}
