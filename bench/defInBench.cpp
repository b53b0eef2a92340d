// Times the DEF import: the LEF files go into the library "benchLib" (made in
// the current directory and defined in its lib.defs when missing) with
// LefIn, then DefIn::run reads the DEF files into it. Prints the times, the
// DEF run split by section (the remainder is the reader's own), the peak
// memory, the time of getSimpleName over every component and connection
// name, the VIAS outcomes (turned vias, custom via definitions made or
// verified), the styles entered, the time of 10^6 getGenVia(name, params) of
// the first generated via, the GROUPS members (those with wildcards, which
// are matched exactly), and a summary of each design made: the number of
// objects of every kind, the boundary, the design properties, its via
// variants, its instances, terminals, rows and tracks in detail, fill and
// slot shapes and vias by purpose, regions and groups, blockages by kind
// with their attributes, scan chains with their sets and instances, its
// rule groups, and its nets: by signal type, global and physical-only ones
// (with the instance terminals of each global net), net properties, routes
// with their segments and vias, the special segments and vias by route
// topology and layer, shapes by purpose, layer blockages, vias by
// definition. The path elements the net import does not store (RECT,
// VIRTUAL, + VIA, MASK) are counted as read. Messages of the imports go to
// standard output.
//
//   defInBench [-dm N] [-flat] [-lef FILE]... FILE.def...
//   defInBench -open LIB CELL [VIEW]   the summary of a saved design (view
//                                      "layout" by default), to be run in a
//                                      new process after an import
//   -nets FILE      writes "net count" lines (connections per net), sorted
//                   by net name, of each design made
//   -repeat N FILE  writes FILE: the first DEF with its COMPONENTS and NETS
//                   entries N times, copy k > 1 with each component and net
//                   name prefixed "r<k>/" (PIN connections in copy 1 only),
//                   and reads that instead
// -dm sets the data model of both imports (default 5); -flat reads with
// buildModHier 0.

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "defiComponent.hpp"
#include "defiNet.hpp"
#include "defiPath.hpp"
#include "defiWire.hpp"
#include "defiVia.hpp"
#include "qnDefIn.h"
#include "qnLefIn.h"
#include "qnLibMgr.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so an adjustment of the system time during a long import
// cannot give a negative or inflated duration.
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// On Linux ru_maxrss is given in kilobytes, hence the division: 2097152 becomes 2048.0 MB. It is
// the high-water mark of the whole process, so memory freed earlier, for example by the LEF
// import, still counts.
double peakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The sections whose steps are timed apart.
enum Section {
  // The values index both times and kSectionNames, so a new section goes in at the same position
  // in both lists, before cNumSections, which sizes the arrays and ends the printing loop.
  cHeader,
  cVias,
  cStyles,
  cRules,
  cComponents,
  cPins,
  cSpecialNets,
  cNets,
  cRegions,
  cGroups,
  cBlockages,
  cScanChains,
  cFills,
  cRest,
  cDesignEnd,
  cClose,
  cNumSections
};
// The order must follow Section. The fixed size makes a surplus name a compile error, but a
// missing one would only leave a null pointer at the end, which main would then hand to printf.
const char* const kSectionNames[cNumSections] = {"header and floorplan",
                                                 "VIAS",
                                                 "STYLES",
                                                 "NONDEFAULTRULES",
                                                 "COMPONENTS",
                                                 "PINS",
                                                 "SPECIALNETS",
                                                 "NETS",
                                                 "REGIONS",
                                                 "GROUPS",
                                                 "BLOCKAGES",
                                                 "SCANCHAINS",
                                                 "FILLS and SLOTS",
                                                 "the rest",
                                                 "END DESIGN",
                                                 "close"};

// An import that times each step by section, and getSimpleName over the
// names that components and connections give.
class TimingDefIn : public DefIn {
 public:
  using DefIn::DefIn;

  // Runs one step and adds its duration to the section's total. The overrides pass a lambda that
  // calls the DefIn:: version by qualified name; an unqualified call would dispatch back to the
  // override and recurse without end. If a base step called another overridden step, the inner
  // time would be added to both sections.
  template <class F>
  void timed(Section s, F f) {
    const Clock::time_point start = Clock::now();
    try {
      f();
    } catch (...) {
      // A step that fails has still used time, so it is booked before the exception goes on
      // unchanged to the caller of the step.
      times[s] += since(start);
      throw;
    }
    times[s] += since(start);
  }
  void timeName(const char* text) {
    // Null and empty names are skipped, and so is a lone "*", which stands for all components
    // rather than for one. A longer pattern such as "*a" is still timed.
    if (!text || !*text || (text[0] == '*' && !text[1])) return;
    qnSimpleName name;
    const Clock::time_point start = Clock::now();
    try {
      // The conversion from C text to qnString lies inside the measured span, while the result
      // object is built before the clock starts.
      getSimpleName(qnString(text), name);
    } catch (const qnException&) {
      // Names the import refuses count too; the step reports them.
    }
    // This is reached after a refused name as well, so the total and the count cover the same set
    // of names. An exception of another type would skip both.
    nameSeconds += since(start);
    ++names;
  }

