// Antenna rules as the layer reader stores them: per oxide model the layer's
// antenna-ratio constraint and the cumulative ratios that all layers of a
// kind share, the area factors folded in below data model 2 and kept as
// parameters from 2 on with the LEF 5.7 extensions, and a referenced
// technology that may not change.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerAntennaTest : public LayerRulesFixture {
 protected:
  // The layer's lines (lefInRulesText.h), then the simple constraints, of
  // the saved technology.
  static std::string rules(const char* layerName, const char* libName = "mylib") {
    const qnTech* tech = savedTech(libName);
    if (!tech) return "no technology";
    std::string out = held(tech, layerName);
    const RulesText all(tech);
    // The foundry rules' only: from data model 4 the default rules hold the
    // valid routing layers too.
    for (const std::string& line : all.simple())
      if (line.rfind("qnFoundryRules", 0) == 0) out += line + "\n";
    return out;
  }
};

// One slot: side flag, gate ratio, the diode table's items (" key=ratio").
std::string slot(int side, const char* gate, const char* items = "") {
  return std::string("[qncAntennaRatioValueType ") + std::to_string(side) + " " + gate +
         " 1d 'diode' 110 def 0.000000:" + items + "]";
}
const char kNone[] = "[-]";

std::string slots(const std::string& s0, const std::string& s1 = kNone, const std::string& s2 = kNone,
                  const std::string& s3 = kNone) {
  return "qncAntennaRatioArrayValueType " + s0 + " " + s1 + " " + s2 + " " + s3;
}
// The layer's antenna ratios and the cumulative constraint of kind 2
// (routing) or 3 (cut), each with its parameters ("; <name> <value>").
std::string layerRatios(const std::string& value, const std::string& params = "") {
  return "qnFoundryRules 35 antennaRatio hard " + value + params + "\n";
}
std::string cumulative(int kind, const std::string& value, const std::string& params = "") {
  return std::string("qnFoundryRules ") + std::to_string(kind) +
         (kind == 2 ? " cumulativeMetalAntenna" : " cumulativeCutAntenna") + " hard " + value + params + "\n";
}
std::string areaFactor(const char* v) { return std::string("; antennaAreaFactor qncFltValueType ") + v; }

const char kDiffers[] =
    "WARNING: (QNLEFDEF-50146): t.lef(3-4) : Cumulative Antenna ratios already set with different value. The value "
    "will be overwritten. Ensure that the cumulative ratios are the same for all layers.\n";

}  // namespace

