/*
 * Drives the tokenizer over a file without the grammar: start resets lefData before giving it the
 * input, then tokens are either returned one by one with their kind and value, or consumed to the
 * end and counted.
 */
#include "lefTokenStream.hpp"

#include "lefTokenizer.hpp"
#include "lefTokens.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

void lefTokenStreamStart(FILE* file, const char* fileName) {
  lef_init("lefTokenStreamStart");
  lefrData::reset();
  lefData->inputFile = file;
  lefData->fileName = fileName;
}

lefTokenSeen lefTokenStreamNext() {
  int code = lefyylex();
  lefTokenSeen seen{lefTokenSeen::Keyword, code, nullptr, 0, nullptr, lefData->lineNumber};
  if (code <= 0) {
    seen.kind = lefTokenSeen::End;
  } else if (code < 256) {
    seen.kind = lefTokenSeen::Character;
  } else if (code == STRING || code == QSTRING) {
    seen.kind = code == STRING ? lefTokenSeen::Name : lefTokenSeen::String;
    seen.text = lefyylval.string;
  } else if (code == NUMBER) {
    seen.kind = lefTokenSeen::Number;
    seen.number = lefyylval.dval;
  } else if (code == K_HISTORY || code == K_BEGINEXT) {
    // Points into capturedText itself, which the tokenizer clears at the next keyword candidate,
    // so use it before reading on.
    seen.captured = lefData->capturedText.c_str();
  }
  return seen;
}

long long lefTokenStreamCount() {
  long long n = 0;
  while (lefyylex() > 0) ++n;
  return n;
}

}  // namespace LefDefParser
