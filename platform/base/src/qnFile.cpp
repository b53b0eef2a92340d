/*
 * Wraps POSIX and stdio calls to delete files and directory trees, test paths, read and write
 * streams, create directories level by level and map files read-only. Failed operations are thrown
 * as qnError or qnOSError with the path and a reason, while the existence tests just answer false.
 * A deletion first passes checkRemovable and then empties the tree through directory descriptors,
 * deepest entries first. For mapping, a qnMapFile opens the file and records its size, and a
 * qnMapFileWindow then maps that many bytes.
 */
#include "qnBase/qnFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

// An inode number is unique only within one file system, so the device must match as well.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Trailing slashes would make lstat follow a symbolic link to a directory;
// the link itself is what the caller names.
qnString withoutTrailingSlashes(const qnString& path) {
  // Stopping at one character keeps "/" itself, while "a/b//" becomes "a/b".
  qnUInt4 n = path.getLength();
  while (n > 1 && path[n - 1] == '/') --n;
  return path.substring(0, n);
}

[[noreturn]] void refuse(const qnString& path, const char* reason) {
  throw qnOSError(qncRemoveRefused, static_cast<const char*>(path), reason);
}

// Takes the error number as a value because the cleanup callers do first, such as closedir, may
// change errno.
[[noreturn]] void removeFailed(const qnString& path, int err) {
  throw qnOSError(qncRemoveFailed, static_cast<const char*>(path), std::strerror(err));
}

// Refuses "/", the home directory and the current directory with its
// ancestors; target is the lstat of the path to remove.
void checkRemovable(const qnString& path, const struct stat& target) {
  struct stat st;
  if (stat("/", &st) == 0 && sameFile(st, target)) refuse(path, "it is the root directory");
  // The home directory by $HOME and by the password database: either may be
  // what a caller's path resolves to.
  const char* home = std::getenv("HOME");
  // The target comes from lstat but the home from stat, so a symbolic link to the home directory
  // does not match: removing it removes only the link.
  if (home && *home && stat(home, &st) == 0 && sameFile(st, target)) refuse(path, "it is the home directory");
  struct passwd pw;
  struct passwd* found = nullptr;
  char buf[4096];
  // The call also returns 0 when the user has no entry, leaving found null. The strings of the
  // entry lie in buf, so buf must live as long as pw_dir is used.
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir && *found->pw_dir &&
      stat(found->pw_dir, &st) == 0 && sameFile(st, target))
    refuse(path, "it is the home directory");
  // Only a directory can be or contain the current directory.
  if (!S_ISDIR(target.st_mode)) return;
  // Walk from the current directory up to the root by "..", comparing each
  // level, so that links and relative spellings cannot hide an ancestor.
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat prev {};
  bool first = true;
  while (fstat(fd, &st) == 0) {
    if (sameFile(st, target)) {
      close(fd);
      refuse(path, first ? "it is the current directory" : "it contains the current directory");
    }
    // From /a/b the walk compares b, a and the root, then meets the root again and stops. prev
    // holds nothing real on the first round, hence the test of first.
    if (!first && sameFile(st, prev)) break;  // ".." of the root is the root
    prev = st;
    first = false;
    // The parent is opened relative to fd, so fd can be closed only afterwards.
    int up = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    if (up < 0) return;
    fd = up;
  }
  close(fd);
}

