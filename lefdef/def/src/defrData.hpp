// The per-read state of the DEF reader: tokenizer, message counters, statement flags and
// the data objects the grammar fills. defrRead creates one for every input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <type_traits>
#include <string>
#include <vector>

#include "defMessages.hpp"
#include "lefdefAliases.hpp"
#include "defiMisc.hpp"
#include "defiProp.hpp"
#include "defiSite.hpp"
#include "defrSettings.hpp"
#include "defTokens.hpp"

namespace LefDefParser {

// Kinds of PROPERTYDEFINITIONS entries, with their kind texts.
enum defrPropKind {
  defPropDesign,
  defPropNet,
  defPropSNet,
  defPropRegion,
  defPropGroup,
  defPropComponent,
  defPropRow,
  defPropComponentPin,
  defPropNonDefault
};

class defrData {
 public:
  defrData(const defrCallbacks* callbacks, const defrSettings* settings, defrSession* session);
  ~defrData();
  defrData(const defrData&) = delete;
  defrData& operator=(const defrData&) = delete;

  // Tokenizer.
  int defyylex(defrValue* value);
  int sublex(defrValue* value);
  int DefGetToken();
  int DefGetTokenFromStack();
  int GETC();
  void UNGETC(int c);
  void reload_buffer();
  bool skipComment();

  // Pieces of the raw token reader; readToken is DefGetToken's inlined body.
  int readToken();
  char* skipSeparators();
  int readUnquoted(char* p);
  int readQuoted(char* p);
  int noToken();
  char* growToken(size_t needed);
  void countLine();
  char* ringCopy(const char* text, size_t length);
  // Token texts of at least paddedSize bytes may be read in words up to that size.
  static constexpr size_t paddedSize = 32;
  char* ringCopyPadded(const char* text, size_t length);
  void StoreAlias();
  void captureHistory();
  void captureExtension();
  int defGetKeyword(const char* text, int* code) const;
  int defGetAlias(const std::string& name, std::string& text) const;
  static void uc_array(const char* source, char* destination);
  void print_lines(long long lines);
  const char* lines2str(long long lines);
  void setNameMode(int count) {
    nameModeCount = count;
    noNumberCount = count;
  }

  // Messages.
  void defError(int number, const char* text);
  void defyyerror(const char* text);
  void defWarning(int number, const char* text);
  void defInfo(int number, const char* text);
  void defiError(int skipLimits, int number, const char* text);
  int checkErrors();
  void error(defMsg id, std::initializer_list<defFormatArg> args = {});
  void warning(defMsg id, std::initializer_list<defFormatArg> args = {});
  void info(defMsg id, std::initializer_list<defFormatArg> args = {});

  // Names.
  const char* upperCase(const char* text);
  const char* DEFCASE(const char* text) { return namesCaseSensitive ? text : upperCase(text); }

  // Shared checks.
  static double convert_defname2num(const char* text);
  int validateMaskInput(int mask, int warningCount, int warningLimit);
  int validateMaskShiftInput(const char* text, int warningCount, int warningLimit);
  int defValidNum(int value);
  static int numIsInt(const char* text);

  // Callback rule: 0 lets the parse go on, any other value ends it with that result.
  bool isSet(int slot) const { return callbacks->isSet(slot); }
  template <class Data>
  int fire(defrCbkFn<Data> fn, int slot, defrCallbackType_e type, std::type_identity_t<Data> data);
  void rebind(const defrCallbacks* c, const defrSettings* s, defrSession* se) {
    callbacks = c;
    settings = s;
    session = se;
  }
  // True when a limited per-section message may be given; counts the attempt.
  static bool withinLimit(int& count, int limit) { return count++ < limit; }

  // Points.
  defrPoint point(double x, double y);
  defrPoint pointStarX(double y);
  defrPoint pointStarY(double x);
  defrPoint pointStarStar();

  // Header statements.
  int versionStatement(const char* text);
  int caseSensitiveStatement(int on);
  int nameStatement(int slot, const char* name);
  int historyStatement();
  int unitsStatement(double value);
  int charsStatement(int slot, const char* text);
  int siteStatement(int slot, const char* name, double x, double y, int orient, double xCount, double yCount,
                    double xStep, double yStep);
  void dieAreaStart() { geometries.Reset(); }
  int dieAreaEnd();
  int defaultCapStart(double count);
  int pinCapEntry(double pins, double cap);
  int propDefStart();
  int propDefEnd();
  void propDefBegin();
  void propDefRange(double left, double right) { property.setRange(left, right); }
  void propDefNumber(double value);
  void propDefType(char dataType, const char* text);
  int propDefStatement(int kind, const char* name);
  int designEnd();

