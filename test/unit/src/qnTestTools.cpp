/*
 * Runs external programs for the tests and reports how each run ended as an Outcome. start forks
 * and execs and returns a pid or a filled-in failure; finish waits for that pid and turns the wait
 * status into an exit code or a signal number. run chains the two, runInto adds an output file,
 * and runPipe starts both children before it waits for either, so neither can block on a full or
 * empty pipe. accepted then judges an Outcome against the statuses the caller allows.
 */
#include "qnTestTools.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qnUnitTest.h"

using Quillon_4::qnString;

namespace qnTestTools {

namespace {

Outcome notRun(const qnString& reason) {
  Outcome o;
  o.reason = reason;
  return o;
}

// Starts the tool; -1 (with the reason in failure) when it could not be
// executed. A close-on-exec pipe tells an exec failure from the tool's own
// exit status.
pid_t start(const std::vector<const char*>& argv, int in, int out, Outcome& failure) {
  // Built before fork, so the child need not allocate; execvp finds the end of the arguments by
  // the closing null pointer.
  std::vector<char*> words;
  for (const char* w : argv) words.push_back(const_cast<char*>(w));
  words.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    failure = notRun(std::strerror(errno));
    return -1;
  }
  pid_t pid = fork();
  if (pid < 0) {
    failure = notRun(std::strerror(errno));
    close(report[0]);
    close(report[1]);
    return -1;
  }
  if (pid == 0) {
    if ((in < 0 || dup2(in, 0) >= 0) && (out < 0 || dup2(out, 1) >= 0)) execvp(words[0], words.data());
    // Reached when a redirection or the exec failed; errno is saved before write can change it.
    int err = errno;
    ssize_t written = write(report[1], &err, sizeof err);
    (void)written;
    _exit(127);
  }
  // With the parent's write end open, the read below would never see end of file after a
  // successful exec.
  close(report[1]);
  int err = 0;
  ssize_t n;
  while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  // A whole int means the exec failed, so the child is reaped here, as the caller gets no pid;
  // zero bytes mean it succeeded.
  if (n == static_cast<ssize_t>(sizeof err)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    failure = notRun(std::strerror(err));
    return -1;
  }
  return pid;
}

Outcome finish(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return notRun(std::strerror(errno));
  }
  Outcome o;
  if (WIFEXITED(status)) {
    o.kind = Outcome::exited;
    o.code = WEXITSTATUS(status);
  } else {
    o.kind = Outcome::signalled;
    o.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return o;
}

}  // namespace

Outcome run(const std::vector<const char*>& argv, int in, int out) {
  Outcome failure;
  pid_t pid = start(argv, in, out, failure);
  return pid < 0 ? failure : finish(pid);
}

Outcome runInto(const std::vector<const char*>& argv, const qnString& outPath) {
  int fd = open(outPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return notRun("cannot open " + outPath + ": " + std::strerror(errno));
  Outcome o = run(argv, -1, fd);
  close(fd);
  return o;
}

void runPipe(const std::vector<const char*>& first, const std::vector<const char*>& second, Outcome& firstOutcome,
             Outcome& secondOutcome) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    firstOutcome = secondOutcome = notRun(std::strerror(errno));
    return;
  }
  // Both ends are close-on-exec: each child keeps only the end it is given.
  pid_t writer = start(first, -1, pipeFds[1], firstOutcome);
  close(pipeFds[1]);
  // Without a writer the reader sees the end of its input at once.
  pid_t reader = start(second, pipeFds[0], -1, secondOutcome);
  // Once no read end is left, a first tool that is still writing gets an error or SIGPIPE instead
  // of blocking for good.
  close(pipeFds[0]);
  if (writer >= 0) firstOutcome = finish(writer);
  if (reader >= 0) secondOutcome = finish(reader);
}

bool accepted(const char* tool, const Outcome& outcome, std::initializer_list<int> statuses) {
  switch (outcome.kind) {
    case Outcome::exited:
      if (std::find(statuses.begin(), statuses.end(), outcome.code) != statuses.end()) return true;
      qnUnitTest::logPrint("\t%s exited with status %d.\n", tool, outcome.code);
      return false;
    case Outcome::signalled:
      qnUnitTest::logPrint("\t%s was ended by signal %d.\n", tool, outcome.code);
      return false;
    case Outcome::notRun:
      break;
  }
  qnUnitTest::logPrint("\t%s could not be run: %s.\n", tool, static_cast<const char*>(outcome.reason));
  return false;
}

}  // namespace qnTestTools
