// NONDEFAULTRULE statements: the rule's constraint group with the layer
// rules, valid routing layers and vias, minimum cuts and properties; the
// failures that end a rule; re-reads and merges of a rule.
#include <gtest/gtest.h>

#include <string>

#include "lefInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Fourteen lines, one statement a line: a rule on line 15 is reported as
// "t.lef(14-15)". Layers PO (MASTERSLICE), PR (poly routing), M1, CUT12, M2,
// CUT23, M3 (foundry minimum width only) and CUTTOP with no routing layer
// above; the fixed via V12, the GENERATE rule G12 and the via GV generated
// from it.
const char kNdrHeader[] =
    "VERSION 5.8 ;\n"
    "UNITS DATABASE MICRONS 1000 ; END UNITS\n"
    "PROPERTYDEFINITIONS LAYER LEF58_TYPE STRING ; NONDEFAULTRULE nstr STRING ; NONDEFAULTRULE nint INTEGER ; "
    "END PROPERTYDEFINITIONS\n"
    "LAYER PO TYPE MASTERSLICE ; END PO\n"
    "LAYER PR TYPE ROUTING ; DIRECTION HORIZONTAL ; PROPERTY LEF58_TYPE \"TYPE POLYROUTING ;\" ; END PR\n"
    "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; END M1\n"
    "LAYER CUT12 TYPE CUT ; END CUT12\n"
    "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; WIDTH 0.12 ; END M2\n"
    "LAYER CUT23 TYPE CUT ; END CUT23\n"
    "LAYER M3 TYPE ROUTING ; DIRECTION HORIZONTAL ; MINWIDTH 0.09 ; END M3\n"
    "LAYER CUTTOP TYPE CUT ; END CUTTOP\n"
    "VIA V12 LAYER M1 ; RECT -0.1 -0.1 0.1 0.1 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; LAYER M2 ; "
    "RECT -0.1 -0.1 0.1 0.1 ; END V12\n"
    "VIARULE G12 GENERATE LAYER M1 ; ENCLOSURE 0.01 0.02 ; LAYER M2 ; ENCLOSURE 0.03 0.04 ; LAYER CUT12 ; "
    "RECT -0.05 -0.05 0.05 0.05 ; SPACING 0.3 BY 0.3 ; END G12\n"
    "VIA GV VIARULE G12 ; CUTSIZE 0.1 0.1 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.2 0.2 ; "
    "ENCLOSURE 0.01 0.02 0.03 0.04 ; END GV\n";

std::string file(const std::string& statements) { return kNdrHeader + statements + "END LIBRARY\n"; }

std::string error(unsigned id, const char* lines, const std::string& text) {
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}

// A number without a layer comes back as digits, so a constraint on a wrong layer shows up as a
// readable difference in the compared text instead of a null access.
std::string layerName(const qnTech* tech, unsigned number) {
  const qnLayer* l = qnLayer::find(tech, number);
  return l ? qnTechTest::str(l->getName()) : std::to_string(number);
}

// Integers print as plain database units and tables as name, entries, default and lookup kinds.
// Any other value is left to routingListText, which gives the "layers ...", "defs ..." and
// "topologies ..." texts the tests expect.
std::string valueText(const qnTech* tech, const qnValue* v) {
  std::string out;
  switch (qnUInt4(v->getType())) {
    case qncIntValueType:
      return std::to_string(static_cast<const qnIntValue*>(v)->get());
    case qncInt1DTblValueType: {
      // A table with the one entry 120 and value 2 reads "minNumCut 120->2 default 1 lookup
      // 0,1,0". The first word is the name of the table itself, not of the constraint that holds
      // it.
      const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(v)->get();
      out = qnTechTest::str(t.getName());
      for (unsigned i = 0; i < t.getNumItems(); ++i)
        out += " " + std::to_string(t.getHeader(i)) + "->" + std::to_string(t.getValue(i));
      // The lookup kinds are the raw enumerator numbers for interpolation, lower extrapolation and
      // upper extrapolation, in this order.
      return out + " default " + std::to_string(t.getDefaultValue()) + " lookup " +
             std::to_string(int(t.getInterpolateType())) + "," + std::to_string(int(t.getLowerExtrapolateType())) +
             "," + std::to_string(int(t.getUpperExtrapolateType()));
    }
    default:
      return routingListText(tech, v);
  }
}

