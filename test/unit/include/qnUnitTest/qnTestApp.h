// The application class of a unit-test program: the application shell over
// the test options, which loads the design-management plug-in before any
// test runs and turns the command line into a run of the kit.
#pragma once

#include <new>

#include "qnUnitTest/qnTestOptions.h"
#include "qnUnitTest/qnUnitTestBase.h"
#include "qnUtil.h"

// The parts of the driver that do not depend on the option class.
namespace qnTestDriver {

// The program name of a path: after its last '/', cut before its first '.'.
Quillon_4::qnString programName(const char* argv0);
// Only when the program's private library ("lib" + name + "Pvt.so") is on
// LD_LIBRARY_PATH: loads the design-management plug-in, then that library.
void loadPlugIns(const char* argv0);
// The selection of the inclusion, exclusion, start and stop options.
void selectTests(const qnTestOptions& options);
// The group names -printGroups lists, and the test names -printTests lists,
// one a line.
Quillon_4::qnString groupListing(const qnTestOptions& options);
Quillon_4::qnString testListing();
// -refDir, -copyRefs and -dir, or the default layout below the current
// directory.
void setDirectories(const qnTestOptions& options);
// Any of -test, -testGroup, -exclude, -excludeGroup, -startAfter, -stopAfter.
bool hasSelection(const qnTestOptions& options);

}  // namespace qnTestDriver

template <class T>
class qnTestApp : public qnUtil::App<T> {
 public:
  explicit qnTestApp(const Quillon_4::qnString& description) : qnUtil::App<T>(description) {}
  ~qnTestApp() override {}

  int main(int argc, char** argv) override;
  int validateArgs() override;
  void run() override;
  int parseArgs(int argc, char** argv) override;
  void setup() override {}

  void setSelectedTestList() { qnTestDriver::selectTests(this->options); }
  void printGroupNames() { this->print(qnTestDriver::groupListing(this->options)); }
};

template <class T>
int qnTestApp<T>::main(int argc, char** argv) {
  const char* argv0 = argc > 0 && argv && argv[0] ? argv[0] : "";
  try {
    if (!parseArgs(argc, argv)) {
      this->setExitStatus(1);
      return this->getExitStatus();
    }
    setup();
    qnTestDriver::loadPlugIns(argv0);
  } catch (const Quillon_4::qnException& e) {
    this->error(e);
    this->setExitStatus(1);
    return this->getExitStatus();
  } catch (const std::bad_alloc&) {
    this->error(qnUtil::Exception(qnUtil::cOutOfMemory));
    this->setExitStatus(1);
    return this->getExitStatus();
  }
  // From here on exceptions, such as a test's under -rethrow, reach the caller.
  this->printHeader(argv0);
  run();
  return this->getExitStatus();
}

template <class T>
int qnTestApp<T>::parseArgs(int argc, char** argv) {
  const char* argv0 = argc > 0 && argv ? argv[0] : nullptr;
  try {
    this->options.parse(argc, argv, 0);
  } catch (const Quillon_4::qnException& e) {
    this->initMessageAdapter(argc, argv);
    unsigned id = e.getMsgId();
    if (id != qnUtil::cVersionShown && id != qnUtil::cHelpShown && id != qnUtil::cRequiredOptionsMissing)
      this->printHeader(argv0);
    throw;
  } catch (...) {
    this->initMessageAdapter(argc, argv);
    this->printHeader(argv0);
    throw;
  }
  // Unlike the shell's own parseArgs, no log is opened and no header printed here.
  this->initMessageFilters();
  this->setupAdditionalOptions();
  return validateArgs();
}

template <class T>
int qnTestApp<T>::validateArgs() {
  const T& o = this->options;
  if (o.copyRefsArg->isSpecified() && !o.dirArg->isSpecified()) {
    this->error(qnUtil::Exception(qnUtil::cOptionNeedsOption, "copyRefs", "dir"));
    return 0;
  }
  if (o.dirArg->isSpecified()) return 1;
  if (o.refDirArg->isSpecified()) {
    this->error(qnUtil::Exception(qnUtil::cOptionNeedsOption, "refDir", "dir"));
    return 0;
  }
  return 1;
}

template <class T>
void qnTestApp<T>::run() {
  const T& o = this->options;
  if (o.printGroupsArg->isSpecified()) {
    printGroupNames();
    return;
  }
  if (o.rethrowArg->isSpecified()) qnUnitTest::passThrow = 1;
  if (o.timeTestsArg->isSpecified()) qnUnitTest::timeTests = 1;
  bool selection = qnTestDriver::hasSelection(o);
  if (selection) setSelectedTestList();
  if (o.printTestsArg->isSpecified()) {
    this->print(qnTestDriver::testListing());
    return;
  }
  qnTestDriver::setDirectories(o);
  try {
    qnUnitTest::beginTesting(o.logFileArg->getValue());
  } catch (const Quillon_4::qnException& e) {
    // Without a run log no test can report: nothing runs.
    this->error(e);
    this->setExitStatus(1);
    return;
  }
  if (selection)
    qnUnitTest::runSelected();
  else
    qnUnitTest::runAll();
  qnUnitTest::endTesting();
  // A process keeps only the low eight bits of its status, so a count above
  // 255 is given as 255: never as a run without failures.
  this->setExitStatus(qnUnitTest::results < 255 ? qnUnitTest::results : 255);
}