  void parseCaseSensitive(int f) override {
    timed(cHeader, [&] { DefIn::parseCaseSensitive(f); });
  }
  void parseBusBitChars(const char* t) override {
    timed(cHeader, [&] { DefIn::parseBusBitChars(t); });
  }
  void parseDividerChar(const char* t) override {
    timed(cHeader, [&] { DefIn::parseDividerChar(t); });
  }
  void parseDesign(const char* n) override {
    timed(cHeader, [&] { DefIn::parseDesign(n); });
    // Runs only when the base step returned normally, and the design pointer may still be null
    // then. The cell name is copied so that main can reopen the design by name after the run.
    if (design) {
      qnScalarName cell;
      design->getCellName(cell);
      cells.push_back(cell);
    }
  }
  void parseTechnology(const char* n) override {
    timed(cHeader, [&] { DefIn::parseTechnology(n); });
  }
  void parseUnits(double u) override {
    timed(cHeader, [&] { DefIn::parseUnits(u); });
  }
  void parsePropDef(LefDefParser::defiProp* p) override {
    timed(cHeader, [&] { DefIn::parsePropDef(p); });
  }
  void parseDieArea(LefDefParser::defiBox* b) override {
    timed(cHeader, [&] { DefIn::parseDieArea(b); });
  }
  void parseRow(LefDefParser::defiRow* r) override {
    timed(cHeader, [&] { DefIn::parseRow(r); });
  }
  void parseTrack(LefDefParser::defiTrack* t) override {
    timed(cHeader, [&] { DefIn::parseTrack(t); });
  }
  void parseGCellGrid(LefDefParser::defiGcellGrid* g) override {
    timed(cHeader, [&] { DefIn::parseGCellGrid(g); });
  }
  void parseVia(LefDefParser::defiVia* v) override {
    const qnString name(v->name());
    // The look-up has to come before the base step: afterwards a definition just made would be
    // found as well, and made and verified could no longer be told apart.
    const bool existed = customViaDef(name);
    timed(cVias, [&] { DefIn::parseVia(v); });
    // Counts only when a custom definition exists after the step. Absent before and present now
    // means made; present both times means verified. A via that ends up without a custom
    // definition adds to neither counter.
    if (customViaDef(name)) ++(existed ? customVerified : customMade);
    qnViaParam params;
    // Keeps the first name for which getGenVia finds something. Once it is set, the emptiness test
    // short-circuits and later vias cost no further look-up. parseDesignEnd uses the name for its
    // timing loop.
    if (genViaName.isEmpty() && getGenVia(name, params)) genViaName = name;
  }
  void parseStyle(LefDefParser::defiStyles* s) override {
    timed(cStyles, [&] { DefIn::parseStyle(s); });
  }
  void parseNDR(LefDefParser::defiNonDefault* r) override {
    timed(cRules, [&] { DefIn::parseNDR(r); });
  }
  void parseComponent(LefDefParser::defiComponent* c) override {
    timed(cComponents, [&] { DefIn::parseComponent(c); });
    // Follows the step, so a component whose import throws is not counted among the names.
    timeName(c->id());
  }
  void parsePin(LefDefParser::defiPin* p) override {
    timed(cPins, [&] { DefIn::parsePin(p); });
  }
  void parsePinPropDef(LefDefParser::defiPinProp* p) override {
    timed(cPins, [&] { DefIn::parsePinPropDef(p); });
  }
  void parseSNet(LefDefParser::defiNet* n) override {
    timed(cSpecialNets, [&] { DefIn::parseSNet(n); });
    // The counting walks the wiring again after the base step and outside the timed span, so it
    // does not inflate the SPECIALNETS time. A net whose import throws is left out of the counts.
    countUnstored(n);
    plusVias += static_cast<unsigned long>(n->numViaSpecs());
    for (int i = 0; i < n->numConnections(); ++i) timeName(n->instance(i));
  }
  void parseNet(LefDefParser::defiNet* n) override {
    timed(cNets, [&] { DefIn::parseNet(n); });
    countUnstored(n);
    // In a NETS connection the word PIN in the instance position marks a pin of the design, not a
    // component, so there is no instance name to time.
    for (int i = 0; i < n->numConnections(); ++i)
      if (std::strcmp(n->instance(i), "PIN") != 0) timeName(n->instance(i));
  }
  void parseRegion(LefDefParser::defiRegion* r) override {
    timed(cRegions, [&] { DefIn::parseRegion(r); });
  }
  void parseScanChain(LefDefParser::defiScanchain* c) override {
    timed(cScanChains, [&] { DefIn::parseScanChain(c); });
  }
  void parseGroupName(const char* n) override {
    timed(cGroups, [&] { DefIn::parseGroupName(n); });
  }
  void parseGroupMember(const char* p) override {
    // Counted first: a member not found leaves by an exception.
    ++groupMembers;
    if (p && std::strpbrk(p, "*%")) ++wildcardMembers;
    timed(cGroups, [&] { DefIn::parseGroupMember(p); });
  }
  void parseGroup(LefDefParser::defiGroup* g) override {
    timed(cGroups, [&] { DefIn::parseGroup(g); });
  }
  void parseBlockages(LefDefParser::defiBlockage* b) override {
    timed(cBlockages, [&] { DefIn::parseBlockages(b); });
  }
  void parseFill(LefDefParser::defiFill* f) override {
    timed(cFills, [&] { DefIn::parseFill(f); });
  }
  void parseSlot(LefDefParser::defiSlot* s) override {
    timed(cFills, [&] { DefIn::parseSlot(s); });
  }
  void parseComponentMaskShiftLayer(LefDefParser::defiComponentMaskShiftLayer* l) override {
    timed(cRest, [&] { DefIn::parseComponentMaskShiftLayer(l); });
  }
  void parseDesignEnd(void* u) override {
    // The look-up the net import makes for every placed via, while the
    // design is open.
    if (!genViaName.isEmpty() && genViaSeconds == 0) {
      qnViaParam params;
      unsigned long found = 0;
      const Clock::time_point start = Clock::now();
      // Adding up the non-null results gives the loop a visible outcome and checks the look-up at
      // the same time: the count equals cGenViaCalls when each call found the via.
      for (int i = 0; i < cGenViaCalls; ++i) found += getGenVia(genViaName, params) != nullptr;
      genViaSeconds = since(start);
      genViaFound = found;
    }
    // The reader objects may be absent, for instance when a file has no such section to create
    // them, so the counter then keeps its former value. The figures are taken before the base step
    // ends the design.
    if (viaReader) turnedVias = viaReader->turnVias.getCount();
    if (styleReader) styles = styleReader->styles.getCount();
    timed(cDesignEnd, [&] { DefIn::parseDesignEnd(u); });
  }
  void close() override {
    timed(cClose, [&] { DefIn::close(); });
  }

  // A custom via definition of the name, or of the name with "_via".
  bool customViaDef(const qnString& name) const {
    // Without a technology there is nowhere to look, so the answer is no.
    if (!tech) return false;
    // For a via "V12" the names tried are "V12" and then "V12_via". A definition of another type
    // under the first name does not end the search; the suffixed name is still tried.
    qnString suffixed = name;
    suffixed += "_via";
    for (const qnString& n : {name, suffixed})
      if (const qnViaDef* d = qnViaDef::find(tech, n))
        if (d->getType() == qncCustomViaDefType) return true;
    return false;
  }

