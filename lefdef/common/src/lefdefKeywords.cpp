/*
 * Builds the keyword index and the two lookups that take a text without padding. The constructor
 * turns each row into upper-case words and places it by linear probing; find pads its text and
 * goes through findPadded. findExact walks the same probe path but compares the bytes as written.
 */
#include "lefdefKeywords.hpp"

#include <cstring>

namespace LefDefParser {

lefdefKeywordIndex::lefdefKeywordIndex(const lefdefKeywordRow* rows, int count) {
  for (uint32_t i = 0; i < kSlots; ++i) slots_[i] = 0;
  for (int row = 0; row < count && row < kMaxRows; ++row) {
    size_t n = std::strlen(rows[row].spelling);
    if (n == 0 || n > kMaxLength) continue;
    Entry& e = entries_[row + 1];
    char padded[kPadding] = {};
    std::memcpy(padded, rows[row].spelling, n);
    for (size_t k = 0; k < kMaxLength / 8; ++k) e.words[k] = lefdefWords::upper(lefdefWords::load8(padded + 8 * k));
    e.spelling = rows[row].spelling;
    e.token = rows[row].token;
    e.length = static_cast<uint32_t>(n);
    // At most 512 rows share 2048 slots, so this probe and the lookups reach an empty slot. Equal
    // spellings take later slots, so the earlier row answers.
    uint32_t slot = slotOf(e.words[0], n);
    while (slots_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
    slots_[slot] = static_cast<uint16_t>(row + 1);
  }
}

int lefdefKeywordIndex::find(const char* text, size_t length) const {
  // Length 0 wraps to the largest size_t, so one test also keeps memcpy within padded.
  if (length - 1 >= kMaxLength) return 0;
  char padded[kPadding] = {};
  std::memcpy(padded, text, length);
  return findPadded(padded, length);
}

int lefdefKeywordIndex::findExact(const char* text, size_t length) const {
  if (length - 1 >= kMaxLength) return 0;
  // Rows are placed by their upper-case form; the comparison is exact.
  char padded[kPadding] = {};
  std::memcpy(padded, text, length);
  uint64_t head = lefdefWords::upper(lefdefWords::load8(padded));
  for (uint32_t slot = slotOf(head, length);; slot = (slot + 1) & (kSlots - 1)) {
    const Entry& e = entries_[slots_[slot]];
    if (e.length == 0) return 0;
    // A mismatch probes on: "ON" and "on" start at the same slot.
    if (e.length == length && std::memcmp(e.spelling, text, length) == 0) return e.token;
  }
}

}  // namespace LefDefParser
