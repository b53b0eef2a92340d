/*
 * Sends formatted messages to three optional streams, out, err and logs, and counts errors,
 * warnings and infos. Exceptions come in through error, warning, info and log; all but errors pass
 * an id filter first. reportException then lays them out and hands them to a print method, which
 * writes through writeTo. Files opened by name are held in a shared_ptr, so copies of an adapter
 * can go on writing to a file after one of them has closed it. Opening a log by name records the
 * counts reached so far, from which printStatus later tells how many messages the log missed.
 */
#include "qnMsgAdapter.h"

#include <cstdarg>

#include "qnCommon.h"
#include "qnUtilException.h"
#include "qnUtilMsgs.h"

using Quillon_4::qnException;
using Quillon_4::qnString;

namespace qnUtil {

namespace {

// The prefix goes directly in front of the formatted text, so a full line reads "ERROR: (QN-12):
// text".
constexpr char kErrorPrefix[] = "ERROR: ";
constexpr char kWarningPrefix[] = "WARNING: ";
constexpr char kInfoPrefix[] = "INFO: ";
constexpr char kStdMsgFormat[] = "(%s-%u): %s\n";
// Arguments in order are package id, message id, file name, line and text, as in "(QN-12):
// a.txt(7) : text".
constexpr char kStdMsgFileFormat[] = "(%s-%u): %s(%u) : %s\n";
constexpr char kStdMsgRangeFormat[] = "(%s-%u): %s(%u-%u) : %s\n";
constexpr char kDefaultPackageId[] = "QN";
// Counted from the left margin, indent included. A word that ends exactly at this column still
// fits.
constexpr unsigned kFoldWidth = 78;

// Writes prefix and the formatted text to each stream that is set; every
// stream gets its own copy of the arguments.
void writeTo(FILE* a, FILE* b, const char* prefix, const char* format, va_list args) {
  // Either pointer may be null; with both null the text is dropped. The two must differ, or the
  // text goes to the same stream twice.
  for (FILE* fp : {a, b}) {
    if (!fp) continue;
    if (prefix) std::fputs(prefix, fp);
    va_list copy;
    // vfprintf uses up the list it is given, so the second stream could not read args again
    // without a copy.
    va_copy(copy, args);
    std::vfprintf(fp, format, copy);
    va_end(copy);
  }
}

// Two overloads let the report methods below treat both exception types alike. The pointer is used
// while e is still alive, within the same call.
const char* textOf(const qnException& e) { return e.getMsg(); }
const char* textOf(const qnCommon::IException& e) { return e.getMsg(); }

}  // namespace

const qnString MsgAdapter::_errorPrefix(kErrorPrefix);
const qnString MsgAdapter::_warningPrefix(kWarningPrefix);
const qnString MsgAdapter::_infoPrefix(kInfoPrefix);
const qnString MsgAdapter::_stdMsgFormat(kStdMsgFormat);
const qnString MsgAdapter::_stdMsgFileFormat(kStdMsgFileFormat);
const qnString MsgAdapter::_stdMsgLineNumRangeFileFormat(kStdMsgRangeFormat);

MsgAdapter::MsgAdapter() : packageId(kDefaultPackageId) {
  out.fp = stdout;
  err.fp = stderr;
}

// Delegating first puts the out stream and the package id in place, which openLogFile needs for
// its warning when the file can't be opened. An empty name opens no log.
MsgAdapter::MsgAdapter(const qnString& logFileName) : MsgAdapter() {
  this->logFileName = logFileName;
  if (!logFileName.isEmpty()) openLogFile();
}

// The copy writes to the same streams and holds a share of each opened file, but with owned false,
// so its close methods leave them alone. The filters are cloned, so an id added to one adapter
// later does not affect the other.
MsgAdapter::MsgAdapter(const MsgAdapter& other)
    : techConflictSeen(other.techConflictSeen),
      errorCount(other.errorCount),
      warningCount(other.warningCount),
      infoCount(other.infoCount),
      logFileName(other.logFileName),
      outFileName(other.outFileName),
      errFileName(other.errFileName),
      out{other.out.fp, other.out.file, false},
      err{other.err.fp, other.err.file, false},
      logs{other.logs.fp, other.logs.file, false},
      packageId(other.packageId),
      infoFilter(other.infoFilter ? std::make_unique<IdSet>(*other.infoFilter) : nullptr),
      warningFilter(other.warningFilter ? std::make_unique<IdSet>(*other.warningFilter) : nullptr),
      // A copy's status reports the messages its log missed, as an assigned one does.
      errorsBeforeLog(other.errorsBeforeLog),
      warningsBeforeLog(other.warningsBeforeLog) {}

MsgAdapter& MsgAdapter::operator=(const MsgAdapter& other) {
  // Without this test a self-assignment would close the adapter's own files and then copy the
  // emptied streams.
  if (this == &other) return *this;
  closeLogFile();
  closeErrFile();
  closeOutFile();
  errorCount = other.errorCount;
  warningCount = other.warningCount;
  infoCount = other.infoCount;
  errorsBeforeLog = other.errorsBeforeLog;
  warningsBeforeLog = other.warningsBeforeLog;
  logFileName = other.logFileName;
  outFileName = other.outFileName;
  errFileName = other.errFileName;
  // As in a copy, owned is false: the target may write here, but its close methods leave the
  // stream as it is. The shared file keeps the stream open even if the source closes first.
  out = {other.out.fp, other.out.file, false};
  err = {other.err.fp, other.err.file, false};
  logs = {other.logs.fp, other.logs.file, false};
  techConflictSeen = other.techConflictSeen;
  // The package id stays the target's; a filter the source lacks stays as it was.
  if (other.infoFilter) infoFilter = std::make_unique<IdSet>(*other.infoFilter);
  if (other.warningFilter) warningFilter = std::make_unique<IdSet>(*other.warningFilter);
  return *this;
}

MsgAdapter::~MsgAdapter() {
  // Comes first because it also reaches streams that are not owned, which the close calls below
  // skip. The qualified name fixes the call to this class's own flush.
  MsgAdapter::flush();
  closeLogFile();
  closeErrFile();
  closeOutFile();
}

// Streams.

void MsgAdapter::closeStream(Stream& s) {
  // A stream that is unset or not owned stays as it is and in use, so a copied adapter goes on
  // writing after a close call.
  if (!s.fp || !s.owned) return;
  // Copies may still hold the file; flush so that what was written is on disk
  // now, and let the last holder close it.
  std::fflush(s.fp);
  // Drops this adapter's share of the file. If it was the last one, the deleter set in openStream
  // runs fclose.
  s = Stream();
}

// Closes what the stream held before it opens the new name. Mode "w" empties a file that already
// exists.
void MsgAdapter::openStream(Stream& s, const qnString& name, unsigned failMsgId, FILE* fallback) {
  closeStream(s);
  // closeStream leaves a stream that is not owned untouched, so it is cleared here.
  s = Stream();
  if (FILE* fp = std::fopen(name, "w")) {
    s.fp = fp;
    // fclose hangs on the last share, not on this adapter, because copies may still hold the same
    // FILE pointer.
    s.file = std::shared_ptr<FILE>(fp, [](FILE* f) { std::fclose(f); });
  } else {
    // The texts of these warnings promise the console, so keep it.
    s.fp = fallback;
    // s.fp must be set before this call, as the warning may travel through s itself: when the out
    // file fails, printWarning already writes to the stdout fallback. The warning is counted like
    // others.
    printWarning(kStdMsgFormat, static_cast<const char*>(packageId), failMsgId, getMsg(failMsgId));
  }
  // Set for the fallback too. Closing it then flushes the console stream and forgets it, but runs
  // no fclose, since s.file is empty.
  s.owned = true;
}

// The caller keeps ownership: no shared_ptr is made, so the adapter does not close the stream, and
// the caller must keep it open while it is in use here. Null turns this channel off, since writeTo
// skips null streams.
void MsgAdapter::takeStream(Stream& s, FILE* stream) {
  if (stream && stream == s.fp) return;  // already in use; closing it would leave it dangling
  // Replacing a file the adapter opened closes it, whatever takes its place.
  closeStream(s);
  s = Stream();
  s.fp = stream;
}

void MsgAdapter::setLogFile(const qnString& name) {
  logFileName = name;
  openLogFile();
}

void MsgAdapter::openLogFile() {
  // No console fallback: the output stream already reaches the console.
  openStream(logs, logFileName, cNoLogFile, nullptr);
  // Taken after the open, so a warning about a failed open is included. With 2 errors and 1
  // warning so far, printStatus later reports 2 and 1 as issued before the log.
  errorsBeforeLog = errorCount;
  warningsBeforeLog = warningCount;
}

void MsgAdapter::setOutFile(const qnString& name) {
  outFileName = name;
  openOutFile();
}

void MsgAdapter::openOutFile() { openStream(out, outFileName, cNoOutFile, stdout); }

void MsgAdapter::setErrFile(const qnString& name) {
  errFileName = name;
  openErrFile();
}

// A failed open is reported on out, not on err, because printWarning writes to out and logs.
void MsgAdapter::openErrFile() { openStream(err, errFileName, cNoErrFile, stderr); }

void MsgAdapter::setLogFile(FILE* stream) { takeStream(logs, stream); }
void MsgAdapter::setOutFile(FILE* stream) { takeStream(out, stream); }
void MsgAdapter::setErrFile(FILE* stream) { takeStream(err, stream); }

void MsgAdapter::closeLogFile() { closeStream(logs); }
void MsgAdapter::closeOutFile() { closeStream(out); }
void MsgAdapter::closeErrFile() { closeStream(err); }

void MsgAdapter::flush() {
  for (FILE* fp : {out.fp, err.fp, logs.fp})
    if (fp) std::fflush(fp);
}

void MsgAdapter::setPackageId(const qnString& id) { packageId = id; }

// Plain printing.

void MsgAdapter::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Plain text: no prefix, no line end added and no count raised.
  writeTo(out.fp, logs.fp, nullptr, format, args);
  va_end(args);
}

