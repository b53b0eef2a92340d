// Atomic file replacement: nothing is ever left half-written in place of a
// database or a definitions file. And durability: each save syncs its file
// and folder, or, in a save batch, everything written is synced once when
// the batch closes.

#include "qnBase/qnArchive.h"
#include "qnBase/qnFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quillon_4 {

namespace {

// From this many files and folders on one file system, one sync of the file
// system costs less than syncing each.
constexpr std::size_t kFileSystemSyncFrom = 16;

qnSyncHook syncHook = nullptr;

// What the open batch wrote: files and folders by absolute path, each once,
// in the order first written; folders with their file system.
struct Batch {
  unsigned depth = 0;
  std::vector<std::string> files;
  std::vector<std::size_t> fileFolder;  // index into folders
  std::vector<std::string> folders;
  std::vector<dev_t> devices;
  std::unordered_set<std::string> fileSeen;
  std::unordered_map<std::string, std::size_t> folderIndex;

  std::size_t addFolder(const std::string& folder) {
    const auto [it, added] = folderIndex.emplace(folder, folders.size());
    if (added) {
      struct stat st;
      folders.push_back(folder);
      devices.push_back(::stat(folder.c_str(), &st) == 0 ? st.st_dev : dev_t(0));
    }
    return it->second;
  }
  void addFile(const std::string& file, const std::string& folder) {
    const std::size_t f = addFolder(folder);
    if (!fileSeen.insert(file).second) return;
    files.push_back(file);
    fileFolder.push_back(f);
  }
};

Batch& batch() {
  static Batch* b = new Batch();  // saves may come from static destructors
  return *b;
}

// A relative path is made absolute now: the current directory may change
// before the batch closes.
std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  std::string_view rest(path);
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  if (rest.empty() || rest == ".") return cwd;
  return std::string(cwd) + "/" + std::string(rest);
}

// One sync, through the hook first; 0 or the errno of the failure.
int syncFd(qnSyncKindEnum kind, const char* path, int fd) {
  if (syncHook) {
    if (const int err = syncHook(kind, path)) return err;
  }
  if (kind == qncFileSystemSync) return ::syncfs(fd) == 0 ? 0 : errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Syncs what is at `path`; what was removed since needs no sync.
int syncPath(qnSyncKindEnum kind, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (kind == qncFileSync ? 0 : O_DIRECTORY));
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  const int err = syncFd(kind, path.c_str(), fd);
  ::close(fd);
  return err;
}

bool writeAll(int fd, const unsigned char* p, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string dirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool qnIsWritablePath(const char* path) {
  if (::access(path, W_OK) != 0) return false;
  if (::geteuid() != 0) return true;
  struct stat st;
  return ::stat(path, &st) == 0 && (st.st_mode & 0222) != 0;
}

void qnAtomicWriteFile(const char* path, const void* data, std::size_t length) {
  struct stat old;
  const bool replacing = ::stat(path, &old) == 0;
  const std::string target(path);
  errno = 0;
  if ((replacing && !qnIsWritablePath(path)) || !qnIsWritablePath(dirOf(target).c_str())) {
    qnArchiveOSError(402, path, errno ? errno : EACCES);
  }
  const std::string temp = target + ".tmp." + std::to_string(::getpid());
  // A leftover of an earlier process with our pid goes first; a fresh file
  // (never a link planted there) is what gets renamed over the target.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    qnArchiveOSError(402, path, errno);
  }
  int err = 0;
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
  if (!err && !writeAll(fd, static_cast<const unsigned char*>(data), length)) err = errno;
  const bool batched = qnSaveBatch::isOpen();
  if (!err && !batched) err = syncFd(qncFileSync, path, fd);
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(temp.c_str(), path) != 0) err = errno;
  if (err) {
    ::unlink(temp.c_str());
    qnArchiveOSError(402, path, err);
  }
  if (batched) {
    const std::string file = absolute(target);
    batch().addFile(file, dirOf(file));
    return;
  }
  // Make the rename itself durable; a directory that cannot be synced still
  // holds the complete new file, so this is best effort.
  (void)syncPath(qncFolderSync, dirOf(target));
}

