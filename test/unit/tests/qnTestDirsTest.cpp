// Working and reference directories, copies and file modes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "qnKitTestSupport.h"

using namespace qnKitTest;
using Quillon_4::qnString;
namespace fs = std::filesystem;

namespace {

std::string cwdName() { return fs::current_path().filename().string(); }

unsigned modeOf(const std::string& path) {
  struct stat st;
  // The mask keeps the permission, set-id and sticky bits and drops the file type. 0xFFFF is
  // larger than the mask allows, so a failed stat cannot pass for a real mode.
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

std::string str(const qnString& s) { return static_cast<const char*>(s); }

}  // namespace

TEST(Directories, WorkingDirLevelsAndRefusals) {
  struct Row {
    const char* start;  // below the temporary root
    std::string dir;    // "<root>" stands for the root's absolute path
    std::string out;    // what the run prints: the level and the directory, or the message
    int status;
  };
  // The level counts the directories from the last testDir, whatever its case, down to the working
  // directory, testDir included: data/testDir/run1 gives 2. A trailing slash adds one, and a
  // backslash separates as a slash does, though here it is part of a directory's name. Status 255
  // marks a run that setWorkingDir ended.
  const Row rows[] = {
      {"", "<root>/data/testDir/run1", "level 2 in run1", 0},
      {"", "<root>/data/testDir/run1/", "level 3 in run1", 0},
      {"", "data/testDir/run1", "level 2 in run1", 0},
      {"", "data/TESTDIR/x", "level 2 in x", 0},
      {"", "data/testDir", "level 1 in testDir", 0},
      {"", "data/testDir/./run1", "level 2 in run1", 0},
      {"", "data/testDir/run1/..", "level 1 in testDir", 0},
      {"", "data/testDir\\run1", "level 2 in testDir\\run1", 0},
      {"data/x", "../testDir", "level 1 in testDir", 0},
      {"", "testDir/x/../../data/testDir/run1", "level 2 in run1", 0},  // the last testdir wins
      {"", "data/x",
       "ERROR: If started w/o explicit -refDir parameter, test root will be determined by parsing -dir path - it "
       "should contain 'testDir' dir: 'data/x'",
       255},
      {"", "nosuch", "'nosuch' does not exist\n", 255},
      {"", "data/file", "'data/file' is not a directory\n", 255},
      {"data", "", "level 0 in data", 0},
      {"data/x", "",
       "ERROR: Start of the test app without '-dir' parameter assumes that the current directory is 'test data root' "
       "(should contain 'testDir' subdir).\n",
       255},
  };
  TmpDir root;
  for (const char* d : {"data/testDir/run1", "data/TESTDIR/x", "data/testDir\\run1", "data/x", "testDir/x"})
    fs::create_directories(root.file(d));
  root.write("data/file", "");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dir);
    std::string dir = row.dir;
    if (dir.rfind("<root>", 0) == 0) dir = root.path() + dir.substr(6);
    // A refusal ends the process and a success changes its current directory, so each row runs in
    // a child.
    ChildResult r = inChild([&] {
      KitState::reset();
      // 99 is no row's status, so a failed set-up cannot pass for a result.
      if (chdir(root.file(row.start).c_str()) != 0) return 99;
      // No row expects 7, so the level printed must have been set by the call, also where it is 0.
      qnUnitTest::currentDirLevel = 7;
      qnUnitTest::setWorkingDir(dir.c_str());
      std::printf("level %d in %s", qnUnitTest::currentDirLevel, cwdName().c_str());
      return 0;
    });
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.status, row.status);
  }
}

