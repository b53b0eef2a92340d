/*
 * Checks the observers that turn platform notifications about library definition files,
 * conflicting technologies, recursive references and failing Pcells into application callbacks or
 * adapter messages. Some tests call a handler directly to fix its exact wording; others build the
 * faulty data and let the platform notify the observer, which must exist before the load, open or
 * binding that raises the event. The later fixtures hold an adapter whose printed() hands out the
 * text added since the previous call, so a comparison also uses that text up and the order of
 * calls matters. The adapter's techConflictSeen mark stays set until a test resets it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "qnObservers.h"
#include "qnUtilTestSupport.h"
#include "techConflictHierarchy.h"

using namespace Quillon_4;
using qnUtil::TechConflictObserver;
using qnUtilTest::TmpStream;

namespace {

// Answers load warnings itself and records them, so a test can see which problem type the observer
// passed on and whether the answer travels back.
class RecordingApp : public qnUtil::App<qnUtil::CommonOptions> {
 public:
  RecordingApp() : qnUtil::App<qnUtil::CommonOptions>("Recording application") {
    msgAdapter.setOutFile(out.get());
    msgAdapter.setErrFile(err.get());
  }
  int validateArgs() override { return 1; }
  void run() override {}
  int onLoadWarnings(qnLibDefList* list, const qnString& msg, qnLibDefListWarningTypeEnum type) override {
    seen.push_back(type);
    lists.push_back(list);
    EXPECT_FALSE(msg.isEmpty());
    // Adding 40 makes the answer differ from the bare type, so a returned type cannot pass for the
    // application's reply.
    return 40 + type;
  }
  std::vector<int> seen;
  std::vector<qnLibDefList*> lists;
  TmpStream out, err;
};

// Keeps the shell's own onLoadWarnings. Its errors go to the real stderr because the exit test
// matches what the child process writes there.
struct PlainApp : qnUtil::App<qnUtil::CommonOptions> {
  PlainApp() : qnUtil::App<qnUtil::CommonOptions>("Plain application") { msgAdapter.setErrFile(stderr); }
  int validateArgs() override { return 1; }
  void run() override {}
};

class LibDefObserverTest : public qnUtilTest::InTmpDir {};

}  // namespace

TEST_F(LibDefObserverTest, EachLoadProblemReachesTheApplication) {
  // The library has to exist for the rows that define L, so that those report the duplicate or the
  // bad mode and not a bad path.
  qnLib::create(nm("L"), "L")->close();
  // A directory with this name exists but cannot be read as a file, which separates the
  // cannot-read case from the missing include.
  ASSERT_EQ(mkdir("adir.defs", 0700), 0);
  unsetenv("QN_UTIL_UNSET_VARIABLE");
  // Each text is written to case.defs and then loaded; INCLUDE case.defs therefore makes the file
  // include itself.
  const struct {
    const char* text;
    qnLibDefListWarningTypeEnum type;
  } rows[] = {
      {"FROB x\n", qncUnknownStatementLibDefListWarningType},
      {"INCLUDE adir.defs\n", qncCannotReadLibDefListWarningType},
      {"DEFINE onlyName\n", qncSyntaxLibDefListWarningType},
      {"INCLUDE missing.defs\n", qncMissingIncludeLibDefListWarningType},
      {"INCLUDE case.defs\n", qncRecursiveIncludeLibDefListWarningType},
      {"DEFINE L L\nDEFINE L L\n", qncDuplicateLibLibDefListWarningType},
      {"DEFINE N notALib\n", qncBadLibPathLibDefListWarningType},
      {"DEFINE V $QN_UTIL_UNSET_VARIABLE/x\n", qncUndefinedVariableLibDefListWarningType},
      {"DEFINE L L\nASSIGN L libMode sideways\n", qncBadLibModeLibDefListWarningType},
  };
  RecordingApp app;
  qnUtil::LibDefObserver observer(&app);
  EXPECT_EQ(observer.getPriority(), 1u);
  EXPECT_TRUE(observer.isEnabled());
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    // One application serves all rows, and the direct onLoadWarnings call below records an extra
    // entry, so the lists are emptied first.
    app.seen.clear();
    app.lists.clear();
    dir.write(defs("case.defs"), r.text);
    // Loading the file makes the platform notify the observer; exactly one report of the row's
    // type is expected.
    qnLibDefList* list = qnLibDefList::get("case.defs", 'r');
    ASSERT_TRUE(list);
    ASSERT_EQ(app.seen, std::vector<int>{r.type});
    // The application's answer is the observer's.
    EXPECT_EQ(observer.onLoadWarnings(list, "again", r.type), 40 + r.type);
    // The next row reuses the name case.defs, so this list must be gone before the file is
    // rewritten and loaded again.
    list->destroy();
    qnLibDefList::get(dir.file("adir.defs").c_str(), 'w')->destroy();
  }
}

TEST_F(LibDefObserverTest, APlatformExceptionOfTheApplicationEndsTheProcess) {
  dir.write(defs("bad.defs"), "DEFINE onlyName\n");
  // The block runs in a child process. Reaching std::exit(0) would mean the load error was
  // swallowed, and the expected exit code 1 would then not match. The last argument is a regular
  // expression matched against the child's stderr, hence the escaped parentheses and full stops.
  EXPECT_EXIT(
      {
        PlainApp app;  // the shell's own answer: a syntax error throws 10024
        qnUtil::LibDefObserver observer(&app);
        qnLibDefList::get("bad.defs", 'r');
        std::exit(0);
      },
      testing::ExitedWithCode(1),
      "ERROR: \\(QN-10024\\): While loading the library definitions file \".*/bad.defs\", Quillon generated the "
      "message, \".*\"\\. Edit the library definitions file or specify a different library definitions file\\.");
}

