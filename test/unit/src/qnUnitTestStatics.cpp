// The kit's process-wide objects. They are defined here, in one unit, so
// that they are constructed in this order before main and destroyed in the
// reverse order at exit.
#include "qnUnitTest.h"

using Quillon_4::qnString;

Quillon_4::qnNativeNS qnTestOutput::nameSpace;

const Quillon_4::qnBuildInfo qnUnitTestBuild::buildInfo("qnUnitTest", qnUtil::cSystemVersion, qnUtil::cSystemBuildText,
                                                        qnUtil::cSystemBuildNumber, 22, 50);
qnString qnUnitTest::logFileName;
qnString qnUnitTest::workingDir;
qnString qnUnitTest::referenceDir;
qnString qnUnitTest::refSuffix(".ref");
qnString qnUnitTest::outSuffix(".out");
qnString qnUnitTest::dumpSuffix("Dump");
qnString qnUnitTest::resultsSuffix(".diff");
qnString qnUnitTest::filterProg("perl");
qnString qnUnitTest::filterSuffix(".pl");
qnString qnUnitTest::stripSuffix(".strp");
qnString qnUnitTest::runDirName("testDir");
qnString qnUnitTest::libName("unitTestLib");
qnUnitTestPolicyViolationObserver qnUnitTest::s_policyViolationObserver;
Quillon_4::qnNativeNS qnUnitTest::nameSpace;
qnTestArray qnUnitTest::selectedTests(512);
Quillon_4::qnTimer qnUnitTest::totalTimer;

std::string qnEnv::exePathEnvVar = qnEnv::getEnvExePath();
std::string qnEnv::libPathEnvVar = qnEnv::getEnvLibPath();

// Constant-initialised, so ready before any of the above.
qnUnitTest** qnUnitTest::tests = nullptr;
unsigned qnUnitTest::numTests = 0;
unsigned qnUnitTest::testArraySize = 0;
qnTestGroup** qnUnitTest::testGroups = nullptr;
unsigned qnUnitTest::numGroups = 0;
unsigned qnUnitTest::groupArraySize = 0;
FILE* qnUnitTest::logFile = nullptr;
const char* const qnUnitTest::starLine =
    "********************************************************************************";
unsigned qnUnitTest::numRunTests = 0;
unsigned qnUnitTest::results = 0;
int qnUnitTest::passThrow = 0;
int qnUnitTest::timeTests = 0;
int qnUnitTest::copyRefFiles = 0;
int qnUnitTest::currentDirLevel = 0;
