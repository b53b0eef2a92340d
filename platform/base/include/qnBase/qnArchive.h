#pragma once
// The layer's database file format (internal to the platform libraries).
//
// One format serves "tech.db", "design.db" and "data.dm". Little-endian:
//   header  "QNDB", u16 format version, u16 database kind (object type of the
//           database), u32 flags (bit 0: body compressed with zlib), u32 object
//           count, u64 body length (uncompressed)
//   body    records {u16 object type, u32 id, u32 payload length, payload}
//   trailer u32 CRC-32 of the header and the uncompressed body
// Everything read is validated; a damaged file throws qnDMError 2007 and a file
// written by a newer format version throws qnCompatibilityError 2008.
//
// Object payloads are written from one field table per class (qnObjectDesc) by
// the generic writer and read back by the generic reader, so a class added
// later only adds its table. A field added by a later format version carries
// that version in `since` and keeps its default when an older file is read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "qnBase/qnArray.h"
#include "qnBase/qnException.h"
#include "qnBase/qnGeometry.h"
#include "qnBase/qnName.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnParam.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

inline constexpr std::uint16_t qnArchiveFormatVersion = 1;
inline constexpr std::uint32_t qnArchiveCompressedFlag = 0x1;
inline constexpr std::size_t qnArchiveHeaderSize = 24;
inline constexpr std::size_t qnArchiveRecordHeaderSize = 10;

// CRC-32 (the zlib polynomial); `crc` continues an earlier sum.
std::uint32_t qnCrc32(const void* data, std::size_t length, std::uint32_t crc = 0);

// Writes `length` bytes to `path` atomically: a temporary "<path>.tmp.<pid>" in
// the same directory, flushed and fsynced, then renamed over the target (in a
// save batch, qnSaveBatch, renamed at once and synced when the batch closes).
// On any failure the temporary file is removed, the old file stays as it was
// and qnOSError 402 is thrown. A target or directory that is not writable
// (qnIsWritablePath) is refused the same way, so a read-only file is never
// replaced behind its owner's back.
// The new file keeps the permission bits of the file it replaces.
void qnAtomicWriteFile(const char* path, const void* data, std::size_t length);

// Makes the folder and its missing parents (qnOSError 401 on failure). With
// `durable`, the entry of each level made is synced as a save's folder: when
// the open batch closes, or at once outside a batch.
void qnMakeFolders(const char* path, bool durable);
// A folder whose entries changed (a file or folder made in it): synced when
// the open batch closes, or at once outside a batch.
void qnSyncFolderEntries(const char* folder);

// Whether the file or directory at `path` may be written. The permission bits
// count for the superuser too, so a directory made read-only (0500) refuses
// saves whoever runs the program.
bool qnIsWritablePath(const char* path);

// Reads a whole regular file; throws qnOSError 403 when it cannot be read or
// is something else (a directory, a device, a FIFO).
std::vector<unsigned char> qnReadWholeFile(const char* path);
// Maps a whole regular file of 1 MiB or more read-only and sets `size`; null
// when the file is smaller, is something else or cannot be mapped, and then
// qnReadWholeFile reads it. Files are replaced by renaming, never rewritten
// in place, so a mapping keeps the content it was made with.
std::shared_ptr<const unsigned char> qnMapWholeFile(const char* path, std::size_t& size);

// Gives the pages of freed heap blocks back to the system: after a large
// load, its buffers and tables would otherwise stay resident.
void qnReleaseFreedMemory();

// Throws qnDMError 2007 for `path` with `reason`.
[[noreturn]] void qnArchiveDamaged(const std::string& path, const char* reason);
// Throws qnCompatibilityError 2008.
[[noreturn]] void qnArchiveNewerVersion(const std::string& path, unsigned version, unsigned supported);
// Throws qnError 101 for a database too large for the format.
[[noreturn]] void qnArchiveTooLarge();
// Throws qnOSError `id` (402 write, 403 read) with the path and strerror(err).
[[noreturn]] void qnArchiveOSError(unsigned id, const char* path, int err);

