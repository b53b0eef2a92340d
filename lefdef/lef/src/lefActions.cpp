#include "lefActions.hpp"

#include <cstdio>
#include <cstring>

#include "lefTokenizer.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

bool lefLimitedMessage(lefLimitKind kind) {
  int before = lefData->kindMessageCounts[kind];
  if (before < lefSettings->kindLimits[kind]) {
    lefData->kindMessageCounts[kind] = before + 1;
    return true;
  }
  return false;
}

int lefTooManyErrorsCheck() {
  if (lefData->countedErrors <= 20) return 0;
  lefError(lefMsgTooManyErrors);
  lefData->countedErrors = 0;
  return 1;
}

int lefGrammarError(int msgNum, const char* text) {
  lefError(msgNum, text);
  return lefTooManyErrorsCheck();
}

double lefIntegerNumber(double value) {
  lefrData* d = lefData;
  if (value < d->minIntValue || value > d->maxIntValue) {
    std::fflush(stdout);
    lefiError(0, lefMsgIntegerLimit.number,
              lefFormat(lefMsgIntegerLimit.text, d->fileName ? d->fileName : "", d->lineNumber).c_str());
    lefCountError();
  }
  return value;
}

static int compareResult(int cmp, int op) {
  switch (op) {
    case 0:
      return cmp == 0;
    case 1:
      return cmp != 0;
    case 2:
      return cmp < 0;
    case 3:
      return cmp <= 0;
    case 4:
      return cmp > 0;
    case 5:
      return cmp >= 0;
    default:
      return 0;
  }
}

int comp_str(const char* lhs, int op, const char* rhs) { return compareResult(std::strcmp(lhs, rhs), op); }

int comp_num(double a, int op, double b) {
  double difference = a - b;
  int cmp = difference < 0 ? -1 : (difference > 0 ? 1 : (difference == 0 ? 0 : 2));
  // A difference that does not compare (NaN) satisfies only "not equal".
  if (cmp == 2) return op == 1;
  return compareResult(cmp, op);
}

int zeroOrGt(double x) { return x < 0 ? 0 : 1; }

void lefNameMode(int tokens) { lefData->nameTokenCount = tokens; }

void lefStatementDropped() {
  // Left on, newline mode would turn every later line end into a syntax error,
  // and the define flag would stop string defines from expanding.
  lefData->newlineTokens = 0;
  lefData->inDefine = 0;
}

}  // namespace LefDefParser