  // The path elements that the net import reads without storing.
  void countUnstored(LefDefParser::defiNet* n) {
    // Walks one wire, path by path. It is a lambda so that the wires of the net and those of its
    // subnets go through the same counting.
    const auto walk = [&](LefDefParser::defiWire* w) {
      for (int p = 0; p < w->numPaths(); ++p) {
        const LefDefParser::defiPath* path = w->path(p);
        // A path keeps its own read position. The base import may have left it at the end, so
        // without this reset next() could report the end at once and nothing would be counted.
        path->initTraverse();
        // next() moves to the following element and returns its kind; defiPathKindDone marks the
        // end of the path.
        for (int k = path->next(); k != LefDefParser::defiPathKindDone; k = path->next()) {
          if (k == LefDefParser::defiPathKindRect) ++pathRects;
          if (k == LefDefParser::defiPathKindVirtualPoint) ++virtualPoints;
          // Masks given for a shape and masks given for a via are separate element kinds but share
          // one counter.
          if (k == LefDefParser::defiPathKindMask || k == LefDefParser::defiPathKindViaMask) ++masks;
        }
      }
    };
    for (int i = 0; i < n->numWires(); ++i) walk(n->wire(i));
    // Subnets hold wires of their own that are not among the wires of the net, so they need a
    // second loop.
    for (int s = 0; s < n->numSubnets(); ++s)
      for (int i = 0; i < n->subnet(s)->numWires(); ++i) walk(n->subnet(s)->wire(i));
  }

  // Also the divisor for the time per call that main prints, so loop and report stay in step when
  // the number changes.
  static constexpr int cGenViaCalls = 1000000;
  unsigned long pathRects = 0, virtualPoints = 0, masks = 0, plusVias = 0;
  double times[cNumSections] = {};
  unsigned long customMade = 0, customVerified = 0, turnedVias = 0, styles = 0, genViaFound = 0;
  unsigned long groupMembers = 0, wildcardMembers = 0;
  // An empty name means that no generated via has been seen yet; both parseVia and parseDesignEnd
  // test for that.
  qnString genViaName;
  double genViaSeconds = 0;
  double nameSeconds = 0;
  unsigned long long names = 0;
  // One entry per parseDesign that left a design open, in reading order. main goes through them in
  // that order to print the summaries.
  std::vector<qnScalarName> cells;
};

// The element and owner types are deduced from the collection, so callers can write
// count(x->getY()) without naming them. The int-like result type fits the %lu used throughout the
// summaries.
template <class T, class O>
unsigned long count(qnCollection<T, O> c) {
  return c.getCount();
}

// Converts through the native name space and copies into a std::string, so the text outlives the
// local qnString.
std::string nativeText(const qnScalarName& n) {
  qnString text;
  n.get(qnNativeNS(), text);
  return static_cast<const char*>(text);
}

// What the component, pin, row and track imports made: instances by
// placement status and orientation, headers, physical-only instances (no
// module instance), halos, modules, terminals by type, pins and their
// figures, antenna records, rows and track patterns.
void printPlacementSummary(const qnDesign* d) {
  // Used without a null test: printSummary returns early when a design has no top block, and any
  // other caller has to ensure the same.
  const qnBlock* top = d->getTopBlock();
  unsigned long byStatus[5] = {}, byOrient[8] = {}, physicalOnly = 0, areaHalos = 0, rangeHalos = 0;
  qnIter<qnInst> insts(top->getInsts());
  while (const qnInst* i = insts.getNext()) {
    // The enum value is the array index, and the labels printed below rely on that order. The
    // remainder keeps a value outside the range from writing past the array, at the price of
    // counting it under another label: 5 would land in slot 0.
    ++byStatus[static_cast<int>(i->getPlacementStatus()) % 5];
    ++byOrient[static_cast<int>(i->getOrient()) % 8];
    if (i->getVisibility() == qncExcludeFromModule) ++physicalOnly;
  }
  qnIter<qnBlockage> blockages(top->getBlockages());
  while (const qnBlockage* b = blockages.getNext()) {
    if (b->getType() == qncAreaHaloType) ++areaHalos;
    if (b->getType() == qncLayerRangeHaloType) ++rangeHalos;
  }
  std::printf("  instances by status: none %lu, unplaced %lu, placed %lu, fixed %lu, cover %lu\n", byStatus[0],
              byStatus[1], byStatus[2], byStatus[3], byStatus[4]);
  // Indexed by the orientation value, for the instance counts and again for the site orientation
  // of the first row, so the order must match the enum.
  static const char* const orients[8] = {"N", "W", "S", "E", "FN", "FE", "FS", "FW"};
  std::printf("  instances by orientation:");
  for (int o = 0; o < 8; ++o) std::printf(" %s %lu", orients[o], byOrient[o]);
  std::printf("\n");
  unsigned long headers = 0, bound = 0;
  qnIter<qnInstHeader> hs(top->getInstHeaders());
  while (const qnInstHeader* h = hs.getNext()) {
    ++headers;
    // A header without a master is counted but not bound, so the difference of the two figures is
    // the number of headers whose cell was not found.
    if (h->getMaster()) ++bound;
  }
  std::printf("  instance headers %lu (bound %lu); physical-only instances %lu; area halos %lu, route halos %lu\n",
              headers, bound, physicalOnly, areaHalos, rangeHalos);
  unsigned long modules = 0, moduleInsts = 0, instsInModules = 0;
  qnIter<qnModule> ms(d->getModules());
  while (const qnModule* m = ms.getNext()) {
    // The top module is left out of the module count. Its own module instances are added after
    // this loop.
    if (m->isTop()) continue;
    ++modules;
    qnIter<qnModInst> mis(m->getInsts());
    while (const qnModInst* mi = mis.getNext()) ++(mi->isModModuleInst() ? moduleInsts : instsInModules);
  }
  // Module instances of the top module hold the first level.
  qnIter<qnModInst> topInsts(d->getTopModule()->getInsts());
  // Only module instances are taken from the top module; its ordinary instances are not counted.
  // If top holds module A, and A holds module B and three cells, the line reads modules 2, module
  // instances 2, instances in modules 3.
  while (const qnModInst* mi = topInsts.getNext())
    if (mi->isModModuleInst()) ++moduleInsts;
  std::printf("  modules %lu, module instances %lu, instances in modules %lu\n", modules, moduleInsts, instsInModules);
  unsigned long byType[7] = {}, pins = 0, figs = 0, antennaRecords = 0;
  std::map<std::string, unsigned long> supplyPins;
  qnIter<qnTerm> terms(top->getTerms());
  while (const qnTerm* t = terms.getNext()) {
    ++byType[static_cast<int>(t->getTermType()) % 7];
    const unsigned long termPins = count(t->getPins());
    pins += termPins;
    qnIter<qnPin> ps(t->getPins());
    while (const qnPin* p = ps.getNext()) figs += count(p->getFigs());
    const auto* bit = static_cast<const qnBitTerm*>(t);
    // The four antenna models are asked one by one, so a single terminal can add up to four
    // records.
    for (int m = 0; m < 4; ++m) antennaRecords += bit->isAntennaDataSet(qnAntennaModelEnum(m)) ? 1 : 0;
    const qnNet* net = t->getNet();
    // A supply terminal is recognised by the signal type of its net, not by its own type, so a
    // terminal without a net is never listed.
    if (net && (net->getSigType() == qncPowerSigType || net->getSigType() == qncGroundSigType)) {
      qnString name;
      t->getName(qnNativeNS(), name);
      supplyPins[static_cast<const char*>(name)] = termPins;
    }
  }
  // The slots are the terminal type values; 3, 5 and 6 are lumped together as other so that the
  // figures still add up to all terminals.
  std::printf("  terminals by type: input %lu, output %lu, inout %lu, feedthru %lu, other %lu\n", byType[0], byType[1],
              byType[2], byType[4], byType[3] + byType[5] + byType[6]);
  std::printf("  pins %lu, pin figures %lu, antenna records %lu\n", pins, figs, antennaRecords);
  for (const auto& [name, n] : supplyPins) std::printf("    supply terminal %s: %lu pins\n", name.c_str(), n);
  qnIter<qnRow> rows(top->getRows());
  // Only the first row is described, with the total beside it. A block without rows prints no such
  // line.
  if (const qnRow* r = rows.getNext()) {
    qnString name;
    r->getName(name);
    qnPoint o;
    r->getOrigin(o);
    std::printf("  rows %lu, first %s at (%d %d) row orientation %d site orientation %s, %u sites, spacing %u\n",
                count(top->getRows()), static_cast<const char*>(name), o.x(), o.y(), static_cast<int>(r->getOrient()),
                orients[static_cast<int>(r->getSiteOrient()) % 8], r->getNumSites(), r->getSiteSpacing());
  }
  std::printf("  track patterns %lu\n", count(top->getTrackPatterns()));
}

