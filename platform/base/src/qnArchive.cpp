// The archive writer and reader: framing, compression, validation and the
// generic field writer/reader driven by qnObjectDesc tables.

#include "qnBase/qnArchive.h"

#include <zlib.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace Quillon_4 {

namespace {

constexpr unsigned char qnMagic[4] = {'Q', 'N', 'D', 'B'};
// The flags this reader understands. open() refuses a file with any other bit set, so a new flag
// has to be added here before files that carry it can be read.
constexpr std::uint32_t qnKnownFlags = qnArchiveCompressedFlag;
// zlib cannot expand a stream by more than about 1032:1; a header that claims
// more is damaged, and checking first avoids a huge allocation.
constexpr std::uint64_t qnMaxInflateRatio = 1100;

// Writes the lowest byte first whatever the byte order of the machine, and needs no alignment:
// 0x0102 with size 2 becomes the bytes 02 01. Bytes of v above size are dropped, so callers check
// the range first. The size may be 8 at most, since a shift by 64 is undefined.
void storeLE(unsigned char* p, std::uint64_t v, unsigned size) {
  for (unsigned i = 0; i < size; ++i) {
    p[i] = static_cast<unsigned char>(v >> (8 * i));
  }
}

std::uint64_t getLE(const unsigned char* p, unsigned size) {
  std::uint64_t v = 0;
  for (unsigned i = 0; i < size; ++i) {
    // The cast comes before the shift because an unsigned char would otherwise be promoted to int,
    // which is too narrow for the upper bytes of a 64-bit field.
    v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  }
  return v;
}

}  // namespace

// Asks glibc to hand unused heap pages back to the system; with other C libraries the call does
// nothing.
void qnReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Passing an earlier result as crc continues that sum, so a header and a body in separate buffers
// give the same value as one buffer holding both. finish() and open() rely on this. A length of 0
// returns crc unchanged.
std::uint32_t qnCrc32(const void* data, std::size_t length, std::uint32_t crc) {
  const auto* p = static_cast<const Bytef*>(data);
  uLong sum = crc;
  // crc32 takes a uInt length; feed large buffers in slices.
  while (length > 0) {
    const uInt slice = length > (1u << 30) ? (1u << 30) : static_cast<uInt>(length);
    sum = crc32(sum, p, slice);
    p += slice;
    length -= slice;
  }
  return static_cast<std::uint32_t>(sum);
}

// --- writer ---------------------------------------------------------------------

qnArchiveWriter::qnArchiveWriter() : length(qnArchiveHeaderSize) { grow(4096); }

// The storage comes from realloc, so it must go back through free and not delete[]. A null buffer
// is fine for free.
qnArchiveWriter::~qnArchiveWriter() { std::free(buffer); }

// Doubling keeps the number of moves small over many short writes, and the second term covers a
// single large request. With capacity 4096, length 4000 and n 10000, the new capacity is max(8192,
// 14000) = 14000.
void qnArchiveWriter::grow(std::size_t n) {
  // realloc moves large buffers by remapping their pages, not by copying.
  const std::size_t want = std::max(capacity * 2, length + n);
  auto* moved = static_cast<unsigned char*>(std::realloc(buffer, want));
  if (!moved) throw std::bad_alloc();
  // Replaced only after the null check: a failed realloc leaves the old block allocated, and the
  // destructor still has to free it.
  buffer = moved;
  capacity = want;
}

// Grows to exactly the requested size instead of doubling, for a caller that knows how much will
// follow. The subtraction cannot wrap as long as length never exceeds capacity.
void qnArchiveWriter::reserve(std::size_t bytes) {
  if (capacity - length < bytes) {
    auto* moved = static_cast<unsigned char*>(std::realloc(buffer, length + bytes));
    if (!moved) throw std::bad_alloc();
    buffer = moved;
    capacity = length + bytes;
  }
}

// Stores the bit pattern rather than a converted number, so getF32() gives back exactly the same
// value, negative zero included.
void qnArchiveWriter::putF32(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  putU32(bits);
}

