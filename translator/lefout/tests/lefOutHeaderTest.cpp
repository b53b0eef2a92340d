// The statements of the library as a whole, by version and by the
// technology's legacy values: the whole file of a technology without layers
// or sites, read back by the LEF reader.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;

namespace {

// Exports whole libraries and checks the statements outside layers, sites and macros. For each row
// of the first test the fixture makes a fresh technology, the row's prepare function adds legacy
// properties, layers or a via stack limit, and the exported text and messages are compared before
// the LEF reader takes the file back in. The second test runs the writer with the technology
// switched off and replaces the macros by a one-line hook. Legacy values are properties on the
// object that legacy() returns, so they have to be created after the technology is renewed.
class LefOutHeaderTest : public LefOutFixture {
 public:
  // A fresh technology for the next row.
  void renew() {
    newTech();
    options.outputTech = 1;
    options.outputCells = 1;
  }
  // Each flag is written for one of its values: the first two when true, the OBS one when false.
  // everyValue uses those, while the row about values that say nothing passes the opposite ones.
  void flags(bool noWireExtension, bool pin, bool obs) {
    qnBooleanProp::create(legacy(), "NOWIREEXTENSIONATPIN", noWireExtension);
    qnBooleanProp::create(legacy(), "USEMINSPACING PIN", pin);
    qnBooleanProp::create(legacy(), "USEMINSPACING OBS", obs);
  }
  void everyValue() {
    flags(true, true, false);
    qnDoubleProp::create(legacy(), "ANTENNAINPUTGATEAREA", 0.5);
    // Zero is set on purpose: the expected antenna sizes have no ANTENNAOUTPUTDIFFAREA, since only
    // positive areas are written.
    qnDoubleProp::create(legacy(), "ANTENNAOUTPUTDIFFAREA", 0.0);
    qnDoubleProp::create(legacy(), "ANTENNAINOUTDIFFAREA", 2.25);
    tech->setClearanceMeasure(qncMaxXYClearanceMeasure);
    tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
  }
  qnPhysicalLayer* layer(const char* name, unsigned number, qnMaterialEnum material, int grid = 0) {
    qnPhysicalLayer* l = qnPhysicalLayer::create(tech, name, number, material, number);
    // Grid 0 stands for a layer without a grid, which the MANUFACTURINGGRID rows need for layers
    // to be passed over.
    l->setManufacturingGrid(grid);
    return l;
  }
  // Puts the limit into the foundry rules. Value, hardness and layer parameters are free, so rows
  // can also build limits that must be left out. The parameters hold layer numbers, and a number
  // need not belong to an existing layer.
  void maxViaStack(qnValue* value, bool hard, std::initializer_list<std::pair<qnUInt4, qnUInt4>> layerParams) {
    qnConstraintParamArray params;
    for (const auto& [type, layerNum] : layerParams)
      params.append(qnConstraintParam::create(qnConstraintParamDef::get(type), qnLayerValue::create(tech, layerNum)));
    qnConstraintGroupMem::create(tech->getFoundryRules(),
                                 qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack), value, hard,
                                                            params));
  }
  // Metal, cut, metal with the numbers 1 to 3, so that a RANGE from 1 to 3 runs from M1 to M3.
  void routingStack() {
    layer("M1", 1, qncMetalMaterial);
    layer("V1", 2, qncCutMaterial);
    layer("M3", 3, qncMetalMaterial);
  }
};

const char kEnd[] = "END LIBRARY\n";
// MAXVIASTACK follows the layers: this block stands for the layer section.
const char kOverlap[] = "LAYER OVERLAP\n  TYPE OVERLAP ;\nEND OVERLAP\n\n";
// Passed to exportText in place of the layer section. Its output has to match kOverlap to the
// letter, including the indent of TYPE.
void overlapLayer(LefOut& w) {
  w.output("LAYER OVERLAP\n");
  w.incIndent();
  w.output("TYPE OVERLAP ;\n");
  w.decIndent();
  w.output("END OVERLAP\n\n");
}

}  // namespace

