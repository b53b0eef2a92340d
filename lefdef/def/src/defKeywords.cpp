// The keyword rows of the DEF tokenizer and their index.
#include "defKeywords.hpp"

#include <cstring>
#include <string>

#include "defTokens.hpp"
#include "defrSettings.hpp"

namespace LefDefParser {

const defKeyword defKeywordTable[] = {
#define DEF_KEYWORD(spelling, token) {spelling, token, #token},
#include "defKeywords.inc"
#undef DEF_KEYWORD
};
const int defKeywordCount = sizeof(defKeywordTable) / sizeof(defKeywordTable[0]);

// The function-local static builds the index on the first call, and each later call returns that
// same object.
const lefdefKeywordIndex& defKeywordIndex() {
  static const lefdefKeywordIndex index(defKeywordTable, defKeywordCount);
  return index;
}

// Compares the characters, not the pointer values, so equal spellings at different addresses count
// as one key.
bool defCompareCStrings::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

}  // namespace LefDefParser