// Removes the contents of the directory open as dirFd, never following links.
void removeContents(int dirFd, const qnString& dirPath) {
  // On success the stream owns dirFd and closedir releases it; on failure the descriptor is still
  // ours to close.
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    int err = errno;
    close(dirFd);
    removeFailed(dirPath, err);
  }
  while (struct dirent* e = readdir(dir)) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    qnString childPath = dirPath + "/" + name;
    struct stat st;
    if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // An entry that vanished since it was listed is already in the wanted state.
      if (errno == ENOENT) continue;
      int err = errno;
      closedir(dir);
      removeFailed(childPath, err);
    }
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW makes the open fail if the entry has become a symbolic link since fstatat, so
      // the walk stays inside the tree.
      int childFd = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (childFd < 0) {
        int err = errno;
        closedir(dir);
        removeFailed(childPath, err);
      }
      // The recursive call owns childFd. Only this level's stream needs closing here, and each
      // outer level does the same as the exception passes.
      try {
        removeContents(childFd, childPath);
      } catch (...) {
        closedir(dir);
        throw;
      }
      if (unlinkat(dirfd(dir), name, AT_REMOVEDIR) != 0) {
        int err = errno;
        closedir(dir);
        removeFailed(childPath, err);
      }
    } else if (unlinkat(dirfd(dir), name, 0) != 0 && errno != ENOENT) {
      int err = errno;
      closedir(dir);
      removeFailed(childPath, err);
    }
  }
  closedir(dir);
}

}  // namespace

qnFSComponent::~qnFSComponent() = default;

bool qnFSComponent::exists() const { return exists(path); }

// Uses lstat, so a symbolic link counts even when its target is missing, unlike the tests of
// qnFile and qnDir.
bool qnFSComponent::exists(const qnString& p) {
  struct stat st;
  return !p.isEmpty() && lstat(withoutTrailingSlashes(p), &st) == 0;
}

void qnFSComponent::destroy() { destroy(path); }

// A path that does not exist is a success, so a repeated call does no harm. A symbolic link is
// unlinked itself and its target stays.
void qnFSComponent::destroy(const qnString& pathIn) {
  if (pathIn.isEmpty()) refuse(pathIn, "the path is empty");
  qnString p = withoutTrailingSlashes(pathIn);
  struct stat st;
  if (lstat(p, &st) != 0) {
    if (errno == ENOENT) return;
    removeFailed(p, errno);
  }
  checkRemovable(p, st);
  if (!S_ISDIR(st.st_mode)) {
    if (unlink(p) != 0 && errno != ENOENT) removeFailed(p, errno);
    return;
  }
  int fd = open(p, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) removeFailed(p, errno);
  // Hands fd over: removeContents closes it on success and on failure. rmdir needs the directory
  // empty, so it comes last.
  removeContents(fd, p);
  if (rmdir(p) != 0 && errno != ENOENT) removeFailed(p, errno);
}

// Follows links, so two spellings or a link and its target compare equal. A path that cannot be
// examined gives false.
bool qnFSComponent::isSameDiskFile(const qnString& a, const qnString& b) {
  struct stat sa, sb;
  return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sameFile(sa, sb);
}

// A failure to flush goes unreported here; call close() to learn of it.
qnFile::~qnFile() {
  if (stream) std::fclose(stream);
}

bool qnFile::exists() const { return exists(path); }

bool qnFile::exists(const qnString& p) {
  struct stat st;
  return !p.isEmpty() && stat(p, &st) == 0 && !S_ISDIR(st.st_mode);
}

// The mode is checked before the old stream is closed, so a bad mode leaves an open file as it
// was.
void qnFile::open(char mode) {
  const char* m = mode == 'r' ? "rb" : mode == 'w' ? "wb" : mode == 'a' ? "ab" : nullptr;
  if (!m) throw qnError(qncFileOpenFailed, static_cast<const char*>(path), mode, std::strerror(EINVAL));
  close();
  stream = std::fopen(path, m);
  if (!stream) throw qnError(qncFileOpenFailed, static_cast<const char*>(path), mode, std::strerror(errno));
}

// A short count without a stream error means the end of the file, so the result may be less than
// n.
qnUInt4 qnFile::read(char* buffer, qnUInt4 n) {
  if (!stream) throw qnOSError(qncFileReadFailed, static_cast<const char*>(path), std::strerror(EBADF));
  std::size_t got = std::fread(buffer, 1, n, stream);
  if (got < n && std::ferror(stream))
    throw qnOSError(qncFileReadFailed, static_cast<const char*>(path), std::strerror(errno));
  return qnUInt4(got);
}

