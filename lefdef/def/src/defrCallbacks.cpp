// The callback table: setters, unsetters, the unused-callback counting and report,
// and the display names of the callback types.
#include <algorithm>
#include <cstdio>

#include "defMessages.hpp"
#include "defrData.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

// Keeps the table of client callbacks and counts the data for which none was set. The setters and
// unsetters are generated from the list of kinds, and a slot counts as filled when it holds either
// a typed callback or an unused-callback function. Empty slots can be given a counting function,
// whose tallies lie in the settings by type number and are printed with their names.
bool defrCallbacks::isSet(int slot) const {
  if (unusedCbk[slot]) return true;
  switch (slot) {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  case slot:                                            \
    return Kind##Cbk != nullptr;
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  }
  return false;
}

void defrCallbacks::clearAll() { *this = defrCallbacks(); }

// Slots already filled, even by an earlier unused function, keep what they hold, so a second call
// with another function does not replace the first.
void defrCallbacks::SetUnusedCallbacks(defrVoidCbkFnType f) {
  // Name, subnet, rule and partial-delivery slots are never filled: they come with
  // another callback of the same statement.
  static constexpr int neverFilled[] = {defrSlotNetName,        defrSlotNetSubnetName,   defrSlotNetNonDefaultRule,
                                        defrSlotNetPartialPath, defrSlotSNetPartialPath, defrSlotSNetWire};
  // Taken before the loop, because filling one version slot would make the pair look set. If the
  // client set either version callback, neither slot gets the function.
  bool versionEmpty = !isSet(defrSlotVersion) && !isSet(defrSlotVersionStr);
  for (int slot = 0; slot < defrCallbackSlots; ++slot) {
    if (std::find(std::begin(neverFilled), std::end(neverFilled), slot) != std::end(neverFilled)) continue;
    if (slot == defrSlotVersion || slot == defrSlotVersionStr) {
      if (versionEmpty) unusedCbk[slot] = f;
      continue;
    }
    if (!isSet(slot)) unusedCbk[slot] = f;
  }
}

// Setting or unsetting a callback also drops the slot's unused function. After an unset the slot
// stays empty until SetUnusedCallbacks runs again.
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) \
  void defrSet##Kind##Cbk(defrCbkFn<Data> callback) {   \
    def_init("defrSet" #Kind "Cbk");                    \
    defContext.callbacks->Kind##Cbk = callback;         \
    defContext.callbacks->unusedCbk[slot] = nullptr;    \
  }                                                     \
  void defrUnset##UnsetName##Cbk() {                    \
    def_init("defrUnset" #UnsetName "Cbk");             \
    defContext.callbacks->Kind##Cbk = nullptr;          \
    defContext.callbacks->unusedCbk[slot] = nullptr;    \
  }
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK

void defrUnsetCallbacks() {
  def_init("defrUnsetCallbacks");
  // Emptied in place: a running read keeps a pointer to the table.
  defContext.callbacks->clearAll();
}

void defrSetUnusedCallbacks(defrVoidCbkFnType callback) {
  def_init("defrSetUnusedCallbacks");
  defContext.callbacks->SetUnusedCallbacks(callback);
}

void defrSetRegisterUnusedCallbacks() {
  def_init("defrSetRegisterUnusedCallbacks");
  defrSetUnusedCallbacks(defrCountUnused);
}

int defrCountUnused(defrCallbackType_e type, void* data, defiUserData userData) {
  def_init("defrCountUnused");
  if (defiDebug(23)) std::printf("Count %d, 0x%p, 0x%p\n", static_cast<int>(type), data, userData);
  int t = static_cast<int>(type);
  // Types outside 1 to 149 are not counted; type 0 is refused here, while defrCatchAll accepts it.
  if (t < 1 || t > 149) return 1;
  ++defContext.settings->unusedCallbacks[t];
  return 0;
}

int defrCatchAll(defrCallbackType_e type, void*, defiUserData) {
  def_init("defrCatchAll");
  int t = static_cast<int>(type);
  if (t >= 0 && t <= 149) {
    ++defContext.settings->unusedCallbacks[t];
    return 0;
  }
  // Types out of range share counter 0: type 150 adds to the same tally as type 0, but returns 1.
  ++defContext.settings->unusedCallbacks[0];
  return 1;
}

void defrPrintUnusedCallbacks(FILE* stream) {
  if (!defContext.settings) return;
  bool first = true;
  for (int t = 0; t < defrUnusedCounters; ++t) {
    int count = defContext.settings->unusedCallbacks[t];
    if (count == 0) continue;
    // The heading waits for the first non-zero counter, so nothing is printed when all are zero.
    if (first) std::fputs(defMsgText(defMsg::UnusedCallbacks), stream);
    first = false;
    std::fprintf(stream, "%5d %s\n", count, typeToString(static_cast<defrCallbackType_e>(t)));
  }
}

// Hands out the array inside the settings, so the pointer is stale after defrClear or after
// defrInitSession with a non-zero argument.
int* defUnusedCallbackCount() {
  def_init("defUnusedCallbackCount");
  return defContext.settings->unusedCallbacks;
}

const char* typeToString(defrCallbackType_e type) {
  static constexpr const char* names[] = {
#define DEF_CALLBACK_TYPE(value, name, text) text,
#include "defrCallbackTypes.inc"
#undef DEF_CALLBACK_TYPE
  };
  int t = static_cast<int>(type);
  if (t < 0 || t >= static_cast<int>(std::size(names)) || !names[t]) return "BOGUS";
  return names[t];
}

}  // namespace LefDefParser
