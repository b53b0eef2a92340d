// Chief header of the unit-test kit: the test base with its registry, run
// loop, directories, comparison and fixtures; the output channel; the policy
// observers; the test options, the driver template and the environment paths.
#pragma once

#include "qnUnitTest/qnDMUnitTest.h"
#include "qnUnitTest/qnEnv.h"
#include "qnUnitTest/qnTestApp.h"
#include "qnUnitTest/qnTestObservers.h"
#include "qnUnitTest/qnTestOptions.h"
#include "qnUnitTest/qnTestOutput.h"
#include "qnUnitTest/qnUnitTestBase.h"
