// The services of the file's end and of the layer import: the LEF default
// routing rules, the overlap layer and micron conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "lefInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

class LefInFinishTest : public lefInTest::LefInFixture {};

// "<name> in <library>[ of the definition]", or "null".
std::string describe(const qnConstraintGroup* g) {
  if (!g) return "null";
  qnString lib;
  static_cast<const qnTech*>(g->getDatabase())->getLibName(qnNativeNS(), lib);
  return qnTechTest::str(g->getName()) + " in " + qnTechTest::str(lib) + (g->getDef() ? " of the definition" : "");
}

TEST_F(LefInFinishTest, TheDefaultRulesAreFoundOrMadeByNameDataModelAndReference) {
  enum Held { cNothing, cOwnPlain, cOwnOfDef, cRefOfDef, cReadOnly };
  struct Row {
    const char* what;
    Held held;
    unsigned dataModel;
    const char* optionName;
    const char* result;
    const char* printed;
  };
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
        qnConstraintGroup::create(tech, "LEFDefaultRouteSpec", false);
        break;
      case cOwnOfDef:
        qnConstraintGroup::create(tech, def, "Own", false, qncAndGroupOperator);
        break;
      case cRefOfDef: {
        qnTech* ref = newTech("R");
        qnConstraintGroup::create(ref, def, "LEFDefaultRouteSpec", false, qncAndGroupOperator);
        qnTechTest::setRefs(tech, {ref});
        break;
      }
      case cReadOnly:
        tech->save();
        purgeAll();
        tech = qnTech::open(qnLib::create(qnTechTest::nm("mylib"), "mylib"), 'r');
        break;
    }
    options.dataModel = r.dataModel;
    options.defaultRuleName = r.optionName;
    TestLefIn lefIn(out.adapter);
    lefIn.options = &options;
    lefIn.tech = tech;
    lefIn.fileName = "t.lef";
    lefIn.scriptLine = 5;
    qnConstraintGroup* group = lefIn.getDefaultRules();
    EXPECT_EQ(describe(group), r.result);
    EXPECT_EQ(printed(), r.printed);
    // Kept: asked again, the same group and no message.
    EXPECT_EQ(lefIn.getDefaultRules(), group);
    EXPECT_EQ(lefIn.defaultRuleGroup, group);
    EXPECT_EQ(printed(), "");
    purgeAll();
    std::filesystem::remove_all("mylib");
    std::filesystem::remove_all("R");
  }
}

TEST_F(LefInFinishTest, TheFirstOverlapLayerIsStoredAndLaterOnesAreAliases) {
  std::string seen;
  in.script = [&](TestLefIn& i) {
    i.setOverlapLayer("OVERLAP");
    i.setOverlapLayer("OVL2");
    i.setOverlapLayer("OVL3");
    seen = qnTechTest::str(i.overlapLayerName);
    for (const qnString& alias : i.overlapLayerAliases) seen += " " + qnTechTest::str(alias);
  };
  EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n"), 0u);
  EXPECT_EQ(seen, "OVERLAP OVL2 OVL3");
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
    int dbu = 0;
    const unsigned thrown = qnTechTest::thrown([&] { dbu = in.uuToDBU(r.microns); });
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
  const Row rows[] = {
      // The factor is squared: 0.1225 at 2000 per micron, not 0.1225 * 2000.
      {1000, 0.0, 0, false},          {1000, 0.0000006, 1, false},      {1000, -0.0000006, -1, false},
      {1000, 0.0000004, 0, false},    {2000, 0.1225, 490000, false},    {100, 0.0001, 1, false},
      {1000, 2147.4836, 2147483600, false}, {1000, 2147.4837, 0, true}, {1000, std::nan(""), 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.squareMicrons) + " at " + std::to_string(r.dbUnits));
    in.dbUnits = r.dbUnits;
    int dbu = 0;
    const unsigned thrown = qnTechTest::thrown([&] { dbu = in.uuToDBUArea(r.squareMicrons); });
    EXPECT_EQ(thrown, r.refused ? 101u : 0u);
    EXPECT_EQ(dbu, r.dbu);
  }
}

}  // namespace
