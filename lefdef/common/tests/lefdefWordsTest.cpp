/*
 * Holds the lefdefWords operations, which treat a 64-bit word as eight bytes at once, to plain
 * rules applied one byte at a time. The first test compares masks and upper-casing over generated
 * words; the others use fixed texts to pin down byte order, partial words and digit conversion.
 * Byte 0 is the low byte of the word and the first character of the text throughout.
 */
#include "lefdefWords.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace LefDefParser;

namespace {

// Byte-by-byte references of the word operations.
uint8_t byteOf(uint64_t word, int i) { return static_cast<uint8_t>(word >> (8 * i)); }

}  // namespace

TEST(LefdefWords, MasksAgreeWithTheirByteRules) {
  // The fixed seed gives the same words in each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  // Random words, and words made only of the bytes at the rules' edges.
  const uint8_t edges[] = {0,   1,   ' ' - 1, ' ', ' ' + 1, '0' - 1, '0', '9', '9' + 1, 'a' - 1,
                           'a', 'z', 'z' + 1, 'A', 'Z',     127,     128, 200, 255};
  for (int n = 0; n < 20000; ++n) {
    uint64_t word = random();
    if (n % 2) {
      word = 0;
      for (int i = 0; i < 8; ++i) word |= uint64_t{edges[random() % std::size(edges)]} << (8 * i);
    }
    uint64_t upper = lefdefWords::upper(word);
    uint64_t digits = lefdefWords::digitBytes(word);
    uint64_t nonZero = lefdefWords::nonZeroBytes(word);
    uint64_t stops = lefdefWords::scanStops(word);
    // 8 stands for no stop in the word, the answer firstMarked must then give too.
    int firstStop = 8;
    for (int i = 0; i < 8; ++i) {
      uint8_t b = byteOf(word, i);
      uint8_t up = b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b;
      ASSERT_EQ(byteOf(upper, i), up) << std::hex << word;
      // Only the top bit of a mask byte is compared; its other bits may hold anything.
      ASSERT_EQ((byteOf(digits, i) & 0x80) != 0, b >= '0' && b <= '9') << std::hex << word;
      ASSERT_EQ((byteOf(nonZero, i) & 0x80) != 0, b != 0) << std::hex << word;
      if (firstStop == 8 && (b <= ' ' || b >= 128)) firstStop = i;
    }
    // Only the lowest stop counts, and it is exact.
    ASSERT_EQ(lefdefWords::firstMarked(stops), firstStop) << std::hex << word;
  }
}

TEST(LefdefWords, LoadsAndLengthsKeepTheTextOrder) {
  const char text[] = "ABCDEFGHIJ";
  uint64_t word = lefdefWords::load8(text);
  EXPECT_EQ(byteOf(word, 0), 'A');
  EXPECT_EQ(byteOf(word, 7), 'H');
  char out[9] = {};
  lefdefWords::store8(out, word);
  EXPECT_STREQ(out, "ABCDEFGH");
  EXPECT_EQ(lefdefWords::lowBytes(0), 0u);
  EXPECT_EQ(lefdefWords::lowBytes(3), 0xFFFFFFu);
  EXPECT_EQ(lefdefWords::lowBytes(8), ~uint64_t{0});
  EXPECT_EQ(lefdefWords::head(reinterpret_cast<const unsigned char*>(text), 2), uint64_t{'A'} | uint64_t{'B'} << 8);
}

TEST(LefdefWords, DigitsConvertToTheirValue) {
  const struct {
    const char* text;
    uint64_t value;
  } cases[] = {{"0", 0}, {"7", 7}, {"42", 42}, {"00000001", 1}, {"12345678", 12345678}, {"99999999", 99999999}};
  for (const auto& c : cases) {
    // Zero-filled to eight bytes because load8 takes a full word even for a one-digit text; an
    // eight-digit text leaves no terminator.
    char buffer[8] = {};
    std::memcpy(buffer, c.text, std::strlen(c.text));
    EXPECT_EQ(lefdefWords::digitsValue(lefdefWords::load8(buffer), static_cast<int>(std::strlen(c.text))), c.value)
        << c.text;
  }
}
