// The services of the file's end and of the layer import: the LEF default
// routing rules with their routing layers and vias, the per-kind default
// groups, the minimum-cut rework, the poly-routing test, the overlap layer
// and micron conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lefInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LefInFinishTest : public lefInTest::LefInFixture {};

// "<name> in <library>[ of the definition]", or "null".
std::string describe(const qnConstraintGroup* g) {
  // A null group is a valid result here, as for a read-only technology without default rules.
  if (!g) return "null";
  qnString lib;
  // The library is taken from the group's own database, so a group found through a reference shows
  // "in R" and not the library of the technology that was asked.
  static_cast<const qnTech*>(g->getDatabase())->getLibName(qnNativeNS(), lib);
  return qnTechTest::str(g->getName()) + " in " + qnTechTest::str(lib) + (g->getDef() ? " of the definition" : "");
}

// Calls getDefaultRules() directly, without a run, on a technology prepared per row, and checks
// which group comes back, where it lives and what is reported.
TEST_F(LefInFinishTest, TheDefaultRulesAreFoundOrMadeByNameDataModelAndReference) {
  // What exists before the call: no group, one created by name alone, one created under the
  // definition with another name, one in the referenced technology "R", or a technology opened for
  // reading.
  enum Held { cNothing, cOwnPlain, cOwnOfDef, cRefOfDef, cReadOnly };
  struct Row {
    const char* what;
    Held held;
    unsigned dataModel;
    const char* optionName;
    const char* result;
    const char* printed;
  };
  // The data model decides two things. Below 4 the option's name is ignored, and a group found in
  // a reference is used itself, with a warning. From 4 on a referenced group leads to a new one
  // here, whose name gets the library appended: LEFDefaultRouteSpec_mylib.
  const Row rows[] = {
      {"made with the option's name", cNothing, 5, "MyRules", "MyRules in mylib of the definition", ""},
      {"made with the default name", cNothing, 4, "", "LEFDefaultRouteSpec in mylib of the definition", ""},
      // A group named like a definition belongs to it.
      {"below data model 4 always the default name", cNothing, 3, "MyRules",
       "LEFDefaultRouteSpec in mylib of the definition", ""},
      {"an own group by its name", cOwnPlain, 5, "", "LEFDefaultRouteSpec in mylib of the definition", ""},
      {"an own group of the definition", cOwnOfDef, 5, "MyRules", "Own in mylib of the definition", ""},
      {"a referenced group below data model 4", cRefOfDef, 3, "", "LEFDefaultRouteSpec in R of the definition",
       "WARNING: (QNLEFDEF-50111): t.lef(0-5) : A constraint group named LEFDefaultRouteSpec already exists in a "
       "referenced technology database. Any new layer and default via definitions in this LEF could lead to "
       "errors. Ensure the LEF definition of layers and default vias matches that of the referenced technology "
       "database.\n"},
      {"a referenced group from data model 4: a new one here", cRefOfDef, 4, "",
       "LEFDefaultRouteSpec_mylib in mylib of the definition",
       "INFO: (QNLEFDEF-50143): t.lef(0-5) : A constraint group named LEFDefaultRouteSpec_mylib of the "
       "constraintGroupDef type LEFDefaultRouteSpec is created in the technology database in library mylib because "
       "a LEFDefaultRouteSpec already exists in the referenced technology database.\n"},
      {"nothing to find in a read-only technology", cReadOnly, 5, "", "null", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qnTech* tech = newTech("mylib");
    qnConstraintGroupDef* def = lefDefTest::defaultRouteSpecDef();
    switch (r.held) {
      case cNothing:
        break;
      case cOwnPlain:
        // Created without naming the definition; the row still expects it to be reported as
        // belonging to it.
        qnConstraintGroup::create(tech, "LEFDefaultRouteSpec", false);
        break;
      case cOwnOfDef:
        // The name "Own" matches neither the option's "MyRules" nor the default name, so this
        // group can be found by its definition alone.
        qnConstraintGroup::create(tech, def, "Own", false, qncAndGroupOperator);
        break;
      case cRefOfDef: {
        qnTech* ref = newTech("R");
        qnConstraintGroup::create(ref, def, "LEFDefaultRouteSpec", false, qncAndGroupOperator);
        qnTechTest::setRefs(tech, {ref});
        break;
      }
      case cReadOnly:
        // The technology has to be saved and closed before it can be opened again in read mode. No
        // group can then be made in it, which is why the row expects null.
        tech->save();
        purgeAll();
        tech = qnTech::open(qnLib::create(qnTechTest::nm("mylib"), "mylib"), 'r');
        break;
    }
    options.dataModel = r.dataModel;
    options.defaultRuleName = r.optionName;
    // The import keeps the group it found, so every row needs a fresh one; a reused import would
    // answer with the previous row's group.
    TestLefIn lefIn(out.adapter);
    lefIn.options = &options;
    lefIn.tech = tech;
    lefIn.fileName = "t.lef";
    // Appears as the second number of "t.lef(0-5)" in the expected messages.
    lefIn.scriptLine = 5;
    qnConstraintGroup* group = lefIn.getDefaultRules();
    EXPECT_EQ(describe(group), r.result);
    EXPECT_EQ(printed(), r.printed);
    // Kept: asked again, the same group and no message.
    EXPECT_EQ(lefIn.getDefaultRules(), group);
    // The group is kept in this public field, which explains why the second call neither searches
    // nor reports again.
    EXPECT_EQ(lefIn.defaultRuleGroup, group);
    EXPECT_EQ(printed(), "");
    // Open databases are closed before their directories go, and the next row creates "mylib" and
    // perhaps "R" again under the same names.
    purgeAll();
    std::filesystem::remove_all("mylib");
    std::filesystem::remove_all("R");
  }
}

TEST_F(LefInFinishTest, TheFirstOverlapLayerIsStoredAndLaterOnesAreAliases) {
  std::string seen;
  // The script is called by the run with the import itself, so the names are set and read back
  // while the import still holds them.
  in.script = [&](TestLefIn& i) {
    i.setOverlapLayer("OVERLAP");
    i.setOverlapLayer("OVL2");
    i.setOverlapLayer("OVL3");
    seen = qnTechTest::str(i.overlapLayerName);
    // Builds one string with the stored name first and the aliases in the order they were set.
    for (const qnString& alias : i.overlapLayerAliases) seen += " " + qnTechTest::str(alias);
  };
  EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n"), 0u);
  EXPECT_EQ(seen, "OVERLAP OVL2 OVL3");
  // The saved technology carries the first name alone; OVL2 and OVL3 exist as aliases in the
  // import.
  EXPECT_EQ(legacy(savedTech(), "OVERLAPLAYER"), "OVERLAP");
  EXPECT_EQ(printed(), "");
}

TEST_F(LefInFinishTest, MicronsBecomeDatabaseUnitsHalvesAwayFromZero) {
  struct Row {
    unsigned dbUnits;
    double microns;
    int dbu;  // 0 with refused
    bool refused;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The product is rounded, then checked against the int range. 0.0005 at 1000 is 0.5 and gives 1,
  // -0.0005 gives -1, 0.0004 is 0.4 and gives 0; 0.015 at 100 is 1.5 and gives 2. The range is
  // lopsided: -2147483.648 at 1000 is exactly INT_MIN and passes, while +2147483.648 is one above
  // INT_MAX and is refused. Infinities and NaN are refused too.
  const Row rows[] = {
      {1000, 0.0, 0, false},         {1000, 0.0005, 1, false},     {1000, -0.0005, -1, false},
      {1000, 0.0004, 0, false},      {1000, -0.0004, 0, false},    {2000, 1.25, 2500, false},
      {2000, -1.25, -2500, false},   {100, 0.015, 2, false},       {1000, 2147483.647, 2147483647, false},
      {1000, -2147483.648, INT_MIN, false},                  {1000, 2147483.648, 0, true},
      {1000, -2147483.649, 0, true}, {1000, inf, 0, true},         {1000, -inf, 0, true},
      {1000, std::nan(""), 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.microns) + " at " + std::to_string(r.dbUnits));
    in.dbUnits = r.dbUnits;
    // A throw leaves this at 0, which is why refused rows carry 0 as their result.
    int dbu = 0;
    const unsigned thrown = qnTechTest::thrown([&] { dbu = in.uuToDBU(r.microns); });
    // 101 is the message number of the exception expected for a refused value; 0 means nothing was
    // thrown.
    EXPECT_EQ(thrown, r.refused ? 101u : 0u);
    EXPECT_EQ(dbu, r.dbu);
  }
}

TEST_F(LefInFinishTest, SquareMicronsBecomeSquareDatabaseUnitsRoundedAndChecked) {
  struct Row {
    unsigned dbUnits;
    double squareMicrons;
    int dbu;  // 0 with refused
    bool refused;
  };
  // Worked out: 0.1225 * 2000 * 2000 = 490000, and 0.0001 * 100 * 100 = 1. At 1000 the factor is
  // 1000000, so 0.0000006 is 0.6 and rounds to 1, while 0.0000004 is 0.4 and rounds to 0.
  // 2147.4836 gives 2147483600, still below INT_MAX (2147483647); 2147.4837 gives 2147483700 and
  // is refused.
  const Row rows[] = {
      // The factor is squared: 0.1225 at 2000 per micron, not 0.1225 * 2000.
      {1000, 0.0, 0, false},          {1000, 0.0000006, 1, false},      {1000, -0.0000006, -1, false},
      {1000, 0.0000004, 0, false},    {2000, 0.1225, 490000, false},    {100, 0.0001, 1, false},
      {1000, 2147.4836, 2147483600, false}, {1000, 2147.4837, 0, true}, {1000, std::nan(""), 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.squareMicrons) + " at " + std::to_string(r.dbUnits));
    in.dbUnits = r.dbUnits;
    // Starts at 0 for the same reason as in the micron test: a refused conversion assigns nothing.
    int dbu = 0;
    const unsigned thrown = qnTechTest::thrown([&] { dbu = in.uuToDBUArea(r.squareMicrons); });
    EXPECT_EQ(thrown, r.refused ? 101u : 0u);
    EXPECT_EQ(dbu, r.dbu);
  }
}

