// Helpers of the data objects: owned texts, the dump stream and bad-index reports.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "defrData.hpp"

namespace LefDefParser {

// Copies text into an owned buffer of capacity bytes; a buffer that is too small is
// replaced by one of exactly the needed size.
template <class Size>
void defiStoreText(char*& buffer, Size& capacity, const char* text) {
  size_t n = std::strlen(text) + 1;
  if (static_cast<size_t>(capacity) < n) {
    delete[] buffer;
    buffer = new char[n];
    capacity = static_cast<Size>(n);
  }
  std::memcpy(buffer, text, n);
}

// Stores a name through the name case and marks it given.
template <class Flag>
void defiStoreName(char*& buffer, int& capacity, Flag& given, const char* name, defrData* data) {
  defiStoreText(buffer, capacity, DEFCASE(name, data));
  given = 1;
}

// The routing flag a type word names by its first letter: FIXED, COVER or ROUTED.
inline void defiSetRoutingFlag(const char* type, char& fixed, char& cover, char& routed) {
  char* flag = *type == 'F' ? &fixed : *type == 'C' ? &cover : *type == 'R' ? &routed : nullptr;
  if (flag) *flag = 1;
}

// A fresh owned copy, or null for null.
inline char* defiNewText(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

inline void defiFreeText(char*& text) {
  delete[] text;
  text = nullptr;
}

// Debug dumps go to standard output when no stream is given.
inline FILE* defiStream(FILE* f) { return f ? f : stdout; }
inline const char* defiText(const char* text) { return text ? text : ""; }

// Formats a message of the table and passes it to the read's message sink.
inline void defiReport(defrData* data, defMsg id, std::initializer_list<defFormatArg> args = {}, int skipLimits = 0) {
  std::string text = defFormat(defMsgText(id), args);
  defiError(skipLimits, defMsgNumber(id), text.c_str(), data);
}

// True for 0 <= index < count; otherwise the message (index, count) is reported.
inline bool defiCheckIndex(int index, int count, defrData* data, defMsg id) {
  if (index >= 0 && index < count) return true;
  defiReport(data, id, {index, count});
  return false;
}

}  // namespace LefDefParser
