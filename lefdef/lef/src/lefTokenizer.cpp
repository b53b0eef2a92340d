#include "lefTokenizer.hpp"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "lefKeywords.hpp"
#include "lefdefCapture.hpp"
#include "lefMessages.hpp"
#include "lefTokens.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

namespace {

inline char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void countLine() {
  lefrData* d = lefData;
  d->lineNumber += 1;
  if (lefSettings->lineNumberFunction) lefNotifyLine(d->lineNumber);
}

// Token buffers grow by doubling; a token too long for an int size is out of
// memory like a failed allocation, never a wrapped size.
int doubledSize(int size) {
  if (size > INT_MAX / 2) lefOutOfMemory();
  return size * 2;
}

char* growBuffer(char* buffer, int newSize) { return lefGrowBuffer(buffer, static_cast<size_t>(newSize)); }

// Appends one character to a growable token buffer.
inline void putChar(char** buffer, int* size, int& length, char c) {
  if (length + 1 >= *size) {
    *size = doubledSize(*size);
    *buffer = growBuffer(*buffer, *size);
  }
  (*buffer)[length++] = c;
}

void unexpectedEnd() {
  lefError(lefMsgUnexpectedEnd);
  lefData->fatalInputError = 1;
}

// Byte classes of the raw-token scanner.
enum : unsigned char {
  kBlank = 1,
  kNewline = 2,
  kCarriageReturn = 4,
  kInvalid = 8,
  kNumberStart = 16,  // a digit or '.' (a '-' starts a number only with more after it)
  kWordStart = 32,    // a letter, '&' or '_': a keyword may follow
};

// What ends a run of ordinary token bytes: a delimiter, or a byte that needs
// a look of its own.
constexpr unsigned char kRunEnd = kBlank | kNewline | kCarriageReturn | kInvalid;

constexpr auto kByteClass = [] {
  struct Table {
    unsigned char of[256];
  } table{};
  table.of[static_cast<unsigned char>(' ')] = kBlank;
  table.of[static_cast<unsigned char>('\t')] = kBlank;
  table.of[static_cast<unsigned char>('\n')] = kNewline;
  table.of[static_cast<unsigned char>('\r')] = kCarriageReturn;
  // A NUL byte would cut the token short and could read as the end of input,
  // so it counts as invalid like bytes above 127.
  table.of[0] = kInvalid;
  for (int c = 128; c < 256; ++c) table.of[c] = kInvalid;
  for (int c = '0'; c <= '9'; ++c) table.of[c] = kNumberStart;
  table.of[static_cast<unsigned char>('.')] = kNumberStart;
  for (int c = 'a'; c <= 'z'; ++c) table.of[c] = kWordStart;
  for (int c = 'A'; c <= 'Z'; ++c) table.of[c] = kWordStart;
  table.of[static_cast<unsigned char>('&')] = kWordStart;
  table.of[static_cast<unsigned char>('_')] = kWordStart;
  return table;
}();

// Every byte of kRunEnd is at most a blank or at least 128; eight bytes are
// tested at once for such a byte, and only a hit is looked up in the table.
static_assert([] {
  for (int c = 0x21; c < 0x80; ++c)
    if (kByteClass.of[c] & kRunEnd) return false;
  return true;
}());

using lefdefWords::digitBytes;
using lefdefWords::digitsValue;
using lefdefWords::firstMarked;
using lefdefWords::kHigh;
using lefdefWords::kOnes;
using lefdefWords::load8;
using lefdefWords::nonZeroBytes;
using lefdefWords::scanStops;

// The end of the run of ordinary bytes starting at p: the first byte of
// class kRunEnd, or end.
inline unsigned char* runEnd(unsigned char* p, unsigned char* end) {
  while (end - p >= 8) {
    uint64_t marks = scanStops(load8(p));
    if (marks == 0) {
      p += 8;
      continue;
    }
    p += firstMarked(marks);
    if (kByteClass.of[*p] & kRunEnd) return p;
    ++p;  // another control character, ordinary in a token
  }
  while (p < end && !(kByteClass.of[*p] & kRunEnd)) ++p;
  return p;
}

// The length of the run of ordinary bytes at p when it ends within the 16
// bytes there (the usual token), else -1. Two words are tested at once, so
// that the length of the token decides no branch.
inline int shortRun(const unsigned char* p) {
  uint64_t low = scanStops(load8(p));
  uint64_t high = scanStops(load8(p + 8));
  if ((low | high) == 0) return -1;
  // A zero mask counts 64 trailing zeros, which makes 8.
  int at = firstMarked(low);
  at += firstMarked(high) & -static_cast<int>(at == 8);
  return kByteClass.of[p[at]] & kRunEnd ? at : -1;
}

// Makes room for `more` characters after `length` in a growable token buffer.
inline void reserve(char** buffer, int* size, int length, int more) {
  if (length + more + 1 > *size) {
    while (length + more + 1 > *size) *size = doubledSize(*size);
    *buffer = growBuffer(*buffer, *size);
  }
}

// Skips blanks, tabs and (outside newline mode) newlines, counting lines.
// Returns the position of the first other character, left unread, or null
// at the end of input.
[[gnu::always_inline]] inline unsigned char* skipWhiteSpace() {
  lefrData* d = lefData;
  const unsigned char skipped = d->newlineTokens ? kBlank | kCarriageReturn : kBlank | kCarriageReturn | kNewline;
  for (;;) {
    unsigned char* p = d->nextChar;
    if (!p) return nullptr;
    unsigned char* end = d->blockEnd;
    while (p < end) {
      unsigned char cls = kByteClass.of[*p];
      if (!(cls & skipped)) {
        d->nextChar = p;
        return p;
      }
      ++p;
      if (cls & kNewline) {
        d->nextChar = p;
        countLine();
        // The indentation of the next line is passed a word at a time.
        while (end - p >= 8) {
          uint64_t others = nonZeroBytes(load8(p) ^ (kOnes * ' '));
          if (others != 0) {
            p += firstMarked(others);
            break;
          }
          p += 8;
        }
      }
    }
    d->nextChar = p;
    lefReloadBuffer();
  }
}

// A plain token starting at p in the input block, read straight from the
// block up to the next blank, tab, newline or the end of input; the
// delimiter stays unread. The read position lives in a local until the end.
[[gnu::always_inline]] inline int readPlainToken(char** buffer, int* size, unsigned char* p) {
  lefrData* d = lefData;
  bool shift = !d->caseSensitiveNames && lefSettings->shiftCase;
  int length = 0;
  int invalid = 0;
  bool terminated = false;  // the last piece was written with its NUL
  unsigned char* end = d->blockEnd;
  for (;;) {
    int n;
    terminated = false;
    if (!shift && end - p >= 16 && length + 17 <= *size && (n = shortRun(p)) >= 0) {
      // The run goes over as two words with zeros after it, its NUL among
      // them; the buffer had room without growing. Written in one go, the
      // words reach the classifier's reads of them without a stall.
      size_t count = static_cast<size_t>(n);
      unsigned char* out = reinterpret_cast<unsigned char*>(*buffer + length);
      lefdefWords::store8(out, load8(p) & lefdefWords::lowBytes(count));
      lefdefWords::store8(out + 8, load8(p + 8) & lefdefWords::lowBytes(count > 8 ? count - 8 : 0));
      p += n;
      terminated = true;
    } else {
      unsigned char* run = p;
      p = runEnd(p, end);
      n = static_cast<int>(p - run);
      reserve(buffer, size, length, n + 1);
      char* out = *buffer + length;
      if (shift) {
        for (int i = 0; i < n; ++i) out[i] = upperChar(static_cast<char>(run[i]));
      } else {
        std::memcpy(out, run, static_cast<size_t>(n));
      }
    }
    length += n;
    if (p == end) {
      d->nextChar = p;
      lefReloadBuffer();
      p = d->nextChar;
      if (!p) break;
      end = d->blockEnd;
      continue;
    }
    unsigned char cls = kByteClass.of[*p];
    if (cls & (kBlank | kNewline)) break;
    if (cls & kInvalid) {
      invalid = 1;
      (*buffer)[length++] = static_cast<char>(*p);
      terminated = false;
    }
    ++p;  // a carriage return is dropped
  }
  d->nextChar = p;
  if (!terminated) (*buffer)[length] = '\0';
  d->invalidChar = invalid;
  d->tokenLength = length;
  return 1;
}

// A quoted token: the opening quote is kept, the closing one is not.
int readQuotedToken(char** buffer, int* size) {
  lefrData* d = lefData;
  bool escapes = !lefSettings->disablePropStrProcess;
  int length = 0;
  putChar(buffer, size, length, static_cast<char>(lefGetc()));
  int c;
  for (;;) {
    c = lefGetc();
    if (c < 0) break;
    if (c == '\\' && escapes) {
      c = lefGetc();
      if (c < 0 || c == '\n') break;
    } else if (c == '"') {
      break;
    }
    if (c == '\n') countLine();
    if (kByteClass.of[c] & kInvalid) d->invalidChar = 1;
    putChar(buffer, size, length, static_cast<char>(c));
  }
  (*buffer)[length] = '\0';
  d->tokenLength = length;
  if (c != '"') {
    unexpectedEnd();
    return 0;
  }
  c = lefGetc();
  if (c < 0) return 1;
  UNlefGetc(static_cast<char>(c));
  if (c == ' ') return 1;
  d->quoteNotSeparated = 1;
  return 0;
}

// Raw token from the input: 1 a token, 0 text was read but gives no token,
// -1 the input ended before a token began.
[[gnu::always_inline]] inline int readRawToken(char** buffer, int* size) {
  lefrData* d = lefData;
  d->invalidChar = 0;
  if (!d->expansionStack.empty() && lefGetTokenFromStack(buffer, size)) return 1;
  // Expansions are exhausted here, so characters come from the input block.
  unsigned char* p = skipWhiteSpace();
  if (!p) return -1;
  if (*p == '\n') {  // newline mode
    ++d->nextChar;
    countLine();  // a line end of the file, whether it is a token or white space
    (*buffer)[0] = '\n';
    (*buffer)[1] = '\0';
    d->tokenLength = 1;
    if (lefiDebug(11)) std::printf("Newline token\n");
    return 1;
  }
  if (*p == '"') return readQuotedToken(buffer, size);
  return readPlainToken(buffer, size, p);
}

// Reads the current token; the token buffers stay of one size, so the
// current and previous buffers can trade places instead of being copied.
// Forced inline: lefsublex and lefyylex each hold a copy of the classifier.
[[gnu::always_inline]] inline int readCurrentToken() {
  lefrData* d = lefData;
  int before = d->tokenBufferSize;
  int result = readRawToken(&d->currentToken, &d->tokenBufferSize);
  if (d->tokenBufferSize != before) {
    d->previousToken = growBuffer(d->previousToken, d->tokenBufferSize);
    d->upperToken = growBuffer(d->upperToken, d->tokenBufferSize);
  }
  return result;
}

// Upper-cases the current token into upperToken.
void upperCaseToken() {
  lefrData* d = lefData;
  const char* in = d->currentToken;
  char* out = d->upperToken;
  for (int i = 0, n = d->tokenLength; i < n; ++i) out[i] = upperChar(in[i]);
  out[d->tokenLength] = '\0';
}

// Decimal numbers of at most 15 digits convert exactly: the digits as an
// integer divided by a power of ten is the correctly rounded value, the same
// strtod gives. Anything else goes to strtod. The text is a token buffer, so
// its first 16 bytes are readable whatever its length; they are read as two
// words and no digit count decides a branch. Forced inline as readCurrentToken.
[[gnu::always_inline]] inline bool fastNumber(const char* text, int length, double* value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  bool negative = *p == '-';
  int n = length - (negative ? 1 : 0);
  // 17 bytes or more hold too many digits; so do 16 after a sign, which
  // strtod converts to the same value.
  if (n <= 0 || n + (negative ? 1 : 0) > 16) return false;
  // The words at offsets 0 and 8, as the token was written; a sign is
  // shifted out.
  uint64_t low = load8(p);
  uint64_t high = load8(p + 8);
  if (negative) {
    low = (low >> 8) | (high << 56);
    high >>= 8;
  }
  uint64_t keepLow = lefdefWords::lowBytes(static_cast<size_t>(n));
  uint64_t keepHigh = n > 8 ? lefdefWords::lowBytes(static_cast<size_t>(n - 8)) : 0;
  low &= keepLow;
  high &= keepHigh;
  uint64_t pointLow = ~nonZeroBytes(low ^ (kOnes * '.')) & kHigh;
  uint64_t pointHigh = ~nonZeroBytes(high ^ (kOnes * '.')) & kHigh;
  if ((digitBytes(low) | pointLow) != (keepLow & kHigh) || (digitBytes(high) | pointHigh) != (keepHigh & kHigh))
    return false;
  // At most one point: no two marks in a word, not one in each.
  if ((pointLow & (pointLow - 1)) || (pointHigh & (pointHigh - 1)) || (pointLow && pointHigh)) return false;
  int points = (pointLow | pointHigh) ? 1 : 0;
  int count = n - points;
  if (count == 0 || count > 15) return false;
  int fraction = 0;
  if (points) {
    // The digits after the point move down one byte over it.
    int at = pointLow ? firstMarked(pointLow) : 8 + firstMarked(pointHigh);
    fraction = n - at - 1;
    if (at < 8) {
      uint64_t below = lefdefWords::lowBytes(static_cast<size_t>(at));
      low = (low & below) | ((low >> 8) & ~below) | (high << 56);
      high >>= 8;
    } else {
      uint64_t below = lefdefWords::lowBytes(static_cast<size_t>(at - 8));
      high = (high & below) | ((high >> 8) & ~below);
    }
  }
  uint64_t digits;
  if (count <= 8) {
    digits = digitsValue(low, count);
  } else {
    // The first count - 8 digits, then the last eight across both words.
    uint64_t last = (low >> (8 * (count - 8))) | (high << (8 * (16 - count)));
    digits = digitsValue(low & lefdefWords::lowBytes(static_cast<size_t>(count - 8)), count - 8) * 100000000u +
             digitsValue(last, 8);
  }
  double v = static_cast<double>(digits);
  if (fraction > 0) v /= kPowersOfTen[fraction];
  *value = negative ? -v : v;
  return true;
}

// Skips the rest of a comment line with its newline; false when the input
// ends first. Outside expansions the newline is searched in the block.
bool skipCommentLine() {
  lefrData* d = lefData;
  if (!d->expansionStack.empty()) {
    int c;
    while ((c = lefGetc()) >= 0 && c != '\n') {
    }
    return c >= 0;
  }
  while (unsigned char* p = d->nextChar) {
    size_t n = static_cast<size_t>(d->blockEnd - p);
    if (auto* newline = static_cast<unsigned char*>(std::memchr(p, '\n', n))) {
      d->nextChar = newline + 1;
      return true;
    }
    d->nextChar = p + n;
    lefReloadBuffer();
  }
  return false;
}

// Copies the text into the next ring buffer. A text from a token buffer is
// readable for 16 bytes whatever its length, and ring buffers never hold
// fewer than lefTokenBufferInitial bytes, so short ones go over in one move.
char* ringCopy(const char* text, size_t length, bool fromTokenBuffer = false) {
  lefrData* d = lefData;
  int index = d->ringIndex + 1 == lefRingCount ? 0 : d->ringIndex + 1;
  d->ringIndex = index;
  if (static_cast<size_t>(d->ringSizes[index]) < length + 1) {
    d->ringBuffers[index] = static_cast<char*>(lefRealloc(d->ringBuffers[index], length + 1));
    d->ringSizes[index] = static_cast<int>(length + 1);
  }
  char* out = d->ringBuffers[index];
  if (fromTokenBuffer && length < 16) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    unsigned char* to = reinterpret_cast<unsigned char*>(out);
    lefdefWords::store8(to, load8(in));
    lefdefWords::store8(to + 8, load8(in + 8));
  } else {
    std::memcpy(out, text, length);
  }
  out[length] = '\0';
  return out;
}

