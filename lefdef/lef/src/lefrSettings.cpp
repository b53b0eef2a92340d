/*
 * Holds the reader's process-wide options behind the global lefSettings, together with the calls
 * that create, change and delete them. Each setter first runs lef_init, which builds the settings
 * and callback objects if they are missing and notes the caller's name, then stores its value.
 * That note makes a later lefrInitSession(1) fail, so a client that wants an explicit session has
 * to start it before any setter. The rest are helpers for message suppression, LEF58 type lookup,
 * and version and mask numbers.
 */
#include "lefrSettings.hpp"

#include <cstdio>
#include <cstdlib>

#include "lefKeywords.hpp"
#include "lefdefVersion.hpp"
#include "lefMessages.hpp"
#include "lefrCallbacks.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

lefrSettings* lefSettings = nullptr;
const char* lefrFirstConfigName = nullptr;

namespace {

struct lefLef58TypeRow {
  const char* lef58Type;
  const char* layerTypes[3];  // ended by an empty string
};

// A row has room for two layer types and the empty string that ends them.
constexpr lefLef58TypeRow kPredefinedLef58Types[] = {
    {"POLYROUTING", {"ROUTING", ""}},
    {"MIMCAP", {"ROUTING", "CUT", ""}},
    {"TSV", {"CUT", ""}},
    {"PASSIVATION", {"CUT", ""}},
    {"TRIMPOLY", {"MASTERSLICE", ""}},
    {"NWELL", {"MASTERSLICE", "OVERLAP", ""}},
    {"PWELL", {"MASTERSLICE", "OVERLAP", ""}},
    {"BELOWDIEEDGE", {"MASTERSLICE", "OVERLAP", ""}},
    {"ABOVEDIEEDGE", {"MASTERSLICE", "OVERLAP", ""}},
    {"DIFFUSION", {"MASTERSLICE", "OVERLAP", ""}},
    {"TRIMMETAL", {"MASTERSLICE", "OVERLAP", ""}},
    {"MEOL", {"MASTERSLICE", ""}},
    {"PADMETAL", {"ROUTING", ""}},
    {"TSVMETAL", {"ROUTING", ""}},
    {"STACKEDMIMCAP", {"ROUTING", ""}},
};

}  // namespace

lefrSettings::lefrSettings() {
  // kindLimits has no initializer in the class, so it must be filled here.
  for (int& limit : kindLimits) limit = lefDefaultKindLimit;
  init_symbol_table();
  for (const lefLef58TypeRow& row : kPredefinedLef58Types) {
    // The row is const while addLef58Type takes a const char**, so the pointers are copied into a
    // writable array.
    const char* layerTypes[3] = {row.layerTypes[0], row.layerTypes[1], row.layerTypes[2]};
    addLef58Type(row.lef58Type, layerTypes);
  }
}

// Every option goes back to its default, and pointers to the old object or into it become invalid.
void lefrSettings::reset() {
  delete lefSettings;
  lefSettings = new lefrSettings();
}

void lefrSettings::init_symbol_table() { keywords = &lefKeywordIndex(); }

// The stored 0 means "not yet reported as suppressed". Disabling an id again sets it back to 0.
void lefrSettings::disableMsg(int msgId) { disabledMsgs[msgId] = 0; }

void lefrSettings::enableMsg(int msgId) { disabledMsgs.erase(msgId); }

void lefrSettings::enableAllMsgs() { disabledMsgs.clear(); }

// Returns 0 when the message is not disabled, 1 the first time a disabled one is asked for and 2
// after that. After disableMsg(2001), three calls with 2001 give 1, 2, 2, so a caller can tell the
// first suppression from the later ones.
int lefrSettings::suppresMsg(int msgId) {
  auto it = disabledMsgs.find(msgId);
  if (it == disabledMsgs.end()) return 0;
  if (it->second == 1) return 2;
  it->second = 1;
  return 1;
}

// Cuts the next token from text and moves pos behind it; pos becomes -1 once the end is reached.
// For "A ;B" from 0 the calls give "A" with pos 1, then "B" with pos -1, then an empty string. The
// last token can come with pos -1, so callers must use the result before testing pos.
std::string lefrSettings::getToken(const std::string& text, int& pos) {
  auto isDelimiter = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == ';'; };
  if (pos < 0) return std::string();
  size_t start = static_cast<size_t>(pos);
  while (start < text.size() && isDelimiter(text[start])) ++start;
  if (start >= text.size()) {
    pos = -1;
    return std::string();
  }
  size_t end = start;
  while (end < text.size() && !isDelimiter(text[end])) ++end;
  pos = end < text.size() ? static_cast<int>(end) : -1;
  return text.substr(start, end - start);
}

