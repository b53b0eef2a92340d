// The shared binding runtime: the process-wide type table, the generic
// pointer-object type, conversions and the making of pointer objects.
#include "qnBindRT.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace qnBindRT {

namespace {

// Every module has to use these three strings unchanged: the first two locate the table another
// module made, and PyCapsule_GetPointer refuses a capsule whose stored name differs from the
// third.
constexpr const char* kRuntimeModuleName = "_qn_bind_runtime_v1";
constexpr const char* kTableAttribute = "type_table";
constexpr const char* kCapsuleName = "_qn_bind_runtime_v1.type_table";

// The table behind the capsule. Records are chained in buckets by the hash of
// their mangled name. Whatever the layout, layoutVersion stays the first
// field: it is the one field read before the version is known to match.
struct TypeTable {
  unsigned layoutVersion;
  // A bucket index is taken as hash & (numBuckets - 1), which only reaches every bucket while this
  // stays a power of two.
  unsigned numBuckets;  // a power of two
  // Counts distinct records, not conversion entries; registerRecord compares it with numBuckets to
  // decide when to grow.
  unsigned numRecords;
  qnsTypeRecord** buckets;
};

// Each module has its own copy of this pointer, null until join() succeeds; the copies then point
// at the one shared table.
TypeTable* table = nullptr;
// Null until attachPointerType() succeeds. It may be a type that lives in another module, so it
// need not be ownPointerType.
PyTypeObject* registeredType = nullptr;

struct RecordName {
  const char* name;
  const char* readable;
};
// Built from the same rows as RecordId, so an id indexes its own entry: the row p_qnsPointerObject
// gives kRec_p_qnsPointerObject and the name "_p_qnsPointerObject".
constexpr RecordName kRecordNames[] = {
#define QN_BINDRT_RECORD(id, readable) {"_" #id, readable},
#include "qnBindRTRecords.inc"
#undef QN_BINDRT_RECORD
};
static_assert(sizeof(kRecordNames) / sizeof(kRecordNames[0]) == kNumRecords);

// All modules look names up in the same buckets, so this function must give the same value in each
// of them. The cast to unsigned char keeps the result independent of whether plain char is signed.
unsigned hashName(const char* s) {
  unsigned h = 2166136261u;
  for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
  return h;
}

// The table, its records and their lists live as long as the process: pointer
// objects may outlive every module's finalisation. They are plain C memory so
// that any module may grow what another allocated.
void* allocate(std::size_t size) {
  // Zeroed memory is relied on: a new record starts with no hook, client, conversions or cached
  // source, and a new bucket array with empty chains.
  void* p = std::calloc(1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

// Relinks the existing records into a new bucket array without moving them, so record pointers
// held by pointer objects and conversion lists stay valid. numBuckets must be a power of two.
void rehash(unsigned numBuckets) {
  auto* buckets = static_cast<qnsTypeRecord**>(allocate(numBuckets * sizeof(qnsTypeRecord*)));
  for (unsigned i = 0; i < table->numBuckets; ++i) {
    for (qnsTypeRecord* r = table->buckets[i]; r;) {
      // The link is saved first because the next lines overwrite it with the chain of the new
      // bucket.
      qnsTypeRecord* next = r->nextInBucket;
      unsigned b = hashName(r->name) & (numBuckets - 1);
      r->nextInBucket = buckets[b];
      buckets[b] = r;
      r = next;
    }
  }
  std::free(table->buckets);
  table->buckets = buckets;
  table->numBuckets = numBuckets;
}

// Adds an entry without looking for a duplicate; addCast() does that check. Capacity grows 4, 8,
// 16 and so on, and entries are only appended, so an index already cached stays correct.
void appendCast(qnsTypeRecord* to, qnsTypeRecord* from, qnsPointerConversion convert) {
  if (to->numCasts == to->capCasts) {
    unsigned cap = to->capCasts ? 2 * to->capCasts : 4;
    void* p = std::realloc(to->casts, cap * sizeof(qnsCast));
    // The old list is still in place when realloc fails, because to->casts is assigned only after
    // this check.
    if (!p) throw std::bad_alloc();
    to->casts = static_cast<qnsCast*>(p);
    to->capCasts = cap;
  }
  to->casts[to->numCasts++] = {from, convert};
  to->cachedFrom = nullptr;  // a cached miss may have become a hit
}

// ---- The generic pointer-object type.

PyObject* pointerRepr(PyObject* self) {
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  unsigned long long address = reinterpret_cast<std::uintptr_t>(o->ptr);
  // The longest text written here is the untyped form: 32 characters up to and including "0x", 16
  // hex digits, ">" and the terminator, 50 bytes in all.
  char text[64];
  if (!o->ty) {
    std::snprintf(text, sizeof text, "<pointer object of no type at 0x%llx>", address);
    return PyUnicode_FromString(text);
  }
  std::size_t length = 0;
  const char* name = shownName(o->ty, &length);  // the last alias runs to the end of the text
  std::snprintf(text, sizeof text, "0x%llx", address);
  return PyUnicode_FromFormat("<pointer object of type '%s' at %s>", name, text);
}

void pointerDealloc(PyObject* self) {
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  // Read before tp_free, since the type is still needed after the instance memory is gone.
  PyTypeObject* type = Py_TYPE(self);
  Py_CLEAR(o->dict);
  Py_CLEAR(o->next);
  // Without a client destructor an owning object is released and its target is left alone.
  if (o->own && o->ptr && o->ty && o->ty->client && o->ty->client->destroy) {
    // A destructor must not see, or lose, an error pending in the caller.
    PyObject *errType, *errValue, *errTrace;
    PyErr_Fetch(&errType, &errValue, &errTrace);
    void* ptr = o->ptr;
    // Ownership and pointer are cleared before the destructor runs, so code it calls cannot reach
    // the target through this object or destroy it twice.
    o->own = 0;
    o->ptr = nullptr;
    o->ty->client->destroy(ptr);
    PyErr_Restore(errType, errValue, errTrace);
  }
  type->tp_free(self);
  // A heap type that inherited this deallocator (rather than a Python
  // subclass, whose own deallocator does it) holds a reference per instance.
  if ((type->tp_flags & Py_TPFLAGS_HEAPTYPE) && type->tp_dealloc == pointerDealloc) Py_DECREF(type);
}

PyObject* getThis(PyObject* self, void*) { return Py_NewRef(self); }

PyObject* getThisown(PyObject* self, void*) {
  return PyBool_FromLong(reinterpret_cast<qnsPointerObject*>(self)->own != 0);
}

int setThisown(PyObject* self, PyObject* value, void*) {
  // Python passes a null value for "del object.thisown".
  if (!value) {
    PyErr_SetString(PyExc_AttributeError, "thisown cannot be deleted");
    return -1;
  }
  int truth = PyObject_IsTrue(value);
  if (truth < 0) return -1;
  reinterpret_cast<qnsPointerObject*>(self)->own = truth;
  return 0;
}

// makeThisDescriptors() takes entries 0 and 1 by position, so "this" and "thisown" must stay in
// this order.
PyGetSetDef pointerGetSet[] = {
    {"this", getThis, nullptr, "The pointer object itself.", nullptr},
    {"thisown", getThisown, setThisown, "True when releasing this object destroys what it points at.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// clang-format off
PyTypeObject ownPointerType = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = kPointerTypeName,
    .tp_basicsize = sizeof(qnsPointerObject),
    .tp_dealloc = pointerDealloc,
    .tp_repr = pointerRepr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE,
    .tp_doc = "A pointer of a registered platform type.",
    .tp_richcompare = richCompare,
    .tp_getset = pointerGetSet,
    .tp_dictoffset = offsetof(qnsPointerObject, dict),
};
// clang-format on

qnsClientRecord ownPointerClient = {&ownPointerType, nullptr, nullptr, nullptr, nullptr};

}  // namespace

bool join(const char* moduleName) {
  if (table) return true;
  PyObject* modules = PyImport_GetModuleDict();
  // A borrowed reference, so it is not released on any path below.
  PyObject* runtime = PyDict_GetItemString(modules, kRuntimeModuleName);
  if (runtime) {
    PyObject* capsule = PyObject_GetAttrString(runtime, kTableAttribute);
    void* p = capsule ? PyCapsule_GetPointer(capsule, kCapsuleName) : nullptr;
    Py_XDECREF(capsule);
    if (!p) {
      // Replaces the attribute or capsule error with one message that names the module being
      // loaded.
      PyErr_Clear();
      PyErr_Format(PyExc_RuntimeError,
                   "Incompatible binding modules: %s cannot read the type table of the loaded binding runtime.",
                   moduleName);
      return false;
    }
    auto* found = static_cast<TypeTable*>(p);
    if (found->layoutVersion != QN_BINDRT_LAYOUT_VERSION) {
      PyErr_Format(PyExc_RuntimeError,
                   "Incompatible binding modules: %s needs binding runtime layout %u, but layout %u is loaded.",
                   moduleName, static_cast<unsigned>(QN_BINDRT_LAYOUT_VERSION), found->layoutVersion);
      return false;
    }
    table = found;
    return true;
  }
  auto* created = static_cast<TypeTable*>(allocate(sizeof(TypeTable)));
  created->layoutVersion = QN_BINDRT_LAYOUT_VERSION;
  created->numBuckets = 256;
  created->buckets = static_cast<qnsTypeRecord**>(allocate(created->numBuckets * sizeof(qnsTypeRecord*)));
  // The capsule has no destructor: records stay valid after interpreter exit
  // begins tearing modules down.
  PyObject* capsule = PyCapsule_New(created, kCapsuleName, nullptr);
  PyObject* module = capsule ? PyModule_New(kRuntimeModuleName) : nullptr;
  // Neither call takes over the caller's reference, so module and capsule are both released below;
  // on success sys.modules keeps the module, and the module the capsule.
  bool ok = module && PyModule_AddObjectRef(module, kTableAttribute, capsule) == 0 &&
            PyDict_SetItemString(modules, kRuntimeModuleName, module) == 0;
  Py_XDECREF(module);
  Py_XDECREF(capsule);
  if (!ok) {
    std::free(created->buckets);
    std::free(created);
    return false;
  }
  // Set only once the table is published, so after a failure a later join() starts afresh.
  table = created;
  return true;
}

qnsTypeRecord* findRecord(const char* name) {
  if (!table) return nullptr;
  for (qnsTypeRecord* r = table->buckets[hashName(name) & (table->numBuckets - 1)]; r; r = r->nextInBucket) {
    if (std::strcmp(r->name, name) == 0) return r;
  }
  return nullptr;
}

// Needs a joined table. The name and readable pointers are stored, not copied, so both texts must
// last as long as the table. For a name already present, readable is ignored and only a non-null
// client has an effect.
qnsTypeRecord* registerRecord(const char* name, const char* readable, qnsClientRecord* client) {
  qnsTypeRecord* r = findRecord(name);
  if (!r) {
    // Keeps the table at most three quarters full: with 256 buckets the limit is 192, so the 193rd
    // record doubles it to 512.
    if (table->numRecords + 1 > table->numBuckets / 4 * 3) rehash(table->numBuckets * 2);
    r = static_cast<qnsTypeRecord*>(allocate(sizeof(qnsTypeRecord)));
    r->name = name;
    r->str = readable;
    // Puts the record at entry 0 of its own list, with no address change.
    appendCast(r, r, nullptr);
    // Computed after the possible rehash, which changes the mask.
    unsigned b = hashName(name) & (table->numBuckets - 1);
    r->nextInBucket = table->buckets[b];
    table->buckets[b] = r;
    ++table->numRecords;
  }
  if (client) r->client = client;
  return r;
}

qnsTypeRecord* registerRecord(RecordId id, qnsClientRecord* client) {
  return registerRecord(kRecordNames[id].name, kRecordNames[id].readable, client);
}

const char* recordName(RecordId id) { return kRecordNames[id].name; }

// The first conversion registered for a pair stays; a later call with another convert function
// changes nothing.
void addCast(qnsTypeRecord* to, qnsTypeRecord* from, qnsPointerConversion convert) {
  for (unsigned i = 0; i < to->numCasts; ++i) {
    if (to->casts[i].type == from) return;
  }
  appendCast(to, from, convert);
}

bool attachPointerType(const char* moduleName) {
  if (!(ownPointerType.tp_flags & Py_TPFLAGS_READY) && PyType_Ready(&ownPointerType) < 0) return false;
  qnsTypeRecord* r = registerRecord(kRec_p_qnsPointerObject);
  // Only the first module to get here installs its type; later ones find a client and adopt its
  // pytype.
  if (!r->client) r->client = &ownPointerClient;
  PyTypeObject* type = r->client->pytype;
  if (type->tp_basicsize != ownPointerType.tp_basicsize) {
    PyErr_Format(PyExc_RuntimeError,
                 "Incompatible binding modules: %s has pointer objects of %zd bytes, but the loaded ones have %zd.",
                 moduleName, ownPointerType.tp_basicsize, type->tp_basicsize);
    return false;
  }
  registeredType = type;
  return true;
}

PyTypeObject* pointerType() { return registeredType; }

bool isPointerObject(PyObject* object) {
  PyTypeObject* type = Py_TYPE(object);
  // Before attachPointerType() only the name test can succeed. That test is exact, so a
  // differently named subclass of another module's unregistered type is not recognised.
  return (registeredType && PyType_IsSubtype(type, registeredType)) ||
         std::strcmp(type->tp_name, kPointerTypeName) == 0;
}

qnsPointerObject* pointerObjectOf(PyObject* object) {
  if (PyWeakref_CheckProxy(object)) object = PyWeakref_GET_OBJECT(object);  // None once it is dead
  return isPointerObject(object) ? reinterpret_cast<qnsPointerObject*>(object) : nullptr;
}

// On failure neither the result nor the ownership flag is touched; kDisown takes effect only after
// the conversion is settled.
bool convert(PyObject* object, void** result, qnsTypeRecord* target, int flags) {
  if (object == Py_None) {
    *result = nullptr;
    return true;
  }
  qnsPointerObject* o = pointerObjectOf(object);
  if (!o || !o->ty) return false;
  void* ptr = o->ptr;
  if (o->ty != target) {
    // Record pointers are compared, never names: each record is unique in the table.
    if (target->cachedFrom != o->ty) {
      // Searches from the newest entry down. With 3 entries it tries 2, 1, 0 and ends at -1 on a
      // miss, and that -1 is cached as well.
      int entry = static_cast<int>(target->numCasts) - 1;
      while (entry >= 0 && target->casts[entry].type != o->ty) --entry;
      target->cachedFrom = o->ty;
      target->cachedEntry = entry;
    }
    if (target->cachedEntry < 0) return false;
    if (qnsPointerConversion c = target->casts[target->cachedEntry].convert) ptr = c(ptr);
  }
  if (flags & kDisown) o->own = 0;
  *result = ptr;
  return true;
}

PyObject* wrapPointer(void* ptr, qnsTypeRecord* record, bool own, PyTypeObject* cls) {
  if (!cls) {
    // The hook gets the address of ptr, so it may adjust the pointer as it names a more derived
    // record. The loop ends at a record without a hook, or when the hook returns null or the same
    // record. Passing cls skips all this and keeps the record given.
    for (qnsTypeRecord* r; record->dcast && (r = record->dcast(&ptr)) && r != record;) record = r;
    cls = record->client && record->client->pytype ? record->client->pytype : registeredType;
  }
  PyObject* self = cls->tp_alloc(cls, 0);
  // The target is not destroyed here even when own is true; it remains the caller's to release.
  if (!self) return nullptr;
  auto* o = reinterpret_cast<qnsPointerObject*>(self);
  o->ptr = ptr;
  o->ty = record;
  o->own = own;
  o->next = nullptr;
  o->dict = nullptr;
  return self;
}

PyObject* newPointerObject(void* ptr, qnsTypeRecord* record, bool own) {
  if (!ptr) Py_RETURN_NONE;
  return wrapPointer(ptr, record, own);
}

PyObject* richCompare(PyObject* a, PyObject* b, int op) {
  if (!isPointerObject(a) || !isPointerObject(b)) Py_RETURN_NOTIMPLEMENTED;
  // Compared as integers because C++ leaves the order of unrelated pointers unspecified. Records
  // play no part: two objects of different types at one address are equal.
  auto x = reinterpret_cast<std::uintptr_t>(reinterpret_cast<qnsPointerObject*>(a)->ptr);
  auto y = reinterpret_cast<std::uintptr_t>(reinterpret_cast<qnsPointerObject*>(b)->ptr);
  switch (op) {
    case Py_LT:
      return PyBool_FromLong(x < y);
    case Py_LE:
      return PyBool_FromLong(x <= y);
    case Py_EQ:
      return PyBool_FromLong(x == y);
    case Py_NE:
      return PyBool_FromLong(x != y);
    case Py_GT:
      return PyBool_FromLong(x > y);
    case Py_GE:
      return PyBool_FromLong(x >= y);
    default:
      Py_RETURN_NOTIMPLEMENTED;
  }
}

bool makeThisDescriptors(PyObject** thisDescriptor, PyObject** thisownDescriptor) {
  *thisDescriptor = PyDescr_NewGetSet(registeredType, &pointerGetSet[0]);
  *thisownDescriptor = *thisDescriptor ? PyDescr_NewGetSet(registeredType, &pointerGetSet[1]) : nullptr;
  // The second descriptor is null if either creation failed, so this one test covers both; on
  // failure both outputs end up null with the Python error set.
  if (*thisownDescriptor) return true;
  Py_CLEAR(*thisDescriptor);
  return false;
}

PyObject* instanceMethod(PyObject*, PyObject* callable) {
  if (!PyCallable_Check(callable)) {
    return PyErr_Format(PyExc_TypeError, "%s() argument must be callable, not '%.200s'", kInstanceMethodName,
                        Py_TYPE(callable)->tp_name);
  }
  // A built-in function stored in a class is not bound to instances on access; this wrapper is,
  // and so passes the instance as first argument.
  return PyInstanceMethod_New(callable);
}

// For "a|b|c" the result points at "c" and the length is 1. It points into the record's own text,
// so the caller must not free it.
const char* shownName(const qnsTypeRecord* record, std::size_t* length) {
  const char* s = record->str ? record->str : record->name;
  const char* bar = std::strrchr(s, '|');
  if (bar) s = bar + 1;
  *length = std::strlen(s);
  return s;
}

}  // namespace qnBindRT
