// Tokenizer: token kinds, name modes, numbers, strings, comments, aliases, captured
// statement texts, line counting and the lexical errors.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>

#include "defKeywords.hpp"
#include "defTokens.hpp"
#include "defTestSupport.hpp"
#include "defActions.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

// Turns tokenizer output into one line of words, such as "K_DESIGN S:top ; EOF", so that a test
// can compare a whole input at once. The fixture's tokens() builds a new read state over the
// current session, lets a setup function preset its modes, and calls defyylex directly until a
// code of 0 or below; no grammar takes part. The read state stays in the fixture afterwards, which
// lets tests check its line count, error count and last token. Log messages collect in capture()
// and are cleared by tests that look at them for several inputs. Texts here mostly lack END
// DESIGN, so error 6002 at their end is normal.
std::string tokenName(int code, const defrValue& v) {
  char number[64];
  switch (code) {
    case 0:
      return "END";
    case -1:
      return "EOF";
    case QSTRING:
      return std::string("Q:") + v.string;
    case T_STRING:
      return std::string("S:") + v.string;
    case NUMBER:
      // Ten significant digits keep values beyond the int range readable: 3e9 is written as
      // 3000000000, while 1234567890123456789 becomes 1.23456789e+18.
      std::snprintf(number, sizeof number, "N:%.10g", v.dval);
      return number;
    case K_NE:
      return "K_NE";
    case K_LE:
      return "K_LE";
    case K_GE:
      return "K_GE";
  }
  // Codes are looked up in the keyword table, where the first row with the code gives the name.
  // What is not found there is taken as a single character whose code is the token itself, such as
  // ';' or '('.
  for (int row = 0; row < defKeywordCount; ++row)
    if (defKeywordTable[row].token == code) return defKeywordTable[row].tokenName;
  return std::string(1, static_cast<char>(code));
}

// Drives the tokenizer without defrRead, so the state that a read would set up has to be filled in
// by hand: file name, read state and input file.
class Tokenizer : public defTest::DefReaderTest {
 protected:
  // Tokens of the text, one word each, until the end of input.
  std::string tokens(const std::string& text, std::function<void(defrData&)> setup = {}) {
    FILE* f = defTest::textFile(text);
    defContext.session->fileName = "test.def";
    // A new state for each call resets the line count, the error count and the name modes, so
    // several inputs can run in one test.
    data = std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
    data->inputFile = f;
    // Runs after the state is built and before the first token, the only moment when a preset mode
    // can affect the whole input.
    if (setup) setup(*data);
    std::string out;
    // The bound only stops a tokenizer that no longer reaches the end of input; a normal run
    // leaves at the first code of 0 or below, after that code has been added to the output.
    for (int i = 0; i < 100000; ++i) {
      defrValue v{};
      int code = data->defyylex(&v);
      if (!out.empty()) out += ' ';
      out += tokenName(code, v);
      if (code <= 0) break;
    }
    // The read state still holds this closed stream, so callers may look at its fields but must
    // not ask it for more tokens.
    std::fclose(f);
    return out;
  }
  // Belongs to the latest tokens() call; the next call replaces it, and pointers into the old
  // state end with it.
  std::unique_ptr<defrData> data;
};

struct Case {
  const char* input;
  const char* expected;
  int namesCaseSensitive;
};