TEST_F(LefOutHeaderTest, StatementsByVersionAndLegacyValues) {
  // The BUSCHAR row expects this text twice, as one export warns about the wrong type two times.
  const std::string wrongType =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : BUSCHAR. The property type specified in tech is incorrect. The "
      "type must be : qncStringPropType instead of : qncIntPropType. Correct the property type in the database.\n";
  // Pieces of the files of everyValue().
  const std::string chars = "BUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n\n";
  const std::string units1000 = "UNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n";
  // OBS is OFF because everyValue passes false for it; true would write no statement.
  const std::string obsAndClearance = "USEMINSPACING OBS OFF ;\nCLEARANCEMEASURE MAXXY ;\n";
  const std::string antennaSizes = "ANTENNAINPUTGATEAREA 0.5 ;\nANTENNAINOUTDIFFAREA 2.25 ;\n";
  const std::string noLayer77 =
      "WARNING: (QNLEFDEF-50024): The layer 77 was not found. The geometry was ignored. Verify that the technology "
      "data contains the correct layer definitions.\n";
  const struct {
    const char* name;
    LefDefVersionEnum version;
    // Runs on the renewed technology, after the version is set and before the export.
    std::function<void(LefOutHeaderTest&)> prepare;
    std::string text;
    std::string printed;
    // True where overlapLayer supplies the layer section. The via stack rows need it because
    // MAXVIASTACK comes after the layers.
    bool layers = false;
  } rows[] = {
      {"5.3 without values", cLefDefVersion53, [](LefOutHeaderTest&) {}, head(cLefDefVersion53) + kEnd, ""},
      {"5.8 without values", cLefDefVersion58, [](LefOutHeaderTest&) {}, head(cLefDefVersion58) + kEnd, ""},
      {"5.3 every value: no antenna sizes", cLefDefVersion53, [](LefOutHeaderTest& t) { t.everyValue(); },
       "VERSION 5.3 ;\nNAMESCASESENSITIVE ON ;\nNOWIREEXTENSIONATPIN ON ;\n" + chars + units1000 +
           "USEMINSPACING PIN ON ;\n" + obsAndClearance + kEnd,
       ""},
      {"5.5 every value", cLefDefVersion55, [](LefOutHeaderTest& t) { t.everyValue(); },
       "VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nNOWIREEXTENSIONATPIN ON ;\n" + chars + units1000 +
           "USEMINSPACING PIN ON ;\n" + obsAndClearance + antennaSizes + kEnd,
       ""},
      {"5.6 every value: none of the 5.5 statements", cLefDefVersion56, [](LefOutHeaderTest& t) { t.everyValue(); },
       head(cLefDefVersion56) + units1000 + obsAndClearance + antennaSizes + kEnd, ""},
      {"false, true and default units say nothing", cLefDefVersion55,
       [](LefOutHeaderTest& t) {
         t.flags(false, false, true);
         // Together with the flags and the negative area this checks that a value can be present
         // and still write nothing.
         qnIntProp::create(t.legacy(), "TIME_UNIT", 1000);
         qnDoubleProp::create(t.legacy(), "ANTENNAINPUTGATEAREA", -1.0);
       },
       head(cLefDefVersion55) + kEnd, ""},
      {"all eight units in their order", cLefDefVersion58,
       [](LefOutHeaderTest& t) {
         // Created in nearly the reverse of the expected order, so the order in the file cannot
         // come from that of the properties. These seven and the database units make up the eight.
         for (const char* name : {"FREQUENCY_UNIT", "VOLTAGE_UNIT", "CURRENT_UNIT", "POWER_UNIT", "RESISTANCE_UNIT",
                                  "CAPACITANCE_UNIT", "TIME_UNIT"})
           qnIntProp::create(t.legacy(), name, 100);
         t.tech->setDBUPerUU(qnTechTest::maskLayout(), 2000);
       },
       "VERSION 5.8 ;\n"
       "BUSBITCHARS \"[]\" ;\n"
       "DIVIDERCHAR \"/\" ;\n"
       "\n"
       "UNITS\n"
       "  TIME NANOSECONDS 100 ;\n"
       "  CAPACITANCE PICOFARADS 100 ;\n"
       "  RESISTANCE OHMS 100 ;\n"
       "  POWER MILLIWATTS 100 ;\n"
       "  CURRENT MILLIAMPS 100 ;\n"
       "  VOLTAGE VOLTS 100 ;\n"
       "  DATABASE MICRONS 2000 ;\n"
       "  FREQUENCY MEGAHERTZ 100 ;\n"
       "END UNITS\n"
       "END LIBRARY\n",
       ""},
      {"bus and divider characters", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         // Legacy characters replace the defaults on both lines, so this row spells out its head
         // instead of calling head().
         qnStringProp::create(t.legacy(), "BUSCHAR", "<>");
         qnStringProp::create(t.legacy(), "DIVIDER", ":");
       },
       "VERSION 5.6 ;\nBUSBITCHARS \"<>\" ;\nDIVIDERCHAR \":\" ;\n\nEND LIBRARY\n", ""},
      {"characters LEF cannot declare: the defaults", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         // BUSBITCHARS needs an opening and a closing character; a single one cannot be declared,
         // so the default pair is written and no message is printed.
         qnStringProp::create(t.legacy(), "BUSCHAR", "<");
         qnStringProp::create(t.legacy(), "DIVIDER", "");
       },
       head(cLefDefVersion56) + kEnd, ""},
      {"a legacy value of another type: warned, the default", cLefDefVersion56,
       [](LefOutHeaderTest& t) { qnIntProp::create(t.legacy(), "BUSCHAR", 1); }, head(cLefDefVersion56) + kEnd,
       wrongType + wrongType},
      {"the first routing layer with a grid", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         // With 2000 units per micron the grid of 10 on M2 becomes 0.005. V0 has a grid but is a
         // cut layer, M1 routes but has none, and M3 with 20 comes too late.
         t.tech->setDBUPerUU(qnTechTest::maskLayout(), 2000);
         t.layer("V0", 1, qncCutMaterial, 5);
         t.layer("M1", 2, qncMetalMaterial);
         t.layer("M2", 3, qncMetalMaterial, 10);
         t.layer("M3", 4, qncMetalMaterial, 20);
       },
       "VERSION 5.6 ;\n"
       "BUSBITCHARS \"[]\" ;\n"
       "DIVIDERCHAR \"/\" ;\n"
       "\n"
       "UNITS\n"
       "  DATABASE MICRONS 2000 ;\n"
       "END UNITS\n"
       "MANUFACTURINGGRID 0.005 ;\n"
       "END LIBRARY\n",
       ""},
      {"no routing layer with a grid", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         // Both layers with a grid are no routing layers and the metal has none, so
         // MANUFACTURINGGRID is left out.
         t.layer("V0", 1, qncCutMaterial, 5);
         t.layer("D0", 2, qncNDiffMaterial, 5);
         t.layer("M1", 3, qncMetalMaterial);
       },
       head(cLefDefVersion56) + kEnd, ""},
      {"MAXVIASTACK without RANGE", cLefDefVersion55,
       [](LefOutHeaderTest& t) { t.maxViaStack(qnIntValue::create(t.tech, 4), true, {}); },
       head(cLefDefVersion55) + kOverlap + "MAXVIASTACK 4 ;\n" + kEnd, "", true},
      {"MAXVIASTACK with RANGE", cLefDefVersion58,
       [](LefOutHeaderTest& t) {
         t.routingStack();
         // The layer numbers 1 and 3 are turned into the names M1 and M3 for RANGE.
         t.maxViaStack(qnIntValue::create(t.tech, 4), true, {{qncBottomLayer, 1}, {qncTopLayer, 3}});
       },
       head(cLefDefVersion58) + kOverlap + "MAXVIASTACK 4 RANGE M1 M3 ;\n" + kEnd, "", true},
      {"MAXVIASTACK with a layer number without layer", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         t.routingStack();
         // No layer has the number 77. RANGE is dropped as a whole, with one warning, but the
         // limit of 4 is still written.
         t.maxViaStack(qnIntValue::create(t.tech, 4), true, {{qncBottomLayer, 77}, {qncTopLayer, 3}});
       },
       head(cLefDefVersion56) + kOverlap + "MAXVIASTACK 4 ;\n" + kEnd, noLayer77, true},
      {"MAXVIASTACK with a layer LEF geometry cannot use", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         t.routingStack();
         // This layer exists, so unlike the missing one it causes no warning; RANGE is dropped all
         // the same.
         t.layer("NIMP", 7, qncNImplantMaterial);
         t.maxViaStack(qnIntValue::create(t.tech, 4), true, {{qncBottomLayer, 1}, {qncTopLayer, 7}});
       },
       head(cLefDefVersion56) + kOverlap + "MAXVIASTACK 4 ;\n" + kEnd, "", true},
      {"MAXVIASTACK with one layer only", cLefDefVersion56,
       [](LefOutHeaderTest& t) {
         t.routingStack();
         // RANGE needs both ends. With the top layer alone the limit is written without it, and
         // nothing is printed.
         t.maxViaStack(qnIntValue::create(t.tech, 4), true, {{qncTopLayer, 3}});
       },
       head(cLefDefVersion56) + kOverlap + "MAXVIASTACK 4 ;\n" + kEnd, "", true},
      {"MAXVIASTACK before 5.5", cLefDefVersion54,
       [](LefOutHeaderTest& t) { t.maxViaStack(qnIntValue::create(t.tech, 4), true, {}); },
       head(cLefDefVersion54) + kOverlap + kEnd, "", true},
      {"a soft MAXVIASTACK", cLefDefVersion56,
       [](LefOutHeaderTest& t) { t.maxViaStack(qnIntValue::create(t.tech, 4), false, {}); },
       head(cLefDefVersion56) + kOverlap + kEnd, "", true},
      {"a MAXVIASTACK that is no integer", cLefDefVersion56,
       [](LefOutHeaderTest& t) { t.maxViaStack(qnFltValue::create(t.tech, 4.0f), true, {}); },
       head(cLefDefVersion56) + kOverlap + kEnd, "", true},
  };
  for (const auto& r : rows) {
    // Comes first, because it replaces the technology that prepare fills; otherwise properties of
    // the row before would still be there.
    renew();
    options.version = r.version;
    r.prepare(*this);
    // A null hook leaves the layer section to the writer itself, and the rows without the layers
    // flag expect nothing from it.
    EXPECT_EQ(exportText(r.layers ? overlapLayer : nullptr), r.text) << r.name;
    EXPECT_EQ(printed(), r.printed) << r.name;
    // The comparison shows that the text is the expected one, this that the reader accepts it.
    expectReadsBack(r.name);
  }
}

