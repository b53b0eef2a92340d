// Tokens of the LEF tokenizer, driven without the grammar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lefKeywords.hpp"
#include "lefTestSupport.hpp"
#include "lefTokenizer.hpp"
#include "lefTokens.hpp"
#include "lefrData.hpp"

namespace LefDefParser {
namespace {

using TokenizerTest = LefReaderTest;

// Tokens as compact text: K:keyword S:name Q:quoted N:number C:char, and the
// comparison tokens as >=, <=, <>.
std::string describe(int token) {
  // The value is read from lefyylval, which belongs to the latest lefyylex call, so a token has to
  // be described before the next one is fetched.
  char buffer[64];
  switch (token) {
    case STRING:
      return std::string("S:") + lefyylval.string;
    case QSTRING:
      return std::string("Q:") + lefyylval.string;
    case NUMBER:
      std::snprintf(buffer, sizeof buffer, "N:%g", lefyylval.dval);
      return buffer;
    case COMPARE_GE:
      return ">=";
    case COMPARE_LE:
      return "<=";
    case COMPARE_NE:
      return "<>";
    default:
      break;
  }
  // Codes below 256 are the characters themselves, as usual with yacc. The line end is spelled out
  // to keep the expected texts on one line; anything higher is looked up as a keyword.
  if (token < 256) return token == '\n' ? std::string("C:\\n") : std::string("C:") + static_cast<char>(token);
  return std::string("K:") + lef_kywd(token);
}

// The input gets trailing blanks: the first refill needs 4 bytes, and shorter
// inputs read as empty.
std::string lex(const std::string& input, const std::function<void()>& prepare = {}) {
  // The reset comes before prepare, or it would wipe what prepare sets in lefData. The data is
  // left in place afterwards, so tests can inspect line numbers, aliases and captured text of the
  // latest call.
  lefrData::reset();
  FILE* file = openText(input + "    ");
  lefData->inputFile = file;
  lefData->fileName = "lex.lef";
  if (prepare) prepare();
  std::string out;
  // The bound makes a tokenizer that never reports the end fail the comparison instead of hanging
  // the test.
  for (int i = 0; i < 100000; ++i) {
    int token = lefyylex();
    if (token <= 0) break;
    if (!out.empty()) out += ' ';
    out += describe(token);
  }
  std::fclose(file);
  // The file is closed by now, so the pointer must not stay behind in the shared data.
  lefData->inputFile = nullptr;
  return out;
}

// The captured text up to its NUL; a later letter token empties it.
std::string captured() {
  const std::string& text = lefData->capturedText;
  return text.substr(0, text.find('\0'));
}

TEST_F(TokenizerTest, EveryKeywordIsFoundInAnyCaseAndNearMissesAreNames) {
  std::string input;
  std::string expected;
  for (int row = 0; row < lefKeywordCount; ++row) {
    std::string spelling = lefKeywordTable[row].spelling;
    if (spelling == "HISTORY" || spelling == "BEGINEXT" || spelling == "&ALIAS" || spelling.rfind("&DEFINE", 0) == 0)
      continue;  // these read on past the token
    std::string lower;
    std::string mixed;
    for (size_t i = 0; i < spelling.size(); ++i) {
      char c = spelling[i];
      char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      lower += l;
      // Letters at odd positions become lower case: "LAYER" gives "LaYeR".
      mixed += i % 2 ? l : c;
    }
    // The expected name is taken from the token, not from the spelling, so it holds also where two
    // spellings share one token.
    std::string token = "K:" + std::string(lef_kywd(lefKeywordTable[row].token));
    // A changed last or middle character, one more or one fewer: no keyword.
    std::string lastChanged = spelling;
    // Q is replaced by J, so the result always differs from the keyword: "LAYER" gives "LAYEQ"
    // here and "LAQER" below.
    lastChanged.back() = lastChanged.back() == 'Q' ? 'J' : 'Q';
    std::string middleChanged = spelling;
    middleChanged[spelling.size() / 2] = middleChanged[spelling.size() / 2] == 'Q' ? 'J' : 'Q';
    for (const std::string& text : {spelling, lower, mixed}) {
      input += text + " ";
      expected += token + " ";
    }
    for (const std::string& name :
         {lastChanged, middleChanged, spelling + "Q", spelling.substr(0, spelling.size() - 1)}) {
      int ignored;
      // A near miss can be empty or happen to be another keyword, and names starting with '&' go
      // through alias and define lookup. None of these would have to come back as a plain name.
      if (name.empty() || lefGetKeyword(name.c_str(), &ignored) || name[0] == '&') continue;
      input += name + " ";
      expected += "S:" + name + " ";
    }
  }
  // Every token was added with a blank after it, while lex puts blanks only between tokens.
  expected.pop_back();
  EXPECT_EQ(lex(input), expected);
}

// Numbers of every length and point position convert to the value strtod
// gives for the text, to the last bit; longer ones and other texts too.
TEST_F(TokenizerTest, NumbersConvertLikeStrtod) {
  std::vector<std::string> texts;
  std::istringstream fixed(
      "0 -0 007 1. .5 -.5 1e3 -1E-2 12345678901234567890 123456789012345 1234567890123456 0.123456789012345 "
      "9999999.99999999 99999999.9999999 -0.000000000000001 4.35 0.1 2.675 5e-324");
  for (std::string text; fixed >> text;) texts.push_back(text);
  const char* digits = "9081726354091827";
  for (int n = 1; n <= 17; ++n) {
    std::string all(digits, static_cast<size_t>(n > 16 ? 16 : n));
    if (n == 17) all += "3";
    texts.push_back(all);
    // The point moves through every position, both ends included: "90" gives ".90", "9.0" and
    // "90.".
    for (int at = 0; at <= n; ++at)
      texts.push_back(all.substr(0, static_cast<size_t>(at)) + "." + all.substr(static_cast<size_t>(at)));
  }
  // The loop runs over a copy because push_back into texts could reallocate it under the
  // iteration. Texts that already have a sign are not negated again.
  for (const std::string& text : std::vector<std::string>(texts))
    if (text[0] != '-') texts.push_back("-" + text);
  std::string input;
  for (const std::string& text : texts) input += text + " ";
  // lex is bypassed here because it returns values printed with %g, six significant digits, which
  // would hide differences in the last bits.
  lefrData::reset();
  FILE* file = openText(input);
  lefData->inputFile = file;
  for (const std::string& text : texts) {
    ASSERT_EQ(lefyylex(), NUMBER) << text;
    double expected = std::strtod(text.c_str(), nullptr);
    // Comparing the bytes also tells -0 from 0, which == treats as equal.
    EXPECT_EQ(std::memcmp(&lefyylval.dval, &expected, sizeof expected), 0) << text << " " << lefyylval.dval;
  }
  std::fclose(file);
  lefData->inputFile = nullptr;
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {". - -. 1.2.3 1..2 0x10 1e 12a 1-2 .5. --1", "S:. C:- S:-. S:1.2.3 S:1..2 N:16 S:1e S:12a S:1-2 S:.5. S:--1"},
      {"1234567890.123456789;", "S:1234567890.123456789;"},
  };
  // A text counts as a number only as a whole, otherwise all of it is a name: "0x10" is 16, but
  // "1e" and "12a" are names. A ';' without a blank before it stays part of the text.
  for (const Case& c : cases) EXPECT_EQ(lex(c.input), c.expected) << c.input;
}

// Tokens, blank runs, comments and line ends placed across the block
// boundaries of the input give the tokens and lines of a plain split.
TEST_F(TokenizerTest, TokensAcrossBlockBoundaries) {
  std::string input;
  std::string expected;
  int lines = 1;
  // The fixed seed produces the same input on every run, so a failure can be repeated. Unsigned
  // arithmetic wraps around by definition.
  unsigned seed = 12345;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  const char* separators[] = {" ", "  ", "\n", "\n    ", "\n        \t ", "\t", " \r\n", "          \n\n  "};
  while (input.size() < 70000) {
    std::string name = "nm_";  // never a keyword
    for (unsigned i = 0, n = next(30); i < n; ++i) name += static_cast<char>('a' + next(26));
    // Values 4 and 5 fall to the default, so plain names are twice as frequent as each special
    // case.
    switch (next(6)) {
      case 0: {
        std::string number = std::to_string(next(100000)) + "." + std::to_string(next(1000));
        input += number;
        char buffer[64];
        // The format must match the one in describe: 12345.678 is expected as "N:12345.7".
        std::snprintf(buffer, sizeof buffer, "N:%g", std::strtod(number.c_str(), nullptr));
        expected += buffer;
        break;
      }
      case 1:
        input += "\"" + name + " x\" ";  // only a blank may follow the closing quote
        expected += "Q:" + name + " x";
        break;
      case 2:
        input += "# comment " + name + "\n";
        ++lines;
        // The keyword right after the comment's line end shows that the comment takes nothing from
        // the next line.
        input += "rect";
        expected += "K:RECT";
        break;
      case 3:  // a carriage return and a control character inside a name
        // The carriage return disappears from the name while the control character stays in it, so
        // the expected name holds only the latter.
        input += name + "\r\x0b" + name;
        expected += "S:" + name + "\x0b" + name;
        break;
      default:
        input += name;
        expected += "S:" + name;
    }
    const char* separator = separators[next(8)];
    input += separator;
    // The comparison adds 1 for each line end, so separators with two of them advance the count by
    // two.
    for (const char* c = separator; *c; ++c) lines += *c == '\n';
    expected += " ";
  }
  expected.pop_back();
  EXPECT_EQ(lex(input), expected);
  // Both counts start at 1, so line ends in comments and in separators must all have been seen for
  // them to agree.
  EXPECT_EQ(lefData->lineNumber, lines);
  // A comment running to the end of input ends it.
  EXPECT_EQ(lex(std::string(16390, ' ') + "a # no line end"), "S:a");
}

TEST_F(TokenizerTest, TokensOfPlainText) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"layer Layer LAYER", "K:LAYER K:LAYER K:LAYER"},
      {"namescasesensitive on OFF", "K:NAMESCASESENSITIVE K:ON K:OFF"},
      {"a#b # whole comment\nc", "S:a#b S:c"},
      {"1.5 1.5; - -5 . 1abc 5.7.1 -x 1e3", "N:1.5 S:1.5; C:- N:-5 S:. S:1abc S:5.7.1 S:-x N:1000"},
      {"abc; ( ) = + ;", "S:abc; C:( C:) C:= C:+ C:;"},
      {">= <= <> <", ">= <= <> C:<"},
      {"\"hi there\" u \"\" v", "Q:hi there S:u Q: S:v"},
      {"\"a\\\" b\" c", "Q:a\" b S:c"},
      {"\"a\"\tb", ""},  // a quote not followed by a blank ends the input
      {"\"a\";", ""},
      {"\"a\"", "Q:a"},
      {"a\r\nb\t\tc", "S:a S:b S:c"},
      {"_x &undefined", "S:_x S:&undefined"},
      {"a\x01"
       "b c\rd e\x0b",
       "S:a\x01"
       "b S:cd S:e\x0b"},  // other control characters are ordinary
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.input), c.expected) << c.input;
}

