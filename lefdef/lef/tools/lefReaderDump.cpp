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

#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "lefTokenStream.hpp"
#include "lefrReader.hpp"

using namespace LefDefParser;

namespace {
FILE* out = stdout;

int callbackCalls = 0;
int stopAt = -1;

void lineReport(int n) { std::fprintf(out, "L|%d\n", n); }
void logError(const char* t) { std::fprintf(out, "E|%s", t); }
void logWarning(const char* t) { std::fprintf(out, "W|%s", t); }

int result(int r) {
  ++callbackCalls;
  return callbackCalls == stopAt ? 7 : r;
}
void head(lefrCallbackType_e k) { std::fprintf(out, "C|%d|line %d|", static_cast<int>(k), lefrLineNumber()); }

template <class T>
int rec(lefrCallbackType_e k, T, void*) {
  head(k);
  std::fprintf(out, "object\n");
  return result(0);
}
template <>
int rec<const char*>(lefrCallbackType_e k, const char* s, void*) {
  head(k);
  std::fprintf(out, "s<%s>\n", s ? s : "(null)");
  return result(0);
}
template <>
int rec<double>(lefrCallbackType_e k, double v, void*) {
  head(k);
  std::fprintf(out, "d<%.17g>\n", v);
  return result(0);
}
template <>
int rec<int>(lefrCallbackType_e k, int v, void*) {
  head(k);
  std::fprintf(out, "i<%d>\n", v);
  return result(0);
}
template <>
int rec<void*>(lefrCallbackType_e k, void* v, void*) {
  head(k);
  std::fprintf(out, "v<%s>\n", v ? "set" : "null");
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

unsigned rng = 12345;
size_t chunkRead(FILE* f, char* buffer, size_t size) {
  if (size == 4) return std::fread(buffer, 1, 4, f);
  rng = rng * 1103515245u + 12345u;
  size_t n = 1 + (rng >> 16) % 9;
  if (n > size) n = size;
  return std::fread(buffer, 1, n, f);
}

void tokenize(FILE* f, const char* path) {
  lefTokenStreamStart(f, path);
  for (;;) {
    lefTokenSeen t = lefTokenStreamNext();
    std::fprintf(out, "T|%d|line %d|", t.code, t.line);
    if (t.kind == lefTokenSeen::Name || t.kind == lefTokenSeen::String) std::fprintf(out, "<%s>", t.text);
    if (t.kind == lefTokenSeen::Number) std::fprintf(out, "%.17g", t.number);
    if (t.captured) std::fprintf(out, "{%s}", t.captured);
    std::fprintf(out, "\n");
    if (t.kind == lefTokenSeen::End) break;
  }
}

void dumpTokens(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return;
  tokenize(f, path);
  std::fclose(f);
}

void dumpFile(const char* name) {
  FILE* f = std::fopen(name, "rb");
  if (!f) return;
  std::fprintf(out, "F|%s|", name);
  int c;
  while ((c = std::fgetc(f)) != EOF) std::fputc(c, out);
  std::fclose(f);
  std::fprintf(out, "\n");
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
  if (mode == "stop") stopAt = 3;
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
    dumpFile("lefRWarning.log");
  }
  lefrClear();
  return 0;
}