// Purposes of fill, OPC fill and slot shapes and vias.
const char* purposeName(qnUInt4 purpose) {
  if (purpose == DefIn::cFillPurpose) return "fill";
  if (purpose == DefIn::cOpcFillPurpose) return "OPC";
  if (purpose == DefIn::cSlotPurpose) return "slot";
  return nullptr;
}

// Fill and slot shapes and vias by purpose, clusters, blockages and scan
// chains of the block.
void printFloorplanObjects(const qnBlock* top) {
  // Purpose, then kind, then number. Entries come into being at zero on first use, so purposes and
  // kinds that do not occur print nothing.
  std::map<std::string, std::map<std::string, unsigned long>> byPurpose;
  qnIter<qnShape> shapes(top->getShapes());
  while (const qnShape* s = shapes.getNext())
    if (const char* purpose = purposeName(s->getPurposeNum()))
      ++byPurpose[purpose][s->getType() == qncRectType ? "rects" : s->getType() == qncPolygonType ? "polygons" : "other"];
  qnIter<qnVia> vias(top->getVias());
  while (const qnVia* v = vias.getNext())
    if (const char* purpose = purposeName(v->getPurposeNum()))
      ++byPurpose[purpose][v->getType() == qncCustomViaType ? "custom vias" : "standard vias"];
  for (const auto& [purpose, kinds] : byPurpose) {
    std::printf("  %s:", purpose.c_str());
    for (const auto& [kind, n] : kinds) std::printf(" %s %lu", kind.c_str(), n);
    std::printf("\n");
  }

  unsigned long regions = 0, boundaries = 0, groups = 0, members = 0, inRegion = 0, nested = 0;
  unsigned long byType[3] = {};
  qnIter<qnCluster> clusters(top->getClusters());
  while (const qnCluster* c = clusters.getNext()) {
    // Regions and groups are both clusters, and the boundaries tell them apart: a cluster with at
    // least one is a region. A fence of two rectangles gives regions 1 and boundaries 2.
    const unsigned long n = count(c->getBoundaries());
    if (n) {
      ++regions;
      boundaries += n;
      const int type = c->getClusterType().getValue();
      // A type value outside the three slots is not counted, so the three figures can add up to
      // less than the number of regions.
      if (type >= 0 && type < 3) ++byType[type];
    } else {
      ++groups;
      members += count(c->getInsts());
      // The same boundary test is applied to the parent: with boundaries the group sits in a
      // region, without them it is nested in another group. A group without a parent adds to
      // neither.
      if (const qnCluster* parent = c->getParent()) ++(count(parent->getBoundaries()) ? inRegion : nested);
    }
  }
  std::printf("  regions %lu (boundaries %lu; type none %lu, fence %lu, guide %lu), groups %lu (members %lu, "
              "in a region %lu, in a group %lu)\n",
              regions, boundaries, byType[0], byType[1], byType[2], groups, members, inRegion, nested);

  std::map<std::string, unsigned long> layerBlockages;
  unsigned long spacing = 0, width = 0, pgNet = 0, areas = 0, soft = 0, density = 0, pushed = 0, owned = 0;
  qnIter<qnBlockage> blockages(top->getBlockages());
  while (const qnBlockage* b = blockages.getNext()) {
    // These two are taken over all blockages, halos included, whereas the counts below look only
    // at layer and area blockages. Each bool adds 0 or 1.
    pushed += b->isPushedDown();
    owned += b->getOwner() != nullptr;
    if (b->getType() == qncLayerBlockageType) {
      // The cast is valid only because the type has just been tested; the same holds for the area
      // blockage below.
      const auto* l = static_cast<const qnLayerBlockage*>(b);
      ++layerBlockages[b->getBlockageType().getName()];
      spacing += l->hasSpacing();
      width += l->hasEffectiveWidth();
      pgNet += l->allowPGNet();
    } else if (b->getType() == qncAreaBlockageType) {
      ++areas;
      soft += static_cast<const qnAreaBlockage*>(b)->isSoft();
      density += b->getDensity() != 0;
    }
  }
  std::printf("  layer blockages:");
  for (const auto& [type, n] : layerBlockages) std::printf(" %s %lu", type.c_str(), n);
  std::printf(" (spacing %lu, design rule width %lu, except PG net %lu); area blockages %lu (soft %lu, density %lu); "
              "pushed down %lu, owned %lu\n",
              spacing, width, pgNet, areas, soft, density, pushed, owned);

  unsigned long chains = 0, partitions = 0, starts = 0, stops = 0, floating = 0, ordered = 0, insts = 0, bits = 0;
  qnIter<qnScanChain> it(top->getScanChains());
  while (const qnScanChain* c = it.getNext()) {
    ++chains;
    qnString partition;
    c->getPartitionName(partition);
    // Counts chains that name a partition, not distinct partitions: two chains in the same
    // partition give 2.
    partitions += !partition.isEmpty();
    starts += c->getStartObject() != nullptr;
    stops += c->getStopObject() != nullptr;
    // A chain hands out its sets by type, so each type is asked for in turn; the type then also
    // selects the counter.
    for (const qnScanChainSetType type : {qncFloatingScanChainSetType, qncOrderedScanChainSetType}) {
      qnIter<qnScanChainSet> sets(c->getScanChainSets(type));
      while (const qnScanChainSet* set = sets.getNext()) {
        ++(type == qncFloatingScanChainSetType ? floating : ordered);
        qnIter<qnScanChainInst> members(set->getInstances());
        while (const qnScanChainInst* m = members.getNext()) {
          ++insts;
          // Adds one for each instance whose bit length is above 1, not the bits themselves:
          // lengths 1, 2 and 4 give 2.
          bits += m->getSeqBitLength() > 1;
        }
      }
    }
  }
  std::printf("  scan chains %lu (partitions %lu, starts %lu, stops %lu), sets floating %lu, ordered %lu, "
              "instances %lu (bits above 1 %lu)\n",
              chains, partitions, starts, stops, floating, ordered, insts, bits);
}

