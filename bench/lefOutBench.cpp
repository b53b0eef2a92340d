// Times the LEF export: builds a library "benchLib" in the current directory
// through the platform (a technology of generated layers with same-net
// rules, property definitions and sites), then times LefOut::run writing
// it (the best of three runs), and prints the size of the text, the
// processor time (and the time passed) and the rate. It does so for n and
// for ten times n units, and prints how far the second time is from ten
// times the first.
//
//   lefOutBench [n [file]]    n units (default 20000), file "bench.lef"
//   lefOutBench -vias [n [file]]
//                             the VIA, VIARULE and NONDEFAULTRULE sections
//                             of n vias (default 1000) instead, in 5.6
//   lefOutBench -layers [n [file]]
//                             n routing layers (default 1000) carrying every
//                             rule the layer writers write, in 5.6 and 5.8
//   lefOutBench -cuts [n [file]]
//                             n routing and n cut layers, alternating,
//                             carrying every cut, array, minimum-cut,
//                             antenna, density, minimum-step and enclosure
//                             rule, in 5.6 and 5.8
//   lefOutBench -cells [n [file]]
//                             n macros (default 1000) of 10 pins, each pin
//                             two ports of 4 rectangles, and 4 obstruction
//                             rectangles, in 5.6
//   lefOutBench -import [-version v] [-nocells] out.lef in.lef...
//                             imports the files (data model 5) into a new
//                             "benchLib" instead, then times the export of
//                             it to out.lef in version v (default 5.6),
//                             without MACROs with -nocells
//
// A unit is one routing and one cut layer with their SAMENET rules and two
// properties, and five sites (every fifth an array site). A routing layer of
// -layers has widths, pitches, offsets, area, diagonal rules, electrical
// values, the end-of-line, notch, same-net and influence rules, one of the
// four minimum-spacing tables, an influence table and the LEF58 width and
// span-length tables. Messages of the
// import and the export go to standard output; an error in either makes the
// exit status non-zero.

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qnDesign.h"
#include "qnLefIn.h"
#include "qnLefOut.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

// The steady clock does not jump when the system time is set, so the difference of two readings is
// a true elapsed time, here in fractional seconds.
double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The process's processor time: on a shared machine it tells the work apart
// from the waiting.
double cpuSeconds() {
  // This clock adds up the processor time of all threads of the process, so a figure means
  // something only as the difference of two calls, as both callers take it.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Library, cell, view, net and terminal names go through here, so they are all read in the same
// native name space.
qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

// The constraint create calls take no group, so this membership is what puts a rule among the
// foundry rules, the default rules or a named rule. A constraint made without it would belong to
// none of them.
void member(qnConstraintGroup* g, qnConstraint* c) { qnConstraintGroupMem::create(g, c); }

// Lets callers write parameters as a brace list. The order is kept, and an empty list gives an
// empty array, which is what a rule without parameters passes.
qnConstraintParamArray params(std::initializer_list<qnConstraintParam*> list) {
  qnConstraintParamArray out;
  for (qnConstraintParam* p : list) out.append(p);
  return out;
}

// Nothing open, and no "benchLib".
void removeBenchLib() {
  // Each generator starts here, because one process builds a library for n units and then another
  // for ten times n under the same name. What the earlier build left open is dropped first, and
  // only then is the directory removed under it.
  qnIter<qnTech> open(qnTech::getOpenTechs());
  while (qnTech* t = open.getNext()) t->purge();
  qnIter<qnLib> libs(qnLib::getOpenLibs());
  while (qnLib* l = libs.getNext()) l->close();
  // Removes the directory with whatever it holds, relative to the current directory. A missing
  // directory is no error for remove_all, so the first build passes through here too.
  std::filesystem::remove_all("benchLib");
}

// The LEF default routing rules, which the layer writers read.
qnConstraintGroup* defaultRules(qnTech* tech) {
  // The definition is looked up by name without a technology, so one made for an earlier build in
  // this process may still be there. Creating it only when the lookup gives null avoids a second
  // definition of the same name.
  qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFDefaultRouteSpec");
  if (!def) def = qnConstraintGroupDef::create("LEFDefaultRouteSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
  return qnConstraintGroup::create(tech, def, "LEFDefaultRouteSpec", false);
}

// The technology of n units in a fresh library.
qnTech* generate(unsigned n) {
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  // The integer lengths below are in database units, 2000 to the user unit: a site width of 380 is
  // 0.19 and a spacing of 140 is 0.07.
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 2000);
  defaultRules(tech);
  // The two values hang below this hierarchical property and not on the technology itself, so a
  // reader has to go through "LEF Legacy" to reach them.
  qnHierProp* legacy = qnHierProp::create(tech, "LEF Legacy");
  qnIntProp::create(legacy, "TIME_UNIT", 100);
  qnDoubleProp::create(legacy, "ANTENNAINPUTGATEAREA", 0.5);
  qnConstraintGroup* foundry = tech->getFoundryRules();
  // The definitions are the same for each layer, so they are fetched once, outside the loop.
  const auto* sameNetSpacing = qnLayerConstraintDef::get(qncMinSameNetSpacing);
  const auto* spacing = qnLayerConstraintDef::get(qncMinSpacing);
  const auto* clearance = qnLayerPairConstraintDef::get(qncMinSameNetClearance);
  const auto* stacking = qnLayerPairConstraintDef::get(qncViaStackingAllowed);
  const auto* viaClearance = qnLayerPairConstraintDef::get(qncMinViaClearance);
  const auto* sameNet = qnConstraintParamDef::get(qncSameNet);
  const auto* stack = qnConstraintParamDef::get(qncStack);
  // Large enough for the longest name built in it: "site", ten digits, an underscore, one digit
  // and the closing null take 17 characters.
  char name[32];
  for (unsigned i = 0; i < n; ++i) {
    // Routing layers get the odd numbers and cut layers the even ones, so that each cut lies
    // between two metals: unit 0 has layers 1 and 2, unit 1 has 3 and 4. The same number also
    // serves as the mask number.
    const unsigned metal = 2 * i + 1;
    const unsigned cut = 2 * i + 2;
    std::snprintf(name, sizeof name, "metal%u", i);
    qnPhysicalLayer* m = qnPhysicalLayer::create(tech, name, metal, qncMetalMaterial, metal);
    m->setPrefRoutingDir(i % 2 ? qncVerticalPrefRoutingDir : qncHorizontalPrefRoutingDir);
    // LEF states one manufacturing grid for the whole technology, so one layer carrying it is
    // enough; 10 database units are 0.005 user units.
    if (i == 0) m->setManufacturingGrid(10);
    std::snprintf(name, sizeof name, "via%u", i);
    qnPhysicalLayer* v = qnPhysicalLayer::create(tech, name, cut, qncCutMaterial, cut);
    qnIntProp::create(m, "weight", static_cast<int>(i));
    qnStringProp::create(v, "kind", "cut");
    // The value cycles through 140 to 146, while the plain spacing below it grows with i and so
    // differs on each layer: 1234567 is 617.2835 in user units.
    member(foundry, qnLayerConstraint::create(metal, sameNetSpacing, qnIntValue::create(tech, 140 + i % 7)));
    member(foundry, qnLayerConstraint::create(
                        metal, spacing, qnIntValue::create(tech, 1234567 + i), true,
                        params({qnConstraintParam::create(sameNet, qnIntValue::create(tech, 1))})));
    // The first cut layer has no cut below it: for i = 0 the number would be 0, which no layer
    // has. For i = 1 the pair is layers 2 and 4.
    if (i > 0) {
      const unsigned below = cut - 2;
      member(foundry, qnLayerPairConstraint::create(below, cut, clearance, qnIntValue::create(tech, 300)));
      member(foundry, qnLayerPairConstraint::create(below, cut, stacking, qnBooleanValue::create(tech, true)));
      // The layers are given in the opposite order to the two pair rules above, upper cut first,
      // and two parameters narrow the rule to stacked vias of the same net.
      member(foundry, qnLayerPairConstraint::create(
                          cut, below, viaClearance, qnIntValue::create(tech, 250), true,
                          params({qnConstraintParam::create(sameNet, qnIntValue::create(tech, 1)),
                                  qnConstraintParam::create(stack, qnBooleanValue::create(tech, true))})));
    }
    // Sites 0 and 2 are core sites, 1 and 3 pad sites, with widths 380 to 383. The fifth is built
    // from the first, so the order of this loop matters.
    for (unsigned s = 0; s < 5; ++s) {
      std::snprintf(name, sizeof name, "site%u_%u", i, s);
      if (s < 4) {
        qnScalarSiteDef::create(tech, name, s % 2 ? qncPadSiteDefType : qncCoreSiteDefType, 380 + s, 2800, s == 1,
                                true, s == 3);
        continue;
      }
      // The array site refers by name to site 0 of the same unit, once at the origin and once
      // mirrored at (380, 2800), which is that site's own width and height. Changing the size of
      // site 0 means changing this offset too.
      qnSitePattern pattern;
      char core[32];
      std::snprintf(core, sizeof core, "site%u_0", i);
      pattern.append(qnSiteRef(core));
      pattern.append(qnSiteRef(core, qnTransform(380, 2800, qncMX)));
      qnArraySiteDef::create(tech, name, qncCoreSiteDefType, pattern, false, true, false);
    }
  }
  return tech;
}

// Makes a single-layer constraint and puts it into the group in one step. Without further
// arguments the rule is hard and has no parameters.
qnLayerConstraint* rule(qnConstraintGroup* g, unsigned layer, qnLayerConstraintTypeEnum type, qnValue* value,
                        std::initializer_list<qnConstraintParam*> list = {}, bool hard = true) {
  qnLayerConstraint* c = qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type), value, hard, params(list));
  member(g, c);
  return c;
}