namespace {

// An adapter whose output the test reads back piece by piece.
struct CapturedAdapter {
  // Err keeps its default stream; tests that want to read errors through printed() point it at the
  // same stream.
  CapturedAdapter() { adapter.setOutFile(out.get()); }
  // What the adapter printed since the last call.
  std::string printed() {
    // text() returns everything written so far, so the part handed out earlier is cut off: with
    // seen at 30 and 50 characters in all, the last 20 come back.
    std::string all = out.text();
    std::string fresh = all.substr(seen);
    seen = all.size();
    return fresh;
  }

  TmpStream out;
  std::size_t seen = 0;
  qnUtil::MsgAdapter adapter;
};

// Array is named by the caller and T is deduced from the list; elements keep their order, which
// the expected texts rely on.
template <class Array, class T>
Array arrayOf(std::initializer_list<T> list) {
  Array out;
  for (T o : list) out.append(o);
  return out;
}

class TechConflictTest : public qnUtilTest::InTmpDir, public CapturedAdapter {
 protected:
  // The base has to set up the temporary directory before libraries are created in it by relative
  // path.
  void SetUp() override {
    InTmpDir::SetUp();
    a = newTech("libA");
    b = newTech("libB");
  }
  // Library and technology come as a pair, and the library's name is what messages show for the
  // technology.
  static qnTech* newTech(const char* name) { return qnTech::create(qnLib::create(nm(name), name)); }
  static qnTechArray techs(std::initializer_list<qnTech*> list) { return arrayOf<qnTechArray>(list); }
  static qnArray<qnObject*> objects(std::initializer_list<qnObject*> list) { return arrayOf<qnArray<qnObject*>>(list); }
  // The sentence with the list as printed; the list keeps its final blank.
  static std::string warning(const std::string& conflict, const std::string& kind, const std::string& list) {
    // After a list, the list's final blank and the one before the closing sentence make two
    // blanks. An empty list adds none of its own, which leaves the blank after the colon and the
    // one before the closing sentence.
    return "WARNING: (QN-10054): The " + conflict +
           " conflict was detected in the technology hierarchy. It is caused by the following list of " + kind + ": " +
           list + (list.empty() ? "" : " ") + " Correct the conflict before running the translator again.\n";
  }

  qnTech* a = nullptr;
  qnTech* b = nullptr;
};

}  // namespace

TEST_F(TechConflictTest, RegisteredWhileItLives) {
  // The registry is chosen by the observed class together with the number 2, so the test has to
  // name both to find the observer.
  auto& registry = qnVersionedObserver<qnTech, 2u>::getRegistry();
  {
    TechConflictObserver observer(&adapter);
    EXPECT_TRUE(registry.isRegistered(&observer));
    EXPECT_EQ(observer.getPriority(), 1u);
    EXPECT_TRUE(observer.isEnabled());
    EXPECT_STREQ(TechConflictObserver::warnStrFormat,
                 "The %s conflict was detected in the technology hierarchy. It is caused by the following list of "
                 "%s: %s");
  }
  // Empty, not just without this observer: no earlier test may have left one registered.
  EXPECT_TRUE(registry.getObservers().empty());
}

