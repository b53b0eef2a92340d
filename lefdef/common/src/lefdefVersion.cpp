/*
 * Cuts a version text at its first two dots into strings, leaving a part empty when its dot is
 * absent.
 */
#include "lefdefVersion.hpp"

namespace LefDefParser {

lefdefVersionParts lefdefSplitVersion(const char* text, bool restEndsAtWhiteSpace) {
  // Parts are held in strings sized from the text, however long it is.
  std::string all(text ? text : "");
  lefdefVersionParts parts;
  size_t dot = all.find('.');
  if (dot == std::string::npos) {
    parts.major = all;
    return parts;
  }
  parts.major = all.substr(0, dot);
  // For "5.8 x.3" with the flag set, rest is "8", so the dot after the blank starts no sub; major
  // is never cut.
  size_t end = restEndsAtWhiteSpace ? all.find_first_of(" \t\n\r\f\v", dot + 1) : std::string::npos;
  std::string rest = all.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  size_t subDot = rest.find('.');
  if (subDot == std::string::npos) {
    parts.minor = rest;
  } else {
    parts.minor = rest.substr(0, subDot);
    parts.sub = rest.substr(subDot + 1);
  }
  return parts;
}

}  // namespace LefDefParser
