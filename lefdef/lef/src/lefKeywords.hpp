// The LEF keyword rows and their index. Lookups take the spelling with its
// length and build no strings.
#pragma once

#include <cstddef>

#include "lefdefKeywords.hpp"

namespace LefDefParser {

using lefKeyword = lefdefKeywordRow;

extern const lefKeyword lefKeywordTable[];
extern const int lefKeywordCount;

// The index over the rows of lefKeywords.inc, built once.
const lefdefKeywordIndex& lefKeywordIndex();

// The keyword spelling of a token code for traces; "bogus" for other codes.
const char* lef_kywd(int token);
int lefGetKeyword(const char* spelling, int* token);

}  // namespace LefDefParser
