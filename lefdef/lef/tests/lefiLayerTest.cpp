// The layer object: life cycle, single values with their absence conventions,
// point lists, properties, the debug print, and reuse from layer to layer.
#include "lefiLayer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefTestSupport.hpp"
#include "lefiGeometries.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using LayerTest = LefReaderTest;

using Allocations = lefAllocationCounter;

// Every construct a LAYER statement can give, with the texts the grammar passes.
void fillEverything(lefiLayer& layer, const char* name, const lefiGeometries& minSize, bool withPwlTables) {
  layer.setName(name);
  layer.setType("ROUTING");
  layer.setLayerType("POLYROUTING");
  layer.setPitchXY(0.2, 0.3);
  layer.setOffset(0.1);
  layer.setDiagPitch(0.5);
  layer.setMask(2);
  layer.setDirection("HORIZONTAL");
  layer.setCurrentDensity(1.5);
#define FILL_VALUE(Name, getter) layer.set##Name(7);
  LEFI_LAYER_FLAGGED_VALUES(FILL_VALUE)
#undef FILL_VALUE
  layer.setMaxwidth(10);
  layer.setMinwidth(0.1);
  layer.setProtrusion(0.3, 0.6, 1.2);
  layer.setResPerCut(2);
  layer.setDiagMinEdgeLength(0.4);
  layer.setMaxFloatingArea(100);
  layer.setDensityCheckWindow(50, 60);
  for (int i = 0; i < 3; ++i) {
    layer.setCurrentPoint(i, i + 1);
    layer.setCapacitancePoint(i, i + 2);
    layer.setResistancePoint(i, i + 3);
  }
  layer.addProp("LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.1 WITHIN 0.05 ;", 'S');
  layer.addNumProp("weight", 2.5, "2.5", 'R');
  layer.addProp("note", "a text", 'S');
  layer.setSpacingMin(0.1);
  layer.setSpacingRange(0.1, 0.2);
  layer.setSpacingRangeInfluence(0.3);
  layer.setSpacingMin(0.2);
  layer.setSpacingName("V2");
  layer.setSpacingLength(1);
  layer.setSpacingLengthRange(2, 3);
  layer.setSpacingMin(0.3);
  layer.setSpacingEol(0.1, 0.05);
  layer.addMinimumcut(2, 0.5);
  layer.addMinimumcutConnect("FROMABOVE");
  layer.addMinimumcutWithin(0.2);
  layer.addMinstep(0.05);
  layer.addMinstepType("INSIDECORNER");
  layer.addMinstepMaxedges(2);
  layer.addMinenclosedarea(0.3);
  layer.addMinenclosedareaWidth(0.1);
  layer.setMinSize(&minSize);
  layer.addEnclosure("ABOVE", 0.01, 0.02);
  layer.addEnclosureWidth(0.3);
  layer.addPreferEnclosure("BELOW", 0.03, 0.04);
  layer.setArraySpacingLongArray();
  layer.setArraySpacingWidth(0.2);
  layer.setArraySpacingCut(0.1);
  layer.addArraySpacingArray(2, 0.3);
  layer.addSpacingTable();
  for (double length : {0.0, 0.5, 1.0}) layer.addNumber(length);
  layer.addSpParallelLength();
  for (double width : {0.0, 0.2, 0.4}) {
    layer.addSpParallelWidth(width);
    for (int i = 0; i < 3; ++i) layer.addNumber(width + i);
    layer.addSpParallelWidthSpacing();
  }
  layer.setInfluence();
  layer.addSpInfluence(1, 2, 3);
  layer.addSpacingTable();
  layer.setSpTwoWidthsHasPRL(1);
  layer.addNumber(0.1);
  layer.addSpTwoWidths(0.2, 0.5);
  layer.setSpacingTableOrtho();
  layer.addSpacingTableOrthoWithin(0.1, 0.2);
  layer.setAntennaAreaRatio(100);
  layer.addAntennaModel(2);
  layer.setAntennaValue(lefiAntennaDiffAreaRatioE, 5);
  if (withPwlTables) {
    lefiAntennaPWL* table = lefiAntennaPWL::create();
    table->addAntennaPWL(0, 1);
    layer.setAntennaPWL(lefiAntennaCumDiffAreaRatioE, table);
  }
  layer.addAccurrentDensity("PEAK");
  for (double f : {1.0, 2.0}) layer.addNumber(f);
  layer.addAcFrequency();
  for (double e : {3.0, 4.0}) layer.addNumber(e);
  layer.addAcTableEntry();
  layer.addDccurrentDensity("AVERAGE");
  layer.setDcOneEntry(0.6);
}

