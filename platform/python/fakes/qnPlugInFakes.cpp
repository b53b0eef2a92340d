// The fakes' tables, registry, log, counters and throws.
#include "qnPlugInFakes.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "qnBase.h"

namespace qnFakes {

namespace {

// The parent of a top-level kind. Being negative, it has no row in kKinds and ends every climb
// through parents, which run while k >= 0.
constexpr int kKind_IBase = -1;

// One row for each interface in the .inc file. Kinds are used as direct indexes, so row order must
// match the kKind_ constants; the static_assert below checks only the count. An iid may be null,
// and then answers() skips that row.
struct KindRow {
  const char* name;
  int parent;
  const qnCommon::Guid* iid;
  // The macro's lambda casts to Fake* because a captureless lambda converts only to a function
  // pointer with its exact return type.
  Fake* (*make)();
};
// clang-format off
const KindRow kKinds[] = {
#define QN_FAKE_INTERFACE(I, P, record) {#I, kKind_##P, qnPy::Iid<qnPlugIn::I>::value, [] { return static_cast<Fake*>(new Fake##I()); }},
#define QN_FAKE_OP(I, id, R, name, params, args, qual)
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
};

// The kind is the interface that declares the operation, so inherited operations are found by
// climbing to the parent's rows. Several rows may share a name.
struct OpRow {
  const char* name;
  const char* id;
  int kind;
};
const OpRow kOps[] = {
#define QN_FAKE_INTERFACE(I, P, record)
#define QN_FAKE_OP(I, id, R, name, params, args, qual) {#name, #id, kKind_##I},
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
};
// clang-format on
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == kNumKinds);
static_assert(sizeof(kOps) / sizeof(kOps[0]) == kNumOps);

// Indexed by the value of Throw, so the order must follow the enum.
constexpr const char* kThrowNames[] = {"none",
                                       "qnException",
                                       "qnCompatibilityError",
                                       "qnError",
                                       "qnOSError",
                                       "qnSocketError",
                                       "qnDesignException",
                                       "qnDesignError",
                                       "qnDMException",
                                       "qnDMError",
                                       "qnTechException",
                                       "qnTechError",
                                       "qnWaferException",
                                       "qnWaferError",
                                       "derivedTechError",
                                       "IException",
                                       "qnsException",
                                       "qnsIndexErrorException",
                                       "qnsCallbackFailure",
                                       "runtime_error",
                                       "bad_alloc",
                                       "nonException"};
static_assert(sizeof(kThrowNames) / sizeof(kThrowNames[0]) == static_cast<int>(Throw::kNumThrows));

// Allocated on first use and not deleted, so fakes and Values can still look themselves up during
// static construction and teardown, whatever the order.
std::unordered_map<const void*, Fake*>& registry() {
  static auto* fakes = new std::unordered_map<const void*, Fake*>();
  return *fakes;
}
std::vector<std::string> theLog;
bool logging = true;
int strings = 0;
int exceptionCopies = 0;

// Formats the message of e's id with text as its one argument.
void formatWith(Quillon_4::qnException& e, int count, ...) {
  // The count is not read. It is there because va_start needs a named last parameter that is not a
  // reference, which rules out e.
  va_list args;
  va_start(args, count);
  e.format(args);
  va_end(args);
}

// Has no name outside this source file, so a handler elsewhere can catch it only through a base
// such as qnTechError.
class DerivedTechError : public Quillon_4::qnTechError {
 public:
  DerivedTechError(qn::qnUInt4 id, const char* text) : qnTechError(id, text) {}
};

// An error reported through the platform's error interface. Thrown by value,
// so its reference count plays no part.
class FakeIException : public qnCommon::IException {
 public:
  FakeIException(qn::qnUInt4 id, std::string text) : id(id), text(std::move(text)) {}
  bool queryInterface(const qnCommon::Guid& iid, void** result) override {
    // Any other interface gets a null result and false.
    bool known = iid == qnCommon::IID_IBase || iid == qnCommon::IID_IException;
    *result = known ? this : nullptr;
    return known;
  }
  qnCommon::uint32 addRef() override { return 1; }
  qnCommon::uint32 release() override { return 1; }
  qnCommon::uint32 getRefCount() const override { return 1; }
  qnCommon::uint32 getMsgId() const override { return id; }
  const char* getMsg() const override { return text.c_str(); }