class qnArchiveWriter;
class qnArchiveCursor;
// qnString fields (the string class lives in its own header).
void qnArchivePutString(qnArchiveWriter& out, const void* qnStringObject);
void qnArchiveGetString(qnArchiveCursor& in, void* qnStringObject);
inline void qnArchivePutText(qnArchiveWriter& out, const qnString& s) { qnArchivePutString(out, &s); }
inline qnString qnArchiveGetText(qnArchiveCursor& in) {
  qnString s;
  qnArchiveGetString(in, &s);
  return s;
}
// Weak references: u32 kind (0 for none), scope, name. What is read is
// unbound; it finds its object by kind, scope and name when first resolved.
void qnArchivePutWeakRef(qnArchiveWriter& out, const qnWeakRefBase& ref);
void qnArchiveGetWeakRef(qnArchiveCursor& in, qnWeakRefBase& ref);

// --- writing -----------------------------------------------------------------

class qnArchiveWriter {
 public:
  qnArchiveWriter();
  ~qnArchiveWriter();
  qnArchiveWriter(const qnArchiveWriter&) = delete;
  qnArchiveWriter& operator=(const qnArchiveWriter&) = delete;

  void putU8(std::uint8_t v) {
    unsigned char* p = room(1);
    *p = v;
    ++length;
  }
  void putU16(std::uint16_t v) { putLE(v); }
  void putU32(std::uint32_t v) { putLE(v); }
  void putU64(std::uint64_t v) { putLE(v); }
  void putI8(std::int8_t v) { putU8(static_cast<std::uint8_t>(v)); }
  void putI16(std::int16_t v) { putLE(static_cast<std::uint16_t>(v)); }
  void putI32(std::int32_t v) { putLE(static_cast<std::uint32_t>(v)); }
  void putI64(std::int64_t v) { putLE(static_cast<std::uint64_t>(v)); }
  void putF32(float v);
  void putF64(double v);
  void putBool(bool v) { putU8(v ? 1 : 0); }
  // u32 byte count, then the bytes (no terminator).
  void putBytes(const void* data, std::size_t length);
  void putString(std::string_view text) { putBytes(text.data(), text.size()); }

  // A record frames one object; the payload length is patched by endRecord.
  void beginRecord(std::uint16_t type, std::uint32_t id);
  void endRecord();
  std::uint32_t getCount() const { return count; }

  // Room for `bytes` more body bytes, so that a writer that knows roughly
  // what it writes grows its buffer once.
  void reserve(std::size_t bytes);

  // The complete file image; the body is compressed when `compressionLevel`
  // is above 0 (levels above 9 count as 9).
  std::vector<unsigned char> finish(std::uint16_t kind, int compressionLevel) const;
  // The same image written to `path` as qnAtomicWriteFile writes; an
  // uncompressed body is written from where it was built, without a copy.
  void writeFile(const char* path, std::uint16_t kind, int compressionLevel);

 private:
  // The buffer starts with room for the file header.
  unsigned char* room(std::size_t n) {
    if (capacity - length < n) grow(n);
    return buffer + length;
  }
  void grow(std::size_t n);
  void header(unsigned char* to, std::uint16_t kind, bool compressed) const;
  template <class U>
  void putLE(U v) {
    // Composed apart and stored whole: stores through the buffer could
    // otherwise alias the writer's own members.
    unsigned char bytes[sizeof(U)];
    for (unsigned i = 0; i < sizeof(U); ++i) {
      bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    std::memcpy(room(sizeof(U)), bytes, sizeof(U));
    length += sizeof(U);
  }

  unsigned char* buffer = nullptr;
  std::size_t length = 0;  // header room included
  std::size_t capacity = 0;
  std::size_t recordStart = 0;
  bool inRecord = false;
  std::uint32_t count = 0;
};

// --- reading -----------------------------------------------------------------

// A bounds-checked cursor over one record's payload; any read past its end is
// a damaged file.
class qnArchiveCursor {
 public:
  qnArchiveCursor(const std::string& path, const unsigned char* data, std::size_t length)
      : path(&path), pos(data), end(data + length) {}

  std::uint8_t getU8() {
    need(1);
    return *pos++;
  }
  std::uint16_t getU16() { return getLE<std::uint16_t>(); }
  std::uint32_t getU32() { return getLE<std::uint32_t>(); }
  std::uint64_t getU64() { return getLE<std::uint64_t>(); }
  std::int8_t getI8() { return static_cast<std::int8_t>(getU8()); }
  std::int16_t getI16() { return static_cast<std::int16_t>(getU16()); }
  std::int32_t getI32() { return static_cast<std::int32_t>(getU32()); }
  std::int64_t getI64() { return static_cast<std::int64_t>(getU64()); }
  float getF32();
  double getF64();
  bool getBool();
  // A view of the next counted byte string inside the file image.
  std::string_view getBytes();
  std::string_view getString() { return getBytes(); }