// The group's members in order, one a line: "<definition>[ <layer>]
// hard|soft <membership flags> <value>", then "property <name> <class>
// <value>" per property; "no group" without one.
std::string ruleText(const qnTech* tech, const char* name = "R") {
  // A missing group gives a text of its own, so a test can tell a rule that was refused as a whole
  // from a rule whose group exists but is empty.
  const qnConstraintGroup* g = qnConstraintGroup::find(tech, name);
  if (!g) return "no group";
  std::string out;
  // The member order is part of the compared text. The tests rely on it to see that an updated
  // constraint keeps its place and that a new one goes to the end.
  qnIter<qnConstraintGroupMem> members(g->getMembers());
  while (const qnConstraintGroupMem* m = members.getNext()) {
    // The cast is unchecked: this works only for groups whose members are all constraints, as
    // those of the rules read here are.
    const auto* c = static_cast<const qnConstraint*>(m->getObject());
    out += qnTechTest::str(c->getDef()->getName());
    // Only a layer constraint has a layer to name. The valid routing layers and vias belong to the
    // whole rule, so their lines go straight from the definition to the hardness.
    if (c->getType() == qncLayerConstraintType)
      out += " " + layerName(tech, static_cast<const qnLayerConstraint*>(c)->getLayer());
    // The flags belong to the membership in the group, not to the constraint. In the expected
    // texts a soft spacing has 1 and a hard one 0.
    out += std::string(c->isHard() ? " hard " : " soft ") + std::to_string(m->getFlags()) + " " +
           valueText(tech, c->getValue()) + "\n";
  }
  qnIter<qnProp> props(g->getProps());
  while (const qnProp* p = props.getNext()) {
    // The value is fetched as text whatever the property's type, so an integer property 7 prints
    // as "7"; the class name before it keeps it apart from a string "7".
    qnString value;
    p->getValue(value);
    out += "property " + qnTechTest::str(p->getName()) + " " + qnTechTest::str(p->getType().getName()) + " " +
           qnTechTest::str(value) + "\n";
  }
  return out;
}

class LefInNDRTest : public LefInFixture {};

