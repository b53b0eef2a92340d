// Counts what the collections of kinds the layer never makes cost: a million
// calls of each getter, with a fresh iterator walked to its end, on a design
// with a block, a net, a module and an occurrence. Prints the allocations
// (operator new calls) and the change of heap bytes per kind.
//
//   dumpOnlyBench [calls]   (default 1000000)
// Works in a temporary directory that it removes again.

#include "designBenchSupport.h"
#include "qnWafer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quillon_4;
using namespace qnDesignBench;

namespace {
std::atomic<unsigned long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  const unsigned long calls = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  char tmpl[] = "/tmp/qnDumpOnlyBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;
  qnDesignInit(0, 0);
  qnLib* lib = qnLib::create(nm("lib"), "lib");
  qnTech* tech = qnTech::create(lib);
  qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  qnNet* net = qnNet::create(b, nm("n"));
  qnModule* module = d->getTopModule();
  qnOccurrence* occ = d->getTopOccurrence();

  struct Kind {
    const char* name;
    std::function<qnBaseCollection()> get;
  };
  const std::vector<Kind> kinds{
      {"qnObject::getAppDefs", [&] { return qnBaseCollection(net->getAppDefs()); }},
      {"qnObject::getGroupsOwnedBy", [&] { return qnBaseCollection(occ->getGroupsOwnedBy()); }},
      {"qnObject::getGroupMems", [&] { return qnBaseCollection(module->getGroupMems()); }},
      {"qnBlock::getMarkers", [&] { return qnBaseCollection(b->getMarkers()); }},
      {"qnBlock::getFigGroups", [&] { return qnBaseCollection(b->getFigGroups()); }},
      {"qnDesign::getAnalysisPoints", [&] { return qnBaseCollection(d->getAnalysisPoints()); }},
      {"qnDesign::getModInstHeaders", [&] { return qnBaseCollection(d->getModInstHeaders()); }},
      {"qnTech::getViaDefHeaders", [&] { return qnBaseCollection(tech->getViaDefHeaders()); }},
      {"qnTech::getGroups", [&] { return qnBaseCollection(tech->getGroups()); }},
      {"qnModule::getAssignments", [&] { return qnBaseCollection(module->getAssignments()); }},
      {"qnWafer::getOpenWafers", [&] { return qnBaseCollection(qnWafer::getOpenWafers()); }},
  };
  std::printf("%-30s %12s %14s\n", "getter", "allocations", "heap bytes +");
  for (const Kind& k : kinds) {
    const unsigned long before = allocations;
    const std::size_t heap = heapBytes();
    unsigned long members = 0;
    for (unsigned long i = 0; i < calls; ++i) {
      qnBaseIter it(k.get());
      while (it.getNext()) ++members;
    }
    std::printf("%-30s %12lu %14ld%s\n", k.name, allocations - before, long(heapBytes()) - long(heap),
                members ? " (members!)" : "");
  }
  d->purge();
  tech->purge();
  std::filesystem::remove_all(dir);
  return 0;
}
