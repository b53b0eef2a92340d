/*
 * Formats and delivers the reader's errors, warnings and infos, and wraps memory allocation so
 * that failure ends the process. Errors pass through lefError to lefiError and on to the client's
 * log function or stderr. Warnings and infos share issueNote, which sends them to the client's
 * warning function or to one log file. Limits come from lefSettings, while the counts they are
 * compared with live in lefData and so belong to the current read.
 */
#include "lefMessages.hpp"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lefrData.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

namespace {

const char* const kWarningLogName = "lefRWarning.log";

// Only the first character is judged: a null or empty token, a newline, or a first byte of 127 or
// above gives the placeholder.
const char* displayToken(const char* token) {
  if (!token) return "<unprintable>";
  unsigned char c = static_cast<unsigned char>(token[0]);
  return (c > ' ' && c < 127) ? token : "<unprintable>";
}

const char* fileNameText() { return lefData && lefData->fileName ? lefData->fileName : ""; }

// At least two characters must stand before the semicolon: "10;" qualifies, but "A;" and ";" do
// not.
bool endsWithSemicolon(const char* token) {
  size_t n = token ? std::strlen(token) : 0;
  return n >= 3 && token[n - 1] == ';';
}

// Doubles the buffer after each failure, whatever its cause, up to 2 MB, and then settles for "."
// so that the message using it can still be printed.
std::string currentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Severity-specific parts of the warning and info channel.
struct lefNoteKind {
  const char* prefix;
  const char* logHeader;
  const char* appendHeader;
  const lefMessage& openFailed;
  const lefMessage& appendOpenFailed;
  const lefMessage& lost;
  // A pointer to the counter member: warnings and infos are counted apart, though each count is
  // held against the same total limit.
  int lefrData::*count;
};

const lefNoteKind kWarningKind{"WARNING",
                               "Warnings from file: %s\n\n",
                               "\nWarnings from file: %s\n\n",
                               lefMsgWarningLogOpen,
                               lefMsgWarningLogAppendOpen,
                               lefMsgWarningLogLost,
                               &lefrData::warningMessageCount};
// Infos use the same message for a failed open whether the log is written anew or appended to.
const lefNoteKind kInfoKind{"INFO",
                            "Info from file: %s\n\n",
                            "\nInfo from file: %s\n\n",
                            lefMsgInfoLogOpen,
                            lefMsgInfoLogOpen,
                            lefMsgInfoLogLost,
                            &lefrData::infoMessageCount};

// The log is opened by the first message that needs it, and its header is that of this message's
// kind; later messages of either kind go to the same file. If opening fails, the line is lost and
// the next message tries again.
void writeToWarningLog(const lefNoteKind& kind, const std::string& line) {
  lefrData* d = lefData;
  if (!d->warningLog) {
    // Appending was asked for: the messages of this read go after the old ones.
    bool append = lefSettings->logFileAppend != 0;
    d->warningLog = std::fopen(kWarningLogName, append ? "a" : "w");
    if (!d->warningLog) {
      const lefMessage& failed = append ? kind.appendOpenFailed : kind.openFailed;
      std::fputs(lefFormat(failed.text, currentDirectory().c_str()).c_str(), stdout);
      std::fputs(kind.lost.text, stdout);
      return;
    }
    d->warningLogCreated = 1;
    std::fputs(lefFormat(append ? kind.appendHeader : kind.logHeader, fileNameText()).c_str(), d->warningLog);
  }
  std::fputs(line.c_str(), d->warningLog);
  std::fflush(d->warningLog);  // readable while the read still runs
}

// Steps shared by warnings and infos once the switches allowed the message.
void issueNote(const lefNoteKind& kind, int msgNum, const char* text) {
  lefrData* d = lefData;
  lefrSettings* s = lefSettings;
  // A total limit of 0 means no limit.
  if (s->totalMsgLimit > 0 && d->*kind.count >= s->totalMsgLimit) return;
  if (msgNum >= 0 && msgNum <= lefMaxMsgNumber && s->msgLimits[msgNum] > 0) {
    // With a limit of 3, three messages go out, the fourth is replaced by one notice about the
    // limit, and later ones are silent.
    if (d->messageCounts[msgNum] >= s->msgLimits[msgNum]) {
      if (d->limitReported[msgNum]) return;
      // Must be set before the call below. If the notice's own number has reached its limit, the
      // call comes back here, and the flag is what ends the recursion.
      d->limitReported[msgNum] = 1;
      lefWarning(lefMsgLimitExceeded.number, lefFormat(lefMsgLimitExceeded.text, msgNum, s->msgLimits[msgNum]).c_str());
      return;
    }
    d->messageCounts[msgNum] += 1;
  }
  d->*kind.count += 1;
  if (s->warningLogFunction) {
    // The client's line ends with a period after the line number; the line for the log file does
    // not.
    std::string line = lefFormat("%s (LEFPARS-%d): %s See file %s at line %d.\n", kind.prefix, msgNum, text,
                                 fileNameText(), d->lineNumber);
    s->warningLogFunction(line.c_str());
  } else {
    writeToWarningLog(kind, lefFormat("%s (LEFPARS-%d): %s See file %s at line %d\n", kind.prefix, msgNum, text,
                                      fileNameText(), d->lineNumber));
  }
}

// Notes need a read in progress; outside one (a client calling in by hand)
// there is nothing to count them against.
bool noteChannelReady() { return lefSettings && lefData; }

}  // namespace

