// The process-wide parts of the DEF reader: settings, callback table, session and context.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "defiProp.hpp"
#include "defrReader.hpp"

namespace LefDefParser {

class defrData;

constexpr int defrCallbackSlots = 104;
constexpr int defrUnusedCounters = 150;
constexpr int defrMsgFirst = 5000;
constexpr int defrMsgLast = 9012;
constexpr int defrMsgSlots = defrMsgLast - defrMsgFirst + 1;

// Slot numbers, one per callback kind.
enum defrCallbackSlot {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSlot##Kind = slot,
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
};

// ASCII upper-casing of every byte value; 128-255 stay as they are.
inline constexpr std::array<unsigned char, 256> defUpperAscii = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}();

// Eight bytes of text as one word, the first byte lowest whatever the byte order, so the
// tokenizer and the keyword table can look at words instead of bytes.
inline uint64_t defLoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}
inline void defStoreWord(char* p, uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  std::memcpy(p, &w, sizeof w);
}
// a-z to A-Z in all eight bytes of a word, as defUpperAscii does byte by byte.
inline uint64_t defUpperWord(uint64_t w) {
  constexpr uint64_t everyByte = 0x0101010101010101ull;
  constexpr uint64_t highBits = 0x8080808080808080ull;
  uint64_t low7 = w & ~highBits;
  uint64_t fromA = low7 + everyByte * (0x80 - 'a');
  uint64_t pastZ = low7 + everyByte * (0x80 - 'z' - 1);
  return w ^ ((fromA & ~pastZ & ~w & highBits) >> 2);
}
// The first n bytes of a word (all of them from 8 on), for n of 1 or more; no branch.
inline uint64_t defHeadMask(size_t n) { return ~0ull >> (64 - 8 * std::min<size_t>(n, 8)); }

// The keyword table: an open-addressing hash over the upper-case keyword texts, built
// once from the keyword list; look-ups hash the token bytes without building a string.
// Texts are compared as words of eight upper-cased bytes.
class defrKeywordTable {
 public:
  defrKeywordTable() { slots_.fill(-1); }
  void build();  // enters the keyword list once
  // Case-insensitive on ASCII letters; returns the token code or 0.
  int find(const char* text, size_t length) const {
    if (length - 1 >= maxLength_) return 0;  // also rejects length 0
    char padded[maxKeywordLength] = {};
    std::memcpy(padded, text, length);
    return findPadded(padded, length);
  }
  // The same for a text followed by slack up to maxKeywordLength readable bytes: a name
  // costs one probe, a keyword of up to 8 bytes one word comparison.
  [[gnu::always_inline]] int findPadded(const char* text, size_t length) const {
    if (length - 1 >= maxLength_) return 0;
    uint64_t head = defUpperWord(defLoadWord(text)) & defHeadMask(length);
    for (uint32_t b = hash(head, length);; b = (b + 1) & (buckets - 1)) {
      int i = slots_[b];
      if (i < 0) return 0;
      const Entry& e = entries_[i];
      if (e.words[0] != head || e.length != length) continue;
      size_t k = 1;
      while (8 * k < length && (defUpperWord(defLoadWord(text + 8 * k)) & defHeadMask(length - 8 * k)) == e.words[k])
        ++k;
      if (8 * k >= length) return e.code;
    }
  }
  // The first eight upper-cased bytes and the length spread the keywords well (about 1.14
  // probes per keyword); names longer than every keyword never reach the table.
  static uint32_t hash(uint64_t head, size_t length) {
    return static_cast<uint32_t>(((head ^ length) * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits));
  }
  static constexpr int size = 241;
  static constexpr size_t maxKeywordLength = 32;

 private:
  struct Entry {
    uint64_t words[maxKeywordLength / 8];  // the text in words, zero after its end
    int16_t code;
    uint8_t length;
  };
  static constexpr int bucketBits = 10;
  static constexpr uint32_t buckets = 1u << bucketBits;
  std::array<int16_t, buckets> slots_;
  std::array<Entry, size> entries_{};
  size_t maxLength_ = 0;
};

// Byte-wise ordering of constant texts and standard strings (keyword table, alias map).
struct defCompareCStrings {
  bool operator()(const char* a, const char* b) const;
};
struct defCompareStrings {
  bool operator()(const std::string& a, const std::string& b) const { return a < b; }
};

struct defrSettings {
  defrSettings();
  void init_symbol_table() { keywords.build(); }

  defrKeywordTable keywords;
  int lineReportStep = 10000;
#define DEF_WARNING_LIMIT(Suffix, member) int member = 999;
#include "defrWarningLimits.inc"
#undef DEF_WARNING_LIMIT
  int fillWarnings = 999;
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
  defrMallocFunction mallocFunction = nullptr;
  defrReallocFunction reallocFunction = nullptr;
  defrFreeFunction freeFunction = nullptr;
  defrLineNumberFunction lineNumberFunction = nullptr;
  defrLongLineNumberFunction longLineNumberFunction = nullptr;
  int unusedCallbacks[defrUnusedCounters] = {};
  int msgLimits[defrMsgSlots] = {};
};

struct defrCallbacks {
  void SetUnusedCallbacks(defrVoidCbkFnType f);
  bool isSet(int slot) const;
  void clearAll();

#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrCbkFn<Data> Kind##Cbk = nullptr;
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  // A counting function placed in an empty slot; a typed setter replaces it.
  defrVoidCbkFnType unusedCbk[defrCallbackSlots] = {};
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

}  // namespace LefDefParser