TEST_F(TechConflictTest, ManufacturingGridSentenceKeepsTwoBlanksBeforeItsClosingSentence) {
  a->setDefaultManufacturingGrid(5);
  b->setDefaultManufacturingGrid(10);
  TechConflictObserver observer(&adapter);
  EXPECT_EQ(adapter.techConflictSeen, 0);
  // The handler is called directly; the numbers in brackets are read from each technology, 5 and
  // 10 as set above.
  observer.onDefaultManufacturingGridConflict(techs({a, b}));
  EXPECT_EQ(printed(),
            "WARNING: (QN-10054): The Default Manufacturing Grid conflict was detected in the technology hierarchy. It "
            "is caused by the following list of Libraries: libA (5); libB (10).  Correct the conflict before running "
            "the translator again.\n");
  EXPECT_EQ(adapter.techConflictSeen, 1);
  EXPECT_EQ(adapter.getWarningCount(), 1u);
}

TEST_F(TechConflictTest, AttributeHandlersReadEachTechnologysOwnSetting) {
  const qnViewType* mask = qnViewType::get(qncMaskLayout);
  const qnViewType* schematic = qnViewType::get(qncSchematic);
  // libA gets a non-default value for all six settings while libB sets just the grid and the
  // process family, so the expected lists show defaults such as euclidean, 1000 and micron next to
  // real settings.
  a->setClearanceMeasure(qncMaxXYClearanceMeasure);
  a->setDefaultManufacturingGrid(5);
  a->setGateGrounded(true);
  // Database units and user units are kept per view type, so their handlers take one, and its name
  // appears in brackets after the conflict.
  a->setDBUPerUU(mask, 2000);
  a->setUserUnits(schematic, qncNanometerUserUnits);
  a->setProcessFamily("famA");
  b->setProcessFamily("famB");
  b->setDefaultManufacturingGrid(10);
  // libC references libB and sets nothing itself: its entries show its own
  // (default) values, never libB's.
  qnTech* c = newTech("libC");
  c->setRefs(techs({b}));
  TechConflictObserver observer(&adapter);
  const qnTechArray abc = techs({a, b, c});
  const struct {
    const char* handler;
    std::function<void()> call;
    std::string expected;
  } rows[] = {
      {"clearance", [&] { observer.onClearanceMeasureConflict(abc); },
       warning("Clearance Measure", "Libraries", "libA (maxXY); libB (euclidean); libC (euclidean).")},
      {"grid", [&] { observer.onDefaultManufacturingGridConflict(abc); },
       warning("Default Manufacturing Grid", "Libraries", "libA (5); libB (10); libC (0).")},
      {"gate", [&] { observer.onGateGroundedConflict(abc); },
       warning("Gate Grounded", "Libraries", "libA (grounded); libB (not grounded); libC (not grounded).")},
      {"dbu", [&] { observer.onDBUPerUUConflict(abc, mask); },
       warning("DBU per UU (maskLayout)", "Libraries", "libA (2000); libB (1000); libC (1000).")},
      {"units", [&] { observer.onUserUnitsConflict(abc, schematic); },
       warning("User Units (schematic)", "Libraries", "libA (nanometer); libB (micron); libC (micron).")},
      {"family", [&] { observer.onProcessFamilyConflict(abc); },
       warning("Process Family", "Libraries", "libA (famA); libB (famB); libC ().")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.handler);
    // The mark would still be 1 from the previous row, so it is cleared to show that this handler
    // sets it.
    adapter.techConflictSeen = 0;
    r.call();
    EXPECT_EQ(printed(), r.expected);
    EXPECT_EQ(adapter.techConflictSeen, 1);
  }
}