// Keywords match in any letter case whatever the name setting is, while names are folded to upper
// case only with namesCaseSensitive 0. A word is a number only if it is one as a whole: 12abc and
// 1- are names, and a lone minus is its own token. "-0" must come out as plain zero, since a
// negative zero would be written as "-0".
TEST_F(Tokenizer, TokenKindsTable) {
  const Case cases[] = {
      {"DESIGN   top ;", "K_DESIGN S:TOP ; EOF", 0},
      {"DESIGN   top ;", "K_DESIGN S:top ; EOF", 1},
      {"design Design dEsIgN", "K_DESIGN K_DESIGN K_DESIGN EOF", 1},
      {"( 10 20 )", "( N:10 N:20 ) EOF", 1},
      {"5 -5 .5 1e3 12abc - 1.5e-2", "N:5 N:-5 N:0.5 N:1000 S:12abc - N:0.015 EOF", 1},
      {"\"DESIGN\" \"a b\"", "Q:DESIGN Q:a b EOF", 1},
      {"\"a\\\"b\"", "Q:a\"b EOF", 1},
      {"<> <= >= < ;", "K_NE K_LE K_GE < ; EOF", 1},
      {"N S E W FN FE FS FW", "K_N K_S K_E K_W K_FN K_FE K_FS K_FW EOF", 1},
      {"COMPONENTS TECHNOLOGY GENERATE SPECIALNETS FLOORPLANCONSTRAINTS COMPONENTMASKSHIFT SPECIALNET",
       "K_COMPS K_TECH K_COMP_GEN K_SNETS K_FPC K_COMPSMASKSHIFT K_SNET EOF", 1},
      {"&name _x -abc 0x10 inf", "S:&name S:_x S:-abc S:0x10 S:inf EOF", 1},
      {"# comment DESIGN\nDESIGN # tail\n  # more\n;", "K_DESIGN ; EOF", 1},
      {"DESIGN\r\nzz\r\n", "K_DESIGN S:zz EOF", 1},
      {"END DESIGN", "K_END K_DESIGN EOF", 1},
      {"", "EOF", 1},
      {"ab", "EOF", 1},  // fewer than 4 bytes: an empty input
      // Carriage returns vanish inside tokens too; other control bytes are ordinary.
      {"AB\rCD \"q\rr\" a\001b", "S:ABCD Q:qr S:a\001b EOF", 1},
      // Folding touches a to z only, in every position of a long name.
      {"a`{z_long_name_with_mixed_Case@[]", "S:A`{Z_LONG_NAME_WITH_MIXED_CASE@[] EOF", 0},
      // Near misses of keywords, short and long, are names.
      {"DESIGNX DESIG designs FNX NAMESCASESENSITIVX COMPONENTMASKSHIFTS",
       "S:DESIGNX S:DESIG S:designs S:FNX S:NAMESCASESENSITIVX S:COMPONENTMASKSHIFTS EOF", 1},
      {"ANTENNAPINPARTIALMETALSIDEAREAX antennapinpartialmetalsidearea AntennaPinPartialMetalSideArea",
       "S:ANTENNAPINPARTIALMETALSIDEAREAX K_ANTENNAPINPARTIALMETALSIDEAREA K_ANTENNAPINPARTIALMETALSIDEAREA EOF", 1},
      // Integers of 19 digits and more: exact up to the double's precision.
      {"00000000000000000009 1234567890123456789 -1234567", "N:9 N:1.23456789e+18 N:-1234567 EOF", 1},
      {"-0 0 -00000001 12345678 -87654321 123456789 1.01 1a 1-",
       "N:0 N:0 N:-1 N:12345678 N:-87654321 N:123456789 N:1.01 S:1a S:1- EOF", 1},
  };
  for (const Case& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(tokens(c.input, [&](defrData& d) { d.namesCaseSensitive = c.namesCaseSensitive; }), c.expected)
        << c.input;
  }
}

// Four bytes are the shortest input that is not treated as empty, so abcd is read as a token and
// the missing END DESIGN is then reported with that token and its line.
TEST_F(Tokenizer, EndOfInputWithoutEndDesignIs6002) {
  EXPECT_EQ(tokens("abcd"), "S:abcd EOF");
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6002): Incomplete def file. Error in file test.def at line 1, "
                                  "on token abcd."),
            std::string::npos)
      << capture().errors;
  // The last line has no newline: it ends cleanly, with no buffer violation.
  EXPECT_EQ(capture().errors.find("6111"), std::string::npos);
}

// Claims one byte more than the buffer holds and writes nothing, so the reader has to reject the
// count before it uses the buffer.
size_t overlongRead(FILE*, char*, size_t size) { return size + 1; }

// A stream that reports an error and a read function that answers more bytes
// than asked are damaged input: read error 6014, never an empty file (6002).
TEST_F(Tokenizer, BrokenStreamsAreAReadErrorNotAShortFile) {
  // Reading from a stream opened for writing fails with the stream's error flag set, which differs
  // from a plain end of file. The file lands in the folder of this test.
  FILE* writeOnly = std::fopen("out.def", "w");
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_EQ(defrRead(writeOnly, "out.def", nullptr, 1), 1);
  std::fclose(writeOnly);
  defrSetReadFunction(overlongRead);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nEND DESIGN\n"), 1);
  // The read function is a global setting and would otherwise serve the reads that follow.
  defrUnsetReadFunction();
  // The log is not cleared between the two reads, so one message from each makes two.
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6014): Read error on the input"), 2u)
      << capture().errors;
  EXPECT_EQ(capture().errors.find("6002"), std::string::npos) << capture().errors;
}

