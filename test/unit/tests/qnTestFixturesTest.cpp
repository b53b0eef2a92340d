// Failed checks, library fixtures, access tests, sort helpers, observer
// checks and the policy observers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "qnKitTestSupport.h"

using namespace qnKitTest;
using namespace Quillon_4;
namespace fs = std::filesystem;

namespace {

qnScalarName nm(const char* text) { return qnScalarName(qnUnitTest::nameSpace, text); }

std::string str(const qnString& s) { return static_cast<const char*>(s); }

// The test's output is open and it is the current test of the policy
// observer.
struct Fixture : LoggedTest {
  // The policy observer is one static object shared by the tests, so its currentTest must be set
  // here for reports to reach this test's output.
  Fixture() {
    test.getTestOutput().openOutFile("t.out");
    qnUnitTest::s_policyViolationObserver.currentTest = &test;
  }
  // Runs before the base and its directory are destroyed, so the databases are purged and the
  // libraries closed while their files still exist.
  ~Fixture() {
    test.getTestOutput().closeOutFile();
    qnUnitTest::purgeDBs();
  }
  // The run log after the banner, with source locations as "<at>".
  std::string log() const {
    static const std::regex at(" in [^ ]+ at line [0-9]+\\.");
    return std::regex_replace(logged(), at, " <at>.");
  }
  std::string output() const { return readFile(dir.file("t.out")); }
};

std::string attribute(qnLib* lib, const char* name) {
  qnDMAttrArray attrs;
  lib->getAttributes(attrs);
  const qnDMAttr* a = attrs.find(name);
  // "(none)" tells an attribute that is not there from one with an empty value.
  return a ? str(a->value) : "(none)";
}

// An observer family whose notifications the tests fire themselves.
struct TestFamily;
class Noisy : public qnObserverFamily<TestFamily> {
 public:
  Noisy() : qnObserverFamily<TestFamily>(0) {}
};

// Runs inside as the body of a Noisy callback, so that what it throws or calls happens during an
// onEvent notification about object. The tests make a Noisy first, as the callback belongs to an
// observer.
void notifyWith(const qnObject* object, const std::function<void()>& inside) {
  qnObserverFamily<TestFamily>::getRegistry().notify<Noisy>("onEvent", object, [&](Noisy*) { inside(); });
}

class TestAppDef : public qnAppDef {
 public:
  explicit TestAppDef(const char* name) : qnAppDef(qncIntAppDefProxyType, name) {}
};

}  // namespace

TEST(Checks, FailedChecksWriteOneLineAndClearAFlag) {
  Fixture f;
  int ok = 1;
  // With a flag the failure goes to the log and to ok, and passed stays 1; the form without a flag
  // below clears passed instead.
  f.test.dverify("a == b", "case.cpp", 12, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(f.test.getPassed(), 1);
  f.test.dverify("x", "case.cpp", 13);
  EXPECT_EQ(f.test.getPassed(), 0);
  f.test.passed = 1;
  f.test.dexpectedException("case.cpp", 14);
  EXPECT_EQ(f.test.getPassed(), 0);
  EXPECT_EQ(f.logged(),
            "\t\"a == b\" check failed in case.cpp at line 12.\n"
            "\t\"x\" check failed in case.cpp at line 13.\n"
            "\tFailed to throw an exception in case.cpp at line 14.\n");
  struct Macro : ScriptedTest {
    using ScriptedTest::ScriptedTest;
    void check(int v) { QN_DVERIFY(v > 1 && v != 3); }
  };
  Macro m("m");
  m.check(2);
  m.check(3);
  EXPECT_EQ(m.getPassed(), 0);
  std::string log = f.log();
  // Takes the last line: the search starts before the final newline and finds the one that ends
  // the line before. For "a\nb\n", of size 4, it starts at 2, finds 1 and yields "b\n" from 2 on.
  EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "\t\"v > 1 && v != 3\" check failed <at>.\n");
}

TEST(Fixtures, OpenLibCreatesAFreshLibraryOrReturnsTheOpenOne) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("fixLib"));
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(attribute(lib, "serverLogVerbosity"), "0");
  qnString system;
  lib->getDMSystemName(system);
  EXPECT_EQ(str(system), "qnDMSystem");
  qnString path;
  lib->getPath(path);
  EXPECT_EQ(str(path), "fixLib");

  qnDMAttrArray attrs;
  attrs.append(qnDMAttr("serverLogVerbosity", "3"));
  attrs.append(qnDMAttr("other", "x"));
  EXPECT_EQ(qnUnitTest::openLib(nm("fixLib"), "otherSystem", &attrs), lib);  // unchanged
  EXPECT_EQ(attribute(lib, "other"), "(none)");
  lib->close();
  // Written while the library is closed: the next openLib then finds a library on disk, removes it
  // with its files and makes a new one.
  f.dir.write("fixLib/leftover", "from an earlier run");
  ASSERT_TRUE(fs::exists(f.dir.file("fixLib/leftover")));
  qnLib* again = qnUnitTest::openLib(nm("fixLib"), "mySystem", &attrs);
  EXPECT_FALSE(fs::exists(f.dir.file("fixLib/leftover")));
  EXPECT_EQ(attribute(again, "serverLogVerbosity"), "3");  // the caller's value stays
  EXPECT_EQ(attribute(again, "other"), "x");
  again->getDMSystemName(system);
  EXPECT_EQ(str(system), "mySystem");
  EXPECT_EQ(attrs.getNumElements(), 2u);  // the caller's array is not changed

  // A directory that is not a library is never deleted.
  fs::create_directories(f.dir.file("notALib"));
  f.dir.write("notALib/data", "keep");
  try {
    qnUnitTest::openLib(nm("notALib"));
    FAIL() << "no exception";
  } catch (const qnOSError& e) {
    EXPECT_EQ(e.getMsgId(), 404u);
    EXPECT_EQ(str(e.getMsg()), "Refusing to remove notALib: it is not a library directory.");
  }
  EXPECT_EQ(readFile(f.dir.file("notALib/data")), "keep");
}

