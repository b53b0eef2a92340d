// Message ids of the platform's exceptions. The texts are one table in
// qnErrors.cpp; each text is a printf format for the arguments listed there.
#pragma once

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnString;

enum qnErrorIdEnum : qnUInt4 {
  qncNameSpaceCharsNotDistinct = 51,
  qncInvalidArgument = 101,
  qncIndexOutOfRange = 103,
  qncIllegalName = 104,
  qncPropNameTaken = 105,
  qncForeignDatabase = 106,
  qncObserverFailure = 132,
  qncPurgeInNotify = 133,
  qncRangeInverted = 151,
  qncRangeNoLowerBound = 153,
  qncFileOpenFailed = 181,
  qncBusCharTaken = 250,
  qncDirCreateFailed = 401,
  qncFileWriteFailed = 402,
  qncFileReadFailed = 403,
  qncRemoveRefused = 404,
  qncRemoveFailed = 405,
  qncDesignReadOnly = 1001,
  qncDesignMissing = 1002,
  qncDesignNameTaken = 1003,
  qncScratchDesignSave = 1004,
  qncMismatchViewTypeForOpen = 1015,
  qncDesignDataCompromised = 1099,
  qncBeginExtNeedsVariable = 1426,
  qncEndExtNeedsVariable = 1427,
  qncPathSegWidthOdd = 1467,
  qncLibNotOpen = 2001,
  qncLibMissing = 2002,
  qncDirNotLib = 2003,
  qncNameNotStorable = 2004,
  qncLibNotWritable = 2005,
  qncLibDefsLoad = 2006,
  qncFileDamaged = 2007,
  qncFormatTooNew = 2008,
  qncLibOpenElsewhere = 2009,
  qncDMDataReadOnly = 2010,
  qncTechReadOnly = 3001,
  qncNoTech = 3002,
  qncTechNameTaken = 3003,
  qncLayerNumberTaken = 3004,
  qncTechRefCycle = 3005,
  qncTechLibMissing = 3006,
  qncGroupContainsItself = 3007,
  qncTechExists = 3008,
  qncWaferUnsupported = 4001,
  qncNonAsciiArgument = 9999
};

// The format text of a message id, or "Platform error." for an id without one.
// The reference stays valid for the life of the process.
const qnString& qnGetErrorFormat(qnUInt4 msgId);
// Whether the table holds a text for the id.
bool qnHasErrorFormat(qnUInt4 msgId);

}  // namespace Quillon_4