// Debug switch 13 traces each token the grammar gets on standard output, the end
// included, and leaves the tokens as they are.
TEST_F(TokenizerTest, DebugSwitch13TracesEachToken) {
  testing::internal::CaptureStdout();
  std::string tokens = lex("MACRO inv1 \"a b\" 2.5 ;", [] { lefData->debugFlags[13] = 1; });
  // Anything still buffered has to reach the capture before it is read back.
  std::fflush(stdout);
  std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(tokens, "K:MACRO S:inv1 Q:a b N:2.5 C:;");
  EXPECT_EQ(trace,
            "yylex keyword MACRO\nyylex string 'inv1'\nyylex quoted string 'a b'\nyylex number 2.500000\n"
            "yylex char ;\nyylex NIL");
}

TEST_F(TokenizerTest, ModesSetByTheGrammar) {
  struct Case {
    const char* input;
    std::function<void()> prepare;
    const char* expected;
  } cases[] = {
      {"LAYER LAYER", [] { lefData->nameTokenCount = 1; }, "S:LAYER K:LAYER"},
      // Numbers are converted even in name mode; ";" ends the mode.
      {"a 12 ; b", [] { lefData->nameTokenCount = 10000000; }, "S:a N:12 C:; S:b"},
      {"123 123", [] { lefData->noNumberTokenCount = 1; }, "S:123 N:123"},
      {"a\nb", [] { lefData->newlineTokens = 1; }, "S:a C:\\n S:b"},
      {"rule1 LAYER",
       [] {
         // A count of 5 alone would make LAYER a name as well. It is expected as a keyword because
         // the known rule name before it ends name mode.
         lefSetNonDefault("rule1");
         lefData->nonDefaultNameCheck = 1;
         lefData->nameTokenCount = 5;
       },
       "S:rule1 K:LAYER"},
      {"abc Layer",
       [] {
         // With case-insensitive names and shiftCase set, names come back in upper case; the
         // keyword is found in either case.
         lefData->caseSensitiveNames = 0;
         lefSettings->shiftCase = 1;
       },
       "S:ABC K:LAYER"},
      {"u", [] { lefData->libraryDone = 1; }, ""},
      {"u END v", [] { lefData->afterExtension = 1; }, ""},
      {"END v", [] { lefData->afterExtension = 1; }, "K:END S:v"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.input, c.prepare), c.expected) << c.input;
  EXPECT_EQ(lex("u", [] { lefData->libraryDone = 1; }), "");
  // The warnings add up over the whole test. Three reads return no token at all, the two in the
  // table and the one above, and each must have logged the message.
  EXPECT_EQ(countOf(warnings, "INFO (LEFPARS-3000): There are still data after the END LIBRARY"), 3u);
}