TEST(Fixtures, ReopenCleanAndPurge) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("cleanLib"));
  EXPECT_EQ(qnUnitTest::reopenLib(nm("cleanLib")), lib);
  lib->close();
  EXPECT_EQ(qnUnitTest::reopenLib(nm("cleanLib")), lib);  // revived from its path
  EXPECT_TRUE(lib->isOpen());
  qnUnitTest::purgeDBs();
  EXPECT_TRUE(qnLib::getOpenLibs().isEmpty());

  qnUnitTest::openLib(nm("cleanLib"));
  // Covers both overloads: a string for a library that is open, which disappears from memory and
  // from disk, and below a name for one that was never made.
  qnUnitTest::cleanLib("cleanLib");
  EXPECT_EQ(qnLib::find(nm("cleanLib")), nullptr);
  EXPECT_FALSE(fs::exists(f.dir.file("cleanLib")));
  qnUnitTest::cleanLib(nm("neverMade"));  // neither open nor on disk: nothing
  EXPECT_EQ(f.log(), "");
}

TEST(Fixtures, OpenTestTechInItsThreeForms) {
  Fixture f;
  // The fixture library: a new technology, then the open one for writing,
  // which empties it.
  qnTech* tech = qnUnitTest::openTestTech();
  ASSERT_NE(tech, nullptr);
  EXPECT_EQ(tech->getLib(), qnLib::find(nm("unitTestLib")));
  EXPECT_EQ(attribute(tech->getLib(), "serverLogVerbosity"), "0");
  EXPECT_EQ(tech->getMode(), 'w');
  // Saved to disk, so that not finding M1 after the second call shows that the technology was
  // emptied and not just handed back.
  qnPhysicalLayer::create(tech, "M1", 1);
  tech->save();
  EXPECT_EQ(qnUnitTest::openTestTech(), tech);
  EXPECT_EQ(qnLayer::find(tech, "M1"), nullptr);

  // A named library, an existing technology opened in the mode given.
  qnTech* named = qnUnitTest::openTestTech("modeLib", 'r');
  EXPECT_EQ(named->getMode(), 'w');  // there was none: created
  qnPhysicalLayer::create(named, "M1", 1);
  named->save();
  // Purged, so that the next call has to open the technology from disk; it then gets the 'r' it
  // asked for and still finds M1.
  named->purge();
  qnTech* read = qnUnitTest::openTestTech("modeLib", 'r');
  EXPECT_EQ(read->getMode(), 'r');
  EXPECT_NE(qnLayer::find(read, "M1"), nullptr);

  // A design-management system and attributes for the library.
  qnDMAttrArray attrs;
  attrs.append(qnDMAttr("owner", "me"));
  qnTech* sys = qnUnitTest::openTestTech("sysLib", "mySystem", &attrs);
  qnString system;
  sys->getLib()->getDMSystemName(system);
  EXPECT_EQ(str(system), "mySystem");
  EXPECT_EQ(attribute(sys->getLib(), "owner"), "me");
  EXPECT_EQ(attribute(sys->getLib(), "serverLogVerbosity"), "0");
  EXPECT_EQ(sys->getMode(), 'w');
  // Saved and purged, so the call below meets an existing technology, and opens it with 'w' when
  // no mode is given.
  sys->save();
  sys->purge();
  EXPECT_EQ(qnUnitTest::openTestTech("sysLib", "mySystem", &attrs)->getMode(), 'w');

  // Told to turn undo off, each open technology stays as it was.
  f.test.disableUndoForTest();
  EXPECT_FALSE(tech->isInUndo());
  EXPECT_EQ(qnTech::getOpenTechs().getCount(), 3u);
}

