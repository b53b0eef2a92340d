#include <cstdlib>

#include "qnDesign.h"

namespace Quillon_4 {

namespace {
struct InitState {
  bool done = false;
  int arg1 = 0;
  int arg2 = 0;
  bool deferAbortPolicy = false;
};
InitState initState;
}  // namespace

void qnDesignInit(int arg1, int arg2) {
  if (initState.done) return;
  qnSession::get();
  // Read for compatibility; the layer has no abort policy to defer.
  initState.deferAbortPolicy = std::getenv("QN_OBSERVER_DEFERABORTPOLICY") != nullptr;
  initState.arg1 = arg1;
  initState.arg2 = arg2;
  initState.done = true;
}

bool qnDesignIsInitialised() { return initState.done; }

void qnDesignGetInitArgs(int& arg1, int& arg2) {
  arg1 = initState.arg1;
  arg2 = initState.arg2;
}

}  // namespace Quillon_4
