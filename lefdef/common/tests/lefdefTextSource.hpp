// The character source of the capture and alias tests: a text read character
// by character, its lines counted and what is captured kept.
#pragma once

#include <string>

namespace LefDefParser {

// Characters of a text, with the lines counted and the captured text kept.
struct TextSource {
  explicit TextSource(const char* in) : input(in) {}
  std::string input;
  size_t at = 0;
  int lines = 0;
  std::string text;
  int get() { return at < input.size() ? static_cast<unsigned char>(input[at++]) : -1; }
  void newline() { ++lines; }
  void put(int c) { text.push_back(static_cast<char>(c)); }
  std::string rest() const { return input.substr(at); }
};

}  // namespace LefDefParser
