// The validate test's cycle: which input it reads, which change it makes,
// which version it writes; its default validation on technologies built
// through the platform; the database changes before a 5.5 and a 5.7 export.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lefTestSupport.h"
#include "qnLefIn.h"

using namespace Quillon_4;
using namespace qnLefDef;
using lefTestSupport::InWorkDir;
using lefTestSupport::kLayerLef;
using qnKitTest::readFile;

namespace {

const qnNativeNS kNs;

// Records the validation and the changes instead of making the 5.7 one.
class Recording : public LefValidateTest {
 public:
  Recording(LefDefVersionEnum v, LefTestTypeEnum t) : LefValidateTest("T", 4, v, t, "abstract") {}
  // The call is recorded before the outcome is decided, so a validation made to fail still shows
  // in ran. That failure clears passed and returns 0; otherwise the real validation runs.
  int validate(LefIn& in, const qnScalarName& libName) override {
    ran += " validate";
    if (failValidate) passed = 0;
    return failValidate ? 0 : LefValidateTest::validate(in, libName);
  }
  void modifyDB55(LefOutOptions& o) override {
    ran += " 55";
    LefValidateTest::modifyDB55(o);
  }
  void modifyDB56(LefOutOptions& o) override {
    ran += " 56";
    LefValidateTest::modifyDB56(o);
  }
  // Only recorded: the real change looks up layers such as CUT12 and POLYS, which the one-layer
  // file of the cycle test does not have, and would fail the test.
  void modifyDB57(LefOutOptions&) override { ran += " 57"; }
  using LefValidateTest::passed;
  std::string ran;
  bool failValidate = false;
};

// A test whose checks land in the run log.
struct Logged : InWorkDir {
  // beginTesting may write an opening of its own into the log. Its length is kept, so that
  // logged() returns only what the checks added and a run without failures gives an empty string.
  Logged() {
    qnUnitTest::beginTesting("run.log");
    banner = readFile("run.log").size();
  }
  std::string logged() const { return readFile("run.log").substr(banner); }
  size_t banner = 0;
};

// The keyword and its space take 8 characters, so the three after them are the version: "VERSION
// 5.6 ;" gives "5.6". Text that does not begin this way gives "none".
std::string versionWritten(const char* file) {
  const std::string text = readFile(file);
  return text.rfind("VERSION ", 0) == 0 ? text.substr(8, 3) : "none";
}

// The name also serves as the library's path, so the library lands in the working directory and
// needs an InWorkDir around it.
qnTech* newTech(const char* libName) {
  qnLib* lib = qnLib::create(qnScalarName(kNs, libName), libName);
  return qnTech::create(lib);
}

// Makes a hard constraint and puts it into the group. The value is created in the group's own
// database, so the same helper serves the foundry rules and a group made by a test.
qnLayerConstraint* addLayerInt(qnConstraintGroup* g, unsigned layer, qnLayerConstraintTypeEnum type, int value) {
  qnLayerConstraint* c =
      qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type), qnIntValue::create(g->getDatabase(), value), true);
  qnConstraintGroupMem::create(g, c);
  return c;
}

}  // namespace

