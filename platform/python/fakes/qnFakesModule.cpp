// The module "qnfakes", built with the tests only: makes C++ fakes of the
// plug-in interfaces as pointer objects of the shared table, configures what
// they return, store and throw, and reads their log and live-object counters.
// It also makes the objects "qn" tests need a fake for: holders, exception
// copies, values stored into locations.
#include <string>

#include "qnBase.h"
#include "qnBindRT.h"
#include "qnPlugInFakes.h"
#include "qnPyInterfaces.h"

namespace {

using namespace qnBindRT;
using qnFakes::Fake;
using qnFakes::Value;

constexpr const char* kModuleName = "qnfakes";

// The .inc file is a list of macro calls. With the operation and end macros defined as nothing,
// each interface row leaves one record id, in file order, so entry k is the record of fake kind k.
// initModule and fakeNew index by that number, and upcasts includes the same file for its first
// rows.
constexpr RecordId kKindRecords[] = {
#define QN_FAKE_INTERFACE(I, P, record) kRec_##record,
#define QN_FAKE_OP(I, id, R, name, params, args, qual)
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
};
qnsTypeRecord* kindRecords[qnFakes::kNumKinds];

// The records whose pointers a configured value may give as an interface.
template <class I>
qnCommon::IBase* upcast(void* p) {
  return static_cast<qnCommon::IBase*>(static_cast<I*>(p));
}
struct Upcast {
  RecordId id;
  qnCommon::IBase* (*toBase)(void*);
  qnsTypeRecord* record;
};
// clang-format off
Upcast upcasts[] = {
#define QN_FAKE_INTERFACE(I, P, record) {kRec_##record, upcast<qnPlugIn::I>, nullptr},
#define QN_FAKE_OP(I, id, R, name, params, args, qual)
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
    {kRec_p_qnPlugIn__TypeValue, upcast<qnPlugIn::TypeValue>, nullptr},
    {kRec_p_qnCommon__IString, upcast<qnCommon::IString>, nullptr},
    {kRec_p_qnCommon__StringImp, upcast<qnCommon::StringImp>, nullptr},
    {kRec_p_qnCommon__IBase, upcast<qnCommon::IBase>, nullptr},
};
// clang-format on

// The locations a value can be stored into, as the fakes store out-parameters.
template <class T>
void storeIntoCell(void* cell, const Value* v) {
  qnFakes::storePointer(*static_cast<T**>(cell), v);
}
template <class T>
void storeNumber(void* cell, const Value* v) {
  qnFakes::storeParameter<T&>(*static_cast<T*>(cell), v);
}
struct Store {
  RecordId id;
  void (*store)(void* cell, const Value* v);
  qnsTypeRecord* record;
};
// clang-format off
#define QN_FAKES_STORE(location, T, element) {kRec_##location, storeIntoCell<T>, nullptr},
// The pointer rows come from the list that "qn" makes its locations from, so both modules cover
// the same set; the ICell row becomes {kRec_p_p_qnPlugIn__ICell, storeIntoCell<qnPlugIn::ICell>,
// nullptr}. The "char *" and qnString locations have no row, so storeInto refuses them with
// TypeError.
Store stores[] = {
    QN_PY_POINTER_LOCATIONS(QN_FAKES_STORE)
    {kRec_p_unsigned_int, storeNumber<qn::qnUInt4>, nullptr},
    {kRec_p_double, storeNumber<double>, nullptr},
};
#undef QN_FAKES_STORE
// clang-format on

constexpr RecordId kHolderRecords[] = {
    kRec_p_qnCommon__SRefT_qnCommon__IString_t, kRec_p_qnCommon__SRefT_qnPlugIn__IBaseValue_t,
    kRec_p_qnCommon__SRefT_qnPlugIn__IDMLib_t, kRec_p_qnCommon__SRefT_qnPlugIn__IValueTypeInfo_t};
qnsTypeRecord* holderRecords[4];

// Exception copies by throw kind: the platform classes come first among them.
constexpr RecordId kExceptionRecords[] = {
    kRec_p_Quillon_4__qnException,     kRec_p_Quillon_4__qnCompatibilityError, kRec_p_Quillon_4__qnError,
    kRec_p_Quillon_4__qnOSError,       kRec_p_Quillon_4__qnSocketError,        kRec_p_Quillon_4__qnDesignException,
    kRec_p_Quillon_4__qnDesignError,   kRec_p_Quillon_4__qnDMException,        kRec_p_Quillon_4__qnDMError,
    kRec_p_Quillon_4__qnTechException, kRec_p_Quillon_4__qnTechError,          kRec_p_Quillon_4__qnWaferException,
    kRec_p_Quillon_4__qnWaferError};
// Indexed by throw kind minus kQnException, so the order has to follow both kExceptionRecords and
// the Throw values. Row 1, qnCompatibilityError, is also used by number in compatibilityFields.
qnsTypeRecord* exceptionRecords[13];
qnsTypeRecord* objectRecord;

// ---- Argument helpers.

Fake* fakeOf(PyObject* object) {
  qnsPointerObject* o = pointerObjectOf(object);
  // The address is looked up among the live fakes and not simply cast. Pointer objects made by
  // fakeNew do not own their fake and can outlive it, so after destroy() a stale one gives
  // TypeError.
  Fake* f = o ? qnFakes::find(o->ptr) : nullptr;
  if (!f) PyErr_Format(PyExc_TypeError, "%.200R is not a live fake", object);
  return f;
}

// Turns a Python object into what a fake returns or stores. False means that a Python exception is
// set and v is unchanged. The tests go from None through the built-in types to pointer objects; a
// bool is an int to Python, so True becomes the number 1.
bool toValue(PyObject* o, Value& v) {
  if (o == Py_None) {
    v = Value::null();
  } else if (PyLong_Check(o)) {
    unsigned long long n = PyLong_AsUnsignedLongLongMask(o);  // -1 gives every bit
    // All ones is both the value of -1 and the error return, so PyErr_Occurred decides which it
    // is. Other numbers wrap modulo 2 to the 64th without an error: -2 gives 0xFFFFFFFFFFFFFFFE.
    if (n == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
    v = Value::number(n);
  } else if (PyFloat_Check(o)) {
    v = Value::real(PyFloat_AS_DOUBLE(o));
  } else if (PyUnicode_Check(o)) {
    // Undoes the decoding that "qn" applies to texts: U+DCE9 goes back to the single byte 0xE9. A
    // test can thus configure bytes that are not UTF-8 through a str, where strict encoding would
    // raise.
    PyObject* bytes = PyUnicode_AsEncodedString(o, "utf-8", "surrogateescape");
    if (!bytes) return false;
    v = Value::text(std::string(PyBytes_AS_STRING(bytes), PyBytes_GET_SIZE(bytes)));
    Py_DECREF(bytes);
  } else if (PyBytes_Check(o)) {
    v = Value::text(std::string(PyBytes_AS_STRING(o), PyBytes_GET_SIZE(o)));
  } else if (PyList_Check(o) || PyTuple_Check(o)) {
    // For a list or tuple this is the same object with a new reference, which both ways out drop;
    // the items are borrowed from it. Nested lists recurse, so [1, [2, 3]] gives a sequence whose
    // second item is a sequence of two.
    PyObject* seq = PySequence_Fast(o, "");
    if (!seq) return false;
    std::vector<Value> items(static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)));
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!toValue(PySequence_Fast_GET_ITEM(seq, i), items[i])) {
        Py_DECREF(seq);
        return false;
      }
    }
    Py_DECREF(seq);
    v = Value::sequence(std::move(items));
  } else if (qnsPointerObject* p = pointerObjectOf(o)) {
    // Stays null for a null pointer or a record without a row in upcasts; the value then carries
    // the raw address alone, with no interface view of it.
    qnCommon::IBase* object = nullptr;
    for (const Upcast& u : upcasts) {
      if (p->ptr && p->ty == u.record) object = u.toBase(p->ptr);
    }
    v = Value::pointer(p->ptr, object);
  } else {
    PyErr_Format(PyExc_TypeError, "cannot configure a fake with %.200R", o);
    return false;
  }
  return true;
}