// The design fixtures: which design each opens, in which mode, with or
// without its top block.
TEST(Fixtures, DesignFixtures) {
  Fixture f;
  qnUnitTest::setLibName("unitTestLib");
  struct Row {
    const char* what;
    std::function<qnDesign*()> open;
    const char* cell;
    char mode;
    bool topBlock;
  };
  // The test designs get the prefix t_, so "a" opens cell t_a, while createDesign and openDesign
  // keep the name. In mode 'a' no top block is made, even when one is asked for. Each row has its
  // own cell, so none meets a design of an earlier row.
  const Row rows[] = {
      {"test design 'w'", [&] { return f.test.openTestDesign("a", "layout", qncMaskLayout, 'w', 1); }, "t_a", 'w',
       true},
      {"test design, no block", [&] { return f.test.openTestDesign("b", "layout", qncMaskLayout, 'w', 0); }, "t_b",
       'w', false},
      {"test design 'a' keeps no block", [&] { return f.test.openTestDesign("c", "layout", qncMaskLayout, 'a', 1); },
       "t_c", 'a', false},
      {"created", [&] { return f.test.createDesign("d", "layout"); }, "d", 'w', true},
      {"by names", [&] { return qnUnitTest::openDesign(nm("unitTestLib"), nm("e"), nm("layout"), nullptr, 'a'); },
       "e", 'a', false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    qnDesign* d = row.open();
    ASSERT_NE(d, nullptr);
    qnString lib, cell;
    d->getLibName(qnUnitTest::nameSpace, lib);
    d->getCellName(qnUnitTest::nameSpace, cell);
    EXPECT_EQ(str(lib), "unitTestLib");
    EXPECT_EQ(str(cell), row.cell);
    EXPECT_EQ(d->getMode(), row.mode);
    EXPECT_EQ(d->getViewType(), qnViewType::get(qncMaskLayout));
    EXPECT_EQ(d->getTopBlock() != nullptr, row.topBlock);
    if (row.topBlock) {
      EXPECT_TRUE(d->getTopBlock()->isVisibleToModule());
    }
  }
  // Scratch designs, with and without a top block, are never saved.
  qnDesign* scratch = f.test.openScratchTestDesign(qncMaskLayout, 1);
  EXPECT_TRUE(scratch->isScratch());
  EXPECT_NE(scratch->getTopBlock(), nullptr);
  EXPECT_EQ(f.test.openScratchTestDesign(qncMaskLayout, 0)->getTopBlock(), nullptr);

  // From the reference directory: a library not open yet is opened there.
  qnDesign* saved = qnUnitTest::openDesign(nm("refLib"), nm("c"), nm("layout"), nullptr, 'w');
  // The block is saved with the design, so that finding it later proves that the saved data was
  // read and not a new design made.
  qnBlock::create(saved);
  saved->save();
  qnLib* refLib = qnLib::find(nm("refLib"));
  // Must be closed before its directory is moved: while it was open, the call below would find it
  // and not open it from refs.
  refLib->close();
  fs::create_directory("refs");
  fs::rename("refLib", "refs/refLib");
  f.test.refDir = "refs";
  qnDesign* read = f.test.openDesignInTestDir(nm("refLib"), nm("c"), nm("layout"), nullptr, 'r');
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->getTopBlock(), nullptr);
  qnString path;
  read->getLib()->getFullPath(path);
  EXPECT_EQ(fs::path(str(path)), fs::absolute("refs/refLib"));

  // Told to turn undo off, each open design stays as it was; then all go.
  f.test.disableUndoForTest();
  EXPECT_FALSE(read->isUndoEnabled());
  qnUnitTest::purgeDBs();
  EXPECT_TRUE(qnDesign::getOpenDesigns().isEmpty());
  EXPECT_TRUE(qnLib::getOpenLibs().isEmpty());
}