// Falls back to the plain number when the design has no technology or the technology does not know
// the layer, so layer 31 prints as "31" instead of failing.
std::string layerText(const qnDesign* d, unsigned layer) {
  const qnTech* tech = d->getTech();
  const qnPhysicalLayer* l = tech ? qnPhysicalLayer::find(tech, layer) : nullptr;
  return l ? std::string(static_cast<const char*>(l->getName())) : std::to_string(layer);
}

// Callers must name K: a lambda converts to std::function, but the compiler cannot deduce K from
// it. The keys come out in map order, which keeps the lines comparable between runs.
template <class K>
void printCounts(const char* title, const std::map<K, unsigned long>& counts,
                 const std::function<std::string(const K&)>& text) {
  std::printf("  %s", title);
  // A space comes before the first entry and a comma before the others, so two entries read "title
  // a 1, b 2" and an empty map leaves the title alone.
  const char* sep = " ";
  for (const auto& [key, n] : counts) {
    std::printf("%s%s %lu", sep, text(key).c_str(), n);
    sep = ", ";
  }
  std::printf("\n");
}

// The nets and what their wiring made.
void printNets(const qnBlock* top) {
  // The design is needed only for its technology, which turns layer numbers into names. The cast
  // takes for granted that the block belongs to a design.
  const qnDesign* d = static_cast<const qnDesign*>(top->getDatabase());
  std::map<int, unsigned long> bySigType;
  unsigned long global = 0, physicalOnly = 0, props = 0;
  std::vector<std::string> globals;
  qnIter<qnNet> nets(top->getNets());
  while (const qnNet* n = nets.getNext()) {
    // Keyed by the enum value, which sorts the output in enum order and later serves as index into
    // qnSigTypeNames.
    ++bySigType[int(qnSigTypeEnum(n->getSigType()))];
    if (n->getVisibility() == qncExcludeFromModule) ++physicalOnly;
    props += count(n->getProps());
    // The counters above cover all nets; what follows is for global nets only.
    if (!n->isGlobal()) continue;
    ++global;
    qnString name;
    n->getName(qnNativeNS(), name);
    globals.push_back(std::string(static_cast<const char*>(name)) + " " + std::to_string(count(n->getInstTerms())));
  }
  printCounts<int>("nets by signal type", bySigType,
                   [](const int& t) { return std::string(qnSigTypeNames[t]); });
  std::printf("  global nets %lu, physical-only nets %lu, net properties %lu\n", global, physicalOnly, props);
  for (const std::string& g : globals) std::printf("    global %s instance terminals\n", g.c_str());

  unsigned long routes = 0, routeSegs = 0, routeVias = 0;
  qnIter<qnRoute> it(top->getRoutes());
  while (const qnRoute* r = it.getNext()) {
    ++routes;
    qnRouteObjectArray objects;
    r->getObjects(objects);
    // A route object that is not a path segment is taken to be a via.
    for (const qnFig* f : objects) ++(f->getType() == qncPathSegType ? routeSegs : routeVias);
  }
  std::printf("  routes %lu with %lu path segments and %lu vias\n", routes, routeSegs, routeVias);

  // Special wiring belongs to its net directly; route objects do not.
  std::map<std::pair<int, std::string>, unsigned long> specialSegs, specialVias;
  std::map<unsigned, unsigned long> byPurpose;
  std::map<std::string, unsigned long> byViaDef;
  qnIter<qnShape> shapes(top->getShapes());
  while (const qnShape* s = shapes.getNext()) {
    ++byPurpose[s->getPurposeNum()];
    // Each shape counts by purpose, but only a path segment that belongs to a net goes into the
    // special wiring figures.
    if (s->getType() != qncPathSegType || !s->getNet()) continue;
    const auto* seg = static_cast<const qnPathSeg*>(s);
    ++specialSegs[{int(qnRouteTopologyEnum(seg->getRouteTopology())), layerText(d, seg->getLayerNum())}];
  }
  qnIter<qnVia> vias(top->getVias());
  while (const qnVia* v = vias.getNext()) {
    // Vias without a net are included here, but not in the count by topology that follows, so the
    // two totals may differ.
    ++byViaDef[static_cast<const char*>(v->getViaDefName())];
    // The layer part of the key stays empty, since a via spans layers; byTopology then prints the
    // topology name without a trailing space.
    if (v->getNet()) ++specialVias[{int(qnRouteTopologyEnum(v->getRouteTopology())), ""}];
  }
  const auto byTopology = [](const std::pair<int, std::string>& k) {
    return std::string(qnRouteTopologyNames[k.first]) + (k.second.empty() ? "" : " " + k.second);
  };
  printCounts<std::pair<int, std::string>>("special path segments by topology and layer", specialSegs, byTopology);
  printCounts<std::pair<int, std::string>>("special vias by topology", specialVias, byTopology);
  printCounts<unsigned>("shapes by purpose", byPurpose, [](const unsigned& p) {
    // Room to spare: a 32-bit purpose needs at most "0x", eight digits and the terminator, 11
    // characters.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", p);
    return std::string(hex);
  });
  unsigned long layerBlockages = 0;
  qnIter<qnBlockage> blockages(top->getBlockages());
  while (const qnBlockage* b = blockages.getNext()) layerBlockages += b->getType() == qncLayerBlockageType;
  std::printf("  layer blockages %lu\n", layerBlockages);
  printCounts<std::string>("vias by definition", byViaDef, [](const std::string& n) { return n; });
}