// The operations of the fake named op, or the one overload whose row id op is
// ("cellViewPreFind2"), which a test configures alone to tell which overload
// a call reached; else none, with ValueError set.
bool opsOf(Fake* f, const char* op, std::vector<int>& ops) {
  // A name may cover several overloads, and all of them are returned. The row id is tried when no
  // name matches, so a text that is both a name and an id counts as the name.
  ops = f->opsNamed(op);
  if (ops.empty() && f->opWithId(op) >= 0) ops.push_back(f->opWithId(op));
  if (ops.empty()) PyErr_Format(PyExc_ValueError, "%s has no operation '%s'", qnFakes::kindName(f->kind()), op);
  return !ops.empty();
}

// ---- Functions.

PyObject* fakeNew(PyObject*, PyObject* args) {
  const char* kindText = nullptr;
  const char* label = nullptr;
  PyObject* cls = nullptr;
  if (!PyArg_ParseTuple(args, "s|zO!:new", &kindText, &label, &PyType_Type, &cls)) return nullptr;
  int kind = qnFakes::kindNamed(kindText);
  if (kind < 0) return PyErr_Format(PyExc_ValueError, "no fake of the interface '%s'", kindText);
  auto* type = reinterpret_cast<PyTypeObject*>(cls);
  if (type && !PyType_IsSubtype(type, pointerType())) {
    return PyErr_Format(PyExc_TypeError, "%s is not a pointer-object type", type->tp_name);
  }
  Fake* f = qnFakes::make(kind, label ? label : "");
  PyObject* result = wrapPointer(f->object(), kindRecords[kind], false, type);
  // The pointer object does not own the fake, so after a failed wrap the caller would have no
  // handle to delete it by. On success it lives until destroy() or destroyAll().
  if (!result) qnFakes::destroy(f);
  return result;
}

