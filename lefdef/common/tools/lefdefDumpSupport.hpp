// What the LEF and DEF behaviour dumps share: the line forms of tokens,
// callback data, messages and files, the chunked read function, and the
// callback result that stops a read on request.
#pragma once

#include <cstdio>

#include "lefdefTokenSeen.hpp"

namespace LefDefParser::lefdefDump {

inline FILE* out = stdout;
inline int callbackCalls = 0;
inline int stopAt = -1;  // the call whose result is stopValue
inline int stopValue = 0;

inline int result(int r) {
  ++callbackCalls;
  return callbackCalls == stopAt ? stopValue : r;
}

inline void logError(const char* t) { std::fprintf(out, "E|%s", t); }
inline void logWarning(const char* t) { std::fprintf(out, "W|%s", t); }
inline void lineReport(int n) { std::fprintf(out, "L|%d\n", n); }
inline void longLineReport(long long n) { std::fprintf(out, "LL|%lld\n", n); }

inline void printText(const char* s) { std::fprintf(out, "s<%s>\n", s ? s : "(null)"); }
inline void printNumber(double v) { std::fprintf(out, "d<%.17g>\n", v); }
inline void printInt(int v) { std::fprintf(out, "i<%d>\n", v); }
inline void printPointer(const void* v) { std::fprintf(out, "v<%s>\n", v ? "set" : "null"); }

// A read function that answers the first request (4 bytes) in full, then 1 to
// 9 bytes a call, the same sequence in every run.
inline size_t chunkRead(FILE* f, char* buffer, size_t size) {
  static unsigned rng = 12345;
  if (size == 4) return std::fread(buffer, 1, 4, f);
  rng = rng * 1103515245u + 12345u;
  size_t n = 1 + (rng >> 16) % 9;
  if (n > size) n = size;
  return std::fread(buffer, 1, n, f);
}

// One line per token; true at the end.
inline bool printToken(const lefdefTokenSeen& t) {
  std::fprintf(out, "T|%d|line %lld|", t.code, t.line);
  if (t.kind == lefdefTokenSeen::Name || t.kind == lefdefTokenSeen::String) std::fprintf(out, "<%s>", t.text);
  if (t.kind == lefdefTokenSeen::Number) std::fprintf(out, "%.17g", t.number);
  if (t.captured) std::fprintf(out, "{%s}", t.captured);
  std::fprintf(out, "\n");
  return t.kind == lefdefTokenSeen::End;
}

// The file's content on one line, when it exists.
inline void printFile(const char* name) {
  FILE* f = std::fopen(name, "rb");
  if (!f) return;
  std::fprintf(out, "F|%s|", name);
  int c;
  while ((c = std::fgetc(f)) != EOF) std::fputc(c, out);
  std::fclose(f);
  std::fprintf(out, "\n");
}

}  // namespace LefDefParser::lefdefDump