// The top module a test makes is named like the cell; a design that has one
// of that name already refuses a second.
TEST(Fixtures, CreateTopModuleNamesItLikeTheCell) {
  Fixture f;
  qnUnitTest::setLibName("unitTestLib");
  qnDesign* d = f.test.createDesign("chip", "layout");
  qnModule* top = f.test.createTopModule(d, 1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(d->getTopModule(), top);
  EXPECT_TRUE(top->isTop());
  qnString name;
  top->getName(qnNativeNS(), name);
  EXPECT_EQ(str(name), "chip");
  // Its objects are the top block's.
  qnScalarNet* n = qnScalarNet::create(d->getTopBlock(), nm("n"));
  // Goes from the block's net to its occurrence net, then to the module net behind it, and ends at
  // the top module: what is created in the block is also in the module.
  EXPECT_EQ(n->getOccNet()->getModNet()->getModule(), top);
  try {
    f.test.createTopModule(d, 0);
    ADD_FAILURE() << "a second top module of the cell's name";
  } catch (const qnDesignError& e) {
    EXPECT_EQ(e.getMsgId(), qnUInt4(qncDesignNameTaken));
  }
}

TEST(Fixtures, PurgeDBsPurgesTechnologiesAndClosesLibraries) {
  Fixture f;
  qnTech* base = qnUnitTest::openTestTech("baseLib", 'w');
  qnTech* top = qnUnitTest::openTestTech("topLib", 'w');
  qnTechArray refs;
  refs.append(base);
  top->setRefs(refs);  // top holds base open
  // Write access is still held when purgeDBs runs, and baseLib's technology is still referenced by
  // the other: neither may keep a library or technology open.
  base->getLib()->getAccess(qncWriteLibAccess, 0);
  qnUnitTest::purgeDBs();
  EXPECT_TRUE(qnTech::getOpenTechs().isEmpty());
  EXPECT_TRUE(qnLib::getOpenLibs().isEmpty());
  EXPECT_EQ(qnLib::find(nm("baseLib")), nullptr);
}

TEST(Fixtures, CleanLibRetriesOnceAfterASecond) {
  Fixture f;
  fs::create_directories(f.dir.file("plainDir"));
  f.dir.write("plainDir/file", "keep");
  qnTimer timer;
  // The first refusal is caught and logged, and after the sleep the second goes to the caller, so
  // the log below holds the message once though cleanLib tried twice.
  EXPECT_THROW(qnUnitTest::cleanLib("plainDir"), qnOSError);
  EXPECT_GE(timer.getElapsed(), 0.9);
  EXPECT_EQ(f.log(),
            "qnUnitTest: Caught exception doing cleanLib(plainDir), retrying after sleep:\n"
            "\tRefusing to remove plainDir: it is not a library directory.\n");
  EXPECT_TRUE(fs::exists(f.dir.file("plainDir/file")));
}

TEST(Fixtures, AccessTestWalksTheLevels) {
  class Access : public qnDMUnitTest {
   public:
    Access() : qnDMUnitTest("access") {}
    std::vector<std::string> calls;
    int result = 1;
    void note(const char* hook, const qnLib* lib, const qnString& system) {
      calls.push_back(std::string(hook) + " " + qnLibAccessLevel(lib->getAccessLevel()).getName() + " " + str(system));
    }
    int accessCreate(const qnLib* lib, const qnString& s) override {
      note("create", lib, s);
      return 1;
    }
    int accessValidate(const qnLib* lib, const qnString& s) override {
      note("validate", lib, s);
      // The return value that the second half of the test sets to 0, to see that testAccess passes
      // a failed validation on.
      return result;
    }
    int accessExceptions(qnLib* lib, const qnString& s) override {
      note("exceptions", lib, s);
      return 1;
    }
  };
  Fixture f;
  Access t;
  t.getTestOutput().openOutFile("access.out");
  EXPECT_EQ(t.testAccess("accessLib", "mySystem"), 1);
  t.getTestOutput().closeOutFile();
  // The data is made under write access, validated under read and under write, then under read
  // again after the save and restore, and the exceptions hook runs with no access held.
  EXPECT_EQ(t.calls,
            (std::vector<std::string>{"create write mySystem", "validate read mySystem", "validate write mySystem",
                                      "validate read mySystem", "exceptions none mySystem"}));
  EXPECT_EQ(readFile(f.dir.file("access.out")),
            "\nBegin test access.\n"
            "\nTest Write Access for libraries.\n"
            "\nTest reading library data using Read Access.\n"
            "\nTest reading library data using Write Access.\n"
            "\nTest Save-Restore.\n"
            "\nTest Access Exceptions.\n\n");
  EXPECT_FALSE(fs::exists(f.dir.file("accessLib")));
  EXPECT_NE(t.testLibDM, nullptr);
  EXPECT_EQ(f.log(), "");

  Access failing;
  failing.result = 0;
  EXPECT_EQ(failing.testAccess("accessLib", "qnDMSystem"), 0);
}

TEST(Fixtures, PurgeLibContentsAndSortHelpers) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("sortLib"));
  const qnViewType* layout = qnViewType::get(qncMaskLayout);
  const qnViewType* abstract = qnViewType::get(qncAbstract);
  qnCellView* cv1 = qnCellView::get(lib, nm("nand"), nm("layout"), layout);
  qnCellView* cv2 = qnCellView::get(lib, nm("inv"), nm("abstract"), abstract);
  qnCellView* cv3 = qnCellView::get(lib, nm("Buf"), nm("b_view"), layout);
  qnCell* cells[] = {cv1->getCell(), cv2->getCell(), cv3->getCell()};
  // Capital letters come first, as in the order of their character codes: Buf, inv, nand.
  qnDMUnitTest::sortCells(cells, 3);
  qnString name;
  std::vector<std::string> names;
  for (qnCell* c : cells) {
    c->getName(qnUnitTest::nameSpace, name);
    names.push_back(str(name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Buf", "inv", "nand"}));

  qnCellView* cellViews[] = {cv1, cv2, cv3};
  qnDMUnitTest::sortCellViews(cellViews, 3);
  // The order is that of the view names abstract, b_view, layout; by cell name cv3, of cell Buf,
  // would have come first.
  EXPECT_EQ(std::vector<qnCellView*>(cellViews, cellViews + 3), (std::vector<qnCellView*>{cv2, cv3, cv1}));

  qnView* views[] = {cv1->getView(), cv2->getView(), cv3->getView()};
  qnDMUnitTest::sortViews(views, 3);
  EXPECT_EQ(std::vector<qnView*>(views, views + 3),
            (std::vector<qnView*>{cv2->getView(), cv3->getView(), cv1->getView()}));
  qnDMUnitTest::sortViews(nullptr, 0);

  f.dir.write("sortLib/b.txt", "");
  f.dir.write("sortLib/a.txt", "");
  f.dir.write("sortLib/C.txt", "");
  std::vector<qnDMFile*> files;
  qnIter<qnDMFile> it(lib->getDMFiles());
  while (qnDMFile* file = it.getNext()) files.push_back(file);
  // Reversed, so that files which the iterator may yield in order do not reach the sort already
  // sorted.
  std::reverse(files.begin(), files.end());
  qnDMUnitTest::sortFiles(files.data(), static_cast<unsigned>(files.size()));
  names.clear();
  for (qnDMFile* file : files) {
    file->getName(name);
    names.push_back(str(name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"C.txt", "a.txt", "b.txt"}));

  // Afterwards the library object lists no cells or views and holds no access, but can still be
  // asked.
  qnDMUnitTest::purgeLibContents(lib);
  EXPECT_EQ(lib->getCells().getCount(), 0u);
  EXPECT_EQ(lib->getViews().getCount(), 0u);
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
}

TEST(Fixtures, SortViewsByNameThenViewType) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("viewLib"));
  qnLib* other = qnUnitTest::openLib(nm("viewLib2"));
  qnView* schematic = qnCellView::get(lib, nm("c"), nm("same"), qnViewType::get(qncSchematic))->getView();
  qnView* abstract = qnCellView::get(other, nm("c"), nm("same"), qnViewType::get(qncAbstract))->getView();
  // The views share one name and start in the wrong order, so just the view type can put abstract
  // first.
  qnView* views[] = {schematic, abstract};
  qnDMUnitTest::sortViews(views, 2);
  EXPECT_EQ(views[0], abstract);
  EXPECT_EQ(views[1], schematic);
}

