// The layer reader's shared rules: a routing layer's DIRECTION by data model
// and by whose the layer is, the OVERLAP layer's name over statements and
// runs, and the minimum-cut rules a cut layer takes over from the layer below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::RecordingLefIn;
using lefInTest::TestLefIn;

namespace {

class LefInLayerRulesTest : public lefInTest::LefInFixture {};

const char kUnits[] = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n";

// "value(parameter values)@group" of each constraint of the kind on the
// layer, reached from the group: a table value as "{key:value ...}", the group
// as "foundry" (of whichever technology), "default" or
// "<definition>/<operator>".
std::string onLayer(const qnConstraintGroup* group, unsigned layerNum, qnLayerConstraintTypeEnum type,
                    const qnConstraintGroup* defaults = nullptr) {
  std::string out;
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(type)));
  while (qnConstraint* c = it.getNext()) {
    out += out.empty() ? "" : " ";
    if (!c->isHard()) out += "soft ";
    const qnValue* v = c->getValue();
    if (v->getType() == qncInt1DTblValueType) {
      const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(v)->get();
      out += "{";
      for (qnUInt4 i = 0; i < t.getNumItems(); ++i)
        out += (i ? " " : "") + std::to_string(t.getHeader(i)) + ":" + std::to_string(t.getValue(i));
      out += "}";
    } else {
      out += std::to_string(static_cast<const qnIntValue*>(v)->get());
    }
    qnConstraintParamArray params;
    c->getParams(params);
    for (qnConstraintParam* p : params)
      out += "(" + std::to_string(static_cast<const qnIntValue*>(p->getValue())->get()) + ")";
    for (const qnConstraintGroupMem* m : c->getMemberships()) {
      const qnConstraintGroup* g = m->getConstraintGroup();
      out += "@";
      if (g == static_cast<const qnTech*>(g->getDatabase())->getFoundryRules())
        out += "foundry";
      else if (g == defaults)
        out += "default";
      else
        out += qnTechTest::str(g->getDef() ? g->getDef()->getName() : g->getName()) + "/" +
               std::to_string(int(g->getOperator()));
    }
  }
  return out;
}

}  // namespace

