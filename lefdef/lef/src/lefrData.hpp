// The state of one LEF read, built afresh by every lefrRead and kept until the
// next read or lefrClear, so line and file name still answer after a read.
#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lefdefAliases.hpp"
#include "lefiArray.hpp"
#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"
#include "lefiMacro.hpp"
#include "lefiLayer.hpp"
#include "lefiMisc.hpp"
#include "lefiNoise.hpp"
#include "lefiPin.hpp"
#include "lefiSite.hpp"
#include "lefiTiming.hpp"
#include "lefiNonDefault.hpp"
#include "lefiRules.hpp"
#include "lefiUnits.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

class lefiGeometries;
class lefiNonDefault;

struct lefCompareStrings {
  bool operator()(const std::string& a, const std::string& b) const { return a < b; }
};

inline constexpr int lefInputBufferSize = 16384;
inline constexpr int lefTokenBufferInitial = 4096;
inline constexpr int lefRingCount = 10;
inline constexpr int lefDebugSwitches = 100;

// What one LAYER statement has read so far; cleared at every LAYER name.
struct lefLayerState {
  int typeRouting = 0;
  int typeCut = 0;
  int typeMastersliceOrOverlap = 0;
  int typeSeen = 0;
  int pitchSeen = 0;
  int widthSeen = 0;
  int directionSeen = 0;
  int maskSeen = 0;
  int spacingSeen = 0;  // in a ROUTING layer
  int spacingTableSeen = 0;
  int parallelTableSeen = 0;
  int influenceTableSeen = 0;
  int twoWidthsTableSeen = 0;
  // Of the SPACING statement being read.
  int centerToCenterSeen = 0;
  int spacingSamenetSeen = 0;
  int parallelOverlapSeen = 0;
  // Of the MINIMUMCUT statement being read.
  int minimumCutConnectionSeen = 0;
};

// Alias and define texts are shared with the expansions reading them.
using lefExpansionText = lefdefExpansions::Text;

// A sub-object the grammar made on the reader's heap (a site, track or gcell
// pattern) and has not handed to its statement's object yet.
struct lefUnmaker {
  template <class T>
  void operator()(T* object) const {
    lefiUnmake(object);
  }
};
template <class T>
using lefHeld = std::unique_ptr<T, lefUnmaker>;

// Stack blocks the parser grew into. The parser frees them itself; those a
// callback's exception left behind go with the per-read state.
class lefParserStacks {
 public:
  lefParserStacks() = default;
  lefParserStacks(const lefParserStacks&) = delete;
  lefParserStacks& operator=(const lefParserStacks&) = delete;
  ~lefParserStacks();

  void* allocate(size_t bytes);
  void release(void* block);

 private:
  // Growth holds the old block and the new one at once, never more.
  void* blocks_[2] = {};
};

class lefrData {
 public:
  lefrData();
  ~lefrData();
  lefrData(const lefrData&) = delete;
  lefrData& operator=(const lefrData&) = delete;

  static void reset();
  void initRead();

  // Input.
  FILE* inputFile = nullptr;
  FILE* warningLog = nullptr;
  const char* fileName = nullptr;
  unsigned char inputBuffer[lefInputBufferSize] = {};
  unsigned char* nextChar = inputBuffer;
  unsigned char* blockEnd = inputBuffer;  // one past the last valid character
  int firstRead = 1;
  int inputReadError = 0;  // set by the gzip reader on a failed or truncated stream
  int lineNumber = 1;
  lefdefExpansions expansionStack;  // alias and string define texts being read
  int expansionErrorReported = 0;

