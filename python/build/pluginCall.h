// How every wrapper of _plugin converts its arguments, calls its one platform
// operation and converts the result. A method is a list of forms (one per
// prototype); a form is one operation call, from which these templates derive
// the parameters' conversions, their spelling in messages, the trial of an
// overloaded method and the result's conversion. The rows of pluginMethods.inc
// are all there is to a method.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "qnBase.h"
#include "qnBindRT.h"
#include "qnPlugIn.h"

namespace qnPlugInPy {

using qnBindRT::RecordId;

// The table's records, once module set-up has registered them.
extern qnsTypeRecord* records[qnBindRT::kNumRecords];
inline qnsTypeRecord* record(RecordId id) { return records[id]; }

// ---- Messages. Each sets the Python error and returns false.

// "in method 'M', argument N of type 'T'" as TypeError or OverflowError.
bool argumentError(PyObject* type, const char* method, int argument, const char* typeName);
// ValueError "invalid null reference in method 'M', argument N of type 'T'".
bool nullReferenceError(const char* method, int argument, const char* typeName);
// ValueError "in method 'M' argument N of type 'T'. Value must be between 0 and MAX."
bool rangeError(const char* method, int argument, const char* typeName, int largest);

// Sets the Python exception for the C++ exception being handled; call it only
// inside a catch block. receiver is the wrapped object of the call.
void mapCurrentException(PyObject* receiver);

// ---- The platform types of parameters and results, from pluginParamTypes.inc.

template <class T>
struct Pointee {
  static constexpr bool known = false;
};
template <class I>
struct Holder {
  static constexpr bool known = false;
};
template <class E>
struct Enumeration {
  static constexpr bool known = false;
};

#define QN_PLUGIN_POINTEE_NAMES(name, rec)                         \
  static constexpr bool known = true;                              \
  static constexpr const char* pointerName = name " *";            \
  static constexpr const char* constPointerName = name " const *"; \
  static constexpr RecordId record = qnBindRT::kRec_##rec;
#define QN_PLUGIN_POINTEE(C, name, rec)    \
  template <>                              \
  struct Pointee<C> {                      \
    QN_PLUGIN_POINTEE_NAMES(name, rec)     \
    static constexpr bool located = false; \
  };
#define QN_PLUGIN_LOCATED(C, name, rec, location)                         \
  template <>                                                             \
  struct Pointee<C> {                                                     \
    QN_PLUGIN_POINTEE_NAMES(name, rec)                                    \
    static constexpr bool located = true;                                 \
    static constexpr const char* referenceName = name " *&";              \
    static constexpr RecordId locationRecord = qnBindRT::kRec_##location; \
  };
#define QN_PLUGIN_HOLDER(I, rec)                             \
  template <>                                                \
  struct Holder<I> {                                         \
    static constexpr bool known = true;                      \
    static constexpr RecordId record = qnBindRT::kRec_##rec; \
  };
#define QN_PLUGIN_ENUM(E, name, max)              \
  template <>                                     \
  struct Enumeration<E> {                         \
    static constexpr bool known = true;           \
    static constexpr const char* typeName = name; \
    static constexpr int largest = max;           \
  };
#include "pluginParamTypes.inc"
#undef QN_PLUGIN_POINTEE
#undef QN_PLUGIN_POINTEE_NAMES
#undef QN_PLUGIN_LOCATED
#undef QN_PLUGIN_HOLDER
#undef QN_PLUGIN_ENUM

// ---- Methods and their forms.

struct Method;

// One Python argument of a form: its type as messages and prototypes spell
// it, and the conversion an overloaded method tries without raising.
struct ParamInfo {
  const char* typeName;
  bool (*trial)(PyObject* argument);
};

struct FormInfo {
  int numParams;
  const ParamInfo* const* params;
  // Converts the receiver and the numParams arguments, calls the operation
  // and converts its result; null with a Python error set on failure.
  PyObject* (*run)(const Method& method, PyObject* self, PyObject* const* args);
};

struct Form {
  const char* doc;
  const FormInfo* info;
  bool triedFirst;
};

struct Method {
  const char* type;      // the Python type, "IDMAccess"
  const char* name;      // "add"
  const char* fullName;  // "IDMAccess_add", as messages name the method
  int flags;             // METH_NOARGS, METH_O or METH_VARARGS
  const char* doc;
  const Form* forms;
  int numForms;
  // Per form, the parameters its trial converts (bit k for parameter k).
  const unsigned* trials;
};

constexpr bool sameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// The parameters a form is tried on: those in which it differs from another
// form of the same count. Found once, when the table is built.
template <std::size_t N>
constexpr std::array<unsigned, N> trialMasks(const Form* forms) {
  std::array<unsigned, N> masks{};
  for (std::size_t f = 0; f < N; ++f) {
    const FormInfo& form = *forms[f].info;
    for (std::size_t g = 0; g < N; ++g) {
      if (g == f || forms[g].info->numParams != form.numParams) continue;
      for (int k = 0; k < form.numParams; ++k) {
        if (!sameText(form.params[k]->typeName, forms[g].info->params[k]->typeName)) masks[f] |= 1u << k;
      }
    }
  }
  return masks;
}

// The convention the forms call for: an argument tuple for several forms or
// parameters, else none or one argument.
constexpr int conventionOf(const Form* forms, int numForms) {
  if (numForms > 1 || forms[0].info->numParams > 1) return METH_VARARGS;
  return forms[0].info->numParams == 0 ? METH_NOARGS : METH_O;
}

// A method's doc string: its one form's line, or for several forms a line
// break and each line followed by one.
constexpr std::size_t docSize(const Form* forms, int numForms) {
  std::size_t size = numForms > 1 ? 2 : 1;  // the leading break and the terminator
  for (int f = 0; f < numForms; ++f) {
    size += std::char_traits<char>::length(forms[f].doc) + (numForms > 1 ? 1 : 0);
  }
  return size;
}
template <std::size_t N>
constexpr std::array<char, N> makeDoc(const Form* forms, int numForms) {
  std::array<char, N> doc{};
  std::size_t at = 0;
  if (numForms > 1) doc[at++] = '\n';
  for (int f = 0; f < numForms; ++f) {
    for (const char* c = forms[f].doc; *c; ++c) doc[at++] = *c;
    if (numForms > 1) doc[at++] = '\n';
  }
  return doc;
}

// Picks the form of a METH_VARARGS method for the arguments and runs it.
PyObject* dispatch(const Method& method, PyObject* self, PyObject* args);

// The C function of a method's table entry.
template <const Method* M>
PyObject* entry(PyObject* self, PyObject* argument) {
  if constexpr (M->flags == METH_NOARGS) {
    return M->forms[0].info->run(*M, self, nullptr);
  } else if constexpr (M->flags == METH_O) {
    return M->forms[0].info->run(*M, self, &argument);
  } else {
    return dispatch(*M, self, argument);
  }
}

// ---- Arguments. Arg<P> converts a Python argument into what is passed for a
// parameter of type P: convert() raises the argument's error, trial() only
// tells whether convert() would succeed, checkRange() runs once all arguments
// are converted, pass() gives the value for the call.

template <class P, class = void>
struct Arg;

template <class Stored>
struct ArgBase {
  static bool checkRange(const Stored&, const char*, int) { return true; }
  static Stored& pass(Stored& s) { return s; }
};

// An interface pointer: a pointer object of its record or of one in the
// record's conversion list; None is null.
template <class I>
struct Arg<I*, std::enable_if_t<Pointee<I>::known>> : ArgBase<I*> {
  using Stored = I*;
  static bool trial(PyObject* o) {
    void* p;
    return qnBindRT::convert(o, &p, record(Pointee<I>::record));
  }
  static constexpr ParamInfo info{Pointee<I>::pointerName, trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    void* p = nullptr;
    if (!qnBindRT::convert(o, &p, record(Pointee<I>::record))) {
      return argumentError(PyExc_TypeError, method, argument, info.typeName);
    }
    out = static_cast<I*>(p);
    return true;
  }
};

// A location the platform stores an interface pointer into: a non-null
// pointer object of the location record (or of one it accepts).
template <class Element, RecordId location>
struct LocationArg : ArgBase<Element*> {
  using Stored = Element*;
  static bool trial(PyObject* o) {
    void* p;
    return qnBindRT::convert(o, &p, record(location));
  }
  static bool convertLocation(PyObject* o, Stored& out, const char* method, int argument, const char* typeName) {
    void* p = nullptr;
    if (o != Py_None && !qnBindRT::convert(o, &p, record(location))) {
      return argumentError(PyExc_TypeError, method, argument, typeName);
    }
    if (!p) return nullReferenceError(method, argument, typeName);
    out = static_cast<Element*>(p);
    return true;
  }
  static Element& pass(Stored& s) { return *s; }
};

template <class I>
struct Arg<I*&, std::enable_if_t<Pointee<I>::known>> : LocationArg<I*, Pointee<I>::locationRecord> {
  static_assert(Pointee<I>::located, "an out-parameter of an interface without a location record");
  static constexpr ParamInfo info{Pointee<I>::referenceName, LocationArg<I*, Pointee<I>::locationRecord>::trial};
  static bool convert(PyObject* o, I**& out, const char* method, int argument) {
    return Arg::convertLocation(o, out, method, argument, info.typeName);
  }
};

template <>
struct Arg<qn::qnUInt4&> : LocationArg<qn::qnUInt4, qnBindRT::kRec_p_unsigned_int> {
  static constexpr ParamInfo info{"qn::qnUInt4 &", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    return convertLocation(o, out, method, argument, info.typeName);
  }
};

template <>
struct Arg<double&> : LocationArg<double, qnBindRT::kRec_p_double> {
  static constexpr ParamInfo info{"double &", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    return convertLocation(o, out, method, argument, info.typeName);
  }
};

// Any pointer object gives its raw pointer, untested; None is null.
template <>
struct Arg<void*> : ArgBase<void*> {
  using Stored = void*;
  static bool pointerOf(PyObject* o, void** out) {
    if (o == Py_None) {
      *out = nullptr;
      return true;
    }
    qnsPointerObject* p = qnBindRT::pointerObjectOf(o);
    if (p) *out = p->ptr;
    return p != nullptr;
  }
  static bool trial(PyObject* o) {
    void* p;
    return pointerOf(o, &p);
  }
  static constexpr ParamInfo info{"void *", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    return pointerOf(o, &out) || argumentError(PyExc_TypeError, method, argument, info.typeName);
  }
};

// A text: a str as its UTF-8 bytes (the interpreter's own, which live as long
// as the str the call holds), a "char *" pointer object borrowed, None as
// null. Bytes are refused, and so is a str the platform would misread: one
// holding a NUL (cut short) or a lone surrogate (no UTF-8).
template <>
struct Arg<const char*> : ArgBase<const char*> {
  using Stored = const char*;
  static bool textOf(PyObject* o, const char** out) {
    if (o == Py_None) {
      *out = nullptr;
      return true;
    }
    if (PyUnicode_Check(o)) {
      Py_ssize_t length = 0;
      const char* text = PyUnicode_AsUTF8AndSize(o, &length);
      if (!text) {
        PyErr_Clear();
        return false;
      }
      *out = text;
      return std::memchr(text, 0, static_cast<std::size_t>(length)) == nullptr;
    }
    void* p = nullptr;
    if (!qnBindRT::convert(o, &p, record(qnBindRT::kRec_p_char))) return false;
    *out = static_cast<const char*>(p);
    return true;
  }
  static bool trial(PyObject* o) {
    const char* text;
    return textOf(o, &text);
  }
  static constexpr ParamInfo info{"char const *", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    return textOf(o, &out) || argumentError(PyExc_TypeError, method, argument, info.typeName);
  }
};

// A text the platform may write into. The platform writes up to
// cMaxViewTypeNameLength characters and a terminator whatever the text it is
// given, so the text is copied into a buffer at least that large (a longer
// text's own length + 1 on the heap); a caller's "char *" buffer is copied
// too, as its size is unknown. What the platform writes there is dropped.
struct WritableText {
  char room[qnPlugIn::cMaxViewTypeNameLength + 1];
  std::unique_ptr<char[]> large;
  char* text = nullptr;
};

template <>
struct Arg<char*> {
  using Stored = WritableText;
  static constexpr ParamInfo info{"char *", Arg<const char*>::trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    const char* text = nullptr;
    if (!Arg<const char*>::textOf(o, &text)) return argumentError(PyExc_TypeError, method, argument, info.typeName);
    if (!text) return true;
    std::size_t size = std::strlen(text) + 1;
    out.text = out.room;
    if (size > sizeof out.room) {
      out.large.reset(new (std::nothrow) char[size]);
      if (!out.large) {
        PyErr_NoMemory();
        return false;
      }
      out.text = out.large.get();
    }
    std::memcpy(out.text, text, size);
    return true;
  }
  static bool checkRange(const Stored&, const char*, int) { return true; }
  static char* pass(Stored& s) { return s.text; }
};

// True or False only: an int such as 1 is refused.
template <>
struct Arg<bool> : ArgBase<bool> {
  using Stored = bool;
  static bool trial(PyObject* o) { return PyBool_Check(o); }
  static constexpr ParamInfo info{"bool", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    if (!PyBool_Check(o)) return argumentError(PyExc_TypeError, method, argument, info.typeName);
    out = o == Py_True;
    return true;
  }
};

// An unsigned 32-bit number: an int (a bool counts) from 0 to 4294967295.
template <>
struct Arg<qn::qnUInt4> : ArgBase<qn::qnUInt4> {
  using Stored = qn::qnUInt4;
  // 1: converted; 0: not an int; -1: out of range. No Python error is left.
  static int numberOf(PyObject* o, Stored& out) {
    if (!PyLong_Check(o)) return 0;
    unsigned long n = PyLong_AsUnsignedLong(o);
    if (n == static_cast<unsigned long>(-1) && PyErr_Occurred()) {
      PyErr_Clear();
      return -1;
    }
    if (n > 0xFFFFFFFFul) return -1;
    out = static_cast<Stored>(n);
    return 1;
  }
  static bool trial(PyObject* o) {
    Stored n;
    return numberOf(o, n) == 1;
  }
  static constexpr ParamInfo info{"qn::qnUInt4", trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    int got = numberOf(o, out);
    if (got == 1) return true;
    return argumentError(got == 0 ? PyExc_TypeError : PyExc_OverflowError, method, argument, info.typeName);
  }
};

// An enumeration: an int of the signed 32-bit range, tested against the
// enumeration's values (as unsigned, so negative values fail too) only after
// every argument of the call is converted.
template <class E>
struct Arg<E, std::enable_if_t<Enumeration<E>::known>> {
  using Stored = int;
  static int numberOf(PyObject* o, Stored& out) {
    if (!PyLong_Check(o)) return 0;
    int overflow = 0;
    long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow || n < -2147483647LL - 1 || n > 2147483647LL) return -1;
    out = static_cast<int>(n);
    return 1;
  }
  static bool trial(PyObject* o) {
    Stored n;
    return numberOf(o, n) == 1;
  }
  static constexpr ParamInfo info{Enumeration<E>::typeName, trial};
  static bool convert(PyObject* o, Stored& out, const char* method, int argument) {
    int got = numberOf(o, out);
    if (got == 1) return true;
    return argumentError(got == 0 ? PyExc_TypeError : PyExc_OverflowError, method, argument, info.typeName);
  }
  static bool checkRange(Stored value, const char* method, int argument) {
    constexpr int largest = Enumeration<E>::largest;
    if (largest < 0 || static_cast<unsigned>(value) <= static_cast<unsigned>(largest)) return true;
    return rangeError(method, argument, info.typeName, largest);
  }
  static E pass(Stored value) { return static_cast<E>(value); }
};

