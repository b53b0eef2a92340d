// C++ fakes of every plug-in interface, for the tests of the binding modules.
// A fake logs one line per operation ("label.operation(arguments)", arguments
// as received), returns the result configured for the operation, stores the
// configured out-value into its out-parameter, or throws the configured kind.
//
// Ownership: fakes belong to the registry (destroy(), destroyAll(), or a
// delete through their interface); release() never deletes one. A stored
// out-parameter comes with a reference the receiver releases; a configured
// object is referenced while it stays configured.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "qnPlugIn.h"
#include "qnPyInterfaces.h"

namespace Quillon_4 {
class qnObject;
}

namespace qnFakes {

using namespace qnPlugIn;

// ---- Kinds of fake and their operations, from the rows.

enum Kind {
#define QN_FAKE_INTERFACE(I, P, record) kKind_##I,
#define QN_FAKE_OP(I, id, R, name, params, args, qual)
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
  kNumKinds
};

enum Op {
#define QN_FAKE_INTERFACE(I, P, record)
#define QN_FAKE_OP(I, id, R, name, params, args, qual) kOp_##I##_##id,
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
  kNumOps
};

const char* kindName(int kind);
int kindNamed(const char* name);  // -1 when there is none
int parentKind(int kind);         // -1 for a direct IBase interface
const char* opName(int op);
int opKind(int op);

// ---- What a fake is told to do.

// A configured result or out-value. An object value is referenced while set.
class Value {
 public:
  enum Type { kUnset, kNull, kNumber, kReal, kText, kObject, kSequence };

  Value() = default;
  Value(Value&& other) noexcept;
  Value& operator=(Value&& other) noexcept;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value();

  static Value null();
  static Value number(unsigned long long n);
  static Value real(double d);
  static Value text(std::string t);
  // raw is the pointer given; object its interface view (null when raw is no
  // interface), referenced here.
  static Value pointer(void* raw, qnCommon::IBase* object);
  static Value sequence(std::vector<Value> items);

  Type type = kUnset;
  unsigned long long numberValue = 0;
  double realValue = 0;
  std::string textValue;
  void* raw = nullptr;
  qnCommon::IBase* object = nullptr;
  std::vector<Value> items;

 private:
  void releaseObject();
  bool objectIsFake = false;  // released only while that fake lives
};

// The exceptions a fake throws on demand.
enum class Throw {
  kNone,
  kQnException,
  kQnCompatibilityError,
  kQnError,
  kQnOSError,
  kQnSocketError,
  kQnDesignException,
  kQnDesignError,
  kQnDMException,
  kQnDMError,
  kQnTechException,
  kQnTechError,
  kQnWaferException,
  kQnWaferError,
  kDerivedTechError,  // a class derived from qnTechError that the binding does not know
  kIException,        // a qnCommon::IException implementation
  kQnsException,
  kQnsIndexErrorException,
  kQnsCallbackFailure,
  kRuntimeError,
  kBadAlloc,
  kNonException,  // an int
  kNumThrows
};
const char* throwName(Throw kind);
Throw throwNamed(const char* name);  // kNumThrows when there is none

struct ThrowSpec {
  Throw kind = Throw::kNone;
  qn::qnUInt4 id = 0;
  std::string text;
};
// False when kind is a platform class and the message of id takes arguments
// other than one text: the fake formats the message with the text alone.
bool isThrowable(Throw kind, qn::qnUInt4 id);
[[noreturn]] void throwNow(const ThrowSpec& spec);

// The platform's database and build names of a compatibility error a fake throws.
inline constexpr const char* kCompatibilityNames[] = {"fakeDatabase", "fakeApp", "fakeKit", "fakeDataModel"};

struct Config {
  Value result;
  Value out;  // a sequence gives one item per call, then nothing
  ThrowSpec thrown;
  std::size_t position = 0;
};

// ---- The fakes.

class Fake {
 public:
  virtual ~Fake();
  Fake(const Fake&) = delete;
  Fake& operator=(const Fake&) = delete;

  qnCommon::IBase* object() const { return self; }
  int kind() const { return kindIndex; }
  const std::string& label() const { return labelText; }
  void setLabel(std::string label) { labelText = std::move(label); }
  qnCommon::uint32 refCount() const { return references; }

  // Whether the fake answers iid in queryInterface: its kind's identifier and
  // those of its bases.
  bool answers(const qnCommon::Guid& iid) const;

