// Small LEF data objects of file-level statements and the shared services of
// every data object (case folding, message output, orientation words, debug
// switches, allocation).
#pragma once

#include <cstddef>
#include <cstdio>

namespace LefDefParser {

// A point handed by value to the MacroOrigin and MacroSize callbacks.
struct lefiPoints {
  double x;
  double y;
};

// USEMINSPACING OBS|PIN ON|OFF.
class lefiUseMinSpacing {
 public:
  lefiUseMinSpacing();
  ~lefiUseMinSpacing();
  lefiUseMinSpacing(const lefiUseMinSpacing&) = delete;
  lefiUseMinSpacing& operator=(const lefiUseMinSpacing&) = delete;

  void Init();
  void Destroy();
  void set(const char* name, int value);

  const char* name() const { return name_; }
  int value() const { return value_; }
  void print(FILE* f) const;

 private:
  char* name_ = nullptr;
  int value_ = 0;
};

// The reader's allocation functions; they use the client's functions when set.
void* lefMalloc(size_t size);
void* lefRealloc(void* old, size_t size);
void lefFree(void* block);

// Message output of the data objects: check 0 applies the read's limits and
// counts, check 1 (the reader's own errors) does not.
void lefiError(int check, int msgNum, const char* text);

// The name as the current read stores names: upper-cased only when names are
// not case-sensitive and shift-case is on. The result may be a shared buffer
// that the next call overwrites.
const char* CASE(const char* name);
const char* lefUpperCase(const char* name);
const char* lefiOrientStr(int orient);
int lefiDebug(int num);
void lefiSetDebug(int num, int value);

}  // namespace LefDefParser
