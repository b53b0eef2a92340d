// Splits DEF text into the grammar's tokens: separators, comments, &ALIAS, HISTORY and
// BEGINEXT capture, numbers, names, keywords and the grammar-controlled name modes.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "defrData.hpp"
#include "lefdefNumber.h"

namespace LefDefParser {

namespace {

// Turns the bytes of a DEF input into token codes for the parser. Each call of defyylex runs
// sublex, which takes a raw word from DefGetToken, handles comments and aliases itself, and
// classifies the rest as string, number, name, keyword or punctuation. DefGetToken serves pending
// alias text first, then the input buffer that reload_buffer refills. The name-mode counters and
// flags, realNumberMode and endDesign are state shared with the parser, and they decide how the
// same word is read.
constexpr int endOfInput = -1;

// Byte classes of the tokenizer, one table for all decisions on single bytes.
enum : uint8_t {
  classSeparator = 1,  // blank, tab, newline: the only token separators
  classDigit = 2,
  classLetter = 4,     // letters, '&' and '_' start a keyword or a name
  classLower = 8,
};

// Carriage return has class 0, because GETC and the direct scan in DefGetToken drop it.
// Punctuation does not split words either: "1000;" is one token, so a ';' has to stand apart.
constexpr std::array<uint8_t, 256> makeByteClasses() {
  std::array<uint8_t, 256> t{};
  t[' '] = t['\t'] = t['\n'] = classSeparator;
  for (int c = '0'; c <= '9'; ++c) t[c] = classDigit;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = classLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = classLetter | classLower;
  t['&'] = t['_'] = classLetter;
  return t;
}
constexpr std::array<uint8_t, 256> byteClass = makeByteClasses();

// The test for c >= 0 keeps endOfInput, which is -1, from indexing in front of the table.
inline bool isSeparator(int c) { return c >= 0 && (byteClass[c] & classSeparator); }
inline char upperAscii(unsigned char c) {
  return (byteClass[c] & classLower) ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
}

// Decimal integer: optional '-' and at least one digit; saturates at the 64-bit limits.
bool parseInteger(const char* s, size_t n, double* value) {
  size_t i = 0;
  bool negative = false;
  if (i < n && s[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == n) return false;
  unsigned long long magnitude = 0;
  bool saturated = false;
  for (; i < n; ++i) {
    unsigned d = static_cast<unsigned char>(s[i]) - '0';
    if (d > 9) return false;
    // This is the overflow condition solved for magnitude, so the multiplication below cannot
    // wrap. After saturation the loop still runs on, since a later non-digit must make the whole
    // token fail.
    if (magnitude > (ULLONG_MAX - d) / 10) saturated = true;
    else magnitude = magnitude * 10 + d;
  }
  long long v;
  // The negative range reaches one further: 9223372036854775808 becomes LLONG_MIN with a minus
  // sign and saturates to LLONG_MAX without one.
  if (negative)
    v = (saturated || magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1) ? LLONG_MIN
                                                                                  : static_cast<long long>(0 - magnitude);
  else
    v = (saturated || magnitude > static_cast<unsigned long long>(LLONG_MAX)) ? LLONG_MAX
                                                                              : static_cast<long long>(magnitude);
  *value = static_cast<double>(v);
  return true;
}

// Real number in decimal notation: [-] digits [. digits] | [-] . digits, then an optional
// exponent. Hex, "inf" and "nan", which strtod would take, are names.
bool parseReal(const char* s, size_t n, double* value) {
  size_t i = 0;
  if (i < n && s[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && (byteClass[static_cast<unsigned char>(s[i])] & classDigit)) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && (byteClass[static_cast<unsigned char>(s[i])] & classDigit)) ++i, ++digits;
  }
  // Digits before and after the point are counted together, so "5." and ".5" pass while "." and
  // "-" fail here.
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && (byteClass[static_cast<unsigned char>(s[i])] & classDigit)) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  // from_chars leaves the value untouched when the number is out of range, as for 1e400, and
  // strtod then supplies the limit value. strtod takes no length and relies on the NUL behind the
  // token.
  auto r = std::from_chars(s, s + n, *value);
  if (r.ec != std::errc() || r.ptr != s + n) *value = std::strtod(s, nullptr);
  return true;
}

// Accepts the two pure spellings but not a mixed one such as "By". Words that DefGetToken has
// folded to upper case match however they were written.
bool isWord(const char* token, const char* upper, const char* lower) {
  return std::strcmp(token, upper) == 0 || std::strcmp(token, lower) == 0;
}

}  // namespace