PyObject* fakeDestroy(PyObject*, PyObject* object) {
  Fake* f = fakeOf(object);
  if (!f) return nullptr;
  qnFakes::destroy(f);
  Py_RETURN_NONE;
}

PyObject* destroyAll(PyObject*, PyObject*) {
  qnFakes::destroyAll();
  Py_RETURN_NONE;
}

PyObject* configure(PyObject* args, const char* format, bool out) {
  PyObject* object;
  const char* op;
  PyObject* value;
  if (!PyArg_ParseTuple(args, format, &object, &op, &value)) return nullptr;
  Fake* f = fakeOf(object);
  std::vector<int> ops;
  if (!f || !opsOf(f, op, ops)) return nullptr;
  for (int id : ops) {
    // Converted anew for each overload, because the move below empties v. An object that toValue
    // cannot take fails in the first pass, before a configuration has changed.
    Value v;
    if (!toValue(value, v)) return nullptr;
    qnFakes::Config& c = f->config(id);
    (out ? c.out : c.result) = std::move(v);
    // Starts a list from its first item; without the reset, a new list would go on from where
    // earlier calls had stopped in the old one.
    c.position = 0;
  }
  Py_RETURN_NONE;
}

PyObject* setResult(PyObject*, PyObject* args) { return configure(args, "OsO:setResult", false); }
PyObject* setOut(PyObject*, PyObject* args) { return configure(args, "OsO:setOut", true); }

