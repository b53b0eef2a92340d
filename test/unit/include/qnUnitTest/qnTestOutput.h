// The channel through which a test writes its log: one output file, written
// without buffering, and an indentation prefix of spaces that nested dumps
// lengthen and shorten. The database dump printer sits on it.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "qnBase.h"

class qnTestOutput {
 public:
  // The name space of every name a print function turns into text.
  static Quillon_4::qnNativeNS nameSpace;

  qnTestOutput();
  // Does not close the file: the owner calls closeOutFile first.
  virtual ~qnTestOutput();
  qnTestOutput(const qnTestOutput&) = delete;
  qnTestOutput& operator=(const qnTestOutput&) = delete;

  // Opens path for writing (truncating), unbuffered. Failure throws qnError
  // 181 with the path, 'w' and the system's text, and leaves no file open.
  void openOutFile(const Quillon_4::qnString& path);
  // Flushes and closes the file; the close result, or 0 when none is open.
  int closeOutFile();
  bool isOpen() const { return file != nullptr; }
  FILE* getFile() const { return file; }

  // The prefix never goes below empty; without an argument the default
  // step (zero) applies, so the prefix stays as it is.
  void incIndent(unsigned n);
  void decIndent(unsigned n);
  void incIndent() { incIndent(defaultStep); }
  void decIndent() { decIndent(defaultStep); }
  const char* getPrefix() const { return prefix; }
  unsigned getPrefixLength() const { return prefixLength; }

  // Every write does nothing while no file is open.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void vPrint(const char* format, va_list args);
  void printPrefix();
  // The prefix, then the text; the format supplies its own line end.
  void printLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // "label:\tSucceeded" or "label:\tFailed" as a line; returns status.
  int printStatus(const char* label, int status);
  // "path:\t'.../name'" with the part of the path after its last '/'.
  void printPath(const Quillon_4::qnString& path);

 private:
  // The run loop opens and closes the test's output file itself.
  friend class qnUnitTest;

  FILE* file = nullptr;
  char* prefix;  // prefixLength spaces and a terminating zero, from qnMemory
  unsigned prefixCapacity;
  unsigned prefixLength = 0;
  unsigned defaultStep = 0;
};
