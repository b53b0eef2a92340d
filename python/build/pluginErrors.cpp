// The mapping of C++ exceptions that a platform call throws to Python
// exceptions: platform exceptions to the classes of "qn", raised with an owning
// copy of the exception; the binding runtime's exceptions to the interpreter's.
// Nothing thrown by a call escapes into the interpreter.
#include <cstring>
#include <new>

#include "pluginCall.h"

namespace qnPlugInPy {

namespace {

using namespace Quillon_4;

// The classes of "qn", in the order they are looked up.
constexpr const char* kClassNames[] = {
    "qnException",   "qnCompatibilityError", "qnError",         "qnOSError",       "qnSocketError",
    "qnDesignException", "qnDesignError",    "qnDMException",   "qnDMError",       "qnTechException",
    "qnTechError",   "qnWaferException",     "qnWaferError",
};
constexpr int kNumClasses = int(sizeof kClassNames / sizeof kClassNames[0]);
PyObject* classes[kNumClasses];  // all or none: kept for the process once all are found

template <class E>
qnException* copyAs(const qnException& e) {
  // Copied as the matched class itself: a more derived class becomes it.
  return new E(static_cast<const E&>(e));
}
template <class E>
bool isA(const qnException& e) {
  if constexpr (std::is_same_v<E, qnException>) {
    return true;
  } else {
    return dynamic_cast<const E*>(&e) != nullptr;
  }
}

// The platform classes in the order a caught exception is tested against
// them (each Error before the Exception it derives from), then qnException.
struct Match {
  bool (*test)(const qnException& e);
  qnException* (*copy)(const qnException& e);
  RecordId record;
  int pythonClass;  // index into kClassNames
};
#define QN_PLUGIN_MATCH(E, python) {isA<E>, copyAs<E>, qnBindRT::kRec_p_Quillon_4__##E, python}
constexpr Match kMatches[] = {
    QN_PLUGIN_MATCH(qnWaferError, 12),     QN_PLUGIN_MATCH(qnWaferException, 11),
    QN_PLUGIN_MATCH(qnTechError, 10),      QN_PLUGIN_MATCH(qnTechException, 9),
    QN_PLUGIN_MATCH(qnDMError, 8),         QN_PLUGIN_MATCH(qnDMException, 7),
    QN_PLUGIN_MATCH(qnDesignError, 6),     QN_PLUGIN_MATCH(qnDesignException, 5),
    QN_PLUGIN_MATCH(qnSocketError, 4),     QN_PLUGIN_MATCH(qnOSError, 3),
    QN_PLUGIN_MATCH(qnError, 2),           QN_PLUGIN_MATCH(qnCompatibilityError, 1),
    QN_PLUGIN_MATCH(qnException, 0),
};
#undef QN_PLUGIN_MATCH

void setErrorText(PyObject* type, const char* text) {
  if (!text) text = "";
  PyObject* message = PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(std::strlen(text)), "surrogateescape");
  if (!message) return;
  PyErr_SetObject(type, message);
  Py_DECREF(message);
}

// The platform exception's id and text in a RuntimeError that says why it
// could not be raised as its class, so that nothing of it is lost.
void unraisedError(const qnException& e, const char* why, const char* className) {
  const qnString& text = e.getMsg();
  PyObject* message = PyUnicode_DecodeUTF8(text, text.getLength(), "surrogateescape");
  if (!message) return;
  PyErr_Format(PyExc_RuntimeError, "The platform exception %u \"%U\" cannot be raised: %s%s.", e.getMsgId(), message,
               why, className);
  Py_DECREF(message);
}

// Imports "qn" and looks up its classes, unless that succeeded before. A
// missing class leaves nothing kept, so the next mapping looks again.
bool lookUpClasses(const qnException& e) {
  if (classes[0]) return true;
  PyObject* module = PyImport_ImportModule("qn");
  if (!module) {
    PyErr_Clear();
    unraisedError(e, "the module 'qn' cannot be imported", "");
    return false;
  }
  PyObject* found[kNumClasses] = {};
  for (int i = 0; i < kNumClasses; ++i) {
    found[i] = PyObject_GetAttrString(module, kClassNames[i]);
    if (!found[i]) {
      PyErr_Clear();
      for (PyObject* c : found) Py_XDECREF(c);
      Py_DECREF(module);
      unraisedError(e, "the module 'qn' has no class ", kClassNames[i]);
      return false;
    }
  }
  Py_DECREF(module);
  std::memcpy(classes, found, sizeof classes);
  return true;
}

}  // namespace

// Raises the platform exception as the "qn" class of its most derived listed
// class, with an owning pointer object of a copy as the one argument.
void qnspython_seterror(PyObject* /*receiver*/, const qnException& e) {
  if (!lookUpClasses(e)) return;
  const Match* match = kMatches;
  while (!match->test(e)) ++match;  // the last row, qnException, matches every exception
  qnException* copy = nullptr;
  try {
    copy = match->copy(e);
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    return;
  }
  PyObject* pointer = qnBindRT::wrapPointer(copy, record(match->record), true);
  if (!pointer) {
    delete copy;
    return;
  }
  PyObject* pythonClass = classes[match->pythonClass];
  PyObject* instance = PyObject_CallOneArg(pythonClass, pointer);
  Py_DECREF(pointer);
  if (!instance) return;
  PyErr_SetObject(pythonClass, instance);
  Py_DECREF(instance);
}

void mapCurrentException(PyObject* receiver) {
  try {
    throw;
  } catch (const qnException& e) {
    qnspython_seterror(receiver, e);
  } catch (const qnCommon::IException& e) {
    setErrorText(PyExc_RuntimeError, e.getMsg());
  } catch (const qnsIndexErrorException& e) {
    setErrorText(PyExc_IndexError, e.getMsg());
  } catch (const qnsException& e) {
    setErrorText(PyExc_RuntimeError, e.getMsg());
  } catch (const qnsCallbackFailure& e) {
    // Thrown on through the interpreter it would end the process; the Python
    // error of the failed callback, when there is one, says more than what().
    if (!PyErr_Occurred()) setErrorText(PyExc_RuntimeError, e.what());
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    setErrorText(PyExc_RuntimeError, e.what());
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "The platform call threw an exception of an unknown type.");
  }
}

}  // namespace qnPlugInPy