void printSummary(const qnDesign* d) {
  qnScalarName lib, cell, view;
  d->getLibName(lib);
  d->getCellName(cell);
  d->getViewName(view);
  std::printf("design %s %s %s\n", nativeText(lib).c_str(), nativeText(cell).c_str(), nativeText(view).c_str());
  const qnBlock* top = d->getTopBlock();
  // The functions called further down use the top block without testing it, so the summary has to
  // end here.
  if (!top) {
    std::printf("  no top block\n");
    return;
  }
  std::printf("  instances %lu, nets %lu, terminals %lu, instance terminals %lu, shapes %lu, vias %lu\n",
              count(top->getInsts()), count(top->getNets()), count(top->getTerms()), count(top->getInstTerms()),
              count(top->getShapes()), count(top->getVias()));
  std::printf(
      "  blockages %lu, boundaries %lu, rows %lu, track patterns %lu, gcell patterns %lu, clusters %lu, "
      "scan chains %lu, routes %lu, pins %lu\n",
      count(top->getBlockages()), count(top->getBoundaries()), count(top->getRows()), count(top->getTrackPatterns()),
      count(top->getGCellPatterns()), count(top->getClusters()), count(top->getScanChains()), count(top->getRoutes()),
      count(top->getPins()));
  // The find returns null when the block has no such boundary, and the line is then omitted.
  if (const qnPRBoundary* b = qnPRBoundary::find(top)) {
    qnPointArray points;
    b->getPoints(points);
    std::printf("  boundary");
    for (const qnPoint& p : points) std::printf(" (%d %d)", p.x(), p.y());
    std::printf("\n");
  }
  qnIter<qnGCellPattern> gcells(top->getGCellPatterns());
  while (const qnGCellPattern* g = gcells.getNext())
    std::printf("  gcell pattern %s start %d spacing %u count %u\n", g->isHorizontal() ? "X" : "Y", g->getStartCoord(),
                g->getSpacing(), g->getCount());
  // Gathered in a map first so that the properties print in name order, whatever order the design
  // yields them in.
  std::map<std::string, std::string> props;
  qnIter<qnProp> it(d->getProps());
  while (const qnProp* p = it.getNext()) {
    qnString name, value;
    p->getName(name);
    p->getValue(value);
    props[static_cast<const char*>(name)] = static_cast<const char*>(value);
  }
  std::printf("  design properties %zu\n", props.size());
  for (const auto& [name, value] : props) std::printf("    %s %s\n", name.c_str(), value.c_str());
  std::printf("  via variants %lu\n", count(d->getViaVariants(1)));
  qnIter<qnViaVariant> variants(d->getViaVariants(1));
  while (const qnViaVariant* v = variants.getNext()) {
    std::printf("    %s %s", static_cast<const char*>(v->getName()), static_cast<const char*>(v->getViaDefName()));
    // Only standard variants carry via parameters, and the cast to qnStdViaVariant is valid only
    // after this test; for other variants the line ends after the definition name.
    if (v->getType() == qncStdViaVariantType) {
      const qnViaParam& p = static_cast<const qnStdViaVariant*>(v)->getParams();
      std::printf(" %u x %u cuts", p.getCutRows(), p.getCutColumns());
    }
    std::printf("\n");
  }
  printPlacementSummary(d);
  printFloorplanObjects(top);
  printNets(top);
  std::printf("  rule groups %lu\n", count(d->getConstraintGroups()));
  qnIter<qnConstraintGroup> groups(d->getConstraintGroups());
  while (const qnConstraintGroup* g = groups.getNext())
    std::printf("    %s %lu constraints\n", static_cast<const char*>(g->getName()), count(g->getMembers()));
}

