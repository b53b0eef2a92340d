// Times the DEF export: builds a placed design "top"/"layout" in a library
// "benchLib" in the current directory through the platform (rows, tracks,
// global-cell grids, n instances of a few masters with properties, regions
// and groups), then times DefOut57::run writing it as DEF 5.8 (the best of
// three runs, the design held open so that they time the writing), and
// prints the size of the text, the processor time (and the
// time passed) and the rate. The design also holds n / 10 terminals of one
// to three pins (rectangles, polygons, vias, antenna data), 1000 standard
// and 20 custom via headers, n / 10 path segments with custom ends in four
// directions, 10 rule groups, n / 10 blockages, n fill shapes with n / 100
// fill vias and n / 100 slots, and n / 1000 scan chains of 100 instances.
// It does so for n / 10 and for n instances and
// prints how far the second time is from ten times the first.
//
//   defOutBench [n [file]]    n instances (default 100000), file "bench.def"
//   defOutBench -import out.def [-lef in.lef]... in.def
//                             imports the LEF files and then the DEF file
//                             into a new "benchLib" instead, and times the
//                             import and the export of each design made to
//                             out.def apart
//
// Messages of the imports and the export go to standard output; an error in
// any makes the exit status non-zero.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "qnDefIn.h"
#include "qnDefOut.h"
#include "qnLefIn.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The process's processor time: on a shared machine it tells the work apart
// from the waiting.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The frame with the time of the steps that grow with the design.
class TimingDefOut : public DefOut57 {
 public:
  using DefOut57::DefOut57;
  // Adds to the slot instead of setting it, because two steps may share one: regions and groups
  // both go to times[5]. A step that throws leaves its slot unchanged.
  template <class F>
  void timed(double& into, F step) {
    const double cpu = cpuSeconds();
    step();
    into += cpuSeconds() - cpu;
  }
  // Each override wraps the step of the same name. The qualified DefOut57:: call is needed: an
  // unqualified one would dispatch back to the override and recurse without end.
  void initDesign() override {
    timed(times[0], [&] { DefOut57::initDesign(); });
  }
  void initPropDefs() override {
    timed(times[1], [&] { DefOut57::initPropDefs(); });
  }
  void writeRows() override {
    timed(times[2], [&] { DefOut57::writeRows(); });
  }
  void writeComponents() override {
    timed(times[3], [&] { DefOut57::writeComponents(); });
  }
  void writePinProps() override {
    timed(times[4], [&] { DefOut57::writePinProps(); });
  }
  void writeVias() override {
    timed(times[7], [&] { DefOut57::writeVias(); });
  }
  void writeStyles() override {
    timed(times[8], [&] { DefOut57::writeStyles(); });
  }
  void writeNonDefaultRules() override {
    timed(times[9], [&] { DefOut57::writeNonDefaultRules(); });
  }
  void writePins() override {
    timed(times[10], [&] { DefOut57::writePins(); });
  }
  // Shares slot 5 with writeGroups, so the printed line is the sum of both steps.
  void writeRegions() override {
    timed(times[5], [&] { DefOut57::writeRegions(); });
  }
  void writeGroups() override {
    timed(times[5], [&] { DefOut57::writeGroups(); });
  }
  void writeBlockages() override {
    timed(times[11], [&] { DefOut57::writeBlockages(); });
  }
  void writeScanChains() override {
    timed(times[12], [&] { DefOut57::writeScanChains(); });
  }
  void writeFills() override {
    timed(times[13], [&] { DefOut57::writeFills(); });
  }
  void writeSlots() override {
    timed(times[14], [&] { DefOut57::writeSlots(); });
  }
  void close() override {
    timed(times[6], [&] { DefOut57::close(); });
  }
  // Indexed by the same slot numbers as times, which are not in the order of the overrides above.
  // A new step needs a name here, a larger numSteps and an override using the new slot.
  static constexpr const char* names[] = {"design", "property definitions", "rows",  "components", "pin properties",
                                          "regions and groups", "close", "vias", "styles", "rules", "pins",
                                          "blockages", "scan chains", "fills", "slots"};
  static constexpr int numSteps = 15;
  // Starts at zero in each object, so a writer that ran twice would report the sum of its runs;
  // timeExport makes a new one for each run.
  double times[numSteps] = {};
};

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

