// Failed checks, the scratch-library fixtures, the clean-up after a test and
// the checks of the platform's observer collections.
#include "qnDesign.h"
#include "qnUnitTest.h"
#include "qnWafer.h"

using namespace Quillon_4;

namespace {

// The kit deletes a library directory only through the platform's safe
// delete, and only when it carries the library marker.
void removeLibraryDir(const qnString& path) {
  // A path with nothing at it is left alone, so openLib() and rawCleanLib() can call this whether
  // or not an earlier run left a directory behind.
  if (!qnDir::exists(path)) return;
  if (!qnLib::exists(path)) throw qnOSError(qncRemoveRefused, path, "it is not a library directory");
  qnFSComponent::destroy(path);
}

}  // namespace

// The shared printing is done by the four-argument form. Its verdict goes into a local that is
// dropped, because here the failure belongs to the whole test and is recorded in passed.
void qnUnitTest::dverify(const char* check, const char* file, unsigned line) {
  int ok = 1;
  dverify(check, file, line, ok);
  passed = 0;
}

// Clears the caller's ok and leaves passed as it was, so a caller can gather several checks in a
// flag of its own and decide later what they mean for the test.
void qnUnitTest::dverify(const char* check, const char* file, unsigned line, int& ok) {
  logPrint("\t\"%s\" check failed in %s at line %d.\n", check, file, static_cast<int>(line));
  ok = 0;
}

void qnUnitTest::dexpectedException(const char* file, unsigned line) {
  logPrint("\tFailed to throw an exception in %s at line %d.\n", file, static_cast<int>(line));
  passed = 0;
}

// A library already open under this name is returned as it stands, and dmSystem and attributes
// then have no effect. Otherwise the library starts empty: whatever library lies at the path is
// deleted first. The path is the name's own text, so a plain name such as "lib1" is resolved
// against the working directory.
qnLib* qnUnitTest::openLib(const qnScalarName& libraryName, const char* dmSystem, const qnDMAttrArray* attributes) {
  if (qnLib* open = qnLib::find(libraryName)) return open;
  qnString path;
  libraryName.get(nameSpace, path);
  // Must run before create(). If the directory there is not a library, this throws and nothing has
  // been made or deleted.
  removeLibraryDir(path);
  // A local copy, since the caller's array is const and an attribute may be appended below.
  qnDMAttrArray attrs;
  if (attributes) attrs = *attributes;
  // The quiet setting is only a default: a serverLogVerbosity given by the caller stays in force.
  if (!attrs.find("serverLogVerbosity")) attrs.append(qnDMAttr("serverLogVerbosity", "0"));
  return qnLib::create(libraryName, path, qncSharedLibMode, dmSystem ? dmSystem : "qnDMSystem", attrs);
}

// Unlike openLib(), this deletes nothing and expects the library to be on disk, which suits a test
// that reads back what it has written and closed.
qnLib* qnUnitTest::reopenLib(const qnScalarName& libraryName) {
  if (qnLib* open = qnLib::find(libraryName)) return open;
  qnString path;
  libraryName.get(nameSpace, path);
  return qnLib::open(libraryName, path, qnString(), qncSharedLibMode);
}

void qnUnitTest::rawCleanLib(const qnScalarName& libraryName) {
  qnString path;
  if (qnLib* open = qnLib::find(libraryName)) {
    // The path is read before close(), while the library object can still be asked. It need not
    // equal the name, as openDesignInTestDir() opens libraries below refDir.
    open->getFullPath(path);
    open->close();
  } else {
    libraryName.get(nameSpace, path);
  }
  removeLibraryDir(path);
}

// One second chance after a pause of a second, for a directory that is still busy at the first
// try. The retry stands outside the try block, so a second failure reaches the caller.
void qnUnitTest::cleanLib(const qnScalarName& libraryName) {
  try {
    rawCleanLib(libraryName);
  } catch (const qnException& e) {
    qnString text;
    libraryName.get(nameSpace, text);
    logPrint("qnUnitTest: Caught exception doing cleanLib(%s), retrying after sleep:\n\t%s\n",
             static_cast<const char*>(text), static_cast<const char*>(e.getMsg()));
    qnSleep(1);
    rawCleanLib(libraryName);
  }
}

void qnUnitTest::cleanLib(const char* libraryName) { cleanLib(qnScalarName(nameSpace, libraryName)); }

// The order matters: wafers, designs and technologies go before the libraries, because designs and
// technologies are opened from a library and must be gone when it closes.
void qnUnitTest::purgeDBs() {
  qnIter<qnWafer> wafers(qnWafer::getOpenWafers());
  while (qnWafer* wafer = wafers.getNext()) wafer->purge();
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  while (qnDesign* design = designs.getNext()) design->purge();
  qnIter<qnTech> techs(qnTech::getOpenTechs());
  while (qnTech* tech = techs.getNext()) tech->purge();
  qnIter<qnLib> libs(qnLib::getOpenLibs());
  while (qnLib* lib = libs.getNext()) lib->close();
}

qnTech* qnUnitTest::openTestTech() { return openTestTech(libName, 'w'); }

qnTech* qnUnitTest::openTestTech(const qnString& libraryName, char mode) {
  const qnScalarName name(nameSpace, libraryName);
  qnLib* lib = openLib(name);
  // The mode counts only for a technology that already exists. When openLib() has just made the
  // library there is none, so one is created whatever the mode says.
  return qnTech::exists(name, 1) ? qnTech::open(lib, mode) : qnTech::create(lib);
}

