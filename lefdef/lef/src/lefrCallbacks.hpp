// The process-wide callback table and the typed call used by the grammar.
#pragma once

#include <type_traits>

#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

inline constexpr int lefCallbackKindCount = 59;  // kinds 1 to 58, 0 unused

class lefrCallbacks {
 public:
  using Slot = void (*)();
  static void reset();

  Slot slots[lefCallbackKindCount] = {};
  // The slot holds the generic function of lefrSetUnusedCallbacks, which takes
  // its data as void*; it is called through that type, whatever the kind's data.
  bool genericSlot[lefCallbackKindCount] = {};
};

extern lefrCallbacks* lefCallbacks;

// Data type of each kind, for calls through the right function type.
template <lefrCallbackType_e Kind>
struct lefCallbackData;
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) \
  template <>                                                \
  struct lefCallbackData<lefr##Kind##CbkType> {              \
    using Type = DataType;                                   \
  };
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND

inline bool lefHasCallback(lefrCallbackType_e kind) { return lefCallbacks && lefCallbacks->slots[kind] != nullptr; }

// Calls the kind's callback with the client's user data; the caller checked that
// one is set.
template <lefrCallbackType_e Kind>
int lefInvokeCallback(typename lefCallbackData<Kind>::Type data) {
  using Type = typename lefCallbackData<Kind>::Type;
  lefrCallbacks::Slot slot = lefCallbacks->slots[Kind];
  void* user = lefSettings->userData;
  if (lefCallbacks->genericSlot[Kind]) {
    void* pointer = nullptr;
    if constexpr (std::is_pointer_v<Type>) pointer = const_cast<void*>(static_cast<const void*>(data));
    return reinterpret_cast<lefrVoidCbkFnType>(slot)(Kind, pointer, user);
  }
  return reinterpret_cast<lefrCbkFnType<Type>>(slot)(Kind, data, user);
}

}  // namespace LefDefParser