TEST_F(TechConflictTest, ObjectConflictEntriesByType) {
  qnPhysicalLayer* m1a = qnPhysicalLayer::create(a, "M1", 1);
  qnPhysicalLayer* v1a = qnPhysicalLayer::create(a, "V1", 2);
  qnPhysicalLayer* x9a = qnPhysicalLayer::create(a, "X9", 9);
  qnPhysicalLayer* m1b = qnPhysicalLayer::create(b, "M1", 3);
  qnPhysicalLayer* m2b = qnPhysicalLayer::create(b, "M2", 1);
  // The entry for a derived layer names its two operands, looked up by number in the derived
  // layer's own technology: da finds 1 and 2 there and prints (M1, V1).
  qnDerivedLayer* da = qnDerivedLayer::create(a, "D", 20, m1a, v1a, qncAndLayerOp);
  // libB has no layer 9: the operand shows as its number.
  qnDerivedLayer* db = qnDerivedLayer::create(b, "D2", 21, m2b, x9a, qncAndLayerOp);
  qnPurpose* pa = qnPurpose::create(a, "fill", 100);
  qnPurpose* pb = qnPurpose::create(b, "fill", 101);
  qnSiteDef* sa = qnScalarSiteDef::create(a, "core", qncCoreSiteDefType, 10, 20);
  qnSiteDef* sb = qnScalarSiteDef::create(b, "core", qncCoreSiteDefType, 10, 40);
  qnAnalysisLib* la = qnAnalysisLib::create(a, "slow", "fmt", "a.lib");
  qnAnalysisLib* lb = qnAnalysisLib::create(b, "slow", "fmt", "b.lib");
  const qnLayerConstraintDef* spacing = qnLayerConstraintDef::get(qncMinSpacing);
  qnConstraint* ca = qnLayerConstraint::create(1, spacing, qnIntValue::create(a, 1), true, nullptr, "rule");
  qnConstraint* cb = qnLayerConstraint::create(1, spacing, qnIntValue::create(b, 2), true, nullptr, "rule");
  qnConstraintGroup* ga = qnConstraintGroup::create(a, "group");
  qnConstraintGroup* gb = qnConstraintGroup::create(b, "group");
  qnStdViaDef* via = qnStdViaDef::create(a, "VIA1", m1a, x9a, qnViaParam());
  qnCustomViaDef* custom = qnCustomViaDef::create(b, "VIA1", nm("libB"), nm("VIA1"), nm("via"), m1b, m2b);
  // libB has no layer 9 either way round.
  qnViaSpec* specA = qnViaSpec::create(a, m1a, x9a, static_cast<qnViaDefArrayValue*>(nullptr));
  qnViaSpec* specB = qnViaSpec::create(b, x9a, m2b, static_cast<qnViaDefArrayValue*>(nullptr));
  qnStdViaVariant* sva = qnStdViaVariant::create(a, "V2", via, qnViaParam());
  qnStdViaVariant* svb = qnStdViaVariant::create(b, "V2b", via, qnViaParam());
  qnCustomViaVariant* cva = qnCustomViaVariant::create(a, "C2", custom, qnParamArray());
  qnCustomViaVariant* cvb = qnCustomViaVariant::create(b, "C2b", custom, qnParamArray());
  TechConflictObserver observer(&adapter);
  const struct {
    // Kept as an int so that values beyond the known types, 14 and -1, can be tried as well.
    int type;
    // The rows for types 6 and 11 mix a standard and a custom object, since those conflicts list
    // both classes.
    qnArray<qnObject*> objects;
    std::string expected;
  } rows[] = {
      {0, objects({m1a, m1b}), warning("Layer Number", "Layer Numbers", "libA/M1 (#1); libB/M1 (#3).")},
      {1, objects({m1a, m2b}), warning("Layer Name", "Layer Names", "libA/M1 (#1); libB/M2 (#1).")},
      {2, objects({da, db}), warning("Derived Layer", "Derived Layers", "libA/D (M1, V1); libB/D2 (M2, #9).")},
      {3, objects({pa, pb}), warning("Purpose Number", "Purpose Numbers", "libA/fill (#100); libB/fill (#101).")},
      {4, objects({pa, pb}), warning("Purpose Name", "Purpose Names", "libA/fill (#100); libB/fill (#101).")},
      {5, objects({sa, sb}), warning("Site Definition", "Site Definitions", "libA/core; libB/core.")},
      {8, objects({la, lb}), warning("Analysis Lib", "Analysis Libs", "libA/slow; libB/slow.")},
      {9, objects({ca, cb}), warning("Constraint", "Constraints", "libA/rule; libB/rule.")},
      {10, objects({ga, gb}), warning("Constraint Group", "Constraint Groups", "libA/group; libB/group.")},
      {6, objects({via, custom}), warning("Via Definition", "Via Definitions", "libA/VIA1; libB/VIA1.")},
      {7, objects({specA, specB}),
       warning("Via Specification", "Via Specifications", "libA/(M1, X9); libB/(#9, M2).")},
      {11, objects({sva, cvb}), warning("Via Variant Name", "Via Variant Names", "libA/V2; libB/C2b.")},
      {12, objects({sva, svb}), warning("Standard Via Variant", "Standard Via Variants", "libA/V2; libB/V2b.")},
      {13, objects({cva, cvb}), warning("Custom Via Variant", "Custom Via Variants", "libA/C2; libB/C2b.")},
      // An object of another class than the type names is left out.
      {5, objects({sa, m1b}), warning("Site Definition", "Site Definitions", "libA/core.")},
      {7, objects({via, specB}), warning("Via Specification", "Via Specifications", "libB/(#9, M2).")},
      // Beyond the known types: "Unknown" twice and no entries.
      {14, objects({m1a, m1b}), warning("Unknown", "Unknown", "")},
      {-1, objects({m1a}), warning("Unknown", "Unknown", "")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    adapter.techConflictSeen = 0;
    // The order of the objects passed in is the order of the entries, each under its own library's
    // name.
    observer.onConflict(a, qnTechConflictType(r.type), r.objects);
    EXPECT_EQ(printed(), r.expected);
    EXPECT_EQ(adapter.techConflictSeen, 1);
  }
}

TEST_F(TechConflictTest, ExcludedLayer) {
  qnPhysicalLayer* metal = qnPhysicalLayer::create(a, "Metal1", 1);
  // Exclusion is by layer name, so the name can be set before a layer called Metal1X exists; it is
  // then created in the other library.
  qnLayerNameArray excluded;
  excluded.append("Metal1X");
  metal->setExcludedLayers(excluded);
  qnPhysicalLayer* other = qnPhysicalLayer::create(b, "Metal1X", 7);
  TechConflictObserver observer(&adapter);
  observer.onExcludedLayerConflict(a, metal, other);
  EXPECT_EQ(printed(), warning("Excluded Layer", "Layers", "libA/Metal1 is mutually exclusive with libB/Metal1X."));
  EXPECT_EQ(adapter.techConflictSeen, 1);
}

TEST_F(TechConflictTest, ListRuleFilterAndLength) {
  TechConflictObserver observer(&adapter);
  // The second to last character is replaced by a full stop and the last is kept: in "x; y; " that
  // is the semicolon at index 4. A list of exactly two characters still qualifies.
  const struct {
    const char* list;
    const char* shown;
  } rows[] = {
      {"x; y; ", "x; y. "},
      {"; ", ". "},
      {";", ";"},  // shorter than two characters: unchanged
      {"", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.list);
    observer.printErrorMsg("Some", "Things", r.list);
    EXPECT_EQ(printed(),
              "WARNING: (QN-10054): The Some conflict was detected in the technology hierarchy. It is caused "
              "by the following list of Things: " +
                  std::string(r.shown) + " Correct the conflict before running the translator again.\n");
  }

  // A filtered 10054 prints nothing, but the adapter is marked all the same.
  qnUtil::MsgAdapter quiet;
  TmpStream quietOut;
  quiet.setOutFile(quietOut.get());
  quiet.filterWarning(qnUtil::cTechConflict);
  TechConflictObserver filtered(&quiet);
  filtered.printErrorMsg("Some", "Things", "x; ");
  EXPECT_EQ(quietOut.text(), "");
  EXPECT_EQ(quiet.techConflictSeen, 1);

  // A list far beyond the 512 characters of a platform message is kept whole.
  qnArray<qnObject*> many;
  std::string expected;
  // 200 entries of 20 to 22 characters come to 4290 characters, well past the limit.
  for (unsigned i = 0; i < 200; ++i) {
    const std::string name = "Layer" + std::to_string(i);
    many.append(qnPhysicalLayer::create(a, name.c_str(), 100 + i));
    expected += "libA/" + name + " (#" + std::to_string(100 + i) + "); ";
  }
  // Mirrors the list rule: the semicolon of the final separator becomes a full stop, so the end
  // "(#299); " turns into "(#299).".
  expected[expected.size() - 2] = '.';
  expected.pop_back();  // the sentence helper adds the list's final blank
  observer.onConflict(a, qncLayerNumberTechConflictType, many);
  EXPECT_EQ(printed(), warning("Layer Number", "Layer Numbers", expected));
}

// The platform itself tells the observer of the conflicts of the conflict test
// case's hierarchy: one sentence per conflict, objects by type number, then
// the attributes, then the excluded layer.
TEST_F(TechConflictTest, WhatThePlatformReportsOfAConflictingHierarchyComesOutInOrder) {
  // Sets up two technologies that disagree; in the sentences incr comes first and base second,
  // except in the excluded layer case.
  qnTechTest::buildConflictHierarchy("base", "incr");
  const struct {
    const char *conflict, *kind, *list;
  } expected[] = {
      {"Layer Number", "Layer Numbers", "incr/Metal3 (#4); base/Metal3 (#5)."},
      {"Layer Name", "Layer Names", "incr/Metal3 (#4); base/Metal4 (#4)."},
      {"Derived Layer", "Derived Layers", "incr/M1M2 (Metal1, Metal2); base/M2M1 (Metal1, Metal2)."},
      {"Purpose Number", "Purpose Numbers", "incr/purpose1 (#1024); base/purpose1 (#1025)."},
      {"Purpose Name", "Purpose Names", "incr/purpose1 (#1024); base/purpose2 (#1024)."},
      {"Site Definition", "Site Definitions", "incr/site1; base/site1."},
      {"Via Definition", "Via Definitions", "incr/VIA1_B; base/VIA1_B."},
      {"Via Specification", "Via Specifications", "incr/(Metal1, Metal2); base/(Metal1, Metal2)."},
      {"Analysis Lib", "Analysis Libs", "incr/analysisLib; base/analysisLib."},
      {"Constraint", "Constraints", "incr/const1; base/const1."},
      {"Constraint Group", "Constraint Groups", "incr/cGroup1; base/cGroup1."},
      {"Via Variant Name", "Via Variant Names", "incr/VIA1_2cut; base/VIA1_2cut."},
      {"Standard Via Variant", "Standard Via Variants", "incr/VIA1_4cut_A; base/VIA1_4cut_B."},
      {"Custom Via Variant", "Custom Via Variants", "incr/VIA2_2cut_A; base/VIA2_2cut_B."},
      {"Clearance Measure", "Libraries", "incr (maxXY); base (euclidean)."},
      {"Default Manufacturing Grid", "Libraries", "incr (10); base (0)."},
      {"Gate Grounded", "Libraries", "incr (grounded); base (not grounded)."},
      {"DBU per UU (maskLayout)", "Libraries", "incr (2000); base (1000)."},
      {"User Units (maskLayout)", "Libraries", "incr (centimeter); base (micron)."},
      {"Process Family", "Libraries", "incr (cmos065); base (cmos090)."},
      {"Excluded Layer", "Layers", "base/Metal1 is mutually exclusive with incr/Metal1X."},
  };
  std::string sentences;
  for (const auto& e : expected) sentences += warning(e.conflict, e.kind, e.list);
  {
    // The observer must be registered before the open, as the conflicts are reported while incr is
    // being opened.
    TechConflictObserver observer(&adapter);
    ASSERT_TRUE(qnTech::open(nm("incr"), 'r'));
    EXPECT_EQ(printed(), sentences);
    EXPECT_EQ(adapter.techConflictSeen, 1);
    // One warning per row: the 21 rows of the table must give 21 warnings.
    EXPECT_EQ(adapter.getWarningCount(), std::size(expected));
  }
  // No observer, no sentence: the same open again reports to nobody.
  qnTech::find(nm("incr"))->close();
  ASSERT_TRUE(qnTech::open(nm("incr"), 'r'));
  EXPECT_EQ(printed(), "");
}

namespace {

using qnUtil::RecursionObserver;

class RecursionTest : public qnUtilTest::InTmpDir, public CapturedAdapter {
 protected:
  void SetUp() override {
    InTmpDir::SetUp();
    lib = qnLib::create(nm("lib"), "lib");
  }
  void TearDown() override {
    // Designs a test leaves open are purged first, while the temporary directory is still in
    // place.
    qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
    while (qnDesign* d = designs.getNext()) d->purge();
    InTmpDir::TearDown();
  }
  // Creates the design with an empty top block, which place and the via tests need to put objects
  // in.
  qnDesign* newDesign(const char* cell) {
    qnDesign* d = qnDesign::open(lib, nm(cell), nm("layout"), 'w');
    qnBlock::create(d);
    return d;
  }
  // The master is given by name and is bound when getMaster is first called, so a test can place
  // an instance silently and trigger the report later.
  qnInst* place(qnDesign* in, const char* master) {
    return qnScalarInst::create(in->getTopBlock(), nm("lib"), nm(master), nm("layout"), nm(master),
                                qnTransform(0, 0, qncR0));
  }
  static qnDesignArray chain(std::initializer_list<qnDesign*> list) { return arrayOf<qnDesignArray>(list); }
  // The list under a warning: its title, then one line per design, bottom-up.
  static std::string refs(std::initializer_list<const char*> lcvs) {
    std::string s = "         In bottom-up order, the reference are:\n";
    for (const char* lcv : lcvs) s += std::string("         - ") + lcv + "\n";
    return s;
  }

  qnLib* lib = nullptr;
};

}  // namespace

TEST_F(RecursionTest, RegisteredWhileItLives) {
  auto& registry = qnObserverFamily<qnRecursionObserver>::getRegistry();
  {
    RecursionObserver observer(&adapter);
    EXPECT_TRUE(registry.isRegistered(&observer));
    EXPECT_EQ(observer.getPriority(), 1u);
    EXPECT_TRUE(observer.isEnabled());
  }
  EXPECT_TRUE(registry.getObservers().empty());
}

// The platform refuses the master that would close a loop and tells the
// observer once per header and master.
TEST_F(RecursionTest, ALoopBetweenTwoDesignsIsReportedByThePlatform) {
  RecursionObserver observer(&adapter);
  qnDesign* a = newDesign("A");
  qnDesign* b = newDesign("B");
  qnInst* down = place(a, "B");
  qnInst* up = place(b, "A");
  // A may hold B: no loop exists yet, so this binds and stays silent. Binding up would make B hold
  // A again, so it is refused and returns null, and the list starts at B, the design holding up,
  // and ends with A.
  EXPECT_EQ(down->getMaster(), b);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(up->getMaster(), nullptr);
  EXPECT_EQ(printed(),
            "WARNING: (QN-10063): InstHeader of 'lib/A/layout' not bound to design master 'lib/B/layout' due to a "
            "recursive reference.\n" +
                refs({"lib/B/layout", "lib/A/layout"}));
  EXPECT_EQ(up->getMaster(), nullptr);
  EXPECT_EQ(printed(), "");  // told once
  EXPECT_EQ(adapter.getWarningCount(), 1u);

  // A design holding itself: the loop is the design alone.
  EXPECT_EQ(place(a, "A")->getMaster(), nullptr);
  EXPECT_EQ(printed(),
            "WARNING: (QN-10063): InstHeader of 'lib/A/layout' not bound to design master 'lib/A/layout' due to a "
            "recursive reference.\n" +
                refs({"lib/A/layout"}));
}

TEST_F(RecursionTest, ACustomViaWhoseMasterHoldsItIsReportedByItsDefinition) {
  qnTech* tech = qnTech::create(lib);
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  qnCustomViaDef* def = qnCustomViaDef::create(tech, "CV", nm("lib"), nm("V"), nm("layout"), m1, m2);
  qnDesign* v = newDesign("V");
  qnDesign* top = newDesign("top");
  place(top, "V");
  // The via sits in V and its definition names V as master, so the loop is V alone; top holds V
  // but does not appear in the list.
  qnCustomVia* inner = qnCustomVia::create(v->getTopBlock(), def, qnTransform(0, 0, qncR0));
  RecursionObserver observer(&adapter);
  // The header type decides the wording: a custom via header is named by its definition, CV, in
  // message 10064, an instance header by its design in 10063.
  EXPECT_EQ(inner->getHeader()->getType(), qncCustomViaHeaderType);
  EXPECT_EQ(inner->getMaster(), nullptr);
  EXPECT_EQ(printed(),
            "WARNING: (QN-10064): ViaHeaer of viaDef 'CV' not bound to via master 'lib/V/layout' due to a recursive "
            "reference.\n" +
                refs({"lib/V/layout"}));
  // Standard via headers place no master: nothing to say about them.
  qnViaParam params;
  params.setCutLayer(2);
  qnStdViaDef* std = qnStdViaDef::create(tech, "V1", m1, m2, params);
  qnStdVia* plain = qnStdVia::create(top->getTopBlock(), std, qnTransform(0, 0, qncR0));
  // Called directly with a standard via header; the handler must neither print nor count.
  observer.onBind(plain->getHeader(), top, chain({top}));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(adapter.getWarningCount(), 1u);
}

TEST_F(RecursionTest, ADetectedLoopListsTheHierarchyWithSevenBlanks) {
  qnDesign* a = newDesign("A");
  qnDesign* b = newDesign("B");
  RecursionObserver observer(&adapter);
  // The chain is listed in the order given, B then A, with an empty line after the sentence.
  observer.onDetect(a, chain({b, a}));
  EXPECT_EQ(printed(),
            "WARNING: (QN-10065): Reference of 'lib/A/layout' causes a loop in the hierarchy.\n\n"
            "       In bottom-up order, the hierarchy is:\n"
            "       - lib/B/layout\n"
            "       - lib/A/layout\n");
  qnString lcv;
  RecursionObserver::getLCV(b, lcv);
  EXPECT_EQ(std::string(lcv), "lib/B/layout");
}

// Names far beyond the 512 characters of a platform message are kept whole.
TEST_F(RecursionTest, LongNamesAreKeptWhole) {
  const std::string cell(240, 'c');  // within a file name; the text runs past 512
  RecursionObserver observer(&adapter);
  qnDesign* big = newDesign(cell.c_str());
  // The design's own name of 4+240+7=251 characters appears three times, 753 in all, so the text
  // passes 512.
  EXPECT_EQ(place(big, cell.c_str())->getMaster(), nullptr);
  const std::string lcv = "lib/" + cell + "/layout";
  EXPECT_EQ(printed(), "WARNING: (QN-10063): InstHeader of '" + lcv + "' not bound to design master '" + lcv +
                           "' due to a recursive reference.\n" + refs({lcv.c_str()}));
}

namespace {

using qnUtil::PcellObserver;

// An evaluator whose sub-masters throw what the test gives it.
class FailingPcell : public qnCommon::PlugInBase<Quillon_4::IPcell> {
 public:
  // The definition is allocated here and deleted in onUnbind. It is built with a pointer to this
  // evaluator, which therefore has to outlive it.
  Quillon_4::qnPcellDef* getPcellDef() override { return new Quillon_4::qnPcellDef(this); }
  void getName(qnString& name) override { name = "failing"; }
  void onBind(qnDesign*, Quillon_4::qnPcellDef*) override {}
  void onUnbind(qnDesign*, Quillon_4::qnPcellDef* def) override { delete def; }
  void onEval(qnDesign* design, Quillon_4::qnPcellDef*) override {
    // The block is made before the throw so that there is something for the error handling to take
    // away.
    qnBlock::create(design, true);
    throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "no width");
  }
  void onRead(qnDesign*, Quillon_4::qnMapFileWindow&, unsigned&, Quillon_4::qnPcellDef*) override {}
  void onWrite(qnDesign*, Quillon_4::qnMapFileWindow&, unsigned&, Quillon_4::qnPcellDef*) override {}
  unsigned calcDiskSize(Quillon_4::qnPcellDef*) const override { return 0; }
};

}  // namespace

