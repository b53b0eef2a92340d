// The message table of the DEF reader and the formatting of its texts.
#pragma once

#include <initializer_list>
#include <string>

namespace LefDefParser {

// Ids of the message table, in table order.
enum class defMsg {
#define DEF_MESSAGE(id, number, text) id,
#include "defMessages.inc"
#undef DEF_MESSAGE
};
int defMsgNumber(defMsg id);
const char* defMsgText(defMsg id);

// One typed value for a placeholder of a message text.
struct defFormatArg {
  enum Kind { Text, Int, Real } kind;
  const char* text = nullptr;
  long long integer = 0;
  double real = 0;
  defFormatArg(const char* t) : kind(Text), text(t ? t : "") {}
  defFormatArg(const std::string& t) : kind(Text), text(t.c_str()) {}
  defFormatArg(int v) : kind(Int), integer(v) {}
  defFormatArg(long long v) : kind(Int), integer(v) {}
  defFormatArg(double v) : kind(Real), real(v) {}
};
// Fills the placeholders (%s, %d, %g, %.1f, ...) of a template with the given values in
// order; a placeholder without a value, or of the wrong kind, is left out.
std::string defFormat(const char* templ, std::initializer_list<defFormatArg> args);

}  // namespace LefDefParser
