/*
 * Runs the start and end of a utility: it brings up the platform, picks the log and output files,
 * prints the header and closing lines, and turns exceptions into messages. What it prints goes
 * through msgAdapter, so the choices made by logFileFor and outFileFor govern where that text
 * lands. Failures in startPlatform are thrown, and reportInitFailure prints what was caught.
 * Memory use is read in two ways, as heap growth since the AppBase object was made and as the
 * kernel's figures in /proc.
 */
#include "qnApp.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qnDesign.h"
#include "qnUtilException.h"

using Quillon_4::qnException;
using Quillon_4::qnString;

namespace qnUtil {

namespace {

// A feature line of any length: the names come from the database's platform.
template <class... A>
std::string featureLine(const char* format, A... names) {
  // The first call writes nothing and only returns the length needed; a negative result means a
  // formatting error and leaves the line empty.
  const int n = std::snprintf(nullptr, 0, format, names...);
  std::string line(n > 0 ? std::size_t(n) : 0, '\0');
  // The extra byte is for the terminator, which lands on the null that std::string already keeps
  // behind its last character.
  if (n > 0) std::snprintf(line.data(), line.size() + 1, format, names...);
  return line;
}

constexpr char kKitVersion[] = "22.50.095";
constexpr char kBaseLibrary[] = "libqnBase.so";
constexpr char kBaseEntry[] = "qnBaseInitAppBuild";

// The platform kit is older than the program: message id 1.
class _qnMacroAppError : public qnException {
 public:
  // The text is formatted in this body and not by the base constructor: a virtual call made while
  // the base is being constructed would not reach the getFormatString below. The variable
  // arguments must match that format, here one C string.
  explicit _qnMacroAppError(unsigned id, ...) : qnException(id, defaultMsgSize) {
    va_list args;
    va_start(args, id);
    format(args);
    va_end(args);
  }
  // The static string is built once and outlives the exceptions that refer to it. The precision in
  // "%.100s" cuts a version text after 100 characters.
  const qnString& getFormatString() const override {
    static const qnString text(
        "The application is compiled with an Quillon kit of version %.100s, which is newer than the Quillon "
        "kit "
        "being used.");
    return text;
  }
};

// Thrown when the base library cannot be opened: deliberately none of the
// platform's classes, so that init reports it as an unknown exception.
struct BaseLibraryMissing {};

// The first decimal number after the first word of a /proc status line.
unsigned long long statusNumber(const char* line) {
  // Skipping the first word keeps digits in a field's name out of the number. "VmSize:   2048 kB"
  // skips to the first blank, then to the 2, and gives 2048; a line without digits gives 0.
  const char* p = line;
  while (*p && *p != ' ' && *p != '\t') ++p;
  while (*p && (*p < '0' || *p > '9')) ++p;
  return std::strtoull(p, nullptr, 10);
}

// The caller must close the returned file, and must expect null when it cannot be opened.
FILE* openProcStatus() {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(getpid()));
  return std::fopen(path, "r");
}

}  // namespace

const qnString AppBase::_stars("*****************************************************************************\n");

// Records the program break as the zero point for getVMSize, so heap taken before this object
// exists is not counted.
AppBase::AppBase() : heapStart(static_cast<char*>(sbrk(0))) {}

AppBase::~AppBase() = default;

// Bytes by which the program break has moved since construction. Memory obtained by mmap does not
// show here, and a break at or below the starting point gives 0 instead of wrapping round.
unsigned long long AppBase::getVMSize() const {
  char* now = static_cast<char*>(sbrk(0));
  return now > heapStart ? static_cast<unsigned long long>(now - heapStart) : 0;
}

// Current virtual size of the process in bytes, or 0 if the status file cannot be opened or has no
// VmSize line.
unsigned long long AppBase::getProcVmSize() {
  FILE* fp = openProcStatus();
  if (!fp) return 0;
  char line[256];
  unsigned long long size = 0;
  while (std::fgets(line, sizeof line, fp)) {
    if (std::strncmp(line, "VmSize", 6) == 0) {
      // The kernel reports the size in kB: 2048 becomes 2097152 bytes.
      size = statusNumber(line) * 1024;
      break;
    }
  }
  std::fclose(fp);
  return size;
}

