// The layer reader frame: which kind a LAYER statement is read as, the steps
// each kind runs in order, and the physical layer it finds or creates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lefInLayerTestSupport.h"
#include "lefiLayer.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Checks how a LAYER statement is turned into a run of reader steps and into a physical layer.
// Some tests use RecordingLefIn, which logs the name of each step, so that choice and order can be
// compared as one string. Others use the fixture's own reader and look into it during the import:
// the hook acts when a statement arrives, the script once the statements are read. What was saved
// is then looked up in the technology by layer name.
class LefInLayerTest : public lefInTest::LefInFixture {};

TEST_F(LefInLayerTest, EachKindRunsItsStepsInOrderOnANewlyNumberedMaskedLayer) {
  write("t.lef",
        "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nMANUFACTURINGGRID 0.005 ;\n"
        "LAYER poly TYPE MASTERSLICE ; END poly\n"
        "LAYER imp TYPE IMPLANT ; END imp\n"
        "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\n"
        "LAYER v1 TYPE CUT ; END v1\n"
        "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; END m2\n"
        "LAYER ovl TYPE OVERLAP ; END ovl\n"
        "END LIBRARY\n");
  // This import replaces the fixture's own, so the file is written and the input list set up by
  // hand instead of through runText.
  RecordingLefIn rec(out.adapter);
  options.inputFiles = qnStringArray();
  options.inputFiles.append("t.lef");
  rec.run(&options);
  EXPECT_EQ(printed(), "");

  // The layers are numbered from 0 in the order of their statements, and the mask number follows
  // the same count.
  struct Row {
    const char* name;
    const char* steps;
    unsigned number;
    int material;
    unsigned mask;
    int dir;
  };
  // The order must be that of the statements, because the row index is also the key of the log.
  // The overlap layer is last in the text and checked separately, since it gets no number.
  const Row rows[] = {
      {"poly", kMasterslice, 0, qncPolyMaterial, 0, qncNotApplicablePrefRoutingDir},
      {"imp", kImplant, 1, qncNImplantMaterial, 1, qncNotApplicablePrefRoutingDir},
      {"m1", kRouting, 2, qncMetalMaterial, 2, qncHorizontalPrefRoutingDir},
      {"v1", kCut, 3, qncCutMaterial, 3, qncNotApplicablePrefRoutingDir},
      {"m2", kRouting, 4, qncMetalMaterial, 4, qncVerticalPrefRoutingDir},
  };
  qnTech* tech = savedTech();
  ASSERT_NE(tech, nullptr);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    // Looking up a missing key yields an empty log, so a statement that was never read fails here
    // rather than going unnoticed.
    EXPECT_EQ(rec.logs[std::to_string(i)], r.steps);
    const qnPhysicalLayer* l = qnPhysicalLayer::find(tech, r.name);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getNumber(), r.number);
    EXPECT_EQ(int(l->getMaterial()), r.material);
    EXPECT_EQ(l->getMaskNumber(), r.mask);
    // The grid of 0.005 microns at 1000 units per micron is 5.
    EXPECT_EQ(l->getManufacturingGrid(), 5);
    EXPECT_EQ(int(l->getPrefRoutingDir()), r.dir);
  }
  EXPECT_EQ(rec.logs["5"], " overlap");
  // An overlap layer makes no physical layer; only its name is kept, as a value of the technology.
  EXPECT_EQ(qnPhysicalLayer::find(tech, "ovl"), nullptr);
  EXPECT_EQ(legacy(tech, "OVERLAPLAYER"), "ovl");
}

// "value(distance)" of each constraint of the kind on the layer.
std::string onLayer(const qnConstraintGroup* group, unsigned layerNum, qnLayerConstraintTypeEnum type) {
  // Gives for example "4(200) 3(100)", in the order the group returns them, and an empty string
  // when there are none. Values and parameters are cast to integers unchecked, so use it only for
  // kinds that hold integers.
  std::string out;
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(type)));
  while (qnConstraint* c = it.getNext()) {
    out += (out.empty() ? "" : " ") + std::to_string(static_cast<const qnIntValue*>(c->getValue())->get());
    qnConstraintParamArray params;
    c->getParams(params);
    for (qnConstraintParam* p : params) out += "(" + std::to_string(static_cast<const qnIntValue*>(p->getValue())->get()) + ")";
  }
  return out;
}