// Acts on every design, technology and library open in the process, not only on benchLib. The
// contents go before the libraries that hold them, and the directory is deleted last, once nothing
// is open on it. A directory that does not exist is no error for remove_all.
void removeBenchLib() {
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  while (qnDesign* d = designs.getNext()) d->purge();
  qnIter<qnTech> techs(qnTech::getOpenTechs());
  while (qnTech* t = techs.getNext()) t->purge();
  qnIter<qnLib> libs(qnLib::getOpenLibs());
  while (qnLib* lib = libs.getNext()) lib->close();
  std::filesystem::remove_all("benchLib");
}

// Master m is m + 1 sites wide, so the eighth is 8 * 380 = 3040 wide, exactly the pitch at which
// build places instances. More masters would need a wider pitch to keep neighbours from
// overlapping.
constexpr unsigned kMasters = 8;
constexpr unsigned kStdViaHeaders = 1000;
constexpr unsigned kCustomVias = 20;

// Odd numbers are metals and even ones the cuts between them: 1 is metal1, 2 is via1, 3 is metal2,
// 11 is metal6. This must agree with the numbers build gives the layers. The result points to one
// static buffer that the next call overwrites, so use it up first. Two calls inside separate
// arguments of one create work because C++17 finishes one argument, its find included, before it
// starts another.
const char* layerName(unsigned number) {
  static char name[16];
  if (number % 2)
    std::snprintf(name, sizeof name, "metal%u", (number + 1) / 2);
  else
    std::snprintf(name, sizeof name, "via%u", number / 2);
  return name;
}

qnPointArray points(std::initializer_list<std::pair<qnInt4, qnInt4>> list) {
  qnPointArray out;
  for (const auto& [x, y] : list) out.append(qnPoint(x, y));
  return out;
}

// Takes the database from the group itself, so the same helper serves the defaults, which live in
// the technology, and the rule groups, which live in the design.
void addLayerInt(qnConstraintGroup* g, unsigned layer, qnLayerConstraintTypeEnum type, int value) {
  qnConstraintGroupMem::create(g, qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type),
                                                            qnIntValue::create(g->getDatabase(), value)));
}
// Equals 50 instances of 8 sites each, so a full row of instances spans the row's 152000 units
// exactly.
constexpr unsigned kSitesPerRow = 400;