// --- the default routing rules' layers and vias ----------------------------------------------

const char kUnitsOnly[] = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n";

// Falls back to the number itself when the technology has no layer with it, so a list can be
// printed even if a layer is absent.
std::string layerName(const qnTech* tech, qnUInt4 number) {
  const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, number);
  return layer ? qnTechTest::str(layer->getName()) : std::to_string(number);
}

// The hard simple constraint of the kind in the technology's group named
// "LEFDefaultRouteSpec": "layers M1 M2", "defs V1 V2", "topologies V1 GV1",
// "other" for a value of another class; "none" without one, "no group"
// without the group.
std::string defaultRule(const qnTech* tech, qnSimpleConstraintTypeEnum type) {
  // Looks for the default name, so a group created under the option's name is not seen; callers
  // leave that option unset.
  const qnConstraintGroup* g = qnConstraintGroup::find(tech, "LEFDefaultRouteSpec");
  if (!g) return "no group";
  const qnConstraint* c = qnSimpleConstraint::find(g, qnSimpleConstraintDef::get(type), 1);
  // A soft constraint reads the same as a missing one.
  if (!c || !c->isHard()) return "none";
  return lefInTest::routingListText(tech, c->getValue());
}

// A technology of two metal layers around a cut layer, the via definitions
// V1 and V2 and the generated vias GV1 and GV2 (variants of VGEN), and the
// group "LEFDefaultRouteSpec" holding the valid routing vias of the row.
// The file adds V2, or V2 and GV2, as its default vias; what is stored
// afterwards follows the data model.
TEST_F(LefInFinishTest, TheValidRoutingViasAreTheStoredOnesThenTheFilesAsTheDataModelKeepsThem) {
  // The content of the group before the run. cTopologyArray mixes a definition with a generated
  // via, and cOtherKind is a value that is no via list at all.
  enum Stored { cNoVias, cDefArray, cTopologyArray, cOtherKind };
  enum FileVias { cDefsOnly, cDefAndGenerated };
  struct Row {
    unsigned dataModel;
    Stored stored;
    FileVias file;
    const char* after;
  };
  // At data model 4 the list stays an array of definitions while it holds nothing else; one
  // generated via, stored or new, turns the whole list into topologies. At 3 it is always
  // definitions and generated vias drop out: stored V1 GV1 plus V2 GV2 becomes "defs V1 V2".
  // Stored entries come first, and a value of another kind is replaced rather than extended.
  const Row rows[] = {
      {4, cNoVias, cDefsOnly, "defs V2"},
      {4, cNoVias, cDefAndGenerated, "topologies V2 GV2"},
      {4, cDefArray, cDefsOnly, "defs V1 V2"},
      {4, cDefArray, cDefAndGenerated, "topologies V1 V2 GV2"},
      {4, cTopologyArray, cDefsOnly, "topologies V1 GV1 V2"},
      {4, cTopologyArray, cDefAndGenerated, "topologies V1 GV1 V2 GV2"},
      {4, cOtherKind, cDefsOnly, "defs V2"},
      {4, cOtherKind, cDefAndGenerated, "topologies V2 GV2"},
      {3, cNoVias, cDefsOnly, "defs V2"},
      {3, cNoVias, cDefAndGenerated, "defs V2"},
      {3, cDefArray, cDefsOnly, "defs V1 V2"},
      {3, cDefArray, cDefAndGenerated, "defs V1 V2"},
      {3, cTopologyArray, cDefsOnly, "defs V1 V2"},
      {3, cTopologyArray, cDefAndGenerated, "defs V1 V2"},
      {3, cOtherKind, cDefsOnly, "defs V2"},
      {3, cOtherKind, cDefAndGenerated, "defs V2"},
  };
  // Indexed by Stored, so its order must follow that enum.
  static const char* const kStored[] = {"nothing", "definitions", "topologies", "another kind"};
  for (const Row& r : rows) {
    SCOPED_TRACE("data model " + std::to_string(r.dataModel) + ", stored " + kStored[r.stored] +
                 (r.file == cDefsOnly ? ", a definition" : ", a definition and a generated via"));
    savedLib("mylib", [&r](qnTech* t) {
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "CUT1", 2, qncCutMaterial, 2);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnStdViaDef* v1 = qnStdViaDef::create(t, "V1", m1, m2, qnViaParam());
      qnStdViaDef::create(t, "V2", m1, m2, qnViaParam());
      qnStdViaDef* gen = qnStdViaDef::create(t, "VGEN", m1, m2, qnViaParam());
      // GV2 gets a cut width of its own, so the two variants of VGEN differ in their parameters
      // and not just in name.
      qnViaParam bigger;
      bigger.setCutWidth(10);
      qnViaVariant* gv1 = qnStdViaVariant::create(t, "GV1", gen, qnViaParam());
      qnStdViaVariant::create(t, "GV2", gen, bigger);
      qnConstraintGroup* g = qnConstraintGroup::create(t, "LEFDefaultRouteSpec", false);
      qnValue* value = nullptr;
      switch (r.stored) {
        case cNoVias:
          // Leaves the group in place but empty, which tests a group without the constraint rather
          // than a missing group.
          return;
        case cDefArray: {
          qnViaDefArray defs;
          defs.append(v1);
          value = qnViaDefArrayValue::create(t, defs);
          break;
        }
        case cTopologyArray: {
          qnViaTopologyArray topologies;
          topologies.append(qnViaTopology(v1));
          // V1 enters as a plain definition and GV1 as a variant; at data model 3 the first
          // survives and the second does not.
          topologies.append(qnViaTopology(gv1));
          value = qnViaTopologyArrayValue::create(t, topologies);
          break;
        }
        case cOtherKind:
          // An integer where a via list is expected; the number itself plays no part in the
          // result.
          value = qnIntValue::create(t, 7);
          break;
      }
      qnConstraintGroupMem::create(
          g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias), value, true));
    });
    options.dataModel = r.dataModel;
    in.script = [&r](TestLefIn& i) {
      // The vias are looked up by name in the technology the run works on, not taken from pointers
      // of the set-up above.
      i.addViaDef(qnViaTopology(qnViaDef::find(i.tech, "V2")));
      if (r.file == cDefAndGenerated) i.addViaDef(qnViaTopology(qnViaVariant::find(i.tech, "GV2")));
    };
    EXPECT_EQ(runText(kUnitsOnly), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    const qnTech* tech = savedTech();
    EXPECT_EQ(defaultRule(tech, qncValidRoutingVias), r.after);
    // The file has no LAYER statement, so the run must not write a layer list, even though the
    // group exists.
    EXPECT_EQ(defaultRule(tech, qncValidRoutingLayers), "none");
    removeLibs({"mylib"});
  }
  // The script refers to a row of this test's local table, so it is cleared before that table is
  // gone.
  in.script = nullptr;
  options.dataModel = 5;
}

