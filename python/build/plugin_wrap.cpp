// _plugin, the extension module of package qn.plugin: the platform's plug-in
// interfaces as 29 Python types, with the module constants, the interface
// identifiers of cvar, and the downcast table that gives pointers to platform
// database objects the Python type of their most-derived class. Module
// initialisation builds all of it in one fixed order; the base module "qn"
// must have registered its types in the shared type table before.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "pluginTypes.h"
#include "structmember.h"

// The path the missing-downcast report names: this file as it was built.
#ifndef QN_PLUGIN_SOURCE_PATH
#define QN_PLUGIN_SOURCE_PATH __FILE__
#endif

namespace qnPlugInPy {

qnsTypeRecord* records[qnBindRT::kNumRecords];

namespace {

using namespace qnBindRT;

constexpr const char* kModuleName = "qn.plugin._plugin";
constexpr const char* kMetaTypeName = "PlugInMetaType";
constexpr int kInterfaceVersion = 1013;  // the interpreter API version of 3.11

// ---- The downcast table.

struct StringLess {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
// Record name of a platform database class -> its object-type number.
std::map<const char*, int, StringLess> typeinfo_map;
constexpr int kNumObjectTypes = 287;
qnsTypeRecord* typeinfo_lookup[kNumObjectTypes];

// The record of the object's most-derived registered class; null when none
// has the object's type number (a number beyond the table included).
qnsTypeRecord* qnObject_dcast(void** object) {
  auto* o = static_cast<Quillon_4::qnObject*>(*object);
  if (!o) return nullptr;
  Quillon_4::qnUInt4 number = o->getType();
  return number < kNumObjectTypes ? typeinfo_lookup[number] : nullptr;
}

void setUpDowncasts() {
#define QN_PLUGIN_OBJECT_TYPE(number, c) typeinfo_map.emplace("_p_Quillon_4__qn" #c, number);
  QN_OBJECT_TYPES(QN_PLUGIN_OBJECT_TYPE)
#undef QN_PLUGIN_OBJECT_TYPE
  std::fill(std::begin(typeinfo_lookup), std::end(typeinfo_lookup), nullptr);

  // A class with a number is found through the table; any other class of
  // qnObject's list (qnObject itself, abstract classes) gets the hook.
  qnsTypeRecord* object = findRecord(recordName(kRec_p_Quillon_4__qnObject));
  unsigned numClasses = object ? object->numCasts : 0;
  for (unsigned i = 0; i < numClasses; ++i) {
    const char* name = object->casts[i].type->name;
    qnsTypeRecord* r = findRecord(name);
    auto found = typeinfo_map.find(name);
    if (found != typeinfo_map.end()) {
      typeinfo_lookup[found->second] = r;
    } else {
      r->dcast = qnObject_dcast;
    }
  }

  if (std::getenv("BRAMBLE_DEBUG_MISSING_DOWNCAST_TYPES")) {
    std::printf("%s : No downcast for the following types:\n", QN_PLUGIN_SOURCE_PATH);
    for (int n = 0; n < kNumObjectTypes; ++n) {
      if (!typeinfo_lookup[n]) {
        std::printf("%6d: %s\n", n, static_cast<const char*>(Quillon_4::qnType(Quillon_4::qnUInt4(n)).getName()));
      }
    }
    std::putchar('\n');
    std::fflush(stdout);  // before anything the interpreter writes
  }

  // Every registered database class hashes as qnObject does.
  if (!object || !object->client || !object->client->pytype) return;
  hashfunc hash = object->client->pytype->tp_hash;
  for (unsigned i = 0; i < numClasses; ++i) {
    qnsTypeRecord* r = findRecord(object->casts[i].type->name);
    if (r && r->client && r->client->pytype) r->client->pytype->tp_hash = hash;
  }
}

// ---- The binding metatype: class attributes cannot be rebound or added.

PyTypeObject* metaType = nullptr;

bool hasSetter(PyObject* descriptor) {
  if (Py_IS_TYPE(descriptor, &PyGetSetDescr_Type)) {
    return reinterpret_cast<PyGetSetDescrObject*>(descriptor)->d_getset->set != nullptr;
  }
  if (Py_IS_TYPE(descriptor, &PyMemberDescr_Type)) {
    return !(reinterpret_cast<PyMemberDescrObject*>(descriptor)->d_member->flags & READONLY);
  }
  return Py_TYPE(descriptor)->tp_descr_set != nullptr;
}

int setClassAttribute(PyObject* type, PyObject* name, PyObject* value) {
  const char* typeName = reinterpret_cast<PyTypeObject*>(type)->tp_name;
  PyObject* found = _PyType_Lookup(reinterpret_cast<PyTypeObject*>(type), name);
  if (!found) {
    PyErr_Format(PyExc_AttributeError, "type '%.50s' has no attribute '%.400S'", typeName, name);
    return -1;
  }
  if (hasSetter(found)) {
    Py_INCREF(found);
    int result = Py_TYPE(found)->tp_descr_set(found, type, value);
    Py_DECREF(found);
    return result;
  }
  PyErr_Format(PyExc_AttributeError, "cannot modify read-only attribute '%.50s.%.400S'", typeName, name);
  return -1;
}

bool makeMetaType() {
  if (metaType) return true;
  PyObject* args = Py_BuildValue("(s(O){})", kMetaTypeName, reinterpret_cast<PyObject*>(&PyType_Type));
  PyObject* made = args ? PyObject_Call(reinterpret_cast<PyObject*>(&PyType_Type), args, nullptr) : nullptr;
  Py_XDECREF(args);
  if (!made) return false;
  auto* type = reinterpret_cast<PyTypeObject*>(made);
  PyObject* moduleName = PyUnicode_FromString("qn.plugin");
  bool named = moduleName && PyObject_SetAttrString(made, "__module__", moduleName) == 0;
  Py_XDECREF(moduleName);
  if (!named) {
    Py_DECREF(made);
    return false;
  }
  type->tp_setattro = setClassAttribute;
  if (PyType_Ready(type) < 0) {
    Py_DECREF(made);
    return false;
  }
  metaType = type;  // kept for the process, like the types it makes
  return true;
}

// ---- cvar: the interface-identifier variables.

struct Variable;
PyObject* getIdentifier(const Variable& v);
int refuseAssignment(const Variable& v, PyObject* value);

struct Variable {
  const char* name;
  const qnCommon::Guid* iid;
  PyObject* (*get)(const Variable& v);
  int (*set)(const Variable& v, PyObject* value);
};
enum VariableIndex {
#define QN_PLUGIN_IID(name) kVar_##name,
#define QN_PLUGIN_TYPE(T, base, baseName, iid)
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName)
#include "pluginTypes.inc"
#undef QN_PLUGIN_IID
  kNumVariables
};
constexpr Variable kVariables[] = {
#define QN_PLUGIN_IID(name) {"IID_" #name, &qnPlugIn::IID_##name, getIdentifier, refuseAssignment},
#include "pluginTypes.inc"
#undef QN_PLUGIN_IID
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID
};

PyObject* identifier(const qnCommon::Guid* iid) {
  // The platform's own object, never copied: every read points at it.
  return wrapPointer(const_cast<qnCommon::Guid*>(iid), record(kRec_p_qnCommon__Guid), false);
}

PyObject* getIdentifier(const Variable& v) { return identifier(v.iid); }

int refuseAssignment(const Variable& v, PyObject*) {
  PyErr_Format(PyExc_AttributeError, "Variable %s is read-only.", v.name);
  return -1;
}

struct VariablesObject {
  PyObject_HEAD
  int count;
  const Variable* added[kNumVariables];
};

const Variable* variableNamed(PyObject* self, PyObject* name) {
  const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
  if (!text) {
    PyErr_Clear();
    return nullptr;
  }
  auto* o = reinterpret_cast<VariablesObject*>(self);
  for (int i = 0; i < o->count; ++i) {
    if (std::strcmp(o->added[i]->name, text) == 0) return o->added[i];
  }
  return nullptr;
}

PyObject* getVariable(PyObject* self, PyObject* name) {
  const Variable* v = variableNamed(self, name);
  return v ? v->get(*v) : PyObject_GenericGetAttr(self, name);
}

int setVariable(PyObject* self, PyObject* name, PyObject* value) {
  const Variable* v = variableNamed(self, name);
  return v ? v->set(*v, value) : PyObject_GenericSetAttr(self, name, value);
}

// clang-format off
PyTypeObject variablesType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "qn.plugin.Variables",
    .tp_basicsize = sizeof(VariablesObject),
    .tp_getattro = getVariable,
    .tp_setattro = setVariable,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "The module's variables: the platform's interface identifiers, read-only.",
};
// clang-format on

bool addVariable(PyObject* cvar, const Variable& v) {
  auto* o = reinterpret_cast<VariablesObject*>(cvar);
  if (o->count == kNumVariables) {
    PyErr_SetString(PyExc_RuntimeError, "cvar is full");
    return false;
  }
  o->added[o->count++] = &v;
  return true;
}

// ---- The types.

template <class T>
void destroyAs(void* p) {
  delete static_cast<T*>(p);  // the deleting destructor, not release()
}

struct TypeRow {
  const char* pythonName;
  const char* doc;
  const char* dictDoc;
  RecordId record;
  RecordId base;
  const char* baseName;
  const qnCommon::Guid* id;  // null for the types without getId
  PyCFunction getId;
  const char* deleteName;      // as messages name the deallocation
  const char* wrapDeleteName;  // the context of its unraisable error
  const char* pointerName;
  void (*destroy)(void* p);
};

template <const qnCommon::Guid* G>
PyObject* getId(PyObject*, PyObject*) {
  return identifier(G);
}

#define QN_PLUGIN_IID(name)
#define QN_PLUGIN_ROW(T, baseRecord, baseName, idAddress, idFunction)                                           \
  {#T, "qnPlugIn::" #T, "qnPlugIn::" #T ".__dict__", kRec_p_qnPlugIn__##T, kRec_##baseRecord, baseName, idAddress, \
   idFunction, "delete_" #T, "_wrap_delete_" #T, "qnPlugIn::" #T " *", destroyAs<qnPlugIn::T>},
#define QN_PLUGIN_TYPE(T, base, baseName, iid) \
  QN_PLUGIN_ROW(T, base, baseName, &qnPlugIn::IID_##iid, getId<&qnPlugIn::IID_##iid>)
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName) QN_PLUGIN_ROW(T, base, baseName, nullptr, nullptr)
constexpr TypeRow kTypeRows[] = {
#include "pluginTypes.inc"
};
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID
#undef QN_PLUGIN_ROW

PyTypeObject types[kNumTypes];
qnsClientRecord clients[kNumTypes];
PyGetSetDef dictGetSets[kNumTypes][2];
// Each type's slice: its methods, getId and the end mark.
PyMethodDef methodDefs[kNumMethods + 2 * kNumTypes];
PyObject* thisDescriptor = nullptr;
PyObject* thisownDescriptor = nullptr;

// Releasing an instance: an owning one deletes the platform object, through
// the pointer it converts to (and with its ownership cleared) first.
void releaseInstance(PyObject* self, const TypeRow& row) {
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  Py_CLEAR(o->dict);
  Py_CLEAR(o->next);
  if (o->own) {
    PyObject *errorType, *errorValue, *errorTrace;
    PyErr_Fetch(&errorType, &errorValue, &errorTrace);
    void* p = nullptr;
    if (!qnBindRT::convert(self, &p, record(row.record), qnBindRT::kDisown)) {
      PyErr_Format(PyExc_TypeError, "in method '%s', argument 1 of type '%s'", row.deleteName, row.pointerName);
      PyObject* context = PyUnicode_FromString(row.wrapDeleteName);
      PyErr_WriteUnraisable(context);
      Py_XDECREF(context);
    } else if (p) {
      row.destroy(p);
    }
    PyErr_Restore(errorType, errorValue, errorTrace);
  }
  Py_TYPE(self)->tp_free(self);
}

template <int K>
void deallocate(PyObject* self) {
  releaseInstance(self, kTypeRows[K]);
}

constexpr destructor kDeallocators[] = {
#define QN_PLUGIN_TYPE(T, base, baseName, iid) deallocate<kType_##T>,
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName) deallocate<kType_##T>,
#include "pluginTypes.inc"
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID
};

int refuseInstances(PyObject* self, PyObject*, PyObject*) {
  PyErr_Format(PyExc_TypeError, "Cannot create new instances of type '%.300s'", Py_TYPE(self)->tp_name);
  return -1;
}

// TypeValue(value, typeName): a new platform TypeValue that the instance owns.
int newTypeValue(PyObject* self, PyObject* args, PyObject*) {
  constexpr const char* kName = "new_TypeValue";
  if (PyTuple_GET_SIZE(args) != 2) {
    PyErr_Format(PyExc_TypeError, "%s expected %s%d arguments, got %d", kName, "", 2,
                 static_cast<int>(PyTuple_GET_SIZE(args)));
    return -1;
  }
  void* value = nullptr;
  const char* typeName = nullptr;
  if (!Arg<void*>::convert(PyTuple_GET_ITEM(args, 0), value, kName, 1) ||
      !Arg<const char*>::convert(PyTuple_GET_ITEM(args, 1), typeName, kName, 2)) {
    return -1;
  }
  // The type name must be text: None builds nothing.
  if (!typeName) {
    argumentError(PyExc_TypeError, kName, 2, "char const *");
    return -1;
  }
  qnPlugIn::TypeValue* made = nullptr;
  try {
    made = new qnPlugIn::TypeValue(value, typeName);
  } catch (...) {
    mapCurrentException(self);
    return -1;
  }
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  // Initialised again: the object it owned goes, as its release would do.
  if (o->own && o->ptr && o->ty == record(kRec_p_qnPlugIn__TypeValue)) {
    delete static_cast<qnPlugIn::TypeValue*>(o->ptr);
  }
  o->ptr = made;
  o->ty = record(kRec_p_qnPlugIn__TypeValue);
  o->own = 1;
  return 0;
}

PyObject* getDict(PyObject* self, void*) {
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  if (!o->dict && !(o->dict = PyDict_New())) return nullptr;
  return Py_NewRef(o->dict);
}

bool appendName(PyObject* all, const char* name) {
  PyObject* text = PyUnicode_FromString(name);
  bool ok = text && PyList_Append(all, text) == 0;
  Py_XDECREF(text);
  return ok;
}

bool storeAndList(PyObject* namespaceDict, PyObject* all, const char* name, PyObject* value) {
  bool ok = value && PyDict_SetItemString(namespaceDict, name, value) == 0 && appendName(all, name);
  Py_XDECREF(value);
  return ok;
}

// Class constants, by type.
struct ClassConstant {
  TypeIndex type;
  const char* name;
  long value;
};
constexpr ClassConstant kClassConstants[] = {
#define QN_PLUGIN_STRING(name)
#define QN_PLUGIN_INT(name)
#define QN_PLUGIN_CLASS_INT(T, name) {kType_##T, #name, qnPlugIn::T::name},
#include "pluginConstants.inc"
#undef QN_PLUGIN_STRING
#undef QN_PLUGIN_INT
#undef QN_PLUGIN_CLASS_INT
};

void fillMethodTable(int k, PyMethodDef*& next) {
  types[k].tp_methods = next;
  for (int i = 0; i < kNumMethodEntries; ++i) {
    const MethodEntry& e = kMethodEntries[i];
    if (e.type != k) continue;
    *next++ = {e.method->name, e.function, e.method->flags, e.method->doc};
  }
  const TypeRow& row = kTypeRows[k];
  if (row.getId) *next++ = {"getId", row.getId, METH_NOARGS | METH_STATIC, "getId() -> Guid"};
  *next++ = {nullptr, nullptr, 0, nullptr};
}

// Steps 1 to 7 of a type's registration; a type readied by an earlier,
// failed initialisation stays as it was made.
bool makeType(TypeIndex k) {
  const TypeRow& row = kTypeRows[k];
  PyTypeObject* type = &types[k];
  if (type->tp_flags & Py_TPFLAGS_READY) return true;
  PyObject* dict = PyDict_New();
  if (!dict) return false;
  Py_XSETREF(type->tp_dict, dict);
  for (const ClassConstant& c : kClassConstants) {
    if (c.type != k) continue;
    PyObject* value = PyLong_FromLong(c.value);
    bool stored = value && PyDict_SetItemString(dict, c.name, value) == 0;
    Py_XDECREF(value);
    if (!stored) return false;
  }
  type->tp_alloc = PyType_GenericAlloc;
  type->tp_new = PyType_GenericNew;
  Py_SET_TYPE(type, metaType);
  Py_INCREF(metaType);

  PyTypeObject* base = pointerType();  // TypeValue's: it has no interface base
  if (row.base != kRec_p_qnsPointerObject) {
    qnsTypeRecord* r = findRecord(recordName(row.base));
    if (!r || !r->client || !r->client->pytype) {
      PyErr_Format(PyExc_TypeError, "Could not create type '%s' as base '%s' has not been initialized.\n",
                   row.pythonName, row.baseName);
      return false;
    }
    base = r->client->pytype;
  }
  type->tp_base = base;
  Py_XSETREF(type->tp_bases, PyTuple_Pack(1, reinterpret_cast<PyObject*>(base)));
  if (!type->tp_bases || PyDict_SetItemString(dict, "this", thisDescriptor) < 0 ||
      PyDict_SetItemString(dict, "thisown", thisownDescriptor) < 0) {
    return false;
  }
  if (PyType_Ready(type) < 0) {
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "Could not create type '%s'.", row.pythonName);
    return false;
  }
  clients[k].pytype = type;  // from now on the record's pointers become instances of it
  return true;
}