// The routing direction by data model, by whose the layer is and whether it
// has one, and by the statement's DIRECTION. A layer of a referenced
// technology never changes: below data model 4 a conflict ends the statement,
// from 4 the LEF direction is kept as a rule of the default rules. A
// referenced layer's statement is read a second time with the same outcome.
TEST_F(LefInLayerRulesTest, DirectionSetsTheOwnLayerAndKeepsAReferencedOne) {
  enum Held { cOwnVertical, cOwnNone, cRefVertical, cRefNone };
  static const char* const kHeld[] = {"own vertical", "own without", "referenced vertical", "referenced without"};
  struct Row {
    unsigned dataModel;
    Held held;
    const char* statement;  // DIRECTION, null: none
    int dir;                // the layer's direction afterwards
    const char* rule;       // qncPreferredRoutingDirection on the layer in the default rules
    bool restRan;           // the steps after DIRECTION ran
    const char* printed;
  };
  const char* const conflict =
      "ERROR: (QNLEFDEF-50127): t.lef(2-3) : The preferred routing direction specified for layer m1 in the base "
      "technology conflicts with that in the current technology. Rectify any technology conflicts before using the "
      "translator.\n";
  const char* const notSet =
      "WARNING: (QNLEFDEF-50128): t.lef(2-3) : The preferred routing direction on layer m1 can not be set in the "
      "derived technology for data model revision 1.\n";
  const char* const undefined =
      "WARNING: (QNLEFDEF-50158): t.lef(2-3) : Layer m1: The routing direction for this layer is not defined.\n";
  const char* const kept =
      "INFO: (QNLEFDEF-50164): t.lef(2-3) : The preferred routing direction specified for layer m1 in the base "
      "technology conflicts with that in the current technology. The input direction is preserved in "
      "qncPreferredRoutingDirection constraint in the LDRS.\n";
  const int v = qncVerticalPrefRoutingDir, h = qncHorizontalPrefRoutingDir;
  const int none = qncNotApplicablePrefRoutingDir, unset = qncNonePrefRoutingDir;
  const Row rows[] = {
      {1, cOwnVertical, "VERTICAL", v, "", true, ""},
      {1, cOwnVertical, "HORIZONTAL", h, "", true, ""},
      {1, cOwnVertical, nullptr, v, "", true, ""},
      {1, cOwnNone, "HORIZONTAL", h, "", true, ""},
      {1, cOwnNone, nullptr, none, "", true, ""},
      {1, cRefVertical, "VERTICAL", v, "", true, ""},
      {1, cRefVertical, "HORIZONTAL", v, "", false, conflict},
      {1, cRefVertical, nullptr, v, "", true, ""},
      {1, cRefNone, "HORIZONTAL", unset, "", true, notSet},
      {1, cRefNone, nullptr, unset, "", true, ""},
      {4, cOwnVertical, "VERTICAL", v, "", true, ""},
      {4, cOwnVertical, "HORIZONTAL", h, "", true, ""},
      {4, cOwnVertical, nullptr, v, "", true, undefined},
      {4, cOwnNone, "HORIZONTAL", h, "", true, ""},
      {4, cOwnNone, nullptr, none, "", true, undefined},
      {4, cRefVertical, "VERTICAL", v, "", true, ""},
      {4, cRefVertical, "HORIZONTAL", v, "2@default", true, kept},
      {4, cRefVertical, nullptr, v, "", true, undefined},
      {4, cRefNone, "HORIZONTAL", unset, "2@default", true, ""},
      {4, cRefNone, nullptr, unset, "", true, undefined},
  };
  for (const Row& r : rows) {
    const bool referenced = r.held == cRefVertical || r.held == cRefNone;
    SCOPED_TRACE(std::to_string(r.dataModel) + " " + kHeld[r.held] + " " + (r.statement ? r.statement : "none"));
    options.dataModel = r.dataModel;
    options.techRefs = qnArray<qnScalarName>();
    savedLib(referenced ? "R" : "mylib", [&](qnTech* t) {
      t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "m1", 0, qncMetalMaterial, 0);
      if (r.held == cOwnVertical || r.held == cRefVertical) m1->setPrefRoutingDir(qncVerticalPrefRoutingDir);
      if (r.held == cRefNone) m1->setPrefRoutingDir(qncNonePrefRoutingDir);
    });
    if (referenced) options.techRefs.append(qnTechTest::nm("R"));
    const std::string text = std::string(kUnits) + "LAYER m1 TYPE ROUTING ;" +
                             (r.statement ? std::string(" DIRECTION ") + r.statement + " ;" : "") +
                             " END m1\nEND LIBRARY\n";
    // A referenced layer is read again: nothing may differ the second time.
    for (int pass = 0; pass < (referenced ? 2 : 1); ++pass) {
      SCOPED_TRACE(pass);
      RecordingLefIn lef(out.adapter);
      int dir = -1;
      std::string rule = "no layer";
      lef.script = [&](TestLefIn& i) {
        const qnPhysicalLayer* m1 = i.findLayer(qnString("m1"));
        if (!m1) return;
        dir = int(m1->getPrefRoutingDir());
        EXPECT_EQ(m1->getTech() == i.tech, !referenced);
        // Looked at only where the reader asked for them.
        rule = i.defaultRules ? onLayer(i.defaultRules, m1->getNumber(), qncPreferredRoutingDirection, i.defaultRules)
                              : "";
      };
      EXPECT_EQ(runText(lef, text), 0u);
      EXPECT_EQ(printed(), r.printed);
      EXPECT_EQ(dir, r.dir);
      EXPECT_EQ(rule, r.rule);
      EXPECT_EQ(lef.logs["0"].find(" parseDirection parseWireExt ") != std::string::npos, r.restRan) << lef.logs["0"];
    }
    removeLibs({"mylib", "R"});
  }
}

