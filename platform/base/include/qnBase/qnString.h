// The platform string: a byte string with an explicit length whose storage
// comes from qnMemory. Comparisons are byte-wise and case-sensitive.
#pragma once

#include <cstdarg>

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnException;

class qnString {
 public:
  static constexpr qnUInt4 npos = 0xFFFFFFFFu;

  qnString() noexcept : buf(nullptr), length(0), size(0) {}
  qnString(const char* text);  // null gives the empty string
  qnString(const char* text, qnUInt4 len);
  qnString(const qnString& other);
  qnString(qnString&& other) noexcept;
  ~qnString();

  qnString& operator=(const qnString& other);
  qnString& operator=(qnString&& other) noexcept;
  qnString& operator=(const char* text);

  // Never null: the empty string gives "".
  operator const char*() const { return buf ? buf : ""; }

  qnUInt4 getLength() const { return length; }
  // Allocated bytes, terminator included (0 for a string never given storage).
  qnUInt4 getSize() const { return size; }
  bool isEmpty() const { return length == 0; }

  // Index getLength() gives the terminator, also for the empty string.
  char operator[](qnUInt4 i) const { return buf ? buf[i] : '\0'; }
  char& operator[](qnUInt4 i) {
    if (!buf) setSize(1);
    return buf[i];
  }

  // Position of the next c at or after start, or the length when there is none.
  qnUInt4 index(char c, qnUInt4 start = 0) const;
  // Position of the first occurrence of pattern at or after from, or npos.
  qnUInt4 substr(const qnString& pattern, qnUInt4 from = 0) const;
  // The part from start of at most len bytes (clamped to the string).
  qnString substring(qnUInt4 start, qnUInt4 len) const;
  // Upper-cases the ASCII letters in place.
  qnString& toUpper();

  // Replace the contents by printf-formatted text; the string grows as needed.
  qnString& format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  qnString& vformat(const char* fmt, va_list args);

  qnString& append(const char* text, qnUInt4 len);
  qnString& operator+=(const qnString& other) { return append(other, other.length); }
  qnString& operator+=(const char* text);
  qnString& operator+=(char c) { return append(&c, 1); }

  // Makes room for at least n bytes (terminator included); never shrinks.
  void setSize(qnUInt4 n);
  // Shortens the string to n bytes (n above the length does nothing).
  void truncate(qnUInt4 n);

  int compare(const qnString& other) const;

 private:
  friend class qnException;
  void assign(const char* text, qnUInt4 len);

  char* buf;
  qnUInt4 length;
  qnUInt4 size;
};

inline bool operator==(const qnString& a, const qnString& b) { return a.compare(b) == 0; }
inline bool operator!=(const qnString& a, const qnString& b) { return a.compare(b) != 0; }
inline bool operator<(const qnString& a, const qnString& b) { return a.compare(b) < 0; }
bool operator==(const qnString& a, const char* b);
inline bool operator==(const char* a, const qnString& b) { return b == a; }
inline bool operator!=(const qnString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const qnString& b) { return !(b == a); }

qnString operator+(const qnString& a, const qnString& b);
qnString operator+(const qnString& a, const char* b);
qnString operator+(const char* a, const qnString& b);
qnString operator+(const qnString& a, char b);

}  // namespace Quillon_4