PyObject* setThrow(PyObject*, PyObject* args) {
  PyObject* object;
  const char* op;
  const char* kindText = nullptr;
  // Arguments left out keep the values set here. The "I" format does not check for overflow, so an
  // id beyond the range of unsigned int is cut, not refused.
  unsigned int id = 101;
  const char* text = "";
  if (!PyArg_ParseTuple(args, "Osz|Is:setThrow", &object, &op, &kindText, &id, &text)) return nullptr;
  Fake* f = fakeOf(object);
  std::vector<int> ops;
  if (!f || !opsOf(f, op, ops)) return nullptr;
  qnFakes::Throw kind = kindText ? qnFakes::throwNamed(kindText) : qnFakes::Throw::kNone;
  // kNumThrows is what throwNamed gives for an unknown name. A None kind skips the lookup and
  // stores kNone, which clears the throw. This test and the next come before the loop, so a
  // refused call changes no operation.
  if (kind == qnFakes::Throw::kNumThrows) return PyErr_Format(PyExc_ValueError, "no throw kind '%s'", kindText);
  if (!qnFakes::isThrowable(kind, id)) {
    return PyErr_Format(PyExc_ValueError, "the message of id %u takes other arguments than one text", id);
  }
  for (int i : ops) f->config(i).thrown = {kind, id, text};
  Py_RETURN_NONE;
}

PyObject* clear(PyObject*, PyObject* object) {
  Fake* f = fakeOf(object);
  if (!f) return nullptr;
  f->clearConfigs();
  Py_RETURN_NONE;
}

PyObject* refCount(PyObject*, PyObject* object) {
  Fake* f = fakeOf(object);
  return f ? PyLong_FromUnsignedLong(f->refCount()) : nullptr;
}

PyObject* takeLog(PyObject*, PyObject*) {
  std::vector<std::string> lines = qnFakes::takeLog();
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(lines.size()));
  for (std::size_t i = 0; list && i < lines.size(); ++i) {
    // A byte that is not UTF-8 shows as U+FFFD, so one odd text does not fail the whole log.
    PyObject* line = PyUnicode_DecodeUTF8(lines[i].data(), static_cast<Py_ssize_t>(lines[i].size()), "replace");
    if (!line) {
      Py_CLEAR(list);
      break;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), line);
  }
  return list;
}

PyObject* setLogging(PyObject*, PyObject* on) {
  int truth = PyObject_IsTrue(on);
  if (truth < 0) return nullptr;
  qnFakes::setLogging(truth);
  Py_RETURN_NONE;
}

PyObject* counters(PyObject*, PyObject*) {
  return Py_BuildValue("{s:i,s:i,s:i}", "fakes", qnFakes::liveFakes(), "strings", qnFakes::liveStrings(),
                       "exceptionCopies", qnFakes::liveExceptionCopies());
}

PyObject* address(PyObject*, PyObject* object) {
  qnsPointerObject* o = pointerObjectOf(object);
  if (!o) return PyErr_Format(PyExc_TypeError, "%.200R is not a pointer object", object);
  return PyLong_FromVoidPtr(o->ptr);
}

// Whether object converts to the record of like: the runtime's conversion,
// for the tests and the benchmark.
PyObject* converts(PyObject*, PyObject* const* args, Py_ssize_t n) {
  // METH_FASTCALL passes a plain array, so the count is checked before args[1] is read. A pointer
  // object without a type record is refused too, as there is nothing to convert to.
  qnsPointerObject* like = n == 2 ? pointerObjectOf(args[1]) : nullptr;
  if (!like || !like->ty) {
    PyErr_SetString(PyExc_TypeError, "converts(object, like) needs a typed pointer object as like");
    return nullptr;
  }
  void* p;
  return PyBool_FromLong(convert(args[0], &p, like->ty));
}

