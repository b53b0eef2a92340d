// Splits DEF text into the grammar's tokens: separators, comments, &ALIAS, HISTORY and
// BEGINEXT capture, numbers, names, keywords and the grammar-controlled name modes.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "defrData.hpp"
#include "lefdefCapture.hpp"
#include "lefdefNumber.hpp"
#include "lefdefPolicy.hpp"

namespace LefDefParser {

namespace {

constexpr int endOfInput = -1;

// Byte classes of the tokenizer, one table for all decisions on single bytes. The two
// "stop" classes end a run of ordinary bytes that the scanners take in one go; every byte
// they stop at needs a look of its own.
enum : uint8_t {
  classSeparator = 1,  // blank, tab, newline: the only token separators
  classDigit = 2,
  classLetter = 4,        // letters, '&' and '_' start a keyword or a name
  classSkipped = 8,       // blank, tab, carriage return: dropped between tokens
  classNameStop = 16,     // unquoted token: separators, carriage return, NUL (a block's end mark), 128-255
  classQuoteStop = 32,    // quoted string: '"', '\\', carriage return, NUL, 128-255
  classNumberStart = 64,  // digits and '.'
  classRareStart = 128,   // '&' and '"', which the classification looks at before all else
};

constexpr std::array<uint8_t, 256> makeByteClasses() {
  std::array<uint8_t, 256> t{};
  t[' '] = t['\t'] = classSeparator | classSkipped | classNameStop;
  t['\n'] = classSeparator | classNameStop;
  t['\r'] = classSkipped | classNameStop | classQuoteStop;
  t[0] = classNameStop | classQuoteStop;
  t['"'] = classQuoteStop | classRareStart;
  t['\\'] = classQuoteStop;
  for (int c = 128; c < 256; ++c) t[c] = classNameStop | classQuoteStop;
  for (int c = '0'; c <= '9'; ++c) t[c] = classDigit | classNumberStart;
  t['.'] = classNumberStart;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = classLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = classLetter;
  t['&'] = classLetter | classRareStart;
  t['_'] = classLetter;
  return t;
}
constexpr std::array<uint8_t, 256> byteClass = makeByteClasses();

inline unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }
inline bool isDigit(unsigned char c) { return byteClass[c] & classDigit; }
inline char upperAscii(unsigned char c) { return static_cast<char>(defUpperAscii[c]); }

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
  if (n - i <= 19) {  // 19 digits cannot overflow 64 bits: no check per digit
    for (; i < n; ++i) {
      unsigned d = static_cast<unsigned char>(s[i]) - '0';
      if (d > 9) return false;
      magnitude = magnitude * 10 + d;
    }
  } else {
    for (; i < n; ++i) {
      unsigned d = static_cast<unsigned char>(s[i]) - '0';
      if (d > 9) return false;
      if (magnitude > (ULLONG_MAX - d) / 10)
        saturated = true;
      else
        magnitude = magnitude * 10 + d;
    }
  }
  long long v;
  if (negative)
    v = (saturated || magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1)
            ? LLONG_MIN
            : static_cast<long long>(0 - magnitude);
  else
    v = (saturated || magnitude > static_cast<unsigned long long>(LLONG_MAX)) ? LLONG_MAX
                                                                              : static_cast<long long>(magnitude);
  *value = static_cast<double>(v);
  return true;
}

// Up to 8 digits after an optional '-', all at once; false for anything else, which the
// general parsers then read. The text must have 9 readable bytes.
bool parseShortInteger(const char* s, size_t n, double* value) {
  using lefdefWords::kHigh;
  using lefdefWords::kOnes;
  const bool negative = s[0] == '-';
  const size_t digits = n - negative;
  if (digits == 0 || digits > 8) return false;
  uint64_t mask = lefdefWords::lowBytes(digits);
  uint64_t d = lefdefWords::load8(s + negative) - kOnes * '0';
  // A byte outside 0-9 gets its high bit here; borrows only run past a bad byte.
  if (((d | (d + kOnes * 0x76)) & kHigh & mask) != 0) return false;
  d = lefdefWords::eightDigitsValue((d & mask) << (8 * (8 - digits)));  // leading zero digits
  long long v = static_cast<long long>(d);
  *value = static_cast<double>(negative ? -v : v);  // "-0" is 0, not -0
  return true;
}