// A distance of 0 means that the rule gets no distance parameter at all, not one with the value 0.
void plant(qnTech* tech, qnConstraintGroup* group, unsigned layerNum, qnLayerConstraintTypeEnum type, int value,
           int distance) {
  qnConstraintParamArray params;
  if (distance)
    params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncDistance), qnIntValue::create(tech, distance)));
  qnLayerConstraint* c = qnLayerConstraint::create(layerNum, qnLayerConstraintDef::get(type),
                                                   qnIntValue::create(tech, value), true,
                                                   params.isEmpty() ? nullptr : &params);
  // Makes the rule a member of the group; onLayer looks rules up through the group.
  qnConstraintGroupMem::create(group, c, 0);
}

TEST_F(LefInLayerTest, MinimumCutRulesParkedBelowMoveOntoTheCutLayerAndUpdateAMatch) {
  for (unsigned dataModel : {3u, 4u}) {
    SCOPED_TRACE(dataModel);
    // Each data model gets its own library, so the second pass does not find the layers and rules
    // of the first.
    const std::string lib = "lib" + std::to_string(dataModel);
    options.libName = qnTechTest::nm(lib.c_str());
    options.dataModel = dataModel;
    int statements = 0;
    in.hook = [&](const char* statement) {
      // Acts only when the second LAYER statement arrives. By then m1 exists as layer 0 and v1 has
      // not been read yet.
      if (std::string(statement) != "LAYER" || ++statements != 2) return;
      // Between m1 and v1: the rules parked on m1, and v1 with a rule that
      // matches one of them.
      qnConstraintGroup* foundry = in.getFoundryRules();
      plant(in.tech, foundry, 0, qncMinNumCut, 2, 0);
      plant(in.tech, foundry, 0, qncMinProtrusionNumCut, 3, 100);
      // Shares its distance of 200 with the rule planted on v1 below, so it should update that one
      // from 9 to 4. The rule of distance 100 has no counterpart and should simply move.
      plant(in.tech, foundry, 0, qncMinProtrusionNumCut, 4, 200);
      qnPhysicalLayer::create(in.tech, "v1", 1, qncCutMaterial, 1);
      plant(in.tech, foundry, 1, qncMinProtrusionNumCut, 9, 200);
    };
    std::string below, cut, cutProtrusion;
    in.script = [&](TestLefIn& i) {
      qnConstraintGroup* foundry = i.getFoundryRules();
      // The bar keeps the two kinds apart, so "|" alone means that nothing is left on m1.
      below = onLayer(foundry, 0, qncMinNumCut) + "|" + onLayer(foundry, 0, qncMinProtrusionNumCut);
      cut = onLayer(foundry, 1, qncMinNumCut);
      cutProtrusion = onLayer(foundry, 1, qncMinProtrusionNumCut);
    };
    EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
                      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\n"
                      "LAYER v1 TYPE CUT ; END v1\nEND LIBRARY\n"),
              0u);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(below, "|");
    EXPECT_EQ(cut, "2");
    // The one of distance 200 updated the match in place.
    EXPECT_EQ(cutProtrusion.find("4(200)") != std::string::npos, true) << cutProtrusion;
    EXPECT_EQ(cutProtrusion.find("3(100)") != std::string::npos, true) << cutProtrusion;
    EXPECT_EQ(cutProtrusion.find("9"), std::string::npos) << cutProtrusion;
    // The length allows exactly two rules, in either order; a duplicate beside the updated one
    // would make the text longer.
    EXPECT_EQ(cutProtrusion.size(), std::string("4(200) 3(100)").size()) << cutProtrusion;
  }
}