// Import, export and re-read are called one by one, and ran shows which hooks they reached. A
// shared test makes the change of its own version. A cross test makes the change of the other one
// and takes over its version: 5.6 in, 5.7 written, and getVersion() then returns 5.7. A plain test
// changes the database only at 5.7.
TEST(LefValidateTest, TheCycleReadsChangesAndWritesByTypeAndVersion) {
  const struct {
    LefTestTypeEnum type;
    LefDefVersionEnum version;
    const char* input;
    const char* ran;
    const char* written;  // the written file's version, "none" without a file
    LefDefVersionEnum after;
  } rows[] = {
      {cLefTestPlain, cLefDefVersion56, "T.lef", " validate", "5.6", cLefDefVersion56},
      {cLefTestPlain, cLefDefVersion57, "T.lef", " validate 57", "5.7", cLefDefVersion57},
      {cLefTestPlain, cLefDefVersion58, "T.lef", " validate", "none", cLefDefVersion58},
      {cLefTestShared, cLefDefVersion55, "LEF_test_5.5.lef", " validate 55", "5.5", cLefDefVersion55},
      {cLefTestShared, cLefDefVersion56, "LEF_test_5.6.lef", " validate 56", "5.6", cLefDefVersion56},
      {cLefTestCross, cLefDefVersion56, "LEF_crossTest_5.6.lef", " validate 57", "5.7", cLefDefVersion57},
      {cLefTestCross, cLefDefVersion57, "LEF_crossTest_5.7.lef", " validate 56", "5.6", cLefDefVersion56},
      // Compressed: passes by the library's level, without validation.
      {cLefTestCompressed, cLefDefVersion57, "LEF_crossTest_5.7.lef", " 57", "5.7", cLefDefVersion57},
  };
  for (const auto& r : rows) {
    const std::string what = std::string(r.input) + r.ran;
    InWorkDir w;
    // The content is the same 5.6 file under each name, so a written version of 5.5 or 5.7 cannot
    // have come from the input.
    w.dir.write(r.input, kLayerLef);
    Recording test(r.version, r.type);
    test.preTest();
    EXPECT_EQ(test.testLefIn(), 1) << what;
    EXPECT_EQ(test.testLefOut(), 1) << what;
    // Nothing written at 5.8: the re-read would not find the file.
    if (r.version != cLefDefVersion58) {
      EXPECT_EQ(test.testReread(), 1) << what;
    }
    EXPECT_EQ(test.ran, r.ran) << what;
    EXPECT_EQ(versionWritten("T.lef.out"), r.written) << what;
    EXPECT_EQ(test.getVersion(), r.after) << what;
    const qnLib* lib = qnLib::find(qnScalarName(kNs, "T_lib"));
    ASSERT_TRUE(lib) << what;
    // The level shows that the compressed type really reached the library, which ran alone would
    // not tell.
    EXPECT_EQ(lib->getDataCompressionLevel(), r.type == cLefTestCompressed ? 1 : 0) << what;
  }

  // The chain stops at the first step that fails.
  InWorkDir w;
  w.dir.write("T.lef", kLayerLef);
  Recording test(cLefDefVersion57, cLefTestPlain);
  // The import itself succeeds and only its validation fails, so testLefIn has to pass that
  // failure on. Neither the 5.7 change nor an export may follow.
  test.failValidate = true;
  test.preTest();
  EXPECT_EQ(test.testClass(), 0);
  EXPECT_EQ(test.ran, " validate");
  EXPECT_EQ(versionWritten("T.lef.out"), "none");
}

