// The comparison of a test's output with its reference, the failures of the
// external tools, and byte comparison of files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "qnKitTestSupport.h"

using namespace qnKitTest;
using Quillon_4::qnString;
namespace fs = std::filesystem;

namespace {

// Reads its input to the end and prints nothing, so a difference put through it comes out empty
// and the comparison counts as a match.
const char kQuietFilter[] = "while (<>) {}\n";
const char kEchoFilter[] = "print while <>;\n";

// The test's reference directory is the current directory.
struct CompareFixture : LoggedTest {
  CompareFixture() { test.refDir = "."; }
  std::string log() const { return logged(); }
};

// PATH replaced for the scope, with fake tools written as shell scripts.
class FakePath {
 public:
  // PATH then names bin alone, so a tool that no call puts there cannot be run; the tests use that
  // to make a tool missing.
  explicit FakePath(const TmpDir& dir) : bin(dir.file("bin")) {
    const char* old = std::getenv("PATH");
    // Copied before setenv below, which may invalidate the pointer that getenv returned.
    saved = old ? old : "";
    fs::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);
  }
  ~FakePath() { setenv("PATH", saved.c_str(), 1); }
  void tool(const std::string& name, const std::string& body) const {
    std::string path = bin + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // and no longer open for writing when a test runs it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  // The real tool, found on the saved PATH.
  void real(const std::string& name) const {
    // Tries these two directories in this order and stops at the first hit; with no hit, bin gets
    // no link.
    for (const char* d : {"/usr/bin", "/bin"}) {
      if (!fs::exists(std::string(d) + "/" + name)) continue;
      fs::create_symlink(std::string(d) + "/" + name, bin + "/" + name);
      return;
    }
  }

 private:
  std::string bin;
  std::string saved;
};

}  // namespace

TEST(Compare, EveryBranchOfCompareOutputByName) {
  struct Row {
    const char* what;
    // An absent value means the file is not written at all, while "" writes an empty one. The rows
    // show where the two behave alike: an absent or empty output matches an absent or empty
    // reference.
    std::optional<std::string> ref, out;
    int ignoreWhiteSpace;
    std::optional<std::string> filter;  // t.pl
    const char* defaultFilter;          // a script in the directory, or absent
    int result;
    std::string log;
  };
  const std::string noMatch = "\tTest output 't.out' file does not match reference.\n";
  const Row rows[] = {
      {"neither file", {}, {}, 0, {}, nullptr, 1, ""},
      {"empty reference, no output", "", {}, 0, {}, nullptr, 1, ""},
      {"reference, no output", "x\n", {}, 0, {}, nullptr, 0, "\tTest failed to produce log file 't.out'\n"},
      {"empty output, no reference", {}, "", 0, {}, nullptr, 1, ""},
      {"both empty", "", "", 0, {}, nullptr, 1, ""},
      {"output, no reference",
       {},
       "x\n",
       0,
       {},
       nullptr,
       0,
       "\tTest produced unexpected output in log file 't.out'.\n"},
      {"empty reference, output", "", "x\n", 0, {}, nullptr, 0, noMatch},
      {"equal", "a\nb\n", "a\nb\n", 0, {}, nullptr, 1, ""},
      {"white space, not ignored", "a b\n", "a  b \n", 0, {}, nullptr, 0, noMatch},
      {"white space, ignored", "a b\n", "a  b \n", 1, {}, nullptr, 1, ""},
      {"filter prints nothing", "a\n", "b\n", 0, kQuietFilter, nullptr, 1, ""},
      {"filter echoes", "a\n", "b\n", 0, kEchoFilter, nullptr, 0, noMatch},
      {"filter keeps one line", "a\nb\n", "a\nc\n", 0, "while (<>) { print if /^> c/ }\n", nullptr, 0, noMatch},
      {"filter exits 1 printing nothing", "a\n", "b\n", 0, "exit 1;\n", nullptr, 0,
       "\tperl exited with status 1.\n" + noMatch},
      {"default filter", "a\n", "b\n", 0, {}, "common.pl", 1, ""},
      {"own filter before default", "a\n", "b\n", 0, kEchoFilter, "common.pl", 0, noMatch},
      {"missing default filter", "a\n", "b\n", 0, {}, "absent.pl", 0, noMatch},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CompareFixture f;
    if (row.ref) f.dir.write("t.ref", *row.ref);
    if (row.out) f.dir.write("t.out", *row.out);
    if (row.filter) f.dir.write("t.pl", *row.filter);
    // Present in all rows, also those without defaultFilter, so a match in "default filter" comes
    // from naming the script and not from its being there.
    f.dir.write("common.pl", kQuietFilter);
    if (row.defaultFilter) f.test.defaultFilter = row.defaultFilter;
    Capture err(2);
    int result = f.test.compareOutputByName("t", row.ignoreWhiteSpace);
    std::string errText = err.text();
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(f.log(), row.log);
    // rfind with position 0 is a test for a prefix. Standard error repeats the log except where
    // perl failed: there the line about perl is in the log alone, and just the mismatch reaches
    // standard error.
    EXPECT_EQ(errText, row.log.rfind("\tperl", 0) == 0 ? noMatch : row.log);
  }
}