// Runs of LEF files with routing layers. The list read from the default
// rules grows by the file's new layers; a read-only technology library keeps
// its list, refusing a change once.
TEST_F(LefInFinishTest, TheValidRoutingLayersAreTheStoredOnesThenTheFilesNewOnes) {
  const std::string head = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n";
  auto layer = [](const char* name, const char* type) {
    // The extra statements go to ROUTING layers alone; a cut layer becomes "LAYER CUT1 TYPE CUT ;
    // END CUT1".
    const std::string extra = std::string(type) == "ROUTING" ? " DIRECTION HORIZONTAL ; PITCH 1 ; WIDTH 0.5 ;" : "";
    return std::string("LAYER ") + name + " TYPE " + type + " ;" + extra + " END " + name + "\n";
  };
  write("m1m2.lef", head + layer("M1", "ROUTING") + layer("CUT1", "CUT") + layer("M2", "ROUTING") + "END LIBRARY\n");
  // M3 stands before M1 on purpose. With M1 M2 already stored the result is M1 M2 M3: a known
  // layer keeps its place and is not listed twice, and a new one goes to the end.
  write("m3m1.lef", head + layer("M3", "ROUTING") + layer("M1", "ROUTING") + "END LIBRARY\n");
  write("cut.lef", head + layer("CUT1", "CUT") + "END LIBRARY\n");
  write("units.lef", kUnitsOnly);
  // Expected by both rows that add layer 99, whether or not the read-only technology already has a
  // rules group.
  const std::string refusedLayers =
      "ERROR: (QNLEFDEF-50110): units.lef(2-4) : Constraint 'validRoutingLayers' value does not match the "
      "referenced technology database: 'T'. Cannot modify a read-only technology database. Technology information "
      "was ignored. Ensure the technology data in the LEF file matches the existing technology database.\n";
  // The state before the tested run: nothing, a library from a first run, a technology library "T"
  // with the list M1 M2, or "T" with a layer but no rules group.
  enum Before { cNothing, cRunM1M2, cReadOnlyT, cReadOnlyTWithoutRules };
  struct Row {
    const char* what;
    Before before;
    std::vector<std::string> files;
    bool addsLayer;  // the pass adds layer number 99 as a routing layer
    const char* lib;
    const char* layers;
    std::string printed;
  };
  // Nothing is written when nothing changes: a file without routing layers or vias creates no
  // group, and a read-only technology whose list already equals the file's gives no message. A
  // refused change leaves both the list and a missing group as they were.
  const Row rows[] = {
      {"the file's routing layers", cNothing, {"m1m2.lef"}, false, "mylib", "layers M1 M2", ""},
      {"stored ones, then the file's new ones", cRunM1M2, {"m3m1.lef"}, false, "mylib", "layers M1 M2 M3", ""},
      {"no routing layer and no via: no group", cNothing, {"cut.lef"}, false, "mylib", "no group", ""},
      {"no routing layer: the stored list stays", cRunM1M2, {"cut.lef"}, false, "mylib", "layers M1 M2", ""},
      {"a read-only technology with an equal list", cReadOnlyT, {"m1m2.lef"}, false, "T", "layers M1 M2", ""},
      {"a read-only technology with another list", cReadOnlyT, {"units.lef"}, true, "T", "layers M1 M2",
       refusedLayers},
      {"a read-only technology without default rules", cReadOnlyTWithoutRules, {"units.lef"}, true, "T",
       "no group", refusedLayers},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    switch (r.before) {
      case cNothing:
        break;
      case cRunM1M2:
        ASSERT_EQ(run({"m1m2.lef"}), 0u) << thrownText;
        break;
      case cReadOnlyT:
        // "T" is made by an ordinary run that writes to it as its own library. Then the library
        // name goes back to "mylib" and "T" is attached as the technology library for the run
        // under test.
        options.libName = qnTechTest::nm("T");
        ASSERT_EQ(run({"m1m2.lef"}), 0u) << thrownText;
        options.libName = qnTechTest::nm("mylib");
        options.techLibName = qnTechTest::nm("T");
        break;
      case cReadOnlyTWithoutRules:
        // Built by hand instead of by a run, because a run over routing layers would also create
        // the default rules.
        savedLib("T", [](qnTech* t) { qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1); });
        options.techLibName = qnTechTest::nm("T");
        break;
    }
    // printed() also clears what it returns, so the check after the tested run sees that run's
    // messages alone.
    EXPECT_EQ(printed(), "");
    // Set after the set-up run, so layer 99 is not added there. It stays set during the next row's
    // set-up, so a row whose set-up runs a file must not follow one that adds the layer.
    in.script = [&r](TestLefIn& i) {
      if (r.addsLayer) i.addLayer(99);
    };
    // The run below passes a single file; a row with more would silently lose the others.
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(run({r.files[0]}), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(defaultRule(savedTech(r.lib), qncValidRoutingLayers), r.layers);
    // Without this reset the next row would still attach "T", which is removed on the next line.
    options.techLibName = qnScalarName();
    removeLibs({"mylib", "T"});
  }
  in.script = nullptr;
}

