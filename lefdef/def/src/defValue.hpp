// The value of a token or grammar symbol on the parser's stack.
#pragma once

// The generated parser is wrapped in the namespace through these (bison checks braces).
#define DEF_PARSER_NAMESPACE_BEGIN namespace LefDefParser {
#define DEF_PARSER_NAMESPACE_END }

namespace LefDefParser {

struct defrPoint {
  int x;
  int y;
};

union defrValue {
  char* string;  // QSTRING and T_STRING: a ring-buffer copy of the text
  double dval;   // NUMBER
  int integer;   // orientations and small grammar values
  defrPoint pt;  // a point in database units
};
// The grammar's name for the token value type.
using YYSTYPE = defrValue;

}  // namespace LefDefParser
