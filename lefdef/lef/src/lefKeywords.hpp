// The LEF keyword table and its hash index. Lookups take the spelling with its
// length and build no strings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace LefDefParser {

struct lefKeyword {
  const char* spelling;
  int token;
  const char* tokenName;  // the grammar's name of the token
};

extern const lefKeyword lefKeywordTable[];
extern const int lefKeywordCount;

class lefKeywordIndex {
 public:
  static const lefKeywordIndex& instance();
  // 1 and the token when the exact spelling is a keyword, else 0.
  int find(const char* spelling, size_t length, int* token) const;
  // The same with the spelling's hash computed by the caller.
  int find(const char* spelling, size_t length, uint32_t hash, int* token) const;

  static constexpr uint32_t kHashSeed = 2166136261u;
  static uint32_t hashStep(uint32_t hash, unsigned char c) { return (hash ^ c) * 16777619u; }
  static uint32_t hash(const char* s, size_t n) {
    uint32_t h = kHashSeed;
    for (size_t i = 0; i < n; ++i) h = hashStep(h, static_cast<unsigned char>(s[i]));
    return h;
  }

 private:
  lefKeywordIndex();
  static constexpr uint32_t kSlots = 2048;  // power of two, well above 2 x 409 rows
  int16_t slots_[kSlots];
  uint8_t lengths_[kSlots];
};

// The keyword spelling of a token code for traces; "bogus" for other codes.
const char* lef_kywd(int token);
int lefGetKeyword(const char* spelling, int* token);

}  // namespace LefDefParser