void qnArchiveWriter::putF64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  putU64(bits);
}

void qnArchiveWriter::putBytes(const void* data, std::size_t size) {
  // The size is stored in 32 bits ahead of the data, so anything longer could not be read back.
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    qnArchiveTooLarge();
  }
  putU32(static_cast<std::uint32_t>(size));
  // An empty block may come with a null pointer, which memcpy does not accept even for 0 bytes.
  // room() gives the place to write but does not advance length; the next line does.
  if (size) std::memcpy(room(size), data, size);
  length += size;
}

// Opens a record with its type, its id and a length of 0 that endRecord() fills in later. Fields
// are written between the two calls. There is one recordStart, so records cannot be nested.
void qnArchiveWriter::beginRecord(std::uint16_t type, std::uint32_t id) {
  putU16(type);
  putU32(id);
  // Kept as an offset and not as a pointer, because the buffer may move while the fields are
  // written.
  recordStart = length;
  putU32(0);
  inRecord = true;
}

void qnArchiveWriter::endRecord() {
  // The 4 bytes of the length field itself are not counted: with recordStart at 100 and length now
  // at 130, the record holds 26 bytes.
  const std::size_t size = length - recordStart - 4;
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    qnArchiveTooLarge();
  }
  storeLE(buffer + recordStart, size, 4);
  inRecord = false;
  // The reader compares this number with the records it finds, so each record has to be closed
  // exactly once before the header is made.
  ++count;
}

// Count and body length are taken as they stand now, so this belongs after the last endRecord().
// The body length is that of the uncompressed body even when the flag is set; the reader uses it
// to size its output and to check the result.
void qnArchiveWriter::header(unsigned char* to, std::uint16_t kind, bool compressed) const {
  std::memcpy(to, qnMagic, 4);
  storeLE(to + 4, qnArchiveFormatVersion, 2);
  storeLE(to + 6, kind, 2);
  storeLE(to + 8, compressed ? qnArchiveCompressedFlag : 0, 4);
  storeLE(to + 12, count, 4);
  storeLE(to + 16, length - qnArchiveHeaderSize, 8);
}

std::vector<unsigned char> qnArchiveWriter::finish(std::uint16_t kind, int compressionLevel) const {
  const bool compress = compressionLevel > 0;
  unsigned char head[qnArchiveHeaderSize];
  header(head, kind, compress);
  const unsigned char* body = buffer + qnArchiveHeaderSize;
  const std::size_t bodySize = length - qnArchiveHeaderSize;
  // The checksum covers the header and the uncompressed body, in that order. The reader can
  // therefore verify a compressed file only after inflating it.
  const std::uint32_t crc = qnCrc32(body, bodySize, qnCrc32(head, qnArchiveHeaderSize));

  std::vector<unsigned char> image;
  std::size_t stored = bodySize;
  if (compress) {
    // Goes in as the room available and comes back from compress2 as the bytes really used.
    uLongf bound = compressBound(static_cast<uLong>(bodySize));
    image.resize(qnArchiveHeaderSize + bound + 4);
    // zlib accepts levels up to 9; a higher request is treated as 9.
    const int level = compressionLevel > 9 ? 9 : compressionLevel;
    if (compress2(image.data() + qnArchiveHeaderSize, &bound, body, static_cast<uLong>(bodySize), level) != Z_OK) {
      qnArchiveTooLarge();
    }
    stored = bound;
  } else {
    image.resize(qnArchiveHeaderSize + stored + 4);
    if (stored) std::memcpy(image.data() + qnArchiveHeaderSize, body, stored);
  }
  // Cuts the worst-case room down to the real compressed size plus the checksum. Without
  // compression the size is already right.
  image.resize(qnArchiveHeaderSize + stored + 4);
  std::memcpy(image.data(), head, qnArchiveHeaderSize);
  storeLE(image.data() + qnArchiveHeaderSize + stored, crc, 4);
  return image;
}