  // Settings, callbacks and session of the context (borrowed).
  const defrCallbacks* callbacks;
  const defrSettings* settings;
  defrSession* session;

  // Message state.
  FILE* warningLog = nullptr;
  bool warningLogOpened = false;
  int errors = 0;
  int warnings = 0;
  int messageCount = 0;
  int nextSyntaxErrorNumber = 5500;
  bool lexicalFailure = false;
  int lastCallbackResult = 0;
  std::vector<int> msgCounts;

  // Tokenizer state.
  std::vector<char> tokenText;
  std::vector<char> prevTokenText;
  std::vector<char> keywordText;
  size_t tokenLength = 0;
  size_t prevTokenLength = 0;
  std::string magicComment;
  char* nextByte;
  char* bufferEnd;
  bool firstRead = true;
  FILE* inputFile = nullptr;
  long long nlines = 1;
  char lineText[32] = {};
  bool badCharacter = false;
  bool endDesign = false;
  int namesCaseSensitive = 1;
  int nameModeCount = 0;
  int noNumberCount = 0;
  int realNumberMode = 0;
  int byInNameMode = 0, doInNameMode = 0, newInNameMode = 0, nonDefaultInNameMode = 0;
  int mustJoinInNameMode = 0, stepInNameMode = 0, fixedInNameMode = 0, coverInNameMode = 0;
  int routedInNameMode = 0, virtualInNameMode = 0, rectInNameMode = 0, orientInNameMode = 0;
  double intLowBound = -2147483648.0;
  double intHighBound = 2147483647.0;
  std::string statementText;  // HISTORY and BEGINEXT text
  // An alias expansion is known by its name (the key), so a text redefined while
  // it is expanded still counts as the same expansion.
  std::map<std::string, lefdefExpansions::Text, defCompareStrings> aliases;
  lefdefExpansions aliasStack;
  static constexpr int ringSlots = 10;
  std::vector<char> ring[ringSlots];
  int ringIndex = 0;
  std::vector<char> upperBuffer;

  // Statement state.
  double VersionNum = 5.7;
  char propDataType = 0;
  int hasVersion = 0, hasNameCase = 0, hasDesign = 0, hasBusBit = 0, hasDivChar = 0;
  int caseSensitiveWarnings = 0, defaultCapWarnings = 0, nonDefaultWarnings = 0;
  int unitsWarnings = 0;
  double lastX = 0, lastY = 0;
  int collectPaths = 0;
  bool tooManyErrors = false;  // a check reported 6011: the read ends with 1

  // Data objects.
  defiProp property{this};
  defiSite canplace{this};
  defiSite cannotOccupy{this};
  defiBox dieArea;
  defiPinCap pinCap;
  defiStyles styles;
  defiGeometries geometries{this};

  static constexpr size_t inputBufferSize = 16384;
  // After a block: its end mark (a NUL) and slack for the scanner's 8-byte reads.
  char inputBuffer[inputBufferSize + 8];
};

template <class Data>
inline void* defrCallbackDataPointer(Data& data) {
  if constexpr (std::is_pointer_v<Data>)
    return const_cast<void*>(static_cast<const void*>(data));
  else
    return &data;
}

template <class Data>
int defrData::fire(defrCbkFn<Data> fn, int slot, defrCallbackType_e type, std::type_identity_t<Data> data) {
  if (errors != 0) return 0;
  int result;
  defContext.callbackDepth++;
  if (fn) {
    result = fn(type, data, session->userData);
  } else if (callbacks->unusedCbk[slot]) {
    result = callbacks->unusedCbk[slot](type, defrCallbackDataPointer(data), session->userData);
  } else {
    defContext.callbackDepth--;
    return 0;
  }
  defContext.callbackDepth--;
  lastCallbackResult = result;
  if (result == 0 || result == 1) return result;
  error(defMsg::CallbackError);
  return result;
}

// Type value passed by each slot (-1: the slot is never called).
constexpr int defrSlotTypeValue[defrCallbackSlots] = {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) type,
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
};

// Calls the client's callback of one kind under the callback rule.
#define DEF_FIRE(Kind, data) \
  fire(callbacks->Kind##Cbk, defrSlot##Kind, static_cast<defrCallbackType_e>(defrSlotTypeValue[defrSlot##Kind]), data)

// The grammar's token source and message entry, as free functions.
int defyylex(defrValue* value, defrData* data);
void defyyerror(defrData* data, const char* text);
int defyyparse(defrData* data);

}  // namespace LefDefParser