// Real number in decimal notation: [-] digits [. digits] | [-] . digits, then an optional
// exponent. Hex, "inf" and "nan", which strtod would take, are names.
bool parseReal(const char* s, size_t n, double* value) {
  size_t i = 0;
  if (i < n && s[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  auto r = std::from_chars(s, s + n, *value);
  if (r.ec != std::errc() || r.ptr != s + n) *value = std::strtod(s, nullptr);
  return true;
}

bool isOrientation(int code) {
  switch (code) {
    case K_N:
    case K_W:
    case K_S:
    case K_E:
    case K_FN:
    case K_FW:
    case K_FS:
    case K_FE:
      return true;
    default:
      return false;
  }
}

// The word in upper or lower case; the length is compared first, as most names differ in it.
template <size_t N>
bool isWord(const char* token, size_t length, const char (&upper)[N], const char (&lower)[N]) {
  return length == N - 1 && (std::memcmp(token, upper, N - 1) == 0 || std::memcmp(token, lower, N - 1) == 0);
}

}  // namespace

void defrData::reload_buffer() {
  size_t wanted = firstRead ? 4 : inputBufferSize;
  firstRead = false;
  bool damaged = false;
  size_t got = lefdefReadBlock(inputFile, settings->readFunction, inputBuffer, wanted, &damaged);
  if (damaged) inputDamaged = true;
  // The first request of a read asks for 4 bytes; fewer mean an empty input.
  if (got == 0 || (wanted == 4 && got < 4)) {
    nextByte = nullptr;
    if (inputDamaged) {
      // A broken stream fails the read and is all that is said about its input.
      error(defMsg::InputReadError);
      inputDamaged = false;
      lexicalFailure = true;
    }
    return;
  }
  nextByte = inputBuffer;
  bufferLimit = inputBuffer + got;
  // A NUL after the block stops the scanners' runs, so they test for the end only there.
  inputBuffer[got] = '\0';
}

inline int defrData::GETC() {
  for (;;) {
    if (!nextByte) return endOfInput;
    if (nextByte >= bufferLimit) {
      reload_buffer();
      continue;
    }
    unsigned char c = static_cast<unsigned char>(*nextByte++);
    if (c != '\r') return c;
  }
}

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

const char* defrData::lines2str(long long lines) {
  std::snprintf(lineText, sizeof lineText, "%lld", lines);
  return lineText;
}

char* defrData::ringCopy(const char* text, size_t length) {
  ringIndex = ringIndex == ringSlots - 1 ? 0 : ringIndex + 1;
  std::vector<char>& slot = ring[ringIndex];
  if (slot.size() < length + 1) slot.resize(length + 1);
  std::memcpy(slot.data(), text, length);
  slot[length] = '\0';
  return slot.data();
}

// A ring copy of a text that has paddedSize readable bytes: short texts move as four words.
inline char* defrData::ringCopyPadded(const char* text, size_t length) {
  int next = ringIndex == ringSlots - 1 ? 0 : ringIndex + 1;
  if (length >= paddedSize || ring[next].size() < paddedSize) return ringCopy(text, length);
  ringIndex = next;
  char* out = ring[next].data();
  for (size_t k = 0; k < paddedSize; k += 8) std::memcpy(out + k, text + k, 8);
  out[length] = '\0';
  return out;
}

int defrData::defGetKeyword(const char* text, int* code) const {
  int found = settings->keywords->find(text, std::strlen(text));
  if (!found) return 0;
  *code = found;
  return 1;
}

int defrData::defGetAlias(const std::string& name, std::string& text) const {
  auto it = aliases.find(name);
  if (it == aliases.end()) return 0;
  text = *it->second;
  return 1;
}

void defrData::uc_array(const char* source, char* destination) {
  while (*source) *destination++ = upperAscii(static_cast<unsigned char>(*source++));
  *destination = '\0';
}

int defrData::DefGetTokenFromStack() {
  const char* start;
  size_t length;
  if (!aliasStack.nextWord(false, &start, &length)) return 0;
  // A closing quote is dropped; a lone quote stays so that it reads as an empty string.
  if (length > 1 && start[length - 1] == '"') --length;
  if (tokenText.size() < length + 1) tokenText.resize(std::max(tokenText.size() * 2, length + 1));
  std::memcpy(tokenText.data(), start, length);
  tokenText[length] = '\0';
  tokenLength = length;
  return 1;
}

inline void defrData::countLine() {
  ++nlines;
  print_lines(nlines);
}

// Steps over blanks, tabs, carriage returns and newlines (counting lines); the first byte
// of the next token, or null at the end of input.
inline char* defrData::skipSeparators() {
  char* p = nextByte;
  if (!p) return nullptr;
  for (;;) {
    unsigned char b = byteAt(p);
    if (byteClass[b] & classSkipped) {
      ++p;
    } else if (b == '\n') {
      ++p;
      countLine();
    } else if (b == 0 && p >= bufferLimit) {
      nextByte = p;
      reload_buffer();
      p = nextByte;
      if (!p) return nullptr;
    } else {
      nextByte = p;
      return p;
    }
  }
}

// The token text doubles until it has room for the given length.
char* defrData::growToken(size_t needed) {
  size_t capacity = std::max<size_t>(tokenText.size(), 1);
  while (needed >= capacity) capacity *= 2;
  tokenText.resize(capacity);
  return tokenText.data();
}

// An unquoted token from its first byte up to the next separator, which stays unread.
// Eight bytes are tested at a time for a byte of 32 or less or 128 or more: the
// separators, carriage returns, NULs and bytes 128-255 among a few harmless control
// bytes. Whole words go to the token text: the input buffer has slack after the end mark, the
// token text keeps room for a word, and bytes copied past a stop are overwritten later.
[[gnu::always_inline]] inline int defrData::readUnquoted(char* p) {
  const bool fold = !namesCaseSensitive;
  char* out = tokenText.data();
  // Kept in a register: the stores through out could otherwise alias the vector.
  size_t capacity = tokenText.size();
  size_t length = 0;
  for (;;) {
    if (length + sizeof(uint64_t) >= capacity) {
      out = growToken(length + sizeof(uint64_t));
      capacity = tokenText.size();
    }
    uint64_t w = lefdefWords::load8(p);
    uint64_t stops = lefdefWords::scanStops(w);
    lefdefWords::store8(out + length, fold ? lefdefWords::upper(w) : w);
    if (!stops) {
      p += sizeof w;
      length += sizeof w;
      continue;
    }
    size_t plain = static_cast<size_t>(std::countr_zero(stops)) / 8;
    p += plain;
    length += plain;
    unsigned char b = byteAt(p);
    if (byteClass[b] & classSeparator) break;
    if (b == 0 && p >= bufferLimit) {
      nextByte = p;
      reload_buffer();
      p = nextByte;
      if (!p) break;
      continue;
    }
    ++p;
    if (b == '\r') continue;
    // A NUL inside the block and the other control bytes are ordinary; 128-255 are kept
    // and marked. The room for a word checked above covers this byte.
    if (b >= 128) badCharacter = true;
    out[length++] = static_cast<char>(b);
  }
  nextByte = p;
  out[length] = '\0';
  tokenLength = length;
  return 1;
}

// The body of a quoted string, after its opening quote; 0 when the input ends inside it.
int defrData::readQuoted(char* p) {
  const bool escapes = !settings->propStrProcessOff;
  size_t length = 0;
  auto append = [&](const char* bytes, size_t n) {
    if (length + n >= tokenText.size()) growToken(length + n);
    std::memcpy(tokenText.data() + length, bytes, n);
    length += n;
  };
  auto finish = [&](int result) {
    tokenText[length] = '\0';
    tokenLength = length;
    return result;
  };
  append("\"", 1);
  for (;;) {
    char* start = p;
    while (!(byteClass[byteAt(p)] & classQuoteStop)) ++p;
    if (p != start) append(start, static_cast<size_t>(p - start));
    unsigned char b = byteAt(p);
    if (b == '"') {
      nextByte = p + 1;
      return finish(1);
    }
    if (b == 0 && p >= bufferLimit) {
      nextByte = p;
      reload_buffer();
      p = nextByte;
      if (!p) return finish(0);
      continue;
    }
    ++p;
    if (b == '\r') continue;
    if (b == '\\' && escapes) {
      nextByte = p;
      int c = GETC();
      p = nextByte;
      if (c == '\n' || c == endOfInput) return finish(0);
      b = static_cast<unsigned char>(c);
    }
    if (b >= 128) badCharacter = true;
    char byte = static_cast<char>(b);
    append(&byte, 1);
  }
}

// At the end of input there is no token: the text stays that of the last token, as
// messages at the end expect.
int defrData::noToken() {
  if (tokenText.size() < prevTokenText.size()) tokenText.resize(prevTokenText.size());
  std::memcpy(tokenText.data(), prevTokenText.data(), prevTokenLength + 1);
  tokenLength = prevTokenLength;
  return 0;
}

[[gnu::always_inline]] inline int defrData::readToken() {
  badCharacter = false;
  if (!aliasStack.empty() && DefGetTokenFromStack()) return 1;
  char* p = skipSeparators();
  if (!p) return noToken();
  if (*p == '"') return readQuoted(p + 1);
  return readUnquoted(p);
}

int defrData::DefGetToken() { return readToken(); }

namespace {

// The captures' view of the input: bytes without expansions, counted lines,
// the statement text.
struct defCaptureSource {
  defrData& d;
  int get() { return d.GETC(); }
  void newline() { d.countLine(); }
  void put(int c) { d.statementText.push_back(static_cast<char>(c)); }
};

}  // namespace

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
  defCaptureSource source{*this};
  if (std::optional<std::string> text = lefdefReadAliasText(source)) {
    aliases[name] = std::make_shared<const std::string>(std::move(*text));
  } else {
    error(defMsg::AliasEndOfFile);
  }
}