TEST_F(TokenizerTest, CommentCharacterAndEscapesFollowTheSettings) {
  // This is set outside prepare and still holds inside lex, so the reset of the reader data leaves
  // such settings alone.
  lefrSetCommentChar('!');
  EXPECT_EQ(lex("a # b ! c\nd"), "S:a C:# S:b S:d");
  lefrDisablePropStrProcess();
  // Without string processing the backslash does not escape the quote. The quoted token ends at
  // the first inner quote and the rest is read as names.
  EXPECT_EQ(lex("\"a\\\" b\" c"), "Q:a\\ S:b\" S:c");
}

TEST_F(TokenizerTest, AliasesAndDefinesExpand) {
  EXPECT_EQ(lex("&ALIAS &A = P Q &ENDALIAS\n&a", [] { lefData->caseSensitiveNames = 0; }), "S:P S:Q");
  // The stored text runs from the '=' to &ENDALIAS, with the blanks on both sides kept.
  EXPECT_EQ(lefData->aliases.at("&A")->c_str(), std::string(" P Q "));
  EXPECT_EQ(lex("&alias &L = LAYER m1\n ; &EndAlias rest of line\n&L u"), "K:LAYER S:m1 C:; S:u");
  EXPECT_EQ(lefData->lineNumber, 3);
  EXPECT_EQ(lex("&ALIAS &A = u &ENDALIAS\n&ALIAS &B = &A v &ENDALIAS\n&B"), "S:u S:v");
  EXPECT_EQ(lex("&S", [] { lefAddStringDefine("&S", "hi"); }), "Q:hi");
  EXPECT_EQ(lex("&s",
                [] {
                  lefData->caseSensitiveNames = 0;
                  // With unquotedDefine the value is read like plain text, so ON becomes a keyword
                  // and not a quoted string.
                  lefData->unquotedDefine = 1;
                  lefAddStringDefine("&S", "ON");
                }),
            "K:ON");
  EXPECT_EQ(lex("&N &B &F",
                [] {
                  lefAddNumDefine("&N", 7);
                  lefAddBooleanDefine("&B", 1);
                  lefAddBooleanDefine("&F", 0);
                }),
            "N:7 K:TRUE K:FALSE");
  // After &DEFINES a string define is not expanded but read as its value.
  EXPECT_EQ(lex("&DEFINES &S", [] { lefAddStringDefine("&S", "hi"); }), "K:DEFINES Q:hi");
  EXPECT_EQ(errors, "");
}