// Sets nextByte to the first and bufferEnd to the last valid byte, so the buffer is used up once
// nextByte > bufferEnd. A null nextByte marks the end of input; GETC then returns endOfInput
// without asking the source again. After the first request a short read is not an end.
void defrData::reload_buffer() {
  size_t wanted = firstRead ? 4 : inputBufferSize;
  firstRead = false;
  long long got = 0;
  if (settings->readFunction) {
    got = static_cast<long long>(settings->readFunction(inputFile, inputBuffer, wanted));
  } else if (inputFile) {
    got = static_cast<long long>(std::fread(inputBuffer, 1, wanted, inputFile));
  }
  // The first request of a read asks for 4 bytes; fewer mean an empty input.
  bool exhausted = got <= 0 || static_cast<size_t>(got) > wanted || (wanted == 4 && got < 4);
  // A count above the requested size, or one that turns negative as a signed number, would put
  // bufferEnd outside the buffer, so it ends the input just as 0 does.
  if (exhausted) {
    nextByte = nullptr;
    return;
  }
  nextByte = inputBuffer;
  bufferEnd = inputBuffer + got - 1;
}

inline int defrData::GETC() {
  for (;;) {
    if (!nextByte) return endOfInput;
    if (nextByte > bufferEnd) {
      reload_buffer();
      continue;
    }
    unsigned char c = static_cast<unsigned char>(*nextByte++);
    if (c != '\r') return c;
  }
}

// Stepping back needs a byte already taken from the present buffer. Right after a refill nextByte
// stands at the start, and the attempt is reported instead of writing in front of the buffer.
void defrData::UNGETC(int c) {
  // End of input is never pushed back, so a last line without a newline ends cleanly.
  if (c == endOfInput || !nextByte) return;
  if (nextByte <= inputBuffer) {
    error(defMsg::UngetcViolation);
    return;
  }
  *--nextByte = static_cast<char>(c);
}

void defrData::print_lines(long long lines) {
  int step = settings->lineReportStep;
  if (step <= 0) return;  // a step of 0 or less means no reports
  if (lines % step != 0) return;
  if (settings->lineNumberFunction)
    settings->lineNumberFunction(lines > INT_MAX ? INT_MAX : static_cast<int>(lines));
  else if (settings->longLineNumberFunction)
    settings->longLineNumberFunction(lines);
}

// The text lives in lineText and the next call overwrites it, so a caller that needs two numbers
// at once must copy the first.
const char* defrData::lines2str(long long lines) {
  std::snprintf(lineText, sizeof lineText, "%lld", lines);
  return lineText;
}

// Gives token text a life beyond the next token, which reuses tokenText. A result stays intact
// through the next ringSlots - 1 copies; the one after that takes its slot again.
char* defrData::ringCopy(const char* text, size_t length) {
  ringIndex = ringIndex == ringSlots - 1 ? 0 : ringIndex + 1;
  std::vector<char>& slot = ring[ringIndex];
  if (slot.size() < length + 1) slot.resize(length + 1);
  std::memcpy(slot.data(), text, length);
  slot[length] = '\0';
  return slot.data();
}

int defrData::defGetKeyword(const char* text, int* code) const {
  int found = settings->keywords.find(text, std::strlen(text));
  if (!found) return 0;
  *code = found;
  return 1;
}

int defrData::defGetAlias(const std::string& name, std::string& text) const {
  auto it = aliases.find(name);
  if (it == aliases.end()) return 0;
  text = it->second;
  return 1;
}

void defrData::uc_array(const char* source, char* destination) {
  while (*source) *destination++ = upperAscii(static_cast<unsigned char>(*source++));
  *destination = '\0';
}