// Each row builds one situation in an otherwise empty technology and calls the validation
// directly, without an import. The log is compared as a whole, so a check that fails in addition,
// or one that is skipped, breaks the row.
TEST(LefValidateTest, TheDefaultValidationLogsEachFailedCheck) {
  const qnConstraintGroupDef* userDefined = qnConstraintGroupDef::find("qnUserDefined");
  const qnString pairName = qnLayerPairConstraintType::getName(qncMinDualExtension);
  // The validation finds its groups by name: the pair group has the plain name of its constraint
  // type, the via spacing group that of its type with "_v" added.
  const qnString viaSpacingName = qnLayerConstraintType::getName(qncMinViaSpacing) + "_v";
  // Puts a dual extension table on layers 1 and 2 into the foundry rules. Only the table's name
  // varies between rows, and "width" is the one that passes.
  const auto pairTable = [](qnTech* tech, const char* name) {
    qnIntDualIntArrayTbl table(1, name);
    qnConstraintGroupMem::create(
        tech->getFoundryRules(),
        qnLayerPairConstraint::create(1, 2, qnLayerPairConstraintDef::get(qncMinDualExtension),
                                      qnIntDualIntArrayTblValue::create(tech, table), true));
  };
  // The log quotes the failed condition as it is written in the validation's source, so rewording
  // a check there means changing the text expected here.
  const auto line = [](const char* check, int at) {
    return "\t\"" + std::string(check) + "\" check failed in qnLefValidateTest at line " + std::to_string(at) + ".\n";
  };
  const struct {
    const char* what;
    std::function<void(qnTech*)> build;
    std::string logged;
  } rows[] = {
      {"a width table", [&](qnTech* t) { pairTable(t, "width"); }, ""},
      {"a table of another name", [&](qnTech* t) { pairTable(t, "spacing"); }, line("tableName == \"width\"", 170)},
      {"the pair group without the or operator",
       [&](qnTech* t) { qnConstraintGroup::create(t, userDefined, pairName, false, qncAndGroupOperator); },
       line("gp->getOperator() == qncOrGroupOperator", 178)},
      {"the pair group with the or operator",
       [&](qnTech* t) { qnConstraintGroup::create(t, userDefined, pairName, false, qncOrGroupOperator); }, ""},
      // Without the group the check ends early: the group name is not seen.
      {"via spacing without its group",
       [&](qnTech* t) {
         addLayerInt(t->getFoundryRules(), 1, qncMinViaSpacing, 5);
         // This name would fail the check for CG__ names if the validation got that far.
         qnConstraintGroup::create(t, "CG__early");
       },
       line("gp", 196)},
      {"via spacing in an and group of fewer",
       [&](qnTech* t) {
         addLayerInt(t->getFoundryRules(), 1, qncMinViaSpacing, 5);
         addLayerInt(t->getFoundryRules(), 2, qncMinViaSpacing, 5);
         qnConstraintGroup* g = qnConstraintGroup::create(t, userDefined, viaSpacingName, false, qncAndGroupOperator);
         // One constraint in the group against two among the foundry rules: the counts differ, so
         // this check fails after the one on the operator, and both lines appear.
         addLayerInt(g, 1, qncMinViaSpacing, 5);
       },
       line("gp->getOperator() == qncOrGroupOperator", 197) + line("cntMinViaSpacing == count2", 201)},
      {"two groups named CG__",
       [&](qnTech* t) {
         qnConstraintGroup::create(t, "CG__a");
         // A group without the prefix logs nothing, while the two around it log one line each: the
         // check does not stop at its first failure.
         qnConstraintGroup::create(t, "rules");
         qnConstraintGroup::create(t, "CG__b");
       },
       line("0 != name.substr(\"CG__\")", 214) + line("0 != name.substr(\"CG__\")", 214)},
  };
  for (const auto& r : rows) {
    // A new directory and log for each row, which also lets each row create the library "v" again.
    Logged w;
    qnTech* tech = newTech("v");
    r.build(tech);
    Recording test(cLefDefVersion56, cLefTestPlain);
    LefIn in(test.getMsgAdapter());
    const int result = test.validate(in, qnScalarName(kNs, "v"));
    EXPECT_EQ(w.logged(), r.logged) << r.what;
    // The result is 1 exactly where the row expects an empty log.
    EXPECT_EQ(result, r.logged.empty() ? 1 : 0) << r.what;
  }
}

TEST(LefValidateTest, A55ExportNamesItsCellsAndViewsInOrder) {
  Recording test(cLefDefVersion55, cLefTestPlain);
  LefOutOptions options;
  // The qualified call goes past the recording override to the real change. It only fills the
  // options, so no library or working directory is set up.
  test.LefValidateTest::modifyDB55(options);
  std::string cells;
  // The names are joined in list order, so the comparison fails on a swapped pair as well as on a
  // missing name.
  for (const qnScalarName& c : options.cellNames) {
    qnString text;
    c.get(text);
    cells += std::string(text) + " ";
  }
  std::string views;
  for (const qnScalarName& v : options.viewNames) {
    qnString text;
    v.get(text);
    views += std::string(text) + " ";
  }
  EXPECT_EQ(cells, "A B C D E F G H I J K L M N O P Q R S T U V W RECTILINEAR ");
  EXPECT_EQ(views, "abstract.ver b c d e f g h i j k l abstract ");
  EXPECT_EQ(options.version, cLefDefVersion55);
  EXPECT_STREQ(options.outputFile, "T.lef.out");
}

