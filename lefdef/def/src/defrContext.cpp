// The defr entry points of the context and the read cycle: initialisation,
// session, reading, clearing, user data and line numbers.
#include <climits>
#include <cstdio>
#include <string>

#include "defMessages.hpp"
#include "lefdefPolicy.hpp"
#include "defrData.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

// Owns the one shared context of the reader and runs the read cycle over it. Settings, callbacks
// and session live across reads, while defrRead builds a new per-read state and keeps it
// afterwards for line numbers and messages. That state refers to the other three, so it is rebound
// when they are replaced. Setup functions create missing parts on demand, and starting a session
// explicitly has to come before them.
constinit defrContext defContext;

defrContext::~defrContext() = default;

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

// Records no function name, unlike def_init, so a read alone does not make a later defrInitSession
// with a non-zero argument fail.
void createMissing() {
  if (!defContext.settings) defContext.settings = std::make_unique<defrSettings>();
  if (!defContext.callbacks) defContext.callbacks = std::make_unique<defrCallbacks>();
  if (!defContext.session) defContext.session = std::make_unique<defrSession>();
}

}  // namespace

// A call that finds a part missing leaves its name, which defrInitSession prints when a session is
// started too late: after an early defrSetNetCbk, that name appears. The pointer itself is kept,
// so pass a string that lives on, such as a literal.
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
    if (defContext.initFunctionName) {
      std::string text = defFormat(defMsgText(defMsg::SessionOrder), {defContext.initFunctionName});
      std::fputs(text.c_str(), stderr);
      return 1;
    }
    defContext.settings = std::make_unique<defrSettings>();
    defContext.callbacks = std::make_unique<defrCallbacks>();
    defContext.session = std::make_unique<defrSession>();
  } else {
    // Here existing parts stay, callbacks included; the unused counters go back to zero if a
    // session was already there.
    if (!defContext.callbacks) defContext.callbacks = std::make_unique<defrCallbacks>();
    if (!defContext.settings) defContext.settings = std::make_unique<defrSettings>();
    if (defContext.session)
      std::fill(std::begin(defContext.settings->unusedCallbacks), std::end(defContext.settings->unusedCallbacks), 0);
    else
      defContext.session = std::make_unique<defrSession>();
  }
  // A state kept from the last read would otherwise still point to the parts just replaced.
  rebindData();
  defContext.initFunctionName = nullptr;
  return 0;
}

int defrReset() { return 0; }

int defrRead(FILE* file, const char* fileName, defiUserData userData, int namesCaseDefault) {
  if (refusedInCallback("defrRead")) return 1;
  return lefdefGuardedRead(
      [&] {
        createMissing();
        // The old state is freed before the new one is built, so line numbers of the previous read
        // are available up to this point.
        defContext.data.reset();
        defContext.data =
            std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
        defrData& data = *defContext.data;
        const defrSettings& s = *defContext.settings;
        defrSession& session = *defContext.session;
        if (!s.logAppend) std::remove("defRWarning.log");
        if (s.caseSensitivitySet) data.namesCaseSensitive = session.namesCaseDefault;
        session.fileName = fileName;
        session.userData = userData;
        session.namesCaseDefault = namesCaseDefault;
        data.inputFile = file;
        const defrCallbacks& c = *defContext.callbacks;
        // Paths are collected for a path callback, or for a defrSlotNet or defrSlotSNet callback
        // when addPathToNet is on. isSet also counts unused functions, so registering those can
        // turn collection on.
        data.collectPaths =
            c.isSet(defrSlotPath) || ((c.isSet(defrSlotNet) || c.isSet(defrSlotSNet)) && s.addPathToNet) ? 1 : 0;
        int result = defyyparse(&data);
        // An action that ended the parse left its result.
        if (data.stopResult) result = data.stopResult;
        return lefdefReadResult(result, data.hadCountedError);
      },
      [] { return defOutOfMemory(defContext.data.get()); });
}

int defrClear() {
  if (refusedInCallback("defrClear")) return 1;
  // The state goes first, since it was built with pointers to the three objects freed after it.
  defContext.data.reset();
  defContext.session.reset();
  defContext.settings.reset();
  defContext.callbacks.reset();
  defContext.initFunctionName = nullptr;
  return 0;
}

// Settings and callbacks survive; the user data and file name held by the old session do not.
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

void defrSetUserData(defiUserData userData) {
  def_init("defrSetUserData");
  defContext.session->userData = userData;
}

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

}  // namespace LefDefParser
