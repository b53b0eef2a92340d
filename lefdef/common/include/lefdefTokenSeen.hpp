// One token as the readers' token streams (for the project's timing and dump
// programs) hand it out.
#pragma once

namespace LefDefParser {

struct lefdefTokenSeen {
  enum Kind { End, Character, Keyword, Name, String, Number } kind;
  int code;              // the grammar's token code (0 or -1 at the end)
  const char* text;      // names and quoted strings
  double number;         // numbers
  const char* captured;  // the text a HISTORY or BEGINEXT keyword captured, else null
  long long line;        // the line after the token
};

}  // namespace LefDefParser
