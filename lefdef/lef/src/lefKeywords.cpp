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

lefKeywordIndex::lefKeywordIndex() {
  for (uint32_t i = 0; i < kSlots; ++i) slots_[i] = 0;
  // A row beyond the limits is never found, which the keyword test reports.
  for (int row = 0; row < lefKeywordCount && row < kMaxRows; ++row) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(lefKeywordTable[row].spelling);
    size_t n = std::strlen(lefKeywordTable[row].spelling);
    if (n == 0 || n > kMaxLength) continue;
    Entry& e = entries_[row + 1];
    e.first = lefWords::upper(lefWords::head(p, n));
    e.last = n > 8 ? lefWords::upper(lefWords::load8(p + n - 8)) : e.first;
    e.spelling = p;
    e.token = lefKeywordTable[row].token;
    e.length = static_cast<uint32_t>(n);
    uint32_t slot = slotOf(e.first, e.last, n);
    while (slots_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
    slots_[slot] = static_cast<uint16_t>(row + 1);
  }
}

const lefKeywordIndex& lefKeywordIndex::instance() {
  static const lefKeywordIndex index;
  return index;
}

int lefKeywordIndex::find(const char* spelling, size_t length, int* token) const {
  if (length == 0 || length > kMaxLength) return 0;
  // Rows are placed by their upper-case form; the comparison is exact.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(spelling);
  uint64_t first = lefWords::upper(lefWords::head(p, length));
  uint64_t last = length > 8 ? lefWords::upper(lefWords::load8(p + length - 8)) : first;
  for (uint32_t slot = slotOf(first, last, length);; slot = (slot + 1) & (kSlots - 1)) {
    const Entry& e = entries_[slots_[slot]];
    if (e.length == 0) return 0;
    if (e.length == length && std::memcmp(e.spelling, p, length) == 0) {
      *token = e.token;
      return 1;
    }
  }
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