// The rest of a comment line, newline included; false when the input ends first. Only the
// byte at the magic text's last position matters, so the rest is a search for the newline.
bool defrData::skipComment() {
  size_t magicLen = magicComment.size();
  for (size_t pos = 0; pos < magicLen; ++pos) {
    int c = GETC();
    if (c == endOfInput) return false;
    if (pos == magicLen - 1 && c == static_cast<unsigned char>(magicComment[magicLen - 1]) &&
        settings->magicCommentFoundFunction)
      settings->magicCommentFoundFunction();
    if (c == '\n') {
      countLine();
      return true;
    }
  }
  for (;;) {
    if (!nextByte) return false;
    if (nextByte >= bufferLimit) {
      reload_buffer();
      continue;
    }
    auto* newline = static_cast<char*>(std::memchr(nextByte, '\n', static_cast<size_t>(bufferLimit - nextByte)));
    if (!newline) {
      nextByte = bufferLimit;
      continue;
    }
    nextByte = newline + 1;
    countLine();
    return true;
  }
}

static_assert(defrData::paddedSize >= lefdefKeywordIndex::kPadding);

// A token that starts with '&': an alias definition is read, a defined alias
// expands; true when the token is used up so. Apart from sublex, whose
// ordinary tokens never come here.
[[gnu::noinline]] bool defrData::ampersandWord(const char* tok, size_t len) {
  char* kw = keywordBuffer();
  uc_array(tok, kw);
  if (std::strcmp(kw, "&ALIAS") == 0) {
    StoreAlias();
    return true;
  }
  auto it = aliases.find(std::string(tok, len));
  if (it == aliases.end()) return false;
  if (!aliasStack.mayPush(&it->first)) {
    // Refused with the rest of the expansions being read: they would repeat it.
    error(defMsg::AliasTooDeep, {it->first});
    aliasStack.clear();
    return true;
  }
  aliasStack.push(it->second, &it->first);
  return true;
}

