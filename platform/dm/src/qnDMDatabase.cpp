// Open modes, reference counts, save and load of the databases kept in
// library directories.

#include "qnDM/qnDMDatabase.h"

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnFile.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// The record that carries the database's own fields; object ids never reach it.
constexpr qnUInt4 qnDatabaseRecordId = 0xFFFFFFFFu;
// From this many records, freeing the load's tables is worth a trim of the heap.
constexpr std::size_t qnDatabaseLargeLoad = 1u << 16;

qnString dirOf(const qnDMContainer* container) {
  qnString path;
  container->getPath(path);
  return path;
}

qnString fileOf(const qnDMContainer* container, const char* fileName) { return dirOf(container) + "/" + fileName; }

}  // namespace

// --- store -------------------------------------------------------------------------------

qnDMDatabase* qnDMDatabaseStore::find(const qnDMContainer* container) const {
  for (auto& d : open) {
    if (d->getContainer() == container) return d.get();
  }
  return nullptr;
}

qnDMDatabase* qnDMDatabaseStore::add(std::unique_ptr<qnDMDatabase> database) {
  qnDMDatabase* raw = database.get();
  open.push_back(std::move(database));
  list.append(raw);
  return raw;
}

void qnDMDatabaseStore::remove(qnDMDatabase* database) {
  list.remove(database);
  auto it = std::find_if(open.begin(), open.end(), [database](const auto& d) { return d.get() == database; });
  if (it != open.end()) open.erase(it);  // deletes the database
}

// --- database ----------------------------------------------------------------------------

qnDMDatabase::qnDMDatabase(qnUInt4 type, qnDMContainer* containerIn, const char* fileNameIn)
    : qnDatabase(type), container(containerIn), fileName(fileNameIn) {}

qnDMDatabase::~qnDMDatabase() = default;

void qnDMDatabase::getFilePath(qnString& path) const { path = fileOf(container, fileName); }

bool qnDMDatabase::canWrite(const qnDMContainer* container, const char* fileName) {
  if (container->getLib()->getMode() == qncReadOnlyLibMode) return false;
  const qnString file = fileOf(container, fileName);
  if (qnFSComponent::exists(file) && !qnIsWritablePath(file)) return false;
  return qnIsWritablePath(dirOf(container));
}

bool qnDMDatabase::existsIn(const qnDMDatabaseStore& store, const qnDMContainer* container, const char* fileName) {
  if (!container) return false;
  return store.find(container) || qnFSComponent::exists(fileOf(container, fileName));
}

void qnDMDatabase::checkMode(char mode) {
  if (mode != 'r' && mode != 'a' && mode != 'w') {
    throw qnError(qncInvalidArgument, "the open mode of a database is 'r', 'a' or 'w'");
  }
}

qnDMDatabase* qnDMDatabase::reopenIn(qnDMDatabaseStore& store, qnDMContainer* container, char mode) {
  checkMode(mode);
  qnDMDatabase* db = store.find(container);
  if (!db) return nullptr;
  if ((mode == 'w' || (mode == 'a' && db->mode == 'r')) && !canWrite(container, db->fileName)) {
    throw qnDMError(qncLibNotWritable, static_cast<const char*>(dirOf(container)));
  }
  ++db->refCount;
  if (mode == 'w') {
    db->loading = true;  // emptying is not a change the mode refuses
    db->destroyAll();
    db->onEmptied();
    db->loading = false;
    db->mode = 'w';
    db->setModified();
  } else if (mode == 'a' && db->mode == 'r') {
    db->mode = 'a';
  }
  return db;
}

bool qnDMDatabase::needsNew(qnDMContainer* container, char mode, const char* fileName) {
  if (mode == 'r') return qnFSComponent::exists(fileOf(container, fileName));
  if (!canWrite(container, fileName)) {
    throw qnDMError(qncLibNotWritable, static_cast<const char*>(dirOf(container)));
  }
  return true;
}

qnDMDatabase* qnDMDatabase::loadNew(qnDMDatabaseStore& store, std::unique_ptr<qnDMDatabase> db, char mode) {
  db->mode = mode;
  db->refCount = 1;
  db->store = &store;
  // Loaded completely before it becomes visible, so a damaged file leaves
  // nothing behind.
  if (mode != 'w' && qnFSComponent::exists(fileOf(db->container, db->fileName))) db->load();
  db->clearModified();
  return store.add(std::move(db));
}

void qnDMDatabase::throwReadOnly() const {
  qnString path;
  getFilePath(path);
  throw qnDMError(qncDMDataReadOnly, static_cast<const char*>(path));
}

void qnDMDatabase::checkWritable() const {
  if (mode == 'r' && !loading) throwReadOnly();
}

void qnDMDatabase::writeContent(qnArchiveWriter& out) const { qnArchiveWriteDatabase(out, *this); }

void qnDMDatabase::readContent(const qnArchiveReader& in, std::size_t firstRecord) {
  qnArchiveReadDatabase(in, *this, firstRecord);
}

void qnDMDatabase::load() {
  qnString path;
  getFilePath(path);
  std::size_t count = 0;
  {
    const qnArchiveReader reader = qnArchiveReader::load(path, static_cast<std::uint16_t>(getType()));
    const auto& records = reader.getRecords();
    if (records.empty() || records.front().id != qnDatabaseRecordId || records.front().type != getType()) {
      reader.damaged("the database record is missing");
    }
    qnArchiveCursor head = reader.cursor(records.front());
    revNumber = head.getU32();
    head.expectEnd();
    count = records.size();
    loading = true;
    try {
      readContent(reader, 1);
    } catch (...) {
      loading = false;
      throw;
    }
    loading = false;
  }
  // A loaded database holds no more than one built in memory: the room for
  // ids beyond the largest goes, and after a large file the pages of its
  // records and the load's tables, freed by now, go back to the system.
  fitIds();
  if (count >= qnDatabaseLargeLoad) qnReleaseFreedMemory();
}

void qnDMDatabase::save() {
  if (mode == 'r') throwReadOnly();
  if (!canWrite(container, fileName)) {
    throw qnDMError(qncLibNotWritable, static_cast<const char*>(dirOf(container)));
  }
  qnArchiveWriter out;
  out.beginRecord(static_cast<std::uint16_t>(getType()), qnDatabaseRecordId);
  out.putU32(revNumber + 1);
  out.endRecord();
  writeContent(out);
  qnString path;
  getFilePath(path);
  out.writeFile(path, static_cast<std::uint16_t>(getType()), getLib()->getDataCompressionLevel());
  ++revNumber;
  clearModified();
}

void qnDMDatabase::close() {
  if (refCount > 1) {
    --refCount;
    return;
  }
  unload();
}

void qnDMDatabase::purge() { unload(); }

void qnDMDatabase::unload() {
  onUnload();
  store->remove(this);  // deletes this
}

}  // namespace Quillon_4
