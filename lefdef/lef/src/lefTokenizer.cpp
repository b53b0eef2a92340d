#include "lefTokenizer.hpp"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "lefKeywords.hpp"
#include "lefMessages.hpp"
#include "lefTokens.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

namespace {

inline char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool isTokenEnd(int c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c < 0); }

inline void countLine() {
  lefData->lineNumber += 1;
  lefNotifyLine(lefData->lineNumber);
}

[[noreturn]] void outOfMemory() {
  std::fputs(lefMsgOutOfMemory.text, stderr);
  std::exit(1);
}

// Token buffers grow by doubling; a token too long for an int size is out of
// memory like a failed allocation, never a wrapped size.
int doubledSize(int size) {
  if (size > INT_MAX / 2) outOfMemory();
  return size * 2;
}

char* growBuffer(char* buffer, int newSize) {
  char* grown = static_cast<char*>(std::realloc(buffer, static_cast<size_t>(newSize)));
  if (!grown) outOfMemory();
  return grown;
}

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
enum : unsigned char { kTokenEnd = 1, kCarriageReturn = 2, kInvalid = 4, kLower = 8 };

constexpr auto kByteClass = [] {
  struct Table {
    unsigned char of[256];
  } table{};
  table.of[static_cast<unsigned char>(' ')] = kTokenEnd;
  table.of[static_cast<unsigned char>('\t')] = kTokenEnd;
  table.of[static_cast<unsigned char>('\n')] = kTokenEnd;
  table.of[static_cast<unsigned char>('\r')] = kCarriageReturn;
  // A NUL byte would cut the token short and could read as the end of input,
  // so it counts as invalid like bytes above 127.
  table.of[0] = kInvalid;
  for (int c = 128; c < 256; ++c) table.of[c] = kInvalid;
  for (int c = 'a'; c <= 'z'; ++c) table.of[c] = kLower;
  return table;
}();

// Makes room for `more` characters after `length` in a growable token buffer.
inline void reserve(char** buffer, int* size, int length, int more) {
  if (length + more + 1 > *size) {
    while (length + more + 1 > *size) *size = doubledSize(*size);
    *buffer = growBuffer(*buffer, *size);
  }
}

// Skips blanks, tabs and (outside newline mode) newlines, counting lines.
// Returns the first other character without consuming it, -1 at the end.
int skipWhiteSpace() {
  lefrData* d = lefData;
  for (;;) {
    if (!d->nextChar) return -1;
    unsigned char* p = d->nextChar;
    unsigned char* end = d->blockEnd;
    while (p < end) {
      unsigned char c = *p;
      if (c == ' ' || c == '\t' || c == '\r') {
        ++p;
      } else if (c == '\n' && !d->newlineTokens) {
        ++p;
        d->nextChar = p;
        countLine();
      } else {
        d->nextChar = p;
        return c;
      }
    }
    d->nextChar = p;
    lefReloadBuffer();
  }
}

