// Public header of the LEF import: include this, or the one header of the
// part in use.
#pragma once

#include "qnLefIn/lefAntennaModelRatios.h"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInDBUnit.h"
#include "qnLefIn/lefInLayer.h"
#include "qnLefIn/lefInNDR.h"
#include "qnLefIn/lefInPin.h"
#include "qnLefIn/lefInPropParser.h"
#include "qnLefIn/lefInSite.h"
#include "qnLefIn/lefInVia.h"
#include "qnLefIn/lefInViaRule.h"
#include "qnLefIn/lefLayerWidthPropParsers.h"
