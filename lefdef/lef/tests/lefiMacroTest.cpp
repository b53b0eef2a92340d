// MACRO objects with their FOREIGN entries, site patterns and properties; OBS
// and DENSITY objects; the MacroSite and MacroForeign records.
#include "lefiMacro.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using MacroTest = LefReaderTest;

TEST_F(MacroTest, ForeignEntriesAsTheGrammarPassesThem) {
  struct Row {
    const char* name;
    int hasPoint;
    double x, y;
    int orient;
    int hasOrient;
    const char* printed;
  };
  const Row rows[] = {
      {"cellA", 0, 0, 0, -1, 0, "  Foreign cellA\n"},
      {"cellB", 1, 1.5, -2, -1, 0, "  Foreign cellB  1.5,-2\n"},
      {"cellC", 1, 0, 0, 0, 1, "  Foreign cellC  0,0  orient N\n"},
      {"cellD", 0, 0, 0, 7, 1, "  Foreign cellD  orient FE\n"},
  };
  lefiMacro macro;
  macro.setName("and2");
  std::string printed = "MACRO and2\n";
  for (const Row& row : rows) {
    macro.addForeign(row.name, row.hasPoint, row.x, row.y, row.orient);
    printed += row.printed;
  }
  printed += "END MACRO and2\n";
  ASSERT_EQ(macro.numForeigns(), 4);
  EXPECT_EQ(macro.hasForeign(), 1);
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    EXPECT_STREQ(macro.foreignName(i), row.name);
    EXPECT_EQ(macro.hasForeignOrigin(i), row.hasPoint) << row.name;
    EXPECT_EQ(macro.hasForeignPoint(i), row.hasPoint) << row.name;
    EXPECT_EQ(macro.foreignX(i), row.x) << row.name;
    EXPECT_EQ(macro.foreignY(i), row.y) << row.name;
    EXPECT_EQ(macro.hasForeignOrient(i), row.hasOrient) << row.name;
    EXPECT_EQ(macro.foreignOrient(i), row.orient) << row.name;
  }
  EXPECT_STREQ(macro.foreignOrientStr(3), "FE");
  EXPECT_EQ(printedText(macro), printed);
  macro.clear();
  EXPECT_EQ(macro.hasForeign() + macro.numForeigns(), 0);
}

TEST_F(MacroTest, EveryOptionAndItsPrintLine) {
  lefiMacro macro;
  macro.setName("dff");
  macro.setClass("CORE WELLTAP");
  macro.setGenerator("gen");
  macro.setGenerate("first", "second");
  macro.setPower(1.5);
  macro.setOrigin(0.5, -0.5);
  macro.setEEQ("dff2");
  macro.setLEQ("dff3");
  macro.setSource("USER");
  macro.setXSymmetry();
  macro.setYSymmetry();
  macro.set90Symmetry();
  macro.setSiteName("core");
  lefiSitePattern* pattern = lefiMake<lefiSitePattern>();
  pattern->set("core", 0, 0, 0, 2, 1, 0.2, 0);
  macro.setSitePattern(pattern);
  macro.setSize(4, 8);
  macro.setClockType("clk");
  macro.setBuffer();
  macro.setInverter();
  macro.setFixedMask(1);
  EXPECT_EQ(macro.hasClass() + macro.hasGenerator() + macro.hasGenerate() + macro.hasPower() + macro.hasOrigin() +
                macro.hasEEQ() + macro.hasLEQ() + macro.hasSource() + macro.hasSiteName() + macro.hasSize() +
                macro.hasClockType() + macro.isBuffer() + macro.isInverter() + macro.isFixedMask() +
                macro.hasSitePattern(),
            15);
  const char* first = nullptr;
  const char* second = nullptr;
  macro.generate(&first, &second);
  EXPECT_STREQ(first, "first");
  EXPECT_STREQ(second, "second");
  macro.generate(nullptr, &second);  // either pointer may be left out
  EXPECT_EQ(macro.sitePattern(0), pattern);
  EXPECT_EQ(printedText(macro),
            "MACRO dff\n"
            "  Class CORE WELLTAP\n"
            "  Generator gen\n"
            "  Generate first second\n"
            "  Power 1.5\n"
            "  Origin 0.5,-0.5\n"
            "  EEQ dff2\n"
            "  LEQ dff3\n"
            "  Source USER\n"
            "  Symmetry X\n  Symmetry Y\n  Symmetry R90\n"
            "  Site name core\n"
            "  Site pattern   SITE Pattern core  0,0 N\n    2,1 step 0.2,0\n"
            "  Size 4,8\n"
            "  Clock type clk\n"
            "END MACRO dff\n");

  macro.clear();  // the next MACRO: the pattern is released with it
  EXPECT_EQ(macro.hasClass() + macro.hasSitePattern() + macro.numSitePattern() + macro.isFixedMask(), 0);
  EXPECT_EQ(macro.isBuffer() + macro.isInverter() + macro.hasXSymmetry() + macro.has90Symmetry(), 0);
  macro.setName("next");
  EXPECT_EQ(printedText(macro), "MACRO next\nEND MACRO next\n");
}