// Reaches the log alone; without an open log the text is dropped.
void MsgAdapter::log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeTo(logs.fp, nullptr, nullptr, format, args);
  va_end(args);
}

void MsgAdapter::printLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Looks like an info message in the log, but infoCount is not raised, unlike in printInfo.
  writeTo(logs.fp, nullptr, kInfoPrefix, format, args);
  va_end(args);
}

void MsgAdapter::printInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeTo(out.fp, logs.fp, kInfoPrefix, format, args);
  va_end(args);
  ++infoCount;
}

void MsgAdapter::printWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeTo(out.fp, logs.fp, kWarningPrefix, format, args);
  va_end(args);
  // Raised even when neither stream is set, so the counts tell what was reported, not what was
  // written.
  ++warningCount;
}

void MsgAdapter::printError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeTo(err.fp, logs.fp, kErrorPrefix, format, args);
  va_end(args);
  ++errorCount;
  // All three streams are flushed, so the error and the output that led up to it are handed on
  // even if the program stops abruptly afterwards.
  flush();
}

// Same streams and flush as printError, but without prefix or count, so such text does not alter
// the totals.
void MsgAdapter::printErrorMsg(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeTo(err.fp, logs.fp, nullptr, format, args);
  va_end(args);
  flush();
}

// The format comes from the message table, so the arguments must match the conversions in that
// table text; the compiler cannot check them. A line end is added here, which the overload taking
// a format does not do.
void MsgAdapter::print(unsigned msgId, ...) {
  va_list args;
  va_start(args, msgId);
  // The table texts are this library's own formats, matched to their arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  writeTo(out.fp, logs.fp, nullptr, getMsg(msgId), args);
#pragma GCC diagnostic pop
  va_end(args);
  for (FILE* fp : {out.fp, logs.fp})
    if (fp) std::fputc('\n', fp);
}