TEST(ObserverChecks, CollectionsAndIteratorsOfAppDefObservers) {
  Fixture f;
  TestAppDef def("myDef");
  qnAppDefObserver low(1), high(9);
  qnArray<qnBaseObserver*> both;
  both.append(&low);
  both.append(&high);
  EXPECT_EQ(f.test.testAppDefObserverCollection(2, both, &def), 1);
  EXPECT_EQ(f.log(), "");

  {
    // Checked against more observers than there are, one of them gone.
    auto* gone = new qnAppDefObserver(5);
    qnArray<qnBaseObserver*> asked(both);
    asked.append(gone);
    // Deleting it takes the observer out of the collections, while asked keeps its address as
    // something they must not include.
    delete gone;
    EXPECT_EQ(f.test.testAppDefObserverCollection(9, asked, &def), 0);
  }
  std::string expected;
  // Two observers are too few for a count of 9, and gone is not included while the other two are,
  // which gives two lines for each of three collections. The four lines after the loop come from
  // the iterators.
  for (int i = 0; i < 3; ++i)
    expected +=
        "\t\"obsCollArray[i]->getCount() >= count\" check failed <at>.\n"
        "\t\"obsCollArray[i]->includes(observers[j])\" check failed <at>.\n";
  for (int i = 0; i < 4; ++i) expected += "\t\"count2 >= count\" check failed <at>.\n";
  EXPECT_EQ(f.log(), expected);
}

TEST(ObserverChecks, IteratorsThatDisagreeAreReported) {
  // An iterator whose copies start again and whose order is not by priority.
  struct Odd {
    // A local class cannot have a static data member, so the list shared by all copies is a static
    // inside a function.
    static std::vector<qnBaseObserver*>& all() {
      static std::vector<qnBaseObserver*> v;
      return v;
    }
    size_t pos = 0;
    Odd() = default;
    // Leaves pos at 0 instead of taking it from the source, which is the misbehaviour the checks
    // on base2 and base3 must find. A user-declared copy constructor also removes the implicit
    // default one, hence the line above it.
    Odd(const Odd&) {}
    Odd& operator=(const Odd&) {
      pos = 0;
      return *this;
    }
    qnBaseObserver* getNext() { return pos < all().size() ? all()[pos++] : nullptr; }
    void reset() { pos = 0; }
  };
  Fixture f;
  qnAppDefObserver a(7), b(2);
  // The priority falls from 7 to 2, which breaks the rule that it must not decrease along the
  // iteration.
  Odd::all() = {&a, &b};
  Odd first, second;
  second.pos = 1;  // yields one fewer
  qnArray<Odd*> iterators;
  iterators.append(&first);
  iterators.append(&second);
  // The minimum of 1 is met by both iterators, by first with two observers and by second with one,
  // so the count is reported as unequal but not as too small.
  f.test.testObserverIter<Odd, qnBaseObserver>(1, iterators);
  EXPECT_EQ(f.log(),
            "\t\"base->getPriority() >= priority\" check failed <at>.\n"
            "\t\"count2 == count1\" check failed <at>.\n"
            "\t\"base == base2\" check failed <at>.\n"
            "\t\"base == base3\" check failed <at>.\n");
}

TEST(PolicyObservers, EnvironmentVariableFromStartUpToExit) {
  // No call in this test sets the variable; it is expected to be there from start-up, and its
  // value is the build number checked below.
  const char* value = std::getenv("QN_OBSERVER_DEFERABORTPOLICY");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::string(value), "19031");
  ChildResult r = inChild([] {
    { qnUnitTestPolicyViolationObserver another; }
    return std::getenv("QN_OBSERVER_DEFERABORTPOLICY") ? 1 : 0;
  });
  EXPECT_EQ(r.status, 0);
  const qnBuildInfo* build = qnBuildInfo::find("qnUnitTest");
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build, &qnUnitTestBuild::buildInfo);
  EXPECT_STREQ(build->getVersion(), "22.50.095");
  EXPECT_STREQ(build->getBuildText(), "March 2019 for Tessaloom");
  EXPECT_EQ(build->getBuildNumber(), 19031u);
  EXPECT_EQ(build->getMajorRelease(), 22u);
  EXPECT_EQ(build->getMinorRelease(), 50u);
}

