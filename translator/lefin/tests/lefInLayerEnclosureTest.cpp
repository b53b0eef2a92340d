// Enclosure rules as the layer reader stores them: a cut layer's ENCLOSURE
// and PREFERENCLOSURE statements as pair constraints with the metal below,
// and with the metal above through a placeholder that the next routing
// layer takes over; by data model, from LEF57_ENCLOSURE properties, in a
// technology that may not change, and, with antenna rules beside them, read
// a second time.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerEnclosureTest : public LayerRulesFixture {
 protected:
  // Every layer's lines, in layer order, of the saved technology (pairs
  // under their first layer).
  static std::string allRules(const char* libName = "mylib") { return allLayers(savedTech(libName)); }
};

// The group the rules go to at a data model.
const char* groupAt(unsigned dataModel) { return dataModel >= 4 ? "minDualExtension" : "qnFoundryRules"; }

// One pair constraint line: group, hardness, second layer, the items
// ("<key>={(o1,o2)...}") and the parameters.
std::string pair(const char* group, const char* hardness, const char* second, const std::string& items,
                 const std::string& params = "") {
  return std::string(group) + " 5 minDualExtension " + hardness + " to " + second +
         " qncIntDualIntArrayTblValueType 1d 'width' 110 def {}: " + items + params + "\n";
}

std::string notSupported(const char* syntax, unsigned dataModel, const char* lines = "3-4") {
  return std::string("WARNING: (QNLEFDEF-50119): t.lef(") + lines + ") : The syntax " + syntax +
         " is not supported in Quillon dataModel " + std::to_string(dataModel) +
         ", and was ignored. Check for support in a later data model.\n";
}

}  // namespace

// Each row reads m1, the cut layer v1 with the row's statements (1000
// database units per micron) and, when the row says so, m2 above, at data
// models 1 to 4, into a new technology.
TEST_F(LefInLayerEnclosureTest, StatementsBecomePairConstraints) {
  struct Row {
    const char* what;
    const char* rules;  // inside v1's LAYER statement
    bool metalAbove;    // m2 is read after v1
    // The rules of the layers; "G" stands for the data model's group.
    std::string stored;
    // Where data models below 4 differ; empty: as stored.
    std::string storedBelowFour;
    const char* dropped;  // the syntax below 4 warns of for each of `drops` statements, or null
    int drops;
  };
  const Row rows[] = {
      {"no position: below, and a placeholder that the metal above takes", "ENCLOSURE 0.05 0.01 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,10)}") + "v1:\nm2:\n" + pair("G", "hard", "v1", "0={(50,10)}"), "",
       nullptr, 0},
      {"no metal above: the placeholder stays", "ENCLOSURE 0.05 0.01 ;", false,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,10)}") + "v1:\n" + pair("G", "hard", "m1", "0={(50,10)}"), "", nullptr,
       0},
      {"two BELOW statements share one constraint, pairs in order",
       "ENCLOSURE BELOW 0.05 0.01 ; ENCLOSURE BELOW 0.04 0.02 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,10)(40,20)}") + "v1:\nm2:\n", "", nullptr, 0},
      {"a WIDTH statement is stored first, the keys still ascend",
       "ENCLOSURE BELOW 0.05 0.05 ; ENCLOSURE BELOW 0.1 0.1 WIDTH 0.5 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,50)} 500={(100,100)}") + "v1:\nm2:\n", "", nullptr, 0},
      {"ABOVE and BELOW apart", "ENCLOSURE ABOVE 0.03 0.03 ; ENCLOSURE BELOW 0.05 0.05 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,50)}") + "v1:\nm2:\n" + pair("G", "hard", "v1", "0={(30,30)}"), "",
       nullptr, 0},
      {"PREFERENCLOSURE: soft, no parameters", "PREFERENCLOSURE BELOW 0.02 0.02 WIDTH 0.3 ;", true,
       "m1:\n" + pair("G", "soft", "v1", "300={(20,20)}") + "v1:\nm2:\n", "", nullptr, 0},
      {"hard and soft rules of one pair apart", "ENCLOSURE BELOW 0.05 0.05 ; PREFERENCLOSURE BELOW 0.08 0.08 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,50)}") + pair("G", "soft", "v1", "0={(80,80)}") + "v1:\nm2:\n", "",
       nullptr, 0},
      {"LENGTH: one constraint per length from 4",
       "ENCLOSURE BELOW 0.05 0.05 LENGTH 0.2 ; ENCLOSURE BELOW 0.06 0.06 LENGTH 0.3 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "0={(50,50)}", "; length qncIntValueType 200") +
           pair("G", "hard", "v1", "0={(60,60)}", "; length qncIntValueType 300") + "v1:\nm2:\n",
       "m1:\nv1:\nm2:\n", "ENCLOSURE LENGTH", 2},
      {"EXCEPTEXTRACUT from 4; the statement without it at every level",
       "ENCLOSURE BELOW 0.1 0.1 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ; ENCLOSURE BELOW 0.1 0.1 WIDTH 0.3 ;", true,
       "m1:\n" + pair("G", "hard", "v1", "300={(100,100)}", "; extraCutDistance qncIntValueType 200") +
           pair("G", "hard", "v1", "300={(100,100)}") + "v1:\nm2:\n",
       "m1:\n" + pair("G", "hard", "v1", "300={(100,100)}") + "v1:\nm2:\n", "ENCLOSURE EXCEPTEXTRACUT", 1},
  };
  for (unsigned dataModel = 1; dataModel <= 4; ++dataModel)
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(dataModel));
      options.dataModel = dataModel;
      std::string file = header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\nLAYER v1 TYPE CUT ; " +
                         r.rules + " END v1\n";
      if (r.metalAbove) file += "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; END m2\n";
      EXPECT_EQ(runText(file + "END LIBRARY\n"), 0u) << thrownText;
      std::string warnings;
      for (int i = 0; r.dropped && dataModel < 4 && i < r.drops; ++i) warnings += notSupported(r.dropped, dataModel);
      EXPECT_EQ(printed(), warnings);
      std::string expected = dataModel < 4 && !r.storedBelowFour.empty() ? r.storedBelowFour : r.stored;
      for (size_t at = expected.find("G "); at != std::string::npos; at = expected.find("G ", at))
        expected.replace(at, 1, groupAt(dataModel));
      EXPECT_EQ(allRules(), expected);
      removeLibs({"mylib"});
    }
}

