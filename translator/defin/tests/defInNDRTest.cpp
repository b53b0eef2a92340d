// NONDEFAULTRULES as constraint groups of the design.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;
using qnTechTest::str;

namespace {

// Turns a constraint value into text so that a whole group can be compared as one string. A
// missing value reads "null" and a type not handled here reads "other", so neither can pass for an
// expected value.
std::string valueText(const qnValue* v) {
  if (!v) return "null";
  std::string out;
  switch (v->getType()) {
    case qncIntValueType:
      return std::to_string(static_cast<const qnIntValue*>(v)->get());
    case qncLayerArrayValueType:
      for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) out += (out.empty() ? "" : ",") + std::to_string(n);
      return "layers " + out;
    // A topology that is not a via definition is marked: VIA12 reads "VIA12", while GV, generated
    // in the VIAS section, reads "GV(variant)".
    case qncViaTopologyArrayValueType:
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get())
        out += (out.empty() ? "" : ",") + str(t.getName()) +
               (t.getType() == qncViaDefTopologyType ? "" : "(variant)");
      return "topologies " + out;
    case qncViaDefArrayValueType: {
      qnViaDefArray defs;
      static_cast<const qnViaDefArrayValue*>(v)->get(defs);
      for (const qnViaDef* d : defs) out += (out.empty() ? "" : ",") + str(d->getName());
      return "defs " + out;
    }
    // The table's name and default come first, then each header with its value: "minNumCut default
    // 1 200:2" means 2 cuts from the entry at width 200 and 1 where no entry applies.
    case qncInt1DTblValueType: {
      const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(v)->get();
      out = str(t.getName()) + " default " + std::to_string(t.getDefaultValue());
      for (qnUInt4 i = 0; i < t.getNumItems(); ++i)
        out += " " + std::to_string(t.getHeader(i)) + ":" + std::to_string(t.getValue(i));
      return out;
    }
    default:
      return "other";
  }
}

// One line per member constraint: "<kind> [L<layer>] hard|soft <value>".
std::string describe(const qnConstraintGroup* g) {
  // Differs from the empty text of a group without constraints, which one of the error rows
  // expects.
  if (!g) return "no group";
  std::string out;
  qnIter<qnConstraintGroupMem> it(g->getMembers());
  while (qnConstraintGroupMem* m = it.getNext()) {
    const qnObject* o = m->getObject();
    // Members of other kinds are passed over. The casts below rely on this check, so a kind added
    // here must derive from `qnConstraint`.
    if (o->getType() != qncLayerConstraintType && o->getType() != qncSimpleConstraintType) continue;
    const auto* c = static_cast<const qnConstraint*>(o);
    out += str(c->getDef()->getName());
    if (o->getType() == qncLayerConstraintType)
      out += " L" + std::to_string(static_cast<const qnLayerConstraint*>(c)->getLayer());
    out += std::string(c->isHard() ? " hard " : " soft ") + valueText(c->getValue()) + "\n";
  }
  return out;
}

// Accepts null, so the result of a failed group lookup can be passed straight in; it reads "none",
// like a missing property.
std::string propOf(const qnObject* o, const char* name) {
  const qnProp* p = o ? qnProp::find(o, name) : nullptr;
  if (!p) return "none";
  qnString text;
  p->getValue(text);
  return str(text);
}

// M1 (1), V1 (2), M2 (3); the standard via VIA12 and the custom via CV12.
class DefInNDRTest : public defInTest::DefInFixture {
 protected:
  // The layer numbers 1, 2 and 3 are the ones that the expected texts show as L1, L2 and L3. VIA12
  // is used both as a via and as a via rule by the tests, and its 10 by 10 cut is the CUTSIZE that
  // GV repeats.
  void SetUp() override {
    DefInFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnViaParam p;
      p.setCutLayer(2);
      p.setCutWidth(10);
      p.setCutHeight(10);
      qnStdViaDef::create(t, "VIA12", m1, m2, p);
      qnCustomViaDef::create(t, "CV12", qnTechTest::nm("mylib"), qnTechTest::nm("CV12"), qnTechTest::nm("via"), m1,
                             m2);
    });
  }

  // Runs the text; the description of each named group of the design.
  std::string groups(const std::string& text, std::initializer_list<const char*> names) {
    std::string got;
    // The groups are described from within the run, while the design is still open, in the order
    // of `names` and not of the file.
    in.script = [&](TestDefIn& d) {
      for (const char* n : names) got += std::string("[") + n + "]\n" + describe(qnConstraintGroup::find(d.design, n));
    };
    EXPECT_EQ(runText(text), 0u) << thrownText;
    return got;
  }
};

// GV is generated from VIA12 and so becomes a variant of it, not a via definition of its own. The
// data model 3 test depends on that difference.
const char* const kGenVia =
    "VIAS 1 ;\n- GV + VIARULE VIA12 + CUTSIZE 10 10 + LAYERS M1 V1 M2 + CUTSPACING 20 20 + ENCLOSURE 1 1 1 1 ;\n"
    "END VIAS\n";

}  // namespace