 private:
  qn::qnUInt4 id;
  std::string text;
};

// Counts heap copies that have not been deleted yet. The override on the destructor compiles only
// if E's destructor is virtual, which is what lets a delete through qnException* reach the
// decrement.
template <class E>
class CountedCopy final : public E {
 public:
  template <class... A>
  explicit CountedCopy(A&&... args) : E(std::forward<A>(args)...) {
    // Runs after E's constructor, so if that throws, the count stays unchanged, matching the
    // destructor that will not run.
    ++exceptionCopies;
  }
  ~CountedCopy() override { --exceptionCopies; }
};

template <class E>
Quillon_4::qnException* countedCopy(qn::qnUInt4 id, const std::string& text) {
  // The plain qnException is built from the id alone, so its text has to be formatted in a second
  // step. The other types take the text in their constructor.
  if constexpr (std::is_same_v<E, Quillon_4::qnException>) {
    auto* e = new CountedCopy<E>(id);
    formatWith(*e, 1, text.c_str());
    return e;
  } else {
    auto* e = new CountedCopy<E>(id, text.c_str());
    if constexpr (std::is_same_v<E, Quillon_4::qnCompatibilityError>) {
      e->setDatabaseName(kCompatibilityNames[0]);
      e->setBuildNames(kCompatibilityNames[1], kCompatibilityNames[2], kCompatibilityNames[3]);
    }
    return e;
  }
}

}  // namespace

// ---- Tables.

const char* kindName(int kind) { return kind >= 0 && kind < kNumKinds ? kKinds[kind].name : ""; }

// Matches the whole name, case included. The -1 for an unknown name must not be passed on to
// parentKind() or make(), which index the table unchecked.
int kindNamed(const char* name) {
  for (int k = 0; k < kNumKinds; ++k) {
    if (std::strcmp(kKinds[k].name, name) == 0) return k;
  }
  return -1;
}

// This and the next two accessors do no range check; the caller must pass a valid index. A kind
// directly under the root gives -1.
int parentKind(int kind) { return kKinds[kind].parent; }
const char* opName(int op) { return kOps[op].name; }
int opKind(int op) { return kOps[op].kind; }

// ---- Values.

Value::Value(Value&& other) noexcept { *this = std::move(other); }

// Takes over the reference that other holds without a new addRef. The move constructor runs this
// on a fresh Value, so object must start out null or releaseObject() would act on garbage.
Value& Value::operator=(Value&& other) noexcept {
  // Without this test a self-move would release the object and then lose it.
  if (this != &other) {
    releaseObject();
    type = other.type;
    numberValue = other.numberValue;
    realValue = other.realValue;
    textValue = std::move(other.textValue);
    raw = other.raw;
    object = other.object;
    objectIsFake = other.objectIsFake;
    items = std::move(other.items);
    // Clearing object keeps other's destructor from releasing the reference that has just moved
    // here.
    other.type = kUnset;
    other.object = nullptr;
    other.raw = nullptr;
  }
  return *this;
}

Value::~Value() { releaseObject(); }

// A fake can be destroyed while a Value still points to it. For objects that were fakes when
// stored, the registry is asked by address first, and release() is skipped if the entry is gone.
// Other objects are released unconditionally.
void Value::releaseObject() {
  if (object && (!objectIsFake || find(object))) object->release();
  object = nullptr;
}

Value Value::null() {
  Value v;
  v.type = kNull;
  return v;
}

Value Value::number(unsigned long long n) {
  Value v;
  v.type = kNumber;
  v.numberValue = n;
  return v;
}

Value Value::real(double d) {
  Value v;
  v.type = kReal;
  v.realValue = d;
  return v;
}

Value Value::text(std::string t) {
  Value v;
  v.type = kText;
  v.textValue = std::move(t);
  return v;
}