namespace {

// The library "T_lib" with the layers the 5.7 changes name (all but those
// left out) and the default rules the LEF import makes; the rules' group.
qnConstraintGroup* techFor57(LefValidateTest& test, std::vector<std::string> leftOut = {}) {
  // modifyDB57 is later called on a test named "T", whose library is T_lib; under another name it
  // would not find this technology.
  qnTech* tech = newTech("T_lib");
  // The numbers give the stacking: CUT12 at 2 lies between the metals at 1 and 3, which makes it
  // the cut layer below M2.
  const struct {
    const char* name;
    unsigned number;
    qnMaterialEnum material;
  } layers[] = {{"M1", 1, qncMetalMaterial},
                {"CUT12", 2, qncCutMaterial},
                {"M2", 3, qncMetalMaterial},
                {"POLYS", 4, qncPolyMaterial},
                {"NWELL", 5, qncNWellMaterial}};
  for (const auto& l : layers)
    if (std::find(leftOut.begin(), leftOut.end(), l.name) == leftOut.end())
      qnPhysicalLayer::create(tech, l.name, l.number, l.material, l.number);
  LefIn in(test.getMsgAdapter());
  LefInOptions options;
  options.libName = qnScalarName(kNs, "T_lib");
  // No import runs, so the importer is handed the technology and options it would otherwise set up
  // itself; getDefaultRules works on these.
  in.options = &options;
  in.tech = tech;
  qnConstraintGroup* rules = in.getDefaultRules();
  // Both pointers are taken back before the function ends. options is declared after in and so
  // destroyed first, and the importer would otherwise hold a dangling pointer during its own
  // destruction. The returned group belongs to the technology and outlives both.
  in.tech = nullptr;
  in.options = nullptr;
  return rules;
}

// "hard value" of each simple constraint of the kind in the group, in order.
std::string simple(const qnConstraintGroup* g, qnSimpleConstraintTypeEnum type) {
  // The text stays empty if the group has no constraint of the kind. A value that is not an
  // integer shows as "other", so a wrong value type cannot pass for a number.
  std::string text;
  qnIter<qnConstraint> all(g->getConstraints(qnSimpleConstraintDef::get(type)));
  while (const qnConstraint* c = all.getNext()) {
    const qnValue* v = c->getValue();
    text += std::string(c->isHard() ? "hard " : "soft ") +
            (v->getType() == qncIntValueType ? std::to_string(static_cast<const qnIntValue*>(v)->get()) : "other") +
            " ";
  }
  return text;
}

}  // namespace

