// How the layer rules update what a technology holds: alike at every data
// model but MAXEDGES, unchanged by a second read of the same text, in place
// when a value changes, and never on a referenced or read-only technology.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerUpdateTest : public LayerRulesFixture {};

const char kLef57Header[] =
    "VERSION 5.6 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
    "PROPERTYDEFINITIONS LAYER LEF57_MINSTEP STRING ; END PROPERTYDEFINITIONS\n";

std::string refusal(unsigned id, const char* lines, const char* prefix, const char* lib) {
  const bool referenced = id == 50109;
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + prefix +
         " does not match the referenced technology database: '" + lib + "'. Cannot modify a " +
         (referenced ? "referenced" : "read-only") +
         " technology database. Technology information was ignored. Ensure the technology data in " +
         (referenced ? "this LEF file matches the referenced" : "the LEF file matches the existing") +
         " technology database.\n";
}

}  // namespace

// The values, densities and current densities are stored alike at data
// models 0, 2 and 4; MINSTEP ... MAXEDGES only from 2, whether written in
// 5.7 syntax or carried by a 5.6 file's "LEF57_MINSTEP", which is then
// removed (at 0 it stays a property).
TEST_F(LefInLayerUpdateTest, DataModelsStoreAlikeButMaxEdges) {
  const std::string values =
      "LEFDefaultRouteSpec 28 horizontalTrackPitch hard qncIntValueType 200\n"
      "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 100\n"
      "qnFoundryRules 19 minWidth hard qncIntValueType 100\n"
      "qnFoundryRules 0 minArea hard qncIntValueType 50000\n"
      "qnFoundryRules 2 minDensity hard qncIntFltTblValueType 1d 'step' 010 def 0.000000: 4000=20.000000; "
      "densityWindow qncInt1DTblValueType 1d 'windowStepSize' 010 def 0: 4000=10000\n"
      "property RESISTANCE qncFloatPropType 0.07\n"
      "property HEIGHT qncIntPropType 1000\n"
      "avgAC qncFltValueType 3.500000\n"
      "avgDC qncIntFltTblValueType 1d 'width' 010 def 0.000000: 100=2.000000\n"
      "--\n"
      "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 100\n"
      "property RESISTANCE qncFloatPropType 5\n";
  const std::string maxEdges =
      "qnFoundryRules 49 minStepMaxEdges hard qncIntValueType 2; minStepLength qncIntValueType 50\n--\n";
  struct Row {
    const char* what;
    std::string text;
    std::string stored[3];  // at data models 0, 2 and 4
  };
  const Row rows[] = {
      {"values and densities",
       header(1000) +
           "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.2 ; WIDTH 0.1 ; AREA 0.05 ; RESISTANCE RPERSQ "
           "0.07 ; HEIGHT 1 ; MINIMUMDENSITY 20 ; DENSITYCHECKWINDOW 10 10 ; DENSITYCHECKSTEP 4 ; ACCURRENTDENSITY "
           "AVERAGE 3.5 ; DCCURRENTDENSITY AVERAGE WIDTH 0.1 ; TABLEENTRIES 2 ; END m1\n"
           "LAYER v1 TYPE CUT ; WIDTH 0.1 ; RESISTANCE 5 ; END v1\n",
       {values, values, values}},
      {"MAXEDGES in 5.7 syntax",
       header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; MINSTEP 0.05 MAXEDGES 2 ; END m1\n",
       {"--\n", maxEdges, maxEdges}},
      {"MAXEDGES of a 5.6 file's LEF57_MINSTEP",
       std::string(kLef57Header) +
           "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PROPERTY LEF57_MINSTEP \"MINSTEP 0.05 MAXEDGES 2 ;\" ; "
           "END m1\n",
       {"property LEF57_MINSTEP qncStringPropType MINSTEP 0.05 MAXEDGES 2 ;\n--\n", maxEdges, maxEdges}},
  };
  const unsigned dataModels[] = {0, 2, 4};
  for (const Row& r : rows)
    for (int m = 0; m < 3; ++m) {
      SCOPED_TRACE(std::string(r.what) + " at data model " + std::to_string(dataModels[m]));
      options.dataModel = dataModels[m];
      EXPECT_EQ(runText(r.text + "END LIBRARY\n"), 0u) << thrownText;
      EXPECT_EQ(printed(), "");
      // The cut layer's lines after "--" (none when the row has no cut layer).
      const std::string cut = stored("v1");
      EXPECT_EQ(stored("m1") + "--\n" + (cut == "no layer" ? "" : cut), r.stored[m]);
      removeLibs({"mylib"});
    }
}

