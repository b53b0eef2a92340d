/*
 * Turns the parsed options of a test program into the state its run works from. Plug-in libraries
 * are loaded by a name derived from the program's own, while the selected tests and the
 * directories are stored in static members of qnUnitTest. The selection is built in stages: tests
 * are added, exclusions are taken out, and the sorted rest is cut at the start and stop names. The
 * two listings only build text and leave the selection alone.
 */
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qnCommon.h"
#include "qnUnitTest.h"

using Quillon_4::qnString;

namespace qnTestDriver {

namespace {

bool listHas(const qnUtil::ArgList& list, const qnString& word) {
  for (const qnString& w : list)
    if (w == word) return true;
  return false;
}

// A shared library of the platform's naming scheme.
std::string libraryFile(const char* name) {
  return std::string(qnCommon::InstallDir::prefix) + name + qnCommon::InstallDir::suffix;
}

}  // namespace

// Drops everything up to the last '/', then cuts at the first '.': "bin/unit.v2.exe" gives "unit".
qnString programName(const char* argv0) {
  const char* start = std::strrchr(argv0, '/');
  start = start ? start + 1 : argv0;
  return qnString(start, static_cast<unsigned>(std::strcspn(start, ".")));
}

// Unless the private library is found on the library path, nothing is loaded, not even the file
// system library.
void loadPlugIns(const char* argv0) {
  std::string privateLib = libraryFile(programName(argv0) + "Pvt");
  std::string found;
  if (!qnEnv::findInPath(privateLib, qnEnv::libPathEnvVar, found)) return;
  // A library that does not load is passed over silently.
  std::string fileSys = libraryFile("qnDMFileSys");
  // RTLD_GLOBAL offers these symbols to libraries loaded later, so this one goes before the
  // private library.
  if (dlopen(fileSys.c_str(), RTLD_GLOBAL | RTLD_LAZY)) std::printf("Loaded %s\n", fileSys.c_str());
  // The file found is the file loaded.
  if (dlopen(found.c_str(), RTLD_GLOBAL | RTLD_LAZY)) std::printf("Loaded %s\n", privateLib.c_str());
}

bool hasSelection(const qnTestOptions& o) {
  return o.testArg->isSpecified() || o.testGroupArg->isSpecified() || o.excludeArg->isSpecified() ||
         o.excludeGroupArg->isSpecified() || o.startAfterArg->isSpecified() || o.stopAfterArg->isSpecified();
}

void selectTests(const qnTestOptions& o) {
  qnTestArray& selection = qnUnitTest::selectedTests;
  selection = qnTestArray(qnUnitTest::numTests);
  bool byName = o.testArg->isSpecified();
  bool byGroup = o.testGroupArg->isSpecified();
  if (!byName && !byGroup) {
    // Exclusions and start or stop names need something to cut from, so without a test or group
    // option every test goes in.
    for (unsigned i = 0; i < qnUnitTest::numTests; ++i) selection.append(qnUnitTest::tests[i]);
  }
  if (byGroup) {
    for (const qnString& groupName : o.testGroupArg->getValue())
      if (qnTestGroup* group = qnUnitTest::findGroup(groupName))
        for (unsigned i = 0; i < group->getNumTests(); ++i) selection.append(group->getTest(i));
  }
  if (byName) {
    for (const qnString& testName : o.testArg->getValue()) qnUnitTest::addTests(testName, selection);
  }
  if (o.excludeGroupArg->isSpecified()) {
    for (const qnString& groupName : o.excludeGroupArg->getValue())
      if (qnTestGroup* group = qnUnitTest::findGroup(groupName))
        for (unsigned i = 0; i < group->getNumTests(); ++i) selection.removeFirst(group->getTest(i));
  }
  if (o.excludeArg->isSpecified()) {
    for (const qnString& testName : o.excludeArg->getValue()) qnUnitTest::removeTests(testName, selection);
  }
  if (!o.startAfterArg->isSpecified() && !o.stopAfterArg->isSpecified()) return;

  // Start and stop are exact names on the sorted selection.
  qnString start = o.startAfterArg->isSpecified() ? o.startAfterArg->getValue() : qnString();
  qnString stop = o.stopAfterArg->isSpecified() ? o.stopAfterArg->getValue() : qnString();
  qnUnitTest::sortSelectedTests();
  // Taken before the selection is emptied, because the loop below refills it from here.
  qnTestArray sorted(selection);
  selection.setNumElements(0);
  unsigned first = 0;
  if (!start.isEmpty()) {
    while (first < sorted.getNumElements() && sorted[first]->getName() != start) ++first;
    // A start name that is not there leaves nothing.
    if (first == sorted.getNumElements()) return;
    ++first;
  }
  // The start name is left out and the stop name kept: from A, B, C, D, starting after A and
  // stopping after C leaves B and C. A stop name that is not met leaves the rest in.
  for (unsigned i = first; i < sorted.getNumElements(); ++i) {
    selection.append(sorted[i]);
    if (!stop.isEmpty() && sorted[i]->getName() == stop) break;
  }
}

// If both group options are given, the exclusion is ignored here.
qnString groupListing(const qnTestOptions& o) {
  Quillon_4::qnArray<qnString> names;
  qnUnitTest::getTestGroupNames(names);
  qnString text;
  for (const qnString& name : names) {
    bool listed = o.testGroupArg->isSpecified()      ? listHas(o.testGroupArg->getValue(), name)
                  : o.excludeGroupArg->isSpecified() ? !listHas(o.excludeGroupArg->getValue(), name)
                                                     : true;
    if (listed) text += name + "\n";
  }
  return text;
}

qnString testListing() {
  Quillon_4::qnArray<qnString> names;
  qnUnitTest::getTestNames(names);
  qnString text;
  for (const qnString& name : names) text += name + "\n";
  return text;
}

// The reference directory and the copy flag come first, because setWorkingDir reads both.
void setDirectories(const qnTestOptions& o) {
  if (o.refDirArg->isSpecified()) qnUnitTest::setRefDir(o.refDirArg->getValue());
  if (o.copyRefsArg->isSpecified()) qnUnitTest::copyRefFiles = 1;
  if (o.dirArg->isSpecified()) {
    qnUnitTest::setWorkingDir(o.dirArg->getValue());
    return;
  }
  // A run started inside a run directory keeps everything as it is.
  if (Quillon_4::qnFSComponent::isSameDiskFile(".", "../" + qnUnitTest::runDirName)) return;
  // With an empty name, setWorkingDir ends the program if this directory is missing, so it is
  // created beforehand.
  if (!Quillon_4::qnDir::exists(qnUnitTest::runDirName)) Quillon_4::qnDir::create(qnUnitTest::runDirName);
  qnUnitTest::setWorkingDir(qnString());
}

}  // namespace qnTestDriver