  // Tokens.
  char* currentToken = nullptr;
  char* previousToken = nullptr;
  char* upperToken = nullptr;
  int tokenBufferSize = lefTokenBufferInitial;
  int tokenLength = 0;  // length of the last raw token
  char* ringBuffers[lefRingCount] = {};
  int ringSizes[lefRingCount] = {};
  int ringIndex = 0;
  std::string capturedText;  // of HISTORY and BEGINEXT
  int invalidChar = 0;
  int quoteNotSeparated = 0;
  int fatalInputError = 0;
  int newlineTokens = 0;
  int inDefine = 0;
  int unquotedDefine = 0;
  int nameTokenCount = 0;
  int noNumberTokenCount = 0;
  int nonDefaultNameCheck = 0;
  int afterExtension = 0;
  char* nonDefaultName = nullptr;
  std::map<std::string, lefExpansionText, lefCompareStrings> aliases;
  std::map<std::string, lefExpansionText, lefCompareStrings> stringDefines;
  std::map<std::string, double, lefCompareStrings> numberDefines;
  std::map<std::string, int, lefCompareStrings> booleanDefines;

  // Messages.
  int errorMessageCount = 0;
  int warningMessageCount = 0;
  int infoMessageCount = 0;
  int countedErrors = 0;
  // Any counted error of the read, kept when VERSION resets countedErrors so
  // that callbacks can resume: the read still fails.
  int hadCountedError = 0;
  int syntaxErrorNumber = 1;
  int warningLogCreated = 0;
  int messageCounts[lefMaxMsgNumber + 1] = {};
  int limitReported[lefMaxMsgNumber + 1] = {};
  char messageBuffer[1024] = {};
  char debugFlags[lefDebugSwitches] = {};

  // Shared upper-case buffer of lefUpperCase.
  char* upperCaseBuffer = nullptr;
  int upperCaseSize = 0;

  // Version and case.
  double fileVersion = 5.8;
  int caseSensitiveNames = 1;
  int endLibraryOk = 1;
  int libraryDone = 0;
  double minIntValue = -2147483648.0;
  double maxIntValue = 2147483647.0;

  // Grammar state.
  int callbackStatus = 0;
  int stopResult = 0;  // the result an action ended the parse with (LEF_DO)
  int lenient54Checks = 0;
  int versionSeen = 0;
  int namesCaseSeen = 0;
  int busBitCharsSeen = 0;
  int dividerCharSeen = 0;
  int manufacturingGridSeen = 0;
  int minFeatureSeen = 0;
  int siteSeen = 0;
  int fixedMaskSeen = 0;
  int layerSeen = 0;
  int maxViaStackSeen = 0;
  int fixedMaskValue = 0;
  int kindMessageCounts[lefLimitKindCount] = {};

  // The geometry list being filled: the point rules add to it only while
  // collectGeometry is set. Owned here until a statement takes it over.
  int collectGeometry = 0;
  lefiGeometries* currentGeometries = nullptr;
  // Emptied lists that the next PORT, OBS or polygon fills instead of making
  // one: a library of thousands of ports grows only a few.
  lefiVector<lefiGeometries*> spareGeometries;

  // VIA, VIARULE, NONDEFAULTRULE and SPACING: the opening names kept for the
  // END checks, and what the statement in progress has read.
  std::string viaName;
  int viaLayerCount = 0;  // LAYER phrases, or the generated form, of this VIA
  int plainViaCount = 0;  // VIAs without DEFAULT or GENERATED in this NONDEFAULTRULE
  std::string viaRuleName;
  int viaRuleLayerCount = 0;  // finished LAYER phrases of this VIARULE
  int viaRuleGenerate = 0;
  int viaRuleDirectionSeen = 0;  // in the VIARULE layer being read
  int viaRuleEnclosureSeen = 0;
  int nonDefaultOpen = 0;
  std::string nonDefaultRuleName;
  int nonDefaultLayerCount = 0;
  std::string nonDefaultLayerName;
  int nonDefaultLayerSpacingSeen = 0;
  int sectionSamenetSeen = 0;
  // The object that a PROPERTY phrase or a bare property pair adds to.
  enum class PropertyTarget { None, Via, ViaRule, NonDefault };
  PropertyTarget propertyTarget = PropertyTarget::None;

  // The NONDEFAULTRULE being filled: set by its setName, cleared by its end.
  // Declared before the rule object, which clears it when destroyed.
  lefiNonDefault* currentNonDefault = nullptr;