// Peak virtual size in bytes. Reading stops at the VmPeak line; if the file has none, the VmSize
// value is returned in its place, and 0 if that is absent too.
unsigned long long AppBase::getProcVmPeak() {
  FILE* fp = openProcStatus();
  if (!fp) return 0;
  char line[256];
  unsigned long long size = 0;
  unsigned long long result = 0;
  bool found = false;
  while (!found && std::fgets(line, sizeof line, fp)) {
    if (std::strncmp(line, "VmSize", 6) == 0) size = statusNumber(line);
    if (std::strncmp(line, "VmPeak", 6) == 0) {
      unsigned long long peak = statusNumber(line);
      result = (peak ? peak : size) * 1024;
      found = true;
    }
  }
  std::fclose(fp);
  return found ? result : size * 1024;
}

// The text is passed as an argument and not as the format, so a percent sign in it is printed as
// it stands.
void AppBase::print(const qnString& text) { msgAdapter.print("%s", static_cast<const char*>(text)); }
void AppBase::warning(const qnException& e) { msgAdapter.warning(e); }
void AppBase::error(const qnException& e) { msgAdapter.error(e); }
void AppBase::error(const qnCommon::IException& e) { msgAdapter.error(e); }
void AppBase::error(const qnString& text) { msgAdapter.printError("%s\n", static_cast<const char*>(text)); }
void AppBase::error(const char* text) { msgAdapter.printError("%s\n", text ? text : ""); }

// Hands the platform's load warning to libDefLoadWarning; without a list the path in the message
// is empty.
int AppBase::onLoadWarnings(Quillon_4::qnLibDefList* list, const qnString& msg,
                            Quillon_4::qnLibDefListWarningTypeEnum type) {
  qnString path;
  if (list) list->getPath(path);
  return libDefLoadWarning(path, msg, static_cast<unsigned>(type));
}

// Decides which load problems a run survives. Types 0 and 4 are printed as warnings and return 1;
// every other type throws, so loading does not go on past it.
int AppBase::libDefLoadWarning(const qnString& path, const qnString& msg, unsigned type) {
  const char* p = path;
  const char* m = msg;
  // Ids by the platform's warning type (0 unknown statement .. 8 bad library mode).
  static constexpr unsigned kThrown[] = {0,
                                         cLibDefCannotRead,
                                         cLibDefSyntax,
                                         cLibDefMissingInclude,
                                         0,
                                         cLibDefDuplicate,
                                         cLibDefBadLibPath,
                                         cLibDefUndefinedLib,
                                         cLibDefBadLibMode};
  if (type == 0) {
    warning(Exception(cLibDefUnknownStatement, m));
    return 1;
  }
  if (type == 4) {
    warning(Exception(cLibDefRecursion, p, m));
    return 1;
  }
  // The zeros at 0 and 4 are never used, since those types have returned above. Type 2 throws
  // cLibDefSyntax; a type of 9 or more lies beyond the table and throws cLibDefOther.
  unsigned id = type < sizeof kThrown / sizeof kThrown[0] ? kThrown[type] : cLibDefOther;
  throw Exception(id, p, m);
}

// Loads the base library, passes its entry function the kit version this program was built with,
// and then initialises the design layer. A base library without that entry function is reported as
// a kit older than the program.
void AppBase::startPlatform() {
  void* base = dlopen(kBaseLibrary, RTLD_LAZY);
  if (!base) throw BaseLibraryMissing{};
  // The handle stays open for the life of the process.
  auto entry = reinterpret_cast<int (*)(const char*)>(dlsym(base, kBaseEntry));
  if (!entry) throw _qnMacroAppError(1, kKitVersion);
  (void)entry(kKitVersion);
  Quillon_4::qnDesignInit(5, 520);
}

// Prints one message for a failed start. The platform exception wins if both pointers are set;
// with both null the fixed text is used, which is how a BaseLibraryMissing shows up.
void AppBase::reportInitFailure(const qnException* e, const qnCommon::IException* ie) {
  if (e)
    msgAdapter.error(*e);
  else if (ie)
    msgAdapter.error(*ie);
  else
    msgAdapter.printError("%s", "Unknown exception thrown from App<O>::init() function");
}

