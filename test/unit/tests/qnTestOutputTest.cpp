// The output channel: the indentation prefix, the writes and the file.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "qnKitTestSupport.h"

using namespace qnKitTest;

namespace {

// Builds the va_list that vPrint takes, so a test can pass plain arguments. va_start and va_end
// have to pair up in this same function.
void vPrintThrough(qnTestOutput& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  out.vPrint(format, args);
  va_end(args);
}

}  // namespace

TEST(Output, PrefixGrowsAndShrinksBySpaces) {
  qnTestOutput out;
  EXPECT_STREQ(out.getPrefix(), "");
  struct Step {
    char op;  // '+' incIndent(n), '-' decIndent(n), '>' incIndent(), '<' decIndent()
    unsigned n;
    unsigned length;
  };
  // Each row starts from the length the row before it left. Shrinking stops at zero instead of
  // wrapping the unsigned length: 4 less 6 gives 0. The calls without an argument leave the length
  // alone, as the 2 that stays 2 shows.
  const Step steps[] = {{'+', 4, 4},   {'-', 6, 0},  {'+', 2, 2}, {'>', 0, 2}, {'<', 0, 2}, {'+', 0, 2},
                        {'+', 30, 32}, {'-', 31, 1}, {'+', 5, 6}, {'-', 6, 0}, {'-', 1, 0}};
  for (const Step& s : steps) {
    switch (s.op) {
      case '+':
        out.incIndent(s.n);
        break;
      case '-':
        out.decIndent(s.n);
        break;
      case '>':
        out.incIndent();
        break;
      default:
        out.decIndent();
        break;
    }
    EXPECT_EQ(out.getPrefixLength(), s.length);
    EXPECT_EQ(std::string(out.getPrefix()), std::string(s.length, ' '));
  }
}

TEST(Output, WritesGoToTheFileWithOrWithoutThePrefix) {
  TmpDir dir;
  qnTestOutput out;
  // Output before a file is open is dropped, not queued: the expected text starts with the "Top:"
  // line.
  out.print("ignored while no file is open %d\n", 1);
  out.printLine("ignored\n");
  out.openOutFile(dir.file("t.out").c_str());
  out.printLine("Top:\t%s\n", "a");
  out.incIndent(4);
  out.printLine("Nested:\t%d", 7);
  // Neither print nor vPrint writes the prefix, so this text continues the open line and "v=3"
  // starts at column zero although the indent is still 4.
  out.print(" and more\n");
  vPrintThrough(out, "%s=%u\n", "v", 3u);
  out.printPrefix();
  out.print("|\n");
  // Zero is reported as "Failed" and any other tested value, even -5, as "Succeeded". The value
  // comes back unchanged.
  EXPECT_EQ(out.printStatus("Read", 0), 0);
  EXPECT_EQ(out.printStatus("Write", -5), -5);
  out.decIndent(6);
  // Only the part after the last slash is kept, behind ".../". A path that ends in a slash
  // therefore leaves nothing after it.
  out.printPath("/a/b/c.lef");
  out.printPath("plain.lef");
  out.printPath("dir/");
  // Unbuffered: everything is in the file before it is closed.
  EXPECT_EQ(readFile(dir.file("t.out")),
            "Top:\ta\n"
            "    Nested:\t7 and more\n"
            "v=3\n"
            "    |\n"
            "    Read:\tFailed\n"
            "    Write:\tSucceeded\n"
            "path:\t'.../c.lef'\n"
            "path:\t'.../plain.lef'\n"
            "path:\t'.../'\n");
  EXPECT_EQ(out.closeOutFile(), 0);
  EXPECT_FALSE(out.isOpen());
  // Closing with no file open also returns 0.
  EXPECT_EQ(out.closeOutFile(), 0);
  out.print("ignored again\n");
}

TEST(Output, OpenFailureIsPlatformError181) {
  TmpDir dir;
  qnTestOutput out;
  // The directory "missing" does not exist, so opening for write fails with the system's text in
  // the message.
  std::string path = dir.file("missing/t.out");
  try {
    out.openOutFile(path.c_str());
    FAIL() << "no exception";
  } catch (const Quillon_4::qnError& e) {
    EXPECT_EQ(e.getMsgId(), 181u);
    EXPECT_EQ(std::string(e.getMsg()), "Unable to open the file " + path + " in mode 'w': No such file or directory.");
  }
  EXPECT_FALSE(out.isOpen());
  out.openOutFile(dir.file("first.out").c_str());
  out.print("first\n");
  out.openOutFile(dir.file("second.out").c_str());  // the first is closed, not lost
  out.print("second\n");
  out.closeOutFile();
  EXPECT_EQ(readFile(dir.file("first.out")), "first\n");
  EXPECT_EQ(readFile(dir.file("second.out")), "second\n");
}

// Lines are written in one piece where they fit the channel's line buffer
// (prefix 506 just fits, 507 just does not), in two otherwise.
TEST(Output, LinesLongerThanAnyBufferAreWrittenWhole) {
  TmpDir dir;
  qnTestOutput out;
  out.openOutFile(dir.file("t.out").c_str());
  const std::string text(700, 'x');
  struct Case {
    unsigned prefix;
    std::string piece;
  };
  // The last two rows sit on the buffer limit: "<ab>" and the newline add 5 characters, making
  // lines of 511 and 512. The others make the prefix, the text or both long.
  const Case cases[] = {{3, text}, {600, "y"}, {600, text}, {0, text}, {506, "ab"}, {507, "ab"}};
  std::string expected;
  for (const Case& c : cases) {
    out.incIndent(c.prefix);
    out.printLine("<%s>\n", c.piece.c_str());
    // Takes back exactly what was added, so each case starts at indent zero.
    out.decIndent(c.prefix);
    expected += std::string(c.prefix, ' ') + "<" + c.piece + ">\n";
  }
  out.closeOutFile();
  EXPECT_EQ(readFile(dir.file("t.out")), expected);
}
