#include "lefKeywords.hpp"

#include <cstring>

#include "lefTokens.hpp"

namespace LefDefParser {

const lefKeyword lefKeywordTable[] = {
#define LEF_KEYWORD(spelling, token) {spelling, token, #token},
#include "lefKeywords.def"
#undef LEF_KEYWORD
};
const int lefKeywordCount = sizeof(lefKeywordTable) / sizeof(lefKeywordTable[0]);

lefKeywordIndex::lefKeywordIndex() {
  for (uint32_t i = 0; i < kSlots; ++i) slots_[i] = -1, lengths_[i] = 0;
  for (int row = 0; row < lefKeywordCount; ++row) {
    size_t n = std::strlen(lefKeywordTable[row].spelling);
    uint32_t slot = hash(lefKeywordTable[row].spelling, n) & (kSlots - 1);
    while (slots_[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
    slots_[slot] = static_cast<int16_t>(row);
    lengths_[slot] = static_cast<uint8_t>(n);
  }
}

const lefKeywordIndex& lefKeywordIndex::instance() {
  static const lefKeywordIndex index;
  return index;
}

int lefKeywordIndex::find(const char* spelling, size_t length, int* token) const {
  // No keyword is longer than this; longer texts need no hashing.
  if (length == 0 || length > 32) return 0;
  return find(spelling, length, hash(spelling, length), token);
}

int lefKeywordIndex::find(const char* spelling, size_t length, uint32_t hash, int* token) const {
  if (length == 0 || length > 32) return 0;
  uint32_t slot = hash & (kSlots - 1);
  while (slots_[slot] >= 0) {
    if (lengths_[slot] == length && std::memcmp(lefKeywordTable[slots_[slot]].spelling, spelling, length) == 0) {
      *token = lefKeywordTable[slots_[slot]].token;
      return 1;
    }
    slot = (slot + 1) & (kSlots - 1);
  }
  return 0;
}

int lefGetKeyword(const char* spelling, int* token) {
  return lefKeywordIndex::instance().find(spelling, std::strlen(spelling), token);
}

const char* lef_kywd(int token) {
  for (int row = 0; row < lefKeywordCount; ++row) {
    if (lefKeywordTable[row].token == token) {
      const char* s = lefKeywordTable[row].spelling;
      return s[0] == '&' ? s + 1 : s;
    }
  }
  return "bogus";
}

}  // namespace LefDefParser