// The MINSIZE pairs as the grammar collects them.
struct MinSize {
  lefiGeometries list;
  MinSize() {
    list.startList(0.1, 0.2);
    list.addToList(0.3, 0.4);
    list.addPolygon(0);
  }
};

std::string printed(const lefiLayer& layer) {
  FILE* f = std::tmpfile();
  layer.print(f);
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

// Every has-test of the layer (its own, its rule lists' and its tables').
std::vector<std::pair<const char*, std::function<int(const lefiLayer&)>>> hasTests() {
  return {
      {"hasType", &lefiLayer::hasType},
      {"hasLayerType", &lefiLayer::hasLayerType},
      // One kind of each at a time.
      {"hasPitch, hasXYPitch", [](const lefiLayer& l) { return l.hasPitch() + l.hasXYPitch(); }},
      {"hasOffset, hasXYOffset", [](const lefiLayer& l) { return l.hasOffset() + l.hasXYOffset(); }},
      {"hasDiagPitch, hasXYDiagPitch", [](const lefiLayer& l) { return l.hasDiagPitch() + l.hasXYDiagPitch(); }},
      {"hasMask", &lefiLayer::hasMask},
      {"hasDirection", &lefiLayer::hasDirection},
      {"hasCurrentDensityPoint", &lefiLayer::hasCurrentDensityPoint},
#define HAS_TEST(Name, getter) {"has" #Name, &lefiLayer::has##Name},
      LEFI_LAYER_FLAGGED_VALUES(HAS_TEST)
#undef HAS_TEST
          {"hasMaxwidth", &lefiLayer::hasMaxwidth},
      {"hasMinwidth", &lefiLayer::hasMinwidth},
      {"hasProtrusion", &lefiLayer::hasProtrusion},
      {"hasResistancePerCut", &lefiLayer::hasResistancePerCut},
      {"hasDiagMinEdgeLength", &lefiLayer::hasDiagMinEdgeLength},
      {"hasMaxFloatingArea", &lefiLayer::hasMaxFloatingArea},
      {"hasDensityCheckWindow", &lefiLayer::hasDensityCheckWindow},
      {"hasCurrentDensityArray", &lefiLayer::hasCurrentDensityArray},
      {"hasCapacitanceArray", &lefiLayer::hasCapacitanceArray},
      {"hasResistanceArray", &lefiLayer::hasResistanceArray},
      {"numProps", &lefiLayer::numProps},
      {"hasSpacingNumber", &lefiLayer::hasSpacingNumber},
      {"numSpacing", &lefiLayer::numSpacing},
      {"numMinimumcut", &lefiLayer::numMinimumcut},
      {"hasMinstep", &lefiLayer::hasMinstep},
      {"numMinstep", &lefiLayer::numMinstep},
      {"numMinenclosedarea", &lefiLayer::numMinenclosedarea},
      {"numMinSize", &lefiLayer::numMinSize},
      {"numEnclosure", &lefiLayer::numEnclosure},
      {"numPreferEnclosure", &lefiLayer::numPreferEnclosure},
      {"hasLongArray", &lefiLayer::hasLongArray},
      {"hasViaWidth", &lefiLayer::hasViaWidth},
      {"hasArraySpacing", &lefiLayer::hasArraySpacing},
      {"numArrayCuts", &lefiLayer::numArrayCuts},
      {"numSpacingTable", &lefiLayer::numSpacingTable},
      {"hasSpacingTableOrtho", &lefiLayer::hasSpacingTableOrtho},
      {"numAntennaModel", &lefiLayer::numAntennaModel},
      {"hasAccurrentDensity", &lefiLayer::hasAccurrentDensity},
      {"hasDccurrentDensity", &lefiLayer::hasDccurrentDensity},
      {"numAccurrentDensity", &lefiLayer::numAccurrentDensity},
      {"numDccurrentDensity", &lefiLayer::numDccurrentDensity},
      {"getNumber + 1", [](const lefiLayer& l) { return l.getNumber() + 1; }},
  };
}

TEST_F(LayerTest, SetNameEmptiesEverythingThePreviousLayerHeld) {
  lefiLayer layer;
  MinSize minSize;
  fillEverything(layer, "M1", minSize.list, true);
  layer.addNumber(9);  // a row the statement never handed over
  for (const auto& [name, test] : hasTests()) EXPECT_NE(test(layer), 0) << name;
  layer.setName("M2");
  EXPECT_STREQ(layer.name(), "M2");
  EXPECT_STREQ(layer.type(), "");
  for (const auto& [name, test] : hasTests()) EXPECT_EQ(test(layer), 0) << name;
  EXPECT_EQ(layer.maxwidth(), -1);
  EXPECT_EQ(layer.minwidth(), -1);
  EXPECT_EQ(layer.protrusionWidth1(), -1);
  EXPECT_EQ(layer.layerType(), nullptr);
  EXPECT_EQ(layer.orthogonal(), nullptr);
  EXPECT_EQ(layer.accurrent(0), nullptr);
  int count = -1;
  double* first = nullptr;
  double* second = nullptr;
  layer.resistanceArray(&count, &first, &second);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(errors, "");
}

TEST_F(LayerTest, PitchOffsetAndDiagPitchKinds) {
  struct Row {
    const char* name;
    std::function<void(lefiLayer&)> set;
    std::function<int(const lefiLayer&)> hasOne, hasTwo;
    std::function<double(const lefiLayer&)> one, x, y;
    double expectOne, expectX, expectY;
    int expectHasOne, expectHasTwo;
  };
  const std::vector<Row> rows = {
      {"PITCH 0.2", [](lefiLayer& l) { l.setPitch(0.2); }, &lefiLayer::hasPitch, &lefiLayer::hasXYPitch,
       &lefiLayer::pitch, &lefiLayer::pitchX, &lefiLayer::pitchY, 0.2, 0.2, -1, 1, 0},
      {"PITCH 0.2 0.3", [](lefiLayer& l) { l.setPitchXY(0.2, 0.3); }, &lefiLayer::hasPitch, &lefiLayer::hasXYPitch,
       &lefiLayer::pitch, &lefiLayer::pitchX, &lefiLayer::pitchY, 0.2, 0.2, 0.3, 0, 1},
      {"OFFSET 0.1", [](lefiLayer& l) { l.setOffset(0.1); }, &lefiLayer::hasOffset, &lefiLayer::hasXYOffset,
       &lefiLayer::offset, &lefiLayer::offsetX, &lefiLayer::offsetY, 0.1, 0.1, -1, 1, 0},
      {"OFFSET 0.1 0.4", [](lefiLayer& l) { l.setOffsetXY(0.1, 0.4); }, &lefiLayer::hasOffset, &lefiLayer::hasXYOffset,
       &lefiLayer::offset, &lefiLayer::offsetX, &lefiLayer::offsetY, 0.1, 0.1, 0.4, 0, 1},
      {"DIAGPITCH 0.5", [](lefiLayer& l) { l.setDiagPitch(0.5); }, &lefiLayer::hasDiagPitch, &lefiLayer::hasXYDiagPitch,
       &lefiLayer::diagPitch, &lefiLayer::diagPitchX, &lefiLayer::diagPitchY, 0.5, 0.5, -1, 1, 0},
      {"DIAGPITCH 0.5 0.6", [](lefiLayer& l) { l.setDiagPitchXY(0.5, 0.6); }, &lefiLayer::hasDiagPitch,
       &lefiLayer::hasXYDiagPitch, &lefiLayer::diagPitch, &lefiLayer::diagPitchX, &lefiLayer::diagPitchY, 0.5, 0.5, 0.6,
       0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    lefiLayer layer;
    EXPECT_EQ(row.hasOne(layer) + row.hasTwo(layer), 0);
    row.set(layer);
    EXPECT_EQ(row.hasOne(layer), row.expectHasOne);
    EXPECT_EQ(row.hasTwo(layer), row.expectHasTwo);
    EXPECT_EQ(row.one(layer), row.expectOne);
    EXPECT_EQ(row.x(layer), row.expectX);
    EXPECT_EQ(row.y(layer), row.expectY);
  }
}

TEST_F(LayerTest, ValuesWithoutFlagShowAbsenceByTheirValue) {
  struct Row {
    const char* name;
    std::function<void(lefiLayer&, double)> set;
    std::function<int(const lefiLayer&)> has;
    double absent, present;
  };
  const std::vector<Row> rows = {
      {"MAXWIDTH", &lefiLayer::setMaxwidth, &lefiLayer::hasMaxwidth, -1, 5},
      {"MINWIDTH", &lefiLayer::setMinwidth, &lefiLayer::hasMinwidth, -1, 0},
      {"PROTRUSIONWIDTH", [](lefiLayer& l, double v) { l.setProtrusion(v, 1, 2); }, &lefiLayer::hasProtrusion, -1, 0.3},
      {"cut RESISTANCE", &lefiLayer::setResPerCut, &lefiLayer::hasResistancePerCut, 0, 2},
      {"DIAGMINEDGELENGTH", &lefiLayer::setDiagMinEdgeLength, &lefiLayer::hasDiagMinEdgeLength, 0, 0.1},
      {"maximum floating area", &lefiLayer::setMaxFloatingArea, &lefiLayer::hasMaxFloatingArea, 0, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    lefiLayer layer;
    EXPECT_EQ(row.has(layer), 0);
    row.set(layer, row.present);
    EXPECT_EQ(row.has(layer), 1);
    row.set(layer, row.absent);
    EXPECT_EQ(row.has(layer), 0);
  }
  lefiLayer layer;
  layer.setWidth(0);  // a flagged value is present whatever it is
  EXPECT_EQ(layer.hasWidth(), 1);
  EXPECT_EQ(layer.width(), 0);
  const char* direction = "DIAG45";
  layer.setDirection(direction);
  EXPECT_EQ(layer.direction(), direction);  // the grammar's own text, kept
  layer.setCurrentDensity(3);
  EXPECT_EQ(layer.hasCurrentDensityPoint(), 1);
  EXPECT_EQ(layer.currentDensityPoint(), 3);
}

TEST_F(LayerTest, NameAndTypeBuffersGrowToExactSizeAndAreReused) {
  lefiLayer layer;
  Allocations::install();
  layer.setName("METAL_LAYER_NAME_20");  // 19 characters
  layer.setName("M2");
  ASSERT_EQ(Allocations::sizes, std::vector<int>({20}));
  Allocations::reset();
  layer.setName(std::string(20, 'n').c_str());
  layer.setType("ROUTING");
  layer.setLayerType("POLYROUTING");
  layer.setLayerType("MIMCAP");
  EXPECT_EQ(Allocations::sizes, std::vector<int>({21, 12}));
  EXPECT_STREQ(layer.layerType(), "MIMCAP");
}

TEST_F(LayerTest, NamesFollowTheReadsCaseRules) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetShiftCase();
  lefrSetCaseSensitivity(0);
  lefiLayer layer;
  layer.setName("metal1");
  layer.setType("routing");
  layer.setLayerType("mimcap");  // as given
  layer.addProp("lowName", "lowValue", 'S');
  EXPECT_STREQ(layer.name(), "METAL1");
  EXPECT_STREQ(layer.type(), "ROUTING");
  EXPECT_STREQ(layer.layerType(), "mimcap");
  EXPECT_STREQ(layer.propName(0), "lowName");
  EXPECT_STREQ(layer.propValue(0), "lowValue");
}

TEST_F(LayerTest, PointListsKeepPairsInOrder) {
  lefiLayer layer;
  for (int i = 0; i < 5; ++i) {
    layer.setCurrentPoint(i, 10 * i);
    layer.setCapacitancePoint(-i, i);
  }
  layer.setResistancePoint(1, 2);
  int count = 0;
  double* first = nullptr;
  double* second = nullptr;
  layer.currentDensityArray(&count, &first, &second);
  ASSERT_EQ(count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(first[i], i);
    EXPECT_EQ(second[i], 10 * i);
  }
  layer.capacitanceArray(&count, &first, &second);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(first[4], -4);
  EXPECT_EQ(second[4], 4);
  layer.resistanceArray(&count, &first, &second);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(second[0], 2);
}

TEST_F(LayerTest, PropertiesAndTheirIndexMessage) {
  lefiLayer layer;
  layer.addProp("text", "value", 'S');
  layer.addNumProp("zero", 0, "0", 'I');
  layer.addNumProp("real", 1.5, "1.5", 'R');
  ASSERT_EQ(layer.numProps(), 3);
  EXPECT_STREQ(layer.propName(2), "real");
  EXPECT_STREQ(layer.propValue(2), "1.5");
  EXPECT_EQ(layer.propNumber(2), 1.5);
  EXPECT_EQ(layer.propType(2), 'R');
  EXPECT_EQ(layer.propIsNumber(2), 1);
  EXPECT_EQ(layer.propIsString(2), 0);
  EXPECT_EQ(layer.propIsNumber(1), 0);  // a number of 0 reads as a string
  EXPECT_EQ(layer.propIsString(1), 1);
  EXPECT_EQ(layer.propIsString(0), 1);
  EXPECT_EQ(errors, "");
  for (int index : {-1, 3}) {
    errors.clear();
    EXPECT_EQ(layer.propName(index), nullptr);
    EXPECT_EQ(layer.propValue(index), nullptr);
    EXPECT_EQ(layer.propNumber(index), 0.0);
    EXPECT_EQ(layer.propType(index), 0);
    EXPECT_EQ(layer.propIsNumber(index), 0);
    EXPECT_EQ(layer.propIsString(index), 0);
    std::string one = "ERROR (LEFPARS-1300): The index number " + std::to_string(index) +
                      " given for the layer property is invalid.\nValid index is from 0 to 3";
    std::string six;
    for (int i = 0; i < 6; ++i) six += one;
    EXPECT_EQ(errors, six);
  }
}

// Object messages of a read follow its message limits and never fail it.
TEST_F(LayerTest, ObjectMessagesFollowTheReadsLimits) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetLimitPerMsg(1300, 1);
  lefiLayer layer;
  layer.setName("M1");
  layer.setType("IMPLANT");
  layer.addProp("LEF58_TYPE", "TYPE NWELL ;", 'S');
  EXPECT_EQ(layer.propName(1), nullptr);
  EXPECT_EQ(layer.propName(2), nullptr);
  EXPECT_EQ(countOf(errors, "LEFPARS-1300"), 1u);
  layer.parseLEF58Layer();
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1328): Layers with TYPE IMPLANT cannot have LEF58_TYPE property.\n"), 1u);
  EXPECT_EQ(lefData->hadCountedError, 0);
  EXPECT_EQ(lefData->countedErrors, 0);
}