TEST_F(LefOutHeaderTest, WithoutTheTechnologyOnlyTheHeadAndTheCells) {
  // Most of these values belong to the technology and must be missing from the output.
  // NOWIREEXTENSIONATPIN is part of the head and stays.
  everyValue();
  // A property on a layer, to check that PROPERTYDEFINITIONS holds no LAYER entry when the
  // technology is left out.
  qnIntProp::create(layer("M1", 1, qncMetalMaterial), "layerWeight", 1);
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 200, 2000);
  design("cellA", "abstract", [](qnDesign* d, qnBlock* top) {
    // The property on the design is declared for MACRO and the one on the terminal for PIN, with
    // INTEGER and STRING taken from the property classes.
    qnIntProp::create(d, "weight", 3);
    qnScalarNet* net = qnScalarNet::create(top, nm("a"));
    qnStringProp::create(qnScalarTerm::create(net, nm("a")), "dir", "in");
  });
  options.outputTech = 0;
  // At 5.5 the head still has NAMESCASESENSITIVE and NOWIREEXTENSIONATPIN, which the 5.6 rows no
  // longer show.
  options.version = cLefDefVersion55;
  TestLefOut w(out.adapter);
  // Stands for the macro body: it marks where the cell would come, and as a LEF comment it does
  // not disturb reading back.
  w.onMacro = [](LefOut& self, qnDesign* d) {
    qnString name;
    d->getCellName(self.lefNS, name);
    self.output("# MACRO %s\n", static_cast<const char*>(name));
  };
  // Run directly and not through exportText, because the hook has to be set on this writer first.
  EXPECT_EQ(run(w), 0u);
  EXPECT_EQ(written(),
            "VERSION 5.5 ;\n"
            "NAMESCASESENSITIVE ON ;\n"
            "NOWIREEXTENSIONATPIN ON ;\n"
            "BUSBITCHARS \"[]\" ;\n"
            "DIVIDERCHAR \"/\" ;\n"
            "\n"
            "PROPERTYDEFINITIONS\n"
            "  MACRO weight INTEGER ;\n"
            "  PIN dir STRING ;\n"
            "END PROPERTYDEFINITIONS\n"
            "\n"
            "# MACRO cellA\n"
            "END LIBRARY\n");
  EXPECT_EQ(printed(), "");
  expectReadsBack("without the technology");
}
