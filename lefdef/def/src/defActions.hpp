// What the DEF grammar's actions call: the conventions every statement family
// follows, and the checks and point rules they share. A helper returning int
// gives 0 to go on, any other value ends the read with that result (DEF_DO in
// def.y).
//
// Adding a statement family (a section such as PINS or NETS): put its helpers
// in def<Family>Actions.hpp/.cpp, free functions taking the read's defrData*
// first; each grammar action is one line calling one of them. A helper calls a
// callback through defCallback<slot> (never the slot itself), gives a limited
// message only when defLimitedMessage(d, defLimit<Kind>) agrees, follows an
// error with checkErrors (defGrammarError does both), tests versions with
// defVersionBelow or defNeedsVersion, and sets tokenizer modes with
// defNameMode. New per-read state goes into defrData; the family's data object
// is one member of it.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "defMessages.hpp"
#include "defrCallbacks.hpp"
#include "defrData.hpp"
#include "defrSettings.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

inline bool defHasCallback(const defrData* d, defrCallbackSlot slot) { return d->callbacks->isSet(slot); }

// The callback rule: the slot's callback fires only while the read has counted
// no error. Result 0 goes on, 1 ends the read silently, any other result ends
// it after error 6010.
template <defrCallbackSlot Slot>
int defCallback(defrData* d, typename defCallbackRow<Slot>::Type data) {
  using Row = defCallbackRow<Slot>;
  if (d->errors != 0) return 0;
  defrCbkFn<typename Row::Type> callback = d->callbacks->*Row::member;
  defrVoidCbkFnType counting = d->callbacks->unusedCbk[Slot];
  if (!callback && !counting) return 0;
  auto type = static_cast<defrCallbackType_e>(Row::typeValue);
  int result;
  {
    defCallbackScope inside;
    if (callback) {
      result = callback(type, data, d->session->userData);
    } else {
      void* pointer = nullptr;
      if constexpr (std::is_pointer_v<typename Row::Type>)
        pointer = const_cast<void*>(static_cast<const void*>(data));
      else
        pointer = &data;
      result = counting(type, pointer, d->session->userData);
    }
  }
  d->lastCallbackResult = result;
  if (result == 0 || result == 1) return result;
  d->error(defMsg::CallbackError);
  return result;
}

// A message limited per read under its kind: counts the attempt; true while
// the count before it was below the kind's limit (defrSet<Kind>Warnings).
inline bool defLimitedMessage(defrData* d, defLimitKind kind) {
  return d->kindMessageCounts[kind]++ < d->settings->kindLimits[kind];
}

// An error of a grammar action, then the too-many-errors check (6011).
int defGrammarError(defrData* d, defMsg id, std::initializer_list<defFormatArg> args = {});

// The version gate: whether the file's version lies below version.
inline bool defVersionBelow(const defrData* d, double version) { return lefdefVersionBelow(d->VersionNum, version); }
// "Needs version V": below V, the error of a limited kind is given with the
// file's version as its argument, then the too-many-errors check. refused tells
// whether the version lies below; stop is the check's result.
struct defGate {
  bool refused;
  int stop;
};
defGate defNeedsVersion(defrData* d, double version, defMsg id, defLimitKind kind);

// Tokenizer modes, set before the token they concern is read.
inline void defNameMode(defrData* d, int tokens) {  // the name-mode and no-number counts
  d->nameModeCount = tokens;
  d->noNumberCount = tokens;
}
inline void defRealNumberMode(defrData* d, int on) { d->realNumberMode = on; }

// Point rules: coordinates rounded half away from zero; a '*' repeats the
// previous point's coordinate, which keeps its double.
defrPoint defPoint(defrData* d, double x, double y);
defrPoint defPointStarX(defrData* d, double y);
defrPoint defPointStarY(defrData* d, double x);
defrPoint defPointStarStar(defrData* d);

}  // namespace LefDefParser