// A second file of one run starts from what the first stored.
TEST_F(LefInFinishTest, ASecondFileOfARunStartsFromTheFirstFilesLists) {
  const std::string head = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n";
  write("a.lef", head + "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 1 ; WIDTH 0.5 ; END M1\nEND LIBRARY\n");
  write("b.lef", head + "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; PITCH 1 ; WIDTH 0.5 ; END M2\nEND LIBRARY\n");
  std::vector<std::string> seeded;
  // Called once per file, after its LAYER statements were taken: the first call already sees M1,
  // which a.lef itself defines.
  in.script = [&seeded](TestLefIn& i) {
    std::string layers;
    for (qnUInt4 n : i.routingLayers) layers += " " + layerName(i.tech, n);
    seeded.push_back(layers);
  };
  EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
  // In the second call M1 comes from what the first file stored and M2 from b.lef, in that order.
  EXPECT_EQ(seeded, (std::vector<std::string>{" M1", " M1 M2"}));
  EXPECT_EQ(defaultRule(savedTech(), qncValidRoutingLayers), "layers M1 M2");
  in.script = nullptr;
}

// --- minimum cuts ----------------------------------------------------------------------------

class LefInMinCutTest : public lefInTest::LefInFixture {
 protected:
  // The import on a technology of its own, as a pass has it.
  void attach(TestLefIn& lefIn, qnTech* tech) {
    // With these three fields set a single service can be called without a run; the options are
    // the fixture's and shared by its imports.
    lefIn.options = &options;
    lefIn.tech = tech;
    lefIn.fileName = "t.lef";
  }
  static qnLayerConstraint* addTable(qnConstraintGroup* g, unsigned layer, const std::vector<std::pair<int, int>>& rows,
                                     std::initializer_list<qnConstraintParam*> params = {}) {
    // The keys are widths and the values numbers of cuts, so {{400, 2}, {800, 4}} asks for 2 cuts
    // from width 400 and 4 from 800. No rows give an empty table.
    qnInt1DTbl table(0, "width");
    for (const auto& row : rows) table.append(row.first, row.second);
    return lefDefTest::addValue(g, layer, qncMinNumCut, qnInt1DTblValue::create(g->getDatabase(), table), params);
  }
  // Gives "400:2 800:4", in table order, so a test also sees where a row was put in; an empty
  // table gives an empty string.
  static std::string table(const qnConstraint* c) {
    const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(c->getValue())->get();
    std::string out;
    for (qnUInt4 i = 0; i < t.getNumItems(); ++i)
      out += (i ? " " : "") + std::to_string(t.getHeader(i)) + ":" + std::to_string(t.getValue(i));
    return out;
  }
};