// The header sets 1000 database units per micron, so WIDTH 0.2 is stored as 200 and WIREEXTENSION
// 0.05 as 50. In the last row M2 comes twice: the second width replaces 200 by 300 in the same
// place, and the list of layers still names M2 once.
TEST_F(LefInNDRTest, RuleLayersBecomeTheGroupsLayerConstraintsAndValidRoutingLayers) {
  struct Row {
    const char* what;
    const char* rule;  // line 15
    // The whole text of the group, so a constraint too many fails the row as surely as a missing
    // one.
    const char* group;
  };
  const Row rows[] = {
      {"a hard width and a soft spacing", "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; END M1 END R\n",
       "minWidth M1 hard 0 200\nminSpacing M1 soft 1 300\nvalidRoutingLayers hard 0 layers M1\n"},
      {"HARDSPACING makes the spacing hard",
       "NONDEFAULTRULE R HARDSPACING ; LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; END M1 END R\n",
       "minWidth M1 hard 0 200\nminSpacing M1 hard 0 300\nvalidRoutingLayers hard 0 layers M1\n"},
      {"DIAGWIDTH and WIREEXTENSION",
       "NONDEFAULTRULE R LAYER M2 WIDTH 0.2 ; DIAGWIDTH 0.25 ; WIREEXTENSION 0.05 ; END M2 END R\n",
       "minWidth M2 hard 0 200\nminDiagWidth M2 hard 0 250\nminWireExtension M2 hard 0 50\n"
       "validRoutingLayers hard 0 layers M2\n"},
      {"RESISTANCE, CAPACITANCE and EDGECAPACITANCE store nothing",
       "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; RESISTANCE RPERSQ 0.1 ; CAPACITANCE CPERSQDIST 0.2 ; "
       "EDGECAPACITANCE 0.3 ; END M1 END R\n",
       "minWidth M1 hard 0 200\nvalidRoutingLayers hard 0 layers M1\n"},
      {"layers in order, each once; a poly routing layer is one",
       "NONDEFAULTRULE R LAYER M2 WIDTH 0.2 ; END M2 LAYER PR WIDTH 0.1 ; END PR LAYER M2 WIDTH 0.3 ; END M2 "
       "END R\n",
       "minWidth M2 hard 0 300\nminWidth PR hard 0 100\nvalidRoutingLayers hard 0 layers M2 PR\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runText(file(r.rule)), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(ruleText(savedTech()), r.group);
    // Each row needs a new technology. With the rule R of the row before still stored, the next R
    // would merge into it and the group would hold constraints of both.
    removeLibs({"mylib"});
  }
}

// Each failure ends the rule where it happens; what was written before stays.
TEST_F(LefInNDRTest, AFailureEndsTheRuleAndKeepsWhatWasWrittenBefore) {
  struct Row {
    const char* what;
    const char* rule;  // line 15
    // A std::string, since error() builds the text at run time.
    std::string printed;
    const char* group;
  };
  const std::string notRouting =
      "The layer %s is not a routing layer. This layer was ignored. Ensure that the non-default rule only specifies "
      "routing layers.";
  // What is left when a rule ends at a bad layer or via: the width of M1 is written as its layer
  // is read, but the lists of valid layers and vias come only after all layers and vias are
  // resolved, so neither is there. The undefined property comes later still, so that row keeps
  // both lists and the property before it, but not nint after it.
  const char* m1 = "minWidth M1 hard 0 200\n";
  const Row rows[] = {
      {"a CUT layer: 50035", "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 LAYER CUT12 WIDTH 0.2 ; END CUT12 END R\n",
       error(50035, "14-15",
             "NONDEFAULTRULE R: The layer CUT12 is not a routing layer. This layer was ignored. Ensure that the "
             "non-default rule only specifies routing layers."),
       m1},
      {"a MASTERSLICE layer that is no poly routing layer: 50035",
       "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 LAYER PO WIDTH 0.2 ; END PO END R\n",
       error(50035, "14-15",
             "NONDEFAULTRULE R: The layer PO is not a routing layer. This layer was ignored. Ensure that the "
             "non-default rule only specifies routing layers."),
       m1},
      {"an unknown layer: 50024", "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 LAYER MX WIDTH 0.2 ; END MX END R\n",
       error(50024, "14-15",
             "The layer MX was not found. The geometry was ignored. Verify that the technology data contains the "
             "correct layer definitions."),
       m1},
      {"an unknown USEVIA: 50036", "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 USEVIA NOPE ; END R\n",
       error(50036, "14-15",
             "NONDEFAULTRULE R: The via NOPE was not found. This via was ignored. Ensure that the vias used in a "
             "non-default rule are defined in the technology data."),
       m1},
      {"an unknown USEVIARULE: 50037", "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 USEVIARULE NOPE ; END R\n",
       error(50037, "14-15",
             "NONDEFAULTRULE R: The via rule NOPE was not found. This via rule was ignored. Ensure that the via "
             "rules used in a non-default rule are defined in the technology data."),
       m1},
      {"an undefined PROPERTY: 50011 after the lists",
       "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 USEVIA V12 ; PROPERTY nstr \"a\" ; PROPERTY nope 1 ; "
       "PROPERTY nint 3 ; END R\n",
       error(50011, "14-15",
             "PROPERTY nope: This property name was not defined. The property value was ignored. Verify that all "
             "properties are defined in the PROPERTYDEFINITIONS section."),
       "minWidth M1 hard 0 200\nvalidRoutingLayers hard 0 layers M1\nvalidRoutingVias hard 0 topologies V12\n"
       "property nstr qncStringPropType a\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A rule that ends early does not fail the run: the error is printed and the run still returns
    // 0.
    EXPECT_EQ(runText(file(r.rule)), 0u) << thrownText;
    // One message for each row, compared in full, so a second error from the rest of the same rule
    // would be seen.
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(ruleText(savedTech()), r.group);
    removeLibs({"mylib"});
  }
}

// Data model 3 lists via definitions only, so generated vias such as GV and GN are left out there;
// data model 4 lists them too. The order goes by kind, not by statement: inner vias, then USEVIA,
// then USEVIARULE. Thus USEVIARULE G12, though written first, comes last in "VN V12 GV G12". A
// rule that names no via takes the default ones, D and GD.
TEST_F(LefInNDRTest, RuleViasBecomeTheValidRoutingViasByDataModel) {
  struct Row {
    const char* what;
    std::string statements;  // from line 15
    const char* dm3;         // the valid routing vias; "" none
    const char* dm4;
  };
  // The rule is left open here, so each row adds its via statements and its own END R.
  const std::string layer = "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 ";
  const Row rows[] = {
      {"an inner fixed VIA",
       layer + "VIA VN LAYER M1 ; RECT -0.1 -0.1 0.1 0.1 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; LAYER M2 ; "
               "RECT -0.1 -0.1 0.1 0.1 ; END VN END R\n",
       "defs VN", "topologies VN"},
      {"an inner VIA of a rule",
       layer + "VIA GN VIARULE G12 ; CUTSIZE 0.1 0.1 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.25 0.25 ; "
               "ENCLOSURE 0.01 0.02 0.03 0.04 ; END GN END R\n",
       "", "topologies GN"},
      {"USEVIA of a generated via", layer + "USEVIA GV ; END R\n", "", "topologies GV"},
      {"USEVIA of a definition", layer + "USEVIA V12 ; END R\n", "defs V12", "topologies V12"},
      {"USEVIARULE", layer + "USEVIARULE G12 ; END R\n", "defs G12", "topologies G12"},
      {"all kinds, each once, inner vias first",
       layer + "USEVIARULE G12 ; USEVIA V12 ; USEVIA GV ; USEVIA V12 ; USEVIARULE G12 ; "
               "VIA VN LAYER M1 ; RECT -0.1 -0.1 0.1 0.1 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; LAYER M2 ; "
               "RECT -0.1 -0.1 0.1 0.1 ; END VN END R\n",
       "defs VN V12 G12", "topologies VN V12 GV G12"},
      {"none: the default vias read so far",
       "VIA D DEFAULT LAYER M1 ; RECT -0.1 -0.1 0.1 0.1 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; LAYER M2 ; "
       "RECT -0.1 -0.1 0.1 0.1 ; END D\n"
       "VIA GD DEFAULT VIARULE G12 ; CUTSIZE 0.1 0.1 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.3 0.3 ; "
       "ENCLOSURE 0.01 0.02 0.03 0.04 ; END GD\n" +
           layer + "END R\n",
       "defs D", "topologies D GD"},
  };
  for (unsigned dataModel : {3u, 4u}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(dataModel));
      // Must be set before the run below, as it decides which of the two expected columns applies.
      options.dataModel = dataModel;
      // A new import each time: an import keeps the names of the variants
      // it generated from run to run.
      TestLefIn import(out.adapter);
      EXPECT_EQ(runText(import, file(r.statements)), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
      // The same statements serve both data models; only the list of vias differs between them.
      const char* vias = dataModel == 3 ? r.dm3 : r.dm4;
      // An empty column means that the constraint is absent, not that it holds an empty list: with
      // no via to store, the group ends after its valid routing layers.
      EXPECT_EQ(ruleText(savedTech()), std::string("minWidth M1 hard 0 200\nvalidRoutingLayers hard 0 layers M1\n") +
                                           (*vias ? std::string("validRoutingVias hard 0 ") + vias + "\n" : ""));
      removeLibs({"mylib"});
    }
  }
}

// Read again, a rule finds its own constraints: equal values stay as they
// are, a new width changes the same constraint, and a soft spacing is never
// taken for a hard one or the reverse.
TEST_F(LefInNDRTest, ARuleReadAgainUpdatesItsOwnConstraintsInPlace) {
  // MINCUTS looks at M2, the layer above CUT12. The rule gives M2 no width, so the table's key is
  // the 120 of the header's LAYER M2 and not the 200 of M1.
  const std::string first =
      "NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; END M1 USEVIA V12 ; MINCUTS CUT12 2 ; "
      "PROPERTY nint 3 ; END R\n";
  ASSERT_EQ(runText(file(first)), 0u) << thrownText;
  // The ids of the group's members and their values.
  auto ids = [](const qnTech* tech) {
    // Both ids are needed: the constraint's shows that it was not made anew, the value's that its
    // value object was not replaced. The text of the group alone would be the same after a delete
    // and a new create.
    std::string out;
    qnIter<qnConstraintGroupMem> it(qnConstraintGroup::find(tech, "R")->getMembers());
    while (const qnConstraintGroupMem* m = it.getNext()) {
      const auto* c = static_cast<const qnConstraint*>(m->getObject());
      out += std::to_string(c->getId()) + "/" + std::to_string(c->getValue()->getId()) + " ";
    }
    return out;
  };
  // Taken as text, since the objects do not outlive the purge below, while their ids can be
  // compared after the technology is opened again.
  const std::string before = ids(savedTech());
  const char* group =
      "minWidth M1 hard 0 200\nminSpacing M1 soft 1 300\nvalidRoutingLayers hard 0 layers M1\n"
      "validRoutingVias hard 0 topologies V12\nminNumCut CUT12 hard 0 minNumCut 120->2 default 1 lookup 0,1,0\n"
      "property nint qncIntPropType 3\n";
  EXPECT_EQ(ruleText(savedTech()), group);
  // Unloads the technology, so the second run has to find the rule in what was saved.
  purgeAll();

  ASSERT_EQ(runText(file(first)), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(ids(savedTech()), before);
  EXPECT_EQ(ruleText(savedTech()), group);
  purgeAll();

  // The same rule into the technology opened read-only through another
  // library: nothing to change, no message; a changed width is refused.
  options.libName = qnTechTest::nm("other");
  // The design library is now another one, and mylib only supplies the technology, which this run
  // therefore may not change.
  options.techLibName = qnTechTest::nm("mylib");
  const std::string defs = "VERSION 5.8 ;\nPROPERTYDEFINITIONS NONDEFAULTRULE nint INTEGER ; END PROPERTYDEFINITIONS\n";
  write("r.lef", defs + first + "END LIBRARY\n");
  ASSERT_EQ(run({"r.lef"}), 0u) << thrownText;
  // The information about the units is the only message: a value equal to the stored one is no
  // change, so nothing is refused.
  EXPECT_EQ(printed(), "INFO: (QNLEFDEF-50142): r.lef(3-5) : QN Layout View DBUPerUU remains 1000.\n");
  // Only the width differs, 250 against the stored 200. The equal spacing brings no message, so
  // the single error names minWidth.
  write("r.lef", defs + "NONDEFAULTRULE R LAYER M1 WIDTH 0.25 ; SPACING 0.3 ; END M1 END R\nEND LIBRARY\n");
  ASSERT_EQ(run({"r.lef"}), 0u) << thrownText;
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50110): r.lef(2-3) : LAYER M1: Constraint 'minWidth' value does not match the referenced "
            "technology database: 'mylib'. Cannot modify a read-only technology database. Technology information was "
            "ignored. Ensure the technology data in the LEF file matches the existing technology database.\n"
            "INFO: (QNLEFDEF-50142): r.lef(3-5) : QN Layout View DBUPerUU remains 1000.\n");
  // The refused width left the constraint and its value as they were, and so did the statements
  // that this shorter rule lacks.
  EXPECT_EQ(ids(savedTech()), before);
  EXPECT_EQ(ruleText(savedTech()), group);

  // A rule the read-only technology does not have: refused once, no group.
  write("r.lef", defs + "NONDEFAULTRULE S LAYER M1 WIDTH 0.25 ; END M1 END S\nEND LIBRARY\n");
  ASSERT_EQ(run({"r.lef"}), 0u) << thrownText;
  // The rule as a whole is refused with one message, not once for its group and again for its
  // width.
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50110): r.lef(2-3) : NONDEFAULTRULE S does not match the referenced technology "
            "database: 'mylib'. Cannot modify a read-only technology database. Technology information was "
            "ignored. Ensure the technology data in the LEF file matches the existing technology database.\n"
            "INFO: (QNLEFDEF-50142): r.lef(3-5) : QN Layout View DBUPerUU remains 1000.\n");
  EXPECT_EQ(ruleText(savedTech(), "S"), "no group");
  // The refusal of S has no effect on the rule R beside it.
  EXPECT_EQ(ruleText(savedTech()), group);
}