// The upper-case copy of the token goes here; only the rare paths make one.
char* defrData::keywordBuffer() {
  if (keywordText.size() < tokenText.size()) keywordText.resize(tokenText.size());
  return keywordText.data();
}

// The body of sublex, inlined into the grammar's entry point: one call per token.
[[gnu::always_inline]] inline int defrData::classifyToken(defrValue* value) {
  // The previous token is kept for messages; swapping avoids a copy per token.
  std::swap(tokenText, prevTokenText);
  std::swap(tokenLength, prevTokenLength);

  for (;;) {
    if (!readToken()) return 0;
    const char* tok = tokenText.data();
    size_t len = tokenLength;
    unsigned char first = static_cast<unsigned char>(tok[0]);
    // Slack after the token (the raw reader writes whole words) lets the number parser,
    // the keyword table and the ring copy read words.
    const bool padded = tokenText.size() >= paddedSize;

    // Comments, '&' words, quoted strings and the two failure states are rare: one test
    // passes ordinary tokens by.
    if (first == static_cast<unsigned char>(settings->commentChar) || (byteClass[first] & classRareStart) ||
        badCharacter || endDesign) {
      if (first == static_cast<unsigned char>(settings->commentChar) && len > 0) {
        if (!skipComment()) return 0;
        continue;
      }

      if (first == '&' && ampersandWord(tok, len)) continue;

      if (badCharacter) {
        error(defMsg::InvalidCharacters, {tok});
        lexicalFailure = true;
        return 0;
      }
      if (endDesign) {
        info(defMsg::DataAfterEnd);
        return 0;
      }
      if (first == '"') {
        value->string = ringCopy(tok + 1, len - 1);
        return QSTRING;
      }
    }

    nameModeCount -= nameModeCount >= 0;
    noNumberCount -= noNumberCount >= 0;
    bool nameMode = nameModeCount >= 0;

    bool numberLike = (byteClass[first] & classNumberStart) || (first == '-' && len > 1);
    if (numberLike) {
      if (noNumberCount >= 0) {
        value->string = padded ? ringCopyPadded(tok, len) : ringCopy(tok, len);
        return T_STRING;
      }
      double number = 0;
      if (realNumberMode) {
        if (parseReal(tok, len, &number)) {
          value->dval = number;
          return NUMBER;
        }
      } else if ((padded && parseShortInteger(tok, len, &number)) || parseInteger(tok, len, &number) ||
                 parseReal(tok, len, &number)) {
        // Integer-form tokens beyond the int range get the range message like reals.
        if (number < intLowBound || number > intHighBound) {
          std::string text = defFormat(defMsgText(defMsg::NumberLimit), {session->fileName, lines2str(nlines)});
          defiError(1, 0, text.c_str());
          countError();
        }
        value->dval = number;
        return NUMBER;
      }
      value->string = padded ? ringCopyPadded(tok, len) : ringCopy(tok, len);
      return T_STRING;
    }

    if (nameMode) {
      if (len == 1 && (first == '(' || first == ')' || first == '+' || first == ';' || first == '*')) {
        if (first == ';' || first == '+') nameModeCount = noNumberCount = 0;
        return first;
      }
      if (byInNameMode && isWord(tok, len, "BY", "by")) return K_BY;
      if (doInNameMode && isWord(tok, len, "DO", "do")) return K_DO;
      if (newInNameMode && isWord(tok, len, "NEW", "new")) return K_NEW;
      if (nonDefaultInNameMode && isWord(tok, len, "NONDEFAULTRULE", "nondefaultrule")) return K_NONDEFAULTRULE;
      if (mustJoinInNameMode && isWord(tok, len, "MUSTJOIN", "mustjoin")) return K_MUSTJOIN;
      if (stepInNameMode && isWord(tok, len, "STEP", "step")) return K_STEP;
      if (fixedInNameMode && isWord(tok, len, "FIXED", "fixed")) return K_FIXED;
      if (coverInNameMode && isWord(tok, len, "COVER", "cover")) return K_COVER;
      if (routedInNameMode && isWord(tok, len, "ROUTED", "routed")) return K_ROUTED;
      if (virtualInNameMode && isWord(tok, len, "VIRTUAL", "virtual")) return K_VIRTUAL;
      if (rectInNameMode && isWord(tok, len, "RECT", "rect")) return K_RECT;
      // One flag switches both words: where a path item allows VIRTUAL it allows MASK.
      if (virtualInNameMode && isWord(tok, len, "MASK", "mask")) return K_MASK;
      if (orientInNameMode && len <= 2) {
        char* kw = keywordBuffer();
        uc_array(tok, kw);
        int code = settings->keywords->find(kw, len);
        // FE only as written: "fe" stays a name, the other
        // orientations are found in any case.
        if (isOrientation(code) && (code != K_FE || std::strcmp(tok, "FE") == 0)) return code;
      }
      value->string = padded ? ringCopyPadded(tok, len) : ringCopy(tok, len);
      return T_STRING;
    }

    if (byteClass[first] & classLetter) {
      statementText.clear();
      // Folds case itself: no upper-case copy.
      int code = padded ? settings->keywords->findPadded(tok, len) : settings->keywords->find(tok, len);
      if (code == K_HISTORY) {
        captureHistory();
        return code;
      }
      if (code == K_BEGINEXT) {
        captureExtension();
        return code;
      }
      if (code) return code;
      value->string = padded ? ringCopyPadded(tok, len) : ringCopy(tok, len);
      return T_STRING;
    }

    if (len >= 2) {
      if (std::strcmp(tok, ">=") == 0) return K_GE;
      if (std::strcmp(tok, "<=") == 0) return K_LE;
      if (std::strcmp(tok, "<>") == 0) return K_NE;
      error(defMsg::OddPunctuation);
      lexicalFailure = true;
    }
    return first;
  }
}

