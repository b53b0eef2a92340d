// Texts handled as 64-bit words of eight bytes, the first byte of the text in
// the lowest byte of the word on every machine, so that the tokenizers scan,
// copy, case-fold, hash and convert a token with a few word operations instead
// of a loop over its characters. A word read past the end of a text holds
// bytes of no meaning; every user masks them off (lowBytes) or stops at the
// first marked byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace LefDefParser::lefdefWords {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHigh = 0x8080808080808080u;

inline uint64_t load8(const void* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

inline void store8(void* p, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(p, &word, sizeof word);
}

// The low n bytes of a word, 0 <= n <= 8 (all of them from 8 on).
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

// Index of the lowest byte whose high bit is set in a non-zero mask; a zero
// mask gives 8.
inline int firstMarked(uint64_t mask) { return std::countr_zero(mask) >> 3; }

// High bit of the bytes that are at most a blank (separators, control bytes,
// NUL) or at least 128: the bytes a scan of an unquoted token stops at. The
// lowest mark is exact, which is all a scan looks at; a borrow runs only
// towards higher bytes, so a mark above it may be spurious.
inline uint64_t scanStops(uint64_t word) { return ((word - kOnes * 0x21) | word) & kHigh; }

// High bit of each byte that is not zero.
inline uint64_t nonZeroBytes(uint64_t word) { return (((word & ~kHigh) + ~kHigh) | word) & kHigh; }

// High bit of each byte that is a digit 0 to 9.
inline uint64_t digitBytes(uint64_t word) {
  uint64_t low7 = word & ~kHigh;
  uint64_t atLeast0 = low7 + kOnes * (0x80 - '0');  // no carry leaves a byte
  uint64_t above9 = low7 + kOnes * (0x80 - '9' - 1);
  return atLeast0 & ~above9 & ~word & kHigh;
}

// The value of eight digit values 0 to 9, one per byte, the most significant
// in the lowest byte: combined pairwise in three steps.
inline uint64_t eightDigitsValue(uint64_t digits) {
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
  return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
}

// The value of k decimal digits (1 <= k <= 8) in the low bytes of the word,
// the text as written: padded with leading zeros to eight, then combined.
inline uint64_t digitsValue(uint64_t word, int k) {
  word = (word << (8 * (8 - k))) | (kOnes * '0' & lowBytes(static_cast<size_t>(8 - k)));
  return eightDigitsValue(word - kOnes * '0');
}

}  // namespace LefDefParser::lefdefWords