void qnSyncFolderEntries(const char* folder) {
  if (qnSaveBatch::isOpen()) {
    batch().addFolder(absolute(folder));
    return;
  }
  // Best effort, as for the folder of a save.
  (void)syncPath(qncFolderSync, folder);
}

qnSyncHook qnSetSyncHook(qnSyncHook hook) {
  const qnSyncHook old = syncHook;
  syncHook = hook;
  return old;
}

qnSaveBatch::qnSaveBatch() { ++batch().depth; }

qnSaveBatch::~qnSaveBatch() {
  if (!active) return;
  try {
    close();
  } catch (const qnException&) {
    // Left open only when the run failed; its own error is on its way.
  }
}

bool qnSaveBatch::isOpen() { return batch().depth > 0; }

void qnSaveBatch::close() {
  if (!active) return;
  active = false;
  Batch& b = batch();
  if (--b.depth > 0) return;
  Batch done;
  std::swap(done, b);
  // Every sync is made even after one failed; the first failure is thrown.
  std::string failedPath;
  int failed = 0;
  auto note = [&](int err, const std::string& path) {
    if (err && !failed) {
      failed = err;
      failedPath = path;
    }
  };
  // File systems with many entries are synced whole, through their first
  // folder; the rest file by file, then folder by folder, so that a folder's
  // new names become durable after the content they name.
  std::unordered_map<dev_t, std::size_t> entries;
  for (dev_t d : done.devices) ++entries[d];
  for (std::size_t f : done.fileFolder) ++entries[done.devices[f]];
  std::vector<bool> whole(done.folders.size(), false);
  std::unordered_set<dev_t> synced;
  for (std::size_t f = 0; f < done.folders.size(); ++f) {
    const dev_t d = done.devices[f];
    whole[f] = d != 0 && entries[d] >= kFileSystemSyncFrom;
    if (whole[f] && synced.insert(d).second) note(syncPath(qncFileSystemSync, done.folders[f]), done.folders[f]);
  }
  for (std::size_t i = 0; i < done.files.size(); ++i)
    if (!whole[done.fileFolder[i]]) note(syncPath(qncFileSync, done.files[i]), done.files[i]);
  for (std::size_t f = 0; f < done.folders.size(); ++f)
    if (!whole[f]) note(syncPath(qncFolderSync, done.folders[f]), done.folders[f]);
  if (failed) qnArchiveOSError(402, failedPath.c_str(), failed);
}

std::shared_ptr<const unsigned char> qnMapWholeFile(const char* path, std::size_t& size) {
  constexpr std::size_t smallest = std::size_t(1) << 20;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < off_t(smallest)) {
    ::close(fd);
    return nullptr;
  }
  const auto length = static_cast<std::size_t>(st.st_size);
  // Populated at once: the loader reads every byte.
  void* data = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  size = length;
  return std::shared_ptr<const unsigned char>(
      static_cast<const unsigned char*>(data),
      [length](const unsigned char* p) { ::munmap(const_cast<unsigned char*>(p), length); });
}

std::vector<unsigned char> qnReadWholeFile(const char* path) {
  // Non-blocking, so that a FIFO in a file's place cannot hang the open.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    qnArchiveOSError(403, path, errno);
  }
  std::vector<unsigned char> bytes;
  struct stat st;
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    // A device such as /dev/zero would never end.
    const int err = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    qnArchiveOSError(403, path, err);
  }
  // Read straight into the result; one byte more than the size shows a file
  // that grew meanwhile, which then reads on.
  std::size_t got = 0;
  bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      qnArchiveOSError(403, path, err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  ::close(fd);
  return bytes;
}

}  // namespace Quillon_4
