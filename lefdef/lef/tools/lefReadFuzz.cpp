// libFuzzer target: each input is read by lefrRead in a fresh session with
// every callback set; the callbacks print their data through the getters.
// The read must end with 0, 1 or 2 and call no callback once an error was
// counted; anything else, a crash or a sanitizer report is a finding.
//
// Built with -DQN_FUZZ=ON and clang (see lefdef/lef/CMakeLists.txt); run as
//   lefReadFuzz [options] NEW_INPUTS_DIR lefdef/lef/tests/fixtures [MORE_SEED_DIRS...]
// libFuzzer writes new inputs into the first directory only, so seed
// directories given after it are read, never copied or changed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "lefCallbackText.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

using namespace LefDefParser;

namespace {

std::string transcript;

// Called by the recording callbacks before they return.
int checkNoCountedError(lefrCallbackType_e, int) {
  if (lefData->countedErrors != 0) __builtin_trap();
  return 0;
}

void discard(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lefrInitSession(1);
  lefrSetLogFunction(discard);
  lefrSetWarningLogFunction(discard);
  transcript.clear();
  lefRecordTo(&transcript, checkNoCountedError);
  lefRecordAllCallbacks();
  // fmemopen refuses an empty buffer; an empty file is the same input.
  FILE* file = size ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::tmpfile();
  if (!file) return 0;
  int result = lefrRead(file, "fuzz.lef", nullptr);
  std::fclose(file);
  if (result < 0 || result > 2) __builtin_trap();
  return 0;
}
