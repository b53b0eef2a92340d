// The &ALIAS machinery of both tokenizers: reading an alias text up to
// &ENDALIAS, and the stack of alias (and LEF define) texts being expanded with
// its guard against self-reference and deep nesting. What a reader does when
// the guard refuses an expansion is its own.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace LefDefParser {

// The text of an alias definition: the rest of the input line by line up to
// the first "&ENDALIAS" in any case, without it; the rest of that line is
// dropped. Source is the reader's character source (int get(), -1 at the end;
// void newline() counts a line). Nothing when the input ends first.
template <class Source>
std::optional<std::string> lefdefReadAliasText(Source& source) {
  std::string text;
  std::string line;
  std::string upper;
  for (;;) {
    line.clear();
    int c = 0;
    while ((c = source.get()) >= 0) {
      line.push_back(static_cast<char>(c));
      if (c == '\n') {
        source.newline();
        break;
      }
    }
    // Whole lines are searched, so "&ENDALIAS" is found wherever it stands.
    upper.resize(line.size());
    for (size_t i = 0; i < line.size(); ++i)
      upper[i] = line[i] >= 'a' && line[i] <= 'z' ? line[i] - 'a' + 'A' : line[i];
    size_t end = upper.find("&ENDALIAS");
    if (end != std::string::npos) {
      text.append(line, 0, end);
      return text;
    }
    if (c < 0) return std::nullopt;
    text += line;
  }
}

// Texts being expanded, innermost on top. A text is shared with the store it
// came from, so a redefinition during its expansion cannot pull it away.
class lefdefExpansions {
 public:
  using Text = std::shared_ptr<const std::string>;
  struct Frame {
    Text text;
    size_t position = 0;             // the next character to read
    const void* identity = nullptr;  // what the reader counts as the same expansion
  };
  static constexpr int kMaxDepth = 20;

  bool empty() const { return depth_ == 0; }
  int depth() const { return depth_; }
  Frame& top() { return frames_[depth_ - 1]; }

  // Whether one more expansion of that identity may start: not when it is
  // being expanded already (it would never end) or the stack is full.
  bool mayPush(const void* identity) const {
    if (depth_ >= kMaxDepth) return false;
    for (int i = 0; i < depth_; ++i)
      if (frames_[i].identity == identity) return false;
    return true;
  }
  void push(Text text, const void* identity) { frames_[depth_++] = Frame{std::move(text), 0, identity}; }
  void pop() { frames_[--depth_] = Frame{}; }
  void clear() {
    while (depth_ > 0) pop();
  }

  // The next word of the innermost texts: exhausted texts are popped, blanks,
  // tabs and (unless newlines are words) newlines skipped; a newline word is
  // the newline alone. False when every text is exhausted.
  bool nextWord(bool newlineIsWord, const char** start, size_t* length) {
    while (depth_ > 0) {
      Frame& f = top();
      const std::string& s = *f.text;
      size_t pos = f.position;
      while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || (s[pos] == '\n' && !newlineIsWord))) ++pos;
      if (pos >= s.size()) {
        pop();
        continue;
      }
      size_t first = pos;
      if (s[pos] == '\n') {
        ++pos;
      } else {
        while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != '\n') ++pos;
      }
      f.position = pos;
      *start = s.data() + first;
      *length = pos - first;
      return true;
    }
    return false;
  }

 private:
  Frame frames_[kMaxDepth];
  int depth_ = 0;
};

}  // namespace LefDefParser
