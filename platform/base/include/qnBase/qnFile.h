// Files, directories and mapped files.
#pragma once

#include <cstdio>

#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

// A path in the file system. destroy() removes it safely: a directory tree is
// removed without following symbolic links (a link is removed, never its
// target), and the empty path, "/", the home directory and the current
// directory and its ancestors are refused with qnOSError 404.
class qnFSComponent {
 public:
  explicit qnFSComponent(const qnString& path) : path(path) {}
  virtual ~qnFSComponent();

  const qnString& getPath() const { return path; }

  // Whether anything (a dangling symbolic link included) is at the path.
  virtual bool exists() const;
  static bool exists(const qnString& path);

  // Removes the file, link or directory tree; nothing when the path is absent.
  virtual void destroy();
  static void destroy(const qnString& path);

  // Whether both paths name one file on disk (device and inode; links followed).
  static bool isSameDiskFile(const qnString& a, const qnString& b);

 protected:
  qnString path;
};

// A file that is not a directory. open() throws qnError 181 on failure; read
// and write errors throw qnOSError 403 and 402.
class qnFile : public qnFSComponent {
 public:
  explicit qnFile(const qnString& path) : qnFSComponent(path) {}
  ~qnFile() override;
  qnFile(const qnFile&) = delete;
  qnFile& operator=(const qnFile&) = delete;

  bool exists() const override;
  static bool exists(const qnString& path);

  // mode 'r' read, 'w' write (create or truncate), 'a' append.
  void open(char mode);
  bool isOpen() const { return stream != nullptr; }
  // Reads up to n bytes; returns the number read, 0 at the end of the file.
  qnUInt4 read(char* buffer, qnUInt4 n);
  void write(const char* data, qnUInt4 n);
  void close();

  // Size in bytes; qnOSError 403 when the file cannot be examined.
  qnUInt8 getSize() const;

 private:
  std::FILE* stream = nullptr;
};

class qnDir : public qnFSComponent {
 public:
  explicit qnDir(const qnString& path) : qnFSComponent(path) {}
  ~qnDir() override;

  bool exists() const override;
  static bool exists(const qnString& path);

  // Makes the directory and any missing parents; qnOSError 401 on failure.
  void create() const;
  static void create(const qnString& path);
};

// Saves (of technologies, designs, DM data, markers and definitions files)
// replace their file atomically: a temporary file renamed over the target, so
// a process killed at any point leaves each file old or new, never torn.
// Outside a batch a save also syncs the file and its folder before it
// returns. While a batch is open, saves rename without syncing; closing the
// outermost batch syncs every file written and every folder touched in it
// once each, many at a time. A translator opens one batch per run, so a run
// waits for the disk once.
// After a power loss, files written in a batch that was not closed may be
// lost or fail their check (qnDMError 2007); nothing else is.
class qnSaveBatch {
 public:
  // Opens a batch, or joins the one that is open.
  qnSaveBatch();
  // A batch left open (its run failed) is closed; a failed sync then cannot
  // be reported: the run already fails with its own error.
  ~qnSaveBatch();
  qnSaveBatch(const qnSaveBatch&) = delete;
  qnSaveBatch& operator=(const qnSaveBatch&) = delete;

  // Ends this batch. Closing the outermost one syncs what was written; a
  // failed sync throws qnOSError 402 with the path of the first that failed
  // (the others are still synced). Closing again does nothing.
  void close();
  static bool isOpen();

 private:
  bool active = true;
};

// What one sync makes durable: a file's content or a folder's entries.
enum qnSyncKindEnum { qncFileSync, qncFolderSync };
// A hook called before every sync of the file layer with its kind and path
// (for tests). A non-zero result is the errno of a failed sync, which then
// is not made. Returns the hook it replaces; null removes the hook.
typedef int (*qnSyncHook)(qnSyncKindEnum kind, const char* path);
qnSyncHook qnSetSyncHook(qnSyncHook hook);

// A whole file opened for read-only mapping; qnOSError 403 when it cannot be
// opened or examined.
class qnMapFile {
 public:
  explicit qnMapFile(const qnString& path);
  ~qnMapFile();
  qnMapFile(const qnMapFile&) = delete;
  qnMapFile& operator=(const qnMapFile&) = delete;

  const qnString& getPath() const { return path; }
  qnUInt8 getSize() const { return size; }

 private:
  friend class qnMapFileWindow;
  qnString path;
  int fd = -1;
  qnUInt8 size = 0;
};

// The mapping of a whole qnMapFile. An empty file maps to size 0 and a null
// address without calling mmap.
class qnMapFileWindow {
 public:
  explicit qnMapFileWindow(const qnMapFile& file);
  ~qnMapFileWindow();
  qnMapFileWindow(const qnMapFileWindow&) = delete;
  qnMapFileWindow& operator=(const qnMapFileWindow&) = delete;

  const char* getAddress() const { return address; }
  qnUInt8 getSize() const { return size; }

 private:
  const char* address = nullptr;
  qnUInt8 size = 0;
};

}  // namespace Quillon_4