// A plain token, read straight from the input block up to the next blank,
// tab, newline or the end of input; the delimiter stays unread.
int readPlainToken(char** buffer, int* size) {
  lefrData* d = lefData;
  bool shift = !d->caseSensitiveNames && lefSettings->shiftCase;
  int length = 0;
  int invalid = 0;
  while (d->nextChar) {
    unsigned char* p = d->nextChar;
    unsigned char* end = d->blockEnd;
    unsigned char* run = p;
    while (p < end && !(kByteClass.of[*p] & (kTokenEnd | kCarriageReturn | kInvalid))) ++p;
    int n = static_cast<int>(p - run);
    reserve(buffer, size, length, n + 1);
    char* out = *buffer + length;
    if (shift) {
      for (int i = 0; i < n; ++i) out[i] = upperChar(static_cast<char>(run[i]));
    } else {
      std::memcpy(out, run, static_cast<size_t>(n));
    }
    length += n;
    if (p == end) {
      d->nextChar = p;
      lefReloadBuffer();
      continue;
    }
    unsigned char cls = kByteClass.of[*p];
    if (cls & kTokenEnd) {
      d->nextChar = p;
      break;
    }
    if (cls & kInvalid) {
      invalid = 1;
      (*buffer)[length++] = static_cast<char>(*p);
    }
    d->nextChar = p + 1;  // a carriage return is dropped
  }
  (*buffer)[length] = '\0';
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
int readRawToken(char** buffer, int* size) {
  lefrData* d = lefData;
  d->invalidChar = 0;
  if (d->expansionDepth >= 0 && lefGetTokenFromStack(buffer, size)) return 1;
  // Expansions are exhausted here, so characters come from the input block.
  int c = skipWhiteSpace();
  if (c < 0) return -1;
  if (c == '\n') {  // newline mode
    ++d->nextChar;
    countLine();  // a line end of the file, whether it is a token or white space
    (*buffer)[0] = '\n';
    (*buffer)[1] = '\0';
    d->tokenLength = 1;
    if (lefiDebug(11)) std::printf("Newline token\n");
    return 1;
  }
  if (c == '"') return readQuotedToken(buffer, size);
  return readPlainToken(buffer, size);
}

// Reads the current token; the token buffers stay of one size, so the
// current and previous buffers can trade places instead of being copied.
int readCurrentToken() {
  lefrData* d = lefData;
  int before = d->tokenBufferSize;
  int result = readRawToken(&d->currentToken, &d->tokenBufferSize);
  if (d->tokenBufferSize != before) {
    d->previousToken = growBuffer(d->previousToken, d->tokenBufferSize);
    d->upperToken = growBuffer(d->upperToken, d->tokenBufferSize);
  }
  return result;
}

// Upper-cases the current token into upperToken; returns the keyword hash of
// the upper-case text.
uint32_t upperCaseToken() {
  lefrData* d = lefData;
  const char* in = d->currentToken;
  char* out = d->upperToken;
  uint32_t hash = lefKeywordIndex::kHashSeed;
  for (int i = 0, n = d->tokenLength; i < n; ++i) {
    char c = upperChar(in[i]);
    out[i] = c;
    hash = lefKeywordIndex::hashStep(hash, static_cast<unsigned char>(c));
  }
  out[d->tokenLength] = '\0';
  return hash;
}

// Decimal numbers of at most 15 digits convert exactly: the digits as an
// integer divided by a power of ten is the correctly rounded value, the same
// strtod gives. Anything else goes to strtod.
bool fastNumber(const char* text, int length, double* value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text;
  const char* end = text + length;
  bool negative = *p == '-';
  if (negative) ++p;
  uint64_t digits = 0;
  int count = 0;
  int fraction = -1;
  for (; p < end; ++p) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  double v = static_cast<double>(digits);
  if (fraction > 0) v /= kPowersOfTen[fraction];
  *value = negative ? -v : v;
  return true;
}

char* ringCopy(const char* text, size_t length) {
  lefrData* d = lefData;
  d->ringIndex = (d->ringIndex + 1) % lefRingCount;
  int index = d->ringIndex;
  if (static_cast<size_t>(d->ringSizes[index]) < length + 1) {
    d->ringBuffers[index] = static_cast<char*>(lefRealloc(d->ringBuffers[index], length + 1));
    d->ringSizes[index] = static_cast<int>(length + 1);
  }
  std::memcpy(d->ringBuffers[index], text, length);
  d->ringBuffers[index][length] = '\0';
  return d->ringBuffers[index];
}

// Pushes an alias or define text as the innermost expansion; a text already
// being expanded or a stack at its depth limit is not expanded again.
bool pushExpansion(const lefExpansionText& text) {
  lefrData* d = lefData;
  bool nested = false;
  for (int i = 0; i <= d->expansionDepth; ++i) nested |= d->expansionStack[i].text == text;
  if (nested || d->expansionDepth + 1 >= lefMaxExpansionDepth) {
    if (!d->expansionErrorReported) {
      d->expansionErrorReported = 1;
      lefError(lefMsgExpansionTooDeep.number, lefFormat(lefMsgExpansionTooDeep.text, d->currentToken).c_str());
    }
    return false;
  }
  d->expansionDepth += 1;
  d->expansionStack[d->expansionDepth] = lefExpansion{text, 0};
  return true;
}

int nameToken(const char* text) {
  lefyylval.string = lefRingCopy(text);
  return STRING;
}

// The current token as a name.
int currentNameToken() {
  lefyylval.string = ringCopy(lefData->currentToken, static_cast<size_t>(lefData->tokenLength));
  return STRING;
}

void appendCaptured(int c) { lefData->capturedText.push_back(static_cast<char>(c)); }

bool capturedEndsWith(const char* suffix) {
  const std::vector<char>& t = lefData->capturedText;
  size_t n = std::strlen(suffix);
  return t.size() >= n && std::memcmp(t.data() + t.size() - n, suffix, n) == 0;
}

void captureHistory() {
  int previous = ' ';
  for (;;) {
    int c = lefGetc();
    if (c < 0) {
      unexpectedEnd();
      break;
    }
    if (c == ';' && (previous == ' ' || previous == '\t' || previous == '\n')) break;
    if (c == '\n') countLine();
    appendCaptured(c);
    previous = c;
  }
  appendCaptured('\0');
}

// 0 when the capture ended normally, 1 when END LIBRARY came before ENDEXT.
int captureExtension() {
  bool haveTag = false;
  bool inTag = false;
  int tagChars = 0;
  for (;;) {
    int c = lefGetc();
    if (c < 0) break;
    appendCaptured(c);
    if (c == '\n') {
      countLine();
      lefError(lefMsgExtTagMissing);
      break;
    }
    if (c == ' ') continue;
    if (c == '"') {
      if (!inTag) {
        inTag = true;
        continue;
      }
      if (tagChars > 0) {
        haveTag = true;
      } else {
        lefError(lefMsgExtTagEmpty);
      }
      break;
    }
    if (!inTag) {
      lefError(lefMsgExtTagNoQuote);
      break;
    }
    ++tagChars;
  }
  if (haveTag) {
    bool inQuote = false;
    for (;;) {
      int c = lefGetc();
      if (c < 0) break;
      appendCaptured(c);
      if (c == '\n') countLine();
      if (c == '"') inQuote = !inQuote;
      if (capturedEndsWith("ENDEXT")) {
        if (inQuote) lefError(lefMsgExtEndingQuote);
        break;
      }
      if (capturedEndsWith("END LIBRARY")) {
        lefError(lefMsgExtEndextMissing);
        appendCaptured('\0');
        return 1;
      }
    }
  }
  appendCaptured('\0');
  return 0;
}

}  // namespace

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
  while (d->expansionDepth >= 0) {
    lefExpansion& e = d->expansionStack[d->expansionDepth];
    const std::string& text = *e.text;
    size_t pos = e.position;
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || (text[pos] == '\n' && !d->newlineTokens)))
      ++pos;
    if (pos >= text.size()) {
      e.text.reset();
      --d->expansionDepth;
      continue;
    }
    if (text[pos] == '\n') {
      e.position = pos + 1;
      (*buffer)[0] = '\n';
      (*buffer)[1] = '\0';
      d->tokenLength = 1;
      if (lefiDebug(11)) std::printf("Stack[%d] Newline token\n", d->expansionDepth);
      return 1;
    }
    size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\n') ++pos;
    e.position = pos;
    size_t length = pos - start;
    if (length > 1 && text[pos - 1] == '"') --length;
    if (length == 1 && text[start] == '"') continue;  // a lone quote gives no token
    int written = 0;
    for (size_t i = 0; i < length; ++i) putChar(buffer, size, written, text[start + i]);
    (*buffer)[written] = '\0';
    d->tokenLength = written;
    if (lefiDebug(11))
      std::printf("Stack[%d]: <%s>, dm=%d\n", d->expansionDepth, *buffer, d->nameTokenCount);
    return 1;
  }
  return 0;
}