// Builds a table from its headers and a flat list of cells given row by row. The list must hold
// rows times columns values, since a longer one would run past the last row. Both axes get the
// same interpolation.
qnInt2DTbl table2(std::initializer_list<int> rows, std::initializer_list<int> cols, std::initializer_list<int> cells,
                  int defaultValue, qnInterpolateTypeEnum interp) {
  qnInt2DTbl t(static_cast<qnUInt4>(rows.size()), static_cast<qnUInt4>(cols.size()), "width", "length",
               defaultValue, interp, interp);
  unsigned i = 0;
  for (int r : rows) t.setRowHeader(i++, r);
  unsigned j = 0;
  for (int c : cols) t.setColHeader(j++, c);
  unsigned k = 0;
  for (int v : cells) {
    // The quotient is the row and the remainder the column: with three columns, cell 3 goes to row
    // 1, column 0 and cell 4 to row 1, column 1.
    t.setValue(k / static_cast<unsigned>(cols.size()), k % static_cast<unsigned>(cols.size()), v);
    ++k;
  }
  return t;
}

// Each bound becomes a range open at the top, so the ranges overlap: {140, 280, 420} gives "at
// least 140", "at least 280" and "at least 420", not three separate intervals.
qnIntRangeArray atLeast(std::initializer_list<int> bounds) {
  qnIntRangeArray ranges;
  for (int b : bounds) ranges.append(qnIntRange(qncGreaterThanEqualRangeType, b, 0));
  return ranges;
}