// Formats twice: the first pass only measures, and the second writes into a string of that size.
// The arguments are copied because the measuring pass uses up its list. An empty or failed result
// gives an empty string.
std::string lefFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), static_cast<size_t>(n) + 1, format, args);
  }
  va_end(args);
  return out;
}

void lefCountError() {
  if (!lefData) return;
  lefData->countedErrors += 1;
  lefData->hadCountedError = 1;
}

// Outside a read the text goes straight to lefiError without location or limits. Within one, a
// fatal input error silences everything after it, and an error held back by a limit is not counted
// by lefCountError either.
void lefError(int msgNum, const char* text) {
  lefrData* d = lefData;
  if (!d || !lefSettings) {
    lefiError(1, msgNum, lefFormat("ERROR (LEFPARS-%d): %s\n", msgNum, text).c_str());
    return;
  }
  lefrSettings* s = lefSettings;
  const char* current = displayToken(d->currentToken);
  const char* previous = displayToken(d->previousToken);
  if (d->fatalInputError) return;
  if (s->totalMsgLimit > 0 && d->errorMessageCount >= s->totalMsgLimit) return;
  if (msgNum >= 0 && msgNum <= lefMaxMsgNumber && s->msgLimits[msgNum] > 0) {
    if (d->messageCounts[msgNum] >= s->msgLimits[msgNum]) return;
    d->messageCounts[msgNum] += 1;
  }

  std::string message;
  // The exact text "syntax error" selects the branches that look for a likely cause, in order: a
  // semicolon stuck to the current token, then to the previous one, then to a closing quote. Other
  // texts are printed with the location only.
  if (std::strcmp(text, "syntax error") != 0) {
    message = lefFormat("ERROR (LEFPARS-%d): %s Error in file %s at line %d, on token %s.\n", msgNum, text,
                        fileNameText(), d->lineNumber, current);
  } else if (endsWithSemicolon(d->currentToken)) {
    message = lefFormat(
        "ERROR (LEFPARS-%d): %s, see file %s at line %d\nLast token was <%s>, space is missing "
        "before <;>\n",
        msgNum, text, fileNameText(), d->lineNumber, current);
  } else if (endsWithSemicolon(d->previousToken)) {
    message = lefFormat(
        "ERROR (LEFPARS-%d): %s, see file %s at line %d\nLast token was <%s>, space is missing "
        "before <;>\n",
        msgNum, text, fileNameText(), d->lineNumber - 1, previous);
  } else if (d->currentToken && d->currentToken[0] == '"' && d->quoteNotSeparated) {
    // Cleared on use, so the hint is given once for each time the flag is set. The printed number
    // is 1011, while the limits above and lefiError work with msgNum.
    d->quoteNotSeparated = 0;
    message = lefFormat(
        "ERROR (LEFPARS-%d): %s, see file %s at line %d\nLast token was <%s\">, space is missing "
        "between the closing \" of the string and ;.\n",
        1011, text, fileNameText(), d->lineNumber, current);
  } else {
    message = lefFormat(
        "ERROR (LEFPARS-%d): Lef parser has encountered an error in file %s at line %d, on token "
        "%s.\nProblem can be syntax error on the lef file or an invalid parameter name.\nDouble "
        "check the syntax on the lef file with the LEFDEF Reference Manual.\n",
        msgNum, fileNameText(), d->lineNumber, current);
  }
  // Flushed first so that earlier output on stdout comes before an error on stderr.
  std::fflush(stdout);
  // The 1 skips the limit checks in lefiError; they were made above, and a second pass would count
  // the message twice.
  lefiError(1, msgNum, message.c_str());
  d->errorMessageCount += 1;
  // Numbers 1300 to 1499 are printed and use up the message limit, but do not count as errors of
  // the read.
  if (msgNum < 1300 || msgNum > 1499) lefCountError();
}