  // The operations of the fake's kind (its bases' included) named name.
  std::vector<int> opsNamed(const char* name) const;
  // The one operation whose row id is id ("getMetric2" for an overload), else -1.
  int opWithId(const char* id) const;
  bool hasConfigs() const { return configs != nullptr; }
  Config* configFor(int op);
  Config& config(int op);
  void clearConfigs();
  void resetSequences();

 protected:
  explicit Fake(qnCommon::IBase* self);
  qnCommon::uint32 references = 0;

 private:
  friend Fake* make(int kind, std::string label);
  qnCommon::IBase* self;
  int kindIndex = -1;
  std::string labelText;
  std::unique_ptr<std::unordered_map<int, Config>> configs;
};

Fake* make(int kind, std::string label);
Fake* find(const void* address);  // the live fake at that address, else null
void destroy(Fake* fake);
void destroyAll();  // database objects too

// A platform database object answering getType() with any number (numbers
// without a class included), for the downcast tests. It belongs to the
// fakes: destroyAll() deletes it.
Quillon_4::qnObject* newDatabaseObject(qn::qnUInt4 typeNumber);

// ---- Logging and counting.

void setLogging(bool on);
std::vector<std::string> takeLog();
int liveFakes();
int liveStrings();
int liveExceptionCopies();

// A reference-counted string that counts its live instances; it starts with no
// reference and deletes itself when released to zero.
class CountingString : public qnCommon::StringImp {
 public:
  explicit CountingString(const char* text);
  ~CountingString() override;
};
// A new counting string with one reference, owned by the caller.
qnCommon::IString* newString(const std::string& text);

// A heap copy of a platform exception of that kind, of a class derived from it
// that counts its live instances; null for a kind that is no platform class.
Quillon_4::qnException* newExceptionCopy(Throw kind, qn::qnUInt4 id, const std::string& text);

// ---- Storing and returning configured values.

// Stores v into an out-parameter of interface pointer type (with a reference
// for the receiver); an unset v leaves it alone.
template <class T>
void storePointer(T*& cell, const Value* v) {
  if (!v || v->type == Value::kUnset) return;
  if constexpr (std::is_base_of_v<qnCommon::IString, T>) {
    if (v->type == Value::kText) {
      cell = qnPy::queryAs<T>(newString(v->textValue));
      if (cell) cell->release();  // the query's reference; newString's stays for the receiver
      return;
    }
  }
  cell = v->type == Value::kObject ? qnPy::queryAs<T>(v->object) : nullptr;
}

template <class T>
struct IsSRef : std::false_type {};
template <class T>
struct IsSRef<qnCommon::SRef<T>> : std::true_type {
  using Interface = T;
};

template <class R>
R resultOf(const Value* v) {
  if (v && v->type == Value::kUnset) v = nullptr;
  if constexpr (std::is_same_v<R, bool>) {
    return v && v->numberValue != 0;
  } else if constexpr (std::is_same_v<R, const char*>) {
    return v && v->type == Value::kText ? v->textValue.c_str() : nullptr;
  } else if constexpr (std::is_same_v<R, void*>) {
    return v ? v->raw : nullptr;
  } else if constexpr (IsSRef<R>::value) {
    using I = typename IsSRef<R>::Interface;
    if (!v) return R();
    if constexpr (std::is_same_v<I, qnCommon::IString>) {
      if (v->type == Value::kText) return R(newString(v->textValue));
    }
    return R(v->type == Value::kObject ? qnPy::queryAs<I>(v->object) : nullptr);
  } else {
    static_assert(std::is_arithmetic_v<R>);
    return v ? static_cast<R>(v->numberValue) : R();
  }
}

void logCall(const Fake& fake, int op, const std::string& arguments);
bool isLogging();

// One argument as the log shows it.
template <class P>
void formatArgument(std::string& out, const P& a);
void formatText(std::string& out, const char* text);
void formatPointer(std::string& out, const void* p);
void formatNumber(std::string& out, long long n);
void formatUnsigned(std::string& out, unsigned long long n);

template <class P>
void formatArgument(std::string& out, const P& a) {
  using T = std::remove_cv_t<std::remove_reference_t<P>>;
  if constexpr (std::is_lvalue_reference_v<P>) {
    formatPointer(out, &a);  // an out-parameter: its location
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    formatText(out, a);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += a ? "true" : "false";
  } else if constexpr (std::is_pointer_v<T>) {
    formatPointer(out, a);
  } else if constexpr (std::is_enum_v<T> || std::is_signed_v<T>) {
    formatNumber(out, static_cast<long long>(a));
  } else {
    formatUnsigned(out, static_cast<unsigned long long>(a));
  }
}

// What happens to one parameter after the log and the throw check: an
// out-parameter receives the out-value, a writable text buffer its text.
template <class P>
void storeParameter(P& a, const Value* v) {
  if constexpr (std::is_lvalue_reference_v<P>) {
    using T = std::remove_reference_t<P>;
    if constexpr (std::is_pointer_v<T>) {
      storePointer(a, v);
    } else if (v && (v->type == Value::kNumber || v->type == Value::kReal)) {
      a = v->type == Value::kReal ? static_cast<T>(v->realValue) : static_cast<T>(v->numberValue);
    }
  } else if constexpr (std::is_same_v<P, char*>) {
    if (v && v->type == Value::kText && a) {
      // Never more than the interface promises to write.
      std::size_t n = std::min<std::size_t>(v->textValue.size(), cMaxViewTypeNameLength);
      v->textValue.copy(a, n);
      a[n] = '\0';
    }
  }
}

template <class Sig>
struct Invoke;

template <class R, class... P>
struct Invoke<R(P...)> {
  static R run(const Fake& self, int op, P... args) {
    Fake& fake = const_cast<Fake&>(self);
    if (isLogging()) {
      std::string arguments;
      bool first = true;
      ((arguments += first ? "" : ", ", first = false, formatArgument<P>(arguments, args)), ...);
      (void)first;
      logCall(fake, op, arguments);
    }
    if (fake.hasConfigs() && std::strcmp(opName(op), "reset") == 0) fake.resetSequences();
    Config* c = fake.configFor(op);
    if (!c) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return resultOf<R>(nullptr);
      }
    }
    if (c->thrown.kind != Throw::kNone) throwNow(c->thrown);
    const Value* out = &c->out;
    bool hasItem = true;
    if (out->type == Value::kSequence) {
      hasItem = c->position < out->items.size();
      out = hasItem ? &out->items[c->position++] : nullptr;
    }
    (storeParameter<P>(args, out), ...);
    (void)out;
    if constexpr (std::is_same_v<R, bool>) {
      if (c->result.type == Value::kUnset && c->out.type == Value::kSequence) return hasItem;
    }
    if constexpr (!std::is_void_v<R>) return resultOf<R>(&c->result);
  }
};

