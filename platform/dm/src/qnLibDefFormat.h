// Lines of a library definitions file: splitting into tokens and quoting
// tokens back. Shared by the loader and the writer of qnLibDefList.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quillon_4 {

// Splits one line into blank-separated tokens; a token in double quotes may
// hold blanks, with \" and \\ standing for '"' and '\'. Returns false with a
// reason for an unterminated quote or a quote inside a bare token.
bool qnSplitLibDefLine(std::string_view line, std::vector<std::string>& tokens, std::string& reason);

// A token as written back: bare when that reads back the same, else quoted.
std::string qnQuoteLibDefToken(std::string_view token);

// Whether the line is blank or a comment (first non-blank character '#');
// such lines are kept verbatim.
bool qnIsLibDefVerbatimLine(std::string_view line);

}  // namespace Quillon_4