  bool atEnd() const { return pos == end; }
  std::size_t remaining() const { return static_cast<std::size_t>(end - pos); }
  // Refuses trailing bytes a reader did not consume.
  void expectEnd() const;
  const std::string& getPath() const { return *path; }
  [[noreturn]] void damaged(const char* reason) const { qnArchiveDamaged(*path, reason); }

 private:
  void need(std::size_t n) const {
    if (static_cast<std::size_t>(end - pos) < n) {
      damaged("a record is truncated");
    }
  }
  template <class U>
  U getLE() {
    need(sizeof(U));
    U v = 0;
    for (unsigned i = 0; i < sizeof(U); ++i) {
      v = static_cast<U>(v | (static_cast<U>(pos[i]) << (8 * i)));
    }
    pos += sizeof(U);
    return v;
  }

  const std::string* path;
  const unsigned char* pos;
  const unsigned char* end;
};

struct qnArchiveRecord {
  std::uint16_t type = 0;
  std::uint32_t id = 0;
  const unsigned char* payload = nullptr;
  std::uint32_t length = 0;
};

// Validates a whole file image on construction (magic, version, kind, flags,
// lengths, compression, CRC, record framing, count, non-zero unique ids) and
// then hands out its records in file order.
class qnArchiveReader {
 public:
  // `image` is the file's content; `expectedKind` the database kind.
  qnArchiveReader(std::string path, std::vector<unsigned char> image, std::uint16_t expectedKind);
  // Reads and validates the file at `path`.
  static qnArchiveReader load(const char* path, std::uint16_t expectedKind);
  // The records point into `image`: a copy would point into the original.
  qnArchiveReader(const qnArchiveReader&) = delete;
  qnArchiveReader& operator=(const qnArchiveReader&) = delete;
  qnArchiveReader(qnArchiveReader&&) = default;
  qnArchiveReader& operator=(qnArchiveReader&&) = default;

  std::uint16_t getVersion() const { return version; }
  std::uint16_t getKind() const { return kind; }
  std::uint32_t getCount() const { return static_cast<std::uint32_t>(records.size()); }
  bool isCompressed() const { return (flags & qnArchiveCompressedFlag) != 0; }
  const std::string& getPath() const { return path; }
  const std::vector<qnArchiveRecord>& getRecords() const { return records; }
  qnArchiveCursor cursor(const qnArchiveRecord& r) const { return {path, r.payload, r.length}; }
  [[noreturn]] void damaged(const char* reason) const { qnArchiveDamaged(path, reason); }

 private:
  qnArchiveReader(std::string path, std::shared_ptr<const unsigned char> file, std::size_t size,
                  std::uint16_t expectedKind);
  void open(const unsigned char* file, std::size_t size, std::uint16_t expectedKind);

