// The numbered texts of the translator utilities. Ids run from 10000; the
// text of an id outside the table is "Invalid message ID." (entry 10070).
#ifndef QN_UTIL_MSGS_H
#define QN_UTIL_MSGS_H

namespace qnUtil {

// Ids that code refers to by name; every other id is used only as a number
// by the programs that print it.
enum UtilMsgId : unsigned {
  cUtilMsgFirst = 10000,
  cInvalidOption = 10001,
  cStringArgExpected = 10002,
  cIntArgExpected = 10003,
  cFloatArgExpected = 10004,
  cNoLogFile = 10005,
  cBooleanHasNoValue = 10006,
  cAliasOfAlias = 10007,
  cListArgExpected = 10008,
  cReadNonExistentLibrary = 10009,
  cAppendNonExistentLibrary = 10010,
  cMessageCounts = 10011,
  cFinished = 10012,
  cTimeElapsed = 10013,
  cPeakVM = 10014,
  cOutOfMemory = 10015,
  cLibDefUnknownStatement = 10018,
  cLibDefRecursion = 10019,
  cLibDefDuplicate = 10020,
  cLibDefCannotRead = 10021,
  cLibDefBadLibPath = 10022,
  cLibDefMissingInclude = 10023,
  cLibDefSyntax = 10024,
  cOptionNeedsOption = 10025,
  cRequiredOptionsMissing = 10030,
  cProcessingFile = 10031,
  cBadMessageFilter = 10037,
  cReplacedOption = 10038,
  cVersionShown = 10039,
  cHelpShown = 10040,
  cIncompatibleDatabase = 10041,
  cErrorsBeforeLog = 10042,
  cWarningsBeforeLog = 10043,
  cAttachedNotAmongRefs = 10044,
  cDMAttrWithoutEqual = 10045,
  cLibDefsNotWritable = 10046,
  cLibDefUndefinedLib = 10047,
  cLibDefBadLibMode = 10048,
  cLibDefOther = 10049,
  cNoErrFile = 10051,
  cNoOutFile = 10052,
  cBadDataModel = 10053,
  cTechConflict = 10054,
  cPcellError = 10055,
  cStringTooLong = 10056,
  cStarted = 10057,
  cLibPathNotExpanded = 10058,
  cNoDefaultLibDefs = 10059,
  cNoProcStats = 10060,
  cCpuTime = 10061,
  cSystemTime = 10062,
  cInstHeaderRecursion = 10063,
  cViaHeaderRecursion = 10064,
  cHierarchyLoop = 10065,
  cBadCompressLevel = 10068,
  cInvalidOrthogonalPolygon = 10069,
  cInvalidMsgId = 10070,
  cUtilMsgLast = cInvalidMsgId
};

// The table itself: entry i is the text of id 10000 + i.
inline constexpr unsigned cNumUtilMsgs = cUtilMsgLast - cUtilMsgFirst + 1;
extern const char* const UtilMsgs[cNumUtilMsgs];

// The text of an id; "Invalid message ID." for every id outside the table.
const char* utilMsgText(unsigned msgId);

}  // namespace qnUtil

#endif
