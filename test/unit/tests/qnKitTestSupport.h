// Helpers shared by the kit's tests: a clean kit state per test, the current
// directory kept, standard output captured, code run in a child process, and
// small test cases to register. Temporary folders come from the utilities'
// test support.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qnUnitTest.h"
#include "qnUtilTestSupport.h"

namespace qnKitTest {

using qnUtilTest::readFile;
using qnUtilTest::TmpDir;

// The kit's process-wide state as at start-up, before and after each test.
class KitState {
 public:
  KitState() { reset(); }
  ~KitState() { reset(); }
  KitState(const KitState&) = delete;
  KitState& operator=(const KitState&) = delete;

  static void reset() {
    for (unsigned i = 0; i < qnUnitTest::numGroups; ++i) delete qnUnitTest::testGroups[i];
    delete[] qnUnitTest::testGroups;
    delete[] qnUnitTest::tests;
    qnUnitTest::tests = nullptr;
    qnUnitTest::testGroups = nullptr;
    qnUnitTest::numTests = qnUnitTest::testArraySize = 0;
    qnUnitTest::numGroups = qnUnitTest::groupArraySize = 0;
    qnUnitTest::selectedTests = qnTestArray(512);
    if (qnUnitTest::logFile) std::fclose(qnUnitTest::logFile);
    qnUnitTest::logFile = nullptr;
    qnUnitTest::logFileName = qnUnitTest::workingDir = qnUnitTest::referenceDir = "";
    qnUnitTest::numRunTests = qnUnitTest::results = 0;
    qnUnitTest::passThrow = qnUnitTest::timeTests = qnUnitTest::copyRefFiles = 0;
    qnUnitTest::currentDirLevel = 0;
    qnUnitTest::libName = "unitTestLib";
    qnUnitTest::s_policyViolationObserver.currentTest = nullptr;
  }
};

// Restores the current directory at the end of the scope.
class CwdGuard {
 public:
  CwdGuard() : fd(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  explicit CwdGuard(const std::string& enter) : CwdGuard() {
    if (chdir(enter.c_str()) != 0) std::perror(enter.c_str());
  }
  ~CwdGuard() {
    if (fd >= 0 && fchdir(fd) != 0) std::perror("fchdir");
    if (fd >= 0) close(fd);
  }
  CwdGuard(const CwdGuard&) = delete;
  CwdGuard& operator=(const CwdGuard&) = delete;

 private:
  int fd;
};

// Standard output (or standard error) goes into a temporary file until
// text() ends the capture and gives what was written (test failures are
// printed on standard output, so checks come after text()).
class Capture {
 public:
  explicit Capture(int fdToCapture = 1) : target(fdToCapture), stream(fdToCapture == 1 ? stdout : stderr) {
    std::fflush(stream);
    file = std::tmpfile();
    saved = dup(target);
    dup2(fileno(file), target);
  }
  ~Capture() {
    restore();
    std::fclose(file);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::string text() {
    restore();
    std::string s;
    std::rewind(file);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) s.append(buf, n);
    std::fseek(file, 0, SEEK_END);
    return s;
  }
  void restore() {
    if (saved < 0) return;
    std::fflush(stream);
    dup2(saved, target);
    close(saved);
    saved = -1;
  }

 private:
  int target;
  FILE* stream;
  FILE* file;
  int saved = -1;
};

struct ChildResult {
  int status;  // exit status, or -1 after a signal
  std::string out;
  std::string err;
};

// Runs f in a child process whose standard output and error are captured;
// the child ends with f's result as its status (or the status it exits with).
inline ChildResult inChild(const std::function<int()>& f) {
  std::fflush(stdout);
  std::fflush(stderr);
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    int status = f();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto slurp = [](FILE* fp) {
    std::string s;
    std::rewind(fp);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
    std::fclose(fp);
    return s;
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// Runs a program in dir: fork and exec, no shell. argv[0] is argv0 (the
// program's path when empty); the environment is ours but for
// LD_LIBRARY_PATH, which is libPath, or unset when there is none.
inline ChildResult runProgram(const std::string& program, const std::string& dir,
                              const std::vector<std::string>& args,
                              const std::optional<std::string>& libPath = std::nullopt,
                              const std::string& argv0 = std::string()) {
  std::vector<std::string> words{argv0.empty() ? program : argv0};
  words.insert(words.end(), args.begin(), args.end());
  return inChild([&] {
    if (chdir(dir.c_str()) != 0) return 126;
    if (libPath)
      setenv("LD_LIBRARY_PATH", libPath->c_str(), 1);
    else
      unsetenv("LD_LIBRARY_PATH");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return 127;
  });
}

// A test case whose hooks do what the test asks of them.
class ScriptedTest : public qnUnitTest {
 public:
  using qnUnitTest::qnUnitTest;
  std::function<int(ScriptedTest&)> onCreate;
  int testCreate() override { return onCreate ? onCreate(*this) : 1; }
  using qnUnitTest::defaultFilter;
  using qnUnitTest::passed;
  using qnUnitTest::refDir;
};

// A test in a temporary current directory with the run log open there;
// logged() gives what was logged after the banner.
struct LoggedTest {
  KitState state;
  TmpDir dir;
  CwdGuard cwd{dir.path()};
  size_t banner = 0;
  ScriptedTest test{"t"};
  LoggedTest() {
    qnUnitTest::beginTesting("run.log");
    banner = readFile(dir.file("run.log")).size();
  }
  std::string logged() const { return readFile(dir.file("run.log")).substr(banner); }
};

inline std::vector<std::string> namesOf(const qnTestArray& array) {
  std::vector<std::string> names;
  for (qnUnitTest* t : array) names.push_back(static_cast<const char*>(t->getName()));
  return names;
}

}  // namespace qnKitTest