// Without a routing layer below, a masterslice layer below is the metal;
// without either, nothing is stored and nothing reported.
TEST_F(LefInLayerEnclosureTest, TheMetalBelowIsRoutingElseMasterslice) {
  options.dataModel = 4;
  EXPECT_EQ(
      runText(header(1000) + "LAYER v0 TYPE CUT ; ENCLOSURE 0.05 0.05 ; PREFERENCLOSURE 0.06 0.06 ; END v0\n"
                             "LAYER poly TYPE MASTERSLICE ; END poly\n"
                             "LAYER v1 TYPE CUT ; ENCLOSURE BELOW 0.05 0.05 ; ENCLOSURE ABOVE 0.03 0.03 ; END v1\n"
                             "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\nEND LIBRARY\n"),
      0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(allRules(), "v0:\npoly:\n" + pair("minDualExtension", "hard", "v1", "0={(50,50)}") + "v1:\nm1:\n" +
                            pair("minDualExtension", "hard", "v1", "0={(30,30)}"));
}

// A 5.6 writer's LEF57_ENCLOSURE: read as a statement and removed from data
// model 2 on (its EXCEPTEXTRACUT form dropped with 50119 below 4), a
// property below 2 and wherever no metal is below.
TEST_F(LefInLayerEnclosureTest, Lef57EnclosurePropertiesAreReadFromDataModelTwo) {
  const auto file = [](const char* m1, const char* value) {
    return std::string(
               "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nPROPERTYDEFINITIONS LAYER "
               "LEF57_ENCLOSURE STRING ; END PROPERTYDEFINITIONS\n") +
           m1 + "LAYER v1 TYPE CUT ; PROPERTY LEF57_ENCLOSURE \"" + value + "\" ; END v1\nEND LIBRARY\n";
  };
  const char kM1[] = "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\n";
  const char kPlain[] = "ENCLOSURE BELOW 0.05 0.05 ;";
  const char kExtraCut[] = "ENCLOSURE BELOW 0.1 0.1 WIDTH 0.3 EXCEPTEXTRACUT 0.2 ;";
  const std::string plainProp = "property LEF57_ENCLOSURE qncStringPropType ENCLOSURE BELOW 0.05 0.05 ;\n";
  struct Row {
    unsigned dataModel;
    const char* m1;  // the layers before v1
    const char* value;
    std::string stored;
    std::string printed;
  };
  const Row rows[] = {
      {1, kM1, kPlain, "m1:\nv1:\n" + plainProp, ""},
      {2, kM1, kPlain, "m1:\n" + pair("qnFoundryRules", "hard", "v1", "0={(50,50)}") + "v1:\n", ""},
      {4, kM1, kPlain, "m1:\n" + pair("minDualExtension", "hard", "v1", "0={(50,50)}") + "v1:\n", ""},
      {2, kM1, kExtraCut, "m1:\nv1:\n", notSupported("ENCLOSURE EXCEPTEXTRACUT", 2, "4-5")},
      {3, kM1, kExtraCut, "m1:\nv1:\n", notSupported("ENCLOSURE EXCEPTEXTRACUT", 3, "4-5")},
      {4, kM1, kExtraCut,
       "m1:\n" + pair("minDualExtension", "hard", "v1", "300={(100,100)}", "; extraCutDistance qncIntValueType 200") +
           "v1:\n",
       ""},
      {4, "", kPlain, "v1:\n" + plainProp, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.value) + " at " + std::to_string(r.dataModel) + (*r.m1 ? "" : ", no metal"));
    options.dataModel = r.dataModel;
    EXPECT_EQ(runText(file(r.m1, r.value)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(allRules(), r.stored);
    removeLibs({"mylib"});
  }
}

// A technology open read-only: the changed enclosure of a matching
// constraint and the placeholder the metal above would take stay as they
// were, each refusal reported once.
TEST_F(LefInLayerEnclosureTest, AReadOnlyTechnologyKeepsEnclosuresAndPlaceholders) {
  for (const unsigned dataModel : {1u, 4u}) {
    SCOPED_TRACE(dataModel);
    const char* group = groupAt(dataModel);
    options.libName = qnTechTest::nm("T");
    options.dataModel = dataModel;
    // m2 is read before the ABOVE rule, so its placeholder waits.
    EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\nLAYER v1 TYPE CUT ; END "
                                     "v1\nLAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; END m2\n"
                                     "END LIBRARY\n"),
              0u)
        << thrownText;
    EXPECT_EQ(
        runText(header(1000) + "LAYER v1 TYPE CUT ; ENCLOSURE BELOW 0.05 0.05 ; ENCLOSURE ABOVE 0.03 0.03 ; END v1\n"
                               "END LIBRARY\n"),
        0u)
        << thrownText;
    EXPECT_EQ(printed(), "");
    const std::string rules = "m1:\n" + pair(group, "hard", "v1", "0={(50,50)}") + "v1:\n" +
                              pair(group, "hard", "m1", "0={(30,30)}") + "m2:\n";
    EXPECT_EQ(allRules("T"), rules);
    const std::string before = qnTechTest::dump(savedTech("T"));

    options.libName = qnTechTest::nm("mylib");
    options.techLibName = qnTechTest::nm("T");
    std::string during;
    in.script = [&](TestLefIn& i) { during = allLayers(i.tech); };
    EXPECT_EQ(
        runText(header(1000) + "LAYER v1 TYPE CUT ; ENCLOSURE BELOW 0.06 0.06 ; ENCLOSURE ABOVE 0.03 0.03 ; END v1\n"
                               "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; END m2\nEND LIBRARY\n"),
        0u)
        << thrownText;
    in.script = nullptr;
    const std::string prefix =
        " does not match the referenced technology database: 'T'. Cannot modify a read-only "
        "technology database. Technology information was ignored. Ensure the technology data "
        "in the LEF file matches the existing technology database.\n";
    EXPECT_EQ(printed(),
              "ERROR: (QNLEFDEF-50110): t.lef(2-3) : LAYERS m1, v1: Constraint 'minDualExtension' value" + prefix +
                  "ERROR: (QNLEFDEF-50110): t.lef(3-4) : LAYERS v1, m1: Constraint 'minDualExtension' value" + prefix);
    EXPECT_EQ(during, rules);
    EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
    options.techLibName = qnScalarName();
    removeLibs({"mylib", "T"});
  }
}