// Calls the given MsgAdapter method once for each message id listed in the option. Ids ahead of a
// bad word have already been applied when the exception is thrown.
void AppBase::applyMessageFilter(const Arg<ArgList>& option, const char* optionName,
                                 void (MsgAdapter::*filter)(unsigned)) {
  if (!option.isSpecified()) return;
  ArgList words = option.getValue();
  for (const qnString& word : words) {
    long id = std::strtol(word, nullptr, 10);
    // Leading digits are enough, so "10031x" counts as 10031, while "abc" and "0" both give 0 and
    // are refused.
    if (id == 0) {
      // The message quotes the whole list as the user gave it, joined by single blanks, and not
      // just the bad word.
      qnString all;
      for (unsigned i = 0; i < words.getNumElements(); ++i) {
        if (i) all += " ";
        all += words[i];
      }
      throw Exception(cBadMessageFilter, optionName, static_cast<const char*>(all));
    }
    (msgAdapter.*filter)(static_cast<unsigned>(id));
  }
}

// Reports a database that needs features this platform lacks, as a single error carrying the
// database name, the platform's own message, the program name and the list of features.
void AppBase::reportCompatError(const Quillon_4::qnCompatibilityError& e, const qnString& progName) {
  qnString database;
  e.getDatabaseName(database);
  // One line per feature the database uses that this platform lacks.
  static const char* const domainFmt =
      "\t%s of the %s feature, which applies to %s objects in the %s portion of the %s database in the %s domain.\n";
  static const char* const noDomainFmt =
      "\t%s of the %s feature, which applies to %s objects in the %s portion of the %s database.\n";
  qnString features;
  const Quillon_4::qnFeatureArray& list = *e.getFeatures();
  for (Quillon_4::qnUInt4 i = 0; i < list.getNumElements(); ++i) {
    const Quillon_4::qnFeature& f = *list[i];
    const char* modType = f.getDataModelModType().getName();
    const char* name = f.getName();
    const char* objectType = f.getObjectType().getName();
    const char* category = f.getCategory().getName();
    const char* dbType = f.getDBType().getName();
    // Only a feature with a domain is asked for the domain's name; the two formats differ by that
    // last argument.
    const std::string line = f.hasDomain() ? featureLine(domainFmt, modType, name, objectType, category, dbType,
                                                         f.getDomain().getName())
                                           : featureLine(noDomainFmt, modType, name, objectType, category, dbType);
    features += line.c_str();
  }
  msgAdapter.error(Exception(cIncompatibleDatabase, static_cast<const char*>(database),
                             static_cast<const char*>(e.getMsg()), static_cast<const char*>(progName),
                             static_cast<const char*>(features)));
}

// Prints the closing lines of a run. The argument 0 makes reset read the times before the memory,
// so reading memory is not counted in them.
void AppBase::trailer(const qnString& progName) {
  try {
    procStats.reset(0);
  } catch (const qnException& e) {
    // The closing lines still follow, with what could be read.
    msgAdapter.error(e);
  }
  msgAdapter.print(cFinished, static_cast<const char*>(progName));
  msgAdapter.print(cTimeElapsed, procStats.getElapsedTime());
  msgAdapter.print(cCpuTime, procStats.getUserTime());
  msgAdapter.print(cSystemTime, procStats.getSystemTime());
  msgAdapter.print(cPeakVM, getVMSize());
  msgAdapter.printStatus();
}

// Sets the log file from the option, or else from the program name with ".log" added, so a program
// name of "strmin" logs to "strmin.log".
void AppBase::logFileFor(const CommonOptions& options, const char* argv0) {
  if (options.logFileArg->isSpecified())
    msgAdapter.setLogFile(options.logFileArg->getValue());
  else
    msgAdapter.setLogFile(OptionParser::parseProgName(argv0 ? argv0 : "") + ".log");
}

void AppBase::header(const char* argv0) {
  qnString progName = OptionParser::parseProgName(argv0 ? argv0 : "");
  print(_stars);
  VersionInfo::printTool(progName, 1, &msgAdapter);
  print(_stars);
}

// Silences the normal message output when an argument names standard output or input for data.
// Help and version requests return first, since their text is the output the user asked for.
void AppBase::outFileFor(const CommonOptions& options, int argc, char** argv) {
  if (options.helpArg->isSpecified() || options.hArg->isSpecified() || options.versionArg->isSpecified() ||
      options.vArg->isSpecified())
    return;
  // Data written to standard output must not mix with messages.
  for (int i = 1; i < argc; ++i)
    if (argv[i] && TranslatorOptions::useStdio(argv[i])) msgAdapter.setOutFile(static_cast<FILE*>(nullptr));
}

}  // namespace qnUtil