TEST_F(LayerTest, PrintWritesTheSetLines) {
  lefiLayer layer;
  layer.setName("M1");
  EXPECT_EQ(printed(layer), "Layer M1:\n");
  layer.setType("ROUTING");
  layer.setMask(1);
  layer.setPitchXY(1, 2);  // only a one-value pitch prints
  layer.setWireExtension(0.1);
  layer.setWidth(0.2);
  layer.setArea(0.3);
  layer.setSpacingMin(0.1);
  layer.setSpacingRange(1, 2);
  layer.setSpacingRangeUseLength();
  layer.setSpacingMin(0.2);
  layer.setSpacingRange(3, 4);
  layer.setSpacingRangeInfluence(5);
  layer.setSpacingRangeInfluenceRange(6, 7);
  layer.setSpacingMin(0.3);
  layer.setSpacingRange(8, 9);
  layer.setSpacingRangeRange(10, 11);
  layer.setSpacingMin(0.4);
  layer.setSpacingLength(12);
  layer.setSpacingLengthRange(13, 14);
  layer.setSpacingMin(0.5);
  layer.setDirection("VERTICAL");
  layer.setResistance(0.6);
  layer.setResistancePoint(1, 2);
  layer.setResistancePoint(3, 4);
  layer.setCapacitance(0.7);
  layer.setCapacitancePoint(5, 6);
  layer.setHeight(0.8);
  layer.setThickness(0.9);
  layer.setShrinkage(1.1);
  layer.setCapMultiplier(1.2);
  layer.setEdgeCap(1.3);
  layer.setCurrentDensity(1.4);
  layer.setCurrentPoint(7, 8);
  EXPECT_EQ(printed(layer),
            "Layer M1:\n"
            "  type ROUTING\n"
            "  mask 1\n"
            "  wireextension 0.1\n"
            "  width 0.2\n"
            "  area 0.3\n"
            "  spacing 0.1\n"
            "  range 1 2\n"
            "    uselengththreshold\n"
            "  spacing 0.2\n"
            "  range 3 4\n"
            "    influence 5\n"
            "      Range 6 7\n"
            "  spacing 0.3\n"
            "  range 8 9\n"
            "    range 10 11\n"
            "  spacing 0.4\n"
            "  lengththreshold 12\n"
            "  range 13 14\n"
            "  spacing 0.5\n"
            "  direction VERTICAL\n"
            "  resistance 0.6\n"
            "  resistance PWL 1 2 3 4\n"
            "  capacitance 0.7\n"
            "  capacitance PWL 5 6\n"
            "  height 0.8\n"
            "  thickness 0.9\n"
            "  shrinkage 1.1\n"
            "  cap muptiplier 1.2\n"
            "  edge cap 1.3\n"
            "  currentden 1.4\n"
            "  currentden PWL 7 8\n");
}

// Once a layer has grown every list and table, the next layer like it
// allocates nothing: buffers, entry texts, tables, models and the private copy
// of a re-read property are all reused.
TEST_F(LayerTest, ReusedLayerAllocatesNothingOnceGrown) {
  lefiLayer layer;
  MinSize minSize;
  fillEverything(layer, "M1", minSize.list, false);
  layer.parse65nmRules();
  Allocations::install();
  for (const char* name : {"M2", "M3", "M4"}) {
    fillEverything(layer, name, minSize.list, false);
    layer.parse65nmRules();
  }
  EXPECT_EQ(Allocations::count, 0);
  EXPECT_EQ(layer.numSpacing(), 4);  // three from the statement, one re-read
  EXPECT_EQ(layer.numSpacingTable(), 2);
  EXPECT_EQ(layer.spacingTable(0)->parallel()->widthSpacing(2, 1), 1.4);
  EXPECT_EQ(layer.numAntennaModel(), 2);
}

}  // namespace
}  // namespace LefDefParser
