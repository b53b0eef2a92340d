// Save batches: which syncs saves make inside and outside a batch, a failed
// sync, and a process killed in the middle of a batch.

#include "designTestSupport.h"

#include "qnBase/qnArchive.h"
#include "qnTestSupport.hpp"

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// Every sync the file layer makes, as "kind path" with the path relative to
// the test's folder; a path may be made to fail.
struct SyncLog {
  // Static, like the other members, because the hook is a plain function and gets no object to
  // work on.
  static inline std::string root;
  static inline std::vector<std::string> calls;
  static inline std::string failing;  // relative path whose sync fails

  // With a root of /t, "/t" is logged as "." and "/t/sub/b" as "sub/b". The slash belongs to the
  // compared prefix, so "/t2/x" is not cut. The call is logged before the result is chosen, so a
  // sync made to fail appears in the log too. The result is an errno value, or 0 for success.
  static int hook(qnSyncKindEnum kind, const char* path) {
    std::string p(path);
    if (p == root)
      p = ".";
    else if (p.compare(0, root.size() + 1, root + "/") == 0)
      p = p.substr(root.size() + 1);
    calls.push_back(std::string(kind == qncFileSync ? "file " : "folder ") + p);
    return p == failing ? EIO : 0;
  }
};

// Puts the logging hook in place for one test and restores the former hook afterwards.
class SaveBatch : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // The log is static and outlives a test, so it is reset here, and before the hook is set, so
    // that it starts empty.
    SyncLog::root = cwd;
    SyncLog::calls.clear();
    SyncLog::failing.clear();
    previous = qnSetSyncHook(&SyncLog::hook);
  }
  void TearDown() override {
    // Restored before the base tears down, so that syncs made there no longer reach the log.
    qnSetSyncHook(previous);
    DesignFixture::TearDown();
  }
  static void write(const std::string& file, const char* text = "x") {
    qnAtomicWriteFile(file.c_str(), text, std::strlen(text));
  }
  // The syncs made since the last call.
  static std::vector<std::string> taken() {
    std::vector<std::string> calls;
    // Swapping empties the log as it is read, so each check sees only what came after the one
    // before.
    calls.swap(SyncLog::calls);
    return calls;
  }

  qnSyncHook previous = nullptr;
};

