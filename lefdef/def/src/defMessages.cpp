// Numbered messages of the DEF reader: layouts, channels, limits and the error limit.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "defrData.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {
struct defMessageRow {
  int number;
  const char* text;
};
constexpr defMessageRow defMessageTable[] = {
#define DEF_MESSAGE(id, number, text) {number, text},
#include "defMessages.inc"
#undef DEF_MESSAGE
};

// A relative name, so the log lands in the current directory; that is why the failure text names
// that directory.
constexpr const char* warningLogName = "defRWarning.log";

// Starts with 4096 bytes and doubles on ERANGE for at most eight tries, the last with 524288
// bytes. Another error, or running out of tries, gives the placeholder text.
std::string currentDirectory() {
  std::vector<char> buffer(4096);
  for (int i = 0; i < 8; ++i) {
    if (getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 2);
  }
  return "(unknown directory)";
}

// Appends one number in the given printf form; "%f" of a huge value can exceed any fixed
// buffer, so the text is never cut.
template <class Number>
void appendNumber(std::string& out, const std::string& format, Number value) {
  char small[64];
  // snprintf returns the full length even when it had to cut the text, so n tells whether the
  // small buffer was enough.
  int n = std::snprintf(small, sizeof small, format.c_str(), value);
  if (n < 0) return;
  // n leaves out the closing null: 63 characters still fit, 64 take the longer way below.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  size_t at = out.size();
  // One byte more than the text, for the null that snprintf writes; the last resize takes it off
  // again.
  out.resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, format.c_str(), value);
  out.resize(at + static_cast<size_t>(n));
}

// Judges the first byte only. An empty token counts as unprintable, and the cast keeps bytes above
// 127 from reaching isgraph as negative values.
bool printableToken(const char* token) { return std::isgraph(static_cast<unsigned char>(token[0])) != 0; }

// At least two characters must stand before the semicolon: "10;" passes, while ";" and "a;" do
// not.
bool endsWithSemicolon(const char* token) {
  size_t n = std::strlen(token);
  return n >= 3 && token[n - 1] == ';';
}
}  // namespace

// The enum and the table are expanded from the same list, so an id's value is also the index of
// its row.
int defMsgNumber(defMsg id) { return defMessageTable[static_cast<int>(id)].number; }
const char* defMsgText(defMsg id) { return defMessageTable[static_cast<int>(id)].text; }

