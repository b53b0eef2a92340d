// The application shell: every program is one App over its option set. It
// starts the platform, parses the command line, sets up the message adapter's
// output, log and filters, prints header and trailer, runs the program's work
// and turns exceptions into error messages and an exit status.
#ifndef QN_APP_H
#define QN_APP_H

#include <cstdlib>
#include <new>
#include <type_traits>

#include "qnBase.h"
#include "qnCommon.h"
#include "qnDM.h"
#include "qnMsgAdapter.h"
#include "qnOptionParser.h"
#include "qnVersionInfo.h"

namespace qnUtil {

class AppBase {
 public:
  static const Quillon_4::qnString _stars;  // 77 '*' and a line feed

  AppBase();
  AppBase(const AppBase&) = delete;
  AppBase& operator=(const AppBase&) = delete;
  // A problem the platform met while loading a library definitions file.
  virtual int onLoadWarnings(Quillon_4::qnLibDefList* list, const Quillon_4::qnString& msg,
                             Quillon_4::qnLibDefListWarningTypeEnum type);
  virtual ~AppBase();

  void setExitStatus(unsigned status) {
    exitStatusSet = 1;
    exitStatus = status;
  }
  // The status given to setExitStatus, else the number of errors reported.
  unsigned getExitStatus() const { return exitStatusSet ? exitStatus : msgAdapter.getErrorCount(); }

  // Growth of the program break since construction, in bytes.
  unsigned long long getVMSize() const;
  // VmSize and VmPeak of /proc/<pid>/status in bytes; 0 when unreadable.
  static unsigned long long getProcVmSize();
  static unsigned long long getProcVmPeak();

  void initPopUpBlocker() {}
  void print(const Quillon_4::qnString& text);
  void warning(const Quillon_4::qnException& e);
  void error(const Quillon_4::qnException& e);
  void error(const qnCommon::IException& e);
  void error(const Quillon_4::qnString& text);
  void error(const char* text);

  // What a problem while loading a library definitions file becomes: types 0
  // and 4 are warnings (returns 1), every other type throws an Exception.
  int libDefLoadWarning(const Quillon_4::qnString& path, const Quillon_4::qnString& msg, unsigned type);

  MsgAdapter& getMsgAdapter() { return msgAdapter; }
  const MsgAdapter& getMsgAdapter() const { return msgAdapter; }
  ProcStats& getProcStats() { return procStats; }

 protected:
  // The shared steps of App<T>, kept out of the template.
  void startPlatform();
  void applyMessageFilter(const Arg<ArgList>& option, const char* optionName, void (MsgAdapter::*filter)(unsigned));
  void reportCompatError(const Quillon_4::qnCompatibilityError& e, const Quillon_4::qnString& progName);
  void reportInitFailure(const Quillon_4::qnException* e, const qnCommon::IException* ie);
  void trailer(const Quillon_4::qnString& progName);
  void logFileFor(const CommonOptions& options, const char* argv0);
  void header(const char* argv0);
  void outFileFor(const CommonOptions& options, int argc, char** argv);

  MsgAdapter msgAdapter;
  int exitStatusSet = 0;
  unsigned exitStatus = 0;
  ProcStats procStats;
  char* heapStart;
};

template <class T>
class App : public AppBase {
 public:
  explicit App(const Quillon_4::qnString& description) : options(description) { options.setMsgAdapter(&msgAdapter); }
  ~App() override {}

  virtual int main(int argc, char** argv);
  virtual int validateArgs() = 0;
  virtual void run() = 0;
  virtual void initQN() { startPlatform(); }
  virtual int parseArgs(int argc, char** argv);
  virtual void initMessageAdapter(int argc, char** argv) {
    initOutFile(argc, argv);
    initLogFile(argc > 0 && argv ? argv[0] : nullptr);
  }
  virtual void initOutFile(int argc, char** argv) {
    // A reader writes into a library, never to standard output.
    if constexpr (!std::is_same_v<T, ReaderOptions>) outFileFor(options, argc, argv);
  }
  virtual void initLogFile(char* argv0) { logFileFor(options, argv0); }
  virtual void setup() { printCmdLine(); }
  virtual void setupAdditionalOptions() {}
  virtual void initMessageFilters() {
    applyMessageFilter(*options.noInfoArg, "noInfo", &MsgAdapter::filterInfo);
    applyMessageFilter(*options.noWarningArg, "noWarning", &MsgAdapter::filterWarning);
  }
  virtual void printHeader(const char* argv0) { header(argv0); }
  virtual void printCmdLine() {
    print("Running: ");
    options.printArgs();
    VersionInfo::printDateTime(&msgAdapter);
    msgAdapter.flush();
  }
  virtual void printTrailer() { trailer(options.getProgName()); }
  virtual void compatError(const Quillon_4::qnCompatibilityError& e) { reportCompatError(e, options.getProgName()); }

  // Starts the platform; on any failure prints one error and ends the
  // process with status 1.
  void init();

  T options;
};

template <class T>
void App<T>::init() {
  initPopUpBlocker();
  try {
    initQN();
    return;
  } catch (const Quillon_4::qnException& e) {
    reportInitFailure(&e, nullptr);
  } catch (const qnCommon::IException& e) {
    reportInitFailure(nullptr, &e);
  } catch (...) {
    reportInitFailure(nullptr, nullptr);
  }
  std::exit(1);
}

template <class T>
int App<T>::parseArgs(int argc, char** argv) {
  const char* argv0 = argc > 0 && argv ? argv[0] : nullptr;
  try {
    options.parse(argc, argv, 0);
  } catch (const Quillon_4::qnException& e) {
    unsigned id = e.getMsgId();
    // Help, versions and the missing-option report have had their say.
    if (id != cRequiredOptionsMissing && id != cVersionShown && id != cHelpShown) {
      initMessageAdapter(argc, argv);
      printHeader(argv0);
    }
    throw;
  } catch (...) {
    initMessageAdapter(argc, argv);
    printHeader(argv0);
    throw;
  }
  initMessageAdapter(argc, argv);
  printHeader(argv0);
  initMessageFilters();
  setupAdditionalOptions();
  return validateArgs();
}

template <class T>
int App<T>::main(int argc, char** argv) {
  try {
    if (parseArgs(argc, argv)) {
      setup();
      run();
    } else {
      setExitStatus(1);
    }
  } catch (const Quillon_4::qnCompatibilityError& e) {
    compatError(e);
  } catch (const qnCommon::IException& e) {
    error(e);
  } catch (const Quillon_4::qnException& e) {
    unsigned id = e.getMsgId();
    if (id == cVersionShown || id == cHelpShown || id == cRequiredOptionsMissing) return getExitStatus();
    error(e);
  } catch (const std::bad_alloc&) {
    msgAdapter.error(Exception(cOutOfMemory));
  } catch (...) {
    error("Unknown exception thrown");
  }
  printTrailer();
  return getExitStatus();
}

}  // namespace qnUtil

#endif
