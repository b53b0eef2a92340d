// Version lines, format registries, the utilities' build record and the
// process statistics behind a run's closing lines.
#ifndef QN_VERSION_INFO_H
#define QN_VERSION_INFO_H

#include <memory>

#include "qnBase.h"

namespace qnUtil {

class MsgAdapter;

// The build number that every build record of the system carries.
inline constexpr unsigned cSystemBuildNumber = 19031;
inline constexpr char cSystemVersion[] = "22.50.095";
inline constexpr char cSystemBuildText[] = "March 2019 for Tessaloom";

class qnUtilBuild {
 public:
  // Made on first use and destroyed at exit.
  static const Quillon_4::qnBuildInfo& getBuildInfo();
};

class FormatInfo {
 public:
  FormatInfo(const Quillon_4::qnString& name, const Quillon_4::qnString& version) : name(name), version(version) {}
  // "Quillon" with the utilities' major and minor release ("22.50").
  static FormatInfo Quillon();

  const Quillon_4::qnString& getName() const { return name; }
  const Quillon_4::qnString& getVersion() const { return version; }

 private:
  Quillon_4::qnString name;
  Quillon_4::qnString version;
};

// Input and output formats register themselves when constructed. The
// registry does not own them; each leaves it when destroyed, so the registry
// never points at a dead object.
class InputInfo : public FormatInfo {
 public:
  InputInfo(const Quillon_4::qnString& name, const Quillon_4::qnString& version);
  explicit InputInfo(const FormatInfo& info);
  ~InputInfo();
  InputInfo(const InputInfo&) = delete;
  InputInfo& operator=(const InputInfo&) = delete;

  static const InputInfo* find(const Quillon_4::qnString& name);

  static InputInfo** _inputs;
  static unsigned _inputArraySize;
  static unsigned _numInputs;
};

class OutputInfo : public FormatInfo {
 public:
  OutputInfo(const Quillon_4::qnString& name, const Quillon_4::qnString& version);
  explicit OutputInfo(const FormatInfo& info);
  ~OutputInfo();
  OutputInfo(const OutputInfo&) = delete;
  OutputInfo& operator=(const OutputInfo&) = delete;

  static const OutputInfo* find(const Quillon_4::qnString& name);

  static OutputInfo** _outputs;
  static unsigned _outputArraySize;
  static unsigned _numOutputs;
};

// All lines go through the adapter's print; a null adapter means the default one.
class VersionInfo {
 public:
  static void printTool(const Quillon_4::qnString& toolName, int aligned, MsgAdapter* adapter);
  static void printFormats(const Quillon_4::qnString& toolName, int aligned, MsgAdapter* adapter);
  static void printPackages(const Quillon_4::qnString& toolName, int aligned, MsgAdapter* adapter);
  static void setPackageSpacing(unsigned spacing) { _packageSpacing = spacing; }
  static void printDateTime(MsgAdapter* adapter);

  static unsigned _packageSpacing;
  static MsgAdapter& defaultAdapter();
};

class ProcStats {
 public:
  ProcStats();

  // Elapsed time from the timer, user and system time of the process; throws
  // 10060 when the system refuses (the elapsed time is taken already).
  void resetTimes();
  void resetMemory();
  void reset(int memoryFirst);
  void setCycle(unsigned long long c) { cycle = c; }

  double getUserTime() const { return userTime; }
  double getSystemTime() const { return systemTime; }
  double getElapsedTime() const { return elapsedTime; }
  unsigned long long getVMSize() const { return vmSize; }
  unsigned long long getCycle() const { return cycle; }

 private:
  double userTime = 0;
  double systemTime = 0;
  double elapsedTime = 0;
  Quillon_4::qnTimer timer;
  unsigned long long vmSize = 0;
  unsigned long long cycle = 0;
};

class TimeStats {
 public:
  // Memory first at the start and last at the stop, so the time readings lie
  // closest to the timed work.
  virtual void startTiming();
  virtual void stopTiming();

  ProcStats start;
  ProcStats stop;
  int disabled = 0;
};

}  // namespace qnUtil

#endif
