// The LEF keyword table and its hash index. Lookups take the spelling with its
// length and build no strings.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace LefDefParser {

struct lefKeyword {
  const char* spelling;
  int token;
  const char* tokenName;  // the grammar's name of the token
};

extern const lefKeyword lefKeywordTable[];
extern const int lefKeywordCount;

// Texts are handled as 64-bit words of eight bytes, the first byte of the
// text in the lowest byte of the word on every machine, so that hashing, case
// folding and comparing a token cost a few word operations instead of a loop
// over its characters.
namespace lefWords {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHigh = 0x8080808080808080u;

inline uint64_t load8(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

inline void store8(unsigned char* p, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(p, &word, sizeof word);
}

// The low n bytes of a word, 0 <= n <= 8.
inline uint64_t lowBytes(size_t n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; }

// The first min(n, 8) bytes of a text as one word, zero above them; no byte
// past the text is read.
inline uint64_t head(const unsigned char* p, size_t n) {
  uint64_t word = 0;
  for (size_t i = 0; i < n && i < 8; ++i) word |= uint64_t{p[i]} << (8 * i);
  return word;
}

// Each byte a to z of the word upper-cased, every other byte unchanged.
inline uint64_t upper(uint64_t word) {
  uint64_t low7 = word & ~kHigh;
  uint64_t atLeastA = low7 + kOnes * (0x80 - 'a');  // no carry leaves a byte
  uint64_t aboveZ = low7 + kOnes * (0x80 - 'z' - 1);
  uint64_t lower = atLeastA & ~aboveZ & ~word & kHigh;
  return word ^ (lower >> 2);
}

// Index of the lowest byte whose high bit is set in a non-zero mask.
inline int firstMarked(uint64_t mask) { return std::countr_zero(mask) >> 3; }

}  // namespace lefWords

class lefKeywordIndex {
 public:
  static const lefKeywordIndex& instance();
  // 1 and the token when the exact spelling is a keyword, else 0.
  int find(const char* spelling, size_t length, int* token) const;

  // 1 and the token when the text, upper-cased, is a keyword, else 0. The
  // text is read as it is, no upper-case copy needed, and at least 16 bytes
  // from its start must be readable (a token buffer always is). Up to 16
  // bytes are read as the two words at offsets 0 and 8, which a token just
  // written as two words hands over without a stall.
  [[gnu::always_inline]] int findAnyCase(const char* text, size_t length, int* token) const {
    if (length == 0 || length > kMaxLength) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    uint64_t low = lefWords::load8(p);
    uint64_t first = lefWords::upper(low & lefWords::lowBytes(length));
    uint64_t last = first;
    if (length > 16) {
      last = lefWords::upper(lefWords::load8(p + length - 8));
    } else if (length > 8) {
      uint64_t high = lefWords::load8(p + 8);
      size_t shift = 8 * (length - 8);  // the last eight bytes straddle the words
      last = lefWords::upper(shift == 64 ? high : (low >> shift) | (high << (64 - shift)));
    }
    for (uint32_t slot = slotOf(first, last, length);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& e = entries_[slots_[slot]];
      // One test for the three fields; the empty entry has length 0.
      if (((e.first ^ first) | (e.last ^ last) | (e.length ^ length)) == 0 &&
          (length <= 16 || sameMiddle(p, e, length))) {
        *token = e.token;
        return 1;
      }
      if (e.length == 0) return 0;
    }
  }

  static constexpr size_t kMaxLength = 32;  // no keyword is longer

 private:
  lefKeywordIndex();

  struct Entry {
    uint64_t first = 0;  // upper-case head word
    uint64_t last = 0;   // upper-case word of the last eight bytes (the head word when shorter)
    const unsigned char* spelling = nullptr;
    int token = 0;
    uint64_t length = 0;
  };

  static uint32_t slotOf(uint64_t first, uint64_t last, size_t length) {
    uint64_t h = (first ^ (last >> 7) ^ (last << 5) ^ length) * 0x9E3779B97F4A7C15u;
    return static_cast<uint32_t>(h >> (64 - kSlotBits));
  }

  // The words between the head and the last eight bytes, for texts above 16.
  static bool sameMiddle(const unsigned char* p, const Entry& e, size_t length) {
    for (size_t i = 8; i + 8 < length; i += 8)
      if (lefWords::upper(lefWords::load8(p + i)) != lefWords::upper(lefWords::load8(e.spelling + i))) return false;
    return true;
  }

  static constexpr uint32_t kSlotBits = 11;
  static constexpr uint32_t kSlots = 1u << kSlotBits;  // well above 2 x 409 rows
  static constexpr int kMaxRows = 512;
  uint16_t slots_[kSlots];       // 0 empty, else 1 + the row
  Entry entries_[kMaxRows + 1];  // [0] is the empty entry
};

// The keyword spelling of a token code for traces; "bogus" for other codes.
const char* lef_kywd(int token);
int lefGetKeyword(const char* spelling, int* token);

}  // namespace LefDefParser
