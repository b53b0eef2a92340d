// Process services: the session, timers, host name and sleep.
#pragma once

#include "qnBase/qnDefs.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

// One per process. Created by qnDesignInit; get() also creates it on first use
// so that process statistics taken before start-up never see a null session.
class qnSession : public qnObject {
 public:
  QN_TYPE_NUMBER(Session);
  static qnSession* get();
  static bool exists();

  // Virtual memory size of the process in bytes (from /proc/self/statm); 0
  // when it cannot be read.
  qnUInt8 calcVMSize() const;

 private:
  qnSession() : qnObject(qncSessionType, nullptr) {}
};

// Wall-clock timer on the monotonic clock, started at construction.
class qnTimer {
 public:
  qnTimer() { reset(); }
  void reset();
  // Seconds since construction or the last reset.
  double getElapsed() const;

 private:
  qnInt8 startNs = 0;
};

class qnSocket {
 public:
  // The host name; empty when the system cannot tell.
  static void getHostName(qnString& name);
};

void qnSleep(unsigned seconds);

}  // namespace Quillon_4
