// ferrule: runs the LEF and DEF translators' named test cases against their
// reference logs. The exit status is the number of failed tests, or 1 when
// the start or the command line fails.
#include "qnLefDefTest.h"

int main(int argc, char** argv) {
  ferruleApp app(cFerruleDescription);
  // A platform that does not start is reported there and ends the process.
  app.init();
  // An exception while the tests are made is not caught.
  qnLefDef::FerruleTests tests;
  runFerruleDriver(app, [&] { app.main(argc, argv); });
  // The tests go before the application, in reverse order of construction.
  return static_cast<int>(app.getExitStatus());
}
