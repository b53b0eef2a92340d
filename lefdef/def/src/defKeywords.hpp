// The DEF keyword rows and their index.
#pragma once

#include <array>

#include "lefdefKeywords.hpp"

namespace LefDefParser {

using defKeyword = lefdefKeywordRow;

extern const defKeyword defKeywordTable[];
extern const int defKeywordCount;

// The index over the rows of defKeywords.inc, built once.
const lefdefKeywordIndex& defKeywordIndex();

// ASCII upper-casing of every byte value; 128-255 stay as they are.
inline constexpr std::array<unsigned char, 256> defUpperAscii = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}();

}  // namespace LefDefParser
