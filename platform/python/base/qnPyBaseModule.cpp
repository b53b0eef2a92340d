// The base binding module "qn" (qn._qnbase): the Python types of
// qnCommon::IBase and of Quillon_4::qnObject with one subtype per database
// class, the platform exception classes, and the records other binding modules
// rely on (exception copies, holders, out-parameter locations), all in the
// shared type table.
#include <cstdio>
#include <new>

#include "qnBase.h"
#include "qnPlugIn.h"
#include "qnPyBase.h"

namespace qnPy {

namespace {

using namespace qnBindRT;

// Python finds the init function from the part after the last dot: "_qnbase" leads to
// PyInit__qnbase, so the two names change together.
constexpr const char* kModuleName = "qn._qnbase";

// Indexed by RecordId and filled through setRecord. A slot is null until then, so a caller of
// record() depends on initModule having reached that id. The array borrows the records and frees
// nothing.
qnsTypeRecord* records[kNumRecords];

// ---- Interfaces and database objects.

// Database objects hash by address, as they compare.
Py_hash_t qnObjectHash(PyObject* self) { return _Py_HashPointer(reinterpret_cast<qnsPointerObject*>(self)->ptr); }

// clang-format off
PyTypeObject ibaseType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "qn.IBase",
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
    .tp_doc = "qnCommon::IBase",
};

// tp_hash has to stand beside tp_richcompare: Python makes a type that defines comparison without
// a hash unhashable. The types made in addDatabaseClasses set neither slot and inherit both, so
// pointer objects of different subtypes that hold the same address hash alike. tp_base is left out
// because readyType sets it at run time.
PyTypeObject qnObjectType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "qn.qnObject",
    .tp_hash = qnObjectHash,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
    .tp_doc = "Quillon_4::qnObject",
    .tp_richcompare = richCompare,
};
// clang-format on

qnsClientRecord ibaseClient = {&ibaseType, nullptr, nullptr, nullptr, nullptr};
qnsClientRecord qnObjectClient = {&qnObjectType, nullptr, nullptr, nullptr, nullptr};

// The database classes: every class of the platform's type table, then the
// abstract qnObject classes that pointers are declared with, so that a later
// module's downcast hook reaches all of them.
struct DatabaseClass {
  const char* record;
  const char* readable;
  // The leading "qn." is what Python shows as the module. addDatabaseClasses skips those three
  // characters to get the attribute name, so "qn.qnFig" is added to the module as "qnFig"; a
  // prefix of another length would break the + 3.
  const char* pythonName;
  const char* doc;
};
// clang-format off
#define QN_PY_DATABASE_CLASS(c) {"_p_Quillon_4__qn" #c, "Quillon_4::qn" #c " *", "qn.qn" #c, "Quillon_4::qn" #c},
#define QN_PY_NUMBERED_CLASS(number, c) QN_PY_DATABASE_CLASS(c)
// For Fig the macro gives the record "_p_Quillon_4__qnFig", the readable name "Quillon_4::qnFig
// *", the Python name "qn.qnFig" and the doc text "Quillon_4::qnFig". A class belongs in one of
// the two groups, not both, or its type would be made and registered twice.
constexpr DatabaseClass kDatabaseClasses[] = {
    QN_OBJECT_TYPES(QN_PY_NUMBERED_CLASS)
    QN_PY_DATABASE_CLASS(DesignObject)
    QN_PY_DATABASE_CLASS(Fig)
    QN_PY_DATABASE_CLASS(ModTerm)
    QN_PY_DATABASE_CLASS(OccTerm)
    QN_PY_DATABASE_CLASS(Term)
    QN_PY_DATABASE_CLASS(Value)
    QN_PY_DATABASE_CLASS(ViaDef)
};
#undef QN_PY_NUMBERED_CLASS
#undef QN_PY_DATABASE_CLASS
// clang-format on
constexpr std::size_t kNumDatabaseClasses = sizeof(kDatabaseClasses) / sizeof(kDatabaseClasses[0]);
qnsClientRecord databaseClients[kNumDatabaseClasses];