// Each row reads one routing layer m1 (1000 database units per micron) at
// data models 1, 2 and 4 into a new technology: the slots, what fills them
// and, from 2 on, the area factor as a parameter instead of a divisor.
TEST_F(LefInLayerAntennaTest, ModelsFillTheirSlotsByDataModel) {
  struct Row {
    const char* what;
    const char* rules;  // inside the LAYER statement
    std::string atOne;
    std::string fromTwo;  // at 2 and at 4
  };
  const Row rows[] = {
      {"an area factor divides at 1 and is a parameter from 2", "ANTENNAAREARATIO 400 ; ANTENNAAREAFACTOR 2 ;",
       layerRatios(slots(slot(0, "200.000000"))), layerRatios(slots(slot(0, "400.000000")), areaFactor("2.000000"))},
      {"DIFFUSEONLY: the gate stays, only diffusion ratios halve",
       "ANTENNAAREARATIO 400 ; ANTENNADIFFAREARATIO 1000 ; ANTENNAAREAFACTOR 2 DIFFUSEONLY ;",
       layerRatios(slots(slot(0, "400.000000", " 0=500.000000"))),
       layerRatios(slots(slot(0, "400.000000", " 0=1000.000000")), areaFactor("2.000000"))},
      {"an area factor 0 drops the area forms at 1, the side forms still read",
       "ANTENNAAREARATIO 400 ; ANTENNASIDEAREARATIO 300 ; ANTENNADIFFAREARATIO 1000 ; ANTENNADIFFSIDEAREARATIO 800 ; "
       "ANTENNAAREAFACTOR 0 ;",
       layerRatios(slots(slot(1, "300.000000", " 0=800.000000"))),
       layerRatios(slots(slot(0, "400.000000", " 0=1000.000000")), areaFactor("0.000000"))},
      {"a side factor divides only the side forms at 1",
       "ANTENNASIDEAREARATIO 300 ; ANTENNADIFFSIDEAREARATIO 800 ; ANTENNASIDEAREAFACTOR 4 ;",
       layerRatios(slots(slot(1, "75.000000", " 0=200.000000"))),
       layerRatios(slots(slot(1, "300.000000", " 0=800.000000")), areaFactor("4.000000"))},
      {"area and side forms: the area form only", "ANTENNAAREARATIO 400 ; ANTENNASIDEAREARATIO 300 ;",
       layerRatios(slots(slot(0, "400.000000"))), layerRatios(slots(slot(0, "400.000000")))},
      {"gate from an area form, diode from a side form: stored as side",
       "ANTENNAAREARATIO 400 ; ANTENNADIFFSIDEAREARATIO 700 ;",
       layerRatios(slots(slot(1, "400.000000", " 0=700.000000"))),
       layerRatios(slots(slot(1, "400.000000", " 0=700.000000")))},
      {"one diffusion value: one item of key 0", "ANTENNADIFFAREARATIO 1000 ;",
       layerRatios(slots(slot(0, "0.000000", " 0=1000.000000"))),
       layerRatios(slots(slot(0, "0.000000", " 0=1000.000000")))},
      {"a PWL: one item per pair, areas in square database units", "ANTENNADIFFAREARATIO PWL ( ( 0 1 ) ( 0.5 2 ) ) ;",
       layerRatios(slots(slot(0, "0.000000", " 0=1.000000 500000=2.000000"))),
       layerRatios(slots(slot(0, "0.000000", " 0=1.000000 500000=2.000000")))},
      {"OXIDE3 alone fills slot 2 only", "ANTENNAMODEL OXIDE3 ; ANTENNAAREARATIO 400 ;",
       layerRatios(slots(kNone, kNone, slot(0, "400.000000"))),
       layerRatios(slots(kNone, kNone, slot(0, "400.000000")))},
      {"each model its own slot, its own factor",
       "ANTENNAAREARATIO 400 ; ANTENNAMODEL OXIDE4 ; ANTENNAAREARATIO 600 ; ANTENNAAREAFACTOR 3 ;",
       layerRatios(slots(slot(0, "400.000000"), kNone, kNone, slot(0, "200.000000"))),
       layerRatios(slots(slot(0, "400.000000"), kNone, kNone, slot(0, "600.000000")), areaFactor("3.000000"))},
  };
  for (const unsigned dataModel : {1u, 2u, 4u})
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(dataModel));
      options.dataModel = dataModel;
      EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; " + r.rules +
                        " END m1\nEND LIBRARY\n"),
                0u)
          << thrownText;
      EXPECT_EQ(printed(), "");
      EXPECT_EQ(rules("m1"), dataModel == 1 ? r.atOne : r.fromTwo);
      removeLibs({"mylib"});
    }
}

// The 5.3 ANTENNALENGTHFACTOR of a layer keeps every antenna ratio of it
// out, whichever data model reads it.
TEST_F(LefInLayerAntennaTest, ALengthFactorLayerGetsNoAntennaRules) {
  for (const unsigned dataModel : {1u, 2u}) {
    SCOPED_TRACE(dataModel);
    options.dataModel = dataModel;
    EXPECT_EQ(
        runText(
            "VERSION 5.3.5 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nLAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; "
            "ANTENNALENGTHFACTOR 1 ; ANTENNAAREARATIO 400 ; ANTENNACUMAREARATIO 100 ; END m1\n"
            "END LIBRARY\n"),
        0u)
        << thrownText;
    printed();
    EXPECT_EQ(rules("m1"), "");
    removeLibs({"mylib"});
  }
}

