// The SAMENET rules of SPACING, MAXVIASTACK and a macro's DENSITY, read from
// small LEF files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lefInTestSupport.h"
#include "qnDesign.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

class LefInRulesTest : public lefInTest::LefInFixture {};

// Lines 1 and 2, then four layers on lines 3 to 6. The reader keeps SAMENET
// rules only before 5.7.
const char kHeader56[] = "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n";
const char kLayers[] =
    "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 1 ; WIDTH 0.5 ; END M1\n"
    "LAYER CUT1 TYPE CUT ; END CUT1\n"
    "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; PITCH 1 ; WIDTH 0.5 ; END M2\n"
    "LAYER CUT2 TYPE CUT ; END CUT2\n";
const char kNoLayers[] = "\n\n\n\n";

std::string layerName(const qnTech* tech, qnUInt4 number) {
  const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, number);
  return layer ? qnTechTest::str(layer->getName()) : "#" + std::to_string(number);
}

// The technology's own same-net rules, by kind in the rules' order: "M1 300"
// for a layer's spacing, "CUT1-CUT2 200" for a pair's clearance,
// "CUT1-CUT2 stack" for stacking allowed; "soft " before a soft one; "; "
// between. With ids, each rule's and its value's ids instead.
std::string sameNetRules(const qnTech* tech, bool ids = false) {
  const qnConstraintGroup* rules = tech->getFoundryRules();
  std::string out;
  auto add = [&](const qnConstraint* c, const std::string& text) {
    // The foundry rules can also bring in constraints of referenced technologies; without this
    // filter R's M1 300 would show in the row that expects no rule of the technology's own.
    if (c->getDatabase() != tech) return;
    out += out.empty() ? "" : "; ";
    // Ids tell an updated object from a replaced one: the text alone would be the same if a rule
    // were deleted and an equal one created.
    if (ids) {
      out += std::to_string(c->getId()) + "/" + std::to_string(c->getValue()->getId());
      return;
    }
    out += (c->isHard() ? "" : "soft ") + text;
  };
  qnIter<qnConstraint> spacings(rules->getConstraints(qnLayerConstraintDef::get(qncMinSameNetSpacing)));
  while (const qnConstraint* c = spacings.getNext())
    add(c, layerName(tech, static_cast<const qnLayerConstraint*>(c)->getLayer()) + " " +
               std::to_string(static_cast<const qnIntValue*>(c->getValue())->get()));
  // Clearances come out before the stacking rules whatever the order of creation, hence CUT1-CUT2
  // 200; CUT2-CUT1 200 and then both stack entries. The value's class depends on the type, an
  // integer for a clearance and a boolean for stacking.
  for (qnLayerPairConstraintTypeEnum type : {qncMinSameNetClearance, qncViaStackingAllowed}) {
    qnIter<qnConstraint> pairs(rules->getConstraints(qnLayerPairConstraintDef::get(type)));
    while (const qnConstraint* c = pairs.getNext()) {
      const auto* pair = static_cast<const qnLayerPairConstraint*>(c);
      std::string text = layerName(tech, pair->getLayer1()) + "-" + layerName(tech, pair->getLayer2()) + " ";
      if (type == qncViaStackingAllowed)
        text += static_cast<const qnBooleanValue*>(c->getValue())->get() ? "stack" : "no stack";
      else
        text += std::to_string(static_cast<const qnIntValue*>(c->getValue())->get());
      add(c, text);
    }
  }
  return out;
}

// Id 50109 selects the wording for a referenced technology; with another id, such as 50110, the
// text speaks of a read-only one.
std::string refusal(unsigned id, const std::string& where, const std::string& what, const char* lib) {
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + where + ") : " + what +
         " does not match the referenced technology database: '" + lib + "'. Cannot modify a " +
         (id == 50109 ? "referenced" : "read-only") +
         " technology database. Technology information was ignored. Ensure the technology data in " +
         (id == 50109 ? "this LEF file matches the referenced" : "the LEF file matches the existing") +
         " technology database.\n";
}

std::string layerNotFound(const std::string& where, const char* name) {
  return std::string("ERROR: (QNLEFDEF-50024): t.lef(") + where + ") : The layer " + name +
         " was not found. The geometry was ignored. Verify that the technology data contains the correct layer "
         "definitions.\n";
}