TEST_F(DefInNDRTest, RulesBecomeGroupsOfTheDesign) {
  // Only the exact name DEFAULT maps to LEFDefaultRouteSpec; "default" and "DEFAULTX" are ordinary
  // rules under their own names. HARDSPACING makes the spacing of DEFAULTX hard, while that of r1
  // is soft. In r1 the repeated VIA VIA12 is dropped, but VIARULE VIA12 adds its own entry at the
  // end, which gives VIA12, GV, CV12, VIA12. MINCUTS V1 2 is stored on the cut layer 2 and keyed
  // by the 200 width of M1.
  const std::string text = def(std::string("PROPERTYDEFINITIONS\n  NONDEFAULTRULE p1 INTEGER ;\nEND PROPERTYDEFINITIONS\n") +
                               kGenVia +
                               "NONDEFAULTRULES 4 ;\n"
                               "- DEFAULT + LAYER M1 WIDTH 200 ;\n"
                               "- default + LAYER M1 WIDTH 300 ;\n"
                               "- DEFAULTX + HARDSPACING + LAYER M1 WIDTH 400 SPACING 100 ;\n"
                               "- r1 + LAYER M1 WIDTH 200 DIAGWIDTH 300 SPACING 100 WIREEXT 50\n"
                               "  + LAYER M2 WIDTH 400\n"
                               "  + VIA VIA12 + VIA GV + VIA VIA12 + VIA CV12 + VIARULE VIA12\n"
                               "  + MINCUTS V1 2 + PROPERTY p1 7 ;\n"
                               "END NONDEFAULTRULES\n");
  const std::string got = groups(text, {"LEFDefaultRouteSpec", "default", "DEFAULTX", "r1"});
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(got,
            "[LEFDefaultRouteSpec]\n"
            "minWidth L1 hard 200\n"
            "validRoutingLayers hard layers 1\n"
            "[default]\n"
            "minWidth L1 hard 300\n"
            "validRoutingLayers hard layers 1\n"
            "[DEFAULTX]\n"
            "minWidth L1 hard 400\n"
            "minSpacing L1 hard 100\n"
            "validRoutingLayers hard layers 1\n"
            "[r1]\n"
            "minWidth L1 hard 200\n"
            "minDiagWidth L1 hard 300\n"
            "minSpacing L1 soft 100\n"
            "minWireExtension L1 hard 50\n"
            "minWidth L3 hard 400\n"
            "validRoutingLayers hard layers 1,3\n"
            "validRoutingVias hard topologies VIA12,GV(variant),CV12,VIA12\n"
            "minNumCut L2 hard minNumCut default 1 200:2\n");
  std::string prop;
  // The same text is read once more, now as an update of the saved design, and the property is
  // read from the group while that design is open.
  in.script = [&](TestDefIn& d) { prop = propOf(qnConstraintGroup::find(d.design, "r1"), "p1"); };
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(prop, "7");
}

TEST_F(DefInNDRTest, BelowDataModel4OnlyViaDefinitionsAreValidVias) {
  // With this data model the valid vias are stored as an array of via definitions, so the expected
  // value starts with "defs" instead of "topologies". A generated via cannot be listed there.
  options.dataModel = 3;
  const std::string text = def(std::string(kGenVia) +
                               "NONDEFAULTRULES 2 ;\n"
                               "- r1 + LAYER M1 WIDTH 200 + VIA VIA12 + VIA CV12 + VIARULE VIA12 ;\n"
                               "- r2 + LAYER M1 WIDTH 200 + VIA GV ;\n"
                               "END NONDEFAULTRULES\n");
  const std::string got = groups(text, {"r1", "r2"});
  // r2 has neither valid layers nor valid vias: the lookup of GV fails before either list is
  // written, and only the width made earlier remains.
  EXPECT_EQ(got,
            "[r1]\n"
            "minWidth L1 hard 200\n"
            "validRoutingLayers hard layers 1\n"
            "validRoutingVias hard defs VIA12,CV12,VIA12\n"
            "[r2]\n"
            "minWidth L1 hard 200\n");
  // GV is no via definition there.
  EXPECT_NE(printed().find("(QNLEFDEF-50036): t.def("), std::string::npos);
}

