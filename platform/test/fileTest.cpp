// Files, mapped files and the safe recursive delete.
#include <gtest/gtest.h>

#include "qnTestSupport.hpp"
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "qnBase.h"

using namespace Quillon_4;

namespace {

// Gives each test its own directory and puts the working directory back afterwards, since one test
// changes it for the whole process.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr); }
  // Runs before the members are destroyed, so the process has left the temporary tree by the time
  // tmp goes.
  void TearDown() override { ASSERT_EQ(chdir(oldCwd), 0); }
  // An empty text still creates the file, which the tests of empty files use.
  void writeFile(const std::string& p, const std::string& text) {
    qnFile f(p.c_str());
    f.open('w');
    f.write(text.data(), qnUInt4(text.size()));
    f.close();
  }
  qnTest::TempDir tmp{"qnFileTest"};
  // Initialised from tmp, so it has to stay declared after it.
  std::string root = tmp.path();
  char oldCwd[4096];
};

// Returns the message number of a refusal, or 0 when the call went through, in which case the path
// may really have been removed. Exceptions of other types pass on to the test.
qnUInt4 refusedId(const qnString& path) {
  try {
    qnFSComponent::destroy(path);
  } catch (const qnOSError& e) {
    return e.getMsgId();
  }
  return 0;
}

}  // namespace

TEST_F(TempDir, FileReadWriteExistsAndOpenFailure) {
  std::string p = root + "/a.txt";
  EXPECT_FALSE(qnFile::exists(p.c_str()));
  writeFile(p, "hello world");
  EXPECT_TRUE(qnFile::exists(p.c_str()));
  EXPECT_FALSE(qnDir::exists(p.c_str()));
  EXPECT_TRUE(qnDir::exists(root.c_str()));
  EXPECT_FALSE(qnFile::exists(root.c_str()));
  qnFile f(p.c_str());
  EXPECT_EQ(f.getSize(), 11u);
  f.open('r');
  // Smaller than the file on purpose of the loop: 11 bytes arrive as 4, 4 and 3, and the read that
  // returns 0 ends it.
  char buf[4];
  qnString all;
  while (qnUInt4 n = f.read(buf, sizeof buf)) all.append(buf, n);
  f.close();
  EXPECT_EQ(all, "hello world");
  qnFile missing((root + "/none/x").c_str());
  try {
    missing.open('r');
    FAIL();
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsgId(), 181u);
    EXPECT_EQ(std::string(e.getMsg()),
              "Unable to open the file " + root + "/none/x in mode 'r': No such file or directory.");
  }
  // Two spellings of one path must be recognised as the same file.
  EXPECT_TRUE(qnFSComponent::isSameDiskFile(p.c_str(), (root + "/./a.txt").c_str()));
}

TEST_F(TempDir, MapFileComparesContentsAndMapsEmptyFilesToNull) {
  writeFile(root + "/e", "");
  writeFile(root + "/d", "data");
  qnMapFile empty((root + "/e").c_str());
  qnMapFileWindow we(empty);
  EXPECT_EQ(we.getSize(), 0u);
  // A mapping of zero bytes is not possible, so callers must look at the size before they use the
  // address.
  EXPECT_EQ(we.getAddress(), nullptr);
  qnMapFile data((root + "/d").c_str());
  qnMapFileWindow wd(data);
  ASSERT_EQ(wd.getSize(), 4u);
  // The length is passed because mapped bytes have no terminating zero.
  EXPECT_EQ(std::string(wd.getAddress(), 4), "data");
  EXPECT_THROW(qnMapFile((root + "/missing").c_str()), qnOSError);
}

TEST_F(TempDir, DirCreateMakesParents) {
  std::string p = root + "/x/y/z";
  qnDir::create(p.c_str());
  EXPECT_TRUE(qnDir::exists(p.c_str()));
  qnDir::create(p.c_str());  // existing is fine
  writeFile(root + "/f", "");
  // A plain file stands where a parent directory is needed, so creation has to fail.
  EXPECT_THROW(qnDir::create((root + "/f/sub").c_str()), qnOSError);
}

TEST_F(TempDir, DestroyRemovesTreeButNotWhatLinksPointAt) {
  std::string outside = root + "/outside";
  qnDir::create(outside.c_str());
  writeFile(outside + "/keep.txt", "keep");
  std::string tree = root + "/tree";
  qnDir::create((tree + "/sub/deeper").c_str());
  writeFile(tree + "/sub/deeper/f", "x");
  writeFile(tree + "/g", "y");
  // One link to a directory and one to a file are planted inside the tree. The delete must remove
  // both without following them.
  ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/linkToOutside").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (tree + "/fileLink").c_str()), 0);
  ASSERT_EQ(chmod((tree + "/sub").c_str(), 0700), 0);
  qnDir(tree.c_str()).destroy();
  EXPECT_FALSE(qnFSComponent::exists(tree.c_str()));
  EXPECT_TRUE(qnFile::exists((outside + "/keep.txt").c_str()));

  // A link to a directory is removed itself, also when spelled with a slash.
  std::string link = root + "/dirLink";
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  qnFSComponent::destroy((link + "/").c_str());
  EXPECT_FALSE(qnFSComponent::exists(link.c_str()));
  EXPECT_TRUE(qnFile::exists((outside + "/keep.txt").c_str()));

  qnFSComponent::destroy((root + "/never").c_str());  // absent: nothing to do
  // Destroyed directly, the file does go, so its survival above was not due to some protection of
  // its own.
  qnFile((outside + "/keep.txt").c_str()).destroy();
  EXPECT_FALSE(qnFile::exists((outside + "/keep.txt").c_str()));
}

TEST_F(TempDir, DestroyRefusesRootHomeCurrentDirectoryAndAncestors) {
  std::string work = root + "/a/b/c";
  qnDir::create(work.c_str());
  // Makes root/a, root/a/b and root ancestors of the working directory, which the spelled list
  // below relies on.
  ASSERT_EQ(chdir(work.c_str()), 0);
  std::string home = root + "/home";
  qnDir::create(home.c_str());
  const char* oldHome = std::getenv("HOME");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  // The null pointer ends the loop. From a/b/c the entry "../.." means root/a, an ancestor.
  const char* refused[] = {"", "/", "//", ".", "..", "../..", "./", nullptr};
  for (const char** p = refused; *p; ++p) EXPECT_EQ(refusedId(*p), 404u) << "'" << *p << "'";
  std::string spelled[] = {work, root + "/a", root + "/a/b/", root, home, home + "/"};
  for (const std::string& p : spelled) EXPECT_EQ(refusedId(p.c_str()), 404u) << p;
  // A link to the current directory is only a link.
  ASSERT_EQ(symlink(work.c_str(), (root + "/cwdLink").c_str()), 0);
  // Zero means it was accepted: the link is gone while the directory it named stays.
  EXPECT_EQ(refusedId((root + "/cwdLink").c_str()), 0u);
  EXPECT_TRUE(qnDir::exists(work.c_str()));
  try {
    qnFSComponent::destroy("/");
  } catch (const qnOSError& e) {
    EXPECT_EQ(e.getMsg(), "Refusing to remove /: it is the root directory.");
  }
  // An unset variable is not the same as an empty one, so the two are restored differently.
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
  EXPECT_TRUE(qnDir::exists(work.c_str()));
}
