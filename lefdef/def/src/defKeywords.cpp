// The keyword table of the DEF tokenizer.
#include <algorithm>
#include <cstring>

#include "defKeywords.hpp"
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
constexpr int defKeywordCount = sizeof defKeywordList / sizeof defKeywordList[0];
static_assert(defKeywordCount == 241);
constexpr bool keywordsFitTheIndex() {
  for (const defKeyword& k : defKeywordList)
    if (std::char_traits<char>::length(k.text) > lefdefKeywordIndex::kMaxLength) return false;
  return true;
}
static_assert(keywordsFitTheIndex());
}  // namespace

bool defCompareCStrings::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

const lefdefKeywordIndex& defKeywordIndex() {
  static const lefdefKeywordIndex index = [] {
    static lefdefKeywordRow rows[defKeywordCount];
    for (int i = 0; i < defKeywordCount; ++i) rows[i] = {defKeywordList[i].text, defKeywordList[i].code};
    return lefdefKeywordIndex(rows, defKeywordCount);
  }();
  return index;
}

}  // namespace LefDefParser
