// The texts every dump function builds its lines from: type names, native
// and plain names, truth words, and the times of time values.
#pragma once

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

// The system's text of a time (local time, with its own line end). A time
// the system cannot turn into a calendar date gives its number of seconds.
qnString timeText(Quillon_4::qnTime time);

}  // namespace qnDumpText