  // SITE, MACRO with PIN, OBS, DENSITY and TIMING, ARRAY and the other
  // library statements.
  std::string openSiteName;
  int siteClassSeen = 0;
  int siteSizeSeen = 0;
  std::string openMacroName;
  int macroSiteSeen = 0;
  int macroPinSeen = 0;
  int macroObsSeen = 0;
  int macroOriginSeen = 0;
  int buildSitePattern = 0;
  lefHeld<lefiSitePattern> currentSitePattern;
  lefiPoints callbackPoint = {};
  char composedClassText[258] = {};
  std::string openPinName;
  int geometryLayerSeen = 0;
  int geometryState = 0;
  std::string openArrayName;
  int buildTrackPattern = 0;
  lefHeld<lefiTrackPattern> currentTrackPattern;
  int buildGcellPattern = 0;
  lefHeld<lefiGcellPattern> currentGcellPattern;
  char propDefType = 'S';
  int tableKind = 0;  // NOISETABLE or CORRECTIONTABLE being read (lefTableKind)
  lefiNoiseMargin noiseMargin = {};
  // The string values of the expression being read: copies, since a value may
  // stand longer than a token text lives; reused from statement to statement.
  std::deque<std::string> expressionTexts;
  size_t expressionTextCount = 0;

  lefParserStacks parserStacks;
  // LAYER statement. What it owns (the name, a table or list being built)
  // is freed when replaced and by the destructor, so recovery from a syntax
  // error inside a LAYER leaks nothing.
  lefLayerState layerState;
  std::string layerName;  // for the check of the END name; its room is reused
  int parallelLengthCount = 0;
  int tableFirstRow = 0;        // the next SPACINGTABLE row is the table's first
  int hasOldAntennaSyntax = 0;  // of the file: cleared by VERSION
  int hasNewAntennaSyntax = 0;
  int antennaRule = 0;  // the antenna statement whose value follows
  lefiAntennaPWL* pendingAntennaPWL = nullptr;
  void (lefiLayer::*layerPointSetter)(double, double) = nullptr;  // of the PWL list being read
  int lastArrayCuts = 0;
  int arrayCutsOrderWarned = 0;

  // Statement data objects, reused by every statement of their kind.
  lefiLayer layer;
  lefiUnits units;
  lefiUseMinSpacing useMinSpacing;
  lefiProp prop;
  lefiSite site;
  lefiMacro macro;
  lefiPin pin;
  lefiObstruction obstruction;
  lefiDensity density;
  lefiTiming timing;
  lefiArray array;
  lefiNoiseTable noiseTable;
  lefiCorrectionTable correctionTable;
  lefiVia via;
  lefiViaRule viaRule;
  lefiNonDefault nonDefault;
  lefiSpacing spacing;
  lefiIRDrop irDrop;
  lefiMinFeature minFeature;
  lefiMaxStackVia maxStackVia;
};

extern lefrData* lefData;

// The parser's stack allocation.
inline void* lefParserStackAlloc(size_t bytes) { return lefData->parserStacks.allocate(bytes); }
inline void lefParserStackFree(void* block) { lefData->parserStacks.release(block); }

int lefReloadBuffer();
void lefReportInputError();

// Characters are delivered as 0 to 255; only the end of input is -1. Carriage
// returns never reach the tokenizer.
inline int lefGetc() {
  lefrData* d = lefData;
  while (!d->expansionStack.empty()) {
    lefdefExpansions::Frame& e = d->expansionStack.top();
    const std::string& text = *e.text;
    if (e.position < text.size()) return static_cast<unsigned char>(text[e.position++]);
    // An expansion read to its end gives way to the text around it.
    d->expansionStack.pop();
  }
  for (;;) {
    if (d->nextChar && d->nextChar == d->blockEnd) lefReloadBuffer();
    if (!d->nextChar) return -1;
    int c = *d->nextChar++;
    if (c != '\r') return c;
  }
}

void UNlefGetc(char c);

}  // namespace LefDefParser