// A stack with antenna models and a BELOW and an ABOVE enclosure on each
// cut layer, read twice: the second read finds every constraint as it is
// (the same objects, no pair doubled) and reports nothing.
TEST_F(LefInLayerEnclosureTest, ASecondReadChangesNothing) {
  const std::string file =
      header(1000) +
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; ANTENNAAREARATIO 400 ; ANTENNACUMAREARATIO 100 ; "
      "ANTENNAAREAFACTOR 2 ; "
      "ANTENNADIFFAREARATIO PWL ( ( 0 1 ) ( 0.5 2 ) ) ; ANTENNAMODEL OXIDE2 ; ANTENNACUMSIDEAREARATIO 30 ; END m1\n"
      "LAYER v1 TYPE CUT ; ENCLOSURE BELOW 0.05 0.01 ; ENCLOSURE ABOVE 0.04 0.02 ; PREFERENCLOSURE 0.06 0.06 ; "
      "ANTENNAAREARATIO 5 ; ANTENNACUMAREARATIO 20 ; END v1\n"
      "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; ANTENNACUMAREARATIO 100 ; ANTENNAAREAFACTOR 2 ; "
      "ANTENNAGATEPLUSDIFF 2 ; ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) "
      "( 0.001 0.2 ) ) ; END m2\n"
      "LAYER v2 TYPE CUT ; ENCLOSURE BELOW 0.05 0.05 WIDTH 0.3 ; ENCLOSURE ABOVE 0.07 0.07 ; END v2\n"
      "LAYER m3 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m3\nEND LIBRARY\n";
  for (const unsigned dataModel : {1u, 4u}) {
    SCOPED_TRACE(dataModel);
    const char* group = groupAt(dataModel);
    options.dataModel = dataModel;
    EXPECT_EQ(runText(file), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    const std::string rules = allRules();
    // The enclosures, one pair each.
    for (const std::string& line :
         {pair(group, "hard", "v1", "0={(50,10)}"), pair(group, "soft", "v1", "0={(60,60)}"),
          pair(group, "hard", "v1", "0={(40,20)}"), pair(group, "hard", "v2", "300={(50,50)}"),
          pair(group, "hard", "v2", "0={(70,70)}")})
      EXPECT_NE(rules.find(line), std::string::npos) << line << rules;
    const std::string first = qnTechTest::dump(savedTech());
    EXPECT_EQ(runText(file), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(allRules(), rules);
    EXPECT_EQ(qnTechTest::dump(savedTech()), first);
    removeLibs({"mylib"});
  }
}