PyObject* holder(PyObject*, PyObject* args) {
  const char* kindText;
  PyObject* value;
  if (!PyArg_ParseTuple(args, "sO:holder", &kindText, &value)) return nullptr;
  Value v;
  if (!toValue(value, v)) return nullptr;
  void* h = nullptr;
  // Set beside each allocation to the interface's place in kHolderRecords. A wrong number would
  // pair the SRef with the destructor of another interface's holder.
  int which = -1;
  if (std::strcmp(kindText, "IString") == 0) {
    h = new qnCommon::SRef<qnCommon::IString>(qnFakes::resultOf<qnCommon::SRef<qnCommon::IString>>(&v));
    which = 0;
  } else if (std::strcmp(kindText, "IBaseValue") == 0) {
    h = new qnCommon::SRef<qnPlugIn::IBaseValue>(qnFakes::resultOf<qnCommon::SRef<qnPlugIn::IBaseValue>>(&v));
    which = 1;
  } else if (std::strcmp(kindText, "IDMLib") == 0) {
    h = new qnCommon::SRef<qnPlugIn::IDMLib>(qnFakes::resultOf<qnCommon::SRef<qnPlugIn::IDMLib>>(&v));
    which = 2;
  } else if (std::strcmp(kindText, "IValueTypeInfo") == 0) {
    h = new qnCommon::SRef<qnPlugIn::IValueTypeInfo>(qnFakes::resultOf<qnCommon::SRef<qnPlugIn::IValueTypeInfo>>(&v));
    which = 3;
  } else {
    return PyErr_Format(PyExc_ValueError, "no holder of '%s'", kindText);
  }
  // Owning: the destructor is the one "qn" registered for the holder's record.
  return wrapPointer(h, holderRecords[which], true);
}

PyObject* storeInto(PyObject*, PyObject* args) {
  PyObject* location;
  PyObject* value;
  if (!PyArg_ParseTuple(args, "OO:storeInto", &location, &value)) return nullptr;
  qnsPointerObject* o = pointerObjectOf(location);
  const Store* s = nullptr;
  // The match is on the record's address, so it relies on registerRecord giving both modules the
  // same record for one id. A null location, such as nullLocation makes, has no slot to write and
  // is refused.
  for (const Store& candidate : stores) {
    if (o && o->ptr && o->ty == candidate.record) s = &candidate;
  }
  if (!s) return PyErr_Format(PyExc_TypeError, "%.200R is not a non-null location", location);
  Value v;
  if (!toValue(value, v)) return nullptr;
  s->store(o->ptr, &v);
  Py_RETURN_NONE;
}

PyObject* exceptionCopy(PyObject*, PyObject* args) {
  const char* kindText;
  unsigned int id;
  const char* text;
  if (!PyArg_ParseTuple(args, "sIs:exceptionCopy", &kindText, &id, &text)) return nullptr;
  qnFakes::Throw kind = qnFakes::throwNamed(kindText);
  // Gives the row in kExceptionRecords: qnError is third there, so its kind is kQnException + 2
  // and the index 2. Unknown names and throw kinds that are not platform classes fall outside 0 to
  // 12.
  int index = static_cast<int>(kind) - static_cast<int>(qnFakes::Throw::kQnException);
  if (index < 0 || index >= 13) return PyErr_Format(PyExc_ValueError, "'%s' is no platform exception class", kindText);
  if (!qnFakes::isThrowable(kind, id)) {
    return PyErr_Format(PyExc_ValueError, "the message of id %u takes other arguments than one text", id);
  }
  return wrapPointer(qnFakes::newExceptionCopy(kind, id, text), exceptionRecords[index], true);
}

PyObject* compatibilityFields(PyObject*, PyObject* object) {
  void* p = nullptr;
  if (!convert(object, &p, exceptionRecords[1]) || !p) {
    return PyErr_Format(PyExc_TypeError, "%.200R is not a compatibility error", object);
  }
  auto* e = static_cast<Quillon_4::qnCompatibilityError*>(p);
  Quillon_4::qnString names[4];
  e->getDatabaseName(names[0]);
  e->getAppBuildName(names[1]);
  e->getKitBuildName(names[2]);
  e->getDataModelBuildName(names[3]);
  // Makes the Python strings while names is still in scope, so no pointer into the local strings
  // leaves the function. The "s" format decodes UTF-8 up to the first zero byte.
  return Py_BuildValue("(ssss)", static_cast<const char*>(names[0]), static_cast<const char*>(names[1]),
                       static_cast<const char*>(names[2]), static_cast<const char*>(names[3]));
}