// Each routing layer of the technology loses one minimum-cut and one
// protrusion rule; cut layers and a referenced technology keep theirs.
TEST_F(LefInMinCutTest, RemovalDropsOneRuleOfEachKindPerOwnRoutingLayer) {
  // The layers themselves live in "R". "mylib" has none of its own and holds just constraints for
  // R's layer numbers, so the removal has to reach layers through the reference but delete only in
  // its own technology.
  qnTech* ref = newTech("R");
  qnPhysicalLayer::create(ref, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(ref, "V1", 2, qncCutMaterial, 2);
  qnPhysicalLayer::create(ref, "M2", 3, qncMetalMaterial, 3);
  qnPhysicalLayer::create(ref, "P1", 4, qncPolyMaterial, 0);
  qnPhysicalLayer::create(ref, "M3", 5, qncMetalMaterial, 5);
  qnTech* tech = newTech("mylib");
  qnTechTest::setRefs(tech, {ref});
  qnConstraintGroup* own = tech->getFoundryRules();
  // Two tables on M1 show that one call removes a single rule of the kind: 100:2 goes, 200:3
  // stays.
  addTable(own, 1, {{100, 2}});
  addTable(own, 1, {{200, 3}});
  lefDefTest::addInt(own, 1, qncMinProtrusionNumCut, 2);
  addTable(own, 3, {{100, 2}});
  // A soft rule, which the removal is expected to drop like a hard one.
  lefDefTest::addInt(own, 3, qncMinProtrusionNumCut, 2, {}, false);
  // V1 is a cut layer and P1, below, a poly layer; neither counts as a routing layer here, so both
  // tables must survive.
  addTable(own, 2, {{100, 2}});
  addTable(own, 4, {{100, 2}});
  // A referenced soft rule comes before the own hard one of its kind.
  addTable(ref->getFoundryRules(), 1, {{300, 2}});
  lefDefTest::addInt(ref->getFoundryRules(), 1, qncMinProtrusionNumCut, 3, {}, false);
  lefDefTest::addInt(ref->getFoundryRules(), 3, qncMinProtrusionNumCut, 4);
  // M3 has a rule in the reference alone, so there is nothing to remove for it.
  addTable(ref->getFoundryRules(), 5, {{300, 2}});
  TestLefIn lefIn(out.adapter);
  attach(lefIn, tech);
  lefIn.removeMinCutConstraints();
  auto rulesOn = [&](const qnTech* owner, unsigned layer, qnLayerConstraintTypeEnum type) {
    std::string out;
    qnIter<qnConstraint> it(
        qnLayerConstraint::getConstraints(owner->getFoundryRules(), layer, qnLayerConstraintDef::get(type)));
    while (const qnConstraint* c = it.getNext()) {
      // Leaves out constraints that belong to another technology, so the own and the referenced
      // rules can be checked separately.
      if (c->getDatabase() != owner) continue;
      out += out.empty() ? "" : ",";
      out += type == qncMinNumCut ? table(c) : std::to_string(static_cast<const qnIntValue*>(c->getValue())->get());
    }
    return out;
  };
  // On layers 1 and 3 the protrusion rules in "mylib" are gone although "R" has rules of that kind
  // for the same layers; the checks on "R" further down show that those were passed over, not
  // removed.
  EXPECT_EQ(rulesOn(tech, 1, qncMinNumCut), "200:3");
  EXPECT_EQ(rulesOn(tech, 1, qncMinProtrusionNumCut), "");
  EXPECT_EQ(rulesOn(tech, 3, qncMinNumCut), "");
  EXPECT_EQ(rulesOn(tech, 3, qncMinProtrusionNumCut), "");
  EXPECT_EQ(rulesOn(tech, 2, qncMinNumCut), "100:2");
  EXPECT_EQ(rulesOn(tech, 4, qncMinNumCut), "100:2");
  EXPECT_EQ(rulesOn(ref, 1, qncMinNumCut), "300:2");
  EXPECT_EQ(rulesOn(ref, 1, qncMinProtrusionNumCut), "3");
  EXPECT_EQ(rulesOn(ref, 3, qncMinProtrusionNumCut), "4");
  EXPECT_EQ(rulesOn(ref, 5, qncMinNumCut), "300:2");
  EXPECT_EQ(printed(), "");
}

// A cut layer V1 between M1 (below) and M2 (above), widths in database
// units: each row's table after the update, the neighbour direction given
// by parameter 97 when the row has one.
TEST_F(LefInMinCutTest, ACutLayersTableStartsWithOneCutBelowItsFirstWidth) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, int>> table;
    int above;  // hard minimum width of M2; -1 none, below -1: a soft one of -above
    int below;  // of M1
    int side;   // parameter 97; 0 none
    bool referenced;
    const char* after;
  };
  // The new first row is keyed by the smaller of the neighbours' hard minimum widths, if that lies
  // below the table's first width: 200 and 300 before 400 give 200:1. With 500 and 600 the smaller
  // is not below 400, so the key falls back to 0. With parameter 1, widths 300 above and 200 below
  // give 300:1, as the layer below is left out. A table that is empty, starts at key 0 or already
  // starts with 1 cut is not touched.
  const Row rows[] = {
      {"the smaller neighbour width", {{400, 2}, {800, 4}}, 200, 300, 0, false, "200:1 400:2 800:4"},
      {"the smaller one from below", {{400, 2}, {800, 4}}, 350, 300, 0, false, "300:1 400:2 800:4"},
      {"neighbours not below the first width: key 0", {{400, 2}, {800, 4}}, 500, 600, 0, false,
       "0:1 400:2 800:4"},
      {"already 1 cut first: unchanged", {{400, 1}, {800, 4}}, 200, 300, 0, false, "400:1 800:4"},
      {"an empty table: unchanged", {}, 200, 300, 0, false, ""},
      {"first key 0: unchanged", {{0, 2}, {800, 4}}, 200, 300, 0, false, "0:2 800:4"},
      {"parameter 1: the layer above only", {{400, 2}}, 300, 200, 1, false, "300:1 400:2"},
      {"parameter 2: the layer below only", {{400, 2}}, 200, 300, 2, false, "300:1 400:2"},
      {"parameter 2, no width below: key 0", {{400, 2}}, 200, -1, 2, false, "0:1 400:2"},
      {"one neighbour width", {{400, 2}}, -1, 300, 0, false, "300:1 400:2"},
      {"no neighbour width: key 0", {{400, 2}}, -1, -1, 0, false, "0:1 400:2"},
      {"a soft width does not count", {{400, 2}}, -100, 300, 0, false, "300:1 400:2"},
      {"a referenced technology's table: unchanged", {{400, 2}}, 200, 300, 0, true, "400:2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qnTech* ref = newTech("R");
    qnTech* tech = newTech("mylib");
    // For the referenced row layers, widths and table all live in "R", so the table would qualify
    // for a change if it belonged to "mylib".
    qnTech* layers = r.referenced ? ref : tech;
    qnPhysicalLayer::create(layers, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer* v1 = qnPhysicalLayer::create(layers, "V1", 2, qncCutMaterial, 2);
    qnPhysicalLayer::create(layers, "M2", 3, qncMetalMaterial, 3);
    if (r.referenced) qnTechTest::setRefs(tech, {ref});
    qnConstraintGroup* rules = layers->getFoundryRules();
    // The sign carries the strength: -100 becomes a soft width of 100, and 200 a hard one.
    if (r.above != -1) lefDefTest::addInt(rules, 3, qncMinWidth, r.above < 0 ? -r.above : r.above, {}, r.above >= 0);
    if (r.below != -1) lefDefTest::addInt(rules, 1, qncMinWidth, r.below < 0 ? -r.below : r.below, {}, r.below >= 0);
    qnLayerConstraint* c = addTable(
        rules, v1->getNumber(), r.table,
        r.side ? std::initializer_list<qnConstraintParam*>{lefDefTest::intParam(layers, qncNeighborLayerMetalType,
                                                                                r.side)}
               : std::initializer_list<qnConstraintParam*>{});
    TestLefIn lefIn(out.adapter);
    attach(lefIn, tech);
    lefIn.updateMinCutConstraints();
    // The table is read through the pointer from before the update, so the constraint must stay
    // the same object and just its table may change.
    EXPECT_EQ(table(c), r.after);
    EXPECT_EQ(printed(), "");
    // Closes the technologies before their directories are deleted, as the next row makes both
    // names again.
    purgeAll();
    std::filesystem::remove_all("mylib");
    std::filesystem::remove_all("R");
  }
}

// The rework at a file's end in a read-only technology library: each change
// is refused once, nothing changes and the file's read still ends well.
TEST_F(LefInMinCutTest, InAReadOnlyTechnologyTheReworkIsRefusedAndNothingChanges) {
  // M1 has a rule the removal would drop, and V1 a table the update would extend with a first row
  // 0:1, as no minimum width is set. Both steps therefore have something to refuse.
  savedLib("T", [](qnTech* t) {
    qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
    addTable(t->getFoundryRules(), 1, {{100, 2}});
    addTable(t->getFoundryRules(), 2, {{400, 2}});
  });
  options.techLibName = qnTechTest::nm("T");
  // The two messages differ only in the layer and constraint they name.
  auto refused = [](const char* what) {
    return std::string("ERROR: (QNLEFDEF-50110): t.lef(2-4) : ") + what +
           " does not match the referenced technology database: 'T'. Cannot modify a read-only technology "
           "database. Technology information was ignored. Ensure the technology data in the LEF file matches the "
           "existing technology database.\n";
  };
  // The file has no layers of its own; the rework at its end still goes through those of the
  // technology. The return value 0 shows that a refusal does not end the run.
  EXPECT_EQ(runText(kUnitsOnly), 0u) << thrownText;
  // The order is fixed by the rework: the removal on routing layers reports before the update on
  // cut layers.
  EXPECT_EQ(printed(), refused("LAYER M1: Constraint 'minNumCut' value") +
                           refused("LAYER V1: Constraint 'minNumCut' value"));
  const qnTech* tech = savedTech("T");
  std::vector<std::string> tables;
  for (unsigned layer : {1u, 2u}) {
    qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(tech->getFoundryRules(), layer,
                                                              qnLayerConstraintDef::get(qncMinNumCut)));
    while (const qnConstraint* c = it.getNext()) tables.push_back(table(c));
  }
  // Read again after the run: neither the drop on M1 nor the new first row on V1 took place.
  EXPECT_EQ(tables, (std::vector<std::string>{"100:2", "400:2"}));
  options.techLibName = qnScalarName();
}

