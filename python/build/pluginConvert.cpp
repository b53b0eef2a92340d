// The conventions every wrapper shares: argument messages, the choice among
// an overloaded method's forms, text results, and the two text functions the
// module exports for sibling modules.
#include <cstring>
#include <string>

#include "pluginCall.h"

namespace qnPlugInPy {

bool argumentError(PyObject* type, const char* method, int argument, const char* typeName) {
  PyErr_Format(type, "in method '%s', argument %d of type '%s'", method, argument, typeName);
  return false;
}

bool nullReferenceError(const char* method, int argument, const char* typeName) {
  PyErr_Format(PyExc_ValueError, "invalid null reference in method '%s', argument %d of type '%s'", method, argument,
               typeName);
  return false;
}

bool rangeError(const char* method, int argument, const char* typeName, int largest) {
  PyErr_Format(PyExc_ValueError, "in method '%s' argument %d of type '%s'. Value must be between 0 and %d.", method,
               argument, typeName, largest);
  return false;
}

PyObject* Result<const char*>::make(const char* text) {
  if (!text) Py_RETURN_NONE;
  std::size_t length = std::strlen(text);
  if (length >= 2147483648u) {
    return qnBindRT::newPointerObject(const_cast<char*>(text), record(qnBindRT::kRec_p_char), false);
  }
  return PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(length), "surrogateescape");
}

namespace {

// The NotImplementedError of an overloaded method: every form's prototype.
void noFormError(const Method& m) {
  std::string text = "Wrong number or type of arguments for overloaded function '";
  text += m.fullName;
  text += "'.\n  Possible C/C++ prototypes are:\n";
  for (int f = 0; f < m.numForms; ++f) {
    const FormInfo& form = *m.forms[f].info;
    text += "    qnPlugIn::";
    text += m.type;
    text += "::";
    text += m.name;
    text += '(';
    for (int p = 0; p < form.numParams; ++p) {
      if (p) text += ',';
      text += form.params[p]->typeName;
    }
    text += ")\n";
  }
  PyErr_SetString(PyExc_NotImplementedError, text.c_str());
}

// Whether form f passes its trial: each argument in which it differs from
// another form of the same count converts.
bool passesTrial(const Method& m, int f, PyObject* const* args) {
  const FormInfo& form = *m.forms[f].info;
  for (int p = 0; p < form.numParams; ++p) {
    if ((m.trials[f] >> p & 1u) && !form.params[p]->trial(args[p])) return false;
  }
  return true;
}

}  // namespace

PyObject* dispatch(const Method& m, PyObject* self, PyObject* args) {
  Py_ssize_t count = PyTuple_GET_SIZE(args);
  PyObject* const* items = &PyTuple_GET_ITEM(args, 0);
  if (m.numForms == 1) {
    const FormInfo& form = *m.forms[0].info;
    if (count != form.numParams) {
      PyErr_Format(PyExc_TypeError, "%s expected %s%d arguments, got %d", m.fullName, "", form.numParams,
                   static_cast<int>(count));
      return nullptr;
    }
    return form.run(m, self, items);
  }
  // The forms of this count in the order they are tried; the last one is
  // called without a trial, so that its own conversion reports a bad argument.
  int last = -1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int f = 0; f < m.numForms; ++f) {
      const Form& form = m.forms[f];
      if (form.info->numParams != count || form.triedFirst != (pass == 0)) continue;
      if (last >= 0 && passesTrial(m, last, items)) return m.forms[last].info->run(m, self, items);
      last = f;
    }
  }
  if (last < 0) {
    noFormError(m);
    return nullptr;
  }
  return m.forms[last].info->run(m, self, items);
}

}  // namespace qnPlugInPy

// ---- Exported for sibling modules; nothing here calls them.

// True for a str, a bytes, or a non-null "Quillon_4::qnString *" pointer object.
extern "C" __attribute__((visibility("default"))) bool lang_stringp(PyObject* object) {
  if (PyUnicode_Check(object) || PyBytes_Check(object)) return true;
  qnsPointerObject* p = qnBindRT::pointerObjectOf(object);
  return p && p->ptr && p->ty == qnPlugInPy::record(qnBindRT::kRec_p_Quillon_4__qnString);
}

// A platform string holding a copy of the text of an object lang_stringp
// accepts. Anything else, a str that is not ASCII (the UnicodeEncodeError is
// left pending) and a text holding a NUL, which the copy would cut short,
// throw the platform exception 9999 with an empty text.
extern "C" __attribute__((visibility("default"))) Quillon_4::qnString lang_str_to_qnString(PyObject* object) {
  constexpr Quillon_4::qnUInt4 kNoText = 9999;
  if (!PyUnicode_Check(object) && !PyBytes_Check(object)) {
    if (!lang_stringp(object)) throw Quillon_4::qnException(kNoText);
    return *static_cast<const Quillon_4::qnString*>(qnBindRT::pointerObjectOf(object)->ptr);
  }
  struct Reference {
    PyObject* object;
    ~Reference() { Py_XDECREF(object); }
  } ascii{PyUnicode_Check(object) ? PyUnicode_AsASCIIString(object) : Py_NewRef(object)};
  if (!ascii.object) throw Quillon_4::qnException(kNoText);
  const char* text = PyBytes_AS_STRING(ascii.object);
  auto length = static_cast<std::size_t>(PyBytes_GET_SIZE(ascii.object));
  if (std::memchr(text, 0, length) || length >= 0xFFFFFFFFu) throw Quillon_4::qnException(kNoText);
  return Quillon_4::qnString(text, static_cast<Quillon_4::qnUInt4>(length));
}