PyObject* kinds(PyObject*, PyObject*) {
  PyObject* list = PyList_New(0);
  for (int k = 0; list && k < qnFakes::kNumKinds; ++k) {
    PyObject* name = PyUnicode_FromString(qnFakes::kindName(k));
    // PyList_Append adds its own reference, so name is released below on both paths. Py_CLEAR
    // makes list null, which ends the loop and returns the failure with its exception.
    if (!name || PyList_Append(list, name) < 0) Py_CLEAR(list);
    Py_XDECREF(name);
  }
  return list;
}

// The operation names of a kind, its bases' first, in slot order.
PyObject* ops(PyObject*, PyObject* kindName) {
  const char* text = PyUnicode_Check(kindName) ? PyUnicode_AsUTF8(kindName) : nullptr;
  int kind = text ? qnFakes::kindNamed(text) : -1;
  if (kind < 0) return PyErr_Format(PyExc_ValueError, "no fake of the interface %.200R", kindName);
  std::vector<int> chain;
  // Walks up to the root, whose parent is negative, and puts each kind in front. If kind 5 derives
  // from 2 and 2 from none, the chain is 2, 5, so inherited operations are listed first.
  for (int k = kind; k >= 0; k = qnFakes::parentKind(k)) chain.insert(chain.begin(), k);
  PyObject* list = PyList_New(0);
  for (int k : chain) {
    for (int op = 0; list && op < qnFakes::kNumOps; ++op) {
      if (qnFakes::opKind(op) != k) continue;
      PyObject* name = PyUnicode_FromString(qnFakes::opName(op));
      if (!name || PyList_Append(list, name) < 0) Py_CLEAR(list);
      Py_XDECREF(name);
    }
  }
  return list;
}

PyObject* throwKinds(PyObject*, PyObject*) {
  PyObject* list = PyList_New(0);
  for (int k = 1; list && k < static_cast<int>(qnFakes::Throw::kNumThrows); ++k) {
    PyObject* name = PyUnicode_FromString(qnFakes::throwName(static_cast<qnFakes::Throw>(k)));
    if (!name || PyList_Append(list, name) < 0) Py_CLEAR(list);
    Py_XDECREF(name);
  }
  return list;
}

// databaseObject(typeNumber) -> a non-owning "Quillon_4::qnObject *" pointer
// object of a fake database object, made as any wrapper makes one: through
// the record's downcast hook, when a module installed one.
PyObject* databaseObject(PyObject*, PyObject* number) {
  unsigned long n = PyLong_Check(number) ? PyLong_AsUnsignedLong(number) : 0;
  // 65535 passes and 65536 does not. A negative number makes PyLong_AsUnsignedLong set
  // OverflowError; PyErr_Clear drops it, so that each refusal reads as the same ValueError.
  if (!PyLong_Check(number) || (n == static_cast<unsigned long>(-1) && PyErr_Occurred()) || n > 0xFFFF) {
    PyErr_Clear();
    return PyErr_Format(PyExc_ValueError, "databaseObject() takes a type number from 0 to 65535");
  }
  return wrapPointer(qnFakes::newDatabaseObject(static_cast<qn::qnUInt4>(n)), objectRecord, false);
}

// Empty built-ins of each calling convention, beside which wrapped calls are timed.
PyObject* emptyNoArgs(PyObject*, PyObject*) { Py_RETURN_NONE; }
PyObject* emptyO(PyObject*, PyObject*) { Py_RETURN_NONE; }
PyObject* emptyVarArgs(PyObject*, PyObject*) { Py_RETURN_NONE; }