// The technology of n routing layers with every rule of the layer writers.
qnTech* generateLayers(unsigned n) {
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 2000);
  // The layers get rules in two groups, and a rule such as the minimum width stands in both with
  // different values: on layer 1 it is 140 in the default rules and 130 in the foundry rules. The
  // group passed to each call therefore matters.
  qnConstraintGroup* defaults = defaultRules(tech);
  qnConstraintGroup* foundry = tech->getFoundryRules();
  const auto intValue = [&](int v) { return qnIntValue::create(tech, v); };
  // Parameters hold a value object, not a bare number, so each call creates a new one in the
  // technology. Enumerators such as the spacing direction pass through here as integers.
  const auto param = [&](qnConstraintParamTypeEnum type, int v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), intValue(v));
  };
  const auto boolParam = [&](qnConstraintParamTypeEnum type, bool v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnBooleanValue::create(tech, v));
  };
  char name[32];
  for (unsigned i = 0; i < n; ++i) {
    const unsigned l = i + 1;
    std::snprintf(name, sizeof name, "metal%u", i);
    qnPhysicalLayer* m = qnPhysicalLayer::create(tech, name, l, qncMetalMaterial, l);
    m->setPrefRoutingDir(i % 2 ? qncVerticalPrefRoutingDir : qncHorizontalPrefRoutingDir);
    // The width cycles through 140 to 152, and the wire extension is derived from it in whole
    // numbers: a width of 141 gives 141 / 2 + 10 = 80.
    const int w = 140 + static_cast<int>(i % 13);
    rule(defaults, l, qncMinWidth, intValue(w));
    // A second minimum width, told apart from the first by its direction parameter. The direction
    // is across the preferred one: even i prefers horizontal and gets the vertical direction, odd
    // i the reverse.
    rule(defaults, l, qncMinWidth, intValue(w + 40),
         {param(qncDirection, i % 2 ? qncHorizontalSpacingDirectionType : qncVerticalSpacingDirectionType)});
    rule(defaults, l, qncMinWireExtension, intValue(w / 2 + 10));
    // The two pitches grow with i without wrapping, so they differ from layer to layer, and the
    // horizontal one stays 10 above the vertical one.
    rule(defaults, l, qncVerticalTrackPitch, intValue(280 + static_cast<int>(i)));
    rule(defaults, l, qncHorizontalTrackPitch, intValue(290 + static_cast<int>(i)));
    rule(defaults, l, qncDiag45TrackPitch, intValue(400));
    rule(defaults, l, qncDiag135TrackPitch, intValue(410));
    rule(defaults, l, qncVerticalTrackOffset, intValue(140));
    rule(defaults, l, qncHorizontalTrackOffset, intValue(145));
    rule(defaults, l, qncMinDiagWidth, intValue(160));
    rule(foundry, l, qncMinWidth, intValue(w - 10));
    rule(foundry, l, qncMinArea, intValue(80000 + static_cast<int>(i)));
    rule(foundry, l, qncMaxWidth, intValue(24000));
    rule(foundry, l, qncMinDiagSpacing, intValue(180));
    rule(foundry, l, qncMinDiagEdgeLength, intValue(200));
    rule(foundry, l, qncMinFillActiveSpacing, intValue(600));
    rule(foundry, l, qncMinProtrusionWidth, intValue(200), {param(qncLength, 1000), param(qncWidth, 400)});
    // Each layer gets one form of spacing table, in a cycle of four, so at least four layers are
    // needed for each form to be written. The rules after the switch are the same on each layer.
    switch (i % 4) {
      case 0:
        // The headers 601, 1001 and 3001 lie one unit above round numbers because a size snaps
        // down to the header it has reached. A width of 600 stays in the first row and 601 enters
        // the second; width 700 with length 1500 gives row 1, column 1, which is 250.
        rule(foundry, l, qncMinSpacing,
             qnInt2DTblValue::create(tech, table2({0, 601, 3001}, {0, 1001, 3001},
                                                  {140, 150, 160, 200, 250, 300, 400, 450, 500}, 140,
                                                  qncSnapDownInterpolateType)));
        rule(foundry, l, qncMinProximitySpacing,
             qnInt2DTblValue::create(tech, table2({0, 2001}, {1001, 2001}, {200, 400, 300, 600}, 0,
                                                  qncSnapDownInterpolateType)));
        break;
      case 1:
        // With exclusive snapping a size equal to a header still belongs to the entry before it,
        // so 600 divides the widths where 601 does in the other tables. For the same reason the
        // first column is -1: a length of 0 lies above it.
        rule(foundry, l, qncMinSpacing,
             qnInt2DTblValue::create(tech, table2({0, 600}, {-1, 1000}, {200, 400, 400, 600}, 200,
                                                  qncSnapDownExclusiveInterpolateType)),
             {param(qncSpacingTableKind, 2)});
        break;
      case 2:
        // The same kind of value as in the two cases before; the table-kind parameter, 1 here and
        // 2 above, is what tells the forms apart, and the first form has none.
        rule(foundry, l, qncMinSpacing,
             qnInt2DTblValue::create(tech, table2({0, 601}, {0, 601}, {200, 400, 400, 600}, 200,
                                                  qncSnapDownInterpolateType)),
             {param(qncSpacingTableKind, 1)});
        break;
      default: {
        // The one-dimensional form depends on the width alone. The table starts empty and is
        // filled in ascending order of width.
        qnInt1DTbl t(0, "width", 0, qncSnapDownInterpolateType);
        t.append(0, 200);
        t.append(600, 300);
        t.append(1000, 400);
        rule(foundry, l, qncMinSpacing, qnInt1DTblValue::create(tech, t));
      }
    }
    // These two rules share their type and the same-net parameter with each other, and their type
    // with the table above. The parameters are the only thing that distinguishes them, so neither
    // may lose its own.
    rule(foundry, l, qncMinSpacing, intValue(300), {param(qncSameNet, 1)});
    rule(foundry, l, qncMinSpacing, intValue(320), {param(qncSameNet, 1), boolParam(qncPGOnly, true)});
    rule(foundry, l, qncMinSameNetSpacing, intValue(280));
    // The value is the spacing itself; the conditions under which it applies, among them a count
    // of two parallel edges, are all in the parameters.
    rule(foundry, l, qncMinEndOfLineSpacing, intValue(180),
         {param(qncWidth, 160), param(qncDistance, 100), param(qncParallelEdgeSpace, 120),
          param(qncParallelEdgeWithin, 140), param(qncParallelEdgeCount, 2)});
    rule(foundry, l, qncMinNotchSpacing, intValue(200), {param(qncNotchLength, 400)});
    rule(foundry, l, qncMinEndOfNotchSpacing, intValue(200),
         {param(qncNotchLength, 400), param(qncEndOfNotchWidth, 100), param(qncNotchSpacing, 120)});
    // Rows are widths and columns lengths, as in the other two-dimensional tables: only the last
    // cell, width 6000 with length 2000, asks for 2000, and the other three for 1000.
    rule(foundry, l, qncMinInfluenceSpacing,
         qnInt2DTblValue::create(tech, table2({3000, 6000}, {1000, 2000}, {1000, 1000, 1000, 2000}, 0,
                                              qncSnapDownInterpolateType)),
         {param(qncWidth, 400)});
    // Two width tables on one layer: this one has the orthogonal parameter, the next one, with a
    // single bound, has none.
    rule(foundry, l, qncWidthTable, qnIntRangeArrayValue::create(tech, atLeast({140, 280, 420})),
         {boolParam(qncOrthogonal, true)});
    rule(foundry, l, qncWidthTable, qnIntRangeArrayValue::create(tech, atLeast({180})));
    rule(foundry, l, qncSpanLengthTable, qnIntRangeArrayValue::create(tech, atLeast({1000, 2000, 4000})),
         {param(qncOrthogonalLength, 600), param(qncExceptOtherSpan, 800)});
    // The electrical values are properties on the layer, not constraints, so they are not members
    // of either group. The first three are floating-point properties and the other four integers.
    qnFloatProp::create(m, "RESISTANCE", 0.075f);
    qnFloatProp::create(m, "CAPACITANCE", 0.000225f);
    qnFloatProp::create(m, "EDGECAPACITANCE", 0.5f);
    qnIntProp::create(m, "CAPMULTIPLIER", 2);
    qnIntProp::create(m, "HEIGHT", 3000);
    qnIntProp::create(m, "THICKNESS", 700);
    qnIntProp::create(m, "SHRINKAGE", 20);
  }
  return tech;
}