// Numbers start at 0: files("sub/s", 40) gives sub/s0 to sub/s39.
std::vector<std::string> files(const char* prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

std::vector<std::string> syncsOf(const char* kind, const std::vector<std::string>& paths) {
  std::vector<std::string> calls;
  for (const std::string& p : paths) calls.push_back(std::string(kind) + " " + p);
  return calls;
}

// Takes the first list by value and extends that copy, so a table row can join two lists in one
// expression.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Each row saves in `work` (inside a batch when `batched`); `during` are the
// syncs made before the batch closes, `atClose` those its close makes.
TEST_F(SaveBatch, SyncsInsideAndOutsideABatch) {
  ASSERT_EQ(mkdir("sub", 0777), 0);
  struct Row {
    const char* what;
    bool batched;
    std::function<void()> work;
    std::vector<std::string> during, atClose;
  };
  // The rows run in order in one folder and build on each other: the design row finds the library
  // that the row before it made.
  const Row rows[] = {
      {"outside a batch a save syncs its file, then its folder", false, [] { write("a"); }, {"file a", "folder ."}, {}},
      {"outside a batch a folder made for a save syncs its parent", false,
       [] { qnMakeFolders("made/deeper", true); }, {"folder .", "folder made"}, {}},
      {"a folder made by hand syncs nothing", false, [] { qnDir::create("plain/deeper"); }, {}, {}},
      {"in a batch: nothing until it closes, then each file once, then each folder", true,
       [] {
         // Written twice but synced once, in the place of its first write.
         write("a");
         write("sub/b");
         write("a", "again");
       },
       {},
       {"file a", "file sub/b", "folder .", "folder sub"}},
      {"a nested batch joins the outer one: its close syncs nothing", true,
       [] {
         // sub/c is written before d, so its folder comes first at the close: folders follow the
         // order of first use.
         qnSaveBatch inner;
         write("sub/c");
         inner.close();
         EXPECT_TRUE(qnSaveBatch::isOpen());
         EXPECT_EQ(taken(), std::vector<std::string>{});
         write("d");
       },
       {},
       {"file sub/c", "file d", "folder sub", "folder ."}},
      {"a relative path keeps its folder when the directory changes", true,
       [] {
         write("e");
         ASSERT_EQ(chdir("sub"), 0);
         // Written as "f" while the directory is sub. The close happens after the change back, so
         // the full path has to be fixed at the time of the write.
         write("f");
         ASSERT_EQ(chdir(".."), 0);
       },
       {},
       {"file e", "file sub/f", "folder .", "folder sub"}},
      {"more files than syncs run at once: each once, in the order written", true,
       [] {
         for (const std::string& f : files("sub/s", 40)) write(f);
       },
       {},
       syncsOf("file", files("sub/s", 40)) + std::vector<std::string>{"folder sub"}},
      {"a library made in a batch: its marker, its folder and the one it was made in", true,
       [] { newLib("lib"); },
       {},
       {"file lib/.qnlib", "folder .", "folder lib"}},
      {"a new design: the view, cell and cell-view folders and markers", true,
       [] {
         qnDesign* d = newDesign(qnLib::find(nm("lib")), "top");
         d->save();
         // The design is purged before the batch closes, and its files and folders are synced all
         // the same.
         d->purge();
       },
       {},
       {"file lib/.views/layout/.qnview", "file lib/top/layout/.qncv", "file lib/top/layout/design.db", "folder lib",
        "folder lib/.views", "folder lib/.views/layout", "folder lib/top", "folder lib/top/layout"}},
      {"a file written and removed in the batch: its sync finds nothing, which is no error", true,
       [] {
         write("gone");
         ASSERT_EQ(unlink("gone"), 0);
       },
       {},
       {"file gone", "folder ."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Drops what is left in the log, so that the row starts from nothing.
    taken();
    if (row.batched) {
      qnSaveBatch batch;
      row.work();
      EXPECT_EQ(taken(), row.during);
      batch.close();
      EXPECT_FALSE(qnSaveBatch::isOpen());
      EXPECT_EQ(taken(), row.atClose);
      batch.close();  // a second close does nothing
      EXPECT_EQ(taken(), std::vector<std::string>{});
    } else {
      row.work();
      EXPECT_EQ(taken(), row.during);
    }
  }
}

// A failed sync at close is an error with its path; the other syncs are
// still made and the batch is over. Outside a batch the save fails and the
// old file stays.
TEST_F(SaveBatch, AFailedSyncIsAnErrorWithItsPath) {
  ASSERT_EQ(mkdir("sub", 0777), 0);
  // One round fails a file, the other a folder; both must give the same kind of error.
  for (const char* failing : {"a", "sub"}) {
    SCOPED_TRACE(failing);
    SyncLog::failing = failing;
    taken();
    qnSaveBatch batch;
    write("a");
    write("sub/b");
    try {
      batch.close();
      ADD_FAILURE() << "no error";
    } catch (const qnOSError& e) {
      EXPECT_EQ(e.getMsgId(), qncFileWriteFailed);
      EXPECT_EQ(std::string(e.getMsg()), "Cannot write the file " + SyncLog::root + "/" + failing + ": " +
                                             std::strerror(EIO) + ".");
    }
    // All four syncs are there even when the very first one, of file a, fails.
    EXPECT_EQ(taken(), (std::vector<std::string>{"file a", "file sub/b", "folder .", "folder sub"}));
    EXPECT_FALSE(qnSaveBatch::isOpen());
  }
  // The failing path is still "sub" from the loop, and this save syncs only c and the folder ".",
  // so it succeeds.
  write("c", "old");
  SyncLog::failing = "c";
  {
    qnSaveBatch left;  // destroyed open: the failure cannot be reported
    write("c", "new");
  }
  // In a batch the new content is in place before its sync is tried, so the failure does not bring
  // the old one back.
  EXPECT_EQ(qnTest::readFile("c"), "new");
  EXPECT_EQ(thrown([] { write("c", "newer"); }), qncFileWriteFailed);
  EXPECT_EQ(qnTest::readFile("c"), "new");
  // The failed save must also remove its temporary file, named after the target and the process
  // number.
  EXPECT_NE(access(("c.tmp." + std::to_string(getpid())).c_str(), F_OK), 0);
}

// A child saves 1,000 designs in one batch and is killed half-way: every
// design reads back whole with its old or its new nets, and the library and
// its definitions file read back as they were.
TEST_F(SaveBatch, AProcessKilledInTheMiddleOfABatchLeavesEveryFileOldOrNew) {
  // The saves below need no log, so the former hook does their syncs.
  qnSetSyncHook(previous);
  constexpr int kDesigns = 1000;
  auto cell = [](int i) { return "c" + std::to_string(i); };
  {
    // Closed before the fork, so that the old state is complete and synced before the child starts
    // to change it.
    qnSaveBatch setUp;
    qnLib* lib = newLib("lib");
    qnLibDefList* defs = qnLibDefList::get("lib.defs", 'w');
    qnLibDef::create(defs, nm("lib"), "lib", "", 0, nullptr, nullptr);
    defs->save();
    defs->destroy();
    for (int i = 0; i < kDesigns; ++i) {
      qnDesign* d = newDesign(lib, cell(i).c_str());
      qnScalarNet::create(d->getTopBlock(), nm("old"));
      d->save();
      d->purge();
    }
    setUp.close();
  }
  const std::string defsBefore = qnTest::readFile("lib.defs");
  // Carries one byte from the child for each finished save, so the parent can time the kill.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    try {
      qnSaveBatch batch;
      // The child has a copy of the parent's memory, so the library is already open in it and can
      // be found by name.
      qnLib* lib = qnLib::find(nm("lib"));
      for (int i = 0; i < kDesigns; ++i) {
        qnDesign* d = qnDesign::open(lib, nm(cell(i).c_str()), nm("layout"), 'a');
        qnScalarNet::find(d->getTopBlock(), nm("old"))->destroy();
        qnScalarNet::create(d->getTopBlock(), nm("new"));
        // A name of its own for each design, so that content mixed up between two designs would
        // show as well.
        qnScalarNet::create(d->getTopBlock(), nm(("extra" + std::to_string(i)).c_str()));
        d->save();
        d->purge();
        // Sent after the save has returned, so a byte the parent reads stands for a finished save.
        if (::write(pipeFds[1], "s", 1) != 1) _exit(2);
      }
      // Reached if the child finishes all designs before the kill; going on would close the batch.
      pause();  // the batch stays open until the kill
    } catch (...) {
    }
    // Leaves at once, without running the test framework's or the fixture's clean-up a second time
    // in the child.
    _exit(1);
  }
  // With its own writing end closed, the parent's read ends when the child dies early, instead of
  // waiting forever.
  close(pipeFds[1]);
  char byte;
  int saves = 0;
  while (saves < kDesigns / 2 && read(pipeFds[0], &byte, 1) == 1) ++saves;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeFds[0]);
  // Tells the kill apart from a child that left by itself with code 1 or 2.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(saves, kDesigns / 2);

  // The parent still holds the library from the set-up; it is purged so that the opens below read
  // what the child left on disk.
  purgeAll();
  EXPECT_EQ(qnTest::readFile("lib.defs"), defsBefore);
  qnLibDefList* defs = qnLibDefList::get("lib.defs", 'r');
  ASSERT_TRUE(defs);
  ASSERT_TRUE(qnLibDef::find(defs, nm("lib")));
  defs->destroy();
  qnLib* lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
  int renewed = 0;
  for (int i = 0; i < kDesigns; ++i) {
    SCOPED_TRACE(cell(i));
    qnDesign* d = qnDesign::open(lib, nm(cell(i).c_str()), nm("layout"), 'r');
    ASSERT_TRUE(d);
    std::string nets;
    qnIter<qnNet> it(d->getTopBlock()->getNets());
    while (qnNet* n = it.getNext()) {
      qnString name;
      n->getName(qnNativeNS(), name);
      nets += (nets.empty() ? "" : " ") + str(name);
    }
    // For design 7 the new state reads "new extra7"; a mixture of old and new nets matches neither
    // text.
    const std::string fresh = "new extra" + std::to_string(i);
    EXPECT_TRUE(nets == "old" || nets == fresh) << nets;
    renewed += nets == fresh;
    d->purge();
  }
  // A lower bound only: the child goes on saving between its 500th byte and the kill, so more
  // designs may be new.
  EXPECT_GE(renewed, kDesigns / 2);
}
