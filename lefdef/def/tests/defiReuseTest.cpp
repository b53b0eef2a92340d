// The reused data objects stop allocating once they have grown: a read of a placed or
// routed design fills them hundreds of thousands of times. Paths are appended in place and
// handed to wires without copies. This program counts every operator new and the blocks
// still alive.
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "defiAssertion.hpp"
#include "defiBlockage.hpp"
#include "defiComponent.hpp"
#include "defiIOTiming.hpp"
#include "defiNet.hpp"
#include "defiNonDefault.hpp"
#include "defiObjectTestSupport.hpp"
#include "defiPartition.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiScanchain.hpp"
#include "defiVia.hpp"

namespace {
// Replaced global operator new and delete keep two counters, and the tests measure heap use as the
// difference between two readings. Some tests fill data objects through their setters, let the
// first entries grow the storage, and then expect a difference of zero. Others read generated DEF
// texts of two sizes and compare the totals, so that the fixed cost of a read cancels out. The
// last one compares live blocks before filling and after Destroy. Names and input texts must exist
// before a reading is taken, because their strings go through the same operators.
long allocations = 0;
// Memory taken directly from malloc, such as a buffer the C library makes for a FILE, goes past
// both counters. They are plain longs without synchronisation, so the measured code has to run on
// one thread.
long liveBlocks = 0;
}  // namespace

// Counts the request before trying it, and the live block only once malloc has succeeded. A size
// of 0 is raised to 1 because malloc(0) may return null, which this operator must not hand back; a
// real failure has to leave as bad_alloc.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) {
    ++liveBlocks;
    return p;
  }
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once, there.
void* operator new[](std::size_t size) { return ::operator new(size); }
namespace {
// Out of line, so the compiler does not pair the free with the operator new it sees.
[[gnu::noinline]] void releaseBlock(void* p) noexcept {
  // Deleting null is legal and frees nothing, so it must not lower the count; otherwise liveBlocks
  // would drift below the true number and could hide a leak.
  if (p) --liveBlocks;
  std::free(p);
}
}  // namespace
// The plain, array and sized forms all end in releaseBlock, so whichever one the compiler picks,
// the block from malloc goes back to free and is counted. The over-aligned forms are not replaced,
// so such blocks stay out of both counters.
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }

using namespace LefDefParser;

namespace {

class Reuse : public defTest::DefObjectTest {};

// Names of a few lengths, made before counting.
const std::vector<std::string>& names() {
  // Built on the first call and kept until the program ends. The lengths run 1, 6, 11 and so on up
  // to 31 characters, "a" to a run of 31 g's, so stored names have to cope with both short and
  // longer text.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 7; ++i) v.push_back(std::string(1 + 5 * i, static_cast<char>('a' + i)));
    return v;
  }();
  return list;
}
// Wraps around the seven names, so callers may pass sums such as e + 3 without a range check:
// name(16) is entry 2, eleven c's. The pointer refers to the static list and stays valid after the
// call.
const char* name(int i) { return names()[static_cast<size_t>(i) % names().size()].c_str(); }

// One routed NETS entry: connections, options, properties and a wire of 40 paths.
void routedNet(defiNet& net, defiPath& path, int round) {
  // The temporary string is built inside the measured stretch, so it must be short enough for
  // std::string's inline buffer. "net_" and one digit make 5 characters; a long prefix would add
  // an allocation that has nothing to do with the net.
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
    // The one path object is filled, handed to the wire and reset by Init for the next round, so
    // 40 paths in the wire come from a single reused builder.
    net.addWirePath(&path, 0, 1, &full);
    path.Init();
  }
  // A failed ASSERT in a helper leaves the helper, not the test that called it; the test goes on
  // to its next statement with the failure recorded.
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
    // Works as a handshake with addWirePath. The call that stores the 1000th path sets full, and
    // the next call must pass that on as reset so the wire starts over. Clearing full in between
    // makes sure that one signal causes one reset.
    int reset = full;
    full = 0;
    net.addWirePath(&path, reset, 2, &full);
    path.Init();
  }
  // Path 1000, counted from 0, is the first after the reset, so p = 1000 to 1199 leaves 200 paths
  // in the wire.
  ASSERT_EQ(net.wire(0)->numPaths(), 200);
  for (int r = 0; r < 1500; ++r) {
    net.addRect("M1", r, 0, r + 1, 1, &full, 0, "ROUTED", "STRIPE", "");
    // Here the caller empties the shapes itself as soon as full is reported, unlike the paths
    // above, where the next call does it. Of 1500 rectangles the first 1000 are dropped and 500
    // remain.
    if (full) net.clearRectPolyNPath();
  }
  ASSERT_EQ(net.numRectangles(), 500);
  // Loads the corners of a 10 by 10 square, which the loop below uses both as polygon outline and
  // as the list of via positions.
  defTest::collect(g, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (int i = 0; i < 20; ++i) {
    net.addPolygon("M3", &g, &full, 1, "FIXED", "", "VSS");
    net.addPts("via23", 0, &g, &full, 213, "ROUTED", "", "");
  }
  net.freeWire();
}