// The data-management arguments reach the library only if openLib() has to create it; an existing
// technology is opened for writing.
qnTech* qnUnitTest::openTestTech(const qnString& libraryName, const char* dmSystem, const qnDMAttrArray* attributes) {
  const qnScalarName name(nameSpace, libraryName);
  qnLib* lib = openLib(name, dmSystem, attributes);
  return qnTech::exists(name, 1) ? qnTech::open(lib, 'w') : qnTech::create(lib);
}

// Goes through openLib(), so naming a library that is on disk but not open replaces it with an
// empty one. Use openDesignInTestDir() to read existing data.
qnDesign* qnUnitTest::openDesign(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                                 const qnViewType* viewType, char mode) {
  return qnDesign::open(openLib(lib), cell, view, viewType, mode);
}

qnDesign* qnUnitTest::openTestDesign(const qnString& cellSuffix, const qnString& view, qnReservedViewType viewType,
                                     char mode, int createTopBlock) {
  // The test's name leads the cell name, which keeps the cells of different tests apart in one
  // library: test "net" with suffix "a" uses cell "net_a".
  qnString cell = name;
  cell += '_';
  cell += cellSuffix;
  qnDesign* design = openDesign(qnScalarName(nameSpace, libName), qnScalarName(nameSpace, cell),
                                qnScalarName(nameSpace, view), qnViewType::get(viewType), mode);
  // In any mode but 'w' the request for a top block is ignored, since the design may already have
  // one.
  if (mode == 'w' && createTopBlock) qnBlock::create(design, true);
  return design;
}

// Takes the cell name as given, without the test's name in front, so callers must choose names
// that do not clash.
qnDesign* qnUnitTest::createDesign(const qnString& cell, const qnString& view) {
  qnDesign* design = openDesign(qnScalarName(nameSpace, libName), qnScalarName(nameSpace, cell),
                                qnScalarName(nameSpace, view), qnViewType::get(qncMaskLayout), 'w');
  qnBlock::create(design, true);
  return design;
}

qnDesign* qnUnitTest::openDesignInTestDir(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                                          const qnViewType* viewType, char mode) {
  // A library already open under this name is used wherever it came from. Otherwise refDir "ref"
  // and library "lib1" give "ref/lib1", which is opened in place and not recreated.
  qnLib* open = qnLib::find(lib);
  if (!open) {
    qnString path = refDir, text;
    lib.get(nameSpace, text);
    path += '/';
    path += text;
    open = qnLib::open(lib, path, qnString(), qncSharedLibMode);
  }
  return qnDesign::open(open, cell, view, viewType, mode);
}

qnDesign* qnUnitTest::openScratchTestDesign(qnReservedViewType viewType, int createTopBlock) {
  const qnScalarName lib(nameSpace, libName);
  // Called for its effect alone: openScratch() gets the library by name, so the library is opened
  // beforehand.
  openLib(lib);
  qnDesign* design = qnDesign::openScratch(lib, qnViewType::get(viewType));
  if (createTopBlock) qnBlock::create(design, true);
  return design;
}

// The module takes the design's cell name, so the two can be matched by name.
qnModule* qnUnitTest::createTopModule(qnDesign* design, int flag) {
  qnScalarName cell;
  design->getCellName(cell);
  qnModule* module = qnModule::create(design, cell);
  design->setTopModule(module, flag);
  return module;
}

void qnUnitTest::disableUndoForTest() {
  // Designs and technologies keep no undo, but each is told.
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  while (qnDesign* design = designs.getNext()) design->enableUndo(0);
  qnIter<qnTech> techs(qnTech::getOpenTechs());
  while (qnTech* tech = techs.getNext()) tech->enableUndo(0, -1);
}

void qnUnitTest::testAppDefObserverCollection(unsigned count, const qnArray<qnBaseObserver*>& observers,
                                              qnAppDefObserverCollection* collection, qnAppDef* def) {
  qnAppDefObserverCollection copy(*collection);
  qnAppDefObserverCollection assigned(def);
  // The target is built from def first, so this exercises assignment over a collection that
  // already has content, while the copy above exercises construction.
  assigned = copy;
  qnAppDefObserverCollection* obsCollArray[] = {collection, &copy, &assigned};
  for (unsigned i = 0; i < 3; ++i) {
    QN_DVERIFY(!obsCollArray[i]->isEmpty());
    // At least, not exactly: observers registered elsewhere may be present as well, so a count of
    // 2 passes with 3 in the collection.
    QN_DVERIFY(obsCollArray[i]->getCount() >= count);
    for (unsigned j = 0; j < observers.getNumElements(); ++j) QN_DVERIFY(obsCollArray[i]->includes(observers[j]));
  }
}

int qnUnitTest::testAppDefObserverCollection(unsigned count, const qnArray<qnBaseObserver*>& observers, qnAppDef* def) {
  qnAppDefObserverCollection collection(def);
  testAppDefObserverCollection(count, observers, &collection, def);
  qnAppDefObserverIter onCollection(collection);
  // Copied before any iterator has moved, so all three start from the same place and must each
  // deliver the full count.
  qnAppDefObserverIter copied(onCollection);
  qnAppDefObserverIter assigned(collection);
  assigned = onCollection;
  qnArray<qnAppDefObserverIter*> iterators;
  for (qnAppDefObserverIter* it : {&onCollection, &copied, &assigned}) iterators.append(it);
  testObserverIter<qnAppDefObserverIter, qnBaseObserver>(count, iterators);
  // This is the flag of the whole test, so a check that failed earlier makes the result 0 even if
  // all went well here.
  return passed;
}