void qnFile::write(const char* data, qnUInt4 n) {
  if (!stream) throw qnOSError(qncFileWriteFailed, static_cast<const char*>(path), std::strerror(EBADF));
  if (std::fwrite(data, 1, n, stream) != n)
    throw qnOSError(qncFileWriteFailed, static_cast<const char*>(path), std::strerror(errno));
}

void qnFile::close() {
  if (!stream) return;
  // fclose releases the stream even when it fails, so the member is cleared first and the
  // destructor cannot close it again.
  std::FILE* s = stream;
  stream = nullptr;
  // A failed close of a written file means lost data: report it.
  if (std::fclose(s) != 0) throw qnOSError(qncFileWriteFailed, static_cast<const char*>(path), std::strerror(errno));
}

// Asks the file system by path, so bytes still in the stream's buffer are not counted.
qnUInt8 qnFile::getSize() const {
  struct stat st;
  if (stat(path, &st) != 0) throw qnOSError(qncFileReadFailed, static_cast<const char*>(path), std::strerror(errno));
  return qnUInt8(st.st_size);
}

qnDir::~qnDir() = default;

bool qnDir::exists() const { return exists(path); }

bool qnDir::exists(const qnString& p) {
  struct stat st;
  return !p.isEmpty() && stat(p, &st) == 0 && S_ISDIR(st.st_mode);
}

void qnDir::create() const { create(path); }

void qnDir::create(const qnString& p) { qnMakeFolders(p, false); }

void qnMakeFolders(const char* path, bool durable) {
  const std::string p(path ? path : "");
  if (p.empty()) throw qnOSError(qncDirCreateFailed, "", std::strerror(ENOENT));
  // Make each missing level in turn, from the top.
  for (std::size_t i = 1; i <= p.size(); ++i) {
    // Stops at each slash and at the end: "a/b" makes "a", then "a/b". Starting at 1 keeps the
    // leading slash of an absolute path from giving an empty part.
    if (i < p.size() && p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    if (mkdir(part.c_str(), 0777) == 0) {
      if (!durable) continue;
      const std::size_t slash = part.rfind('/');
      // Syncs the parent, which holds the new entry: "." for "a", "/" for "/a", "/a" for "/a/b".
      // The temporary string lives until the call returns.
      qnSyncFolderEntries(slash == std::string::npos ? "." : slash == 0 ? "/" : part.substr(0, slash).c_str());
    } else if (errno != EEXIST) {
      throw qnOSError(qncDirCreateFailed, p.c_str(), std::strerror(errno));
    }
  }
  // EEXIST is also reported for a plain file, so the final path must be confirmed to be a
  // directory.
  if (!qnDir::exists(p.c_str())) throw qnOSError(qncDirCreateFailed, p.c_str(), std::strerror(ENOTDIR));
}

qnMapFile::qnMapFile(const qnString& pathIn) : path(pathIn) {
  fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw qnOSError(qncFileReadFailed, static_cast<const char*>(path), std::strerror(errno));
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    // The destructor does not run for an object whose constructor throws, so the descriptor is
    // closed by hand.
    close(fd);
    throw qnOSError(qncFileReadFailed, static_cast<const char*>(path), std::strerror(err));
  }
  size = qnUInt8(st.st_size);
}

qnMapFile::~qnMapFile() {
  if (fd >= 0) close(fd);
}

qnMapFileWindow::qnMapFileWindow(const qnMapFile& file) {
  // mmap refuses a length of zero, so an empty file gets no mapping.
  if (file.size == 0) return;
  void* p = mmap(nullptr, file.size, PROT_READ, MAP_PRIVATE, file.fd, 0);
  if (p == MAP_FAILED) throw qnOSError(qncFileReadFailed, static_cast<const char*>(file.path), std::strerror(errno));
  address = static_cast<const char*>(p);
  size = file.size;
}

qnMapFileWindow::~qnMapFileWindow() {
  if (address) munmap(const_cast<char*>(address), size);
}

}  // namespace Quillon_4
