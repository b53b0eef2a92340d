// The open-mode, reference-count and file machinery shared by every database
// that is saved as one file of a library directory: DM data ("data.dm"),
// technologies ("tech.db") and designs ("design.db").
//
// Modes: 'r' loads the file and refuses every change; 'a' loads it, or starts
// empty when there is none, and needs a writable directory and file
// (qnDMError 2005); 'w' starts empty. Opening what is open already adds a
// reference and returns the same object: a weaker or equal mode keeps the open
// mode, 'a' upgrades an 'r' after the write check, 'w' empties it in place.
// close() drops a reference and unloads at zero without saving; purge()
// unloads at once. Each library object opens its own copy, so a directory
// open under two library names reads the file once per name.
#pragma once

#include <memory>
#include <vector>

#include "qnBase/qnCollection.h"
#include "qnBase/qnObject.h"
#include "qnDM/qnLib.h"

namespace Quillon_4 {

class qnArchiveReader;
class qnArchiveWriter;
class qnDMDatabase;

// The open databases of one kind (one store per class, owned by it).
class qnDMDatabaseStore {
 public:
  qnDMDatabase* find(const qnDMContainer* container) const;
  const qnObjectList& getList() const { return list; }

 private:
  friend class qnDMDatabase;
  qnDMDatabase* add(std::unique_ptr<qnDMDatabase> database);
  void remove(qnDMDatabase* database);

  std::vector<std::unique_ptr<qnDMDatabase>> open;
  qnObjectList list;
};

class qnDMDatabase : public qnDatabase {
 public:
  ~qnDMDatabase() override;

  char getMode() const { return mode; }
  qnUInt4 getRefCount() const { return refCount; }
  qnUInt4 getRevNumber() const { return revNumber; }
  qnDMContainer* getContainer() const { return container; }
  qnLib* getLib() const { return container->getLib(); }
  // The file of this database in its container's directory.
  void getFilePath(qnString& path) const;

  // Writes the file atomically; needs mode 'a' or 'w' (else the kind's
  // read-only error) and a writable directory and file (2005). Clears the
  // modified mark and increments the revision number.
  void save();
  // Drops one reference; at zero the database is unloaded without saving.
  void close();
  // Unloads now whatever the count; pointers into it are dead afterwards.
  void purge();

  // Refuses changes while open 'r' (and while the file is being read,
  // nothing is refused).
  void checkWritable() const override;

 protected:
  qnDMDatabase(qnUInt4 type, qnDMContainer* containerIn, const char* fileNameIn);

  // The machinery of open(): the database of `container` in `store`, made
  // with `make` when not open yet. Null when the mode is 'r' and there is no
  // file. A damaged file throws 2007 (newer: 2008) and leaves nothing open.
  template <class T, class Make>
  static T* openIn(qnDMDatabaseStore& store, qnDMContainer* container, char mode, Make make) {
    if (qnDMDatabase* open = reopenIn(store, container, mode)) return static_cast<T*>(open);
    if (!needsNew(container, mode, T::fileName)) return nullptr;
    return static_cast<T*>(loadNew(store, std::unique_ptr<qnDMDatabase>(make()), mode));
  }
  static bool existsIn(const qnDMDatabaseStore& store, const qnDMContainer* container, const char* fileName);
  // Whether the container's file may be written (mode, directory, file).
  static bool canWrite(const qnDMContainer* container, const char* fileName);

  // Hooks of a kind. The defaults save and load every object through the
  // archive's field tables and properties.
  virtual void throwReadOnly() const;
  virtual void writeContent(qnArchiveWriter& out) const;
  virtual void readContent(const qnArchiveReader& in, std::size_t firstRecord);
  // Before the objects are freed: release what the database holds elsewhere.
  virtual void onUnload() {}
  // After 'w' emptied an open database in place.
  virtual void onEmptied() {}
  // Makes `db` open in `mode` in `store`, loaded from its file unless the
  // mode is 'w' (a database of a kind that has no file uses 'w').
  static qnDMDatabase* loadNew(qnDMDatabaseStore& store, std::unique_ptr<qnDMDatabase> db, char mode);

 private:
  static qnDMDatabase* reopenIn(qnDMDatabaseStore& store, qnDMContainer* container, char mode);
  static bool needsNew(qnDMContainer* container, char mode, const char* fileName);
  static void checkMode(char mode);
  void load();
  void unload();

  qnDMContainer* container;
  const char* fileName;
  qnDMDatabaseStore* store = nullptr;
  char mode = 'r';
  bool loading = false;
  qnUInt4 refCount = 0;
  qnUInt4 revNumber = 0;
};

}  // namespace Quillon_4