// The technology of n routing and n cut layers with the cut-layer spacing,
// array, minimum-cut, antenna, density, current-density, minimum-step and
// enclosure rules; the pair rules reach the neighbouring layers.
qnTech* generateCutLayers(unsigned n) {
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  // The scale here is 1000 units to the user unit, half that of the other generators: a spacing of
  // 150 is 0.15 here and would be 0.075 there.
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 1000);
  // This generator leaves the default group empty, because its rules go to the foundry group.
  defaultRules(tech);
  qnConstraintGroup* foundry = tech->getFoundryRules();
  const auto intValue = [&](int v) { return qnIntValue::create(tech, v); };
  const auto param = [&](qnConstraintParamTypeEnum type, int v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), intValue(v));
  };
  const auto realParam = [&](qnConstraintParamTypeEnum type, float v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnFltValue::create(tech, v));
  };
  // Turns key and value pairs into a one-dimensional table, appended in the order given, so the
  // pairs are listed with ascending keys. The key is labelled "width" whatever the rule uses it
  // for.
  const auto table = [&](std::initializer_list<std::pair<int, int>> items) {
    qnInt1DTbl t(0, "width", 0, qncSnapDownInterpolateType);
    for (const auto& [key, value] : items) t.append(key, value);
    return qnInt1DTblValue::create(tech, t);
  };
  // The counterpart of rule for two layers: hard, and in the foundry group. The order of the
  // layers is part of the rule, so (cut, metal) and (metal, cut) are not interchangeable.
  const auto pair = [&](unsigned l1, unsigned l2, qnLayerPairConstraintTypeEnum type, qnValue* value,
                        std::initializer_list<qnConstraintParam*> list = {}) {
    member(foundry, qnLayerPairConstraint::create(l1, l2, qnLayerPairConstraintDef::get(type), value, true,
                                                  params(list)));
  };
  // Each call makes new value objects, so no two rules share one. The diode table is the same for
  // the layer rules and the cumulative rules; only the gate ratio changes, from 200 to 500 and 20.
  const auto ratios = [&](float gate) {
    qnAntennaDiodeTbl diode(0, "diode");
    diode.append(0, 100);
    diode.append(500000, 1000);
    return qnAntennaRatioArrayValue::create(tech, qnAntennaRatioValue::create(tech, false, gate, diode));
  };
  char name[32];
  for (unsigned i = 0; i < n; ++i) {
    const unsigned m = 2 * i + 1;
    const unsigned c = m + 1;
    std::snprintf(name, sizeof name, "metal%u", i);
    qnPhysicalLayer* metal = qnPhysicalLayer::create(tech, name, m, qncMetalMaterial, m);
    metal->setPrefRoutingDir(i % 2 ? qncVerticalPrefRoutingDir : qncHorizontalPrefRoutingDir);
    std::snprintf(name, sizeof name, "via%u", i);
    qnPhysicalLayer* cut = qnPhysicalLayer::create(tech, name, c, qncCutMaterial, c);
    // The routing layer's own rules.
    rule(foundry, m, qncAntennaRatio, ratios(200), {realParam(qncAntennaAreaFactor, 1.5f),
                                                     realParam(qncAntennaGatePlusDiff, 2.5f)});
    // The minimum density is a table with one entry, 20 at a step of 5000, while the maximum is a
    // plain number; the two rules thus take different value types.
    qnIntFltTbl density(0, "step");
    density.append(5000, 20);
    rule(foundry, m, qncMinDensity, qnIntFltTblValue::create(tech, density));
    rule(foundry, m, qncMaxDensity, qnFltValue::create(tech, 80));
    qnIntFltTbl widths(0, "width");
    widths.append(100, 0.5f);
    widths.append(400, 0.4f);
    // Current densities are set on the layer itself and do not pass through a constraint group.
    // The average one depends on the width, 0.5 from 100 and 0.4 from 400, and the peak one is a
    // single number.
    metal->setAvgDCCurrentDensity(qnIntFltTblValue::create(tech, widths));
    metal->setPeakACCurrentDensity(qnFltValue::create(tech, 3.5f));
    rule(foundry, m, qncMinOutsideCornerStep, intValue(100));
    rule(foundry, m, qncMinInsideCornerStep, intValue(150), {param(qncLengthSum, 300)});
    rule(foundry, m, qncMinStep, intValue(120));
    // Here the constraint's value is a number of edges and the length is the parameter, the other
    // way round from the three step rules above, whose values are lengths.
    rule(foundry, m, qncMinStepMaxEdges, intValue(2), {param(qncMinStepLength, 50)});
    qnBoxArray boxes;
    boxes.append(qnBox(0, 0, 200, 300));
    rule(foundry, m, qncMinSize, qnBoxArrayValue::create(tech, boxes));
    // The required area depends on the width: 300000 square database units from width 0 and 500000
    // from width 200. At 1000 units to the user unit these are 0.3 and 0.5.
    rule(foundry, m, qncMinEnclosedArea, table({{0, 300000}, {200, 500000}}));
    // The cut layer's rules, its pairs with the routing layers around it and
    // the cut layer below.
    rule(foundry, c, qncMinSpacing, intValue(150));
    rule(foundry, c, qncMinCenterToCenterSpacing, intValue(200));
    rule(foundry, c, qncMinViaSpacing, intValue(120), {param(qncCutArea, 40000)});
    rule(foundry, c, qncMinAdjacentCutSpacing, intValue(200), {param(qncNumCuts, 3), param(qncDistance, 250)});
    rule(foundry, c, qncMinParallelViaSpacing, intValue(300));
    rule(foundry, c, qncMinOrthogonalViaSpacing, table({{150, 100}, {200, 120}}));
    rule(foundry, c, qncMinArrayCutSpacing, intValue(200));
    rule(foundry, c, qncMinArraySpacing, table({{2, 800}, {3, 1000}}));
    // The value is a number of cuts, not a length: one cut suffices up to a width of 500, and from
    // 501 on two are needed.
    rule(foundry, c, qncMinNumCut, table({{0, 1}, {501, 2}}));
    rule(foundry, c, qncMinProtrusionNumCut, intValue(2),
         {param(qncDistance, 400), param(qncLength, 1000), param(qncWidth, 500)});
    cut->setPeakACCurrentDensity(qnFltValue::create(tech, 2.5f));
    pair(c, m, qncMinClearance, intValue(90));
    // The routing layer above is named by its number before it exists, since it is created in the
    // next pass. In the last pass m + 2 is 2n + 1, the number given to "top" after the loop.
    pair(c, m + 2, qncMinViaClearance, intValue(250));
    // Cut layers are two numbers apart, so c - 2 is the cut below; the first cut layer has none.
    if (i > 0) {
      pair(c, c - 2, qncMinSameNetClearance, intValue(400));
      pair(c, c - 2, qncViaStackingAllowed, qnBooleanValue::create(tech, true));
      pair(c, c - 2, qncMinViaClearance, intValue(300));
    }
    // The overhang pairs are listed by width: (50, 10) from width 0 and (80, 80) from width 300.
    qnIntDualIntArrayTbl overhangs(0, "width");
    qnDualIntArray plain;
    plain.append(qnDualInt(50, 10));
    overhangs.append(0, plain);
    qnDualIntArray wide;
    wide.append(qnDualInt(80, 80));
    overhangs.append(300, wide);
    pair(m, c, qncMinDualExtension, qnIntDualIntArrayTblValue::create(tech, overhangs));
    // A second enclosure for the same two layers, which differs from the table by its extra-cut
    // distance. The third one pairs the cut with the metal above it, so each cut has enclosure
    // rules on both sides.
    pair(m, c, qncMinDualExtension, qnDualIntValue::create(tech, 90, 90), {param(qncExtraCutDistance, 200)});
    pair(m + 2, c, qncMinDualExtension, qnDualIntValue::create(tech, 50, 60), {param(qncLength, 700)});
  }
  // Closes the stack: for n = 3 the loop makes layers 1 to 6 and this makes layer 7, which the
  // last cut's pair rules refer to.
  qnPhysicalLayer::create(tech, "top", 2 * n + 1, qncMetalMaterial, 2 * n + 1)
      ->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  // The cumulative antenna rules name no layer, so they are simple constraints, made once for the
  // technology and not in the loop.
  member(foundry, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncCumulativeMetalAntenna), ratios(500)));
  member(foundry, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncCumulativeCutAntenna), ratios(20)));
  return tech;
}