// Each syntax error in a read takes the next number, so a limit on one number does not hold back
// the following errors.
void lefyyerror(const char* text) {
  int number = lefData ? lefData->syntaxErrorNumber++ : 1;
  lefError(number, text);
}

void lefWarning(int msgNum, const char* text) {
  if (!noteChannelReady()) return;
  lefrSettings* s = lefSettings;
  if (s->disableAllWarnings) return;
  // The two notices skip the suppression check, since otherwise suppressing a notice's own number
  // could make it announce itself again.
  if (msgNum != lefMsgSuppressed.number && msgNum != lefMsgLimitExceeded.number) {
    int suppressed = s->suppresMsg(msgNum);
    // A result of 1 replaces the warning with a notice that it is suppressed; 2 drops it silently.
    if (suppressed == 1) {
      lefWarning(lefMsgSuppressed.number, lefFormat(lefMsgSuppressed.text, msgNum).c_str());
      return;
    }
    if (suppressed == 2) return;
  }
  issueNote(kWarningKind, msgNum, text);
}

// The switch that disables all warnings does not stop infos, but it does stop the suppression
// notice, which is sent as a warning.
void lefInfo(int msgNum, const char* text) {
  if (!noteChannelReady()) return;
  int suppressed = lefSettings->suppresMsg(msgNum);
  if (suppressed == 1) {
    lefWarning(lefMsgSuppressed.number, lefFormat(lefMsgSuppressed.text, msgNum).c_str());
    return;
  }
  if (suppressed == 2) return;
  issueNote(kInfoKind, msgNum, text);
}

// With check 0 the limits are applied and the error counted here; otherwise, or outside a read,
// the text is written unconditionally. Callers that have already counted their message pass 1.
void lefiError(int check, int msgNum, const char* text) {
  lefrSettings* s = lefSettings;
  lefrData* d = lefData;
  if (check == 0 && s && d) {
    if (s->totalMsgLimit > 0 && d->errorMessageCount >= s->totalMsgLimit) return;
    if (msgNum >= 0 && msgNum <= lefMaxMsgNumber && s->msgLimits[msgNum] > 0) {
      if (d->messageCounts[msgNum] >= s->msgLimits[msgNum]) return;
      d->messageCounts[msgNum] += 1;
    }
    d->errorMessageCount += 1;
  }
  if (s && s->logFunction) {
    s->logFunction(text);
  } else {
    std::fputs(text, stderr);
  }
}

// Does not return: the process ends with status 2 after the message.
void lefiNerr(int number) {
  lefiError(1, 0, lefFormat(lefMsgNumberError.text, number).c_str());
  std::exit(2);
}

void lefiNwarn(int number) {
  lefiError(1, 0, lefFormat(lefMsgNumberWarning.text, number).c_str());
  std::exit(2);
}

// Writes the fixed text directly, because formatting it through lefFormat would need memory again.
void lefOutOfMemory() {
  std::fputs(lefMsgOutOfMemory.text, stderr);
  std::exit(1);
}

// Uses the C library's realloc and not the client's function, so the buffer must be null or come
// from malloc or realloc. The old pointer is invalid after the call.
char* lefGrowBuffer(char* buffer, size_t size) {
  char* grown = static_cast<char*>(std::realloc(buffer, size));
  if (!grown) lefOutOfMemory();
  return grown;
}

// A null block from any allocator, the client's included, would be written to
// at once; it ends the process with 1009 like a failed malloc.
void* lefMalloc(size_t size) {
  void* block = lefSettings && lefSettings->mallocFunction ? lefSettings->mallocFunction(static_cast<int>(size))
                                                           : std::malloc(size);
  // A null result is accepted for size 0 only.
  if (!block && size) lefOutOfMemory();
  return block;
}

// The old block must come from the allocator in use now, as the client's function and the C
// library cannot be mixed on one block.
void* lefRealloc(void* old, size_t size) {
  void* block = lefSettings && lefSettings->reallocFunction ? lefSettings->reallocFunction(old, static_cast<int>(size))
                                                            : std::realloc(old, size);
  if (!block && size) lefOutOfMemory();
  return block;
}

// The choice is made at the time of the call, so the client's functions must not change while
// blocks from lefMalloc or lefRealloc are still held.
void lefFree(void* block) {
  if (lefSettings && lefSettings->freeFunction) {
    lefSettings->freeFunction(block);
  } else {
    std::free(block);
  }
}

}  // namespace LefDefParser