  std::string path;
  std::vector<unsigned char> image;              // the file read, or the inflated body
  std::shared_ptr<const unsigned char> mapping;  // or the file mapped
  std::uint16_t version = 0;
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
  std::vector<qnArchiveRecord> records;
};

// --- field tables --------------------------------------------------------------

enum qnFieldKind : std::uint8_t {
  qncInt8Field,
  qncInt16Field,
  qncInt32Field,
  qncInt64Field,
  qncUInt8Field,
  qncUInt16Field,
  qncUInt32Field,
  qncUInt64Field,
  qncFloatField,
  qncDoubleField,
  qncBoolField,
  qncStringField,      // qnString
  qncStdStringField,   // std::string (blobs and texts of the layer's own classes)
  qncLocalRefField,    // pointer to an object of the same database; id 0 = none
  qncCodecField,       // any type with a qnArchiveCodec (points, boxes, names ...)
  qncWeakRefField,     // a qnWeakRef: kind, scope and name, bound again on use
  qncLocalIdField,     // the id (qnUInt4 member) of an object of the same database; 0 = none
  qncMembershipField,  // ordered membership: the owner's id (qnUInt4 member) and the join sequence number
  qncObjectField       // a value of the whole object: put and get receive the object, not a member
};

// Field types beyond the built-in kinds: a specialisation with `defined`
// true and static put(qnArchiveWriter&, const T&) and get(qnArchiveCursor&, T&).
// A type added later only adds its codec.
template <class T>
struct qnArchiveCodec {
  static constexpr bool defined = false;
};

struct qnFieldDesc;

// Maps object pointers to ids while writing and ids to objects while reading;
// given by the database being saved or loaded.
class qnArchiveRefs {
 public:
  virtual ~qnArchiveRefs() = default;
  virtual std::uint32_t idOf(const void* object) const = 0;
  // The object of that id, null when there is none.
  virtual void* find(std::uint32_t id) const = 0;
  // The class (object type) of the object of that id, 0 when there is none:
  // id and membership fields accept their targets by it.
  virtual std::uint16_t typeOf(std::uint32_t /*id*/) const { return 0; }
  // Ordered memberships. Writing: the member's position in its owner's list
  // of that field. Reading: the member, its owner and position, handed over
  // so that the database links each list in order once every record is read.
  virtual std::uint32_t sequenceOf(const void* /*member*/, const qnFieldDesc& /*field*/) const { return 0; }
  virtual void joined(void* /*member*/, std::uint32_t /*ownerId*/, std::uint32_t /*sequence*/,
                      const qnFieldDesc& /*field*/) const {}
};

struct qnFieldDesc {
  const char* name;
  qnFieldKind kind;
  std::uint16_t since;      // format version that added the field
  void* (*address)(void*);  // the member inside an object
  // Local references only: read and write the pointer member through the
  // object's own type, so no cast of unrelated pointers is needed. Id and
  // membership fields use setRef only to accept the target's class: the
  // object is null and the target points at the class's std::uint16_t type.
  const void* (*getRef)(void* object);
  bool (*setRef)(void* object, void* target);  // false: target of the wrong class
  // Codec fields only.
  void (*put)(qnArchiveWriter& out, const void* member);
  void (*get)(qnArchiveCursor& in, void* member);
};

namespace qnArchiveDetail {

template <class T>
struct qnMemberTraits;
template <class C, class T>
struct qnMemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

template <class T>
constexpr qnFieldKind qnKindOf() {
  if constexpr (qnArchiveCodec<T>::defined)
    return qncCodecField;
  else if constexpr (std::is_base_of_v<qnWeakRefBase, T>)
    return qncWeakRefField;
  else if constexpr (std::is_same_v<T, bool>)
    return qncBoolField;
  else if constexpr (std::is_same_v<T, float>)
    return qncFloatField;
  else if constexpr (std::is_same_v<T, double>)
    return qncDoubleField;
  else if constexpr (std::is_same_v<T, std::string>)
    return qncStdStringField;
  else if constexpr (std::is_same_v<T, qnString>)
    return qncStringField;
  else if constexpr (std::is_enum_v<T>)
    return qnKindOf<std::underlying_type_t<T>>();
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return sizeof(T) == 1   ? qncInt8Field
           : sizeof(T) == 2 ? qncInt16Field
           : sizeof(T) == 4 ? qncInt32Field
                            : qncInt64Field;
  } else if constexpr (std::is_integral_v<T>) {
    return sizeof(T) == 1   ? qncUInt8Field
           : sizeof(T) == 2 ? qncUInt16Field
           : sizeof(T) == 4 ? qncUInt32Field
                            : qncUInt64Field;
  } else {
    static_assert(sizeof(T) == 0, "no archive field kind for this member type");
  }
}

template <auto M>
void* qnFieldAddress(void* object) {
  using C = typename qnMemberTraits<decltype(M)>::Class;
  return &(static_cast<C*>(object)->*M);
}

}  // namespace qnArchiveDetail

// A plain data member: qnField<&qnX::count>("count").
template <auto M>
constexpr qnFieldDesc qnField(const char* name, std::uint16_t since = 1) {
  using T = typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Type;
  if constexpr (std::is_base_of_v<qnWeakRefBase, T>) {
    // Read back through the member's own type, so a typed reference stays typed.
    return {name,
            qncWeakRefField,
            since,
            &qnArchiveDetail::qnFieldAddress<M>,
            nullptr,
            nullptr,
            [](qnArchiveWriter& out, const void* m) { qnArchivePutWeakRef(out, *static_cast<const T*>(m)); },
            [](qnArchiveCursor& in, void* m) { qnArchiveGetWeakRef(in, *static_cast<T*>(m)); }};
  } else if constexpr (qnArchiveCodec<T>::defined) {
    return {name,
            qncCodecField,
            since,
            &qnArchiveDetail::qnFieldAddress<M>,
            nullptr,
            nullptr,
            [](qnArchiveWriter& out, const void* m) { qnArchiveCodec<T>::put(out, *static_cast<const T*>(m)); },
            [](qnArchiveCursor& in, void* m) { qnArchiveCodec<T>::get(in, *static_cast<T*>(m)); }};
  } else {
    return {
        name,   qnArchiveDetail::qnKindOf<T>(), since, &qnArchiveDetail::qnFieldAddress<M>, nullptr, nullptr, nullptr,
        nullptr};
  }
}