// Without compression the file is written straight from the writer's own buffer, which avoids the
// second copy of the body that finish() makes.
void qnArchiveWriter::writeFile(const char* path, std::uint16_t kind, int compressionLevel) {
  if (compressionLevel > 0) {
    const std::vector<unsigned char> image = finish(kind, compressionLevel);
    qnAtomicWriteFile(path, image.data(), image.size());
    return;
  }
  // The header goes into the room kept for it and the checksum after the
  // body, which is taken off again.
  header(buffer, kind, false);
  const std::uint32_t crc = qnCrc32(buffer, length);
  // room() may move the buffer, so the write below has to use the member afresh. length stays as
  // it was, so the checksum does not become part of the body and would be overwritten by a later
  // record.
  storeLE(room(4), crc, 4);
  qnAtomicWriteFile(path, buffer, length + 4);
}

// --- cursor ---------------------------------------------------------------------

float qnArchiveCursor::getF32() {
  const std::uint32_t bits = getU32();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

double qnArchiveCursor::getF64() {
  const std::uint64_t bits = getU64();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

bool qnArchiveCursor::getBool() {
  const std::uint8_t v = getU8();
  // The strict check also catches a reader that has lost its place in the record, where a byte
  // such as 7 would otherwise pass for true.
  if (v > 1) {
    damaged("a boolean field holds a value other than 0 or 1");
  }
  return v != 0;
}

// Returns a view into the archive's memory, not a copy, so it must not outlive that memory. The
// length comes from the file, which is why need() runs before the view is formed.
std::string_view qnArchiveCursor::getBytes() {
  const std::uint32_t length = getU32();
  need(length);
  std::string_view text(reinterpret_cast<const char*>(pos), length);
  pos += length;
  return text;
}

void qnArchiveCursor::expectEnd() const {
  // A class has to use up its record exactly. Bytes left over mean that the fields read do not
  // match the fields written.
  if (pos != end) {
    damaged("a record holds more data than its class reads");
  }
}

// --- reader ---------------------------------------------------------------------

qnArchiveReader::qnArchiveReader(std::string filePath, std::vector<unsigned char> file, std::uint16_t expectedKind)
    : path(std::move(filePath)), image(std::move(file)) {
  // The vector has already been moved into the member, so the bytes must be taken from image and
  // no longer from the parameter.
  open(image.data(), image.size(), expectedKind);
}

qnArchiveReader::qnArchiveReader(std::string filePath, std::shared_ptr<const unsigned char> file, std::size_t size,
                                 std::uint16_t expectedKind)
    : path(std::move(filePath)), mapping(std::move(file)) {
  open(mapping.get(), size, expectedKind);
}

// Checks the header, unpacks the body if needed, verifies the checksum and then builds the record
// list. Each step relies on the ones before it, for example the framing loop on bodyLength. The
// records point into image or mapping, so they are valid only while the reader keeps that memory.
void qnArchiveReader::open(const unsigned char* file, std::size_t fileSize, std::uint16_t expectedKind) {
  // The extra 4 bytes are the checksum at the end. This check also keeps the subtraction for
  // stored from wrapping.
  if (fileSize < qnArchiveHeaderSize + 4) {
    damaged("the file is too short for a header");
  }
  const unsigned char* h = file;
  if (std::memcmp(h, qnMagic, 4) != 0) {
    damaged("the file does not start with the database magic");
  }
  version = static_cast<std::uint16_t>(getLE(h + 4, 2));
  // Tested before the rest of the header, so that a file from a newer format is reported as such
  // and not as damaged.
  if (version > qnArchiveFormatVersion) {
    qnArchiveNewerVersion(path, version, qnArchiveFormatVersion);
  }
  if (version == 0) {
    damaged("the format version is 0");
  }
  kind = static_cast<std::uint16_t>(getLE(h + 6, 2));
  if (kind != expectedKind) {
    damaged("the database kind does not match the file name");
  }
  flags = static_cast<std::uint32_t>(getLE(h + 8, 4));
  if ((flags & ~qnKnownFlags) != 0) {
    damaged("the header holds unknown flags");
  }
  const std::uint32_t count = static_cast<std::uint32_t>(getLE(h + 12, 4));
  const std::uint64_t bodyLength = getLE(h + 16, 8);
  const std::size_t stored = fileSize - qnArchiveHeaderSize - 4;
  const std::uint32_t storedCrc = static_cast<std::uint32_t>(getLE(h + stored + qnArchiveHeaderSize, 4));

  // The header is part of the checksum; sum it before the image is reused.
  std::uint32_t crc = qnCrc32(h, qnArchiveHeaderSize);
  const unsigned char* body = h + qnArchiveHeaderSize;
  if (isCompressed()) {
    // With 1000 stored bytes the largest body accepted is 1000 * 1100 + 64 = 1,100,064 bytes.
    if (bodyLength > static_cast<std::uint64_t>(stored) * qnMaxInflateRatio + 64 ||
        bodyLength > std::numeric_limits<uLong>::max()) {
      damaged("the body length does not fit the compressed data");
    }
    // The buffer grows with what the stream really yields: a damaged
    // length field alone must not cause a huge allocation.
    std::vector<unsigned char> inflated(static_cast<std::size_t>(
        std::min<std::uint64_t>(bodyLength, std::max<std::uint64_t>(stored * std::uint64_t(4), 65536))));
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
      damaged("the decompressor cannot start");
    }
    // Fed in slices: zlib counts bytes in 32 bits.
    constexpr std::size_t slice = std::size_t(1) << 30;
    // Both count what has been handed to zlib, not what it has processed: outPos is the room given
    // out so far, and the bytes really produced are in zs.total_out.
    std::size_t inPos = 0, outPos = 0;
    // An empty body still needs room to finish the stream; any byte that
    // lands there makes the length check below fail.
    unsigned char spare = 0;
    if (inflated.empty()) {
      zs.next_out = &spare;
      zs.avail_out = 1;
    }
    int rc = Z_OK;
    while (rc == Z_OK) {
      if (zs.avail_in == 0 && inPos < stored) {
        const std::size_t n = std::min(slice, stored - inPos);
        zs.next_in = const_cast<Bytef*>(body + inPos);
        zs.avail_in = static_cast<uInt>(n);
        inPos += n;
      }
      // Doubles up to the claimed length. With 1000 stored bytes and a body of 1,000,000, the
      // buffer goes through 65536, 131072, 262144 and 524288 to 1,000,000.
      if (zs.avail_out == 0 && outPos == inflated.size() && outPos < bodyLength) {
        // No output is pending here, so moving the buffer is safe.
        inflated.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bodyLength, std::uint64_t(outPos) * 2)));
      }
      if (zs.avail_out == 0 && outPos < inflated.size()) {
        const std::size_t n = std::min(slice, inflated.size() - outPos);
        zs.next_out = inflated.data() + outPos;
        zs.avail_out = static_cast<uInt>(n);
        outPos += n;
      }
      rc = inflate(&zs, Z_NO_FLUSH);
      // Z_BUF_ERROR only says that this call could make no progress. The loop goes on while both
      // input and room remain; otherwise it ends and the stream counts as incomplete.
      if (rc == Z_BUF_ERROR && (zs.avail_in > 0 || inPos < stored) && (zs.avail_out > 0 || outPos < bodyLength)) {
        rc = Z_OK;  // more input or room comes with the next slice
      }
    }
    // The stream must end, use up all stored bytes and give exactly the claimed length, so extra
    // data after the stream is refused as well as a short body.
    const bool complete = rc == Z_STREAM_END && zs.avail_in == 0 && inPos == stored && zs.total_out == bodyLength;
    // Runs before the result is judged, so zlib's own memory is released on the failing path too.
    inflateEnd(&zs);
    if (!complete) {
      damaged("the compressed body is corrupt or truncated");
    }
    // The raw file goes; the inflated body takes its place.
    image = std::move(inflated);
    // From here on h may point to released memory. Everything needed from the header, and the
    // stored checksum, was copied out before.
    mapping.reset();
    body = image.data();
  } else {
    if (bodyLength != stored) {
      damaged("the body length does not match the file size");
    }
    // The body is read where it lies in the file.
  }
  const std::size_t bodySize = static_cast<std::size_t>(bodyLength);
  // Continues the sum of the header with the plain body, the same order that finish() and
  // writeFile() use.
  crc = qnCrc32(body, bodySize, crc);
  if (crc != storedCrc) {
    damaged("the checksum does not match");
  }

  // Framing: every record fits, ids are non-zero and unique, the count holds.
  if (count > bodySize / qnArchiveRecordHeaderSize) {
    damaged("the object count does not fit the body");
  }
  records.reserve(count);
  // One bit per possible id: a hash set of millions of ids costs more than
  // reading the whole file.
  const std::uint64_t maxId = qnArchiveMaxId(count);
  std::vector<std::uint64_t> seen;
  std::vector<std::uint32_t> large;
  const unsigned char* p = body;
  const unsigned char* end = p + bodySize;
  while (p != end) {
    if (static_cast<std::size_t>(end - p) < qnArchiveRecordHeaderSize) {
      damaged("a record header is truncated");
    }
    qnArchiveRecord r;
    r.type = static_cast<std::uint16_t>(getLE(p, 2));
    r.id = static_cast<std::uint32_t>(getLE(p + 2, 4));
    r.length = static_cast<std::uint32_t>(getLE(p + 6, 4));
    p += qnArchiveRecordHeaderSize;
    // Compared with the bytes left rather than by adding to p, which could run past the end of the
    // buffer.
    if (r.length > static_cast<std::size_t>(end - p)) {
      damaged("a record is longer than the body");
    }
    if (r.id == 0) {
      damaged("an object id is 0 or used twice");
    }
    if (r.id <= maxId) {
      // Id 130 belongs to word 2, bit 2. The vector grows by doubling, so that ascending ids do
      // not resize it for each new word.
      if (seen.size() <= r.id / 64) seen.resize(std::max<std::size_t>(r.id / 64 + 1, seen.size() * 2));
      if (seen[r.id / 64] >> (r.id % 64) & 1) {
        damaged("an object id is 0 or used twice");
      }
      seen[r.id / 64] |= std::uint64_t(1) << (r.id % 64);
    } else {
      // Ids above maxId would make the bit table far too big, so they are collected and checked
      // for duplicates after the loop.
      large.push_back(r.id);  // the records of the databases themselves, or damage found later
    }
    r.payload = p;
    p += r.length;
    records.push_back(r);
  }
  if (records.size() != count) {
    damaged("the object count does not match the records");
  }
  // Sorting brings equal ids next to each other, where one pass over neighbours finds them.
  std::sort(large.begin(), large.end());
  if (std::adjacent_find(large.begin(), large.end()) != large.end()) {
    damaged("an object id is 0 or used twice");
  }
}