TEST(PolicyObservers, ReportsGoToTheCurrentTestsOutput) {
  Fixture f;
  qnUnitTestPolicyViolationObserver& policy = qnUnitTest::s_policyViolationObserver;
  const qnObject* viewType = qnViewType::get(qncMaskLayout);
  Noisy noisy;
  // The registry catches what an observer throws and passes it to the policy observer, so
  // notifyWith returns and the test goes on.
  notifyWith(viewType, [] { throw 1; });
  notifyWith(nullptr, [] { throw 2; });
  notifyWith(viewType, [&] {
    try {
      // An error from this call is caught inside the callback; one that left it would be counted
      // as an exception too, and numExceptions would be 3.
      qnObserverRegistry::reportPurgeInNotify(viewType);
    } catch (const qnError&) {
    }
  });
  // Called directly, with no undo under way. A null object leaves the type blank in this report,
  // hence the two blanks in "for a  object", where onException writes unknown.
  policy.onModifyInUndo(&noisy, "onPostModify", nullptr);
  policy.onModifyInUndo(&noisy, "onPostModify", viewType);
  EXPECT_EQ(f.output(),
            "ERROR: an unexpected exception is detected while issuing onEvent notification for a qncViewTypeType "
            "object.\n"
            "ERROR: an unexpected exception is detected while issuing onEvent notification for a unknown object.\n"
            "ERROR: purge attempt detected while issuing onEvent notification for a qncViewTypeType object. QN "
            "Error:\n\tA database cannot be purged inside a notification.\n"
            "ERROR: a database change is detected while issuing onPostModify notification for a  object during "
            "undo/redo.\n"
            "ERROR: a database change is detected while issuing onPostModify notification for a qncViewTypeType "
            "object during undo/redo.\n");
  EXPECT_EQ(policy.numExceptions, 2u);
  EXPECT_EQ(policy.numPurges, 1u);
  EXPECT_EQ(policy.numModifications, 2u);
  // Reports go to the test's output and do not fail the test; a null observer or notification
  // does, as the next call shows.
  EXPECT_EQ(f.log(), "");
  EXPECT_EQ(f.test.getPassed(), 1);

  policy.onException(nullptr, "onEvent", nullptr);
  EXPECT_EQ(f.log(), "\t\"observer && notification\" check failed <at>.\n");
  EXPECT_EQ(f.test.getPassed(), 0);

  // The next test starts from zero.
  f.test.getTestOutput().closeOutFile();
  ScriptedTest next("next");
  next.preTest();
  EXPECT_EQ(policy.currentTest, &next);
  EXPECT_EQ(policy.numExceptions + policy.numPurges + policy.numModifications, 0u);
  next.getTestOutput().closeOutFile();
}

TEST(PolicyObservers, AChangeInUndoToADesignMakesItsSaveAnExpectedFailure) {
  Fixture f;
  qnUnitTest::setLibName("unitTestLib");
  qnUnitTestPolicyViolationObserver& policy = qnUnitTest::s_policyViolationObserver;
  Noisy noisy;
  // The layer keeps no undo, so a save after a change in undo succeeds: the test is told it should not have.
  qnDesign* writable = f.test.createDesign("w", "layout");
  // For an object in a design the observer tries to save that design and expects the save to be
  // refused. Here it succeeds, which is logged as an exception that was not thrown.
  policy.onModifyInUndo(&noisy, "onPostModify", writable->getTopBlock());
  EXPECT_EQ(f.log(), "\tFailed to throw an exception <at>.\n");
  EXPECT_EQ(f.test.getPassed(), 0);

  // A save refused for another reason fails the check on the reason.
  writable->save();
  writable->close();
  qnDesign* readOnly = qnUnitTest::openDesign(nm("unitTestLib"), nm("w"), nm("layout"), nullptr, 'r');
  ASSERT_NE(readOnly, nullptr);
  policy.onModifyInUndo(&noisy, "onPostModify", readOnly);
  EXPECT_EQ(f.log(),
            "\tFailed to throw an exception <at>.\n"
            "\t\"e.getMsgId() == qncDesignDataCompromised\" check failed <at>.\n");
  // Objects outside designs are only reported.
  const std::string before = f.log();
  // The count rises from 2 to 3, but a view type belongs to no design, so no save is tried and the
  // log stays the same.
  policy.onModifyInUndo(&noisy, "onPostModify", qnViewType::get(qncMaskLayout));
  EXPECT_EQ(policy.numModifications, 3u);
  EXPECT_EQ(f.log(), before);
}