// A reference member `R* C::*` to an object of the same database. `Root` is the
// common base that the database's qnArchiveRefs hands out.
template <auto M, class Root>
constexpr qnFieldDesc qnRefField(const char* name, std::uint16_t since = 1) {
  using C = typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Class;
  using P = typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Type;
  using R = std::remove_pointer_t<P>;
  static_assert(std::is_pointer_v<P> && std::is_base_of_v<Root, R>, "a reference field is a pointer");
  return {name,
          qncLocalRefField,
          since,
          &qnArchiveDetail::qnFieldAddress<M>,
          [](void* o) -> const void* { return static_cast<const Root*>(static_cast<C*>(o)->*M); },
          [](void* o, void* t) -> bool {
            Root* root = static_cast<Root*>(t);
            R* typed = root ? dynamic_cast<R*>(root) : nullptr;
            if (root && !typed) return false;
            static_cast<C*>(o)->*M = typed;
            return true;
          },
          nullptr,
          nullptr};
}

// A member `qnUInt4 C::*` holding the id of an object of the same database;
// `Accepts(type)` says whether an object of that class read back may be named
// there.
template <auto M, bool (*Accepts)(std::uint16_t type)>
constexpr qnFieldDesc qnIdField(const char* name, std::uint16_t since = 1) {
  static_assert(std::is_same_v<typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Type, std::uint32_t>,
                "an id field is a 32-bit id");
  return {name,    qncLocalIdField,
          since,   &qnArchiveDetail::qnFieldAddress<M>,
          nullptr, [](void*, void* type) -> bool { return Accepts(*static_cast<const std::uint16_t*>(type)); },
          nullptr, nullptr};
}

// An ordered membership: the owner's id as for qnIdField, and the member's
// place in the owner's list, which qnArchiveRefs gives and takes.
template <auto M, bool (*Accepts)(std::uint16_t type)>
constexpr qnFieldDesc qnMembershipField(const char* name, std::uint16_t since = 1) {
  qnFieldDesc f = qnIdField<M, Accepts>(name, since);
  f.kind = qncMembershipField;
  return f;
}

// A value that the object gives and takes as a whole (derived members a class
// stores in another form, say): put(out, object) and get(in, object).
constexpr qnFieldDesc qnObjectField(const char* name, void (*put)(qnArchiveWriter& out, const void* object),
                                    void (*get)(qnArchiveCursor& in, void* object), std::uint16_t since = 1) {
  return {name, qncObjectField, since, nullptr, nullptr, nullptr, put, get};
}

// One class's persistent layout: its object type, its base's table (written
// first), the factory used while loading and its own fields in file order.
struct qnObjectDesc {
  std::uint16_t type;
  const qnObjectDesc* base;
  // Creates an empty object with `id` in `database`; null refuses the record.
  void* (*create)(void* database, std::uint32_t id);
  const qnFieldDesc* fields;
  std::size_t numFields;
};

// Writes every field of `object` (base classes first) into the current record.
void qnArchiveWriteFields(qnArchiveWriter& out, const qnObjectDesc& desc, void* object, const qnArchiveRefs& refs);
// Reads them back; fields newer than `version` keep the object's defaults.
void qnArchiveReadFields(qnArchiveCursor& in, const qnObjectDesc& desc, void* object, const qnArchiveRefs& refs,
                         std::uint16_t version);

// The registry of field tables by object type.
void qnRegisterObjectDesc(const qnObjectDesc& desc);
const qnObjectDesc* qnFindObjectDesc(std::uint16_t type);

// --- whole databases -------------------------------------------------------------

class qnDatabase;
class qnObject;

// Properties are saved through their public interface: owner id, name, value.
bool qnArchiveIsPropType(std::uint16_t type);
// Writes the payload of `object` when it is a property; false otherwise.
bool qnArchiveWriteProp(qnArchiveWriter& out, const qnObject& object);
// Recreates properties in record order; owners are the database (id 0),
// objects of the file or properties read before.
class qnArchivePropLoader {
 public:
  qnArchivePropLoader(const qnArchiveReader& in, qnDatabase& database) : reader(in), db(database) {}
  void read(const qnArchiveRecord& record, qnArchiveCursor& payload);