// A null object is allowed: raw is then kept with no reference held. Whether the object is a fake
// is settled here, while it is known to be alive, because releaseObject() cannot ask a dead one.
Value Value::pointer(void* raw, qnCommon::IBase* object) {
  Value v;
  v.type = kObject;
  v.raw = raw;
  v.object = object;
  v.objectIsFake = object && find(object);
  if (object) object->addRef();
  return v;
}

Value Value::sequence(std::vector<Value> items) {
  Value v;
  v.type = kSequence;
  v.items = std::move(items);
  return v;
}

// ---- Throws.

const char* throwName(Throw kind) { return kThrowNames[static_cast<int>(kind)]; }

// An unknown name gives kNumThrows, which callers must test for before throwName(), since it is
// one past the last name.
Throw throwNamed(const char* name) {
  for (int k = 0; k < static_cast<int>(Throw::kNumThrows); ++k) {
    if (std::strcmp(kThrowNames[k], name) == 0) return static_cast<Throw>(k);
  }
  return Throw::kNumThrows;
}

// Tells whether the message format for id can be filled with the single text that throwNow() and
// newExceptionCopy() supply. "100%% of %s" passes with one text, "%s: %s" fails with two, and "%d"
// or "%5s" fails at once. The range test relies on the message-based kinds being contiguous in
// Throw; kinds outside it use no format and pass.
bool isThrowable(Throw kind, qn::qnUInt4 id) {
  if (kind < Throw::kQnException || kind > Throw::kDerivedTechError) return true;
  int texts = 0;
  for (const char* f = Quillon_4::qnGetErrorFormat(id); *f; ++f) {
    if (*f != '%') continue;
    // Steps to the character after the percent sign. If the format ends there, this reads the
    // terminator and the function returns false before the loop could step past it.
    if (*++f == 's') {
      ++texts;
    } else if (*f != '%') {
      return false;
    }
  }
  return texts <= 1;
}

// Does not return for any kind. A throw copies the static type of its operand, so each type needs
// its own case; throwing through a shared base reference would slice off the derived part.
void throwNow(const ThrowSpec& spec) {
  const char* text = spec.text.c_str();
  switch (spec.kind) {
    case Throw::kQnException: {
      Quillon_4::qnException e(spec.id);
      formatWith(e, 1, text);
      throw e;
    }
    case Throw::kQnCompatibilityError: {
      Quillon_4::qnCompatibilityError e(spec.id, text);
      e.setDatabaseName(kCompatibilityNames[0]);
      e.setBuildNames(kCompatibilityNames[1], kCompatibilityNames[2], kCompatibilityNames[3]);
      throw e;
    }
    case Throw::kQnError:
      throw Quillon_4::qnError(spec.id, text);
    case Throw::kQnOSError:
      throw Quillon_4::qnOSError(spec.id, text);
    case Throw::kQnSocketError:
      throw Quillon_4::qnSocketError(spec.id, text);
    case Throw::kQnDesignException:
      throw Quillon_4::qnDesignException(spec.id, text);
    case Throw::kQnDesignError:
      throw Quillon_4::qnDesignError(spec.id, text);
    case Throw::kQnDMException:
      throw Quillon_4::qnDMException(spec.id, text);
    case Throw::kQnDMError:
      throw Quillon_4::qnDMError(spec.id, text);
    case Throw::kQnTechException:
      throw Quillon_4::qnTechException(spec.id, text);
    case Throw::kQnTechError:
      throw Quillon_4::qnTechError(spec.id, text);
    case Throw::kQnWaferException:
      throw Quillon_4::qnWaferException(spec.id, text);
    case Throw::kQnWaferError:
      throw Quillon_4::qnWaferError(spec.id, text);
    case Throw::kDerivedTechError:
      throw DerivedTechError(spec.id, text);
    case Throw::kIException:
      throw FakeIException(spec.id, spec.text);
    case Throw::kQnsException:
      throw qnsException(text);
    case Throw::kQnsIndexErrorException:
      throw qnsIndexErrorException(text);
    case Throw::kQnsCallbackFailure:
      throw qnsCallbackFailure(text);
    case Throw::kRuntimeError:
      throw std::runtime_error(spec.text);
    case Throw::kBadAlloc:
      throw std::bad_alloc();
    // These leave the switch and throw the id as an int, so id 42 throws int 42. This includes
    // kNone, so a caller that wants no throw must not call this at all.
    case Throw::kNonException:
    case Throw::kNone:
    case Throw::kNumThrows:
      break;
  }
  throw static_cast<int>(spec.id);
}