// Each error is reported with the evaluator's text; type 2 also takes the
// design's top block, any other type leaves the design as it is.
TEST_F(RecursionTest, PcellErrorsAreReportedAndType2RemovesTheTopBlock) {
  // Pcell problems are errors and go to err, so err is pointed at the stream printed() reads.
  adapter.setErrFile(out.get());
  auto& registry = Quillon_4::qnObserverFamily<Quillon_4::qnPcellObserver>::getRegistry();
  PcellObserver observer(7, &adapter);
  EXPECT_TRUE(registry.isRegistered(&observer));
  EXPECT_EQ(observer.getPriority(), 7u);
  const struct {
    Quillon_4::qnUInt4 type;
    bool blockStays;
  } rows[] = {{1, true}, {2, false}, {3, true}};
  int cell = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    qnDesign* d = newDesign(("d" + std::to_string(cell++)).c_str());
    observer.onError(d, "bad size", row.type);
    EXPECT_EQ(printed(),
              "ERROR: (QN-10055): While evaluating the Pcell, the following error was returned: \"bad size\". "
              "Correct the errors before restarting the translation.\n");
    EXPECT_EQ(d->getTopBlock() != nullptr, row.blockStays);
  }
  qnDesign* empty = qnDesign::open(lib, nm("e"), nm("layout"), 'w');
  // The error is reported and counted all the same, which brings the three above to 4.
  observer.onError(empty, "", 2);  // no block to remove
  EXPECT_EQ(empty->getTopBlock(), nullptr);
  EXPECT_EQ(adapter.getErrorCount(), 4u);
}