bool writeNets(const char* path, const qnDesign* d) {
  std::map<std::string, unsigned long> nets;
  qnIter<qnNet> it(d->getTopBlock()->getNets());
  while (const qnNet* n = it.getNext()) {
    qnString name;
    n->getName(qnNativeNS(), name);
    // Connections are instance terminals plus terminals of the block: a net that joins three
    // instance pins and one design pin is written with 4.
    nets[static_cast<const char*>(name)] = count(n->getInstTerms()) + count(n->getTerms());
  }
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  for (const auto& [name, connections] : nets) std::fprintf(out, "%s %lu\n", name.c_str(), connections);
  // Output is buffered, so a full disk may show only when the file is closed; the result of fclose
  // is therefore part of the success test.
  return std::fclose(out) == 0;
}

// --- -repeat ---------------------------------------------------------------------------------

bool readAll(const char* path, std::string& text) {
  // gzopen also reads files that are not compressed, passing the bytes through unchanged, so plain
  // and gzipped DEF files both work.
  gzFile in = gzopen(path, "rb");
  if (!in) return false;
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  // gzread returns 0 at the end of the file and a negative value on an error, and both end the
  // loop. Only the first means that the text is complete.
  const bool ok = got == 0;
  gzclose(in);
  return ok;
}

// The entries of a section body: whitespace-separated tokens from "-" to ";".
std::vector<std::vector<std::string>> entriesOf(const std::string& body) {
  // The body "- U1 INV ; - U2 BUF ;" yields two entries of four tokens each, with "-" and ";" kept
  // as tokens.
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> current;
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    std::size_t j = i;
    while (j < body.size() && !std::isspace(static_cast<unsigned char>(body[j]))) ++j;
    // No token left, only trailing white space. Tokens gathered without a closing ";" are dropped
    // here with current.
    if (j == i) break;
    current.emplace_back(body, i, j - i);
    // The semicolon ends an entry only as a token of its own. The clear after the move puts the
    // vector back into a known empty state before it is filled again.
    if (current.back() == ";") entries.push_back(std::move(current)), current.clear();
    i = j;
  }
  return entries;
}

// Puts an entry on one line, indented by two spaces, whatever line breaks it had in the input. Its
// closing newline is what writeRepeated counts on before the END line.
void writeEntry(FILE* out, const std::vector<std::string>& tokens) {
  std::fputs(" ", out);
  for (const std::string& t : tokens) std::fprintf(out, " %s", t.c_str());
  std::fputs("\n", out);
}

// The copy k of an entry (1: unchanged). Nets lose their PIN connections in
// later copies; wildcard connections keep their "*".
std::vector<std::string> copyOf(const std::vector<std::string>& e, unsigned k, bool net) {
  if (k == 1 || e.size() < 2) return e;
  const std::string prefix = "r" + std::to_string(k) + "/";
  std::vector<std::string> c;
  c.push_back(e[0]);
  // Only the entry's own name gets the prefix here: for k = 2, "- U1 INV" becomes "- r2/U1 INV".
  // The cell name must stay as it is, since all copies use the same cell.
  c.push_back(prefix + e[1]);
  std::size_t i = 2;
  if (net) {
    // Connections stand directly after the net name, so the loop stops at the first token that is
    // not "(" and leaves wiring points further on alone. For k = 2, "( U1 A ) ( PIN clk ) ( * VDD
    // )" becomes "( r2/U1 A ) ( * VDD )".
    while (i < e.size() && e[i] == "(" && i + 3 < e.size()) {
      std::size_t close = i;
      while (close < e.size() && e[close] != ")") ++close;
      if (e[i + 1] != "PIN") {
        c.push_back("(");
        c.push_back(e[i + 1] == "*" ? e[i + 1] : prefix + e[i + 1]);
        for (std::size_t j = i + 2; j <= close && j < e.size(); ++j) c.push_back(e[j]);
      }
      // If the closing parenthesis is missing, close equals the size and i ends one beyond it; the
      // loop condition and the copying loop below both cope with that.
      i = close + 1;
    }
  }
  for (; i < e.size(); ++i) c.push_back(e[i]);
  return c;
}

// Writes the file with both sections repeated; false when the input lacks
// one or cannot be read or written.
bool writeRepeated(const char* from, unsigned n, const char* to) {
  std::string text;
  if (!readAll(from, text)) return false;
  FILE* out = std::fopen(to, "w");
  if (!out) return false;
  // Start of the input not yet written. It moves forward section by section, so text outside the
  // two sections is copied byte for byte.
  std::size_t pos = 0;
  // The order matters: the search for NETS starts where COMPONENTS ended, so a file with the
  // sections the other way round is refused.
  for (const char* section : {"COMPONENTS", "NETS"}) {
    // The newline in front and the space behind keep the search from stopping at "SPECIALNETS 5 ;"
    // or "END NETS".
    const std::string start = std::string("\n") + section + " ";
    const std::string end = std::string("\nEND ") + section;
    const std::size_t head = text.find(start, pos);
    if (head == std::string::npos) {
      std::fclose(out);
      return false;
    }
    // The match begins with the newline before the section name, so the search for the end of the
    // header line starts one character later.
    const std::size_t headEnd = text.find('\n', head + 1);
    const std::size_t tail = text.find(end, headEnd);
    if (headEnd == std::string::npos || tail == std::string::npos) {
      std::fclose(out);
      return false;
    }
    // Writes up to and including that newline. The old header line is not copied, because its
    // count no longer holds.
    std::fwrite(text.data() + pos, 1, head + 1 - pos, out);
    const auto entries = entriesOf(text.substr(headEnd, tail - headEnd));
    // The count is taken from the entries found, not from the old header: 100 entries with n = 3
    // give "COMPONENTS 300 ;".
    std::fprintf(out, "%s %zu ;\n", section, entries.size() * n);
    const bool net = std::strcmp(section, "NETS") == 0;
    for (unsigned k = 1; k <= n; ++k)
      for (const auto& e : entries) writeEntry(out, copyOf(e, k, net));
    // Continues at the "E" of END. The newline before it is skipped because the header or the last
    // entry written has already ended its line.
    pos = tail + 1;
  }
  std::fwrite(text.data() + pos, 1, text.size() - pos, out);
  return std::fclose(out) == 0;
}

