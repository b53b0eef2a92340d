// The callback table of the DEF reader: one typed slot per callback kind.
#pragma once

#include "defrReader.hpp"

namespace LefDefParser {

constexpr int defrCallbackSlots = 104;

// Slot numbers, one per callback kind.
enum defrCallbackSlot {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSlot##Kind = slot,
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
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

// What each slot's row says: the data type of its callback, the type value it
// passes and its member of the table.
template <defrCallbackSlot Slot>
struct defCallbackRow;
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type)                                  \
  template <>                                                                            \
  struct defCallbackRow<defrSlot##Kind> {                                                \
    using Type = Data;                                                                   \
    static constexpr int typeValue = type;                                               \
    static constexpr defrCbkFn<Data> defrCallbacks::*member = &defrCallbacks::Kind##Cbk; \
  };
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK

}  // namespace LefDefParser
