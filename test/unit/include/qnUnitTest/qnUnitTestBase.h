// qnUnitTest, the base of every test case: the process-wide registry with its
// groups and name selection, the run loop and its run log, the test's
// working and reference directories with the comparison of its output, and
// the database fixtures and checks that test cases use.
#pragma once

#include <cstdio>

#include "qnBase.h"
#include "qnDM.h"
#include "qnDesign.h"
#include "qnTech.h"
#include "qnUnitTest/qnTestOutput.h"

class qnUnitTest;
class qnTestOptions;
class qnUnitTestPolicyViolationObserver;

typedef Quillon_4::qnArray<qnUnitTest*> qnTestArray;

// A named group of registered tests, in insertion order. It does not own
// its tests.
class qnTestGroup {
 public:
  explicit qnTestGroup(const Quillon_4::qnString& name);
  ~qnTestGroup();
  qnTestGroup(const qnTestGroup&) = delete;
  qnTestGroup& operator=(const qnTestGroup&) = delete;

  const Quillon_4::qnString& getName() const { return name; }
  void addTest(qnUnitTest* test);
  // By name, byte-wise.
  void sortTests();
  unsigned getNumTests() const { return numTests; }
  // Null when i is not below getNumTests().
  qnUnitTest* getTest(unsigned i) const { return i < numTests ? tests[i] : nullptr; }

 private:
  Quillon_4::qnString name;
  qnUnitTest** tests = nullptr;
  unsigned numTests = 0;
  unsigned testArraySize = 0;
};

// The kit's build record, listed by the programs' version printout.
class qnUnitTestBuild {
 public:
  static const Quillon_4::qnBuildInfo buildInfo;
};

// A failed condition of a test: its text and source location go to the run
// log and the test's pass flag is cleared. The test goes on.
#define QN_DVERIFY(condition) ((condition) ? (void)0 : dverify(#condition, __FILE__, __LINE__))

class qnUnitTest {
 public:
  // Registry, groups and selection.
  static qnUnitTest** tests;
  static unsigned numTests;
  static unsigned testArraySize;
  static qnTestGroup** testGroups;
  static unsigned numGroups;
  static unsigned groupArraySize;
  static qnTestArray selectedTests;

  // Run loop.
  static Quillon_4::qnString logFileName;
  static FILE* logFile;
  static const char* const starLine;  // 80 asterisks
  static Quillon_4::qnTimer totalTimer;
  static unsigned numRunTests;
  static unsigned results;  // failures; the exit status of the run
  static int passThrow;     // -rethrow
  static int timeTests;     // -timeTests
  static qnUnitTestPolicyViolationObserver s_policyViolationObserver;

  // Directories and comparison.
  static Quillon_4::qnString workingDir;    // -dir
  static Quillon_4::qnString referenceDir;  // -refDir
  static int copyRefFiles;                  // -copyRefs
  static int currentDirLevel;               // levels from the test root down to the current directory
  static Quillon_4::qnString runDirName;
  static Quillon_4::qnString refSuffix;
  static Quillon_4::qnString outSuffix;
  static Quillon_4::qnString resultsSuffix;
  static Quillon_4::qnString filterProg;
  static Quillon_4::qnString filterSuffix;
  static Quillon_4::qnString stripSuffix;
  static Quillon_4::qnString dumpSuffix;

  // Fixtures.
  static Quillon_4::qnString libName;
  static Quillon_4::qnNativeNS nameSpace;

  // Each registers the test; the group list is split at single blanks.
  explicit qnUnitTest(const Quillon_4::qnString& name);
  qnUnitTest(const Quillon_4::qnString& name, const Quillon_4::qnString& groups);
  qnUnitTest(const Quillon_4::qnString& name, const Quillon_4::qnString& groups,
             const Quillon_4::qnString& testDirName);
  // Neither unregisters the test nor closes an open output file; the
  // policy observer stops reporting into it.
  virtual ~qnUnitTest();
  qnUnitTest(const qnUnitTest&) = delete;
  qnUnitTest& operator=(const qnUnitTest&) = delete;

  // The steps of one test, in slot order. test() runs testWithOptions(null);
  // testWithOptions runs preTest, testClass and postTest; testClass runs the
  // eight hooks in their slot order (7 testAppDefs, 8 testCreate, 9
  // testIterate, 10 testDefragment, 11 testBind, 12 testEdit, 13 testEmpty,
  // 14 testNames), each answering 1 unless a test case overrides it.
  virtual int test();
  virtual int testWithOptions(const qnTestOptions* options);
  virtual int preTest();
  virtual int postTest();
  virtual int testClass();
  virtual int testAppDefs();
  virtual int testCreate();
  virtual int testIterate();
  virtual int testDefragment();
  virtual int testBind();
  virtual int testEdit();
  virtual int testEmpty();
  virtual int testNames();
  virtual void disableUndoForTest();