// The library, its technology and masters, and a design of n instances.
void build(unsigned n) {
  // Needed because main calls build twice in one process: the second library has the same name and
  // directory as the first.
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  // With 2000 units to the user unit, the 140 used for widths below is 0.07 and the site of 380 by
  // 2720 is 0.19 by 1.36.
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 2000);
  // Gives metal i the number 2i - 1 and the cut above it 2i, with no cut above metal6: eleven
  // layers, numbered 1 to 11 from the bottom up.
  for (unsigned i = 1; i <= 6; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "metal%u", i);
    qnPhysicalLayer::create(tech, name, 2 * i - 1, qncMetalMaterial, 2 * i - 1);
    if (i < 6) {
      std::snprintf(name, sizeof name, "via%u", i);
      qnPhysicalLayer::create(tech, name, 2 * i, qncCutMaterial, 2 * i);
    }
  }
  // The default rules that the rule groups fall back on.
  qnConstraintGroupDef* specDef = qnConstraintGroupDef::find("LEFDefaultRouteSpec");
  // Looks first because the definition is made without reference to a technology, so the one from
  // the first build may still be there in the second.
  if (!specDef)
    specDef = qnConstraintGroupDef::create("LEFDefaultRouteSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
  qnConstraintGroup* defaults = qnConstraintGroup::create(tech, specDef, "LEFDefaultRouteSpec", false);
  for (unsigned i = 1; i <= 6; ++i) {
    addLayerInt(defaults, 2 * i - 1, qncMinWidth, 140);
    addLayerInt(defaults, 2 * i - 1, qncMinSpacing, 140);
  }
  std::vector<qnCustomViaDef*> customVias;
  for (unsigned v = 0; v < kCustomVias; ++v) {
    char name[16];
    std::snprintf(name, sizeof name, "VIA%u", v);
    qnDesign* master = qnDesign::open(lib, nm(name), nm("via"), 'w');
    qnBlock* b = qnBlock::create(master);
    // Cycles through metals 1, 3, 5, 7 and 9, so the cut is at most layer 10 and the upper metal
    // at most 11, the last layer there is.
    const unsigned lower = 2 * (v % 5) + 1;
    qnRect::create(b, lower, 0, qnBox(-100, -70, 100, 70));
    qnRect::create(b, lower + 1, 0, qnBox(-70, -70, 70, 70));
    qnPolygon::create(b, lower + 2, 0,
                      points({{-70, -100}, {70, -100}, {70, 0}, {100, 0}, {100, 100}, {-70, 100}}));
    // Saved and closed before the definition below refers to it, which it does by library, cell
    // and view name and not by pointer.
    master->save();
    master->close();
    customVias.push_back(qnCustomViaDef::create(tech, name, nm("benchLib"), nm(name), nm("via"),
                                                qnPhysicalLayer::find(tech, layerName(lower)),
                                                qnPhysicalLayer::find(tech, layerName(lower + 2))));
  }
  std::vector<qnStdViaDef*> stdVias;
  // One definition for each pair of neighbouring metals: v = 1 joins layers 3 and 5 through cut 4.
  // The pins below rely on this when they take stdVias[1].
  for (unsigned v = 0; v < 5; ++v) {
    char name[16];
    std::snprintf(name, sizeof name, "VIAGEN%u", v);
    qnViaParam p;
    p.setCutLayer(2 * v + 2);
    p.setCutWidth(140);
    p.setCutHeight(140);
    stdVias.push_back(qnStdViaDef::create(tech, name, qnPhysicalLayer::find(tech, layerName(2 * v + 1)),
                                          qnPhysicalLayer::find(tech, layerName(2 * v + 3)), p));
  }
  qnSiteDef* site = qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 380, 2720);
  for (unsigned m = 0; m < kMasters; ++m) {
    char name[16];
    std::snprintf(name, sizeof name, "CELL%u", m);
    qnDesign* d = qnDesign::open(lib, nm(name), nm("abstract"), 'w');
    d->setCellType(qncCoreCellType);
    qnBlock* b = qnBlock::create(d);
    const qnInt4 w = static_cast<qnInt4>(380 * (m + 1));
    qnPointArray box;
    box.append(qnPoint(0, 0));
    box.append(qnPoint(w, 0));
    box.append(qnPoint(w, 2720));
    box.append(qnPoint(0, 2720));
    qnPRBoundary::create(b, box);
    // The scan chains at the end of build connect to these terminals by name on each instance, so
    // SI and SO must exist on every master.
    qnScalarTerm::create(qnScalarNet::create(b, nm("si")), nm("SI"), qncInputTermType);
    qnScalarTerm::create(qnScalarNet::create(b, nm("so")), nm("SO"), qncOutputTermType);
    d->save();
    d->close();
  }
  qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
  qnBlock* top = qnBlock::create(d);
  // Fifty instances to a row; the extra row takes the remainder and keeps the count above zero for
  // small n. For n = 100000 this gives 2001 rows.
  const unsigned rows = n / 50 + 1;
  const qnInt4 width = static_cast<qnInt4>(kSitesPerRow * 380);
  const qnInt4 height = static_cast<qnInt4>(rows * 2720);
  qnPointArray die;
  die.append(qnPoint(0, 0));
  die.append(qnPoint(width, 0));
  die.append(qnPoint(width, height));
  die.append(qnPoint(0, height));
  qnPRBoundary::create(top, die);
  for (unsigned r = 0; r < rows; ++r) {
    char name[24];
    std::snprintf(name, sizeof name, "ROW_%u", r);
    qnRow::create(top, site, name, qnPoint(0, static_cast<qnInt4>(r * 2720)), r % 2 ? qncMX : qncR0, kSitesPerRow,
                  qncR0, 0);
  }
  for (unsigned l = 1; l <= 6; ++l) {
    qnTrackPattern::create(top, true, 190, kSitesPerRow, 380, 2 * l - 1);
    qnTrackPattern::create(top, false, 1360, rows, 2720, 2 * l - 1);
  }
  // A grid step covers 10 sites by 10 rows. In x, 400 / 10 + 1 = 41 lines at 3800 run from 0 to
  // 152000, the full width.
  qnGCellPattern::create(top, true, 0, 3800, kSitesPerRow / 10 + 1);
  qnGCellPattern::create(top, false, 0, 27200, rows / 10 + 1);
  // Despite its name this holds the groups, each a member of a fence cluster, and not the fences.
  // Instances added through it therefore join the group and reach the region only by way of it.
  std::vector<qnCluster*> regions;
  // The extra one keeps the vector from being empty, since the instance loop takes a remainder by
  // its size.
  for (unsigned g = 0; g < n / 1000 + 1; ++g) {
    char name[24];
    std::snprintf(name, sizeof name, "region%u", g);
    qnCluster* region = qnCluster::create(top, name, qncFenceClusterType);
    qnPointArray box;
    const qnInt4 y = static_cast<qnInt4>((g % rows) * 2720);
    box.append(qnPoint(0, y));
    box.append(qnPoint(width / 2, y));
    box.append(qnPoint(width / 2, y + 2720));
    box.append(qnPoint(0, y + 2720));
    qnClusterBoundary::create(region, "", box, qnStringArray());
    qnStringProp::create(region, "owner", "bench");
    std::snprintf(name, sizeof name, "group%u", g);
    qnCluster* group = qnCluster::create(top, name, qncNoneClusterType);
    group->addToCluster(region);
    regions.push_back(group);
  }
  const qnOrientEnum orients[] = {qncR0, qncMX};
  for (unsigned i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "u%u/core/inst_%u", i % 97, i);
    char master[16];
    std::snprintf(master, sizeof master, "CELL%u", i % kMasters);
    // For example, i = 123 goes to row 2, place 23: x = 23 * 3040 = 69920 and y = 5440, with
    // orientation R0, the same as that row's.
    const unsigned row = (i / 50) % rows;
    const qnTransform at(static_cast<qnInt4>((i % 50) * 8 * 380), static_cast<qnInt4>(row * 2720), orients[row % 2]);
    qnScalarInst* inst =
        qnScalarInst::create(top, nm("benchLib"), nm(master), nm("abstract"), nm(name), at, nullptr,
                             qncInheritFromTopBlock, i % 10 ? qncPlacedPlacementStatus : qncFixedPlacementStatus);
    // Uneven property counts: each instance has one, every third a second one. Every twentieth
    // joins a group in turn, so instances 0, 20 and 40 go to groups 0, 1 and 2 while there are
    // that many.
    qnIntProp::create(inst, "weightClass", static_cast<int>(i % 7));
    if (i % 3 == 0) qnStringProp::create(inst, "origin", "synthesis");
    if (i % 20 == 0) inst->addToCluster(regions[i / 20 % regions.size()]);
  }
  // Standard via headers: one per parameter set; custom: one per definition.
  for (unsigned v = 0; v < kStdViaHeaders; ++v) {
    // The digits of v in mixed radix make all 1000 sets distinct: v % 20 sets the rows and
    // columns, v / 20 % 10 the first enclosure and v / 200 the second. For v = 237 that is 2 rows,
    // 5 columns and enclosures (10, 40) and (40, 10). Equal sets would no longer give one header
    // per via.
    qnViaParam p = stdVias[v % stdVias.size()]->getParams();
    p.setCutRows(1 + v % 4);
    p.setCutColumns(1 + (v / 4) % 5);
    p.setCutSpacing(qnVector(140, 140));
    p.setLayer1Enc(qnVector(static_cast<qnInt4>(10 * (v / 20 % 10)), 40));
    p.setLayer2Enc(qnVector(40, static_cast<qnInt4>(10 * (v / 200))));
    qnStdVia::create(top, stdVias[v % stdVias.size()], qnTransform(0, static_cast<qnInt4>(v * 10), qncR0), p);
  }
  for (qnCustomViaDef* def : customVias) qnCustomVia::create(top, def, qnTransform(0, 0, qncR0));
  // Terminals of one to three pins.
  for (unsigned t = 0; t < n / 10; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "pin_%u", t);
    qnNet* net = qnScalarNet::create(top, nm(name), t % 50 ? qncSignalSigType : qncPowerSigType);
    qnScalarTerm* term = qnScalarTerm::create(net, nm(name), static_cast<qnTermTypeEnum>(t % 3));
    term->setRouteMethod(qncConnectivityRouteMethod);
    qnAntennaData data(qncOxide1AntennaModel);
    qnAntennaAreaArray areas;
    areas.append(qnAntennaArea(1000 + t, 1));
    data.setPartialMetalArea(areas);
    data.setGateArea(areas);
    term->setAntennaData(data);
    // Wraps at the die width, so terminal 400 starts at x = 0 again, on top of terminal 0.
    const qnInt4 x = static_cast<qnInt4>((t * 380) % static_cast<unsigned>(width));
    // Terminal t gets t % 3 + 1 pins, all with a rectangle; the second adds a polygon on layer 5,
    // and the third a via.
    for (unsigned k = 0; k <= t % 3; ++k) {
      qnPin* pin = qnPin::create(term);
      pin->setPlacementStatus(qncPlacedPlacementStatus);
      const qnInt4 y = static_cast<qnInt4>(k * 1000);
      qnRect::create(top, 3, 0, qnBox(x, y, x + 140, y + 400))->addToPin(pin);
      if (k == 1)
        qnPolygon::create(top, 5, 0, points({{x, y}, {x + 280, y}, {x + 280, y + 140}, {x + 140, y + 140},
                                              {x + 140, y + 400}, {x, y + 400}}))
            ->addToPin(pin);
      // Centred on the pin's 140 by 400 rectangle; stdVias[1] has layer 3, where the rectangle
      // lies, as its lower metal.
      if (k == 2) qnStdVia::create(top, stdVias[1], qnTransform(x + 70, y + 200, qncR0))->addToPin(pin);
    }
  }
  // Path segments with custom ends, in four directions.
  for (unsigned s = 0; s < n / 10; ++s) {
    qnSegStyle style(140);
    // The begin extension runs through 70, 80 and 90, while only every fifth segment also has a
    // custom end, so the segments need several different styles.
    style.setBeginStyle(qncCustomEndStyle, 70 + 10 * (s % 3), 120, 120, 70);
    style.setEndStyle(s % 5 ? qncExtendEndStyle : qncCustomEndStyle, 70, 120, 120, 70);
    const qnInt4 x = static_cast<qnInt4>((s * 760) % static_cast<unsigned>(width));
    const qnPoint begin(x, 0);
    const qnPoint ends[] = {qnPoint(x + 2000, 0), qnPoint(x, 2000), qnPoint(x - 2000, 0), qnPoint(x, -2000)};
    // Direction and layer both depend on whether s is even: even s gives horizontal segments on
    // metal1, metal3 and metal5, odd s vertical ones on metal2, metal4 and metal6.
    qnPathSeg::create(top, 1 + 2 * (s % 6), 0, begin, ends[s % 4], style);
  }
  // Rule groups over two layers each.
  for (unsigned g = 0; g < 10; ++g) {
    char name[16];
    std::snprintf(name, sizeof name, "rule%u", g);
    qnConstraintGroup* rule = qnConstraintGroup::create(d, name);
    qnLayerArray layers;
    layers.append(1 + 2 * (g % 5));
    layers.append(3 + 2 * (g % 5));
    qnConstraintGroupMem::create(rule,
                                 qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                            qnLayerArrayValue::create(d, layers), true));
    // Only the lower layer gets its own width and spacing, twice the defaults. The upper is listed
    // as a routing layer without values, which leaves it to the default group.
    addLayerInt(rule, 1 + 2 * (g % 5), qncMinWidth, 280);
    addLayerInt(rule, 1 + 2 * (g % 5), qncMinSpacing, 280);
  }
  // Layer and placement blockages in runs of four equal ones, the layers
  // alternating between runs.
  for (unsigned k = 0; k < n / 10; ++k) {
    const qnInt4 x = static_cast<qnInt4>((k * 400) % static_cast<unsigned>(width));
    const qnInt4 y = static_cast<qnInt4>((k / 50) * 400 % static_cast<unsigned>(height));
    const qnPointArray box = points({{x, y}, {x + 300, y}, {x + 300, y + 300}, {x, y + 300}});
    // Odd k makes layer blockages and even k placement ones, so each eight values of k hold a run
    // of four of each kind. Equal means equal in attributes: k = 0 to 7 gives layer 1 with spacing
    // 140 and density 0, k = 8 to 15 layer 3 without spacing and density 50. The boxes still
    // differ.
    if (k % 2) {
      qnLayerBlockage* b = qnLayerBlockage::create(top, qncRoutingBlockageType, 1 + 2 * (k / 8 % 2), box);
      if (k / 8 % 3 == 0) b->setSpacing(140);
    } else {
      qnAreaBlockage::create(top, box)->setDensity(k / 8 % 2 ? 50.0f : 0.0f);
    }
  }
  // Fill rectangles and polygons over ten layers, fill vias, slots.
  for (unsigned k = 0; k < n; ++k) {
    const qnInt4 x = static_cast<qnInt4>((k * 500) % static_cast<unsigned>(width));
    const qnInt4 y = static_cast<qnInt4>((k / 100) * 500 % static_cast<unsigned>(height));
    const qnUInt4 layer = 1 + k % 10;
    // The cast wraps the negative number into the unsigned type. Every seventh shape takes the
    // second purpose, and a fill via takes that of the shape at its place.
    const qnUInt4 purpose = static_cast<qnUInt4>(k % 7 ? -2 : -11);
    if (k % 4)
      qnRect::create(top, layer, purpose, qnBox(x, y, x + 400, y + 400));
    else
      qnPolygon::create(top, layer, purpose,
                        points({{x, y}, {x + 400, y}, {x + 400, y + 200}, {x + 200, y + 200}, {x + 200, y + 400},
                                {x, y + 400}}));
    if (k % 100 == 0) {
      qnCustomVia* v = qnCustomVia::create(top, customVias[k / 100 % customVias.size()], qnTransform(x, y, qncR0));
      v->setPurposeNum(purpose);
    }
    // Offset by 50 from the fill vias, so no k makes both. Here k is always even, so k % 6 is 0, 2
    // or 4 and the slots lie on layers 1, 5 and 9.
    if (k % 100 == 50) qnRect::create(top, 1 + 2 * (k % 6), static_cast<qnUInt4>(-3), qnBox(x, y, x + 200, y + 200));
  }
  // Scan chains of 100 instances each, stitched scan-out to scan-in.
  qnIter<qnInst> insts(top->getInsts());
  for (unsigned c = 0; c < n / 1000; ++c) {
    char name[32];
    std::snprintf(name, sizeof name, "chain%u", c);
    qnScanChain* chain = qnScanChain::create(top, name, nullptr, nullptr, c % 2 ? "part1" : "", c % 2 ? 100 : 0);
    qnScanChainSet* set = qnScanChainSet::create(chain, c % 2 ? qncOrderedScanChainSetType : qncFloatingScanChainSetType);
    qnInstTerm* previousOut = nullptr;
    for (unsigned m = 0; m < 100; ++m) {
      qnInst* inst = insts.getNext();
      std::snprintf(name, sizeof name, "scan_%u_%u", c, m);
      qnNet* link = qnScalarNet::create(top, nm(name));
      qnInstTerm* in = qnInstTerm::create(link, inst, nm("SI"));
      // Net scan_c_m joins the scan-out of instance m - 1 to the scan-in of instance m. The first
      // net has only a scan-in, and the last scan-out stays without a net and becomes the stop
      // object.
      if (previousOut) previousOut->addToNet(link);
      previousOut = qnInstTerm::create(nullptr, inst, nm("SO"));
      qnScanChainInst::create(set, in, previousOut)->setSeqBitLength(m % 10 ? 1 : 2);
      if (m == 0) chain->setStartObject(in);
    }
    chain->setStopObject(previousOut);
  }
  // benchGenerated reopens the design for reading, so it has to be on disk and closed by then.
  d->save();
  d->close();
}