// Returns 2, so that a script can tell a wrong command line from a run that failed, which gives 1.
int usage() {
  std::fprintf(stderr,
               "usage: defInBench [-dm N] [-flat] [-nets FILE] [-repeat N FILE] [-lef FILE]... FILE.def...\n"
               "       defInBench -open LIB CELL [VIEW]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned dataModel = 5;
  int flat = 0;
  std::vector<const char*> lefs, defs;
  const char* netsFile = nullptr;
  const char* repeatFile = nullptr;
  unsigned repeat = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Acts as soon as it is met and ends the program, so arguments after the view have no effect.
    // With fewer than two names behind it, the option falls through to the usage message.
    if (a == "-open" && i + 2 < argc) {
      qnLib* lib = qnUtil::LibMgr::create(qnScalarName(qnNativeNS(), argv[i + 1]), "", qnUtil::LibMgrOptions());
      const char* view = i + 3 < argc ? argv[i + 3] : "layout";
      const qnDesign* d =
          qnDesign::open(lib, qnScalarName(qnNativeNS(), argv[i + 2]), qnScalarName(qnNativeNS(), view), 'r');
      if (!d) {
        std::fprintf(stderr, "defInBench: no design %s %s %s\n", argv[i + 1], argv[i + 2], view);
        return 1;
      }
      printSummary(d);
      return 0;
    }
    // Options that take values match only if the values are there. "-dm" as the last argument
    // therefore reaches the test for a leading "-" and prints the usage.
    if (a == "-dm" && i + 1 < argc) {
      dataModel = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "-flat") {
      flat = 1;
    } else if (a == "-lef" && i + 1 < argc) {
      lefs.push_back(argv[++i]);
    } else if (a == "-nets" && i + 1 < argc) {
      netsFile = argv[++i];
    } else if (a == "-repeat" && i + 2 < argc) {
      // The two increments consume N first and then FILE. Text that is not a number gives 0, which
      // is refused after the loop.
      repeat = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
      repeatFile = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      // Stores the pointer from argv, which lives as long as the program; the string a is gone
      // after each pass.
      defs.push_back(argv[i]);
    }
  }
  if (defs.empty() || (repeatFile && repeat == 0)) return usage();

  qnUtil::MsgAdapter adapter;
  const qnScalarName libName(qnNativeNS(), "benchLib");
  try {
    // Without -lef the step is skipped, and the DEF import works with what benchLib already holds.
    if (!lefs.empty()) {
      LefInOptions lefOptions;
      lefOptions.libName = libName;
      lefOptions.dataModel = dataModel;
      for (const char* f : lefs) lefOptions.inputFiles.append(f);
      LefIn lefIn(adapter);
      const Clock::time_point start = Clock::now();
      lefIn.run(&lefOptions);
      std::printf("LEF import: %.3f s\n", since(start));
    }
    if (repeatFile) {
      const Clock::time_point start = Clock::now();
      // Only the first DEF file is repeated, and the list is then replaced by the written file, so
      // further DEF files on the command line are not read. The writing is timed here, ahead of
      // the import.
      if (!writeRepeated(defs[0], repeat, repeatFile)) {
        std::fprintf(stderr, "defInBench: cannot repeat %s into %s\n", defs[0], repeatFile);
        return 1;
      }
      std::printf("wrote %s (%u copies): %.3f s\n", repeatFile, repeat, since(start));
      defs.assign(1, repeatFile);
    }
    DefInOptions options;
    options.libName = libName;
    options.dataModel = dataModel;
    options.buildModHier = flat ? 0 : 1;
    for (const char* f : defs) options.inputFiles.append(f);
    // Lives on after the run because its counters, times and cell names are all read below.
    TimingDefIn defIn(adapter);
    const Clock::time_point start = Clock::now();
    defIn.run(&options);
    const double total = since(start);
    std::printf("DEF import: %.3f s\n", total);
    double steps = 0;
    for (int s = 0; s < cNumSections; ++s) {
      std::printf("  %-28s %8.3f s\n", kSectionNames[s], defIn.times[s]);
      steps += defIn.times[s];
    }
    // The names are timed inside the run, apart from the steps.
    std::printf("  %-28s %8.3f s\n", "reader", total - steps - defIn.nameSeconds);
    std::printf("getSimpleName: %.3f s for %llu names\n", defIn.nameSeconds, defIn.names);
    // Read before the designs are opened again, so the summaries do not add to the figure.
    std::printf("peak memory: %.1f MB\n", peakMB());
    std::printf("path elements not stored: RECT %lu, VIRTUAL %lu, + VIA %lu, MASK %lu\n", defIn.pathRects,
                defIn.virtualPoints, defIn.plusVias, defIn.masks);
    std::printf("VIAS: turned vias %lu, custom via definitions made %lu, verified %lu; styles entered %lu\n",
                defIn.turnedVias, defIn.customMade, defIn.customVerified, defIn.styles);
    std::printf("GROUPS: members %lu, with wildcards %lu (matched exactly, so reported missing)\n",
                defIn.groupMembers, defIn.wildcardMembers);
    // Without a generated via the loop never ran and there is nothing to report. Otherwise the
    // total becomes nanoseconds a call: 0.25 s over 1000000 calls prints as 250.0 ns.
    if (!defIn.genViaName.isEmpty())
      std::printf("getGenVia(name, params): %.1f ns a call over %d calls of %s (%lu found)\n",
                  defIn.genViaSeconds * 1e9 / TimingDefIn::cGenViaCalls, TimingDefIn::cGenViaCalls,
                  static_cast<const char*>(defIn.genViaName), defIn.genViaFound);
    for (const qnScalarName& cell : defIn.cells) {
      qnLib* lib = qnUtil::LibMgr::create(libName, "", qnUtil::LibMgrOptions());
      const qnDesign* d = qnDesign::open(lib, cell, options.viewName, 'r');
      // A design that cannot be opened is passed over, and the remaining ones are still
      // summarised.
      if (!d) continue;
      printSummary(d);
      if (netsFile && !writeNets(netsFile, d)) {
        std::fprintf(stderr, "defInBench: cannot write %s\n", netsFile);
        return 1;
      }
    }
  } catch (const qnException& e) {
    // Reports through the same adapter as the imports. Only qnException is handled here; the exit
    // status 1 tells the caller that the run did not finish.
    adapter.error(e);
    return 1;
  }
  return 0;
}
