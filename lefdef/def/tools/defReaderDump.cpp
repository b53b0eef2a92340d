// Dump of the DEF reader's observable behaviour: tokens with their values and
// line numbers, callbacks with their data, messages and results, in several
// setting modes. Two builds of the reader that should behave alike give
// byte-identical dumps; scripts/reader-dump runs every mode over a file list.
//
// usage: defReaderDump <mode> <file>
//   tok tokci tokalt  tokens only: default, names-case default 0, comment
//                     character '!' with escapes off
//   m0 ... m15        a read whose bits say: 1 names-case default 0, 2 every
//                     callback (with line reports), 4 a read function of 1-9
//                     bytes a call, 8 property-string escapes off
//   log gz stop unused  limits and disabled messages with the warning log file;
//                     every callback through the gzip functions; the third
//                     callback returns 2; the unused-callback count and report
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "defiMisc.hpp"
#include "defiProp.hpp"
#include "defiSite.hpp"
#include "defTokenStream.hpp"
#include "defrReader.hpp"
#include "lefdefDumpSupport.hpp"

using namespace LefDefParser;

using namespace LefDefParser::lefdefDump;

namespace {

void head(defrCallbackType_e k) {
  std::fprintf(out, "C|%d|%s|line %lld|", static_cast<int>(k), typeToString(k), defrLongLineNumber());
}

template <class T>
int rec(defrCallbackType_e k, T, defiUserData) {
  head(k);
  std::fprintf(out, "object\n");
  return result(0);
}
template <>
int rec<const char*>(defrCallbackType_e k, const char* s, defiUserData) {
  head(k);
  printText(s);
  return result(0);
}
template <>
int rec<double>(defrCallbackType_e k, double v, defiUserData) {
  head(k);
  printNumber(v);
  return result(0);
}
template <>
int rec<int>(defrCallbackType_e k, int v, defiUserData) {
  head(k);
  printInt(v);
  return result(0);
}
template <>
int rec<void*>(defrCallbackType_e k, void* v, defiUserData) {
  head(k);
  printPointer(v);
  return result(0);
}
template <>
int rec<defiProp*>(defrCallbackType_e k, defiProp* p, defiUserData) {
  head(k);
  std::fprintf(out, "prop %s %s %c", p->propType(), p->propName(), p->dataType() ? p->dataType() : '0');
  if (p->hasRange()) std::fprintf(out, " range %.17g %.17g", p->left(), p->right());
  if (p->hasNumber()) std::fprintf(out, " num %.17g", p->number());
  if (p->hasString()) std::fprintf(out, " str<%s>", p->string());
  if (p->hasNameMapString()) std::fprintf(out, " namemap");
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiSite*>(defrCallbackType_e k, defiSite* s, defiUserData) {
  head(k);
  std::fprintf(out, "site %s %.17g %.17g %d %s %.17g %.17g %.17g %.17g\n", s->name(), s->x_orig(), s->y_orig(),
               s->orient(), s->orientStr(), s->x_num(), s->y_num(), s->x_step(), s->y_step());
  return result(0);
}
template <>
int rec<defiBox*>(defrCallbackType_e k, defiBox* b, defiUserData) {
  head(k);
  std::fprintf(out, "box %d %d %d %d", b->xl(), b->yl(), b->xh(), b->yh());
  defiPointList p = b->getPoint();
  for (int i = 0; i < p.numPoints; ++i) std::fprintf(out, " (%d %d)", p.x[i], p.y[i]);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiPinCap*>(defrCallbackType_e k, defiPinCap* c, defiUserData) {
  head(k);
  std::fprintf(out, "pincap %d %.17g\n", c->pin(), c->cap());
  return result(0);
}

void setAll() {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(rec<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string mode = argv[1];
  const char* path = argv[2];
  std::remove("defRWarning.log");
  defrInitSession(1);
  defrSetLogFunction(logError);
  if (mode != "log") defrSetWarningLogFunction(logWarning);
  if (mode.rfind("tok", 0) == 0) {
    FILE* f = std::fopen(path, "rb");
    if (mode == "tokalt") {
      defrSetCommentChar('!');
      defrDisablePropStrProcess();
    }
    defTokenStreamStart(f, path, mode == "tokci" ? 0 : 1);
    while (!printToken(defTokenStreamNext())) {
    }
    defTokenStreamEnd();
    std::fclose(f);
    defrClear();
    return 0;
  }
  int bits = 2;
  if (mode[0] == 'm') bits = std::atoi(mode.c_str() + 1);
  if (mode == "log") {
    int numbers[] = {7012, 8000};
    defrDisableParserMsgs(2, numbers);
    defrSetLimitPerMsg(5500, 1);
    defrSetLimitPerMsg(6000, 1);
    defrSetTotalMsgLimit(3);
    defrSetCaseSensitiveWarnings(1);
    defrSetUnitsWarnings(2);
  }
  if (bits & 2) setAll();
  if (bits & 8) defrDisablePropStrProcess();
  if (mode == "stop") {
    stopAt = 3;
    stopValue = 2;
  }
  if (mode == "unused") defrSetRegisterUnusedCallbacks();
  if ((bits & 2) && !(bits & 4)) {
    defrSetLineNumberFunction(lineReport);
    defrSetDeltaNumberLines(300);
  } else if (bits & 2) {
    defrSetLongLineNumberFunction(longLineReport);
    defrSetDeltaNumberLines(7);
  }
  int r;
  if (mode == "gz") {
    defGZFile h = defGZipOpen(path, "rb");
    r = defrReadGZip(h, path, nullptr);
    defGZipClose(h);
  } else {
    if (bits & 4) defrSetReadFunction(chunkRead);
    FILE* f = std::fopen(path, "rb");
    r = defrRead(f, path, nullptr, (bits & 1) ? 0 : 1);
    std::fclose(f);
  }
  std::fprintf(out, "R|%d|line %lld|calls %d\n", r, defrLongLineNumber(), callbackCalls);
  if (mode == "unused") defrPrintUnusedCallbacks(out);
  if (mode == "log") {
    defrClear();
    printFile("defRWarning.log");
  }
  defrClear();
  return 0;
}