char* lefRingCopy(const char* text) { return ringCopy(text, std::strlen(text)); }

std::string strip_case(const char* name) {
  std::string folded(name);
  if (!lefData->caseSensitiveNames) {
    for (char& c : folded) c = upperChar(c);
  }
  return folded;
}

void lefuc_array(char* source, char* target) {
  while ((*target++ = upperChar(*source++))) {
  }
}

void lefStoreAlias() {
  lefrData* d = lefData;
  int nameSize = 10240;
  int equalSize = 10240;
  char* name = static_cast<char*>(std::malloc(static_cast<size_t>(nameSize)));
  char* equal = static_cast<char*>(std::malloc(static_cast<size_t>(equalSize)));
  if (!name || !equal) outOfMemory();
  name[0] = equal[0] = '\0';
  lefGetToken(&name, &nameSize);
  lefGetToken(&equal, &equalSize);
  if (std::strcmp(equal, "=") != 0) lefError(lefMsgAliasNoEqual);

  std::string text;
  std::string line;
  bool found = false;
  for (;;) {
    line.clear();
    int c = 0;
    while ((c = lefGetc()) >= 0) {
      line.push_back(static_cast<char>(c));
      if (c == '\n') break;
    }
    if (c == '\n') countLine();
    std::string upper(line);
    for (char& ch : upper) ch = upperChar(ch);
    size_t end = upper.find("&ENDALIAS");
    if (end != std::string::npos) {
      text.append(line, 0, end);
      found = true;
      break;
    }
    text += line;
    if (c < 0) break;
  }
  if (found) {
    d->aliases[strip_case(name)] = std::make_shared<const std::string>(std::move(text));
  } else {
    lefError(lefMsgAliasEndOfFile);
  }
  std::free(name);
  std::free(equal);
}