TEST_F(TokenizerTest, AliasErrors) {
  EXPECT_EQ(lex("&ALIAS &A P &ENDALIAS\n&A"), "");  // stored all the same: a blank
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1000): Expecting '='"), 1u);
  errors.clear();
  EXPECT_EQ(lex("&ALIAS &A = P Q\nno end"), "");
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1001): End of file in &ALIAS"), 1u);
  // An alias without its end is reported and not stored.
  EXPECT_TRUE(lefData->aliases.empty());
}

TEST_F(TokenizerTest, SelfReferringAndDeepExpansionsStopWithOneError) {
  // While &A is being expanded, the &A in its own text comes back as a name. This happens on both
  // uses, yet the message is expected once.
  EXPECT_EQ(lex("&ALIAS &A = u &A &ENDALIAS\n&A &A"), "S:u S:&A S:u S:&A");
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1012): Alias or define '&A' is not expanded"), 1u);
  errors.clear();
  std::string chain;
  for (int i = 0; i < 25; ++i)
    chain += "&ALIAS &A" + std::to_string(i) + " = &A" + std::to_string(i + 1) + " &ENDALIAS\n";
  chain += "&ALIAS &A25 = end &ENDALIAS\n&A0";
  // &A0 to &A19 are expanded one inside the other, 20 levels, and &A20 is returned as a name. The
  // chain is longer than that, so its last text "end" is never reached.
  EXPECT_EQ(lex(chain), "S:&A20");
  EXPECT_EQ(countOf(errors, "LEFPARS-1012"), 1u);
  // Expansions that were cut short must still be taken off the stack by the end of the input.
  EXPECT_TRUE(lefData->expansionStack.empty());
}