bool addDatabaseClasses(PyObject* module) {
  qnsTypeRecord* objectRecord = record(kRec_p_Quillon_4__qnObject);
  for (std::size_t i = 0; i < kNumDatabaseClasses; ++i) {
    const DatabaseClass& c = kDatabaseClasses[i];
    PyType_Slot slots[] = {{Py_tp_doc, const_cast<char*>(c.doc)}, {0, nullptr}};
    PyType_Spec spec = {c.pythonName, 0, 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE, slots};
    PyObject* type = PyType_FromSpecWithBases(&spec, reinterpret_cast<PyObject*>(&qnObjectType));
    if (!type) return false;
    // The module keeps the type alive for the process; the client borrows it.
    if (PyModule_AddObject(module, c.pythonName + 3, type) < 0) {
      // PyModule_AddObject takes over the reference on success but not on failure, so just this
      // path has to drop it.
      Py_DECREF(type);
      return false;
    }
    databaseClients[i] = {reinterpret_cast<PyTypeObject*>(type), nullptr, nullptr, nullptr, nullptr};
    // The cast lets a pointer object of this class pass where a "Quillon_4::qnObject *" is asked
    // for.
    addCast(objectRecord, registerRecord(c.record, c.readable, &databaseClients[i]));
  }
  return true;
}

// ---- Exception copies: the owning objects that the platform exception
// classes are raised with.

template <class E>
void destroyException(void* p) {
  delete static_cast<E*>(p);
}

// Accepts a copy of any class in kExceptionClasses, through the casts that addExceptions registers
// to the qnException record. A failed conversion and a null pointer both end in TypeError, and *e
// is written on success alone. The exception still belongs to self, so the pointer is good while
// self holds it.
bool exceptionOf(PyObject* self, const Quillon_4::qnException** e) {
  void* p = nullptr;
  if (!convert(self, &p, record(kRec_p_Quillon_4__qnException)) || !p) {
    PyErr_SetString(PyExc_TypeError, "the object holds no platform exception");
    return false;
  }
  *e = static_cast<const Quillon_4::qnException*>(p);
  return true;
}

PyObject* getMsgId(PyObject* self, PyObject*) {
  const Quillon_4::qnException* e;
  return exceptionOf(self, &e) ? PyLong_FromUnsignedLong(e->getMsgId()) : nullptr;
}

PyObject* getMsg(PyObject* self, PyObject*) {
  const Quillon_4::qnException* e;
  if (!exceptionOf(self, &e)) return nullptr;
  const Quillon_4::qnString& text = e->getMsg();
  // The length is passed, so a zero byte inside the text does not cut it short. Bytes that are not
  // UTF-8 become lone surrogates instead of an error: a stray 0xE9 reads as U+DCE9.
  return PyUnicode_DecodeUTF8(text, text.getLength(), "surrogateescape");
}

PyMethodDef exceptionCopyMethods[] = {
    {"getMsgId", getMsgId, METH_NOARGS, "getMsgId() -> int: the exception's message id."},
    {"getMsg", getMsg, METH_NOARGS, "getMsg() -> str: the exception's message text."},
    {nullptr, nullptr, 0, nullptr},
};

// clang-format off
PyTypeObject exceptionCopyType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "qn.qnExceptionCopy",
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
    .tp_doc = "The owning copy of a platform exception; releasing it deletes the copy.",
    .tp_methods = exceptionCopyMethods,
};
// clang-format on