// The direction kept for a referenced layer replaces what the default rules
// hold for it: a hard integer is set in place, a hard value of another class
// is replaced, a soft rule stays and the hard one is added beside it.
TEST_F(LefInLayerRulesTest, TheKeptDirectionUpdatesTheDefaultRulesHardRule) {
  enum Held { cNothing, cHardInt, cHardTable, cSoft, cHardSame };
  struct Row {
    const char* what;
    Held held;
    const char* rule;
  };
  const Row rows[] = {
      {"made", cNothing, "2@default"},
      {"another integer set", cHardInt, "2@default"},
      {"a table replaced", cHardTable, "2@default"},
      {"a soft one kept", cSoft, "soft 3@default 2@default"},
      {"the same kept", cHardSame, "2@default"},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("R", [](qnTech* t) {
      t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
      qnPhysicalLayer::create(t, "m1", 0, qncMetalMaterial, 0)->setPrefRoutingDir(qncVerticalPrefRoutingDir);
    });
    options.techRefs = qnArray<qnScalarName>();
    options.techRefs.append(qnTechTest::nm("R"));
    RecordingLefIn lef(out.adapter);
    const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncPreferredRoutingDirection);
    lef.hook = [&](const char* statement) {
      if (std::string(statement) != "LAYER" || r.held == cNothing) return;
      qnConstraintGroup* rules = lef.getDefaultRules();
      qnValue* value = nullptr;
      if (r.held == cHardTable) {
        qnInt1DTbl table(1, "dir");
        value = qnInt1DTblValue::create(lef.tech, table);
      } else {
        value = qnIntValue::create(lef.tech, r.held == cHardSame ? 2 : 3);
      }
      qnConstraintGroupMem::create(rules, qnLayerConstraint::create(0, def, value, r.held != cSoft), 0);
    };
    std::string rule;
    lef.script = [&](TestLefIn& i) { rule = onLayer(i.defaultRules, 0, qncPreferredRoutingDirection, i.defaultRules); };
    EXPECT_EQ(
        runText(lef, std::string(kUnits) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\nEND LIBRARY\n"), 0u);
    EXPECT_EQ(printed(),
              "INFO: (QNLEFDEF-50164): t.lef(2-3) : The preferred routing direction specified for layer m1 in the base "
              "technology conflicts with that in the current technology. The input direction is preserved in "
              "qncPreferredRoutingDirection constraint in the LDRS.\n");
    EXPECT_EQ(rule, r.rule);
    removeLibs({"mylib", "R"});
  }
}

// OVERLAP creates no layer. The first name is the overlap layer, stored as
// "OVERLAPLAYER", also when an earlier run stored it; another name warns and
// becomes an alias; the same name again warns nothing and is recorded once
// more, which leaves the overlap layer as it is. The hook is called where no
// warning is.
TEST_F(LefInLayerRulesTest, OverlapStatementsRecordOneOverlapLayerAndAliases) {
  struct Row {
    const char* what;
    const char* earlier;  // an earlier run's OVERLAP layer, "" for none
    std::vector<const char*> names;
    const char* printed;
    const char* seen;  // name and aliases
    const char* hook;
  };
  const std::string other =
      "WARNING: (QNLEFDEF-50029): t.lef(3-4) : LAYER OVL2: Cannot save this layer with type OVERLAP because an "
      "OVERLAP layer 'OVL' already exists in Quillon. All LEF file references to layer 'OVL2' will be replaced by "
      "references to layer 'OVL'.\n";
  const std::string otherFirst =
      "WARNING: (QNLEFDEF-50029): t.lef(2-3) : LAYER OVL2: Cannot save this layer with type OVERLAP because an "
      "OVERLAP layer 'OVL' already exists in Quillon. All LEF file references to layer 'OVL2' will be replaced by "
      "references to layer 'OVL'.\n";
  const Row rows[] = {
      {"the first name", "", {"OVL"}, "", "OVL", "overlap OVL;"},
      {"another name", "", {"OVL", "OVL2"}, other.c_str(), "OVL OVL2", "overlap OVL;"},
      {"the same name", "", {"OVL", "OVL"}, "", "OVL OVL", "overlap OVL;overlap OVL;"},
      {"an earlier run's name, again", "OVL", {"OVL"}, "", "OVL OVL", "overlap OVL;"},
      {"an earlier run's name and another", "OVL", {"OVL2"}, otherFirst.c_str(), "OVL OVL2", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (*r.earlier) {
      RecordingLefIn earlier(out.adapter);
      ASSERT_EQ(runText(earlier, std::string(kUnits) + "LAYER " + r.earlier + " TYPE OVERLAP ; END " + r.earlier +
                                     "\nEND LIBRARY\n"),
                0u);
      ASSERT_EQ(printed(), "");
    }
    std::string text = kUnits;
    for (const char* name : r.names) text += std::string("LAYER ") + name + " TYPE OVERLAP ; END " + name + "\n";
    RecordingLefIn lef(out.adapter);
    std::string seen;
    lef.script = [&](TestLefIn& i) {
      seen = qnTechTest::str(i.overlapLayerName);
      for (const qnString& alias : i.overlapLayerAliases) seen += " " + qnTechTest::str(alias);
    };
    EXPECT_EQ(runText(lef, text + "END LIBRARY\n"), 0u);
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(seen, r.seen);
    EXPECT_EQ(lef.hooks, r.hook);
    qnTech* tech = savedTech();
    EXPECT_EQ(legacy(tech, "OVERLAPLAYER"), "OVL");
    for (const char* name : r.names) EXPECT_EQ(qnPhysicalLayer::find(tech, name), nullptr) << name;
    removeLibs({"mylib"});
  }
}

namespace {

// A minimum-cut table of one entry (width 0) and a protrusion rule, each with
// its parameter, as the minimum-cut import parks them.
void parkMinNumCut(qnConstraintGroup* group, unsigned layerNum, int cuts, int metalType) {
  qnInt1DTbl table(1, "minNumCut");
  table.setHeader(0, 0);
  table.setValue(0, cuts);
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncNeighborLayerMetalType),
                                          qnIntValue::create(group->getDatabase(), metalType)));
  qnConstraintGroupMem::create(
      group,
      qnLayerConstraint::create(layerNum, qnLayerConstraintDef::get(qncMinNumCut),
                                qnInt1DTblValue::create(group->getDatabase(), table), true, &params),
      0);
}