// Pushes an alias or define text as the innermost expansion; a text already
// being expanded or a stack at its depth limit is not expanded again, and the
// first refusal of the read is reported.
bool pushExpansion(const lefExpansionText& text) {
  lefrData* d = lefData;
  if (!d->expansionStack.mayPush(text.get())) {
    if (!d->expansionErrorReported) {
      d->expansionErrorReported = 1;
      lefError(lefMsgExpansionTooDeep.number, lefFormat(lefMsgExpansionTooDeep.text, d->currentToken).c_str());
    }
    return false;
  }
  d->expansionStack.push(text, text.get());
  return true;
}

// The current token as a name.
int currentNameToken() {
  lefyylval.string = ringCopy(lefData->currentToken, static_cast<size_t>(lefData->tokenLength), true);
  return STRING;
}

void captureHistory() {
  lefCaptureSource source;
  if (lefdefCaptureHistory(source) == lefdefCaptureEnd::EndOfInput) unexpectedEnd();
}

// 0 when the capture ended normally, 1 when END LIBRARY came before ENDEXT.
int captureExtension() {
  lefCaptureSource source;
  switch (lefdefCaptureExtension(source, lefData->capturedText, kLefExtensionRules)) {
    case lefdefCaptureEnd::TagMissing:
      lefError(lefMsgExtTagMissing);
      break;
    case lefdefCaptureEnd::TagEmpty:
      lefError(lefMsgExtTagEmpty);
      break;
    case lefdefCaptureEnd::TagQuoteMissing:
      lefError(lefMsgExtTagNoQuote);
      break;
    case lefdefCaptureEnd::EndingQuoteMissing:
      lefError(lefMsgExtEndingQuote);
      break;
    case lefdefCaptureEnd::EndMarker:
      lefError(lefMsgExtEndextMissing);
      return 1;
    case lefdefCaptureEnd::Done:
    case lefdefCaptureEnd::EndOfInput:
      break;
  }
  return 0;
}

}  // namespace