// The via sections of n vias in a fresh library: 11 metals and 10 cuts; n
// custom vias of three shapes (on ten masters, one per layer pair), n
// standard via variants of ten generated vias, all listed in the width
// table of "LEFSpecialRouteSpec" (so each gets its VIARULE), and n / 10
// non-default rules naming a custom via and a variant each.
qnTech* generateVias(unsigned n) {
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 2000);
  constexpr unsigned pairs = 10;
  char name[32];
  // The layer pointers are kept because the via definitions below take layers as pointers, while
  // the constraints take layer numbers.
  qnPhysicalLayer* metals[pairs + 1];
  for (unsigned i = 0; i <= pairs; ++i) {
    std::snprintf(name, sizeof name, "metal%u", i + 1);
    metals[i] = qnPhysicalLayer::create(tech, name, 2 * i + 1, qncMetalMaterial, 2 * i + 1);
    metals[i]->setPrefRoutingDir(i % 2 ? qncVerticalPrefRoutingDir : qncHorizontalPrefRoutingDir);
    // The eleventh metal ends the stack and has no cut above it. Metals have numbers 1 to 21 and
    // cuts 2 to 20.
    if (i < pairs) {
      std::snprintf(name, sizeof name, "via%u", i + 1);
      qnPhysicalLayer::create(tech, name, 2 * i + 2, qncCutMaterial, 2 * i + 2);
    }
  }
  auto* defDef = qnConstraintGroupDef::find("LEFDefaultRouteSpec");
  if (!defDef)
    defDef = qnConstraintGroupDef::create("LEFDefaultRouteSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
  qnConstraintGroup* defaults = qnConstraintGroup::create(tech, defDef, "LEFDefaultRouteSpec", false);
  for (unsigned i = 0; i <= pairs; ++i) {
    member(defaults, qnLayerConstraint::create(2 * i + 1, qnLayerConstraintDef::get(qncMinWidth),
                                               qnIntValue::create(tech, 100)));
    member(defaults, qnLayerConstraint::create(2 * i + 1, qnLayerConstraintDef::get(qncMinSpacing),
                                               qnIntValue::create(tech, 120)));
  }
  qnStdViaDef* generated[pairs];
  // The array has to start out null, because the loop over the vias takes a null entry to mean
  // that the layer pair has no custom via yet.
  qnCustomViaDef* firstCustom[pairs] = {};
  for (unsigned p = 0; p < pairs; ++p) {
    std::snprintf(name, sizeof name, "master%u", p);
    // The master is an ordinary layout of one square on each of the pair's three layers: 1 to 3
    // for p = 0, 3 to 5 for p = 1. It is saved and closed before the custom vias refer to it by
    // library, cell and view name.
    qnDesign* d = qnDesign::open(lib, nm(name), nm("layout"), 'w');
    qnBlock* top = qnBlock::create(d);
    for (unsigned l = 2 * p + 1; l <= 2 * p + 3; ++l) qnRect::create(top, l, 0, qnBox(-100, -100, 100, 100));
    d->save();
    d->close();
    qnViaParam params;
    // The cut is the even layer between metals[p] and metals[p + 1]. The lower metal encloses it
    // by 40 in x only, and the upper one by 40 in y only.
    params.setCutLayer(2 * p + 2);
    params.setCutWidth(100);
    params.setCutHeight(100);
    params.setCutSpacing(qnVector(100, 100));
    params.setLayer1Enc(qnVector(40, 0));
    params.setLayer2Enc(qnVector(0, 40));
    std::snprintf(name, sizeof name, "gen%u", p);
    generated[p] = qnStdViaDef::create(tech, name, metals[p], metals[p + 1], params);
  }
  // The table: rows and columns of widths; cell (i, j) of the 4 x 4 lists a
  // share of the vias.
  qnViaTopology2DTbl table(5, 5, "width1", "width2");
  // The row headers are 0 to 800 in steps of 200 and the column headers 0 to 1200 in steps of 300.
  // That is five on each axis, while only the first four rows and columns receive vias; the last
  // header on each axis has no cells.
  for (unsigned i = 0; i < 5; ++i) {
    table.setRowHeader(i, int(i * 200));
    table.setColHeader(i, int(i * 300));
  }
  // A cell's vias are collected here first, because the table takes a finished array as the value
  // of a cell.
  qnViaTopologyArray cells[16];
  std::vector<qnViaTopology> variants;
  for (unsigned k = 0; k < n; ++k) {
    const unsigned p = k % pairs;
    std::snprintf(name, sizeof name, "master%u", p);
    char via[32];
    std::snprintf(via, sizeof via, "cvia%u", k);
    qnCustomViaDef* custom =
        qnCustomViaDef::create(tech, via, nm("benchLib"), nm(name), nm("layout"), metals[p], metals[p + 1]);
    custom->setResistancePerCut(2);
    if (!firstCustom[p]) firstCustom[p] = custom;
    // The parameters start as a copy of the generated via's, and only rows, columns and offset are
    // changed. For k = 7 that is 2 rows, 2 columns and an offset of 2. Pair and parameters repeat
    // after 30 vias, so beyond that only the name keeps variants apart.
    qnViaParam params = generated[p]->getParams();
    params.setCutRows(1 + k % 3);
    params.setCutColumns(1 + k % 2);
    params.setOriginOffset(qnVector(int(k % 5), 0));
    std::snprintf(via, sizeof via, "svia%u", k);
    const qnViaTopology variant(qnStdViaVariant::create(tech, via, generated[p], params));
    variants.push_back(variant);
    // Each variant is listed in two different cells, five apart and wrapping at 16: variant 14
    // goes to cells 14 and 3, which are row 3, column 2 and row 0, column 3.
    cells[k % 16].append(variant);
    cells[(k + 5) % 16].append(variant);
  }
  // Cells without vias are left unset. This happens for small n only: with one via just cells 0
  // and 5 are filled, and from 11 vias on all 16 are.
  for (unsigned c = 0; c < 16; ++c)
    if (cells[c].getNumElements()) table.setValue(c / 4, c % 4, qnViaTopologyArrayValue::create(tech, cells[c]));
  auto* specialDef = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
  if (!specialDef)
    specialDef = qnConstraintGroupDef::create("LEFSpecialRouteSpec", qnTypeSubset(),
                                              qnDBTypeSubset{qncTechDBType, qncDesignDBType}, 1);
  member(qnConstraintGroup::create(specialDef, tech, false, qncAndGroupOperator),
         qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                    qnViaTopology2DTblValue::create(tech, table)));
  // Fewer than ten vias give no rule at all, since the division drops the remainder. The local
  // variable hides the function rule, which is why the constraints in this loop are built in full
  // and added with member.
  for (unsigned r = 0; r < n / 10; ++r) {
    std::snprintf(name, sizeof name, "ndr%u", r);
    qnConstraintGroup* rule = qnConstraintGroup::create(tech, name);
    const unsigned p = r % pairs;
    qnLayerArray layers;
    // Only the two metals are listed, without the cut between them: layers 1 and 3 for p = 0.
    layers.append(2 * p + 1);
    layers.append(2 * p + 3);
    member(rule, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                            qnLayerArrayValue::create(tech, layers)));
    member(rule, qnLayerConstraint::create(2 * p + 1, qnLayerConstraintDef::get(qncMinWidth),
                                           qnIntValue::create(tech, 200)));
    member(rule, qnLayerConstraint::create(2 * p + 3, qnLayerConstraintDef::get(qncMinWidth),
                                           qnIntValue::create(tech, 200)));
    qnViaTopologyArray vias;
    // Both vias join the two metals of this rule. Variant r was made for pair r % 10, which is p,
    // and since r is below n, that pair has its first custom via as well.
    vias.append(qnViaTopology(firstCustom[p]));
    vias.append(variants[r]);
    member(rule, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                            qnViaTopologyArrayValue::create(tech, vias)));
  }
  return tech;
}

