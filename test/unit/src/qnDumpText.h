// The texts every dump function builds its lines from: type names, native
// and plain names, truth words, and the times of time values.
#pragma once

#include <algorithm>
#include <cstddef>

#include "qnUnitTest/qnTestOutput.h"

namespace qnDumpText {

using Quillon_4::qnString;

// The object's platform type as text ("qnc<Class>Type").
inline const char* typeName(const Quillon_4::qnObject* object) { return object->getType().getName(); }

inline const char* trueFalse(bool value) { return value ? "true" : "false"; }
inline const char* upperTrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }
inline const char* yesNo(bool value) { return value ? "Yes" : "No"; }
inline const char* upperYesNo(bool value) { return value ? "YES" : "NO"; }
// "NO" for an empty collection, "YES" otherwise.
inline const char* hasMembers(const Quillon_4::qnBaseCollection& collection) {
  return upperYesNo(!collection.isEmpty());
}
inline const char* nonNull(const void* object) { return object ? "Non-NULL" : "NULL"; }

// The name of an object through the dump's name space.
template <class T>
qnString nativeName(const T* object) {
  qnString text;
  object->getName(qnTestOutput::nameSpace, text);
  return text;
}

// A name's own spelling, without a name space.
template <class N>
qnString plainText(const N& name) {
  qnString text;
  name.get(text);
  return text;
}

// The plain name of an object whose name is of class N (qnName,
// qnScalarName ...).
template <class N, class T>
qnString plainName(const T* object) {
  N name;
  object->getName(name);
  return plainText(name);
}

// The library name of a technology or design through the dump's name space.
template <class D>
qnString libName(const D* database) {
  qnString text;
  database->getLibName(qnTestOutput::nameSpace, text);
  return text;
}

// Tables of rows keyed by a platform type number (a member `type`), in
// ascending order, looked up by binary search.
template <class Row, std::size_t N>
constexpr bool ascendingTypes(const Row (&rows)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (rows[i - 1].type >= rows[i].type) return false;
  return true;
}
template <class Row, std::size_t N>
const Row* findType(const Row (&rows)[N], Quillon_4::qnUInt4 type) {
  const Row* it = std::lower_bound(rows, rows + N, type, [](const Row& r, Quillon_4::qnUInt4 t) { return r.type < t; });
  return it != rows + N && it->type == type ? it : nullptr;
}

// The system's text of a time (local time, with its own line end). A time
// the system cannot turn into a calendar date gives its number of seconds.
qnString timeText(Quillon_4::qnTime time);

}  // namespace qnDumpText
