// The settings of the DEF reader and their defr setters.
#include <algorithm>
#include <string>

#include "defrData.hpp"

namespace LefDefParser {

// Gives a new settings object its limits, with each message kind starting at defDefaultLimit, and
// holds the calls that change it. Setters reach the object through def_init, so it exists
// whichever call comes first. Plain setters store a value in the settings. The case mode is also
// written to the session and to an existing per-read state, while the magic comment and aliases
// live in that state alone.
defrSettings::defrSettings() {
  for (int& limit : kindLimits) limit = defDefaultLimit;
  init_symbol_table();
}

namespace {

// The reference is valid until defrInitSession(1) or defrClear replaces the settings, so it is
// fetched anew in each call and not kept.
defrSettings& settings(const char* function) {
  def_init(function);
  return *defContext.settings;
}

}  // namespace

// Makes one setter per listed kind. The kind's name is pasted into both the function name and the
// defLimit index, so a new kind needs matching entries in the list and the enum.
#define DEF_LIMIT_KIND(Kind) \
  void defrSet##Kind##Warnings(int limit) { settings("defrSet" #Kind "Warnings").kindLimits[defLimit##Kind] = limit; }
#include "defrLimitKinds.inc"
#undef DEF_LIMIT_KIND

void defrSetAddPathToNet() { settings("defrSetAddPathToNet").addPathToNet = 1; }
void defrSetAllowComponentNets() { settings("defrSetAllowComponentNets").allowComponentNets = 1; }
int defrGetAllowComponentNets() { return settings("defrGetAllowComponentNets").allowComponentNets; }

void defrDisableParserMsgs(int count, int* numbers) {
  std::vector<int>& list = settings("defrDisableParserMsgs").disabledMsgs;
  if (list.empty()) {
    list.assign(numbers, numbers + std::max(count, 0));
    return;
  }
  for (int i = 0; i < count; ++i)
    if (std::find(list.begin(), list.end(), numbers[i]) == list.end()) list.push_back(numbers[i]);
}

void defrEnableParserMsgs(int count, int* numbers) {
  std::vector<int>& list = settings("defrEnableParserMsgs").disabledMsgs;
  // Each given number removes at most one entry, and unknown numbers are passed over. The loop
  // ends early once the list is empty.
  for (int i = 0; i < count && !list.empty(); ++i) {
    auto it = std::find(list.begin(), list.end(), numbers[i]);
    if (it != list.end()) list.erase(it);
  }
}

void defrEnableAllMsgs() {
  std::vector<int>& list = settings("defrEnableAllMsgs").disabledMsgs;
  list.clear();
  list.shrink_to_fit();
}

void defrSetTotalMsgLimit(int limit) { settings("defrSetTotalMsgLimit").totalMsgLimit = limit; }

void defrSetLimitPerMsg(int number, int limit) {
  defrSettings& s = settings("defrSetLimitPerMsg");
  // The array starts at defrMsgFirst, so that number uses index 0. The settings are created even
  // when the number is rejected.
  if (number < defrMsgFirst || number > defrMsgLast) return;
  s.msgLimits[number - defrMsgFirst] = limit;
}

void defrSetMagicCommentFoundFunction(defrMagicCommentFoundFunction f) {
  settings("defrSetMagicCommentFoundFunction").magicCommentFoundFunction = f;
}

void defrSetMagicCommentString(const char* text) {
  def_init("defrSetMagicCommentString");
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
// The reader allocates with the standard allocator: the client's functions are
// accepted and not kept.
void defrSetMallocFunction(defrMallocFunction) { def_init("defrSetMallocFunction"); }
// def_init still runs, so as the first setup call this is the one defrInitSession(1) reports.
void defrSetReallocFunction(defrReallocFunction) { def_init("defrSetReallocFunction"); }
void defrSetFreeFunction(defrFreeFunction) { def_init("defrSetFreeFunction"); }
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
  // Tells defrRead to take the case mode from the session; the value alone would not be looked at.
  s.caseSensitivitySet = 1;
  defContext.session->namesCaseDefault = caseSensitive;
  if (defContext.data) defContext.data->namesCaseSensitive = caseSensitive;
}

void defrAddAlias(const char* name, const char* text, int flag) {
  if (!defContext.data || !name) return;
  std::string value(flag ? "1" : "0");
  value += text ? text : "";
  // A redefinition stores a new string and does not modify the old one, so an expansion still
  // holding the earlier pointer goes on reading its text.
  defContext.data->aliases[name] = std::make_shared<const std::string>(std::move(value));
}

void defrSetOpenLogFileAppend() { settings("defrSetOpenLogFileAppend").logAppend = 1; }
void defrUnsetOpenLogFileAppend() { settings("defrUnsetOpenLogFileAppend").logAppend = 0; }
void defrSetReadFunction(defrReadFunction f) { settings("defrSetReadFunction").readFunction = f; }
void defrUnsetReadFunction() { settings("defrUnsetReadFunction").readFunction = nullptr; }
// There is no matching call here to undo this; new settings start from the initial value again.
void defrDisablePropStrProcess() { settings("defrDisablePropStrProcess").propStrProcessOff = 1; }

}  // namespace LefDefParser