TEST(PolicyObservers, WithoutATestOrAnOpenOutputReportsGoToStandardError) {
  Fixture f;
  qnUnitTestPolicyViolationObserver& policy = qnUnitTest::s_policyViolationObserver;
  Noisy noisy;
  f.test.getTestOutput().closeOutFile();
  Capture err(2);
  policy.onException(&noisy, "onA", nullptr);
  // The first report had a test whose output was closed; from here there is no test at all. Both
  // fall back to standard error.
  policy.currentTest = nullptr;
  policy.onModifyInUndo(&noisy, "onB", nullptr);
  // Null names are written as nothing, and the failed check goes to standard error too, as there
  // is no test to log it for.
  policy.onModifyInUndo(nullptr, nullptr, nullptr);
  std::string text = err.text();
  EXPECT_EQ(std::regex_replace(text, std::regex(" in [^ ]+ at line [0-9]+\\."), " <at>."),
            "ERROR: an unexpected exception is detected while issuing onA notification for a unknown object.\n"
            "ERROR: a database change is detected while issuing onB notification for a  object during undo/redo.\n"
            "\t\"observer && notification\" check failed <at>.\n"
            "ERROR: a database change is detected while issuing  notification for a  object during undo/redo.\n");
  EXPECT_EQ(f.output(), "");
}

TEST(PolicyObservers, ATestThatIsGoneReceivesNoReports) {
  Fixture f;
  qnUnitTestPolicyViolationObserver& policy = qnUnitTest::s_policyViolationObserver;
  Noisy noisy;
  {
    // The destructor of a test clears currentTest just when it points to that test, so f stays
    // current here and gone, below, leaves null.
    ScriptedTest other("other");  // destroyed while another test is current
  }
  EXPECT_EQ(policy.currentTest, &f.test);
  auto gone = std::make_unique<ScriptedTest>("gone");
  gone->preTest();
  gone->getTestOutput().closeOutFile();
  gone.reset();
  EXPECT_EQ(policy.currentTest, nullptr);
  Capture err(2);
  policy.onException(&noisy, "onA", nullptr);
  EXPECT_EQ(err.text(),
            "ERROR: an unexpected exception is detected while issuing onA notification for a unknown object.\n");
  EXPECT_EQ(f.output(), "");
}

TEST(PolicyObservers, AppDefConflictsAreWrittenWithUnprintableNamesInHex) {
  Fixture f;
  struct Row {
    std::string name;
    std::string shown;
  };
  // One byte outside the printable range turns the whole name into hex, two digits a byte: a, tab,
  // b gives 61 09 62. The blank and ~ are the two ends of the range and stay; 7f, just above ~,
  // does not.
  const Row rows[] = {{"myDef", "myDef"},
                      {"a\tb", "610962"},
                      {"caf\xc3\xa9", "636166c3a9"},
                      {"~ ok", "~ ok"},
                      {std::string("x\x7f", 2), "787f"}};
  qnTestAppDefObserver observer(&f.test);
  EXPECT_EQ(observer.getPriority(), 0xFFFFFFFFu);
  EXPECT_TRUE(observer.isEnabled());
  std::string expected;
  for (const Row& row : rows) {
    observer.onConflict(qnString(row.name.data(), static_cast<unsigned>(row.name.size())),
                        qnType(qncIntAppDefProxyType));
    expected += "Name/type conflict encountered for qncIntAppDefProxyType definition '" + row.shown + "'.\n";
  }
  EXPECT_EQ(f.output(), expected);
  qnTestAppDefConflictObserver accepting;
  EXPECT_TRUE(accepting.onConflict("any", qnType(qncIntAppDefProxyType)));
}

TEST(PolicyObservers, EachTestHasItsAppDefObserverWhileItsStepsRun) {
  Fixture f;
  TestAppDef def("d");
  unsigned before = qnAppDefObserverCollection(&def).getCount();
  unsigned during = 0;
  qnUnitTest* owner = nullptr;
  ScriptedTest t("steps");
  // onCreate is one of the steps that testWithOptions runs, so the count taken in it includes the
  // observer that lives for the length of the run.
  t.onCreate = [&](ScriptedTest&) {
    during = qnAppDefObserverCollection(&def).getCount();
    // Braces are needed: with parentheses this would declare a function with a parameter named
    // def.
    qnAppDefObserverIter it{qnAppDefObserverCollection(&def)};
    qnAppDefObserver* last = nullptr;
    while (qnAppDefObserver* o = it.getNext()) last = o;
    // static_cast checks nothing, so the priority is tested first; it is the one that
    // qnTestAppDefObserver has. An observer of this priority comes last in the iteration.
    if (last && last->getPriority() == 0xFFFFFFFFu) owner = static_cast<qnTestAppDefObserver*>(last)->unitTest;
    return 1;
  };
  t.testWithOptions(nullptr);
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(owner, &t);
  EXPECT_EQ(qnAppDefObserverCollection(&def).getCount(), before);
}

