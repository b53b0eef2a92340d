// The application of ferrule: the kit's driver over the test options, and
// the handler that main runs it in.
#pragma once

#include <functional>

#include "qnUnitTest.h"

inline constexpr char cFerruleDescription[] = "Exercise the Quillon LEFDEF Unit Test Suite";

class ferruleApp : public qnTestApp<qnTestOptions> {
 public:
  explicit ferruleApp(const Quillon_4::qnString& description);
  ~ferruleApp() override;
};

// Runs the driver. A platform exception, a plug-in interface exception or
// any other that leaves it is reported through the application as an error,
// in that order of handlers, and the exit status becomes 1.
void runFerruleDriver(qnUtil::AppBase& app, const std::function<void()>& driver);

// The program's build record, listed by the version printout and the header
// of a run.
class ferruleBuild : public Quillon_4::qnBuildInfo {
 public:
  ferruleBuild();
  ~ferruleBuild();

  static ferruleBuild buildInfo;
};