// nameModeCount is the number of coming words to read as names even if they spell keywords. With a
// count of 1, "N DESIGN" gives the name N and then the keyword. A large count lasts until the
// statement moves on: in "a ; DESIGN" the semicolon ends it. Numbers stay numbers under a plain
// count, whereas defNameMode also turns 5.8 into a string. The extra flags let BY, MASK, VIRTUAL
// or orientations through as keywords, but not in every spelling: By and fe remain names.
TEST_F(Tokenizer, NameModesTable) {
  struct ModeCase {
    const char* input;
    std::function<void(defrData&)> setup;
    const char* expected;
  };
  const ModeCase cases[] = {
      {"5.8 DESIGN", [](defrData& d) { defNameMode(&d, 1); }, "S:5.8 K_DESIGN EOF"},
      {"DESIGN VIAS", [](defrData& d) { defNameMode(&d, 1); }, "S:DESIGN K_VIAS EOF"},
      {"a b c", [](defrData& d) { d.nameModeCount = 2; }, "S:a S:b S:c EOF"},
      {"N DESIGN", [](defrData& d) { d.nameModeCount = 1; }, "S:N K_DESIGN EOF"},
      {"- ( ) + ; * DESIGN", [](defrData& d) { d.nameModeCount = 1000; }, "S:- ( ) + ; * K_DESIGN EOF"},
      {"a ; DESIGN", [](defrData& d) { d.nameModeCount = 1000; }, "S:a ; K_DESIGN EOF"},
      {"5 6 ", [](defrData& d) { d.nameModeCount = 1000; }, "N:5 N:6 EOF"},
      {"BY by By",
       [](defrData& d) {
         d.nameModeCount = 1000;
         d.byInNameMode = 1;
       },
       "K_BY K_BY S:By EOF"},
      {"MASK VIRTUAL RECT",
       [](defrData& d) {
         d.nameModeCount = 1000;
         d.virtualInNameMode = 1;
       },
       "K_MASK K_VIRTUAL S:RECT EOF"},
      {"n fs FE fe zz",
       [](defrData& d) {
         d.nameModeCount = 1000;
         d.orientInNameMode = 1;
       },
       "K_N K_FS K_FE S:fe S:zz EOF"},
      {"\"q\" a", [](defrData& d) { d.nameModeCount = 1; }, "Q:q S:a EOF"},  // strings do not use up a count
      {"3e9 ", [](defrData& d) { d.realNumberMode = 1; }, "N:3000000000 EOF"},
      {"12abc", [](defrData& d) { d.realNumberMode = 1; }, "S:12abc EOF"},
  };
  for (const ModeCase& c : cases) EXPECT_EQ(tokens(c.input, c.setup), c.expected) << c.input;
}

// The int limits themselves are accepted on both sides; the message starts beyond them. It also
// covers 1e400, which is too large even for a double.
TEST_F(Tokenizer, NumbersBeyondIntRangeGetTheLimitMessage) {
  const struct {
    const char* input;
    bool message;
  } cases[] = {{"2147483647", false},
               {"-2147483648", false},
               {"3e9\n", true},
               {"3000000000", true},
               {"-99999999999999999999999", true},
               {"1e400", true}};
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    tokens(c.input);
    bool got = capture().errors.find("<Number has exceed the limit for an integer> in test.def at line 1\n") !=
               std::string::npos;
    EXPECT_EQ(got, c.message) << c.input;
    // The limit message counts as an error, so such a number gives 2 and a number in range gives
    // 1.
    EXPECT_EQ(data->errors, c.message ? 2 : 1) << c.input;  // plus 6002 at the end
  }
}

TEST_F(Tokenizer, LongTokensGrowTheBuffers) {
  std::string name(10000, 'a');
  // A different last letter makes a cut or shifted copy visible, which a run of equal letters
  // could hide. The second name is one byte longer than the first.
  name[9999] = 'z';
  std::string text = "DESIGN " + name + " " + name + "x ;";
  EXPECT_EQ(tokens(text), "K_DESIGN S:" + name + " S:" + name + "x ; EOF");
  EXPECT_STREQ(data->prevTokenText.data(), ";");
}

// Delivers at most 5 bytes a call, however many are asked for, so a short answer must not be taken
// for the end of the file.
size_t smallPieces(FILE* f, char* buffer, size_t size) { return std::fread(buffer, 1, std::min<size_t>(size, 5), f); }

