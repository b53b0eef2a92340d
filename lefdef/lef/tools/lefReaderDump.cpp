// Dump of the LEF reader's observable behaviour: tokens with their values and
// line numbers, callbacks with their data, messages and results, in several
// setting modes. Two builds of the reader that should behave alike give
// byte-identical dumps; scripts/reader-dump runs every mode over a file list.
//
// usage: lefReaderDump <mode> <file>
//   tok tokci tokalt  tokens only: default, names not case-sensitive with shift
//                     case, comment character '!' with escapes off
//   cb cbci cbalt     every callback: default (with line reports), the tokci
//                     settings and version 5.5, the tokalt settings
//   nocb chunk gz     no callbacks; every callback with a read function of 1-9
//                     bytes a call; every callback through the gzip functions
//   stop unused log   the third callback returns 7; the unused-callback count
//                     and report; limits and disabled messages with the
//                     warning log file
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lefCallbackText.hpp"
#include "lefDumpTechnology.hpp"
#include "lefLayerDump.hpp"
#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "lefTokenStream.hpp"
#include "lefrReader.hpp"
#include "lefdefDumpSupport.hpp"

using namespace LefDefParser;

using namespace LefDefParser::lefdefDump;

namespace {

void head(lefrCallbackType_e k) { std::fprintf(out, "C|%d|line %d|", static_cast<int>(k), lefrLineNumber()); }

// Objects print their getters' values: the technology objects through their
// dump, the others through the callback text.
template <class T>
auto printObject(T* data, int) -> decltype(dumpData(out, data), void()) {
  dumpData(out, data);
}
template <class T>
void printObject(T* data, long) {
  std::fprintf(out, "%s\n", lefDataText(data).c_str());
}

template <class T>
int rec(lefrCallbackType_e k, T data, void*) {
  head(k);
  printObject(data, 0);
  return result(0);
}
template <>
int rec<const char*>(lefrCallbackType_e k, const char* s, void*) {
  head(k);
  printText(s);
  return result(0);
}
template <>
int rec<double>(lefrCallbackType_e k, double v, void*) {
  head(k);
  printNumber(v);
  return result(0);
}
template <>
int rec<int>(lefrCallbackType_e k, int v, void*) {
  head(k);
  printInt(v);
  return result(0);
}
template <>
int rec<void*>(lefrCallbackType_e k, void* v, void*) {
  head(k);
  printPointer(v);
  return result(0);
}
template <>
int rec<lefiUnits*>(lefrCallbackType_e k, lefiUnits* u, void*) {
  head(k);
  std::fprintf(out, "units");
  if (u->hasDatabase()) std::fprintf(out, " db %s %.17g", u->databaseName(), u->databaseNumber());
  if (u->hasTime()) std::fprintf(out, " t %.17g", u->time());
  if (u->hasCapacitance()) std::fprintf(out, " c %.17g", u->capacitance());
  if (u->hasResistance()) std::fprintf(out, " r %.17g", u->resistance());
  if (u->hasPower()) std::fprintf(out, " p %.17g", u->power());
  if (u->hasCurrent()) std::fprintf(out, " i %.17g", u->current());
  if (u->hasVoltage()) std::fprintf(out, " v %.17g", u->voltage());
  if (u->hasFrequency()) std::fprintf(out, " f %.17g", u->frequency());
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<lefiUseMinSpacing*>(lefrCallbackType_e k, lefiUseMinSpacing* s, void*) {
  head(k);
  std::fprintf(out, "ums %s %d\n", s->name(), s->value());
  return result(0);
}
template <>
int rec<lefiLayer*>(lefrCallbackType_e k, lefiLayer* l, void*) {
  head(k);
  std::fputs(lefLayerText(*l).c_str(), out);
  return result(0);
}
template <>
int rec<lefiPoints>(lefrCallbackType_e k, lefiPoints p, void*) {
  head(k);
  std::fprintf(out, "pt %.17g %.17g\n", p.x, p.y);
  return result(0);
}

void setAll() {
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefrSet##Kind##Cbk(rec<DataType>);
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
}

void dumpTokens(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return;
  lefTokenStreamStart(f, path);
  while (!printToken(lefTokenStreamNext())) {
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string mode = argv[1];
  const char* path = argv[2];
  std::remove("lefRWarning.log");
  lefrInitSession(1);
  lefrSetLogFunction(logError);
  if (mode != "log") lefrSetWarningLogFunction(logWarning);
  if (mode == "tokci" || mode == "cbci") {
    lefrSetCaseSensitivity(0);
    lefrSetShiftCase();
  }
  if (mode == "cbci") lefrSetVersionValue("5.5");
  if (mode == "tokalt" || mode == "cbalt") {
    lefrSetCommentChar('!');
    lefrDisablePropStrProcess();
  }
  if (mode == "log") {
    int numbers[] = {2007, 3000};
    lefrDisableParserMsgs(2, numbers);
    lefrSetLimitPerMsg(2001, 1);
    lefrSetLimitPerMsg(1000, 1);
    lefrSetTotalMsgLimit(4);
    lefrSetCaseSensitiveWarnings(1);
    lefrSetUnitsWarnings(2);
  }
  if (mode.rfind("tok", 0) == 0) {
    dumpTokens(path);
    lefrClear();
    return 0;
  }
  if (mode != "nocb") setAll();
  if (mode == "cb" || mode == "chunk") {
    lefrSetLineNumberFunction(lineReport);
    lefrSetDeltaNumberLines(mode == "cb" ? 500 : 7);
  }
  if (mode == "stop") {
    stopAt = 3;
    stopValue = 7;
  }
  if (mode == "unused") {
    lefrClear();
    lefrInitSession(1);
    lefrSetLogFunction(logError);
    lefrSetWarningLogFunction(logWarning);
    lefrSetRegisterUnusedCallbacks();
  }
  int r;
  if (mode == "gz") {
    void* h = lefGZipOpen(path, "rb");
    r = lefrReadGZip(h, path, nullptr);
    lefGZipClose(h);
  } else {
    if (mode == "chunk") lefrSetReadFunction(chunkRead);
    FILE* f = std::fopen(path, "rb");
    r = lefrRead(f, path, nullptr);
    std::fclose(f);
  }
  std::fprintf(out, "R|%d|line %d|calls %d\n", r, lefrLineNumber(), callbackCalls);
  if (mode == "unused") lefrPrintUnusedCallbacks(out);
  if (mode == "log") {
    lefrClear();
    printFile("lefRWarning.log");
  }
  lefrClear();
  return 0;
}