// Stores one "type layer" string per layer type, such as "MIMCAP ROUTING" and "MIMCAP CUT". The
// set drops duplicates, and the list ends at a null pointer or an empty string.
void lefrSettings::addLef58Type(const char* lef58Type, const char** layerTypes) {
  for (const char** type = layerTypes; *type && **type; ++type) {
    std::string entry(lef58Type);
    entry += ' ';
    entry += *type;
    lef58Types.insert(entry);
  }
}

// Compares the whole part after the first blank, so a prefix of a layer type does not match. Names
// come out in the set's sorted order: with only the predefined rows, "CUT" gives "MIMCAP,
// PASSIVATION, TSV".
std::string lefrSettings::getLayerLef58Types(const char* layerType) const {
  std::string result;
  for (const std::string& entry : lef58Types) {
    size_t blank = entry.find(' ');
    if (blank == std::string::npos || entry.compare(blank + 1, std::string::npos, layerType) != 0) continue;
    if (!result.empty()) result += ", ";
    result.append(entry, 0, blank);
  }
  return result;
}

void lef_init(const char* name) {
  if (!lefSettings) {
    lefrSettings::reset();
    // Only the pointer is kept, so name must outlive the settings; the callers here pass string
    // literals.
    lefrFirstConfigName = name;
  }
  if (!lefCallbacks) {
    lefrCallbacks::reset();
    lefrFirstConfigName = name;
  }
}

int lefrInit() { return lefrInitSession(0); }

int lefrInitSession(int startSession) {
  // A zero argument only fills in what is missing and keeps options already set. It leaves
  // lefrFirstConfigName alone, unlike lef_init.
  if (!startSession) {
    if (!lefCallbacks) lefrCallbacks::reset();
    if (!lefSettings) lefrSettings::reset();
    return 0;
  }
  // Some setter has already created the objects implicitly, and replacing them now would silently
  // drop what it configured.
  if (lefrFirstConfigName) {
    std::fprintf(stderr, lefMsgSessionOrder.text, lefrFirstConfigName);
    return 1;
  }
  lefrCallbacks::reset();
  lefrSettings::reset();
  return 0;
}

int lefrReset() { return 0; }

int lefrReleaseNResetMemory() { return 0; }

int lefrClear() {
  delete lefData;
  // The pointers are nulled because lef_init and lefrInitSession(0) test them to decide whether to
  // create new objects.
  lefData = nullptr;
  delete lefCallbacks;
  lefCallbacks = nullptr;
  delete lefSettings;
  lefSettings = nullptr;
  return 0;
}

void lefrSetCommentChar(char c) {
  lef_init("lefrSetCommentChar");
  lefSettings->commentChar = c;
}

void lefrSetCaseSensitivity(int caseSense) {
  lef_init("lefrSetCaseSensitivity");
  lefSettings->caseSensitiveValue = caseSense;
  lefSettings->caseSensitiveSet = 1;
  // A read that already has its data uses its own copy of the flag, so that copy is changed too.
  if (lefData) lefData->caseSensitiveNames = caseSense;
}

void lefrSetShiftCase() {
  lef_init("lefrSetShiftCase");
  lefSettings->shiftCase = 1;
}

void lefrSetRelaxMode() {
  lef_init("lefrSetRelaxMode");
  lefSettings->relaxMode = 1;
}

void lefrUnsetRelaxMode() {
  lef_init("lefrUnsetRelaxMode");
  lefSettings->relaxMode = 0;
}

void lefrSetVersionValue(const char* version) {
  lef_init("lefrSetVersionValue");
  lefSettings->versionValue = convert_name2num(version);
}

void lefrSetOpenLogFileAppend() {
  lef_init("lefrSetOpenLogFileAppend");
  lefSettings->logFileAppend = 1;
}

void lefrUnsetOpenLogFileAppend() {
  lef_init("lefrUnsetOpenLogFileAppend");
  lefSettings->logFileAppend = 0;
}

void lefrSetReadFunction(lefrReadFunction function) {
  lef_init("lefrSetReadFunction");
  lefSettings->readFunction = function;
}

void lefrUnsetReadFunction() {
  lef_init("lefrUnsetReadFunction");
  lefSettings->readFunction = nullptr;
}

void lefrSetLogFunction(lefrLogFunction function) {
  lef_init("lefrSetLogFunction");
  lefSettings->logFunction = function;
}

void lefrSetWarningLogFunction(lefrLogFunction function) {
  lef_init("lefrSetWarningLogFunction");
  lefSettings->warningLogFunction = function;
}

