// The per-read state of the DEF reader: tokenizer, message counters, statement flags and
// the data objects the grammar fills. defrRead creates one for every input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "defMessages.hpp"
#include "defiAssertion.hpp"
#include "defiBlockage.hpp"
#include "defiComponent.hpp"
#include "defiIOTiming.hpp"
#include "defiNet.hpp"
#include "defiPartition.hpp"
#include "defiPath.hpp"
#include "defiScanchain.hpp"
#include "lefdefAliases.hpp"
#include "defiMisc.hpp"
#include "defiNonDefault.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiSite.hpp"
#include "defiVia.hpp"
#include "defrSettings.hpp"
#include "defTokens.hpp"

namespace LefDefParser {

struct defPropertySink;

class defrData {
 public:
  defrData(const defrCallbacks* callbacks, const defrSettings* settings, defrSession* session);
  ~defrData();
  defrData(const defrData&) = delete;
  defrData& operator=(const defrData&) = delete;

  // Tokenizer.
  int defyylex(defrValue* value);
  int lexToken(defrValue* value);
  int sublex(defrValue* value);
  int classifyToken(defrValue* value);
  char* keywordBuffer();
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
  bool ampersandWord(const char* token, size_t length);
  void captureHistory();
  void captureExtension();
  int defGetKeyword(const char* text, int* code) const;
  int defGetAlias(const std::string& name, std::string& text) const;
  static void uc_array(const char* source, char* destination);
  void print_lines(long long lines);
  const char* lines2str(long long lines);

  // Messages.
  void defError(int number, const char* text);
  void defyyerror(const char* text);
  void defWarning(int number, const char* text);
  void defInfo(int number, const char* text);
  void defiError(int skipLimits, int number, const char* text);
  int checkErrors();
  void countError();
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
  // checkErrors for the shared checks whose result cannot also say "stop" (the mask
  // checks answer 1 for "accepted"): a stop sets tooManyErrors, which callers test.
  int stopCheck();
  int defValidNum(int value);
  static int numIsInt(const char* text);

  void rebind(const defrCallbacks* c, const defrSettings* s, defrSession* se) {
    callbacks = c;
    settings = s;
    session = se;
  }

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
  bool hadCountedError = false;  // an error was counted in this read, whatever reset the count since
  bool inputDamaged = false;     // the input reported damage; read error 6014 follows at its end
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
  char* bufferLimit;  // one past the last byte of the block (a pointer before the buffer is undefined)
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
  int kindMessageCounts[defLimitKindCount] = {};  // limited messages of each kind (defLimitedMessage)
  double lastX = 0, lastY = 0;
  int collectPaths = 0;
  bool tooManyErrors = false;                     // a check reported 6011: the read ends with 1
  int stopResult = 0;                             // the result an action ended the parse with (DEF_DO)
  const defPropertySink* propertySink = nullptr;  // where the PROPERTY pairs being read go

  // Entry state of PINS, ROW, VIAS and REGIONS.
  enum class PinTarget { None, Pin, Port };  // where a pin shape goes (None: nowhere)
  int portPlacementPending = 0;              // a PORT was opened and not placed yet: shapes go to it
  int portPlacementGiven = 0;                // the pin had a PORT: shapes no longer go to the pin
  PinTarget pinShapeTarget = PinTarget::None;
  bool pinShapeIsPolygon = false;
  int pinViaMask = 0;
  int antennaOxide = 0;
  bool rowHasStep = false;
  double rowStepX = 0, rowStepY = 0;
  int viaRuleGiven = 0;     // the via being read had its VIARULE block
  int regionTypeGiven = 0;  // the region being read had its TYPE

  // Objects of NETS, SPECIALNETS and the later sections, and what SPECIALNETS shapes carry
  // from one option to the next. The texts are owned here: a shape that takes the shield
  // net text after its entry has ended still reads a live string.
  defiPath path{this};
  defiNet net{this};
  std::unique_ptr<defiSubnet> subnet;  // the SUBNET being read, until the net takes it
  std::string shieldNetName;
  std::string specialWireType{"ROUTED"};
  std::string specialWireShieldNet;
  std::string specialWireShape;
  int netSectionKind = 0;       // 1 inside NETS, 2 inside SPECIALNETS, 0 elsewhere
  int shieldPathFlag = 0;       // the path being read goes to the net's SHIELD or NOSHIELD entry
  int netPartialPathFlag = 0;   // set by a NETS wire whose path list is full
  int sNetPartialPathFlag = 0;  // set by a SPECIALNETS wire or shape list that is full
  int specialNetMask = 0;       // MASK of the next stand-alone shape
  // What the rules of one path item have read before its elements are appended: a
  // point (with its extension) or a via, and the MASK in front of it.
  struct PathItem {
    int x = 0, y = 0, ext = 0;
    bool hasExt = false;
    const char* via = nullptr;
    int viaOrient = -1;
    bool viaArray = false;
    int numX = 0, numY = 0, stepX = 0, stepY = 0;
    int mask = 0;
    bool maskAccepted = true;
  } pathItem;
  int scanBitsValue = 0;  // the last BITS of a FLOATING or ORDERED list
  // Options already given in the BLOCKAGES entry being read.
  int layerBlockageOption = 0, spacingOrWidth = 0, slotsOrFills = 0;
  int placementBlockageOption = 0, softOrPartial = 0;
  // The component and pin of a PARTITIONS member, copied when read: the PINS names after
  // them would reuse their token copies.
  std::string partitionComponent;
  std::string partitionPin;
  defiBlockage blockage{this};
  defiSlot slot{this};
  defiFill fill{this};
  defiScanchain scanchain{this};
  defiIOTiming ioTiming{this};
  defiPartition partition{this};
  defiAssertion assertion{this};
  defiFPC fpc{this};
  defiTimingDisable timingDisable{this};

  // Data objects.
  defiProp property{this};
  defiSite canplace{this};
  defiSite cannotOccupy{this};
  defiBox dieArea;
  defiPinCap pinCap;
  defiStyles styles;
  defiGeometries geometries{this};
  defiPin pin{this};
  defiPinProp pinProp{this};
  defiComponent component{this};
  defiComponentMaskShiftLayer componentMaskShiftLayer{this};
  defiRow row{this};
  defiTrack track{this};
  defiGcellGrid gcellGrid{this};
  defiVia via{this};
  defiNonDefault nonDefault{this};
  defiRegion region{this};
  defiGroup group{this};

  static constexpr size_t inputBufferSize = 16384;
  // After a block: its end mark (a NUL) and slack for the scanner's 8-byte reads.
  char inputBuffer[inputBufferSize + 8];
};

// Out of memory in a read, the one place it is reported: error 6016 through the
// read's log functions (standard error without a read state); the result is 1.
int defOutOfMemory(defrData* data);

// The grammar's token source and message entry, as free functions.
int defyylex(defrValue* value, defrData* data);
void defyyerror(defrData* data, const char* text);
int defyyparse(defrData* data);

}  // namespace LefDefParser
