// The keyword machinery of both tokenizers: an immutable hash index over a
// reader's keyword rows (spelling and grammar token), built once, that finds a
// token's keyword in any case without building a string. Each reader keeps its
// own rows and its own index; the grammar numbers the tokens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lefdefWords.hpp"

namespace LefDefParser {

struct lefdefKeywordRow {
  const char* spelling;
  int token;              // never 0: 0 answers "no keyword"
  const char* tokenName;  // the grammar's name of the token, for the tests that compare the two
};

class lefdefKeywordIndex {
 public:
  // Rows beyond the capacity or longer than kMaxLength are left out; the
  // readers' keyword tests find such a row missing.
  lefdefKeywordIndex(const lefdefKeywordRow* rows, int count);
  lefdefKeywordIndex(const lefdefKeywordIndex&) = delete;
  lefdefKeywordIndex& operator=(const lefdefKeywordIndex&) = delete;

  static constexpr size_t kMaxLength = 32;  // no keyword of either reader is longer
  // Bytes that findPadded may read from the start of its text.
  static constexpr size_t kPadding = 32;

  // The token of the text in any case of the letters a to z, or 0. At least
  // kPadding bytes from the text's start must be readable (a token buffer
  // always is): they are read as whole words at offsets 0, 8, 16 and 24, where
  // a tokenizer that writes a token a word at a time has just stored them. A
  // name costs one word and one probe, a keyword one word comparison per eight
  // bytes.
  [[gnu::always_inline]] int findPadded(const char* text, size_t length) const {
    if (length - 1 >= kMaxLength) return 0;  // also refuses length 0
    uint64_t head = lefdefWords::upper(lefdefWords::load8(text)) & lefdefWords::lowBytes(length);
    for (uint32_t slot = slotOf(head, length);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& e = entries_[slots_[slot]];
      if (e.length == 0) return 0;  // the empty entry
      if (e.words[0] != head || e.length != length) continue;
      size_t k = 1;
      while (8 * k < length && (lefdefWords::upper(lefdefWords::load8(text + 8 * k)) &
                                lefdefWords::lowBytes(length - 8 * k)) == e.words[k])
        ++k;
      if (8 * k >= length) return e.token;
    }
  }
  // The same for any text: only its own bytes are read.
  int find(const char* text, size_t length) const;
  // The token of the exact spelling (case as written), or 0.
  int findExact(const char* text, size_t length) const;

 private:
  struct Entry {
    uint64_t words[kMaxLength / 8] = {};  // the upper-case text in words, zero after its end
    const char* spelling = nullptr;
    int token = 0;
    uint32_t length = 0;
  };

  // The upper-case head word and the length spread the keywords of both
  // readers well; names longer than every keyword never reach the index.
  static uint32_t slotOf(uint64_t head, size_t length) {
    return static_cast<uint32_t>(((head ^ length) * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits));
  }

  static constexpr uint32_t kSlotBits = 11;
  static constexpr uint32_t kSlots = 1u << kSlotBits;  // well above 2 x the rows of either reader
  static constexpr int kMaxRows = 512;
  uint16_t slots_[kSlots];       // 0 empty, else 1 + the row
  Entry entries_[kMaxRows + 1];  // [0] is the empty entry
};

}  // namespace LefDefParser
