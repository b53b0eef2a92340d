// The DEF keyword table and the word operations of the tokenizer.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace LefDefParser {

// ASCII upper-casing of every byte value; 128-255 stay as they are.
inline constexpr std::array<unsigned char, 256> defUpperAscii = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}();

// Eight bytes of text as one word, the first byte lowest whatever the byte order, so the
// tokenizer and the keyword table can look at words instead of bytes.
inline uint64_t defLoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}
inline void defStoreWord(char* p, uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  std::memcpy(p, &w, sizeof w);
}
// a-z to A-Z in all eight bytes of a word, as defUpperAscii does byte by byte.
inline uint64_t defUpperWord(uint64_t w) {
  constexpr uint64_t everyByte = 0x0101010101010101ull;
  constexpr uint64_t highBits = 0x8080808080808080ull;
  uint64_t low7 = w & ~highBits;
  uint64_t fromA = low7 + everyByte * (0x80 - 'a');
  uint64_t pastZ = low7 + everyByte * (0x80 - 'z' - 1);
  return w ^ ((fromA & ~pastZ & ~w & highBits) >> 2);
}
// The first n bytes of a word (all of them from 8 on), for n of 1 or more; no branch.
inline uint64_t defHeadMask(size_t n) { return ~0ull >> (64 - 8 * std::min<size_t>(n, 8)); }

// The keyword table: an open-addressing hash over the upper-case keyword texts, built
// once from the keyword list; look-ups hash the token bytes without building a string.
// Texts are compared as words of eight upper-cased bytes.
class defrKeywordTable {
 public:
  defrKeywordTable() { slots_.fill(-1); }
  void build();  // enters the keyword list once
  // Case-insensitive on ASCII letters; returns the token code or 0.
  int find(const char* text, size_t length) const {
    if (length - 1 >= maxLength_) return 0;  // also rejects length 0
    char padded[maxKeywordLength] = {};
    std::memcpy(padded, text, length);
    return findPadded(padded, length);
  }
  // The same for a text followed by slack up to maxKeywordLength readable bytes: a name
  // costs one probe, a keyword of up to 8 bytes one word comparison.
  [[gnu::always_inline]] int findPadded(const char* text, size_t length) const {
    if (length - 1 >= maxLength_) return 0;
    uint64_t head = defUpperWord(defLoadWord(text)) & defHeadMask(length);
    for (uint32_t b = hash(head, length);; b = (b + 1) & (buckets - 1)) {
      int i = slots_[b];
      if (i < 0) return 0;
      const Entry& e = entries_[i];
      if (e.words[0] != head || e.length != length) continue;
      size_t k = 1;
      while (8 * k < length && (defUpperWord(defLoadWord(text + 8 * k)) & defHeadMask(length - 8 * k)) == e.words[k])
        ++k;
      if (8 * k >= length) return e.code;
    }
  }
  // The first eight upper-cased bytes and the length spread the keywords well (about 1.14
  // probes per keyword); names longer than every keyword never reach the table.
  static uint32_t hash(uint64_t head, size_t length) {
    return static_cast<uint32_t>(((head ^ length) * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits));
  }
  static constexpr int size = 241;
  static constexpr size_t maxKeywordLength = 32;

 private:
  struct Entry {
    uint64_t words[maxKeywordLength / 8];  // the text in words, zero after its end
    int16_t code;
    uint8_t length;
  };
  static constexpr int bucketBits = 10;
  static constexpr uint32_t buckets = 1u << bucketBits;
  std::array<int16_t, buckets> slots_;
  std::array<Entry, size> entries_{};
  size_t maxLength_ = 0;
};

}  // namespace LefDefParser
