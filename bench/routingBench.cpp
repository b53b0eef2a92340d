// Times the routing and placement objects of a large design: nets with one
// route each (three path segments and a via), rows, track patterns and
// clusters of instances; building, saving and reopening it at a tenth of the
// size and at full size (linear work gives ten times the time). Then
// measures the heap bytes of a path segment and a via in a route, of a route,
// a row and a track pattern, with their share of headers, arena slots,
// indexes and memberships, without the text of names.
//
//   routingBench [nets]   (default 250000; rows, patterns and clusters scale
//                          with it: 20000 rows of 100 sites, 2000 track
//                          patterns, 1000 clusters of 100 instances each)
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
using namespace qnDesignBench;

namespace {

struct Tech {
  qnStdViaDef* via;
  std::vector<qnSiteDef*> sites;
};

Tech makeTech(qnLib* lib) {
  qnTech* tech = qnTech::create(lib);
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  qnViaParam params;
  params.setCutLayer(2);
  params.setCutWidth(20);
  params.setCutHeight(20);
  Tech t{qnStdViaDef::create(tech, "V12", m1, m2, params), {}};
  for (int s = 0; s < 4; ++s)
    t.sites.push_back(qnScalarSiteDef::create(tech, "core" + qnString(std::to_string(s).c_str()), qncCoreSiteDefType,
                                              200, 2000 + 100 * s));
  tech->save();
  return t;
}

struct Sizes {
  unsigned nets, rows, patterns, clusters;
  static constexpr unsigned instsPerCluster = 100;
  // A net, its route, three segments and a via; rows, patterns, clusters and
  // their instances (with the one header of their master).
  std::size_t objects() const {
    return std::size_t(nets) * 6 + rows + patterns + clusters * std::size_t(instsPerCluster + 1) + 1;
  }
};

const qnSegStyle& style(unsigned k) {
  static const qnSegStyle styles[] = {qnSegStyle(100), qnSegStyle(140), qnSegStyle(200)};
  return styles[k % 3];
}

void build(qnBlock* block, const Tech& tech, const Sizes& s) {
  qnRouteObjectArray objects;
  for (unsigned n = 0; n < s.nets; ++n) {
    qnNet* net = qnScalarNet::create(block, nm("n" + std::to_string(n)));
    const qnInt4 x = qnInt4(n % 1000) * 400, y = qnInt4(n / 1000) * 400;
    objects.setNumElements(0);
    objects.append(qnPathSeg::create(block, 1, 0xFFFFFFFFu, qnPoint(x, y), qnPoint(x + 300, y), style(n)));
    objects.append(qnStdVia::create(block, tech.via, qnTransform(x + 300, y)));
    objects.append(qnPathSeg::create(block, 3, 0xFFFFFFFFu, qnPoint(x + 300, y), qnPoint(x + 300, y + 300), style(n)));
    objects.append(qnPathSeg::create(block, 3, 0xFFFFFFFFu, qnPoint(x + 300, y + 300), qnPoint(x, y + 300), style(n)));
    qnRoute::create(block, net, 0, qncNormalRouteStatus)->setObjects(objects);
  }
  for (unsigned r = 0; r < s.rows; ++r)
    qnRow::create(block, tech.sites[r % tech.sites.size()], "row" + qnString(std::to_string(r).c_str()),
                  qnPoint(0, qnInt4(r) * 2000), r % 2 ? qncMX : qncR0, 100, qncR0, 0);
  for (unsigned p = 0; p < s.patterns; ++p)
    qnTrackPattern::create(block, p % 2 != 0, qnInt4(p), 1000, 200, 1 + 2 * (p % 2));
  const qnScalarName lib = nm("lib"), cell = nm("cell"), view = nm("layout");
  for (unsigned c = 0; c < s.clusters; ++c) {
    qnCluster* cluster = qnCluster::create(block, "c" + qnString(std::to_string(c).c_str()), qncNoneClusterType);
    for (unsigned i = 0; i < Sizes::instsPerCluster; ++i)
      qnScalarInst::create(block, lib, cell, view, nm("i" + std::to_string(c) + "_" + std::to_string(i)), qnTransform())
          ->addToCluster(cluster);
  }
}

struct Times {
  double build, save, reopen;
  std::uintmax_t fileBytes;
};

Times run(qnLib* lib, const Tech& tech, const Sizes& s) {
  Times t{};
  auto t0 = std::chrono::steady_clock::now();
  qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
  build(qnBlock::create(d), tech, s);
  t.build = seconds(t0);
  t0 = std::chrono::steady_clock::now();
  d->save();
  t.save = seconds(t0);
  std::error_code failed;
  t.fileBytes = std::filesystem::file_size("lib/top/layout/design.db", failed);
  d->purge();
  t0 = std::chrono::steady_clock::now();
  d = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
  t.reopen = seconds(t0);
  if (!d || d->getTopBlock()->getRoutes().getCount() != s.nets || d->getTopBlock()->getRows().getCount() != s.rows ||
      d->getTopBlock()->getClusters().getCount() != s.clusters) {
    std::fprintf(stderr, "the design did not come back\n");
    std::exit(1);
  }
  d->purge();
  return t;
}

// Heap bytes per object of `count` objects that `make` adds to a design
// that `prepare` has filled before, with the object's arena slot (8 bytes;
// the arena is made large enough beforehand, so that its doubling does not
// fall into one kind's count). The designs stay open until every kind is
// measured: the slots of freed objects would serve the next kind.
template <class Prepare, class Make>
double perObject(qnLib* lib, const char* cell, unsigned count, std::size_t nameBytes, Prepare prepare, Make make) {
  qnDesign* d = qnDesign::open(lib, nm(cell), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  prepare(b);
  d->reserveIds(d->getMaxId() + count + 1000);
  const std::size_t before = heapBytes();
  make(b);
  return double(heapBytes() - before - nameBytes) / count + sizeof(void*);
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned nets = argc > 1 ? unsigned(std::atoi(argv[1])) : 250000;
  if (nets < 1000) return 1;
  qnDesignInit(5, 520);
  char tmpl[] = "/tmp/qnRoutingBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;
  qnLib* lib = qnLib::create(nm("lib"), "lib");
  const Tech tech = makeTech(lib);
  const Sizes full{nets, nets / 250 * 20, nets / 125, nets / 250};

  // Bytes per object, each kind at full count.
  std::vector<qnNet*> netList;
  std::vector<qnRoute*> routes;
  const auto netsAndRoutes = [&](qnBlock* b) {
    netList.clear();
    routes.clear();
    for (unsigned n = 0; n < nets; ++n) {
      netList.push_back(qnScalarNet::create(b, nm("n" + std::to_string(n))));
      routes.push_back(qnRoute::create(b, netList.back(), 0, qncNormalRouteStatus));
    }
  };
  const double perSeg = perObject(lib, "segs", 3 * nets, 0, netsAndRoutes, [&](qnBlock* b) {
    qnRouteObjectArray objects;
    for (unsigned n = 0; n < nets; ++n) {
      objects.setNumElements(0);
      for (unsigned k = 0; k < 3; ++k)
        objects.append(qnPathSeg::create(b, 1 + 2 * (k % 2), 0xFFFFFFFFu, qnPoint(qnInt4(n), qnInt4(k)),
                                         qnPoint(qnInt4(n), qnInt4(k) + 100), style(n)));
      routes[n]->setObjects(objects);
    }
  });
  const double perVia = perObject(lib, "vias", nets, 0, netsAndRoutes, [&](qnBlock* b) {
    qnRouteObjectArray objects;
    for (unsigned n = 0; n < nets; ++n) {
      objects.setNumElements(0);
      objects.append(qnStdVia::create(b, tech.via, qnTransform(qnInt4(n), 0)));
      routes[n]->setObjects(objects);
    }
  });
  // Routes, rows and patterns four times as many as nets, so that the last
  // of the pools' 1 MiB chunks does not count much.
  const unsigned many = 4 * nets;
  const double perRoute = perObject(
      lib, "routes", many, 0,
      [&](qnBlock* b) {
        netList.clear();
        for (unsigned n = 0; n < nets; ++n) netList.push_back(qnScalarNet::create(b, nm("n" + std::to_string(n))));
      },
      [&](qnBlock* b) {
        for (unsigned n = 0; n < many; ++n) qnRoute::create(b, netList[n % nets], 0, qncNormalRouteStatus);
      });
  const auto rowName = [](unsigned r) { return "row" + std::to_string(r); };
  const double perRow = perObject(
      lib, "rows", many, nameTextBytes(many, rowName), [](qnBlock*) {},
      [&](qnBlock* b) {
        for (unsigned r = 0; r < many; ++r)
          qnRow::create(b, tech.sites[r % tech.sites.size()], rowName(r).c_str(), qnPoint(0, qnInt4(r)), qncR0, 100,
                        qncR0, 0);
      });
  const double perPattern = perObject(
      lib, "patterns", many, 0, [](qnBlock*) {},
      [&](qnBlock* b) {
        for (unsigned p = 0; p < many; ++p) qnTrackPattern::create(b, p % 2 != 0, qnInt4(p), 1000, 200, 1);
      });
  std::printf(
      "bytes per object: path segment in a route %.1f, via in a route %.1f, route %.1f (its objects' places are "
      "theirs), row %.1f, track pattern %.1f\n",
      perSeg, perVia, perRoute, perRow, perPattern);
  for (const char* cell : {"segs", "vias", "routes", "rows", "patterns"})
    qnDesign::find(lib, nm(cell), nm("layout"))->purge();

  std::printf("%-6s %10s %9s %9s %9s   (seconds; millions of objects per second)\n", "size", "objects", "build", "save",
              "reopen");
  Times times[2];
  for (int k = 0; k < 2; ++k) {
    const Sizes s = k == 0 ? Sizes{full.nets / 10, full.rows / 10, full.patterns / 10, full.clusters / 10} : full;
    times[k] = run(lib, tech, s);
    const double m = double(s.objects()) / 1e6;
    std::printf("%-6s %10zu %5.2f %3.1f %5.2f %3.1f %5.2f %3.1f   (file %.1f MB)\n", k == 0 ? "tenth" : "full",
                s.objects(), times[k].build, m / times[k].build, times[k].save, m / times[k].save, times[k].reopen,
                m / times[k].reopen, double(times[k].fileBytes) / 1e6);
  }
  std::printf("full / (10 x tenth): build %.2f save %.2f reopen %.2f\n", times[1].build / (10 * times[0].build),
              times[1].save / (10 * times[0].save), times[1].reopen / (10 * times[0].reopen));

  if (chdir("/") != 0) return 1;
  std::error_code failed;
  std::filesystem::remove_all(dir, failed);
  return failed ? 1 : 0;
}
