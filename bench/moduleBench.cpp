// Times and sizes the module and occurrence mirror and parameterised cells:
//
//  1. the heap bytes of an instance, a net and an instance terminal of a flat
//     design where every object is logical, with no mirror object asked for
//     and after one getOccX()->getModX() per object (as the DEF export asks);
//  2. instances and nets with hierarchical names "a/b/c" over about 1,000
//     modules, made as the DEF import makes them (one module per level), at a
//     tenth of the size and at full size, then saved and reopened (the
//     occurrences are rebuilt);
//  3. custom vias of a parameterised cell over 100 parameter sets, placed and
//     bound (100 evaluations), against plain custom vias of one master.
//
//   moduleBench [objects [part]]   (default 100000 objects, every part)
// Works in a temporary directory that it removes again.

#include "designBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quillon_4;
using qnDesignBench::heapBytes;
using qnDesignBench::nameTextBytes;
using qnDesignBench::nm;
using qnDesignBench::seconds;

namespace {

constexpr unsigned kTermsPerMaster = 4;
constexpr unsigned kMasters = 100;

// --- 1. bytes per object ----------------------------------------------------------------------

struct Bytes {
  double before, after;
};

// `make` fills the list (made before the count starts) and may move the
// start past what it makes first.
template <class Make, class Ask>
Bytes perObject(qnLib* lib, const char* cell, unsigned count, std::size_t nameBytes, Make make, Ask ask) {
  qnDesign* d = qnDesign::open(lib, nm(cell), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  std::vector<qnObject*> made;
  made.reserve(count);
  std::size_t start = heapBytes();
  make(b, count, start, made);
  const std::size_t built = heapBytes();
  for (qnObject* o : made) ask(o);
  const std::size_t mirrored = heapBytes();
  return {double(built - start - nameBytes) / count, double(mirrored - start - nameBytes) / count};
}

void bytesPerObject(qnLib* lib, unsigned n) {
  std::vector<std::vector<qnTerm*>> terms;
  for (unsigned m = 0; m < kMasters; ++m) {
    qnDesign* d = qnDesign::open(lib, nm("cell" + std::to_string(m)), nm("abstract"), 'w');
    qnBlock* b = qnBlock::create(d);
    terms.emplace_back();
    for (unsigned t = 0; t < kTermsPerMaster; ++t) {
      const std::string name(1, char('A' + t));
      terms.back().push_back(qnScalarTerm::create(qnScalarNet::create(b, nm(name)), nm(name)));
    }
  }
  std::vector<qnScalarName> cells;
  for (unsigned m = 0; m < kMasters; ++m) cells.push_back(nm("cell" + std::to_string(m)));
  const qnScalarName libName = nm("lib"), view = nm("abstract");
  const Bytes inst = perObject(
      lib, "insts", n, nameTextBytes(n, [](unsigned i) { return "i" + std::to_string(i); }),
      [&](qnBlock* b, unsigned count, std::size_t&, std::vector<qnObject*>& out) {
        for (unsigned i = 0; i < count; ++i)
          out.push_back(
              qnScalarInst::create(b, libName, cells[i % kMasters], view, nm("i" + std::to_string(i)), qnTransform()));
      },
      [](qnObject* o) { static_cast<qnInst*>(o)->getOccInst()->getModInst(); });
  const Bytes net = perObject(
      lib, "nets", n, nameTextBytes(n, [](unsigned i) { return "n" + std::to_string(i); }),
      [&](qnBlock* b, unsigned count, std::size_t&, std::vector<qnObject*>& out) {
        for (unsigned i = 0; i < count; ++i) out.push_back(qnScalarNet::create(b, nm("n" + std::to_string(i))));
      },
      [](qnObject* o) { static_cast<qnNet*>(o)->getOccNet()->getModNet(); });
  // Instance terminals: what they add to a design that has their instances
  // and nets (with their mirrors) already.
  const Bytes it = perObject(
      lib, "its", n * kTermsPerMaster, 0,
      [&](qnBlock* b, unsigned, std::size_t& start, std::vector<qnObject*>& out) {
        std::vector<qnNet*> nets;
        std::vector<qnInst*> insts;
        for (unsigned i = 0; i < n; ++i) {
          nets.push_back(qnScalarNet::create(b, nm("n" + std::to_string(i))));
          insts.push_back(
              qnScalarInst::create(b, libName, cells[i % kMasters], view, nm("i" + std::to_string(i)), qnTransform()));
          nets.back()->getOccNet()->getModNet();
          insts.back()->getOccInst()->getModInst();
        }
        start = heapBytes();
        for (unsigned i = 0; i < n; ++i)
          for (unsigned t = 0; t < kTermsPerMaster; ++t)
            out.push_back(
                qnInstTerm::create(nets[(std::size_t(i) * 7 + t * 13) % n], insts[i], terms[i % kMasters][t]));
      },
      [](qnObject* o) { static_cast<qnInstTerm*>(o)->getOccInstTerm()->getModInstTerm(); });
  std::printf("bytes per object (%u of each), without mirror / after getOccX()->getModX():\n", n);
  std::printf("  instance %.1f / %.1f, net %.1f / %.1f, instance terminal %.1f / %.1f\n", inst.before, inst.after,
              net.before, net.after, it.before, it.after);
  for (const char* cell : {"insts", "nets", "its"}) qnDesign::find(lib, nm(cell), nm("layout"))->purge();
  for (unsigned m = 0; m < kMasters; ++m) qnDesign::find(lib, nm("cell" + std::to_string(m)), nm("abstract"))->purge();
}

// --- 2. a hierarchy of DEF names --------------------------------------------------------------

// As the DEF import finds or makes what a name stands for: one module per
// level named by the components joined with "_", one module instance per
// level, the leaf in the innermost module, the block object of its first
// occurrence.
struct Hierarchy {
  qnDesign* d;
  qnDefNS ns;
  qnModule* level(qnModule* parent, const std::string& moduleName, const qnSimpleName& instName) {
    if (qnModInst* i = qnModInst::find(parent, instName)) {
      qnIter<qnOccInst> occ(i->getOccInsts(d->getTopOccurrence()));
      if (qnOccInst* o = occ.getNext()) o->getMasterOccurrence(1);
      return i->getMasterModule();
    }
    const qnScalarName name(ns, moduleName.c_str());
    qnModule* m = qnModule::find(d, name);
    if (!m) m = qnModule::create(d, name);
    qnModModuleScalarInst::create(parent, m, qnScalarName(instName));
    return m;
  }
  qnModule* parentOf(const qnName& name, qnSimpleName& leaf) {
    qnModule* parent = d->getTopModule();
    std::string text;
    const qnUInt4 n = name.getNumMembers();
    for (qnUInt4 k = 0; k + 1 < n; ++k) {
      qnSimpleName member;
      name.getMember(k, member);
      qnString t;
      member.get(ns, t);
      text += static_cast<const char*>(t);
      parent = level(parent, text, member);
      text += '_';
    }
    name.getMember(n - 1, leaf);
    return parent;
  }
  qnInst* inst(const std::string& path) {
    qnSimpleName leaf;
    qnModule* parent = parentOf(qnName(ns, path.c_str()), leaf);
    qnModInst* m = qnModInst::find(parent, leaf);
    if (!m) m = qnModScalarInst::create(parent, qnScalarName(leaf), nm("lib"), nm("cell"), nm("layout"));
    qnIter<qnOccInst> occ(m->getOccInsts(d->getTopOccurrence()));
    return occ.getNext()->getInst();
  }
  qnNet* net(const std::string& path) {
    qnSimpleName leaf;
    qnModule* parent = parentOf(qnName(ns, path.c_str()), leaf);
    qnModNet* m = qnModNet::find(parent, leaf);
    if (!m) m = qnModNet::create(parent, leaf);
    qnIter<qnOccNet> occ(m->getOccNets(d->getTopOccurrence()));
    return occ.getNext()->getNet();
  }
};

struct HierTimes {
  double build, save, reopen, names;
};

// What the names alone cost: the parse of each DEF name and the names of
// its levels, as Hierarchy makes them (no object is made).
template <class Path>
double namesAlone(unsigned n, Path path) {
  const qnDefNS ns;
  std::size_t members = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < n; ++i)
    for (const char* leaf : {"i", "n"}) {
      const qnName name(ns, path(i, leaf).c_str());
      std::string text;
      for (qnUInt4 k = 0; k + 1 < name.getNumMembers(); ++k) {
        qnSimpleName member;
        name.getMember(k, member);
        qnString t;
        member.get(ns, t);
        text += static_cast<const char*>(t);
        members += qnScalarName(ns, text.c_str()).getNumMembers() + qnScalarName(member).getNumMembers();
        text += '_';
      }
      qnSimpleName last;
      name.getMember(name.getNumMembers() - 1, last);
      members += qnScalarName(last).getNumMembers();
    }
  const double s = seconds(t0);
  return members ? s : 0;
}

// 20 names a, each with 49 names b: 1,000 modules; the leaves spread over
// the 980 inner ones.
HierTimes hierarchy(qnLib* lib, unsigned n) {
  HierTimes t{};
  auto path = [](unsigned i, const char* leaf) {
    const unsigned inner = i % 980;
    return "a" + std::to_string(inner % 20) + "/b" + std::to_string(inner / 20) + "/" + leaf + std::to_string(i);
  };
  t.names = namesAlone(n, path);
  auto t0 = std::chrono::steady_clock::now();
  qnDesign* d = qnDesign::open(lib, nm("hier"), nm("layout"), 'w');
  qnBlock::create(d);
  Hierarchy h{d, {}};
  for (unsigned i = 0; i < n; ++i) {
    h.inst(path(i, "i"));
    h.net(path(i, "n"));
  }
  t.build = seconds(t0);
  if (d->getModules().getCount() != 1001 || d->getTopBlock()->getInsts().getCount() != n) {
    std::fprintf(stderr, "the hierarchy is not as expected\n");
    std::exit(1);
  }
  t0 = std::chrono::steady_clock::now();
  d->save();
  t.save = seconds(t0);
  d->purge();
  t0 = std::chrono::steady_clock::now();
  d = qnDesign::open(lib, nm("hier"), nm("layout"), 'r');
  t.reopen = seconds(t0);
  qnInst* probe = qnInst::find(d->getTopBlock(), qnName(qnDefNS(), path(n - 1, "i").c_str()));
  if (!probe || !probe->getOccInst()->getModInst()) {
    std::fprintf(stderr, "the hierarchy did not come back\n");
    std::exit(1);
  }
  d->purge();
  return t;
}

// --- 3. parameterised cells -------------------------------------------------------------------

class BoxPcell : public qnCommon::PlugInBase<IPcell> {
 public:
  int evals = 0;
  qnPcellDef* getPcellDef() override { return new qnPcellDef(this); }
  void getName(qnString& name) override { name = "box"; }
  void onBind(qnDesign*, qnPcellDef*) override {}
  void onUnbind(qnDesign*, qnPcellDef* def) override { delete def; }
  void onEval(qnDesign* design, qnPcellDef*) override {
    ++evals;
    qnBlock* b = design->getTopBlock() ? design->getTopBlock() : qnBlock::create(design, true);
    qnParamArray params;
    design->getParams(params);
    const int x = params.findParam("x")->getIntVal();
    qnRect::create(b, 0, 0, qnBox(0, 0, x, x));
  }
  void onRead(qnDesign*, qnMapFileWindow&, unsigned&, qnPcellDef*) override {}
  void onWrite(qnDesign*, qnMapFileWindow&, unsigned&, qnPcellDef*) override {}
  unsigned calcDiskSize(qnPcellDef*) const override { return 0; }
};

// Places `count` custom vias (with parameters over `sets` sets, or none),
// then binds each: the seconds of both, the best of `rounds` fresh designs
// (a shared machine makes single runs of a few milliseconds noisy).
struct ViaTimes {
  double place, bind;
};

ViaTimes placeAndBind(qnTech* tech, qnLib* lib, const char* master, unsigned count, unsigned sets, int rounds) {
  const qnLayer* m1 = qnLayer::find(tech, "M1");
  const qnLayer* m2 = qnLayer::find(tech, "M2");
  auto* def =
      qnCustomViaDef::create(tech, (std::string("v_") + master).c_str(), nm("lib"), nm(master), nm("layout"), m1, m2);
  std::vector<qnParamArray> params(sets);
  for (unsigned k = 0; k < sets; ++k) params[k].append(qnParam("x", int(k) + 1));
  ViaTimes best{1e9, 1e9};
  for (int r = 0; r < rounds; ++r) {
    qnDesign* d = qnDesign::open(lib, nm("top_" + std::string(master) + std::to_string(r)), nm("layout"), 'w');
    qnBlock* b = qnBlock::create(d);
    std::vector<qnCustomVia*> vias;
    vias.reserve(count);
    auto t0 = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < count; ++i) {
      const qnTransform at(int(i), 0, qncR0);
      vias.push_back(sets ? qnCustomVia::create(b, def, at, params[i % sets]) : qnCustomVia::create(b, def, at));
    }
    best.place = std::min(best.place, seconds(t0));
    t0 = std::chrono::steady_clock::now();
    for (qnCustomVia* v : vias)
      if (!v->getMaster()) {
        std::fprintf(stderr, "a via found no master\n");
        std::exit(1);
      }
    best.bind = std::min(best.bind, seconds(t0));
    d->purge();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned n = argc > 1 ? unsigned(std::atoi(argv[1])) : 100000;
  const int only = argc > 2 ? std::atoi(argv[2]) : 0;
  if (n < 1000) return 1;
  qnDesignInit(5, 520);
  char tmpl[] = "/tmp/qnModuleBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;
  qnLib* lib = qnLib::create(nm("lib"), "lib");

  if (!only || only == 1) bytesPerObject(lib, n);
  if (!only || only == 2) {
    std::printf("hierarchy %-8s %10s %9s %9s %9s %9s   (seconds; thousands of instances and nets per second)\n", "size",
                "objects", "build", "names", "save", "reopen");
    HierTimes times[2];
    for (int k = 0; k < 2; ++k) {
      const unsigned size = k == 0 ? n / 10 : n;
      times[k] = hierarchy(lib, size);
      const double objects = 2.0 * size / 1e3;
      std::printf("          %-8s %10u %5.2f %4.0f %5.2f %4.0f %5.2f %4.0f %5.2f %4.0f\n", k == 0 ? "tenth" : "full",
                  2 * size, times[k].build, objects / times[k].build, times[k].names, objects / times[k].names,
                  times[k].save, objects / times[k].save, times[k].reopen, objects / times[k].reopen);
      std::printf("          %-8s the layer alone (build less names): %4.0f\n", "",
                  objects / (times[k].build - times[k].names));
    }
    std::printf("          full / (10 x tenth): build %.2f save %.2f reopen %.2f\n",
                times[1].build / (10 * times[0].build), times[1].save / (10 * times[0].save),
                times[1].reopen / (10 * times[0].reopen));
  }

  if (!only || only == 3) {
    qnTech* tech = qnTech::create(lib);
    qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial);
    qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial);
    qnDesign* plain = qnDesign::open(lib, nm("plain"), nm("layout"), 'w');
    qnRect::create(qnBlock::create(plain), 0, 0, qnBox(0, 0, 5, 5));
    plain->save();
    BoxPcell pcell;
    qnDesign* super = qnDesign::open(lib, nm("super"), nm("layout"), 'w');
    qnBlock::create(super);
    qnParamArray defaults;
    defaults.append(qnParam("x", 0));
    super->defineSuperMaster(pcell.getPcellDef(), defaults);
    super->save();
    const unsigned vias = n / 10;
    constexpr int kRounds = 5;
    const ViaTimes plainTimes = placeAndBind(tech, lib, "plain", vias, 0, kRounds);
    const ViaTimes pcellTimes = placeAndBind(tech, lib, "super", vias, 100, kRounds);
    std::printf(
        "custom vias (%u, best of %d): placed plain %.4f s, over 100 parameter sets %.4f s (ratio %.2f); bound "
        "%.4f s and %.4f s (%d evaluations a round)\n",
        vias, kRounds, plainTimes.place, pcellTimes.place, pcellTimes.place / plainTimes.place, plainTimes.bind,
        pcellTimes.bind, pcell.evals / kRounds);
    super->purge();
  }

  if (chdir("/") != 0) return 1;
  std::error_code failed;
  std::filesystem::remove_all(dir, failed);
  return failed ? 1 : 0;
}