// --- per-kind default groups and poly routing layers -----------------------------------------

TEST_F(LefInFinishTest, PerKindDefaultGroupsLiveUnderTheDefaultRulesFromDataModel4) {
  // Takes the two sides of the limit: at 3 the rules group itself serves every kind asked for
  // here, at 4 the kind gets a group of its own.
  for (unsigned dataModel : {3u, 4u}) {
    SCOPED_TRACE("data model " + std::to_string(dataModel));
    qnTech* tech = newTech("mylib");
    options.dataModel = dataModel;
    TestLefIn lefIn(out.adapter);
    lefIn.options = &options;
    lefIn.tech = tech;
    qnConstraintGroup* rules = lefIn.getDefaultRules();
    ASSERT_NE(rules, nullptr);
    qnConstraintGroup* g = lefIn.getDefaultConstraintGroup(qncMinWidth);
    // Asking twice must give the same group; a second creation would also show up in the member
    // list checked below.
    EXPECT_EQ(lefIn.getDefaultConstraintGroup(qncMinWidth), g);
    if (dataModel == 3) {
      EXPECT_EQ(g, rules);
    } else {
      ASSERT_NE(g, rules);
      // The name is made of the constraint's name, "Default_" and the library.
      EXPECT_EQ(lefDefTest::nameOf(g), "minWidthDefault_mylib");
      // The new group must be the sole member of the default rules, which also proves that the
      // second request did not add it again.
      std::vector<const qnObject*> members;
      qnIter<qnConstraintGroupMem> it(rules->getMembers());
      while (const qnConstraintGroupMem* m = it.getNext()) members.push_back(m->getObject());
      EXPECT_EQ(members, (std::vector<const qnObject*>{g}));
    }
    EXPECT_EQ(printed(), "");
    purgeAll();
    std::filesystem::remove_all("mylib");
  }
  options.dataModel = 5;
}

