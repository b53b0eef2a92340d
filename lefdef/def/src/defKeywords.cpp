// The keyword table of the DEF tokenizer.
#include <algorithm>
#include <cstring>

#include "defrSettings.hpp"

namespace LefDefParser {

namespace {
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
constexpr bool keywordsFitTheWords() {
  for (const defKeyword& k : defKeywordList)
    if (std::char_traits<char>::length(k.text) > defrKeywordTable::maxKeywordLength) return false;
  return true;
}
static_assert(keywordsFitTheWords());
}  // namespace

bool defCompareCStrings::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

void defrKeywordTable::build() {
  slots_.fill(-1);
  maxLength_ = 0;
  for (int i = 0; i < size; ++i) {
    const char* text = defKeywordList[i].text;
    size_t n = std::strlen(text);
    if (n > maxLength_) maxLength_ = n;
    Entry& e = entries_[i];
    char padded[maxKeywordLength] = {};
    std::memcpy(padded, text, std::min(n, maxKeywordLength));
    for (size_t k = 0; k < maxKeywordLength / 8; ++k) e.words[k] = defLoadWord(padded + 8 * k);
    e.code = static_cast<int16_t>(defKeywordList[i].code);
    e.length = static_cast<uint8_t>(n);
    uint32_t b = hash(e.words[0], n);
    while (slots_[b] >= 0) b = (b + 1) & (buckets - 1);
    slots_[b] = static_cast<int16_t>(i);
  }
}

}  // namespace LefDefParser
