// The reused data objects stop allocating once they have grown: a read of a placed design
// fills them hundreds of thousands of times. This program counts every operator new and
// the blocks still alive.
#include <cstdlib>
#include <functional>
#include <new>

#include "defiComponent.hpp"
#include "defiNonDefault.hpp"
#include "defiObjectTestSupport.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiVia.hpp"

namespace {
long allocations = 0;
long liveBlocks = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) {
    ++liveBlocks;
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
namespace {
// Out of line, so the compiler does not pair the free with the operator new it sees.
[[gnu::noinline]] void releaseBlock(void* p) noexcept {
  if (p) --liveBlocks;
  std::free(p);
}
}  // namespace
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }

using namespace LefDefParser;

namespace {

class Reuse : public defTest::DefObjectTest {};

// Names of a few lengths, made before counting.
const std::vector<std::string>& names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 7; ++i) v.push_back(std::string(1 + 5 * i, static_cast<char>('a' + i)));
    return v;
  }();
  return list;
}
const char* name(int i) { return names()[static_cast<size_t>(i) % names().size()].c_str(); }

TEST_F(Reuse, EntriesAfterTheFirstAllocateNothing) {
  long start = allocations;
  delete new int(1);
  ASSERT_EQ(allocations - start, 1);  // the counter sees allocations
  for (int caseSensitive : {1, 0}) {
    defrData& d = data(caseSensitive);
    defiGeometries& g = d.geometries;
    g.startList(0, 0);
    for (int i = 1; i < 8; ++i) g.addToList(i, i);
    const struct {
      const char* object;
      std::function<void(int)> entry;
    } cases[] = {
        {"pin",
         [&](int e) {
           d.pin.Setup(name(e), name(e + 1));
           d.pin.setDirection("INPUT");
           d.pin.setUse(name(e + 2));
           for (int i = 0; i < e % 9; ++i) {
             d.pin.addLayer(name(e + i));
             d.pin.addLayerPts(0, 0, i, i);
             d.pin.addPolygon(name(i));
             d.pin.addPolygonPts(&g);
             d.pin.addVia(name(i), 1, 2, 123);
             d.pin.addPort();
             d.pin.addPortLayer(name(i));
             d.pin.addPortPolygon(name(i));
             d.pin.addPortPolygonPts(&g);
             d.pin.addAntennaModel(i % 4 + 1);
             d.pin.addAPinGateArea(i, name(i));
             d.pin.addAPinPartialMetalArea(i, "");
           }
           d.pin.setPlacement(2, e, e, 0);
         }},
        {"pin property",
         [&](int e) {
           d.pinProp.setName(e % 2 ? "PIN" : name(e), name(e + 1));
           for (int i = 0; i < e % 5; ++i) d.pinProp.addNumProperty(name(i), 1.5, "1.5", 'R');
           d.pinProp.clear();
         }},
        {"component",
         [&](int e) {
           d.component.IdAndName(name(e), name(e + 3));
           for (int i = 0; i < e % 20; ++i) d.component.addNet(name(e + i));
           d.component.setPlacementStatus(2);
           d.component.setPlacementLocation(e, e, 0);
           d.component.setSource("NETLIST");
           d.component.setMaskShift("1102");
           d.component.setEEQ(name(e));
           d.component.setRegionName(name(e + 1));
           d.component.setRegionBounds(0, 0, 1, 1);
           d.component.setRouteHalo(3, name(e), name(e + 2));
           d.component.setForeignName(name(e));
           d.component.addProperty(name(e), name(e + 1), 'S');
         }},
        {"row",
         [&](int e) {
           d.row.setup(name(e), "core", 0, e, 0);
           d.row.setDo(100, 1, 200, 0);
           d.row.addNumProperty(name(e), 2, "2", 'I');
         }},
        {"track",
         [&](int e) {
           d.track.setup(e % 2 ? "X" : "Y");
           for (int i = 0; i < e % 12; ++i) d.track.addLayer(name(i));
           d.track.setDo(0, 10, 200);
         }},
        {"gcell grid", [&](int e) { d.gcellGrid.setup(e % 2 ? "X" : "Y", 0, e, 10); }},
        {"via",
         [&](int e) {
           d.via.setup(name(e));
           for (int i = 0; i < e % 10; ++i) d.via.addLayer(name(i), 0, 0, i, i, 0);
           for (int i = 0; i < e % 3; ++i) d.via.addPolygon(name(i), &g, 0);
           d.via.addViaRule(name(e), 1, 1, name(1), name(2), name(3), 1, 1, 1, 1, 1, 1);
           d.via.addCutPattern(name(e + 1));
           d.via.clear();
         }},
        {"non-default rule",
         [&](int e) {
           d.nonDefault.clear();
           d.nonDefault.setName(name(e));
           for (int i = 0; i < e % 4; ++i) {
             d.nonDefault.addLayer(name(i));
             d.nonDefault.addWidth(0.2);
             d.nonDefault.addVia(name(i));
             d.nonDefault.addViaRule(name(i));
             d.nonDefault.addMinCuts(name(i), 2);
             d.nonDefault.addProperty(name(i), name(i + 1), 'S');
           }
         }},
        {"region",
         [&](int e) {
           d.region.setup(name(e));
           for (int i = 0; i < e % 4; ++i) d.region.addRect(0, 0, i, i);
           d.region.setType("FENCE");
           d.region.addProperty(name(e), name(e + 1), 'S');
         }},
        {"group",
         [&](int e) {
           d.group.setup(name(e));
           d.group.setRegionName(name(e + 1));
           d.group.addRegionRect(0, 0, 1, 1);
           d.group.addNumProperty(name(e), 3, "3", 'I');
         }},
    };
    for (const auto& c : cases) {
      for (int e = 0; e < 200; ++e) c.entry(e);  // grows every list to its largest size
      long before = allocations;
      for (int e = 0; e < 2000; ++e) c.entry(e);
      EXPECT_EQ(allocations - before, 0) << c.object << " case-sensitive " << caseSensitive;
    }
  }
}