// The caller owns the result, and deleting it lowers liveExceptionCopies(). Kinds without a case,
// kDerivedTechError among them, give null.
Quillon_4::qnException* newExceptionCopy(Throw kind, qn::qnUInt4 id, const std::string& text) {
  switch (kind) {
    case Throw::kQnException:
      return countedCopy<Quillon_4::qnException>(id, text);
    case Throw::kQnCompatibilityError:
      return countedCopy<Quillon_4::qnCompatibilityError>(id, text);
    case Throw::kQnError:
      return countedCopy<Quillon_4::qnError>(id, text);
    case Throw::kQnOSError:
      return countedCopy<Quillon_4::qnOSError>(id, text);
    case Throw::kQnSocketError:
      return countedCopy<Quillon_4::qnSocketError>(id, text);
    case Throw::kQnDesignException:
      return countedCopy<Quillon_4::qnDesignException>(id, text);
    case Throw::kQnDesignError:
      return countedCopy<Quillon_4::qnDesignError>(id, text);
    case Throw::kQnDMException:
      return countedCopy<Quillon_4::qnDMException>(id, text);
    case Throw::kQnDMError:
      return countedCopy<Quillon_4::qnDMError>(id, text);
    case Throw::kQnTechException:
      return countedCopy<Quillon_4::qnTechException>(id, text);
    case Throw::kQnTechError:
      return countedCopy<Quillon_4::qnTechError>(id, text);
    case Throw::kQnWaferException:
      return countedCopy<Quillon_4::qnWaferException>(id, text);
    case Throw::kQnWaferError:
      return countedCopy<Quillon_4::qnWaferError>(id, text);
    default:
      return nullptr;
  }
}

// ---- Fakes.

Fake::Fake(qnCommon::IBase* selfIn) : self(selfIn) { registry()[self] = this; }

// The entry goes first. If one of this fake's own configured values points back to it,
// releaseObject() then finds no entry and does not call release() on an object that is being torn
// down.
Fake::~Fake() {
  registry().erase(self);
  clearConfigs();
}

// Climbs from the fake's own kind through its parents. IID_IBase is tested separately because the
// root has no row.
bool Fake::answers(const qnCommon::Guid& iid) const {
  for (int k = kindIndex; k >= 0; k = kKinds[k].parent) {
    if (kKinds[k].iid && *kKinds[k].iid == iid) return true;
  }
  return iid == qnCommon::IID_IBase;
}

// Overloads share a name, so there can be several matches: the fake's own kind first, then each
// parent, in table order within a kind.
std::vector<int> Fake::opsNamed(const char* name) const {
  std::vector<int> ops;
  for (int k = kindIndex; k >= 0; k = kKinds[k].parent) {
    for (int op = 0; op < kNumOps; ++op) {
      if (kOps[op].kind == k && std::strcmp(kOps[op].name, name) == 0) ops.push_back(op);
    }
  }
  return ops;
}

int Fake::opWithId(const char* id) const {
  for (int k = kindIndex; k >= 0; k = kKinds[k].parent) {
    for (int op = 0; op < kNumOps; ++op) {
      if (kOps[op].kind == k && std::strcmp(kOps[op].id, id) == 0) return op;
    }
  }
  return -1;
}

// Only looks up, with null for an operation that has no configuration; config() creates the entry
// instead.
Config* Fake::configFor(int op) {
  if (!configs) return nullptr;
  auto it = configs->find(op);
  return it == configs->end() ? nullptr : &it->second;
}

// The reference stays valid while other operations are added, since unordered_map does not move
// its elements, but not past clearConfigs().
Config& Fake::config(int op) {
  if (!configs) configs = std::make_unique<std::unordered_map<int, Config>>();
  return (*configs)[op];
}

void Fake::clearConfigs() { configs.reset(); }

void Fake::resetSequences() {
  if (!configs) return;
  for (auto& entry : *configs) entry.second.position = 0;
}

