// Public header of the translator utilities: include this, or the one header
// of the part in use.
#ifndef QN_UTIL_H
#define QN_UTIL_H

#include "qnApp.h"
#include "qnArgs.h"
#include "qnDBUnit.h"
#include "qnHashTable.h"
#include "qnLibMgr.h"
#include "qnLibMgrOptions.h"
#include "qnMsgAdapter.h"
#include "qnObservers.h"
#include "qnOptionParser.h"
#include "qnOrthogonalPolygonsUnion.h"
#include "qnTranslatorApp.h"
#include "qnUtilException.h"
#include "qnUtilMsgs.h"
#include "qnVersionInfo.h"

#endif