TEST(Directories, ADirectoryThatCannotBeEnteredEndsTheRun) {
  TmpDir root;
  // Lets the other user that the child may become pass through the root, so that the refusal comes
  // from testDir alone.
  chmod(root.path().c_str(), 0755);
  fs::create_directories(root.file("data/testDir"));
  chmod(root.file("data/testDir").c_str(), 0600);  // no search permission
  ChildResult r = inChild([&] {
    KitState::reset();
    if (chdir(root.path().c_str()) != 0) return 99;
    // Permission bits do not bind root: enter as another user.
    if (getuid() == 0 && setuid(65534) != 0) return 98;
    qnUnitTest::setWorkingDir("data/testDir");
    std::printf("ran in %s", cwdName().c_str());
    return 0;
  });
  EXPECT_EQ(r.out, "'data/testDir' cannot be entered: Permission denied\n");
  EXPECT_EQ(r.status, 255);
}

TEST(Directories, CopyRefsCreatesAMissingDirAndRefDirSkipsTheLevel) {
  TmpDir root;
  ChildResult made = inChild([&] {
    KitState::reset();
    if (chdir(root.path().c_str()) != 0) return 99;
    // Must be set before setWorkingDir, which ends the run on a path that does not exist unless
    // references are being copied.
    qnUnitTest::copyRefFiles = 1;
    qnUnitTest::setWorkingDir("new/testDir/run");
    std::printf("level %d in %s", qnUnitTest::currentDirLevel, cwdName().c_str());
    return 0;
  });
  EXPECT_EQ(made.out, "level 2 in run");
  EXPECT_EQ(made.status, 0);

  // A new process starts from reset kit state, but the directory new on disk is the one the first
  // child made.
  ChildResult ref = inChild([&] {
    KitState::reset();
    if (chdir(root.path().c_str()) != 0) return 99;
    qnUnitTest::setRefDir("new");
    qnUnitTest::setWorkingDir("new");  // any path will do with -refDir
    std::printf("level %d, refs in %s", qnUnitTest::currentDirLevel, str(qnUnitTest::referenceDir).c_str());
    return 0;
  });
  EXPECT_EQ(ref.out, "level 0, refs in new");

  ChildResult missing = inChild([&] {
    KitState::reset();
    qnUnitTest::setRefDir(root.file("absent").c_str());
    return 0;
  });
  EXPECT_EQ(missing.out, "ERROR: '-refDir' parameter points to non-existent directory.\n");
  EXPECT_EQ(missing.status, 255);
}