 private:
  qnObject* owner(std::uint32_t id, qnArchiveCursor& payload) const;

  const qnArchiveReader& reader;
  qnDatabase& db;
  std::unordered_map<std::uint32_t, qnObject*> made;  // saved id -> property
};

// Which objects a database writes; the others are derived or made again on
// demand after loading (a property goes with its owner).
typedef bool (*qnArchiveKeep)(const qnObject& object);

// The references of one database: ids are the objects' own, only objects of
// that database may be named (qnError 106 otherwise), and only live ones are
// found. A database kind derives from it for ordered memberships.
class qnArchiveDatabaseRefs : public qnArchiveRefs {
 public:
  explicit qnArchiveDatabaseRefs(const qnDatabase& database) : database(database) {}
  std::uint32_t idOf(const void* object) const override;
  void* find(std::uint32_t id) const override;
  // While qnArchiveReadDatabase reads, the classes come from the records of
  // the file, so that checking a target does not reach its object.
  std::uint16_t typeOf(std::uint32_t id) const override;

 protected:
  const qnDatabase& database;

 private:
  friend void qnArchiveReadDatabase(const qnArchiveReader&, qnDatabase&, std::size_t, const qnArchiveRefs*);
  mutable const std::vector<std::uint16_t>* recordTypes = nullptr;
};

// Appends one record per live object of the database, in id order (creation
// order): properties by their own codec, every other class by its field
// table (qnError 101 for a class without one). With `keep`, only the objects
// it accepts, and the properties of accepted owners. `refs` defaults to the
// database's plain references.
void qnArchiveWriteDatabase(qnArchiveWriter& out, const qnDatabase& database, qnArchiveKeep keep = nullptr,
                            const qnArchiveRefs* refs = nullptr);
// Creates the objects of every record from `firstRecord` on in `database`,
// then reads their fields, so references may point forwards. Every problem is
// a damaged file (2007); the caller discards the database then.
void qnArchiveReadDatabase(const qnArchiveReader& in, qnDatabase& database, std::size_t firstRecord,
                           const qnArchiveRefs* refs = nullptr);
// The bound on ids that a file of `records` records may hold: saved ids keep
// the gaps of destroyed objects, but a crafted id far beyond the number of
// objects would make the database's arena huge.
std::uint64_t qnArchiveMaxId(std::size_t records);

// --- codecs of the geometry and name types ------------------------------------------

template <>
struct qnArchiveCodec<qnPoint> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnPoint& p) {
    out.putI32(p.x());
    out.putI32(p.y());
  }
  static void get(qnArchiveCursor& in, qnPoint& p) {
    const qnInt4 x = in.getI32();
    p.set(x, in.getI32());
  }
};

template <>
struct qnArchiveCodec<qnBox> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnBox& b) {
    qnArchiveCodec<qnPoint>::put(out, b.lowerLeft());
    qnArchiveCodec<qnPoint>::put(out, b.upperRight());
  }
  static void get(qnArchiveCursor& in, qnBox& b) {
    qnPoint ll, ur;
    qnArchiveCodec<qnPoint>::get(in, ll);
    qnArchiveCodec<qnPoint>::get(in, ur);
    b = qnBox(ll, ur);
  }
};

template <>
struct qnArchiveCodec<qnPointArray> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnPointArray& a) {
    out.putU32(a.getNumElements());
    for (const qnPoint& p : a) qnArchiveCodec<qnPoint>::put(out, p);
  }
  static void get(qnArchiveCursor& in, qnPointArray& a) {
    const std::uint32_t n = in.getU32();
    if (n > in.remaining() / 8) in.damaged("a point array is truncated");
    a = qnPointArray();
    a.setSize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      qnPoint p;
      qnArchiveCodec<qnPoint>::get(in, p);
      a.append(p);
    }
  }
};