// ---- Results.

template <class R, class = void>
struct Result;

template <>
struct Result<bool> {
  static PyObject* make(bool b) { return PyBool_FromLong(b); }
};

template <>
struct Result<qn::qnUInt4> {
  static PyObject* make(qn::qnUInt4 n) { return PyLong_FromUnsignedLong(n); }
};

// A text as str, its bytes that are no UTF-8 as lone surrogates; one too
// long for a str comes back as its "char *" pointer.
template <>
struct Result<const char*> {
  static PyObject* make(const char* text);
};

template <>
struct Result<void*> {
  static PyObject* make(void* p) { return qnBindRT::newPointerObject(p, record(qnBindRT::kRec_p_void), false); }
};

// The holding reference moves into a new holder, which the new owning pointer
// object releases; a holder not handed out releases its reference here.
template <class I>
struct Result<qnCommon::SRef<I>, std::enable_if_t<Holder<I>::known>> {
  static PyObject* make(qnCommon::SRef<I>&& held) {
    auto* holder = new (std::nothrow) qnCommon::SRef<I>(std::move(held));
    if (!holder) return PyErr_NoMemory();
    PyObject* result = qnBindRT::wrapPointer(holder, record(Holder<I>::record), true);
    if (!result) delete holder;
    return result;
  }
};

