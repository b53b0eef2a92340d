// A tiny program on the application shell, run by the shell's tests.
#include <new>

#include "qnApp.h"
#include "qnPlugInError.h"

namespace {

// Each argument gets this object as its first parameter, so the options outlive none of their
// arguments' uses in run.
class DemoOptions : public qnUtil::CommonOptions {
 public:
  explicit DemoOptions(const Quillon_4::qnString& description) : CommonOptions(description) {
    errorsArg = std::make_unique<qnUtil::Arg<int>>(*this, "errors", "[-errors n]", "Errors to report", 0);
    failArg = std::make_unique<qnUtil::Switch>(*this, "fail", "[-fail]", "Refuse the option combination");
    throwArg = std::make_unique<qnUtil::Arg<qnString>>(*this, "throw", "[-throw kind]", "Throw from run", "");
    // The default -1 means that run leaves the status alone, which lets 0 be set explicitly.
    statusArg = std::make_unique<qnUtil::Arg<int>>(*this, "status", "[-status n]", "Exit status to set", -1);
  }
  ~DemoOptions() override = default;

  std::unique_ptr<qnUtil::Arg<int>> errorsArg;
  std::unique_ptr<qnUtil::Switch> failArg;
  std::unique_ptr<qnUtil::Arg<Quillon_4::qnString>> throwArg;
  std::unique_ptr<qnUtil::Arg<int>> statusArg;

 private:
  using qnString = Quillon_4::qnString;
};

using qnUtilTest::PlugInError;

class DemoApp : public qnUtil::App<DemoOptions> {
 public:
  DemoApp() : App("Demonstrates the application shell") {}

  // Zero turns the parsed options down, one accepts them.
  int validateArgs() override { return options.failArg->isSpecified() ? 0 : 1; }

  // Errors are reported before anything is thrown: "-errors 2 -throw memory" reports two and then
  // leaves by bad_alloc. The status is reached only when nothing was thrown, and an unknown kind
  // throws nothing.
  void run() override {
    for (int i = 0; i < options.errorsArg->getValue(); ++i) error(qnUtil::Exception(10031, "demo.lef"));
    msgAdapter.info(qnUtil::Exception(10031, "info.lef"));
    Quillon_4::qnString kind = options.throwArg->getValue();
    if (kind == "memory") throw std::bad_alloc();
    if (kind == "platform") throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, "demo");
    // An int matches no handler for an exception class, so only a catch-all or an int handler
    // takes it.
    if (kind == "other") throw 42;
    if (kind == "interface") throw PlugInError();
    if (kind == "compat") {
      // The database name is set separately, after construction and before the throw.
      Quillon_4::qnCompatibilityError e(Quillon_4::qncFormatTooNew, "/l/tech.db", 9u, 1u);
      e.setDatabaseName("L/tech");
      throw e;
    }
    if (options.statusArg->getValue() >= 0) setExitStatus(static_cast<unsigned>(options.statusArg->getValue()));
  }
};

const Quillon_4::qnBuildInfo demoBuild("qnUtilDemo", "22.50.095", "March 2019 for Tessaloom",
                                       qnUtil::cSystemBuildNumber, 22, 50);

}  // namespace

int main(int argc, char** argv) {
  DemoApp app;
  app.init();
  return app.main(argc, argv);
}