// The input arrives in blocks: every construct must read the same wherever a block ends
// inside it, also when a read function delivers only a few bytes at a time.
TEST_F(Tokenizer, TokensAcrossBlockEnds) {
  // Packs the constructs that look ahead or change state into a few bytes: a keyword in mixed
  // case, a name to fold, an escaped quote, a carriage return before a newline, and a comment.
  const std::string body = "DeSiGn Name_with_20_chars \"q\\\"t x\" a\r\nb # c\n;\n";
  for (bool pieces : {false, true}) {
    if (pieces) defrSetReadFunction(smallPieces);
    // The first block holds 4 bytes, the next one 16384: it ends at byte 16388.
    for (size_t shift = 0; shift < 40; ++shift) {
      // The comment line takes 2 + (16385 - shift) + 1 = 16388 - shift bytes, so the block ends
      // exactly shift bytes into the body. Shift 0 puts the end right before the body, shift 10
      // cuts after "DeSiGn Nam", and shift 37 falls between the carriage return and the newline.
      std::string text = "# " + std::string(16388 - 3 - shift, 'c') + "\n" + body;
      EXPECT_EQ(tokens(text, [](defrData& d) { d.namesCaseSensitive = 0; }),
                "K_DESIGN S:NAME_WITH_20_CHARS Q:q\"t x S:A S:B ; EOF")
          << shift << " " << pieces;
      // Counting starts at 1 and the text has four newlines, one of them ending the long comment.
      // A newline lost or counted twice at a block end would change the 5.
      EXPECT_EQ(data->nlines, 5) << shift << " " << pieces;
    }
    defrUnsetReadFunction();
  }
}

TEST_F(Tokenizer, QuotedStrings) {
  EXPECT_EQ(tokens("\"line1\nline2\" zz\n"), "Q:line1\nline2 S:zz EOF");
  EXPECT_EQ(data->nlines, 2);  // the newline inside the string is not counted
  // With the processing off, a backslash no longer protects the quote behind it: the string ends
  // after the backslash and the rest, b", is read as a name.
  defrDisablePropStrProcess();
  EXPECT_EQ(tokens("\"a\\\"b\" ;"), "Q:a\\ S:b\" ; EOF");
}

// The two kinds of failure go on differently. Odd punctuation drops the glued word and reading
// continues, so "(10 20)" still yields the name "20)". An invalid byte ends the input at once, and
// the tokens behind it are lost. The message quotes the word as stored, which is why the folded
// case shows ST.
TEST_F(Tokenizer, LexicalErrors) {
  const struct {
    const char* input;
    const char* expected;
    const char* message;
    int namesCaseSensitive = 1;
  } cases[] = {
      {"(10 20)", "( S:20) EOF",
       "ERROR (DEFPARS-6017): Odd punctuation found. Error in file test.def at line 1, on token (10."},
      {"+5 zz", "+ S:zz EOF", "ERROR (DEFPARS-6017): Odd punctuation found."},
      {"DESIGN t\xc8st ;", "K_DESIGN EOF",
       "ERROR (DEFPARS-6008): Invalid characters found in 't\xc8st'.\nThese characters"},
      {"DESIGN \"\xff\" ;", "K_DESIGN EOF", "ERROR (DEFPARS-6008): Invalid characters found in '\"\xff'."},
      // Names folded to upper case: a bad first byte is still found.
      {"DESIGN \xc8st ;", "K_DESIGN EOF", "ERROR (DEFPARS-6008): Invalid characters found in '\xc8ST'.", 0},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(tokens(c.input, [&](defrData& d) { d.namesCaseSensitive = c.namesCaseSensitive; }), c.expected)
        << c.input;
    EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    // After a lexical failure no further error (not even 6002) is written.
    EXPECT_EQ(capture().errors.find("6002"), std::string::npos) << c.input;
  }
}

TEST_F(Tokenizer, Aliases) {
  EXPECT_EQ(tokens("&ALIAS &x = COMP1 \"q t\" &ENDALIAS rest\n&x &y ;"), "S:COMP1 Q:q S:t S:&y ; EOF");
  EXPECT_EQ(tokens("&alias &m = a\nb\n  c &endalias\n&m ;"), "S:a S:b S:c ; EOF");
  EXPECT_EQ(data->nlines, 4);
  EXPECT_EQ(tokens("&ALIAS &x COMP1 &ENDALIAS\n"), "S:&ENDALIAS EOF");
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6000): Expecting '='"), std::string::npos);
  capture() = defTest::Capture();
  EXPECT_EQ(tokens("&ALIAS &x = never ended\n"), "EOF");
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6001): End of file in &ALIAS"), std::string::npos);
}