// Two metals and a cut, default rules, one site, and n macros in the
// "abstract" view: 10 pins of two ports of 4 rectangles each, and 4
// obstruction rectangles.
qnTech* generateCells(unsigned n) {
  removeBenchLib();
  qnLib* lib = qnLib::create(nm("benchLib"), "benchLib");
  qnTech* tech = qnTech::create(lib);
  tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 2000);
  qnConstraintGroup* rules = defaultRules(tech);
  const char* const names[] = {"metal1", "via1", "metal2"};
  for (unsigned i = 0; i < 3; ++i) {
    qnPhysicalLayer* l = qnPhysicalLayer::create(tech, names[i], i + 1, i == 1 ? qncCutMaterial : qncMetalMaterial, i + 1);
    l->setPrefRoutingDir(i == 2 ? qncVerticalPrefRoutingDir : qncHorizontalPrefRoutingDir);
    // The cut layer gets no minimum width; the two metals, layers 1 and 3, do.
    if (i != 1)
      member(rules, qnLayerConstraint::create(i + 1, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(tech, 140)));
  }
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 380, 2800, false, true, false);
  // One pattern of a single core site serves all macros. The outline below matches that site: 2800
  // is its height, and 7600 is 20 times its width of 380.
  qnSitePattern sites;
  sites.append(qnSiteRef("core"));
  char name[32];
  for (unsigned c = 0; c < n; ++c) {
    std::snprintf(name, sizeof name, "CELL%u", c);
    // Each macro is a design of its own, saved and closed before the next is opened, so the loop
    // holds one open at a time whatever n is.
    qnDesign* d = qnDesign::open(lib, nm(name), nm("abstract"), 'w');
    d->setCellType(qncCoreCellType);
    qnBlock* top = qnBlock::create(d);
    qnPointArray outline;
    for (const qnPoint& p : {qnPoint(0, 0), qnPoint(0, 2800), qnPoint(7600, 2800), qnPoint(7600, 0)}) outline.append(p);
    qnPRBoundary::create(top, outline);
    top->setSymmetry(qncXYSymmetry);
    top->setSitePattern(sites);
    for (int t = 0; t < 10; ++t) {
      std::snprintf(name, sizeof name, "P%d", t);
      qnScalarNet* net = qnScalarNet::create(top, nm(name));
      // Power and ground are marked on the net, whereas the direction belongs to the terminal: P0
      // to P3 are inputs and the rest outputs.
      if (t == 8) net->setSigType(qncPowerSigType);
      if (t == 9) net->setSigType(qncGroundSigType);
      qnScalarTerm* term = qnScalarTerm::create(net, nm(name), t < 4 ? qncInputTermType : qncOutputTermType);
      for (int port = 0; port < 2; ++port) {
        qnPin* pin = qnPin::create(term);
        for (int r = 0; r < 4; ++r) {
          // The four rectangles of a port touch and form a bar 280 wide, and the pins are 700
          // apart, so the last one ends at x = 6580, inside the outline. Port 0 is on layer 1 from
          // y = 0 to 1300, port 1 on layer 3 from 1400 to 2700.
          const int x = 700 * t + 70 * r;
          const int y = 1400 * port;
          qnRect::create(top, port ? 3 : 1, 0, qnBox(x, y, x + 70, y + 1300))->addToPin(pin);
        }
      }
    }
    // Four boxes 1800 wide with gaps of 100, alternating between layers 1 and 3; the last spans x
    // = 5700 to 7500.
    for (int b = 0; b < 4; ++b) {
      qnPointArray box;
      for (const qnPoint& p : {qnPoint(1900 * b, 100), qnPoint(1900 * b, 2700), qnPoint(1900 * b + 1800, 2700),
                               qnPoint(1900 * b + 1800, 100)})
        box.append(p);
      qnLayerBlockage::create(top, qncRoutingBlockageType, b % 2 ? 3 : 1, box);
    }
    d->save();
    d->close();
  }
  return tech;
}

