/*
 * Turns one line of a library definitions file into tokens, and turns a token back into text that
 * splits to the same token. Callers ask qnIsLibDefVerbatimLine first: a line it turns down gives
 * at least one token or a failure, never an empty success. All three functions share isBlank, so
 * they agree on what separates tokens.
 */
#include "qnLibDefFormat.h"

namespace Quillon_4 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool qnIsLibDefVerbatimLine(std::string_view line) {
  for (char c : line) {
    if (!isBlank(c)) return c == '#';
  }
  return true;
}

bool qnSplitLibDefLine(std::string_view line, std::vector<std::string>& tokens, std::string& reason) {
  tokens.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && isBlank(line[i])) ++i;
    if (i == n) break;
    std::string token;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Inside quotes a backslash yields the next character unchanged, whichever it is; in a
        // bare word it is an ordinary character.
        if (c == '\\' && i < n) {
          token += line[i++];
        } else {
          token += c;
        }
      }
      if (!closed) {
        reason = "a quoted text is not closed";
        return false;
      }
      if (i < n && !isBlank(line[i])) {
        reason = "a quoted text is followed by other characters";
        return false;
      }
    } else {
      while (i < n && !isBlank(line[i])) {
        if (line[i] == '"') {
          reason = "a quote stands inside a word";
          return false;
        }
        token += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

std::string qnQuoteLibDefToken(std::string_view token) {
  // An empty token needs quotes or it would vanish on reading, and a leading '#' could turn the
  // line into a comment.
  bool plain = !token.empty() && token.front() != '#';
  for (char c : token) {
    if (isBlank(c) || c == '"' || c == '\\' || c == '\n') {
      plain = false;
      break;
    }
  }
  if (plain) return std::string(token);
  std::string out = "\"";
  for (char c : token) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace Quillon_4