TEST_F(Tokenizer, SelfReferringAliasIsRefusedOnce) {
  // The inner &a is dropped with an error, while zz before it and the semicolon after the use are
  // still delivered.
  EXPECT_EQ(tokens("&ALIAS &a = zz &a &ENDALIAS\n&a ;"), "S:zz ; EOF");
  size_t first = capture().errors.find("ERROR (DEFPARS-6012): The &ALIAS expansion of '&a' refers to itself");
  EXPECT_NE(first, std::string::npos) << capture().errors;
  // The search starts 20 characters on, just past the number in the message already found, so only
  // a second message could match.
  EXPECT_EQ(capture().errors.find("6012", first + 20), std::string::npos);
  // A chain deeper than 20 levels is refused the same way.
  std::string text;
  // Each alias names the next one, so &a0 needs 25 further steps to reach the word deep. The
  // expansion is refused on the way and yields no token at all; only the semicolon remains.
  for (int i = 0; i < 25; ++i)
    text += "&ALIAS &a" + std::to_string(i) + " = &a" + std::to_string(i + 1) + " &ENDALIAS\n";
  text += "&ALIAS &a25 = deep &ENDALIAS\n&a0 ;";
  capture() = defTest::Capture();
  EXPECT_EQ(tokens(text), "; EOF");
  EXPECT_NE(capture().errors.find("DEFPARS-6012"), std::string::npos);
}

// HISTORY ends at a semicolon that stands alone, so the one in a;b belongs to the text. The
// captured text starts directly behind the keyword, blanks and newlines included, and an extension
// text includes its ENDEXT. After a bad tag, reading resumes where the check stopped: for tag" the
// t is already used up and ag" follows as a name.
TEST_F(Tokenizer, HistoryAndExtensionTexts) {
  const struct {
    const char* input;
    const char* tokens;
    const char* text;
    const char* message;
  } cases[] = {
      {"HISTORY a;b ; zz", "K_HISTORY S:zz EOF", " a;b ", nullptr},
      {"HISTORY\n two\tlines\n; zz", "K_HISTORY S:zz EOF", "\n two\tlines\n", nullptr},
      {"HISTORY never ends", "K_HISTORY EOF", " never ends", "DEFPARS-6015): Unexpected end of the DEF file."},
      {"BEGINEXT \"tag\"\n body \"q\" ENDEXT zz", "K_BEGINEXT S:zz EOF", " \"tag\"\n body \"q\" ENDEXT", nullptr},
      {"BEGINEXT\n", "K_BEGINEXT EOF", "", "DEFPARS-6003): tag is missing for BEGINEXT"},
      {"BEGINEXT \"\" zz", "K_BEGINEXT S:zz EOF", " \"\"", "DEFPARS-6004): The BEGINEXT tag is empty."},
      {"BEGINEXT tag\" zz", "K_BEGINEXT S:ag\" S:zz EOF", " ", "DEFPARS-6005): The '\"' is missing within the tag."},
      {"BEGINEXT \"t\" \"open ENDEXT zz", "K_BEGINEXT S:zz EOF", " \"t\" \"open ENDEXT",
       "DEFPARS-6006): The ending '\"' is missing in the tag."},
      {"BEGINEXT \"t\" body\nEND DESIGN", "K_BEGINEXT EOF", " \"t\" body\nEND DESIGN",
       "DEFPARS-6007): The ENDEXT statement is missing in the DEF file."},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    std::string captured;
    std::string got;
    FILE* f = defTest::textFile(c.input);
    defContext.session->fileName = "test.def";
    data = std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
    data->inputFile = f;
    for (;;) {
      defrValue v{};
      int code = data->defyylex(&v);
      // The text is copied as soon as its token arrives, because it is a field of the read state
      // and not part of the token value. This is why the loop of tokens() is written out here.
      if (code == K_HISTORY || code == K_BEGINEXT) captured = data->statementText;
      got += (got.empty() ? "" : " ") + tokenName(code, v);
      if (code <= 0) break;
    }
    std::fclose(f);
    EXPECT_EQ(got, c.tokens) << c.input;
    EXPECT_EQ(captured, c.text) << c.input;
    // Rows without a message are not checked for an empty log.
    if (c.message) {
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << c.input << capture().errors;
    }
  }
}

