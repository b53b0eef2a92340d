// The free texts both tokenizers capture: the text of a HISTORY statement and
// the tag and body of a BEGINEXT extension. A capture reads characters from a
// Source, which the reader provides:
//   int get()       the next character 0-255, or -1 at the end of input
//   void newline()  counts a line of the input
//   void put(int c) appends a character to the captured text
// A capture returns how it ended; the reader reports that in its own messages.
#pragma once

#include <cstddef>

namespace LefDefParser {

enum class lefdefCaptureEnd {
  Done,                // the capture ended where it should
  EndOfInput,          // the input ended first
  TagMissing,          // BEGINEXT: a newline before the tag was complete
  TagEmpty,            // BEGINEXT: nothing between the tag's quotes
  TagQuoteMissing,     // BEGINEXT: another character before the tag's opening quote
  EndingQuoteMissing,  // BEGINEXT: ENDEXT inside an open quote (the capture is complete)
  EndMarker,           // BEGINEXT: the end of the library or design before ENDEXT
};

// HISTORY: everything up to a ';' whose preceding character (a blank before
// the first) is a blank, tab or newline; that ';' is consumed, not captured.
template <class Source>
lefdefCaptureEnd lefdefCaptureHistory(Source& source) {
  int previous = ' ';
  for (;;) {
    int c = source.get();
    if (c < 0) return lefdefCaptureEnd::EndOfInput;
    if (c == ';' && (previous == ' ' || previous == '\t' || previous == '\n')) return lefdefCaptureEnd::Done;
    if (c == '\n') source.newline();
    source.put(c);
    previous = c;
  }
}

// Where the two formats read a BEGINEXT tag differently, each as its reader
// has it.
struct lefdefExtensionRules {
  bool tabBeforeTag;      // a tab before the opening quote is skipped like a blank (else it is refused)
  bool blankInTagCounts;  // a blank between the quotes makes the tag non-empty (else it is skipped)
  bool keepsRefused;      // a newline or refused character is captured (and a newline counted)
  bool endInTagIsError;   // the end of input inside the tag is an error (else the capture just ends)
  const char* endMarker;  // the text that ends an unterminated body
};

inline constexpr lefdefExtensionRules kLefExtensionRules{false, false, true, false, "END LIBRARY"};
inline constexpr lefdefExtensionRules kDefExtensionRules{true, true, false, true, "END DESIGN"};

namespace lefdefCaptureDetail {

// Whether the captured text ends with the marker; the text is the reader's
// growable string.
template <class Text>
bool endsWith(const Text& text, const char* marker) {
  size_t n = 0;
  while (marker[n]) ++n;
  return text.size() >= n && text.compare(text.size() - n, n, marker) == 0;
}

}  // namespace lefdefCaptureDetail

// BEGINEXT: the tag in double quotes, then the body up to and including
// ENDEXT; each double quote of the body opens or closes a quote. Text is the
// captured text the Source appends to, read for the end markers.
template <class Source, class Text>
lefdefCaptureEnd lefdefCaptureExtension(Source& source, const Text& text, const lefdefExtensionRules& rules) {
  bool inTag = false;
  int tagLength = 0;
  for (;;) {
    int c = source.get();
    if (c < 0) return rules.endInTagIsError ? lefdefCaptureEnd::EndOfInput : lefdefCaptureEnd::Done;
    bool blank = c == ' ' || (c == '\t' && rules.tabBeforeTag && !inTag);
    if (c == '\n' || (!inTag && !blank && c != '"')) {
      if (rules.keepsRefused) {
        source.put(c);
        if (c == '\n') source.newline();
      }
      return c == '\n' ? lefdefCaptureEnd::TagMissing : lefdefCaptureEnd::TagQuoteMissing;
    }
    source.put(c);
    if (c == '"') {
      if (!inTag) {
        inTag = true;
        continue;
      }
      if (tagLength == 0) return lefdefCaptureEnd::TagEmpty;
      break;
    }
    if (blank && !(inTag && rules.blankInTagCounts)) continue;
    ++tagLength;
  }
  bool inQuote = false;
  for (;;) {
    int c = source.get();
    if (c < 0) return rules.endInTagIsError ? lefdefCaptureEnd::EndOfInput : lefdefCaptureEnd::Done;
    if (c == '\n') source.newline();
    if (c == '"') inQuote = !inQuote;
    source.put(c);
    if (lefdefCaptureDetail::endsWith(text, "ENDEXT"))
      return inQuote ? lefdefCaptureEnd::EndingQuoteMissing : lefdefCaptureEnd::Done;
    if (lefdefCaptureDetail::endsWith(text, rules.endMarker)) return lefdefCaptureEnd::EndMarker;
  }
}

}  // namespace LefDefParser