// The parts of the 29 types that need no other module, made once: a type
// readied by an earlier, failed initialisation keeps its method table.
void prepareTypes() {
  static bool prepared = false;
  static char names[kNumTypes][64];
  if (prepared) return;
  prepared = true;
  PyMethodDef* nextMethod = methodDefs;
  for (int k = 0; k < kNumTypes; ++k) {
    PyTypeObject* type = &types[k];
    const TypeRow& row = kTypeRows[k];
    std::snprintf(names[k], sizeof names[k], "qn.plugin.%s", row.pythonName);
    Py_SET_REFCNT(type, 1);
    type->tp_name = names[k];
    type->tp_doc = row.doc;
    type->tp_basicsize = sizeof(qnsPointerObject);
    type->tp_dictoffset = offsetof(qnsPointerObject, dict);
    type->tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    type->tp_dealloc = kDeallocators[k];
    type->tp_richcompare = qnBindRT::richCompare;
    type->tp_hash = PyObject_HashNotImplemented;
    type->tp_init = k == kType_TypeValue ? newTypeValue : refuseInstances;
    dictGetSets[k][0] = {"__dict__", getDict, nullptr, row.dictDoc, nullptr};
    type->tp_getset = dictGetSets[k];
    fillMethodTable(k, nextMethod);
  }
}

