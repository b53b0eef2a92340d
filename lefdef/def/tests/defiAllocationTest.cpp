// Refilling the net and path objects entry after entry allocates nothing once they have
// grown: paths are appended in place and handed to wires without copies, emptied wires,
// paths, name and shape storage are reused. This program counts every operator new.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "defiNet.hpp"
#include "defiObjectTestSupport.hpp"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace LefDefParser;

namespace {

class Allocations : public defTest::DefObjectTest {};

// One routed NETS entry: connections, options, properties and a wire of 40 paths.
void routedNet(defiNet& net, defiPath& path, int round) {
  net.setName(("net_" + std::to_string(round)).c_str());
  for (int i = 0; i < 6; ++i) net.addPin("some_component_instance_name", "A1", i == 5);
  net.setUse("SIGNAL");
  net.setWeight(2);
  net.addNumProp("StnRoutedResScaleProp", 1.29, "1.29", 'R');
  net.addProp("text", "value", 'S');
  net.addWire("ROUTED", nullptr);
  int full = 0;
  for (int p = 0; p < 40; ++p) {
    path.addLayer("metal2");
    path.addPoint(p, 0);
    path.addPoint(p, 100);
    path.addVia("via12_1cut");
    path.addViaRotation(2);
    path.addPoint(p, 200);
    net.addWirePath(&path, 0, 1, &full);
    path.Init();
  }
  ASSERT_EQ(net.wire(0)->numPaths(), 40);
}

// One special net delivered in parts: 1200 paths (a partial hand-over at the 1000th), 1500
// rectangles (emptied at the 1000th), polygons and VIA placements, then the wire callback.
void specialNet(defiNet& net, defiPath& path, defiGeometries& g) {
  net.setName("VDD");
  net.addPin("*", "VDD", 0);
  net.addWire("ROUTED", nullptr);
  int full = 0;
  for (int p = 0; p < 1200; ++p) {
    path.addLayer("M2");
    path.addWidth(36);
    path.addShape("FOLLOWPIN");
    path.addPoint(5004, p);
    path.addPoint(89892, p);
    int reset = full;
    full = 0;
    net.addWirePath(&path, reset, 2, &full);
    path.Init();
  }
  ASSERT_EQ(net.wire(0)->numPaths(), 200);
  for (int r = 0; r < 1500; ++r) {
    net.addRect("M1", r, 0, r + 1, 1, &full, 0, "ROUTED", "STRIPE", "");
    if (full) net.clearRectPolyNPath();
  }
  ASSERT_EQ(net.numRectangles(), 500);
  defTest::collect(g, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (int i = 0; i < 20; ++i) {
    net.addPolygon("M3", &g, &full, 1, "FIXED", "", "VSS");
    net.addPts("via23", 0, &g, &full, 213, "ROUTED", "", "");
  }
  net.freeWire();
}

TEST_F(Allocations, RefilledEntriesAllocateNothing) {
  defrData& d = data(0);  // with the name case applied as well
  defiNet net(&d);
  defiPath path(&d);
  defiGeometries g(&d);
  for (int round = 0; round < 4; ++round) {
    long before = allocations;
    routedNet(net, path, round);
    specialNet(net, path, g);
    if (round == 0) {
      EXPECT_GT(allocations - before, 0);  // the first entries grow the storage
    } else {
      EXPECT_EQ(allocations - before, 0) << "round " << round;
    }
  }
  // The objects still hold what the last entry gave them.
  net.setName("n");
  net.addWire("FIXED", nullptr);
  path.addLayer("m1");
  path.addPoint(1, 2);
  int full = 0;
  net.addWirePath(&path, 0, 1, &full);
  EXPECT_EQ(defTest::printed(*net.wire(0)->path(0)), "Path:\n layer M1\n point 1,2\n");
}

}  // namespace