TEST_F(LefInLayerTest, TypeAndLef58TypeChooseMaterialAndSequence) {
  struct Row {
    // Layer names must have two letters: the check below cuts the name out of the statement at
    // offset 6, right after "LAYER ".
    const char* statement;
    const char* firstSteps;  // the log's start; "" when nothing ran
    int material;            // -1: no layer
  };
  // LEF58_TYPE refines the TYPE. POLYROUTING changes the material to poly but still runs the
  // routing steps, while TSVMETAL leaves the routing sequence entirely and makes no layer.
  const Row rows[] = {
      {"LAYER nw TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE NWELL ;\" ; END nw", kMasterslice, qncNWellMaterial},
      {"LAYER pw TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE PWELL ;\" ; END pw", kMasterslice, qncPWellMaterial},
      {"LAYER df TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE DIFFUSION ;\" ; END df", kMasterslice,
       qncDiffMaterial},
      {"LAYER me TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE MEOL ;\" ; END me", kMasterslice,
       qncContactlessMetalMaterial},
      {"LAYER pr TYPE ROUTING ; DIRECTION VERTICAL ; PROPERTY LEF58_TYPE \"TYPE POLYROUTING ;\" ; END pr", kRouting,
       qncPolyMaterial},
      {"LAYER mc TYPE ROUTING ; DIRECTION VERTICAL ; PROPERTY LEF58_TYPE \"TYPE MIMCAP ;\" ; END mc", kRouting,
       qncMetalMaterial},
      {"LAYER ts TYPE ROUTING ; DIRECTION VERTICAL ; PROPERTY LEF58_TYPE \"TYPE TSVMETAL ;\" ; END ts", " other", -1},
  };
  // The property has to be declared before the layers that use it.
  std::string text =
      "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
      "PROPERTYDEFINITIONS LAYER LEF58_TYPE STRING ; END PROPERTYDEFINITIONS\n";
  for (const Row& r : rows) text += std::string(r.statement) + "\n";
  write("t.lef", text + "END LIBRARY\n");
  RecordingLefIn rec(out.adapter);
  options.inputFiles = qnStringArray();
  options.inputFiles.append("t.lef");
  // The import is called directly, so an exception is caught here to put its id and text into the
  // failure.
  try {
    rec.run(&options);
  } catch (const qnException& e) {
    FAIL() << e.getMsgId() << " " << qnTechTest::str(e.getMsg());
  }
  EXPECT_EQ(printed(), "");
  qnTech* tech = savedTech();
  ASSERT_NE(tech, nullptr);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.statement);
    // The whole log is compared, so an additional step at the end fails too.
    EXPECT_EQ(rec.logs[std::to_string(i)], r.firstSteps);
    const std::string name = std::string(r.statement).substr(6, 2);
    const qnPhysicalLayer* l = qnPhysicalLayer::find(tech, name.c_str());
    if (r.material < 0) {
      EXPECT_EQ(l, nullptr);
      continue;
    }
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(int(l->getMaterial()), r.material);
    // The type that decided the material is not kept as a property.
    EXPECT_EQ(qnProp::find(l, "LEF58_TYPE"), nullptr);
  }
}

TEST_F(LefInLayerTest, ALaterOverlapLayerOfAnotherNameBecomesAnAliasWithAWarning) {
  std::string seen;
  in.script = [&](TestLefIn& i) {
    // The first word is the overlap layer's name and the rest are its aliases. The repeated OVL is
    // therefore an alias as well.
    seen = qnTechTest::str(i.overlapLayerName);
    for (const qnString& alias : i.overlapLayerAliases) seen += " " + qnTechTest::str(alias);
  };
  EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
                    "LAYER OVL TYPE OVERLAP ; END OVL\n"
                    "LAYER OVL TYPE OVERLAP ; END OVL\n"
                    "LAYER OVL2 TYPE OVERLAP ; END OVL2\nEND LIBRARY\n"),
            0u);
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50029): t.lef(4-5) : LAYER OVL2: Cannot save this layer with type OVERLAP because an "
            "OVERLAP layer 'OVL' already exists in Quillon. All LEF file references to layer 'OVL2' will be "
            "replaced by references to layer 'OVL'.\n");
  // The same name again warns nothing; the frame records it once more.
  EXPECT_EQ(seen, "OVL OVL OVL2");
  EXPECT_EQ(qnPhysicalLayer::find(savedTech(), "OVL"), nullptr);
}