// Through the platform: an evaluator that throws is reported once per
// evaluation, with the exception's text.
TEST_F(RecursionTest, AThrowingEvaluatorIsReportedThroughThePlatform) {
  adapter.setErrFile(out.get());
  PcellObserver observer(0, &adapter);
  FailingPcell pcell;
  qnDesign* super = newDesign("super");
  super->defineSuperMaster(pcell.getPcellDef(), Quillon_4::qnParamArray());
  super->save();
  Quillon_4::qnParamArray params;
  params.append(Quillon_4::qnParam("w", 3));
  qnDesign* top = newDesign("top");
  qnInst* i = qnScalarInst::create(top->getTopBlock(), super, nm("i"), qnTransform(0, 0, qncR0), &params);
  // By the time this returns, onEval has run and thrown. The sub-master is still handed out,
  // without the block onEval had created.
  qnDesign* sub = i->getMaster();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getTopBlock(), nullptr);
  // The full stop before the inner quote belongs to the platform's error text, the one after it to
  // the message.
  EXPECT_EQ(printed(),
            "ERROR: (QN-10055): While evaluating the Pcell, the following error was returned: \"Invalid argument: no "
            "width.\". Correct the errors before restarting the translation.\n");
  super->purge();  // hands the definition back before the plug-in goes
}