// Copies plain text and converts each placeholder with the next value. For "%5ld" and 42, the kept
// form "%5l" loses its 'l', gains "lld" and prints 42 in five columns.
std::string defFormat(const char* templ, std::initializer_list<defFormatArg> args) {
  std::string out;
  const defFormatArg* arg = args.begin();
  for (const char* p = templ; *p; ++p) {
    if (*p != '%') {
      out.push_back(*p);
      continue;
    }
    if (p[1] == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    const char* start = p++;
    while (*p && std::strchr("-+ #0123456789.l", *p)) ++p;
    // A template that ends inside a placeholder stops here, and the unfinished placeholder is not
    // copied.
    if (!*p) break;
    char conversion = *p;
    // With the values used up, the placeholder is dropped but the text after it is still copied.
    if (arg == args.end()) continue;
    const defFormatArg& a = *arg++;
    std::string format(start, p - start);  // flags and width of our own table, without 'l'
    format.erase(std::remove(format.begin(), format.end(), 'l'), format.end());
    if (conversion == 's') {
      // Text is appended whole; a width or flag in the placeholder has no effect on it.
      if (a.kind == defFormatArg::Text) out += a.text;
    } else if (conversion == 'd') {
      long long v = a.kind == defFormatArg::Real ? saturatingInt(a.real) : a.integer;
      format += "lld";
      appendNumber(out, format, v);
    } else if (conversion == 'g' || conversion == 'f') {
      double v = a.kind == defFormatArg::Int ? static_cast<double>(a.integer) : a.real;
      format.push_back(conversion);
      appendNumber(out, format, v);
    }
  }
  return out;
}

void defrData::error(defMsg id, std::initializer_list<defFormatArg> args) {
  std::string text = defFormat(defMsgText(id), args);
  defError(defMsgNumber(id), text.c_str());
}

void defrData::warning(defMsg id, std::initializer_list<defFormatArg> args) {
  std::string text = defFormat(defMsgText(id), args);
  defWarning(defMsgNumber(id), text.c_str());
}

void defrData::info(defMsg id, std::initializer_list<defFormatArg> args) {
  std::string text = defFormat(defMsgText(id), args);
  defInfo(defMsgNumber(id), text.c_str());
}

// Applies the limits, picks a layout and sends the message. After a lexical failure it returns at
// once, so later errors are neither shown nor counted.
void defrData::defError(int number, const char* text) {
  if (lexicalFailure) return;
  bool dropped = false;
  if (settings->totalMsgLimit > 0 && messageCount >= settings->totalMsgLimit) {
    dropped = true;
  } else if (number >= defrMsgFirst && number <= defrMsgLast) {
    // Numbers outside the limit tables (late syntax errors) are never limited.
    int index = number - defrMsgFirst;
    int limit = settings->msgLimits[index];
    // A limit of 0 means no limit. With a limit of 2, two messages raise the count to 2 and the
    // third is dropped.
    if (limit > 0) {
      if (msgCounts[index] >= limit)
        dropped = true;
      else
        ++msgCounts[index];
    }
  }
  if (dropped) {
    countError();  // a suppressed error still fails the read
    return;
  }
  const char* token = printableToken(tokenText.data()) ? tokenText.data() : "<unprintable>";
  const char* previous = printableToken(prevTokenText.data()) ? prevTokenText.data() : "<unprintable>";
  const char* file = session->fileName;
  std::string message;
  // A syntax error whose token ends in a semicolon is reported as a missing space. If the previous
  // token has the semicolon instead, that token is shown with the line before the current one.
  if (std::strcmp(text, "syntax error") == 0 || std::strcmp(text, "parse error") == 0) {
    if (endsWithSemicolon(tokenText.data())) {
      message = defFormat(defMsgText(defMsg::ErrorSpaceMissing), {number, text, file, lines2str(nlines), token});
    } else if (endsWithSemicolon(prevTokenText.data())) {
      message = defFormat(defMsgText(defMsg::ErrorSpaceMissing), {number, text, file, lines2str(nlines - 1), previous});
    } else {
      message = defFormat(defMsgText(defMsg::ErrorSyntax), {number, file, lines2str(nlines), token});
    }
  } else {
    message = defFormat(defMsgText(defMsg::ErrorGeneral), {number, text, file, lines2str(nlines), token});
  }
  // Text already buffered for stdout goes out ahead of the error.
  std::fflush(stdout);
  // The 1 skips the limits in defiError, since they were applied above. Checked twice, a limit of
  // 1 would hold back even the first message: the count is already 1 by now.
  defiError(1, number, message.c_str());
  countError();
}

void defrData::countError() {
  ++errors;
  hadCountedError = true;
}

// Each syntax error uses up a number of its own, even when defError then drops the message.
void defrData::defyyerror(const char* text) { defError(nextSyntaxErrorNumber++, text); }

void defyyerror(defrData* data, const char* text) { data->defyyerror(text); }

// Opens the log at the first notice that needs it and writes the header once. A failed open leaves
// the handle null, so the next notice tries again.
static bool defOpenWarningLog(defrData& d, bool isWarning) {
  if (d.warningLog) return true;
  d.warningLog = std::fopen(warningLogName, d.settings->logAppend ? "a" : "w");
  if (!d.warningLog) {
    // The temporary directory string lives until the end of this full expression, long enough for
    // the bare pointer that defFormatArg keeps.
    std::string text =
        defFormat(defMsgText(isWarning ? defMsg::WarningFileFailed : defMsg::InfoFileFailed), {currentDirectory()});
    std::fputs(text.c_str(), stdout);
    std::fputs(defMsgText(isWarning ? defMsg::WarningNotPrinted : defMsg::InfoNotPrinted), stdout);
    return false;
  }
  d.warningLogOpened = true;
  std::string header =
      defFormat(defMsgText(isWarning ? defMsg::WarningFileHeader : defMsg::InfoFileHeader), {d.session->fileName});
  std::fputs(header.c_str(), d.warningLog);
  return true;
}

// Returns whether the notice was delivered, and defWarning counts only delivered ones. A disabled
// number, or a log that can't be opened, therefore leaves the warning count alone.
static bool defNotice(defrData& d, bool isWarning, int number, const char* text) {
  const auto& disabled = d.settings->disabledMsgs;
  if (std::find(disabled.begin(), disabled.end(), number) != disabled.end()) return false;
  const char* file = d.session->fileName;
  const char* line = d.lines2str(d.nlines);
  // A registered function takes the notice instead of the log file, and the context form goes
  // before the plain one.
  if (d.settings->contextWarningLogFunction || d.settings->warningLogFunction) {
    std::string message = defFormat(defMsgText(isWarning ? defMsg::WarningToFunction : defMsg::InfoToFunction),
                                    {number, text, file, line});
    if (d.settings->contextWarningLogFunction)
      d.settings->contextWarningLogFunction(d.session->userData, message.c_str());
    else
      d.settings->warningLogFunction(message.c_str());
    return true;
  }
  if (!defOpenWarningLog(d, isWarning)) return false;
  std::string message =
      defFormat(defMsgText(isWarning ? defMsg::WarningToFile : defMsg::InfoToFile), {number, text, file, line});
  std::fputs(message.c_str(), d.warningLog);
  std::fflush(d.warningLog);  // the log stays open for the read; keep it readable meanwhile
  return true;
}

void defrData::defWarning(int number, const char* text) {
  if (defNotice(*this, true, number, text)) ++warnings;
}

void defrData::defInfo(int number, const char* text) { defNotice(*this, false, number, text); }

// With skipLimits set, the message is neither checked against the limits nor counted. The text
// must be complete, as it goes out unchanged to the context function, else the plain function,
// else stderr.
void defrData::defiError(int skipLimits, int number, const char* text) {
  if (!skipLimits) {
    if (settings->totalMsgLimit > 0 && messageCount >= settings->totalMsgLimit) return;
    if (number >= defrMsgFirst && number <= defrMsgLast) {
      int index = number - defrMsgFirst;
      int limit = settings->msgLimits[index];
      if (limit > 0) {
        if (msgCounts[index] >= limit) return;
        ++msgCounts[index];
      }
    }
    ++messageCount;
  }
  if (settings->contextLogFunction)
    settings->contextLogFunction(session->userData, text);
  else if (settings->logFunction)
    settings->logFunction(text);
  else
    std::fputs(text, stderr);
}

// Works with a null d as well, writing straight to stderr. The result is always 1.
int defOutOfMemory(defrData* d) {
  // A finished text of its own: building the usual layout needs memory, and the
  // report must not be held back by an earlier lexical failure.
  static const char kText[] = "ERROR (DEFPARS-6016): Not enough memory, stop parsing!\n";
  if (d)
    d->defiError(1, defMsgNumber(defMsg::OutOfMemory), kText);
  else
    std::fputs(kText, stderr);
  return 1;
}

// Up to 20 errors pass. At 21 the message is reported first and the count reset afterwards,
// because reporting may itself count as an error; hadCountedError stays set.
int defrData::checkErrors() {
  if (errors <= 20) return 0;
  error(defMsg::TooManyErrors);
  errors = 0;
  return 1;
}

}  // namespace LefDefParser