TEST(Compare, DifferencesAndFilterOutputStayForInspection) {
  CompareFixture f;
  f.dir.write("t.ref", "a\n");
  f.dir.write("t.out", "b\n");
  f.dir.write("t.pl", kEchoFilter);
  Capture err(2);
  EXPECT_EQ(f.test.compareOutput(), 0);
  err.text();
  EXPECT_EQ(readFile(f.dir.file("t.diff")), "1c1\n< a\n---\n> b\n");
  EXPECT_EQ(readFile(f.dir.file("t.strp")), "1c1\n< a\n---\n> b\n");
  // Here 1 means that the files differ and 0 that they are equal, the reverse of compareOutput.
  EXPECT_EQ(qnUnitTest::diffOutput("t.ref", "t.out", "other.diff", 0), 1);
  EXPECT_EQ(qnUnitTest::diffOutput("t.ref", "t.ref", "other.diff", 0), 0);
  EXPECT_EQ(readFile(f.dir.file("other.diff")), "");
  // The reference from the reference directory, the output from any path.
  fs::create_directories(f.dir.file("refs"));
  f.dir.write("refs/base.ref", "b\n");
  f.test.refDir = "refs";
  EXPECT_EQ(f.test.compareOutputByName("base", "t.out", 0, true), 1);
}

TEST(Compare, PathsOfAnyShapeReachTheToolsUnchanged) {
  CompareFixture f;
  const std::string base = "-w b'q\"$(touch x);";  // a leading '-' would be an option
  f.dir.write(base + ".ref", "a\n");
  f.dir.write(base + ".out", "b\n");
  f.dir.write(base + ".pl", kQuietFilter);
  // The files differ, so a 1 needs both diff and perl to have opened the right paths and the quiet
  // filter to have run.
  EXPECT_EQ(f.test.compareOutputByName(base.c_str(), 0), 1);
  EXPECT_TRUE(fs::exists(f.dir.file(base + ".diff")));
  EXPECT_EQ(readFile(f.dir.file(base + ".strp")), "");
  EXPECT_FALSE(fs::exists(f.dir.file("x")));
  EXPECT_EQ(f.log(), "");
}

TEST(Compare, EveryToolFailureFailsWithOneLogLine) {
  struct Row {
    const char* what;
    const char* tool;
    const char* body;  // null: the tool is missing
    std::string log;
  };
  // $$ is the shell's own process id, so the script ends itself by the signal. A failing diff ends
  // the comparison with its own line; after a failing perl the mismatch line follows.
  const Row rows[] = {
      {"diff missing", "diff", nullptr, "\tdiff could not be run: No such file or directory.\n"},
      {"diff in trouble", "diff", "echo trouble >&2; exit 2", "\tdiff exited with status 2.\n"},
      {"diff killed", "diff", "kill -9 $$", "\tdiff was ended by signal 9.\n"},
      {"perl missing", "perl", nullptr,
       "\tperl could not be run: No such file or directory.\n\tTest output 't.out' file does not match reference.\n"},
      {"perl killed", "perl", "kill -15 $$",
       "\tperl was ended by signal 15.\n\tTest output 't.out' file does not match reference.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CompareFixture f;
    f.dir.write("t.ref", "a\n");
    f.dir.write("t.out", "b\n");
    f.dir.write("t.pl", kQuietFilter);
    FakePath path(f.dir);
    // Both tools are set up in all rows, the real one for the tool that is not under test; with a
    // null body the other gets no file in bin.
    for (const char* tool : {"diff", "perl"}) {
      if (std::string(tool) != row.tool)
        path.real(tool);
      else if (row.body)
        path.tool(tool, row.body);
    }
    Capture err(2);
    int result = f.test.compareOutputByName("t", 0);
    err.text();
    // With working tools the quiet filter would make this a match, so 0 comes from the failure
    // itself.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(f.log(), row.log);
  }
}

TEST(Compare, CopiesFailWhenTheirToolsFail) {
  CompareFixture f;
  f.dir.write("file", "x");
  fs::create_directories(f.dir.file("tree"));
  f.dir.write("tree/leaf", "x");
  FakePath path(f.dir);
  EXPECT_EQ(qnUnitTest::copyFile("file", "copy"), 0);
  EXPECT_EQ(f.log(), "\tcp could not be run: No such file or directory.\n");
  path.tool("cp", "exit 1");
  path.tool("tar", "exit 2");
  EXPECT_EQ(qnUnitTest::copyFile("file", "copy"), 0);
  // A directory is copied with tar, and a tar that fails leaves two lines for this one call.
  EXPECT_EQ(qnUnitTest::copyFile("tree", "tree copy"), 0);
  EXPECT_EQ(f.log(),
            "\tcp could not be run: No such file or directory.\n"
            "\tcp exited with status 1.\n"
            "\ttar exited with status 2.\n"
            "\ttar exited with status 2.\n");
}

TEST(Compare, CmpFilesComparesBytes) {
  TmpDir dir;
  struct Row {
    const char* a;
    const char* b;
    int result;
  };
  for (const Row& row :
       {Row{"same", "same", 1}, Row{"abcd", "abce", 0}, Row{"", "", 1}, Row{"abc", "abcd", 0}, Row{"", "a", 0}}) {
    dir.write("a", row.a);
    dir.write("b", row.b);
    EXPECT_EQ(qnUnitTest::cmpFiles(dir.file("a").c_str(), dir.file("b").c_str()), row.result) << row.a << "/" << row.b;
  }
}
