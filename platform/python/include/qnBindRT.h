// The shared binding runtime, compiled into every binding module of the
// process ("qn" and the plug-in module). The modules share one table of type
// records: the first module to load creates it as the module
// "_qn_bind_runtime_v1" in sys.modules, the others find it there without
// importing anything. A type record describes one C++ pointer type by its
// mangled name; its conversion list names the records whose pointers may be
// passed where it is expected. Pointer objects carry a pointer, its record and
// an ownership flag; their Python type is the one the record's client names,
// else the generic pointer-object type that the first module registered.
//
// The structures below are shared between separately built modules: a change
// of any of them needs a new QN_BINDRT_LAYOUT_VERSION, which the table refuses
// to mix.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstddef>

#ifndef QN_BINDRT_LAYOUT_VERSION
#define QN_BINDRT_LAYOUT_VERSION 1
#endif

struct qnsTypeRecord;

// Turns a pointer of a record's type into the record of the object's
// most-derived registered class; null when it knows none.
typedef qnsTypeRecord* (*qnsDowncastHook)(void** object);
// Adjusts a pointer from a listed record's type to the list owner's type; null
// in a list entry means the address stays (single inheritance).
typedef void* (*qnsPointerConversion)(void* pointer);

struct qnsCast {
  qnsTypeRecord* type;
  qnsPointerConversion convert;
};

// What a module attaches to a record: the Python type of its pointer objects
// and the destructor an owning pointer object calls when it is released.
struct qnsClientRecord {
  PyTypeObject* pytype;
  PyObject* klass;
  PyObject* construct;
  PyObject* constructArgs;
  void (*destroy)(void* pointer);
};

struct qnsTypeRecord {
  const char* name;  // mangled, the key of the table
  const char* str;   // readable aliases separated by '|', or null
  qnsDowncastHook dcast;
  qnsCast* casts;  // the conversion list; the record itself comes first
  unsigned numCasts;
  unsigned capCasts;
  qnsClientRecord* client;
  qnsTypeRecord* nextInBucket;
  // The last record converted from and its entry (-1: not in the list), so that
  // a repeated conversion, hit or miss, does not walk the list again.
  qnsTypeRecord* cachedFrom;
  int cachedEntry;
};

// The instance layout of every pointer object.
struct qnsPointerObject {
  PyObject ob_base;
  void* ptr;
  qnsTypeRecord* ty;
  int own;
  PyObject* next;  // unused by these modules, released with the object
  PyObject* dict;
#ifdef QN_BINDRT_TEST_PADDING
  // Only the runtime tests' stand-in for a module built from another runtime.
  char padding[QN_BINDRT_TEST_PADDING];
#endif
};

namespace qnBindRT {

// The records the modules share, named by "kRec_" + the mangled name without
// its leading underscore.
enum RecordId {
#define QN_BINDRT_RECORD(id, readable) kRec_##id,
#include "qnBindRTRecords.inc"
#undef QN_BINDRT_RECORD
  kNumRecords
};

// The tp_name of the generic pointer-object type: a pointer object of a copy
// that another module made but did not register is still recognised by it.
inline constexpr const char* kPointerTypeName = "qnsPointerObject";

// Joins the process's table, creating it in the first module. Fails with
// RuntimeError when the table was made by a runtime of another layout.
bool join(const char* moduleName);

// The record of a mangled name; a missing one is registered with the readable
// name given. A non-null client replaces the record's client (a module gives
// its own types to the records it wraps).
qnsTypeRecord* registerRecord(const char* name, const char* readable, qnsClientRecord* client = nullptr);
qnsTypeRecord* registerRecord(RecordId id, qnsClientRecord* client = nullptr);
const char* recordName(RecordId id);
qnsTypeRecord* findRecord(const char* name);
// Adds from to to's conversion list unless it is there already.
void addCast(qnsTypeRecord* to, qnsTypeRecord* from, qnsPointerConversion convert = nullptr);

// Registers this module's generic pointer-object type when none is, else
// checks that the registered one has this module's instance size (RuntimeError
// when not). Call after join().
bool attachPointerType(const char* moduleName);
// The registered generic type (after attachPointerType).
PyTypeObject* pointerType();

// True for an instance of the registered generic type or of a type carrying
// its name.
bool isPointerObject(PyObject* object);
// The pointer object itself, through a live weak proxy too; null otherwise.
qnsPointerObject* pointerObjectOf(PyObject* object);

enum ConvertFlags { kDisown = 1 };  // clears the ownership flag of a converted object
// Converts a pointer object (or a weak proxy of one) whose record is target or
// in target's conversion list; None gives null. False, with no Python error
// set, for anything else: the caller names the argument in its own message.
bool convert(PyObject* object, void** result, qnsTypeRecord* target, int flags = 0);

// A pointer object for ptr (None for null): the record's downcast hook is
// applied while the record it returns has one, and the object gets the Python
// type of the final record's client, else the generic type.
PyObject* newPointerObject(void* ptr, qnsTypeRecord* record, bool own);
// The same for any pointer, null included; cls, when given, is the Python type
// of the object and must derive from the generic type.
PyObject* wrapPointer(void* ptr, qnsTypeRecord* record, bool own, PyTypeObject* cls = nullptr);

// Pointer objects compare by address, unsigned; anything else is NotImplemented.
PyObject* richCompare(PyObject* a, PyObject* b, int op);
// New references to the "this" and "thisown" descriptors of the registered
// generic type, for the class dictionaries of a module's types.
bool makeThisDescriptors(PyObject** thisDescriptor, PyObject** thisownDescriptor);

// The runtime's entry that binding modules list as their first module
// function: wraps one callable as an instance method, so that a Python class
// binds it to its instances. A non-callable is refused with TypeError.
inline constexpr const char* kInstanceMethodName = "qnsInstanceMethod";
PyObject* instanceMethod(PyObject* module, PyObject* callable);

// The name a record is shown under: its last readable alias, else its mangled
// name; length receives the name's length.
const char* shownName(const qnsTypeRecord* record, std::size_t* length);

}  // namespace qnBindRT