void lefrSetMallocFunction(lefrMallocFunction function) {
  lef_init("lefrSetMallocFunction");
  lefSettings->mallocFunction = function;
}

void lefrSetReallocFunction(lefrReallocFunction function) {
  lef_init("lefrSetReallocFunction");
  lefSettings->reallocFunction = function;
}

void lefrSetFreeFunction(lefrFreeFunction function) {
  lef_init("lefrSetFreeFunction");
  lefSettings->freeFunction = function;
}

void lefrSetLineNumberFunction(lefrLineNumberFunction function) {
  lef_init("lefrSetLineNumberFunction");
  lefSettings->lineNumberFunction = function;
}

void lefrSetDeltaNumberLines(int numLines) {
  lef_init("lefrSetDeltaNumberLines");
  lefSettings->deltaNumberLines = numLines;
}

void lefrDisablePropStrProcess() {
  lef_init("lefrDisablePropStrProcess");
  lefSettings->disablePropStrProcess = 1;
}

void lefrSetUserData(void* data) {
  lef_init("lefrSetUserData");
  lefSettings->userData = data;
}

void* lefrGetUserData() {
  lef_init("lefrGetUserData");
  return lefSettings->userData;
}

void lefrRegisterLef58Type(const char* lef58Type, const char* layerType) {
  lef_init("lefrRegisterLef58Type");
  // The empty string ends the list for addLef58Type. A null layerType ends it at once, and nothing
  // is registered.
  const char* layerTypes[2] = {layerType, ""};
  lefSettings->addLef58Type(lef58Type, layerTypes);
}

void lefrDisableParserMsgs(int count, int* numbers) {
  lef_init("lefrDisableParserMsgs");
  for (int i = 0; i < count; ++i) lefSettings->disableMsg(numbers[i]);
}

void lefrEnableParserMsgs(int count, int* numbers) {
  lef_init("lefrEnableParserMsgs");
  for (int i = 0; i < count; ++i) lefSettings->enableMsg(numbers[i]);
}

void lefrEnableAllMsgs() {
  lef_init("lefrEnableAllMsgs");
  lefSettings->enableAllMsgs();
  lefSettings->disableAllWarnings = 0;
}

void lefrDisableAllMsgs() {
  lef_init("lefrDisableAllMsgs");
  // Clears the list of single ids as well, so ids disabled earlier do not come back into force
  // after lefrEnableAllMsgs.
  lefSettings->enableAllMsgs();
  lefSettings->disableAllWarnings = 1;
}

void lefrSetTotalMsgLimit(int totNumMsgs) {
  lef_init("lefrSetTotalMsgLimit");
  lefSettings->totalMsgLimit = totNumMsgs;
}

void lefrSetLimitPerMsg(int msgId, int numMsg) {
  lef_init("lefrSetLimitPerMsg");
  // msgLimits has lefMaxMsgNumber + 1 entries, so ids 1 to 4700 index it directly. Other ids are
  // ignored without a message.
  if (msgId >= 1 && msgId <= lefMaxMsgNumber) lefSettings->msgLimits[msgId] = numMsg;
}

// Defines one setter per kind in the list. The same list builds the lefLimitKind enum, so each
// index fits kindLimits; the kind Layer gives lefrSetLayerWarnings, which writes
// kindLimits[lefLimitLayer].
#define LEF_LIMIT_KIND(Kind)                        \
  void lefrSet##Kind##Warnings(int warn) {          \
    lef_init("lefrSet" #Kind "Warnings");           \
    lefSettings->kindLimits[lefLimit##Kind] = warn; \
  }
#include "lefrLimitKinds.inc"
#undef LEF_LIMIT_KIND

// Turns a version text into a number that can be compared: "5.7.1" becomes 5.701. Null gives 0,
// and atof reads an empty part as 0.
double convert_name2num(const char* version) {
  if (!version) return 0;
  lefdefVersionParts parts = lefdefSplitVersion(version, true);
  double value =
      lefdefVersionValue(std::atof(parts.major.c_str()), std::atof(parts.minor.c_str()), std::atof(parts.sub.c_str()));
  // Four decimals, as the value reads back from its printed form.
  std::string rounded = lefFormat("%.4f", value);
  return std::strtod(rounded.c_str(), nullptr);
}

// Accepts 0 to 999 with no digit above 3, looking at the digits from the right. 123 passes with 3,
// 2, 1; 142 fails at its 4; 0 skips the loop and is valid.
int validateMaskNumber(int num) {
  if (num < 0) return 0;
  if (num > 999) return 0;
  for (; num > 0; num /= 10) {
    if (num % 10 > 3) return 0;
  }
  return 1;
}

}  // namespace LefDefParser