TEST_F(TokenizerTest, HistoryAndExtensionCapture) {
  // The tokens that follow are no letter tokens, which would empty the text.
  EXPECT_EQ(lex("HISTORY a;b\nc ; 5"), "K:HISTORY N:5");
  EXPECT_EQ(captured(), " a;b\nc ");
  EXPECT_EQ(lefData->lineNumber, 2);
  EXPECT_EQ(lex("BEGINEXT \"tag\"\n body \"q\" ENDEXT\n;"), "K:BEGINEXT C:;");
  // Unlike the ';' of HISTORY, the closing ENDEXT is part of the captured text.
  EXPECT_EQ(captured(), " \"tag\"\n body \"q\" ENDEXT");
  EXPECT_EQ(errors, "");

  struct Case {
    const char* input;
    const char* message;
  } cases[] = {
      {"BEGINEXT\n", "ERROR (LEFPARS-1003): tag is missing for BEGINEXT"},
      {"BEGINEXT \"\" x", "ERROR (LEFPARS-1004): Tag for BEGINEXT is empty"},
      {"BEGINEXT tag", "ERROR (LEFPARS-1005): \" is missing in tag"},
      {"BEGINEXT \"t\" a \" ENDEXT", "ERROR (LEFPARS-1006): Ending \" is missing"},
      {"BEGINEXT \"t\" a END LIBRARY", "ERROR (LEFPARS-1007): ENDEXT is missing"},
      {"HISTORY never ends", "ERROR (LEFPARS-6015): Unexpected end of the LEF file."},
  };
  for (const Case& c : cases) {
    errors.clear();
    // The tokens are ignored on purpose; only the message matters for these inputs.
    lex(c.input);
    EXPECT_EQ(countOf(errors, c.message), 1u) << c.input << errors;
  }
  EXPECT_EQ(lex("BEGINEXT \"t\" END LIBRARY"), "C:\x01");
}

