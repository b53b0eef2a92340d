// The run loop: the run log, one test inside the guard that turns escaping
// exceptions into failures, the result lines and the summary.
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <new>

#include "qnCommon.h"
#include "qnUnitTest.h"

using Quillon_4::qnException;
using Quillon_4::qnString;

namespace {

// The time in ctime's form, which ends with a line feed.
void logCalendarTime(std::time_t when) {
  // ctime_r needs room for 26 bytes. If it fails, the bare line feed keeps the log's layout.
  char text[64];
  qnUnitTest::logPrint("\n\t%s", ctime_r(&when, text) ? text : "\n");
}

void logStarLines(unsigned count) {
  for (unsigned i = 0; i < count; ++i) qnUnitTest::logPrint("%s\n", qnUnitTest::starLine);
}

// The hooks of testClass, in slot order.
constexpr int (qnUnitTest::*kHooks[])() = {
    &qnUnitTest::testAppDefs, &qnUnitTest::testCreate, &qnUnitTest::testIterate, &qnUnitTest::testDefragment,
    &qnUnitTest::testBind,    &qnUnitTest::testEdit,   &qnUnitTest::testEmpty,   &qnUnitTest::testNames};

}  // namespace

// Without an open log the text is dropped, so this may be called before beginTesting() and after
// endTesting().
void qnUnitTest::logPrint(const char* format, ...) {
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(logFile, format, args);
  va_end(args);
}

void qnUnitTest::beginTesting(const qnString& path) {
  logFileName = path;
  // A second call starts a new log, and the earlier stream is closed first.
  if (logFile) std::fclose(logFile);
  // "e": tools started by the kit do not inherit the log.
  logFile = std::fopen(path, "we");
  if (!logFile) throw Quillon_4::qnError(Quillon_4::qncFileOpenFailed, path, 'w', std::strerror(errno));
  // Unbuffered, so what was logged has already been handed to the system if a test brings the
  // process down.
  std::setbuf(logFile, nullptr);
  logStarLines(3);
  logPrint("Beginning Testing\n");
  logCalendarTime(std::time(nullptr));
  logStarLines(3);
  // Reset last, so the total covers the tests and not the writing of the header.
  totalTimer.reset();
}

int qnUnitTest::run(const qnTestOptions* options) {
  ++numRunTests;
  setTestDir();
  copyFileToTestDir(name + refSuffix);
  copyFileToTestDir(name + filterSuffix);
  qnString outFile = name + outSuffix;
  // Removes the output of an earlier run; otherwise a test that stops before opening its own file
  // could leave old results that look like new ones.
  if (Quillon_4::qnFile::exists(outFile)) unlink(outFile);
  logPrint("\n\n\n%s\n", starLine);
  logPrint("Running Test '%s'\n", static_cast<const char*>(name));
  logPrint("%s\n", starLine);
  // The line is left open for the result to follow the name. The flush shows which test is running
  // if it hangs or crashes.
  std::printf("Running '%-45s': ", static_cast<const char*>(name));
  std::fflush(stdout);

  double elapsed = 0;
  // The run log gets the standard-output text after a tab. With -rethrow the
  // exception goes on to the caller.
  auto caught = [&](const char* text) {
    logPrint("\t%s", text);
    std::printf("%s", text);
    // A bare throw works inside the lambda because it is called from the handlers below, while
    // their exception is still active; calling it elsewhere would end the process. When it
    // rethrows, the result lines further down are not written.
    if (passThrow) throw;
    passed = 0;
    elapsed = 0;
  };
  auto message = [](const char* text) { return qnString("Caught an exception. The message is:\n\t\t") + text + "\n"; };
  try {
    Quillon_4::qnTimer timer;
    // Both calls lead by default to testWithOptions(), as test() passes it a null pointer.
    passed = options ? testWithOptions(options) : test();
    // Reached only when the test returns normally, so a time is kept only for a test that ran to
    // its end.
    elapsed = timer.getElapsed();
  } catch (const qnCommon::IException& e) {
    caught(message(e.getMsg()));
  } catch (const qnException& e) {
    caught(message(e.getMsg()));
  } catch (const std::bad_alloc&) {
    // Handled with a fixed text, so no string has to be built when memory has run out.
    caught("Out of memory exception.\n");
  } catch (...) {
    caught("Caught an unknown exception.\n");
  }
  // An exception skips postTest(), which normally closes the file, so it may still be open here.
  if (testOutput.isOpen()) closeOutputFile();
  if (!passed) {
    logPrint("\n\tFinished:\tFailed\n");
    std::printf("Finished:\tFailed\n");
  } else if (timeTests) {
    logPrint("\n\tFinished:  Passed (%.2fs)\n", elapsed);
    std::printf("Finished:  Passed (%.2fs)\n", elapsed);
  } else {
    logPrint("\n\tFinished:  Passed\n");
    std::printf("Finished:  Passed\n");
  }
  return passed;
}

void qnUnitTest::run(const qnString& testName, const qnTestOptions* options) {
  qnUnitTest* t = find(testName);
  if (!t) {
    logPrint("\nNo registered unit test with name: '%s'\n", static_cast<const char*>(testName));
    // An unknown name counts as a failure although no test ran: the summary may then read "Ran 0
    // of 5 tests with 1 failures".
    ++results;
    return;
  }
  if (!t->run(options)) ++results;
}

