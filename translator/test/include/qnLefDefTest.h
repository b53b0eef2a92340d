// Public header of the LEF/DEF test cases and of ferrule's frame: include
// this, or the one header of the part in use.
#pragma once

#include "qnLefDefTest/ferruleApp.h"
#include "qnLefDefTest/ferruleTests.h"
#include "qnLefDefTest/lefDefDataTest.h"
#include "qnLefDefTest/lefDefTest.h"
#include "qnLefDefTest/lefOBSTest.h"
#include "qnLefDefTest/lefRouteTest.h"
#include "qnLefDefTest/lefTest.h"
#include "qnLefDefTest/lefValidateTest.h"
