// What the grammar's actions call: one helper per statement step, plus the
// shared conventions (callback guard, limited messages, error check, number
// rule). A helper returning int gives 0 to go on, else the parse's result.
#pragma once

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
// After a grammar error: more than 20 counted errors end the parse (1020).
int lefTooManyErrorsCheck();
// Reports an error of the grammar and runs the check above.
int lefGrammarError(int msgNum, const char* text);
inline int lefGrammarError(const lefMessage& m) { return lefGrammarError(m.number, m.text); }

// The number rule: values outside the int range give message 203.
double lefIntegerNumber(double value);

int comp_str(const char* lhs, int op, const char* rhs);
int comp_num(double a, int op, double b);
int zeroOrGt(double x);

// Tokenizer modes set before names.
void lefNameMode(int tokens);
// Recovery dropped the statement in progress: the modes it switched on end with it.
void lefStatementDropped();

}  // namespace LefDefParser