// The best of three exports; the seconds of processor time, negative when a
// run failed.
double timeExport(const char* file, double& wall, double& megabytes) {
  qnUtil::MsgAdapter adapter;
  DefOutOptions options(cLefDefVersion58);
  options.libName = nm("benchLib");
  options.cellName = nm("top");
  options.viewName = nm("layout");
  options.outputFile = file;
  // Negative means no run yet, so the first run is always taken.
  double best = -1;
  double steps[TimingDefOut::numSteps] = {};
  for (int k = 0; k < 3; ++k) {
    TimingDefOut writer(adapter);
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    try {
      writer.run(&options);
    } catch (const qnException& e) {
      std::printf("export failed: %s\n", static_cast<const char*>(e.getMsg()));
      return -1;
    }
    const double used = cpuSeconds() - cpu;
    // Processor time picks the run. The time passed and the step times are copied from that same
    // run, so they belong together and are not minima of their own.
    if (best < 0 || used < best) {
      best = used;
      wall = seconds(start);
      std::copy(writer.times, writer.times + TimingDefOut::numSteps, steps);
    }
  }
  // The steps need not add up to the total, as only the overridden ones are timed.
  for (int s = 0; s < TimingDefOut::numSteps; ++s) std::printf("  %-22s %7.3f s\n", TimingDefOut::names[s], steps[s]);
  megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  return best;
}