// A poly layer is a routing layer by its LEF58_TYPE text or when the file
// recorded it as a routing layer; other materials never.
TEST_F(LefInFinishTest, APolyLayerRoutesByItsTypeTextOrAsARecordedRoutingLayer) {
  const std::string wrongType =
      "WARNING: (QNLEFDEF-50120): t.lef(0-5) : Invalid Type for : LEF58_TYPE. The property type specified in tech is "
      "incorrect. The type must be : qncStringPropType instead of : qncIntPropType. Correct the property type in the "
      "database.\n";
  // The type text is tested first; the recorded routing layers decide when it does not match.
  struct Row {
    const char* what;
    qnMaterialEnum material;
    const char* lef58Type;  // "#" an integer property; null none
    bool recorded;          // in routingLayers
    int polyRouting;
    std::string printed;
  };
  // The text must match exactly: "TYPE POLYROUTING;" without the blank, or with MASK 2 added, does
  // not count, and then the layer routes only if recorded. Metal gives 0 even with the right text
  // and a record, since the question is about poly layers. A property of the wrong type is
  // reported and then treated like a missing one.
  const Row rows[] = {
      {"metal", qncMetalMaterial, "TYPE POLYROUTING ;", true, 0, ""},
      {"poly routing by its type", qncPolyMaterial, "TYPE POLYROUTING ;", false, 1, ""},
      {"no blank before the semicolon", qncPolyMaterial, "TYPE POLYROUTING;", false, 0, ""},
      {"no blank, recorded", qncPolyMaterial, "TYPE POLYROUTING;", true, 1, ""},
      {"other words", qncPolyMaterial, "TYPE POLYROUTING ; MASK 2 ;", false, 0, ""},
      {"another type", qncPolyMaterial, "TYPE MEOL ;", true, 1, ""},
      {"no type, not recorded", qncPolyMaterial, nullptr, false, 0, ""},
      {"no type, recorded", qncPolyMaterial, nullptr, true, 1, ""},
      {"an integer type, not recorded", qncPolyMaterial, "#", false, 0, wrongType},
      {"an integer type, recorded", qncPolyMaterial, "#", true, 1, wrongType},
      {"cut", qncCutMaterial, nullptr, true, 0, ""},
  };
  qnTech* tech = newTech("mylib");
  // One import serves all rows, so routing layers recorded earlier remain in its list; the
  // separate layer numbers keep the rows apart.
  TestLefIn lefIn(out.adapter);
  lefIn.options = &options;
  lefIn.tech = tech;
  lefIn.fileName = "t.lef";
  lefIn.scriptLine = 5;
  qnUInt4 number = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The row's description doubles as the layer name, so descriptions must be unique within the
    // technology.
    qnPhysicalLayer* l = qnPhysicalLayer::create(tech, r.what, number, r.material);
    // "#" stores the property as an integer under the same name, which brings out the wrong-type
    // message.
    if (r.lef58Type && *r.lef58Type == '#')
      qnIntProp::create(l, "LEF58_TYPE", 1);
    else if (r.lef58Type)
      qnStringProp::create(l, "LEF58_TYPE", r.lef58Type);
    // Recording goes by number, the way the file's own routing layers are kept.
    if (r.recorded) lefIn.addLayer(number);
    EXPECT_EQ(lefIn.isPolyRoutingLayer(l), r.polyRouting);
    // Both integer rows expect the full message, so it is given again for each layer concerned.
    EXPECT_EQ(printed(), r.printed);
    ++number;
  }
}

}  // namespace
