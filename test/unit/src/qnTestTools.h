// The external tools of the kit (diff, perl, cp, tar), started with fork and
// exec and an argument vector, never through a shell; redirections are
// descriptors the kit opens. A tool that cannot be run, ends by a signal or
// exits with a status the caller does not accept is a failure, and writes
// one run-log line naming the tool.
#pragma once

#include <initializer_list>
#include <vector>

#include "qnBase.h"

namespace qnTestTools {

// How one run of a tool ended.
struct Outcome {
  enum Kind { exited, signalled, notRun };
  Kind kind = notRun;
  int code = 0;                // the exit status or the signal number
  Quillon_4::qnString reason;  // why it was not run
};

// Runs argv[0], looked up on PATH, with standard input and output taken from
// the descriptors in and out (-1: the kit's own), and waits for it.
Outcome run(const std::vector<const char*>& argv, int in = -1, int out = -1);

// The same with standard output redirected into a file that is created or
// truncated.
Outcome runInto(const std::vector<const char*>& argv, const Quillon_4::qnString& outPath);

// Runs two tools, the first's standard output into the second's standard
// input, and waits for both.
void runPipe(const std::vector<const char*>& first, const std::vector<const char*>& second, Outcome& firstOutcome,
             Outcome& secondOutcome);

// Whether the tool exited with one of the accepted statuses; otherwise the
// failure goes to the run log.
bool accepted(const char* tool, const Outcome& outcome, std::initializer_list<int> statuses = {0});

}  // namespace qnTestTools