void parkProtrusion(qnConstraintGroup* group, unsigned layerNum, int cuts, int distance) {
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncDistance),
                                          qnIntValue::create(group->getDatabase(), distance)));
  qnConstraintGroupMem::create(group,
                               qnLayerConstraint::create(layerNum, qnLayerConstraintDef::get(qncMinProtrusionNumCut),
                                                         qnIntValue::create(group->getDatabase(), cuts), true, &params),
                               0);
}

}  // namespace

// The rules parked on the routing layer below (a poly layer when there is
// none) reach the cut layer: into the foundry rules at data model 3, into the
// group of the constraint's kind inside them from 4; a matching rule is
// updated instead; every parked rule moves in the one pass. A rule of a
// referenced technology stays where it is, with one report each.
TEST_F(LefInLayerRulesTest, MinimumCutRulesMoveFromTheLayerBelowOntoTheCutLayer) {
  enum Stack {
    cRouting,         // m1 below the cut layer
    cPoly,            // only poly below
    cRoutingAndPoly,  // m1, then poly nearer the cut layer
    cAbove,           // m2 above the cut layer, nothing below
    cMatch,           // m1 below, the cut layer holds a rule like one parked
    cReferenced,      // m1 and its parked rule in the referenced "R"
  };
  struct Row {
    const char* what;
    Stack stack;
    unsigned dataModel;
    const char* source;  // the layer the rules were parked on: both kinds, "|"-joined
    const char* cut;     // the cut layer: both kinds
    const char* groups;  // the groups inside the foundry rules
    const char* printed;
  };
  const char* const moved3 = "{0:2}(2)@foundry {0:4}(1)@foundry|3(100)@foundry";
  const char* const moved4 = "{0:2}(2)@minNumCut/2 {0:4}(1)@minNumCut/2|3(100)@minProtrusionNumCut/1";
  const char* const refused =
      "ERROR: (QNLEFDEF-50109): t.lef(2-3) : LAYER m1: Constraint 'minNumCut' value does not match the referenced "
      "technology database: 'R'. Cannot modify a referenced technology database. Technology information was "
      "ignored. Ensure the technology data in this LEF file matches the referenced technology database.\n";
  const char* const kinds = "minNumCut minProtrusionNumCut";
  const Row rows[] = {
      {"routing below", cRouting, 3, "|", moved3, "", ""},
      {"routing below", cRouting, 4, "|", moved4, kinds, ""},
      {"poly below", cPoly, 3, "|", moved3, "", ""},
      {"poly below", cPoly, 4, "|", moved4, kinds, ""},
      // The poly layer's own rule stays.
      {"routing before a nearer poly", cRoutingAndPoly, 4, "|", moved4, kinds, ""},
      {"nothing below", cAbove, 4, moved3, "|", "", ""},
      {"a match is updated", cMatch, 3, "|", "{0:4}(1)@foundry {0:2}(2)@foundry|3(100)@foundry", "", ""},
      {"a match is updated", cMatch, 4, "|", "{0:4}(1)@foundry {0:2}(2)@minNumCut/2|3(100)@minProtrusionNumCut/1",
       kinds, ""},
      // Nothing moves, so no group is made for it.
      {"a referenced layer's rules stay", cReferenced, 3, "{0:2}(2)@foundry|", "|", "", refused},
      {"a referenced layer's rules stay", cReferenced, 4, "{0:2}(2)@foundry|", "|", "", refused},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " " + std::to_string(r.dataModel));
    options.dataModel = r.dataModel;
    options.techRefs = qnArray<qnScalarName>();
    if (r.stack == cReferenced) {
      savedLib("R", [](qnTech* t) {
        t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
        qnPhysicalLayer::create(t, "m1", 0, qncMetalMaterial, 0);
        parkMinNumCut(t->getFoundryRules(), 0, 2, 2);
      });
      options.techRefs.append(qnTechTest::nm("R"));
    }
    std::string text = kUnits;
    int before = 0;  // statements before the cut layer's
    if (r.stack == cRouting || r.stack == cRoutingAndPoly || r.stack == cMatch) {
      text += "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\n";
      ++before;
    }
    if (r.stack == cPoly || r.stack == cRoutingAndPoly) {
      text += "LAYER poly TYPE MASTERSLICE ; END poly\n";
      ++before;
    }
    text += "LAYER v2 TYPE CUT ; END v2\nEND LIBRARY\n";
    const char* source = r.stack == cPoly ? "poly" : r.stack == cAbove ? "m2" : "m1";

    RecordingLefIn lef(out.adapter);
    // Before the cut layer's statement: the rules parked on the source layer.
    int layers = 0;
    lef.hook = [&](const char* statement) {
      if (std::string(statement) != "LAYER" || layers++ != before || r.stack == cReferenced) return;
      qnConstraintGroup* foundry = lef.getFoundryRules();
      if (r.stack == cAbove) {
        qnPhysicalLayer::create(lef.tech, "v2", 1, qncCutMaterial, 1);
        qnPhysicalLayer::create(lef.tech, "m2", 5, qncMetalMaterial, 5);
      }
      if (r.stack == cRoutingAndPoly) parkMinNumCut(foundry, lef.findLayer(qnString("poly"))->getNumber(), 7, 2);
      const unsigned from = lef.findLayer(qnString(source))->getNumber();
      parkMinNumCut(foundry, from, 2, 2);
      parkMinNumCut(foundry, from, 4, 1);
      parkProtrusion(foundry, from, 3, 100);
      if (r.stack == cMatch) {
        // v2 already there with a rule like the second one parked.
        qnPhysicalLayer* v2 = qnPhysicalLayer::create(lef.tech, "v2", 7, qncCutMaterial, 7);
        parkMinNumCut(foundry, v2->getNumber(), 9, 1);
      }
    };
    std::string sourceRules, cutRules, polyRules, groups;
    lef.script = [&](TestLefIn& i) {
      const qnConstraintGroup* foundry = i.getFoundryRules();
      auto both = [&](const char* name) {
        const unsigned n = i.findLayer(qnString(name))->getNumber();
        return onLayer(foundry, n, qncMinNumCut) + "|" + onLayer(foundry, n, qncMinProtrusionNumCut);
      };
      sourceRules = both(source);
      cutRules = both("v2");
      if (r.stack == cRoutingAndPoly) polyRules = both("poly");
      qnIter<qnConstraintGroupMem> members(foundry->getMembers());
      while (const qnConstraintGroupMem* m = members.getNext())
        if (m->getObject()->getType() == qncConstraintGroupType)
          groups += (groups.empty() ? "" : " ") +
                    qnTechTest::str(static_cast<const qnConstraintGroup*>(m->getObject())->getDef()->getName());
    };
    EXPECT_EQ(runText(lef, text), 0u);
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(sourceRules, r.source);
    EXPECT_EQ(cutRules, r.cut);
    EXPECT_EQ(groups, r.groups);
    EXPECT_EQ(polyRules, r.stack == cRoutingAndPoly ? "{0:7}(2)@foundry|" : "");
    removeLibs({"mylib", "R"});
  }
}
