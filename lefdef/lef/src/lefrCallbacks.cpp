/*
 * Keeps one function slot per callback kind in a process-wide table and generates a typed setter
 * and unsetter for each row of the kinds list. Functions are stored under one common pointer type,
 * and genericSlot records which of them must be called with void* data instead of the kind's own
 * type. Slots left empty can be given a catch-all function; the counting one tallies calls by
 * kind, and a report prints the tallies.
 */
#include "lefrCallbacks.hpp"

#include <cstdio>

#include "lefMessages.hpp"
#include "lefrData.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

lefrCallbacks* lefCallbacks = nullptr;

namespace {

constexpr int kUnusedCountSlots = 100;
// Lives outside the callback table, so lefrCallbacks::reset does not clear it;
// lefrSetRegisterUnusedCallbacks does.
int lefrUnusedCounts[kUnusedCountSlots];

// Names printed by the unused-callback report, nullptr for kinds without a line.
constexpr const char* kReportNames[lefCallbackKindCount] = {
    nullptr,
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) reportName,
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
};

// kReportNames is filled by position, so a row out of value order would put its name against
// another kind's count.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) \
  static_assert(lefr##Kind##CbkType == value, "callback rows must be in value order");
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND

void storeSlot(lefrCallbackType_e kind, lefrCallbacks::Slot slot) {
  lefCallbacks->slots[kind] = slot;
  // A client function may replace a catch-all here. Were the flag left true, lefInvokeCallback
  // would call it through the wrong function type.
  lefCallbacks->genericSlot[kind] = false;
}

}  // namespace

void lefrCallbacks::reset() {
  delete lefCallbacks;
  lefCallbacks = new lefrCallbacks();
}

// The cast to Slot loses the data type; lefInvokeCallback casts back using the DataType of the
// same row before calling.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType)                         \
  void lefrSet##Kind##Cbk(lefrCbkFnType<DataType> function) {                        \
    lef_init("lefrSet" #Kind "Cbk");                                                 \
    storeSlot(lefr##Kind##CbkType, reinterpret_cast<lefrCallbacks::Slot>(function)); \
  }                                                                                  \
  void lefrUnset##Kind##Cbk() {                                                      \
    lef_init("lefrUnset" #Kind "Cbk");                                               \
    storeSlot(lefr##Kind##CbkType, nullptr);                                         \
  }
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND

void lefrUnsetCallbacks() { lefrCallbacks::reset(); }

// Only empty slots are filled, so client callbacks stay, and so does a catch-all from an earlier
// call.
void lefrSetUnusedCallbacks(lefrVoidCbkFnType function) {
  lef_init("lefrSetUnusedCallbacks");
  lefrCallbacks* table = lefCallbacks;
  auto slot = reinterpret_cast<lefrCallbacks::Slot>(function);
  for (int kind = 1; kind < lefCallbackKindCount; ++kind) {
    if (kind == lefrVersionCbkType || kind == lefrVersionStrCbkType) continue;
    if (!table->slots[kind]) {
      table->slots[kind] = slot;
      table->genericSlot[kind] = true;
    }
  }
  // Both version kinds report one statement, so they are filled only together.
  if (!table->slots[lefrVersionCbkType] && !table->slots[lefrVersionStrCbkType]) {
    for (int kind : {lefrVersionCbkType, lefrVersionStrCbkType}) {
      table->slots[kind] = slot;
      table->genericSlot[kind] = true;
    }
  }
}

// Returns 0 after counting and 1 for a value outside the array: 99 is still counted, 100 is
// refused.
int lefrCountFunc(lefrCallbackType_e kind, void* data, void* userData) {
  lef_init("lefrCountFunc");
  if (lefData && lefiDebug(23)) std::printf("count %d 0x%p 0x%p\n", static_cast<int>(kind), data, userData);
  int value = static_cast<int>(kind);
  if (value < 0 || value >= kUnusedCountSlots) return 1;
  lefrUnusedCounts[value] += 1;
  return 0;
}

void lefrSetRegisterUnusedCallbacks() {
  lef_init("lefrSetRegisterUnusedCallbacks");
  lefSettings->registerUnused = 1;
  lefrSetUnusedCallbacks(lefrCountFunc);
  for (int& count : lefrUnusedCounts) count = 0;
}

void lefrPrintUnusedCallbacks(FILE* stream) {
  lef_init("lefrPrintUnusedCallbacks");
  if (!lefSettings->registerUnused) {
    std::fputs(lefMsgUnusedNotRegistered.text, stream);
    return;
  }
  bool headerWritten = false;
  for (int value = 0; value < kUnusedCountSlots; ++value) {
    if (lefrUnusedCounts[value] <= 0) continue;
    // Tested before kReportNames is indexed, as that table ends at 58 while counts run to 99. A
    // value of 70 counted twice prints "BOGUS ENTRY 2".
    bool known = value >= 1 && value < lefCallbackKindCount;
    // Macro sub-kinds are counted but have no report line.
    if (known && !kReportNames[value]) continue;
    // Written just before the first line, so a report with nothing to list prints no header.
    if (!headerWritten) {
      std::fputs(lefMsgUnusedHeader.text, stream);
      headerWritten = true;
    }
    std::fputs(known ? kReportNames[value] : "BOGUS ENTRY", stream);
    std::fprintf(stream, " %d\n", lefrUnusedCounts[value]);
  }
}

}  // namespace LefDefParser