// Reading a file a second time leaves the saved technology as it was, object
// for object, and reports what the first read reported; a changed MAXWIDTH
// is set on the constraint the first read made.
TEST_F(LefInLayerUpdateTest, ASecondReadChangesNothingAndAChangedValueIsSetInPlace) {
  const char* const files[] = {
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.2 ; DIAGPITCH 0.3 0.4 ; OFFSET 0.1 ; WIDTH 0.1 ; "
      "MINWIDTH 0.09 ; MAXWIDTH 5 ; DIAGWIDTH 0.12 ; MINSTEP 0.05 ; MINSTEP 0.06 INSIDECORNER LENGTHSUM 0.2 ; "
      "MINSTEP 0.04 MAXEDGES 2 ; MINSIZE 0.2 0.3 0.4 0.1 ; AREA 0.05 ; MINENCLOSEDAREA 0.3 ; MINENCLOSEDAREA 0.5 "
      "WIDTH 0.2 ; PROTRUSIONWIDTH 0.1 LENGTH 0.2 WIDTH 0.3 ; DIAGSPACING 0.15 ; DIAGMINEDGELENGTH 0.07 ; "
      "WIREEXTENSION 0.05 ; RESISTANCE RPERSQ 0.07 ; CAPACITANCE CPERSQDIST 0.0001 ; HEIGHT 1.2 ; THICKNESS 0.3 ; "
      "SHRINKAGE 0.01 ; CAPMULTIPLIER 2 ; EDGECAPACITANCE 0.00002 ; MINIMUMDENSITY 20 ; MAXIMUMDENSITY 80 ; "
      "DENSITYCHECKWINDOW 50 50 ; DENSITYCHECKSTEP 20 ; FILLACTIVESPACING 0.5 ; ACCURRENTDENSITY PEAK FREQUENCY 1 "
      "10 ; WIDTH 0.1 1 ; TABLEENTRIES 5 4 3 2 ; ACCURRENTDENSITY AVERAGE 3.5 ; ACCURRENTDENSITY RMS FREQUENCY 1 "
      "10 ; TABLEENTRIES 6 5 ; DCCURRENTDENSITY AVERAGE WIDTH 0.1 1 ; TABLEENTRIES 2 1 ; END m1\n"
      "LAYER v1 TYPE CUT ; WIDTH 0.1 ; RESISTANCE 5 ; ACCURRENTDENSITY PEAK FREQUENCY 1 10 ; CUTAREA 0.01 0.02 ; "
      "TABLEENTRIES 5 4 3 2 ; DCCURRENTDENSITY AVERAGE CUTAREA 0.01 0.02 ; TABLEENTRIES 2 1 ; END v1\n",
      "LAYER m1 TYPE ROUTING ; PITCH 0.2 ; OFFSET 0.1 ; DIAGPITCH 0.3 ; MINIMUMDENSITY 20 ; END m1\n",
  };
  for (const char* f : files) {
    SCOPED_TRACE(f);
    const std::string text = header(1000) + f + "END LIBRARY\n";
    EXPECT_EQ(runText(text), 0u) << thrownText;
    const std::string firstReport = printed();
    const std::string first = qnTechTest::dump(savedTech());
    EXPECT_EQ(runText(text), 0u) << thrownText;
    EXPECT_EQ(printed(), firstReport);
    EXPECT_EQ(qnTechTest::dump(savedTech()), first);
    removeLibs({"mylib"});
  }

  const qnLayerConstraintDef* maxWidth = qnLayerConstraintDef::get(qncMaxWidth);
  auto maxWidthOf = [&](std::string& id) {
    const qnTech* tech = savedTech();
    const qnLayerConstraint* c = qnLayerConstraint::find(tech->getFoundryRules(), 0, maxWidth, 1);
    if (!c) return -1;
    id = std::to_string(c->getId());
    return static_cast<const qnIntValue*>(c->getValue())->get();
  };
  std::string before, after;
  EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; MAXWIDTH 5 ; END m1\nEND LIBRARY\n"),
            0u);
  EXPECT_EQ(maxWidthOf(before), 5000);
  EXPECT_EQ(runText(header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; MAXWIDTH 6 ; END m1\nEND LIBRARY\n"),
            0u);
  EXPECT_EQ(maxWidthOf(after), 6000);
  EXPECT_EQ(after, before);
  EXPECT_EQ(printed(), "");
}

