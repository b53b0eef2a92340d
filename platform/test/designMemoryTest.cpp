// What a design costs on the heap built in memory and reopened from its file,
// each in a process of its own.

#include "designTestSupport.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

constexpr unsigned kInsts = 20000;
constexpr unsigned kMasters = 10;
constexpr unsigned kTerms = 4;

std::size_t heapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

qnScalarName name(const char* prefix, unsigned i) { return nm((prefix + std::to_string(i)).c_str()); }

// The masters, each with its terminals.
void makeMasters(qnLib* lib) {
  for (unsigned m = 0; m < kMasters; ++m) {
    qnDesign* d = DesignFixture::newDesign(lib, ("cell" + std::to_string(m)).c_str(), "abstract");
    for (unsigned t = 0; t < kTerms; ++t) {
      const qnScalarName n = name("T", t);
      qnScalarTerm::create(qnScalarNet::create(d->getTopBlock(), n), n);
    }
    d->save();
    d->purge();
  }
}

// Instances of the masters in turn, nets, and four instance terminals per
// instance on nets spread over the design.
void build(qnDesign* top, const std::vector<qnDesign*>& masters) {
  qnBlock* b = top->getTopBlock();
  std::vector<qnNet*> nets;
  for (unsigned n = 0; n < kInsts; ++n) nets.push_back(qnScalarNet::create(b, name("n", n)));
  for (unsigned i = 0; i < kInsts; ++i) {
    const qnDesign* master = masters[i % kMasters];
    qnInst* inst = qnScalarInst::create(b, master, name("i", i), at(int(i % 100) * 10, int(i / 100) * 10));
    for (unsigned t = 0; t < kTerms; ++t)
      qnInstTerm::create(nets[(i * 7 + t * 13) % kInsts], inst,
                         qnScalarTerm::find(master->getTopBlock(), name("T", t)));
  }
}

// In a child process: the heap the step takes once the masters are open,
// written to "<step>.bytes".
void measure(const std::string& step) {
  qnLib* lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
  std::vector<qnDesign*> masters;
  for (unsigned m = 0; m < kMasters; ++m) masters.push_back(qnDesign::open(lib, name("cell", m), nm("abstract"), 'r'));
  const std::size_t before = heapBytes();
  if (step == "build") {
    qnDesign* top = DesignFixture::newDesign(lib, "top");
    build(top, masters);
    std::ofstream(step + ".bytes") << heapBytes() - before << "\n";
    top->save();
  } else {
    if (!qnDesign::open(lib, nm("top"), nm("layout"), 'r')) return;
    std::ofstream(step + ".bytes") << heapBytes() - before << "\n";
  }
}

std::size_t runStep(const std::string& dir, const char* step) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("QN_DESIGN_MEMORY_DIR", dir.c_str(), 1);
    setenv("QN_DESIGN_MEMORY_STEP", step, 1);
    execl("/proc/self/exe", "child", "--gtest_filter=DesignMemoryChild.Step", nullptr);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  std::size_t bytes = 0;
  std::ifstream(std::string(step) + ".bytes") >> bytes;
  return bytes;
}

class DesignMemory : public DesignFixture {};

}  // namespace

// Reopening keeps nothing of the load (its tables, the file's records, room
// reserved beyond the objects made), so the design holds no more heap than
// when it was built. The sanitizers' allocator keeps its own books.
TEST_F(DesignMemory, AReopenedDesignHoldsNoMoreHeapThanTheSameDesignBuilt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap figures are the system allocator's";
#endif
  makeMasters(newLib("lib"));
  purgeAll();
  const std::size_t built = runStep(dir, "build");
  const std::size_t reopened = runStep(dir, "reopen");
  ASSERT_GT(built, 0u);
  ASSERT_GT(reopened, 0u);
  EXPECT_LE(reopened, built);
}

TEST(DesignMemoryChild, Step) {
  const char* dir = std::getenv("QN_DESIGN_MEMORY_DIR");
  if (!dir) GTEST_SKIP() << "runs only as a child of AReopenedDesignHoldsNoMoreHeapThanTheSameDesignBuilt";
  ASSERT_EQ(chdir(dir), 0);
  measure(std::getenv("QN_DESIGN_MEMORY_STEP"));
  DesignFixture::purgeAll();
}
