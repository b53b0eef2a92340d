// A second binding module for the runtime's tests. It joins the shared table,
// registers a few records (one under another readable name, and a conversion
// given twice), describes any record, views a pointer under another record and
// installs downcast hooks. Built three times: as it is, with
// another layout version, and with wider pointer objects, the two stand-ins
// for a module built from another runtime.
#include <cstring>

#include "qnBindRT.h"

#ifndef QN_BINDTEST_MODULE
#define QN_BINDTEST_MODULE qnbindtest
#endif
#define QN_BINDTEST_TEXT2(x) #x
#define QN_BINDTEST_TEXT(x) QN_BINDTEST_TEXT2(x)
#define QN_BINDTEST_INIT2(x) PyInit_##x
#define QN_BINDTEST_INIT(x) QN_BINDTEST_INIT2(x)

namespace {

using namespace qnBindRT;

constexpr const char* kModuleName = QN_BINDTEST_TEXT(QN_BINDTEST_MODULE);

PyObject* nameOrNone(const char* s) {
  if (!s) Py_RETURN_NONE;
  return PyUnicode_FromString(s);
}

// describe(name) -> None, or (readable name or None, [names in its conversion
// list], Python type name of its client or None, whether it has a downcast hook).
PyObject* describe(PyObject*, PyObject* name) {
  const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
  if (!text) return PyErr_Format(PyExc_TypeError, "describe() takes a record name");
  qnsTypeRecord* r = findRecord(text);
  if (!r) Py_RETURN_NONE;
  PyObject* casts = PyList_New(0);
  for (unsigned i = 0; casts && i < r->numCasts; ++i) {
    PyObject* n = PyUnicode_FromString(r->casts[i].type->name);
    if (!n || PyList_Append(casts, n) < 0) Py_CLEAR(casts);
    Py_XDECREF(n);
  }
  if (!casts) return nullptr;
  const char* type = r->client && r->client->pytype ? r->client->pytype->tp_name : nullptr;
  return Py_BuildValue("(NNNN)", nameOrNone(r->str), casts, nameOrNone(type), PyBool_FromLong(r->dcast != nullptr));
}

PyObject* pointerTypeName(PyObject*, PyObject*) { return PyUnicode_FromString(pointerType()->tp_name); }

// recast(pointerObject, mangledName, own=False) -> a new pointer object of the
// same pointer under another registered record: what a platform call does when
// it stores through a location passed as a base type.
PyObject* recast(PyObject*, PyObject* args) {
  PyObject* object;
  const char* name;
  int own = 0;
  if (!PyArg_ParseTuple(args, "Os|p:recast", &object, &name, &own)) return nullptr;
  qnsPointerObject* o = pointerObjectOf(object);
  qnsTypeRecord* r = findRecord(name);
  if (!o || !r) return PyErr_Format(PyExc_TypeError, "recast() needs a pointer object and a registered record");
  return wrapPointer(o->ptr, r, own != 0);
}

// Two downcast hooks, each turning any non-null pointer into the record set for
// it (or null): setDowncast(hook, fromName, toName or None) installs one on a
// record, setDowncast(hook, fromName) removes it.
qnsTypeRecord* downcastTargets[2];
qnsTypeRecord* downcast0(void** object) { return *object ? downcastTargets[0] : nullptr; }
qnsTypeRecord* downcast1(void** object) { return *object ? downcastTargets[1] : nullptr; }
constexpr qnsDowncastHook kDowncasts[] = {downcast0, downcast1};

PyObject* setDowncast(PyObject*, PyObject* args) {
  int hook;
  const char* from;
  const char* to = nullptr;
  int remove = PyTuple_GET_SIZE(args) == 2;
  if (!PyArg_ParseTuple(args, "is|z:setDowncast", &hook, &from, &to)) return nullptr;
  qnsTypeRecord* r = findRecord(from);
  qnsTypeRecord* target = to ? findRecord(to) : nullptr;
  if (hook < 0 || hook > 1 || !r || (to && !target)) return PyErr_Format(PyExc_ValueError, "no such hook or record");
  downcastTargets[hook] = target;
  r->dcast = remove ? nullptr : kDowncasts[hook];
  Py_RETURN_NONE;
}

PyMethodDef functions[] = {
    {"describe", describe, METH_O, "describe(mangledName) -> (readable, casts, client type, has downcast) or None"},
    {"pointerTypeName", pointerTypeName, METH_NOARGS, "The tp_name of the registered generic type."},
    {"recast", recast, METH_VARARGS, "recast(pointerObject, mangledName, own=False) -> the pointer under that record"},
    {"setDowncast", setDowncast, METH_VARARGS, "setDowncast(hook, fromName[, toName]): installs or removes a hook"},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef moduleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = kModuleName,
    .m_doc = nullptr,
    .m_size = -1,
    .m_methods = functions,
};

}  // namespace

PyMODINIT_FUNC QN_BINDTEST_INIT(QN_BINDTEST_MODULE)() {
  if (!join(kModuleName) || !attachPointerType(kModuleName)) return nullptr;
  qnsTypeRecord* base = registerRecord("_p_qnCommon__IBase", "qnbindtest's IBase *");
  qnsTypeRecord* cell = registerRecord(kRec_p_qnPlugIn__ICell);
  addCast(base, cell);
  addCast(base, cell);
  addCast(base, registerRecord(kRec_p_qnPlugIn__IView));
  registerRecord("_p_qnbindtest__Thing", "qnbindtest::Thing *");
  return PyModule_Create(&moduleDef);
}