// The fake of interface I: the IBase operations, then one override per row.
template <class I>
class FakeCore : public I, public Fake {
 public:
  FakeCore() : Fake(static_cast<qnCommon::IBase*>(static_cast<I*>(this))) {}

  bool queryInterface(const qnCommon::Guid& iid, void** result) override {
    if (!answers(iid)) {
      *result = nullptr;
      return false;
    }
    *result = static_cast<I*>(this);
    ++references;
    return true;
  }
  qnCommon::uint32 addRef() override { return ++references; }
  qnCommon::uint32 release() override { return references ? --references : 0; }
  qnCommon::uint32 getRefCount() const override { return references; }
};

template <class B>
using Impl_IBase = B;

#define QN_FAKE_ARGUMENTS(...) __VA_ARGS__
#define QN_FAKE_INTERFACE(I, P, record) \
  template <class B>                    \
  class Impl_##I : public Impl_##P<B> { \
   public:
#define QN_FAKE_OP(I, id, R, name, params, args, qual)                                             \
  R name params qual override {                                                                    \
    return Invoke<R params>::run(*this, kOp_##I##_##id QN_FAKE_COMMA args QN_FAKE_ARGUMENTS args); \
  }
#define QN_FAKE_END(I) \
  }                    \
  ;
// A comma before the arguments only when there are some.
#define QN_FAKE_COMMA(...) __VA_OPT__(, )
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END
#undef QN_FAKE_COMMA
#undef QN_FAKE_ARGUMENTS

// The fake class of a kind, for tests that need the C++ type.
#define QN_FAKE_INTERFACE(I, P, record) using Fake##I = Impl_##I<FakeCore<qnPlugIn::I>>;
#define QN_FAKE_OP(I, id, R, name, params, args, qual)
#define QN_FAKE_END(I)
#include "qnPlugInFakeOps.inc"
#undef QN_FAKE_INTERFACE
#undef QN_FAKE_OP
#undef QN_FAKE_END

}  // namespace qnFakes