PyMethodDef functions[] = {
    {"new", fakeNew, METH_VARARGS,
     "new(interface, label=None, cls=None) -> a non-owning pointer object of a new fake (of Python type cls)."},
    {"destroy", fakeDestroy, METH_O, "destroy(fake): deletes the fake."},
    {"destroyAll", destroyAll, METH_NOARGS, "destroyAll(): deletes every live fake."},
    {"setResult", setResult, METH_VARARGS, "setResult(fake, operation, value): what the operation returns."},
    {"setOut", setOut, METH_VARARGS,
     "setOut(fake, operation, value): what it stores into its out-parameter (a list: one item per call)."},
    {"setThrow", setThrow, METH_VARARGS, "setThrow(fake, operation, kind, id=101, text=''); kind None clears."},
    {"clear", clear, METH_O, "clear(fake): forgets everything configured."},
    {"refCount", refCount, METH_O, "refCount(fake) -> the fake's reference count."},
    {"takeLog", takeLog, METH_NOARGS, "takeLog() -> the lines logged since the last call."},
    {"setLogging", setLogging, METH_O, "setLogging(on)"},
    {"counters", counters, METH_NOARGS, "counters() -> live fakes, counting strings and exception copies."},
    {"address", address, METH_O, "address(pointerObject) -> its pointer as an int."},
    {"converts", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(converts)), METH_FASTCALL,
     "converts(object, like) -> whether object converts to the pointer type of like."},
    {"holder", holder, METH_VARARGS,
     "holder(interface, value) -> an owning SRef holder of 'IString' (a text or object), 'IBaseValue', 'IDMLib' "
     "or 'IValueTypeInfo'."},
    {"storeInto", storeInto, METH_VARARGS, "storeInto(location, value): stores as a fake stores an out-parameter."},
    {"exceptionCopy", exceptionCopy, METH_VARARGS,
     "exceptionCopy(class, id, text) -> an owning pointer object of a counted copy of a platform exception."},
    {"compatibilityFields", compatibilityFields, METH_O,
     "compatibilityFields(copy) -> (database, app build, kit build, data-model build)."},
    {"databaseObject", databaseObject, METH_O,
     "databaseObject(typeNumber) -> a 'Quillon_4::qnObject *' of a fake database object of that type number."},
    {"kinds", kinds, METH_NOARGS, "kinds() -> the interfaces that have fakes."},
    {"ops", ops, METH_O, "ops(interface) -> its operation names in slot order."},
    {"throwKinds", throwKinds, METH_NOARGS, "throwKinds() -> what a fake can throw."},
    {"emptyNoArgs", emptyNoArgs, METH_NOARGS, nullptr},
    {"emptyO", emptyO, METH_O, nullptr},
    {"emptyVarArgs", emptyVarArgs, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// m_size -1 tells Python that the module keeps its state in globals, here the record arrays, and
// so does not support a separate copy per interpreter.
PyModuleDef moduleDef = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = kModuleName,
    .m_doc = "C++ fakes of the plug-in interfaces, for the binding modules' tests.",
    .m_size = -1,
    .m_methods = functions,
};

// Registers the ids without clients of its own, so Python types and destructors come from what
// "qn" registered for the same ids. The arrays hold null records until these loops have run, which
// is why they come before the module is made. The counts 4 and 13 have to follow the lists above.
PyObject* initModule() {
  if (!join(kModuleName) || !attachPointerType(kModuleName)) return nullptr;
  for (int k = 0; k < qnFakes::kNumKinds; ++k) kindRecords[k] = registerRecord(kKindRecords[k]);
  for (Upcast& u : upcasts) u.record = registerRecord(u.id);
  for (Store& s : stores) s.record = registerRecord(s.id);
  for (int i = 0; i < 4; ++i) holderRecords[i] = registerRecord(kHolderRecords[i]);
  for (int i = 0; i < 13; ++i) exceptionRecords[i] = registerRecord(kExceptionRecords[i]);
  objectRecord = registerRecord(kRec_p_Quillon_4__qnObject);
  return PyModule_Create(&moduleDef);
}

}  // namespace

PyMODINIT_FUNC PyInit_qnfakes() {
  try {
    return initModule();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}
