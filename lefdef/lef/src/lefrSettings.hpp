// Options a client chooses before reading; they survive reads and are replaced
// only by lefrInitSession(1) and deleted by lefrClear.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "lefiUnits.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {

struct lefCompareCStrings {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

enum lefLimitKind : int {
#define LEF_LIMIT_KIND(Kind) lefLimit##Kind,
#include "lefrLimitKinds.inc"
#undef LEF_LIMIT_KIND
  lefLimitKindCount
};

inline constexpr int lefMaxMsgNumber = 4700;
inline constexpr int lefDefaultKindLimit = 999;

class lefdefKeywordIndex;

// The property-type tables of PROPERTYDEFINITIONS, one per object kind.
class lefrProps {
 public:
  lefiPropType componentPin;
  lefiPropType layer;
  lefiPropType library;
  lefiPropType macro;
  lefiPropType nonDefaultRule;
  lefiPropType pin;
  lefiPropType via;
  lefiPropType viaRule;
};

class lefrSettings {
 public:
  lefrSettings();
  lefrSettings(const lefrSettings&) = delete;
  lefrSettings& operator=(const lefrSettings&) = delete;

  static void reset();

  void init_symbol_table();
  void disableMsg(int msgId);
  void enableMsg(int msgId);
  void enableAllMsgs();
  int suppresMsg(int msgId);
  static std::string getToken(const std::string& text, int& pos);
  void addLef58Type(const char* lef58Type, const char** layerTypes);
  std::string getLayerLef58Types(const char* layerType) const;

  // The keyword table is immutable and shared by every settings object.
  const lefdefKeywordIndex* keywords = nullptr;
  char commentChar = '#';
  double versionValue = 0;
  int disablePropStrProcess = 0;
  int caseSensitiveValue = 0;
  int caseSensitiveSet = 0;
  int deltaNumberLines = 10000;
  int kindLimits[lefLimitKindCount];
  lefrLineNumberFunction lineNumberFunction = nullptr;
  lefrReadFunction readFunction = nullptr;
  int registerUnused = 0;
  int relaxMode = 0;
  int shiftCase = 0;
  int logFileAppend = 0;
  int totalMsgLimit = 0;
  void* userData = nullptr;
  std::set<std::string> lef58Types;
  lefrMallocFunction mallocFunction = nullptr;
  lefrReallocFunction reallocFunction = nullptr;
  lefrFreeFunction freeFunction = nullptr;
  lefrLogFunction logFunction = nullptr;
  lefrLogFunction warningLogFunction = nullptr;
  int msgLimits[lefMaxMsgNumber + 1] = {};
  std::map<int, int> disabledMsgs;
  int disableAllWarnings = 0;
  lefrProps props;
};

extern lefrSettings* lefSettings;
extern const char* lefrFirstConfigName;

// Creates the settings and the callback table when missing, remembering the
// first configuration function that had to do so.
void lef_init(const char* name);

}  // namespace LefDefParser
