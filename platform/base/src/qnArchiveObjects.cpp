// Whole databases through the archive: every object of a database by its
// class's field table, properties by their own codec.

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnProp.h"

#include <algorithm>

namespace Quillon_4 {

std::uint32_t qnArchiveDatabaseRefs::idOf(const void* object) const {
  const qnObject* o = static_cast<const qnObject*>(object);
  // A reference outside this database cannot be stored as a local id.
  if (o->getOwnerDatabase() != &database) {
    throw qnError(qncForeignDatabase, "object", static_cast<const char*>(o->getType().getName()));
  }
  return o->getId();
}

void* qnArchiveDatabaseRefs::find(std::uint32_t id) const {
  qnObject* o = database.getObject(id);
  return o && o->isValid() ? o : nullptr;
}

std::uint64_t qnArchiveMaxId(std::size_t records) {
  return std::max<std::uint64_t>(std::uint64_t(1) << 24, 64 * std::uint64_t(records));
}

namespace {

// A property is written when its owner is (owners come before their properties).
bool isKept(const qnObject& o, const qnDatabase& database, qnArchiveKeep keep) {
  const qnObject* p = &o;
  while (qnArchiveIsPropType(static_cast<std::uint16_t>(static_cast<qnUInt4>(p->getType())))) {
    p = static_cast<const qnProp*>(p)->getOwner();
    if (!p || p == &database) return true;
  }
  return keep(*p);
}

}  // namespace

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
  for (std::size_t i = firstRecord; i < records.size(); ++i)
    if (records[i].id <= maxId && records[i].id > largest) largest = records[i].id;
  if (largest > database.getMaxId()) database.reserveIds(largest);
  for (std::size_t i = firstRecord; i < records.size(); ++i) {
    const qnArchiveRecord& r = records[i];
    if (r.id > maxId) in.damaged("an object id is out of range");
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
  }
  qnArchivePropLoader props(in, database);
  for (std::size_t i = firstRecord; i < records.size(); ++i) {
    const qnArchiveRecord& r = records[i];
    qnArchiveCursor c = in.cursor(r);
    if (descs[i]) {
      qnArchiveReadFields(c, *descs[i], database.getObject(r.id), refs, in.getVersion());
    } else {
      props.read(r, c);
    }
    c.expectEnd();
  }
}

}  // namespace Quillon_4