TEST_F(MacroTest, TextsAreStoredWholeAndNamesReuseTheirBuffer) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetCaseSensitivity(0);
  lefrSetShiftCase();
  lefiMacro macro;
  std::string longClass(64, 'c');
  macro.setClass(longClass.c_str());
  macro.setSource("generate");
  macro.setGenerate("lower", "lower");
  EXPECT_EQ(macro.macroClass(), std::string(64, 'C'));
  EXPECT_STREQ(macro.source(), "GENERATE");
  const char* first = nullptr;
  const char* second = nullptr;
  macro.generate(&first, &second);
  EXPECT_STREQ(first, "LOWER");
  EXPECT_STREQ(second, "lower");  // the second word is kept as written
  macro.setName(std::string(40, 'm').c_str());
  const char* buffer = macro.name();
  macro.setName("short");
  EXPECT_EQ(macro.name(), buffer);
  EXPECT_STREQ(macro.name(), "SHORT");
}

TEST_F(MacroTest, PropertiesAndTheirIndexCheck) {
  lefiMacro macro;
  macro.setName("m");
  macro.setProperty("kind", "core", 'S');
  macro.setNumProperty("zero", 0, "0", 'R');
  macro.setNumProperty("weight", 3, "3", 'N');
  ASSERT_EQ(macro.numProperties(), 3);
  EXPECT_EQ(macro.propIsString(1), 1);  // a number 0 reads as a string
  EXPECT_EQ(macro.propIsNumber(2), 1);
  EXPECT_EQ(macro.propNum(2), 3);
  EXPECT_EQ(macro.propType(2), 'N');
  EXPECT_STREQ(macro.propValue(0), "core");
  EXPECT_EQ(errors, "");
  EXPECT_EQ(macro.propName(3), nullptr);
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1352): The index number 3 given for the macro property is invalid.\n"
            "Valid index is from 0 to 3");
  macro.clear();
  EXPECT_EQ(macro.numProperties(), 0);
}

TEST_F(MacroTest, ObstructionOwnsTheLastList) {
  lefiObstruction obstruction;
  EXPECT_EQ(obstruction.geometries(), nullptr);
  EXPECT_EQ(printedText(obstruction), "  Obstruction\n");
  for (const char* layer : {"M1", "M2"}) {
    lefiGeometries* list = lefiMake<lefiGeometries>();
    list->addLayer(layer);
    list->addRect(0, 0, 0, 1, 1);
    obstruction.setGeometries(list);  // releases the list held before
    EXPECT_EQ(obstruction.geometries(), list);
  }
  EXPECT_EQ(printedText(obstruction), "  Obstruction\nLayer M2\nRect 0,0  1,1\n");
  lefiGeometries* held = obstruction.geometries();
  EXPECT_EQ(obstruction.takeGeometries(), held);  // the caller owns it now
  EXPECT_EQ(obstruction.geometries(), nullptr);
  lefiUnmake(held);
  obstruction.setGeometries(lefiMake<lefiGeometries>());
  obstruction.clear();
  EXPECT_EQ(obstruction.geometries(), nullptr);
}

TEST_F(MacroTest, DensityKeepsEachLayersRectangles) {
  lefiDensity density;
  for (int round = 0; round < 2; ++round) {  // a second DENSITY reuses the slots
    density.addLayer("M1");
    density.addRect(0, 0, 1, 1, 50);
    density.addLayer("M2");
    density.addRect(0, 0, 2, 2, 20);
    density.addRect(2, 2, 4, 4, 30.5);
    density.addRect(4, 4, 6, 6, 40);
    ASSERT_EQ(density.numLayer(), 2);
    EXPECT_STREQ(density.layerName(1), "M2");
    EXPECT_EQ(density.numRects(0), 1);
    EXPECT_EQ(density.numRects(1), 3);
    lefiGeomRect rect = density.getRect(1, 1);
    EXPECT_EQ(rect.xl + rect.yl + rect.xh + rect.yh, 12);
    EXPECT_EQ(rect.mask, 0);
    EXPECT_EQ(density.densityValue(1, 1), 30.5);
    EXPECT_EQ(printedText(density),
              "  DENSITY\n    LAYER M1\n      RECT 0 0 1 1 50\n    LAYER M2\n      RECT 0 0 2 2 20\n"
              "      RECT 2 2 4 4 30.5\n      RECT 4 4 6 6 40\n");
    density.clear();
    EXPECT_EQ(density.numLayer(), 0);
  }
}

TEST_F(MacroTest, CallbackRecordsKeepWhatTheyAreGiven) {
  lefiSitePattern pattern;
  pattern.set("core", 1, 2, 0, -1, -1, -1, -1);
  lefiMacroSite named("core", nullptr);
  lefiMacroSite patterned(nullptr, &pattern);
  EXPECT_STREQ(named.siteName(), "core");
  EXPECT_EQ(named.sitePattern(), nullptr);
  EXPECT_EQ(patterned.siteName(), nullptr);
  EXPECT_EQ(patterned.sitePattern(), &pattern);
  const char* name = "cellA";
  lefiMacroForeign foreign(name, 0, 0, 0, 1, 0);
  EXPECT_EQ(foreign.cellName(), name);
  EXPECT_EQ(foreign.cellHasPts(), 0);
  EXPECT_EQ(foreign.cellHasOrient(), 1);
  EXPECT_EQ(foreign.cellOrient(), 0);
  lefiMacroForeign placed(name, 1, 1.5, 2.5, 0, 0);
  EXPECT_EQ(placed.px() + placed.py(), 4);
}

}  // namespace
}  // namespace LefDefParser
