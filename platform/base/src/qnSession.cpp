#include "qnBase/qnSession.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Quillon_4 {

namespace {
qnSession* theSession = nullptr;
}

qnSession* qnSession::get() {
  // Never destroyed: objects may ask for it from static destructors.
  if (!theSession) theSession = new qnSession();
  return theSession;
}

bool qnSession::exists() { return theSession != nullptr; }

qnUInt8 qnSession::calcVMSize() const {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long pages = 0;
  int n = std::fscanf(f, "%llu", &pages);
  std::fclose(f);
  if (n != 1) return 0;
  long pageSize = sysconf(_SC_PAGESIZE);
  return qnUInt8(pages) * qnUInt8(pageSize > 0 ? pageSize : 4096);
}

void qnTimer::reset() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  startNs = qnInt8(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double qnTimer::getElapsed() const {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  qnInt8 now = qnInt8(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  return double(now - startNs) / 1e9;
}

void qnSocket::getHostName(qnString& name) {
  char buf[256];
  if (gethostname(buf, sizeof buf) != 0) {
    name = "";
    return;
  }
  buf[sizeof buf - 1] = 0;  // a truncated name need not be terminated
  name = buf;
}

void qnSleep(unsigned seconds) {
  timespec ts{time_t(seconds), 0};
  // Sleep the full time even when a signal interrupts.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace Quillon_4
