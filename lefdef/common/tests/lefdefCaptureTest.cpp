/*
 * Tests the capture of HISTORY text and of BEGINEXT blocks from a TextSource. Each case gives an
 * input and expects how the capture ended, what text was kept and how many lines were counted. The
 * history cases also look at what is left unread. The extension cases run one function under two
 * rule sets, so that the points where LEF and DEF differ stand side by side.
 */
#include "lefdefCapture.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lefdefTextSource.hpp"

using namespace LefDefParser;

namespace {

// Turns the end into a name, so that a failed expectation prints a word instead of a number.
const char* endName(lefdefCaptureEnd end) {
  switch (end) {
    case lefdefCaptureEnd::Done:
      return "Done";
    case lefdefCaptureEnd::EndOfInput:
      return "EndOfInput";
    case lefdefCaptureEnd::TagMissing:
      return "TagMissing";
    case lefdefCaptureEnd::TagEmpty:
      return "TagEmpty";
    case lefdefCaptureEnd::TagQuoteMissing:
      return "TagQuoteMissing";
    case lefdefCaptureEnd::EndingQuoteMissing:
      return "EndingQuoteMissing";
    case lefdefCaptureEnd::EndMarker:
      return "EndMarker";
  }
  // Reached only by a value outside the listed ends; it matches no expected name, so the case
  // fails.
  return "?";
}

}  // namespace

// In " a;b ; next" the first semicolon follows a letter and stays in the text; the second follows
// a blank and ends the capture. That semicolon is consumed but not kept, and the white space
// before it is kept.
TEST(LefdefCapture, HistoryEndsAtASemicolonAfterWhiteSpace) {
  const struct {
    const char* input;
    const char* text;
    const char* rest;
    const char* end;
    int lines;
  } cases[] = {
      {" a;b ; next", " a;b ", " next", "Done", 0},
      {";x ;", "", "x ;", "Done", 0},  // before the first character counts as a blank
      {"\tline\n;", "\tline\n", "", "Done", 1},
      {"a\tb\t; c", "a\tb\t", " c", "Done", 0},
      {" no end", " no end", "", "EndOfInput", 0},
  };
  for (const auto& c : cases) {
    TextSource s(c.input);
    // The capture runs inside this expectation, so it must come before those on the text, the rest
    // and the lines.
    EXPECT_STREQ(endName(lefdefCaptureHistory(s)), c.end) << c.input;
    EXPECT_EQ(s.text, c.text) << c.input;
    EXPECT_EQ(s.rest(), c.rest) << c.input;
    EXPECT_EQ(s.lines, c.lines) << c.input;
  }
}

// Unlike the semicolon of a history, the closing ENDEXT stays in the captured text, as does END
// LIBRARY or END DESIGN when it cuts the block short.
TEST(LefdefCapture, ExtensionTagAndBodyByEachReadersRules) {
  const struct {
    bool def;
    const char* input;
    // Expected also when the capture fails: it holds what was kept up to the stop.
    const char* text;
    const char* end;
    int lines;
  } cases[] = {
      // Both readers alike.
      {false, " \"tag\" body\n \"q\" ENDEXT rest", " \"tag\" body\n \"q\" ENDEXT", "Done", 1},
      {true, " \"tag\" body\n \"q\" ENDEXT rest", " \"tag\" body\n \"q\" ENDEXT", "Done", 1},
      {false, " \"t\" \"open ENDEXT", " \"t\" \"open ENDEXT", "EndingQuoteMissing", 0},
      {true, " \"t\" \"open ENDEXT", " \"t\" \"open ENDEXT", "EndingQuoteMissing", 0},
      {false, " \"\" x", " \"\"", "TagEmpty", 0},
      {true, " \"\" x", " \"\"", "TagEmpty", 0},
      {false, " \"t\" body END LIBRARY more", " \"t\" body END LIBRARY", "EndMarker", 0},
      {true, " \"t\" body END DESIGN more", " \"t\" body END DESIGN", "EndMarker", 0},
      // LEF keeps the refused character (and counts a newline), DEF does not.
      {false, " tag\" x", " t", "TagQuoteMissing", 0},
      {true, " tag\" x", " ", "TagQuoteMissing", 0},
      {false, " \n\"t\"", " \n", "TagMissing", 1},
      {true, " \n\"t\"", " ", "TagMissing", 0},
      // DEF skips a tab before the tag; LEF refuses it.
      {false, "\t\"t\" ENDEXT", "\t", "TagQuoteMissing", 0},
      {true, "\t\"t\" ENDEXT", "\t\"t\" ENDEXT", "Done", 0},
      // A blank between the quotes makes a DEF tag, not a LEF one.
      {false, " \" \" ENDEXT", " \" \"", "TagEmpty", 0},
      {true, " \" \" ENDEXT", " \" \" ENDEXT", "Done", 0},
      // The end of input: an error for DEF only.
      {false, " \"t\" body", " \"t\" body", "Done", 0},
      {true, " \"t\" body", " \"t\" body", "EndOfInput", 0},
      {false, " \"t", " \"t", "Done", 0},
      {true, " \"t", " \"t", "EndOfInput", 0},
  };
  for (const auto& c : cases) {
    TextSource s(c.input);
    lefdefCaptureEnd end = lefdefCaptureExtension(s, s.text, c.def ? kDefExtensionRules : kLefExtensionRules);
    // Several inputs appear once for each reader, so the trace names the reader as well as the
    // input.
    SCOPED_TRACE(std::string(c.def ? "DEF " : "LEF ") + c.input);
    EXPECT_STREQ(endName(end), c.end);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.lines, c.lines);
  }
}