  const Quillon_4::qnString& getName() const { return name; }
  const Quillon_4::qnString& getTestDirName() const { return testDirName; }
  const Quillon_4::qnString& getRefDir() const { return refDir; }
  const Quillon_4::qnString& getDefaultFilter() const { return defaultFilter; }
  int getPassed() const { return passed; }
  qnTestOutput& getTestOutput() { return testOutput; }

  // Registry and groups.
  void registerNewUnitTest();
  void addToTestGroups(const Quillon_4::qnString& groups);
  // Empties the registry, the groups and the selection, so that a program
  // may then destroy its tests; the tests themselves are their owner's.
  static void clearRegistry();
  // The group of that exact name, made when there is none.
  static qnTestGroup* getGroup(const Quillon_4::qnString& name);
  // The first test or group of exactly that name in registry order, or null.
  static qnUnitTest* find(const Quillon_4::qnString& name);
  static bool isTest(const Quillon_4::qnString& name) { return find(name) != nullptr; }
  static qnTestGroup* findGroup(const Quillon_4::qnString& name);
  static bool isGroup(const Quillon_4::qnString& name) { return findGroup(name) != nullptr; }
  static qnUnitTest* getTest(unsigned i) { return i < numTests ? tests[i] : nullptr; }
  static qnTestGroup* getTestGroup(unsigned i) { return i < numGroups ? testGroups[i] : nullptr; }
  // By name in strcmp order.
  static void sortTests();
  static void sortSelectedTests();
  static void sortStrings(char** items, unsigned count);
  // The selection's names (all registered ones when it is empty), sorted.
  static void getTestNames(Quillon_4::qnArray<Quillon_4::qnString>& names);
  static void getTestGroupNames(Quillon_4::qnArray<Quillon_4::qnString>& names);

  // Whole-name match: '*' any run, '?' one character (none at the end of
  // the name), '\' takes the next character literally.
  static bool nameMatch(const char* pattern, const char* name);
  // A registered name is never a pattern.
  static void addTests(const Quillon_4::qnString& pattern, qnTestArray& array);
  // Removes the first occurrence of each test named or matched.
  static void removeTests(const Quillon_4::qnString& pattern, qnTestArray& array);

  // Run loop. A run log that cannot be opened throws qnError 181.
  static void beginTesting(const Quillon_4::qnString& logFileName);
  // Runs this test once and returns its pass flag; counts nothing.
  int run(const qnTestOptions* options);
  static void run(const Quillon_4::qnString& name, const qnTestOptions* options);
  static void runSelected();
  static void runAll();
  static void runGroup(const Quillon_4::qnString& groupName);
  static void endTesting();
  static void shutDownLibServers() {}
  // Writes to the run log; nothing while none is open.
  static void logPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void debugPrint(const char*, ...) {}
  void openOutputFile();
  void flushOutputFile();
  int closeOutputFile();
  static Quillon_4::qnTime getTimeVal(unsigned month, unsigned day, unsigned year, unsigned hour, unsigned minute,
                                      unsigned second);

  // Directories. Failed checks, and a directory that cannot be entered,
  // print their message on standard output and end the process with status
  // 255.
  static void setWorkingDir(const Quillon_4::qnString& dir);
  static void setRefDir(const Quillon_4::qnString& dir);
  static int setCurrentDir(const Quillon_4::qnString& dir);
  void setTestDir();
  static Quillon_4::qnString abs2RelPath(const Quillon_4::qnString& path);
  void getRelPath(const Quillon_4::qnString& file, Quillon_4::qnString& result) const;
  void getRefFilePath(const Quillon_4::qnString& refFile, Quillon_4::qnString& result, bool inRefDir) const;
  static void getDir(const Quillon_4::qnString& path, Quillon_4::qnString& dir);
  // A file, a directory tree or a symbolic link; 1 on success.
  static int copyFile(const Quillon_4::qnString& from, const Quillon_4::qnString& to);
  void copyFileToTestDir(const Quillon_4::qnString& file);

  // Comparison with the reference; 1 means pass.
  static int diffOutput(const Quillon_4::qnString& ref, const Quillon_4::qnString& out,
                        const Quillon_4::qnString& diffFile, int ignoreWhiteSpace);
  int filterDiffOutput(const Quillon_4::qnString& base, const Quillon_4::qnString& diffFile);
  int compareOutputByName(const Quillon_4::qnString& base, const Quillon_4::qnString& out, int ignoreWhiteSpace,
                          bool inRefDir);
  int compareOutputByName(const Quillon_4::qnString& base, int ignoreWhiteSpace);
  int compareOutput() { return compareOutputByName(name, 0); }
  static int cmpFiles(const Quillon_4::qnString& a, const Quillon_4::qnString& b);
  // 'r' read-only for the owner, 'w' read and write; other letters do nothing.
  static void setFileMode(const Quillon_4::qnString& path, char mode);
  static void setDirMode(const Quillon_4::qnString& path, char mode);

  // Failed checks.
  void dverify(const char* check, const char* file, unsigned line);
  void dverify(const char* check, const char* file, unsigned line, int& ok);
  void dexpectedException(const char* file, unsigned line);