// Exceptions. The text of an exception is an argument, never a format.

void MsgAdapter::reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const char* text) {
  (this->*report)(kStdMsgFormat, static_cast<const char*>(packageId), id, text);
}

// report points to one of the print methods, so one layout serves errors, warnings, infos and log
// entries. The casts are needed because a variadic call does not turn a qnString into a const
// char* by itself.
void MsgAdapter::reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const qnString& fileName,
                                 unsigned line, const char* text) {
  (this->*report)(kStdMsgFileFormat, static_cast<const char*>(packageId), id, static_cast<const char*>(fileName), line,
                  text);
}

void MsgAdapter::reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const qnString& fileName,
                                 unsigned firstLine, unsigned lastLine, const char* text) {
  (this->*report)(kStdMsgRangeFormat, static_cast<const char*>(packageId), id, static_cast<const char*>(fileName),
                  firstLine, lastLine, text);
}

// Errors pass no filter: each one is printed, counted and flushed by printError.
void MsgAdapter::error(const qnException& e) { reportException(&MsgAdapter::printError, e.getMsgId(), textOf(e)); }
void MsgAdapter::error(const qnCommon::IException& e) {
  reportException(&MsgAdapter::printError, e.getMsgId(), textOf(e));
}
void MsgAdapter::error(const qnString& fileName, unsigned line, const qnException& e) {
  reportException(&MsgAdapter::printError, e.getMsgId(), fileName, line, textOf(e));
}
void MsgAdapter::error(const qnString& fileName, unsigned firstLine, unsigned lastLine, const qnException& e) {
  reportException(&MsgAdapter::printError, e.getMsgId(), fileName, firstLine, lastLine, textOf(e));
}