// The platform classes in the order a raised exception is looked up, each
// with its Python class's base (an index into this table, or -1 for Exception).
struct ExceptionClass {
  RecordId record;
  const char* pythonName;
  // The base must stand in an earlier row, because addExceptions reads classes[base] while it
  // fills that array from the top. Row 6, qnDesignError, has base 5, qnDesignException; a row
  // inserted above them shifts both, so the indices that follow need updating.
  int base;
  void (*destroy)(void*);
};
constexpr ExceptionClass kExceptionClasses[] = {
    {kRec_p_Quillon_4__qnException, "qn.qnException", -1, destroyException<Quillon_4::qnException>},
    {kRec_p_Quillon_4__qnCompatibilityError, "qn.qnCompatibilityError", 0,
     destroyException<Quillon_4::qnCompatibilityError>},
    {kRec_p_Quillon_4__qnError, "qn.qnError", 0, destroyException<Quillon_4::qnError>},
    {kRec_p_Quillon_4__qnOSError, "qn.qnOSError", 0, destroyException<Quillon_4::qnOSError>},
    {kRec_p_Quillon_4__qnSocketError, "qn.qnSocketError", 0, destroyException<Quillon_4::qnSocketError>},
    {kRec_p_Quillon_4__qnDesignException, "qn.qnDesignException", 0, destroyException<Quillon_4::qnDesignException>},
    {kRec_p_Quillon_4__qnDesignError, "qn.qnDesignError", 5, destroyException<Quillon_4::qnDesignError>},
    {kRec_p_Quillon_4__qnDMException, "qn.qnDMException", 0, destroyException<Quillon_4::qnDMException>},
    {kRec_p_Quillon_4__qnDMError, "qn.qnDMError", 7, destroyException<Quillon_4::qnDMError>},
    {kRec_p_Quillon_4__qnTechException, "qn.qnTechException", 0, destroyException<Quillon_4::qnTechException>},
    {kRec_p_Quillon_4__qnTechError, "qn.qnTechError", 9, destroyException<Quillon_4::qnTechError>},
    {kRec_p_Quillon_4__qnWaferException, "qn.qnWaferException", 0, destroyException<Quillon_4::qnWaferException>},
    {kRec_p_Quillon_4__qnWaferError, "qn.qnWaferError", 11, destroyException<Quillon_4::qnWaferError>},
};
constexpr std::size_t kNumExceptionClasses = sizeof(kExceptionClasses) / sizeof(kExceptionClasses[0]);
qnsClientRecord exceptionClients[kNumExceptionClasses];

// The classes are raised with one argument, the exception's owning copy.
int exceptionInit(PyObject* self, PyObject* args, PyObject* kwds) {
  if (kwds && PyDict_GET_SIZE(kwds) != 0) {
    PyErr_Format(PyExc_TypeError, "%s() takes no keyword arguments", Py_TYPE(self)->tp_name);
    return -1;
  }
  if (PyTuple_GET_SIZE(args) != 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes exactly one argument (%zd given)", Py_TYPE(self)->tp_name,
                 PyTuple_GET_SIZE(args));
    return -1;
  }
  // The argument ends up in the exception's args, so a handler reaches the owning copy as
  // e.args[0], and the copy stays alive while the exception refers to it.
  return reinterpret_cast<PyTypeObject*>(PyExc_Exception)->tp_init(self, args, kwds);
}

bool addExceptions(PyObject* module) {
  qnsTypeRecord* baseRecord = nullptr;  // qnException's, the first row: it accepts every copy
  // Holds one reference to each class made so far, apart from the module's own, because
  // PyModule_AddObjectRef does not take the caller's. It starts as nulls so that the failure path
  // can run Py_XDECREF over rows not reached yet.
  PyObject* classes[kNumExceptionClasses] = {};
  for (std::size_t i = 0; i < kNumExceptionClasses; ++i) {
    const ExceptionClass& c = kExceptionClasses[i];
    // The rows share one Python type for the copy; what differs is the destructor, which deletes
    // the object through a pointer to the row's own class.
    exceptionClients[i] = {&exceptionCopyType, nullptr, nullptr, nullptr, c.destroy};
    qnsTypeRecord* r = registerRecord(c.record, &exceptionClients[i]);
    setRecord(c.record, r);
    if (!baseRecord) baseRecord = r;
    addCast(baseRecord, r);

    char doc[160];
    std::snprintf(doc, sizeof doc, "The platform's Quillon_4::%s; its one argument is the exception's owning copy.",
                  c.pythonName + 3);
    PyType_Slot slots[] = {{Py_tp_init, reinterpret_cast<void*>(exceptionInit)}, {Py_tp_doc, doc}, {0, nullptr}};
    PyType_Spec spec = {c.pythonName, 0, 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE, slots};
    PyObject* base = c.base < 0 ? PyExc_Exception : classes[c.base];
    classes[i] = PyType_FromSpecWithBases(&spec, base);
    if (!classes[i] || PyModule_AddObjectRef(module, c.pythonName + 3, classes[i]) < 0) {
      for (PyObject* made : classes) Py_XDECREF(made);
      return false;
    }
  }
  for (PyObject* made : classes) Py_DECREF(made);
  return true;
}

// ---- The holders that wrappers return platform references in.

