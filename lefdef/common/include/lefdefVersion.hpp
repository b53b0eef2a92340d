// Version texts and version gates of both formats. A version text "a.b" or
// "a.b.c" has the value a + b/10 (+ c/1000 when c is above 0); "5.6" gives
// exactly the double 5.6, so gates compare with the literal: a statement of
// version 5.6 or later is refused in a file where lefdefVersionBelow(v, 5.6).
#pragma once

#include <string>

namespace LefDefParser {

// The text split at its first two dots: major before the first, minor
// between them, sub after the second. With restEndsAtWhiteSpace, minor and sub
// end at the first white space after the first dot.
struct lefdefVersionParts {
  std::string major, minor, sub;
};
lefdefVersionParts lefdefSplitVersion(const char* text, bool restEndsAtWhiteSpace);

// The value of the parts, each read by the reader's own rule.
inline double lefdefVersionValue(double major, double minor, double sub) {
  double value = major;
  if (minor > 0) value += minor / 10;
  if (sub > 0) value += sub / 1000;
  return value;
}

// The one version gate: whether a file of fileVersion lies below version.
inline bool lefdefVersionBelow(double fileVersion, double version) { return fileVersion < version; }

}  // namespace LefDefParser