// The cumulative ratios of all routing (and of all cut) layers share one
// constraint: a later layer's differing slot is overwritten with 50146
// (silent with `overwrite`), its other slots stay; the data-model-2
// parameters go where the ratios are.
TEST_F(LefInLayerAntennaTest, CumulativeRatiosMergeIntoOneConstraintPerKind) {
  struct Row {
    const char* what;
    unsigned dataModel;
    int overwrite;
    const char* first;   // LAYER statement on line 3
    const char* second;  // on line 4
    const char* layer;   // whose lines are compared
    std::string rules;
    std::string printed;
  };
  const Row rows[] = {
      {"a differing slot warns once each, the second value stored, unset slots keep the first", 1, 0,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNACUMAREARATIO 100 ; ANTENNAMODEL OXIDE2 ; "
       "ANTENNACUMAREARATIO 100 ; "
       "ANTENNAMODEL OXIDE3 ; ANTENNACUMAREARATIO 50 ; END m1",
       "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; ANTENNACUMAREARATIO 200 ; ANTENNAMODEL OXIDE2 ; "
       "ANTENNACUMAREARATIO 300 ; END m2",
       "m2", cumulative(2, slots(slot(0, "200.000000"), slot(0, "300.000000"), slot(0, "50.000000"))),
       std::string(kDiffers) + kDiffers},
      {"with overwrite: silent", 1, 1,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNACUMAREARATIO 100 ; ANTENNAMODEL OXIDE2 ; "
       "ANTENNACUMAREARATIO 100 ; END m1",
       "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; ANTENNACUMAREARATIO 200 ; ANTENNAMODEL OXIDE2 ; "
       "ANTENNACUMAREARATIO 300 ; END m2",
       "m2", cumulative(2, slots(slot(0, "200.000000"), slot(0, "300.000000"))), ""},
      {"equal ratios, a slot added: silent", 1, 0,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNACUMDIFFAREARATIO PWL ( ( 0 1 ) ( 0.5 2 ) ) ; END m1",
       "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; ANTENNACUMDIFFAREARATIO PWL ( ( 0 1 ) ( 0.5 2 ) ) ; ANTENNAMODEL "
       "OXIDE2 ; "
       "ANTENNACUMSIDEAREARATIO 30 ; END m2",
       "m2", cumulative(2, slots(slot(0, "0.000000", " 0=1.000000 500000=2.000000"), slot(1, "30.000000"))), ""},
      {"routing and cut layers: one constraint of each kind", 1, 0,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNACUMAREARATIO 100 ; END m1",
       "LAYER v1 TYPE CUT ; ANTENNACUMAREARATIO 20 ; END v1", "v1",
       cumulative(2, slots(slot(0, "100.000000"))) + cumulative(3, slots(slot(0, "20.000000"))), ""},
      {"only cumulative ratios: no layer ratios, the parameters on the cumulative one", 2, 0,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNACUMAREARATIO 100 ; ANTENNAAREAFACTOR 2 ; END m1",
       "LAYER v1 TYPE CUT ; END v1", "m1", cumulative(2, slots(slot(0, "100.000000")), areaFactor("2.000000")), ""},
      {"ANTENNACUMROUTINGPLUSCUT on the cumulative constraint only", 2, 0,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAAREARATIO 400 ; ANTENNACUMAREARATIO 100 ; "
       "ANTENNACUMROUTINGPLUSCUT ; "
       "ANTENNAGATEPLUSDIFF 2 ; END m1",
       "LAYER v1 TYPE CUT ; END v1", "m1",
       layerRatios(slots(slot(0, "400.000000")), "; antennaGatePlusDiff qncFltValueType 2.000000") +
           cumulative(2, slots(slot(0, "100.000000")),
                      "; antennaCumRoutingPlusCut qncBooleanValueType 1; antennaGatePlusDiff qncFltValueType "
                      "2.000000"),
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.dataModel = r.dataModel;
    options.overwrite = r.overwrite;
    EXPECT_EQ(runText(header(1000) + r.first + "\n" + r.second + "\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(rules(r.layer), r.rules);
    removeLibs({"mylib"});
  }
  options.overwrite = 0;
}

// Data model 2 takes each extension from the first model that gives it, the
// reduction table in square database units; the LEF57_ properties a 5.6
// writer emits become the same parameters and go, while data model 1 keeps
// them as properties.
TEST_F(LefInLayerAntennaTest, ExtensionsBecomeParametersFromDataModelTwo) {
  options.dataModel = 2;
  EXPECT_EQ(runText(header(1000) +
                    "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAMODEL OXIDE1 ; ANTENNAAREARATIO 400 ; "
                    "ANTENNAGATEPLUSDIFF 2 ; "
                    "ANTENNAMODEL OXIDE2 ; ANTENNAAREARATIO 500 ; ANTENNAGATEPLUSDIFF 3 ; ANTENNAAREAMINUSDIFF 0.5 ; "
                    "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.0004 0.5 ) ( 0.001 0.2 ) ) ; END m1\nEND LIBRARY\n"),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(rules("m1"), layerRatios(slots(slot(0, "400.000000"), slot(0, "500.000000")),
                                     "; antennaGatePlusDiff qncFltValueType 2.000000; antennaAreaMinusDiff "
                                     "qncFltValueType 0.500000; antennaAreaDiffReduce qncFlt1DTblValueType 1d "
                                     "'diffArea' 010 def 1.000000: 0.000000=1.000000 400.000000=0.500000 "
                                     "1000.000000=0.200000"));
  removeLibs({"mylib"});

  const std::string file =
      "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nPROPERTYDEFINITIONS LAYER "
      "LEF57_ANTENNACUMROUTINGPLUSCUT STRING ; LAYER LEF57_ANTENNAGATEPLUSDIFF STRING ; LAYER "
      "LEF57_ANTENNAAREAMINUSDIFF STRING ; LAYER LEF57_ANTENNAAREADIFFREDUCEPWL STRING ; END PROPERTYDEFINITIONS\n"
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAAREARATIO 400 ; ANTENNACUMAREARATIO 100 ; PROPERTY "
      "LEF57_ANTENNACUMROUTINGPLUSCUT \"ANTENNACUMROUTINGPLUSCUT ;\" ; PROPERTY LEF57_ANTENNAGATEPLUSDIFF "
      "\"ANTENNAGATEPLUSDIFF 2 ;\" ; PROPERTY LEF57_ANTENNAAREAMINUSDIFF \"ANTENNAAREAMINUSDIFF 0.5  ;\" ; PROPERTY "
      "LEF57_ANTENNAAREADIFFREDUCEPWL \"ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.001 0.2 ) ) ;\" ; END m1\n"
      "END LIBRARY\n";
  const std::string extensions =
      "; antennaGatePlusDiff qncFltValueType 2.000000; antennaAreaMinusDiff qncFltValueType 0.500000; "
      "antennaAreaDiffReduce qncFlt1DTblValueType 1d 'diffArea' 010 def 1.000000: 0.000000=1.000000 "
      "1000.000000=0.200000";
  EXPECT_EQ(runText(file), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(rules("m1"), layerRatios(slots(slot(0, "400.000000")), extensions) +
                             cumulative(2, slots(slot(0, "100.000000")),
                                        "; antennaCumRoutingPlusCut qncBooleanValueType 1" + extensions));
  removeLibs({"mylib"});

  options.dataModel = 1;
  EXPECT_EQ(runText(file), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(rules("m1"),
            layerRatios(slots(slot(0, "400.000000"))) +
                "property LEF57_ANTENNACUMROUTINGPLUSCUT qncStringPropType ANTENNACUMROUTINGPLUSCUT ;\n"
                "property LEF57_ANTENNAGATEPLUSDIFF qncStringPropType ANTENNAGATEPLUSDIFF 2 ;\n"
                "property LEF57_ANTENNAAREAMINUSDIFF qncStringPropType ANTENNAAREAMINUSDIFF 0.5  ;\n"
                "property LEF57_ANTENNAAREADIFFREDUCEPWL qncStringPropType ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.001 "
                "0.2 ) ) ;\n" +
                cumulative(2, slots(slot(0, "100.000000"))));
}

// Diffusion areas become signed keys: a negative one stays negative in the
// diode table and in the reduction table.
TEST_F(LefInLayerAntennaTest, NegativeDiffusionAreasKeepTheirSign) {
  options.dataModel = 2;
  EXPECT_EQ(runText(header(1000) +
                    "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNADIFFAREARATIO PWL ( ( -0.001 1 ) ( 0.001 2 "
                    ") ) ; ANTENNAAREADIFFREDUCEPWL ( ( -0.002 1 ) ( 0.001 0.2 ) ) ; END m1\nEND LIBRARY\n"),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(rules("m1"), layerRatios(slots(slot(0, "0.000000", " -1000=1.000000 1000=2.000000")),
                                     "; antennaAreaDiffReduce qncFlt1DTblValueType 1d 'diffArea' 010 def 1.000000: "
                                     "-2000.000000=1.000000 1000.000000=0.200000"));
}

// A layer of a referenced technology: the first refused change ends the
// filling, no parameter follows, and nothing of that technology changes.
TEST_F(LefInLayerAntennaTest, AReferencedLayerKeepsItsRatios) {
  options.libName = qnTechTest::nm("T");
  options.dataModel = 2;
  EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAAREARATIO 400 ; "
                                   "ANTENNAMODEL OXIDE2 ; ANTENNAAREARATIO 500 ; END m1\nEND LIBRARY\n"),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  const std::string before = qnTechTest::dump(savedTech("T"));

  options.libName = qnTechTest::nm("mylib");
  options.techRefs = qnArray<qnScalarName>();
  options.techRefs.append(qnTechTest::nm("T"));
  std::string during;
  in.script = [&](TestLefIn& i) { during = held(i.tech, "m1"); };
  EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAAREARATIO 410 ; "
                                   "ANTENNAAREAFACTOR 2 ; ANTENNAMODEL OXIDE2 ; "
                                   "ANTENNAAREARATIO 510 ; END m1\nEND LIBRARY\n"),
            0u)
      << thrownText;
  in.script = nullptr;
  // One refusal: the second slot is never tried, no parameter follows.
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50109): t.lef(2-3) : LAYER m1: Constraint 'antennaRatio' value does not match the "
            "referenced technology database: 'T'. Cannot modify a referenced technology database. Technology "
            "information was ignored. Ensure the technology data in this LEF file matches the referenced technology "
            "database.\n"
            "WARNING: (QNLEFDEF-50111): t.lef(3-5) : A constraint group named LEFDefaultRouteSpec already exists in a "
            "referenced technology database. Any new layer and default via definitions in this LEF could lead to "
            "errors. Ensure the LEF definition of layers and default vias matches that of the referenced technology "
            "database.\n");
  EXPECT_EQ(during,
            "qnFoundryRules@T 35 antennaRatio hard " + slots(slot(0, "400.000000"), slot(0, "500.000000")) + "\n");
  EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
  options.techRefs = qnArray<qnScalarName>();
}
