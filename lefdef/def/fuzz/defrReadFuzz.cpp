// libFuzzer target: one defrRead of the input with every callback set and the paths stored
// in the nets, and a second read of the same input split into 1-9 byte blocks. Besides the
// sanitizers' findings it stops on a result other than 0, 1 or 2 and on a callback after a
// counted error. Built with QN_FUZZ=ON under clang; seeds come from defFuzzSeeds (the
// reader tests' designs), other DEF files may be given on the command line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "defrData.hpp"
#include "defrReader.hpp"

using namespace LefDefParser;

namespace {

int callbacks = 0;

template <class Data>
int count(defrCallbackType_e, Data, defiUserData) {
  if (defContext.data->hadCountedError) std::abort();
  ++callbacks;
  return 0;
}

void quiet(const char*) {}

// Small blocks put tokens across the buffer ends.
size_t smallBlocks(FILE* file, char* buffer, size_t size) {
  static unsigned state = 1;
  state = state * 1103515245u + 12345u;
  size_t n = 1 + (state >> 16) % 9;
  if (size == 4 || n > size) n = size;
  return std::fread(buffer, 1, n, file);
}

void setUp() {
  defrInitSession(1);
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(count<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  defrSetAddPathToNet();
  defrSetLogFunction(quiet);
  defrSetWarningLogFunction(quiet);
}

int read(const uint8_t* data, size_t size, bool blocks) {
  FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f) return 0;
  defrSetReadFunction(blocks ? smallBlocks : nullptr);
  int result = defrRead(f, "fuzz.def", nullptr, 1);
  std::fclose(f);
  if (result < 0 || result > 2) std::abort();  // no callback asks for another result
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setUp(), true);
  (void)ready;
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  read(data, size, false);
  read(data, size, true);
  return 0;
}