  // Library fixtures; names are built in nameSpace.
  static Quillon_4::qnLib* openLib(const Quillon_4::qnScalarName& name, const char* dmSystem = nullptr,
                                   const Quillon_4::qnDMAttrArray* attributes = nullptr);
  static Quillon_4::qnLib* reopenLib(const Quillon_4::qnScalarName& name);
  static void rawCleanLib(const Quillon_4::qnScalarName& name);
  // rawCleanLib, retried once after a second.
  static void cleanLib(const Quillon_4::qnScalarName& name);
  static void cleanLib(const char* name);
  // After every test: open wafers, designs and technologies are purged,
  // open libraries closed.
  static void purgeDBs();
  // The technology of a fixture library (opened with openLib): an existing
  // one opened in the given mode ('w' unless given), else a new one.
  static Quillon_4::qnTech* openTestTech();
  static Quillon_4::qnTech* openTestTech(const Quillon_4::qnString& libraryName, char mode);
  static Quillon_4::qnTech* openTestTech(const Quillon_4::qnString& libraryName, const char* dmSystem,
                                         const Quillon_4::qnDMAttrArray* attributes);
  // Designs of fixture libraries: the library opened with openLib, then the
  // design in the mode given.
  static Quillon_4::qnDesign* openDesign(const Quillon_4::qnScalarName& lib, const Quillon_4::qnScalarName& cell,
                                         const Quillon_4::qnScalarName& view, const Quillon_4::qnViewType* viewType,
                                         char mode);
  // This test's design: cell "<name>_<cellSuffix>" of libName; a design
  // opened 'w' gets its top block unless createTopBlock is 0.
  Quillon_4::qnDesign* openTestDesign(const Quillon_4::qnString& cellSuffix, const Quillon_4::qnString& view,
                                      Quillon_4::qnReservedViewType viewType, char mode, int createTopBlock);
  // A new design of libName with its top block.
  Quillon_4::qnDesign* createDesign(const Quillon_4::qnString& cell, const Quillon_4::qnString& view);
  // A design of a library kept in the reference directory (opened from
  // there when it is not open yet).
  Quillon_4::qnDesign* openDesignInTestDir(const Quillon_4::qnScalarName& lib, const Quillon_4::qnScalarName& cell,
                                           const Quillon_4::qnScalarName& view,
                                           const Quillon_4::qnViewType* viewType, char mode);
  // A scratch design of libName, with its top block unless createTopBlock
  // is 0.
  Quillon_4::qnDesign* openScratchTestDesign(Quillon_4::qnReservedViewType viewType, int createTopBlock);
  // A module named like the design's cell, made its top module (the flag
  // goes to setTopModule); a taken name throws 1003.
  Quillon_4::qnModule* createTopModule(Quillon_4::qnDesign* design, int flag);
  static void setLibName(const Quillon_4::qnString& name) { libName = name; }
  static const Quillon_4::qnString& getLibName() { return libName; }

  // Checks of the platform's observer collections and iterators.
  void testAppDefObserverCollection(unsigned count, const Quillon_4::qnArray<Quillon_4::qnBaseObserver*>& observers,
                                    Quillon_4::qnAppDefObserverCollection* collection, Quillon_4::qnAppDef* def);
  int testAppDefObserverCollection(unsigned count, const Quillon_4::qnArray<Quillon_4::qnBaseObserver*>& observers,
                                   Quillon_4::qnAppDef* def);
  template <class Iter, class Observer>
  void testObserverIter(unsigned count, const Quillon_4::qnArray<Iter*>& iterators);

 protected:
  qnTestOutput testOutput;
  int passed;
  Quillon_4::qnString name;
  Quillon_4::qnString testDirName;
  Quillon_4::qnString refDir;
  Quillon_4::qnString defaultFilter;
};

template <class Iter, class Observer>
void qnUnitTest::testObserverIter(unsigned count, const Quillon_4::qnArray<Iter*>& iterators) {
  if (iterators.isEmpty()) return;
  Iter* first = iterators[0];
  unsigned count1 = 0;
  while (first->getNext()) ++count1;
  first->reset();
  auto walk = [&](Iter* it, bool checkOrder) {
    unsigned count2 = 0;
    Quillon_4::qnUInt4 priority = 0;
    while (Observer* base = it->getNext()) {
      if (checkOrder) QN_DVERIFY(base->getPriority() >= priority);
      priority = base->getPriority();
      ++count2;
    }
    QN_DVERIFY(count2 >= count);
    QN_DVERIFY(count2 == count1);
  };
  for (Iter* it : iterators) walk(it, true);
  first->reset();
  walk(first, false);

  Iter a(*first);
  first->reset();
  first->getNext();
  Iter b(*first);
  a = b;
  Observer* base = first->getNext();
  Observer* base2 = b.getNext();
  Observer* base3 = a.getNext();
  QN_DVERIFY(base == base2);
  QN_DVERIFY(base == base3);
}
