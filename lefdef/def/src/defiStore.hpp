// Helpers of the data objects: owned texts, the dump stream and bad-index reports.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "defiReport.hpp"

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

}  // namespace LefDefParser
