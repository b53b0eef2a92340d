// The module "plugintest", built with the tests only: calls the two text
// functions that _plugin exports for sibling modules through their symbols,
// and times platform calls made directly in C++, beside which the benchmark
// puts the same calls through the binding.
#include <dlfcn.h>

#include <chrono>
#include <string>

#include "qnBase.h"
#include "qnBindRT.h"
#include "qnPlugIn.h"

namespace {

using namespace qnBindRT;

typedef bool (*StringP)(PyObject*);
typedef Quillon_4::qnString (*ToQnString)(PyObject*);
StringP stringp = nullptr;
ToQnString toQnString = nullptr;

// bind(path): finds the two functions in the loaded module at path.
PyObject* bind(PyObject*, PyObject* path) {
  const char* file = PyUnicode_Check(path) ? PyUnicode_AsUTF8(path) : nullptr;
  if (!file) return PyErr_Format(PyExc_TypeError, "bind() takes the module's path");
  void* module = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return PyErr_Format(PyExc_OSError, "%s is not loaded", file);
  stringp = reinterpret_cast<StringP>(dlsym(module, "lang_stringp"));
  toQnString = reinterpret_cast<ToQnString>(dlsym(module, "lang_str_to_qnString"));
  dlclose(module);  // the interpreter keeps it loaded
  if (!stringp || !toQnString) return PyErr_Format(PyExc_OSError, "%s does not export both functions", file);
  Py_RETURN_NONE;
}

PyObject* callStringp(PyObject*, PyObject* object) {
  if (!stringp) return PyErr_Format(PyExc_RuntimeError, "bind() first");
  return PyBool_FromLong(stringp(object));
}

// toQnString(object) -> the platform string's bytes, or (message id, text,
// name of the pending Python error or None) for a platform exception.
PyObject* callToQnString(PyObject*, PyObject* object) {
  if (!toQnString) return PyErr_Format(PyExc_RuntimeError, "bind() first");
  try {
    Quillon_4::qnString s = toQnString(object);
    return PyBytes_FromStringAndSize(s, s.getLength());
  } catch (const Quillon_4::qnException& e) {
    PyObject* pending = PyErr_Occurred();
    PyObject* name =
        pending ? PyUnicode_FromString(reinterpret_cast<PyTypeObject*>(pending)->tp_name) : Py_NewRef(Py_None);
    PyErr_Clear();
    return Py_BuildValue("(IsN)", e.getMsgId(), static_cast<const char*>(e.getMsg()), name);
  }
}

template <class I>
I* interfaceOf(PyObject* object, RecordId id) {
  void* p = nullptr;
  if (!object || !convert(object, &p, registerRecord(id)) || !p) {
    PyErr_Format(PyExc_TypeError, "%.200R is not a %s", object ? object : Py_None, recordName(id));
    return nullptr;
  }
  return static_cast<I*>(p);
}

template <class F>
PyObject* nanoseconds(long rounds, F&& call) {
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < rounds; ++i) call();
  std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return PyFloat_FromDouble(spent.count() / static_cast<double>(rounds));
}

