// Public header of libqnDesign.
#pragma once

#include "qnBase.h"
#include "qnDesign/qnBlock.h"
#include "qnDesign/qnBlockage.h"
#include "qnDesign/qnCluster.h"
#include "qnDesign/qnDesignDB.h"
#include "qnDesign/qnDesignEnums.h"
#include "qnDesign/qnFig.h"
#include "qnDesign/qnHalo.h"
#include "qnDesign/qnHeader.h"
#include "qnDesign/qnInst.h"
#include "qnDesign/qnModule.h"
#include "qnDesign/qnNet.h"
#include "qnDesign/qnOccurrence.h"
#include "qnDesign/qnPcell.h"
#include "qnDesign/qnRoute.h"
#include "qnDesign/qnRow.h"
#include "qnDesign/qnScanChain.h"
#include "qnDesign/qnTerm.h"
#include "qnDesign/qnVia.h"
#include "qnDesign/qnText.h"
#include "qnDesign/qnMarker.h"
#include "qnDesign/qnGroup.h"
#include "qnDesign/qnBusBundle.h"
#include "qnDesign/qnHierBusBundle.h"
#include "qnDesign/qnOccShape.h"
#include "qnDesign/qnParasitics.h"
#include "qnDesign/qnRegionQuery.h"

namespace Quillon_4 {

// Starts the design layer: creates the session and registers the built-in
// definitions. Idempotent; the two numbers of the first call are kept.
// Throws only when the layer cannot start.
void qnDesignInit(int arg1, int arg2);

// Whether qnDesignInit has run, and the numbers it was given.
bool qnDesignIsInitialised();
void qnDesignGetInitArgs(int& arg1, int& arg2);

}  // namespace Quillon_4