// A filtered warning leaves no trace: it is not printed, and warningCount stays as it is because
// only printWarning would raise it here.
void MsgAdapter::warning(const qnException& e) {
  if (!isWarningFiltered(e.getMsgId())) reportException(&MsgAdapter::printWarning, e.getMsgId(), textOf(e));
}
void MsgAdapter::warning(const qnCommon::IException& e) {
  if (!isWarningFiltered(e.getMsgId())) reportException(&MsgAdapter::printWarning, e.getMsgId(), textOf(e));
}
void MsgAdapter::warning(const qnString& fileName, unsigned line, const qnException& e) {
  if (!isWarningFiltered(e.getMsgId()))
    reportException(&MsgAdapter::printWarning, e.getMsgId(), fileName, line, textOf(e));
}
void MsgAdapter::warning(const qnString& fileName, unsigned firstLine, unsigned lastLine, const qnException& e) {
  if (!isWarningFiltered(e.getMsgId()))
    reportException(&MsgAdapter::printWarning, e.getMsgId(), fileName, firstLine, lastLine, textOf(e));
}

void MsgAdapter::info(const qnException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printInfo, e.getMsgId(), textOf(e));
}
void MsgAdapter::info(const qnCommon::IException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printInfo, e.getMsgId(), textOf(e));
}
void MsgAdapter::info(const qnString& fileName, unsigned line, const qnException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printInfo, e.getMsgId(), fileName, line, textOf(e));
}
void MsgAdapter::info(const qnString& fileName, unsigned firstLine, unsigned lastLine, const qnException& e) {
  if (!isInfoFiltered(e.getMsgId()))
    reportException(&MsgAdapter::printInfo, e.getMsgId(), fileName, firstLine, lastLine, textOf(e));
}