void lefAddStringDefine(const char* name, const char* value) {
  lefrData* d = lefData;
  std::string stored = d->unquotedDefine ? std::string(value) : std::string("\"") + value;
  d->stringDefines[strip_case(name)] = std::make_shared<const std::string>(std::move(stored));
  d->unquotedDefine = 0;
  d->inDefine = 0;
}

void lefAddNumDefine(const char* name, double value) {
  lefData->numberDefines[strip_case(name)] = value;
  lefData->inDefine = 0;
}

void lefAddBooleanDefine(const char* name, int value) {
  lefData->booleanDefines[strip_case(name)] = value;
  lefData->inDefine = 0;
}

int lefGetStringDefine(const char* name, const char** value) {
  auto it = lefData->stringDefines.find(strip_case(name));
  if (it == lefData->stringDefines.end()) return 0;
  *value = it->second->c_str();
  return 1;
}

int lefGetIntDefine(const char* name, int* value) {
  auto it = lefData->booleanDefines.find(strip_case(name));
  if (it == lefData->booleanDefines.end()) return 0;
  *value = it->second;
  return 1;
}

int lefGetDoubleDefine(const char* name, double* value) {
  auto it = lefData->numberDefines.find(strip_case(name));
  if (it == lefData->numberDefines.end()) return 0;
  *value = it->second;
  return 1;
}

int lefGetAlias(const char* name, const char** value) {
  auto it = lefData->aliases.find(strip_case(name));
  if (it == lefData->aliases.end()) return 0;
  *value = it->second->c_str();
  return 1;
}

int lefamper_lookup(char* token) {
  double number;
  if (lefGetDoubleDefine(token, &number)) {
    lefyylval.dval = number;
    return NUMBER;
  }
  int boolean;
  // A boolean define reads as the keyword of its value.
  if (lefGetIntDefine(token, &boolean)) return boolean ? K_TRUE : K_FALSE;
  const char* value;
  if (lefGetStringDefine(token, &value)) {
    int keyword;
    if (lefGetKeyword(value, &keyword)) return keyword;
    if (value[0] == '"') {
      lefyylval.string = lefRingCopy(value + 1);
      return QSTRING;
    }
    return nameToken(value);
  }
  return nameToken(token);
}

void lefSetNonDefault(const char* name) {
  lefrData* d = lefData;
  lefFree(d->nonDefaultName);
  size_t length = std::strlen(name);
  d->nonDefaultName = static_cast<char*>(lefMalloc(length + 1));
  std::memcpy(d->nonDefaultName, name, length + 1);
}

void lefUnsetNonDefault() {
  lefrData* d = lefData;
  d->nonDefaultNameCheck = 0;
  lefFree(d->nonDefaultName);
  d->nonDefaultName = nullptr;
}

char* qStrCopy(char* text) {
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(lefMalloc(length + 3));
  copy[0] = '"';
  std::memcpy(copy + 1, text, length);
  copy[length + 1] = '"';
  copy[length + 2] = '\0';
  return copy;
}

const char* lefaddr(const char* text) { return text; }

int lefsublex() {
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
      int c;
      while ((c = lefGetc()) >= 0 && c != '\n') {
      }
      if (c < 0) return 0;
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
  if (d->invalidChar) {
    lefError(lefMsgInvalidChars.number, lefFormat(lefMsgInvalidChars.text, token).c_str());
    return 0;
  }
  if (d->afterExtension && std::strcmp(token, "END") == 0) d->afterExtension = 0;
  if (d->libraryDone || d->afterExtension) {
    lefInfo(lefMsgDataAfterEndLibrary);
    return 0;
  }
  char first = token[0];
  if (first == '"') {
    lefyylval.string = ringCopy(token + 1, static_cast<size_t>(d->tokenLength - 1));
    return QSTRING;
  }
  // Only "0 or more" against "below 0" matters, so the counts stop at -1
  // instead of running down without end over a long file.
  if (d->nameTokenCount >= 0) d->nameTokenCount -= 1;
  if (d->noNumberTokenCount >= 0) d->noNumberTokenCount -= 1;

  if ((first >= '0' && first <= '9') || first == '.' || (first == '-' && token[1] != '\0')) {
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

  if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '&' || first == '_') {
    uint32_t hash = upperCaseToken();
    d->capturedText.clear();
    int keyword;
    if (lefSettings->keywords->find(d->upperToken, static_cast<size_t>(d->tokenLength), hash, &keyword)) {
      if (keyword == K_HISTORY) {
        captureHistory();
        return K_HISTORY;
      }
      if (keyword == K_BEGINEXT) {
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

int lefyylex() {
  int token = lefsublex();
  if (lefData->debugFlags[13]) {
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
