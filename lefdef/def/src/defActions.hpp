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
//
// Rules several sections share (def.y): the point rules pt, firstPt, nextPt,
// otherPts with the list shapes polygon_pts (three or more points); PROPERTY
// pairs (properties: one or more, properties_opt: zero or more), which go to
// the sink the section names with defPropertiesBegin after K_PROPERTY and end
// with defPropertiesEnd; the entry-level extension '+' BEGINEXT
// (extension_stmt), whose text is defExtensionText.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "defMessages.hpp"
#include "defrCallbacks.hpp"
#include "defrData.hpp"
#include "defrSettings.hpp"
#include "lefdefNumber.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

inline bool defHasCallback(const defrData* d, defrCallbackSlot slot) { return d->callbacks->isSet(slot); }
// The same for a slot named in the code, read straight from its member (hot paths).
template <defrCallbackSlot Slot>
inline bool defHasCallback(const defrData* d) {
  return d->callbacks->*defCallbackRow<Slot>::member || d->callbacks->unusedCbk[Slot];
}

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
// A form obsolete from version on: there it gives its warning and is dropped (false);
// below it, it is read (true).
bool defReadsObsolete(defrData* d, double version, defMsg warning);
// Whether the file's version is at most version (gates of the oldest statements).
inline bool defVersionAtMost(const defrData* d, double version) { return !lefdefVersionBelow(version, d->VersionNum); }

// The MASK check (validateMaskInput) under the count and limit of a kind, which it
// reads without raising: refused when the mask may not be stored; stop after 6011.
defGate defMaskGate(defrData* d, int mask, defLimitKind kind);

// Where the PROPERTY pairs of an entry go: the session's type table of the
// object kind, the kind's text in 7010, and the adder of the object (value is
// the "%g" text of number when isNumber).
struct defPropertySink {
  defiPropType defrSession::*types;
  const char* kind;
  void (*add)(defrData* d, const char* name, const char* value, double number, bool isNumber, char type);
};
// The adder of an object with addProperty and addNumProperty, the defrData member Object.
template <auto Object>
void defAddProperty(defrData* d, const char* name, const char* value, double number, bool isNumber, char type) {
  if (isNumber)
    (d->*Object).addNumProperty(name, number, value, type);
  else
    (d->*Object).addProperty(name, value, type);
}
// After K_PROPERTY: names until the list ends; the pairs go to sink, or nowhere
// when it is null (the section's callback is not set).
void defPropertiesBegin(defrData* d, const defPropertySink* sink);
void defPropertiesEnd(defrData* d);
// One pair: its type from the sink's table ('N' undefined, with warning 7010),
// then the adder.
void defPropertyNumber(defrData* d, const char* name, double number);
void defPropertyText(defrData* d, const char* name, const char* value);

// The text of the BEGINEXT statement just read.
inline const char* defExtensionText(const defrData* d) { return d->statementText.c_str(); }
// BEGINEXT at design level: the Extension callback with its text.
int defExtensionStatement(defrData* d);

// Tokenizer modes, set before the token they concern is read.
inline void defNameMode(defrData* d, int tokens) {  // the name-mode and no-number counts
  d->nameModeCount = tokens;
  d->noNumberCount = tokens;
}
// Only the name-mode count: words are names, numbers stay NUMBER.
inline void defNameModeKeepNumbers(defrData* d, int tokens) { d->nameModeCount = tokens; }
// The name-mode and no-number counts apart.
inline void defNameMode(defrData* d, int names, int noNumbers) {
  d->nameModeCount = names;
  d->noNumberCount = noNumbers;
}
// Names until the next '+' or ';' (the tokenizer resets the counts there).
constexpr int defNamesToEnd = 2147483647;
inline void defRealNumberMode(defrData* d, int on) { d->realNumberMode = on; }

// Point rules: coordinates rounded half away from zero; a '*' repeats the
// previous point's coordinate, which keeps its double.
defrPoint defPoint(defrData* d, double x, double y);
defrPoint defPointStarX(defrData* d, double y);
defrPoint defPointStarY(defrData* d, double x);
defrPoint defPointStarStar(defrData* d);

}  // namespace LefDefParser
