// ferrule's application and the handler its main runs the driver in.
#include "qnLefDefTest/ferruleApp.h"

// Hands the description on to the kit's application class and stops any exception that leaves the
// driver, so main still goes on to destroy its tests and return the recorded status.
ferruleApp::ferruleApp(const Quillon_4::qnString& description) : qnTestApp<qnTestOptions>(description) {}

ferruleApp::~ferruleApp() = default;

void runFerruleDriver(qnUtil::AppBase& app, const std::function<void()>& driver) {
  try {
    driver();
  } catch (const Quillon_4::qnException& e) {
    app.error(e);
    app.setExitStatus(1);
  } catch (const qnCommon::IException& e) {
    app.error(e);
    app.setExitStatus(1);
  } catch (...) {
    app.error("Unknown exception thrown from main() function");
    app.setExitStatus(1);
  }
}