TEST_F(TokenizerTest, InputErrors) {
  struct Case {
    const char* input;
    const char* expected;
    const char* message;
  } cases[] = {
      {"a ;; b", "S:a", "ERROR (LEFPARS-1009): Symbol ';' should be separated by space(s)."},
      {"a @@ b", "S:a", "ERROR (LEFPARS-6016): Odd punctuation found."},
      {"a b\xC3\xA9 c", "S:a", "ERROR (LEFPARS-1008): Invalid characters found in 'b\xC3\xA9'.\nThese characters"},
      {"a \xFF", "S:a", "Invalid characters found in '\xFF'"},
      {"a \"q\xFF\" b", "S:a", "Invalid characters found in '\"q\xFF'"},
      {"a \"never closed", "S:a", "ERROR (LEFPARS-6015): Unexpected end of the LEF file."},
      {"a \"back\\\nslash\"", "S:a", "LEFPARS-6015"},
  };
  for (const Case& c : cases) {
    errors.clear();
    // Each of these errors ends the input, so only the "a" before it is returned, even where more
    // text follows.
    EXPECT_EQ(lex(c.input), c.expected) << c.input;
    EXPECT_EQ(countOf(errors, c.message), 1u) << c.input << errors;
  }
  errors.clear();
  // The length is given because a std::string built from the literal alone would stop at the NUL:
  // a, blank, NUL, blank and b make 5.
  EXPECT_EQ(lex(std::string("a \0 b", 5)), "S:a");  // a NUL byte is no end of input in disguise
  EXPECT_EQ(countOf(errors, "LEFPARS-1008"), 1u);
  errors.clear();
  // With endLibraryOk at 0 the end of the file comes too early. The token before it is still
  // returned, then the message is logged and the fatal flag set.
  EXPECT_EQ(lex("a", [] { lefData->endLibraryOk = 0; }), "S:a");
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1002): Incomplete lef file."), 1u);
  EXPECT_EQ(lefData->fatalInputError, 1);
}

TEST_F(TokenizerTest, LinesAreCountedEverywhereAndNotified) {
  // The callback is a plain function pointer, so the lambda cannot capture and the list has to be
  // static. It is emptied first because it outlives a single run of the test.
  static std::vector<int> notified;
  notified.clear();
  lefrSetLineNumberFunction([](int line) { notified.push_back(line); });
  lefrSetDeltaNumberLines(2);
  EXPECT_EQ(lex("a\n\"x\ny\nz\" b\n# c\nd\n\n"), "S:a Q:x\ny\nz S:b S:d");
  EXPECT_EQ(lefData->lineNumber, 8);
  EXPECT_EQ(notified, (std::vector<int>{2, 4, 6, 8}));
  // Line ends that are tokens are lines of the file too.
  notified.clear();
  EXPECT_EQ(lex("a\nb\n\nc", [] { lefData->newlineTokens = 1; }), "S:a C:\\n S:b C:\\n C:\\n S:c");
  EXPECT_EQ(lefData->lineNumber, 4);
  EXPECT_EQ(notified, (std::vector<int>{2, 4}));
  // A step of 0 turns the notification off.
  lefrSetDeltaNumberLines(0);
  notified.clear();
  lex("a\n\n\n");
  EXPECT_TRUE(notified.empty());
}

TEST_F(TokenizerTest, LongTokensGrowTheBuffers) {
  std::string name(10000, 'n');
  std::string quoted(9000, 'q');
  EXPECT_EQ(lex(name + " \"" + quoted + "\" " + name + "x"), "S:" + name + " Q:" + quoted + " S:" + name + "x");
  // 10000 characters and the terminating NUL need 10001 bytes.
  EXPECT_GE(lefData->tokenBufferSize, 10001);
  // The ring of ten texts: the eleventh name reuses the first buffer.
  lex("a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 b0");
  // The first name goes to slot 1 and the tenth to slot 0, so "b0" overwrites "a0". The text of a
  // token is thus valid only until ten more texts have been read.
  EXPECT_STREQ(lefData->ringBuffers[1], "b0");
}

}  // namespace
}  // namespace LefDefParser