// A reader set on a layer and a statement, as a rule step sees them.
class DirectionReader : public LefInLayer {
 public:
  using LefInLayer::LefInLayer;
  // Both are kept as pointers, so the layer and the statement must live as long as the reader uses
  // them.
  void set(qnPhysicalLayer* l, LefDefParser::lefiLayer* statement) {
    layer = l;
    lefLayer = statement;
  }
};

TEST_F(LefInLayerTest, TheRoutingDirectionOfALef58RuleIsHorizontalOrVertical) {
  struct Row {
    const char* direction;  // null: none
    int result;
    int dir;
    int otherDir;
    const char* message;  // the reported text after the location, "" for none
  };
  const Row rows[] = {
      {"HORIZONTAL", 1, qncHorizontalSpacingDirectionType, qncVerticalSpacingDirectionType, ""},
      {"VERTICAL", 1, qncVerticalSpacingDirectionType, qncHorizontalSpacingDirectionType, ""},
      {nullptr, 0, -1, -1,
       "ERROR: (QNLEFDEF-50185): LAYER m1: DIRECTION should be specified for the layer with property LEF58_WIDTH.\n"},
      {"DIAG45", 0, -1, -1,
       "ERROR: (QNLEFDEF-50184): LAYER m1: should specify DIRECTION as either HORIZONTAL or VERTICAL for property "
       "LEF58_WIDTH.\n"},
  };
  std::vector<std::string> seen;
  in.script = [&](TestLefIn& i) {
    // The text read has no LAYER statement, so the test makes the layer itself while the
    // technology is open.
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(i.tech, "m1", 0, qncMetalMaterial, 0);
    for (const Row& r : rows) {
      // A new statement for each row, so that no direction is carried over; the row with null
      // leaves it unset.
      LefDefParser::lefiLayer statement;
      statement.setName("m1");
      if (r.direction) statement.setDirection(r.direction);
      DirectionReader reader(i);
      reader.set(m1, &statement);
      // The value -1 is no real direction. Rows that fail expect it back, which shows that the
      // outputs are left untouched on an error.
      qnSpacingDirectionTypeEnum dir = qnSpacingDirectionTypeEnum(-1), other = qnSpacingDirectionTypeEnum(-1);
      const int result = reader.getRoutingLayerDirection("LEF58_WIDTH", &dir, &other);
      seen.push_back(std::to_string(result) + " " + std::to_string(int(dir)) + " " + std::to_string(int(other)));
      // Taken inside the loop so that each message stays with its own row.
      seen.back() += "|" + printed();
    }
  };
  EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n"), 0u);
  // Guards the indexing below and also fails if the script never ran.
  ASSERT_EQ(seen.size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const Row& r = rows[k];
    SCOPED_TRACE(r.direction ? r.direction : "none");
    const std::string head = std::to_string(r.result) + " " + std::to_string(r.dir) + " " + std::to_string(r.otherDir) + "|";
    ASSERT_EQ(seen[k].substr(0, head.size()), head);
    std::string message = seen[k].substr(head.size());
    // Without the file and line between the id and the text.
    const std::size_t at = message.find(" : ");
    // Keeps the text up to the space after the id's "):" and joins it to what follows " : ", which
    // drops the location. Adding 3 skips the separator itself.
    if (at != std::string::npos) message = message.substr(0, message.find(' ', message.find("):")) + 1) + message.substr(at + 3);
    EXPECT_EQ(message, r.message);
  }
}

}  // namespace