// A constraint is looked up by its definition, layer and hardness. So a new width finds the stored
// one and changes it, while a spacing of the other hardness finds none and is added at the end.
TEST_F(LefInNDRTest, ANewWidthOrHardnessUpdatesOrAddsWithoutTakingOneSpacingForTheOther) {
  ASSERT_EQ(runText(file("NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; SPACING 0.3 ; END M1 END R\n")), 0u) << thrownText;
  // Layer 2 is M1, as layers are numbered from 0 in the order of the header: PO 0, PR 1, M1 2.
  const qnConstraint* width =
      qnLayerConstraint::find(qnConstraintGroup::find(savedTech(), "R"), 2, qnLayerConstraintDef::get(qncMinWidth), 1);
  ASSERT_NE(width, nullptr);
  // The id is copied out because the purge that follows unloads the constraint the pointer refers
  // to.
  const qnUInt4 widthId = width->getId();
  purgeAll();
  // No UNITS and no layers here: both come from the stored technology, so 0.25 is still 250.
  write("u.lef",
        "VERSION 5.8 ;\nNONDEFAULTRULE R HARDSPACING ; LAYER M1 WIDTH 0.25 ; SPACING 0.3 ; END M1 END R\n"
        "END LIBRARY\n");
  ASSERT_EQ(run({"u.lef"}), 0u) << thrownText;
  qnTech* tech = savedTech();
  // The soft spacing keeps 300 and its place, and the hard one follows as a new last member, so
  // the group now holds both.
  EXPECT_EQ(ruleText(tech),
            "minWidth M1 hard 0 250\nminSpacing M1 soft 1 300\nvalidRoutingLayers hard 0 layers M1\n"
            "minSpacing M1 hard 0 300\n");
  // The width went from 200 to 250 in the same constraint, not in a new one that took its place.
  EXPECT_EQ(qnLayerConstraint::find(qnConstraintGroup::find(tech, "R"), 2, qnLayerConstraintDef::get(qncMinWidth), 1)
                ->getId(),
            widthId);
  purgeAll();
  // Soft again: the soft one is found, the hard one stays.
  write("u.lef", "VERSION 5.8 ;\nNONDEFAULTRULE R LAYER M1 WIDTH 0.25 ; SPACING 0.35 ; END M1 END R\nEND LIBRARY\n");
  ASSERT_EQ(run({"u.lef"}), 0u) << thrownText;
  // SPACING 0.35 changes only the soft constraint, to 350. The hard one is not removed, although
  // this rule no longer says HARDSPACING.
  EXPECT_EQ(ruleText(savedTech()),
            "minWidth M1 hard 0 250\nminSpacing M1 soft 1 350\nvalidRoutingLayers hard 0 layers M1\n"
            "minSpacing M1 hard 0 300\n");
}

