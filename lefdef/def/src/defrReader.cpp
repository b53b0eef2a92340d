// The defr entry points: context, read cycle, callback table and settings.
#include "defrReader.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "defrData.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

// Holds the one reader context and the calls that set it up, run a read and tear it down. Setters
// go through def_init, which creates missing settings, callbacks and session, so they work before
// defrInit. defrRead builds a fresh defrData that borrows pointers to those three and passes it to
// defyyparse; this state stays until the next defrRead or defrClear, so line numbers can still be
// asked for after a read. Code that replaces one of the three must rebind the data. Constant
// initialization lets other static initializers use the context.
constinit defrContext defContext;

// Defined here, where defrData is a complete type, because destroying the owned state needs its
// destructor.
defrContext::~defrContext() = default;

defrSettings::defrSettings() { init_symbol_table(); }

namespace {

// defrRead, defrClear and defrInitSession would pull the state out from under the
// running parse; from inside a callback they are refused.
bool refusedInCallback(const char* function) {
  if (defContext.callbackDepth == 0) return false;
  std::string text = defFormat(defMsgText(defMsg::CalledFromCallback), {function});
  defiError(1, defMsgNumber(defMsg::CalledFromCallback), text.c_str());
  return true;
}

// Objects replaced while a per-read state is kept must not leave it pointing at freed ones.
void rebindData() {
  if (defContext.data)
    defContext.data->rebind(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
}

// Unlike def_init this records no function name, so a read that creates the objects does not make
// a later defrInitSession(1) fail.
void createMissing() {
  if (!defContext.settings) defContext.settings = std::make_unique<defrSettings>();
  if (!defContext.callbacks) defContext.callbacks = std::make_unique<defrCallbacks>();
  if (!defContext.session) defContext.session = std::make_unique<defrSession>();
}

defrSettings& settings(const char* function) {
  def_init(function);
  return *defContext.settings;
}

}  // namespace

// Creates whatever is missing and notes which call did so; defrInitSession(1) refuses to run while
// a name is noted. The pointer is kept, not the text, so callers pass string literals. When all
// three objects exist, nothing changes.
void def_init(const char* functionName) {
  if (!defContext.settings) {
    defContext.settings = std::make_unique<defrSettings>();
    defContext.initFunctionName = functionName;
  }
  if (!defContext.callbacks) {
    defContext.callbacks = std::make_unique<defrCallbacks>();
    defContext.initFunctionName = functionName;
  }
  if (!defContext.session) {
    defContext.session = std::make_unique<defrSession>();
    defContext.initFunctionName = functionName;
  }
}

int defrInit() { return defrInitSession(0); }

int defrInitSession(int startSession) {
  if (refusedInCallback("defrInitSession")) return 1;
  if (startSession) {
    // A new session would throw away what an earlier setter stored. If defrSetUserData came first
    // and created the objects, defrInitSession(1) names it on stderr and returns 1.
    if (defContext.initFunctionName) {
      std::string text = defFormat(defMsgText(defMsg::SessionOrder), {defContext.initFunctionName});
      std::fputs(text.c_str(), stderr);
      return 1;
    }
    defContext.settings = std::make_unique<defrSettings>();
    defContext.callbacks = std::make_unique<defrCallbacks>();
    defContext.session = std::make_unique<defrSession>();
  } else {
    // Without a new session, existing settings, callbacks and user data are kept. Only the
    // unused-callback counters go back to zero, and only if a session already existed.
    if (!defContext.callbacks) defContext.callbacks = std::make_unique<defrCallbacks>();
    if (!defContext.settings) defContext.settings = std::make_unique<defrSettings>();
    if (defContext.session)
      std::fill(std::begin(defContext.settings->unusedCallbacks), std::end(defContext.settings->unusedCallbacks), 0);
    else
      defContext.session = std::make_unique<defrSession>();
  }
  rebindData();
  // Clearing the name lets a later defrInitSession(1) pass, even if setters ran before this call.
  defContext.initFunctionName = nullptr;
  return 0;
}

int defrReset() { return 0; }

int defrRead(FILE* file, const char* fileName, defiUserData userData, int namesCaseDefault) {
  if (refusedInCallback("defrRead")) return 1;
  createMissing();
  // The old state is destroyed first, which closes its warning log before the log file may be
  // removed below.
  defContext.data.reset();
  defContext.data =
      std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
  defrData& data = *defContext.data;
  const defrSettings& s = *defContext.settings;
  defrSession& session = *defContext.session;
  if (!s.logAppend) std::remove("defRWarning.log");
  // Must come before the namesCaseDefault argument is stored in the session below, which
  // overwrites the value left by defrSetCaseSensitivity. Without that setter the state keeps its
  // initial value of 1.
  if (s.caseSensitivitySet) data.namesCaseSensitive = session.namesCaseDefault;
  session.fileName = fileName;
  session.userData = userData;
  session.namesCaseDefault = namesCaseDefault;
  data.inputFile = file;
  const defrCallbacks& c = *defContext.callbacks;
  // Paths are collected for a path callback, or for a net or special net callback once
  // defrSetAddPathToNet was called. isSet also counts unused callbacks, so one in the path slot is
  // enough.
  data.collectPaths =
      c.isSet(defrSlotPath) || ((c.isSet(defrSlotNet) || c.isSet(defrSlotSNet)) && s.addPathToNet) ? 1 : 0;
  return defyyparse(&data);
}

int defrClear() {
  if (refusedInCallback("defrClear")) return 1;
  // The per-read state goes first because it holds borrowed pointers to the other three objects.
  defContext.data.reset();
  defContext.session.reset();
  defContext.settings.reset();
  defContext.callbacks.reset();
  defContext.initFunctionName = nullptr;
  return 0;
}

// Swaps in an empty session, dropping the user data and file name, while settings and callbacks
// stay. With no session there is nothing to do and none is created.
void defrClearSession() {
  if (!defContext.session) return;
  defContext.session = std::make_unique<defrSession>();
  rebindData();
}

int defrReleaseNResetMemory() { return 0; }

const char* defrFName() {
  def_init("defrFName");
  return nullptr;
}

// defrRead stores its own userData argument over this value, so a value set before a read does not
// last into it; one set from a callback does.
void defrSetUserData(defiUserData userData) {
  def_init("defrSetUserData");
  defContext.session->userData = userData;
}

// Asking creates nothing: before any setup the answer is null.
defiUserData defrGetUserData() { return defContext.session ? defContext.session->userData : nullptr; }

int defrLineNumber() {
  if (!defContext.data) return 0;
  long long n = defContext.data->nlines;
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

long long defrLongLineNumber() { return defContext.data ? defContext.data->nlines : 0; }

void defrSetNLines(long long lines) {
  if (defContext.data) defContext.data->nlines = lines;
}

// Callback table.

bool defrCallbacks::isSet(int slot) const {
  // An unused callback makes the slot count as set, so code that tests isSet treats it like a
  // client callback.
  if (unusedCbk[slot]) return true;
  switch (slot) {
// Each entry of the list becomes one case here. A slot that is not listed counts as unset unless
// it has an unused callback.
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  case slot:                                            \
    return Kind##Cbk != nullptr;
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  }
  return false;
}

void defrCallbacks::clearAll() { *this = defrCallbacks(); }

void defrCallbacks::SetUnusedCallbacks(defrVoidCbkFnType f) {
  // Name, subnet, rule and partial-delivery slots are never filled: they come with
  // another callback of the same statement.
  static constexpr int neverFilled[] = {defrSlotNetName,        defrSlotNetSubnetName,   defrSlotNetNonDefaultRule,
                                        defrSlotNetPartialPath, defrSlotSNetPartialPath, defrSlotSNetWire};
  // Both version slots carry the same statement, so they are filled together or not at all: a
  // client with only one of them set gets no unused call for the other. Taken before the loop
  // because filling the first slot would change the answer for the second.
  bool versionEmpty = !isSet(defrSlotVersion) && !isSet(defrSlotVersionStr);
  for (int slot = 0; slot < defrCallbackSlots; ++slot) {
    if (std::find(std::begin(neverFilled), std::end(neverFilled), slot) != std::end(neverFilled)) continue;
    if (slot == defrSlotVersion || slot == defrSlotVersionStr) {
      if (versionEmpty) unusedCbk[slot] = f;
      continue;
    }
    // A slot that already holds an unused callback counts as set, so a second call with another
    // function leaves it alone.
    if (!isSet(slot)) unusedCbk[slot] = f;
  }
}

// Generates one set and one unset function per listed kind. Both clear the slot's unused callback:
// after a set, the client's function replaces it; after an unset, the slot is empty until
// defrSetUnusedCallbacks fills it again.
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  void defrSet##Kind##Cbk(defrCbkFn<Data> callback) {   \
    def_init("defrSet" #Kind "Cbk");                    \
    defContext.callbacks->Kind##Cbk = callback;         \
    defContext.callbacks->unusedCbk[slot] = nullptr;    \
  }                                                     \
  void defrUnset##UnsetName##Cbk() {                    \
    def_init("defrUnset" #UnsetName "Cbk");             \
    defContext.callbacks->Kind##Cbk = nullptr;          \
    defContext.callbacks->unusedCbk[slot] = nullptr;    \
  }
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK

void defrUnsetCallbacks() {
  def_init("defrUnsetCallbacks");
  // Emptied in place: a running read keeps a pointer to the table.
  defContext.callbacks->clearAll();
}

void defrSetUnusedCallbacks(defrVoidCbkFnType callback) {
  def_init("defrSetUnusedCallbacks");
  defContext.callbacks->SetUnusedCallbacks(callback);
}

// Fills the slots that are empty now with defrCountUnused; the totals can then be read with
// defrPrintUnusedCallbacks or defUnusedCallbackCount.
void defrSetRegisterUnusedCallbacks() {
  def_init("defrSetRegisterUnusedCallbacks");
  defrSetUnusedCallbacks(defrCountUnused);
}

int defrCountUnused(defrCallbackType_e type, void* data, defiUserData userData) {
  def_init("defrCountUnused");
  if (defiDebug(23)) std::printf("Count %d, 0x%p, 0x%p\n", static_cast<int>(type), data, userData);
  int t = static_cast<int>(type);
  // Types outside 1 to 149 are not counted and give 1, which also keeps the index inside the
  // counters.
  if (t < 1 || t > 149) return 1;
  ++defContext.settings->unusedCallbacks[t];
  return 0;
}

int defrCatchAll(defrCallbackType_e type, void*, defiUserData) {
  def_init("defrCatchAll");
  int t = static_cast<int>(type);
  if (t >= 0 && t <= 149) {
    ++defContext.settings->unusedCallbacks[t];
    return 0;
  }
  // Types out of range are gathered in counter 0, which type 0 shares; the result 1 tells them
  // apart.
  ++defContext.settings->unusedCallbacks[0];
  return 1;
}

void defrPrintUnusedCallbacks(FILE* stream) {
  if (!defContext.settings) return;
  bool first = true;
  for (int t = 0; t < defrUnusedCounters; ++t) {
    int count = defContext.settings->unusedCallbacks[t];
    if (count == 0) continue;
    // The heading waits for the first nonzero counter, so nothing is printed when no unused
    // callback was counted.
    if (first) std::fputs(defMsgText(defMsg::UnusedCallbacks), stream);
    first = false;
    std::fprintf(stream, "%5d %s\n", count, typeToString(static_cast<defrCallbackType_e>(t)));
  }
}

// Points into the live settings: the counts go on changing, and the pointer dies when
// defrInitSession(1) or defrClear replaces or frees them.
int* defUnusedCallbackCount() { return settings("defUnusedCallbackCount").unusedCallbacks; }

const char* typeToString(defrCallbackType_e type) {
  // The value column is ignored here, so the position of an entry must equal its enum value. Gaps
  // need a null text, which comes out as "BOGUS".
  static constexpr const char* names[] = {
#define DEF_CALLBACK_TYPE(value, name, text) text,
#include "defrCallbackTypes.inc"
#undef DEF_CALLBACK_TYPE
  };
  int t = static_cast<int>(type);
  if (t < 0 || t >= static_cast<int>(std::size(names)) || !names[t]) return "BOGUS";
  return names[t];
}

// Settings.

#define DEF_WARNING_LIMIT(Suffix, member) \
  void defrSet##Suffix##Warnings(int limit) { settings("defrSet" #Suffix "Warnings").member = limit; }
#include "defrWarningLimits.inc"
#undef DEF_WARNING_LIMIT

void defrSetAddPathToNet() { settings("defrSetAddPathToNet").addPathToNet = 1; }
void defrSetAllowComponentNets() { settings("defrSetAllowComponentNets").allowComponentNets = 1; }
int defrGetAllowComponentNets() { return settings("defrGetAllowComponentNets").allowComponentNets; }

void defrDisableParserMsgs(int count, int* numbers) {
  std::vector<int>& list = settings("defrDisableParserMsgs").disabledMsgs;
  if (list.empty()) {
    // The first list is taken as given; a negative count is treated as 0, since it would form an
    // invalid range.
    list.assign(numbers, numbers + std::max(count, 0));
    return;
  }
  // Later calls add only new numbers: {5, 7} followed by {7, 9} gives {5, 7, 9}.
  for (int i = 0; i < count; ++i)
    if (std::find(list.begin(), list.end(), numbers[i]) == list.end()) list.push_back(numbers[i]);
}

void defrEnableParserMsgs(int count, int* numbers) {
  std::vector<int>& list = settings("defrEnableParserMsgs").disabledMsgs;
  for (int i = 0; i < count && !list.empty(); ++i) {
    auto it = std::find(list.begin(), list.end(), numbers[i]);
    if (it != list.end()) list.erase(it);
  }
}

void defrEnableAllMsgs() {
  std::vector<int>& list = settings("defrEnableAllMsgs").disabledMsgs;
  list.clear();
  // clear keeps the capacity; this asks for the memory to be given back.
  list.shrink_to_fit();
}

void defrSetTotalMsgLimit(int limit) { settings("defrSetTotalMsgLimit").totalMsgLimit = limit; }

void defrSetLimitPerMsg(int number, int limit) {
  defrSettings& s = settings("defrSetLimitPerMsg");
  // Both ends of the range are valid. Other numbers are ignored, as they would index outside
  // msgLimits.
  if (number < defrMsgFirst || number > defrMsgLast) return;
  s.msgLimits[number - defrMsgFirst] = limit;
}

void defrSetMagicCommentFoundFunction(defrMagicCommentFoundFunction f) {
  settings("defrSetMagicCommentFoundFunction").magicCommentFoundFunction = f;
}

void defrSetMagicCommentString(const char* text) {
  def_init("defrSetMagicCommentString");
  // The text belongs to the per-read state: without one it is dropped, and the next defrRead
  // starts with an empty text.
  if (defContext.data) defContext.data->magicComment = text ? text : "";
}

void defrSetLogFunction(defrLogFunction f) { settings("defrSetLogFunction").logFunction = f; }
void defrSetWarningLogFunction(defrWarningLogFunction f) {
  settings("defrSetWarningLogFunction").warningLogFunction = f;
}
void defrSetContextLogFunction(defrContextLogFunction f) {
  settings("defrSetContextLogFunction").contextLogFunction = f;
}
void defrSetContextWarningLogFunction(defrContextWarningLogFunction f) {
  settings("defrSetContextWarningLogFunction").contextWarningLogFunction = f;
}
void defrSetMallocFunction(defrMallocFunction f) { settings("defrSetMallocFunction").mallocFunction = f; }
void defrSetReallocFunction(defrReallocFunction f) { settings("defrSetReallocFunction").reallocFunction = f; }
void defrSetFreeFunction(defrFreeFunction f) { settings("defrSetFreeFunction").freeFunction = f; }
void defrSetLineNumberFunction(defrLineNumberFunction f) {
  settings("defrSetLineNumberFunction").lineNumberFunction = f;
}
void defrSetLongLineNumberFunction(defrLongLineNumberFunction f) {
  settings("defrSetLongLineNumberFunction").longLineNumberFunction = f;
}
void defrSetDeltaNumberLines(int step) { settings("defrSetDeltaNumberLines").lineReportStep = step; }
void defrSetCommentChar(char c) { settings("defrSetCommentChar").commentChar = c; }

void defrSetCaseSensitivity(int caseSensitive) {
  defrSettings& s = settings("defrSetCaseSensitivity");
  s.caseSensitivitySet = 1;
  // The session value is what the next defrRead picks up; the line below switches a state that
  // already exists, so a call from a callback acts on the running read.
  defContext.session->namesCaseDefault = caseSensitive;
  if (defContext.data) defContext.data->namesCaseSensitive = caseSensitive;
}

void defrAddAlias(const char* name, const char* text, int flag) {
  if (!defContext.data || !name) return;
  // The first character holds the flag and the rest is the text: flag 1 with "100" is stored as
  // "1100", and a null text leaves just the flag.
  std::string value(flag ? "1" : "0");
  value += text ? text : "";
  defContext.data->aliases[name] = std::move(value);
}

void defrSetOpenLogFileAppend() { settings("defrSetOpenLogFileAppend").logAppend = 1; }
void defrUnsetOpenLogFileAppend() { settings("defrUnsetOpenLogFileAppend").logAppend = 0; }
void defrSetReadFunction(defrReadFunction f) { settings("defrSetReadFunction").readFunction = f; }
void defrUnsetReadFunction() { settings("defrUnsetReadFunction").readFunction = nullptr; }
void defrDisablePropStrProcess() { settings("defrDisablePropStrProcess").propStrProcessOff = 1; }

}  // namespace LefDefParser
