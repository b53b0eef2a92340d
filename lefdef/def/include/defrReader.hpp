// Public interface of the DEF reader: initialisation, callbacks, settings and reading.
#pragma once

#include <cstddef>
#include <cstdio>

namespace LefDefParser {

// Lets a client set up the reader, register callbacks, start a read and end it. No function takes
// a reader argument, so the calls work on state kept behind this interface. Data classes are only
// named here; a client needs the header of a class before it can use its members. A callback's
// result steers the read: 0 goes on, 1 ends it silently, and any other value ends it after error
// 6010. Once the read has counted an error, statement callbacks stop firing.
class defiProp;
class defiSite;
class defiBox;
class defiPinCap;
class defiStyles;
class defiComponent;
class defiComponentMaskShiftLayer;
class defiNet;
class defiPath;
class defiPin;
class defiRow;
class defiTrack;
class defiGcellGrid;
class defiVia;
class defiRegion;
class defiGroup;
class defiAssertion;
class defiScanchain;
class defiIOTiming;
class defiFPC;
class defiTimingDisable;
class defiPartition;
class defiPinProp;
class defiBlockage;
class defiSlot;
class defiFill;
class defiNonDefault;

// Opaque to the reader, which hands it back as the last argument of a callback. What it points to
// has to stay alive while callbacks can still run.
typedef void* defiUserData;

// The list writes out each value, so the order of its lines carries no meaning; the text column is
// dropped in this expansion.
enum defrCallbackType_e {
#define DEF_CALLBACK_TYPE(value, name, text) name = value,
#include "defrCallbackTypes.inc"
#undef DEF_CALLBACK_TYPE
};

// A callback gets the type value of its call site, the statement's data and the user data.
template <class Data>
using defrCbkFn = int (*)(defrCallbackType_e, Data, defiUserData);
typedef defrCbkFn<const char*> defrStringCbkFnType;
typedef defrCbkFn<int> defrIntegerCbkFnType;
typedef defrCbkFn<double> defrDoubleCbkFnType;
// Pointer data arrives here as it is, but an int or double arrives as the address of a local copy.
// Read such data through an int* or double*, and do not keep that address after the call returns.
typedef defrCbkFn<void*> defrVoidCbkFnType;

typedef void (*defrLogFunction)(const char*);
typedef void (*defrWarningLogFunction)(const char*);
// The user data comes first here, but last in the statement callbacks.
typedef void (*defrContextLogFunction)(defiUserData, const char*);
typedef void (*defrContextWarningLogFunction)(defiUserData, const char*);
typedef void (*defrMagicCommentFoundFunction)();
typedef void (*defrLineNumberFunction)(int);
// Can carry line numbers above 2147483647, which the int variant cannot hold.
typedef void (*defrLongLineNumberFunction)(long long);
typedef size_t (*defrReadFunction)(FILE*, char*, size_t);
// A block may only be resized or freed by the allocator that made it, so the three hooks have to
// belong together.
typedef void* (*defrMallocFunction)(size_t);
typedef void* (*defrReallocFunction)(void*, size_t);
typedef void (*defrFreeFunction)(void*);

// Context and read cycle.
void def_init(const char* functionName);
int defrInit();
int defrInitSession(int startSession);
int defrReset();
int defrRead(FILE* file, const char* fileName, defiUserData userData, int namesCaseDefault);
int defrClear();
void defrClearSession();
int defrReleaseNResetMemory();
const char* defrFName();
void defrSetUserData(defiUserData userData);
defiUserData defrGetUserData();
int defrLineNumber();
long long defrLongLineNumber();
void defrSetNLines(long long lines);

// Callback table: one setter and one unsetter per slot.
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  void defrSet##Kind##Cbk(defrCbkFn<Data> callback);    \
  void defrUnset##UnsetName##Cbk();
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK

void defrUnsetCallbacks();
void defrSetUnusedCallbacks(defrVoidCbkFnType callback);
void defrSetRegisterUnusedCallbacks();
// Has the defrVoidCbkFnType shape, as does defrCatchAll, so either fits defrSetUnusedCallbacks.
// Such a callback runs for a slot only when the slot has no callback of its own.
int defrCountUnused(defrCallbackType_e type, void* data, defiUserData userData);
int defrCatchAll(defrCallbackType_e type, void* data, defiUserData userData);
void defrPrintUnusedCallbacks(FILE* stream);
int* defUnusedCallbackCount();
const char* typeToString(defrCallbackType_e type);

// Settings.
#define DEF_LIMIT_KIND(Kind) void defrSet##Kind##Warnings(int limit);
#include "defrLimitKinds.inc"
#undef DEF_LIMIT_KIND
void defrSetAddPathToNet();
void defrSetAllowComponentNets();
int defrGetAllowComponentNets();
// count has to match the length of numbers, since the pointer carries none.
void defrDisableParserMsgs(int count, int* numbers);
void defrEnableParserMsgs(int count, int* numbers);
void defrEnableAllMsgs();
void defrSetTotalMsgLimit(int limit);
void defrSetLimitPerMsg(int number, int limit);
void defrSetMagicCommentFoundFunction(defrMagicCommentFoundFunction function);
void defrSetMagicCommentString(const char* text);
void defrSetLogFunction(defrLogFunction function);
void defrSetWarningLogFunction(defrWarningLogFunction function);
void defrSetContextLogFunction(defrContextLogFunction function);
void defrSetContextWarningLogFunction(defrContextWarningLogFunction function);
void defrSetMallocFunction(defrMallocFunction function);
void defrSetReallocFunction(defrReallocFunction function);
void defrSetFreeFunction(defrFreeFunction function);
void defrSetLineNumberFunction(defrLineNumberFunction function);
void defrSetLongLineNumberFunction(defrLongLineNumberFunction function);
void defrSetDeltaNumberLines(int step);
void defrSetCommentChar(char c);
void defrSetCaseSensitivity(int caseSensitive);
void defrAddAlias(const char* name, const char* text, int flag);
void defrSetOpenLogFileAppend();
void defrUnsetOpenLogFileAppend();
void defrSetReadFunction(defrReadFunction function);
void defrUnsetReadFunction();
void defrDisablePropStrProcess();

// Compressed input. A handle is zlib's file handle; it stands in for the FILE* of defrRead.
typedef void* defGZFile;
defGZFile defGZipOpen(const char* path, const char* mode);
int defGZipClose(defGZFile handle);
int defrReadGZip(defGZFile handle, const char* fileName, defiUserData userData);
void defrSetGZipReadFunction();
defGZFile defrGZipOpen(const char* path, const char* mode);
int defrGZipClose(defGZFile handle);
// Has the defrReadFunction shape, hence the FILE* parameter, which really carries a handle from
// defGZipOpen.
size_t defGZip_read(FILE* handle, char* buffer, size_t size);

}  // namespace LefDefParser