// Without overwrite a rule read again appends its new layers and vias after
// those stored; with overwrite its own lists replace them.
TEST_F(LefInNDRTest, ARuleOfALaterFileMergesWithTheStoredListsUnlessOverwrite) {
  // The first file stores layer M2 and via V12, the second names M1, M2 and G12. Merged, the
  // layers are "M2 M1", with M2 not repeated; overwritten, they are "M1 M2" as the second file has
  // them, and V12 is gone. In both cases the width of M1 is the last member, being the only
  // constraint the second file adds.
  struct Row {
    int overwrite;
    const char* group;
  };
  const Row rows[] = {
      {0,
       "minWidth M2 hard 0 200\nvalidRoutingLayers hard 0 layers M2 M1\n"
       "validRoutingVias hard 0 topologies V12 G12\nminWidth M1 hard 0 300\n"},
      {1,
       "minWidth M2 hard 0 200\nvalidRoutingLayers hard 0 layers M1 M2\n"
       "validRoutingVias hard 0 topologies G12\nminWidth M1 hard 0 300\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.overwrite);
    // Only the first file has the header; the second finds its layers and G12 in the technology
    // the first one filled.
    write("a.lef", file("NONDEFAULTRULE R LAYER M2 WIDTH 0.2 ; END M2 USEVIA V12 ; END R\n"));
    write("b.lef",
          "VERSION 5.8 ;\nNONDEFAULTRULE R LAYER M1 WIDTH 0.3 ; END M1 LAYER M2 WIDTH 0.2 ; END M2 "
          "USEVIARULE G12 ; END R\nEND LIBRARY\n");
    options.overwrite = r.overwrite;
    // Both files go into one run, in this order: the merge does not need the library to be closed
    // in between.
    EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
    EXPECT_EQ(ruleText(savedTech()), r.group);
    // The messages of these runs are not compared, so the text is dropped.
    printed();
    removeLibs({"mylib"});
  }
}

// The key is the width of the routing layer above the cut layer, from the first source that has
// one: the rule itself (M2 at 0.4 gives 400), the layer's WIDTH (M2 at 0.12 gives 120), its
// MINWIDTH (M3 at 0.09 gives 90), else 0. The default of the table is 1 cut.
TEST_F(LefInNDRTest, MinCutsBecomeATableKeyedByTheWidthAboveTheCutLayer) {
  struct Row {
    const char* what;
    const char* rule;  // line 15
    // The last line of the group's text, without its newline.
    const char* table;
  };
  const Row rows[] = {
      {"the rule's own width", "NONDEFAULTRULE R LAYER M2 WIDTH 0.4 ; END M2 MINCUTS CUT12 2 ; END R\n",
       "minNumCut CUT12 hard 0 minNumCut 400->2 default 1 lookup 0,1,0"},
      {"the default rules' width", "NONDEFAULTRULE R LAYER M1 WIDTH 0.4 ; END M1 MINCUTS CUT12 2 ; END R\n",
       "minNumCut CUT12 hard 0 minNumCut 120->2 default 1 lookup 0,1,0"},
      {"the foundry rules' width", "NONDEFAULTRULE R LAYER M1 WIDTH 0.4 ; END M1 MINCUTS CUT23 3 ; END R\n",
       "minNumCut CUT23 hard 0 minNumCut 90->3 default 1 lookup 0,1,0"},
      {"no routing layer above: key 0", "NONDEFAULTRULE R LAYER M1 WIDTH 0.4 ; END M1 MINCUTS CUTTOP 4 ; END R\n",
       "minNumCut CUTTOP hard 0 minNumCut 0->4 default 1 lookup 0,1,0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runText(file(r.rule)), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    const std::string text = ruleText(savedTech());
    // The constraint's line holds "minNumCut" twice, as definition and as table name. The inner
    // search finds the table name; the outer one goes back from there to the definition, where the
    // line starts. As substr runs to the end of the text, the table must be the last member and
    // the rule must have no properties.
    EXPECT_EQ(text.substr(text.rfind("minNumCut ", text.rfind("minNumCut") - 1)), std::string(r.table) + "\n");
    removeLibs({"mylib"});
  }
  // An unknown cut layer ends the rule after its lists were written.
  EXPECT_EQ(runText(file("NONDEFAULTRULE R LAYER M1 WIDTH 0.4 ; END M1 MINCUTS CX 2 ; END R\n")), 0u);
  EXPECT_EQ(printed(), error(50024, "14-15",
                             "The layer CX was not found. The geometry was ignored. Verify that the technology data "
                             "contains the correct layer definitions."));
  // Both members are there, unlike after an unknown LAYER, because minimum cuts are handled only
  // once the lists are stored.
  EXPECT_EQ(ruleText(savedTech()), "minWidth M1 hard 0 400\nvalidRoutingLayers hard 0 layers M1\n");
}

// The quotes of a string value are not stored, and the properties come back in the order of their
// statements, each with the class that its definition asks for.
TEST_F(LefInNDRTest, PropertiesAreStoredOnTheGroupByTheirDefinitions) {
  EXPECT_EQ(runText(file("NONDEFAULTRULE R LAYER M1 WIDTH 0.2 ; END M1 PROPERTY nstr \"abc\" ; PROPERTY nint 7 ; "
                         "END R\n")),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(ruleText(savedTech()),
            "minWidth M1 hard 0 200\nvalidRoutingLayers hard 0 layers M1\nproperty nstr qncStringPropType abc\n"
            "property nint qncIntPropType 7\n");
}

}  // namespace