TEST(Directories, TestDirInEachLayout) {
  TmpDir root;
  for (const char* d : {"testDir/run", "lef/testDir", "refs"}) fs::create_directories(root.file(d));
  struct Step {
    const char* testDirName;
    std::string refDir;
    std::string cwd;  // below the root
    int level;
  };
  struct Layout {
    const char* what;
    std::function<void()> setUp;
    std::vector<Step> steps;
  };
  // By default a test moves into its own directory, refDir stays "." and the level follows, back
  // and forth between tests. With -dir or -copyRefs the working directory stays and refDir climbs
  // one ".." for each level before it goes down to the test's directory. With -refDir the
  // directory given is used as it is and the level is 0.
  const Layout layouts[] = {
      {"default",
       [] { qnUnitTest::setWorkingDir(""); },
       {{"lef", ".", "lef/testDir", 2}, {"", ".", "testDir", 1}, {"lef", ".", "lef/testDir", 2}}},
      {"-dir",
       [] { qnUnitTest::setWorkingDir("testDir/run"); },
       {{"lef", "./../../lef/testDir", "testDir/run", 2}, {"", "./../../testDir", "testDir/run", 2}}},
      {"-copyRefs",
       [] {
         qnUnitTest::copyRefFiles = 1;
         qnUnitTest::setWorkingDir("testDir");
       },
       {{"lef", "./../lef/testDir", "testDir", 1}}},
      {"-refDir",
       [] {
         qnUnitTest::setRefDir("refs");
         qnUnitTest::setWorkingDir("testDir/run");
       },
       {{"lef", "refs", "testDir/run", 0}, {"", "refs", "testDir/run", 0}}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    KitState state;
    CwdGuard cwd(root.path());
    layout.setUp();
    for (const Step& step : layout.steps) {
      ScriptedTest t("t", step.testDirName, step.testDirName);
      t.setTestDir();
      EXPECT_EQ(str(t.getRefDir()), step.refDir);
      EXPECT_EQ(fs::current_path(), fs::path(root.file(step.cwd)));
      EXPECT_EQ(qnUnitTest::currentDirLevel, step.level);
    }
  }
}

TEST(Directories, PathHelpers) {
  KitState state;
  EXPECT_EQ(str(qnUnitTest::abs2RelPath("testDir")), "./testDir");
  // The prefix gets one "../" for each level, so 2 gives two.
  qnUnitTest::currentDirLevel = 2;
  EXPECT_EQ(str(qnUnitTest::abs2RelPath("testDir")), "./../../testDir");

  struct Row {
    const char* path;
    const char* dir;
  };
  // Cuts at the last slash, so "a/" gives "a"; a path without a slash, an empty one, and "/x",
  // whose one slash comes first, give ".".
  for (const Row& row :
       {Row{"/x", "."}, Row{"a/b/c", "a/b"}, Row{"abc", "."}, Row{"/a/b", "/a"}, Row{"a/", "a"}, Row{"", "."}}) {
    qnString dir("unchanged");
    qnUnitTest::getDir(row.path, dir);
    EXPECT_EQ(str(dir), row.dir) << row.path;
  }

  TmpDir root;
  root.write("here.ref", "");
  ScriptedTest t("t");
  t.refDir = root.path().c_str();
  qnString result("unchanged");
  // The last argument asks for the reference directory even under copyRefFiles; with false the
  // bare name is returned then, for the copy in the current directory.
  t.getRefFilePath("x.ref", result, false);
  EXPECT_EQ(str(result), root.file("x.ref"));
  qnUnitTest::copyRefFiles = 1;
  t.getRefFilePath("x.ref", result, false);
  EXPECT_EQ(str(result), "x.ref");
  t.getRefFilePath("x.ref", result, true);
  EXPECT_EQ(str(result), root.file("x.ref"));
  t.getRelPath("here.ref", result);
  EXPECT_EQ(str(result), root.file("here.ref"));
  // getRelPath gives a path just for a file that exists, and clears the result otherwise.
  t.getRelPath("absent.ref", result);
  EXPECT_EQ(str(result), "");
}

TEST(Directories, CopyFileOfFilesTreesAndLinks) {
  KitState state;
  TmpDir root;
  CwdGuard cwd(root.path());
  qnUnitTest::beginTesting("run.log");
  const std::string odd = "-a b 'q' \"d\" $x;`y`.txt";  // passed unchanged, never as an option
  root.write(odd, "file text\n");
  // Longer than the new text, so a copy that did not truncate would leave a tail behind.
  root.write("copy of " + odd, "old contents, longer than the new ones\n");
  fs::create_directories(root.file("tree/sub"));
  root.write("tree/sub/leaf", "leaf\n");
  root.write("tree/top", "top\n");
  chmod(root.file("tree/sub").c_str(), 0750);
  // The target does not exist, so a copy that followed the link would fail; the link itself must
  // be made anew with the same text.
  fs::create_symlink("no/such/target", root.file("link"));
  fs::create_directories(root.file("existing"));

  struct Row {
    std::string from, to;
    int result;
    std::string log;
  };
  const Row rows[] = {
      {odd, "copy of " + odd, 1, ""},  // overwrites
      {"tree", "tree copy", 1, ""},
      {"link", "link copy", 1, ""},
      {"absent", "x", 0, "\tabsent not found.\n"},
      {"tree", "existing", 0, "\tUnable to create directory existing\n"},
      {"link", "existing", 0, "\tUnable to soft-link no/such/target to existing\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from + " -> " + row.to);
    // Counted from here, the log text holds what this row added and not the banner or earlier
    // rows.
    long before = static_cast<long>(readFile(root.file("run.log")).size());
    EXPECT_EQ(qnUnitTest::copyFile(row.from.c_str(), row.to.c_str()), row.result);
    EXPECT_EQ(readFile(root.file("run.log")).substr(static_cast<size_t>(before)), row.log);
  }
  EXPECT_EQ(readFile(root.file("copy of " + odd)), "file text\n");
  EXPECT_EQ(readFile(root.file("tree copy/sub/leaf")), "leaf\n");
  EXPECT_EQ(readFile(root.file("tree copy/top")), "top\n");
  EXPECT_EQ(modeOf(root.file("tree copy/sub")), 0750u);
  EXPECT_EQ(fs::read_symlink(root.file("link copy")), fs::path("no/such/target"));
}

TEST(Directories, CopyFileOfAnUnreadableFile) {
  TmpDir root;
  chmod(root.path().c_str(), 0755);
  root.write("secret", "x");
  chmod(root.file("secret").c_str(), 0);
  ChildResult r = inChild([&] {
    KitState::reset();
    if (chdir(root.path().c_str()) != 0) return 99;
    // Opened before the change of user: mode 0755 lets another user enter the root but not create
    // run.log in it.
    qnUnitTest::beginTesting("run.log");
    // Permission bits do not bind root: copy as another user.
    if (getuid() == 0 && setuid(65534) != 0) return 98;
    // The status is copyFile's own result, so 0 means that the copy was refused, and a failed
    // set-up shows as 98 or 99.
    return qnUnitTest::copyFile(root.file("secret").c_str(), "/tmp/never-written");
  });
  EXPECT_EQ(r.status, 0);
  std::string log = readFile(root.file("run.log"));
  EXPECT_NE(log.find("\tUnable to access " + root.file("secret") + "- no permission\n"), std::string::npos) << log;
}

TEST(Directories, CopyFileToTestDirOnlyUnderCopyRefs) {
  KitState state;
  TmpDir root;
  fs::create_directories(root.file("refs"));
  fs::create_directories(root.file("work"));
  root.write("refs/t.ref", "reference\n");
  CwdGuard cwd(root.file("work"));
  qnUnitTest::beginTesting("run.log");
  size_t banner = readFile("run.log").size();
  ScriptedTest t("t");
  t.refDir = "../refs";
  // Without copyRefFiles the call does nothing, as the references are read where they are.
  t.copyFileToTestDir("t.ref");
  EXPECT_FALSE(fs::exists("t.ref"));
  qnUnitTest::copyRefFiles = 1;
  t.copyFileToTestDir("t.ref");
  EXPECT_EQ(readFile("t.ref"), "reference\n");
  t.copyFileToTestDir("absent.pl");  // skipped without a message
  t.refDir = ".";
  t.copyFileToTestDir("t.ref");  // the same file: nothing to do
  // Copying a file onto itself could empty it; the text shows that it was left alone.
  EXPECT_EQ(readFile("t.ref"), "reference\n");
  EXPECT_EQ(readFile("run.log").substr(banner), "");
}

TEST(Directories, FileAndDirModes) {
  TmpDir root;
  root.write("f", "");
  fs::create_directories(root.file("d"));
  struct Row {
    char mode;
    unsigned file, dir;
  };
  // Starts with bits for group and others set, so the expected modes also show that these are
  // cleared.
  chmod(root.file("f").c_str(), 0644);
  chmod(root.file("d").c_str(), 0755);
  // A directory gets the search bit as well, so 'r' gives 0500 where a file gets 0400. The letters
  // 'x' and 'R' act as 'w' does: the letter is compared with its case.
  for (const Row& row : {Row{'r', 0400, 0500}, Row{'w', 0600, 0700}, Row{'x', 0600, 0700}, Row{'R', 0600, 0700}}) {
    qnUnitTest::setFileMode(root.file("f").c_str(), row.mode);
    qnUnitTest::setDirMode(root.file("d").c_str(), row.mode);
    EXPECT_EQ(modeOf(root.file("f")), row.file) << row.mode;
    EXPECT_EQ(modeOf(root.file("d")), row.dir) << row.mode;
  }
}
