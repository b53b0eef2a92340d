/*
 * Keeps an owned, null-terminated byte string in three fields: the storage, the text length and
 * the capacity. An empty string may have no storage, so buf can be null while length is 0; once
 * buf is set, size is at least length + 1 and buf[length] is 0. Copies and plain assignments go
 * through assign, which gets its room from setSize, as append does. Moves hand the buffer over
 * instead, and long formatted text replaces it outright.
 */
#include "qnBase/qnString.h"

#include <cstdio>
#include <cstring>

#include "qnBase/qnMemory.h"

namespace Quillon_4 {

qnString::qnString(const char* text) : buf(nullptr), length(0), size(0) {
  if (text) assign(text, qnUInt4(std::strlen(text)));
}

qnString::qnString(const char* text, qnUInt4 len) : buf(nullptr), length(0), size(0) {
  if (text) assign(text, len);
}

// Copies the text but not the spare capacity; an empty source leaves buf null.
qnString::qnString(const qnString& other) : buf(nullptr), length(0), size(0) {
  if (other.length) assign(other.buf, other.length);
}

qnString::qnString(qnString&& other) noexcept : buf(other.buf), length(other.length), size(other.size) {
  other.buf = nullptr;
  // Zero length and size match the null buf, so the source stays usable as an empty string.
  other.length = other.size = 0;
}

qnString::~qnString() { qnMemory::free(buf); }

qnString& qnString::operator=(const qnString& other) {
  if (this != &other) assign(other.buf, other.length);
  return *this;
}

qnString& qnString::operator=(qnString&& other) noexcept {
  if (this != &other) {
    qnMemory::free(buf);
    buf = other.buf;
    length = other.length;
    size = other.size;
    other.buf = nullptr;
    other.length = other.size = 0;
  }
  return *this;
}

qnString& qnString::operator=(const char* text) {
  if (!text) {
    truncate(0);
    return *this;
  }
  qnUInt4 len = qnUInt4(std::strlen(text));
  // text may point into this string: keep the old storage until copied.
  if (buf && text >= buf && text < buf + size) {
    // The tail up to its terminator already fits, so nothing grows, and memmove copes with the
    // overlap. Assigning buf + 2 of "hello" leaves "llo" with length 3.
    std::memmove(buf, text, len);
    length = len;
    buf[len] = 0;
    return *this;
  }
  assign(text, len);
  return *this;
}

void qnString::assign(const char* text, qnUInt4 len) {
  if (len == 0) {
    truncate(0);
    return;
  }
  setSize(len + 1);
  std::memmove(buf, text, len);
  length = len;
  buf[len] = 0;
}

void qnString::setSize(qnUInt4 n) {
  if (n <= size) return;
  if (n < length + 1) n = length + 1;
  buf = static_cast<char*>(qnMemory::resize(buf, n));
  if (size == 0) buf[0] = 0;
  size = n;
}

// Shortens the text but keeps the storage. The early return also covers a null buf, whose length
// is 0.
void qnString::truncate(qnUInt4 n) {
  if (n >= length) return;
  length = n;
  buf[n] = 0;
}

qnString& qnString::append(const char* text, qnUInt4 len) {
  if (len == 0) return *this;
  // With size 16, length 12 and len 10, needed is 23, so the capacity doubles once to 32.
  qnUInt4 needed = length + len + 1;
  if (needed > size) {
    // Geometric growth keeps repeated appends linear; text may point into buf.
    qnUInt4 newSize = size < 16 ? 16 : size;
    while (newSize < needed) newSize = newSize > 0x7FFFFFFFu ? needed : newSize * 2;
    const char* old = buf;
    bool inside = buf && text >= buf && text < buf + size;
    // setSize may move the storage, so a position inside it is kept as an offset and turned back
    // into a pointer afterwards.
    qnUInt4 offset = inside ? qnUInt4(text - old) : 0;
    setSize(newSize);
    if (inside) text = buf + offset;
  }
  std::memmove(buf + length, text, len);
  length += len;
  buf[length] = 0;
  return *this;
}

qnString& qnString::operator+=(const char* text) {
  if (text) append(text, qnUInt4(std::strlen(text)));
  return *this;
}

// Returns length when c is absent, unlike substr, which returns npos.
qnUInt4 qnString::index(char c, qnUInt4 start) const {
  if (start >= length) return length;
  const void* p = std::memchr(buf + start, c, length - start);
  return p ? qnUInt4(static_cast<const char*>(p) - buf) : length;
}

qnUInt4 qnString::substr(const qnString& pattern, qnUInt4 from) const {
  // Testing from first keeps the unsigned length - from from wrapping.
  if (from > length || pattern.length > length - from) return npos;
  if (pattern.length == 0) return from;
  // The last place a match can start: length 10 and a pattern of 3 give buf + 7.
  const char* end = buf + length - pattern.length;
  for (const char* p = buf + from; p <= end; ++p) {
    p = static_cast<const char*>(std::memchr(p, pattern.buf[0], qnUInt4(end - p) + 1));
    if (!p) break;
    if (std::memcmp(p, pattern.buf, pattern.length) == 0) return qnUInt4(p - buf);
  }
  return npos;
}

qnString qnString::substring(qnUInt4 start, qnUInt4 len) const {
  if (start >= length) return qnString();
  if (len > length - start) len = length - start;
  return qnString(buf + start, len);
}

qnString& qnString::toUpper() {
  for (qnUInt4 i = 0; i < length; ++i)
    if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = char(buf[i] - 'a' + 'A');
  return *this;
}

qnString& qnString::format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vformat(fmt, args);
  va_end(args);
  return *this;
}