void defrData::captureHistory() {
  defCaptureSource source{*this};
  if (lefdefCaptureHistory(source) == lefdefCaptureEnd::EndOfInput) error(defMsg::UnexpectedEnd);
}

void defrData::captureExtension() {
  defCaptureSource source{*this};
  switch (lefdefCaptureExtension(source, statementText, kDefExtensionRules)) {
    case lefdefCaptureEnd::EndOfInput:
      error(defMsg::UnexpectedEnd);
      break;
    case lefdefCaptureEnd::TagMissing:
      error(defMsg::BeginExtTagMissing);
      break;
    case lefdefCaptureEnd::TagEmpty:
      error(defMsg::BeginExtTagEmpty);
      break;
    case lefdefCaptureEnd::TagQuoteMissing:
      error(defMsg::BeginExtQuoteMissing);
      break;
    case lefdefCaptureEnd::EndingQuoteMissing:
      error(defMsg::BeginExtEndQuoteMissing);
      break;
    case lefdefCaptureEnd::EndMarker:
      error(defMsg::EndExtMissing);
      // Kept on purpose: the line count steps back by one when the body
      // runs into END DESIGN, so later messages name the line before it.
      --nlines;
      break;
    case lefdefCaptureEnd::Done:
      break;
  }
}

int defrData::sublex(defrValue* value) { return classifyToken(value); }

[[gnu::always_inline]] inline int defrData::lexToken(defrValue* value) {
  int token = classifyToken(value);
  if (token == 0 && !endDesign) [[unlikely]] {
    error(defMsg::IncompleteFile);
    lexicalFailure = true;
    return -1;
  }
  return token;
}

int defrData::defyylex(defrValue* value) { return lexToken(value); }

// The grammar's entry point: the whole tokenizer inlined, as it runs once per token.
int defyylex(defrValue* value, defrData* data) { return data->lexToken(value); }

}  // namespace LefDefParser