// Names are stored as their native text and parsed back the same way.
template <class N>
struct qnArchiveNameCodec {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const N& name) {
    qnString text;
    name.get(text);
    out.putBytes(static_cast<const char*>(text), text.getLength());
  }
  static void get(qnArchiveCursor& in, N& name) {
    const std::string_view t = in.getString();
    if (t.empty()) {
      name = N();
      return;
    }
    try {
      name.init(qnNativeNS(), std::string(t).c_str());
    } catch (const qnException&) {
      in.damaged("a name field is not a legal name");
    }
  }
};
template <>
struct qnArchiveCodec<qnName> : qnArchiveNameCodec<qnName> {};
template <>
struct qnArchiveCodec<qnSimpleName> : qnArchiveNameCodec<qnSimpleName> {};
template <>
struct qnArchiveCodec<qnScalarName> : qnArchiveNameCodec<qnScalarName> {};

// --- elements of containers: types with a codec, arithmetic types, qnString ---------

template <class T>
void qnArchivePutElement(qnArchiveWriter& out, const T& v) {
  if constexpr (qnArchiveCodec<T>::defined) {
    qnArchiveCodec<T>::put(out, v);
  } else if constexpr (std::is_base_of_v<qnWeakRefBase, T>) {
    qnArchivePutWeakRef(out, v);
  } else if constexpr (std::is_same_v<T, qnString>) {
    qnArchivePutString(out, &v);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.putBool(v);
  } else if constexpr (std::is_same_v<T, float>) {
    out.putF32(v);
  } else if constexpr (std::is_same_v<T, double>) {
    out.putF64(v);
  } else if constexpr (std::is_enum_v<T>) {
    qnArchivePutElement(out, static_cast<std::underlying_type_t<T>>(v));
  } else {
    static_assert(std::is_integral_v<T>, "no archive form for this element type");
    if constexpr (sizeof(T) == 1) {
      out.putU8(static_cast<std::uint8_t>(v));
    } else if constexpr (sizeof(T) == 2) {
      out.putU16(static_cast<std::uint16_t>(v));
    } else if constexpr (sizeof(T) == 4) {
      out.putU32(static_cast<std::uint32_t>(v));
    } else {
      out.putU64(static_cast<std::uint64_t>(v));
    }
  }
}

template <class T>
void qnArchiveGetElement(qnArchiveCursor& in, T& v) {
  if constexpr (qnArchiveCodec<T>::defined) {
    qnArchiveCodec<T>::get(in, v);
  } else if constexpr (std::is_base_of_v<qnWeakRefBase, T>) {
    qnArchiveGetWeakRef(in, v);
  } else if constexpr (std::is_same_v<T, qnString>) {
    qnArchiveGetString(in, &v);
  } else if constexpr (std::is_same_v<T, bool>) {
    v = in.getBool();
  } else if constexpr (std::is_same_v<T, float>) {
    v = in.getF32();
  } else if constexpr (std::is_same_v<T, double>) {
    v = in.getF64();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> u{};
    qnArchiveGetElement(in, u);
    v = static_cast<T>(u);
  } else {
    static_assert(std::is_integral_v<T>, "no archive form for this element type");
    if constexpr (sizeof(T) == 1) {
      v = static_cast<T>(in.getU8());
    } else if constexpr (sizeof(T) == 2) {
      v = static_cast<T>(in.getU16());
    } else if constexpr (sizeof(T) == 4) {
      v = static_cast<T>(in.getU32());
    } else {
      v = static_cast<T>(in.getU64());
    }
  }
}

// Arrays: u32 count, then the elements. Every element takes at least one
// byte, so a count beyond the record is damage before anything is allocated.
template <class A, class T = std::remove_cv_t<std::remove_reference_t<decltype(std::declval<A&>()[0])>>>
struct qnArchiveArrayCodec {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const A& a) {
    out.putU32(a.getNumElements());
    for (const T& e : a) qnArchivePutElement(out, e);
  }
  static void get(qnArchiveCursor& in, A& a) {
    const std::uint32_t n = in.getU32();
    if (n > in.remaining()) in.damaged("an array is longer than its record");
    a = A();
    a.setSize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      T e{};
      qnArchiveGetElement(in, e);
      a.append(e);
    }
  }
};
template <class T>
struct qnArchiveCodec<qnArray<T>> : qnArchiveArrayCodec<qnArray<T>> {};

// Parameters: name, u8 type, then the value of that type.
template <>
struct qnArchiveCodec<qnParam> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnParam& p);
  static void get(qnArchiveCursor& in, qnParam& p);
};
template <>
struct qnArchiveCodec<qnParamArray> : qnArchiveArrayCodec<qnParamArray> {};

}  // namespace Quillon_4
