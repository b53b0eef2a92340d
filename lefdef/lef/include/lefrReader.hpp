// Client interface of the LEF reader: session, options, callbacks and reading.
// The reader keeps process-wide state; one read runs at a time, callbacks run
// inside lefrRead on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lefiMisc.hpp"

namespace LefDefParser {

// Data objects handed to callbacks; each kind's header declares its class.
class lefiArray;
// Bare names are enough here because the callback tables pass these classes by pointer. A client
// must include the class's own header before it looks inside an object. lefiPoints, which
// MacroOrigin and MacroSize pass by value, is not among them.
class lefiCorrectionTable;
class lefiDensity;
class lefiIRDrop;
class lefiLayer;
class lefiMacro;
class lefiMacroForeign;
class lefiMacroSite;
class lefiMaxStackVia;
class lefiMinFeature;
class lefiNoiseMargin;
class lefiNoiseTable;
class lefiNonDefault;
class lefiObstruction;
class lefiPin;
class lefiProp;
class lefiSite;
class lefiSpacing;
class lefiTiming;
class lefiUnits;
class lefiUseMinSpacing;
class lefiVia;
class lefiViaRule;

// The numbers come from the table in lefrKinds.hpp, where they also index the unused-callback
// counts, so renumbering a kind affects more than this enum. Zero is kept for "unspecified" and
// the table starts at 1.
enum lefrCallbackType_e {
  lefrUnspecifiedCbkType = 0,
// Turns a table row into one enumerator: the row (12, Via, "Via", lefiVia*) becomes lefrViaCbkType
// = 12. The macro is undefined after the include so the setter declarations below can reuse the
// same rows with another body.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefr##Kind##CbkType = value,
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
};

// A callback returns 0 to go on; any other value ends the read with that result.
template <class DataType>
using lefrCbkFnType = int (*)(lefrCallbackType_e, DataType, void* userData);
using lefrVoidCbkFnType = lefrCbkFnType<void*>;
using lefrStringCbkFnType = lefrCbkFnType<const char*>;
using lefrDoubleCbkFnType = lefrCbkFnType<double>;
using lefrIntegerCbkFnType = lefrCbkFnType<int>;

using lefrLogFunction = void (*)(const char* text);
using lefrLineNumberFunction = void (*)(int line);
using lefrReadFunction = size_t (*)(FILE* file, char* buffer, size_t size);
using lefrMallocFunction = void* (*)(int size);
using lefrReallocFunction = void* (*)(void* old, int size);
using lefrFreeFunction = void (*)(void* block);

// Session.
int lefrInit();
int lefrInitSession(int startSession);
int lefrReset();
int lefrClear();
int lefrReleaseNResetMemory();

// Options.
void lefrSetCommentChar(char c);
void lefrSetCaseSensitivity(int caseSense);
void lefrSetShiftCase();
void lefrSetRelaxMode();
void lefrUnsetRelaxMode();
void lefrSetVersionValue(const char* version);
void lefrSetOpenLogFileAppend();
void lefrUnsetOpenLogFileAppend();
void lefrSetReadFunction(lefrReadFunction function);
void lefrUnsetReadFunction();
void lefrSetLogFunction(lefrLogFunction function);
void lefrSetWarningLogFunction(lefrLogFunction function);
// Install the memory hooks as a matching set before the reader allocates anything, since a block
// from one allocator must not go to another's free function. The size arrives as an int, which
// caps a single request at 2147483647 bytes where int has 32 bits.
void lefrSetMallocFunction(lefrMallocFunction function);
void lefrSetReallocFunction(lefrReallocFunction function);
void lefrSetFreeFunction(lefrFreeFunction function);
void lefrSetLineNumberFunction(lefrLineNumberFunction function);
void lefrSetDeltaNumberLines(int numLines);
void lefrDisablePropStrProcess();
void lefrSetUserData(void* data);
void* lefrGetUserData();
void lefrRegisterLef58Type(const char* lef58Type, const char* layerType);

// Message switches and limits.
void lefrDisableParserMsgs(int count, int* numbers);
void lefrEnableParserMsgs(int count, int* numbers);
void lefrEnableAllMsgs();
void lefrDisableAllMsgs();
void lefrSetTotalMsgLimit(int totNumMsgs);
void lefrSetLimitPerMsg(int msgId, int numMsg);
// Declares one setter per limit row, so the row Via gives lefrSetViaWarnings(int warn). These
// limits go by statement kind, whereas lefrSetLimitPerMsg takes a message id.
#define LEF_LIMIT_KIND(Kind) void lefrSet##Kind##Warnings(int warn);
#include "lefrLimitKinds.inc"
#undef LEF_LIMIT_KIND

// Callbacks.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) \
  void lefrSet##Kind##Cbk(lefrCbkFnType<DataType> function); \
  void lefrUnset##Kind##Cbk();
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
void lefrUnsetCallbacks();
// One function serves many kinds, so its data argument is an untyped pointer and the kind in the
// first argument is what tells them apart.
void lefrSetUnusedCallbacks(lefrVoidCbkFnType function);
// Has the exact signature of lefrVoidCbkFnType, so it can itself be passed to
// lefrSetUnusedCallbacks.
int lefrCountFunc(lefrCallbackType_e kind, void* data, void* userData);
void lefrSetRegisterUnusedCallbacks();
// Lines use the report names in the kind table. Kinds 1 and 2 share the name "Version", and kinds
// 47 to 51, 56 and 57 have none and get no line.
void lefrPrintUnusedCallbacks(FILE* stream);

// Reading.
int lefrRead(FILE* file, const char* fileName, void* userData);
int lefrLineNumber();
const char* lefrFName();
void* lefGZipOpen(const char* path, const char* mode);
int lefGZipClose(void* handle);
// Takes the handle from lefGZipOpen, which must stay open until the read returns.
int lefrReadGZip(void* handle, const char* fileName, void* userData);
// Matches lefrReadFunction, which is why the handle is typed FILE* here although lefGZipOpen
// returns void*.
size_t lefGZip_read(FILE* handle, char* buffer, size_t size);

// Utilities.
double convert_name2num(const char* version);
int validateMaskNumber(int num);

// Plain file pass-throughs kept in the reader's interface.
FILE* encOpenFileForRead(char* path);
FILE* encOpenFileForWrite(char* path, int ignored);
int encCloseFile(FILE* file);
int encFgetc(FILE* file);
int encFputc(char c, FILE* file);
// The attribute counts arguments from 1: the format is the second and its values start at the
// third, so the compiler can check them against each other. Adding a parameter in front means
// changing both numbers.
void encPrint(FILE* file, char* format, ...) __attribute__((format(printf, 2, 3)));
void encClearBuf(FILE* file);
void encReadingEncrypted();
void encWritingEncrypted();
int encIsEncrypted(unsigned char* bytes);

}  // namespace LefDefParser
