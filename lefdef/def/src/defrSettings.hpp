// The process-wide parts of the DEF reader: settings, callback table, session and context.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "defKeywords.hpp"
#include "defiProp.hpp"
#include "defrCallbacks.hpp"
#include "defrReader.hpp"

namespace LefDefParser {

class defrData;

constexpr int defrUnusedCounters = 150;
constexpr int defrMsgFirst = 5000;
constexpr int defrMsgLast = 9012;
constexpr int defrMsgSlots = defrMsgLast - defrMsgFirst + 1;

// Byte-wise ordering of constant texts and standard strings (keyword table, alias map).
struct defCompareCStrings {
  bool operator()(const char* a, const char* b) const;
};
struct defCompareStrings {
  bool operator()(const std::string& a, const std::string& b) const { return a < b; }
};

// The kinds of limited messages: one per row of defrLimitKinds.inc, and FILLS,
// whose limit has no setter and stays at its default.
enum defLimitKind {
#define DEF_LIMIT_KIND(Kind) defLimit##Kind,
#include "defrLimitKinds.inc"
#undef DEF_LIMIT_KIND
  defLimitFill,
  defLimitKindCount
};
inline constexpr int defDefaultLimit = 999;

struct defrSettings {
  defrSettings();
  void init_symbol_table() { keywords = &defKeywordIndex(); }

  const lefdefKeywordIndex* keywords = nullptr;
  int lineReportStep = 10000;
  int kindLimits[defLimitKindCount];
  int logAppend = 0;
  std::vector<int> disabledMsgs;
  int totalMsgLimit = 0;
  int addPathToNet = 0;
  int allowComponentNets = 0;
  char commentChar = '#';
  int propStrProcessOff = 0;
  int caseSensitivitySet = 0;
  defrReadFunction readFunction = nullptr;
  defrLogFunction logFunction = nullptr;
  defrWarningLogFunction warningLogFunction = nullptr;
  defrContextLogFunction contextLogFunction = nullptr;
  defrContextWarningLogFunction contextWarningLogFunction = nullptr;
  defrMagicCommentFoundFunction magicCommentFoundFunction = nullptr;
  defrLineNumberFunction lineNumberFunction = nullptr;
  defrLongLineNumberFunction longLineNumberFunction = nullptr;
  int unusedCallbacks[defrUnusedCounters] = {};
  int msgLimits[defrMsgSlots] = {};
};

struct defrSession {
  const char* fileName = nullptr;
  int namesCaseDefault = 0;
  defiUserData userData = nullptr;
  defiPropType compProp;
  defiPropType compPinProp;
  defiPropType designProp;
  defiPropType groupProp;
  defiPropType nDefProp;
  defiPropType netProp;
  defiPropType regionProp;
  defiPropType rowProp;
  defiPropType sNetProp;
};

// The one process-wide holder of the reader state.
struct defrContext {
  std::unique_ptr<defrSettings> settings;
  std::unique_ptr<defrCallbacks> callbacks;
  std::unique_ptr<defrSession> session;
  std::unique_ptr<defrData> data;
  const char* initFunctionName = nullptr;
  int callbackDepth = 0;  // >0 while a client callback runs

  constexpr defrContext() = default;
  ~defrContext();
};

// Constant-initialised, so configuration calls from other static initialisers are safe.
extern constinit defrContext defContext;

// Marks the time a client callback runs (the entry points that would pull the
// read's state away refuse then), also when the callback throws.
struct defCallbackScope {
  defCallbackScope() { ++defContext.callbackDepth; }
  ~defCallbackScope() { --defContext.callbackDepth; }
  defCallbackScope(const defCallbackScope&) = delete;
  defCallbackScope& operator=(const defCallbackScope&) = delete;
};

}  // namespace LefDefParser