// Two newlines bring the count to 3 at the end of input; the expected 2 shows the step back by
// one.
TEST_F(Tokenizer, ExtensionWithoutEndExtStepsTheLineBack) {
  tokens("BEGINEXT \"t\"\nbody\nEND DESIGN");
  EXPECT_EQ(data->nlines, 2);
}

// Global because the report functions are plain function pointers and have nowhere to carry a
// target of their own.
std::vector<int> reportedLines;
void reportLine(int line) { reportedLines.push_back(line); }
// Stores the line negated, so that the expected lists show which of the two functions was called.
void reportLongLine(long long line) { reportedLines.push_back(static_cast<int>(-line)); }

TEST_F(Tokenizer, LineReports) {
  const struct {
    int step;
    bool intFunction;
    bool longFunction;
    std::vector<int> expected;
  } cases[] = {
      {1, true, false, {2, 3, 4, 5}}, {2, true, false, {2, 4}},
      {1, true, true, {2, 3, 4, 5}},                        // with both, only the int one
      {2, false, true, {-2, -4}},     {0, true, true, {}},  // no reports, no division by zero
      {-3, true, true, {}},
  };
  for (const auto& c : cases) {
    reportedLines.clear();
    defrSetDeltaNumberLines(c.step);
    // A null pointer switches the function off, which also removes the one registered by the
    // previous row.
    defrSetLineNumberFunction(c.intFunction ? reportLine : nullptr);
    defrSetLongLineNumberFunction(c.longFunction ? reportLongLine : nullptr);
    tokens("a\n# comment\nb\n\nc");
    EXPECT_EQ(reportedLines, c.expected) << c.step;
  }
}

TEST_F(Tokenizer, CommentCharacterAndMagicComment) {
  defrSetCommentChar('!');
  EXPECT_EQ(tokens("! DESIGN\nx#y # ;"), "S:x#y # ; EOF");
  // Back to the usual character, since the magic comment texts below begin with it.
  defrSetCommentChar('#');
  // Static, so that the lambda can count without a capture and still convert to a function
  // pointer. It is set to 0 before use because the test may run more than once in a process.
  static int found = 0;
  defrSetMagicCommentFoundFunction([] { ++found; });
  found = 0;
  // The byte at the magic text's last position is compared with its last character.
  tokens("# abZ\n# abc\n;", [](defrData& d) { d.magicComment = "QXYZ"; });
  EXPECT_EQ(found, 1);
}

TEST_F(Tokenizer, AfterEndDesignTokensEndTheInputWithInfo8000) {
  EXPECT_EQ(tokens("# c\nx y", [](defrData& d) { d.endDesign = true; }), "END");
  EXPECT_NE(
      capture().warnings.find(
          "INFO (DEFPARS-8000): There are still data after the END DESIGN statement See file test.def at line 2.\n"),
      std::string::npos)
      << capture().warnings;
}

TEST_F(Tokenizer, RingBuffersKeepTenValues) {
  FILE* f = defTest::textFile("a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 b0 ;");
  data = std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
  data->inputFile = f;
  // Keeps the pointers themselves and not copies, since the test is about which buffer each value
  // lies in.
  std::vector<char*> values;
  for (int i = 0; i < 11; ++i) {
    defrValue v{};
    ASSERT_EQ(data->defyylex(&v), T_STRING);
    values.push_back(v.string);
  }
  EXPECT_STREQ(values[1], "a1");
  EXPECT_STREQ(values[9], "a9");
  // From here on values[0] shows the text of the eleventh token. Code that needs a string for
  // longer than the nine strings read after it must copy it.
  EXPECT_EQ(values[10], values[0]);  // the eleventh value reuses the first buffer
  std::fclose(f);
}

TEST_F(Tokenizer, EveryKeywordInLowerCase) {
  std::string text;
  std::string expected;
  for (int row = 0; row < defKeywordCount; ++row) {
    const defKeyword& k = defKeywordTable[row];
    // Their captured text would swallow the keywords that follow in the input, so the expected
    // list could not match.
    if (k.token == K_HISTORY || k.token == K_BEGINEXT) continue;  // these read on past the token
    std::string lower = k.spelling;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    text += lower + " ";
    // The expected name comes from this row, while tokenName() takes the first row with the same
    // code, so spellings that share a token must also share its name.
    expected += std::string(k.tokenName) + " ";
  }
  EXPECT_EQ(tokens(text), expected + "EOF");
}

}  // namespace