double benchGenerated(unsigned n, const char* file) {
  build(n);
  // Held open, the design is loaded once: the runs time the writing.
  qnDesign* held = qnDesign::open(nm("benchLib"), nm("top"), nm("layout"), 'r');
  // The count is dropped; the call is there to reach the top block and its instances before the
  // clock starts.
  held->getTopBlock()->getInsts().getCount();
  double wall = 0;
  double megabytes = 0;
  const double time = timeExport(file, wall, megabytes);
  held->close();
  // Tested only after the design is closed. A failed export ends the whole program here, so main
  // never divides by a negative time.
  if (time < 0) std::exit(1);
  std::printf("%8u instances: %9.2f MB in %7.3f s processor time (%7.3f s), %7.1f MB/s\n", n, megabytes, time, wall,
              megabytes / time);
  return time;
}

int benchImport(int argc, char** argv) {
  const char* out = argv[2];
  std::vector<const char*> lefs;
  const char* def = nullptr;
  // The first argument that is not a -lef pair is the DEF file. A second one clears def and ends
  // the loop, which leads to the usage message below.
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-lef") && i + 1 < argc)
      lefs.push_back(argv[++i]);
    else if (!def)
      def = argv[i];
    else
      def = nullptr, i = argc;
  }
  if (!def) {
    std::fprintf(stderr, "usage: defOutBench -import out.def [-lef in.lef]... in.def\n");
    return 2;
  }
  removeBenchLib();
  qnUtil::MsgAdapter adapter;
  const qnScalarName libName = nm("benchLib");
  qnScalarName cell;
  try {
    if (!lefs.empty()) {
      LefInOptions lefOptions;
      lefOptions.libName = libName;
      for (const char* f : lefs) lefOptions.inputFiles.append(f);
      const auto start = std::chrono::steady_clock::now();
      LefIn(adapter).run(&lefOptions);
      std::printf("LEF import: %.3f s\n", seconds(start));
    }
    DefInOptions in;
    in.libName = libName;
    in.inputFiles.append(def);
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    DefIn(adapter).run(&in);
    std::printf("DEF import: %.3f s processor time (%.3f s)\n", cpuSeconds() - cpu, seconds(start));
    // The design the DEF file named: the one cell of the view made.
    qnLib* lib = qnLib::find(libName);
    if (!lib) return 1;
    // Keeps the last cell that has a design in the importer's view; the same view name is then
    // given to the export.
    qnIter<qnCell> cells(lib->getCells());
    while (qnCell* c = cells.getNext()) {
      qnScalarName name;
      c->getName(name);
      if (qnDesign::exists(lib, name, in.viewName)) cell = name;
    }
    DefOutOptions options(cLefDefVersion58);
    options.libName = libName;
    options.cellName = cell;
    options.viewName = in.viewName;
    options.outputFile = out;
    // The plain writer, run once: this mode prints neither the times of the steps nor a best of
    // three.
    DefOut57 writer(adapter);
    const auto outStart = std::chrono::steady_clock::now();
    const double outCpu = cpuSeconds();
    writer.run(&options);
    const double used = cpuSeconds() - outCpu;
    const double megabytes = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    std::printf("DefOut57::run: %.3f s processor time (%.3f s), %.3f MB, %.1f MB/s\n", used, seconds(outStart),
                megabytes, megabytes / used);
  } catch (const qnException& e) {
    adapter.error(e);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !std::strcmp(argv[1], "-import")) {
    if (argc < 4) {
      std::fprintf(stderr, "usage: defOutBench -import out.def [-lef in.lef]... in.def\n");
      return 2;
    }
    return benchImport(argc, argv);
  }
  // Text that is not a number gives 0, which the check below turns into the usage message.
  const unsigned n = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 100000;
  const char* file = argc > 2 ? argv[2] : "bench.def";
  if (n < 10) {
    std::fprintf(stderr, "usage: defOutBench [n [file]]\n");
    return 2;
  }
  // Both sizes write to the same file, so the larger DEF is the one left on disk.
  const double t1 = benchGenerated(n / 10, file);
  const double t10 = benchGenerated(n, file);
  // Times of 0.5 s and 6 s would print 12.00 and 1.20. The via headers and rule groups do not grow
  // with n, so their fixed cost pulls the second figure below 1.
  std::printf("ten times the instances: %.2f times the time (%.2f of ten times)\n", t10 / t1, t10 / (10 * t1));
  removeBenchLib();
  return 0;
}