// Calls fn inside the exception mapping; the result of a void call is None.
template <class R, class Fn>
PyObject* guardedCall(PyObject* self, Fn&& fn) {
  if constexpr (std::is_void_v<R>) {
    try {
      fn();
    } catch (...) {
      mapCurrentException(self);
      return nullptr;
    }
    Py_RETURN_NONE;
  } else {
    std::optional<R> result;
    try {
      result.emplace(fn());
    } catch (...) {
      mapCurrentException(self);
      return nullptr;
    }
    return Result<R>::make(std::move(*result));
  }
}

// ---- A form: the operation call F(receiver, parameters...).

template <auto F>
struct Runner;

template <class R, class Self, class... P, R (*F)(Self*, P...)>
struct Runner<F> {
  using Interface = std::remove_const_t<Self>;
  static constexpr const char* receiverName =
      std::is_const_v<Self> ? Pointee<Interface>::constPointerName : Pointee<Interface>::pointerName;

  template <std::size_t... K>
  static PyObject* call(const Method& m, PyObject* self, Self* receiver, [[maybe_unused]] PyObject* const* args,
                        std::index_sequence<K...>) {
    std::tuple<typename Arg<P>::Stored...> values;
    // Left to right, stopping at the first failure; ranges only after all.
    if (!(Arg<P>::convert(args[K], std::get<K>(values), m.fullName, int(K) + 2) && ...)) return nullptr;
    if (!(Arg<P>::checkRange(std::get<K>(values), m.fullName, int(K) + 2) && ...)) return nullptr;
    return guardedCall<R>(self, [&]() -> R { return F(receiver, Arg<P>::pass(std::get<K>(values))...); });
  }

  static PyObject* run(const Method& m, PyObject* self, PyObject* const* args) {
    void* receiver = nullptr;
    // A null receiver would be a call through null: refused like a wrong one.
    if (!qnBindRT::convert(self, &receiver, record(Pointee<Interface>::record)) || !receiver) {
      argumentError(PyExc_TypeError, m.fullName, 1, receiverName);
      return nullptr;
    }
    return call(m, self, static_cast<Self*>(receiver), args, std::index_sequence_for<P...>{});
  }

  static constexpr const ParamInfo* params[sizeof...(P) + 1] = {&Arg<P>::info..., nullptr};
  static constexpr FormInfo info{int(sizeof...(P)), params, run};
};

}  // namespace qnPlugInPy