void lefCountLine() { countLine(); }

void lefNotifyLine(int line) {
  lefrSettings* s = lefSettings;
  if (!s->lineNumberFunction) return;
  // A negative interval acts like its absolute value; 0 never calls.
  long long delta = s->deltaNumberLines < 0 ? -static_cast<long long>(s->deltaNumberLines) : s->deltaNumberLines;
  if (delta == 0) return;
  if (line % delta == 0) s->lineNumberFunction(line);
}

void lefIncCurPos(char** position, char** buffer, int* size) {
  long index = (*position - *buffer) + 1;
  if (index >= *size) {
    *size = doubledSize(*size);
    *buffer = growBuffer(*buffer, *size);
  }
  *position = *buffer + index;
}

int lefGetToken(char** buffer, int* size) { return readRawToken(buffer, size) > 0 ? 1 : 0; }

int lefGetTokenFromStack(char** buffer, int* size) {
  lefrData* d = lefData;
  const char* start;
  size_t length;
  while (d->expansionStack.nextWord(d->newlineTokens != 0, &start, &length)) {
    if (*start == '\n') {
      (*buffer)[0] = '\n';
      (*buffer)[1] = '\0';
      d->tokenLength = 1;
      if (lefiDebug(11)) std::printf("Stack[%d] Newline token\n", d->expansionStack.depth() - 1);
      return 1;
    }
    if (length > 1 && start[length - 1] == '"') --length;
    if (length == 1 && start[0] == '"') continue;  // a lone quote gives no token
    int written = 0;
    for (size_t i = 0; i < length; ++i) putChar(buffer, size, written, start[i]);
    (*buffer)[written] = '\0';
    d->tokenLength = written;
    if (lefiDebug(11))
      std::printf("Stack[%d]: <%s>, dm=%d\n", d->expansionStack.depth() - 1, *buffer, d->nameTokenCount);
    return 1;
  }
  return 0;
}