qnArchiveReader qnArchiveReader::load(const char* filePath, std::uint16_t expectedKind) {
  std::size_t size = 0;
  // A mapping is preferred since an uncompressed body can then be used in place. When none is
  // given, the file is read into memory instead.
  if (std::shared_ptr<const unsigned char> mapped = qnMapWholeFile(filePath, size))
    return qnArchiveReader(filePath, std::move(mapped), size, expectedKind);
  return qnArchiveReader(filePath, qnReadWholeFile(filePath), expectedKind);
}

// --- field tables ----------------------------------------------------------------

namespace {

std::unordered_map<std::uint16_t, const qnObjectDesc*>& descRegistry() {
  // Created at the first call, so a descriptor can be registered during static initialization of
  // another source file without depending on the order in which files are initialized.
  static std::unordered_map<std::uint16_t, const qnObjectDesc*> registry;
  return registry;
}

// Writes one field in the form that readOne() expects. The two switches mirror each other, so a
// change to one kind has to be made in both.
void writeOne(qnArchiveWriter& out, const qnFieldDesc& f, void* object, const qnArchiveRefs& refs) {
  // A field of this kind works on the whole object, so it is handled before address() is asked for
  // a single member.
  if (f.kind == qncObjectField) {
    f.put(out, object);
    return;
  }
  void* a = f.address(object);
  switch (f.kind) {
    case qncInt8Field:
      out.putI8(*static_cast<std::int8_t*>(a));
      break;
    case qncInt16Field:
      out.putI16(*static_cast<std::int16_t*>(a));
      break;
    case qncInt32Field:
      out.putI32(*static_cast<std::int32_t*>(a));
      break;
    case qncInt64Field:
      out.putI64(*static_cast<std::int64_t*>(a));
      break;
    case qncUInt8Field:
      out.putU8(*static_cast<std::uint8_t*>(a));
      break;
    case qncUInt16Field:
      out.putU16(*static_cast<std::uint16_t*>(a));
      break;
    case qncUInt32Field:
      out.putU32(*static_cast<std::uint32_t*>(a));
      break;
    case qncUInt64Field:
      out.putU64(*static_cast<std::uint64_t*>(a));
      break;
    case qncFloatField:
      out.putF32(*static_cast<float*>(a));
      break;
    case qncDoubleField:
      out.putF64(*static_cast<double*>(a));
      break;
    case qncBoolField:
      out.putBool(*static_cast<bool*>(a));
      break;
    case qncStringField:
      qnArchivePutString(out, a);
      break;
    case qncStdStringField:
      out.putString(*static_cast<std::string*>(a));
      break;
    case qncCodecField:
    case qncWeakRefField:
      f.put(out, a);
      break;
    case qncLocalRefField: {
      const void* target = f.getRef(object);
      // Pointers mean nothing in a file, so the target's id is stored instead, with 0 for a null
      // pointer.
      out.putU32(target ? refs.idOf(target) : 0);
      break;
    }
    case qncLocalIdField: {
      // An object destroyed since is stored as none: its record is not
      // written, and naming it would make the file unreadable.
      const std::uint32_t id = *static_cast<std::uint32_t*>(a);
      out.putU32(id && refs.find(id) ? id : 0);
      break;
    }
    // Stored as two numbers, the owner's id and the object's place with that owner, so that the
    // order can be restored on reading. Without an owner both are 0.
    case qncMembershipField: {
      const std::uint32_t owner = *static_cast<std::uint32_t*>(a);
      out.putU32(owner);
      out.putU32(owner ? refs.sequenceOf(object, f) : 0);
      break;
    }
    case qncObjectField:
      break;  // handled above
  }
}

// The id of a local id or membership field, checked against the file.
std::uint32_t readId(qnArchiveCursor& in, const qnFieldDesc& f, const qnArchiveRefs& refs) {
  const std::uint32_t id = in.getU32();
  if (id != 0) {
    std::uint16_t type = refs.typeOf(id);
    if (!type) in.damaged("a reference names an object that does not exist");
    // With no object, and a type number in place of a target, setRef serves purely as a class
    // check. The caller stores the id itself.
    if (!f.setRef(nullptr, &type)) in.damaged("a reference names an object of the wrong class");
  }
  return id;
}

void readOne(qnArchiveCursor& in, const qnFieldDesc& f, void* object, const qnArchiveRefs& refs) {
  if (f.kind == qncObjectField) {
    f.get(in, object);
    return;
  }
  void* a = f.address(object);
  switch (f.kind) {
    case qncInt8Field:
      *static_cast<std::int8_t*>(a) = in.getI8();
      break;
    case qncInt16Field:
      *static_cast<std::int16_t*>(a) = in.getI16();
      break;
    case qncInt32Field:
      *static_cast<std::int32_t*>(a) = in.getI32();
      break;
    case qncInt64Field:
      *static_cast<std::int64_t*>(a) = in.getI64();
      break;
    case qncUInt8Field:
      *static_cast<std::uint8_t*>(a) = in.getU8();
      break;
    case qncUInt16Field:
      *static_cast<std::uint16_t*>(a) = in.getU16();
      break;
    case qncUInt32Field:
      *static_cast<std::uint32_t*>(a) = in.getU32();
      break;
    case qncUInt64Field:
      *static_cast<std::uint64_t*>(a) = in.getU64();
      break;
    case qncFloatField:
      *static_cast<float*>(a) = in.getF32();
      break;
    case qncDoubleField:
      *static_cast<double*>(a) = in.getF64();
      break;
    case qncBoolField:
      *static_cast<bool*>(a) = in.getBool();
      break;
    case qncStringField:
      qnArchiveGetString(in, a);
      break;
    case qncStdStringField:
      *static_cast<std::string*>(a) = std::string(in.getString());
      break;
    case qncCodecField:
    case qncWeakRefField:
      f.get(in, a);
      break;
    case qncLocalRefField: {
      const std::uint32_t id = in.getU32();
      void* target = nullptr;
      if (id != 0) {
        target = refs.find(id);
        if (!target) {
          in.damaged("a reference names an object that does not exist");
        }
      }
      // Called for id 0 as well, with a null target, so an empty reference takes the same path as
      // a set one.
      if (!f.setRef(object, target)) {
        in.damaged("a reference names an object of the wrong class");
      }
      break;
    }
    case qncLocalIdField:
      *static_cast<std::uint32_t*>(a) = readId(in, f, refs);
      break;
    case qncMembershipField: {
      const std::uint32_t owner = readId(in, f, refs);
      const std::uint32_t sequence = in.getU32();
      *static_cast<std::uint32_t*>(a) = owner;
      if (owner) {
        // The owner id alone does not say where the object belongs among the members, so the
        // stored place is passed on along with it.
        refs.joined(object, owner, sequence, f);
      } else if (sequence != 0) {
        // writeOne() stores 0 as the place when there is no owner, so any other value cannot come
        // from an intact record.
        in.damaged("a membership without owner has a place");
      }
      break;
    }
    case qncObjectField:
      break;  // handled above
  }
}

}  // namespace

