// Public header of libqnCommon: the plug-in base interfaces. Depends on libc
// only; nothing here knows the rest of the platform.
#pragma once

#include <cstdint>
#include <cstring>

namespace qnCommon {

typedef std::int16_t int16;
typedef std::int32_t int32;
typedef std::int64_t int64;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::uintptr_t uintPtr;
typedef std::uint8_t byte;

// A 16-byte interface identifier.
struct Guid {
  uint32 data1;
  uint16 data2;
  uint16 data3;
  byte data4[8];
};
inline bool operator==(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof(Guid)) == 0; }
inline bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

extern const Guid IID_IBase;
extern const Guid IID_IString;
extern const Guid IID_IException;

// The root of every interface. Interfaces derive by single inheritance, so a
// conversion to a base keeps the object's address.
class IBase {
 public:
  virtual ~IBase() {}
  // Stores the object as the interface of that identifier and adds a
  // reference; false (and *result null) when it does not implement it.
  virtual bool queryInterface(const Guid& iid, void** result) = 0;
  virtual uint32 addRef() = 0;
  virtual uint32 release() = 0;  // deletes the object at zero
  virtual uint32 getRefCount() const = 0;
};

// Owns one reference of an interface object; movable, not copyable.
template <class T>
class SRef {
 public:
  SRef() = default;
  // Takes over a reference the caller already holds.
  explicit SRef(T* object) : object(object) {}
  SRef(SRef&& other) noexcept : object(other.object) { other.object = nullptr; }
  SRef& operator=(SRef&& other) noexcept {
    if (this != &other) {
      reset();
      object = other.object;
      other.object = nullptr;
    }
    return *this;
  }
  SRef(const SRef&) = delete;
  SRef& operator=(const SRef&) = delete;
  ~SRef() { reset(); }

  T* get() const { return object; }
  T* operator->() const { return object; }
  explicit operator bool() const { return object != nullptr; }
  void reset(T* other = nullptr) {
    if (object) object->release();
    object = other;
  }
  // Gives up the reference without releasing it.
  T* detach() {
    T* o = object;
    object = nullptr;
    return o;
  }

 private:
  T* object = nullptr;
};

class IString : public IBase {
 public:
  virtual const char* getString() const = 0;
};

// The platform's error interface, for plug-ins that report through interfaces.
class IException : public IBase {
 public:
  virtual uint32 getMsgId() const = 0;
  virtual const char* getMsg() const = 0;
};

// An iterator over interface objects: next() stores the next one (with a
// reference the caller releases) and returns false at the end.
template <class T, const Guid* IID>
class IIter : public IBase {
 public:
  virtual bool next(T& item) = 0;
  virtual void reset() = 0;
};

template <class T, const Guid* IIDseq, const Guid* IIDiter>
class ISequence : public IBase {
 public:
  virtual bool getIter(IIter<T, IIDiter>*& iter) = 0;
  virtual uint32 getCount() = 0;
};

extern const Guid IID_IBaseIter;
extern const Guid IID_IBaseSequence;
typedef IIter<IBase*, &IID_IBaseIter> IBaseIter;
typedef ISequence<IBase*, &IID_IBaseSequence, &IID_IBaseIter> IBaseSequence;

class IFactory : public IBase {};
class ICompatibility : public IBase {};

// Reference counting and the common operations for an implementation of the
// interface T; the implementation names T's identifier by overriding
// interfaceId().
template <class T>
class PlugInBase : public T {
 public:
  bool queryInterface(const Guid& iid, void** result) override {
    if (iid == IID_IBase || iid == interfaceId()) {
      *result = static_cast<T*>(this);
      addRef();
      return true;
    }
    *result = nullptr;
    return false;
  }
  uint32 addRef() override { return ++refCount; }
  uint32 release() override {
    uint32 n = refCount ? --refCount : 0;
    if (n == 0) delete this;
    return n;
  }
  uint32 getRefCount() const override { return refCount; }

 protected:
  PlugInBase() = default;
  // The identifier of T; an implementation may override it.
  virtual const Guid& interfaceId() const { return IID_IBase; }

 private:
  uint32 refCount = 0;
};

class FactoryBase : public PlugInBase<IFactory> {};

// A reference-counted string that deletes itself at zero.
class StringImp : public PlugInBase<IString> {
 public:
  explicit StringImp(const char* text);
  ~StringImp() override;
  const char* getString() const override { return text; }

 protected:
  const Guid& interfaceId() const override { return IID_IString; }

 private:
  char* text;
};

// How platform shared libraries are named on this system.
struct InstallDir {
  static const char* const prefix;  // "lib"
  static const char* const suffix;  // ".so"
};

}  // namespace qnCommon
