/*
 * Holds the steps that the grammar's actions share: counting and limiting messages, stopping after
 * too many errors, testing the file's version, comparing &DEFINE values and setting tokenizer
 * modes. An error passes through lefGrammarError, which reports it and then runs the
 * too-many-errors check, whose non-zero result is handed back up to end the read. Counts and modes
 * live in lefData, so the order of calls within a read matters.
 */
#include "lefActions.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "lefPhraseActions.hpp"
#include "lefRuleActions.hpp"
#include "lefTokenizer.hpp"
#include "lefdefNumber.hpp"
#include "lefdefVersion.hpp"

namespace LefDefParser {

// The count stops rising at the limit: with a limit of 2, two calls return true and a third
// returns false with the count still 2. Call it only when a message is really due, as a true
// result uses up one.
bool lefLimitedMessage(lefLimitKind kind) {
  int before = lefData->kindMessageCounts[kind];
  if (before < lefSettings->kindLimits[kind]) {
    lefData->kindMessageCounts[kind] = before + 1;
    return true;
  }
  return false;
}

int lefLimitedError(lefLimitKind kind, const lefMessage& m) { return lefLimitedMessage(kind) ? lefGrammarError(m) : 0; }

void lefLimitedWarning(lefLimitKind kind, const lefMessage& m) {
  if (lefLimitedMessage(kind)) lefWarning(m);
}

int lefEndNameCheck(lefLimitKind kind, const lefMessage& m, const char* endName, const std::string& name) {
  // Equal names are tested first so that a correct END does not use up the limit.
  if (name == endName || !lefLimitedMessage(kind)) return 0;
  return lefGrammarError(m.number, lefFormat(m.text, endName, name.c_str()).c_str());
}

int lefTooManyErrorsCheck() {
  if (lefData->countedErrors <= 20) return 0;
  lefError(lefMsgTooManyErrors);
  // Set to 0 after the report, so that whatever the report adds to the count is cleared too.
  lefData->countedErrors = 0;
  return 1;
}

int lefGrammarError(int msgNum, const char* text) {
  lefError(msgNum, text);
  return lefTooManyErrorsCheck();
}

bool lefVersionBelow(double version) { return lefdefVersionBelow(lefData->fileVersion, version); }

lefGate lefNeedsVersion(double version, const lefMessage& error) {
  if (!lefVersionBelow(version)) return {false, 0};
  return {true, lefVersionError(error)};
}

int lefVersionError(const lefMessage& error) {
  return lefGrammarError(error.number, lefFormat(error.text, lefData->fileVersion).c_str());
}

lefGate lefNeedsVersion(double version, const lefMessage& error, lefLimitKind kind) {
  if (!lefVersionBelow(version)) return {false, 0};
  // Past the limit the statement is still refused, only without a message.
  if (!lefLimitedMessage(kind)) return {true, 0};
  return lefNeedsVersion(version, error);
}

void lefIntegerLimitError() {
  lefrData* d = lefData;
  std::fflush(stdout);
  lefiError(0, lefMsgIntegerLimit.number,
            lefFormat(lefMsgIntegerLimit.text, d->fileName ? d->fileName : "", d->lineNumber).c_str());
  lefCountError();
}

const char* lefNumberPropertyText(double value, char (&text)[32]) {
  // to_chars with the general format and a precision writes what printf does, at less cost.
  *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 11).ptr = '\0';
  return text;
}

static int compareResult(int cmp, int op) {
  switch (op) {
    case lefCompareEqual:
      return cmp == 0;
    case lefCompareNotEqual:
      return cmp != 0;
    case lefCompareLess:
      return cmp < 0;
    case lefCompareLessEqual:
      return cmp <= 0;
    case lefCompareGreater:
      return cmp > 0;
    case lefCompareGreaterEqual:
      return cmp >= 0;
    default:
      return 0;
  }
}

int comp_str(const char* lhs, int op, const char* rhs) { return compareResult(std::strcmp(lhs, rhs), op); }

// Turns the sign of the difference into a strcmp-like result: 2.5 against 1 gives 1, which
// satisfies <>, > and >=. Two equal infinities subtract to NaN and so count as unequal.
int comp_num(double a, int op, double b) {
  double difference = a - b;
  int cmp = difference < 0 ? -1 : (difference > 0 ? 1 : (difference == 0 ? 0 : 2));
  // A difference that does not compare (NaN) satisfies only "not equal".
  if (cmp == 2) return op == lefCompareNotEqual;
  return compareResult(cmp, op);
}

// Zero gives 1, and so does NaN, since it is not below 0.
int zeroOrGt(double x) { return x < 0 ? 0 : 1; }

void lefNameMode(int tokens) { lefData->nameTokenCount = tokens; }

void lefPlainNameMode() {
  lefData->nameTokenCount = 1;
  lefData->noNumberTokenCount = 1;
}

void lefStatementDropped() {
  // Left on, newline mode would turn every later line end into a syntax error,
  // and the define flag would stop string defines from expanding.
  lefData->newlineTokens = 0;
  lefData->inDefine = 0;
  // A half-built geometry list and open rules end with the statement.
  lefDropGeometries();
  lefRuleStatementDropped();
  lefLibraryStatementDropped();
}

}  // namespace LefDefParser