// The best of three exports of what make(n) built, in the version; false
// when one failed.
bool exportBest(unsigned n, const char* what, qnTech* (*make)(unsigned), LefDefVersionEnum version, const char* file,
                double& time, double& megabytes) {
  // Building is outside the timing, and the returned technology is not needed: the writer finds
  // the library by the name in its options.
  make(n);
  double wall = 0;
  for (int round = 0; round < 3; ++round) {
    // Adapter, options and writer are new in each round, so a round does not start with messages
    // or state left by the one before.
    qnUtil::MsgAdapter adapter;
    LefOutOptions options;
    options.libName = nm("benchLib");
    options.outputFile = file;
    options.version = version;
    std::unique_ptr<LefOut> writer;
    // The choice relies on the version enumerators ascending with the version: 5.6 is written by
    // LefOut and 5.8 by LefOut57.
    if (version >= cLefDefVersion57)
      writer = std::make_unique<LefOut57>(adapter);
    else
      writer = std::make_unique<LefOut>(adapter);
    // The clocks start after the writer has been made, so only run is measured.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    int result = 0;
    // An exception and a non-zero result both end the benchmark with false. The caller must then
    // not use time and megabytes, which may be unset or come from an earlier round.
    try {
      result = writer->run(&options);
    } catch (const qnException& e) {
      std::printf("export failed: %s\n", static_cast<const char*>(e.getMsg()));
      return false;
    }
    const double cpu = cpuSeconds() - cpuStart;
    if (result) {
      std::printf("export incomplete\n");
      return false;
    }
    // The best round is chosen by processor time, and the elapsed time printed is that of the same
    // round, not the shortest one. The test for round 0 means the value the caller passed in is
    // not looked at.
    if (round == 0 || cpu < time) {
      time = cpu;
      wall = seconds(start);
    }
  }
  // The size is that of the file after the last round, in units of a million bytes. The file has
  // to be read from disk here because run returns only a status.
  megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::printf("%8u %s (%s): %9.2f MB in %7.3f s processor time (%7.3f s), %7.1f MB/s\n", n, what,
              LefDefVersion::names[version], megabytes, time, wall, megabytes / time);
  return true;
}

}  // namespace