void qnUnitTest::runSelected() {
  if (selectedTests.isEmpty()) return;
  // The sort is needed for more than order: the loop compares each entry only with the last one
  // run, so equal names have to be neighbours.
  sortSelectedTests();
  // Each name runs once: entries equal to the last name run are skipped.
  qnUnitTest* last = nullptr;
  for (unsigned i = 0; i < selectedTests.getNumElements(); ++i) {
    qnUnitTest* t = selectedTests[i];
    if (last && t->name == last->name) continue;
    last = t;
    if (!t->run(nullptr)) ++results;
  }
}

void qnUnitTest::runAll() {
  // Sorts the registry itself, so later walks over it see name order instead of order of
  // registration.
  sortTests();
  for (unsigned i = 0; i < numTests; ++i)
    if (!tests[i]->run(nullptr)) ++results;
}

void qnUnitTest::runGroup(const qnString& groupName) {
  qnTestGroup* group = findGroup(groupName);
  // An unknown group runs nothing and adds no failure, unlike an unknown test name.
  if (!group) return;
  group->sortTests();
  for (unsigned i = 0; i < group->getNumTests(); ++i)
    if (!group->getTest(i)->run(nullptr)) ++results;
}

void qnUnitTest::endTesting() {
  // Both times are taken before the library servers are shut down, so that wait is not part of the
  // reported total.
  std::time_t now = std::time(nullptr);
  double total = totalTimer.getElapsed();
  shutDownLibServers();
  logPrint("\n\n%s\n", starLine);
  logStarLines(2);
  logPrint("End Testing\n");
  qnString summary;
  summary.format("\n\tRan %d of %d tests with %d failures", static_cast<int>(numRunTests), static_cast<int>(numTests),
                 static_cast<int>(results));
  logPrint("%s", static_cast<const char*>(summary));
  std::printf("%s", static_cast<const char*>(summary));
  if (timeTests) {
    logPrint(" in %.2fs\n", total);
    std::printf(" in %.2fs\n", total);
  } else {
    logPrint("\n");
    std::printf("\n");
  }
  logCalendarTime(now);
  logStarLines(3);
  std::fflush(stdout);
  if (logFile) std::fclose(logFile);
  // Cleared so that a later logPrint() does nothing instead of writing to a closed stream.
  logFile = nullptr;
}

int qnUnitTest::test() { return testWithOptions(nullptr); }

int qnUnitTest::testWithOptions(const qnTestOptions*) {
  preTest();
  // Registered with the platform for the duration of the steps.
  qnTestAppDefObserver appDefObserver(this);
  int r = testClass();
  // A failed check may have cleared passed directly, so the step's result is combined with it: a
  // step that returns 1 cannot undo an earlier failure.
  passed = passed && r;
  r = postTest();
  passed = passed && r;
  return passed;
}

int qnUnitTest::preTest() {
  // Throws if the file cannot be opened, and the guard in run() then reports the test as failed
  // before any hook has run.
  testOutput.openOutFile(name + outSuffix);
  // From here on violations are reported into this test, and the counters below start at zero so
  // they hold this test's violations alone.
  s_policyViolationObserver.currentTest = this;
  s_policyViolationObserver.numExceptions = 0;
  s_policyViolationObserver.numModifications = 0;
  s_policyViolationObserver.numPurges = 0;
  return 1;
}

int qnUnitTest::testClass() {
  // Every hook runs, also after a failure.
  for (auto hook : kHooks) {
    // The call stands apart from the && below, which would otherwise skip the hook once passed is
    // 0.
    int r = (this->*hook)();
    passed = passed && r;
  }
  return passed;
}

int qnUnitTest::postTest() {
  // Purging comes while the output file is open, so messages from observers still land in it. The
  // file is closed before compareOutput() judges it.
  purgeDBs();
  testOutput.closeOutFile();
  int r = compareOutput();
  passed = passed && r;
  return passed;
}

// The default hooks report success, so a test supplies just the ones it needs and the rest do not
// affect its result.
int qnUnitTest::testAppDefs() { return 1; }
int qnUnitTest::testCreate() { return 1; }
int qnUnitTest::testIterate() { return 1; }
int qnUnitTest::testDefragment() { return 1; }
int qnUnitTest::testBind() { return 1; }
int qnUnitTest::testEdit() { return 1; }
int qnUnitTest::testEmpty() { return 1; }
int qnUnitTest::testNames() { return 1; }

// Starts the output over from an empty file. A failed open is not reported here, in contrast to
// openOutFile(): the file stays null and later prints write nothing.
void qnUnitTest::openOutputFile() {
  testOutput.closeOutFile();
  testOutput.file = std::fopen(name + outSuffix, "w");
  if (testOutput.file) std::setbuf(testOutput.file, nullptr);
}

void qnUnitTest::flushOutputFile() {
  if (testOutput.file) std::fflush(testOutput.file);
}

int qnUnitTest::closeOutputFile() { return testOutput.closeOutFile(); }

// Takes the month from 1 and the full year, read as local time: 5 March 2004 becomes tm_mon 2 and
// tm_year 104. Values out of range are carried over by mktime, so 31 April gives 1 May.
Quillon_4::qnTime qnUnitTest::getTimeVal(unsigned month, unsigned day, unsigned year, unsigned hour, unsigned minute,
                                         unsigned second) {
  std::tm t{};
  t.tm_mon = static_cast<int>(month) - 1;
  t.tm_mday = static_cast<int>(day);
  t.tm_year = static_cast<int>(year) - 1900;
  t.tm_hour = static_cast<int>(hour);
  t.tm_min = static_cast<int>(minute);
  t.tm_sec = static_cast<int>(second);
  // A negative value leaves it to mktime to work out whether daylight saving time applies on that
  // date.
  t.tm_isdst = -1;
  return std::mktime(&t);
}