// ---- The module.

PyMethodDef moduleFunctions[] = {
    {kInstanceMethodName, instanceMethod, METH_O, nullptr},
#define QN_PLUGIN_IID(name)
#define QN_PLUGIN_TYPE(T, base, baseName, iid) \
  {#T "_getId", getId<&qnPlugIn::IID_##iid>, METH_NOARGS, #T "_getId() -> Guid"},
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName)
#include "pluginTypes.inc"
#undef QN_PLUGIN_IID
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef moduleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "_plugin",
    .m_doc = nullptr,
    .m_size = -1,
    .m_methods = moduleFunctions,
};

struct Constant {
  const char* name;
  const char* text;  // null for an integer
  long value;
};
constexpr Constant kConstants[] = {
#define QN_PLUGIN_STRING(name) {#name, qnPlugIn::name, 0},
#define QN_PLUGIN_INT(name) {#name, nullptr, qnPlugIn::name},
#define QN_PLUGIN_CLASS_INT(T, name)
#include "pluginConstants.inc"
#undef QN_PLUGIN_STRING
#undef QN_PLUGIN_INT
#undef QN_PLUGIN_CLASS_INT
};

void registerRecords() {
  for (int id = 0; id < kNumRecords; ++id) records[id] = registerRecord(RecordId(id));
  for (int k = 0; k < kNumTypes; ++k) {
    registerRecord(kTypeRows[k].record, &clients[k]);  // its Python type once the type is ready
  }
#define QN_PLUGIN_CAST(to, from) addCast(records[kRec_##to], records[kRec_##from]);
#include "pluginCasts.inc"
#undef QN_PLUGIN_CAST
}