void qnArchiveWriteFields(qnArchiveWriter& out, const qnObjectDesc& desc, void* object, const qnArchiveRefs& refs) {
  // The base class goes first, recursively, so a record starts with the fields of the topmost
  // class. qnArchiveReadFields() follows the same order; no names or tags in the data would reveal
  // a mismatch.
  if (desc.base) {
    qnArchiveWriteFields(out, *desc.base, object, refs);
  }
  for (std::size_t i = 0; i < desc.numFields; ++i) {
    writeOne(out, desc.fields[i], object, refs);
  }
}

void qnArchiveReadFields(qnArchiveCursor& in, const qnObjectDesc& desc, void* object, const qnArchiveRefs& refs,
                         std::uint16_t version) {
  if (desc.base) {
    qnArchiveReadFields(in, *desc.base, object, refs, version);
  }
  for (std::size_t i = 0; i < desc.numFields; ++i) {
    // A field introduced later is not in an older file. With since 3 and a file of version 2
    // nothing is read, and the member keeps the value it had before. The writer has no such test
    // and stores every field.
    if (desc.fields[i].since <= version) {
      readOne(in, desc.fields[i], object, refs);
    }
  }
}

// Keeps only the address, so the descriptor must live as long as lookups are made. A second
// descriptor for the same type replaces the first.
void qnRegisterObjectDesc(const qnObjectDesc& desc) { descRegistry()[desc.type] = &desc; }

const qnObjectDesc* qnFindObjectDesc(std::uint16_t type) {
  auto& registry = descRegistry();
  // find() is used because operator[] would insert a null entry for each unknown type. The caller
  // gets null for a type that was never registered.
  auto it = registry.find(type);
  return it == registry.end() ? nullptr : it->second;
}

}  // namespace Quillon_4
