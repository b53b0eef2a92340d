/*
 * Hands out the tokens of a DEF input without running the grammar. Start builds a fresh defrData
 * over the global context's callbacks, settings and session, Next or Count pulls tokens from it,
 * and End frees it. Only one pass exists at a time, and Next and Count need a Start before them.
 */
#include "defTokenStream.hpp"

#include <memory>

#include "defTokens.hpp"
#include "defrData.hpp"

namespace LefDefParser {

namespace {

// The pass's own state: the context's per-read state stays as it was.
std::unique_ptr<defrData>& streamData() {
  static std::unique_ptr<defrData> data;
  return data;
}

}  // namespace

void defTokenStreamStart(FILE* file, const char* fileName, int namesCaseSensitive) {
  def_init("defTokenStreamStart");
  defContext.session->fileName = fileName;
  auto& data = streamData();
  data = std::make_unique<defrData>(defContext.callbacks.get(), defContext.settings.get(), defContext.session.get());
  data->inputFile = file;
  data->namesCaseSensitive = namesCaseSensitive;
}

defTokenSeen defTokenStreamNext() {
  defrData& d = *streamData();
  defrValue value{};
  int code = d.defyylex(&value);
  defTokenSeen seen{defTokenSeen::Keyword, code, nullptr, 0, nullptr, d.nlines};
  // The tokenizer returns -1 for an incomplete file and 0 after END DESIGN or a lexical stop; both
  // read as End.
  if (code <= 0) {
    seen.kind = defTokenSeen::End;
  } else if (code < 256) {
    seen.kind = defTokenSeen::Character;
  } else if (code == T_STRING || code == QSTRING) {
    seen.kind = code == T_STRING ? defTokenSeen::Name : defTokenSeen::String;
    seen.text = value.string;
  } else if (code == NUMBER) {
    seen.kind = defTokenSeen::Number;
    seen.number = value.dval;
  } else if (code == K_HISTORY || code == K_BEGINEXT) {
    // Points into the tokenizer's own buffer, which later tokens clear, so copy it before the next
    // call.
    seen.captured = d.statementText.c_str();
  }
  return seen;
}

long long defTokenStreamCount() {
  defrData& d = *streamData();
  defrValue value;
  long long n = 0;
  while (d.defyylex(&value) > 0) ++n;
  return n;
}

void defTokenStreamEnd() { streamData().reset(); }

}  // namespace LefDefParser