// Destroy gives back every block the object holds, also what its entries grew; the object
// stays usable. Names keep their case, so the read's shared upper-case buffer stays alone.
TEST_F(Reuse, DestroyReleasesEverything) {
  names();  // made before counting
  defrData& d = data(1);
  defiGeometries& g = d.geometries;
  g.startList(0, 0);
  for (int i = 1; i < 8; ++i) g.addToList(i, i);
  auto released = [](auto& object, const std::function<void()>& fill) {
    long before = liveBlocks;
    for (int e = 0; e < 3; ++e) fill();
    object.Destroy();
    return liveBlocks - before;
  };
  defiPin pin(&d);
  EXPECT_LE(released(pin,
                     [&] {
                       pin.Setup("p", "n");
                       pin.setDirection("INPUT");
                       for (int i = 0; i < 9; ++i) {
                         pin.addLayer(name(i));
                         pin.addPolygon(name(i));
                         pin.addPolygonPts(&g);
                         pin.addVia(name(i), 0, 0, 0);
                         pin.addPort();
                         pin.addPortLayer(name(i));
                         pin.addAntennaModel(1);
                         pin.addAPinGateArea(1, name(i));
                         pin.addAPinDiffArea(1, name(i));
                       }
                     }),
            0);
  defiComponent component(&d);
  EXPECT_LE(released(component,
                     [&] {
                       component.IdAndName(name(5), name(6));
                       for (int i = 0; i < 20; ++i) component.addNet(name(i));
                       component.setGenerate(name(3), name(4));
                       component.setSource("NETLIST");
                       component.setMaskShift("1102");
                       component.setRegionBounds(0, 0, 1, 1);
                       component.addProperty(name(1), name(2), 'S');
                     }),
            0);
  defiVia via(&d);
  EXPECT_LE(released(via,
                     [&] {
                       via.setup(name(4));
                       for (int i = 0; i < 9; ++i) via.addLayer(name(i), 0, 0, 1, 1, 0);
                       via.addPolygon(name(1), &g, 0);
                       via.addViaRule(name(5), 1, 1, name(1), name(2), name(3), 1, 1, 1, 1, 1, 1);
                       via.addCutPattern(name(6));
                     }),
            0);
  defiNonDefault rule(&d);
  EXPECT_LE(released(rule,
                     [&] {
                       rule.setName(name(4));
                       for (int i = 0; i < 3; ++i) {
                         rule.addLayer(name(i));
                         rule.addVia(name(i));
                         rule.addViaRule(name(i));
                         rule.addMinCuts(name(i), 2);
                         rule.addProperty(name(i), name(i), 'S');
                       }
                     }),
            0);
}

}  // namespace