// The files read into a new "benchLib", then one timed export of it.
int importAndExport(int argc, char** argv) {
  LefOutOptions out;
  out.libName = nm("benchLib");
  out.version = cLefDefVersion56;
  // argv[1] is "-import" itself, so options start at index 2 and the file names follow the last
  // option.
  int first = 2;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    if (std::strcmp(argv[first], "-nocells") == 0) {
      out.outputCells = 0;
    } else if (std::strcmp(argv[first], "-version") == 0 && first + 1 < argc) {
      try {
        // The increment steps onto the version text, and the loop's own increment then steps past
        // it. Text that is not accepted raises an exception, which ends the program before
        // anything has been removed.
        out.version = LefDefVersion(argv[++first]).version;
      } catch (const qnException& e) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(e.getMsg()));
        return 1;
      }
    } else {
      break;
    }
  }
  // Needs an output and at least one input after the options. A "-version" without its value also
  // ends up here, because it leaves the option loop as the last argument.
  if (first + 1 >= argc) {
    std::fprintf(stderr, "usage: lefOutBench -import [-version v] [-nocells] out.lef in.lef...\n");
    return 1;
  }
  out.outputFile = argv[first];
  // Comes after the argument checks, so a mistyped command line does not cost an existing
  // "benchLib".
  removeBenchLib();
  // Import and export share this adapter, so its error count covers both, and the exit status at
  // the end reflects errors of either.
  qnUtil::MsgAdapter adapter;
  LefInOptions in;
  in.libName = out.libName;
  for (int i = first + 1; i < argc; ++i) in.inputFiles.append(argv[i]);
  try {
    LefIn(adapter).run(&in);
  } catch (const qnException& e) {
    adapter.error(e);
    return 1;
  }
  // The import reports what it could not take and goes on: the run still
  // times the export, but ends non-zero.
  const unsigned importErrors = adapter.getErrorCount();
  if (importErrors) std::printf("import: %u errors\n", importErrors);
  std::unique_ptr<LefOut> writer;
  if (out.version >= cLefDefVersion57)
    writer = std::make_unique<LefOut57>(adapter);
  else
    writer = std::make_unique<LefOut>(adapter);
  // Unlike the generated benchmarks this is one run without repetition, so the figure includes
  // whatever a first run costs.
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  int result = 0;
  try {
    result = writer->run(&out);
  } catch (const qnException& e) {
    adapter.error(e);
    return 1;
  }
  const double cpu = cpuSeconds() - cpuStart;
  const double megabytes = static_cast<double>(std::filesystem::file_size(argv[first])) / 1e6;
  std::printf("LefOut::run: %.4f s processor time (%.4f s), %.3f MB, %.1f MB/s%s\n", cpu, seconds(start), megabytes,
              megabytes / cpu, result ? " (incomplete)" : "");
  // The conditional applies to the whole "or": an incomplete export, or any error counted since
  // the import began, gives 1.
  return result || adapter.getErrorCount() ? 1 : 0;
}

int main(int argc, char** argv) {
  // The import mode has its own arguments and takes no n, so it branches off before the rest of
  // the command line is interpreted.
  if (argc > 1 && std::strcmp(argv[1], "-import") == 0) return importAndExport(argc, argv);
  const bool cuts = argc > 1 && std::strcmp(argv[1], "-cuts") == 0;
  // "-cuts" also counts as layers: it shares the label, the default of 1000 and the run in both
  // versions, and differs only in its generator.
  const bool layers = cuts || (argc > 1 && std::strcmp(argv[1], "-layers") == 0);
  const bool vias = argc > 1 && std::strcmp(argv[1], "-vias") == 0;
  const bool cells = argc > 1 && std::strcmp(argv[1], "-cells") == 0;
  const int first = layers || vias || cells ? 2 : 1;
  // strtoul gives 0 for text that does not start with a number, so a misspelled option is taken as
  // n = 0 and leads to the usage message below.
  const unsigned n = argc > first ? static_cast<unsigned>(std::strtoul(argv[first], nullptr, 10))
                                  : (layers || vias || cells ? 1000 : 20000);
  const char* file = argc > first + 1 ? argv[first + 1] : "bench.lef";
  if (n == 0) {
    std::fprintf(stderr, "usage: lefOutBench [-layers | -cuts | -vias | -cells] [n [file]]\n");
    return 1;
  }
  const char* what = layers ? "layers" : vias ? "vias" : cells ? "macros" : "units";
  // The test for cuts must come before the one for layers, because layers is true for "-cuts" as
  // well.
  qnTech* (*make)(unsigned) = cuts     ? generateCutLayers
                              : layers ? generateLayers
                              : vias   ? generateVias
                              : cells  ? generateCells
                                       : generate;
  // Only the layer modes are repeated for 5.8; the others skip it.
  for (LefDefVersionEnum version : {cLefDefVersion56, cLefDefVersion58}) {
    if (!layers && version != cLefDefVersion56) continue;
    double t1 = 0, mb1 = 0, t10 = 0, mb10 = 0;
    // The larger run replaces both the library and the output file of the smaller one, so what
    // stays on disk is the last export. If the first run fails, the second is not started.
    if (!exportBest(n, what, make, version, file, t1, mb1) || !exportBest(10 * n, what, make, version, file, t10, mb10))
      return 1;
    // With 0.2 s for n and 2.2 s for ten times n this prints 11.00 and 1.10. A second figure near
    // 1 means that the time grows in proportion to n, and one above 1 that it grows faster.
    std::printf("ten times the %s: %.2f times the time (%.2f of ten times)\n", what, t10 / t1, t10 / (10 * t1));
  }
  return 0;
}