qnString& qnString::vformat(const char* fmt, va_list args) {
  // Format into a separate buffer: an argument may be this string's text.
  char local[256];
  // vsnprintf uses up the list it is given, so each pass gets its own copy of args.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(local, sizeof local, fmt, copy);
  va_end(copy);
  if (n < 0) {
    truncate(0);
    return *this;
  }
  // n leaves out the terminator: 255 characters still fit in local, 256 take the heap path.
  if (qnUInt4(n) < sizeof local) {
    assign(local, qnUInt4(n));
    return *this;
  }
  char* big = static_cast<char*>(qnMemory::get(std::size_t(n) + 1));
  va_copy(copy, args);
  std::vsnprintf(big, std::size_t(n) + 1, fmt, copy);
  va_end(copy);
  // Released only after the second pass, which may still read the old text through an argument.
  qnMemory::free(buf);
  buf = big;
  length = qnUInt4(n);
  size = qnUInt4(n) + 1;
  return *this;
}

int qnString::compare(const qnString& other) const {
  qnUInt4 n = length < other.length ? length : other.length;
  int c = n ? std::memcmp(buf, other.buf, n) : 0;
  if (c) return c;
  // On a shared prefix the shorter string sorts first: "ab" against "abc" gives -1.
  return length < other.length ? -1 : (length > other.length ? 1 : 0);
}

// A null b equals an empty string. Text with an embedded zero byte matches no b, because strlen
// stops early.
bool operator==(const qnString& a, const char* b) {
  if (!b) return a.isEmpty();
  qnUInt4 n = a.getLength();
  return std::strlen(b) == n && std::memcmp(static_cast<const char*>(a), b, n) == 0;
}

qnString operator+(const qnString& a, const qnString& b) {
  qnString r;
  r.setSize(a.getLength() + b.getLength() + 1);
  r += a;
  r += b;
  return r;
}

qnString operator+(const qnString& a, const char* b) {
  qnString r(a);
  r += b;
  return r;
}

qnString operator+(const char* a, const qnString& b) {
  qnString r(a);
  r += b;
  return r;
}

qnString operator+(const qnString& a, char b) {
  qnString r(a);
  r += b;
  return r;
}

}  // namespace Quillon_4