// The constructor registers the fake but does not know its kind, so kindIndex is set afterwards.
// An empty label falls back to the interface name.
Fake* make(int kind, std::string label) {
  Fake* f = kKinds[kind].make();
  f->kindIndex = kind;
  f->labelText = label.empty() ? kKinds[kind].name : std::move(label);
  return f;
}

// Matches only the exact IBase address given to the constructor. A pointer to another base of the
// same fake may differ and then is not found.
Fake* find(const void* address) {
  auto it = registry().find(address);
  return it == registry().end() ? nullptr : it->second;
}

void destroy(Fake* fake) { delete fake; }

class FakeDatabaseObject : public Quillon_4::qnObject {
 public:
  explicit FakeDatabaseObject(qn::qnUInt4 typeNumber) : qnObject(typeNumber, nullptr) {}
};
// Owns the objects until destroyAll(). Each is allocated separately, so pointers already handed
// out survive growth of the vector.
std::vector<std::unique_ptr<FakeDatabaseObject>> databaseObjects;

Quillon_4::qnObject* newDatabaseObject(qn::qnUInt4 typeNumber) {
  databaseObjects.push_back(std::make_unique<FakeDatabaseObject>(typeNumber));
  return databaseObjects.back().get();
}

// The first loop walks the registry itself, so a release it triggers must not create or delete a
// fake. The second takes begin() afresh each time because every destructor erases its own entry.
// The log and the logging flag are left as they are.
void destroyAll() {
  // Configured objects may be other fakes: release them all while every fake lives.
  for (auto& entry : registry()) entry.second->clearConfigs();
  while (!registry().empty()) delete registry().begin()->second;
  databaseObjects.clear();
}

// ---- Log and counters.

void setLogging(bool on) { logging = on; }
bool isLogging() { return logging; }

// Swapping empties the log, so each line is handed out once.
std::vector<std::string> takeLog() {
  std::vector<std::string> lines;
  lines.swap(theLog);
  return lines;
}

// With label "db", operation "open" and arguments "1, null" this adds db.open(1, null). It does
// not look at the logging flag, so callers must check isLogging() themselves.
void logCall(const Fake& fake, int op, const std::string& arguments) {
  std::string line = fake.label();
  line += '.';
  line += opName(op);
  line += '(';
  line += arguments;
  line += ')';
  theLog.push_back(std::move(line));
}

int liveFakes() { return static_cast<int>(registry().size()); }
int liveStrings() { return strings; }
int liveExceptionCopies() { return exceptionCopies; }

CountingString::CountingString(const char* text) : StringImp(text) { ++strings; }
CountingString::~CountingString() { --strings; }

// The addRef() is made on the caller's behalf, who must release it. Text after an embedded null
// character is dropped, because the string is built from c_str().
qnCommon::IString* newString(const std::string& text) {
  auto* s = new CountingString(text.c_str());
  s->addRef();
  return s;
}

// ---- Formatting.

void formatText(std::string& out, const char* text) {
  // Left unquoted, so a null pointer differs from the text "null", which gets quotes.
  if (!text) {
    out += "null";
    return;
  }
  out += '"';
  // Read as unsigned so that bytes from 0x80 up do not turn negative, pass the < 0x20 test and
  // print as ffffffc3. A newline becomes \x0a, and a UTF-8 é becomes \xc3\xa9.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += static_cast<char>(*p);
    } else if (*p < 0x20 || *p >= 0x7F) {
      // Backslash, x, two hex digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", *p);
      out += escaped;
    } else {
      out += static_cast<char>(*p);
    }
  }
  out += '"';
}

// Fakes print as their label, which unlike an address stays the same from run to run.
void formatPointer(std::string& out, const void* p) {
  if (!p) {
    out += "null";
  } else if (const Fake* f = find(p)) {
    out += f->label();
  } else {
    // A 64-bit address needs 19 characters: 0x, 16 digits and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    out += text;
  }
}

void formatNumber(std::string& out, long long n) { out += std::to_string(n); }
void formatUnsigned(std::string& out, unsigned long long n) { out += std::to_string(n); }

}  // namespace qnFakes
