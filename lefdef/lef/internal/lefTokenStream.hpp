// The LEF tokenizer driven alone, as the grammar drives it, for the project's
// timing and dump programs (bench/, tools/). Not part of the reader's client
// interface.
#pragma once

#include <cstdio>

#include "lefdefTokenSeen.hpp"

namespace LefDefParser {

using lefTokenSeen = lefdefTokenSeen;

// Starts a pass over the file with a fresh per-read state and the current
// settings (lefrInit or lefrInitSession first).
void lefTokenStreamStart(FILE* file, const char* fileName);
lefTokenSeen lefTokenStreamNext();
// Reads the rest of the pass and returns how many tokens it held, the way the
// grammar pulls them (for timing the tokenizer alone).
long long lefTokenStreamCount();

}  // namespace LefDefParser
