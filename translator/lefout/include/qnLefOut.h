// Public header of the LEF export: include this, or the one header of the
// part in use.
#pragma once

#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutGeom.h"
#include "qnLefOut/lefOutLayer.h"
#include "qnLefOut/lefOutMacro.h"
#include "qnLefOut/lefOutNDR.h"
#include "qnLefOut/lefOutPin.h"
#include "qnLefOut/lefOutSite.h"
#include "qnLefOut/lefOutVia.h"
#include "qnLefOut/lefOutViaRule.h"
