/*
 * Holds the keyword table, filled from lefKeywords.inc, and looks up tokens by spelling through an
 * index built on first use, or spellings by token through a scan of the rows.
 */
#include "lefKeywords.hpp"

#include <cstring>

#include "lefTokens.hpp"

namespace LefDefParser {

const lefKeyword lefKeywordTable[] = {
#define LEF_KEYWORD(spelling, token) {spelling, token, #token},
#include "lefKeywords.inc"
#undef LEF_KEYWORD
};
const int lefKeywordCount = sizeof(lefKeywordTable) / sizeof(lefKeywordTable[0]);

const lefdefKeywordIndex& lefKeywordIndex() {
  static const lefdefKeywordIndex index(lefKeywordTable, lefKeywordCount);
  return index;
}

int lefGetKeyword(const char* spelling, int* token) {
  int found = lefKeywordIndex().findExact(spelling, std::strlen(spelling));
  // 0 means not found, so token is left untouched.
  if (found) *token = found;
  return found != 0;
}

const char* lef_kywd(int token) {
  for (int row = 0; row < lefKeywordCount; ++row) {
    if (lefKeywordTable[row].token == token) {
      const char* s = lefKeywordTable[row].spelling;
      // The & is left off: &DEFINE gives DEFINE.
      return s[0] == '&' ? s + 1 : s;
    }
  }
  return "bogus";
}

}  // namespace LefDefParser