char* lefRingCopy(const char* text) { return ringCopy(text, std::strlen(text)); }

namespace {

// The body of lefsublex, inlined into lefyylex: one call per token.
[[gnu::always_inline]] inline int classifyToken() {
  lefrData* d = lefData;
  std::swap(d->currentToken, d->previousToken);
  for (;;) {
    int raw = readCurrentToken();
    if (raw < 0) {
      // Nothing was read: the current token stays the last one, as messages show it.
      d->tokenLength = static_cast<int>(std::strlen(d->previousToken));
      std::memcpy(d->currentToken, d->previousToken, static_cast<size_t>(d->tokenLength) + 1);
      return 0;
    }
    if (raw == 0) return 0;
    char first = d->currentToken[0];
    if (first == lefSettings->commentChar) {
      if (!skipCommentLine()) return 0;
      countLine();
      continue;
    }
    if (first == '&') {
      upperCaseToken();
      if (std::strcmp(d->upperToken, "&ALIAS") == 0) {
        lefStoreAlias();
        continue;
      }
      if (std::strncmp(d->upperToken, "&DEFINE", 7) == 0) {
        d->inDefine = 1;
        break;
      }
      auto alias = d->aliases.find(strip_case(d->currentToken));
      if (alias != d->aliases.end()) {
        if (pushExpansion(alias->second)) continue;
        break;
      }
      if (!d->inDefine) {
        auto define = d->stringDefines.find(strip_case(d->currentToken));
        if (define != d->stringDefines.end() && pushExpansion(define->second)) continue;
      }
    }
    break;
  }

  char* token = d->currentToken;
  if (d->invalidChar | d->afterExtension | d->libraryDone) {  // seldom: one test for the three
    if (d->invalidChar) {
      lefError(lefMsgInvalidChars.number, lefFormat(lefMsgInvalidChars.text, token).c_str());
      return 0;
    }
    if (d->afterExtension && std::strcmp(token, "END") == 0) d->afterExtension = 0;
    if (d->libraryDone || d->afterExtension) {
      lefInfo(lefMsgDataAfterEndLibrary);
      return 0;
    }
  }
  char first = token[0];
  unsigned char firstClass = kByteClass.of[static_cast<unsigned char>(first)];
  if (first == '"') {
    lefyylval.string = ringCopy(token + 1, static_cast<size_t>(d->tokenLength - 1), true);
    return QSTRING;
  }
  // Only "0 or more" against "below 0" matters, so the counts stop at -1
  // instead of running down without end over a long file.
  if (d->nameTokenCount >= 0) d->nameTokenCount -= 1;
  if (d->noNumberTokenCount >= 0) d->noNumberTokenCount -= 1;

  if ((firstClass & kNumberStart) || (first == '-' && token[1] != '\0')) {
    if (d->noNumberTokenCount < 0) {
      double value;
      if (fastNumber(token, d->tokenLength, &value)) {
        lefyylval.dval = value;
        return NUMBER;
      }
      char* end = nullptr;
      value = std::strtod(token, &end);
      if (end && *end == '\0') {
        lefyylval.dval = value;
        return NUMBER;
      }
    }
    return currentNameToken();
  }

  if (d->nonDefaultNameCheck && std::strcmp(token, "END") != 0) {
    if (d->nonDefaultName && std::strcmp(token, d->nonDefaultName) == 0) return currentNameToken();
    d->nameTokenCount = -1;
  }

  if (d->nameTokenCount >= 0) {
    if (token[1] == '\0' && (first == '(' || first == ')' || first == '+' || first == ';' || first == '*')) {
      if (first == '+' || first == ';') d->nameTokenCount = 0;
      return first;
    }
    return currentNameToken();
  }

  if (firstClass & kWordStart) {
    d->capturedText.clear();
    if (int keyword = lefSettings->keywords->findPadded(token, static_cast<size_t>(d->tokenLength))) {
      if (keyword == K_HISTORY) {
        captureHistory();
        return K_HISTORY;
      }
      if (keyword == K_BEGINEXT) {
        // END LIBRARY before ENDEXT: code 1 is no token of the grammar, so the
        // extension is refused with a syntax error right after error 1007.
        if (captureExtension()) return 1;
        return K_BEGINEXT;
      }
      return keyword;
    }
    if (first == '&') return lefamper_lookup(token);
    return currentNameToken();
  }

  if (token[1] != '\0') {
    if (std::strcmp(token, ">=") == 0) return COMPARE_GE;
    if (std::strcmp(token, "<=") == 0) return COMPARE_LE;
    if (std::strcmp(token, "<>") == 0) return COMPARE_NE;
    if (first == ';') {
      lefError(lefMsgSemicolonNotSeparated);
      return 0;
    }
    lefError(lefMsgOddPunctuation);
    d->fatalInputError = 1;
    return 0;
  }
  return static_cast<unsigned char>(first);
}

}  // namespace

int lefsublex() { return classifyToken(); }

namespace {

// The token trace of debug flag 13, out of the tokenizer's hot path.
[[gnu::noinline, gnu::cold]] void traceToken(int token) {
  if (token <= 0) {
    std::printf("yylex NIL");
  } else if (token < 256) {
    std::printf("yylex char %c\n", token);
  } else if (token == QSTRING) {
    std::printf("yylex quoted string '%s'\n", lefyylval.string);
  } else if (token == STRING) {
    std::printf("yylex string '%s'\n", lefyylval.string);
  } else if (token == NUMBER) {
    std::printf("yylex number %f\n", lefyylval.dval);
  } else {
    std::printf("yylex keyword %s\n", lefaddr(lef_kywd(token)));
  }
}

}  // namespace

int lefyylex() {
  int token = classifyToken();
  if (lefData->debugFlags[13]) traceToken(token);
  if (token == 0 && !lefData->endLibraryOk) {
    if (!lefData->quoteNotSeparated) {
      lefError(lefMsgIncompleteFile);
      lefData->fatalInputError = 1;
    }
    return -1;
  }
  return token;
}

}  // namespace LefDefParser