// Takes the next word from the innermost alias text. A frame is popped only when a call finds
// nothing more in it, so it is still on the stack while its last word is handled. That lets sublex
// notice an alias whose text ends in its own name.
int defrData::DefGetTokenFromStack() {
  while (!aliasStack.empty()) {
    AliasFrame& frame = aliasStack.back();
    const std::string& s = frame.text;
    size_t pos = frame.pos;
    while (pos < s.size() && isSeparator(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos >= s.size()) {
      aliasStack.pop_back();
      continue;
    }
    size_t start = pos;
    while (pos < s.size() && !isSeparator(static_cast<unsigned char>(s[pos]))) ++pos;
    frame.pos = pos;
    size_t length = pos - start;
    // A closing quote is dropped; a lone quote stays so that it reads as an empty string.
    if (length > 1 && s[pos - 1] == '"') --length;
    if (tokenText.size() < length + 1) tokenText.resize(std::max(tokenText.size() * 2, length + 1));
    std::memcpy(tokenText.data(), s.data() + start, length);
    tokenText[length] = '\0';
    tokenLength = length;
    return 1;
  }
  return 0;
}

// Leaves the raw word in tokenText and returns 1, or returns 0 when there is no complete one. A
// quoted string keeps its opening quote and loses the closing one, so sublex can tell it from a
// name: "a b" in quotes arrives as a quote followed by a b.
int defrData::DefGetToken() {
  badCharacter = false;
  if (!aliasStack.empty() && DefGetTokenFromStack()) return 1;

  int c;
  for (;;) {
    c = GETC();
    if (c == endOfInput) {
      // No token: the text stays that of the last token, as messages at the end expect.
      if (tokenText.size() < prevTokenText.size()) tokenText.resize(prevTokenText.size());
      std::memcpy(tokenText.data(), prevTokenText.data(), prevTokenLength + 1);
      tokenLength = prevTokenLength;
      return 0;
    }
    // The newline behind a word stays unread until the next call, so while an unquoted word is
    // being handled nlines is still the line it stands on.
    if (c == '\n') {
      ++nlines;
      print_lines(nlines);
      continue;
    }
    if (c != ' ' && c != '\t') break;
  }

  size_t length = 0;
  size_t capacity = tokenText.size();
  char* out = tokenText.data();
  auto put = [&](int byte) {
    // One byte stays reserved for the NUL. Resizing can move the buffer, so capacity and out are
    // reloaded here, and the direct scan below sees the new values through the reference capture.
    if (length + 1 >= capacity) {  // the token buffer doubles; no length limit
      tokenText.resize(capacity * 2);
      capacity = tokenText.size();
      out = tokenText.data();
    }
    // Folded bytes arrive as (possibly negative) chars: test the byte, not the int.
    if (static_cast<unsigned char>(byte) >= 128) badCharacter = true;
    out[length++] = static_cast<char>(byte);
  };

  if (c == '"') {
    put('"');
    bool escapes = !settings->propStrProcessOff;
    for (;;) {
      c = GETC();
      if (c == endOfInput) break;
      if (c == '"') {
        out[length] = '\0';
        tokenLength = length;
        return 1;
      }
      // The backslash is dropped and the byte after it stored as it is, so an escaped quote
      // becomes part of the string. With propStrProcessOff set, the backslash is ordinary text and
      // the quote behind it closes the string.
      if (c == '\\' && escapes) {
        c = GETC();
        if (c == '\n' || c == endOfInput) break;
      }
      put(c);
    }
    out[length] = '\0';
    tokenLength = length;
    return 0;
  }

  // Unquoted token: scan the buffer directly; the separator stays unread.
  bool fold = !namesCaseSensitive;
  put(fold ? upperAscii(static_cast<unsigned char>(c)) : c);
  for (;;) {
    if (!nextByte) break;
    if (nextByte > bufferEnd) {
      reload_buffer();
      continue;
    }
    char* p = nextByte;
    char* end = bufferEnd;
    while (p <= end) {
      unsigned char b = static_cast<unsigned char>(*p);
      if (byteClass[b] & classSeparator) break;
      ++p;
      if (b == '\r') continue;
      if (length + 1 >= capacity) {
        nextByte = p;
        put(fold ? upperAscii(b) : b);
        continue;
      }
      if (b >= 128) badCharacter = true;
      out[length++] = fold ? upperAscii(b) : static_cast<char>(b);
    }
    nextByte = p;
    if (p <= end) break;  // stopped at a separator
  }
  out[length] = '\0';
  tokenLength = length;
  return 1;
}

// The alias text starts right behind the "=" and keeps its newlines, which later act as separators
// in DefGetTokenFromStack. Anything after &ENDALIAS on the same line is dropped, and a second
// definition of a name replaces the first.
void defrData::StoreAlias() {
  if (!DefGetToken()) {
    error(defMsg::AliasEndOfFile);
    return;
  }
  std::string name(tokenText.data(), tokenLength);
  if (!DefGetToken() || std::strcmp(tokenText.data(), "=") != 0) {
    error(defMsg::AliasExpectingEquals);
    return;
  }
  std::string text;
  std::string line;
  std::string upper;
  for (;;) {
    line.clear();
    int c = 0;
    for (;;) {
      c = GETC();
      if (c == endOfInput) break;
      line.push_back(static_cast<char>(c));
      if (c == '\n') {
        ++nlines;
        print_lines(nlines);
        break;
      }
    }
    // Whole lines are scanned, so "&ENDALIAS" is found wherever it stands.
    upper.resize(line.size());
    for (size_t i = 0; i < line.size(); ++i) upper[i] = upperAscii(static_cast<unsigned char>(line[i]));
    size_t end = upper.find("&ENDALIAS");
    if (end != std::string::npos) {
      text.append(line, 0, end);
      break;
    }
    // Tested after the search, so an &ENDALIAS on a last line without a newline still closes the
    // alias.
    if (c == endOfInput) {
      error(defMsg::AliasEndOfFile);
      return;
    }
    text += line;
  }
  aliases[name] = text;
}

int defrData::sublex(defrValue* value) {
  // The previous token is kept for messages; swapping avoids a copy per token.
  std::swap(tokenText, prevTokenText);
  std::swap(tokenLength, prevTokenLength);

  for (;;) {
    if (!DefGetToken()) return 0;
    // DefGetToken may have enlarged tokenText, and uc_array writes the whole word and its NUL
    // without a bounds check, so keywordText has to keep up on each pass.
    if (keywordText.size() < tokenText.size()) keywordText.resize(tokenText.size());
    const char* tok = tokenText.data();
    size_t len = tokenLength;
    unsigned char first = static_cast<unsigned char>(tok[0]);

    // Only the first byte of a word can open a comment: with '#' as comment character, "a#b" is a
    // name. As the separator is still unread, a lone '#' at the end of a line finds its newline at
    // once and does not swallow the next line.
    if (first == static_cast<unsigned char>(settings->commentChar) && len > 0) {
      const char* magic = magicComment.c_str();
      size_t magicLen = magicComment.size();
      size_t pos = 0;
      for (;;) {
        int c = GETC();
        if (c == endOfInput) return 0;
        if (magicLen > 0 && pos == magicLen - 1 && c == static_cast<unsigned char>(magic[magicLen - 1]) &&
            settings->magicCommentFoundFunction)
          settings->magicCommentFoundFunction();
        ++pos;
        if (c == '\n') {
          ++nlines;
          print_lines(nlines);
          break;
        }
      }
      continue;
    }

    if (first == '&') {
      char* kw = keywordText.data();
      uc_array(tok, kw);
      if (std::strcmp(kw, "&ALIAS") == 0) {
        StoreAlias();
        continue;
      }
      auto it = aliases.find(std::string(tok, len));
      if (it != aliases.end()) {
        // Expansion stops when the stack is full or the alias is already being expanded. The error
        // then drops all pending alias text, and reading goes on in the input.
        bool nested = static_cast<int>(aliasStack.size()) >= aliasStackLimit;
        for (const AliasFrame& f : aliasStack)
          if (f.name == &it->first) nested = true;
        if (nested) {
          error(defMsg::AliasTooDeep, {it->first});
          aliasStack.clear();
          continue;
        }
        aliasStack.push_back(AliasFrame{it->second, 0, &it->first});
        continue;
      }
    }

    // Comes after the comment branch, so bytes from 128 up are accepted in comments and stop the
    // read elsewhere.
    if (badCharacter) {
      error(defMsg::InvalidCharacters, {tok});
      lexicalFailure = true;
      return 0;
    }
    // Trailing comments were skipped above and do not get here; another word after the end of the
    // design does, and is reported once before the 0 ends the token stream.
    if (endDesign) {
      info(defMsg::DataAfterEnd);
      return 0;
    }
    if (first == '"') {
      value->string = ringCopy(tok + 1, len - 1);
      return defTokQString;
    }

    // A count of n covers the next n tokens: 2 drops to 1 and then 0, both still name mode, and
    // the third token takes it to -1. Quoted strings, comments and aliases have left the loop body
    // before this point and use up nothing.
    if (nameModeCount >= 0) --nameModeCount;
    if (noNumberCount >= 0) --noNumberCount;
    bool nameMode = nameModeCount >= 0;

    bool numberLike = (byteClass[first] & classDigit) || first == '.' || (first == '-' && len > 1);
    if (numberLike) {
      if (noNumberCount >= 0) {
        value->string = ringCopy(tok, len);
        return defTokString;
      }
      double number = 0;
      // In this mode no range applies. Otherwise a number outside the bounds is reported and
      // counted as an error, but still handed on as a number.
      if (realNumberMode) {
        if (parseReal(tok, len, &number)) {
          value->dval = number;
          return defTokNumber;
        }
      } else if (parseInteger(tok, len, &number) || parseReal(tok, len, &number)) {
        // Integer-form tokens beyond the int range get the range message like reals.
        if (number < intLowBound || number > intHighBound) {
          std::string text = defFormat(defMsgText(defMsg::NumberLimit), {session->fileName, lines2str(nlines)});
          defiError(1, 0, text.c_str());
          ++errors;
        }
        value->dval = number;
        return defTokNumber;
      }
      value->string = ringCopy(tok, len);
      return defTokString;
    }

    if (nameMode) {
      if (len == 1 && (first == '(' || first == ')' || first == '+' || first == ';' || first == '*')) {
        // The next token lowers the 0 to -1, so name mode ends right behind this one.
        if (first == ';' || first == '+') nameModeCount = noNumberCount = 0;
        return first;
      }
      if (byInNameMode && isWord(tok, "BY", "by")) return defTok_K_BY;
      if (doInNameMode && isWord(tok, "DO", "do")) return defTok_K_DO;
      if (newInNameMode && isWord(tok, "NEW", "new")) return defTok_K_NEW;
      if (nonDefaultInNameMode && isWord(tok, "NONDEFAULTRULE", "nondefaultrule")) return defTok_K_NONDEFAULTRULE;
      if (mustJoinInNameMode && isWord(tok, "MUSTJOIN", "mustjoin")) return defTok_K_MUSTJOIN;
      if (stepInNameMode && isWord(tok, "STEP", "step")) return defTok_K_STEP;
      if (fixedInNameMode && isWord(tok, "FIXED", "fixed")) return defTok_K_FIXED;
      if (coverInNameMode && isWord(tok, "COVER", "cover")) return defTok_K_COVER;
      if (routedInNameMode && isWord(tok, "ROUTED", "routed")) return defTok_K_ROUTED;
      if (virtualInNameMode && isWord(tok, "VIRTUAL", "virtual")) return defTok_K_VIRTUAL;
      if (rectInNameMode && isWord(tok, "RECT", "rect")) return defTok_K_RECT;
      if (virtualInNameMode && isWord(tok, "MASK", "mask")) return defTok_K_MASK;
      if (orientInNameMode && len <= 2) {
        char* kw = keywordText.data();
        uc_array(tok, kw);
        int code = settings->keywords.find(kw, len);
        // The test relies on the numeric order of the token codes: a short keyword whose code
        // falls between these two is taken as an orientation. FE counts only in upper case, so
        // "fe" stays a name.
        if (code >= defTok_K_N && code <= defTok_K_FW && (code != defTok_K_FE || std::strcmp(tok, "FE") == 0))
          return code;
      }
      value->string = ringCopy(tok, len);
      return defTokString;
    }

    if (byteClass[first] & classLetter) {
      statementText.clear();
      int code = settings->keywords.find(tok, len);  // folds case itself: no upper-case copy
      if (code == defTok_K_HISTORY) {
        captureHistory();
        return code;
      }
      if (code == defTok_K_BEGINEXT) {
        captureExtension();
        return code;
      }
      if (code) return code;
      value->string = ringCopy(tok, len);
      return defTokString;
    }

    // Other single characters serve as their own token code. A longer word such as ");" is an
    // error here, though its first character is still returned.
    if (len >= 2) {
      if (std::strcmp(tok, ">=") == 0) return defTokGE;
      if (std::strcmp(tok, "<=") == 0) return defTokLE;
      if (std::strcmp(tok, "<>") == 0) return defTokNE;
      error(defMsg::OddPunctuation);
      lexicalFailure = true;
    }
    return first;
  }
}

// Collects the text up to a ';' that follows a separator, so the one in "a;b" is kept as text. The
// closing ';' is consumed but not stored, and the parser gets no token for it.
void defrData::captureHistory() {
  int previous = ' ';
  for (;;) {
    int c = GETC();
    if (c == endOfInput) {
      error(defMsg::UnexpectedEnd);
      return;
    }
    if (c == '\n') {
      ++nlines;
      print_lines(nlines);
    }
    if (c == ';' && (previous == ' ' || previous == '\t' || previous == '\n')) return;
    statementText.push_back(static_cast<char>(c));
    previous = c;
  }
}

namespace {
bool endsWith(const std::string& s, const char* tail) {
  // The size test must come first: with a shorter s the subtraction would wrap and compare would
  // throw.
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}
}  // namespace

// Works in two steps: a non-empty quoted tag that must end on the line of BEGINEXT, then free text
// up to ENDEXT, which is stored too. On an error it returns with what was gathered so far, and
// sublex still delivers the BEGINEXT token.
void defrData::captureExtension() {
  bool tagOpen = false;
  size_t tagLength = 0;
  for (;;) {
    int c = GETC();
    if (c == endOfInput) {
      error(defMsg::UnexpectedEnd);
      return;
    }
    if (c == '\n') {
      error(defMsg::BeginExtTagMissing);
      return;
    }
    if (!tagOpen) {
      if (c == ' ' || c == '\t') {
        statementText.push_back(static_cast<char>(c));
        continue;
      }
      if (c != '"') {
        error(defMsg::BeginExtQuoteMissing);
        return;
      }
      statementText.push_back('"');
      tagOpen = true;
      continue;
    }
    statementText.push_back(static_cast<char>(c));
    if (c == '"') {
      if (tagLength == 0) {
        error(defMsg::BeginExtTagEmpty);
        return;
      }
      break;
    }
    ++tagLength;
  }
  bool inQuote = false;
  for (;;) {
    int c = GETC();
    if (c == endOfInput) {
      error(defMsg::UnexpectedEnd);
      return;
    }
    if (c == '\n') {
      ++nlines;
      print_lines(nlines);
    }
    if (c == '"') inQuote = !inQuote;
    statementText.push_back(static_cast<char>(c));
    if (endsWith(statementText, "ENDEXT")) {
      if (inQuote) error(defMsg::BeginExtEndQuoteMissing);
      return;
    }
    if (endsWith(statementText, "END DESIGN")) {
      error(defMsg::EndExtMissing);
      --nlines;
      return;
    }
  }
}

// sublex answers 0 for the end of input and for words it had to give up on. Only after the design
// has ended is that a proper end; before it, -1 tells the caller that the read failed.
int defrData::defyylex(defrValue* value) {
  int token = sublex(value);
  if (token == 0 && !endDesign) {
    error(defMsg::IncompleteFile);
    lexicalFailure = true;
    return -1;
  }
  return token;
}

int defyylex(defrValue* value, defrData* data) { return data->defyylex(value); }

}  // namespace LefDefParser
