#include "lefDefineActions.hpp"

#include <cstring>

#include "lefTokenizer.hpp"

namespace LefDefParser {

namespace {

// The next string of the pool; the pool's strings keep their storage, so a
// read with many defines stops allocating once they have grown.
std::string& nextExpressionText() {
  lefrData* d = lefData;
  if (d->expressionTextCount == d->expressionTexts.size()) d->expressionTexts.emplace_back();
  return d->expressionTexts[d->expressionTextCount++];
}

// From 5.6 the family defines nothing. Its warnings belong to the ARRAY
// family: given only with the Array callback and counted under its limit.
bool defineObsolete(const lefMessage& warning) {
  if (lefVersionBelow(5.6)) return false;
  lefData->inDefine = 0;
  if (lefHasCallback(lefrArrayCbkType) && lefLimitedMessage(lefLimitArray)) lefWarning(warning);
  return true;
}

}  // namespace

void lefDefineStart() {
  lefData->newlineTokens = 1;
  lefData->nameTokenCount = 1;
}

void lefDefineEnd() { lefData->newlineTokens = 0; }

int lefDefineNumber(const char* name, double value) {
  if (!defineObsolete(lefMsgDefineObsolete)) lefAddNumDefine(name, value);
  lefExpressionsDone();
  return 0;
}

int lefDefineString(const char* name, const char* value) {
  if (!defineObsolete(lefMsgDefinesObsolete)) lefAddStringDefine(name, value);
  lefExpressionsDone();
  return 0;
}

int lefDefineBoolean(const char* name, int value) {
  if (!defineObsolete(lefMsgDefinebObsolete)) lefAddBooleanDefine(name, value);
  lefExpressionsDone();
  return 0;
}

int lefDefineIgnored() {
  lefExpressionsDone();
  return 0;
}

const char* lefExpressionText(const char* text) {
  std::string& copy = nextExpressionText();
  copy.assign(text);
  return copy.c_str();
}

const char* lefExpressionConcat(const char* left, const char* right) {
  std::string& joined = nextExpressionText();
  joined.assign(left);
  joined.append(right);
  return joined.c_str();
}

const char* lefExpressionChoice(int condition, const char* whenTrue, const char* whenFalse) {
  lefData->unquotedDefine = 1;
  return condition ? whenTrue : whenFalse;
}

void lefExpressionsDone() { lefData->expressionTextCount = 0; }

}  // namespace LefDefParser