// The set rule, one case for each constraint: a hard integer with the right value stays, one with
// a wrong value is corrected, a value of another type gives way to an integer, a soft constraint
// is left alone and gets a hard one beside it, and a missing constraint is created, as the
// 135-degree offset of 180 is.
TEST(LefValidateTest, The57ChangesFollowTheSetRule) {
  Logged w;
  Recording test(cLefDefVersion57, cLefTestPlain);
  qnConstraintGroup* rules = techFor57(test);
  const auto add = [&](qnSimpleConstraintTypeEnum type, qnValue* value, bool hard) {
    qnConstraint* c = qnSimpleConstraint::create(qnSimpleConstraintDef::get(type), value, hard);
    qnConstraintGroupMem::create(rules, c, hard ? 0 : 1);
    return c;
  };
  qnTech* tech = qnTech::find(qnScalarName(kNs, "T_lib"));
  // Already at the value the change wants, while the 131 below differs from its 130. Both pointers
  // are kept to compare the objects later, not just their values.
  qnConstraint* kept = add(qncGlobalDiag135TrackPitch, qnIntValue::create(tech, 140), true);
  qnConstraint* changed = add(qncGlobalDiag45TrackPitch, qnIntValue::create(tech, 131), true);
  add(qncGlobalHorizontalTrackPitch, qnFltValue::create(tech, 1.5f), true);
  add(qncGlobalVerticalTrackPitch, qnIntValue::create(tech, 110), false);

  LefOutOptions options;
  test.LefValidateTest::modifyDB57(options);
  EXPECT_EQ(w.logged(), "");
  EXPECT_EQ(simple(rules, qncGlobalDiag135TrackPitch), "hard 140 ");
  // The same object as before: the constraint was not destroyed and created again.
  EXPECT_EQ(qnSimpleConstraint::find(rules, qnSimpleConstraintDef::get(qncGlobalDiag135TrackPitch), 1), kept);
  EXPECT_EQ(simple(rules, qncGlobalDiag45TrackPitch), "hard 130 ");
  // Corrected in place, so references to the constraint stay valid: the value went from 131 to 130
  // but the object is the same.
  EXPECT_EQ(qnSimpleConstraint::find(rules, qnSimpleConstraintDef::get(qncGlobalDiag45TrackPitch), 1), changed);
  // The 1.5 would show as "other"; a single hard integer means that it is gone and not merely
  // joined by the new value.
  EXPECT_EQ(simple(rules, qncGlobalHorizontalTrackPitch), "hard 120 ");
  // The soft constraint already has the value 110, but that does not count as set: the hard one is
  // still added.
  EXPECT_EQ(simple(rules, qncGlobalVerticalTrackPitch), "soft 110 hard 110 ");
  EXPECT_EQ(simple(rules, qncGlobalDiag135TrackOffset), "hard 180 ");
  EXPECT_EQ(options.version, cLefDefVersion57);

  // Without a group of the layer-pair definition the table is a foundry rule,
  // on M2 and the cut layer below it.
  qnIter<qnConstraint> pairs(
      tech->getFoundryRules()->getConstraints(qnLayerPairConstraintDef::get(qncMinDualExtension)));
  const auto* pair = static_cast<const qnLayerPairConstraint*>(pairs.getNext());
  ASSERT_TRUE(pair);
  // M2 has number 3 and CUT12 number 2, so the metal comes first in the pair.
  EXPECT_EQ(pair->getLayer1(), 3u);
  EXPECT_EQ(pair->getLayer2(), 2u);
  EXPECT_EQ(pair->getValue()->getType(), qncDualInt1DTblValueType);
  // The walk ends after one, so the table was not added twice.
  EXPECT_FALSE(pairs.getNext());
  // The spacings, the rules, the layer, the design and the via.
  EXPECT_EQ(qnLayerConstraint::getConstraints(rules, 1, qnLayerConstraintDef::get(qncMinSpacing)).getCount(), 1u);
  EXPECT_EQ(
      qnLayerConstraint::getConstraints(tech->getFoundryRules(), 2, qnLayerConstraintDef::get(qncMinSpacing)).getCount(),
      1u);
  for (const char* group : {"NDRtest", "NDRtest2"}) EXPECT_TRUE(qnConstraintGroup::find(tech, group)) << group;
  EXPECT_TRUE(qnPhysicalLayer::find(tech, "Bondpad"));
  EXPECT_TRUE(qnViaDef::find(tech, "pathVia"));
  EXPECT_TRUE(qnDesign::exists(qnScalarName(kNs, "T_lib"), qnScalarName(kNs, "design2"), qnScalarName(kNs, "layout")));
}

// Two layers are left out, but three checks fail: M2 is there, yet without CUT12 it has no cut
// layer below it. Each failure is logged once, however many of the changes ask for the layer.
TEST(LefValidateTest, The57ChangesNameEachMissingLayerOnce) {
  Logged w;
  Recording test(cLefDefVersion57, cLefTestPlain);
  techFor57(test, {"CUT12", "POLYS"});
  LefOutOptions options;
  test.LefValidateTest::modifyDB57(options);
  EXPECT_EQ(w.logged(),
            "\t\"qnPhysicalLayer::find(tech, \"CUT12\")\" check failed in qnLefValidateTest at line 300.\n"
            "\t\"qnPhysicalLayer::find(tech, \"POLYS\")\" check failed in qnLefValidateTest at line 300.\n"
            "\t\"m2->getLayerBelow(qncCutMaterial)\" check failed in qnLefValidateTest at line 300.\n");
  EXPECT_EQ(test.passed, 0);
  qnTech* tech = qnTech::find(qnScalarName(kNs, "T_lib"));
  // The changes go on after the failed lookups: the via is still made.
  EXPECT_TRUE(qnViaDef::find(tech, "pathVia"));
}