template <class I>
void destroyHolder(void* p) {
  delete static_cast<qnCommon::SRef<I>*>(p);
}
// Entry i serves kHolderRecords[i], so both lists keep the same order; a swap would delete a
// holder as an SRef of another interface. The first field is null because no Python type is given
// for holders here.
qnsClientRecord holderClients[] = {
    {nullptr, nullptr, nullptr, nullptr, destroyHolder<qnCommon::IString>},
    {nullptr, nullptr, nullptr, nullptr, destroyHolder<qnPlugIn::IBaseValue>},
    {nullptr, nullptr, nullptr, nullptr, destroyHolder<qnPlugIn::IDMLib>},
    {nullptr, nullptr, nullptr, nullptr, destroyHolder<qnPlugIn::IValueTypeInfo>},
};
constexpr RecordId kHolderRecords[] = {
    kRec_p_qnCommon__SRefT_qnCommon__IString_t, kRec_p_qnCommon__SRefT_qnPlugIn__IBaseValue_t,
    kRec_p_qnCommon__SRefT_qnPlugIn__IDMLib_t, kRec_p_qnCommon__SRefT_qnPlugIn__IValueTypeInfo_t};

// The platform classes of the shared rows that are not database objects.
constexpr RecordId kPlainClassRecords[] = {
    kRec_p_Quillon_4__qnAntennaArea, kRec_p_Quillon_4__qnBox,        kRec_p_Quillon_4__qnBuildInfo,
    kRec_p_Quillon_4__qnDMAttr,      kRec_p_Quillon_4__qnDualInt,    kRec_p_Quillon_4__qnIntRange,
    kRec_p_Quillon_4__qnLayerMap,    kRec_p_Quillon_4__qnParam,      kRec_p_Quillon_4__qnPoint,
    kRec_p_Quillon_4__qnSiteRef,     kRec_p_Quillon_4__qnViaTopology};

// The base comes from a function call, so it is set here and not in the static initializers;
// attachPointerType has to run first. PyType_Ready then inherits the instance size from the
// pointer type, as these types leave tp_basicsize at zero.
bool readyType(PyTypeObject* type) {
  type->tp_base = pointerType();
  return PyType_Ready(type) == 0;
}

PyModuleDef moduleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = kModuleName,
    .m_doc = "The platform's base binding module: interface and database-object types, exceptions, test functions.",
    .m_size = -1,
    .m_methods = testFunctions,
};

// The shared table is joined and the pointer type attached first, since the types and records
// build on them. The three static types are readied before a record names them, and the qnObject
// record is set before addDatabaseClasses fetches it. If adding to the module fails, the module is
// released and null returned with the exception set.
PyObject* initModule() {
  if (!join(kModuleName) || !attachPointerType(kModuleName)) return nullptr;
  if (!readyType(&ibaseType) || !readyType(&qnObjectType) || !readyType(&exceptionCopyType)) return nullptr;
  PyObject* module = PyModule_Create(&moduleDef);
  if (!module) return nullptr;
  setRecord(kRec_p_qnCommon__IBase, registerRecord(kRec_p_qnCommon__IBase, &ibaseClient));
  setRecord(kRec_p_Quillon_4__qnObject, registerRecord(kRec_p_Quillon_4__qnObject, &qnObjectClient));
  for (std::size_t i = 0; i < sizeof kHolderRecords / sizeof kHolderRecords[0]; ++i) {
    setRecord(kHolderRecords[i], registerRecord(kHolderRecords[i], &holderClients[i]));
  }
  for (RecordId id : kPlainClassRecords) setRecord(id, registerRecord(id));
  registerLocations();
  if (PyModule_AddObjectRef(module, "IBase", reinterpret_cast<PyObject*>(&ibaseType)) < 0 ||
      PyModule_AddObjectRef(module, "qnObject", reinterpret_cast<PyObject*>(&qnObjectType)) < 0 ||
      PyModule_AddObjectRef(module, "qnExceptionCopy", reinterpret_cast<PyObject*>(&exceptionCopyType)) < 0 ||
      !addDatabaseClasses(module) || !addExceptions(module)) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}

}  // namespace

qnsTypeRecord* record(RecordId id) { return records[id]; }
void setRecord(RecordId id, qnsTypeRecord* r) { records[id] = r; }

}  // namespace qnPy

PyMODINIT_FUNC PyInit__qnbase() {
  try {
    return qnPy::initModule();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}