// A layer of a referenced technology (data model 4): its properties are
// refused, the widths and pitches go into the importing technology's rules,
// the rule taken from its "LEF57_MINSTEP" leaves the property in place. A
// foundry rule of the referenced technology is neither set nor destroyed.
TEST_F(LefInLayerUpdateTest, AReferencedLayerKeepsWhatItsTechnologyHolds) {
  struct Row {
    const char* what;
    bool foundryRules;  // R's foundry rules give m1 an enclosed area 7 and a maximum width 5000
    std::string text;
    std::string stored;
    std::string printed;
  };
  const Row rows[] = {
      {"values of the statement", false,
       std::string(kLef57Header) +
           "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.2 ; WIDTH 0.1 ; RESISTANCE RPERSQ 0.07 ; HEIGHT 1 "
           "; PROPERTY LEF57_MINSTEP \"MINSTEP 0.05 MAXEDGES 2 ;\" ; END m1\n",
       "LEFDefaultRouteSpec 28 horizontalTrackPitch hard qncIntValueType 200\n"
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 100\n"
       "qnFoundryRules 19 minWidth hard qncIntValueType 100\n"
       "qnFoundryRules 49 minStepMaxEdges hard qncIntValueType 2; minStepLength qncIntValueType 50\n"
       "property LEF57_MINSTEP qncStringPropType MINSTEP 0.05 MAXEDGES 2 ;\n",
       refusal(50109, "3-4", "LAYER m1: Property RESISTANCE", "R") +
           refusal(50109, "3-4", "LAYER m1: Property HEIGHT", "R")},
      {"the referenced technology's foundry rules", true,
       header(1000) + "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; MAXWIDTH 6 ; MINENCLOSEDAREA 0.3 WIDTH 0.2 ; "
                      "END m1\n",
       "qnFoundryRules@R 1 minEnclosedArea hard qncIntValueType 7\n"
       "qnFoundryRules@R 22 maxWidth hard qncIntValueType 5000\n"
       "property LEF57_MINSTEP qncStringPropType MINSTEP 0.05 MAXEDGES 2 ;\n",
       refusal(50109, "2-3", "LAYER m1: Constraint 'maxWidth' value", "R") +
           refusal(50109, "2-3", "LAYER m1: Constraint 'minEnclosedArea' value", "R")},
  };
  options.dataModel = 4;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("R", [&](qnTech* t) {
      t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "m1", 0, qncMetalMaterial, 0);
      m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
      qnStringProp::create(m1, "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES 2 ;");
      if (!r.foundryRules) return;
      for (const auto& [type, value] : {std::pair{qncMinEnclosedArea, 7}, std::pair{qncMaxWidth, 5000}})
        qnConstraintGroupMem::create(
            t->getFoundryRules(),
            qnLayerConstraint::create(0, qnLayerConstraintDef::get(type), qnIntValue::create(t, value)), 0);
    });
    options.techRefs = qnArray<qnScalarName>();
    options.techRefs.append(qnTechTest::nm("R"));
    // Also as held in memory at the file's end: the referenced technology is
    // not saved, so only there would a change made to it show.
    std::string during;
    in.script = [&](TestLefIn& i) { during = held(i.tech, "m1"); };
    EXPECT_EQ(runText(r.text + "END LIBRARY\n"), 0u) << thrownText;
    in.script = nullptr;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(during, r.stored);
    EXPECT_EQ(stored("m1"), r.stored);
    removeLibs({"mylib", "R"});
  }
  options.techRefs = qnArray<qnScalarName>();
}

// Into a technology open read-only every change is refused once, where it
// would be made, and the technology stays as it was.
TEST_F(LefInLayerUpdateTest, AReadOnlyTechnologyRefusesEachChangeOnce) {
  options.libName = qnTechTest::nm("T");
  EXPECT_EQ(runText(header(1000) +
                    "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.2 ; WIDTH 0.1 ; MINSTEP 0.1 INSIDECORNER "
                    "LENGTHSUM 0.3 ; RESISTANCE RPERSQ 0.07 ; ACCURRENTDENSITY AVERAGE 3.5 ; END m1\nEND LIBRARY\n"),
            0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  const std::string before = qnTechTest::dump(savedTech("T"));

  options.libName = qnTechTest::nm("mylib");
  options.techLibName = qnTechTest::nm("T");
  EXPECT_EQ(runText(header(1000) +
                    "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.3 ; WIDTH 0.2 ; MAXWIDTH 5 ; MINSTEP 0.2 "
                    "INSIDECORNER LENGTHSUM 0.4 ; RESISTANCE RPERSQ 0.08 ; ACCURRENTDENSITY AVERAGE 4 ; END m1\n"
                    "END LIBRARY\n"),
            0u)
      << thrownText;
  EXPECT_EQ(printed(),
            refusal(50110, "2-3", "LAYER m1: Constraint 'horizontalTrackPitch' value", "T") +
                refusal(50110, "2-3", "LAYER m1: Constraint 'minWidth' value", "T") +
                refusal(50110, "2-3", "LAYER m1: Constraint 'maxWidth' value", "T") +
                refusal(50110, "2-3", "LAYER m1: Constraint 'minInsideCornerStep' value", "T") +
                refusal(50110, "2-3", "LAYER m1: Constraint 'minInsideCornerStep' parameter 'lengthSum' value", "T") +
                refusal(50110, "2-3", "LAYER m1: Property RESISTANCE", "T") +
                refusal(50110, "2-3", "LAYER m1: AVG ACCURRENTDENSITY", "T"));
  EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
  options.techLibName = qnScalarName();
  removeLibs({"mylib", "T"});
}
