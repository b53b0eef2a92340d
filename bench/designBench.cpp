// Times a large design: instances of many masters, nets, and instance
// terminals joining them; building it, saving it, reopening it and
// destroying every instance in random order, at a tenth of the size and at
// full size (linear work gives ten times the time). Then measures the heap
// bytes each instance, net, instance terminal and rectangle costs, with its
// share of headers, its arena slot, its index entries and memberships, and
// without the text of its name. First, the heap and resident bytes per object
// of the whole design at full size (names included) as built and when a new
// process opens it (this program run again with "-reopen"), and the size of
// its file.
//
//   designBench [instances [masters]]   (defaults 1000000, 100)
// Every instance has four instance terminals; there are as many nets as
// instances. Works in a temporary directory that it removes again.

#include "designBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Quillon_4;
using namespace qnDesignBench;

namespace {

constexpr unsigned kTermsPerMaster = 4;

// The process's resident memory.
std::size_t residentBytes() {
  unsigned long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu %lu", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// The masters: each with its terminals, saved and kept open.
std::vector<qnDesign*> makeMasters(qnLib* lib, unsigned count, std::vector<std::vector<qnTerm*>>& terms) {
  std::vector<qnDesign*> masters;
  for (unsigned m = 0; m < count; ++m) {
    qnDesign* d = qnDesign::open(lib, nm("cell" + std::to_string(m)), nm("abstract"), 'w');
    qnBlock* b = qnBlock::create(d);
    terms.emplace_back();
    for (unsigned t = 0; t < kTermsPerMaster; ++t) {
      const std::string name = std::string(1, char('A' + t));
      terms.back().push_back(qnScalarTerm::create(qnScalarNet::create(b, nm(name)), nm(name)));
    }
    qnRect::create(b, 1, 0, qnBox(0, 0, 100, 200));
    d->save();
    masters.push_back(d);
  }
  return masters;
}

struct Sizes {
  unsigned insts;
  unsigned masters;
  std::size_t objects() const { return std::size_t(insts) * (2 + kTermsPerMaster); }
};

// Nets first, then instances, each followed by its instance terminals on
// nets spread over the design.
void build(qnBlock* block, const Sizes& s, const std::vector<std::vector<qnTerm*>>& terms) {
  std::vector<qnNet*> nets;
  nets.reserve(s.insts);
  for (unsigned n = 0; n < s.insts; ++n) nets.push_back(qnScalarNet::create(block, nm("n" + std::to_string(n))));
  const qnScalarName lib = nm("lib"), view = nm("abstract");
  std::vector<qnScalarName> cells;
  for (unsigned m = 0; m < s.masters; ++m) cells.push_back(nm("cell" + std::to_string(m)));
  for (unsigned i = 0; i < s.insts; ++i) {
    const unsigned m = i % s.masters;
    qnInst* inst = qnScalarInst::create(block, lib, cells[m], view, nm("i" + std::to_string(i)),
                                        qnTransform(int(i % 1000) * 200, int(i / 1000) * 400, qnOrientEnum(i % 8)));
    for (unsigned t = 0; t < kTermsPerMaster; ++t)
      qnInstTerm::create(nets[(std::size_t(i) * 7 + t * 13) % s.insts], inst, terms[m][t]);
  }
}

struct Times {
  double build, save, reopen, destroy;
};

Times run(qnLib* lib, const Sizes& s, const std::vector<std::vector<qnTerm*>>& terms) {
  Times t{};
  auto t0 = std::chrono::steady_clock::now();
  qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
  build(qnBlock::create(d), s, terms);
  t.build = seconds(t0);
  t0 = std::chrono::steady_clock::now();
  d->save();
  t.save = seconds(t0);
  d->purge();
  t0 = std::chrono::steady_clock::now();
  d = qnDesign::open(lib, nm("top"), nm("layout"), 'a');
  t.reopen = seconds(t0);
  if (!d || d->getTopBlock()->getInsts().getCount() != s.insts) {
    std::fprintf(stderr, "the design did not come back\n");
    std::exit(1);
  }
  // Every instance, in random order: each takes its instance terminals, and
  // the last of a master its header.
  std::vector<qnInst*> insts;
  qnIter<qnInst> it(d->getTopBlock()->getInsts());
  while (qnInst* i = it.getNext()) insts.push_back(i);
  std::shuffle(insts.begin(), insts.end(), std::mt19937(7));
  t0 = std::chrono::steady_clock::now();
  for (qnInst* i : insts) i->destroy();
  t.destroy = seconds(t0);
  if (!d->getTopBlock()->getInstHeaders().isEmpty()) {
    std::fprintf(stderr, "headers are left\n");
    std::exit(1);
  }
  d->purge();
  return t;
}

// Heap bytes per object of one kind, made in a design of its own; the name
// texts are not counted. The designs stay open until every kind is measured:
// the slots of freed objects would serve the next kind.
template <class Make, class Name>
double perObject(qnLib* lib, const char* cell, unsigned count, Make make, Name name) {
  qnDesign* d = qnDesign::open(lib, nm(cell), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  const std::size_t before = heapBytes();
  make(b, count);
  const std::size_t after = heapBytes();
  return double(after - before - nameTextBytes(count, name)) / count;
}

// Heap bytes in use and resident bytes of the process, per object, since
// `before`.
struct Footprint {
  std::size_t heap = heapBytes(), resident = residentBytes();
  void print(const char* what, std::size_t objects) const {
    std::printf("  %-28s %8.1f %8.1f\n", what, double(heapBytes() - heap) / double(objects),
                (double(residentBytes()) - double(resident)) / double(objects));
  }
};

// Run as "-reopen objects masters" in the library's directory: the design
// "top" opened by a process that has opened only its masters before.
int reopened(std::size_t objects, unsigned masters) {
  qnDesignInit(5, 520);
  qnLib* lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
  for (unsigned m = 0; m < masters; ++m) qnDesign::open(lib, nm("cell" + std::to_string(m)), nm("abstract"), 'r');
  const Footprint before;
  if (!qnDesign::open(lib, nm("top"), nm("layout"), 'r')) return 1;
  before.print("reopened in a new process", objects);
  return 0;
}

// The whole design of `s` (names included) as built and as reopened, per
// object. Built in a child process, so that the blocks it frees serve no
// later measurement; the child then becomes the reopening process.
void memoryPerObject(qnLib* lib, const char* program, const Sizes& s,
                     const std::vector<std::vector<qnTerm*>>& terms) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const Footprint before;
    qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
    build(qnBlock::create(d), s, terms);
    std::printf("design of %zu objects, bytes per object: %8s %8s\n", s.objects(), "heap", "resident");
    before.print("built", s.objects());
    d->save();
    qnString file;
    d->getFilePath(file);
    std::printf("  %-28s %8.1f\n", "stored file",
                double(std::filesystem::file_size(static_cast<const char*>(file))) / double(s.objects()));
    std::fflush(stdout);
    const std::string objects = std::to_string(s.objects()), masters = std::to_string(s.masters);
    execl(program, program, "-reopen", objects.c_str(), masters.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::printf("  the reopen failed\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "-reopen")
    return reopened(std::strtoull(argv[2], nullptr, 10), unsigned(std::atoi(argv[3])));
  const unsigned insts = argc > 1 ? unsigned(std::atoi(argv[1])) : 1000000;
  const unsigned masters = argc > 2 ? unsigned(std::atoi(argv[2])) : 100;
  if (insts < 10 || masters == 0) return 1;
  qnDesignInit(5, 520);
  char tmpl[] = "/tmp/qnDesignBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;
  qnLib* lib = qnLib::create(nm("lib"), "lib");
  std::vector<std::vector<qnTerm*>> terms;
  makeMasters(lib, masters, terms);
  memoryPerObject(lib, "/proc/self/exe", Sizes{insts, masters}, terms);

  // Bytes per object, each kind at full count.
  const qnScalarName libName = nm("lib"), view = nm("abstract");
  std::vector<qnScalarName> cells;
  for (unsigned m = 0; m < masters; ++m) cells.push_back(nm("cell" + std::to_string(m)));
  const double perInst = perObject(
      lib, "insts", insts,
      [&](qnBlock* b, unsigned n) {
        for (unsigned i = 0; i < n; ++i)
          qnScalarInst::create(b, libName, cells[i % masters], view, nm("i" + std::to_string(i)), qnTransform());
      },
      [](unsigned i) { return "i" + std::to_string(i); });
  const double perNet = perObject(
      lib, "nets", insts,
      [&](qnBlock* b, unsigned n) {
        for (unsigned i = 0; i < n; ++i) qnScalarNet::create(b, nm("n" + std::to_string(i)));
      },
      [](unsigned i) { return "n" + std::to_string(i); });
  // Instance terminals: measured over what they add to a design that has
  // their instances and nets already.
  double perInstTerm = 0;
  {
    qnDesign* d = qnDesign::open(lib, nm("its"), nm("layout"), 'w');
    qnBlock* b = qnBlock::create(d);
    std::vector<qnNet*> nets;
    std::vector<qnInst*> is;
    for (unsigned i = 0; i < insts; ++i) {
      nets.push_back(qnScalarNet::create(b, nm("n" + std::to_string(i))));
      is.push_back(
          qnScalarInst::create(b, libName, cells[i % masters], view, nm("i" + std::to_string(i)), qnTransform()));
    }
    const std::size_t before = heapBytes();
    for (unsigned i = 0; i < insts; ++i)
      for (unsigned t = 0; t < kTermsPerMaster; ++t)
        qnInstTerm::create(nets[(std::size_t(i) * 7 + t * 13) % insts], is[i], terms[i % masters][t]);
    perInstTerm = double(heapBytes() - before) / (double(insts) * kTermsPerMaster);
  }
  double perRect = 0;
  {
    qnDesign* d = qnDesign::open(lib, nm("rects"), nm("layout"), 'w');
    qnBlock* b = qnBlock::create(d);
    std::vector<qnNet*> nets;
    for (unsigned i = 0; i < 1000; ++i) nets.push_back(qnScalarNet::create(b, nm("n" + std::to_string(i))));
    const std::size_t before = heapBytes();
    for (unsigned i = 0; i < insts; ++i) {
      qnRect* r = qnRect::create(b, i % 8, 0, qnBox(int(i), 0, int(i) + 10, 10));
      r->addToNet(nets[i % 1000]);
    }
    perRect = double(heapBytes() - before) / insts;
  }
  std::printf("bytes per object: instance %.1f, net %.1f, instance terminal %.1f, rectangle %.1f\n", perInst, perNet,
              perInstTerm, perRect);
  for (const char* cell : {"insts", "nets", "its", "rects"}) qnDesign::find(lib, nm(cell), nm("layout"))->purge();
  std::printf("%-10s %10s %9s %9s %9s %9s   (seconds; millions of objects per second)\n", "size", "objects", "build",
              "save", "reopen", "destroy");
  Times times[2];
  for (int k = 0; k < 2; ++k) {
    const Sizes s{k == 0 ? insts / 10 : insts, masters};
    times[k] = run(lib, s, terms);
    const double m = double(s.objects()) / 1e6;
    std::printf("%-10s %10zu %5.2f %3.1f %5.2f %3.1f %5.2f %3.1f %5.2f %3.1f\n", k == 0 ? "tenth" : "full", s.objects(),
                times[k].build, m / times[k].build, times[k].save, m / times[k].save, times[k].reopen,
                m / times[k].reopen, times[k].destroy, double(s.insts) / 1e6 / times[k].destroy);
  }
  std::printf("full / (10 x tenth): build %.2f save %.2f reopen %.2f destroy %.2f\n",
              times[1].build / (10 * times[0].build), times[1].save / (10 * times[0].save),
              times[1].reopen / (10 * times[0].reopen), times[1].destroy / (10 * times[0].destroy));

  if (chdir("/") != 0) return 1;
  std::error_code failed;
  std::filesystem::remove_all(dir, failed);
  return failed ? 1 : 0;
}
