/*
 * Keeps registries of input and output formats, prints tool, library, format and start-time lines,
 * and takes readings of process time and memory. InputInfo and OutputInfo objects enter a static
 * pointer array on construction and leave it on destruction, and printFormats lists whatever is
 * registered at that moment. The print functions write through the adapter they are given, or
 * through one shared default if it is null. ProcStats holds a single reading, and TimeStats takes
 * one at each end of an interval.
 */
#include "qnVersionInfo.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "qnMsgAdapter.h"
#include "qnUtilException.h"

using Quillon_4::qnBuildInfo;
using Quillon_4::qnString;

namespace qnUtil {

const qnBuildInfo& qnUtilBuild::getBuildInfo() {
  // Built on the first call, so code running during static initialisation can already use it.
  static const qnBuildInfo info("qnUtil", cSystemVersion, cSystemBuildText, cSystemBuildNumber, 22, 50);
  return info;
}

FormatInfo FormatInfo::Quillon() {
  const qnBuildInfo& build = qnUtilBuild::getBuildInfo();
  qnString version;
  // Both parts are padded to two digits: 22 and 5 would give 22.05.
  version.format("%02u.%02u", build.getMajorRelease(), build.getMinorRelease());
  return FormatInfo("Quillon", version);
}

namespace {

// Appends to a registry whose capacity grows by 4.
template <class T>
void registerFormat(T**& array, unsigned& capacity, unsigned& count, T* info) {
  // The array starts null with capacity 0, so the first entry already allocates: capacity goes
  // from 0 to 4, and the fifth entry raises it to 8. The array holds plain pointers and does not
  // own the objects.
  if (count == capacity) {
    T** grown = new T*[capacity + 4];
    std::copy(array, array + count, grown);
    delete[] array;
    array = grown;
    capacity += 4;
  }
  array[count++] = info;
}

template <class T>
void unregisterFormat(T** array, unsigned& count, T* info) {
  T** end = array + count;
  T** it = std::find(array, end, info);
  if (it == end) return;
  // Closes the gap by shifting the later entries down, which keeps the registration order for
  // printing. The capacity stays as it is.
  std::copy(it + 1, end, it);
  --count;
}

template <class T>
const T* findFormat(T* const* array, unsigned count, const qnString& name) {
  // If two entries share a name, the one registered earlier wins.
  for (unsigned i = 0; i < count; ++i)
    if (array[i]->getName() == name) return array[i];
  return nullptr;
}

MsgAdapter& orDefault(MsgAdapter* adapter) { return adapter ? *adapter : VersionInfo::defaultAdapter(); }

}  // namespace

// These constant initial values are in place before any constructor runs, so format objects
// defined as globals in other files can register in any order.
InputInfo** InputInfo::_inputs = nullptr;
unsigned InputInfo::_inputArraySize = 0;
unsigned InputInfo::_numInputs = 0;
OutputInfo** OutputInfo::_outputs = nullptr;
unsigned OutputInfo::_outputArraySize = 0;
unsigned OutputInfo::_numOutputs = 0;

InputInfo::InputInfo(const qnString& name, const qnString& version) : FormatInfo(name, version) {
  registerFormat(_inputs, _inputArraySize, _numInputs, this);
}
// Delegates to the constructor above, which registers the new object exactly once.
InputInfo::InputInfo(const FormatInfo& info) : InputInfo(info.getName(), info.getVersion()) {}
InputInfo::~InputInfo() { unregisterFormat(_inputs, _numInputs, this); }
const InputInfo* InputInfo::find(const qnString& name) { return findFormat(_inputs, _numInputs, name); }

OutputInfo::OutputInfo(const qnString& name, const qnString& version) : FormatInfo(name, version) {
  registerFormat(_outputs, _outputArraySize, _numOutputs, this);
}
OutputInfo::OutputInfo(const FormatInfo& info) : OutputInfo(info.getName(), info.getVersion()) {}
OutputInfo::~OutputInfo() { unregisterFormat(_outputs, _numOutputs, this); }
const OutputInfo* OutputInfo::find(const qnString& name) { return findFormat(_outputs, _numOutputs, name); }

// Minimum width of the version column in the aligned library list; a version like 22.50.095 fills
// it exactly.
unsigned VersionInfo::_packageSpacing = 9;

MsgAdapter& VersionInfo::defaultAdapter() {
  static MsgAdapter adapter;
  return adapter;
}

void VersionInfo::printTool(const qnString& toolName, int aligned, MsgAdapter* adapter) {
  MsgAdapter& a = orDefault(adapter);
  // Converted here because a string object cannot go through a variable argument list to %s.
  const char* name = toolName;
  if (const qnBuildInfo* build = qnBuildInfo::find(name)) {
    if (aligned)
      a.print("Tool:\t\t%-18s  %-5s\n", name, build->getVersion());
    else
      a.print("Tool:\t%s\t%s\n", name, build->getVersion());
  } else {
    a.print("Tool:\t%s\tUnknown version\n", name);
  }
}

void VersionInfo::printFormats(const qnString&, int aligned, MsgAdapter* adapter) {
  MsgAdapter& a = orDefault(adapter);
  auto line = [&](const char* kind, const FormatInfo& f) {
    const char* name = f.getName();
    const char* version = f.getVersion();
    if (aligned)
      a.print("%s:\t\t%-18s  %s\n", kind, name, version);
    else
      a.print("%s:\t%s\t%s\n", kind, name, version);
  };
  for (unsigned i = 0; i < InputInfo::_numInputs; ++i) line("Input", *InputInfo::_inputs[i]);
  for (unsigned i = 0; i < OutputInfo::_numOutputs; ++i) line("Output", *OutputInfo::_outputs[i]);
}

void VersionInfo::printPackages(const qnString& toolName, int aligned, MsgAdapter* adapter) {
  MsgAdapter& a = orDefault(adapter);
  // Null if the tool has no record; then nothing is skipped below.
  const qnBuildInfo* own = qnBuildInfo::find(toolName);
  // A copy of the list: printing must not be disturbed by records coming or going.
  std::vector<const qnBuildInfo*> records(qnBuildInfo::packages, qnBuildInfo::packages + qnBuildInfo::numPackages);
  for (const qnBuildInfo* r : records) {
    if (r == own) continue;
    if (aligned)
      a.print("Library:\t%-18s  %-*s  %s\n", r->getName(), static_cast<int>(_packageSpacing), r->getVersion(),
              r->getBuildText());
    else
      a.print("Library:\t%s\t%s\t%s\n", r->getName(), r->getVersion(), r->getBuildText());
  }
}

void VersionInfo::printDateTime(MsgAdapter* adapter) {
  MsgAdapter& a = orDefault(adapter);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // The 24-character asctime form, without its line feed.
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
  qnString host;
  Quillon_4::qnSocket::getHostName(host);
  a.print(cStarted, text, static_cast<const char*>(host));
}

ProcStats::ProcStats() { timer.reset(); }

void ProcStats::resetTimes() {
  // Counts from the reset in the constructor. It is stored before getrusage, so if that fails and
  // throws, elapsedTime is new while the two CPU times keep their old values.
  elapsedTime = timer.getElapsed();
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) throw Exception(cNoProcStats);
  // Seconds plus microseconds as a fraction: 2 s and 500000 us give 2.5.
  userTime = static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1000000.0;
  systemTime = static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1000000.0;
}

void ProcStats::resetMemory() { vmSize = Quillon_4::qnSession::get()->calcVMSize(); }

// The order matters because reading the memory size takes time itself: with memoryFirst that cost
// falls before the times are read, otherwise after.
void ProcStats::reset(int memoryFirst) {
  if (memoryFirst) {
    resetMemory();
    resetTimes();
  } else {
    resetTimes();
    resetMemory();
  }
}

// The start reads memory first and the times last, while stopTiming reads the times first. Neither
// memory reading therefore falls inside the measured interval. Swapping either argument would add
// that cost to the result.
void TimeStats::startTiming() {
  if (!disabled) start.reset(1);
}

void TimeStats::stopTiming() {
  if (!disabled) stop.reset(0);
}

}  // namespace qnUtil