// directCallNs(call, rounds, receiver, argument=None) -> ns per direct virtual
// call: "getType" (an IBaseValue), "getAccess" (an IAccessControl, (0, 10)),
// "setVariable" (an IScriptEngine, ("v", argument)), "getMetric" (an
// IDMSystemCaps, the double form), "isLib" (an IDMObject, a cell view given),
// "fileFind" (an ILib, ("a", argument)), "getStatus" (an IVersionControl,
// (argument, 5)), "getStatusIter" (an IVersionControl, a location of its own
// and the container argument, depth 4, every status bit).
PyObject* directCallNs(PyObject*, PyObject* args) {
  const char* call;
  long rounds;
  PyObject* receiver;
  PyObject* argument = nullptr;
  if (!PyArg_ParseTuple(args, "slO|O:directCallNs", &call, &rounds, &receiver, &argument)) return nullptr;
  if (rounds <= 0) return PyErr_Format(PyExc_ValueError, "rounds must be positive");
  std::string which = call;
  if (which == "getType") {
    auto* value = interfaceOf<qnPlugIn::IBaseValue>(receiver, kRec_p_qnPlugIn__IBaseValue);
    return value ? nanoseconds(rounds, [&] { value->getType(); }) : nullptr;
  }
  if (which == "getAccess") {
    auto* control = interfaceOf<qnPlugIn::IAccessControl>(receiver, kRec_p_qnPlugIn__IAccessControl);
    return control ? nanoseconds(rounds, [&] { control->getAccess(qnPlugIn::qncReadLibAccess, 10); }) : nullptr;
  }
  if (which == "setVariable") {
    auto* engine = interfaceOf<qnPlugIn::IScriptEngine>(receiver, kRec_p_qnPlugIn__IScriptEngine);
    auto* value = engine ? interfaceOf<qnPlugIn::IBaseValue>(argument, kRec_p_qnPlugIn__IBaseValue) : nullptr;
    return value ? nanoseconds(rounds, [&] { engine->setVariable("v", value); }) : nullptr;
  }
  if (which == "getMetric") {
    auto* caps = interfaceOf<qnPlugIn::IDMSystemCaps>(receiver, kRec_p_qnPlugIn__IDMSystemCaps);
    double metric = 0;
    return caps ? nanoseconds(rounds, [&] { caps->getMetric("MaxNameLength", metric); }) : nullptr;
  }
  if (which == "isLib") {
    auto* object = interfaceOf<qnPlugIn::IDMObject>(receiver, kRec_p_qnPlugIn__IDMObject);
    return object ? nanoseconds(rounds, [&] { object->isLib(); }) : nullptr;
  }
  if (which == "fileFind") {
    auto* lib = interfaceOf<qnPlugIn::ILib>(receiver, kRec_p_qnPlugIn__ILib);
    auto* parent = lib ? interfaceOf<qnPlugIn::IDMObject>(argument, kRec_p_qnPlugIn__IDMObject) : nullptr;
    return parent ? nanoseconds(rounds, [&] { lib->fileFind("a", parent); }) : nullptr;
  }
  if (which == "getStatus" || which == "getStatusIter") {
    auto* control = interfaceOf<qnPlugIn::IVersionControl>(receiver, kRec_p_qnPlugIn__IVersionControl);
    if (!control) return nullptr;
    if (which == "getStatus") {
      auto* object = interfaceOf<qnPlugIn::IDMObject>(argument, kRec_p_qnPlugIn__IDMObject);
      return object ? nanoseconds(rounds, [&] { control->getStatus(object, 5); }) : nullptr;
    }
    auto* container = interfaceOf<qnPlugIn::IDMContainer>(argument, kRec_p_qnPlugIn__IDMContainer);
    qnPlugIn::IDMObjectStatusIter* statuses = nullptr;
    return container ? nanoseconds(rounds, [&] { control->getStatus(statuses, container); }) : nullptr;
  }
  return PyErr_Format(PyExc_ValueError, "no direct call '%s'", call);
}

PyMethodDef functions[] = {
    {"bind", bind, METH_O, "bind(path): finds lang_stringp and lang_str_to_qnString in the loaded module."},
    {"stringp", callStringp, METH_O, "stringp(object) -> lang_stringp(object)"},
    {"toQnString", callToQnString, METH_O,
     "toQnString(object) -> the bytes of lang_str_to_qnString(object), or (id, text, pending error) when it throws."},
    {"directCallNs", directCallNs, METH_VARARGS, "directCallNs(call, rounds, receiver, argument=None) -> ns per call."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef moduleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "plugintest",
    .m_doc = "Tests' access to what _plugin exports, and direct platform calls for the benchmark.",
    .m_size = -1,
    .m_methods = functions,
};

}  // namespace

PyMODINIT_FUNC PyInit_plugintest() {
  if (!join("plugintest") || !attachPointerType("plugintest")) return nullptr;
  return PyModule_Create(&moduleDef);
}