// Module initialisation, step by step; the first failing step ends it.
PyObject* initModule() {
  if (!makeMetaType()) return nullptr;
  PyObject* module = PyModule_Create2(&moduleDef, kInterfaceVersion);
  if (!module) return nullptr;
  PyObject* ns = PyModule_GetDict(module);
  PyObject* all = nullptr;
  PyObject* cvar = nullptr;
  auto fail = [&]() -> PyObject* {
    Py_XDECREF(cvar);
    Py_XDECREF(all);
    Py_DECREF(module);
    return nullptr;
  };

  if (!join(kModuleName)) return fail();
  registerRecords();
  if (!attachPointerType(kModuleName)) return fail();
  if (!thisDescriptor && !makeThisDescriptors(&thisDescriptor, &thisownDescriptor)) return fail();

  all = PyList_New(0);
  if (!all || PyDict_SetItemString(ns, "__all__", all) < 0) return fail();
  for (const PyMethodDef* f = moduleFunctions; f->ml_name; ++f) {
    if (!appendName(all, f->ml_name)) return fail();
  }

  setUpDowncasts();

  for (const Constant& c : kConstants) {
    PyObject* value = c.text ? PyUnicode_DecodeUTF8(c.text, Py_ssize_t(std::strlen(c.text)), "surrogateescape")
                             : PyLong_FromLong(c.value);
    if (!storeAndList(ns, all, c.name, value)) return fail();
  }

  if (!(variablesType.tp_flags & Py_TPFLAGS_READY) && PyType_Ready(&variablesType) < 0) return fail();
  cvar = PyObject_New(PyObject, &variablesType);
  if (!cvar) return fail();
  reinterpret_cast<VariablesObject*>(cvar)->count = 0;
  if (!storeAndList(ns, all, "cvar", Py_NewRef(cvar))) return fail();

  prepareTypes();
  auto addType = [&](TypeIndex k) {
    return makeType(k) &&
           PyModule_AddObjectRef(module, kTypeRows[k].pythonName, reinterpret_cast<PyObject*>(&types[k])) == 0 &&
           appendName(all, kTypeRows[k].pythonName);
  };
  auto addIdentifier = [&](VariableIndex v) {
    const Variable& variable = kVariables[v];
    return addVariable(cvar, variable) &&
           storeAndList(ns, all, variable.name, PyObject_GetAttrString(cvar, variable.name));
  };
#define QN_PLUGIN_IID(name) \
  if (!addIdentifier(kVar_##name)) return fail();
#define QN_PLUGIN_TYPE(T, base, baseName, iid) \
  if (!addType(kType_##T)) return fail();
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName) \
  if (!addType(kType_##T)) return fail();
#include "pluginTypes.inc"
#undef QN_PLUGIN_IID
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID

  Py_DECREF(cvar);
  Py_DECREF(all);
  return module;
}

}  // namespace

}  // namespace qnPlugInPy

PyMODINIT_FUNC PyInit__plugin() {
  try {
    return qnPlugInPy::initModule();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}
