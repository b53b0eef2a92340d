// The numbered message channel of every translator, application and test:
// plain text, table messages and exceptions reported as errors, warnings,
// infos or log lines, on an output, an error and a log stream.
#ifndef QN_MSG_ADAPTER_H
#define QN_MSG_ADAPTER_H

#include <cstdio>
#include <memory>
#include <type_traits>
#include <unordered_set>

#include "qnBase.h"
#include "qnUtilException.h"

namespace qnCommon {
class IException;
}

namespace qnUtil {

class MsgAdapter {
 public:
  static const Quillon_4::qnString _errorPrefix;
  static const Quillon_4::qnString _warningPrefix;
  static const Quillon_4::qnString _infoPrefix;
  static const Quillon_4::qnString _stdMsgFormat;
  static const Quillon_4::qnString _stdMsgFileFormat;
  static const Quillon_4::qnString _stdMsgLineNumRangeFileFormat;

  MsgAdapter();
  explicit MsgAdapter(const Quillon_4::qnString& logFileName);
  MsgAdapter(const MsgAdapter& other);
  MsgAdapter& operator=(const MsgAdapter& other);
  virtual ~MsgAdapter();

  virtual void setOutFile(const Quillon_4::qnString& name);
  virtual void setOutFile(FILE* stream);
  virtual void setErrFile(const Quillon_4::qnString& name);
  virtual void setErrFile(FILE* stream);
  virtual void setLogFile(const Quillon_4::qnString& name);
  virtual void setLogFile(FILE* stream);
  virtual void qnExceptionMsg(Quillon_4::qnException& e);
  virtual void printLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void printInfo(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void printError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void printWarning(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void printErrorMsg(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void printStatus();
  virtual void flush();
  virtual void setPackageId(const Quillon_4::qnString& id);
  virtual void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The table text of msgId is the format; a line feed follows.
  virtual void print(unsigned msgId, ...);
  // As for Exception: class values cannot travel through the varargs above.
  template <class... A, std::enable_if_t<cNotVarargsSafe<A...>, int> = 0>
  void print(unsigned msgId, A&&... args) = delete;
  virtual void log(const Quillon_4::qnException& e);
  virtual void log(const qnCommon::IException& e);
  virtual void log(const Quillon_4::qnString& fileName, unsigned line, const Quillon_4::qnException& e);
  virtual void log(const Quillon_4::qnString& fileName, unsigned firstLine, unsigned lastLine,
                   const Quillon_4::qnException& e);
  virtual void info(const Quillon_4::qnException& e);
  virtual void info(const qnCommon::IException& e);
  virtual void info(const Quillon_4::qnString& fileName, unsigned line, const Quillon_4::qnException& e);
  virtual void info(const Quillon_4::qnString& fileName, unsigned firstLine, unsigned lastLine,
                    const Quillon_4::qnException& e);
  virtual void warning(const Quillon_4::qnException& e);
  virtual void warning(const qnCommon::IException& e);
  virtual void warning(const Quillon_4::qnString& fileName, unsigned line, const Quillon_4::qnException& e);
  virtual void warning(const Quillon_4::qnString& fileName, unsigned firstLine, unsigned lastLine,
                       const Quillon_4::qnException& e);
  virtual void error(const Quillon_4::qnException& e);
  virtual void error(const qnCommon::IException& e);
  virtual void error(const Quillon_4::qnString& fileName, unsigned line, const Quillon_4::qnException& e);
  virtual void error(const Quillon_4::qnString& fileName, unsigned firstLine, unsigned lastLine,
                     const Quillon_4::qnException& e);
  virtual void printException(const Quillon_4::qnException& e);
  virtual void filterInfo(unsigned msgId);
  virtual void filterWarning(unsigned msgId);

  void openLogFile();
  void openOutFile();
  void openErrFile();
  void closeLogFile();
  void closeOutFile();
  void closeErrFile();
  void resetCounts();
  void incrCounts(unsigned warnings, unsigned errors, unsigned infos);

  static const char* getMsg(unsigned msgId);
  // Appends text folded for 78-column lines whose first indent columns are taken.
  static void foldString(const Quillon_4::qnString& text, Quillon_4::qnString& result, unsigned indent);

  unsigned getErrorCount() const { return errorCount; }
  unsigned getWarningCount() const { return warningCount; }
  unsigned getInfoCount() const { return infoCount; }
  const Quillon_4::qnString& getPackageId() const { return packageId; }
  const Quillon_4::qnString& getLogFileName() const { return logFileName; }
  const Quillon_4::qnString& getOutFileName() const { return outFileName; }
  const Quillon_4::qnString& getErrFileName() const { return errFileName; }
  FILE* getOutStream() const { return out.fp; }
  FILE* getErrStream() const { return err.fp; }
  FILE* getLogStream() const { return logs.fp; }
  bool isInfoFiltered(unsigned msgId) const { return infoFilter && infoFilter->count(msgId); }
  bool isWarningFiltered(unsigned msgId) const { return warningFilter && warningFilter->count(msgId); }

  // Set to 1 by the technology conflict observer after it reported a conflict
  // through this adapter; the translators read it after opening a technology
  // and callers may clear it. The adapter itself never reads it.
  int techConflictSeen = 0;

 private:
  // One stream. A stream the adapter opened by name is held through a shared
  // handle, so copies of the adapter that still write to it keep it open; it
  // is closed when the last holder lets go. owned marks the adapter that
  // opened it (only that one closes it on request).
  struct Stream {
    FILE* fp = nullptr;
    std::shared_ptr<FILE> file;
    bool owned = false;
  };
  using IdSet = std::unordered_set<unsigned>;

  void closeStream(Stream& s);
  void openStream(Stream& s, const Quillon_4::qnString& name, unsigned failMsgId, FILE* fallback);
  void takeStream(Stream& s, FILE* stream);
  void reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const char* text);
  void reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const Quillon_4::qnString& fileName,
                       unsigned line, const char* text);
  void reportException(void (MsgAdapter::*report)(const char*, ...), unsigned id, const Quillon_4::qnString& fileName,
                       unsigned firstLine, unsigned lastLine, const char* text);

  unsigned errorCount = 0;
  unsigned warningCount = 0;
  unsigned infoCount = 0;
  Quillon_4::qnString logFileName;
  Quillon_4::qnString outFileName;
  Quillon_4::qnString errFileName;
  Stream out;
  Stream err;
  Stream logs;
  Quillon_4::qnString packageId;
  std::unique_ptr<IdSet> infoFilter;
  std::unique_ptr<IdSet> warningFilter;
  unsigned errorsBeforeLog = 0;
  unsigned warningsBeforeLog = 0;
};

}  // namespace qnUtil

#endif