TEST_F(Reuse, RefilledNetEntriesAllocateNothing) {
  defrData& d = data(0);  // with the name case applied as well
  defiNet net(&d);
  defiPath path(&d);
  defiGeometries g(&d);
  for (int round = 0; round < 4; ++round) {
    // Read anew in each round and after the three objects were constructed, so neither their
    // constructors nor an earlier round enters the difference. Round 0 has to grow storage; rounds
    // 1 to 3 repeat the same shapes and must find room already there.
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
  // The layer was given as m1 and prints as M1, since data(0) turns names to upper case. Leftovers
  // from the 1200-path net would appear as extra lines in this text.
  EXPECT_EQ(defTest::printed(*net.wire(0)->path(0)), "Path:\n layer M1\n point 1,2\n");
}

TEST_F(Reuse, EntriesAfterTheFirstAllocateNothing) {
  // Checks the measuring tool first: if the replaced operators were not in use, the counter would
  // stand still and the zero differences below would pass without proving anything.
  long start = allocations;
  delete new int(1);
  ASSERT_EQ(allocations - start, 1);  // the counter sees allocations
  // Both name modes are measured because the upper-case conversion is an additional step that
  // could allocate on its own.
  for (int caseSensitive : {1, 0}) {
    defrData& d = data(caseSensitive);
    defiGeometries& g = d.geometries;
    // Eight points, (0,0) to (7,7), serve as the outline for the polygons in the cases below. They
    // are collected once here, so growing this list is not charged to an object.
    g.startList(0, 0);
    for (int i = 1; i < 8; ++i) g.addToList(i, i);
    // Each case names an object and a function that fills one entry, with e as the entry number.
    // The remainders of e vary the list lengths and name(e) varies the name lengths, so successive
    // entries shrink and grow in turn. The closures are created here, before counting starts.
    const struct {
      const char* object;
      std::function<void(int)> entry;
    } cases[] = {
        {"pin",
         [&](int e) {
           d.pin.Setup(name(e), name(e + 1));
           d.pin.setDirection("INPUT");
           d.pin.setUse(name(e + 2));
           // Gives between 0 and 8 of each item. Points follow the layer or polygon they were
           // meant for, and addPort comes before the port's own shapes.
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
             // Cycles through models 1 to 4. With eight rounds, the largest case, i = 0 and i = 4
             // both select model 1, so an existing model is selected again as well.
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
           // Up to 19 nets, with the starting name shifted by e, so a given position in the list
           // receives names of different lengths over time.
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
           // Cleared at the start rather than the end, so the previous rule's contents are still
           // present when the next entry arrives.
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
        {"blockage",
         [&](int e) {
           d.blockage.setLayer(name(e));
           d.blockage.clearPoly();
           d.blockage.setComponent(name(e + 1));
           for (int i = 0; i < e % 5; ++i) d.blockage.addRect(0, 0, i, i);
           for (int i = 0; i < e % 3; ++i) d.blockage.addPolygon(&g);
           d.blockage.clear();
         }},
        {"slot",
         [&](int e) {
           d.slot.setLayer(name(e));
           d.slot.clearPoly();
           for (int i = 0; i < e % 5; ++i) d.slot.addRect(0, 0, i, i);
           d.slot.addPolygon(&g);
           d.slot.clear();
         }},
        {"fill",
         [&](int e) {
           d.fill.setLayer(name(e));
           d.fill.clearPoly();
           for (int i = 0; i < e % 5; ++i) d.fill.addRect(0, 0, i, i);
           d.fill.addPolygon(&g);
           d.fill.clear();
           // One entry uses the same fill object in both of its forms, first with a layer and
           // shapes, then after clear with a via and points, so switching between them is measured
           // too.
           d.fill.setVia(name(e + 1));
           d.fill.clearPts();
           d.fill.setMask(213);
           d.fill.addPts(&g);
           d.fill.clear();
         }},
        {"scan chain",
         [&](int e) {
           d.scanchain.setName(name(e));
           d.scanchain.setStart(name(e + 1), "SI");
           d.scanchain.setStop(name(e + 2), "");
           for (int i = 0; i < e % 7; ++i) {
             d.scanchain.addFloatingInst(name(e + i));
             d.scanchain.addFloatingIn(name(i));
             d.scanchain.setFloatingBits(i);
           }
           // Makes 0 to 2 ordered lists of 0 to 4 instances. The lists are nested storage: the
           // inner ones must also keep their capacity when the chain is named again.
           for (int list = 0; list < e % 3; ++list) {
             d.scanchain.addOrderedList();
             for (int i = 0; i < e % 5; ++i) {
               d.scanchain.addOrderedInst(name(i + list));
               d.scanchain.addOrderedOut(name(i));
             }
           }
           d.scanchain.setCommonIn(name(e));
           d.scanchain.setPartition(name(e + 3), e % 2 ? 8 : -1);
         }},
        {"IO timing",
         [&](int e) {
           d.ioTiming.setName(name(e), name(e + 1));
           d.ioTiming.setVariable("RISE", 1, 2);
           d.ioTiming.setDriveCell(name(e + 2));
           d.ioTiming.setFrom(name(e + 3));
           d.ioTiming.setTo(name(e + 4));
         }},
        {"partition",
         [&](int e) {
           d.partition.setName(name(e));
           d.partition.addTurnOff("R", " ");
           for (int i = 0; i < e % 10; ++i) d.partition.addPin(name(i));
           d.partition.setFromClockPin(name(e + 1), name(e + 2));
         }},
        {"assertion",
         [&](int e) {
           for (int i = 0; i < e % 4; ++i) d.assertion.addNet(name(e + i));
           // A path assertion is filled and cleared before the wired logic one, so a single entry
           // takes the object through two kinds of content.
           d.assertion.addPath(name(e), name(1), name(2), name(e + 3));
           d.assertion.setSum();
           d.assertion.setRiseMin(1);
           d.assertion.clear();
           d.assertion.setWiredlogic(name(e), 10);
         }},
        {"floorplan constraint",
         [&](int e) {
           d.fpc.setName(name(e), "HORIZONTAL");
           d.fpc.setMax(100);
           // Rows go to the corner chosen last, so setDoingBottomLeft has to precede the rows and
           // setDoingTopRight the component that follows them.
           d.fpc.setDoingBottomLeft();
           for (int i = 0; i < e % 10; ++i) d.fpc.addRow(name(i));
           d.fpc.setDoingTopRight();
           d.fpc.addComps(name(e));
         }},
        {"timing disable",
         [&](int e) {
           d.timingDisable.setFromTo(name(e), name(1), name(e + 2), name(3));
           d.timingDisable.setMacroThru(name(e + 1));
           d.timingDisable.setMacro(name(e));
         }},
    };
    for (const auto& c : cases) {
      // Names repeat every 7 entries and the longest list cycle is 20, in the component case, so
      // each pairing of the two has occurred after 140 entries. A shorter warm-up could leave a
      // long name for a late list position to the counted loop.
      for (int e = 0; e < 200; ++e) c.entry(e);  // grows every list to its largest size
      long before = allocations;
      for (int e = 0; e < 2000; ++e) c.entry(e);
      EXPECT_EQ(allocations - before, 0) << c.object << " case-sensitive " << caseSensitive;
    }
  }
}

// A read of many entries allocates no more than a read of a few: the grammar's actions
// copy names once into the reused objects and build nothing per entry.
// Every callback set, each answering 0.
void countEveryCallback() {
  // The auto parameter lets one lambda accept the data type of any callback kind. The lambdas in
  // the macro must capture nothing to convert to plain function pointers, so they cannot refer to
  // count itself and instead create a fresh object of its type with decltype, which C++20 permits
  // for captureless lambdas.
  auto count = [](defrCallbackType_e, auto, defiUserData) { return 0; };
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  defrSet##Kind##Cbk([](defrCallbackType_e t, Data d, defiUserData u) { return decltype(count){}(t, d, u); });
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
}

// The allocations of one read of text, which must read without a message.
long allocationsOfRead(const std::string& text) {
  // The file is made before the first reading and closed after the second, so preparing the input
  // stays outside the result. The EXPECT does lie inside the stretch: a failing read would also
  // add the allocations of its failure text.
  FILE* f = defTest::textFile(text);
  long before = allocations;
  EXPECT_EQ(defrRead(f, "test.def", nullptr, 1), 0) << defTest::capture().errors;
  long used = allocations - before;
  std::fclose(f);
  return used;
}

TEST_F(Reuse, ReadingMoreEntriesAllocatesNothingMore) {
  // Builds a design with the given number of entries per section. The number after each section
  // name stays 1, so two designs differ in nothing but their entries.
  auto design = [](int entries) {
    std::string text = "VERSION 5.8 ;\nDESIGN d ;\n";
    // Numbering starts at 1000, and at 100000 further down, to keep the digits constant: 2000 rows
    // run from ROW_1000 to ROW_2999. With a plain index the longer text would also have longer
    // names, and a buffer growing for them would look like a cost per entry.
    for (int i = 0; i < entries; ++i)
      text += "ROW ROW_" + std::to_string(1000 + i) +
              " core 0 0 N DO 10 BY 1 STEP 380 0 + PROPERTY p 1.5 ;\n"
              "TRACKS X 190 DO 10 STEP 380 LAYER metal1 metal2 ;\nGCELLGRID X 0 DO 10 STEP 5 ;\n";
    text += "COMPONENTS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- inst_" + std::to_string(100000 + i) +
              " NAND2X1 n1 n2 + SOURCE TIMING + PLACED ( 10 20 ) FS + PROPERTY w 3 + HALO 1 2 3 4 ;\n";
    text += "END COMPONENTS\nPINS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- pin_" + std::to_string(100000 + i) + " + NET net_" + std::to_string(100000 + i) +
              " + DIRECTION INPUT + USE SIGNAL + PORT + LAYER M3 ( -70 -70 ) ( 70 70 ) + POLYGON M2 ( 0 0 ) ( 1 1 ) "
              "( 2 0 ) + PLACED ( 100 200 ) N + ANTENNAPINGATEAREA 1 LAYER M1 + ANTENNAMODEL OXIDE2 ;\n";
    text += "END PINS\nVIAS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- via_" + std::to_string(100000 + i) +
              " + RECT M1 ( 0 0 ) ( 1 1 ) + POLYGON M2 ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\n- vr_" + std::to_string(100000 + i) +
              " + VIARULE R + CUTSIZE 1 1 + LAYERS M1 V1 M2 + CUTSPACING 1 1 + ENCLOSURE 1 1 1 1 + ROWCOL 2 2 ;\n";
    text += "END VIAS\nNONDEFAULTRULES 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- rule_" + std::to_string(100000 + i) + " + LAYER M1 WIDTH 1 SPACING 2 + VIA V1 + MINCUTS V1 2 ;\n";
    text += "END NONDEFAULTRULES\nREGIONS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- reg_" + std::to_string(100000 + i) + " ( 0 0 ) ( 1 1 ) + TYPE FENCE + PROPERTY p 1 ;\n";
    text += "END REGIONS\nGROUPS 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- grp_" + std::to_string(100000 + i) + " a* b* + REGION reg_1 ;\n";
    text += "END GROUPS\nPINPROPERTIES 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- PIN pin_" + std::to_string(100000 + i) + " + PROPERTY q 1 ;\n";
    return text + "END PINPROPERTIES\nEND DESIGN\n";
  };
  countEveryCallback();
  // Both texts are complete before the first read, so the many strings joined to make them do not
  // enter the counts.
  std::string few = design(20), many = design(2000);
  // The session keeps the property types across reads; a message would allocate its text.
  const char* definitions =
      "PROPERTYDEFINITIONS\n ROW p REAL ;\n COMPONENT w INTEGER ;\n REGION p INTEGER ;\n COMPONENTPIN q INTEGER ;\n"
      "END PROPERTYDEFINITIONS\nEND DESIGN\n";
  allocationsOfRead(definitions);
  // Compares whole reads, so setting up and finishing cancel out. One allocation per entry of just
  // one kind would already make a difference of 1980.
  EXPECT_EQ(allocationsOfRead(many), allocationsOfRead(few));
}

// The same for routed nets, special nets with stand-alone shapes, blockages, slots,
// fills, styles and scan chains, with the paths stored in the nets.
TEST_F(Reuse, ReadingMoreRoutedEntriesAllocatesNothingMore) {
  auto design = [](int entries) {
    std::string text = "VERSION 5.8 ;\nDESIGN d ;\nNETS 1 ;\n";
    // A single net covers several routes through the reader: two paths joined by NEW, a mask,
    // vias, a property and a subnet with wiring of its own.
    for (int i = 0; i < entries; ++i)
      text += "- net_" + std::to_string(100000 + i) +
              " ( inst_1 A ) ( inst_2 Z ) ( PIN p1 ) + USE SIGNAL + PROPERTY np 1.5\n"
              "  + ROUTED metal2 ( 100 200 ) ( 300 * ) via12 ( * 400 ) NEW metal3 ( 0 0 ) ( 10 0 ) MASK 2 via23\n"
              "  + SUBNET s1 ( inst_3 B ) ROUTED metal1 ( 0 0 ) ( 5 0 ) ;\n";
    text += "END NETS\nSPECIALNETS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- VDD_" + std::to_string(100000 + i) +
              " ( * VDD ) + ROUTED metal1 200 + SHAPE STRIPE ( 0 0 ) ( 1000 0 ) NEW metal2 200 ( 0 0 ) ( 0 1000 ) "
              "via12 DO 4 BY 1 STEP 10 0\n  + RECT metal1 ( 0 0 ) ( 10 10 ) + POLYGON metal2 ( 0 0 ) ( 1 1 ) ( 2 0 )"
              " + USE POWER ;\n";
    text += "END SPECIALNETS\nBLOCKAGES 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- LAYER metal1 RECT ( 0 0 ) ( 10 10 ) POLYGON ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\n"
              "- PLACEMENT + PARTIAL 50 RECT ( 0 0 ) ( 1 1 ) ;\n";
    text += "END BLOCKAGES\nSLOTS 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- LAYER metal1 RECT ( 0 0 ) ( 1 1 ) POLYGON ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\n";
    text += "END SLOTS\nFILLS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- LAYER metal1 + OPC RECT ( 0 0 ) ( 1 1 ) ;\n- VIA via12 + MASK 213 ( 0 0 ) ( 10 0 ) ;\n";
    text += "END FILLS\nSTYLES 1 ;\n";
    // Styles are identified by number, so the index is used directly, from 0 to 499 in the larger
    // text, instead of a name of fixed width.
    for (int i = 0; i < entries; ++i) text += "- STYLE " + std::to_string(i) + " ( 0 0 ) ( 10 10 ) ( 20 0 ) ;\n";
    text += "END STYLES\nSCANCHAINS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- chain_" + std::to_string(100000 + i) +
              " + START inst_1 Q + FLOATING inst_2 ( IN A ) ( OUT Z ) inst_3 + ORDERED inst_4 ( IN A ) ( OUT Z ) "
              "( BITS 2 ) inst_5 + STOP inst_6 D ;\n";
    return text + "END SCANCHAINS\nEND DESIGN\n";
  };
  countEveryCallback();
  defrSetAddPathToNet();
  std::string few = design(20), many = design(500);
  allocationsOfRead("PROPERTYDEFINITIONS\n NET np REAL ;\nEND PROPERTYDEFINITIONS\nEND DESIGN\n");
  // Here the texts differ by 480 entries per loop, and the totals must still be equal.
  EXPECT_EQ(allocationsOfRead(many), allocationsOfRead(few));

  // The sections that deliver only before 5.4, and the two that do in any version.
  auto legacy = [](int entries) {
    // The version line matters: with 5.4 or later the older sections would deliver nothing to the
    // callbacks and the comparison would measure very little.
    std::string text = "VERSION 5.3 ;\nDESIGN d ;\nASSERTIONS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- NET n1 + RISEMAX 1.5 ;\n- WIREDLOGIC n2 MAXDIST 100 ;\n- PATH c1 A c2 Y + FALLMIN 0.2 ;\n";
    text += "END ASSERTIONS\nCONSTRAINTS 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- SUM ( NET a , NET b ) + RISEMIN 1 ;\n";
    text += "END CONSTRAINTS\nIOTIMINGS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- ( c1 A ) + RISE VARIABLE 0.1 0.2 + CAPACITANCE 0.05 + DRIVECELL BUF FROMPIN A TOPIN Y PARALLEL 2 ;\n";
    text += "END IOTIMINGS\nFLOORPLANCONSTRAINTS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- c1 HORIZONTAL MAX 100 + BOTTOMLEFT ( ROWS r1 ) ( COMPONENTS c2 ) + TOPRIGHT ( ROWS r2 ) ;\n";
    text += "END FLOORPLANCONSTRAINTS\nTIMINGDISABLES 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- FROMPIN i1 a TOPIN i2 b ;\n- MACRO m THRUPIN c ;\n";
    text += "END TIMINGDISABLES\nPARTITIONS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- p" + std::to_string(100000 + i) + " + FROMCLOCKPIN c1 CK RISE MIN 1 2 PINS a b c d e f g h i j ;\n";
    text += "END PARTITIONS\nNETS 1 ;\n";
    for (int i = 0; i < entries; ++i)
      text += "- n" + std::to_string(100000 + i) + " ( c1 A ) + NOSHIELD M1 ( 0 0 ) ( 100 0 ) + ROUTED M2 ( 0 0 ) ( 0 1 ) ;\n";
    text += "END NETS\nSPECIALNETS 1 ;\n";
    for (int i = 0; i < entries; ++i) text += "- GND ( * GND ) + SHIELD n1 M1 50 ( 0 10 ) ( 100 10 ) + WIDTH M1 50 ;\n";
    return text + "END SPECIALNETS\nEND DESIGN\n";
  };
  // These reads vary by an allocation or two from one to the next; none comes with an
  // entry: 480 more entries must not cost 20 more.
  EXPECT_LT(allocationsOfRead(legacy(500)) - allocationsOfRead(legacy(20)), 20);
}

// Destroy gives back every block the object holds, also what its entries grew; the object
// stays usable. Names keep their case, so the read's shared upper-case buffer stays alone.
TEST_F(Reuse, DestroyReleasesEverything) {
  // The list lives until the program ends. If it were first built inside a fill function, its
  // strings would remain as live blocks and be mistaken for a leak of the object under test.
  names();  // made before counting
  defrData& d = data(1);
  defiGeometries& g = d.geometries;
  g.startList(0, 0);
  for (int i = 1; i < 8; ++i) g.addToList(i, i);
  // Fills the object three times, so storage replaced on a refill has to be freed as well, then
  // destroys it and returns the change in live blocks. The object's constructor ran before the
  // first reading, so blocks it made are already included there; Destroy may free those too and
  // give a negative result. The callers therefore test for at most 0, and a positive number means
  // blocks left behind.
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
                       // Nine rounds cover the names of all seven lengths and make the lists grow
                       // beyond their first few elements, so outgrown storage also has to be given
                       // back.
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
  defiNet net(&d);
  // Built outside the measured call because it belongs to the caller. Destroy inside the fill
  // releases what it collected, so its blocks are not charged to the net, and the next round shows
  // it can be filled again afterwards.
  defiPath path(&d);
  EXPECT_LE(released(net,
                     [&] {
                       net.setName(name(5));
                       for (int i = 0; i < 20; ++i) net.addPin(name(i), name(i + 1), 0);
                       net.addNumProp(name(1), 1, "1", 'I');
                       net.addWire("ROUTED", nullptr);
                       int full = 0;
                       for (int i = 0; i < 3; ++i) {
                         path.addLayer(name(i));
                         path.addPoint(i, i);
                         net.addWirePath(&path, 0, 1, &full);
                         path.Destroy();  // the reader's path is not the net's to free
                       }
                       net.addVpin(name(2));
                       net.addVpinLayer(name(3));
                       net.addShieldNet(name(4));
                       net.setSpacing(name(5), 2);
                       net.addRect(name(1), 0, 0, 1, 1, &full, 0, "ROUTED", "", "");
                       net.addPolygon(name(2), &g, &full, 0, "ROUTED", "", "");
                       net.addPts(name(3), 0, &g, &full, 0, "ROUTED", "", "");
                       // Allocated here and handed over: nothing in this function deletes it, so
                       // net has to. If it did not, three fills would leave at least three blocks
                       // alive and the result would be above 0.
                       auto* subnet = new defiSubnet(&d);
                       subnet->setName(name(6));
                       subnet->addWire("ROUTED");
                       net.addSubnet(subnet);
                     }),
            0);
  defiScanchain chain(&d);
  EXPECT_LE(released(chain,
                     [&] {
                       chain.setName(name(6));
                       chain.setStart(name(1), name(2));
                       // Each round opens a new ordered list with one instance, giving nine small
                       // lists in the chain; freeing just the outer storage would leave the inner
                       // blocks counted as alive.
                       for (int i = 0; i < 9; ++i) {
                         chain.addFloatingInst(name(i));
                         chain.addFloatingOut(name(i + 1));
                         chain.addOrderedList();
                         chain.addOrderedInst(name(i));
                       }
                       chain.setPartition(name(3), 4);
                     }),
            0);
}

}  // namespace
