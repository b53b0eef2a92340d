// What the LEF grammar's actions call: the conventions every statement family
// follows (callback rule, limited messages, error check, version gates, number
// rule, tokenizer modes). A helper returning int gives 0 to go on, any other
// value ends the read with that result (LEF_DO in lef.y).
//
// Adding a statement family (LAYER, VIA, MACRO ...): put its helpers in
// lef<Family>Actions.hpp/.cpp, free functions over the read's state lefData;
// each grammar action is one line calling one of them. A helper calls a
// callback through lefCallback<kind> (never the slot itself), gives a limited
// message only when lefLimitedMessage(lefLimit<Kind>) agrees, follows an error
// with the too-many-errors check (lefGrammarError does both), tests versions
// with lefVersionBelow or lefNeedsVersion, and sets tokenizer modes with
// lefNameMode. New per-read state goes into lefrData; the family's data object
// is one member of it, filled only while its callback is set.
#pragma once

#include <string>

#include "lefMessages.hpp"
#include "lefiUnits.hpp"
#include "lefrCallbacks.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

// Calls the kind's callback when it is set and no error has been counted; a
// non-zero result ends the parse with that value.
template <lefrCallbackType_e Kind>
int lefCallback(typename lefCallbackData<Kind>::Type data) {
  if (lefData->countedErrors != 0 || !lefHasCallback(Kind)) return 0;
  lefData->callbackStatus = lefInvokeCallback<Kind>(data);
  return lefData->callbackStatus;
}

// Counts a message of kind K; true while the count before it was below the limit.
bool lefLimitedMessage(lefLimitKind kind);
// A limited error of kind K, then the too-many-errors check; a limited warning.
int lefLimitedError(lefLimitKind kind, const lefMessage& m);
void lefLimitedWarning(lefLimitKind kind, const lefMessage& m);
// The END name of a statement against its opening name: when they differ, the
// limited error of kind K formatted with (END name, opening name).
int lefEndNameCheck(lefLimitKind kind, const lefMessage& m, const char* endName, const std::string& name);
// After a grammar error: more than 20 counted errors end the parse (1020).
int lefTooManyErrorsCheck();
// Reports an error of the grammar and runs the check above.
int lefGrammarError(int msgNum, const char* text);
inline int lefGrammarError(const lefMessage& m) { return lefGrammarError(m.number, m.text); }

// The version gate: whether the file's version lies below version.
bool lefVersionBelow(double version);
// "Needs version V": below V, the error is given with the file's version as its
// argument (%g), limited under kind when one is given, then the too-many-errors
// check. refused tells whether the version lies below; stop is the check's result.
struct lefGate {
  bool refused;
  int stop;
};
lefGate lefNeedsVersion(double version, const lefMessage& error);
// An error whose text holds the file's version (%g), then the too-many-errors
// check.
int lefVersionError(const lefMessage& error);
lefGate lefNeedsVersion(double version, const lefMessage& error, lefLimitKind kind);

// The number rule: values outside the int range give message 203. Inline: it
// runs for every num of the file.
void lefIntegerLimitError();
inline double lefIntegerNumber(double value) {
  if (value < lefData->minIntValue || value > lefData->maxIntValue) lefIntegerLimitError();
  return value;
}

// The text of a number property value, as "%.11g" writes it, in text.
const char* lefNumberPropertyText(double value, char (&text)[32]);

// The comparison codes of &DEFINE expressions, in the order of their
// operators "=", "<>", "<", "<=", ">", ">=".
enum lefCompareOp {
  lefCompareEqual,
  lefCompareNotEqual,
  lefCompareLess,
  lefCompareLessEqual,
  lefCompareGreater,
  lefCompareGreaterEqual
};

int comp_str(const char* lhs, int op, const char* rhs);
int comp_num(double a, int op, double b);
int zeroOrGt(double x);

// Tokenizer modes set before names: the next tokens are names even if they
// spell keywords (numbers stay numbers).
void lefNameMode(int tokens);
// The syntax's (name mode): the next token is a name even if it spells a
// keyword or a number.
void lefPlainNameMode();
// Recovery dropped the statement in progress: the modes it switched on end with it.
void lefStatementDropped();
// What the library statements leave half-built when recovery drops them.
void lefLibraryStatementDropped();

}  // namespace LefDefParser