// Log entries share the filter of the infos, so an id given to filterInfo silences both kinds.
void MsgAdapter::log(const qnException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printLog, e.getMsgId(), textOf(e));
}
void MsgAdapter::log(const qnCommon::IException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printLog, e.getMsgId(), textOf(e));
}
void MsgAdapter::log(const qnString& fileName, unsigned line, const qnException& e) {
  if (!isInfoFiltered(e.getMsgId())) reportException(&MsgAdapter::printLog, e.getMsgId(), fileName, line, textOf(e));
}
void MsgAdapter::log(const qnString& fileName, unsigned firstLine, unsigned lastLine, const qnException& e) {
  if (!isInfoFiltered(e.getMsgId()))
    reportException(&MsgAdapter::printLog, e.getMsgId(), fileName, firstLine, lastLine, textOf(e));
}

void MsgAdapter::qnExceptionMsg(qnException& e) { error(e); }
void MsgAdapter::printException(const qnException& e) { error(e); }

void MsgAdapter::filterInfo(unsigned msgId) {
  // The set is made on first use. Copying and assignment test the pointer, so null has to stay a
  // valid state.
  if (!infoFilter) infoFilter = std::make_unique<IdSet>();
  infoFilter->insert(msgId);
}

void MsgAdapter::filterWarning(unsigned msgId) {
  if (!warningFilter) warningFilter = std::make_unique<IdSet>();
  warningFilter->insert(msgId);
}

// Counts.

void MsgAdapter::printStatus() {
  // Needs an open log. The note goes through info, so it can be filtered and it raises infoCount.
  // The last argument carries both plural ending and verb: " was" for 1, "s were" for 3.
  if (logs.fp && errorsBeforeLog != 0)
    info(Exception(cErrorsBeforeLog, errorsBeforeLog, errorsBeforeLog == 1 ? " was" : "s were"));
  if (logs.fp && warningsBeforeLog != 0)
    info(Exception(cWarningsBeforeLog, warningsBeforeLog, warningsBeforeLog == 1 ? " was" : "s were"));
  print(cMessageCounts, errorCount, errorCount == 1 ? "" : "s", warningCount, warningCount == 1 ? "" : "s");
}

void MsgAdapter::resetCounts() {
  errorCount = warningCount = infoCount = 0;
  // Cleared together with the totals; otherwise printStatus would speak of earlier messages that
  // the totals no longer contain.
  errorsBeforeLog = warningsBeforeLog = 0;
}

// Warnings come first, then errors. All three are plain unsigned, so the compiler will not notice
// a swap.
void MsgAdapter::incrCounts(unsigned warnings, unsigned errors, unsigned infos) {
  warningCount += warnings;
  errorCount += errors;
  infoCount += infos;
}

const char* MsgAdapter::getMsg(unsigned msgId) { return utilMsgText(msgId); }

// Appends to result without clearing it. The first line gets no indent, as the caller is expected
// to have printed up to that column already; later lines are padded here.
void MsgAdapter::foldString(const qnString& text, qnString& result, unsigned indent) {
  const char* s = text;
  const unsigned len = text.getLength();
  unsigned column = indent;
  unsigned pos = 0;
  // Words are cut at single blanks; a blank at the very end ends the text.
  while (pos < len) {
    // Two blanks in a row give an empty word (end equals pos), so the second blank is kept in the
    // result.
    unsigned end = pos;
    while (end < len && s[end] != ' ') ++end;
    unsigned wordLen = end - pos;
    // With indent 30, a word of 48 letters fits on a fresh line (30 + 48 = 78), while one of 49
    // starts a new line and runs over it, since words are not split.
    if (column + wordLen > kFoldWidth) {
      result += '\n';
      for (unsigned i = 0; i < indent; ++i) result += ' ';
      column = indent;
    }
    result.append(s + pos, wordLen);
    column += wordLen + 1;
    // The blank is added before the next word is measured, so a folded line ends with a blank.
    if (end + 1 < len) result += ' ';
    pos = end + 1;
  }
}

}  // namespace qnUtil