TEST(PolicyObservers, ViolatePolicyActsOnTechnologiesAndDesignManagementData) {
  // Each kind: opens its database of the library once more and gives the
  // object to notify about; finds the database afterwards.
  struct Kind {
    const char* name;
    std::function<qnObject*(qnLib*)> open;
    std::function<qnDMDatabase*(qnLib*)> find;
  };
  const Kind kinds[] = {
      {"technology",
       [](qnLib* lib) -> qnObject* {
         // A layer of the technology: the action is on the layer's database.
         return qnLayer::find(qnTech::open(lib, 'a'), "M1");
       },
       [](qnLib* lib) -> qnDMDatabase* { return qnTech::find(lib); }},
      {"dm data", [](qnLib* lib) -> qnObject* { return qnDMData::open(lib, 'a'); },
       [](qnLib* lib) -> qnDMDatabase* { return qnDMData::find(lib); }},
      {"design",
       [](qnLib* lib) -> qnObject* {
         // A net of the design: the action is on the net's database.
         return qnNet::find(qnDesign::open(lib, nm("top"), nm("layout"), 'a')->getTopBlock(), nm("n"));
       },
       [](qnLib* lib) -> qnDMDatabase* { return qnDesign::find(lib, nm("top"), nm("layout")); }},
  };
  struct Row {
    unsigned action;
    int references;
    unsigned actions;
    const char* after;  // "closed", "open 'a'", "open 'w'"
  };
  // Action 1 closes the database with one reference or two, 3 just when there is one: with two it
  // does nothing and is not counted. Action 2 counts but leaves the mode at 'a', 4 changes it to
  // 'w', and 0 and 9 do nothing.
  const Row rows[] = {
      {0, 1, 0, "open 'a'"}, {1, 1, 1, "closed"},   {1, 2, 1, "closed"},   {2, 1, 1, "open 'a'"},
      {3, 1, 1, "closed"},   {3, 2, 0, "open 'a'"}, {4, 1, 1, "open 'w'"}, {9, 1, 0, "open 'a'"},
  };
  for (const Kind& kind : kinds) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(row.action * 10 + row.references));
      Fixture f;
      qnTech* tech = qnUnitTest::openTestTech("policyLib", 'w');
      qnPhysicalLayer::create(tech, "M1", 1);
      tech->save();
      // Purged here, and the design likewise below, so that the references counted in the row are
      // just those that kind.open makes.
      tech->purge();
      qnLib* lib = qnLib::find(nm("policyLib"));
      qnDesign* design = qnDesign::open(lib, nm("top"), nm("layout"), 'w');
      qnScalarNet::create(qnBlock::create(design), nm("n"));
      design->save();
      design->purge();
      qnObject* notified = nullptr;
      // Opening again adds a reference to the same open database; the object of the last round is
      // the one notified about.
      for (int i = 0; i < row.references; ++i) notified = kind.open(lib);
      ASSERT_NE(notified, nullptr);
      qnUnitTestPolicyObserver observer;
      observer.action = row.action;
      observer.violatePolicy(notified);
      EXPECT_EQ(observer.numActions, row.actions);
      qnDMDatabase* now = kind.find(lib);
      std::string state = now ? std::string("open '") + now->getMode() + "'" : "closed";
      EXPECT_EQ(state, row.after);
      if (now) now->purge();
    }
  }
}

TEST(PolicyObservers, ViolatePolicyThrowsOrLeavesOtherObjectsAlone) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("policyLib2"));
  qnDMData* data = qnDMData::open(lib, 'a');
  qnUnitTestPolicyObserver observer;
  observer.action = 1;
  observer.violatePolicy(nullptr);
  observer.violatePolicy(qnViewType::get(qncMaskLayout));  // no database
  observer.violatePolicy(lib);                             // a library is not one either
  EXPECT_EQ(observer.numActions, 0u);
  // Takes the place of the action: the observer throws, numActions stays 0 and data is still open
  // afterwards.
  observer.throwFromObserver = 1;
  try {
    observer.violatePolicy(data);
    FAIL() << "no exception";
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsgId(), 132u);
    EXPECT_EQ(str(e.getMsg()), "Observer failure: throw an exception from observer (0).");
  }
  EXPECT_EQ(observer.numThrows, 1u);
  EXPECT_EQ(observer.numActions, 0u);
  EXPECT_EQ(qnDMData::find(lib), data);
  data->purge();
}

TEST(PolicyObservers, VerifyNoNotificationFailsItsTestAndMisbehaves) {
  Fixture f;
  qnLib* lib = qnUnitTest::openLib(nm("verifyLib"));
  qnDMData* data = qnDMData::open(lib, 'a');
  TestAppDef def("d");
  qnVerifyNoNotification<qnAppDef> verify(f.test);
  verify.onPreModify(nullptr, &def);
  EXPECT_EQ(f.test.getPassed(), 0);
  // From here the observer also acts on the object, so onPostModify closes the library's design
  // management data besides failing the check.
  verify.action = 1;
  verify.onPostModify(data, &def);
  EXPECT_EQ(qnDMData::find(lib), nullptr);
  EXPECT_EQ(verify.numActions, 1u);
  // The text checked is itself a string literal with a ! before it, which is false for any
  // literal; hence the quotes within the quotes.
  EXPECT_EQ(f.log(),
            "\t\"!\"onPreModify notification should not have been issued\"\" check failed <at>.\n"
            "\t\"!\"onPostModify notification should not have been issued\"\" check failed <at>.\n");
  verify.onConflict("d", qnType(qncIntAppDefProxyType));  // the platform's: nothing
}
