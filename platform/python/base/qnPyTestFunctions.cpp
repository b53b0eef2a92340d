// The test functions of "qn": the out-parameter locations that wrapped calls
// fill, reading back what was stored there, the text of a string holder, and
// the session as a database object. An owning location frees its cell, and
// the interface reference stored in it, when it is released.
#include <cstring>
#include <new>

#include "qnBase.h"
#include "qnPyBase.h"
#include "qnPyInterfaces.h"

namespace qnPy {

namespace {

using namespace qnBindRT;

// ---- Pointer-to-pointer locations. What an out-parameter stores comes with a
// reference that the location keeps until it is freed.

template <class T>
void* newPointerCell() {
  return new T*(nullptr);
}

template <class T>
void destroyPointerCell(void* p) {
  T** cell = static_cast<T**>(p);
  if (*cell) static_cast<qnCommon::IBase*>(*cell)->release();
  delete cell;
}

template <class T, RecordId element>
PyObject* readPointerCell(void* p) {
  T* stored = *static_cast<T**>(p);
  T* object = queryAs<T>(stored ? static_cast<qnCommon::IBase*>(stored) : nullptr);
  if (!object) Py_RETURN_NONE;
  PyObject* result = newPointerObject(object, record(element), false);
  static_cast<qnCommon::IBase*>(object)->release();  // the query's reference; the location keeps its own
  return result;
}

// ---- Number, character and platform-string locations.

template <class T>
void* newNumberCell() {
  return new T();
}

template <class T>
void destroyValue(void* p) {
  delete static_cast<T*>(p);
}

PyObject* readUnsigned(void* p) { return PyLong_FromUnsignedLong(*static_cast<qnCommon::uint32*>(p)); }
PyObject* readDouble(void* p) { return PyFloat_FromDouble(*static_cast<double*>(p)); }

// A character buffer of n bytes has one more, zeroed like the rest, so that it
// always ends in a terminator: a "char *" of any origin reads as a C text.
void destroyCharBuffer(void* p) { delete[] static_cast<char*>(p); }
PyObject* readChars(void* p) { return PyBytes_FromString(static_cast<const char*>(p)); }

PyObject* readString(void* p) {
  const qn::qnString& s = *static_cast<qn::qnString*>(p);
  return PyUnicode_DecodeUTF8(s, s.getLength(), "surrogateescape");
}

struct LocationKind {
  RecordId record;
  RecordId element;            // the record of what a pointer location holds
  void* (*make)();             // null: made by its own function
  PyObject* (*read)(void* p);  // p is never null
  qnsClientRecord client;
};

// clang-format off
#define QN_PY_LOCATION_KIND(location, T, elementRecord)                                       \
  {kRec_##location, kRec_##elementRecord, newPointerCell<T>, readPointerCell<T, kRec_##elementRecord>, \
   {nullptr, nullptr, nullptr, nullptr, destroyPointerCell<T>}},
LocationKind kinds[] = {
    QN_PY_POINTER_LOCATIONS(QN_PY_LOCATION_KIND)
    {kRec_p_unsigned_int, kRec_p_unsigned_int, newNumberCell<qnCommon::uint32>, readUnsigned,
     {nullptr, nullptr, nullptr, nullptr, destroyValue<qnCommon::uint32>}},
    {kRec_p_double, kRec_p_double, newNumberCell<double>, readDouble,
     {nullptr, nullptr, nullptr, nullptr, destroyValue<double>}},
    {kRec_p_char, kRec_p_char, nullptr, readChars, {nullptr, nullptr, nullptr, nullptr, destroyCharBuffer}},
    {kRec_p_Quillon_4__qnString, kRec_p_Quillon_4__qnString, nullptr, readString,
     {nullptr, nullptr, nullptr, nullptr, destroyValue<qn::qnString>}},
};
#undef QN_PY_LOCATION_KIND
// clang-format on

// True when name is one of the bar-separated aliases.
bool isAlias(const char* aliases, const char* name, std::size_t length) {
  for (const char* a = aliases; a;) {
    const char* bar = std::strchr(a, '|');
    std::size_t n = bar ? std::size_t(bar - a) : std::strlen(a);
    if (n == length && std::memcmp(a, name, n) == 0) return true;
    a = bar ? bar + 1 : nullptr;
  }
  return false;
}

// The kind named by the argument (any alias of its record, or its mangled
// name), else null with an exception set.
LocationKind* kindNamed(const char* function, PyObject* name) {
  if (!PyUnicode_Check(name)) {
    PyErr_Format(PyExc_TypeError, "%s() argument must be a type name (str), not %.200s", function,
                 Py_TYPE(name)->tp_name);
    return nullptr;
  }
  Py_ssize_t length = 0;
  const char* text = PyUnicode_AsUTF8AndSize(name, &length);
  if (!text) return nullptr;
  for (LocationKind& k : kinds) {
    const qnsTypeRecord* r = record(k.record);
    if ((r->str && isAlias(r->str, text, std::size_t(length))) || std::strcmp(r->name, text) == 0) return &k;
  }
  PyErr_Format(PyExc_ValueError, "%s(): '%U' is not a location type", function, name);
  return nullptr;
}

PyObject* newLocation(PyObject*, PyObject* name) {
  LocationKind* k = kindNamed("newLocation", name);
  if (!k) return nullptr;
  if (!k->make) {
    PyErr_Format(PyExc_ValueError, "newLocation(): '%U' locations are made by newCharBuffer() or newString()", name);
    return nullptr;
  }
  void* cell = k->make();
  PyObject* result = wrapPointer(cell, record(k->record), true);
  if (!result) k->client.destroy(cell);
  return result;
}

PyObject* newCharBuffer(PyObject*, PyObject* size) {
  if (!PyLong_Check(size)) {
    PyErr_Format(PyExc_TypeError, "newCharBuffer() argument must be a size (int), not %.200s", Py_TYPE(size)->tp_name);
    return nullptr;
  }
  Py_ssize_t n = PyLong_AsSsize_t(size);
  if (n == -1 && PyErr_Occurred()) return nullptr;
  if (n < 0) {
    PyErr_Format(PyExc_ValueError, "newCharBuffer(): the size must not be negative, got %zd", n);
    return nullptr;
  }
  char* buffer = new (std::nothrow) char[std::size_t(n) + 1]();
  if (!buffer) return PyErr_NoMemory();
  PyObject* result = wrapPointer(buffer, record(kRec_p_char), true);
  if (!result) delete[] buffer;
  return result;
}

PyObject* newString(PyObject*, PyObject* text) {
  if (!PyUnicode_Check(text)) {
    PyErr_Format(PyExc_TypeError, "newString() argument must be str, not %.200s", Py_TYPE(text)->tp_name);
    return nullptr;
  }
  Py_ssize_t length = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text, &length);  // refuses lone surrogates
  if (!utf8) return nullptr;
  if (length > Py_ssize_t(0xFFFFFFFEu)) return PyErr_NoMemory();
  auto* s = new qn::qnString(utf8, qn::qnUInt4(length));
  PyObject* result = wrapPointer(s, record(kRec_p_Quillon_4__qnString), true);
  if (!result) delete s;
  return result;
}

PyObject* nullLocation(PyObject*, PyObject* name) {
  LocationKind* k = kindNamed("nullLocation", name);
  return k ? wrapPointer(nullptr, record(k->record), false) : nullptr;
}

PyObject* readLocation(PyObject*, PyObject* location) {
  qnsPointerObject* o = pointerObjectOf(location);
  const LocationKind* k = nullptr;
  for (const LocationKind& candidate : kinds) {
    if (o && o->ty == record(candidate.record)) k = &candidate;
  }
  if (!k) {
    PyErr_Format(PyExc_TypeError, "readLocation() argument must be a location made by qn, not %.200R", location);
    return nullptr;
  }
  if (!o->ptr) {
    PyErr_SetString(PyExc_ValueError, "readLocation(): the location is a null pointer");
    return nullptr;
  }
  return k->read(o->ptr);
}

PyObject* textOf(const qnCommon::IString* s) {
  const char* text = s ? s->getString() : nullptr;
  if (!text) Py_RETURN_NONE;
  return PyUnicode_DecodeUTF8(text, Py_ssize_t(std::strlen(text)), "surrogateescape");
}

PyObject* holderText(PyObject*, PyObject* object) {
  qnsPointerObject* o = pointerObjectOf(object);
  qnsTypeRecord* ty = o ? o->ty : nullptr;
  if (ty && o->ptr) {
    if (ty == record(kRec_p_qnCommon__SRefT_qnCommon__IString_t)) {
      return textOf(static_cast<qnCommon::SRef<qnCommon::IString>*>(o->ptr)->get());
    }
    if (ty == record(kRec_p_qnCommon__IString)) return textOf(static_cast<qnCommon::IString*>(o->ptr));
    if (ty == record(kRec_p_qnCommon__StringImp)) return textOf(static_cast<qnCommon::StringImp*>(o->ptr));
  }
  PyErr_Format(PyExc_TypeError,
               "holderText() argument must be a non-null 'qnCommon::SRef< qnCommon::IString > *' holder or string, "
               "not %.200R",
               object);
  return nullptr;
}

PyObject* sessionObject(PyObject*, PyObject*) {
  Quillon_4::qnObject* session = Quillon_4::qnSession::get();
  return newPointerObject(session, record(kRec_p_Quillon_4__qnObject), false);
}

}  // namespace

void registerLocations() {
  for (LocationKind& k : kinds) {
    setRecord(k.record, registerRecord(k.record, &k.client));
    if (k.element != k.record) setRecord(k.element, registerRecord(k.element));
  }
}

PyMethodDef testFunctions[] = {
    {"newLocation", newLocation, METH_O,
     "newLocation(typeName) -> an owning location of a 'T **', 'unsigned int *' or 'double *' type, holding null or "
     "0."},
    {"newCharBuffer", newCharBuffer, METH_O,
     "newCharBuffer(size) -> an owning 'char *' location of size bytes, zeroed, with a terminator after them."},
    {"newString", newString, METH_O, "newString(text) -> an owning 'Quillon_4::qnString *' holding the text."},
    {"nullLocation", nullLocation, METH_O, "nullLocation(typeName) -> a null pointer of a location type."},
    {"readLocation", readLocation, METH_O,
     "readLocation(location) -> what the location holds: an interface (asked with its identifier) or None, a "
     "number, bytes or str."},
    {"holderText", holderText, METH_O, "holderText(holder) -> the text of a string holder or string, or None."},
    {"sessionObject", sessionObject, METH_NOARGS, "sessionObject() -> the session as a 'Quillon_4::qnObject *'."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace qnPy
