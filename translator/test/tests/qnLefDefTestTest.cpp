// What the base of the LEF and DEF tests removes before a test runs, and
// what it leaves alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "qnKitTestSupport.h"
#include "qnLefDefTest.h"

using namespace Quillon_4;
using qnKitTest::CwdGuard;
using qnKitTest::KitState;
using qnKitTest::TmpDir;
namespace fs = std::filesystem;

namespace {

// Every entry below the directory with its kind and mode ("l" for a link).
std::string listing(const std::string& dir) {
  std::vector<std::string> lines;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    // lstat describes a link itself; stat would follow it and report the kind and mode of its
    // target.
    struct stat st;
    lstat(e.path().c_str(), &st);
    char mode[16];
    // Only the permission bits, in octal: a directory made with 0700 shows as 700, without its
    // file type.
    std::snprintf(mode, sizeof mode, " %o", st.st_mode & 07777);
    lines.push_back(fs::relative(e.path(), dir).string() + (S_ISLNK(st.st_mode) ? " l" : mode));
  }
  // Directory iteration has no specified order; sorting makes two listings comparable as text.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The chmod sets the exact mode whatever the umask, but only on the last directory of the path;
// parents created on the way keep the default mode.
void makeDir(const std::string& path, mode_t mode) {
  fs::create_directories(path);
  chmod(path.c_str(), mode);
}

}  // namespace

TEST(LefDefTest, LibraryNameAndLeftoversOfAnEarlierRun) {
  struct Row {
    const char* what;
    std::function<void(const TmpDir& work, const TmpDir& outside)> setUp;
    std::string left;  // the working directory afterwards
  };
  const Row rows[] = {
      {"nothing to remove: nothing changes",
       [](const TmpDir& work, const TmpDir&) {
         makeDir(work.file("T_lib_3"), 0700);
         work.write("T_lib_3/tech.db", "");
         // The name alone does not decide: a plain file called T_lib stays, while a directory or a
         // directory link of that name goes in the rows below.
         work.write("T_lib", "a file, not a library");
         work.write("lib.defs.old", "");
       },
       "T_lib 644\nT_lib_3 700\nT_lib_3/tech.db 644\nlib.defs.old 644\n"},
      {"a read-only technology library is made writable and removed",
       [](const TmpDir& work, const TmpDir&) {
         makeDir(work.file("T_tech_lib/cell"), 0500);
         work.write("T_tech_lib/tech.db", "");
         chmod(work.file("T_tech_lib/tech.db").c_str(), 0400);
         // The directory loses its write permission last, since an ordinary user could create no
         // file in it afterwards.
         chmod(work.file("T_tech_lib").c_str(), 0500);
         makeDir(work.file("T_lib_3"), 0700);
       },
       "T_lib_3 700\n"},
      {"the three libraries and lib.defs",
       [](const TmpDir& work, const TmpDir&) {
         for (const char* d : {"T_lib/c/v", "T_tech_lib", "T_lib_2"}) makeDir(work.file(d), 0700);
         work.write("T_lib/c/v/design.db", "");
         work.write("lib.defs", "DEFINE T_lib T_lib\n");
       },
       ""},
      {"a library that is a link goes as a link",
       [](const TmpDir& work, const TmpDir& outside) {
         makeDir(outside.file("target"), 0700);
         outside.write("target/tech.db", "kept");
         // With the target at 0500, a permission change made through the link would show as a
         // different mode in the outside listing.
         chmod(outside.file("target").c_str(), 0500);
         fs::create_directory_symlink(outside.file("target"), work.file("T_lib"));
       },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KitState state;
    TmpDir work, outside;
    // The set-up uses the paths of both directories before the current directory changes. The
    // snapshot of the outside one comes after it, so that it holds the link's target as built.
    row.setUp(work, outside);
    const std::string outsideBefore = listing(outside.path());
    CwdGuard cwd(work.path());
    qnLefDef::LefDefTest test("T");
    EXPECT_STREQ(test.getTestLibName(), "T_lib");
    EXPECT_EQ(test.preTest(), 1);
    test.resetLibList();
    EXPECT_EQ(listing(work.path()), row.left);
    // A link's target is neither emptied nor made writable.
    EXPECT_EQ(listing(outside.path()), outsideBefore);
  }
}

TEST(LefDefTest, PreTestDropsTheLoadedDefinitionsList) {
  KitState state;
  TmpDir work;
  CwdGuard cwd(work.path());
  qnLibDefList* list = qnLibDefList::get("lib.defs", 'w');
  qnLibDef::create(list, qnScalarName(qnNativeNS(), "kept"), "kept", "", qncSharedLibMode);
  list->save();
  // Proves that the file was there, so that its absence after preTest means a removal.
  ASSERT_TRUE(fs::exists("lib.defs"));
  qnLefDef::LefDefTest test("T");
  test.preTest();
  EXPECT_FALSE(fs::exists("lib.defs"));
  // Neither the file nor a list in memory is left to read.
  EXPECT_EQ(qnLibDefList::get("lib.defs", 'r'), nullptr);
}