// One SAMENET rule on line 8, read into a technology that an earlier file
// (its layers and rules) made, or that references R, which holds the layers
// and M1's spacing 300.
TEST_F(LefInRulesTest, SameNetRulesAreFoundAndUpdatedOnLayersAndOrderedCutLayerPairs) {
  enum Start { cEarlierFile, cSoftSpacing, cReferenced };
  struct Row {
    const char* what;
    Start start;
    const char* earlier;  // the SAMENET rules of the earlier file
    const char* rule;
    const char* rules;  // afterwards
    bool kept;          // the earlier rules are the same objects, with the same values objects
    std::string printed;
  };
  // With 1000 units per micron 0.3 is stored as 300. Halves round away from zero: 0.0005 gives 0.5
  // units and then 1, -0.0005 gives -1. A changed distance goes into the existing value object, so
  // kept is true even where 300 becomes 400. A soft rule is left as it is and a hard one is added
  // beside it.
  const Row rows[] = {
      {"a layer's spacing", cEarlierFile, "", "M1 M1 0.3", "M1 300", false, ""},
      {"read again: untouched", cEarlierFile, "M1 M1 0.3", "M1 M1 0.3", "M1 300", true, ""},
      {"another distance: the same rule", cEarlierFile, "M1 M1 0.3", "M1 M1 0.4", "M1 400", true, ""},
      {"only a soft one: a hard one beside it", cSoftSpacing, "", "M1 M1 0.3", "soft M1 500; M1 300", false, ""},
      {"a routing layer in a pair", cEarlierFile, "", "CUT1 M1 0.3", "", false,
       "ERROR: (QNLEFDEF-50028): t.lef(6-8) : SPACING CUT1 M1: Inter-layer spacing rules can only be specified for "
       "cut layers. This spacing rule was ignored. Verify that the SPACING data in the LEF file is correct.\n"},
      {"two cut layers with STACK", cEarlierFile, "", "CUT1 CUT2 0.2 STACK", "CUT1-CUT2 200; CUT1-CUT2 stack", false,
       ""},
      {"two cut layers without STACK", cEarlierFile, "", "CUT1 CUT2 0.2", "CUT1-CUT2 200", false, ""},
      {"the other order: a second pair", cEarlierFile, "CUT1 CUT2 0.2 STACK", "CUT2 CUT1 0.2 STACK",
       "CUT1-CUT2 200; CUT2-CUT1 200; CUT1-CUT2 stack; CUT2-CUT1 stack", false, ""},
      {"without STACK the stacking rule stays", cEarlierFile, "CUT1 CUT2 0.2 STACK", "CUT1 CUT2 0.3",
       "CUT1-CUT2 300; CUT1-CUT2 stack", true, ""},
      {"half a unit up", cEarlierFile, "", "M1 M1 0.0005", "M1 1", false, ""},
      {"half a unit down", cEarlierFile, "", "M1 M1 -0.0005", "M1 -1", false, ""},
      {"an unknown layer", cEarlierFile, "", "M1 MX 0.3", "", false, layerNotFound("6-8", "MX")},
      {"a referenced rule of another distance", cReferenced, "", "M1 M1 0.4", "", false,
       refusal(50109, "2-8", "LAYER M1: Constraint 'minSameNetSpacing' value", "R")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string before;
    // R carries M1 and CUT1 under the numbers 1 and 2, and the spacing is put on number 1, which
    // is M1. No earlier file runs for this row.
    if (r.start == cReferenced) {
      savedLib("R", [](qnTech* t) {
        qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
        qnPhysicalLayer::create(t, "CUT1", 2, qncCutMaterial, 2);
        lefDefTest::addInt(t->getFoundryRules(), 1, qncMinSameNetSpacing, 300);
      });
      options.techRefs.append(qnTechTest::nm("R"));
    } else {
      std::string first = std::string(kHeader56) + kLayers;
      if (*r.earlier) first += std::string("SPACING\n  SAMENET ") + r.earlier + " ;\nEND SPACING\n";
      write("first.lef", first + "END LIBRARY\n");
      // ASSERT, as the row means nothing without the earlier technology.
      ASSERT_EQ(run({"first.lef"}), 0u) << thrownText;
      ASSERT_EQ(printed(), "");
      // The SAMENET rows yield hard rules, so the soft one is added through the database: the
      // saved technology is reopened, changed and saved again for the next run to find.
      if (r.start == cSoftSpacing) {
        qnTech* tech = savedTech()->reopen('a');
        lefDefTest::addInt(tech->getFoundryRules(), qnPhysicalLayer::find(tech, "M1")->getNumber(),
                           qncMinSameNetSpacing, 500, {}, false);
        tech->save();
      }
      before = sameNetRules(savedTech(), true);
    }
    const std::string text = std::string(kHeader56) + (r.start == cReferenced ? kNoLayers : kLayers) +
                             "SPACING\n  SAMENET " + r.rule + " ;\nEND SPACING\nEND LIBRARY\n";
    // Even the rows with an ERROR message expect 0: an ignored rule does not fail the run.
    EXPECT_EQ(runText(text), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    const qnTech* tech = savedTech();
    EXPECT_EQ(sameNetRules(tech), r.rules);
    if (r.kept) {
      EXPECT_EQ(sameNetRules(tech, true), before);
    }
    // The reference to R has to go together with R, or the next row would import against a library
    // that no longer exists.
    options.techRefs = qnArray<qnScalarName>();
    removeLibs({"mylib", "R"});
  }
}

// "value bottomLayer=<layer> topLayer=<layer>" of each via stack limit of
// the foundry rules, its parameters in their order, "soft " before a soft
// one, "; " between; "none" without one.
std::string viaStack(const qnTech* tech) {
  std::string out;
  qnIter<qnConstraint> it(tech->getFoundryRules()->getConstraints(qnSimpleConstraintDef::get(qncMaxViaStack)));
  while (const qnConstraint* c = it.getNext()) {
    out += out.empty() ? "" : "; ";
    out += (c->isHard() ? "" : "soft ") + std::to_string(static_cast<const qnIntValue*>(c->getValue())->get());
    qnConstraintParamArray params;
    c->getParams(params);
    for (const qnConstraintParam* p : params) {
      out += " " + qnTechTest::str(p->getDef()->getName()) + "=";
      const qnValue* v = p->getValue();
      out += v->getType() == qncLayerValueType ? layerName(tech, static_cast<const qnLayerValue*>(v)->get()) : "?";
    }
  }
  return out.empty() ? "none" : out;
}

// One MAXVIASTACK per file, on line 7 after the layers; the rows run in
// order, each into the library the row names.
TEST_F(LefInRulesTest, TheViaStackLimitIsWrittenThenItsRangeWhenBothLayersExist) {
  enum Target { cSameLib, cNewLib, cSoftLimitLib, cReadOnlyTechLib };
  struct Row {
    const char* what;
    Target target;
    const char* statement;
    const char* stack;  // afterwards, in the technology written to
    std::string printed;
  };
  // The first three rows share one library, so each starts from what the one before it left: the
  // second brings no range and keeps M1 to M2, the third overwrites it. MX is missing in the
  // fourth, and then not even M1 is recorded as a bound.
  const Row rows[] = {
      {"a limit with its range", cSameLib, "MAXVIASTACK 4 RANGE M1 M2 ;", "4 bottomLayer=M1 topLayer=M2", ""},
      {"a later limit alone keeps the range", cSameLib, "MAXVIASTACK 5 ;", "5 bottomLayer=M1 topLayer=M2", ""},
      {"a later range changes its layers", cSameLib, "MAXVIASTACK 5 RANGE M2 CUT1 ;",
       "5 bottomLayer=M2 topLayer=CUT1", ""},
      {"a range layer missing: the limit alone", cNewLib, "MAXVIASTACK 4 RANGE M1 MX ;", "4",
       layerNotFound("6-7", "MX")},
      {"only a soft limit: a hard one beside it", cSoftLimitLib, "MAXVIASTACK 4 ;", "soft 9; 4", ""},
      {"a read-only technology: nothing", cReadOnlyTechLib, "MAXVIASTACK 4 RANGE M1 M2 ;", "none",
       refusal(50110, "6-7", "Constraint 'maxViaStack' value", "T")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const char* written = "mylib";
    if (r.target == cNewLib) removeLibs({"mylib"});
    // The library is made beforehand with a technology that holds a soft limit of 9; the last
    // argument, false, makes it soft. The file then brings the layers itself.
    if (r.target == cSoftLimitLib) {
      removeLibs({"mylib"});
      savedLib("mylib", [](qnTech* t) {
        qnConstraintGroupMem::create(t->getFoundryRules(),
                                     qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack),
                                                                qnIntValue::create(t, 9), false));
      });
    }
    if (r.target == cReadOnlyTechLib) {
      // T gets its layers from a first run; opened as the library's
      // technology library, it is read-only.
      removeLibs({"mylib"});
      // The first run writes T as the target library, layers included. The options then point the
      // import at mylib with T as its technology library, and the check reads T to show that no
      // limit got in.
      options.libName = qnTechTest::nm("T");
      EXPECT_EQ(runText(std::string(kHeader56) + kLayers + "END LIBRARY\n"), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
      options.libName = qnTechTest::nm("mylib");
      options.techLibName = qnTechTest::nm("T");
      written = "T";
    }
    EXPECT_EQ(runText(std::string(kHeader56) + kLayers + r.statement + "\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(viaStack(savedTech(written)), r.stack);
  }
  // Reset only here, so the read-only row has to stay last: a row after it would still import with
  // T as its technology library.
  options.techLibName = qnScalarName();
}

// Records the blockages of the macro design the test opens in the frame.
class DesignLefIn : public TestLefIn {
 public:
  using TestLefIn::TestLefIn;
  // Replaces the base class's handler: blockages need a design with a top block, so both are made
  // here. With withDesign false nothing is opened, and the DENSITY section finds no design to
  // write to.
  void parseMacroBegin(const char*) override {
    if (!withDesign) return;
    design = qnDesign::openScratch(qnTechTest::nm("mylib"), qnViewType::get(qncMaskLayout));
    qnBlock::create(design, true);
    opened = design;
  }
  // Clears the importer's pointer to the design at the macro's end; opened still points to it, and
  // the test reads and purges it from there.
  void parseMacro(LefDefParser::lefiMacro*) override { design = nullptr; }

  bool withDesign = true;
  qnDesign* opened = nullptr;
};

// "<layer> <type> <points> <density>" of each blockage of the design's block.
std::string blockages(const qnDesign* design, const qnTech* tech) {
  std::string out;
  qnIter<qnBlockage> it(design->getTopBlock()->getBlockages());
  while (const qnBlockage* b = it.getNext()) {
    out += out.empty() ? "" : "; ";
    out += layerName(tech, static_cast<const qnLayerBlockage*>(b)->getLayerNum()) + " " +
           std::to_string(int(b->getBlockageType()));
    qnPointArray points;
    b->getPoints(points);
    for (const qnPoint& p : points) out += " (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
    char density[32];
    std::snprintf(density, sizeof density, " %.1f", b->getDensity());
    out += density;
  }
  return out;
}

// The macro begins on line 7, its DENSITY ends on the line the row gives.
TEST_F(LefInRulesTest, DensityRectanglesBecomeFillBlockagesUntilALayerIsMissing) {
  struct Row {
    const char* what;
    bool withDesign;
    const char* entries;
    const char* blockages;
    std::string printed;
  };
  const Row rows[] = {
      {"one rectangle", true, "    LAYER M1 ;\n      RECT 0 0 10 10 50 ;\n",
       "M1 4 (0, 0) (0, 10000) (10000, 10000) (10000, 0) 50.0", ""},
      {"two layers, rectangles in order, halves away from zero", true,
       "    LAYER M1 ;\n      RECT -0.0005 0.0005 1 2 12.5 ;\n      RECT 1 1 2 2 0 ;\n"
       "    LAYER M2 ;\n      RECT 0 0 3 3 99 ;\n",
       "M1 4 (-1, 1) (-1, 2000) (1000, 2000) (1000, 1) 12.5; M1 4 (1000, 1000) (1000, 2000) (2000, 2000) "
       "(2000, 1000) 0.0; M2 4 (0, 0) (0, 3000) (3000, 3000) (3000, 0) 99.0",
       ""},
      {"a missing layer ends the section", true,
       "    LAYER M1 ;\n      RECT 0 0 1 1 10 ;\n    LAYER MX ;\n      RECT 0 0 1 1 20 ;\n"
       "    LAYER M2 ;\n      RECT 0 0 1 1 30 ;\n",
       "M1 4 (0, 0) (0, 1000) (1000, 1000) (1000, 0) 10.0", layerNotFound("7-15", "MX")},
      {"no design open: nothing", false, "    LAYER MX ;\n      RECT 0 0 1 1 20 ;\n", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DesignLefIn lefIn(out.adapter);
    lefIn.withDesign = r.withDesign;
    const std::string text = std::string(kHeader56) + kLayers + "MACRO A\n  DENSITY\n" + r.entries +
                             "  END\nEND A\nEND LIBRARY\n";
    EXPECT_EQ(runText(lefIn, text), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(lefIn.opened != nullptr, r.withDesign);
    if (lefIn.opened) {
      // The blockages must be read before purge(), which closes the design without saving it; the
      // library is removed after that.
      EXPECT_EQ(blockages(lefIn.opened, lefIn.opened->getTech()), r.blockages);
      lefIn.opened->purge();
    }
    removeLibs({"mylib"});
  }
}

}  // namespace