// An error ends its own rule but not the run, which still returns 0 inside `groups`. What the rule
// made up to then stays in the group.
TEST_F(DefInNDRTest, ErrorsEndTheRuleAndKeepWhatWasMade) {
  struct Row {
    const char* rule;
    const char* id;
    const char* text;
    const char* group;
  };
  // The rows show the order of the steps. Widths are made layer by layer, so M1 is kept when V1 is
  // refused and the VIA after it is never reached. Vias and via rules are looked up next, before
  // validRoutingLayers is written, so a failure there leaves only the width. Properties come after
  // that list, so the last row has both lines. With M9 the group exists but is empty.
  const Row rows[] = {
      {"- r + LAYER M1 WIDTH 200 + LAYER V1 WIDTH 200 + VIA VIA12 ;", "50035",
       "NONDEFAULTRULE r: The layer V1 is not a routing layer. This layer was ignored. Ensure that the non-default "
       "rule only specifies routing layers.",
       "minWidth L1 hard 200\n"},
      {"- r + LAYER M9 WIDTH 200 ;", "50024",
       "The layer M9 was not found. The geometry was ignored. Verify that the technology data contains the correct "
       "layer definitions.",
       ""},
      {"- r + LAYER M1 WIDTH 200 + VIA NOVIA ;", "50036",
       "NONDEFAULTRULE r: The via NOVIA was not found. This via was ignored. Ensure that the vias used in a "
       "non-default rule are defined in the technology data.",
       "minWidth L1 hard 200\n"},
      {"- r + LAYER M1 WIDTH 200 + VIARULE NORULE ;", "50037",
       "NONDEFAULTRULE r: The via rule NORULE was not found. This via rule was ignored. Ensure that the via rules used "
       "in a non-default rule are defined in the technology data.",
       "minWidth L1 hard 200\n"},
      {"- r + LAYER M1 WIDTH 200 + PROPERTY nope 1 ;", "50011",
       "PROPERTY nope: This property name was not defined. The property value was ignored. Verify that all "
       "properties are defined in the PROPERTYDEFINITIONS section.",
       "minWidth L1 hard 200\nvalidRoutingLayers hard layers 1\n"},
  };
  int design = 0;
  for (const Row& r : rows) {
    // With a shared cell name a row would update the design of the row before and find its group
    // `r` already filled.
    SCOPED_TRACE(r.rule);
    // A design of its own for each row.
    const std::string cell = "d" + std::to_string(design++);
    const std::string got =
        groups(def(std::string("NONDEFAULTRULES 1 ;\n") + r.rule + "\nEND NONDEFAULTRULES\n", cell.c_str()), {"r"});
    EXPECT_EQ(got, std::string("[r]\n") + r.group);
    const std::string shown = printed();
    EXPECT_NE(shown.find(std::string("ERROR: (QNLEFDEF-") + r.id + "): t.def("), std::string::npos) << shown;
    // Number and text are checked apart because the line range between them is not part of the
    // row.
    EXPECT_NE(shown.find(std::string(" : ") + r.text + "\n"), std::string::npos) << shown;
    purgeAll();
  }
}

TEST_F(DefInNDRTest, MinCutsAreKeyedByTheLayerAtTheSamePlace) {
  // The first MINCUTS takes the width of the first LAYER and would give 200:2. The second has no
  // second LAYER to pair with, so its key is 0 and its table reads 0:3.
  const std::string text = def(
      "NONDEFAULTRULES 1 ;\n- r + LAYER M1 WIDTH 200 + MINCUTS V1 2 + MINCUTS V1 3 ;\nEND NONDEFAULTRULES\n");
  std::string got;
  in.script = [&](TestDefIn& d) {
    const qnConstraintGroup* g = qnConstraintGroup::find(d.design, "r");
    const qnLayerConstraintDef* minNumCut = qnLayerConstraintDef::get(qncMinNumCut);
    // Asks for the minNumCut constraints on layer 2, which is V1. Each one adds a text ended by
    // ";", so a second constraint would show up in the result.
    qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(g, 2, minNumCut));
    while (const qnConstraint* c = it.getNext()) got += valueText(c->getValue()) + ";";
  };
  EXPECT_EQ(runText(text), 0u) << thrownText;
  // One constraint on V1: the second entry replaces the first's table.
  EXPECT_EQ(got, "minNumCut default 1 0:3;");
}

TEST_F(DefInNDRTest, ReadingAgainChangesValuesInPlace) {
  // This is a format with a single %s for the width, so a literal percent sign in it would have to
  // be doubled.
  const char* const rule =
      "NONDEFAULTRULES 1 ;\n- r + LAYER M1 WIDTH %s SPACING 100 + MINCUTS V1 2 ;\nEND NONDEFAULTRULES\n";
  char first[256], second[256];
  std::snprintf(first, sizeof first, rule, "200");
  std::snprintf(second, sizeof second, rule, "300");
  const std::string once =
      "minWidth L1 hard 200\nminSpacing L1 soft 100\nvalidRoutingLayers hard layers 1\n"
      "minNumCut L2 hard minNumCut default 1 200:2\n";
  // All three runs use the default cell name, so the second and third update the design that the
  // first one saved.
  EXPECT_EQ(groups(def(first), {"r"}), "[r]\n" + once);
  // The saved design is updated: its group of the name is found, not made again.
  EXPECT_EQ(groups(def(first), {"r"}), "[r]\n" + once);
  // The new width shows twice: in minWidth and as the key of the cut table, which becomes 300:2
  // with no 200 entry left over.
  EXPECT_EQ(groups(def(second), {"r"}),
            "[r]\nminWidth L1 hard 300\nminSpacing L1 soft 100\nvalidRoutingLayers hard layers 1\n"
            "minNumCut L2 hard minNumCut default 1 300:2\n");
  // Covers all three runs, so updating existing groups must not print a message either.
  EXPECT_EQ(printed(), "");
}
