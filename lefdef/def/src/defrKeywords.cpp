// The keyword table of the DEF tokenizer.
#include <cstring>

#include "defrSettings.hpp"

namespace LefDefParser {

namespace {
// Maps a token to its grammar code regardless of letter case. build hashes the keyword list into a
// table of list indexes and find probes it in the same order, so build has to run before find.
struct defKeyword {
  const char* text;
  int code;
};
constexpr defKeyword defKeywordList[] = {
#define DEF_KEYWORD(text, terminal, code) {text, code},
#include "defKeywords.inc"
#undef DEF_KEYWORD
};
static_assert(sizeof defKeywordList / sizeof defKeywordList[0] == defrKeywordTable::size);
}  // namespace

bool defCompareCStrings::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

namespace {
inline unsigned char upperByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
}  // namespace

// Length and three bytes are enough to spread the keywords; names longer than every
// keyword never reach the table.
uint32_t defrKeywordTable::hash(const unsigned char* text, size_t length) {
  // Needs at least one byte. "NETS" and "nets" both give 4*97 + 78*31 + 83*7 + 84*3 = 3639.
  return static_cast<uint32_t>(length) * 97u + upperByte(text[0]) * 31u + upperByte(text[length - 1]) * 7u +
         upperByte(text[length / 2]) * 3u;
}

void defrKeywordTable::build() {
  slots_.fill(-1);
  maxLength_ = 0;
  for (int i = 0; i < size; ++i) {
    const char* text = defKeywordList[i].text;
    size_t n = std::strlen(text);
    if (n > maxLength_) maxLength_ = n;
    lengths_[i] = static_cast<uint8_t>(n);
    // The mask stands for a modulo only while buckets is a power of two. On a collision the next
    // slot is tried, wrapping at the end.
    uint32_t b = hash(reinterpret_cast<const unsigned char*>(text), n) & (buckets - 1);
    while (slots_[b] >= 0) b = (b + 1) & (buckets - 1);
    slots_[b] = static_cast<int16_t>(i);
  }
}

int defrKeywordTable::find(const char* text, size_t length) const {
  if (length == 0 || length > maxLength_) return 0;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  uint32_t b = hash(t, length) & (buckets - 1);
  for (;;) {
    int i = slots_[b];
    // An empty slot ends the probe, so the table must keep at least one free.
    if (i < 0) return 0;
    if (lengths_[i] == length) {
      // Only the token is folded to upper case; the listed texts must already be.
      const char* k = defKeywordList[i].text;
      size_t j = 0;
      while (j < length && upperByte(t[j]) == static_cast<unsigned char>(k[j])) ++j;
      if (j == length) return defKeywordList[i].code;
    }
    b = (b + 1) & (buckets - 1);
  }
}

}  // namespace LefDefParser
