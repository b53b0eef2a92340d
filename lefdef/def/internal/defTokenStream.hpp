// The DEF tokenizer driven alone, as the grammar drives it, for the project's
// timing and dump programs (bench/, tools/). Not part of the reader's client
// interface.
#pragma once

#include <cstdio>

#include "lefdefTokenSeen.hpp"

namespace LefDefParser {

using defTokenSeen = lefdefTokenSeen;

// Starts a pass over the file with a fresh tokenizer state, the current
// settings (defrInit or defrInitSession first) and the given names case.
void defTokenStreamStart(FILE* file, const char* fileName, int namesCaseSensitive);
defTokenSeen defTokenStreamNext();
// Reads the rest of the pass and returns how many tokens it held, the way the
// grammar pulls them (for timing the tokenizer alone).
long long defTokenStreamCount();
// Ends the pass and frees its state.
void defTokenStreamEnd();

}  // namespace LefDefParser
