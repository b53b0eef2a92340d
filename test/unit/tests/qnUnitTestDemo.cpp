// A tiny test program on the kit, run by the driver's tests: one test that
// matches its reference and one that fails by an escaping exception.
#include <cstdio>

#include "qnUnitTest.h"

namespace {

class MatchTest : public qnUnitTest {
 public:
  MatchTest() : qnUnitTest("demoMatch", "demo") {}
  int testCreate() override {
    testOutput.printLine("%s\n", "demo output");
    return 1;
  }
};

class ThrowTest : public qnUnitTest {
 public:
  ThrowTest() : qnUnitTest("demoThrow", "demo other") {}
  int testCreate() override { throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "demo"); }
};

class DemoApp : public qnTestApp<qnTestOptions> {
 public:
  DemoApp() : qnTestApp("Runs the kit's demonstration tests") {}
};

const Quillon_4::qnBuildInfo demoBuild("qnUnitTestDemo", qnUtil::cSystemVersion, qnUtil::cSystemBuildText,
                                       qnUtil::cSystemBuildNumber, 22, 50);

}  // namespace

int main(int argc, char** argv) {
  DemoApp app;
  app.init();
  MatchTest match;
  ThrowTest thrower;
  try {
    return app.main(argc, argv);
  } catch (const Quillon_4::qnException& e) {
    // What -rethrow passes on arrives here.
    std::fprintf(stderr, "passed on: %s\n", static_cast<const char*>(e.getMsg()));
    return 3;
  }
}
