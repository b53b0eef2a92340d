// Whole databases through the archive: every object of a database by its
// class's field table, properties by their own codec.

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnProp.h"

#include <algorithm>

namespace Quillon_4 {

// --- weak references and parameters --------------------------------------------------

void qnArchivePutWeakRef(qnArchiveWriter& out, const qnWeakRefBase& ref) {
  out.putU32(ref.getKind());
  qnArchivePutString(out, &ref.getScope());
  qnArchivePutString(out, &ref.getName());
}

// Takes the fields in the order the writer put them. Kind 0 must come with an empty scope and
// name; with another kind the name is required and the scope may be empty, so kind 2 with scope
// "a" and no name is refused.
void qnArchiveGetWeakRef(qnArchiveCursor& in, qnWeakRefBase& ref) {
  const std::uint32_t kind = in.getU32();
  qnString scope, name;
  qnArchiveGetString(in, &scope);
  qnArchiveGetString(in, &name);
  if (kind == 0 ? !scope.isEmpty() || !name.isEmpty() : name.isEmpty()) in.damaged("a weak reference names no object");
  ref = qnWeakRefBase(kind, scope, name);
}

// The name, one type byte, then a value whose layout depends on that byte alone. Each case here
// needs its mirror in get with the same calls in the same order.
void qnArchiveCodec<qnParam>::put(qnArchiveWriter& out, const qnParam& p) {
  qnArchivePutString(out, &p.getName());
  out.putU8(static_cast<std::uint8_t>(qnParamTypeEnum(p.getType())));
  switch (qnParamTypeEnum(p.getType())) {
    case qncIntParamType:
      out.putI32(p.getIntVal());
      break;
    case qncFloatParamType:
      out.putF32(p.getFloatVal());
      break;
    case qncStringParamType:
      qnArchivePutString(out, &p.getStringVal());
      break;
    case qncAppValueParamType:
      qnArchivePutString(out, &p.getStringVal());  // the application type
      out.putBytes(p.getAppVal(), p.getAppValSize());
      break;
    case qncDoubleParamType:
      out.putF64(p.getDoubleVal());
      break;
    case qncBooleanParamType:
      out.putBool(p.getBooleanVal());
      break;
    case qncTimeParamType:
      out.putI64(static_cast<std::int64_t>(p.getTimeVal()));
      break;
  }
}

void qnArchiveCodec<qnParam>::get(qnArchiveCursor& in, qnParam& p) {
  qnString name;
  qnArchiveGetString(in, &name);
  // Starting from a fresh parameter drops whatever p held before. The type byte only picks the
  // setter below; it is not stored by itself.
  p = qnParam();
  p.setName(name);
  switch (in.getU8()) {
    case qncIntParamType:
      p.setIntVal(in.getI32());
      break;
    case qncFloatParamType:
      p.setFloatVal(in.getF32());
      break;
    case qncStringParamType: {
      qnString text;
      qnArchiveGetString(in, &text);
      p.setStringVal(text);
      break;
    }
    case qncAppValueParamType: {
      qnString appType;
      qnArchiveGetString(in, &appType);
      const std::string_view bytes = in.getBytes();
      qnByteArray value;
      value.setSize(static_cast<qnUInt4>(bytes.size()));
      for (char c : bytes) value.append(static_cast<qnByte>(c));
      p.setAppVal(appType, value);
      break;
    }
    case qncDoubleParamType:
      p.setDoubleVal(in.getF64());
      break;
    case qncBooleanParamType:
      p.setBooleanVal(in.getBool());
      break;
    case qncTimeParamType:
      p.setTimeVal(static_cast<qnTime>(in.getI64()));
      break;
    default:
      // How long the value is depends on its type, so with an unknown type the rest of the payload
      // cannot be read.
      in.damaged("a parameter has an unknown type");
  }
}

std::uint32_t qnArchiveDatabaseRefs::idOf(const void* object) const {
  const qnObject* o = static_cast<const qnObject*>(object);
  // A reference outside this database cannot be stored as a local id.
  if (o->getOwnerDatabase() != &database) {
    throw qnError(qncForeignDatabase, "object", static_cast<const char*>(o->getType().getName()));
  }
  return o->getId();
}

// An id without an object and an object that is no longer valid both give null.
void* qnArchiveDatabaseRefs::find(std::uint32_t id) const {
  qnObject* o = database.getObject(id);
  return o && o->isValid() ? o : nullptr;
}

// The table installed during a load is asked first, and only a nonzero entry counts. Ids past its
// end and ids of properties, whose entries stay 0, fall through to the live object; 0 comes back
// when there is none.
std::uint16_t qnArchiveDatabaseRefs::typeOf(std::uint32_t id) const {
  if (recordTypes && id < recordTypes->size() && (*recordTypes)[id]) return (*recordTypes)[id];
  const auto* o = static_cast<const qnObject*>(find(id));
  return o ? static_cast<std::uint16_t>(static_cast<qnUInt4>(o->getType())) : 0;
}

// The limit is 64 ids per record but at least 2^24 = 16777216: 1000 records would give 64000, so
// the floor applies, while 1000000 records give 64000000. The loader sizes a table by the largest
// id, and this keeps one wild id from making it huge.
std::uint64_t qnArchiveMaxId(std::size_t records) {
  return std::max<std::uint64_t>(std::uint64_t(1) << 24, 64 * std::uint64_t(records));
}

namespace {

// A property is written when its owner is (owners come before their properties).
bool isKept(const qnObject& o, const qnDatabase& database, qnArchiveKeep keep) {
  const qnObject* p = &o;
  // Climbs through nested properties to the first owner that is not a property, and keep decides
  // on that one. Properties of the database itself are kept without asking.
  while (qnArchiveIsPropType(static_cast<std::uint16_t>(static_cast<qnUInt4>(p->getType())))) {
    p = static_cast<const qnProp*>(p)->getOwner();
    if (!p || p == &database) return true;
  }
  return keep(*p);
}

}  // namespace

// Makes one record per object, in the order forEachObject visits them. That order matters to the
// loader, which accepts a property as an owner only if its record came earlier. A null keep writes
// everything.
void qnArchiveWriteDatabase(qnArchiveWriter& out, const qnDatabase& database, qnArchiveKeep keep,
                            const qnArchiveRefs* givenRefs) {
  const qnArchiveDatabaseRefs plainRefs(database);
  const qnArchiveRefs& refs = givenRefs ? *givenRefs : plainRefs;
  // Objects of one class tend to come in runs: the last table found is kept.
  std::uint16_t lastType = 0;
  const qnObjectDesc* lastDesc = nullptr;
  database.forEachObject([&](qnObject* o) {
    if (keep && !isKept(*o, database, keep)) return;
    const std::uint16_t type = static_cast<std::uint16_t>(static_cast<qnUInt4>(o->getType()));
    out.beginRecord(type, o->getId());
    // For anything but a property this returns false with nothing written, so the record is still
    // empty for the field table.
    if (!qnArchiveWriteProp(out, *o)) {
      if (type != lastType || !lastDesc) {
        lastType = type;
        lastDesc = qnFindObjectDesc(type);
      }
      const qnObjectDesc* desc = lastDesc;
      if (!desc) {
        throw qnError(qncInvalidArgument, static_cast<const char*>(qnString("objects of type ") +
                                                                   o->getType().getName() + " cannot be saved"));
      }
      qnArchiveWriteFields(out, *desc, o, refs);
    }
    out.endRecord();
  });
}

// Works in passes: find the largest id, create every object that is not a property, then fill in
// fields and create the properties. Records before firstRecord are left alone.
void qnArchiveReadDatabase(const qnArchiveReader& in, qnDatabase& database, std::size_t firstRecord,
                           const qnArchiveRefs* givenRefs) {
  const auto& records = in.getRecords();
  const qnArchiveDatabaseRefs plainRefs(database);
  const qnArchiveRefs& refs = givenRefs ? *givenRefs : plainRefs;
  // Objects first, so that fields can name any object of the file.
  std::vector<const qnObjectDesc*> descs(records.size(), nullptr);
  const std::uint64_t maxId = qnArchiveMaxId(records.size());
  std::uint16_t lastType = 0;
  const qnObjectDesc* lastDesc = nullptr;
  std::uint32_t largest = 0;
  // Ids above the limit are passed over here, so they cannot inflate the table; the next loop
  // refuses them.
  for (std::size_t i = firstRecord; i < records.size(); ++i)
    if (records[i].id <= maxId && records[i].id > largest) largest = records[i].id;
  if (largest > database.getMaxId()) database.reserveIds(largest);
  // The class of each record's object, by id: what id fields check.
  std::vector<std::uint16_t> types(std::size_t(largest) + 1, 0);
  for (std::size_t i = firstRecord; i < records.size(); ++i) {
    const qnArchiveRecord& r = records[i];
    // Stands before the property test so that property ids are bounded too, and before types is
    // indexed by the id.
    if (r.id > maxId) in.damaged("an object id is out of range");
    // A property can only be created from its payload, which the last loop reads. Its entry in
    // descs stays null, and that is how the last loop tells it from an object.
    if (qnArchiveIsPropType(r.type)) continue;
    if (r.type != lastType || !lastDesc) {
      lastType = r.type;
      lastDesc = qnFindObjectDesc(r.type);
    }
    const qnObjectDesc* desc = lastDesc;
    if (!desc || !desc->create) in.damaged("a record holds an object of an unknown class");
    if (database.getObject(r.id)) in.damaged("an object id is used twice");
    if (!desc->create(&database, r.id)) in.damaged("a record's object cannot be made");
    descs[i] = desc;
    types[r.id] = r.type;
  }
  qnArchivePropLoader props(in, database);
  const auto* databaseRefs = dynamic_cast<const qnArchiveDatabaseRefs*>(&refs);
  struct Types {
    const qnArchiveDatabaseRefs* refs;
    // The table is a local of this call while the given refs may live on, so the pointer is
    // cleared on every way out, a throw included.
    ~Types() {
      if (refs) refs->recordTypes = nullptr;
    }
  } installed{databaseRefs};
  if (databaseRefs) databaseRefs->recordTypes = &types;
  for (std::size_t i = firstRecord; i < records.size(); ++i) {
    const qnArchiveRecord& r = records[i];
    qnArchiveCursor c = in.cursor(r);
    if (descs[i]) {
      qnArchiveReadFields(c, *descs[i], database.getObject(r.id), refs, in.getVersion());
    } else {
      props.read(r, c);
    }
    // Bytes left over mean that the payload does not match the layout it was read by.
    c.expectEnd();
  }
}

}  // namespace Quillon_4
